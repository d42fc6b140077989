#include "returns/withholding/NucleoModelo180.h"

#include "bar/DetalleBarra.h"
#include "data/Acceso.h"
#include "data/Condiciones.h"
#include "data/Moneda.h"
#include "app/Aplicacion.h"
#include "common/Correo.h"
#include "output/InformeFastReport.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

#include <QSqlQuery>

namespace {

double R(double v) { return RedondearMoneda(v, MoEuros); }

} // namespace

const QStringList& CamposLinea180() {
    static const QStringList c{"NIF",    "NIFREP", "NOM",    "PRO",    "MOD",    "BAS",    "PORRET",
                               "RET",    "DEV",    "SIT",    "REFCAT", "TIPVIA", "DIRVIA", "TIPNUM",
                               "NUMVIA", "CALNUM", "BLO",    "PORTAL", "ESCVIA", "PISVIA", "PUEVIA",
                               "POS",    "CODMUN", "COMPLE", "POB",    "MUNI",   "PROINM"};
    return c;
}

const QStringList& CamposCopia180() {
    static const QStringList c{"NIF",    "NIFREP", "NOM",    "PRO",    "MOD",    "SIT",    "REFCAT", "TIPVIA",
                               "DIRVIA", "TIPNUM", "NUMVIA", "CALNUM", "BLO",    "PORTAL", "ESCVIA", "PISVIA",
                               "PUEVIA", "POS",    "CODMUN", "COMPLE", "POB",    "MUNI",   "PROINM"};
    return c;
}

QString LetraDeclaracion180(int tipo) {
    return tipo == kDeclaracionComplementaria ? QStringLiteral("C")
           : tipo == kDeclaracionSustitutiva  ? QStringLiteral("S")
                                              : QString();
}

QString NombreFicheroModelo180(int empresa, int ejercicio, int tipo) {
    return QString::number(empresa) + "_" + LetraDeclaracion180(tipo) + "180_" + QString::number(ejercicio) + ".180";
}

std::optional<double> RetencionDeLinea180(double base, double porcentaje) {
    if (base == 0 || porcentaje == 0)
        return std::nullopt;
    return R(base * porcentaje / 100);
}

TTotales180 TotalesLineas180(TDetalleLineas& lineas) {
    TTotales180 t;
    platform::TClientDataSet& l = lineas.Lineas;
    const platform::TBookmark marca = l.GetBookmark();
    // The fields are found once: they follow the current record.
    platform::TField& bas = l.FieldByName("BAS");
    platform::TField& ret = l.FieldByName("RET");
    for (l.First(); !l.Eof(); l.Next()) {
        ++t.Perceptores;
        t.Bases = R(t.Bases + bas.AsFloat());
        t.Retenciones = R(t.Retenciones + ret.AsFloat());
    }
    l.GotoBookmark(marca);
    return t;
}

bool HayEjercicioAnterior180(int ano, int tipo, int empresa) {
    return BuscarClave3(kFicheroMaestro180, ano - 1, tipo, empresa);
}

int CopiarEjercicioAnterior180(TDetalleLineas& lineas, int ano, int tipo, int empresa) {
    auto q = AbrirConsulta(kFicheroLineas180, "ANO,TIPDEC,EMP,LIN", CamposCopia180().join(','), 0,
                           {TCondicion::Igual("ANO", ano - 1), TCondicion::Igual("TIPDEC", tipo),
                            TCondicion::Igual("EMP", empresa)});
    int n = lineas.SiguienteLinea() - 1;
    int copiadas = 0;
    // The amounts, the percentage and the accrual year start at 0.
    const QStringList campos = CamposCopia180() + QStringList{"BAS", "PORRET", "RET", "DEV"};
    QVariantList valores;
    while (q->next()) {
        valores.clear();
        for (int i = 0; i < CamposCopia180().size(); ++i)
            valores << q->value(i);
        valores << 0.0 << 0.0 << 0.0 << 0;
        lineas.InsertarLinea(++n, campos, valores);
        ++copiadas;
    }
    return copiadas;
}

bool TAcumuladoPerceptores180::Anadir(const TPerceptor180& e) {
    TPerceptor180* p = nullptr;
    for (TPerceptor180& x : perceptores_)
        if (x.NIF == e.NIF && (!porParte_ || x.Parte == e.Parte)) {
            p = &x;
            break;
        }
    if (!p) {
        if (perceptores_.size() >= kMaximoPerceptores180)
            return false;
        perceptores_.append(TPerceptor180{});
        p = &perceptores_.last();
    }
    const double base = R(p->Base + e.Base);
    const double retencion = R(p->Retencion + e.Retencion);
    *p = e;
    p->Base = base;
    p->Retencion = retencion;
    return true;
}

void EscribirPerceptores180(TDetalleLineas& lineas, const QList<TPerceptor180>& perceptores) {
    lineas.Lineas.EmptyDataSet();
    static const QStringList campos{"NIF",    "NOM",    "PRO",    "MOD",    "BAS",    "PORRET", "RET",
                                    "SIT",    "REFCAT", "TIPVIA", "DIRVIA", "TIPNUM", "NUMVIA", "CALNUM",
                                    "BLO",    "PORTAL", "ESCVIA", "PISVIA", "PUEVIA", "POS",    "CODMUN",
                                    "COMPLE", "POB",    "MUNI",   "PROINM"};
    int n = 0;
    for (const TPerceptor180& p : perceptores)
        lineas.InsertarLinea(++n, campos,
                             {p.NIF, p.Nombre, p.Provincia, 1, p.Base, p.Porcentaje, p.Retencion, p.Situacion,
                              p.RefCatastral, p.TipoVia, p.DirVia, p.TipoNum, p.NumVia, p.CalNum, p.Bloque,
                              p.Portal, p.Escalera, p.Piso, p.Puerta, p.Postal, p.CodMunicipio, p.Complemento,
                              p.Poblacion, p.Municipio, p.ProvinciaInm});
}

RegistroMaestro180 RegistroMaestroModelo180(const TDeclaracion180& d, const TEmpresaModelo& e, bool internet,
                                            const QString& carpeta) {
    RegistroMaestro180 m;
    InicializarRegistroMaestro180(m);
    m.Internet = internet;
    if (internet || d.Ejercicio >= kUltimoAnoPapel180) {
        m.RutaFichero = carpeta;
        m.NombreFichero = NombreFicheroModelo180(d.Empresa, d.Ejercicio, d.Tipo);
    }
    m.Ejercicio = d.Ejercicio;
    m.NIFRetenedor = e.NIF;
    m.Nombre = e.Nombre;
    m.Administracion = e.AdminHacienda;
    m.SiglaDireccion = e.TipoVia;
    m.Direccion = e.NombreVia;
    m.NumeroDireccion = e.NumeroVia.trimmed().toInt();
    m.Poblacion = e.Poblacion;
    m.Provincia = QStringLiteral("%1").arg(e.CodigoPostal, 5, 10, QChar('0')).left(2).toInt();
    m.CodigoPostal = e.CodigoPostal;
    m.FechaEmision = d.FechaEmision;
    m.NombreContacto = e.PersonaModelos;
    m.TelefonoContacto = e.TelefonoModelos;
    if (d.Tipo == kDeclaracionComplementaria || d.Tipo == kDeclaracionSustitutiva) {
        m.Complementaria = d.Tipo == kDeclaracionComplementaria;
        m.Sustitutiva = d.Tipo == kDeclaracionSustitutiva;
        m.Anterior = d.Anterior;
    }
    return m;
}

void EscribirModelo180(RegistroMaestro180& m, const TDeclaracion180& d) {
    AbrirFicheroModelo180(m);
    auto q = AbrirConsulta(kFicheroLineas180, "ANO,TIPDEC,EMP,LIN", CamposLinea180().join(','), 0,
                           {TCondicion::Igual("ANO", d.Ejercicio), TCondicion::Igual("TIPDEC", d.Tipo),
                            TCondicion::Igual("EMP", d.Empresa)});
    q->setForwardOnly(true);
    RegistroDetalle180 l;
    while (q->next()) {
        InicializarRegistroDetalle180(l);
        auto t = [&q](int i) { return q->value(i).toString(); };
        auto n = [&q](int i) { return q->value(i).toInt(); };
        l.NIFPerceptor = t(0);
        l.NIFRepresentante = t(1);
        l.Nombre = t(2);
        l.Provincia = n(3);
        l.EnEspecie = n(4) == 2;
        l.Base = q->value(5).toDouble();
        l.Porcentaje = q->value(6).toDouble();
        l.Retencion = q->value(7).toDouble();
        l.EjercicioDevengo = n(8);
        l.Situacion = n(9);
        l.Catastral = t(10);
        l.TipoVia = t(11);
        l.Domicilio = t(12);
        l.Numeracion = t(13);
        l.Numero = t(14);
        l.Calificador = t(15);
        l.Bloque = t(16);
        l.Portal = t(17);
        l.Escalera = t(18);
        l.Piso = t(19);
        l.Puerta = t(20);
        l.Postal = n(21);
        l.CodMunicipio = n(22);
        l.Complemento = t(23);
        l.Poblacion = t(24);
        l.Municipio = t(25);
        l.ProvinciaInm = n(26);
        GrabarRegistroDetalle180(m, l);
    }
    q.reset();
    GenerarFicheroModelo180(m);
}

QList<TErrorInformativa> ErroresModelo180(const RegistroMaestro180& m) {
    QList<TErrorInformativa> l;
    for (int i = 0; i < std::min(m.NumeroErrores, kErrores180); ++i)
        l << TErrorInformativa{i + 1, QString(), m.NIFErrores[size_t(i)].trimmed(),
                               m.NombreErrores[size_t(i)].trimmed(), m.Errores[size_t(i)]};
    return l;
}

QList<RegistroCertificadoRetenciones180> CertificadosModelo180(const TDeclaracion180& d, const TEmpresaModelo& e,
                                                               int hoy, int linea) {
    RegistroCertificadoRetenciones180 base;
    InicializarRegistroCertificadoRetenciones180(base);
    base.Ano = d.Ejercicio;
    base.Fecha = hoy;
    base.NIFPag = e.NIF;
    base.NombrePag = e.Nombre;
    base.ViaPag = e.TipoVia;
    base.DomicilioPag = e.NombreVia;
    base.NumeroPag = e.NumeroVia;
    base.EscaleraPag = e.EscaleraVia;
    base.PisoPag = e.PisoVia;
    base.PuertaPag = e.PuertaVia;
    base.TelefonoPag = e.Telefono;
    base.PoblacionPag = e.Poblacion;
    base.ProvinciaPag = e.Provincia;
    base.PostalPag = e.CodigoPostal;
    base.Poblacion = e.Poblacion;
    base.Representante = e.PersonaModelos;
    base.Fecha180 = d.FechaEmision;
    base.Administracion = e.AdminHacienda;
    QList<TCondicion> condiciones{TCondicion::Igual("ANO", d.Ejercicio), TCondicion::Igual("TIPDEC", d.Tipo),
                                  TCondicion::Igual("EMP", d.Empresa)};
    if (linea != 0)
        condiciones << TCondicion::Igual("LIN", linea);
    QList<RegistroCertificadoRetenciones180> r;
    auto q = AbrirConsulta(kFicheroLineas180, "ANO,TIPDEC,EMP,LIN", "NIF,NOM,MOD,BAS,RET", 0, condiciones);
    while (q->next()) {
        RegistroCertificadoRetenciones180 c = base;
        c.NIFPer = q->value(0).toString().trimmed();
        c.NombrePer = q->value(1).toString().trimmed();
        // In kind only when the line says so: a line without a kind chosen
        // is a money payment, as the agency file takes it.
        const bool especie = q->value(2).toInt() == 2;
        (especie ? c.EnEspecie : c.Dinerario) = q->value(3).toDouble();
        (especie ? c.ACuenta : c.Retenciones) = q->value(4).toDouble();
        c.PaginasGrabacion = QString::number(r.size() + 1);
        r.append(c);
    }
    return r;
}

QString DireccionCertificado180(const QString& nif) { return DireccionCertificadoRetenciones(nif); }

bool PdfCertificados180(const QList<RegistroCertificadoRetenciones180>& certificados, const QString& ruta) {
    for (int i = 0; i < certificados.size(); ++i) {
        RegistroCertificadoRetenciones180 c = certificados[i];
        c.ModoImpresion = i == 0 ? miInicializar : miPreparar;
        if (!ImprimirCertificadoRetenciones180(c))
            return false;
    }
    if (certificados.isEmpty()) {
        platform::dialogos().aviso("No hay certificados que generar", QString());
        return false;
    }
    const QFileInfo f(ruta);
    return ComandoFastReport(12, "", ";" + f.absolutePath() + ";" + f.completeBaseName() + ";;;*");
}

TEnvioCertificados180 EnviarCertificados180(QList<RegistroCertificadoRetenciones180> certificados) {
    TEnvioCertificados180 r;
    const bool silencio = EnvioSilencioso;
    EnvioSilencioso = true; // one summary at the end, not a notice per mail
    for (RegistroCertificadoRetenciones180& c : certificados) {
        const QString quien = c.NIFPer + " - " + c.NombrePer;
        c.eMail = DireccionCertificado180(c.NIFPer);
        if (c.eMail.isEmpty()) {
            r.SinDireccion << quien;
            continue;
        }
        c.ModoImpresion = miMail;
        c.Asunto = QString("Certificado de retenciones del ejercicio %1").arg(c.Ano);
        c.Mensaje = QString("Le adjuntamos el certificado de retenciones e ingresos a cuenta del ejercicio %1 "
                            "por el arrendamiento de inmuebles urbanos.\n\n%2")
                        .arg(c.Ano)
                        .arg(c.NombrePag);
        if (ImprimirCertificadoRetenciones180(c))
            ++r.Enviados;
        else
            r.Fallidos << quien;
    }
    EnvioSilencioso = silencio;
    return r;
}

namespace {

// The party's property fields, in the order the imports read them after
// their own fields.
const QStringList& CamposInmuebleTercero() {
    static const QStringList c{"SIT",    "REFCAT", "TIPVIA", "DIRVIA", "TIPNUM", "NUMVIA", "CALNUM",
                               "BLO",    "PORTAL", "ESCVIA", "PISVIA", "PUEVIA", "POSINM", "CODMUN",
                               "COMPLE", "POBINM", "MUNI",   "PROINM"};
    return c;
}

// "FIELD_nnn_JOIN" for each field.
QString Unidos(const QStringList& campos, int fichero, const QString& union_) {
    QStringList r;
    for (const QString& c : campos)
        r << c + "_" + QString::number(fichero) + "_" + union_;
    return r.join(',');
}

// The property data of the joined party, from column `i` on.
void LeerInmueble(const QSqlQuery& q, int i, TPerceptor180& p) {
    const auto t = [&q](int k) { return q.value(k).toString().trimmed(); };
    p.Situacion = q.value(i).toInt();
    p.RefCatastral = t(i + 1);
    p.TipoVia = t(i + 2);
    p.DirVia = t(i + 3);
    p.TipoNum = t(i + 4);
    p.NumVia = t(i + 5);
    p.CalNum = t(i + 6);
    p.Bloque = t(i + 7);
    p.Portal = t(i + 8);
    p.Escalera = t(i + 9);
    p.Piso = t(i + 10);
    p.Puerta = t(i + 11);
    p.Postal = q.value(i + 12).toInt();
    p.CodMunicipio = q.value(i + 13).toInt();
    p.Complemento = t(i + 14);
    p.Poblacion = t(i + 15);
    p.Municipio = t(i + 16);
    p.ProvinciaInm = q.value(i + 17).toInt();
}

// The province of a post code: its first two digits written with five.
int ProvinciaPostal(const QVariant& postal) {
    return QStringLiteral("%1").arg(postal.toString().trimmed().toInt(), 5, 10, QChar('0')).left(2).toInt();
}

QList<TPerceptor180> Reunir(std::unique_ptr<QSqlQuery> q, bool porParte, bool* superado,
                            const std::function<TPerceptor180(const QSqlQuery&)>& leer) {
    TAcumuladoPerceptores180 a(porParte);
    if (superado)
        *superado = false;
    while (q->next())
        if (!a.Anadir(leer(*q))) {
            platform::dialogos().aviso(kMaximoPerceptoresSuperado, QString());
            if (superado)
                *superado = true;
            break;
        }
    CerrarConsulta(q);
    return a.Perceptores();
}

} // namespace

QList<TPerceptor180> ImportarEstimacion180(int ano, int empresa, bool desdeERP, bool* superado) {
    const int base = desdeERP ? kPrefijoEstimacion : 0;
    const int terceros = base + kFicheroTercerosEstimacion;
    const QString campos = "PRO,CIF,NOM,BASRET,PORRET,CUORET," +
                           Unidos(QStringList{"NIF", "POS", "PROGEN", "NOM"} + CamposInmuebleTercero(),
                                  terceros, "PRO");
    auto q = AbrirConsulta(base + kFicheroApuntesEstimacion, "ANO,EMP,ACT,NUM", campos, 0,
                           {TCondicion::Igual("ANO", ano), TCondicion::Igual("EMP", empresa),
                            TCondicion::Igual("TIPRET", 2)});
    return Reunir(std::move(q), false, superado, [](const QSqlQuery& r) {
        TPerceptor180 p;
        p.NIF = r.value(1).toString();
        p.Nombre = r.value(2).toString();
        if (r.value(0).toInt() != 0) {
            if (!r.value(6).toString().trimmed().isEmpty() && r.value(8).toString().trimmed().isEmpty()) {
                p.NIF = r.value(6).toString();
                p.Nombre = r.value(9).toString();
            }
            p.Provincia = ProvinciaPostal(r.value(7));
        }
        p.Base = r.value(3).toDouble();
        p.Porcentaje = r.value(4).toDouble();
        p.Retencion = r.value(5).toDouble();
        LeerInmueble(r, 10, p);
        return p;
    });
}

QList<TPerceptor180> ImportarContabilidad180(int ano, bool desdeERP, bool* superado) {
    const int base = desdeERP ? kPrefijoContabilidad : 0;
    const int terceros = base + kFicheroTercerosContables;
    const QString campos = "CLIPRO,NOMCLI,CIFCLI,BASRET,PORRET,CUORET," +
                           Unidos(QStringList{"NIF", "POS"} + CamposInmuebleTercero(), terceros, "CLIPRO");
    auto q = AbrirConsulta(base + kFicheroDocumentosContables, "FEC,EJE,SER,COD", campos, 0,
                           {TCondicion::Comparar("FEC", TOperador::MayorIgual, ano * 10000 + 101),
                            TCondicion::Comparar("FEC", TOperador::MenorIgual, ano * 10000 + 1231),
                            TCondicion::Igual("ASITIP", 2), TCondicion::Igual("TIPRET", 2),
                            TCondicion::O({TCondicion::Igual("DOB", QString("")), TCondicion::Igual("DOB", " "),
                                           TCondicion::EsNulo("DOB")})});
    return Reunir(std::move(q), true, superado, [](const QSqlQuery& r) {
        TPerceptor180 p;
        p.Parte = r.value(0).toString(); // matched exactly, blanks and case included
        if (!r.value(6).toString().trimmed().isEmpty()) {
            p.NIF = r.value(6).toString();
            p.Provincia = ProvinciaPostal(r.value(7));
        } else {
            p.NIF = r.value(2).toString();
        }
        p.Nombre = r.value(1).toString();
        p.Base = r.value(3).toDouble();
        p.Porcentaje = r.value(4).toDouble();
        p.Retencion = r.value(5).toDouble();
        LeerInmueble(r, 8, p);
        return p;
    });
}
