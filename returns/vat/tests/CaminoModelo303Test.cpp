// Returns 303 and 309 walked as a user walks them: the window opened inside
// a main window, the program's own message windows answered by clicking
// their buttons, marks ticked with the mouse, Tab through the activities'
// page, F1, and the stored rows read back.

#include "returns/vat/VentanaModelo303.h"

#include "bar/BarraQt.h"
#include "bar/tests/CamposVentana.h"
#include "bar/tests/UsoReal.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "returns/vat/tests/Prueba303.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

namespace {

using namespace pruebas;

QDate Hoy() { return QDate(2015, 7, 18); }
const QString kGrabado = QString::fromUtf8("El modelo se ha grabado correctamente");

void Clic(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QApplication::processEvents();
}

void Tecla(Qt::Key k) {
    QTest::keyClick(QApplication::focusWidget(), k);
    QApplication::processEvents();
    QApplication::processEvents();
}

template <typename M> class CaminoModelo303 : public TPrueba303<M> {};

using SoloSet = ::testing::Types<MotorSet>;
TYPED_TEST_SUITE(CaminoModelo303, SoloSet, NombresMotores);

// The yes and no of a question of the form cannot both be ticked: the one
// ticked clears the other, on screen and in the stored row; the save says
// once that it saved.
TYPED_TEST(CaminoModelo303, APairedMarkClearsItsPartnerAndTheSaveSaysItSaved) {
    TDialogosReales dialogos;
    TPrincipalPrueba principal;
    auto* w = principal.Abrir(new TFModelo303_2014(nullptr, [] { return Hoy(); }));
    EXPECT_EQ(dialogos.Vistos, QStringList{QString::fromUtf8("?El modelo 303 no está grabado")});
    QCheckBox* si = w->CampoModelo("MAR7")->CheckBox();
    QCheckBox* no = w->CampoModelo("MAR8")->CheckBox();
    Clic(si);
    EXPECT_TRUE(si->isChecked());
    Clic(no);
    EXPECT_TRUE(no->isChecked());
    EXPECT_FALSE(si->isChecked());
    // The two kinds of proceeding likewise.
    Clic(w->CampoModelo("MAR15")->CheckBox());
    Clic(w->CampoModelo("MAR16")->CheckBox());
    EXPECT_FALSE(w->CampoModelo("MAR15")->CheckBox()->isChecked());

    dialogos.Vistos.clear();
    Tecla(Qt::Key_F1);
    EXPECT_EQ(dialogos.Vistos, QStringList{kGrabado});
    const TDatosModelo l = this->Leido(2);
    EXPECT_EQ(l.Texto("MAR7"), "");
    EXPECT_EQ(l.Texto("MAR8"), "*");
    EXPECT_EQ(l.Texto("MAR15"), "");
    EXPECT_EQ(l.Texto("MAR16"), "*");
}

// On the activities' page Tab goes along each line of the screen before
// it goes down.
TYPED_TEST(CaminoModelo303, TabGoesAlongTheLinesOfTheActivitiesPage) {
    TDialogosReales dialogos;
    TPrincipalPrueba principal;
    auto* w = principal.Abrir(new TFModelo303_2014(nullptr, [] { return Hoy(); }));
    Tecla(Qt::Key_PageDown);
    ASSERT_TRUE(w->Control(3, "CODAGR")->isVisible());
    ASSERT_TRUE(w->Control(3, "CODAGR")->isAncestorOf(QApplication::focusWidget()));
    ASSERT_NO_FATAL_FAILURE(TabEnOrdenDePantalla(12));
    // And on the first page, from the first box.
    Tecla(Qt::Key_PageUp);
    ASSERT_TRUE(w->Casilla(1)->isAncestorOf(QApplication::focusWidget()));
    ASSERT_NO_FATAL_FAILURE(TabEnOrdenDePantalla(12));
}

// A quarterly company typed after a monthly one and the monthly one again,
// in December: the period list shows the month the page shows; the panels
// of the bar stand one after another, "Listados" free to be clicked.
TYPED_TEST(CaminoModelo303, TheNextCompanysPeriodIsShownInTheListAndThePanelsStandApart) {
    ASSERT_NO_FATAL_FAILURE(this->Mensual());
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroEmpresas, {13}, {"NIF", "COMPLE", "NOM", "MODPAG", "TIPREG"},
                                                  {"50000000J", "LOPEZ RUIZ, ANA", "LOPEZ RUIZ", kPagoEfectivo, 1}));
    TDialogosReales dialogos;
    TPrincipalPrueba principal;
    auto* w = principal.Abrir(new TFModelo303_2014(nullptr, [] { return QDate(2015, 12, 10); }));
    auto sinSolapes = [w](const char* donde) {
        const QList<QWidget*> paneles{w->PanelModelo, w->PanelFichero, w->PanelBarra1, w->PanelBarra2};
        for (QWidget* a : paneles)
            for (QWidget* b : paneles)
                if (a != b && a->isVisible() && b->isVisible())
                    EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                        << donde << ": " << a->objectName().toStdString() << " over " << b->objectName().toStdString();
    };
    auto teclear = [](TEntrada* e, const QString& texto) {
        Enfocar(e);
        TeclearYSalir(QApplication::focusWidget(), texto);
    };
    auto periodoMostrado = [w] { return w->Periodo->ComboBox()->currentText().left(2); };
    EXPECT_EQ(w->Periodo->Logica().Ve(), 11);
    EXPECT_EQ(periodoMostrado(), "11");
    sinSolapes("monthly");
    dialogos.Respuestas = {"No", "No"};
    teclear(w->Empresa, "13");
    QTest::qWait(50);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 4);
    EXPECT_EQ(periodoMostrado(), "4T");
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "4T");
    sinSolapes("quarterly");
    dialogos.Respuestas = {"No", "No"};
    teclear(w->Empresa, "12");
    QTest::qWait(50);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 11);
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "11");
    EXPECT_EQ(periodoMostrado(), "11");
    sinSolapes("monthly again");
    for (int ancho : {600, 900, 1300}) {
        w->parentWidget()->resize(ancho, 700);
        QApplication::processEvents();
        sinSolapes("resized");
    }
}

} // namespace
