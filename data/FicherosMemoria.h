#pragma once
// The reference tables 900 to 950 as files of the data layer: each one is
// built in memory (app/Referencias) when its number is first opened and
// lives in its slot until the file is closed. Finds locate on the dataset
// (whole values, with case) and make the row found the current record;
// inserts and updates change the dataset only (nothing is stored); deletes
// delete nothing; the next key is null; queries copy the dataset
// (AbrirConsultaMemoria).

#include "data/AccesoDatos.h"

#include <QStringList>
#include <QVariant>
#include <memory>

class TAplicacion;
namespace platform {
class TClientDataSet;
}
struct TFicheroAbierto;

// The open file of a reference number, null for a number without a table
// (921 included: the database sets are not built here). A table whose text
// file cannot be read is refused (TErrorDatos naming the file).
std::unique_ptr<TFicheroAbierto> AbrirFicheroMemoria(const TAplicacion& a, int numero);

// Locates the values in the fields of the given indexes; the row found
// becomes the current record (none when not found).
bool BuscarEnMemoria(TFicheroAbierto& f, const QList<int>& indices, TValores valores);
// Adds a record holding the key values (and the further fields) unless one
// with those keys exists: true when added.
bool AltaEnMemoria(TFicheroAbierto& f, TValores claves, const QStringList& campos, TValores valores);
// Sets the fields of the record of the key values: the records changed.
int ModificarEnMemoria(TFicheroAbierto& f, const QVariantList& claves, const QStringList& campos,
                       const QVariantList& valores);

// The query of a reference table (files 900 to 950): a copy of its rows,
// filtered and ordered as FiltrarClientDataSet does, on its first row. Null
// for any other file and for a number without a table.
std::unique_ptr<platform::TClientDataSet> AbrirConsultaMemoria(int fichero, const QString& orden,
                                                     const QString& campos, int opciones,
                                                     const QList<TCondicion>& condiciones = {});
