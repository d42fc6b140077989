/*
 * Functions that return new text and keep no state between calls. The short ones settle zero,
 * negative or empty arguments before handing the work to QString. SepararCampos and
 * AnadirAliasFiltro scan character by character with a flag that tells whether the position is
 * inside quotes.
 */
#include "common/Textos.h"

namespace {

bool EsDeIdentificador(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

QString EnteroConCeros(int valor, int ancho) {
    const QString digitos = QString::number(valor);
    if (ancho <= 0)
        return digitos;
    // The sign counts as a character here: -1234 in width 3 gives "-12".
    if (digitos.size() > ancho)
        return digitos.left(ancho);
    // A negative value keeps its sign in front of the zeros.
    if (valor < 0)
        return u'-' + digitos.mid(1).rightJustified(ancho - 1, u'0');
    return digitos.rightJustified(ancho, u'0');
}

QString Izquierda(const QString& texto, int n) {
    return n <= 0 ? QString() : texto.left(n);
}

QString Subcadena(const QString& texto, int desde, int n) {
    if (n < 0)
        return {};
    // A position below 1 is read as 1. For "abcdef", 3, 2 the start is index 2 and the result
    // "cd".
    const qsizetype inicio = desde < 1 ? 0 : desde - 1;
    if (inicio >= texto.size())
        return {};
    return n == 0 ? texto.mid(inicio) : texto.mid(inicio, n);
}

QString QuitarSeparadores(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (c != u'/' && c != u'.' && c != u'-')
            r += c;
    return r;
}

QString ReemplazarTexto(const QString& texto, const QString& viejo, const QString& nuevo) {
    // QString::replace with an empty search text would insert `nuevo` around every character.
    if (viejo.isEmpty())
        return texto;
    QString r = texto;
    return r.replace(viejo, nuevo);
}

int NumeroElementos(const QString& texto, const QString& separador, bool contarUltimoVacio) {
    if (separador.isEmpty())
        return (texto.isEmpty() && !contarUltimoVacio) ? 0 : 1;
    const int separadores = int(texto.count(separador));
    const qsizetype ultimo = texto.lastIndexOf(separador);
    // In "a;b;" the last separator is at 3, and 3 + 1 equals the size 4, so nothing follows it.
    const bool quedaTexto =
        ultimo < 0 ? !texto.isEmpty() : ultimo + separador.size() < texto.size();
    return separadores + ((quedaTexto || contarUltimoVacio) ? 1 : 0);
}

QString ExtraerElemento(const QString& texto, QChar separador, int indice) {
    if (indice < 0)
        return {};
    const QStringList partes = texto.split(separador);
    return indice < partes.size() ? partes[indice] : QString();
}

QStringList SepararCampos(const QString& texto, QChar separador, QChar comillas) {
    QStringList r;
    QString actual;
    bool dentro = false;
    for (QChar c : texto) {
        if (!comillas.isNull() && c == comillas) {
            // A doubled quote toggles twice and leaves no quote in the field; after an unclosed
            // one the rest of the text is a single field.
            dentro = !dentro;
            continue;
        }
        if (c == separador && !dentro) {
            r << actual;
            actual.clear();
            continue;
        }
        actual += c;
    }
    // Only the final empty field is dropped: "a;;" gives "a" and "".
    if (!actual.isEmpty() || r.isEmpty())
        r << actual;
    return r;
}

QString AnadirAliasFiltro(const QString& filtro, const QString& alias) {
    if (filtro.trimmed().isEmpty())
        return filtro;
    const QString o = QStringLiteral(" OR ");
    const QString y = QStringLiteral("AND ");
    QString r;
    r.reserve(filtro.size() * 2);
    const qsizetype n = filtro.size();
    bool enLiteral = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = filtro[i];
        r += c;
        if (c == u'\'') {
            // A doubled quote inside a literal toggles twice, so the scan is still inside
            // afterwards.
            enLiteral = !enLiteral;
            continue;
        }
        if (enLiteral)
            continue;
        // Before another "(" the alias waits for the innermost one, so "((A=1" becomes "((T.A=1".
        const bool siguienteAbre = i + 1 < n && filtro[i + 1] == u'(';
        if (c == u'(') {
            if (!siguienteAbre)
                r += alias;
            continue;
        }
        // " OR " and "AND " as words: the blank that ends them is the character
        // just copied.
        if (c == u' ' && !siguienteAbre && i + 1 < n) {
            const qsizetype inicioO = i + 1 - o.size();
            const qsizetype inicioY = i + 1 - y.size();
            const bool esO = inicioO >= 0 && filtro.mid(inicioO, o.size()) == o;
            // The character before "AND " is checked so that a name ending in those letters, such
            // as "BRAND ", is not taken for the operator. Both operators match in capitals only.
            const bool esY = inicioY >= 0 && filtro.mid(inicioY, y.size()) == y &&
                             (inicioY == 0 || !EsDeIdentificador(filtro[inicioY - 1]));
            if (esO || esY)
                r += alias;
        }
    }
    // The first name has no operator before it. A filter that starts with "(" already got its
    // alias inside the parenthesis.
    if (!r.startsWith(u'('))
        r.prepend(alias);
    return r;
}

QString IncluirBarra(const QString& ruta) {
    if (ruta.isEmpty() || ruta.endsWith(u'\\') || ruta.endsWith(u'/'))
        return ruta;
    const bool formaWindows = ruta.contains(u'\\') && !ruta.contains(u'/');
    return ruta + (formaWindows ? u'\\' : u'/');
}
