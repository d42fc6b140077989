// Return 303: what a complementary deducts and what it carries, driven
// through the window as a user does (the declaration type and the period
// chosen in their lists with the mouse, boxes typed and left with Tab,
// "Fichero" clicked), on the set's SQLite database and on Firebird, the
// stored rows and the written file read back.
//
// The hand cases, fourth quarter of 2015, a company that carries a negative
// fourth quarter to the next exercise (COMP4T); the ordinary, filed, accrues
// 210 (box 27) and deducts 510 (box 29): box 71 -300, carried forward.
//
// | complementary box 29 | box 70 (deducted) | box 71 | to pay | carried (IMPCOM) | box 67 of 2016 1T |
// |----------------------|-------------------|--------|--------|------------------|-------------------|
// |                  410 |                 0 |   -200 |      0 |              200 |               200 |
// |                  600 |                 0 |   -390 |      0 |              390 |               390 |
//
// A result carried forward was not paid: it is never deducted in box 70;
// what is carried is what the period's last declaration leaves.

#include "returns/vat/VentanaModelo303.h"

#include "bar/BarraQt.h"
#include "bar/tests/CamposVentana.h"
#include "controls/EntradaQt.h"
#include "controls/tests/RatonCombo.h"
#include "platform/NumeroEs.h"
#include "returns/comun/Acarreos.h"
#include "returns/instalments/tests/UsoVentanas.h"
#include "returns/vat/tests/Prueba303.h"
#include "shell/PanelBarra.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace pruebas;

// The scripted dialogs, telling what the window shows when it asks.
class DialogosMirando : public platform::DialogosGuion {
public:
    std::function<void()> AlPreguntar;
    bool confirmar(const QString& linea1, const QString& linea2, bool defectoSi) override {
        if (AlPreguntar)
            AlPreguntar();
        return DialogosGuion::confirmar(linea1, linea2, defectoSi);
    }
};

template <typename M> class Complementarias303 : public TPrueba303<M> {
protected:
    static std::unique_ptr<TFModelo303_2014> Abrir(QDate hoy) { return AbrirActiva<TFModelo303_2014>(hoy); }
};

TYPED_TEST_SUITE(Complementarias303, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Complementarias303, ACarriedResultIsNotDeductedAndTheComplementaryCarriesWhatItLeaves) {
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"COMP4T"}, {"*"}));
    EmpresaGrabada(12);
    ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroComplementarias303));
    ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroActividadesComplementarias303));
    this->Guardado(4, kDeclaracionOrdinaria,
                   {{"CAS1", 1000.0}, {"CAS2", 21.0},    {"CAS3", 210.0},   {"CAS27", 210.0},  {"CAS29", 510.0},
                    {"CAS45", 510.0}, {"CAS46", -300.0}, {"CAS64", -300.0}, {"CAS65", 100.0},  {"CAS66", -300.0},
                    {"CAS69", -300.0}, {"CAS71", -300.0}, {"IMPCOM", 300.0}, {"MODPAG", kPagoAdeudo},
                    {"FECFIC", 20160118}});
    struct Caso {
        const char* casilla29;
        double resultado;
        QString compensar;
    };
    for (const Caso& c : {Caso{"410", -200, "200,00"}, Caso{"600", -390, "390,00"}}) {
        auto w = this->Abrir(QDate(2016, 1, 20));
        ASSERT_EQ(w->Ejercicio->Logica().Ve(), 2015);
        ASSERT_EQ(w->Periodo->Logica().Ve(), 4);
        ASSERT_FALSE(w->Barra1->Logica().Insertar);
        // The complementary, computed when asked: the carried 300 is not a
        // payment.
        ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
        QApplication::processEvents();
        ASSERT_TRUE(w->Barra1->Logica().Insertar);
        EXPECT_EQ(w->Casilla(70)->Text(), QString()) << c.casilla29;
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "21"));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(29), QString::fromLatin1(c.casilla29)));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("JUS"), "3030000000001"));
        EXPECT_EQ(w->Casilla(71)->Text(), platform::formatEs(c.resultado, 2)) << c.casilla29;
        EXPECT_EQ(w->CampoModelo("IMPING")->Text(), QString()) << c.casilla29;
        EXPECT_EQ(w->CampoModelo("IMPCOM")->Text(), c.compensar) << c.casilla29;
        this->dialogos.limpiar();
        this->dialogos.responder({false}); // the agency's page is not opened
        Pulsar(w->PanelFichero);
        ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();

        const TDatosModelo l = this->Leido(4, kDeclaracionComplementaria);
        EXPECT_DOUBLE_EQ(l.Casilla(70), 0) << c.casilla29;
        EXPECT_DOUBLE_EQ(l.Casilla(71), c.resultado) << c.casilla29;
        EXPECT_DOUBLE_EQ(l.Importe("IMPING"), 0) << c.casilla29;
        EXPECT_DOUBLE_EQ(l.Importe("IMPCOM"), -c.resultado) << c.casilla29;
        EXPECT_EQ(l.FECFIC, 20160120) << c.casilla29;
        // The file written is the stored return's: nothing to pay, the
        // amount carried.
        QTemporaryDir otra;
        RegistroModelo303_2014 r = RegistroFicheroModelo303(l, LeerActividades303(l.Clave), w->DatosEmpresa(),
                                                            w->Empresa303(), otra.path() + "/");
        EXPECT_DOUBLE_EQ(r.Casillas[70], 0);
        EXPECT_DOUBLE_EQ(r.ACompensar, -c.resultado);
        EXPECT_DOUBLE_EQ(r.AIngresar, 0);
        GenerarFicheroModelo303_2014(r);
        QFile esperado(QDir(otra.path()).filePath("12_C303_2015_4T.303"));
        QFile escrito(QDir(this->carpeta.path()).filePath("12_C303_2015_4T.303"));
        ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
        ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
        EXPECT_EQ(escrito.readAll(), esperado.readAll()) << c.casilla29;

        // The next exercise's first quarter, chosen in the list: box 67
        // takes what the complementary left to carry.
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2016"));
        ASSERT_TRUE(ElegirConRaton(w->Periodo->ComboBox(), 1));
        QApplication::processEvents();
        ASSERT_EQ(w->Datos().Clave.Ejercicio, 2016);
        ASSERT_EQ(w->Datos().Clave.Periodo, 1);
        EXPECT_EQ(w->Casilla(67)->Text(), c.compensar) << c.casilla29;

        // The complementary goes for the next case.
        w->Barra1->Logica().HayModificacion = false;
        w.reset();
        ASSERT_EQ(AccesoDatos().BorrarRegistro(kFicheroTablaModelo303, {2015, 12, 4, kDeclaracionComplementaria}), 1);
    }
}

// Going from a stored complementary to an ordinary that is not stored: the
// panel "Nueva complementaria" is gone before the window asks whether to
// compute the new return.
TYPED_TEST(Complementarias303, TheNewComplementaryPanelGoesWithTheComplementary) {
    this->Guardado(2, kDeclaracionComplementaria, {{"CAS71", 100.0}, {"IMPING", 100.0}, {"MODPAG", kPagoAdeudo}});
    auto w = this->Abrir(QDate(2015, 7, 18));
    ASSERT_TRUE(w->Barra1->Logica().Insertar);
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    QApplication::processEvents();
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    ASSERT_TRUE(w->PanelComplementaria->isVisible());
    DialogosMirando mirando;
    QList<bool> visible;
    mirando.AlPreguntar = [&] { visible << w->PanelComplementaria->isVisible(); };
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionOrdinaria));
    QApplication::processEvents();
    ASSERT_EQ(mirando.preguntas(),
              QStringList{QString::fromUtf8("El modelo 303 no está grabado|¿Desea realizar el cálculo?")});
    EXPECT_EQ(visible, QList<bool>{false});
    EXPECT_FALSE(w->PanelComplementaria->isVisible());
}

} // namespace
