#pragma once
// The tables of one connection as the engine has them, and the creation and
// migration of a table to its catalogue layout.
//
// A migration never loses data: values are checked before anything changes
// and a value that does not fit the new type refuses the table's migration
// (the table stays as it was). On SQLite the table is rebuilt in one
// transaction (new table, copy, drop, rename). On Firebird, whose DDL takes
// effect only at commit, the new columns are added and filled first, and the
// switch (drop of the old columns, rename, positions, key) is one
// transaction; on any failure the added columns are removed again.

#include "data/Estructura.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

// Every user table of the connection by its upper-cased name.
QHash<QString, TTablaExistente> LeerTablas(const QString& conexion);
// For the structure check: the CREATE statement (UTF-8) the catalogue makes
// for a table, given the table's stored name and the connection's quoting;
// empty when the catalogue does not list the table.
using TSentenciaCatalogo = std::function<QByteArray(const QString& nombre, const TCitar& citar)>;
// The tables as LeerTablas reads them, except on SQLite a catalogued table
// whose stored CREATE statement is, to the byte, the one the catalogue makes
// for it: it was made by that statement and never changed since (SQLite
// rewrites the stored text with every change of a table), so it has the
// catalogue's layout. Its columns are not read: it goes into *iguales (by
// upper-cased name) and not into the result.
QHash<QString, TTablaExistente> LeerTablasSalvoIguales(const QString& conexion, const TSentenciaCatalogo& sentencia,
                                                       QSet<QString>* iguales);
// Only the upper-cased names of the user tables (one cheap query).
QSet<QString> NombresTablas(const QString& conexion);
// The storage class and length of a declared SQLite type ("VARCHAR(20)").
TColumnaExistente ClaseDeTipoSQLite(const QString& tipoDeclarado);

// Runs the CREATE TABLE statements of the catalogue rows. Throws TErrorDatos
// when the engine refuses.
void CrearTabla(const QString& conexion, const QString& nombre, const QList<TFilaCampo>& campos);

struct TResultadoMigracion {
    bool cambiada = false;   // the table now has the catalogue's layout
    bool rechazada = false;  // nothing changed: see mensaje
    QString mensaje;         // why (Spanish), for the notice
    QStringList sentencias;  // statements run (for tests and the log)
};

// Applies a plan to a table. `reconstruir` rebuilds the table even when the
// plan is empty (SQLite only). Expected failures come back as `rechazada`
// with the table unchanged.
TResultadoMigracion MigrarTabla(const QString& conexion, const TTablaExistente& tabla,
                                const QList<TFilaCampo>& campos, const TPlanEstructura& plan,
                                bool reconstruir = false);

// Called before each statement of a migration (tests make a step fail by
// throwing TErrorDatos from it).
void PonerObservadorMigracion(std::function<void(const QString& sentencia)> f);

// The statements a SQL Server migration would run (no server here: they are
// checked as text). Copies go through a new column and sp_rename.
QStringList SentenciasMigracionSQLServer(const TTablaExistente& tabla, const TPlanEstructura& plan,
                                         const TCitar& citar = CitarEstandar);
