#pragma once
// The text filter of the sixteen field kinds: the text fields of the agency
// presentation files, tax ids and bank accounts, the typed amounts and the
// report filters. Pure functions; none of them fails on any text.
//
// The amount makers and the padding helpers of the agency files live in
// output/FormatoFicheros.h.

#include "common/Textos.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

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
// No control code (below 32, DEL 127 and 128 to 159) passes any mode; but a
// tab or a line break (a run of them) stands for the blank between two words
// in the modes that keep blanks, so that words never run together.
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

// The decimal separator that mode 9 keeps and TextoaImporte reads: the
// Spanish "," unless changed.
QChar SeparadorDecimalActual();
void EstablecerSeparadorDecimal(QChar separador);
