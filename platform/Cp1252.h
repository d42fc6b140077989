#pragma once
// The one Windows-1252 codec of the program. Key files, catalogues, option
// files, reference files and agency files are written in this code page.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Every byte maps to one character. The five bytes Windows leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same
// value, so any byte string round-trips.
QString fromCp1252(const QByteArray& bytes);

// A character outside the code page becomes '?'. When `ok` is given it is set
// to false if that happened.
QByteArray toCp1252(const QString& text, bool* ok = nullptr);
// The same appended to `out` (for writers that stream many lines through one
// buffer); returns false if a character became '?'.
bool appendCp1252(QByteArray& out, QStringView text);
// The same written at `out`, which has room for text.size() bytes (one byte
// a character, always).
bool writeCp1252(QStringView text, char* out);

// The lines of a Windows-1252 text, without their CR LF or LF ends; the end
// of the last line does not make an empty line of its own.
QStringList lineasCp1252(const QByteArray& bytes);

// True when every character of `text` exists in Windows-1252.
bool isCp1252(const QString& text);

// The field separator of composite values and legacy files: U+00FF, byte 0xFF.
inline constexpr QChar kSeparador{0x00FF};

} // namespace platform
