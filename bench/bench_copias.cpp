// Backup and restore of a 200 MB set against libzip alone doing the same
// work: archiving the same files with AES-256 under the same password, and
// extracting them again. Each side runs three times, alternately; the best
// run of each is compared. Both sides must give back the set's files as
// they were.
// Usage: bench_copias [MB] (default 200; 2 at the small size of bench/Tamano.h)

#include "services/CopiasSeguridad.h"
#include "bench/Tamano.h"

#include "app/Aplicacion.h"
#include "app/TablasMemoria.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

// One password serves every path: it goes encoded into the key file read before the backup runs,
// in plain form to libzip for writing and extracting, and back to the restore through PedirClave.
// Extracting the backup's own archive with libzip works only while these agree.
const char* const kClave = "CLAVE7";

// Text that compresses as a set's data does (words, numbers, names).
QByteArray texto(qint64 bytes, quint32 semilla) {
    static const char* const palabras[] = {"EMPRESA", "Calle", "Mayor", "28001", "Madrid", "B12345678",
                                           "1.234,56", "Retenciones", "2026", "1T", "Núñez", "Asesores",
                                           "importe", "base", "cuota", "000000"};
    QByteArray out;
    out.reserve(bytes);
    quint32 x = semilla;
    while (out.size() < bytes) {
        // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same bytes on every run. The
        // low three bits of x cycle through all eight values (0, 7, 2, 1, 4, 3, 6, 5), so exactly
        // one word in eight is followed by a line break; the word itself comes from the better
        // mixed high bits.
        x = x * 1664525u + 1013904223u;
        out += palabras[(x >> 16) % 16];
        out += (x & 7) == 0 ? '\n' : ' ';
        out += QByteArray::number((x >> 8) % 100000);
    }
    // The loop ends on a whole word or number and so may overshoot; the cut makes the length
    // exact, which the size sums in crearConjunto rely on.
    out.truncate(bytes);
    return out;
}

void crearConjunto(const QString& carpeta, int megas) {
    QDir().mkpath(carpeta);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "banco");
        db.setDatabaseName(carpeta + "/001.sqlite");
        db.open();
        QSqlQuery q(db);
        q.exec("PRAGMA journal_mode = OFF");
        q.exec("CREATE TABLE \"001001\" (COD INTEGER PRIMARY KEY, COMPLE TEXT, DIR TEXT, IMP REAL)");
        // One transaction around all the rows; otherwise each of the 3000 * megas inserts (600,000
        // at 200 MB) would commit by itself.
        db.transaction();
        q.prepare("INSERT INTO \"001001\" VALUES (?, ?, ?, ?)");
        for (int i = 0; i < 3000 * megas; ++i) {
            q.addBindValue(i);
            q.addBindValue(QString::fromLatin1(texto(60, quint32(i))));
            q.addBindValue(QString::fromLatin1(texto(40, quint32(i) * 7)));
            q.addBindValue(i * 1.25);
            q.exec();
        }
        db.commit();
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery alive on a connection when it is removed, hence the
    // inner block that ends just above.
    QSqlDatabase::removeDatabase("banco");
    const qint64 base = QFileInfo(carpeta + "/001.sqlite").size();
    // The database's real size is known only after it is closed; the eight DAT files share what is
    // left up to the target. The floor of 0 covers a database that already exceeds it, which then
    // gives empty DAT files.
    const qint64 resto = std::max<qint64>(0, (qint64(megas) << 20) - base);
    for (int i = 0; i < 8; ++i) {
        QFile f(carpeta + QString("/001F%1.DAT").arg(i));
        f.open(QIODevice::WriteOnly);
        f.write(texto(resto / 8, quint32(1000 + i)));
    }
}

// The best of three runs of each side, the sides taking turns.
std::pair<double, double> mejores(const std::function<void()>& prepararA, const std::function<void()>& a,
                                  const std::function<void()>& prepararB, const std::function<void()>& b) {
    double ma = 1e99, mb = 1e99;
    auto medir = [](const std::function<void()>& preparar, const std::function<void()>& f) {
        // Preparation runs before the clock starts, so deleting the previous run's output is not
        // charged to either side.
        preparar();
        QElapsedTimer t;
        t.start();
        f();
        return t.nsecsElapsed() / 1e9;
    };
    for (int i = 0; i < 3; ++i) {
        ma = std::min(ma, medir(prepararA, a));
        mb = std::min(mb, medir(prepararB, b));
    }
    return {ma, mb};
}

// The files of a folder with a digest of each.
QMap<QString, QByteArray> Huellas(const QString& carpeta) {
    QMap<QString, QByteArray> h;
    for (const QString& n : QDir(carpeta).entryList(QDir::Files)) {
        QFile f(carpeta + "/" + n);
        QCryptographicHash s(QCryptographicHash::Sha256);
        // A file that cannot be read gets no entry, so it shows up later as a difference instead
        // of passing with a partial digest.
        if (f.open(QIODevice::ReadOnly) && s.addData(&f))
            h.insert(n, s.result());
    }
    return h;
}

void soloLibzipComprimir(const QString& archivo, const QString& carpeta) {
    int e = 0;
    // ZIP_TRUNCATE drops the archive of the previous run, so each of the three runs writes a full
    // one.
    zip_t* z = zip_open(QFile::encodeName(archivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    for (const QString& n : QDir(carpeta).entryList(QDir::Files)) {
        // The source only notes the path, with length -1 meaning up to the end of the file. On a
        // successful add the archive takes ownership of it.
        zip_source_t* s = zip_source_file(z, QFile::encodeName(carpeta + "/" + n).constData(), 0, -1);
        const zip_int64_t i = zip_file_add(z, n.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_AES_256, kClave);
    }
    // Reading, compressing and encrypting happen here, not in the loop, so the close must stay
    // inside the timed function.
    zip_close(z);
}

void soloLibzipExtraer(const QString& archivo, const QString& carpeta) {
    QDir().mkpath(carpeta);
    int e = 0;
    zip_t* z = zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY, &e);
    QByteArray buf(1 << 20, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_file_t* f = zip_fopen_index_encrypted(z, zip_uint64_t(i), 0, kClave);
        QFile salida(carpeta + "/" + QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0)));
        salida.open(QIODevice::WriteOnly);
        // zip_fread gives 0 at the end and -1 on an error, and both stop the loop; a file cut
        // short by an error is caught by the digest comparison in main.
        for (zip_int64_t n; (n = zip_fread(f, buf.data(), zip_uint64_t(buf.size()))) > 0;)
            salida.write(buf.constData(), n);
        zip_fclose(f);
    }
    zip_discard(z);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int megas = std::max(1, bench::Tamano(argc, argv, 1, 200, 2));
    QTemporaryDir dir;
    TAplicacion a;
    a.DiscoPrograma = a.DiscoDatos = dir.path();
    a.RutaRaiz = "/QBX";
    a.FAplicacion = "QBXIMP";
    a.FBDatos = "001";
    a.TipoBD = kTipoBDEscritorio;
    // The folder is derived from the application object, so its fields are filled in first.
    // FBDatos matches the 001 prefix of the files that crearConjunto writes.
    const QString carpeta = CarpetaDatosConjunto(a);
    crearConjunto(carpeta, megas);
    const QMap<QString, QByteArray> originales = Huellas(carpeta);
    QFile claves(dir.path() + "/QBX/QBXIMP/QBXIMP.QBX");
    claves.open(QIODevice::WriteOnly);
    // The literal is split after \xff because a hex escape takes in every hex digit that follows:
    // "\xff1" would be read as one escape.
    claves.write(QByteArray("BD001=EMPRESA\xff\xff\xff\xff\xff\xff") + CodificarClave(kClave).toLatin1() + "\xff" "1\xff\xff\r\n");
    claves.close();
    const QString destino = dir.path() + "/COPIAS";
    QDir().mkpath(destino);

    QString archivo;
    // Neither side needs preparation here. Each run passes the same archivo, so afterwards it
    // names the archive that both restore sides read.
    const auto [nuestra, base] = mejores([] {}, [&] { CopiaLocal(a, destino, &archivo); }, [] {},
                                         [&] { soloLibzipComprimir(dir.path() + "/base.zip", carpeta); });
    if (archivo.isEmpty() || !QFile::exists(archivo)) {
        std::fprintf(stderr, "the backup wrote no archive\n");
        return 1;
    }
    std::printf("backup of a %d MB set vs libzip alone (AES-256) ... %.2f s vs %.2f s ... ratio %.2f (target 1.5)\n",
                megas, nuestra, base, nuestra / base);

    const QString otra = dir.path() + "/OTRA/001";
    const QString extraida = dir.path() + "/EXTRAIDA";
    // Both sides unpack the same archive, the backup's own and not base.zip, each into a folder
    // removed before every run.
    const auto [recuperar, extraer] = mejores([&] { QDir(otra).removeRecursively(); }, [&] {
        TRecuperacion r;
        r.Archivo = archivo;
        r.Carpeta = otra;
        r.BD = "001";
        r.PedirClave = [](QString* c) {
            *c = kClave;
            return true;
        };
        if (RecuperarCopia(r) != TEstadoRecuperacion::Correcta) {
            std::fprintf(stderr, "restore failed: %s\n", qPrintable(r.Detalle));
            std::exit(1);
        }
    }, [&] { QDir(extraida).removeRecursively(); }, [&] { soloLibzipExtraer(archivo, extraida); });
    // The restore gives back the set's files as they were; libzip finds them
    // in the archive too (beside what the backup adds of its own).
    const QMap<QString, QByteArray> recuperados = Huellas(otra), extraidos = Huellas(extraida);
    // Map equality demands the same names and digests, so a missing, changed or extra file in the
    // restored folder fails.
    bool iguales = recuperados == originales;
    // This check goes one way only, letting extra extracted files pass. A missing name yields an
    // empty array, which never equals a 32-byte digest.
    for (auto it = originales.cbegin(); it != originales.cend(); ++it)
        iguales = iguales && extraidos.value(it.key()) == it.value();
    if (!iguales) {
        std::fprintf(stderr, "the restored files (%d) or those libzip extracted (%d) differ from the set's %d\n",
                     int(recuperados.size()), int(extraidos.size()), int(originales.size()));
        return 1;
    }
    std::printf("restore of a %d MB set vs libzip extracting it ... %.2f s vs %.2f s ... ratio %.2f (target 1.5)\n",
                megas, recuperar, extraer, recuperar / extraer);
    return 0;
}
