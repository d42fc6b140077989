#pragma once
// The document report driver: documents produced many times from one
// layout (a certificate per recipient, a letter per party). A template is a
// layout file of our own (".MAQ", see platform/paginas/Maqueta.h; its first
// report is the template) loaded into the one document of the driver. The
// driver keeps a plan of the pages opened or copied into the document since
// it was last emptied: a copy of a template page is the document's next page
// "Pagina<n>", its components renamed "P<n>_" + name, so each copy keeps
// values of its own. Pages are prepared (drawn) into a prepared document,
// from scratch or added to what was prepared before, and output to the
// printer, to a PDF shown in the PDF display, to a PDF in a folder, to a mail
// or to the document store.
//
// Commands (Comando, Nombre, Valor); names of components take the current
// copy's prefix except in 22, 23 and 35:
//   0 "", page (empty "Pagina1")  open the page (name and page empty: empty
//                                 the document)
//   1, 11 text, text     set a text (notice when missing); 16, 21 silently
//   2 picture, file      load a picture (notice); 22 the same without notice
//   3 -, pages           prepare and print
//   4, 5, 9 -, "pages;address;subject;title;name for saving;*;*"  PDF shown
//   7 prefix, text       texts of the document by name prefix
//   8 frame or line, "0" hide / other show          10 duplex
//   12 -, "pages;folder;name;password;*;*"          PDF written into a folder
//   13, 14, 15, 19 the temporary subfolders of the draft driver
//   17 -, printer        18 notice           20 -, copies
//   23 component         hide it             24 dataset (none here: ignored)
//   27 page, template file or empty   copy a page into the document
//   28 memo, rich-text file           29 memo, text
//   30 group prefix, "0"/"1"  hide or show the current copy's components of
//                             that group
//   31 check box prefix, "*" tick / other clear, on the current copy
//   32 -, "pages;folder;name;password"  PDF of the prepared document
//   33 -, "pages;*"      prepare (with "*": added to the prepared pages)
//   34 -, "pages;name"   PDF of the prepared document to the document store
//   35 component         true when the document has it
// In the item lists, "*" in the clear place keeps the pages prepared before
// and "*" in the prepared place writes the prepared document as it is.
// After an output (3, 4, 5, 9, 12, 33, 34) the plan is emptied, and the
// document too when it held copies beyond its first page.

#include "output/InformeRave.h"

#include <QList>
#include <QString>

bool ComandoFastReport(int Comando, const QString& Nombre, const QString& Valor, bool Opcion = true);
// Loads Carpeta/Nombre.MAQ as the document (Carpeta empty: the product's
// REPORTS folder under the installation root). False, with
// ErrorFastReport(), when it is missing or not a layout; nothing changes.
bool CargarInformeFastReport(const QString& Nombre, const QString& Carpeta);
// Writes the document to <local root>/<product>/TEMP/<Documento or
// "Documento">.PDF (prepared afresh, or adding to the prepared pages without
// LimpiarPreparado, or as prepared with UsarPreparado), protects it with
// Clave when given and mails it. True when the mail was NOT sent (as
// EnviarEMail): a PDF that could not be written sends nothing and answers
// true after a notice.
bool EnviarInformeFastReport(const QString& Informe, const QString& Paginas, const QString& Documento,
                             const QString& Direccion, const QString& Clave, const QString& Asunto,
                             const QString& Mensaje, bool Preguntar, bool LimpiarPreparado,
                             bool UsarPreparado);

// One entry of the page plan.
struct TPaginasFastReport {
    QString Pagina;  // the page's name in the document
    int NPagina = 0;
    QString CopiaDe; // the plan page it was copied from; empty from a template file
    bool EsCopia = false;
    QString Prefijo; // "P<n>_" for a copy
};

// Why the last load or output failed (empty when it did not).
QString ErrorFastReport();
// The PDF the last PDF command wrote (empty when it wrote none).
QString UltimoPdfFastReport();
// The document as it stands, the plan, the current page and the prepared
// pages (tests and callers that look at them).
const platform::InformeMaqueta& DocumentoFastReport();
const QList<TPaginasFastReport>& PlanFastReport();
QString PaginaActualFastReport();
const QList<platform::Pagina>& PreparadoFastReport();
