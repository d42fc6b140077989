// Return 349 walked as a user walks it: the window opened inside a main
// window, the program's own message windows answered by clicking their
// buttons, keys chosen with the mouse or typed and left with Tab, lines
// typed one after another, F1, and the stored rows read back.

#include "returns/informative/VentanaModelo349.h"

#include "bar/BarraQt.h"
#include "bar/tests/UsoReal.h"
#include "controls/EntradaQt.h"
#include "controls/Tabla.h"
#include "controls/tests/RatonCombo.h"
#include "data/AccesoDatos.h"
#include "returns/informative/tests/CaminoInformativa.h"
#include "returns/informative/tests/PruebaModelo349.h"
#include "returns/informative/tests/RotulosEnteros.h"
#include "returns/withholding/tests/VentanaRetencionesPrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

namespace {

using namespace pruebas;

const QString kNoGrabado = QString::fromUtf8("El modelo no está grabado");
const QString kModificado = QString::fromUtf8("?El registro se ha modificado pero no se ha realizado la grabación");
constexpr int kTercerMes = 3, kSegundoTrimestre = 15;

template <typename M> class CaminoModelo349 : public TPrueba349<M> {
protected:
    TFIMP144* Abrir(TPrincipalPrueba& principal) {
        return principal.Abrir(new TFIMP144(nullptr, [] { return HoyRetenciones(); }));
    }
    // A line typed as a user types it from the country on: the key chosen
    // with the mouse, then Tab on to the next line.
    static void Linea(TFIMP144& w, const char* pais, const char* nif, const char* nom, const char* base, int clave) {
        ASSERT_TRUE(FocoEn(w.Campo("CODPAS")));
        ASSERT_NO_FATAL_FAILURE(EscribirYSalir(pais));
        ASSERT_NO_FATAL_FAILURE(EscribirYSalir(nif));
        ASSERT_NO_FATAL_FAILURE(EscribirYSalir(nom));
        ASSERT_NO_FATAL_FAILURE(EscribirYSalir(base));
        ASSERT_TRUE(FocoEn(w.Campo("CLA")));
        ASSERT_TRUE(ElegirConRaton(w.Campo("CLA")->ComboBox(), clave));
        PulsarTab(); // to the rectification mark
        ASSERT_TRUE(FocoEn(w.Campo("RECANT")));
        PulsarTab(); // the line is done: the next one starts
    }
    // The stored lines of a declaration as "TIP|PER|LIN|NIF".
    QStringList Filas() {
        QStringList filas;
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        EXPECT_TRUE(q.exec("SELECT \"TIP\", \"PER\", \"LIN\", \"NIF\" FROM \"001093\" ORDER BY \"TIP\", \"PER\", \"LIN\""));
        while (q.next())
            filas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toString().trimmed()}
                         .join('|');
        return filas;
    }
};

using SoloSet = ::testing::Types<MotorSet>;
TYPED_TEST_SUITE(CaminoModelo349, SoloSet, NombresMotores);

// The declaration type chosen with the mouse keeps the company and the
// period chosen, reads the declaration they name and puts the focus on its
// first line; the lines typed one after another (no "+" between them)
// reach the grid and F1 stores them under the keys shown.
TYPED_TEST(CaminoModelo349, ATypeChosenWithTheMouseKeepsTheKeysAndTheLinesTypedAreStored) {
    TDialogosReales dialogos;
    TPrincipalPrueba principal;
    TFIMP144* w = this->Abrir(principal);
    ASSERT_EQ(w->Empresa->Logica().Ve(), kEmpresa349);
    ASSERT_TRUE(FocoEn(w->Periodo));
    ASSERT_TRUE(ElegirConRaton(w->Periodo->ComboBox(), kTercerMes));
    EXPECT_EQ(dialogos.Vistos, QStringList{kNoGrabado});
    dialogos.Limpiar();

    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    EXPECT_EQ(w->Empresa->Logica().Ve(), kEmpresa349);
    EXPECT_EQ(w->Periodo->Logica().Ve(), kTercerMes);
    EXPECT_EQ(dialogos.Vistos, QStringList{kNoGrabado});
    // A new declaration of today, its first line ready for typing.
    EXPECT_EQ(w->Fecha->Logica().Vf(), 20160718);
    EXPECT_TRUE(w->Anterior->isVisible());
    ASSERT_NO_FATAL_FAILURE(this->Linea(*w, "FR", "FR12345678901", "PARIS SARL", "1000", 1));
    ASSERT_NO_FATAL_FAILURE(this->Linea(*w, "DE", "DE123456789", "BERLIN GMBH", "200", 3));
    EXPECT_EQ(w->Tabla1->model()->rowCount(), 2);
    EXPECT_TRUE(FocoEn(w->Campo("CODPAS")));
    PulsarF1();
    EXPECT_EQ(this->Filas(), (QStringList{"2|3|2|FR12345678901", "2|3|3|DE123456789"}))
        << dialogos.Vistos.join('\n').toStdString();
    // Shown again as stored, the keyboard on its first line.
    EXPECT_EQ(w->Tabla1->model()->rowCount(), 2);
    EXPECT_EQ(QApplication::activeWindow(), &principal.Principal);
    EXPECT_TRUE(FocoEn(w->Campo("CODPAS")));
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), kDeclaracionComplementaria);
}

// Another exercise typed keeps the declaration type, the company and the
// period, and reads the declaration of the new exercise.
TYPED_TEST(CaminoModelo349, AnotherExerciseKeepsTheLaterKeys) {
    ASSERT_NO_FATAL_FAILURE(this->Declaracion(2015, kSegundoTrimestre));
    ASSERT_NO_FATAL_FAILURE(this->Operador(2015, kSegundoTrimestre, 2, "IT", "IT12345678901", "ROMA SPA", 300, 2));
    TDialogosReales dialogos;
    TPrincipalPrueba principal;
    TFIMP144* w = this->Abrir(principal);
    ASSERT_TRUE(ElegirConRaton(w->Periodo->ComboBox(), kSegundoTrimestre));
    dialogos.Limpiar();
    // The exercise clicked into and typed again.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2015"));
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), kDeclaracionOrdinaria);
    EXPECT_EQ(w->Empresa->Logica().Ve(), kEmpresa349);
    EXPECT_EQ(w->Periodo->Logica().Ve(), kSegundoTrimestre);
    // The stored declaration of 2015 is shown, without the new-one notice.
    EXPECT_TRUE(dialogos.Vistos.isEmpty()) << dialogos.Vistos.join('\n').toStdString();
    EXPECT_EQ(w->Tabla1->model()->rowCount(), 1);
    EXPECT_EQ(w->Fecha->Logica().Vf(), 20150101);
}

// A key changed over lines typed and not saved asks first: No puts the key
// back and keeps the lines, which F1 then stores under it; Sí reads the
// other declaration.
TYPED_TEST(CaminoModelo349, AKeyChangedOverUnsavedLinesAsksFirst) {
    TDialogosReales dialogos;
    TPrincipalPrueba principal;
    TFIMP144* w = this->Abrir(principal);
    ASSERT_TRUE(ElegirConRaton(w->Periodo->ComboBox(), kTercerMes));
    ASSERT_NO_FATAL_FAILURE(this->Linea(*w, "FR", "FR12345678901", "PARIS SARL", "1000", 1));
    dialogos.Limpiar();
    dialogos.Respuestas = {"No"};
    ASSERT_TRUE(ElegirConRaton(w->Periodo->ComboBox(), kSegundoTrimestre));
    EXPECT_EQ(dialogos.Vistos, QStringList{kModificado});
    EXPECT_EQ(w->Periodo->Logica().Ve(), kTercerMes);
    EXPECT_EQ(w->Tabla1->model()->rowCount(), 1);
    PulsarF1();
    EXPECT_EQ(this->Filas(), QStringList{"1|3|2|FR12345678901"});
    // The save's progress window has given the keyboard back: the next
    // line is typed where it belongs.
    EXPECT_EQ(QApplication::activeWindow(), &principal.Principal);

    // An unsaved line again, and Sí: the other period is read, the line
    // was not stored.
    ASSERT_NO_FATAL_FAILURE(this->Linea(*w, "DE", "DE123456789", "BERLIN GMBH", "200", 3));
    dialogos.Limpiar();
    dialogos.Respuestas = {QString::fromUtf8("Sí")};
    ASSERT_TRUE(ElegirConRaton(w->Periodo->ComboBox(), kSegundoTrimestre));
    EXPECT_EQ(dialogos.Vistos, (QStringList{kModificado, kNoGrabado}));
    EXPECT_EQ(w->Periodo->Logica().Ve(), kSegundoTrimestre);
    EXPECT_EQ(w->Tabla1->model()->rowCount(), 0);
    EXPECT_EQ(this->Filas(), QStringList{"1|3|2|FR12345678901"});
}

// F1 before the keys name a declaration says why nothing is saved.
TYPED_TEST(CaminoModelo349, F1WithoutThePeriodSaysWhy) {
    TDialogosReales dialogos;
    TPrincipalPrueba principal;
    TFIMP144* w = this->Abrir(principal);
    ASSERT_TRUE(FocoEn(w->Periodo));
    PulsarF1();
    EXPECT_EQ(dialogos.Textos, QStringList{QString::fromUtf8("Falta el código del registro|Escriba el código antes de grabar")});
    EXPECT_TRUE(this->Filas().isEmpty());
}

// The print button of the window inside the main window: before the keys
// name a declaration it opens nothing; then a click opens the output strip
// under it with its five rows, and the PDF row chosen with the mouse lists
// the declaration's lines and closes the strip.
TYPED_TEST(CaminoModelo349, ThePrintButtonsStripListsTheLines) {
    ASSERT_NO_FATAL_FAILURE(this->Declaracion(2016, kTercerMes));
    ASSERT_NO_FATAL_FAILURE(this->Operador(2016, kTercerMes, 2, "FR", "FR12345678901", "PARIS SARL", 1000.5, 1));
    ASSERT_NO_FATAL_FAILURE(this->Operador(2016, kTercerMes, 3, "DE", "DE123456789", "BERLIN GMBH", 200, 3));
    TDialogosReales dialogos;
    TPrincipalPrueba principal;
    TFIMP144* w = this->Abrir(principal);
    QToolButton* imprimir = w->Barra1->Iconos[9];
    ASSERT_NE(imprimir, nullptr);
    EXPECT_TRUE(imprimir->isVisible());
    EXPECT_EQ(imprimir->toolTip(), "Listado de Borrador (F9)");
    EXPECT_EQ(AbrirTira(*w->Barra1, 9), nullptr);
    EXPECT_TRUE(dialogos.Vistos.isEmpty()) << dialogos.Vistos.join('\n').toStdString();

    ASSERT_TRUE(ElegirConRaton(w->Periodo->ComboBox(), kTercerMes));
    ASSERT_EQ(w->Tabla1->model()->rowCount(), 2);
    dialogos.Limpiar();
    TBarraListados* tira = AbrirTira(*w->Barra1, 9);
    ASSERT_NE(tira, nullptr);
    EXPECT_EQ(FilasTira(tira), (QStringList{"Pantalla", "Impresora", "Fichero PDF", "Fichero Excel",
                                            QString::fromUtf8("Correo Electrónico")}));
    // Under the print button, in the window.
    EXPECT_EQ(tira->parentWidget(), w);
    EXPECT_EQ(tira->x(), imprimir->mapTo(w, QPoint(0, 0)).x());
    ObtenerAplicacion()->PDFReader = true;
    const QString t = TextoBorrador([&] { ElegirEnTira(tira, "Fichero PDF"); });
    ObtenerAplicacion()->PDFReader = false;
    EXPECT_EQ(w->Barra1->BarraListar(), nullptr);
    EXPECT_FALSE(w->Barra1->Logica().BarraListadosAbierta());
    EXPECT_TRUE(t.contains("Datos Modelo 349. Ejercicio 2016. Periodo 03 (Marzo)")) << t.toStdString();
    EXPECT_TRUE(t.contains("PARIS SARL")) << t.toStdString();
    EXPECT_TRUE(t.contains("BERLIN GMBH")) << t.toStdString();
    EXPECT_TRUE(t.contains("1.200,50")) << t.toStdString();
}

// The same strip from the keyboard: F9 opens it, Escape closes it without a
// choice, and after F9 again two Downs and Enter list the lines as a PDF.
TYPED_TEST(CaminoModelo349, F9OpensTheStripAndItsKeysChoose) {
    ASSERT_NO_FATAL_FAILURE(this->Declaracion(2016, kTercerMes));
    ASSERT_NO_FATAL_FAILURE(
        this->Operador(2016, kTercerMes, 2, "FR", "FR12345678901", "PARIS SARL", 1000.5, 1));
    TDialogosReales dialogos;
    TPrincipalPrueba principal;
    TFIMP144* w = this->Abrir(principal);
    ASSERT_TRUE(ElegirConRaton(w->Periodo->ComboBox(), kTercerMes));
    dialogos.Limpiar();
    const auto tecla = [](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QApplication::processEvents();
    };
    tecla(Qt::Key_F9);
    ASSERT_NE(w->Barra1->BarraListar(), nullptr);
    EXPECT_TRUE(w->Barra1->BarraListar()->isVisible());
    tecla(Qt::Key_Escape);
    EXPECT_EQ(w->Barra1->BarraListar(), nullptr);
    EXPECT_TRUE(dialogos.Vistos.isEmpty()) << dialogos.Vistos.join('\n').toStdString();

    tecla(Qt::Key_F9);
    ASSERT_NE(w->Barra1->BarraListar(), nullptr);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    ObtenerAplicacion()->PDFReader = true;
    const QString t = TextoBorrador([&] { tecla(Qt::Key_Return); });
    ObtenerAplicacion()->PDFReader = false;
    EXPECT_EQ(w->Barra1->BarraListar(), nullptr);
    EXPECT_TRUE(t.contains("PARIS SARL")) << t.toStdString();
}

// A VAT number of 17 characters typed shows whole in its box, and the grid
// shows it and a name of 40 characters whole, typed and stored.
TYPED_TEST(CaminoModelo349, LongVatNumbersAndNamesAreShownWhole) {
    const QString nif = "ATU12345678901234", nombre = "TRANSPORTES INTERNACIONALES DEL NORTE SA";
    TDialogosReales dialogos;
    TPrincipalPrueba principal;
    TFIMP144* w = this->Abrir(principal);
    ASSERT_TRUE(ElegirConRaton(w->Periodo->ComboBox(), kTercerMes));
    ASSERT_TRUE(FocoEn(w->Campo("CODPAS")));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("AT"));
    ASSERT_TRUE(FocoEn(w->Campo("NIF")));
    QTest::keyClicks(QApplication::focusWidget(), nif);
    ASSERT_NO_FATAL_FAILURE(ComprobarCajaEntera(w->Campo("NIF"), nif));
    PulsarTab();
    QTest::keyClicks(QApplication::focusWidget(), nombre);
    ASSERT_NO_FATAL_FAILURE(ComprobarCajaEntera(w->Campo("NOM"), nombre));
    PulsarTab();
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("1000"));
    ASSERT_TRUE(ElegirConRaton(w->Campo("CLA")->ComboBox(), 1));
    ASSERT_EQ(w->Tabla1->model()->rowCount(), 1);
    ASSERT_NO_FATAL_FAILURE(ComprobarCeldasEnteras(w->Tabla1, 0, {{1, nif}, {2, nombre}}));
    PulsarF1();
    ASSERT_EQ(this->Filas(), QStringList{"1|3|2|" + nif})
        << dialogos.Vistos.join('\n').toStdString();
    ASSERT_EQ(w->Tabla1->model()->rowCount(), 1);
    ASSERT_NO_FATAL_FAILURE(ComprobarCeldasEnteras(w->Tabla1, 0, {{1, nif}, {2, nombre}}));
    EXPECT_EQ(TitulosCortados(w->Tabla1), QStringList{});
    EXPECT_TRUE(w->grab().save(QDir::temp().filePath("qbx_modelo349_lineas.png")));
}

} // namespace
