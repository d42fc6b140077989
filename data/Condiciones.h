#pragma once
// Structured conditions: a field compared with a value, with another field,
// with NULL, and the grouped forms (OR / AND lists, IN lists as OR lists).
// Values always become bound parameters; field names are checked against the
// catalogue when a statement is built. Text conditions written by callers
// are read by the strict parsers below into this same structure, and anything
// outside the accepted forms is refused.

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

enum class TOperador { Igual, Distinto, Menor, MenorIgual, Mayor, MayorIgual, Como, NoComo };

// The operator as written in SQL ("=", "<>", "<", "<=", ">", ">=", " LIKE ", " NOT LIKE ").
QString TextoOperador(TOperador op);

class TCondicion {
public:
    enum class Forma { Valor, Campo, EsNulo, NoEsNulo, O, Y };

    // A field reference is a field name of the file, or a joined-field token
    // "FIELD_nnn_join..." (see TPeticionConsulta).
    static TCondicion Igual(const QString& campo, const QVariant& valor);
    static TCondicion Comparar(const QString& campo, TOperador op, const QVariant& valor);
    static TCondicion CompararCampos(const QString& campo, TOperador op, const QString& otro);
    static TCondicion EsNulo(const QString& campo);
    static TCondicion NoEsNulo(const QString& campo);
    static TCondicion EnLista(const QString& campo, const QVariantList& valores); // OR of "="
    static TCondicion O(const QList<TCondicion>& partes);
    static TCondicion Y(const QList<TCondicion>& partes);

    Forma forma = Forma::Valor;
    QString campo;
    TOperador op = TOperador::Igual;
    QVariant valor;
    QString otro;
    QList<TCondicion> partes;
};

// The condition items of deletes and parameterised updates: FIELD=value
// items joined by U+00FF (a blank may follow "="; a text value stands between
// apostrophes, a doubled apostrophe inside it is one apostrophe; any other
// value is a number). An empty text gives an empty list. Anything else
// (another operator, a second condition inside an item, text after the
// closing apostrophe, a value that is not a number) gives nullopt and *error.
std::optional<QList<TCondicion>> LeerCondicionesIgualdad(const QString& items,
                                                         QString* error = nullptr);

// One condition item of the SELECT builder, for callers that keep the text
// form: comparisons (= <> < <= > >=) of a field with a literal ('text',
// number) or with another field, FIELD IS [NOT] NULL, FIELD [NOT] LIKE 'text',
// FIELD IN (literal, ...), combined with AND / OR and parentheses. Keywords in
// upper case. Anything else gives nullopt and *error.
std::optional<TCondicion> LeerCondicion(const QString& item, QString* error = nullptr);

// Items joined by U+00FF, each read with LeerCondicion.
std::optional<QList<TCondicion>> LeerCondiciones(const QString& items, QString* error = nullptr);
