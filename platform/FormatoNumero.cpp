/*
 * Writes and reads numbers and dates with the object's separators, leaving rounding and parsing to
 * formatEs and parseEs and translating their Spanish marks when the format differs.
 */
#include "platform/FormatoNumero.h"

#include "platform/NumeroEs.h"

namespace platform {

const FormatoNumero& FormatoNumero::Espanol() {
    static const FormatoNumero f;
    return f;
}

// Expects bare digits, as a sign would be counted as one of them.
QString FormatoNumero::AgruparMiles(const QString& digitos) const {
    QString r;
    const qsizetype n = digitos.size();
    r.reserve(n + n / 3);
    for (qsizetype i = 0; i < n; ++i) {
        // A mark goes where a multiple of three digits remains: with seven digits, before i = 1
        // and i = 4.
        if (i > 0 && (n - i) % 3 == 0)
            r += Miles;
        r += digitos[i];
    }
    return r;
}

QString FormatoNumero::Numero(double valor, int decimales, bool miles) const {
    QString s = formatEs(valor, decimales, miles);
    if (Decimal == u',' && Miles == u'.')
        return s;
    // Another format: swap the Spanish marks through a placeholder.
    s.replace(u'.', QChar(0x1));
    s.replace(u',', Decimal);
    s.replace(QChar(0x1), Miles);
    return s;
}

double FormatoNumero::Leer(const QString& texto, bool* ok) const {
    if (Decimal == u',' && Miles == u'.')
        return parseEs(texto, ok);
    QString s = texto;
    // Thousands marks are set aside first, so swapped marks don't merge: "1,234.56" becomes
    // "1.234,56".
    s.replace(Miles, QChar(0x1));
    s.replace(Decimal, u',');
    s.replace(QChar(0x1), u'.');
    return parseEs(s, ok);
}

QString FormatoNumero::FechaDMA(int dia, int mes, int ano) const {
    return QStringLiteral("%1%2%3%4%5")
        .arg(dia, 2, 10, QChar(u'0'))
        .arg(Fecha)
        .arg(mes, 2, 10, QChar(u'0'))
        .arg(Fecha)
        .arg(ano, 4, 10, QChar(u'0'));
}

} // namespace platform
