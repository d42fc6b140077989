#pragma once
// The core of the window of return 303 from 2014 (TFModelo303_2014): its
// box table (table 412), its activity lines (table 411), the box
// arithmetic, the checks of typed values, the new return carried from the
// earlier periods, and the records of its writer, payment request and
// draft. Plain Qt Core: the window shows and forwards.

#include "returns/comun/Complementarias.h"
#include "returns/comun/NucleoModelo.h"

#include "output/Borrador303.h"
#include "output/Modelo303.h"
#include "output/ModeloNRC.h"

#include <array>
#include <optional>

inline constexpr int kNumeroModelo303 = 303;
inline constexpr int kFicheroTablaModelo303 = 412;
inline constexpr int kFicheroActividades303 = 411;
// The first exercise of this design; earlier ones go to option 70.
inline constexpr int kPrimerAnoModelo303 = 2014;
inline constexpr int kOpcionModelo303Antiguo = 70;
inline constexpr int kOpcionModelo303 = 270;

// Boxes 1-71, 74-77 and 80-88, the marks 1-17, the date of the proceeding,
// the three result amounts, the no-activity mark, the receipt of the
// corrected return and the activity lines of page 03 (name, key, heading).
const TTablaCasillas& CasillasModelo303();
// The boxes that hold percentages.
bool PorcentajeModelo303(int casilla);
// The marks of the form that answer one question between them (yes and no,
// or the two kinds of an insolvency proceeding): at most one of each pair
// is set.
const QList<QPair<int, int>>& ParesMarcasModelo303();

// --- Activity lines ------------------------------------------------------------

// One simplified-regime or agricultural activity (a row of table 411).
struct TActividad303 {
    int CODAGR = 0;
    QString EPI;
    QHash<QString, double> Importes; // the 33 amounts by stored field

    double V(const QString& campo) const { return Importes.value(campo); }
    void P(const QString& campo, double v) { Importes[campo] = v; }
    // Not stored: no agricultural code and no module heading.
    bool Vacia() const { return CODAGR == 0 && EPI.trimmed().isEmpty(); }
};
using TActividades303 = std::array<TActividad303, kActividades303>;

// The 35 stored fields of an activity line, in the table's order.
const QStringList& CamposActividad303();
// The 33 amounts in the order of the draft (1 INGAGR .. 7 DERAGR, 8-14
// UNI1-7, 15-21 IMP1-7, 22 CUODEV .. 33 CUOANU) and in the order of the
// file (units and amounts interleaved: 8 UNI1, 9 IMP1, 10 UNI2 ...).
const QStringList& ImportesBorrador303();
const QStringList& ImportesFichero303();
// The amounts of an activity that are percentages or indexes.
bool PorcentajeActividad303(const QString& campo);

// Reads the activity lines of the key (activity number ACT); the others
// stay empty. Engine errors reach the caller.
TActividades303 LeerActividades303(const TClaveModelo& clave);
// Replaces the lines of the key by the activities that are not empty
// (inside the caller's transaction). Engine errors reach the caller.
void GrabarActividades303(const TClaveModelo& clave, const TActividades303& a);
void BorrarActividades303(const TClaveModelo& clave);
int NumeroActividades303(const TActividades303& a);

// --- Company and calculation ---------------------------------------------------

// What the arithmetic and the file read of the company.
struct TEmpresa303 {
    bool DeclaracionMensual = false;
    bool DevolucionMensual = false;
    bool Compensar4T = false;
    int TipoRegimen = 0;
    bool CriterioCaja = false;
    QString EpigrafeActividad, NombreActividad;
    int TipoActividad = 0;
    // A company in the monthly refund register files monthly too.
    bool Mensual() const { return DeclaracionMensual || DevolucionMensual; }
    int UltimoPeriodo() const { return Mensual() ? 12 : 4; }
};
// The 303 facts of the loaded current company (CargarEmpresaActual).
TEmpresa303 Empresa303Actual();

// The quota of a base-and-rate row (1 to 6: boxes 1-3, 4-6, 7-9, 16-18,
// 19-21, 22-24).
void CuotaFila303(TDatosModelo& d, int fila);
// The return: the totals, the module and agricultural boxes, the result
// and its split into the amount to pay, to carry forward, to refund or the
// no-activity mark. `sinTotales` keeps boxes 27, 45 and 46 as they are.
void CalculoModelo303(TDatosModelo& d, const TActividades303& a, const TEmpresa303& e,
                      bool sinTotales = false);
// The volume of operations, box 88.
void CalculoActividades303(TDatosModelo& d);
// The amount to carry forward typed by the user.
void SalidaCompensacion303(TDatosModelo& d);
// A module amount left: the accrued quota, the instalment (periods but 4)
// or the annual result, minimum and annual quota (period 4).
void SalidaModulos303(TActividad303& a, int periodo);
// An agricultural value left: 1 income or index, 2 percentage, 3 supported.
void SalidaAgricola303(TActividad303& a, int cual, int periodo);

// The exit of a typed box: its handler and the return, with the checks of
// a percentage; the notice of a refused value (the box is then 0).
QString CasillaModelo303Cambiada(TDatosModelo& d, const TActividades303& a, const TEmpresa303& e,
                                 int numero);
// The exit of the amount to carry forward.
void CompensacionModelo303Cambiada(TDatosModelo& d, const TActividades303& a, const TEmpresa303& e);
// The exit of an activity field (activity 1..6, stored field), with its
// checks; the notice of a refused value.
QString ActividadModelo303Cambiada(TDatosModelo& d, TActividades303& a, const TEmpresa303& e, int actividad,
                                   const QString& campo);
// The notice that stops a save or an output, empty when the return may be
// stored: no payment form, a percentage above 100, an activity heading longer than the form
// takes, an activity key other than 1 to 6.
QString ComprobarModelo303(const TDatosModelo& d, const TActividades303& a);
// Mark 7: the filer is declared insolvent ("Sí"; mark 8 is its "No").
inline constexpr int kMarcaConcurso303 = 7;
// The date of the insolvency order (FECCON) belongs to that mark: without
// it the date is dropped, so that neither the stored row nor the draft
// keeps one the file leaves out. True when a date was dropped.
bool QuitarFechaConcurso303(TDatosModelo& d);
inline constexpr int kLargoEpigrafe303 = 4;
// The check of one text of activity n: its heading ("EPI", "EPI<n>") and
// its key ("CLA<n>"); empty when it may be stored.
QString ComprobarTextoActividad303(int actividad, const QString& campo, const QString& valor);

// Last period of the exercise, and the period's enabling rules.
bool UltimoTrimestre303(int periodo, const TEmpresa303& e);
bool UltimoPeriodo303(int periodo, const TEmpresa303& e);

// A return that is not stored, as the carry-over brings it when `calcular`
// (the marks, boxes 1-46 and 59-71, the activity lines of page 03), always
// with the company's payment form, the first bank account for a payment by
// bank and today's date; then the return computed. Engine errors reach the
// caller.
TDatosModelo NuevoModelo303(const TClaveModelo& clave, const TEmpresaModelo& em, const TEmpresa303& e,
                            const QString& ibanPrimero, const QDate& hoy, bool calcular);

// A stored return whose box 67 no longer holds what the period before now
// leaves to carry (that period was changed after this one was saved): the
// amount it leaves; nothing when they agree. Engine errors reach the caller.
std::optional<double> CompensacionCambiada303(const TDatosModelo& d, const TEmpresa303& e);
// Box 67 takes that amount and the return is computed again.
void TomarCompensacion303(TDatosModelo& d, const TActividades303& a, const TEmpresa303& e, double importe);

// --- Earlier complementary returns -----------------------------------------------
// A period keeps its ordinary return and its last complementary one; a new
// complementary made over the stored one keeps that one, with its activity
// lines, as the period's earlier complementary of the next number (the
// return frame's road, Complementarias.h; the activity lines are this
// return's own).

// The stored complementary return of the key as it stands: its fields and
// its activity lines (not read when the key is not a stored complementary).
struct TComplementaria303 : TComplementariaAnterior {
    TActividades303 Actividades;
};
TComplementaria303 LeerComplementaria303(const TClaveModelo& clave);
// The number of the last earlier complementary kept for the key's period (0
// when none).
int ComplementariasAnteriores303(const TClaveModelo& clave);
// Keeps `c` as the period's next earlier complementary (inside the caller's
// transaction); its number, 0 when nothing was read. Engine errors reach
// the caller.
int GuardarComplementariaAnterior303(const TClaveModelo& clave, const TComplementaria303& c);
// The activity lines of the earlier complementary `numero` of the key's
// period, kept (inside the caller's transaction).
void GuardarActividadesAnteriores303(const TClaveModelo& clave, int numero, const TActividades303& a);
// The summary rows of the company's exercise with, after each period's
// ordinary return, its earlier complementaries kept (in their order) before
// its last one; numbered again.
QList<TFilaResumen> FilasResumenModelo303(const TClaveModelo& clave, const QString& nombre,
                                          const std::function<QString(int)>& periodo,
                                          const QStringList& otros);
// The stored complementary of the key was deleted: the last earlier one
// kept becomes the period's complementary again, activity lines included
// (inside the caller's transaction); its number, 0 when none was kept.
int RecuperarComplementariaAnterior303(const TClaveModelo& clave);
// The activity lines of the earlier complementary `numero` become the key's
// (inside the caller's transaction, once its row came back).
void RecuperarActividadesAnteriores303(const TClaveModelo& clave, int numero);

// --- Output --------------------------------------------------------------------

// "12_303_2015_2T.303", "12_C303_2015_05.303".
QString NombreFichero303(const TClaveModelo& clave, bool mensual);
// "303NRC_2015_2T_12.TXT", "303NRC_2015_05_12.TXT".
QString NombreFicheroNRC303(const TClaveModelo& clave, bool mensual);
RegistroModelo303_2014 RegistroFicheroModelo303(const TDatosModelo& d, const TActividades303& a,
                                                const TEmpresaModelo& em, const TEmpresa303& e,
                                                const QString& carpeta);
RegistroModeloNRC RegistroNRCModelo303(const TDatosModelo& d, const TEmpresaModelo& em, bool mensual,
                                       const QString& carpeta);
TFicheroModelo FicheroModelo303(const TDatosModelo& d, const TActividades303& a, const TEmpresaModelo& em,
                                const TEmpresa303& e);

RegistroBorrador303_2014 RegistroBorradorModelo303(const TDatosModelo& d, const TActividades303& a,
                                                   const TEmpresaModelo& em, bool mensual);
// The draft of the stored return of the key (read again). False when it is
// not stored or the printer failed.
bool ImprimirBorradorGuardado303(const TClaveModelo& clave, const TEmpresaModelo& em, bool mensual,
                                 TModosImpresion modo = miPDF);
