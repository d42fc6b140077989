#pragma once
// Text helpers: cutting, tokens, delimited fields, the filter-alias rewriter
// and paths. Positions are 1-based as in the rest of the program.

#include <QString>
#include <QStringList>

// The decimal digits of `valor`; when `ancho` is not 0, padded with "0" on the
// left up to `ancho`, or cut to its leftmost `ancho` characters when longer.
// A negative value keeps its sign first: -5,3 -> "-05".
// 7,3 -> "007"; 12345,3 -> "123"; 7,0 -> "7".
QString EnteroConCeros(int valor, int ancho);

// The first n characters (empty for n <= 0).
QString Izquierda(const QString& texto, int n);
// n characters from 1-based position `desde`; n = 0 means to the end.
QString Subcadena(const QString& texto, int desde, int n);
// Removes every "/", "." and "-".
QString QuitarSeparadores(const QString& texto);
// Replaces every occurrence, left to right, never rescanning inserted text.
QString ReemplazarTexto(const QString& texto, const QString& viejo, const QString& nuevo);

// Separators in the text, plus one when text follows the last separator or
// `contarUltimoVacio` is true: "a;b;" gives 2 (3 with true).
int NumeroElementos(const QString& texto, const QString& separador, bool contarUltimoVacio);
// Element `indice` (0-based) of a list; empty when there is no such element.
QString ExtraerElemento(const QString& texto, QChar separador, int indice);
// Splits a delimited line. With a quote character (QChar() for none) the
// quotes are removed and separators between quotes do not split. An empty
// last element is dropped ("a;b;" gives two); an empty text gives one empty
// element.
QStringList SepararCampos(const QString& texto, QChar separador, QChar comillas);

// Puts a table alias (with its point, "T.") in front of the field names of a
// filter condition: "EMP=1 AND (TIP='A' OR TIP='B')" -> "T.EMP=1 AND (T.TIP='A'
// OR T.TIP='B')". Quoted literals are left untouched.
QString AnadirAliasFiltro(const QString& filtro, const QString& alias);

// The folder with a trailing separator: "\" for a Windows-form path (one that
// holds "\" and no "/"), "/" otherwise. Empty stays empty.
QString IncluirBarra(const QString& ruta);
