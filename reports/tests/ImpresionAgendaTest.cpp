// The agenda print over the shipped tax calendar: the events of the range
// chosen, one company's or all, ordered by day and then income tax, VAT,
// other returns and notes, with the notes' texts; the dates the dialog
// requires; nothing to print.

#include "reports/ImpresionAgenda.h"

#include "reports/Informe.h"
#include "reports/tests/EntornoInforme.h"

#include "companies/Agenda.h"
#include "companies/VentanaAgenda.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "controls/PanelesQt.h"
#include "platform/ClientDataSet.h"
#include "platform/paginas/Paginas.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using pruebas::TextosDe;

class ImpresionAgenda : public ::testing::Test {
protected:
    void SetUp() override {
        // The shipped calendar, from the installed template.
        e.app->DiscoPrograma = e.dir.path();
        e.app->RutaRaiz = "/QBX";
        QSqlQuery q(QSqlDatabase::database(e.conexion));
        TFichero f = *Catalogo().Definicion(kFicheroNotas);
        f.stNombre = "001144";
        ASSERT_TRUE(q.exec(TextoCrearTabla(q.driver(), DialectoDe(QSqlDatabase::database(e.conexion)), f)));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {1}, {"COMPLE", "MODMEN", "TIPREG"}, {"MENSUAL SA", "*", 1}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {2}, {"COMPLE", "TIPREG"}, {"TRIMESTRAL SL", 1}));
        RNota n;
        n.Fecha = 20250421;
        n.Empresa = 2;
        n.Titulo = "Llamar por el 303";
        n.Descripcion = "Traer las facturas";
        AnadirNota(n, 600);
        n.Empresa = 0;
        n.Titulo = "Revisar correo";
        n.Descripcion = "Sin empresa";
        AnadirNota(n, 615);
    }
    pruebas::TEntornoInforme e;
};

TEST_F(ImpresionAgenda, EventosDelRangoPorDiaYCategoria) {
    TF276 w;
    std::function<void(TF276&)> anterior = TF276::Impresion();
    int pedidas = 0;
    TF276::Impresion() = [&](TF276&) { ++pedidas; };
    w.Hoy = QDate(2025, 4, 23);
    w.show();
    QApplication::processEvents();
    w.Calendario->setSelectedDate(QDate(2025, 4, 23));
    QTest::mouseClick(w.BotonImprimir, Qt::LeftButton);
    TF276::Impresion() = anterior;
    EXPECT_EQ(pedidas, 1);
    EXPECT_EQ(w.FecIniImpresion, 20250421);
    EXPECT_EQ(w.FecFinImpresion, 20250518);
    EXPECT_EQ(w.EmpresaImpresion, 0);

    w.FecFinImpresion = 20250421; // one day
    auto t = TablaImpresionAgenda(w);
    ASSERT_TRUE(t);
    TInforme i;
    PrepararImpresionAgenda(i, *t, w);
    EXPECT_EQ(i.Titulo, "AGENDA");
    EXPECT_EQ(i.Linea2, "Desde: 21/04/2025");
    EXPECT_EQ(i.Linea3, "Hasta: 21/04/2025");
    platform::DocumentoPaginas doc;
    ASSERT_TRUE(i.ListarEn(doc, "FEC,TIPO,ID")) << i.ErrorListado().toStdString();
    const QStringList textos = TextosDe(doc);
    // The day's events: income tax first, then VAT, other returns, notes.
    QStringList tipos;
    for (const QString& x : textos)
        if (x == "Modelos I.R.P.F." || x == "Modelos I.V.A" || x == "Otros modelos" || x == "Nota personales")
            tipos << x;
    ASSERT_FALSE(tipos.isEmpty()) << textos.join('|').toStdString();
    QStringList ordenados = tipos;
    const QStringList orden{"Modelos I.R.P.F.", "Modelos I.V.A", "Otros modelos", "Nota personales"};
    std::stable_sort(ordenados.begin(), ordenados.end(),
                     [&](const QString& a, const QString& b) { return orden.indexOf(a) < orden.indexOf(b); });
    EXPECT_EQ(tipos, ordenados);
    EXPECT_EQ(tipos.count("Nota personales"), 2);
    EXPECT_TRUE(tipos.contains("Modelos I.V.A"));
    EXPECT_TRUE(textos.contains(QString::fromUtf8("DESCRIPCIÓN:")));
    EXPECT_TRUE(textos.contains("Traer las facturas"));
    EXPECT_TRUE(textos.contains("2  TRIMESTRAL SL"));
    EXPECT_TRUE(textos.contains(QString::fromUtf8("21 de Abril de 2025")) ||
                textos.join(' ').contains("21 de Abril de 2025"))
        << textos.join('|').toStdString();
    if (const QString carpeta = qEnvironmentVariable("QBX_CAPTURAS"); !carpeta.isEmpty()) {
        i.Inicializar();
        PrepararImpresionAgenda(i, *t, w);
        i.RutaPDF = QDir(carpeta).filePath("agenda.pdf");
        ASSERT_TRUE(i.Listar(kSalidaPdfRuta, "FEC,TIPO,ID"));
        QProcess::execute("pdftoppm", {"-r", "70", "-png", "-f", "1", "-l", "1", i.RutaPDF,
                                       QDir(carpeta).filePath("agenda_pdf")});
    }

    // Company 2 alone: its due dates and its note, not the note without one.
    w.EmpresaImpresion = 2;
    auto dos = TablaImpresionAgenda(w);
    ASSERT_TRUE(dos);
    for (dos->First(); !dos->Eof(); dos->Next())
        EXPECT_TRUE(dos->FieldByName("TXTEMP").AsString().startsWith("2  ")) << dos->FieldByName("TXTTRA").AsString().toStdString();
    TInforme j;
    PrepararImpresionAgenda(j, *dos, w);
    EXPECT_EQ(j.Linea1, "Empresa: TRIMESTRAL SL");
    // A range without events prints nothing.
    w.FecIniImpresion = w.FecFinImpresion = 20250426;
    EXPECT_FALSE(TablaImpresionAgenda(w));
}

// The four output buttons show their pictures whole, their texts in their
// tips, inside the dialog and clear of each other and of the fields.
TEST_F(ImpresionAgenda, LosBotonesDelDialogoSeVenEnteros) {
    TF276 w;
    TF276C d(w);
    d.show();
    QApplication::processEvents();
    const char* const textos[] = {"Listado por Pantalla", "Listado por Impresora", "Generación de Fichero PDF",
                                  "Envío por Correo Electrónico"};
    for (int f = 1; f <= 4; ++f) {
        QToolButton* b = d.Boton(f);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(textos[f - 1]));
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly) << f;
        EXPECT_FALSE(b->icon().isNull()) << f;
        EXPECT_GE(b->width(), b->iconSize().width()) << f;
        EXPECT_TRUE(d.rect().contains(b->geometry())) << f;
        EXPECT_FALSE(b->geometry().intersects(d.Empresa->geometry())) << f;
        if (f > 1)
            EXPECT_FALSE(b->geometry().intersects(d.Boton(f - 1)->geometry())) << f;
    }
}

TEST_F(ImpresionAgenda, ElDialogoPideLasFechas) {
    TF276 w;
    w.show();
    QApplication::processEvents();
    w.FecIniImpresion = 0;
    w.FecFinImpresion = 20250430;
    TF276C d(w);
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(d.Empresa->isVisible()); // no company chosen in the agenda
    // The four outputs show their captions whole, inside the dialog.
    for (int f = 1; f <= 4; ++f) {
        EXPECT_GE(d.Boton(f)->width(), d.Boton(f)->sizeHint().width()) << f;
        EXPECT_TRUE(d.rect().contains(d.Boton(f)->geometry())) << f;
    }
    QTest::mouseClick(d.Boton(1), Qt::LeftButton);
    EXPECT_EQ(e.dialogos.avisos(), QStringList({QString::fromUtf8("Deberá indicar la fecha a imprimir")}));
    EXPECT_EQ(w.TipoImpresion, 0);
    d.FechaInicial->SetValor(20250401);
    QTest::mouseClick(d.Boton(3), Qt::LeftButton);
    EXPECT_EQ(w.TipoImpresion, 3);
    EXPECT_EQ(w.FecIniImpresion, 20250401);

    w.EmpresaImpresion = 2;
    TF276C conEmpresa(w);
    conEmpresa.show();
    QApplication::processEvents();
    EXPECT_FALSE(conEmpresa.Empresa->isVisible());
}

// The print's company and a note's company are codes with lookup: an
// unknown company is refused when the field is left, with the field
// emptied, and nothing is printed or saved with it; a known one shows its
// name.
TEST_F(ImpresionAgenda, LaEmpresaDeLaImpresionYDeLaNotaSeBuscan) {
    TF276 w;
    w.show();
    QApplication::processEvents();
    w.FecIniImpresion = 20250401;
    w.FecFinImpresion = 20250430;
    TF276C d(w);
    d.show();
    QApplication::processEvents();
    auto teclear = [](TEntradaConsulta* c, const QString& texto, bool tab) {
        QTest::mouseClick(c->Entrada->Edicion, Qt::LeftButton);
        c->Entrada->Edicion->selectAll();
        QTest::keyClicks(c->Entrada->Edicion, texto);
        if (tab)
            QTest::keyClick(c->Entrada->Edicion, Qt::Key_Tab);
        QApplication::processEvents();
    };
    teclear(d.Empresa, "999", true);
    EXPECT_EQ(e.dialogos.avisos(), QStringList{"Empresa inexistente"});
    EXPECT_EQ(d.Empresa->Entrada->Text(), "");
    teclear(d.Empresa, "2", true);
    EXPECT_EQ(d.Empresa->Salida->text(), "TRIMESTRAL SL");
    e.dialogos.limpiar();
    // Typed and the output clicked at once.
    teclear(d.Empresa, "999", false);
    QTest::mouseClick(d.Boton(3), Qt::LeftButton);
    EXPECT_EQ(e.dialogos.avisos(), QStringList{"Empresa inexistente"});
    EXPECT_EQ(w.TipoImpresion, 0);
    EXPECT_EQ(w.EmpresaImpresion, 0);

    RNota nota;
    nota.Fecha = 20250422;
    TF276B n(nota);
    n.show();
    QApplication::processEvents();
    e.dialogos.limpiar();
    teclear(n.Empresa, "1", true);
    EXPECT_EQ(n.Empresa->Salida->text(), "MENSUAL SA");
    QTest::mouseClick(n.Titulo->Edicion, Qt::LeftButton);
    QTest::keyClicks(n.Titulo->Edicion, "Llamar");
    teclear(n.Empresa, "999", false);
    QTest::mouseClick(n.BotonGrabar, Qt::LeftButton);
    EXPECT_EQ(e.dialogos.avisos(), QStringList{"Empresa inexistente"});
    EXPECT_EQ(nota.Accion, 0);
    EXPECT_EQ(n.result(), 0);
}

// Esc in the print dialog of an agenda open in the main window's area
// closes the dialog and leaves the agenda, however often; an agenda that
// goes while its dialog is open takes the dialog with it, freed once.
TEST_F(ImpresionAgenda, EscEnElDialogoDejaLaAgendaYUnaAgendaQueSeVaSeLlevaElDialogo) {
    std::function<void(TF276&)> anterior = TF276::Impresion();
    TF276::Impresion() = [](TF276& a) { ImprimirAgenda(a); };
    QMdiArea area;
    area.resize(1100, 750);
    area.show();
    auto* w = new TF276;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = area.addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    QApplication::processEvents();
    QPointer<TF276> agenda = w;
    auto enElDialogo = [](std::function<void(QDialog*)> paso) {
        QTimer::singleShot(0, [paso] {
            QPointer<QDialog> d = dynamic_cast<TF276C*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            paso(d);
            // Never left open over the test.
            if (d && d->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                d->reject();
            }
        });
    };
    for (int vez = 0; vez < 4; ++vez) {
        enElDialogo([](QDialog* d) {
            QWidget* foco = d->focusWidget();
            QTest::keyClick(foco ? foco : d, Qt::Key_Escape);
        });
        QTest::mouseClick(agenda->BotonImprimir, Qt::LeftButton);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(agenda) << vez;
        EXPECT_TRUE(agenda->isVisible()) << vez;
        EXPECT_EQ(agenda->TipoImpresion, 0);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // The agenda closes (and is freed) while its dialog is still open.
    enElDialogo([sub](QDialog*) {
        sub->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    QTest::mouseClick(agenda->BotonImprimir, Qt::LeftButton);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(agenda);
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_TRUE(e.dialogos.avisos().isEmpty()) << e.dialogos.avisos().join(" / ").toStdString();
    TF276::Impresion() = anterior;
}

} // namespace
