#pragma once
// Field makers of the agency presentation files: the text filter of the
// sixteen field kinds (common/FormatoTexto.h), the amount makers (bare
// digits, sign position, no separator) and the padding helpers. Pure
// functions; none of them fails on any text.
//
// The integer maker EnteroConCeros lives in common/Textos.h; EnteroCabe says
// whether a value fits its field.

#include "common/FormatoTexto.h"

#include <QChar>
#include <QString>

#include <cmath>

// An amount in whole cents, halves away from zero (the rounding of the
// amount makers).
qint64 ImporteEnCentimos(double valor);
// The same for the usual amount, below 9e13 in absolute value (where
// valor * 100 is still exact), made inline for the record builders; false
// for any other, which ImporteEnCentimos takes.
inline bool CentimosUsuales(double valor, qint64& centimos) {
    if (!(std::fabs(valor) < 9.0e13))
        return false;
    const double x = valor * 100.0;
    centimos = qint64(std::trunc(x >= 0 ? x + 0.5 : x - 0.5));
    return true;
}

// True when the digits of `valor` fit in `ancho` positions of a digits-only
// field (a negative value never does). Width 0 always fits.
bool EnteroCabe(qint64 valor, int ancho);

// Splits an amount rounded to two decimals (halves away from zero) into its
// whole part (truncated toward zero, with the sign) and its cents 0 to 99.
// 64-bit whole part: amounts beyond 2^31 keep every digit.
void SepararImporte(double valor, qint64& entero, int& centimos);

// The amount as bare digits: the whole part zero-padded to `ancho` (to
// `ancho` - 1 behind `signo` when negative), then `decimales` digits of cents.
// A whole part too long for the field is never cut: the text is longer and
// `*cabe` (when given) is set to false.
// (15, 2, 'N', -1234.56) -> "N0000000000123456".
QString ImporteaTexto(int ancho, int decimales, QChar signo, double valor, bool* cabe = nullptr);

// As ImporteaTexto with a sign position in front for both signs: `positivo`
// for 0 or more, `negativo` below 0, then `ancho` - 1 digits and the decimals.
// With 0 decimals the absolute value's shortest text (decimal separator
// included) takes the place of the digits.
QString ImporteaTextoSigno(int ancho, int decimales, QChar positivo, double valor, QChar negativo,
                           bool* cabe = nullptr);

// Whole part zero-padded to `ancho` (cut to its leftmost `ancho` digits when
// longer, with `*cabe` false) followed by exactly `decimales` decimal digits,
// cut or zero-padded; no sign, no separator. (1, 5, 0.85) -> "085000".
QString ImporteaTextoSinSigno(int ancho, int decimales, double valor, bool* cabe = nullptr);

// Cut to `ancho` characters or padded with blanks on the right.
QString RellenarEspacios(const QString& texto, int ancho);
// `n` blanks (empty for 0 or less).
QString Espacios(int n);
// `c` repeated `n` times (empty for 0 or less).
QString RepetirCaracter(QChar c, int n);

// Reads an amount typed as text: only digits, "," and "-" count (the first
// 15 of them); the dot is a thousands mark and is dropped. 0 when none is
// there. A text that still is no number gives 0 with `*ok` false.
// "1.234,56 €" -> 1234.56.
double TextoaImporte(const QString& texto, bool* ok = nullptr);
