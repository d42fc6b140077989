#pragma once
// Field makers of the agency presentation files: the text filter of the sixteen
// field kinds, the amount makers (bare digits, sign position, no separator) and
// the padding helpers. Pure functions; none of them fails on any text.
//
// The integer maker EnteroConCeros lives in common/Textos.h; EnteroCabe says
// whether a value fits its field.

#include "common/Textos.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

#include <cmath>

// Filters `texto` to the characters that `modo` (0 to 15) allows, normalises
// it and fits it to `ancho` (0: no fitting).
//  0 blank , . : ; A-Z                       (town, province, place)
//  1 printable ASCII (no DEL), Ç, Ñ          (names and address parts)
//  2 0-9 A-Z                                 (tax ids, codes, IBAN)
//  3 0-9, zeros on the left                  (phones, accounts, receipts)
//  4 blank * . 0-9 : ; A-Z
//  5 blank , 0-9 : ; A-Z, zeros on the left
//  6 blank ' , - . A-Z ´ Ç Ñ, trimmed, blank runs collapsed
//  7 blank % & ' , - . / 0-9 : ; A-Z _ ´ Ç Ñ, trimmed, blank runs collapsed
//  8 , - 0-9                                 (typed amounts)
//  9 - 0-9 and the decimal separator         (report number filters)
// 10 blank , . : ; A-Z a-z á é í ó ú Á É Í Ó Ú ñ Ñ (report text filters)
// 11 . 0-9, never padded
// 12 blank * - N P S
// 13 codes 32 to 240
// 14 as 7 without trimming
// 15 codes 32 to 240, ñ ó ú; then accents removed, & º ª become blanks
// No control code (below 32, DEL 127 and 128 to 159) passes any mode.
// Modes 0, 1, 2, 4, 5, 6, 7 and 14 raise a-z to capitals first. The agency's
// text modes (0, 1, 6, 7, 14) also write an accented letter as its plain
// capital (Á, é, ü -> A, E, U), keep Ñ and Ç (ñ, ç -> Ñ, Ç) and spell the
// letters that carry no accent to strip with the capitals that stand for them
// (Ø -> O, Æ -> AE, Œ -> OE, ß -> SS, Þ -> TH, Ł -> L, ﬁ -> FI): the
// agency's record designs want capitals without accents, and a letter is
// never lost.
// A mode outside 0-15 keeps nothing.
QString FormatearTexto(const QString& texto, int modo, int ancho);

// The same appended to `destino` (for the record builders, which make a
// whole record without a text of each field).
void AnadirTextoFormateado(QString& destino, const QString& texto, int modo, int ancho);
// Fits what `destino` holds from `inicio` on to `ancho` as the mode does.
void AjustarAnchoFormateado(QString& destino, qsizetype inicio, int modo, int ancho);

// The same text as Windows-1252 bytes appended to `destino`: the path of the
// record builders, which make a whole record of bytes without a text of each
// field. Every character a mode keeps is a Latin-1 code, so these are exactly
// the bytes that FormatearTexto's text becomes in the code page; the kept
// characters are looked up in tables made once from the same rules, and a
// text much longer than its field is read only as far as the field needs.
void AnadirTextoFormateado(QByteArray& destino, QStringView texto, int modo, int ancho);
// The same written at `destino`, which has room for `ancho` + 2 bytes
// (`ancho` above 0; the two past the field are scratch room); returns how
// many bytes the field takes: `ancho`, or fewer in mode 11, never padded.
qsizetype EscribirTextoFormateado(char* destino, QStringView texto, int modo, int ancho);
// An identifier at `destino`, which has room for `ancho` + 2 bytes: the whole
// filtered text (as with width 0) fitted to `ancho` as the mode does, and
// how many bytes that is; -1 when it is longer than `ancho`, for an
// identifier is never cut (what `destino` holds then means nothing).
qsizetype EscribirIdentificadorFormateado(char* destino, QStringView texto, int modo, int ancho);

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

// The decimal separator that mode 9 keeps and TextoaImporte reads: the
// Spanish "," unless changed.
QChar SeparadorDecimalActual();
void EstablecerSeparadorDecimal(QChar separador);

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
