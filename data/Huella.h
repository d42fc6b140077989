#pragma once
// Fingerprints of stored rows: what a window read, taken again inside the
// transaction of its save, tells whether another workstation or program
// changed those rows meanwhile.

#include "data/Condiciones.h"

#include <QCryptographicHash>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <string>

class TAccesoDatos;

// The digest of the fingerprints: a cryptographic one that keeps pace with
// reading the rows (a save over many lines takes it twice).
inline constexpr QCryptographicHash::Algorithm kAlgoritmoHuella = QCryptographicHash::Blake2b_256;

// Adds to `h` the columns `campos` (every column when empty; names from the
// catalogue) of every row of `fichero` meeting `condiciones`, in the order
// `orden` (field names joined by ","), and the file number; a file that is
// not served adds the number alone. Errors of the engine throw.
void AnadirHuellaFilas(QCryptographicHash& h, TAccesoDatos& datos, int fichero,
                       const QList<TCondicion>& condiciones, const QString& orden,
                       const QStringList& campos = {});
// The bytes one value adds to a row's fingerprint, its kind first: a null;
// a number by its value (an integral amount read as a real and the same
// read as an integer alike); a text as the windows show it (trimmed, so
// padded CHAR columns and trimmed ones alike) in UTF-8 with its length,
// which keeps "a","bc" apart from "ab","c"; a blob with its length. The
// layer's SQLite statement makes the same bytes from the library's own
// (TSentenciaPreparada::AnadirHuella).
void AnadirNuloHuella(std::string& b);
void AnadirEnteroHuella(std::string& b, qint64 v);
void AnadirRealHuella(std::string& b, double v);
void AnadirTextoHuella(std::string& b, const QString& v);
// A text in UTF-8; one that may end in a space outside ASCII is read as a
// QString to be trimmed as one.
void AnadirTextoHuella(std::string& b, const char* utf8, qsizetype n);
void AnadirBlobHuella(std::string& b, const char* datos, qsizetype n);
void AnadirValorHuella(std::string& b, const QVariant& v);
// What AnadirHuellaFilas adds before the rows of `fichero`.
QByteArray PrefijoHuellaFilas(int fichero);

// The fingerprint of those rows alone (kAlgoritmoHuella).
QByteArray HuellaFilas(TAccesoDatos& datos, int fichero, const QList<TCondicion>& condiciones,
                       const QString& orden);
