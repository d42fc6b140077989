/*
 * Fixes the edge cases of the text helpers: padding, cutting, splitting, filter prefixes and path
 * endings. Each test stands alone and compares a literal input with a literal result. Positions
 * follow two conventions, since Subcadena counts characters from 1 while ExtraerElemento counts
 * elements from 0.
 */
#include "common/Textos.h"

#include <gtest/gtest.h>

// The sign takes up width, so -5 in 3 gives -05. A longer number keeps its leftmost digits, and
// width 0 leaves it whole.
TEST(Textos, EnteroConCeros) {
    struct Caso {
        int valor, ancho;
        const char* texto;
    } casos[] = {{7, 3, "007"}, {12345, 3, "123"}, {7, 0, "7"},
                 {0, 2, "00"},  {123, 3, "123"},   {-5, 3, "-05"}};
    for (auto c : casos)
        EXPECT_EQ(EnteroConCeros(c.valor, c.ancho), QString(c.texto)) << c.valor << "," << c.ancho;
}

TEST(Textos, Cortes) {
    EXPECT_EQ(Izquierda("ABC", 5), "ABC");
    EXPECT_EQ(Izquierda("ABC", 2), "AB");
    EXPECT_EQ(Izquierda("ABC", 0), "");
    EXPECT_EQ(Izquierda("ABC", -1), "");
    // A count of 0 means up to the end of the text.
    EXPECT_EQ(Subcadena("ABCDEF", 3, 0), "CDEF");
    EXPECT_EQ(Subcadena("ABCDEF", 2, 3), "BCD");
    EXPECT_EQ(Subcadena("ABCDEF", 5, 9), "EF");
    EXPECT_EQ(Subcadena("ABCDEF", 7, 1), "");
    // A start of 0 is taken as 1, and the count is not shortened.
    EXPECT_EQ(Subcadena("ABCDEF", 0, 2), "AB");
    EXPECT_EQ(QuitarSeparadores("12/03-2024.x"), "12032024x");
    // Replaced text is not searched again, otherwise this case would never end.
    EXPECT_EQ(ReemplazarTexto("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReemplazarTexto("abcabc", "bc", "X"), "aXaX");
    EXPECT_EQ(ReemplazarTexto("abc", "", "X"), "abc");
}

TEST(Textos, Elementos) {
    // The last argument decides whether the empty element after a final separator counts.
    EXPECT_EQ(NumeroElementos("a;b;", ";", false), 2);
    EXPECT_EQ(NumeroElementos("a;b;", ";", true), 3);
    EXPECT_EQ(NumeroElementos("a;b;c", ";", false), 3);
    EXPECT_EQ(NumeroElementos("abc", ";", false), 1);
    EXPECT_EQ(NumeroElementos("", ";", false), 0);
    EXPECT_EQ(NumeroElementos("a, b, c", ", ", false), 3);
    EXPECT_EQ(ExtraerElemento("a;b;c", ';', 2), "c");
    EXPECT_EQ(ExtraerElemento("a;b;c", ';', 3), "");
    EXPECT_EQ(ExtraerElemento("a;b;c", ';', 0), "a");
    EXPECT_EQ(ExtraerElemento("a;;c", ';', 1), "");
    EXPECT_EQ(ExtraerElemento("a;b;", ';', 2), "");
    EXPECT_EQ(ExtraerElemento("a;b;c", ';', -1), "");
}

// Separators inside quotes do not split, and a null QChar turns quoting off. A final separator
// adds no empty field, yet an empty text gives one.
TEST(Textos, SepararCampos) {
    struct Caso {
        const char* texto;
        QChar comillas;
        QStringList campos;
    } casos[] = {
        {"1;\"Pérez; Juan\";3", u'"', {"1", QString::fromUtf8("Pérez; Juan"), "3"}},
        {"a;b;", u'"', {"a", "b"}},
        {"", u'"', {""}},
        {"abc", u'"', {"abc"}},
        {"a;;b", u'"', {"a", "", "b"}},
        {"x\"y;z", QChar(), {"x\"y", "z"}},
        {"\"a;b\"", u'"', {"a;b"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SepararCampos(QString::fromUtf8(c.texto), u';', c.comillas), c.campos) << c.texto;
}

// The prefix goes before each column name, which comes at the start or after AND or OR, past the
// opening parentheses.
TEST(Textos, AnadirAliasFiltro) {
    struct Caso {
        const char* filtro;
        const char* resultado;
    } casos[] = {
        {"EMP=1 AND (TIP='A' OR TIP='B')", "T.EMP=1 AND (T.TIP='A' OR T.TIP='B')"},
        {"EMP=1", "T.EMP=1"},
        {"(A=1)", "(T.A=1)"},
        {"((A=1) OR (B=2))", "((T.A=1) OR (T.B=2))"},
        {"A=1 OR B=2 AND C=3", "T.A=1 OR T.B=2 AND T.C=3"},
        // literals and names that merely end in AND are left alone
        {"NOM='A (B) OR C' AND COD=1", "T.NOM='A (B) OR C' AND T.COD=1"},
        {"GRAND =1 AND X=2", "T.GRAND =1 AND T.X=2"},
        {"", ""},
    };
    for (auto c : casos)
        EXPECT_EQ(AnadirAliasFiltro(c.filtro, "T."), QString(c.resultado)) << c.filtro;
}

// The bar added matches the style of the path, and one already there is not doubled.
TEST(Textos, IncluirBarra) {
    EXPECT_EQ(IncluirBarra("C:\\QBX"), "C:\\QBX\\");
    EXPECT_EQ(IncluirBarra("C:\\QBX\\"), "C:\\QBX\\");
    EXPECT_EQ(IncluirBarra("/tmp/a"), "/tmp/a/");
    EXPECT_EQ(IncluirBarra("/tmp/a/"), "/tmp/a/");
    EXPECT_EQ(IncluirBarra(""), "");
}
