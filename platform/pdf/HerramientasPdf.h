#pragma once
// Operations on finished PDF files, done in the process with the qpdf
// library: protecting a document with a user password, joining documents
// and opening one (to count its pages or to check a password). The result
// is always written whole (beside the target, then put in place), so a
// failure leaves the old file and is reported.

#include <QString>
#include <QStringList>

namespace platform {

// Writes `salida` (it may be `entrada` itself) as a copy of `entrada` that
// opens only with `clave` (AES-256; the owner password is a random one that
// is never kept, so the user password is the only way in). False with
// *error when the input cannot be read, the password is empty or the file
// cannot be written.
bool ProtegerPdf(const QString& entrada, const QString& salida, const QString& clave,
                 QString* error);

// Joins the pages of `entradas`, in that order, into `salida` (replaced
// when it exists). False with *error when there is nothing to join, an input
// cannot be read or the output cannot be written.
bool UnirPdf(const QStringList& entradas, const QString& salida, QString* error);

// Opens the file with the password (empty: none) and returns its page
// count; -1 with *error when it cannot be opened (a wrong or missing
// password included).
int PaginasPdfClave(const QString& ruta, const QString& clave, QString* error = nullptr);

// True when the file is encrypted.
bool PdfProtegido(const QString& ruta);

} // namespace platform
