// The window of return 131 from 2015 offscreen, driven as a user does (keys
// typed into the focused field, Tab to leave it, mouse clicks on the bar's
// buttons, the option panels and the combo lists), on the set's SQLite
// database and on Firebird: the activity lines and boxes computed, saved and
// read again, the carry-over of the earlier quarters, the agency file byte
// for byte, the writer's refusal of a heading, the draft and the hand-over
// of an earlier exercise to the older window.

#include "returns/instalments/VentanaModelo131.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "bar/tests/CamposVentana.h"
#include "common/MostrarPDF.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "controls/VentanaConsulta.h"
#include "controls/tests/RatonCombo.h"
#include "data/Acceso.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/Pdf.h"
#include "reports/VentanaPreview.h"
#include "returns/instalments/tests/UsoVentanas.h"
#include "returns/instalments/tests/Prueba131.h"
#include "shell/PanelBarra.h"
#include "returns/comun/tests/RotulosCasillas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using namespace pruebas;

QDate Hoy() { return QDate(2016, 7, 18); }

template <typename M> class VentanaModelo131 : public TPrueba131<M> {
protected:
    void TearDown() override {
        CerrarPrevias();
        ParametrosActual().AnoPaso131 = 0;
        TPrueba131<M>::TearDown();
    }
    std::unique_ptr<TFModelo131> Abrir() { return AbrirActiva<TFModelo131>(Hoy()); }
    TEntrada* Campo(TFModelo131& w, const char* nombre) { return w.findChild<TEntrada*>(nombre); }
    QStringList Ficheros() const { return QDir(this->carpeta.path()).entryList(QDir::Files); }
    // One activity of 12.000 at 4 per cent and box 3 of 1.000,55, typed.
    void TeclearActividad(TFModelo131& w, const QString& epigrafe = "6431") {
        ASSERT_NO_FATAL_FAILURE(Teclear(Campo(w, "Epigrafe1"), epigrafe));
        ASSERT_NO_FATAL_FAILURE(Teclear(Campo(w, "Rendimiento1"), "12000"));
        ASSERT_NO_FATAL_FAILURE(Teclear(Campo(w, "Porcentaje1"), "4"));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Casilla(3), "1000,55"));
    }
};

TYPED_TEST_SUITE(VentanaModelo131, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaModelo131, TheActivityLinesAreComputedSavedAndReadAgain) {
    auto w = this->Abrir();
    EXPECT_EQ(w->objectName(), "F91");
    EXPECT_EQ(w->windowTitle(), "Modelo 131");
    ASSERT_TRUE(w->Pagina->Cargada()) << w->Pagina->Error.toStdString();
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2016);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 2);
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "2T");
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8("El modelo no está grabado|Pulse <OK> para introducir los datos")});
    // The first activity's heading has the focus; box 14 is only a
    // complementary return's, the totals are not typed into.
    EXPECT_TRUE(this->Campo(*w, "Epigrafe1")->isAncestorOf(QApplication::focusWidget()));
    EXPECT_FALSE(w->Casilla(14)->isEnabled());
    EXPECT_FALSE(w->Casilla(2)->isEnabled());
    EXPECT_FALSE(w->Casilla(15)->isEnabled());
    // Every field sits over its box of the form page.
    for (const char* c : {"Epigrafe1", "Rendimiento4", "Porcentaje2", "Resultado3"})
        EXPECT_TRUE(this->Campo(*w, c)->isVisibleTo(w.get())) << c;

    ASSERT_NO_FATAL_FAILURE(this->TeclearActividad(*w));
    EXPECT_EQ(this->Campo(*w, "Resultado1")->Text(), "480,00");
    EXPECT_EQ(w->Casilla(1)->Text(), "12.000,00");
    EXPECT_EQ(w->Casilla(2)->Text(), "480,00");
    EXPECT_EQ(w->Casilla(4)->Text(), "20,01");
    EXPECT_EQ(w->Casilla(7)->Text(), "500,01");
    EXPECT_EQ(w->Casilla(15)->Text(), "500,01");
    EXPECT_EQ(w->CampoModelo("IMPING")->Text(), "500,01");
    EXPECT_EQ(w->Pagina->Rotulo("EtiNegativa"), QString());
    // Box 8 above box 7: a result to deduct in a later quarter.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(8), "600"));
    EXPECT_EQ(w->Casilla(15)->Text(), "-99,99");
    EXPECT_DOUBLE_EQ(w->CampoModelo("IMPING")->Logica().V(), 0);
    EXPECT_EQ(w->Pagina->Rotulo("EtiADeducir"), "X");

    if (qEnvironmentVariableIsSet("QBX_CAPTURAS"))
        w->grab().save(QDir(qEnvironmentVariable("QBX_CAPTURAS")).filePath("F91.png"));
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_FALSE(w->Barra1->Logica().Insertar);
    const TDatosModelo l = this->Leido131(2);
    EXPECT_EQ(l.Texto("EPI1"), "6431");
    EXPECT_DOUBLE_EQ(l.Importe("REN1"), 12000);
    EXPECT_DOUBLE_EQ(l.Importe("POR1"), 4);
    EXPECT_DOUBLE_EQ(l.Importe("RES1"), 480);
    EXPECT_DOUBLE_EQ(l.Casilla(4), 20.01);
    EXPECT_DOUBLE_EQ(l.Casilla(15), -99.99);
    EXPECT_DOUBLE_EQ(l.Importe("IMPING"), 0);
    EXPECT_EQ(l.FormaPago, kPagoAdeudo);
    EXPECT_EQ(l.FechaEmision, 20160718);

    w.reset();
    this->dialogos.limpiar();
    auto otra = this->Abrir();
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Campo(*otra, "Epigrafe1")->Text(), "6431");
    EXPECT_EQ(this->Campo(*otra, "Resultado1")->Text(), "480,00");
    EXPECT_EQ(otra->Casilla(15)->Text(), "-99,99");
    EXPECT_EQ(otra->Pagina->Rotulo("EtiADeducir"), "X");
}

// A new return takes the negative results of the earlier quarters and
// applies them up to box 10; boxes 11 and 12 together may not exceed it.
TYPED_TEST(VentanaModelo131, ANewReturnAppliesTheNegativeResultsOfTheEarlierQuarters) {
    this->Guardado131(1, 1, {{"CAS15", -300}});
    auto w = this->Abrir();
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(AvisosYProcesos(this->dialogos),
              (QStringList{QString::fromUtf8("aviso|El modelo no está grabado"), "proceso|Calculando modelo 131",
                           "cerrar|"}));
    EXPECT_DOUBLE_EQ(w->Datos().Importe("RESNEG"), 300);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(3), "25000"));
    EXPECT_EQ(w->Casilla(10)->Text(), "500,00");
    EXPECT_EQ(w->Casilla(11)->Text(), "300,00");
    EXPECT_EQ(w->Casilla(15)->Text(), "200,00");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(12), "250"));
    EXPECT_EQ(this->dialogos.avisos().last(), "El importe no puede superar el de la casilla 10");
    EXPECT_DOUBLE_EQ(w->Casilla(12)->Logica().V(), 0);
    EXPECT_TRUE(w->Casilla(12)->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(w->Casilla(15)->Text(), "200,00");
}

// Box 9, the second deduction, says in its hint what it is for.
TYPED_TEST(VentanaModelo131, BoxNineNamesItsDeductionInItsHint) {
    auto w = this->Abrir();
    EXPECT_EQ(w->Casilla(9)->toolTip(), QString::fromUtf8("Deduccion 400 €"));
}

// A company under objective estimation ("Estimación objetiva", régime 2)
// is listed by F12 on the company: the return of that régime is the 131.
TYPED_TEST(VentanaModelo131, TheCompanyLookupListsObjectiveEstimation) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroEmpresas, {15}, {"COMPLE", "NIF", "TIPREG"},
                                                  {"PEREZ RUIZ, ANA", "12345678Z", 2}));
    auto w = this->Abrir();
    QStringList listados;
    TFormularioConsulta::Guion = [&](TVentanaConsulta& c) {
        QAbstractItemModel* m = c.TablaDatos->model();
        for (int f = 0; f < m->rowCount(); ++f)
            listados << m->index(f, 0).data().toString();
        c.Tecla(Qt::Key_Escape, {});
    };
    Enfocar(w->Empresa);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    QApplication::processEvents();
    TFormularioConsulta::Guion = nullptr;
    EXPECT_TRUE(listados.contains("15")) << listados.join(',').toStdString();
}

// A complementary return chosen in its list with the mouse: box 14 opens
// and carries the result of the ordinary return of the quarter.
TYPED_TEST(VentanaModelo131, AComplementaryReturnCarriesTheOrdinarysResult) {
    this->Guardado131(2, 1, {{"CAS15", 150}, {"IMPING", 150}});
    auto w = this->Abrir();
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    ASSERT_NE(w->TipoDeclaracion->ComboBox(), nullptr);
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    QApplication::processEvents();
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), kDeclaracionComplementaria);
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    EXPECT_TRUE(w->Casilla(14)->isEnabled());
    EXPECT_EQ(w->Casilla(14)->Text(), "150,00");
    EXPECT_EQ(w->Pagina->Rotulo("EtiComplementaria"), "X");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(3), "5000"));
    EXPECT_EQ(w->Casilla(15)->Text(), "-50,00");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("JUS"), "1310000000001"));
    Pulsar(w->Barra1->Iconos[1]);
    const TDatosModelo l = this->Leido131(2, kDeclaracionComplementaria);
    EXPECT_DOUBLE_EQ(l.Casilla(14), 150);
    EXPECT_EQ(l.Texto("JUS"), "1310000000001");
}

// The file panel saves, writes byte for byte what the writer of the 2015
// design makes of the return, and its payment request, and stamps the file.
TYPED_TEST(VentanaModelo131, TheFilePanelWritesTheWritersFileAndStampsIt) {
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(this->TeclearActividad(*w));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->NRC, "nrc0000000000000000001"));
    this->dialogos.responder({false});
    Pulsar(w->PanelFichero);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.preguntas().join('\n').toStdString()
                                             << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Ficheros(), (QStringList{"12_131_2016_2T.131", "NRC131_12_131_2016_2T.TXT"}));
    EXPECT_TRUE(this->dialogos.preguntas().join('\n').contains("12_131_2016_2T.131 y "));
    const TDatosModelo l = this->Leido131(2);
    EXPECT_EQ(l.FECFIC, 20160718);
    EXPECT_EQ(l.FECLIS, 0);

    // The record as the writer's own callers fill it.
    QTemporaryDir otra;
    RegistroModelo131 r;
    InicializarRegistroModelo131(r);
    r.TipodeProceso = tpInternet;
    r.RutaInternet = otra.path() + "/";
    r.NombreFichero = "12_131_2016_2T.131";
    r.Ejercicio = 2016;
    r.Periodo = 2;
    r.NIF = "12345678Z";
    r.RazonSocial = "GARCIA PEREZ";
    r.Nombre = "JUAN";
    r.Epigrafes[1] = "6431";
    r.Rendimientos[1] = 12000;
    r.Porcentajes[1] = 4;
    r.Resultados[1] = 480;
    for (const auto& [n, v] : QList<QPair<int, double>>{
             {1, 12000}, {2, 480}, {3, 1000.55}, {4, 20.01}, {7, 500.01}, {10, 500.01}, {13, 500.01}, {15, 500.01}})
        r.Casillas[size_t(n)] = v;
    r.AIngresar = 500.01;
    r.IBAN = "ES9121000418450200051332";
    r.TipodeIngreso = tiCuenta;
    r.FechaEmision = 20160718;
    GenerarFicheroModelo131_2015(r);
    ASSERT_TRUE(r.Listado) << ListaErrores(r).join('\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(MismosBytes(QDir(otra.path()).filePath("12_131_2016_2T.131"),
                                        QDir(this->carpeta.path()).filePath("12_131_2016_2T.131")));
    QFile nrc(QDir(this->carpeta.path()).filePath("NRC131_12_131_2016_2T.TXT"));
    ASSERT_TRUE(nrc.open(QIODevice::ReadOnly));
    const QByteArray n = nrc.readAll();
    EXPECT_TRUE(n.contains("NRC0000000000000000001")) << n.toStdString();
    EXPECT_TRUE(n.contains("131")) << n.toStdString();
}

// A heading longer than the design's field: the writer's error, listed on
// request, and no file; the return is not stamped as filed.
TYPED_TEST(VentanaModelo131, AHeadingThatDoesNotFitIsListedAndNoFileIsMade) {
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(this->TeclearActividad(*w, "64311"));
    this->dialogos.responder({true, false});
    const int antes = Previas();
    Pulsar(w->PanelFichero);
    EXPECT_FALSE(w->UltimoFichero().Generado);
    EXPECT_TRUE(this->dialogos.preguntas().contains(QString::fromUtf8(
        "Se han detectado errores en la generación del fichero|Confirme si desea visualizar una relación de los "
        "mismos")))
        << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_EQ(Previas(), antes + 1);
    EXPECT_TRUE(this->Ficheros().isEmpty()) << this->Ficheros().join(' ').toStdString();
    EXPECT_EQ(this->Leido131(2).Texto("EPI1"), "64311");
    EXPECT_EQ(this->Leido131(2).FECFIC, 0);
}

// The paper pre-declaration refuses a direct debit, before anything is saved.
TYPED_TEST(VentanaModelo131, ThePaperRunRefusesADirectDebit) {
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(this->TeclearActividad(*w));
    ASSERT_TRUE(ElegirConRaton(w->FormaPago->ComboBox(), kPagoDomiciliacion));
    QApplication::processEvents();
    ASSERT_EQ(w->FormaPago->Logica().Ve(), kPagoDomiciliacion);
    this->dialogos.limpiar();
    Pulsar(w->PanelModelo);
    EXPECT_TRUE(this->dialogos.avisos().join('\n').contains(QString::fromUtf8("El documento en papel no permite domiciliación")))
        << this->dialogos.avisos().join('\n').toStdString();
    TDatosModelo l;
    EXPECT_FALSE(LeerModelo(kFicheroTablaModelo131, CasillasModelo131(), {2016, 12, kSocioEmpresa, 2, 1}, l));
    // An exercise beyond what this version files.
    ParametrosActual().AnoTrimestrales = 2015;
    ASSERT_TRUE(ElegirConRaton(w->FormaPago->ComboBox(), kPagoEfectivo));
    QApplication::processEvents();
    this->dialogos.limpiar();
    Pulsar(w->PanelFichero);
    EXPECT_TRUE(this->dialogos.avisos().join('\n').contains("El programa no permite generar modelos de ese ejercicio"))
        << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_TRUE(this->Ficheros().isEmpty());
}

// The draft from the "Listados" panel: the saved return as a PDF with every
// value beside its box number.
TYPED_TEST(VentanaModelo131, TheDraftIsAPdfOfTheSavedReturn) {
    QStringList mostrados;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        return 0;
    });
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(this->TeclearActividad(*w));
    Pulsar(w->PanelBarra1);
    TBarraConfigurable* barra = TBarraConfigurable::Abierta();
    ASSERT_NE(barra, nullptr);
    QWidget* borrador = nullptr;
    for (QWidget* o : barra->Opciones())
        if (o->isVisibleTo(barra))
            for (QLabel* l : o->findChildren<QLabel*>())
                if (l->text() == "Borrador del modelo")
                    borrador = o;
    ASSERT_NE(borrador, nullptr);
    Pulsar(borrador);
    InstalarMostrarPDF(visor);
    ASSERT_EQ(mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    const QString t = pruebas::TextoPdf(mostrados.first());
    if (qEnvironmentVariableIsSet("QBX_BORRADORES"))
        QFile::copy(mostrados.first(), QDir(qEnvironmentVariable("QBX_BORRADORES")).filePath("131_2016.PDF"));
    for (const char* v : {"12345678Z", "GARCIA PEREZ, JUAN", "6431", "Diseño desde 2015"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    for (const char* caja : {"\\[01\\]\\s+12.000,00", "\\[02\\]\\s+480,00", "\\[03\\]\\s+1.000,55",
                             "\\[04\\]\\s+20,01", "\\[15\\]\\s+500,01", "\\[I\\]\\s+500,01"})
        EXPECT_TRUE(QRegularExpression(caja).match(t).hasMatch()) << caja << "\n" << t.toStdString();
}

// An exercise before 2015 is handed to the older window with its year.
TYPED_TEST(VentanaModelo131, AnEarlierExerciseIsHandedToTheOlderWindow) {
    auto w = this->Abrir();
    QList<int> abiertas;
    w->AbrirOpcion = [&](int o) { abiertas << o; };
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    QApplication::processEvents();
    EXPECT_EQ(abiertas, QList<int>{15});
    EXPECT_EQ(ParametrosActual().AnoPaso131, 2014);
}

// Every box of the form page is named by a caption of the page, not only
// by its number nor by a stand-in, and every caption of the page is drawn
// whole.
TYPED_TEST(VentanaModelo131, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    auto w = this->Abrir();
    QApplication::processEvents();
    ComprobarRotulosPaginas(w.get());
}

} // namespace
