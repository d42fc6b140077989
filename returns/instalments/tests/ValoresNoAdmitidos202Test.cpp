// What the form of return 202 from 2015 does not allow, met as a user meets
// it in its window offscreen: a complementary return without the receipt
// of the declaration it completes, and a return without its payment form.

#include "returns/instalments/VentanaModelo202.h"

#include "bar/BarraQt.h"
#include "controls/EntradaQt.h"
#include "controls/tests/RatonCombo.h"
#include "data/Acceso.h"
#include "returns/instalments/tests/Prueba202.h"
#include "returns/comun/tests/JustificanteFichero.h"

#include <QApplication>
#include <QDir>

namespace {

using namespace pruebas;

class VentanaModelo202 : public TPrueba202<MotorSet> {
protected:
    std::unique_ptr<TFModelo202_2015> Abrir() { return AbrirVentana202<TFModelo202_2015>(); }
    QStringList Ficheros() const { return QDir(carpeta.path()).entryList(QDir::Files); }
    static bool Leido(int tipo, TDatosModelo& d) {
        return LeerModelo(kFicheroModelo202, CasillasModelo202_15(), Clave202(2016, 2, tipo, 15), d);
    }
};

// A complementary return names the declaration it completes by its
// thirteen-digit receipt: without it the file is an error and none is
// written; with it the receipt is in the file.
TEST_F(VentanaModelo202, AComplementaryWithoutTheEarlierReceiptIsAnErrorNotAFile) {
    auto w = Abrir();
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
    ASSERT_NO_FATAL_FAILURE(ComprobarJustificante(*w, dialogos, carpeta.path(), "2020123456789", [] {
        TDatosModelo d;
        EXPECT_TRUE(Leido(kDeclaracionComplementaria, d));
        return d.FECFIC;
    }));
    EXPECT_EQ(Ficheros(), QStringList{"15_C202_2016_2P.202"});
}

// The payment form is required: a return without one is not saved, as a
// return without any other required field is not, and no file is made.
TEST_F(VentanaModelo202, AReturnWithoutItsPaymentFormIsNotSaved) {
    ASSERT_EQ(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {15}, {"MODPAG"}, {kPagoEfectivo}), 1);
    EmpresaGrabada(15);
    auto w = Abrir();
    ASSERT_EQ(w->FormaPago->Logica().Ve(), 0);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
    dialogos.limpiar();
    Pulsar(w->PanelFichero);
    EXPECT_TRUE(dialogos.avisos().contains("Faltan datos para grabar registro"))
        << dialogos.avisos().join('\n').toStdString();
    EXPECT_FALSE(w->UltimoFichero().Generado);
    EXPECT_TRUE(Ficheros().isEmpty()) << Ficheros().join(' ').toStdString();
    TDatosModelo d;
    EXPECT_FALSE(Leido(kDeclaracionOrdinaria, d));

    // Chosen with the mouse, the return is saved and filed.
    ASSERT_TRUE(ElegirConRaton(w->FormaPago->ComboBox(), 2));
    QApplication::processEvents();
    dialogos.limpiar();
    dialogos.responder({false});
    Pulsar(w->PanelFichero);
    EXPECT_TRUE(w->UltimoFichero().Generado) << dialogos.avisos().join('\n').toStdString();
    ASSERT_TRUE(Leido(kDeclaracionOrdinaria, d));
    EXPECT_EQ(d.FormaPago, kPagoDomiciliacion);
}

} // namespace
