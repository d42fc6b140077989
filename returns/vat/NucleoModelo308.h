#pragma once
// The core of the window of return 308, the request for a VAT refund in
// special regimes (TF10, option 10), on the frame of the earlier years:
// its box table (table 74, keyed by exercise, period and company), its
// periods (months, quarters and the whole year in one list), the box
// arithmetic, and the records of its writers (positional up to 2015,
// tagged from 2016) and of its draft.

#include "returns/comun/NucleoModelo.h"
#include "returns/vat/EjerciciosIVA.h"

#include "output/BorradoresIVA.h"
#include "output/Modelo308.h"

inline constexpr int kNumeroModelo308 = 308;
inline constexpr int kFicheroModelo308 = 74;
inline constexpr int kOpcionModelo308 = 10;
// Its number in the control of returns (table 11).
inline constexpr int kControlModelo308 = 14;
// The tagged writer serves the exercises from this one.
inline constexpr int kPrimerAnoModelo308Etiquetas = 2016;

// The period list: 1 to 12 the months, 13 a separator, 14 to 17 the
// quarters, 18 a separator, 19 the whole year.
QStringList ItemsPeriodo308();
bool SeparadorPeriodo308(int periodo);
// "03", "1T", "OA"; empty for 0 and the separators.
QString TextoPeriodo308(int periodo);
// "Periodo 1T (Primer trimestre)", "Periodo 03 (Marzo)", "Periodo OA (Anual)".
QString NombrePeriodo308(int periodo);
// "Datos Modelo 308. Ejercicio 2016. Periodo 1T (Primer trimestre)".
QString AsuntoBorrador308(const TClaveModelo& clave);

// Boxes 1 to 20, the amount of the request (DUV), the buyer's and the means
// of transport's texts, the boat's length, the aircraft's year and weight.
const TTablaCasillas& CasillasModelo308();
const QHash<QString, QString>& ControlesModelo308();
TClaveModelo Clave308(int ejercicio, int periodo, int empresa);

// The exit of a box: a price or base line recomputes its quota, then the
// claim (box 7, box 17, the amount); box 19 changes nothing.
void CasillaModelo308Cambiada(TDatosModelo& d, int numero);
void CalculoModelo308(TDatosModelo& d);
// The account shown beside the amount: the agency account when the payment
// is by bank and there is an amount, else empty.
QString CuentaVisible308(const TDatosModelo& d, const QString& ibanHacienda);

// A return that is not stored: every box 0, the company's payment form,
// today, computed.
TDatosModelo NuevoModelo308(const TClaveModelo& clave, const TEmpresaModelo& e, const QDate& hoy);

// "15_1T_2016.308", "15_03_2015.308".
QString NombreFichero308(const TClaveModelo& clave);
RegistroModelo308 RegistroFicheroModelo308(const TDatosModelo& d, const TEmpresaModelo& e, const QString& carpeta);
TFicheroModelo FicheroModelo308(const TDatosModelo& d, const TEmpresaModelo& e);

RegistroBorrador308 RegistroBorradorModelo308(const TDatosModelo& d, const TEmpresaModelo& e);
// The draft of the stored return of the key to the output given; false
// when it is not stored or the printer failed.
bool ImprimirBorradorGuardado308(const TClaveModelo& clave, const TEmpresaModelo& e, const TSalidaBorrador& s);
