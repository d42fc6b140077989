#pragma once
// The core of the window of return 216 (TFModelo216): its seven boxes, its
// formula, the new return carried from the ordinary one of the period, and
// the records of its writer, payment request and draft.

#include "returns/comun/NucleoModelo.h"

#include "output/BorradoresRetenciones.h"
#include "output/Modelo216.h"

inline constexpr int kNumeroModelo216 = 216;
inline constexpr int kFicheroTablaModelo216 = 201;
inline constexpr int kPrimerAnoSobre216 = 2015;

// Boxes 1-3 the incomes subject to withholding (recipients, income,
// withholdings), 4-5 those not subject (recipients, income), 6 the result
// of the earlier declaration of the period, 7 the result (3 - 6, not below
// 0); IMPING and JUS.
const TTablaCasillas& CasillasModelo216();
void CalcularTotalModelo216(TDatosModelo& d);
QString CasillaModelo216Cambiada(TDatosModelo& d, int numero);

TDatosModelo NuevoModelo216(const TClaveModelo& clave, const TEmpresaModelo& e, const QString& ibanPrimero,
                            const QDate& hoy);

// company + "_" + ["C"] + "216_" + exercise + "_" + period text + ".216";
// the request has the same stem and ".NRC".
QString NombreFicheroModelo216(const TClaveModelo& clave, bool mensual);
QString NombreFicheroNRC216(const TClaveModelo& clave, bool mensual);
RegistroModelo216 RegistroFicheroModelo216(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual,
                                           const QString& carpeta);
TFicheroModelo FicheroModelo216(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual);

RegistroBorrador216 RegistroBorradorModelo216(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual);
bool ImprimirBorradorGuardado216(const TClaveModelo& clave, const TEmpresaModelo& e, bool mensual,
                                 TModosImpresion modo = miPDF);
