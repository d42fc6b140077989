// The window of return 130 offscreen after a save through the bar's button:
// the return stays on screen read again as stored (its output stamps as the
// save left them) with the focus in the first box; and the bank list follows
// the agency account of the company shown. On the set's SQLite database and
// on Firebird.

#include "returns/instalments/VentanaModelo130.h"

#include "bar/BarraQt.h"
#include "bar/tests/CamposVentana.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "returns/instalments/tests/Prueba130.h"
#include "returns/instalments/tests/Prueba202.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace pruebas;

constexpr const char* kOtroIBAN = "ES7620770024003102575766";

template <typename M> class Conservada130 : public TPrueba130<M> {
protected:
    // Opened as the factory shows it, its first activation run.
    std::unique_ptr<TFModelo130> Abrir() { return AbrirVentana202<TFModelo130>(); }
    // The account the bank list gives for code 1, chosen in the bank field
    // (a code outside the list first, so that the choice is a change).
    static QString CuentaElegida(TFModelo130& w) {
        Teclear(w.Banco->Entrada, "7");
        Teclear(w.Banco->Entrada, "1");
        return w.Banco->Salida->text();
    }
};

TYPED_TEST_SUITE(Conservada130, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Conservada130, GrabarConElBotonDejaElModeloLeidoComoQuedo) {
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "10000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "4000"));
    Pulsar(w->Barra1->Iconos[1]);
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    // Stamped as printed and filed by other steps.
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroTablaModelo130, {2016, 12, kSocioEmpresa, 2, 1},
                                                       {"FECLIS", "FECFIC"}, {20160718, 20160719}));
    // Saved again unchanged: the stamps are read back as they are.
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(w->Datos().FECLIS, 20160718);
    EXPECT_EQ(w->Datos().FECFIC, 20160719);

    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "5000"));
    // The user agrees to replace the presented return.
    this->dialogos.responder({true});
    Pulsar(w->Barra1->Iconos[1]);
    // The return is on screen as stored, its stamps cleared by the change.
    EXPECT_EQ(w->Datos().FECLIS, 0);
    EXPECT_EQ(w->Datos().FECFIC, 0);
    EXPECT_FALSE(w->Barra1->Logica().Insertar);
    EXPECT_FALSE(w->Barra1->Logica().HayModificacion);
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2016);
    EXPECT_EQ(w->Empresa->Logica().Ve(), 12);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 2);
    EXPECT_DOUBLE_EQ(w->Casilla(1)->Logica().V(), 10000);
    EXPECT_EQ(w->Casilla(2)->Text(), "5.000,00");
    EXPECT_EQ(w->Casilla(3)->Text(), "5.000,00");
    EXPECT_EQ(w->Banco->Entrada->Text(), "1");
    EXPECT_TRUE(w->Casilla(1)->isAncestorOf(QApplication::focusWidget()))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
}

TYPED_TEST(Conservada130, LaListaDeBancosSigueLaCuentaDeLaEmpresa) {
    // Company 13 with another agency account.
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
        1, {13}, {"NIF", "COMPLE", "MODPAG", "CCC", "TIPREG", "CODADM", "LET"},
        {"00000000T", "LOPEZ RUIZ, ANA", kPagoAdeudo, QString::fromLatin1(kOtroIBAN), 1, 22601, "LOPE"}));
    EmpresaGrabada(13);
    auto w = this->Abrir();
    ASSERT_TRUE(this->CuentaElegida(*w).endsWith("1332")) << this->CuentaElegida(*w).toStdString();

    // The account chosen is an edit of the return shown: the other company
    // is read once the user agrees to leave it.
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "13"));
    ASSERT_EQ(w->Empresa->Logica().Ve(), 13);
    EXPECT_TRUE(this->CuentaElegida(*w).endsWith("5766")) << this->CuentaElegida(*w).toStdString();

    // The same company, its account changed in its record meanwhile.
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(1, {13}, {"CCC"}, {"ES9121000418450200051332"}));
    EmpresaGrabada(13);
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "13"));
    EXPECT_TRUE(this->CuentaElegida(*w).endsWith("1332")) << this->CuentaElegida(*w).toStdString();
}

} // namespace
