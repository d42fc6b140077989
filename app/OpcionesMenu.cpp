#include "app/OpcionesMenu.h"

#include "app/FuenteRemota.h"

#include "app/Aplicacion.h"
#include "platform/Rutas.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

int EnteroItem(const QString& item) {
    bool ok = false;
    const int n = item.trimmed().toInt(&ok);
    return ok ? n : 0;
}

TLineaMenu LeerLineaMenu(const QString& linea) {
    const QStringList it = linea.split(platform::kSeparador);
    auto item = [&](int i) { return i < it.size() ? it[i] : QString(); };
    TLineaMenu l;
    l.COD = EnteroItem(item(0));
    l.NIV = EnteroItem(item(1));
    l.NOMRibbon = item(2);
    l.PRO = EnteroItem(item(3));
    l.TIT = item(4);
    l.RAPDEFRibbon = EnteroItem(item(5));
    l.GRADEFRibbon = EnteroItem(item(6));
    l.BotonPequeno = item(7) == "*";
    l.TITFAV = item(8);
    l.NOM = item(9);
    l.RAPDEF = EnteroItem(item(10));
    l.GRADEF = EnteroItem(item(11));
    return l;
}

QList<TLineaMenu> LeerLineasMenu(const QByteArray& contenido) {
    QList<TLineaMenu> out;
    for (const QString& linea : platform::lineasCp1252(contenido))
        if (!linea.trimmed().isEmpty())
            out << LeerLineaMenu(linea);
    return out;
}

QSet<int> LeerListaAyuda(const QByteArray& contenido) {
    QSet<int> out;
    for (const QString& linea : platform::lineasCp1252(contenido)) {
        const int n = EnteroItem(linea);
        if (n != 0)
            out.insert(n);
    }
    return out;
}

QString SufijoIdioma(int idioma) { return idioma == 1 ? QString() : QString::number(idioma - 1); }

namespace {
QString carpetaConfig(const TAplicacion& a) {
    return QDir(a.RaizPrograma()).filePath(a.FAplicacion + "/CONFIG");
}
} // namespace

namespace {
// The file of the language, or the Spanish one when the installation has no
// file in that language.
QString deIdioma(const TAplicacion& a, const QString& nombre, const QString& final) {
    const QDir config(carpetaConfig(a));
    const QString propio = config.filePath(nombre + SufijoIdioma(a.Idioma) + final);
    if (a.Idioma == 1 || QFile::exists(propio))
        return propio;
    const QString espanol = config.filePath(nombre + final);
    return QFile::exists(espanol) ? espanol : propio;
}
} // namespace

QString RutaOpcionesMenu(const TAplicacion& a, const QString& programa) {
    return deIdioma(a, programa.isEmpty() ? a.FAplicacion : programa, "_R.QBX");
}

QString RutaListaAyuda(const QString& rutaOpcionesMenu) {
    return rutaOpcionesMenu.left(rutaOpcionesMenu.size() - 6) + "_A.QBX";
}

QString RutaOpcionesCombos(const TAplicacion& a) { return deIdioma(a, a.FAplicacion, "_O.QBX"); }

int CargarCatalogoOpciones(const QByteArray& contenido, QVector<QString>& opciones) {
    const int necesarias = kListasOpciones * kTextosOpcion + 1;
    if (opciones.size() < necesarias)
        opciones.resize(necesarias);
    int ultimo = 0;
    for (const QString& linea : platform::lineasCp1252(contenido)) {
        if (linea.trimmed().isEmpty())
            continue;
        const QStringList it = linea.split(platform::kSeparador);
        const int n = EnteroItem(it.value(0));
        ultimo = n;
        if (n < 1 || n > kListasOpciones)
            continue;
        for (int j = 1; j <= kTextosOpcion; ++j)
            opciones[(n - 1) * kTextosOpcion + j] = j < it.size() ? it[j] : QString();
    }
    return ultimo;
}

bool LeerFicheroOpciones(const QString& ruta, QByteArray* contenido) {
    return platform::readWholeFile(ruta, contenido) == platform::ReadResult::Ok;
}

bool LeerOpcionesPrograma(const TAplicacion& a, bool menus, const QString& ruta, QByteArray* contenido) {
    if (UsaFuenteRemota(a)) {
        *contenido = CatalogoRemoto(a, menus ? TCatalogoRemoto::Menus : TCatalogoRemoto::Opciones);
        return true;
    }
    return LeerFicheroOpciones(ruta, contenido);
}

namespace {
[[noreturn]] void faltaFicheroMenu(const QString& ruta) {
    throw std::runtime_error(QString::fromUtf8("No se encuentra el fichero de opciones del menú %1")
                                 .arg(ruta)
                                 .toStdString());
}
} // namespace

QList<TLineaMenu> LineasMenuPrograma(const TAplicacion& a, const QString& programa) {
    const QString ruta = RutaOpcionesMenu(a, programa);
    QByteArray contenido;
    const bool propio = programa.isEmpty() || programa == a.FAplicacion;
    if (!(propio ? LeerOpcionesPrograma(a, true, ruta, &contenido)
                 : LeerFicheroOpciones(ruta, &contenido)))
        faltaFicheroMenu(ruta);
    return LeerLineasMenu(contenido);
}

bool OpcionDeNivel2(const QList<TLineaMenu>& lineas, qsizetype i) {
    if (i < 0 || i >= lineas.size() || lineas[i].NIV != 2 || lineas[i].PRO == 0)
        return false;
    return i + 1 >= lineas.size() || lineas[i + 1].NIV != 3;
}

TFilaMenuTemporal FilaMenuTemporal(const TLineaMenu& l, bool ribbon) {
    TFilaMenuTemporal f;
    f.COD = l.COD;
    f.NIV = l.NIV;
    f.NOM = ribbon ? l.NOMRibbon : l.NOM;
    f.PRO = l.PRO;
    f.TIT = l.TIT;
    f.RAPDEF = ribbon ? l.RAPDEFRibbon : l.RAPDEF;
    f.GRADEF = ribbon ? l.GRADEFRibbon : l.GRADEF;
    f.TITFAV = l.TITFAV.trimmed();
    f.NOMMEN = l.NOM;
    return f;
}

QList<TFilaMenuTemporal> FilasMenuFavoritos(const QList<TLineaMenu>& lineas, bool ribbon,
                                            const std::function<bool(int)>& habilitada) {
    QList<TFilaMenuTemporal> out;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const TLineaMenu& l = lineas[i];
        const bool opcion =
            l.NIV == 3 || (ribbon ? OpcionDeNivel2(lineas, i) : l.NIV == 2 || l.NIV == 4);
        if (!opcion || (habilitada && !habilitada(l.PRO)))
            continue;
        out << FilaMenuTemporal(l, ribbon);
    }
    return out;
}

bool OpcionOfrecida(const TMenuAcceso& menu, int numero) {
    if (menu.Count() == 0)
        return true;
    const TOpcionMenu* o = menu.BuscarOpcionFinal(numero);
    return o && o->Enabled && o->Visible;
}

QList<TFilaMenuTemporal> FilasMenuOfrecidas(const TAplicacion& a, const QList<TLineaMenu>& lineas,
                                            bool ribbon) {
    return FilasMenuFavoritos(lineas, ribbon,
                              [&](int pro) { return OpcionOfrecida(a.MenuAcceso, pro); });
}

QList<TFilaMenuTemporal> FilasFicheroMenus(const TAplicacion& a) {
    // The lines come from where the menus' own come from: the option file,
    // or the hosted menu list written by the structure service as such
    // lines.
    const QList<TLineaMenu> lineas = LineasMenuPrograma(a, QString());
    if (!UsaFuenteRemota(a))
        return FilasMenuOfrecidas(a, lineas, a.MenuoRibbon);
    // The hosted list: every entry, whatever its level.
    QList<TFilaMenuTemporal> out;
    for (const TLineaMenu& l : lineas) {
        if (!OpcionOfrecida(a.MenuAcceso, l.PRO))
            continue;
        TFilaMenuTemporal f = FilaMenuTemporal(l, a.MenuoRibbon);
        f.NOM = f.NOM.trimmed();
        f.TIT = f.TIT.trimmed();
        f.NOMMEN = f.NOMMEN.trimmed();
        out << f;
    }
    return out;
}
