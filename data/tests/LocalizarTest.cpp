// Searches on tables the caller holds, on the set's SQLite database and on
// Firebird.

#include "data/Localizar.h"
#include "data/tests/Motores.h"
#include "platform/Cp1252.h"

namespace {

using namespace pruebas;

// Runs each search against records that SetUp writes anew, through a TTablaBD that the test itself
// creates. The functions differ in where a found record ends up: LocalizarTabla2, LocalizarTabla3
// and LocalizarCamposTabla move the caller's table, while the IB and SQL variants leave that table
// alone and set the file's current record, which LeerCampo then reads. The tests count on the
// exact rows of SetUp, so changing one there changes what they find. The last test needs no engine
// and checks only how a list of field names is split.
template <typename M> class Localizar : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        for (int lin : {1, 2})
            ASSERT_TRUE(AltaRegistro(8, J({"2015", "3", QString::number(lin)})));
        ModificarRegistro(8, J({"2015", "3", "2"}), "IMP", "25,5");
        ASSERT_TRUE(AltaRegistro(5, J({"2015", "3", "1T"})));
        ModificarRegistro(5, J({"2015", "3", "1T"}), "NOM,IMP", J({"L'HOSPITALET", "100,25"}));
        ASSERT_TRUE(AltaRegistro(5, J({"2015", "4", "1T"})));
        ModificarRegistro(5, J({"2015", "4", "1T"}), "NOM", "Otra");
        // AltaRegistro takes the separator as the break between key fields, so this key, which
        // contains one, goes in as a list holding a single value.
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(6, {J({"A", "B"})}));
        ASSERT_TRUE(AltaRegistro(6, "A"));
        ModificarRegistro(6, "A", "NOM", "sólo A");
        // Key 0 here and the empty NOM of file 1 below are what the searches for an empty value
        // must find.
        ASSERT_TRUE(AltaRegistro(7, "0"));
        ModificarRegistro(7, "0", "TXT", "cero");
        ASSERT_TRUE(AltaRegistro(1, "5"));
        ModificarRegistro(1, "5", "NOM", "");
    }
};

TYPED_TEST_SUITE(Localizar, MotoresSetYFirebird, NombresMotores);

} // namespace

TYPED_TEST(Localizar, LocalizarTablaSituaLaTablaDelLlamador) {
    TTablaBD t(8);
    EXPECT_TRUE(LocalizarTabla3(t, 8, 2015, 3, 2));
    EXPECT_DOUBLE_EQ(t.Valor("IMP").toDouble(), 25.5);
    EXPECT_TRUE(LocalizarTabla2(t, 8, 2015, 3)) << "the first n key fields";
    EXPECT_FALSE(LocalizarTabla2(t, 8, 2015, 4));
    EXPECT_TRUE(t.HayActual()) << "not found: the table keeps its record";
    EXPECT_FALSE(LocalizarTabla3(t, 8, 2015, 3, 9));
    EXPECT_EQ(t.Valor("ANO").toInt(), 2015);
    // The file's own current record is not touched.
    QVariant v;
    EXPECT_FALSE(LeerCampo(8, "IMP", v));
    // Rows of file 8 are found with three key values; a fourth raises an error instead of being
    // ignored.
    EXPECT_THROW(LocalizarTabla4(t, 8, 1, 2, 3, 4), TErrorDatos);
}

TYPED_TEST(Localizar, LocalizarTablaIBDejaElRegistroEnElFichero) {
    TTablaBD t(5);
    EXPECT_TRUE(LocalizarTablaIB3(t, 5, 2015, 3, "1T"));
    EXPECT_FALSE(t.HayActual()) << "the caller's table has not moved";
    QVariant v;
    ASSERT_TRUE(LeerCampo(5, "NOM", v));
    EXPECT_EQ(v.toString(), "L'HOSPITALET");
    ASSERT_TRUE(LeerCampo(5, "IMP", v));
    EXPECT_DOUBLE_EQ(v.toDouble(), 100.25);
    EXPECT_TRUE(LocalizarTablaSQL2(t, 5, 2015, 4));
    ASSERT_TRUE(LeerCampo(5, "NOM", v));
    EXPECT_EQ(v.toString(), "Otra");
    // A failed search here clears the file's current record, whereas a failed LocalizarTabla2 or
    // LocalizarTabla3 leaves the caller's table where it was.
    EXPECT_FALSE(LocalizarTablaIB3(t, 5, 2015, 3, "2T"));
    EXPECT_FALSE(LeerCampo(5, "NOM", v)) << "no current record after a failed search";
}

TYPED_TEST(Localizar, LocalizarCamposTabla) {
    TTablaBD t6(6);
    // One name: the whole value text, separator included.
    EXPECT_TRUE(LocalizarCamposTabla(t6, "COD", J({"A", "B"})));
    EXPECT_EQ(t6.Valor("COD").toString(), J({"A", "B"}));
    // With two names the text is split into values; the third value has no name and is ignored.
    EXPECT_TRUE(LocalizarCamposTabla(t6, "COD,NOM", J({"A", QString::fromUtf8("sólo A"), "sobra"})));
    EXPECT_EQ(t6.Valor("COD").toString(), "A");
    EXPECT_FALSE(LocalizarCamposTabla(t6, "COD", "a")) << "case counts";

    TTablaBD t5(5);
    EXPECT_TRUE(LocalizarCamposTabla(t5, "ANO;EMP", J({"2015", "4"})));
    EXPECT_EQ(t5.Valor("NOM").toString(), "Otra");
    EXPECT_TRUE(LocalizarCamposTabla(t5, "ANO,EMP", J({"2015", "3"})));
    EXPECT_EQ(t5.Valor("NOM").toString(), "L'HOSPITALET");
    EXPECT_TRUE(LocalizarCamposTabla(t5, "NOM", "L'HOSPITALET")) << "an apostrophe is a value";
    EXPECT_TRUE(LocalizarCamposTabla(t5, "IMP", "100,25"));
    EXPECT_FALSE(LocalizarCamposTabla(t5, "NOM", "L'HOSPITALET' OR '1'='1"));
    // A text that is no number and an unknown field both throw, so false is left to mean that no
    // record matches.
    EXPECT_THROW(LocalizarCamposTabla(t5, "IMP", "cien"), TErrorDatos);
    EXPECT_THROW(LocalizarCamposTabla(t5, "FALTA", "1"), TErrorDatos);

    // An empty value: 0 for an integer field, the empty text for a text field.
    TTablaBD t7(7);
    EXPECT_TRUE(LocalizarCamposTabla(t7, "NUM", ""));
    EXPECT_EQ(t7.Valor("TXT").toString(), "cero");
    TTablaBD t1(1);
    EXPECT_TRUE(LocalizarCamposTabla(t1, "NOM", ""));
    EXPECT_EQ(t1.Valor("EMP").toInt(), 5);
}

TYPED_TEST(Localizar, LocalizarCamposTablaIB) {
    TTablaBD t(5);
    // The named fields need not start at the first key field: ANO is left out, and EMP 4 is enough
    // to tell the two rows apart.
    EXPECT_TRUE(LocalizarCamposTablaIB(t, 5, "EMP,PER", J({"4", "1T"})));
    EXPECT_FALSE(t.HayActual());
    QVariant v;
    ASSERT_TRUE(LeerCampo(5, "NOM", v));
    EXPECT_EQ(v.toString(), "Otra");
    EXPECT_FALSE(LocalizarCamposTablaSQL(t, 5, "EMP", "9"));
    EXPECT_FALSE(LeerCampo(5, "NOM", v));
}

TEST(NombresLocalizar, Separadores) {
    EXPECT_EQ(NombresLocalizar("A"), QStringList{"A"});
    EXPECT_EQ(NombresLocalizar("A,B,C"), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(NombresLocalizar("A;B"), (QStringList{"A", "B"}));
    // A comma anywhere makes it the only separator, so the semicolon stays inside the first name.
    EXPECT_EQ(NombresLocalizar("A;B,C"), (QStringList{"A;B", "C"}));
}
