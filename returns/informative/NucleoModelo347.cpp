#include "returns/informative/NucleoModelo347.h"

#include "app/ParametrosActual.h"
#include "bar/DetalleBarra.h"
#include "data/Acceso.h"
#include "data/Condiciones.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

QList<TCondicion> CondicionesDeclaracion(int ano, int tipo, int empresa) {
    return {TCondicion::Igual("ANO", ano), TCondicion::Igual("TIPDEC", tipo), TCondicion::Igual("EMP", empresa)};
}

// The positions of the fields in CamposDeclarado347.
enum CampoDeclarado {
    cTIP, cNIF, cNOM, cNIFREP, cPRO, cPAINUE, cMAIL, cDUV, cIMPMET, cANOMET, cSUJIVA, cSEG, cLOC,
    cIMP1, cIMP2, cIMP3, cIMP4, cSUJ1, cSUJ2, cSUJ3, cSUJ4, cNIFINT, cIMPCAJ, cIVACAJ, cSUJPAS, cREGADU,
};

bool Marca(const QVariant& v) { return v.toString().trimmed() == QLatin1String("*"); }

// The lines appended after the last one present, from a query whose first
// columns are `campos`, the fields that follow set to `resto`.
int AnadirCopiadas(TDetalleLineas& lineas, QSqlQuery& q, const QStringList& campos, const QStringList& resto,
                   const QVariantList& valoresResto) {
    int n = lineas.SiguienteLinea() - 1;
    int copiadas = 0;
    const QStringList todos = campos + resto;
    QVariantList valores;
    while (q.next()) {
        valores.clear();
        for (int i = 0; i < campos.size(); ++i)
            valores << q.value(i);
        valores << valoresResto;
        lineas.InsertarLinea(++n, todos, valores);
        ++copiadas;
    }
    return copiadas;
}

} // namespace

const QStringList& CamposDeclarado347() {
    static const QStringList c{"TIP",  "NIF",    "NOM",    "NIFREP", "PRO",  "PAINUE", "MAIL",
                               "DUV",  "IMPMET", "ANOMET", "SUJIVA", "SEG",  "LOC",    "IMP1",
                               "IMP2", "IMP3",   "IMP4",   "SUJ1",   "SUJ2", "SUJ3",   "SUJ4",
                               "NIFINT", "IMPCAJ", "IVACAJ", "SUJPAS", "REGADU"};
    return c;
}

const QStringList& CamposInmueble347() {
    static const QStringList c{"NIF",    "NIFREP", "NOM",    "PRO",    "DUV",    "SIT",    "REFCAT",
                               "TIPVIA", "DIRVIA", "NUMVIA", "ESCVIA", "PISVIA", "PUEVIA", "BLO",
                               "PORTAL", "COMPLE", "POS",    "POB",    "MUNI",   "CODMUN"};
    return c;
}

const QStringList& CamposCopiaDeclarado347() {
    static const QStringList c{"TIP", "NIF", "NIFREP", "NOM", "PRO", "PAINUE", "NIFINT"};
    return c;
}

QString NombreFicheroModelo347(int empresa, int ejercicio, int tipo) {
    return QString::number(empresa) + "_" + LetraDeclaracionInformativa(tipo) + "347_" + QString::number(ejercicio) +
           ".347";
}

void OrdenarDeclarados347(TDetalleLineas& lineas, const TOrdenacion347& o) {
    const QStringList& campos = CamposDeclarado347();
    platform::TClientDataSet& l = lineas.Lineas;
    // The lines in their number order, each its values.
    QList<QVariantList> filas;
    filas.reserve(l.RecordCount());
    {
        QList<platform::TField*> f;
        for (const QString& c : campos)
            f << &l.FieldByName(c);
        for (l.First(); !l.Eof(); l.Next()) {
            QVariantList v;
            v.reserve(f.size());
            for (platform::TField* x : f)
                v << x->Value();
            filas << std::move(v);
        }
    }
    const auto texto = [](const QVariant& v) { return v.toString().trimmed(); };
    std::stable_sort(filas.begin(), filas.end(), [&](const QVariantList& a, const QVariantList& b) {
        const int c = QString::compare(texto(a[cTIP]), texto(b[cTIP]), Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        return QString::compare(texto(a[cNIF]), texto(b[cNIF]), Qt::CaseInsensitive) < 0;
    });
    const auto sinTrimestres = [](QVariantList& v) {
        for (int i : {cIMP1, cIMP2, cIMP3, cIMP4, cSUJ1, cSUJ2, cSUJ3, cSUJ4})
            v[i] = 0.0;
    };
    lineas.Lineas.EmptyDataSet();
    int n = 1;
    for (QVariantList& v : filas) {
        // Numbers stored as numbers: an amount never typed is 0.
        for (int i : {cDUV, cIMPMET, cSUJIVA, cIMP1, cIMP2, cIMP3, cIMP4, cSUJ1, cSUJ2, cSUJ3, cSUJ4, cIMPCAJ})
            v[i] = v[i].toDouble();
        for (int i : {cPRO, cANOMET})
            v[i] = v[i].toInt();
        const double metalico = v[cIMPMET].toDouble();
        if (o.SuprimirMetalicoMinimo && metalico <= kMetalicoMinimo347) {
            v[cIMPMET] = 0.0;
            v[cANOMET] = 0;
        } else if (v[cDUV].toDouble() != 0 && metalico != 0 && v[cANOMET].toInt() == 0) {
            v[cANOMET] = o.Ejercicio;
        }
        const QString clave = texto(v[cTIP]);
        if (clave == "1" || clave == "2") {
            v[cTIP] = clave == "1" ? QStringLiteral("B") : QStringLiteral("A");
            v[cIVACAJ] = QStringLiteral("*");
            sinTrimestres(v);
        } else if (clave == "3") {
            v[cTIP] = QStringLiteral("A");
            v[cSUJPAS] = QStringLiteral("*");
        }
        const QString nif = texto(v[cNIF]);
        if (nif.startsWith('*')) {
            v[cNIF] = QString();
            v[cNIFINT] = nif.mid(1);
        }
        if (o.ComunidadPropietarios)
            sinTrimestres(v);
        lineas.InsertarLinea(++n, campos, v);
    }
}

bool HayEjercicioAnterior347(int ano, int tipo, int empresa) {
    return BuscarClave3(kFicheroMaestro347, ano - 1, tipo, empresa);
}

int CopiarDeclaradosAnterior347(TDetalleLineas& lineas, int ano, int tipo, int empresa) {
    auto q = AbrirConsulta(kFicheroDeclarados347, "ANO,TIPDEC,EMP,LIN", CamposCopiaDeclarado347().join(','), 0,
                           CondicionesDeclaracion(ano - 1, tipo, empresa));
    // The amounts start at 0 and the flags and the address unset.
    static const QStringList resto{"DUV",  "IMP1", "IMP2", "IMP3",   "IMP4",   "IMPMET", "ANOMET", "SUJ1",
                                   "SUJ2", "SUJ3", "SUJ4", "SUJIVA", "IMPCAJ", "SEG",    "LOC",    "IVACAJ",
                                   "SUJPAS", "REGADU", "MAIL"};
    QVariantList valores;
    for (int i = 0; i < 13; ++i)
        valores << (i == 6 ? QVariant(0) : QVariant(0.0));
    for (int i = 0; i < 6; ++i)
        valores << QString();
    return AnadirCopiadas(lineas, *q, CamposCopiaDeclarado347(), resto, valores);
}

int CopiarInmueblesAnterior347(TDetalleLineas& lineas, int ano, int tipo, int empresa) {
    QStringList campos = CamposInmueble347();
    campos.removeAll("DUV");
    auto q = AbrirConsulta(kFicheroInmuebles347, "ANO,TIPDEC,EMP,LIN", campos.join(','), 0,
                           CondicionesDeclaracion(ano - 1, tipo, empresa));
    return AnadirCopiadas(lineas, *q, campos, {"DUV"}, {0.0});
}

RegistroMaestro347 RegistroMaestroModelo347(const TDeclaracionInformativa& d, const TEmpresaModelo& e,
                                            bool comunidad, bool internet, const QString& carpeta) {
    RegistroMaestro347 m;
    InicializarRegistroMaestro347(m);
    m.Internet = internet;
    m.TipodeProceso = internet ? tpInternet : tpListado;
    if (internet || d.Ejercicio >= 2012) {
        m.RutaFichero = carpeta;
        m.NombreFichero = NombreFicheroModelo347(d.Empresa, d.Ejercicio, d.Tipo);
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
    m.TelefonoContacto = e.TelefonoModelos;
    m.NombreContacto = e.PersonaModelos;
    m.ComPropietarios = comunidad;
    if (d.Tipo == kDeclaracionComplementaria || d.Tipo == kDeclaracionSustitutivaInformativa) {
        m.Complementaria = d.Tipo == kDeclaracionComplementaria;
        m.Sustitutiva = d.Tipo == kDeclaracionSustitutivaInformativa;
        m.Anterior = d.Anterior;
    }
    return m;
}

RegistroDetalle347 DetalleDeclarado347(const QVariantList& v) {
    RegistroDetalle347 l;
    InicializarRegistroDetalle347(l);
    const auto t = [&v](int i) { return v[i].toString().trimmed(); };
    l.NIFPerceptor = t(cNIF);
    l.NIFRepresentante = t(cNIFREP);
    l.Nombre = t(cNOM);
    l.Provincia = v[cPRO].toInt();
    l.Pais = t(cPAINUE);
    l.Clave = t(cTIP);
    l.Importe = v[cDUV].toDouble();
    for (int i = 0; i < 4; ++i) {
        l.ImporteTrimestre[size_t(i)] = v[cIMP1 + i].toDouble();
        l.SujetasTrimestre[size_t(i)] = v[cSUJ1 + i].toDouble();
    }
    l.Metalico = v[cIMPMET].toDouble();
    l.AnoMetalico = v[cANOMET].toInt();
    l.SujetasIVA = v[cSUJIVA].toDouble();
    l.ImporteCaja = v[cIMPCAJ].toDouble();
    l.NIFIntra = t(cNIFINT);
    l.Seguro = Marca(v[cSEG]);
    l.Local = Marca(v[cLOC]);
    l.CriterioCaja = Marca(v[cIVACAJ]);
    l.SujetoPasivo = Marca(v[cSUJPAS]);
    l.Aduanero = Marca(v[cREGADU]);
    return l;
}

RegistroDetalle347 DetalleInmueble347(const QVariantList& v) {
    RegistroDetalle347 l;
    InicializarRegistroDetalle347(l);
    l.TipoInmueble = true;
    const auto t = [&v](int i) { return v[i].toString().trimmed(); };
    l.NIFPerceptor = t(0);
    l.NIFRepresentante = t(1);
    l.Nombre = t(2);
    l.Provincia = v[3].toInt();
    l.Importe = v[4].toDouble();
    l.Situacion = v[5].toInt();
    l.Catastral = t(6);
    l.TipoVia = t(7);
    l.Domicilio = t(8);
    l.Numero = t(9);
    l.Escalera = t(10);
    l.Piso = t(11);
    l.Puerta = t(12);
    l.Bloque = t(13);
    l.Portal = t(14);
    l.Complemento = t(15);
    l.Postal = v[16].toInt();
    l.Poblacion = t(17);
    l.Municipio = t(18);
    l.CodMunicipio = v[19].toInt();
    return l;
}

void EscribirModelo347(RegistroMaestro347& m, const TDeclaracionInformativa& d) {
    AbrirFicheroModelo347(m);
    const auto recorrer = [&](int fichero, const QStringList& campos, auto detalle) {
        auto q = AbrirConsulta(fichero, "ANO,TIPDEC,EMP,LIN", campos.join(','), 0,
                               CondicionesDeclaracion(d.Ejercicio, d.Tipo, d.Empresa));
        q->setForwardOnly(true);
        QVariantList v;
        while (q->next()) {
            v.clear();
            for (int i = 0; i < campos.size(); ++i)
                v << q->value(i);
            GrabarRegistroDetalle347(m, detalle(v));
        }
    };
    recorrer(kFicheroDeclarados347, CamposDeclarado347(), DetalleDeclarado347);
    recorrer(kFicheroInmuebles347, CamposInmueble347(), DetalleInmueble347);
    if (d.Ejercicio >= 2006)
        GenerarFicheroModelo347(m);
    else
        GenerarFicheroModelo347_2002(m);
}

QList<TErrorInformativa> ErroresModelo347(const RegistroMaestro347& m) {
    QList<TErrorInformativa> l;
    for (int i = 0; i < std::min(m.NumeroErrores, kErrores347); ++i)
        l << TErrorInformativa{i + 1, m.ClaveErrores[size_t(i)], m.NIFErrores[size_t(i)],
                               m.NombreErrores[size_t(i)], m.Errores[size_t(i)]};
    return l;
}

QList<TComprobacion347> ComprobacionModelo347(const TDeclaracionInformativa& d) {
    auto q = AbrirConsulta(kFicheroDeclarados347, "ANO,TIPDEC,TIP,NIF,LIN",
                           "LIN,TIP,NIF,NOM,PRO,PAINUE,NIFINT,IMP1,IMP2,IMP3,IMP4,DUV,IMPMET,IMPCAJ,SUJIVA,LOC,SEG,"
                           "IVACAJ,SUJPAS,REGADU",
                           0, CondicionesDeclaracion(d.Ejercicio, d.Tipo, d.Empresa));
    q->setForwardOnly(true);
    QList<TComprobacion347> l;
    while (q->next()) {
        const auto t = [&q](int i) { return q->value(i).toString().trimmed(); };
        TComprobacion347 c;
        c.Linea = q->value(0).toInt();
        c.Clave = t(1);
        c.NIF = t(2);
        c.Nombre = t(3);
        const int pro = q->value(4).toInt();
        if (pro != 0)
            c.ProvinciaPais = QStringLiteral("%1").arg(pro, 2, 10, QChar('0'));
        if (pro == 99) {
            if (!t(6).isEmpty())
                c.NIF = t(6);
            c.ProvinciaPais = t(5);
        }
        for (int i = 0; i < 4; ++i)
            c.Trimestre[i] = q->value(7 + i).toDouble();
        c.Importe = q->value(11).toDouble();
        c.Metalico = q->value(12).toDouble();
        c.Caja = q->value(13).toDouble();
        c.Inmuebles = q->value(14).toDouble();
        c.Local = t(15);
        c.Seguro = t(16);
        c.CriterioCaja = t(17);
        c.SujetoPasivo = t(18);
        c.Aduanero = t(19);
        l << c;
    }
    return l;
}

int UltimoAnoModelo347() {
    return ParametrosActual().AnoMensuales - 1;
}
