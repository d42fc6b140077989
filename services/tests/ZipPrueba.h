#pragma once
// A zip archive built in memory for the download tests.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <utility>

#include <sys/stat.h>
#include <zip.h>

namespace pruebas {

// A zip archive in memory: entries by name; a name starting with "@" is
// stored as a link.
inline QByteArray zipCon(const QList<std::pair<QString, QByteArray>>& entradas) {
    QTemporaryDir d;
    const QByteArray ruta = QFile::encodeName(d.filePath("p.zip"));
    int err = 0;
    zip_t* z = zip_open(ruta.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (const auto& [nombre, datos] : entradas) {
        const bool enlace = nombre.startsWith('@');
        const QByteArray n = (enlace ? nombre.mid(1) : nombre).toUtf8();
        void* copia = malloc(size_t(datos.size()) + 1);
        memcpy(copia, datos.constData(), size_t(datos.size()));
        zip_source_t* s = zip_source_buffer(z, copia, zip_uint64_t(datos.size()), 1);
        const zip_int64_t i =
            zip_file_add(z, n.constData(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (enlace)
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    zip_close(z);
    QFile f(QString::fromLocal8Bit(ruta));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace pruebas
