// The current company on the set's SQLite database and on Firebird: every
// field as the returns read it, the name and address rules, the cache, and
// that neither a missing code, a failed read nor a deleted company leaves an
// earlier company current.

#include "companies/EmpresaActual.h"
#include "companies/tests/Empresas.h"

#include "app/ParametrosActual.h"

using namespace pruebas;

namespace {

template <typename M> class EmpresaActual : public TPruebaEmpresas<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaEmpresas<M>::SetUp());
        DatosEmpresaActual() = TEmpresaActual{};
        ASSERT_NO_FATAL_FAILURE(this->Alta(
            3, {"NIF",    "COMPLE", "VIA",    "DIR",    "NUM",    "ESC",    "PIS",    "PUE",
                "POS",    "POB",    "PRO",    "EMAIL",  "TEL",    "CODADM", "CCC",    "LET",
                "NIFREP", "NOMREP", "CARREP", "MODPAG", "MODMEN", "DEVMEN", "CRICAJ", "COMP4T",
                "TIPREG", "TIPEMP", "TIPACT", "EPI",    "ACT",    "CNAE"},
            {"X1234567L",
             "GARCIA LOPEZ, ANA",
             "CL",
             "MAYOR",
             "12",
             "",
             "3",
             "A",
             28013,
             "MADRID",
             "MADRID",
             "ana@ejemplo.es",
             "910000000",
             28600,
             "DK5000400440116243",
             "GL",
             "00000000T",
             "PEDRO RUIZ",
             "600111222",
             3,
             "*",
             "-",
             "*",
             "*",
             2,
             1,
             1,
             "721",
             "TRANSPORTE",
             123}));
        ASSERT_NO_FATAL_FAILURE(
            this->Alta(5, {"NIF", "COMPLE", "TIPEMP", "CNAE"}, {"B12345678", "GARCIA LOPEZ, ANA", 2, 0}));
    }
    void TearDown() override {
        DatosEmpresaActual() = TEmpresaActual{};
        TPruebaEmpresas<M>::TearDown();
    }
};
TYPED_TEST_SUITE(EmpresaActual, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(EmpresaActual, CargaCadaCampo) {
    ASSERT_TRUE(CargarEmpresaActual(3));
    const TEmpresaActual& e = DatosEmpresaActual();
    EXPECT_EQ(e.Empresa, 3);
    EXPECT_EQ(e.NIF, "X1234567L");
    EXPECT_EQ(e.Nombre, "GARCIA LOPEZ, ANA");
    EXPECT_EQ(e.ApellidosFisicas, "GARCIA LOPEZ");
    EXPECT_EQ(e.NombreFisicas, "ANA");
    EXPECT_EQ(e.Direccion, "CL MAYOR, 12 3 A");
    EXPECT_EQ(e.TipoVia, "CL");
    EXPECT_EQ(e.PuertaVia, "A");
    EXPECT_EQ(e.CodigoPostal, 28013);
    EXPECT_EQ(e.Poblacion, "MADRID");
    EXPECT_EQ(e.EMail, "ana@ejemplo.es");
    EXPECT_EQ(e.Telefono, "910000000");
    EXPECT_EQ(e.TelefonoModelos, "910000000");
    EXPECT_EQ(e.AdminHacienda, 28600);
    EXPECT_EQ(e.IBANHacienda, "DK5000400440116243");
    EXPECT_EQ(e.LetrasFiscales, "GL");
    EXPECT_EQ(e.NIFRepresentante, "00000000T");
    EXPECT_EQ(e.NombreRepresentante, "PEDRO RUIZ");
    EXPECT_EQ(e.PersonaModelos, "PEDRO RUIZ");
    EXPECT_EQ(e.CargoRepresentante, "600111222");
    EXPECT_EQ(e.ModalidadPagoAEAT, 3);
    EXPECT_TRUE(e.DeclaracionMensual);
    EXPECT_FALSE(e.DevolucionMensual); // "-" is not "*"
    EXPECT_TRUE(e.CriterioCaja);
    EXPECT_TRUE(e.Compensar4T);
    EXPECT_EQ(e.TipoRegimen, 2);
    EXPECT_EQ(e.TipoEmpresa, 1);
    EXPECT_FALSE(e.EsSociedad);
    EXPECT_EQ(e.TipoActividad, 1);
    EXPECT_EQ(e.EpigrafeActividad, "721");
    EXPECT_EQ(e.NombreActividad, "TRANSPORTE");
    EXPECT_EQ(e.CNAEActividad, "0123");
    EXPECT_EQ(e.CNAE93Actividad, "0123");
    EXPECT_TRUE(e.Ruriravu);
    EXPECT_EQ(e.ModoEnvioCartas, 1);
    EXPECT_EQ(e.EnvioConjuntoCartas, 1);
    EXPECT_EQ(e.ModeloCarta347, 1);

    ASSERT_TRUE(CargarEmpresaActual(5));
    EXPECT_EQ(e.ApellidosFisicas, "GARCIA LOPEZ, ANA"); // an entity keeps the whole name
    EXPECT_EQ(e.NombreFisicas, "");
    EXPECT_TRUE(e.EsSociedad);
    EXPECT_EQ(e.CNAEActividad, "");
    EXPECT_FALSE(e.DeclaracionMensual);
    EXPECT_FALSE(e.Compensar4T);
    // Nothing of company 3 is left.
    EXPECT_EQ(e.NIFRepresentante, "");
    EXPECT_EQ(e.IBANHacienda, "");
    EXPECT_EQ(e.Direccion, ",");
}

TYPED_TEST(EmpresaActual, LaMismaEmpresaNoSeLeeOtraVezHastaQueSeGraba) {
    ASSERT_TRUE(CargarEmpresaActual(3));
    ASSERT_TRUE(AccesoDatos().ModificarRegistro(1, "3", "COMPLE", "OTRO NOMBRE, LUIS"));
    EXPECT_TRUE(CargarEmpresaActual(3));
    EXPECT_EQ(DatosEmpresaActual().Nombre, "GARCIA LOPEZ, ANA");
    EmpresaGrabada(3);
    EXPECT_TRUE(CargarEmpresaActual(3));
    EXPECT_EQ(DatosEmpresaActual().Nombre, "OTRO NOMBRE, LUIS");
    EXPECT_EQ(DatosEmpresaActual().NombreFisicas, "LUIS");
}

TYPED_TEST(EmpresaActual, UnCodigoQueNoExisteNoDejaLaEmpresaAnterior) {
    ASSERT_TRUE(CargarEmpresaActual(3));
    EXPECT_FALSE(CargarEmpresaActual(99));
    const TEmpresaActual& e = DatosEmpresaActual();
    EXPECT_EQ(e.Empresa, 0);
    EXPECT_EQ(e.NIF, "");
    EXPECT_EQ(e.Nombre, "");
    // Asking for company 3 again reads it.
    EXPECT_TRUE(CargarEmpresaActual(3));
    EXPECT_EQ(e.NIF, "X1234567L");
}

TYPED_TEST(EmpresaActual, UnaEmpresaBorradaNoQuedaActual) {
    ASSERT_TRUE(CargarEmpresaActual(3));
    BorrarRegistro1(1, 3);
    EmpresaBorrada(3);
    EXPECT_EQ(DatosEmpresaActual().NIF, "");
    EXPECT_FALSE(CargarEmpresaActual(3));
    EXPECT_EQ(DatosEmpresaActual().Empresa, 0);
    // Deleting another company only drops the cache.
    ASSERT_TRUE(CargarEmpresaActual(5));
    EmpresaBorrada(3);
    EXPECT_EQ(DatosEmpresaActual().NIF, "B12345678");
    EXPECT_TRUE(CargarEmpresaActual(5));
}

TYPED_TEST(EmpresaActual, UnaLecturaFallidaDejaElRegistroVacio) {
    ASSERT_TRUE(CargarEmpresaActual(3));
    TablaFicheros().CerrarTodos();
    QSqlQuery q(this->entorno.db());
    ASSERT_TRUE(q.exec("DROP TABLE \"001001\""));
    EXPECT_THROW(CargarEmpresaActual(5), TErrorDatos);
    EXPECT_EQ(DatosEmpresaActual().Empresa, 0);
    EXPECT_EQ(DatosEmpresaActual().NIF, "");
}

TYPED_TEST(EmpresaActual, CodigoCeroVaciaElRegistro) {
    ASSERT_TRUE(CargarEmpresaActual(3));
    EXPECT_TRUE(CargarEmpresaActual(0));
    EXPECT_EQ(DatosEmpresaActual().NIF, "");
}

TYPED_TEST(EmpresaActual, ParametrosDePaso) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(10, {1}, {"RUTINT"}, {"/tmp/aeat"}));
    ParametrosActual().AnoPaso202 = 2024;
    ParametrosActual().PeriodoPaso202 = 3;
    ParametrosActualIMP().EjercicioPaso = "2024";
    ParametrosActualIMP().NumeroPaso = 7;
    EXPECT_TRUE(InicializarParametrosIMP(false));
    EXPECT_EQ(ParametrosActual().AnoPaso202, 0);
    EXPECT_EQ(ParametrosActual().PeriodoPaso202, 0);
    EXPECT_EQ(ParametrosActualIMP().EjercicioPaso, "");
    EXPECT_EQ(ParametrosActualIMP().NumeroPaso, 0);
    EXPECT_TRUE(ParametrosActual().RutaFicherosAEAT.startsWith("/tmp/aeat"));

    // The family's ERP host keeps the parameters it has.
    ParametrosActual().RutaFicherosAEAT = "/otra/";
    ParametrosActual().AnoPaso202 = 2024;
    this->entorno.app().FAplicacion = "DIDIZO";
    EXPECT_TRUE(InicializarParametrosIMP(false));
    EXPECT_EQ(ParametrosActual().RutaFicherosAEAT, "/otra/");
    EXPECT_EQ(ParametrosActual().AnoPaso202, 0);
}

TEST(NombreEmpresa, PartesDelNombre) {
    struct Caso {
        const char* nif;
        const char* nombre;
        const char* apellidos;
        const char* pila;
    } casos[] = {
        {"X1234567L", "GARCIA LOPEZ, ANA", "GARCIA LOPEZ", "ANA"},
        {"B12345678", "GARCIA LOPEZ, ANA", "GARCIA LOPEZ, ANA", ""},
        {"12345678Z", "GARCIA LOPEZ", "", "GARCIA LOPEZ"},
        {"x1234567l", "GARCIA LOPEZ, ANA", "GARCIA LOPEZ, ANA", ""}, // lower case: not a person
        {"", "ACME", "ACME", ""},
        {"K1234567L", " RUIZ ,  EVA ", "RUIZ", "EVA"},
    };
    for (const Caso& c : casos) {
        QString a, n;
        PartirNombre(c.nif, c.nombre, a, n);
        EXPECT_EQ(a, c.apellidos) << c.nif;
        EXPECT_EQ(n, c.pila) << c.nif;
    }
}

TEST(NombreEmpresa, Direccion) {
    EXPECT_EQ(DireccionCompleta("CL", "MAYOR", "12", "", "3", "A"), "CL MAYOR, 12 3 A");
    EXPECT_EQ(DireccionCompleta("AV", "SOL", "1", "B", "", ""), "AV SOL, 1 B");
}

} // namespace
