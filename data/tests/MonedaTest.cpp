#include "data/Moneda.h"

#include <gtest/gtest.h>

#include <cmath>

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
        // Half cents stored just below the half, negative halves and large amounts.
        {MoEuros, 100000000.005, 100000000.01}, {MoEuros, -100000000.005, -100000000.01},
        {MoEuros, -1.005, -1.01},  {MoEuros, -0.125, -0.13},   {MoEuros, 0.005, 0.01},
        {MoEuros, 0.015, 0.02},    {MoEuros, 8.345, 8.35},     {MoEuros, 1234567.895, 1234567.9},
        {MoEuros, 0.285, 0.29},    {MoEuros, -0.285, -0.29},   {MoEuros, 99999999999.995, 100000000000.0},
        // The tolerance is 0.0001 of a cent, no more.
        {MoEuros, 1.004999, 1.00}, {MoEuros, 1.00499989, 1.01}, {MoEuros, -0.0049, 0},
        {MoPesetas, 0.4999, 0},    {MoPesetas, -0.4999, 0},    {MoPesetas, 0.5, 1},
        {MoPesetas, -1.5, -2},     {MoPesetas, 100000000.5, 100000001},
        {MoPesetas, 2.4999999999, 2},
    };
    for (const CasoRedondeo& c : casos)
        EXPECT_EQ(RedondearMoneda(c.importe, c.moneda), c.esperado)
            << c.importe << (c.moneda == MoEuros ? " euros" : " pesetas");
}

TEST(RedondearMoneda, UnNegativoQueRedondeaACeroEsCero) {
    // Not -0: written as text it would read "-0".
    for (double v : {-0.004, -0.0049, -0.0})
        EXPECT_FALSE(std::signbit(RedondearMoneda(v, MoEuros))) << v;
    EXPECT_FALSE(std::signbit(RedondearMoneda(-0.4, MoPesetas)));
    EXPECT_EQ(FormatearImporte(true, RedondearMoneda(-0.004, MoEuros), MoEuros), "0,00");
    EXPECT_EQ(FormatearImporte(true, -0.0, MoEuros), "0,00");
    EXPECT_EQ(FormatearImporte(true, -0.0, MoPesetas), "0");
}

// The sum of two of the largest amounts a box holds keeps its cents, in
// the table and on the screen, and the residue of a small sum stays hidden.
TEST(RedondearMoneda, LasSumasGrandesConservanLosCentimos) {
    const double suma = RedondearMoneda(RedondearMoneda(9999999999999.99, MoEuros) + 9999999999999.99, MoEuros);
    EXPECT_EQ(std::llround(suma * 100), 1999999999999998LL);
    EXPECT_EQ(QuinceCifras(suma), suma);
    EXPECT_EQ(FormatearImporte(true, suma, MoEuros), "19.999.999.999.999,98");
    EXPECT_EQ(FormatearImporte(false, -suma, MoEuros), "-19999999999999,98");
    EXPECT_EQ(FormatearImporte(true, 0.1 + 0.2, MoEuros), "0,30");
    EXPECT_EQ(QuinceCifras(0.1 + 0.2), 0.3);
    EXPECT_EQ(FormatearImporte(true, 1e15, MoEuros), "1.000.000.000.000.000,00");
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
        {MoEuros, true, 1.999999, "1,99999"},      {MoEuros, true, 123456789.123, "123.456.789,123"},
        {MoEuros, true, 0.1 + 0.2, "0,30"},         {MoEuros, true, -1234567.891, "-1.234.567,891"},
        {MoEuros, true, 999, "999,00"},             {MoEuros, true, 1000, "1.000,00"},
        {MoEuros, true, 12345678901.234, "12.345.678.901,234"},
        // Every amount a column stores is shown exactly.
        {MoEuros, true, 99999999999.99, "99.999.999.999,99"}, {MoEuros, true, 1000000000.01, "1.000.000.000,01"},
        {MoEuros, false, -99999999999.99, "-99999999999,99"}, {MoEuros, true, 12345678912.35, "12.345.678.912,35"},
        {MoPesetas, false, 1.5, "1,5"},             {MoPesetas, true, -1234567, "-1.234.567"},
        // Values the general format writes with an exponent are written whole:
        // a residue of a sum is no amount, and the sign of an exponent is not
        // the amount's.
        {MoEuros, true, 0.1 + 0.2 - 0.3, "0,00"},   {MoEuros, true, -1e-12, "0,00"},
        {MoEuros, true, 0.00005, "0,00005"},        {MoEuros, true, -0.0000567, "-0,00005"},
        {MoPesetas, true, 1e-9, "0"},               {MoEuros, true, 150000000000.0, "150.000.000.000,00"},
    };
    for (const CasoFormato& c : casos)
        EXPECT_EQ(FormatearImporte(c.miles, c.importe, c.moneda).toStdString(), c.esperado) << c.importe;
}

} // namespace
