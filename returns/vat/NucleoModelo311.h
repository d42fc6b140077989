#pragma once
// The core of the window of return 311, the annual VAT return of a special
// regime up to 2013 (TF08, option 8), on the frame of the earlier years:
// its box table (table 56, keyed by exercise and company), the partial
// results of up to three activities, the box arithmetic with its amount to
// pay or to refund, and the records of its writer (the file, or the paper
// run through the agency's print module) and of its draft.

#include "returns/comun/NucleoModelo.h"

#include "output/BorradoresIVA.h"
#include "output/Modelo311.h"

inline constexpr int kNumeroModelo311 = 311;
inline constexpr int kFicheroModelo311 = 56;
inline constexpr int kOpcionModelo311 = 8;
inline constexpr int kControlModelo311 = 9;
// From this exercise the return is part of return 303.
inline constexpr int kAnoUnificado311 = 2014;
// From this exercise the module's paper run leaves a PDF.
inline constexpr int kPrimerAnoPDF311 = 2013;

// Boxes 1 to 16, the partial results (CUO1 to CUO3, CUO5 to CUO7), the
// activity headings and descriptions, the amounts to pay, carry forward and
// refund, the no-activity and complementary marks and the receipt.
const TTablaCasillas& CasillasModelo311();
const QHash<QString, QString>& ControlesModelo311();
TClaveModelo Clave311(int ejercicio, int empresa);
// "El modelo 311 se ha unificado en el modelo 303 a partir del ejercicio
// 2014" from that exercise on, empty before it.
QString ComprobarEjercicio311(int ejercicio);

// The exit of a field: a partial result recomputes box 1, then the total;
// boxes 1, 2, 4, 5, 6, 8, 9, 11, 12 and 15 the total; others nothing.
void CampoModelo311Cambiado(TDatosModelo& d, const QString& campo);
void SalidaParte1_311(TDatosModelo& d);
void CalculoTotal311(TDatosModelo& d);

// A return that is not stored: everything empty, the company's payment
// form and today; nothing computed.
TDatosModelo NuevoModelo311(const TClaveModelo& clave, const TEmpresaModelo& e, const QDate& hoy);

// "12_2013.311".
QString NombreFichero311(const TClaveModelo& clave);
// The record of the file (`papel` false) or of the module's paper run.
RegistroModelo311 RegistroFicheroModelo311(const TDatosModelo& d, const TEmpresaModelo& e, const QString& carpeta,
                                           bool papel, bool hojaAdicional);
TFicheroModelo FicheroModelo311(const TDatosModelo& d, const TEmpresaModelo& e, bool papel);

RegistroBorrador311 RegistroBorradorModelo311(const TDatosModelo& d, const TEmpresaModelo& e);
// "Modelo 311. Ejercicio 2013".
QString AsuntoBorrador311(const TClaveModelo& clave);
bool ImprimirBorradorGuardado311(const TClaveModelo& clave, const TEmpresaModelo& e, const TSalidaBorrador& s);
