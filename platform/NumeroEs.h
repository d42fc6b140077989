#pragma once
// Spanish number format ("," decimals, "." thousands), independent of the
// process locale, and the C format where a file asks for it.

#include <QString>

namespace platform {

// 1234567.891 with 2 decimals -> "1.234.567,89"; without thousands
// separators -> "1234567,89". Rounds half away from zero.
QString formatEs(double value, int decimals, bool thousands = true);

// Accepts "1.234,56", "1234,56", "-12", "+3,5", blanks around. Dots are
// thousands separators and are only allowed in groups of three. Returns 0 and
// sets *ok=false on anything else.
double parseEs(const QString& text, bool* ok = nullptr);

// C format: "1234.56", no thousands separators.
QString formatC(double value, int decimals);
double parseC(const QString& text, bool* ok = nullptr);

// x in fixed notation with `decimales` decimals, "." as decimal separator,
// the zeros after the last figure (and a bare ".") removed; the sign is kept.
// 1.5 with 10 -> "1.5"; 1e20 with 0 -> "100000000000000000000".
QString DigitosFijos(double x, int decimales);

// Digits of |x| without exponent, "." as decimal separator, with at most
// `significativas` significant digits. Very large or very small values, which
// the general format would write with an exponent, are written as
// DigitosFijos with `decimalesFijos` decimals.
QString DigitosSinExponente(double x, int significativas, int decimalesFijos);

} // namespace platform
