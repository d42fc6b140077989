#include "services/EstructuraRemota.h"

#include "app/Aplicacion.h"
#include "app/OpcionesMenu.h"
#include "opening/Catalogo.h"
#include "platform/Cp1252.h"
#include "services/Actualizacion.h"
#include "services/ServiciosWeb.h"

#include <QSet>

#include <stdexcept>

namespace {

// A service text made safe for one item of a line.
QString item(QString t, bool recortar = true) {
    for (QChar& c : t)
        if (c == platform::kSeparador || c.category() == QChar::Other_Control)
            c = ' ';
    return recortar ? t.trimmed() : t;
}

QByteArray lineas(const QStringList& l) {
    QByteArray b;
    for (const QString& s : l)
        b += platform::toCp1252(s) + "\r\n";
    return b;
}

[[noreturn]] void fallo(const QString& t) { throw std::runtime_error(t.toStdString()); }

// Every call goes through one error road: the service's message, in Spanish.
template <typename F>
auto llamar(F&& f) {
    try {
        return f();
    } catch (const ESoapError& e) {
        fallo(QString::fromUtf8(e.what()));
    }
}

std::shared_ptr<IServicioFicheros> servicioFicheros(const TAplicacion& a) {
    RegistrarServiciosWeb(a);
    return GetIServicioFicheros(false, a.UrlServicioEstructuraFicheros);
}

QByteArray ficheros(const TAplicacion& a) {
    const TListaRegistros rs = llamar([&] { return servicioFicheros(a)->GetFicheros(a.NumeroAplicacion); });
    QStringList out;
    QSet<int> vistos;
    for (const auto& r : rs) {
        TFilaFichero f;
        f.COD = r->Entero("Codigo");
        // The code is the catalogue's key: a repeated one is refused whole.
        if (vistos.contains(f.COD))
            fallo(QString::fromUtf8("El servicio de estructura repite el fichero %1").arg(f.COD));
        vistos.insert(f.COD);
        f.NOM = item(r->Texto("Nombre")).left(40);
        f.VIS = item(r->Texto("Visualizar"));
        f.MAE = item(r->Texto("EsMaestro"));
        f.TEM = item(r->Texto("Temporal"));
        f.OZT = item(r->Texto("Ostrel"));
        f.TIT = item(r->Texto("Titulo")).left(40);
        f.DET = item(r->Texto("EsDetalle"));
        f.FICMAE = r->Entero("CodigoFicheroMaestro");
        f.MODU = r->Entero("CodigoModulo");
        out << EscribirLineaFichero(f);
    }
    return lineas(out);
}

QByteArray campos(const TAplicacion& a) {
    const TListaRegistros rs = llamar([&] { return servicioFicheros(a)->GetCamposByPrograma(a.NumeroAplicacion); });
    QStringList out;
    QSet<QPair<int, int>> vistos;
    for (const auto& r : rs) {
        TFilaCampo c;
        c.FIC = r->Entero("Fichero");
        c.ORD = r->Entero("Orden");
        // File and position are the catalogue's key.
        if (vistos.contains({c.FIC, c.ORD}))
            fallo(QString::fromUtf8("El servicio de estructura repite el campo %2 del fichero %1")
                      .arg(c.FIC)
                      .arg(c.ORD));
        vistos.insert({c.FIC, c.ORD});
        c.CAM = item(r->Texto("NombreCampo")).left(6);
        c.NOM = item(r->Texto("Nombre")).left(40);
        c.ETI = item(r->Texto("Etiqueta")).left(40);
        c.AYU = item(r->Texto("Ayuda")).left(200);
        c.BUS = item(r->Texto("Busqueda")).left(30);
        c.TIP = r->Entero("Tipo");
        c.LON = r->Entero("Longitud");
        c.REL = item(r->Texto("EsRelacionado")).left(1);
        c.FICENL = r->Entero("FicheroEnlazado");
        // The link columns keep their blanks.
        c.CAMEN1 = item(r->Texto("Campo1Enlace"), false).left(6);
        c.CAMEN2 = item(r->Texto("Campo2Enlace"), false).left(6);
        c.CLA = item(r->Texto("EsClave")).left(1);
        c.CAR = item(r->Texto("Caracteres")).left(1);
        c.VER = item(r->Texto("Version")).left(8);
        c.MODU = r->Entero("CodigoModulo");
        out << EscribirLineaCampo(c);
    }
    return lineas(out);
}

QByteArray menus(const TAplicacion& a) {
    const TListaRegistros rs =
        llamar([&] { return servicioFicheros(a)->GetMenusWeb(a.NumeroAplicacion, a.VersionPrograma); });
    QStringList out;
    for (const auto& r : rs) {
        // Positions outside the bar (1 to 20) or the favourites (0 to 19)
        // are not kept.
        const int boton = r->Entero("BotonClave");
        const int rapido = r->Entero("CodigoRapidoDefecto");
        const QStringList it{QString::number(r->Entero("Codigo")),
                             QString::number(r->Entero("NivelMenu")),
                             item(r->Texto("Nombre")),
                             QString::number(r->Entero("NumeroPrograma")),
                             item(r->Texto("TituloVentana")),
                             QString::number(rapido >= 0 && rapido <= 19 ? rapido : 0),
                             QString::number(r->Entero("GraficoDefecto")),
                             item(r->Texto("BotonPequeno")),
                             item(r->Texto("TituloFavorito")),
                             item(r->Texto("NombreMenu")),
                             QString::number(boton >= 0 && boton <= 20 ? boton : 0),
                             QString::number(r->Entero("NumeroGrafico"))};
        out << it.join(platform::kSeparador);
    }
    return lineas(out);
}

QByteArray opciones(const TAplicacion& a) {
    const TListaRegistros rs =
        llamar([&] { return servicioFicheros(a)->GetOpcionesWeb(a.NumeroAplicacion, a.VersionPrograma); });
    QStringList out;
    for (const auto& r : rs) {
        QStringList it{QString::number(r->Entero("Codigo"))};
        for (int j = 1; j <= kTextosOpcion; ++j)
            it << item(r->Texto("OPC" + QString::number(j)));
        out << it.join(platform::kSeparador);
    }
    return lineas(out);
}

// The column a service field fills.
QString columna(const QString& campo) {
    static const QHash<QString, QString> nombres{
        {"Codigo", "COD"}, {"Nombre", "NOM"}, {"Tipo", "TIP"},    {"Clave", "CLA"},   {"Ano", "ANO"},
        {"Grupo", "GRU"},  {"Cno94", "CNO94"}, {"Epigrafe", "EPI"}, {"Fecha", "FEC"}, {"Linea", "LIN"},
        {"Modulo", "MOD"}, {"Tipo2", "TIPO"},  {"MOD_", "MOD"},
    };
    return nombres.value(campo, campo);
}

} // namespace

bool LlamadaReferencia(int numero, const QString& producto, TLlamadaReferencia* l) {
    static const QHash<int, QString> operaciones{
        {903, "GetDatosFichero903"}, {904, "GetContratos"},        {905, "GetCodigosOcupacion"},
        {907, "GetDatosContables"},  {908, "GetDatosPartesAccidente"}, {911, "GetDatosFichero911"},
        {912, "GetDatosFichero912"}, {913, "GetDatosFichero913"},  {914, "GetDatosFichero914"},
        {915, "GetDatosFichero915"}, {916, "GetDatosActividadesByTipoActividad"},
        {917, "GetDatosEstimaciones"}, {918, "GetDatosActividades"}, {919, "GetDatosFichero919"},
        {920, "GetTiposDeVia"},      {922, "GetTablasCNAE"},       {923, "GetDatosFichero923"},
    };
    TLlamadaReferencia r;
    if (numero >= 926 && numero <= 938) {
        r.operacion = "GetDatosAnuales";
        r.argumentos = {numero == 926 ? 2000 : numero + 1080};
    } else if (operaciones.contains(numero)) {
        r.operacion = operaciones.value(numero);
        if (numero == 903 || numero == 915)
            r.argumentos = {0};
        else if (numero == 916)
            r.argumentos = {1, true};
        else if (numero == 923)
            r.argumentos = {producto, 0, 0};
    } else {
        return false;
    }
    *l = r;
    return true;
}

QByteArray TFuenteServicios::Catalogo(const TAplicacion& a, TCatalogoRemoto c) {
    switch (c) {
    case TCatalogoRemoto::Ficheros: return ficheros(a);
    case TCatalogoRemoto::Campos: return campos(a);
    case TCatalogoRemoto::Menus: return menus(a);
    case TCatalogoRemoto::Opciones: return opciones(a);
    }
    return {};
}

QList<TFilaRemota> TFuenteServicios::Referencia(const TAplicacion& a, int numero) {
    TLlamadaReferencia l;
    if (!LlamadaReferencia(numero, a.FAplicacion, &l))
        fallo(QString::fromUtf8("El servicio de datos de referencia no sirve el fichero %1").arg(numero));
    RegistrarServiciosWeb(a);
    auto servicio = GetIServicioUtiles(false, a.UrlServicioEstructuraUtiles);
    const TListaRegistros rs = llamar([&] {
        return numero == 923 ? servicio->GetDatosFichero923(a.FAplicacion, 0, 0)
                             : servicio->Lista(l.operacion, l.argumentos);
    });
    QList<TFilaRemota> filas;
    for (const auto& r : rs) {
        TFilaRemota f;
        for (const TCampoRegistro& c : r->Tipo().campos) {
            // The activities' marker goes to table 918 only.
            if (numero == 916 && c.nombre == "MOD_")
                continue;
            QString v;
            switch (c.tipo) {
            case TTipoCampo::Entero: v = QString::number(r->Entero(c.nombre)); break;
            case TTipoCampo::Entero64: v = QString::number(r->Entero64(c.nombre)); break;
            case TTipoCampo::Decimal: v = QString::number(r->Real(c.nombre), 'f', 10); break;
            case TTipoCampo::Texto: v = item(r->Texto(c.nombre)); break;
            default: continue;
            }
            f.insert(columna(c.nombre), v);
        }
        filas << f;
    }
    return filas;
}
