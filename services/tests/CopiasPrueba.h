/*
 * Builds the material of the backup tests and reads results back: small SQLite sets with
 * repeatable contents, zip archives from ordinary to malformed, and folder snapshots. A snapshot
 * is a map from name to bytes, so two states of a folder are compared with a plain ==. The
 * functions that make sets and archives create missing folders first and leave everything closed
 * on disk, ready for the code under test or another program. A failed ASSERT inside a helper ends
 * that helper alone; the test that called it records the failure and goes on.
 */
#pragma once
// Sets, archives and folder snapshots for the backup tests.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include <map>
#include <vector>

// Texts in the failures as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// Both overloads stay in the global namespace, where Qt's types are, because GoogleTest finds
// PrintTo through the argument's own namespace. The cut at 200 bytes keeps a failed comparison of
// whole files readable.
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.left(200).toStdString() << '"'; }

namespace pruebas_copias {

using Ficheros = QMap<QString, QByteArray>;

// Replaces the whole file if there is one. `f` is closed on return, so whoever reads next gets all
// the bytes.
inline void Escribir(const QString& ruta, const QByteArray& datos) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(ruta);
    f.write(datos);
}

// A file that is missing or can't be opened reads as empty, just like an empty one. Where the
// difference matters, a test must ask QFile::exists as well.
inline QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files of a folder by name. Alone: the plain files, as a set's files
// are seen. Recursive: every file and folder below it, hidden ones too,
// folders as "name/".
inline Ficheros Instantanea(const QString& carpeta, bool recursiva = false) {
    Ficheros out;
    if (!recursiva) {
        // Without QDir::Hidden, names that begin with a dot are left out, and so are subfolders.
        for (const QFileInfo& i : QDir(carpeta).entryInfoList(QDir::Files))
            out[i.fileName()] = Leer(i.absoluteFilePath());
        return out;
    }
    // Links to folders are listed but not entered, since FollowSymlinks isn't given. The System
    // flag also brings in links that point to nothing.
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(carpeta);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QFileInfo i(ruta);
        // The slash keeps an empty folder apart from an empty file: folder A becomes "A/" and file
        // A becomes "A", both with no bytes.
        out[base.relativeFilePath(ruta) + (i.isDir() ? "/" : "")] = i.isDir() ? QByteArray() : Leer(ruta);
    }
    return out;
}

// Runs a program and gives its output (standard output and error).
inline QString Ejecutar(const QString& programa, const QStringList& argumentos, int* codigo = nullptr) {
    QProcess p;
    // Without merging, readAll would give the standard output alone and a tool's error messages
    // would be missing from the text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForStarted(10000)) << qPrintable(programa);
    p.waitForFinished(120000);
    if (codigo)
        *codigo = p.exitCode();
    return QString::fromUtf8(p.readAll());
}

// Runs `f` on an SQLite database of its own connection.
template <typename F> void ConBase(const QString& ruta, F f) {
    // Connection names are global to the process, so a fixed name would clash if one ConBase ran
    // inside another.
    const QString nombre = "prueba-" + QUuid::createUuid().toString();
    {
        // The inner block destroys `db` before removeDatabase, which needs every QSqlDatabase and
        // query of that connection gone. `f` must therefore keep no copy of either.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nombre);
        db.setDatabaseName(ruta);
        ASSERT_TRUE(db.open()) << qPrintable(db.lastError().text());
        f(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
}

inline void Sql(QSqlDatabase& db, const QString& sentencia) {
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sentencia)) << qPrintable(sentencia + ": " + q.lastError().text());
}

// A set's database with companies, returns and their lines.
inline void CrearBaseConjunto(const QString& ruta) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    ConBase(ruta, [](QSqlDatabase& db) {
        // Table names made of digits need the double quotes; SQLite would take them for numbers.
        Sql(db, "CREATE TABLE \"001001\" (COD INTEGER PRIMARY KEY, COMPLE VARCHAR(60), CIF VARCHAR(14))");
        Sql(db, "CREATE TABLE \"001115\" (EMP INTEGER, EJE INTEGER, PER VARCHAR(2), IMP DECIMAL(15,4), "
                "PRIMARY KEY (EMP, EJE, PER))");
        Sql(db, "CREATE TABLE \"001116\" (EMP INTEGER, LIN INTEGER, TXT TEXT, DAT BLOB)");
        // One transaction covers the 240 inserts (40 + 160 + 40); otherwise SQLite would commit
        // each one separately.
        db.transaction();
        for (int i = 1; i <= 40; ++i) {
            Sql(db, QString("INSERT INTO \"001001\" VALUES (%1, 'Empresa %1 Núñez', 'B%2')").arg(i).arg(10000000 + i));
            for (int p = 1; p <= 4; ++p)
                Sql(db, QString("INSERT INTO \"001115\" VALUES (%1, 2026, '%2T', %3)").arg(i).arg(p).arg(i * 100.25 + p));
            // The blob holds a zero byte and 0xFF, which plain text handling would spoil. Padding
            // to two digits keeps the hex literal even: i = 10 gives X'00FF0a'.
            Sql(db, QString("INSERT INTO \"001116\" VALUES (%1, 1, 'línea %1', X'00FF%2')").arg(i).arg(i % 256, 2, 16, QChar('0')));
        }
        db.commit();
    });
}

// Every row of every table, as text, table by table in name order.
inline QStringList FilasDeTodas(const QString& ruta) {
    QStringList out;
    ConBase(ruta, [&](QSqlDatabase& db) {
        QStringList tablas = db.tables();
        tablas.sort();
        for (const QString& t : tablas) {
            QSqlQuery q(db);
            // SQLite promises no row order without ORDER BY, and the lists of two databases are
            // compared position by position.
            EXPECT_TRUE(q.exec("SELECT * FROM \"" + t + "\" ORDER BY rowid"));
            while (q.next()) {
                // The table name goes first, so equal rows of different tables stay distinct:
                // "001115|1|2026|1T|101.25".
                QStringList fila{t};
                for (int c = 0; c < q.record().count(); ++c)
                    fila << q.value(c).toString();
                out << fila.join('|');
            }
        }
    });
    return out;
}

// The files of a set in `carpeta`: its database (whose one row tells the
// version) and `n` data files; version 2 shares some names with version 1
// and has others of its own.
inline Ficheros CrearConjunto(const QString& carpeta, const QString& bd, int version, int n = 3) {
    QDir().mkpath(carpeta);
    ConBase(carpeta + "/" + bd + ".sqlite", [&](QSqlDatabase& db) {
        Sql(db, "CREATE TABLE IF NOT EXISTS \"" + bd + "001\" (COD INTEGER PRIMARY KEY, COMPLE TEXT)");
        // The key is always 1, so a second call on the same folder fails here. Tests delete the
        // folder before they build the set again.
        Sql(db, "INSERT INTO \"" + bd + "001\" VALUES (1, 'versión " + QString::number(version) + "')");
    });
    // Version 1 starts at F04 and version 2 at F08, so data file names overlap only if version 1
    // has more than four. With n = 3 they are 04-06 and 08-10; with 20 and 24 they are 04-23 and
    // 08-31, sharing 08-23.
    for (int i = version * 4; i < version * 4 + n; ++i) {
        QByteArray datos;
        // The bytes depend on version and index alone, so equal calls give equal files, while a
        // shared name has different contents in each version. Version 1, file 04 begins with
        // 1031679.
        for (int k = 0; k < 2000; ++k)
            datos += QByteArray::number(version * 1000003 + i * 7919 + k * 31);
        Escribir(QString("%1/%2F%3.DAT").arg(carpeta, bd).arg(i, 2, 10, QChar('0')), datos);
    }
    return Instantanea(carpeta);
}

// One entry to be written. In ZipConEntradas a name ending in "/" makes a folder and its `datos`
// are ignored; with `enlace` the data is the link's target. ZipCrudo takes no notice of `enlace`.
struct EntradaZip {
    QByteArray nombre;
    QByteArray datos;
    bool enlace = false;
};

// A zip with exactly these entries (names stored as given).
inline void ZipConEntradas(const QString& ruta, const std::vector<EntradaZip>& entradas) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    int e = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    ASSERT_NE(z, nullptr);
    for (const EntradaZip& en : entradas) {
        zip_int64_t i;
        if (en.nombre.endsWith('/'))
            i = zip_dir_add(z, en.nombre.constData(), 0);
        else {
            // libzip reads the buffer only at zip_close and, with the last argument 1, releases it
            // with free(), so it must come from malloc. At least one byte is asked for because
            // malloc(0) may return null.
            void* copia = ::malloc(size_t(qMax<qsizetype>(en.datos.size(), 1)));
            ::memcpy(copia, en.datos.constData(), size_t(en.datos.size()));
            zip_source_t* s = zip_source_buffer(z, copia, zip_uint64_t(en.datos.size()), 1);
            i = zip_file_add(z, en.nombre.constData(), s, 0);
            // Once added, the source belongs to the archive; only a failed add leaves it to be
            // released here.
            if (i < 0)
                zip_source_free(s);
        }
        ASSERT_GE(i, 0) << en.nombre.constData();
        // Unix keeps the file mode in the upper 16 bits of the attributes: S_IFLNK | 0777 is
        // 0xA1FF, stored as 0xA1FF0000.
        if (en.enlace)
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    }
    ASSERT_EQ(zip_close(z), 0) << zip_strerror(z);
}

// The CRC-32 that zip readers check, worked out bit by bit. `0u - (c & 1u)` is all ones when the
// low bit is set and zero otherwise, so the polynomial is applied only when a one is shifted out.
// Empty data gives 0.
inline quint32 Crc32(const QByteArray& d) {
    quint32 c = 0xFFFFFFFFu;
    for (char ch : d) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A zip written byte by byte (stored entries), for what libzip will not
// write: two entries of one name.
inline void ZipCrudo(const QString& ruta, const std::vector<EntradaZip>& entradas) {
    // Zip numbers are little-endian: 0x04034b50 comes out as 50 4B 03 04, the "PK" mark of a local
    // header.
    auto u16 = [](QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](QByteArray& b, quint32 v) { u16(b, quint16(v & 0xFFFF)); u16(b, quint16(v >> 16)); };
    QByteArray cuerpo, central;
    for (const EntradaZip& e : entradas) {
        // Taken before the local header is appended, as the central directory must point at its
        // first byte. With a 10-byte name and D data bytes, the second entry starts at 30 + 10 +
        // D.
        const quint32 desplazamiento = quint32(cuerpo.size());
        const quint32 crc = Crc32(e.datos);
        auto cabecera = [&](QByteArray& b, bool esCentral) {
            u32(b, esCentral ? 0x02014b50 : 0x04034b50);
            if (esCentral)
                u16(b, 20);
            // Version needed, then flags, method 0 (stored), time and date. As nothing is
            // compressed, both size fields below hold the same number.
            u16(b, 20); u16(b, 0); u16(b, 0); u16(b, 0); u16(b, 0);
            u32(b, crc); u32(b, quint32(e.datos.size())); u32(b, quint32(e.datos.size()));
            u16(b, quint16(e.nombre.size())); u16(b, 0);
            if (esCentral) {
                u16(b, 0); u16(b, 0); u16(b, 0); u32(b, 0); u32(b, desplazamiento);
            }
            b += e.nombre;
        };
        cabecera(cuerpo, false);
        cuerpo += e.datos;
        cabecera(central, true);
    }
    QByteArray fin;
    u32(fin, 0x06054b50); u16(fin, 0); u16(fin, 0);
    u16(fin, quint16(entradas.size())); u16(fin, quint16(entradas.size()));
    // The central directory follows the body directly, so the body's size is also the directory's
    // offset.
    u32(fin, quint32(central.size())); u32(fin, quint32(cuerpo.size())); u16(fin, 0);
    Escribir(ruta, cuerpo + central + fin);
}

// An entry of `tamano` zero bytes, produced as it is compressed.
inline void ZipBomba(const QString& ruta, const char* nombre, quint64 tamano) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    struct Estado {
        quint64 quedan, total;
    };
    // One state shared by all calls and set anew in each, so two of these archives can't be built
    // at the same time.
    static Estado estado;
    estado = {tamano, tamano};
    // Captures nothing, because libzip takes a plain function pointer; the state arrives through
    // `ud`.
    auto fuente = [](void* ud, void* datos, zip_uint64_t len, zip_source_cmd_t cmd) -> zip_int64_t {
        auto* e = static_cast<Estado*>(ud);
        switch (cmd) {
        // Starting over at each open lets libzip read the source more than once.
        case ZIP_SOURCE_OPEN:
            e->quedan = e->total;
            return 0;
        case ZIP_SOURCE_READ: {
            // Once nothing is left n is 0, which libzip takes as the end of the data.
            const zip_uint64_t n = std::min<zip_uint64_t>(len, e->quedan);
            ::memset(datos, 0, n);
            e->quedan -= n;
            return zip_int64_t(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(datos);
            zip_stat_init(st);
            st->size = e->total;
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(*st);
        }
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, -1);
        default:
            return 0;
        }
    };
    int e = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    ASSERT_NE(z, nullptr);
    zip_source_t* s = zip_source_function(z, fuente, &estado);
    ASSERT_GE(zip_file_add(z, nombre, s, 0), 0);
    zip_set_file_compression(z, 0, ZIP_CM_DEFLATE, 1);
    // The zeros are produced and deflated inside this call, a buffer at a time, so the full size
    // is never held in memory or on disk.
    ASSERT_EQ(zip_close(z), 0);
}

} // namespace pruebas_copias
