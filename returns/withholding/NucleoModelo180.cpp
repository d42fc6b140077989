#include "returns/withholding/NucleoModelo180.h"

#include "bar/DetalleBarra.h"
#include "data/Acceso.h"
#include "data/Condiciones.h"
#include "data/Moneda.h"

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

QStringList ErroresModelo180(const RegistroMaestro180& m) {
    QStringList l;
    for (int i = 0; i < std::min(m.NumeroErrores, kErrores180); ++i) {
        const QString nif = m.NIFErrores[size_t(i)].trimmed(), nombre = m.NombreErrores[size_t(i)].trimmed();
        l << (nif.isEmpty() && nombre.isEmpty() ? m.Errores[size_t(i)]
                                                : nif + " - " + nombre + ": " + m.Errores[size_t(i)]);
    }
    return l;
}
