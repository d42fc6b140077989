// The window of return 349 offscreen, driven as a user does, on SQLite and
// Firebird: operators typed and stored numbered from 2 after every save;
// the change of periodicity and the previous-declaration box shown by their
// rules; the agency file through the 349 writer with its faults listed; the
// refusal of an exercise out of range; the list of the lines.

#include "returns/informative/VentanaModelo349.h"

#include "bar/BarraQt.h"
#include "output/FicheroInformativo.h"
#include "controls/EntradaQt.h"
#include "controls/Tabla.h"
#include "controls/tests/RatonCombo.h"
#include "data/AccesoDatos.h"
#include "returns/informative/tests/CaminoInformativa.h"
#include "returns/informative/tests/PruebaModelo349.h"
#include "returns/withholding/tests/VentanaRetencionesPrueba.h"
#include "returns/informative/tests/RotulosEnteros.h"
#include "platform/testsupport/Pdf.h"
#include "returns/informative/tests/ListaErroresPanel.h"

#include <QDir>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>

namespace {

using namespace pruebas;

template <typename M> class VentanaModelo349 : public TPrueba349<M> {
protected:
    void TearDown() override {
        CerrarPrevias();
        TPrueba349<M>::TearDown();
    }
    std::unique_ptr<TFIMP144> Abrir() { return AbrirVentana<TFIMP144>(); }
    // The period chosen in its list with the mouse and left with Tab.
    static void ElegirPeriodo(TFIMP144& w, int per) {
        ASSERT_TRUE(ElegirConRaton(w.Periodo->ComboBox(), per));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    static void Escribir(TFIMP144& w, const char* pais, const char* nif, const char* nom, const char* base,
                         int clave) {
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Campo("CODPAS"), pais));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Campo("NIF"), nif));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Campo("NOM"), nom));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Campo("BASIMP"), base));
        ASSERT_TRUE(ElegirConRaton(w.Campo("CLA")->ComboBox(), clave));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
};

TYPED_TEST_SUITE(VentanaModelo349, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaModelo349, LinesAreStoredFromTwoAfterEverySave) {
    auto w = this->Abrir();
    EXPECT_EQ(w->objectName(), "F144");
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2016);
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), 1);
    EXPECT_EQ(w->Empresa->Logica().Ve(), kEmpresa349);
    ASSERT_NO_FATAL_FAILURE(this->ElegirPeriodo(*w, 3));
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8("El modelo no está grabado|Pulse <OK> para introducir los datos")});
    EXPECT_EQ(w->Fecha->Logica().Vf(), 20160718);
    EXPECT_FALSE(w->Periodicidad->isVisible());
    // A VAT number with its country prefix is kept whole.
    ASSERT_NO_FATAL_FAILURE(this->Escribir(*w, "fr", "FR12345678901", "paris sarl", "1000,50", 1));
    Pulsar(w->Barra2->Iconos[2]); // "Nueva línea"
    ASSERT_NO_FATAL_FAILURE(this->Escribir(*w, "DE", "123456789", "BERLIN GMBH", "200", 3));
    Pulsar(w->Barra2->Iconos[2]);
    ASSERT_NO_FATAL_FAILURE(this->Escribir(*w, "IT", "12345678901", "ROMA SPA", "300", 2));
    Pulsar(w->Barra1->Iconos[1]); // save
    EXPECT_EQ(this->Lineas349(2016), (QStringList{"2|FR12345678901", "3|123456789", "4|12345678901"}))
        << this->dialogos.avisos().join('\n').toStdString();
    // The grid shows the operation letters of the keys.
    ASSERT_EQ(w->Tabla1->model()->rowCount(), 3);
    QStringList claves;
    for (int fila = 0; fila < 3; ++fila)
        claves << w->Tabla1->TextoCelda(w->Tabla1->model()->index(fila, 4));
    EXPECT_EQ(claves, (QStringList{"E", "A", "S"}));
    EXPECT_TRUE(w->grab().save(QDir::temp().filePath("qbx_modelo349.png")));
    // The middle line deleted and the declaration saved again.
    ASSERT_GT(w->Tabla1->model()->rowCount(), 1);
    QTest::mouseClick(w->Tabla1->viewport(), Qt::LeftButton, {},
                      w->Tabla1->visualRect(w->Tabla1->model()->index(1, 1)).center());
    QApplication::processEvents();
    EXPECT_EQ(w->Campo("NIF")->Text().trimmed(), "123456789");
    this->dialogos.responder({true});
    Pulsar(w->Barra2->Iconos[1]); // "Borrar línea"
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->Lineas349(2016), (QStringList{"2|FR12345678901", "3|12345678901"}));
}

TYPED_TEST(VentanaModelo349, PeriodicityAndPreviousDeclarationFollowTheirRules) {
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(this->ElegirPeriodo(*w, 2));
    EXPECT_TRUE(w->Periodicidad->isVisible());
    EXPECT_FALSE(w->Anterior->isVisible());
    EXPECT_FALSE(w->PanelAnterior->isVisible());
    // The rectification mark clicked shows the box of the previous data.
    ASSERT_NE(w->Campo("RECANT")->CheckBox(), nullptr);
    QTest::mouseClick(w->Campo("RECANT")->CheckBox(), Qt::LeftButton, {}, QPoint(6, 6));
    QApplication::processEvents();
    EXPECT_TRUE(w->PanelAnterior->isVisible());
    QTest::mouseClick(w->Campo("RECANT")->CheckBox(), Qt::LeftButton, {}, QPoint(6, 6));
    QApplication::processEvents();
    EXPECT_FALSE(w->PanelAnterior->isVisible());
    // A complementary declaration: the number of the previous one, no change
    // of periodicity.
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), 2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(w->Anterior->isVisible());
    EXPECT_FALSE(w->Periodicidad->isVisible());
}

TYPED_TEST(VentanaModelo349, TheFileGoesThroughTheWriterAndListsItsFaults) {
    this->Declaracion(2016, 3);
    this->Operador(2016, 3, 2, "FR", "FR12345678901", "PARIS SARL", 1000, 1);
    this->Operador(2016, 3, 3, "DE", "", "SIN NIF GMBH", 200, 3);
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(this->ElegirPeriodo(*w, 3));
    ASSERT_EQ(w->Lineas().Lineas.RecordCount(), 2) << this->dialogos.avisos().join("\n").toStdString() << " " << w->Periodo->Logica().Ve() << " " << w->Ejercicio->Logica().Ve() << " " << w->Barra1->Logica().Insertar;
    this->dialogos.limpiar();
    // Look at the errors: no; go on in spite of them: yes; the agency page: no.
    this->dialogos.responder({false, true, false});
    Pulsar(w->PanelBarra1);
    const QString preguntas = this->dialogos.preguntas().join('\n');
    EXPECT_TRUE(preguntas.contains(QString::fromUtf8("Se han detectado errores en la generación del fichero")))
        << preguntas.toStdString() << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_TRUE(preguntas.contains("Confirme si desea generar el fichero a pesar de los errores"));
    EXPECT_TRUE(preguntas.contains("Ficheros generados: ")) << preguntas.toStdString();
    EXPECT_EQ(this->Ficheros(), QStringList{"349_2016_12_03.349"});
    EXPECT_EQ(this->Lineas349(2016), (QStringList{"2|FR12345678901", "3|"}));
}

// A file with faults declined is removed, not left over the good one of
// its name made before; the question is asked in every exercise (before
// 2013 the faults are the agency kit's).
TYPED_TEST(VentanaModelo349, AFileDeclinedForItsFaultsIsRemoved) {
    QTemporaryDir kits;
    ASSERT_TRUE(kits.isValid());
    const TAjustesKitsAEAT antes = AjustesKitsAEAT();
    AjustesKitsAEAT().Carpeta = kits.path();
    AjustesKitsAEAT().Extension = ".sh";
    AjustesKitsAEAT().TiempoMaximoMs = 20000;
    const auto restaurar = qScopeGuard([&] {
        qunsetenv("QBX_KIT_FALSO");
        AjustesKitsAEAT() = antes;
    });
    QDir().mkpath(CarpetaKitAEAT("349", 2012));
    ASSERT_TRUE(QFile::copy(QBX_SOURCE_DIR "/output/tests/data/kit_falso.sh", ProgramaKitAEAT("349", 2012)));
    QFile::setPermissions(ProgramaKitAEAT("349", 2012), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (int ano : {2016, 2012}) {
        SCOPED_TRACE(ano);
        const QString nombre = QStringLiteral("349_%1_12_03.349").arg(ano);
        this->Declaracion(ano, 3);
        this->Operador(ano, 3, 2, "FR", "FR12345678901", "PARIS SARL", 1000, 1);
        auto w = this->Abrir();
        auto leer = [&](int lineas) {
            ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, QString::number(ano)));
            ASSERT_NO_FATAL_FAILURE(this->ElegirPeriodo(*w, 3));
            ASSERT_EQ(w->Lineas().Lineas.RecordCount(), lineas);
        };
        ASSERT_NO_FATAL_FAILURE(leer(1));
        // The good file: no faults, the agency page declined.
        qputenv("QBX_KIT_FALSO", "bien");
        this->dialogos.limpiar();
        this->dialogos.responder({false});
        Pulsar(w->PanelBarra1);
        ASSERT_EQ(this->Ficheros(), QStringList{nombre}) << this->dialogos.avisos().join('\n').toStdString();
        // Faults (a line without its tax number; the kit's before 2013):
        // not looked at, the file declined.
        this->Operador(ano, 3, 3, "DE", "", "SIN NIF GMBH", 200, 3);
        qputenv("QBX_KIT_FALSO", "errores");
        w.reset();
        w = this->Abrir();
        ASSERT_NO_FATAL_FAILURE(leer(2));
        this->dialogos.limpiar();
        this->dialogos.responder({false, false});
        Pulsar(w->PanelBarra1);
        EXPECT_TRUE(this->dialogos.preguntas().join('\n').contains(
            "Confirme si desea generar el fichero a pesar de los errores"))
            << this->dialogos.preguntas().join('\n').toStdString();
        EXPECT_FALSE(this->dialogos.preguntas().join('\n').contains("Ficheros generados"));
        EXPECT_EQ(this->Ficheros(), QStringList{});
    }
}

// Before 2013 without the agency's kit (its download declined) no file is
// written: the errors are offered, and neither keeping a file nor a file
// made is ever spoken of.
TYPED_TEST(VentanaModelo349, WithoutTheKitNoFileIsReported) {
    QTemporaryDir kits;
    ASSERT_TRUE(kits.isValid());
    const TAjustesKitsAEAT antes = AjustesKitsAEAT();
    AjustesKitsAEAT().Carpeta = kits.path();
    AjustesKitsAEAT().Extension = ".sh";
    const auto restaurar = qScopeGuard([&] { AjustesKitsAEAT() = antes; });
    this->Declaracion(2012, 14);
    this->Operador(2012, 14, 2, "FR", "FR12345678901", "PARIS SARL", 1000, 1);
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2012"));
    ASSERT_NO_FATAL_FAILURE(this->ElegirPeriodo(*w, 14));
    ASSERT_EQ(w->Lineas().Lineas.RecordCount(), 1);
    this->dialogos.limpiar();
    // The download: no; look at the errors: no; and yes to anything after.
    this->dialogos.responder({false, false, true, true});
    Pulsar(w->PanelBarra1);
    const QStringList preguntas = this->dialogos.preguntas();
    ASSERT_GE(preguntas.size(), 2) << preguntas.join('\n').toStdString();
    EXPECT_TRUE(preguntas[0].startsWith("No existe la carpeta para generar el documento PDF"));
    EXPECT_TRUE(preguntas[1].startsWith(QString::fromUtf8("Se han detectado errores en la generación del fichero")));
    EXPECT_EQ(preguntas.size(), 2) << preguntas.join('\n').toStdString();
    EXPECT_FALSE(preguntas.join('\n').contains("Ficheros generados"));
    EXPECT_EQ(this->Ficheros(), QStringList{});
}

// "Datos 349" as a PDF from the print button's strip: the lines of the keys on
// screen in line order whatever order they were stored in, the key as its
// letter, the bases totalled; another period's line stays out.
TYPED_TEST(VentanaModelo349, TheListOfTheLinesInOrderWithItsTotal) {
    this->Declaracion(2016, 14);
    this->Operador(2016, 14, 4, "IT", "IT12345678901", "ROMA SPA", 0.25, 2);
    this->Operador(2016, 14, 2, "FR", "FR12345678901", "PARIS SARL", 1000.50, 1);
    this->Operador(2016, 14, 3, "DE", "DE123456789", "BERLIN GMBH", 99999.75, 3);
    this->Declaracion(2016, 15);
    this->Operador(2016, 15, 2, "PT", "PT123456789", "LISBOA LDA", 7, 1);
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(this->ElegirPeriodo(*w, 14));
    ASSERT_EQ(w->Lineas().Lineas.RecordCount(), 3);
    ObtenerAplicacion()->PDFReader = true;
    const QString t = TextoBorrador([&] { ElegirEnTira(AbrirTira(*w->Barra1, 9), "Fichero PDF"); },
                                    "qbx_datos349.pdf");
    ObtenerAplicacion()->PDFReader = false;
    ASSERT_FALSE(t.isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_TRUE(t.contains("Datos Modelo 349. Ejercicio 2016. Periodo 1T (Primer trimestre)")) << t.toStdString();
    const qsizetype paris = t.indexOf("PARIS SARL"), berlin = t.indexOf("BERLIN GMBH"), roma = t.indexOf("ROMA SPA");
    ASSERT_GE(paris, 0) << t.toStdString();
    EXPECT_LT(paris, berlin);
    EXPECT_LT(berlin, roma);
    for (const char* v : {"1.000,50", "99.999,75", "0,25", "101.000,50"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    // The keys as letters in their column, on the lines they belong to.
    const QStringList filas = t.split('\n');
    const auto fila = [&](const char* nombre) {
        for (const QString& f : filas)
            if (f.contains(nombre))
                return f.simplified();
        return QString();
    };
    EXPECT_TRUE(fila("PARIS SARL").endsWith(" E")) << fila("PARIS SARL").toStdString();
    EXPECT_TRUE(fila("BERLIN GMBH").endsWith(" A")) << fila("BERLIN GMBH").toStdString();
    EXPECT_TRUE(fila("ROMA SPA").endsWith(" S")) << fila("ROMA SPA").toStdString();
    EXPECT_FALSE(t.contains("LISBOA"));
}

// An exercise before 2007 (a declaration of 2006 stored all the same) or
// beyond the version's last one is refused at its key: nothing is read and
// no file is made.
TYPED_TEST(VentanaModelo349, AnExerciseBefore2007IsRefusedForTheFile) {
    this->Declaracion(2006, 3);
    this->Operador(2006, 3, 2, "FR", "FR12345678901", "PARIS SARL", 1234.5, 2);
    auto w = this->Abrir();
    for (const char* ano : {"2006", "2018"}) {
        SCOPED_TRACE(ano);
        this->dialogos.limpiar();
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, ano));
        EXPECT_EQ(this->dialogos.avisos(),
                  QStringList{"El programa no permite generar modelos de ese ejercicio"});
        EXPECT_EQ(w->Ejercicio->Logica().Ve(), 0);
        EXPECT_TRUE(w->Ejercicio->isAncestorOf(QApplication::focusWidget()));
    }
    EXPECT_EQ(w->Lineas().Lineas.RecordCount(), 0);
    Pulsar(w->PanelBarra1);
    EXPECT_TRUE(this->Ficheros().isEmpty());
}

// Every list of the window as wide as the window places it: none lies over
// the next field, and each of its choices shows whole.
TYPED_TEST(VentanaModelo349, NoFieldLiesOverAnotherAndEveryChoiceShowsWhole) {
    auto w = this->Abrir();
    QApplication::processEvents();
    EXPECT_EQ(CamposSolapados(w.get()), QStringList{});
    EXPECT_EQ(RotulosCortados(w.get()), QStringList{});
    for (TEntrada* lista : {w->TipoDeclaracion, w->Periodo})
        for (int i = 0; i < lista->ComboBox()->count(); ++i) {
            lista->ComboBox()->setCurrentIndex(i);
            EXPECT_EQ(OpcionesCortadas(w.get()), QStringList{}) << lista->ComboBox()->itemText(i).toStdString();
        }
}

// The writer's errors list the country of each operator whole, under its
// own title, with its tax number (the seventeen characters of the longest
// one too) and the error.
TYPED_TEST(VentanaModelo349, TheErrorListShowsTheWholeCountry) {
    const QString pdf = QDir::temp().filePath("qbx_errores349.pdf");
    QFile::remove(pdf);
    ASSERT_TRUE(ListarErroresModelo349({{1, "FR", "FR12345678901", QString(), QString::fromUtf8("Línea 1. NIF incorrecto")},
                                        {2, "PT", "PT123", QString(), QString::fromUtf8("Línea 2. NIF incorrecto")},
                                        {3, "DE", "DE123456789012345", QString(),
                                         QString::fromUtf8("Línea 3. NIF incorrecto")}},
                                       26, pdf));
    // From the window: an operator whose tax number has seventeen
    // characters, its error list asked for from the "Fichero" panel.
    this->Declaracion(2016, 3);
    this->Operador(2016, 3, 2, "DE", "12345678901234567", "BERLIN GMBH", 1000, 1);
    {
        auto w = this->Abrir();
        ASSERT_NO_FATAL_FAILURE(this->ElegirPeriodo(*w, 3));
        ASSERT_EQ(w->Lineas().Lineas.RecordCount(), 1);
        const TListaErroresPanel l = ListaErroresDelPanel(w->PanelBarra1, this->dialogos, "N.I.F.");
        ASSERT_EQ(l.Previas, 1) << this->dialogos.preguntas().join('\n').toStdString();
        const QStringList& textos = l.Textos;
        const QStringList& filas = l.Filas;
        ASSERT_FALSE(filas.isEmpty()) << textos.join(" / ").toStdString();
        for (const QString& f : filas)
            EXPECT_EQ(f, "12345678901234567") << textos.join(" / ").toStdString();
    }
    const QString t = pruebas::TextoPdf(pdf);
    EXPECT_TRUE(t.contains(QString::fromUtf8("País"))) << t.toStdString();
    for (const char* v : {"FR", "PT", "FR12345678901", "PT123", "DE123456789012345"}) {
        bool visto = false;
        for (const QString& f : t.split('\n'))
            visto = visto || f.simplified().split(' ').contains(QString::fromUtf8(v));
        EXPECT_TRUE(visto) << v << "\n" << t.toStdString();
    }
}

} // namespace
