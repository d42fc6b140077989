/*
 * Turns the lines of the installation key file into the settings of the agency files and of the
 * kits. CargarAjustesFicherosAEAT drives it: it reads the file once, lays the lines over fresh
 * defaults and stores the results in the two shared settings objects. The configured working
 * folder is then replaced by one that belongs to this process and is removed at exit. The kit
 * download is stored as a function and runs later, when a kit is needed.
 */
#include "main/AjustesAEAT.h"

#include "app/Aplicacion.h"
#include "platform/Rutas.h"
#include "services/Descargas.h"
#include "services/Paquetes.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// The first value of each key, as the key-file readers take it.
QString valor(const QList<TLineaClave>& lineas, const QString& clave) {
    // The search stops at the first line with the key even if its value is blank, so a later
    // duplicate is not used and the default stays.
    for (const TLineaClave& l : lineas)
        if (l.clave == clave)
            return l.valor.trimmed();
    return {};
}

// Only values with a backslash or a drive colon are mapped; "/srv/aeat" is returned as it is.
QString carpeta(const QString& v) {
    if (v.isEmpty())
        return v;
    // "C:\AEAT" or "\QBX\AEAT" name a folder of the installation.
    if (v.contains('\\') || (v.size() >= 2 && v[1] == ':'))
        return platform::mapWindowsPath(v);
    return v;
}

} // namespace

TAjustesFicherosAEAT AjustesAEATDeClaves(const QList<TLineaClave>& lineas,
                                        const TAjustesFicherosAEAT& base) {
    TAjustesFicherosAEAT a = base;
    auto poner = [&](QString& campo, const QString& clave) {
        const QString v = valor(lineas, clave);
        if (!v.isEmpty())
            campo = v;
    };
    poner(a.NIFDesarrollador, "NIFDESARROLLADOR");
    poner(a.Modulo.Programa, "PROGRAMAMODULOAEAT");
    poner(a.Modulo.ProgramaAnterior2013, "PROGRAMAMODULOAEATANTERIOR");
    const QString modulo = carpeta(valor(lineas, "CARPETAMODULOAEAT"));
    if (!modulo.isEmpty())
        a.Modulo.Carpeta = modulo;
    const QString trabajo = carpeta(valor(lineas, "CARPETATRABAJOAEAT"));
    if (!trabajo.isEmpty())
        a.CarpetaTrabajo = trabajo;
    bool ok = false;
    const int segundos = valor(lineas, "TIEMPOMODULOAEAT").toInt(&ok);
    // An empty or non-numeric text leaves ok false and the base value stays. The limit of one day
    // also keeps the product within an int: 86400 seconds are 86400000 ms.
    if (ok && segundos > 0 && segundos <= 24 * 3600)
        a.Modulo.TiempoMaximoMs = segundos * 1000;
    // Exactly four digits must follow, so neither the plain key nor the one ending in ANTERIOR is
    // taken for a year.
    static const QRegularExpression porAno("^PROGRAMAMODULOAEAT(\\d{4})$");
    for (const TLineaClave& l : lineas) {
        const QRegularExpressionMatch m = porAno.match(l.clave);
        // The first non-blank line of a year wins, since insert would overwrite the program
        // already stored.
        if (m.hasMatch() && !l.valor.trimmed().isEmpty() && !a.Modulo.ProgramaPorEjercicio.contains(m.captured(1).toInt()))
            a.Modulo.ProgramaPorEjercicio.insert(m.captured(1).toInt(), l.valor.trimmed());
    }
    return a;
}

TAjustesKitsAEAT AjustesKitsDeClaves(const QList<TLineaClave>& lineas,
                                     const TAjustesKitsAEAT& base) {
    TAjustesKitsAEAT k = base;
    const QString kits = carpeta(valor(lineas, "CARPETAKITSAEAT"));
    if (!kits.isEmpty())
        k.Carpeta = kits;
    bool ok = false;
    const int segundos = valor(lineas, "TIEMPOKITAEAT").toInt(&ok);
    if (ok && segundos > 0 && segundos <= 24 * 3600)
        k.TiempoMaximoMs = segundos * 1000;
    return k;
}

std::function<bool(const QString& paquete, const QString& carpeta, QString& error)> DescargaKitsAEAT() {
    // Nothing is captured: the application and the kits' folder are looked up at each call, so the
    // function sees the settings in force at that moment.
    return [](const QString& paquete, const QString& carpeta, QString& error) {
        const TAplicacion* a = ObtenerAplicacion();
        if (!a) {
            error = QStringLiteral("No hay aplicación abierta");
            return false;
        }
        // The kit's folder: VIRADI/<package> below the root, unless the
        // installation keeps its kits elsewhere.
        const bool propia = !AjustesKitsAEAT().Carpeta.isEmpty();
        if (propia)
            QDir().mkpath(carpeta);
        // DescargarFicheroZip returns true on failure, hence the negation.
        return !DescargarFicheroZip(*a, TServidorDescargas{a->IPDescargas}, paquete, carpeta,
                                    propia ? QString() : QStringLiteral("VIRADI;") + paquete, false, &error);
    };
}

namespace {

// This program's folder below the working folder of the installation's
// settings, removed when the program ends.
struct TCarpetaTrabajoPropia {
    QString ruta;
    ~TCarpetaTrabajoPropia() { platform::removeProgramFolder(ruta); }
};
// A local static is built on first use and destroyed at normal exit, which is when the folder is
// removed.
TCarpetaTrabajoPropia& CarpetaTrabajoPropia() {
    static TCarpetaTrabajoPropia c;
    return c;
}

} // namespace

QString CarpetaTrabajoDelPrograma(const QString& comun) {
    if (comun.isEmpty())
        return {};
    // Every program that runs at once has its own folder there; those of
    // programs that ended are swept first.
    platform::removeDocumentFolders(comun);
    TCarpetaTrabajoPropia& propia = CarpetaTrabajoPropia();
    // A second call drops the folder of the first before making another, so paths handed out
    // earlier stop being valid.
    platform::removeProgramFolder(propia.ruta);
    propia.ruta = platform::makeProgramFolder(comun);
    return propia.ruta;
}

void CargarAjustesFicherosAEAT(const TAplicacion& a) {
    QList<TLineaClave> lineas;
    // With no key file found, lineas stays empty and the defaults apply throughout.
    const QString ruta = RutaFicheroClaves(a.DiscoPrograma, a.RutaRaiz, "INSTALL", false, false);
    if (!ruta.isEmpty())
        LeerFicheroClaves(ruta, &lineas);
    AjustesFicherosAEAT() = AjustesAEATDeClaves(lineas, TAjustesFicherosAEAT{});
    // A folder that cannot be made leaves the program's own temporary one.
    AjustesFicherosAEAT().CarpetaTrabajo = CarpetaTrabajoDelPrograma(AjustesFicherosAEAT().CarpetaTrabajo);
    AjustesKitsAEAT() = AjustesKitsDeClaves(lineas, TAjustesKitsAEAT{});
    // Must follow the assignment above, which replaces the whole object and would discard the
    // function.
    AjustesKitsAEAT().Descargar = DescargaKitsAEAT();
}
