// The active company in the main window's caption and the company selection
// window (logic and widget, offscreen) on SQLite and Firebird.

#include "companies/EmpresaActiva.h"
#include "companies/EmpresaActual.h"
#include "companies/SeleccionEmpresa.h"
#include "companies/VentanaSeleccionEmpresa.h"
#include "companies/tests/Empresas.h"
#include "controls/EntradaQt.h"
#include "controls/PanelesQt.h"
#include "controls/tests/Capturas.h"

#include "platform/Dialogos.h"

#include <QApplication>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace pruebas;

namespace {

TEST(CaptionEmpresa, SeSustituyeYSeQuita) {
    struct Caso {
        const char* antes;
        int codigo;
        const char* nombre;
        const char* despues;
    } casos[] = {
        {"Zadarera zo rovovizo", 3, "EMPRESA TRES", "Zadarera zo rovovizo Empresa Activa: (3) EMPRESA TRES"},
        {"Zadarera zo rovovizo Empresa Activa: (3) EMPRESA TRES", 5, "CINCO, S.L.",
         "Zadarera zo rovovizo Empresa Activa: (5) CINCO, S.L."},
        {"Zadarera zo rovovizo Empresa Activa: (3) EMPRESA TRES", 0, "", "Zadarera zo rovovizo"},
        {"Zadarera zo Rovovizo. 27.0.0 [001] EMP  Empresa Activa: (1) ACME", 2, "B",
         "Zadarera zo Rovovizo. 27.0.0 [001] EMP  Empresa Activa: (2) B"},
        {"Zadarera zo rovovizo", 0, "", "Zadarera zo rovovizo"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CaptionConEmpresa(QString::fromUtf8(c.antes), c.codigo, QString::fromUtf8(c.nombre)),
                  QString::fromUtf8(c.despues))
            << c.antes;
}

template <typename M> class SeleccionEmpresa : public TPruebaEmpresas<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaEmpresas<M>::SetUp());
        DatosEmpresaActual() = TEmpresaActual{};
        caption = "Zadarera zo rovovizo";
        InstalarCaptionPrincipal([this] { return caption; }, [this](const QString& c) { caption = c; });
        ASSERT_NO_FATAL_FAILURE(this->Alta(3, {"NIF", "COMPLE", "POB", "TEL"},
                                           {"B12345678", "EMPRESA TRES", "SORIA", "975000000"}));
        ASSERT_NO_FATAL_FAILURE(this->Alta(5, {"NIF", "COMPLE", "POB"}, {"12345678Z", "PÉREZ GIL, ANA", "LEÓN"}));
        logica.OnCerrar = [this] { ++cierres; };
    }
    void TearDown() override {
        InstalarCaptionPrincipal({}, {});
        DatosEmpresaActual() = TEmpresaActual{};
        TPruebaEmpresas<M>::TearDown();
    }

    platform::DialogosGuion dialogos;
    QString caption;
    TLogicaSeleccionEmpresa logica;
    int cierres = 0;
};
TYPED_TEST_SUITE(SeleccionEmpresa, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(SeleccionEmpresa, ElegirQuitarEInsertar) {
    EXPECT_EQ(this->logica.Activar(), 0);
    EXPECT_TRUE(this->logica.Elegir(3));
    EXPECT_EQ(this->entorno.app().EmpresaActual, 3);
    EXPECT_EQ(this->caption, "Zadarera zo rovovizo Empresa Activa: (3) EMPRESA TRES");
    EXPECT_EQ(DatosEmpresaActual().NIF, "B12345678");
    EXPECT_EQ(this->cierres, 1);

    // Choosing again replaces the suffix; activation shows the active company.
    EXPECT_EQ(this->logica.Activar(), 3);
    EXPECT_TRUE(this->logica.Elegir(5));
    EXPECT_EQ(this->caption, QString::fromUtf8("Zadarera zo rovovizo Empresa Activa: (5) PÉREZ GIL, ANA"));

    // A code that does not exist: the notice, nothing changes, the window stays.
    EXPECT_FALSE(this->logica.Elegir(77));
    EXPECT_EQ(this->dialogos.avisos(), QStringList{"Empresa inexistente"});
    EXPECT_EQ(this->entorno.app().EmpresaActual, 5);
    EXPECT_EQ(this->cierres, 2);

    this->logica.Quitar();
    EXPECT_EQ(this->entorno.app().EmpresaActual, 0);
    EXPECT_EQ(this->caption, "Zadarera zo rovovizo");
    EXPECT_EQ(this->cierres, 3);

    this->logica.Insertar();
    EXPECT_EQ(this->cierres, 4);
}

TYPED_TEST(SeleccionEmpresa, GrabarYBorrarLaEmpresaActiva) {
    ASSERT_TRUE(this->logica.Elegir(3));
    ASSERT_TRUE(AccesoDatos().ModificarRegistro(1, "3", "COMPLE", "EMPRESA TRES NUEVA"));
    DespuesdeGrabarEmpresa(3);
    EXPECT_EQ(this->caption, "Zadarera zo rovovizo Empresa Activa: (3) EMPRESA TRES NUEVA");
    EXPECT_EQ(DatosEmpresaActual().Nombre, "EMPRESA TRES NUEVA");

    // Saving another company leaves the caption; the cache is dropped.
    DespuesdeGrabarEmpresa(5);
    EXPECT_EQ(this->caption, "Zadarera zo rovovizo Empresa Activa: (3) EMPRESA TRES NUEVA");
    EXPECT_EQ(DatosEmpresaActual().Empresa, 0);

    ASSERT_TRUE(CargarEmpresaActual(3));
    BorrarRegistro1(1, 3);
    DespuesdeBorrarEmpresa(3);
    EXPECT_EQ(this->entorno.app().EmpresaActual, 0);
    EXPECT_EQ(this->caption, "Zadarera zo rovovizo");
    EXPECT_EQ(DatosEmpresaActual().NIF, "");
}

TYPED_TEST(SeleccionEmpresa, Ventana) {
    ASSERT_TRUE(this->logica.Elegir(5));
    TF80 v;
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    QApplication::processEvents();
    ASSERT_EQ(v.Tabla1->rowCount(), 2);
    EXPECT_EQ(v.Tabla1->item(0, 1)->text(), "EMPRESA TRES");
    EXPECT_EQ(v.Tabla1->item(1, 3)->text(), QString::fromUtf8("LEÓN"));
    EXPECT_EQ(v.Tabla1->columnWidth(1), 326);
    // The active company is shown in the code field and its row selected.
    EXPECT_EQ(v.Empresa->Logica().Ve(), 5);
    EXPECT_EQ(v.Tabla1->currentRow(), 1);
    GuardarCaptura(&v, QStringLiteral("seleccion_empresa_") + (TypeParam::tipo == 12 ? "firebird" : "sqlite"));

    // A typed code that does not exist: the notice, and the field is emptied.
    v.Empresa->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    v.Empresa->Edicion->selectAll();
    QTest::keyClicks(v.Empresa->Edicion, "77");
    v.Tabla1->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(this->dialogos.avisos(), QStringList{"Empresa inexistente"});
    EXPECT_EQ(v.Empresa->Text(), "");
    EXPECT_EQ(this->entorno.app().EmpresaActual, 5);

    // A double click on the first row makes it active and closes the window.
    QSignalSpy cerrada(&v, &QObject::destroyed);
    v.setAttribute(Qt::WA_DeleteOnClose, false);
    emit v.Tabla1->cellDoubleClicked(0, 1);
    EXPECT_EQ(this->entorno.app().EmpresaActual, 3);
    EXPECT_EQ(this->caption, "Zadarera zo rovovizo Empresa Activa: (3) EMPRESA TRES");
    QTest::qWait(20);
    EXPECT_FALSE(v.isVisible());
}

TYPED_TEST(SeleccionEmpresa, IntroEnElCodigoEligeLaEmpresa) {
    TF80 v;
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    QApplication::processEvents();
    v.Empresa->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(v.Empresa->Edicion, "5");
    QTest::keyClick(v.Empresa->Edicion, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(this->entorno.app().EmpresaActual, 5);
    EXPECT_EQ(this->caption, QString::fromUtf8("Zadarera zo rovovizo Empresa Activa: (5) PÉREZ GIL, ANA"));
    QTest::qWait(20);
    EXPECT_FALSE(v.isVisible());
}

} // namespace
