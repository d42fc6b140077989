#pragma once
// What a company has stored in the set besides its row of the companies
// file: every file of the set whose records carry the company's code in a
// field "EMP" (its returns with their lines, the state of its returns, its
// agenda notes ...). A company is deleted with them or not at all, and a
// new company never gets the code of rows that are still there.

#include <QList>
#include <QString>

class TAccesoDatos;

struct TDatosEmpresa {
    int Fichero = 0;
    QString Descripcion; // the file's description in the catalogue
    qint64 Registros = 0;
};

// The set's files (not the companies file, not working tables) with a
// field "EMP", in file order.
QList<int> FicherosDeEmpresa(const TAccesoDatos& datos);

// The files that hold rows of company `empresa` and how many each. Errors
// of the engine reach the caller (nothing may be taken as empty).
QList<TDatosEmpresa> DatosGrabadosEmpresa(TAccesoDatos& datos, int empresa);

// "Modelo 111 (1), Agenda (2)".
QString RelacionDatosEmpresa(const QList<TDatosEmpresa>& datos);

// Deletes every row of company `empresa` from those files, inside the
// caller's transaction; returns them as DatosGrabadosEmpresa counted them.
QList<TDatosEmpresa> BorrarDatosEmpresa(TAccesoDatos& datos, int empresa);

// The lowest code above `propuesto` - 1 that no row of those files holds
// and no row above it either: the highest company code found in them plus
// one, when that is more than `propuesto`.
int CodigoEmpresaLibre(TAccesoDatos& datos, int propuesto);
