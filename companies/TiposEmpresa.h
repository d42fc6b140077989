#pragma once
// The company types of file 1 (field TIPEMP, option list 20 of the option
// file): 1 "Persona Física", 2 "Sociedad" (the value the returns read as a
// company), 3 "Comunidad de Bienes", 4 "Sociedad Civil", 5 "Comunidad de
// Propietarios"; the family register's types are pushed from them (1 -> 5,
// 3 -> 4, 4 -> 6, 5 -> 7).
//
// An earlier list numbered the types as the family register does (1
// "Sociedad Limitada" ... 11 "Administración Pública"), so a company saved
// with it carries the register's number. Each set is converted once.

#include <QDate>

// The marker row of the conversion in the set's parameters table (file 10):
// key COD, its date in POS as "yyyymmdd".
inline constexpr int kMarcaTiposEmpresa = 520;

// The type of the list for a type stored by the earlier list: every entity
// (1, 2, 3, 8 to 11) is 2, 4 -> 3, 5 -> 1, 6 -> 4, 7 -> 5; 0 (none) and
// anything else stay as they are.
int TipoEmpresaDeListaAnterior(int anterior);

// Converts the companies of the open set when its marker row is missing:
// the marker and every change are one transaction (a failure leaves the old
// types and no marker; another workstation converting at the same moment
// waits for it or fails, never converts twice). Returns the number of
// companies changed, -1 when the set was converted before. Throws
// TErrorDatos.
int ConvertirTiposEmpresa(const QDate& hoy = QDate::currentDate());
