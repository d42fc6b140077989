#include "platform/RtfTexto.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(RtfTexto, Cases) {
    struct Caso {
        const char* rtf;
        QString texto;
    } casos[] = {
        {"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}}"
         "{\\colortbl ;\\red0\\green0\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs16 Hola\\par}",
         "Hola"},
        {"{\\rtf1 Primera\\par Segunda\\line Tercera\\par}", "Primera\r\nSegunda\r\nTercera"},
        {"{\\rtf1 Mu\\'f1oz P\\'e9rez \\'80 10\\par}", QString::fromUtf8("Muñoz Pérez € 10")},
        {"{\\rtf1\\uc1 Euro \\u8364?, omega \\u937? fin}", QString::fromUtf8("Euro €, omega Ω fin")},
        {"{\\rtf1\\uc2 x\\u-3913??y}", QString(QChar(0xF0B7)) .prepend('x') + "y"},
        {"{\\rtf1 llaves \\{ \\} y barra \\\\}", "llaves { } y barra \\"},
        {"{\\rtf1 a\\tab b}", "a\tb"},
        {"{\\rtf1{\\*\\generator Riched20 10.0;}{\\*\\unknowndest oculto}visible}", "visible"},
        {"{\\rtf1{\\info{\\title T\\'edtulo}}{\\pict\\wmetafile8 0102ff}texto\\b negrita\\b0 .}",
         "textonegrita."},
        {"{\\rtf1 \\bin3 ab}c fin}", "c fin"},
        {"texto plano\r\nsin formato", "texto plano\r\nsin formato"},
        {"", ""},
        {"{\\rtf1 sin cerrar", "sin cerrar"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RtfATexto(QString::fromLatin1(c.rtf)), c.texto) << c.rtf;
}

TEST(RtfTexto, Detection) {
    EXPECT_TRUE(EsRtf("{\\rtf1 x}"));
    EXPECT_TRUE(EsRtf("  \r\n{\\rtf1 x}"));
    EXPECT_FALSE(EsRtf("{rtf1"));
    EXPECT_FALSE(EsRtf("Hola {\\rtf1}"));
}
