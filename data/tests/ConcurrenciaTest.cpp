// Two workstations numbering rows of the same file at the same moment.

#include "data/tests/Motores.h"

namespace {

using namespace pruebas;

TEST(Concurrencia, FirebirdElSegundoEligeOtroNumero) {
    QBX_REQUIERE_FIREBIRD();
    TEntorno e(12);
    ASSERT_TRUE(e.Abrir().isEmpty());
    ASSERT_TRUE(AbrirConexionFirebird("puesto2", e.firebird(), false).isEmpty());
    {
        TSegundoPuesto b(e, "puesto2");
        int veces = 0;
        TablaFicheros().AntesDeAltaNumerada = [&](int fichero, const QVariant& clave) {
            if (veces++ == 0) { // the other workstation takes the same number first
                EXPECT_TRUE(b.acceso.AltaRegistroValores(fichero, {clave}, {"TXT"}, {"B"}));
            }
        };
        EXPECT_EQ(AccesoDatos().AltaRegistroNumerado(7, {}, {"TXT"}, {"A"}).toLongLong(), 2);
        EXPECT_EQ(veces, 2);
        ASSERT_TRUE(BuscarClave1(7, 1));
        EXPECT_EQ(LeerCampo(7, "TXT").toString(), "B");
        ASSERT_TRUE(BuscarClave1(7, 2));
        EXPECT_EQ(LeerCampo(7, "TXT").toString(), "A");
        TablaFicheros().AntesDeAltaNumerada = nullptr;
    }
    CerrarConexion("puesto2");
}

TEST(Concurrencia, SQLiteElegirYGrabarEsAtomico) {
    TEntorno e(11);
    ASSERT_TRUE(e.Abrir().isEmpty());
    {
        QSqlDatabase db2 = QSqlDatabase::addDatabase("QSQLITE", "puesto2");
        db2.setDatabaseName(e.ruta("001.sqlite"));
        db2.setConnectOptions("QSQLITE_BUSY_TIMEOUT=50");
        ASSERT_TRUE(db2.open());
    }
    {
        TSegundoPuesto b(e, "puesto2");
        bool bloqueado = false;
        TablaFicheros().AntesDeAltaNumerada = [&](int fichero, const QVariant& clave) {
            // While one workstation holds the number it chose, the other
            // cannot write it.
            try {
                b.acceso.AltaRegistroValores(fichero, {clave}, {"TXT"}, {"B"});
            } catch (const TErrorDatos&) {
                bloqueado = true;
            }
        };
        EXPECT_EQ(AccesoDatos().AltaRegistroNumerado(7, {}, {"TXT"}, {"A"}).toLongLong(), 1);
        EXPECT_TRUE(bloqueado);
        TablaFicheros().AntesDeAltaNumerada = nullptr;
        EXPECT_EQ(b.acceso.AltaRegistroNumerado(7, {}, {"TXT"}, {"B"}).toLongLong(), 2);
        ASSERT_TRUE(BuscarClave1(7, 1));
        EXPECT_EQ(LeerCampo(7, "TXT").toString(), "A");
    }
    CerrarConexion("puesto2");
}

} // namespace
