/*
 * Extracts the plain text of an RTF document in one pass over its characters; a text that is not
 * RTF comes back unchanged. A stack holds the settings of each open group: '{' copies the top
 * entry and '}' drops it, so a change ends with its group. Bytes given in hex gather in a buffer
 * that is decoded before other output is added, which keeps the text in order.
 */
#include "platform/RtfTexto.h"

#include "platform/Cp1252.h"

#include <QByteArray>
#include <QSet>
#include <vector>

namespace platform {

namespace {

// Destinations whose text is not part of the document's text.
const QSet<QString>& DestinosOcultos() {
    // Of a field, the instruction (fldinst) is hidden, while its result (fldrslt) is not listed
    // and so stays in the text.
    static const QSet<QString> d = {
        "fonttbl",  "colortbl",   "stylesheet", "info",       "pict",        "object",
        "header",   "footer",     "headerl",    "headerr",    "headerf",     "footerl",
        "footerr",  "footerf",    "footnote",   "annotation", "listtable",   "listoverridetable",
        "rsidtbl",  "themedata",  "colorschememapping", "latentstyles", "datastore", "xmlnstbl",
        "generator", "filetbl",   "revtbl",     "pgdsctbl",   "bkmkstart",   "bkmkend",
        "fldinst",  "datafield",  "mmathPr",    "wgrffmtfilter", "nonshppict", "shppict",
        "template", "background",
    };
    return d;
}

struct Estado {
    // Nothing sets this back to false: text reappears only when the group closes, and inner groups
    // inherit it.
    bool oculto = false;
    int saltoUnicode = 1; // characters that follow \uN in the ANSI form (\ucN)
};

} // namespace

bool EsRtf(const QString& texto) {
    int i = 0;
    while (i < texto.size() && texto[i].isSpace())
        ++i;
    return texto.mid(i, 5) == QLatin1String("{\\rtf");
}

QString RtfATexto(const QString& rtf) {
    if (!EsRtf(rtf))
        return rtf;
    QString salida;
    QByteArray bytes; // pending \'hh bytes, decoded together
    auto volcar = [&] {
        if (!bytes.isEmpty()) {
            salida += fromCp1252(bytes);
            bytes.clear();
        }
    };
    std::vector<Estado> pila{Estado()};
    int saltar = 0; // ANSI characters still to skip after \uN
    const int n = int(rtf.size());
    int i = 0;
    // A symbol counts as one character against `saltar`, even when it would write the two of a
    // line end.
    auto escribir = [&](const QString& s) {
        if (pila.back().oculto)
            return;
        if (saltar > 0) {
            --saltar;
            return;
        }
        volcar();
        salida += s;
    };
    while (i < n) {
        const QChar c = rtf[i];
        if (c == '{') {
            volcar();
            pila.push_back(pila.back());
            // The "\*" is only looked at, not consumed; the next turn reads it as a control symbol
            // and sets the same flag.
            ++i;
            // "{\*\destination ...}": an ignorable destination.
            if (rtf.mid(i, 2) == QLatin1String("\\*"))
                pila.back().oculto = true;
            continue;
        }
        if (c == '}') {
            volcar();
            // The first entry is never dropped, so a surplus '}' leaves pila.back() valid.
            if (pila.size() > 1)
                pila.pop_back();
            saltar = 0;
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i; // line ends in the source are not text
            continue;
        }
        if (c != '\\') {
            if (pila.back().oculto) {
                ++i;
                continue;
            }
            if (saltar > 0) {
                --saltar;
                ++i;
                continue;
            }
            volcar();
            salida += c;
            ++i;
            continue;
        }
        // Control word or symbol.
        ++i;
        if (i >= n)
            break;
        const QChar s = rtf[i];
        if (!s.isLetter()) {
            ++i;
            if (s == '\'') {
                const bool ok = i + 2 <= n;
                bool hex = false;
                // "\'e9" gives 233, kept as a byte until the next flush. The two places are passed
                // over even when they are not hex digits.
                const int v = ok ? rtf.mid(i, 2).toInt(&hex, 16) : 0;
                i += 2;
                if (hex && !pila.back().oculto) {
                    if (saltar > 0)
                        --saltar;
                    else
                        bytes.append(char(v));
                }
            } else if (s == '\\' || s == '{' || s == '}') {
                escribir(QString(s));
            } else if (s == '~') {
                escribir(QString(QChar(0x00A0)));
            } else if (s == '_') {
                escribir(QString(QChar(0x2011)));
            } else if (s == '\r' || s == '\n') {
                // Of a "\r\n" pair only the '\r' is taken here; the '\n' is then dropped as a line
                // end of the source.
                escribir(QStringLiteral("\r\n"));
            } else if (s == '*') {
                pila.back().oculto = true;
            }
            // \- (optional hyphen) and the rest write nothing.
            continue;
        }
        const int ini = i;
        while (i < n && rtf[i].isLetter() && i - ini < 32)
            ++i;
        const QString palabra = rtf.mid(ini, i - ini);
        bool hayParametro = false;
        int parametro = 0;
        if (i < n && (rtf[i] == '-' || rtf[i].isDigit())) {
            const int p0 = i;
            ++i;
            while (i < n && rtf[i].isDigit() && i - p0 < 11)
                ++i;
            parametro = rtf.mid(p0, i - p0).toInt(&hayParametro);
        }
        if (i < n && rtf[i] == ' ')
            ++i; // the delimiting blank belongs to the control word
        if (DestinosOcultos().contains(palabra)) {
            pila.back().oculto = true;
            continue;
        }
        // The data may contain braces and backslashes, which would upset the stack if they were
        // parsed.
        if (palabra == "bin" && hayParametro) {
            i += qMax(0, parametro); // binary data
            continue;
        }
        // Words that match nothing in this chain, such as formatting, write nothing. A row "a\cell
        // b\cell\row" gives a, tab, b, tab and a line end.
        if (palabra == "par" || palabra == "line" || palabra == "row" || palabra == "sect" ||
            palabra == "page")
            escribir(QStringLiteral("\r\n"));
        else if (palabra == "tab" || palabra == "cell")
            escribir(QStringLiteral("\t"));
        else if (palabra == "emdash")
            escribir(QString(QChar(0x2014)));
        else if (palabra == "endash")
            escribir(QString(QChar(0x2013)));
        else if (palabra == "bullet")
            escribir(QString(QChar(0x2022)));
        else if (palabra == "lquote")
            escribir(QString(QChar(0x2018)));
        else if (palabra == "rquote")
            escribir(QString(QChar(0x2019)));
        else if (palabra == "ldblquote")
            escribir(QString(QChar(0x201C)));
        else if (palabra == "rdblquote")
            escribir(QString(QChar(0x201D)));
        else if (palabra == "uc" && hayParametro)
            pila.back().saltoUnicode = qMax(0, parametro);
        else if (palabra == "u" && hayParametro) {
            if (!pila.back().oculto) {
                volcar();
                salida += QChar(char16_t(parametro < 0 ? parametro + 65536 : parametro));
                saltar = pila.back().saltoUnicode;
            }
        }
    }
    // Pending bytes go out before the ending is tested, so a last "\'e9" after a paragraph mark
    // keeps that mark in the text.
    volcar();
    // The closing paragraph mark of the document is no line of text.
    if (salida.endsWith(QLatin1String("\r\n")))
        salida.chop(2);
    return salida;
}

} // namespace platform
