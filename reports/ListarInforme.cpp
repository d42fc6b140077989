// The outputs of TInforme: the rows are opened, laid out on the page engine
// and sent to the preview, the printer, a PDF file or a mail.

#include "reports/Informe.h"

#include "app/Aplicacion.h"
#include "bar/FormasDatos.h"
#include "common/Correo.h"
#include "data/Acceso.h"
#include "data/Cursor.h"
#include "platform/ClientDataSet.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "reports/FilasInforme.h"
#include "reports/MaquetaInforme.h"
#include "reports/SalidaBandas.h"
#include "reports/VentanaEMail.h"
#include "reports/VentanaPreview.h"
#include "common/MostrarPDF.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>

namespace {

// The sort order of an in-memory dataset: the index "Ordenacion".
void OrdenarDataSet(TClientDataSet& ds, const QString& Indice) {
    if (Indice.isEmpty())
        return;
    ds.DeleteIndex("Ordenacion");
    if (Indice.contains('-')) {
        const QString campos = Indice.mid(1);
        ds.AddIndex("Ordenacion", campos, platform::ixDescending | platform::ixCaseInsensitive);
    } else {
        ds.AddIndex("Ordenacion", QString(Indice).replace(',', ';'), platform::ixCaseInsensitive);
    }
    ds.SetIndexName("Ordenacion");
}

} // namespace

std::unique_ptr<TFilasInforme> TInforme::abrirFilas(const QString& Indice) {
    error_.clear();
    try {
        if (FicheroDataSet) {
            OrdenarDataSet(*FicheroDataSet, Indice);
            return std::make_unique<TFilasDataSet>(*FicheroDataSet);
        }
        std::unique_ptr<TCursor> q = AccesoDatos().AbrirCursor(Fichero, PeticionInforme(Indice));
        if (!q) {
            error_ = QString("El fichero %1 no se puede listar").arg(Fichero);
            return nullptr;
        }
        return std::make_unique<TFilasConsulta>(std::move(q));
    } catch (const std::exception& e) {
        error_ = QString::fromUtf8(e.what());
        return nullptr;
    }
}

bool TInforme::ListarEn(platform::DestinoPaginas& destino, const QString& Indice) {
    errorCreacion_ = false;
    std::unique_ptr<TFilasInforme> filas = abrirFilas(Indice);
    if (!filas)
        return false;
    if (tipoInforme_ == tiFastReport) {
        TSalidaBandas bandas(*this);
        if (!bandas.Ejecutar(*filas, destino)) {
            errorCreacion_ = bandas.ErrorCreacion();
            error_ = bandas.Error();
            return false;
        }
        return true;
    }
    TMaquetaInforme maqueta(*this, destino);
    if (!maqueta.Ejecutar(*filas)) {
        if (error_.isEmpty())
            error_ = destino.Error();
        return false;
    }
    return true;
}

bool TInforme::listarPdf(int Tipo, const QString& Indice) {
    // The attachment of the mail before is done with.
    platform::removeDocumentFolderOf(pdfCorreo_);
    pdfCorreo_.clear();
    const QString ruta = Tipo == kSalidaPdfRuta ? RutaPDF : NombrePdfTemporal();
    ultimoPdf_.clear();
    if (ruta.isEmpty()) {
        platform::dialogos().aviso("No se ha podido generar el documento PDF",
                                   "No se puede crear la carpeta temporal");
        return false;
    }
    const bool mail = Tipo == 5 || Tipo == 24 || Tipo == 27;
    if (Tipo != kSalidaPdfRuta)
        platform::dialogos().abrirMensajeProceso(mail ? "Preparando documento adjunto..."
                                                      : "Generando documento PDF...",
                                                 false);
    platform::SalidaPdf pdf(ruta);
    const bool bien = ListarEn(pdf, Indice);
    if (Tipo != kSalidaPdfRuta)
        platform::dialogos().cerrarMensajeProceso();
    if (!bien) {
        if (Tipo != kSalidaPdfRuta)
            platform::removeDocumentFolderOf(ruta);
        platform::dialogos().aviso(errorCreacion_ ? "Error al crear el Report" : "No se ha podido generar el documento PDF",
                                   error_);
        return false;
    }
    ultimoPdf_ = ruta;
    // A PDF shown by the external reader stays while the reader may have it
    // open: the sweep of the next open takes it.
    if (mail)
        pdfCorreo_ = ruta;
    if (Tipo == 3 || Tipo == 23) {
        TDatosVisorPDF datos;
        datos.FicheroPDF = ruta;
        VisualizarPDF(datos);
        return true;
    }
    if (!mail)
        return true;
    if (Asunto.isEmpty())
        Asunto = Titulo;
    if (VentanaCorreo) {
        TFormularioEMail_2015 f;
        f.Mail = EMail;
        f.Asunto = Asunto;
        f.Mensaje = Mensaje;
        f.Execute(QApplication::activeWindow());
        EMail = f.Mail;
        Asunto = f.Asunto;
        Mensaje = f.Mensaje;
        if (!f.Enviar)
            return true;
    }
    return !EnviarEMail(EMail, Asunto, Mensaje, ruta);
}

void AbrirRegistroInforme(int opcion, const QStringList& claves) {
    TAplicacion* a = ObtenerAplicacion();
    if (!a || opcion == 0)
        return;
    a->ValorClaveInformaAccesible.fill(QString());
    for (int k = 0; k < qMin(6, int(claves.size())); ++k)
        a->ValorClaveInformaAccesible[k] = claves.at(k);
    a->VieneDeInformeAccesible = true;
    a->EntrarenOpcion(opcion + BaseFicherosPrograma);
    a->VieneDeInformeAccesible = false;
    a->ValorClaveInformaAccesible.fill(QString());
}

bool TInforme::Listar(int Tipo, const QString& Indice) {
    TipoSalida = Tipo;
    tomarDiseno();
    bool bien = true;
    const TAplicacion* a = ObtenerAplicacion();
    switch (Tipo) {
    case 1:
    case 10:
    case 21:
    case 3:
    case 23: {
        // PDF kinds without an external PDF reader show the preview, whose
        // button saves the PDF.
        if ((Tipo == 3 || Tipo == 23) && a && a->PDFReader) {
            bien = listarPdf(Tipo, Indice);
            break;
        }
        // The pages wait in a file: a long list keeps memory flat.
        auto doc = std::make_unique<platform::ArchivoPaginas>(a ? a->RutaTemporales : QString());
        bien = ListarEn(*doc, Indice);
        if (!bien) {
            platform::dialogos().aviso("Error al crear el Report", error_);
            break;
        }
        const QString mail = EMail.isEmpty() && a ? a->EMailEnvioDefecto : EMail;
        auto* v = new TVentanaPreview_2015(std::move(doc), Tipo, Titulo, mail, Asunto);
        // A value that leads to its record closes the preview and opens the
        // record's window.
        v->AccesoRegistro = [v](int opcion, const QStringList& claves) {
            v->close();
            AbrirRegistroInforme(opcion, claves);
        };
        // Asked from a modal window (an editor), the preview goes above it
        // and takes the input; otherwise it would lie there unusable until
        // that window closed.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            v->setParent(modal, Qt::Window);
            v->setWindowModality(Qt::ApplicationModal);
        }
        v->showMaximized();
        break;
    }
    case 2:
    case 22: {
        QPrinter impresora(QPrinter::HighResolution);
        if (a && !a->IListados.isEmpty())
            impresora.setPrinterName(a->IListados);
        impresora.setDocName(Titulo);
        platform::SalidaDispositivo salida(&impresora);
        bien = ListarEn(salida, Indice);
        if (!bien)
            platform::dialogos().aviso(errorCreacion_ ? "Error al crear el Report" : "No se ha podido imprimir el listado",
                                       error_);
        break;
    }
    case 5:
    case 24:
    case 26:
    case 27:
        bien = listarPdf(Tipo, Indice);
        break;
    case 4:
    case 25:
        bien = GenerarExcel(Indice);
        break;
    default:
        break; // nothing is output
    }
    Inicializado = false;
    return bien;
}
