// Return 347 walked as a user walks it: the window opened inside a main
// window, the program's own message windows answered by clicking their
// buttons, keys chosen with the mouse or typed and left with Tab, a party
// typed, F1, and the stored rows read back; the stored properties shown
// whole in their grid.

#include "returns/informative/VentanaModelo347.h"

#include "app/Aplicacion.h"
#include "bar/BarraQt.h"
#include "bar/tests/UsoReal.h"
#include "controls/EntradaQt.h"
#include "controls/Tabla.h"
#include "controls/tests/RatonCombo.h"
#include "data/AccesoDatos.h"
#include "returns/informative/tests/CaminoInformativa.h"
#include "returns/informative/tests/PruebaModelo347.h"
#include "returns/informative/tests/RotulosEnteros.h"
#include "returns/withholding/tests/VentanaRetencionesPrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace pruebas;

const QString kNoGrabado = QString::fromUtf8("El modelo no está grabado");
const QString kModificado = QString::fromUtf8("?El registro se ha modificado pero no se ha realizado la grabación");

template <typename M> class CaminoModelo347 : public TPrueba347<M> {
protected:
    TFModelo347* Abrir(TPrincipalPrueba& principal) {
        return principal.Abrir(new TFModelo347(nullptr, [] { return HoyRetenciones(); }));
    }
};

using SoloSet = ::testing::Types<MotorSet>;
TYPED_TEST_SUITE(CaminoModelo347, SoloSet, NombresMotores);

// Without an active company: the declaration type chosen with the mouse
// leaves the focus on it, so Tab goes on to the company; the company typed
// reads the declaration and the party typed then goes into the grid and is
// stored by F1 under the keys shown, the letter date untouched. A key
// changed over the unsaved party asks first.
TYPED_TEST(CaminoModelo347, ATypeChosenWithTheMouseLetsTabGoOnToTheCompany) {
    ObtenerAplicacion()->EmpresaActual = 0;
    TDialogosReales dialogos;
    TPrincipalPrueba principal;
    TFModelo347* w = this->Abrir(principal);
    ASSERT_EQ(w->Ejercicio->Logica().Ve(), 2015);
    ASSERT_TRUE(FocoEn(w->Empresa));
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    EXPECT_TRUE(FocoEn(w->TipoDeclaracion));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(FocoEn(w->Empresa));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("12"));
    EXPECT_EQ(dialogos.Vistos, QStringList{kNoGrabado});
    EXPECT_EQ(w->NombreEmpresa->text(), "TALLERES UNO, S.L.");
    EXPECT_EQ(w->Fecha->Logica().Vf(), 20160718);
    EXPECT_TRUE(w->Anterior->isVisible());
    // The party typed from its key on.
    ASSERT_TRUE(FocoEn(w->Declarado("TIP")));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("B"));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("CLIENTE"));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("B22222222"));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir(""));   // no representative
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("28")); // the province: on to the first quarter
    ASSERT_TRUE(FocoEn(w->Declarado("IMP1")));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("1000"));
    EXPECT_EQ(w->Tabla1->model()->rowCount(), 1);

    // Another type chosen over the party not saved: No keeps it.
    dialogos.Limpiar();
    dialogos.Respuestas = {"No"};
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionOrdinaria));
    EXPECT_EQ(dialogos.Vistos, QStringList{kModificado});
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), kDeclaracionComplementaria);
    EXPECT_EQ(w->Tabla1->model()->rowCount(), 1);

    PulsarF1();
    EXPECT_EQ(this->Guardadas(kFicheroDeclarados347, 2015, "\"TIPDEC\", \"EMP\", \"LIN\", \"TIP\", \"NIF\", \"DUV\""),
              QStringList{"2|12|2|B|B22222222|1000"})
        << dialogos.Vistos.join('\n').toStdString();
    EXPECT_EQ(this->Maestro(2015, "FECEMI").toInt(), 20160718);
}

// Another exercise typed keeps the declaration type and the company, and
// shows the stored declaration of that exercise.
TYPED_TEST(CaminoModelo347, AnotherExerciseKeepsTheTypeAndTheCompany) {
    ASSERT_NO_FATAL_FAILURE(this->Declaracion(2014));
    ASSERT_NO_FATAL_FAILURE(this->Parte(2014, 2, "A", "B11111111", "PROVEEDOR", {4000, 0, 0, 0}));
    TDialogosReales dialogos;
    dialogos.Respuestas = {"No"}; // the copy of 2014 offered to the new 2015
    TPrincipalPrueba principal;
    TFModelo347* w = this->Abrir(principal);
    ASSERT_EQ(w->Ejercicio->Logica().Ve(), 2015);
    dialogos.Limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), kDeclaracionOrdinaria);
    EXPECT_EQ(w->Empresa->Logica().Ve(), kEmpresa347);
    EXPECT_TRUE(dialogos.Vistos.isEmpty()) << dialogos.Vistos.join('\n').toStdString();
    EXPECT_EQ(w->Tabla1->model()->rowCount(), 1);
    EXPECT_EQ(w->Fecha->Logica().Vf(), 20141231);
    EXPECT_TRUE(FocoEn(w->Declarado("TIP")));
}

// The properties' grid shows the stored cadastral reference, and the rent
// as an amount.
TYPED_TEST(CaminoModelo347, ThePropertiesGridShowsTheStoredCadastralReference) {
    ASSERT_NO_FATAL_FAILURE(this->Declaracion(2015));
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroInmuebles347, {2015, 1, kEmpresa347, 1},
                                                  {"NIF", "NOM", "DUV", "SIT", "REFCAT", "PRO"},
                                                  {"B33333333", "INQUILINO SL", 12000.5, 1, "9872023VH5797S0001WX", 28}));
    TDialogosReales dialogos;
    TPrincipalPrueba principal;
    TFModelo347* w = this->Abrir(principal);
    ASSERT_NE(w->Cuaderno, nullptr);
    QTabBar* pestanas = w->Cuaderno->tabBar();
    QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(1).center());
    QApplication::processEvents();
    ASSERT_EQ(w->Cuaderno->currentIndex(), 1);
    ASSERT_EQ(w->Tabla2->model()->rowCount(), 1);
    QStringList fila;
    for (int c = 0; c < 5; ++c)
        fila << w->Tabla2->TextoCelda(w->Tabla2->model()->index(0, c)).trimmed();
    EXPECT_EQ(fila, (QStringList{"B33333333", "", "INQUILINO SL", "12.000,50", "9872023VH5797S0001WX"}));
    // Whole on the screen, under its whole title.
    QFont negrita = w->Tabla2->font();
    negrita.setBold(true);
    const QFontMetrics m(negrita);
    EXPECT_GE(w->Tabla2->columnWidth(4), m.horizontalAdvance("9872023VH5797S0001WX"));
    EXPECT_GE(w->Tabla2->columnWidth(4), w->Tabla2->horizontalHeader()->sectionSizeHint(4));
    EXPECT_TRUE(w->grab().save(QDir::temp().filePath("qbx_modelo347_inmuebles.png")));
}

// The parties' grid shows nothing in the province of a party without one,
// stored or just typed, and the province stored stays as it was.
TYPED_TEST(CaminoModelo347, ThePartiesGridShowsNoProvinceForAPartyWithoutOne) {
    ASSERT_NO_FATAL_FAILURE(this->Declaracion(2015));
    ASSERT_NO_FATAL_FAILURE(this->Parte(2015, 1, "A", "B11111111", "PROVEEDOR", {4000, 0, 0, 0}, {"PRO"}, {0}));
    ASSERT_NO_FATAL_FAILURE(this->Parte(2015, 2, "B", "B22222222", "CLIENTE", {5000, 0, 0, 0}));
    TDialogosReales dialogos;
    TPrincipalPrueba principal;
    TFModelo347* w = this->Abrir(principal);
    auto provincias = [w] {
        QStringList p;
        for (int f = 0; f < w->Tabla1->model()->rowCount(); ++f)
            p << w->Tabla1->TextoCelda(w->Tabla1->model()->index(f, 4)).trimmed();
        return p;
    };
    ASSERT_EQ(w->Tabla1->model()->headerData(4, Qt::Horizontal).toString(), "Provincia");
    EXPECT_EQ(provincias(), (QStringList{"", "28"}));

    // A party typed without a province.
    ASSERT_TRUE(FocoEn(w->Declarado("TIP")));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("B"));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("OTRO CLIENTE"));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("B33333333"));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("")); // no representative
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("")); // no province
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Declarado("IMP1"), "1000"));
    EXPECT_EQ(provincias(), (QStringList{"", "28", ""}));
    PulsarF1();
    EXPECT_EQ(this->Guardadas(kFicheroDeclarados347, 2015, "\"NIF\", \"PRO\""),
              (QStringList{"B11111111|0", "B22222222|28", "B33333333|0"}));
    EXPECT_EQ(provincias(), (QStringList{"", "28", ""}));
}

// A party abroad typed as a user types it: province 99 left with Tab shows
// the country, and the keyboard goes on into it and then into the foreign
// tax number; a province below 10 shows its two digits in the grid.
TYPED_TEST(CaminoModelo347, TabGoesOnIntoTheCountryThatProvince99Shows) {
    ASSERT_NO_FATAL_FAILURE(this->Declaracion(2015));
    ASSERT_NO_FATAL_FAILURE(this->Parte(2015, 1, "A", "A08000002", "PROVEEDOR BARCELONA",
                                        {300, 0, 0, 0}, {"PRO"}, {8}));
    TDialogosReales dialogos;
    TPrincipalPrueba principal;
    TFModelo347* w = this->Abrir(principal);
    ASSERT_EQ(w->Tabla1->model()->rowCount(), 1);
    EXPECT_EQ(w->Tabla1->TextoCelda(w->Tabla1->model()->index(0, 4)), "08");

    ASSERT_TRUE(FocoEn(w->Declarado("TIP")));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("A"));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("PROVEEDOR ALEMAN"));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("")); // no Spanish tax number
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("")); // no representative
    ASSERT_FALSE(w->Declarado("PAINUE")->isVisible());
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("99")); // abroad
    EXPECT_TRUE(w->Declarado("PAINUE")->isVisible());
    ASSERT_TRUE(FocoEn(w->Declarado("PAINUE")));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("de"));
    ASSERT_TRUE(FocoEn(w->Declarado("NIFINT")));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("de123456789"));
    EXPECT_EQ(CamposSolapados(w), QStringList{});
    EXPECT_TRUE(w->grab().save(QDir::temp().filePath("qbx_modelo347_extranjero.png")));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Declarado("IMP1"), "1000"));
    ASSERT_EQ(w->Tabla1->model()->rowCount(), 2);
    PulsarF1();
    EXPECT_EQ(
        this->Guardadas(kFicheroDeclarados347, 2015, "\"NOM\", \"PRO\", \"PAINUE\", \"NIFINT\""),
        (QStringList{"PROVEEDOR ALEMAN|99|DE|DE123456789", "PROVEEDOR BARCELONA|8||"}))
        << dialogos.Vistos.join('\n').toStdString();
    QStringList provincias;
    for (int f = 0; f < w->Tabla1->model()->rowCount(); ++f)
        provincias << w->Tabla1->TextoCelda(w->Tabla1->model()->index(f, 4));
    EXPECT_EQ(provincias, (QStringList{"99", "08"}));
}

// The parties' grid shows a tax number of 17 characters and a name of 30
// whole, each under its whole title, all its columns inside the grid; the
// boxes show a tax number of 17 and a name of 40 whole.
TYPED_TEST(CaminoModelo347, TheGridShowsLongTaxNumbersAndNamesWhole) {
    const QString nif = "DE123456789012345", corto = "TRANSPORTES INTERNACIONALES SL",
                  nombre = "TRANSPORTES INTERNACIONALES DEL NORTE SA";
    ASSERT_NO_FATAL_FAILURE(this->Declaracion(2015));
    ASSERT_NO_FATAL_FAILURE(this->Parte(2015, 1, "A", nif, corto, {300, 0, 0, 0}));
    ASSERT_NO_FATAL_FAILURE(
        this->Parte(2015, 2, "B", "B22222222", "CLIENTE", {12345678.9, 0, 0, 0}));
    TDialogosReales dialogos;
    TPrincipalPrueba principal;
    TFModelo347* w = this->Abrir(principal);
    ASSERT_EQ(w->Tabla1->model()->rowCount(), 2);
    ASSERT_NO_FATAL_FAILURE(ComprobarCeldasEnteras(w->Tabla1, 0, {{2, nif}, {3, corto}}));
    ASSERT_NO_FATAL_FAILURE(ComprobarCeldasEnteras(w->Tabla1, 1, {{6, "12.345.678,90"}}));
    EXPECT_EQ(TitulosCortados(w->Tabla1), QStringList{});
    // Typed into a new party.
    ASSERT_TRUE(FocoEn(w->Declarado("TIP")));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("B"));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir(nombre));
    ASSERT_TRUE(FocoEn(w->Declarado("NIF")));
    QTest::keyClicks(QApplication::focusWidget(), nif);
    ASSERT_NO_FATAL_FAILURE(ComprobarCajaEntera(w->Declarado("NIF"), nif));
    ASSERT_NO_FATAL_FAILURE(ComprobarCajaEntera(w->Declarado("NOM"), nombre));
    EXPECT_TRUE(w->grab().save(QDir::temp().filePath("qbx_modelo347_declarados.png")));
}

} // namespace
