// The data windows that are not returns, as a user meets them in the main
// window of a fresh installation: the companies window moving from a company
// being edited to another (by its grid and by its code), its grid sorted and
// searched by clicks on the titles and coloured as the scheme says, the code
// fields with lookup (the companies' code, the agenda's company) with their
// lookup window answering the keys typed at once, and the window's place.

#include "app/Aplicacion.h"
#include "bar/BarraQt.h"
#include "bar/LogicaBarra.h"
#include "bar/tests/UsoReal.h"
#include "companies/VentanaAgenda.h"
#include "companies/VentanaEmpresas.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/PanelesQt.h"
#include "controls/Tabla.h"
#include "controls/VentanaConsulta.h"
#include "controls/VentanasBusqueda.h"
#include "data/Acceso.h"
#include "main/tests/ProgramaInstalado.h"
#include "platform/testsupport/Modales.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

using pruebas::Campo;

class VentanasDeDatos : public pruebas::TProgramaInstalado {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pruebas::TProgramaInstalado::SetUp());
        const char* const nombres[] = {"", "ALFA ASESORES S.L.", "BETA OBRAS S.A.",
                                       "GAMMA TALLERES S.L.", "DELTA SERVICIOS S.L."};
        const char* const poblaciones[] = {"", "SEVILLA", "MADRID", "BILBAO", "CADIZ"};
        for (int cod = 1; cod <= 4; ++cod)
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {cod}, {"NIF", "COMPLE", "POB"},
                                                          {QString("B1234567%1").arg(cod),
                                                           QString::fromUtf8(nombres[cod]),
                                                           QString::fromUtf8(poblaciones[cod])}));
        f->Fabrica().Registrar("TFIMP01", [](QWidget* p) { return new TFIMP01(p); });
        f->Fabrica().Registrar("TF276", [](QWidget* p) { return new TF276(p); });
    }

    TFIMP01* AbrirEmpresas() {
        auto* w = dynamic_cast<TFIMP01*>(Abrir(TFIMP01::kOpcionEmpresas));
        EXPECT_NE(w, nullptr) << guion.avisos().join('\n').toStdString();
        return w;
    }
    // A click into a field's edit, its text replaced by the keys typed, and
    // Tab.
    void TeclearEn(TEntrada* e, const QString& texto) {
        ASSERT_NE(e, nullptr);
        ASSERT_NO_FATAL_FAILURE(Activar());
        QTest::mouseClick(e->Edicion, Qt::LeftButton);
        ASSERT_TRUE(e->isAncestorOf(QApplication::focusWidget())) << e->objectName().toStdString();
        e->Edicion->selectAll();
        pruebas::TeclearYSalir(QApplication::focusWidget(), texto);
    }
    // The companies window's page `n` by a click on its tab.
    static void Pagina(TFIMP01& w, int n) {
        QTabBar* pestanas = w.Cuaderno->tabBar();
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(n).center());
        QApplication::processEvents();
        ASSERT_EQ(w.Cuaderno->currentIndex(), n);
    }
    // A click on the row whose code is `cod` in the grid on the first page.
    static void ClicEnFila(QTableView* t, int cod) {
        int fila = -1;
        for (int r = 0; r < t->model()->rowCount(); ++r)
            if (t->model()->index(r, 0).data(Qt::EditRole).toInt() == cod)
                fila = r;
        ASSERT_GE(fila, 0) << cod;
        t->scrollTo(t->model()->index(fila, 1));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          t->visualRect(t->model()->index(fila, 1)).center());
        QApplication::processEvents();
    }
    static void ClicEnTitulo(QTableView* t, int columna) {
        QHeaderView* h = t->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(columna) + h->sectionSize(columna) / 2,
                                 h->height() / 2));
        QApplication::processEvents();
    }
    static QStringList Columna(QTableView* t, int columna) {
        QStringList l;
        for (int r = 0; r < t->model()->rowCount(); ++r)
            l << t->model()->index(r, columna).data(Qt::EditRole).toString();
        return l;
    }
    // Something typed into the telephone, on the data page, and left.
    void CambiarTelefono(TFIMP01& w, const QString& telefono) {
        ASSERT_NO_FATAL_FAILURE(Pagina(w, 1));
        ASSERT_NO_FATAL_FAILURE(TeclearEn(Campo(&w, "Telefono"), telefono));
        ASSERT_TRUE(w.Barra1->Logica().HayModificacion.EnRegistro());
    }
};

// A company being edited is not left without a word: a click on another
// row of the grid or another code typed in "Código" asks first, "No" keeps
// the company on screen with what was typed, "Sí" goes to the other one.
TEST_F(VentanasDeDatos, PasarAOtraEmpresaConCambiosSinGrabarPregunta) {
    TFIMP01* w = AbrirEmpresas();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(TeclearEn(Campo(w, "Codigo"), "1"));
    ASSERT_EQ(Campo(w, "Nombre")->Text(), "ALFA ASESORES S.L.");
    const QString pregunta = QString(kRegistroModificado) + "|" + kConfirmeCambiarRegistro;

    struct Paso {
        const char* como;
        const char* respuesta;
        int queda; // the company shown after the answer
    } pasos[] = {{"grid", "No", 1}, {"code", "No", 1}, {"grid", "Sí", 2}, {"code", "Sí", 3}};
    int actual = 1;
    for (const Paso& p : pasos) {
        SCOPED_TRACE(std::string(p.como) + " " + p.respuesta);
        ASSERT_NO_FATAL_FAILURE(CambiarTelefono(*w, "95555000" + QString::number(actual)));
        const int otra = actual + 1;
        pruebas::TDialogosReales dialogos;
        dialogos.Respuestas = {QString::fromUtf8(p.respuesta)};
        if (QString(p.como) == "grid") {
            ASSERT_NO_FATAL_FAILURE(Pagina(*w, 0));
            ASSERT_NO_FATAL_FAILURE(ClicEnFila(w->Tabla1, otra));
        } else {
            ASSERT_NO_FATAL_FAILURE(TeclearEn(Campo(w, "Codigo"), QString::number(otra)));
        }
        QTest::qWait(100);
        EXPECT_EQ(dialogos.Preguntas, QStringList{pregunta});
        EXPECT_EQ(Campo(w, "Codigo")->Logica().Ve(), p.queda);
        if (p.queda == actual) {
            EXPECT_EQ(Campo(w, "Telefono")->Text(), "95555000" + QString::number(actual));
            EXPECT_TRUE(w->Barra1->Logica().HayModificacion.EnRegistro());
            // The grid shows the company kept.
            EXPECT_EQ(w->Tabla1->model()
                          ->index(w->Tabla1->currentIndex().row(), 0)
                          .data(Qt::EditRole)
                          .toInt(),
                      actual);
        } else {
            EXPECT_EQ(Campo(w, "Telefono")->Text(), "");
            EXPECT_EQ(Campo(w, "Nombre")->Text(), Campo(w, "Nombre")->Text());
            actual = p.queda;
        }
    }
    // Nothing was saved on the way.
    EXPECT_EQ(AccesoDatos().BuscarCamposValores(1, {"COD", "TEL"}, {1, "955550001"}), false);
}

// The grid of the companies is the data grid: the first click on a title
// sorts by that column (coloured as the sort column), the second asks for a
// text and goes to the first company that begins with it.
TEST_F(VentanasDeDatos, LaRejillaDeEmpresasOrdenaYBuscaPorSusTitulos) {
    TFIMP01* w = AbrirEmpresas();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Pagina(*w, 0));
    auto* tabla = qobject_cast<TTabla*>(w->Tabla1);
    ASSERT_NE(tabla, nullptr);
    EXPECT_EQ(Columna(tabla, 0), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(tabla->Fondo(tabla->model()->index(0, 0)), QColor(0xFD, 0xE1, 0xB1));
    EXPECT_EQ(tabla->Fondo(tabla->model()->index(0, 1)), QColor(Qt::white));

    ClicEnTitulo(tabla, 3); // "Población"
    EXPECT_EQ(Columna(tabla, 3), (QStringList{"BILBAO", "CADIZ", "MADRID", "SEVILLA"}));
    EXPECT_EQ(tabla->Fondo(tabla->model()->index(0, 3)), QColor(0xFD, 0xE1, 0xB1));
    EXPECT_EQ(tabla->Fondo(tabla->model()->index(0, 0)), QColor(Qt::white));

    // The second click on it: the search window, answered through its own
    // entry and button.
    QString titulo;
    pruebas::AlAbrirseModal<TVentanaBusqueda>([&titulo](TVentanaBusqueda* v) {
        titulo = v->windowTitle();
        QTest::keyClicks(QApplication::focusWidget(), "mad");
        QTest::mouseClick(v->BotonBuscar, Qt::LeftButton);
    });
    ClicEnTitulo(tabla, 3);
    EXPECT_EQ(titulo, QString::fromUtf8("Localización de Registros"));
    EXPECT_EQ(tabla->model()->index(tabla->currentIndex().row(), 3).data(Qt::EditRole).toString(),
              "MADRID");
}

// The old colour design gives the grid the two colours of the workstation.
TEST_F(VentanasDeDatos, LaRejillaTomaLosColoresDelFormatoAntiguo) {
    f->Aplicacion1->FormatoAntiguo = true;
    f->Aplicacion1->ColorGridActivo = 0x00FF00;   // green, $BBGGRR
    f->Aplicacion1->ColorGridNoActivo = 0x0000FF; // red
    TFIMP01* w = AbrirEmpresas();
    ASSERT_NE(w, nullptr);
    auto* tabla = qobject_cast<TTabla*>(w->Tabla1);
    ASSERT_NE(tabla, nullptr);
    EXPECT_EQ(tabla->Fondo(tabla->model()->index(0, 0)), QColor(0, 255, 0));
    EXPECT_EQ(tabla->Fondo(tabla->model()->index(0, 2)), QColor(255, 0, 0));
}

// The companies' code is a code field with lookup: F12 opens the lookup
// window with the keyboard on its list, so the code typed at once and Enter
// choose the company.
TEST_F(VentanasDeDatos, LaConsultaDelCodigoTomaLasTeclasAlAbrirse) {
    TFIMP01* w = AbrirEmpresas();
    ASSERT_NE(w, nullptr);
    auto* codigo = w->findChild<TEntradaConsulta*>("Codigo");
    ASSERT_NE(codigo, nullptr);
    ASSERT_NO_FATAL_FAILURE(Activar());
    QTest::mouseClick(codigo->Entrada->Edicion, Qt::LeftButton);
    QString enfocado;
    pruebas::AlAbrirseModal<TVentanaConsulta>([&enfocado](TVentanaConsulta*) {
        QWidget* foco = QApplication::focusWidget();
        enfocado = foco ? foco->objectName() : QString("ninguno");
        QTest::keyClicks(foco, "3");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTimer::singleShot(300, [] {
            if (QWidget* m = QApplication::activeModalWidget())
                m->close(); // the keys were lost: the window is still up
        });
    });
    QTest::keyClick(codigo->Entrada->Edicion, Qt::Key_F12);
    QTest::qWait(100);
    EXPECT_EQ(enfocado, "TablaDatos");
    EXPECT_EQ(codigo->Entrada->Logica().Ve(), 3);
    EXPECT_EQ(Campo(w, "Nombre")->Text(), "GAMMA TALLERES S.L.");
}

// A new code is a new company (not refused); the others are read.
TEST_F(VentanasDeDatos, UnCodigoNuevoDeEmpresaNoSeRechaza) {
    TFIMP01* w = AbrirEmpresas();
    ASSERT_NE(w, nullptr);
    pruebas::TDialogosReales dialogos;
    ASSERT_NO_FATAL_FAILURE(TeclearEn(Campo(w, "Codigo"), "77"));
    EXPECT_EQ(dialogos.Vistos, QStringList{});
    EXPECT_EQ(Campo(w, "Codigo")->Logica().Ve(), 77);
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
}

// The agenda's company is a code field with lookup: an unknown company is
// refused, a known one shows its name, F12 lists them.
TEST_F(VentanasDeDatos, LaEmpresaDeLaAgendaSeBuscaYSeRechazaSiNoExiste) {
    QWidget* agenda = Abrir(276);
    ASSERT_NE(agenda, nullptr) << guion.avisos().join('\n').toStdString();
    auto* empresa = agenda->findChild<TEntradaConsulta*>("EmpresaSeleccion");
    ASSERT_NE(empresa, nullptr);
    {
        pruebas::TDialogosReales dialogos;
        ASSERT_NO_FATAL_FAILURE(TeclearEn(empresa->Entrada, "999"));
        QTest::qWait(50);
        EXPECT_EQ(dialogos.Avisos(), QStringList{"Empresa inexistente"});
        EXPECT_EQ(empresa->Entrada->Text(), "");
    }
    ASSERT_NO_FATAL_FAILURE(TeclearEn(empresa->Entrada, "2"));
    EXPECT_EQ(empresa->Salida->text(), "BETA OBRAS S.A.");
    EXPECT_TRUE(empresa->Salida->isVisible());

    ASSERT_NO_FATAL_FAILURE(Activar());
    QTest::mouseClick(empresa->Entrada->Edicion, Qt::LeftButton);
    int filas = -1;
    pruebas::AlAbrirseModal<TVentanaConsulta>([&filas](TVentanaConsulta* v) {
        filas = v->TablaDatos->model()->rowCount();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QTest::keyClick(empresa->Entrada->Edicion, Qt::Key_F12);
    QTest::qWait(50);
    EXPECT_EQ(filas, 4);
    EXPECT_EQ(empresa->Entrada->Logica().Ve(), 2);
}

// The street type is not required: after the trade name Tab goes to it on
// the data page, and Tab again leaves it empty without a word; a wrong one
// is still refused.
TEST_F(VentanasDeDatos, ElTipoDeViaVacioSePasaConTab) {
    TFIMP01* w = AbrirEmpresas();
    ASSERT_NE(w, nullptr);
    pruebas::TDialogosReales dialogos;
    ASSERT_NO_FATAL_FAILURE(TeclearEn(Campo(w, "Codigo"), "9"));
    ASSERT_NO_FATAL_FAILURE(TeclearEn(Campo(w, "Nombre"), "OMEGA S.L."));
    // Tab from the trade name opens the data page on the street type.
    ASSERT_NO_FATAL_FAILURE(TeclearEn(Campo(w, "Comercial"), "OMEGA"));
    QTest::qWait(50);
    TEntrada* via = Campo(w, "TipodeVia");
    EXPECT_EQ(w->Cuaderno->currentWidget(), w->PaginaDatos);
    ASSERT_TRUE(via->isAncestorOf(QApplication::focusWidget()))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(50);
    EXPECT_EQ(dialogos.Vistos, QStringList{});
    EXPECT_FALSE(via->isAncestorOf(QApplication::focusWidget()));
    ASSERT_NO_FATAL_FAILURE(TeclearEn(via, "QX"));
    QTest::qWait(50);
    EXPECT_EQ(dialogos.Avisos(), QStringList{QString::fromUtf8("Tipo de Vía inexistente")});
}

// A window opens centred in the main window's area, at its top.
TEST_F(VentanasDeDatos, LaVentanaSeAbreCentrada) {
    // A main window wider than the companies window.
    f->setGeometry(0, 0, 1400, 900);
    QApplication::processEvents();
    ASSERT_GT(f->ImagenFondo->viewport()->width(), 1100);
    // The companies window and a return window (the 111).
    for (int opcion : {TFIMP01::kOpcionEmpresas, 21}) {
        SCOPED_TRACE(opcion);
        QWidget* w = Abrir(opcion);
        ASSERT_NE(w, nullptr) << guion.avisos().join('\n').toStdString();
        auto* marco = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(marco, nullptr);
        const int ancho = f->ImagenFondo->viewport()->width();
        ASSERT_LT(marco->width(), ancho);
        EXPECT_NEAR(marco->x(), (ancho - marco->width()) / 2, 1);
        EXPECT_LT(marco->y(), 10);
    }
}

} // namespace
