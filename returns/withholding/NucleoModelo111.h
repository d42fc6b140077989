#pragma once
// The core of the window of return 111 (TFModelo111): its box table (nine
// lines of recipients, amounts paid and withholdings, the total, what an
// earlier declaration of the period paid and the result), its formula, the
// new return of the shared calculation, and the records of its writer,
// payment request and draft. Everything else is the frame's.

#include "returns/comun/NucleoModelo.h"

#include "output/BorradoresRetenciones.h"
#include "output/Modelo111.h"

inline constexpr int kNumeroModelo111 = 111;
inline constexpr int kFicheroTablaModelo111 = 200;
// The envelope design of the agency file starts in this exercise.
inline constexpr int kPrimerAnoSobre111 = 2016;

// Boxes 1 to 30 (line k is boxes 3k-2 recipients, 3k-1 amount paid, 3k
// withholdings), the amount to pay (IMPING), the receipt of the earlier
// declaration (JUS) and the journal document the accounting host posts
// (EJECON, SER, DOC; never shown).
const TTablaCasillas& CasillasModelo111();

// Box 28 := the nine withholdings; box 30 := box 28 less box 29, not below
// 0; IMPING := box 30.
void CalcularTotalModelo111(TDatosModelo& d);
// The changed exit of a typed box: a negative amount is refused (the
// notice is returned), and the withholdings and box 29 recompute the
// totals.
QString CasillaModelo111Cambiada(TDatosModelo& d, int numero);

// A return that is not stored, from the shared calculation: its payment
// form (the company's; without one a charge to the agency account when the
// company has one, else cash), box 29 of a complementary return, the
// first bank account for a payment by bank and today's date. The company
// is the active one. Engine errors reach the caller.
TDatosModelo NuevoModelo111(const TClaveModelo& clave, const QString& ibanPrimero, const QDate& hoy,
                            bool mensual);

// company + "_" + ["C"] + "111_" + exercise + "_" + period text + ".111"
QString NombreFicheroModelo111(const TClaveModelo& clave, bool mensual);
// The same stem with ".NRC".
QString NombreFicheroNRC111(const TClaveModelo& clave, bool mensual);
// `papel`: the paper pre-declaration (a listing run, no payment request).
RegistroModelo111 RegistroFicheroModelo111(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual,
                                           bool papel, const QString& carpeta);
TFicheroModelo FicheroModelo111(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual, bool papel);

RegistroBorrador111 RegistroBorradorModelo111(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual);
// The draft of the stored return of the key (read again). False when it is
// not stored or the printer failed.
bool ImprimirBorradorGuardado111(const TClaveModelo& clave, const TEmpresaModelo& e, bool mensual,
                                 TModosImpresion modo = miPDF);
