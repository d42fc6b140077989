// The imports of return 390 inside the ERP product: the linked accounting
// product's tables are its own numbers + 8000 and the estimation
// product's + 41000, reached on the linked sets' own databases (SQLite
// files beside the ERP's set), joined fields and finds included.

#include "returns/vat390/ImportacionContable390.h"
#include "returns/vat390/ImportacionEstimacion390.h"
#include "returns/vat390/ImportacionModelo390.h"

#include "app/ParametrosActual.h"
#include "companies/EmpresaActual.h"
#include "returns/vat390/tests/PruebaHermanos390.h"

namespace {

using namespace pruebas;

// Sets up an ERP installation with its two linked products: one SQLite database for product 8 and
// one for product 41, next to the ERP's own. The tests create the linked tables there, fill them,
// switch on one of the two flags and call CalcularModelo390, so the route to the linked data is
// checked as well as the sums.
class ImportacionERP390 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(entorno.Abrir().isEmpty());
        entorno.app().FAplicacion = "DIDIZO";
        // The product number keys the application's maps and the connection name, and the set name
        // gives the database file: product 8 works on C01.sqlite, product 41 on E01.sqlite.
        for (const auto& [programa, set] : {std::pair{8, "C01"}, std::pair{41, "E01"}}) {
            entorno.app().ExisteAplicacion[programa] = true;
            entorno.app().BDAPlicacion[programa] = set;
            ASSERT_TRUE(AbrirConexionSQLite(NombreConexionAplicacion(programa), entorno.ruta(QString(set) + ".sqlite"))
                            .isEmpty());
        }
    }
    void TearDown() override {
        // The flags live outside the fixture, so a value left true would carry over into the next
        // test of the process.
        ParametrosActual().TieneCON = ParametrosActual().TieneEST = false;
        // Tables are closed while their connections still exist; the other order would leave open
        // queries on databases already gone.
        TablaFicheros().CerrarTodos();
        for (int programa : {8, 41})
            CerrarConexion(NombreConexionAplicacion(programa));
        entorno.Cerrar();
    }
    // A table of the linked product `programa`, numbered in the ERP's block.
    static void TablaEnlazada(int programa, int n, const QStringList& claves, const QStringList& campos) {
        // The number carries the block: programa 8 gives 8000 + n and programa 41 gives 41000 + n.
        // The definition goes in first because CrearTabla is handed the catalogue and just the
        // number.
        Tabla(programa * 1000 + n, claves, campos);
        // A failure here returns from the helper alone, not from the test, which is why the
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE again.
        ASSERT_NO_FATAL_FAILURE(CrearTabla(NombreConexionAplicacion(programa), Catalogo(), programa * 1000 + n,
                                           programa == 8 ? "C01" : "E01"));
    }
    TEntorno entorno{11};
};

TEST_F(ImportacionERP390, TheLinkedAccountingBookIsReadInItsBlock) {
    ASSERT_NO_FATAL_FAILURE(TablaEnlazada(8, kFacturasContabilidad390, {"EJE:s", "SER:s", "COD:i"},
                                          QStringList{"FEC:i", "ASITIP:i", "DOB:s", "TIPFAC:i", "SUB2:s", "TOTFAC:r",
                                                      "IMPCOB:r", "PROIVA:s", "IMP2:r"} +
                                              Cuatro("BIVA") + Cuatro("PIVA") + Cuatro("CIVA") + Cuatro("BREC") +
                                              Cuatro("PREC") + Cuatro("CREC")));
    ASSERT_NO_FATAL_FAILURE(
        TablaEnlazada(8, kCobrosContabilidad390, {"EJE:s", "SER:s", "DOC:i", "LIN:i"}, {"FECPAG:i", "IMPPAG:r"}));
    ASSERT_NO_FATAL_FAILURE(TablaEnlazada(8, kResultadosContabilidad390, {"ANO:i", "PER:i", "TIPDEC:i"},
                                          {"IMPING:r", "IMPDEV:r", "IMPCOM:r", "CAS67:r", "CAS44:r", "CAS34:r",
                                           "PRO4:r", "PRO7:r", "PRO8:r", "PRO10:r", "PRO16:r", "PRO18:r", "PRO21:r"}));
    ASSERT_NO_FATAL_FAILURE(
        TablaEnlazada(8, kProrrataContabilidad390, {"ANO:i"}, {"TIPPRO:i", "PROINI:r", "PROFIN:r"}));
    const int f = kBaseContabilidadERP390 + kFacturasContabilidad390;
    // ASITIP 1 makes it a sale (the purchase below has 2) and the asterisk in SUB2 puts it under
    // the cash criterion. TOTFAC 121 is base 100 plus quota 21, the total that collections are
    // measured against.
    const TValores390 linea{{"ASITIP", 1}, {"TIPFAC", 0}, {"DOB", ""},    {"BIVA1", 100.0}, {"PIVA1", 21.0},
                            {"CIVA1", 21.0}, {"TOTFAC", 121.0}, {"SUB2", "*"}};
    // A cash-criterion sale of the year before collected in the year, and
    // one of the year collected in part.
    ASSERT_NO_FATAL_FAILURE(AltaHermana(f, {"2014", "A", 1}, TValores390{{"FEC", 20141215}, {"IMPCOB", 121.0}} + linea));
    ASSERT_NO_FATAL_FAILURE(AltaHermana(f, {"2015", "A", 1}, TValores390{{"FEC", 20150310}} + linea));
    // The key repeats the invoice's year, series and number and adds a line; the date of the money
    // is in FECPAG, so this collects a 2014 invoice in 2015.
    ASSERT_NO_FATAL_FAILURE(AltaHermana(kBaseContabilidadERP390 + kCobrosContabilidad390, {"2014", "A", 1, 1},
                                        {{"FECPAG", 20150110}, {"IMPPAG", 121.0}}));
    // Half of the 121, which leaves base 50 and quota 10.5 for the year.
    ASSERT_NO_FATAL_FAILURE(AltaHermana(kBaseContabilidadERP390 + kCobrosContabilidad390, {"2015", "A", 1, 1},
                                        {{"FECPAG", 20150610}, {"IMPPAG", 60.5}}));
    ASSERT_NO_FATAL_FAILURE(AltaHermana(kBaseContabilidadERP390 + kResultadosContabilidad390, {2015, 1, 1},
                                        {{"IMPING", 40.0}}));
    // A purchase under the pro-rata deducts by the linked books' final
    // percentage of the year.
    ASSERT_NO_FATAL_FAILURE(AltaHermana(f, {"2015", "B", 1},
                                        {{"FEC", 20150320}, {"ASITIP", 2}, {"TIPFAC", 0}, {"DOB", ""},
                                         {"BIVA1", 100.0}, {"PIVA1", 21.0}, {"CIVA1", 21.0}, {"TOTFAC", 121.0},
                                         {"PROIVA", "*"}}));
    ASSERT_NO_FATAL_FAILURE(AltaHermana(kBaseContabilidadERP390 + kProrrataContabilidad390, {2015},
                                        {{"TIPPRO", 1}, {"PROFIN", 50.0}}));
    // True because the 2014 sale has a collection dated in 2015, even though its IMPCOB equals its
    // total.
    EXPECT_TRUE(HayCriterioCajaAnteriorFacturas390(2015, kBaseContabilidadERP390));

    ParametrosActual().TieneCON = true;
    TCasillas390 c;
    CalcularModelo390(c, 2015, 1, TEmpresaActual{});
    // 100 from the 2014 sale collected in full plus 50 from the half-collected one of 2015; the
    // quotas follow as 21 + 10.5.
    EXPECT_DOUBLE_EQ(c.I(647), 150);
    EXPECT_DOUBLE_EQ(c.I(648), 31.5);
    // The whole base of the 2015 sale, whatever was collected of it; the 2014 sale is not in this
    // box.
    EXPECT_DOUBLE_EQ(c.I(653), 100);
    EXPECT_DOUBLE_EQ(c.I(95), 40);
    EXPECT_DOUBLE_EQ(c.I(605), 100);
    // The purchase's quota of 21 at the PROFIN of 50 percent; its base stays whole in box 605.
    EXPECT_DOUBLE_EQ(c.I(606), 10.5);
}

TEST_F(ImportacionERP390, TheLinkedEstimationRecordsAreReadInTheirBlock) {
    ASSERT_NO_FATAL_FAILURE(TablaEnlazada(41, kActividadesEstimacion390, {"EMP:i", "COD:i"},
                                          {"NOM:s", "TIP:i", "EPI:s", "FECINI:i", "FECFIN:i", "INDIVA:r", "NO310:s",
                                           "PROIVA:s", "TIPPR4:i", "TIPPR5:i", "TIPPR6:i", "PROFI4:r", "PROFI5:r",
                                           "PROFI6:r"}));
    const QStringList registro = QStringList{"FEC:i", "TIP:i", "TOT:r", "IMPCOB:r", "CRICAJ:s", "NO303:s", "PROIVA:s"} +
                                 Cuatro("BAS") + Cuatro("IVA") + Cuatro("CUO") + Cuatro("REC") + Cuatro("CUORE");
    for (int n : {kEmitidasEstimacion390, kRecibidasEstimacion390})
        ASSERT_NO_FATAL_FAILURE(TablaEnlazada(41, n, {"ANO:i", "EMP:i", "ACT:i", "NUM:i"}, registro));
    ASSERT_NO_FATAL_FAILURE(TablaEnlazada(41, kCobrosEstimacion390,
                                          {"TIP:i", "ANO:i", "EMP:i", "ACT:i", "NUM:i", "PAG:i"},
                                          {"IMPPAG:r", "FECPAG:i"}));
    ASSERT_NO_FATAL_FAILURE(
        TablaEnlazada(41, kOtrosModulosEstimacion390, {"ANO:i", "EMP:i", "ACT:i", "TRI:i"}, {"BAS:r", "IVA:r"}));
    ASSERT_NO_FATAL_FAILURE(TablaEnlazada(41, kDatosModulosEstimacion390, {"ANO:i", "EMP:i", "ACT:i"}, {"INDTEM:r"}));
    ASSERT_NO_FATAL_FAILURE(TablaEnlazada(41, kModelos303Estimacion390, {"ANO:i", "EMP:i", "PER:i", "TIPDEC:i"},
                                          {"IMPING:r", "IMPDEV:r", "IMPCOM:r", "CAS44:r", "CAS67:r"}));
    const int b = kBaseEstimacionERP390;
    // FECFIN 0 leaves the activity open, so it counts in 2015. The fields ending in 5 serve that
    // year: TIPPR5 1 comes out as the letter G and PROFI5 as the 50 percent.
    ASSERT_NO_FATAL_FAILURE(AltaHermana(b + kActividadesEstimacion390, {3, 1},
                                        {{"NOM", "TALLER"}, {"TIP", 1}, {"EPI", "6912"}, {"FECINI", 20100101},
                                         {"FECFIN", 0}, {"PROIVA", "*"}, {"TIPPR5", 1}, {"PROFI5", 50.0}}));
    const TValores390 linea{{"FEC", 20150310}, {"TIP", 0}, {"BAS1", 100.0}, {"IVA1", 21.0}, {"CUO1", 21.0},
                            {"TOT", 121.0}};
    ASSERT_NO_FATAL_FAILURE(AltaHermana(b + kEmitidasEstimacion390, {2015, 3, 1, 1}, linea));
    ASSERT_NO_FATAL_FAILURE(
        AltaHermana(b + kRecibidasEstimacion390, {2015, 3, 1, 1}, linea + TValores390{{"PROIVA", "*"}}));
    ASSERT_NO_FATAL_FAILURE(AltaHermana(b + kModelos303Estimacion390, {2015, 3, 4, 1}, {{"CAS44", 0.5}}));

    ParametrosActual().TieneEST = true;
    TCasillas390 c;
    CalcularModelo390(c, 2015, 3, TEmpresaActual{});
    EXPECT_DOUBLE_EQ(c.I(5), 100);
    EXPECT_DOUBLE_EQ(c.I(605), 100);
    // 21 at 50 percent is 10.5, less the CAS44 of 0.5 from the stored fourth-quarter return.
    EXPECT_DOUBLE_EQ(c.I(606), 10);
    EXPECT_EQ(c.T(46), "TALLER");
    EXPECT_EQ(c.T(64), "G");
    EXPECT_DOUBLE_EQ(c.N(47), 50);
}

} // namespace
