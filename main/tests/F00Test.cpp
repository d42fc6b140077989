#include "app/Aplicacion.h"
#include "app/ControlPintable.h"
#include "app/FicheroClaves.h"
#include "app/Inicio.h"
#include "app/Plantilla.h"
#include "app/SecuenciaApertura.h"
#include "main/F00.h"
#include "main/Splash.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QStringDecoder>
#include <QTemporaryDir>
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
    EXPECT_NE(qobject_cast<QMdiArea*>(f->centralWidget()), nullptr);
    EXPECT_EQ(f->Aplicacion1->objectName(), "Aplicacion1");
    EXPECT_EQ(ObtenerAplicacion(), f->Aplicacion1);
    // The template is in place and was read.
    EXPECT_EQ(FicherosPlantilla(raiz()).mid(0), FicherosPlantilla(plantillaFuente()));
    EXPECT_EQ(f->Aplicacion1->VersionPrograma, 27000);
    EXPECT_EQ(f->Aplicacion1->TipoBD, 11);
    // The open sequence ran with one database set and the splash is gone.
    EXPECT_EQ(secuencia.pasos, (QStringList{"usuarios", "bases", "abrir", "conversiones",
                                            "parametros", "relacionadas", "empresas",
                                            "actualizacion", "legislacion", "desactivar"}));
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(f->Terminado());
    EXPECT_TRUE(bool(f->Aplicacion1->FOnCrear));
    EXPECT_TRUE(dialogos.avisos().isEmpty());
    // Year limits of the installed version allow the returns of 2026.
    EXPECT_EQ(secuencia.limites.anoAnuales, 2026);
    EXPECT_EQ(secuencia.limites.anoMensuales, 2026);
    EXPECT_EQ(secuencia.limites.anoTrimestrales, 2026);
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
    EXPECT_EQ(NumeroVersion(raiz(), "", "QBXIMP"), 27000);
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
        {true, "Creando tablas", {"Error en proceso: Creando tablas", "La Aplicación se cerrará"}},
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
    auto f = arrancar();
    EXPECT_EQ(f->Aplicacion1->EmpresaActual, 7);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Zadarera zo Rovovizo Empresa Activa: (7) TALLERES PÉREZ"));
    EXPECT_EQ(secuencia.datos.Registros, 1);

    // Several: the company selection window (option 80) opens.
    secuencia = SecuenciaGuion();
    secuencia.empresas = {{1, "A"}, {2, "B"}};
    auto g = std::make_unique<TF00>(&secuencia);
    int creadas = 0;
    g->Fabrica().Registrar(80, [&creadas](QWidget*) {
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
    f->Fabrica().Registrar(5, [](QWidget* propietario) {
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

} // namespace
