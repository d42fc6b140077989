#pragma once
// The reference tables 900 to 950: months, contract and occupation data,
// countries, banks, tax administrations, regional units, activity headings,
// estimation data, street types, the CNAE table, dated lines and annual
// data. Each is built in memory, row by row, from a text file of the
// installation's QBXUTIL/FICHEROS folder (table 901 from the month names).
// Numbers are read in the C format ("." decimals) whatever the process's
// locale; a later line with the same keys replaces the earlier row.

#include "platform/ClientDataSet.h"

#include <QChar>
#include <QString>

#include <memory>

class TAplicacion;

struct TDefinicionReferencia {
    int numero = 0;
    QString nombre;        // table name
    QString especificacion; // field specification (keys first)
    QString fichero;       // text file; empty for 901
    QChar separador;       // of the file's items
};

// The definition of a number (none for numbers without a table, nor for
// 921, the database sets, which come from the key files). `producto`
// chooses the file of the dated lines (923).
bool DefinicionReferencia(int numero, const QString& producto, TDefinicionReferencia* def);

// Builds the table of `numero` from the installation under
// a.RaizPrograma(), open and on its first row. Null with the reason in
// `error` for a number without a table or a file that cannot be read (the
// annual tables 926-938 are empty instead when their file is missing).
std::unique_ptr<TClientDataSet> CrearFichero900(int numero, const TAplicacion& a, QString* error);

// Whether the text file of a reference table can be read (true for 901,
// which needs none, and for an annual table 926-938 whose file is missing);
// the reason in `error` when not. A number without a table is false.
bool FicheroReferenciaLegible(int numero, const TAplicacion& a, QString* error);
