#pragma once
// Fingerprints of stored rows: what a window read, taken again inside the
// transaction of its save, tells whether another workstation or program
// changed those rows meanwhile.

#include "data/Condiciones.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QCryptographicHash;
class TAccesoDatos;

// Adds to `h` the columns `campos` (every column when empty; names from the
// catalogue) of every row of `fichero` meeting `condiciones`, in the order
// `orden` (field names joined by ","), and the file number; a file that is
// not served adds the number alone. Errors of the engine throw.
void AnadirHuellaFilas(QCryptographicHash& h, TAccesoDatos& datos, int fichero,
                       const QList<TCondicion>& condiciones, const QString& orden,
                       const QStringList& campos = {});
// The fingerprint of those rows alone (SHA-256).
QByteArray HuellaFilas(TAccesoDatos& datos, int fichero, const QList<TCondicion>& condiciones,
                       const QString& orden);
