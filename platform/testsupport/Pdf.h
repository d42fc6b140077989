#pragma once
// The text of a PDF as pdftotext (poppler-utils) reads it, for tests that
// check where the values of a written document stand.

#include <QProcess>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace pruebas {

// The whole text; with conDisposicion the physical layout is kept (columns
// stay side by side). Empty when the file cannot be read.
inline QString TextoPdf(const QString& ruta, bool conDisposicion = true) {
    QProcess p;
    QStringList args;
    if (conDisposicion)
        args << "-layout";
    args << ruta << "-";
    p.start("pdftotext", args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Number of pages (pdfinfo); 0 when the file cannot be read.
inline int PaginasPdf(const QString& ruta) {
    QProcess p;
    p.start("pdfinfo", {ruta});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return 0;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (l.startsWith("Pages:"))
            return l.mid(6).trimmed().toInt();
    return 0;
}

// The pages of the pictures the document draws, one entry per picture
// (pdfimages -list); empty when the file cannot be read.
inline QList<int> ImagenesPdf(const QString& ruta) {
    QProcess p;
    p.start("pdfimages", {"-list", ruta});
    QList<int> r;
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return r;
    const QStringList lineas = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (int i = 2; i < lineas.size(); ++i) // two lines of headings
        r << lineas[i].simplified().section(' ', 0, 0).toInt();
    return r;
}

// One word of a page as pdftotext -bbox places it (points from the page's
// top left corner).
struct PalabraPdf {
    int pagina = 0;
    QString texto;
    QRectF caja;
};

// Every word of the document with its box, and the page sizes.
inline QList<PalabraPdf> PalabrasPdf(const QString& ruta, QList<QSizeF>* paginas = nullptr) {
    QProcess p;
    p.start("pdftotext", {"-bbox", ruta, "-"});
    QList<PalabraPdf> r;
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return r;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pag(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    static const QRegularExpression pal(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    int n = 0;
    for (const QString& linea : html.split('\n')) {
        if (auto m = pag.match(linea); m.hasMatch()) {
            ++n;
            if (paginas)
                *paginas << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
        } else if (auto w = pal.match(linea); w.hasMatch()) {
            QString t = w.captured(5);
            t.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
            r << PalabraPdf{n, t,
                            QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                   QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()))};
        }
    }
    return r;
}

} // namespace pruebas
