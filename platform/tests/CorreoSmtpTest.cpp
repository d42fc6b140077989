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
    EXPECT_FALSE(platform::EnviarCorreoSmtp(s, Mensaje()).isEmpty());
    s = Servidor(servidor.Puerto());
    s.certificadosCA = dir->filePath("otro.pem"); // not the server's certificate
    EXPECT_FALSE(platform::EnviarCorreoSmtp(s, Mensaje()).isEmpty());
    s = Servidor(servidor.Puerto());
    s.tls = false; // the server wants STARTTLS before anything
    EXPECT_FALSE(platform::EnviarCorreoSmtp(s, Mensaje()).isEmpty());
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
