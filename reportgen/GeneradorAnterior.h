#pragma once
// The outputs of an older list definition: the list (screen, printer, PDF)
// through the report run and the list report, the spreadsheet, and one
// merged letter per row. The rows are gathered by the report run (one
// SELECT with bound values into the work table); the condition of the
// definition is its free condition, or the text of its four conditions,
// read by the strict condition parser.

#include "reportgen/InformesAnteriores.h"

#include <QString>

class QPagedPaintDevice;
class QTextDocument;

// The text of the four conditions: "(" + field + comparison + value + ")"
// joined by " AND " / " OR " as their relations say; a condition without a
// relation ends the text. Values by the field's type: quoted text (quotes
// doubled), whole numbers, decimals with a point.
QString CondicionAnterior(const RInformeAnterior& a, const TCatalogoInforme& cat);

// The report definition that lists it: its columns, and as its condition
// the free condition or (when `conCondiciones`) the four conditions. False
// with *error when the condition is refused.
bool DefinicionListadoAnterior(const RInformeAnterior& a, RDatosInforme& d, bool conCondiciones,
                               QString* error = nullptr);

// Lists it: 1 screen, 2 printer, 6 PDF shown, 26 PDF written to rutaPdf.
// Problems are notices; false when nothing was listed.
bool ListarAnterior(const RInformeAnterior& a, const TCatalogoInforme& cat, int Tipo, const QString& rutaPdf = {});

// The spreadsheet: sheet "Datos", the title in A1, the column titles in row
// 3, the rows from row 5, a sum under every column with a grand total two
// rows below the last. Written to `ruta` when given, else shown in the
// spreadsheet program. Problems are notices; false then.
bool HojaAnterior(const RInformeAnterior& a, const TCatalogoInforme& cat, const QString& ruta = {});

// One letter per row (free condition only) from the template `plantilla`,
// each on a page of its own, drawn on `destino` (a printer or a PDF). A
// merge field "009_", "013_" or "025_" + field takes the row's value of
// that list column when the data file's catalogue marks the field for
// letters; a field naming no column is left empty and named in a notice.
// A template that cannot be read is a notice and nothing is printed.
bool DocumentosAnterior(const RInformeAnterior& a, const TCatalogoInforme& cat, const QString& plantilla,
                        QPagedPaintDevice& destino);
// The letters of the rows, one after another with a page break between
// them, into *cartas; *n is the number of letters (0 when no row is in the
// list, which is a notice). False (after a notice) when they cannot be made.
bool ComponerCartasAnterior(const RInformeAnterior& a, const TCatalogoInforme& cat, const QString& plantilla,
                            QTextDocument* cartas, int* n);
// Draws the letters on A4 pages of their own.
void ImprimirCartas(QTextDocument& cartas, QPagedPaintDevice& destino);
