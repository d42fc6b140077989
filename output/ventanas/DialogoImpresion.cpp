/*
 * Prints a document through the system's print dialog. The job gives the dialog its starting
 * values, and the user's choices are read back from the same QPrinter before the pages are sent.
 * The result is false only when sending fails, with the reason in error if the caller passed one.
 */
#include "output/ventanas/DialogoImpresion.h"
#include "controls/DialogoModal.h"

#include "platform/paginas/Paginas.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

bool ImprimirConDialogo(const TTrabajoImpresion& t, QString* error) {
    QPrinter impresora(QPrinter::HighResolution);
    if (!t.impresora.isEmpty())
        impresora.setPrinterName(t.impresora);
    impresora.setDocName(t.documento.titulo);
    impresora.setCopyCount(qMax(1, t.copias));
    if (t.duplex)
        impresora.setDuplex(QPrinter::DuplexShortSide);
    TDialogoModal<QPrintDialog> dialogo(&impresora, QApplication::activeWindow());
    dialogo->setWindowTitle("Imprimir");
    // Keeps the range valid for a document without pages.
    dialogo->setMinMax(1, qMax(1, int(t.documento.paginas.size())));
    if (dialogo.exec() != QDialog::Accepted)
        return true; // the user chose not to print
    platform::DocumentoPaginas parte;
    parte.titulo = t.documento.titulo;
    const int total = int(t.documento.paginas.size());
    const bool rango = impresora.printRange() == QPrinter::PageRange;
    const int desde = rango && impresora.fromPage() > 0 ? impresora.fromPage() : 1;
    const int hasta = rango && impresora.toPage() > 0 ? impresora.toPage() : total;
    // Printer pages count from 1 and the list from 0: a range of 2 to 4 copies indexes 1 to 3. The
    // check against total keeps at() inside the list.
    for (int i = desde; i <= hasta && i <= total; ++i)
        parte.paginas.append(t.documento.paginas.at(i - 1));
    platform::SalidaDispositivo salida(&impresora);
    if (!platform::EnviarDocumento(parte, salida)) {
        if (error)
            *error = salida.Error();
        return false;
    }
    return true;
}
