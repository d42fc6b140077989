#pragma once
// The cores of TF54 and TF55, the windows of the VAT returns 370 (quarters
// 1 to 3, table 73) and 371 (its annual summary, table 76) for the
// exercises 2011 to 2013: the box tables with their six rated rows, the
// seventh row, the three activities, the formulas and the result, and the
// records of their writers and drafts. Plain Qt Core: the windows show and
// forward.

#include "returns/comun/NucleoModelo.h"

#include "output/BorradoresIVA.h"
#include "output/Modelo370.h"

inline constexpr int kFicheroModelo370 = 73;
inline constexpr int kFicheroModelo371 = 76;
inline constexpr int kOpcionModelo370 = 54;
inline constexpr int kOpcionModelo371 = 55;
// The returns' numbers in the control of returns (table 11).
inline constexpr int kControlModelo370 = 12;
inline constexpr int kControlModelo371 = 13;
// The exercises the two returns exist for.
inline constexpr int kPrimerAnoModelo370 = 2011;
inline constexpr int kUnificadoModelo370 = 2014;

// Which of the two returns.
enum class TModelo370 { Trimestral, Anual };
int NumeroModelo370(TModelo370 m);

// Keys of table 73 (exercise, period, company) and of table 76 (exercise,
// company).
TClaveModelo Clave370(int ejercicio, int periodo, int empresa);
TClaveModelo Clave371(int ejercicio, int empresa);

// The bases, rates and quotas of the six rated rows (BAS, POR, CAS 1-6),
// the seventh row (BAS7, CAS7), boxes 8 to 27 (370) or 32 (371), the
// three activities (EPI, ACT, ING 1-6), the amounts to pay, to carry
// forward (and to refund in 371) and the no-activity mark.
const TTablaCasillas& CasillasModelo370();
const TTablaCasillas& CasillasModelo371();
const TTablaCasillas& CasillasModelo370(TModelo370 m);

// The period's notice of 370 ("Número de trimestre incorrecto"), empty for
// quarters 1 to 3.
QString ComprobarPeriodo370(int periodo);
// The exercise's notice: before 2011, empty otherwise.
QString ComprobarEjercicio370(int ejercicio);
// "El modelo 370 se ha unificado en el modelo 303 a partir del ejercicio 2014"
// for an exercise from 2014, empty otherwise.
QString AvisoUnificado370(TModelo370 m, int ejercicio);
// The quarter proposed on opening: February to April 1, May to July 2,
// August to October 3, else 0 (no quarter of the return is due).
int PeriodoPropuesto370(const QDate& hoy);

// The quota of rated row `fila` (1 to 6): base by rate / 100.
void CuotaFila370(TDatosModelo& d, int fila);
// The totals and the result: above 0 to pay, 0 the no-activity mark, below
// 0 carried forward (370) or refunded (371).
void CalculoModelo370(TDatosModelo& d, TModelo370 m);
// The exit of a typed field (stored field): the quota of its row where it
// has one, and the return computed where the field takes part in it.
void CampoModelo370Cambiado(TDatosModelo& d, TModelo370 m, const QString& campo);

// A return not stored: every field empty, the company's payment form,
// today, and computed.
TDatosModelo NuevoModelo370(const TClaveModelo& clave, TModelo370 m, const TEmpresaModelo& em,
                            const QString& ibanPrimero, const QDate& hoy);

// "7_2_2012.370" (company, period, exercise) and "7_4_2012.371".
QString NombreFichero370(const TClaveModelo& clave, TModelo370 m);
// The writer's boxes: BAS1, POR1, CAS1, ..., BAS6, POR6, CAS6, BAS7, then
// CAS7 onwards.
RegistroModelo370 RegistroFicheroModelo370(const TDatosModelo& d, const TEmpresaModelo& em, const QString& carpeta);
RegistroModelo371 RegistroFicheroModelo371(const TDatosModelo& d, const TEmpresaModelo& em, const QString& carpeta);
TFicheroModelo FicheroModelo370(const TDatosModelo& d, TModelo370 m, const TEmpresaModelo& em);

RegistroBorrador370 RegistroBorradorModelo370(const TDatosModelo& d, const TEmpresaModelo& em);
RegistroBorrador371 RegistroBorradorModelo371(const TDatosModelo& d, const TEmpresaModelo& em);
// "Modelo 370. Segundo trimestre 2012", "Modelo 371. 2012".
QString AsuntoBorrador370(const TClaveModelo& clave, TModelo370 m);
// The draft of the stored return of the key to the output given; false
// when it is not stored or the printer failed. Engine errors reach the
// caller.
bool ImprimirBorradorGuardado370(const TClaveModelo& clave, TModelo370 m, const TEmpresaModelo& em,
                                 const TSalidaBorrador& s);
