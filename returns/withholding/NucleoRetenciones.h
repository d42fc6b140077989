#pragma once
// What the periodic withholding returns 111, 123 and 216 share over the
// return frame: their boxes of one result (a total less what an earlier
// declaration of the period already paid, never below 0), the refusal of
// negative amounts (their designs have no sign), a new return's payment,
// the payment form as the writers take it and the payment-reference
// request. Plain Qt Core.

#include "returns/comun/NucleoModelo.h"

#include "common/Identificadores.h"
#include "output/Borradores.h"
#include "output/CamposAEAT.h"
#include "output/FicheroAEAT.h"
#include "output/ModeloNRC.h"

// These designs are in euros: every computed box to the cent.
double RedondearEuros(double importe);

TiposdeIngreso TipoIngresoRetenciones(int formaPago);
TiposdePeriodo TipoPeriodoRetenciones(bool mensual);

// A typed box below 0 is refused: the box becomes 0 and the notice is
// returned (empty when the amount is not negative).
QString RechazarImporteNegativo(TDatosModelo& d, int numero);

// box `resultado` := total less `aDeducir`, 0 when negative, and IMPING
// the same; each rounded.
void PonerResultadoRetenciones(TDatosModelo& d, int resultado, double total, int aDeducir);

// A return that is not stored: every field of the table at 0 (texts
// empty), the company's payment form (3 when it has none), the first bank
// account for a payment by bank, today's date.
TDatosModelo NuevoModeloRetenciones(const TTablaCasillas& t, const TClaveModelo& clave,
                                    const TEmpresaModelo& e, const QString& ibanPrimero, const QDate& hoy);

// The surnames or company name, and the first name (empty when it is
// ".") of the envelope designs.
QString NombrePilaFisicas(const TEmpresaModelo& e);

// The request named as the return's file, with ".NRC" for its extension.
QString NombreFicheroNRCRetenciones(int modelo, const TClaveModelo& clave, bool mensual);

// The payment-reference request of a return: `nombre` in `carpeta`, the
// company's letters and office, the amount to pay and the issue date.
RegistroModeloNRC RegistroNRCRetenciones(int modelo, const TDatosModelo& d, const TEmpresaModelo& e,
                                         bool mensual, const QString& nombre, const QString& carpeta);

// The file road of a return: `escribir` fills and runs the return's writer
// in a folder and returns its errors; the request `nombreNRC` is added when
// the payment asks for one and `conNRC` (empty name: never).
TFicheroModelo FicheroRetenciones(int modelo, const TDatosModelo& d, const TEmpresaModelo& e, bool mensual,
                                  const QString& nombre, const QString& nombreNRC,
                                  std::function<QStringList(const QString& carpeta)> escribir);

// The company's address and contact in the records of the older one-line
// designs.
void DomicilioRetenciones(TDomicilioModelo& r, const TEmpresaModelo& e);

// The payment and the complementary data of a writer's record: the form
// of payment, the account charged (plain CCC and IBAN), the declaration it
// completes.
template <class Registro> void PagoRegistroRetenciones(Registro& r, const TDatosModelo& d) {
    r.Complementaria = d.Clave.TipoDeclaracion == kDeclaracionComplementaria;
    r.Justificante = d.Texto("JUS");
    r.TipodeIngreso = TipoIngresoRetenciones(d.FormaPago);
    if (d.FormaPago != kPagoEfectivo && !d.IBAN.isEmpty()) {
        r.CCC = IBANaCCC(d.IBAN, false);
        r.IBAN = CCCaIBAN(d.IBAN, false);
    }
}

// The writer of the exercise: the envelope design from `primerAnoSobre`,
// the older one before; the errors of the run (empty when it went through).
template <class Registro>
QStringList EscribirRetenciones(Registro& r, int primerAnoSobre, void (*antiguo)(Registro&),
                                void (*sobre)(Registro&)) {
    (r.Ejercicio >= primerAnoSobre ? sobre : antiguo)(r);
    return r.Listado ? QStringList{} : ListaErrores(r);
}

// The fields every withholding draft shares: the keys, the date, the
// company, the payment with the account charged, the complementary data.
template <class Borrador>
void CabeceraBorradorRetenciones(Borrador& r, const TDatosModelo& d, const TEmpresaModelo& e, bool mensual) {
    r.NuevaVersion = true;
    r.Ano = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.Mensual = mensual;
    r.Fecha = d.FechaEmision;
    r.NIF = e.NIF;
    r.Nombre = e.Nombre;
    r.Efectivo = d.FormaPago == kPagoEfectivo;
    r.AdeudoenCuenta = d.FormaPago == kPagoAdeudo;
    if (d.FormaPago != kPagoEfectivo && !d.IBAN.isEmpty())
        r.CCC = IBANaCCC(d.IBAN, true);
    if (d.Clave.TipoDeclaracion == kDeclaracionComplementaria) {
        r.Complementaria = true;
        r.Justificante = d.Texto("JUS");
    }
    r.ModoImpresion = miPDF;
}

// The draft of the stored return of the key (read again from `fichero`),
// in mode `modo`. False when it is not stored or the printer failed.
template <class Borrador>
bool ImprimirGuardadoRetenciones(int fichero, const TTablaCasillas& t, const TClaveModelo& clave,
                                 TModosImpresion modo, const std::function<Borrador(const TDatosModelo&)>& registro,
                                 bool (*imprimir)(Borrador)) {
    TDatosModelo d;
    if (!LeerModelo(fichero, t, clave, d))
        return false;
    Borrador r = registro(d);
    r.ModoImpresion = modo;
    return imprimir(r);
}
