// The older windows of return 202 on the frame of the earlier years,
// offscreen and driven as a user does, on SQLite and on Firebird: the keys
// handed over from another 202 window, the period and exercise routing,
// the formulas of each design, the file of each design byte for byte from
// the writer (with the payment-reference request of the design of 2010),
// the stamps on the return or in the control of returns, and the draft
// through the output-choice dialog.

#include "returns/instalments/VentanaModelo202.h"

#include "bar/BarraQt.h"
#include "bar/tests/CamposVentana.h"
#include "bar/tests/UsoReal.h"
#include "common/MostrarPDF.h"
#include "controls/EntradaQt.h"
#include "controls/tests/RatonCombo.h"
#include "output/ventanas/FormularioDocumentos.h"
#include "platform/testsupport/Pdf.h"
#include "returns/comun/NucleoModeloAntiguo.h"
#include "returns/comun/tests/ListaErroresFichero.h"
#include "returns/comun/tests/RotulosCasillas.h"
#include "returns/instalments/tests/ModuloFalso.h"
#include "returns/instalments/tests/Prueba202.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using namespace pruebas;

// Fixture shared by the tests of the older 202 windows, instantiated once for each database engine
// in the type list. It opens a window as if another 202 window had handed over the keys, and reads
// back what the filing run leaves in the working folder.
template <typename M> class VentanasAntiguas202 : public TPrueba202<M> {
protected:
    // The exercise and period travel through ParametrosActual, not through the constructor, so
    // both have to be set before the window is built. When a list is passed in abiertas, the
    // numbers of the options the window asks to open are added to it; an empty list then means
    // that the window kept the return for itself.
    template <class W> std::unique_ptr<W> Abrir(int ano, int periodo, QList<int>* abiertas = nullptr) {
        ParametrosActual().AnoPaso202 = ano;
        ParametrosActual().PeriodoPaso202 = periodo;
        return AbrirVentana202<W>(abiertas);
    }
    // QDir sorts by name when no order is given, so tests can compare the result with a fixed
    // list. A file the run should not have made shows up here as an extra entry.
    QStringList Ficheros() const { return QDir(this->carpeta.path()).entryList(QDir::Files); }
    QByteArray Escrito(const QString& nombre) const { return Contenido(QDir(this->carpeta.path()).filePath(nombre)); }
    // The windows of 2012 to 2014 are paid by a charge to the account or by
    // direct debit: a company paying in cash starts with no form, the list the
    // user opens offers only those two, and the form chosen with the mouse is
    // the one stored and shown again.
    template <class W> void PagoPorBanco(int ano) {
        // The company's payment form is changed before the window opens, because a new return
        // starts from it. Exactly one row must change; otherwise the window would start with
        // another form and the check for 0 below would say nothing about cash.
        ASSERT_EQ(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {15}, {"MODPAG"},
                                                         {kPagoEfectivo}),
                  1);
        EmpresaGrabada(15);
        auto w = this->template Abrir<W>(ano, 2);
        QComboBox* combo = w->FormaPago->ComboBox();
        ASSERT_NE(combo, nullptr);
        // Cash is not among the forms this window offers, so the company's form is not carried
        // over and the field starts at 0, which is the blank first row of the list.
        EXPECT_EQ(w->FormaPago->Logica().Ve(), 0) << ano;
        QStringList filas;
        for (int i = 0; i < combo->count(); ++i)
            filas << combo->itemText(i);
        EXPECT_EQ(filas,
                  (QStringList{QString(), "Adeudo en cuenta", QString::fromUtf8("Domiciliación")}))
            << ano;
        // Each pair is a row of the list and the value the field must take from it. Row numbers
        // and payment constants are separate things, so the mapping is checked for both rows.
        // Direct debit comes last on purpose: it is the choice still standing when the return is
        // saved, and the one expected in the table.
        const QPair<int, int> casos[] = {{1, kPagoAdeudo}, {2, kPagoDomiciliacion}};
        for (const auto& [fila, valor] : casos) {
            ASSERT_TRUE(ElegirConRaton(combo, fila)) << fila;
            QApplication::processEvents();
            EXPECT_EQ(w->FormaPago->Logica().Ve(), valor) << ano << " " << fila;
        }
        if (qEnvironmentVariableIsSet("QBX_CAPTURAS"))
            w->grab().save(
                QDir(qEnvironmentVariable("QBX_CAPTURAS")).filePath(w->objectName() + "Pago.png"));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
        Pulsar(w->Barra1->Iconos[1]);
        // Insertar turns false once the return exists in the table, so this shows that the save
        // went through. If it did not, the notices shown are printed to tell why.
        EXPECT_FALSE(w->Barra1->Logica().Insertar)
            << this->dialogos.avisos().join('\n').toStdString();
        // The row is read straight from the table by its key, without going through the window, so
        // that a value merely kept on screen cannot pass for a stored one.
        TDatosModelo l;
        ASSERT_TRUE(
            LeerModelo(kFicheroModelo202, CasillasModelo202_15(), Clave202(ano, 2, 1, 15), l));
        EXPECT_EQ(l.FormaPago, kPagoDomiciliacion) << ano;
        // The first window is destroyed before the second opens with the same keys, so the form
        // shown next has to come from the saved return. The company still pays in cash, which
        // would give 0 again.
        w.reset();
        auto otra = this->template Abrir<W>(ano, 2);
        EXPECT_EQ(otra->FormaPago->Logica().Ve(), kPagoDomiciliacion) << ano;
        EXPECT_EQ(otra->FormaPago->ComboBox()->currentText(), QString::fromUtf8("Domiciliación"))
            << ano;
    }
};

TYPED_TEST_SUITE(VentanasAntiguas202, MotoresSetYFirebird, NombresMotores);

// The PDF files shown when the user asks for the draft (F7) and chooses a
// PDF in the output-choice dialog.
QStringList BorradorEnPdf(TVentanaModeloAntiguo& w) {
    QStringList mostrados;
    // The viewer is replaced by one that records the path and reports 0, so no PDF program is
    // started. The previous viewer is kept because the replacement writes into a local list: it
    // must be put back before this function returns, or a later draft would write into a list that
    // no longer exists.
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        return 0;
    });
    w.AlMostrarDocumentos = [](TVentanaDocumentos& v) { v.BotonPulsado(kDocPDF); };
    Pulsar(w.Barra1->Iconos[TVentanaModeloAntiguo::kFuncionBorradorAntiguo]);
    InstalarMostrarPDF(visor);
    // An empty list means that no PDF was shown. Callers therefore check for exactly one entry
    // before they take the first.
    return mostrados;
}

// --- 2013 and 2014 ---------------------------------------------------------------------

TYPED_TEST(VentanasAntiguas202, The2014WindowComputesItsThirdBlockAndFilesItsPagesByIBAN) {
    auto w = this->template Abrir<TFModelo202_2014>(2014, 2);
    EXPECT_EQ(w->objectName(), "F152");
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2014);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 2);
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "2P");
    EXPECT_EQ(w->TipoGravamen()->Logica().Items.size(), 13);
    EXPECT_FALSE(w->Casilla(43)->isVisible());
    EXPECT_FALSE(w->PanelFichero->isVisible());
    // Box 19 is the whole base and box 20 the part of it charged at the lower rate of box 21. With
    // 400.000 and 300.000, the lower part gives 300.000 x 17% = 51.000 and the remaining 100.000 x
    // 21% = 21.000, together the 72.000 of box 26. Box 42 is then taken off: 72.000 - 2.000 =
    // 70.000.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(19), "400000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(20), "300000"));
    EXPECT_DOUBLE_EQ(w->Casilla(21)->Logica().V(), 17);
    EXPECT_DOUBLE_EQ(w->Casilla(24)->Logica().V(), 21);
    EXPECT_EQ(w->Casilla(26)->Text(), "72.000,00");
    EXPECT_EQ(w->Casilla(34)->Text(), "72.000,00");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(42), "2000"));
    EXPECT_EQ(w->Casilla(26)->Text(), "70.000,00");
    // More than 20 million: mark 10.
    Pulsar(w->Marca(10)->CheckBox());

    // The file button of the bar (function 6).
    QToolButton* fichero = w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionFicheroAntiguo];
    ASSERT_NE(fichero, nullptr);
    // The answer is queued before the click, because the question comes up while the click is
    // being handled and the run has finished when Pulsar returns.
    this->dialogos.responder({false});
    Pulsar(fichero);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Ficheros(), QStringList{"15_202_2014_2P.202"});
    TDatosModelo l;
    ASSERT_TRUE(LeerModelo(kFicheroModelo202, CasillasModelo202_15(), Clave202(2014, 2, 1, 15), l));
    EXPECT_DOUBLE_EQ(l.Importe("DUV"), 70000);
    // Dates are stored as whole numbers in year, month, day order: 20160718 is 18 July 2016, the
    // day these windows are given as today. Filing stamps this date on the return's own row,
    // whereas the designs up to the first period of 2012 stamp the control of returns.
    EXPECT_EQ(l.FECFIC, 20160718);
    // The record is built again from the stored return to look at single fields: mark 10 must
    // arrive as 2 in CifraNegocios, and the account as the full IBAN. A byte comparison alone
    // would not show this, since both files come from the same writer.
    const RegistroModelo202 r = RegistroFicheroModelo202(l, CargarEmpresaModelo(15), "", TDiseno202::Desde2013);
    EXPECT_EQ(r.CifraNegocios, 2);
    EXPECT_EQ(r.CCC, kIBAN202);
    EXPECT_DOUBLE_EQ(r.AIngresar, 70000);
    QTemporaryDir otra;
    // The expected file is made by the writer from the row just read back, in a folder of its own
    // so that it cannot overwrite the window's file. Escribir returns the errors found, so an
    // empty result means it was written. The slash is added because QTemporaryDir gives its path
    // without one.
    ASSERT_TRUE(FicheroModelo202(l, CargarEmpresaModelo(15), TDiseno202::Desde2013).Escribir(otra.path() + "/").isEmpty());
    const QByteArray esperado = Contenido(QDir(otra.path()).filePath("15_202_2014_2P.202"));
    EXPECT_EQ(this->Escrito("15_202_2014_2P.202"), esperado);
    EXPECT_TRUE(esperado.contains("<T20201>") && esperado.contains("<T20202>"));
    EXPECT_TRUE(esperado.contains(kIBAN202)) << esperado.toStdString();
}

TYPED_TEST(VentanasAntiguas202, The2014WindowHandsLaterExercisesAndEarlierPeriodsOver) {
    QList<int> abiertas;
    auto w = this->template Abrir<TFModelo202_2014>(2014, 1, &abiertas);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2015"));
    // Leaving the exercise field is enough to trigger the hand-over. The window asks for the other
    // option and leaves the typed year in AnoPaso202, from where the next window takes it.
    EXPECT_EQ(abiertas, QList<int>{kOpcion202Desde2015});
    EXPECT_EQ(ParametrosActual().AnoPaso202, 2015);

    abiertas.clear();
    // The exercise of 2013 is split between two windows: period 3 belongs to this one, period 2 to
    // the window of 2012. Opening on period 3 must therefore ask for nothing, and choosing period
    // 2 must hand over both year and period. The list is emptied first because the first window is
    // still alive and uses the same one.
    auto v = this->template Abrir<TFModelo202_2014>(2013, 3, &abiertas);
    EXPECT_TRUE(abiertas.isEmpty());
    EXPECT_EQ(v->Periodo->Logica().Ve(), 3);
    ASSERT_TRUE(ElegirConRaton(v->Periodo->ComboBox(), 2)); // 2P of 2013
    QApplication::processEvents();
    EXPECT_EQ(abiertas, QList<int>{kOpcion202Desde2012});
    EXPECT_EQ(ParametrosActual().AnoPaso202, 2013);
    EXPECT_EQ(ParametrosActual().PeriodoPaso202, 2);
}

// --- 2012 and 2013 ----------------------------------------------------------------------

TYPED_TEST(VentanasAntiguas202, The2012WindowRefusesANegativeBaseAndNamesItsFileByPeriod) {
    auto w = this->template Abrir<TFModelo202>(2013, 2);
    EXPECT_EQ(w->objectName(), "F151");
    EXPECT_EQ(w->TipoGravamen()->Logica().Items.size(), 11);
    EXPECT_FALSE(w->Casilla(36)->isVisible());
    EXPECT_TRUE(w->Casilla(2)->isEnabled()); // open for every type
    // Box 2 is an amount taken off the result, not a rate: 10.000 x 18% = 1.800, less 20, gives
    // the 1.780 expected in box 3. It is filled in before the base so that the refused base is
    // tried with a deduction already present.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "20"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "-500"));
    EXPECT_EQ(this->dialogos.avisos().last(), "No se admiten importes negativos en la Base del Pago Fraccionado");
    EXPECT_DOUBLE_EQ(w->Casilla(1)->Logica().V(), 0);
    // After the refusal the base goes back to 0 and box 3 stays blank, although box 2 still holds
    // 20. A result of -20 here would mean that the formula ran without a base.
    EXPECT_EQ(w->Casilla(3)->Text(), "");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "10000"));
    EXPECT_EQ(w->Casilla(3)->Text(), "1.780,00");
    this->dialogos.responder({false});
    Pulsar(w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionFicheroAntiguo]);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    // This design names its file by company, period and year. The window of 2014 puts the return
    // number after the company and writes the period last, as in 15_202_2014_2P.202.
    EXPECT_EQ(this->Ficheros(), QStringList{"15_2_2013.202"});
    TDatosModelo l;
    ASSERT_TRUE(LeerModelo(kFicheroModelo202, CasillasModelo202_15(), Clave202(2013, 2, 1, 15), l));
    QTemporaryDir otra;
    ASSERT_TRUE(FicheroModelo202(l, CargarEmpresaModelo(15), TDiseno202::Desde2012).Escribir(otra.path() + "/").isEmpty());
    const QByteArray esperado = Contenido(QDir(otra.path()).filePath("15_2_2013.202"));
    EXPECT_EQ(this->Escrito("15_2_2013.202"), esperado);
    // The 20-digit account of the design.
    EXPECT_TRUE(esperado.contains("21000418450200051332")) << esperado.toStdString();
    // Finding the 20 digits is not enough, because an IBAN ends in the same digits. The full IBAN
    // must be absent as well, to show that the country code and check digits were left out.
    EXPECT_FALSE(esperado.contains(kIBAN202));
}

TYPED_TEST(VentanasAntiguas202, The2012To2014WindowsOfferOnlyTheAccountChargeAndTheDirectDebit) {
    // A failed ASSERT inside the helper leaves the helper alone, so the call is wrapped to stop
    // the test as well. The two runs share company 15 and its database but save under different
    // exercises, so the second still starts with a new return.
    ASSERT_NO_FATAL_FAILURE(this->template PagoPorBanco<TFModelo202_2014>(2014));
    ASSERT_NO_FATAL_FAILURE(this->template PagoPorBanco<TFModelo202>(2013));
}

TYPED_TEST(VentanasAntiguas202, TheDraftOfAnOlderWindowGoesWhereTheUserChooses) {
    QStringList mostrados;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        return 0;
    });
    auto w = this->template Abrir<TFModelo202_2014>(2014, 3);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
    QString asunto;
    // Closed without a choice: saved, nothing printed.
    w->AlMostrarDocumentos = [&](TVentanaDocumentos& v) { asunto = v.Asunto->text(); };
    Pulsar(w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionBorradorAntiguo]);
    // The subject is taken from inside the dialog, so it proves that the dialog did open. Without
    // it, the empty list on the next line would also pass if the button had done nothing.
    EXPECT_EQ(asunto, "Modelo 202 3/P. Ejercicio 2014");
    EXPECT_TRUE(mostrados.isEmpty());
    w->AlMostrarDocumentos = [&](TVentanaDocumentos& v) { v.BotonPulsado(kDocPDF); };
    Pulsar(w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionBorradorAntiguo]);
    // The earlier viewer is put back before the number of PDFs is checked, since a failed ASSERT
    // leaves the test at once and the installed viewer refers to the local list.
    InstalarMostrarPDF(visor);
    ASSERT_EQ(mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    const QString t = pruebas::TextoPdf(mostrados.first());
    for (const char* v : {"B12345674", "1.000,00", "180,00", "3P", "2014"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
}

// Inside a main window, with the program's own message windows answered by
// their buttons: each older window draws its draft on the two pages of its
// own design, the start of the period as day/month/year and no date line.
TYPED_TEST(VentanasAntiguas202, EachOlderWindowDrawsItsDraftOnTheFormOfItsDesign) {
    // One return for each of the two designs, with the caption its draft must carry. The years
    // 2013 and 2014 also decide which window class is built below.
    struct Caso {
        int ano, periodo;
        const char* diseno;
    };
    for (const Caso& c :
         {Caso{2013, 2, "Diseño 2012 a 2013"}, Caso{2014, 3, "Diseño 2013 a 2014"}}) {
        SCOPED_TRACE(c.ano);
        // These objects belong to one turn of the loop, so each design gets a new main window and
        // a new record of the messages shown.
        TDialogosReales reales;
        TPrincipalPrueba principal;
        // The keys are set by hand because the fixture's Abrir is not used here: the window has to
        // live inside the main window, which receives it as a plain pointer.
        ParametrosActual().AnoPaso202 = c.ano;
        ParametrosActual().PeriodoPaso202 = c.periodo;
        const auto hoy = [] { return QDate(2016, 7, 18); };
        // Both branches of a conditional expression need a common type and the two window classes
        // differ, so the first is cast to their shared base and the second converts to it.
        TFModelo202Antiguo* w =
            c.ano == 2013
                ? static_cast<TFModelo202Antiguo*>(principal.Abrir(new TFModelo202(nullptr, hoy)))
                : principal.Abrir(new TFModelo202_2014(nullptr, hoy));
        ASSERT_EQ(w->Ejercicio->Logica().Ve(), c.ano);
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
        ASSERT_NO_FATAL_FAILURE(
            Teclear(w->CampoModelo("FECINI"), "01/01/" + QString::number(c.ano)));
        // The JUS field lies further down the form, so the page is scrolled to it before the
        // capture; otherwise the picture would show the top of the form.
        w->Contenedor->ensureWidgetVisible(w->CampoModelo("JUS"));
        Capturar(&principal.Principal, QStringLiteral("202-%1-pagina2.png").arg(c.ano));
        const QStringList mostrados = BorradorEnPdf(*w);
        ASSERT_EQ(mostrados.size(), 1) << reales.Vistos.join('\n').toStdString();
        const QString copia =
            QDir::temp().filePath(QStringLiteral("qbx_borrador202_%1.pdf").arg(c.ano));
        // QFile::copy does not overwrite, so a copy left by an earlier run has to go first or the
        // old draft would stay in place.
        QFile::remove(copia);
        QFile::copy(mostrados.first(), copia);
        EXPECT_EQ(PaginasPdf(mostrados.first()), 2);
        const QString t = TextoPdf(mostrados.first());
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.diseno))) << t.toStdString();
        EXPECT_FALSE(t.contains(QString::fromUtf8("Diseño desde 2015"))) << t.toStdString();
        EXPECT_TRUE(t.contains("01/01/" + QString::number(c.ano))) << t.toStdString();
        // With today fixed at 18 July 2016, a date line would contain this text. Its absence shows
        // that these designs print none, unlike the design of 2010.
        EXPECT_FALSE(t.contains("de Julio de 2016")) << t.toStdString();
        for (const char* v : {"B12345674", "1.000,00", "180,00"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    }
}

// --- 2010 to the first period of 2012 ----------------------------------------------------

TYPED_TEST(VentanasAntiguas202, The2010WindowChecksAndRoutesItsTypedPeriod) {
    // The exercise of 2012 is split too: period 1 stays in this window and period 2 goes to the
    // window of 2012. Opening on period 1 must leave the list empty, so that the entry found later
    // comes from the typed period.
    QList<int> abiertas;
    auto w = this->template Abrir<TF71>(2012, 1, &abiertas);
    EXPECT_EQ(w->objectName(), "F71");
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2012);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 1);
    EXPECT_FALSE(w->TipoDeclaracion->isVisible());
    EXPECT_TRUE(abiertas.isEmpty());
    this->dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Periodo, "4"));
    EXPECT_TRUE(this->dialogos.avisos().contains(
        "Periodo incorrecto|Los periodos son <1> 20 abril <2> 20 octubre <3> 20 diciembre"))
        << this->dialogos.avisos().join('\n').toStdString();
    // A refused period is cleared, not put back to the earlier 1. With no period there is nothing
    // to route on, which is why no window is asked for until a valid one is typed.
    EXPECT_EQ(w->Periodo->Logica().Ve(), 0);
    EXPECT_TRUE(abiertas.isEmpty()); // 2012 without a period stays
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Periodo, "2"));
    EXPECT_EQ(abiertas, QList<int>{kOpcion202Desde2012});
    EXPECT_EQ(ParametrosActual().AnoPaso202, 2012);
    EXPECT_EQ(ParametrosActual().PeriodoPaso202, 2);
    // Nothing stored by any of it.
    EXPECT_FALSE(AccesoDatos().BuscarClave(kFicheroModelo202Antiguo, {2012, 1, 15}));
}

TYPED_TEST(VentanasAntiguas202, The2010WindowRefusesAnExerciseBeforeTheFirstDesign) {
    auto w = this->template Abrir<TF71>(2011, 1);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "1999"));
    EXPECT_TRUE(this->dialogos.avisos().contains("El modelo 202 no existe para ejercicios anteriores a 2002"))
        << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 0);
    // Without an exercise the return cannot be saved.
    EXPECT_FALSE(w->Barra1->Iconos[1]->isEnabled());
    EXPECT_FALSE(AccesoDatos().BuscarClave(kFicheroModelo202Antiguo, {1999, 1, 15}));
}

TYPED_TEST(VentanasAntiguas202, The2010WindowFilesItsPageWithThePaymentRequestAndStampsTheControl) {
    // Company 15 otherwise pays by direct debit. The form is changed before the window opens,
    // since the new return copies it from the company.
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {15}, {"MODPAG"}, {kPagoAdeudo}));
    EmpresaGrabada(15);
    auto w = this->template Abrir<TF71>(2011, 2);
    EXPECT_EQ(w->FormaPago->Logica().Ve(), kPagoAdeudo);
    // The first result is 50.000 x 25% = 12.500 in box 9. Taking off box 14 (2.000), box 15 (500)
    // and box 17 (1.000) leaves 9.000 in box 19. The 100,00 shown in box 16 is not subtracted; if
    // it were, the result would be 8.900.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(7), "50000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(8), "25"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(14), "2000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(15), "500"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(17), "1000"));
    EXPECT_EQ(w->Casilla(9)->Text(), "12.500,00");
    EXPECT_EQ(w->Casilla(16)->Text(), "100,00");
    EXPECT_EQ(w->Casilla(19)->Text(), "9.000,00");
    EXPECT_EQ(w->CampoModelo("DUV")->Text(), "9.000,00");
    EXPECT_FALSE(w->CampoModelo("NEG")->CheckBox()->isChecked());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->NRC, "nrc0000000000000000001"));
    // A plain save stamps the control of returns with its date alone.
    Pulsar(w->Barra1->Iconos[1]);
    // The control row is found by the return's key together with a number for the window: 11 here
    // and 7 for the window up to 2009. With the wrong number the search would miss the row.
    const QVariantList control = ClaveControlModelos(Clave202Antigua(2011, 2, 15), 11);
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroControlModelos, control));
    EXPECT_EQ(LeerCampo(kFicheroControlModelos, "FECGRA").toInt(), 20160718);
    EXPECT_EQ(LeerCampo(kFicheroControlModelos, "FECINT").toInt(), 0);

    this->dialogos.responder({false});
    Pulsar(w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionFicheroAntiguo]);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Ficheros(), (QStringList{"15_2_2011.202", "15_2_2011_202.NRC"}));
    // LeerCampo names a table and a field but no row, so it depends on the search made just before
    // it. The row is searched again after filing to read the new FECINT, which was 0 after the
    // plain save.
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroControlModelos, control));
    EXPECT_EQ(LeerCampo(kFicheroControlModelos, "FECINT").toInt(), 20160718);
    TDatosModelo l;
    const TClaveModelo k = Clave202Antigua(2011, 2, 15);
    ASSERT_TRUE(LeerModelo(kFicheroModelo202Antiguo, CasillasModelo202_10(), k, l));
    EXPECT_DOUBLE_EQ(l.Importe("DUV"), 9000);
    EXPECT_DOUBLE_EQ(l.Casilla(19), 9000);
    QTemporaryDir otra;
    ASSERT_TRUE(FicheroModelo202_10(l, CargarEmpresaModelo(15)).Escribir(otra.path() + "/").isEmpty());
    EXPECT_EQ(this->Escrito("15_2_2011.202"), Contenido(QDir(otra.path()).filePath("15_2_2011.202")));
    const QByteArray nrc = this->Escrito("15_2_2011_202.NRC");
    // The reference was typed in small letters and must reach the request in capitals, together
    // with the company's tax number.
    EXPECT_TRUE(nrc.contains("NRC0000000000000000001")) << nrc.toStdString();
    EXPECT_TRUE(nrc.contains("B12345674")) << nrc.toStdString();
}

TYPED_TEST(VentanasAntiguas202, The2010WindowPrintsItsDraftOverItsOwnPage) {
    QStringList mostrados;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        return 0;
    });
    auto w = this->template Abrir<TF71>(2011, 2);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "10000"));
    Pulsar(w->CampoModelo("GEMP")->CheckBox());
    QString asunto;
    w->AlMostrarDocumentos = [&](TVentanaDocumentos& v) {
        asunto = v.Asunto->text();
        v.BotonPulsado(kDocPDF);
    };
    Pulsar(w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionBorradorAntiguo]);
    InstalarMostrarPDF(visor);
    EXPECT_EQ(asunto, "Modelo 202 2/P. Ejercicio 2011");
    ASSERT_EQ(mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    const QString t = pruebas::TextoPdf(mostrados.first());
    for (const char* v : {"B12345674", "CONSTRUCCIONES LEVANTE SL", "10.000,00", "1.800,00", "2P", "2011",
                          "Diseño 2010 a 2012"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
}

// The date of issue typed writes the page's date line: the date alone in
// the design of 2010, after the company's town up to 2009; the draft of
// 2010 prints it at its foot.
TYPED_TEST(VentanasAntiguas202, TheDateOfIssueTypedWritesTheDateLineOfEachDesign) {
    {
        // The inner block closes the window of 2010 before the one of 2009 opens. Each window is
        // first checked with the date line made from today's date, so that the text after typing
        // is known to have changed.
        auto w = this->template Abrir<TF71>(2011, 2);
        ASSERT_TRUE(w->FechaEmision->isVisible());
        EXPECT_EQ(w->Pagina->Rotulo("EtiFecha"), "18 de Julio de 2016");
        ASSERT_NO_FATAL_FAILURE(Teclear(w->FechaEmision, "15/10/2011"));
        EXPECT_EQ(w->Pagina->Rotulo("EtiFecha"), "15 de Octubre de 2011");
        const QStringList mostrados = BorradorEnPdf(*w);
        ASSERT_EQ(mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
        EXPECT_TRUE(pruebas::TextoPdf(mostrados.first()).contains("15 de Octubre de 2011"));
    }
    auto w = this->template Abrir<TF13>(2009, 2);
    EXPECT_EQ(w->Pagina->Rotulo("EtiFechaPie"), "VALENCIA, a 18 de Julio de 2016");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->FechaEmision, "20/07/2009"));
    EXPECT_EQ(w->Pagina->Rotulo("EtiFechaPie"), "VALENCIA, a 20 de Julio de 2009");
}

// --- Up to 2009 ------------------------------------------------------------------------------

TYPED_TEST(VentanasAntiguas202, The2009WindowFilesItsLineAndRoutesLaterPeriods) {
    QList<int> abiertas;
    auto w = this->template Abrir<TF13>(2009, 2, &abiertas);
    EXPECT_EQ(w->objectName(), "F13");
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2009);
    // The result is 10.000 x 15% = 1.500. The 300 typed in box 16 must leave it as it is, both in
    // box 2 and in the amount to pay.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "10000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(16), "300"));
    EXPECT_EQ(w->Casilla(2)->Text(), "1.500,00");
    EXPECT_EQ(w->CampoModelo("DUV")->Text(), "1.500,00");
    this->dialogos.responder({false});
    Pulsar(w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionFicheroAntiguo]);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Ficheros(), QStringList{"15_2_2009.202"});
    TDatosModelo l;
    const TClaveModelo k = Clave202Antigua(2009, 2, 15);
    ASSERT_TRUE(LeerModelo(kFicheroModelo202Antiguo, CasillasModelo202_09(), k, l));
    QTemporaryDir otra;
    ASSERT_TRUE(FicheroModelo202_09(l, CargarEmpresaModelo(15)).Escribir(otra.path() + "/").isEmpty());
    const QByteArray esperado = Contenido(QDir(otra.path()).filePath("15_2_2009.202"));
    EXPECT_EQ(this->Escrito("15_2_2009.202"), esperado);
    EXPECT_EQ(esperado.size(), 972) << esperado.toStdString(); // one line of 970 and its end
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroControlModelos, ClaveControlModelos(k, 7)));
    EXPECT_EQ(LeerCampo(kFicheroControlModelos, "FECINT").toInt(), 20160718);

    // A wrong period is refused with the design's notice; a period of 2010
    // goes to the window of 2010.
    this->dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Periodo, "5"));
    EXPECT_TRUE(this->dialogos.avisos().contains(QString::fromUtf8("Periodo incorrecto|Periodos válidos: 1, 2, 3")))
        << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(w->Periodo->Logica().Ve(), 0);
    EXPECT_TRUE(abiertas.isEmpty());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Periodo, "3"));
    EXPECT_TRUE(abiertas.isEmpty());
    // An exercise of 2010 with the period proposed for July.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2010"));
    EXPECT_EQ(abiertas, QList<int>{kOpcion202Desde2010});
    EXPECT_EQ(ParametrosActual().AnoPaso202, 2010);
    // The period handed over is 2, not the 3 typed just before. Changing the exercise proposes the
    // period again from today's date, and the new window must receive that proposal.
    EXPECT_EQ(ParametrosActual().PeriodoPaso202, 2);
}


// Function 5 of the window up to 2009: the line of the return handed to the
// agency's print module (a fake one), with its additional sheet when the
// parameters ask for it; no folder is needed and no file is made; a clean
// run stamps FECLIS, a run with errors lists them and stamps nothing; direct
// debit on paper is refused before anything is saved.
TYPED_TEST(VentanasAntiguas202, The2009WindowPrintsThroughTheAgencysModule) {
    ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), 10));
    // This parameter asks for the additional sheet and is seen again below as /C:S among the
    // module's arguments. It is stored before the window opens.
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(10, {1}, {"HOJADI"}, {"*"}));
    TModuloFalso modulo;
    ParametrosActual().RutaFicherosAEAT.clear();
    auto w = this->template Abrir<TF13>(2009, 2);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "10000"));
    QToolButton* papel = w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionPapel];
    ASSERT_NE(papel, nullptr);
    const TClaveModelo k = Clave202Antigua(2009, 2, 15);
    // Company 15 pays by direct debit.
    this->dialogos.limpiar();
    Pulsar(papel);
    EXPECT_EQ(this->dialogos.avisos(), QStringList{QString::fromUtf8("El documento en papel no permite domiciliación")});
    // The module was given no arguments and the table has no row, so the refusal comes before both
    // the save and the print run.
    EXPECT_TRUE(modulo.Argumentos().isEmpty());
    EXPECT_FALSE(AccesoDatos().BuscarClave(kFicheroModelo202Antiguo, k.Valores()));

    ASSERT_TRUE(ElegirConRaton(w->FormaPago->ComboBox(), kPagoEfectivo));
    QApplication::processEvents();
    if (qEnvironmentVariableIsSet("QBX_CAPTURAS"))
        w->grab().save(QDir(qEnvironmentVariable("QBX_CAPTURAS")).filePath("F13.png"));
    this->dialogos.limpiar();
    Pulsar(papel);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString()
                                             << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty()) << this->dialogos.preguntas().join('\n').toStdString();
    TDatosModelo l;
    ASSERT_TRUE(LeerModelo(kFicheroModelo202Antiguo, CasillasModelo202_09(), k, l));
    const QByteArray linea = modulo.Entrada();
    EXPECT_EQ(linea.size(), 972) << linea.toStdString(); // the line of 970 and its end
    EXPECT_TRUE(linea.contains("B12345674")) << linea.toStdString();
    EXPECT_TRUE(modulo.Argumentos().contains("/C:S")) << modulo.Argumentos().toStdString();
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroControlModelos, ClaveControlModelos(k, 7)));
    EXPECT_EQ(LeerCampo(kFicheroControlModelos, "FECLIS").toInt(), 20160718);
    // Printing and filing have separate stamps in the control row: a paper run sets FECLIS and
    // must leave FECINT at 0.
    EXPECT_EQ(LeerCampo(kFicheroControlModelos, "FECINT").toInt(), 0);
    EXPECT_TRUE(this->Ficheros().isEmpty());

    // The module reports errors: shown at once in the long-text window, one
    // "* " line each, with no question before or after; no stamp.
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroControlModelos, ClaveControlModelos(k, 7), {"FECLIS"},
                                                       {0}));
    modulo.Modo("errores");
    this->dialogos.limpiar();
    // The number of preview lists is noted before the run and compared afterwards, to show that
    // the errors went to the message window and that no list was opened as well.
    const int antes = ListasPrevias();
    Pulsar(papel);
    EXPECT_FALSE(w->UltimoFichero().Generado);
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty()) << this->dialogos.preguntas().join('\n').toStdString();
    QStringList textos;
    // The recorded calls are searched instead of the plain notices because they also keep the
    // width and the number of lines asked for. Exactly one information window must have been
    // shown, with its text ending in a carriage return.
    for (const auto& llamada : this->dialogos.llamadas())
        if (llamada.tipo == "informacion") {
            textos << llamada.linea1;
            EXPECT_EQ(llamada.ancho, 500);
            EXPECT_EQ(llamada.lineas, 20);
        }
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith("* ")) << textos[0].toStdString();
    EXPECT_TRUE(textos[0].endsWith("\r")) << textos[0].toStdString();
    EXPECT_EQ(ListasPrevias(), antes);
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroControlModelos, ClaveControlModelos(k, 7)));
    EXPECT_EQ(LeerCampo(kFicheroControlModelos, "FECLIS").toInt(), 0);
}

// Deleting a return of the window up to 2009 removes its row of the control
// of returns; the window of 2010 leaves it.
TYPED_TEST(VentanasAntiguas202, ADeleteOfTheWindowUpTo2009AlsoRemovesItsControlRow) {
    // hasta2009 chooses the window, year and control number of a case; quedaControl says whether
    // the control row must still be there after the delete.
    struct Caso {
        bool hasta2009;
        bool quedaControl;
    };
    for (const Caso c : {Caso{true, false}, Caso{false, true}}) {
        SCOPED_TRACE(c.hasta2009);
        const int ano = c.hasta2009 ? 2009 : 2011;
        const int numModelo = c.hasta2009 ? 7 : 11;
        // The pointer is of the common base so that the steps below can be written once for both
        // windows.
        std::unique_ptr<TVentanaModeloAntiguo> w;
        if (c.hasta2009)
            w = this->template Abrir<TF13>(ano, 2);
        else
            w = this->template Abrir<TF71>(ano, 2);
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "10000"));
        Pulsar(w->Barra1->Iconos[1]);
        const TClaveModelo k = Clave202Antigua(ano, 2, 15);
        // The save must have made a control row before the delete is tried. Without this check, a
        // row that never existed would count as removed.
        ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroControlModelos, ClaveControlModelos(k, numModelo)));
        this->dialogos.responder({true}); // delete: yes
        Pulsar(w->Barra1->Iconos[2]);
        EXPECT_FALSE(AccesoDatos().BuscarClave(kFicheroModelo202Antiguo, k.Valores()))
            << this->dialogos.preguntas().join('\n').toStdString();
        // The return itself is gone in both cases; the control row is where they differ. It is
        // removed for 2009 and kept for 2011, using the same key and the number of each window.
        EXPECT_EQ(AccesoDatos().BuscarClave(kFicheroControlModelos, ClaveControlModelos(k, numModelo)), c.quedaControl);
    }
}

// Every box of the form page is named by a caption of the page, not only
// by its number nor by a stand-in, and every caption of the page is drawn
// whole.
TYPED_TEST(VentanasAntiguas202, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    // Pending events are handled first so that the layout is settled before captions are measured.
    // Each window is a temporary that lives until its call ends, so it is closed before the next
    // one opens.
    const auto comprobar = [](const auto& w) {
        QApplication::processEvents();
        ComprobarRotulosPaginas(w.get());
    };
    comprobar(this->template Abrir<TF13>(2009, 2));
    comprobar(this->template Abrir<TF71>(2011, 2));
    comprobar(this->template Abrir<TFModelo202>(2013, 2));
    comprobar(this->template Abrir<TFModelo202_2014>(2014, 2));
}

} // namespace
