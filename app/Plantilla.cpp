#include "app/Plantilla.h"

#include "platform/Cp1252.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTemporaryDir>

QStringList FicherosPlantilla(const QString& origen) {
    QStringList out;
    const QDir base(origen);
    QDirIterator it(origen, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << base.relativeFilePath(it.next());
    out.sort();
    return out;
}

bool RaizVacia(const QString& raiz) {
    const QFileInfo info(raiz);
    if (!info.exists())
        return true;
    if (!info.isDir())
        return false;
    return QDir(raiz).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                QDir::System)
        .isEmpty();
}

bool ConvertirFicheroPlantilla(const QByteArray& contenido, QByteArray* destino, QString* error) {
    if (contenido.contains('\0')) {
        *destino = contenido;
        return true;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8.decode(contenido);
    if (utf8.hasError()) {
        *destino = contenido; // not text: copied as it is
        return true;
    }
    // Key files end their lines with CR LF.
    QString lineas = texto;
    lineas.replace("\r\n", "\n");
    lineas.replace('\n', "\r\n");
    bool ok = true;
    *destino = platform::toCp1252(lineas, &ok);
    if (!ok && error)
        *error = "Un fichero de texto de la plantilla tiene caracteres que Windows-1252 no admite";
    return ok;
}

TResultadoPlantilla InstalarPlantilla(const QString& origen, const QString& raiz) {
    TResultadoPlantilla r;
    // A folder that cannot be read lists no entry: it is not an empty one.
    if (const QFileInfo info(raiz); info.isDir() && (!info.isReadable() || !info.isExecutable())) {
        r.error = "No se puede leer la carpeta de la instalación " + raiz + " (permisos)";
        return r;
    }
    if (!RaizVacia(raiz))
        return r; // an installation is there: leave it alone
    const QStringList ficheros = FicherosPlantilla(origen);
    if (ficheros.isEmpty()) {
        r.error = "La plantilla de instalación está vacía";
        return r;
    }
    const QString padre = QFileInfo(raiz).absolutePath();
    if (!QDir().mkpath(padre)) {
        r.error = "No se puede crear la carpeta " + padre;
        return r;
    }
    // The template is prepared in a sibling folder and moved into place; where
    // the parent folder takes no new folder (an empty root prepared by an
    // administrator) it is written into the root and taken away again when a
    // file fails.
    QTemporaryDir temporal(QDir(padre).filePath(".qbx-plantilla-XXXXXX"));
    const bool aparte = temporal.isValid();
    if (!aparte && !QFileInfo(raiz).isDir()) {
        r.error = "No se puede preparar la instalación en " + padre;
        return r;
    }
    const QString destinoBase = aparte ? temporal.path() : raiz;
    auto deshacer = [&] {
        if (aparte)
            return; // the temporary folder goes away by itself
        const QDir d(raiz);
        for (const QFileInfo& e : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (e.isDir())
                QDir(e.absoluteFilePath()).removeRecursively();
            else
                QFile::remove(e.absoluteFilePath());
        }
    };
    for (const QString& rel : ficheros) {
        QFile in(QDir(origen).filePath(rel));
        if (!in.open(QIODevice::ReadOnly)) {
            r.error = "No se puede leer " + rel + " de la plantilla";
            deshacer();
            return r;
        }
        QByteArray bytes;
        QString error;
        if (!ConvertirFicheroPlantilla(in.readAll(), &bytes, &error)) {
            r.error = error + ": " + rel;
            deshacer();
            return r;
        }
        const QString destino = QDir(destinoBase).filePath(rel);
        QDir().mkpath(QFileInfo(destino).absolutePath());
        QSaveFile out(destino);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
            r.error = "No se puede escribir " + rel;
            deshacer();
            return r;
        }
    }
    if (aparte) {
        // Into place: the empty root (if any) gives way to the prepared folder.
        // The move is one step, so a root another program filled meanwhile
        // (two programs started together) holds its whole installation: this
        // one opens it and drops its own copy.
        if (QFileInfo::exists(raiz) && !QDir().rmdir(raiz)) {
            if (!RaizVacia(raiz))
                return r;
            r.error = "No se puede preparar la carpeta " + raiz;
            return r;
        }
        if (!QDir().rename(temporal.path(), raiz)) {
            if (!RaizVacia(raiz))
                return r;
            QDir().mkpath(raiz);
            r.error = "No se puede crear la instalación en " + raiz;
            return r;
        }
        temporal.setAutoRemove(false);
        QFile::setPermissions(raiz, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::ExeOther);
    }
    r.instalada = true;
    r.ficheros = ficheros;
    return r;
}
