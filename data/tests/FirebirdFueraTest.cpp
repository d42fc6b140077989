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
