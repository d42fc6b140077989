// The program started from its installed template against local stand-ins
// of the maker's services: the installation's customer account goes to the
// update check at every start, for every user; the hosted sign-in with the
// accounts service down says so in Spanish and nothing more; and, in the
// sibling-brand edition, the manual button shows that product's news page
// in the window "Documento Web".

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "app/Inicio.h"
#include "data/Conexion.h"
#include "main/AjustesAEAT.h"
#include "main/F00.h"
#include "main/SecuenciaPrograma.h"
#include "main/Splash.h"
#include "opening/AccesoUsuarios.h"
#include "opening/ConexionBaseDatos.h"
#include "platform/Dialogos.h"
#include "platform/ProteccionDatos.h"
#include "platform/Rutas.h"
#include "platform/testsupport/Ficheros.h"
#include "platform/testsupport/Modales.h"
#include "platform/testsupport/ServidorHttpPrueba.h"
#include "services/navegador/Navegador.h"
#include "services/tests/CuentasPrueba.h"
#include "shell/RibbonQBX.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>
#include <gtest/gtest.h>

// The browser's shared contexts (and its sandbox as root) before the
// test's QApplication exists.
static const bool kNavegadorPreparado = (PrepararNavegador(), true);

namespace {

class SinAccesoLocal : public TVentanaAccesoUsuario {
public:
    int Ejecutar(const TPeticionAcceso&) override { return -1; }
};

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ServiciosPrograma : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        platform::setRootOverride(raiz());
        AjustesFicherosAEAT() = TAjustesFicherosAEAT{};
        anterior = platform::instalarDialogos(&dialogos);
        // A first start lays the installation down.
        arrancar();
        ASSERT_NE(f, nullptr);
        cerrar();
    }
    void TearDown() override {
        cerrar();
        for (const char* c : {kConexionPrincipal, kConexionComun, kConexionTemporales})
            CerrarConexion(c);
        LiberarCarpetaTemporal();
        AjustesFicherosAEAT() = TAjustesFicherosAEAT{};
        platform::setRootOverride(QString());
        platform::instalarDialogos(anterior);
    }
    QString raiz() const { return dir.path() + "/raiz"; }
    // Each start is a program of its own: its own open sequence (and
    // update check).
    void arrancar(const TEntornoInicio& entorno = {}) {
        cerrar();
        dialogos.limpiar();
        secuencia = std::make_unique<TSecuenciaPrograma>();
        secuencia->VentanaUsuario = &ventanaUsuario;
        secuencia->SeleccionarBD = [](const QList<TBaseDatosPrograma>&) { return QString(); };
        secuencia->PedirContrasena = [](const QString&) { return true; };
        f = ArrancarPrograma(entorno, secuencia.get(), &splash);
        if (f) {
            f->AlTerminar = [](int) {};
            QApplication::processEvents();
        }
    }
    void cerrar() {
        if (f)
            f->close();
        f.reset();
        QApplication::processEvents();
    }
    // Adds lines to a key file of the installation (written as another
    // program would).
    void anadir(const QString& relativa, const QString& lineas) {
        EsperarEscriturasClaves();
        pruebas::EscribirCp1252(raiz() + "/" + relativa,
                                QString::fromLatin1(leer(raiz() + "/" + relativa)) + lineas);
    }
    QString servicios(const QString& base) const {
        return "URLSERVICIOUSUARIOS=" + base + "\r\nESPACIOSERVICIOS=" + kTnsPrueba +
               "\r\nRAIZCONTRATOSSERVICIOS=" + kRaizPrueba + "\r\n";
    }

    QTemporaryDir dir;
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
    SinAccesoLocal ventanaUsuario;
    std::unique_ptr<TSecuenciaPrograma> secuencia;
    TFSplash splash;
    std::unique_ptr<TF00> f;
};

} // namespace

// The account typed at the update offer is the installation's: the next
// start reads it and sends it to the update check, also for another user
// of the installation, and a password stored today (under the home key of
// the user who typed it) is still read by that user.
TEST_F(ServiciosPrograma, LaCuentaDeClienteGuardadaVaAlChequeoDeCadaArranque) {
    std::mutex m;
    QList<PeticionPrueba> recibidas;
    ServidorSoapPrueba srv([&](const PeticionPrueba& p) {
        {
            std::lock_guard<std::mutex> g(m);
            recibidas << p;
        }
        return RespuestaPrueba{.cuerpo = SobrePrueba("ComprobarActualizacion",
                                                     "<ComprobarActualizacionResult xmlns:b=\"" +
                                                         kWebCuentas.toUtf8() +
                                                         "\"><b:IdUsuario>7</b:IdUsuario><b:VersionDisponible>0"
                                                         "</b:VersionDisponible></ComprobarActualizacionResult>")};
    });
    anadir("INSTALL.QBX", servicios(srv.base()));
    QTemporaryDir casaAna, casaLuis;
    const QByteArray casaAnterior = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(casaAna.path()));
    QString deHoy;
    ASSERT_TRUE(platform::protegerTexto("PW12", &deHoy));
    anadir("QBXIMP/QBXIMP.QBX", "USUZAVO=U1234\r\nPASSZAVO=" + deHoy + "\r\n");
    // Ana's start, then Luis's.
    for (const QTemporaryDir* casa : {&casaAna, &casaLuis}) {
        SCOPED_TRACE(casa == &casaAna ? "Ana" : "Luis");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(casa->path()));
        {
            std::lock_guard<std::mutex> g(m);
            recibidas.clear();
        }
        arrancar();
        ASSERT_NE(f, nullptr);
        ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
        EXPECT_EQ(f->Aplicacion1->UsuarioZavo, "U1234");
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000 && f->Aplicacion1->IdUsuarioGestion != 7)
            QTest::qWait(20);
        EXPECT_EQ(f->Aplicacion1->IdUsuarioGestion, 7);
        std::lock_guard<std::mutex> g(m);
        ASSERT_EQ(recibidas.size(), 1);
        const QStringList e = ElementosPrueba(recibidas[0].cuerpo);
        EXPECT_TRUE(e.contains("5{" + kWebCuentas + "}Usuario=U1234")) << e.join(" ").toStdString();
        EXPECT_TRUE(e.contains("5{" + kWebCuentas + "}Password=PW12")) << e.join(" ").toStdString();
        cerrar();
    }
    // Kept under the installation's key, never in clear.
    const QByteArray producto = leer(raiz() + "/QBXIMP/QBXIMP.QBX");
    EXPECT_TRUE(producto.contains("PASSZAVO=QBXI1:"));
    EXPECT_FALSE(producto.contains("PW12"));
    if (casaAnterior.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", casaAnterior);
}

// "SAAS user password" with the accounts service down: one notice, in
// Spanish, says the service could not be reached and why; nothing is said
// of the user's databases, which the service never answered; the start
// ends.
TEST_F(ServiciosPrograma, ConElServicioDeCuentasCaidoSoloSeDiceEso) {
    anadir("INSTALL.QBX", servicios("http://127.0.0.1:9"));
    TEntornoInicio entorno;
    entorno.argumentos = QStringList{"SAAS", "U12345", "CLAVE1"};
    arrancar(entorno);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Terminado());
    const QStringList avisos = dialogos.avisos();
    ASSERT_EQ(avisos.size(), 1) << avisos.join(" / ").toStdString();
    EXPECT_TRUE(avisos[0].startsWith(
        QString::fromUtf8("No se ha podido conectar con el servicio de autentificación|No se puede conectar con el "
                          "servicio 127.0.0.1: el servidor no acepta la conexión")))
        << avisos[0].toStdString();
    for (const char* ingles : {"Failed", "Couldn't", "port 9"})
        EXPECT_FALSE(avisos[0].contains(QLatin1String(ingles))) << avisos[0].toStdString();
    EXPECT_FALSE(avisos[0].contains("ninguna base de datos"));
}

// The sibling-brand edition (installation type 2): the ribbon's manual tool
// shows the product's news page, from the site of the setting WEBKORVELIA
// (a local server here), in the window "Documento Web" over the main window.
TEST_F(ServiciosPrograma, ElManualDeLaEdicionHermanaMuestraSusNovedades) {
    ServidorHttpPrueba web;
    const QString ruta = "/areap/novedades/default.html?prog=IMP&ven=0";
    web.responder(ruta, "200 OK",
                  QString::fromUtf8("<html><head><meta charset=\"utf-8\"><title>Novedades KORVELIA</title></head>"
                                    "<body style=\"font-family: sans-serif\"><h1>Novedades del programa</h1>"
                                    "<p>Modelo 303: casillas del ejercicio 2016</p></body></html>")
                      .toUtf8(),
                  "Content-Type: text/html; charset=utf-8\r\n");
    QString sitio = web.base();
    sitio.chop(int(QStringLiteral("/DOWNLOAD").size()));
    anadir("INSTALL.QBX", "TIPOINSTALACION=2\r\n");
    anadir("QBXIMP/QBXIMP.QBX", "WEBKORVELIA=" + sitio + "\r\n");
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    ASSERT_TRUE(f->Aplicacion1->Korvelia);
    f->show();
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    auto* manual = f->Ribbon()->findChild<QToolButton*>("Herramienta2");
    ASSERT_NE(manual, nullptr);
    ASSERT_TRUE(manual->isVisible());
    EXPECT_EQ(manual->toolTip(), QString::fromUtf8("Manual de la Aplicación"));
    bool visto = false;
    pruebas::AlAbrirseModal<TVentanaWebBrowser>([&](TVentanaWebBrowser* v) {
        visto = true;
        EXPECT_EQ(v->windowTitle(), "Documento Web");
        EXPECT_EQ(v->parentWidget(), f.get());
        QSignalSpy cargada(v->WebBrowser, &QWebEngineView::loadFinished);
        if (v->WebBrowser->title() != QString::fromUtf8("Novedades KORVELIA")) {
            EXPECT_TRUE(cargada.wait(30000)) << "the page did not load";
        }
        EXPECT_EQ(v->WebBrowser->url().toString(), sitio + ruta);
        EXPECT_TRUE(QTest::qWaitFor([&] { return v->WebBrowser->title() == "Novedades KORVELIA"; }, 10000));
        bool texto = false;
        v->WebBrowser->page()->toPlainText([&](const QString& t) { texto = t.contains("Modelo 303"); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return texto; }, 10000));
        QTest::qWait(300); // painted
        QDir().mkpath(QDir::temp().filePath("qbx_ventanas"));
        v->grab().save(QDir::temp().filePath("qbx_ventanas/novedades_korvelia.png"));
        QTest::keyClick(v, Qt::Key_Escape);
    });
    QTest::mouseClick(manual, Qt::LeftButton);
    EXPECT_TRUE(visto);
    EXPECT_TRUE(web.pedidas().contains(ruta)) << web.pedidas().join(" ").toStdString();
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(" / ").toStdString();
}
