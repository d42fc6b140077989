// Mail over SMTP against a real local server, and the agency's addresses.

#include "common/Correo.h"

#include "app/Aplicacion.h"
#include "platform/CorreoSmtp.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/ServidorSmtp.h"
#include "platform/testsupport/ServidorSmtpCallado.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
        QList<QByteArray> respuestas{"220 prueba ESMTP", "250 prueba", "250 bien", "250 bien", "354 adelante"};
        if (!c.final.isEmpty())
            respuestas << c.final;
        pruebas::ServidorSmtpCallado servidor(respuestas);
        ASSERT_NE(servidor.Puerto(), 0);
        app.ServidorSMTP = "127.0.0.1";
        app.PuertoSMTP = servidor.Puerto();
        app.SegundosSMTP = 2;
        dialogos.limpiar();
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_TRUE(EnviarEMail("a@example.com", "Asunto", "Cuerpo", QString()));
        EXPECT_LT(reloj.elapsed(), 3500) << c.aviso.toStdString(); // the time-out bounds the whole send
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
    EXPECT_EQ(
        avisos[0],
        QString::fromUtf8("No se puede conectar con el servidor de correo 127.0.0.1:%1|Compruebe "
                          "el servidor y el puerto SMTP y que el servidor está en marcha")
            .arg(puerto));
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

// Mail to something that is no address is refused before the server is
// asked, and never reported as sent.
TEST_F(Correo, UnaDireccionNoValidaNoSeDaPorEnviada) {
    pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NE(servidor.Puerto(), 0) << "python3-aiosmtpd is required (scripts/deps)";
    app.ServidorSMTP = "127.0.0.1";
    app.PuertoSMTP = servidor.Puerto();
    EXPECT_TRUE(EnviarEMail("no valido", "Asunto", "Cuerpo", QString()));
    EXPECT_EQ(dialogos.avisos(),
              (QStringList{
                  QString::fromUtf8("La dirección de correo «no valido» no es válida|Compruebe la "
                                    "dirección del destinatario"),
                  QString::fromUtf8("Se ha producido un error al enviar el correo electrónico")}));
    EXPECT_EQ(servidor.Recibidos(), 0);
    // One bad address among good ones sends none.
    dialogos.limpiar();
    EXPECT_TRUE(EnviarEMail("a@example.com; b@", "Asunto", "Cuerpo", QString()));
    EXPECT_EQ(servidor.Recibidos(), 0);
    EXPECT_FALSE(dialogos.avisos().join("/").contains("correctamente"));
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
