// The program's first road from an empty installation root: the template is
// laid down, the user signs in, the database set is chosen and opened on its
// engine with every catalogued table, and the main window shows with its
// caption; a failure of the open sequence shows the two notices and ends.

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "app/Inicio.h"
#include "app/MenuAcceso.h"
#include "app/ParametrosActual.h"
#include "app/Plantilla.h"
#include "app/TablasMemoria.h"
#include "bar/AyudaPantalla.h"
#include "bar/BarraQt.h"
#include "bar/tests/CamposVentana.h"
#include "common/BusquedasReferencia.h"
#include "companies/VentanaEmpresas.h"
#include "companies/VentanaParametros.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "controls/tests/RatonCombo.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/Esquema.h"
#include "data/FicherosMemoria.h"
#include "data/TablaFicheros.h"
#include "main/AjustesAEAT.h"
#include "main/F00.h"
#include "main/FabricaFormularios.h"
#include "main/SecuenciaPrograma.h"
#include "main/Splash.h"
#include "main/VentanaSaaS.h"
#include "main/VentanasApertura.h"
#include "opening/AccesoUsuarios.h"
#include "opening/BloqueoFichero.h"
#include "opening/Catalogo.h"
#include "opening/Chequeo.h"
#include "opening/ClavesUsuario.h"
#include "opening/ConexionBaseDatos.h"
#include "output/Borradores.h"
#include "output/FicheroAEAT.h"
#include "output/InformeRave.h"
#include "output/ventanas/VisorPDF.h"
#include "platform/ClientDataSet.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "platform/testsupport/Ficheros.h"
#include "returns/comun/VentanaModelo.h"
#include "services/Actualizacion.h"
#include "services/AlmacenamientoAzure.h"
#include "services/tests/AzuritePrueba.h"
#include "services/tests/CopiasPrueba.h"
#include "services/tests/CuentasPrueba.h"
#include "services/tests/ServicioPrueba.h"
#include "services/ventanas/VentanaCopias.h"
#include "shell/RibbonQBX.h"

#include "app/ParametrosActual.h"
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

QString sep() { return QString(platform::kSeparador); }
const QString kDemostracion = QString::fromUtf8("EMPRESA DE DEMOSTRACIÓN");
const QString kCierre = QString::fromUtf8("La Aplicación se cerrará");

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs statements on an SQLite file outside the program's connections.
void ejecutarSQLite(const QString& fichero, const QStringList& sentencias) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "prueba_directa");
        db.setDatabaseName(fichero);
        ASSERT_TRUE(db.open());
        for (const QString& s : sentencias) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(s)) << s.toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("prueba_directa");
}

QList<QVariantList> filasSQLite(const QString& fichero, const QString& sentencia) {
    QList<QVariantList> out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "prueba_directa");
        db.setDatabaseName(fichero);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sentencia)) << sentencia.toStdString();
        while (q.next()) {
            QVariantList fila;
            for (int i = 0; i < q.record().count(); ++i)
                fila << q.value(i);
            out << fila;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("prueba_directa");
    return out;
}

// The sign-in window as a test drives it: answers with a given user.
class VentanaUsuarioGuion : public TVentanaAccesoUsuario {
public:
    int respuesta = -1;
    QList<TPeticionAcceso> peticiones;
    int Ejecutar(const TPeticionAcceso& p) override {
        peticiones << p;
        return respuesta;
    }
};

// The common set's administrator (password "secreta") and user 3, ANA
// (password "ana1").
QStringList altaJefeYAna() {
    return {"INSERT INTO \"QBX004\" (\"COD\", \"ADMINI\", \"CLAADM\") VALUES (1, 'JEFE', '" +
                CifrarClaveUsuario("secreta", 1000) + "')",
            "INSERT INTO \"QBX002\" (\"COD\", \"NOM\", \"CLA\") VALUES (3, 'ANA', '" +
                CifrarClaveUsuario("ana1", 1000) + "')"};
}

class Arranque : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        platform::setRootOverride(raiz());
        AjustesFicherosAEAT() = TAjustesFicherosAEAT{};
        secuencia.VentanaUsuario = &ventanaUsuario;
        secuencia.SeleccionarBD = [this](const QList<TBaseDatosPrograma>& bases) {
            ofrecidas.clear();
            for (const TBaseDatosPrograma& b : bases)
                ofrecidas << b.DAT + "  " + b.EMP;
            return elegida;
        };
        secuencia.PedirContrasena = [this](const QString& c) {
            contrasenasPedidas << c;
            return contrasenaBien;
        };
    }
    void TearDown() override {
        cerrar();
        for (const char* c : {kConexionPrincipal, kConexionComun, kConexionTemporales})
            CerrarConexion(c);
        LiberarCarpetaTemporal();
        AjustesFicherosAEAT() = TAjustesFicherosAEAT{};
        platform::setRootOverride(QString());
    }

    QString raiz() const { return dir.path() + "/raiz"; }
    QString base001() const { return raiz() + "/QBXIMP/DATOS/001/001.sqlite"; }
    QString comun() const { return raiz() + "/QBXQBX/DATOS/QBX/QBX.sqlite"; }

    // Starts the program as its main block does and lets FormShow run.
    void arrancar() {
        dialogos.limpiar();
        codigoFin = -1;
        f = ArrancarPrograma(TEntornoInicio{}, &secuencia, &splash);
        if (f) {
            f->AlTerminar = [this](int c) { codigoFin = c; };
            QApplication::processEvents();
        }
    }
    // Closes the main window as the user does (exit row, connections).
    void cerrar() {
        if (f)
            f->close();
        f.reset();
    }
    // Another program writing the file: a rewrite of ours still on its way
    // to the disk lands first.
    void escribir(const QString& relativa, const QString& texto) {
        EsperarEscriturasClaves();
        pruebas::EscribirCp1252(raiz() + "/" + relativa, texto);
    }
    void anadirConjunto(const QString& codigo, const QString& titular, const QString& con = {}) {
        QFile fichero(raiz() + "/QBXIMP/QBXIMP.QBX");
        ASSERT_TRUE(fichero.open(QIODevice::Append));
        fichero.write(platform::toCp1252(
            "BD" + codigo + "=" +
            QStringList{titular, "", "0", "", "", "", con, "0", "", "", "0", ""}.join(sep()) + "\r\n"));
    }
    QString titulo001() const {
        return "Zadarera zo Rovovizo. 17.0.0 [001] " + kDemostracion + " ";
    }

    QTemporaryDir dir;
    platform::DialogosGuion dialogos;
    VentanaUsuarioGuion ventanaUsuario;
    TSecuenciaPrograma secuencia;
    TFSplash splash;
    std::unique_ptr<TF00> f;
    int codigoFin = -1;
    QString elegida;
    QStringList ofrecidas;
    QStringList contrasenasPedidas;
    bool contrasenaBien = true;
};

} // namespace

TEST_F(Arranque, PrimerArranqueAbreElConjunto001YMuestraLaVentanaPrincipal) {
    ASSERT_FALSE(QDir(raiz()).exists());
    arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    EXPECT_EQ(codigoFin, -1);
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(" / ").toStdString();
    TAplicacion& a = *f->Aplicacion1;

    // The template was laid down and the one set opened at once (no choice).
    EXPECT_TRUE(QFile::exists(raiz() + "/INSTALL.QBX"));
    EXPECT_TRUE(ofrecidas.isEmpty());
    EXPECT_TRUE(ventanaUsuario.peticiones.isEmpty());
    EXPECT_EQ(a.FBDatos, "001");
    EXPECT_EQ(a.TipoBD, 11);
    EXPECT_TRUE(a.YaAbierta);
    EXPECT_EQ(a.NumeroUsuario, -1);
    EXPECT_EQ(a.RutaImagenes, a.RutaDatos + "/");
    EXPECT_EQ(a.FicherosAplicacion, int(CatalogosAbiertos().producto.ficheros.size() +
                                        CatalogosAbiertos().comun.ficheros.size()));

    // The set's database file with every catalogued table; the common set too.
    ASSERT_TRUE(QFile::exists(base001()));
    ASSERT_TRUE(QFile::exists(comun()));
    const TCatalogosAbiertos& cat = CatalogosAbiertos();
    ASSERT_FALSE(cat.producto.ficheros.isEmpty());
    const auto propias = LeerTablas(a.ConexionPrincipal);
    for (const TFilaFichero& fi : cat.producto.ficheros)
        EXPECT_TRUE(propias.contains(NombreTabla("001", fi.COD))) << fi.COD;
    const auto comunes = LeerTablas(a.ConexionQBX);
    for (const TFilaFichero& fi : cat.comun.ficheros)
        EXPECT_TRUE(comunes.contains(NombreTabla("QBX", fi.COD))) << fi.COD;

    // The main window with its titles; the splash is gone, the factory set.
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(f->windowTitle(), titulo001());
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "QBXIMP");
    EXPECT_TRUE(bool(a.FOnCrear));

    // The entry file holds today's date; the set's structure mark is cleared.
    EXPECT_EQ(leer(a.RutaDatos + "/001ENT.TXT"), QDate::currentDate().toString("yyyyMMdd").toLatin1() + "\r\n");
    const QStringList items = LeerClaveConfiguracion("QBXIMP", "BD001").split(sep());
    ASSERT_EQ(items.size(), 12);
    EXPECT_TRUE(items[9].isEmpty());

    // A second start on the same root lays nothing over and opens the set again.
    cerrar();
    const QByteArray install = leer(raiz() + "/INSTALL.QBX");
    escribir("QBXIMP/DATOS/001/001ENT.TXT", "20200101\r\nCOPIA20240105\r\n");
    ejecutarSQLite(base001(), {"INSERT INTO \"001010\" (\"COD\") VALUES (7)"});
    arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Terminado());
    EXPECT_EQ(f->windowTitle(), titulo001());
    EXPECT_EQ(leer(raiz() + "/INSTALL.QBX"), install);
    // The row put there stays; beside it only the marks of the one-time
    // conversions of the first open (returns 501 to 508, company types 520).
    EXPECT_EQ(filasSQLite(base001(), "SELECT \"COD\" FROM \"001010\" ORDER BY \"COD\""),
              (QList<QVariantList>{{7}, {501}, {502}, {503}, {504}, {505}, {506}, {507}, {508}, {520}}));
    EXPECT_EQ(leer(raiz() + "/QBXIMP/DATOS/001/001ENT.TXT"),
              QDate::currentDate().toString("yyyyMMdd").toLatin1() + "\r\nCOPIA20240105\r\n");

    // A third start on the same day finds the entry file and the program's
    // key file as it would write them: both are left as they are (the same
    // files, the same bytes), and the set's structure mark stays clear.
    cerrar();
    const QString entrada = raiz() + "/QBXIMP/DATOS/001/001ENT.TXT";
    const QString claves = raiz() + "/QBXIMP/QBXIMP.QBX";
    auto nodo = [](const QString& ruta) {
        struct stat st{};
        return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t nodoEntrada = nodo(entrada), nodoClaves = nodo(claves);
    const QByteArray bytesEntrada = leer(entrada), bytesClaves = leer(claves);
    arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Terminado());
    EXPECT_EQ(nodo(entrada), nodoEntrada);
    EXPECT_EQ(leer(entrada), bytesEntrada);
    EXPECT_EQ(nodo(claves), nodoClaves);
    EXPECT_EQ(leer(claves), bytesClaves);
    EXPECT_TRUE(LeerClaveConfiguracion("QBXIMP", "BD001").split(sep()).value(9).isEmpty());
}

TEST_F(Arranque, VariosConjuntosAbrenLaVentanaDeSeleccion) {
    ASSERT_TRUE(InstalarPlantilla(":/plantilla", raiz()).error.isEmpty());
    anadirConjunto("002", "SEGUNDA SL");
    elegida = "002";
    arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    EXPECT_EQ(ofrecidas, (QStringList{"001  " + kDemostracion, "002  SEGUNDA SL"}));
    EXPECT_EQ(f->Aplicacion1->FBDatos, "002");
    EXPECT_TRUE(QFile::exists(raiz() + "/QBXIMP/DATOS/002/002.sqlite"));
    EXPECT_EQ(f->windowTitle(), "Zadarera zo Rovovizo. 17.0.0 [002] SEGUNDA SL ");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "QBXIMP [002]");
    cerrar();

    // Cancelling the choice ends the program without opening anything.
    elegida.clear();
    arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Terminado());
    EXPECT_EQ(codigoFin, 1);
    EXPECT_TRUE(dialogos.avisos().isEmpty());
    EXPECT_FALSE(f->Aplicacion1->YaAbierta);
}

TEST_F(Arranque, ConjuntoSinUsuarioPermitidoTermina) {
    ASSERT_TRUE(InstalarPlantilla(":/plantilla", raiz()).error.isEmpty());
    // The only set is kept for user 5: with no local users it is listed all
    // the same; once user 3 (no password) signs in, no set is left.
    escribir("QBXIMP/QBXIMP.QBX", "VERSION=1\r\nBD001=X" + sep() + sep() + "0" + sep() + sep() + sep() +
                                      sep() + sep() + "0" + sep() + "5" + sep() + sep() + "0" + sep() + "\r\n");
    arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Terminado()); // no local users: every set is listed
    cerrar();
    ejecutarSQLite(comun(), {"INSERT INTO \"QBX002\" (\"COD\", \"NOM\", \"CLA\") VALUES (3, 'ANA', '')"});
    arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Terminado());
    EXPECT_EQ(codigoFin, 1);
    EXPECT_EQ(dialogos.avisos(), QStringList{"El usuario no tiene acceso a ninguna Base de datos"});
}

TEST_F(Arranque, FalloDeLaConexionAvisaDosVecesYTermina) {
    // Firebird on a server that refuses the connection (nothing listens on
    // port 1): for one set, or for the whole installation (then the sign-in
    // against the common set is the step that fails).
    const QString servidor = "IBASE=*\r\nSERVIDOR=127.0.0.1/1\r\nTIPOSERVIDOR=2\r\nCARPETASERVIDOR=/srv/fb\r\n";
    struct Caso {
        QString fichero, texto, paso;
    } casos[] = {
        {"QBXIMP/DATOS/INSTALL001.QBX", "TIPOBD=2\r\n" + servidor, "Conectando base de datos"},
        {"INSTALL.QBX", "TIPOBD=1\r\nWINDOWS7=*\r\n" + servidor, "Comprobando los usuarios"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero.toStdString());
        QDir(raiz()).removeRecursively();
        ASSERT_TRUE(InstalarPlantilla(":/plantilla", raiz()).error.isEmpty());
        escribir(c.fichero, c.texto);
        arrancar();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->Terminado());
        EXPECT_EQ(codigoFin, 1);
        const QList<platform::DialogosGuion::Llamada>& ll = dialogos.llamadas();
        ASSERT_EQ(dialogos.avisos().size(), 2) << dialogos.avisos().join(" / ").toStdString();
        EXPECT_EQ(ll[0].linea1, "Error en proceso: " + c.paso);
        EXPECT_FALSE(ll[0].linea2.isEmpty()); // the engine's reason
        EXPECT_EQ(ll[1].linea1, kCierre);
        EXPECT_FALSE(f->Aplicacion1->YaAbierta);
        EXPECT_FALSE(bool(f->Aplicacion1->FOnCrear));
        EXPECT_FALSE(splash.isVisible());
        EXPECT_FALSE(QFile::exists(base001()));
        cerrar();
    }
}

TEST_F(Arranque, LaVentanaDeAccesoSeHaceSoloCuandoHayQuePreguntar) {
    // The program's own sign-in window (no scripted one): each one made is
    // seen (by the events it gets), and one shown is closed as a user would.
    secuencia.VentanaUsuario = nullptr;
    struct TVigia : QObject {
        int hechas = 0;
        QSet<QObject*> vistas;
        bool eventFilter(QObject* o, QEvent* e) override {
            Q_UNUSED(e);
            if (o->inherits("TVentanaUsuario") && !vistas.contains(o)) {
                vistas.insert(o);
                ++hechas;
            }
            return false;
        }
    } vigia;
    qApp->installEventFilter(&vigia);
    // Nobody to sign in: no window is made.
    arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    EXPECT_EQ(vigia.hechas, 0);
    cerrar();
    // An administrator with a password: the window is made and asks; closed
    // without signing in, the start is refused.
    ejecutarSQLite(comun(), {"INSERT INTO \"QBX004\" (\"COD\", \"ADMINI\", \"CLAADM\") VALUES (1, 'JEFE', '" +
                             CifrarClaveUsuario("secreta", 1000) + "')"});
    QTimer cierre;
    QObject::connect(&cierre, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    cierre.start(20);
    arrancar();
    cierre.stop();
    qApp->removeEventFilter(&vigia);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(vigia.hechas, 1);
    EXPECT_TRUE(f->Terminado());
    EXPECT_EQ(dialogos.avisos(), QStringList{"La clave de acceso no es correcta|No se permite el acceso"});
}

TEST_F(Arranque, AccesoDeUsuariosYRegistroDeAccesos) {
    // A first start makes the common set's tables.
    arrancar();
    ASSERT_NE(f, nullptr);
    cerrar();
    ejecutarSQLite(comun(),
                   {"INSERT INTO \"QBX004\" (\"COD\", \"ADMINI\", \"CLAADM\") VALUES (1, 'JEFE', '" +
                        CifrarClaveUsuario("secreta", 1000) + "')",
                    "INSERT INTO \"QBX002\" (\"COD\", \"NOM\", \"CLA\", \"OPC1\") VALUES (3, 'ANA', '" +
                        CifrarClaveUsuario("ana1", 1000) + "', '*')"});
    ejecutarSQLite(base001(), {"INSERT INTO \"001001\" (\"COD\", \"COMPLE\") VALUES (1, 'ACME SL')"});

    // Refused sign-in: the notice and the end, before any set is opened.
    ventanaUsuario.respuesta = -1;
    arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Terminado());
    EXPECT_EQ(codigoFin, 1);
    EXPECT_EQ(dialogos.avisos(), QStringList{"La clave de acceso no es correcta|No se permite el acceso"});
    ASSERT_EQ(ventanaUsuario.peticiones.size(), 1);
    EXPECT_TRUE(ventanaUsuario.peticiones[0].HayAdministrador);
    EXPECT_TRUE(ventanaUsuario.peticiones[0].HayUsuarios);
    cerrar();

    // User 3 signs in: the caption names the user and the active company.
    ventanaUsuario.respuesta = 3;
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    EXPECT_EQ(f->Aplicacion1->NumeroUsuario, 3);
    EXPECT_EQ(f->Aplicacion1->NombreUsuario, "ANA");
    EXPECT_TRUE(f->Aplicacion1->NoHacerCopias);
    EXPECT_EQ(f->Aplicacion1->EmpresaActual, 1);
    EXPECT_EQ(f->windowTitle(), titulo001() + QString(20, ' ') + "USUARIO: 3. ANA" +
                                    " Empresa Activa: (1) ACME SL");
    // Leaving writes the exit row against the active company.
    cerrar();
    const auto filas = filasSQLite(comun(), "SELECT \"USU\", \"BDAT\", \"TIP\", \"APL\" FROM \"QBX006\"");
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0][0].toInt(), 3);
    EXPECT_EQ(filas[0][1].toString().trimmed(), "1");
    EXPECT_EQ(filas[0][2].toInt(), 3);
    EXPECT_EQ(filas[0][3].toString().trimmed(), "QBXIMP");
}

TEST_F(Arranque, ContrasenaDelConjunto) {
    ASSERT_TRUE(InstalarPlantilla(":/plantilla", raiz()).error.isEmpty());
    escribir("QBXIMP/QBXIMP.QBX", "VERSION=1\r\n");
    anadirConjunto("007", "CON CLAVE", CodificarClave("ABC123"));
    contrasenaBien = false;
    arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(contrasenasPedidas, QStringList{"ABC123"});
    EXPECT_TRUE(f->Terminado());
    EXPECT_EQ(codigoFin, 1);
    EXPECT_EQ(dialogos.avisos(), QStringList{"La clave de acceso no es correcta|No se permite el acceso"});
    // The refused access left no tables behind.
    EXPECT_TRUE(LeerTablas(kConexionPrincipal).isEmpty());
    cerrar();

    contrasenaBien = true;
    arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Terminado());
    EXPECT_EQ(f->windowTitle(), "Zadarera zo Rovovizo. 17.0.0 [007] CON CLAVE ");
}

TEST_F(Arranque, AjustesDeLosFicherosDeLaAgenciaDesdeLaInstalacion) {
    ASSERT_TRUE(InstalarPlantilla(":/plantilla", raiz()).error.isEmpty());
    escribir("INSTALL.QBX", "TIPOBD=0\r\nWINDOWS7=*\r\nCARPETAMODULOAEAT=C:\\AEAT\\MODULOS\r\n"
                            "PROGRAMAMODULOAEAT=KIT.BAT\r\nPROGRAMAMODULOAEAT2015=KIT15.BAT\r\n"
                            "TIEMPOMODULOAEAT=30\r\nNIFDESARROLLADOR=B12345678\r\n");
    arrancar();
    ASSERT_NE(f, nullptr);
    const TAjustesFicherosAEAT& a = AjustesFicherosAEAT();
    EXPECT_EQ(a.Modulo.Carpeta, platform::mapWindowsPath("C:\\AEAT\\MODULOS"));
    EXPECT_TRUE(a.Modulo.Carpeta.startsWith(raiz())) << a.Modulo.Carpeta.toStdString();
    EXPECT_EQ(a.Modulo.Programa, "KIT.BAT");
    EXPECT_EQ(a.Modulo.ProgramaPorEjercicio.value(2015), "KIT15.BAT");
    EXPECT_EQ(a.Modulo.ProgramaAnterior2013, "MIPF32");
    EXPECT_EQ(a.Modulo.TiempoMaximoMs, 30000);
    EXPECT_EQ(a.NIFDesarrollador, "B12345678");
}

TEST(AjustesAEAT, ValoresQueNoValenDejanElDefecto) {
    struct Caso {
        QString tiempo;
        int ms;
    } casos[] = {{"", 120000}, {"0", 120000}, {"-5", 120000}, {"abc", 120000}, {"90", 90000},
                 {"999999", 120000}};
    for (const Caso& c : casos) {
        const TAjustesFicherosAEAT a = AjustesAEATDeClaves({{"TIEMPOMODULOAEAT", c.tiempo}, {"NIFDESARROLLADOR", ""}});
        EXPECT_EQ(a.Modulo.TiempoMaximoMs, c.ms) << c.tiempo.toStdString();
        EXPECT_TRUE(a.NIFDesarrollador.isEmpty());
        EXPECT_EQ(a.Modulo.Programa, "MIPF0.BAT");
    }
}

TEST(AjustesAEAT, KitsDeLasInformativas) {
    const TAjustesKitsAEAT k =
        AjustesKitsDeClaves({{"CARPETAKITSAEAT", "/opt/kits"}, {"TIEMPOKITAEAT", "45"}});
    EXPECT_EQ(k.Carpeta, "/opt/kits");
    EXPECT_EQ(k.TiempoMaximoMs, 45000);
    const TAjustesKitsAEAT d = AjustesKitsDeClaves({{"TIEMPOKITAEAT", "-1"}});
    EXPECT_TRUE(d.Carpeta.isEmpty());
    EXPECT_EQ(d.TiempoMaximoMs, 300000);
}

TEST(CaptionAbierta, ConjuntoUsuarioYReapertura) {
    struct Caso {
        QString antes;
        QString bd, empresa;
        int usuario;
        QString nombre, despues;
    } casos[] = {
        {"Zadarera zo Rovovizo", "001", "EMP", -1, "", "Zadarera zo Rovovizo. 17.0.0 [001] EMP "},
        {"Zadarera zo Rovovizo", "001", "EMP", 0, "", "Zadarera zo Rovovizo. 17.0.0 [001] EMP "},
        {"Zadarera zo Rovovizo", "001", "EMP", 4, "LUIS",
         "Zadarera zo Rovovizo. 17.0.0 [001] EMP " + QString(20, ' ') + "USUARIO: 4. LUIS"},
        // A re-open replaces the bracket and everything after it.
        {"Zadarera zo Rovovizo. 17.0.0 [001] EMP  Empresa Activa: (1) ACME", "002", "OTRA", -1, "",
         "Zadarera zo Rovovizo. 17.0.0 [002] OTRA "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CaptionAbierta(c.antes, "17.0.0", c.bd, c.empresa, c.usuario, c.nombre), c.despues)
            << c.antes.toStdString();
}

TEST(FicheroEntrada, GuardaLaFechaDeLaUltimaCopia) {
    const QDate hoy(2026, 3, 9);
    EXPECT_EQ(TextoFicheroEntrada("", hoy), "20260309\r\n");
    EXPECT_EQ(TextoFicheroEntrada("20250101\r\nOTRA\r\nCOPIA20250102\r\nCOPIA1\r\n", hoy),
              "20260309\r\nCOPIA20250102\r\n");
    EXPECT_EQ(TextoFicheroEntrada("20250101\r\nCOPIAxx\r\n", hoy), "20260309\r\n");
}

TEST_F(Arranque, OpcionesDenegadasAlUsuarioNoEstanEnElMenu) {
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado());
    // The administrator's menu has every option.
    EXPECT_NE(f->Aplicacion1->MenuAcceso.BuscarOpcion(5), nullptr);
    EXPECT_NE(f->Aplicacion1->MenuAcceso.BuscarOpcion(912), nullptr);
    cerrar();
    ejecutarSQLite(comun(),
                   altaJefeYAna() + QStringList{
                    "INSERT INTO \"QBX012\" (\"USU\", \"PRO\", \"FIC\") VALUES (3, 'QBXIMP', 5)",
                    "INSERT INTO \"QBX012\" (\"USU\", \"PRO\", \"FIC\") VALUES (3, 'QBXNOM', 21)",
                    "INSERT INTO \"QBX012\" (\"USU\", \"PRO\", \"FIC\") VALUES (4, 'QBXIMP', 20)",
                    // More than 500 rows: the options at the end of the list
                    // are denied as well.
                    "INSERT INTO \"QBX012\" (\"USU\", \"PRO\", \"FIC\") WITH RECURSIVE n(x) AS "
                    "(SELECT 400 UNION ALL SELECT x + 1 FROM n WHERE x < 912) SELECT 3, 'QBXIMP', x FROM n"});
    ventanaUsuario.respuesta = 3;
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    const TMenuAcceso& m = f->Aplicacion1->MenuAcceso;
    for (int n : {5, 902, 903, 912})
        EXPECT_EQ(m.BuscarOpcion(n), nullptr) << n;
    for (int n : {21, 20, 139})
        EXPECT_NE(m.BuscarOpcion(n), nullptr) << n;
    EXPECT_NE(m.BuscarOpcion(301), nullptr);
}

namespace {

// Whether a button of option `numero` stands on a ribbon tab built from the
// menus (the favourites tab aside).
bool enPestanasDeMenu(TRibbonQBX& r, int numero) {
    QTabWidget* t = r.Ribbon();
    for (int i = 0; i < t->count(); ++i) {
        if (t->tabText(i).trimmed() == "Favoritos")
            continue;
        for (QToolButton* b : t->widget(i)->findChildren<QToolButton*>())
            if (b->property("Tag").toInt() == numero && b->objectName().startsWith("Opcion"))
                return true;
    }
    return false;
}

} // namespace

// A denied heading takes its whole subtree out of the menus and the ribbon;
// nothing of it lands under the heading before it.
TEST_F(Arranque, EncabezadoDenegadoQuitaTodoSuArbol) {
    arrancar();
    ASSERT_NE(f, nullptr);
    cerrar();
    ejecutarSQLite(comun(),
                   altaJefeYAna());
    struct Caso {
        int encabezado;
        QList<int> fuera, dentro;
    } casos[] = {
        // "Pagos fraccionados" (level 2): its returns do not join "Retenciones".
        {311, {311, 92, 14, 91, 15, 153, 17}, {310, 21, 5, 27, 41, 312, 270}},
        // "Modelos trimestrales" (level 1): nothing of it joins "Empresas".
        {302, {302, 310, 21, 5, 311, 92, 312, 270}, {301, 1, 20, 7}},
    };
    ventanaUsuario.respuesta = 3;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.encabezado);
        ejecutarSQLite(comun(), {"DELETE FROM \"QBX012\"",
                                 QString("INSERT INTO \"QBX012\" (\"USU\", \"PRO\", \"FIC\") VALUES (3, 'QBXIMP', %1)")
                                     .arg(c.encabezado)});
        arrancar();
        ASSERT_NE(f, nullptr);
        ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
        const TMenuAcceso& m = f->Aplicacion1->MenuAcceso;
        for (int n : c.fuera) {
            EXPECT_EQ(m.BuscarOpcion(n), nullptr) << n;
            EXPECT_FALSE(enPestanasDeMenu(*f->Ribbon(), n)) << n;
        }
        for (int n : c.dentro) {
            EXPECT_NE(m.BuscarOpcion(n), nullptr) << n;
            if (n < 300) // an option, not a heading: its button is there
                EXPECT_TRUE(enPestanasDeMenu(*f->Ribbon(), n)) << n;
        }
        // What is left under the heading before the denied one is its own.
        const TOpcionMenu* retenciones = m.BuscarOpcion(310);
        if (retenciones) {
            QList<int> hijos;
            for (int i = 0; i < retenciones->Count(); ++i)
                hijos << retenciones->Item(i)->Tag;
            EXPECT_EQ(hijos, (QList<int>{21, 5, 27, 41}));
        }
        const TOpcionMenu* empresas = m.BuscarOpcion(301);
        ASSERT_NE(empresas, nullptr);
        QList<int> deEmpresas;
        for (int i = 0; i < empresas->Count(); ++i)
            deEmpresas << empresas->Item(i)->Tag;
        EXPECT_EQ(deEmpresas, (QList<int>{1, 20, 80, 7}));
        cerrar();
    }
}

TEST_F(Arranque, ParametrosActualesDelConjunto) {
    arrancar();
    ASSERT_NE(f, nullptr);
    // No parameters row: no agency folder; the year limits of the version.
    EXPECT_TRUE(ParametrosActual().RutaFicherosAEAT.isEmpty());
    EXPECT_EQ(ParametrosActual().AnoAnuales, kUltimoEjercicioDisenos);
    EXPECT_EQ(ParametrosActual().AnoTrimestrales, kUltimoEjercicioDisenos);
    cerrar();
    ejecutarSQLite(base001(), {"INSERT INTO \"001010\" (\"COD\", \"RUTINT\") VALUES (1, 'C:\\AEAT')"});
    ParametrosActual().AnoPaso130 = 2014; // cleared at every open
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    EXPECT_EQ(ParametrosActual().RutaFicherosAEAT, "C:\\AEAT\\");
    EXPECT_EQ(ParametrosActual().AnoPaso130, 0);
}

namespace {

// Sets or clears the structure-check mark (item 9) of set 001.
void marcarEstructura(const QString& raiz, bool marcada) {
    const QString ruta = raiz + "/QBXIMP/QBXIMP.QBX";
    QStringList lineas = platform::fromCp1252(leer(ruta)).split("\r\n");
    for (QString& l : lineas)
        if (l.startsWith("BD001=")) {
            QStringList items = l.mid(6).split(sep());
            while (items.size() < 12)
                items << QString();
            items[9] = marcada ? "*" : "";
            l = "BD001=" + items.join(sep());
        }
    pruebas::EscribirCp1252(ruta, lineas.join("\r\n"));
}

} // namespace

TEST_F(Arranque, UnFalloEnCadaPasoAvisaTerminaYNoDejaNadaAMedias) {
    // A first start lays the installation down and makes every table.
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    cerrar();
    const QString util = raiz() + "/QBXUTIL/FICHEROS/";
    const QString catalogo = raiz() + "/QBXIMP/FICHEROS/QBXIMP_F.QBX";
    const QString campos = raiz() + "/QBXIMP/FICHEROS/QBXIMP_C.QBX";
    const QString entrada = raiz() + "/QBXIMP/DATOS/001/001ENT.TXT";

    struct Caso {
        const char* nombre;
        bool marca; // the set asks for its structure check
        std::function<void()> preparar, deshacer;
        QString paso, detalle;
        bool escribeRegistro; // the step comes after the access log and the entry file
    };
    std::unique_ptr<QSqlDatabase> bloqueo;
    const Caso casos[] = {
        {"fichero de referencia que no se lee", true,
         [&] { QFile::rename(util + "FICN018.TXT", util + "FICN018.BAK"); },
         [&] { QFile::rename(util + "FICN018.BAK", util + "FICN018.TXT"); },
         "Abriendo tablas de referencia", "FICN018.TXT", false},
        {"catálogo que falta", true, [&] { QFile::rename(catalogo, catalogo + ".BAK"); },
         [&] { QFile::rename(catalogo + ".BAK", catalogo); }, "Abriendo estructura de ficheros",
         "QBXIMP_F.QBX", false},
        {"catálogo de campos que no se lee", true,
         [&] {
             ASSERT_TRUE(QFile::rename(campos, campos + ".BAK"));
             ASSERT_TRUE(QDir().mkdir(campos));
         },
         [&] {
             QDir().rmdir(campos);
             QFile::rename(campos + ".BAK", campos);
         },
         "Abriendo estructura de ficheros", QString::fromUtf8("No se puede leer el catálogo"),
         false},
        {"conjunto bloqueado por otro programa", true,
         [&] {
             bloqueo = std::make_unique<QSqlDatabase>(QSqlDatabase::addDatabase("QSQLITE", "bloqueo"));
             bloqueo->setDatabaseName(base001());
             ASSERT_TRUE(bloqueo->open());
             QSqlQuery q(*bloqueo);
             ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
         },
         [&] {
             {
                 QSqlQuery q(*bloqueo);
                 q.exec("ROLLBACK");
             }
             bloqueo->close();
             bloqueo.reset();
             QSqlDatabase::removeDatabase("bloqueo");
         },
         // said in Spanish, never in the engine's words
         "Chequeando ficheros del sistema",
         "Otro puesto de trabajo está usando el conjunto de datos", false},
        // The menus come before the access log and the structure mark: a
        // menu that cannot be built leaves the set to be checked again.
        {"fichero de opciones del menú que falta", true,
         [&] {
             QFile::rename(raiz() + "/QBXIMP/CONFIG/QBXIMP_R.QBX",
                           raiz() + "/QBXIMP/CONFIG/QBXIMP_R.BAK");
         },
         [&] {
             QFile::rename(raiz() + "/QBXIMP/CONFIG/QBXIMP_R.BAK",
                           raiz() + "/QBXIMP/CONFIG/QBXIMP_R.QBX");
         },
         QString::fromUtf8("Construyendo Menú de la Aplicacion"), "QBXIMP_R.QBX", false},
        // The parameters table is first read by the first one-time
        // conversion, which stops there.
        {"fila de parámetros que no se lee", false,
         [&] {
             ejecutarSQLite(base001(), {"ALTER TABLE \"001010\" RENAME TO \"dañada\"",
                                        "CREATE TABLE \"001010\" (\"COD\" INTEGER PRIMARY KEY)",
                                        "INSERT INTO \"001010\" VALUES (1)"});
         },
         [&] {
             ejecutarSQLite(base001(), {"DROP TABLE \"001010\"", "ALTER TABLE \"dañada\" RENAME TO \"001010\""});
         },
         QString::fromUtf8("Procesando Versión 1"), "RUTINT", true},
        // A conversion that fails leaves no mark: the next open tries again.
        {"tipos de empresa que no se convierten", false,
         [&] {
             ejecutarSQLite(base001(), {"DELETE FROM \"001010\" WHERE \"COD\" = 520",
                                        "ALTER TABLE \"001001\" RENAME TO \"empresas\"",
                                        "CREATE TABLE \"001001\" (\"COD\" INTEGER PRIMARY KEY)"});
         },
         [&] {
             EXPECT_TRUE(filasSQLite(base001(), "SELECT \"COD\" FROM \"001010\" WHERE \"COD\" = 520").isEmpty());
             ejecutarSQLite(base001(), {"DROP TABLE \"001001\"", "ALTER TABLE \"empresas\" RENAME TO \"001001\""});
         },
         "Convirtiendo los tipos de empresa", "TIPEMP", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        marcarEstructura(raiz(), c.marca);
        escribir("QBXIMP/DATOS/001/001ENT.TXT", "20200101\r\nCOPIA20240105\r\n");
        const QByteArray claves = leer(raiz() + "/QBXIMP/QBXIMP.QBX");
        const QByteArray entradaAntes = leer(entrada);
        const auto accesos = filasSQLite(comun(), "SELECT COUNT(*) FROM \"QBX006\"");
        const auto tablas = filasSQLite(base001(), "SELECT name FROM sqlite_master ORDER BY name");
        c.preparar();
        arrancar();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->Terminado());
        EXPECT_EQ(codigoFin, 1);
        // The notices (a set held by another program shows its wait first).
        QList<platform::DialogosGuion::Llamada> ll;
        for (const auto& l : dialogos.llamadas())
            if (l.tipo == "aviso")
                ll << l;
        ASSERT_EQ(dialogos.avisos().size(), 2) << dialogos.avisos().join(" / ").toStdString();
        if (!c.paso.isEmpty())
            EXPECT_EQ(ll[0].linea1, "Error en proceso: " + c.paso) << ll[0].linea1.toStdString();
        else
            EXPECT_TRUE(ll[0].linea1.startsWith("Error en proceso: ")) << ll[0].linea1.toStdString();
        EXPECT_GT(ll[0].linea1.size(), QString("Error en proceso: ").size());
        EXPECT_TRUE(ll[0].linea2.contains(c.detalle)) << ll[0].linea2.toStdString();
        EXPECT_EQ(ll[1].linea1, kCierre);
        EXPECT_FALSE(bool(f->Aplicacion1->FOnCrear));
        EXPECT_FALSE(splash.isVisible());
        cerrar();
        c.deshacer();
        // The set's entry and its structure mark are as they were; no table
        // was made or dropped; a step before the access log wrote neither
        // the access row nor the entry file.
        EXPECT_EQ(leer(raiz() + "/QBXIMP/QBXIMP.QBX"), claves);
        EXPECT_EQ(filasSQLite(base001(), "SELECT name FROM sqlite_master ORDER BY name"), tablas);
        if (!c.escribeRegistro) {
            EXPECT_EQ(leer(entrada), entradaAntes);
            EXPECT_EQ(filasSQLite(comun(), "SELECT COUNT(*) FROM \"QBX006\""), accesos);
        }
    }
    // With everything back the program opens and clears the mark.
    marcarEstructura(raiz(), true);
    arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    EXPECT_TRUE(LeerClaveConfiguracion("QBXIMP", "BD001").split(sep()).value(9).isEmpty());
}

TEST_F(Arranque, BusquedasSobreLosFicherosInstalados) {
    // After a real start: a province, a delegation, a bank and a country by
    // their codes, from the files the installation ships, through the data
    // layer; the text of an option from the shipped option lists.
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    EXPECT_EQ(NombreProvincia(39002), "Cantabria");
    EXPECT_EQ(NombreDelegacion(48600), "Bizkaia");
    EXPECT_EQ(NombreBanco(2100), "CaixaBank");
    ASSERT_TRUE(BuscarClave1(912, 724));
    EXPECT_EQ(LeerCampo(912, "NOM").toString(), QString::fromUtf8("España"));
    EXPECT_EQ(LeerCampo(912, "EUR").toString(), "*");
    ASSERT_TRUE(BuscarClave2(919, 1, 1));
    EXPECT_EQ(LeerCampo(919, "NOM").toString(), QString::fromUtf8("Araba/Álava"));
    EXPECT_FALSE(BuscarClave1(912, 999));
    EXPECT_EQ(TextoOpcion(2, 4), "4T - Cuarto trimestre");
    EXPECT_EQ(TextoOpcion(3, 12), "12 - Diciembre");
    // The calendar of due dates is there for the agenda.
    auto c = AbrirConsultaMemoria(923, "ANO,LIN", "", 0, {TCondicion::Igual("TIP", 1)});
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c->RecordCount(), 80);
}

TEST_F(Arranque, VariasEmpresasSinVentanaDeSeleccionLoDiceYSigue) {
    arrancar();
    ASSERT_NE(f, nullptr);
    cerrar();
    ejecutarSQLite(base001(), {"INSERT INTO \"001001\" (\"COD\", \"COMPLE\") VALUES (1, 'ACME SL')",
                               "INSERT INTO \"001001\" (\"COD\", \"COMPLE\") VALUES (2, 'OTRA SA')"});
    arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Terminado());
    EXPECT_EQ(codigoFin, -1);
    EXPECT_EQ(dialogos.avisos(),
              QStringList{QString::fromUtf8("La ventana \"Selección de empresa\" todavía no está disponible en esta instalación")});
    EXPECT_EQ(f->Aplicacion1->EmpresaActual, 0);
    EXPECT_TRUE(bool(f->Aplicacion1->FOnCrear));
    // Once the companies' windows register it, the window opens instead.
    cerrar();
    dialogos.limpiar();
    f = ArrancarPrograma(TEntornoInicio{}, &secuencia, &splash);
    ASSERT_NE(f, nullptr);
    f->AlTerminar = [this](int c) { codigoFin = c; };
    QPointer<QWidget> seleccion;
    f->Fabrica().Registrar("TF80", [&](QWidget* p) { return seleccion = new QWidget(p); });
    QApplication::processEvents();
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(" / ").toStdString();
    EXPECT_NE(seleccion, nullptr);
}

// The return 130 window from 2015, opened through the menu option on the
// set just opened, sends an exercise up to 2014 to option 14, whose window
// this installation does not have: the user is told so, the window goes,
// and opening option 92 again serves the proposed year (the handed-over
// year is not left behind).
TEST_F(Arranque, Modelo130DeUnEjercicioAnteriorPasaALaOpcion14) {
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    ASSERT_TRUE(f->Fabrica().Registrado(92));
    ASSERT_TRUE(f->Fabrica().Registrado(14));
    dialogos.limpiar();
    f->Aplicacion1->EntrarenOpcion(92);
    ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 1) << dialogos.avisos().join('\n').toStdString();
    QPointer<QWidget> w = f->ImagenFondo->subWindowList().first()->widget();
    ASSERT_EQ(w->objectName(), "F92");
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QApplication::processEvents();
    auto* ejercicio = w->findChild<TEntrada*>("Ejercicio");
    ASSERT_NE(ejercicio, nullptr);
    const QDate hoy = QDate::currentDate();
    // Never beyond the last exercise the installed version serves.
    const int propuesto = std::min(hoy.month() == 1 ? hoy.year() - 1 : hoy.year(),
                                   ParametrosActual().AnoTrimestrales);
    EXPECT_EQ(ejercicio->Logica().Ve(), propuesto);
    dialogos.limpiar();
    pruebas::Enfocar(ejercicio);
    ASSERT_TRUE(ejercicio->isAncestorOf(QApplication::focusWidget()));
    pruebas::TeclearYSalir(QApplication::focusWidget(), "2014");
    // The older window takes the year over; the 2015 window is gone.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull();
    }));
    QStringList nombres;
    for (QMdiSubWindow* v : f->ImagenFondo->subWindowList())
        nombres << (v->widget() ? v->widget()->objectName() : QString("-"));
    ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 1) << dialogos.avisos().join('\n').toStdString()
                                                         << nombres.join(',').toStdString();
    QPointer<QWidget> antigua = f->ImagenFondo->subWindowList().first()->widget();
    ASSERT_EQ(antigua->objectName(), "F14");
    auto* ejercicio14 = antigua->findChild<TEntrada*>("Ejercicio");
    ASSERT_NE(ejercicio14, nullptr);
    EXPECT_EQ(ejercicio14->Logica().Ve(), 2014);
    EXPECT_EQ(ParametrosActual().AnoPaso130, 0);
    EXPECT_FALSE(dialogos.avisos().join('\n').contains(QString::fromUtf8("no está disponible")))
        << dialogos.avisos().join('\n').toStdString();

    // And back: a later year in the older window opens the 2015 one on it.
    pruebas::Enfocar(ejercicio14);
    ASSERT_TRUE(ejercicio14->isAncestorOf(QApplication::focusWidget()));
    pruebas::TeclearYSalir(QApplication::focusWidget(), "2016");
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return antigua.isNull();
    }));
    QApplication::processEvents();
    ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 1) << dialogos.avisos().join('\n').toStdString();
    QWidget* otra = f->ImagenFondo->subWindowList().first()->widget();
    EXPECT_EQ(otra->objectName(), "F92");
    EXPECT_EQ(otra->findChild<TEntrada*>("Ejercicio")->Logica().Ve(), 2016);
}

// The return 303 window from 2014 opens from its menu option on the set just
// opened, on the first page of its form, over the return's tables that the
// opening created.
TEST_F(Arranque, Modelo303DesdeSuOpcionGrabaEnLasTablasDelJuego) {
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    ASSERT_TRUE(f->Fabrica().Registrado(270));
    dialogos.limpiar();
    f->Aplicacion1->EntrarenOpcion(270);
    ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 1) << dialogos.avisos().join('\n').toStdString();
    QWidget* w = f->ImagenFondo->subWindowList().first()->widget();
    ASSERT_EQ(w->objectName(), "F270");
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QApplication::processEvents();
    QApplication::processEvents();
    auto* tablero = w->findChild<QWidget*>("TableroPagina1");
    ASSERT_NE(tablero, nullptr);
    EXPECT_TRUE(tablero->isVisible());
    EXPECT_FALSE(w->findChild<QWidget*>("TableroPagina2")->isVisible());
    EXPECT_TRUE(w->findChild<QWidget*>("ImagenPagina1")->isVisible());
    // The set has the return's tables, empty.
    EXPECT_EQ(ContarRegistros(412), 0);
    EXPECT_EQ(ContarRegistros(411), 0);
}

namespace {

// Runs `paso` on the modal window of type W once it is up (from within the
// window's own loop), then closes it.
template <typename W> void EnLaVentana(std::function<void(W*)> paso) {
    auto* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [t, paso] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w)
            return;
        t->stop();
        t->deleteLater();
        paso(w);
        w->reject();
    });
    t->start(20);
}

void teclearRuta(TEntrada* e, const QString& texto) {
    e->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    e->Edicion->selectAll();
    QTest::keyClick(e->Edicion, Qt::Key_Backspace);
    QTest::keyClicks(e->Edicion, texto);
}

// The local copy into `destino` through the backup window of the utilities.
void CopiaLocalPorSuVentana(TAplicacion& a, const QString& destino) {
    EnLaVentana<TVentanaCopias>([&](TVentanaCopias* v) {
        teclearRuta(v->RutaFichero, destino);
        QTest::mouseClick(v->Image3, Qt::LeftButton);
    });
    a.ClickenVentanas(908);
}

// The restore of `archivo` through the restore window of the utilities.
void RecuperarPorSuVentana(TAplicacion& a, const QString& archivo) {
    EnLaVentana<TVentanaRestaurar>([&](TVentanaRestaurar* v) {
        teclearRuta(v->NombreFichero, archivo);
        QTest::mouseClick(v->Image3, Qt::LeftButton);
    });
    a.ClickenVentanas(909);
}

} // namespace

// The copy and the restore from the program's own commands, as a user runs
// them: the restored set has the rows the copy had, in every table, and the
// program goes on working on it.
TEST_F(Arranque, CopiaYRecuperacionDesdeLasUtilidades) {
    arrancar();
    ASSERT_NE(f, nullptr);
    TAplicacion& a = *f->Aplicacion1;
    ejecutarSQLite(base001(), {"INSERT INTO \"001001\" (\"COD\", \"COMPLE\") VALUES (77, 'EMPRESA COPIADA')"});
    const QStringList copiadas = pruebas_copias::FilasDeTodas(base001());
    const QString destino = dir.path() + "/copias";
    QDir().mkpath(destino);

    CopiaLocalPorSuVentana(a, destino);
    ASSERT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8("Se ha generado correctamente el fichero de copia de "
                                                               "seguridad|") +
                                             destino + "/IMP001.zip"});
    ASSERT_EQ(a.ConexionPrincipal, kConexionPrincipal);

    ejecutarSQLite(base001(), {"DELETE FROM \"001001\"",
                               "INSERT INTO \"001001\" (\"COD\", \"COMPLE\") VALUES (5, 'DESPUES DE LA COPIA')"});
    dialogos.limpiar();
    dialogos.responder({true});
    RecuperarPorSuVentana(a, destino + "/IMP001.zip");
    EXPECT_EQ(dialogos.preguntas(), QStringList{"Confirme que desea recuperar la copia de seguridad"});
    EXPECT_EQ(dialogos.avisos(), QStringList{"El fichero de copia de seguridad se ha restaurado correctamente"});
    EXPECT_EQ(pruebas_copias::FilasDeTodas(base001()), copiadas);
    QSqlQuery q(QSqlDatabase::database(a.ConexionPrincipal));
    ASSERT_TRUE(q.exec("SELECT \"COMPLE\" FROM \"001001\" WHERE \"COD\" = 77"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "EMPRESA COPIADA");
}

// On leaving, with data changed and cloud copies on, a due copy is offered
// and made; one that is not due is not asked about.
TEST_F(Arranque, CopiaEnLaNubeAlSalir) {
    struct Caso {
        int tipo;
        int diasDesdeLaUltima;
        bool cambios;
        bool pregunta;
    } casos[] = {{3, 5, true, false}, {3, 6, true, true}, {1, 0, false, false}, {2, 0, true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo * 100 + c.diasDesdeLaUltima);
        arrancar();
        ASSERT_NE(f, nullptr);
        TAplicacion& a = *f->Aplicacion1;
        ASSERT_TRUE(ConfigurarAzurite(a)) << "Azurite no está en marcha (scripts/azurite)";
        const int cliente = int(QRandomGenerator::global()->bounded(100000, 999999));
        a.IdUsuarioGestion = cliente;
        a.CopiasCloud = true;
        a.TipoCopiasCloud = c.tipo;
        a.HayModificacion = c.cambios;
        const QString ultima = QDate::currentDate().addDays(-c.diasDesdeLaUltima).toString("yyyyMMdd");
        const QString entrada = a.RutaDatos + "/001ENT.TXT";
        escribir("QBXIMP/DATOS/001/001ENT.TXT", "20260101\r\nCOPIA" + ultima + "\r\n");
        dialogos.limpiar();
        dialogos.responder({true});
        cerrar();
        EXPECT_EQ(dialogos.preguntas().size(), c.pregunta ? 1 : 0);
        QStringList blobs;
        TAplicacion otra;
        ConfigurarAzurite(otra);
        ListarBlobsAzure(ContenedorCopias(cliente), "IMP/001", kCuentaCopias, false, &blobs);
        EXPECT_EQ(blobs.size(), c.pregunta ? 1 : 0);
        QFile e(entrada);
        ASSERT_TRUE(e.open(QIODevice::ReadOnly));
        const QString hoy = QDate::currentDate().toString("yyyyMMdd");
        EXPECT_EQ(e.readAll(), c.pregunta ? (hoy + "\r\nCOPIA" + hoy + "\r\n").toLatin1()
                                          : ("20260101\r\nCOPIA" + ultima + "\r\n").toLatin1());
        EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join('/').toStdString();
    }
}

// A set kept in SQL Server is copied as one SQLite file with a table per
// stored file of the catalogue, zipped under the day's name. (The rows are
// read through the data layer, so a SQLite set serves to try it here.)
TEST_F(Arranque, CopiaDeUnConjuntoDeSQLServerComoFicheroSQLite) {
    arrancar();
    ASSERT_NE(f, nullptr);
    TAplicacion& a = *f->Aplicacion1;
    ejecutarSQLite(base001(), {"INSERT INTO \"001001\" (\"COD\", \"COMPLE\") VALUES (77, 'EMPRESA Ñ')",
                               "INSERT INTO \"001001\" (\"COD\", \"COMPLE\") VALUES (78, 'OTRA')"});
    const QString destino = dir.path() + "/copias";
    QDir().mkpath(destino);
    a.TipoBD = kTipoBDSQLServer;
    EnLaVentana<TVentanaCopias>([&](TVentanaCopias* v) {
        EXPECT_FALSE(v->Image4->isVisible());
        teclearRuta(v->RutaFichero, destino);
        QTest::mouseClick(v->Image3, Qt::LeftButton);
    });
    a.ClickenVentanas(908);
    a.TipoBD = kTipoBDEscritorio;
    const QString nombre = "IMP_001_" + QDate::currentDate().toString("ddMMyyyy");
    ASSERT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8("Se ha generado correctamente el fichero de copia de "
                                                               "seguridad|") +
                                             nombre + ".ZIP"});
    EXPECT_TRUE(QDir(raiz() + "/QBXIMP/TEMP").entryList({"*.sdb"}).isEmpty());
    QTemporaryDir salida;
    pruebas_copias::Ejecutar("7z", {"x", "-y", "-o" + salida.path(), destino + "/" + nombre + ".ZIP"});
    const QString sdb = salida.path() + "/" + nombre + ".sdb";
    ASSERT_TRUE(QFile::exists(sdb));
    const auto filas = filasSQLite(sdb, "SELECT COD, COMPLE FROM \"001001\" ORDER BY COD");
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0].value(1).toString(), QString::fromUtf8("EMPRESA Ñ"));
    const auto tablas = filasSQLite(sdb, "SELECT name FROM sqlite_master WHERE type = 'table'");
    int almacenadas = 0;
    for (const TFilaFichero& fi : CatalogosAbiertos().producto.ficheros)
        almacenadas += fi.esAlmacenada() ? 1 : 0;
    EXPECT_EQ(tablas.size(), almacenadas);
}

// The withholding windows open from their menu options on the set just
// opened, each under its own name and with the tables the installation
// created for it.
TEST_F(Arranque, LasVentanasDeRetencionesSeAbrenPorSuOpcion) {
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    const struct {
        int opcion;
        const char* nombre;
    } casos[] = {{21, "F21"}, {27, "F27"}, {41, "F41"}, {6, "FMOD06"}};
    for (const auto& c : casos) {
        ASSERT_TRUE(f->Fabrica().Registrado(c.opcion)) << c.opcion;
        dialogos.limpiar();
        f->Aplicacion1->EntrarenOpcion(c.opcion);
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 1) << c.opcion << dialogos.avisos().join('\n').toStdString();
        QPointer<QWidget> w = f->ImagenFondo->subWindowList().first()->widget();
        EXPECT_EQ(w->objectName(), c.nombre);
        EXPECT_FALSE(dialogos.avisos().join('\n').contains("No se ha podido leer")) << c.opcion
            << dialogos.avisos().join('\n').toStdString();
        f->ImagenFondo->closeAllSubWindows();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f->ImagenFondo->subWindowList().isEmpty()) << c.opcion;
    }
}

// The windows of returns 309, 308 and 311 open from their menu options on a
// fresh installation's set, whose catalogue created their tables.
TEST_F(Arranque, LasVentanasDeIVAAntiguasSeAbrenPorSuOpcion) {
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    const struct {
        int opcion;
        const char* nombre;
        const char* titulo;
    } casos[] = {{18, "F18", "Modelo 309"}, {10, "F10", "Modelo 308"}, {8, "F08", "Modelo 311"}};
    for (const auto& c : casos) {
        ASSERT_TRUE(f->Fabrica().Registrado(c.opcion)) << c.opcion;
        dialogos.limpiar();
        f->Aplicacion1->EntrarenOpcion(c.opcion);
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 1) << c.opcion << dialogos.avisos().join('\n').toStdString();
        QPointer<QWidget> w = f->ImagenFondo->subWindowList().first()->widget();
        EXPECT_EQ(w->objectName(), c.nombre);
        EXPECT_EQ(w->windowTitle(), c.titulo);
        EXPECT_FALSE(dialogos.avisos().join('\n').contains("No se ha podido leer")) << c.opcion
            << dialogos.avisos().join('\n').toStdString();
        f->ImagenFondo->closeAllSubWindows();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f->ImagenFondo->subWindowList().isEmpty()) << c.opcion;
    }
}

namespace {

// The one window open in the main window, once the closed ones are gone.
QWidget* VentanaUnica(TF00& f) {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    const QList<QMdiSubWindow*> l = f.ImagenFondo->subWindowList();
    return l.size() == 1 ? l.first()->widget() : nullptr;
}

// A field by its component name; a code field with lookup by its code entry.
TEntrada* CampoDe(QWidget* w, const char* campo) {
    if (auto* c = w->findChild<TEntradaConsulta*>(campo))
        return c->Entrada;
    return w->findChild<TEntrada*>(campo);
}

void TeclearEn(QWidget* w, const char* campo, const QString& texto) {
    auto* e = CampoDe(w, campo);
    ASSERT_NE(e, nullptr) << campo;
    pruebas::Enfocar(e);
    ASSERT_TRUE(e->isAncestorOf(QApplication::focusWidget())) << campo;
    pruebas::TeclearYSalir(QApplication::focusWidget(), texto);
}

int Valor(QWidget* w, const char* campo) {
    return CampoDe(w, campo)->Logica().Ve();
}

} // namespace

// Return 202 through the menu options on the set just opened (no company
// chosen yet): each window serves the exercise and period of its design and
// hands any other to the window of that design, which opens with them.
TEST_F(Arranque, Modelo202PasaDeVentanaEnVentanaPorEjercicioYPeriodo) {
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    for (int opcion : {153, 152, 151, 71, 13})
        ASSERT_TRUE(f->Fabrica().Registrado(opcion)) << opcion;
    f->Aplicacion1->EntrarenOpcion(153);
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QWidget* w = VentanaUnica(*f);
    ASSERT_NE(w, nullptr) << dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(w->objectName(), "F153");
    EXPECT_EQ(Valor(w, "Ejercicio"),
              std::min(QDate::currentDate().year(), ParametrosActual().AnoTrimestrales));

    ASSERT_NO_FATAL_FAILURE(TeclearEn(w, "Ejercicio", "2014"));
    w = VentanaUnica(*f);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->objectName(), "F152");
    EXPECT_EQ(Valor(w, "Ejercicio"), 2014);

    // The first period of 2013, chosen with the mouse.
    ASSERT_NO_FATAL_FAILURE(TeclearEn(w, "Ejercicio", "2013"));
    ASSERT_TRUE(ElegirConRaton(w->findChild<TEntrada*>("Periodo")->ComboBox(), 1));
    w = VentanaUnica(*f);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->objectName(), "F151");
    EXPECT_EQ(Valor(w, "Ejercicio"), 2013);
    EXPECT_EQ(Valor(w, "Periodo"), 1);

    ASSERT_NO_FATAL_FAILURE(TeclearEn(w, "Ejercicio", "2011"));
    ASSERT_TRUE(ElegirConRaton(w->findChild<TEntrada*>("Periodo")->ComboBox(), 2));
    w = VentanaUnica(*f);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->objectName(), "F71");
    EXPECT_EQ(Valor(w, "Ejercicio"), 2011);
    EXPECT_EQ(Valor(w, "Periodo"), 2);

    // A period out of the three is refused; the window stays.
    dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(TeclearEn(w, "Periodo", "7"));
    EXPECT_TRUE(dialogos.avisos().contains(
        "Periodo incorrecto|Los periodos son <1> 20 abril <2> 20 octubre <3> 20 diciembre"))
        << dialogos.avisos().join('\n').toStdString();
    ASSERT_EQ(VentanaUnica(*f), w);
    EXPECT_EQ(Valor(w, "Periodo"), 0);
    ASSERT_NO_FATAL_FAILURE(TeclearEn(w, "Ejercicio", "2008"));
    ASSERT_NO_FATAL_FAILURE(TeclearEn(w, "Periodo", "3"));
    w = VentanaUnica(*f);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->objectName(), "F13");
    EXPECT_EQ(Valor(w, "Ejercicio"), 2008);
    EXPECT_EQ(Valor(w, "Periodo"), 3);

    ASSERT_NO_FATAL_FAILURE(TeclearEn(w, "Ejercicio", "2016"));
    ASSERT_NO_FATAL_FAILURE(TeclearEn(w, "Periodo", "2"));
    w = VentanaUnica(*f);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->objectName(), "F153");
    EXPECT_EQ(Valor(w, "Ejercicio"), 2016);
    EXPECT_EQ(Valor(w, "Periodo"), 2);
    EXPECT_EQ(ParametrosActual().AnoPaso202, 0);
    EXPECT_EQ(ParametrosActual().PeriodoPaso202, 0);
}

TEST_F(Arranque, InHostedModeTheStartSignsInThroughTheAccountsService) {
    // A first start lays the installation down; then the hosted connection
    // file with the account's user turns the next starts into hosted ones.
    arrancar();
    ASSERT_NE(f, nullptr);
    cerrar();
    struct Caso {
        int resultado;
        QString aviso;
    } casos[] = {
        {2, QString::fromUtf8("La contraseña es incorrecta")},
        {6, QString::fromUtf8("El usuario no tiene acceso a la base de datos")},
        {4, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resultado);
        ServidorSoapPrueba srv([&c](const PeticionPrueba& p) {
            RespuestaPrueba r;
            r.cuerpo = p.cuerpo.contains("CodigoBasesdeDatos")
                           ? BasesCuentaPrueba({"001"})
                           : SobrePrueba("ControlDeAcceso",
                                         "<ControlDeAccesoResult xmlns:b=\"" + kWebCuentas.toUtf8() +
                                             "\"><b:BDatos>001</b:BDatos><b:Nombre>ASESORIA NUBE</b:Nombre>"
                                             "<b:Resultado>" + QByteArray::number(c.resultado) +
                                             "</b:Resultado><b:Servidor>db.prueba.invalid</b:Servidor>"
                                             "</ControlDeAccesoResult>");
            return r;
        });
        QString install = QString::fromLatin1(leer(raiz() + "/INSTALL.QBX"));
        install += "URLSERVICIOUSUARIOS=" + srv.base() + "\r\nESPACIOSERVICIOS=" + kTnsPrueba +
                   "\r\nRAIZCONTRATOSSERVICIOS=" + kRaizPrueba + "\r\nNOSW=*\r\n";
        escribir("INSTALL.QBX", install);
        escribir("QBXIMP/QBXIMP_CT.QBX", "USUARIOSAAS=U12345\r\n");
        bool visto = false;
        // The sign-in shows while the set opens: the user answers it then.
        QTimer espera;
        espera.setInterval(20);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto* v = qobject_cast<TVentanaSaaS*>(QApplication::activeModalWidget());
            if (!v)
                return;
            espera.stop();
            QApplication::setActiveWindow(v);
            EXPECT_TRUE(QTest::qWaitForWindowActive(v));
            EXPECT_EQ(v->CampoUsuario->text(), "U12345");
            QTest::mouseClick(v->CampoPassword, Qt::LeftButton);
            QTest::keyClicks(v->CampoPassword, "CLAVE1");
            QTest::keyClick(v->CampoPassword, Qt::Key_Tab);
            visto = true;
            QTest::mouseClick(v->BotonAcceso, Qt::LeftButton);
        });
        espera.start();
        arrancar();
        espera.stop();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(visto);
        TAplicacion& a = *f->Aplicacion1;
        EXPECT_TRUE(a.VersionRemota);
        const QList<PeticionPrueba> pet = srv.peticiones();
        ASSERT_EQ(pet.size(), 2);
        EXPECT_TRUE(ElementosPrueba(pet[1].cuerpo).contains("5{" + kWebCuentas + "}BaseDatos=001"));
        // Refused or granted, no hosted database can be reached from here:
        // the start ends, and the refusal says why.
        EXPECT_TRUE(f->Terminado());
        if (!c.aviso.isEmpty()) {
            EXPECT_TRUE(dialogos.avisos().join(" / ").contains(c.aviso)) << dialogos.avisos().join(" / ").toStdString();
            EXPECT_FALSE(a.YaAbierta);
        } else {
            // The account's data were taken and the sign-in kept, without
            // its password.
            EXPECT_EQ(a.Empresa, "ASESORIA NUBE");
            EXPECT_EQ(a.ServidorClientServer, "db.prueba.invalid");
            EXPECT_EQ(a.TipoBD, 13);
            EXPECT_EQ(LeerClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, "QBXIMP_CT", "USUARIOSAAS"), "U12345");
            EXPECT_TRUE(LeerClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, "QBXIMP_CT", "PASSWORDSAAS").isEmpty());
        }
        cerrar();
    }
    QFile::remove(raiz() + "/QBXIMP/QBXIMP_CT.QBX");
}

// The splash window's lines and gauge as the open sequence sets them.
class SplashAnotado : public TSplash {
public:
    void PonerProgreso(int cantidad) override { pasos << QString::number(cantidad); }
    void RepintarImagenes() override {}
    bool PonerTexto(int numeroLabel, const QString& texto) override {
        pasos << QString::number(numeroLabel) + ":" + texto;
        return true;
    }
    QStringList pasos;
};

bool ficheroAbierto(int numero) {
    for (int slot = 1; slot <= TTablaFicheros::kMaxFicheros; ++slot)
        if (TablaFicheros().IndiceFic(slot) == numero)
            return true;
    return false;
}

// In hosted mode the catalogues move the gauge to 50 and 60, and the end of
// the open loads the program's main tables behind it: the tax
// administrations and street types from the reference-data service, the
// companies from the set. No hosted set on SQL Server can be reached here:
// the set the test opened stands in for it. A service that fails stops the
// open naming the table.
TEST_F(Arranque, EnModoAlojadoLaAperturaCargaSusTablasTrasLaBarra) {
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    TAplicacion& a = *f->Aplicacion1;
    const QByteArray dc = (kRaizPrueba + "/2004/07/ZavoSoftware.ServicioEstructuras.DataCommon").toUtf8();
    auto resultado = [&dc](const char* op, const QByteArray& registros) {
        return "<" + QByteArray(op) + "Result xmlns:a=\"" + dc + "\">" + registros + "</" + QByteArray(op) +
               "Result>";
    };
    AjustesSoapPrueba();
    ServicioPrueba s;
    s.poner("GetDatosFichero914", resultado("GetDatosFichero914",
                                            "<a:DatoFichero914><a:COD>28</a:COD><a:NOM>Madrid</a:NOM>"
                                            "</a:DatoFichero914>"));
    s.poner("GetTiposDeVia", resultado("GetTiposDeVia", "<a:TipoVia><a:Codigo>CL</a:Codigo>"
                                                        "<a:Nombre>Calle</a:Nombre><a:Tipo>1</a:Tipo></a:TipoVia>"));
    s.poner("GetFicheros", resultado("GetFicheros", "<a:Fichero><a:Codigo>1</a:Codigo><a:Nombre>Empresas"
                                                    "</a:Nombre></a:Fichero>"));
    s.poner("GetCamposByPrograma", resultado("GetCamposByPrograma",
                                             "<a:Campo><a:EsClave>*</a:EsClave><a:Fichero>1</a:Fichero>"
                                             "<a:NombreCampo>COD</a:NombreCampo><a:Orden>1</a:Orden>"
                                             "<a:Tipo>2</a:Tipo></a:Campo>"));
    const bool remota = a.VersionRemota;
    const QString ficheros = a.UrlServicioEstructuraFicheros, utiles = a.UrlServicioEstructuraUtiles;
    a.VersionRemota = true;
    a.EspacioServicios = kTnsPrueba;
    a.RaizContratosServicios = kRaizPrueba;
    a.UrlServicioEstructuraFicheros = s.base() + "/ServicioFicheros.svc";
    a.UrlServicioEstructuraUtiles = s.base() + "/ServicioUtiles.svc";
    SplashAnotado anotado;
    a.InstalarSplash(&anotado);

    // The catalogues: the field catalogue only on the first open.
    a.YaAbierta = false;
    CargarCatalogos(a);
    EXPECT_EQ(anotado.pasos, (QStringList{"50", "60"}));
    anotado.pasos.clear();
    a.YaAbierta = true;
    CargarCatalogos(a);
    EXPECT_EQ(anotado.pasos, (QStringList{"50"}));
    a.VersionRemota = false;
    CargarCatalogos(a); // the installation's own catalogues again
    a.VersionRemota = true;

    for (int n : {914, 920, 1})
        TablaFicheros().CerrarFichero(n);
    anotado.pasos.clear();
    EXPECT_FALSE(secuencia.TerminarApertura(a, false)) << secuencia.DetalleError().toStdString();
    EXPECT_EQ(anotado.pasos,
              (QStringList{QString::fromUtf8("1:Abriendo ficheros de la aplicación ........"), "82",
                           QString::fromUtf8("2:Fichero nº 914. Empresas"), "84",
                           QString::fromUtf8("2:Fichero nº 918. Cargando tabla de actividades"), "86",
                           QString::fromUtf8("2:Fichero nº 920. Pagos fraccionados"), "88",
                           QString::fromUtf8("2:Fichero nº 919. Declaraciones informativas"), "90", "92", "94",
                           "96", "1:Chequeando actualizaciones ........", "2:", "100"}));
    for (int n : {914, 920, 1})
        EXPECT_TRUE(ficheroAbierto(n)) << n;
    EXPECT_TRUE(BuscarClave1(914, 28));
    EXPECT_EQ(LeerCampo(914, "NOM").toString().trimmed(), "Madrid");

    // The street types' service fails: the open stops and says where.
    TablaFicheros().CerrarFichero(920);
    s.poner("GetTiposDeVia", "<GetTiposDeViaResult><no cerrado");
    EXPECT_TRUE(secuencia.TerminarApertura(a, false));
    EXPECT_TRUE(secuencia.DetalleError().contains(QString::fromUtf8("nº 920"))) << secuencia.DetalleError().toStdString();
    EXPECT_FALSE(ficheroAbierto(920));

    a.InstalarSplash(&splash);
    a.VersionRemota = remota;
    a.UrlServicioEstructuraFicheros = ficheros;
    a.UrlServicioEstructuraUtiles = utiles;
}

// The older VAT windows open from their menu options on the set just
// opened (the 390 up to 2003 among them; option 70 on today's exercise hands it to the window of 2014 at
// once); return 303 hands an exercise before 2014 from the window of 2014
// to the older one and an exercise from 2014 back.
TEST_F(Arranque, LasVentanasAntiguasDeIVASeAbrenPorSuOpcionY303PasaDeUnaAOtra) {
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    const struct {
        int opcion;
        const char* nombre;
    } casos[] = {{54, "F54"}, {55, "F55"}, {70, "F270"}, {4, "F04"}};
    for (const auto& c : casos) {
        ASSERT_TRUE(f->Fabrica().Registrado(c.opcion)) << c.opcion;
        dialogos.limpiar();
        f->Aplicacion1->EntrarenOpcion(c.opcion);
        QWidget* w = VentanaUnica(*f);
        ASSERT_NE(w, nullptr) << c.opcion << dialogos.avisos().join('\n').toStdString();
        EXPECT_EQ(w->objectName(), c.nombre);
        EXPECT_FALSE(dialogos.avisos().join('\n').contains("No se ha podido leer"))
            << c.opcion << dialogos.avisos().join('\n').toStdString();
        f->ImagenFondo->closeAllSubWindows();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f->ImagenFondo->subWindowList().isEmpty()) << c.opcion;
    }

    f->Aplicacion1->EntrarenOpcion(270);
    QWidget* w = VentanaUnica(*f);
    ASSERT_NE(w, nullptr) << dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(w->objectName(), "F270");
    ASSERT_NO_FATAL_FAILURE(TeclearEn(w, "Ejercicio", "2012"));
    w = VentanaUnica(*f);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->objectName(), "F70");
    EXPECT_EQ(Valor(w, "Ejercicio"), 2012);
    ASSERT_NO_FATAL_FAILURE(TeclearEn(w, "Ejercicio", "2015"));
    w = VentanaUnica(*f);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->objectName(), "F270");
    EXPECT_EQ(Valor(w, "Ejercicio"), 2015);
    EXPECT_EQ(ParametrosActual().AnoPaso303, 0);
}

namespace {

// A new company typed into the companies window opened from its menu option
// and saved with F1, as a user does; the window is closed afterwards. The
// notices shown on the way are left in `dialogos`.
void GrabarEmpresaPorSuVentana(TF00& f, int codigo, const QString& nombre, const platform::DialogosGuion& d) {
    // The companies window, as the program's main block registers it.
    f.Fabrica().Registrar("TFIMP01", [](QWidget* propietario) { return new TFIMP01(propietario); });
    f.Aplicacion1->EntrarenOpcion(1);
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QWidget* w = VentanaUnica(f);
    ASSERT_NE(w, nullptr) << f.ImagenFondo->subWindowList().size() << " " << d.avisos().join('\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(TeclearEn(w, "Codigo", QString::number(codigo)));
    ASSERT_NO_FATAL_FAILURE(TeclearEn(w, "NIF", "B12345674"));
    ASSERT_NO_FATAL_FAILURE(TeclearEn(w, "Nombre", nombre));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QApplication::processEvents();
    f.ImagenFondo->closeAllSubWindows();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string Texto(const QRect& r) {
    return QString("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Whether `e` lies inside a scroll area of `w` (its own part of the window
// is seen by scrolling).
bool EnDesplazable(QWidget* e, QWidget* w) {
    for (QWidget* p = e->parentWidget(); p && p != w; p = p->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(p))
            return true;
    return false;
}

} // namespace

// After a local copy, a cloud copy or a restore the program is as usable as
// before: a company typed into its window and saved with F1 is stored, with
// nothing said on the way (the common set of users and rights still open).
TEST_F(Arranque, TrasUnaCopiaOUnaRecuperacionSeSigueGrabando) {
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    TAplicacion& a = *f->Aplicacion1;
    ASSERT_TRUE(ConfigurarAzurite(a)) << "Azurite no está en marcha (scripts/azurite)";
    a.IdUsuarioGestion = int(QRandomGenerator::global()->bounded(100000, 999999));
    const QString destino = dir.path() + "/copias";
    QDir().mkpath(destino);
    ASSERT_NO_FATAL_FAILURE(GrabarEmpresaPorSuVentana(*f, 60, "ANTES DE LA COPIA", dialogos));
    ASSERT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join('\n').toStdString();

    const struct {
        const char* paso;
        std::function<void()> hacer;
    } pasos[] = {
        {"local",
         [&] {
             CopiaLocalPorSuVentana(a, destino);
         }},
        {"nube",
         [&] {
             EnLaVentana<TVentanaCopias>([&](TVentanaCopias* v) { QTest::mouseClick(v->Image4, Qt::LeftButton); });
             a.ClickenVentanas(908);
         }},
        {"recuperacion",
         [&] {
             dialogos.responder({true});
             RecuperarPorSuVentana(a, destino + "/IMP001.zip");
         }},
    };
    int codigo = 61;
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.paso);
        dialogos.limpiar();
        p.hacer();
        ASSERT_EQ(dialogos.avisos().size(), 1) << dialogos.avisos().join('\n').toStdString();
        EXPECT_FALSE(dialogos.avisos().first().contains("error")) << dialogos.avisos().first().toStdString();
        dialogos.limpiar();
        const QString nombre = QString("TRAS LA COPIA %1").arg(codigo);
        ASSERT_NO_FATAL_FAILURE(GrabarEmpresaPorSuVentana(*f, codigo, nombre, dialogos));
        EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join('\n').toStdString();
        QSqlQuery q(QSqlDatabase::database(a.ConexionPrincipal));
        q.prepare("SELECT \"COMPLE\" FROM \"001001\" WHERE \"COD\" = ?");
        q.addBindValue(codigo);
        ASSERT_TRUE(q.exec());
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), nombre);
        ++codigo;
    }
}

// A change saved through a window, TIPOCOPIASCLOUD=1 on the workstation and
// the maker's service answering with the customer: leaving the set asks for
// the cloud copy and makes it.
TEST_F(Arranque, UnCambioGrabadoSeCopiaEnLaNubeAlSalir) {
    arrancar();
    ASSERT_NE(f, nullptr);
    TAplicacion& a = *f->Aplicacion1;
    ASSERT_TRUE(ConfigurarAzurite(a)) << "Azurite no está en marcha (scripts/azurite)";
    AnadirClaveConfiguracionRuta(a.DiscoLocal, a.RutaRaizLocal, "CONFIG", "1", "TIPOCOPIASCLOUD");
    const int cliente = int(QRandomGenerator::global()->bounded(100000, 999999));
    TConsultaActualizacion respuesta;
    respuesta.respondio = true;
    respuesta.IdUsuario = cliente;
    TDatosChequearActualizacion datos;
    EXPECT_FALSE(AplicarConsultaActualizacion(a, datos, respuesta, {}, nullptr));
    ASSERT_NO_FATAL_FAILURE(GrabarEmpresaPorSuVentana(*f, 70, "CAMBIO DEL DIA", dialogos));
    ASSERT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join('\n').toStdString();
    dialogos.limpiar();
    dialogos.responder({true});
    cerrar();
    EXPECT_EQ(dialogos.preguntas(),
              QStringList{"Se va a realizar la copia de seguridad en la nube|Confirme para comenzar el proceso"});
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join('\n').toStdString();
    TAplicacion otra;
    ConfigurarAzurite(otra);
    QStringList blobs;
    ASSERT_TRUE(ListarBlobsAzure(ContenedorCopias(cliente), "IMP/001/", kCuentaCopias, false, &blobs));
    EXPECT_EQ(blobs.size(), 1);
}

// Another copy of the program with the set open (its lock of the set's
// working files held): the restore is refused naming the workstation, and
// the set stays as it is.
TEST_F(Arranque, LaRecuperacionConOtroProgramaEnElConjuntoSeRechaza) {
    arrancar();
    ASSERT_NE(f, nullptr);
    TAplicacion& a = *f->Aplicacion1;
    const QString destino = dir.path() + "/copias";
    QDir().mkpath(destino);
    CopiaLocalPorSuVentana(a, destino);
    ejecutarSQLite(base001(), {"INSERT INTO \"001001\" (\"COD\", \"COMPLE\") VALUES (88, 'DESPUES')"});
    const QStringList antes = pruebas_copias::FilasDeTodas(base001());
    // The program holds its own mark; another workstation's program that
    // opens the set holds one of its own, and one that has ended left its
    // mark with no lock on it.
    QStringList marcas = QDir(a.RutaDatos).entryList({".ABIERTA_001_*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(marcas.size(), 1);
    EXPECT_TRUE(marcas[0].endsWith("_" + QString::number(QCoreApplication::applicationPid()) + ".LCK"));
    pruebas::EscribirCp1252(a.RutaDatos + "/.ABIERTA_001_PUESTO3_4343.LCK", "4343\nqbximp\n");
    TBloqueoFichero segundo(a.RutaDatos + "/.ABIERTA_001_PUESTO2_4242.LCK");
    ASSERT_TRUE(segundo.Tomar());
    dialogos.limpiar();
    dialogos.responder({true});
    RecuperarPorSuVentana(a, destino + "/IMP001.zip");
    ASSERT_EQ(dialogos.avisos().size(), 1);
    EXPECT_EQ(dialogos.avisos()[0], QString::fromUtf8("Existe otro puesto de trabajo dentro de la aplicación|El "
                                                      "puesto PUESTO2 tiene abierta la base de datos 001 (proceso "
                                                      "4242): no se puede realizar la recuperación de datos"));
    EXPECT_EQ(pruebas_copias::FilasDeTodas(base001()), antes);
    // Once it has gone the restore goes ahead.
    segundo.Soltar();
    dialogos.limpiar();
    dialogos.responder({true});
    RecuperarPorSuVentana(a, destino + "/IMP001.zip");
    EXPECT_EQ(dialogos.avisos(), QStringList{"El fichero de copia de seguridad se ha restaurado correctamente"});
    // The next open sweeps the marks of programs that have ended; leaving
    // the set takes the program's own away.
    cerrar();
    arrancar();
    ASSERT_NE(f, nullptr);
    const QString datos = raiz() + "/QBXIMP/DATOS/001";
    marcas = QDir(datos).entryList({".ABIERTA_001_*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(marcas.size(), 1);
    EXPECT_TRUE(marcas[0].endsWith("_" + QString::number(QCoreApplication::applicationPid()) + ".LCK"));
    cerrar();
    EXPECT_TRUE(QDir(datos).entryList({".ABIERTA_001_*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// What a backup killed half-way leaves (the header with the set's scrambled
// password beside its files, the partial archive) is gone at the next open.
TEST_F(Arranque, LosRestosDeUnaCopiaMatadaSeBorranAlAbrirElConjunto) {
    // (The temporary folder's partial archives are swept by the same call;
    // that folder is shared by the tests running at once.)
    arrancar();
    ASSERT_NE(f, nullptr);
    cerrar();
    escribir("QBXIMP/DATOS/001/001DAT.TXT", "EMPX\r\nCONclave\r\n");
    escribir("QBXIMP/IMP001.zip.Ab12Cd", "a medias");
    escribir("QBXIMP/IMP001.zip", "una copia entera");
    arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(QFile::exists(raiz() + "/QBXIMP/DATOS/001/001DAT.TXT"));
    EXPECT_FALSE(QFile::exists(raiz() + "/QBXIMP/IMP001.zip.Ab12Cd"));
    EXPECT_TRUE(QFile::exists(raiz() + "/QBXIMP/IMP001.zip"));
}

// Options 4 (390 up to 2003) and 9 (collective 347), from the program's
// option dispatch, open inside a 1280 x 800 main window at a size that shows
// their fields, their frames within the main window's room.
TEST_F(Arranque, LasVentanasSeAbrenEnterasDentroDeLaVentanaPrincipal) {
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    f->showNormal();
    f->setGeometry(0, 0, 1280, 800);
    QApplication::processEvents();
    for (int opcion : {4, 9}) {
        dialogos.limpiar();
        f->EntrarOpcion(opcion);
        QWidget* w = VentanaUnica(*f);
        ASSERT_NE(w, nullptr) << opcion << dialogos.avisos().join('\n').toStdString();
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(sub, nullptr);
        const QRect sitio = f->ImagenFondo->viewport()->rect();
        EXPECT_TRUE(sitio.contains(sub->geometry())) << opcion << Texto(sub->geometry()) << Texto(sitio);
        EXPECT_FALSE(sub->isMaximized());
        EXPECT_GT(w->width(), 400) << opcion;
        EXPECT_GT(w->height(), 300) << opcion;
        int vistos = 0;
        for (TEntrada* e : w->findChildren<TEntrada*>()) {
            if (!e->isVisibleTo(w) || EnDesplazable(e, w))
                continue;
            const QRect r(e->mapTo(w, QPoint(0, 0)), e->size());
            EXPECT_TRUE(w->rect().contains(r)) << opcion << " " << e->objectName().toStdString() << Texto(r)
                                               << Texto(w->rect());
            ++vistos;
        }
        EXPECT_GT(vistos, 1) << opcion;
        f->ImagenFondo->closeAllSubWindows();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A 390 window of 2004 to 2009 that closes itself (its pages missing, or
// the activation gone to another window) takes its frame with it.
TEST_F(Arranque, Una390AntiguaQueSeCierraSolaNoDejaMarcoVacio) {
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    for (int opcion : {134, 135}) {
        dialogos.limpiar();
        f->EntrarOpcion(opcion);
        QApplication::processEvents();
        // Another window takes the activation.
        f->EntrarOpcion(21);
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QStringList marcos;
        for (QMdiSubWindow* s : f->ImagenFondo->subWindowList())
            marcos << (s->widget() ? s->widget()->objectName() : "(vacío) " + s->windowTitle());
        EXPECT_EQ(marcos, QStringList{"F21"}) << opcion << " " << dialogos.avisos().join('\n').toStdString();
        f->ImagenFondo->closeAllSubWindows();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The parameters window opened from a maximised return window comes in
// front of it, and is the active one.
TEST_F(Arranque, UnaVentanaAbiertaDesdeOtraMaximizadaSaleDelante) {
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    ASSERT_TRUE(f->Fabrica().Registrar("TFIMP07", [](QWidget* p) { return new TFIMP07(p); }));
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->EntrarOpcion(21);
    QWidget* modelo = VentanaUnica(*f);
    ASSERT_NE(modelo, nullptr);
    auto* marcoModelo = qobject_cast<QMdiSubWindow*>(modelo->parentWidget());
    marcoModelo->showMaximized();
    QApplication::processEvents();
    auto* ventana = qobject_cast<TVentanaModelo*>(modelo);
    ASSERT_NE(ventana, nullptr);
    ASSERT_TRUE(bool(ventana->AbrirOpcion));
    ventana->AbrirOpcion(TVentanaModelo::kFichaParametros);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    QMdiSubWindow* activa = f->ImagenFondo->activeSubWindow();
    ASSERT_NE(activa, nullptr);
    ASSERT_NE(activa->widget(), nullptr);
    EXPECT_EQ(activa->widget()->objectName(), "FIMP07");
    const QList<QMdiSubWindow*> orden = f->ImagenFondo->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(orden.size(), 2);
    EXPECT_EQ(orden.last(), activa);
    EXPECT_TRUE(activa->isVisible());
}

// The command line's option runs every option number as the menus and the
// ribbon do: the report generator opens its window, the NIF directory its
// dialog.
TEST_F(Arranque, LaOpcionDeLaLineaDeOrdenesAbreTambienLasUtilidades) {
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    f->EntrarOpcion(904);
    ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 1) << dialogos.avisos().join('\n').toStdString();
    f->ImagenFondo->closeAllSubWindows();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList titulos;
    for (int opcion : {906, 911}) {
        QTimer::singleShot(0, [&titulos] {
            QWidget* d = QApplication::activeModalWidget();
            titulos << (d ? d->windowTitle() : QString("ninguno"));
            if (d)
                d->close();
        });
        f->EntrarOpcion(opcion);
        QApplication::processEvents();
    }
    ASSERT_EQ(titulos.size(), 2) << dialogos.avisos().join('\n').toStdString();
    EXPECT_NE(titulos[0], "ninguno");
    EXPECT_NE(titulos[1], "ninguno");
}

// The option of the command line waits for the set's password prompt: the
// prompt, however long it stays up, is answered before the option's window
// opens, and the window opens after it.
TEST_F(Arranque, LaOpcionDeLaLineaDeOrdenesEsperaALaContrasenaDelConjunto) {
    ASSERT_TRUE(InstalarPlantilla(":/plantilla", raiz()).error.isEmpty());
    escribir("QBXIMP/QBXIMP.QBX", "VERSION=1\r\n");
    anadirConjunto("007", "CON CLAVE", CodificarClave("ABC123"));
    QList<int> ventanasDuranteLaPregunta;
    secuencia.PedirContrasena = [&](const QString&) {
        QTest::qWait(1500); // the user takes a while to type it
        ventanasDuranteLaPregunta << (f ? int(f->ImagenFondo->subWindowList().size()) : -1);
        return true;
    };
    f = ArrancarPrograma(TEntornoInicio{}, &secuencia, &splash);
    ASSERT_NE(f, nullptr);
    f->AlTerminar = [this](int c) { codigoFin = c; };
    f->EntrarOpcionInicial(904); // as the main block does with --opcion=904
    QApplication::processEvents();
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    EXPECT_EQ(ventanasDuranteLaPregunta, QList<int>{0});
    for (int i = 0; i < 40 && f->ImagenFondo->subWindowList().isEmpty(); ++i)
        QTest::qWait(50);
    EXPECT_EQ(f->ImagenFondo->subWindowList().size(), 1)
        << dialogos.avisos().join('\n').toStdString();
}

// The help button of a window on an installation with no download server
// says so, instead of a connection error.
TEST_F(Arranque, LaAyudaSinServidorDeDescargasLoDice) {
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    f->EntrarOpcion(21);
    QWidget* w = VentanaUnica(*f);
    ASSERT_NE(w, nullptr);
    TBarra* barra = nullptr;
    for (TBarra* b : w->findChildren<TBarra*>())
        if (b->Logica().GenerarAyuda)
            barra = b;
    ASSERT_NE(barra, nullptr);
    dialogos.limpiar();
    barra->Logica().GenerarAyuda();
    EXPECT_EQ(dialogos.avisos(), QStringList{"Ayuda no disponible: no hay servidor de descargas configurado"});
}

// The help of a real window is shown in the viewer, modal over the whole
// program: a click on the window beside it and Esc there do nothing (the
// window is not closed under the viewer), its "?" opens no second viewer,
// and once the viewer is closed the program goes on. A window the program
// closes while its help is shown leaves nothing of it behind.
TEST_F(Arranque, LaAyudaEnElVisorNoDejaCerrarLaVentanaDeDebajo) {
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    const TMostrarPDF anterior = InstalarMostrarPDF(MostrarPDFEnVisor);
    struct Restaurar {
        TMostrarPDF f;
        ~Restaurar() { InstalarMostrarPDF(f); }
    } restaurar{anterior};
    TAplicacion& a = *f->Aplicacion1;
    f->Aplicacion1->FOnCrear(92, "Modelo 130", 1);
    QApplication::processEvents();
    QList<QMdiSubWindow*> abiertas = f->ImagenFondo->subWindowList();
    ASSERT_EQ(abiertas.size(), 1) << dialogos.avisos().join(" / ").toStdString();
    QPointer<QWidget> ventana = abiertas.first()->widget();
    QPointer<TBarra> barra;
    for (TBarra* b : ventana->findChildren<TBarra*>())
        if (b->Logica().GenerarAyuda)
            barra = b;
    ASSERT_TRUE(barra);
    ASSERT_TRUE(barra->IconoAyuda->isVisible());
    // The help document as an earlier download left it.
    const QString carpeta = a.RutaPrograma(a.FAplicacion + "/AYUDA");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    {
        QPdfWriter pdf(QDir(carpeta).filePath(DocumentoAyuda(a.FAplicacion, ventana->objectName(), false).fichero));
        QPainter p(&pdf);
        p.drawText(QPointF(200, 200), "Ayuda del modelo 130");
    }
    const auto visores = [] {
        QList<TVentanaVisorFicherosPDF*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<TVentanaVisorFicherosPDF*>(w); v && v->isVisible())
                r << v;
        return r;
    };
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));

    // Runs `paso` once the viewer is up (inside its own event loop); a
    // viewer that never comes, or stays, is closed after a while so that
    // the test ends.
    const auto enElVisor = [&](std::function<void(TVentanaVisorFicherosPDF*)> paso) {
        auto* reloj = new QTimer(f.get());
        auto* limite = new QElapsedTimer;
        limite->start();
        QObject::connect(reloj, &QTimer::timeout, reloj, [=, &visores] {
            const QList<TVentanaVisorFicherosPDF*> v = visores();
            if (v.size() >= 1 && v.first()->isVisible()) {
                reloj->stop();
                paso(v.first());
            } else if (limite->elapsed() < 10000) {
                return;
            }
            for (TVentanaVisorFicherosPDF* resto : visores())
                resto->reject();
            reloj->stop();
            reloj->deleteLater();
            delete limite;
        });
        reloj->start(50);
    };
    bool modal = false, viva = false;
    int abiertos = -1;
    enElVisor([&](TVentanaVisorFicherosPDF* visor) {
        const QList<TVentanaVisorFicherosPDF*> v{visor};
        modal = QApplication::activeModalWidget() == v.first();
        // The user clicks the window beside the viewer and presses Esc, then
        // clicks its "?" again.
        // Through the window system, as the pointer and the keyboard give
        // them: a window under a modal one does not get them.
        const auto clic = [&](QWidget* w) {
            if (w)
                QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, w->mapTo(f.get(), w->rect().center()));
        };
        clic(ventana ? ventana->findChild<QLineEdit*>() : nullptr);
        QTest::keyClick(f->windowHandle(), Qt::Key_Escape);
        QTest::qWait(100);
        clic(barra ? barra->IconoAyuda : nullptr);
        QTest::qWait(100);
        abiertos = int(visores().size());
        viva = ventana && ventana->isVisible();
        // Esc on the viewer closes it.
        QTest::keyClick(v.first()->windowHandle(), Qt::Key_Escape);
    });
    QTest::mouseClick(barra->IconoAyuda, Qt::LeftButton);
    EXPECT_TRUE(modal);
    EXPECT_EQ(abiertos, 1);
    EXPECT_TRUE(viva);
    ASSERT_TRUE(ventana);
    EXPECT_TRUE(visores().isEmpty());
    EXPECT_EQ(f->ImagenFondo->subWindowList().size(), 1);

    // Closed by the program while its help is shown.
    bool cerrada = false;
    enElVisor([&](TVentanaVisorFicherosPDF* visor) {
        const QList<TVentanaVisorFicherosPDF*> v{visor};
        if (QMdiSubWindow* marco = f->ImagenFondo->subWindowList().value(0))
            marco->close();
        QTest::qWait(100);
        cerrada = ventana.isNull();
        QTest::keyClick(v.first()->windowHandle(), Qt::Key_Escape);
    });
    QTest::mouseClick(barra->IconoAyuda, Qt::LeftButton);
    EXPECT_TRUE(cerrada);
    QApplication::processEvents();
    EXPECT_TRUE(f->ImagenFondo->subWindowList().isEmpty());
    EXPECT_FALSE(f->Terminado());
}

// A return window opened while another is open is placed at the top of the
// area, centred across it, not cascaded below the other; it fits the
// area's height.
TEST_F(Arranque, UnaVentanaAbiertaSobreOtraSeColocaArriba) {
    arrancar();
    ASSERT_NE(f, nullptr);
    f->setGeometry(0, 0, 1400, 1000);
    QApplication::processEvents();
    for (const auto& [opcion, nombre] : {std::pair{92, "Modelo 130"}, std::pair{30, "Modelo 184"}}) {
        SCOPED_TRACE(nombre);
        f->Aplicacion1->FOnCrear(opcion, nombre, 0);
        QApplication::processEvents();
        QMdiSubWindow* sub = f->ImagenFondo->activeSubWindow();
        ASSERT_NE(sub, nullptr) << dialogos.avisos().join(" / ").toStdString();
        EXPECT_EQ(sub->widget()->windowTitle(), nombre);
        EXPECT_EQ(sub->y(), 2);
        const int area = f->ImagenFondo->viewport()->height();
        EXPECT_LE(sub->geometry().bottom(), area);
        EXPECT_GE(sub->height(), area - 2 - 18) << "area " << area;
    }
    EXPECT_EQ(f->ImagenFondo->subWindowList().size(), 2);
}

// A draft the report driver uploads (its command 34) reaches the customer's
// document container of the cloud store as a PDF; an upload the store
// refuses says so and answers false.
TEST_F(Arranque, UnBorradorSubidoLlegaAlAlmacenDeDocumentos) {
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    TAplicacion& a = *f->Aplicacion1;
    ASSERT_TRUE(ConfigurarAzurite(a)) << "Azurite no está en marcha (scripts/azurite)";
    const int cliente = int(QRandomGenerator::global()->bounded(100000, 999999));
    a.CodigoUsuarioSaaS = cliente;
    const QString contenedor = "c" + QString::number(cliente + 100000);

    ASSERT_TRUE(CargarInformeRave("MODELO130_15", CarpetaBorrador("MODELO130_15")))
        << ErrorRave().toStdString();
    ComandoRave(0, "Modelo130", QString());
    ComandoRave(1, "EtiNif", "12345678Z");
    dialogos.limpiar();
    EXPECT_TRUE(ComandoRave(34, "Modelo130", ";Borrador130_2016"))
        << UltimoErrorAzure().toStdString();
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(" / ").toStdString();
    QMap<QString, QString> p;
    ASSERT_TRUE(
        PropiedadesBlobAzure(contenedor, "/BORRADOR130_2016.PDF", kCuentaDocumentos, false, &p));
    EXPECT_EQ(p.value("content-type"), "application/pdf");
    const QString pdf = QDir(a.RutaTemporales).filePath("Borrador130_2016.PDF");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(p.value("content-length"), QString::number(QFileInfo(pdf).size()));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);

    // A key the store does not take: nothing is stored.
    a.ClavesAzure[size_t(kCuentaDocumentos)] =
        QString(a.ClavesAzure[size_t(kCuentaDocumentos)]).replace(0, 4, "AAAA");
    ASSERT_TRUE(CargarInformeRave("MODELO130_15", CarpetaBorrador("MODELO130_15")))
        << ErrorRave().toStdString();
    ComandoRave(0, "Modelo130", QString());
    dialogos.limpiar();
    EXPECT_FALSE(ComandoRave(34, "Modelo130", ";Otro130"));
    ASSERT_EQ(dialogos.avisos().size(), 1);
    EXPECT_TRUE(dialogos.avisos()[0].startsWith("No se ha podido subir el documento Otro130.PDF"))
        << dialogos.avisos()[0].toStdString();
    ConfigurarAzurite(a);
    EXPECT_FALSE(PropiedadesBlobAzure(contenedor, "/OTRO130.PDF", kCuentaDocumentos, false, &p));
}

// An installation without users (nobody signs in, so no save leaves a row
// in the operations log): a set that was used is known as used all the
// same. Its data folder gone, the start names the folder and starts an
// empty set only when the user asks for one.
TEST_F(Arranque, UnConjuntoUsadoSinUsuariosCuyaCarpetaFaltaNoSeEmpiezaVacioSinPreguntar) {
    arrancar();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    ASSERT_LT(f->Aplicacion1->NumeroUsuario, 0);
    ejecutarSQLite(base001(), {"INSERT INTO \"001001\" (\"COD\", \"COMPLE\") VALUES (3, 'CLIENTE SL')"});
    cerrar();
    const QString carpeta = raiz() + "/QBXIMP/DATOS/001";
    ASSERT_TRUE(QDir(carpeta).removeRecursively());

    dialogos.responder({false});
    arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Terminado());
    ASSERT_EQ(dialogos.preguntas().size(), 1) << dialogos.avisos().join(" / ").toStdString();
    const QString falta = "Faltan los datos del conjunto 001: no se encuentra la carpeta " + carpeta;
    EXPECT_TRUE(dialogos.preguntas()[0].startsWith(falta)) << dialogos.preguntas()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(carpeta));
    cerrar();

    // Asked for, the empty set is started.
    dialogos.responder({true});
    arrancar();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Terminado()) << dialogos.avisos().join(" / ").toStdString();
    EXPECT_EQ(dialogos.preguntas().size(), 1);
    EXPECT_TRUE(QFileInfo(base001()).size() > 0);
}
