// Speed of the data access layer against the engines' own interfaces, in the
// same run: N inserts in one transaction, then N finds by key.
//   kinds 11 and 10 (SQLite): against the SQLite C API with prepared statements
//   kind 12 (Firebird):       against plain prepared QSqlQuery calls
// Usage: bench_data [N] (default 100000). SQLite figures are the best of 7
// rounds of each side; Firebird runs one round. Firebird is measured when
// QBX_FB_PASSWORD and QBX_FB_DIR are set (scripts/firebird prints them).

#include "app/Aplicacion.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/Sentencias.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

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

// The layer on a connection already set in the application object.
Tiempos capa(const QString& conexion) {
    Tiempos r;
    QElapsedTimer t;
    t.start();
    {
        TTransaccion tr(conexion);
        const QStringList campos = {"TXT", "IMP"};
        const QString fila = QStringLiteral("fila");
        for (int i = 1; i <= N; ++i)
            AccesoDatos().AltaRegistroValores(7, {i}, campos, {fila, i * 1.25});
        tr.Confirmar();
    }
    r.altas = ms(t);
    t.restart();
    {
        // Inside one transaction, so that every engine keeps its prepared
        // statements (Firebird ties them to a transaction).
        TTransaccion tr(conexion);
        qint64 suma = 0;
        QVariant v;
        for (int i = 1; i <= N; ++i) {
            if (!AccesoDatos().BuscarClave(7, {i}))
                std::abort();
            AccesoDatos().LeerCampo(7, "TXT", v);
            suma += v.toString().size();
        }
        if (suma != qint64(N) * 4)
            std::abort();
        tr.Confirmar();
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

void informe(const char* motor, const char* base, const Tiempos& c, const Tiempos& b) {
    std::printf("%-22s inserts: layer %8.1f ms, %s %8.1f ms, ratio %.2f\n", motor, c.altas, base,
                b.altas, c.altas / b.altas);
    std::printf("%-22s finds:   layer %8.1f ms, %s %8.1f ms, ratio %.2f\n", motor, c.busquedas, base,
                b.busquedas, c.busquedas / b.busquedas);
}

// The best of a few rounds of each (the machine may be busy with other work).
constexpr int kRondas = 7;

Tiempos mejor(const Tiempos& a, const Tiempos& b) {
    return {std::min(a.altas, b.altas), std::min(a.busquedas, b.busquedas)};
}

void sqlite(int tipo, const QTemporaryDir& dir) {
    Tiempos c{1e18, 1e18}, b{1e18, 1e18};
    for (int ronda = 0; ronda < kRondas; ++ronda) {
        TAplicacion app;
        app.FBDatos = "001";
        const QString conexion = QString("bench_%1_%2").arg(tipo).arg(ronda);
        if (tipo == 11)
            app.ConexionPrincipal = conexion;
        else
            app.ConexionTemporales = conexion;
        AbrirConexionSQLite(conexion, dir.filePath(QString("capa%1_%2.sqlite").arg(tipo).arg(ronda)));
        preparar(Catalogo(), tipo == 10);
        crearTabla(conexion, Catalogo());
        c = mejor(c, capa(conexion));
        b = mejor(b, sqliteC(dir.filePath(QString("c%1_%2.sqlite").arg(tipo).arg(ronda))));
        TablaFicheros().CerrarTodos();
        CerrarConexion(conexion);
    }
    informe(tipo == 11 ? "kind 11 (set SQLite)" : "kind 10 (working)", "C API", c, b);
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
    informe("kind 12 (Firebird)", "QSqlQuery", c, b);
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
    if (argc > 1)
        N = std::atoi(argv[1]);
    std::printf("N = %d\n", N);
    QTemporaryDir dir;
    sqlite(11, dir);
    sqlite(10, dir);
    firebird();
    return 0;
}
