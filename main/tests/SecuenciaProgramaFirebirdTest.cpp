// The README's road from an installed SQLite root to a working Firebird set
// and back, as a user takes it: the program started as its main block does,
// the installation file edited by hand.

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "app/Inicio.h"
#include "app/Plantilla.h"
#include "bar/tests/CamposVentana.h"
#include "companies/VentanaEmpresas.h"
#include "bar/BarraQt.h"
#include "controls/EntradaQt.h"
#include "opening/Catalogo.h"
#include "opening/Chequeo.h"
#include "opening/ConexionBaseDatos.h"
#include "data/Esquema.h"
#include "main/F00.h"
#include "main/SecuenciaPrograma.h"
#include "main/Splash.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Conexion.h"
#include "main/CopiasPrograma.h"
#include "services/ProcesoCopias.h"
#include "platform/Dialogos.h"
#include "platform/FirebirdCliente.h"
#include "platform/Rutas.h"
#include "platform/testsupport/Ficheros.h"
#include "platform/testsupport/Firebird.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class GuiaFirebird : public ::testing::Test {
protected:
    void SetUp() override {
        QBX_REQUIERE_FIREBIRD();
        ASSERT_TRUE(dir.isValid());
        servidor = pruebas::servidorFirebird();
        carpetaServidor = pruebas::carpetaNuevaFirebird("guia");
        platform::setRootOverride(raiz());
    }
    void TearDown() override {
        cerrar();
        for (const char* c : {kConexionPrincipal, kConexionComun, kConexionTemporales})
            CerrarConexion(c);
        LiberarCarpetaTemporal();
        platform::setRootOverride(QString());
        for (const char* f : {"/raiz/QBXIMP/DATOS/001.GDB", "/raiz/QBXQBX/DATOS/QBX.GDB"}) {
            const platform::ConexionFirebird c = base(f);
            if (platform::existeBaseFirebird(c) == platform::ExisteBase::Si)
                platform::borrarBaseFirebird(c);
        }
        if (!carpetaServidor.isEmpty())
            QDir(carpetaServidor).removeRecursively();
    }

    QString raiz() const { return dir.path() + "/raiz"; }
    platform::ConexionFirebird base(const QString& relativa) const {
        return pruebas::baseFirebird(carpetaServidor + relativa);
    }
    // The README's steps 2 and 3: the server settings in the installation
    // file and the SYSDBA password, as "qbximp --root DIR --clave-firebird"
    // stores it.
    void pasarAFirebird(const QString& install) {
        pruebas::EscribirCp1252(raiz() + "/INSTALL.QBX", install + "TIPOBD=2\r\nIBASE=*\r\nSERVIDOR=" +
                                                             servidor.servidor + "\r\nCARPETASERVIDOR=" +
                                                             carpetaServidor + "\r\nTIPOSERVIDOR=2\r\n");
        ASSERT_TRUE(GrabarClaveAdministradorFirebird(raiz(), servidor.clave));
    }
    void arrancar() {
        dialogos.limpiar();
        codigoFin = -1;
        f = ArrancarPrograma(TEntornoInicio{}, &secuencia, &splash);
        if (f) {
            // The program's end is recorded, not the test process's own:
            // an exit asked of the application ends every later event loop
            // of this process at once.
            f->AlTerminar = [this](int c) { codigoFin = c; };
            QApplication::processEvents();
        }
    }
    void cerrar() {
        if (f)
            f->close();
        f.reset();
    }
    // The companies of table 1 through the program's open connection.
    QStringList empresas() {
        QStringList out;
        QSqlQuery q(QSqlDatabase::database(f->Aplicacion1->ConexionPrincipal));
        EXPECT_TRUE(q.exec("SELECT COMPLE FROM \"001001\" ORDER BY COD"));
        while (q.next())
            out << q.value(0).toString().trimmed();
        return out;
    }
    // Opened, with no notice, on the kind given.
    void abiertoEn(int tipo) {
        ASSERT_NE(f, nullptr);
        ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
        EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(" / ").toStdString();
        EXPECT_EQ(f->Aplicacion1->TipoBD, tipo);
        EXPECT_TRUE(f->Aplicacion1->YaAbierta);
    }

    QTemporaryDir dir;
    pruebas::ServidorFirebird servidor;
    QString carpetaServidor;
    platform::DialogosGuion dialogos;
    TSecuenciaPrograma secuencia;
    TFSplash splash;
    std::unique_ptr<TF00> f;
    int codigoFin = -1;
};

} // namespace

TEST_F(GuiaFirebird, FromAnInstalledSQLiteRootToFirebirdAndBack) {
    // An installed root on the embedded SQLite engine, with a company.
    arrancar();
    ASSERT_NO_FATAL_FAILURE(abiertoEn(11));
    {
        QSqlQuery q(QSqlDatabase::database(f->Aplicacion1->ConexionPrincipal));
        ASSERT_TRUE(q.exec("INSERT INTO \"001001\" (COD, COMPLE) VALUES (1, 'ACME SL')"));
    }
    cerrar();
    const QString installSQLite = QString::fromLatin1(
        [&] {
            QFile i(raiz() + "/INSTALL.QBX");
            return i.open(QIODevice::ReadOnly) ? i.readAll() : QByteArray();
        }());

    // The README's steps. 1: the server's folders, writable by its user.
    ASSERT_TRUE(pruebas::crearCarpetasFirebird(carpetaServidor, "raiz"));
    ASSERT_NO_FATAL_FAILURE(pasarAFirebird(installSQLite));
    // 4: the next start opens the set on the server, every table created.
    arrancar();
    ASSERT_NO_FATAL_FAILURE(abiertoEn(12));
    EXPECT_EQ(platform::existeBaseFirebird(base("/raiz/QBXIMP/DATOS/001.GDB")), platform::ExisteBase::Si);
    EXPECT_EQ(platform::existeBaseFirebird(base("/raiz/QBXQBX/DATOS/QBX.GDB")), platform::ExisteBase::Si);
    const auto tablas = LeerTablas(f->Aplicacion1->ConexionPrincipal);
    for (const TFilaFichero& fi : CatalogosAbiertos().producto.ficheros)
        if (fi.esAlmacenada())
            EXPECT_TRUE(tablas.contains(NombreTabla("001", fi.COD))) << fi.COD;
    // The Firebird set starts empty: the SQLite data are not copied.
    EXPECT_EQ(empresas(), QStringList());
    {
        QFile entrada(raiz() + "/QBXIMP/DATOS/001ENT.TXT");
        ASSERT_TRUE(entrada.open(QIODevice::ReadOnly));
        EXPECT_EQ(entrada.readAll(), QDate::currentDate().toString("yyyyMMdd").toLatin1() + "\r\n");
    }
    {
        QSqlQuery q(QSqlDatabase::database(f->Aplicacion1->ConexionPrincipal));
        ASSERT_TRUE(q.exec("INSERT INTO \"001001\" (COD, COMPLE) VALUES (2, 'SERVIDOR SA')"));
    }
    cerrar();

    // And back: the installation file as it was opens the SQLite set with
    // its data; the Firebird set keeps its own.
    pruebas::EscribirCp1252(raiz() + "/INSTALL.QBX", installSQLite);
    arrancar();
    ASSERT_NO_FATAL_FAILURE(abiertoEn(11));
    EXPECT_EQ(empresas(), QStringList{"ACME SL"});
    cerrar();
    ASSERT_NO_FATAL_FAILURE(pasarAFirebird(installSQLite));
    arrancar();
    ASSERT_NO_FATAL_FAILURE(abiertoEn(12));
    EXPECT_EQ(empresas(), QStringList{"SERVIDOR SA"});
}

TEST_F(GuiaFirebird, AFreshRootSetForFirebirdSaysWhichServerFolderIsMissing) {
    // A root just installed, never started on SQLite; the folders on the
    // server are not made yet.
    ASSERT_TRUE(InstalarPlantilla(":/plantilla", raiz()).error.isEmpty());
    ASSERT_NO_FATAL_FAILURE(pasarAFirebird(QString()));
    arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Terminado());
    EXPECT_EQ(codigoFin, 1);
    ASSERT_EQ(dialogos.llamadas().size(), 2) << dialogos.avisos().join(" / ").toStdString();
    EXPECT_EQ(dialogos.llamadas()[0].linea1, "Error en proceso: Conectando base de datos");
    EXPECT_EQ(dialogos.llamadas()[0].linea2,
              "No existe en el servidor " + servidor.servidor + " la carpeta " + carpetaServidor + "/raiz/QBXIMP/DATOS");
    cerrar();
    // Made as the notice says, the set opens.
    ASSERT_TRUE(pruebas::crearCarpetasFirebird(carpetaServidor, "raiz"));
    arrancar();
    ASSERT_NO_FATAL_FAILURE(abiertoEn(12));
    // The entry file has its local data folder.
    EXPECT_TRUE(QFile::exists(raiz() + "/QBXIMP/DATOS/001ENT.TXT"));
}

// A copy of a Firebird set closes and opens again only the set's own
// connection: afterwards the set and the common set (users, rights, audit)
// are written as before.
TEST_F(GuiaFirebird, TrasUnaCopiaElConjuntoYElComunSiguenAbiertos) {
    arrancar();
    ASSERT_NO_FATAL_FAILURE(abiertoEn(11));
    QFile i(raiz() + "/INSTALL.QBX");
    ASSERT_TRUE(i.open(QIODevice::ReadOnly));
    const QString installSQLite = QString::fromLatin1(i.readAll());
    cerrar();
    ASSERT_TRUE(pruebas::crearCarpetasFirebird(carpetaServidor, "raiz"));
    ASSERT_NO_FATAL_FAILURE(pasarAFirebird(installSQLite));
    arrancar();
    ASSERT_NO_FATAL_FAILURE(abiertoEn(12));
    TAplicacion& a = *f->Aplicacion1;
    const QString comun = a.ConexionQBX;
    ASSERT_FALSE(comun.isEmpty());
    const QString destino = dir.path() + "/copias";
    QDir().mkpath(destino);
    TLogicaCopias copias(a, AccionesCopias(a, nullptr));
    copias.CopiaLocal(destino);
    EXPECT_EQ(a.ConexionPrincipal, QString(kConexionPrincipal));
    EXPECT_EQ(a.ConexionQBX, comun);
    EXPECT_TRUE(QSqlDatabase::database(comun, false).isOpen());
    EXPECT_TRUE(AccesoDatos().AltaRegistroValores(1, {3}, {"COMPLE"}, {"TRAS LA COPIA"}));
    EXPECT_TRUE(AccesoDatos().AltaRegistroValores(45002, {9}, {"NOM"}, {"ANA"}));
    EXPECT_EQ(empresas(), QStringList{"TRAS LA COPIA"});
}

// An installation on SQLite whose set 001 is kept on the server by its own
// QBXIMP/DATOS/INSTALL001.QBX: a company typed in the companies window is
// saved there (the common set beside it has its tables); a name holding a
// character the set's Windows-1252 texts lack is refused naming the field
// and the character, and nothing is stored until it is taken away.
TEST_F(GuiaFirebird, UnaEmpresaDeUnConjuntoEnElServidorPorSusAjustesSeGrabaYLoQueNoCabeSeRechaza) {
    arrancar();
    ASSERT_NO_FATAL_FAILURE(abiertoEn(11));
    cerrar();
    ASSERT_TRUE(pruebas::crearCarpetasFirebird(carpetaServidor, "raiz"));
    pruebas::EscribirCp1252(raiz() + "/QBXIMP/DATOS/INSTALL001.QBX",
                            "TIPOBD=2\r\nIBASE=*\r\nSERVIDOR=" + servidor.servidor + "\r\nCARPETASERVIDOR=" +
                                carpetaServidor + "\r\nTIPOSERVIDOR=2\r\n");
    ASSERT_TRUE(GrabarClaveAdministradorFirebird(raiz(), servidor.clave));
    arrancar();
    ASSERT_NO_FATAL_FAILURE(abiertoEn(12));
    EXPECT_EQ(QSqlDatabase::database(f->Aplicacion1->ConexionQBX, false).driverName(), "QIBASE");

    TFIMP01 w;
    ASSERT_TRUE(pruebas::MostrarActiva(&w));
    auto teclear = [&](const char* campo, const QString& texto) {
        TEntrada* e = w.Campo(campo);
        ASSERT_NE(e, nullptr) << campo;
        pruebas::Enfocar(e);
        pruebas::TeclearYSalir(QApplication::focusWidget(), texto);
    };
    teclear("Codigo", "7");
    teclear("Nombre", "ACME SL");
    // The character a user pastes or picks from the emoji panel comes as one
    // key event with its text.
    TEntrada* comercial = w.Campo("Comercial");
    ASSERT_NE(comercial, nullptr);
    pruebas::Enfocar(comercial);
    QTest::keyClicks(QApplication::focusWidget(), "Nombre ");
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString::fromUtf8("😀"),
                        Qt::NoModifier);
    QTest::keyClicks(QApplication::focusWidget(), " comercial");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(comercial->Text(), QString::fromUtf8("NOMBRE 😀 COMERCIAL")); // an upper-case field

    dialogos.limpiar();
    EXPECT_FALSE(w.Barra1->Logica().GrabacionRegistro());
    EXPECT_EQ(dialogos.avisos(),
              QStringList{QString::fromUtf8("No se ha podido grabar el registro|El campo «Nombre comercial» lleva "
                                            "el carácter «😀» (U+1F600), que este conjunto de datos no puede "
                                            "guardar: quítelo o cámbielo por otro")});
    EXPECT_FALSE(BuscarClave1(1, 7));

    // Taken away, the company is saved on the server.
    pruebas::Enfocar(comercial);
    pruebas::TeclearYSalir(QApplication::focusWidget(), "Nombre comercial");
    dialogos.limpiar();
    EXPECT_TRUE(w.Barra1->Logica().GrabacionRegistro()) << dialogos.avisos().join(" / ").toStdString();
    EXPECT_EQ(empresas(), QStringList{"ACME SL"});
}

namespace {

// The splash window, its second line kept as the start writes it.
class SplashAnotado : public TFSplash {
public:
    bool PonerTexto(int numeroLabel, const QString& texto) override {
        if (numeroLabel == 2 && !texto.isEmpty())
            Lineas << texto;
        return TFSplash::PonerTexto(numeroLabel, texto);
    }
    QStringList Lineas;
};

} // namespace

// A server that refuses every login (its security database missing): the
// start waits about 15 s, its splash window saying what it waits for, then
// says the refusal in Spanish and ends.
TEST_F(GuiaFirebird, UnServidorQueRechazaElAccesoSeEsperaDiciendoloEnLaVentanaDeInicio) {
    pruebas::ServidorFirebirdPropio::Opciones sinSeguridad;
    sinSeguridad.conSeguridad = false;
    pruebas::ServidorFirebirdPropio propio(sinSeguridad);
    ASSERT_TRUE(propio.error().isEmpty()) << propio.error().toStdString();
    arrancar();
    ASSERT_NO_FATAL_FAILURE(abiertoEn(11));
    cerrar();
    const QString install = QString::fromLatin1([&] {
        QFile i(raiz() + "/INSTALL.QBX");
        return i.open(QIODevice::ReadOnly) ? i.readAll() : QByteArray();
    }());
    pruebas::EscribirCp1252(raiz() + "/INSTALL.QBX", install + "TIPOBD=2\r\nIBASE=*\r\nSERVIDOR=" +
                                                         propio.servidor() + "\r\nCARPETASERVIDOR=" +
                                                         propio.carpeta() + "\r\nTIPOSERVIDOR=2\r\n");
    SplashAnotado inicio;
    dialogos.limpiar();
    f = ArrancarPrograma(TEntornoInicio{}, &secuencia, &inicio);
    QApplication::processEvents();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Terminado());
    ASSERT_FALSE(dialogos.avisos().isEmpty());
    EXPECT_EQ(dialogos.avisos()[0],
              "Error en proceso: Comprobando los usuarios|El servidor de Firebird " + propio.servidor() +
                  QString::fromUtf8(" rechaza el inicio de sesión de SYSDBA (no puede leer su base de datos de "
                                    "usuarios): revise el registro firebird.log del servidor"));
    ASSERT_FALSE(inicio.Lineas.isEmpty());
    const QString espera = "El servidor de Firebird " + propio.servidor() + " rechaza por ahora el acceso: nuevo intento";
    for (const QString& l : inicio.Lineas)
        EXPECT_TRUE(l.startsWith(espera)) << l.toStdString();
    EXPECT_TRUE(inicio.Lineas.last().endsWith(" s de 15)")) << inicio.Lineas.last().toStdString();
    cerrar();
}
