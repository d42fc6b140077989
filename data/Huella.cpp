#include "data/Huella.h"

#include "data/AccesoDatos.h"
#include "data/Sentencias.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>

void AnadirHuellaFilas(QCryptographicHash& h, TAccesoDatos& datos, int fichero,
                       const QList<TCondicion>& condiciones, const QString& orden,
                       const QStringList& campos) {
    h.addData(QByteArray::number(fichero) + '#');
    TPeticionConsulta p;
    p.orden = orden;
    p.campos = campos.isEmpty() ? QStringLiteral("*") : campos.join(',');
    p.condiciones = condiciones;
    for (auto q = datos.AbrirConsulta(fichero, p); q && q->next();) {
        const QSqlRecord r = q->record();
        for (int i = 0; i < r.count(); ++i) {
            // Texts are compared as the windows show them (padded CHAR
            // columns and trimmed ones alike); the length keeps "a","bc"
            // apart from "ab","c".
            const QByteArray v =
                r.value(i).isNull() ? QByteArray("\x01") : r.value(i).toString().trimmed().toUtf8();
            h.addData(QByteArray::number(v.size()) + ':' + v);
        }
        h.addData("\n");
    }
}

QByteArray HuellaFilas(TAccesoDatos& datos, int fichero, const QList<TCondicion>& condiciones,
                       const QString& orden) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    AnadirHuellaFilas(h, datos, fichero, condiciones, orden);
    return h.result();
}
