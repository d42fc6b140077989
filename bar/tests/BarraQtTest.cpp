// A small data window (only in the tests) over catalogued file 5: entry
// fields bound to a bar, typed with the keyboard; leaving the last key reads
// the record; the function keys reach the bar of the window they are typed
// in and no other.

#include "bar/BarraQt.h"
#include "bar/tests/CamposVentana.h"
#include "bar/tests/ListaBotones.h"

#include "controls/EntradaQt.h"
#include "controls/MemoriaQt.h"
#include "controls/PanelesQt.h"
#include "controls/Tabla.h"
#include "controls/VentanasBusqueda.h"
#include "controls/tests/Capturas.h"
#include "controls/tests/RatonCombo.h"
#include "data/AccesoDatos.h"
#include "data/tests/Motores.h"
#include "platform/Dialogos.h"

#include "bar/ModeloGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTextBlock>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace pruebas;

QStringList BotonesVentana() {
    return ListaBotones({"1*", "2*", "5*", "3*"},
                        {"Diskette*Grabar modelo", "Borrado*Borrar modelo", "Nuevo*Inicializar pantalla",
                         "BAR49*Recalcular modelo", "Listado*Imprimir"});
}

// The sample window: a bar and five fields of file 5.
class VentanaPrueba : public QWidget {
public:
    TBarra* Barra1;
    TEntrada *Ano, *Emp, *Per, *Nom, *Imp;
    QTableView* Grid;
    QList<int> funciones;

    VentanaPrueba() {
        resize(640, 220);
        Barra1 = new TBarra(1, this);
        auto campo = [this](const QString& field, const QString& titulo, TEntradaTipo tipo, int y) {
            return CampoDeBarra(this, 1, field, titulo, tipo, {10, y});
        };
        Ano = campo("ANO", "Ejercicio", TEntradaTipo::Entero, 50);
        Emp = campo("EMP", "Empresa", TEntradaTipo::Entero, 78);
        Per = campo("PER", "Periodo", TEntradaTipo::Texto, 106);
        Nom = campo("NOM", "Nombre", TEntradaTipo::Texto, 134);
        Imp = campo("IMP", "Importe", TEntradaTipo::Importe, 162);
        TLogicaBarra& b = Barra1->Logica();
        Grid = new QTableView(this);
        Grid->setGeometry(260, 50, 370, 160);
        Grid->setFocusPolicy(Qt::NoFocus);
        Grid->verticalHeader()->hide();
        Barra1->SetGrid(Grid);
        b.ColumnasGrid = {"PER", "NOM", "IMP", "NOM_1_EMP"};
        b.TitulosGrid = {"Periodo", "Nombre", "Importe", "Empresa"};
        b.Fichero = 5;
        Barra1->VincularCampos();
        b.SetCampoClave(1, &Ano->Logica());
        b.SetCampoClave(2, &Emp->Logica());
        b.SetCampoClave(3, &Per->Logica());
        b.CampoFoco = &Nom->Logica();
        b.Botones = BotonesVentana();
        b.OnFuncion = [this](int f) { funciones << f; };
        Barra1->Construir();
        b.Inicializar();
        Barra1->Refrescar();
    }
};

template <typename M> class VentanaConBarra : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2025, 3, "1T"}, {"NOM", "IMP"}, {"ALFA SL", 1234.5}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2025, 3, "2T"}, {"NOM", "IMP"}, {"ALFA SL", 880.0}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {3}, {"NOM"}, {"ALFA ASESORES SL"}));
    }
    static void Activar(QWidget* w) {
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    platform::DialogosGuion dialogos;
};
TYPED_TEST_SUITE(VentanaConBarra, MotoresTodos, NombresMotores);

TYPED_TEST(VentanaConBarra, TeclearLasClavesLeeElRegistro) {
    VentanaPrueba v;
    ASSERT_NO_FATAL_FAILURE(this->Activar(&v));
    v.Ano->Edicion->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(v.Ano->Edicion, "2025");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(v.Emp->Edicion, "3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(v.Per->Edicion->hasFocus());
    EXPECT_EQ(v.Grid->model()->rowCount(), 2); // the grid shows year 2025, company 3
    EXPECT_FALSE(v.Barra1->Iconos[1]->isEnabled()); // nothing to save yet
    QTest::keyClicks(v.Per->Edicion, "1T");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(v.Nom->Edicion->text(), "ALFA SL");
    EXPECT_EQ(v.Imp->Edicion->text(), "1.234,50");
    EXPECT_FALSE(v.Barra1->Logica().Insertar);
    EXPECT_TRUE(v.Barra1->Iconos[1]->isEnabled()); // save
    EXPECT_TRUE(v.Barra1->Iconos[2]->isEnabled()); // delete
    EXPECT_TRUE(v.Nom->Edicion->hasFocus());       // CampoFoco
    GuardarCaptura(&v, "ventana_barra");
    // F4 reaches this window's bar as code 4.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    EXPECT_EQ(v.funciones, QList<int>{4});
    // A click on the second row reads that record.
    QTest::mouseClick(v.Grid->viewport(), Qt::LeftButton, {}, v.Grid->visualRect(v.Grid->model()->index(1, 1)).center());
    EXPECT_EQ(v.Per->Text(), "2T");
    EXPECT_EQ(v.Imp->Text(), "880,00");
}

// A record read shows each field once: the fields cleared for the read and
// filled again with what they showed are not touched, a field that changes
// is set once; the window's own step after the read (which may show a
// notice, and with it the screen) finds the record already on screen.
TYPED_TEST(VentanaConBarra, LecturaMuestraCadaCampoUnaVez) {
    VentanaPrueba v;
    ASSERT_NO_FATAL_FAILURE(this->Activar(&v));
    // Types a field's value and leaves it with Tab.
    auto teclear = [](TEntrada* campo, const char* texto) {
        campo->Edicion->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(campo->Edicion, texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    };
    teclear(v.Ano, "2025");
    teclear(v.Emp, "3");
    teclear(v.Per, "1T");
    ASSERT_EQ(v.Imp->Edicion->text(), "1.234,50");
    int nombre = 0, importe = 0;
    QObject::connect(v.Nom->Edicion, &QLineEdit::textChanged, [&nombre] { ++nombre; });
    QObject::connect(v.Imp->Edicion, &QLineEdit::textChanged, [&importe] { ++importe; });
    QString vistoTrasLeer;
    v.Barra1->Logica().OnDespuesdeLeer = [&] {
        QApplication::processEvents();
        vistoTrasLeer = v.Imp->Edicion->text();
    };
    // The same record read again.
    teclear(v.Per, "1T");
    EXPECT_EQ(vistoTrasLeer, "1.234,50");
    EXPECT_EQ(nombre, 0);
    EXPECT_EQ(importe, 0);
    // Another record: the name stays, the amount is set once.
    teclear(v.Per, "2T");
    EXPECT_EQ(v.Imp->Edicion->text(), "880,00");
    EXPECT_EQ(vistoTrasLeer, "880,00");
    EXPECT_EQ(nombre, 0);
    EXPECT_EQ(importe, 1);
    EXPECT_EQ(v.Nom->Edicion->text(), "ALFA SL");
}

TYPED_TEST(VentanaConBarra, LasTeclasVanSoloALaBarraDeLaVentanaActiva) {
    VentanaPrueba uno;
    auto* dos = new VentanaPrueba;
    ASSERT_NO_FATAL_FAILURE(this->Activar(&uno));
    dos->show();
    ASSERT_NO_FATAL_FAILURE(this->Activar(dos));
    dos->Nom->Edicion->setFocus();
    QTest::keyClick(dos->Nom->Edicion, Qt::Key_F4);
    EXPECT_EQ(dos->funciones, QList<int>{4});
    EXPECT_TRUE(uno.funciones.isEmpty());
    delete dos; // its bar is freed with it
    ASSERT_NO_FATAL_FAILURE(this->Activar(&uno));
    uno.Nom->Edicion->setFocus();
    QTest::keyClick(uno.Nom->Edicion, Qt::Key_F4);
    QTest::keyClick(uno.Nom->Edicion, Qt::Key_F10);
    EXPECT_EQ(uno.funciones, QList<int>{4}); // F10: button 10 is off
}

} // namespace

namespace {

// Enter and F12 typed in a rich memo of a window with a bar are the memo's:
// a new line, the text properties. Enter in an entry field still moves on.
TEST(TeclasBarra, IntroYF12SonDeLaMemoria) {
    TAplicacion app;
    QWidget v;
    v.resize(500, 260);
    auto* barra = new TBarra(1, &v);
    QList<int> funciones;
    barra->Logica().OnFuncion = [&](int f) { funciones << f; };
    TEntrada* campo = CampoDeBarra(&v, 1, "NOM", "Nombre", TEntradaTipo::Texto, {10, 50});
    auto* memo = new TMemoria(&v);
    memo->Barra = 1;
    memo->setGeometry(10, 90, 400, 120);
    v.show();
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    memo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(memo, "uno");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "dos");
    EXPECT_EQ(memo->toPlainText(), "uno\ndos");
    EXPECT_TRUE(memo->hasFocus());

    bool dialogo = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TForm_MemoriaPropiedades*>(QApplication::activeModalWidget());
        dialogo = d != nullptr;
        if (d)
            d->Aceptar();
    });
    QTest::keyClick(memo, Qt::Key_F12);
    EXPECT_TRUE(dialogo);
    EXPECT_TRUE(funciones.isEmpty());

    campo->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(campo->Edicion, Qt::Key_Return);
    EXPECT_FALSE(campo->Edicion->hasFocus());
}

// Esc in a data window closes the window with its frame; an Esc that closes
// an open drop-down list closes only the list.
TEST(TeclasBarra, EscCierraLaVentanaYNoLaListaAbierta) {
    TAplicacion app;
    QMdiArea area;
    area.resize(700, 400);
    QPointer<QWidget> v = new QWidget;
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->resize(500, 200);
    new TBarra(1, v);
    TEntrada* clase = CampoDeBarra(v, 1, "CLA", "Clase", TEntradaTipo::Entero, {10, 50});
    clase->SetTipoEntrada(TTipoEntrada::TeOpciones);
    clase->SetItems({"Uno", "Dos"});
    TEntrada* nombre = CampoDeBarra(v, 1, "NOM", "Nombre", TEntradaTipo::Texto, {10, 80});
    QPointer<QMdiSubWindow> marco = area.addSubWindow(v);
    marco->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    marco->show();
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));

    ASSERT_TRUE(AbrirConRaton(clase->ComboBox()));
    EXPECT_TRUE(CerrarConEsc(clase->ComboBox()));
    ASSERT_TRUE(v);
    EXPECT_TRUE(marco && marco->isVisible());
    // Enter in the open list chooses its current row.
    ASSERT_TRUE(AbrirConRaton(clase->ComboBox()));
    QTest::keyClick(clase->ComboBox()->view(), Qt::Key_Down);
    QTest::keyClick(clase->ComboBox()->view(), Qt::Key_Down);
    QTest::keyClick(clase->ComboBox()->view(), Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(clase->ComboBox()->view()->isVisible());
    EXPECT_EQ(clase->Valor().toInt(), 2);

    nombre->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(nombre->Edicion, Qt::Key_Escape);
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_FALSE(v);
    EXPECT_FALSE(marco);
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST(DisposicionBarra, DetalleVerticalSalvoCambiarPosicion) {
    QWidget ventana;
    ventana.resize(600, 400);
    TBarra detalle(2, &ventana);
    detalle.SetTipoBarra(TiposdeBarra::Detalle1);
    EXPECT_TRUE(detalle.Vertical());
    EXPECT_EQ(detalle.width(), 39);
    EXPECT_EQ(detalle.Iconos[3]->geometry(), QRect(0, 70, 35, 35));
    detalle.SetCambiarPosicion(true);
    EXPECT_FALSE(detalle.Vertical());
    EXPECT_EQ(detalle.height(), 39);
    EXPECT_EQ(detalle.Iconos[3]->geometry(), QRect(70, 5, 35, 30));
}

TEST(DisposicionBarra, AbrirListadoDevuelveLaSalidaElegida) {
    TFormularioListar::Guion = [](TFormularioListar& l) {
        l.Tipo = l.NoExcel ? 2 : 5;
        return false;
    };
    QWidget ventana;
    TBarra barra(1, &ventana);
    EXPECT_EQ(barra.AbrirListado(), 5);
    barra.NoExcel = true;
    EXPECT_EQ(barra.AbrirListado(), 2);
    TFormularioListar::Guion = {};
}

TYPED_TEST(VentanaConBarra, CalculoSumaLaColumnaRedondeando) {
    VentanaPrueba v;
    EXPECT_DOUBLE_EQ(v.Barra1->Logica().Calculo(0, v.Imp->Logica()), 2114.5);
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2026, 1, "1T"}, {"IMP"}, {0.005}));
    EXPECT_DOUBLE_EQ(v.Barra1->Logica().Calculo(0, v.Imp->Logica()), 2114.51);
}

} // namespace

namespace {

TEST(DisposicionBarra, CuadernoConRePagYAvPag) {
    TAplicacion app;
    QWidget ventana;
    auto* cuaderno = new QTabWidget(&ventana);
    for (const char* t : {"Datos", "Importes", "Notas"})
        cuaderno->addTab(new QWidget, t);
    TBarra barra(1, &ventana);
    QList<int> paginas, funciones;
    barra.SetCuaderno(cuaderno, 0);
    barra.OnCuaderno = [&](int p) { paginas << p; };
    barra.Logica().OnFuncion = [&](int f) { funciones << f; };
    barra.Logica().SetOnTeclado(kVkAvPag, false);
    barra.Logica().SetOnTeclado(kVkAvPag, false);
    barra.Logica().SetOnTeclado(kVkAvPag, false); // already on the last page
    barra.Logica().SetOnTeclado(kVkRePag, false);
    EXPECT_EQ(paginas, (QList<int>{1, 2, 1}));
    EXPECT_EQ(funciones, (QList<int>{34, 34, 34, 31}));
    // A save starts on the first page, whatever it then decides.
    paginas.clear();
    barra.Logica().Grabacion();
    EXPECT_EQ(paginas, QList<int>{0});
    EXPECT_EQ(cuaderno->currentIndex(), 0);
}

TEST(DisposicionBarra, BotonDeAyuda) {
    TAplicacion app;
    QWidget ventana;
    ventana.resize(700, 300);
    TBarra barra(1, &ventana);
    int ayudas = 0;
    QList<int> funciones;
    barra.Logica().GenerarAyuda = [&] { ++ayudas; };
    barra.Logica().OnFuncion = [&](int f) { funciones << f; };
    barra.Logica().ColocarBotonAyuda();
    EXPECT_FALSE(barra.IconoAyuda->isHidden());
    EXPECT_EQ(barra.IconoAyuda->x(), 700 - 40);
    EXPECT_EQ(barra.IconoAyuda->toolTip(), "Visualizar la ayuda de la pantalla");
    barra.IconoAyuda->click();
    EXPECT_EQ(ayudas, 1);
    EXPECT_EQ(funciones, QList<int>{100});
}

// Every picture a button of the bar names is drawn: no button shows a
// stand-in word for its picture.
TEST(GlifosBarra, EveryButtonPictureIsDrawn) {
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 27, 28,
                  29, 30, 31, 32, 33, 34, 35, 36, 37, 49})
        EXPECT_TRUE(GlifoDibujado(QStringLiteral("BAR%1").arg(n))) << n;
    for (const char* nombre : {"Pantalla", "Aeat", "Adobe", "Nuevo", "Documento", "@2", "SPEE", "Pagina12"})
        EXPECT_TRUE(GlifoDibujado(QString::fromLatin1(nombre))) << nombre;
    EXPECT_FALSE(GlifoDibujado(QStringLiteral("Desconocido")));
}

// The moving buttons point the way they move: the arrow is narrow at its tip
// and wide at its base.
TEST(GlifosBarra, ArrowsPointTheWayTheyMove) {
    auto pintados = [](const QImage& i, bool columna, int n) {
        int cuenta = 0;
        for (int k = 0; k < 28; ++k)
            cuenta += qAlpha(columna ? i.pixel(n, k) : i.pixel(k, n)) > 128;
        return cuenta;
    };
    const struct {
        const char* recurso;
        bool horizontal; // the arrow lies along x
        int punta, base; // a column or row near its tip and one near its base
    } casos[] = {{"BAR9", true, 10, 16},
                 {"BAR10", true, 17, 11},
                 {"BAR13", false, 10, 16},
                 {"BAR11", false, 17, 11}};
    for (const auto& c : casos) {
        const QImage i = GlifoBarra(QString::fromLatin1(c.recurso)).pixmap(28, 28).toImage();
        EXPECT_LT(pintados(i, c.horizontal, c.punta), pintados(i, c.horizontal, c.base))
            << c.recurso;
        EXPECT_GT(pintados(i, c.horizontal, c.punta), 0) << c.recurso;
    }
}

} // namespace

namespace {

// The bar styles its grid when it is first initialised: a grid is created
// with bold cells and bold Tahoma titles, and the bar's grid shows its cells
// in regular Verdana 8, or, on a touch grid, in regular Arial Narrow 15 under
// regular Tahoma 14 titles.
TEST(EstiloGridBarra, FuentesDeLaRejillaDeLaBarra) {
    const struct {
        bool tactil;
        const char* celdas;
        int puntos;
        int puntosTitulo;
        bool tituloNegrita;
    } casos[] = {{false, "Verdana", 8, -1, true}, {true, "Arial Narrow", 15, 14, false}};
    TAplicacion app;
    for (const auto& c : casos) {
        QWidget ventana;
        TBarra barra(1, &ventana);
        auto* tabla = new TTabla(&ventana);
        EXPECT_TRUE(tabla->font().bold());
        EXPECT_EQ(tabla->horizontalHeader()->font().family(), "Tahoma");
        EXPECT_TRUE(tabla->horizontalHeader()->font().bold());
        tabla->Tactil = c.tactil;
        barra.SetGrid(tabla);
        barra.Logica().Inicializar();
        EXPECT_EQ(tabla->font().family(), c.celdas) << c.tactil;
        EXPECT_EQ(tabla->font().pointSize(), c.puntos) << c.tactil;
        EXPECT_FALSE(tabla->font().bold()) << c.tactil;
        EXPECT_EQ(tabla->horizontalHeader()->font().family(), "Tahoma") << c.tactil;
        if (c.puntosTitulo > 0) {
            EXPECT_EQ(tabla->horizontalHeader()->font().pointSize(), c.puntosTitulo);
        }
        EXPECT_EQ(tabla->horizontalHeader()->font().bold(), c.tituloNegrita) << c.tactil;
    }
}

} // namespace
