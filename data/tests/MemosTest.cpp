// Memo writes and inserts with memo fields on the set's SQLite database (11),
// the working tables (10) and Firebird (12).

#include "data/Memos.h"
#include "data/tests/Motores.h"
#include "platform/Cp1252.h"

namespace {

using namespace pruebas;

// Checks what a memo looks like when read back after ModificarMemo changes a record or
// AltaRegistroMemo inserts one, and what AltaRegistroCampo does with a plain field. The tests find
// the record by its key after writing and read it through LeerTexto, which works on the file's
// current record. Expected texts fork on Temporal(): working tables keep rich text and line ends
// as given, while the other engines give plain text with CRLF line ends. The last test checks that
// conversion alone, without a database.
const char* kRtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}}"
                   "\\viewkind4\\uc1\\pard\\f0\\fs16 Mu\\'f1oz\\par segunda l\\'ednea\\par}";

template <typename M> class Memos : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        // File 20: two memo fields.
        Catalogo().AnadirFichero(20, M::tipo == 10, "Textos");
        // The fields must be in the catalogue before CrearTabla runs, since the table is created
        // from it.
        Catalogo().AnadirCampo(20, "COD", 2, 0, true);
        // The length 10 matters to the test on cut texts: "Un texto demasiado largo" must come
        // back as "Un texto d".
        Catalogo().AnadirCampo(20, "NOM", 1, 10, false);
        Catalogo().AnadirCampo(20, "TXA", 11, 0, false);
        Catalogo().AnadirCampo(20, "TXB", 11, 0, false);
        CrearTabla(this->entorno.conexion(), Catalogo(), 20);
    }

    // The text form of a field of the current record, which must be there.
    QString LeerTexto(int fichero, const QString& campo) {
        QString t;
        // A fatal assertion cannot be used in a function that returns a value, so a failed read is
        // only recorded and the test goes on with the text as it stands.
        EXPECT_TRUE(LeerCampoTexto(fichero, campo, t)) << campo.toStdString();
        return t;
    }
    bool Temporal() const { return M::tipo == 10; }
};

TYPED_TEST_SUITE(Memos, MotoresTodos, NombresMotores);

} // namespace

TYPED_TEST(Memos, ModificarMemoSinRegistroNoEscribe) {
    // True does not mean that a row was written: with no such record the call still succeeds, and
    // the count shows that it inserts nothing.
    EXPECT_TRUE(ModificarMemo(5, J({"2015", "3", "1T"}), "OBS", "nada"));
    EXPECT_EQ(this->entorno.Contar("001005"), 0);
}

TYPED_TEST(Memos, ModificarMemoEscribeElTextoNormalizado) {
    ASSERT_TRUE(AltaRegistro(5, J({"2015", "3", "1T"})));
    // This key differs from the first only in its last field, so an update that used just part of
    // the key would change this record too.
    ASSERT_TRUE(AltaRegistro(5, J({"2015", "3", "2T"})));
    const QString largo = QString(6000, 'x') + platform::kSeparador + "fin";
    EXPECT_TRUE(ModificarMemo(5, J({"2015", "3", "1T"}), "OBS", largo));
    ASSERT_TRUE(BuscarClave3(5, 2015, 3, "1T"));
    EXPECT_EQ(this->LeerTexto(5, "OBS"), largo) << "the whole text, separator included";

    // In the plain text \'f1 and \'ed become ñ and í, the inner \par becomes a CRLF, and the
    // closing \par adds no line at the end.
    EXPECT_TRUE(ModificarMemo(5, J({"2015", "3", "1T"}), "OBS", kRtf));
    ASSERT_TRUE(BuscarClave3(5, 2015, 3, "1T"));
    if (this->Temporal())
        EXPECT_EQ(this->LeerTexto(5, "OBS"), kRtf) << "working tables keep the text unchanged";
    else
        EXPECT_EQ(this->LeerTexto(5, "OBS"), QString::fromUtf8("Muñoz\r\nsegunda línea"));

    // A lone LF and a lone CR each become one CRLF, except in working tables.
    EXPECT_TRUE(ModificarMemo(5, J({"2015", "3", "1T"}), "OBS", "a\nb\rc"));
    ASSERT_TRUE(BuscarClave3(5, 2015, 3, "1T"));
    EXPECT_EQ(this->LeerTexto(5, "OBS"), this->Temporal() ? QString("a\nb\rc") : QString("a\r\nb\r\nc"));

    // The other record is untouched.
    ASSERT_TRUE(BuscarClave3(5, 2015, 3, "2T"));
    EXPECT_EQ(this->LeerTexto(5, "OBS"), "");
}

TYPED_TEST(Memos, UnMemoRicoSeLeeComoTextoLoEscribaQuienLoEscriba) {
    ASSERT_TRUE(AltaRegistro(5, J({"2015", "3", "1T"})));
    // ModificarRegistro stores what it is given, rich text included.
    ModificarRegistro(5, J({"2015", "3", "1T"}), "OBS", kRtf);
    // The write did not convert anything, so the plain text expected below is produced when the
    // memo is read.
    ASSERT_TRUE(BuscarClave3(5, 2015, 3, "1T"));
    EXPECT_EQ(this->LeerTexto(5, "OBS"),
              this->Temporal() ? QString(kRtf) : QString::fromUtf8("Muñoz\r\nsegunda línea"));
    // A text field holding what looks like rich text is a text.
    ModificarRegistro(5, J({"2015", "3", "1T"}), "NOM", "{\\rtf1 x}");
    ASSERT_TRUE(BuscarClave3(5, 2015, 3, "1T"));
    EXPECT_EQ(this->LeerTexto(5, "NOM"), "{\\rtf1 x}");
}

TYPED_TEST(Memos, UnMemoSeLeeConSusBlancosYSaltosDeLinea) {
    ASSERT_TRUE(AltaRegistro(5, J({"2015", "3", "1T"})));
    // The line ends are already CRLF, so normalising has nothing to change. In a working table
    // only the ends are trimmed: the two leading spaces and the last CRLF go, the empty line in
    // the middle stays.
    const QString texto = "  sangría\r\n\r\nfin\r\n";
    EXPECT_TRUE(ModificarMemo(5, J({"2015", "3", "1T"}), "OBS", texto));
    ASSERT_TRUE(BuscarClave3(5, 2015, 3, "1T"));
    // Working tables give their texts trimmed; the other kinds the memo as stored.
    EXPECT_EQ(this->LeerTexto(5, "OBS"), this->Temporal() ? texto.trimmed() : texto);
}

TYPED_TEST(Memos, ModificarMemoDeUnCampoQueNoExiste) {
    ASSERT_TRUE(AltaRegistro(5, J({"2015", "3", "1T"})));
    // The record exists, so the unknown field is the only cause of failure. Callers must be ready
    // for both outcomes: false from a working table, an exception from the other engines.
    if (this->Temporal())
        EXPECT_FALSE(ModificarMemo(5, J({"2015", "3", "1T"}), "FALTA", "x"));
    else
        EXPECT_THROW(ModificarMemo(5, J({"2015", "3", "1T"}), "FALTA", "x"), TErrorDatos);
}

TYPED_TEST(Memos, AltaRegistroCampoTomaElTextoHastaElSeparador) {
    // Unlike a memo write, this keeps only what comes before the separator; "resto" is dropped and
    // does not spill into COMPLE.
    AltaRegistroCampo(1, "7", "NOM", J({"Primera", "resto"}));
    ASSERT_TRUE(BuscarClave1(1, 7));
    EXPECT_EQ(this->LeerTexto(1, "NOM"), "Primera");
    EXPECT_EQ(this->LeerTexto(1, "COMPLE"), "");
    // No existence check: the same key again is the engine's error.
    EXPECT_THROW(AltaRegistroCampo(1, "7", "NOM", "Otra"), TErrorDatos);
    // The refused insert must leave the first row as it was, and the count must stay at one.
    ASSERT_TRUE(BuscarClave1(1, 7));
    EXPECT_EQ(this->LeerTexto(1, "NOM"), "Primera");
    EXPECT_EQ(this->entorno.Contar("001001"), 1);
}

TYPED_TEST(Memos, AltaRegistroMemoConUnoYConDosMemos) {
    // With a single memo name the text is not split, so the separator is stored as part of TXA.
    // The memo that is not named reads as empty.
    AltaRegistroMemo(20, "1", "NOM", "Uno", "TXA", J({"primero", "con separador"}));
    ASSERT_TRUE(BuscarClave1(20, 1));
    EXPECT_EQ(this->LeerTexto(20, "TXA"), J({"primero", "con separador"}));
    EXPECT_EQ(this->LeerTexto(20, "TXB"), "");

    // With two names the separator divides the text, one part for each memo, and each part is
    // normalised on its own: TXA stays as given while TXB loses its rich text.
    AltaRegistroMemo(20, "2", "NOM", "Dos", "TXA,TXB", J({"texto A", kRtf}));
    ASSERT_TRUE(BuscarClave1(20, 2));
    EXPECT_EQ(this->LeerTexto(20, "NOM"), "Dos");
    EXPECT_EQ(this->LeerTexto(20, "TXA"), "texto A");
    EXPECT_EQ(this->LeerTexto(20, "TXB"),
              this->Temporal() ? QString(kRtf) : QString::fromUtf8("Muñoz\r\nsegunda línea"));
}

TYPED_TEST(Memos, AltaRegistroMemoCortaLosTextosYConvierteLosValores) {
    // The memo names may be empty, in which case only the plain fields are written.
    AltaRegistroMemo(20, "3", "NOM", "Un texto demasiado largo", "", "");
    ASSERT_TRUE(BuscarClave1(20, 3));
    EXPECT_EQ(this->LeerTexto(20, "NOM"), "Un texto d");

    // Values arrive as text and are converted to the type of their field: "1234,56" with its
    // decimal comma reads back as 1234.56, and "20160331" as an integer.
    AltaRegistroMemo(5, J({"2016", "4", "3T"}), "NOM,IMP,FEC", J({"X", "1234,56", "20160331"}), "OBS",
                     "obs");
    ASSERT_TRUE(BuscarClave3(5, 2016, 4, "3T"));
    QVariant v;
    ASSERT_TRUE(LeerCampo(5, "IMP", v));
    EXPECT_DOUBLE_EQ(v.toDouble(), 1234.56);
    ASSERT_TRUE(LeerCampo(5, "FEC", v));
    EXPECT_EQ(v.toInt(), 20160331);
    EXPECT_EQ(this->LeerTexto(5, "OBS"), "obs");
}

TYPED_TEST(Memos, AltaRegistroMemoRechazaLoQueNoPuedeEscribir) {
    // All four calls use the same key and must throw: a text that is no number, an unknown field,
    // NOM given both as field and as memo, and a list of eleven memo names. The final count proves
    // that none of them left a row behind.
    EXPECT_THROW(AltaRegistroMemo(5, J({"2016", "4", "3T"}), "IMP", "doce", "", ""), TErrorDatos);
    EXPECT_THROW(AltaRegistroMemo(5, J({"2016", "4", "3T"}), "FALTA", "1", "", ""), TErrorDatos);
    EXPECT_THROW(AltaRegistroMemo(5, J({"2016", "4", "3T"}), "NOM", "x", "NOM", "y"), TErrorDatos);
    EXPECT_THROW(AltaRegistroMemo(5, J({"2016", "4", "3T"}), "", "",
                                  "A,B,C,D,E,F,G,H,I,J,K", ""),
                 TErrorDatos);
    EXPECT_EQ(this->entorno.Contar("001005"), 0);
}

TEST(NormalizarMemo, Casos) {
    EXPECT_EQ(NormalizarMemo("a\nb"), "a\r\nb");
    // An existing CRLF is kept as one line end and not doubled, while the lone CR at the end is
    // completed.
    EXPECT_EQ(NormalizarMemo("a\r\nb\r"), "a\r\nb\r\n");
    EXPECT_EQ(NormalizarMemo("sin cambios"), "sin cambios");
    // The space after \par only ends the control word, so it does not appear before "dos".
    EXPECT_EQ(NormalizarMemo("{\\rtf1 uno\\par dos}"), "uno\r\ndos");
}
