// A complementary withholding return (111, 115, 123, 216) names the
// declaration it completes by the agency's thirteen-digit receipt. Driven as
// a user does in each window offscreen: the complementary chosen in its
// list, a box typed, "Fichero" clicked: without the receipt the error list
// says so and no file is written; with it the file carries it.

#include "returns/withholding/VentanaModelo111.h"
#include "returns/withholding/VentanaModelo115.h"
#include "returns/withholding/VentanaModelo123.h"
#include "returns/withholding/VentanaModelo216.h"

#include "bar/BarraQt.h"
#include "returns/withholding/tests/VentanaRetencionesPrueba.h"
#include "returns/comun/tests/JustificanteFichero.h"

#include <QApplication>
#include <QTest>
#include <QComboBox>

namespace {

using namespace pruebas;

// Runs one test over four return windows, with this template supplying what differs between them:
// the table where the return is stored, the box to type in and the description of its boxes. The
// general template has no body, so a window added to Ventanas without its own specialization does
// not compile. The test chooses the complementary type, types an amount and leaves the two
// attempts at the file to ComprobarJustificante, which gets FECFIC as a callback to look at the
// stored return.
template <class V> struct Retencion;
template <> struct Retencion<TFModelo111> {
    static constexpr int fichero = 200, casilla = 3;
    static const TTablaCasillas& Casillas() { return CasillasModelo111(); }
};
template <> struct Retencion<TFModelo115> {
    static constexpr int fichero = kFicheroTablaModelo115, casilla = 3;
    static const TTablaCasillas& Casillas() { return CasillasModelo115(); }
};
template <> struct Retencion<TFModelo123> {
    static constexpr int fichero = 59, casilla = 3;
    static const TTablaCasillas& Casillas() { return CasillasModelo123(); }
};
template <> struct Retencion<TFModelo216> {
    static constexpr int fichero = 201, casilla = 3;
    static const TTablaCasillas& Casillas() { return CasillasModelo216(); }
};

template <class V> class ComplementariaSinJustificante : public TPruebaRetenciones<MotorSet> {
protected:
    // The fixture is common to the four windows, so the table of the 115 is created for each of
    // them.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaRetenciones<MotorSet>::SetUp());
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(entorno.conexion(), kFicheroTablaModelo115));
    }
    void TearDown() override {
        CerrarPrevias();
        // The error list is shown through a global function that a test may replace. Putting the
        // default back keeps a replacement from reaching the next test.
        MostrarErroresModelo() = ListarErroresModeloDefecto;
        TPruebaRetenciones<MotorSet>::TearDown();
    }
    // Reads the stored complementary return of period 2 anew at each call, so the check sees the
    // value of that moment and not an earlier copy.
    int FECFIC() const {
        return Leido(Retencion<V>::fichero, Retencion<V>::Casillas(), kEmpresaTrimestral, 2, kDeclaracionComplementaria)
            .FECFIC;
    }
};

using Ventanas = ::testing::Types<TFModelo111, TFModelo115, TFModelo123, TFModelo216>;
class NombresVentanas {
public:
    // GoogleTest calls this for each type to build the test's name, which then ends in 111 instead
    // of an index. The last line takes whatever is not one of the first three as 216, so a fifth
    // window needs a branch of its own.
    template <typename T> static std::string GetName(int) {
        if (std::is_same_v<T, TFModelo111>)
            return "111";
        if (std::is_same_v<T, TFModelo115>)
            return "115";
        return std::is_same_v<T, TFModelo123> ? "123" : "216";
    }
};
TYPED_TEST_SUITE(ComplementariaSinJustificante, Ventanas, NombresVentanas);

TYPED_TEST(ComplementariaSinJustificante, IsAnErrorNotAFile) {
    auto w = AbrirVentana<TypeParam>();
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    // Lets events queued by the choice be handled before the window's state is read.
    QApplication::processEvents();
    ASSERT_EQ(w->TipoDeclaracion->Logica().Ve(), kDeclaracionComplementaria);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(Retencion<TypeParam>::casilla), "380"));

    // The same thirteen digits serve the four windows, although they begin with 111.
    ASSERT_NO_FATAL_FAILURE(
        ComprobarJustificante(*w, this->dialogos, this->carpeta.path(), "1110123456789", [this] { return this->FECFIC(); }));
}

} // namespace
