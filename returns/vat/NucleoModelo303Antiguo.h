#pragma once
// The core of TF70, the window of return 303 for the exercises before 2014
// (option 70, table 409): its box table, the quotas of the rated rows, the
// result and its split into the amount to pay, to carry forward or to
// refund, the compensation carried from the previous period, and the
// records of its writer and of its draft. Plain Qt Core: the window shows
// and forwards.

#include "returns/comun/Acarreos.h"
#include "returns/comun/NucleoModelo.h"

#include "output/BorradoresIVA.h"
#include "output/Modelo303.h"

inline constexpr int kFicheroModelo303Antiguo = kFicheroModelo303; // 409
// The return's number in the control of returns (table 11).
inline constexpr int kControlModelo303Antiguo = 11;
// From this exercise on the return is the one of option 270.
inline constexpr int kUltimoAnoModelo303Antiguo = 2013;

// Keys of table 409: exercise, period and company.
TClaveModelo Clave303Antigua(int ejercicio, int periodo, int empresa);

// Boxes 1 to 48 (rates in 2, 5, 8, 11, 14, 17 and 39), the amounts to pay,
// to carry forward and to refund, the no-activity mark and the two marks
// of the monthly refund register.
const TTablaCasillas& CasillasModelo303Antiguo();

// What the arithmetic needs of the company: it files monthly (MODMEN or
// DEVMEN), and it is in the monthly refund register (DEVMEN).
struct TEmpresa303Antigua {
    bool Mensual = false;
    bool DevolucionMensual = false;
    int UltimoPeriodo() const { return Mensual ? 12 : 4; }
};

// The quota of a rated row whose base (1, 4, 7, 10, 13, 16) or rate was
// left: base by rate / 100.
void CuotaFila303Antigua(TDatosModelo& d, int base);
// The totals (21, 37, 38, 40, 46, 48; 39 always 100) and the result: above
// 0 to pay, 0 the no-activity mark, below 0 refunded in the last period of
// the year or for a company in the monthly refund register, carried
// forward otherwise.
void CalculoModelo303Antiguo(TDatosModelo& d, const TEmpresa303Antigua& e);
// The exit of a typed box: the quota of its row where it has one, and the
// return computed where the box takes part in it.
void CasillaModelo303AntiguoCambiada(TDatosModelo& d, const TEmpresa303Antigua& e, int numero);
// The amount to carry forward typed by the user: kept (and the refund
// dropped) when the result is negative and the amount above 0, otherwise
// the refund of the negative result is restored; never kept for a result
// of 0 or above.
void CompensacionModelo303AntiguoCambiada(TDatosModelo& d);

// The period before: the one before in the exercise, or for period 1 the
// last one of the exercise before.
TClaveModelo ClaveAnterior303Antigua(const TClaveModelo& clave, const TEmpresa303Antigua& e);
// The amount to carry forward stored for the period before (0 when it is
// not stored). Engine errors reach the caller.
double CompensacionAnterior303Antigua(const TClaveModelo& clave, const TEmpresa303Antigua& e);

// A return not stored: the register mark by DEVMEN, the company's payment
// form, today, and when `calcular` the compensation of the period before
// in box 41. Engine errors reach the caller.
TDatosModelo NuevoModelo303Antiguo(const TClaveModelo& clave, const TEmpresaModelo& em, const TEmpresa303Antigua& e,
                                   const QDate& hoy, bool calcular);

// "12_3_2012.303" (company, period, exercise).
QString NombreFichero303Antiguo(const TClaveModelo& clave);
RegistroModelo303 RegistroFicheroModelo303Antiguo(const TDatosModelo& d, const TEmpresaModelo& em,
                                                  const TEmpresa303Antigua& e, const QString& carpeta, bool papel);
TFicheroModelo FicheroModelo303Antiguo(const TDatosModelo& d, const TEmpresaModelo& em, const TEmpresa303Antigua& e,
                                       bool papel);

RegistroBorrador303 RegistroBorradorModelo303Antiguo(const TDatosModelo& d, const TEmpresaModelo& em,
                                                     const TEmpresa303Antigua& e);
// "Modelo 303. Mes 5. Ejercicio 2012", "Modelo 303. Segundo trimestre. Ejercicio 2012".
QString AsuntoBorrador303Antiguo(const TClaveModelo& clave, bool mensual);
// The draft of the stored return of the key to the output given; false
// when it is not stored or the printer failed. Engine errors reach the
// caller.
bool ImprimirBorradorGuardado303Antiguo(const TClaveModelo& clave, const TEmpresaModelo& em,
                                        const TEmpresa303Antigua& e, const TSalidaBorrador& s);

// The output chosen for a draft into the draft record of a VAT return.
template <class Registro> void PonerSalidaBorradorIVA(Registro& r, const TSalidaBorrador& s) {
    r.ModoImpresion = s.ModoImpresion;
    r.Copias = s.Copias;
    r.eMail = s.eMail;
    r.Asunto = s.Asunto;
    r.Mensaje = s.Mensaje;
}
