// The outputs of a report over the installation as it ships: a tax id
// column on screen, in PDF and in the workbook; the preview asked from the
// advanced editor takes the user's clicks; letters with no printer end in
// the preview or a PDF, or in a notice, never in silence.
#include "reportgen/CartaRtf.h"
#include "reportgen/EjecucionInforme.h"
#include "reportgen/FuncionesGeneradorInformes.h"
#include "reports/Informe.h"
#include "reportgen/VentanaCartas.h"
#include "reportgen/VentanaInformes.h"
#include "reportgen/VentanaInformesAnteriores.h"
#include "reportgen/VentanaQueryAvanzado.h"
#include "reportgen/tests/CatalogoInstalado.h"
#include "reportgen/tests/ManejoVentanas.h"
#include "bar/tests/UsoReal.h"
#include "reports/VentanaPreview.h"
#include "platform/testsupport/Pdf.h"

#include <QApplication>
#include <QLabel>
#include <QWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTableWidget>
#include <QLineEdit>
#include <QInputDialog>
#include <QPixmap>
#include <QScreen>
#include <QSpinBox>
#include <QPagedPaintDevice>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

using namespace pruebas;

namespace {

class SalidasInstaladas : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(AbrirEntornoInstalado(entorno, temporales.path()), QString()); }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "VentanaPreview")
                w->close();
        QApplication::processEvents();
        BorrarTemporalesInforme();
        entorno.Cerrar();
    }
    // The position editor over the four columns of the installed companies
    // list, shown.
    static void AbrirEditorPosiciones(std::unique_ptr<TFormularioAjustarPosiciones>& dlg) {
        RDatosInforme d = DefinicionEmpresasInstalada("POS");
        auto inf = CrearDefinicionTInforme(d);
        RColumnasTInforme cols;
        CargarColumnasTInforme(*inf, d.Propiedades.AnchoMaximo, cols);
        ASSERT_EQ(cols.size(), 4);
        dlg = std::make_unique<TFormularioAjustarPosiciones>(cols, d.Propiedades.AnchoMaximo);
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    }
    // Saves what the user sees when QBX_CAPTURAS names a folder.
    static void capturar(QWidget* w, const QString& nombre) {
        const QString dir = qEnvironmentVariable("QBX_CAPTURAS");
        if (dir.isEmpty())
            return;
        // The whole screen where there is one (the windows as they lie),
        // else the window alone.
        QApplication::processEvents();
        QPixmap p = QGuiApplication::platformName() == "offscreen" ? QPixmap() : w->screen()->grabWindow(0);
        (p.isNull() ? w->grab() : p).save(QDir(dir).filePath(nombre));
    }
    TEntorno entorno{11};
    QTemporaryDir temporales;
    platform::DialogosGuion dialogos;
};

TEST_F(SalidasInstaladas, LaColumnaNifSaleEnPdfYEnPantalla) {
    RDatosInforme d = DefinicionEmpresasInstalada("NIF");
    const QString pdf = temporales.filePath("nif.pdf");
    ASSERT_TRUE(EjecutarInforme(d, 26, pdf)) << dialogos.avisos().join(";").toStdString();
    const QString texto = TextoPdf(pdf);
    EXPECT_TRUE(texto.contains(QRegularExpression("Alfa S\\.L\\.\\s+B11111111\\s+Sevilla"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("44444444A"));
    if (const QString dir = qEnvironmentVariable("QBX_CAPTURAS"); !dir.isEmpty())
        QFile::copy(pdf, QDir(dir).filePath("lista-con-nif.pdf"));
    // The preview shows the same page.
    ASSERT_TRUE(EjecutarInforme(d, 1, {}));
    TVentanaPreview_2015* v = VistaPreviaAbierta();
    ASSERT_NE(v, nullptr);
    QStringList enPantalla;
    for (const platform::ElementoPagina& e : v->PaginaMostrada().elementos)
        enPantalla << e.texto;
    EXPECT_TRUE(enPantalla.contains("B22222222")) << enPantalla.join("|").toStdString();
}

// A title wider than its amount column and the count of the grand total
// are given room for their whole text.
TEST_F(SalidasInstaladas, LosTitulosNoSeCortan) {
    RDatosInforme d = DefinicionEmpresasInstalada("TIT");
    d.Campos[2].TipoCampo = 14; // an amount column, right aligned
    d.Campos[2].Titulo = "Retenciones del modelo 115";
    d.Campos[0].TipoCampo = 14; // and the first one, at the page's edge
    d.Campos[0].Titulo = "Retenciones 115";
    ASSERT_TRUE(EjecutarInforme(d, 1, {}));
    TVentanaPreview_2015* v = VistaPreviaAbierta();
    ASSERT_NE(v, nullptr);
    int vistos = 0;
    for (const platform::ElementoPagina& e : v->PaginaMostrada().elementos)
        if (e.texto == "Retenciones del modelo 115" || e.texto == "Retenciones 115" || e.texto == "Total (4 registros)") {
            ++vistos;
            EXPECT_GE(e.caja.width(), platform::AnchoTexto(e.fuente, e.texto)) << e.texto.toStdString();
            EXPECT_GE(e.caja.left(), 0);
        }
    EXPECT_EQ(vistos, 3);
}

// In the band output each title stands over its own values: a code's title
// after a long title stays where its values start (the long one is drawn
// smaller instead), and a title that not even the smallest legible size
// holds is cut at that size, keeping the most of it.
TEST_F(SalidasInstaladas, CadaTituloSobreSusValores) {
    RDatosInforme d = DefinicionEmpresasSinColumnas("TSV");
    AnadirColumna(d, Columna(1, "COD", 2, 0, "Código de la empresa"));
    AnadirColumna(d, Columna(1, "PRO", 1, 10, "Provincia del domicilio fiscal"));
    AnadirColumna(d, Columna(1, "COD", 2, 0, "Código"));
    AnadirColumna(d, Columna(1, "COMPLE", 1, 40, "Nombre fiscal"));
    ASSERT_TRUE(EjecutarInforme(d, 1, {})) << dialogos.avisos().join(";").toStdString();
    TVentanaPreview_2015* v = VistaPreviaAbierta();
    ASSERT_NE(v, nullptr);
    const platform::Pagina pagina = v->PaginaMostrada();
    const platform::ElementoPagina* codigo = nullptr;
    const platform::ElementoPagina* empresa = nullptr;
    QList<double> valores; // lefts of the code values, by column
    for (const platform::ElementoPagina& e : pagina.elementos) {
        if (e.texto == QString::fromUtf8("Código"))
            codigo = &e;
        if (e.texto.startsWith(QString::fromUtf8("Código d")))
            empresa = &e;
    }
    ASSERT_NE(codigo, nullptr);
    ASSERT_NE(empresa, nullptr);
    // The second code column's values: those right of the province's start.
    QStringList vistos;
    for (const platform::ElementoPagina& e : pagina.elementos) {
        vistos << e.texto + "@" + QString::number(e.caja.left());
        if (e.caja.top() > codigo->caja.bottom() && QRegularExpression("^0*[1-4]$").match(e.texto).hasMatch() &&
            e.caja.left() > empresa->caja.right())
            valores << e.caja.left();
    }
    ASSERT_EQ(valores.size(), 4) << vistos.join(" | ").toStdString();
    for (double x : valores)
        EXPECT_NEAR(codigo->caja.left(), x, 1.0) << vistos.join(" | ").toStdString();
    // "Código de la empresa" in a code column: at the smallest legible size,
    // cut there, not at the list's size.
    EXPECT_EQ(empresa->fuente.puntos, 6) << empresa->texto.toStdString();
    EXPECT_TRUE(empresa->texto.startsWith(QString::fromUtf8("Código de "))) << empresa->texto.toStdString();
    if (empresa->texto != QString::fromUtf8("Código de la empresa"))
        EXPECT_TRUE(empresa->texto.endsWith(QString::fromUtf8("…"))) << empresa->texto.toStdString();
}

// The advanced editor is modal; the preview it asks for lies above it and
// answers the mouse.
TEST_F(SalidasInstaladas, LaVistaPreviaDelEditorAvanzadoSeUsa) {
    RDatosInforme d = DefinicionEmpresasInstalada("AVP");
    ASSERT_TRUE(GuardarInforme(d, false));
    auto* lista = new TVentanaInformes_2015(TListaInformes("QBXIMP", CatalogoInstalado(), 3));
    lista->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista));
    escribir(lista, "Codigo", "AVP");
    escribir(lista, "Nombre", "Empresas");
    pulsar(lista, "BotonListado");
    TVentanaQueryAvanzado* ed = lista->EditorAvanzado();
    ASSERT_NE(ed, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ed));
    ASSERT_EQ(QApplication::activeModalWidget(), ed);
    pulsar(ed, "Boton4");
    TVentanaPreview_2015* v = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "VentanaPreview" && w->isVisible())
                v = qobject_cast<TVentanaPreview_2015*>(w);
        return v != nullptr;
    }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    EXPECT_EQ(QApplication::activeModalWidget(), v);
    const int antes = v->Navegacion().Zoom;
    QTest::mouseClick(v->Boton("BotonZoomMas"), Qt::LeftButton);
    EXPECT_GT(v->Navegacion().Zoom, antes) << "the click reached the preview";
    capturar(v, "vista-previa-editor-avanzado.png");
    v->close();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), ed);
    ed->DatosInforme.Modificado = false;
    ed->close();
    lista->close();
}

// The position editor names a column laid over another as the user types
// its position, and asks before taking it.
TEST_F(SalidasInstaladas, ElEditorDePosicionesAvisaDeUnSolape) {
    std::unique_ptr<TFormularioAjustarPosiciones> editor;
    ASSERT_NO_FATAL_FAILURE(AbrirEditorPosiciones(editor));
    TFormularioAjustarPosiciones& dlg = *editor;
    auto* aviso = hijo<QLabel>(&dlg, "AvisoSolapes");
    EXPECT_FALSE(aviso->isVisible()) << aviso->text().toStdString();
    auto* p3 = hijo<QSpinBox>(&dlg, "Posicion3");
    p3->setFocus();
    p3->selectAll();
    QTest::keyClicks(p3, "30");
    QTest::keyClick(p3, Qt::Key_Tab);
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_TRUE(aviso->text().contains("se solapan")) << aviso->text().toStdString();
    capturar(&dlg, "editor-posiciones-solape.png");
    // On the page: dragging the province's panel 40 units to the right
    // moves its position; widening the fiscal name's panel moves the
    // columns after it with its edge.
    auto* lienzo = hijo<QWidget>(&dlg, "LienzoPosiciones");
    auto* p4 = hijo<QSpinBox>(&dlg, "Posicion4");
    auto* p2 = hijo<QSpinBox>(&dlg, "Posicion2");
    const int provincia = p4->value();
    {
        const QPoint desde = dlg.CajaColumna(3).center();
        QTest::mousePress(lienzo, Qt::LeftButton, {}, desde);
        QTest::mouseMove(lienzo, desde + QPoint(20, 0));
        QTest::mouseMove(lienzo, desde + QPoint(40, 0));
        QTest::mouseRelease(lienzo, Qt::LeftButton, {}, desde + QPoint(40, 0));
    }
    EXPECT_EQ(p4->value(), provincia + 40);
    const int nombre = p2->value();
    const int antes4 = p4->value();
    {
        // The right edge of the fiscal name.
        const QRect caja = dlg.CajaColumna(1);
        const QPoint borde(caja.right() - 1, caja.center().y());
        QTest::mousePress(lienzo, Qt::LeftButton, {}, borde);
        QTest::mouseMove(lienzo, borde + QPoint(25, 0));
        QTest::mouseRelease(lienzo, Qt::LeftButton, {}, borde + QPoint(25, 0));
    }
    EXPECT_EQ(p2->value(), nombre);
    EXPECT_EQ(p4->value(), antes4 + 25);
    capturar(&dlg, "editor-posiciones-pagina.png");
    dialogos.responder({false});
    pulsar(&dlg, "BotonAceptar");
    EXPECT_TRUE(dialogos.preguntas().last().contains("se solapan"));
    EXPECT_TRUE(dlg.isVisible());
    dialogos.responder({true});
    pulsar(&dlg, "BotonAceptar");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// The simple editor is modal over the main window that holds its list: the
// list and every other window of the main window wait (their buttons take
// no click) until the editor closes; the editor itself answers.
TEST_F(SalidasInstaladas, ElEditorSimpleDejaEsperandoALaVentanaPrincipal) {
    RDatosInforme d = DefinicionEmpresasInstalada("MOD");
    ASSERT_TRUE(GuardarInforme(d, false));
    pruebas::TPrincipalPrueba principal;
    auto* lista = principal.Abrir(new TVentanaInformes_2015(TListaInformes("QBXIMP", CatalogoInstalado(), 2)));
    auto* otra = principal.Abrir(new QPushButton("Otra ventana"));
    int pulsada = 0;
    QObject::connect(otra, &QPushButton::clicked, [&] { ++pulsada; });
    // A click as the user gives it: through the main window, where the
    // program's modal windows stop it.
    auto clic = [&](QWidget* w) {
        QWindow* ventana = principal.Principal.windowHandle();
        QTest::mouseClick(ventana, Qt::LeftButton, {}, ventana->mapFromGlobal(w->mapToGlobal(w->rect().center())));
        QApplication::processEvents();
    };
    clic(otra);
    ASSERT_EQ(pulsada, 1);
    escribir(lista, "Codigo", "MOD");
    escribir(lista, "Nombre", "Empresas");
    clic(hijo<QPushButton>(lista, "BotonListado"));
    TVentanaQuery_2015* ed = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* q = qobject_cast<TVentanaQuery_2015*>(w); q && q->isVisible())
            ed = q;
    ASSERT_NE(ed, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ed));
    EXPECT_EQ(QApplication::activeModalWidget(), ed);
    clic(otra);
    clic(hijo<QPushButton>(lista, "BotonListado"));
    EXPECT_EQ(pulsada, 1) << "a window of the main window took a click";
    int editores = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        editores += qobject_cast<TVentanaQuery_2015*>(w) && w->isVisible();
    EXPECT_EQ(editores, 1) << "the list opened a second editor";
    QTest::keyClick(ed, Qt::Key_Escape);
    QApplication::processEvents();
    clic(otra);
    EXPECT_EQ(pulsada, 2);
}

// On the page drawn in the position editor: a double click on a column asks
// for its title (the answer is taken, a cancel keeps the old one); widening
// a column with CONTROL held hands the difference to the next column only,
// which keeps its right edge and never gets narrower than 11; "Ayuda" says
// so.
TEST_F(SalidasInstaladas, ElEditorDePosicionesCambiaTitulosYAnchos) {
    std::unique_ptr<TFormularioAjustarPosiciones> editor;
    ASSERT_NO_FATAL_FAILURE(AbrirEditorPosiciones(editor));
    TFormularioAjustarPosiciones& dlg = *editor;
    auto* lienzo = hijo<QWidget>(&dlg, "LienzoPosiciones");

    // The title, typed into the question the double click opens.
    auto titular = [&](int i, const QString& texto, bool aceptar) {
        bool vista = false;
        QTimer::singleShot(50, [&] {
            auto* q = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!q)
                return;
            vista = q->windowTitle() == "Modificando el título" &&
                    q->labelText() == "Indique el nuevo título para la columna actual";
            auto* e = q->findChild<QLineEdit*>();
            e->selectAll();
            QTest::keyClicks(e, texto);
            QTest::keyClick(e, aceptar ? Qt::Key_Return : Qt::Key_Escape);
        });
        QTest::mouseDClick(lienzo, Qt::LeftButton, {}, dlg.CajaColumna(i).center());
        EXPECT_TRUE(vista);
    };
    const QString antes = dlg.Columnas()[1].Titulo;
    titular(1, "Nombre de la empresa", false);
    EXPECT_EQ(dlg.Columnas()[1].Titulo, antes);
    titular(1, "Nombre de la empresa", true);
    EXPECT_EQ(dlg.Columnas()[1].Titulo, "Nombre de la empresa");
    EXPECT_EQ(hijo<QTableWidget>(&dlg, "TablaPosiciones")->item(1, 1)->text(), "Nombre de la empresa");

    // CONTROL held while the right edge of column 2 is dragged.
    auto ensanchar = [&](int i, int dx) {
        const QRect caja = dlg.CajaColumna(i);
        const QPoint borde(caja.right() - 1, caja.center().y());
        QTest::mouseEvent(QTest::MousePress, lienzo, Qt::LeftButton, Qt::ControlModifier, borde);
        QTest::mouseEvent(QTest::MouseMove, lienzo, Qt::NoButton, Qt::ControlModifier, borde + QPoint(dx / 2, 0));
        QTest::mouseEvent(QTest::MouseMove, lienzo, Qt::NoButton, Qt::ControlModifier, borde + QPoint(dx, 0));
        QTest::mouseEvent(QTest::MouseRelease, lienzo, Qt::LeftButton, Qt::ControlModifier, borde + QPoint(dx, 0));
    };
    auto* p3 = hijo<QSpinBox>(&dlg, "Posicion3");
    auto* p4 = hijo<QSpinBox>(&dlg, "Posicion4");
    const int ancho2 = dlg.CajaColumna(1).width(), pos3 = p3->value(), pos4 = p4->value();
    const int fin3 = dlg.CajaColumna(2).right();
    ensanchar(1, 20);
    EXPECT_EQ(dlg.CajaColumna(1).width(), ancho2 + 20);
    EXPECT_EQ(hijo<QTableWidget>(&dlg, "TablaPosiciones")->item(2, 3)->text().toInt(),
              dlg.CajaColumna(2).width());
    EXPECT_EQ(p3->value(), pos3 + 20);
    EXPECT_EQ(dlg.CajaColumna(2).right(), fin3);
    EXPECT_EQ(p4->value(), pos4) << "the columns after the next one stay";
    ensanchar(1, 2000);
    EXPECT_GE(dlg.CajaColumna(2).width(), 11);
    EXPECT_EQ(dlg.CajaColumna(2).right(), fin3);
    EXPECT_EQ(p4->value(), pos4);
    capturar(&dlg, "editor-posiciones-control.png");

    EXPECT_EQ(dlg.windowTitle(), "Ajustar posición columnas informe");
    EXPECT_EQ(hijo<QPushButton>(&dlg, "BotonAceptar")->text(), "Grabar configuración");
    pulsar(&dlg, "BitBtn1");
    ASSERT_FALSE(dialogos.avisos().isEmpty());
    EXPECT_EQ(dialogos.avisos().last(),
              "Si al redimensionar mantenemos pulsada la tecla CONTROL, el tamaño ampliado o reducido se "
              "asignará a la columna contigua");
}

// Letters with no printer: the user is offered the screen, then a PDF; a
// refusal of both is said.
TEST_F(SalidasInstaladas, CartasSinImpresoraNoAcabanEnSilencio) {
    TAplicacion& app = entorno.app();
    app.DiscoPrograma = app.DiscoDatos = temporales.path();
    app.RutaRaiz = "/QBX";
    app.FAplicacion = "QBXIMP";
    ASSERT_TRUE(QDir().mkpath(temporales.filePath("QBX/QBXIMP/DATOS")));
    QTextDocument plantilla;
    QTextCursor c(&plantilla);
    c.insertText("Estimada ");
    InsertarCampoCarta(c, "009_COMPLE");
    InsertarCampoCarta(c, "009_NADA");
    ASSERT_TRUE(GrabarCarta(RutaCarta("DOCS1"), plantilla));
    RInformeAnterior a;
    a.APL = "QBXIMP";
    a.COD = "S1";
    a.NOM = "Cartas";
    a.FIC = 1;
    a.CAM[0] = "COMPLE";
    TVentanaQueryAnterior g(a, CatalogoInstalado());
    g.DestinoDocumentos = [] { return std::unique_ptr<QPagedPaintDevice>(); }; // no printer installed
    int vistas = 0;
    QString enPantalla;
    g.VerDocumentos = [&](QTextDocument& cartas) {
        ++vistas;
        enPantalla = cartas.toPlainText();
    };
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));

    dialogos.responder({true}); // on screen
    pulsar(&g, "Boton4");
    EXPECT_TRUE(dialogos.preguntas().first().startsWith("No hay ninguna impresora disponible"));
    EXPECT_TRUE(dialogos.avisos().first().startsWith("Campos de la carta que no corresponden"));
    ASSERT_EQ(vistas, 1);
    EXPECT_TRUE(enPantalla.contains("Estimada Gamma S.A.")) << enPantalla.toStdString();

    dialogos.limpiar();
    g.RutaPdfDocumentos = temporales.filePath("cartas.pdf");
    dialogos.responder({false, true}); // not on screen: in a PDF
    pulsar(&g, "Boton4");
    EXPECT_EQ(dialogos.preguntas().size(), 2);
    EXPECT_TRUE(TextoPdf(g.RutaPdfDocumentos, false).contains("Estimada Delta"));

    dialogos.limpiar();
    dialogos.responder({false, false});
    pulsar(&g, "Boton4");
    ASSERT_FALSE(dialogos.avisos().isEmpty());
    EXPECT_TRUE(dialogos.avisos().last().startsWith("No se han impreso los documentos"));

    // The screen and PDF outputs are offered on their own as well.
    dialogos.limpiar();
    pulsar(&g, "Boton41");
    EXPECT_EQ(vistas, 2);
    EXPECT_TRUE(dialogos.preguntas().isEmpty());
    g.Modificado = false;
    g.close();
}

} // namespace
