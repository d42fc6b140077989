// Opening a master with many detail lines and five lookup columns against
// one raw query of the same lines, in the same run: the lookups cost one
// statement per looked-up file, not one per line.
// Usage: bench_detalle [N] (default 10000 lines; 500 at the small size of
// bench/Tamano.h). Best of 11 rounds each, the
// two sides taking turns, so that a busy moment of a shared machine does not
// decide the ratio.

#include "bar/DetalleBarra.h"
#include "bench/Tamano.h"

#include "bench/BancoSqlite.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using bench::ms;

constexpr int kBuscados = 300; // records of each looked-up file

void crear(QSqlDatabase& db, int n) {
    TFichero f = *Catalogo().Definicion(n);
    f.stNombre = QString("001%1").arg(n, 3, 10, QChar('0'));
    bench::CrearTabla(db, f);
}

void llenar(const QString& conexion, int lineas) {
    Catalogo().Vaciar();
    Catalogo().AnadirFichero(6, false);
    for (const char* k : {"ANO", "NUM", "LIN"})
        Catalogo().AnadirCampo(6, k, 2, 0, true);
    for (int c = 1; c <= 5; ++c)
        Catalogo().AnadirCampo(6, QString("C%1").arg(c), 2, 0, false);
    Catalogo().AnadirCampo(6, "IMP", 14, 0, false);
    Catalogo().AnadirCampo(6, "TXT", 1, 40, false);
    Catalogo().AnadirCampo(6, "NOTA", 11, 0, false);
    for (int b = 11; b <= 15; ++b) {
        Catalogo().AnadirFichero(b, false);
        Catalogo().AnadirCampo(b, "COD", 2, 0, true);
        Catalogo().AnadirCampo(b, "NOM", 1, 40, false);
    }
    QSqlDatabase db = QSqlDatabase::database(conexion);
    crear(db, 6);
    for (int b = 11; b <= 15; ++b)
        crear(db, b);
    db.transaction();
    QSqlQuery q(db);
    for (int b = 11; b <= 15; ++b) {
        q.prepare(QString("INSERT INTO \"001%1\" (COD, NOM) VALUES (?, ?)").arg(b, 3, 10, QChar('0')));
        for (int i = 1; i <= kBuscados; ++i) {
            q.bindValue(0, i);
            q.bindValue(1, QString("Nombre %1 del fichero %2").arg(i).arg(b));
            q.exec();
        }
    }
    q.prepare("INSERT INTO \"001006\" (ANO, NUM, LIN, C1, C2, C3, C4, C5, IMP, TXT, NOTA) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The master's lines, and as many of another master around them.
    for (int num : {1, 2})
        for (int l = 1; l <= lineas; ++l) {
            q.bindValue(0, 2025);
            q.bindValue(1, num);
            q.bindValue(2, l);
            for (int c = 1; c <= 5; ++c)
                q.bindValue(2 + c, (l * c) % kBuscados + 1);
            q.bindValue(8, l * 1.25);
            q.bindValue(9, QString("Concepto de la línea %1").arg(l));
            q.bindValue(10, QString("Nota %1").arg(l));
            q.exec();
        }
    db.commit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication qa(argc, argv);
    const int n = std::max(1, bench::Tamano(argc, argv, 1, 10000, 500));
    bench::TBancoSqlite banco("bench_detalle");
    llenar("bench_detalle", n);

    double crudo = 1e300, detalle = 1e300;
    int filas = 0, lineas = 0, consultas = 0;
    QString muestra;
    for (int ronda = 0; ronda < 11; ++ronda) {
        {
            QElapsedTimer t;
            t.start();
            QSqlQuery q(banco.Base());
            q.setForwardOnly(true);
            q.prepare("SELECT ANO, NUM, LIN, C1, C2, C3, C4, C5, IMP, TXT, NOTA FROM \"001006\" "
                      "WHERE ANO = ? AND NUM = ? ORDER BY LIN");
            q.addBindValue(2025);
            q.addBindValue(1);
            q.exec();
            filas = 0;
            while (q.next()) {
                for (int i = 0; i < 11; ++i)
                    q.value(i);
                ++filas;
            }
            crudo = std::min(crudo, ms(t));
        }
        {
            TablaFicheros().CerrarTodos();
            QElapsedTimer t;
            t.start();
            TDetalleLineas d(AccesoDatos(), 6, {"NOM_11_C1", "NOM_12_C2", "NOM_13_C3", "NOM_14_C4", "NOM_15_C5"});
            d.Cargar({2025, 1});
            detalle = std::min(detalle, ms(t));
            lineas = d.Lineas.RecordCount();
            consultas = d.ConsultasCarga();
            d.Lineas.Last();
            muestra = d.Lineas.FieldByName("NOM_15_C5").AsString();
        }
    }
    if (lineas != filas || filas != n || muestra.isEmpty()) {
        std::fprintf(stderr, "lines loaded %d of %d, lookup '%s'\n", lineas, filas, qPrintable(muestra));
        return 1;
    }
    std::printf("lines %d, 5 lookup columns, %d statements\n", lineas, consultas);
    std::printf("open master with its lines %.3f ms vs raw query of the lines %.3f ms ... ratio %.2f (target 3)\n",
                detalle, crudo, detalle / crudo);
    return 0;
}
