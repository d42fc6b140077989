#pragma once
// Running a report definition: one SELECT over the master file with LEFT
// JOINs to the related files gives the field columns and the master keys,
// one grouped SELECT per calculated column gives its sums or counts, and both
// go in one pass into a SQLite work table; UPDATEs on it then compute the
// operations between columns. The list report lists the work table.
//
// Conditions and expressions are never run as written: a condition is read
// by the strict condition parser into bound conditions, an expression by a
// small reader of references, numbers, texts, + - * / and brackets. Field
// names are checked against the catalogue; a field that no longer exists is
// refused with a message naming it.

#include "data/Sentencias.h"
#include "reportgen/DatosInforme.h"

#include <QString>

// The statements of a run, on the master file's engine.
struct TSentenciasInforme {
    TSentencia principal;
    QList<TSentencia> calculadas; // one per live calculated column, in Campos order
    QList<int> indicesCalculadas; // their indexes in Campos
    QList<int> clavesCalculadas;  // how many grouping values each gives
};
// Throws TErrorDatos (with the message for the user) when the definition
// cannot be run.
TSentenciasInforme SentenciasInforme(RDatosInforme& d);

// The UPDATE of an operation column on the work table (values bound).
TSentencia SentenciaOperacion(const RDatosInforme& d, const RCampos& c, const QString& tabla);

// The work file: the workstation's temporary folder + set code + "INF.sdb".
QString RutaTrabajoInforme();
QString TablaTrabajoInforme();
void BorrarTemporalesInforme();

// Creates the work table in the work file and fills it. False, with the
// reason in *error, when a statement failed or the definition is refused;
// also false when the run was cancelled (d.NoSeguir).
bool CargarDatosInforme(RDatosInforme& d, QString* error = nullptr);

// Gathers the rows (CargarDatosInforme) and reads them back: one list of
// values per row in the order of the live columns of d.Campos, sorted as
// the list sorts them. The work file is removed afterwards.
bool LeerFilasInforme(RDatosInforme& d, QList<QVariantList>* filas, QString* error = nullptr);

// Runs the report to the list report's output kind (1 preview, 2 printer,
// 3 PDF shown, 5 mail, 26 PDF written to rutaPdf). Problems are notices.
// False when nothing was listed.
bool EjecutarInforme(RDatosInforme& d, int Tipo, const QString& rutaPdf = {});
