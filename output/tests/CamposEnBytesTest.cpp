// The record builder writes its fields straight as Windows-1252 bytes, from
// tables made of the text modes' rules; the text maker FormatearTexto applies
// those rules character by character. Both must give the same bytes and the
// same errors for any text, however hostile: these tables run many through
// both, in every mode and in widths on both sides of the builder's room.

#include "output/FormatoFicheros.h"
#include "output/FicheroAEAT.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString Unidades(std::initializer_list<char16_t> unidades) {
    QString s;
    for (char16_t u : unidades)
        s += QChar(u);
    return s;
}

// Texts an adviser's data or a hostile file can bring.
QStringList TextosHostiles() {
    QString c1;
    for (char16_t u = 0x80; u <= 0x9F; ++u)
        c1 += QChar(u);
    QString controles;
    for (char16_t u = 0; u < 0x20; ++u)
        controles += QChar(u);
    controles += QChar(0x7F);
    QString latin1;
    for (char16_t u = 0xA0; u <= 0xFF; ++u)
        latin1 += QChar(u);
    return {
        QString(),
        U(" "),
        U("   a  b   c  "),
        U("Muñoz Pérez, José"),
        U("ñandú ÑANDÚ çà Ç ü Ü"),
        U("Société Générale Øster øre"),
        U("Straße ẞ Œuvre œ Æon æ"),
        U("ﬁ ﬂ ﬃ ﬄ ĳ Ĳ Ǆ ǅ ǆ ŀ"),
        U("Þór ð Đ đ Ł ł Ħ ħ ı ĸ Ŋ ŋ Ŧ ŧ ƀ ƒ Ƶ ƶ"),
        U("ǖ Ǿ ǽ Ắ ễ ḉ"),
        U("e\u0301 a\u0308 n\u0303"), // combining accents
        U("ＡＢＣ１２３"),
        U("Ωμέγα Мир 東京 שלום مرحبا"),
        U("€ ‚ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ"),
        U("º ª ´ ¨ · ¿ ¡ « » ° ± ² ³ µ ¶ × ÷"),
        U("\u00A0nbsp\u00ADsoft\u200Bzero\u200Dwidth\uFEFF"),
        U("%&'()*+,-./:;<=>?@[\\]^_`{|}~\"!#$"),
        U("B-12.345.674 x0123456l es12 3456"),
        U("1.234.567,89- 0,5 -,-"),
        U("\t\r\nTab\tCR\rLF\n"),
        controles + U("ABC") + controles,
        c1 + U("x") + c1,
        latin1,
        QString(QChar(0x00FF)) + U("separador") + QChar(0x00FF),
        Unidades({0xD800}) + U("A") + Unidades({0xDC00}) + U("B"),    // lone surrogates
        Unidades({0xD83D, 0xDE00}) + U("C") + Unidades({0xD835, 0xDC00}), // pairs
        Unidades({0xDBFF, 0xDFFF, 0xFFFF, 0xFFFE, 0xFFFD}),
        QString(300, u'ß'),
        QString(300, u'Œ') + U(" ") + QString(300, u' '),
        QString(200, u'ﬃ'),
        U("a ") + QString(290, u' ') + U("b"),
        QString(260, u'Ñ') + U("  "),
    };
}

// The huge ones: read in a few widths only.
QStringList TextosEnormes() {
    QString alterno;
    for (int i = 0; i < 50000; ++i)
        alterno += i % 2 ? QChar(u' ') : QChar(u'Œ');
    return {QString(100000, u'a'), QString(60000, u'ß'), QString(100000, u' ') + U("fin"),
            alterno, QString(100000, QChar(0x01)) + U("X")};
}

// Modes 0 to 15 and two that do not exist.
const int kModos[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const int kAnchos[] = {1, 2, 3, 9, 17, 40, 255, 256, 257, 259, 300};
const int kAnchosEnormes[] = {1, 40, 300};

QByteArray Lento(const QString& texto, int modo, int ancho) {
    return platform::toCp1252(FormatearTexto(texto, modo, ancho));
}

QString Caso(const QString& texto, int modo, int ancho) {
    return QStringLiteral("mode %1, width %2, text of %3: %4")
        .arg(modo)
        .arg(ancho)
        .arg(texto.size())
        .arg(texto.left(40));
}

// No byte of a field is a control code, and a padded field is its width.
void ComprobarBytes(QByteArrayView bytes, int modo, int ancho, const QString& caso) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        ASSERT_FALSE(b < 0x20 || (b >= 0x7F && b <= 0x9F)) << qPrintable(caso) << " byte " << int(b);
    }
    if (modo != 11 && ancho > 0) {
        ASSERT_EQ(bytes.size(), ancho) << qPrintable(caso);
    }
}

void ComprobarTexto(const QString& texto, int modo, int ancho) {
    const QString caso = Caso(texto, modo, ancho);
    const QByteArray esperado = Lento(texto, modo, ancho);
    TLineaAEAT l;
    l.Texto(texto, modo, ancho);
    ASSERT_EQ(l.Bytes().toByteArray(), esperado) << qPrintable(caso);
    ASSERT_TRUE(l.ErroresFinales().isEmpty()) << qPrintable(caso);
    ComprobarBytes(l.Bytes(), modo, ancho, caso);
    // The same behind other fields, and through the byte maker alone.
    TLineaAEAT m;
    m.Blancos(3).Texto(texto, modo, ancho);
    ASSERT_EQ(m.Bytes().toByteArray().mid(3), esperado) << qPrintable(caso);
    QByteArray directo("ab");
    AnadirTextoFormateado(directo, texto, modo, ancho);
    ASSERT_EQ(directo, "ab" + esperado) << qPrintable(caso);
}

void ComprobarIdentificador(const QString& texto, int modo, int ancho) {
    const QString caso = Caso(texto, modo, ancho);
    const QString campo = QStringLiteral("el campo de prueba");
    TLineaAEAT l;
    l.Identificador(texto, modo, ancho, campo);
    // Never cut: longer than its field once filtered is an error naming the
    // field, and the field is all "*".
    if (FormatearTexto(texto, modo, 0).size() > ancho) {
        ASSERT_EQ(l.Bytes().toByteArray(), QByteArray(ancho, '*')) << qPrintable(caso);
        ASSERT_EQ(l.ErroresFinales(), QStringList{TextoNoCabe(campo, texto.trimmed(), ancho)})
            << qPrintable(caso);
        return;
    }
    ASSERT_EQ(l.Bytes().toByteArray(), Lento(texto, modo, ancho)) << qPrintable(caso);
    ASSERT_TRUE(l.ErroresFinales().isEmpty()) << qPrintable(caso);
    ComprobarBytes(l.Bytes(), modo, ancho, caso);
}

// Every text in every mode and width, as a text field and as an identifier.
template <std::size_t N>
void Recorrer(const QStringList& textos, const int (&anchos)[N]) {
    for (const QString& texto : textos)
        for (const int modo : kModos)
            for (const int ancho : anchos) {
                ComprobarTexto(texto, modo, ancho);
                ComprobarIdentificador(texto, modo, ancho);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
}

TEST(CamposEnBytes, LosTextosHostilesDanLosMismosBytesPorAmbosCaminos) {
    Recorrer(TextosHostiles(), kAnchos);
}

TEST(CamposEnBytes, LosTextosEnormesDanLosMismosBytesPorAmbosCaminos) {
    Recorrer(TextosEnormes(), kAnchosEnormes);
}

// Width 0 (no fitting) takes the whole filtered text, and mode 9 keeps the
// decimal separator of the moment: both through the text maker's own path.
TEST(CamposEnBytes, SinAnchoYSeparadorDecimal) {
    for (const QString& texto : TextosHostiles())
        for (const int modo : kModos) {
            QByteArray b;
            AnadirTextoFormateado(b, texto, modo, 0);
            ASSERT_EQ(b, Lento(texto, modo, 0)) << qPrintable(Caso(texto, modo, 0));
            TLineaAEAT l;
            l.Texto(texto, modo, 0);
            ASSERT_EQ(l.Bytes().toByteArray(), b) << qPrintable(Caso(texto, modo, 0));
        }
    const QChar antes = SeparadorDecimalActual();
    EstablecerSeparadorDecimal(u'.');
    TLineaAEAT l;
    l.Texto(U("1.234,5-"), 9, 10);
    EXPECT_EQ(l.Bytes().toByteArray(), QByteArray("1.2345-   "));
    EstablecerSeparadorDecimal(antes);
}

// The rules themselves, as the agency wants its text, in the byte path.
TEST(CamposEnBytes, ReglasDeLosModosDeTexto) {
    struct Caso {
        const char* texto;
        int modo;
        int ancho;
        const char* bytes; // Windows-1252, written as Latin-1 escapes
    };
    const Caso casos[] = {
        {"Muñoz Pérez, José", 6, 20, "MU\xD1OZ PEREZ, JOSE   "},
        {"  Peña   Ibáñez  ", 6, 14,
         "PE\xD1"
         "A IBA\xD1"
         "EZ   "},
        {"Straße Œuvre", 1, 14, "STRASSE OEUVRE"},
        {"Øster Æble", 0, 10, "OSTER AEBL"},
        {"ﬁnca Þór", 7, 10, "FINCA THOR"},
        {"çà", 14, 3,
         "\xC7"
         "A "},
        {"a\x01"
         "b\x7F"
         "c\xC2\x85"
         "d",
         1, 5, "ABCD "},
        {"ÿé€", 13, 3, "\xE9  "},
        {"12-34", 3, 6, "001234"},
        {"b12 345 674", 2, 9, "B12345674"},
        // a tab or line break parts the words; a run of them is one blank
        {"S.L.\tAEIOU", 1, 11, "S.L. AEIOU "},
        {"S.L.\r\n\tAEIOU", 14, 10, "S.L. AEIOU"},
        {"Peña\r\nRuiz", 6, 10,
         "PE\xD1"
         "A RUIZ "},
        {"Juan\u2028Pérez", 7, 10, "JUAN PEREZ"},
        {"B12\t345", 2, 6, "B12345"},
    };
    for (const Caso& c : casos) {
        TLineaAEAT l;
        l.Texto(U(c.texto), c.modo, c.ancho);
        EXPECT_EQ(l.Bytes().toByteArray(), QByteArray(c.bytes)) << c.texto;
    }
    // An identifier too long is never cut, whatever its letters spell.
    TLineaAEAT l;
    l.Identificador(U("b-1234.567 4"), 2, 9, kCampoNIF);
    EXPECT_EQ(l.Bytes().toByteArray(), QByteArray("B12345674"));
    l.Identificador(U(" B123456740 "), 2, 9, kCampoNIF);
    EXPECT_EQ(l.Bytes().toByteArray().mid(9), QByteArray(9, '*'));
    ASSERT_EQ(l.Errores().size(), 1);
    EXPECT_EQ(l.Errores()[0], TextoNoCabe(kCampoNIF, U("B123456740"), 9));
}

} // namespace
