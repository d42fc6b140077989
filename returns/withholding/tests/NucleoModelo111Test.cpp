// The core of the return 111 window: the box formula, the refused negative
// amounts, the shared calculation of a new return from the stored ones, the
// names of its files and its agency file byte for byte as the writers make
// it, on the set's SQLite database and on Firebird.

#include "returns/withholding/NucleoModelo111.h"

#include "returns/comun/CalculodeModelos.h"
#include "returns/withholding/NucleoRetenciones.h"
#include "returns/withholding/tests/PruebaRetenciones.h"

#include <QTemporaryDir>

namespace {

using namespace pruebas;

TDatosModelo Vacio111(int tipo = kDeclaracionOrdinaria) {
    return NuevoModeloRetenciones(CasillasModelo111(), {2016, kEmpresaTrimestral, 0, 2, tipo}, TEmpresaModelo{},
                                  QString(), QDate(2016, 7, 18));
}

// The total of the nine withholdings less box 29, not below 0, is the
// amount to pay; counts and amounts paid change nothing.
TEST(NucleoModelo111, TheFormulaOfTheTotals) {
    struct Caso {
        QList<QPair<int, double>> cajas;
        double c28, c30;
    } casos[] = {
        {{{3, 1000}, {29, 850}}, 1000, 150},
        {{{3, 600}, {29, 850}}, 600, 0},
        {{{3, 0.1}, {6, 0.2}, {27, 100.005}}, 100.31, 100.31},
        {{{1, 7}, {2, 5000}, {26, 80}}, 0, 0},
        {{{3, 10}, {6, 20}, {9, 30}, {12, 40}, {15, 50}, {18, 60}, {21, 70}, {24, 80}, {27, 90}}, 450, 450},
    };
    for (const Caso& c : casos) {
        TDatosModelo d = Vacio111();
        for (const auto& [n, v] : c.cajas) {
            d.PonerCasilla(n, v);
            EXPECT_TRUE(CasillaModelo111Cambiada(d, n).isEmpty()) << n;
        }
        EXPECT_DOUBLE_EQ(d.Casilla(28), c.c28);
        EXPECT_DOUBLE_EQ(d.Casilla(30), c.c30);
        EXPECT_DOUBLE_EQ(d.Importe("IMPING"), c.c30);
    }
}

// The designs have no sign: a negative amount or count is refused and the
// box goes back to 0 (the totals with it).
TEST(NucleoModelo111, ANegativeAmountIsRefused) {
    for (int n : {1, 2, 3, 27, 29}) {
        TDatosModelo d = Vacio111();
        d.PonerCasilla(3, 200);
        CasillaModelo111Cambiada(d, 3);
        d.PonerCasilla(n, -5);
        EXPECT_EQ(CasillaModelo111Cambiada(d, n),
                  QStringLiteral("El importe de la casilla %1 no puede ser negativo").arg(n));
        EXPECT_DOUBLE_EQ(d.Casilla(n), 0) << n;
        EXPECT_DOUBLE_EQ(d.Casilla(30), n == 3 ? 0 : 200) << n;
    }
}

TEST(NucleoModelo111, TheNamesOfItsFiles) {
    const TClaveModelo ordinaria{2016, 12, 0, 2, kDeclaracionOrdinaria};
    const TClaveModelo complementaria{2016, 7, 0, 3, kDeclaracionComplementaria};
    EXPECT_EQ(NombreFicheroModelo111(ordinaria, false), "12_111_2016_2T.111");
    EXPECT_EQ(NombreFicheroModelo111(complementaria, true), "7_C111_2016_03.111");
    EXPECT_EQ(NombreFicheroNRC111(complementaria, true), "7_C111_2016_03.NRC");
    EXPECT_EQ(NombreFicheroNRC111(ordinaria, false), "12_111_2016_2T.NRC");
}

template <typename M> class CalculoModelo111 : public TPruebaRetenciones<M> {
protected:
    Resultado_Modelo111 Calcular(int empresa, int periodo, int tipo, bool regularizar = false,
                                 ParametrosModelo111* salida = nullptr) {
        CargarEmpresaModelo(empresa); // the active company, as the window loads it
        ParametrosModelo111 p;
        p.Empresa = empresa;
        p.Ejercicio = 2016;
        p.Periodo = periodo;
        p.TipoDeclaracion = tipo;
        p.Regularizar = regularizar;
        p.NoMensajeModelo = true;
        const Resultado_Modelo111 r = CalcularModelo111(p);
        if (salida)
            *salida = p;
        return r;
    }
};

TYPED_TEST_SUITE(CalculoModelo111, MotoresSetYFirebird, NombresMotores);

// An ordinary return starts at 0; a complementary one deducts the result
// of the ordinary return of its period, and nothing when there is none.
TYPED_TEST(CalculoModelo111, AComplementaryReturnDeductsTheOrdinaryResult) {
    this->Guardado(200, kEmpresaTrimestral, 2, 1, {{3, 1600}, {28, 1600}, {30, 1500.25}});
    this->Guardado(200, kEmpresaTrimestral, 1, 1, {{30, 99}});
    const Resultado_Modelo111 o = this->Calcular(kEmpresaTrimestral, 2, 1);
    for (int n = 1; n <= 30; ++n)
        EXPECT_DOUBLE_EQ(o.Casilla[size_t(n)], 0) << n;
    EXPECT_DOUBLE_EQ(o.CIngreso, 0);
    const Resultado_Modelo111 c = this->Calcular(kEmpresaTrimestral, 2, 2);
    EXPECT_DOUBLE_EQ(c.Casilla[29], 1500.25);
    EXPECT_DOUBLE_EQ(c.Casilla[28], 0);
    EXPECT_DOUBLE_EQ(c.Casilla[30], 0);
    EXPECT_DOUBLE_EQ(c.CIngreso, 0);
    EXPECT_DOUBLE_EQ(this->Calcular(kEmpresaTrimestral, 3, 2).Casilla[29], 0);
}

// The payment form: the company's; without one a charge to the agency
// account when it has one, else cash.
TYPED_TEST(CalculoModelo111, ThePaymentForm) {
    EXPECT_EQ(this->Calcular(kEmpresaTrimestral, 1, 1).FormaPago, kPagoAdeudo);
    EXPECT_EQ(this->Calcular(kEmpresaMensual, 1, 1).FormaPago, kPagoEfectivo);
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {kEmpresaMensual}, {"CCC"},
                                                       {"ES9121000418450200051332"}));
    EmpresaGrabada(kEmpresaMensual);
    EXPECT_EQ(this->Calcular(kEmpresaMensual, 1, 1).FormaPago, kPagoAdeudo);
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {kEmpresaMensual}, {"MODPAG"},
                                                       {kPagoDomiciliacion}));
    EmpresaGrabada(kEmpresaMensual);
    EXPECT_EQ(this->Calcular(kEmpresaMensual, 1, 1).FormaPago, kPagoDomiciliacion);
}

// The regularisation asked for is dropped in the first period and when an
// earlier period has no ordinary return; otherwise the amounts paid and
// withheld of the earlier periods (the complementary return where there is
// one) are taken away, the counts are not.
TYPED_TEST(CalculoModelo111, TheRegularisationOfTheEarlierPeriods) {
    ParametrosModelo111 p;
    this->Calcular(kEmpresaTrimestral, 1, 1, true, &p);
    EXPECT_FALSE(p.Regularizar);
    this->Guardado(200, kEmpresaTrimestral, 1, 1, {{1, 3}, {2, 1000}, {3, 150}});
    this->Calcular(kEmpresaTrimestral, 3, 1, true, &p);
    EXPECT_FALSE(p.Regularizar); // the second quarter is missing
    this->Guardado(200, kEmpresaTrimestral, 2, 1, {{2, 500}, {3, 70}});
    this->Guardado(200, kEmpresaTrimestral, 2, 2, {{2, 600}, {3, 80}, {26, 10.5}});
    const Resultado_Modelo111 r = this->Calcular(kEmpresaTrimestral, 3, 1, true, &p);
    EXPECT_TRUE(p.Regularizar);
    EXPECT_DOUBLE_EQ(r.Casilla[1], 0);
    EXPECT_DOUBLE_EQ(r.Casilla[2], -1600);
    EXPECT_DOUBLE_EQ(r.Casilla[3], -230);
    EXPECT_DOUBLE_EQ(r.Casilla[26], -10.5);
    EXPECT_DOUBLE_EQ(r.Casilla[28], -230);
    EXPECT_DOUBLE_EQ(r.Casilla[30], 0);
}

// The file of exercise 2015 is the one-page design with the company's
// address; from 2016 the envelope without it. Each is what the writer
// itself makes of the record.
TYPED_TEST(CalculoModelo111, TheFileOfEachDesignIsTheWritersOwn) {
    TEmpresaModelo e = CargarEmpresaModelo(kEmpresaTrimestral);
    e.NombreVia = "MAYOR";
    e.Poblacion = "MADRID";
    for (int ano : {2015, 2016}) {
        TDatosModelo d = Vacio111();
        d.Clave.Ejercicio = ano;
        d.FormaPago = kPagoAdeudo;
        d.IBAN = "ES9121000418450200051332";
        d.FechaEmision = ano * 10000 + 718;
        d.PonerCasilla(1, 2);
        d.PonerCasilla(2, 3000);
        d.PonerCasilla(3, 450);
        CasillaModelo111Cambiada(d, 3);
        const RegistroModelo111 r = RegistroFicheroModelo111(d, e, false, false, this->carpeta.path() + "/");
        EXPECT_EQ(r.Domicilio, ano == 2015 ? "MAYOR" : "") << ano;
        EXPECT_EQ(r.TipodePeriodo, tpTrimestral);
        EXPECT_DOUBLE_EQ(r.AIngresar, 450);
        const TFicheroModelo f = FicheroModelo111(d, e, false, false);
        ASSERT_TRUE(f.Escribir(this->carpeta.path() + "/").isEmpty()) << ano;
        const QString nombre = QStringLiteral("12_111_%1_2T.111").arg(ano);
        const QByteArray escrito = this->Contenido(nombre);
        ASSERT_FALSE(escrito.isEmpty()) << ano;
        QTemporaryDir otra;
        RegistroModelo111 propio = r;
        propio.RutaInternet = otra.path() + "/";
        ano >= 2016 ? GenerarFicheroModelo111_2015(propio) : GenerarFicheroModelo111(propio);
        QFile esperado(QDir(otra.path()).filePath(nombre));
        ASSERT_TRUE(esperado.open(QIODevice::ReadOnly)) << ano;
        EXPECT_EQ(escrito, esperado.readAll()) << ano;
    }
}

} // namespace
