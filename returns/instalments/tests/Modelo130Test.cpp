// Return 130 from 2015 on the shared frame, on SQLite and on Firebird: the
// formulas of the boxes, the carry-over of the earlier quarters and the
// names of the agency file and its payment request.

#include "returns/instalments/VentanaModelo130.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "bar/tests/ConjuntoComun.h"
#include "companies/EmpresaActual.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "returns/comun/CalculodeModelos.h"
#include "returns/instalments/tests/Prueba130.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace pruebas;

QDate Hoy() { return QDate(2016, 7, 18); }

// The formulas, one case a row: the typed boxes and the boxes expected.
struct CasoCalculo {
    const char* nombre;
    QList<QPair<int, double>> tecleadas;
    double negativos;
    int trimestre;
    QList<QPair<int, double>> esperadas;
    bool negativa, aDeducir;
};

class Calculo130 : public ::testing::TestWithParam<CasoCalculo> {};

TEST_P(Calculo130, EachDerivedBoxIsRoundedAsItIsComputed) {
    const CasoCalculo& c = GetParam();
    TDatosModelo d;
    d.Clave = {2016, 12, kSocioEmpresa, c.trimestre, kDeclaracionOrdinaria};
    d.PonerImporte("RESNEG", c.negativos);
    for (const auto& [n, v] : c.tecleadas)
        d.PonerCasilla(n, v);
    CalcularModelo130Desde(d, 1);
    for (const auto& [n, v] : c.esperadas)
        EXPECT_DOUBLE_EQ(d.Casilla(n), v) << c.nombre << " box " << n;
    const TMarcasModelo130 m = MarcasModelo130(d);
    EXPECT_EQ(m.Negativa, c.negativa) << c.nombre;
    EXPECT_EQ(m.ADeducir, c.aDeducir) << c.nombre;
    EXPECT_DOUBLE_EQ(d.Importe("IMPING"), std::max(0.0, d.Casilla(19))) << c.nombre;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Calculo130,
    ::testing::Values(
        CasoCalculo{"plain", {{1, 10000}, {2, 4000}}, 0, 2,
                    {{3, 6000}, {4, 1200}, {7, 1200}, {12, 1200}, {14, 1200}, {17, 1200}, {19, 1200}}, false, false},
        CasoCalculo{"loss", {{1, 1000}, {2, 4000}, {5, 100}, {6, 50}}, 0, 2,
                    {{3, -3000}, {4, 0}, {7, -150}, {12, 0}, {19, 0}}, true, false},
        CasoCalculo{"agricultural", {{8, 1000.55}}, 0, 1, {{9, 20.01}, {11, 20.01}, {19, 20.01}}, false, false},
        CasoCalculo{"negatives above", {{1, 1500}, {2, 0}}, 500, 2, {{14, 300}, {15, 300}, {19, 0}}, true, false},
        CasoCalculo{"negatives below", {{1, 4000}, {2, 0}}, 500, 2, {{14, 800}, {15, 500}, {19, 300}}, false, false},
        CasoCalculo{"to deduct", {{1, 0}, {13, 250}}, 0, 2, {{14, -250}, {19, -250}}, false, true},
        CasoCalculo{"fourth quarter", {{1, 0}, {13, 250}}, 0, 4, {{19, -250}}, true, false}));

TEST(Casillas130, BoxesFifteenAndSixteenMayNotExceedFourteen) {
    TDatosModelo d;
    d.Clave = {2016, 12, kSocioEmpresa, 2, 1};
    d.PonerCasilla(1, 1000);
    CalcularModelo130Desde(d, 1); // box 14 = 200
    d.PonerCasilla(15, 150);
    EXPECT_TRUE(CasillaModelo130Cambiada(d, 15).isEmpty());
    d.PonerCasilla(16, 100);
    EXPECT_EQ(CasillaModelo130Cambiada(d, 16), "El importe no puede superar el de la casilla 14");
    EXPECT_DOUBLE_EQ(d.Casilla(16), 0);
    EXPECT_DOUBLE_EQ(d.Casilla(17), 50);
}

TEST(Claves130, FileNamesOfTheReturnAndItsRequest) {
    TClaveModelo k{2016, 25, kSocioEmpresa, 2, 1};
    EXPECT_EQ(NombreFicheroTrimestral(130, k), "25_130_2016_2T.130");
    EXPECT_EQ(NombreFicheroNRC130(k), "NRC130_25_130_2016_2T.TXT");
    k.TipoDeclaracion = 2;
    EXPECT_EQ(NombreFicheroTrimestral(130, k), "25_C130_2016_2T.130");
    EXPECT_EQ(OpcionGemela(2014, kPrimerAnoModelo130, kOpcionModelo130Antiguo), 14);
    EXPECT_EQ(OpcionGemela(2015, kPrimerAnoModelo130, kOpcionModelo130Antiguo), 0);
}

template <typename M> class Modelo130 : public TPrueba130<M> {};

TYPED_TEST_SUITE(Modelo130, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Modelo130, ANewReturnCarriesTheEarlierQuartersOfTheYear) {
    // Quarter 1 left 250 to deduct; quarter 2 (ordinary and complementary)
    // paid 80 and 90 and deducted 100 of it.
    this->Guardado(1, 1, {{7, 100}, {19, -250}});
    this->Guardado(2, 1, {{7, 80}, {15, 40}, {19, 60}});
    this->Guardado(2, 2, {{7, 90}, {15, 100}, {19, 10}});
    ParametrosModelo130 p;
    p.Empresa = 12;
    p.Socio = kSocioEmpresa;
    p.Ejercicio = 2016;
    p.Periodo = 3;
    p.NoMensajeModelo = true;
    Resultado_Modelo130 r = CalcularModelo130(p);
    EXPECT_DOUBLE_EQ(r.Casilla[5], 190);      // quarter 1 and quarter 2's complementary
    EXPECT_DOUBLE_EQ(r.RNegativos, 150);      // 250 less the complementary's 100
    EXPECT_DOUBLE_EQ(r.Casilla[18], 0);
    p.Periodo = 2;
    p.TipoDeclaracion = 2;
    r = CalcularModelo130(p);
    EXPECT_DOUBLE_EQ(r.Casilla[18], 60);      // the ordinary's result
    EXPECT_DOUBLE_EQ(r.Casilla[5], 100);
    EXPECT_DOUBLE_EQ(r.RNegativos, 250);
}

// Box 5 of a new return, by hand: per earlier quarter the positive box 7 of
// its last declaration (a complementary replaces its ordinary).
struct CasoCasilla5 {
    const char* nombre;
    QList<std::tuple<int, int, double>> guardadas; // quarter, declaration, box 7
    int trimestre;
    double casilla5;
};

TYPED_TEST(Modelo130, BoxFiveTakesTheLastDeclarationOfEachEarlierQuarter) {
    const QList<CasoCasilla5> casos = {
        {"no earlier quarter", {}, 1, 0},
        {"ordinaries only", {{1, 1, 350}, {2, 1, 1750}, {3, 1, -200}}, 4, 2100},
        {"second quarter completed", {{1, 1, 350}, {2, 1, 1750}, {2, 2, 1750}}, 4, 2100},
        {"complementary raises it", {{1, 1, 350}, {2, 1, 1000}, {2, 2, 1750.25}}, 3, 2100.25},
        {"complementary turns it negative", {{1, 1, 350}, {2, 1, 1000}, {2, 2, -10}}, 3, 350},
        {"later quarter not counted", {{1, 1, 350}, {2, 1, 1000}, {3, 2, 999}}, 3, 1350},
    };
    int empresa = 40;
    for (const CasoCasilla5& c : casos) {
        ++empresa;
        for (const auto& [trimestre, tipo, c7] : c.guardadas)
            this->Guardado(trimestre, tipo, {{7, c7}}, empresa);
        ParametrosModelo130 p;
        p.Empresa = empresa;
        p.Socio = kSocioEmpresa;
        p.Ejercicio = 2016;
        p.Periodo = c.trimestre;
        p.NoMensajeModelo = true;
        EXPECT_DOUBLE_EQ(CalcularModelo130(p).Casilla[5], c.casilla5) << c.nombre;
    }
}

// Box 18 of a complementary return deducts what the ordinary return of its
// quarter paid: a negative ordinary paid nothing.
struct CasoCasilla18 {
    const char* nombre;
    QList<std::pair<int, double>> ordinarias; // quarter, box 19
    double casilla18;
};

TYPED_TEST(Modelo130, BoxEighteenTakesOnlyWhatTheOrdinaryPaid) {
    const QList<CasoCasilla18> casos = {
        {"no ordinary", {}, 0},
        {"ordinary paid", {{1, 1000}}, 1000},
        {"ordinary paid cents", {{1, 0.01}}, 0.01},
        {"ordinary nil", {{1, 0}}, 0},
        {"ordinary negative", {{1, -300}}, 0},
        {"another quarter's payment", {{2, 700}}, 0},
    };
    int empresa = 60;
    for (const CasoCasilla18& c : casos) {
        ++empresa;
        for (const auto& [trimestre, c19] : c.ordinarias)
            this->Guardado(trimestre, 1, {{19, c19}}, empresa);
        ParametrosModelo130 p;
        p.Empresa = empresa;
        p.Socio = kSocioEmpresa;
        p.Ejercicio = 2016;
        p.Periodo = 1;
        p.TipoDeclaracion = 2;
        p.NoMensajeModelo = true;
        EXPECT_DOUBLE_EQ(CalcularModelo130(p).Casilla[18], c.casilla18) << c.nombre;
    }
}

// The first quarter's ordinary came out at -300; the complementary declares
// 5.000 of income: 20 % of it, 1.000, is what is left to pay.
TYPED_TEST(Modelo130, AComplementaryOverANegativeOrdinaryPaysItsWholeResult) {
    this->Guardado(1, 1, {{1, 0}, {2, 1500}, {3, -1500}, {19, -300}});
    TEmpresaModelo e;
    TDatosModelo d =
        NuevoModelo130({2016, 12, kSocioEmpresa, 1, 2}, e, QString(), QDate(2016, 4, 5));
    EXPECT_DOUBLE_EQ(d.Casilla(18), 0);
    d.PonerCasilla(1, 5000);
    EXPECT_EQ(CasillaModelo130Cambiada(d, 1), QString());
    EXPECT_DOUBLE_EQ(d.Casilla(4), 1000);
    EXPECT_DOUBLE_EQ(d.Casilla(19), 1000);
    EXPECT_DOUBLE_EQ(d.Importe("IMPING"), 1000);
    const RegistroModelo130 r = RegistroFicheroModelo130(d, e, QString());
    EXPECT_DOUBLE_EQ(r.Casillas[18], 0);
    EXPECT_DOUBLE_EQ(r.Casillas[19], 1000);
}

} // namespace
