#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "app/Inicio.h"
#include "app/TablasMemoria.h"
#include "platform/testsupport/Ficheros.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class InicioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        platform::setRootOverride(raiz());
        QDir().mkpath(raiz() + "/QBXIMP/CONFIG");
    }
    void TearDown() override { platform::setRootOverride(QString()); }

    QString raiz() const { return dir.path() + "/QBX"; }
    void escribir(const QString& relativa, const QString& texto) {
        pruebas::EscribirCp1252(raiz() + "/" + relativa, texto);
    }
    QByteArray leer(const QString& relativa) {
        QFile f(raiz() + "/" + relativa);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<falta>");
    }
    // Every file and folder below the root with a hash of its bytes.
    QMap<QString, QByteArray> foto() {
        QMap<QString, QByteArray> out;
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            QFile f(p);
            QByteArray h = "dir";
            if (QFileInfo(p).isFile() && f.open(QIODevice::ReadOnly))
                h = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
            out.insert(p, h);
        }
        return out;
    }
    bool iniciar(TEntornoInicio e = {}) { return app.Inicializar(e); }

    QTemporaryDir dir;
    platform::DialogosGuion dialogos;
    TAplicacion app;
};

TEST_F(InicioTest, SinFicherosTodoTomaSuValorInicial) {
    ASSERT_FALSE(iniciar());
    EXPECT_EQ(app.RaizPrograma(), raiz());
    EXPECT_EQ(app.RutaRaiz, "/QBX");
    EXPECT_EQ(app.TipoBD, 11);
    EXPECT_FALSE(app.VersionRemota);
    EXPECT_EQ(app.VersionPrograma, 0);
    EXPECT_EQ(app.NumeroUsuario, -1);
    EXPECT_EQ(app.NumeroAplicacion, 3);
    EXPECT_EQ(app.NumeroAplicacion921, 13);
    EXPECT_EQ(app.Version, 1);
    EXPECT_EQ(app.PuertoSMTP, 25);
    EXPECT_EQ(app.Idioma, 1);
    EXPECT_EQ(app.ColorEntrada, 0xFFFFFF);
    EXPECT_EQ(app.ColorGridActivo, 0xB1E1FD);
    EXPECT_TRUE(app.MenuoRibbon);
    EXPECT_TRUE(app.Tamano1024);
    EXPECT_EQ(app.DiscoDatos, app.DiscoPrograma);
    EXPECT_EQ(app.NumeroProgramas, 1); // QBXIMP
    EXPECT_TRUE(QFileInfo(raiz() + "/QBXIMP/GESDOC").isDir());
    EXPECT_TRUE(dialogos.avisos().isEmpty());
    // The built-in accounts are settings whose defaults are the same values.
    EXPECT_EQ(app.PPropio, "MurtaGelbo@");
    EXPECT_EQ(app.PassFTP, "PastorilVendra8%");
    EXPECT_EQ(app.PasswordBDEstruc, "Lomvax7#");
    EXPECT_EQ(app.UsuarioBDPEmp, "Zavo");
    EXPECT_EQ(app.PasswordBDPEmp, "KRT52867119");
    EXPECT_TRUE(app.ServerBDPEmp.endsWith("36588"));
}

TEST_F(InicioTest, LineaDeOrdenesYModoRemoto) {
    struct Caso {
        QStringList args;
        bool ficheroCT;
        bool remoto, directo;
        QString usuario, clave;
    } casos[] = {
        {{"SAAS", "ana", "c=1"}, false, true, true, "ana", "c=1"},
        {{"SAAS", "ana", "x"}, true, true, true, "ana", "x"},
        {{"NOSAAS"}, true, false, false, "", ""},
        {{}, true, true, false, "", ""},
        {{"NOSAAS"}, false, false, false, "", ""},
        {{}, false, false, false, "", ""},
    };
    for (const Caso& c : casos) {
        QFile::remove(raiz() + "/QBXIMP/QBXIMP_CT.QBX");
        if (c.ficheroCT)
            escribir("QBXIMP/QBXIMP_CT.QBX", "X=1\r\n");
        TEntornoInicio e;
        e.argumentos = c.args;
        ASSERT_FALSE(iniciar(e));
        const std::string caso = c.args.join(' ').toStdString() + (c.ficheroCT ? " +CT" : "");
        EXPECT_EQ(app.VersionRemota, c.remoto) << caso;
        EXPECT_EQ(app.SaaSDirecto, c.directo) << caso;
        EXPECT_EQ(app.UsuarioSaaS, c.usuario) << caso;
        EXPECT_EQ(app.PasswordSaaS, c.clave) << caso;
    }
}

TEST_F(InicioTest, TipoDeBaseDeDatos) {
    struct Caso {
        QString install;
        bool remoto;
        int tipo;
    } casos[] = {
        {"", false, 11},
        {"TIPOBD=0\r\n", false, 11},
        {"TIPOBD=1\r\n", false, 11},
        {"TIPOBD=2\r\n", false, 12},
        {"TIPOBD=3\r\n", false, 13},
        {"TIPOBD=4\r\n", false, 4},
        {"TIPOBD=7\r\n", false, 11},
        {"TIPOBD=2\r\n", true, 11},
        {"IBASE=*\r\nTIPOBD=0\r\nSERVIDOR=srv\r\n", false, 12},
        {"IBASE=*\r\nTIPOBD=3\r\nSERVIDOR=srv\r\nCARPETAPARADOX=/mnt/datos\r\n", false, 13},
        {"IBASE=*\r\nTIPOBD=0\r\n", true, 11},
    };
    for (const Caso& c : casos) {
        escribir("INSTALL.QBX", c.install);
        TEntornoInicio e;
        if (c.remoto)
            e.argumentos = {"SAAS", "u", "p"};
        ASSERT_FALSE(iniciar(e));
        EXPECT_EQ(app.TipoBD, c.tipo) << c.install.toStdString() << c.remoto;
        EXPECT_EQ(app.DiscoDatos, app.DiscoPrograma) << c.install.toStdString();
    }
    escribir("INSTALL.QBX", "IBASE=*\r\nSERVIDOR=srv\r\nUSUARIOBD=sysdba\r\nPASSWORDBD=a=b\r\n"
                            "CARPETAPARADOX=/mnt/datos\r\nTIPOSERVIDOR=2\r\n");
    ASSERT_FALSE(iniciar());
    EXPECT_EQ(app.TipoBD, 12);
    EXPECT_EQ(app.ServidorClientServer, "srv");
    EXPECT_EQ(app.PasswordClientServer, "a=b");
    EXPECT_EQ(app.DiscoDatos, "/mnt/datos");
    EXPECT_EQ(app.TipoServidor, 2);
}

TEST_F(InicioTest, ClavesDelPuesto) {
    escribir("CONFIG.QBX", "OPCIONESLISTADOS=099\r\n"
                           "MARGEN=25\r\n"
                           "USUARIOFIJO=1000\r\n"
                           "IDIOMA=0\r\n"
                           "IGRAFICA=Laser\r\n"
                           "PASSWORDSMTP=ab=cd=\r\n"
                           "ORIGENSMTP=yo@example.es\r\n"
                           "EMAILENVIODEFECTO=gestoria@example.es\r\n"
                           "SERVIDORCORREO=2\r\n"
                           "SERVIDORCORREO=3\r\n"
                           "NOACTUALIZARQBXIMP\r\n"
                           "PASSSQLPEMPLEADO=otra\r\n");
    TEntornoInicio e;
    e.impresoras = {"PDF", "Laser", "Matricial"};
    ASSERT_FALSE(iniciar(e));
    EXPECT_FALSE(app.FechaListado);
    EXPECT_TRUE(app.HoraListado);
    EXPECT_TRUE(app.LogotipoListado);
    EXPECT_FALSE(app.SombraListado);
    EXPECT_EQ(app.MargenInformes, 2);
    EXPECT_EQ(app.NumeroUsuario, 0);
    EXPECT_EQ(app.Idioma, 1);
    EXPECT_EQ(app.IListados, "Laser");
    EXPECT_EQ(app.IGraficaIndice, 1);
    EXPECT_EQ(app.IListadosIndice, 1);
    EXPECT_EQ(app.IMatricialIndice, -1);
    EXPECT_EQ(app.PasswordSMTP, "ab=cd=");
    // the recipient the mail prompts propose when their caller gives none
    EXPECT_EQ(app.EMailEnvioDefecto, "gestoria@example.es");
    EXPECT_EQ(app.TipoCorreoSMTP, 3); // the later line wins
    EXPECT_EQ(app.ServidorSMTP, ServidorPresetCorreo(3));
    EXPECT_EQ(app.UsuarioSMTP, "yo");
    EXPECT_EQ(app.PuertoSMTP, 587);
    EXPECT_TRUE(app.SeguroSSLSMTP);
    EXPECT_TRUE(app.NoActualizar);
    EXPECT_EQ(app.PasswordBDPEmp, "otra");
    EXPECT_TRUE(app.GraficoListado.isNull()); // no logo file

    escribir("CONFIG.QBX", "OPCIONESLISTADOS=9\r\nSERVIDORCORREO=5\r\nORIGENSMTP=yo@terra.es\r\n");
    ASSERT_FALSE(iniciar(e));
    EXPECT_TRUE(app.FechaListado);
    EXPECT_FALSE(app.HoraListado);
    EXPECT_FALSE(app.LogotipoListado);
    EXPECT_FALSE(app.SeguroSSLSMTP);
    EXPECT_EQ(app.UsuarioSMTP, "yo@terra.es");
    EXPECT_EQ(app.NumeroUsuario, -1);
    EXPECT_TRUE(app.EMailEnvioDefecto.isEmpty()); // not kept from the start before
}

TEST_F(InicioTest, UsuarioEntradaSeAplicaUnaVez) {
    escribir("CONFIG.QBX", "IDIOMA=2\r\nUSUARIOENTRADA=4\r\nMARGEN=10\r\n");
    ASSERT_FALSE(iniciar());
    EXPECT_EQ(app.NumeroUsuario, 4);
    EXPECT_EQ(leer("CONFIG.QBX"), "IDIOMA=2\r\nMARGEN=10\r\n");
    ASSERT_FALSE(iniciar());
    EXPECT_EQ(app.NumeroUsuario, -1);
}

TEST_F(InicioTest, ColoresYCertificado) {
    escribir("CONFIG.QBX", "FORMATOCOLOR=\r\nCOLORENTRADA=clRed\r\nCOLORGRIDACTIVO=$00123456\r\n"
                           "QBXIMP_TIPOCERTIFICADO=1\r\nQBXIMP_NUMSERIECERTIFICADO=ABC\r\n");
    ASSERT_FALSE(iniciar());
    EXPECT_TRUE(app.FormatoAntiguo);
    EXPECT_EQ(app.ColorEntrada, 0x0000FF);
    EXPECT_EQ(app.ColorGridActivo, 0x123456);
    EXPECT_EQ(app.ColorGridNoActivo, 0xB0DBD1);
    EXPECT_EQ(app.TipoCertificado, 1);
    EXPECT_EQ(app.NumSerieFicheroCertificado, "ABC");

    escribir("CONFIG.QBX", "COLORENTRADA=clRed\r\nUSUARIOFIJO=3\r\n"
                           "QBXIMP_3_TIPOCERTIFICADO=2\r\nQBXIMP_3_FILECERTIFICADO=/c.pfx\r\n"
                           "QBXIMP_3_PASSWORDCERTIFICADO=" + CodificarClave("XYZ") + "\r\n");
    ASSERT_FALSE(iniciar());
    EXPECT_EQ(app.ColorEntrada, 0xFFFFFF); // the user's colours only with FORMATOCOLOR
    EXPECT_EQ(app.NumSerieFicheroCertificado, "/c.pfx");
    EXPECT_EQ(app.PassWordCertificado, "XYZ");
}

TEST_F(InicioTest, ClavesDelProductoYDeLaInstalacion) {
    escribir("QBXIMP/QBXIMP.QBX", "VERSION=3\r\nOSTRELFILES\r\nNOBOTONES=\r\nTIPOGENERADOR=2\r\n");
    escribir("INSTALL.QBX", "TIPOINSTALACION=23\r\nDISENOBLANCO=*\r\nGUARDAROFFICE=*\r\n"
                            "QBXIMP_COPIACORREO=*\r\nQBXIMP_COPIAEMAIL=copia@example.es\r\n"
                            "QBXIMP_COPIAASUNTO=Copia\r\n");
    ASSERT_FALSE(iniciar());
    EXPECT_EQ(app.Version, 3);
    EXPECT_FALSE(app.EsOstrel);
    EXPECT_TRUE(app.EsOstrelFiles);
    EXPECT_TRUE(app.SinBotones);
    EXPECT_EQ(app.TipoGenInforme, 2);
    EXPECT_EQ(app.ProgramaWeb, 23);
    EXPECT_EQ(app.Tercero, 23);
    EXPECT_TRUE(app.DisenoBlanco);
    EXPECT_TRUE(app.GuardarOffice);
    EXPECT_TRUE(app.CopiaCorreo);
    EXPECT_EQ(app.CopiaEmail, "copia@example.es");
    EXPECT_EQ(app.CopiaAsunto, "Copia");
    EXPECT_EQ(app.FicheroImagen(), raiz() + "/QBXIMP/TERIMP.JPG");
}

TEST_F(InicioTest, PantallaEstrechaSoloAvisa) {
    TEntornoInicio e;
    e.anchuraPantalla = 1000;
    e.alturaPantalla = 700;
    ASSERT_FALSE(iniciar(e));
    EXPECT_EQ(dialogos.avisos(),
              QStringList{"El programa no trabaja correctamente con resoluciones de pantalla|"
                          "inferiores a 1024 puntos"});
    EXPECT_FALSE(app.Tamano1024);
    EXPECT_FALSE(app.MenuoRibbon);
    EXPECT_EQ(app.AnchuraPantalla, 1000);
    EXPECT_EQ(app.AlturaPantalla, 700);

    dialogos.limpiar();
    e.anchuraPantalla = 1024;
    ASSERT_FALSE(iniciar(e));
    EXPECT_TRUE(dialogos.avisos().isEmpty());
    EXPECT_TRUE(app.Tamano1024);
    EXPECT_FALSE(app.MenuoRibbon); // narrower than 1280
}

TEST_F(InicioTest, WindowsNoPreparadoRechazaSinEscribirNada) {
    escribir("CONFIG.QBX", "USUARIOENTRADA=4\r\n");
    escribir("QBXIMP/CONFIG/QBXIMP_V.QBX", "QBXIMP,16.2.5,20160501,*\r\n");
    escribir("QBXIMP/QBXIMP.QBX", QString::fromUtf8("BD001=EMPRESAÿÿ0ÿÿÿÿÿ2ÿÿÿ0ÿ\r\n"));
    const auto antes = foto();
    TEntornoInicio e;
    e.sistemaMayor = 6;
    e.sistemaMenor = 1;
    EXPECT_TRUE(iniciar(e));
    EXPECT_EQ(dialogos.avisos(),
              QStringList{"La versión del programa no está preparada para Windows 7/8|"
                          "Contacte con su proveedor"});
    EXPECT_EQ(foto(), antes);

    // Marked as prepared, or on 6.0, it starts.
    e.sistemaMenor = 0;
    EXPECT_FALSE(iniciar(e));
    escribir("INSTALL.QBX", "WINDOWS7=*\r\n");
    e.sistemaMenor = 3;
    EXPECT_FALSE(iniciar(e));
    EXPECT_TRUE(app.Windows7);
}

TEST_F(InicioTest, MarcaDeActualizacionDeLaVersion) {
    escribir("QBXIMP/CONFIG/QBXIMP_V.QBX", "QBXIMP,16.2.5,20160501,*,resto\r\n");
    escribir("QBXIMP/QBXIMP.QBX", QString::fromUtf8("VERSION=2\r\n"
                                                    "BD001=EMPRESAÿDIRÿ28001ÿMADRIDÿMADRIDÿB1ÿÿ2ÿ3_7ÿÿ0ÿ\r\n"
                                                    "BD002=CORTA\r\n"
                                                    "BD003=aÿbÿcÿdÿeÿfÿgÿhÿiÿjÿkÿlÿmÿn\r\n"
                                                    "OTRA=1\r\n"));
    ASSERT_FALSE(iniciar());
    EXPECT_EQ(app.VersionPrograma, 16205);
    EXPECT_EQ(app.MensajeProceso, "Marcando bases de datos como actualizables");
    EXPECT_EQ(leer("QBXIMP/CONFIG/QBXIMP_V.QBX"), "QBXIMP,16.2.5,20160501,\r\n");
    EXPECT_EQ(platform::fromCp1252(leer("QBXIMP/QBXIMP.QBX")),
              QString::fromUtf8("VERSION=2\r\n"
                                "BD001=EMPRESAÿDIRÿ28001ÿMADRIDÿMADRIDÿB1ÿÿ2ÿ3_7ÿ*ÿ0ÿ\r\n"
                                "BD002=CORTAÿÿÿÿÿÿÿÿÿ*ÿÿ\r\n"
                                "BD003=aÿbÿcÿdÿeÿfÿgÿhÿiÿ*ÿkÿl\r\n"
                                "OTRA=1\r\n"));
    // The mark is gone: a second start changes nothing.
    const QByteArray producto = leer("QBXIMP/QBXIMP.QBX");
    ASSERT_FALSE(iniciar());
    EXPECT_EQ(leer("QBXIMP/QBXIMP.QBX"), producto);

    // Hosted mode leaves the mark.
    escribir("QBXIMP/CONFIG/QBXIMP_V.QBX", "QBXIMP,16.2.5,20160501,*\r\n");
    TEntornoInicio e;
    e.argumentos = {"SAAS", "u", "p"};
    ASSERT_FALSE(iniciar(e));
    EXPECT_EQ(leer("QBXIMP/CONFIG/QBXIMP_V.QBX"), "QBXIMP,16.2.5,20160501,*\r\n");
}

// Every message the program logs while a test runs.
QStringList* gRegistro = nullptr;
void capturar(QtMsgType, const QMessageLogContext&, const QString& m) {
    if (gRegistro)
        gRegistro->append(m);
}

TEST_F(InicioTest, ContrasenasIncorporadasSonAjustesQueNuncaSeRegistran) {
    struct Caso {
        const char* clave;
        QString TAplicacion::*campo;
        const char* defecto;
    } casos[] = {
        {"PPROPIO", &TAplicacion::PPropio, "MurtaGelbo@"},
        {"PASSFTP", &TAplicacion::PassFTP, "PastorilVendra8%"},
        {"PASSWORDREMOTO", &TAplicacion::PasswordBDEstruc, "Lomvax7#"},
        {"USERSQLPEMPLEADO", &TAplicacion::UsuarioBDPEmp, "Zavo"},
        {"PASSSQLPEMPLEADO", &TAplicacion::PasswordBDPEmp, "KRT52867119"},
    };
    QStringList registro;
    gRegistro = &registro;
    const QtMessageHandler anterior = qInstallMessageHandler(capturar);
    QStringList secretos{"sesion=1", "bd#secreta"};

    // The built-in values are the defaults.
    ASSERT_FALSE(iniciar());
    for (const Caso& c : casos)
        EXPECT_EQ(app.*c.campo, c.defecto) << c.clave;

    // The installation file overrides them and the workstation file
    // overrides the installation's; a value holding "=" stays whole.
    QString install = "IBASE=*\r\nPASSWORDBD=bd#secreta\r\n", config;
    for (const Caso& c : casos) {
        install += QString(c.clave) + "=inst=" + c.clave + "\r\n";
        config += QString(c.clave) + "=pc=" + c.clave + "\r\n";
        secretos << c.defecto << QString("inst=") + c.clave << QString("pc=") + c.clave;
    }
    escribir("INSTALL.QBX", install);
    ASSERT_FALSE(iniciar());
    for (const Caso& c : casos)
        EXPECT_EQ(app.*c.campo, QString("inst=") + c.clave) << c.clave;
    escribir("CONFIG.QBX", config);
    TEntornoInicio e;
    e.argumentos = {"SAAS", "ana", "sesion=1"};
    ASSERT_FALSE(iniciar(e));
    for (const Caso& c : casos)
        EXPECT_EQ(app.*c.campo, QString("pc=") + c.clave) << c.clave;
    EXPECT_EQ(app.PasswordSaaS, "sesion=1");

    qInstallMessageHandler(anterior);
    gRegistro = nullptr;
    for (const QString& m : registro)
        for (const QString& s : secretos)
            EXPECT_FALSE(m.contains(s)) << m.toStdString();
}

TEST(Aplicacion, NumerosDePrograma) {
    TAplicacion a;
    struct Caso {
        QString codigo;
        int corto, programa;
    } casos[] = {{"QBXIMP", 3, 13}, {"QBXG05", 0, 2},  {"QBXOB8", 0, 3},  {"QBXCS2", 0, 7},
                 {"QBXG19", 0, 21}, {"QBXCON", 2, 8},  {"ZADIRE", 2, 8},  {"NOEXISTE", 0, 0},
                 {"QBXAUT", 12, 47}, {"VUDOVA", 4, 21}, {"", 0, 0}};
    for (const Caso& c : casos) {
        a.FAplicacion = c.codigo;
        a.CalcularNumerosAplicacion();
        EXPECT_EQ(a.NumeroAplicacion, c.corto) << c.codigo.toStdString();
        EXPECT_EQ(a.NumeroAplicacion921, c.programa) << c.codigo.toStdString();
    }
    EXPECT_TRUE(a.Aplicaciones[15].isEmpty());
    EXPECT_EQ(a.Aplicaciones[13], "QBXIMP");
    EXPECT_EQ(a.SubAplicaciones2[34], "QBXG20");
    EXPECT_EQ(ObtenerAplicacion(), &a);
}

TEST(Aplicacion, FicheroImagenPorInstalacion) {
    TAplicacion a;
    a.DiscoPrograma = "/d";
    a.RutaRaiz = "/QBX";
    EXPECT_EQ(a.FicheroImagen(), "/d/QBX/QBXIMP/QBXIMP.JPG");
    EXPECT_EQ(a.FicheroImagen("FONDO"), "/d/QBX/QBXIMP/QBXFONDO.JPG");
    a.Zavo = true;
    EXPECT_EQ(a.FicheroImagen("FONDO"), "/d/QBX/QBXIMP/ZAVOFONDO.JPG");
    a.EsOstrel = true;
    EXPECT_EQ(a.FicheroImagen("FONDO"), "/d/QBX/QBXIMP/QBXIMPH.JPG");
    a.EsOstrel = a.Zavo = false;
    a.ProgramaWeb = 4;
    EXPECT_EQ(a.FicheroImagen(), "/d/QBX/QBXIMP/KRVIMP.JPG");
    a.ProgramaWeb = 12;
    EXPECT_EQ(a.FicheroImagen(), "/d/QBX/QBXIMP/ZAVOIMP.JPG");
}

class SplashGuion : public TSplash {
public:
    void PonerProgreso(int c) override { progreso = c; }
    void RepintarImagenes() override { ++repintados; }
    bool PonerTexto(int n, const QString& t) override {
        if (n != 1 && n != 2)
            return false;
        lineas[n] = t;
        return true;
    }
    int progreso = -1;
    int repintados = 0;
    QString lineas[3];
};

TEST(Aplicacion, ProgresoDelSplash) {
    TAplicacion a;
    a.Procesar(true, 50); // no splash: nothing happens
    SplashGuion s;
    a.InstalarSplash(&s);
    a.Procesar(true, 0);
    EXPECT_EQ(s.progreso, 0);
    EXPECT_EQ(s.repintados, 1);
    a.Procesar(false, 100);
    EXPECT_EQ(s.progreso, 100);
    EXPECT_EQ(s.repintados, 1);
    a.ProcesarLabelSplash(2, "Abriendo");
    a.ProcesarLabelSplash(3, "nada");
    EXPECT_EQ(s.lineas[2], "Abriendo");
    a.Tag = 1;
    a.Procesar(false, 30);
    a.ProcesarLabelSplash(1, "x");
    EXPECT_EQ(s.progreso, 100);
    EXPECT_TRUE(s.lineas[1].isEmpty());
}

} // namespace

TEST_F(InicioTest, ARootThatIsAFileSaysSoAndEndsTheStart) {
    // A file where the installation folder should be.
    const QString fichero = dir.path() + "/FICHERO";
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    platform::setRootOverride(fichero);
    TAplicacion a;
    EXPECT_TRUE(a.Inicializar(TEntornoInicio{}));
    ASSERT_EQ(dialogos.avisos().size(), 1);
    EXPECT_TRUE(dialogos.avisos()[0].contains(fichero + " es un fichero")) << dialogos.avisos()[0].toStdString();
    EXPECT_FALSE(dialogos.avisos()[0].contains("ninguna Base de datos"));
    EXPECT_TRUE(ErrorRaizInstalacion(raiz()).isEmpty());
    EXPECT_TRUE(ErrorRaizInstalacion(dir.path() + "/no-existe").isEmpty());
}

// The storage accounts of the cloud copies: one key per kind and variant,
// the service address with the account's place marked.
TEST(AjustesAzure, LasCuentasSeLeenPorTipo) {
    TAplicacion a;
    AjustesServiciosPorDefecto(a);
    EXPECT_EQ(a.UrlAzure, "https://%1.blob.core.windows.net");
    struct Caso {
        const char* clave;
        bool admitida;
    } casos[] = {{"CUENTAAZURE1", true}, {"CUENTAAZURE6", true}, {"CLAVEAZURE3", true},
                 {"CUENTAAZURE0", false}, {"CUENTAAZURE7", false}, {"CLAVEAZURE", false}, {"CLAVEAZURE33", false}};
    for (const Caso& c : casos)
        EXPECT_EQ(AplicarAjusteServicio(a, c.clave, "v"), c.admitida) << c.clave;
    EXPECT_EQ(a.CuentasAzure[1], "v");
    EXPECT_EQ(a.CuentasAzure[6], "v");
    EXPECT_EQ(a.ClavesAzure[3], "v");
    EXPECT_TRUE(a.CuentasAzure[3].isEmpty());
    EXPECT_TRUE(AplicarAjusteServicio(a, "URLAZURE", "http://127.0.0.1:10000/%1"));
    EXPECT_EQ(a.UrlAzure, "http://127.0.0.1:10000/%1");
}

// Two programs of the same user on one installation keep their documents
// in folders of their own under the private folder, each gone with its
// program; what an ended program left is swept at the next start.
TEST_F(InicioTest, CadaProgramaTieneSuCarpetaDeDocumentos) {
    const QString base = platform::joinPath(platform::privateTempFolder(), "QBXIMP");
    const QString dejada = platform::joinPath(base, "programa-4194305-abcdef");
    ASSERT_TRUE(QDir().mkpath(dejada));
    iniciar();
    QString otra;
    {
        TAplicacion segunda;
        segunda.Inicializar(TEntornoInicio{});
        otra = segunda.RutaTemporalesC;
        EXPECT_NE(otra, app.RutaTemporalesC);
        for (const QString& c : {app.RutaTemporalesC, otra}) {
            EXPECT_EQ(QFileInfo(c).absolutePath(), QFileInfo(base).absoluteFilePath())
                << c.toStdString();
            EXPECT_TRUE(QFileInfo(c).isDir()) << c.toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(otra));
    EXPECT_TRUE(QFileInfo(app.RutaTemporalesC).isDir());
    EXPECT_FALSE(QFileInfo::exists(dejada));
}
