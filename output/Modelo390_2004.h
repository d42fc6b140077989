#pragma once
// Return 390 of the designs 2004 to 2009: the initialisers of the record,
// the XML document of each design (one element or tag a line) and the
// generators that write it and run the agency's kit of the year over it
// (KitModelo390.h). One writer serves the five designs, which differ in a
// few groups:
//   2004  the first design ("AEATIVA2004"), headings written as typed;
//   2005  headings of digits and points only, modules numbered;
//   2006  used for 2006 and 2007 (root after the year), names of persons
//         without digits, the insolvency groups renamed, the volume of
//         operations reordered;
//   2008  no tax office and no address of the declarant, the group of
//         entities and the intra-group operations;
//   2009  the monthly refund register, deductions by rate, the settlements
//         of the periods as a group, five pro-rata rows.

#include "output/Modelo390.h"

#include <QByteArray>

namespace ModelosPDF_XML {

// Clear the record as InicializarRegistroModelo390_2010 does, leaving
// Sustitutiva, Anterior, Importes 701 to 1000 and Enteros 31 as they are;
// from 2005 on Apellido2 too. 2006 serves 2006 and 2007.
void InicializarRegistroModelo390_2004(RegistroModelo390& r);
void InicializarRegistroModelo390_2005(RegistroModelo390& r);
void InicializarRegistroModelo390_2006(RegistroModelo390& r);
void InicializarRegistroModelo390_2008(RegistroModelo390& r);
void InicializarRegistroModelo390_2009(RegistroModelo390& r);

// The design that serves a year: 2004, 2005, 2006 (2006 and 2007), 2008,
// 2009; 0 for a year none of them serves.
int DisenoModelo390Kit(int ejercicio);

// The XML document of a design (2004, 2005, 2006, 2008 or 2009) for the
// record, as the generator writes it.
QByteArray DocumentoXMLModelo390Kit(const RegistroModelo390& r, int diseno);

// The generators: for 2006 on, a kit that is missing is offered for
// download first and, still missing, ends the run with its error before
// anything is written; for tpListado the document goes to the working
// folder of the agency files (RutaFichero is replaced by it), for
// tpInternet to RutaFichero, as NombreFichero + ".XML". A document that
// cannot be written gives the notice "Se ha producido un error en la
// creación del fichero XML" / "Revise la ruta de creación del fichero" and
// runs no kit. Then the kit of the year runs over it (EjecutarGeneracionPDF).
void GenerarModelo390_2004(RegistroModelo390& r);
void GenerarModelo390_2005(RegistroModelo390& r);
void GenerarModelo390_2006(RegistroModelo390& r);
void GenerarModelo390_2008(RegistroModelo390& r);
void GenerarModelo390_2009(RegistroModelo390& r);

} // namespace ModelosPDF_XML
