#pragma once
// Protecting a finished PDF with a user password before it is mailed, and
// joining the PDFs of a folder into one, with the qpdf library in the
// process (platform/pdf): the password never reaches a command line and no
// outside tool is installed or started.

#include <QString>
#include <QStringList>

// When set, UnirFicherosPDF shows the progress window "Generando documento
// PDF" while it joins. Off at start.
extern bool ProgresoUnionPDF;

// Replaces `Fichero` by a copy that opens only with `Clave`. True means "go
// on": protected, or the protection failed and the user agreed to send the
// document unprotected. A failed protection leaves the file as it was.
bool EncriptarPDF(const QString& Fichero, const QString& Clave);

// The files a mask names ("<folder>/*.PDF"; "*" and "?" in the name part,
// letters in any case), sorted by name.
QStringList FicherosMascara(const QString& Mascara);

// Joins every PDF the mask names, by name order, into `Salida` (replaced when
// it exists; never one of its own inputs). False when nothing matches or the
// join fails (then `Salida` is not there).
bool UnirFicherosPDF(const QString& Mascara, const QString& Salida);
