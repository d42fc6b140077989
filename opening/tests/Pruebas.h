#pragma once
// Shared set-up of the open sequence's tests: catalogue rows, statements on a
// test connection, migrations of table "001010" and a throwaway installation.

#include "app/FicheroClaves.h"
#include "app/Aplicacion.h"
#include "app/Inicio.h"
#include "app/Plantilla.h"
#include "opening/Catalogo.h"
#include "opening/ConexionBaseDatos.h"
#include "data/Esquema.h"
#include "data/Estructura.h"
#include "data/Conexion.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "platform/testsupport/Ficheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pruebas {

// A field row of the catalogue of file fic.
inline TFilaCampo FilaCampo(int fic, const QString& cam, int tip, int lon = 0, bool clave = false,
                            int ord = 0) {
    TFilaCampo c;
    c.FIC = fic;
    c.ORD = ord;
    c.CAM = cam;
    c.TIP = tip;
    c.LON = lon;
    c.CLA = clave ? "*" : "";
    return c;
}

// Runs a statement on the connection; a failure fails the test.
inline void EjecutarSql(const QString& conexion, const QString& s) {
    QSqlQuery q(QSqlDatabase::database(conexion));
    ASSERT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
}

// The rows a query gives, each as its values in column order.
inline QList<QVariantList> Filas(const QString& conexion, const QString& s) {
    QSqlQuery q(QSqlDatabase::database(conexion));
    EXPECT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
    QList<QVariantList> out;
    while (q.next()) {
        QVariantList f;
        for (int i = 0; i < q.record().count(); ++i)
            f << q.value(i);
        out << f;
    }
    return out;
}

// Table "001010" as the connection's database holds it.
inline TTablaExistente Tabla001010(const QString& conexion) {
    return LeerTablas(conexion).value("001010");
}

// Brings table "001010" to the layout of campos.
inline TResultadoMigracion Migrar001010(const QString& conexion, const QList<TFilaCampo>& campos,
                                        bool reconstruir = false) {
    const TTablaExistente t = Tabla001010(conexion);
    return MigrarTabla(conexion, t, campos, CompararEstructura(campos, t), reconstruir);
}

// An installation in a temporary folder: the suite's SetUp checks dir,
// prepares what it needs and calls Instalar() and IniciarAplicacion() (each
// inside ASSERT_NO_FATAL_FAILURE). TearDown closes the set's connections and
// the root override.
class TPruebaInstalacion : public ::testing::Test {
protected:
    void TearDown() override {
        // A rewrite of ours still on its way lands before the folder goes.
        EsperarEscriturasClaves();
        LiberarCarpetaTemporal();
        for (const char* c : {kConexionPrincipal, kConexionComun, kConexionTemporales})
            CerrarConexion(c);
        platform::setRootOverride(QString());
    }

    // The installation's template under raiz(), which becomes the root.
    void Instalar() {
        platform::setRootOverride(raiz());
        const TResultadoPlantilla p = InstalarPlantilla(QString(QBX_SOURCE_DIR) + "/install", raiz());
        ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    }
    // The application's start over the installation, with its own folder
    // for working files.
    void IniciarAplicacion() {
        ASSERT_FALSE(app.Inicializar(TEntornoInicio{}));
        app.RutaTemporales = dir.path() + "/tmp";
        QDir().mkpath(app.RutaTemporales);
    }

    QString raiz() const { return dir.path() + "/QBX"; }
    // Writes a file of the installation (relative to raiz()) in Windows-1252.
    // Another program writing the file: a rewrite of ours still on its way
    // to the disk lands first.
    void escribir(const QString& relativa, const QString& texto) {
        EsperarEscriturasClaves();
        EscribirCp1252(raiz() + "/" + relativa, texto);
    }

    QTemporaryDir dir;
    platform::DialogosGuion dialogos;
    TAplicacion app;
};

} // namespace pruebas
