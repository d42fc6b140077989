#include "common/Fechas.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(Fechas, DiasMes) {
    struct Caso {
        int mes, ano, dias;
    } casos[] = {{2, 2000, 29},  {2, 2024, 29},  {2, 1900, 28}, {2, 2023, 28},
                 {2, 1600, 29},  {2, 0, 28},     {1, 2024, 31}, {4, 2024, 30},
                 {11, 2023, 30}, {12, 2024, 31}, {13, 2024, 0}, {0, 2024, 0}};
    for (auto c : casos)
        EXPECT_EQ(DiasMes(c.mes, c.ano), c.dias) << c.mes << "/" << c.ano;
}

TEST(Fechas, Descomponer) {
    int d = -1, m = -1, a = -1;
    SepararFecha(20240305, d, m, a);
    EXPECT_EQ(d * 10000 + m * 100, 50300);
    EXPECT_EQ(a, 2024);
    DescomponerFecha(0, d, m, a);
    EXPECT_EQ(d | m | a, 0);
    DescomponerDiaMes(1231, d, m);
    EXPECT_EQ(d, 31);
    EXPECT_EQ(m, 12);
    DescomponerDiaMes(0, d, m);
    EXPECT_EQ(d | m, 0);
    DescomponerMesAno(202403, m, a);
    EXPECT_EQ(m, 3);
    EXPECT_EQ(a, 2024);
}

TEST(Fechas, DiaSemanaCasos) {
    struct Caso {
        int fecha, dia;
    } casos[] = {{19850101, 2}, {20240101, 1}, {20241225, 3}, {20000229, 2}, {19841231, 1},
                 {19700101, 4}, {19000101, 1}, {16000101, 6}, {19491231, 6}, {20380119, 2}};
    for (auto c : casos)
        EXPECT_EQ(DiaSemana(c.fecha), c.dia) << c.fecha;
}

// Every day from the Gregorian reform to 2400, before and after 1985.
TEST(Fechas, DiaSemanaCoincideConElCalendario) {
    for (QDate d(1583, 1, 1); d <= QDate(2400, 12, 31); d = d.addDays(1)) {
        const int fecha = d.year() * 10000 + d.month() * 100 + d.day();
        ASSERT_EQ(DiaSemana(fecha), d.dayOfWeek()) << fecha;
    }
}

TEST(Fechas, DiasEntreFechas) {
    struct Caso {
        int desde, hasta, tipo, dias;
    } casos[] = {
        // calendar days
        {20240101, 20240107, 1, 7},
        {20240107, 20240101, 1, 0},
        {20240101, 20240101, 1, 1},
        {20231231, 20240101, 1, 2},
        {20240228, 20240301, 1, 3},
        {20230228, 20230301, 1, 2},
        {20240101, 20241231, 1, 366},
        // working days
        {20240101, 20240107, 2, 5},
        {20240106, 20240107, 2, 0},
        {20240101, 20240131, 2, 23},
        {19800107, 19800113, 2, 5},
        {19841229, 19850104, 2, 5},
        // commercial days
        {20240115, 20240310, 3, 57},
        {20240201, 20240229, 3, 30},
        {20240215, 20240415, 3, 60},
        {20230215, 20230415, 3, 59},
        {20240101, 20241231, 3, 360},
        {20240110, 20240120, 3, 11},
        {20240301, 20240331, 3, 30},
        {20240301, 20240315, 3, 15},
        {20240310, 20240115, 3, 0},
        {20240120, 20240110, 3, 0},
        // unknown types
        {20240101, 20240107, 4, 0},
        {20240101, 20240107, 0, 0},
    };
    for (auto c : casos)
        EXPECT_EQ(DiasEntreFechas(c.desde, c.hasta, c.tipo), c.dias)
            << c.desde << "-" << c.hasta << " tipo " << c.tipo;
}

TEST(Fechas, DiasNaturalesCoincidenConElCalendario) {
    const QDate base(1979, 11, 3);
    for (int i = 0; i < 400; i += 7) {
        const QDate a = base.addDays(i * 13), b = a.addDays(i * 3 + 1);
        const int fa = a.year() * 10000 + a.month() * 100 + a.day();
        const int fb = b.year() * 10000 + b.month() * 100 + b.day();
        EXPECT_EQ(DiasEntreFechas(fa, fb, 1), a.daysTo(b) + 1) << fa << "-" << fb;
        int laborables = 0;
        for (QDate d = a; d <= b; d = d.addDays(1))
            laborables += d.dayOfWeek() <= 5;
        EXPECT_EQ(DiasEntreFechas(fa, fb, 2), laborables) << fa << "-" << fb;
    }
}

TEST(Fechas, AjustarFecha) {
    struct Caso {
        int fecha, ajustada;
    } casos[] = {
        {20240300, 20240229}, {20240431, 20240501}, {20240100, 20231231}, {20241232, 20250101},
        {20230229, 20230301}, {20230300, 20230228}, {20240215, 20240215}, {0, 0}};
    for (auto c : casos)
        EXPECT_EQ(AjustarFecha(c.fecha), c.ajustada) << c.fecha;
}

TEST(Fechas, Textos) {
    EXPECT_EQ(FechaaTexto(20240305), "05/03/2024");
    EXPECT_EQ(FechaaTexto(19991231.0), "31/12/1999");
    EXPECT_EQ(FechaaTexto(0), "");
    EXPECT_EQ(FechaenLetra(20240305), "5 de Marzo de 2024");
    EXPECT_EQ(FechaenLetra(20241201), "1 de Diciembre de 2024");
    EXPECT_EQ(FechaenLetra(0), "");
}

TEST(Fechas, MinutosaHoras) {
    struct Caso {
        double minutos;
        const char* texto;
    } casos[] = {{90, "01:30h"},   {6000, "100:00h"}, {-30, "-00:30h"}, {0, ""},
                 {59.9, "00:59h"}, {61, "01:01h"},    {5999, "99:59h"}, {-6000.5, "-100:00h"}};
    for (auto c : casos)
        EXPECT_EQ(MinutosaHoras(c.minutos), QString(c.texto)) << c.minutos;
}

TEST(Fechas, Nombres) {
    EXPECT_EQ(NombreMes(3, false), "Marzo");
    EXPECT_EQ(NombreMes(9, true), "SEPTIEMBRE");
    EXPECT_EQ(NombreMes(0, false), "");
    EXPECT_EQ(NombreMes(13, true), "");
    struct Caso {
        int mes;
        bool mayusculas;
        int idioma;
        const char* nombre;
    } casos[] = {{3, true, 2, "MARç"},      {6, true, 3, "XUñO"},    {1, false, 4, "urtarrila"},
                 {12, false, 5, "dic"},     {5, false, 9, "mayo"},   {5, false, 1, "mayo"},
                 {10, false, 2, "octubre"}, {8, true, 4, "ABUZTUA"}, {13, false, 2, ""}};
    for (auto c : casos)
        EXPECT_EQ(NombreMesIdioma(c.mes, c.mayusculas, c.idioma), QString::fromUtf8(c.nombre))
            << c.mes;
    EXPECT_EQ(NombreDiaSemana(3), QString::fromUtf8("Miércoles"));
    EXPECT_EQ(NombreDiaSemana(6), QString::fromUtf8("Sábado"));
    EXPECT_EQ(NombreDiaSemana(0), "");
    EXPECT_EQ(NombreDiaSemana(8), "");
}
