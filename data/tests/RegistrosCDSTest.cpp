// Record operations on in-memory datasets, and the copy of a record between
// files on the set's SQLite database and on Firebird.

#include "app/TablasMemoria.h"
#include "data/Memos.h"
#include "data/RegistrosCDS.h"
#include "data/tests/Motores.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"

namespace {

using namespace pruebas;

// Three records under the compound key TIP, COD: (1, A) with its fields filled, (2, B) with only
// DES, and (2, C) with nothing but its key. The tests count on exactly these three. The scripted
// dialogs collect the warnings, so a test can compare them.
class RegistrosCDS : public ::testing::Test {
protected:
    void SetUp() override {
        // The part before "_" gives type and length and "*" marks a key field: S5_COD* is the text
        // key COD of length 5, later addressed as plain COD.
        ds = CrearFicheroMemoria("Lineas", "I_TIP*,S5_COD*,S20_DES,R_DUV,I_NUM,M_OBS");
        ASSERT_TRUE(ds);
        ASSERT_TRUE(ds->Open());
        ASSERT_TRUE(AltaRegistroDataSet(*ds, J({"1", "A"})));
        ASSERT_TRUE(ModificarRegistroDataSet(*ds, J({"1", "A"}), "DES,DUV,NUM", J({"uno", "1,5", "10"})));
        ASSERT_TRUE(AltaRegistroDataSet(*ds, J({"2", "B"})));
        ASSERT_TRUE(ModificarRegistroDataSet(*ds, J({"2", "B"}), "DES", "dos"));
        ASSERT_TRUE(AltaRegistroDataSet(*ds, J({"2", "C"})));
        anterior = platform::instalarDialogos(&dialogos);
    }
    // The scripted service is a member of the fixture, so the previous one must be back in place
    // before the fixture is destroyed.
    void TearDown() override { platform::instalarDialogos(anterior); }

    // Reads the current record, so a search or another positioning call has to come first.
    QString Des() { return ds->FieldByName("DES").AsString(); }

    std::unique_ptr<TClientDataSet> ds;
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
};

} // namespace

TEST_F(RegistrosCDS, BuscarClaveDataSet) {
    struct Caso {
        QString claves;
        bool encontrado;
        const char* des;
    } casos[] = {
        {J({"1", "A"}), true, "uno"},
        {J({"2", "B"}), true, "dos"},
        {J({"2", "B", ""}), true, "dos"}, // an empty tail is no item
        {"2", true, "dos"},                // leading key field only: the first of 2
        {J({"2", "b"}), false, ""},
        {J({"3", "A"}), false, ""},
        {J({"x", "A"}), false, ""},        // not a number: 0
        {"", false, ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(BuscarClaveDataSet(*ds, c.claves), c.encontrado) << c.claves.toStdString();
        if (c.encontrado) {
            EXPECT_EQ(Des(), c.des);
        }
    }
    // A key text of eleven items is refused with an error instead of counting as not found.
    EXPECT_THROW(BuscarClaveDataSet(*ds, J({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"})),
                 TErrorDatos);
}

// True means that the record is there, whether it was just inserted or existed before. After an
// insert the dataset stands on the new record, which is why its fields are read without a search.
TEST_F(RegistrosCDS, AltaRegistroDataSet) {
    EXPECT_TRUE(AltaRegistroDataSet(*ds, J({"1", "A"})));
    EXPECT_EQ(ds->RecordCount(), 3) << "an existing key is not inserted again";
    EXPECT_TRUE(AltaRegistroDataSet(*ds, J({"7", "A"})));
    EXPECT_EQ(ds->FieldByName("TIP").AsInteger(), 7);
    EXPECT_EQ(ds->FieldByName("COD").AsString(), "A");
    EXPECT_EQ(ds->RecordCount(), 4);

    // A real key item that is not a number: the existence check's error.
    auto reales = CrearFicheroMemoria("", "R_IMP*,S5_X");
    // The key is a real number here. Unlike the integer key, where "x" is searched as 0, a text
    // that is no number throws, and it does so before anything is inserted.
    ASSERT_TRUE(reales && reales->Open());
    EXPECT_THROW(AltaRegistroDataSet(*reales, "doce"), TErrorDatos);
    EXPECT_EQ(reales->RecordCount(), 0);
    EXPECT_TRUE(AltaRegistroDataSet(*reales, "12,5"));
    EXPECT_DOUBLE_EQ(reales->FieldByName("IMP").AsFloat(), 12.5);
}

TEST_F(RegistrosCDS, AltaRegistroDataSetQueFallaNoDejaNada) {
    // A filter hides (2, B): the existence check does not see it and the
    // insert meets the key. It fails and is undone.
    ASSERT_TRUE(ds->SetFilter("DES<>'dos'"));
    ds->SetFiltered(true);
    EXPECT_FALSE(AltaRegistroDataSet(*ds, J({"2", "B"})));
    ds->SetFiltered(false);
    // Back in browse state: no half-made insert is left pending for the next operation to post.
    EXPECT_EQ(ds->State(), platform::TDataSetState::dsBrowse);
    EXPECT_EQ(ds->RecordCount(), 3);
    // A failed insert is told only by the result, while a failed ModificarRegistroDataSet also
    // shows a warning.
    EXPECT_TRUE(dialogos.avisos().isEmpty());
}

TEST_F(RegistrosCDS, ModificarRegistroDataSet) {
    // A key without a record is no failure: the call returns true and neither changes nor inserts
    // anything.
    EXPECT_TRUE(ModificarRegistroDataSet(*ds, J({"9", "Z"}), "DES", "nadie"));
    EXPECT_EQ(ds->RecordCount(), 3);

    // Values pair with names by position, not by the order of the fields in the dataset: DUV takes
    // "12,5" and DES takes "palabra".
    EXPECT_TRUE(ModificarRegistroDataSet(*ds, J({"2", "C"}), "DUV,DES", J({"12,5", "palabra"})));
    ASSERT_TRUE(BuscarClaveDataSet(*ds, J({"2", "C"})));
    EXPECT_DOUBLE_EQ(ds->FieldByName("DUV").AsFloat(), 12.5);
    EXPECT_EQ(Des(), "palabra");

    // One name takes item 1 of the text; a memo is written, not emptied.
    EXPECT_TRUE(ModificarRegistroDataSet(*ds, J({"2", "C"}), "OBS", J({"memo", "resto"})));
    EXPECT_EQ(ds->FieldByName("OBS").AsString(), "memo");
    EXPECT_TRUE(dialogos.avisos().isEmpty());
}

// A change is all or nothing. In the first case DES is given "nuevo" before DUV refuses "doce",
// yet DES must still read "dos" afterwards. The result is false, and one warning names the field
// at fault.
TEST_F(RegistrosCDS, ModificarRegistroDataSetQueFalla) {
    struct Caso {
        const char* campos;
        QString valores;
        const char* campoAviso;
    } casos[] = {
        {"DES,DUV", J({"nuevo", "doce"}), "DUV"},       // not a number
        {"DES,FALTA", J({"nuevo", "x"}), "FALTA"},      // no such field
        {"TIP,COD,DES", J({"1", "A", "x"}), "DES"},     // the post fails (key of 1, A): the last name
    };
    for (const Caso& c : casos) {
        // Drops the warning of the case before, since the list is compared whole and must hold
        // just one.
        dialogos.limpiar();
        EXPECT_FALSE(ModificarRegistroDataSet(*ds, J({"2", "B"}), c.campos, c.valores)) << c.campos;
        EXPECT_EQ(dialogos.avisos(), QStringList{QString("Error al Grabar el Campo|") + c.campoAviso});
        EXPECT_EQ(ds->State(), platform::TDataSetState::dsBrowse);
        // Found under its old key, which also proves that the third case did not move the record
        // to (1, A).
        ASSERT_TRUE(BuscarClaveDataSet(*ds, J({"2", "B"})));
        EXPECT_EQ(Des(), "dos") << "the record keeps its old values";
    }
    EXPECT_EQ(ds->RecordCount(), 3);
}

// The single-field form reports differently from ModificarRegistroDataSet: a bad value or an
// unknown field throws, and a missing record is passed over in silence.
TEST_F(RegistrosCDS, ModificarCampoYBorrar) {
    ModificarCampoDataSet(*ds, J({"1", "A"}), "NUM", "42");
    ASSERT_TRUE(BuscarClaveDataSet(*ds, J({"1", "A"})));
    EXPECT_EQ(ds->FieldByName("NUM").AsInteger(), 42);
    ModificarCampoDataSet(*ds, J({"9", "A"}), "NUM", "1"); // no record: nothing
    EXPECT_THROW(ModificarCampoDataSet(*ds, J({"1", "A"}), "NUM", "cuarenta"), TErrorDatos);
    EXPECT_THROW(ModificarCampoDataSet(*ds, J({"1", "A"}), "FALTA", "1"), TErrorDatos);
    ASSERT_TRUE(BuscarClaveDataSet(*ds, J({"1", "A"})));
    // Still the 42 written above: neither failed call changed the record.
    EXPECT_EQ(ds->FieldByName("NUM").AsInteger(), 42);

    BorrarRegistroDataSet(*ds, J({"2", "B"}));
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(ds->FieldByName("COD").AsString(), "C") << "stands on the next record";
    // The key is gone by now and the dataset stands on (2, C). The count must stay at 2, or the
    // call would have deleted the current record instead of the one asked for.
    BorrarRegistroDataSet(*ds, J({"2", "B"}));
    EXPECT_EQ(ds->RecordCount(), 2);
}

// Searches by any fields, not just the key. The (2, C) case expects an empty DES because the
// fixture never gives that record one.
TEST_F(RegistrosCDS, LocalizarCamposDataSet) {
    struct Caso {
        const char* campos;
        QString valores;
        bool encontrado;
        const char* des;
    } casos[] = {
        {"DES", "dos", true, "dos"},
        {"DES", J({"dos", "uno"}), true, "dos"}, // only the text before the separator
        {"DES", "DOS", false, ""},               // case counts
        {"DES", "do", false, ""},                // whole values
        {"TIP,COD", J({"2", "C"}), true, ""},
        {"DUV", "1,5", true, "uno"},
        {"", "x", false, ""},
    };
    for (const Caso& c : casos) {
        // Starts each case from the same record, so that none depends on where the one before
        // stopped.
        ds->First();
        EXPECT_EQ(LocalizarCamposDataSet(*ds, c.campos, c.valores), c.encontrado) << c.campos;
        if (c.encontrado) {
            EXPECT_EQ(Des(), c.des) << c.campos;
        }
    }
    // An unknown field or a text that does not convert to the field's type is an error, not a
    // plain "not found".
    EXPECT_THROW(LocalizarCamposDataSet(*ds, "FALTA", "1"), TErrorDatos);
    EXPECT_THROW(LocalizarCamposDataSet(*ds, "DUV", "uno y medio"), TErrorDatos);
}

TEST_F(RegistrosCDS, Marcadores) {
    ASSERT_TRUE(BuscarClaveDataSet(*ds, J({"2", "B"})));
    const TBookmark m = TomarMarcador(*ds);
    ds->First();
    EXPECT_TRUE(IrAMarcador(*ds, m));
    EXPECT_EQ(Des(), "dos");
    BorrarRegistroDataSet(*ds, J({"2", "B"}));
    // The bookmark belongs to its record, not to a position: (2, C) has moved up into the place of
    // (2, B), but the bookmark does not lead to it.
    EXPECT_FALSE(IrAMarcador(*ds, m));
}

// ---------------------------------------------------------------- CopiarRegistro

namespace {

// Runs the copy on each engine, from file 5 of the common catalogue to file 21. The temporary flag
// is set only for kind 10, whose environment opens just the connection for working tables.
template <typename M> class Copia : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        // File 21: a newer layout of file 5 (no ACT, an extra field, a blob).
        Catalogo().AnadirFichero(21, M::tipo == 10, "Modelos nuevos");
        Catalogo().AnadirCampo(21, "ANO", 2, 0, true);
        Catalogo().AnadirCampo(21, "EMP", 2, 0, true);
        Catalogo().AnadirCampo(21, "PER", 1, 2, true);
        Catalogo().AnadirCampo(21, "NUEVO", 1, 10, false);
        // IMP stands before NOM here and after it in file 5, so a copy by position would mix them
        // up: fields have to be matched by name.
        Catalogo().AnadirCampo(21, "IMP", 14, 0, false);
        Catalogo().AnadirCampo(21, "NOM", 1, 40, false);
        Catalogo().AnadirCampo(21, "FEC", 4, 0, false);
        Catalogo().AnadirCampo(21, "OBS", 11, 0, false);
        CrearTabla(this->entorno.conexion(), Catalogo(), 21);
    }
};

TYPED_TEST_SUITE(Copia, MotoresTodos, NombresMotores);

} // namespace

TYPED_TEST(Copia, CopiaUnRegistroConNuevasClaves) {
    ASSERT_TRUE(AltaRegistro(5, J({"2014", "3", "4T"})));
    ASSERT_TRUE(ModificarRegistro(5, J({"2014", "3", "4T"}), "NOM,IMP,FEC,ACT",
                                  J({"L'HOSPITALET", "1234,56", "20141231", "*"})));
    // The line break and the accented letter must come through the copy unchanged.
    ASSERT_TRUE(ModificarMemo(5, J({"2014", "3", "4T"}), "OBS", "memo\r\nde dos líneas"));

    // The last argument is the complete key of the target: the copy is found under 2015, not under
    // the 2014 of its source.
    CopiarRegistro(5, 21, J({"2014", "3", "4T"}), J({"2015", "3", "4T"}));
    ASSERT_TRUE(BuscarClave3(21, 2015, 3, "4T"));
    EXPECT_EQ(this->Leer(21, "NOM").toString(), "L'HOSPITALET");
    EXPECT_DOUBLE_EQ(this->Leer(21, "IMP").toDouble(), 1234.56);
    EXPECT_EQ(this->Leer(21, "FEC").toInt(), 20141231);
    EXPECT_EQ(this->Leer(21, "OBS").toString(), "memo\r\nde dos líneas");
    // A target field with no namesake in the source stays empty.
    EXPECT_EQ(this->Leer(21, "NUEVO").toString(), "");
    EXPECT_EQ(this->entorno.Contar("001021"), 1);
    // The source is unchanged.
    EXPECT_EQ(this->entorno.Contar("001005"), 1);
    ASSERT_TRUE(BuscarClave3(5, 2014, 3, "4T"));

    // Into the same file under a new key.
    CopiarRegistro(5, 5, J({"2014", "3", "4T"}), J({"2014", "3", "1T"}));
    ASSERT_TRUE(BuscarClave3(5, 2014, 3, "1T"));
    // Checked in this copy because file 21 has no ACT to receive it.
    EXPECT_EQ(this->Leer(5, "ACT").toString(), "*");
    EXPECT_DOUBLE_EQ(this->Leer(5, "IMP").toDouble(), 1234.56);
}

// A missing source record is silently ignored, and no target record with only its key is created.
// A source that cannot be read at all throws instead, as the next test shows.
TYPED_TEST(Copia, UnOrigenQueNoExisteNoEscribeNada) {
    CopiarRegistro(5, 21, J({"2014", "3", "4T"}), J({"2015", "3", "4T"}));
    EXPECT_EQ(this->entorno.Contar("001021"), 0);
}

TYPED_TEST(Copia, UnOrigenQueNoSePuedeLeerSeRechazaSinEscribir) {
    // An in-memory reference file has no record the layer can read.
    EXPECT_THROW(CopiarRegistro(950, 21, "1", J({"2015", "3", "4T"})), TErrorDatos);
    EXPECT_EQ(this->entorno.Contar("001021"), 0);
}

// Fields found in both files are overwritten, the target's own NUEVO keeps its value, and no
// second record appears.
TYPED_TEST(Copia, UnDestinoExistenteSeConservaYSeActualiza) {
    ASSERT_TRUE(AltaRegistro(5, J({"2014", "3", "4T"})));
    ASSERT_TRUE(ModificarRegistro(5, J({"2014", "3", "4T"}), "NOM", "copiado"));
    ASSERT_TRUE(AltaRegistro(21, J({"2015", "3", "4T"})));
    ASSERT_TRUE(ModificarRegistro(21, J({"2015", "3", "4T"}), "NUEVO", "propio"));
    CopiarRegistro(5, 21, J({"2014", "3", "4T"}), J({"2015", "3", "4T"}));
    ASSERT_TRUE(BuscarClave3(21, 2015, 3, "4T"));
    EXPECT_EQ(this->Leer(21, "NOM").toString(), "copiado");
    EXPECT_EQ(this->Leer(21, "NUEVO").toString(), "propio");
    EXPECT_EQ(this->entorno.Contar("001021"), 1);
}

TYPED_TEST(Copia, UnFalloNoDejaElDestinoAMedias) {
    // File 22: its NOM is an integer, so the text copied from file 5 is refused.
    Catalogo().AnadirFichero(22, TypeParam::tipo == 10, "Incompatible");
    Catalogo().AnadirCampo(22, "ANO", 2, 0, true);
    Catalogo().AnadirCampo(22, "EMP", 2, 0, true);
    Catalogo().AnadirCampo(22, "PER", 1, 2, true);
    Catalogo().AnadirCampo(22, "NOM", 2, 0, false);
    ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), Catalogo(), 22));
    ASSERT_TRUE(AltaRegistro(5, J({"2014", "3", "4T"})));
    ASSERT_TRUE(ModificarRegistro(5, J({"2014", "3", "4T"}), "NOM", "texto"));
    EXPECT_THROW(CopiarRegistro(5, 22, J({"2014", "3", "4T"}), J({"2015", "3", "4T"})), TErrorDatos);
    // The key values suit file 22 and only NOM is refused, so a count of 0 shows that no record
    // holding just its key remains.
    EXPECT_EQ(this->entorno.Contar("001022"), 0) << "the target record was not left behind";
}
