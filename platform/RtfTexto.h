#pragma once
// Plain text of a rich-text (RTF) document: what a memo control shows as its
// text. Paragraphs and line breaks become "\r\n", tabs "\t"; font, colour and
// style tables, pictures, objects and other hidden destinations are left out;
// \'hh characters are read as Windows-1252 and \uN as Unicode.

#include <QString>

namespace platform {

// True when the text is an RTF document (begins with "{\rtf", blanks aside).
bool EsRtf(const QString& texto);

// The plain text of an RTF document; a text that is not RTF comes back as it is.
QString RtfATexto(const QString& rtf);

} // namespace platform
