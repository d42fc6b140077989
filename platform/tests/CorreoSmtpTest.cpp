// SMTP with STARTTLS and login against a real local server whose certificate
// the test makes (openssl).

#include "platform/CorreoSmtp.h"
#include "platform/testsupport/ServidorSmtp.h"
#include "platform/testsupport/ServidorSmtpCallado.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

platform::MensajeCorreo MensajePrueba() {
    platform::MensajeCorreo m;
    m.origen = "asesoria@example.com";
    m.destinos = {"cliente@example.com"};
    m.asunto = "Modelo 111";
    m.cuerpo = "Adjunto";
    return m;
}

class CorreoTls : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        fallo.clear();
        // The server's certificate, and another one that did not sign it.
        for (const QString& nombre : {QString("cert"), QString("otro")}) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                                dir->filePath(nombre + "_clave.pem"), "-out", dir->filePath(nombre + ".pem")});
            if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
                fallo = "openssl is required (scripts/deps): " + p.errorString().toStdString() + "\n" +
                        p.readAll().toStdString();
                return;
            }
        }
    }
    // A failure in SetUpTestSuite would only mark the tests skipped: each test fails on it instead.
    void SetUp() override { ASSERT_TRUE(fallo.empty()) << fallo; }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    static QStringList Tls() {
        return {dir->filePath("cert.pem"), dir->filePath("cert_clave.pem"), "asesoria", "cl@ve secreta"};
    }
    platform::ServidorSmtp Servidor(int puerto) const {
        platform::ServidorSmtp s;
        s.host = "127.0.0.1";
        s.puerto = puerto;
        s.tls = true;
        s.autenticar = true;
        s.usuario = "asesoria";
        s.clave = "cl@ve secreta";
        s.certificadosCA = dir->filePath("cert.pem");
        s.segundos = 20;
        return s;
    }
    platform::MensajeCorreo Mensaje() const { return MensajePrueba(); }
    static QTemporaryDir* dir;
    static std::string fallo;
};

QTemporaryDir* CorreoTls::dir = nullptr;
std::string CorreoTls::fallo;

} // namespace

TEST_F(CorreoTls, ConStarttlsYUsuario) {
    pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR, Tls());
    ASSERT_NE(servidor.Puerto(), 0) << "python3-aiosmtpd is required (scripts/deps)";
    const QString e = platform::EnviarCorreoSmtp(Servidor(servidor.Puerto()), Mensaje());
    ASSERT_TRUE(e.isEmpty()) << e.toStdString();
    EXPECT_EQ(servidor.Mensaje(1)["asunto"].toString(), "Modelo 111");
}

TEST_F(CorreoTls, ClaveErroneaCertificadoNoFiableYSinTlsFallan) {
    pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR, Tls());
    ASSERT_NE(servidor.Puerto(), 0);
    platform::ServidorSmtp s = Servidor(servidor.Puerto());
    s.clave = "otra";
    QString e = platform::EnviarCorreoSmtp(s, Mensaje());
    EXPECT_TRUE(e.startsWith(
        QString::fromUtf8("El servidor de correo ha rechazado el usuario o la contraseña")))
        << e.toStdString();
    EXPECT_TRUE(e.contains(QString::fromUtf8("\nCompruebe el usuario y la contraseña SMTP")))
        << e.toStdString();
    s = Servidor(servidor.Puerto());
    s.certificadosCA = dir->filePath("otro.pem"); // not the server's certificate
    e = platform::EnviarCorreoSmtp(s, Mensaje());
    EXPECT_TRUE(e.section('\n', 0, 0).endsWith("no es de confianza")) << e.toStdString();
    s = Servidor(servidor.Puerto());
    s.tls = false; // the server wants STARTTLS before anything
    e = platform::EnviarCorreoSmtp(s, Mensaje());
    EXPECT_TRUE(e.startsWith(QString::fromUtf8("El servidor de correo pide conexión segura")))
        << e.toStdString();
    EXPECT_FALSE(e.contains("cl@ve secreta"));
    EXPECT_EQ(servidor.Recibidos(), 0);
}


// However the server stalls, the send ends within its time-out, and the
// message names that time-out.
TEST(CorreoSmtp, UnServidorParadoSeEsperaSoloElTiempoIndicado) {
    const struct {
        const char* paso;
        QList<QByteArray> respuestas;
    } casos[] = {
        {"sin saludo", {}},
        {"tras el saludo", {"220 correo.example.com"}},
        {"tras el remitente", {"220 correo.example.com", "250 correo.example.com", "250 ok"}},
        {"tras el mensaje",
         {"220 correo.example.com", "250 correo.example.com", "250 ok", "250 ok", "354 adelante"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.paso);
        pruebas::ServidorSmtpCallado servidor(c.respuestas);
        platform::ServidorSmtp s;
        s.host = "127.0.0.1";
        s.puerto = servidor.Puerto();
        s.segundos = 2;
        QElapsedTimer t;
        t.start();
        const QString e = platform::EnviarCorreoSmtp(s, MensajePrueba());
        EXPECT_LT(t.elapsed(), 3500);
        EXPECT_TRUE(e.contains("no ha respondido en 2 segundos")) << e.toStdString();
    }
}

// Each failure of the exchange is said in Spanish, as what it is, with what
// to do on a second line; the server's own answer follows when it gave one.
TEST(CorreoSmtp, CadaFalloSeDiceEnEspanolYConQueHacer) {
    const struct {
        const char* caso;
        QList<QByteArray> respuestas;
        bool tls;
        QString dice;
        QString hacer;
    } casos[] = {
        {"destinatario rechazado",
         {"220 prueba ESMTP", "250 prueba", "250 bien",
          "550 5.1.1 <nadie@example.com>: User unknown"},
         false,
         QString::fromUtf8("El servidor de correo ha rechazado el destinatario. Respuesta del "
                           "servidor: 550 5.1.1"),
         QString::fromUtf8("Compruebe la dirección del destinatario")},
        {"remitente rechazado",
         {"220 prueba ESMTP", "250 prueba", "553 5.7.1 Sender address rejected"},
         false,
         QString::fromUtf8(
             "El servidor de correo ha rechazado el remitente. Respuesta del servidor: 553"),
         QString::fromUtf8("Compruebe la dirección de origen")},
        {"sin STARTTLS",
         {"220 prueba ESMTP", "250 prueba"},
         true,
         QString::fromUtf8("no admite la conexión segura (STARTTLS)"),
         QString::fromUtf8("Desmarque la conexión segura")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        pruebas::ServidorSmtpCallado servidor(c.respuestas);
        platform::ServidorSmtp s;
        s.host = "127.0.0.1";
        s.puerto = servidor.Puerto();
        s.tls = c.tls;
        s.segundos = 3;
        const QString e = platform::EnviarCorreoSmtp(s, MensajePrueba());
        ASSERT_TRUE(e.contains('\n')) << e.toStdString();
        EXPECT_TRUE(e.section('\n', 0, 0).contains(c.dice)) << e.toStdString();
        EXPECT_TRUE(e.section('\n', 1).startsWith(c.hacer)) << e.toStdString();
        for (const char* ingles : {"failed", "not supported", "timeout", "Couldn't"})
            EXPECT_FALSE(e.contains(ingles)) << e.toStdString();
    }
    // Nobody listens on the port: the server and its port are named.
    int puerto = 0;
    {
        pruebas::ServidorSmtpCallado cerrado({});
        puerto = cerrado.Puerto();
    }
    platform::ServidorSmtp s;
    s.host = "127.0.0.1";
    s.puerto = puerto;
    s.segundos = 3;
    const QString e = platform::EnviarCorreoSmtp(s, MensajePrueba());
    EXPECT_EQ(e.section('\n', 0, 0),
              QString::fromUtf8("No se puede conectar con el servidor de correo 127.0.0.1:%1")
                  .arg(puerto));
    EXPECT_TRUE(e.section('\n', 1).startsWith("Compruebe el servidor y el puerto SMTP"))
        << e.toStdString();
}

// An address that is not one never reaches the server: the send is
// refused, naming it.
TEST(CorreoSmtp, UnaDireccionQueNoLoEsNoSeEnvia) {
    const struct {
        QString direccion;
        bool valida;
    } casos[] = {
        {"cliente@example.com", true},
        {"  juan.perez+303@correo.example.es ", true},
        {"no valido", false},
        {"no valido@example.com", false},
        {"sinarroba.example.com", false},
        {"a@b@example.com", false},
        {"@example.com", false},
        {"cliente@", false},
        {"cliente@localhost", false},
        {"cliente@example..com", false},
        {"<cliente@example.com>", false},
        {"cliente@example.com\r\nRCPT TO:<otro@example.com>", false},
        {"", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(platform::DireccionCorreoValida(c.direccion), c.valida)
            << c.direccion.toStdString();
    pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NE(servidor.Puerto(), 0) << "python3-aiosmtpd is required (scripts/deps)";
    platform::ServidorSmtp s;
    s.host = "127.0.0.1";
    s.puerto = servidor.Puerto();
    platform::MensajeCorreo m = MensajePrueba();
    m.destinos = {"cliente@example.com", "no valido"};
    const QString e = platform::EnviarCorreoSmtp(s, m);
    EXPECT_EQ(e, QString::fromUtf8("La dirección de correo «no valido» no es válida\n"
                                   "Compruebe la dirección del destinatario"));
    m = MensajePrueba();
    m.origen = "asesoria";
    EXPECT_TRUE(platform::EnviarCorreoSmtp(s, m).startsWith(
        QString::fromUtf8("La dirección de origen «asesoria»")));
    EXPECT_EQ(servidor.Recibidos(), 0);
    // The same server takes a good one.
    EXPECT_TRUE(platform::EnviarCorreoSmtp(s, MensajePrueba()).isEmpty());
    EXPECT_EQ(servidor.Recibidos(), 1);
}
