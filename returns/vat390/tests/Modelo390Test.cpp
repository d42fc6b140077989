// The core of return 390 from 2014 without a screen: the totals of the
// form, the checks before the file, the file's name, the record filled from
// the company and the boxes, the year routing between the windows, and the
// box store on the set's SQLite database and on Firebird.

#include "returns/vat390/NucleoModelo390.h"

#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using namespace pruebas;
using namespace ModelosPDF_XML;

// --- Totals ---------------------------------------------------------------------

struct TCasoTotales {
    const char* nombre;
    QList<QPair<int, double>> importes; // typed amounts
    QList<QPair<int, double>> numeros;  // typed number boxes
    QList<QPair<int, double>> esperado; // computed amounts
};

class Totales390 : public ::testing::TestWithParam<TCasoTotales> {};

TEST_P(Totales390, ThePassComputesTheFormsBoxes) {
    const TCasoTotales& k = GetParam();
    TCasillas390 c;
    for (auto [n, v] : k.importes)
        c.PonerI(n, v);
    for (auto [n, v] : k.numeros)
        c.Numeros[n] = v;
    CalcularTotales390(c);
    for (auto [n, v] : k.esperado)
        EXPECT_DOUBLE_EQ(c.I(n), v) << k.nombre << ": box " << n;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Totales390,
    ::testing::Values(
        TCasoTotales{"empty",
                     {},
                     {},
                     {{33, 0}, {34, 0}, {47, 0}, {64, 0}, {65, 0}, {84, 0}, {86, 0}, {92, 0}, {999, 0}, {108, 0}}},
        // Rounded once, on the sum: two thirds of a cent each make one cent.
        TCasoTotales{"sum rounded once", {{1, 0.004}, {3, 0.004}}, {}, {{33, 0.01}}},
        TCasoTotales{"general regime",
                     {{1, 1000}, {2, 40}, {3, 500}, {4, 50}, {5, 2000}, {6, 420}, {191, 100}, {62, 10}},
                     {},
                     {{33, 3500}, {34, 510}, {47, 510}, {49, 100}, {64, 110}, {65, 400}, {84, 400}, {86, 400}}},
        TCasoTotales{"a negative result", {{2, 100}, {191, 300}}, {}, {{47, 100}, {64, 300}, {65, -200}, {84, -200}, {86, -200}}},
        TCasoTotales{"common territory at 33 %", {{658, 333.33}}, {{1, 33}}, {{84, 333.33}, {999, 333.33}, {92, 110.00}}},
        TCasoTotales{"no common territory", {{658, 500}, {705, 7}}, {}, {{84, 500}, {858, 0}, {999, 0}, {859, 0}, {92, 0}}},
        TCasoTotales{"common territory at 80 %",
                     {{658, 500}, {705, 7}, {93, 10}},
                     {{1, 80}},
                     {{858, 500}, {999, 500}, {859, 7}, {92, 400}, {94, 397}}},
        TCasoTotales{"box 99 not below 0", {{1, 100}, {102, 300}}, {}, {{99, 0}, {108, 300}}},
        TCasoTotales{"activity A above its minimum",
                     {{733, 400}, {734, 300}, {739, 300}, {741, 100}},
                     {{21, 20}},
                     {{740, 1000}, {742, 900}, {744, 200}, {745, 900}, {74, 900}, {79, 900}, {83, 900}}},
        TCasoTotales{"activity A at its minimum",
                     {{733, 1000}, {741, 950}},
                     {{21, 20}},
                     {{740, 1000}, {742, 50}, {744, 200}, {745, 200}}},
        TCasoTotales{"activity A with a factor",
                     {{733, 1000}, {741, 100}},
                     {{20, 0.5}, {21, 20}},
                     {{742, 450}, {744, 100}, {745, 450}}},
        TCasoTotales{"activity D and the agricultural quotas",
                     {{672, 500}, {700, 30}, {704, 20}, {80, 5}, {81, 5}},
                     {},
                     {{679, 500}, {681, 500}, {684, 500}, {75, 50}, {79, 550}, {82, 10}, {83, 540}}},
        TCasoTotales{"deductible VAT by groups",
                     {{140, 10}, {154, 1}, {157, 20}, {188, 3}},
                     {},
                     {{155, 11}, {172, 20}, {189, 3}}}),
    [](const auto& i) {
        std::string s = i.param.nombre;
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return s;
    });

TEST(Totales390, Boxes653And654AreKeptEqualAndTheVolumeFollows) {
    TCasillas390 c;
    c.PonerI(99, 100);
    c.PonerI(653, 50);
    Calculo653_390(c, 653);
    EXPECT_DOUBLE_EQ(c.I(654), 50);
    EXPECT_DOUBLE_EQ(c.I(108), 150);
    c.PonerI(654, 20);
    Calculo653_390(c, 654);
    EXPECT_DOUBLE_EQ(c.I(653), 20);
    EXPECT_DOUBLE_EQ(c.I(108), 120);
}

// --- Checks ------------------------------------------------------------------------

RegistroModelo390 Valido() {
    RegistroModelo390 r;
    InicializarRegistroModelo390_2010(r);
    r.Textos[4] = "COMERCIO";
    r.Textos[10] = "1";
    return r;
}

TEST(Validacion390, AnActivityKeyOutOfRangeAndNoActivityGiveTwoRowsOnPageOne) {
    RegistroModelo390 r = Valido();
    EXPECT_TRUE(ValidarModelo390(r).isEmpty());
    r.Textos[4].clear();
    r.Textos[10] = "7";
    const QList<TErrorModelo390> e = ValidarModelo390(r);
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[0], (TErrorModelo390{1, 1, "Actividad principal obligatoria"}));
    EXPECT_EQ(e[1], (TErrorModelo390{2, 1, "La clave de la actividad principal debe estar comprendida entre 1 y 6"}));
    for (const char* clave : {"", "X", "0"}) {
        r.Textos[4] = "COMERCIO";
        r.Textos[10] = clave;
        EXPECT_EQ(ValidarModelo390(r).size(), 1) << clave;
    }
}

TEST(Validacion390, Box86MustEqualTheResultsOfTheLastPeriods) {
    RegistroModelo390 r = Valido();
    r.Importes[86] = 1000;
    r.Importes[95] = 1200;
    r.Importes[96] = 200;
    EXPECT_TRUE(ValidarModelo390(r).isEmpty());
    r.Importes[86] = 1000.01;
    const QList<TErrorModelo390> e = ValidarModelo390(r);
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].PAG, 6);
    EXPECT_EQ(e[0].TEX, "La casilla 86 debe ser igual a [95 - 96 - 524 - 97 - 98]");
}

TEST(Validacion390, ModuleUnitsTakeTwoDecimals) {
    const struct {
        int numero;
        double valor;
        int errores;
    } casos[] = {{7, 2.125, 1}, {7, 2.12, 0}, {7, 0, 0}, {24, 1.001, 1}, {39, 3.5, 0}, {20, 0.125, 0}};
    for (const auto& k : casos) {
        RegistroModelo390 r = Valido();
        r.Numeros[size_t(k.numero)] = k.valor;
        const QList<TErrorModelo390> e = ValidarModelo390(r);
        ASSERT_EQ(e.size(), k.errores) << k.numero << " " << k.valor;
        if (k.errores)
            EXPECT_EQ(e[0].PAG, 5);
    }
}

TEST(Fichero390, NamesByYearAndDeclarationType) {
    EXPECT_EQ(NombreFicheroModelo390(5, 2016, kSustitutiva390), "5_S390_2016.390");
    EXPECT_EQ(NombreFicheroModelo390(5, 2016, 1), "5_390_2016.390");
    EXPECT_EQ(NombreFicheroModelo390(5, 2014, kSustitutiva390), "5_390_2014.XML");
    EXPECT_EQ(NombreFicheroModelo390(5, 2014, 1), "5_390_2014.XML");
}

TEST(Fichero390, TheRecordTakesTheCompanyAndEveryBox) {
    TEmpresaActual e;
    e.Empresa = 5;
    e.NIF = "12345678Z";
    e.Nombre = "GARCIA PEREZ, JUAN";
    e.ApellidosFisicas = "GARCIA PEREZ";
    e.NombreFisicas = "JUAN";
    e.TipoEmpresa = 1;
    e.CodigoPostal = 8001;
    e.Provincia = "BARCELONA";
    TCasillas390 c;
    c.PonerI(95, 12.5);
    c.Textos[1] = "*";
    c.Numeros[6] = 3;
    c.Fechas[2] = 20150630;
    RegistroModelo390 r = RegistroModelo390Ventana(e, 2016, kSustitutiva390, "3900000000001", 20170130, "/f/", c);
    EXPECT_EQ(r.NombreFichero, "5_S390_2016.390");
    EXPECT_EQ(r.RutaFichero, "/f/");
    EXPECT_TRUE(r.Sustitutiva);
    EXPECT_EQ(r.Anterior, "3900000000001");
    EXPECT_EQ(r.TipodeEmpresa, tpFisica);
    EXPECT_EQ(r.RazonSocial, "GARCIA");
    EXPECT_EQ(r.Apellido2, "PEREZ");
    EXPECT_EQ(r.Nombre, "JUAN");
    EXPECT_EQ(r.NIFRep, "12345678Z");
    EXPECT_EQ(r.CodigoPostalRep, 8001);
    EXPECT_EQ(r.ProvinciaRep, "BARCELONA");
    EXPECT_DOUBLE_EQ(r.Importes[95], 12.5);
    EXPECT_EQ(r.Textos[1], "*");
    EXPECT_DOUBLE_EQ(r.Numeros[6], 3);
    EXPECT_EQ(r.Fechas[2], 20150630);
    EXPECT_TRUE(r.ControlErrores);
    // One surname: whole, no second one; an entity: its name.
    e.ApellidosFisicas = "GARCIA";
    r = RegistroModelo390Ventana(e, 2016, 1, "3900000000001", 0, "/f/", c);
    EXPECT_EQ(r.RazonSocial, "GARCIA");
    EXPECT_EQ(r.Apellido2, QString());
    EXPECT_FALSE(r.Sustitutiva);
    EXPECT_EQ(r.Anterior, QString());
    for (auto [tipo, esperado] : {std::pair{2, tpJuridica}, std::pair{3, tpComunidad}, std::pair{5, tpComunidad},
                                  std::pair{0, tpFisica}, std::pair{7, tpFisica}}) {
        e.TipoEmpresa = tipo;
        e.NIFRepresentante = "00000000T";
        r = RegistroModelo390Ventana(e, 2016, 1, {}, 0, "/f/", c);
        EXPECT_EQ(r.TipodeEmpresa, esperado) << tipo;
        if (tipo >= 2) {
            EXPECT_EQ(r.RazonSocial, e.Nombre) << tipo;
            EXPECT_EQ(r.NIFRep, "00000000T") << tipo;
        }
    }
}

TEST(Pantalla390, TheWindowHasTheFormsBoxes) {
    int importes = 0, textos = 0, numeros = 0, fechas = 0;
    QSet<QString> nombres;
    for (const TCasilla390& c : CasillasModelo390()) {
        nombres.insert(NombreCasilla390(c.Tipo, c.Numero));
        importes += c.Tipo == TTipoCasilla390::Importe;
        textos += c.Tipo == TTipoCasilla390::Texto;
        numeros += c.Tipo == TTipoCasilla390::Numero;
        fechas += c.Tipo == TTipoCasilla390::Fecha;
    }
    EXPECT_EQ(importes, 403);
    EXPECT_EQ(textos, 72);
    EXPECT_EQ(numeros, 51);
    EXPECT_EQ(fechas, 3);
    EXPECT_EQ(nombres.size(), 403 + 72 + 51 + 3); // each box on one page
}

TEST(Pantalla390, ControlNamesGiveTheirKindAndNumber) {
    TTipoCasilla390 t;
    int n = -1;
    ASSERT_TRUE(LeerNombreCasilla390("Importe524", t, n));
    EXPECT_EQ(t, TTipoCasilla390::Importe);
    EXPECT_EQ(n, 524);
    ASSERT_TRUE(LeerNombreCasilla390("NumeroX", t, n));
    EXPECT_EQ(t, TTipoCasilla390::Numero);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(LeerNombreCasilla390("Ejercicio", t, n));
    EXPECT_FALSE(LeerNombreCasilla390("importe5", t, n)); // exact case
}

// --- Routing ---------------------------------------------------------------------------

TEST(Rutas390, EachWindowHandsTheYearsOfTheOthers) {
    const struct {
        int ventana, ano, destino;
    } casos[] = {
        {kOpcion390, 2009, kOpcion390_2009},     {kOpcion390, 2008, kOpcion390_2004},
        {kOpcion390, 0, kOpcion390_2004},        {kOpcion390, 2010, kOpcion390_2010},
        {kOpcion390, 2011, kOpcion390_2010},     {kOpcion390, 2012, kOpcion390_2012},
        {kOpcion390, 2013, kOpcion390_2012},     {kOpcion390, 2014, 0},
        {kOpcion390, 2016, 0},                   {kOpcion390_2004, 2003, 0},
        {kOpcion390_2004, 0, 0},                 {kOpcion390_2004, 2014, kOpcion390},
        {kOpcion390_2009, 2009, 0},              {kOpcion390_2009, 2008, kOpcion390_2004},
        {kOpcion390_2010, 2016, kOpcion390},     {kOpcion390_2010, 2012, kOpcion390_2012},
        {kOpcion390_2012, 2011, kOpcion390_2010}, {kOpcion390_2012, 2013, 0},
        {kOpcion390_2003, 2016, 0},              {kOpcion390_2003, 2001, 0},
    };
    for (const auto& k : casos)
        EXPECT_EQ(OpcionRuta390(k.ventana, k.ano), k.destino) << k.ventana << " " << k.ano;
}

// --- Box store ------------------------------------------------------------------------

template <typename M> class Almacen390 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroCasillas390));
    }
    int Filas() {
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM \"001082\"")));
        return q.next() ? q.value(0).toInt() : -1;
    }
    static TClaveCasillas390 Clave(int tipo) { return {{"ANO", "TIPDEC", "EMP"}, {2015, tipo, 12}}; }
};

TYPED_TEST_SUITE(Almacen390, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Almacen390, OnlyBoxesThatHoldSomethingAreStoredAndReadBack) {
    TCasillas390 c;
    c.PonerI(95, 1234.56);
    c.PonerI(97, -0.75); // a negative amount keeps its sign
    c.PonerI(33, 0);     // not stored
    c.Textos[4] = "COMERCIO AL POR MENOR";
    c.Textos[62] = "*"; // ticked
    c.Textos[61] = "";  // unticked: no row
    c.Fechas[1] = 20150630;
    c.Numeros[6] = 2.5;
    c.Numeros[1] = 0;
    c.Enteros[3] = 7;
    GrabarCasillas390(kFicheroCasillas390, this->Clave(1), c);
    EXPECT_EQ(this->Filas(), 7);
    const TCasillas390 l = LeerCasillas390(kFicheroCasillas390, this->Clave(1));
    EXPECT_EQ(l, c);
    EXPECT_DOUBLE_EQ(l.I(97), -0.75);
    EXPECT_EQ(l.T(62), "*");
    EXPECT_EQ(l.F(1), 20150630);
    EXPECT_EQ(l.Enteros.value(3), 7);
    EXPECT_FALSE(l.Textos.contains(61));
}

TYPED_TEST(Almacen390, DeclarationTypesKeepTheirOwnRowsAndASaveReplacesThem) {
    TCasillas390 ordinaria, sustitutiva;
    ordinaria.PonerI(1, 100);
    ordinaria.PonerI(2, 21);
    sustitutiva.PonerI(1, 200);
    GrabarCasillas390(kFicheroCasillas390, this->Clave(1), ordinaria);
    GrabarCasillas390(kFicheroCasillas390, this->Clave(2), sustitutiva);
    EXPECT_EQ(this->Filas(), 3);
    // Box 2 cleared: its row goes.
    ordinaria.PonerI(2, 0);
    GrabarCasillas390(kFicheroCasillas390, this->Clave(1), ordinaria);
    EXPECT_EQ(this->Filas(), 2);
    EXPECT_EQ(LeerCasillas390(kFicheroCasillas390, this->Clave(1)), ordinaria);
    EXPECT_EQ(LeerCasillas390(kFicheroCasillas390, this->Clave(2)), sustitutiva);
    BorrarCasillas390(kFicheroCasillas390, this->Clave(1));
    EXPECT_EQ(this->Filas(), 1);
    EXPECT_EQ(LeerCasillas390(kFicheroCasillas390, this->Clave(1)), TCasillas390{});
}

TYPED_TEST(Almacen390, ARowOfAnUnknownKindIsSkipped) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroCasillas390, {2015, 1, 12, 9, 5}, {"TEX"}, {"OTRA"}));
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroCasillas390, {2015, 1, 12, 2, 5}, {"DUV"}, {10.0}));
    const TCasillas390 l = LeerCasillas390(kFicheroCasillas390, this->Clave(1));
    EXPECT_EQ(l.NoVacias(), 1);
    EXPECT_DOUBLE_EQ(l.I(5), 10);
}

} // namespace
