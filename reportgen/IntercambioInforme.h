#pragma once
// The exchange file of one report definition: XML with the root element
// "Informe" and the sections Configuracion, Columnas, Filtros,
// Filtros_Detalle and Operaciones_Campos (no attributes, every value the
// text of an element). Reading is strict: a document with a DTD, entity
// declarations or references, a truncated or malformed text, another root or
// another product is refused with a message and the definition is left as it
// was.

#include "reportgen/DatosInforme.h"

#include <QByteArray>
#include <QString>

// The file's text for the definition (live columns numbered 1..n).
QByteArray ExportarInformeXml(const RDatosInforme& d, const QString& aplicacion, int tipoGenerador);

// Reads a file's text into d: title, file, orientation, letter size, line
// spacing, columns, filters and operations (the name and code of d stay).
// False, with the message in *error and d untouched, when it is refused.
bool ImportarInformeXml(const QByteArray& xml, RDatosInforme& d, const QString& aplicacion,
                        int tipoGenerador, QString* error);

// File forms: written whole or not at all; read with a size limit.
bool ExportarInformeFichero(const RDatosInforme& d, const QString& ruta, const QString& aplicacion,
                            int tipoGenerador, QString* error);
bool ImportarInformeFichero(const QString& ruta, RDatosInforme& d, const QString& aplicacion,
                            int tipoGenerador, QString* error);
