// The cores of the return 123 and 216 windows: their formulas, the refused
// negative amounts, the names of their files and the company's names in
// the envelope designs.

#include "returns/withholding/NucleoModelo123.h"
#include "returns/withholding/NucleoModelo216.h"
#include "returns/withholding/NucleoRetenciones.h"

#include <gtest/gtest.h>

namespace {

TDatosModelo Vacio(const TTablaCasillas& t, int tipo = kDeclaracionOrdinaria) {
    return NuevoModeloRetenciones(t, {2016, 7, 0, 3, tipo}, TEmpresaModelo{}, QString(), QDate(2016, 7, 18));
}

struct CasoFormula {
    QList<QPair<int, double>> cajas;
    int resultado;
    double total, aIngresar;
};

void Comprobar(const TTablaCasillas& t, QString (*cambiada)(TDatosModelo&, int), int casillaTotal,
               const CasoFormula& c) {
    TDatosModelo d = Vacio(t);
    for (const auto& [n, v] : c.cajas) {
        d.PonerCasilla(n, v);
        EXPECT_TRUE(cambiada(d, n).isEmpty()) << n;
    }
    if (casillaTotal != 0)
        EXPECT_DOUBLE_EQ(d.Casilla(casillaTotal), c.total);
    EXPECT_DOUBLE_EQ(d.Casilla(c.resultado), c.aIngresar);
    EXPECT_DOUBLE_EQ(d.Importe("IMPING"), c.aIngresar);
}

// 123: box 6 = 3 + 5, box 8 = 6 - 7 not below 0; box 4 in no formula.
TEST(NucleoModelo123, TheFormula) {
    const CasoFormula casos[] = {
        {{{3, 100}, {5, 20}, {7, 150}}, 8, 120, 0},
        {{{3, 100}, {7, 40}}, 8, 100, 60},
        {{{4, 999}}, 8, 0, 0},
        {{{3, 0.105}, {5, 0.2}}, 8, 0.31, 0.31},
    };
    for (const CasoFormula& c : casos)
        Comprobar(CasillasModelo123(), CasillaModelo123Cambiada, 6, c);
}

// 216: box 7 = 3 - 6 not below 0; boxes 1, 2, 4 and 5 in no formula.
TEST(NucleoModelo216, TheFormula) {
    const CasoFormula casos[] = {
        {{{3, 300}, {6, 100}}, 7, 0, 200},
        {{{3, 300}, {6, 400}}, 7, 0, 0},
        {{{1, 4}, {2, 5000}, {4, 2}, {5, 800}}, 7, 0, 0},
    };
    for (const CasoFormula& c : casos)
        Comprobar(CasillasModelo216(), CasillaModelo216Cambiada, 0, c);
}

TEST(NucleoRetenciones, ANegativeAmountIsRefusedInEveryTypedBox) {
    for (int n : {1, 2, 3, 4, 5, 7}) {
        TDatosModelo d = Vacio(CasillasModelo123());
        d.PonerCasilla(n, -1);
        EXPECT_EQ(CasillaModelo123Cambiada(d, n),
                  QStringLiteral("El importe de la casilla %1 no puede ser negativo").arg(n));
        EXPECT_DOUBLE_EQ(d.Casilla(n), 0);
    }
    for (int n : {1, 2, 3, 4, 5, 6}) {
        TDatosModelo d = Vacio(CasillasModelo216());
        d.PonerCasilla(n, -0.01);
        EXPECT_FALSE(CasillaModelo216Cambiada(d, n).isEmpty()) << n;
        EXPECT_DOUBLE_EQ(d.Casilla(n), 0);
    }
}

TEST(NucleoRetenciones, TheNamesOfTheFiles) {
    const TClaveModelo c{2016, 7, 0, 3, kDeclaracionComplementaria};
    const TClaveModelo o{2016, 12, 0, 2, kDeclaracionOrdinaria};
    EXPECT_EQ(NombreFicheroModelo123(c, true), "7_C123_2016_03.123");
    EXPECT_EQ(NombreFicheroModelo123(o, false), "12_123_2016_2T.123");
    EXPECT_EQ(NombreFicheroNRC123(c), "7_3_2016_123.TXT");
    EXPECT_EQ(NombreFicheroModelo216(o, false), "12_216_2016_2T.216");
    EXPECT_EQ(NombreFicheroNRC216(c, true), "7_C216_2016_03.NRC");
}

// A first name "." is no name in the envelope designs.
TEST(NucleoRetenciones, AFirstNameOfADotIsEmpty) {
    TEmpresaModelo e;
    e.ApellidosFisicas = "TALLERES UNO, S.L.";
    e.NombreFisicas = ".";
    TDatosModelo d = Vacio(CasillasModelo123());
    const RegistroModelo123 r = RegistroFicheroModelo123(d, e, true, "/tmp/");
    EXPECT_EQ(r.RazonSocial, "TALLERES UNO, S.L.");
    EXPECT_EQ(r.Nombre, QString());
    EXPECT_EQ(r.TipodePeriodo, tpMensual);
    e.NombreFisicas = "JUAN";
    EXPECT_EQ(RegistroFicheroModelo216(Vacio(CasillasModelo216()), e, false, "/tmp/").Nombre, "JUAN");
}

} // namespace
