#pragma once
// The core of the window of return 123 (TFModelo123): its eight boxes, its
// formulas, the new return carried from the ordinary one of the period,
// and the records of its writer, payment request and draft.

#include "returns/comun/NucleoModelo.h"

#include "output/BorradoresRetenciones.h"
#include "output/Modelo123.h"

inline constexpr int kNumeroModelo123 = 123;
inline constexpr int kFicheroTablaModelo123 = 59;
inline constexpr int kPrimerAnoSobre123 = 2015;

// Box 1 recipients, 2 base, 3 withholdings, 4 income (in no formula), 5
// regularisation, 6 total (3 + 5), 7 result of the earlier declaration of
// the period, 8 result (6 - 7, not below 0); IMPING and JUS.
const TTablaCasillas& CasillasModelo123();
void CalcularTotalModelo123(TDatosModelo& d);
// A negative amount refused (the notice returned); boxes 3, 5 and 7
// recompute the totals.
QString CasillaModelo123Cambiada(TDatosModelo& d, int numero);

// A return that is not stored: the frame's payment, box 7 of a
// complementary return from the ordinary one. Engine errors reach the
// caller.
TDatosModelo NuevoModelo123(const TClaveModelo& clave, const TEmpresaModelo& e, const QString& ibanPrimero,
                            const QDate& hoy);

// company + "_" + ["C"] + "123_" + exercise + "_" + period text + ".123"
QString NombreFicheroModelo123(const TClaveModelo& clave, bool mensual);
// company + "_" + period + "_" + exercise + "_123.TXT"
QString NombreFicheroNRC123(const TClaveModelo& clave);
RegistroModelo123 RegistroFicheroModelo123(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual,
                                           const QString& carpeta);
TFicheroModelo FicheroModelo123(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual);

RegistroBorrador123 RegistroBorradorModelo123(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual);
bool ImprimirBorradorGuardado123(const TClaveModelo& clave, const TEmpresaModelo& e, bool mensual,
                                 TModosImpresion modo = miPDF);
