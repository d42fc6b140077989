#include "opening/Apertura.h"
#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "app/Inicio.h"
#include "app/Plantilla.h"
#include "app/TablasMemoria.h"
#include "data/Acceso.h"
#include "data/AuditoriaPendiente.h"
#include "data/Conexion.h"
#include "data/Esquema.h"
#include "data/Estructura.h"
#include "opening/AccesoUsuarios.h"
#include "opening/BasesDatos.h"
#include "opening/BloqueoFichero.h"
#include "opening/Catalogo.h"
#include "opening/Chequeo.h"
#include "opening/ClavesUsuario.h"
#include "opening/ColaCambios.h"
#include "opening/ConexionBaseDatos.h"
#include "opening/tests/Pruebas.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/Reemplazo.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QString sep() { return QString(platform::kSeparador); }

class Apertura : public pruebas::TPruebaInstalacion {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_NO_FATAL_FAILURE(Instalar());
        ASSERT_NO_FATAL_FAILURE(IniciarAplicacion());
    }

    QString lineaBD(const QString& codigo, const QString& usu, const QString& est = QString(),
                    const QString& pos = "0", const QString& mon = "0") {
        return "BD" + codigo + "=" +
               QStringList{"Titular " + codigo, "Calle", pos, "Valencia", "Valencia", "B1", "", mon, usu,
                           est, "0", ""}
                   .join(sep());
    }
    // What the program does when it leaves the set: files and connections go.
    void cerrarConjunto() {
        TablaFicheros().CerrarTodos();
        for (const char* c : {kConexionPrincipal, kConexionComun, kConexionTemporales})
            CerrarConexion(c);
        app.ConexionPrincipal.clear();
        app.ConexionQBX.clear();
        app.YaAbierta = false;
    }
    QStringList columnas(const QString& conexion, const QString& tabla) {
        QStringList out;
        for (const TColumnaExistente& c : LeerTablas(conexion).value(tabla.toUpper()).columnas)
            out << c.nombre;
        return out;
    }
};

} // namespace

// A restore of the set's files that was cut short between its moves is
// undone when the set opens: the set is the old one, whole.
TEST_F(Apertura, AnInterruptedRestoreOfTheSetIsUndoneBeforeItOpens) {
    ASSERT_EQ(LeerBasesdeDatos(app, nullptr), 1);
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    cerrarConjunto();
    const QString carpeta = raiz() + "/QBXIMP/DATOS/001";
    QFile viejo(carpeta + "/001.sqlite");
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    const QByteArray bytesViejos = viejo.readAll();
    viejo.close();

    platform::FileReplacement r;
    r.folder = carpeta;
    r.staging = platform::stagingFolder(carpeta, "001");
    r.keepFolder = carpeta + "/0012712";
    r.oldNames = {"001.sqlite"};
    r.newNames = {"001.sqlite", "001NUEVO.DAT"};
    ASSERT_TRUE(QDir().mkpath(r.staging));
    for (const QString& n : r.newNames) {
        QFile f(r.staging + "/" + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no es la base");
    }
    struct Cortada {};
    r.afterStep = [](int paso) {
        if (paso == 4) // the old file kept, the first new one in place
            throw Cortada{};
    };
    EXPECT_THROW(platform::replaceFiles(r, nullptr), Cortada);
    ASSERT_FALSE(QFile::exists(carpeta + "/001NUEVO.DAT") && !QFile::exists(r.staging + "/001NUEVO.DAT"));

    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    EXPECT_EQ(app.Empresa, QString::fromUtf8("EMPRESA DE DEMOSTRACIÓN"));
    QFile ahora(carpeta + "/001.sqlite");
    ASSERT_TRUE(ahora.open(QIODevice::ReadOnly));
    EXPECT_EQ(ahora.readAll(), bytesViejos);
    EXPECT_FALSE(QFile::exists(carpeta + "/001NUEVO.DAT"));
    EXPECT_FALSE(QFileInfo::exists(r.staging));
}

TEST_F(Apertura, FreshInstallationOpensTheDefaultSetAndCreatesEveryTable) {
    QString titulo;
    ASSERT_EQ(LeerBasesdeDatos(app, &titulo), 1);
    EXPECT_EQ(app.FBDatos, "001");
    EXPECT_EQ(titulo, "QBXIMP");
    ASSERT_FALSE(Abrir(app, false)) << app.MensajeProceso.toStdString() << " / "
                                    << DetalleErrorApertura().toStdString();
    EXPECT_TRUE(app.YaAbierta);
    EXPECT_TRUE(app.HayQBXComun);
    EXPECT_EQ(app.Empresa, QString::fromUtf8("EMPRESA DE DEMOSTRACIÓN"));
    EXPECT_EQ(app.Moneda, MoEuros);
    EXPECT_TRUE(QFile::exists(raiz() + "/QBXIMP/DATOS/001/001.sqlite"));

    const TCatalogosAbiertos& cat = CatalogosAbiertos();
    ASSERT_FALSE(cat.producto.ficheros.isEmpty());
    ASSERT_TRUE(cat.hayComun);
    const auto propias = LeerTablas(app.ConexionPrincipal);
    for (const TFilaFichero& f : cat.producto.ficheros) {
        const QString n = NombreTabla("001", f.COD);
        ASSERT_TRUE(propias.contains(n)) << n.toStdString();
        QStringList esperadas;
        for (const TFilaCampo& c : cat.producto.camposDe(f.COD))
            esperadas << c.CAM;
        EXPECT_EQ(columnas(app.ConexionPrincipal, n), esperadas) << n.toStdString();
    }
    const auto comunes = LeerTablas(app.ConexionQBX);
    for (const TFilaFichero& f : cat.comun.ficheros)
        EXPECT_TRUE(comunes.contains(NombreTabla("QBX", f.COD))) << f.COD;
    EXPECT_EQ(LeerTablas(app.ConexionQBX)["QBX002"].clavePrimaria, QStringList{"COD"});

    // The set's structure mark was cleared; the other items stay.
    const QString bd = LeerClaveConfiguracion("QBXIMP", "BD001");
    const QStringList items = bd.split(sep());
    ASSERT_EQ(items.size(), 12);
    EXPECT_TRUE(items[9].isEmpty());
    EXPECT_EQ(items[0], QString::fromUtf8("EMPRESA DE DEMOSTRACIÓN"));

    // Opening again (a re-open) finds every table in place.
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    EXPECT_EQ(LeerTablas(app.ConexionPrincipal).size(), propias.size());
}

TEST_F(Apertura, WorkingTablesAreMadeAfreshInTheWorkstationFile) {
    // A working table (TEM "*") in the product's catalogue.
    auto anadir = [&](const QString& ruta, const QStringList& items) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(platform::toCp1252(items.join(sep()) + "\r\n"));
    };
    anadir(RutaCatalogoFicheros(raiz(), "QBXIMP"), {"90", "Trabajo", "", "", "*", "", "", "Trabajo", "", "0", "0"});
    anadir(RutaCatalogoCampos(raiz(), "QBXIMP"),
           {"90", "1", "LIN", "Línea", "", "", "", "2", "0", "", "0", "", "", "*", "", "", "0"});
    anadir(RutaCatalogoCampos(raiz(), "QBXIMP"),
           {"90", "2", "TXT", "Texto", "", "", "", "1", "20", "", "0", "", "", "", "", "", "0"});
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    const QString fichero = app.RutaTemporales + "/001.sdb";
    EXPECT_TRUE(QFile::exists(fichero));
    EXPECT_TRUE(app.FicherosTemporalesSqlIte.contains(90));
    EXPECT_EQ(columnas(app.ConexionTemporales, "001090"), (QStringList{"LIN", "TXT"}));
    // Never a stored table of the set.
    EXPECT_FALSE(LeerTablas(app.ConexionPrincipal).contains("001090"));
    {
        QSqlQuery q(QSqlDatabase::database(app.ConexionTemporales));
        ASSERT_TRUE(q.exec("INSERT INTO \"001090\" (LIN, TXT) VALUES (1, 'resto')"));
    }
    // The next open starts from an empty working table.
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    QSqlQuery q(QSqlDatabase::database(app.ConexionTemporales));
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM \"001090\""));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(Apertura, MarkedSetFollowsItsCatalogueAndKeepsTheData) {
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    ASSERT_FALSE(Abrir(app, false));
    {
        QSqlQuery q(QSqlDatabase::database(app.ConexionPrincipal));
        ASSERT_TRUE(q.exec("INSERT INTO \"001010\" (COD, RUTINT) VALUES (1, 'C:\\AEAT')"));
        // A column of an older layout and one the catalogue lost.
        ASSERT_TRUE(q.exec("ALTER TABLE \"001010\" DROP COLUMN HOJADI"));
        ASSERT_TRUE(q.exec("ALTER TABLE \"001010\" ADD COLUMN VIEJO INTEGER"));
    }
    // Without the mark nothing changes.
    ASSERT_FALSE(Abrir(app, false));
    EXPECT_TRUE(columnas(app.ConexionPrincipal, "001010").contains("VIEJO"));
    // With it the table follows the catalogue.
    escribir("QBXIMP/QBXIMP.QBX", "VERSION=1\r\n" + lineaBD("001", "", "*") + "\r\n");
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    QStringList catalogo;
    for (const TFilaCampo& c : CatalogosAbiertos().producto.camposDe(10))
        catalogo << c.CAM;
    EXPECT_EQ(columnas(app.ConexionPrincipal, "001010"), catalogo);
    EXPECT_TRUE(catalogo.contains("HOJADI"));
    QSqlQuery q(QSqlDatabase::database(app.ConexionPrincipal));
    ASSERT_TRUE(q.exec("SELECT RUTINT FROM \"001010\" WHERE COD = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "C:\\AEAT");
    EXPECT_TRUE(LeerClaveConfiguracion("QBXIMP", "BD001").split(sep())[9].isEmpty());
}

TEST_F(Apertura, MarkedSetAlsoBringsTheCommonTablesInLine) {
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    ASSERT_FALSE(Abrir(app, false));
    {
        QSqlQuery q(QSqlDatabase::database(app.ConexionQBX));
        ASSERT_TRUE(q.exec("INSERT INTO QBX002 (COD, NOM) VALUES (3, 'LUIS')"));
        ASSERT_TRUE(q.exec("ALTER TABLE QBX002 DROP COLUMN OPC1"));
        ASSERT_TRUE(q.exec("ALTER TABLE QBX002 ADD COLUMN VIEJO INTEGER"));
    }
    escribir("QBXIMP/QBXIMP.QBX", "VERSION=1\r\n" + lineaBD("001", "", "*") + "\r\n");
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    QStringList catalogo;
    for (const TFilaCampo& c : CatalogosAbiertos().comun.camposDe(2))
        catalogo << c.CAM;
    EXPECT_EQ(columnas(app.ConexionQBX, "QBX002"), catalogo);
    // The product's set never gets a table of the common set.
    EXPECT_FALSE(LeerTablas(app.ConexionPrincipal).contains("QBX002"));
    QSqlQuery q(QSqlDatabase::database(app.ConexionQBX));
    ASSERT_TRUE(q.exec("SELECT NOM FROM QBX002 WHERE COD = 3"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "LUIS");
}

TEST_F(Apertura, EveryOpenCreatesTheMissingTablesMarkedOrNot) {
    // Neither set is marked for the structure check when it is opened.
    auto tablasAlmacenadas = [&](const QString& codigo) {
        const auto propias = LeerTablas(app.ConexionPrincipal);
        QStringList faltan;
        for (const TFilaFichero& f : CatalogosAbiertos().producto.ficheros)
            if (f.esAlmacenada() && !propias.contains(NombreTabla(codigo, f.COD)))
                faltan << NombreTabla(codigo, f.COD);
        const auto comunes = LeerTablas(app.ConexionQBX);
        for (const TFilaFichero& f : CatalogosAbiertos().comun.ficheros)
            if (!comunes.contains(NombreTabla("QBX", f.COD)))
                faltan << NombreTabla("QBX", f.COD);
        return faltan;
    };
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    ASSERT_TRUE(LeerClaveConfiguracion("QBXIMP", "BD001").split(sep())[9].isEmpty());

    // A set added by hand to the key file, without the mark: a new database.
    ASSERT_TRUE(AnadirClaveConfiguracion("QBXIMP", "BD002",
                                         lineaBD("002", "").section('=', 1)));
    ASSERT_TRUE(SalidaBasedeDatos(app, "002"));
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    EXPECT_EQ(tablasAlmacenadas("002"), QStringList());

    // The data folders deleted by hand (the set's and the common set's).
    ASSERT_TRUE(SalidaBasedeDatos(app, "001"));
    TablaFicheros().CerrarTodos();
    for (const char* c : {kConexionPrincipal, kConexionComun, kConexionTemporales})
        CerrarConexion(c);
    app.ConexionPrincipal.clear();
    app.ConexionQBX.clear();
    ASSERT_TRUE(QDir(raiz() + "/QBXIMP/DATOS/001").removeRecursively());
    ASSERT_TRUE(QDir(raiz() + "/QBXQBX/DATOS").removeRecursively());
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    EXPECT_EQ(tablasAlmacenadas("001"), QStringList());
    QSqlQuery q(QSqlDatabase::database(app.ConexionPrincipal));
    EXPECT_TRUE(q.exec("SELECT COD, COMPLE FROM \"001001\"")) << q.lastError().text().toStdString();
}

TEST_F(Apertura, AFieldCatalogueChangedOnDiskIsFollowedAtTheNextMarkedOpen) {
    // The statements the check compares with the stored ones are those of
    // the catalogue as it is now, not as it was at the last marked open.
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    escribir("QBXIMP/QBXIMP.QBX", "VERSION=1\r\n" + lineaBD("001", "", "*") + "\r\n");
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    ASSERT_TRUE(LeerClaveConfiguracion("QBXIMP", "BD001").split(sep())[9].isEmpty());
    ASSERT_FALSE(columnas(app.ConexionPrincipal, "001010").contains("NUEVO"));
    const QString ruta = raiz() + "/QBXIMP/FICHEROS/QBXIMP_C.QBX";
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // A copy of the last line of file 10 that is not a key, as a new column.
    QList<QByteArray> linea;
    int orden = 0;
    for (const QByteArray& l : bytes.split('\n')) {
        const QList<QByteArray> items = l.trimmed().split('\xFF');
        if (items.size() > 13 && items[0] == "10") {
            orden = qMax(orden, items[1].toInt());
            if (items[13] != "*")
                linea = items;
        }
    }
    ASSERT_FALSE(linea.isEmpty());
    linea[1] = QByteArray::number(orden + 1);
    linea[2] = "NUEVO";
    if (!bytes.endsWith('\n'))
        bytes += "\r\n";
    bytes += linea.join('\xFF') + "\r\n";
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    // The program closes the set and opens it again, marked.
    cerrarConjunto();
    escribir("QBXIMP/QBXIMP.QBX", "VERSION=1\r\n" + lineaBD("001", "", "*") + "\r\n");
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    EXPECT_TRUE(columnas(app.ConexionPrincipal, "001010").contains("NUEVO"));
}

TEST_F(Apertura, RefusedMigrationKeepsTheMarkAndTheTable) {
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    ASSERT_FALSE(Abrir(app, false));
    {
        // POS of file 10 stored as integer by an older layout with a value
        // the catalogue's text of 8 cannot hold.
        QSqlQuery q(QSqlDatabase::database(app.ConexionPrincipal));
        ASSERT_TRUE(q.exec("DROP TABLE \"001010\""));
        ASSERT_TRUE(q.exec("CREATE TABLE \"001010\" (COD INTEGER NOT NULL, RUTINT VARCHAR(50), POS INTEGER, "
                           "HOJADI VARCHAR(1), PRIMARY KEY (COD))"));
        ASSERT_TRUE(q.exec("INSERT INTO \"001010\" VALUES (501, '', 123456789, '')"));
    }
    escribir("QBXIMP/QBXIMP.QBX", "VERSION=1\r\n" + lineaBD("001", "", "*") + "\r\n");
    dialogos.limpiar();
    ASSERT_FALSE(Abrir(app, false));
    ASSERT_EQ(dialogos.avisos().size(), 1);
    EXPECT_TRUE(dialogos.avisos()[0].contains("001010"));
    EXPECT_TRUE(dialogos.avisos()[0].contains("POS"));
    const auto t = LeerTablas(app.ConexionPrincipal)["001010"];
    EXPECT_EQ(t.columna("POS")->clase, TClaseColumna::Entero);
    EXPECT_EQ(LeerClaveConfiguracion("QBXIMP", "BD001").split(sep())[9], "*");
}

TEST_F(Apertura, ForcedRebuildMarkerIsConsumed) {
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    ASSERT_FALSE(Abrir(app, false));
    // Every table is as the catalogue made it, and is rebuilt all the same.
    auto raices = [&] {
        QSqlQuery q(QSqlDatabase::database(app.ConexionPrincipal));
        EXPECT_TRUE(q.exec("SELECT name, rootpage FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + ":" + q.value(1).toString();
        return out;
    };
    const QStringList antes = raices();
    ASSERT_FALSE(antes.isEmpty());
    escribir("QBXIMP/QBXIMP.QBX", "VERSION=1\r\n" + lineaBD("001", "", "*") + "\r\n");
    escribir("QBXIMP/DATOS/001/PROCESAR.TXT", "x");
    ASSERT_FALSE(Abrir(app, false));
    EXPECT_FALSE(QFile::exists(raiz() + "/QBXIMP/DATOS/001/PROCESAR.TXT"));
    const QStringList despues = raices();
    ASSERT_EQ(despues.size(), antes.size());
    for (int i = 0; i < antes.size(); ++i)
        EXPECT_NE(despues[i], antes[i]) << "not rebuilt: " << antes[i].toStdString();
}

TEST_F(Apertura, TablesAsTheCatalogueMadeThemAreNotReadAgainTheOthersAre) {
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    ASSERT_FALSE(Abrir(app, false));
    const TCatalogoProducto& cat = CatalogosAbiertos().producto;
    QHash<QString, QList<TFilaCampo>> catalogo;
    for (const TFilaFichero& f : cat.ficheros)
        if (f.esAlmacenada())
            catalogo.insert(NombreTabla("001", f.COD), cat.camposDe(f.COD));
    const TSentenciaCatalogo catalogados = [&](const QString& n, const TCitar& citar) {
        const auto it = catalogo.constFind(n.toUpper());
        return it == catalogo.constEnd()
                   ? QByteArray()
                   : SentenciasCrearTabla(TDialecto::SQLite, n, *it, citar).value(0).toUtf8();
    };
    // A fresh set: every table is as its catalogue statement made it, and
    // its layout, read in full, needs no change: leaving it unread loses
    // nothing.
    QSet<QString> iguales;
    EXPECT_TRUE(LeerTablasSalvoIguales(app.ConexionPrincipal, catalogados, &iguales).isEmpty());
    const auto todas = LeerTablas(app.ConexionPrincipal);
    ASSERT_FALSE(todas.isEmpty());
    EXPECT_EQ(iguales, QSet<QString>(todas.keyBegin(), todas.keyEnd()));
    for (auto it = todas.cbegin(); it != todas.cend(); ++it)
        EXPECT_TRUE(CompararEstructura(catalogo.value(it.key()), *it).vacio()) << it.key().toStdString();

    // Changed by hand (a column added, a table made again with another text,
    // a table the catalogue does not list): read in full, as LeerTablas.
    {
        QSqlQuery q(QSqlDatabase::database(app.ConexionPrincipal));
        ASSERT_TRUE(q.exec("ALTER TABLE \"001010\" ADD COLUMN VIEJO INTEGER"));
        ASSERT_TRUE(q.exec("DROP TABLE \"001001\""));
        ASSERT_TRUE(q.exec(SentenciasCrearTabla(TDialecto::SQLite, "001001", catalogo.value("001001"))
                               .value(0)
                               .replace("VARCHAR", "varchar")));
        ASSERT_TRUE(q.exec("CREATE TABLE \"001999\" (A INTEGER)"));
    }
    const auto leidas = LeerTablasSalvoIguales(app.ConexionPrincipal, catalogados, &iguales);
    const auto ahora = LeerTablas(app.ConexionPrincipal);
    for (const char* n : {"001010", "001001", "001999"}) {
        EXPECT_FALSE(iguales.contains(n)) << n;
        ASSERT_TRUE(leidas.contains(n)) << n;
        QStringList a, b;
        for (const TColumnaExistente& c : leidas[n].columnas)
            a << c.nombre + " " + QString::number(int(c.clase)) + " " + QString::number(c.posicion);
        for (const TColumnaExistente& c : ahora[n].columnas)
            b << c.nombre + " " + QString::number(int(c.clase)) + " " + QString::number(c.posicion);
        EXPECT_EQ(a, b) << n;
        EXPECT_EQ(leidas[n].clavePrimaria, ahora[n].clavePrimaria) << n;
    }
    EXPECT_TRUE(leidas["001010"].columna("VIEJO"));
    EXPECT_EQ(leidas["001001"].clavePrimaria, QStringList{"COD"});
    EXPECT_EQ(iguales.size() + leidas.size(), ahora.size());

    // With the mark the changed table follows its catalogue again.
    escribir("QBXIMP/QBXIMP.QBX", "VERSION=1\r\n" + lineaBD("001", "", "*") + "\r\n");
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    EXPECT_FALSE(columnas(app.ConexionPrincipal, "001010").contains("VIEJO"));
}

TEST_F(Apertura, SetsOfTheProgramFollowTheUserFilter) {
    escribir("QBXIMP/QBXIMP.QBX", lineaBD("001", "") + "\r\n" + lineaBD("002", "3_7") + "\r\n" +
                                      lineaBD("003", "5") + "\r\n" + lineaBD("004", "0") + "\r\n");
    escribir("QBXNOM/QBXNOM.QBX", lineaBD("009", "") + "\r\n");
    struct Caso {
        int usuario;
        QStringList conjuntos;
    } casos[] = {
        {-1, {"001", "002", "003", "004"}}, {0, {"001", "002", "003", "004"}}, {3, {"001", "002", "004"}},
        {7, {"001", "002", "004"}},         {5, {"001", "003", "004"}},        {9, {"001", "004"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        app.NumeroUsuario = c.usuario;
        QStringList vistos;
        for (const TBaseDatosPrograma& b : BasesDatosDelPrograma(app))
            vistos << b.DAT;
        EXPECT_EQ(vistos, c.conjuntos);
        EXPECT_EQ(LeerBasesdeDatos(app), c.conjuntos.size());
    }
    // Table 921 holds the other programs' sets under their numbers.
    app.NumeroUsuario = -1;
    bool nominas = false;
    for (const TBaseDatosPrograma& b : ConstruirFichero921(app))
        if (b.PRG == 1 && b.DAT == "009")
            nominas = true;
    EXPECT_TRUE(nominas);

    QString titulo;
    EXPECT_TRUE(SalidaBasedeDatos(app, "002", &titulo));
    EXPECT_EQ(app.FBDatos, "002");
    EXPECT_EQ(titulo, "QBXIMP [002]");
    EXPECT_FALSE(SalidaBasedeDatos(app, "777"));
    EXPECT_TRUE(dialogos.avisos().contains("Base de datos inexistente"));
    EXPECT_FALSE(SalidaBasedeDatos(app, ""));
}

TEST_F(Apertura, ASetWhoseHolderHoldsAnEqualSignKeepsItsUsers) {
    // The value is the whole text after the first "=": the items after a
    // holder named "A=B" stay in place, so the set stays limited to user 5.
    QString linea = lineaBD("001", "") + "\r\n" + lineaBD("002", "5") + "\r\n";
    linea.replace("Titular 002", "Titular = 002");
    escribir("QBXIMP/QBXIMP.QBX", linea);
    struct Caso {
        int usuario;
        QStringList conjuntos;
    } casos[] = {{-1, {"001", "002"}}, {5, {"001", "002"}}, {3, {"001"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        app.NumeroUsuario = c.usuario;
        QStringList vistos;
        for (const TBaseDatosPrograma& b : BasesDatosDelPrograma(app)) {
            vistos << b.DAT;
            if (b.DAT == "002") {
                EXPECT_EQ(b.EMP, "Titular = 002");
                EXPECT_EQ(b.USU, "5");
                EXPECT_EQ(b.POB, "Valencia");
            }
        }
        EXPECT_EQ(vistos, c.conjuntos);
    }
}

TEST_F(Apertura, NoSetForTheUserIsReported) {
    escribir("QBXIMP/QBXIMP.QBX", lineaBD("001", "4") + "\r\n");
    app.NumeroUsuario = 2;
    EXPECT_EQ(LeerBasesdeDatos(app), 0);
    EXPECT_TRUE(dialogos.avisos().contains("El usuario no tiene acceso a ninguna Base de datos"));
}

TEST_F(Apertura, ARootWithoutTheProgramsKeyFileSaysWhatIsMissing) {
    ASSERT_TRUE(QFile::remove(raiz() + "/QBXIMP/QBXIMP.QBX"));
    EXPECT_EQ(LeerBasesdeDatos(app), 0);
    ASSERT_EQ(dialogos.avisos().size(), 1);
    EXPECT_TRUE(dialogos.avisos()[0].contains("Falta el fichero " + raiz() + "/QBXIMP/QBXIMP.QBX"))
        << dialogos.avisos()[0].toStdString();
}

TEST_F(Apertura, SetRowFillsTheOwnerAndCurrency) {
    struct Caso {
        QString pos;
        QString mon;
        QString poblacion;
        TMoneda antes;
        TMoneda despues;
    } casos[] = {
        {"0", "1", "Valencia", MoEuros, MoPesetas},
        {"", "2", "Valencia", MoPesetas, MoEuros},
        {"3010", "0", "03010 Valencia", MoPesetas, MoEuros},
        {"46001", "7", "46001 Valencia", MoPesetas, MoPesetas},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pos.toStdString());
        const TLineaClave l = AnalizarLineaClave(lineaBD("001", "", "*", c.pos, c.mon));
        app.Moneda = c.antes;
        AplicarFilaBaseDatos(app, LeerLineaBaseDatos(13, l.clave, l.valor));
        EXPECT_EQ(app.Poblacion, c.poblacion);
        EXPECT_EQ(app.Moneda, c.despues);
        EXPECT_TRUE(app.ChequearEstructura);
    }
}

TEST_F(Apertura, ConnectionSettingsOfTheSet) {
    struct Caso {
        QString fichero;
        int tipo;
    } casos[] = {
        {"TIPOBD=3\r\nIBASE=*\r\nSERVIDOR=srv\r\nINSTANCIA=srv\\SQL\r\n", 13},
        {"TIPOBD=1\r\nIBASE=*\r\nSERVIDOR=srv\r\n", 12},
        {"TIPOBD=1\r\n", 11},
        {"TIPOBD=2\r\n", 12},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        app.FBDatos = "001";
        app.TipoBD = 11;
        escribir("QBXIMP/DATOS/INSTALL001.QBX", c.fichero);
        EXPECT_FALSE(LeerConexionBasedeDatos(app));
        EXPECT_EQ(app.TipoBD, c.tipo);
        if (c.tipo == 13) {
            EXPECT_EQ(app.InstanciaClientServer, "srv\\SQL");
        }
    }
    // A hosted set stops the sequence while no hosted service is installed.
    escribir("QBXIMP/DATOS/INSTALL001.QBX", "BDSAAS=*\r\n");
    EXPECT_TRUE(LeerConexionBasedeDatos(app));
    app.VersionRemota = false;
}

TEST_F(Apertura, AFirebirdInstallationWithoutAUsableServerStopsBeforeAnyConnection) {
    struct Caso {
        QString install;
        QString dice;
    } casos[] = {
        {"TIPOBD=2\r\nIBASE=*\r\nCARPETASERVIDOR=/srv/fb\r\nTIPOSERVIDOR=2\r\n", "clave SERVIDOR de INSTALL.QBX"},
        {"TIPOBD=2\r\n", "clave SERVIDOR de INSTALL.QBX"},
        {"TIPOBD=2\r\nIBASE=*\r\nSERVIDOR=a b\r\nCARPETASERVIDOR=/srv/fb\r\nTIPOSERVIDOR=2\r\n",
         "no es un nombre de servidor"},
        {"TIPOBD=2\r\nIBASE=*\r\nSERVIDOR=/tmp/x.fdb\r\nCARPETASERVIDOR=/srv/fb\r\nTIPOSERVIDOR=2\r\n",
         "no es un nombre de servidor"},
        {"TIPOBD=2\r\nIBASE=*\r\nSERVIDOR=localhost\r\nTIPOSERVIDOR=2\r\n", "clave CARPETASERVIDOR"},
    };
    const QString actual = QDir::currentPath();
    const QStringList antes = QDir(actual).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.install.toStdString());
        escribir("INSTALL.QBX", c.install);
        ASSERT_FALSE(app.Inicializar(TEntornoInicio{}));
        app.RutaTemporales = dir.path() + "/tmp";
        ASSERT_EQ(LeerBasesdeDatos(app), 1);
        EXPECT_TRUE(Abrir(app, false));
        EXPECT_EQ(app.MensajeProceso, "Conectando base de datos");
        EXPECT_TRUE(DetalleErrorApertura().contains(c.dice)) << DetalleErrorApertura().toStdString();
        EXPECT_FALSE(QSqlDatabase::contains(kConexionPrincipal) &&
                     QSqlDatabase::database(kConexionPrincipal, false).isOpen());
    }
    // Nothing was opened as a local file in the current folder.
    EXPECT_EQ(QDir(actual).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
}

// The notice names the key file the server settings came from, one that
// exists: the set's own when it holds them, else the installation's, also
// before a set is chosen.
TEST_F(Apertura, TheMissingServerNoticeNamesTheFileThatHoldsTheKey) {
    escribir("INSTALL.QBX", "TIPOBD=2\r\nIBASE=*\r\nCARPETASERVIDOR=/srv/fb\r\nTIPOSERVIDOR=2\r\n");
    ASSERT_FALSE(app.Inicializar(TEntornoInicio{}));
    app.FBDatos.clear();
    app.ServidorClientServer.clear();
    app.CarpetaInterbase = "/srv/fb";
    EXPECT_EQ(ComprobarServidorFirebird(app),
              "No se ha indicado el servidor de Firebird: clave SERVIDOR de "
              "INSTALL.QBX (con IBASE=*), por ejemplo SERVIDOR=localhost");
    app.ServidorClientServer = "mal servidor";
    EXPECT_EQ(ComprobarServidorFirebird(app),
              "El servidor de Firebird \"mal servidor\" (clave SERVIDOR de INSTALL.QBX) no es un "
              "nombre de servidor");
    // The set's own file holds them.
    escribir("QBXIMP/DATOS/INSTALL001.QBX", "TIPOBD=2\r\nIBASE=*\r\nSERVIDOR=\r\n");
    app.FBDatos = "001";
    app.ServidorClientServer.clear();
    EXPECT_TRUE(
        ComprobarServidorFirebird(app).contains("clave SERVIDOR de QBXIMP/DATOS/INSTALL001.QBX"))
        << ComprobarServidorFirebird(app).toStdString();
    // Another set without a file of its own: the installation's.
    app.FBDatos = "002";
    EXPECT_TRUE(ComprobarServidorFirebird(app).contains("clave SERVIDOR de INSTALL.QBX"))
        << ComprobarServidorFirebird(app).toStdString();
}

TEST_F(Apertura, NoSaaSIsReadOnceFromTheProgramsOwnArguments) {
    // The hosted sign-in takes its user from the connection file unless the
    // first argument (after --root) is NOSAAS; this process's own command
    // line is not the program's.
    struct Servicio : TServicioAccesoRemoto {
        QString usuario;
        TRespuestaSaaS Ejecutar(const TPeticionSaaS& p) override {
            usuario = p.Usuario;
            return {};
        }
    } servicio;
    InstalarServicioAccesoRemoto(&servicio);
    escribir("QBXIMP/QBXIMP_CT.QBX", "USUARIOSAAS=nube\r\n");
    escribir("QBXIMP/DATOS/INSTALL001.QBX", "BDSAAS=*\r\nUSUARIOSAAS=conjunto\r\n");
    struct Caso {
        QStringList argumentos;
        bool remota;
        QString usuario;
    } casos[] = {{{"NOSAAS"}, false, "conjunto"}, {{}, true, "nube"}, {{"OTRO", "NOSAAS"}, true, "nube"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        TEntornoInicio e;
        e.argumentos = c.argumentos;
        ASSERT_FALSE(app.Inicializar(e));
        EXPECT_EQ(app.VersionRemota, c.remota);
        app.FBDatos = "001";
        servicio.usuario.clear();
        EXPECT_TRUE(LeerConexionBasedeDatos(app)); // the service refused
        EXPECT_EQ(servicio.usuario, c.usuario);
    }
    InstalarServicioAccesoRemoto(nullptr);
}

TEST_F(Apertura, ServerNames) {
    app.RutaRaiz = "/QBX";
    app.CarpetaInterbase = "/srv/fb";
    app.TipoServidor = 2;
    EXPECT_EQ(RutaServidorFirebird(app, {"QBXIMP", "DATOS", "001.GDB"}), "/srv/fb/QBX/QBXIMP/DATOS/001.GDB");
    app.CarpetaInterbase = "D:\\DATOS";
    app.TipoServidor = 1;
    EXPECT_EQ(RutaServidorFirebird(app, {"QBXIMP", "DATOS", "001.GDB"}), "D:\\DATOS\\QBX\\QBXIMP\\DATOS\\001.GDB");
    app.TipoServidor = 5;
    EXPECT_TRUE(RutaServidorFirebird(app, {"X"}).isEmpty());
    app.FBDatos = "001";
    EXPECT_EQ(NombreBaseSQLServer(app), "DUV001");
    app.BaseDatosClientServer = "PROPIA";
    EXPECT_EQ(NombreBaseSQLServer(app), "PROPIA");
    EXPECT_EQ(ClaveAdministradorFirebird(app), "plumbwort");
    escribir("INSTALL.QBX", "CLAVESYSDBA=" + CodificarClave("OTRA1") + "\r\n");
    EXPECT_EQ(ClaveAdministradorFirebird(app), "OTRA1");
}

TEST_F(Apertura, TemporaryFilesOfTheSetAreSweptOnlyByTheirOwner) {
    app.FBDatos = "001";
    const QString base = app.RutaTemporales;
    // Only the set's own files go: never those of set "0011" or "001A",
    // whose programs may be running.
    const struct {
        const char* nombre;
        bool queda;
    } ficheros[] = {{"001.sdb", false},  {"001.sdb-journal", false}, {"0011.sdb", true},
                    {"0011.sdb-journal", true}, {"001A.sdb", true}, {"002ajeno.tmp", true}};
    for (const auto& c : ficheros) {
        QFile f(base + "/" + c.nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SQLite format 3");
    }
    ASSERT_TRUE(PrepararCarpetasTemporales(app));
    for (const auto& c : ficheros)
        EXPECT_EQ(QFile::exists(base + "/" + c.nombre), c.queda) << c.nombre;
    EXPECT_EQ(app.RutaTemporales, base);
    LiberarCarpetaTemporal();
    // An empty working file is already a fresh one: it stays, its journal
    // does not.
    for (const char* n : {"001.sdb", "001.sdb-journal"}) {
        QFile f(base + "/" + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(PrepararCarpetasTemporales(app));
    EXPECT_TRUE(QFile::exists(base + "/001.sdb"));
    EXPECT_FALSE(QFile::exists(base + "/001.sdb-journal"));
    LiberarCarpetaTemporal();
    QFile::remove(base + "/001.sdb");

    // Another running program holds the set: its files stay and this one
    // works in a folder of its own.
    TBloqueoFichero ajeno(base + "/BLOQUEO_001.LCK");
    ASSERT_TRUE(ajeno.Tomar());
    QFile suyo(base + "/001.sdb");
    ASSERT_TRUE(suyo.open(QIODevice::WriteOnly));
    suyo.write("SQLite format 3");
    suyo.close();
    ASSERT_TRUE(PrepararCarpetasTemporales(app));
    EXPECT_TRUE(QFile::exists(base + "/001.sdb"));
    EXPECT_NE(app.RutaTemporales, base);
    EXPECT_TRUE(app.RutaTemporales.startsWith(base + "/P"));
    // That folder goes when this program leaves the set.
    const QString propia = app.RutaTemporales;
    LiberarCarpetaTemporal();
    EXPECT_FALSE(QFileInfo::exists(propia));
    ajeno.Soltar();
    // Once it has gone, the next open owns the folder again.
    ASSERT_TRUE(PrepararCarpetasTemporales(app));
    EXPECT_EQ(app.RutaTemporales, base);
    EXPECT_FALSE(QFile::exists(base + "/001.sdb"));
}

TEST_F(Apertura, FoldersOfEndedProgramsGoAtTheNextOpen) {
    app.FBDatos = "001";
    const QString base = app.RutaTemporales;
    // A program that has ended (its number no longer runs) and one that runs.
    QProcess p;
    p.start("true", {});
    ASSERT_TRUE(p.waitForStarted());
    const qint64 muerto = p.processId();
    ASSERT_TRUE(p.waitForFinished());
    const QString huerfana = base + "/P" + QString::number(muerto);
    const QString viva = base + "/P" + QString::number(getppid());
    for (const QString& c : {huerfana, viva}) {
        ASSERT_TRUE(QDir().mkpath(c));
        QFile f(c + "/001.sdb");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(PrepararCarpetasTemporales(app));
    EXPECT_FALSE(QFileInfo::exists(huerfana));
    EXPECT_TRUE(QFile::exists(viva + "/001.sdb"));
}

TEST_F(Apertura, DocumentFoldersOfListsGoAtTheNextOpen) {
    app.FBDatos = "001";
    const QString base = app.RutaTemporales;
    ASSERT_TRUE(QDir().mkpath(base));
    // A mailed or shown list's PDF, with clients' data, left by a run that
    // ended before it could remove it (a program number no system gives, and
    // a folder of an earlier version without one); other folders of the same
    // look stay, and so do the folders of a program still running, which
    // may be writing into them.
    const QString viva = platform::makeDocumentFolder(base);
    ASSERT_FALSE(viva.isEmpty());
    const QStringList dejadas = {base + "/listado-2147483000-aB3dE9", base + "/listado-Qw7Er2"};
    for (const QString& documento : dejadas) {
        ASSERT_TRUE(QDir().mkpath(documento));
        QFile pdf(documento + "/Empresas.PDF");
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4");
        pdf.close();
    }
    for (const QString& otra : {base + "/listado", base + "/listados"})
        ASSERT_TRUE(QDir().mkpath(otra));
    ASSERT_TRUE(PrepararCarpetasTemporales(app));
    for (const QString& documento : dejadas)
        EXPECT_FALSE(QFileInfo::exists(documento)) << documento.toStdString();
    EXPECT_TRUE(QFileInfo(viva).isDir());
    EXPECT_TRUE(QFileInfo(base + "/listado").isDir());
    EXPECT_TRUE(QFileInfo(base + "/listados").isDir());
}

TEST_F(Apertura, ASetCodeThatIsNotValidIsReportedAndItsLineKept) {
    // A code of seven characters was cut to "001234" and the clearing of the
    // mark then added a blank "BD001234" line that replaced it.
    const QString larga = lineaBD("0012345", "", "*").replace("Titular 0012345", "Titular largo");
    const QByteArray antes =
        platform::toCp1252("VERSION=1\r\n" + larga + "\r\n" + lineaBD("001", "", "*") + "\r\n");
    const QString ruta = raiz() + "/QBXIMP/QBXIMP.QBX";
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(antes);
    }
    auto lineas = [&] {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().split('\n');
    };
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    EXPECT_EQ(app.FBDatos, "001");
    ASSERT_FALSE(dialogos.avisos().isEmpty());
    // The notice names the code as typed, not the key it sits under.
    EXPECT_TRUE(dialogos.avisos()[0].startsWith(
        QString::fromUtf8("No se abrirán las bases de datos de código no válido: «0012345»|")))
        << dialogos.avisos()[0].toStdString();
    EXPECT_FALSE(dialogos.avisos()[0].contains("BD0012345"));
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    EXPECT_EQ(lineas().size(), antes.split('\n').size());
    EXPECT_EQ(lineas()[1], antes.split('\n')[1]);
    EXPECT_FALSE(SalidaBasedeDatos(app, "001234"));

    // A set the file does not list gets no line from the clearing of the mark.
    app.FBDatos = "003";
    EXPECT_FALSE(QuitarMarcaEstructura(app));
    EXPECT_EQ(lineas().size(), antes.split('\n').size());

    // Nor does the start-up's update mark touch the line.
    escribir("QBXIMP/CONFIG/QBXIMP_V.QBX", "QBXIMP,27.0.0,20261221,*\r\n");
    ASSERT_FALSE(app.Inicializar(TEntornoInicio{}));
    EXPECT_EQ(lineas()[1], antes.split('\n')[1]);
    EXPECT_EQ(LeerClaveConfiguracion("QBXIMP", "BD001").split(sep())[9], "*");
}

TEST_F(Apertura, TemporaryFolderBelongsToTheUserAlone) {
    app.FBDatos = "001";
    // A folder of ours is closed to everybody else.
    const QString nuestra = app.RutaTemporales;
    QFile::setPermissions(nuestra, QFileDevice::Permissions(0x7755));
    ASSERT_TRUE(PrepararCarpetasTemporales(app));
    EXPECT_EQ(QFileInfo(nuestra).permissions() & 0x0077, 0);
    LiberarCarpetaTemporal();

    // A folder that another user made, or a link to elsewhere, is not used:
    // nothing is written into it.
    QString ajena = dir.path() + "/ajena";
    ASSERT_TRUE(QDir().mkpath(ajena));
    QFile::setPermissions(ajena, QFileDevice::Permissions(0x7777));
    if (geteuid() == 0)
        ASSERT_EQ(chown(QFile::encodeName(ajena).constData(), 65534, 65534), 0);
    else
        ajena = QDir::tempPath(); // the system's shared folder is not ours either
    ASSERT_TRUE(QFile::link(nuestra, dir.path() + "/enlace"));
    for (const QString& carpeta : {ajena, dir.path() + "/enlace"}) {
        SCOPED_TRACE(carpeta.toStdString());
        const QStringList antes = QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        app.RutaTemporales = carpeta;
        EXPECT_FALSE(PrepararCarpetasTemporales(app));
        EXPECT_EQ(QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
        LiberarCarpetaTemporal();
    }
    app.RutaTemporales = nuestra;
}

// ---------------------------------------------------------------------------
// Sign-in

namespace {

class VentanaGuion : public TVentanaAccesoUsuario {
public:
    int respuesta = -1;
    int veces = 0;
    TPeticionAcceso ultima;
    int Ejecutar(const TPeticionAcceso& p) override {
        ++veces;
        ultima = p;
        return respuesta;
    }
};

TDatosUsuarios datos(const QString& admin, const QString& claveAdmin, QList<QPair<int, QString>> usuarios) {
    TDatosUsuarios d;
    d.ADMINI = admin;
    d.CLAADM = claveAdmin.isEmpty() ? QString() : CifrarClaveUsuario(claveAdmin, 1000);
    for (const auto& u : usuarios) {
        TUsuarioLocal l;
        l.COD = u.first;
        l.CLA = u.second.isEmpty() ? QString() : CifrarClaveUsuario(u.second, 1000);
        d.usuarios << l;
    }
    return d;
}

} // namespace

TEST(AccesoUsuarios, TableOfCases) {
    struct Caso {
        const char* nombre;
        int previo;
        TDatosUsuarios datos;
        int respuestaVentana;
        int usuario;
        bool ventana;
        bool rechazado;
        int entrada;
    } casos[] = {
        {"nobody defined", -1, datos("", "", {}), -1, -1, false, false, -1},
        {"administrator without password", -1, datos("ADMIN", "", {}), -1, 0, false, false, -1},
        {"administrator with password", -1, datos("ADMIN", "x", {}), 0, 0, true, false, -1},
        {"administrator window closed", -1, datos("ADMIN", "x", {}), -1, -1, true, true, -1},
        {"one user without password", -1, datos("", "", {{4, ""}}), -1, 4, false, false, -1},
        {"one user with password", -1, datos("", "", {{4, "p"}}), 4, 4, true, false, 4},
        {"two users always ask", -1, datos("", "", {{4, ""}, {5, ""}}), 5, 5, true, false, -1},
        {"user and administrator", -1, datos("ADMIN", "", {{4, ""}}), 4, 4, true, false, 4},
        // The workstation's preset user only fills the name in.
        {"preset user with password", 4, datos("", "", {{4, "p"}, {5, ""}}), 4, 4, true, false, 4},
        {"preset user refused", 4, datos("", "", {{4, "p"}}), -1, -1, true, true, 4},
        {"preset user without password", 5, datos("", "", {{4, "p"}, {5, ""}}), -1, 5, false, false, -1},
        {"preset administrator with password", 0, datos("ADMIN", "x", {{4, ""}}), 0, 0, true, false, 0},
        {"preset user unknown", 9, datos("", "", {{4, ""}}), -1, 4, false, false, -1},
        {"preset with nobody defined", 3, datos("", "", {}), -1, -1, false, false, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        VentanaGuion v;
        v.respuesta = c.respuestaVentana;
        const TResultadoAcceso r = DecidirAcceso(c.previo, c.datos, &v);
        EXPECT_EQ(r.NumeroUsuario, c.usuario);
        EXPECT_EQ(r.ventanaMostrada, c.ventana);
        EXPECT_EQ(v.veces, c.ventana ? 1 : 0);
        EXPECT_EQ(r.rechazado, c.rechazado);
        if (c.ventana) {
            EXPECT_EQ(v.ultima.UsuarioEntrada, c.entrada);
        }
    }
}

TEST_F(Apertura, SignInAgainstTheCommonSetStoresHashes) {
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    ASSERT_FALSE(Abrir(app, false));
    {
        QSqlQuery q(QSqlDatabase::database(app.ConexionQBX));
        ASSERT_TRUE(q.exec("INSERT INTO QBX002 (COD, NOM) VALUES (1, 'ANA')"));
        ASSERT_TRUE(q.exec("INSERT INTO QBX004 (COD, ADMINI) VALUES (1, 'ADMIN')"));
    }
    GrabarClaveUsuario(app.ConexionQBX, 1, "clave1");
    const TDatosUsuarios d = LeerDatosUsuarios(app.ConexionQBX);
    ASSERT_EQ(d.usuarios.size(), 1);
    EXPECT_TRUE(EsClaveCifrada(d.usuarios[0].CLA));
    EXPECT_FALSE(d.usuarios[0].CLA.contains("clave1"));
    EXPECT_TRUE(ComprobarClaveUsuario("clave1", d.usuarios[0].CLA));

    VentanaGuion v;
    v.respuesta = -1;
    app.NumeroUsuario = 1; // preset by the workstation
    EXPECT_TRUE(GestionarUsuarios(app, &v));
    EXPECT_EQ(v.veces, 1);
    EXPECT_EQ(v.ultima.UsuarioEntrada, 1);
    EXPECT_TRUE(dialogos.avisos().contains("La clave de acceso no es correcta|No se permite el acceso"));
    v.respuesta = 1;
    app.NumeroUsuario = -1;
    EXPECT_FALSE(GestionarUsuarios(app, &v));
    EXPECT_EQ(app.NumeroUsuario, 1);
    EXPECT_TRUE(app.ExisteAdministrador);

    // Hosted mode signs in through the hosted service: no local window.
    VentanaGuion alojado;
    app.NumeroUsuario = -1;
    app.VersionRemota = true;
    EXPECT_FALSE(GestionarUsuarios(app, &alojado));
    EXPECT_EQ(alojado.veces, 0);
    EXPECT_FALSE(app.HayQBXComun);
    app.VersionRemota = false;
}

TEST_F(Apertura, SignInBeforeTheFirstOpenFindsNobody) {
    // A fresh installation: the common set has no tables yet.
    VentanaGuion v;
    EXPECT_FALSE(GestionarUsuarios(app, &v));
    EXPECT_EQ(app.NumeroUsuario, -1);
    EXPECT_EQ(v.veces, 0);
    EXPECT_TRUE(app.HayQBXComun);
}

TEST_F(Apertura, ChangeQueueForTheHostedCopy) {
    ASSERT_EQ(LeerBasesdeDatos(app), 1);
    ASSERT_FALSE(Abrir(app, false));
    auto filas = [&]() {
        QSqlQuery q(QSqlDatabase::database(app.ConexionQBX));
        EXPECT_TRUE(q.exec("SELECT COD, APL, BDATOS, FIC, CLA1, OPE FROM QBX034 ORDER BY COD"));
        QStringList out;
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString(), q.value(4).toString(), q.value(5).toString()}
                       .join('|');
        return out;
    };
    SubirOperacionaWeb(app, 1, 11, "7", "2024", "", "", "", "");
    EXPECT_TRUE(filas().isEmpty()); // this program never uploads
    app.SubiraWeb = true;
    SubirOperacionaWeb(app, 1, 11, "7", "2024", "", "", "", "");
    SubirOperacionaWeb(app, 2, 11, "8", "2024", "", "", "", "");
    EXPECT_EQ(filas(), (QStringList{"1|QBXIMP|001|11|7|G", "2|QBXIMP|001|11|8|B"}));
}

// A damaged set file (not a database at all, or a database whose own
// catalogue is broken) ends the open with a word on that file, in Spanish,
// and the file is left byte for byte as it was.
TEST_F(Apertura, ADamagedSetFileIsNamedAndLeftAsItWas) {
    ASSERT_EQ(LeerBasesdeDatos(app, nullptr), 1);
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    cerrarConjunto();
    const QString fichero = raiz() + "/QBXIMP/DATOS/001/001.sqlite";
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray sano = f.readAll();
    f.close();
    ASSERT_GT(sano.size(), 4096);
    QByteArray catalogoRoto = sano;
    for (int i = 100; i < 4096; ++i)
        catalogoRoto[i] = char(0xFF);
    const QByteArray casos[] = {QByteArray(8192, 'x'), catalogoRoto};
    for (const QByteArray& danado : casos) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(danado);
        f.close();
        EXPECT_TRUE(Abrir(app, false));
        const QString detalle = DetalleErrorApertura();
        EXPECT_TRUE(detalle.startsWith("El fichero de datos " + fichero +
                                       QString::fromUtf8(" está dañado")))
            << detalle.toStdString();
        EXPECT_TRUE(detalle.contains("copia de seguridad")) << detalle.toStdString();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), danado);
        f.close();
        cerrarConjunto();
    }
}

// A set opened before (its entry file is there) whose file is gone or
// empty: the open says which file is missing and where, and starts an empty
// set only when the user says so.
TEST_F(Apertura, ASetWhoseDataAreMissingIsNotOpenedAsANewOneUnasked) {
    ASSERT_EQ(LeerBasesdeDatos(app, nullptr), 1);
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    cerrarConjunto();
    const QString carpeta = raiz() + "/QBXIMP/DATOS/001";
    const QString fichero = carpeta + "/001.sqlite";
    escribir("QBXIMP/DATOS/001/001ENT.TXT", "20261228\r\n");
    struct Caso {
        bool vacio; // the file is there with 0 bytes (else it is gone)
        const char* dice;
    } casos[] = {{false, "no se encuentra el fichero "}, {true, "el fichero "}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vacio);
        QFile::remove(fichero);
        if (c.vacio) {
            QFile f(fichero);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const QString falta = "Faltan los datos del conjunto 001: " + QString(c.dice) + fichero;
        dialogos.limpiar();
        dialogos.responder({false});
        EXPECT_TRUE(Abrir(app, false));
        ASSERT_EQ(dialogos.preguntas().size(), 1);
        EXPECT_TRUE(dialogos.preguntas()[0].startsWith(falta))
            << dialogos.preguntas()[0].toStdString();
        EXPECT_TRUE(DetalleErrorApertura().startsWith(falta))
            << DetalleErrorApertura().toStdString();
        EXPECT_EQ(QFile::exists(fichero), c.vacio);
        EXPECT_EQ(QFileInfo(fichero).size(), 0);
        cerrarConjunto();
    }
    // Asked for, the empty set is started.
    dialogos.responder({true});
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    EXPECT_GT(QFileInfo(fichero).size(), 0);
}

// A set worked in (its saves are in the common operations log) whose data
// folder is gone: the open names the folder and makes it again only when the
// user asks for an empty set. A set never worked in opens as before.
TEST_F(Apertura, ASetWorkedInWhoseFolderIsGoneIsNotOpenedAsANewOneUnasked) {
    ASSERT_EQ(LeerBasesdeDatos(app, nullptr), 1);
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    const QString carpeta = raiz() + "/QBXIMP/DATOS/001";
    cerrarConjunto();
    // Never worked in: the folder is made again without a word.
    ASSERT_TRUE(QDir(carpeta).removeRecursively());
    dialogos.limpiar();
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    EXPECT_TRUE(dialogos.preguntas().isEmpty()) << dialogos.preguntas().join('\n').toStdString();
    // A save of this program in this set, as the bar logs it.
    ASSERT_TRUE(AccesoDatos()
                    .AltaRegistroNumerado(kFicheroAuditoria, {},
                                          {"FEC", "HOR", "USU", "BDAT", "OPE", "APL", "FIC"},
                                          {20261228, 600, 1, "001", 1, "QBXIMP", 914})
                    .isValid());
    cerrarConjunto();
    ASSERT_TRUE(QDir(carpeta).removeRecursively());

    const QString falta =
        "Faltan los datos del conjunto 001: no se encuentra la carpeta " + carpeta;
    dialogos.limpiar();
    dialogos.responder({false});
    EXPECT_TRUE(Abrir(app, false));
    ASSERT_EQ(dialogos.preguntas().size(), 1);
    EXPECT_TRUE(dialogos.preguntas()[0].startsWith(falta + "|"))
        << dialogos.preguntas()[0].toStdString();
    EXPECT_TRUE(DetalleErrorApertura().startsWith(falta)) << DetalleErrorApertura().toStdString();
    EXPECT_FALSE(QFileInfo::exists(carpeta));
    cerrarConjunto();

    // Asked for, the empty set is started in a new folder.
    dialogos.limpiar();
    dialogos.responder({true});
    ASSERT_FALSE(Abrir(app, false)) << DetalleErrorApertura().toStdString();
    EXPECT_EQ(dialogos.preguntas().size(), 1);
    EXPECT_GT(QFileInfo(carpeta + "/001.sqlite").size(), 0);
}
