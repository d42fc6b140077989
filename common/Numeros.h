#pragma once
// Number helpers: rounding, reading numbers from text without failing, the
// Spanish number formatter and the peseta-to-euro conversion. The number
// format is always the Spanish one ("," decimals, "." thousands), whatever
// the process locale.

#include "platform/NumeroEs.h"

#include <QString>
#include <QVariant>

inline constexpr QChar kSeparadorDecimal{u','};
inline constexpr QChar kSeparadorMiles{u'.'};
// Official conversion rate: pesetas per euro.
inline constexpr double kPesetasPorEuro = 166.386;

// Halves away from zero, computed in binary floating point:
// trunc(x * 10^decimales +/- 0.5) / 10^decimales.
double Redondear(int decimales, double x);
// The whole part, plus one when there is a fraction (2.1 -> 3, -2.5 -> -1).
int RedondearExceso(double x);

// The 32-bit integer the text holds (blanks around allowed); 0 otherwise.
int TextoaEntero(const QString& texto);
// The number the text holds in the Spanish format ("1.234,56", "-3,5");
// 0 when empty or not a number.
double TextoaReal(const QString& texto);
// A decimal value of the web services, always with "." as decimal separator;
// 0 when empty or not a number.
double DecimalXSaReal(const QString& valor);

// Digits of |x| without exponent, "." as decimal separator (see platform).
using platform::DigitosSinExponente;

// General formatter. decimales: digits written after the separator, cut (not
// rounded) and padded with "0"; 99 writes as many as the value has (at most
// 5). separador: the decimal separator; empty for ",", "0" for none.
// miles: group thousands with ".". anchoEntero: when not 0 the integer digits
// are padded with "0" or cut to that width (EnteroConCeros).
QString FormatearValor(int decimales, const QString& separador, bool miles, int anchoEntero,
                       double x);
// FormatearValor with all its decimals and thousands grouped.
QString FormatearNumero(double x);
// FormatearValor with `decimales` decimals and thousands grouped.
QString FormatearDecimales(int decimales, double x);

// Euro amount of a peseta amount, rounded to `decimales`; with 2 or 3
// decimals the decimal part is padded to that many digits.
QString PesetasaEuros(int decimales, bool miles, double pesetas);

// Integers: true unless 0. Texts: true unless blank. A null value: false.
// Any other kind of value: true.
bool VarianteConValor(const QVariant& valor);
