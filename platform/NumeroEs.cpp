#include "platform/NumeroEs.h"

#include <QRegularExpression>
#include <cmath>

namespace platform {
namespace {

// Round half away from zero at `decimals` places, correcting the binary
// representation error first (2.675 is stored as 2.67499999...).
QString fixed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    scaled = std::round(scaled * 1e6) / 1e6; // absorb representation noise
    scaled = std::round(scaled);
    QString s = QString::number(scaled / scale, 'f', decimals);
    if (s.startsWith('-') && s.mid(1).count(QRegularExpression("[1-9]")) == 0)
        s.remove(0, 1); // no "-0,00"
    return s;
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

} // namespace platform
