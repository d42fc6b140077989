// The conversions of the value kinds, as tables of typed text, shown text and
// stored value.

#include "controls/ValoresEntrada.h"
#include "controls/tests/Impresion.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* tecleado;
    const char* mostrado;
    double valor;
    const char* aviso = "";
};

void Comprobar(const TConversion& c, const Caso& k) {
    EXPECT_EQ(c.Texto, QString::fromUtf8(k.mostrado)) << k.tecleado;
    EXPECT_DOUBLE_EQ(c.Valor, k.valor) << k.tecleado;
    EXPECT_EQ(c.Aviso, QString::fromUtf8(k.aviso)) << k.tecleado;
}

TEST(LeerImporte, EurosSinDecimalesFijados) {
    const Caso casos[] = {
        {"1234", "1.234,00", 1234},
        {"1.234,5", "1.234,50", 1234.5},
        {"1234.5", "1.234,50", 1234.5},
        {"1.234.567,89", "1.234.567,89", 1234567.89},
        {"1.234.567", "1.234.567,00", 1234567}, // thousands marks alone
        {"12.345.678", "12.345.678,00", 12345678},
        {"1.23.4", "", 0},                      // two decimal points
        {"-12,3", "-12,30", -12.3},
        {"1+2", "12,00", 12},
        {"5+-3", "", 0},
        {"0,00", "", 0},
        {"", "", 0},
        {"007", "7,00", 7},
        {",5", "0,50", 0.5},
        {"1,234567", "1,23456", 1.23456}, // at most 5 decimals
        {"12a", "", 0, " Número incorrecto "},
    };
    for (const Caso& k : casos)
        Comprobar(LeerImporte(QString::fromUtf8(k.tecleado), true, 0), k);
}

TEST(LeerImporte, DecimalesRedondeanLoMostradoYLoGuardado) {
    const Caso casos[] = {
        {"1,005", "1,01", 1.01},
        {"9,999", "10,00", 10},
        {"999,995", "1.000,00", 1000},
        {"1,004", "1,00", 1},
        {"1,5", "1,50", 1.5},
        {"-2,345", "-2,35", -2.35},
    };
    for (const Caso& k : casos)
        Comprobar(LeerImporte(QString::fromUtf8(k.tecleado), true, 2), k);
}

TEST(LeerImporte, Pesetas) {
    Comprobar(LeerImporte("1500", false, 0), {"1500", "1.500", 1500});
    Comprobar(LeerImporte("1500,5", false, 0), {"1500,5", "1.500,5", 1500.5});
}

// Every digit an amount keeps is taken; one more is refused, never cut. A
// text that is no number ("=" as much as letters) is refused too.
TEST(LeerImporte, CifrasQueCabenYTextosQueNoSonNumero) {
    const Caso casos[] = {
        {"123456789012,34", "123.456.789.012,34", 123456789012.34},
        {"1234567890123,45", "1.234.567.890.123,45", 1234567890123.45},
        {"12345678901234,56", "", 0, kAvisoImporteGrande},
        {"999999999999999", "999.999.999.999.999,00", 999999999999999.0},
        {"1000000000000000", "", 0, kAvisoImporteGrande},
        {"000000000000001,50000", "1,50000", 1.5}, // zeros that carry nothing
        {"-12345678901,234", "-12.345.678.901,234", -12345678901.234},
        {"=5", "", 0, " Número incorrecto "},
        {"=1200*21/100", "", 0, " Número incorrecto "},
        {"=", "", 0, " Número incorrecto "},
    };
    for (const Caso& k : casos)
        Comprobar(LeerImporte(QString::fromUtf8(k.tecleado), true, 0), k);
}

TEST(LeerNumero, PuntoOComaDecimales) {
    const Caso casos[] = {
        {"12.5", "12,5", 12.5},       {"12,5", "12,5", 12.5},
        {"-3", "-3", -3},             {"3-", "3", 3},
        {"1.2.3", "1,23", 1.23},      {"1,123456789", "1,12345678", 1.12345678},
        {"-", "", 0},                 {"0", "0", 0},
    };
    for (const Caso& k : casos)
        Comprobar(LeerNumero(QString::fromUtf8(k.tecleado)), k);
}

TEST(LeerCientifico, SeisDecimalesYValorCodificado) {
    Comprobar(LeerCientifico("2,000123"), {"2,000123", "2,000123", 3000123});
    Comprobar(LeerCientifico("5"), {"5", "5,000000", 6000000});
    EXPECT_EQ(TextoCientifico(3000123), "2.000123");
}

TEST(LeerEntero, CerosYValorCero) {
    Comprobar(LeerEntero("007", false, 10, false), {"007", "7", 7});
    Comprobar(LeerEntero("7", true, 3, false), {"7", "007", 7});
    Comprobar(LeerEntero("0", false, 10, false), {"0", "", 0});
    Comprobar(LeerEntero("0", false, 10, true), {"0", "0", 0});
    Comprobar(LeerEntero("99999999999", false, 10, false), {"", "", 0, " Número incorrecto "});
    Comprobar(LeerEntero("-4", false, 10, false), {"-4", "-4", -4});
}

TEST(LeerFecha, Normal) {
    const Caso casos[] = {
        {"290224", "29/02/2024", 20240229},
        {"290223", "", 0, "El mes de Febrero tiene 28 días "},
        {"01132023", "", 0, " Mes incorrecto "},
        {"010100", "01/01/2025", 20250101}, // "00" is this year
        {"01010", "01/01/2025", 20250101},  // so is "0"
        {"01010000", "01/01/2025", 20250101},
        {"010101", "01/01/2001", 20010101},
        {"0101", "01/01/2025", 20250101},   // no year: this year
        {"010199", "01/01/1999", 19990101},
        {"010149", "01/01/2049", 20490101},
        {"31/12/2015", "31/12/2015", 20151231},
        {"29022000", "29/02/2000", 20000229},
        {"29021900", "", 0, "El mes de Febrero tiene 28 días "},
        {"000124", "", 0, "El mes de Enero tiene 31 días "},
    };
    for (const Caso& k : casos)
        Comprobar(LeerFecha(QString::fromUtf8(k.tecleado), SalidasFecha::TeNormal, 2025), k);
}

TEST(LeerFecha, CortaYLarga) {
    Comprobar(LeerFecha("05032021", SalidasFecha::TeLarga, 2025), {"", "5 de Marzo de 2021", 20210305});
    Comprobar(LeerFecha("05032021", SalidasFecha::TeCorta, 2025), {"", "5-mar-2021", 20210305});
    Comprobar(LeerFecha("5-mar-2021", SalidasFecha::TeCorta, 2025), {"", "5-mar-2021", 20210305});
    Comprobar(LeerFecha("5 de marzo de 2021", SalidasFecha::TeLarga, 2025), {"", "5 de Marzo de 2021", 20210305});
    Comprobar(LeerFecha("5-xyz-2021", SalidasFecha::TeCorta, 2025), {"", "", 0, " Mes incorrecto "});
}

TEST(LeerHora, HorasYMinutos) {
    const Caso casos[] = {
        {"0930", "09:30h", 570},          {"-0130", "-01:30h", -90},
        {"2430", "", 0, " Hora incorrecta "}, {"1260", "", 0, " Minutos incorrectos "},
        {"09:30", "09:30h", 570},
    };
    for (const Caso& k : casos)
        Comprobar(LeerHora(QString::fromUtf8(k.tecleado)), k);
}

TEST(LeerMesDiaYAnoMes, Periodos) {
    Comprobar(LeerMesDia("2902"), {"", "29/02", 229});
    Comprobar(LeerMesDia("3102"), {"", "", 0, "El mes de Febrero tiene 29 días "});
    Comprobar(LeerMesDia("0113"), {"", "", 0, " Mes incorrecto "});
    Comprobar(LeerAnoMes("032024", 2025), {"", "03/2024", 202403});
    Comprobar(LeerAnoMes("0324", 2025), {"", "03/2024", 202403});
    Comprobar(LeerAnoMes("03", 2025), {"", "03/2025", 202503});
    Comprobar(LeerAnoMes("0300", 2025), {"", "03/2025", 202503}); // "00" is this year
    Comprobar(LeerAnoMes("030", 2025), {"", "03/2025", 202503});
    Comprobar(LeerAnoMes("030000", 2025), {"", "03/2025", 202503});
    Comprobar(LeerAnoMes("0301", 2025), {"", "03/2001", 200103});
    Comprobar(LeerAnoMes("13/2024", 2025), {"", "", 0, " Mes incorrecto "});
}

TEST(TextosEditables, AlEntrar) {
    EXPECT_EQ(TextoGeneral(1234.5), "1234.5");
    EXPECT_EQ(TextoGeneral(-0.1 - 0.2), "-0.3");
    EXPECT_EQ(TextoGeneral(12345678901.0), "12345678901");
    // A stored amount read into a field keeps every digit, so saving the
    // record again never changes it.
    EXPECT_EQ(TextoGeneral(123456789.12), "123456789.12");
    EXPECT_EQ(TextoGeneral(-99999999999.99), "-99999999999.99");
    EXPECT_EQ(TextoGeneral(1234567.891234), "1234567.891234");
    EXPECT_EQ(TextoEditableReal(0), "");
    EXPECT_EQ(TextoEditableFecha(20151231), "31122015");
    EXPECT_EQ(TextoEditableHora(-90), "-0130");
    EXPECT_EQ(TextoEditableAnoMes(202403), "032024");
    EXPECT_EQ(TextoEditableMesDia(229), "2902");
}

TEST(Permitidos, PorTipoYCaracteres) {
    const TPermitidos importe = PermitidosDeTipo(TEntradaTipo::Importe, false);
    for (char c : QByteArray("0123456789*+,-./=\b"))
        EXPECT_TRUE(importe[static_cast<unsigned char>(c)]) << c;
    EXPECT_FALSE(importe['a']);
    EXPECT_FALSE(PermitidosDeTipo(TEntradaTipo::Hora, false)['-']);
    EXPECT_TRUE(PermitidosDeTipo(TEntradaTipo::Hora, true)['-']);
    const TPermitidos c = PermitidosDeCaracteres(QString::fromUtf8("AB€"));
    EXPECT_TRUE(c['A']);
    EXPECT_TRUE(c[8]);
    EXPECT_FALSE(c['C']);
    EXPECT_EQ(c.count(), 3u);
}

} // namespace

namespace {

// The conversions read no process locale: another default changes nothing.
TEST(FormatoExplicito, ElLocaleDelProcesoNoCuenta) {
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const TConversion c = LeerImporte("1.234,5", true, 0);
    const TConversion f = LeerFecha("311224", SalidasFecha::TeNormal, 2025);
    QLocale::setDefault(antes);
    EXPECT_EQ(c.Texto, "1.234,50");
    EXPECT_DOUBLE_EQ(c.Valor, 1234.5);
    EXPECT_EQ(f.Texto, "31/12/2024");
    EXPECT_EQ(FormatoEntrada().Numero(1234.56, 2), "1.234,56");
}

} // namespace
