#pragma once
// The prepared pages of a document exported for editing elsewhere: as an RTF
// file (each text where it lies on the page, in its face and size, a page
// break between pages) and as a spreadsheet (the texts of each page in rows
// and columns by where they lie), then opened in the workstation's program
// for that kind of file.

#include "platform/paginas/Paginas.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// The pages as RTF: A4 (or the page's size) with no margins, every text in
// a frame at its place on the page.
QByteArray PaginasARtf(const QList<platform::Pagina>& paginas);
// The texts of the pages as the cells of one sheet: a row for each line of
// texts (texts whose tops lie within 1.5 mm), a column for each left edge
// used on the pages (edges within 3 mm share one), the pages one after
// another with an empty row between them. Amounts in the Spanish format
// become numbers. False with *error when the file could not be written.
bool PaginasAHoja(const QList<platform::Pagina>& paginas, const QString& ruta, QString* error = nullptr);

// Opens an exported file in the workstation's program for its kind (.rtf:
// the word processor, .xlsx: the spreadsheet program); false with *error
// when there is none or it did not start. Replaceable (tests).
using TAbrirExportacion = std::function<bool(const QString& ruta, QString* error)>;
TAbrirExportacion& AbrirExportacion();
