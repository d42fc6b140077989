// Finds on Firebird outside a transaction keep their statement prepared:
// they must still see every committed change, their own connection's and
// another workstation's, and never what was rolled back.

#include "data/tests/Motores.h"

namespace {

using namespace pruebas;

class FirebirdFuera : public TPruebaMotor<MotorFirebird> {
protected:
    // Another workstation on the same database.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<MotorFirebird>::SetUp());
        const QString e = AbrirConexionFirebird(kOtra, entorno.firebird(), false);
        ASSERT_TRUE(e.isEmpty()) << e.toStdString();
    }
    void TearDown() override {
        CerrarConexion(kOtra);
        TPruebaMotor<MotorFirebird>::TearDown();
    }
    static void OtraAnade(int num, const QString& txt) {
        QSqlDatabase db = QSqlDatabase::database(kOtra);
        ASSERT_TRUE(db.transaction());
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(R"(INSERT INTO "001007" ("NUM","TXT") VALUES (?,?))"));
        q.addBindValue(num);
        q.addBindValue(txt);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        ASSERT_TRUE(db.commit());
    }
    static constexpr const char* kOtra = "prueba_fb_otra";
};

} // namespace

TEST_F(FirebirdFuera, UnaBusquedaFueraDeTransaccionVeLoConfirmado) {
    EXPECT_FALSE(BuscarClave1(7, 1));
    // Another workstation adds records between two finds of the same shape.
    ASSERT_NO_FATAL_FAILURE(OtraAnade(1, QString::fromUtf8("línea ÿ")));
    ASSERT_TRUE(BuscarClave1(7, 1));
    EXPECT_EQ(Leer(7, "TXT").toString(), QString::fromUtf8("línea ÿ"));
    ASSERT_NO_FATAL_FAILURE(OtraAnade(2, "dos"));
    ASSERT_TRUE(BuscarClave1(7, 2));
    EXPECT_EQ(Leer(7, "TXT").toString(), "dos");

    // This workstation's own changes, outside and inside transactions.
    ModificarRegistro(7, "2", "TXT", "cambiado");
    ASSERT_TRUE(BuscarClave1(7, 2));
    EXPECT_EQ(Leer(7, "TXT").toString(), "cambiado");
    {
        TTransaccion t(entorno.conexion());
        ASSERT_TRUE(AltaRegistro(7, "3"));
        EXPECT_TRUE(BuscarClave1(7, 3)) << "inside, its own insert is seen";
    } // rolled back
    EXPECT_FALSE(BuscarClave1(7, 3)) << "a rolled back insert is not seen";
    BorrarRegistro1(7, 1);
    EXPECT_FALSE(BuscarClave1(7, 1));
    EXPECT_TRUE(BuscarClave1(7, 2));

    // Closing the files ends the statements; the next find prepares again.
    TablaFicheros().CerrarTodos();
    EXPECT_TRUE(BuscarClave1(7, 2));
}

// Inserts outside a transaction commit one by one: another workstation sees
// each at once, a repeated key is refused and leaves the row as it was, a
// text is stored as a driver's own insert stores it, a memo goes in, and
// inside a transaction the insert is the transaction's.
TEST_F(FirebirdFuera, UnAltaFueraDeTransaccionSeConfirmaSola) {
    const QString texto = QString::fromUtf8("año Ñ ÿ €");
    QSqlDatabase otra = QSqlDatabase::database(kOtra);
    auto cuantas = [&otra](const QString& sql) {
        QSqlQuery q(otra);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q.next() ? q.value(0).toInt() : -1;
    };
    for (int num : {10, 11, 12}) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(7, {num}, {"TXT"}, {texto}));
        EXPECT_EQ(cuantas(R"(SELECT COUNT(*) FROM "001007")"), num - 9) << "committed on its own";
    }
    ASSERT_NO_FATAL_FAILURE(OtraAnade(20, texto));
    EXPECT_EQ(cuantas(R"(SELECT COUNT(*) FROM "001007" WHERE "TXT" = (SELECT "TXT" FROM "001007" WHERE "NUM" = 20))"),
              4)
        << "the same bytes as the driver's insert";
    EXPECT_FALSE(AccesoDatos().AltaRegistroValores(7, {10}, {"TXT"}, {QString("otro")}));
    ASSERT_TRUE(BuscarClave1(7, 10));
    EXPECT_EQ(Leer(7, "TXT").toString(), texto);
    // Inside a transaction the insert is the transaction's.
    {
        TTransaccion t(entorno.conexion());
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(7, {13}, {"TXT"}, {texto}));
    } // rolled back
    EXPECT_FALSE(BuscarClave1(7, 13));
    // A memo (a blob parameter).
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2025, 1, QString("1T")}, {"NOM", "IMP", "OBS"},
                                                  {QString("Nombre"), 12.5, QString("Un memo ÿ")}));
    ASSERT_TRUE(AccesoDatos().BuscarClave(5, {2025, 1, QString("1T")}));
    EXPECT_EQ(Leer(5, "OBS").toString(), QString::fromUtf8("Un memo ÿ"));
    EXPECT_DOUBLE_EQ(Leer(5, "IMP").toDouble(), 12.5);
    EXPECT_EQ(cuantas(R"(SELECT COUNT(*) FROM "001005")"), 1);
}
