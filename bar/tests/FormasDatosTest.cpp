// The shared show and close hooks of the data windows: the option number of
// a window's name, the clearing of its master bars on show, the question
// before losing unsaved changes on close, the window's place.

#include "bar/BarraQt.h"
#include "bar/FormasDatos.h"
#include "bar/FormasDatosQt.h"
#include "bar/tests/VentanaModelos.h"

#include "data/tests/Motores.h"
#include "platform/Dialogos.h"

#include <QCloseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace pruebas;

TEST(FormasDatos, OpcionYPosicionDeLaVentana) {
    const struct {
        const char* nombre;
        int opcion;
    } casos[] = {{"F05", 5}, {"F270", 270}, {"FIMP01", 0}, {"F", 0}, {"FMOD06", 0}};
    for (const auto& c : casos)
        EXPECT_EQ(OpcionDeVentana(c.nombre), c.opcion) << c.nombre;
    EXPECT_EQ(PosicionVentana(1280, 801), QPoint(239, 2));
    MostrarBarras("FMOD06", {});
    EXPECT_TRUE(VentanaModelo);
    MostrarBarras("F05", {});
    EXPECT_FALSE(VentanaModelo);
    EXPECT_EQ(BaseFicherosPrograma, 0);
}

class Formas : public TPruebaMotor<MotorSet> {
protected:
    platform::DialogosGuion dialogos;
};

TEST_F(Formas, MostrarLimpiaSoloLasBarrasMaestras) {
    VentanaModelos maestra, detalle, sinInicializar;
    detalle.barra.TipoBarra = TiposdeBarra::Detalle1;
    sinInicializar.barra.NoInicializar = true;
    MostrarBarras("F05", {&maestra.barra, &detalle.barra, &sinInicializar.barra});
    EXPECT_TRUE(maestra.barra.Inicializado);
    EXPECT_FALSE(detalle.barra.Inicializado);
    EXPECT_FALSE(sinInicializar.barra.Inicializado);
}

// A data window that closes through the shared hook.
class VentanaDatos : public QWidget {
public:
    VentanaDatos() { setObjectName("F05"); }

protected:
    void closeEvent(QCloseEvent* e) override {
        if (!CerrarVentana(this))
            e->ignore();
    }
};

TEST_F(Formas, CerrarConCambiosSinGrabarPregunta) {
    VentanaDatos ventana;
    auto* barra = new TBarra(1, &ventana);
    barra->Logica().BotonGrabar = 2;
    barra->Logica().HayModificacion = true;
    QList<int> desmarcadas;
    OnDesmarcarOpcion = [&](int o) { desmarcadas << o; };
    ventana.show();
    dialogos.responder({false});
    EXPECT_FALSE(ventana.close());
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_TRUE(barra->Logica().HayModificacion);
    EXPECT_TRUE(desmarcadas.isEmpty());
    EXPECT_EQ(dialogos.preguntas(), QStringList{QString::fromUtf8(kRegistroModificado) + "|" +
                                                QString::fromUtf8(kConfirmeCerrar)});
    dialogos.responder({true});
    EXPECT_TRUE(ventana.close());
    EXPECT_EQ(desmarcadas, QList<int>{5});
    EXPECT_FALSE(barra->Logica().HayModificacion);
    // Without changes nothing is asked.
    dialogos.limpiar();
    ventana.show();
    EXPECT_TRUE(ventana.close());
    EXPECT_TRUE(dialogos.preguntas().isEmpty());
    OnDesmarcarOpcion = nullptr;
}

} // namespace
