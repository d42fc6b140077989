#pragma once
// Showing a PDF to the user: every PDF the program makes for the user to
// look at goes through VisualizarPDF with a TDatosVisorPDF that names the
// file and the actions offered. Who shows it is installed by the program at
// start (the desktop's PDF reader or the viewer window, output/ventanas);
// tests install a recorder. Without one nothing is shown.

#include <QSet>
#include <QString>

#include <functional>

struct TDatosVisorPDF {
    QString FicheroPDF;
    int TipoPreview = 0; // 0 by the flags; 1 view and print; 9 view only; others all
    bool Grabar = false;
    bool Impresora = true;
    bool Excel = false;
    bool Mail = false;
    bool Acrobat = false;
    QString DirMail;
    QString Asunto;
    QString TitVentana;
    QString NombreDocumentoGrabar;
    bool VisorExterno = false;
    // The viewer is a window beside the program's, which stay usable while
    // it shows the document (a draft on screen); otherwise it waits until
    // the user closes it.
    bool AlLado = false;
};

void InicializarDatosVisorPDF(TDatosVisorPDF& Datos);

// Hands the file to whoever shows the PDFs. Returns what was done: 0
// nothing (no file, or nobody to show it), 1 handed to the external reader,
// 2 shown in the viewer.
int VisualizarPDF(const TDatosVisorPDF& Datos);

// Who shows the PDFs. Returns the previous one; an empty one restores the
// start (nobody).
using TMostrarPDF = std::function<int(const TDatosVisorPDF&)>;
TMostrarPDF InstalarMostrarPDF(TMostrarPDF f);
// Whether the file would go to the external reader.
bool UsaVisorExterno(const TDatosVisorPDF& Datos);

// Files the viewer windows of this process hold open: a PDF of that name is
// not written over while it is shown. The windows mark and unmark them.
const QSet<QString>& FicherosPDFEnUso();
void MarcarPDFEnUso(const QString& ruta, bool enUso);
