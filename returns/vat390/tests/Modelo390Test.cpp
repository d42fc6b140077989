// The core of return 390 from 2014 without a screen: the totals of the
// form, the checks before the file, the file's name, the record filled from
// the company and the boxes, the year routing between the windows, and the
// box store on the set's SQLite database and on Firebird.

#include "returns/vat390/NucleoModelo390.h"

#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "returns/comun/Acarreos.h"
#include "returns/vat390/Importacion390.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QSqlError>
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

// --- Import of the stored returns 303 ------------------------------------------------

// A stored return 303: exercise, company, period, declaration type and the
// fields that hold something.
struct TFila303 {
    int ano, emp, per, tipo;
    QList<QPair<const char*, double>> campos;
};
struct TCasoImportacion390 {
    const char* nombre;
    TEmpresaImportacion390 empresa;
    QList<TFila303> filas;
    QList<QPair<int, double>> esperado; // the imported boxes not 0
};

const TEmpresaImportacion390 kTrimestral{};
const TEmpresaImportacion390 kMensual{true, false};
const TEmpresaImportacion390 kDevolucionMensual{false, true};

const QList<TCasoImportacion390>& CasosImportacion390() {
    static const QList<TCasoImportacion390> casos{
        {"nothing stored", kTrimestral, {}, {}},
        {"the complementary return replaces the ordinary one of its period",
         kTrimestral,
         {{2015, 12, 1, 1, {{"CAS1", 1000}, {"CAS2", 21}, {"CAS3", 210}, {"IMPING", 210}}},
          {2015, 12, 1, 2, {{"CAS1", 1200}, {"CAS2", 21}, {"CAS3", 252}, {"IMPING", 42}}},
          {2015, 12, 2, 2, {{"CAS4", 100}, {"CAS5", 10}, {"CAS6", 10}}},
          {2015, 12, 3, 1, {{"CAS7", 50}, {"CAS8", 4}, {"CAS9", 2}}}},
         {{5, 1200}, {6, 252}, {95, 252}, {3, 100}, {4, 10}, {1, 50}, {2, 2}}},
        {"box 95 adds what the ordinary paid to what its complementary paid",
         kTrimestral,
         {{2015, 12, 1, 1, {{"IMPING", 1070}}},
          {2015, 12, 1, 2, {{"IMPING", 500}}},
          {2015, 12, 2, 1, {{"IMPING", 1602}}}},
         {{95, 3172}}},
        {"lines go by their rate; other rates add nothing",
         kTrimestral,
         {{2015, 12, 1, 1, {{"CAS1", 100}, {"CAS2", 7}, {"CAS3", 7}, {"CAS4", 200}, {"CAS5", 21}, {"CAS6", 42},
                            {"CAS16", 100}, {"CAS17", 1}, {"CAS18", 1}, {"CAS19", 200}, {"CAS20", 1.4},
                            {"CAS21", 2.8}, {"CAS22", 300}, {"CAS23", 1.75}, {"CAS24", 5.25}}},
          {2015, 12, 2, 1, {{"CAS16", 10}, {"CAS17", 0.5}, {"CAS18", 0.05}, {"CAS19", 20}, {"CAS20", 5.2},
                            {"CAS21", 1.04}, {"CAS22", 30}, {"CAS23", 21}, {"CAS24", 6.3}}}},
         {{5, 200}, {6, 42}, {599, 200}, {600, 2.8}, {41, 300}, {42, 5.25}, {35, 10}, {36, 0.05}, {601, 20},
          {602, 1.04}}},
        {"the fields summed whatever their value; accrued intra-Community and reverse-charge pairs",
         kTrimestral,
         {{2015, 12, 2, 1, {{"CAS14", 1},  {"CAS15", 2},  {"CAS25", 3},  {"CAS26", 4},   {"CAS28", 5},
                            {"CAS29", 6},  {"CAS30", 7},  {"CAS31", 8},  {"CAS32", 9},   {"CAS33", 10},
                            {"CAS34", 11}, {"CAS35", 12}, {"CAS36", 13}, {"CAS37", 14},  {"CAS38", 100},
                            {"CAS39", 21}, {"CAS40", 15}, {"CAS41", 16}, {"CAS42", 17},  {"CAS43", 18},
                            {"CAS59", 19}, {"IMPING", 20}, {"CAS10", 900}, {"CAS11", 901}, {"CAS12", 902},
                            {"CAS13", 903}, {"CAS27", 904}, {"CAS67", 905}, {"CAS44", 906}, {"IMPCOM", 907},
                            {"IMPDEV", 908}}}},
         {{29, 1},  {30, 2},  {43, 3},  {44, 4},  {605, 5}, {606, 6}, {613, 7},  {614, 8},   {621, 9},
          {622, 10}, {625, 11}, {626, 12}, {629, 13}, {630, 14}, {633, 100}, {634, 21}, {25, 900}, {26, 901},
          {27, 902}, {28, 903}, {639, 15}, {62, 16}, {61, 17}, {63, 18}, {103, 19}, {95, 20}}},
        {"the accrued intra-Community pair goes to the rate its quota gives",
         kTrimestral,
         {{2015, 12, 1, 1, {{"CAS10", 1000}, {"CAS11", 40}}},
          {2015, 12, 2, 1, {{"CAS10", 1000}, {"CAS11", 100}}},
          {2015, 12, 3, 1, {{"CAS10", 333.33}, {"CAS11", 70}}},
          {2015, 12, 4, 1, {{"CAS10", 2000}, {"CAS11", 310}}}},
         {{21, 1000}, {22, 40}, {23, 1000}, {24, 100}, {25, 2333.33}, {26, 380}}},
        {"a quarterly filer: box 85 from the first quarter, 97 and 522 from the fourth",
         kTrimestral,
         {{2015, 12, 1, 1, {{"CAS67", 30}, {"CAS44", 1}, {"IMPCOM", 5}, {"IMPING", 100}}},
          {2015, 12, 2, 1, {{"CAS67", 8}, {"IMPING", 200}}},
          {2015, 12, 3, 1, {{"IMPING", 300}, {"IMPDEV", 9}}},
          {2015, 12, 4, 1, {{"CAS44", 5}, {"IMPCOM", 40}}}},
         {{85, 30}, {95, 600}, {522, 5}, {97, 40}}},
        {"a quarterly filer without the fourth quarter",
         kTrimestral,
         {{2015, 12, 1, 1, {{"CAS67", 30}, {"IMPCOM", 10}, {"CAS44", 2}, {"IMPDEV", 7}}},
          {2015, 12, 2, 1, {{"IMPCOM", 10}, {"CAS44", 2}, {"IMPDEV", 7}}},
          {2015, 12, 3, 1, {{"IMPCOM", 10}, {"CAS44", 2}, {"IMPDEV", 7}}}},
         {{85, 30}}},
        {"a refund in the fourth quarter",
         kTrimestral,
         {{2015, 12, 4, 1, {{"IMPDEV", 80}}}},
         {{98, 80}}},
        {"the complementary return of the fourth quarter keeps what the ordinary settled",
         kTrimestral,
         {{2015, 12, 4, 1, {{"IMPDEV", 80}, {"CAS44", 4}}}, {2015, 12, 4, 2, {{"IMPCOM", 60}, {"CAS44", 6}}}},
         {{98, 80}, {97, 60}, {522, 6}}},
        {"an ordinary and its complementary of the last period add their carries",
         kTrimestral,
         {{2015, 12, 4, 1, {{"IMPCOM", 80.004}}}, {2015, 12, 4, 2, {{"IMPCOM", 0.004}, {"IMPING", 5}}}},
         {{97, 80.01}, {95, 5}}},
        {"in the monthly refund register the ordinary's refund stays beside its complementary",
         kDevolucionMensual,
         {{2015, 12, 3, 1, {{"IMPDEV", 300}}}, {2015, 12, 3, 2, {{"IMPING", 100}}}},
         {{96, 300}, {95, 100}}},
        {"a monthly filer whose returns are quarterly",
         kMensual,
         {{2015, 12, 1, 1, {{"CAS67", 3}}}, {2015, 12, 4, 1, {{"IMPDEV", 80}, {"IMPCOM", 40}, {"CAS44", 5}}}},
         {{85, 3}}},
        {"a monthly filer: December closes the year",
         kMensual,
         {{2015, 12, 1, 1, {{"CAS67", 3}}},
          {2015, 12, 4, 1, {{"IMPCOM", 10}, {"CAS44", 2}}},
          {2015, 12, 12, 1, {{"IMPDEV", 80}, {"CAS44", 3}}}},
         {{85, 3}, {98, 80}, {522, 3}}},
        // Each addition rounded: 10.004 gives 10.00, 30.004 gives 30.00.
        {"the monthly refund register sums every refund; December closes the year",
         kDevolucionMensual,
         {{2015, 12, 1, 1, {{"IMPDEV", 10.004}}},
          {2015, 12, 4, 1, {{"IMPDEV", 20.004}, {"IMPCOM", 9}, {"CAS44", 2}}},
          {2015, 12, 12, 1, {{"IMPDEV", 30}, {"CAS44", 3}}}},
         {{96, 60}, {522, 3}}},
        {"values taken are written as stored, a negative carry included",
         kTrimestral,
         {{2015, 12, 1, 1, {{"CAS67", 0.333}}}, {2015, 12, 4, 1, {{"IMPCOM", -12.345}, {"CAS44", 0.125}}}},
         {{85, 0.333}, {97, -12.345}, {522, 0.125}}},
        {"every addition is rounded to cents at once",
         kTrimestral,
         {{2015, 12, 1, 1, {{"CAS42", 0.005}, {"CAS1", 0.005}, {"CAS2", 21}}},
          {2015, 12, 2, 1, {{"CAS42", 0.005}, {"CAS1", 0.005}, {"CAS2", 21}}}},
         {{61, 0.02}, {5, 0.02}}},
        {"other years and companies are left out",
         kTrimestral,
         {{2014, 12, 1, 1, {{"CAS42", 50}, {"CAS67", 1}}},
          {2015, 13, 1, 1, {{"CAS42", 50}, {"CAS67", 1}}},
          {2016, 12, 4, 1, {{"CAS44", 50}}},
          {2015, 12, 2, 1, {{"CAS42", 1}}}},
         {{61, 1}}},
    };
    return casos;
}

template <typename M> class Importacion390 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroModelo303_14));
    }
    static void Guardar(const TFila303& f) {
        QStringList campos;
        QVariantList valores;
        for (auto [campo, v] : f.campos) {
            campos << campo;
            valores << v;
        }
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroModelo303_14, {f.ano, f.emp, f.per, f.tipo}, campos,
                                                      valores));
    }
};

TYPED_TEST_SUITE(Importacion390, MotoresSetYFirebird, NombresMotores);

// Every one of the 43 boxes is written, 0 where nothing was added or taken.
TYPED_TEST(Importacion390, TheBoxesAreTheSumsOfTheKeptReturnsOfTheYear) {
    for (const TCasoImportacion390& k : CasosImportacion390()) {
        SCOPED_TRACE(k.nombre);
        VaciarFichero(kFicheroModelo303_14);
        for (const TFila303& f : k.filas)
            ASSERT_NO_FATAL_FAILURE(this->Guardar(f));
        TCasillas390 c;
        for (int n : CasillasImportacion390())
            c.PonerI(n, 999);
        ImportarDeclaracionesTrimestrales390(c, 2015, 12, k.empresa);
        QHash<int, double> esperado;
        for (auto [n, v] : k.esperado)
            esperado[n] = v;
        for (int n : CasillasImportacion390())
            EXPECT_DOUBLE_EQ(c.I(n), esperado.value(n)) << "box " << n;
    }
}

// A first quarter declared three times: the ordinary paid 1.000, a first
// complementary 500 more and the second one, the period's last, another
// 500. The year adds the three payments; the figures are the last one's.
TYPED_TEST(Importacion390, EarlierComplementariesAddWhatTheyPaid) {
    ASSERT_NO_FATAL_FAILURE(
        CrearTablaProducto(this->entorno.conexion(), kFicheroComplementarias303));
    const TFila303 filas[] = {
        {2015, 12, 1, 1, {{"CAS1", 10000}, {"CAS2", 10}, {"CAS3", 1000}, {"IMPING", 1000}}},
        {2015, 12, 1, 2, {{"CAS1", 10000}, {"CAS2", 21}, {"CAS3", 2100}, {"IMPING", 500}}}};
    for (const TFila303& f : filas)
        ASSERT_NO_FATAL_FAILURE(this->Guardar(f));
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroComplementarias303, {2015, 12, 1, 1},
                                                  {"CAS1", "CAS2", "CAS3", "IMPING"},
                                                  {10000.0, 15.0, 1500.0, 500.0}));
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroComplementarias303, {2014, 12, 1, 1},
                                                  {"IMPING"}, {7.0}));
    TCasillas390 c;
    ImportarDeclaracionesTrimestrales390(c, 2015, 12, kTrimestral);
    EXPECT_DOUBLE_EQ(c.I(95), 2000);
    EXPECT_DOUBLE_EQ(c.I(5), 10000);
    EXPECT_DOUBLE_EQ(c.I(6), 2100);
}

// Companies whose year was worked out by hand from the returns 303 they
// filed: each period's result (box 46) less what the earlier periods left
// to carry (box 67) gave its payment, carry or refund, and the year's
// return must give the same result (box 86) and pass its own checks.
struct TEmpresaAnual390 {
    const char* nombre;
    TEmpresaImportacion390 empresa;
    QList<TFila303> filas;
    QList<QPair<int, double>> esperado; // boxes worked out by hand
};

const QList<TEmpresaAnual390>& EmpresasAnuales390() {
    static const QList<TEmpresaAnual390> e{
        {"plain sales and purchases, a carry inside the year",
         kTrimestral,
         {{2015, 12, 1, 1,
           {{"CAS1", 10000}, {"CAS2", 21}, {"CAS3", 2100}, {"CAS28", 4000}, {"CAS29", 840}, {"CAS67", 200},
            {"IMPING", 1060}}},
          {2015, 12, 2, 1,
           {{"CAS1", 8000}, {"CAS2", 21}, {"CAS3", 1680}, {"CAS4", 10000}, {"CAS5", 10}, {"CAS6", 1000},
            {"CAS28", 3000}, {"CAS29", 630}, {"IMPING", 2050}}},
          {2015, 12, 3, 1,
           {{"CAS1", 2000}, {"CAS2", 21}, {"CAS3", 420}, {"CAS28", 5000}, {"CAS29", 1050}, {"IMPCOM", 630}}},
          {2015, 12, 4, 1,
           {{"CAS1", 6000}, {"CAS2", 21}, {"CAS3", 1260}, {"CAS28", 2000}, {"CAS29", 420}, {"CAS67", 630},
            {"IMPING", 210}}}},
         {{5, 26000}, {6, 5460}, {3, 10000}, {4, 1000}, {33, 36000}, {34, 6460}, {605, 14000}, {606, 2940},
          {64, 2940}, {65, 3520}, {85, 200}, {86, 3320}, {95, 3320}}},
        {"intra-Community purchases of current and capital goods",
         kTrimestral,
         {{2015, 12, 1, 1,
           {{"CAS1", 10000}, {"CAS2", 21}, {"CAS3", 2100}, {"CAS10", 2000}, {"CAS11", 420}, {"CAS36", 2000},
            {"CAS37", 420}, {"IMPING", 2100}}},
          {2015, 12, 2, 1,
           {{"CAS1", 1000}, {"CAS2", 21}, {"CAS3", 210}, {"CAS10", 1000}, {"CAS11", 100}, {"CAS38", 1000},
            {"CAS39", 100}, {"IMPING", 210}}}},
         {{25, 2000}, {26, 420}, {23, 1000}, {24, 100}, {34, 2830}, {630, 420}, {634, 100}, {65, 2310},
          {86, 2310}, {95, 2310}}},
        {"reverse charge",
         kTrimestral,
         {{2015, 12, 1, 1,
           {{"CAS4", 3000}, {"CAS5", 10}, {"CAS6", 300}, {"CAS12", 5000}, {"CAS13", 1050}, {"CAS28", 5000},
            {"CAS29", 1050}, {"IMPING", 300}}}},
         {{27, 5000}, {28, 1050}, {34, 1350}, {64, 1050}, {86, 300}, {95, 300}}},
        {"carries through the year and a refund in the fourth quarter",
         kTrimestral,
         {{2015, 12, 1, 1, {{"CAS1", 2500}, {"CAS2", 21}, {"CAS3", 525}, {"CAS28", 125}, {"CAS29", 25},
                            {"IMPING", 500}}},
          {2015, 12, 2, 1, {{"CAS30", 1500}, {"CAS31", 300}, {"IMPCOM", 300}}},
          {2015, 12, 3, 1, {{"CAS4", 1000}, {"CAS5", 10}, {"CAS6", 100}, {"CAS67", 300}, {"IMPCOM", 200}}},
          {2015, 12, 4, 1, {{"CAS30", 2000}, {"CAS31", 400}, {"CAS67", 200}, {"IMPDEV", 600}}}},
         {{65, -100}, {86, -100}, {95, 500}, {98, 600}}},
        {"complementaries of a paid quarter and of a refunded fourth quarter",
         kTrimestral,
         {{2015, 12, 1, 1, {{"CAS1", 3000}, {"CAS2", 21}, {"CAS3", 630}, {"IMPING", 630}}},
          {2015, 12, 2, 1, {{"CAS1", 1000}, {"CAS2", 21}, {"CAS3", 210}, {"IMPING", 210}}},
          {2015, 12, 2, 2, {{"CAS1", 1500}, {"CAS2", 21}, {"CAS3", 315}, {"IMPING", 105}}},
          {2015, 12, 4, 1, {{"CAS28", 3000}, {"CAS29", 630}, {"IMPDEV", 630}}},
          {2015, 12, 4, 2, {{"CAS28", 2000}, {"CAS29", 420}, {"IMPING", 210}}}},
         {{6, 945}, {606, 420}, {65, 525}, {86, 525}, {95, 1155}, {98, 630}}},
        {"a monthly filer in the refund register with a complementary",
         kDevolucionMensual,
         {{2015, 12, 1, 1, {{"CAS1", 500}, {"CAS2", 21}, {"CAS3", 105}, {"CAS28", 25}, {"CAS29", 5},
                            {"IMPING", 100}}},
          {2015, 12, 2, 1, {{"CAS28", 1250}, {"CAS29", 250}, {"IMPDEV", 250}}},
          {2015, 12, 3, 1, {{"CAS28", 1500}, {"CAS29", 300}, {"IMPDEV", 300}}},
          {2015, 12, 3, 2, {{"CAS28", 1000}, {"CAS29", 200}, {"IMPING", 100}}},
          {2015, 12, 12, 1, {{"CAS28", 250}, {"CAS29", 50}, {"IMPDEV", 50}}}},
         {{65, -400}, {86, -400}, {95, 200}, {96, 600}, {98, 0}}},
        {"a monthly filer carrying into the next year",
         kMensual,
         {{2015, 12, 1, 1, {{"CAS1", 2500}, {"CAS2", 21}, {"CAS3", 525}, {"CAS28", 125}, {"CAS29", 25},
                            {"CAS67", 80}, {"IMPING", 420}}},
          {2015, 12, 11, 1, {{"CAS28", 500}, {"CAS29", 100}, {"IMPCOM", 100}}},
          {2015, 12, 12, 1, {{"CAS28", 250}, {"CAS29", 50}, {"CAS67", 100}, {"IMPCOM", 150}}}},
         {{65, 350}, {85, 80}, {86, 270}, {95, 420}, {97, 150}}},
    };
    return e;
}

TYPED_TEST(Importacion390, AYearWorkedOutByHandPassesTheReturnsChecks) {
    for (const TEmpresaAnual390& k : EmpresasAnuales390()) {
        SCOPED_TRACE(k.nombre);
        VaciarFichero(kFicheroModelo303_14);
        for (const TFila303& f : k.filas)
            ASSERT_NO_FATAL_FAILURE(this->Guardar(f));
        TCasillas390 c;
        c.Textos[4] = QStringLiteral("Comercio al por menor");
        c.Textos[10] = QStringLiteral("1");
        ImportarDeclaracionesTrimestrales390(c, 2015, 12, k.empresa);
        for (auto [n, v] : k.esperado)
            EXPECT_NEAR(c.I(n), v, 0.001) << "box " << n;
        TEmpresaActual e;
        e.Empresa = 12;
        const RegistroModelo390 r = RegistroModelo390Ventana(e, 2015, 1, {}, 20160130, {}, c);
        const QList<TErrorModelo390> errores = ValidarModelo390(r);
        EXPECT_TRUE(errores.isEmpty()) << errores.value(0).TEX.toStdString();
    }
}

TYPED_TEST(Importacion390, TheTotalsAreRecomputedAndOtherBoxesKept) {
    ASSERT_NO_FATAL_FAILURE(this->Guardar({2015, 12, 1, 1, {{"CAS1", 1000}, {"CAS2", 21}, {"CAS3", 210}}}));
    TCasillas390 c;
    c.PonerI(191, 100); // deductible quota typed before
    c.PonerI(33, 5);
    ImportarDeclaracionesTrimestrales390(c, 2015, 12, kTrimestral);
    EXPECT_DOUBLE_EQ(c.I(191), 100);
    EXPECT_DOUBLE_EQ(c.I(33), 1000);
    EXPECT_DOUBLE_EQ(c.I(34), 210);
    EXPECT_DOUBLE_EQ(c.I(65), 110);

    // Nothing stored: the totals still follow the cleared boxes.
    VaciarFichero(kFicheroModelo303_14);
    ImportarDeclaracionesTrimestrales390(c, 2015, 12, kTrimestral);
    EXPECT_DOUBLE_EQ(c.I(33), 0);
    EXPECT_DOUBLE_EQ(c.I(65), -100);
}

TYPED_TEST(Importacion390, AnEngineErrorWritesNoBox) {
    ASSERT_NO_FATAL_FAILURE(this->Guardar({2015, 12, 1, 1, {{"CAS42", 10}}}));
    TablaFicheros().CerrarTodos();
    {
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        ASSERT_TRUE(q.exec("DROP TABLE \"001412\"")) << q.lastError().text().toStdString();
    }
    TCasillas390 c;
    c.PonerI(61, 7);
    c.PonerI(33, 5);
    const TCasillas390 antes = c;
    EXPECT_THROW(ImportarDeclaracionesTrimestrales390(c, 2015, 12, kTrimestral), TErrorDatos);
    EXPECT_EQ(c, antes);
}

} // namespace
