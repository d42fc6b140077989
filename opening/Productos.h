#pragma once
// Connections to the other products of the family and to the family's common
// database set ("QBXQBX", product 45, whose tables serve the file numbers
// 45000 + n through ConexionQBX).

#include <QString>

class TAplicacion;

// The connection name of a product slot (the common set: "qbx_comun").
QString NombreConexionProducto(int producto);

// Finds whether a product is installed under one of its variants and
// connects its database; true when found and connected. `disco` empty means
// DiscoPrograma. `TipoGestion` in: a variant to try alone (empty = the
// product's list), out: the variant found. Kind 11 looks for the product's
// folder and, with a set code, opens its SQLite database; kind 12 asks the
// Firebird server whether the database exists and connects; kind 13 connects
// through ODBC. Firebird connection errors are thrown as TErrorDatos.
bool BuscarAplicacion(TAplicacion& a, int TipoBDApli, const QString& NombreAplicacion,
                      const QString& disco, const QString& bd, QString& TipoGestion);
bool BuscarAplicacion(TAplicacion& a, const QString& NombreAplicacion, const QString& disco,
                      const QString& bd);

// Disconnects a product again.
void CerrarAplicacionRelacionada(TAplicacion& a, int NumeroAplicacion, bool EsCloud);
