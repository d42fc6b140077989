#include "output/FormatoFicheros.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

QString U(const char* s) {
    return QString::fromUtf8(s);
}

struct CasoImporte {
    int ancho;
    int decimales;
    char signo;
    double valor;
    const char* esperado;
    bool cabe;
};

class ImporteaTextoCasos : public ::testing::TestWithParam<CasoImporte> {};

TEST_P(ImporteaTextoCasos, Digitos) {
    const CasoImporte& c = GetParam();
    bool cabe = !c.cabe;
    EXPECT_EQ(ImporteaTexto(c.ancho, c.decimales, QChar(c.signo), c.valor, &cabe),
              QString(c.esperado))
        << c.ancho << "," << c.decimales << " " << c.valor;
    EXPECT_EQ(cabe, c.cabe) << c.valor;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ImporteaTextoCasos,
    ::testing::Values(
        CasoImporte{15, 2, 'N', 1234.56, "00000000000123456", true},
        CasoImporte{15, 2, 'N', -1234.56, "N0000000000123456", true},
        CasoImporte{15, 2, 'N', 0, "00000000000000000", true},
        CasoImporte{11, 2, '0', -20.5, "0000000002050", true},
        CasoImporte{11, 2, 'N', -1234.5, "N000000123450", true},
        CasoImporte{11, 2, 'N', 1234.5, "0000000123450", true},
        CasoImporte{11, 2, 'N', 0, "0000000000000", true},
        CasoImporte{1, 3, 'N', 0.85, "0850", true}, CasoImporte{2, 2, 'N', -5, "N500", true},
        CasoImporte{8, 2, 'N', 99999999.99, "9999999999", true},
        CasoImporte{5, 0, 'N', 42, "00042", true},
        // beyond 32 bits the whole part keeps every digit
        CasoImporte{11, 2, 'N', 3000000000.01, "0300000000001", true},
        CasoImporte{15, 2, 'N', -98765432109.87, "N0009876543210987", true},
        // a rounding to zero is no negative amount
        CasoImporte{11, 2, 'N', -0.004, "0000000000000", true},
        // too long: never cut, reported
        CasoImporte{3, 2, 'N', 12345.6, "1234560", false},
        CasoImporte{3, 2, 'N', -123, "N12300", false},
        CasoImporte{11, 2, 'N', 100000000000.0, "10000000000000", false},
        // no field holds these: refused, never written as a figure
        CasoImporte{15, 2, 'N', 1e300, "*****************", false},
        CasoImporte{15, 2, 'N', -1e300, "*****************", false},
        CasoImporte{15, 2, 'N', 1e17, "*****************", false},
        CasoImporte{15, 2, 'N', std::numeric_limits<double>::quiet_NaN(), "*****************",
                    false},
        CasoImporte{11, 2, 'N', std::numeric_limits<double>::infinity(), "*************", false},
        CasoImporte{11, 2, 'N', -std::numeric_limits<double>::infinity(), "*************", false}));

TEST(ImporteaTextoSigno, SignoDelanteEnAmbosCasos) {
    struct Caso {
        int ancho, decimales;
        char positivo;
        double valor;
        const char* esperado;
        bool cabe;
    } casos[] = {
        {14, 2, ' ', 1234.5, " 000000000123450", true},
        {14, 2, ' ', -1234.5, "N000000000123450", true},
        {10, 2, '0', 1500.25, "000000150025", true},
        {10, 2, '0', 0, "000000000000", true},
        {10, 2, '0', -7, "N00000000700", true},
        {13, 2, '0', 2500000000.5, "000250000000050", true},
        {6, 0, '0', 12.5, "0012,5", true},
        {6, 0, '0', -42, "N00042", true},
        {4, 2, '0', 12345, "01234500", false},
        {10, 2, '0', 1e300, "************", false},
        {10, 2, '0', std::numeric_limits<double>::quiet_NaN(), "************", false},
        {10, 0, '0', -std::numeric_limits<double>::infinity(), "**********", false},
    };
    for (const auto& c : casos) {
        bool cabe = !c.cabe;
        EXPECT_EQ(ImporteaTextoSigno(c.ancho, c.decimales, QChar(c.positivo), c.valor, u'N', &cabe),
                  QString(c.esperado))
            << c.valor;
        EXPECT_EQ(cabe, c.cabe) << c.valor;
    }
}

TEST(ImporteaTextoSinSigno, EnteroYDecimales) {
    struct Caso {
        int ancho, decimales;
        double valor;
        const char* esperado;
        bool cabe;
    } casos[] = {
        {1, 5, 0.85, "085000", true},
        {1, 5, 1.23456, "123456", true},
        {1, 5, 1.234567, "123456", true},
        {3, 2, 5, "00500", true},
        {1, 5, 0.999999, "099999", true},
        {1, 5, 0, "000000", true},
        {2, 0, 7.25, "07", true},
        {1, 2, 12.5, "150", false},
        {1, 5, std::numeric_limits<double>::quiet_NaN(), "******", false},
        {1, 5, std::numeric_limits<double>::infinity(), "******", false},
    };
    for (const auto& c : casos) {
        bool cabe = !c.cabe;
        EXPECT_EQ(ImporteaTextoSinSigno(c.ancho, c.decimales, c.valor, &cabe), QString(c.esperado))
            << c.valor;
        EXPECT_EQ(cabe, c.cabe) << c.valor;
    }
}

TEST(SepararImporte, EnteroYCentimos) {
    struct Caso {
        double valor;
        qint64 entero;
        int centimos;
    } casos[] = {{1.5, 1, 50},     {-1234.56, -1234, 56}, {0, 0, 0},
                 {99.999, 100, 0}, {-0.5, 0, 50},         {3000000000.01, 3000000000LL, 1}};
    for (const auto& c : casos) {
        qint64 e = -1;
        int ct = -1;
        SepararImporte(c.valor, e, ct);
        EXPECT_EQ(e, c.entero) << c.valor;
        EXPECT_EQ(ct, c.centimos) << c.valor;
    }
}

TEST(EnteroCabe, DigitosEnElAncho) {
    EXPECT_TRUE(EnteroCabe(7, 3));
    EXPECT_TRUE(EnteroCabe(99999, 5));
    EXPECT_FALSE(EnteroCabe(100000, 5));
    EXPECT_FALSE(EnteroCabe(12345, 3));
    EXPECT_FALSE(EnteroCabe(-1, 3));
    EXPECT_TRUE(EnteroCabe(123456789, 0));
}

TEST(Relleno, EspaciosYRepeticiones) {
    EXPECT_EQ(RellenarEspacios("ABCDEF", 4), "ABCD");
    EXPECT_EQ(RellenarEspacios("AB", 4), "AB  ");
    EXPECT_EQ(RellenarEspacios("AB", 0), "");
    EXPECT_EQ(Espacios(3), "   ");
    EXPECT_EQ(Espacios(0), "");
    EXPECT_EQ(Espacios(-2), "");
    EXPECT_EQ(RepetirCaracter(u'*', 3), "***");
    EXPECT_EQ(RepetirCaracter(u'*', -1), "");
}

TEST(TextoaImporte, LeeLoTecleado) {
    struct Caso {
        const char* texto;
        double valor;
        bool ok;
    } casos[] = {
        {"1.234,56 €", 1234.56, true},
        {"1.5", 15, true},
        {"-12,5", -12.5, true},
        {"", 0, true},
        {"abc", 0, true},
        {"1-2", 0, false},
        {"--", 0, false},
        {"12345678901234567890", 123456789012345.0, true},
    };
    for (const auto& c : casos) {
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(TextoaImporte(U(c.texto), &ok), c.valor) << c.texto;
        EXPECT_EQ(ok, c.ok) << c.texto;
    }
}

} // namespace
