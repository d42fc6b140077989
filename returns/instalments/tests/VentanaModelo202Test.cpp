// The window of return 202 from 2015 offscreen, driven as a user does, on
// the set's SQLite database and on Firebird: the boxes typed, computed,
// saved and read again, the design of the exercise, the hand-over of an
// earlier exercise to the window of its design, the complementary return
// carried from the ordinary one, the exclusive marks, the agency file byte
// for byte with its stamps, the missing agency folder and the draft.

#include "returns/instalments/VentanaModelo202.h"

#include "bar/BarraQt.h"
#include "bar/tests/CamposVentana.h"
#include "common/MostrarPDF.h"
#include "controls/EntradaQt.h"
#include "controls/tests/RatonCombo.h"
#include "platform/testsupport/Pdf.h"
#include "reports/VentanaPreview.h"
#include "returns/instalments/tests/Prueba202.h"
#include "bar/tests/UsoReal.h"
#include "shell/PanelBarra.h"
#include "returns/comun/tests/RotulosCasillas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace pruebas;

template <typename M> class VentanaModelo202 : public TPrueba202<M> {
protected:
    std::unique_ptr<TFModelo202_2015> Abrir(QList<int>* abiertas = nullptr) {
        return AbrirVentana202<TFModelo202_2015>(abiertas);
    }
    // The captions of the boxes of the 2015 design the page draws.
    template <class W> static QStringList DibujadosDelDiseno2015(const W& w) {
        QStringList r;
        for (const platform::ComponenteMaqueta& c : w.Pagina->Maqueta().componentes)
            if (c.grupo == QLatin1String("Diseno2015") && c.visible &&
                c.clase == platform::ComponenteMaqueta::Clase::Rotulo)
                r << c.texto;
        return r;
    }
    static TDatosModelo Leido(int periodo, int tipo = kDeclaracionOrdinaria, int ano = 2016) {
        TDatosModelo d;
        EXPECT_TRUE(LeerModelo(kFicheroModelo202, CasillasModelo202_15(), Clave202(ano, periodo, tipo, 15), d))
            << periodo;
        return d;
    }
    static int Leer(const QString& campo, int periodo) {
        return AccesoDatos().BuscarClave(kFicheroModelo202, {2016, periodo, 1, 15})
                   ? LeerCampo(kFicheroModelo202, campo).toInt()
                   : -1;
    }
    QStringList Ficheros() const { return QDir(this->carpeta.path()).entryList(QDir::Files); }
};

TYPED_TEST_SUITE(VentanaModelo202, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaModelo202, TypedBoxesAreComputedSavedAndReadAgain) {
    auto w = this->Abrir();
    EXPECT_EQ(w->objectName(), "F153");
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2016);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 2); // July: the second instalment
    EXPECT_EQ(w->Periodo->Logica().Items,
              (QStringList{"1P - 20 Abril", "2P - 20 Octubre", "3P - 20 Diciembre"}));
    EXPECT_EQ(w->Empresa->Logica().Ve(), 15);
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "2P");
    EXPECT_EQ(w->Pagina->Rotulo("EtiCNAE"), "4121");
    ASSERT_TRUE(w->Pagina->Cargada()) << w->Pagina->Error.toStdString();
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8("El modelo no está grabado|Pulse <OK> para introducir los datos")});
    EXPECT_EQ(w->FormaPago->Logica().Ve(), kPagoDomiciliacion);
    EXPECT_FALSE(w->Casilla(3)->isEnabled());
    EXPECT_FALSE(w->Casilla(2)->isEnabled()); // only a complementary return
    EXPECT_TRUE(w->CampoModelo("NEG")->CheckBox()->isChecked());
    // The 2016 design: no boxes 9, 33, 43 nor the last mark; nine rates.
    for (int n : {9, 33, 43})
        EXPECT_FALSE(w->Casilla(n)->isVisible()) << n;
    EXPECT_FALSE(w->Marca(12)->isVisible());
    EXPECT_EQ(w->TipoGravamen()->Logica().Items.size(), 9);
    // Nor does the page draw their frames, numbers and captions.
    EXPECT_EQ(this->DibujadosDelDiseno2015(*w), QStringList{});

    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
    EXPECT_EQ(w->Casilla(3)->Text(), "180,00");
    EXPECT_EQ(w->CampoModelo("DUV")->Text(), "180,00");
    EXPECT_FALSE(w->CampoModelo("NEG")->CheckBox()->isChecked());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(16), "50000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(17), "25"));
    EXPECT_EQ(w->Casilla(18)->Text(), "12.500,00");
    EXPECT_EQ(w->Casilla(29)->Text(), "100,00");
    ASSERT_TRUE(ElegirConRaton(w->TipoGravamen()->ComboBox(), 5)); // "30"
    QApplication::processEvents();

    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_FALSE(w->Barra1->Logica().Insertar);
    const TDatosModelo l = this->Leido(2);
    EXPECT_DOUBLE_EQ(l.Casilla(1), 1000);
    EXPECT_DOUBLE_EQ(l.Casilla(3), 180);
    EXPECT_DOUBLE_EQ(l.Casilla(18), 12500);
    EXPECT_DOUBLE_EQ(l.Importe("DUV"), 180);
    EXPECT_EQ(l.Valores.value("DATAD5").toInt(), 5);
    EXPECT_EQ(l.FormaPago, kPagoDomiciliacion);
    EXPECT_EQ(l.FechaEmision, 20160718);
    EXPECT_EQ(this->Leer("FECGRA", 2), 20160718);

    w.reset();
    this->dialogos.limpiar();
    auto otra = this->Abrir();
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(otra->Casilla(3)->Text(), "180,00");
    EXPECT_EQ(otra->TipoGravamen()->ComboBox()->currentText(), "30");
}

TYPED_TEST(VentanaModelo202, AnEarlierExerciseIsHandedToTheWindowOfItsDesign) {
    QList<int> abiertas;
    auto w = this->Abrir(&abiertas);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    EXPECT_EQ(abiertas, QList<int>{kOpcion202Desde2013});
    EXPECT_EQ(ParametrosActual().AnoPaso202, 2014);
    EXPECT_EQ(ParametrosActual().PeriodoPaso202, 0);
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible()); // it closed itself
}

TYPED_TEST(VentanaModelo202, AHandedOverExerciseAndPeriodOpenThe2015Design) {
    ParametrosActual().AnoPaso202 = 2015;
    ParametrosActual().PeriodoPaso202 = 3;
    auto w = this->Abrir();
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2015);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 3);
    EXPECT_EQ(ParametrosActual().AnoPaso202, 0);
    EXPECT_EQ(ParametrosActual().PeriodoPaso202, 0);
    for (int n : {9, 33, 43})
        EXPECT_TRUE(w->Casilla(n)->isVisible()) << n;
    EXPECT_TRUE(w->Marca(12)->isVisible());
    EXPECT_EQ(w->TipoGravamen()->Logica().Items.size(), 15);
    EXPECT_TRUE(this->DibujadosDelDiseno2015(*w).contains("[09]"));
    EXPECT_EQ(w->TipoGravamen()->Logica().Items.value(8), "4/28");
    // Box 43 of the 2015 page takes part in the first block.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(43), "10"));
    EXPECT_EQ(w->Casilla(13)->Text(), "10,00");
}

TYPED_TEST(VentanaModelo202, AComplementaryReturnChosenWithTheMouseCarriesTheOrdinaryOne) {
    this->Guardado(2016, 2, 1,
                   {{"CAS3", 0.0}, {"CAS34", 900.0}, {"DUV", 900.0}, {"FECINI", 20160101}, {"DATAD2", "*"},
                    {"DATAD5", 2}});
    auto w = this->Abrir();
    EXPECT_FALSE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->Casilla(34)->Text(), "900,00");
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    QApplication::processEvents();
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->Casilla(31)->Text(), "900,00");
    EXPECT_DOUBLE_EQ(w->Casilla(2)->Logica().V(), 0);
    EXPECT_TRUE(w->Casilla(2)->isEnabled());
    EXPECT_TRUE(w->Casilla(31)->isEnabled());
    EXPECT_TRUE(w->Marca(6)->CheckBox()->isChecked()); // DATAD2
    EXPECT_EQ(w->TipoGravamen()->ComboBox()->currentText(), "10");
    EXPECT_EQ(w->PaginaMaqueta("Pagina2")->Rotulo("EtiComplementaria"), "X");
}

TYPED_TEST(VentanaModelo202, MarksNineToElevenExcludeEachOtherWhenClicked) {
    auto w = this->Abrir();
    QCheckBox* m9 = w->Marca(9)->CheckBox();
    QCheckBox* m10 = w->Marca(10)->CheckBox();
    QCheckBox* m11 = w->Marca(11)->CheckBox();
    Pulsar(m9);
    EXPECT_TRUE(m9->isChecked());
    Pulsar(m11);
    EXPECT_TRUE(m11->isChecked());
    EXPECT_FALSE(m9->isChecked());
    Pulsar(m10);
    EXPECT_TRUE(m10->isChecked());
    EXPECT_FALSE(m11->isChecked());
    Pulsar(w->Barra1->Iconos[1]);
    const TDatosModelo l = this->Leido(2);
    EXPECT_EQ(l.Texto("DATAD6"), "");
    EXPECT_EQ(l.Texto("DATAD7"), "*");
    EXPECT_EQ(l.Texto("DATAD8"), "");
}

// The rate list follows the exercise: after a rate of the 2016 list, the
// exercise changed to 2015 shows the 2015 list, and the rate chosen there is
// the one the file carries. The period shown stays with the new exercise.
TYPED_TEST(VentanaModelo202, TheRateListFollowsTheExerciseAndTheFileCarriesTheRateShown) {
    auto w = this->Abrir();
    // The third instalment, chosen with the mouse, stays across the exercises.
    ASSERT_TRUE(ElegirConRaton(w->Periodo->ComboBox(), 3));
    QApplication::processEvents();
    ASSERT_EQ(w->Periodo->Logica().Ve(), 3);
    ASSERT_TRUE(ElegirConRaton(w->TipoGravamen()->ComboBox(), 5)); // "30" of 2016
    QApplication::processEvents();
    ASSERT_EQ(w->TipoGravamen()->ComboBox()->currentText(), "30");
    this->dialogos.limpiar();
    this->dialogos.responder({true}); // the choice made goes on to the new key
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2015"));
    QApplication::processEvents();
    ASSERT_EQ(w->Ejercicio->Logica().Ve(), 2015)
        << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_EQ(w->Periodo->Logica().Ve(), 3);
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "3P");
    QStringList lista;
    for (int i = 0; i < w->TipoGravamen()->ComboBox()->count(); ++i)
        lista << w->TipoGravamen()->ComboBox()->itemText(i);
    EXPECT_TRUE(lista.contains("4/28")) << lista.join(',').toStdString();
    EXPECT_FALSE(lista.contains("4/25")) << lista.join(',').toStdString();
    // The exercise's return is a new one: its rate is chosen in its list.
    EXPECT_EQ(w->TipoGravamen()->ComboBox()->currentText(), QString());
    ASSERT_TRUE(ElegirConRaton(w->TipoGravamen()->ComboBox(), 6));
    QApplication::processEvents();
    EXPECT_EQ(w->TipoGravamen()->ComboBox()->currentText(), "30");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
    this->dialogos.limpiar();
    this->dialogos.responder({false});
    Pulsar(w->PanelFichero);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    QFile f(w->UltimoFichero().Fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    const qsizetype pagina = texto.indexOf("<T20201");
    ASSERT_GE(pagina, 0) << texto.toStdString();
    EXPECT_EQ(texto.mid(pagina + 124, 5), "30   ") << texto.mid(pagina, 140).toStdString();
    EXPECT_EQ(this->Leido(w->Periodo->Logica().Ve(), kDeclaracionOrdinaria, 2015)
                  .Valores.value("DATAD5")
                  .toInt(),
              6);
}

// A company that pays in cash starts its new return with no payment form;
// the list offers only the charge to the account and the direct debit, and
// the form chosen with the mouse is the one stored and shown again.
TYPED_TEST(VentanaModelo202, ACashCompanyStartsWithNoFormAndTheListOffersOnlyTheTwoForms) {
    ASSERT_EQ(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {15}, {"MODPAG"}, {kPagoEfectivo}), 1);
    EmpresaGrabada(15);
    auto w = this->Abrir();
    QComboBox* combo = w->FormaPago->ComboBox();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(w->FormaPago->Logica().Ve(), 0);
    EXPECT_EQ(combo->currentText(), QString());
    EXPECT_EQ(w->PaginaMaqueta("Pagina2")->Rotulo("EtiFormaPago"), QString());
    EXPECT_FALSE(w->NRC->isVisible());
    QStringList filas;
    for (int i = 0; i < combo->count(); ++i)
        filas << combo->itemText(i);
    EXPECT_EQ(filas, (QStringList{QString(), "Adeudo en cuenta", QString::fromUtf8("Domiciliación")}));

    struct Caso {
        int fila;
        int valor;
        const char* rotulo;
        bool nrc;
    };
    const Caso casos[] = {{2, kPagoDomiciliacion, "Domiciliación", false}, {1, kPagoAdeudo, "Adeudo en cuenta", true}};
    for (const Caso& c : casos) {
        ASSERT_TRUE(ElegirConRaton(combo, c.fila)) << c.fila;
        QApplication::processEvents();
        EXPECT_EQ(w->FormaPago->Logica().Ve(), c.valor) << c.fila;
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.rotulo)) << c.fila;
        EXPECT_EQ(w->PaginaMaqueta("Pagina2")->Rotulo("EtiFormaPago"), QString::fromUtf8(c.rotulo))
            << c.fila;
        EXPECT_EQ(w->NRC->isVisible(), c.nrc) << c.fila;
    }
    if (qEnvironmentVariableIsSet("QBX_CAPTURAS"))
        w->grab().save(QDir(qEnvironmentVariable("QBX_CAPTURAS")).filePath("F153Pago.png"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_FALSE(w->Barra1->Logica().Insertar) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Leido(2).FormaPago, kPagoAdeudo);

    w.reset();
    auto otra = this->Abrir();
    EXPECT_EQ(otra->FormaPago->Logica().Ve(), kPagoAdeudo);
    EXPECT_EQ(otra->FormaPago->ComboBox()->currentText(), "Adeudo en cuenta");
}

TYPED_TEST(VentanaModelo202, TheFilePanelWritesTheWritersFileAndStampsIt) {
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
    this->dialogos.limpiar();
    this->dialogos.responder({false}); // the agency's page is not opened
    Pulsar(w->PanelFichero);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Ficheros(), QStringList{"15_202_2016_2P.202"});
    EXPECT_EQ(this->Leer("FECFIC", 2), 20160718);
    EXPECT_EQ(this->Leer("FECGRA", 2), 20160718);
    // Byte for byte what the writer makes of the stored return.
    QTemporaryDir otra;
    const TDatosModelo l = this->Leido(2);
    ASSERT_TRUE(FicheroModelo202_15(l, CargarEmpresaModelo(15)).Escribir(otra.path() + "/").isEmpty());
    QFile esperado(QDir(otra.path()).filePath("15_202_2016_2P.202"));
    QFile escrito(QDir(this->carpeta.path()).filePath("15_202_2016_2P.202"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    const QByteArray e = esperado.readAll();
    EXPECT_EQ(escrito.readAll(), e);
    EXPECT_TRUE(e.contains(kIBAN202)) << e.toStdString();
    EXPECT_TRUE(e.contains("B12345674")) << e.toStdString();
}

TYPED_TEST(VentanaModelo202, AFileWithoutTheAccountIsRefusedAndNotStamped) {
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {15}, {"CCC"}, {""}));
    EmpresaGrabada(15);
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
    // Show the errors: no; make the file all the same: no.
    this->dialogos.responder({false, false});
    Pulsar(w->PanelFichero);
    EXPECT_FALSE(w->UltimoFichero().Generado);
    EXPECT_TRUE(this->Ficheros().isEmpty()) << this->Ficheros().join(' ').toStdString();
    EXPECT_EQ(this->Leer("FECFIC", 2), 0);
}

TYPED_TEST(VentanaModelo202, AMissingAgencyFolderAsksAndOpensTheParametersWindowWithStep8) {
    ParametrosActual().RutaFicherosAEAT.clear();
    QList<int> abiertas;
    auto w = this->Abrir(&abiertas);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
    this->dialogos.responder({true});
    Pulsar(w->PanelFichero);
    EXPECT_EQ(abiertas, QList<int>{TVentanaModelo::kFichaParametros});
    EXPECT_EQ(ParametrosActual().PasoParametros, 8);
    EXPECT_TRUE(this->dialogos.preguntas().contains(
        QString::fromUtf8("Debe configurar la ruta en donde se grabará el fichero|Confirme si desea indicarla")))
        << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_EQ(this->Leer("FECFIC", 2), 0);
    EXPECT_EQ(this->Leer("FECGRA", 2), 20160718); // saved all the same
}

// The option of the "Listados" panel named `texto`, clicked.
void ElegirListado(TFModelo202_2015& w, const QString& texto) {
    Pulsar(w.PanelBarra1);
    TBarraConfigurable* barra = TBarraConfigurable::Abierta();
    ASSERT_NE(barra, nullptr);
    QWidget* opcion = nullptr;
    for (QWidget* o : barra->Opciones())
        if (o->isVisibleTo(barra))
            for (QLabel* l : o->findChildren<QLabel*>())
                if (l->text() == texto)
                    opcion = o;
    ASSERT_NE(opcion, nullptr) << texto.toStdString();
    Pulsar(opcion);
}

TYPED_TEST(VentanaModelo202, TheSummaryOfTheYearIsPreviewedWithoutAnError) {
    this->Guardado(2016, 1, 1, {{"CAS3", 80.0}, {"DUV", 80.0}});
    auto w = this->Abrir();
    this->dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(ElegirListado(*w, "Resumen de declaraciones"));
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    int previas = 0;
    for (QWidget* v : QApplication::topLevelWidgets())
        if (qobject_cast<TVentanaPreview_2015*>(v) && v->isVisible()) {
            ++previas;
            v->close();
        }
    EXPECT_EQ(previas, 1);
}

TYPED_TEST(VentanaModelo202, TheDraftIsAPdfOfTheSavedReturn) {
    QStringList mostrados;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        return 0;
    });
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
    ASSERT_NO_FATAL_FAILURE(ElegirListado(*w, "Borrador del modelo"));
    InstalarMostrarPDF(visor);
    EXPECT_DOUBLE_EQ(this->Leido(2).Casilla(1), 1000);
    ASSERT_EQ(mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    QFile::remove(QDir::temp().filePath("qbx_borrador202.pdf"));
    QFile::copy(mostrados.first(), QDir::temp().filePath("qbx_borrador202.pdf"));
    const QString t = pruebas::TextoPdf(mostrados.first());
    for (const char* v : {"B12345674", "CONSTRUCCIONES LEVANTE SL", "1.000,00", "180,00", "4121", "2P", "2016"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
}

// Inside a main window, with the program's own message windows answered by
// their buttons: the draft of 2016 is the two pages of its form over the
// pages of that year, the start of the period as day/month/year, no date
// line, the payment on the second page.
TYPED_TEST(VentanaModelo202, TheDraftIsTheTwoPagesOfTheForm) {
    TDialogosReales reales;
    TPrincipalPrueba principal;
    auto* w = principal.Abrir(new TFModelo202_2015(nullptr, [] { return QDate(2016, 7, 18); }));
    ASSERT_EQ(w->Ejercicio->Logica().Ve(), 2016);
    ASSERT_NE(w->PaginaMaqueta("Pagina2"), nullptr);
    // Both pages stand on the scrolled panel, one under the other.
    EXPECT_GE(w->Contenedor->widget()->height(), w->PaginaMaqueta("Pagina2")->geometry().bottom());
    EXPECT_GT(w->PaginaMaqueta("Pagina2")->y(), w->Pagina->geometry().bottom());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("FECINI"), "01/01/2016"));
    Capturar(&principal.Principal, "202-2016-pagina1.png");
    w->Contenedor->ensureWidgetVisible(w->CampoModelo("JUS"));
    Capturar(&principal.Principal, "202-2016-pagina2.png");
    QStringList mostrados;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        return 0;
    });
    ASSERT_NO_FATAL_FAILURE(ElegirListado(*w, "Borrador del modelo"));
    InstalarMostrarPDF(visor);
    ASSERT_EQ(mostrados.size(), 1) << reales.Vistos.join('\n').toStdString();
    QFile::remove(QDir::temp().filePath("qbx_borrador202_2016.pdf"));
    QFile::copy(mostrados.first(), QDir::temp().filePath("qbx_borrador202_2016.pdf"));
    EXPECT_EQ(PaginasPdf(mostrados.first()), 2);
    const QString t = TextoPdf(mostrados.first());
    EXPECT_TRUE(t.contains("01/01/2016")) << t.toStdString();
    EXPECT_FALSE(t.contains("de Enero de 2016")) << t.toStdString();
    EXPECT_FALSE(t.contains("de Julio de 2016")) << t.toStdString();
    // The amount to pay and its payment close the second page.
    const qsizetype salto = t.indexOf('\f');
    ASSERT_GT(salto, 0) << t.toStdString();
    EXPECT_TRUE(t.left(salto).contains("1.000,00")) << t.toStdString();
    EXPECT_TRUE(t.mid(salto).contains("180,00")) << t.toStdString();
    EXPECT_TRUE(t.mid(salto).contains("Complementaria, ingreso y forma de pago"))
        << t.toStdString();
}

// Without a company chosen the window opens on this year's period; the
// company typed last reads the return.
TYPED_TEST(VentanaModelo202, TheCompanyTypedLastReadsTheReturn) {
    this->Guardado(2016, 2, 1, {{"CAS1", 1000.0}, {"CAS3", 180.0}, {"DUV", 180.0}});
    // A company not kept as an entity (the panel of other returns shows for it).
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {15}, {"TIPEMP"}, {1}));
    EmpresaGrabada(15);
    ObtenerAplicacion()->EmpresaActual = 0;
    auto w = this->Abrir();
    ObtenerAplicacion()->EmpresaActual = 15;
    // Return 202 has no paper pre-declaration, whatever the company.
    EXPECT_FALSE(w->PanelModelo->isVisible());
    EXPECT_EQ(w->Periodo->Logica().Ve(), 2);
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "2P");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "15"));
    EXPECT_FALSE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->NombreEmpresa->text(), "CONSTRUCCIONES LEVANTE SL");
    EXPECT_EQ(w->Pagina->Rotulo("EtiNif"), "B12345674");
    EXPECT_EQ(w->Casilla(3)->Text(), "180,00");
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_FALSE(w->PanelModelo->isVisible());
    EXPECT_TRUE(w->PanelFichero->isVisible());
}

// Every box of the form page is named by a caption of the page, not only
// by its number nor by a stand-in, and every caption of the page is drawn
// whole.
TYPED_TEST(VentanaModelo202, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    auto w = this->Abrir();
    QApplication::processEvents();
    ComprobarRotulosPaginas(w.get());
}

} // namespace

namespace {

// Without an active company, inside a main window: Tab from the exercise
// goes to the company beside it (not past it into box 1), and F1 before
// the company is typed says what is missing instead of doing nothing.
TYPED_TEST(VentanaModelo202, WithoutACompanyTabGoesToItAndF1SaysWhatIsMissing) {
    ObtenerAplicacion()->EmpresaActual = 0;
    TDialogosReales reales;
    TPrincipalPrueba principal;
    auto* w = principal.Abrir(new TFModelo202_2015(nullptr, [] { return QDate(2016, 7, 18); }));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2016"));
    EXPECT_TRUE(w->Empresa->isAncestorOf(QApplication::focusWidget()));
    reales.Vistos.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_EQ(reales.Vistos, QStringList{QString::fromUtf8("Falta el código del registro")});
    EXPECT_TRUE(w->Empresa->isAncestorOf(QApplication::focusWidget()));
    // The company typed: its return is read and its first box has the focus.
    reales.Vistos.clear();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "15"));
    EXPECT_EQ(w->Datos().Clave.Empresa, 15);
    EXPECT_TRUE(w->Casilla(1)->isAncestorOf(QApplication::focusWidget()));
}

} // namespace
