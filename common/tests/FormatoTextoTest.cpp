#include "common/FormatoTexto.h"

#include <gtest/gtest.h>

namespace {

struct CasoTexto {
    int modo;
    const char* texto; // UTF-8
    int ancho;
    const char* esperado; // UTF-8
};

QString U(const char* s) {
    return QString::fromUtf8(s);
}

class FormatearTextoModos : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(FormatearTextoModos, FiltraNormalizaYAjusta) {
    const CasoTexto& c = GetParam();
    EXPECT_EQ(FormatearTexto(U(c.texto), c.modo, c.ancho), U(c.esperado))
        << "modo " << c.modo << " texto \"" << c.texto << "\" ancho " << c.ancho;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FormatearTextoModos,
    ::testing::Values(
        // 0: blank , . : ; A-Z (places); accents become plain capitals, Ñ stays
        CasoTexto{0, "Alcalá de Henares, s.a.: 5;", 0, "ALCALA DE HENARES, S.A.: ;"},
        CasoTexto{0, "A Coruña", 10, "A CORUÑA  "}, CasoTexto{0, "x*1-'€", 0, "X"},
        CasoTexto{0, "Alcalá de Henares", 16, "ALCALA DE HENARE"},
        // 1: printable ASCII, Ç, Ñ (names and address parts)
        CasoTexto{1, "Muñoz Pérez", 0, "MUÑOZ PEREZ"},
        CasoTexto{1, "Çelik ç ~{}|", 0, "ÇELIK Ç ~{}|"}, CasoTexto{1, "3º 2ª €“", 6, "3 2   "},
        CasoTexto{1,
                  "a\xc2\x80"
                  "b\xc2\x87",
                  0, "AB"}, // the raw DOS codes are no letters here
        CasoTexto{1, "Gümüş Ångström", 0, "GUMUS ANGSTROM"},
        // 2: 0-9 A-Z (tax ids, codes)
        CasoTexto{2, "b-12/a", 0, "B12A"}, CasoTexto{2, "12345678z", 9, "12345678Z"},
        CasoTexto{2, "ES91 2100 0418 4502 0005 1332", 24, "ES9121000418450200051332"},
        CasoTexto{2, "ñÁ 9z", 4, "9Z  "},
        // 3: digits, zeros on the left
        CasoTexto{3, "12.345,67", 13, "0000001234567"}, CasoTexto{3, "a1b2", 0, "12"},
        CasoTexto{3, "123456", 3, "123"}, CasoTexto{3, "91 555 12 34", 9, "915551234"},
        // 4: blank * . 0-9 : ; A-Z
        CasoTexto{4, "a*b.1:2;3 ,-", 0, "A*B.1:2;3 "},
        // 5: blank , 0-9 : ; A-Z, zeros on the left
        CasoTexto{5, "a,b 1:2;3.*", 12, "000A,B 1:2;3"},
        // 6: blank ' , - . A-Z ´ Ç Ñ, trimmed and collapsed
        CasoTexto{6, "josé  pérez", 0, "JOSE PEREZ"},
        CasoTexto{6, "  O'Brien-Smith,   Jr.  ", 0, "O'BRIEN-SMITH, JR."},
        CasoTexto{6, "Peña´s Ça 1/2%", 0, "PEÑA´S ÇA"}, CasoTexto{6, "Marzo", 10, "MARZO     "},
        // 7: blank % & ' , - . / 0-9 : ; A-Z _ ´ Ç Ñ, trimmed and collapsed
        CasoTexto{7, "Calle Mayor,  5", 20, "CALLE MAYOR, 5      "},
        CasoTexto{7, "50% & a/b_c; d:e 'f'-g.", 0, "50% & A/B_C; D:E 'F'-G."},
        CasoTexto{7, "Ñandú #1 @x", 0, "ÑANDU 1 X"},
        CasoTexto{7, "Inmobiliaria Peña & Hijos, S.L.", 30, "INMOBILIARIA PEÑA & HIJOS, S.L"},
        // 8: , - 0-9
        CasoTexto{8, "-1.234,5a", 0, "-1234,5"}, CasoTexto{8, "12", 5, "12   "},
        // 9: - 0-9 and the decimal separator ","
        CasoTexto{9, "-1.234,5 €", 0, "-1234,5"},
        // 10: letters of both cases and the Spanish accented letters
        CasoTexto{10, "José Ñuñez: a,b.c;", 0, "José Ñuñez: a,b.c;"},
        CasoTexto{10, "Óscar Íñigo Ú Á É í ó ú", 0, "Óscar Íñigo Ú Á É í ó ú"},
        CasoTexto{10, "Ö µ à ü ç 1", 0, "     "},
        // 11: . 0-9, never padded, but cut
        CasoTexto{11, "1.234,50", 10, "1.23450"}, CasoTexto{11, "123456", 3, "123"},
        // 12: blank * - N P S, no upper-casing
        CasoTexto{12, "sS nN pP *-x", 0, "S N P *-"},
        // 13: codes 32 to 240
        CasoTexto{13, "Ñoño ñ ÿ€\x1f~", 0, "Ñoo  ~"},
        // 14: as 7 but keeps the blanks
        CasoTexto{14, "  Calle  Mayor ", 0, "  CALLE  MAYOR "},
        CasoTexto{14, "Pérez", 7, "PEREZ  "},
        // 15: codes 32 to 240 and ñ ó ú; accents removed, & º ª become blanks
        CasoTexto{15, "Núñez & Cía", 0, "Nunez   Cia"},
        CasoTexto{15, "ÁÉÍÓÚáéíóú Ññ ºª ÿ €", 0, "AEIOUaeiou Nn     "},
        CasoTexto{15, "Müller", 0, "Mller"},
        // outside 0-15: nothing is kept
        CasoTexto{16, "ABC", 0, ""}, CasoTexto{-1, "ABC", 2, "  "}));

TEST(FormatearTexto, TextoVacioEnCadaModo) {
    for (int modo = 0; modo <= 15; ++modo) {
        EXPECT_EQ(FormatearTexto("", modo, 0), "") << modo;
        const QString esperado = (modo == 3 || modo == 5) ? "000" : modo == 11 ? "" : "   ";
        EXPECT_EQ(FormatearTexto("", modo, 3), esperado) << modo;
    }
}

TEST(FormatearTexto, CodigosPorEncimaDe255NuncaPasan) {
    for (int modo = 0; modo <= 15; ++modo) {
        EXPECT_EQ(FormatearTexto(U("€“”‘’…Ω"), modo, 0), "") << modo;
    }
}

TEST(FormatearTexto, UnaLetraNuncaSePierdeEnLosModosDeLaAgencia) {
    // Names, addresses and places: Ñ and Ç stay, the other letters lose their
    // accents.
    for (int modo : {0, 1, 6, 7, 14}) {
        EXPECT_EQ(FormatearTexto(U("Muñoz"), modo, 0), U("MUÑOZ")) << modo;
        EXPECT_EQ(FormatearTexto(U("Pérez"), modo, 0), U("PEREZ")) << modo;
        EXPECT_EQ(FormatearTexto(U("Çà ü Ï Ô ý"), modo, 0), U("ÇA U I O Y")) << modo;
    }
}

TEST(FormatearTexto, LasLetrasSinAcentoQueQuitarSeDeletrean) {
    struct Caso {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"Øster Œuvre Straße", "OSTER OEUVRE STRASSE"},
        {"ø æ Æ œ ß ẞ", "O AE AE OE SS SS"},
        {"Þór Ðán ð đ Đ", "THOR DAN D D D"},
        {"Łódź ł Ħ ı ŋ ŧ ĸ", "LODZ L H I N T K"},
        {"ĳ Ĳ ﬁ ﬂ ǆ ŀ", "IJ IJ FI FL DZ L"},
        {"Ǿ ǽ ǖ ẞ ÿ", "O AE U SS Y"},
    };
    for (int modo : {0, 1, 6, 7, 14}) {
        for (const auto& c : casos)
            EXPECT_EQ(FormatearTexto(U(c.texto), modo, 0), U(c.esperado))
                << "modo " << modo << " " << c.texto;
    }
    // Each letter spelt counts toward the width.
    EXPECT_EQ(FormatearTexto(U("Straße"), 7, 6), "STRASS");
    EXPECT_EQ(FormatearTexto(U("Œ"), 1, 3), "OE ");
    // Ordinals and signs are no letters: they stay out as before.
    EXPECT_EQ(FormatearTexto(U("3º 2ª µ ½"), 1, 0), "3 2  ");
}

TEST(FormatearTexto, NingunCaracterDeControlPasa) {
    QString controles;
    for (char16_t u = 0; u < 0x20; ++u)
        controles += QChar(u);
    for (char16_t u = 0x7F; u <= 0x9F; ++u)
        controles += QChar(u);
    const QString texto = "A" + controles + "B";
    for (int modo = 0; modo <= 15; ++modo) {
        const QString r = FormatearTexto(texto, modo, 0);
        for (QChar c : r)
            EXPECT_FALSE(c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
                << "modo " << modo << " deja pasar " << int(c.unicode());
    }
    EXPECT_EQ(FormatearTexto(U("Ana\x7f Pe\x01ña\x1b"), 1, 0), U("ANA PEÑA"));
}

// A tab or a line break typed inside a name still parts its words: one
// blank for a run of them, in the modes that keep blanks; the other control
// codes go without a trace.
TEST(FormatearTexto, UnTabuladorOUnSaltoDeLineaSeparanLasPalabras) {
    struct Caso {
        const char* texto;
        int modo;
        int ancho;
        const char* esperado;
    } casos[] = {
        {"S.L.\tAEIOU", 1, 0, "S.L. AEIOU"},
        {"S.L.\r\nAEIOU", 1, 0, "S.L. AEIOU"},
        {"S.L.\r\n\tAEIOU", 14, 0, "S.L. AEIOU"},
        {"Calle\nMayor\t5", 7, 14, "CALLE MAYOR 5 "},
        {"Juan\n\nPérez", 6, 0, "JUAN PEREZ"},
        {"\tJuan\r\n", 6, 0, "JUAN"},
        {"Peña\vRuiz\fSL", 0, 0, "PEÑA RUIZ SL"},
        {"Juan\u2028Pérez", 1, 0, "JUAN PEREZ"},
        {"Núñez\tCía", 15, 0, "Nunez Cia"},
        {"A\tB\x01"
         "C\x1b"
         "D",
         13, 0, "A BCD"},
        // where blanks are not kept, neither is a break
        {"B12\t345\n678", 2, 0, "B12345678"},
        {"12\r\n34", 3, 6, "001234"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormatearTexto(U(c.texto), c.modo, c.ancho), U(c.esperado)) << c.texto;
}

TEST(FormatearTexto, ElModo9SigueAlSeparadorDecimal) {
    EXPECT_EQ(FormatearTexto("-1.234,5", 9, 0), "-1234,5");
    EstablecerSeparadorDecimal(u'.');
    EXPECT_EQ(FormatearTexto("-1.234,5", 9, 0), "-1.2345");
    EstablecerSeparadorDecimal(u',');
    EXPECT_EQ(SeparadorDecimalActual(), QChar(u','));
}

} // namespace
