#pragma once
// Small lookups that turn a code into the text shown beside it: the place
// of a postal code (common file 45005), the names of a province, a
// tax-agency delegation and administration and a bank (reference tables
// 919, 914 and 913, through the data layer), and the text of a combo option. A code that is not
// found gives the empty text (municipality 0); an unreadable reference file
// or a database error reaches the caller as an exception.

#include <QString>

void PoblacionCodigoPostal(int codigoPostal, int& municipio, QString& poblacion);
// Stores a place name typed by the user; with municipality 0 a stored
// municipality is kept. Nothing is stored without the common set, for postal
// code 0 or for an empty name.
void GrabarPoblacionCodigoPostal(int codigoPostal, int municipio, const QString& poblacion);

// Province of a postal code: table 919, type 1, code postal code / 1000.
QString NombreProvincia(int codigoPostal);
// Delegation of an administration code: table 919, type 4, code / 1000.
QString NombreDelegacion(int administracion);
QString NombreAdministracion(int administracion);
// The four-digit entity code (characters 5 to 8 of a Spanish IBAN).
QString NombreBanco(int entidad);

// Text `posicion` (1..24) of option list `opcion` (1..100) of the loaded
// option texts; empty outside those bounds.
QString TextoOpcion(int opcion, int posicion);
