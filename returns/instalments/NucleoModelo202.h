#pragma once
// The core of return 202, the corporate-tax instalment paid in three
// periods a year ("1P" to "3P"), in every design year: which window serves
// an exercise and period, the rate lists, the box tables, the formulas of
// each design, the return carried from the ordinary into its complementary
// return, and the records of the writers and of the draft. The windows are
// the frames' with these.

#include "returns/comun/NucleoModelo.h"

#include "output/Borrador202.h"
#include "output/Modelo202.h"
#include "output/ModeloNRC.h"

inline constexpr int kNumeroModelo202 = 202;
// The table of the windows from the second period of 2012, and the one of
// the older windows.
inline constexpr int kFicheroModelo202 = 31;
inline constexpr int kFicheroModelo202Antiguo = 30;

// The windows of the designs, by option.
inline constexpr int kOpcion202Hasta2009 = 13;
inline constexpr int kOpcion202Desde2010 = 71;
inline constexpr int kOpcion202Desde2012 = 151;
inline constexpr int kOpcion202Desde2013 = 152;
inline constexpr int kOpcion202Desde2015 = 153;
// The first exercise any window of the return serves.
inline constexpr int kPrimerAnoModelo202 = 2002;

// The key of a stored return: exercise, period, declaration type and
// company on table 31; exercise, period and company on table 30.
TClaveModelo Clave202(int ejercicio, int periodo, int tipo, int empresa);
TClaveModelo Clave202Antigua(int ejercicio, int periodo, int empresa);

// The designs of the return.
enum class TDiseno202 { Hasta2009, Desde2010, Desde2012, Desde2013, Desde2015, Desde2016 };
TDiseno202 Diseno202(int ejercicio, int periodo);

// The window that serves an exercise and period: 13 up to 2009, 71 for
// 2010, 2011 and the first period of 2012, 151 up to the second period of
// 2013, 152 for the rest of 2013 and 2014, 153 from 2015. 0 when the keys do
// not decide (exercise 0, or 2012 without a period).
int VentanaModelo202(int ejercicio, int periodo);
// The option a window of option `propia` hands the keys to, 0 when it
// serves them itself.
int OpcionModelo202(int propia, int ejercicio, int periodo);

// The period proposed on opening: January to April 1, May to October 2,
// November and December 3.
int PeriodoPropuesto202(const QDate& hoy);
// The notice for a period other than 1, 2 or 3 (line 1 and line 2; the
// older window of 2010 names the due dates), empty when it is one.
QStringList ComprobarPeriodo202(int periodo, bool conFechas);
// The notice for an exercise earlier than any design, empty otherwise.
QString ComprobarEjercicio202(int ejercicio);

// One item of a rate list: the text shown, the code filed, the text drafted.
struct TTipoGravamen202 {
    QString Mostrado, Fichero, Borrador;
};
QList<TTipoGravamen202> TiposGravamen202(TDiseno202 diseno);
QStringList TextosGravamen202(TDiseno202 diseno);
// The item of a 1-based index; empty texts outside the list.
TTipoGravamen202 TipoGravamen202(TDiseno202 diseno, int indice);

// The boxes and fields of the windows on table 31 (the design from 2015;
// the older designs use the part of it their pages show).
const TTablaCasillas& CasillasModelo202_15();
// The marks of the page in their order: MAR1 to MAR3, DATAD0 to DATAD4,
// DATAD6 to DATAD9.
QStringList CamposMarcas202();

// The recomputation after a box was left changed, by design; the notice of
// a refused value (empty when none). Boxes in no formula change nothing.
QString CasillaModelo202Cambiada(TDatosModelo& d, int numero, TDiseno202 diseno);
// The result: box 34 (the greater of 32 and 33) or box 3, the amount to
// pay and the mark of a return with nothing to pay.
void CalcularResultado202(TDatosModelo& d);
// The marks of box 9 to 11 exclude each other: `campo` was just marked.
void MarcaExclusiva202(TDatosModelo& d, const QString& campo);

// A return that is not stored: the company's payment form (its agency
// payment when set, else a charge to its account when it has one), nothing
// to pay, today's date, and for a complementary return what its stored
// ordinary return carries (start date, data marks, rate, and its amount
// into box 2 or box 31). Engine errors reach the caller.
TDatosModelo NuevoModelo202(const TClaveModelo& clave, const TEmpresaModelo& e, const QString& ibanPrimero,
                            const QDate& hoy, TDiseno202 diseno);

// "15_C202_2016_2P.202" (company, "C" for a complementary return, exercise,
// period).
QString NombreFichero202(const TClaveModelo& clave);
RegistroModelo202_15 RegistroFicheroModelo202_15(const TDatosModelo& d, const TEmpresaModelo& e,
                                                 const QString& carpeta);
TFicheroModelo FicheroModelo202_15(const TDatosModelo& d, const TEmpresaModelo& e);

RegistroBorrador202 RegistroBorradorModelo202_15(const TDatosModelo& d, const TEmpresaModelo& e);
// The output of a draft record: mode, copies and mail.
void PonerSalidaBorrador202(RegistroBorrador202& r, const TSalidaBorrador& s);
// The draft of the stored return of table 31 of a design of 2012 to 2014 to
// the output given; false when it is not stored or the printer failed.
bool ImprimirBorradorGuardado202(const TClaveModelo& clave, const TEmpresaModelo& e, TDiseno202 diseno,
                                 const TSalidaBorrador& s);
// The draft of the stored return of the key (read again). False when it is
// not stored or the printer failed.
bool ImprimirBorradorGuardado202_15(const TClaveModelo& clave, const TEmpresaModelo& e,
                                    TModosImpresion modo = miPDF);
// "1P - 20 abril", "2P - 20 octubre", "3P - 20 diciembre" (empty for
// another period), as the summary of the year lists them.
QString NombrePeriodo202(int periodo);
// The items of the period option ("1P - 20 Abril" .. "3P - 20 Diciembre").
QStringList ItemsPeriodo202();
// "Modelo 202 2/P. Ejercicio 2016" (+ " (Complementaria)").
QString AsuntoBorrador202(const TClaveModelo& clave);

// --- The older windows on table 31 (2012 to 2014) -----------------------------------

// "15_2_2013.202" (company, period, exercise), for the designs up to 2013.
QString NombreFichero202Antiguo(const TClaveModelo& clave);
// The record of the pages of the designs of 2012 to 2014.
RegistroModelo202 RegistroFicheroModelo202(const TDatosModelo& d, const TEmpresaModelo& e, const QString& carpeta,
                                           TDiseno202 diseno);
TFicheroModelo FicheroModelo202(const TDatosModelo& d, const TEmpresaModelo& e, TDiseno202 diseno);
// The draft of those designs over the same page.
RegistroBorrador202 RegistroBorradorModelo202(const TDatosModelo& d, const TEmpresaModelo& e, TDiseno202 diseno);

// --- The design of 2010 to the first period of 2012 (table 30) ------------------------

// Boxes 1 to 23, the large-company and complementary marks, the receipt,
// the mark of nothing to pay, the amount to pay and the start date.
const TTablaCasillas& CasillasModelo202_10();
// Its blocks: box 3 (18 % of box 1 less box 2, never below 0), box 9 (box
// 7 by the rate of box 8), boxes 11 to 13 (the two rates of 17 and 21 %),
// and the result box 19 from the first block not at 0.
QString CasillaModelo202_10Cambiada(TDatosModelo& d, int numero);
void CalcularModelo202_10(TDatosModelo& d);
// A return not stored: every field of `tabla` empty, the company's payment
// form, today, the mark of nothing to pay.
TDatosModelo NuevoModelo202_10(const TClaveModelo& clave, const TEmpresaModelo& e, const QString& ibanPrimero,
                               const QDate& hoy, const TTablaCasillas& tabla = CasillasModelo202_10());
RegistroModelo202 RegistroFicheroModelo202_10(const TDatosModelo& d, const TEmpresaModelo& e,
                                              const QString& carpeta);
// "15_2_2011_202.NRC".
QString NombreFicheroNRC202(const TClaveModelo& clave);
RegistroModeloNRC RegistroNRCModelo202(const TDatosModelo& d, const TEmpresaModelo& e, const QString& carpeta);
// The file road of the design with its payment-reference request (a
// charge to the account with an NRC and an amount to pay).
TFicheroModelo FicheroModelo202_10(const TDatosModelo& d, const TEmpresaModelo& e);
RegistroBorrador202 RegistroBorradorModelo202_10(const TDatosModelo& d, const TEmpresaModelo& e);
// The draft of the stored return of the key to the output given; false
// when it is not stored or the printer failed.
bool ImprimirBorradorGuardado202_10(const TClaveModelo& clave, const TEmpresaModelo& e, const TSalidaBorrador& s);

// --- The design up to 2009 (table 30) ----------------------------------------------

// Boxes 1 to 22, the receipt and the amount to pay.
const TTablaCasillas& CasillasModelo202_09();
// Its four blocks (box 2: 18 % of box 1 less box 16; box 5: box 3 by the
// rate of box 4; boxes 15, 7, 8 and 9: the two rates of 17 and 21 %; box 21:
// boxes 19 and 20) and the total: box 2 when not 0, else the first of
// boxes 5, 9 and 21 not at 0 less the deductions, never below 0 (box 13).
QString CasillaModelo202_09Cambiada(TDatosModelo& d, int numero);
RegistroModelo202 RegistroFicheroModelo202_09(const TDatosModelo& d, const TEmpresaModelo& e,
                                              const QString& carpeta);
TFicheroModelo FicheroModelo202_09(const TDatosModelo& d, const TEmpresaModelo& e);
// The paper run: the same line handed to the agency's print module, which
// prints it (with its additional sheet when the parameters ask for it).
TFicheroModelo FicheroPapelModelo202_09(const TDatosModelo& d, const TEmpresaModelo& e);
