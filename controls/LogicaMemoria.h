#pragma once
// The line operations of the rich memo field (TMemoria) on its plain lines,
// without widgets: the fixed-width layout of a text part and an amount
// column (the last 11 characters of a MaxLongitud-wide line), the sum of the
// amounts, their conversion from pesetas to euros, the justification and the
// cut of a line, the cursor of a paired memo, and the text properties of the
// selection as the properties dialog shows them.

#include "app/Aplicacion.h"

#include <QString>
#include <QStringList>

// The sum of the amounts of the lines: the slice from character
// maxLongitud - 10 to the end of each line, without blanks, "-" and ".",
// read in the Spanish format (0 when empty or not a number), subtracted when
// the slice holds a "-".
double CalculoMemoria(const QStringList& lineas, int maxLongitud);
// The lines with their amounts converted from pesetas to euros (two
// decimals, thousands grouped, right-aligned in 11 characters after the
// text part, which is padded to its width); lines whose amount is 0 stay.
QStringList EurosMemoria(const QStringList& lineas, int maxLongitud);
// F8: the blanks of the line widened so that it fills the text part.
QString JustificarLinea(const QString& linea, int maxLongitud);
// F11: the line cut or padded to the text part (its amount column dropped).
QString CortarLinea(const QString& linea, int maxLongitud);
// Where the paired memo's cursor goes for caret line y of this memo
// (SituarCursor): the lengths of its lines 0 to y (an empty line counts 1)
// plus y + 1.
int PosicionRelacionada(const QStringList& lineasRelacionado, int y);

// A stored memo value as the memo writes it: its plain text, or, once the
// user has styled it, the HTML of its document (Qt's own head). A value
// that is RTF, as older sets stored it, is read as its text.
bool EsMemoriaEstilada(const QString& valor);
// The text a stored memo value prints or exports as: the plain text of a
// styled memo (its lines kept, "\n" between them), the text of an RTF one,
// any other value as it is.
QString TextoMemoria(const QString& valor);

// The selection's properties as the properties dialog edits them.
struct TEstiloMemoria {
    bool Negrita = false;
    bool Cursiva = false;
    bool Subrayado = false;
    QString Fuente = QStringLiteral("Courier New");
    TColor Color = 0; // black
};
// The font entry (1 Courier, 2 Arial, 3 Verdana, 4 Times New Roman; 0 for
// another font) and back.
int IndiceFuente(const QString& fuente);
QString FuenteDeIndice(int indice);
// The colour entry: 1 black, 2 red ($0000FF), 3 any other; and back (3 blue).
int IndiceColor(TColor color);
TColor ColorDeIndice(int indice);
