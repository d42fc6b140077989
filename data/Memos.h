#pragma once
// Memo texts and inserts with memo fields, by file number.
//
// Memos written to the set's own tables (desktop kind, Firebird, SQL Server)
// are normalised first, as the rich memo control gives its text back: a
// rich-text (RTF) document becomes its plain text and line ends become
// "\r\n". Memos of working tables are written unchanged.
//
// Errors (an unknown field, a real item that is not a number, an engine
// error) throw TErrorDatos; nothing of the failed statement is written.

#include <QString>

// The text a memo is stored as (see above).
QString NormalizarMemo(const QString& texto);

// Writes one memo field of the record with the key values (U+00FF joined;
// the i-th value for the i-th field, the last item always counted). True
// also when no record has the key (nothing written) and for in-memory
// reference files. On a working table the whole text (U+00FF included) is
// written and an error gives false.
bool ModificarMemo(int fichero, const QString& claves, const QString& campoMemo,
                   const QString& texto);

// Inserts one record with its key values, a list of ordinary fields (","
// names, values joined by U+00FF: the value of a single field is the text up
// to the first U+00FF) and a list of memo fields (at most 10; with one memo
// field the whole memo text is its value, with several the values are
// joined by U+00FF) in one statement. There is no existence check: a key
// that exists is an engine error. At most 10 key values and 200 fields.
void AltaRegistroMemo(int fichero, const QString& claves, const QString& campos,
                      const QString& valores, const QString& camposMemo,
                      const QString& valoresMemo);

// AltaRegistroMemo with one field and no memo.
void AltaRegistroCampo(int fichero, const QString& claves, const QString& campo,
                       const QString& valor);
