#include "data/Cursor.h"

#include "data/Acceso.h"
#include "data/Conexion.h"

#include <QSqlQuery>
#include <QSqlRecord>

TCursor::TCursor(std::unique_ptr<QSqlQuery> consulta) : q_(std::move(consulta)) {}
TCursor::~TCursor() = default;

bool TCursor::next() {
    if (!q_)
        return false;
    if (q_->next())
        return true;
    Cerrar();
    return false;
}

QVariant TCursor::value(int i) const { return q_ && q_->isValid() ? q_->value(i) : QVariant(); }

QVariant TCursor::value(const QString& campo) const {
    if (!q_ || !q_->isValid())
        return {};
    const int i = IndiceColumnaResultado(*q_, q_->record(), campo);
    return i >= 0 ? q_->value(i) : QVariant();
}

bool TCursor::Valor(const QString& campo, QVariant& valor) const { return q_ && ValorCampo(*q_, campo, valor); }

int TCursor::Columnas() const { return q_ ? q_->record().count() : 0; }

QString TCursor::NombreColumna(int i) const {
    return q_ ? NombreColumnaResultado(*q_, q_->record(), i) : QString();
}

void TCursor::Cerrar() { q_.reset(); }
