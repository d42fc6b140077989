#pragma once
// The core of the window of return 309, the non-periodic VAT settlement
// (TFModelo309, option 18), on the newer frame: its box table (table 87),
// its quarters and whole year, the box arithmetic, the new return carried
// from the ordinary into its complementary one, and the records of its
// writer and draft. Plain Qt Core: the window shows and forwards.

#include "returns/comun/NucleoModelo.h"
#include "returns/vat/EjerciciosIVA.h"

#include "output/BorradoresIVA.h"
#include "output/Modelo309.h"

inline constexpr int kNumeroModelo309 = 309;
inline constexpr int kFicheroTablaModelo309 = 87;
inline constexpr int kOpcionModelo309 = 18;
// The return exists from this exercise on.
inline constexpr int kPrimerAnoModelo309 = kPrimerAnoDevolucionIVA;
// The periods: quarters 1 to 4, 5 the separator line of the list, 6 the
// whole year.
inline constexpr int kPeriodoSeparador309 = 5;
inline constexpr int kPeriodoAnual309 = 6;

// Boxes 1 to 24, the amount to pay, the receipt of the corrected return,
// the fourteen texts, twelve marks and three numbers of the form.
const TTablaCasillas& CasillasModelo309();
// The control names of the fields that are not "Casilla<N>".
const QHash<QString, QString>& ControlesModelo309();

// "Periodo incorrecto" for the separator or a period past the year, empty
// otherwise (0 included: no period chosen).
QString ComprobarPeriodo309(int periodo);
// "1T - Trimestre 1" .. "4T - Trimestre 4", the separator, "OA - Anual".
QStringList ItemsPeriodo309();
// "2T", "OA"; empty for 0 and the separator.
QString TextoPeriodo309(int periodo);
// "Segundo trimestre", "Declaración anual".
QString NombrePeriodo309(int periodo);

// The exit of a box: a base or rate recomputes its quota, then box 22; a
// quota recomputes box 22; box 23 (and every one of those) box 24 and the
// amount to pay, never below 0. Boxes in no formula change nothing.
void CasillaModelo309Cambiada(TDatosModelo& d, int numero);
void Calculo22_309(TDatosModelo& d);
void CalculoModelo309(TDatosModelo& d);

// A return that is not stored: the company's payment form, its agency
// account for a payment by bank, today, and the boxes the carry-over gives
// (for a complementary return box 23 = box 24 of the stored ordinary one).
// Engine errors reach the caller.
TDatosModelo NuevoModelo309(const TClaveModelo& clave, const TEmpresaModelo& e, const QString& ibanPrimero,
                            const QDate& hoy);

// "15_309_2013_2T.309", "15_C309_2013_OA.309".
QString NombreFichero309(const TClaveModelo& clave);
RegistroModelo309 RegistroFicheroModelo309(const TDatosModelo& d, const TEmpresaModelo& e, const QString& carpeta);
TFicheroModelo FicheroModelo309(const TDatosModelo& d, const TEmpresaModelo& e);

RegistroBorrador309 RegistroBorradorModelo309(const TDatosModelo& d, const TEmpresaModelo& e);
// "Modelo 309. Segundo trimestre. Ejercicio 2013" (" (Complementaria)").
QString AsuntoBorrador309(const TClaveModelo& clave);
// The draft of the stored return of the key (read again). False when it is
// not stored or the printer failed.
bool ImprimirBorradorGuardado309(const TClaveModelo& clave, const TEmpresaModelo& e, TModosImpresion modo = miPDF);
