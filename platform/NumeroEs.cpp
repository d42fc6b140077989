#include "platform/NumeroEs.h"

#include <QRegularExpression>
#include <cmath>

namespace platform {
namespace {

// From 1e13 on 15 figures no longer reach the cents: an amount in cents
// keeps them while a double holds every cent (2^53 of them).
bool largeCents(double value) {
    if (!std::isfinite(value) || std::fabs(value) < 1e13 || std::fabs(value) >= 9e13)
        return false;
    return std::nearbyint(value * 100) / 100 == value;
}

// The value's decimal digits: the shortest text of 15 significant digits
// (2.675, stored as 2.67499999..., reads "2.675"; every amount of up to 15
// digits reads as written), without an exponent.
QString decimalText(double value) {
    if (largeCents(value))
        return QString::number(value, 'f', 2);
    QString s = QString::number(value, 'g', 15);
    if (s.contains('e'))
        s = std::fabs(value) >= 1 ? QString::number(value, 'f', 0) : QString::number(value, 'f', 20);
    return s;
}

// Round half away from zero at `decimals` places, on the decimal digits
// themselves: no scaling, so no digit of a large amount is lost.
QString fixed(double value, int decimals) {
    if (!std::isfinite(value))
        return QString::number(value);
    QString s = decimalText(value);
    const bool negative = s.startsWith('-');
    if (negative)
        s.remove(0, 1);
    const qsizetype point = s.indexOf('.');
    QString intPart = point < 0 ? s : s.left(point);
    QString frac = point < 0 ? QString() : s.mid(point + 1);
    const bool up = frac.size() > decimals && frac[decimals] >= '5';
    frac = frac.left(decimals).leftJustified(decimals, '0');
    QString digits = intPart + frac;
    if (up) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digits.prepend('1');
    }
    intPart = digits.left(digits.size() - decimals);
    frac = digits.right(decimals);
    while (intPart.size() > 1 && intPart.startsWith('0'))
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = "0";
    QString r = decimals > 0 ? intPart + "." + frac : intPart;
    if (negative && r.count(QRegularExpression("[1-9]")) > 0)
        r.prepend('-'); // no "-0,00"
    return r;
}

} // namespace

QString formatC(double value, int decimals) { return fixed(value, decimals); }

QString formatEs(double value, int decimals, bool thousands) {
    QString s = fixed(value, decimals);
    QString sign;
    if (s.startsWith('-')) {
        sign = "-";
        s.remove(0, 1);
    }
    QString intPart = s.section('.', 0, 0);
    const QString frac = s.contains('.') ? s.section('.', 1) : QString();
    if (thousands) {
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, '.');
    }
    return sign + intPart + (frac.isEmpty() ? QString() : "," + frac);
}

double parseEs(const QString& text, bool* ok) {
    static const QRegularExpression re(
        R"(^\s*([+-]?)(\d{1,3}(?:\.\d{3})+|\d+)?(?:,(\d+))?\s*$)");
    const auto m = re.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
        if (ok)
            *ok = false;
        return 0.0;
    }
    QString c = m.captured(2).remove('.');
    if (c.isEmpty())
        c = "0";
    if (!m.captured(3).isEmpty())
        c += "." + m.captured(3);
    bool good = false;
    double v = c.toDouble(&good); // QString::toDouble uses the C locale
    if (ok)
        *ok = good;
    return m.captured(1) == "-" ? -v : v;
}

double parseC(const QString& text, bool* ok) {
    bool good = false;
    const double v = text.trimmed().toDouble(&good);
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

QString DigitosFijos(double x, int decimales) {
    QString texto = QString::number(x, 'f', decimales);
    if (texto.contains(u'.')) {
        while (texto.endsWith(u'0'))
            texto.chop(1);
        if (texto.endsWith(u'.'))
            texto.chop(1);
    }
    return texto;
}

QString DigitosSinExponente(double x, int significativas, int decimalesFijos) {
    if (significativas >= 15 && decimalesFijos >= 2 && largeCents(x))
        return QString::number(std::fabs(x), 'f', 2);
    const QString texto = QString::number(std::fabs(x), 'g', significativas);
    return texto.contains(u'e') ? DigitosFijos(std::fabs(x), decimalesFijos) : texto;
}

} // namespace platform
