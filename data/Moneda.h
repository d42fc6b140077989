#pragma once
// Rounding and display of amounts in the currency of the open set.

#include "app/Aplicacion.h"

#include <QString>

// Pesetas: to whole units; euros: to cents; half away from zero, with a
// tolerance of 0.0001 of the unit for values that fall just short of the half.
double RedondearMoneda(double importe, TMoneda moneda);
// In the currency of the application object (pesetas when there is none).
double RedondearMoneda(double importe);

// A real as read from a table: an amount in cents as it is (a double holds
// every cent up to 2^53 of them), any other value as the nearest double of
// its 15 significant digits (the binary residue of a sum is not kept).
double QuinceCifras(double d);

// The amount as text for display and lists: general format with 15
// significant digits, at most 5 decimals (cut, not rounded), at least 2 in
// euros, "," decimals and, when miles is true, "." between thousands.
// Amounts the general format would write with an exponent are written
// without one (a residue below 0.00001 is "0,00").
QString FormatearImporte(bool miles, double importe, TMoneda moneda);
QString FormatearImporte(bool miles, double importe);
