#include "main/F00.h"
#include "app/Aplicacion.h"
#include "app/BarraAyuda.h"
#include "app/ControlPintable.h"
#include "app/FicheroClaves.h"
#include "app/Inicio.h"
#include "app/OpcionesMenu.h"
#include "app/Plantilla.h"
#include "app/SecuenciaApertura.h"
#include "bar/BarraQt.h"
#include "controls/Tabla.h"
#include "companies/EmpresaActual.h"
#include "data/ErrorDatos.h"
#include "main/Captura.h"
#include "main/FabricaFormularios.h"
#include "main/MenuPrincipal.h"
#include "main/Splash.h"
#include "output/FicheroAEAT.h"
#include "output/ventanas/VisorPDF.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "platform/paginas/Paginas.h"
#include "platform/testsupport/ServidorHttpPrueba.h"
#include "services/Legislacion.h"
#include "shell/Botones.h"
#include "shell/GraficosBotones.h"
#include "shell/HerramientasRibbon.h"
#include "shell/RibbonQBX.h"

#include <cstdlib>

#include <QApplication>
#include <QDialog>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QCloseEvent>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QString plantillaFuente() { return QString(QBX_SOURCE_DIR) + "/install"; }

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<falta>");
}

QMap<QString, QByteArray> foto(const QString& carpeta) {
    QMap<QString, QByteArray> out;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        out.insert(p, QFileInfo(p).isFile()
                          ? QCryptographicHash::hash(leer(p), QCryptographicHash::Sha1)
                          : QByteArray("dir"));
    }
    return out;
}

// Records the steps the main window asks for and answers as told.
class SecuenciaGuion : public TSecuenciaApertura {
public:
    QStringList pasos;
    bool falloUsuarios = false;
    int conjuntos = 1;
    QString elegido;
    bool salida = true;
    bool falloAbrir = false;
    bool excepcionAbrir = false;
    QString mensajeAlAbrir;
    bool actualizador = false;
    QList<TEmpresaInicio> empresas;
    TLimitesEjercicio limites;
    TDatosChequearActualizacion datos;

    bool GestionarUsuarios(TAplicacion&) override {
        pasos << "usuarios";
        return falloUsuarios;
    }
    int LeerBasesdeDatos(TAplicacion&) override {
        pasos << "bases";
        return conjuntos;
    }
    QString ElegirBasedeDatos(TAplicacion&) override {
        pasos << "elegir";
        return elegido;
    }
    bool SalidaBasedeDatos(TAplicacion&, const QString& bd) override {
        pasos << "salida " + bd;
        return salida;
    }
    bool Abrir(TAplicacion& a, bool) override {
        pasos << "abrir";
        a.MensajeProceso = mensajeAlAbrir;
        if (excepcionAbrir)
            throw std::runtime_error("fallo");
        return falloAbrir;
    }
    // The menus are built by then.
    bool TerminarApertura(TAplicacion& a, bool) override {
        pasos << "fin apertura";
        menusAlTerminar = a.MenuAcceso.Count();
        return false;
    }
    int menusAlTerminar = -1;
    void CambiosdeVersion(TAplicacion&) override { pasos << "conversiones"; }
    void InicializarParametros(TAplicacion&, const TLimitesEjercicio& l) override {
        pasos << "parametros";
        limites = l;
    }
    void BuscarAplicacionesRelacionadas(TAplicacion&) override { pasos << "relacionadas"; }
    QList<TEmpresaInicio> LeerEmpresas(TAplicacion&) override {
        pasos << "empresas";
        return empresas;
    }
    bool ChequearActualizacion(TAplicacion&, const TDatosChequearActualizacion& d) override {
        pasos << "actualizacion";
        datos = d;
        return actualizador;
    }
    void LeerDatosLegislacion(TAplicacion&) override { pasos << "legislacion"; }
    void DesactivarOpciones(TAplicacion&) override { pasos << "desactivar"; }
    void CierreBasedeDatos(TAplicacion&) override { pasos << "cierre"; }
};

class F00Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        platform::setRootOverride(raiz());
    }
    void TearDown() override { platform::setRootOverride(QString()); }
    QString raiz() const { return dir.path() + "/raiz"; }

    // Starts the program as the main block does and lets FormShow run.
    std::unique_ptr<TF00> arrancar(TEntornoInicio e = {}) {
        auto f = ArrancarPrograma(e, &secuencia, &splash);
        if (f) {
            f->AlTerminar = [this](int c) { codigoFin = c; };
            QApplication::processEvents();
        }
        return f;
    }

    // A screen narrower than 1280 pixels works with the classic menus.
    static TEntornoInicio clasico() {
        TEntornoInicio e;
        e.anchuraPantalla = 1024;
        e.alturaPantalla = 768;
        return e;
    }

    QTemporaryDir dir;
    platform::DialogosGuion dialogos;
    SecuenciaGuion secuencia;
    TFSplash splash;
    int codigoFin = -1;
};

TEST_F(F00Test, ArrancaConLaPlantillaYMuestraLaVentanaPrincipal) {
    auto f = arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Zadarera zo rovovizo");
    EXPECT_EQ(f->windowTitle(), "Zadarera zo Rovovizo");
    EXPECT_EQ(f->objectName(), "F00");
    EXPECT_TRUE(f->isVisible());
    // The program's own icon, not the toolkit's, on its windows.
    EXPECT_FALSE(f->windowIcon().isNull());
    EXPECT_EQ(f->windowIcon().pixmap(16).toImage(), IconoPrograma().pixmap(16).toImage());
    EXPECT_NE(qobject_cast<QMdiArea*>(f->centralWidget()), nullptr);
    EXPECT_EQ(f->Aplicacion1->objectName(), "Aplicacion1");
    EXPECT_EQ(ObtenerAplicacion(), f->Aplicacion1);
    // The template is in place and was read.
    EXPECT_EQ(FicherosPlantilla(raiz()).mid(0), FicherosPlantilla(plantillaFuente()));
    EXPECT_EQ(f->Aplicacion1->VersionPrograma, 17000);
    EXPECT_EQ(f->Aplicacion1->TipoBD, 11);
    // The open sequence ran with one database set and the splash is gone.
    EXPECT_EQ(secuencia.pasos, (QStringList{"usuarios", "bases", "abrir", "fin apertura", "conversiones",
                                            "parametros", "relacionadas", "empresas",
                                            "actualizacion", "legislacion", "desactivar"}));
    EXPECT_GT(secuencia.menusAlTerminar, 0);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(f->Terminado());
    EXPECT_TRUE(bool(f->Aplicacion1->FOnCrear));
    EXPECT_TRUE(dialogos.avisos().isEmpty());
    // Year limits of the installed version end at the last exercise whose
    // agency designs the writers hold: no later one is filed in an older design.
    EXPECT_EQ(secuencia.limites.anoAnuales, kUltimoEjercicioDisenos);
    EXPECT_EQ(secuencia.limites.anoMensuales, kUltimoEjercicioDisenos);
    EXPECT_EQ(secuencia.limites.anoTrimestrales, kUltimoEjercicioDisenos);
    EXPECT_EQ(secuencia.datos.Programa, 3);
    EXPECT_EQ(secuencia.datos.Mantenimiento, 99);
    EXPECT_TRUE(secuencia.datos.Empresa.startsWith("_"));
    // Closing runs the close-time steps once.
    f->close();
    f->close();
    EXPECT_EQ(secuencia.pasos.count("cierre"), 1);
}

TEST_F(F00Test, LaPlantillaEsLaDelRepositorioEnWindows1252) {
    EXPECT_EQ(FicherosPlantilla(":/plantilla"), FicherosPlantilla(plantillaFuente()));
    const TResultadoPlantilla r = InstalarPlantilla(":/plantilla", raiz());
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_TRUE(r.instalada);
    for (const QString& rel : FicherosPlantilla(plantillaFuente())) {
        const QByteArray fuente = leer(plantillaFuente() + "/" + rel);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString texto = utf8.decode(fuente);
        if (utf8.hasError() || fuente.contains('\0')) {
            EXPECT_EQ(leer(raiz() + "/" + rel), fuente) << rel.toStdString(); // copied as it is
            continue;
        }
        texto.replace("\r\n", "\n");
        texto.replace("\n", "\r\n");
        bool ok = true;
        EXPECT_EQ(leer(raiz() + "/" + rel), platform::toCp1252(texto, &ok)) << rel.toStdString();
        EXPECT_TRUE(ok) << rel.toStdString() << ": a character Windows-1252 lacks";
    }
    // The product key file registers one set on the desktop engine, marked
    // for the structure check.
    EXPECT_EQ(LeerClaveConfiguracionRuta(raiz(), "", "INSTALL", "TIPOBD"), "0");
    const QStringList conjuntos = LeerConfiguracionRuta(raiz(), "", "QBXIMP", "", "@BD");
    ASSERT_EQ(conjuntos.size(), 1);
    const QString valor = conjuntos.first().section('=', 1);
    const QStringList items = valor.split(platform::kSeparador);
    ASSERT_EQ(items.size(), 12);
    EXPECT_EQ(items[0], QString::fromUtf8("EMPRESA DE DEMOSTRACIÓN"));
    EXPECT_EQ(items[7], "2"); // euros
    EXPECT_EQ(items[9], "*");
    EXPECT_EQ(NumeroVersion(raiz(), "", "QBXIMP"), 17000);
}

TEST_F(F00Test, NuncaEscribeSobreUnaInstalacion) {
    QDir().mkpath(raiz());
    QFile f(raiz() + "/INSTALL.QBX");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("TIPOBD=2\r\n");
    f.close();
    const auto antes = foto(dir.path());
    const TResultadoPlantilla r = InstalarPlantilla(":/plantilla", raiz());
    EXPECT_FALSE(r.instalada);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(foto(dir.path()), antes);
}

TEST_F(F00Test, PlantillaConvierteSoloTexto) {
    QByteArray destino;
    QString error;
    ASSERT_TRUE(ConvertirFicheroPlantilla(QString::fromUtf8("Año=€\n").toUtf8(), &destino, &error));
    EXPECT_EQ(destino, QByteArray("A\xF1o=\x80\r\n"));
    const QByteArray binario("\x89PNG\r\n\x1a\n\0\0\xff", 11);
    ASSERT_TRUE(ConvertirFicheroPlantilla(binario, &destino, &error));
    EXPECT_EQ(destino, binario);
    EXPECT_FALSE(ConvertirFicheroPlantilla(QString::fromUtf8("α\n").toUtf8(), &destino, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(F00Test, InicioRechazadoTerminaSinEscribirNada) {
    ASSERT_TRUE(InstalarPlantilla(":/plantilla", raiz()).instalada);
    const auto antes = foto(dir.path());
    TEntornoInicio e;
    e.sistemaMayor = 6;
    e.sistemaMenor = 2;
    QFile::remove(raiz() + "/INSTALL.QBX"); // not marked WINDOWS7
    const auto sinMarca = foto(dir.path());
    EXPECT_EQ(arrancar(e), nullptr);
    EXPECT_EQ(foto(dir.path()), sinMarca);
    EXPECT_NE(sinMarca, antes);
    EXPECT_TRUE(secuencia.pasos.isEmpty());
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(dialogos.avisos().size(), 1);
}

TEST_F(F00Test, PantallaEstrechaAvisaYSigue) {
    TEntornoInicio e;
    e.anchuraPantalla = 800;
    e.alturaPantalla = 600;
    auto f = arrancar(e);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dialogos.avisos(),
              QStringList{"El programa no trabaja correctamente con resoluciones de pantalla|"
                          "inferiores a 1024 puntos"});
    EXPECT_FALSE(f->Terminado());
    EXPECT_TRUE(secuencia.pasos.contains("abrir"));
}

TEST_F(F00Test, FalloDeLaAperturaAvisaYTermina) {
    struct Caso {
        bool excepcion;
        QString mensaje;
        QStringList avisos;
    } casos[] = {
        {false, "Abriendo ficheros", {"Error en proceso: Abriendo ficheros", "La Aplicación se cerrará"}},
        // The exception's own text goes on the second line.
        {true, "Creando tablas", {"Error en proceso: Creando tablas|fallo", "La Aplicación se cerrará"}},
        {false, "", {}},
    };
    for (const Caso& c : casos) {
        dialogos.limpiar();
        secuencia.pasos.clear();
        secuencia.falloAbrir = !c.excepcion;
        secuencia.excepcionAbrir = c.excepcion;
        secuencia.mensajeAlAbrir = c.mensaje;
        codigoFin = -1;
        auto f = arrancar();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(dialogos.avisos(), c.avisos) << c.mensaje.toStdString();
        EXPECT_TRUE(f->Terminado());
        EXPECT_EQ(codigoFin, 1);
        EXPECT_FALSE(secuencia.pasos.contains("conversiones"));
        EXPECT_FALSE(bool(f->Aplicacion1->FOnCrear));
        EXPECT_FALSE(splash.isVisible());
    }
}

TEST_F(F00Test, UsuariosYConjuntos) {
    secuencia.falloUsuarios = true;
    auto f = arrancar();
    EXPECT_TRUE(f->Terminado());
    EXPECT_EQ(secuencia.pasos, QStringList{"usuarios"});

    secuencia = SecuenciaGuion();
    secuencia.conjuntos = 3;
    secuencia.elegido = "002";
    f = arrancar();
    EXPECT_FALSE(f->Terminado());
    EXPECT_EQ(secuencia.pasos.mid(0, 5),
              (QStringList{"usuarios", "bases", "elegir", "salida 002", "abrir"}));

    secuencia = SecuenciaGuion();
    secuencia.conjuntos = 0; // none: the selection window as well
    secuencia.salida = false;
    f = arrancar();
    EXPECT_TRUE(f->Terminado());
    EXPECT_EQ(secuencia.pasos, (QStringList{"usuarios", "bases", "elegir", "salida "}));

    secuencia = SecuenciaGuion();
    secuencia.conjuntos = -1;
    f = arrancar();
    EXPECT_TRUE(f->Terminado());
    EXPECT_EQ(secuencia.pasos, (QStringList{"usuarios", "bases"}));
}

TEST_F(F00Test, ActualizadorLanzadoTermina) {
    secuencia.actualizador = true;
    auto f = arrancar();
    EXPECT_TRUE(f->Terminado());
    EXPECT_FALSE(secuencia.pasos.contains("legislacion"));
    EXPECT_FALSE(bool(f->Aplicacion1->FOnCrear));
}

TEST_F(F00Test, EmpresaActiva) {
    secuencia.empresas = {{7, "TALLERES PÉREZ"}};
    // What an earlier open left current is another set's company.
    DatosEmpresaActual().Empresa = 7;
    DatosEmpresaActual().NIF = "B00000000";
    auto f = arrancar();
    EXPECT_EQ(DatosEmpresaActual().Empresa, 0);
    EXPECT_EQ(DatosEmpresaActual().NIF, "");
    EXPECT_EQ(f->Aplicacion1->EmpresaActual, 7);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Zadarera zo Rovovizo Empresa Activa: (7) TALLERES PÉREZ"));
    EXPECT_EQ(secuencia.datos.Registros, 1);

    // Several: the company selection window (option 80) opens.
    secuencia = SecuenciaGuion();
    secuencia.empresas = {{1, "A"}, {2, "B"}};
    auto g = std::make_unique<TF00>(&secuencia);
    int creadas = 0;
    g->Fabrica().Registrar("TF80", [&creadas](QWidget*) {
        ++creadas;
        return new QWidget;
    });
    ASSERT_TRUE(g->FormCreate(TEntornoInicio{}));
    g->AlTerminar = [](int) {};
    g->FormShow();
    EXPECT_EQ(creadas, 1);
    EXPECT_EQ(g->Aplicacion1->EmpresaActual, 0);
    EXPECT_EQ(g->windowTitle(), "Zadarera zo Rovovizo");
    ASSERT_EQ(g->ImagenFondo->subWindowList().size(), 1);
    EXPECT_EQ(g->ImagenFondo->subWindowList().first()->widget()->objectName(), "F80");
}

TEST_F(F00Test, FabricaDeFormularios) {
    auto f = arrancar();
    ASSERT_NE(f, nullptr);
    f->Fabrica().Registrar("TFModelo115", [](QWidget* propietario) {
        EXPECT_NE(propietario, nullptr);
        return new QWidget;
    });
    f->Aplicacion1->FOnCrear(5, "Modelo 115", 1);
    ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 1);
    QPointer<QWidget> w = f->ImagenFondo->subWindowList().first()->widget();
    EXPECT_EQ(w->objectName(), "F05");
    EXPECT_EQ(w->windowTitle(), "Modelo 115");
    EXPECT_EQ(w->property("Ayuda").toInt(), 1);
    f->Aplicacion1->FOnCrear(999, "Nada", 0); // no window for that option
    EXPECT_EQ(f->ImagenFondo->subWindowList().size(), 1);
    f->ImagenFondo->subWindowList().first()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(TFabricaFormularios::NombreFormulario(125), "F125");
    // The return 190 window is built in for option 3.
    EXPECT_TRUE(f->Fabrica().Registrado(3));
    EXPECT_FALSE(f->Fabrica().SinVentana().contains(3));
    EXPECT_EQ(TFabricaFormularios::NombreFormulario(3), "F03");
}

// A grid of a window opened inside the main window draws the main window's
// pictures for its "G" design rules.
TEST_F(F00Test, LasRejillasTomanLasImagenesDeLaVentanaPrincipal) {
    auto f = arrancar();
    ASSERT_NE(f, nullptr);
    QPointer<TTabla> tabla;
    f->Fabrica().Registrar("TFModelo115", [&](QWidget*) {
        auto* w = new QWidget;
        tabla = new TTabla(w);
        return w;
    });
    f->Aplicacion1->FOnCrear(5, "Modelo 115", 1);
    ASSERT_FALSE(tabla.isNull());
    ASSERT_TRUE(tabla->ImagenesColumnas);
    EXPECT_EQ(tabla->ImagenesColumnas(0).size(), QSize(16, 16));
    EXPECT_EQ(tabla->ImagenesColumnas(0).toImage(), ImagenGraficoBoton(1, 16).toImage());
    EXPECT_FALSE(tabla->ImagenesColumnas(kGraficosBotones - 1).isNull());
    EXPECT_TRUE(tabla->ImagenesColumnas(kGraficosBotones).isNull());
    for (QMdiSubWindow* s : f->ImagenFondo->subWindowList())
        s->close();
}

class ControlGuion : public QWidget, public TControlPintable {
public:
    using QWidget::QWidget;
    void Pintar() override { ++pintado; }
    int pintado = 0;
};

TEST_F(F00Test, PintarCampos) {
    auto f = arrancar();
    QWidget ventana;
    auto* grupo = new QGroupBox(&ventana);
    auto* control = new ControlGuion(grupo);
    const QPalette antes = grupo->palette();
    f->Aplicacion1->PintarCampos(&ventana);
    EXPECT_EQ(control->pintado, 1);
    EXPECT_EQ(grupo->palette(), antes);
    f->Aplicacion1->DisenoBlanco = true;
    f->Aplicacion1->PintarCampos(&ventana);
    EXPECT_EQ(control->pintado, 2);
    EXPECT_EQ(grupo->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(F00Test, SplashConSusComponentes) {
    EXPECT_NE(splash.findChild<QProgressBar*>("Barra"), nullptr);
    for (const char* n : {"LabelProceso1", "LabelProceso2", "ImagenQBX", "ImagenZavo", "ImagenKorvelia",
                          "ImagenOstrel", "ImagenSaaS", "ImagenTercero"})
        EXPECT_NE(splash.findChild<QLabel*>(n), nullptr) << n;
    TAplicacion a;
    a.InstalarSplash(&splash);
    a.Procesar(true, 100);
    EXPECT_EQ(splash.Barra->value(), 100);
    a.Procesar(true, 0);
    EXPECT_EQ(splash.Barra->value(), 0);
    a.ProcesarLabelSplash(1, "Abriendo tablas");
    a.ProcesarLabelSplash(3, "nada");
    EXPECT_EQ(splash.LabelProceso1->text(), "Abriendo tablas");
}

// The action of the main menu bar that carries an option number.
QAction* accion(TF00& f, int numero) {
    // Menu changes are drawn once control is back in the event loop.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QAction* a : f.menuBar()->findChildren<QAction*>())
        if (a->data().toInt() == numero && !a->menu())
            return a;
    return nullptr;
}

// A small window of option 5, as a return window registers itself.
class VentanaPrueba : public QWidget {
public:
    using QWidget::QWidget;
};

TEST_F(F00Test, MenusDelFicheroDeOpciones) {
    auto f = arrancar(clasico());
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado());
    TAplicacion& a = *f->Aplicacion1;
    EXPECT_FALSE(a.MenuoRibbon);
    EXPECT_TRUE(f->menuBar()->isVisible());
    QStringList titulos;
    for (QAction* ac : f->menuBar()->actions())
        titulos << ac->text();
    EXPECT_EQ(titulos, (QStringList{"&Empresas", "Modelos &trimestrales", "Modelos &anuales", "&Informativas",
                                    "&Control", "A&genda", "&Herramientas", "Procesos"}));
    // Choosing an item reaches the factory with its number, title and help flag.
    QStringList pedidas;
    a.FOnCrear = [&](int n, const QString& t, int ay) { pedidas << QString("%1|%2|%3").arg(n).arg(t).arg(ay); };
    ASSERT_NE(accion(*f, 5), nullptr);
    accion(*f, 5)->trigger();
    accion(*f, 20)->trigger();
    EXPECT_EQ(pedidas, (QStringList{"5|Modelo 115|1", "20|Listado de Empresas|0"}));
    // The superseded year twins are in the menu, hidden.
    for (int n : {14, 15, 70, 13, 71, 151, 152, 134, 135, 136, 138}) {
        ASSERT_NE(accion(*f, n), nullptr) << n;
        EXPECT_FALSE(accion(*f, n)->isVisible()) << n;
        EXPECT_FALSE(a.MenuAcceso.BuscarOpcion(n)->Visible) << n;
    }
    EXPECT_TRUE(accion(*f, 139)->isVisible());
    // The option texts of the catalogue are loaded: payment forms (list 21).
    EXPECT_EQ(a.Opciones[20 * 24 + 1], "Efectivo");
    EXPECT_EQ(a.Opciones[20 * 24 + 3], QString::fromUtf8("Domiciliación"));
}

// With the ribbon the menu bar is hidden; a click on a ribbon button goes
// through the dispatch to the form factory. The classic start shows the
// quick-access bar instead.
TEST_F(F00Test, RibbonConstruidoDelFicheroDeOpciones) {
    auto f = arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado());
    TAplicacion& a = *f->Aplicacion1;
    EXPECT_TRUE(a.MenuoRibbon);
    EXPECT_FALSE(f->menuBar()->isVisible());
    ASSERT_NE(f->Ribbon(), nullptr);
    EXPECT_TRUE(f->Ribbon()->isVisible());
    EXPECT_FALSE(f->Botones1()->isVisible());
    QStringList pestanas;
    for (int i = 0; i < f->Ribbon()->Ribbon()->count(); ++i)
        pestanas << f->Ribbon()->Ribbon()->tabText(i).trimmed();
    EXPECT_EQ(pestanas, (QStringList{"Empresas", "Modelos trimestrales", "Modelos anuales", "Informativas",
                                     "Control", "Agenda", "Procesos", "Favoritos"}));
    // The superseded year twins are removed from the ribbon.
    EXPECT_EQ(f->Ribbon()->BotonOpcion(14), nullptr);
    ASSERT_TRUE(f->Fabrica().Registrar("TFModelo115", [](QWidget* p) { return new VentanaPrueba(p); }));
    QToolButton* b = f->Ribbon()->BotonOpcion(5);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isEnabled());
    b->click();
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(";").toStdString();
    ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 1);
    EXPECT_EQ(f->ImagenFondo->subWindowList().first()->widget()->objectName(), "F05");

    auto g = std::unique_ptr<TF00>();
    f.reset();
    g = arrancar(clasico());
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->Ribbon()->isVisible());
    EXPECT_TRUE(g->Botones1()->isVisible());
}

TEST_F(F00Test, ElFicheroDeOpcionesCubreLaTablaDeLaFabrica) {
    ASSERT_TRUE(InstalarPlantilla(":/plantilla", raiz()).instalada);
    QFile r(raiz() + "/QBXIMP/CONFIG/QBXIMP_R.QBX");
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    QSet<int> ventanas, utilidades;
    for (const TLineaMenu& l : LeerLineasMenu(r.readAll())) {
        EXPECT_FALSE(l.NOM.isEmpty());
        EXPECT_TRUE((l.NIV >= 1 && l.NIV <= 4) || l.NIV == 10) << l.COD;
        if (l.NIV >= 2 && l.NIV <= 4 && l.PRO % 1000 >= 1 && l.PRO % 1000 <= 299)
            ventanas.insert(l.PRO);
        if (l.NIV == 10)
            utilidades.insert(l.PRO);
    }
    QSet<int> tabla;
    for (const TOpcionFormulario& o : TFabricaFormularios::Tabla())
        tabla.insert(o.opcion);
    EXPECT_EQ(ventanas, tabla);
    for (int u : utilidades)
        EXPECT_TRUE(u >= 902 && u <= 919) << u;
}

TEST_F(F00Test, Modelo115AbreUnaVentanaYLaTraeAlFrente) {
    auto f = arrancar(clasico());
    ASSERT_NE(f, nullptr);
    TFabricaFormularios& fab = f->Fabrica();
    EXPECT_FALSE(fab.Registrar("TVentanaQueNoSirveNada", [](QWidget*) { return new QWidget; }));
    // The return 115 window is built in; an option whose window is not
    // opens nothing and says so.
    EXPECT_TRUE(fab.Registrado(5));
    EXPECT_FALSE(fab.SinVentana().contains(5));
    // So is the return 184 window of option 30.
    EXPECT_TRUE(fab.Registrado(30));
    EXPECT_FALSE(fab.SinVentana().contains(30));
    EXPECT_TRUE(fab.SinVentana().contains(40));
    QAction* informativas = accion(*f, 40);
    ASSERT_NE(informativas, nullptr);
    informativas->trigger();
    EXPECT_TRUE(f->ImagenFondo->subWindowList().isEmpty());
    EXPECT_EQ(dialogos.avisos(),
              QStringList{QString::fromUtf8(
                  "La ventana \"Declaraciones informativas\" todavía no está disponible en esta instalación")});
    ASSERT_TRUE(fab.Registrar("TFModelo115", [](QWidget* p) { return new VentanaPrueba(p); }));
    QAction* m115 = accion(*f, 5);
    ASSERT_NE(m115, nullptr);
    m115->trigger();
    ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 1);
    QPointer<QWidget> w = f->ImagenFondo->subWindowList().first()->widget();
    EXPECT_EQ(w->objectName(), "F05");
    EXPECT_EQ(w->windowTitle(), "Modelo 115");
    EXPECT_EQ(w->property("Ayuda").toInt(), 1); // option 5 always has help
    // Another window in front, then option 5 again: the same window comes back.
    ASSERT_TRUE(fab.Registrar("TFIMP20", [](QWidget* p) { return new VentanaPrueba(p); }));
    accion(*f, 20)->trigger();
    ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 2);
    EXPECT_EQ(f->ImagenFondo->activeSubWindow()->widget()->objectName(), "FIMP20");
    m115->trigger();
    EXPECT_EQ(f->ImagenFondo->subWindowList().size(), 2);
    EXPECT_EQ(f->ImagenFondo->activeSubWindow()->widget(), w.data());
    // Closing all windows (918) empties the area.
    f->Aplicacion1->ClickenVentanas(918);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(f->ImagenFondo->subWindowList().isEmpty());
}

// A year twin: when its year belongs to the other twin, it hands over from
// its own handler and then goes on touching itself.
class GemeloPrueba : public QWidget {
public:
    using QWidget::QWidget;
    QString CambiarDeAno() {
        ObtenerAplicacion()->PasarAOpcion(92, this);
        return objectName(); // still alive: the close waits for the event loop
    }
};

TEST_F(F00Test, GemeloDeAnoPasaAlOtroSinLiberarseEnSuCodigo) {
    auto f = arrancar();
    ASSERT_NE(f, nullptr);
    GemeloPrueba* viejo = nullptr;
    f->Fabrica().Registrar("TF14", [&viejo](QWidget* p) { return viejo = new GemeloPrueba(p); });
    f->Fabrica().Registrar("TFModelo130", [](QWidget* p) { return new VentanaPrueba(p); });
    f->Aplicacion1->EntrarenOpcion(14); // hidden, still reachable
    ASSERT_NE(viejo, nullptr);
    QPointer<QWidget> v = viejo;
    EXPECT_EQ(viejo->CambiarDeAno(), "F14");
    EXPECT_FALSE(v.isNull());
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(v.isNull());
    ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 1);
    EXPECT_EQ(f->ImagenFondo->subWindowList().first()->widget()->objectName(), "F92");
}

TEST_F(F00Test, CambioDeBaseDeDatosCanceladoNoTermina) {
    secuencia.conjuntos = 1;
    auto f = arrancar(clasico());
    ASSERT_NE(f, nullptr);
    f->Fabrica().Registrar("TFModelo115", [](QWidget* p) { return new VentanaPrueba(p); });
    f->Aplicacion1->EntrarenOpcion(5);
    secuencia.pasos.clear();
    secuencia.elegido.clear(); // the user cancels the choice
    f->Aplicacion1->ClickenVentanas(919);
    EXPECT_FALSE(f->Terminado());
    EXPECT_EQ(codigoFin, -1);
    EXPECT_EQ(secuencia.pasos, QStringList{"elegir"});
    EXPECT_EQ(f->ImagenFondo->subWindowList().size(), 1);
    EXPECT_GT(f->Aplicacion1->MenuAcceso.Count(), 0);
    // A set chosen: the windows close, the old set is left, the new opens
    // with a new menu.
    secuencia.pasos.clear();
    secuencia.elegido = "002";
    f->Aplicacion1->ClickenVentanas(919);
    QApplication::processEvents();
    EXPECT_FALSE(f->Terminado());
    EXPECT_EQ(secuencia.pasos.mid(0, 4), (QStringList{"elegir", "cierre", "salida 002", "abrir"}));
    EXPECT_TRUE(f->ImagenFondo->subWindowList().isEmpty());
    EXPECT_NE(accion(*f, 5), nullptr);
    EXPECT_TRUE(bool(f->Aplicacion1->FOnCrear));
}

TEST_F(F00Test, SinFicheroDeMenusAvisaYTermina) {
    ASSERT_TRUE(InstalarPlantilla(":/plantilla", raiz()).instalada);
    QFile::remove(raiz() + "/QBXIMP/CONFIG/QBXIMP_R.QBX");
    auto f = arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Terminado());
    EXPECT_EQ(codigoFin, 1);
    ASSERT_EQ(dialogos.avisos().size(), 2);
    EXPECT_TRUE(dialogos.avisos()[0].startsWith(QString::fromUtf8("Error en proceso: Construyendo Menú de la Aplicacion")));
    EXPECT_EQ(f->Aplicacion1->MenuAcceso.Count(), 0);
}

// A record-maintenance bar as the factory sees it.
class BarraPrueba : public QWidget, public TBarraConAyuda {
public:
    BarraPrueba(QWidget* p, bool maestra) : QWidget(p), maestra_(maestra) {}
    bool EsBarraMaestra() const override { return maestra_; }
    void ColocarBotonAyuda() override { ++ayudas; }
    int ayudas = 0;

private:
    bool maestra_;
};

TEST_F(F00Test, BotonDeAyudaEnLasBarrasMaestras) {
    auto f = arrancar();
    ASSERT_NE(f, nullptr);
    QList<BarraPrueba*> barras;
    auto ventana = [&barras](QWidget* p) {
        auto* w = new QWidget(p);
        barras = {new BarraPrueba(w, true), new BarraPrueba(w, false)};
        return w;
    };
    f->Fabrica().Registrar("TFModelo202", ventana);
    f->Fabrica().Registrar("TFModelo202_2014", ventana);
    struct Caso {
        int opcion, ayuda, esperadas;
    } casos[] = {{151, 0, 0}, {151, 1, 1}, {152, 0, 1}};
    for (const Caso& c : casos) {
        f->Aplicacion1->FOnCrear(c.opcion, "Modelo 202", c.ayuda);
        ASSERT_EQ(barras.size(), 2);
        EXPECT_EQ(barras[0]->ayudas, c.esperadas) << c.opcion << " " << c.ayuda;
        EXPECT_EQ(barras[1]->ayudas, 0);
        EXPECT_EQ(barras[0]->parentWidget()->objectName(), TFabricaFormularios::NombreFormulario(c.opcion));
    }
    EXPECT_EQ(TFabricaFormularios::NombreFormulario(6), "FMOD06");
    EXPECT_EQ(TFabricaFormularios::NombreFormulario(30), "F30");
    EXPECT_EQ(TFabricaFormularios::NombreFormulario(999), "F999");
}

// The bars of a real window: the option's help flag shows the help button of
// its master bar, never of a detail bar.
TEST_F(F00Test, BotonDeAyudaEnLaBarraDeUnaVentanaReal) {
    auto f = arrancar();
    ASSERT_NE(f, nullptr);
    QPointer<TBarra> maestra, detalle;
    auto ventana = [&](QWidget* p) {
        auto* w = new QWidget(p);
        w->resize(600, 300);
        maestra = new TBarra(1, w);
        detalle = new TBarra(2, w);
        detalle->SetTipoBarra(TiposdeBarra::TbDetalle);
        return w;
    };
    f->Fabrica().Registrar("TFModelo202", ventana);
    f->Fabrica().Registrar("TFModelo202_2014", ventana);
    for (const int ayuda : {0, 1}) {
        SCOPED_TRACE(ayuda);
        f->Aplicacion1->FOnCrear(151, "Modelo 202", ayuda);
        QApplication::processEvents();
        ASSERT_TRUE(maestra && detalle);
        EXPECT_EQ(maestra->IconoAyuda->isVisible(), ayuda == 1);
        EXPECT_FALSE(detalle->IconoAyuda->isVisible());
        EXPECT_EQ(maestra->IconoAyuda->toolTip(), ayuda == 1 ? "Visualizar la ayuda de la pantalla" : "");
    }
    // A click on the button asks for the window's help: with no download
    // server configured and no earlier copy, the user is told there is no
    // server (not that a connection failed).
    dialogos.limpiar();
    QTest::mouseClick(maestra->IconoAyuda, Qt::LeftButton);
    EXPECT_EQ(dialogos.avisos(), QStringList{"Ayuda no disponible: no hay servidor de descargas configurado"});
}

TEST_F(F00Test, LegislacionDesactivadaSinServidor) {
    auto f = arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Terminado());
    auto* aviso = f->statusBar()->findChild<QLabel*>("AvisoLegislacion");
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->text(),
              QString::fromUtf8("Actualización de legislación desactivada: no hay servidor de descargas configurado"));
    EXPECT_EQ(f->LineasActualizacion, 0);
}

TEST_F(F00Test, LegislacionNuevaSeInstalaYSeListan) {
    ServidorHttpPrueba http;
    for (const QString& fichero : FicherosLegislacion("QBXIMP"))
        http.poner("/DOWNLOAD/datoslegislacion/" + fichero, fichero.toLatin1() + "\r\n");
    http.poner("/DOWNLOAD/datoslegislacion/IMPN000.TXT",
               platform::toCp1252(QString::fromUtf8("VERSION=100ÿViejo\r\nVERSION=105ÿTipos de retención 2026,,"
                                                    "Nuevo modelo 303\r\n")));
    ASSERT_TRUE(InstalarPlantilla(":/plantilla", raiz()).instalada);
    QFile install(raiz() + "/INSTALL.QBX");
    ASSERT_TRUE(install.open(QIODevice::Append));
    install.write("IPDESCARGAS=" + http.base().toLatin1() + "\r\n");
    install.close();
    // The files come in one batch under its progress window.
    QStringList contadores;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "TVentanaFTP" && w->isVisible())
                if (auto* l = w->findChild<QLabel*>("EtiquetaProceso"); l && !contadores.contains(l->text()))
                    contadores << l->text();
    });
    vigia.start(0);
    auto f = arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Terminado());
    // The update follows the start once the server has answered.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->ConsultandoLegislacion(); }, 8000));
    vigia.stop();
    EXPECT_TRUE(contadores.contains("Fichero 11 de 11")) << contadores.join("|").toStdString();
    EXPECT_EQ(f->LineasActualizacion, 2);
    EXPECT_EQ(f->LineaActualizacion[1], QString::fromUtf8("Tipos de retención 2026"));
    const auto& ll = dialogos.llamadas();
    const auto it = std::find_if(ll.begin(), ll.end(), [](const auto& l) { return l.tipo == "informacion"; });
    ASSERT_NE(it, ll.end());
    EXPECT_EQ(it->ancho, 700);
    EXPECT_EQ(it->lineas, 7);
    EXPECT_TRUE(it->linea1.contains(QString::fromUtf8("* Nuevo modelo 303\r")));
    EXPECT_EQ(VersionLegislacion(leer(raiz() + "/QBXUTIL/FICHEROS/IMPN000.TXT")), 105);
    EXPECT_EQ(leer(raiz() + "/QBXUTIL/FICHEROS/FICN008.TXT"), "FICN008.TXT\r\n");
    EXPECT_EQ(leer(raiz() + "/QBXIMP/CONFIG/QBXIMP_A.QBX"), "QBXIMP_A.QBX\r\n");
    f->close();
    f.reset();
    // The next open finds nothing newer: no window, nothing fetched but the
    // version file.
    const int pedidas = int(http.pedidas().size());
    dialogos.limpiar();
    f = arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->ConsultandoLegislacion(); }, 8000));
    EXPECT_EQ(f->LineasActualizacion, 0);
    EXPECT_EQ(http.pedidas().size(), pedidas + 1);
    for (const auto& l : dialogos.llamadas())
        EXPECT_NE(l.tipo, "informacion");
}

// The manual button: a manual missing from the program's folder is fetched
// from the download server under a one-bar progress window, kept there and
// shown; one the server lacks too leaves nothing behind and is said.
TEST_F(F00Test, ElManualQueFaltaSeDescargaYSeMuestra) {
    ServidorHttpPrueba http;
    ASSERT_TRUE(InstalarPlantilla(":/plantilla", raiz()).instalada);
    QFile install(raiz() + "/INSTALL.QBX");
    ASSERT_TRUE(install.open(QIODevice::Append));
    install.write("IPDESCARGAS=" + http.base().toLatin1() + "\r\n");
    install.close();
    auto f = arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->Ribbon(), nullptr);
    const TAplicacion& a = *f->Aplicacion1;
    const TNombresManual n = NombresManual(
        a.RutaRaiz, a.AplicacionActiva, LeerFicheroVersion(a.DiscoPrograma, a.RutaRaiz, a.FAplicacion).section('\n', 0, 0));
    const QString copia = QDir(a.RutaPrograma(a.FAplicacion)).filePath(n.N2);
    ASSERT_FALSE(QFile::exists(copia));
    http.poner("/DOWNLOAD/Manuales/" + n.N2, QByteArray(300 * 1024, 'm'));
    QStringList abiertas;
    f->Ribbon()->AbrirDireccion = [&](const QString& url) { abiertas << url; };
    bool vista = false, segunda = true;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "TVentanaFTP" && w->isVisible()) {
                vista = true;
                segunda = w->findChild<QProgressBar*>("BarraProgreso2")->isVisible();
            }
    });
    vigia.start(0);
    auto* boton = f->Ribbon()->findChild<QToolButton*>("Herramienta2");
    ASSERT_NE(boton, nullptr);
    ASSERT_TRUE(boton->isVisible());
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(QFileInfo(copia).size(), 300 * 1024);
    EXPECT_EQ(abiertas, QStringList{QUrl::fromLocalFile(copia).toString()});
    EXPECT_TRUE(vista);
    EXPECT_FALSE(segunda);
    // Kept: the next click shows it without asking the server.
    const int pedidas = int(http.pedidas().size());
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(http.pedidas().size(), pedidas);
    EXPECT_EQ(abiertas.size(), 2);
    // Neither here nor on the server: both names asked for, nothing left.
    ASSERT_TRUE(QFile::remove(copia));
    http.responder("/DOWNLOAD/Manuales/" + n.N2, "404 Not Found", "no");
    dialogos.limpiar();
    QTest::mouseClick(boton, Qt::LeftButton);
    vigia.stop();
    EXPECT_TRUE(http.pedidas().contains("/DOWNLOAD/Manuales/" + n.N1));
    EXPECT_EQ(abiertas.size(), 2);
    EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8("No se encuentra el manual de la aplicación")});
    EXPECT_FALSE(QFile::exists(copia));
    EXPECT_FALSE(QFile::exists(QDir(a.RutaPrograma(a.FAplicacion)).filePath(n.N1)));
}

// The manual on a workstation without a program that opens PDF files: the
// manual button shows it in the program's own viewer, with no notice.
TEST_F(F00Test, ElManualSinLectorDelPuestoSeVeEnElVisorDelPrograma) {
    ASSERT_TRUE(InstalarPlantilla(":/plantilla", raiz()).instalada);
    auto f = arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->Ribbon(), nullptr);
    const TMostrarPDF anterior = InstalarMostrarPDF(MostrarPDFEnVisor); // as the program does
    const TAplicacion& a = *f->Aplicacion1;
    const TNombresManual n = NombresManual(
        a.RutaRaiz, a.AplicacionActiva,
        LeerFicheroVersion(a.DiscoPrograma, a.RutaRaiz, a.FAplicacion).section('\n', 0, 0));
    const QString manual = QDir(a.RutaPrograma(a.FAplicacion)).filePath(n.N2);
    {
        platform::DocumentoPaginas doc;
        doc.Empezar("manual");
        platform::Pagina p;
        p.Texto(QRectF(20, 20, 150, 12), "Manual", platform::Fuente{"Arial", 20});
        doc.AnadirPagina(p);
        platform::SalidaPdf pdf(manual, 150);
        ASSERT_TRUE(platform::EnviarDocumento(doc, pdf));
    }
    QString visto;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<TVentanaVisorFicherosPDF*>(w); v && v->isVisible()) {
                visto = v->windowTitle();
                v->reject();
            }
    });
    vigia.start(20);
    auto* boton = f->Ribbon()->findChild<QToolButton*>("Herramienta2");
    ASSERT_NE(boton, nullptr);
    QTest::mouseClick(boton, Qt::LeftButton);
    vigia.stop();
    InstalarMostrarPDF(anterior);
    EXPECT_FALSE(visto.isEmpty());
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join('\n').toStdString();
}

TEST_F(F00Test, SinConexionElArranqueSigueYLoDice) {
    // A server that refuses (nothing listens), one that answers late, one
    // that lacks the version file and one that takes the connection and never
    // answers: the start never waits for any of them, and a failure is a
    // line of the status bar (saying what the server did), not an end.
    ServidorHttpPrueba lento, sinFichero, mudo;
    lento.esperaMs = 1200;
    lento.poner("/DOWNLOAD/datoslegislacion/IMPN000.TXT", "VERSION=100\r\n");
    mudo.esperaMs = 60000;
    const QString inicio =
        QString::fromUtf8("No se ha podido consultar la actualización de legislación: ");
    struct Caso {
        QString direccion;
        QString aviso; // empty: none
        bool termina;  // the question ends within the test's wait
    } casos[] = {
        {"http://127.0.0.1:1/DOWNLOAD",
         inicio + QString::fromUtf8("no hay conexión con el servidor de descargas"), true},
        {lento.base(), QString(), true},
        {sinFichero.base(),
         inicio + QString::fromUtf8(
                      "el servidor de descargas no tiene el fichero de versiones IMPN000.TXT"),
         true},
        {mudo.base(), QString(), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.direccion.toStdString());
        QDir(raiz()).removeRecursively();
        ASSERT_TRUE(InstalarPlantilla(":/plantilla", raiz()).instalada);
        QFile install(raiz() + "/INSTALL.QBX");
        ASSERT_TRUE(install.open(QIODevice::Append));
        install.write("IPDESCARGAS=" + c.direccion.toLatin1() + "\r\n");
        install.close();
        dialogos.limpiar();
        QElapsedTimer reloj;
        reloj.start();
        auto f = arrancar();
        const qint64 ms = reloj.elapsed();
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->Terminado());
        EXPECT_TRUE(bool(f->Aplicacion1->FOnCrear));
        // The start is over well before the slowest server could answer.
        EXPECT_LT(ms, 1000);
        if (!c.termina) {
            EXPECT_TRUE(f->ConsultandoLegislacion());
            EXPECT_EQ(f->statusBar()->findChild<QLabel*>("AvisoLegislacion"), nullptr);
            continue;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f->ConsultandoLegislacion(); }, 8000));
        EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(" / ").toStdString();
        auto* aviso = f->statusBar()->findChild<QLabel*>("AvisoLegislacion");
        if (!c.aviso.isEmpty()) {
            ASSERT_NE(aviso, nullptr);
            EXPECT_EQ(aviso->text(), c.aviso);
            EXPECT_TRUE(aviso->toolTip().contains("IMPN000.TXT")) << aviso->toolTip().toStdString();
        } else {
            EXPECT_EQ(aviso, nullptr);
        }
    }
}

TEST(FicherosDeReferencia, LosInstaladosSiguenSusFormatos) {
    // file, items per line, key items, lines expected
    const struct {
        const char* fichero;
        int items;
        int claves;
        int lineas;
    } casos[] = {
        {"FICN009.TXT", 6, 1, 223}, // countries: COD,NOM,PAIFIS,PARA,EUR,ISO3
        {"FICN010.TXT", 2, 1, 30},  // banks: COD,NOM
        {"FICN015.TXT", 3, 2, 54},  // street types and the income keys of 190 and 184: TIP,COD,NOM
        {"FICN018.TXT", 5, 2, 186}, // provinces, delegations and the sub-keys of 184 and 190: TIP,COD,NOM,PRO,TEX
    };
    for (const auto& c : casos) {
        QFile f(plantillaFuente() + "/QBXUTIL/FICHEROS/" + c.fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.fichero;
        const QStringList lineas = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
        EXPECT_EQ(lineas.size(), c.lineas) << c.fichero;
        QSet<QString> claves;
        for (const QString& l : lineas) {
            const QStringList it = l.split(',');
            EXPECT_EQ(it.size(), c.items) << c.fichero << " " << l.toStdString();
            EXPECT_TRUE(platform::isCp1252(l)) << l.toStdString();
            claves.insert(it.mid(0, c.claves).join(','));
        }
        EXPECT_EQ(claves.size(), lineas.size()) << c.fichero << ": a key twice";
    }
    // The European Union members carry the mark; Spain is 724, ES.
    QFile paises(plantillaFuente() + "/QBXUTIL/FICHEROS/FICN009.TXT");
    ASSERT_TRUE(paises.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(paises.readAll());
    EXPECT_EQ(texto.count(",*,"), 27);
    EXPECT_TRUE(texto.contains(QString::fromUtf8("724,España,ES,,*,ESP\r\n")));
}

} // namespace

// Two buttons of one ribbon tab with the same caption cannot be told apart
// by the user: the installed option file names each one of its own.
TEST_F(F00Test, RibbonSinBotonesGemelosEnUnaPestana) {
    auto f = arrancar();
    ASSERT_NE(f, nullptr);
    QTabWidget* r = f->Ribbon()->Ribbon();
    ASSERT_GT(r->count(), 0);
    for (int i = 0; i < r->count(); ++i) {
        QStringList vistos;
        for (QToolButton* b : r->widget(i)->findChildren<QToolButton*>()) {
            const QString texto = b->text().simplified().toLower();
            if (texto.isEmpty() || b->isHidden())
                continue;
            EXPECT_FALSE(vistos.contains(texto))
                << r->tabText(i).trimmed().toStdString() << ": " << texto.toStdString();
            vistos << texto;
        }
    }
}

namespace {

// The engine's "locked" as the data layer words it.
const QString kConjuntoEnUso =
    QString::fromUtf8("Otro puesto de trabajo está usando el conjunto de datos en este "
                      "momento: vuelva a intentarlo cuando termine");

// A window whose set is locked by another workstation: building it fails as
// the data layer fails.
class VentanaBloqueada : public QWidget {
public:
    explicit VentanaBloqueada(QWidget* p) : QWidget(p) {
        throw TErrorDatos(TErrorDatos::Tipo::Motor, "database is locked", "SELECT \"COD\" FROM \"001001\"", "5");
    }
};

// The slot of the quick-access bar that holds option `numero` (0 = none).
int botonDeOpcion(TF00& f, int numero) {
    for (int n = 1; n <= 20; ++n)
        if (f.Botones1()->NumeroBoton(n) == numero)
            return n;
    return 0;
}

// Chooses the item of option `numero` in the classic menus with the mouse:
// its top menu opened from the menu bar, then the item clicked.
void elegirEnMenu(TF00& f, int numero) {
    QAction* ac = accion(f, numero);
    ASSERT_NE(ac, nullptr) << numero;
    QMenuBar* barra = f.menuBar();
    QAction* arriba = nullptr;
    for (QAction* a : barra->actions())
        if (a->menu() && a->menu()->actions().contains(ac))
            arriba = a;
    ASSERT_NE(arriba, nullptr) << numero;
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(arriba).center());
    QMenu* menu = arriba->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(ac).center());
    QApplication::processEvents();
}

} // namespace

// A data error while a window opens, from every road a user takes to it,
// is shown and the program goes on; the same road opens the window once
// the set is free.
TEST_F(F00Test, UnErrorDeDatosAlAbrirUnaVentanaSeAvisaYElProgramaSigue) {
    struct Caso {
        const char* entrada;
        bool ribbon;
        std::function<void(TF00&)> abrir;
    } casos[] = {
        {"menú clásico", false, [](TF00& f) { elegirEnMenu(f, 1); }},
        {"botón del ribbon", true,
         [](TF00& f) {
             QToolButton* b = f.Ribbon()->BotonOpcion(1);
             ASSERT_NE(b, nullptr);
             QTest::mouseClick(b, Qt::LeftButton);
         }},
        {"barra de acceso rápido", false,
         [](TF00& f) {
             const int n = botonDeOpcion(f, 1);
             ASSERT_NE(n, 0);
             QTest::mouseClick(f.Botones1()->Icono(n), Qt::LeftButton);
         }},
        {"opción por número", true, [](TF00& f) { f.Aplicacion1->EntrarenOpcion(1); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        dialogos.limpiar();
        auto f = arrancar(c.ribbon ? TEntornoInicio{} : clasico());
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->Aplicacion1->MenuoRibbon, c.ribbon);
        ASSERT_TRUE(f->Fabrica().Registrar("TFIMP01", [](QWidget* p) { return new VentanaBloqueada(p); }));
        c.abrir(*f);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialogos.avisos(),
                  QStringList{QString::fromUtf8("No se puede abrir la ventana \"Empresas\"|") + kConjuntoEnUso});
        EXPECT_TRUE(f->ImagenFondo->subWindowList().isEmpty());
        EXPECT_FALSE(f->Terminado());
        EXPECT_EQ(codigoFin, -1);
        EXPECT_TRUE(f->isVisible());
        // The set is free again: the same road opens the window.
        dialogos.limpiar();
        ASSERT_TRUE(f->Fabrica().Registrar("TFIMP01", [](QWidget* p) { return new VentanaPrueba(p); }));
        c.abrir(*f);
        EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(" / ").toStdString();
        ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 1);
        EXPECT_EQ(f->ImagenFondo->subWindowList().first()->widget()->objectName(), "FIMP01");
    }
}

// With several companies the start opens the company selection: a window
// that cannot be built then is shown and the start goes on.
TEST_F(F00Test, SeleccionDeEmpresaQueNoSeAbreAvisaYSigue) {
    secuencia.empresas = {{1, "ACME SL"}, {2, "OTRA SA"}};
    // The window is registered before FormShow runs, as the main block does.
    auto f = ArrancarPrograma(TEntornoInicio{}, &secuencia, &splash);
    ASSERT_NE(f, nullptr);
    f->AlTerminar = [this](int c) { codigoFin = c; };
    ASSERT_TRUE(f->Fabrica().Registrar("TF80", [](QWidget* p) { return new VentanaBloqueada(p); }));
    QApplication::processEvents();
    EXPECT_EQ(dialogos.avisos(),
              QStringList{QString::fromUtf8("No se puede abrir la ventana \"Selección de empresa\"|") + kConjuntoEnUso});
    EXPECT_FALSE(f->Terminado());
    EXPECT_EQ(codigoFin, -1);
    EXPECT_TRUE(bool(f->Aplicacion1->FOnCrear));
    EXPECT_TRUE(f->ImagenFondo->subWindowList().isEmpty());
}

namespace {

// A child window with a record being edited: its close asks, and the answer
// decides.
class VentanaConCambios : public QWidget {
public:
    VentanaConCambios(QWidget* p, QStringList& preguntadas, QSet<QString>& rechazan)
        : QWidget(p), preguntadas_(preguntadas), rechazan_(rechazan) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        preguntadas_ << objectName();
        if (rechazan_.contains(objectName()))
            e->ignore();
        else
            e->accept();
    }

private:
    QStringList& preguntadas_;
    QSet<QString>& rechazan_;
};

} // namespace

// Leaving the program asks every child window as its own close does, in
// order, and stops at the first that refuses: by the window manager, by
// "Salida del programa" and by the web button that ends the program.
TEST_F(F00Test, CerrarLaVentanaPrincipalPreguntaACadaVentanaHija) {
    struct Caso {
        const char* como;
        std::function<void(TF00&)> cerrar;
    } casos[] = {
        {"gestor de ventanas", [](TF00& f) { f.close(); }},
        {"Salida del programa", [](TF00& f) { QTest::mouseClick(f.Botones1()->Icono(27), Qt::LeftButton); }},
        {"Página web", [this](TF00& f) {
             dialogos.responder({true}); // "Se abrirá la página web y se cerrará el programa"
             QTest::mouseClick(f.Botones1()->Icono(23), Qt::LeftButton);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        secuencia.pasos.clear();
        auto f = arrancar(clasico());
        ASSERT_NE(f, nullptr);
        QStringList direcciones;
        f->Botones1()->AbrirDireccion = [&](const QString& url) { direcciones << url; };
        f->Botones1()->HayNavegador = [] { return true; };
        QStringList preguntadas;
        QSet<QString> rechazan{"FIMP20"};
        for (const char* clase : {"TFIMP01", "TFIMP20", "TFIMP07"})
            ASSERT_TRUE(f->Fabrica().Registrar(
                clase, [&](QWidget* p) { return new VentanaConCambios(p, preguntadas, rechazan); }));
        for (int n : {1, 20, 7})
            f->Aplicacion1->EntrarenOpcion(n);
        ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 3);
        c.cerrar(*f);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The second window keeps its record: the program stays, the third
        // was not asked.
        EXPECT_EQ(preguntadas, (QStringList{"FIMP01", "FIMP20"}));
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(secuencia.pasos.contains("cierre"));
        ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 2);
        EXPECT_EQ(f->ImagenFondo->subWindowList().at(0)->widget()->objectName(), "FIMP20");
        // Its record dealt with, the same command leaves the program.
        rechazan.clear();
        preguntadas.clear();
        c.cerrar(*f);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(preguntadas, (QStringList{"FIMP20", "FIMP07"}));
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(secuencia.pasos.count("cierre"), 1);
    }
}

// Option 904 opens the report list of the current generators, centred in
// the main window's area.
TEST_F(F00Test, GeneradorDeInformesAbreLaListaDeInformes) {
    auto f = arrancar();
    ASSERT_NE(f, nullptr);
    f->setGeometry(0, 0, 1400, 900);
    QApplication::processEvents();
    const auto centrada = [&f] {
        QMdiSubWindow* sub = f->ImagenFondo->subWindowList().first();
        const QPoint centro = f->ImagenFondo->viewport()->rect().center();
        EXPECT_LE(std::abs(sub->geometry().center().x() - centro.x()), 2) << sub->geometry().x();
        EXPECT_LE(std::abs(sub->geometry().center().y() - centro.y()), 2) << sub->geometry().y();
    };
    f->Aplicacion1->TipoGenInforme = 2;
    f->Aplicacion1->ClickenVentanas(904);
    ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 1);
    QWidget* w = f->ImagenFondo->subWindowList().first()->widget();
    EXPECT_EQ(w->objectName(), "VentanaInformes_2015");
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Informes generados"));
    centrada();
    // The older generator's setting opens the older definitions window.
    f->ImagenFondo->closeAllSubWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f->Aplicacion1->TipoGenInforme = 1;
    f->Aplicacion1->ClickenVentanas(904);
    ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 1);
    w = f->ImagenFondo->subWindowList().first()->widget();
    EXPECT_EQ(w->objectName(), "VentanaInformes");
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Informes generados"));
    centrada();
}

// A user reaches the report list from the installed template: the ribbon's
// "Informes" button of the processes tab, and the classic menu's "Generador
// de informes" of the processes menu.
TEST_F(F00Test, LaListaDeInformesSeAlcanzaDesdeRibbonYMenu) {
    for (const bool ribbon : {true, false}) {
        SCOPED_TRACE(ribbon ? "ribbon" : "menu");
        auto f = arrancar(ribbon ? TEntornoInicio{} : clasico());
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->Aplicacion1->MenuoRibbon, ribbon);
        if (ribbon) {
            QToolButton* b = f->Ribbon()->BotonOpcion(904);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->text().simplified(), "Informes");
            QTest::mouseClick(b, Qt::LeftButton);
        } else {
            QAction* a = accion(*f, 904);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->text(), "Generador de informes");
            EXPECT_TRUE(a->isVisible());
            a->trigger();
        }
        ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 1);
        EXPECT_EQ(f->ImagenFondo->subWindowList().first()->widget()->windowTitle(),
                  QString::fromUtf8("Informes generados"));
    }
}

// Option 903 opens the maker's page and nothing more: the program and its
// windows stay.
TEST_F(F00Test, PaginaWebSoloAbreLaPagina) {
    auto f = arrancar();
    ASSERT_NE(f, nullptr);
    QStringList direcciones;
    f->AbrirDireccion = [&](const QString& url) { direcciones << url; };
    QStringList preguntadas;
    QSet<QString> rechazan;
    ASSERT_TRUE(f->Fabrica().Registrar(
        "TFIMP01", [&](QWidget* p) { return new VentanaConCambios(p, preguntadas, rechazan); }));
    f->Aplicacion1->EntrarenOpcion(1);
    secuencia.pasos.clear();
    f->Aplicacion1->ClickenVentanas(903);
    EXPECT_EQ(direcciones, QStringList{DireccionWeb(*f->Aplicacion1)});
    EXPECT_TRUE(dialogos.preguntas().isEmpty());
    EXPECT_TRUE(preguntadas.isEmpty());
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->Terminado());
    EXPECT_TRUE(secuencia.pasos.isEmpty());
    EXPECT_EQ(f->ImagenFondo->subWindowList().size(), 1);
}

// Option 912 opens the release notes of the version in the browser, as 903
// opens its page: the program and its windows stay, nothing is said to be
// unavailable.
TEST_F(F00Test, NovedadesDeLaVersionAbreSuPagina) {
    auto f = arrancar();
    ASSERT_NE(f, nullptr);
    QStringList direcciones;
    f->AbrirDireccion = [&](const QString& url) { direcciones << url; };
    dialogos.limpiar();
    f->Aplicacion1->ClickenVentanas(912);
    ASSERT_EQ(direcciones.size(), 1);
    EXPECT_TRUE(
        direcciones[0].startsWith(DireccionAreaClientes(*f->Aplicacion1) + "/Novedades/Index/3?"))
        << direcciones[0].toStdString();
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(" / ").toStdString();
    EXPECT_FALSE(f->Terminado());
}

// What the screenshot run writes beside the picture: the caption, each open
// child window and each notice of the run, so a window that opened is told
// from a notice that it is not available.
TEST_F(F00Test, TextoDeLaCapturaConVentanasYAvisos) {
    TDialogosRegistrados registro(dialogos);
    platform::ServicioDialogos* anterior = platform::instalarDialogos(&registro);
    auto f = arrancar(clasico());
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Fabrica().Registrar("TFIMP01", [](QWidget* p) { return new VentanaPrueba(p); }));
    elegirEnMenu(*f, 1);
    elegirEnMenu(*f, 40); // a window this installation lacks
    // A hidden child window is not on screen.
    ASSERT_TRUE(f->Fabrica().Registrar("TFIMP20", [](QWidget* p) { return new VentanaPrueba(p); }));
    elegirEnMenu(*f, 20);
    ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 2);
    f->ImagenFondo->subWindowList().at(1)->hide();
    platform::dialogos().aviso("Dos", "lineas\ny un salto");
    platform::instalarDialogos(anterior);
    EXPECT_EQ(TextoCaptura(*f, f->ImagenFondo, registro.Avisos()),
              f->windowTitle() + "\n" + "ventana: Empresas\n" +
                  QString::fromUtf8("aviso: La ventana \"Declaraciones informativas\" todavía no está disponible en "
                                   "esta instalación\n") +
                  "aviso: Dos / lineas y un salto\n");
    // Every notice reached the dialogs in force as well.
    EXPECT_EQ(dialogos.avisos().size(), 2);
}

// A dialog open when the picture is taken is on the list as well, one line
// with its caption; a menu open over the window is not.
TEST_F(F00Test, TextoDeLaCapturaConLosDialogosAbiertos) {
    auto f = arrancar(clasico());
    ASSERT_NE(f, nullptr);
    QDialog d;
    d.setWindowTitle(QString::fromUtf8("Impresión\nde agenda"));
    d.show();
    QMenu menu;
    menu.addAction("Uno");
    menu.popup(QPoint(10, 10));
    QApplication::processEvents();
    EXPECT_EQ(TextoCaptura(*f, f->ImagenFondo, {"Un aviso"}),
              f->windowTitle() + "\n" + QString::fromUtf8("dialogo: Impresión de agenda\n") + "aviso: Un aviso\n");
    menu.hide();
}

// A personalised option of the classic menu is its caption in grey, 31
// points in and 3 down, nothing else; a click on it opens its window.
TEST_F(F00Test, UnaOpcionPersonalizadaSeDibujaEnGrisYSeElige) {
    auto f = arrancar(clasico());
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Fabrica().Registrar("TFIMP01", [](QWidget* p) { return new VentanaPrueba(p); }));
    f->Aplicacion1->PersonalizarOpcionMenu(1);
    QApplication::processEvents(); // the menu is drawn again
    QAction* ac = accion(*f, 1);
    ASSERT_NE(ac, nullptr);
    QMenu* menu = nullptr;
    for (QAction* a : f->menuBar()->actions())
        if (a->menu() && a->menu()->actions().contains(ac))
            menu = a->menu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(f->menuBar(), Qt::LeftButton, {}, f->menuBar()->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
    auto* opcion = menu->findChild<TOpcionDibujada*>();
    ASSERT_NE(opcion, nullptr);
    const QImage dibujo = opcion->grab().toImage();
    bool gris = false;
    for (int y = 0; y < dibujo.height(); ++y)
        for (int x = 0; x < dibujo.width(); ++x) {
            const QColor c = dibujo.pixelColor(x, y);
            if (c == QColor(0x80, 0x80, 0x80))
                gris = true;
            if (x < 31 || y < 3) // nothing drawn before the caption
                ASSERT_EQ(c, dibujo.pixelColor(0, 0)) << x << "," << y;
        }
    EXPECT_TRUE(gris);
    QTest::mouseClick(opcion, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 1);
    EXPECT_EQ(f->ImagenFondo->subWindowList().first()->widget()->objectName(), "FIMP01");
}
