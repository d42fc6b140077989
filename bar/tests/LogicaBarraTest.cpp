// The bar's record cycle without a screen, over catalogued tables on the
// set's SQLite database and on Firebird: clearing, leaving the keys (read or
// new record) with its events in their order, the focus rules, new codes and
// the clash check of a new code.

#include "bar/LogicaBarra.h"
#include "bar/tests/VentanaModelos.h"

#include "controls/LogicaEntrada.h"
#include "data/AccesoDatos.h"
#include "data/tests/Motores.h"
#include "platform/Dialogos.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace pruebas;

inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(" | ").toStdString(); }

// Each test of this fixture starts from one stored record of file 5, with key 2025, 3, "1T". The
// tests type those three keys to read it, or change the last one to reach a key that is not
// stored.
template <typename M> class Barra : public TPruebaMotor<M> {
protected:
    // A fatal failure inside the base SetUp only leaves that function. The macro makes it leave
    // this one too, so no insert is tried on a set that was not prepared.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        // The stored values differ from what the fields show: 1234.5 is read back as "1.234,50",
        // 20250115 as "15/01/2025" and "*" as a marked check box.
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2025, 3, "1T"}, {"NOM", "IMP", "FEC", "ACT"},
                                                      {"ALFA SL", 1234.5, 20250115, "*"}));
    }
    platform::DialogosGuion dialogos;
};
TYPED_TEST_SUITE(Barra, MotoresTodos, NombresMotores);

TYPED_TEST(Barra, SalirDeLaUltimaClaveLeeElRegistroEnElOrdenDeEventos) {
    VentanaModelos v;
    v.barra.Inicializar();
    EXPECT_TRUE(v.barra.Insertar);
    VentanaModelos::Teclear(v.ano, "2025");
    VentanaModelos::Teclear(v.emp, "3");
    // The log is emptied after the first two keys, so the expected list holds only what leaving
    // the last key raises. The focus moves between the two events, so an OnDespuesdeLeer handler
    // runs with NOM already focused.
    v.registro.clear();
    VentanaModelos::Teclear(v.per, "1T");
    EXPECT_EQ(v.registro, (QStringList{"OnAntesdeLeer", "Foco NOM", "OnDespuesdeLeer"}));
    EXPECT_FALSE(v.barra.Insertar); // update state
    EXPECT_TRUE(v.barra.GrabarActivo);
    EXPECT_TRUE(v.barra.BorrarActivo);
    EXPECT_EQ(v.nom->Text(), "ALFA SL");
    EXPECT_EQ(v.imp->Text(), "1.234,50");
    EXPECT_EQ(v.fec->Text(), "15/01/2025");
    EXPECT_TRUE(v.act->Marcado());
    EXPECT_EQ(v.ano->Valor().toInt(), 2025);
    EXPECT_EQ(v.per->Text(), "1T");
    EXPECT_FALSE(v.barra.HayModificacion); // loading the check box is not a change
    EXPECT_FALSE(v.barra.EstaLeyendo());
}

TYPED_TEST(Barra, RegistroQueNoExisteEmpiezaUnoNuevoConLasClaves) {
    VentanaModelos v;
    v.barra.Inicializar();
    VentanaModelos::Teclear(v.ano, "2025");
    VentanaModelos::Teclear(v.emp, "3");
    // The stored record is read first so that every field holds a value. The empty name, zero
    // amount and zero date checked below then prove that the missed read of "2T" cleared them,
    // while the three keys stayed.
    VentanaModelos::Teclear(v.per, "1T");
    v.registro.clear();
    VentanaModelos::Teclear(v.per, "2T");
    EXPECT_EQ(v.registro, (QStringList{"OnAntesdeLeer", "Foco NOM", "OnDespuesdeLeer"}));
    EXPECT_TRUE(v.barra.Insertar);
    EXPECT_TRUE(v.barra.GrabarActivo);
    EXPECT_FALSE(v.barra.BorrarActivo);
    EXPECT_EQ(v.ano->Valor().toInt(), 2025);
    EXPECT_EQ(v.emp->Valor().toInt(), 3);
    EXPECT_EQ(v.per->Text(), "2T");
    EXPECT_EQ(v.nom->Text(), "");
    EXPECT_EQ(v.imp->V(), 0.0);
    EXPECT_EQ(v.fec->Vf(), 0);
    EXPECT_FALSE(v.act->Marcado());
}

TYPED_TEST(Barra, ClaveVaciaDevuelveElFocoYNoLee) {
    VentanaModelos v;
    v.barra.Inicializar();
    // The company is typed while the year is still empty. The log must hold nothing but the focus
    // going back to ANO: no OnAntesdeLeer, so no read was started.
    VentanaModelos::Teclear(v.emp, "3");
    EXPECT_EQ(v.registro, QStringList{"Foco ANO"});
    EXPECT_FALSE(v.barra.EstaLeyendo());
    EXPECT_TRUE(v.barra.Insertar);
}

TYPED_TEST(Barra, LecturaFallidaNoDejaElEstadoDeModificacion) {
    VentanaModelos v;
    v.barra.Inicializar();
    VentanaModelos::Teclear(v.ano, "2025");
    VentanaModelos::Teclear(v.emp, "3");
    QSqlQuery q(this->entorno.db());
    // The table goes away after two keys are in, so the read started by the third one fails in the
    // engine instead of finding no record.
    ASSERT_TRUE(q.exec("DROP TABLE \"001005\""));
    this->dialogos.limpiar();
    VentanaModelos::Teclear(v.per, "1T");
    ASSERT_EQ(this->dialogos.avisos().size(), 1);
    EXPECT_TRUE(this->dialogos.avisos()[0].startsWith(kLecturaFallida));
    EXPECT_TRUE(v.barra.Insertar);
    // Insertar is true here just as for a record that does not exist. LecturaErronea and the
    // inactive save tell the two apart: after a plain miss GrabarActivo is true, after a failed
    // read it must stay false.
    EXPECT_TRUE(v.barra.LecturaErronea);
    EXPECT_FALSE(v.barra.GrabarActivo);
    EXPECT_FALSE(v.barra.BorrarActivo);
    EXPECT_EQ(v.per->Text(), "1T");
    EXPECT_FALSE(v.barra.EstaLeyendo());
}

// File 1 (companies): one key numbered by the bar.
struct VentanaEmpresas {
    // The bar is declared before the fields, so it is destroyed after them and the pointers they
    // were registered with stay valid for as long as the fields live.
    TLogicaBarra barra{1};
    TLogicaEntrada emp, nom;
    int nuevos = 0;
    VentanaEmpresas() {
        for (TLogicaEntrada* c : {&emp, &nom}) {
            c->Barra = 1;
            // The lambda ignores the bar number and captures this, so a copied or moved window
            // would still hand out the bar of the first one. Keep these windows as plain locals.
            c->LocalizadorBarra = [this](int) -> TBarraControles* { return &barra; };
            barra.AnadirControl(c);
        }
        emp.Field = "EMP";
        emp.SetTipo(TEntradaTipo::Entero);
        nom.Field = "NOM";
        barra.Fichero = 1;
        // With Ultimo set the bar proposes the code for its last key, here the only one. Tests
        // that need an empty key or no renumbering turn it off.
        barra.Ultimo = true;
        barra.SetCampoClave(1, &emp);
        barra.OnNuevo = [this] { ++nuevos; };
    }
};

TYPED_TEST(Barra, CodigoSiguienteEnUnaBarraDeUnaClave) {
    {
        // File 1 is still empty, so the proposal is 1. With a single key there is no earlier key
        // to wait for, and Inicializar alone proposes the code and raises OnNuevo.
        VentanaEmpresas v;
        v.barra.Inicializar();
        EXPECT_EQ(v.emp.Text(), "1");
        EXPECT_EQ(v.nuevos, 1);
        EXPECT_TRUE(v.barra.GrabarActivo);
    }
    for (int i = 1; i <= 41; ++i)
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {i}, {"NOM"}, {QString("E%1").arg(i)}));
    VentanaEmpresas v;
    // Codes 1 to 41 are stored, so 42 comes next. Ceros with a length of 5 pads just the text to
    // "00042"; Valor still gives 42.
    v.emp.Ceros = true;
    v.emp.LongitudEdit = 5;
    v.barra.Inicializar();
    EXPECT_EQ(v.emp.Text(), "00042");
    EXPECT_EQ(v.emp.Valor().toInt(), 42);
    // Reading the proposed code does not treat the inserted-by-others check
    // as passed when the code is still free.
    EXPECT_TRUE(v.barra.ComprobarCodigoNuevo());
    EXPECT_TRUE(this->dialogos.llamadas().isEmpty());
}

TYPED_TEST(Barra, CodigoGrabadoDesdeOtroTerminal) {
    VentanaEmpresas v;
    v.barra.Inicializar();
    ASSERT_EQ(v.emp.Valor().toInt(), 1);
    // Another workstation stores company 1 meanwhile.
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {1}, {"NOM"}, {"OTRA"}));
    // The user refuses another code: the check returns false and the field keeps 1, so the caller
    // must not insert.
    this->dialogos.responder({false});
    EXPECT_FALSE(v.barra.ComprobarCodigoNuevo());
    EXPECT_EQ(v.emp.Valor().toInt(), 1);
    this->dialogos.limpiar();
    // Now the user accepts. Code 1 is taken, the next free one is 2, and the notice ends with that
    // number. The dialogs were cleared before, so only this round is compared.
    this->dialogos.responder({true});
    EXPECT_TRUE(v.barra.ComprobarCodigoNuevo());
    EXPECT_EQ(v.emp.Valor().toInt(), 2);
    EXPECT_EQ(this->dialogos.preguntas(),
              QStringList{QString(kCodigoGrabadoOtroTerminal) + "|" + QString::fromUtf8(kLocalizarOtroCodigo)});
    EXPECT_EQ(this->dialogos.avisos(), QStringList{QString::fromUtf8(kNuevoCodigoAsignado) + "2"});

    // gsNoAvisar takes the next code without a question or a notice: 2 has just been stored
    // elsewhere, so the field moves to 3 and the check passes.
    v.barra.GrabacionSimultanea = TGrabacionSimultanea::gsNoAvisar;
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {2}, {"NOM"}, {"OTRA MAS"}));
    this->dialogos.limpiar();
    EXPECT_TRUE(v.barra.ComprobarCodigoNuevo());
    EXPECT_EQ(v.emp.Valor().toInt(), 3);
    EXPECT_TRUE(this->dialogos.llamadas().isEmpty());

    // Without Ultimo the bar does not pick a code itself. The clash on 3 gives a notice and false,
    // and the user has to type another one.
    v.barra.Ultimo = false;
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {3}, {"NOM"}, {"Y OTRA"}));
    EXPECT_FALSE(v.barra.ComprobarCodigoNuevo());
    EXPECT_EQ(this->dialogos.avisos().last(),
              QString::fromUtf8(kCodigoGrabadoOtroTerminal) + "|" + QString::fromUtf8(kAsignarNuevoCodigo));
}

TYPED_TEST(Barra, CodigoDeLaUltimaClaveSegunLasAnteriores) {
    // File 8: year, company, line. Lines 1..3 of company 3 and 1..7 of company 4.
    for (int l = 1; l <= 3; ++l)
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(8, {2025, 3, l}));
    for (int l = 1; l <= 7; ++l)
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(8, {2025, 4, l}));
    TLogicaBarra barra{1};
    TLogicaEntrada ano, emp, lin;
    int nuevos = 0;
    for (TLogicaEntrada* c : {&ano, &emp, &lin}) {
        c->Barra = 1;
        c->SetTipo(TEntradaTipo::Entero);
        // The lambda captures the local bar by reference, which holds because bar and fields live
        // to the end of the same test.
        c->LocalizadorBarra = [&](int) -> TBarraControles* { return &barra; };
        barra.AnadirControl(c);
    }
    ano.Field = "ANO";
    emp.Field = "EMP";
    lin.Field = "LIN";
    barra.Fichero = 8;
    barra.Ultimo = true;
    barra.SetCampoClave(1, &ano);
    barra.SetCampoClave(2, &emp);
    barra.SetCampoClave(3, &lin);
    barra.OnNuevo = [&] { ++nuevos; };
    barra.Inicializar();
    // The year alone proposes nothing, since the line number depends on the company too. Once
    // company 3 is left, its highest line is 3 and the proposal is 4.
    VentanaModelos::Teclear(&ano, "2025");
    EXPECT_EQ(lin.Text(), "");
    VentanaModelos::Teclear(&emp, "3");
    EXPECT_EQ(lin.Valor().toInt(), 4);
    // The count starts before Inicializar, so the whole way from the empty bar to the proposed
    // line raises OnNuevo once.
    EXPECT_EQ(nuevos, 1);
    EXPECT_TRUE(barra.GrabarActivo);
    // Company 5 has no lines, so numbering starts at 1. The 7 lines of company 4 do not count,
    // because the search is limited to the leading keys.
    VentanaModelos::Teclear(&emp, "5");
    EXPECT_EQ(lin.Valor().toInt(), 1);
    // A new record keeps the leading keys and proposes the code again.
    VentanaModelos::Teclear(&emp, "4");
    nuevos = 0;
    // Company 4 has lines up to 7, so 8 is proposed. OnNuevo comes twice within this one call, so
    // a handler must bear being run again for the same new record.
    barra.NuevoMaestro();
    EXPECT_EQ(ano.Valor().toInt(), 2025);
    EXPECT_EQ(emp.Valor().toInt(), 4);
    EXPECT_EQ(lin.Valor().toInt(), 8);
    EXPECT_EQ(nuevos, 2);
    EXPECT_FALSE(barra.EstaLeyendo());
}

} // namespace

namespace {

TYPED_TEST(Barra, EmpresaSinAccesoNoSeLee) {
    TAplicacion& a = this->entorno.app();
    a.NumEmpresasAcceso = 1;
    // Company 3 is stored but not in the list, so the bar refuses it with a notice and leaves the
    // same state as a failed read: LecturaErronea set and saving inactive.
    a.EmpresasAcceso = {4};
    VentanaModelos v;
    v.barra.Inicializar();
    VentanaModelos::Teclear(v.ano, "2025");
    VentanaModelos::Teclear(v.emp, "3");
    VentanaModelos::Teclear(v.per, "1T");
    EXPECT_EQ(this->dialogos.avisos(), QStringList{QString::fromUtf8(kSinAccesoEmpresa) + "3"});
    EXPECT_EQ(v.nom->Text(), "");
    EXPECT_FALSE(v.barra.GrabarActivo);
    EXPECT_TRUE(v.barra.LecturaErronea);
    // The list is changed in the running application and the same keys are read again. The record
    // now appears, so the earlier refusal is not remembered.
    a.EmpresasAcceso = {3};
    this->dialogos.limpiar();
    v.barra.SalidaCampoClave(3, nullptr); // the window reads the same keys again
    EXPECT_TRUE(this->dialogos.avisos().isEmpty());
    EXPECT_EQ(v.nom->Text(), "ALFA SL");
}

} // namespace

namespace {

// What the save does before it inserts a new company: the clash check, then
// the insert under the key the check left.
bool GrabarEmpresa(VentanaEmpresas& v, TAccesoDatos& acceso, const QString& nombre) {
    if (!v.barra.ComprobarCodigoNuevo())
        return false;
    // The key is taken from the field after the check, never before: when the check moves the code
    // from 1 to 2, the insert must use 2.
    return acceso.AltaRegistroValores(1, {v.emp.Valor()}, {"NOM"}, {nombre});
}

// Two workstations share the set's tables (a working table belongs to one).
template <typename M> class BarraDosPuestos : public Barra<M> {};
TYPED_TEST_SUITE(BarraDosPuestos, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(BarraDosPuestos, DosPuestosDanDeAltaALaVezConCodigosDistintos) {
    const QString conexion = "puesto2";
    // Both branches open a second connection to the same data under its own name, which keeps it
    // apart from the one the set already uses.
    if (TypeParam::tipo == 12) {
        ASSERT_TRUE(AbrirConexionFirebird(conexion, this->entorno.firebird(), false).isEmpty());
    } else {
        QSqlDatabase db2 = QSqlDatabase::addDatabase("QSQLITE", conexion);
        db2.setDatabaseName(this->entorno.ruta("001.sqlite"));
        ASSERT_TRUE(db2.open());
    }
    {
        // This block ends before the connection is closed, so the second workstation and its
        // windows are gone by then. Qt requires that nothing still uses a connection when it is
        // removed.
        TSegundoPuesto otro(this->entorno, conexion);
        VentanaEmpresas a, b;
        // Only window b works through the second connection; window a keeps the default access.
        // The record a inserts is thus seen by b as stored by someone else.
        b.barra.Acceso = &otro.acceso;
        a.barra.Inicializar();
        b.barra.Inicializar();
        ASSERT_EQ(a.emp.Valor().toInt(), 1); // both are offered the same code
        ASSERT_EQ(b.emp.Valor().toInt(), 1);
        ASSERT_TRUE(GrabarEmpresa(a, AccesoDatos(), "PRIMERA"));
        this->dialogos.responder({true});
        ASSERT_TRUE(GrabarEmpresa(b, otro.acceso, "SEGUNDA")); // the loser takes the next code
        EXPECT_EQ(b.emp.Valor().toInt(), 2);
        // Both records are read back to show that the second save got its own key and did not
        // overwrite the first.
        ASSERT_TRUE(AccesoDatos().BuscarClave(1, {1}));
        EXPECT_EQ(LeerCampo(1, "NOM").toString(), "PRIMERA");
        ASSERT_TRUE(AccesoDatos().BuscarClave(1, {2}));
        EXPECT_EQ(LeerCampo(1, "NOM").toString(), "SEGUNDA");
    }
    CerrarConexion(conexion);
}

} // namespace

namespace {

TYPED_TEST(Barra, RegistroAnteriorYSiguientePorLaPrimeraClave) {
    // The codes have a gap between 4 and 7, so a step must go to the neighbouring record and not
    // to the code plus or minus one.
    for (int e : {3, 4, 7})
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {e}, {"NOM"}, {QString("E%1").arg(e)}));
    VentanaEmpresas v;
    // With Ultimo on, Inicializar would propose 8 and the key would not be empty, which is the
    // starting point this test needs.
    v.barra.Ultimo = false;
    v.barra.Inicializar();
    v.barra.RegistroAnterior(); // from an empty key: the last record
    EXPECT_EQ(v.emp.Valor().toInt(), 7);
    EXPECT_EQ(v.nom.Text(), "E7");
    v.barra.RegistroSiguiente(); // at the end nothing changes
    EXPECT_EQ(v.emp.Valor().toInt(), 7);
    // Two steps back from 7 go through 4 to 3.
    v.barra.RegistroAnterior();
    v.barra.RegistroAnterior();
    EXPECT_EQ(v.emp.Valor().toInt(), 3);
    EXPECT_EQ(v.nom.Text(), "E3");
    EXPECT_FALSE(v.barra.Insertar);
    v.barra.RegistroAnterior(); // at the first record nothing changes
    EXPECT_EQ(v.nom.Text(), "E3");
    v.barra.RegistroSiguiente();
    EXPECT_EQ(v.nom.Text(), "E4");
}

} // namespace
