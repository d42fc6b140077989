// The keys on screen are the keys used: with several companies and one of
// them active, a company typed into a return window stays when the user
// types another exercise, and a year handed to an older 390 window reads
// the stored return of the company that window shows. Walked in the main
// window of a fresh installation, keys typed and left with Tab, the
// program's own message windows answered by clicking them, the stored rows
// read back.

#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "bar/LogicaBarra.h"
#include "bar/tests/UsoReal.h"
#include "companies/EmpresaActual.h"
#include "controls/EntradaQt.h"
#include "controls/tests/RatonCombo.h"
#include "data/Acceso.h"
#include "main/tests/ProgramaInstalado.h"
#include "output/ventanas/VisorPDF.h"
#include "returns/comun/VentanaModelo.h"
#include "returns/vat390/Casillas390.h"
#include "returns/vat390/NucleoModelo390.h"
#include "returns/vat390/NucleoModelo390Antiguo.h"
#include "shell/PanelBarra.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using pruebas::Campo;

class ClavesMostradas : public pruebas::TProgramaInstalado {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pruebas::TProgramaInstalado::SetUp());
        // Four natural persons; the first is the active company.
        for (int c = 1; c <= 4; ++c) {
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
                1, {c}, {"NIF", "COMPLE", "NOM", "PERFIS", "TIPEMP", "ACT", "EPI", "TIPACT", "CODADM", "MODPAG"},
                {Nifs[c - 1], QStringLiteral("EMPRESA %1").arg(c), QStringLiteral("EMPRESA %1").arg(c), "JUAN", 1,
                 QStringLiteral("ACTIVIDAD %1").arg(c), "6521", 1, 22601, 1}));
            EmpresaGrabada(c);
        }
        f->Aplicacion1->EmpresaActual = 1;
        ASSERT_TRUE(carpeta.isValid());
        ParametrosActual().RutaFicherosAEAT = carpeta.path() + "/";
    }
    void TearDown() override {
        dialogos.Respuestas.clear();
        ParametrosActual().AnoPaso390 = 0;
        pruebas::TProgramaInstalado::TearDown();
    }
    QWidget* Unica() const {
        const QList<QMdiSubWindow*> l = f->ImagenFondo->subWindowList();
        return l.size() == 1 ? l.first()->widget() : nullptr;
    }
    void Pulsar(TBarra* barra, int funcion) {
        ASSERT_NE(barra, nullptr);
        ASSERT_TRUE(barra->Iconos[funcion]->isEnabled()) << funcion;
        QTest::mouseClick(barra->Iconos[funcion], Qt::LeftButton, {}, barra->Iconos[funcion]->rect().center());
        QTest::qWait(200);
        ASSERT_NO_FATAL_FAILURE(Activar());
    }

    const QStringList Nifs{"12345678Z", "87654321X", "11111111H", "22222222J"};
    QTemporaryDir carpeta;
    pruebas::TDialogosReales dialogos;
};

// 390 from 2014, company 1 active: company 3 typed reads its 2016 return;
// 2015 typed then keeps company 3 (its 2015 return is offered), and a save
// stores company 3's return, nothing of company 1.
TEST_F(ClavesMostradas, The390KeepsTheCompanyTypedWhenTheExerciseChanges) {
    TCasillas390 c;
    c.Textos[4] = "ACTIVIDAD GUARDADA";
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroModelo390, {2016, 1, 3}, {"FECEMI"}, {20170120}));
    GrabarCasillas390(kFicheroCasillas390, {{"ANO", "TIPDEC", "EMP"}, {2016, 1, 3}}, c);

    dialogos.Respuestas = {"No"}; // company 1's 2016, not calculated
    QWidget* w = Abrir(139);
    ASSERT_NE(w, nullptr);
    QTest::qWait(200);
    ASSERT_NO_FATAL_FAILURE(Activar());
    ASSERT_EQ(Campo(w, "Ejercicio")->Logica().Ve(), 2016);
    ASSERT_EQ(Campo(w, "Empresa")->Logica().Ve(), 1);

    dialogos.Limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(Campo(w, "Empresa"), "3"));
    EXPECT_TRUE(dialogos.Vistos.isEmpty()) << dialogos.Vistos.join('\n').toStdString();
    EXPECT_EQ(Campo(w, "Texto4")->Text(), "ACTIVIDAD GUARDADA");

    dialogos.Limpiar();
    dialogos.Respuestas = {"No"}; // company 3's 2015, not calculated
    ASSERT_NO_FATAL_FAILURE(Teclear(Campo(w, "Ejercicio"), "2015"));
    EXPECT_EQ(Campo(w, "Empresa")->Logica().Ve(), 3);
    auto* marco = qobject_cast<TVentanaModelo*>(w);
    ASSERT_NE(marco, nullptr);
    EXPECT_EQ(marco->NombreEmpresa->text(), "EMPRESA 3");
    EXPECT_EQ(dialogos.Vistos, QStringList{QString::fromUtf8("?El modelo 390 del ejercicio 2015 no está calculado")});

    dialogos.Limpiar();
    ASSERT_NO_FATAL_FAILURE(Pulsar(w->findChild<TBarra*>("Barra1"), 1));
    EXPECT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo390, {2015, 1, 3}));
    EXPECT_FALSE(AccesoDatos().BuscarClave(kFicheroModelo390, {2015, 1, 1}));
    EXPECT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo390, {2016, 1, 3}));
}

// The other return windows on the frame: a company typed stays when the
// exercise is typed again, whatever company is active.
TEST_F(ClavesMostradas, EveryReturnWindowKeepsTheCompanyTypedWhenTheExerciseChanges) {
    for (int opcion : {5, 21, 27, 41, 92, 91, 153, 270, 18}) {
        SCOPED_TRACE(opcion);
        dialogos.Respuestas = {"No", "No", "No"};
        QWidget* w = Abrir(opcion);
        ASSERT_NE(w, nullptr);
        QTest::qWait(150);
        ASSERT_NO_FATAL_FAILURE(Activar());
        TEntrada* ejercicio = Campo(w, "Ejercicio");
        ASSERT_NE(ejercicio, nullptr);
        const int ano = ejercicio->Logica().Ve();
        dialogos.Respuestas = {"No", "No", "No"};
        ASSERT_NO_FATAL_FAILURE(Teclear(Campo(w, "Empresa"), "3"));
        ASSERT_EQ(Campo(w, "Empresa")->Logica().Ve(), 3);
        dialogos.Respuestas = {"No", "No", "No"};
        ASSERT_NO_FATAL_FAILURE(Teclear(ejercicio, QString::number(ano - 1)));
        ASSERT_EQ(Unica(), w);
        EXPECT_EQ(ejercicio->Logica().Ve(), ano - 1);
        EXPECT_EQ(Campo(w, "Empresa")->Logica().Ve(), 3);
    }
}

// The 180 on the informative frame: a declaration type chosen reads the
// declaration of the company typed, not of the active one.
TEST_F(ClavesMostradas, The180KeepsTheCompanyTypedWhenTheTypeChanges) {
    dialogos.Respuestas = {"No", "No"};
    QWidget* w = Abrir(6);
    ASSERT_NE(w, nullptr);
    QTest::qWait(150);
    ASSERT_NO_FATAL_FAILURE(Activar());
    dialogos.Respuestas = {"No", "No"};
    ASSERT_NO_FATAL_FAILURE(Teclear(Campo(w, "Empresa"), "3"));
    ASSERT_EQ(Campo(w, "Empresa")->Logica().Ve(), 3);
    dialogos.Respuestas = {"No", "No"};
    ASSERT_TRUE(ElegirConRaton(Campo(w, "TipoDeclaracion")->ComboBox(), 2));
    QTest::qWait(150);
    ASSERT_NO_FATAL_FAILURE(Activar());
    EXPECT_EQ(Campo(w, "TipoDeclaracion")->Logica().Ve(), 2);
    EXPECT_EQ(Campo(w, "Empresa")->Logica().Ve(), 3);
}

// Company 1 active, 2012 typed in the 390 from 2014: the window of 2012
// and 2013 shows company 1 with its stored return (no calculation asked),
// and its agency file saves over that return without the clash of a new
// code; the window of 2004 to 2008 the same with 2006.
TEST_F(ClavesMostradas, ARoutedOlder390WindowReadsTheReturnOfTheCompanyItShows) {
    const struct {
        int ano;
        const char* ventana;
        int fecha;
    } casos[] = {{2012, "F138", 20130125}, {2006, "F134", 20070125}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.ventana);
        TCasillas390 c;
        c.Textos[4] = "ACTIVIDAD GUARDADA";
        c.Textos[10] = "1";
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroModelo390Antiguo, {k.ano, 1}, {"FEC390"}, {k.fecha}));
        GrabarCasillas390(kFicheroCasillas390Antiguo, ClaveCasillas390Antigua(k.ano, 1), c);

        dialogos.Respuestas = {"No"}; // company 1's 2016, not calculated
        QWidget* w = Abrir(139);
        ASSERT_NE(w, nullptr);
        QTest::qWait(200);
        dialogos.Limpiar();
        ASSERT_NO_FATAL_FAILURE(Teclear(Campo(w, "Ejercicio"), QString::number(k.ano)));
        QTest::qWait(200);
        QWidget* otra = Unica();
        ASSERT_NE(otra, nullptr);
        ASSERT_EQ(otra->objectName(), k.ventana);
        EXPECT_EQ(Campo(otra, "Ejercicio")->Logica().Ve(), k.ano);
        EXPECT_EQ(Campo(otra, "Empresa")->Logica().Ve(), 1);
        EXPECT_EQ(Campo(otra, "Texto4")->Text(), "ACTIVIDAD GUARDADA");
        for (const QString& v : dialogos.Vistos)
            EXPECT_FALSE(v.contains(QString::fromUtf8("no está calculado"))) << v.toStdString();

        dialogos.Limpiar();
        dialogos.Respuestas = {"No", "No", "No", "No"};
        ASSERT_NO_FATAL_FAILURE(Pulsar(otra->findChild<TBarra*>("Barra1"), 7));
        for (const QString& v : dialogos.Vistos) {
            EXPECT_FALSE(v.contains(QString::fromUtf8(kCodigoGrabadoOtroTerminal))) << v.toStdString();
            EXPECT_FALSE(v.contains(QString::fromUtf8(kFaltanDatos))) << v.toStdString();
        }
        QVariant fecha;
        ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo390Antiguo, {k.ano, 1}));
        AccesoDatos().LeerCampo(kFicheroModelo390Antiguo, "FEC390", fecha);
        EXPECT_EQ(fecha.toInt(), k.fecha);
        EXPECT_EQ(LeerCasillas390(kFicheroCasillas390Antiguo, ClaveCasillas390Antigua(k.ano, 1)).T(4),
                  "ACTIVIDAD GUARDADA");
    }
}

// A program that has read and filed a stored substitutive return: later
// reads, in the window from 2014 and in the window of 2012 the year goes
// to, ask nothing about unsaved changes when the year or the company
// changes, since nothing was changed.
TEST_F(ClavesMostradas, AfterFilingAStoredSubstitutiveNoReadAsksAboutChanges) {
    TCasillas390 c;
    c.Textos[4] = "ACTIVIDAD GUARDADA";
    c.Textos[10] = "1";
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroModelo390, {2016, 2, 1}, {"FECEMI", "DECANT"},
                                                  {20170120, "3900000000001"}));
    GrabarCasillas390(kFicheroCasillas390, {{"ANO", "TIPDEC", "EMP"}, {2016, 2, 1}}, c);
    const QString modificado =
        QString::fromUtf8("?El registro se ha modificado pero no se ha realizado la grabación");

    dialogos.Respuestas = {"No"}; // the ordinary return of 2016, not calculated
    QWidget* w = Abrir(139);
    ASSERT_NE(w, nullptr);
    QTest::qWait(200);
    ASSERT_NO_FATAL_FAILURE(Activar());
    TEntrada* tipo = Campo(w, "TipoDeclaracion");
    ASSERT_TRUE(ElegirConRaton(tipo->ComboBox(), 2));
    QTest::qWait(150);
    ASSERT_NO_FATAL_FAILURE(Activar());
    ASSERT_EQ(Campo(w, "Texto4")->Text(), "ACTIVIDAD GUARDADA");
    dialogos.Limpiar();
    dialogos.Respuestas = {"No", "No", "No"};
    QWidget* fichero = w->findChild<QWidget*>("PanelFichero");
    QTest::mouseClick(fichero, Qt::LeftButton, {}, fichero->rect().center());
    QTest::qWait(300);
    ASSERT_NO_FATAL_FAILURE(Activar());
    ASSERT_TRUE(QFileInfo::exists(carpeta.filePath("1_S390_2016.390"))) << dialogos.Vistos.join('\n').toStdString();

    auto teclear = [&](QWidget* v, const char* campo, const char* texto) {
        dialogos.Limpiar();
        dialogos.Respuestas = {"No"};
        ASSERT_NO_FATAL_FAILURE(Teclear(Campo(v, campo), texto));
        EXPECT_FALSE(dialogos.Vistos.contains(modificado))
            << campo << " " << texto << ": " << dialogos.Vistos.join('\n').toStdString();
        EXPECT_EQ(Campo(v, campo)->Logica().Ve(), QString(texto).toInt()) << campo << " " << texto;
    };
    ASSERT_NO_FATAL_FAILURE(teclear(w, "Ejercicio", "2015"));
    ASSERT_NO_FATAL_FAILURE(teclear(w, "Ejercicio", "2016"));
    ASSERT_NO_FATAL_FAILURE(teclear(w, "Empresa", "2"));
    ASSERT_NO_FATAL_FAILURE(teclear(w, "Empresa", "1"));
    dialogos.Respuestas = {"No"};
    ASSERT_NO_FATAL_FAILURE(Teclear(Campo(w, "Ejercicio"), "2012"));
    QTest::qWait(200);
    QWidget* otra = Unica();
    ASSERT_NE(otra, nullptr);
    ASSERT_EQ(otra->objectName(), "F138");
    ASSERT_NO_FATAL_FAILURE(teclear(otra, "Empresa", "2"));
    ASSERT_NO_FATAL_FAILURE(teclear(otra, "Ejercicio", "2013"));
}

// A program with another window open: a 390 opened beside it, its stored
// returns read, asks nothing about unsaved changes when the year or the
// company changes, since nothing was changed; and the window behind is
// not marked changed by it.
TEST_F(ClavesMostradas, A390OpenedBesideAnotherWindowAsksNothingWithoutAChange) {
    TCasillas390 c;
    c.Textos[4] = "ACTIVIDAD GUARDADA";
    c.Textos[10] = "1";
    for (int ano : {2015, 2016})
        for (int empresa : {1, 2}) {
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroModelo390, {ano, 1, empresa}, {"FECEMI"},
                                                          {(ano + 1) * 10000 + 120}));
            GrabarCasillas390(kFicheroCasillas390, {{"ANO", "TIPDEC", "EMP"}, {ano, 1, empresa}}, c);
        }
    const QString modificado =
        QString::fromUtf8("?El registro se ha modificado pero no se ha realizado la grabación");

    dialogos.Respuestas = {"No", "No", "No"};
    QWidget* detras = Abrir(5);
    ASSERT_NE(detras, nullptr);
    QTest::qWait(150);
    ASSERT_NO_FATAL_FAILURE(Activar());
    dialogos.Limpiar();
    dialogos.Respuestas = {"No", "No", "No"};
    f->Aplicacion1->EntrarenOpcion(139);
    QTest::qWait(300);
    ASSERT_NO_FATAL_FAILURE(Activar());
    QWidget* w = nullptr;
    for (QMdiSubWindow* s : f->ImagenFondo->subWindowList())
        if (s->widget() && s->widget()->objectName() == "F139")
            w = s->widget();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 2);
    ASSERT_EQ(Campo(w, "Texto4")->Text(), "ACTIVIDAD GUARDADA") << dialogos.Vistos.join('\n').toStdString();

    const struct {
        const char* campo;
        const char* texto;
    } pasos[] = {{"Ejercicio", "2015"}, {"Empresa", "2"}, {"Ejercicio", "2016"}, {"Empresa", "1"}};
    for (const auto& p : pasos) {
        SCOPED_TRACE(std::string(p.campo) + " " + p.texto);
        dialogos.Limpiar();
        dialogos.Respuestas = {"No"};
        ASSERT_NO_FATAL_FAILURE(Teclear(Campo(w, p.campo), p.texto));
        EXPECT_FALSE(dialogos.Vistos.contains(modificado)) << dialogos.Vistos.join('\n').toStdString();
        EXPECT_EQ(Campo(w, p.campo)->Logica().Ve(), QString(p.texto).toInt());
        EXPECT_EQ(Campo(w, "Texto4")->Text(), "ACTIVIDAD GUARDADA");
    }
    auto* barraDetras = detras->findChild<TBarra*>("Barra1");
    ASSERT_NE(barraDetras, nullptr);
    EXPECT_FALSE(barraDetras->Logica().HayModificacion);
}

// The draft shown on screen by the program's viewer leaves the window
// usable: "Fichero" pressed while the draft is shown writes the file.
TEST_F(ClavesMostradas, WhileTheDraftIsShownTheFilePanelWritesTheFile) {
    TCasillas390 c;
    c.Textos[4] = "ACTIVIDAD GUARDADA";
    c.Textos[10] = "1";
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroModelo390, {2016, 1, 1}, {"FECEMI"}, {20170120}));
    GrabarCasillas390(kFicheroCasillas390, {{"ANO", "TIPDEC", "EMP"}, {2016, 1, 1}}, c);
    const TMostrarPDF anterior = InstalarMostrarPDF(MostrarPDFEnVisor); // as the program does
    QWidget* w = Abrir(139);
    ASSERT_NE(w, nullptr);
    QTest::qWait(200);
    ASSERT_NO_FATAL_FAILURE(Activar());
    ASSERT_EQ(Campo(w, "Texto4")->Text(), "ACTIVIDAD GUARDADA");

    QWidget* borrador = w->findChild<QWidget*>("PanelBorrador");
    ASSERT_NE(borrador, nullptr);
    QTest::mouseClick(borrador, Qt::LeftButton, {}, borrador->rect().center());
    QApplication::processEvents();
    TBarraConfigurable* barra = TBarraConfigurable::Abierta();
    ASSERT_NE(barra, nullptr);
    QWidget* pantalla = nullptr;
    for (QWidget* o : barra->Opciones())
        for (QLabel* l : o->findChildren<QLabel*>())
            if (o->isVisibleTo(barra) && l->text() == "Pantalla")
                pantalla = o;
    ASSERT_NE(pantalla, nullptr);
    // A viewer that holds the program until it is closed is closed after a
    // while, so that the test goes on (and finds no viewer beside the window).
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [] {
        if (auto* v = qobject_cast<TVentanaVisorFicherosPDF*>(QApplication::activeModalWidget()))
            v->reject();
    });
    vigia.start(1000);
    QTest::mouseClick(pantalla, Qt::LeftButton, {}, pantalla->rect().center());
    QTest::qWait(300);
    TVentanaVisorFicherosPDF* visor = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<TVentanaVisorFicherosPDF*>(t); v && v->isVisible())
            visor = v;
    ASSERT_NE(visor, nullptr) << dialogos.Vistos.join('\n').toStdString();

    dialogos.Limpiar();
    dialogos.Respuestas = {"No", "No", "No"};
    QWidget* fichero = w->findChild<QWidget*>("PanelFichero");
    QTest::mouseClick(fichero, Qt::LeftButton, {}, fichero->rect().center());
    QTest::qWait(300);
    EXPECT_TRUE(QFileInfo::exists(carpeta.filePath("1_390_2016.390"))) << dialogos.Vistos.join('\n').toStdString();
    EXPECT_TRUE(visor->isVisible());
    visor->reject();
    QTest::qWait(50);
    InstalarMostrarPDF(anterior);
}

} // namespace
