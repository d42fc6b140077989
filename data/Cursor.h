#pragma once
// A read of the data layer for the windows: the rows of an executed
// statement in turn, each column by position or by name. The windows hold
// this, never the engine's query: a cursor ends its statement when it is
// destroyed or closed, and a window keeps none between two user actions.

#include <QString>
#include <QVariant>

#include <memory>

class QSqlQuery;

class TCursor {
public:
    // Takes an executed, forward-only query standing before its first row.
    explicit TCursor(std::unique_ptr<QSqlQuery> consulta);
    ~TCursor();
    TCursor(const TCursor&) = delete;
    TCursor& operator=(const TCursor&) = delete;

    // The next row; false past the last one (the statement is then ended).
    bool next();
    // Column i of the current row (an invalid QVariant when none).
    QVariant value(int i) const;
    // The column of that name (case-insensitive; an invalid QVariant when
    // the result has none).
    QVariant value(const QString& campo) const;
    // The column's value of the current row as ValorCampo (Acceso.h) reads
    // it; a column the result lacks is refused (TErrorDatos).
    bool Valor(const QString& campo, QVariant& valor) const;
    int Columnas() const;
    QString NombreColumna(int i) const;
    // Ends the statement now.
    void Cerrar();

private:
    std::unique_ptr<QSqlQuery> q_;
};
