#pragma once
// Protecting a finished PDF with a user password and joining PDFs into one,
// with the qpdf library (no outside program: a password never travels on a
// command line). Both write the result beside the target under a temporary
// name and put it in place only when it is whole, so a failure leaves the
// files as they were.

#include <QString>
#include <QStringList>

// When set, UnirFicherosPDF shows the progress window "Generando documento
// PDF" while it joins (off at start).
extern bool ProgresoUnionPDF;

// Replaces the PDF by a copy that opens only with the user password Clave
// (AES-256). True: go on (protected, or, when it could not be protected,
// the user chose to send it unprotected); false: the user refused to send
// it unprotected. The file is never left missing.
bool EncriptarPDF(const QString& Fichero, const QString& Clave);

// Joins, page after page, every PDF that matches the mask (a folder and a
// file pattern, "<folder>/*.PDF"; case ignored, in name order) into Salida,
// which is replaced. False when nothing matches or the join fails (*error
// tells why).
bool UnirFicherosPDF(const QString& Mascara, const QString& Salida, QString* error = nullptr);

// The files a mask matches, in the order they are joined.
QStringList FicherosDeMascara(const QString& Mascara);
