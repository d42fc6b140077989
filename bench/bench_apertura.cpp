// Speed of the open sequence: opening a database set of 300 catalogued tables
// that all exist, with the structure check on, must stay within 2x of reading
// the same tables' column lists directly with SQLite (the C interface, one
// PRAGMA table_info per table), measured in the same run.
//
// Run: build-*/bench/bench_apertura [tables] [rounds]   (default 300 20; 20 3
// at the small size, bench/Tamano.h)

#include "bench/Tamano.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "app/Inicio.h"
#include "opening/Apertura.h"
#include "opening/BasesDatos.h"
#include "opening/ConexionBaseDatos.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using Reloj = std::chrono::steady_clock;

namespace {

double Milisegundos(Reloj::time_point a, Reloj::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Escribir(const QString& ruta, const QString& texto) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(platform::toCp1252(texto));
}

// A catalogue of n stored tables of ten columns of every kind.
void EscribirCatalogo(const QString& raiz, int n) {
    const QString s(platform::kSeparador);
    QStringList f, c;
    struct Col {
        const char* cam;
        int tip;
        int lon;
        bool clave;
    } cols[] = {{"COD", 2, 0, true}, {"EJE", 2, 0, true}, {"NOM", 1, 40, false}, {"FEC", 4, 0, false},
                {"IMP", 14, 0, false}, {"MAR", 5, 0, false}, {"NIF", 16, 0, false}, {"OBS", 11, 0, false},
                {"POR", 3, 0, false}, {"TIP", 6, 0, false}};
    for (int t = 1; t <= n; ++t) {
        f << QStringList{QString::number(t), QString("Fichero %1").arg(t), "*", "", "", "", "", "", "", "0", "0"}
                 .join(s);
        int ord = 0;
        for (const Col& k : cols)
            c << QStringList{QString::number(t), QString::number(++ord), k.cam, k.cam, k.cam, "", "",
                             QString::number(k.tip), QString::number(k.lon), "", "0", "", "",
                             k.clave ? "*" : "", "", "", "0"}
                     .join(s);
    }
    Escribir(raiz + "/QBXIMP/FICHEROS/QBXIMP_F.QBX", f.join("\r\n") + "\r\n");
    Escribir(raiz + "/QBXIMP/FICHEROS/QBXIMP_C.QBX", c.join("\r\n") + "\r\n");
}

void MarcarConjunto(const QString& raiz) {
    // The open before cleared the mark with a rewrite that reaches the disk
    // behind it: that rewrite lands first, or it would clear this mark.
    EsperarEscriturasClaves();
    const QString s(platform::kSeparador);
    Escribir(raiz + "/QBXIMP/QBXIMP.QBX",
             "VERSION=1\r\nBD001=" + QStringList{"PRUEBA", "", "0", "", "", "", "", "2", "", "*", "0", ""}.join(s) +
                 "\r\n");
}

// Column lists of every table straight from SQLite.
int LeerColumnasDirecto(const QByteArray& fichero, int n) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(fichero.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return -1;
    int columnas = 0;
    for (int t = 1; t <= n; ++t) {
        const QByteArray sql = QString("PRAGMA table_info(\"001%1\")").arg(t, 3, 10, QChar('0')).toUtf8();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // name, type and key position, as the check needs them
            (void)sqlite3_column_text(st, 1);
            (void)sqlite3_column_text(st, 2);
            (void)sqlite3_column_int(st, 5);
            ++columnas;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return columnas;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    const int n = std::max(1, bench::Tamano(argc, argv, 1, 300, 20));
    const int rondas = std::max(1, bench::Tamano(argc, argv, 2, 20, 3));

    QTemporaryDir dir;
    const QString raiz = dir.path() + "/QBX";
    platform::setRootOverride(raiz);
    Escribir(raiz + "/INSTALL.QBX", "TIPOBD=0\r\nWINDOWS7=*\r\n");
    Escribir(raiz + "/CONFIG.QBX", "IDIOMA=1\r\n");
    Escribir(raiz + "/QBXIMP/CONFIG/QBXIMP_V.QBX", "QBXIMP,27.0.0,20261221,\r\n");
    EscribirCatalogo(raiz, n);
    MarcarConjunto(raiz);

    platform::DialogosGuion dialogos;
    TAplicacion app;
    if (app.Inicializar(TEntornoInicio{})) {
        std::fprintf(stderr, "start-up failed\n");
        return 1;
    }
    app.RutaTemporales = dir.path() + "/tmp";
    QDir().mkpath(app.RutaTemporales);
    if (LeerBasesdeDatos(app) != 1 || Abrir(app, false)) {
        std::fprintf(stderr, "first open failed: %s %s\n", qPrintable(app.MensajeProceso),
                     qPrintable(DetalleErrorApertura()));
        return 1;
    }
    const QByteArray fichero = RutaBaseEscritorio(app.RutaDatos, "001").toUtf8();
    const int columnas = LeerColumnasDirecto(fichero, n);

    std::vector<double> apertura, directo;
    for (int r = 0; r < rondas; ++r) {
        MarcarConjunto(raiz); // the structure check runs at every open
        const auto a = Reloj::now();
        if (Abrir(app, false)) {
            std::fprintf(stderr, "open failed: %s\n", qPrintable(DetalleErrorApertura()));
            return 1;
        }
        const auto b = Reloj::now();
        EsperarEscriturasClaves(); // the rewrite clearing the mark is on disk
        if (!app.ChequearEstructura) {
            std::fprintf(stderr, "the structure check did not run\n");
            return 1;
        }
        const int leidas = LeerColumnasDirecto(fichero, n);
        const auto c = Reloj::now();
        // Every table made and checked with its ten columns.
        if (leidas != columnas || columnas != 10 * n) {
            std::fprintf(stderr, "columns read %d, before %d, of %d\n", leidas, columnas, 10 * n);
            return 1;
        }
        apertura.push_back(Milisegundos(a, b));
        directo.push_back(Milisegundos(b, c));
    }
    LiberarCarpetaTemporal();
    const double ma = Mediana(apertura), md = Mediana(directo);
    std::printf("tables %d, columns %d, rounds %d\n", n, columnas, rondas);
    std::printf("open with structure check: median %.2f ms\n", ma);
    std::printf("column lists read directly: median %.2f ms\n", md);
    std::printf("open with structure check vs column lists read directly ... ratio %.2f (target 2)\n", ma / md);
    return 0;
}
