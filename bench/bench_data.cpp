// Speed of the data access layer against the engines' own interfaces, in the
// same run: N inserts in one transaction, then N finds by key.
//   kinds 11 and 10 (SQLite): against the SQLite C API with prepared statements
//   kind 12 (Firebird):       against plain prepared QSqlQuery calls; and the
//                             layer's single statements outside a transaction
//                             against the same inside one, and the inserts
//                             outside against inserts that each commit a
//                             transaction of their own (the same durable work)
// Usage: bench_data [N] (default 100000; 1000 at the small size of
// bench/Tamano.h). SQLite: 21 rounds, the two sides
// alternating which goes first; each round gives a ratio and the median of
// them is printed, so that a busy moment moves one round, not the figure. The
// SQLite files live in memory-backed storage (/dev/shm) when there is one:
// a commit's flush to disk costs both sides the same and only adds noise.
// Firebird is measured when QBX_FB_PASSWORD and QBX_FB_DIR are set
// (scripts/firebird prints them).

#include "bench/Tamano.h"

#include "app/Aplicacion.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/Sentencias.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <optional>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int N = 100000;

void preparar(TCatalogo& c, bool temporal) {
    c.Vaciar();
    c.AnadirFichero(7, temporal);
    c.AnadirCampo(7, "NUM", 2, 0, true);
    c.AnadirCampo(7, "TXT", 1, 20, false);
    c.AnadirCampo(7, "IMP", 14, 0, false);
}

void crearTabla(const QString& conexion, const TCatalogo& c) {
    QSqlDatabase db = QSqlDatabase::database(conexion);
    TFichero f = *c.Definicion(7);
    f.stNombre = "001007";
    QSqlQuery q(db);
    if (!q.exec(TextoCrearTabla(db.driver(), DialectoDe(db), f))) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        std::exit(1);
    }
}

struct Tiempos {
    double altas = 0, busquedas = 0;
};

double ms(QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The layer on a connection already set in the application object: n
// inserts from key desde on, then n finds of them; each run in one
// transaction, or (dentro false) each statement on its own, or (porAlta)
// each insert in a transaction of its own, committed.
Tiempos capa(const QString& conexion, int n = N, bool dentro = true, int desde = 1, bool porAlta = false) {
    Tiempos r;
    QElapsedTimer t;
    t.start();
    {
        std::optional<TTransaccion> tr;
        if (dentro)
            tr.emplace(conexion);
        const QStringList campos = {"TXT", "IMP"};
        const QString fila = QStringLiteral("fila");
        for (int i = desde; i < desde + n; ++i) {
            std::optional<TTransaccion> una;
            if (porAlta)
                una.emplace(conexion);
            AccesoDatos().AltaRegistroValores(7, {i}, campos, {fila, i * 1.25});
            if (una)
                una->Confirmar();
        }
        if (tr)
            tr->Confirmar();
    }
    r.altas = ms(t);
    t.restart();
    {
        std::optional<TTransaccion> tr;
        if (dentro)
            tr.emplace(conexion);
        qint64 suma = 0;
        QVariant v;
        for (int i = desde; i < desde + n; ++i) {
            if (!AccesoDatos().BuscarClave(7, {i}))
                std::abort();
            AccesoDatos().LeerCampo(7, "TXT", v);
            suma += v.toString().size();
        }
        if (suma != qint64(n) * 4)
            std::abort();
        if (tr)
            tr->Confirmar();
    }
    r.busquedas = ms(t);
    return r;
}

Tiempos sqliteC(const QString& ruta) {
    Tiempos r;
    sqlite3* db = nullptr;
    sqlite3_open(ruta.toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE \"001007\" (\"NUM\" INTEGER NOT NULL, \"TXT\" VARCHAR(20), "
                     "\"IMP\" DOUBLE PRECISION, PRIMARY KEY (\"NUM\"))",
                 nullptr, nullptr, nullptr);
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO \"001007\" (\"NUM\",\"TXT\",\"IMP\") VALUES (?,?,?)", -1, &ins, nullptr);
    for (int i = 1; i <= N; ++i) {
        sqlite3_bind_int64(ins, 1, i);
        sqlite3_bind_text(ins, 2, "fila", 4, SQLITE_STATIC);
        sqlite3_bind_double(ins, 3, i * 1.25);
        if (sqlite3_step(ins) != SQLITE_DONE)
            std::abort();
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    r.altas = ms(t);
    t.restart();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* sel = nullptr;
    sqlite3_prepare_v2(db, "SELECT \"NUM\",\"TXT\",\"IMP\" FROM \"001007\" WHERE \"NUM\"=?", -1, &sel, nullptr);
    qint64 suma = 0;
    for (int i = 1; i <= N; ++i) {
        sqlite3_bind_int64(sel, 1, i);
        if (sqlite3_step(sel) != SQLITE_ROW)
            std::abort();
        // The found record read into the program's types (the layer's find
        // makes the whole record current), then its text field used.
        const qint64 num = sqlite3_column_int64(sel, 0);
        const QString txt = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sel, 1)),
                                              sqlite3_column_bytes(sel, 1));
        const double imp = sqlite3_column_double(sel, 2);
        if (num != i || imp != i * 1.25)
            std::abort();
        suma += txt.size();
        sqlite3_reset(sel);
    }
    sqlite3_finalize(sel);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (suma != qint64(N) * 4)
        std::abort();
    r.busquedas = ms(t);
    sqlite3_close(db);
    return r;
}

Tiempos qtPreparado(const QString& conexion) {
    Tiempos r;
    QSqlDatabase db = QSqlDatabase::database(conexion);
    QElapsedTimer t;
    t.start();
    db.transaction();
    {
        QSqlQuery q(db);
        q.prepare("INSERT INTO \"001007\" (\"NUM\",\"TXT\",\"IMP\") VALUES (?,?,?)");
        for (int i = 1; i <= N; ++i) {
            q.bindValue(0, i);
            q.bindValue(1, QStringLiteral("fila"));
            q.bindValue(2, i * 1.25);
            if (!q.exec())
                std::abort();
        }
    }
    db.commit();
    r.altas = ms(t);
    t.restart();
    db.transaction();
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare("SELECT \"NUM\",\"TXT\",\"IMP\" FROM \"001007\" WHERE \"NUM\"=?");
        qint64 suma = 0;
        for (int i = 1; i <= N; ++i) {
            q.bindValue(0, i);
            if (!q.exec() || !q.next())
                std::abort();
            suma += q.value(1).toString().size();
        }
        if (suma != qint64(N) * 4)
            std::abort();
    }
    db.commit();
    r.busquedas = ms(t);
    return r;
}

void linea(const char* motor, const char* que, double capa, const char* base, double ref,
           double ratio, double objetivo) {
    std::printf("%-22s %-8s layer %9.1f ms, %s %9.1f ms ... ratio %.2f (target %.1f)\n", motor, que,
                capa, base, ref, ratio, objetivo);
}

void informe(const char* motor, const char* base, const Tiempos& c, const Tiempos& b, double objetivo) {
    linea(motor, "inserts:", c.altas, base, b.altas, c.altas / b.altas, objetivo);
    linea(motor, "finds:", c.busquedas, base, b.busquedas, c.busquedas / b.busquedas, objetivo);
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

constexpr int kRondas = 21;

void sqlite(int tipo, const QString& carpeta) {
    std::vector<double> ca, cb, ba, bb, ra, rb;
    for (int ronda = 0; ronda < kRondas; ++ronda) {
        TAplicacion app;
        app.FBDatos = "001";
        const QString conexion = QString("bench_%1_%2").arg(tipo).arg(ronda);
        if (tipo == 11)
            app.ConexionPrincipal = conexion;
        else
            app.ConexionTemporales = conexion;
        AbrirConexionSQLite(conexion, QDir(carpeta).filePath(QString("capa%1_%2.sqlite").arg(tipo).arg(ronda)));
        preparar(Catalogo(), tipo == 10);
        crearTabla(conexion, Catalogo());
        const QString rutaC = QDir(carpeta).filePath(QString("c%1_%2.sqlite").arg(tipo).arg(ronda));
        Tiempos c, b;
        // Either side first in turn: neither always finds the caches warm.
        if (ronda % 2) {
            b = sqliteC(rutaC);
            c = capa(conexion);
        } else {
            c = capa(conexion);
            b = sqliteC(rutaC);
        }
        ca.push_back(c.altas);
        cb.push_back(c.busquedas);
        ba.push_back(b.altas);
        bb.push_back(b.busquedas);
        ra.push_back(c.altas / b.altas);
        rb.push_back(c.busquedas / b.busquedas);
        TablaFicheros().CerrarTodos();
        CerrarConexion(conexion);
        QFile::remove(QDir(carpeta).filePath(QString("capa%1_%2.sqlite").arg(tipo).arg(ronda)));
        QFile::remove(rutaC);
    }
    const char* motor = tipo == 11 ? "kind 11 (set SQLite)" : "kind 10 (working)";
    linea(motor, "inserts:", mediana(ca), "C API", mediana(ba), mediana(ra), 1.5);
    linea(motor, "finds:", mediana(cb), "C API", mediana(bb), mediana(rb), 1.5);
}

void firebird() {
    platform::ConexionFirebird fb;
    fb.servidor = qEnvironmentVariable("QBX_FB_HOST", "localhost");
    fb.usuario = qEnvironmentVariable("QBX_FB_USER", "SYSDBA");
    fb.clave = qEnvironmentVariable("QBX_FB_PASSWORD");
    const QString carpeta = qEnvironmentVariable("QBX_FB_DIR");
    if (fb.clave.isEmpty() || carpeta.isEmpty()) {
        std::printf("kind 12 (Firebird)     not measured: QBX_FB_PASSWORD / QBX_FB_DIR not set\n");
        return;
    }
    const QString sello = QString::number(QDateTime::currentMSecsSinceEpoch());
    TAplicacion app;
    app.FBDatos = "001";
    app.TipoBD = kTipoBDFirebird;
    app.ConexionPrincipal = "bench_fb";
    preparar(Catalogo(), false);
    fb.ruta = QDir(carpeta).filePath("bench_capa_" + sello + ".fdb");
    platform::ConexionFirebird fb2 = fb;
    fb2.ruta = QDir(carpeta).filePath("bench_qt_" + sello + ".fdb");
    if (auto e = AbrirConexionFirebird("bench_fb", fb, true); !e.isEmpty()) {
        std::printf("kind 12: %s\n", qPrintable(e));
        return;
    }
    AbrirConexionFirebird("bench_fb2", fb2, true);
    crearTabla("bench_fb", Catalogo());
    crearTabla("bench_fb2", Catalogo());
    const Tiempos c = capa("bench_fb");
    const Tiempos b = qtPreparado("bench_fb2");
    informe("kind 12 (Firebird)", "QSqlQuery", c, b, 2);
    // Single statements outside a transaction against the same inside one,
    // on keys of their own (fewer: each outside statement commits).
    // Outside, every insert commits and the server flushes that commit to
    // disk (forced writes), which one transaction around them all does once:
    // the third line sets the outside inserts against the same durable work
    // inside (a transaction per insert, committed), where what is left is
    // the layer's own cost.
    const int n = std::min(N, 5000);
    const Tiempos dentro = capa("bench_fb", n, true, N + 1);
    const Tiempos fuera = capa("bench_fb", n, false, N + n + 1);
    const Tiempos porAlta = capa("bench_fb", n, false, N + 2 * n + 1, true);
    // Outside, each insert is a durable commit that no layer can fold into
    // one: this line is information, the line after it holds the target.
    std::printf("%-22s %-8s layer %9.1f ms, %s %9.1f ms ... %.2f times (information)\n", "kind 12 (Firebird)",
                "inserts:", fuera.altas, "outside vs inside", dentro.altas, fuera.altas / dentro.altas);
    linea("kind 12 (Firebird)", "finds:", fuera.busquedas, "outside vs inside", dentro.busquedas,
          fuera.busquedas / dentro.busquedas, 2);
    linea("kind 12 (Firebird)", "inserts:", fuera.altas,
          "outside vs inside with one commit per insert", porAlta.altas, fuera.altas / porAlta.altas, 2);
    std::printf("kind 12 (Firebird)     per insert: outside %.3f ms, inside one transaction %.3f ms, "
                "inside one commit per insert %.3f ms\n",
                fuera.altas / n, dentro.altas / n, porAlta.altas / n);
    TablaFicheros().CerrarTodos();
    CerrarConexion("bench_fb");
    CerrarConexion("bench_fb2");
    platform::borrarBaseFirebird(fb);
    platform::borrarBaseFirebird(fb2);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication qa(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    N = std::max(1, bench::Tamano(argc, argv, 1, N, 1000));
    std::printf("N = %d\n", N);
    QTemporaryDir dir(QDir("/dev/shm").exists() ? QString("/dev/shm/qbx_bench_XXXXXX") : QString());
    sqlite(11, dir.path());
    sqlite(10, dir.path());
    firebird();
    return 0;
}
