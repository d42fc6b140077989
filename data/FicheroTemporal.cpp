/*
 * Names, builds and removes the one-table SQLite file that holds the menu options.
 * CrearFicheroMenus takes its schema from DefinicionFicheroMenus and uses it both to create the
 * table and to insert the rows, so fields and values must run in the same order. The connection is
 * closed before its files are deleted, both ahead of a build and after one that failed.
 */
#include "data/FicheroTemporal.h"

#include "app/Aplicacion.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "data/Fichero.h"
#include "data/Sentencias.h"
#include "data/TablaFicheros.h"
#include "platform/Rutas.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Does not return. que is the verb of the message: "crear" gives "No se puede crear el fichero de
// opciones del menú".
void fallo(const QSqlQuery& q, const QString& que) {
    const QSqlError e = q.lastError();
    throw TErrorDatos(
        TErrorDatos::Tipo::Motor,
        QString::fromUtf8("No se puede %1 el fichero de opciones del menú: %2").arg(que, e.text()),
        q.lastQuery(), e.nativeErrorCode());
}

// The database and the files SQLite keeps beside it.
void borrarFicheros(const QString& ruta) {
    // The side files must go as well, since SQLite could take a leftover journal as belonging to
    // the new database. Results are ignored here; CrearFicheroMenus checks afterwards that the
    // database file is gone.
    for (const char* final : {"", "-journal", "-wal", "-shm"})
        QFile::remove(ruta + QLatin1String(final));
}

} // namespace

TFichero DefinicionFicheroMenus() {
    TFichero f;
    f.stNumero = kFicheroMenus;
    f.stNombre = "T" + QString::number(kFicheroMenus);
    struct Campo {
        const char* nombre;
        TiposDeCampos tipo;
        int tamano;
    };
    // The order here fixes the column positions and must match the array valores in
    // CrearFicheroMenus.
    static const Campo campos[] = {
        {"COD", TiposDeCampos::tcEntero, 0},    {"NIV", TiposDeCampos::tcEntero, 0},
        {"NOM", TiposDeCampos::tcTexto, 60},    {"PRO", TiposDeCampos::tcEntero, 0},
        {"TIT", TiposDeCampos::tcTexto, 60},    {"RAPDEF", TiposDeCampos::tcEntero, 0},
        {"GRADEF", TiposDeCampos::tcEntero, 0}, {"TITFAV", TiposDeCampos::tcTexto, 40},
        {"NOMMEN", TiposDeCampos::tcTexto, 60},
    };
    int posicion = 0;
    for (const Campo& c : campos) {
        ++posicion;
        f.AnadirCampo(QString::fromLatin1(c.nombre), QString(), c.tipo, posicion == 1, c.tamano,
                      posicion);
    }
    return f;
}

QString RutaFicheroMenus(const TAplicacion& a) {
    if (a.RutaTemporales.isEmpty())
        RechazarDatos(QString::fromUtf8(
            "No hay carpeta temporal del puesto para el fichero de opciones del menú"));
    // With the set "ABC" the name is "ABC_T99000.sdb"; with no set it is "T99000.sdb".
    const QString nombre = (a.FBDatos.isEmpty() ? QString() : a.FBDatos + "_") + "T" +
                           QString::number(kFicheroMenus) + ".sdb";
    // The set code becomes part of a file name, so the whole name is checked before it is joined
    // to the folder.
    if (!platform::isSafeName(nombre))
        RechazarDatos(
            QString::fromUtf8("El código del conjunto de datos \"%1\" no puede nombrar un fichero")
                .arg(a.FBDatos));
    return platform::joinPath(a.RutaTemporales, nombre);
}

std::unique_ptr<TFicheroAbierto> CrearFicheroMenus(const QString& conexion, const QString& ruta,
                                                   const QList<TFilaMenuTemporal>& filas) {
    // Closed first, because an open connection can keep the file from being deleted, and its name
    // is used again below.
    CerrarConexion(conexion);
    borrarFicheros(ruta);
    if (QFileInfo::exists(ruta))
        RechazarDatos(
            QString::fromUtf8("No se puede borrar el fichero de opciones del menú %1").arg(ruta));
    // An empty text means success. On failure the connection is closed before throwing, so its
    // name does not stay in use.
    if (const QString e = AbrirConexionSQLite(conexion, ruta); !e.isEmpty()) {
        CerrarConexion(conexion);
        throw TErrorDatos(
            TErrorDatos::Tipo::Motor,
            QString::fromUtf8("No se puede crear el fichero de opciones del menú %1: %2")
                .arg(ruta, e));
    }
    auto f = std::make_unique<TFicheroAbierto>();
    f->numero = kFicheroMenus;
    f->tipo = kTipoEscritorio;
    f->conexion = conexion;
    f->dialecto = TDialecto::SQLite;
    f->definicion = DefinicionFicheroMenus();
    f->numeroClaves = 1;
    try {
        // The false asks for the connection as it is, without trying to open it.
        QSqlDatabase db = QSqlDatabase::database(conexion, false);
        TTransaccion t(conexion);
        QSqlQuery q(db);
        if (!q.exec(TextoCrearTabla(db.driver(), TDialecto::SQLite, f->definicion)))
            fallo(q, "crear");
        const TFichero& d = f->definicion;
        QList<int> todos;
        for (int i = 0; i < d.Campos.size(); ++i)
            todos << i;
        if (!q.prepare(TextoInsertar(db.driver(), d, todos)))
            fallo(q, "llenar");
        QSet<int> vistos;
        for (const TFilaMenuTemporal& r : filas) {
            // COD is the key, so a second row with the same code has no place in the table.
            if (vistos.contains(r.COD))
                continue;
            vistos.insert(r.COD);
            // Bound by position: valores[i] goes to field i of the definition.
            const QVariant valores[] = {r.COD,    r.NIV,    r.NOM,    r.PRO,   r.TIT,
                                        r.RAPDEF, r.GRADEF, r.TITFAV, r.NOMMEN};
            for (int i = 0; i < d.Campos.size(); ++i)
                q.bindValue(i, ValorParaCampo(d.Campos[i], valores[i]));
            if (!q.exec())
                fallo(q, "llenar");
        }
        // Ends the prepared statement before the transaction is confirmed.
        q.finish();
        t.Confirmar();
    } catch (...) {
        // By now the query and the transaction of the try block have been destroyed, so nothing
        // there still uses the connection when it is closed. The original error is then thrown on.
        f.reset();
        BorrarFicheroMenus(conexion, ruta);
        throw;
    }
    return f;
}

void BorrarFicheroMenus(const QString& conexion, const QString& ruta) {
    CerrarConexion(conexion);
    // With an empty path only the connection is closed.
    if (!ruta.isEmpty())
        borrarFicheros(ruta);
}
