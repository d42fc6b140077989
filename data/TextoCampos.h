#pragma once
// Composite value texts of the record operations: items joined by U+00FF and
// their conversion by the kind of the field they are for.

#include "data/Fichero.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace textocampos {

// Items of a U+00FF list; an empty tail after the last separator is no item.
QStringList Elementos(const QString& texto);
// Item i (0-based) of a U+00FF list; the empty text when there is none.
QString Elemento(const QString& texto, int i);
// Whole number of a text: 0 when empty or not a number.
qlonglong TextoaEntero(const QString& texto);
// A real in the workstation's format ("1234,56"); false when not a number.
bool TextoaReal(const QString& texto, double* valor);

// The value of a text item for a field of a file: integers with
// TextoaEntero, reals in the workstation's format (an item that is not a
// number is refused with TErrorDatos), texts, flags and memos as they are;
// fields of other kinds give a null value.
QVariant ValorDeTexto(const TCampo& campo, const QString& texto);

// The text form of a value read from a file: text as read, integers as
// digits, reals with "," as decimal separator.
QString TextoDeValor(const TCampo& campo, const QVariant& valor);

} // namespace textocampos
