#pragma once
// The tables of the installation's own catalogue on a test engine: the
// catalogue is laid down once from install/, and a file of it is added to
// the test set's catalogue and created on its connection.

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "app/Plantilla.h"
#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "data/tests/Motores.h"
#include "opening/Catalogo.h"
#include "returns/comun/TablasComplementarias.h"
#include "returns/withholding/tests/TablasHermanas.h"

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

// A table of a sibling product's books in the test catalogue: "NAME:t"
// with t = i integer, s text, r amount; created on the connection in place
// of any table of that number.
inline void TablaLibro(const QString& conexion, int n, const QStringList& claves, const QStringList& campos) {
    if (Catalogo().Definicion(n)) {
        QSqlQuery q(QSqlDatabase::database(conexion));
        q.exec(QString("DROP TABLE \"001%1\"").arg(n % 1000, 3, 10, QChar('0')));
        TablaFicheros().CerrarTodos();
    }
    Tabla(n, claves, campos);
    ASSERT_NO_FATAL_FAILURE(CrearTabla(conexion, Catalogo(), n));
}

// What a return window's test starts from: the companies table and the
// return's table `tabla` (with the table of its earlier complementaries
// where it keeps them), company 12 stored with the fields given and
// active, the drafts' layouts of the source tree and the agency folder.
inline void PrepararVentanaModelo(const QString& conexion, int tabla, const QStringList& campos,
                                  const QVariantList& valores, const QString& carpetaAEAT) {
    ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(conexion, 1));
    ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(conexion, tabla));
    // The earlier complementaries the return keeps, where it keeps them.
    const int anteriores = FicheroComplementariasAnteriores(tabla);
    if (anteriores != 0)
        CrearTablaProducto(conexion, anteriores);
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {12}, campos, valores));
    EmpresaGrabada(12);
    TAplicacion* a = ObtenerAplicacion();
    ASSERT_NE(a, nullptr);
    a->EmpresaActual = 12;
    a->DiscoPrograma = QBX_SOURCE_DIR;
    a->RutaRaiz = "/install";
    ParametrosActual().RutaFicherosAEAT = carpetaAEAT + "/";
}

} // namespace pruebas
