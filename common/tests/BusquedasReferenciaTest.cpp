#include "common/BusquedasReferencia.h"
#include "app/Aplicacion.h"
#include "app/Plantilla.h"
#include "app/Referencias.h"
#include "data/Acceso.h"
#include "data/Catalogo.h"
#include "data/Conexion.h"
#include "data/Sentencias.h"
#include "data/TablaFicheros.h"
#include "platform/testsupport/Ficheros.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// An installation laid down from the repository's template.
class BusquedasReferencia : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(InstalarPlantilla(QString(QBX_SOURCE_DIR) + "/install", dir.path() + "/raiz").instalada);
        a.DiscoPrograma = dir.path();
        a.RutaRaiz = "/raiz";
        ASSERT_EQ(ObtenerAplicacion(), &a);
    }
    void TearDown() override { TablaFicheros().CerrarTodos(); }
    QTemporaryDir dir;
    TAplicacion a;
};

} // namespace

TEST_F(BusquedasReferencia, NombresDeLosFicherosDeReferencia) {
    EXPECT_EQ(NombreProvincia(39002), "Cantabria");
    EXPECT_EQ(NombreProvincia(8001), "Barcelona");
    EXPECT_EQ(NombreProvincia(99001), "");
    EXPECT_EQ(NombreDelegacion(28050), "Madrid");
    EXPECT_EQ(NombreBanco(2100), "CaixaBank");
    EXPECT_EQ(NombreBanco(1), "");
    EXPECT_EQ(NombreAdministracion(28600), ""); // shipped empty
    // Kept while the file is open; built again once it is closed.
    pruebas::EscribirCp1252(dir.path() + "/raiz/QBXUTIL/FICHEROS/FICN010.TXT", "2100,Caja nueva\r\n");
    EXPECT_EQ(NombreBanco(2100), "CaixaBank");
    TablaFicheros().CerrarFichero(913);
    EXPECT_EQ(NombreBanco(2100), "Caja nueva");
    // A reference file that cannot be read is an error for the caller.
    QFile::remove(dir.path() + "/raiz/QBXUTIL/FICHEROS/FICN011.TXT");
    TablaFicheros().CerrarFichero(914);
    EXPECT_THROW(NombreAdministracion(28600), std::runtime_error);
}

TEST_F(BusquedasReferencia, TextoDeUnaOpcion) {
    a.Opciones[50] = "Segunda de la tres";
    EXPECT_EQ(TextoOpcion(3, 2), "Segunda de la tres");
    for (auto [o, p] : {std::pair{0, 1}, {101, 1}, {3, 0}, {3, 25}, {-1, -1}})
        EXPECT_EQ(TextoOpcion(o, p), "") << o << "," << p;
}

namespace {

const char* const kConexion = "qbx_busquedas";

// The common set on SQLite with file 45005 as its catalogue defines it.
class CodigosPostales : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        a.HayQBXComun = true;
        a.ConexionQBX = kConexion;
        a.TipoBD = kTipoBDEscritorio;
        ASSERT_TRUE(AbrirConexionSQLite(kConexion, dir.filePath("QBX.sqlite")).isEmpty());
        Catalogo().AnadirFichero(45005, false, "Códigos postales");
        ASSERT_TRUE(Catalogo().AnadirCampo(45005, "COD", 2, 0, true));
        ASSERT_TRUE(Catalogo().AnadirCampo(45005, "NOM", 1, 50, false));
        ASSERT_TRUE(Catalogo().AnadirCampo(45005, "MUN", 2, 0, false));
        TFichero def = *Catalogo().Definicion(45005);
        def.stNombre = TablaFicheros().NombreTabla(45005);
        QSqlDatabase db = QSqlDatabase::database(kConexion);
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(TextoCrearTabla(db.driver(), DialectoDe(db), def))) << q.lastError().text().toStdString();
    }
    void TearDown() override {
        TablaFicheros().CerrarTodos();
        CerrarConexion(kConexion);
    }
    std::pair<int, QString> leer(int cp) {
        int m = -1;
        QString p = "x";
        PoblacionCodigoPostal(cp, m, p);
        return {m, p};
    }
    QTemporaryDir dir;
    TAplicacion a;
};

} // namespace

TEST_F(CodigosPostales, LeerYGrabarLaPoblacion) {
    EXPECT_EQ(leer(39002), (std::pair<int, QString>{0, ""}));
    GrabarPoblacionCodigoPostal(39002, 39075, "Santander");
    EXPECT_EQ(leer(39002), (std::pair<int, QString>{39075, "Santander"}));
    // Municipality 0 keeps the stored one; a new code stores 0.
    GrabarPoblacionCodigoPostal(39002, 0, QString::fromUtf8("Santander (Cantabria)"));
    EXPECT_EQ(leer(39002), (std::pair<int, QString>{39075, QString::fromUtf8("Santander (Cantabria)")}));
    GrabarPoblacionCodigoPostal(39300, 0, "Torrelavega");
    EXPECT_EQ(leer(39300), (std::pair<int, QString>{0, "Torrelavega"}));
    // Nothing for postal code 0, an empty name or without the common set.
    GrabarPoblacionCodigoPostal(0, 1, "Nada");
    GrabarPoblacionCodigoPostal(39400, 1, "");
    a.HayQBXComun = false;
    GrabarPoblacionCodigoPostal(39500, 1, "Sin conjunto");
    EXPECT_EQ(leer(39002), (std::pair<int, QString>{0, ""}));
    a.HayQBXComun = true;
    EXPECT_EQ(leer(0), (std::pair<int, QString>{0, ""}));
    EXPECT_EQ(leer(39400), (std::pair<int, QString>{0, ""}));
    EXPECT_EQ(leer(39500), (std::pair<int, QString>{0, ""}));
    // Quotes and separators in a name are stored as typed.
    GrabarPoblacionCodigoPostal(39600, 1, "O'Donnell; DROP");
    EXPECT_EQ(leer(39600).second, "O'Donnell; DROP");
}
