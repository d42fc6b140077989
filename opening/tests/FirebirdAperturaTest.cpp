// Table creation, migration and the open sequence on the Firebird server of
// the test run.

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "app/Inicio.h"
#include "app/Plantilla.h"
#include "app/TablasMemoria.h"
#include "opening/AccesoUsuarios.h"
#include "opening/Apertura.h"
#include "opening/BasesDatos.h"
#include "opening/Chequeo.h"
#include "opening/ConexionBaseDatos.h"
#include "data/Esquema.h"
#include "opening/Productos.h"
#include "opening/tests/Pruebas.h"
#include "data/Acceso.h"
#include "data/AuditoriaPendiente.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/FirebirdCliente.h"
#include "platform/Rutas.h"
#include "platform/testsupport/Firebird.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Rows for the Firebird tests, again with 10 as first argument; the field order is left to
// FilaCampo.
TFilaCampo campo(const QString& cam, int tip, int lon = 0, bool clave = false) {
    return pruebas::FilaCampo(10, cam, tip, lon, clave);
}

// Runs migrations against a real Firebird server, each test on a database of its own that TearDown
// deletes. The members wrap the shared helpers with the fixed connection name, so the test bodies
// hold only SQL, field lists and expected results.
class MigracionFirebird : public ::testing::Test {
protected:
    void SetUp() override {
        QBX_REQUIERE_FIREBIRD();
        base = pruebas::baseNuevaFirebird("migracion");
        const QString err = AbrirConexionFirebird(kConexion, base, true);
        ASSERT_TRUE(err.isEmpty()) << err.toStdString();
    }
    // The connection is closed first because Firebird does not drop a database that is in use.
    // This also runs when SetUp stopped early for want of a server; ruta is then still empty and
    // there is nothing to delete.
    void TearDown() override {
        CerrarConexion(kConexion);
        if (!base.ruta.isEmpty())
            platform::borrarBaseFirebird(base);
    }
    void sql(const QString& s) { pruebas::EjecutarSql(kConexion, s); }
    QList<QVariantList> filas(const QString& s) { return pruebas::Filas(kConexion, s); }
    TTablaExistente tabla() { return pruebas::Tabla001010(kConexion); }
    TResultadoMigracion migrar(const QList<TFilaCampo>& campos) {
        return pruebas::Migrar001010(kConexion, campos);
    }
    // Column names in table order. Tests compare the whole list, so a column that moved, or a
    // helper column left over from a migration, shows up as well as a missing one.
    QStringList nombres() {
        QStringList out;
        for (const TColumnaExistente& c : tabla().columnas)
            out << c.nombre;
        return out;
    }

    static constexpr const char* kConexion = "prueba_migracion_fb";
    platform::ConexionFirebird base;
};

} // namespace

// The key follows the order of the field list. BAJ is a text key given as an empty string, which a
// key column can hold although it can't hold null. Code 13 reads back as Real, as 14 does.
TEST_F(MigracionFirebird, CreatesTablesWithDoublePrecisionAndKeys) {
    CrearTabla(kConexion, "001010",
               {campo("COD", 2, 0, true), campo("EJE", 13, 0, true), campo("BAJ", 5, 0, true),
                campo("NOM", 1, 20), campo("IMP", 14), campo("OBS", 11)});
    const TTablaExistente t = tabla();
    ASSERT_EQ(t.columnas.size(), 6);
    EXPECT_EQ(t.clavePrimaria, (QStringList{"COD", "EJE", "BAJ"}));
    EXPECT_EQ(t.columnas[1].clase, TClaseColumna::Real);
    EXPECT_EQ(t.columnas[3].longitud, 20);
    EXPECT_EQ(t.columnas[5].clase, TClaseColumna::Memo);
    // A real key keeps its digits (double precision, not REAL).
    sql("INSERT INTO \"001010\" (COD, EJE, BAJ, IMP) VALUES (1, 1234567.89, '', 98765432.12)");
    const auto f = filas("SELECT EJE, IMP FROM \"001010\"");
    // Single precision keeps about seven significant digits; 1234567.89 has nine and would come
    // back altered.
    EXPECT_DOUBLE_EQ(f[0][0].toDouble(), 1234567.89);
    EXPECT_DOUBLE_EQ(f[0][1].toDouble(), 98765432.12);
}

TEST_F(MigracionFirebird, AddWidenNarrowRetypeAndDropKeepTheData) {
    sql("CREATE TABLE \"001010\" (COD VARCHAR(5) NOT NULL, NOM VARCHAR(20), NUM VARCHAR(10), "
        "CAN INTEGER, ANCHO VARCHAR(5), OLD INTEGER, PRIMARY KEY (COD))");
    // One INSERT for each record, since Firebird takes a single row in VALUES where SQLite takes
    // several.
    sql("INSERT INTO \"001010\" VALUES ('1', 'Uno', ' 12', 5, 'ab', 9)");
    sql("INSERT INTO \"001010\" VALUES ('2', 'Dos', '', 6, 'cd', 8)");
    // COD (a key) text -> integer, NOM narrowed, NUM text -> integer, CAN
    // integer -> text, ANCHO widened, OLD dropped, IMP added.
    const QList<TFilaCampo> campos{campo("COD", 2, 0, true), campo("NOM", 1, 5), campo("NUM", 2),
                                   campo("CAN", 1, 4), campo("ANCHO", 1, 30), campo("IMP", 14)};
    const TResultadoMigracion r = migrar(campos);
    ASSERT_TRUE(r.cambiada) << r.mensaje.toStdString();
    // Firebird puts an added column at the end, and retyping goes through an added column. The
    // list shows that COD, NUM and CAN are back in their old places and that only IMP is last.
    EXPECT_EQ(nombres(), (QStringList{"COD", "NOM", "NUM", "CAN", "ANCHO", "IMP"}));
    const TTablaExistente t = tabla();
    EXPECT_EQ(t.columna("COD")->clase, TClaseColumna::Entero);
    EXPECT_EQ(t.columna("NOM")->longitud, 5);
    EXPECT_EQ(t.columna("NUM")->clase, TClaseColumna::Entero);
    EXPECT_EQ(t.columna("CAN")->clase, TClaseColumna::Texto);
    EXPECT_EQ(t.columna("ANCHO")->longitud, 30);
    EXPECT_EQ(t.columna("IMP")->clase, TClaseColumna::Real);
    EXPECT_EQ(t.clavePrimaria, QStringList{"COD"});
    const auto f = filas("SELECT COD, NOM, NUM, CAN, ANCHO, IMP FROM \"001010\" ORDER BY COD");
    ASSERT_EQ(f.size(), 2);
    // The key value itself was converted, from the text 1 to the number 1, and COD is still the
    // primary key.
    EXPECT_EQ(f[0][0].toInt(), 1);
    EXPECT_EQ(f[0][1].toString(), "Uno");
    EXPECT_EQ(f[0][2].toInt(), 12);
    EXPECT_EQ(f[0][3].toString(), "5");
    EXPECT_EQ(f[0][4].toString(), "ab");
    EXPECT_TRUE(f[0][5].isNull());
    // The empty NUM of the second record becomes null, not 0.
    EXPECT_TRUE(f[1][2].isNull());
    // Comparing the same list again must find nothing, or the table would be migrated anew each
    // time.
    EXPECT_TRUE(CompararEstructura(campos, tabla()).vacio());
}

// The value 12 would convert and doce does not, so nothing is applied: NUM stays text, and OLD
// stays although the list no longer has it.
TEST_F(MigracionFirebird, ValuesThatDoNotConvertRefuseTheTable) {
    sql("CREATE TABLE \"001010\" (COD INTEGER NOT NULL, NUM VARCHAR(10), OLD INTEGER, PRIMARY KEY (COD))");
    sql("INSERT INTO \"001010\" VALUES (1, '12', 1)");
    sql("INSERT INTO \"001010\" VALUES (2, 'doce', 2)");
    const TResultadoMigracion r = migrar({campo("COD", 2, 0, true), campo("NUM", 2)});
    EXPECT_TRUE(r.rechazada);
    EXPECT_TRUE(r.mensaje.contains("doce"));
    EXPECT_EQ(nombres(), (QStringList{"COD", "NUM", "OLD"}));
    EXPECT_EQ(filas("SELECT NUM FROM \"001010\" WHERE COD = 2")[0][0].toString(), "doce");
}

// NUM could be converted without trouble, but the repeated A in NOM rules out the new key. The
// column list must show no trace of work on NUM, so the key has to be checked before the first
// structural statement.
TEST_F(MigracionFirebird, ARepeatedNewKeyIsRefusedBeforeAnyChange) {
    sql("CREATE TABLE \"001010\" (COD INTEGER NOT NULL, NOM VARCHAR(10), NUM VARCHAR(10), PRIMARY KEY (COD))");
    sql("INSERT INTO \"001010\" VALUES (1, 'A', '1')");
    sql("INSERT INTO \"001010\" VALUES (2, 'A', '2')");
    const TResultadoMigracion r = migrar({campo("COD", 2), campo("NOM", 1, 10, true), campo("NUM", 2)});
    EXPECT_TRUE(r.rechazada);
    EXPECT_TRUE(r.mensaje.contains("se repite"));
    EXPECT_EQ(nombres(), (QStringList{"COD", "NOM", "NUM"}));
    EXPECT_EQ(tabla().clavePrimaria, QStringList{"COD"});
}

TEST_F(MigracionFirebird, AFailingSwitchLeavesTheTableAsItWas) {
    // NUM is copied into a new column; the switch then fails at the rename:
    // it rolls back and the added column is removed again.
    sql("CREATE TABLE \"001010\" (COD INTEGER NOT NULL, NOM VARCHAR(10), NUM VARCHAR(10), OLD INTEGER, "
        "PRIMARY KEY (COD))");
    sql("INSERT INTO \"001010\" VALUES (1, 'A', '1', 7)");
    sql("INSERT INTO \"001010\" VALUES (2, 'B', '2', 8)");
    // Firebird renames a column with ALTER ... TO, so this text picks out the rename inside the
    // switch.
    PonerObservadorMigracion([](const QString& s) {
        if (s.contains(" TO "))
            throw TErrorDatos(TErrorDatos::Tipo::Motor, "fallo de prueba", s);
    });
    // Three changes in one plan: NOM widened, NUM retyped and OLD dropped. The failure has to undo
    // all of them, even the widening, which needs no copy of its own.
    const TResultadoMigracion r = migrar({campo("COD", 2, 0, true), campo("NOM", 1, 30), campo("NUM", 2)});
    // Cleared at once, because the observer would go on failing the renames of later tests.
    PonerObservadorMigracion({});
    EXPECT_TRUE(r.rechazada);
    EXPECT_TRUE(r.mensaje.contains("fallo de prueba"));
    EXPECT_EQ(nombres(), (QStringList{"COD", "NOM", "NUM", "OLD"}));
    const TTablaExistente t = tabla();
    EXPECT_EQ(t.columna("NUM")->clase, TClaseColumna::Texto);
    EXPECT_EQ(t.columna("NOM")->longitud, 10);
    const auto f = filas("SELECT NUM, OLD FROM \"001010\" ORDER BY COD");
    ASSERT_EQ(f.size(), 2);
    // The values are read as well as the structure: NUM still holds its text and OLD its number.
    EXPECT_EQ(f[1][0].toString(), "2");
    EXPECT_EQ(f[1][1].toInt(), 8);
}

// IMP is a DECIMAL with four decimals, so its plain text would be 1234.5000. It has to end as
// 1234,5, just as a double would. The null in POS stays null and does not become an empty text.
TEST_F(MigracionFirebird, RealsBecomeTheTextTheCheckAccepted) {
    sql("CREATE TABLE \"001010\" (COD INTEGER NOT NULL, POS DOUBLE PRECISION, IMP DECIMAL(15,4), "
        "PRIMARY KEY (COD))");
    sql("INSERT INTO \"001010\" VALUES (1, 28001.0, 1234.5)");
    sql("INSERT INTO \"001010\" VALUES (2, NULL, 0.1)");
    sql("INSERT INTO \"001010\" VALUES (3, 46001, -3.25)");
    const TResultadoMigracion r = migrar({campo("COD", 2, 0, true), campo("POS", 1, 5), campo("IMP", 1, 10)});
    ASSERT_TRUE(r.cambiada) << r.mensaje.toStdString();
    const auto f = filas("SELECT POS, IMP FROM \"001010\" ORDER BY COD");
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0][0].toString(), "28001");
    EXPECT_EQ(f[0][1].toString(), "1234,5");
    EXPECT_TRUE(f[1][0].isNull());
    EXPECT_EQ(f[1][1].toString(), "0,1");
    EXPECT_EQ(f[2][0].toString(), "46001");
    EXPECT_EQ(f[2][1].toString(), "-3,25");
    EXPECT_EQ(tabla().columna("POS")->longitud, 5);

    // A real whose text is longer than the column refuses the table.
    sql("DROP TABLE \"001010\"");
    sql("CREATE TABLE \"001010\" (COD INTEGER NOT NULL, POS DOUBLE PRECISION, PRIMARY KEY (COD))");
    sql("INSERT INTO \"001010\" VALUES (1, 28001.0)");
    sql("INSERT INTO \"001010\" VALUES (2, 280010.0)");
    // 28001 fits the five characters and 280010 does not, so the table is refused as a whole and
    // both columns keep their class and place.
    const TResultadoMigracion n = migrar({campo("COD", 2, 0, true), campo("POS", 1, 5)});
    EXPECT_TRUE(n.rechazada);
    EXPECT_TRUE(n.mensaje.contains("280010"));
    EXPECT_EQ(tabla().columna("POS")->clase, TClaseColumna::Real);
    EXPECT_EQ(nombres(), (QStringList{"COD", "POS"}));
}

TEST_F(MigracionFirebird, ColumnsWithUnderscoresAndSpanishLettersAreKeptWithTheirData) {
    const QString ano = QString::fromUtf8("AÑO");
    CrearTabla(kConexion, "001010", {campo("COD", 2, 0, true), campo("NUM_1", 2), campo(ano, 2), campo("NOM", 1, 20)});
    EXPECT_EQ(nombres(), (QStringList{"COD", "NUM_1", ano, "NOM"}));
    // Unquoted names are folded to upper case by Firebird. The column AÑO needs its quotes below,
    // since an unquoted name takes only plain ASCII letters.
    sql("ALTER TABLE \"001010\" ADD OLD INTEGER");
    sql(QString::fromUtf8("INSERT INTO \"001010\" (COD, NUM_1, \"AÑO\", NOM, OLD) VALUES (1, 7, 2026, 'Uno', 3)"));
    const QList<TFilaCampo> campos{campo("COD", 2, 0, true), campo("NUM_1", 2), campo(ano, 2), campo("NOM", 1, 10)};
    const TResultadoMigracion r = migrar(campos);
    ASSERT_TRUE(r.cambiada) << r.mensaje.toStdString();
    // OLD is gone because the list lacks it, and the narrowed NOM is still the last column.
    EXPECT_EQ(nombres(), (QStringList{"COD", "NUM_1", ano, "NOM"}));
    const auto f = filas(QString::fromUtf8("SELECT NUM_1, \"AÑO\", NOM FROM \"001010\""));
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0][0].toInt(), 7);
    EXPECT_EQ(f[0][1].toInt(), 2026);
    EXPECT_EQ(f[0][2].toString(), "Uno");
    EXPECT_TRUE(CompararEstructura(campos, tabla()).vacio());
}

// ---------------------------------------------------------------------------
// The open sequence on a Firebird installation

namespace {

// An installation in a local folder whose settings send its data to the Firebird server. Two
// databases matter: 001.GDB for the set, under QBXIMP, and QBX.GDB for the common tables, under
// QBXQBX. INSTALL.QBX holds the settings of the installation and INSTALL001.QBX those of set 001
// alone; tests rewrite either one to change where a set lives.
class AperturaFirebird : public pruebas::TPruebaInstalacion {
protected:
    void SetUp() override {
        QBX_REQUIERE_FIREBIRD();
        ASSERT_TRUE(dir.isValid());
        servidor = pruebas::servidorFirebird();
        carpetaServidor = pruebas::carpetaNuevaFirebird("apertura");
        // The server creates database files, not folders: the installation's
        // folders on the server exist beforehand (open to the server's user).
        ASSERT_TRUE(pruebas::crearCarpetasFirebird(carpetaServidor, "QBX"));

        // A fatal failure inside a called function ends only that function; this wrapper makes it
        // end SetUp too.
        ASSERT_NO_FATAL_FAILURE(Instalar());
        // The settings carry the administrator's password in the form CodificarClave gives, not as
        // typed.
        escribir("INSTALL.QBX", "TIPOBD=2\r\nWINDOWS7=*\r\nCLAVESYSDBA=" + CodificarClave(servidor.clave) + "\r\n");
        escribir("QBXIMP/DATOS/INSTALL001.QBX", "TIPOBD=2\r\nIBASE=*\r\nSERVIDOR=" + servidor.servidor +
                                                    "\r\nCARPETASERVIDOR=" + carpetaServidor +
                                                    "\r\nTIPOSERVIDOR=2\r\n");
        // Comes after both settings files are written, as the application takes its settings from
        // them when it starts.
        ASSERT_NO_FATAL_FAILURE(IniciarAplicacion());
    }
    void TearDown() override {
        pruebas::TPruebaInstalacion::TearDown();
        // SetUp stops before naming the server's folder when Firebird's
        // settings are missing: QDir("") is the current folder, never removed.
        if (carpetaServidor.isEmpty())
            return;
        for (const char* f : {"/QBX/QBXIMP/DATOS/001.GDB", "/QBX/QBXQBX/DATOS/QBX.GDB"}) {
            const platform::ConexionFirebird c = pruebas::baseFirebird(carpetaServidor + f);
            // A test may end before a database was made or after it was deleted, so existence is
            // asked first.
            if (platform::existeBaseFirebird(c) == platform::ExisteBase::Si)
                platform::borrarBaseFirebird(c);
        }
        // QDir works on this machine's paths, so the server's folder must be reachable from here
        // under the same path.
        QDir(carpetaServidor).removeRecursively();
    }

    pruebas::ServidorFirebird servidor;
    QString carpetaServidor;
};

} // namespace

TEST_F(AperturaFirebird, CreatesTheDatabasesThroughTheClientLibraryAndThenTheirTables) {
    // One set is found. This call comes before Abrir in the tests that do not choose the set
    // themselves through FBDatos.
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    platform::ConexionFirebird principal;
    principal.servidor = servidor.servidor;
    principal.usuario = servidor.usuario;
    principal.clave = servidor.clave;
    principal.ruta = carpetaServidor + "/QBX/QBXIMP/DATOS/001.GDB";
    // Makes sure the database does not exist yet, so that finding it after the open proves that
    // the open created it.
    ASSERT_EQ(platform::existeBaseFirebird(principal), platform::ExisteBase::No);

    // Abrir returns true on failure. MensajeProceso then holds the step it had reached and
    // DetalleErrorApertura the reason.
    ASSERT_FALSE(Abrir(app, false)) << app.MensajeProceso.toStdString() << " / "
                                    << DetalleErrorApertura().toStdString();
    // 12 is the value seen with a set on the server; a local SQLite set shows 11 in the tests
    // below.
    EXPECT_EQ(app.TipoBD, 12);
    EXPECT_EQ(platform::existeBaseFirebird(principal), platform::ExisteBase::Si);
    EXPECT_TRUE(app.HayQBXComun);

    const TCatalogosAbiertos& cat = CatalogosAbiertos();
    const auto propias = LeerTablas(app.ConexionPrincipal);
    // Each file of the product's catalogue must have its table, named from the set's prefix and
    // the file's code. The common catalogue is checked the same way with the prefix QBX.
    for (const TFilaFichero& f : cat.producto.ficheros)
        EXPECT_TRUE(propias.contains(NombreTabla("001", f.COD))) << f.COD;
    const auto comunes = LeerTablas(app.ConexionQBX);
    for (const TFilaFichero& f : cat.comun.ficheros)
        EXPECT_TRUE(comunes.contains(NombreTabla("QBX", f.COD))) << f.COD;
    EXPECT_EQ(comunes.value("QBX015").clavePrimaria, QStringList{"COD"});

    // A second open finds both databases on the server and changes nothing.
    escribir("QBXIMP/QBXIMP.QBX",
             "BD001=" + QStringList{"X", "", "0", "", "", "", "", "0", "", "*", "0", ""}.join(platform::kSeparador) +
                 "\r\n");
    // The entry written just before has twelve fields, and the tenth, index 9, carries the mark
    // that a first open leaves empty. Opening with it must neither add tables nor raise a notice.
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    EXPECT_EQ(LeerTablas(app.ConexionPrincipal).size(), propias.size());
    EXPECT_TRUE(dialogos.avisos().isEmpty());
}

// The search for the common set has to ask the server when the installation's data is there. It is
// tried both ways round: present only on the server, where it is found, and present only as a
// local file, where it is not.
TEST_F(AperturaFirebird, TheCommonSetIsLookedForOnTheServerNotOnTheLocalDisk) {
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    const QString local = raiz() + "/QBXQBX/DATOS/QBX.GDB";
    // The common database lives only in the server's folder.
    ASSERT_FALSE(QFile::exists(local));
    EXPECT_TRUE(BuscarAplicacion(app, "QBXQBX", app.DiscoDatos, "QBX"));

    // Gone from the server, a file of that name on this disk finds nothing.
    for (const char* c : {kConexionPrincipal, kConexionComun, kConexionTemporales})
        CerrarConexion(c);
    platform::ConexionFirebird comun;
    comun.servidor = servidor.servidor;
    comun.usuario = servidor.usuario;
    comun.clave = servidor.clave;
    comun.ruta = carpetaServidor + "/QBX/QBXQBX/DATOS/QBX.GDB";
    // Possible only because the three connections were closed above; an open one would keep the
    // database in use.
    ASSERT_TRUE(platform::borrarBaseFirebird(comun).isEmpty());
    QDir().mkpath(QFileInfo(local).absolutePath());
    // An empty file is enough, since a search of the local disk would go by the name.
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(BuscarAplicacion(app, "QBXQBX", app.DiscoDatos, "QBX"));
}

TEST_F(AperturaFirebird, AWrongAdministratorPasswordFailsWithoutShowingIt) {
    const QString clave = "Erronea#4711";
    escribir("INSTALL.QBX", "TIPOBD=2\r\nWINDOWS7=*\r\nCLAVESYSDBA=" + CodificarClave(clave) + "\r\n");
    // Inicializar returns false on success, and it has to run again for the rewritten settings to
    // take effect.
    ASSERT_FALSE(app.Inicializar(TEntornoInicio{}));
    app.RutaTemporales = dir.path() + "/tmp";
    QStringList registro;
    // A Qt message handler is a plain function, so the lambda can't capture registro and reaches
    // it through this static pointer.
    static QStringList* destino = nullptr;
    destino = &registro;
    const QtMessageHandler anterior = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& m) { destino->append(m); });
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    EXPECT_TRUE(Abrir(app, false));
    // The previous handler comes back before the pointer is cleared; the other way round, a
    // message in between would be written through null.
    qInstallMessageHandler(anterior);
    destino = nullptr;
    EXPECT_FALSE(app.MensajeProceso.isEmpty());
    EXPECT_FALSE(DetalleErrorApertura().isEmpty());
    // Gathers the places where the text could appear: the log, the notices shown and the two error
    // texts. The password is looked for in each of them.
    const QStringList textos = registro + dialogos.avisos() +
                               QStringList{app.MensajeProceso, DetalleErrorApertura()};
    for (const QString& t : textos)
        EXPECT_FALSE(t.contains(clave)) << t.toStdString();
    // Said in Spanish, with the way to give the right password.
    EXPECT_TRUE(DetalleErrorApertura().contains("no admite al usuario SYSDBA"))
        << DetalleErrorApertura().toStdString();
    EXPECT_TRUE(DetalleErrorApertura().contains("--clave-firebird"))
        << DetalleErrorApertura().toStdString();
    // A piece of the engine's own English message, which the Spanish text has to replace and not
    // merely precede.
    EXPECT_FALSE(DetalleErrorApertura().contains("user name and password"))
        << DetalleErrorApertura().toStdString();
}

// A server that does not answer on its port is named, in Spanish, with
// what to check; the engine's English never reaches the notice.
TEST_F(AperturaFirebird, AServerThatDoesNotAnswerIsSaidInSpanish) {
    // The slash separates host and port, so the client tries port 1, where no Firebird server is
    // expected to answer.
    escribir("QBXIMP/DATOS/INSTALL001.QBX",
             "TIPOBD=2\r\nIBASE=*\r\nSERVIDOR=127.0.0.1/1\r\nCARPETASERVIDOR=" + carpetaServidor +
                 "\r\nTIPOSERVIDOR=2\r\n");
    ASSERT_FALSE(app.Inicializar(TEntornoInicio{}));
    app.RutaTemporales = dir.path() + "/tmp";
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    EXPECT_TRUE(Abrir(app, false));
    // The whole text is compared, because it must name the server as configured and the file that
    // holds the SERVIDOR key: here the set's own INSTALL001.QBX.
    EXPECT_EQ(
        DetalleErrorApertura(),
        QString::fromUtf8(
            "No se puede conectar con el servidor de Firebird 127.0.0.1/1: compruebe que el "
            "servidor está en marcha y que la clave SERVIDOR de QBXIMP/DATOS/INSTALL001.QBX lo nombra bien"));
    // Kept in the installation's file, that is the one named.
    QFile::remove(raiz() + "/QBXIMP/DATOS/INSTALL001.QBX");
    escribir("INSTALL.QBX", "TIPOBD=2\r\nWINDOWS7=*\r\nIBASE=*\r\nSERVIDOR=127.0.0.1/1\r\nCARPETASERVIDOR=" +
                                carpetaServidor + "\r\nTIPOSERVIDOR=2\r\nCLAVESYSDBA=" + CodificarClave(servidor.clave) +
                                "\r\n");
    // The settings changed on disk, so the application is started afresh and its temporary folder
    // is set once more.
    ASSERT_FALSE(app.Inicializar(TEntornoInicio{}));
    app.RutaTemporales = dir.path() + "/tmp";
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    EXPECT_TRUE(Abrir(app, false));
    EXPECT_TRUE(DetalleErrorApertura().endsWith("la clave SERVIDOR de INSTALL.QBX lo nombra bien"))
        << DetalleErrorApertura().toStdString();
}

TEST_F(AperturaFirebird, ADeletedDatabaseIsCreatedAgainWithItsTablesWithoutTheMark) {
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    // The set's entry file needs the local data folder.
    EXPECT_TRUE(QFileInfo(raiz() + "/QBXIMP/DATOS").isDir());
    // The entry's mark is empty after the first open. The tables made further down therefore owe
    // nothing to it: the open has to notice by itself that the databases are new.
    ASSERT_TRUE(LeerClaveConfiguracion("QBXIMP", "BD001").split(platform::kSeparador)[9].isEmpty());
    // Open files go before the connections they read through, and the connections before the
    // databases are dropped.
    TablaFicheros().CerrarTodos();
    for (const char* c : {kConexionPrincipal, kConexionComun, kConexionTemporales})
        CerrarConexion(c);
    // With the names emptied, the next open starts without a connection from the first one.
    app.ConexionPrincipal.clear();
    app.ConexionQBX.clear();
    for (const char* f : {"/QBX/QBXIMP/DATOS/001.GDB", "/QBX/QBXQBX/DATOS/QBX.GDB"})
        ASSERT_TRUE(platform::borrarBaseFirebird(pruebas::baseFirebird(carpetaServidor + f)).isEmpty());
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    const auto propias = LeerTablas(app.ConexionPrincipal);
    // Only stored files are expected to have a table in the set, so the others are passed over.
    for (const TFilaFichero& f : CatalogosAbiertos().producto.ficheros)
        if (f.esAlmacenada())
            EXPECT_TRUE(propias.contains(NombreTabla("001", f.COD))) << f.COD;
    const auto comunes = LeerTablas(app.ConexionQBX);
    for (const TFilaFichero& f : CatalogosAbiertos().comun.ficheros)
        EXPECT_TRUE(comunes.contains(NombreTabla("QBX", f.COD))) << f.COD;
}

TEST_F(AperturaFirebird, AMissingServerFolderIsNamedAndNothingIsLeftBehind) {
    const platform::ConexionFirebird principal =
        pruebas::baseFirebird(carpetaServidor + "/QBX/QBXIMP/DATOS/001.GDB");
    // Takes one folder away at a time. In the second round the set's folder exists and only the
    // common one is missing, and even then the set's database must not be left on the server.
    for (const char* falta : {"/QBX/QBXIMP/DATOS", "/QBX/QBXQBX/DATOS"}) {
        SCOPED_TRACE(falta);
        ASSERT_TRUE(QDir(carpetaServidor + falta).removeRecursively());
        ASSERT_EQ(LeerBasesdeDatos(app), 1);
        EXPECT_TRUE(Abrir(app, false));
        // The process text tells the step that was under way; the missing folder is named in the
        // detail.
        EXPECT_EQ(app.MensajeProceso, "Conectando base de datos");
        const QString d = DetalleErrorApertura();
        EXPECT_EQ(d, "No existe en el servidor " + servidor.servidor + " la carpeta " + carpetaServidor + falta);
        // Neither database is left on the server, nor a folder here.
        EXPECT_EQ(platform::existeBaseFirebird(principal), platform::ExisteBase::No);
        EXPECT_FALSE(QFileInfo::exists(raiz() + "/QBXQBX/DATOS"));
        // Puts the folders back, so that each round lacks just its own and the last open finds
        // both.
        ASSERT_TRUE(pruebas::crearCarpetasFirebird(carpetaServidor, "QBX"));
    }
    // With the folders in place the same installation opens: the earlier refusals left nothing in
    // its way.
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
}

// An audit row a save left in the set (its workstation stopped before moving
// it to the common set) reaches the common set at the next open, once.
TEST_F(AperturaFirebird, TheOpenMovesTheAuditRowsASaveLeftInTheSet) {
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    // Rows can wait in the set only when the common tables live in another database; otherwise
    // there would be nothing to move.
    ASSERT_TRUE(ComunEnBaseAparte(AccesoDatos()));
    {
        // While this object lives, audit rows are written to the set's own table 001815 instead of
        // QBX015. The block ends it, and the transaction after its commit, before the set is
        // opened again.
        TAuditoriaEnConjunto enConjunto(AccesoDatos());
        TTransaccion t(app.ConexionPrincipal);
        AnotarOperacion(AccesoDatos(), {"FEC", "HOR", "USU", "OPE", "FIC", "CLA1"},
                        {"20250303", 545, 7, 1, 5, "2025"});
        t.Confirmar();
    }
    // Gives -1 when the query fails, so that a missing table can't pass for an empty one.
    auto filas = [](const QString& conexion, const QString& tabla) {
        QSqlQuery q(QSqlDatabase::database(conexion));
        return q.exec("SELECT COUNT(*) FROM \"" + tabla + "\"") && q.next() ? q.value(0).toInt() : -1;
    };
    ASSERT_EQ(filas(app.ConexionPrincipal, "001815"), 1);
    ASSERT_EQ(filas(app.ConexionQBX, "QBX015"), 0);

    escribir("QBXIMP/QBXIMP.QBX",
             "BD001=" + QStringList{"X", "", "0", "", "", "", "", "0", "", "*", "0", ""}.join(platform::kSeparador) +
                 "\r\n");
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    // Moved and not copied: the set's table is empty and the common one holds the row.
    EXPECT_EQ(filas(app.ConexionPrincipal, "001815"), 0);
    QSqlQuery q(QSqlDatabase::database(app.ConexionQBX));
    ASSERT_TRUE(q.exec("SELECT COD, USU, FIC, CLA1 FROM \"QBX015\""));
    ASSERT_TRUE(q.next());
    // The noted row had no COD, so the number 1 was given on its arrival in the common table.
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 7);
    EXPECT_EQ(q.value(2).toInt(), 5);
    EXPECT_EQ(q.value(3).toString().trimmed(), "2025");
    // A second row would mean that the move had been made twice.
    EXPECT_FALSE(q.next());
}

// "Cambiar B.D." from a set kept on the server by its own settings to a set
// without any: the second opens with the installation's settings (a local
// set here), never as a new database on the server.
TEST_F(AperturaFirebird, ASetWithoutItsOwnSettingsOpensWithTheInstallationsAfterOneOnTheServer) {
    // Without TIPOBD the installation is on the local engine, so TipoBD starts at 11. Set 001
    // still has the INSTALL001.QBX written by SetUp, and 002 has no file of its own.
    escribir("INSTALL.QBX", "WINDOWS7=*\r\nCLAVESYSDBA=" + CodificarClave(servidor.clave) + "\r\n");
    const QString linea =
        QStringList{"X", "", "0", "", "", "", "", "0", "", "*", "0", ""}.join(platform::kSeparador);
    escribir("QBXIMP/QBXIMP.QBX", "BD001=" + linea + "\r\nBD002=" + linea + "\r\n");
    ASSERT_NO_FATAL_FAILURE(IniciarAplicacion());
    ASSERT_EQ(app.TipoBD, 11);
    // Chooses the set directly, as there are now two entries to pick from.
    app.FBDatos = "001";
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    EXPECT_EQ(app.TipoBD, 12);
    app.FBDatos = "002";
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    EXPECT_EQ(app.TipoBD, 11);
    // The server name taken from 001's settings must not linger, or 002 would be looked for, and
    // created, on that server.
    EXPECT_TRUE(app.ServidorClientServer.isEmpty());
    // The second set has to appear as a local file, and the check that follows makes sure that the
    // server got no 002.GDB.
    EXPECT_TRUE(QFile::exists(raiz() + "/QBXIMP/DATOS/002/002.sqlite"));
    EXPECT_EQ(platform::existeBaseFirebird(
                  pruebas::baseFirebird(carpetaServidor + "/QBX/QBXIMP/DATOS/002.GDB")),
              platform::ExisteBase::No);
    // And back: the set's own file holds again.
    app.FBDatos = "001";
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    EXPECT_EQ(app.TipoBD, 12);
}

// An installation on the desktop engine whose set 001 is kept on the server
// by its own INSTALL001.QBX: the sign-in reads the local common set, and the
// open then uses (and makes the tables of) the common set on the server
// beside the set, where its saves write the audit trail.
TEST_F(AperturaFirebird, ASetOnTheServerByItsOwnSettingsGetsTheCommonTablesOnThatServer) {
    escribir("INSTALL.QBX", "WINDOWS7=*\r\nCLAVESYSDBA=" + CodificarClave(servidor.clave) + "\r\n");
    ASSERT_NO_FATAL_FAILURE(IniciarAplicacion());
    ASSERT_EQ(app.TipoBD, 11);
    // The sign-in, with the installation's settings.
    ASSERT_FALSE(GestionarUsuarios(app, nullptr));
    ASSERT_FALSE(app.ConexionQBX.isEmpty());
    // The second argument keeps Qt from opening the connection just to ask for its driver.
    ASSERT_EQ(QSqlDatabase::database(app.ConexionQBX, false).driverName(), "QSQLITE");

    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    EXPECT_EQ(app.TipoBD, 12);
    ASSERT_TRUE(app.HayQBXComun);
    // The same application field now leads to another engine: the open replaced the local common
    // connection with the one beside the set. Had it kept the old one, later audit rows would land
    // in the local database.
    EXPECT_EQ(QSqlDatabase::database(app.ConexionQBX, false).driverName(), "QIBASE");
    const auto comunes = LeerTablas(app.ConexionQBX);
    for (const TFilaFichero& f : CatalogosAbiertos().comun.ficheros)
        if (f.esAlmacenada())
            EXPECT_TRUE(comunes.contains(NombreTabla("QBX", f.COD))) << f.COD;
    // What every save does after its record: the audit row, and the user's
    // rights read from the common set.
    EXPECT_TRUE(AccesoDatos()
                    .AltaRegistroNumerado(kFicheroAuditoria, {},
                                          {"FEC", "HOR", "USU", "BDAT", "OPE", "APL", "FIC"},
                                          {20250303, 545, 1, "001", 1, "QBXIMP", 1})
                    .isValid());
    // No such record is stored, so false is the right answer; the point is that the search can run
    // against the tables on the server.
    EXPECT_FALSE(BuscarClave1(45002, 1));
    const platform::ConexionFirebird comun = pruebas::baseFirebird(carpetaServidor + "/QBX/QBXQBX/DATOS/QBX.GDB");
    EXPECT_EQ(platform::existeBaseFirebird(comun), platform::ExisteBase::Si);
}

// A character the set's Windows-1252 texts cannot hold is refused before
// the statement, naming the field and the character in Spanish; nothing is
// stored.
TEST_F(AperturaFirebird, ACharacterTheSetCannotHoldIsRefusedNamingFieldAndCharacter) {
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    const QString nombre = QString::fromUtf8("Nombre 😀 comercial");
    struct Caso {
        const char* nombre;
        std::function<void()> grabar;
    } casos[] = {
        {"alta", [&] { AccesoDatos().AltaRegistroValores(1, {7}, {"COMPLE", "NOMCOM"}, {"EMPRESA", nombre}); }},
        {"modificación", [&] { AccesoDatos().ModificarRegistroValores(1, {8}, {"NOMCOM"}, {nombre}); }},
    };
    // The change needs an existing record 8, and its text proves that letters within the character
    // set are stored.
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {8}, {"COMPLE", "NOMCOM"}, {"OCHO", QString::fromUtf8("Señor Ñandú")}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        try {
            c.grabar();
            // Reached only if nothing was thrown, which means that the text was accepted.
            ADD_FAILURE() << "stored";
        } catch (const TErrorDatos& e) {
            EXPECT_EQ(e.mensaje(), QString::fromUtf8("El campo «Nombre comercial» lleva el carácter «😀» "
                                                      "(U+1F600), que este conjunto de datos no puede "
                                                      "guardar: quítelo o cámbielo por otro"));
        }
    }
    // The refused creation left no record 7, and the refused change left record 8 with its first
    // text.
    EXPECT_FALSE(BuscarClave1(1, 7));
    ASSERT_TRUE(BuscarClave1(1, 8));
    EXPECT_EQ(LeerCampo(1, "NOMCOM").toString().trimmed(), QString::fromUtf8("Señor Ñandú"));
}

// A server that lacks what the program needs, said in Spanish with what to
// do, never the engine's English: every login refused (its security
// database missing) is tried again for about 15 s in all, saying what is
// waited for; a server without its language module cannot hold WIN1252
// texts.
TEST_F(AperturaFirebird, ARefusingServerIsWaitedOnFor15SecondsAndSaidInSpanish) {
    pruebas::ServidorFirebirdPropio::Opciones sinSeguridad;
    sinSeguridad.conSeguridad = false;
    pruebas::ServidorFirebirdPropio::Opciones sinIdiomas;
    sinIdiomas.conIdiomas = false;
    struct Caso {
        const char* nombre;
        pruebas::ServidorFirebirdPropio::Opciones opciones;
        QString dice;
        bool espera;
    } casos[] = {
        {"sin base de seguridad", sinSeguridad, QString::fromUtf8("rechaza el inicio de sesión de SYSDBA"), true},
        {"sin módulo de idiomas", sinIdiomas,
         QString::fromUtf8("no tiene instalado el juego de caracteres WIN1252"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Connections from SetUp or from the case before would still lead to another server.
        for (const char* c2 : {kConexionPrincipal, kConexionComun, kConexionTemporales})
            CerrarConexion(c2);
        pruebas::ServidorFirebirdPropio propio(c.opciones);
        ASSERT_TRUE(propio.error().isEmpty()) << propio.error().toStdString();
        ASSERT_TRUE(pruebas::crearCarpetasFirebird(propio.carpeta(), "QBX"));
        // The installation on that server: the sign-in meets it first.
        const QString ajustes = "TIPOBD=2\r\nIBASE=*\r\nSERVIDOR=" + propio.servidor() +
                                "\r\nCARPETASERVIDOR=" + propio.carpeta() + "\r\nTIPOSERVIDOR=2\r\n";
        escribir("INSTALL.QBX", "WINDOWS7=*\r\nCLAVESYSDBA=" + CodificarClave(servidor.clave) + "\r\n" + ajustes);
        escribir("QBXIMP/DATOS/INSTALL001.QBX", ajustes);
        ASSERT_FALSE(app.Inicializar(TEntornoInicio{}));
        app.RutaTemporales = dir.path() + "/tmp";
        app.ConexionQBX.clear();
        QStringList esperas;
        // The notice is also called with an empty text, which is no wait and is left out. It
        // captures esperas by reference, so it is removed below before the list goes out of scope.
        platform::ponerAvisoEsperaFirebird([&](const QString& t) {
            if (!t.isEmpty())
                esperas << t;
        });
        QElapsedTimer reloj;
        reloj.start();
        QString enAcceso;
        // The sign-in meets the server first and may throw. Its message is kept, because the
        // notice has to be right there too, and the open is then tried on the same server.
        try {
            GestionarUsuarios(app, nullptr);
        } catch (const TErrorDatos& e) {
            enAcceso = e.mensaje();
        }
        ASSERT_EQ(LeerBasesdeDatos(app), 1);
        EXPECT_TRUE(Abrir(app, false));
        const qint64 ms = reloj.elapsed();
        platform::ponerAvisoEsperaFirebird({});
        // Only the waiting case requires the sign-in to fail with this text; the other one is
        // judged by the open alone.
        if (c.espera) {
            EXPECT_TRUE(enAcceso.contains(c.dice)) << enAcceso.toStdString();
        }
        const QString d = DetalleErrorApertura();
        EXPECT_TRUE(d.contains(c.dice)) << d.toStdString();
        EXPECT_TRUE(d.contains(propio.servidor())) << d.toStdString();
        // Fragments of English messages that must not reach the user.
        for (const char* ingles : {"Error occurred", "is not installed", "metadata"})
            EXPECT_FALSE(d.contains(ingles)) << d.toStdString();
        // The remaining checks are about retries, so the case without waiting ends here after
        // proving that there were none.
        if (!c.espera) {
            EXPECT_TRUE(esperas.isEmpty()) << esperas.join('\n').toStdString();
            continue;
        }
        EXPECT_TRUE(d.contains("firebird.log")) << d.toStdString();
        // One run of retries for the whole open, each wait said.
        ASSERT_FALSE(esperas.isEmpty());
        // Sign-in and open share one allowance of 15 seconds. A limit of 12 notices for both
        // together would show a second full run of retries.
        EXPECT_LE(esperas.size(), 12) << esperas.join('\n').toStdString();
        for (const QString& e : esperas)
            EXPECT_TRUE(e.startsWith("El servidor de Firebird " + propio.servidor() +
                                     " rechaza por ahora el acceso: nuevo intento"))
                << e.toStdString();
        EXPECT_TRUE(esperas.last().endsWith(" s de 15)")) << esperas.last().toStdString();
        // Two full runs would take some 30 seconds; one of 15 leaves room under 25 for the rest of
        // the work.
        EXPECT_LT(ms, 25000);
    }
}
