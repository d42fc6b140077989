#pragma once
// The copy of every row of one file into another inside the engine: one
// INSERT ... SELECT (or, keeping the rows the target already holds under the
// same keys, one upsert) whose target fields take source fields, constants,
// fields of files joined on their whole key, or a choice between two of
// them by a condition on the source row. The conversions of returns stored
// in earlier layouts are made of such copies: a statement moves a table of
// any size in one go, on every database kind, and never brings the rows to
// the program.
//
// Field names are checked against the files' definitions; constants and the
// values of conditions are bound parameters. A missing source value becomes
// the empty value of the target field's kind (0 or the empty text), and a
// text longer than its target field is cut to it, as the record writes of
// the layer do.

#include "data/Condiciones.h"
#include "data/Sentencias.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// What one target field receives.
class TValorCopia {
public:
    enum class Forma { Campo, Unido, Constante, Si };

    // Field `campo` of the source row, plus `suma` for a numeric field.
    static TValorCopia Campo(const QString& campo, qint64 suma = 0);
    // Field `campo` of joined file number `union_` (its index in the copy's
    // joins); empty when the join finds no row.
    static TValorCopia Unido(int union_, const QString& campo);
    static TValorCopia Constante(const QVariant& valor);
    // `entonces` when the condition on source fields holds, else `sino`.
    static TValorCopia Si(const TCondicion& condicion, const TValorCopia& entonces,
                          const TValorCopia& sino);

    Forma forma = Forma::Constante;
    QString campo;
    int union_ = -1;
    qint64 suma = 0;
    QVariant valor;
    TCondicion condicion;
    std::shared_ptr<const TValorCopia> entonces, sino;
};

// A file joined to each source row (LEFT JOIN) on its whole key: one value
// per key field of the file, in key order, taken from the source row or
// constants. At most one row joins.
struct TUnionCopia {
    int fichero = 0;
    QList<TValorCopia> claves;
};

struct TCopiaFilas {
    int origen = 0;
    int destino = 0;
    QList<TUnionCopia> uniones;
    // Target fields (its key fields among them) and what each receives.
    QStringList campos;
    QList<TValorCopia> valores;
    // Conditions on source fields (AND); none copies every row.
    QList<TCondicion> condiciones;
    // A row whose key the target already holds is updated in place (its
    // other fields keep their values); otherwise such a row is an error.
    bool conservar = false;
};

// The statement of a copy on a dialect, given the definitions (stNombre set)
// of the source, the target and the joined files in the order of the joins.
TSentencia SentenciaCopiaFilas(const QSqlDriver* d, TDialecto dialecto, const TFichero& origen,
                               const TFichero& destino, const QList<const TFichero*>& unidos,
                               const TCopiaFilas& copia);

// The rows a copy writes, read instead of written: the SELECT of the values
// in the target fields' order, in the order of the source's key fields.
TSentencia SentenciaLeerCopia(const QSqlDriver* d, TDialecto dialecto, const TFichero& origen,
                              const TFichero& destino, const QList<const TFichero*>& unidos,
                              const TCopiaFilas& copia);
