#pragma once
// The work file 99000: the menu options the access menu offers, which the
// favourites and quick-button editors list and read. It is a table "T99000"
// in a SQLite database of its own in the workstation's temporary folder,
// built afresh each time the file is opened (TTablaFicheros::
// AbrirFicheroAplicacion) and then served like any other file: finds,
// reads, queries and lookups by its number.

#include "app/OpcionesMenu.h"

#include <QList>
#include <QString>

#include <memory>

class TAplicacion;
class TFichero;
struct TFicheroAbierto;

inline constexpr int kFicheroMenus = 99000;

// Its fields: COD integer key, NIV, NOM text 60, PRO, TIT text 60, RAPDEF,
// GRADEF, TITFAV text 40 and NOMMEN text 60 (TFilaMenuTemporal).
TFichero DefinicionFicheroMenus();

// <RutaTemporales>/<set>_T99000.sdb: the temporary folder belongs to one
// running program per set. Throws TErrorDatos when the folder is not known
// or the set code cannot name a file.
QString RutaFicheroMenus(const TAplicacion& a);

// Builds the file at `ruta` under the connection `conexion`: the database an
// earlier open (or run) left there goes, the table is created and filled
// with `filas` in their order (a repeated entry code keeps its first row;
// texts are cut to their field's size), all in one transaction. Returns the
// open file. Throws TErrorDatos when the engine fails; nothing is left open
// then.
std::unique_ptr<TFicheroAbierto> CrearFicheroMenus(const QString& conexion, const QString& ruta,
                                                   const QList<TFilaMenuTemporal>& filas);

// Closes the connection and removes the file (what it holds is rebuilt at
// the next open).
void BorrarFicheroMenus(const QString& conexion, const QString& ruta);
