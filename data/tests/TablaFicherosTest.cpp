/*
 * Tests the table of open files, which gives each file number a slot and mirrors the slots in the
 * application object. The fixture registers far more files than there are slots, so the limit can
 * be reached. Opening returns false on success and true when refused, and the slot comes back
 * through the second argument. The remaining tests check how a file number decides its database
 * kind and table name, and how a definition is read back from a real schema.
 */
#include "data/tests/Motores.h"

namespace {

using namespace pruebas;

class TablaDeFicheros : public ::testing::Test {
protected:
    void SetUp() override {
        // Abrir gives back an error text, so empty means the environment opened.
        ASSERT_TRUE(entorno.Abrir().isEmpty());
        TCatalogo& c = Catalogo();
        for (int n = 20; n <= 400; ++n) {
            c.AnadirFichero(n, false);
            c.AnadirCampo(n, "COD", 2, 0, true);
        }
        c.AnadirFichero(11, false);
        c.AnadirCampo(11, "COD", 2, 0, true);
    }
    void TearDown() override { entorno.Cerrar(); }
    TTablaFicheros& t() { return TablaFicheros(); }
    TEntorno entorno{11};
};

TEST_F(TablaDeFicheros, ElMismoFicheroElMismoHuecoYLosHuecosLibresSeReutilizan) {
    int a = 0, b = 0, c = 0, d = 0;
    EXPECT_FALSE(t().AbrirFicheroAplicacion(20, a));
    EXPECT_FALSE(t().AbrirFicheroAplicacion(21, b));
    EXPECT_FALSE(t().AbrirFicheroAplicacion(22, c));
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(t().AbrirFicheroAplicacion(21, d));
    EXPECT_EQ(d, 2);
    t().CerrarFichero(21);
    // A closed slot is marked with 0 and the later slots keep their numbers, so indices that
    // callers hold for other files stay valid.
    EXPECT_EQ(t().IndiceFic(2), 0);
    // File 11 never takes a free slot.
    EXPECT_FALSE(t().AbrirFicheroAplicacion(11, d));
    EXPECT_EQ(d, 4);
    // An ordinary file does take the free slot: 23 goes into slot 2, left by 21.
    EXPECT_FALSE(t().AbrirFicheroAplicacion(23, d));
    EXPECT_EQ(d, 2);
    // The slot numbers are seen in the application object too.
    EXPECT_EQ(entorno.app().IndiceFic[2], 23);
    EXPECT_EQ(entorno.app().Claves[2], "COD");
    EXPECT_EQ(entorno.app().TablaFic, 4);
    entorno.app().CerrarFichero(23);
    EXPECT_EQ(entorno.app().IndiceFic[2], 0);
}

TEST_F(TablaDeFicheros, NuncaEscribeMasAllaDeLosTrescientosHuecos) {
    int indice = 0;
    // Files 20 to 319 are exactly 300, so file 20 gets slot 1 and file 319 slot 300.
    for (int n = 20; n < 320; ++n)
        ASSERT_FALSE(t().AbrirFicheroAplicacion(n, indice)) << n;
    EXPECT_EQ(t().TablaFic(), 300);
    indice = -5;
    EXPECT_TRUE(t().AbrirFicheroAplicacion(320, indice)); // refused
    // A refusal leaves the caller's variable as it was.
    EXPECT_EQ(indice, -5);
    EXPECT_EQ(t().TablaFic(), 300);
    EXPECT_THROW(BuscarClave1(320, 1), TErrorDatos);
    // A file already open is still reached; a closed slot makes room.
    EXPECT_FALSE(t().AbrirFicheroAplicacion(20, indice));
    EXPECT_EQ(indice, 1);
    t().CerrarFichero(25);
    EXPECT_FALSE(t().AbrirFicheroAplicacion(320, indice));
    // File 25 was the sixth one opened, so closing it frees slot 6 for file 320.
    EXPECT_EQ(indice, 6);
    t().CerrarTodos();
    EXPECT_EQ(t().TablaFic(), 0);
    EXPECT_EQ(entorno.app().TablaFic, 0);
}

TEST_F(TablaDeFicheros, TiposDeBaseDeDatos) {
    int indice = 77;
    EXPECT_EQ(t().EsParadox(99000), 1);
    // Files 99000 and 905 keep their kinds whatever TipoBD says; only file 7 follows it in the
    // checks below.
    EXPECT_EQ(t().EsParadox(905), 2);
    EXPECT_EQ(t().EsParadox(7), 1);
    entorno.app().TipoBD = kTipoBDSQLServer;
    EXPECT_EQ(t().EsParadox(7), 3);
    EXPECT_EQ(t().EsParadox(99000), 1);
    entorno.app().TipoBD = kTipoBDFirebird;
    EXPECT_EQ(t().EsParadox(7), 0);
    EXPECT_EQ(t().EsParadox(99000), 1);
    EXPECT_EQ(t().EsParadox(905), 2);
    entorno.app().TipoBD = kTipoBDEscritorio;
    // A working table has no slot: the caller's variable is left alone.
    entorno.app().FicherosTemporalesSqlIte << 30;
    EXPECT_EQ(t().EsParadox(30), 10);
    entorno.app().ConexionTemporales = entorno.conexion();
    EXPECT_FALSE(t().AbrirFicheroAplicacion(30, indice));
    EXPECT_EQ(indice, 77);
    int def = -1;
    EXPECT_NE(t().CogerFicheroTratar(30, def, true), nullptr);
    // For a working table def comes back as 0, which is not a slot, since slots start at 1.
    EXPECT_EQ(def, 0);
    EXPECT_EQ(t().CogerFicheroTratar(30, def, true)->stNombre, "001030");
    // File 20 has not been opened in this test and is no working table, so nothing is found.
    EXPECT_EQ(t().CogerFicheroTratar(20, def, true), nullptr);
}

TEST_F(TablaDeFicheros, NumerosQueNoSeSirvenNoEncuentranNada) {
    EXPECT_FALSE(BuscarClave1(13005, 1)); // another product, not installed
    EXPECT_FALSE(BuscarClave1(924, 1));   // a reference number without a table
    EXPECT_THROW(BuscarClave1(450, 1), TErrorDatos); // not in the catalogue
    EXPECT_EQ(t().NombreTabla(7), "001007");
    // File 45006 keeps its last three digits after another prefix, while file 7 is padded to three
    // digits.
    EXPECT_EQ(t().NombreTabla(45006), "QBX006");
}

TEST(DefinicionDeEsquema, TiposDeLasColumnas) {
    QTemporaryDir dir;
    ASSERT_TRUE(AbrirConexionSQLite("esquema", dir.filePath("t.sdb")).isEmpty());
    {
        // The block ends the query's life before the connection is closed; Qt expects no query in
        // use when a connection is removed.
        QSqlQuery q(QSqlDatabase::database("esquema"));
        ASSERT_TRUE(q.exec("CREATE TABLE \"001045\" (COD INTEGER NOT NULL, NOM VARCHAR(40), "
                           "IMP DECIMAL(15,4), OBS TEXT, PRIMARY KEY (COD))"));
    }
    const TFichero f = DefinicionDeEsquema("esquema", "001045", 45);
    ASSERT_EQ(f.stNumeroCampos, 4);
    EXPECT_EQ(f.GetCampo("COD").TipoDato, kDatoEntero);
    EXPECT_TRUE(f.GetCampo("COD").EsClave);
    EXPECT_EQ(f.GetCampo("NOM").TipoDato, kDatoTexto);
    EXPECT_EQ(f.GetCampo("NOM").Tamano, 40);
    EXPECT_EQ(f.GetCampo("IMP").TipoCampo, TiposDeCampos::tcNumero);
    // The precision of DECIMAL(15,4) is not taken as a length; only text columns such as NOM carry
    // one here.
    EXPECT_EQ(f.GetCampo("IMP").Tamano, 0);
    EXPECT_EQ(f.GetCampo("OBS").TipoCampo, TiposDeCampos::tcTexto);
    // Positions count from 1, so the fourth column has 4.
    EXPECT_EQ(f.GetCampo("OBS").Posicion, 4);
    // A table that does not exist gives a definition without fields, and the apostrophe in its
    // name does no harm.
    EXPECT_EQ(DefinicionDeEsquema("esquema", "no'existe", 1).stNumeroCampos, 0);
    CerrarConexion("esquema");
}

} // namespace
