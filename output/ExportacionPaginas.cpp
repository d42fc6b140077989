/*
 * Turns pages of placed elements into RTF bytes or a spreadsheet file, and starts the program that
 * opens the result. Both exports take just the elements esTexto accepts and order them by their
 * place; other elements leave no trace. PaginasARtf hands its bytes back for the caller to store,
 * while PaginasAHoja writes the file at the given path itself. AbrirExportacion works on a file
 * already on disk and picks the program by its extension.
 */
#include "output/ExportacionPaginas.h"

#include "common/HojaXlsx.h"
#include "common/Numeros.h"

#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace {

// RTF measures in twips, 1440 to the inch of 25.4 mm: an A4 width of 210 mm gives 11905.5, rounded
// to 11906.
int twips(double mm) { return int(std::lround(mm * 1440.0 / 25.4)); }

// RTF text: control characters escaped, anything outside ASCII as \uN.
QByteArray textoRtf(const QString& s) {
    QByteArray r;
    for (QChar c : s) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}')
            r += '\\' + QByteArray(1, char(u));
        else if (u == '\n')
            r += "\\line ";
        else if (u == '\t')
            r += "\\tab ";
        else if (u < 0x20)
            continue;
        else if (u < 0x80)
            r += char(u);
        else
            r += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
    return r;
}

// The font table and the text loop of PaginasARtf must share this filter: a family left out of the
// table would get index -1.
bool esTexto(const platform::ElementoPagina& e) {
    return (e.tipo == platform::ElementoPagina::Tipo::Texto || e.tipo == platform::ElementoPagina::Tipo::Memo) &&
           !e.texto.trimmed().isEmpty();
}

// The program that opens a file of that kind: the setting (environment)
// when it names one, else the first office program found on the PATH.
QString programaDe(const QString& ruta) {
    if (ruta.endsWith(".xlsx", Qt::CaseInsensitive))
        return ProgramaHojaCalculo();
    const QString ajuste = qEnvironmentVariable("QBX_PROCESADORTEXTOS");
    if (!ajuste.isEmpty()) {
        // The setting may be a full path or a bare program name. When it leads to neither, the
        // search goes on with the known names instead of failing.
        if (QFileInfo(ajuste).isExecutable())
            return ajuste;
        if (const QString p = QStandardPaths::findExecutable(ajuste); !p.isEmpty())
            return p;
    }
    for (const char* n : {"lowriter", "libreoffice", "soffice"})
        if (const QString p = QStandardPaths::findExecutable(n); !p.isEmpty())
            return p;
    return {};
}

} // namespace

QByteArray PaginasARtf(const QList<platform::Pagina>& paginas) {
    // Arial comes first because \deff0 makes font 0 the default. The families are gathered in a
    // pass of their own, since the font table has to precede the text that refers to it.
    QStringList familias{"Arial"};
    for (const platform::Pagina& p : paginas)
        for (const platform::ElementoPagina& e : p.elementos)
            if (esTexto(e) && !familias.contains(e.fuente.familia))
                familias << e.fuente.familia;
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (int i = 0; i < familias.size(); ++i)
        r += "{\\f" + QByteArray::number(i) + "\\fnil " + textoRtf(familias[i]) + ";}";
    r += "}\n";
    // The paper size is set once, from the first page, and holds for the whole document.
    const QSizeF tam = paginas.isEmpty() ? QSizeF(210, 297) : paginas.first().tamano;
    r += "\\paperw" + QByteArray::number(twips(tam.width())) + "\\paperh" + QByteArray::number(twips(tam.height())) +
         "\\margl0\\margr0\\margt0\\margb0\n";
    for (qsizetype n = 0; n < paginas.size(); ++n) {
        QList<const platform::ElementoPagina*> textos;
        for (const platform::ElementoPagina& e : paginas[n].elementos)
            if (esTexto(e))
                textos << &e;
        std::stable_sort(textos.begin(), textos.end(), [](auto* a, auto* b) {
            return a->caja.top() < b->caja.top() || (a->caja.top() == b->caja.top() && a->caja.left() < b->caja.left());
        });
        if (textos.isEmpty())
            r += "\\pard\\plain\\par\n"; // a page with no text keeps its place
        for (const platform::ElementoPagina* e : textos) {
            const char* alinea = e->alineacion == platform::Alineacion::Derecha ? "\\qr"
                               : e->alineacion == platform::Alineacion::Centro  ? "\\qc"
                                                                                 : "\\ql";
            // \pvpg and \phpg measure the position from the page's corner, and \pard\plain drops
            // the format of the text before, so bold does not carry over. \fs counts half points:
            // 10.5 points give \fs21. The space before the text ends the last control word;
            // without it, \fs20 followed by "15" would read as \fs2015.
            r += "\\pard\\plain\\pvpg\\phpg\\posx" + QByteArray::number(twips(e->caja.left())) + "\\posy" +
                 QByteArray::number(twips(e->caja.top())) + "\\absw" +
                 QByteArray::number(std::max(1, twips(e->caja.width()))) + alinea + "\\f" +
                 QByteArray::number(familias.indexOf(e->fuente.familia)) + "\\fs" +
                 QByteArray::number(int(std::lround(e->fuente.puntos * 2))) + (e->fuente.negrita ? "\\b" : "") +
                 (e->fuente.cursiva ? "\\i" : "") + ' ' + textoRtf(e->texto) + "\\par\n";
        }
        // No break after the last page, which would add a blank one.
        if (n + 1 < paginas.size())
            r += "\\page\n";
    }
    r += "}\n";
    return r;
}

// The columns are worked out over all the pages first, so a column means the same place on each of
// them.
bool PaginasAHoja(const QList<platform::Pagina>& paginas, const QString& ruta, QString* error) {
    // The columns: the left edges of every text, near ones joined.
    QList<double> bordes;
    for (const platform::Pagina& p : paginas)
        for (const platform::ElementoPagina& e : p.elementos)
            if (esTexto(e))
                bordes << e.caja.left();
    std::sort(bordes.begin(), bordes.end());
    QList<double> columnas;
    // The distance is taken from the column's first edge, not from the previous edge, so a run of
    // close edges cannot stretch one column: 10, 12 and 14 give columns at 10 and 14.
    for (double b : bordes)
        if (columnas.isEmpty() || b - columnas.last() > 3.0)
            columnas << b;
    auto columnaDe = [&](double x) {
        int c = 0;
        for (int i = 0; i < columnas.size(); ++i)
            if (columnas[i] <= x + 3.0)
                c = i;
        return c + 1;
    };
    // Thousands need their dots: "1.234,56" becomes a number, while "2024" stays text.
    static const QRegularExpression importe("^-?\\d{1,3}(\\.\\d{3})*(,\\d+)?$");
    try {
        THojaCalc hoja(thcOpenOffice, false);
        int fila = 0;
        for (const platform::Pagina& p : paginas) {
            QList<const platform::ElementoPagina*> textos;
            for (const platform::ElementoPagina& e : p.elementos)
                if (esTexto(e))
                    textos << &e;
            std::stable_sort(textos.begin(), textos.end(),
                             [](auto* a, auto* b) { return a->caja.top() < b->caja.top(); });
            // Far above any page, so the first text of each page opens a row.
            double arriba = -1e9;
            QHash<int, QString> celdas;
            // Writes the gathered cells into the current row, so it has to run before the row
            // number moves on.
            auto volcar = [&] {
                if (celdas.isEmpty())
                    return;
                QList<int> cols = celdas.keys();
                std::sort(cols.begin(), cols.end());
                for (int c : cols) {
                    const QString t = celdas.value(c).trimmed();
                    if (importe.match(t).hasMatch())
                        hoja.SendNumber(fila, c, TextoaReal(t));
                    else
                        hoja.SetCellText(fila, c, "'" + t);
                }
                celdas.clear();
            };
            for (const platform::ElementoPagina* e : textos) {
                // Measured from the first text of the row: with tops 10, 11 and 11.6 the third
                // starts a new row, being 1.6 below the first.
                if (e->caja.top() - arriba > 1.5) {
                    volcar();
                    ++fila;
                    arriba = e->caja.top();
                }
                // Texts that fall in the same row and column are joined with a space.
                QString& celda = celdas[columnaDe(e->caja.left())];
                celda += (celda.isEmpty() ? "" : " ") + QString(e->texto).replace('\n', ' ');
            }
            // The last row of a page has no later text to trigger its writing.
            volcar();
            ++fila; // an empty row between pages
        }
        if (!hoja.SaveDocAs(ruta)) {
            if (error)
                *error = hoja.ErrorGrabacion();
            return false;
        }
    } catch (const EHojaCalc& e) {
        if (error)
            *error = e.Mensaje();
        return false;
    }
    return true;
}

TAbrirExportacion& AbrirExportacion() {
    // Built on the first call and handed out by reference, so a replacement stays in force for the
    // rest of the run.
    static TAbrirExportacion abrir = [](const QString& ruta, QString* error) {
        const QString programa = programaDe(ruta);
        if (programa.isEmpty()) {
            if (error)
                *error = "No hay ningún programa en este puesto para abrir el fichero " + QFileInfo(ruta).fileName();
            return false;
        }
        // Success means that the program started, not that it could read the file.
        if (!QProcess::startDetached(programa, {ruta})) {
            if (error)
                *error = "No se ha podido abrir el fichero con " + programa;
            return false;
        }
        return true;
    };
    return abrir;
}
