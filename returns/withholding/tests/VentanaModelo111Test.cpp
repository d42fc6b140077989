// The window of return 111 offscreen, driven as a user does, on the set's
// SQLite database and on Firebird: quarters and months by the company, the
// boxes typed, saved and read again, a complementary return, the agency
// file byte for byte with its payment request, the paper run without one,
// a refused negative amount and the draft.

#include "returns/withholding/VentanaModelo111.h"

#include "bar/BarraQt.h"
#include "returns/withholding/tests/VentanaRetencionesPrueba.h"
#include "returns/comun/tests/GeometriaCampos.h"
#include "returns/comun/tests/RotulosCasillas.h"

#include <QApplication>

#include <QComboBox>
#include <QToolButton>

namespace {

using namespace pruebas;

template <typename M> class VentanaModelo111 : public TPruebaRetenciones<M> {
protected:
    void TearDown() override {
        CerrarPrevias();
        TPruebaRetenciones<M>::TearDown();
    }
    TDatosModelo Leido(int empresa, int periodo, int tipo = kDeclaracionOrdinaria) {
        return this->Leido(200, CasillasModelo111(), empresa, periodo, tipo);
    }
    using TPruebaRetenciones<M>::Leido;
};

TYPED_TEST_SUITE(VentanaModelo111, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaModelo111, AQuarterlyReturnIsTypedSavedAndReadAgain) {
    auto w = AbrirVentana<TFModelo111>();
    EXPECT_EQ(w->objectName(), "F21");
    EXPECT_EQ(w->windowTitle(), "Modelo 111");
    ASSERT_TRUE(w->Pagina->Cargada()) << w->Pagina->Error.toStdString();
    EXPECT_EQ(w->Periodo->Logica().Ve(), 2);
    EXPECT_EQ(w->Periodo->Logica().Items.size(), 4);
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "2T");
    EXPECT_EQ(w->PanelBarra1->objectName(), "PanelListados");
    EXPECT_TRUE(w->PanelModelo->isVisible());
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8("El modelo no está grabado|Pulse <OK> para introducir los datos")});
    // Boxes 1 to 30 at 0, nothing to pay.
    for (int n = 1; n <= 30; ++n)
        EXPECT_DOUBLE_EQ(w->Datos().Casilla(n), 0) << n;
    EXPECT_EQ(w->Pagina->Rotulo("EtiNegativa"), "X");
    EXPECT_EQ(w->Pagina->Rotulo("EtiAdeudo"), "X");
    EXPECT_FALSE(w->Casilla(28)->isEnabled());
    EXPECT_FALSE(w->Casilla(29)->isEnabled()); // only a complementary return
    EXPECT_FALSE(w->Casilla(30)->isEnabled());

    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "3"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "12000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(3), "1800"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(9), "150,25"));
    EXPECT_EQ(w->Casilla(28)->Text(), "1.950,25");
    EXPECT_EQ(w->Casilla(30)->Text(), "1.950,25");
    EXPECT_EQ(w->CampoModelo("IMPING")->Text(), "1.950,25");
    EXPECT_EQ(w->Pagina->Rotulo("EtiNegativa"), QString());
    // What the user sees, kept beside the other tests' output.
    EXPECT_TRUE(w->grab().save(QDir::temp().filePath("qbx_modelo111.png")));

    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_FALSE(w->Barra1->Logica().Insertar);
    const TDatosModelo l = this->Leido(kEmpresaTrimestral, 2);
    EXPECT_EQ(l.Valores.value("CAS1").toInt(), 3);
    EXPECT_DOUBLE_EQ(l.Casilla(2), 12000);
    EXPECT_DOUBLE_EQ(l.Casilla(28), 1950.25);
    EXPECT_DOUBLE_EQ(l.Casilla(30), 1950.25);
    EXPECT_DOUBLE_EQ(l.Importe("IMPING"), 1950.25);
    EXPECT_EQ(l.FormaPago, kPagoAdeudo);
    EXPECT_EQ(l.IBAN, "ES9121000418450200051332");
    EXPECT_EQ(l.FechaEmision, 20160718);
    // No notice of a saved return.
    EXPECT_EQ(this->dialogos.avisos().size(), 1);

    w.reset();
    this->dialogos.limpiar();
    auto otra = AbrirVentana<TFModelo111>();
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(otra->Casilla(9)->Text(), "150,25");
    EXPECT_EQ(otra->Casilla(30)->Text(), "1.950,25");
}

// A company filing by months: the twelve months, the month before today's,
// the month in two digits on the page and in the file's name, no paper
// run, and the last month has no next one.
TYPED_TEST(VentanaModelo111, AMonthlyCompanyFilesByMonths) {
    ObtenerAplicacion()->EmpresaActual = kEmpresaMensual;
    auto w = AbrirVentana<TFModelo111>();
    EXPECT_EQ(w->Periodo->Logica().Ve(), 6);
    ASSERT_EQ(w->Periodo->Logica().Items.size(), 12);
    EXPECT_EQ(w->Periodo->ComboBox()->itemText(3), "03 - Marzo");
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "06");
    EXPECT_FALSE(w->PanelModelo->isVisible());
    EXPECT_EQ(w->Datos().FormaPago, kPagoEfectivo); // no payment form, no account
    EXPECT_EQ(w->Pagina->Rotulo("EtiEfectivo"), "X");
    ASSERT_TRUE(ElegirConRaton(w->Periodo->ComboBox(), 11));
    QApplication::processEvents();
    EXPECT_EQ(w->Periodo->Logica().Ve(), 11);
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "11");
    QToolButton* siguiente = w->Barra1->Iconos[TFModelo111::kFuncionPeriodoSiguiente];
    Pulsar(siguiente);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 12);
    EXPECT_FALSE(siguiente->isEnabled());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(3), "40"));
    this->dialogos.responder({false});
    Pulsar(w->PanelFichero);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Ficheros(), QStringList{"14_111_2016_12.111"});
    EXPECT_DOUBLE_EQ(this->Leido(kEmpresaMensual, 12).Casilla(30), 40);
    EXPECT_EQ(this->Leido(kEmpresaMensual, 12).FECFIC, 20160718);
}

// A complementary return carries the ordinary result into box 29, which it
// alone may change; the result never goes below 0.
TYPED_TEST(VentanaModelo111, AComplementaryReturnDeductsTheOrdinaryOne) {
    this->Guardado(200, kEmpresaTrimestral, 2, 1, {{3, 850}, {28, 850}, {30, 850}});
    auto w = AbrirVentana<TFModelo111>();
    EXPECT_FALSE(w->Barra1->Logica().Insertar);
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    QApplication::processEvents();
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), kDeclaracionComplementaria);
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->Casilla(29)->Text(), "850,00");
    EXPECT_TRUE(w->Casilla(29)->isEnabled());
    EXPECT_TRUE(w->CampoModelo("JUS")->isEnabled());
    EXPECT_EQ(w->Pagina->Rotulo("EtiComplementaria"), "X");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(3), "1000"));
    EXPECT_EQ(w->Casilla(28)->Text(), "1.000,00");
    EXPECT_EQ(w->Casilla(30)->Text(), "150,00");
    EXPECT_EQ(w->Pagina->Rotulo("EtiNegativa"), QString());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(3), "600"));
    EXPECT_DOUBLE_EQ(w->Casilla(30)->Logica().V(), 0);
    EXPECT_DOUBLE_EQ(w->CampoModelo("IMPING")->Logica().V(), 0);
    EXPECT_EQ(w->Pagina->Rotulo("EtiNegativa"), "X");
}

// A negative amount is refused with a notice and the box is 0 again.
TYPED_TEST(VentanaModelo111, ANegativeAmountIsRefused) {
    auto w = AbrirVentana<TFModelo111>();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(3), "500"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(6), "-20"));
    EXPECT_EQ(this->dialogos.avisos().last().toStdString(), "El importe de la casilla 6 no puede ser negativo");
    EXPECT_DOUBLE_EQ(w->Casilla(6)->Logica().V(), 0);
    EXPECT_EQ(w->Casilla(30)->Text(), "500,00");
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_DOUBLE_EQ(this->Leido(kEmpresaTrimestral, 2).Casilla(6), 0);
}

// The file run writes the writer's file and the payment request; the
// paper run of the same return writes no request.
TYPED_TEST(VentanaModelo111, TheFileRunWritesTheRequestThePaperRunDoesNot) {
    auto w = AbrirVentana<TFModelo111>();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(3), "450"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->NRC, "nrc0000000000000000001"));
    this->dialogos.responder({false});
    Pulsar(w->PanelModelo);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Ficheros(), QStringList{"12_111_2016_2T.111"});
    EXPECT_EQ(this->Leido(kEmpresaTrimestral, 2).FECLIS, 20160718);
    EXPECT_TRUE(this->dialogos.avisos().contains(QString::fromUtf8(
        "La predeclaración para su presentación en papel se genera|desde la página web de la Agencia Tributaria")));

    this->dialogos.limpiar();
    this->dialogos.responder({false});
    Pulsar(w->PanelFichero);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Ficheros(), (QStringList{"12_111_2016_2T.111", "12_111_2016_2T.NRC"}));
    const TDatosModelo l = this->Leido(kEmpresaTrimestral, 2);
    EXPECT_EQ(l.FECFIC, 20160718);
    const QByteArray nrc = this->Contenido("12_111_2016_2T.NRC");
    EXPECT_TRUE(nrc.contains("NRC0000000000000000001")) << nrc.toStdString();
    EXPECT_TRUE(nrc.contains("111")) << nrc.toStdString();

    // Byte for byte what the writer makes of the stored return.
    QTemporaryDir otra;
    RegistroModelo111 r = RegistroFicheroModelo111(l, w->DatosEmpresa(), false, false, otra.path() + "/");
    GenerarFicheroModelo111_2015(r);
    ASSERT_TRUE(r.Listado) << ListaErrores(r).join('\n').toStdString();
    QFile esperado(QDir(otra.path()).filePath("12_111_2016_2T.111"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    EXPECT_EQ(this->Contenido("12_111_2016_2T.111"), esperado.readAll());
}

// A run that no longer makes the payment request (the payment changed from
// a charge to the account to cash) removes the one an earlier run wrote,
// and its message names what it wrote and what it removed.
TYPED_TEST(VentanaModelo111, ARequestNoLongerMadeIsRemovedAndNamed) {
    auto w = AbrirVentana<TFModelo111>();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(3), "450"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->NRC, "nrc0000000000000000001"));
    this->dialogos.responder({false});
    Pulsar(w->PanelFichero);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    ASSERT_EQ(this->Ficheros(), (QStringList{"12_111_2016_2T.111", "12_111_2016_2T.NRC"}));

    ASSERT_TRUE(ElegirConRaton(w->FormaPago->ComboBox(), kPagoEfectivo));
    QApplication::processEvents();
    ASSERT_EQ(w->FormaPago->Logica().Ve(), kPagoEfectivo);
    this->dialogos.limpiar();
    // The filed return is replaced (yes); the agency's page not opened.
    this->dialogos.responder({true, false});
    Pulsar(w->PanelFichero);
    EXPECT_EQ(this->dialogos.preguntas().value(0),
              QString::fromUtf8("La declaración ordinaria grabada ya se generó para su presentación|"
                                "¿Desea sustituirla? Para corregirla, haga una declaración complementaria"));
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Ficheros(), QStringList{"12_111_2016_2T.111"});
    EXPECT_TRUE(w->UltimoFichero().FicheroNRC.isEmpty());
    const QString preguntas = this->dialogos.preguntas().join('\n');
    EXPECT_TRUE(preguntas.contains("12_111_2016_2T.111")) << preguntas.toStdString();
    EXPECT_TRUE(preguntas.contains("eliminado: 12_111_2016_2T.NRC")) << preguntas.toStdString();
    EXPECT_EQ(this->Leido(kEmpresaTrimestral, 2).FormaPago, kPagoEfectivo);
}

// The draft from the listing panel: saved first, the stored boxes in the PDF.
TYPED_TEST(VentanaModelo111, TheDraftIsAPdfOfTheSavedReturn) {
    auto w = AbrirVentana<TFModelo111>();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(4), "2"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(5), "7300"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(6), "1095,5"));
    const QString t = TextoBorrador([&] { ElegirEnPanel(w->PanelBarra1, "Borrador del modelo"); },
                                    "qbx_borrador111.pdf");
    EXPECT_DOUBLE_EQ(this->Leido(kEmpresaTrimestral, 2).Casilla(6), 1095.5);
    for (const char* v : {"12345678Z", "GARCIA PEREZ, JUAN", "7.300,00", "1.095,50", "2016", "2T"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty()) << this->dialogos.preguntas().join('\n').toStdString();
}

// Every box of the form page is named by a caption of the page, not only
// by its number nor by a stand-in, and every caption of the page is drawn
// whole.
TYPED_TEST(VentanaModelo111, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    auto w = AbrirVentana<TFModelo111>();
    QApplication::processEvents();
    ComprobarRotulosPaginas(w.get());
}

// Every field of the window keeps the place, size and parts it has always
// had once the window is shown: no box moved, no caption cut or changed.
TYPED_TEST(VentanaModelo111, EveryFieldKeepsItsPlaceAndItsParts) {
    auto w = AbrirVentana<TFModelo111>();
    QApplication::processEvents();
    ComprobarGeometriaCampos(w.get(), QStringLiteral(QBX_TEST_DATA "/geometria_111.txt"));
}

} // namespace
