// Return 202 without a screen: the window that serves each exercise and
// period, the periods and exercises refused, the rate lists of the designs,
// the formulas of each design as a table of cases, the return carried into
// its complementary one (on SQLite and on Firebird) and the agency file of
// the design from 2015 byte for byte as its writer makes it.

#include "returns/instalments/NucleoModelo202.h"

#include "output/FicheroAEAT.h"
#include "returns/instalments/tests/Prueba202.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace pruebas;

// --- Routing -------------------------------------------------------------------

TEST(Modelo202, EveryExerciseAndPeriodFrom2008To2016LandsInTheWindowOfItsDesign) {
    struct Fila {
        int ano;
        int opciones[3]; // periods 1, 2 and 3
    };
    const Fila tabla[] = {
        {2008, {13, 13, 13}},    {2009, {13, 13, 13}},    {2010, {71, 71, 71}},
        {2011, {71, 71, 71}},    {2012, {71, 151, 151}},  {2013, {151, 151, 152}},
        {2014, {152, 152, 152}}, {2015, {153, 153, 153}}, {2016, {153, 153, 153}},
    };
    const int ventanas[] = {kOpcion202Hasta2009, kOpcion202Desde2010, kOpcion202Desde2012, kOpcion202Desde2013,
                            kOpcion202Desde2015};
    for (const Fila& f : tabla)
        for (int p = 1; p <= 3; ++p) {
            const int esperada = f.opciones[p - 1];
            EXPECT_EQ(VentanaModelo202(f.ano, p), esperada) << f.ano << "/" << p;
            // Each window keeps what it serves and hands over the rest, to
            // the same window whichever window it starts from.
            for (int v : ventanas)
                EXPECT_EQ(OpcionModelo202(v, f.ano, p), v == esperada ? 0 : esperada)
                    << "window " << v << " " << f.ano << "/" << p;
        }
    // A period refused (0) still routes by the exercise: 2013 goes to the
    // design of its first periods; 2012 and exercise 0 decide nothing.
    EXPECT_EQ(VentanaModelo202(2013, 0), kOpcion202Desde2012);
    EXPECT_EQ(VentanaModelo202(2012, 0), 0);
    EXPECT_EQ(VentanaModelo202(0, 2), 0);
    EXPECT_EQ(VentanaModelo202(2009, 0), kOpcion202Hasta2009);
}

TEST(Modelo202, ThreePeriodsAYearProposedByTheMonth) {
    const int esperado[12] = {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3};
    for (int mes = 1; mes <= 12; ++mes)
        EXPECT_EQ(PeriodoPropuesto202(QDate(2016, mes, 15)), esperado[mes - 1]) << mes;
}

TEST(Modelo202, APeriodOutsideOneToThreeAndAnExerciseBeforeTheFirstDesignAreRefused) {
    for (int p : {1, 2, 3})
        EXPECT_TRUE(ComprobarPeriodo202(p, false).isEmpty()) << p;
    for (int p : {0, 4, 12, -1}) {
        EXPECT_EQ(ComprobarPeriodo202(p, false),
                  (QStringList{"Periodo incorrecto", QString::fromUtf8("Periodos válidos: 1, 2, 3")}))
            << p;
        EXPECT_EQ(ComprobarPeriodo202(p, true).value(1),
                  "Los periodos son <1> 20 abril <2> 20 octubre <3> 20 diciembre");
    }
    EXPECT_TRUE(ComprobarEjercicio202(kPrimerAnoModelo202).isEmpty());
    EXPECT_TRUE(ComprobarEjercicio202(2016).isEmpty());
    EXPECT_EQ(ComprobarEjercicio202(1999), "El modelo 202 no existe para ejercicios anteriores a 2002");
}

// --- Rates -----------------------------------------------------------------------

TEST(Modelo202, TheRateListsOfTheDesignsAndTheirCodes) {
    struct Caso {
        TDiseno202 diseno;
        int indice;
        const char *mostrado, *fichero, *borrador;
    };
    const Caso casos[] = {
        {TDiseno202::Desde2015, 1, "1", "01", "1"},       {TDiseno202::Desde2015, 5, "28", "28", "28"},
        {TDiseno202::Desde2015, 8, "0", "00", "0"},       {TDiseno202::Desde2015, 9, "4/28", "4/28", "4/28"},
        {TDiseno202::Desde2015, 15, "33/28", "33/28", "33/28"},
        {TDiseno202::Desde2016, 1, "1", "01", "1"},       {TDiseno202::Desde2016, 5, "30", "30", "30"},
        {TDiseno202::Desde2016, 6, "0", "00", "0"},       {TDiseno202::Desde2016, 9, "30/25", "30/25", "30/25"},
        {TDiseno202::Desde2013, 8, "04/30", "04/30", "04/30"}, {TDiseno202::Desde2013, 12, "0", "00", "0"},
        {TDiseno202::Desde2013, 13, "15/20", "15/20", "15/20"},
        // The design of 2012 drafts the code itself.
        {TDiseno202::Desde2012, 1, "1", "01", "01"},      {TDiseno202::Desde2012, 11, "35/30", "35/30", "35/30"},
    };
    for (const Caso& c : casos) {
        const TTipoGravamen202 g = TipoGravamen202(c.diseno, c.indice);
        EXPECT_EQ(g.Mostrado, c.mostrado) << int(c.diseno) << "/" << c.indice;
        EXPECT_EQ(g.Fichero, c.fichero) << int(c.diseno) << "/" << c.indice;
        EXPECT_EQ(g.Borrador, c.borrador) << int(c.diseno) << "/" << c.indice;
    }
    const QPair<TDiseno202, int> tamanos[] = {{TDiseno202::Desde2015, 15}, {TDiseno202::Desde2016, 9},
                                              {TDiseno202::Desde2013, 13}, {TDiseno202::Desde2012, 11}};
    for (const auto& [diseno, n] : tamanos) {
        EXPECT_EQ(TiposGravamen202(diseno).size(), n);
        // Outside the list: no code and no text.
        for (int fuera : {0, n + 1, -3})
            EXPECT_TRUE(TipoGravamen202(diseno, fuera).Fichero.isEmpty()) << fuera;
        // Every code fits the five positions of the file.
        for (const TTipoGravamen202& g : TiposGravamen202(diseno))
            EXPECT_LE(g.Fichero.size(), 5) << g.Fichero.toStdString();
    }
}

// --- Formulas --------------------------------------------------------------------

struct CasoFormula {
    const char* nombre;
    TDiseno202 diseno;
    QList<QPair<int, double>> tecleadas;
    QList<int> salidas; // the boxes left, in order
    QList<QPair<int, double>> esperadas;
    double aIngresar;
    bool negativa;
    const char* aviso;
};

class Formulas202 : public ::testing::TestWithParam<CasoFormula> {};

TEST_P(Formulas202, TheBoxesOfTheDesignAreComputedAsTheyAreLeft) {
    const CasoFormula& c = GetParam();
    TDatosModelo d;
    d.Clave = {2016, 15, 0, 1, kDeclaracionOrdinaria};
    for (const auto& [n, v] : c.tecleadas)
        d.PonerCasilla(n, v);
    QString aviso;
    for (int n : c.salidas) {
        const QString a = CasillaModelo202Cambiada(d, n, c.diseno);
        if (!a.isEmpty())
            aviso = a;
    }
    for (const auto& [n, v] : c.esperadas)
        EXPECT_DOUBLE_EQ(d.Casilla(n), v) << c.nombre << " box " << n;
    EXPECT_DOUBLE_EQ(d.Importe("DUV"), c.aIngresar) << c.nombre;
    EXPECT_EQ(d.Texto("NEG") == "*", c.negativa) << c.nombre;
    EXPECT_EQ(aviso, QString::fromUtf8(c.aviso)) << c.nombre;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Formulas202,
    ::testing::Values(
        CasoFormula{"box 3 pays and box 34 stays 0", TDiseno202::Desde2016, {{1, 1000}, {2, 100}, {32, 77}},
                    {1}, {{3, 80}, {34, 0}, {32, 77}}, 80, false, ""},
        CasoFormula{"box 2 above 18 per cent leaves box 3 at 0, the rest decides", TDiseno202::Desde2016,
                    {{1, 1000}, {2, 200}, {26, 500}}, {1}, {{3, 0}, {32, 0}, {34, 0}}, 0, true, ""},
        CasoFormula{"block 2 of the 2015 design with its additions and deductions", TDiseno202::Desde2015,
                    {{16, 50000}, {17, 25}, {40, 500}, {47, 100}, {48, 50}, {49, 20}, {27, 1000}, {28, 130},
                     {30, 2000}, {29, 40}},
                    {16, 30}, {{18, 12130}, {29, 100}, {32, 9000}, {34, 9000}}, 9000, false, ""},
        CasoFormula{"block 2 of the 2013 design deducts box 40 alone", TDiseno202::Desde2013,
                    {{16, 50000}, {17, 25}, {40, 500}, {47, 100}, {27, 1000}, {28, 130}, {30, 2000}}, {17},
                    {{18, 12000}, {32, 8870}}, 8870, false, ""},
        CasoFormula{"block 2 of the 2012 design is the product alone", TDiseno202::Desde2012,
                    {{16, 50000}, {17, 25}, {40, 500}, {27, 1000}, {28, 130}, {30, 2000}}, {16},
                    {{18, 12500}, {32, 9370}}, 9370, false, ""},
        CasoFormula{"block 3 of the 2013 design proposes 17 and 21 per cent", TDiseno202::Desde2013,
                    {{19, 400000}, {20, 300000}}, {20},
                    {{21, 17}, {23, 100000}, {24, 21}, {22, 51000}, {25, 21000}, {26, 72000}, {29, 100},
                     {32, 72000}},
                    72000, false, ""},
        CasoFormula{"block 3 keeps a rate keyed by the user", TDiseno202::Desde2013,
                    {{19, 400000}, {20, 300000}, {21, 10}}, {19}, {{21, 10}, {22, 30000}, {26, 51000}}, 51000,
                    false, ""},
        CasoFormula{"block 3 of the 2015 design proposes no rate and adds its boxes", TDiseno202::Desde2015,
                    {{19, 400000}, {20, 300000}, {21, 25}, {24, 25}, {50, 1000}, {42, 500}}, {24},
                    {{22, 75000}, {25, 25000}, {26, 100500}, {32, 100500}}, 100500, false, ""},
        CasoFormula{"block 3 of the 2012 design: box 26 is boxes 22 and 25 alone", TDiseno202::Desde2012,
                    {{19, 400000}, {20, 300000}, {42, 500}}, {20}, {{26, 72000}}, 72000, false, ""},
        CasoFormula{"box 18 goes before box 26 as the base", TDiseno202::Desde2016,
                    {{16, 1000}, {17, 10}, {26, 5000}}, {17}, {{18, 100}, {32, 100}}, 100, false, ""},
        CasoFormula{"a negative result is 0 and marks the return as negative", TDiseno202::Desde2016,
                    {{19, 10000}, {20, 0}, {24, 10}, {30, 3000}}, {24}, {{26, 1000}, {32, 0}, {34, 0}}, 0,
                    true, ""},
        CasoFormula{"box 33 above box 32 is the result", TDiseno202::Desde2015, {{26, 500}, {29, 100}, {33, 800}},
                    {29, 33}, {{32, 500}, {34, 800}}, 800, false, ""},
        CasoFormula{"the first block adds box 43 from 2015 only", TDiseno202::Desde2015,
                    {{4, 100}, {5, 200}, {6, 50}, {36, 10}, {37, 5}, {7, 30}, {8, 20}, {9, 7}, {43, 3}}, {43},
                    {{38, 240}, {39, 75}, {13, 275}}, 0, true, ""},
        CasoFormula{"the first block of 2012 has no boxes 36 to 39", TDiseno202::Desde2012,
                    {{4, 100}, {5, 200}, {6, 50}, {36, 10}, {7, 30}, {8, 20}, {9, 7}, {14, 999}}, {14},
                    {{38, 0}, {39, 0}, {13, 267}}, 0, true, ""},
        CasoFormula{"a negative base is refused in the 2012 design", TDiseno202::Desde2012, {{1, -500}, {2, 20}},
                    {1}, {{1, 0}, {3, 0}}, 0, true,
                    "No se admiten importes negativos en la Base del Pago Fraccionado"},
        CasoFormula{"amounts are rounded to the cent", TDiseno202::Desde2016, {{1, 1000.03}, {2, 0.01}}, {1},
                    {{3, 180}}, 180, false, ""}));

// The older designs of table 30, one case a row: the boxes left in order.
struct CasoAntiguo {
    const char* nombre;
    bool hasta2009;
    QList<QPair<int, double>> tecleadas;
    QList<int> salidas;
    QList<QPair<int, double>> esperadas;
    double aIngresar;
};

class FormulasAntiguas202 : public ::testing::TestWithParam<CasoAntiguo> {};

TEST_P(FormulasAntiguas202, TheBlocksAndTheTotalOfTheDesign) {
    const CasoAntiguo& c = GetParam();
    TDatosModelo d;
    for (const auto& [n, v] : c.tecleadas)
        d.PonerCasilla(n, v);
    for (int n : c.salidas)
        c.hasta2009 ? CasillaModelo202_09Cambiada(d, n) : CasillaModelo202_10Cambiada(d, n);
    for (const auto& [n, v] : c.esperadas)
        EXPECT_DOUBLE_EQ(d.Casilla(n), v) << c.nombre << " box " << n;
    EXPECT_DOUBLE_EQ(d.Importe("DUV"), c.aIngresar) << c.nombre;
    if (!c.hasta2009) {
        EXPECT_EQ(d.Texto("NEG") == "*", c.aIngresar == 0) << c.nombre;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FormulasAntiguas202,
    ::testing::Values(
        CasoAntiguo{"2009: block 1 pays whatever the others hold", true, {{1, 10000}, {16, 300}, {5, 700}, {9, 50}},
                    {1}, {{2, 1500}, {13, 0}}, 1500},
        CasoAntiguo{"2009: block 3 at 17 and 21 per cent", true, {{6, 200000}, {14, 120000}}, {14},
                    {{15, 80000}, {7, 20400}, {8, 16800}, {9, 37200}, {13, 37200}}, 37200},
        CasoAntiguo{"2009: the total deducts boxes 10, 11, 12 and 22", true,
                    {{9, 800}, {10, 100}, {11, 50}, {12, 25}, {22, 25}}, {22}, {{13, 600}}, 600},
        CasoAntiguo{"2009: a total below 0 is 0", true, {{9, 800}, {10, 900}}, {10}, {{13, 0}}, 0},
        CasoAntiguo{"2009: block 2 goes before block 3", true, {{3, 1000}, {4, 10}, {9, 800}}, {4},
                    {{5, 100}, {13, 100}}, 100},
        CasoAntiguo{"2009: with blocks 1 to 3 at 0 the total is block 4", true, {{19, 30}, {20, 20}}, {20},
                    {{21, 50}, {13, 50}}, 50},
        CasoAntiguo{"2009: a negative block 1 is shown but leaves nothing to pay", true, {{1, 1000}, {16, 300}},
                    {16}, {{2, -120}}, 0},
        CasoAntiguo{"2010: block 1 below 0 is 0 and nothing is paid", false, {{1, 10000}, {2, 2000}}, {2},
                    {{3, 0}}, 0},
        CasoAntiguo{"2010: block 2 with the deductions", false,
                    {{7, 50000}, {8, 25}, {14, 2000}, {15, 500}, {17, 1000}}, {8, 17},
                    {{9, 12500}, {16, 100}, {19, 9000}}, 9000},
        CasoAntiguo{"2010: block 3 at 17 and 21 per cent", false, {{10, 400000}, {20, 300000}}, {20},
                    {{22, 100000}, {21, 17}, {23, 21}, {11, 51000}, {12, 21000}, {13, 72000}, {19, 72000}},
                    72000},
        CasoAntiguo{"2010: box 3 wins and box 19 keeps its value", false, {{1, 10000}, {9, 500}, {19, 123}}, {1},
                    {{3, 1800}, {19, 123}}, 1800},
        CasoAntiguo{"2010: a reduced base below 0 is 0", false, {{7, 1000}, {8, 10}, {17, 500}}, {8},
                    {{9, 100}, {19, 0}}, 0}));

TEST(Modelo202, MarksNineToElevenExcludeEachOther) {
    TDatosModelo d;
    d.Valores["DATAD6"] = "*";
    d.Valores["DATAD7"] = "*";
    d.Valores["DATAD8"] = "*";
    MarcaExclusiva202(d, "DATAD7");
    EXPECT_EQ(d.Texto("DATAD6"), "");
    EXPECT_EQ(d.Texto("DATAD7"), "*");
    EXPECT_EQ(d.Texto("DATAD8"), "");
}

// --- The file of the design from 2015 ----------------------------------------------

TDatosModelo Ejemplo2016(int tipo) {
    TDatosModelo d;
    d.Clave = Clave202(2016, 2, tipo, 15);
    for (const TCasillaModelo& c : CasillasModelo202_15())
        d.Valores[c.Campo] = c.Valor == TValorCasilla::Texto ? QVariant(QString()) : QVariant(0);
    d.PonerCasilla(1, 1000);
    d.PonerCasilla(2, 100);
    CasillaModelo202Cambiada(d, 1, TDiseno202::Desde2016);
    d.Valores["FECINI"] = 20160101;
    d.Valores["DATAD5"] = 5; // 30 %
    d.Valores["MAR2"] = "*";
    d.Valores["DATAD7"] = "*";
    d.FormaPago = kPagoDomiciliacion;
    d.FechaEmision = 20161014;
    return d;
}

TEmpresaModelo Empresa15(const QString& iban = kIBAN202) {
    TEmpresaModelo e;
    e.Codigo = 15;
    e.NIF = "B12345674";
    e.Nombre = "CONSTRUCCIONES LEVANTE SL";
    e.CNAEActividad = "4121";
    e.IBANHacienda = iban;
    return e;
}

TEST(Modelo202, TheFileOfThe2016DesignIsTheWritersOwnAndPaysBox3ByIBAN) {
    QTemporaryDir ventana, escritor;
    const TDatosModelo d = Ejemplo2016(kDeclaracionOrdinaria);
    const TFicheroModelo f = FicheroModelo202_15(d, Empresa15());
    EXPECT_EQ(f.Nombre, "15_202_2016_2P.202");
    ASSERT_TRUE(f.Escribir(ventana.path() + "/").isEmpty());

    // The record as the writer's own callers fill it.
    RegistroModelo202_15 r;
    InicializarRegistroModelo202_15(r);
    r.RutaInternet = escritor.path() + "/";
    r.NombreFichero = "15_202_2016_2P.202";
    r.Ejercicio = 2016;
    r.Periodo = 2;
    r.NIF = "B12345674";
    r.RazonSocial = "CONSTRUCCIONES LEVANTE SL";
    r.CNAE = "4121";
    r.IBAN = kIBAN202;
    r.FechaInicio = 20160101;
    r.TipoGravamen = "30";
    r.Casillas[1] = 1000;
    r.Casillas[2] = 100;
    r.Casillas[3] = 80;
    r.Marcas[2] = true;
    r.Marcas[10] = true;
    r.AIngresar = 80;
    r.TipodeIngreso = tiDomiciliacion;
    GenerarFicheroModelo202_15(r);
    ASSERT_TRUE(r.Listado) << ListaErrores(r).join('\n').toStdString();
    const QByteArray esperado = Contenido(QDir(escritor.path()).filePath("15_202_2016_2P.202"));
    EXPECT_EQ(Contenido(QDir(ventana.path()).filePath("15_202_2016_2P.202")), esperado);
    EXPECT_TRUE(esperado.contains(kIBAN202)) << esperado.toStdString();
    EXPECT_TRUE(esperado.contains("30   ")) << esperado.toStdString();

    // The complementary return is named apart.
    EXPECT_EQ(FicheroModelo202_15(Ejemplo2016(kDeclaracionComplementaria), Empresa15()).Nombre,
              "15_C202_2016_2P.202");

    // Box 3 to pay without the company's account: the writer refuses it.
    QTemporaryDir sinCuenta;
    const QStringList errores = FicheroModelo202_15(d, Empresa15(QString())).Escribir(sinCuenta.path() + "/");
    EXPECT_TRUE(errores.contains(kFaltaIBAN)) << errores.join('\n').toStdString();
}

// The marks of the older records, one case a row: large company (2010),
// turnover bands, cooperatives and the other data marks (2013 and 2014).
TEST(Modelo202, TheMarksOfTheOlderDesignsGoIntoTheirRecordFields) {
    struct Caso {
        QStringList marcadas;
        int cifra, cooperativa;
        bool navieras, reducida, volumen, entidades;
    };
    const Caso casos[] = {
        {{}, 0, 0, false, false, false, false},
        {{"DATAD6"}, 1, 0, false, false, false, false},
        {{"DATAD7"}, 2, 0, false, false, false, false},
        {{"DATAD8"}, 3, 0, false, false, false, false},
        {{"DATAD3", "DATAD4"}, 0, 1, false, false, false, false}, // cooperative before the others
        {{"DATAD4"}, 0, 2, false, false, false, false},
        {{"DATAD0", "DATAD1", "DATAD2", "DATAD9"}, 0, 0, true, true, true, true},
    };
    for (const Caso& c : casos) {
        TDatosModelo d = Ejemplo2016(kDeclaracionOrdinaria);
        d.Clave = Clave202(2014, 1, 1, 15);
        for (const QString& m : CamposMarcas202())
            d.Valores[m] = QString();
        for (const QString& m : c.marcadas)
            d.Valores[m] = "*";
        const RegistroModelo202 r = RegistroFicheroModelo202(d, Empresa15(), "", TDiseno202::Desde2013);
        const std::string caso = c.marcadas.join(',').toStdString();
        EXPECT_EQ(r.CifraNegocios, c.cifra) << caso;
        EXPECT_EQ(r.Cooperativa, c.cooperativa) << caso;
        EXPECT_EQ(r.Navieras, c.navieras) << caso;
        EXPECT_EQ(r.Reducida, c.reducida) << caso;
        EXPECT_EQ(r.Volumen, c.volumen) << caso;
        EXPECT_EQ(r.Entidades, c.entidades) << caso;
        // The design of 2012 has no shipping mark.
        EXPECT_FALSE(RegistroFicheroModelo202(d, Empresa15(), "", TDiseno202::Desde2012).Navieras) << caso;
    }
    // The large company of the design of 2010.
    TDatosModelo d;
    d.Clave = Clave202Antigua(2011, 1, 15);
    EXPECT_FALSE(RegistroFicheroModelo202_10(d, Empresa15(), "").GranEmpresa);
    d.Valores["GEMP"] = "*";
    const RegistroModelo202 r = RegistroFicheroModelo202_10(d, Empresa15(), "");
    EXPECT_TRUE(r.GranEmpresa);
    EXPECT_EQ(r.CCC, "21000418450200051332");
    EXPECT_EQ(r.NombreFichero, "15_1_2011.202");
}

// The window of 2010 with an exercise before 2010 (typed after the period
// was left) files the line of the design up to 2009, filled as that
// window fills it from the boxes of the same names: the same bytes, with
// the filer's address.
TEST(Modelo202, TheWindowOf2010FilesAnExerciseBefore2010InTheLineOfItsDesign) {
    TEmpresaModelo e = Empresa15();
    e.LetrasFiscales = "CONS";
    e.AdminHacienda = 46001;
    e.TipoVia = "CL";
    e.NombreVia = "MAYOR";
    e.NumeroVia = "7";
    e.CodigoPostal = 46001;
    e.Poblacion = "VALENCIA";
    e.Provincia = "VALENCIA";
    TDatosModelo d = NuevoModelo202_10(Clave202Antigua(2009, 2, 15), e, QString(), QDate(2016, 7, 18));
    for (int n = 1; n <= 22; ++n)
        d.PonerCasilla(n, 100 * n);
    d.PonerCasilla(4, 25); // the percentage of block 2
    d.PonerImporte("DUV", 200);
    QTemporaryDir de2010, hasta2009;
    const TFicheroModelo f = FicheroModelo202_10(d, e);
    EXPECT_EQ(f.Nombre, "15_2_2009.202");
    const QStringList errores = f.Escribir(de2010.path() + "/");
    ASSERT_TRUE(errores.isEmpty()) << errores.join('\n').toStdString();
    ASSERT_TRUE(FicheroModelo202_09(d, e).Escribir(hasta2009.path() + "/").isEmpty());
    const QByteArray escrito = Contenido(QDir(de2010.path()).filePath("15_2_2009.202"));
    EXPECT_EQ(escrito, Contenido(QDir(hasta2009.path()).filePath("15_2_2009.202")));
    EXPECT_EQ(escrito.size(), 972) << escrito.toStdString(); // one line of 970 and its end
    EXPECT_TRUE(escrito.contains("MAYOR")) << escrito.toStdString();
}

TEST(Modelo202, ARateCodeTooLongForItsFieldIsRefusedByTheWriter) {
    QTemporaryDir dir;
    RegistroModelo202_15 r = RegistroFicheroModelo202_15(Ejemplo2016(1), Empresa15(), dir.path() + "/");
    r.TipoGravamen = "33/28X";
    GenerarFicheroModelo202_15(r);
    EXPECT_FALSE(r.Listado);
    EXPECT_TRUE(ListaErrores(r).join('\n').contains("tipo de gravamen")) << ListaErrores(r).join('\n').toStdString();
}

// --- Carried into the complementary return ------------------------------------------

template <typename M> class Complementaria202 : public TPrueba202<M> {};
TYPED_TEST_SUITE(Complementaria202, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Complementaria202, TheOrdinaryReturnCarriesItsDataAndItsAmountIntoBox2OrBox31) {
    const TEmpresaModelo e = CargarEmpresaModelo(15);
    ASSERT_EQ(e.Codigo, 15);
    EXPECT_EQ(e.CNAEActividad, "4121");
    // Period 1: the ordinary return paid box 3.
    this->Guardado(2016, 1, 1,
                   {{"CAS3", 80.0}, {"DUV", 80.0}, {"FECINI", 20160101}, {"DATAD0", "*"}, {"DATAD5", 4},
                    {"DATAD9", "*"}, {"MAR1", "*"}});
    // Period 2: it paid box 34.
    this->Guardado(2016, 2, 1, {{"CAS3", 0.0}, {"CAS34", 900.0}, {"DUV", 900.0}});
    const QDate hoy(2016, 11, 2);
    const TDatosModelo c1 =
        NuevoModelo202(Clave202(2016, 1, kDeclaracionComplementaria, 15), e, kIBAN202, hoy, TDiseno202::Desde2016);
    EXPECT_DOUBLE_EQ(c1.Casilla(2), 80);
    EXPECT_DOUBLE_EQ(c1.Casilla(31), 0);
    EXPECT_EQ(c1.Valores.value("FECINI").toInt(), 20160101);
    EXPECT_EQ(c1.Texto("DATAD0"), "*");
    EXPECT_EQ(c1.Valores.value("DATAD5").toInt(), 4);
    EXPECT_EQ(c1.Texto("DATAD9"), "*");
    EXPECT_EQ(c1.Texto("MAR1"), ""); // the first marks are not carried
    EXPECT_EQ(c1.Texto("NEG"), "*");
    EXPECT_EQ(c1.FormaPago, kPagoDomiciliacion);
    EXPECT_EQ(c1.IBAN, kIBAN202);
    EXPECT_EQ(c1.FechaEmision, 20161102);

    const TDatosModelo c2 =
        NuevoModelo202(Clave202(2016, 2, kDeclaracionComplementaria, 15), e, kIBAN202, hoy, TDiseno202::Desde2016);
    EXPECT_DOUBLE_EQ(c2.Casilla(2), 0);
    EXPECT_DOUBLE_EQ(c2.Casilla(31), 900);

    // Without an ordinary return: nothing carried.
    const TDatosModelo c3 =
        NuevoModelo202(Clave202(2016, 3, kDeclaracionComplementaria, 15), e, kIBAN202, hoy, TDiseno202::Desde2016);
    EXPECT_DOUBLE_EQ(c3.Casilla(2), 0);
    EXPECT_DOUBLE_EQ(c3.Casilla(31), 0);
    EXPECT_EQ(c3.Valores.value("FECINI").toInt(), 0);
    EXPECT_EQ(c3.Valores.value("DATAD5").toInt(), 0);
}

TYPED_TEST(Complementaria202, TheSummaryListsTheYearsReturnsWithTheirAmountToPay) {
    this->Guardado(2016, 2, 2, {{"DUV", 20.0}, {"FECFIC", 20161020}});
    this->Guardado(2016, 1, 1, {{"CAS3", 80.0}, {"DUV", 80.0}});
    this->Guardado(2016, 2, 1, {{"CAS34", 900.0}, {"DUV", 900.0}});
    this->Guardado(2015, 3, 1, {{"DUV", 5.0}});
    const QList<TFilaResumen> f =
        FilasResumenModelo(kFicheroModelo202, Clave202(2016, 1, 1, 15), "LEVANTE", "DUV", NombrePeriodo202);
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0].PER, "1P - 20 abril");
    EXPECT_DOUBLE_EQ(f[0].IMPING, 80);
    EXPECT_EQ(f[1].PER, "2P - 20 octubre");
    EXPECT_EQ(f[1].NOMTIP, "Ordinaria");
    EXPECT_DOUBLE_EQ(f[1].IMPING, 900);
    EXPECT_EQ(f[2].NOMTIP, "Complementaria");
    EXPECT_DOUBLE_EQ(f[2].IMPING, 20);
    EXPECT_EQ(f[2].FECFIC, 20161020);
    EXPECT_EQ(f[2].LIN, 3);
}

TEST(Modelo202, TheCompanysPaymentGivesTheNewReturnsPayment) {
    struct Caso {
        int modalidad;
        const char* iban;
        int forma;
    };
    const Caso casos[] = {{kPagoDomiciliacion, kIBAN202, kPagoDomiciliacion},
                          {kPagoAdeudo, kIBAN202, kPagoAdeudo},
                          {kPagoEfectivo, kIBAN202, 0},
                          {0, kIBAN202, kPagoAdeudo},
                          {0, "", 0}};
    for (const Caso& c : casos) {
        TEmpresaModelo e = Empresa15(QString::fromLatin1(c.iban));
        e.ModalidadPagoAEAT = c.modalidad;
        const TDatosModelo d = NuevoModelo202({2016, 15, 0, 1, kDeclaracionOrdinaria}, e, QString::fromLatin1(c.iban),
                                              QDate(2016, 3, 1), TDiseno202::Desde2016);
        EXPECT_EQ(d.FormaPago, c.forma) << c.modalidad << " " << c.iban;
    }
}

} // namespace
