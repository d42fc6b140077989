// The window of return 303 from 2014 offscreen, driven as a user does (keys
// typed into the focused box, Tab to leave it, clicks on the bar's buttons,
// on the option panels and on the check boxes), on the set's SQLite
// database and on Firebird: the boxes and activity lines saved and read
// again, the compensation carried from the stored earlier periods, the
// monthly filer's twelve periods, the agency file byte for byte, the
// writer's refusal of a refund outside the last quarter, the values the
// return cannot take, the pages and the draft.

#include "returns/vat/VentanaModelo303.h"

#include "bar/BarraQt.h"
#include "bar/tests/CamposVentana.h"
#include "common/MostrarPDF.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "controls/tests/RatonCombo.h"
#include "platform/testsupport/Pdf.h"
#include "reports/VentanaPreview.h"
#include "returns/comun/Acarreos.h"
#include "returns/comun/tests/GeometriaCampos.h"
#include "returns/comun/tests/RotulosCasillas.h"
#include "returns/informative/tests/RotulosEnteros.h"
#include "returns/vat/tests/Prueba303.h"
#include "shell/PanelBarra.h"

#include <QApplication>
#include <QCheckBox>
#include <QScopeGuard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

namespace {

using namespace pruebas;

QDate Hoy() { return QDate(2015, 7, 18); }

void Teclear(TEntrada* e, const QString& texto) {
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isEnabled()) << e->objectName().toStdString();
    Enfocar(e);
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr) << e->objectName().toStdString();
    ASSERT_TRUE(e->isAncestorOf(foco)) << e->objectName().toStdString();
    TeclearYSalir(foco, texto);
}

void Pulsar(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QApplication::processEvents();
}

void CerrarPrevias() {
    for (QWidget* v : QApplication::topLevelWidgets())
        if (qobject_cast<TVentanaPreview_2015*>(v))
            v->close();
}

template <typename M> class VentanaModelo303 : public TPrueba303<M> {
protected:
    void TearDown() override {
        CerrarPrevias();
        TPrueba303<M>::TearDown();
    }
    std::unique_ptr<TFModelo303_2014> Abrir() {
        auto w = std::make_unique<TFModelo303_2014>(nullptr, [] { return Hoy(); });
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QApplication::processEvents();
        QApplication::processEvents();
        return w;
    }
    int Filas(int fichero) {
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM \"001%1\"").arg(fichero)));
        return q.next() ? q.value(0).toInt() : -1;
    }
    QStringList Ficheros() const { return QDir(this->carpeta.path()).entryList(QDir::Files); }
    static QString Texto(TEntrada* e) { return e ? e->Text() : QStringLiteral("<no existe>"); }
};

TYPED_TEST_SUITE(VentanaModelo303, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaModelo303, TypedBoxesAndActivitiesAreComputedSavedAndReadAgain) {
    auto w = this->Abrir();
    EXPECT_EQ(w->objectName(), "F270");
    EXPECT_EQ(w->windowTitle(), "Modelo 303");
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2015);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 2);
    EXPECT_EQ(w->Periodo->ComboBox()->count(), 5); // with the empty choice
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "2T");
    ASSERT_TRUE(w->Pagina->Cargada()) << w->Pagina->Error.toStdString();
    ASSERT_TRUE(w->Pagina3->Cargada()) << w->Pagina3->Error.toStdString();
    EXPECT_EQ(this->dialogos.preguntas(),
              QStringList{QString::fromUtf8("El modelo 303 no está grabado|¿Desea realizar el cálculo?")});
    // The marks of the company's situation were carried, as check boxes.
    for (int m : {2, 4, 6, 8, 10, 12})
        EXPECT_TRUE(w->CampoModelo(QStringLiteral("MAR%1").arg(m))->CheckBox()->isChecked()) << m;
    EXPECT_FALSE(w->CampoModelo("MAR1")->CheckBox()->isChecked());
    EXPECT_TRUE(w->Casilla(1)->isAncestorOf(QApplication::focusWidget()));
    EXPECT_FALSE(w->Casilla(27)->isEnabled());
    EXPECT_FALSE(w->Casilla(70)->isEnabled()); // only a complementary
    EXPECT_TRUE(w->Pagina3->isAncestorOf(w->Casilla(71)));
    EXPECT_TRUE(w->Pagina2->isAncestorOf(w->Casilla(47)));
    // Not the last quarter: the annual lines wait for it.
    EXPECT_FALSE(w->CampoModelo("TEX1")->isEnabled());
    EXPECT_FALSE(w->Casilla(80)->isEnabled());
    EXPECT_TRUE(w->Casilla(86)->isEnabled());

    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "21"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(29), "50"));
    EXPECT_EQ(w->Casilla(3)->Text(), "210,00");
    EXPECT_EQ(w->Casilla(27)->Text(), "210,00");
    EXPECT_EQ(w->Casilla(46)->Text(), "160,00");
    EXPECT_EQ(w->Casilla(65)->Text(), "100,00");
    EXPECT_EQ(w->CampoModelo("IMPING")->Text(), "160,00");
    EXPECT_EQ(w->Pagina3->Rotulo("EtiIBANAIngresar"), "ES91 2100 0418 4502 0005 1332");
    // An activity in the simplified regime on the second page of the form.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Control(1, "EPI"), "A01"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Control(1, "IMP1"), "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Control(1, "POR"), "4"));
    EXPECT_EQ(w->Control(1, "CUODEV")->Text(), "1.000,00");
    EXPECT_DOUBLE_EQ(w->Control(1, "INGCTA")->Logica().V(), 40); // focused: in its editing form
    EXPECT_EQ(w->Casilla(47)->Text(), "40,00");
    EXPECT_EQ(w->Casilla(71)->Text(), "200,00");
    // A mark clicked with the mouse.
    Pulsar(w->CampoModelo("MAR5")->CheckBox());
    EXPECT_TRUE(w->CampoModelo("MAR5")->CheckBox()->isChecked());

    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_FALSE(w->Barra1->Logica().Insertar) << this->dialogos.avisos().join('\n').toStdString();
    const TDatosModelo l = this->Leido(2);
    EXPECT_DOUBLE_EQ(l.Casilla(3), 210);
    EXPECT_DOUBLE_EQ(l.Casilla(47), 40);
    EXPECT_DOUBLE_EQ(l.Casilla(71), 200);
    EXPECT_DOUBLE_EQ(l.Importe("IMPING"), 200);
    EXPECT_EQ(l.Texto("MAR5"), "*");
    EXPECT_EQ(l.Texto("MAR2"), "*");
    EXPECT_EQ(l.FormaPago, kPagoAdeudo);
    EXPECT_EQ(l.FechaEmision, 20150718);
    EXPECT_EQ(this->Filas(kFicheroTablaModelo303), 1);
    EXPECT_EQ(this->Filas(kFicheroActividades303), 1);
    const TActividades303 a = LeerActividades303(l.Clave);
    EXPECT_EQ(a[0].EPI, "A01");
    EXPECT_DOUBLE_EQ(a[0].V("INGCTA"), 40);

    // Opened again: the stored return and its activity, without the question.
    w.reset();
    this->dialogos.limpiar();
    auto otra = this->Abrir();
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty()) << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_FALSE(otra->Barra1->Logica().Insertar);
    EXPECT_EQ(otra->Casilla(71)->Text(), "200,00");
    EXPECT_EQ(otra->Control(1, "EPI")->Text(), "A01");
    EXPECT_EQ(otra->Control(1, "INGCTA")->Text(), "40,00");
    EXPECT_EQ(otra->Control(2, "EPI")->Text(), QString());
    EXPECT_TRUE(otra->CampoModelo("MAR5")->CheckBox()->isChecked());

    // Deleting the return removes its activity lines too.
    this->dialogos.responder({true});
    Pulsar(otra->Barra1->Iconos[2]);
    EXPECT_EQ(this->Filas(kFicheroTablaModelo303), 0);
    EXPECT_EQ(this->Filas(kFicheroActividades303), 0);
}

// The amount to compensate of the period before is carried into box 67;
// a complementary return deducts the ordinary one's result in box 70.
TYPED_TEST(VentanaModelo303, ANewReturnCarriesTheCompensationOfTheStoredPeriods) {
    this->Guardado(1, 1, {{"CAS71", -300.0}, {"IMPCOM", 300.0}});
    this->Guardado(2, 1, {{"CAS71", 120.0}, {"IMPING", 120.0}});
    auto w = this->Abrir();
    // Period 2 is stored; the third quarter is new.
    Pulsar(w->Barra1->Iconos[TFModelo303_2014::kFuncionPeriodoSiguiente]);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 3);
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->Casilla(67)->Text(), QString()) << this->dialogos.preguntas().join('\n').toStdString(); // period 2 carried nothing
    // The first quarter's 300 reach the second one when it is computed anew.
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroTablaModelo303, {2015, 12, 2, 1}, {"IMPCOM"}, {75.0}));
    Pulsar(w->Barra1->Iconos[TFModelo303_2014::kFuncionPeriodoAnterior]);
    Pulsar(w->Barra1->Iconos[TFModelo303_2014::kFuncionPeriodoSiguiente]);
    EXPECT_EQ(w->Casilla(67)->Text(), "75,00") << this->dialogos.preguntas().join('\n').toStdString() << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(w->Casilla(71)->Text(), "-75,00");
    EXPECT_EQ(w->CampoModelo("IMPCOM")->Text(), "75,00");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "10"));
    EXPECT_EQ(w->Casilla(71)->Text(), "25,00");
    EXPECT_EQ(w->CampoModelo("IMPING")->Text(), "25,00");
    EXPECT_EQ(w->CampoModelo("IMPCOM")->Text(), QString());

    // The complementary of period 2: box 70 holds the ordinary's 120. The
    // boxes typed in period 3 are given up when asked.
    this->dialogos.responder({true});
    Pulsar(w->Barra1->Iconos[TFModelo303_2014::kFuncionPeriodoAnterior]);
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), 2));
    QApplication::processEvents();
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), kDeclaracionComplementaria);
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->Casilla(70)->Text(), "120,00");
    EXPECT_TRUE(w->Casilla(70)->isEnabled());
    EXPECT_EQ(w->Casilla(67)->Text(), "300,00");
    EXPECT_EQ(w->Casilla(71)->Text(), "-420,00");
}

// The first quarter carried 300 to the second, which deducted them; the
// first quarter was then made a refund. Reading the second says so and,
// when the user agrees, takes what the first quarter leaves now.
TYPED_TEST(VentanaModelo303, AStoredReturnWhoseCarriedAmountChangedOffersTheNewOne) {
    this->Guardado(1, 1, {{"CAS71", -300.0}, {"IMPDEV", 300.0}});
    this->Guardado(2, 1, {{"CAS1", 1000.0}, {"CAS2", 21.0}, {"CAS3", 210.0}, {"CAS27", 210.0},
                          {"CAS46", 210.0}, {"CAS64", 210.0}, {"CAS65", 100.0}, {"CAS66", 210.0},
                          {"CAS67", 300.0}, {"CAS69", -90.0}, {"CAS71", -90.0}, {"IMPCOM", 90.0},
                          {"MODPAG", 1}});
    this->dialogos.responder({true});
    auto w = this->Abrir();
    EXPECT_EQ(w->Periodo->Logica().Ve(), 2);
    const QString pregunta = QString::fromUtf8(
        "La casilla 67 tiene 300,00 a compensar, pero el periodo anterior deja ahora 0,00|"
        "¿Desea tomar el nuevo importe?");
    ASSERT_TRUE(this->dialogos.preguntas().contains(pregunta)) << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_EQ(w->Casilla(67)->Text(), QString());
    EXPECT_EQ(w->Casilla(71)->Text(), "210,00");
    EXPECT_EQ(w->CampoModelo("IMPING")->Text(), "210,00");
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_FALSE(w->Barra1->Logica().Insertar) << this->dialogos.avisos().join('\n').toStdString();
    const TDatosModelo l = this->Leido(2);
    EXPECT_DOUBLE_EQ(l.Casilla(67), 0);
    EXPECT_DOUBLE_EQ(l.Importe("IMPING"), 210);
    EXPECT_DOUBLE_EQ(l.Importe("IMPCOM"), 0);

    // Agreeing returns are read without a question; a refusal keeps the
    // stored amount.
    this->dialogos.limpiar();
    Pulsar(w->Barra1->Iconos[TFModelo303_2014::kFuncionPeriodoAnterior]);
    Pulsar(w->Barra1->Iconos[TFModelo303_2014::kFuncionPeriodoSiguiente]);
    EXPECT_FALSE(this->dialogos.preguntas().join('\n').contains("casilla 67"));
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroTablaModelo303, {2015, 12, 1, 1},
                                                       {"IMPDEV", "IMPCOM"}, {0.0, 50.0}));
    this->dialogos.responder({false});
    Pulsar(w->Barra1->Iconos[TFModelo303_2014::kFuncionPeriodoAnterior]);
    Pulsar(w->Barra1->Iconos[TFModelo303_2014::kFuncionPeriodoSiguiente]);
    EXPECT_TRUE(this->dialogos.preguntas().join('\n').contains("deja ahora 50,00"));
    EXPECT_EQ(w->Casilla(67)->Text(), QString());
    EXPECT_FALSE(w->Barra1->Logica().HayModificacion);
}

// The second quarter: the ordinary return paid 1.000, a first complementary
// declared 1.500 in all and paid 500 more. The user makes a second one over
// it with the panel "Nueva complementaria" and declares 2.000 in all: box 70
// deducts the 1.500 both paid, 500 are to pay, and saving keeps the first
// complementary, its activity line included, as the period's earlier one.
TYPED_TEST(VentanaModelo303, ASecondComplementaryDeductsEveryEarlierDeclarationAndKeepsTheFirst) {
    ASSERT_NO_FATAL_FAILURE(
        CrearTablaProducto(this->entorno.conexion(), kFicheroComplementarias303));
    ASSERT_NO_FATAL_FAILURE(
        CrearTablaProducto(this->entorno.conexion(), kFicheroActividadesComplementarias303));
    const QList<QPair<QString, QVariant>> pago{{"CAS65", 100.0}, {"MODPAG", kPagoAdeudo}};
    auto cuota = [&pago](double base, double tipo, double anterior) {
        const double c = base * tipo / 100;
        QList<QPair<QString, QVariant>> l{{"CAS1", base},
                                          {"CAS2", tipo},
                                          {"CAS3", c},
                                          {"CAS27", c},
                                          {"CAS46", c},
                                          {"CAS64", c},
                                          {"CAS66", c},
                                          {"CAS69", c},
                                          {"CAS70", anterior},
                                          {"CAS71", c - anterior},
                                          {"IMPING", c - anterior}};
        return l + pago;
    };
    this->Guardado(2, 1, cuota(10000, 10, 0));
    QList<QPair<QString, QVariant>> primera = cuota(10000, 15, 1000);
    primera << QPair<QString, QVariant>{"JUS", "3030000000001"}
            << QPair<QString, QVariant>{"FECFIC", 20150720};
    this->Guardado(2, 2, primera);
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroActividades303, {2015, 2, 2, 12, 1},
                                                  {"EPI", "IMP1"}, {"A01", 100.0}));

    auto w = this->Abrir();
    QWidget* panel = w->template findChild<QWidget*>("PanelComplementaria");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible()); // the ordinary return is shown
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), 2));
    QApplication::processEvents();
    EXPECT_FALSE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->Casilla(70)->Text(), "1.000,00");
    EXPECT_EQ(w->Casilla(71)->Text(), "500,00");
    ASSERT_TRUE(panel->isVisible());

    if (qEnvironmentVariableIsSet("QBX_CAPTURAS"))
        w->grab().save(
            QDir(qEnvironmentVariable("QBX_CAPTURAS")).filePath("F270Complementaria.png"));
    Pulsar(panel);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(w->Casilla(70)->Text(), "1.500,00");
    EXPECT_EQ(w->CampoModelo("JUS")->Text(), QString());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "20"));
    EXPECT_EQ(w->Casilla(69)->Text(), "2.000,00");
    EXPECT_EQ(w->Casilla(71)->Text(), "500,00");
    EXPECT_EQ(w->CampoModelo("IMPING")->Text(), "500,00");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("JUS"), "3030000000002"));
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_FALSE(w->Barra1->Logica().Insertar) << this->dialogos.avisos().join('\n').toStdString();

    // The period's last declaration is the new one; the first is kept.
    const TDatosModelo nueva = this->Leido(2, kDeclaracionComplementaria);
    EXPECT_DOUBLE_EQ(nueva.Casilla(70), 1500);
    EXPECT_DOUBLE_EQ(nueva.Casilla(71), 500);
    EXPECT_DOUBLE_EQ(nueva.Importe("IMPING"), 500);
    EXPECT_EQ(nueva.Texto("JUS"), "3030000000002");
    EXPECT_DOUBLE_EQ(this->Leido(2).Importe("IMPING"), 1000);
    QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
    ASSERT_TRUE(
        q.exec("SELECT \"NUMCOM\", \"CAS3\", \"CAS70\", \"CAS71\", \"IMPING\", \"JUS\", \"FECFIC\" "
               "FROM \"001420\" WHERE \"ANO\" = 2015 AND \"EMP\" = 12 AND \"PER\" = 2"))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 1500);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 500);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 500);
    EXPECT_EQ(q.value(5).toString().trimmed(), "3030000000001");
    EXPECT_EQ(q.value(6).toInt(), 20150720);
    EXPECT_FALSE(q.next());
    ASSERT_TRUE(q.exec("SELECT \"NUMCOM\", \"ACT\", \"EPI\", \"IMP1\" FROM \"001421\""));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toString().trimmed(), "A01");
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 100);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(LeerActividades303(nueva.Clave)[0].EPI, "A01");

    // A third one deducts the ordinary and both complementaries.
    ASSERT_TRUE(panel->isVisible());
    Pulsar(panel);
    EXPECT_EQ(w->Casilla(70)->Text(), "2.000,00");
    EXPECT_EQ(w->Casilla(71)->Text(), QString());
}

// Deleting the period's last complementary brings the earlier one kept back
// as the last, with its activity line: the period's figures are again what
// was declared.
TYPED_TEST(VentanaModelo303, DeletingTheLastComplementaryMakesTheEarlierOneTheLastAgain) {
    ASSERT_NO_FATAL_FAILURE(
        CrearTablaProducto(this->entorno.conexion(), kFicheroComplementarias303));
    ASSERT_NO_FATAL_FAILURE(
        CrearTablaProducto(this->entorno.conexion(), kFicheroActividadesComplementarias303));
    this->Guardado(2, 1, {{"CAS71", 1000.0}, {"IMPING", 1000.0}, {"MODPAG", kPagoAdeudo}});
    this->Guardado(
        2, 2, {{"CAS70", 1500.0}, {"CAS71", 500.0}, {"IMPING", 500.0}, {"MODPAG", kPagoAdeudo}});
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
        kFicheroComplementarias303, {2015, 12, 2, 1}, {"CAS70", "CAS71", "IMPING", "MODPAG", "JUS"},
        {1000.0, 500.0, 500.0, kPagoAdeudo, "3030000000001"}));
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroActividadesComplementarias303,
                                                  {2015, 2, 1, 12, 3}, {"EPI", "IMP1"},
                                                  {"B02", 50.0}));
    auto w = this->Abrir();
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), 2));
    QApplication::processEvents();
    ASSERT_EQ(w->Casilla(70)->Text(), "1.500,00");
    this->dialogos.limpiar();
    this->dialogos.responder({true});
    Pulsar(w->Barra1->Iconos[2]);
    EXPECT_TRUE(this->dialogos.avisos().contains(QString::fromUtf8(
        "La declaración complementaria anterior vuelve a ser la última del periodo")))
        << this->dialogos.avisos().join('\n').toStdString();
    const TDatosModelo l = this->Leido(2, kDeclaracionComplementaria);
    EXPECT_DOUBLE_EQ(l.Casilla(70), 1000);
    EXPECT_DOUBLE_EQ(l.Importe("IMPING"), 500);
    EXPECT_EQ(l.Texto("JUS"), "3030000000001");
    EXPECT_EQ(LeerActividades303(l.Clave)[2].EPI, "B02");
    EXPECT_EQ(this->Filas(kFicheroComplementarias303), 0);
    EXPECT_EQ(this->Filas(kFicheroActividadesComplementarias303), 0);
    EXPECT_DOUBLE_EQ(ResultadoDeclarado303(12, 2015, 2), 1500);
}

// A complementary whose file was made is not replaced by a change saved
// over it unless the user agrees.
TYPED_TEST(VentanaModelo303, AFiledComplementaryIsReplacedOnlyWhenTheUserAgrees) {
    this->Guardado(2, 1, {{"CAS71", 100.0}, {"IMPING", 100.0}, {"MODPAG", kPagoAdeudo}});
    this->Guardado(2, 2,
                   {{"CAS1", 1000.0},
                    {"CAS2", 21.0},
                    {"CAS3", 210.0},
                    {"CAS70", 100.0},
                    {"CAS65", 100.0},
                    {"MODPAG", kPagoAdeudo},
                    {"JUS", "3030000000001"},
                    {"FECFIC", 20150720}});
    auto w = this->Abrir();
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), 2));
    QApplication::processEvents();
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "10"));
    const QString pregunta =
        QString::fromUtf8("La declaración complementaria grabada ya se generó para su presentación|"
                          "¿Desea sustituirla? Para conservarla, pulse «Nueva complementaria»");
    // No keeps the stored one; yes replaces it, no longer filed.
    struct Respuesta {
        bool si;
        double tipo;
        int fichero;
    };
    for (const Respuesta& r : {Respuesta{false, 21, 20150720}, Respuesta{true, 10, 0}}) {
        this->dialogos.limpiar();
        this->dialogos.responder({r.si});
        Pulsar(w->Barra1->Iconos[1]);
        EXPECT_EQ(this->dialogos.preguntas(), QStringList{pregunta}) << r.si;
        const TDatosModelo l = this->Leido(2, kDeclaracionComplementaria);
        EXPECT_DOUBLE_EQ(l.Casilla(2), r.tipo) << r.si;
        EXPECT_EQ(l.FECFIC, r.fichero) << r.si;
    }
}

TYPED_TEST(VentanaModelo303, AMonthlyFilerHasTwelvePeriods) {
    ASSERT_NO_FATAL_FAILURE(this->Mensual());
    this->Guardado(11, 1, {{"CAS71", -40.0}, {"IMPCOM", 40.0}});
    auto w = this->Abrir();
    ASSERT_EQ(w->Periodo->ComboBox()->count(), 13);
    EXPECT_EQ(w->Periodo->ComboBox()->itemText(1), "01 - Enero");
    EXPECT_EQ(w->Periodo->ComboBox()->itemText(12), "12 - Diciembre");
    EXPECT_EQ(w->Periodo->Logica().Ve(), 6); // June, last due in July
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "06");
    EXPECT_FALSE(w->CampoModelo("TEX1")->isEnabled());
    // Month 4 is not the last quarter of a monthly filer.
    EXPECT_TRUE(w->Control(1, "POR")->isEnabled());
    QToolButton* siguiente = w->Barra1->Iconos[TFModelo303_2014::kFuncionPeriodoSiguiente];
    for (int m = 7; m <= 12; ++m) {
        Pulsar(siguiente);
        EXPECT_EQ(w->Periodo->Logica().Ve(), m);
    }
    EXPECT_FALSE(siguiente->isEnabled());
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "12");
    // December: the activity lines and the volume of operations; November's
    // 40 carried and, in the last month, refunded.
    EXPECT_TRUE(w->CampoModelo("TEX1")->isEnabled());
    EXPECT_TRUE(w->Casilla(80)->isEnabled());
    EXPECT_EQ(w->CampoModelo("TEX1")->Text(), QString());
    EXPECT_EQ(w->Casilla(67)->Text(), "40,00");
    EXPECT_EQ(w->CampoModelo("IMPDEV")->Text(), "40,00");
    EXPECT_EQ(w->CampoModelo("IMPCOM")->Text(), QString());
    // Typing the carry keeps it instead.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("IMPCOM"), "40"));
    EXPECT_EQ(w->CampoModelo("IMPDEV")->Text(), QString());

    // A month chosen in the list with the mouse (leaving the carry typed,
    // once the user agrees); its file name has two digits.
    this->dialogos.responder({true});
    ASSERT_TRUE(ElegirConRaton(w->Periodo->ComboBox(), 5));
    QApplication::processEvents();
    EXPECT_EQ(w->Periodo->Logica().Ve(), 5);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "100"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "21"));
    this->dialogos.responder({false});
    Pulsar(w->PanelFichero);
    EXPECT_EQ(this->Ficheros(), QStringList{"12_303_2015_05.303"}) << this->dialogos.avisos().join('\n').toStdString();
}

// Another company typed: its own periods, quarters again for a quarterly one.
TYPED_TEST(VentanaModelo303, TheNextCompanyTypedBringsItsOwnPeriods) {
    ASSERT_NO_FATAL_FAILURE(this->Mensual());
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroEmpresas, {13}, {"NIF", "COMPLE", "MODPAG"},
                                                  {"B12345674", "TALLERES SA", kPagoEfectivo}));
    auto w = this->Abrir();
    ASSERT_EQ(w->Periodo->ComboBox()->count(), 13);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "13"));
    QApplication::processEvents();
    EXPECT_EQ(w->NombreEmpresa->text(), "TALLERES SA");
    EXPECT_EQ(w->Periodo->ComboBox()->count(), 5);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 2);
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "2T");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    QApplication::processEvents();
    EXPECT_EQ(w->Periodo->ComboBox()->count(), 13);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 6);
}

// The summary of a monthly filer's year names its months.
TYPED_TEST(VentanaModelo303, TheSummaryOfAMonthlyFilerNamesTheMonths) {
    ASSERT_NO_FATAL_FAILURE(this->Mensual());
    this->Guardado(3, 1, {{"CAS71", 55.0}, {"IMPING", 55.0}});
    this->Guardado(5, 1, {{"CAS71", 66.0}, {"IMPING", 66.0}});
    // A result carried forward pays nothing: its own column says so.
    this->Guardado(7, 1, {{"CAS71", -77.5}, {"IMPCOM", 77.5}});
    auto w = this->Abrir();
    const QString pdf = QDir(this->carpeta.path()).filePath("resumen.pdf");
    ASSERT_TRUE(w->Resumen(26, pdf)) << this->dialogos.avisos().join('\n').toStdString();
    const QString t = pruebas::TextoPdf(pdf);
    for (const char* v : {"Resumen declaraciones modelo 303 ejercicio 2015", "Marzo", "Mayo", "55,00", "66,00",
                          "Resultado", "A ingresar", "-77,50"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains("trimestre")) << t.toStdString();
    // The total of what was paid is 121,00: the carried result is not in it.
    EXPECT_TRUE(t.contains("121,00")) << t.toStdString();
}

// The summary lists the earlier complementary kept beside the period's
// last one: what the year paid counts all three declarations.
TYPED_TEST(VentanaModelo303, TheSummaryListsTheEarlierComplementaries) {
    ASSERT_NO_FATAL_FAILURE(
        CrearTablaProducto(this->entorno.conexion(), kFicheroComplementarias303));
    this->Guardado(2, 1, {{"CAS71", 1000.0}, {"IMPING", 1000.0}});
    this->Guardado(2, 2, {{"CAS71", 222.0}, {"IMPING", 222.0}});
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroComplementarias303, {2015, 12, 2, 1},
                                                  {"CAS71", "IMPING"}, {333.0, 333.0}));
    auto w = this->Abrir();
    const QString pdf = QDir(this->carpeta.path()).filePath("resumen.pdf");
    ASSERT_TRUE(w->Resumen(26, pdf)) << this->dialogos.avisos().join('\n').toStdString();
    const QString t = pruebas::TextoPdf(pdf);
    EXPECT_LT(t.indexOf("333,00"), t.indexOf("222,00")) << t.toStdString();
    EXPECT_GE(t.indexOf("333,00"), 0) << t.toStdString();
    EXPECT_TRUE(t.contains("555,00")) << t.toStdString(); // the complementaries' total
    EXPECT_TRUE(t.contains("1.555,00")) << t.toStdString();
}

// A negative fourth quarter is refunded, unless the company chose (in its
// record) to carry it forward to the next exercise.
TYPED_TEST(VentanaModelo303, ACompanyThatCarriesItsFourthQuarterForwardIsNotRefunded) {
    this->Guardado(3, 1, {{"CAS71", -40.0}, {"IMPCOM", 40.0}});
    for (const bool compensa : {false, true}) {
        ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"COMP4T"},
                                                           {compensa ? "*" : ""}));
        EmpresaGrabada(12);
        auto w = this->Abrir();
        QToolButton* siguiente = w->Barra1->Iconos[TFModelo303_2014::kFuncionPeriodoSiguiente];
        while (w->Periodo->Logica().Ve() < 4)
            Pulsar(siguiente);
        ASSERT_TRUE(w->Barra1->Logica().Insertar) << compensa;
        EXPECT_EQ(w->Casilla(67)->Text(), "40,00") << compensa;
        EXPECT_EQ(w->Casilla(71)->Text(), "-40,00") << compensa;
        EXPECT_EQ(w->CampoModelo("IMPDEV")->Text(), compensa ? QString() : QStringLiteral("40,00"))
            << compensa;
        EXPECT_EQ(w->CampoModelo("IMPCOM")->Text(), compensa ? QStringLiteral("40,00") : QString())
            << compensa;
    }
}

TYPED_TEST(VentanaModelo303, ACompanyInTheRefundRegisterIsMonthlyAndRefundedEveryMonth) {
    ASSERT_NO_FATAL_FAILURE(this->Mensual("DEVMEN"));
    auto w = this->Abrir();
    EXPECT_EQ(w->Periodo->ComboBox()->count(), 13);
    EXPECT_TRUE(w->CampoModelo("MAR1")->CheckBox()->isChecked());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(29), "30"));
    EXPECT_EQ(w->CampoModelo("IMPDEV")->Text(), "30,00");
    EXPECT_EQ(w->Pagina3->Rotulo("EtiIBANADevolver"), "ES91 2100 0418 4502 0005 1332");
}

// The file panel saves, writes byte for byte what the writer of the 2015
// design makes of the return, and its payment request, and stamps the file.
TYPED_TEST(VentanaModelo303, TheFilePanelWritesTheWritersFileAndStampsIt) {
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "2000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "21"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(28), "500"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(29), "105"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(59), "700"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->NRC, "nrc0000000000000000001"));
    this->dialogos.responder({false}); // the agency's page is not opened
    Pulsar(w->PanelFichero);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.preguntas().join('\n').toStdString()
                                             << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Ficheros(), (QStringList{"12_303_2015_2T.303", "303NRC_2015_2T_12.TXT"}));
    const TDatosModelo l = this->Leido(2);
    EXPECT_EQ(l.FECFIC, 20150718);
    EXPECT_EQ(l.FECLIS, 0);

    // The record as the writer's own callers fill it.
    QTemporaryDir otra;
    RegistroModelo303_2014 r;
    InicializarRegistroModelo303_2014(r);
    r.RutaInternet = otra.path() + "/";
    r.NombreFichero = "12_303_2015_2T.303";
    r.Ejercicio = 2015;
    r.Periodo = 2;
    r.TipodeIngreso = tiCuenta;
    r.AIngresar = 315;
    r.NIF = "12345678Z";
    r.RazonSocial = "GARCIA PEREZ";
    r.Nombre = "JUAN";
    r.TipoSimplificado = 3;
    r.IBAN = "ES9121000418450200051332";
    for (const auto& [n, v] : QList<QPair<int, double>>{{1, 2000}, {2, 21}, {3, 420}, {27, 420}, {28, 500}, {29, 105},
                                                         {45, 105}, {46, 315}, {59, 700}, {64, 315}, {65, 100},
                                                         {66, 315}, {69, 315}, {71, 315}})
        r.Casillas[size_t(n)] = v;
    GenerarFicheroModelo303_2014(r);
    ASSERT_TRUE(r.Listado) << ListaErrores(r).join('\n').toStdString();
    QFile esperado(QDir(otra.path()).filePath("12_303_2015_2T.303"));
    QFile escrito(QDir(this->carpeta.path()).filePath("12_303_2015_2T.303"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    EXPECT_EQ(escrito.readAll(), esperado.readAll());
    QFile nrc(QDir(this->carpeta.path()).filePath("303NRC_2015_2T_12.TXT"));
    ASSERT_TRUE(nrc.open(QIODevice::ReadOnly));
    const QByteArray n = nrc.readAll();
    EXPECT_TRUE(n.contains("NRC0000000000000000001")) << n.toStdString();
}

// A refund asked by a quarterly filer outside the fourth quarter: the
// writer refuses it, the errors are listed on request, no file is left and
// the return is not stamped.
TYPED_TEST(VentanaModelo303, ARefundOutsideTheLastQuarterIsRefusedByTheWriter) {
    QStringList listados;
    auto w = this->Abrir();
    const auto reponer = qScopeGuard([antes = MostrarErroresModelo()] { MostrarErroresModelo() = antes; });
    MostrarErroresModelo() = [&](const QStringList& errores, const QString& titulo, const QString&) {
        listados << titulo << errores;
    };
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(29), "80"));
    EXPECT_EQ(w->CampoModelo("IMPCOM")->Text(), "80,00");
    // The user asks for the refund by leaving nothing to carry.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("IMPCOM"), "0"));
    EXPECT_EQ(w->CampoModelo("IMPDEV")->Text(), "80,00");
    this->dialogos.responder({true, false}); // list the errors; do not keep the file
    Pulsar(w->PanelFichero);
    EXPECT_FALSE(w->UltimoFichero().Generado);
    ASSERT_FALSE(listados.isEmpty()) << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_EQ(listados.first(), "Errores producidos en el modelo 303");
    EXPECT_TRUE(listados.join('\n').contains(QString::fromUtf8("No se puede solicitar la devolución en el periodo")))
        << listados.join('\n').toStdString();
    EXPECT_TRUE(this->Ficheros().isEmpty()) << this->Ficheros().join(' ').toStdString();
    EXPECT_EQ(this->Leido(2).FECFIC, 0);
    EXPECT_DOUBLE_EQ(this->Leido(2).Importe("IMPDEV"), 80);
}

// Values the return cannot take: each told, and a save refused with
// nothing stored.
TYPED_TEST(VentanaModelo303, ValuesTheReturnCannotTakeAreRefused) {
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "121"));
    EXPECT_EQ(this->dialogos.avisos().last(), "El porcentaje no puede ser superior a 100");
    EXPECT_DOUBLE_EQ(w->Casilla(2)->Logica().V(), 0);
    EXPECT_EQ(w->Casilla(3)->Text(), QString());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Control(1, "EPI"), "A01"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Control(1, "POR"), "150"));
    EXPECT_EQ(this->dialogos.avisos().last(), "El porcentaje no puede ser superior a 100");
    EXPECT_DOUBLE_EQ(w->Control(1, "POR")->Logica().V(), 0);

    // A heading of five characters does not fit the form's four.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Control(2, "EPI"), "A0101"));
    const QString noCabe =
        QString::fromUtf8("El epígrafe de la actividad 2 no cabe en el modelo: tiene como máximo 4 caracteres");
    EXPECT_EQ(this->dialogos.avisos().last(), noCabe);
    this->dialogos.limpiar();
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->dialogos.avisos().join('\n').toStdString(), noCabe.toStdString());
    EXPECT_EQ(this->Filas(kFicheroTablaModelo303), 0);
    EXPECT_EQ(this->Filas(kFicheroActividades303), 0);
    EXPECT_TRUE(w->Barra1->Logica().Insertar);

    // In the last quarter the heading of page 03 is checked the same way.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Control(2, "EPI"), "A02"));
    Pulsar(w->Barra1->Iconos[1]);
    ASSERT_EQ(this->Filas(kFicheroTablaModelo303), 1);
    ASSERT_TRUE(ElegirConRaton(w->Periodo->ComboBox(), 4));
    QApplication::processEvents();
    ASSERT_EQ(w->Periodo->Logica().Ve(), 4);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("EPI1"), "65211"));
    EXPECT_EQ(this->dialogos.avisos().last(),
              QString::fromUtf8("El epígrafe de la actividad 1 no cabe en el modelo: tiene como máximo 4 caracteres"));
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->Filas(kFicheroTablaModelo303), 1); // the fourth quarter was not stored
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("CLA1"), "9"));
    EXPECT_EQ(this->dialogos.avisos().last(), "La clave de la actividad 1 debe ser un número del 1 al 6");
}

// A company without a payment form: the new return shows none and is not
// stored until one is chosen.
TYPED_TEST(VentanaModelo303, AReturnWithoutPaymentFormIsNotStored) {
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"MODPAG"}, {0}));
    EmpresaGrabada(12);
    auto w = this->Abrir();
    EXPECT_EQ(w->FormaPago->Logica().Ve(), 0);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "100"));
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->dialogos.avisos().last(), "Debe indicar la forma de pago del modelo");
    EXPECT_EQ(this->Filas(kFicheroTablaModelo303), 0);
    ASSERT_TRUE(ElegirConRaton(w->FormaPago->ComboBox(), kPagoEfectivo));
    QApplication::processEvents();
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->Filas(kFicheroTablaModelo303), 1) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Leido(2).FormaPago, kPagoEfectivo);
}

// A return saved first, then "Fichero" without an agency folder: the user
// who wants to set it gets the parameters window, as after a save with
// changes; nothing is written.
TYPED_TEST(VentanaModelo303, AMissingAgencyFolderOpensTheParametersWindowAfterASave) {
    for (const bool cambiado : {false, true}) {
        SCOPED_TRACE(cambiado);
        ParametrosActual().RutaFicherosAEAT = this->carpeta.path();
        auto w = this->Abrir();
        QList<int> abiertas;
        w->AbrirOpcion = [&](int o) { abiertas << o; };
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), cambiado ? "3000" : "1000"));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "21"));
        Pulsar(w->Barra1->Iconos[1]);
        ASSERT_EQ(this->Filas(kFicheroTablaModelo303), 1)
            << this->dialogos.avisos().join('\n').toStdString();
        if (cambiado)
            ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "2000"));
        ParametrosActual().RutaFicherosAEAT.clear();
        this->dialogos.responder({true});
        Pulsar(w->PanelFichero);
        EXPECT_TRUE(this->dialogos.preguntas().join('\n').contains(
            QString::fromUtf8("No se ha indicado la ruta en la que se grabarán los ficheros")))
            << this->dialogos.preguntas().join('\n').toStdString();
        EXPECT_EQ(abiertas, QList<int>{TFModelo303_2014::kFichaParametros})
            << this->dialogos.avisos().join('\n').toStdString();
        EXPECT_EQ(this->Ficheros(), QStringList{});
    }
}

// The activity pages: the panel "Más actividades" and the page keys.
TYPED_TEST(VentanaModelo303, TheActivityPagesAreShownByThePanelAndThePageKeys) {
    auto w = this->Abrir();
    EXPECT_EQ(w->PaginaMostrada(), 1);
    EXPECT_TRUE(w->TableroPagina1->isVisible());
    EXPECT_FALSE(w->TableroPagina2->isVisible());
    Pulsar(w->PanelBarra2);
    QApplication::processEvents();
    EXPECT_EQ(w->PaginaMostrada(), 2);
    EXPECT_TRUE(w->TableroPagina2->isVisible());
    EXPECT_TRUE(w->Control(3, "CODAGR")->isAncestorOf(QApplication::focusWidget()));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Control(5, "CODAGR"), "3"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Control(5, "INGAGR"), "10000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Control(5, "INDAGR"), "0,12"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Control(5, "PORAGR"), "2"));
    EXPECT_EQ(w->Control(5, "DEVAGR")->Text(), "1.200,00");
    EXPECT_EQ(w->Casilla(47)->Text(), "24,00");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown); // nothing below page 2
    EXPECT_EQ(w->PaginaMostrada(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(w->PaginaMostrada(), 1);
    EXPECT_TRUE(w->Casilla(1)->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp); // nothing above page 1
    EXPECT_EQ(w->PaginaMostrada(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(w->PaginaMostrada(), 2);
}

// The activities of the second activity page are kept by a save that never
// turned to their page, and show as stored when it is turned to.
TYPED_TEST(VentanaModelo303, ActivitiesOfAnUnseenPageAreKeptBySaving) {
    auto w = this->Abrir();
    Pulsar(w->PanelBarra2);
    ASSERT_EQ(w->PaginaMostrada(), 2);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Control(5, "CODAGR"), "3"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Control(5, "INGAGR"), "10000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Control(5, "INDAGR"), "0,12"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Control(5, "PORAGR"), "2"));
    Pulsar(w->Barra1->Iconos[1]);
    ASSERT_FALSE(w->Barra1->Logica().Insertar) << this->dialogos.avisos().join('\n').toStdString();
    const TClaveModelo clave = this->Leido(2).Clave;
    w.reset();

    // Read again, a box of page 1 changed and saved: page 2 never shown.
    auto otra = this->Abrir();
    ASSERT_FALSE(otra->Barra1->Logica().Insertar);
    ASSERT_EQ(otra->PaginaMostrada(), 1);
    ASSERT_NO_FATAL_FAILURE(Teclear(otra->Casilla(1), "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(otra->Casilla(2), "21"));
    Pulsar(otra->Barra1->Iconos[1]);
    const TActividades303 a = LeerActividades303(clave);
    EXPECT_EQ(a[4].CODAGR, 3);
    EXPECT_DOUBLE_EQ(a[4].V("INGAGR"), 10000);
    EXPECT_DOUBLE_EQ(a[4].V("DEVAGR"), 1200);
    EXPECT_DOUBLE_EQ(this->Leido(2).Casilla(3), 210);
    EXPECT_DOUBLE_EQ(this->Leido(2).Casilla(47), 24);

    Pulsar(otra->PanelBarra2);
    ASSERT_EQ(otra->PaginaMostrada(), 2);
    EXPECT_EQ(otra->Control(5, "CODAGR")->Text(), "3");
    EXPECT_EQ(otra->Control(5, "DEVAGR")->Text(), "1.200,00");
    // Not the last quarter: the quarter's fields open, the annual ones shut.
    EXPECT_TRUE(otra->Control(5, "PORAGR")->isEnabled());
    EXPECT_FALSE(otra->Control(5, "SOPAGR")->isEnabled());
}

// An exercise before 2014 goes to the older window.
TYPED_TEST(VentanaModelo303, AnExerciseBefore2014OpensTheOlderWindow) {
    auto w = this->Abrir();
    QList<int> abiertas;
    w->AbrirOpcion = [&](int o) { abiertas << o; };
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2013"));
    QApplication::processEvents();
    EXPECT_EQ(abiertas, QList<int>{70});
    EXPECT_EQ(ParametrosActual().AnoPaso303, 2013);
}

// The draft from the "Listados" panel: saved first, then its pages as a PDF.
TYPED_TEST(VentanaModelo303, TheDraftIsAPdfOfTheSavedReturn) {
    QStringList mostrados;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        return 0;
    });
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "21"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Control(1, "EPI"), "A01"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Control(1, "IMP1"), "500"));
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
    QFile::remove(QDir::temp().filePath("qbx_borrador303.pdf"));
    QFile::copy(mostrados.first(), QDir::temp().filePath("qbx_borrador303.pdf"));
    // Pages 1, 2 (one activity) and 3.
    EXPECT_EQ(pruebas::PaginasPdf(mostrados.first()), 3);
    const QString t = pruebas::TextoPdf(mostrados.first());
    for (const char* v : {"12345678Z", "GARCIA PEREZ, JUAN", "1.000,00", "210,00", "A01", "500,00", "2015", "2T"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
}

// The boxes are captioned by the page's layout: no field shows a caption of
// its own, cut by the box it stands in.
TYPED_TEST(VentanaModelo303, NoFieldShowsACutCaption) {
    auto w = this->Abrir();
    QApplication::processEvents();
    EXPECT_EQ(RotulosCortados(w.get()), QStringList{});
}

// Every box of the form page is named by a caption of the page, not only
// by its number nor by a stand-in, and every caption of the page is drawn
// whole.
TYPED_TEST(VentanaModelo303, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    auto w = this->Abrir();
    QApplication::processEvents();
    ComprobarRotulosPaginas(w.get());
}

// Every field of the window keeps the place, size and parts it has always
// had once the window is shown: no box moved, no caption cut or changed.
TYPED_TEST(VentanaModelo303, EveryFieldKeepsItsPlaceAndItsParts) {
    auto w = this->Abrir();
    // The activity page turned to and back: its fields are made.
    Pulsar(w->PanelBarra2);
    Pulsar(w->PanelBarra2);
    ASSERT_EQ(w->PaginaMostrada(), 1);
    QApplication::processEvents();
    ComprobarGeometriaCampos(w.get(), QStringLiteral(QBX_TEST_DATA "/geometria_303.txt"));
}

} // namespace
