// The carry-over calculators over stored returns, on the set's SQLite
// database and on Firebird.

#include "returns/comun/Acarreos.h"

#include "data/tests/Motores.h"

namespace {

using namespace pruebas;

// The tables of the stored returns the calculators read, with their keys in
// the order of the product's catalogue.
void AnadirTablaModelo(int n, const QStringList& importes, bool anteriores2014 = false) {
    TCatalogo& c = Catalogo();
    c.AnadirFichero(n, false);
    if (anteriores2014) {
        c.AnadirCampo(n, "ANO", 2, 0, true);
        c.AnadirCampo(n, "PER", 2, 0, true);
        c.AnadirCampo(n, "EMP", 2, 0, true);
    } else {
        c.AnadirCampo(n, "ANO", 2, 0, true);
        c.AnadirCampo(n, "EMP", 2, 0, true);
        c.AnadirCampo(n, "PER", 2, 0, true);
        c.AnadirCampo(n, "TIPDEC", 6, 0, true);
    }
    for (const QString& f : importes)
        c.AnadirCampo(n, f, 14, 0, false);
}

template <typename M> class Acarreos : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        AnadirTablaModelo(kFicheroModelo115, {"CAS3", "CAS4", "CAS5"});
        AnadirTablaModelo(kFicheroModelo123, {"CAS8"});
        AnadirTablaModelo(kFicheroModelo216, {"CAS7"});
        AnadirTablaModelo(kFicheroModelo309, {"CAS24"});
        AnadirTablaModelo(kFicheroModelo303_14, {"CAS71", "IMPCOM"});
        AnadirTablaModelo(kFicheroModelo303, {"IMPCOM"}, true);
        for (int n : {kFicheroModelo115, kFicheroModelo123, kFicheroModelo216, kFicheroModelo309,
                      kFicheroModelo303_14, kFicheroModelo303})
            ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), Catalogo(), n));
    }

    // A stored return: keys in the table's order, then field = value pairs.
    static void Grabar(int fichero, const QStringList& claves, const QString& campos,
                       const QStringList& valores) {
        ASSERT_TRUE(AltaRegistro(fichero, J(claves)));
        ASSERT_TRUE(ModificarRegistro(fichero, J(claves), campos, J(valores)));
    }
};

TYPED_TEST_SUITE(Acarreos, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Acarreos, AnOrdinaryReturnLooksNothingUp) {
    this->Grabar(kFicheroModelo115, {"2016", "12", "2", "1"}, "CAS5", {"300,00"});
    const Resultado_Modelo115 r = CargarResultadoModelo115(12, 2016, 2, 1);
    for (double c : r.Casilla)
        EXPECT_EQ(c, 0.0);
    EXPECT_EQ(r.CIngreso, 0.0);
}

// A complementary return takes the stored result of the ordinary one of its
// own key, never that of another company, period, exercise or type.
TYPED_TEST(Acarreos, AComplementaryCarriesTheStoredOrdinaryResult) {
    this->Grabar(kFicheroModelo115, {"2016", "12", "2", "1"}, "CAS3,CAS5", {"999,00", "1234,56"});
    this->Grabar(kFicheroModelo115, {"2016", "12", "2", "2"}, "CAS5", {"7,00"});
    this->Grabar(kFicheroModelo115, {"2016", "13", "2", "1"}, "CAS5", {"55,00"});
    this->Grabar(kFicheroModelo115, {"2016", "12", "3", "1"}, "CAS5", {"66,00"});
    this->Grabar(kFicheroModelo115, {"2015", "12", "2", "1"}, "CAS5", {"77,00"});

    const Resultado_Modelo115 r = CargarResultadoModelo115(12, 2016, 2, 2, false);
    EXPECT_DOUBLE_EQ(r.Casilla[4], 1234.56);
    EXPECT_EQ(r.Casilla[3], 0.0);
    EXPECT_EQ(r.Casilla[5], 0.0);
    EXPECT_EQ(r.CIngreso, 0.0);
    EXPECT_EQ(r.Casilla[1], 0.0);
    EXPECT_EQ(r.Casilla[2], 0.0);
}

TYPED_TEST(Acarreos, AComplementaryWithoutItsOrdinaryStartsAtZero) {
    this->Grabar(kFicheroModelo115, {"2016", "12", "1", "1"}, "CAS5", {"300,00"});
    const Resultado_Modelo115 r = CargarResultadoModelo115(12, 2016, 2, 2);
    for (double c : r.Casilla)
        EXPECT_EQ(c, 0.0);
}

// The four members of the rule: table, field read, deduction box and result box.
TYPED_TEST(Acarreos, EveryWithholdingAnd309CalculatorFollowsTheSameRule) {
    this->Grabar(kFicheroModelo123, {"2016", "4", "1", "1"}, "CAS8", {"850,00"});
    this->Grabar(kFicheroModelo216, {"2016", "4", "1", "1"}, "CAS7", {"20,10"});
    this->Grabar(kFicheroModelo309, {"2016", "4", "1", "1"}, "CAS24", {"0,01"});

    const Resultado_Modelo123 r123 = CargarResultadoModelo123(4, 2016, 1, 2);
    EXPECT_DOUBLE_EQ(r123.Casilla[7], 850.0);
    EXPECT_EQ(r123.Casilla[8], 0.0);
    EXPECT_EQ(r123.CIngreso, 0.0);
    EXPECT_EQ(r123.FormaPago, 0);

    const Resultado_Modelo216 r216 = CargarResultadoModelo216(4, 2016, 1, 2);
    EXPECT_DOUBLE_EQ(r216.Casilla[6], 20.10);
    EXPECT_EQ(r216.Casilla[7], 0.0);

    const Resultado_Modelo309 r309 = CargarResultadoModelo309(4, 2016, 1, 2);
    EXPECT_DOUBLE_EQ(r309.Casilla[23], 0.01);
    EXPECT_EQ(r309.Casilla[24], 0.0);

    // The ordinary returns carry nothing.
    EXPECT_EQ(CargarResultadoModelo123(4, 2016, 1, 1).Casilla[7], 0.0);
    EXPECT_EQ(CargarResultadoModelo309(4, 2016, 1, 1).Casilla[23], 0.0);
}

// A negative stored result (a 309 to compensate) is carried as it is; the
// result box is box 22 minus it.
TYPED_TEST(Acarreos, ANegativeStoredResultIsCarriedAsStored) {
    this->Grabar(kFicheroModelo309, {"2016", "4", "3", "1"}, "CAS24", {"-12,34"});
    const Resultado_Modelo309 r = CargarResultadoModelo309(4, 2016, 3, 2);
    EXPECT_DOUBLE_EQ(r.Casilla[23], -12.34);
    EXPECT_DOUBLE_EQ(r.Casilla[24], 12.34);
    EXPECT_DOUBLE_EQ(r.CIngreso, 12.34);
}

TYPED_TEST(Acarreos, VatCompensationComesFromThePeriodBefore) {
    // Quarter 4 of 2014 in the newer table, quarter 4 of 2013 in the older one.
    this->Grabar(kFicheroModelo303_14, {"2014", "5", "4", "1"}, "IMPCOM", {"100,00"});
    this->Grabar(kFicheroModelo303, {"2013", "4", "5"}, "IMPCOM", {"40,00"});
    // Quarter 2 of 2015: both declarations; quarter 3 uses the complementary.
    this->Grabar(kFicheroModelo303_14, {"2015", "5", "2", "1"}, "IMPCOM", {"10,00"});
    this->Grabar(kFicheroModelo303_14, {"2015", "5", "2", "2"}, "IMPCOM", {"25,50"});
    this->Grabar(kFicheroModelo303_14, {"2015", "5", "3", "1"}, "IMPCOM,CAS71", {"1,00", "700,00"});

    const TEmpresaAcarreo303 trimestral;
    EXPECT_DOUBLE_EQ(CargarResultadoModelo303_14(5, 2015, 1, false, trimestral).Casilla[67], 100.0);
    EXPECT_DOUBLE_EQ(CargarResultadoModelo303_14(5, 2014, 1, false, trimestral).Casilla[67], 40.0);
    EXPECT_DOUBLE_EQ(CargarResultadoModelo303_14(5, 2015, 3, false, trimestral).Casilla[67], 25.5);
    EXPECT_DOUBLE_EQ(CargarResultadoModelo303_14(5, 2015, 4, false, trimestral).Casilla[67], 1.0);
    EXPECT_EQ(CargarResultadoModelo303_14(5, 2015, 2, false, trimestral).Casilla[67], 0.0);

    const Resultado_Modelo303_14 c = CargarResultadoModelo303_14(5, 2015, 3, true, trimestral);
    EXPECT_DOUBLE_EQ(c.Casilla[70], 700.0);
    EXPECT_EQ(CargarResultadoModelo303_14(5, 2015, 3, false, trimestral).Casilla[70], 0.0);
}

// What a period's declarations declared, the deduction of a new
// complementary return 303: its ordinary, its stored complementary and every
// earlier complementary kept, each result as stored (signed: a refund asked
// for counts negative), by hand. A result carried forward to a later period
// was not paid: it counts 0.
TYPED_TEST(Acarreos, ANewVatComplementaryDeductsEveryEarlierDeclarationOfThePeriod) {
    TCatalogo& c = Catalogo();
    c.AnadirFichero(kFicheroComplementarias303, false);
    for (const char* k : {"ANO", "EMP", "PER", "NUMCOM"})
        c.AnadirCampo(kFicheroComplementarias303, k, 2, 0, true);
    c.AnadirCampo(kFicheroComplementarias303, "CAS71", 14, 0, false);
    c.AnadirCampo(kFicheroComplementarias303, "IMPCOM", 14, 0, false);
    ASSERT_NO_FATAL_FAILURE(
        CrearTabla(this->entorno.conexion(), Catalogo(), kFicheroComplementarias303));
    struct Fila {
        int fichero, empresa, periodo, cuarta;
        const char* cas71;
        const char* impcom = "0,00";
    };
    const Fila filas[] = {
        // Quarter 1: ordinary 1.000, its complementary 500 more.
        {kFicheroModelo303_14, 5, 1, 1, "1000,00"},
        {kFicheroModelo303_14, 5, 1, 2, "500,00"},
        // Quarter 2: a first complementary kept, a second one stored.
        {kFicheroModelo303_14, 5, 2, 1, "1000,00"},
        {kFicheroComplementarias303, 5, 2, 1, "500,00"},
        {kFicheroModelo303_14, 5, 2, 2, "300,00"},
        // Quarter 3: an ordinary carrying 300 forward, a complementary kept
        // whose own was deleted.
        {kFicheroModelo303_14, 5, 3, 1, "-300,00", "300,00"},
        {kFicheroComplementarias303, 5, 3, 1, "800,00"},
        {kFicheroComplementarias303, 5, 3, 2, "0,10"},
        // Quarter 4: an ordinary asking 300 to be refunded, a first
        // complementary that carried 50 forward.
        {kFicheroModelo303_14, 5, 4, 1, "-300,00"},
        {kFicheroComplementarias303, 5, 4, 1, "-50,00", "50,00"},
        // Another company's quarter 1.
        {kFicheroComplementarias303, 6, 1, 1, "77,00"},
    };
    for (const Fila& f : filas)
        this->Grabar(f.fichero,
                     {"2015", QString::number(f.empresa), QString::number(f.periodo),
                      QString::number(f.cuarta)},
                     "CAS71,IMPCOM", {f.cas71, f.impcom});
    const QPair<int, double> casos[] = {{1, 1500}, {2, 1800}, {3, 800.1}, {4, -300}};
    const TEmpresaAcarreo303 trimestral;
    for (const auto& [periodo, esperado] : casos) {
        EXPECT_DOUBLE_EQ(ResultadoDeclarado303(5, 2015, periodo), esperado) << periodo;
        EXPECT_DOUBLE_EQ(
            CargarResultadoModelo303_14(5, 2015, periodo, true, trimestral).Casilla[70], esperado)
            << periodo;
    }
}

// The first period takes the last declaration of the exercise before's
// last period, as every other period does: a complementary replaces its
// ordinary, for a quarterly and for a monthly filer, even when it leaves 0.
TYPED_TEST(Acarreos, TheFirstPeriodCarriesTheLastDeclarationOfTheYearBefore) {
    struct Caso {
        int empresa;
        bool mensual;
        QList<std::pair<int, const char*>>
            guardadas; // declaration type, IMPCOM of the last period of 2015
        double casilla67;
    };
    const QList<Caso> casos = {
        {21, false, {{1, "100,00"}}, 100},
        {22, false, {{1, "100,00"}, {2, "30,25"}}, 30.25},
        {23, false, {{1, "100,00"}, {2, "0,00"}}, 0},
        {24, false, {{2, "45,00"}}, 45},
        {25, true, {{1, "12,00"}, {2, "7,00"}}, 7},
    };
    for (const Caso& c : casos) {
        const QString ultimo = c.mensual ? "12" : "4";
        for (const auto& [tipo, importe] : c.guardadas)
            this->Grabar(kFicheroModelo303_14,
                         {"2015", QString::number(c.empresa), ultimo, QString::number(tipo)},
                         "IMPCOM", {importe});
        TEmpresaAcarreo303 e;
        e.DeclaracionMensual = c.mensual;
        EXPECT_DOUBLE_EQ(CargarResultadoModelo303_14(c.empresa, 2016, 1, false, e).Casilla[67],
                         c.casilla67)
            << c.empresa;
    }
}

TYPED_TEST(Acarreos, AMonthlyFilerCarriesFromTheMonthBefore) {
    this->Grabar(kFicheroModelo303_14, {"2015", "6", "12", "1"}, "IMPCOM", {"12,00"});
    this->Grabar(kFicheroModelo303_14, {"2016", "6", "2", "1"}, "IMPCOM", {"2,00"});
    TEmpresaAcarreo303 mensual;
    mensual.DeclaracionMensual = true;
    EXPECT_DOUBLE_EQ(CargarResultadoModelo303_14(6, 2016, 1, false, mensual).Casilla[67], 12.0);
    EXPECT_DOUBLE_EQ(CargarResultadoModelo303_14(6, 2016, 3, false, mensual).Casilla[67], 2.0);
}

// The company's marks and the activity line of the last period.
TEST(AcarreoIVA, MarksAndActivityOfTheLastPeriod) {
    struct Caso {
        const char* que;
        TEmpresaAcarreo303 e;
        int periodo;
        const char* nombre;
        const char* tipo;
        const char* epigrafe;
    };
    TEmpresaAcarreo303 medico;
    medico.EpigrafeActividad = "8611";
    medico.NombreActividad = "MEDICINA";
    TEmpresaAcarreo303 asesor;
    asesor.EpigrafeActividad = "6911";
    asesor.TipoRegimen = 1;
    TEmpresaAcarreo303 simplificado;
    simplificado.TipoRegimen = 3;
    simplificado.TipoActividad = 4;
    simplificado.EpigrafeActividad = "721";
    simplificado.NombreActividad = "TAXI";
    TEmpresaAcarreo303 simplificado2 = simplificado;
    simplificado2.TipoActividad = 2;
    const Caso casos[] = {
        {"heading 8611", medico, 4, "MEDICINA", "3", "8611"},
        {"heading 6911, general regime", asesor, 4, "", "", ""},
        {"simplified, kind 4 has no heading", simplificado, 4, "TAXI", "4", ""},
        {"simplified, kind 2", simplificado2, 4, "TAXI", "2", "721"},
        {"not the last period", medico, 3, "", "", ""},
    };
    // Each case on a fresh set with nothing stored.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TEntorno entorno(11);
        ASSERT_TRUE(entorno.Abrir().isEmpty());
        AnadirTablaModelo(kFicheroModelo303_14, {"CAS71", "IMPCOM"});
        CrearTabla(entorno.conexion(), Catalogo(), kFicheroModelo303_14);
        const Resultado_Modelo303_14 r = CargarResultadoModelo303_14(1, 2016, c.periodo, false, c.e);
        EXPECT_EQ(r.NomActividad[1], c.nombre);
        EXPECT_EQ(r.TipActividad[1], c.tipo);
        EXPECT_EQ(r.EpiActividad[1], c.epigrafe);
        EXPECT_TRUE(r.Marcas[2] && r.Marcas[6] && r.Marcas[8] && r.Marcas[12]);
        EXPECT_FALSE(r.Marcas[1]);
        EXPECT_EQ(r.Marcas[3], c.e.TipoRegimen == 3);
        EXPECT_EQ(r.Marcas[4], c.e.TipoRegimen != 3);
        EXPECT_TRUE(r.Marcas[10]);
        EXPECT_FALSE(r.HayError);
    }
}

TEST(Acarreo202, CarriesNothing) { EXPECT_EQ(CrearResultadoModelo202("x").Casilla1, 0.0); }

} // namespace
