#pragma once
// The program as a user meets it: a fresh installation under a folder of
// the test, started as its main block starts it (the set 001, no sign-in),
// its main window active; an option opened as the menus open it, and a
// field typed and left with Tab.

#include "app/Inicio.h"
#include "app/ParametrosActual.h"
#include "bar/tests/CamposVentana.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "data/Conexion.h"
#include "main/AjustesAEAT.h"
#include "main/F00.h"
#include "main/SecuenciaPrograma.h"
#include "main/Splash.h"
#include "opening/AccesoUsuarios.h"
#include "opening/ConexionBaseDatos.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

namespace pruebas {

class SinAcceso : public TVentanaAccesoUsuario {
public:
    int Ejecutar(const TPeticionAcceso&) override { return -1; }
};

class TProgramaInstalado : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        platform::setRootOverride(dir.path() + "/raiz");
        AjustesFicherosAEAT() = TAjustesFicherosAEAT{};
        secuencia.VentanaUsuario = &ventanaUsuario;
        secuencia.SeleccionarBD = [](const QList<TBaseDatosPrograma>&) { return QString(); };
        secuencia.PedirContrasena = [](const QString&) { return true; };
        f = ArrancarPrograma(TEntornoInicio{}, &secuencia, &splash);
        ASSERT_NE(f, nullptr);
        QApplication::processEvents();
        ASSERT_FALSE(f->Terminado()) << guion.avisos().join(" / ").toStdString();
        QApplication::setActiveWindow(f.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }
    void TearDown() override {
        if (f) {
            f->ImagenFondo->closeAllSubWindows();
            QApplication::processEvents();
            f->close();
        }
        f.reset();
        for (const char* c : {kConexionPrincipal, kConexionComun, kConexionTemporales})
            CerrarConexion(c);
        LiberarCarpetaTemporal();
        ParametrosActual().RutaFicherosAEAT.clear();
        AjustesFicherosAEAT() = TAjustesFicherosAEAT{};
        platform::setRootOverride(QString());
    }

    // The window of the option, opened from the main window once its first
    // activation has run; null when it did not open alone.
    QWidget* Abrir(int opcion) {
        f->ImagenFondo->closeAllSubWindows();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f->Aplicacion1->EntrarenOpcion(opcion);
        QApplication::processEvents();
        QApplication::processEvents();
        QTest::qWait(50);
        const QList<QMdiSubWindow*> l = f->ImagenFondo->subWindowList();
        return l.size() == 1 ? l.first()->widget() : nullptr;
    }
    // Typed into the field and left with Tab; the main window is active
    // again once the notices it brought are closed.
    void Teclear(TEntrada* e, const QString& texto) {
        ASSERT_NE(e, nullptr);
        Activar();
        pruebas::Enfocar(e);
        ASSERT_TRUE(e->isAncestorOf(QApplication::focusWidget())) << e->objectName().toStdString();
        pruebas::TeclearYSalir(QApplication::focusWidget(), texto);
        QTest::qWait(100);
        Activar();
    }
    void Activar() {
        QApplication::setActiveWindow(f.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QApplication::processEvents();
    }
    QString RaizDatos() const { return dir.path() + "/raiz/QBXIMP/DATOS/001/001.sqlite"; }

    QTemporaryDir dir;
    platform::DialogosGuion guion;
    SinAcceso ventanaUsuario;
    TSecuenciaPrograma secuencia;
    TFSplash splash;
    std::unique_ptr<TF00> f;
};

// A field of a window by its component name; for a code field with lookup
// its code entry.
inline TEntrada* Campo(QWidget* w, const char* nombre) {
    if (!w)
        return nullptr;
    if (auto* c = w->findChild<TEntradaConsulta*>(nombre))
        return c->Entrada;
    return w->findChild<TEntrada*>(nombre);
}

} // namespace pruebas
