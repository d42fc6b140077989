#include "data/Moneda.h"

#include <gtest/gtest.h>

namespace {

struct CasoRedondeo {
    TMoneda moneda;
    double importe;
    double esperado;
};

TEST(RedondearMoneda, TablaDeCasos) {
    const CasoRedondeo casos[] = {
        {MoEuros, 2.675, 2.68},   {MoEuros, 1.005, 1.01},    {MoEuros, -2.675, -2.68},
        {MoEuros, 0.125, 0.13},   {MoEuros, 1.015, 1.02},    {MoEuros, -0.005, -0.01},
        {MoEuros, 1.0049, 1.00},  {MoEuros, 1.0049999, 1.01}, {MoEuros, 100000000.075, 100000000.08},
        {MoPesetas, 2.5, 3},      {MoPesetas, -2.5, -3},     {MoPesetas, 1.5, 2},
        {MoPesetas, -0.5, -1},    {MoPesetas, 3.4999, 3},    {MoPesetas, 0, 0},
    };
    for (const CasoRedondeo& c : casos)
        EXPECT_EQ(RedondearMoneda(c.importe, c.moneda), c.esperado)
            << c.importe << (c.moneda == MoEuros ? " euros" : " pesetas");
}

TEST(RedondearMoneda, TomaLaMonedaDeLaAplicacion) {
    TAplicacion app;
    app.Moneda = MoEuros;
    EXPECT_EQ(RedondearMoneda(2.675), 2.68);
    app.Moneda = MoPesetas;
    EXPECT_EQ(RedondearMoneda(2.675), 3);
}

struct CasoFormato {
    TMoneda moneda;
    bool miles;
    double importe;
    const char* esperado;
};

TEST(FormatearImporte, TablaDeCasos) {
    const CasoFormato casos[] = {
        {MoEuros, true, 1234567.5, "1.234.567,50"}, {MoEuros, false, 1234567.5, "1234567,50"},
        {MoEuros, true, -0.5, "-0,50"},             {MoEuros, true, 12, "12,00"},
        {MoEuros, true, 12.345678, "12,34567"},     {MoPesetas, true, 1000, "1.000"},
        {MoPesetas, false, 1000, "1000"},           {MoEuros, true, -1234.5, "-1.234,50"},
        {MoEuros, true, 123, "123,00"},             {MoEuros, true, 100000000.07, "100.000.000,07"},
        {MoEuros, true, 0, "0,00"},
    };
    for (const CasoFormato& c : casos)
        EXPECT_EQ(FormatearImporte(c.miles, c.importe, c.moneda).toStdString(), c.esperado) << c.importe;
}

} // namespace
