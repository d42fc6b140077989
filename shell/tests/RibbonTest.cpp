#include "app/Aplicacion.h"
#include "app/OpcionesMenu.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "shell/HerramientasRibbon.h"
#include "shell/ModeloRibbon.h"
#include "shell/RibbonQBX.h"
#include "platform/paginas/Paginas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString S = QString(platform::kSeparador);

// A line of the option file: level, caption, option, favourite slot,
// picture, small flag, favourite caption.
TLineaMenu linea(int nivel, const QString& caption, int numero, int grafico = 0, bool pequena = false,
                 int favorito = 0, const QString& tituloFavorito = {}) {
    return LeerLineaMenu(QStringList{"0", QString::number(nivel), caption, QString::number(numero), caption,
                                     QString::number(favorito), QString::number(grafico), pequena ? "*" : "",
                                     tituloFavorito, caption, "0", "0"}
                             .join(S));
}

QList<TEntradaRibbon> propias(const TDatosRibbon& d) {
    QList<TEntradaRibbon> e = EntradasRibbon(d);
    for (int i = 0; i < e.size(); ++i)
        if (e[i].Tipo == 1 && e[i].Titulo == "Procesos")
            return e.mid(0, i);
    return e;
}

QStringList titulos(const QList<TEntradaRibbon>& e) {
    QStringList out;
    for (const TEntradaRibbon& x : e)
        out << QString("%1:%2:%3").arg(x.Tipo).arg(x.Titulo).arg(x.Numero);
    return out;
}

TDatosRibbon base() {
    TDatosRibbon d;
    d.Lineas = {linea(1, "&Modelos", 301),   linea(2, "IVA", 310), linea(3, "Modelo 303", 270, 40),
                linea(3, "Modelo 308", 10, 41, true), linea(2, "Retenciones", 311), linea(3, "Modelo 111", 21),
                linea(1, "Control", 305),    linea(2, "Control trimestral", 11)};
    return d;
}

} // namespace

TEST(Ribbon, EntradasConDerechosYListasDeLaInstalacion) {
    TDatosRibbon d = base();
    EXPECT_EQ(titulos(propias(d)),
              (QStringList{"1:Modelos:301", "2:IVA:310", "3:Modelo 303:270", "23:Modelo 308:10",
                           "2:Retenciones:311", "3:Modelo 111:21", "1:Control:305", "2:Control:0",
                           "3:Control trimestral:11"}));

    // Removing a group removes its options; removing an option only that one.
    d.Cambios.OpcionesEliminadas = {310, 11};
    EXPECT_EQ(titulos(propias(d)), (QStringList{"1:Modelos:301", "2:Retenciones:311", "3:Modelo 111:21",
                                                "1:Control:305", "2:Control:0"}));

    // A right denied to the user works as a removal of the entry's subtree.
    d = base();
    d.Prohibidas = {301};
    EXPECT_EQ(titulos(propias(d)), (QStringList{"1:Control:305", "2:Control:0", "3:Control trimestral:11"}));

    // Disabled and changed options.
    d = base();
    d.Cambios.OpcionesDesabilitadas = {{21, "No contratado"}};
    d.Cambios.OpcionesCambiadas = {{270, "IVA trimestral", 99, false, false}, {10, "", 0, false, true}};
    const QList<TEntradaRibbon> e = propias(d);
    EXPECT_EQ(e[2].Titulo, "IVA trimestral");
    EXPECT_EQ(e[2].Grafico, 99);
    EXPECT_EQ(e[3].Tipo, 3); // the changed list made it large
    EXPECT_TRUE(e[5].Desabilitado);
    EXPECT_EQ(e[5].TextoDesabilitado, "No contratado");
}

TEST(Ribbon, PestanaProcesosSegunLaInstalacion) {
    auto procesos = [](const TDatosRibbon& d) {
        QList<int> n;
        bool dentro = false;
        for (const TEntradaRibbon& e : EntradasRibbon(d)) {
            if (e.Tipo == 1)
                dentro = e.Titulo == "Procesos";
            else if (dentro && e.Tipo == 3)
                n << e.Numero;
        }
        return n;
    };
    TDatosRibbon d;
    EXPECT_EQ(procesos(d), (QList<int>{904, 905, 908, 909, 910, 902, 911, 912}));
    d.HayQBXComun = true;
    d.NumeroProgramas = 2;
    d.TipoBD = 13;
    EXPECT_EQ(procesos(d), (QList<int>{904, 905, 906, 907, 908, 910, 902, 911, 912}));
    d.NoHacerCopias = true;
    d.Korvelia = true;
    EXPECT_EQ(procesos(d), (QList<int>{904, 905, 906, 907, 910, 902, 903, 911, 901}));
    d.NoMenuProcesos = true;
    EXPECT_TRUE(procesos(d).isEmpty());
}

TEST(Ribbon, FavoritosDeLasClavesODelFicheroDeOpciones) {
    QList<TLineaMenu> l{linea(3, "Modelo 303", 270, 40, false, 2, " IVA "), linea(3, "Modelo 111", 21, 7, false, 17)};
    auto f = FavoritosRibbon("QBXIMP", {}, l);
    EXPECT_EQ(f[1], (TFavorito{270, 40, "IVA"}));
    for (size_t i = 0; i < 15; ++i) {
        if (i != 1) {
            EXPECT_EQ(f[i].Numero, 0) << i; // slot 17 is not shown
        }
    }

    // One key of the workstation replaces every default, even outside 1-15.
    f = FavoritosRibbon("QBXIMP", {"QBXIMP_USUARIO=3", "QBXIMP3=21,8,Retenciones, trabajo", "OTRO1=5,5,x"}, l);
    EXPECT_EQ(f[2], (TFavorito{21, 8, "Retenciones, trabajo"}));
    EXPECT_EQ(f[1].Numero, 0);
    f = FavoritosRibbon("QBXIMP", {"QBXIMP18=21,8,X"}, l);
    for (const TFavorito& x : f)
        EXPECT_EQ(x.Numero, 0);
}

TEST(Ribbon, PestanasGruposYOpcionesVisibles) {
    auto x = [](int tipo, const QString& titulo, int numero) {
        TEntradaRibbon e;
        e.Tipo = tipo;
        e.Titulo = titulo;
        e.Numero = numero;
        return e;
    };
    QList<TEntradaRibbon> e{x(3, "Antes", 1), x(1, "Uno", 301), x(3, "Sin grupo", 2), x(2, "G", 0),
                            x(3, "*Oculto", 5), x(1, "Vacia", 302), x(2, "Vacio", 0)};
    const QList<TPestanaRibbon> p = PestanasRibbon(e);
    ASSERT_EQ(p.size(), 1);
    ASSERT_EQ(p[0].Grupos.size(), 1);
    ASSERT_EQ(p[0].Grupos[0].Opciones.size(), 1);
    EXPECT_TRUE(p[0].Grupos[0].Opciones[0].Titulo.isEmpty());
    EXPECT_EQ(p[0].Grupos[0].Opciones[0].Numero, 5);
}

TEST(Ribbon, PartirTituloEnDosLineas) {
    auto medir = [](const QString& t) { return int(t.size()) * 6; }; // 10 characters = 60 pixels
    EXPECT_EQ(PartirTitulo("Modelo 303", medir), (std::array<QString, 2>{"Modelo 303", ""}));
    EXPECT_EQ(PartirTitulo("Liquidación de IVA", medir), (std::array<QString, 2>{"Liquidación", "de IVA"}));
    EXPECT_EQ(PartirTitulo("Autoliquidaciones", medir), (std::array<QString, 2>{"Autoliquidaciones", ""}));
}

TEST(Ribbon, HerramientasVisibles) {
    TAplicacion a;
    auto visibles = [&](int bd) {
        QList<int> n;
        for (const THerramienta& h : HerramientasRibbon(a, bd))
            if (h.Visible)
                n << h.Tag;
        return n;
    };
    EXPECT_EQ(visibles(1), (QList<int>{13, 14, 0, 2, 3, 4, 5}));
    EXPECT_EQ(visibles(2), (QList<int>{13, 14, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(AnchoHerramientas(HerramientasRibbon(a, 2)), 240);
    a.Korvelia = true;
    a.Manual = false;
    EXPECT_EQ(visibles(1), (QList<int>{13, 0, 3, 4, 5}));

    const TNombresManual n = NombresManual("/QBX", "QBXIMP", "1,15.2,X");
    EXPECT_EQ(n.N1, "QBXIMP.pdf");
    EXPECT_EQ(n.N2, "QBXIMP15.pdf");
}

// A click on a ribbon button reaches the option through the application
// object's dispatch: the classic menu's item of the number opens its window
// by the form factory; utility numbers go to ClickenVentanas.
TEST(Ribbon, UnClicLlegaALaOpcionPorElDespacho) {
    platform::DialogosGuion dialogos;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("RAIZ/QBXIMP/CONFIG")));
    QFile f(dir.filePath("RAIZ/QBXIMP/CONFIG/QBXIMP_R.QBX"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    auto l = [](int nivel, const QString& caption, int numero) {
        return QStringList{"0", QString::number(nivel), caption, QString::number(numero), caption, "0", "0", "",
                           "", caption, "0", "0"}
            .join(S);
    };
    f.write(platform::toCp1252(QStringList{l(1, "Modelos", 301), l(2, "Modelo 115", 5), l(2, "Modelo 111", 21)}
                                  .join("\r\n") + "\r\n"));
    f.close();

    TAplicacion a;
    a.DiscoPrograma = dir.path();
    a.RutaRaiz = "/RAIZ";
    a.EntrarenPrincipal = true;
    a.FAplicacion = "QBXIMP";
    QStringList creadas;
    a.FOnCrear = [&](int n, const QString& nombre, int) { creadas << QString("%1|%2").arg(n).arg(nombre); };
    a.CargarMenuOpciones(QString());

    TRibbonQBX r(a);
    r.ConstruirRibbon();
    ASSERT_EQ(r.Ribbon()->count(), 3); // Modelos, Procesos, Favoritos
    EXPECT_EQ(r.Ribbon()->tabText(0).trimmed(), "Modelos");
    EXPECT_EQ(r.Ribbon()->tabText(1).trimmed(), "Procesos");
    EXPECT_EQ(r.Ribbon()->tabText(2).trimmed(), "Favoritos");
    QToolButton* b = r.BotonOpcion(21);
    ASSERT_NE(b, nullptr);
    b->click();
    EXPECT_EQ(creadas, QStringList{"21|Modelo 111"});

    // 905 is a utility of the application object: without an installed
    // implementation it tells the user it is not available.
    QToolButton* u = r.BotonOpcion(905);
    ASSERT_NE(u, nullptr);
    u->click();
    EXPECT_EQ(creadas.size(), 1);
    EXPECT_EQ(dialogos.avisos().size(), 1);

    // A removed option is not built again.
    a.CambiosRibbon.OpcionesEliminadas = {21};
    r.ConstruirRibbon();
    EXPECT_EQ(r.BotonOpcion(21), nullptr);
    EXPECT_NE(r.BotonOpcion(5), nullptr);
}

TEST(Ribbon, PestanaDesabilitadaVuelveALaAnterior) {
    platform::DialogosGuion dialogos;
    TAplicacion a;
    TDatosRibbon d = base();
    d.Cambios.OpcionesDesabilitadas = {{305, "Pestaña no contratada"}};
    TRibbonQBX r(a);
    r.Construir(d);
    ASSERT_GE(r.Ribbon()->count(), 2);
    r.Ribbon()->setCurrentIndex(1);
    EXPECT_EQ(r.Ribbon()->currentIndex(), 0);
    EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8("Pestaña no contratada")});
}

TEST(Ribbon, ImpresionDePantallaEnUnaPagina) {
    QImage pantalla(1280, 800, QImage::Format_RGB32);
    pantalla.fill(Qt::blue);
    const platform::Pagina p = PaginaImpresionPantalla(pantalla);
    ASSERT_EQ(p.elementos.size(), 1);
    const QRectF c = p.elementos[0].caja;
    EXPECT_DOUBLE_EQ(c.width() / c.height(), 1280.0 / 800.0);
    EXPECT_GE(c.left(), 10.0);
    EXPECT_GE(c.top(), 10.0);
    EXPECT_LE(c.right(), 287.0 + 1e-9);
    EXPECT_LE(c.bottom(), 200.0 + 1e-9);
    EXPECT_DOUBLE_EQ(c.width(), 277.0); // as wide as the margins allow
}

// The change of database set rebuilds the ribbon from inside the click on
// its own tool; the tool pressed must outlive its handler.
TEST(Ribbon, ReconstruirDesdeSuPropiaHerramienta) {
    platform::DialogosGuion dialogos;
    TAplicacion a;
    TDatosRibbon d = base();
    TRibbonQBX r(a);
    r.NumeroBD = 2;
    r.Construir(d);
    QToolButton* cambio = r.PanelArriba()->findChild<QToolButton*>("Herramienta1");
    ASSERT_NE(cambio, nullptr);
    int construcciones = 0;
    QObject::connect(cambio, &QToolButton::clicked, &r, [&] {
        r.Construir(d);
        ++construcciones;
    });
    cambio->click();
    EXPECT_EQ(construcciones, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(r.PanelArriba()->findChild<QToolButton*>("Herramienta1"), nullptr);
}

// After a rebuild on the shown ribbon (the change of database set, which
// may bring the tool of the set change), every corner tool is drawn where
// it belongs at once, without a click on a tab.
TEST(Ribbon, LasHerramientasDeLaEsquinaSeVenTrasReconstruir) {
    platform::DialogosGuion dialogos;
    TAplicacion a;
    TDatosRibbon d = base();
    TRibbonQBX r(a);
    r.resize(1200, 160);
    r.NumeroBD = 1;
    r.Construir(d);
    r.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
    QApplication::processEvents();
    r.NumeroBD = 2;
    r.Construir(d);
    QApplication::processEvents();
    QWidget* panel = r.PanelArriba();
    // A shot for a person to look at: QBX_CAPTURAS names a folder.
    if (const QString carpeta = qEnvironmentVariable("QBX_CAPTURAS"); !carpeta.isEmpty())
        r.grab().save(carpeta + "/ribbon-tras-cambiar-bd.png");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->width(), AnchoHerramientas(HerramientasRibbon(a, 2)));
    EXPECT_TRUE(r.Ribbon()->rect().contains(panel->geometry()))
        << panel->geometry().x() << "," << panel->width();
    for (int tag : {13, 14, 1, 2, 3, 4, 5}) {
        auto* b = panel->findChild<QToolButton*>("Herramienta" + QString::number(tag));
        ASSERT_NE(b, nullptr) << tag;
        EXPECT_TRUE(b->isVisible()) << tag;
        EXPECT_TRUE(panel->rect().contains(b->geometry())) << tag;
    }
}

// Choosing a tab leaves every tab where it was: a user aims at a tab that
// must not move away at the click before.
TEST(Ribbon, ElegirPestanaNoMueveLasDemas) {
    TAplicacion a;
    TRibbonQBX r(a);
    r.Construir(base());
    ASSERT_GE(r.Ribbon()->count(), 2);
    r.show();
    QApplication::processEvents();
    QTabBar* barra = r.Ribbon()->tabBar();
    QList<QRect> antes;
    for (int i = 0; i < barra->count(); ++i)
        antes << barra->tabRect(i);
    r.Ribbon()->setCurrentIndex(1);
    QApplication::processEvents();
    for (int i = 0; i < barra->count(); ++i)
        EXPECT_EQ(barra->tabRect(i), antes[i]) << i;
}
