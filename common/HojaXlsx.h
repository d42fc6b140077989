#pragma once
// A table written as a spreadsheet (.xlsx, libxlsxwriter): row 1 empty, row 2
// the column titles in Times New Roman 10, blue, bold and underlined (the
// header range A1 to the last column of row 2), the rows from row 3, one
// cell per value: numbers as numbers, everything else as text, nulls empty.
// The columns are sized to their longest text. The file is written whole
// or not at all: an old file at the path stays until the new one is done.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// False with the reason in *error when the file could not be written.
bool EscribirHojaXlsx(const QString& ruta, const QStringList& titulos, const QList<QVariantList>& filas,
                      QString* error = nullptr);
