#pragma once
// The core of the window of return 131 from 2015 (TFModelo131): its box
// table (four activity lines and boxes 1 to 15), its formulas and checks,
// the new return carried from the earlier quarters, and the records of its
// writer, payment request and draft. Keys, stamps, roads and the bank list
// are the frame's.

#include "returns/comun/NucleoModelo.h"

#include "output/Borrador131.h"
#include "output/Modelo131.h"
#include "output/ModeloNRC.h"
#include "returns/instalments/Trimestrales.h"

inline constexpr int kNumeroModelo131 = 131;
inline constexpr int kFicheroTablaModelo131 = 193;
// The first exercise of the 2015 design; earlier ones go to option 15.
inline constexpr int kPrimerAnoModelo131 = 2015;
inline constexpr int kOpcionModelo131 = 91;
inline constexpr int kOpcionModelo131Antiguo = 15;
inline constexpr int kActividadesModelo131 = 4;

// The activity lines (EPI, REN, POR, RES 1 to 4), boxes 1 to 15, the amount
// to pay (IMPING), the negative results still to deduct (RESNEG, not shown)
// and the receipt of the completed return (JUS).
const TTablaCasillas& CasillasModelo131();
// The controls of the activity lines: Epigrafe1, Rendimiento1 ... by field.
QHash<QString, QString> ControlesModelo131();

// The steps of the recomputation, from the first one a change reaches.
enum class TPasoModelo131 {
    Totales,   // box 7 and on
    Diferencia, // box 10 and on
    Vivienda,  // the housing deduction and on
    Total,     // box 13 and on
    Resultado, // box 15, the amount to pay
};
// The housing step is box 12: 0 for a company that does not apply it.
void CalcularModelo131Desde(TDatosModelo& d, TPasoModelo131 paso,
                            const TViviendaAnteriores& vivienda = {});
// The changed exit of a typed field (activity line or box): the steps it
// starts, with the checks of boxes 11 and 12 (they may not exceed box 10
// together). Returns the notice when a value was refused (the box is then
// 0).
QString CampoModelo131Cambiado(TDatosModelo& d, const QString& campo,
                               const TViviendaAnteriores& vivienda = {});
// Box 12 of a company that applies the housing deduction, from 2009 while
// box 10 is above 0: 0,5 % of box 1 and 2 % of boxes 3 and 5, within what
// box 11 leaves of box 10 and within the year's limit less what the
// earlier quarters took; never negative.
double DeduccionVivienda131(const TDatosModelo& d, const TViviendaAnteriores& anteriores);

// The marks of the result: box 15 at 0 (or negative in quarter 4) is
// "Negativa"; negative in quarters 1 to 3 "A deducir".
struct TMarcasModelo131 {
    bool Negativa = false;
    bool ADeducir = false;
};
TMarcasModelo131 MarcasModelo131(const TDatosModelo& d);

// A return that is not stored: the company's payment form (3 when not
// set), the carried values (the negative results, box 14 of a
// complementary return), the first bank account for a payment by bank and
// today's date. Engine errors reach the caller.
TDatosModelo NuevoModelo131(const TClaveModelo& clave, const TEmpresaModelo& e, const QString& ibanPrimero,
                            const QDate& hoy);

// "NRC131_" + the presentation file's name without its extension + ".TXT".
QString NombreFicheroNRC131(const TClaveModelo& clave);
RegistroModelo131 RegistroFicheroModelo131(const TDatosModelo& d, const TEmpresaModelo& e,
                                           const QString& carpeta);
// The file road's description: the writer by exercise, the request.
TFicheroModelo FicheroModelo131(const TDatosModelo& d, const TEmpresaModelo& e);

RegistroBorrador131 RegistroBorradorModelo131(const TDatosModelo& d, const TEmpresaModelo& e);
// The draft of the stored return of the key (read again), as a PDF. False
// when it is not stored or the printer failed.
bool ImprimirBorradorGuardado131(const TClaveModelo& clave, const TEmpresaModelo& e,
                                 TModosImpresion modo = miPDF);
