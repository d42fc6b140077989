// The workstation settings: read from the three key files with their
// defaults, saved to the right file and key in the formats the start-up
// reads back, the running application updated, nothing written when nothing
// changed or when a text is refused.

#include "shell/LogicaPuesto.h"
#include "shell/VentanaBD.h"
#include "shell/VentanaPuesto.h"

#include "app/FicheroClaves.h"
#include "app/Aplicacion.h"
#include "app/Inicio.h"
#include "app/TablasMemoria.h"
#include "opening/BasesDatos.h"
#include "opening/ConexionBaseDatos.h"
#include "platform/ProteccionDatos.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "platform/testsupport/Ficheros.h"
#include "platform/testsupport/Listas.h"
#include "platform/testsupport/ServidorSmtp.h"
#include "common/Correo.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

class PuestoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // This user's protection key lives in the test's own folder.
        configAnterior = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + "/config"));
        platform::setRootOverride(raiz());
        QDir().mkpath(raiz() + "/QBXIMP/CONFIG");
        ASSERT_FALSE(app.Inicializar(TEntornoInicio{}));
        app.FBDatos = "EMP01";
    }
    void TearDown() override {
        platform::setRootOverride(QString());
        if (configAnterior.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configAnterior);
    }
    QByteArray configAnterior;

    QString raiz() const { return dir.path() + "/QBX"; }
    void escribir(const QString& relativa, const QString& texto) {
        pruebas::EscribirCp1252(raiz() + "/" + relativa, texto);
    }
    QString leer(const QString& relativa) {
        QFile f(raiz() + "/" + relativa);
        return f.open(QIODevice::ReadOnly) ? platform::fromCp1252(f.readAll()) : QString("<falta>");
    }
    QMap<QString, QString> ficheros() {
        return {{"CONFIG", leer("CONFIG.QBX")},
                {"INSTALL", leer("INSTALL.QBX")},
                {"QBXIMP", leer("QBXIMP/QBXIMP.QBX")}};
    }

    // Every value the window edits set to something other than its default.
    static TDatosPuesto completos() {
        TDatosPuesto d;
        d.impGrafica = "Laser planta 2";
        d.impListados = "Listados";
        d.servidorCorreo = 6;
        d.servidorSMTP = "smtp.despacho.example";
        d.puertoSMTP = 465;
        d.usuarioSMTP = "envios";
        d.passwordSMTP = "cl=ave%1";
        d.origenSMTP = "envios@despacho.example";
        d.autentificada = d.ssl = true;
        d.fecha = d.logotipo = d.usuario = d.pijama = true;
        d.margen = 150;
        d.openOffice = d.noActualizar = d.fijarFavoritos = d.pdfReader = true;
        d.copiaCorreo = true;
        d.copiaEmail = "archivo@despacho.example";
        d.copiaAsunto = "[copia]";
        d.menuClasico = true;
        d.formatoColor = true;
        d.colorEntrada = 255;
        d.colorGridActivo = 0x123456;
        d.desactivarCopias = true;
        d.tipoCopias = 2;
        d.conInstalacion = true;
        d.empresa = "Asesoría Núñez, S.L.";
        d.direccion = "C/ Mayor 1";
        d.postal = 8001;
        d.poblacion = "Barcelona";
        d.provincia = "Barcelona";
        d.nif = "B12345678";
        d.contrasena = "ABC123";
        return d;
    }

    QTemporaryDir dir;
    platform::DialogosGuion dialogos;
    TAplicacion app;
};

TEST_F(PuestoTest, SinFicherosCadaValorTomaSuDefecto) {
    TLogicaPuesto l(app);
    const TDatosPuesto d = l.Cargar();
    EXPECT_EQ(d, TDatosPuesto{});
    EXPECT_EQ(l.Prefijo(), "QBXIMP_");
    app.NumeroUsuario = 3;
    EXPECT_EQ(l.Prefijo(), "QBXIMP_3_");
    // A set not registered in the product's file is not edited, and a save
    // does not register it.
    TDatosPuesto datos = completos();
    QString error;
    ASSERT_TRUE(l.Grabar(d, datos, {}, &error));
    EXPECT_FALSE(leer("QBXIMP/QBXIMP.QBX").contains("BD"));
    escribir("QBXIMP/QBXIMP.QBX", "BDEMP01=X\r\n");
    EXPECT_TRUE(l.Cargar().conInstalacion);
    app.VersionRemota = true;
    EXPECT_FALSE(l.Cargar().conInstalacion);
}

TEST_F(PuestoTest, LoGrabadoLoLeeElArranqueYLaVentana) {
    escribir("CONFIG.QBX",
             "IDIOMA=1\r\nCOLORENTRADA=255\r\nEMAILENVIODEFECTO=gestoria@example.es\r\n"
             "FONDOMONOCROMO=*\r\nIPDF=x\r\n");
    const QStringList viejo = {"Viejo", "Dir", "0", "Pob", "Pro", "X", "", "1", "2_5", "*", "2024", ""};
    escribir("QBXIMP/QBXIMP.QBX", "TIPOGENERADOR=2\r\nBDEMP01=" + viejo.join(platform::kSeparador) + "\r\n");
    TLogicaPuesto l(app);
    const TDatosPuesto antes = l.Cargar();
    const TDatosPuesto d = completos();
    QString error;
    ASSERT_TRUE(l.Grabar(antes, d, {"Otra", "Laser planta 2", "Listados"}, &error)) << error.toStdString();

    // The mail password is stored protected, never in clear.
    QString config = leer("CONFIG.QBX");
    const QString guardada = LeerClaveConfiguracion("CONFIG", "PASSWORDSMTP");
    EXPECT_TRUE(guardada.startsWith("QBXP1:")) << guardada.toStdString();
    EXPECT_FALSE(config.contains("cl=ave"));
    EXPECT_EQ(platform::desprotegerTexto(guardada), "cl=ave%1");
    config.replace(guardada, "<protegida>");
    EXPECT_EQ(
        config,
        "IDIOMA=1\r\nCOLORENTRADA=255\r\nEMAILENVIODEFECTO=gestoria@example.es\r\n"
        "IGRAFICA=Laser planta 2\r\nILISTADOS=Listados\r\n"
        "SERVIDORCORREO=6\r\nSERVIDORSMTP=smtp.despacho.example\r\nPUERTOSMTP=465\r\n"
        "USUARIOSMTP=envios\r\nORIGENSMTP=envios@despacho.example\r\nPASSWORDSMTP=<protegida>\r\n"
        "AUTENTIFICACIONSMTP=*\r\nENCRIPTACIONSSL=*\r\nNOCOPIASCLOUD=*\r\nTIPOCOPIASCLOUD=2\r\n"
        "FORMATOCOLOR=*\r\nCOLORGRIDACTIVO=1193046\r\nOPENOFFICE=*\r\nNOACTUALIZARQBXIMP=*\r\n"
        "PDFREADER=*\r\nFAVORITOSQBXIMP=*\r\nOPCIONESLISTADOS=989899\r\nMARGEN=150\r\n");
    EXPECT_EQ(leer("INSTALL.QBX"),
              "QBXIMP_COPIACORREO=*\r\nQBXIMP_COPIAEMAIL=archivo@despacho.example\r\nQBXIMP_COPIAASUNTO=[copia]\r\n");
    // The set's line: the window's seven items, the currency, users and
    // marks as they were; the password scrambled.
    const QStringList it = QStringList{"Asesoría Núñez, S.L.", "C/ Mayor 1", "8001", "Barcelona", "Barcelona",
                                       "B12345678", CodificarClave("ABC123"), "1", "2_5", "*", "2024", ""};
    EXPECT_EQ(leer("QBXIMP/QBXIMP.QBX").toStdString(),
              QString("TIPOGENERADOR=2\r\nBDEMP01=" + it.join(platform::kSeparador) + "\r\nNORIBBON=*\r\n").toStdString());
    EXPECT_NE(CodificarClave("ABC123"), "ABC123");

    // The running application took the values.
    EXPECT_EQ(app.ServidorSMTP, "smtp.despacho.example");
    EXPECT_EQ(app.PuertoSMTP, 465);
    EXPECT_EQ(app.PasswordSMTP, "cl=ave%1");
    EXPECT_TRUE(app.CopiaCorreo);
    EXPECT_EQ(app.MargenInformes, 15);
    EXPECT_EQ(app.IGraficaIndice, 1);
    EXPECT_EQ(app.Poblacion, "08001 Barcelona");
    EXPECT_EQ(app.Contrasena, "ABC123");

    // A new start reads the same.
    TAplicacion otra;
    ASSERT_FALSE(otra.Inicializar(TEntornoInicio{}));
    for (auto* x : {&app, &otra}) {
        SCOPED_TRACE(x == &app ? "ventana" : "arranque");
        EXPECT_EQ(x->IGrafica, "Laser planta 2");
        EXPECT_EQ(x->IListados, "Listados");
        EXPECT_EQ(x->TipoCorreoSMTP, 6);
        EXPECT_EQ(x->UsuarioSMTP, "envios");
        EXPECT_EQ(x->PasswordSMTP, "cl=ave%1");
        EXPECT_EQ(x->OrigenSMTP, "envios@despacho.example");
        EXPECT_TRUE(x->AutentificadaSMTP && x->SeguroSSLSMTP);
        EXPECT_EQ(x->CopiaEmail, "archivo@despacho.example");
        EXPECT_EQ(x->CopiaAsunto, "[copia]");
        EXPECT_TRUE(x->FechaListado && !x->HoraListado && x->LogotipoListado && !x->SombraListado &&
                    x->UsuarioListado && x->EfectoPijama);
        EXPECT_EQ(x->MargenInformes, 15);
        EXPECT_TRUE(x->OpenOffice && x->NoActualizar && x->PDFReader);
        EXPECT_TRUE(x->FormatoAntiguo);
        EXPECT_EQ(x->ColorEntrada, 255);
        EXPECT_EQ(x->ColorGridActivo, 0x123456);
        EXPECT_EQ(x->ColorGridNoActivo, 0xB0DBD1);
    }
    // The default recipient, which the window does not edit, is kept.
    EXPECT_EQ(otra.EMailEnvioDefecto, "gestoria@example.es");
    // The cloud-copy switches are read by the update check.
    EXPECT_TRUE(app.DesacCopiasCloud);
    EXPECT_EQ(app.TipoCopiasCloud, 2);
    EXPECT_FALSE(otra.MenuoRibbon);
    TAplicacion conjunto;
    AplicarFilaBaseDatos(conjunto, LeerLineaBaseDatos(3, "BDEMP01", it.join(platform::kSeparador)));
    EXPECT_EQ(conjunto.Empresa, app.Empresa);
    EXPECT_EQ(conjunto.Poblacion, app.Poblacion);
    EXPECT_EQ(conjunto.Cif, app.Cif);
    EXPECT_EQ(conjunto.Contrasena, "ABC123");

    // And the window's reader too.
    EXPECT_EQ(TLogicaPuesto(app).Cargar(), d);
}

TEST_F(PuestoTest, SinCambiosNoSeEscribeNada) {
    escribir("CONFIG.QBX", "MARGEN=50\r\nIGRAFICA=Vieja\r\n");
    TLogicaPuesto l(app);
    const TDatosPuesto d = l.Cargar();
    const auto antes = ficheros();
    QString error;
    ASSERT_TRUE(l.Grabar(d, d, {}, &error));
    EXPECT_EQ(ficheros(), antes);
    EXPECT_EQ(leer("INSTALL.QBX"), "<falta>");
}

// Two programs show the settings; the first stores its own mail server,
// then the second changes only the margin and saves. The second is asked
// before anything is written, and does what the user chose: writes its
// settings over the first's, shows the stored ones, or writes nothing.
TEST_F(PuestoTest, LaConfiguracionGrabadaPorOtroProgramaNoSePierdeSinPreguntar) {
    struct Caso {
        const char* nombre;
        QList<bool> respuestas;
        bool grabado;
        QString servidorGuardado, servidorVentana;
        int margenGuardado;
        bool alDia; // the window holds what is stored: its next save asks nothing
    };
    const Caso casos[] = {
        {"sobrescribir", {true}, true, "", "", 120, true},
        {"volver a leer", {false, true}, false, "uno.example", "uno.example", 0, true},
        {"ninguna", {false, false}, false, "uno.example", "", 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(raiz() + "/CONFIG.QBX");
        TVentanaPuesto primero(app, {});
        TVentanaPuesto segundo(app, {});
        primero.ServidorCorreo->setCurrentIndex(6);
        primero.ServidorSMTP->setText("uno.example");
        dialogos.limpiar();
        ASSERT_TRUE(primero.Grabar());
        segundo.Margen->setValue(1.2);
        for (bool r : c.respuestas)
            dialogos.responder({r});
        EXPECT_EQ(segundo.Grabar(), c.grabado);
        ASSERT_EQ(dialogos.preguntas().size(), c.respuestas.size());
        EXPECT_EQ(dialogos.preguntas()[0],
                  QString::fromUtf8(
                      "La configuración ha sido grabada desde otra ventana o puesto después de "
                      "leerla|¿Desea sobrescribirla con los datos de esta ventana?"));
        const TDatosPuesto g = TLogicaPuesto(app).Cargar();
        EXPECT_EQ(g.servidorSMTP, c.servidorGuardado);
        EXPECT_EQ(g.margen, c.margenGuardado);
        EXPECT_EQ(segundo.ServidorSMTP->text(), c.servidorVentana);
        dialogos.limpiar();
        if (c.alDia) {
            segundo.Margen->setValue(0.5);
            EXPECT_TRUE(segundo.Grabar());
            EXPECT_TRUE(dialogos.preguntas().isEmpty());
        }
    }
}

TEST_F(PuestoTest, ServidorPredefinidoGrabaSoloSuNumeroYElProgramaUsaSuPuerto) {
    TLogicaPuesto l(app);
    TDatosPuesto d = l.Cargar();
    d.servidorCorreo = 3;
    d.origenSMTP = "ana@yahoo.es";
    QString error;
    ASSERT_TRUE(l.Grabar(l.Cargar(), d, {}, &error));
    EXPECT_EQ(leer("CONFIG.QBX"), "SERVIDORCORREO=3\r\nORIGENSMTP=ana@yahoo.es\r\nOPCIONESLISTADOS=888888\r\n");
    EXPECT_EQ(app.PuertoSMTP, 587);
    EXPECT_EQ(app.ServidorSMTP, ServidorPresetCorreo(3));
    EXPECT_EQ(app.UsuarioSMTP, "ana");
    EXPECT_TRUE(app.SeguroSSLSMTP);
}

TEST_F(PuestoTest, ValoresVaciadosQuitanSusClaves) {
    escribir("CONFIG.QBX", "IGRAFICA=Vieja\r\nPUERTOSMTP=25\r\nPUERTOSMTP=26\r\nOPENOFFICE=*\r\nMARGENX=1\r\n");
    app.NumeroUsuario = 3;
    escribir("INSTALL.QBX", "QBXIMP_3_COPIACORREO=*\r\nQBXIMP_3_COPIAEMAIL=a@b.es\r\nQBXIMP_COPIAEMAIL=otro\r\n");
    TLogicaPuesto l(app);
    const TDatosPuesto antes = l.Cargar();
    EXPECT_TRUE(antes.copiaCorreo);
    EXPECT_EQ(antes.puertoSMTP, 25);
    TDatosPuesto d = antes;
    d.impGrafica.clear(); // the printer is not installed any more
    d.puertoSMTP = 0;
    d.openOffice = false;
    d.copiaCorreo = false;
    QString error;
    ASSERT_TRUE(l.Grabar(antes, d, {}, &error));
    EXPECT_EQ(leer("CONFIG.QBX"), "MARGENX=1\r\nOPCIONESLISTADOS=888888\r\n");
    EXPECT_EQ(leer("INSTALL.QBX"), "QBXIMP_COPIAEMAIL=otro\r\n");
    EXPECT_FALSE(app.CopiaCorreo);
    EXPECT_EQ(app.PuertoSMTP, 25);
}

TEST_F(PuestoTest, TextosHostilesSeRechazanSinEscribirNada) {
    escribir("CONFIG.QBX", "IDIOMA=1\r\n");
    escribir("QBXIMP/QBXIMP.QBX", "VERSION=2\r\n");
    struct Caso {
        const char* nombre;
        void (*cambiar)(TDatosPuesto&);
        const char* mensaje;
    } casos[] = {
        {"salto en el servidor", [](TDatosPuesto& d) { d.servidorSMTP = "a\r\nPASSWORDSMTP=x"; }, "saltos de línea"},
        {"salto en la copia", [](TDatosPuesto& d) { d.copiaAsunto = "x\ny"; }, "saltos de línea"},
        {"control en la empresa", [](TDatosPuesto& d) { d.empresa = QString("a") + QChar(0); }, "control"},
        {"separador en la empresa",
         [](TDatosPuesto& d) { d.empresa = QString("a") + platform::kSeparador + "b"; }, "carácter"},
        {"fuera de Windows-1252", [](TDatosPuesto& d) { d.origenSMTP = QString::fromUtf8("a\u4e2d@b.es"); },
         "no se pueden guardar"},
        {"demasiado largo", [](TDatosPuesto& d) { d.nif = QString(15, 'X'); }, "como máximo 14"},
        {"margen 1,51", [](TDatosPuesto& d) { d.margen = 151; }, "1,5 cm"},
        {"puerto", [](TDatosPuesto& d) { d.puertoSMTP = 65536; }, "puerto"},
    };
    TLogicaPuesto l(app);
    const TDatosPuesto antes = l.Cargar();
    const auto ficherosAntes = ficheros();
    const QString servidor = app.ServidorSMTP;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TDatosPuesto d = completos();
        c.cambiar(d);
        QString error;
        EXPECT_FALSE(l.Grabar(antes, d, {}, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.mensaje))) << error.toStdString();
        EXPECT_EQ(ficheros(), ficherosAntes);
        EXPECT_EQ(app.ServidorSMTP, servidor);
    }
    TDatosPuesto d = completos();
    d.margen = 150;
    EXPECT_TRUE(l.Validar(d).isEmpty());
}

TEST_F(PuestoTest, VentanaMuestraYDevuelveLosValores) {
    escribir("QBXIMP/QBXIMP.QBX", "BDEMP01=X\r\n");
    TLogicaPuesto l(app);
    QString error;
    ASSERT_TRUE(l.Grabar(l.Cargar(), completos(), {"Laser planta 2", "Listados"}, &error));
    TVentanaPuesto v(app, {"Laser planta 2", "Listados"});
    EXPECT_EQ(v.PasswordCorreo->echoMode(), QLineEdit::Password);
    EXPECT_EQ(v.Contrasena->echoMode(), QLineEdit::Password);
    EXPECT_EQ(v.ImpGrafica->currentText(), "Laser planta 2");
    EXPECT_EQ(v.Datos(), completos());
    // A stored printer that is not installed shows as none.
    TVentanaPuesto sin(app, {"Listados"});
    EXPECT_EQ(sin.ImpGrafica->currentIndex(), 0);
    EXPECT_TRUE(sin.Datos().impGrafica.isEmpty());
    // The own-server fields only with choice 6.
    v.show();
    EXPECT_TRUE(v.ServidorSMTP->isVisible());
    v.ServidorCorreo->setCurrentIndex(2);
    EXPECT_FALSE(v.ServidorSMTP->isVisible());
}

TEST_F(PuestoTest, PruebaGrabaYEnviaConLosNuevosValores) {
    pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_GT(servidor.Puerto(), 0);
    ASSERT_EQ(ObtenerAplicacion(), &app);
    TVentanaPuesto v(app, {});
    v.ServidorCorreo->setCurrentIndex(6);
    v.ServidorSMTP->setText("127.0.0.1");
    v.PuertoSMTP->setValue(servidor.Puerto());
    v.DireccionCorreo->setText("asesoria@example.com");
    EnvioSilencioso = true;
    EXPECT_TRUE(v.PruebaCorreo("cliente@example.com"));
    EnvioSilencioso = false;
    EXPECT_TRUE(leer("CONFIG.QBX").contains("PUERTOSMTP=" + QString::number(servidor.Puerto()) + "\r\n"));
    const QJsonObject m = servidor.Mensaje(1);
    EXPECT_EQ(m.value("asunto").toString(), "Mensaje de prueba") << QJsonDocument(m).toJson().toStdString();
    // No address: stored, nothing sent.
    EXPECT_FALSE(v.PruebaCorreo(""));
    EXPECT_EQ(servidor.Recibidos(), 1);
}

// The "Prueba" button saves and opens the mail prompt with an empty
// address and the subject "Mensaje de prueba"; what the user leaves there
// is sent; a prompt left without sending sends nothing.
TEST_F(PuestoTest, ElBotonPruebaPideElCorreoConSuAsunto) {
    pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_GT(servidor.Puerto(), 0);
    TVentanaPuesto v(app, {});
    v.ServidorCorreo->setCurrentIndex(6);
    v.ServidorSMTP->setText("127.0.0.1");
    v.PuertoSMTP->setValue(servidor.Puerto());
    v.DireccionCorreo->setText("asesoria@example.com");
    QStringList vistos;
    bool enviar = false;
    PreguntaCorreoPuesto() = [&](QString& mail, QString& asunto, QString& mensaje) {
        vistos << mail + "|" + asunto;
        mail = "cliente@example.com";
        mensaje += " Hola.";
        return enviar;
    };
    QToolButton* prueba = v.findChild<QToolButton*>("BotonNominas");
    ASSERT_NE(prueba, nullptr);
    EnvioSilencioso = true;
    QTest::mouseClick(prueba, Qt::LeftButton);
    EXPECT_EQ(servidor.Recibidos(), 0);
    enviar = true;
    QTest::mouseClick(prueba, Qt::LeftButton);
    EnvioSilencioso = false;
    PreguntaCorreoPuesto() = nullptr;
    EXPECT_EQ(vistos, (QStringList{"|Mensaje de prueba", "|Mensaje de prueba"}));
    ASSERT_EQ(servidor.Recibidos(), 1);
    const QJsonObject m = servidor.Mensaje(1);
    EXPECT_EQ(m.value("asunto").toString(), "Mensaje de prueba");
    EXPECT_TRUE(QJsonDocument(m).toJson().contains("Hola.")) << QJsonDocument(m).toJson().toStdString();
    EXPECT_TRUE(leer("CONFIG.QBX").contains("PUERTOSMTP=" + QString::number(servidor.Puerto()) + "\r\n"));
}

// The password prompt that opens next: once it is up, `pasos` acts in it and
// *veces counts it. A prompt left open fails the test instead of hanging it.
void enLaVentanaContrasena(int* veces, std::function<void(TVentanaContrasena&)> pasos, int intentos = 200) {
    QTimer::singleShot(intentos == 200 ? 0 : 10, [=] {
        auto* p = qobject_cast<TVentanaContrasena*>(QApplication::activeModalWidget());
        if (!p) {
            if (intentos > 0)
                enLaVentanaContrasena(veces, pasos, intentos - 1);
            return;
        }
        ++*veces;
        EXPECT_TRUE(QTest::qWaitForWindowActive(p));
        pasos(*p);
        QTimer::singleShot(500, p, [p] {
            if (p->isVisible())
                p->reject();
        });
    });
}

// A new password of the set is stored only after the previous one, whether
// the field is left first or the save comes straight from the button or F1.
TEST_F(PuestoTest, ClaveNuevaPideLaAnteriorPorCualquierCaminoAGrabar) {
    struct Caso {
        const char* nombre;
        bool conF1;
        QString anterior; // typed in the prompt; empty = Esc
        QString guardada;
    } casos[] = {
        {"button, previous one given", false, "abc123", "NUEVA1"},
        {"button, prompt closed", false, "", "ABC123"},
        {"F1, previous one given", true, "ABC123", "NUEVA1"},
        {"F1, prompt closed", true, "", "ABC123"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos.limpiar();
        escribir("QBXIMP/QBXIMP.QBX", "BDEMP01=X\r\n");
        TLogicaPuesto l(app);
        QString error;
        ASSERT_TRUE(l.Grabar(l.Cargar(), completos(), {}, &error));
        TVentanaPuesto v(app, {});
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        v.Contrasena->setFocus();
        v.Contrasena->selectAll();
        QTest::keyClicks(v.Contrasena, "nueva1");
        EXPECT_EQ(v.Contrasena->text(), "NUEVA1");
        int prompts = 0;
        enLaVentanaContrasena(&prompts, [&](TVentanaContrasena& p) {
            EXPECT_EQ(p.findChild<QLabel*>("Texto")->text(),
                      QString::fromUtf8("Para cambiar la contraseña debe indicar la contraseña anterior"));
            if (c.anterior.isEmpty()) {
                QTest::keyClick(&p, Qt::Key_Escape);
            } else {
                QTest::keyClicks(p.CampoContrasena, c.anterior);
                QTest::mouseClick(p.findChild<QPushButton*>("BotonAcceso"), Qt::LeftButton);
            }
        });
        if (c.conF1)
            QTest::keyClick(&v, Qt::Key_F1);
        else
            QTest::mouseClick(v.findChild<QToolButton*>("BotonGrabar"), Qt::LeftButton);
        EXPECT_EQ(prompts, 1);
        EXPECT_EQ(TLogicaPuesto(app).Cargar().contrasena, c.guardada);
        if (c.anterior.isEmpty()) {
            EXPECT_TRUE(v.isVisible());
            EXPECT_EQ(v.Contrasena->text(), "ABC123");
            EXPECT_EQ(dialogos.avisos().last(),
                      QString::fromUtf8("No se ha grabado la configuración|No se ha indicado la contraseña anterior"));
        } else {
            EXPECT_FALSE(v.isVisible());
        }
    }
}

// A password chosen in lower case is shown and kept in upper case, and the
// start-up prompt takes it as it is typed again, in lower case.
TEST_F(PuestoTest, ClaveEnMinusculasSeAceptaAlArrancar) {
    escribir("QBXIMP/QBXIMP.QBX", "BDEMP01=X\r\n");
    TVentanaPuesto v(app, {});
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    v.Contrasena->setFocus();
    QTest::keyClicks(v.Contrasena, "abc123");
    EXPECT_EQ(v.Contrasena->text(), "ABC123");
    QTest::mouseClick(v.findChild<QToolButton*>("BotonGrabar"), Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());

    // The next start reads the set's line and asks for its password.
    QString linea;
    for (const QString& l : leer("QBXIMP/QBXIMP.QBX").split("\r\n"))
        if (l.startsWith("BDEMP01="))
            linea = l.mid(8);
    TAplicacion arranque;
    AplicarFilaBaseDatos(arranque, LeerLineaBaseDatos(3, "BDEMP01", linea));
    ASSERT_FALSE(arranque.Contrasena.isEmpty());
    for (const QString& tecleada : {QString("abc123"), QString("ABC123"), QString("Abc123")}) {
        SCOPED_TRACE(tecleada.toStdString());
        TFormularioContrasena f;
        f.Tipo = 0;
        f.Contrasena = arranque.Contrasena;
        int prompts = 0;
        enLaVentanaContrasena(&prompts, [&](TVentanaContrasena& p) {
            QTest::keyClicks(p.CampoContrasena, tecleada);
            QTest::keyClick(p.CampoContrasena, Qt::Key_Return);
        });
        EXPECT_TRUE(f.Execute());
        EXPECT_EQ(prompts, 1);
    }
    // A different password is still refused.
    TFormularioContrasena f;
    f.Contrasena = arranque.Contrasena;
    int prompts = 0;
    enLaVentanaContrasena(&prompts, [&](TVentanaContrasena& p) {
        QTest::keyClicks(p.CampoContrasena, "abc124");
        QTest::keyClick(p.CampoContrasena, Qt::Key_Return);
    });
    EXPECT_FALSE(f.Execute());
}

// The modal dialog of kind T that opens next: once it is up, `pasos` acts
// in it. A dialog left open fails the test instead of hanging it.
template <class T>
void enElDialogo(int* veces, std::function<void(T&)> pasos, int intentos = 200) {
    QTimer::singleShot(intentos == 200 ? 0 : 10, [=] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d) {
            if (intentos > 0)
                enElDialogo<T>(veces, pasos, intentos - 1);
            return;
        }
        ++*veces;
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        pasos(*d);
        QTimer::singleShot(500, d, [d] {
            if (d->isVisible()) {
                ADD_FAILURE() << "el diálogo sigue abierto";
                d->reject();
            }
        });
    });
}

// Answers the colour dialog as a user does: types the colour in its HTML
// field and presses its OK button.
void elegirColor(QToolButton* muestra, const QString& html) {
    int veces = 0;
    enElDialogo<QColorDialog>(&veces, [html](QColorDialog& d) {
        QLineEdit* campo = nullptr;
        for (QLineEdit* e : d.findChildren<QLineEdit*>())
            if (e->text().startsWith('#'))
                campo = e;
        ASSERT_TRUE(campo);
        campo->selectAll();
        QTest::keyClicks(campo, html);
        QTest::keyClick(campo, Qt::Key_Tab);
        auto* botones = d.findChild<QDialogButtonBox*>();
        ASSERT_TRUE(botones);
        QTest::mouseClick(botones->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(muestra, Qt::LeftButton);
    EXPECT_EQ(veces, 1);
}

// Picks the item with `texto` in the list's pop-up.
void elegirEnLista(QComboBox* lista, const QString& texto) {
    const int i = lista->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    ASSERT_NO_FATAL_FAILURE(pruebas::ElegirEnLista(lista, i));
    EXPECT_EQ(lista->currentIndex(), i);
}

QImage imagen(QRgb color) {
    QImage i(40, 20, QImage::Format_RGB32);
    i.fill(color);
    return i;
}

// The colours, the cloud copies and the logo, as a user sets them: the
// swatches through the colour dialog, the logo through the file dialog, the
// save from the bar; the next start takes them; "Borrar gráfico" removes
// the logo at once; a colour set back to its default loses its key.
TEST_F(PuestoTest, ColoresCopiasCloudYLogotipoDesdeLaVentana) {
    const QString jpg = dir.path() + "/elegido.jpg";
    ASSERT_TRUE(imagen(qRgb(0, 0, 200)).save(jpg, "JPG"));
    escribir("CONFIG.QBX", "IDIOMA=1\r\n");
    {
        TVentanaPuesto v(app, {});
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        EXPECT_FALSE(v.BorrarGrafico->isEnabled());
        QTest::mouseClick(v.Color, Qt::LeftButton);
        elegirColor(v.BotonColorEntrada, "#ff0000");
        elegirColor(v.BotonColorGridNoActivo, "#00ff00");
        QTest::mouseClick(v.DesactivarCopias, Qt::LeftButton);
        elegirEnLista(v.TipoCopias, "Una copia a la semana");
        int veces = 0;
        enElDialogo<QFileDialog>(&veces, [&](QFileDialog& d) {
            auto* nombre = d.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_TRUE(nombre);
            QTest::keyClicks(nombre, jpg);
            QTest::keyClick(nombre, Qt::Key_Return);
        });
        QTest::mouseClick(v.ImagenLogo, Qt::LeftButton);
        EXPECT_EQ(veces, 1);
        EXPECT_FALSE(v.ImagenLogo->icon().isNull());
        // Nothing is copied before the save.
        EXPECT_FALSE(QFileInfo::exists(raiz() + "/LOGO.JPG"));
        QTest::mouseClick(v.findChild<QToolButton*>("BotonGrabar"), Qt::LeftButton);
        EXPECT_FALSE(v.isVisible());
    }
    EXPECT_EQ(leer("CONFIG.QBX"), "IDIOMA=1\r\nNOCOPIASCLOUD=*\r\nTIPOCOPIASCLOUD=3\r\nFORMATOCOLOR=*\r\n"
                                  "COLORENTRADA=255\r\nCOLORGRIDNOACTIVO=65280\r\nOPCIONESLISTADOS=888888\r\n");
    QFile copiado(raiz() + "/LOGO.JPG"), origen(jpg);
    ASSERT_TRUE(copiado.open(QIODevice::ReadOnly) && origen.open(QIODevice::ReadOnly));
    EXPECT_EQ(copiado.readAll(), origen.readAll());
    EXPECT_TRUE(app.FormatoAntiguo && app.DesacCopiasCloud);
    EXPECT_EQ(app.ColorEntrada, 0x0000FF);
    EXPECT_EQ(app.ColorGridNoActivo, 0x00FF00);
    EXPECT_EQ(app.TipoCopiasCloud, 3);
    TAplicacion otra;
    ASSERT_FALSE(otra.Inicializar(TEntornoInicio{}));
    EXPECT_TRUE(otra.FormatoAntiguo);
    EXPECT_EQ(otra.ColorEntrada, 0x0000FF);
    EXPECT_EQ(otra.ColorGridActivo, 0xB1E1FD);
    EXPECT_EQ(otra.ColorGridNoActivo, 0x00FF00);

    // Opened again: the stored values and the logo; the logo's own menu
    // deletes it at once; the entry colour back at its default.
    TVentanaPuesto v(app, {});
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    EXPECT_TRUE(v.Color->isChecked() && v.DesactivarCopias->isChecked());
    EXPECT_EQ(v.TipoCopias->currentText(), "Una copia a la semana");
    EXPECT_EQ(v.Datos().colorEntrada, 0x0000FF);
    EXPECT_FALSE(v.ImagenLogo->icon().isNull());
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        QAction* borrar = menu->actions().value(0);
        ASSERT_TRUE(borrar);
        EXPECT_EQ(borrar->text(), "Borrar gráfico");
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(borrar).center());
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, v.ImagenLogo->rect().center(),
                           v.ImagenLogo->mapToGlobal(v.ImagenLogo->rect().center()));
    QApplication::sendEvent(v.ImagenLogo, &menu);
    EXPECT_FALSE(QFileInfo::exists(raiz() + "/LOGO.JPG"));
    EXPECT_TRUE(v.ImagenLogo->icon().isNull());
    elegirColor(v.BotonColorEntrada, "#fff1e5");
    QTest::mouseClick(v.findChild<QToolButton*>("BotonGrabar"), Qt::LeftButton);
    EXPECT_FALSE(leer("CONFIG.QBX").contains("COLORENTRADA"));
    EXPECT_TRUE(leer("CONFIG.QBX").contains("COLORGRIDNOACTIVO=65280\r\n"));
}

// A new logo replaces the old one of the other kind; a file that is not a
// picture is refused and leaves the settings and the old logo as they were.
TEST_F(PuestoTest, LogotipoNuevoSustituyeAlAnteriorYUnoMaloNoTocaNada) {
    ASSERT_TRUE(imagen(qRgb(200, 0, 0)).save(raiz() + "/LOGO.JPG", "JPG"));
    const QString bmp = dir.path() + "/Nuevo.Bmp";
    ASSERT_TRUE(imagen(qRgb(0, 200, 0)).save(bmp, "BMP"));
    const QString malo = dir.path() + "/malo.jpg";
    pruebas::EscribirCp1252(malo, "no es una imagen");
    const QString texto = dir.path() + "/logo.txt";
    ASSERT_TRUE(imagen(qRgb(0, 0, 0)).save(texto, "BMP"));

    TLogicaPuesto l(app);
    const TDatosPuesto antes = l.Cargar();
    for (const QString& f : {malo, texto, dir.path() + "/falta.bmp"}) {
        SCOPED_TRACE(f.toStdString());
        TDatosPuesto d = antes;
        d.margen = 50;
        d.logoElegido = f;
        QString error;
        EXPECT_FALSE(l.Grabar(antes, d, {}, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(leer("CONFIG.QBX"), "<falta>");
        EXPECT_EQ(l.RutaLogo(), raiz() + "/LOGO.JPG");
    }
    TDatosPuesto d = antes;
    d.logotipo = true;
    d.logoElegido = bmp;
    QString error;
    ASSERT_TRUE(l.Grabar(antes, d, {}, &error)) << error.toStdString();
    EXPECT_EQ(l.RutaLogo(), raiz() + "/LOGO.BMP");
    EXPECT_FALSE(QFileInfo::exists(raiz() + "/LOGO.JPG"));
    EXPECT_EQ(QDir(raiz()).entryList({"LOGO*"}, QDir::Files), QStringList{"LOGO.BMP"});
    EXPECT_EQ(app.GraficoListado.pixel(1, 1), qRgb(0, 200, 0));
}

} // namespace
