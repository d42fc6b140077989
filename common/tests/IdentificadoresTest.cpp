#include "common/Identificadores.h"

#include "common/Textos.h"
#include "platform/Dialogos.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

const QString kLongitud = QString::fromUtf8(kNIFLongitud);
const QString kErroneo = QString::fromUtf8(kNIFErroneo);

} // namespace

TEST(Identificadores, LetraDNI) {
    // The official table, in order of the remainder 0..22.
    const QString tabla = "TRWAGMYFPDXBNJZSQVHLCKE";
    for (int r = 0; r < 23; ++r)
        EXPECT_EQ(LetraDNI(23 * 1000 + r), tabla[r]) << r;
    EXPECT_EQ(LetraDNI(12345678), u'Z');
}

TEST(Identificadores, ValidarNIF) {
    struct Caso {
        const char* nif;
        bool error;
        QString mensaje;
        const char* nifDespues;
    } casos[] = {
        {"", false, "", ""},
        {"   ", false, "", "   "},
        // personal ids
        {"12345678Z", false, "", "12345678Z"},
        {"12345678A", true, kErroneo, "12345678A"},
        {"1234567l", false, "", "01234567L"},
        {"1234567z", true, kErroneo, "01234567Z"},
        {"1234567", false, "", "01234567L"},
        {"12345678-z", false, "", "12345678-z"},
        {"123456789", true, kErroneo, "123456789"},
        {"1234567890", true, kLongitud, "1234567890"},
        {"123456789A", true, kLongitud, "123456789A"},
        {"12A45", true, kErroneo, "12A45"},
        // two letters first: foreign ids, accepted as they are
        {"ESB1234567", false, "", "ESB1234567"},
        // NIE: X, Y, Z stand for 0, 1, 2
        {"X1234567L", false, "", "X1234567L"},
        {"x-1234567-l", false, "", "x-1234567-l"},
        {"X1234567A", true, kErroneo, "X1234567A"},
        {"Y1234567X", false, "", "Y1234567X"},
        {"Z1234567R", false, "", "Z1234567R"},
        {"Z1234567L", true, kErroneo, "Z1234567L"},
        {"X123456L", true, kLongitud, "X123456L"},
        {"X12345678L", true, kLongitud, "X12345678L"},
        // K, L, M: the letter of the seven digits
        {"K1234567L", false, "", "K1234567L"},
        {"L1234567L", false, "", "L1234567L"},
        {"M1234567L", false, "", "M1234567L"},
        {"M1234567A", true, kErroneo, "M1234567A"},
        // entities: digit control (A, B, E, H)
        {"A58818501", false, "", "A58818501"},
        {"A58818502", true, kErroneo, "A58818502"},
        {"b12345674", false, "", "b12345674"},
        {"B1234567D", true, kErroneo, "B1234567D"},
        {"H12345674", false, "", "H12345674"},
        // either control (C, D, F, G, J, U, V)
        {"G12345674", false, "", "G12345674"},
        {"G1234567D", false, "", "G1234567D"},
        {"J99216582", false, "", "J99216582"},
        {"J9921658B", false, "", "J9921658B"},
        {"J9921658C", true, kErroneo, "J9921658C"},
        // letter control (N, P, Q, R, S, W): a religious entity's id ends in a letter
        {"R1234567D", false, "", "R1234567D"},
        {"R12345674", true, kErroneo, "R12345674"},
        {"R2800001E", true, kErroneo, "R2800001E"},
        {"Q2826000H", false, "", "Q2826000H"},
        {"Q28260008", true, kErroneo, "Q28260008"},
        {"P1234567D", false, "", "P1234567D"},
        {"P12345674", true, kErroneo, "P12345674"},
        {"W1234567D", false, "", "W1234567D"},
        {"N1234567D", false, "", "N1234567D"},
        {"S1234567D", false, "", "S1234567D"},
        // wrong shapes
        {"A5881850", true, kLongitud, "A5881850"},
        {"A588185011", true, kLongitud, "A588185011"},
        {"A588X8501", true, kErroneo, "A588X8501"},
        {"T1234567L", true, kErroneo, "T1234567L"},
        {"---", true, kErroneo, "---"},
    };
    for (const auto& c : casos) {
        QString nif = c.nif;
        QString mensaje = "previo";
        EXPECT_EQ(ValidarNIF(nif, mensaje), c.error) << c.nif;
        EXPECT_EQ(mensaje, c.mensaje) << c.nif;
        EXPECT_EQ(nif, QString(c.nifDespues)) << c.nif;
    }
}

TEST(Identificadores, ValidarNIFNoMuestraNada) {
    platform::DialogosGuion guion;
    QString nif = "12345678A", mensaje;
    EXPECT_TRUE(ValidarNIF(nif, mensaje));
    EXPECT_TRUE(guion.llamadas().isEmpty());
}

TEST(Identificadores, EsPersonaFisica) {
    struct Caso {
        const char* nif;
        bool fisica;
    } casos[] = {{"k1234567L", false}, {"X1234567L", true}, {"B12345678", false},
                 {"", false},          {"12345678Z", true}, {"M1234567L", true},
                 {"Y1234567X", true},  {"Q2826000H", false}};
    for (auto c : casos)
        EXPECT_EQ(EsPersonaFisica(c.nif), c.fisica) << c.nif;
}

TEST(Identificadores, DigitosControlCCC) {
    EXPECT_EQ(DigitosControlCCC("21000418", "0200051332"), 45);
    EXPECT_EQ(DigitosControlCCC("12345678", "0123456789"), 1);
    // 11 - remainder: 11 gives 0 and 10 gives 1.
    EXPECT_EQ(DigitosControlCCC("00000000", "0000000000"), 0);
    EXPECT_EQ(DigitosControlCCC("00000000", "0000000010"), 8); // 11 - 1*3
    EXPECT_EQ(DigitosControlCCC("00000000", "1000000000"), 1); // 11 - 1 = 10 -> 1
}

TEST(Identificadores, ComprobarCCC) {
    platform::DialogosGuion guion;
    EXPECT_TRUE(ComprobarCCC("", false));
    EXPECT_TRUE(ComprobarCCC("21000418450200051332", false));
    EXPECT_TRUE(ComprobarCCC("12345678010123456789", true));
    EXPECT_TRUE(guion.llamadas().isEmpty());

    for (bool preguntar : {false, true}) {
        for (const char* ccc : {"1234567801012345678", "123456780101234567890"}) {
            guion.limpiar();
            EXPECT_FALSE(ComprobarCCC(ccc, preguntar)) << ccc;
            EXPECT_EQ(guion.avisos(),
                      QStringList{QString::fromUtf8("Formato de CCC incorrecto (20 dígitos)")});
            EXPECT_TRUE(guion.preguntas().isEmpty());
        }
    }

    guion.limpiar();
    EXPECT_FALSE(ComprobarCCC("12345678020123456789", false));
    EXPECT_TRUE(guion.llamadas().isEmpty());

    // Asked: the default answer is No; Yes keeps the wrong code.
    EXPECT_FALSE(ComprobarCCC("12345678020123456789", true));
    ASSERT_EQ(guion.llamadas().size(), 1);
    EXPECT_EQ(guion.llamadas()[0].tipo, "confirmar");
    EXPECT_EQ(guion.llamadas()[0].linea1, "El CCC no es correcto");
    EXPECT_EQ(guion.llamadas()[0].linea2, "Confirme si desea mantener el dato introducido");
    EXPECT_FALSE(guion.llamadas()[0].defectoSi);
    guion.responder({true});
    EXPECT_TRUE(ValidarCCC("12345678020123456789"));

    // Letters are not digits, even where their controls would add up.
    guion.limpiar();
    EXPECT_FALSE(ComprobarCCC("XXXXXXXX00XXXXXXXXXX", false));
    EXPECT_FALSE(ComprobarCCC("1234.678010123456789", false));
}

// The check digits as the agency's pieces compute them: the remainder of
// ccc + "142800" by 97, taken over pieces that fit in 32 bits.
static int DigitosIBANEnTrozos(const QString& ccc) {
    const QString s = ccc + "142800";
    int r = s.left(9).toInt() % 97;
    r = (QString::number(r) + s.mid(9, 7)).toInt() % 97;
    r = (QString::number(r) + s.mid(16, 7)).toInt() % 97;
    r = (QString::number(r) + s.mid(23)).toInt() % 97;
    return 98 - r;
}

TEST(Identificadores, DigitosControlIBAN) {
    EXPECT_EQ(DigitosControlIBAN("12345678010123456789"), 58);
    EXPECT_EQ(DigitosControlIBAN("21000418450200051332"), 91);
    auto* azar = QRandomGenerator::global();
    for (int i = 0; i < 2000; ++i) {
        QString ccc;
        for (int j = 0; j < 20; ++j)
            ccc += QChar(u'0' + azar->bounded(10));
        const int d = DigitosControlIBAN(ccc);
        ASSERT_EQ(d, DigitosIBANEnTrozos(ccc)) << ccc.toStdString();
        ASSERT_GE(d, 2);
        ASSERT_LE(d, 98);
        ASSERT_TRUE(ComprobarIBAN("ES" + EnteroConCeros(d, 2) + ccc)) << ccc.toStdString();
    }
}

TEST(Identificadores, ComprobarIBAN) {
    EXPECT_TRUE(ComprobarIBAN("ES91 2100 0418 4502 0005 1332"));
    EXPECT_TRUE(ComprobarIBAN("DE89370400440532013000"));
    EXPECT_TRUE(ComprobarIBAN("GB82 WEST 1234 5698 7654 32"));
    EXPECT_FALSE(ComprobarIBAN("ES92 2100 0418 4502 0005 1332"));
    EXPECT_FALSE(ComprobarIBAN("ES91-2100"));
    EXPECT_FALSE(ComprobarIBAN(""));
}

TEST(Identificadores, CCCaIBAN) {
    struct Caso {
        const char* texto;
        bool agrupado;
        const char* iban;
    } casos[] = {
        {"12345678010123456789", true, "ES58 1234 5678 0101 2345 6789"},
        {"12345678010123456789", false, "ES5812345678010123456789"},
        {"ES58 1234 5678 0101 2345 6789", false, "ES5812345678010123456789"},
        {"ES58 1234 5678 0101 2345 6789", true, "ES58 1234 5678 0101 2345 6789"},
        {"DE89 3704 0044 0532 0130 00", false, "DE89 3704 0044 0532 0130 00"},
        {"DE89370400440532013000", true, "DE89 3704 0044 0532 0130 00"},
        // a CCC written with dots, blanks or hyphens
        {"1234.5678.01.0123456789", false, "ES5812345678010123456789"},
        {"1234 5678 01 0123456789", true, "ES58 1234 5678 0101 2345 6789"},
        {"2100-0418-45-0200051332", false, "ES9121000418450200051332"},
        {"ES58 1234", false, "ES581234                "},
        // typed in lower case: still the same IBAN
        {"es58 1234 5678 0101 2345 6789", false, "ES5812345678010123456789"},
        {"es5812345678010123456789", true, "ES58 1234 5678 0101 2345 6789"},
        {"Es58 1234 5678 0101 2345 6789", false, "ES5812345678010123456789"},
        {"de89370400440532013000", false, "de89370400440532013000"},
        {"", true, ""},
    };
    for (auto c : casos)
        EXPECT_EQ(CCCaIBAN(c.texto, c.agrupado), QString(c.iban)) << c.texto;
}

TEST(Identificadores, IBANaCCC) {
    struct Caso {
        const char* texto;
        bool puntos;
        const char* ccc;
    } casos[] = {
        {"ES58 1234 5678 0101 2345 6789", true, "1234.5678.01.0123456789"},
        {"ES58 1234 5678 0101 2345 6789", false, "12345678010123456789"},
        {"ES5812345678010123456789", false, "12345678010123456789"},
        {"DE89370400440532013000", true, ""},
        {"DE89370400440532013000", false, ""},
        {"1234-5678-01-0123456789", false, "12345678010123456789"},
        {"1234.5678.01.0123456789", true, "1234.5678.01.0123456789"},
        {"es58 1234 5678 0101 2345 6789", true, "1234.5678.01.0123456789"},
        {"eS5812345678010123456789", false, "12345678010123456789"},
        {"de89370400440532013000", false, ""},
        {"", true, ""},
    };
    for (auto c : casos)
        EXPECT_EQ(IBANaCCC(c.texto, c.puntos), QString(c.ccc)) << c.texto;
}

TEST(Identificadores, ValidarEMail) {
    struct Caso {
        const char* direccion;
        bool valida;
    } casos[] = {
        {"ana@correo.es", true},
        {"ana.perez_1@mi-correo.com", true},
        {"@correo.es", false},
        {"a@b.c", false},
        {"a@abc.d", false},
        {"a@abc.de", true},
        {"a b@correo.es", false},
        {"ana@correo.es ", false},
        {"a@b@correo.es", false},
        {"ana@.correo.es", false},
        {"ana..b@correo.es", false},
        {"ana", false},
        {"ana@correo", false},
        {"ana@abcd.", false},
        {"", false},
        {"ñu@correo.es", false},
    };
    for (auto c : casos)
        EXPECT_EQ(ValidarEMail(QString::fromUtf8(c.direccion)), c.valida) << c.direccion;
    EXPECT_TRUE(CaracteresEMailValidos(""));
    EXPECT_TRUE(CaracteresEMailValidos("abcXYZ-._9"));
    EXPECT_FALSE(CaracteresEMailValidos(QString::fromUtf8("ñ")));
    EXPECT_FALSE(CaracteresEMailValidos("a+b"));
}

// The entity control is the Luhn check digit of the seven digits; a letter
// control is that digit written with "JABCDEFGHI".
static int DigitoLuhn(const QString& digitos) {
    int suma = 0;
    bool doblar = true; // the digit next to the check digit is doubled
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        int d = digitos[i].digitValue();
        if (doblar && (d *= 2) > 9)
            d -= 9;
        suma += d;
        doblar = !doblar;
    }
    return (10 - suma % 10) % 10;
}

TEST(Identificadores, ValidarNIFAlAzar) {
    auto* azar = QRandomGenerator::global();
    const QString tabla = "TRWAGMYFPDXBNJZSQVHLCKE";
    for (int i = 0; i < 3000; ++i) {
        QString siete;
        for (int j = 0; j < 7; ++j)
            siete += QChar(u'0' + azar->bounded(10));
        const int control = DigitoLuhn(siete);
        const QChar digito(u'0' + control), letra(u"JABCDEFGHI"[control]);
        const QChar otroDigito(u'0' + (control + 1 + azar->bounded(9)) % 10);
        const qint64 n8 = azar->bounded(100000000);
        const QString ocho = QString::number(n8).rightJustified(8, u'0');
        const int prefijo = azar->bounded(3);
        const QChar nie = QStringLiteral("XYZ")[prefijo];
        const qint64 nNie = prefijo * 10000000LL + siete.toLongLong();
        struct Caso {
            QString nif;
            bool error;
        } casos[] = {
            {"A" + siete + digito, false},
            {"A" + siete + otroDigito, true},
            {"A" + siete + letra, true},
            {"Q" + siete + letra, false},
            {"Q" + siete + digito, true},
            {"G" + siete + digito, false},
            {"G" + siete + letra, false},
            {ocho + tabla[n8 % 23], false},
            {ocho + tabla[(n8 + 1) % 23], true},
            {nie + siete + tabla[nNie % 23], false},
            {nie + siete + tabla[(nNie + 5) % 23], true},
            {"L" + siete + tabla[siete.toLongLong() % 23], false},
        };
        for (const auto& c : casos) {
            QString nif = c.nif, mensaje;
            ASSERT_EQ(ValidarNIF(nif, mensaje), c.error) << c.nif.toStdString();
            ASSERT_EQ(mensaje, c.error ? kErroneo : QString()) << c.nif.toStdString();
        }
    }
}
