/*
 * Checks the access log in two stages. FilaRegistroAcceso first builds a row from an application
 * object and a given time, with no database involved. RegistrarOperacion then stores numbered rows
 * in a log table on a connection of its own, beside the open set, and the data layer reads them
 * back. For this second stage the catalogue must hold kFicheroAccesos, and its table must exist
 * before the first event.
 */
#include "data/RegistroAccesos.h"
#include "data/tests/Motores.h"

namespace {

using namespace pruebas;

QDateTime a(int h, int m) { return QDateTime(QDate(2026, 3, 7), QTime(h, m)); }

TEST(FilaRegistroAcceso, HoraUsuarioYEmpresa) {
    TAplicacion app;
    app.HayQBXComun = true;
    app.NumeroUsuario = 0;
    app.EmpresaActual = 12;
    auto f = FilaRegistroAcceso(app, kAccesoAbierta, {}, {}, a(14, 35));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->FEC, 20260307);
    // Minutes since midnight: 14 * 60 + 35 = 875, so a day runs from 0 to 1439.
    EXPECT_EQ(f->HOR, 875);
    // User 0 is logged as 1000, while 7 below stays 7.
    EXPECT_EQ(f->USU, 1000);
    EXPECT_EQ(f->BDAT, "12");
    EXPECT_EQ(f->TIP, 1);
    EXPECT_EQ(f->APL, "QBXIMP");
    EXPECT_EQ(FilaRegistroAcceso(app, 3, {}, {}, a(0, 5))->HOR, 5);
    EXPECT_EQ(FilaRegistroAcceso(app, 3, {}, {}, a(23, 59))->HOR, 1439);
    app.NumeroUsuario = 7;
    EXPECT_EQ(FilaRegistroAcceso(app, 3, "QBXQBX", "44", a(9, 0))->USU, 7);
    EXPECT_EQ(FilaRegistroAcceso(app, 3, "QBXQBX", "44", a(9, 0))->BDAT, "44");
    EXPECT_EQ(FilaRegistroAcceso(app, 3, "QBXQBX", "44", a(9, 0))->APL, "QBXQBX");
    // A database text of "0" counts as none given and falls back to the current company.
    EXPECT_EQ(FilaRegistroAcceso(app, 3, {}, "0", a(9, 0))->BDAT, "12");
    EXPECT_EQ(FilaRegistroAcceso(app, 3, {}, {}, a(0, 0))->HOR, 0);
    EXPECT_EQ(FilaRegistroAcceso(app, 3, {}, {}, a(12, 0))->HOR, 720);
    // The family's sibling product logs the database, not the company.
    app.FAplicacion = "DIDIZO";
    app.FBDatos = "BD7";
    // Company 0 does not stop the row here, and a given "0" is kept as it is.
    app.EmpresaActual = 0;
    EXPECT_EQ(FilaRegistroAcceso(app, 3, {}, {}, a(9, 0))->BDAT, "BD7");
    EXPECT_EQ(FilaRegistroAcceso(app, 3, {}, "0", a(9, 0))->BDAT, "0");
    EXPECT_EQ(FilaRegistroAcceso(app, 3, {}, {}, a(9, 0))->APL, "DIDIZO");
}

// Each case breaks one condition and keeps the others: company 0, no common set, then a negative
// user, which is not turned into 1000 as 0 is.
TEST(FilaRegistroAcceso, CuandoNoSeEscribe) {
    TAplicacion app;
    app.HayQBXComun = true;
    app.NumeroUsuario = 1;
    app.EmpresaActual = 0;
    EXPECT_FALSE(FilaRegistroAcceso(app, 1, {}, {}, a(9, 0)));
    app.EmpresaActual = 3;
    app.HayQBXComun = false;
    EXPECT_FALSE(FilaRegistroAcceso(app, 1, {}, {}, a(9, 0)));
    app.HayQBXComun = true;
    app.NumeroUsuario = -1;
    EXPECT_FALSE(FilaRegistroAcceso(app, 1, {}, {}, a(9, 0)));
}

class RegistroAccesos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(entorno.Abrir().isEmpty());
        app().ConexionQBX = "prueba_qbx";
        ASSERT_TRUE(AbrirConexionSQLite("prueba_qbx", entorno.ruta("QBX.sqlite")).isEmpty());
        TCatalogo& c = Catalogo();
        // Added after Abrir, which empties and refills the catalogue.
        c.AnadirFichero(kFicheroAccesos, false);
        c.AnadirCampo(kFicheroAccesos, "NUM", 2, 0, true);
        c.AnadirCampo(kFicheroAccesos, "FEC", 4, 0, false);
        c.AnadirCampo(kFicheroAccesos, "HOR", 8, 0, false);
        c.AnadirCampo(kFicheroAccesos, "USU", 2, 0, false);
        c.AnadirCampo(kFicheroAccesos, "BDAT", 1, 10, false);
        c.AnadirCampo(kFicheroAccesos, "TIP", 2, 0, false);
        c.AnadirCampo(kFicheroAccesos, "APL", 1, 6, false);
        // A copy, so that the table is created as QBX006 without renaming the catalogue entry.
        TFichero f = *c.Definicion(kFicheroAccesos);
        f.stNombre = "QBX006";
        QSqlDatabase db = QSqlDatabase::database("prueba_qbx");
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(TextoCrearTabla(db.driver(), TDialecto::SQLite, f)));
        app().HayQBXComun = true;
        app().NumeroUsuario = 0;
        app().EmpresaActual = 4;
    }
    void TearDown() override {
        // Closes the open files before the log connection goes: Qt wants no query in use on a
        // connection being removed.
        entorno.Cerrar();
        CerrarConexion("prueba_qbx");
    }
    TAplicacion& app() { return entorno.app(); }
    TEntorno entorno{11};
};

TEST_F(RegistroAccesos, CadaEventoEsUnaFilaNumerada) {
    EXPECT_EQ(RegistrarOperacion(kAccesoAbierta).toLongLong(), 1);
    EXPECT_EQ(RegistrarOperacion(kAccesoSalida).toLongLong(), 2);
    ASSERT_TRUE(BuscarClave1(kFicheroAccesos, 2));
    EXPECT_EQ(LeerCampo(kFicheroAccesos, "TIP").toInt(), 3);
    EXPECT_EQ(LeerCampo(kFicheroAccesos, "USU").toInt(), 1000);
    EXPECT_EQ(LeerCampo(kFicheroAccesos, "BDAT").toString(), "4");
    EXPECT_EQ(LeerCampo(kFicheroAccesos, "APL").toString(), "QBXIMP");
    EXPECT_EQ(LeerCampo(kFicheroAccesos, "FEC").toInt(),
              QDate::currentDate().toString("yyyyMMdd").toInt());
}

TEST_F(RegistroAccesos, SinConjuntoComunNoSeEscribeNiFalla) {
    app().HayQBXComun = false;
    EXPECT_FALSE(RegistrarOperacion(kAccesoAbierta).isValid());
    app().HayQBXComun = true;
    app().EmpresaActual = 0;
    EXPECT_FALSE(RegistrarOperacion(kAccesoAbierta).isValid());
    // Key 1 would be the first number given, so its absence shows that neither call wrote a row.
    EXPECT_FALSE(BuscarClave1(kFicheroAccesos, 1));
}

} // namespace
