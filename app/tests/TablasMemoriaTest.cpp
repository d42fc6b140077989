/*
 * Checks tables built in memory from a one-line field specification, and the scrambling of key
 * texts with its inverse. The table tests create a closed table, open it, then read its field
 * definitions or store records through Append, the field values and Post. The scrambling tests use
 * a substitution table that stays set between calls, so a test that sets another one has to put
 * the built-in table back.
 */
#include "app/TablasMemoria.h"

#include "platform/Cp1252.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct CampoEsperado {
    // The width is compared for string fields alone; the 0 given with the other types is a filler.
    const char* nombre;
    TFieldType tipo;
    int ancho;
};

} // namespace

TEST(CrearFicheroMemoria, FieldSpecifications) {
    struct Caso {
        const char* especificacion;
        std::vector<CampoEsperado> campos;
        // The key fields in specification order, joined by ";": "I_TIP*,S5_COD*,S50_NOM" gives
        // "TIP;COD". An empty text means that the table has no index.
        const char* clave;
    } casos[] = {
        {"I_COD*,S10_NOM", {{"COD", ftInteger, 0}, {"NOM", ftString, 10}}, "COD"},
        {"I_LIN*,S200_TEX", {{"LIN", ftInteger, 0}, {"TEX", ftString, 200}}, "LIN"},
        {"I_TIP*,S5_COD*,S50_NOM",
         {{"TIP", ftInteger, 0}, {"COD", ftString, 5}, {"NOM", ftString, 50}},
         "TIP;COD"},
        {"I_COD*,S150_NOM,S150_SAL,S23_CCC,S34_IBAN",
         {{"COD", ftInteger, 0}, {"NOM", ftString, 150}, {"SAL", ftString, 150},
          {"CCC", ftString, 23}, {"IBAN", ftString, 34}},
         "COD"},
        {"I_LIN*,S6_EMP,R_BASRET,M_OBS",
         {{"LIN", ftInteger, 0}, {"EMP", ftString, 6}, {"BASRET", ftFloat, 0},
          {"OBS", ftMemo, 0}},
         "LIN"},
        // A trailing comma adds no item; other letters add no field.
        {"I_COD*,S10_NOM,", {{"COD", ftInteger, 0}, {"NOM", ftString, 10}}, "COD"},
        {"I_COD*,X_RARO,D_FEC,S3_A", {{"COD", ftInteger, 0}, {"A", ftString, 3}}, "COD"},
        // "S" with no width: width 0 (no limit); other letters ignore a width.
        {"S_NOM*,I9_N", {{"NOM", ftString, 0}, {"N", ftInteger, 0}}, "NOM"},
        // No key field: no index.
        {"S10_A,S10_B", {{"A", ftString, 10}, {"B", ftString, 10}}, ""},
    };
    for (const Caso& c : casos) {
        QString error;
        auto t = CrearFicheroMemoria("", c.especificacion, &error);
        ASSERT_TRUE(t) << c.especificacion << ": " << error.toStdString();
        EXPECT_FALSE(t->Active()) << "left closed";
        ASSERT_TRUE(t->Open());
        // The loop below indexes the expected fields by the table's count, so a different count
        // has to end the test here, before it reads past the vector.
        ASSERT_EQ(t->FieldCount(), int(c.campos.size())) << c.especificacion;
        for (int i = 0; i < t->FieldCount(); ++i) {
            EXPECT_EQ(t->FieldDefAt(i).Name, c.campos[i].nombre) << c.especificacion;
            EXPECT_EQ(t->FieldDefAt(i).DataType, c.campos[i].tipo) << c.especificacion;
            if (c.campos[i].tipo == ftString) {
                EXPECT_EQ(t->FieldDefAt(i).Size, c.campos[i].ancho) << c.especificacion;
            }
        }
        EXPECT_EQ(t->CamposIndiceActual(), c.clave) << c.especificacion;
        EXPECT_EQ(t->RecordCount(), 0);
    }
}

// The index is made of both starred fields together: a repeated TIP or a repeated COD is accepted,
// a repeated pair is refused.
TEST(CrearFicheroMemoria, KeyIsPrimaryAndUnique) {
    auto t = CrearFicheroMemoria("Errores111", "I_TIP*,S5_COD*,S50_NOM");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Name, "Errores111");
    ASSERT_TRUE(t->Open());
    // Returns whether the record was stored. Post is where a repeated key is refused; Cancel then
    // drops the pending record, so the next call can append again.
    auto alta = [&](int tip, const char* cod, const char* nom) {
        if (!t->Append())
            return false;
        t->FieldByName("TIP").SetValue(tip);
        t->FieldByName("COD").SetAsString(cod);
        t->FieldByName("NOM").SetAsString(nom);
        if (t->Post())
            return true;
        t->Cancel();
        return false;
    };
    EXPECT_TRUE(alta(2, "B", "dos b"));
    EXPECT_TRUE(alta(1, "Z", "uno z"));
    EXPECT_TRUE(alta(2, "A", "dos a"));
    EXPECT_FALSE(alta(2, "A", "repetido"));
    EXPECT_TRUE(alta(1, "A", "uno a"));
    QStringList orden;
    for (t->First(); !t->Eof(); t->Next())
        orden << t->FieldByName("NOM").AsString();
    // Stored as 2B, 1Z, 2A, 1A and read as 1A, 1Z, 2A, 2B: by TIP first, then by COD.
    EXPECT_EQ(orden, (QStringList{"uno a", "uno z", "dos a", "dos b"}));
    // Takes one value per key field, in index order, and leaves the table on the record found.
    EXPECT_TRUE(t->FindKey({2, "B"}));
    EXPECT_EQ(t->FieldByName("NOM").AsString(), "dos b");

    // A string field keeps at most its width.
    ASSERT_TRUE(t->Append());
    t->FieldByName("TIP").SetValue(3);
    t->FieldByName("COD").SetAsString("ABCDEFG");
    ASSERT_TRUE(t->Post());
    EXPECT_EQ(t->FieldByName("COD").AsString(), "ABCDE");
}

// Both tables have an empty name and the same fields, yet a record stored in one must not show up
// in the other.
TEST(CrearFicheroMemoria, UnnamedTablesCoexist) {
    auto a = CrearFicheroMemoria("", "I_COD*,S10_NOM");
    auto b = CrearFicheroMemoria("", "I_COD*,S10_NOM");
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->Open());
    ASSERT_TRUE(b->Open());
    ASSERT_TRUE(a->Append());
    a->FieldByName("COD").SetValue(1);
    ASSERT_TRUE(a->Post());
    EXPECT_EQ(a->RecordCount(), 1);
    EXPECT_EQ(b->RecordCount(), 0);
}

// A faulty specification gives a null result and an error text that holds the offending name or
// word.
TEST(CrearFicheroMemoria, Errors) {
    struct Caso {
        const char* especificacion;
        const char* enElError;
    } casos[] = {
        {"I_COD*,X_RARO*", "RARO"},  // key on an item that adds no field
        {"I_COD*,S10_COD", "COD"},   // the same name twice
        {"I_,S10_NOM", "nombre"},    // a field without a name
    };
    for (const Caso& c : casos) {
        QString error;
        EXPECT_FALSE(CrearFicheroMemoria("", c.especificacion, &error)) << c.especificacion;
        EXPECT_TRUE(error.contains(c.enElError)) << c.especificacion << ": " << error.toStdString();
    }
}

// With A as 0, B as 1, C as 2 and 9 as 35, a character at position p (from 1) becomes table entry
// (value + p) mod 36.
TEST(CodificarClave, KnownValues) {
    const QString tabla = TablaSustitucionClave();
    ASSERT_EQ(tabla, QString(kTablaSustitucionClave));
    // "ABC" at positions 1..3 uses table positions 2, 4 and 6.
    EXPECT_EQ(CodificarClave("ABC"), QString() + tabla[1] + tabla[3] + tabla[5]);
    EXPECT_EQ(CodificarClave("abc"), "abc");
    EXPECT_EQ(CodificarClave(""), "");
    // Characters left as they are still take up a position: the 9 is fifth, so (35 + 5) mod 36
    // picks entry 4.
    EXPECT_EQ(CodificarClave("A-b 9"), QString() + tabla[1] + "-b " + tabla[(35 + 5) % 36]);
    // Position 37 shifts like position 1.
    const QString largo = QString(36, 'x') + "A";
    EXPECT_EQ(CodificarClave(largo).right(1), QString(tabla[1]));
    EXPECT_EQ(CodificarClave(largo).left(36), QString(36, 'x'));
}

TEST(CodificarClave, TheTableIsAPermutation) {
    QString t = TablaSustitucionClave();
    QString a = kAlfabetoClave;
    // Equal after sorting means that the table holds the alphabet's characters, each as often as
    // there. A repeated one would give two characters the same result and make decoding ambiguous.
    std::sort(t.begin(), t.end());
    std::sort(a.begin(), a.end());
    EXPECT_EQ(t, a);
    EXPECT_FALSE(EstablecerTablaSustitucionClave("ABC"));
    // Here A stands twice and B is missing. A refused table leaves the one in use unchanged, as
    // the next line checks.
    EXPECT_FALSE(EstablecerTablaSustitucionClave(QString(kAlfabetoClave).replace('B', 'A')));
    EXPECT_EQ(TablaSustitucionClave(), QString(kTablaSustitucionClave));
}

TEST(CodificarClave, EveryWindows1252CharacterRoundTrips) {
    QByteArray todos;
    for (int i = 1; i < 256; ++i)
        todos.append(char(i));
    const QString texto = fromCp1252(todos);
    // Every character at every position modulo 36.
    for (int desfase = 0; desfase < 36; ++desfase) {
        // The leading spaces are not scrambled but move the text along, so 36 offsets take each
        // character through the full cycle of shifts.
        const QString t = QString(desfase, ' ') + texto;
        const QString c = CodificarClave(t);
        EXPECT_EQ(c.size(), t.size());
        EXPECT_EQ(DecodificarClave(c), t) << desfase;
    }
    // Scrambled characters stay in the alphabet, so the result is still
    // Windows-1252 and gains no "=" or separator a key file would split at.
    const QString alfabeto = QString(kAlfabetoClave) + QString(kAlfabetoClave).toLower();
    const QString c = CodificarClave(alfabeto);
    EXPECT_TRUE(isCp1252(c));
    for (QChar ch : c)
        EXPECT_TRUE(alfabeto.contains(ch)) << int(ch.unicode());
}

TEST(CodificarClave, AnotherTableSetting) {
    const QString otra = "ZYXWVUTSRQPONMLKJIHGFEDCBA9876543210";
    ASSERT_TRUE(EstablecerTablaSustitucionClave(otra));
    EXPECT_EQ(CodificarClave("A"), "Y");
    EXPECT_EQ(DecodificarClave("Y"), "A");
    EXPECT_EQ(DecodificarClave(CodificarClave("CLAVE 2024 ñ")), "CLAVE 2024 ñ");
    // The setting outlives this test. The EXPECT checks above do not leave the function, so this
    // line is reached even when one of them fails.
    ASSERT_TRUE(EstablecerTablaSustitucionClave(kTablaSustitucionClave));
}
