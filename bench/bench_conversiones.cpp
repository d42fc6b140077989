// Converting stored returns against one INSERT ... SELECT doing the same
// copy, side by side on the same engine: 100,000 returns 130 of 2015 and
// later (file 52) into the 2015 design (file 192) with their renumbered
// boxes, the status dates of file 11 and the company's account, the target
// emptied first, in one transaction. The conversion runs through the open
// sequence's driver (marker check, marker row, the copy); the baseline is the
// same DELETE and INSERT ... SELECT written by hand. On the set's SQLite
// database and, when QBX_FB_HOST, QBX_FB_PASSWORD and QBX_FB_DIR are set
// (scripts/firebird), on Firebird.
// Usage: bench_conversiones [returns] (default 100000; 1000 at the small size of
// bench/Tamano.h). Best of 5 rounds.

#include "opening/Conversiones.h"
#include "bench/Tamano.h"
#include "opening/tests/ConjuntoConversiones.h"

#include "app/Aplicacion.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/TablaFicheros.h"
#include "platform/testsupport/Firebird.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

void fallar(const QString& que) {
    std::fprintf(stderr, "%s\n", qPrintable(que));
    std::exit(1);
}

void ejecutar(const QString& conexion, const QString& s) {
    QSqlQuery q(QSqlDatabase::database(conexion));
    if (!q.exec(s))
        fallar(s + ": " + q.lastError().text());
}

void llenar(int n) {
    TTransaccion t(TablaFicheros().Fichero(52)->conexion);
    TAccesoDatos& a = AccesoDatos();
    for (int e = 1; e <= 500; ++e)
        a.AltaRegistroValores(1, {e}, {"COMPLE", "CCC"}, {"EMPRESA", "ES9121000418450200051332"});
    for (int i = 0; i < n; ++i) {
        const int emp = 1 + i % 500, ano = 2015 + (i / 500) % 10, per = 1 + i / 5000;
        const double v = i + 0.25;
        a.AltaRegistroValores(52, {ano, per, emp},
                              {"CAS1", "CAS5", "CAS12", "CASI13", "CASI16", "DEDVIV", "CAS17", "CAS18", "ING", "FEC",
                               "MODPAG", "NRC", "ADED", "RESNEG"},
                              {v, v, v, v, v, v, v, v, v, 20150420, 1 + i % 3, "NRC", "*", v});
        if (i % 4 == 0)
            a.AltaRegistroValores(11, {emp, ano, per, 3}, {"FECLIS", "FECINT"}, {20150501, 20150502});
    }
    t.Confirmar();
}

// The same copy by hand: the target emptied, then one INSERT ... SELECT.
void copiaDirecta(const QString& conexion) {
    QSqlDatabase db = QSqlDatabase::database(conexion);
    if (!db.transaction())
        fallar(db.lastError().text());
    ejecutar(conexion, "DELETE FROM \"001192\"");
    QString campos = "\"ANO\", \"EMP\", \"SOC\", \"PER\", \"TIPDEC\"", valores = "o.\"ANO\", o.\"EMP\", 1000, o.\"PER\", 1";
    auto par = [&](const QString& destino, const QString& origen) {
        campos += ", \"" + destino + "\"";
        valores += ", " + origen;
    };
    for (int i = 1; i <= 12; ++i)
        par("CAS" + QString::number(i), "o.\"CAS" + QString::number(i) + "\"");
    par("CAS13", "o.\"CASI13\"");
    par("CAS14", "o.\"CASI14\"");
    par("CAS15", "o.\"CASI15\"");
    par("CAS16", "o.\"DEDVIV\"");
    par("CAS17", "o.\"CASI16\"");
    par("CAS18", "o.\"CAS17\"");
    par("CAS19", "o.\"CAS18\"");
    par("IMPING", "o.\"ING\"");
    par("FECLIS", "COALESCE(s.\"FECLIS\", 0)");
    par("FECFIC", "COALESCE(s.\"FECINT\", 0)");
    par("FECEMI", "o.\"FEC\"");
    par("MODPAG", "o.\"MODPAG\"");
    par("NRC", "o.\"NRC\"");
    par("ADED", "o.\"ADED\"");
    par("RESNEG", "o.\"RESNEG\"");
    par("IBAN", "CASE WHEN o.\"MODPAG\" IN (2, 3) THEN COALESCE(e.\"CCC\", '') ELSE '' END");
    ejecutar(conexion, "INSERT INTO \"001192\" (" + campos + ") SELECT " + valores +
                           " FROM \"001052\" o LEFT JOIN \"001001\" e ON e.\"COD\" = o.\"EMP\" LEFT JOIN \"001011\" s"
                           " ON s.\"EMP\" = o.\"EMP\" AND s.\"ANO\" = o.\"ANO\" AND s.\"PER\" = o.\"PER\" AND"
                           " s.\"MOD\" = 3 WHERE o.\"ANO\" >= 2015");
    if (!db.commit())
        fallar(db.lastError().text());
}

// The converted returns: their number and the sum of their first box.
QString Resumen(const QString& conexion) {
    QSqlQuery q(QSqlDatabase::database(conexion));
    if (!q.exec("SELECT COUNT(*), SUM(\"CAS1\") FROM \"001192\"") || !q.next())
        fallar(q.lastError().text());
    return q.value(0).toString() + " returns, box 1 " + QString::number(q.value(1).toDouble(), 'f', 2);
}

void medir(const char* motor, TAplicacion& app, const QString& conexion, int n) {
    if (const QString e = pruebas::PrepararConjuntoConversiones(conexion); !e.isEmpty())
        fallar(e);
    llenar(n);
    double conversion = 1e300, directa = 1e300;
    for (int ronda = 0; ronda < 5; ++ronda) {
        ejecutar(conexion, "DELETE FROM \"001010\"");
        TablaFicheros().CerrarTodos();
        QElapsedTimer t;
        t.start();
        if (!CambioVersion(app, 8))
            fallar("the conversion did not run");
        conversion = std::min(conversion, ms(t));
        if (ContarRegistros(192) != n)
            fallar("the conversion did not copy every return");
        const QString convertidas = Resumen(conexion);
        t.start();
        copiaDirecta(conexion);
        directa = std::min(directa, ms(t));
        if (const QString copiadas = Resumen(conexion); copiadas != convertidas)
            fallar("the conversion gave " + convertidas + ", the INSERT ... SELECT " + copiadas);
    }
    std::printf("%s: converting %d returns %.1f ms, one INSERT ... SELECT %.1f ms ... ratio %.2f (target 2)\n", motor,
                n, conversion, directa, conversion / directa);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication qa(argc, argv);
    const int n = std::max(1000, bench::Tamano(argc, argv, 1, 100000, 1000));
    {
        QTemporaryDir dir;
        TAplicacion app;
        app.FBDatos = "001";
        app.Moneda = MoEuros;
        app.ConexionPrincipal = "bench";
        if (const QString e = AbrirConexionSQLite("bench", dir.filePath("001.sqlite")); !e.isEmpty())
            fallar(e);
        medir("SQLite", app, "bench", n);
        TablaFicheros().CerrarTodos();
        CerrarConexion("bench");
    }
    if (pruebas::servidorFirebird().valido) {
        const platform::ConexionFirebird fb = pruebas::baseNuevaFirebird("bench_conversiones");
        TAplicacion app;
        app.FBDatos = "001";
        app.Moneda = MoEuros;
        app.TipoBD = kTipoBDFirebird;
        app.ConexionPrincipal = "bench_fb";
        if (const QString e = AbrirConexionFirebird("bench_fb", fb, true); !e.isEmpty())
            fallar(e);
        medir("Firebird", app, "bench_fb", n);
        TablaFicheros().CerrarTodos();
        CerrarConexion("bench_fb");
        platform::borrarBaseFirebird(fb);
    } else {
        std::printf("Firebird: not measured (QBX_FB_HOST, QBX_FB_PASSWORD and QBX_FB_DIR are not set)\n");
    }
    return 0;
}
