#pragma once
// The draft report driver. Callers load a report project (a layout file of
// our own, ".MAQ", see platform/paginas/Maqueta.h) with CargarInformeRave
// and drive it with ComandoRave: open a report page, fill its texts, memos
// and pictures, show or hide its frames, and output it to the printer, to a
// PDF shown in the PDF display, to a PDF in a folder (optionally protected),
// to a mail, or join the PDFs of a temporary subfolder.
//
// Commands (Comando, Nombre, Valor):
//   0 report, page (empty "Pagina1")   open the page      1 text, text   set a text
//   2 picture, file (notice)   22 the same without notice
//   3 report, pages            print                4, 5, 9 report, items  PDF shown
//   7 prefix, text             texts of the page    8 graphic, "show[,quiet]"
//   10 report                  duplex               11 / 21 memo, text
//   12 report, "pages;folder;name;password"  PDF written into the folder
//   13 / 19 subfolder          create / empty it    14 / 15 subfolder, mail items
//   16 text, text (silent)     17 report, printer   18 paper bin
//   20 report, copies          23 band (hide)       24 subfolder, output name
//   34 report, "pages;name"    PDF to the document store
//   35 component               true when the current page has it
//
// PDFs shown go to the workstation's temporary folder (RutaTemporalesC) as
// "TPDF.PDF", or the caller's name for saving; a name that is taken (being
// shown, or that cannot be written) is retried with "A" appended, ten names
// in all. A PDF that could not be written is reported and never shown.

#include "platform/paginas/Maqueta.h"

#include <QString>

#include <functional>

bool ComandoRave(int Comando, const QString& Nombre, const QString& Valor, bool Opcion = true);
// Loads Carpeta/Nombre.MAQ (Carpeta empty: the product's folder under the
// installation root). False, with ErrorRave(), when it is missing or not
// a layout; nothing changes then.
bool CargarInformeRave(const QString& Nombre, const QString& Carpeta);
// Runs the report to the destination the last output command set and closes
// the project. False with ErrorRave() when nothing could be output.
bool EjecutarInformeRave(const QString& Nombre);
// Renders the report to <local root>/<product>/TEMP/<Documento or
// "Documento">.PDF, protects it with Clave when given and mails it. True
// when the mail was NOT sent (as EnviarEMail).
bool EnviarInformeRave(const QString& Informe, const QString& Paginas, const QString& Documento,
                       const QString& Direccion, const QString& Clave, const QString& Asunto,
                       const QString& Mensaje, bool Preguntar);

// Why the last load or output failed (empty when it did not).
QString ErrorRave();
// The PDF the last PDF command wrote (empty when it wrote none).
QString UltimoPdfRave();
// The project loaded, with the current state of its components.
const platform::ProyectoMaqueta& ProyectoRave();
// The folder of the temporary PDFs (RutaTemporalesC; a private temporary
// folder without an application object).
QString CarpetaTemporalRave();

// Printing: the program installs the print dialog of the windows
// (output/ventanas/DialogoImpresion.h); tests install a recorder. Without
// one there is no printer and printing fails. Returns the previous one.
struct TTrabajoImpresion {
    QString impresora;
    int copias = 1;
    bool duplex = false;
    int bandeja = 0;
    platform::DocumentoPaginas documento;
};
using TImprimirRave = std::function<bool(const TTrabajoImpresion&, QString* error)>;
TImprimirRave InstalarImpresionRave(TImprimirRave f);
// Shows a PDF written by command 4, 5 or 9 as the command's items ask
// (address, subject, window title, name for saving).
void MostrarPdfRave(int comando, const QString& fichero, const QString& valor);
// The printing installed (the document driver prints through it too).
const TImprimirRave& ImpresionRave();

// The document store of command 34 (the cloud store lives with the
// services); without one command 34 reports that it is not available.
using TSubirDocumentoRave = std::function<bool(const QString& ruta, const QString& nombre)>;
TSubirDocumentoRave& SubidaDocumentoRave();
