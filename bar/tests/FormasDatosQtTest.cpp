// Where a data window goes when it is first shown: its sub-window is placed
// in the main window's work area; the window keeps its place inside it.

#include "bar/FormasDatosQt.h"
#include "bar/FormasDatos.h"

#include "app/Aplicacion.h"
#include "bar/tests/CamposVentana.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "controls/LogicaEntradaConsulta.h"
#include "controls/VentanaConsulta.h"
#include "data/tests/Motores.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

TEST(MostrarVentanaQt, TheSubWindowIsPlacedAndTheWindowStaysWhereItsFrameHoldsIt) {
    QMdiArea area;
    area.resize(1200, 700);
    area.show();
    auto* ventana = new QWidget;
    ventana->setObjectName("FPRUEBA");
    ventana->resize(600, 300);
    QMdiSubWindow* sub = area.addSubWindow(ventana);
    sub->show();
    QApplication::processEvents();
    const QPoint dentro = ventana->pos();

    MostrarVentana(ventana);

    EXPECT_EQ(ventana->pos(), dentro);
    EXPECT_EQ(sub->pos(), PosicionVentana(area.viewport()->width(), sub->width()));
}

// A user limited to some companies: the company field of a data window
// lists only those in its lookup and refuses a typed code of another; the
// lookup's "+" button opens the window that maintains the companies.
namespace {

class EmpresasDelUsuario : public pruebas::TPruebaMotor<pruebas::MotorSet> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor::SetUp());
        anterior = platform::instalarDialogos(&dialogos);
        for (auto [emp, nom] : {std::pair{1, "ALFA SL"}, {2, "BETA SA"}, {3, "GAMMA CB"}})
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {emp}, {"NOM"}, {QString(nom)}));
        entorno.app().NumEmpresasAcceso = 2;
        entorno.app().EmpresasAcceso = {3, 1};
        ventana.setObjectName("F05");
        auto* fila = new QVBoxLayout(&ventana);
        campo = new TEntradaConsulta(AccesoDatos(), &ventana);
        campo->Entrada->SetTitulo("Empresa");
        campo->Entrada->SetTipo(TEntradaTipo::Entero);
        campo->Entrada->SetLongitudEdit(5);
        TLogicaEntradaConsulta& l = campo->Logica();
        l.FicheroSalida = 1;
        l.CampoEntrada1 = "EMP";
        l.CampoSalida1 = "NOM";
        l.CamposGrid = QString::fromUtf8("EMP(50/Código),NOM(200/Empresa)");
        siguiente = new TEntrada(&ventana);
        fila->addWidget(campo);
        fila->addWidget(siguiente);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        MostrarVentana(&ventana);
    }
    void TearDown() override {
        TFormularioConsulta::Guion = nullptr;
        platform::instalarDialogos(anterior);
        TPruebaMotor::TearDown();
    }
    void Teclear(const QString& codigo) {
        pruebas::Enfocar(campo->Entrada);
        QTest::keyClicks(campo->Entrada->Edicion, codigo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A notice of the exit is shown once the focus change is over.
        QTest::qWait(20);
    }
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
    QWidget ventana;
    TEntradaConsulta* campo = nullptr;
    TEntrada* siguiente = nullptr;
};

TEST_F(EmpresasDelUsuario, LaConsultaYElCodigoSoloDanSusEmpresas) {
    Teclear("2");
    EXPECT_EQ(dialogos.avisos(), QStringList{"Empresa inexistente"});
    EXPECT_EQ(campo->Entrada->Logica().Text(), "");
    dialogos.limpiar();
    Teclear("3");
    EXPECT_TRUE(dialogos.avisos().isEmpty());
    EXPECT_EQ(campo->Salida->text(), "GAMMA CB");

    QStringList listadas;
    TFormularioConsulta::Guion = [&](TVentanaConsulta& v) {
        for (int r = 0; r < v.TablaDatos->model()->rowCount(); ++r)
            listadas << v.TablaDatos->model()->index(r, 0).data().toString();
        EXPECT_FALSE(v.ImagenInsertar->isVisibleTo(&v)); // no maintenance window given
        v.Tecla(Qt::Key_Escape, {});
    };
    QTest::mouseClick(campo->Boton, Qt::LeftButton);
    EXPECT_EQ(listadas, (QStringList{"1", "3"}));

    // A user without limits sees every company the next time the window
    // is shown.
    entorno.app().NumEmpresasAcceso = 0;
    entorno.app().EmpresasAcceso.clear();
    MostrarVentana(&ventana);
    listadas.clear();
    QTest::mouseClick(campo->Boton, Qt::LeftButton);
    EXPECT_EQ(listadas, (QStringList{"1", "2", "3"}));
}

// The lookup closed with Esc leaves the field as it was: a company typed
// next is still looked up, refused with its notice when the user may not use
// it and described when he may; by F12 as by the button.
TEST_F(EmpresasDelUsuario, TrasCerrarLaConsultaConEscElCodigoSeSigueComprobando) {
    int abiertas = 0;
    TFormularioConsulta::Guion = [&](TVentanaConsulta& v) {
        ++abiertas;
        QTest::keyClick(v.TablaDatos, Qt::Key_Escape);
    };
    for (bool conF12 : {true, false}) {
        SCOPED_TRACE(conF12 ? "F12" : "boton");
        const auto abrirYCerrar = [&] {
            abiertas = 0;
            pruebas::Enfocar(campo->Entrada);
            if (conF12)
                QTest::keyClick(campo->Entrada->Edicion, Qt::Key_F12);
            else
                QTest::mouseClick(campo->Boton, Qt::LeftButton);
            QTest::qWait(20);
            EXPECT_EQ(abiertas, 1);
        };
        dialogos.limpiar();
        abrirYCerrar();
        Teclear("2");
        EXPECT_EQ(dialogos.avisos(), QStringList{"Empresa inexistente"});
        EXPECT_EQ(campo->Entrada->Logica().Text(), "");
        EXPECT_EQ(campo->Salida->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), campo->Entrada->Edicion);

        dialogos.limpiar();
        abrirYCerrar();
        Teclear("3");
        EXPECT_TRUE(dialogos.avisos().isEmpty());
        EXPECT_EQ(campo->Entrada->Logica().Text(), "3");
        EXPECT_EQ(campo->Salida->text(), "GAMMA CB");
    }
}

TEST_F(EmpresasDelUsuario, ElBotonMasAbreLaFichaDeLaTabla) {
    TAplicacion& a = entorno.app();
    a.AnadirOpcionMenu("Ficheros", "Ficheros", false, 0, 301, 1);
    a.AnadirOpcionMenu("Empresas", "Empresas", false, 0, 77, 2);
    QStringList abiertas;
    a.FOnCrear = [&](int opcion, const QString& titulo, int) {
        if (opcion != 0)
            abiertas << QString("%1|%2").arg(opcion).arg(titulo);
    };
    campo->Logica().FichaAcceso = 77;
    campo->Logica().Codigo().SetValor(3);
    TFormularioConsulta::Guion = [](TVentanaConsulta& v) {
        v.show();
        ASSERT_TRUE(v.ImagenInsertar->isVisible());
        QTest::mouseClick(v.ImagenInsertar, Qt::LeftButton);
    };
    QTest::mouseClick(campo->Boton, Qt::LeftButton);
    EXPECT_EQ(abiertas, QStringList{"77|Empresas"});
    EXPECT_EQ(campo->Entrada->Logica().Text(), "3"); // the code stays
    a.FOnCrear = nullptr;
}

} // namespace
