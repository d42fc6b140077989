// Mail over SMTP against a real local server, and the agency's addresses.

#include "common/Correo.h"

#include "app/Aplicacion.h"
#include "platform/CorreoSmtp.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/ServidorSmtp.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

class Correo : public ::testing::Test {
protected:
    void SetUp() override {
        anterior_ = platform::instalarDialogos(&dialogos);
        app.OrigenSMTP = "asesoria@example.com";
    }
    void TearDown() override {
        platform::instalarDialogos(anterior_);
        EnvioSilencioso = false;
    }
    QString Fichero(const QString& nombre, const QByteArray& datos) {
        const QString ruta = dir.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
        return ruta;
    }

    TAplicacion app;
    platform::DialogosGuion dialogos;
    QTemporaryDir dir;

private:
    platform::ServicioDialogos* anterior_ = nullptr;
};

// A mail server on a local port that takes the message and then answers
// with `final` after its data, or, when `final` is empty, never answers
// again (it holds the line open until the client leaves).
class ServidorQueCalla {
public:
    explicit ServidorQueCalla(QByteArray final) : final_(std::move(final)) {
        escucha_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in d{};
        d.sin_family = AF_INET;
        d.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof d;
        if (::bind(escucha_, reinterpret_cast<sockaddr*>(&d), sizeof d) == 0 && ::listen(escucha_, 1) == 0 &&
            ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&d), &largo) == 0)
            puerto_ = ntohs(d.sin_port);
        hilo_ = std::thread([this] { atender(); });
    }
    ~ServidorQueCalla() {
        fin_ = true;
        hilo_.join();
        ::close(escucha_);
    }
    int Puerto() const { return puerto_; }

private:
    // Waits for data for a tenth of a second at most, so that the end of the
    // test is seen; false when the line closed or the test ended.
    bool leer(int s, QByteArray& b) {
        while (!fin_) {
            pollfd p{s, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char t[4096];
            const ssize_t n = ::recv(s, t, sizeof t, 0);
            if (n <= 0)
                return false;
            b.append(t, n);
            return true;
        }
        return false;
    }
    void atender() {
        int s = -1;
        while (!fin_ && s < 0) {
            pollfd p{escucha_, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0)
                s = ::accept(escucha_, nullptr, nullptr);
        }
        if (s < 0)
            return;
        auto enviar = [s](const QByteArray& t) { (void)!::send(s, t.constData(), size_t(t.size()), MSG_NOSIGNAL); };
        enviar("220 prueba ESMTP\r\n");
        QByteArray b;
        bool datos = false;
        while (leer(s, b)) {
            if (datos) {
                if (!b.contains("\r\n.\r\n"))
                    continue;
                if (!final_.isEmpty())
                    enviar(final_ + "\r\n");
                while (leer(s, b)) // silent from here on
                    b.clear();
                break;
            }
            qsizetype fin;
            while ((fin = b.indexOf("\r\n")) >= 0) {
                const QByteArray orden = b.left(fin).toUpper();
                b.remove(0, fin + 2);
                if (orden.startsWith("EHLO") || orden.startsWith("HELO"))
                    enviar("250 prueba\r\n");
                else if (orden.startsWith("DATA")) {
                    enviar("354 adelante\r\n");
                    datos = true;
                    break;
                } else
                    enviar("250 bien\r\n");
            }
        }
        ::close(s);
    }

    QByteArray final_;
    int escucha_ = -1;
    int puerto_ = 0;
    std::atomic<bool> fin_{false};
    std::thread hilo_;
};

} // namespace

// Every wait on the server is bounded by the workstation's time-out, and a
// failure says why, in the server's own words when it gave them.
TEST_F(Correo, UnServidorQueNoRespondeTrasLosDatosNoRetieneElEnvio) {
    const struct {
        QByteArray final;
        QString aviso;
    } casos[] = {
        {"", "no ha respondido en 2 segundos"},
        {"554 5.7.1 Mensaje rechazado por la politica del dominio", "554 5.7.1 Mensaje rechazado por la politica del dominio"},
    };
    for (const auto& c : casos) {
        ServidorQueCalla servidor(c.final);
        ASSERT_NE(servidor.Puerto(), 0);
        app.ServidorSMTP = "127.0.0.1";
        app.PuertoSMTP = servidor.Puerto();
        app.SegundosSMTP = 2;
        dialogos.limpiar();
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_TRUE(EnviarEMail("a@example.com", "Asunto", "Cuerpo", QString()));
        EXPECT_LT(reloj.elapsed(), 10000) << c.aviso.toStdString();
        const QStringList avisos = dialogos.avisos();
        ASSERT_EQ(avisos.size(), 2) << avisos.join(" / ").toStdString();
        EXPECT_TRUE(avisos[0].contains(c.aviso)) << avisos[0].toStdString();
        EXPECT_EQ(avisos[1], "Se ha producido un error al enviar el correo electrónico");
        EXPECT_FALSE(dialogos.procesoAbierto());
    }
}

TEST_F(Correo, SinServidorSeAvisaAunEnSilencio) {
    EnvioSilencioso = true;
    EXPECT_TRUE(EnviarEMail("a@example.com", "Asunto", "Cuerpo", QString()));
    EXPECT_EQ(dialogos.avisos(),
              QStringList{"No se han configurado los parámetros para realizar envíos por e-mail"});
}

TEST_F(Correo, AdjuntoQueNoExiste) {
    app.ServidorSMTP = "127.0.0.1";
    EXPECT_TRUE(EnviarEMail("a@example.com", "Asunto", "Cuerpo", dir.filePath("no.pdf")));
    EXPECT_EQ(dialogos.avisos(), QStringList{"El documento adjunto no existe|No se ha enviado el mensaje"});
}

TEST_F(Correo, ConexionRechazadaEsUnErrorClaro) {
    // The port of a server that has stopped: nobody listens there now.
    int puerto = 0;
    {
        pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR);
        ASSERT_NE(servidor.Puerto(), 0);
        puerto = servidor.Puerto();
    }
    app.ServidorSMTP = "127.0.0.1";
    app.PuertoSMTP = puerto;
    EXPECT_TRUE(EnviarEMail("a@example.com", "Asunto", "Cuerpo", QString()));
    const QStringList avisos = dialogos.avisos();
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_TRUE(avisos[0].contains("onnect")) << avisos[0].toStdString();
    EXPECT_EQ(avisos[1], "Se ha producido un error al enviar el correo electrónico");
    EXPECT_FALSE(dialogos.procesoAbierto());
}

TEST_F(Correo, CarpetaDeAdjuntosYCopia) {
    pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NE(servidor.Puerto(), 0) << "python3-aiosmtpd is required (scripts/deps)";
    app.ServidorSMTP = "127.0.0.1";
    app.PuertoSMTP = servidor.Puerto();
    app.CopiaCorreo = true;
    app.CopiaEmail = "archivo@example.com";
    app.CopiaAsunto = "[Copia]";
    QDir(dir.path()).mkdir("adjuntos");
    Fichero("adjuntos/uno.txt", "uno");
    Fichero("adjuntos/dos.pdf", "%PDF-1.4 dos");
    QDir(dir.path()).mkpath("adjuntos/sub");
    Fichero("adjuntos/sub/no.txt", "no");
    EXPECT_FALSE(EnviarEMail("a@example.com; b@example.com", "Declaración 303 – 1T", "Línea 1\nLínea 2",
                             "*" + dir.filePath("adjuntos")));
    const QJsonObject m = servidor.Mensaje(1);
    EXPECT_EQ(m["asunto"].toString(), "Declaración 303 – 1T");
    EXPECT_EQ(m["para"].toArray().size(), 2);
    EXPECT_TRUE(m["cuerpo"].toString().contains("Línea 2"));
    EXPECT_EQ(m["adjuntos"].toArray().size(), 2);
    const QJsonObject copia = servidor.Mensaje(2);
    EXPECT_EQ(copia["asunto"].toString(), "[Copia] Declaración 303 – 1T");
    EXPECT_EQ(copia["para"].toArray().at(0).toString(), "archivo@example.com");
    EXPECT_EQ(dialogos.avisos().last(),
              "Se ha enviado correctamente el correo electrónico a la cuenta|a@example.com; b@example.com");
}

TEST_F(Correo, CarpetaVaciaEnviaSinAdjuntos) {
    pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NE(servidor.Puerto(), 0);
    app.ServidorSMTP = "127.0.0.1";
    app.PuertoSMTP = servidor.Puerto();
    EnvioSilencioso = true;
    QDir(dir.path()).mkdir("vacia");
    EXPECT_FALSE(EnviarEMail("a@example.com", "Asunto", "Cuerpo", "*" + dir.filePath("vacia")));
    EXPECT_EQ(servidor.Mensaje(1)["adjuntos"].toArray().size(), 0);
    EXPECT_TRUE(dialogos.avisos().isEmpty());
}

TEST(MensajeCorreo, LasCabecerasNoSePuedenPartir) {
    platform::MensajeCorreo m;
    m.origen = "yo@example.com\r\nBcc: otro@example.com";
    m.destinos = {"a@example.com>\r\nX-Inyectada: 1"};
    m.asunto = "Hola\r\nBcc: otro@example.com";
    const QByteArray s = platform::ComponerMensaje(m);
    EXPECT_FALSE(s.contains("\r\nBcc:"));
    EXPECT_FALSE(s.contains("\r\nX-Inyectada"));
}

TEST(DireccionAgencia, PaginasPorModeloYEjercicio) {
    const TDireccionesAgencia& d = DireccionesAgencia();
    const QString servurls = "/static_files/common/internet/dep/aplicaciones/ov/servurls.html";
    EXPECT_EQ(DireccionWebAgencia(2015, 111, "F.111", false),
              d.presentacion1 + servurls + "?WEB=INTERNET&PRG=111&EJE=0001&URL=PIR&EXT=?FIC=F.111");
    EXPECT_EQ(DireccionWebAgencia(2015, 111, "F.111", true),
              d.presentacion2 + servurls + "?WEB=INTERNET&PRG=111&EJE=0001&URL=BOR&EXT=?FIC=F.111");
    EXPECT_TRUE(DireccionWebAgencia(2014, 111, "F", false).contains("EJE=0000"));
    EXPECT_TRUE(DireccionWebAgencia(2020, 111, "F", false).contains("EJE=0002"));
    EXPECT_EQ(DireccionWebAgencia(2009, 347, "F", false), d.inicio);
    EXPECT_EQ(DireccionWebAgencia(2024, 130, "F", false), d.sede + "/AEAT.sede/tramitacion/G601.shtml");
    EXPECT_EQ(DireccionWebAgencia(2024, 303, "F.303", true), d.presentacion2 + "/es13/h/ie13030b.html?fic=F.303");
    EXPECT_EQ(DireccionWebAgencia(2012, 190, "F", true),
              d.presentacion2 + "/es13/h/servurli.html?WEB=INTERNET&PRG=190&EJE=2012&URL=DUV&EXT=?FIC=F");
    EXPECT_EQ(DireccionWebModelo(2024, 390, "F"), DireccionWebAgencia(2024, 390, "F", false));
    EXPECT_TRUE(DireccionWebAgencia(2024, 390, "F", true).contains("URL=DUV"));
    // A file name never adds parameters to the address.
    EXPECT_FALSE(DireccionWebAgencia(2024, 303, "a&URL=x#y", false).contains("&URL=x"));
    for (const QString& a : {DireccionWebAgencia(2024, 202, "F", false), DireccionWebAgencia(2010, 180, "F", false)})
        EXPECT_TRUE(a.startsWith("https://")) << a.toStdString();
}

TEST(CodificarParametro, SustituyeDigitosYNuncaLlevaSecretos) {
    TAplicacion app;
    app.PasswordSMTP = "s3creto";
    EXPECT_EQ(CodificarParametro("12345", ""), "par=31095");
    EXPECT_EQ(CodificarParametro("A 1", "0"), "par=A%203-7");
    EXPECT_EQ(CodificarParametro("s3creto", ""), "");
    EXPECT_EQ(CodificarParametro("123", "s3creto"), "");
}
