#pragma once
// In-memory tables built from a one-line field specification, and the
// scrambling of passwords that key files keep and the program must read back.
//
// Field specification: a comma list of items, each a type part, "_" and a
// field name: "I" integer, "S" + width string, "R" real, "M" memo; a name
// ending in "*" is a key field. Example: "I_TIP*,S5_COD*,S50_NOM".

#include "platform/ClientDataSet.h"

#include <QString>

#include <memory>

// A new empty, closed table with the fields of the specification and one
// unnamed primary unique index over its key fields (in item order). Null when
// the table cannot be created (a key marked on an item that adds no field, a
// repeated field name); `error` then tells why.
std::unique_ptr<TClientDataSet> CrearFicheroMemoria(const QString& nombre,
                                                    const QString& especificacion,
                                                    QString* error = nullptr);

// Scrambles the characters of "A".."Z" and "0".."9" by position; every other
// character passes unchanged, so the result has the same length and
// DecodificarClave gives the clear text back for every text.
QString CodificarClave(const QString& clara);
QString DecodificarClave(const QString& cifrada);

// The substitution table: a permutation of the 36 characters of the
// alphabet, a setting of the system (the same for every installation that has
// to read the same files). The default is kTablaSustitucionClave.
inline constexpr const char* kAlfabetoClave = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
inline constexpr const char* kTablaSustitucionClave = "Q7M2XK9WAE4RZ0TJC5HUN1BLY8DIG3FOV6PS";
QString TablaSustitucionClave();
// Refuses (false) a text that is not a permutation of the alphabet.
bool EstablecerTablaSustitucionClave(const QString& tabla);
