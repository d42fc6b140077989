// TF70, the window of return 303 before 2014, offscreen and driven as a
// user does (keys typed into the focused field, Tab to leave it, clicks on
// the bar's buttons), on SQLite and on Firebird: the compensation carried
// from the period before into a new return, the boxes computed on leaving
// them, the file byte for byte from the writer with its stamp in the
// control of returns, the paper run offered by exercise and company, the
// amount carried forward in place of a refund, the periods of quarterly
// and monthly filers, the exercises handed to option 270, and the draft.

#include "returns/vat/VentanaModelo303Antiguo.h"

#include "bar/BarraQt.h"
#include "bar/tests/UsoReal.h"
#include "common/Identificadores.h"
#include "common/MostrarPDF.h"
#include "controls/EntradaQt.h"
#include "controls/tests/RatonCombo.h"
#include "output/ventanas/FormularioDocumentos.h"
#include "platform/testsupport/Pdf.h"
#include "returns/comun/tests/RotulosCasillas.h"
#include "returns/vat/NucleoModelo303.h"
#include "returns/vat/tests/PruebaIVAAntiguo.h"

#include <QApplication>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

using namespace pruebas;

template <typename M> class Ventana303Antigua : public TPruebaIVAAntiguo<M> {
protected:
    // A stored return of company 12 on table 409.
    void Guardado(int ejercicio, int periodo, QList<QPair<QString, QVariant>> campos) {
        QStringList c;
        QVariantList v;
        for (const auto& [k, x] : campos) {
            c << k;
            v << x;
        }
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroModelo303Antiguo, {ejercicio, periodo, 12}, c, v));
    }
    static QToolButton* Boton(TF70& w, int funcion) { return w.Barra1->Iconos[funcion]; }
};

TYPED_TEST_SUITE(Ventana303Antigua, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Ventana303Antigua, ANewReturnCarriesTheCompensationIsComputedAndFiledByteForByte) {
    ASSERT_NO_FATAL_FAILURE(this->Guardado(2012, 1, {{"IMPCOM", 250.0}, {"CAS48", -250.0}}));
    this->dialogos.responder({true}); // compute the new return: yes
    auto w = this->template Abrir<TF70>(QDate(2012, 7, 18));
    EXPECT_EQ(w->objectName(), "F70");
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Liquidación de I.V.A."));
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2012);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 2);
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "2T");
    EXPECT_TRUE(this->dialogos.preguntas().contains(
        QString::fromUtf8("El modelo 303 no está calculado|¿Desea realizar el cálculo?")))
        << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_EQ(w->Casilla(41)->Text(), "250,00");
    EXPECT_TRUE(w->CampoModelo("NOREG")->CheckBox()->isChecked());
    EXPECT_FALSE(w->CampoModelo("SIREG")->CheckBox()->isChecked());
    EXPECT_EQ(w->FormaPago->Logica().Ve(), kPagoAdeudo);

    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "10000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "18"));
    EXPECT_DOUBLE_EQ(w->Casilla(3)->Logica().V(), 1800); // focused: shown as typed
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(23), "300"));
    EXPECT_EQ(w->Casilla(21)->Text(), "1.800,00");
    EXPECT_EQ(w->Casilla(37)->Text(), "300,00");
    EXPECT_EQ(w->Casilla(48)->Text(), "1.250,00");
    EXPECT_EQ(w->CampoModelo("IMPING")->Text(), "1.250,00");
    EXPECT_EQ(w->Pagina->Rotulo("EtiCCC"), IBANaCCC(kIBANIVA, true));
    EXPECT_TRUE(w->Pagina->Rotulo("EtiCCCDevolver").isEmpty());

    // A plain save stamps the control of returns with its date alone.
    Pulsar(w->Barra1->Iconos[1]);
    const TClaveModelo k = Clave303Antigua(2012, 2, 12);
    EXPECT_EQ(this->Control(k, kControlModelo303Antiguo, "FECGRA"), 20120718);
    EXPECT_EQ(this->Control(k, kControlModelo303Antiguo, "FECINT"), 0);
    EXPECT_TRUE(this->Ficheros().isEmpty());

    this->dialogos.responder({false}); // the agency's page: no
    Pulsar(this->Boton(*w, TVentanaModeloAntiguo::kFuncionFicheroAntiguo));
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Ficheros(), QStringList{"12_2_2012.303"});
    EXPECT_EQ(this->Control(k, kControlModelo303Antiguo, "FECINT"), 20120718);
    EXPECT_EQ(this->Control(k, kControlModelo303Antiguo, "FECLIS"), 0);

    // The writer run on the return as stored writes the same bytes.
    TDatosModelo l;
    ASSERT_TRUE(LeerModelo(kFicheroModelo303Antiguo, CasillasModelo303Antiguo(), k, l));
    EXPECT_DOUBLE_EQ(l.Importe("IMPING"), 1250);
    EXPECT_DOUBLE_EQ(l.Casilla(41), 250);
    EXPECT_EQ(l.FechaEmision, 20120718);
    QTemporaryDir otra;
    ASSERT_TRUE(FicheroModelo303Antiguo(l, CargarEmpresaModelo(12), TEmpresa303Antigua{}, false)
                    .Escribir(otra.path() + "/")
                    .isEmpty());
    ASSERT_NO_FATAL_FAILURE(MismosBytes(QDir(otra.path()).filePath("12_2_2012.303"), this->Ruta("12_2_2012.303")));
    QFile f(this->Ruta("12_2_2012.303"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray escrito = f.readAll();
    EXPECT_TRUE(escrito.startsWith("<T30301>")) << escrito.left(40).toStdString();
    EXPECT_TRUE(escrito.contains("12345678Z"));

    // Deleting the return leaves its control row.
    this->dialogos.responder({true});
    Pulsar(w->Barra1->Iconos[2]);
    EXPECT_FALSE(AccesoDatos().BuscarClave(kFicheroModelo303Antiguo, k.Valores()));
    EXPECT_EQ(this->Control(k, kControlModelo303Antiguo, "FECGRA"), 20120718);
}

TYPED_TEST(Ventana303Antigua, ANegativeResultOfTheLastQuarterIsRefundedUnlessTheUserCarriesItForward) {
    this->dialogos.responder({false}); // no calculation: box 41 stays 0
    // In January the fourth quarter of the year before.
    auto w = this->template Abrir<TF70>(QDate(2013, 1, 20));
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2012);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 4);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(23), "500"));
    EXPECT_EQ(w->Casilla(48)->Text(), "-500,00");
    EXPECT_EQ(w->CampoModelo("DEV")->Text(), "500,00");
    EXPECT_EQ(w->Pagina->Rotulo("EtiCCCDevolver"), IBANaCCC(kIBANIVA, true));
    EXPECT_TRUE(w->Pagina->Rotulo("EtiCCC").isEmpty());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("IMPCOM"), "200"));
    EXPECT_EQ(w->CampoModelo("DEV")->Text(), "");
    EXPECT_EQ(w->CampoModelo("IMPCOM")->Text(), "200,00");
    EXPECT_TRUE(w->Pagina->Rotulo("EtiCCCDevolver").isEmpty());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("IMPCOM"), "0"));
    EXPECT_EQ(w->CampoModelo("DEV")->Text(), "500,00");
    // Box 39 typed over is put back to 100 by the next calculation.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(39), "50"));
    EXPECT_EQ(w->Casilla(39)->Text(), "100,00");
    EXPECT_EQ(w->Casilla(40)->Text(), "-500,00");
    // A result of 0 marks the return without activity.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(23), "0"));
    EXPECT_TRUE(w->CampoModelo("SINACT")->CheckBox()->isChecked());
    EXPECT_EQ(w->CampoModelo("DEV")->Text(), "");
}

TYPED_TEST(Ventana303Antigua, APeriodIsTakenByTheCompanysFilingAndTheMonthlyOneCarriesFromDecember) {
    this->dialogos.responder({false});
    auto w = this->template Abrir<TF70>(QDate(2012, 7, 18));
    this->dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Periodo, "7"));
    EXPECT_TRUE(this->dialogos.avisos().contains("Periodo incorrecto")) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(w->Periodo->Logica().Ve(), 0);
    EXPECT_FALSE(AccesoDatos().BuscarClave(kFicheroModelo303Antiguo, Clave303Antigua(2012, 7, 12).Valores()));
    w.reset();

    // A monthly filer takes July, shown "07", and period 1 carries what
    // December of the exercise before left to compensate.
    ASSERT_NO_FATAL_FAILURE(this->Empresa("MODMEN", "*"));
    ASSERT_NO_FATAL_FAILURE(this->Guardado(2011, 12, {{"IMPCOM", 75.5}}));
    ASSERT_NO_FATAL_FAILURE(this->Guardado(2011, 4, {{"IMPCOM", 999.0}}));
    this->dialogos.responder({false, true});
    auto m = this->template Abrir<TF70>(QDate(2012, 7, 18));
    EXPECT_TRUE(m->Empresa303().Mensual);
    ASSERT_NO_FATAL_FAILURE(Teclear(m->Periodo, "7"));
    EXPECT_EQ(m->Periodo->Logica().Ve(), 7);
    EXPECT_EQ(m->Pagina->Rotulo("EtiPeriodo"), "07");
    ASSERT_NO_FATAL_FAILURE(Teclear(m->Periodo, "1"));
    EXPECT_EQ(m->Pagina->Rotulo("EtiPeriodo"), "01");
    EXPECT_EQ(m->Casilla(41)->Text(), "75,50");
    // A negative result of April is carried forward, not refunded.
    this->dialogos.responder({false});
    ASSERT_NO_FATAL_FAILURE(Teclear(m->Periodo, "4"));
    ASSERT_NO_FATAL_FAILURE(Teclear(m->Casilla(23), "40"));
    EXPECT_EQ(m->CampoModelo("IMPCOM")->Text(), "40,00");
    EXPECT_EQ(m->CampoModelo("DEV")->Text(), "");
}

TYPED_TEST(Ventana303Antigua, AnExerciseFrom2014GoesToOption270AndAHandedOneIsTaken) {
    // A version that serves the exercise handed on.
    ParametrosActual().AnoTrimestrales = ParametrosActual().AnoAnuales = 2016;
    ParametrosActual().AnoPaso303 = 2011;
    this->dialogos.responder({false});
    auto w = this->template Abrir<TF70>(QDate(2016, 7, 18));
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2011);
    EXPECT_EQ(ParametrosActual().AnoPaso303, 0);
    EXPECT_TRUE(this->abiertas.isEmpty());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2015"));
    EXPECT_EQ(this->abiertas, QList<int>{kOpcionModelo303});
    EXPECT_EQ(ParametrosActual().AnoPaso303, 2015);
    EXPECT_FALSE(AccesoDatos().BuscarClave(kFicheroModelo303Antiguo, Clave303Antigua(2015, 2, 12).Valores()));
}

TYPED_TEST(Ventana303Antigua, ThePaperRunIsOfferedToNaturalPersonsFrom2013) {
    struct Caso {
        int ejercicio;
        int tipoEmpresa;
        bool papel;
    };
    for (const Caso c : {Caso{2012, 1, false}, Caso{2013, 2, false}, Caso{2013, 1, true}}) {
        SCOPED_TRACE(c.ejercicio * 10 + c.tipoEmpresa);
        ASSERT_NO_FATAL_FAILURE(this->Empresa("TIPEMP", c.tipoEmpresa));
        this->dialogos.responder({false});
        auto w = this->template Abrir<TF70>(QDate(c.ejercicio, 7, 18));
        QToolButton* papel = this->Boton(*w, TVentanaModeloAntiguo::kFuncionPapel);
        ASSERT_NE(papel, nullptr);
        EXPECT_EQ(papel->isEnabled(), c.papel);
        EXPECT_EQ(w->PapelActivo(), c.papel);
    }
    // The paper run of a natural person of 2013: the file of the paper
    // process, stamped as paper output.
    this->dialogos.responder({false});
    auto w = this->template Abrir<TF70>(QDate(2013, 7, 18));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "21"));
    this->dialogos.responder({false});
    Pulsar(this->Boton(*w, TVentanaModeloAntiguo::kFuncionPapel));
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    const TClaveModelo k = Clave303Antigua(2013, 2, 12);
    EXPECT_EQ(this->Control(k, kControlModelo303Antiguo, "FECLIS"), 20130718);
    EXPECT_EQ(this->Control(k, kControlModelo303Antiguo, "FECINT"), 0);
    EXPECT_EQ(this->Ficheros(), QStringList{"12_2_2013.303"});
    // Direct debit has no paper document.
    ASSERT_TRUE(ElegirConRaton(w->FormaPago->ComboBox(), 3));
    this->dialogos.limpiar();
    Pulsar(this->Boton(*w, TVentanaModeloAntiguo::kFuncionPapel));
    EXPECT_TRUE(this->dialogos.avisos().contains(QString::fromUtf8("El documento en papel no permite domiciliación")))
        << this->dialogos.avisos().join('\n').toStdString();
}

TYPED_TEST(Ventana303Antigua, TheDraftPrintsTheStoredReturnWhereTheUserChooses) {
    QStringList mostrados;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        return 0;
    });
    this->dialogos.responder({false});
    auto w = this->template Abrir<TF70>(QDate(2013, 1, 20));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "2000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "18"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(23), "500"));
    QString asunto;
    w->AlMostrarDocumentos = [&](TVentanaDocumentos& v) {
        asunto = v.Asunto->text();
        v.BotonPulsado(kDocPDF);
    };
    Pulsar(this->Boton(*w, TVentanaModeloAntiguo::kFuncionBorradorAntiguo));
    InstalarMostrarPDF(visor);
    EXPECT_EQ(asunto, "Modelo 303. Cuarto trimestre. Ejercicio 2012");
    ASSERT_EQ(mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    const QString t = pruebas::TextoPdf(mostrados.first());
    for (const char* v : {"12345678Z", "GARCIA PEREZ, JUAN", "2.000,00", "360,00", "500,00", "-140,00", "140,00",
                          "4T", "2012"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    // The refund goes to the account: it is printed with it.
    EXPECT_TRUE(t.contains(IBANaCCC(kIBANIVA, true))) << t.toStdString();
}

// Inside a main window, with the program's own message windows answered by
// their buttons: the date of issue typed writes the page's date line, is
// stored with the return and is the date the draft prints beside the town.
TYPED_TEST(Ventana303Antigua, TheDateOfIssueTypedIsStoredOnThePageAndOnTheDraft) {
    TDialogosReales reales;
    reales.Respuestas = {"No"}; // the new return is not calculated
    TPrincipalPrueba principal;
    auto* w = principal.Abrir(new TF70(nullptr, [] { return QDate(2013, 1, 20); }));
    ASSERT_TRUE(w->FechaEmision->isVisible());
    ASSERT_TRUE(w->FechaEmision->isEnabled());
    EXPECT_EQ(w->Pagina->Rotulo("EtiLugarFecha"), "20 de Enero de 2013");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "2000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->FechaEmision, "05/02/2013"));
    EXPECT_EQ(w->Pagina->Rotulo("EtiLugarFecha"), "5 de Febrero de 2013");
    QStringList mostrados;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        return 0;
    });
    w->AlMostrarDocumentos = [&](TVentanaDocumentos& v) { v.BotonPulsado(kDocPDF); };
    Pulsar(this->Boton(*w, TVentanaModeloAntiguo::kFuncionBorradorAntiguo));
    InstalarMostrarPDF(visor);
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo303Antiguo, {2012, 4, 12}));
    EXPECT_EQ(LeerCampo(kFicheroModelo303Antiguo, "FECEMI").toInt(), 20130205);
    ASSERT_EQ(mostrados.size(), 1) << reales.Vistos.join('\n').toStdString();
    const QString t = pruebas::TextoPdf(mostrados.first());
    EXPECT_TRUE(t.contains("MADRID, a 5 de Febrero de 2013")) << t.toStdString();
}

// Every box of the form page is named by a caption of the page, not only
// by its number nor by a stand-in, and every caption of the page is drawn
// whole.
// The register marks "Sí" and "No" clicked with the mouse clear each other
// on screen and in the stored row; box 39 shows its whole 100,00.
TYPED_TEST(Ventana303Antigua, TheRegisterMarksClearEachOtherAndBox39ShowsItsWholeValue) {
    this->dialogos.responder({true});
    auto w = this->template Abrir<TF70>(QDate(2012, 7, 18));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "10000"));
    QCheckBox* si = w->CampoModelo("SIREG")->CheckBox();
    QCheckBox* no = w->CampoModelo("NOREG")->CheckBox();
    ASSERT_TRUE(no->isChecked());
    QTest::mouseClick(si, Qt::LeftButton, {}, si->rect().center());
    QApplication::processEvents();
    EXPECT_TRUE(si->isChecked());
    EXPECT_FALSE(no->isChecked());
    QTest::mouseClick(no, Qt::LeftButton, {}, no->rect().center());
    QApplication::processEvents();
    EXPECT_TRUE(no->isChecked());
    EXPECT_FALSE(si->isChecked());
    QTest::mouseClick(si, Qt::LeftButton, {}, si->rect().center());
    QApplication::processEvents();
    this->dialogos.responder({true});
    QTest::mouseClick(this->Boton(*w, 1), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo303Antiguo, {2012, 2, 12}));
    EXPECT_EQ(LeerCampo(kFicheroModelo303Antiguo, "SIREG").toString(), "*");
    EXPECT_EQ(LeerCampo(kFicheroModelo303Antiguo, "NOREG").toString().trimmed(), "");

    TEntrada* c39 = w->Casilla(39);
    ASSERT_EQ(c39->Text(), "100,00");
    QLineEdit* e = c39->Edicion;
    const int ancho = e->fontMetrics().horizontalAdvance(c39->Text());
    EXPECT_LE(ancho, e->contentsRect().width() - 4) << "box 39 is " << e->contentsRect().width() << " wide";
}

TYPED_TEST(Ventana303Antigua, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    auto w = this->template Abrir<TF70>(QDate(2012, 7, 18));
    QApplication::processEvents();
    ComprobarRotulosPaginas(w.get());
}

} // namespace
