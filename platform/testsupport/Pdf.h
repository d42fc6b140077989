#pragma once
// The text of a PDF as pdftotext (poppler-utils) reads it, for tests that
// check where the values of a written document stand.

#include <QProcess>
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

} // namespace pruebas
