// The parameters window on each engine: row 1 of file 10 with the folder of
// the agency files, the reload of the current parameters after a save and
// the hand-over from a return window.

#include "companies/VentanaParametros.h"

#include "companies/tests/Empresas.h"

#include "bar/BarraQt.h"
#include "controls/EntradaQt.h"
#include "controls/RutaQt.h"
#include "controls/tests/Capturas.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "platform/Dialogos.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using namespace pruebas;

template <typename M> class VentanaParametros : public TPruebaEmpresas<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaEmpresas<M>::SetUp());
        this->entorno.app().FAplicacion = QStringLiteral("QBXIMP");
        InicializarParametrosActual();
    }
    QString RutaGuardada() {
        QSqlQuery q(this->entorno.db());
        EXPECT_TRUE(q.exec("SELECT \"RUTINT\" FROM \"001010\" WHERE \"COD\" = 1"));
        return q.next() ? q.value(0).toString() : QStringLiteral("<sin fila>");
    }
    static void Teclear(TRuta* r, const QString& texto) {
        r->Logica().Entrar();
        r->Logica().EdicionCambiada(texto);
        r->Logica().Salir();
    }
    platform::DialogosGuion dialogos;
};
TYPED_TEST_SUITE(VentanaParametros, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaParametros, UnaTablaVaciaEmpiezaLaFila1YSeGuarda) {
    TFIMP07 w;
    int cierres = 0;
    w.OnCerrar = [&] { ++cierres; };
    w.show();
    EXPECT_EQ(w.Codigo->Valor().toInt(), 1);
    EXPECT_TRUE(w.Barra1->Logica().Insertar);
    EXPECT_FALSE(w.VieneModelo);
    const QString carpeta = this->entorno.ruta("AEAT");
    this->Teclear(w.Ruta1, carpeta);
    GuardarCaptura(&w, "parametros");
    ASSERT_TRUE(w.Barra1->Logica().GrabacionRegistro()) << this->dialogos.avisos().join('/').toStdString();
    EXPECT_EQ(this->RutaGuardada(), carpeta);
    EXPECT_EQ(ParametrosActual().RutaFicherosAEAT, carpeta + "/");
    // Opened from the menu: the window stays, on row 1 again.
    EXPECT_EQ(cierres, 0);
    EXPECT_FALSE(w.Barra1->Logica().Insertar);
    EXPECT_EQ(w.Ruta1->Logica().Valor().toString(), carpeta);
}

TYPED_TEST(VentanaParametros, AbiertaDesdeUnModeloSeCierraTrasGrabar) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(10, {1}, {"RUTINT"}, {"/antes"}));
    ParametrosActual().PasoParametros = 8;
    TFIMP07 w;
    int cierres = 0;
    w.OnCerrar = [&] { ++cierres; };
    w.show();
    EXPECT_TRUE(w.VieneModelo);
    EXPECT_EQ(ParametrosActual().PasoParametros, 0);
    EXPECT_EQ(w.Ruta1->Logica().Valor().toString(), "/antes");
    this->Teclear(w.Ruta1, "/despues");
    ASSERT_TRUE(w.Barra1->Logica().GrabacionRegistro());
    EXPECT_EQ(this->RutaGuardada(), "/despues");
    EXPECT_EQ(ParametrosActual().RutaFicherosAEAT, "/despues/");
    EXPECT_EQ(cierres, 1);
}

} // namespace
