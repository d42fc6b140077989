// Another workstation on the companies' set, for the tests that need a
// second program on the same database:
//
//   qbx_empresas_puesto <kind 11|12> <database> renombrar <code> <name>
//   qbx_empresas_puesto <kind 11|12> <database> alta <code> <name>
//   qbx_empresas_puesto <kind 11|12> <database> modelo111 <company> <year>
//
// Kind 11: the set's SQLite file; kind 12: the database's path on the test
// Firebird server (QBX_FB_*). "renombrar" changes a company's fiscal name,
// "alta" stores a new company, "modelo111" stores a first-quarter 111 of a
// company. Exits 0 when the row was written, 2 when not.

#include "data/Conexion.h"
#include "data/tests/Motores.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QCoreApplication qa(argc, argv);
    if (argc < 6) {
        std::fprintf(stderr, "uso: qbx_empresas_puesto tipo base accion codigo valor\n");
        return 1;
    }
    const int tipo = std::atoi(argv[1]);
    const QString base = QString::fromLocal8Bit(argv[2]);
    const QString accion = QString::fromLocal8Bit(argv[3]);
    const int codigo = std::atoi(argv[4]);
    const QString valor = QString::fromLocal8Bit(argv[5]);
    const QString error = tipo == 12 ? AbrirConexionFirebird("puesto", pruebas::baseFirebird(base), false)
                                     : AbrirConexionSQLite("puesto", base);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    int filas = 0;
    {
        QSqlQuery q(QSqlDatabase::database("puesto"));
        if (accion == "renombrar") {
            q.prepare("UPDATE \"001001\" SET \"COMPLE\" = ?, \"NOM\" = ? WHERE \"COD\" = ?");
            q.addBindValue(valor);
            q.addBindValue(valor);
            q.addBindValue(codigo);
        } else if (accion == "alta") {
            q.prepare("INSERT INTO \"001001\" (\"COD\", \"COMPLE\", \"NOM\") VALUES (?, ?, ?)");
            q.addBindValue(codigo);
            q.addBindValue(valor);
            q.addBindValue(valor);
        } else if (accion == "modelo111") {
            q.prepare("INSERT INTO \"001200\" (\"ANO\", \"EMP\", \"PER\", \"TIPDEC\", \"IMPING\") VALUES (?, ?, 1, 1, 777)");
            q.addBindValue(valor.toInt());
            q.addBindValue(codigo);
        } else {
            std::fprintf(stderr, "accion desconocida\n");
            return 1;
        }
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return 2;
        }
        filas = q.numRowsAffected();
    }
    CerrarConexion("puesto");
    return filas == 1 ? 0 : 2;
}
