/*
 * Builds the command line of the 390 kit, runs it on an XML document and turns its outcome into
 * the record's Listado flag and error list. GrabarYComprobarXML390 is the full path: the caller's
 * function writes the document, EjecutarGeneracionPDF runs the kit on it, and a document meant for
 * presentation reaches its final name after the kit has passed it. ComprobarKitModelo390 is a
 * separate step for the caller to take before writing anything. The runs share one error file and
 * one PDF name in the working folder, so each run clears both before it starts.
 */
#include "output/KitModelo390.h"

#include "output/FicheroAEAT.h"
#include "output/FicheroInformativo.h"
#include "output/ModuloAEAT.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace ModelosPDF_XML {

namespace {

const QString kModelo = QStringLiteral("390");

} // namespace

QString CarpetaKitModelo390(int ejercicio) { return CarpetaKitAEAT(kModelo, ejercicio); }
QString ProgramaKitModelo390(int ejercicio) { return ProgramaKitAEAT(kModelo, ejercicio); }
QString FicheroErroresKit390() { return RutaTrabajoAEAT(QStringLiteral("E")); }
QString PDFKit390() { return RutaTrabajoAEAT(QStringLiteral("P")); }

// Either slash counts as an ending separator: "C:/X" and "C:/X/" both give "C:/X/A.XML" for the
// name "A". An empty folder gives the relative "A.XML", not a path at the root.
QString RutaXMLKit390(const QString& carpeta, const QString& nombre) {
    const bool barra = carpeta.endsWith('/') || carpeta.endsWith('\\');
    return carpeta + (barra || carpeta.isEmpty() ? QString() : QStringLiteral("/")) + nombre + ".XML";
}

QStringList ArgumentosKit390(const RegistroModelo390& r, const QString& xml) {
    const QString e = "/E:" + QDir::toNativeSeparators(xml);
    const QString p = "/P:" + QDir::toNativeSeparators(PDFKit390());
    const QString errores = "/R:" + QDir::toNativeSeparators(FicheroErroresKit390());
    QStringList a{QDir::toNativeSeparators(CarpetaKitModelo390(r.Ejercicio)), e};
    if (r.Ejercicio <= 2005) {
        a << p << errores;
        if (r.HojaAdicional)
            a << "/C:S";
        if (r.Ejercicio == 2005 && r.TipodeProceso == tpInternet)
            a << "/S:S";
        return a;
    }
    a << errores;
    // This return comes before the sheet and PDF arguments, so a validating run gets neither. For
    // 2008 with tpInternet and an additional sheet the list is folder, "/E:", "/R:", "/V:S"; for
    // 2005 the same record gets "/P:", "/R:", "/C:S" and "/S:S" after "/E:".
    if (r.TipodeProceso == tpInternet)
        return a << "/V:S";
    if (r.HojaAdicional)
        a << "/C:S";
    return a << p;
}

// The local record is a scratch one: it lends its error list, with the limit that
// AnadirErrorModelo390 keeps, and is then dropped. A file that cannot be opened gives an empty
// list, the same as a file without errors.
QStringList LeerErroresKit390(const QString& ruta) {
    RegistroModelo390 r;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QString abre = QStringLiteral("<Error Cod=");
    static const QString cierra = QStringLiteral("</Error>");
    while (!f.atEnd()) {
        // One line at a time, in the workstation's code page.
        QString linea = platform::fromCp1252(f.readLine(64 * 1024));
        for (qsizetype i = linea.indexOf(abre); i >= 0; i = linea.indexOf(abre)) {
            linea = linea.mid(i);
            const qsizetype fin = linea.indexOf(cierra);
            const qsizetype mayor = linea.indexOf('>');
            QString texto;
            // In "<Error Cod=12>Falta NIF</Error>" mayor is 13 and fin is 23, so nine characters
            // are taken from position 14. If the opening tag lacks its own '>', the one found
            // belongs to the end tag and lies after fin; the text then stays empty.
            if (fin >= 0 && mayor >= 0 && mayor < fin)
                texto = linea.mid(mayor + 1, fin - mayor - 1);
            AnadirErrorModelo390(r, texto);
            // Each pass must move beyond the opening just handled, or the loop would find it again
            // for ever. Without an end tag on the line, dropping seven characters ("<Error ") is
            // enough to break the match.
            linea = fin >= 0 ? linea.mid(fin + cierra.size()) : linea.mid(7);
        }
    }
    return ErroresModelo390(r);
}

bool ComprobarKitModelo390(RegistroModelo390& r) {
    const QStringList errores = DescargarKitAEAT(kModelo, r.Ejercicio);
    if (errores.isEmpty())
        return true;
    // Errors counted earlier are dropped, so the record reports just why the kit is unavailable.
    r.NumeroErrores = 0;
    for (const QString& e : errores)
        AnadirErrorModelo390(r, e);
    return false;
}

// Listado is raised here on success but not lowered on failure, so the record must arrive with it
// false; GrabarYComprobarXML390 reads it to decide whether to present the document.
void EjecutarGeneracionPDF(RegistroModelo390& r, const QString& xml) {
    const QString ficheroE = FicheroErroresKit390();
    const QString pdf = PDFKit390() + ".PDF";
    for (const QString& viejo : {pdf, ficheroE}) {
        // A leftover that cannot be deleted stops the run before the kit starts, since its old PDF
        // or errors could be taken for the new result.
        if (QFileInfo::exists(viejo) && !QFile::remove(viejo)) {
            AnadirErrorModelo390(r, QStringLiteral("No se ha podido borrar el fichero %1 de una ejecución anterior").arg(viejo));
            QFile::remove(xml);
            return;
        }
    }
    TLlamadaKitAEAT ll;
    ll.Programa = ProgramaKitModelo390(r.Ejercicio);
    ll.Carpeta = CarpetaKitModelo390(r.Ejercicio);
    ll.Argumentos = ArgumentosKit390(r, xml);
    const TResultadoKitAEAT k = EjecutarKitAEAT(kModelo, ll, ficheroE);
    if (k.Correcto) {
        r.Listado = true;
        return;
    }
    // The kit's own errors, or why it did not end well; the document that
    // did not pass is not left to be presented.
    const QStringList errores = k.ConFicheroE ? LeerErroresKit390(ficheroE) : k.Errores;
    for (const QString& e : errores)
        AnadirErrorModelo390(r, e);
    QFile::remove(xml);
    // With an error file, a PDF that this run produced stays; after a failure without one it is
    // deleted, as it may be incomplete.
    if (!k.ConFicheroE)
        QFile::remove(pdf);
}

void GrabarYComprobarXML390(RegistroModelo390& r, const QString& ruta,
                            const std::function<bool(const QString& ruta)>& grabar) {
    // A printed return's document lies in the working folder already; one
    // that cannot be presented where asked is told before any kit runs.
    const bool sinCarpeta = ruta.isEmpty() || !QFileInfo(QFileInfo(ruta).absolutePath()).isDir();
    if (r.TipodeProceso == tpListado || sinCarpeta) {
        if (grabar(ruta))
            EjecutarGeneracionPDF(r, ruta);
        return;
    }
    // The folder and its contents are deleted when this object goes out of scope, so the checked
    // document has to be presented before the function returns. If the folder cannot be created,
    // grabar receives an empty path.
    const QTemporaryDir carpeta(platform::joinPath(CarpetaTrabajoAEAT(), QStringLiteral("xml390-XXXXXX")));
    const QString provisional = carpeta.isValid() ? carpeta.filePath(QFileInfo(ruta).fileName()) : QString();
    if (!grabar(provisional))
        return;
    // An earlier run's document of that name does not stand for this one
    // while it is checked.
    if (!QFileInfo(ruta).isDir())
        QFile::remove(ruta);
    EjecutarGeneracionPDF(r, provisional);
    // Passing the kit is not enough: if the document cannot take its final name, Listado is
    // withdrawn, and the removal below clears what may lie under that name.
    if (r.Listado && !PresentarFicheroAEAT(provisional, ruta)) {
        r.Listado = false;
        AnadirErrorModelo390(r, QStringLiteral("No se ha podido grabar el fichero %1").arg(ruta));
    }
    if (!r.Listado && !QFileInfo(ruta).isDir())
        QFile::remove(ruta);
}

} // namespace ModelosPDF_XML
