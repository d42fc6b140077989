#pragma once
// The core of the window of return 130 from 2015 (TFModelo130): its box
// table, its formulas and checks, the new return carried from the earlier
// quarters, and the records of its writer, payment request and draft.
// Everything else (keys, stamps, roads, bank list) is the frame's.

#include "returns/comun/NucleoModelo.h"

#include "output/Borrador130.h"
#include "output/Modelo130.h"
#include "output/ModeloNRC.h"
#include "returns/instalments/Trimestrales.h"

inline constexpr int kNumeroModelo130 = 130;
inline constexpr int kFicheroTablaModelo130 = 192;
// The first exercise of the 2015 design; earlier ones go to option 14.
inline constexpr int kPrimerAnoModelo130 = 2015;
inline constexpr int kOpcionModelo130Antiguo = 14;

// Boxes 1 to 19, the amount to pay (IMPING), the negative results still to
// deduct (RESNEG, not shown) and the receipt of the completed return (JUS).
const TTablaCasillas& CasillasModelo130();

// The recomputation from one step of the totals: 1 (box 3) to 11 (the
// result); the box handlers start at the steps their boxes feed. Step 9 is
// the housing deduction (box 16): 0 for a company that does not apply it.
void CalcularModelo130Desde(TDatosModelo& d, int paso, const TViviendaAnteriores& vivienda = {});
// The changed exit of a typed box: the steps it starts, with the checks of
// boxes 15 and 16 (they may not exceed box 14 together). Returns the
// notice when a value was refused (the box is then 0).
QString CasillaModelo130Cambiada(TDatosModelo& d, int numero,
                                 const TViviendaAnteriores& vivienda = {});
// What the form does not allow, checked when box 13 is left and before a
// save: the reduction of box 13 above the instalment of box 12. Empty
// when the return may stand.
QString ComprobarModelo130(const TDatosModelo& d);
// Box 16 of a company that applies the housing deduction, from 2009 while
// box 14 is above 0: 2 % of boxes 3 and 8, within what box 15 leaves of
// box 14 and within the year's limit (with box 3 at 0, the limit less what
// the earlier quarters took); never negative.
double DeduccionVivienda130(const TDatosModelo& d, const TViviendaAnteriores& anteriores);
// The marks of the result: box 19 at 0 (or negative in quarter 4) is
// "Negativa"; negative in quarters 1 to 3 "A deducir".
struct TMarcasModelo130 {
    bool Negativa = false;
    bool ADeducir = false;
};
TMarcasModelo130 MarcasModelo130(const TDatosModelo& d);

// A return that is not stored: the company's payment form (3 when not
// set), the carried boxes (box 5, box 18 of a complementary return, the
// negative results), the first bank account for a payment by bank and
// today's date. Engine errors reach the caller.
TDatosModelo NuevoModelo130(const TClaveModelo& clave, const TEmpresaModelo& e, const QString& ibanPrimero,
                            const QDate& hoy);

// "NRC130_" + company + "_" [+ partner + "_"] [+ "C"] + "130_" + exercise +
// "_" + quarter + "T.TXT".
QString NombreFicheroNRC130(const TClaveModelo& clave);
RegistroModelo130 RegistroFicheroModelo130(const TDatosModelo& d, const TEmpresaModelo& e,
                                           const QString& carpeta);
RegistroModeloNRC RegistroNRCModelo130(const TDatosModelo& d, const RegistroModelo130& r,
                                       const QString& carpeta);
// The file road's description: the writer by exercise, the request.
TFicheroModelo FicheroModelo130(const TDatosModelo& d, const TEmpresaModelo& e);

// The draft of the stored return of the key (read again), as a PDF. False
// when it is not stored or the printer failed.
RegistroBorrador130 RegistroBorradorModelo130(const TDatosModelo& d, const TEmpresaModelo& e);
bool ImprimirBorradorGuardado130(const TClaveModelo& clave, const TEmpresaModelo& e,
                                 TModosImpresion modo = miPDF);
