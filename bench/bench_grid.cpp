// Opening a bar's grid over a large table against one raw query of the page
// it shows, in the same run: the grid fetches its rows in blocks, so its
// first page costs about one page and the rows it holds do not grow with the
// table.
// Usage: bench_grid [N] (default 100000; 5000 at the small size of
// bench/Tamano.h). Best of 7 rounds of each side; both sides must show the
// same first page, and the grid must find the last record.

#include "bar/LogicaBarra.h"
#include "bench/Tamano.h"
#include "bar/ModeloGrid.h"

#include "bench/BancoSqlite.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using bench::ms;

void llenar(const QString& conexion, int n) {
    Catalogo().Vaciar();
    Catalogo().AnadirFichero(7, false);
    Catalogo().AnadirCampo(7, "NUM", 2, 0, true);
    Catalogo().AnadirCampo(7, "TXT", 1, 20, false);
    Catalogo().AnadirCampo(7, "IMP", 14, 0, false);
    QSqlDatabase db = QSqlDatabase::database(conexion);
    TFichero f = *Catalogo().Definicion(7);
    f.stNombre = "001007";
    bench::CrearTabla(db, f);
    db.transaction();
    QSqlQuery q(db);
    q.prepare("INSERT INTO \"001007\" (NUM, TXT, IMP) VALUES (?, ?, ?)");
    for (int i = 1; i <= n; ++i) {
        q.bindValue(0, i);
        q.bindValue(1, QString("Registro %1").arg(i));
        q.bindValue(2, i * 1.25);
        q.exec();
    }
    db.commit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication qa(argc, argv);
    const int n = std::max(1, bench::Tamano(argc, argv, 1, 100000, 5000));
    bench::TBancoSqlite banco("bench_grid");
    llenar("bench_grid", n);

    double crudo = 1e300, grid = 1e300;
    int filasGrid = 0;
    int filasUltimo = 0;
    int filasPagina = 0;
    int ultimo = -1; // the row of the last record in the grid
    for (int ronda = 0; ronda < 7; ++ronda) {
        {
            QElapsedTimer t;
            t.start();
            QSqlQuery q(banco.Base());
            q.setForwardOnly(true);
            q.exec(QString("SELECT NUM, TXT, IMP FROM \"001007\" ORDER BY NUM LIMIT %1").arg(TModeloGrid::kFilasPorBloque));
            int& filas = filasPagina;
            filas = 0;
            while (q.next()) {
                q.value(0);
                q.value(1);
                q.value(2);
                ++filas;
            }
            crudo = std::min(crudo, ms(t));
        }
        {
            TablaFicheros().CerrarTodos();
            TLogicaEntrada num;
            num.Barra = 1;
            num.Field = "NUM";
            num.SetTipo(TEntradaTipo::Entero);
            TLogicaBarra barra(1);
            barra.AnadirControl(&num);
            barra.SetCampoClave(1, &num);
            barra.Fichero = 7;
            barra.TieneGrid = true;
            barra.ColumnasGrid = {"NUM", "TXT", "IMP"};
            QElapsedTimer t;
            t.start();
            barra.Inicializar();
            grid = std::min(grid, ms(t));
            filasGrid = barra.ModeloGrid()->FilasRetenidas();
            // The last record found in the grid, as a save or a read does.
            ultimo = barra.ModeloGrid()->Localizar({"NUM"}, {n});
            filasUltimo = barra.ModeloGrid()->FilasRetenidas();
        }
    }
    // The grid holds the page the raw query reads, and finds the last record.
    if (filasPagina != std::min(n, TModeloGrid::kFilasPorBloque) || filasGrid < filasPagina || ultimo != n - 1) {
        std::fprintf(stderr, "the raw page has %d rows, the grid holds %d and %s the last record\n", filasPagina,
                     filasGrid, ultimo == n - 1 ? "found" : "did not find");
        return 1;
    }
    std::printf("records %d, page %d rows\n", n, TModeloGrid::kFilasPorBloque);
    std::printf("grid first page %.3f ms vs raw page query %.3f ms ... ratio %.2f (target 2)\n", grid, crudo,
                grid / crudo);
    std::printf("rows held after opening / rows of the table ... ratio %.4f (target 0.01)\n",
                double(filasGrid) / n);
    std::printf("rows held after finding the last record / rows of the table ... ratio %.4f (target 0.01)\n",
                double(filasUltimo) / n);
    return 0;
}
