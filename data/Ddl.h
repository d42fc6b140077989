#pragma once
// Statements that create and alter the tables of the catalogue, per engine.
// Pure functions: the identifiers are quoted by the function the caller gives
// (the driver's escapeIdentifier on a live connection).

#include "data/FilaCampo.h"
#include "data/Conexion.h"

#include <QString>
#include <QStringList>
#include <functional>

// Quotes one identifier.
using TCitar = std::function<QString(const QString&)>;
// Double quotes, inner quotes doubled: what the three drivers produce.
QString CitarEstandar(const QString& identificador);

// Storage class of a field type code; Ninguna for 0 and above 17.
enum class TClaseColumna { Ninguna, Texto, Entero, Real, Memo, Blob, Otro };
TClaseColumna ClaseDeTipo(int TIP);
// Text length that a type code stores (LON for 1; 1, 6, 14 for 5, 7, 16).
int LongitudDeTipo(int TIP, int LON);

// Column type of a type code on an engine, without NOT NULL; empty for a
// code that yields no column. Real numbers are double precision on every
// engine, keys included.
QString TipoColumna(TDialecto motor, int TIP, int LON);
// Whether a key column of that type gets NOT NULL on the engine (every key
// column but memo and blob: the servers refuse a key over a nullable column).
bool ClaveNoNula(TDialecto motor, int TIP);

// A column name the catalogue may give: letters (any alphabet: "AÑO"),
// digits and "_" ("NUM_1"), at most 31 characters. Every name is quoted.
bool NombreColumnaValido(const QString& nombre);
// The columns of a table that the catalogue creates (type 0 and above 17, and
// rows whose name is not a valid column name, left out), in ORD order.
QList<TFilaCampo> CamposConColumna(const QList<TFilaCampo>& campos);

// CREATE TABLE for the table `nombre` with the given field rows. SQL Server
// also gets its ALTER TABLE ... ADD PRIMARY KEY (when the table has keys), as
// a second statement.
QStringList SentenciasCrearTabla(TDialecto motor, const QString& nombre,
                                 const QList<TFilaCampo>& campos, const TCitar& citar = CitarEstandar);

// Column operations (one statement each, or the sequence of a re-creation).
QString SentenciaAnadirColumna(TDialecto motor, const QString& tabla, const QString& campo, int TIP,
                               int LON, const TCitar& citar = CitarEstandar);
QString SentenciaEnsancharTexto(TDialecto motor, const QString& tabla, const QString& campo, int LON,
                                const TCitar& citar = CitarEstandar);
QString SentenciaBorrarColumna(TDialecto motor, const QString& tabla, const QString& campo,
                               const TCitar& citar = CitarEstandar);
// The value of `campo` (of storage class `origen`) converted to the type of
// TIP/LON, as an SQL expression for a copy.
QString ExpresionConversion(TDialecto motor, const QString& campo, TClaseColumna origen, int TIP,
                            int LON, const TCitar& citar = CitarEstandar);
