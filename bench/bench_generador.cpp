// Speed of a report definition run to its work table: 100,000 companies,
// two related files (returns, two rows per company, and payments, two rows for two companies
// of three) and
// two calculated columns (the sum of the returns' amounts and the count of
// the payments), against the equivalent hand-written SELECT with LEFT JOINs
// and GROUP BY on the same engine whose rows go into a work table of the
// same shape through one prepared INSERT in one transaction. Times are the
// best of three runs; both work tables are checked to hold the same rows.
//
// Run: build/bench/bench_generador [rows]   (default 100000; 2000 at the small
// size of bench/Tamano.h)

#include "BancoSqlite.h"
#include "Tamano.h"
#include "data/Catalogo.h"
#include "data/TablaFicheros.h"
#include "reportgen/EjecucionInforme.h"
#include "reportgen/FuncionesGeneradorInformes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

TFilaCampo fila(int fic, int ord, const char* cam, int tip, int lon, bool clave) {
    TFilaCampo c;
    c.FIC = fic;
    c.ORD = ord;
    c.CAM = cam;
    c.NOM = cam;
    c.TIP = tip;
    c.LON = lon;
    c.CLA = clave ? "*" : "";
    return c;
}

RDatosInforme definicion(const TCatalogoInforme& cat) {
    RDatosInforme d;
    d.NombreAplicacion = "QBXIMP";
    d.NumeroInforme = "BENCH";
    d.DSFicheros = cat;
    d.FicheroInforme = 1;
    d.Propiedades.Orientacion = 1;
    d.Propiedades.TamanoLetra = 3;
    AsignarTamanosInforme(d);
    auto columna = [&](int fic, const char* cam, int tip, int lon) {
        RCampos c;
        c.Fichero = fic;
        c.Campo = cam;
        c.TipoCampo = tip;
        c.Longitud = lon;
        c.Titulo = cam;
        return c;
    };
    AnadirColumna(d, columna(1, "NOM", 1, 40));
    AnadirColumna(d, columna(1, "POB", 1, 30));
    RCampos suma = columna(5, "IMP", 14, 0);
    suma.TipoDato = 2;
    suma.Operacion = 1;
    suma.FicheroSeleccion = 5;
    AnadirColumna(d, suma);
    RCampos cuenta = columna(8, "LIN", 2, 0);
    cuenta.TipoDato = 2;
    cuenta.Operacion = 2;
    cuenta.FicheroSeleccion = 8;
    AnadirColumna(d, cuenta);
    return d;
}

// The hand-written statement and its rows into a work table of the same
// shape: the master file with LEFT JOINs to each related file grouped by the
// master's key (the same grouping the generator runs), the filter value bound
// as a parameter, one prepared INSERT in one transaction.
void aMano(QSqlDatabase& set, const QString& ruta) {
    QFile::remove(ruta);
    {
        AbrirConexionSQLite("bench_mano", ruta);
        QSqlDatabase w = QSqlDatabase::database("bench_mano");
        QSqlQuery ddl(w);
        ddl.exec("CREATE TABLE \"001INF\" (CLAINF INTEGER NOT NULL, COL1 VARCHAR(40), COL2 VARCHAR(30), "
                 "COL3 DECIMAL(15,4), COL4 INTEGER, CLA1 INTEGER, PRIMARY KEY (CLAINF))");
        QSqlQuery q(set);
        q.setForwardOnly(true);
        q.prepare("SELECT m.\"EMP\", m.\"NOM\", m.\"POB\", COALESCE(r.total, 0), COALESCE(p.cuenta, 0) "
                  "FROM \"001001\" m "
                  "LEFT JOIN (SELECT \"EMP\", SUM(\"IMP\") AS total FROM \"001005\" GROUP BY \"EMP\") r "
                  "ON r.\"EMP\" = m.\"EMP\" "
                  "LEFT JOIN (SELECT \"EMP\", COUNT(\"LIN\") AS cuenta FROM \"001008\" GROUP BY \"EMP\") p "
                  "ON p.\"EMP\" = m.\"EMP\" "
                  "WHERE m.\"EMP\" >= ? ORDER BY m.\"EMP\"");
        q.bindValue(0, 0);
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            std::exit(1);
        }
        w.transaction();
        QSqlQuery ins(w);
        ins.prepare("INSERT INTO \"001INF\" (CLAINF,COL1,COL2,COL3,COL4,CLA1) VALUES (?,?,?,?,?,?)");
        qint64 n = 0;
        while (q.next()) {
            ins.bindValue(0, ++n);
            ins.bindValue(1, q.value(1));
            ins.bindValue(2, q.value(2));
            ins.bindValue(3, q.value(3).toDouble());
            ins.bindValue(4, q.value(4).toLongLong());
            ins.bindValue(5, q.value(0).toLongLong());
            ins.exec();
        }
        w.commit();
    }
    CerrarConexion("bench_mano");
}

// Rows, sum of the amounts and sum of the counts of a work table.
QString resumen(const QString& ruta, const QString& tabla) {
    QString r;
    {
        AbrirConexionSQLite("bench_resumen", ruta);
        QSqlQuery q(QSqlDatabase::database("bench_resumen"));
        q.exec("SELECT COUNT(*), SUM(COL3), SUM(COL4), SUM(CLA1) FROM " + CitarIdentificador(tabla));
        if (q.next())
            r = QString("%1 %2 %3 %4").arg(q.value(0).toLongLong()).arg(q.value(1).toDouble(), 0, 'f', 2)
                    .arg(q.value(2).toLongLong()).arg(q.value(3).toLongLong());
    }
    CerrarConexion("bench_resumen");
    return r;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int filas = std::max(1, bench::Tamano(argc, argv, 1, 100000, 2000));
    bench::TBancoSqlite banco("bench_generador");
    QTemporaryDir tmp;
    ObtenerAplicacion()->RutaTemporales = tmp.path();

    TCatalogo& c = Catalogo();
    c.Vaciar();
    c.AnadirFichero(1, false, "Empresas");
    c.AnadirCampo(1, "EMP", 2, 0, true);
    c.AnadirCampo(1, "NOM", 1, 40, false);
    c.AnadirCampo(1, "POB", 1, 30, false);
    c.AnadirFichero(5, false, "Modelos");
    c.AnadirCampo(5, "EMP", 2, 0, true);
    c.AnadirCampo(5, "PER", 2, 0, true);
    c.AnadirCampo(5, "IMP", 14, 0, false);
    c.AnadirFichero(8, false, "Pagos");
    c.AnadirCampo(8, "EMP", 2, 0, true);
    c.AnadirCampo(8, "LIN", 2, 0, true);
    c.AnadirCampo(8, "IMP", 14, 0, false);
    TablaFicheros().CerrarTodos();
    QSqlDatabase db = banco.Base();
    for (int n : {1, 5, 8}) {
        TFichero f = *c.Definicion(n);
        f.stNombre = QString("001%1").arg(n, 3, 10, QChar('0'));
        bench::CrearTabla(db, f);
    }
    TCatalogoInforme cat;
    for (int n : {1, 5, 8}) {
        TFilaFichero f;
        f.COD = n;
        f.NOM = c.Descripcion(n);
        f.VIS = "*";
        cat.ficheros << f;
    }
    cat.campos = {fila(1, 1, "EMP", 2, 0, true), fila(1, 2, "NOM", 1, 40, false), fila(1, 3, "POB", 1, 30, false),
                  fila(5, 1, "EMP", 2, 0, true), fila(5, 2, "PER", 2, 0, true),   fila(5, 3, "IMP", 14, 0, false),
                  fila(8, 1, "EMP", 2, 0, true), fila(8, 2, "LIN", 2, 0, true),   fila(8, 3, "IMP", 14, 0, false)};
    cat.campos[3].REL = cat.campos[6].REL = "*";
    cat.campos[3].FICENL = cat.campos[6].FICENL = 1;

    db.transaction();
    QSqlQuery q(db);
    q.prepare("INSERT INTO \"001001\" VALUES (?,?,?)");
    QSqlQuery r(db);
    r.prepare("INSERT INTO \"001005\" VALUES (?,?,?)");
    QSqlQuery p(db);
    p.prepare("INSERT INTO \"001008\" VALUES (?,?,?)");
    for (int i = 1; i <= filas; ++i) {
        q.bindValue(0, i);
        q.bindValue(1, QString("Empresa %1").arg(i));
        q.bindValue(2, QString("Población %1").arg(i % 50));
        q.exec();
        for (int k = 1; k <= 2; ++k) {
            r.bindValue(0, i);
            r.bindValue(1, k);
            r.bindValue(2, i * 0.5 + k);
            r.exec();
            if (i % 3 != 0) {
                p.bindValue(0, i);
                p.bindValue(1, k);
                p.bindValue(2, 1.0);
                p.exec();
            }
        }
    }
    db.commit();

    double mejorInforme = 1e18, mejorMano = 1e18;
    const QString rutaMano = QDir(tmp.path()).filePath("mano.sdb");
    for (int vez = 0; vez < 3; ++vez) {
        QElapsedTimer t;
        t.start();
        aMano(db, rutaMano);
        mejorMano = std::min(mejorMano, bench::ms(t));
        RDatosInforme d = definicion(cat);
        QString error;
        t.start();
        if (!CargarDatosInforme(d, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        mejorInforme = std::min(mejorInforme, bench::ms(t));
    }
    const QString deInforme = resumen(RutaTrabajoInforme(), TablaTrabajoInforme());
    const QString deMano = resumen(rutaMano, "001INF");
    if (deInforme != deMano || deInforme.isEmpty()) {
        std::fprintf(stderr, "work tables differ: report %s, hand-written %s\n", qPrintable(deInforme),
                     qPrintable(deMano));
        return 1;
    }
    std::printf("definition over %d master rows, two related files, two calculated columns: %.0f ms; "
                "hand-written LEFT JOIN / GROUP BY into a work table: %.0f ms\n",
                filas, mejorInforme, mejorMano);
    std::printf("report run to its work table vs hand-written SELECT ... ratio %.2f (target 2)\n",
                mejorInforme / mejorMano);
    BorrarTemporalesInforme();
    return 0;
}
