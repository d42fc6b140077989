#pragma once
// The backup of a set kept in SQL Server: every stored table of the
// product's catalogue is copied into one SQLite file (table set + the file
// number in three digits, the catalogue's fields as columns), which is then
// zipped as APP3 + "_" + set + "_" + ddmmyyyy + ".ZIP". The rows are read
// through the data layer, so the export runs on any kind of set.

#include <QDate>
#include <QString>

#include <functional>

class TAplicacion;
struct TFilaCampo;

// The column type of a field type code; empty for the codes that have none
// (0, 16 and above 17), whose fields are left out of the export.
QString TipoColumnaExportacion(int tip, int lon);
// "CREATE TABLE <tabla> (<campo> <tipo>[ NOT NULL], ...[, PRIMARY KEY (...)])".
QString SentenciaTablaExportacion(const QString& tabla, const QList<TFilaCampo>& campos);

// APP3 + "_" + set + "_" + ddmmyyyy (the export's and the archive's base name).
QString NombreExportacion(const TAplicacion& a, const QDate& dia);

// Exports every stored table into `ruta` (made anew). True when it FAILS;
// *fichero then names the file number that failed and *error why.
bool ExportarSQLite(const TAplicacion& a, const QString& ruta, const std::function<void(const QString&)>& progreso,
                    int* fichero, QString* error);
