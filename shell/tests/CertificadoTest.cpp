// The digital certificate: a PKCS#12 file made with openssl in the test is
// read with its password (holder, issuer, expiry), a wrong password and a
// file that is no certificate are refused; the window, driven with keys and
// clicks, shows the holder, refuses a wrong password without storing
// anything and stores a right one protected, never in clear.

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "platform/CertificadoPkcs12.h"
#include "platform/Dialogos.h"
#include "shell/VentanaCertificado.h"

#include "platform/testsupport/Listas.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A certificate of `dias` days for "ANA GARCIA", exported with `clave`.
QString CrearCertificado(const QTemporaryDir& dir, const QString& clave, int dias = 30) {
    // Key, certificate and PKCS#12 container all live in the temporary folder and vanish with it.
    const QString k = dir.filePath("k.pem"), c = dir.filePath("c.pem"), p = dir.filePath("cert.p12");
    QProcess req;
    // "-nodes" leaves the key unencrypted so that openssl does not stop to ask for a passphrase;
    // "-x509" makes the certificate self-signed, without a separate authority.
    req.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", k, "-out", c, "-days",
                          QString::number(dias), "-subj", "/CN=ANA GARCIA/O=Pruebas"});
    // A missing openssl, a run over sixty seconds or an error code all give an empty path, which
    // SetUp turns into a clear failure.
    if (!req.waitForFinished(60000) || req.exitCode() != 0)
        return {};
    QProcess exp;
    exp.start("openssl", {"pkcs12", "-export", "-in", c, "-inkey", k, "-out", p, "-passout", "pass:" + clave});
    if (!exp.waitForFinished(60000) || exp.exitCode() != 0)
        return {};
    return p;
}

// GoogleTest builds a new fixture for each test, so the folder, the key file and the application
// state do not pass from one test to the next.
class Certificado : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        fichero = CrearCertificado(dir, "secreto");
        ASSERT_FALSE(fichero.isEmpty()) << "openssl could not make the test certificate";
        app.FAplicacion = "QBXIMP";
        app.NumeroUsuario = -1;
        // Disk and local root together form the folder where the CONFIG key file is looked up,
        // which keeps the real configuration of the machine out of the test.
        app.DiscoLocal = dir.path();
        app.RutaRaizLocal = "/LOCAL";
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/LOCAL"));
        QFile f(dir.path() + "/LOCAL/CONFIG.QBX");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One unrelated key is there from the start, so a refused save can be proved by finding
        // the file with this line alone.
        f.write("QBXIMP_USUARIO=3\r\n");
        f.close();
        // The previous service is kept and put back in TearDown, before the dialogos member it
        // would otherwise point to is destroyed.
        anterior = platform::instalarDialogos(&dialogos);
    }
    void TearDown() override { platform::instalarDialogos(anterior); }

    // Selecting everything first makes the new text replace the old one. The final Tab leaves the
    // field, and that is what makes the window read the certificate, so the labels can be checked
    // right after the call.
    static void Teclear(QLineEdit* e, const QString& texto) {
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    static void ElegirEnLista(QComboBox* c, int i) { pruebas::ElegirEnLista(c, i); }

    QTemporaryDir dir;
    QString fichero;
    TAplicacion app;
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
};

} // namespace

TEST_F(Certificado, ElFicheroSeLeeConSuContrasena) {
    // This file exists and can be read but is not PKCS#12, which separates "not a certificate"
    // from "cannot be read".
    QFile basura(dir.filePath("basura.p12"));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("no es un certificado");
    basura.close();
    // Each kind of failure has its own result, and an empty password counts as a wrong one, not as
    // a damaged file.
    const struct {
        QString ruta, clave;
        platform::LecturaCertificado esperado;
    } casos[] = {
        {fichero, "secreto", platform::LecturaCertificado::Correcta},
        {fichero, "otra", platform::LecturaCertificado::ClaveIncorrecta},
        {fichero, "", platform::LecturaCertificado::ClaveIncorrecta},
        {dir.filePath("no-existe.p12"), "secreto", platform::LecturaCertificado::FicheroIlegible},
        {basura.fileName(), "secreto", platform::LecturaCertificado::NoEsCertificado},
    };
    for (const auto& c : casos) {
        platform::DatosCertificado d;
        EXPECT_EQ(platform::LeerCertificadoPkcs12(c.ruta, c.clave, &d), c.esperado) << c.ruta.toStdString();
        // The data are examined only after a successful read; for the failures just the result
        // matters.
        if (c.esperado == platform::LecturaCertificado::Correcta) {
            EXPECT_EQ(d.titular, "ANA GARCIA");
            EXPECT_EQ(d.emisor, "ANA GARCIA"); // self-signed
            // The expected date follows the default of thirty days used when the certificate was
            // made.
            EXPECT_EQ(d.hasta, QDate::currentDate().addDays(30));
            EXPECT_FALSE(d.numeroSerie.isEmpty());
        }
    }
}

TEST_F(Certificado, LaVentanaMuestraElTitularRechazaLaClaveMalaYGuardaLaBuena) {
    TVentanaCertificado v(app);
    v.show();
    // Clicks, focus and the visibility of child panels need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    // No store on this platform: the installed panel says so.
    EXPECT_TRUE(v.PanelInstalados->isVisible());
    EXPECT_TRUE(v.AvisoAlmacen->text().contains("PKCS#12"));
    // Entry 1 is the certificate in a file; the panel for installed ones gives way to the one with
    // path and password. A failure inside the helper stops the test here.
    ASSERT_NO_FATAL_FAILURE(ElegirEnLista(v.TipoCertificado, 1));
    ASSERT_TRUE(v.PanelExportados->isVisible());
    EXPECT_FALSE(v.PanelInstalados->isVisible());

    // The hook is static and takes the place of the file dialog. It is cleared straight after the
    // click, because its lambda refers to this fixture and would outlive it.
    TVentanaCertificado::ElegirFichero = [&] { return fichero; };
    QTest::mouseClick(v.BotonBuscarCertificado, Qt::LeftButton);
    TVentanaCertificado::ElegirFichero = nullptr;
    EXPECT_EQ(v.FicheroCertificado->text(), fichero);
    EXPECT_TRUE(v.PasswordCertificado->hasFocus());

    // A wrong password: refused, nothing stored, the window stays open.
    Teclear(v.PasswordCertificado, "otra");
    // The label meant for the holder shows the reason when the certificate cannot be opened.
    EXPECT_EQ(v.EtiTitular->text(), QString::fromUtf8("La contraseña del certificado no es correcta"));
    QTest::mouseClick(v.BotonGrabar, Qt::LeftButton);
    EXPECT_TRUE(v.isVisible());
    ASSERT_EQ(dialogos.avisos().size(), 1);
    EXPECT_TRUE(dialogos.avisos()[0].contains(QString::fromUtf8("La contraseña del certificado no es correcta")));
    // The key file still holds its single original line, so the refused save wrote neither type
    // nor path.
    EXPECT_EQ(LeerConfiguracion("CONFIG", QString()), QStringList{"QBXIMP_USUARIO=3"});

    // The right one: holder and expiry shown, stored with F1.
    Teclear(v.PasswordCertificado, "secreto");
    EXPECT_EQ(v.EtiTitular->text(), "ANA GARCIA");
    EXPECT_EQ(v.EtiHasta->text(), QDate::currentDate().addDays(30).toString("dd/MM/yyyy"));
    // F1 saves and, the password now being right, closes the window.
    QTest::keyClick(&v, Qt::Key_F1);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.NomCertificado(), fichero);
    // The stored type is the list position plus one: entry 1 is saved as 2.
    EXPECT_EQ(app.TipoCertificado, 2);
    EXPECT_EQ(app.NumSerieFicheroCertificado, fichero);
    // In memory the password stays readable for the running program; only the copy in the key file
    // is protected.
    EXPECT_EQ(app.PassWordCertificado, "secreto");
    EXPECT_EQ(LeerClaveConfiguracion("CONFIG", "QBXIMP_TIPOCERTIFICADO"), "2");
    EXPECT_EQ(LeerClaveConfiguracion("CONFIG", "QBXIMP_FILECERTIFICADO"), fichero);
    const QString guardada = LeerClaveConfiguracion("CONFIG", "QBXIMP_PASSWORDCERTIFICADO");
    // The prefix marks the value as protected, which tells it apart from a password written as
    // plain text.
    EXPECT_TRUE(guardada.startsWith("QBXP1:")) << guardada.toStdString();
    EXPECT_FALSE(guardada.contains("secreto"));

    // Opened again, the choice is back, the password readable to this user.
    TVentanaCertificado otra(app);
    EXPECT_EQ(otra.TipoCertificado->currentIndex(), 1);
    EXPECT_EQ(otra.FicheroCertificado->text(), fichero);
    // A new window undoes the protection when it loads, and the holder below appears without
    // typing anything, so the stored path and password are enough to open the certificate.
    EXPECT_EQ(otra.PasswordCertificado->text(), "secreto");
    EXPECT_EQ(otra.EtiTitular->text(), "ANA GARCIA");
}
