// The one-time conversions of a set: returns stored in the older layouts are
// moved to the current tables with their new keys and renumbered boxes, the
// marker row is written and the next opening changes nothing; each
// conversion is one transaction. On the set's SQLite database and on
// Firebird.

#include "opening/Conversiones.h"
#include "opening/tests/ConjuntoConversiones.h"

#include "data/CopiaFilas.h"
#include "data/tests/Motores.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace pruebas;

namespace {

template <typename M> class Conversiones : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        const QString e = PrepararConjuntoConversiones(this->entorno.conexion());
        ASSERT_TRUE(e.isEmpty()) << e.toStdString();
        // Companies 4 (account stored), 6 (no account); 9 has no record.
        Alta(1, {4}, {"COMPLE", "CCC"}, {"CUATRO SL", "ES9121000418450200051332"});
        Alta(1, {6}, {"COMPLE", "CCC"}, {"SEIS SA", ""});
        Alta(1, {7}, {"COMPLE", "CCC"}, {"SIETE SL", "21000418450200051332"});
    }

    static void Alta(int fichero, const QVariantList& claves, const QStringList& campos = {},
                     const QVariantList& valores = {}) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(fichero, claves, campos, valores)) << fichero;
    }
    // Marks every conversion but those given as done.
    static void MarcarSalvo(std::initializer_list<int> pendientes) {
        for (int n = 1; n <= kConversiones; ++n)
            if (std::find(pendientes.begin(), pendientes.end(), n) == pendientes.end())
                Alta(10, {kMarcaConversiones + n}, {"POS"}, {"20140101"});
    }
    // The fields of the record with the keys, which must exist.
    static QVariantList Registro(int fichero, const QVariantList& claves, const QStringList& campos) {
        QVariantList r;
        if (!AccesoDatos().BuscarClave(fichero, claves)) {
            ADD_FAILURE() << "no record in file " << fichero;
            return r;
        }
        for (const QString& c : campos)
            r << LeerCampo(fichero, c);
        return r;
    }
    static bool Existe(int fichero, const QVariantList& claves) { return AccesoDatos().BuscarClave(fichero, claves); }
    static qint64 Contar(int fichero) { return ContarRegistros(fichero); }
    QString Obligaciones(int empresa) {
        QSqlQuery q(this->entorno.db());
        EXPECT_TRUE(q.exec("SELECT \"OBLTRI\" FROM \"001001\" WHERE \"COD\" = " + QString::number(empresa)));
        return q.next() ? q.value(0).toString() : QString("(none)");
    }
    bool Convertir(int n) { return CambioVersion(this->entorno.app(), n, QDate(2015, 1, 7)); }
};

TYPED_TEST_SUITE(Conversiones, MotoresSetYFirebird, NombresMotores);

// Returns 130 and 131 from 2015 on go to the 2015 design, partner 1000 and
// declaration type 1, with their boxes renumbered, the status dates of
// file 11 and the company's account for the payment methods 2 and 3.
TYPED_TEST(Conversiones, Los130y131DesdeDosMilQuincePasanAlDisenoNuevo) {
    using T = Conversiones<TypeParam>;
    // Files 52 and 53 are keyed by year, period and company.
    T::Alta(52, {2014, 4, 6}, {"CAS1"}, {10.0});
    T::Alta(52, {2015, 1, 6}, {"CAS1", "CAS12", "CASI13", "CASI15", "DEDVIV", "CASI16", "CAS17", "CAS18", "ING", "FEC",
                               "MODPAG", "NRC", "ADED", "RESNEG"},
            {1.5, 12.25, 13.0, 15.0, 300.0, 45.0, 17.5, 18.5, 99.99, 20150420, 1, "NRC1", "*", -3.5});
    T::Alta(52, {2015, 2, 4}, {"MODPAG"}, {2});
    T::Alta(52, {2015, 3, 9}, {"MODPAG"}, {3});
    T::Alta(11, {4, 2015, 2, 3}, {"FECLIS", "FECINT"}, {20150710, 20150715});
    T::Alta(11, {4, 2015, 2, 4}, {"FECLIS", "FECINT"}, {1, 2}); // another return's row
    T::Alta(53, {2016, 4, 4}, {"EPI1", "REN5", "TOTREN", "CAS1", "CAS7", "CAS400", "CAS8", "CAS9", "DEDVIV", "CAS10",
                               "CAS12", "ING", "MODPAG", "FEC"},
            {"A01", 5.5, 1000.0, 1.0, 7.0, 400.0, 8.0, 9.0, 12.0, 10.0, 12.5, 77.7, 2, 20160420});
    T::Alta(11, {4, 2016, 4, 4}, {"FECLIS", "FECINT"}, {20160501, 0});
    T::Alta(192, {2013, 1, 1000, 1, 1}); // an earlier run's row: rebuilt from scratch
    T::MarcarSalvo({8});

    ASSERT_TRUE(this->Convertir(8));
    EXPECT_EQ(this->entorno.app().MensajeProceso, QString::fromUtf8("Procesando Versión 8"));
    EXPECT_EQ(T::Contar(192), 3);
    EXPECT_FALSE(T::Existe(192, {2013, 1, 1000, 1, 1}));
    EXPECT_EQ(T::Registro(192, {2015, 6, 1000, 1, 1},
                          {"CAS1", "CAS12", "CAS13", "CAS15", "CAS16", "CAS17", "CAS18", "CAS19", "IMPING", "FECEMI",
                           "MODPAG", "NRC", "ADED", "RESNEG", "FECLIS", "FECFIC", "IBAN"}),
              (QVariantList{1.5, 12.25, 13.0, 15.0, 300.0, 45.0, 17.5, 18.5, 99.99, 20150420, 1, "NRC1", "*", -3.5, 0,
                            0, ""}));
    // Status dates of its own return code; the account for payment 2 and 3.
    EXPECT_EQ(T::Registro(192, {2015, 4, 1000, 2, 1}, {"FECLIS", "FECFIC", "IBAN"}),
              (QVariantList{20150710, 20150715, "ES9121000418450200051332"}));
    EXPECT_EQ(T::Registro(192, {2015, 9, 1000, 3, 1}, {"FECLIS", "IBAN", "CAS1"}), (QVariantList{0, "", 0.0}));
    // 131: the month is the period, TOTREN box 1, CAS400 box 9.
    EXPECT_EQ(T::Contar(193), 1);
    EXPECT_EQ(T::Registro(193, {2016, 4, 1000, 4, 1},
                          {"EPI1", "REN5", "CAS1", "CAS2", "CAS8", "CAS9", "CAS10", "CAS11", "CAS12", "CAS13", "CAS15",
                           "IMPING", "FECLIS", "FECFIC", "FECEMI", "IBAN"}),
              (QVariantList{"A01", 5.5, 1000.0, 1.0, 7.0, 400.0, 8.0, 9.0, 12.0, 10.0, 12.5, 77.7, 20160501, 0,
                            20160420, "ES9121000418450200051332"}));
    // The sources are left as they were; the marker holds the date.
    EXPECT_EQ(T::Contar(52), 4);
    EXPECT_EQ(T::Registro(10, {508}, {"POS"}), QVariantList{"20150107"});
    // The next opening does nothing.
    T::Alta(52, {2017, 6, 1});
    EXPECT_FALSE(this->Convertir(8));
    EXPECT_EQ(T::Contar(192), 3);
}

// The splash shows the conversion under way and the return being copied.
TYPED_TEST(Conversiones, ElSplashMuestraLaConversionYElModelo) {
    using T = Conversiones<TypeParam>;
    struct TSplashAnotado : TSplash {
        QStringList lineas;
        void PonerProgreso(int) override {}
        void RepintarImagenes() override {}
        bool PonerTexto(int n, const QString& texto) override {
            lineas << QString::number(n) + ":" + texto;
            return n == 1 || n == 2;
        }
    } splash;
    this->entorno.app().InstalarSplash(&splash);
    T::Alta(52, {2015, 4, 1});
    T::MarcarSalvo({8});
    ASSERT_TRUE(this->Convertir(8));
    EXPECT_FALSE(this->Convertir(8)); // nothing shown the second time
    this->entorno.app().InstalarSplash(nullptr);
    EXPECT_EQ(splash.lineas, (QStringList{QString::fromUtf8("1:Realizando cambio de versión Nº 8"), "2:Modelo 130: ",
                                          "2:Modelo 131: ", "2:"}));
}

// The withholding returns get their declaration type from the complementary
// flag and their boxes renumbered; 309 keeps its own type.
TYPED_TEST(Conversiones, LasRetencionesTomanElTipoDeDeclaracionYLasCasillasNuevas) {
    using T = Conversiones<TypeParam>;
    T::Alta(51, {2013, 4, 3, "*"}, {"CAS19", "PER8", "IMP8", "RET8", "PER9", "RET9", "CAS24", "CAS25", "CAS1", "MODPAG"},
            {150.25, 3, 80.0, 8.0, 4, 9.0, 24.0, 25.0, 1.0, 2});
    T::Alta(51, {2013, 4, 3, " "}, {"CAS25"}, {7.0});
    T::Alta(11, {4, 2013, 3, 1}, {"FECLIS", "FECINT"}, {20131020, 20131021});
    T::Alta(50, {2014, 6, 2, ""}, {"CAS1", "CAS5", "CAS6", "FEC", "MODPAG", "JUS"}, {3, 5.5, 6.5, 20140720, 1, "1150000000001"});
    T::Alta(58, {2014, 7, 1, ""}, {"CAS1", "CAS4", "CAS5", "CAS6", "CASDED", "IMPING", "MODPAG"},
            {2, 4, 5.0, 40.0, 12.5, 27.5, 3});
    T::Alta(57, {2014, 7, 4, "*"}, {"CAS8", "CASI"}, {8.0, 81.0});
    T::Alta(77, {2014, 9, 2, 3}, {"CAS23", "CHE12", "TEX14", "ENT3", "IMPING", "MODPAG"}, {23.0, "X", "TEXTO", 3, 309.5, 2});
    T::Alta(47, {2000, 1, 1, 1}); // rebuilt from scratch
    T::MarcarSalvo({7});

    ASSERT_TRUE(this->Convertir(7));
    EXPECT_EQ(T::Contar(200), 2);
    EXPECT_EQ(T::Registro(200, {2013, 4, 3, 2},
                          {"CAS1", "CAS19", "CAS20", "CAS21", "CAS22", "CAS24", "CAS25", "CAS30", "IMPING", "FECLIS",
                           "FECFIC", "IBAN"}),
              (QVariantList{1.0, 3, 80.0, 8.0, 4, 9.0, 150.25, 24.0, 25.0, 20131020, 20131021,
                            "ES9121000418450200051332"}));
    EXPECT_EQ(T::Registro(200, {2013, 4, 3, 1}, {"IMPING", "CAS19", "IBAN"}), (QVariantList{7.0, 0, ""}));
    EXPECT_EQ(T::Contar(47), 1);
    EXPECT_EQ(T::Registro(47, {2014, 6, 2, 1}, {"CAS1", "CAS5", "IMPING", "FECEMI", "JUS", "FECLIS", "FECFIC", "IBAN"}),
              (QVariantList{3, 5.5, 6.5, 20140720, "1150000000001", 0, 0, ""}));
    EXPECT_EQ(T::Registro(201, {2014, 7, 1, 1}, {"CAS1", "CAS4", "CAS5", "CAS6", "CAS7", "IMPING", "IBAN"}),
              (QVariantList{2, 4, 5.0, 12.5, 40.0, 27.5, "21000418450200051332"}));
    EXPECT_EQ(T::Registro(59, {2014, 7, 4, 2}, {"CAS8", "IMPING"}), (QVariantList{8.0, 81.0}));
    // An unknown company: its account is empty.
    EXPECT_EQ(T::Registro(87, {2014, 9, 2, 3}, {"CAS23", "CHE12", "TEX14", "ENT3", "IMPING", "CAS24", "IBAN"}),
              (QVariantList{23.0, "X", "TEXTO", 3, 309.5, 309.5, ""}));
    EXPECT_EQ(T::Contar(51), 2);
}

// 347, 180 and 349 get the declaration type 1 in their keys with every other
// field; a second run keeps one record per key with the source's values;
// 503 rebuilds the 180 window's tables from what 502 left.
TYPED_TEST(Conversiones, Los347180y349CopianSusCamposConElTipoDeDeclaracion) {
    using T = Conversiones<TypeParam>;
    T::Alta(13, {2012, 7}, {"FECEMI", "FECFIC", "DECANT", "FECLIS"}, {20130215, 20130220, "3470000000001", 20130228});
    T::Alta(14, {2012, 7, 1}, {"NIF", "NOM", "DUV", "NIFREP"}, {"B12345678", "CLIENTE UNO", 3500.75, ""});
    T::Alta(14, {2012, 7, 2}, {"NIF", "DUV"}, {"B87654321", 10.0});
    T::Alta(43, {2012, 7, 1}, {"REFCAT", "SIT"}, {"1234567AB1234C0001XY", 1});
    T::Alta(8, {2011, 3}, {"PER", "BAS", "RET", "DECANT"}, {0, 1000.0, 190.0, "1800000000001"});
    T::Alta(9, {2011, 3, 1}, {"NIF", "NIFREP", "NOM", "MOD", "BAS", "PORRET", "RET", "DEV"},
            {"12345678Z", "", "ARRENDADOR", 1, 1000.0, 19.0, 190.0, 2011});
    T::Alta(402, {2010, 3, 2}, {"NUMOPE", "IMPOPE"}, {1, 500.0});
    T::Alta(403, {2010, 3, 2, 1}, {"NIF", "IMP", "PAI", "CLA"}, {"FR12345678901", 500.0, "FR", "A"});
    // The old key, a letter (or already its code), against the code it
    // becomes; anything else is 0, which the file lists as a wrong key.
    const QList<std::pair<QString, int>> claves349 = {{"E", 1}, {"S", 2}, {"I", 4}, {"T", 5}, {"M", 6}, {"H", 7},
                                                       {"m", 6}, {"4", 4}, {"X", 0}, {"", 0}};
    for (qsizetype i = 0; i < claves349.size(); ++i)
        T::Alta(403, {2010, 3, 2, int(i) + 2}, {"NIF", "IMP", "PAI", "CLA"},
                {"DE12345678" + QString::number(i), 10.25 * double(i + 1), "DE", claves349[i].first});
    // A target record already under the new key, with a field the source
    // does not have: it is rewritten, not doubled.
    T::Alta(414, {2012, 1, 7, 2}, {"NIF", "SEG"}, {"VIEJO", "S"});
    T::Alta(416, {1999, 1, 1}); // 503 rebuilds from scratch
    T::MarcarSalvo({1, 2, 3});

    for (int n : {1, 2, 3})
        ASSERT_TRUE(this->Convertir(n)) << n;
    EXPECT_EQ(T::Registro(413, {2012, 1, 7}, {"FECEMI", "FECFIC", "DECANT", "FECLIS"}),
              (QVariantList{20130215, 20130220, "3470000000001", 20130228}));
    EXPECT_EQ(T::Contar(414), 2);
    EXPECT_EQ(T::Registro(414, {2012, 1, 7, 1}, {"NIF", "NOM", "NIFREP"}), (QVariantList{"B12345678", "CLIENTE UNO", ""}));
    EXPECT_EQ(T::Registro(414, {2012, 1, 7, 2}, {"NIF", "DUV", "SEG"}), (QVariantList{"B87654321", 10.0, ""}));
    EXPECT_EQ(T::Registro(443, {2012, 1, 7, 1}, {"REFCAT", "SIT"}), (QVariantList{"1234567AB1234C0001XY", 1}));
    EXPECT_EQ(T::Registro(92, {2010, 1, 3, 2}, {"NUMOPE", "IMPOPE"}), (QVariantList{1, 500.0}));
    // The base and the country under their new names, the key as a code.
    EXPECT_EQ(T::Contar(93), claves349.size() + 1);
    EXPECT_EQ(T::Registro(93, {2010, 1, 3, 2, 1}, {"NIF", "BASIMP", "CODPAS", "CLA"}),
              (QVariantList{"FR12345678901", 500.0, "FR", 3}));
    for (qsizetype i = 0; i < claves349.size(); ++i)
        EXPECT_EQ(T::Registro(93, {2010, 1, 3, 2, int(i) + 2}, {"NIF", "BASIMP", "CODPAS", "CLA"}),
                  (QVariantList{"DE12345678" + QString::number(i), 10.25 * double(i + 1), "DE",
                                claves349[i].second}))
            << "key \"" << claves349[i].first.toStdString() << "\"";
    EXPECT_EQ(T::Contar(416), 1);
    EXPECT_EQ(T::Registro(416, {2011, 1, 3}, {"BAS", "RET", "DECANT"}), (QVariantList{1000.0, 190.0, "1800000000001"}));
    EXPECT_EQ(T::Registro(417, {2011, 1, 3, 1}, {"NIF", "NIFREP", "MOD", "PORRET", "DEV"}),
              (QVariantList{"12345678Z", "", 1, 19.0, 2011}));

    // 502 again over its own rows: one record per key, the source's values.
    QSqlQuery q(this->entorno.db());
    ASSERT_TRUE(q.exec("DELETE FROM \"001010\" WHERE \"COD\" = 502")) << q.lastError().text().toStdString();
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(403, {2010, 3, 2, 1}, {"IMP"}, {650.0}));
    ASSERT_TRUE(this->Convertir(2));
    EXPECT_EQ(T::Contar(93), claves349.size() + 1);
    EXPECT_EQ(T::Registro(93, {2010, 1, 3, 2, 1}, {"BASIMP", "CODPAS"}), (QVariantList{650.0, "FR"}));

    // 503 over empty sources empties its targets.
    ASSERT_TRUE(q.exec("DELETE FROM \"001010\" WHERE \"COD\" = 503"));
    ASSERT_TRUE(q.exec("DELETE FROM \"001078\""));
    ASSERT_TRUE(q.exec("DELETE FROM \"001079\""));
    TablaFicheros().CerrarTodos();
    ASSERT_TRUE(this->Convertir(3));
    EXPECT_EQ(T::Contar(416), 0);
    EXPECT_EQ(T::Contar(417), 0);
}

// 202 gets the declaration type 1 with its fifty fields; 303 has its monthly
// periods renumbered (a quarterly and a monthly return meeting on one key:
// the monthly one, later in the source's order, stays); the companies of
// 310, 311, 370 and 371 become obliged to 303.
TYPED_TEST(Conversiones, El202El303YLasObligacionesDeLasEmpresas) {
    using T = Conversiones<TypeParam>;
    T::Alta(30, {2013, 2, 15}, {"FECEMI", "DUV", "CAS34", "NEG", "DATAD4", "DATAD9", "MODPAG"},
            {20131020, 1.25, 34.5, "*", "", "NUEVE", 2});
    T::Alta(410, {2014, 17, 1, 4}, {"CAS71", "MAR16", "IMPING", "MODPAG"}, {71.0, "X", 12.5, 2});
    T::Alta(410, {2014, 5, 1, 4}, {"CAS1", "MODPAG"}, {5.0, 3});
    T::Alta(410, {2014, 1, 1, 6}, {"CAS1", "MODPAG"}, {1.0, 3});
    T::Alta(410, {2014, 6, 1, 6}, {"CAS1", "MODPAG"}, {6.0, 3});
    T::Alta(1, {20}, {"COMPLE", "OBLTRI"}, {"VEINTE", "        *                         "});
    T::Alta(1, {21}, {"COMPLE", "OBLTRI"}, {"VEINTIUNO", "**-*"});
    T::MarcarSalvo({4, 5, 6});

    for (int n : {4, 5, 6})
        ASSERT_TRUE(this->Convertir(n)) << n;
    EXPECT_EQ(T::Registro(31, {2013, 2, 1, 15}, {"FECEMI", "DUV", "CAS34", "NEG", "DATAD4", "DATAD5", "DATAD9", "MODPAG"}),
              (QVariantList{20131020, 1.25, 34.5, "*", "", 0, "NUEVE", 2}));
    EXPECT_EQ(T::Contar(412), 3);
    EXPECT_EQ(T::Registro(412, {2014, 4, 12, 1}, {"CAS71", "MAR16", "IMPING", "IBAN"}),
              (QVariantList{71.0, "X", 12.5, "ES9121000418450200051332"}));
    EXPECT_EQ(T::Registro(412, {2014, 4, 5, 1}, {"CAS1", "IBAN"}), (QVariantList{5.0, "ES9121000418450200051332"}));
    EXPECT_EQ(T::Registro(412, {2014, 6, 1, 1}, {"CAS1", "IBAN"}), (QVariantList{6.0, ""}));
    // The flags as stored (the layer reads server texts trimmed).
    EXPECT_EQ(this->Obligaciones(20), "      * *     ");
    EXPECT_EQ(this->Obligaciones(21), "**-*          ");
    EXPECT_EQ(this->Obligaciones(6), QString(14, ' '));
}

// A failure inside a conversion leaves the set as it was: no marker, the
// targets of its earlier copies untouched; the next opening redoes it whole.
TYPED_TEST(Conversiones, UnFalloDejaElConjuntoComoEstaba) {
    using T = Conversiones<TypeParam>;
    T::Alta(51, {2013, 4, 3, ""}, {"CAS25"}, {7.0});
    T::Alta(50, {2013, 4, 3, ""}, {"CAS6"}, {6.0});
    T::Alta(200, {2000, 4, 1, 1}, {"IMPING"}, {1.0}); // what an earlier version left
    T::MarcarSalvo({7});
    TablaFicheros().CerrarTodos();
    QSqlQuery q(this->entorno.db());
    ASSERT_TRUE(q.exec("DROP TABLE \"001201\"")) << q.lastError().text().toStdString();

    EXPECT_THROW(this->Convertir(7), TErrorDatos);
    EXPECT_EQ(this->entorno.app().MensajeProceso, QString::fromUtf8("Procesando Versión 7"));
    TablaFicheros().CerrarTodos();
    EXPECT_FALSE(T::Existe(10, {507}));
    EXPECT_EQ(T::Contar(200), 1);
    EXPECT_TRUE(T::Existe(200, {2000, 4, 1, 1}));
    EXPECT_EQ(T::Contar(47), 0);
}

// A set whose markers all exist: nothing changes and the process text is
// that of the last conversion; with only 503 missing, only 503 runs.
TYPED_TEST(Conversiones, SoloCorrenLasQueNoTienenMarca) {
    using T = Conversiones<TypeParam>;
    T::Alta(52, {2015, 4, 1});
    T::Alta(78, {2011, 1, 3}, {"BAS"}, {5.0});
    T::MarcarSalvo({});
    CambiosdeVersion(this->entorno.app(), QDate(2015, 1, 7));
    EXPECT_EQ(this->entorno.app().MensajeProceso, QString::fromUtf8("Procesando Versión 8"));
    EXPECT_EQ(T::Contar(192), 0);
    EXPECT_EQ(T::Contar(416), 0);
    QSqlQuery q(this->entorno.db());
    ASSERT_TRUE(q.exec("DELETE FROM \"001010\" WHERE \"COD\" = 503"));
    CambiosdeVersion(this->entorno.app(), QDate(2015, 1, 7));
    EXPECT_EQ(T::Contar(416), 1);
    EXPECT_EQ(T::Contar(192), 0);
    EXPECT_EQ(T::Registro(10, {503}, {"POS"}), QVariantList{"20150107"});
}

} // namespace

// The return flags of a company as conversion 5 leaves them.
TEST(ObligacionesConvertidas, LaBanderaDel303SigueALasDeLosModelosFundidos) {
    const struct {
        const char* antes;
        const char* despues;
    } casos[] = {
        {"", "              "},
        {"**-*", "**-*          "},
        {"        *                         ", "      * *     "}, // 34 characters, 310 set
        {"           *", "      *    *  "},                        // 371
        {"          *", "      *   *   "},                         // 370
        {"      *", "      *       "},                             // 303 already set
        {"         *", "         *    "},                         // position 10 is no merged return
    };
    for (const auto& c : casos)
        EXPECT_EQ(ObligacionesConvertidas(c.antes), QString(c.despues)) << c.antes;
}

// The copy statements of SQL Server (no server here): one MERGE, with the
// joins and the values as marks.
TEST(CopiaFilas, SqlServerCopiaConMerge) {
    TFichero o, d, u;
    o.stNumero = 52;
    o.stNombre = "001052";
    o.AnadirCampo("ANO", "", 2, true, 0, 1);
    o.AnadirCampo("EMP", "", 2, true, 0, 2);
    o.AnadirCampo("NOM", "", 1, false, 40, 3);
    d.stNumero = 192;
    d.stNombre = "001192";
    d.AnadirCampo("ANO", "", 2, true, 0, 1);
    d.AnadirCampo("SOC", "", 2, true, 0, 2);
    d.AnadirCampo("NOM", "", 1, false, 20, 3);
    u.stNumero = 1;
    u.stNombre = "001001";
    u.AnadirCampo("COD", "", 2, true, 0, 1);
    u.AnadirCampo("CCC", "", 1, false, 34, 2);
    TCopiaFilas c;
    c.campos = {"ANO", "SOC", "NOM"};
    c.valores = {TValorCopia::Campo("ANO"), TValorCopia::Constante(1000), TValorCopia::Unido(0, "CCC")};
    c.uniones = {TUnionCopia{1, {TValorCopia::Campo("EMP")}}};
    c.condiciones = {TCondicion::Comparar("ANO", TOperador::MayorIgual, 2015)};
    c.conservar = true;
    const TSentencia s = SentenciaCopiaFilas(DriverSintaxis(TDialecto::SQLServer), TDialecto::SQLServer, o, d, {&u}, c);
    EXPECT_EQ(s.texto.toStdString(),
              "MERGE INTO \"001192\" t USING (SELECT COALESCE(o.\"ANO\", 0) AS \"c0\", CAST(? AS BIGINT) AS \"c1\", "
              "COALESCE(SUBSTRING(u0.\"CCC\", 1, 20), '') AS \"c2\" FROM \"001052\" o LEFT JOIN \"001001\" u0 ON "
              "u0.\"COD\" = o.\"EMP\" WHERE o.\"ANO\">=?) s ON (t.\"ANO\" = s.\"c0\" AND t.\"SOC\" = s.\"c1\") "
              "WHEN MATCHED THEN UPDATE SET \"NOM\" = s.\"c2\" WHEN NOT MATCHED THEN INSERT (\"ANO\", \"SOC\", "
              "\"NOM\") VALUES (s.\"c0\", s.\"c1\", s.\"c2\");");
    EXPECT_EQ(s.valores, (QVariantList{1000, 2015}));
    // A copy that leaves a key field of the target without a value is refused.
    c.campos = {"ANO", "NOM"};
    c.valores = {TValorCopia::Campo("ANO"), TValorCopia::Campo("NOM")};
    EXPECT_THROW(SentenciaCopiaFilas(DriverSintaxis(TDialecto::SQLServer), TDialecto::SQLServer, o, d, {&u}, c),
                 TErrorDatos);
}
