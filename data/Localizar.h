#pragma once
// Tables that callers hold (the record-maintenance bar, the lookup field) and
// the searches on them: by the file's key values, or by a list of named
// fields. A TTablaBD is the table of a file on the connection that serves it,
// with a current record of its own.
//
// Two families:
//  - LocalizarTabla1..6 and LocalizarCamposTabla position the caller's table
//    on the record found (not found: the table keeps its record);
//  - LocalizarTablaIB1..6 / LocalizarTablaSQL1..6 and LocalizarCamposTablaIB
//    / LocalizarCamposTablaSQL leave the caller's table where it is: the
//    record found becomes the current record of the file (what LeerCampo
//    reads); not found, the file has no current record.
// The IB and SQL members are the same search on a Firebird or SQL Server
// table; they keep their names for the callers.
//
// Searches are exact: whole values, case counts. Values are bound
// parameters. An unknown field, a real item that is not a number or an
// engine error throw TErrorDatos.

#include "data/Fichero.h"

#include <QString>
#include <QVariant>

class TTablaBD {
public:
    // The table of file `fichero`. Throws TErrorDatos when the file is not
    // in the catalogue, not served, or its connection is not open.
    explicit TTablaBD(int fichero);

    int Fichero() const { return fichero_; }
    int Tipo() const { return tipo_; } // the file's database kind (EsParadox)
    const QString& Conexion() const { return conexion_; }
    const TFichero& Definicion() const { return definicion_; } // stNombre = table name
    const QString& NombreTabla() const { return definicion_.stNombre; }

    bool HayActual() const { return hayActual_; }
    const QVariantList& Actual() const { return actual_; }
    // The field of the current record (invalid when there is none). Throws
    // for a field the table lacks.
    QVariant Valor(const QString& campo) const;

    void Situar(const QVariantList& fila);
    void Olvidar();

private:
    int fichero_;
    int tipo_ = 0;
    QString conexion_;
    TFichero definicion_;
    bool hayActual_ = false;
    QVariantList actual_;
};

// By the slot's key fields (the first n), values used as they are.
bool LocalizarTabla(TTablaBD& tabla, int fichero, const QVariantList& valores);
bool LocalizarTabla1(TTablaBD& tabla, int fichero, const QVariant& v1);
bool LocalizarTabla2(TTablaBD& tabla, int fichero, const QVariant& v1, const QVariant& v2);
bool LocalizarTabla3(TTablaBD& tabla, int fichero, const QVariant& v1, const QVariant& v2,
                     const QVariant& v3);
bool LocalizarTabla4(TTablaBD& tabla, int fichero, const QVariant& v1, const QVariant& v2,
                     const QVariant& v3, const QVariant& v4);
bool LocalizarTabla5(TTablaBD& tabla, int fichero, const QVariant& v1, const QVariant& v2,
                     const QVariant& v3, const QVariant& v4, const QVariant& v5);
bool LocalizarTabla6(TTablaBD& tabla, int fichero, const QVariant& v1, const QVariant& v2,
                     const QVariant& v3, const QVariant& v4, const QVariant& v5,
                     const QVariant& v6);

// Fields 1..n of the caller's table; the record found becomes the file's
// current record.
bool LocalizarTablaServidor(TTablaBD& tabla, int fichero, const QVariantList& valores);
bool LocalizarTablaIB1(TTablaBD& tabla, int fichero, const QVariant& v1);
bool LocalizarTablaIB2(TTablaBD& tabla, int fichero, const QVariant& v1, const QVariant& v2);
bool LocalizarTablaIB3(TTablaBD& tabla, int fichero, const QVariant& v1, const QVariant& v2,
                       const QVariant& v3);
bool LocalizarTablaIB4(TTablaBD& tabla, int fichero, const QVariant& v1, const QVariant& v2,
                       const QVariant& v3, const QVariant& v4);
bool LocalizarTablaIB5(TTablaBD& tabla, int fichero, const QVariant& v1, const QVariant& v2,
                       const QVariant& v3, const QVariant& v4, const QVariant& v5);
bool LocalizarTablaIB6(TTablaBD& tabla, int fichero, const QVariant& v1, const QVariant& v2,
                       const QVariant& v3, const QVariant& v4, const QVariant& v5,
                       const QVariant& v6);
bool LocalizarTablaSQL1(TTablaBD& tabla, int fichero, const QVariant& v1);
bool LocalizarTablaSQL2(TTablaBD& tabla, int fichero, const QVariant& v1, const QVariant& v2);
bool LocalizarTablaSQL3(TTablaBD& tabla, int fichero, const QVariant& v1, const QVariant& v2,
                        const QVariant& v3);
bool LocalizarTablaSQL4(TTablaBD& tabla, int fichero, const QVariant& v1, const QVariant& v2,
                        const QVariant& v3, const QVariant& v4);
bool LocalizarTablaSQL5(TTablaBD& tabla, int fichero, const QVariant& v1, const QVariant& v2,
                        const QVariant& v3, const QVariant& v4, const QVariant& v5);
bool LocalizarTablaSQL6(TTablaBD& tabla, int fichero, const QVariant& v1, const QVariant& v2,
                        const QVariant& v3, const QVariant& v4, const QVariant& v5,
                        const QVariant& v6);

// Field list: names separated by "," or ";" (at most ten). Value text: with
// one name the whole text (U+00FF included), with more the items joined by
// U+00FF (a missing item is the empty text). Items convert by the kind of
// their field in the caller's table.
QStringList NombresLocalizar(const QString& campos);
bool LocalizarCamposTabla(TTablaBD& tabla, const QString& campos, const QString& valores);
bool LocalizarCamposTablaIB(TTablaBD& tabla, int fichero, const QString& campos,
                            const QString& valores);
bool LocalizarCamposTablaSQL(TTablaBD& tabla, int fichero, const QString& campos,
                             const QString& valores);
