/*
 * Reads numbers from text and writes them as Spanish text. The formatters take unsigned digits
 * with a point from DigitosSinExponente, split them there, work on the integer and decimal parts
 * as separate strings and put the sign in front last. FormatearNumero and FormatearDecimales are
 * fixed calls of FormatearValor, which cuts decimals, while PesetasaEuros rounds first with
 * Redondear. No state is kept between calls.
 */
#include "common/Numeros.h"

#include "platform/NumeroEs.h"

#include <cmath>

namespace {

// The general text of the formatter: very large or very small values in
// fixed notation with at most 5 decimals.
QString TextoGeneral(double x, int significativas) {
    return DigitosSinExponente(x, significativas, 5);
}

QString AgruparMiles(const QString& digitos) {
    QString r;
    const qsizetype n = digitos.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A point goes in when the digits still to write are a multiple of three: "1234567" gets
        // one at i = 1 and i = 4, giving "1.234.567". A sign would be counted as a digit, so
        // callers add it afterwards.
        if (i > 0 && (n - i) % 3 == 0)
            r += kSeparadorMiles;
        r += digitos[i];
    }
    return r;
}

bool SoloCeros(const QString& a, const QString& b) {
    for (QChar c : a + b)
        if (c != u'0')
            return false;
    return true;
}

} // namespace

double Redondear(int decimales, double x) {
    const double factor = std::pow(10.0, decimales);
    const double v = x * factor;
    // The binary product decides the halves: 1.005 * 100 is slightly below 100.5, so two decimals
    // give 1.00, not 1.01.
    return std::trunc(x >= 0 ? v + 0.5 : v - 0.5) / factor;
}

int RedondearExceso(double x) {
    const double entero = std::trunc(x);
    return int(entero == x ? entero : entero + 1);
}

int TextoaEntero(const QString& texto) {
    bool ok = false;
    // The whole text must be a number within int range; "12a" or "3000000000" gives 0.
    const int v = texto.trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

double TextoaReal(const QString& texto) {
    bool ok = false;
    const double v = platform::parseEs(texto, &ok);
    return ok ? v : 0.0;
}

double DecimalXSaReal(const QString& valor) {
    bool ok = false;
    const double v = platform::parseC(valor.trimmed(), &ok);
    return ok ? v : 0.0;
}

QString FormatearValor(int decimales, const QString& separador, bool miles, int anchoEntero,
                       double x) {
    const QString general = TextoGeneral(x, 12);
    const qsizetype punto = general.indexOf(u'.');
    QString entero = punto < 0 ? general : general.left(punto);
    const QString fraccion = punto < 0 ? QString() : general.mid(punto + 1, 5);
    // A whole number has an empty fraction, so 99 becomes 0 and no separator is written.
    if (decimales == 99)
        decimales = int(fraccion.size());
    if (anchoEntero != 0) {
        // Cutting keeps the leftmost digits (12345 in width 3 gives "123"). This comes before
        // grouping, so the points are not counted in the width.
        entero = entero.size() > anchoEntero ? entero.left(anchoEntero)
                                             : entero.rightJustified(anchoEntero, u'0');
    }
    if (miles)
        entero = AgruparMiles(entero);
    QString texto = entero;
    if (decimales > 0) {
        if (separador.isEmpty())
            texto += kSeparadorDecimal;
        else if (separador != u"0")
            texto += separador;
        texto += fraccion.left(decimales).leftJustified(decimales, u'0');
    }
    // A value that writes as zero carries no sign.
    const bool negativo = x < 0 && !SoloCeros(general.left(punto < 0 ? general.size() : punto),
                                              fraccion.left(qMax(decimales, 0)));
    return negativo ? u'-' + texto : texto;
}

QString FormatearNumero(double x) {
    return FormatearValor(99, QString(), true, 0, x);
}

QString FormatearDecimales(int decimales, double x) {
    return FormatearValor(decimales, QString(), true, 0, x);
}

QString PesetasaEuros(int decimales, bool miles, double pesetas) {
    // Rounding comes before the text is made, so the sign test sees the rounded amount: 100
    // pesetas are 0.601 euros, rounded to 0.6 and padded below to "0,60".
    const double euros = Redondear(decimales, pesetas / kPesetasPorEuro);
    const QString general = TextoGeneral(euros, 15);
    const qsizetype punto = general.indexOf(u'.');
    QString entero = punto < 0 ? general : general.left(punto);
    QString fraccion = punto < 0 ? QString() : general.mid(punto + 1, 5);
    const bool negativo = euros < 0 && !SoloCeros(entero, fraccion);
    if (miles)
        entero = AgruparMiles(entero);
    if (decimales == 2 || decimales == 3)
        fraccion = fraccion.leftJustified(decimales, u'0');
    QString texto = entero;
    if (!fraccion.isEmpty())
        texto += kSeparadorDecimal + fraccion;
    return negativo ? u'-' + texto : texto;
}

bool VarianteConValor(const QVariant& valor) {
    if (valor.isNull())
        return false;
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return valor.toLongLong() != 0;
    case QMetaType::QString:
        return !valor.toString().trimmed().isEmpty();
    default:
        return true;
    }
}
