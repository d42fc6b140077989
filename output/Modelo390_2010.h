#pragma once
// Return 390 of the designs 2010-2011 and 2012-2013: the XML document
// "AEATIVA<year>" of the record, which for 2010 and 2011 the agency's kit
// of the year validates and prints, and which for 2012 and 2013 is the
// data file of the agency's web form (nothing is run after it).

#include "output/Modelo390.h"

#include <QByteArray>

namespace ModelosPDF_XML {

// The document of 2010 or 2011 (the year in Ejercicio).
QByteArray DocumentoXMLModelo390_2010(const RegistroModelo390& r);
// Checks the year's kit (offering its download), writes the document as
// RutaFichero + NombreFichero + ".XML" (for tpListado in the working folder
// of the agency files instead) and runs the kit on it: Listado when it
// found no error, otherwise its errors in Errores and the document
// deleted. A kit that stays missing writes nothing; a document that cannot
// be written gives the notice "Se ha producido un error en la creación del
// fichero XML" / "Revise la ruta de creación del fichero".
void GenerarModelo390_2010(RegistroModelo390& r);

// The document of the web form of 2012 or 2013 (the year in Ejercicio).
QByteArray DocumentoXMLModelo390_2012(const RegistroModelo390& r);
// Writes it as RutaFichero + NombreFichero exactly (joined as given);
// Listado once the file is written. A file that cannot be made gives the
// notice above and leaves Listado false.
void GenerarXMLModelo390_2012(RegistroModelo390& r);

} // namespace ModelosPDF_XML
