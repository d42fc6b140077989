#pragma once
// The agency's per-year kit of return 390 for the designs 2004 to 2011: a
// batch program in its own folder that checks the XML document of the
// return and prints it to a PDF or only validates it, writing the errors it
// finds as "<Error Cod=...>text</Error>" elements into its error file. It
// runs through the kit runner of the informative returns, so a kit that
// hangs (or keeps its busy flag) is stopped within the kits' time-out and a
// kit that crashes is a failure with its reason.

#include "output/Modelo390.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace ModelosPDF_XML {

// The kit of a year and its program (CarpetaKitAEAT / ProgramaKitAEAT of
// "390").
QString CarpetaKitModelo390(int ejercicio);
QString ProgramaKitModelo390(int ejercicio);
// The error file and the PDF (its name without ".PDF") given to the kit: in
// the working folder of the agency files.
QString FicheroErroresKit390();
QString PDFKit390();

// The XML document's path: the folder and the name joined by one separator
// (none added when the folder ends with one), then ".XML".
QString RutaXMLKit390(const QString& carpeta, const QString& nombre);

// The arguments of a run: the kit folder, then "/E:" xml, and by year: 2004
// "/P:" pdf, "/R:" errors, "/C:S" with the additional sheet; 2005 the same
// and "/S:S" for tpInternet; 2006 to 2011 "/E:", "/R:", then "/V:S" for
// tpInternet, else "/C:S" with the additional sheet and "/P:".
QStringList ArgumentosKit390(const RegistroModelo390& r, const QString& xml);

// The messages of an error file: the text of each "<Error Cod=" element, at
// most kErrores390 of them (past the last entry, the last one is replaced,
// so the list ends with the file's last error).
QStringList LeerErroresKit390(const QString& ruta);

// The kit check of 2006 to 2011, before any XML is written: a missing kit
// is offered for download ("No existe la carpeta para generar el documento
// PDF" / "¿Desea descargarla de Internet?"); when it is still missing the
// record gets the one error "No se ha generado el modelo por no existir
// ficheros auxiliares de generación de modelos PDF" and false comes back.
bool ComprobarKitModelo390(RegistroModelo390& r);

// Runs the kit of the record's year on the XML document `xml` (already
// written): Listado when it left no error file; otherwise its errors (or
// why it failed: missing, not started, crashed, stopped at the time-out) in
// Errores, and the document deleted. A stale PDF and error file are
// removed first, so a failed run never leaves an older PDF behind.
void EjecutarGeneracionPDF(RegistroModelo390& r, const QString& xml);

// Writes the document of the return through `grabar`(path) and runs the kit
// on it. A printed return's document (tpListado) is written and checked in
// the working folder, at `ruta`. An agency file is written under its name in
// a folder of its own in the working folder and checked there; only a
// document that the kit passed takes the name `ruta` the user presents. A
// run that fails (and a program ended in the middle of one) leaves no
// unchecked document under that name, nor the one of an earlier run.
void GrabarYComprobarXML390(RegistroModelo390& r, const QString& ruta,
                            const std::function<bool(const QString& ruta)>& grabar);

} // namespace ModelosPDF_XML
