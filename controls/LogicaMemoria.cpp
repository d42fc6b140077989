/*
 * Works on memo lines laid out as a text part followed by an amount column, and translates stored
 * memo values, fonts and colours. Columna and AnchoTexto split a line at the same place, and the
 * sums, the euro conversion and the cut depend on that. The functions keep no state: lines come in
 * and new ones go out.
 */
#include "controls/LogicaMemoria.h"

#include "common/Numeros.h"
#include "platform/RtfTexto.h"

#include <QTextDocument>

namespace {

// The amount column of a line: from character maxLongitud - 10 (1-based).
QString Columna(const QString& linea, int maxLongitud) { return linea.mid(std::max(0, maxLongitud - 11)); }

// With maxLongitud 60 the text part is 49 characters wide and the amount starts at index 49. At 11
// or less the text part is empty and the whole line counts as amount.
int AnchoTexto(int maxLongitud) { return std::max(0, maxLongitud - 11); }

} // namespace

double CalculoMemoria(const QStringList& lineas, int maxLongitud) {
    double suma = 0;
    for (const QString& l : lineas) {
        const QString col = Columna(l, maxLongitud);
        QString t = col;
        // "-1.500" is read as 1500 and then subtracted. The sign is looked for in the untouched
        // column, so it may stand before or after the figure.
        t.remove(u' ').remove(u'-').remove(u'.');
        const double v = TextoaReal(t);
        suma += col.contains(u'-') ? -v : v;
    }
    return suma;
}

QStringList EurosMemoria(const QStringList& lineas, int maxLongitud) {
    QStringList out;
    for (const QString& l : lineas) {
        QString t = Columna(l, maxLongitud);
        t.remove(u'.');
        const double v = TextoaReal(t.trimmed());
        if (v == 0) {
            out << l;
            continue;
        }
        const QString euros = PesetasaEuros(2, true, v).rightJustified(11, u' ');
        // Cut and padded to the same width, so that the amount starts in its column even when the
        // line was shorter.
        out << l.left(AnchoTexto(maxLongitud)).leftJustified(AnchoTexto(maxLongitud), u' ') + euros;
    }
    return out;
}

// "AA BB CC" with maxLongitud 30 has 30 - 8 - 11 = 11 free places for 2 blanks: each blank grows
// by 5, and the remaining 1 goes to the first gap, giving 19 characters. A line without blanks or
// without room comes back unchanged.
QString JustificarLinea(const QString& linea, int maxLongitud) {
    const int a = int(linea.size());
    const int b = int(linea.count(u' '));
    const int libre = maxLongitud - a - 11;
    const int q = b > 0 && libre > 0 ? libre / b : 0;
    const int r = b > 0 && libre > 0 ? libre % b : 0;
    QString t = linea;
    if (q > 0) {
        QString ancho;
        for (QChar c : t)
            ancho += c == u' ' ? QString(q + 1, u' ') : QString(c);
        t = ancho;
    }
    if (r > 0) {
        QString out;
        int quedan = r;
        for (int i = 0; i < t.size(); ++i) {
            if (quedan > 0 && i > 0 && t[i - 1] == u' ' && t[i] != u' ') {
                out += u' ';
                --quedan;
            }
            out += t[i];
        }
        t = out;
    }
    return t;
}

QString CortarLinea(const QString& linea, int maxLongitud) {
    const int ancho = AnchoTexto(maxLongitud);
    return linea.left(ancho).leftJustified(ancho, u' ');
}

// For lines "abc" and "" with y = 1 the result is 3 + 1 + 2 = 6.
int PosicionRelacionada(const QStringList& lineasRelacionado, int y) {
    int p = 0;
    for (int i = 0; i <= y && i < lineasRelacionado.size(); ++i)
        p += std::max<int>(1, int(lineasRelacionado[i].size()));
    return p + y + 1;
}

// The comparison is exact, so "Courier New" gives 0.
int IndiceFuente(const QString& fuente) {
    const char* fuentes[] = {"Courier", "Arial", "Verdana", "Times New Roman"};
    for (int i = 0; i < 4; ++i)
        if (fuente == QLatin1String(fuentes[i]))
            return i + 1;
    return 0;
}

QString FuenteDeIndice(int indice) {
    const char* fuentes[] = {"Courier", "Arial", "Verdana", "Times New Roman"};
    return indice >= 1 && indice <= 4 ? QString::fromLatin1(fuentes[indice - 1]) : QString();
}

int IndiceColor(TColor color) {
    if (color == 0)
        return 1;
    return color == 0x0000FF ? 2 : 3;
}

// Index 3 stands for every colour but black and red, so going through IndiceColor and back turns
// any of those into blue.
TColor ColorDeIndice(int indice) {
    switch (indice) {
    case 1:
        return 0;
    case 2:
        return 0x0000FF;
    default:
        return 0xFF0000;
    }
}

bool EsMemoriaEstilada(const QString& valor) {
    return valor.startsWith(QLatin1String("<!DOCTYPE HTML")) ||
           valor.startsWith(QLatin1String("<html"));
}

QString TextoMemoria(const QString& valor) {
    if (EsMemoriaEstilada(valor)) {
        QTextDocument d;
        d.setHtml(valor);
        return d.toPlainText();
    }
    // Line ends become "\n", the separator that the memo splits its lines by.
    if (platform::EsRtf(valor))
        return platform::RtfATexto(valor).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return valor;
}
