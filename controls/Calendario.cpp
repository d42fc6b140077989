#include "controls/Calendario.h"

#include <algorithm>

QDate FechaDeDDMMAAAA(const QString& texto) {
    if (texto.size() != 8)
        return {};
    for (QChar c : texto)
        if (!c.isDigit())
            return {};
    return QDate(texto.mid(4, 4).toInt(), texto.mid(2, 2).toInt(), texto.left(2).toInt());
}

QString DDMMAAAA(const QDate& f) {
    if (!f.isValid())
        return {};
    return QStringLiteral("%1%2%3")
        .arg(f.day(), 2, 10, QChar(u'0'))
        .arg(f.month(), 2, 10, QChar(u'0'))
        .arg(f.year(), 4, 10, QChar(u'0'));
}

QPoint PosicionCalendario(QPoint esquina, QSize pantalla) {
    return {std::max(0, std::min(esquina.x() + 1, pantalla.width() - kAnchoCalendario)),
            std::max(0, std::min(esquina.y() + 1, pantalla.height() - kAltoCalendario))};
}
