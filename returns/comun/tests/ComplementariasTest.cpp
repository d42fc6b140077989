// The declarations a return keeps of a period, on the installation's tables
// of every return that keeps them, on the set's SQLite database and on
// Firebird: what the period paid, the complementary a new one replaces kept
// whole and brought back by a delete, and the table of the earlier ones
// holding every field of its return's.

#include "returns/comun/Complementarias.h"

#include "data/Acceso.h"
#include "data/Catalogo.h"
#include "returns/withholding/tests/TablasProducto.h"

namespace {

using namespace pruebas;

// A return's table, how its keys run and the field a complementary deducts
// from (what a declaration paid).
struct TTablaCaso {
    int Fichero;
    bool Socio;
    bool EmpresaAlFinal;
};
const TTablaCaso kTablas[] = {{192, true, false}, {193, true, false}, {31, false, true},   {200, false, false},
                              {47, false, false}, {59, false, false}, {201, false, false}, {412, false, false}};

TClaveModelo Clave(const TTablaCaso& t, int tipo) {
    TClaveModelo k;
    k.Ejercicio = 2016;
    k.Empresa = 12;
    k.Socio = t.Socio ? kSocioEmpresa : 0;
    k.Periodo = 2;
    k.TipoDeclaracion = tipo;
    k.EmpresaAlFinal = t.EmpresaAlFinal;
    return k;
}

template <typename M> class Complementarias : public TPruebaMotor<M> {};

TYPED_TEST_SUITE(Complementarias, MotoresSetYFirebird, NombresMotores);

// Per return: the ordinary paid 100 (or had a negative result: nothing), a
// first complementary 40 more; a second one replaces the first, which is
// kept whole; the period has paid what the three paid; deleting the second
// brings the first back.
TYPED_TEST(Complementarias, EveryReturnKeepsTheComplementaryANewOneReplaces) {
    for (const TTablaCaso& t : kTablas) {
        const TComplementariasModelo* m = ComplementariasDeFichero(t.Fichero);
        ASSERT_NE(m, nullptr) << t.Fichero;
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), t.Fichero));
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), m->FicheroAnteriores));
        // The table of earlier ones: the return's fields, NUMCOM in the
        // place of the declaration type among the same keys.
        const TFichero* modelo = Catalogo().Definicion(t.Fichero);
        const TFichero* anteriores = Catalogo().Definicion(m->FicheroAnteriores);
        ASSERT_TRUE(modelo && anteriores) << t.Fichero;
        QStringList claves = modelo->Claves();
        claves.replace(claves.indexOf("TIPDEC"), "NUMCOM");
        EXPECT_EQ(anteriores->Claves(), claves) << t.Fichero;
        for (const TCampo& c : modelo->Campos)
            EXPECT_TRUE(c.Nombre == "TIPDEC" || anteriores->IndiceCampo(c.Nombre) >= 0)
                << t.Fichero << " " << c.Nombre.toStdString();

        TAccesoDatos& a = AccesoDatos();
        const TClaveModelo ordinaria = Clave(t, kDeclaracionOrdinaria);
        const TClaveModelo complementaria = Clave(t, kDeclaracionComplementaria);
        for (const double pagado : {100.0, -100.0}) {
            a.BorrarRegistrosCondicion(t.Fichero, QList<TCondicion>{TCondicion::Igual("ANO", 2016)});
            ASSERT_TRUE(a.AltaRegistroValores(t.Fichero, ordinaria.Valores(), {m->CampoPagado}, {pagado}));
            ASSERT_TRUE(a.AltaRegistroValores(t.Fichero, complementaria.Valores(), {m->CampoPagado, "JUS", "FECFIC"},
                                              {40.0, "1", 20160720}));
            const double ordinario = pagado > 0 ? pagado : m->ConDevolucion ? pagado : 0.0;
            EXPECT_DOUBLE_EQ(PagadoPeriodo(*m, complementaria), ordinario + 40) << t.Fichero;

            const TComplementariaAnterior c = LeerComplementaria(*m, complementaria);
            ASSERT_TRUE(c.Leida) << t.Fichero;
            EXPECT_FALSE(LeerComplementaria(*m, ordinaria).Leida) << t.Fichero;
            ASSERT_TRUE(a.ModificarRegistroValores(t.Fichero, complementaria.Valores(), {m->CampoPagado, "JUS", "FECFIC"},
                                                   {25.0, "2", 0}));
            EXPECT_EQ(GuardarComplementariaAnterior(*m, complementaria, c), 1) << t.Fichero;
            EXPECT_EQ(ComplementariasAnteriores(*m, complementaria), 1) << t.Fichero;
            EXPECT_DOUBLE_EQ(PagadoPeriodo(*m, complementaria), ordinario + 40 + 25) << t.Fichero;
            ASSERT_TRUE(a.BuscarClave(m->FicheroAnteriores, ClaveComplementariaAnterior(complementaria, 1).Valores()));
            EXPECT_EQ(LeerCampo(m->FicheroAnteriores, "JUS").toString().trimmed(), "1") << t.Fichero;
            EXPECT_EQ(LeerCampo(m->FicheroAnteriores, "FECFIC").toInt(), 20160720) << t.Fichero;

            ASSERT_EQ(a.BorrarRegistro(t.Fichero, complementaria.Valores()), 1);
            EXPECT_EQ(RecuperarComplementariaAnterior(*m, complementaria), 1) << t.Fichero;
            EXPECT_EQ(ComplementariasAnteriores(*m, complementaria), 0) << t.Fichero;
            ASSERT_TRUE(a.BuscarClave(t.Fichero, complementaria.Valores())) << t.Fichero;
            EXPECT_EQ(LeerCampo(t.Fichero, "JUS").toString().trimmed(), "1") << t.Fichero;
            EXPECT_EQ(LeerCampo(t.Fichero, "FECFIC").toInt(), 20160720) << t.Fichero;
            EXPECT_DOUBLE_EQ(PagadoPeriodo(*m, complementaria), ordinario + 40) << t.Fichero;
        }
    }
}

} // namespace
