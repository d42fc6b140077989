/*
 * Runs the agency's external module over files in the working folder and turns its outcome into a
 * list of errors. Old results are deleted first, the command line is built for the year and
 * process kind, and the program runs under a time limit. Its error file is then read, and the way
 * the program ended can add a further message. The run counts as correct only when the list ends
 * up empty.
 */
#include "output/ModuloAEAT.h"

#include "platform/Cp1252.h"
#include "platform/ProgramaExterno.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList LeerFicheroErroresAEAT(const QString& ruta, int maximo, const QString& hayMas) {
    QStringList r;
    QFile f(ruta);
    if (maximo <= 0 || !f.open(QIODevice::ReadOnly))
        return r;
    // One line at a time, each cut to its first bytes (Windows-1252: one
    // byte a character); the rest of a longer line is skipped unread.
    const qint64 tope = kMaximoLineaErrorAEAT + 2;
    while (!f.atEnd()) {
        QByteArray linea = f.readLine(tope + 1);
        if (linea.isEmpty())
            break; // a read error ends the list
        bool entera = linea.endsWith('\n');
        // A line longer than the limit is read on in pieces and thrown away until its line end, so
        // its tail is not taken for a new error.
        while (!entera && !f.atEnd()) {
            const QByteArray resto = f.readLine(64 * 1024);
            if (resto.isEmpty())
                break;
            entera = resto.endsWith('\n');
        }
        while (linea.endsWith('\n') || linea.endsWith('\r'))
            linea.chop(1);
        const QString texto = platform::fromCp1252(linea.left(kMaximoLineaErrorAEAT));
        if (texto.trimmed().isEmpty())
            continue;
        // The last place is given up for the notice only when a further line with text turns up:
        // with maximo 3, three errors are all kept, while four give the first two and hayMas.
        if (r.size() == maximo) {
            r.last() = hayMas;
            break;
        }
        r << texto;
    }
    return r;
}

QString RutaTrabajoAEAT(const QString& nombre) {
    return platform::joinPath(CarpetaTrabajoAEAT(), nombre);
}

TLlamadaModuloAEAT LlamadaModuloAEAT(int ejercicio, TiposdeProceso tipo, bool hojaAdicional) {
    const TAjustesModuloAEAT& a = AjustesFicherosAEAT().Modulo;
    TLlamadaModuloAEAT ll;
    ll.Carpeta = a.Carpeta;
    const QString programa = ejercicio < 2013 ? a.ProgramaAnterior2013
                                              : a.ProgramaPorEjercicio.value(ejercicio, a.Programa);
    // A relative program name is looked for in the module's folder; an absolute one, or any name
    // when no folder is set, is used as it stands.
    ll.Programa = (a.Carpeta.isEmpty() || QFileInfo(programa).isAbsolute())
                      ? programa
                      : platform::joinPath(a.Carpeta, programa);

    // A listing names the file MOD.TXT itself; the other kinds pass the folder, ending in a
    // separator.
    const QString entrada =
        tipo == tpListado ? QDir::toNativeSeparators(RutaTrabajoAEAT("MOD.TXT"))
                          : QDir::toNativeSeparators(CarpetaTrabajoAEAT()) + QDir::separator();
    const QString errores = QDir::toNativeSeparators(RutaTrabajoAEAT("E"));
    if (ejercicio < 2013) {
        ll.Argumentos << "/E:" + entrada << "/R:" + errores;
        if (tipo == tpListado && hojaAdicional)
            ll.Argumentos << "/C:S";
    } else {
        // From 2013 the folder, when set, has to come before the switches, and a path for the PDF
        // is added. The additional sheet is passed for any process kind, while before 2013 it goes
        // only with tpListado.
        if (!a.Carpeta.isEmpty())
            ll.Argumentos << QDir::toNativeSeparators(a.Carpeta);
        ll.Argumentos << "/E:" + entrada << "/R:" + errores
                      << "/P:" + QDir::toNativeSeparators(RutaTrabajoAEAT("A.PDF"));
        if (hojaAdicional)
            ll.Argumentos << "/C:S";
    }
    return ll;
}

TResultadoModuloAEAT EjecutarModuloAEAT(int ejercicio, TiposdeProceso tipo, bool hojaAdicional) {
    TResultadoModuloAEAT r;
    const QString ficheroE = RutaTrabajoAEAT("E");
    // An error file left by an earlier run would be read as this run's.
    for (const QString& viejo : {ficheroE, RutaTrabajoAEAT("A.PDF")}) {
        if (QFileInfo::exists(viejo) && !QFile::remove(viejo)) {
            r.Errores << QStringLiteral(
                             "No se ha podido borrar el fichero %1 de una ejecución anterior")
                             .arg(viejo);
            // The module is not started if an old file cannot be removed, since its result could
            // not be told from the earlier one.
            return r;
        }
    }

    const TLlamadaModuloAEAT ll = LlamadaModuloAEAT(ejercicio, tipo, hojaAdicional);
    const int tiempo = AjustesFicherosAEAT().Modulo.TiempoMaximoMs;
    const platform::ProgramResult p =
        platform::runProgram(ll.Programa, ll.Argumentos, ll.Carpeta, tiempo);

    // Nothing the module started may go on writing its files.
    platform::endProcessGroup(p);

    if (QFileInfo::exists(ficheroE)) {
        r.Errores = LeerFicheroErroresAEAT(
            ficheroE, kMaximoErrores,
            QStringLiteral("El módulo de la AEAT ha dado más errores de los que se pueden mostrar"));
        // The mere presence of the error file means failure, so one with only blank lines still
        // has to leave an error in the list.
        if (r.Errores.isEmpty())
            r.Errores << QStringLiteral(
                "El módulo de la AEAT ha dejado un fichero de errores sin texto");
    }

    switch (p.status) {
    case platform::ProgramResult::Status::FailedToStart:
        r.Errores
            << QStringLiteral("No se ha podido iniciar el módulo de la AEAT (%1)").arg(ll.Programa);
        break;
    case platform::ProgramResult::Status::TimedOut:
        // Seconds are rounded up, so a limit of 1500 ms is shown as 2 and not as 1.
        r.Errores << QStringLiteral(
                         "El módulo de la AEAT no ha terminado en %1 segundos y se ha detenido")
                         .arg((tiempo + 999) / 1000);
        break;
    case platform::ProgramResult::Status::Crashed:
        r.Errores << QStringLiteral("El módulo de la AEAT ha terminado de forma anormal");
        break;
    case platform::ProgramResult::Status::Finished:
        // A nonzero exit code is reported only without an error file, whose own lines already
        // explain the failure.
        if (p.exitCode != 0 && !QFileInfo::exists(ficheroE))
            r.Errores << QStringLiteral(
                             "El módulo de la AEAT ha terminado con el código de error %1")
                             .arg(p.exitCode);
        break;
    }
    r.Correcto = r.Errores.isEmpty();
    return r;
}
