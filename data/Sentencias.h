#pragma once
// Statement text of the data access layer, built without executing anything:
// every identifier is quoted by the layer (table names begin with digits), every value is a "?" parameter whose value travels in
// TSentencia::valores, in the order of the marks. Field names come from the
// file's definition; a name that the definition lacks is refused
// (TErrorDatos).

#include "data/Condiciones.h"
#include "data/Fichero.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QSqlDriver;

struct TSentencia {
    QString texto;
    QVariantList valores;
};

// The value as it is bound for the field: text (cut to the field's size when
// it has one), a 64-bit integer, a double (exact: no rounding), or an
// invalid QVariant for a field that takes no part in statements built from
// values (blob, other). A null value stays null. A value that cannot be of
// the field's kind (a text that is not a number for a numeric field) is
// refused.
QVariant ValorParaCampo(const TCampo& campo, const QVariant& valor);

// A name between double quotes, each double quote inside it doubled: the
// whole text is one identifier on every engine, whatever it holds.
QString CitarIdentificador(const QString& nombre);
// Quoted names (the driver is not asked: see CitarIdentificador).
QString NombreTabla(const QSqlDriver* d, const QString& tabla);
// The file's table, after its attached database when it has one.
QString NombreTabla(const QSqlDriver* d, const TFichero& f);
QString NombreCampo(const QSqlDriver* d, const QString& campo);

// SELECT of every field of the definition where its first n key fields (the
// leading fields) equal n parameters.
QString TextoBuscarClave(const QSqlDriver* d, const TFichero& f, int n);
// The same by the fields at the given 0-based indexes.
QString TextoBuscarCampos(const QSqlDriver* d, const TFichero& f, const QList<int>& indices);
// INSERT of the fields at the given indexes.
QString TextoInsertar(const QSqlDriver* d, const TFichero& f, const QList<int>& indices);
// UPDATE of the fields at the given indexes where the first n key fields
// equal parameters (the field values first, then the key values).
QString TextoModificar(const QSqlDriver* d, const TFichero& f, const QList<int>& indices, int n);
// DELETE where the first n key fields equal parameters.
QString TextoBorrarClave(const QSqlDriver* d, const TFichero& f, int n);
// The number of records of the file's table (SELECT COUNT(*)).
QString TextoContarRegistros(const QSqlDriver* d, const TFichero& f);

// How a field reference of a condition is written: its text in the
// statement, and the field it stands for in *campo.
using TReferenciaCampo = std::function<QString(const QString& referencia, TCampo* campo)>;
// Appends one condition (an OR / AND group with its parts in brackets) to
// s and its values to valores. A value the field cannot compare, a
// comparison with null (use IS NULL) and an empty group are refused.
void EscribirCondicion(const TCondicion& c, const TReferenciaCampo& referencia, QString& s,
                       QVariantList& valores);

// UPDATE / DELETE selected by conditions on fields of the file. An empty
// condition list is refused unless todos is true (every record on purpose).
TSentencia SentenciaModificarCondicion(const QSqlDriver* d, const TFichero& f,
                                       const QStringList& campos, const QVariantList& valores,
                                       const QList<TCondicion>& condiciones, bool todos = false);
TSentencia SentenciaBorrarCondicion(const QSqlDriver* d, const TFichero& f,
                                    const QList<TCondicion>& condiciones, bool todos = false);

// Next key: the target is key field n (1-based, the last key field); the
// first m key values are compared ("=" , and ">" for position n). In the
// next-free mode (m < n) reserved values are left out and the statement
// gives, for a numeric target, MAX of the target; for a text target every
// distinct target value (the numeric maximum is taken by the caller: texts
// "9" and "10" give 10). In the following-value mode (m == n) MIN of the
// target.
TSentencia SentenciaSiguienteClave(const QSqlDriver* d, const TFichero& f,
                                   const QVariantList& valores);

// The request of the SELECT builder (AbrirConsulta).
//  campos / orden: "," lists of items: a field name of the file, "*" (field
//    list only), or a joined-field item FIELD_nnn_v1[_v2...] (field FIELD of
//    file nnn, LEFT JOINed on nnn's key fields, key k equal to the main
//    file's field named vk; a value "0xyz" stands for the text "xyz", a value
//    beginning with "1" for the empty text), optionally followed by " AS " and
//    an alias. An empty item after the last "," is ignored.
//  opciones: bit 0 descending order, bit 1 DISTINCT.
//  condiciones: combined with AND; their field references may be joined
//    tokens too (the join is then taken into the statement).
//  limite / saltar: at most `limite` rows (0: every row) after the first
//    `saltar` rows of the order, in each engine's own words.
struct TPeticionConsulta {
    QString orden;
    QString campos;
    int opciones = 0;
    QList<TCondicion> condiciones;
    int limite = 0;
    qint64 saltar = 0;
};

// What the SELECT builder needs to know of the files.
struct TContextoConsulta {
    const QSqlDriver* driver = nullptr;
    // Database kind of the main file (0 Firebird, 1 set database, 3 SQL
    // Server, 10 working table): decides how "*" combines with other items.
    int tipo = 1;
    const TFichero* principal = nullptr; // stNombre = its table name
    // Definition (stNombre set) of joined file nnn; nullptr when unknown.
    std::function<const TFichero*(int nnn)> fichero;
};

TSentencia SentenciaConsulta(const TContextoConsulta& c, const TPeticionConsulta& p);

// CREATE TABLE for a definition on a dialect (see Conexion.h): text
// VARCHAR(size), integers INTEGER, reals DOUBLE PRECISION (FLOAT on SQL
// Server), memo TEXT / BLOB SUB_TYPE 1, blob BLOB / IMAGE; key columns NOT
// NULL; PRIMARY KEY over the key fields. The open sequence creates the
// set's tables with its own DDL (opening/); this one serves tests and
// tools that need a table of a definition.
enum class TDialecto;
QString TextoCrearTabla(const QSqlDriver* d, TDialecto dialecto, const TFichero& f);
