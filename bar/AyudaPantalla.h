#pragma once
// The screen help of a window (the bar's help button): the help document of
// the product and window, fetched again from the download server on each
// request into the product's help folder and shown; an earlier copy is shown
// when the server cannot be reached.

#include <QString>

#include <functional>

// The server folder and file name of a window's help document.
struct TDocumentoAyuda {
    QString carpeta; // "/AYUDAPROGRAMAS" or "/AYUDAPROGRAMAS/<product>"
    QString fichero;
};
TDocumentoAyuda DocumentoAyuda(const QString& producto, const QString& ventana, bool zavo);

class TAyudaPantalla {
public:
    QString Producto = QStringLiteral("QBXIMP");
    bool Zavo = false;
    // The product's help folder ("<root>/<product>/AYUDA").
    QString CarpetaAyuda;
    // Fetches carpeta/fichero into destino: 0 done, 1 no connection, 2 no
    // such folder, 3 cancelled, above 1000 the transfer failed. The program
    // gives the download server's (DescargaDesdeServidor in services/).
    std::function<int(const QString& carpeta, const QString& fichero, const QString& destino)>
        Descargar;
    // No download server is configured: nothing is asked of it, an earlier
    // copy is shown, and without one the user is told there is no server.
    bool SinServidor = false;
    // Shows a PDF file (the PDF display or the workstation's reader).
    std::function<void(const QString& fichero)> MostrarPdf;

    // The help of window `ventana`; returns the file shown (empty: none).
    QString GenerarAyuda(const QString& ventana);
};
