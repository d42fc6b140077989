/*
 * Splits U+00FF lists into items and converts single items to and from field values, with the
 * field's TipoDato choosing the conversion in both directions; the functions share no state.
 */
#include "data/TextoCampos.h"

#include "data/ErrorDatos.h"
#include "platform/Cp1252.h"
#include "platform/NumeroEs.h"

namespace textocampos {

QStringList Elementos(const QString& texto) {
    if (texto.isEmpty())
        return {};
    // split keeps empty pieces and just one is dropped: "a" followed by two separators splits into
    // "a", "", "" and gives two items.
    QStringList r = texto.split(platform::kSeparador);
    if (r.last().isEmpty())
        r.removeLast();
    return r;
}

QString Elemento(const QString& texto, int i) {
    const QStringList r = texto.split(platform::kSeparador);
    return i >= 0 && i < r.size() ? r[i] : QString();
}

qlonglong TextoaEntero(const QString& texto) {
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    // The whole trimmed text must parse, so "12,5" or a number too large for 64 bits also gives 0.
    return ok ? n : 0;
}

bool TextoaReal(const QString& texto, double* valor) {
    bool ok = false;
    *valor = platform::parseEs(texto, &ok);
    return ok;
}

QVariant ValorDeTexto(const TCampo& campo, const QString& texto) {
    switch (campo.TipoDato) {
    case kDatoEntero:
        return TextoaEntero(texto);
    case kDatoReal: {
        double v = 0;
        if (!TextoaReal(texto, &v))
            RechazarDatos(QString("\"%1\" no es un número para el campo %2").arg(texto, campo.Nombre));
        return v;
    }
    case kDatoTexto:
    case kDatoBooleano:
    case kDatoMemo:
        return texto;
    default:
        return QVariant();
    }
}

QString TextoDeValor(const TCampo& campo, const QVariant& valor) {
    if (valor.isNull())
        return QString();
    switch (campo.TipoDato) {
    case kDatoEntero:
        return QString::number(valor.toLongLong());
    case kDatoReal: {
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as "0,3".
        QString s = QString::number(valor.toDouble(), 'g', 15);
        s.replace('.', ',');
        return s;
    }
    default:
        return valor.toString();
    }
}

} // namespace textocampos
