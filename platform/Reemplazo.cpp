/*
 * Swaps one group of files in a folder for another by renames under a journal, and undoes a swap
 * that was cut short. replaceFiles syncs the new files, writes the journal, moves the old files
 * out and the new ones in, and removes the journal last; a failure once the journal is written is
 * handed to recoverReplacement. That function decides only from what it finds on disk, so it works
 * equally well in a later process. The whole-file writers and syncPath give both of them the order
 * of writes they depend on.
 */
#include "platform/Reemplazo.h"

#include "platform/Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

bool fallo(QString* error, const QString& texto) {
    if (error)
        *error = texto;
    return false;
}

void paso(const FileReplacement& r, int n) {
    if (r.afterStep)
        r.afterStep(n);
}

// The temporary name a whole write goes through: hidden, so that no mask of
// the folder's own files takes it.
QString temporalDe(const QString& ruta) {
    const QFileInfo i(ruta);
    return QDir(i.absolutePath()).filePath("." + i.fileName() + ".reemplazo");
}

// Bare names without paths; recoverReplacement resolves them against the parent of the staging
// folder.
struct Diario {
    QString guarda;
    QStringList viejos, nuevos;
};

// The last part of the keep folder's path is enough, because replaceFiles demands that it lie
// directly in the replaced folder. With keep folder "antes", old a.txt and new b.txt, the lines
// are GUARDA=antes, VIEJO=a.txt, NUEVO=b.txt and FIN.
QByteArray textoDiario(const FileReplacement& r) {
    QByteArray t = "GUARDA=" + (r.keepFolder.isEmpty() ? QByteArray() : QFileInfo(r.keepFolder).fileName().toUtf8()) + "\n";
    for (const QString& n : r.oldNames)
        t += "VIEJO=" + n.toUtf8() + "\n";
    for (const QString& n : r.newNames)
        t += "NUEVO=" + n.toUtf8() + "\n";
    return t + "FIN\n";
}

// A journal cut short cannot be: it is written whole. One that does not end
// with its closing line is not ours and is refused.
bool leerDiario(const QString& ruta, Diario* d) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lineas = f.readAll().split('\n');
    bool fin = false;
    for (const QByteArray& l : lineas) {
        const QString s = QString::fromUtf8(l);
        if (s == "FIN") {
            fin = true;
            break;
        }
        // Everything after the first '=' is the value, so "VIEJO=a=b.txt" gives "a=b.txt". Names
        // are checked again on reading because recovery builds from them the paths it overwrites
        // and deletes; one refused name refuses the whole journal.
        const QString valor = s.section('=', 1);
        if (!s.isEmpty() && !(s == "GUARDA=" || isSafeName(valor)))
            return false;
        if (s.startsWith("GUARDA="))
            d->guarda = valor;
        else if (s.startsWith("VIEJO="))
            d->viejos << valor;
        else if (s.startsWith("NUEVO="))
            d->nuevos << valor;
    }
    // Old files without a keep folder could not be put back, so such a journal is refused too.
    return fin && (!d->guarda.isEmpty() || d->viejos.isEmpty());
}

// Names with a leading dot are left to the journal, the staging folder and the temporary files.
bool nombresSeguros(const QStringList& nombres) {
    for (const QString& n : nombres)
        if (!isSafeName(n) || n.startsWith('.'))
            return false;
    return true;
}

} // namespace

QString stagingFolder(const QString& folder, const QString& tag) {
    return joinPath(folder, ".recuperando-" + tag);
}

// A read-only descriptor is enough for fsync and is the way to open a folder, whose sync makes the
// renames inside it lasting.
bool syncPath(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Data reaches the disk under the temporary name before the rename, so `path` shows its earlier
// content or all of the new. flush() must come before fsync, which does not see what Qt still
// holds in its buffer.
bool writeFileWhole(const QString& path, const QByteArray& data, QString* error) {
    const QString temporal = temporalDe(path);
    QFile f(temporal);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size() || !f.flush() ||
        ::fsync(f.handle()) != 0) {
        f.close();
        QFile::remove(temporal);
        return fallo(error, "No se puede escribir " + path);
    }
    f.close();
    if (::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporal);
        return fallo(error, "No se puede escribir " + path);
    }
    syncPath(QFileInfo(path).absolutePath());
    return true;
}

// Does not sync the folder of `to`; recoverReplacement does that once after all its copies.
bool copyFileWhole(const QString& from, const QString& to, QString* error) {
    const QString temporal = temporalDe(to);
    QFile::remove(temporal);
    QFile origen(from);
    QFile destino(temporal);
    if (!origen.open(QIODevice::ReadOnly) || !destino.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fallo(error, "No se puede copiar " + from + " en " + to);
    QByteArray buf(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = origen.read(buf.data(), buf.size());
        if (n < 0 || (n > 0 && destino.write(buf.constData(), n) != n)) {
            destino.close();
            QFile::remove(temporal);
            return fallo(error, "No se puede copiar " + from + " en " + to);
        }
        if (n == 0)
            break;
    }
    if (!destino.flush() || ::fsync(destino.handle()) != 0 ||
        ::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(to).constData()) != 0) {
        destino.close();
        QFile::remove(temporal);
        return fallo(error, "No se puede copiar " + from + " en " + to);
    }
    return true;
}

bool replaceFiles(const FileReplacement& r, QString* error) {
    const bool conGuarda = !r.keepFolder.isEmpty();
    if (!nombresSeguros(r.oldNames) || !nombresSeguros(r.newNames) || (!conGuarda && !r.oldNames.isEmpty()))
        return fallo(error, "Nombre de fichero no admitido");
    const QDir carpeta(r.folder), llegada(r.staging), guarda(r.keepFolder);
    // Both folders must be direct children: for /d, /d/s passes and /d/x/s does not. Recovery
    // relies on it, since it takes the parent of the staging folder as the folder to repair.
    if (QFileInfo(r.staging).absolutePath() != QFileInfo(r.folder).absoluteFilePath() ||
        (conGuarda && QFileInfo(r.keepFolder).absolutePath() != QFileInfo(r.folder).absoluteFilePath()))
        return fallo(error, "Las carpetas de la sustitución no están dentro de " + r.folder);
    // Also catches a new file that is missing, as it cannot be opened. Nothing has been moved yet,
    // so there is nothing to undo.
    for (const QString& n : r.newNames)
        if (!syncPath(llegada.filePath(n)))
            return fallo(error, "No se puede escribir " + llegada.filePath(n));
    if (!writeFileWhole(llegada.filePath(kReplacementJournal), textoDiario(r), error))
        return false;
    paso(r, 1);
    if (conGuarda && !QDir().mkpath(r.keepFolder)) {
        recoverReplacement(r.staging, nullptr);
        return fallo(error, "No se puede crear la carpeta " + r.keepFolder);
    }
    syncPath(r.folder);
    paso(r, 2);
    // Steps 1 and 2 are the journal and the keep folder. With two old files present and two new
    // ones, the moves are 3 to 6 and the journal's removal is 7.
    int n = 3;
    auto mover = [&](const QString& de, const QString& a) {
        if (::rename(QFile::encodeName(de).constData(), QFile::encodeName(a).constData()) != 0)
            return false;
        paso(r, n++);
        return true;
    };
    // An old file that is not there is skipped and takes no step number.
    for (const QString& v : r.oldNames)
        if (QFile::exists(carpeta.filePath(v)) && !mover(carpeta.filePath(v), guarda.filePath(v))) {
            recoverReplacement(r.staging, nullptr);
            return fallo(error, "No se puede mover " + carpeta.filePath(v));
        }
    // The old files' new places are synced before a new file can take one of their names.
    if (conGuarda)
        syncPath(r.keepFolder);
    for (const QString& v : r.newNames)
        if (!mover(llegada.filePath(v), carpeta.filePath(v))) {
            recoverReplacement(r.staging, nullptr);
            return fallo(error, "No se puede mover " + llegada.filePath(v));
        }
    // The new names must be on disk before the journal goes: without a journal, recovery no longer
    // puts anything back.
    if (!syncPath(r.folder)) {
        recoverReplacement(r.staging, nullptr);
        return fallo(error, "No se puede escribir " + r.folder);
    }
    // The new files take over here.
    if (!QFile::remove(llegada.filePath(kReplacementJournal))) {
        recoverReplacement(r.staging, nullptr);
        return fallo(error, "No se puede escribir " + r.staging);
    }
    syncPath(r.staging);
    paso(r, n++);
    QDir(r.staging).removeRecursively();
    return true;
}

// May itself be interrupted and run again: old files are copied, not moved, out of the keep
// folder, and the journal stays until everything is back.
bool recoverReplacement(const QString& staging, QString* error) {
    if (!QFileInfo(staging).isDir())
        return true;
    const QDir llegada(staging);
    const QString rutaDiario = llegada.filePath(kReplacementJournal);
    if (QFileInfo::exists(rutaDiario)) {
        Diario d;
        if (!leerDiario(rutaDiario, &d))
            return fallo(error, "El diario de la sustitución " + rutaDiario + QString::fromUtf8(" está dañado"));
        const QDir carpeta(QFileInfo(staging).absolutePath());
        const QDir guarda(d.guarda.isEmpty() ? QString() : carpeta.filePath(d.guarda));
        // Every old file went to the keep folder before the first new one
        // came in, so a new file found in the folder has its old one kept.
        for (const QString& n : d.nuevos) {
            // A new file still in staging never came in, so what bears its name in the folder is
            // not touched. Say old a and b, new a and c, stopped after a came in: a is copied back
            // over the new one, c is skipped, and b, missing from the folder, is restored by the
            // next loop.
            if (QFileInfo::exists(llegada.filePath(n)) || !QFileInfo::exists(carpeta.filePath(n)))
                continue;
            if (d.viejos.contains(n) && QFileInfo::exists(guarda.filePath(n))) {
                if (!copyFileWhole(guarda.filePath(n), carpeta.filePath(n), error))
                    return false;
            } else if (!QFile::remove(carpeta.filePath(n)))
                return fallo(error, "No se puede borrar " + carpeta.filePath(n));
        }
        for (const QString& v : d.viejos)
            if (!QFileInfo::exists(carpeta.filePath(v)) && QFileInfo::exists(guarda.filePath(v)) &&
                !copyFileWhole(guarda.filePath(v), carpeta.filePath(v), error))
                return false;
        // Clears what a copy cut short in an earlier recovery may have left; finding nothing to
        // remove is normal.
        for (const QString& n : d.viejos + d.nuevos)
            QFile::remove(temporalDe(carpeta.filePath(n)));
        if (!syncPath(carpeta.absolutePath()) || !QFile::remove(rutaDiario))
            return fallo(error, "No se puede escribir " + carpeta.absolutePath());
        syncPath(staging);
    }
    if (!QDir(staging).removeRecursively())
        return fallo(error, "No se puede borrar la carpeta " + staging);
    return true;
}

} // namespace platform
