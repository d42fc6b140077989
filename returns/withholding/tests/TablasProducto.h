#pragma once
// The tables of the installation's own catalogue on a test engine: the
// catalogue is laid down once from install/, and a file of it is added to
// the test set's catalogue and created on its connection.

#include "app/Plantilla.h"
#include "data/tests/Motores.h"
#include "opening/Catalogo.h"

#include <QTemporaryDir>

namespace pruebas {

// The installation's catalogue, laid down once.
inline const TCatalogoProducto& CatalogoProducto() {
    static QTemporaryDir dir;
    static const TCatalogoProducto cat = [] {
        const TResultadoPlantilla p =
            InstalarPlantilla(QString(QBX_SOURCE_DIR) + "/install", dir.path() + "/QBX");
        EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
        return CargarCatalogo(dir.path() + "/QBX", "QBXIMP");
    }();
    return cat;
}

// Adds file `numero` of the installation's catalogue and creates its table
// (in place of the test set's own file of that number, when it has one).
inline void CrearTablaProducto(const QString& conexion, int numero) {
    const TCatalogoProducto& p = CatalogoProducto();
    ASSERT_NE(p.fichero(numero), nullptr) << numero;
    if (Catalogo().Definicion(numero)) {
        QSqlQuery q(QSqlDatabase::database(conexion));
        q.exec(QString("DROP TABLE \"001%1\"").arg(numero % 1000, 3, 10, QChar('0')));
        TablaFicheros().CerrarTodos();
    }
    TCatalogo& c = Catalogo();
    c.AnadirFichero(numero, false, QString::number(numero));
    for (const TFilaCampo& f : p.camposDe(numero))
        c.AnadirCampo(numero, f.CAM, f.TIP, f.LON, f.esClave(), f.NOM);
    ASSERT_NO_FATAL_FAILURE(CrearTabla(conexion, Catalogo(), numero));
}

} // namespace pruebas
