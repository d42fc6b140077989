/*
 * Checks the quick-access bar from its data to its clicks. Option lines and workstation keys are
 * turned into an array of button descriptions, which the bar then applies to its icons; a click
 * travels from the icon to a menu option or to an outside program. The tests replace the opening
 * of addresses and the closing of the program with lambdas that record the calls, and a scripted
 * dialog service answers the questions. The client area and the ribbon tools, which share the same
 * helpers, are checked the same way.
 */
#include "app/Aplicacion.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "shell/Botones.h"
#include "shell/HerramientasRibbon.h"
#include "shell/LogicaBotones.h"

#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The line is joined and parsed by the program's own reader, so the field positions matter: the
// slot and picture of the bar are the last two fields, while the sixth and seventh stay at zero.
TLineaMenu opcion(int numero, const QString& titulo, int slot, int grafico) {
    const QString S = QString(platform::kSeparador);
    return LeerLineaMenu(QStringList{"0", "2", titulo, QString::number(numero), titulo, "0", "0", "", "", titulo,
                                     QString::number(slot), QString::number(grafico)}
                             .join(S));
}

TDatosBotones datos() {
    TDatosBotones d;
    for (int i = 1; i <= 5; ++i)
        d.Lineas << opcion(100 + i, "Opcion " + QString::number(i), i, i);
    // Slot 0 gives this option no default button; it shows up only when a key names it.
    d.Lineas << opcion(25, "Modelo 25", 0, 0);
    d.ConjuntosInstalacion = 1;
    return d;
}

} // namespace

TEST(Botones, ClavesDelPuestoYValoresPorDefecto) {
    TDatosBotones d = datos();
    // Only the first key applies. The second has text where the button number should be, and the
    // third names button 30; matched by prefix alone it could wrongly overwrite button 3 with
    // option 7.
    d.LineasConfig = {"QBXIMP3=25,12", "QBXIMP_FAVORITOS=1,2", "QBXIMP30=7,7"};
    const auto b = AsignarBotones(d);
    EXPECT_EQ(b[3].Numero, 25);
    EXPECT_EQ(b[3].Grafico, 12);
    EXPECT_EQ(b[3].Hint, "Modelo 25");
    EXPECT_TRUE(b[3].Personalizado);
    // A key replaces just its own button and the others keep their defaults, unlike the favourites
    // editor, where one key turns all the defaults off.
    for (int n : {1, 2, 4, 5}) {
        EXPECT_EQ(b[size_t(n)].Numero, 100 + n);
        EXPECT_TRUE(b[size_t(n)].Enabled);
    }
    EXPECT_FALSE(b[6].Enabled);
    EXPECT_FALSE(b[21].Enabled); // a single database set
    EXPECT_EQ(b[23].Hint, QString::fromUtf8("Acceso a página Web QBX"));

    // Two options with the same default slot: the later one wins.
    d = datos();
    // Slot 2 already belongs to option 102 from datos(); this line is appended after it.
    d.Lineas << opcion(300, "Otra", 2, 9);
    EXPECT_EQ(AsignarBotones(d)[2].Numero, 300);

    // A screen 1024 wide leaves 16 to 20 disabled even with options.
    d = datos();
    d.LineasConfig = {"QBXIMP17=25,1"};
    d.AnchuraPantalla = 1024;
    // With -1 the number of sets comes from NumeroBD, here 2, which is enough to enable button 21.
    d.ConjuntosInstalacion = -1;
    d.NumeroBD = 2;
    const auto e = AsignarBotones(d);
    EXPECT_FALSE(e[17].Enabled);
    EXPECT_EQ(e[21].Left, 692);
    EXPECT_TRUE(e[21].Enabled); // the set table could not be read: NumeroBD counts

    d.SinBotonWeb = true;
    EXPECT_FALSE(AsignarBotones(d)[23].Enabled);
}

TEST(Botones, ElBotonLlegaASuOpcionYLaWebPreguntaAntesDeSalir) {
    platform::DialogosGuion dialogos;
    TAplicacion a;
    QStringList creadas;
    // This is the end of the path under test: the click on icon 1 looks up option 101 in the
    // access menu, runs its handler and arrives here with the number.
    a.FOnCrear = [&](int n, const QString&, int) { creadas << QString::number(n); };
    TOpcionMenu* modelos = a.MenuAcceso.Anadir(std::make_unique<TOpcionMenu>());
    auto item = std::make_unique<TOpcionMenu>();
    // The tag must equal the option number that datos() gives to button 1, since that is how the
    // two are matched.
    item->Tag = 101;
    item->OnClick = TManejadorMenu::ClickenMenu;
    modelos->Anadir(std::move(item));

    TBotones b(a);
    QStringList abiertas;
    int salidas = 0;
    b.AbrirDireccion = [&](const QString& u) { abiertas << u; };
    // Answering true makes the result independent of whether the machine running the test has a
    // browser.
    b.HayNavegador = [] { return true; };
    b.Salir = [&] { ++salidas; };
    b.Asignar(datos());
    ASSERT_TRUE(b.Icono(1)->isEnabled());
    b.Icono(1)->click();
    EXPECT_EQ(creadas, QStringList{"101"});

    // The web page asks first; "no" leaves everything as it was.
    dialogos.responder({false, true});
    b.Icono(23)->click();
    EXPECT_TRUE(abiertas.isEmpty());
    EXPECT_EQ(salidas, 0);
    b.Icono(23)->click();
    ASSERT_EQ(abiertas.size(), 1);
    // The address must carry neither user data before the host nor a query string.
    EXPECT_FALSE(abiertas[0].contains('@'));
    EXPECT_FALSE(abiertas[0].contains('?'));
    EXPECT_EQ(salidas, 1);
    EXPECT_EQ(dialogos.preguntas().size(), 2);
}

// A workstation without a browser or a calculator: the web button and the
// calculator button say that none was found; the program stays.
TEST(Botones, SinNavegadorNiCalculadoraLoDice) {
    QTemporaryDir vacia;
    const QByteArray ruta = qgetenv("PATH"), navegador = qgetenv("BROWSER");
    // An empty folder as the whole PATH leaves no program to be found. The old values are saved
    // first because the environment belongs to the process and later tests share it.
    qputenv("PATH", QFile::encodeName(vacia.path()));
    qunsetenv("BROWSER");
    platform::DialogosGuion dialogos;
    TAplicacion a;
    TBotones b(a);
    int salidas = 0;
    // Only the exit is replaced; the browser check and the opening stay real, as they are what is
    // being tested.
    b.Salir = [&] { ++salidas; };
    b.Asignar(datos());
    const struct {
        int programaWeb;
        int boton;
        const char* aviso;
    } casos[] = {{4, 23, "No se ha encontrado ningún navegador web en este equipo"},
                 {0, 23, "No se ha encontrado ningún navegador web en este equipo"},
                 {0, 24, "No se ha encontrado ninguna calculadora en este equipo"}};
    for (const auto& c : casos) {
        // Clearing per case makes value(0) the warning of this click; if there were none it would
        // yield an empty text and fail the comparison instead of crashing.
        dialogos.limpiar();
        a.ProgramaWeb = c.programaWeb;
        b.Icono(c.boton)->click();
        EXPECT_EQ(dialogos.avisos().value(0).section("|", 0, 0), QString::fromUtf8(c.aviso)) << c.boton;
        // The search for a browser comes before the question, so the user is not asked to close
        // the program for nothing.
        EXPECT_TRUE(dialogos.preguntas().isEmpty()) << c.boton;
    }
    EXPECT_EQ(salidas, 0);
    // The ribbon's web tools too.
    dialogos.limpiar();
    EjecutarHerramienta(a, 13, [](const QString& u) { AbrirEnElPuesto(u); });
    EXPECT_EQ(dialogos.avisos().value(0).section("|", 0, 0),
              QString::fromUtf8("No se ha encontrado ningún navegador web en este equipo"));
    qputenv("PATH", ruta);
    // A variable that was unset or empty before is left unset.
    if (!navegador.isEmpty())
        qputenv("BROWSER", navegador);
}

TEST(Botones, AreaDeClientesPreguntaYNoLlevaCredenciales) {
    platform::DialogosGuion dialogos;
    TAplicacion a;
    a.UsuarioZavo = "U12345";
    QStringList abiertas;
    int salidas = 0;
    dialogos.responder({false, true});
    // The first round is refused and the second accepted, so one address and one exit are expected
    // in total.
    for (int i = 0; i < 2; ++i)
        AbrirAreaClientes(a, [&](const QString& u) { abiertas << u; }, [&] { ++salidas; });
    ASSERT_EQ(abiertas.size(), 1);
    EXPECT_EQ(salidas, 1);
    EXPECT_FALSE(abiertas[0].contains("U12345"));
    EXPECT_FALSE(abiertas[0].contains('?'));
    EXPECT_EQ(dialogos.preguntas().first(),
              QString::fromUtf8("Confirme que desea cerrar el programa|para acceder al Área de Clientes"));
}

TEST(Botones, AreaDeClientesSoloAbreConLaCuentaValidada) {
    platform::DialogosGuion dialogos;
    TAplicacion a;
    QStringList abiertas;
    int salidas = 0, validaciones = 0;
    // Both questions are answered "yes", so the validation result is the sole difference between
    // the two rounds.
    dialogos.responder({true, true});
    for (bool valida : {false, true})
        AbrirAreaClientes(a, [&](const QString& u) { abiertas << u; }, [&] { ++salidas; },
                          [&] {
                              ++validaciones;
                              return valida;
                          });
    // The check runs in both rounds; when it returns false neither the address is opened nor the
    // program closed.
    EXPECT_EQ(validaciones, 2);
    EXPECT_EQ(abiertas.size(), 1); // only after the account was validated
    EXPECT_EQ(salidas, 1);
}

// In the sibling-brand edition the manual button (ribbon tool 2, bar button
// 25) shows that product's news page in the window "Documento Web"; the
// sales brand's page carries "&ven=1".
TEST(Botones, ElManualDeLaEdicionHermanaEsSuPaginaDeNovedades) {
    platform::DialogosGuion dialogos;
    TAplicacion a;
    a.Korvelia = true;
    QStringList mostradas, abiertas;
    // The hook is shared by the whole process and captures a local list, so it must be cleared
    // before the test ends.
    DocumentoWeb() = [&](const QString& p) { mostradas << p; };
    TBotones b(a);
    b.AbrirDireccion = [&](const QString& u) { abiertas << u; };
    b.Asignar(datos());
    b.Icono(25)->click();
    // The flag is read when the tool runs, not when the bar is built, so changing it here affects
    // the second page only.
    a.KorveliaVenta = true;
    EjecutarHerramienta(a, 2, [&](const QString& u) { abiertas << u; });
    DocumentoWeb() = nullptr;
    EXPECT_EQ(mostradas, (QStringList{"https://www.korvelia.es/areap/novedades/default.html?prog=IMP&ven=0",
                                      "https://www.korvelia.es/areap/novedades/default.html?prog=IMP&ven=1"}));
    EXPECT_TRUE(abiertas.isEmpty());
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(" / ").toStdString();
}
