#pragma once
// Record operations on in-memory datasets the caller holds (error lists,
// detail lines, report working sets, reference files), with the composite
// value texts of the file-number operations; and the copy of one record of a
// file into another file under new key values.
//
// Key text: key values joined by U+00FF, value i for field i of the dataset
// (the key fields are its leading fields, in the order of its index); at most
// ten. Values convert by the field's kind: text unchanged, integers with
// TextoaEntero (0 when not a number), reals in the workstation's format (an
// item that is not a number is an error); other types are converted by the
// dataset.
//
// Errors that "reach the caller" throw TErrorDatos.

#include "platform/ClientDataSet.h"

#include <QString>

// True when a record with the key values exists (found with the find-key
// search on the dataset's current index); the dataset then stands on it.
// An empty key text gives false without a search.
bool BuscarClaveDataSet(TClientDataSet& ds, const QString& claves);

// True when a record has the values (items of the U+00FF text, also for one
// name) in the fields of the "," list (at most ten); whole values, case
// counts. The dataset then stands on it.
bool LocalizarCamposDataSet(TDataSet& ds, const QString& campos, const QString& valores);

// True when the record exists afterwards (found, or inserted with its key
// fields set); false when the insert failed (then cancelled, nothing added).
bool AltaRegistroDataSet(TClientDataSet& ds, const QString& claves);

// True when the record was updated or no record has the key values. A field
// that cannot be written shows "Error al Grabar el Campo" with the field's
// name and gives false; the record keeps its old values.
bool ModificarRegistroDataSet(TClientDataSet& ds, const QString& claves, const QString& campos,
                              const QString& valores);

// One field, the value text converted by the dataset; nothing when no record
// has the key values.
void ModificarCampoDataSet(TClientDataSet& ds, const QString& claves, const QString& campo,
                           const QString& valor);

// Deletes the record with the key values (the dataset then stands on the
// next record); nothing when there is none.
void BorrarRegistroDataSet(TClientDataSet& ds, const QString& claves);

// The position of the current record, and the way back to it (false when
// the record no longer exists).
TBookmark TomarMarcador(const TDataSet& ds);
bool IrAMarcador(TDataSet& ds, const TBookmark& marcador);

// Copies the record of file `origen` with the old key values into file
// `destino` under the new key values: the target record is added when
// missing and every later field of the source that the target has (same
// name) is written, memos included; blobs are never copied. A source record
// that does not exist writes nothing. The source may be a table of any
// database kind, working tables included; a file the layer cannot read a
// record of (an in-memory reference file) is refused without writing. The
// writes on the target are one transaction: a failure leaves the target as
// it was.
void CopiarRegistro(int origen, int destino, const QString& clavesViejas,
                    const QString& clavesNuevas);
