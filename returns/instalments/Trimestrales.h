#pragma once
// What the cores of the quarterly instalment returns (130 and 131) share:
// the payment form as the writers name it, the payment-reference request
// and the file road's description over a return's own writer record.

#include "returns/comun/NucleoModelo.h"

#include "common/Identificadores.h"
#include "output/Borradores.h"
#include "output/CamposAEAT.h"
#include "output/FicheroAEAT.h"
#include "output/ModeloNRC.h"

#include <functional>
#include <memory>

// The housing deduction of returns 130 and 131, for a company that applies
// it (its DEDVIV holds "*"). The deduction is asked of what the earlier
// quarters of the exercise already took, which `TViviendaAnteriores` gives
// when the formula needs it; an empty one means the company does not apply
// it and the deduction is 0.
using TViviendaAnteriores = std::function<double()>;
// The most the housing deduction takes in a year.
inline constexpr double kLimiteVivienda = 660.14;
// The company's mark. Engine errors reach the caller.
bool TieneViviendaEmpresa(int empresa);
// The same for a window that has just loaded the company (and told of a
// failed read): a mark that cannot be read is off.
bool ViviendaEmpresaCargada(int empresa);
// What the earlier quarters of the key's exercise took in `campo` of the
// return table `fichero` (keys exercise, company, partner, quarter,
// declaration type), each quarter by its last declaration, each addition
// rounded. Engine errors reach the caller.
double ViviendaAnterioresModelo(int fichero, const QString& campo, const TClaveModelo& clave);
// What a window built over `fichero` asks of the earlier quarters: empty
// when the company does not apply the deduction.
TViviendaAnteriores ViviendaDeEmpresa(bool tieneVivienda, int fichero, const QString& campo,
                                      const TClaveModelo& clave);

// The request of a payment reference for the amount to pay of a return.
RegistroModeloNRC RegistroNRCTrimestral(const TDatosModelo& d, int numeroModelo, const QString& nombre,
                                        const TIdentificacionModelo& r, const QString& carpeta);

// The file road of a quarterly return: `registro` fills the writer's
// record for a folder, `antiguo` writes the designs before `primerAno` and
// `nuevo` the ones from it; the request is written with `nombreNRC` when
// the payment asks for one.
template <class Registro>
TFicheroModelo FicheroTrimestral(int numeroModelo, const TDatosModelo& d, int primerAno,
                                 std::function<Registro(const QString&)> registro, void (*antiguo)(Registro&),
                                 void (*nuevo)(Registro&), const QString& nombreNRC) {
    TFicheroModelo f;
    f.NumeroModelo = numeroModelo;
    f.Ejercicio = d.Clave.Ejercicio;
    f.Nombre = NombreFicheroTrimestral(numeroModelo, d.Clave);
    f.TituloErrores = QStringLiteral("Errores producidos en el Modelo %1").arg(numeroModelo);
    f.TablaErrores = QStringLiteral("Errores43");
    auto r = std::make_shared<Registro>();
    f.Escribir = [d, registro, antiguo, nuevo, primerAno, r](const QString& carpeta) {
        *r = registro(carpeta);
        (d.Clave.Ejercicio < primerAno ? antiguo : nuevo)(*r);
        return r->Listado ? QStringList{} : ListaErrores(*r);
    };
    f.NombreNRC = nombreNRC;
    if (HayFicheroNRC(d.FormaPago, d.NRC, d.Importe("IMPING"))) {
        f.NRC = d.NRC;
        f.EscribirNRC = [d, r, numeroModelo, nombreNRC](const QString& carpeta) {
            RegistroModeloNRC n = RegistroNRCTrimestral(d, numeroModelo, nombreNRC, *r, carpeta);
            return EscribirNRCModelo(n);
        };
    }
    return f;
}

// What the writer's record of a quarterly return takes alike from the
// return and its company: the file, the keys, the filer, the payment and
// the completed return.
template <class Registro>
void CabeceraFicheroTrimestral(Registro& r, int numeroModelo, const TDatosModelo& d, const TEmpresaModelo& e,
                               const QString& carpeta) {
    r.TipodeProceso = tpInternet;
    r.RutaInternet = carpeta;
    r.NombreFichero = NombreFicheroTrimestral(numeroModelo, d.Clave);
    r.Ejercicio = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.NIF = e.NIF;
    r.RazonSocial = e.ApellidosFisicas;
    r.Nombre = e.NombreFisicas;
    r.AIngresar = d.Importe("IMPING");
    if (d.FormaPago != kPagoEfectivo && !d.IBAN.isEmpty())
        r.IBAN = CCCaIBAN(d.IBAN, false);
    r.Complementaria = d.Clave.TipoDeclaracion == kDeclaracionComplementaria;
    r.Justificante = d.Texto("JUS");
    r.TipodeIngreso = TipoIngresoModelo(d.FormaPago);
    r.FechaEmision = d.FechaEmision;
}

// What the draft record of a quarterly return takes alike from the stored
// return and its company, with the result's marks.
template <class Registro>
void LlenarBorradorTrimestral(Registro& r, const TDatosModelo& d, const TEmpresaModelo& e, bool negativa,
                           bool aDeducir) {
    r.Ano = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.Fecha = d.FechaEmision;
    r.NIF = e.NIF;
    r.Nombre = e.Nombre;
    r.AIngresar = d.Importe("IMPING");
    r.Negativa = negativa;
    r.ADeducir = aDeducir;
    r.FormadePago = d.FormaPago;
    if (d.FormaPago != kPagoEfectivo && !d.IBAN.isEmpty())
        r.IBAN = CCCaIBAN(d.IBAN, true);
    if (d.Clave.TipoDeclaracion == kDeclaracionComplementaria) {
        r.Complementaria = true;
        r.Justificante = d.Texto("JUS");
    }
    r.ModoImpresion = miPDF;
}

// The draft of the stored return of the key (read again from `fichero`):
// `registro` fills the draft record, `imprimir` prints it. False when it is
// not stored or the printer failed.
template <class Registro>
bool ImprimirGuardadoTrimestral(int fichero, const TTablaCasillas& t, const TClaveModelo& clave,
                                TModosImpresion modo, const std::function<Registro(const TDatosModelo&)>& registro,
                                bool (*imprimir)(Registro)) {
    TDatosModelo d;
    if (!LeerModelo(fichero, t, clave, d))
        return false;
    Registro r = registro(d);
    r.ModoImpresion = modo;
    return imprimir(r);
}
