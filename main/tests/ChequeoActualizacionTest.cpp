/*
 * Checks the program's update check and the customer account prompt against a local SOAP server, a
 * temporary folder and recorded callbacks, so no real updater runs. The fixture builds the
 * program's settings and hands the checker lambdas that store notices, launches and the request to
 * end. Each test that needs a server starts it, points UrlServicioUsuarios at it, and then calls
 * Iniciar. Modal windows block their caller, so their clicks and keys are scheduled with
 * alMostrarse beforehand. Results that arrive later are awaited with esperar and asserted
 * afterwards.
 */
#include "main/ChequeoActualizacion.h"
#include "services/tests/SoapPrueba.h"
#include "app/Aplicacion.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Built on the same root that SetUp stores in RaizContratosServicios, so the elements in the reply
// belong to the contract namespace the program is configured with.
const QString kWeb = kRaizPrueba + "/2004/07/ServicesZavo.DataCommon.WebClases";

// The account id is fixed at 7, which the accepted offer later expects in IdUsuarioGestion. Tests
// pass 17013, above the 16205 set in SetUp, so the reply counts as a newer version.
QByteArray ofrece(int version) {
    return SobrePrueba("ComprobarActualizacion",
                       "<ComprobarActualizacionResult xmlns:b=\"" + kWeb.toUtf8() +
                           "\"><b:IdUsuario>7</b:IdUsuario><b:VersionDisponible>" + QByteArray::number(version) +
                           "</b:VersionDisponible></ComprobarActualizacionResult>");
}

class ChequeoActualizacionTest : public ::testing::Test {
public:
protected:
    void SetUp() override {
        platform::instalarDialogos(&dialogos);
        a.DiscoPrograma = dir.path();
        a.RutaRaiz = "/RAIZ";
        a.DiscoLocal = dir.path();
        a.RutaRaizLocal = "/LOCAL";
        a.VersionPrograma = 16205;
        a.UsuarioZavo = "U1234";
        a.EspacioServicios = kTnsPrueba;
        a.RaizContratosServicios = kRaizPrueba;
        a.ProgramaActualizador = "/opt/actualizador/actualiza";
        QDir().mkpath(dir.path() + "/RAIZ/QBXIMP");
        // This path is DiscoPrograma plus RutaRaiz plus the program folder. The tests that silence
        // a version or empty the account open the same file again.
        QFile f(dir.path() + "/RAIZ/QBXIMP/QBXIMP.QBX");
        f.open(QIODevice::WriteOnly);
        f.write("USUZAVO=U1234\r\nPASSZAVO=PW12\r\n");
        f.close();
        chequeo = std::make_unique<TChequeoActualizacion>();
        // Just the first text is kept, in order of arrival: avisos[0] is the notice of the start
        // and avisos[1] the outcome.
        chequeo->Aviso = [this](const QString& t, const QString&) { avisos << t; };
        chequeo->Terminar = [this] { ++terminado; };
        chequeo->Acciones.IniciarPrograma = [this](const QString& p, const QStringList& args) {
            // The bar makes argument limits visible: two arguments a and b would be stored as
            // "a|b". An expected text without a bar therefore also proves that the arguments were
            // not split.
            iniciados << p + " " + args.join('|');
            return true;
        };
        chequeo->Acciones.RefrescarActualizador = [] {};
    }
    // The installed pointer refers to a member of this fixture, so it is withdrawn before that
    // member is destroyed.
    void TearDown() override { platform::instalarDialogos(nullptr); }
    // Runs `f` on the offer window once it is shown (modally).
    void alMostrarse(std::function<void(QWidget*)> f) {
        // Call this before the code that opens the window: the timer ticks inside the modal event
        // loop while the caller is blocked. Being a child of vigia, a timer whose window never
        // appears is deleted with the fixture.
        auto* t = new QTimer(&vigia);
        QObject::connect(t, &QTimer::timeout, t, [t, f] {
            if (QWidget* v = QApplication::activeModalWidget()) {
                // Stopped before f runs, since f may process events itself and another tick would
                // run it twice. Deletion is deferred because this lambda is still executing from
                // the timer's own signal.
                t->stop();
                t->deleteLater();
                f(v);
            }
        });
        t->start(30);
    }
    // Processes events until `hecho` or `ms` pass.
    static void esperar(const std::function<bool()>& hecho, int ms) {
        QElapsedTimer t;
        t.start();
        // Running out of time is not reported, so callers must assert the awaited condition
        // themselves.
        while (!hecho() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    QObject vigia;
    QTemporaryDir dir;
    platform::DialogosGuion dialogos;
    TAplicacion a;
    std::unique_ptr<TChequeoActualizacion> chequeo;
    QStringList avisos, iniciados;
    int terminado = 0;
    TDatosChequearActualizacion datos;
};

} // namespace

TEST_F(ChequeoActualizacionTest, ASlowServerNeverHoldsTheStart) {
    ServidorSoapPrueba srv([](const PeticionPrueba&) { return RespuestaPrueba{.cuerpo = ofrece(17013), .esperaMs = 8000}; });
    a.UrlServicioUsuarios = srv.base();
    // The limit of 1 s falls well before the 5 s wait below, and the reply comes after 8 s, so the
    // second notice can come from the limit but not from the server.
    chequeo->SegundosMaximos = 1;
    QElapsedTimer t;
    t.start();
    chequeo->Iniciar(a, datos);
    EXPECT_LT(t.elapsed(), 500);
    EXPECT_EQ(avisos, QStringList{QString::fromUtf8("Comprobando si hay actualizaciones...")});
    esperar([&] { return avisos.size() > 1; }, 5000);
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_TRUE(avisos[1].startsWith("No se ha podido comprobar si hay actualizaciones")) << avisos[1].toStdString();
    EXPECT_TRUE(avisos[1].contains("no ha respondido a tiempo")) << avisos[1].toStdString();
    EXPECT_EQ(terminado, 0);
    EXPECT_TRUE(iniciados.isEmpty());
}

TEST_F(ChequeoActualizacionTest, ClosingDuringTheCheckEndsItAtOnce) {
    ServidorSoapPrueba srv([](const PeticionPrueba&) { return RespuestaPrueba{.cuerpo = ofrece(17013), .esperaMs = 8000}; });
    a.UrlServicioUsuarios = srv.base();
    chequeo->Iniciar(a, datos);
    // Lets events run for a moment, so that the check is under way when it is destroyed.
    QTest::qWait(200);
    QElapsedTimer t;
    t.start();
    chequeo.reset();
    // The server answers after 8 s: closing does not wait for it (the
    // bound leaves room for a loaded machine).
    EXPECT_LT(t.elapsed(), 4000);
}

TEST_F(ChequeoActualizacionTest, NoServiceConfiguredIsSaidWithoutAsking) {
    a.UrlServicioUsuarios = "http://usuarios.servicios-qbx.invalid";
    chequeo->Iniciar(a, datos);
    // Compared with no waiting in between: the notice must be given within Iniciar, and it must be
    // the sole one, without the usual notice of the start.
    EXPECT_EQ(avisos, QStringList{QString::fromUtf8(
                          "Comprobación de actualizaciones desactivada: no hay servicio de cuentas configurado")});
    EXPECT_FALSE(chequeo->EnCurso());
}

TEST_F(ChequeoActualizacionTest, TheOfferWindowAcceptedStartsTheUpdater) {
    ServidorSoapPrueba srv([](const PeticionPrueba&) { return RespuestaPrueba{.cuerpo = ofrece(17013)}; });
    a.UrlServicioUsuarios = srv.base();
    QString caption, disponible;
    alMostrarse([&](QWidget* v) {
        // Copied while the window is open; the assertions run after it has closed.
        caption = v->windowTitle();
        disponible = v->findChild<QLabel*>("LabelVersionDisponible")->text();
        // A new account typed in, then "Actualizar" clicked.
        auto* usuario = v->findChild<QLineEdit*>("CampoUsuario");
        usuario->setFocus();
        // Selecting first makes the typed account replace whatever the field already holds.
        usuario->selectAll();
        QTest::keyClicks(usuario, "u5555");
        QTest::mouseClick(v->findChild<QPushButton*>("BotonActualizar"), Qt::LeftButton);
    });
    chequeo->Iniciar(a, datos);
    esperar([&] { return terminado > 0; }, 8000);
    EXPECT_EQ(caption, QString::fromUtf8("Nueva actualización disponible"));
    // 17013 is shown as 17, 0 and 13: the last three digits split into one and two.
    EXPECT_TRUE(disponible.endsWith("17.0.13")) << disponible.toStdString();
    EXPECT_EQ(iniciados, QStringList{"/opt/actualizador/actualiza QBXIMP17013 3"});
    EXPECT_EQ(terminado, 1);
    EXPECT_EQ(a.UsuarioZavo, "U5555"); // upper case, stored
    EXPECT_EQ(a.IdUsuarioGestion, 7);
}

TEST_F(ChequeoActualizacionTest, NotRemindingSilencesTheVersion) {
    ServidorSoapPrueba srv([](const PeticionPrueba&) { return RespuestaPrueba{.cuerpo = ofrece(17013)}; });
    a.UrlServicioUsuarios = srv.base();
    // Prepared before Iniciar, because the click is handled inside the modal loop, with no later
    // chance to supply an answer.
    dialogos.responder({false});
    bool cerrada = false;
    alMostrarse([&](QWidget* v) {
        QTest::mouseClick(v->findChild<QPushButton*>("BotonRecordar"), Qt::LeftButton);
        cerrada = true;
    });
    chequeo->Iniciar(a, datos);
    esperar([&] { return cerrada && avisos.size() > 1; }, 8000);
    EXPECT_TRUE(cerrada);
    EXPECT_EQ(terminado, 0);
    EXPECT_TRUE(iniciados.isEmpty());
    QFile f(dir.path() + "/RAIZ/QBXIMP/QBXIMP.QBX");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("NOACT17013=*"));
}

TEST_F(ChequeoActualizacionTest, TheCustomerAccountPromptIsTypedAndAccepted) {
    a.FAplicacion = "QBXIMP";
    a.UsuarioZavo.clear();
    QFile f(dir.path() + "/RAIZ/QBXIMP/QBXIMP.QBX");
    // Opening for writing alone truncates the file, dropping the account and password written by
    // SetUp. With UsuarioZavo cleared too, the prompt starts with nothing to fill in.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    TCuentaTecleada c = PrepararCuentaCliente(a);
    bool visto = false;
    alMostrarse([&](QWidget* w) {
        auto* v = qobject_cast<TVentanaUsuarioPassword*>(w);
        ASSERT_NE(v, nullptr);
        // A widget has keyboard focus only in the active window, so the focus checks below depend
        // on this activation.
        QApplication::setActiveWindow(v);
        EXPECT_TRUE(QTest::qWaitForWindowActive(v));
        EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Identificación de usuario"));
        EXPECT_TRUE(v->CampoUsuario->hasFocus());
        // "Acceder" with an empty field stays and says why.
        QTest::mouseClick(v->BotonAcceso, Qt::LeftButton);
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8("Debe indicar su Clave de Usuario y Contraseña")});
        QTest::keyClicks(v->CampoUsuario, "u98765"); // six at most, upper case
        QTest::keyClick(v->CampoUsuario, Qt::Key_Tab);
        EXPECT_TRUE(v->CampoPassword->hasFocus());
        QTest::keyClicks(v->CampoPassword, "ab12cd"); // four at most
        QDir().mkpath(QDir::temp().filePath("qbx_ventanas"));
        v->grab().save(QDir::temp().filePath("qbx_ventanas/cuenta_cliente.png"));
        visto = true;
        QTest::mouseClick(v->BotonAcceso, Qt::LeftButton);
    });
    EXPECT_TRUE(PedirCuentaCliente(a, c));
    // An ASSERT that fails in the lambda leaves just the lambda, so this flag shows that it got as
    // far as the final click.
    EXPECT_TRUE(visto);
    EXPECT_EQ(c.Usuario, "U98765");
    EXPECT_EQ(c.Password, "AB12");
    EXPECT_EQ(a.UsuarioZavo, "U98765");
    EXPECT_EQ(PasswordClienteGuardada(a), "AB12");

    // Esc closes it without accepting.
    TCuentaTecleada otra = PrepararCuentaCliente(a);
    alMostrarse([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_FALSE(PedirCuentaCliente(a, otra));
}
