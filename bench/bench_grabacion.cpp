// Saving a master with its detail lines through the bar against the same
// statements run raw in one transaction, side by side in one run, on the
// set's SQLite database and, when QBX_FB_HOST, QBX_FB_PASSWORD and
// QBX_FB_DIR are set (scripts/firebird), on Firebird.
// Usage: bench_grabacion [lines] (default 1000; 100 at the small size of
// bench/Tamano.h). Best of 7 rounds each side; after each save the master's
// lines must hold what it wrote.

#include "bar/LogicaBarra.h"
#include "bench/CatalogoInstalado.h"
#include "bench/Tamano.h"
#include "bar/tests/VentanaModelos.h"
#include "data/tests/Motores.h"

#include "app/Aplicacion.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/Sentencias.h"
#include "data/TablaFicheros.h"
#include "platform/Dialogos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Works from nanoseconds so that short saves keep their fraction: 2,500,000 ns gives 2.5.
double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Ends the process with code 1 and never returns, which is why callers use it as the last word on
// an error and carry no return path of their own.
void fallar(const QString& que) {
    std::fprintf(stderr, "%s\n", qPrintable(que));
    std::exit(1);
}

// Rebuilds the global catalogue from empty and creates the five tables on the given connection.
// medir calls it once per engine, so the DDL is generated for that connection's own driver and
// dialect.
void crearTablas(const QString& conexion) {
    Catalogo().Vaciar();
    pruebas::LlenarCatalogo(Catalogo(), false);
    // The users, their rights and the audit file as the common set ships them.
    for (int n : {2, 13, 15})
        if (!bench::AnadirFicheroInstalado(Catalogo(), "QBXQBX", n))
            fallar(QString("the shipped common catalogue has no file %1").arg(n));
    QSqlDatabase db = QSqlDatabase::database(conexion);
    for (int n : {5, 8, 45002, 45013, 45015}) {
        // A copy, so that giving the table its physical name leaves the catalogue's own definition
        // untouched.
        TFichero f = *Catalogo().Definicion(n);
        // Numbers above 45000 take the prefix QBX, the rest 001, followed by the last three
        // digits: 45015 becomes QBX015 and 5 becomes 001005. The raw SQL below spells these names
        // out, so both must change together.
        f.stNombre = (n > 45000 ? "QBX" : "001") + QString("%1").arg(n % 1000, 3, 10, QChar('0'));
        QSqlQuery q(db);
        if (!q.exec(TextoCrearTabla(db.driver(), DialectoDe(db), f)))
            fallar(q.lastError().text());
    }
}

// The same writes as the bar's save, raw: the master, its lines replaced,
// one audit row, in one transaction.
void grabarCrudo(const QString& conexion, int lineas, int version) {
    QSqlDatabase db = QSqlDatabase::database(conexion);
    if (!db.transaction())
        fallar(db.lastError().text());
    QSqlQuery q(db);
    // Placeholders are positional: the four new values come first, then the three key values, in
    // the same order as the list bound below.
    q.prepare("UPDATE \"001005\" SET NOM = ?, IMP = ?, FEC = ?, ACT = ? WHERE ANO = ? AND EMP = ? AND PER = ?");
    for (const QVariant& v : QVariantList{QString("V%1").arg(version), double(version), 20250303, QString(), 2025, 3,
                                          QString("1T")})
        q.addBindValue(v);
    if (!q.exec())
        fallar(q.lastError().text());
    q.prepare("DELETE FROM \"001008\" WHERE ANO = ? AND EMP = ?");
    q.addBindValue(2025);
    q.addBindValue(3);
    q.exec();
    // Prepared once and run again for each line with new values bound by position. Each line's
    // amount is the round number, which makes the expected sum simply lines times version.
    q.prepare("INSERT INTO \"001008\" (ANO, EMP, LIN, IMP) VALUES (?, ?, ?, ?)");
    for (int l = 1; l <= lineas; ++l) {
        q.bindValue(0, 2025);
        q.bindValue(1, 3);
        q.bindValue(2, l);
        q.bindValue(3, double(version));
        if (!q.exec())
            fallar(q.lastError().text());
    }
    QSqlQuery m(db);
    m.exec("SELECT MAX(COD) FROM \"QBX015\"");
    // MAX over an empty table still returns one row holding NULL, which reads as 0, so the first
    // code is 1. With 41 as the highest code the next is 42.
    const int cod = m.next() ? m.value(0).toInt() + 1 : 1;
    q.prepare("INSERT INTO \"QBX015\" (COD, FEC, HOR, USU, BDAT, OPE, APL, FIC, CLA1, CLA2, CLA3) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const QVariant& v : QVariantList{cod, 20250303, 545, 4, QString("001"), 1, QString("QBXIMP"), 5,
                                          QString("2025"), QString("3"), QString("1T")})
        q.addBindValue(v);
    if (!q.exec())
        fallar(q.lastError().text());
    if (!db.commit())
        fallar(db.lastError().text());
}

// The master's stored lines as one save wrote them: `lineas` of amount
// `version` each.
void comprobarLineas(const QString& conexion, int lineas, int version, const char* quien) {
    QSqlQuery q(QSqlDatabase::database(conexion));
    if (!q.exec("SELECT COUNT(*), SUM(IMP) FROM \"001008\" WHERE ANO = 2025 AND EMP = 3") || !q.next())
        fallar(q.lastError().text());
    // Comparing doubles for equality works here because the amounts are whole numbers: 1000 lines
    // of 6 add up to exactly 6000. In round 0 the sum is 0 whatever the count, so only the count
    // tells there.
    if (q.value(0).toInt() != lineas || q.value(1).toDouble() != double(lineas) * version)
        fallar(QString("%1 left %2 lines of %3 (sum %4)").arg(quien).arg(q.value(0).toInt()).arg(lineas).arg(
            q.value(1).toDouble()));
}

// Runs both sides in turn on the same master record within each round, so they work on the same
// tables in the same state of growth. Each timing is taken before the stored lines are checked, so
// the check is not counted.
void medir(const char* motor, const QString& conexion, int lineas) {
    crearTablas(conexion);
    // The master must exist beforehand because the raw save only updates it; an UPDATE without a
    // matching row would change nothing.
    if (!AccesoDatos().AltaRegistroValores(5, {2025, 3, "1T"}, {"NOM"}, {"ALFA"}))
        fallar("alta inicial");
    pruebas::VentanaModelos v;
    pruebas::TLineasPrueba detalle;
    // The bar receives the address of a local, so `detalle` has to stay alive for all the saves of
    // the loop.
    v.barra.Detalles[0] = &detalle;
    v.barra.Inicializar();
    double crudo = 1e300, barra = 1e300;
    for (int ronda = 0; ronda < 7; ++ronda) {
        {
            QElapsedTimer t;
            t.start();
            grabarCrudo(conexion, lineas, ronda);
            crudo = std::min(crudo, ms(t));
            comprobarLineas(conexion, lineas, ronda, "the raw save");
        }
        // Keying in the record and preparing the new values happen before the timer starts, so
        // only Grabacion is measured.
        pruebas::VentanaModelos::Teclear(v.ano, "2025");
        pruebas::VentanaModelos::Teclear(v.emp, "3");
        pruebas::VentanaModelos::Teclear(v.per, "1T");
        // The raw save has just left "V" plus the round in this field, so "B" plus the round is a
        // real change for the bar to write.
        v.nom->SetValor(QString("B%1").arg(ronda));
        detalle.importes = QList<double>(lineas, double(ronda));
        QElapsedTimer t;
        t.start();
        if (!v.barra.Grabacion())
            fallar("la barra no grabó");
        barra = std::min(barra, ms(t));
        comprobarLineas(conexion, lineas, ronda, "the bar's save");
    }
    std::printf("%s: master with %d lines through the bar %.2f ms vs raw in one transaction %.2f ms ... ratio %.2f "
                "(target 2)\n",
                motor, lineas, barra, crudo, barra / crudo);
    // Closes the open tables while their connection still exists; main closes the connection right
    // after this function returns.
    TablaFicheros().CerrarTodos();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication qa(argc, argv);
    const int lineas = bench::Tamano(argc, argv, 1, 1000, 100);
    platform::DialogosGuion dialogos;
    QTemporaryDir dir;
    TAplicacion app;
    app.FBDatos = "001";
    app.Moneda = MoEuros;
    app.HayQBXComun = true;
    app.NumeroUsuario = 4;
    // Both names point to one connection, so the 001 and QBX tables share a database and a single
    // transaction can cover the lines and the audit row.
    app.ConexionPrincipal = app.ConexionQBX = "bench_grabacion";
    if (const QString e = AbrirConexionSQLite("bench_grabacion", dir.filePath("001.sqlite")); !e.isEmpty())
        fallar(e);
    medir("SQLite", "bench_grabacion", lineas);
    CerrarConexion("bench_grabacion");

    // Only the directory and the password decide whether Firebird is measured; host and user fall
    // back to localhost and SYSDBA.
    if (qEnvironmentVariableIsEmpty("QBX_FB_DIR") || qEnvironmentVariableIsEmpty("QBX_FB_PASSWORD")) {
        std::printf("Firebird: not measured (load scripts/firebird's settings)\n");
        return 0;
    }
    platform::ConexionFirebird fb;
    fb.servidor = qEnvironmentVariable("QBX_FB_HOST", "localhost");
    fb.usuario = qEnvironmentVariable("QBX_FB_USER", "SYSDBA");
    fb.clave = qEnvironmentVariable("QBX_FB_PASSWORD");
    // The process id in the name keeps two runs at the same time from sharing a database file.
    fb.ruta = QDir(qEnvironmentVariable("QBX_FB_DIR"))
                  .filePath(QString("bench_grabacion_%1.fdb").arg(QCoreApplication::applicationPid()));
    // The application's engine type and connection names must be switched before medir runs, since
    // the raw side takes the connection as a parameter while the bar is not handed one.
    app.TipoBD = kTipoBDFirebird;
    app.ConexionPrincipal = app.ConexionQBX = "bench_grabacion_fb";
    if (const QString e = AbrirConexionFirebird("bench_grabacion_fb", fb, true); !e.isEmpty())
        fallar(e);
    medir("Firebird", "bench_grabacion_fb", lineas);
    CerrarConexion("bench_grabacion_fb");
    // The connection is closed first, so the database is no longer in use by this process when it
    // is deleted.
    platform::borrarBaseFirebird(fb);
    return 0;
}
