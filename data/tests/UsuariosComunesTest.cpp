// The users and the administrator of the common set: one reader, and one
// writer of a stored password that takes the row only while it still holds
// the value it replaces, on the set's SQLite database and on Firebird.

#include "data/Esquema.h"
#include "data/UsuariosComunes.h"
#include "data/tests/Motores.h"

#include <gtest/gtest.h>

namespace pruebas {
namespace {

// One column for CrearTabla; a key column is marked with "*" in CLA.
TFilaCampo fila(const char* cam, int tip, int lon = 0, bool clave = false) {
    TFilaCampo f;
    f.CAM = cam;
    f.TIP = tip;
    f.LON = lon;
    f.CLA = clave ? "*" : "";
    return f;
}

// User 0 is the administrator. Without anterior the stored value is replaced whatever it is, and a
// date of -1 is left as stored.
TCambioClaveGuardada cambio(int usuario, const QString& nueva, std::optional<QString> anterior = std::nullopt,
                            int cad = -1, int cam = -1) {
    TCambioClaveGuardada c;
    c.usuario = usuario;
    c.nueva = nueva;
    c.anterior = std::move(anterior);
    c.CAD = cad;
    c.CAM = cam;
    return c;
}

// Creates the tables of users and of the administrator on each engine under test. The base class
// depends on the template parameter, so its members must be reached through this->.
template <typename M> class UsuariosComunes : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp only leaves that function; this macro makes it
        // stop here too, before any table is created.
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        const QString c = this->entorno.conexion();
        CrearTabla(c, "QBX002", {fila("COD", 2, 0, true), fila("NOM", 1, 40), fila("NIF", 16, 14),
                                 fila("CLA", 1, 128), fila("CAD", 2), fila("CAM", 2)});
        CrearTabla(c, "QBX004", {fila("COD", 2, 0, true), fila("ADMINI", 1, 40), fila("CLAADM", 1, 128),
                                 fila("CAMCLA", 2)});
        QSqlQuery q(this->entorno.db());
        ASSERT_TRUE(q.exec("INSERT INTO \"QBX004\" (\"COD\", \"ADMINI\", \"CLAADM\", \"CAMCLA\") "
                           "VALUES (1, 'JEFE', 'adm', 30)"));
        // User 7 goes in before user 3, so the reading test shows that the order comes from COD
        // and not from insertion.
        ASSERT_TRUE(q.exec("INSERT INTO \"QBX002\" (\"COD\", \"NOM\", \"CLA\", \"CAD\", \"CAM\") "
                           "VALUES (7, 'ANA', 'ana', 20260101, 20251202)"));
        ASSERT_TRUE(q.exec("INSERT INTO \"QBX002\" (\"COD\", \"NOM\", \"CLA\", \"CAD\", \"CAM\") "
                           "VALUES (3, 'LUIS', '', 0, 0)"));
    }
};
TYPED_TEST_SUITE(UsuariosComunes, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(UsuariosComunes, LeeAdministradorYUsuariosEnOrden) {
    const TDatosUsuarios d = LeerDatosUsuarios(this->entorno.conexion());
    EXPECT_EQ(d.ADMINI, "JEFE");
    EXPECT_EQ(d.CLAADM, "adm");
    EXPECT_EQ(d.CAMCLA, 30);
    ASSERT_EQ(d.usuarios.size(), 2);
    EXPECT_EQ(d.usuarios[0].COD, 3);
    EXPECT_EQ(d.usuarios[1].NOM, "ANA");
    EXPECT_EQ(d.usuarios[1].CAD, 20260101);
    // ClaveGuardada takes the same numbers as the writer: 0 reads CLAADM, others look up the user,
    // and an unknown one gives an empty text.
    EXPECT_EQ(d.ClaveGuardada(0), "adm");
    EXPECT_EQ(d.ClaveGuardada(7), "ana");
    EXPECT_EQ(d.ClaveGuardada(9), "");
}

TYPED_TEST(UsuariosComunes, LaClaveSeGrabaSoloSobreLaQueSustituye) {
    // The cases run in order over the same rows, and the last four columns are the state after
    // each one. "H5" succeeds only because an earlier case left H3 stored, so moving or removing a
    // case changes what the later ones must expect.
    struct Caso {
        const char* nombre;
        TCambioClaveGuardada cambio;
        bool grabada;
        QString admin, ana;
        int cad, cam;
    } casos[] = {
        {"administrator, as expected", cambio(0, "H1", QString("adm")), true, "H1", "ana", 20260101, 20251202},
        {"administrator changed meanwhile", cambio(0, "H2", QString("adm")), false, "H1", "ana", 20260101, 20251202},
        {"user with its dates", cambio(7, "H3", QString("ana"), 20260301, 20260130), true, "H1", "H3", 20260301,
         20260130},
        {"user changed meanwhile", cambio(7, "H4", QString("ana"), 1, 1), false, "H1", "H3", 20260301, 20260130},
        {"user, dates left", cambio(7, "H5", QString("H3")), true, "H1", "H5", 20260301, 20260130},
        {"any previous value", cambio(7, "H6"), true, "H1", "H6", 20260301, 20260130},
        {"unknown user", cambio(9, "H7"), false, "H1", "H6", 20260301, 20260130},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(GrabarClaveGuardada(this->entorno.conexion(), c.cambio), c.grabada);
        // Checked after refused writes too: no transaction may stay open on the connection,
        // whichever way the call ends.
        EXPECT_FALSE(TransaccionActiva(this->entorno.conexion()));
        const TDatosUsuarios d = LeerDatosUsuarios(this->entorno.conexion());
        EXPECT_EQ(d.CLAADM, c.admin);
        // Read again from the database, so a refused case proves that neither the password nor the
        // dates moved: "H4" offers 1 and 1 and the earlier dates remain.
        const TUsuarioLocal* ana = d.Buscar(7);
        ASSERT_NE(ana, nullptr);
        EXPECT_EQ(ana->CLA, c.ana);
        EXPECT_EQ(ana->CAD, c.cad);
        EXPECT_EQ(ana->CAM, c.cam);
        // User 3 is never a target, so a change here would mean that a write reached more than its
        // own row.
        EXPECT_EQ(d.Buscar(3)->CLA, "");
    }
}

} // namespace
} // namespace pruebas
