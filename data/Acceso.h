#pragma once
// The data access layer as free functions over the application's catalogue
// and table of open files. Every function opens the file when
// needed, learns its database kind and runs that kind's statement; values
// are bound parameters, field names are checked against the catalogue.
//
// Errors: an engine error or a refused request (unknown field, condition not
// of the accepted forms, a delete or update without conditions, more than
// 300 open files) throws TErrorDatos. Expected outcomes (found / not found,
// record already there) are the return values.
//
// Value texts (composite values): items joined by U+00FF; text as
// is, whole numbers as digits, dates as yyyymmdd, reals in the Spanish
// format ("1234,56").

#include "data/AccesoDatos.h"
#include "data/Catalogo.h"
#include "data/Condiciones.h"
#include "data/ErrorDatos.h"
#include "data/Moneda.h"
#include "data/TablaFicheros.h"

#include <QSqlQuery>

class TCursor;
#include <QString>
#include <QVariant>
#include <memory>

// The catalogue, the table of open files and the operations of the running
// application object (created with it, freed with it). Throw TErrorDatos
// when there is no application object.
TCatalogo& Catalogo();
TTablaFicheros& TablaFicheros();
TAccesoDatos& AccesoDatos();

// Finds
bool BuscarClave1(int fichero, const QVariant& v1);
bool BuscarClave2(int fichero, const QVariant& v1, const QVariant& v2);
bool BuscarClave3(int fichero, const QVariant& v1, const QVariant& v2, const QVariant& v3);
bool BuscarClave4(int fichero, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                  const QVariant& v4);
bool BuscarClave5(int fichero, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                  const QVariant& v4, const QVariant& v5);
bool BuscarClave6(int fichero, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                  const QVariant& v4, const QVariant& v5, const QVariant& v6);
bool BuscarClave7(int fichero, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                  const QVariant& v4, const QVariant& v5, const QVariant& v6, const QVariant& v7);
bool BuscarClaveSqlIte(int fichero, const QVariantList& valores);
bool BuscarCampos(int fichero, const QString& campos, const QString& valores);
bool BuscarCamposSqlIte(int fichero, const QString& campos, const QString& valores);

// Readers of the current record: false and valor unchanged when there is
// none (or for a field type that is not read).
bool LeerCampo(int fichero, const QString& campo, QVariant& valor);
bool LeerCampo(int fichero, const char* campo, QVariant& valor); // a name written in the code
QVariant LeerCampo(int fichero, const QString& campo); // invalid when none
bool LeerCampoSqlIte(int fichero, const QString& campo, QVariant& valor);
bool LeerCampoTexto(int fichero, const QString& campo, QString& texto);
// A field of a caller's query by the field's type (text, integer, real
// normalised to 15 significant digits, date, boolean, memo text).
bool ValorCampo(const QSqlQuery& q, const QString& campo, QVariant& valor);
bool ValorCampoBasico(const QSqlQuery& q, const QString& campo, QVariant& valor);

// Inserts and updates
bool AltaRegistro(int fichero, const QString& claves);
bool AltaRegistroSqlIte(int fichero, const QString& claves);
bool ModificarRegistro(int fichero, const QString& claves, const QString& campos,
                       const QString& valores);
bool ModificarRegistroSqlIte(int fichero, const QString& claves, const QString& campos,
                             const QString& valores);
int ModificarRegistroParametros(int fichero, const QString& campos, const QString& valores,
                                const QString& condiciones, bool todos = false);

// Next key (see TAccesoDatos::SiguienteClave).
void SiguienteClave(int fichero, const QString& claves, QVariant& resultado);
QVariant SiguienteClave(int fichero, const QString& claves);

// Deletes
void BorrarRegistro1(int fichero, const QVariant& v1);
void BorrarRegistro2(int fichero, const QVariant& v1, const QVariant& v2);
void BorrarRegistro3(int fichero, const QVariant& v1, const QVariant& v2, const QVariant& v3);
void BorrarRegistro4(int fichero, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                     const QVariant& v4);
void BorrarRegistro5(int fichero, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                     const QVariant& v4, const QVariant& v5);
void BorrarRegistro6(int fichero, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                     const QVariant& v4, const QVariant& v5, const QVariant& v6);
void BorrarRegistroSqlIte(int fichero, const QVariantList& valores);
// An empty condition text is refused: use VaciarFichero for every record.
void BorrarRegistrosCondicion(int fichero, const QString& condiciones);
void BorrarRegistrosCondicionSqlIte(int fichero, const QString& condiciones);
int VaciarFichero(int fichero);
qint64 ContarRegistros(int fichero);

// The SELECT builder: order and field lists as in TPeticionConsulta,
// opciones bit 0 DESC, bit 1 DISTINCT. The query stands before its first
// row. The text form of the conditions is read with LeerCondiciones.
std::unique_ptr<QSqlQuery> AbrirConsulta(int fichero, const QString& orden, const QString& campos,
                                         int opciones, const QList<TCondicion>& condiciones = {});
std::unique_ptr<QSqlQuery> AbrirConsulta(int fichero, const QString& orden, const QString& campos,
                                         int opciones, const QString& condiciones);
void CerrarConsulta(std::unique_ptr<QSqlQuery>& consulta);
// The same read as a cursor of the layer (data/Cursor.h), for the windows;
// nullptr for a file that is not served.
void CerrarConsulta(std::unique_ptr<TCursor>& consulta);
std::unique_ptr<TCursor> AbrirCursor(int fichero, const QString& orden, const QString& campos,
                                     int opciones, const QList<TCondicion>& condiciones = {});
