/*
 * Checks number rounding, tolerant parsing and Spanish-style formatting against fixed expected
 * results. Most tests walk a table of cases and print the input value when one fails, so a broken
 * row can be found at once. The tables fix the conventions callers depend on: a dot for thousands,
 * a comma for decimals, and zero for text that cannot be read. The tests share no state and can
 * run in any order.
 */
#include "common/Numeros.h"

#include <gtest/gtest.h>

// Halves move away from zero on both sides: 2.5 gives 3, -2.5 gives -3, and 0.25 at one decimal
// gives 0.3.
TEST(Numeros, Redondear) {
    struct Caso {
        int decimales;
        double x, r;
    } casos[] = {{0, 2.5, 3},        {0, -2.5, -3},  {0, 0.49, 0},     {2, 1.234, 1.23},
                 {2, -1.234, -1.23}, {1, 0.25, 0.3}, {1, -0.25, -0.3}, {2, 6010.121043, 6010.12}};
    for (auto c : casos)
        EXPECT_DOUBLE_EQ(Redondear(c.decimales, c.x), c.r) << c.x;
}

// A whole number stays as it is; otherwise the fraction is dropped and one added, so 2.1 gives 3
// and -2.5 gives -2 + 1 = -1.
TEST(Numeros, RedondearExceso) {
    struct Caso {
        double x;
        int r;
    } casos[] = {{0, 0}, {0.2, 1}, {2.1, 3}, {-2.5, -1}, {3.0, 3}, {-3.0, -3}};
    for (auto c : casos)
        EXPECT_EQ(RedondearExceso(c.x), c.r) << c.x;
}

TEST(Numeros, LecturaSinFallos) {
    EXPECT_EQ(TextoaEntero("12"), 12);
    EXPECT_EQ(TextoaEntero(" 7 "), 7);
    EXPECT_EQ(TextoaEntero("-5"), -5);
    EXPECT_EQ(TextoaEntero("12a"), 0);
    EXPECT_EQ(TextoaEntero(""), 0);
    // Too large for a 32-bit int, so it reads as 0 like malformed text.
    EXPECT_EQ(TextoaEntero("99999999999"), 0);
    EXPECT_DOUBLE_EQ(TextoaReal("1.234,56"), 1234.56);
    EXPECT_DOUBLE_EQ(TextoaReal("3,5"), 3.5);
    EXPECT_DOUBLE_EQ(TextoaReal("-2"), -2);
    EXPECT_DOUBLE_EQ(TextoaReal("abc"), 0);
    EXPECT_DOUBLE_EQ(TextoaReal(""), 0);
    EXPECT_DOUBLE_EQ(DecimalXSaReal("12.5"), 12.5);
    // This reader takes the dot as decimal point, the opposite of TextoaReal, so a comma makes the
    // text unreadable.
    EXPECT_DOUBLE_EQ(DecimalXSaReal("12,5"), 0);
    EXPECT_DOUBLE_EQ(DecimalXSaReal(""), 0);
}

// Extra decimals are cut, not rounded: 2.999 gives 2,99. With 99 decimals the trailing zeros go
// and at most five decimals stay. An empty separator means a comma and "0" means none. The width
// counts integer digits without the dots, padding with zeros or keeping the leftmost digits.
TEST(Numeros, FormatearValor) {
    struct Caso {
        int decimales;
        const char* separador;
        bool miles;
        int ancho;
        double x;
        const char* texto;
    } casos[] = {
        {2, "", true, 0, 1234567.5, "1.234.567,50"},
        {2, "", true, 0, 2.999, "2,99"},
        {4, "", true, 0, 1.23456, "1,2345"},
        {0, "", true, 0, 1234.9, "1.234"},
        {2, "", true, 0, 0, "0,00"},
        {3, "", true, 0, -1234.5, "-1.234,500"},
        {2, "", true, 0, -0.001, "0,00"},
        {99, "", true, 0, 1234.125, "1.234,125"},
        {99, "", true, 0, -12, "-12"},
        {99, "", true, 0, 0.123456, "0,12345"},
        {99, "", true, 0, 1000.5, "1.000,5"},
        {2, "0", false, 0, 12.5, "1250"},
        {2, ".", false, 0, 12.5, "12.50"},
        {2, "", false, 6, 12.5, "000012,50"},
        {0, "", false, 3, 12345, "123"},
        {2, "", true, 7, 1234.5, "0.001.234,50"},
        {6, "", false, 0, 0.5, "0,500000"},
    };
    for (auto c : casos)
        EXPECT_EQ(FormatearValor(c.decimales, c.separador, c.miles, c.ancho, c.x), QString(c.texto))
            << c.x;
    EXPECT_EQ(FormatearNumero(1234.125), "1.234,125");
    EXPECT_EQ(FormatearNumero(-12), "-12");
    EXPECT_EQ(FormatearDecimales(2, 1234567.5), "1.234.567,50");
    EXPECT_EQ(FormatearDecimales(4, 1.23456), "1,2345");
}

// One euro is 166.386 pesetas, so 1000000 gives 6010.121... and is shown as 6.010,12. A result
// that shows as zero loses its minus sign, as -50 does without decimals.
TEST(Numeros, PesetasaEuros) {
    struct Caso {
        int decimales;
        bool miles;
        double pesetas;
        const char* euros;
    } casos[] = {{2, true, 1000000, "6.010,12"},
                 {2, false, 1000000, "6010,12"},
                 {2, true, 166.386, "1,00"},
                 {0, true, 1000000, "6.010"},
                 {3, true, 1000, "6,010"},
                 {2, true, -1000000, "-6.010,12"},
                 {2, true, 0, "0,00"},
                 {1, false, 1000000, "6010,1"},
                 {0, true, -50, "0"},
                 {2, true, 100000000, "601.012,10"}};
    for (auto c : casos)
        EXPECT_EQ(PesetasaEuros(c.decimales, c.miles, c.pesetas), QString(c.euros)) << c.pesetas;
}

// An integer 0 and a blank string count as no value, but a real 0.0 and false do count.
TEST(Numeros, VarianteConValor) {
    EXPECT_FALSE(VarianteConValor(0));
    EXPECT_TRUE(VarianteConValor(5));
    EXPECT_TRUE(VarianteConValor(qlonglong(-1)));
    EXPECT_FALSE(VarianteConValor(QString("   ")));
    EXPECT_FALSE(VarianteConValor(QString()));
    EXPECT_TRUE(VarianteConValor(QString(" a ")));
    EXPECT_FALSE(VarianteConValor(QVariant()));
    EXPECT_TRUE(VarianteConValor(0.0));
    EXPECT_TRUE(VarianteConValor(false));
}
