// The code field with lookup over the test set on SQLite and Firebird: an
// unknown, inactive or forbidden code is refused with its notice, a known
// one shows its description, and a choice in the lookup window fills both.

#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "controls/LogicaEntradaConsulta.h"
#include "controls/PanelesQt.h"
#include "controls/VentanaConsulta.h"
#include "controls/tests/BarraPrueba.h"
#include "controls/tests/Capturas.h"

#include "data/tests/Motores.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace pruebas;

// The code field is tested here without a widget: codigo holds the typed text and its events, and
// campo, built over it, looks the code up in FicheroSalida and keeps the description in
// ValorSalida. The window, the bar, the day and the dialogs are all replaced by objects or
// functions the test controls.
template <typename M> class CodigoConsulta : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        anterior = platform::instalarDialogos(&dialogos);
        // Users: active from ALT to BAJ (0 = no end).
        Catalogo().AnadirFichero(20, false, "Usuarios");
        // File 20 is not part of the common set, so it is described in the catalogue first and its
        // table created from that description afterwards; files 1 and 6 only need rows.
        Catalogo().AnadirCampo(20, "COD", 2, 0, true);
        Catalogo().AnadirCampo(20, "NOM", 1, 30, false);
        Catalogo().AnadirCampo(20, "ALT", 2, 0, false);
        Catalogo().AnadirCampo(20, "BAJ", 2, 0, false);
        ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), Catalogo(), 20));
        // Province codes are text, and "08" has to keep its leading zero to be found.
        for (auto [cod, nom] : {std::pair{"28", "MADRID"}, {"08", "BARCELONA"}, {"41", "SEVILLA"}})
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(6, {QString(cod)}, {"NOM"}, {QString(nom)}));
        for (auto [emp, nom] : {std::pair{1, "ALFA SL"}, {2, "BETA SA"}, {3, "GAMMA CB"}})
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {emp}, {"NOM"}, {QString(nom)}));
        // Measured against the fixed day 20260615, ANA is active with no end date, LUIS ended on
        // 20251231 and EVA does not start until 20270101. The last two therefore cover both sides
        // of the active period.
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(20, {1}, {"NOM", "ALT", "BAJ"},
                                                      {"ANA", 20200101, 0}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(20, {2}, {"NOM", "ALT", "BAJ"},
                                                      {"LUIS", 20200101, 20251231}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(20, {3}, {"NOM", "ALT", "BAJ"},
                                                      {"EVA", 20270101, 0}));
        codigo.Barra = 1;
        codigo.LocalizadorBarra = [this](int) -> TBarraControles* { return &barra; };
        codigo.SetTitulo("Provincia");
        codigo.OnSalidaconCambio = [this](QObject*) { ++conCambio; };
        // The handler that counts changes is already set on codigo at this point, and the tests
        // rely on it still being called once campo is attached.
        campo = std::make_unique<TLogicaEntradaConsulta>(codigo, AccesoDatos());
        campo->FicheroSalida = 6;
        campo->CampoEntrada1 = "COD";
        campo->CampoSalida1 = "NOM";
        campo->CamposGrid = QString::fromUtf8("COD(50/Código),NOM(200/Provincia)");
        campo->Hoy = [] { return 20260615; };
    }
    // Guion is cleared here as well because a test may end with it still set. campo goes before
    // the base TearDown since it works on the data access and on codigo, which is destroyed later
    // with the fixture.
    void TearDown() override {
        TFormularioConsulta::Guion = nullptr;
        campo.reset();
        platform::instalarDialogos(anterior);
        TPruebaMotor<M>::TearDown();
    }
    // One whole visit to the field in the order a user causes it: enter, change the text, leave.
    // The tests look at text, description and notices only after Salir.
    void Teclear(const QString& t) {
        codigo.Entrar();
        codigo.EdicionCambiada(t);
        codigo.Salir();
    }
    QStringList Avisos() {
        QStringList r;
        for (const auto& l : dialogos.llamadas())
            if (l.tipo == "aviso")
                r << l.linea1;
        return r;
    }
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
    TBarraPrueba barra{"Barra1", nullptr};
    TLogicaEntrada codigo;
    std::unique_ptr<TLogicaEntradaConsulta> campo;
    int conCambio = 0;
};
TYPED_TEST_SUITE(CodigoConsulta, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(CodigoConsulta, CodigoConocidoMuestraSuDescripcion) {
    this->Teclear("28");
    EXPECT_EQ(this->codigo.Text(), "28");
    EXPECT_EQ(this->campo->ValorSalida(), "MADRID");
    EXPECT_TRUE(this->Avisos().isEmpty());
    // A value set by the program is looked up too, without a visit to the field, and a null value
    // empties the description along with the code.
    this->codigo.SetValor("08"); // set by the program
    EXPECT_EQ(this->campo->ValorSalida(), "BARCELONA");
    this->codigo.SetValor(QVariant());
    EXPECT_EQ(this->campo->ValorSalida(), "");
}

TYPED_TEST(CodigoConsulta, CodigoDesconocidoSeRechaza) {
    this->Teclear("28");
    // The visit that typed "28" has already counted as a change, so the counter starts again from
    // zero.
    this->conCambio = 0;
    for (const char* malo : {"99", "' OR '1'='1"}) {
        this->dialogos.limpiar();
        this->Teclear(QString::fromUtf8(malo));
        EXPECT_EQ(this->Avisos(), QStringList{"Provincia inexistente"}) << malo;
        EXPECT_EQ(this->codigo.Text(), "") << malo;
        EXPECT_EQ(this->campo->ValorSalida(), "") << malo;
    }
    // Both refusals count as a change: the first takes "28" to empty, and the second starts and
    // ends empty but had text typed into it.
    EXPECT_EQ(this->conCambio, 2);
    EXPECT_EQ(this->entorno.Contar("001006"), 3);
    this->dialogos.limpiar();
    // MensajeError takes the place of the field's title in front of "inexistente"; the rest of the
    // notice stays the same.
    this->campo->MensajeError = "Código de provincia";
    this->Teclear("77");
    EXPECT_EQ(this->Avisos(), QStringList{QString::fromUtf8("Código de provincia inexistente")});
}

TYPED_TEST(CodigoConsulta, NoExisteYLecturaDeLaBarraNoAvisan) {
    this->campo->NoExiste = true;
    this->Teclear("99");
    EXPECT_EQ(this->codigo.Text(), "99");
    EXPECT_EQ(this->campo->ValorSalida(), "");
    // NoExiste is switched off again so that the reading bar alone explains why "55" is accepted
    // without a notice.
    this->campo->NoExiste = false;
    this->barra.Leyendo = true; // the bar fills the field from a record
    this->codigo.SetValor("55");
    EXPECT_EQ(this->codigo.Text(), "55");
    EXPECT_TRUE(this->Avisos().isEmpty());
}

TYPED_TEST(CodigoConsulta, UsuarioInactivoYEmpresaNoPermitida) {
    this->campo->FicheroSalida = 20;
    this->campo->EntradaEspecial = TEntradaEspecial::ecUsuario;
    // The user code is an integer in file 20, so the field changes its type along with the file.
    this->codigo.SetTipo(TEntradaTipo::Entero);
    const struct {
        const char* cod;
        const char* aviso;
    } casos[] = {{"1", ""}, {"2", "Usuario inactivo"}, {"3", "Usuario inactivo"}};
    for (const auto& c : casos) {
        this->dialogos.limpiar();
        this->Teclear(c.cod);
        EXPECT_EQ(this->Avisos().join(""), QString(c.aviso)) << c.cod;
        // A refused code leaves the field empty, an accepted one stays as typed; the expected text
        // follows from whether the row has a notice.
        EXPECT_EQ(this->codigo.Text(), QString(*c.aviso ? "" : c.cod)) << c.cod;
    }
    this->campo->FicheroSalida = 1;
    this->campo->CampoEntrada1 = "EMP";
    this->campo->EntradaEspecial = TEntradaEspecial::eaNinguna;
    // Company 2 exists in the table but is not in this list, and it is refused with the same words
    // as a code that does not exist, so the user cannot tell the two cases apart. The notice says
    // "Empresa" although the field's title is still "Provincia".
    this->campo->EmpresasAcceso = {1, 3};
    this->dialogos.limpiar();
    this->Teclear("2");
    EXPECT_EQ(this->Avisos(), QStringList{"Empresa inexistente"});
    this->Teclear("3");
    EXPECT_EQ(this->campo->ValorSalida(), "GAMMA CB");
}

TYPED_TEST(CodigoConsulta, LaVentanaLlenaCodigoYDescripcion) {
    EXPECT_EQ(this->campo->ColumnasVentana(), this->campo->CamposGrid);
    // Without the code among its columns the window would have nothing to return, so COD is
    // appended with width -1, which hides it. A list that already names the code is left as it is.
    this->campo->CamposGrid = "NOM(200)";
    EXPECT_EQ(this->campo->ColumnasVentana(), "NOM(200),COD(-1)");
    int textos = 0;
    this->campo->OnTexto = [&](QObject*) { ++textos; };
    TFormularioConsulta::Guion = [](TVentanaConsulta& v) {
        v.Tecla('s', "s"); // sorted by the name: SEVILLA
        v.Tecla(Qt::Key_Return, {});
    };
    this->campo->ClickenBoton();
    EXPECT_EQ(this->codigo.Text(), "41");
    EXPECT_EQ(this->campo->ValorSalida(), "SEVILLA");
    EXPECT_EQ(this->campo->Valor1.toString(), "41");
    // A choice in the window counts as an edit by the user: the bar is marked as modified and
    // OnTexto is called once.
    EXPECT_TRUE(this->barra.Modificada);
    EXPECT_EQ(textos, 1);
    // The same code again: nothing changes, no event.
    this->barra.Modificada = false;
    // The script is still the one that picks SEVILLA, so the window returns 41 for a field that
    // already holds 41.
    this->campo->ClickenBoton();
    EXPECT_FALSE(this->barra.Modificada);
    EXPECT_EQ(textos, 1);
    // Esc keeps the code.
    TFormularioConsulta::Guion = [](TVentanaConsulta& v) {
        // The key moves the window to BARCELONA before Esc, so the unchanged 41 shows that a row
        // merely visited is not taken.
        v.Tecla('b', "b");
        v.Tecla(Qt::Key_Escape, {});
    };
    this->campo->ClickenBoton();
    EXPECT_EQ(this->codigo.Text(), "41");
    EXPECT_EQ(textos, 1);
}

TYPED_TEST(CodigoConsulta, ElWidgetMuestraLaDescripcion) {
    TEntradaConsulta w(AccesoDatos());
    w.Entrada->SetTitulo("Provincia");
    w.Logica().FicheroSalida = 6;
    w.Logica().CampoEntrada1 = "COD";
    w.Logica().CampoSalida1 = "NOM";
    w.Logica().Codigo().SetValor("08");
    GuardarCaptura(&w, "entrada_consulta");
    EXPECT_EQ(w.Salida->text(), "BARCELONA");
}

// Any code field: its lookup closed with Esc, by F12 or by the button, the
// code typed next is still read, an unknown one refused with its notice and
// the focus kept on the field, a known one described.
TYPED_TEST(CodigoConsulta, TrasCerrarLaConsultaConEscElCodigoTecleadoSeLee) {
    QWidget ventana;
    auto* fila = new QVBoxLayout(&ventana);
    auto* w = new TEntradaConsulta(AccesoDatos(), &ventana);
    w->Entrada->SetTitulo("Provincia");
    w->Logica().FicheroSalida = 6;
    w->Logica().CampoEntrada1 = "COD";
    w->Logica().CampoSalida1 = "NOM";
    w->Logica().CamposGrid = QString::fromUtf8("COD(50/Código),NOM(200/Provincia)");
    fila->addWidget(w);
    // The second field gives Tab somewhere to go; without it the focus could come back to the same
    // field and no exit would be seen.
    fila->addWidget(new TEntrada(&ventana));
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    TFormularioConsulta::Guion = [](TVentanaConsulta& v) { QTest::keyClick(v.TablaDatos, Qt::Key_Escape); };
    auto* edicion = w->Entrada->Edicion;
    // Four rounds, each way of opening with a refused and then an accepted code. They share one
    // widget, so every round begins with what the one before it left.
    for (bool conF12 : {true, false})
        for (const auto& [tecleado, aviso, queda, descripcion] :
             {std::tuple{"99", "Provincia inexistente", "", ""}, {"41", "", "41", "SEVILLA"}}) {
            SCOPED_TRACE(QString("%1 %2").arg(conF12 ? "F12" : "boton", tecleado).toStdString());
            this->dialogos.limpiar();
            w->Entrada->Foco();
            QApplication::processEvents();
            if (conF12)
                QTest::keyClick(edicion, Qt::Key_F12);
            else
                QTest::mouseClick(w->Boton, Qt::LeftButton);
            QTest::qWait(20);
            // The third round starts with "41" still in the field; without selecting it first,
            // "99" would be added to it and not replace it.
            edicion->selectAll();
            QTest::keyClicks(edicion, tecleado);
            // Tab goes to whatever holds the focus now, not straight to the edit, so a focus left
            // in the wrong place after the window closes makes the round fail.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(20);
            EXPECT_EQ(this->Avisos(), QString(aviso).isEmpty() ? QStringList() : QStringList{aviso});
            EXPECT_EQ(w->Entrada->Logica().Text(), queda);
            EXPECT_EQ(w->Salida->text(), descripcion);
            if (!QString(aviso).isEmpty())
                EXPECT_EQ(QApplication::focusWidget(), edicion);
        }
}

} // namespace
