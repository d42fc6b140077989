#include "output/FormatoFicheros.h"

#include "common/Numeros.h"

#include <cmath>

namespace {

// An amount whose cents a 64-bit integer holds: not NaN, not infinite, and
// below 9e16 in absolute value (9.2e18 cents is the integer's limit).
bool CentimosRepresentables(double valor) {
    return std::isfinite(valor) && std::fabs(valor) < 9.0e16;
}

// Whole cents of an amount rounded with halves away from zero, as
// Redondear(2, x) does: trunc(x * 100 +/- 0.5).
qint64 Centimos(double valor) {
    // From 2^53 / 100 on, valor * 100 is no longer exact and would invent
    // cents (999999999999999 would become ...904): there the whole part and
    // the fraction are scaled apart.
    qint64 centimos = 0;
    if (CentimosUsuales(valor, centimos))
        return centimos;
    if (!CentimosRepresentables(valor))
        return 0; // the amount makers refuse it before they get here
    const double entero = std::trunc(valor);
    const double f = (valor - entero) * 100.0;
    return qint64(entero) * 100 + qint64(std::trunc(f >= 0 ? f + 0.5 : f - 0.5));
}

QString DigitosDecimales(int centimos, int decimales) {
    if (decimales <= 0)
        return {};
    QString d = QString::number(centimos).rightJustified(2, u'0');
    if (decimales <= 2)
        return d.left(decimales);
    return d + QString(decimales - 2, u'0');
}

void Marcar(bool* cabe, bool valor) {
    if (cabe)
        *cabe = valor;
}

// What an amount that no field can hold is written as: asterisks over the
// whole field, so that it can never be read as a figure.
QString ImporteRechazado(int ancho, int decimales, bool* cabe) {
    Marcar(cabe, false);
    return QString(qMax(ancho, 1) + qMax(decimales, 0), u'*');
}

} // namespace

qint64 ImporteEnCentimos(double valor) {
    return Centimos(valor);
}

bool EnteroCabe(qint64 valor, int ancho) {
    if (ancho <= 0)
        return true;
    return valor >= 0 && QString::number(valor).size() <= ancho;
}

void SepararImporte(double valor, qint64& entero, int& centimos) {
    const qint64 total = Centimos(valor);
    entero = total / 100;
    centimos = int(total < 0 ? -(total % 100) : total % 100);
}

QString ImporteaTexto(int ancho, int decimales, QChar signo, double valor, bool* cabe) {
    if (!CentimosRepresentables(valor))
        return ImporteRechazado(ancho, decimales, cabe);
    qint64 entero = 0;
    int centimos = 0;
    SepararImporte(valor, entero, centimos);
    // The sign is that of the rounded amount: -0.004 is written as zero.
    const bool negativo = entero < 0 || (entero == 0 && Centimos(valor) < 0);
    QString digitos = QString::number(entero < 0 ? -entero : entero);
    if (!negativo) {
        Marcar(cabe, digitos.size() <= ancho);
        digitos = digitos.rightJustified(ancho, u'0');
    } else {
        Marcar(cabe, digitos.size() <= ancho - 1);
        digitos = signo + digitos.rightJustified(ancho - 1, u'0');
    }
    return digitos + DigitosDecimales(centimos, decimales);
}

QString ImporteaTextoSigno(int ancho, int decimales, QChar positivo, double valor, QChar negativo,
                           bool* cabe) {
    if (!CentimosRepresentables(valor))
        return ImporteRechazado(ancho, decimales, cabe);
    const QChar signo = (decimales != 0 ? Centimos(valor) >= 0 : valor >= 0) ? positivo : negativo;
    QString digitos;
    QString cola;
    if (decimales != 0) {
        qint64 entero = 0;
        int centimos = 0;
        SepararImporte(valor, entero, centimos);
        digitos = QString::number(entero < 0 ? -entero : entero);
        cola = DigitosDecimales(centimos, decimales);
    } else {
        digitos = QString::number(std::fabs(valor), 'g', 15);
        digitos.replace(u'.', SeparadorDecimalActual());
    }
    Marcar(cabe, digitos.size() <= ancho - 1);
    return signo + digitos.rightJustified(ancho - 1, u'0') + cola;
}

QString ImporteaTextoSinSigno(int ancho, int decimales, double valor, bool* cabe) {
    if (!std::isfinite(valor))
        return ImporteRechazado(ancho, decimales, cabe);
    // The whole part and the decimal digits are both read from one text of
    // the value (12 significant digits), so they always agree, also where a
    // fraction of .995 or more would carry into the whole part.
    // Very large or very small values: the fixed form without its trailing zeros.
    const QString texto = DigitosSinExponente(valor, 12, 12);
    const qsizetype punto = texto.indexOf(u'.');
    QString entera = punto < 0 ? texto : texto.left(punto);
    QString fraccion = punto < 0 ? QString() : texto.mid(punto + 1);
    bool cabeEntera = true;
    if (ancho > 0) {
        cabeEntera = entera.size() <= ancho;
        entera = cabeEntera ? entera.rightJustified(ancho, u'0') : entera.left(ancho);
    }
    Marcar(cabe, cabeEntera && valor >= 0);
    if (decimales <= 0)
        fraccion.clear();
    else if (fraccion.size() > decimales)
        fraccion = fraccion.left(decimales);
    else
        fraccion = fraccion.leftJustified(decimales, u'0');
    return entera + fraccion;
}

QString RellenarEspacios(const QString& texto, int ancho) {
    if (ancho <= 0)
        return {};
    return texto.size() >= ancho ? texto.left(ancho) : texto.leftJustified(ancho, u' ');
}

QString Espacios(int n) {
    return n > 0 ? QString(n, u' ') : QString();
}

QString RepetirCaracter(QChar c, int n) {
    return n > 0 ? QString(n, c) : QString();
}

double TextoaImporte(const QString& texto, bool* ok) {
    if (ok)
        *ok = true;
    const QString f = FormatearTexto(texto, 8, 15).trimmed();
    if (f.isEmpty())
        return 0;
    QString c = f;
    c.replace(SeparadorDecimalActual(), u'.');
    bool bien = false;
    const double v = c.toDouble(&bien);
    if (!bien) {
        if (ok)
            *ok = false;
        return 0;
    }
    return v;
}
