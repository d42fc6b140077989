#include "returns/informative/NucleoModelo193.h"

#include "bar/DetalleBarra.h"
#include "data/Acceso.h"
#include "data/Condiciones.h"
#include "data/Moneda.h"
#include "output/CertificadosRetenciones.h"

#include <QSqlQuery>

namespace {

QList<TCondicion> CondicionesDeclaracion193(int ano, int tipo, int empresa) {
    return {TCondicion::Igual("ANO", ano), TCondicion::Igual("TIPDEC", tipo), TCondicion::Igual("EMP", empresa)};
}

enum CampoPerceptor { cNIF, cNIFREP, cNOM, cPRO, cCLAPER, cNAT, cMOD, cBAS, cPORRET, cRET, cDEV };

// The stored lines of the declaration in line order, each as the values of
// CamposPerceptor193; only line `linea` when it is not 0.
template <typename F> void RecorrerPerceptores193(const TDeclaracionInformativa& d, F cada, int linea = 0) {
    QList<TCondicion> condiciones = CondicionesDeclaracion193(d.Ejercicio, d.Tipo, d.Empresa);
    if (linea != 0)
        condiciones << TCondicion::Igual("LIN", linea);
    auto q = AbrirConsulta(kFicheroPerceptores193, "ANO,TIPDEC,EMP,LIN", "LIN," + CamposPerceptor193().join(','), 0,
                           condiciones);
    q->setForwardOnly(true);
    QVariantList v;
    while (q->next()) {
        v.clear();
        for (int i = 0; i < CamposPerceptor193().size(); ++i)
            v << q->value(i + 1);
        cada(q->value(0).toInt(), v);
    }
}

} // namespace

const QStringList& CamposPerceptor193() {
    static const QStringList c{"NIF", "NIFREP", "NOM", "PRO", "CLAPER", "NAT", "MOD", "BAS", "PORRET", "RET", "DEV"};
    return c;
}

const QStringList& CamposCopiaPerceptor193() {
    static const QStringList c{"NOM", "NIF", "NIFREP", "PRO", "CLAPER", "NAT", "MOD"};
    return c;
}

QString NombreFicheroModelo193(int empresa, int ejercicio) {
    return "193_" + QString::number(ejercicio) + "_" + QString::number(empresa) + ".193";
}

QString LetraClavePercepcion193(int clave) {
    return clave >= 1 && clave <= 4 ? QString(QChar(u'A' + (clave - 1))) : QString();
}

int ListaNaturaleza193(int clave) { return clave >= 1 && clave <= 4 ? 30 + clave : 0; }

double Retencion193(double base, double porcentaje, double actual) {
    if (base == 0 || porcentaje == 0)
        return actual;
    return RedondearMoneda(base * porcentaje / 100, MoEuros);
}

bool HayEjercicioAnterior193(int ano, int tipo, int empresa) {
    return BuscarClave3(kFicheroMaestro193, ano - 1, tipo, empresa);
}

int CopiarPerceptoresAnterior193(TDetalleLineas& lineas, int ano, int tipo, int empresa) {
    auto q = AbrirConsulta(kFicheroPerceptores193, "ANO,TIPDEC,EMP,LIN", CamposCopiaPerceptor193().join(','), 0,
                           CondicionesDeclaracion193(ano - 1, tipo, empresa));
    const QStringList campos = CamposCopiaPerceptor193() + QStringList{"BAS", "PORRET", "RET", "DEV"};
    int n = lineas.SiguienteLinea() - 1;
    int copiadas = 0;
    while (q->next()) {
        QVariantList v;
        for (int i = 0; i < CamposCopiaPerceptor193().size(); ++i)
            v << q->value(i);
        v << 0.0 << 0.0 << 0.0 << 0;
        lineas.InsertarLinea(++n, campos, v);
        ++copiadas;
    }
    return copiadas;
}

QList<TErrorInformativa> ValidarModelo193(const TDeclaracionInformativa& d) {
    QList<TErrorInformativa> errores;
    RecorrerPerceptores193(d, [&](int lin, const QVariantList& v) {
        const QString nif = v[cNIF].toString().trimmed();
        const QString nombre = v[cNOM].toString().trimmed();
        const auto error = [&](const QString& texto) {
            errores << TErrorInformativa{int(errores.size()) + 1, QString::number(lin), nif, nombre, texto};
        };
        if (nif.isEmpty() && v[cNIFREP].toString().trimmed().isEmpty())
            error(QString::fromUtf8("N.I.F. del perceptor obligatorio"));
        const int clave = v[cCLAPER].toInt();
        if (clave == 0)
            error(QString::fromUtf8("Clave de percepción obligatoria"));
        else if (LetraClavePercepcion193(clave).isEmpty())
            error(QString::fromUtf8("Clave de percepción no válida: %1").arg(clave));
    });
    return errores;
}

RegistroMaestro193 RegistroMaestroModelo193(const TDeclaracionInformativa& d, const TEmpresaModelo& e,
                                            int tiempoEspera, const QString& carpeta) {
    RegistroMaestro193 m;
    InicializarRegistroMaestro193(m);
    m.Ejercicio = d.Ejercicio;
    m.NIFRetenedor = e.NIF;
    const QString apellidos = e.ApellidosFisicas.trimmed().isEmpty() ? e.Nombre : e.ApellidosFisicas;
    m.Nombre = e.NombreFisicas.trimmed().isEmpty() ? apellidos : apellidos + ", " + e.NombreFisicas;
    m.TelefonoContacto = e.Telefono;
    m.NombreContacto = e.PersonaModelos;
    m.Complementaria = d.Tipo == kDeclaracionComplementaria;
    m.Sustitutiva = d.Tipo == kDeclaracionSustitutivaInformativa;
    if (m.Complementaria || m.Sustitutiva)
        m.Justificante = d.Anterior;
    if (tiempoEspera != 0)
        m.TiempoEspera = tiempoEspera;
    const bool windows = carpeta.contains('\\') && !carpeta.contains('/');
    m.RutaFichero = carpeta.isEmpty() || carpeta.endsWith('/') || carpeta.endsWith('\\') ? carpeta
                    : carpeta + (windows ? "\\" : "/");
    m.NombreFichero = NombreFicheroModelo193(d.Empresa, d.Ejercicio);
    return m;
}

RegistroDetalle193 DetallePerceptor193(const QVariantList& v) {
    RegistroDetalle193 l;
    InicializarRegistroDetalle193(l);
    l.NIFPerceptor = v[cNIF].toString().trimmed();
    l.NIFRepresentante = v[cNIFREP].toString().trimmed();
    l.Nombre = v[cNOM].toString().trimmed();
    l.Provincia = v[cPRO].toInt();
    l.ClavePercepcion = LetraClavePercepcion193(v[cCLAPER].toInt());
    l.Naturaleza = v[cNAT].toInt();
    l.EjercicioDevengo = v[cDEV].toInt();
    l.EnEspecie = v[cMOD].toInt() == 2;
    l.Base = v[cBAS].toDouble();
    l.Porcentaje = v[cPORRET].toDouble();
    l.Retencion = v[cRET].toDouble();
    return l;
}

void EscribirModelo193(RegistroMaestro193& m, const TDeclaracionInformativa& d) {
    AbrirFicheroModelo193(m);
    RecorrerPerceptores193(d, [&](int, const QVariantList& v) { GrabarRegistroDetalle193(m, DetallePerceptor193(v)); });
    GenerarFicheroModelo193(m);
}

QString TextoErroresModelo193(const RegistroMaestro193& m) { return TextoErroresInformativa(m.Errores, m.NumeroErrores); }

RegistroCertificadoRetenciones193 CertificadoPerceptor193(const TDeclaracionInformativa& d, const TEmpresaModelo& e,
                                                          int hoy, const QVariantList& v) {
    RegistroCertificadoRetenciones193 r;
    InicializarRegistroCertificadoRetenciones193(r);
    r.Ano = d.Ejercicio;
    r.Fecha = hoy;
    r.Fecha193 = d.FechaEmision;
    r.Administracion = e.AdminHacienda;
    r.NIFPer = v[cNIF].toString().trimmed();
    r.NombrePer = v[cNOM].toString().trimmed();
    r.NIFPag = e.NIF;
    r.NombrePag = e.Nombre;
    r.Via = e.TipoVia;
    r.Direccion = e.NombreVia;
    r.Numero = e.NumeroVia;
    r.Escalera = e.EscaleraVia;
    r.Piso = e.PisoVia;
    r.Puerta = e.PuertaVia;
    r.Telefono = e.Telefono;
    r.Municipio = e.Poblacion;
    r.Provincia = e.Provincia;
    r.Postal = e.CodigoPostal;
    r.Representante = e.PersonaModelos;
    r.ClaveC = v[cCLAPER].toInt() == 3;
    r.Clave = LetraClavePercepcion193(v[cCLAPER].toInt());
    r.Base = v[cBAS].toDouble();
    r.Retencion = v[cRET].toDouble();
    return r;
}

TResultadoCertificados193 ImprimirCertificados193(const TDeclaracionInformativa& d, int linea, int hoy) {
    TResultadoCertificados193 res;
    const TEmpresaModelo e = CargarEmpresaModelo(d.Empresa);
    RecorrerPerceptores193(
        d,
        [&](int, const QVariantList& v) {
            RegistroCertificadoRetenciones193 r = CertificadoPerceptor193(d, e, hoy, v);
            // One certificate is shown as a PDF; every one goes to the
            // printer as it is made.
            r.ModoImpresion = linea != 0 ? miPDF : miImpresora;
            r.PaginasGrabacion = "1";
            res.Bien = ImprimirCertificadoRetenciones193(r) && res.Bien;
            ++res.Certificados;
        },
        linea);
    return res;
}
