// The imports of return 180 from the sibling products, over fixture tables
// of the estimation product (withholding entries and parties) and of the
// accounting product (journal documents and parties), on the set's SQLite
// database and on Firebird.

#include "returns/withholding/NucleoModelo180.h"

#include "data/AccesoDatos.h"
#include "platform/Dialogos.h"
#include "returns/withholding/tests/TablasHermanas.h"

namespace {

using namespace pruebas;

// Property columns shared by the party tables of both products. Each item is a name and a type
// letter; in these tables i holds whole numbers, s text and r amounts.
const QStringList kInmueble{"SIT:i",    "REFCAT:s", "TIPVIA:s", "DIRVIA:s", "TIPNUM:s", "NUMVIA:s",
                            "CALNUM:s", "BLO:s",    "PORTAL:s", "ESCVIA:s", "PISVIA:s", "PUEVIA:s",
                            "POSINM:i", "CODMUN:i", "COMPLE:s", "POBINM:s", "MUNI:s",   "PROINM:i"};

template <typename M> class Importaciones180 : public TPruebaMotor<M> {
protected:
    // The order matters: the tables of the base fixture are dropped while the catalogue still
    // lists their numbers, then the catalogue is emptied, the four tables of the sibling products
    // are declared and only then created, with the prefix "001" that the names in the DROP also
    // carry.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        anterior_ = platform::instalarDialogos(&dialogos);
        QSqlQuery q(this->entorno.db());
        for (int n : Catalogo().Numeros())
            ASSERT_TRUE(q.exec(QString("DROP TABLE \"001%1\"").arg(n, 3, 10, QChar('0'))));
        TablaFicheros().CerrarTodos();
        Catalogo().Vaciar();
        Tabla(kFicheroApuntesEstimacion, {"ANO:i", "EMP:i", "ACT:i", "NUM:i"},
              {"PRO:i", "CIF:s", "NOM:s", "BASRET:r", "PORRET:r", "CUORET:r", "TIPRET:i"});
        // Here the party code and POS are whole numbers, so postal code 08001 is stored as 8001;
        // the accounting table below keeps both as text.
        Tabla(kFicheroTercerosEstimacion, {"COD:i"}, QStringList{"NIF:s", "POS:i", "PROGEN:s", "NOM:s"} + kInmueble);
        Tabla(kFicheroDocumentosContables, {"EJE:s", "SER:s", "COD:i"},
              {"FEC:i", "CLIPRO:s", "NOMCLI:s", "CIFCLI:s", "BASRET:r", "PORRET:r", "CUORET:r", "ASITIP:i",
               "TIPRET:i", "DOB:s"});
        Tabla(kFicheroTercerosContables, {"COD:s"}, QStringList{"NIF:s", "POS:s", "NOM:s"} + kInmueble);
        ASSERT_NO_FATAL_FAILURE(CrearTablas(this->entorno.conexion(), Catalogo(), "001"));
    }
    void TearDown() override { platform::instalarDialogos(anterior_); }

    // Returns void because the fatal assertions of GoogleTest need it. A failed insertion marks
    // the test as failed but leaves only this helper.
    static void Alta(int f, const QVariantList& k, const QStringList& campos, const QVariantList& valores) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(f, k, campos, valores));
    }
    // An estimation entry of company 3.
    static void Apunte(int ano, int num, int pro, const QString& cif, const QString& nom, double base, double pct,
                       int tipret = 2, int empresa = 3) {
        // The amount withheld follows from base and rate: 1000 at 21 gives 210. The activity is
        // fixed at 1, so within a year and company num alone keeps the key unique.
        Alta(kFicheroApuntesEstimacion, {ano, empresa, 1, num},
             {"PRO", "CIF", "NOM", "BASRET", "PORRET", "CUORET", "TIPRET"},
             {pro, cif, nom, base, pct, base * pct / 100, tipret});
    }
    static void TerceroEstimacion(int cod, const QString& nif, const QString& nom, int pos, const QString& progen) {
        // The property's postal code is fixed at 50001 and differs from the party's own POS, so a
        // test can tell which of the two a result came from.
        Alta(kFicheroTercerosEstimacion, {cod}, {"NIF", "NOM", "POS", "PROGEN", "SIT", "DIRVIA", "POSINM", "POBINM"},
             {nif, nom, pos, progen, 1, "CALLE DEL TERCERO " + QString::number(cod), 50001, "ZARAGOZA"});
    }
    static void Documento(const QString& ser, int cod, int fec, const QString& clipro, const QString& cif,
                          double base, int asitip = 2, int tipret = 2, const QVariant& dob = QString()) {
        // EJE is "2016" whatever the date, so a document dated 20170101 can be left out only by
        // its FEC.
        Alta(kFicheroDocumentosContables, {"2016", ser, cod},
             {"FEC", "CLIPRO", "NOMCLI", "CIFCLI", "BASRET", "PORRET", "CUORET", "ASITIP", "TIPRET", "DOB"},
             {fec, clipro, "CLIENTE " + clipro, cif, base, 19.0, base * 0.19, asitip, tipret, dob});
    }
    static void TerceroContable(const QString& cod, const QString& nif, const QString& pos) {
        Alta(kFicheroTercerosContables, {cod}, {"NIF", "POS", "NOM", "DIRVIA", "REFCAT"},
             {nif, pos, "TERCERO " + cod, "AVDA " + cod, "REF" + cod});
    }

    platform::DialogosGuion dialogos;
    // The service that was installed before; TearDown puts it back because dialogos dies with the
    // fixture.
    platform::ServicioDialogos* anterior_ = nullptr;
};

TYPED_TEST_SUITE(Importaciones180, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Importaciones180, EstimationEntriesGatherPerPerceptor) {
    this->TerceroEstimacion(7, "11111111H", "ARRENDADOR SIETE", 8001, "");
    this->TerceroEstimacion(8, "22222222J", "GENERICO", 28005, "*"); // a generic party
    // The entry's tax number and name differ from those of party 7, which shows that the party's
    // data win when it is not generic.
    this->Apunte(2016, 1, 7, "99999999R", "ASIENTO", 1000, 21);
    this->Apunte(2016, 2, 7, "99999999R", "ASIENTO", 500, 20);
    this->Apunte(2016, 3, 0, "33333333P", "SIN TERCERO", 300, 19);
    this->Apunte(2016, 4, 7, "99999999R", "ASIENTO", 250, 19);
    this->Apunte(2016, 5, 8, "44444444A", "PROPIO", 100, 19);
    this->Apunte(2016, 6, 7, "99999999R", "OTRO TIPO", 999, 19, 1); // not a withholding of this return
    this->Apunte(2015, 7, 7, "99999999R", "OTRO ANO", 999, 19);
    this->Apunte(2016, 8, 7, "99999999R", "OTRA EMPRESA", 999, 19, 2, 4);
    // Starts as true so that the check below proves the import itself sets it to false.
    bool superado = true;
    const QList<TPerceptor180> p = ImportarEstimacion180(2016, 3, false, &superado);
    EXPECT_FALSE(superado);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].NIF, "11111111H");
    EXPECT_EQ(p[0].Nombre, "ARRENDADOR SIETE");
    EXPECT_EQ(p[0].Provincia, 8); // 08001
    // Entries 1, 2 and 4 add up: 1000 + 500 + 250.
    EXPECT_DOUBLE_EQ(p[0].Base, 1750);
    EXPECT_DOUBLE_EQ(p[0].Retencion, 210 + 100 + 47.5);
    // The rates were 21, 20 and 19. The line carries that of entry 4, not the average of about
    // 20.4 that 357.5 over 1750 would give.
    EXPECT_DOUBLE_EQ(p[0].Porcentaje, 19);
    EXPECT_EQ(p[0].DirVia, "CALLE DEL TERCERO 7");
    EXPECT_EQ(p[0].Postal, 50001);
    EXPECT_EQ(p[0].Poblacion, "ZARAGOZA");
    // Without party: its own tax number and name, province 0, no property.
    EXPECT_EQ(p[1].NIF, "33333333P");
    EXPECT_EQ(p[1].Provincia, 0);
    EXPECT_TRUE(p[1].DirVia.isEmpty());
    // A generic party: the entry's own tax number and name, the party's
    // province and property.
    EXPECT_EQ(p[2].NIF, "44444444A");
    EXPECT_EQ(p[2].Nombre, "PROPIO");
    EXPECT_EQ(p[2].Provincia, 28);
    EXPECT_EQ(p[2].DirVia, "CALLE DEL TERCERO 8");
    EXPECT_TRUE(this->dialogos.avisos().isEmpty());
}

TYPED_TEST(Importaciones180, JournalDocumentsOfTheExerciseOnly) {
    this->TerceroContable("4300001", "11111111H", "28013");
    this->TerceroContable("4300002", "11111111H", "08001"); // the same tax number, another party
    this->TerceroContable("4300003", "", "50001");          // a party without tax number
    this->Documento("A", 1, 20160101, "4300001", "X", 1000);
    // The last day of the year still counts, and a DOB of one blank is taken as not set.
    this->Documento("A", 2, 20161231, "4300001", "X", 500, 2, 2, " ");
    this->Documento("A", 3, 20160615, "4300002", "X", 200, 2, 2, QVariant()); // DOB null
    this->Documento("A", 4, 20160701, "4300003", "55555555K", 300);
    this->Documento("A", 5, 20170101, "4300001", "X", 999);           // next year
    this->Documento("A", 6, 20160301, "4300001", "X", 999, 1);        // another kind of document
    this->Documento("A", 7, 20160302, "4300001", "X", 999, 2, 1);     // another withholding
    this->Documento("A", 8, 20160303, "4300001", "X", 999, 2, 2, "D"); // DOB set
    this->Documento("A", 9, 20151231, "4300001", "X", 999);           // last year
    const QList<TPerceptor180> p = ImportarContabilidad180(2016, false, nullptr);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].Parte, "4300001");
    EXPECT_EQ(p[0].NIF, "11111111H");
    EXPECT_EQ(p[0].Provincia, 28);
    EXPECT_DOUBLE_EQ(p[0].Base, 1500);
    // 19 % of 1000 plus 19 % of 500: 190 + 95.
    EXPECT_DOUBLE_EQ(p[0].Retencion, 285);
    // The name comes from the document; the party's own would be "TERCERO 4300001".
    EXPECT_EQ(p[0].Nombre, "CLIENTE 4300001");
    EXPECT_EQ(p[0].DirVia, "AVDA 4300001");
    EXPECT_EQ(p[0].RefCatastral, "REF4300001");
    // Two parties of one tax number give two lines.
    EXPECT_EQ(p[1].Parte, "4300002");
    EXPECT_EQ(p[1].NIF, "11111111H");
    EXPECT_EQ(p[1].Provincia, 8);
    EXPECT_DOUBLE_EQ(p[1].Base, 200);
    // A party without tax number: the document's, province 0.
    EXPECT_EQ(p[2].NIF, "55555555K");
    // The party's postal code 50001 would give 50, but it is not used once the tax number is the
    // document's.
    EXPECT_EQ(p[2].Provincia, 0);
}

TYPED_TEST(Importaciones180, The401stPerceptorStopsTheReading) {
    // Two entries more than the maximum, each without party and with its own tax number, so that
    // each makes a line of its own. The padding keeps text order equal to number order.
    for (int i = 1; i <= kMaximoPerceptores180 + 2; ++i)
        this->Apunte(2016, i, 0, QString("NIF%1").arg(i, 6, 10, QChar('0')), "P", 10, 19);
    bool superado = false;
    const QList<TPerceptor180> p = ImportarEstimacion180(2016, 3, false, &superado);
    EXPECT_TRUE(superado);
    ASSERT_EQ(p.size(), kMaximoPerceptores180);
    EXPECT_EQ(p.last().NIF, "NIF000400");
    // One notice in all, although two entries lie beyond the maximum.
    EXPECT_EQ(this->dialogos.avisos(), QStringList{kMaximoPerceptoresSuperado});
}

} // namespace
