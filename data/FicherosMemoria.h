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
#include <vector>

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

// --- In-memory tables a caller built (CrearFicheroMemoria) -----------------

// Registers the table under a lent file number of the table of open files
// (TTablaFicheros::kBaseFicherosPrestados + its slot), so that the finds,
// the lookups and the code fields reach it by that number; it opens the
// table when closed. Its first `claves` fields are its key. 0 when no slot
// is free or the table cannot be opened. The caller keeps its own share of
// the table.
int AbrirFicheroClientDataSet(std::shared_ptr<platform::TClientDataSet> tabla, int claves);
// Frees the slot of a lent number (the table lives on while the caller
// holds it). Other numbers are left alone.
void CerrarFicheroClientDataSet(int numero);

// The rows of an in-memory file as lists of the named fields' values, in
// the order of `orden` (texts without case, numbers by value, descending
// when asked), kept when the conditions hold. The conditions are weighed
// on the values themselves: nothing is written into a filter text. The
// file's own cursor and current record stay as they were. An unknown field
// throws TErrorDatos.
std::vector<QVariantList> FilasMemoria(const TFicheroAbierto& f, const QStringList& campos,
                                       const QStringList& orden, bool descendente,
                                       const QList<TCondicion>& condiciones);
// The conditions hold for a row of the file (its values in field order).
bool CumpleCondiciones(const TFicheroAbierto& f, const QVariantList& fila,
                       const QList<TCondicion>& condiciones);
