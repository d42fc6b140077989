// The bar's buttons and keys: the Botones list, the user's rights of file
// 45013, clicks and function keys turned into function codes, the output
// strip's keyboard.

#include "bar/LogicaBarra.h"
#include "bar/tests/ListaBotones.h"

#include "data/tests/Motores.h"
#include "platform/Dialogos.h"

#include <gtest/gtest.h>

namespace {

using namespace pruebas;

// Drives TLogicaBarra directly, with no window, and checks what it leaves in its public fields and
// which callbacks it runs. ConstruirBarradeBotones turns the Botones list into the BotonX
// positions and the Iconos entries; after that, PulsarBoton and SetOnTeclado act on them and
// report through callbacks such as OnFuncion and Grabacion. A change of list, bar type, user or
// file is checked after another build, so the tests rebuild each time. The Botones fixture needs
// no database, while Derechos creates the users and rights tables and reads them through a real
// engine.
QStringList BotonesModelo() {
    return ListaBotones({"2*", "3*", "5*", "4*"},
                        {"Lupa*Consultar", "Diskette*Grabar modelo", "Borrado*Borrar modelo",
                         "Nuevo*Inicializar pantalla", "Listado*Imprimir", "BAR49*Recalcular modelo"});
}

// The callbacks record instead of acting: function codes are appended to funciones in order of
// arrival, and the save only adds to a counter and returns true. Tests compare the whole list, so
// an extra, lost or reordered code fails them.
class Botones : public ::testing::Test {
protected:
    void SetUp() override {
        barra.Botones = BotonesModelo();
        barra.OnFuncion = [this](int f) { funciones << f; };
        barra.Grabacion = [this] {
            ++grabaciones;
            return true;
        };
        barra.BorradoMaestro = [this](bool) {
            ++borrados;
            return true;
        };
    }
    TAplicacion app;
    platform::DialogosGuion dialogos;
    TLogicaBarra barra{1};
    QList<int> funciones;
    int grabaciones = 0, borrados = 0;
};

TEST_F(Botones, SeConstruyenDeLaLista) {
    barra.ConstruirBarradeBotones();
    EXPECT_EQ(barra.BotonGrabar, 2);
    EXPECT_EQ(barra.BotonBorrar, 3);
    EXPECT_EQ(barra.BotonImprimir, 5);
    EXPECT_EQ(barra.BotonNuevo, 4);
    EXPECT_TRUE(barra.Iconos[6].Activo);
    EXPECT_EQ(barra.Iconos[6].Icono, "BAR49");
    // A master bar adds the button's function key to the hint, so button 4 shows F4. The detail
    // type set below drops it on the next build.
    EXPECT_EQ(barra.Iconos[4].Sugerencia, "Inicializar pantalla (F4)");
    EXPECT_FALSE(barra.Iconos[7].Activo);
    barra.TipoBarra = TiposdeBarra::Detalle1;
    barra.ConstruirBarradeBotones();
    EXPECT_EQ(barra.Iconos[4].Sugerencia, "Inicializar pantalla");
    app.OpenOffice = true;
    // Entry 25 of the list is the text of button 6, which held BAR49 until now. With OpenOffice
    // set, both the icon and the hint of an Excel button are replaced, so "Hoja" does not appear.
    barra.Botones[25] = "Excel*Hoja";
    barra.ConstruirBarradeBotones();
    EXPECT_EQ(barra.Iconos[6].Icono, "BAR44");
    EXPECT_EQ(barra.Iconos[6].Sugerencia, "Generación de fichero OpenOffice");
}

TEST_F(Botones, TeclasDeFuncion) {
    barra.ConstruirBarradeBotones();
    barra.GrabarActivo = barra.BorrarActivo = true;
    // F1 is the save function; its own button 1 is on.
    EXPECT_TRUE(barra.SetOnTeclado(TeclaVirtual(Qt::Key_F1, false), false));
    EXPECT_EQ(grabaciones, 1);
    // Shift adds 100 to the function number: F6 with Shift reaches OnFuncion as 106. The F7
    // refused next leaves no code at all.
    EXPECT_TRUE(barra.SetOnTeclado(kVkF1 + 5, true)); // Shift+F6
    EXPECT_FALSE(barra.SetOnTeclado(kVkF1 + 6, false)); // F7: button 7 is off
    barra.DesactivarIcono(1);
    barra.SetOnTeclado(kVkF1, false);
    EXPECT_EQ(grabaciones, 1); // with button 1 off, F1 does nothing
    barra.SetOnTeclado(TeclaVirtual(Qt::Key_PageDown, false), false);
    barra.SetOnTeclado(TeclaVirtual(Qt::Key_Home, false), false);
    barra.SetOnTeclado(TeclaVirtual(Qt::Key_Up, false), false);
    // In order: F1, Shift+F6, Page Down, Home and Up. The refused F7 and the second F1 are absent.
    EXPECT_EQ(funciones, (QList<int>{1, 106, 34, 33, 43}));
}

// DesactivarEscape does not swallow the key: it stops the window from closing and sends code 27 to
// OnFuncion instead. By default it is the reverse, a close and no code.
TEST_F(Botones, EscapeCierraOEnviaVeintisiete) {
    int cierres = 0;
    barra.OnCerrarVentana = [&] { ++cierres; };
    barra.SetOnTeclado(kVkEscape, false);
    EXPECT_EQ(cierres, 1);
    EXPECT_TRUE(funciones.isEmpty());
    barra.DesactivarEscape = true;
    barra.SetOnTeclado(kVkEscape, false);
    EXPECT_EQ(cierres, 1);
    EXPECT_EQ(funciones, QList<int>{27});
}

TEST_F(Botones, NuevoPideConfirmacionConCambios) {
    barra.ConstruirBarradeBotones();
    int nuevos = 0;
    barra.OnNuevo = [&] { ++nuevos; };
    barra.PulsarBoton(4);
    EXPECT_EQ(nuevos, 1);
    barra.HayModificacion = true;
    // The answer is queued before the click, because the scripted dialog has to reply while
    // PulsarBoton is still running.
    dialogos.responder({false});
    barra.PulsarBoton(4);
    EXPECT_EQ(nuevos, 1);
    // A single question after two clicks shows that the first one, with nothing modified, did not
    // ask.
    EXPECT_EQ(dialogos.preguntas(),
              QStringList{QString::fromUtf8(kRegistroModificado) + "|" + QString::fromUtf8(kConfirmeInicializar)});
    // Code 4 is reported even when the user says no; only OnNuevo is held back.
    EXPECT_EQ(funciones, (QList<int>{4, 4}));
}

TEST_F(Botones, BotonDeListadosYSuTira) {
    barra.ConstruirBarradeBotones();
    barra.NoPantalla = barra.NoPDF = barra.NoExcel = true;
    int abiertas = 0;
    barra.OnAbrirBarraListados = [&] { ++abiertas; };
    barra.PulsarBoton(5);
    ASSERT_TRUE(barra.BarraListadosAbierta());
    EXPECT_EQ(abiertas, 1);
    // Three outputs are suppressed, which leaves two rows: 2 * 35 + 5 = 75 high.
    EXPECT_EQ(barra.BarraListar->Geometria(), QRect(140, 39, 160, 75));
    EXPECT_EQ(barra.BarraListar->OpcionActiva, kListadoImpresora);
    barra.SetOnTeclado(kVkAbajo, false);
    barra.SetOnTeclado(kVkAbajo, false); // already the last
    barra.SetOnTeclado(kVkIntro, false);
    EXPECT_FALSE(barra.BarraListadosAbierta());
    EXPECT_EQ(funciones, (QList<int>{5, 24}));
    // A window that refuses the listing.
    barra.OnComprobarListado = [](bool& si) { si = false; };
    barra.PulsarBoton(5);
    EXPECT_FALSE(barra.BarraListadosAbierta());
    // Still 5 and 24 from before: a refused listing does not even report the button's own code.
    EXPECT_EQ(funciones.size(), 2);
}

TEST_F(Botones, RecursosDeLosIconos) {
    EXPECT_EQ(RecursoDeIcono("Diskette"), "BAR15");
    EXPECT_EQ(RecursoDeIcono("BAR49"), "BAR49");
    EXPECT_EQ(RecursoDeIcono("SPEE"), "BAR35");
    EXPECT_EQ(RecursoDeIcono("Desconocido"), "");
}

// The detail bar's list gives save position 0 and the bar has no Grabacion callback of its own. F1
// still saves, because it goes through BarraRelacionada1 to the master, whose callback does the
// counting.
TEST_F(Botones, LaBarraDeDetalleGrabaPorSuMaestra) {
    barra.ConstruirBarradeBotones();
    barra.GrabarActivo = true;
    TLogicaBarra detalle{2};
    detalle.TipoBarra = TiposdeBarra::Detalle1;
    detalle.BarraRelacionada1 = &barra;
    detalle.Botones = ListaBotones({"0*", "1*", "0*", "2*"}, {"Diskette*Grabar", "Nuevo*Nueva línea"});
    detalle.ConstruirBarradeBotones();
    EXPECT_EQ(detalle.Iconos[1].Sugerencia, "Grabar"); // no key in a detail bar's hints
    detalle.SetOnTeclado(kVkF1, false);
    EXPECT_EQ(grabaciones, 1);
}

TEST_F(Botones, TeclasVirtuales) {
    EXPECT_EQ(TeclaVirtual(Qt::Key_F4, false), kVkF4);
    EXPECT_EQ(TeclaVirtual(Qt::Key_F10, false), kVkF10);
    // The second argument marks the numeric keypad: 5 there is 96 + 5 = 101, while on the main row
    // it is 53, the character code of '5'.
    EXPECT_EQ(TeclaVirtual(Qt::Key_5, true), 101);
    EXPECT_EQ(TeclaVirtual(Qt::Key_5, false), 53);
    EXPECT_EQ(TeclaVirtual(Qt::Key_Return, false), kVkIntro);
    EXPECT_EQ(TeclaVirtual(Qt::Key_Ntilde, false), kVkEnie);
}

// Rights of file 45013 in the common set.
class Derechos : public TPruebaMotor<MotorSet> {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp only returns from that function; the wrapper makes
        // this one stop too instead of going on without an engine.
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<MotorSet>::SetUp());
        TAplicacion& a = entorno.app();
        a.ConexionQBX = entorno.conexion();
        a.HayQBXComun = true;
        TablaFicheros().CerrarTodos();
        Catalogo().AnadirFichero(45002, false, "Usuarios");
        Catalogo().AnadirCampo(45002, "USU", 2, 0, true);
        Catalogo().AnadirCampo(45002, "NOM", 1, 40, false);
        Catalogo().AnadirFichero(45013, false, "Derechos por fichero");
        Catalogo().AnadirCampo(45013, "USU", 2, 0, true);
        Catalogo().AnadirCampo(45013, "PRO", 1, 6, true);
        Catalogo().AnadirCampo(45013, "FIC", 2, 0, true);
        Catalogo().AnadirCampo(45013, "GRA", 1, 1, false);
        Catalogo().AnadirCampo(45013, "BOR", 1, 1, false);
        ASSERT_NO_FATAL_FAILURE(CrearTabla(entorno.conexion(), Catalogo(), 45002, "QBX"));
        ASSERT_NO_FATAL_FAILURE(CrearTabla(entorno.conexion(), Catalogo(), 45013, "QBX"));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(45002, {7}, {"NOM"}, {"ANA"}));
        // The key values follow the key fields: user 7, program QBXIMP, file 5. An asterisk takes
        // the right away and an empty value leaves it, so this user may delete in file 5 but not
        // save.
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(45013, {7, "QBXIMP", 5}, {"GRA", "BOR"}, {"*", ""}));
        barra.Fichero = 5;
        barra.Botones = BotonesModelo();
    }
    TLogicaBarra barra{1};
};

TEST_F(Derechos, UsuarioSinDerechoDeGrabar) {
    entorno.app().NumeroUsuario = 7;
    barra.ConstruirBarradeBotones();
    EXPECT_EQ(barra.BotonGrabar, 0);
    EXPECT_FALSE(barra.Iconos[2].Activo);
    EXPECT_EQ(barra.BotonBorrar, 3);
    EXPECT_TRUE(barra.Iconos[3].Activo);
    barra.Fichero = 1; // no row for this file: everything allowed
    barra.ConstruirBarradeBotones();
    // The position comes back as 2 because each build starts again from the Botones list, not from
    // the 0 left by the previous one.
    EXPECT_EQ(barra.BotonGrabar, 2);
}

// Neither -1 nor 0 has a row in the rights table, so the number itself decides: -1 loses both
// buttons and 0 keeps both.
TEST_F(Derechos, SinNadieIdentificadoNadaEstaPermitido) {
    entorno.app().NumeroUsuario = -1;
    barra.ConstruirBarradeBotones();
    EXPECT_EQ(barra.BotonGrabar, 0);
    EXPECT_EQ(barra.BotonBorrar, 0);
    entorno.app().NumeroUsuario = 0; // the administrator
    barra.ConstruirBarradeBotones();
    EXPECT_EQ(barra.BotonGrabar, 2);
    EXPECT_EQ(barra.BotonBorrar, 3);
}

} // namespace

namespace {

// Rights that cannot be read (the common set's connection is gone) hide no
// button: the save and the deletion are refused with the reason.
TEST_F(Derechos, DerechosIlegiblesLoDicenSinEsconderBotones) {
    platform::DialogosGuion dialogos;
    entorno.app().NumeroUsuario = 7;
    entorno.app().ConexionQBX = QStringLiteral("qbx_no_abierta");
    // With the tables closed, the rights have to be read again through the connection name just
    // set, which is not open.
    TablaFicheros().CerrarTodos();
    barra.ConstruirBarradeBotones();
    EXPECT_EQ(barra.BotonGrabar, 2);
    EXPECT_TRUE(barra.Iconos[2].Activo);
    EXPECT_EQ(barra.BotonBorrar, 3);
    EXPECT_FALSE(barra.PuedeGrabar);
    EXPECT_FALSE(barra.ErrorDerechos.isEmpty());
    // Drops whatever the build may have shown, so that the single warning counted below belongs to
    // GrabacionRegistro.
    dialogos.limpiar();
    EXPECT_FALSE(barra.GrabacionRegistro());
    ASSERT_EQ(dialogos.avisos().size(), 1);
    EXPECT_TRUE(dialogos.avisos().first().startsWith(QString::fromUtf8(kDerechosIlegibles) + "|"))
        << dialogos.avisos().first().toStdString();
}

} // namespace

namespace {

// A report standing for the bar's Listado1: what it was asked to list.
class ListadoAnotado : public TListadoBarra {
public:
    explicit ListadoAnotado(int fichero) : fichero_(fichero) {}
    int Fichero() const override { return fichero_; }
    void Inicializar() override { ++inicializaciones; }
    // Appends instead of overwriting, so a choice listed twice would show as two entries.
    void Listar(int funcion, const QString& orden) override { listados << qMakePair(funcion, orden); }
    int inicializaciones = 0;
    QList<QPair<int, QString>> listados;

private:
    int fichero_;
};

// With a report, the strip's choice is listed through it (sorted by the
// grid's sort column when the report is over the bar's own file) and does
// not reach OnFuncion; without one it does. Without the spreadsheet the
// strip has four rows and the e-mail option still gives 24.
TEST_F(Botones, LaTiraListaPorElInformeDeLaBarra) {
    barra.ConstruirBarradeBotones();
    barra.Fichero = 5;
    barra.TieneGrid = true;
    barra.ColumnasGrid = {"PER", "NOM"};
    // Counted from 1: column 2 of {"PER", "NOM"} is NOM, the order expected when the report is
    // over file 5.
    barra.ColumnaOrdenacion = 2;
    barra.NoExcel = true;
    const struct {
        int ficheroInforme; // 0: no report
        const char* orden;
    } casos[] = {{5, "NOM"}, {7, ""}, {0, nullptr}};
    for (const auto& c : casos) {
        funciones.clear();
        ListadoAnotado informe(c.ficheroInforme);
        barra.Listado1 = c.ficheroInforme ? &informe : nullptr;
        barra.PulsarBoton(5);
        // Fatal on purpose, since the next line goes through BarraListar.
        ASSERT_TRUE(barra.BarraListadosAbierta());
        EXPECT_EQ(barra.BarraListar->Geometria().height(), 4 * 35 + 5);
        // The strip opens on its first row, so three Downs reach the fourth and last.
        for (int i = 0; i < 3; ++i)
            barra.SetOnTeclado(kVkAbajo, false);
        barra.SetOnTeclado(kVkIntro, false);
        EXPECT_FALSE(barra.BarraListadosAbierta());
        if (c.ficheroInforme) {
            EXPECT_EQ(informe.inicializaciones, 1);
            EXPECT_EQ(informe.listados, (QList<QPair<int, QString>>{{24, c.orden}})) << c.ficheroInforme;
            EXPECT_EQ(funciones, QList<int>{5}); // the button, not the choice
        } else {
            EXPECT_EQ(funciones, (QList<int>{5, 24}));
        }
    }
    // Each informe dies at the end of its pass while barra lives until the fixture is destroyed.
    // Clearing the pointer keeps barra from holding a dead report, whichever case comes last.
    barra.Listado1 = nullptr;
}

} // namespace
