// A return's file run on a workstation without an agency folder, in the
// main window of a fresh installation: the user who wants to set the folder
// gets the parameters window in front of the return, ready to type in.

#include "bar/BarraQt.h"
#include "bar/tests/UsoReal.h"
#include "companies/VentanaParametros.h"
#include "data/Acceso.h"
#include "main/tests/ProgramaInstalado.h"
#include "returns/comun/NucleoModelo.h"
#include "returns/withholding/VentanaModelo115.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ParametrosDesdeModelo : public pruebas::TProgramaInstalado {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pruebas::TProgramaInstalado::SetUp());
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            1, {1}, {"NIF", "COMPLE", "MODPAG", "CCC"},
            {"B12345674", "ALQUILERES SL", kPagoAdeudo, "ES9121000418450200051332"}));
        f->Fabrica().Registrar("TFIMP07", [](QWidget* p) { return new TFIMP07(p); });
    }
};

TEST_F(ParametrosDesdeModelo, ElFicheroSinCarpetaAbreLosParametrosDelanteDelModelo) {
    auto* w = dynamic_cast<TFModelo115*>(Abrir(5));
    ASSERT_NE(w, nullptr) << guion.avisos().join('\n').toStdString();
    pruebas::TDialogosReales dialogos;
    dialogos.Respuestas = {"No"}; // no calculation for a return not stored
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "1"));
    QTest::qWait(100);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla3, "190"));
    QTest::mouseClick(w->Barra1->Iconos[1], Qt::LeftButton);
    QTest::qWait(200);
    Activar();
    ASSERT_TRUE(ParametrosActual().RutaFicherosAEAT.isEmpty());
    dialogos.Limpiar();
    dialogos.Respuestas = {QString::fromUtf8("Sí")};
    QTest::mouseClick(w->PanelFichero, Qt::LeftButton, {}, w->PanelFichero->rect().center());
    QTest::qWait(300);
    ASSERT_FALSE(dialogos.Preguntas.isEmpty()) << dialogos.Vistos.join('\n').toStdString();
    const QList<QMdiSubWindow*> pila = f->ImagenFondo->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(pila.size(), 2) << dialogos.Vistos.join('\n').toStdString();
    EXPECT_EQ(pila.last()->widget()->objectName(), "FIMP07");
    EXPECT_EQ(f->ImagenFondo->activeSubWindow(), pila.last());
    EXPECT_TRUE(pila.last()->isAncestorOf(QApplication::focusWidget()));
}

} // namespace
