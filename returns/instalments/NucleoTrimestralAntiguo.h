#pragma once
// What the older windows of the quarterly returns (130 and 131 before 2015,
// 310) share, as plain Qt Core: their keys (exercise, quarter, company),
// the stamps of the return-control table, the names of their files and
// drafts, and their file and print roads with the error list.

#include "returns/comun/NucleoModelo.h"
#include "returns/comun/NucleoModeloAntiguo.h"

#include "common/Identificadores.h"
#include "output/Borradores.h"
#include "output/FicheroAEAT.h"
#include "output/ModuloAEAT.h"
#include "returns/instalments/Trimestrales.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// The return-control table (kFicheroControlModelos): keys company,
// exercise, quarter and the return's code; the dates of the last save,
// print and file.

// The parameters' mark for the module's additional sheet (HOJADI "*").
bool HojaAdicionalParametros();

struct TClaveAntigua {
    int Ejercicio = 0;
    int Periodo = 0;
    int Empresa = 0;
    bool Completa() const { return Ejercicio != 0 && Periodo != 0 && Empresa != 0; }
    bool operator==(const TClaveAntigua&) const = default;
};

// A save stamps FECGRA with today (the row made when missing); a print
// road that succeeded FECLIS, a file road that succeeded FECINT. Engine
// errors reach the caller.
void SellarControlModelo(const TClaveAntigua& k, int codigo, TSalidaModelo salida, bool hecho, const QDate& hoy);
// The row of a deleted return goes with it.
void BorrarControlModelo(const TClaveAntigua& k, int codigo);
// The dates of the row (0 when none): FECGRA, FECLIS, FECINT.
struct TSellosControl {
    int FECGRA = 0, FECLIS = 0, FECINT = 0;
};
TSellosControl LeerControlModelo(const TClaveAntigua& k, int codigo);

// The stored return of the key in `fichero` (keys exercise, quarter,
// company): the box table's fields, the check boxes, FEC, MODPAG and NRC.
// False when there is none. Engine errors reach the caller.
bool LeerModeloAntiguo(int fichero, const TTablaCasillas& t, const QStringList& marcas, const TClaveAntigua& k,
                       TDatosModelo& d);
// The stored rows of the earlier quarters of the key's exercise, in order:
// the fields asked for, by quarter.
QList<QHash<QString, QVariant>> TrimestresAnteriores(int fichero, const QString& campoPeriodo,
                                                     const TClaveAntigua& k, const QStringList& campos);

// The housing deduction (DEDVIV) the earlier quarters of the key's
// exercise took, each addition rounded.
double ViviendaAnteriores(int fichero, const QString& campoPeriodo, const TClaveAntigua& k);

// "12_3_2014.130": company, quarter, exercise and the return number.
QString NombreFicheroAntiguo(int numeroModelo, const TClaveAntigua& k);
// "Modelo 130. Segundo trimestre. Ejercicio 2014".
QString AsuntoBorradorAntiguo(int numeroModelo, const TClaveAntigua& k);

// The notice that stops function 5 or 6, empty when it may go on: an
// exercise beyond `anoLimite`, and direct debit on the print road.
QString ComprobarSalidaAntigua(int ejercicio, int formaPago, bool papel, int anoLimite);
inline const QString kAvisoNRCFichero =
    QStringLiteral("Recuerde que necesita un código N.R.C. para realizar el envío del fichero");

// What a draft of an older window is to become, as the output-choice
// dialog left it.
struct TSalidaAntigua {
    int Formato = 0; // 1 screen, 2 printer, 3 PDF, 4 e-mail
    QString Mail, Asunto, Mensaje;
};
// The dialog's choice as the frame hands it over.
TSalidaAntigua SalidaAntigua(const TSalidaBorrador& s);
// The draft record's output from the dialog's choice.
template <class Registro> void ModoBorradorAntiguo(Registro& r, const TSalidaAntigua& s) {
    switch (s.Formato) {
    case 2:
        r.ModoImpresion = miImpresora;
        r.Copias = 1;
        break;
    case 3:
        r.ModoImpresion = miPDF;
        break;
    case 4:
        r.ModoImpresion = miMail;
        r.eMail = s.Mail;
        r.Asunto = s.Asunto;
        r.Mensaje = s.Mensaje;
        break;
    default:
        r.ModoImpresion = miPantalla;
    }
}

// What the older writers' records take alike from the company and the
// return: the filer, the address, the contact, the account, the keys and
// the payment.
template <class Registro> void CabeceraFicheroAntigua(Registro& r, const TDatosModelo& d, const TEmpresaModelo& e) {
    r.Letras = e.LetrasFiscales;
    r.Administracion = e.AdminHacienda;
    r.NIF = e.NIF;
    r.RazonSocial = e.ApellidosFisicas;
    r.Nombre = e.NombreFisicas;
    r.TipoVia = e.TipoVia;
    r.Domicilio = e.NombreVia;
    r.Numero = e.NumeroVia;
    r.Escalera = e.EscaleraVia;
    r.Piso = e.PisoVia;
    r.Puerta = e.PuertaVia;
    r.CodigoPostal = e.CodigoPostal;
    r.Poblacion = e.Poblacion;
    r.Provincia = e.Provincia;
    r.Telefono.clear();
    r.PersonaContacto = e.PersonaModelos;
    r.TelefonoContacto = e.Telefono;
    r.Ejercicio = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.TipodeIngreso = TipoIngresoModelo(d.FormaPago);
    r.FechaEmision = d.FechaEmision;
    r.HojaAdicional = HojaAdicionalParametros();
}

// The company's agency account as the records of 130 and 131 carry it.
template <class Registro> void CuentasAntiguas(Registro& r, const TEmpresaModelo& e) {
    if (!e.IBANHacienda.isEmpty()) {
        r.CCC = IBANaCCC(e.IBANHacienda, false);
        r.IBAN = CCCaIBAN(e.IBANHacienda, false);
    }
}

// What the older drafts take alike from the stored return: keys, filer,
// marks (the check boxes named), the account of a charge and the
// complementary return.
template <class Registro>
void LlenarBorradorAntiguo(Registro& r, const TDatosModelo& d, const TEmpresaModelo& e, const char* negativa,
                           const char* aDeducir) {
    r.Ano = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.Fecha = d.FechaEmision;
    r.NIF = e.NIF;
    r.Nombre = e.Nombre;
    r.Negativa = d.Texto(negativa) == "*";
    r.ADeducir = d.Texto(aDeducir) == "*";
    r.FormadePago = d.FormaPago;
    if (d.FormaPago > 1 && !e.IBANHacienda.isEmpty()) {
        r.AdeudoenCuenta = true;
        r.CCC = IBANaCCC(e.IBANHacienda, true);
        r.IBAN = CCCaIBAN(e.IBANHacienda, true);
    }
    if (d.Texto("COMPLE") == "*") {
        r.Complementaria = true;
        r.Justificante = d.Texto("NUMCOM");
    }
}

// The draft of the stored return of the key (read again from `fichero`
// with its check boxes): `registro` fills the draft record, `imprimir`
// prints it where the dialog said. False when it is not stored or the
// printer failed.
template <class Registro>
bool ImprimirBorradorAntiguo(int fichero, const TTablaCasillas& t, const QList<QPair<QString, QString>>& marcas,
                             const TClaveAntigua& k, const TSalidaAntigua& salida,
                             const std::function<Registro(const TDatosModelo&)>& registro,
                             bool (*imprimir)(Registro)) {
    QStringList campos;
    for (const auto& m : marcas)
        campos << m.first;
    TDatosModelo d;
    if (!LeerModeloAntiguo(fichero, t, campos, k, d))
        return false;
    Registro r = registro(d);
    ModoBorradorAntiguo(r, salida);
    return imprimir(r);
}

// The road of an older window: the writer of the designs before
// `primerAno` or the one from it over the record `registro` fills. A paper
// run of the designs before `primerAno` is the agency's module's listing
// (from 2013 into its PDF); any other run writes the file.
template <class Registro>
TFicheroModelo FicheroAntiguo(int numeroModelo, const TDatosModelo& d, bool papel, int primerAno,
                              std::function<Registro(const QString& carpeta, bool listado)> registro,
                              void (*antiguo)(Registro&), void (*nuevo)(Registro&)) {
    TFicheroModelo f;
    f.NumeroModelo = numeroModelo;
    f.Ejercicio = d.Clave.Ejercicio;
    const bool listado = papel && d.Clave.Ejercicio < primerAno;
    f.ImprimeModulo = listado;
    if (listado && d.Clave.Ejercicio >= 2013)
        f.PDFModulo = RutaTrabajoAEAT("A.PDF");
    if (!listado)
        f.Nombre = NombreFicheroAntiguo(numeroModelo, {d.Clave.Ejercicio, d.Clave.Periodo, d.Clave.Empresa});
    f.TituloErrores = QStringLiteral("Errores producidos en el Modelo %1").arg(numeroModelo);
    f.PreguntaWeb = QString::fromUtf8("¿Desea acceder a la página Web de la Agencia Tributaria?");
    f.Escribir = [d, registro, antiguo, nuevo, primerAno, listado](const QString& carpeta) {
        Registro r = registro(carpeta, listado);
        (d.Clave.Ejercicio < primerAno ? antiguo : nuevo)(r);
        return r.Listado ? QStringList{} : ListaErrores(r);
    };
    return f;
}
