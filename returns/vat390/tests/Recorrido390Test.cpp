// The window of return 390 from 2014 walked as a user walks it: opened in a
// main window, the program's own message windows answered by clicking
// their buttons, keys typed and left with Tab, the option panels clicked.
// Only an edit asks before the keys change; a refused exercise leaves
// nothing of the return before on screen; the panels of the bar never
// cover one another.

#include "returns/vat390/VentanaModelo390.h"

#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "bar/tests/UsoReal.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "returns/comun/Acarreos.h"
#include "controls/tests/RatonCombo.h"
#include "returns/comun/tests/RotulosCasillas.h"
#include "returns/vat390/tests/Ventana390Pruebas.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace pruebas;

const QString kModificado =
    QString::fromUtf8("?El registro se ha modificado pero no se ha realizado la grabación");

class Recorrido390 : public TPruebaMotor<MotorSet> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<MotorSet>::SetUp());
        ASSERT_TRUE(carpeta.isValid());
        ASSERT_NO_FATAL_FAILURE(PrepararVentanaModelo(
            this->entorno.conexion(), kFicheroModelo390,
            {"NIF", "COMPLE", "NOM", "PERFIS", "TIPEMP", "ACT", "EPI", "TIPACT", "POB", "PRO",
             "POS"},
            {"12345678Z", "GARCIA PEREZ, JUAN", "GARCIA PEREZ", "JUAN", 1, "COMERCIO AL POR MENOR",
             "6521", 1, "BARCELONA", "BARCELONA", 8001},
            carpeta.path()));
        // A company of another kind: an entity.
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            1, {13}, {"NIF", "COMPLE", "NOM", "TIPEMP", "ACT", "EPI", "TIPACT"},
            {"B12345674", "TALLERES SUR, S.L.", "TALLERES SUR, S.L.", 2, "REPARACION", "6911", 1}));
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroCasillas390));
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroModelo303_14));
        ParametrosActual().AnoAnuales = 2016;
    }
    void TearDown() override {
        dialogos.Respuestas = {QString::fromUtf8("Sí")};
        principal.Area->closeAllSubWindows();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ParametrosActual().RutaFicherosAEAT.clear();
        ParametrosActual().AnoAnuales = 0;
        ParametrosActual().AnoPaso390 = 0;
        TPruebaMotor<MotorSet>::TearDown();
    }
    // The window opened in the main window; the calculation of the new
    // return of 2015 accepted.
    TFModelo390* Abrir() {
        dialogos.Respuestas = {QString::fromUtf8("Sí")};
        auto* w = principal.Abrir(new TFModelo390(nullptr, [] { return QDate(2016, 7, 18); }));
        w->AbrirDocumento = [this](const QString& d) { abiertos << d; };
        QTest::qWait(100);
        return w;
    }
    void Grabar(TFModelo390* w) {
        TBarra* barra = w->Barra1;
        dialogos.Respuestas = {QString::fromUtf8("Sí")};
        QTest::mouseClick(barra->Iconos[1], Qt::LeftButton, {}, barra->Iconos[1]->rect().center());
        QTest::qWait(100);
    }
    void IrAPagina(TFModelo390* w, int pagina) {
        while (w->Pagina() < pagina)
            Pulsar(w->PanelBarra3);
    }
    // The visible panels of the bar, none over another.
    static void SinSolapes(TFModelo390* w, const char* donde) {
        const QList<QWidget*> paneles{w->PanelModelo, w->PanelFichero, w->PanelBorrador,
                                      w->PanelBarra2, w->PanelBarra3};
        for (QWidget* a : paneles)
            for (QWidget* b : paneles)
                if (a != b && a->isVisible() && b->isVisible())
                    EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                        << donde << ": " << a->objectName().toStdString() << " over "
                        << b->objectName().toStdString();
    }

    QTemporaryDir carpeta;
    TDialogosReales dialogos;
    TPrincipalPrueba principal;
    QStringList abiertos; // the agency's pages and documents opened
};

// "Impresión": the return saved and written as the file, then the notice
// that the agency's page makes the predeclaration, and that page opened;
// nothing asked about the file, the print stamped.
TEST_F(Recorrido390, ThePaperRunGoesToTheAgencysPageForThePredeclaration) {
    ParametrosActual().RutaFicherosAEAT = carpeta.path() + "/";
    TFModelo390* w = Abrir();
    ASSERT_TRUE(w->PanelModelo->isVisible());
    dialogos.Limpiar();
    abiertos.clear();
    Pulsar(w->PanelModelo);
    QTest::qWait(150);
    principal.Activar();
    EXPECT_EQ(dialogos.Textos, QStringList{QString::fromUtf8(
                                   "Se va a acceder a la página Web de la Agencia Tributaria|para generar la predeclaración")});
    EXPECT_TRUE(dialogos.Preguntas.isEmpty()) << dialogos.Preguntas.join('\n').toStdString();
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(carpeta.filePath("12_390_2015.390")));
    QVariant fecha;
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo390, {2015, 1, 12}));
    AccesoDatos().LeerCampo(kFicheroModelo390, "FECLIS", fecha);
    EXPECT_EQ(fecha.toInt(), 20160718);
}

// A return read and left as it was changes its exercise without a
// question, after a save, after the agency file and after the paper run;
// a box typed asks.
TEST_F(Recorrido390, OnlyAnEditAsksBeforeTheExerciseChanges) {
    TFModelo390* w = Abrir();
    ASSERT_EQ(w->Ejercicio->Logica().Ve(), 2015);
    ASSERT_EQ(w->Texto(4)->Text(), "COMERCIO AL POR MENOR");
    ASSERT_NO_FATAL_FAILURE(Grabar(w));
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo390, {2015, 1, 12}));

    // Saved, then another exercise (its new return not calculated) and back.
    dialogos.Limpiar();
    dialogos.Respuestas = {"No"};
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    QTest::qWait(50);
    EXPECT_FALSE(dialogos.Vistos.contains(kModificado)) << dialogos.Vistos.join('\n').toStdString();
    dialogos.Limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2015"));
    QTest::qWait(50);
    EXPECT_TRUE(dialogos.Vistos.isEmpty()) << dialogos.Vistos.join('\n').toStdString();
    EXPECT_EQ(w->Texto(4)->Text(), "COMERCIO AL POR MENOR");

    // Read, and another exercise at once.
    dialogos.Limpiar();
    dialogos.Respuestas = {"No"};
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    QTest::qWait(50);
    EXPECT_FALSE(dialogos.Vistos.contains(kModificado)) << dialogos.Vistos.join('\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2015"));
    QTest::qWait(50);

    // The agency file and the paper run, then the exercise.
    for (QWidget* panel : {w->PanelFichero, w->PanelModelo}) {
        ASSERT_TRUE(panel->isVisible()) << panel->objectName().toStdString();
        dialogos.Limpiar();
        dialogos.Respuestas = {"No", "No", "No"};
        Pulsar(panel);
        QTest::qWait(100);
        principal.Activar();
        dialogos.Limpiar();
        dialogos.Respuestas = {"No"};
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
        QTest::qWait(50);
        EXPECT_FALSE(dialogos.Vistos.contains(kModificado))
            << panel->objectName().toStdString() << ": "
            << dialogos.Vistos.join('\n').toStdString();
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2015"));
        QTest::qWait(50);
    }

    // A box typed: the question, and "No" keeps the box.
    ASSERT_NO_FATAL_FAILURE(IrAPagina(w, 2));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(1), "1000"));
    dialogos.Limpiar();
    dialogos.Respuestas = {"No"};
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    QTest::qWait(50);
    EXPECT_EQ(dialogos.Vistos, QStringList{kModificado});
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2015);
    EXPECT_EQ(w->Importe(1)->Text(), "1.000,00");
}

// After a stored substitutive return has been read and filed, reading
// returns and changing the keys asks nothing while nothing was typed, in
// this window and in the window of 2012 and 2013 the year goes to.
TEST_F(Recorrido390, AfterFilingAStoredSubstitutiveAReadAsksNothingWithoutAChange) {
    ParametrosActual().RutaFicherosAEAT = carpeta.path() + "/";
    TFModelo390* w = Abrir();
    ASSERT_NO_FATAL_FAILURE(Grabar(w));
    dialogos.Respuestas = {QString::fromUtf8("Sí")}; // the substitutive one calculated
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), 2));
    QTest::qWait(100);
    ASSERT_EQ(w->TipoDeclaracion->Logica().Ve(), kSustitutiva390);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Anterior, "3900000000001"));
    Capturar(w, "390-sustitutiva.png");
    ASSERT_NO_FATAL_FAILURE(Grabar(w));
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo390, {2015, 2, 12}));
    // Read again (stored), then filed.
    dialogos.Respuestas = {"No"};
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    dialogos.Respuestas = {};
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2015"));
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), 2));
    QTest::qWait(100);
    ASSERT_EQ(w->Barra1->Logica().Insertar, false);
    dialogos.Limpiar();
    dialogos.Respuestas = {"No", "No", "No"};
    Pulsar(w->PanelFichero);
    QTest::qWait(150);
    principal.Activar();
    ASSERT_TRUE(QFileInfo::exists(carpeta.filePath("12_S390_2015.390"))) << dialogos.Vistos.join('\n').toStdString();

    const std::pair<TEntrada*, const char*> teclas[] = {
        {w->Ejercicio, "2014"}, {w->Ejercicio, "2015"}, {w->Ejercicio, "2014"}, {w->Empresa, "13"}, {w->Empresa, "12"}};
    for (const auto& [campo, texto] : teclas) {
        dialogos.Limpiar();
        dialogos.Respuestas = {"No"};
        ASSERT_NO_FATAL_FAILURE(Teclear(campo, texto));
        QTest::qWait(50);
        EXPECT_FALSE(dialogos.Vistos.contains(kModificado)) << texto << ": " << dialogos.Vistos.join('\n').toStdString();
        EXPECT_EQ(campo->Logica().Ve(), QString(texto).toInt());
    }
}

// The file of an entity leaves the block of the representative of a
// natural person or community of goods (positions 466 to 633 of page 01)
// blank: its legal representatives go in their own boxes. A natural
// person's block carries its own data.
TEST_F(Recorrido390, AnEntitysFileLeavesTheNaturalPersonsRepresentativeBlank) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
        1, {14}, {"NIF", "COMPLE", "NOM", "TIPEMP", "ACT", "EPI", "TIPACT", "NIFREP", "NOMREP", "VIA", "DIR", "NUM",
                  "POB", "PRO", "POS", "TEL"},
        {"B87654321", "OBRAS NORTE, S.L.", "OBRAS NORTE, S.L.", 2, "CONSTRUCCION", "5011", 1, "44444444A",
         "SANZ GIL, EVA", "CL", "MAYOR", "7", "BILBAO", "BIZKAIA", 48001, "944000000"}));
    ParametrosActual().RutaFicherosAEAT = carpeta.path() + "/";
    TFModelo390* w = Abrir();
    const struct {
        const char* empresa;
        QByteArray bloque; // the first characters of positions 466 to 633
        bool vacio;
    } casos[] = {{"14", QByteArray(), true}, {"12", "12345678Z", false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.empresa);
        dialogos.Respuestas = {QString::fromUtf8("Sí")}; // calculated
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, k.empresa));
        QTest::qWait(100);
        dialogos.Limpiar();
        dialogos.Respuestas = {"No", "No", "No"};
        Pulsar(w->PanelFichero);
        QTest::qWait(150);
        principal.Activar();
        QFile f(carpeta.filePath(QStringLiteral("%1_390_2015.390").arg(k.empresa)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << dialogos.Vistos.join('\n').toStdString();
        const QByteArray p1 = f.readAll().mid(328, 1176);
        ASSERT_TRUE(p1.startsWith("<T39001000>"));
        const QByteArray bloque = p1.mid(465, 168);
        if (k.vacio)
            EXPECT_EQ(bloque, QByteArray(168, ' '));
        else
            EXPECT_TRUE(bloque.startsWith(k.bloque)) << bloque.toStdString();
    }
}

// An exercise the version does not serve, typed over a return read: the
// notice, and the return's boxes and the company's identification leave
// the page; the next exercise served reads its return again.
TEST_F(Recorrido390, ARefusedExerciseLeavesNothingOfTheReturnBefore) {
    TFModelo390* w = Abrir();
    ASSERT_EQ(w->Texto(4)->Text(), "COMERCIO AL POR MENOR");
    ASSERT_EQ(w->Paginas[0]->Rotulo("EtiNIFFisicas"), "12345678Z");
    ASSERT_NO_FATAL_FAILURE(Grabar(w));
    ASSERT_NO_FATAL_FAILURE(IrAPagina(w, 3));

    dialogos.Limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2017"));
    QTest::qWait(50);
    EXPECT_EQ(dialogos.Textos,
              QStringList{"El programa no permite emitir el modelo 390 del ejercicio indicado|"});
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 0);
    EXPECT_EQ(w->Texto(4)->Text(), "");
    EXPECT_EQ(w->Texto(16)->Text(), "");
    EXPECT_EQ(w->Paginas[0]->Rotulo("EtiNIFFisicas"), "");
    EXPECT_EQ(w->Paginas[0]->Rotulo("EtiNombreFisicas"), "");
    EXPECT_EQ(w->Paginas[0]->Rotulo("EtiNIF"), "");
    EXPECT_EQ(w->Pagina(), 1);
    // The keys after the exercise emptied: no company's name beside them,
    // no output panel of a return.
    if (w->Empresa->Logica().Ve() == 0) {
        EXPECT_EQ(w->NombreEmpresa->text(), "");
        EXPECT_FALSE(w->PanelModelo->isVisible());
    }
    Capturar(principal.Area, "390-ejercicio-rechazado.png");

    dialogos.Limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2015"));
    QTest::qWait(50);
    EXPECT_EQ(w->Texto(4)->Text(), "COMERCIO AL POR MENOR");
    EXPECT_EQ(w->Paginas[0]->Rotulo("EtiNIFFisicas"), "12345678Z");
}

// The results page and the mark T35 are those of the year's form: the page
// of 2014 has no rows 658, 705, 858 and 859 and its boxes stand where it
// has them; from 2015 those rows are there and T35 has gone from page 1,
// its number and caption with it.
TEST_F(Recorrido390, TheResultsPageAndMarkT35AreThoseOfTheYearsForm) {
    TFModelo390* w = Abrir();
    ASSERT_EQ(w->Ejercicio->Logica().Ve(), 2015);
    TPaginaModelo* resultados = w->Paginas.value(6);
    ASSERT_NE(resultados, nullptr);
    auto enSuCaja = [&](int n) {
        return w->Importe(n)->pos() ==
               resultados->Caja(QStringLiteral("EtiImporte%1").arg(n)).topLeft();
    };
    const QStringList propias{"[658]", "[705]", "[858]", "[859]"};
    for (const QString& r : propias)
        EXPECT_TRUE(RotulosVisibles(resultados).contains(r)) << r.toStdString();
    EXPECT_FALSE(RotulosVisibles(w->Paginas[0]).contains("T35"));
    EXPECT_FALSE(w->Texto(35)->isVisibleTo(w));
    EXPECT_TRUE(enSuCaja(85));
    Capturar(w->Paginas[0], "390-2015-pagina1.png");
    ASSERT_NO_FATAL_FAILURE(IrAPagina(w, 7));
    Capturar(w->Contenedor, "390-2015-pagina6.png");

    dialogos.Respuestas = {"No"};
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    QTest::qWait(50);
    ASSERT_EQ(w->Ejercicio->Logica().Ve(), 2014);
    for (const QString& r : propias)
        EXPECT_FALSE(RotulosVisibles(resultados).contains(r)) << r.toStdString();
    for (int n : {658, 705, 858, 859})
        EXPECT_FALSE(w->Importe(n)->isVisibleTo(w)) << n;
    for (int n : {85, 92, 99, 108})
        EXPECT_TRUE(enSuCaja(n)) << n;
    EXPECT_TRUE(RotulosVisibles(w->Paginas[0]).contains("T35"));
    EXPECT_TRUE(w->Texto(35)->isVisibleTo(w->Paginas[0]));
    ASSERT_NO_FATAL_FAILURE(IrAPagina(w, 7));
    Capturar(w->Contenedor, "390-2014-pagina6.png");
}

// Page 1 draws the legal representatives' section, frames and captions,
// for an entity only; the earlier declaration's number shows its whole
// caption "Número declaración anterior".
TEST_F(Recorrido390, PageOneAndTheHeaderDrawOnlyWhatTheReturnHas) {
    TFModelo390* w = Abrir();
    const QString juridicas = QString::fromUtf8("Personas jurídicas: representantes legales");
    EXPECT_FALSE(RotulosVisibles(w->Paginas[0]).contains(juridicas));
    EXPECT_FALSE(RotulosVisibles(w->Paginas[0]).contains("T25"));
    dialogos.Respuestas = {"No"};
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "13"));
    QTest::qWait(50);
    EXPECT_TRUE(RotulosVisibles(w->Paginas[0]).contains(juridicas));
    EXPECT_TRUE(RotulosVisibles(w->Paginas[0]).contains("T25"));

    dialogos.Respuestas = {"No"};
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), 2));
    QTest::qWait(50);
    ASSERT_TRUE(w->Anterior->isVisible());
    const QString titulo = QString::fromUtf8("Número declaración anterior");
    bool entero = false;
    for (const QLabel* l : w->Anterior->findChildren<QLabel*>())
        if (l->text() == titulo && l->isVisible())
            entero = l->width() >= l->fontMetrics().horizontalAdvance(titulo) &&
                     l->geometry().right() <= w->Anterior->width();
    EXPECT_TRUE(entero);
}

// The panels of the bar stand one after another for a natural person (with
// the paper run) and for an entity (without), at every width of the window.
TEST_F(Recorrido390, ThePanelsNeverCoverOneAnother) {
    TFModelo390* w = Abrir();
    ASSERT_TRUE(w->PanelModelo->isVisible());
    SinSolapes(w, "natural person");
    dialogos.Respuestas = {"No"};
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "13"));
    QTest::qWait(50);
    ASSERT_EQ(w->DatosEmpresa().Codigo, 13);
    EXPECT_FALSE(w->PanelModelo->isVisible());
    SinSolapes(w, "entity");
    Capturar(principal.Area, "390-paneles-entidad.png");
    for (int ancho : {500, 800, 1200}) {
        w->parentWidget()->resize(ancho, 600);
        QApplication::processEvents();
        SinSolapes(w, "entity, resized");
    }
    dialogos.Respuestas = {"No"};
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    QTest::qWait(50);
    EXPECT_TRUE(w->PanelModelo->isVisible());
    SinSolapes(w, "natural person again");
}

} // namespace
