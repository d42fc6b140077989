/*
 * Shows a PDF by one of three routes, tried in order: an installed viewer function, the external
 * reader, or a modal window built on Qt PDF. The record, with the workstation's reader setting,
 * picks the route; it also gives the caption and the visible buttons, and the window keeps its own
 * copy of it. In the window Cargar must succeed first, since cargado_ gates paging, zoom, saving,
 * printing and mailing. Buttons and keys end in the same few methods.
 */
#include "reports/VisorPDF.h"

#include "app/Aplicacion.h"
#include "common/Correo.h"
#include "platform/Dialogos.h"
#include "reports/VentanaEMail.h"
#include "reports/VentanaPreview.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

void InicializarDatosVisorPDF(TDatosVisorPDF& Datos) { Datos = TDatosVisorPDF(); }

// Type 0 is the one case that reads the flags: a default record has only Impresora set and so
// shows just the print button. Type 3, like other values not listed, shows all four.
TBotonesVisor BotonesVisor(const TDatosVisorPDF& d) {
    switch (d.TipoPreview) {
    case 0:
        return {d.Grabar, d.Impresora, d.Mail, d.Acrobat};
    case 1:
        return {false, true, false, false};
    case 9:
        return {false, false, false, false};
    default:
        return {true, true, true, true};
    }
}

// Type 9 overrides the workstation's PDFReader setting but not the record's own VisorExterno,
// which is enough alone and needs no application object.
bool UsaVisorExterno(const TDatosVisorPDF& d) {
    const TAplicacion* a = ObtenerAplicacion();
    return (a && a->PDFReader && d.TipoPreview != 9) || d.VisorExterno;
}

QString TituloVisor(const TDatosVisorPDF& d) {
    if (!d.TitVentana.isEmpty())
        return d.TitVentana;
    return d.TipoPreview == 1 ? "Visualización de Documento" : "Visualización de Documento PDF";
}

namespace {
TVisorPDF& VisorInstalado() {
    // Built on the first call and empty until a viewer is installed; while it is empty,
    // VisualizarPDF goes on to the real viewers.
    static TVisorPDF v;
    return v;
}
} // namespace

TVisorPDF InstalarVisorPDF(TVisorPDF visor) {
    TVisorPDF anterior = VisorInstalado();
    VisorInstalado() = std::move(visor);
    return anterior;
}

void VisualizarPDF(const TDatosVisorPDF& Datos) {
    if (VisorInstalado()) {
        VisorInstalado()(Datos);
        return;
    }
    if (UsaVisorExterno(Datos)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(Datos.FicheroPDF));
        return;
    }
    if (!QFile::exists(Datos.FicheroPDF))
        return;
    TVentanaVisorFicherosPDF v(Datos);
    // Loading comes before showing, so a document that fails leaves just its notice and no window
    // appears.
    if (!v.Cargar())
        return;
    v.showMaximized();
    v.exec();
}

// Without an application object the answer is true. For a listed product the limit itself is
// excluded: 14999 gives false, 15000 true.
bool EsVersion2015() {
    const TAplicacion* a = ObtenerAplicacion();
    if (!a)
        return true;
    static const QStringList familia = {"QBXNOM", "QBXCON", "ZUVIDI", "QBXIMP", "QBXREC", "VUDAVE",
                                        "QBXEST", "VUDOVA", "ZADIRE", "ZIREDE", "ZEVADI"};
    return !familia.contains(a->FAplicacion) || a->VersionPrograma > 14999;
}

TVentanaVisorFicherosPDF::TVentanaVisorFicherosPDF(const TDatosVisorPDF& datos, QWidget* parent)
    : QDialog(parent), datos_(datos) {
    setObjectName("VentanaVisorFicherosPDF");
    setWindowTitle(TituloVisor(datos));
    resize(887, 692);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* arriba = new QWidget(this);
    arriba->setObjectName("Tablero1");
    auto* fila = new QHBoxLayout(arriba);
    const TBotonesBarra bb = CrearBotonesBarra(arriba, fila);
    auto *zMenos = bb.zoomMenos, *zMas = bb.zoomMas, *zFit = bb.zoomFit, *z100 = bb.zoom100;
    auto *primera = bb.primera, *anterior = bb.anterior, *siguiente = bb.siguiente, *ultima = bb.ultima;
    auto *grabarB = bb.grabar, *imprimirB = bb.imprimir, *mail = bb.mail, *adobe = bb.adobe;
    v->addWidget(arriba);
    const TBotonesVisor b = BotonesVisor(datos);
    grabarB->setVisible(b.grabar);
    imprimirB->setVisible(b.imprimir);
    mail->setVisible(b.mail);
    adobe->setVisible(b.acrobat);

    doc_ = new QPdfDocument(this);
    visor_ = new QPdfView(this);
    visor_->setObjectName("Visor");
    visor_->setPageMode(QPdfView::PageMode::MultiPage);
    visor_->setDocument(doc_);
    v->addWidget(visor_, 1);
    auto* abajo = new QWidget(this);
    abajo->setObjectName("Tablero2");
    auto* filaAbajo = new QHBoxLayout(abajo);
    numeroPagina_ = new QLabel(abajo);
    numeroPagina_->setObjectName("NumeroPagina");
    zoom_ = new QLabel("Zoom: 91 %", abajo);
    zoom_->setObjectName("Zoom");
    filaAbajo->addWidget(numeroPagina_);
    filaAbajo->addStretch();
    filaAbajo->addWidget(zoom_);
    v->addWidget(abajo);

    connect(zMenos, &QToolButton::clicked, this, [this] { zoom(visor_->zoomFactor() - 0.1); });
    connect(zMas, &QToolButton::clicked, this, [this] { zoom(visor_->zoomFactor() + 0.1); });
    connect(zFit, &QToolButton::clicked, this, [this] { ajustar(); });
    connect(z100, &QToolButton::clicked, this, [this] {
        zoom(1.0);
        // zoom() clears the flag, so it has to be set after the call.
        zoomA100_ = true;
    });
    connect(primera, &QToolButton::clicked, this, [this] { IrAPagina(1); });
    connect(anterior, &QToolButton::clicked, this, [this] { IrAPagina(Pagina() - 1); });
    connect(siguiente, &QToolButton::clicked, this, [this] { IrAPagina(Pagina() + 1); });
    connect(ultima, &QToolButton::clicked, this, [this] { IrAPagina(Paginas()); });
    connect(grabarB, &QToolButton::clicked, this, [this] { grabar(); });
    connect(imprimirB, &QToolButton::clicked, this, [this] { imprimir(); });
    connect(mail, &QToolButton::clicked, this, [this] { enviar(); });
    connect(adobe, &QToolButton::clicked, this, [this] { externo(); });
    // Scrolling changes the current page too, so the label and arrows also follow the navigator's
    // signal, not just IrAPagina.
    connect(visor_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this] { actualizar(); });
    actualizar();
}

TVentanaVisorFicherosPDF::~TVentanaVisorFicherosPDF() = default;

// A file that opens but has no pages counts as a failure. cargado_ is set first because zoom() and
// IrAPagina() return at once while it is false.
bool TVentanaVisorFicherosPDF::Cargar() {
    cargado_ = doc_->load(datos_.FicheroPDF) == QPdfDocument::Error::None && doc_->pageCount() > 0;
    if (!cargado_) {
        platform::dialogos().aviso("Error al cargar el documento", QString());
        return false;
    }
    zoomA100_ = false;
    zoom(0.91);
    IrAPagina(1);
    return true;
}

int TVentanaVisorFicherosPDF::Paginas() const { return cargado_ ? doc_->pageCount() : 0; }
int TVentanaVisorFicherosPDF::Pagina() const {
    return cargado_ ? visor_->pageNavigator()->currentPage() + 1 : 0;
}

void TVentanaVisorFicherosPDF::IrAPagina(int n) {
    if (!cargado_)
        return;
    // Lets callers ask for one page too many: from page 1 the previous button passes 0 and gets 1;
    // on page 5 of 5 the next button passes 6 and gets 5.
    n = qBound(1, n, Paginas());
    visor_->pageNavigator()->jump(n - 1, QPointF(), visor_->zoomFactor());
    actualizar();
}

QString TVentanaVisorFicherosPDF::TextoPagina() const {
    return "Página: " + QString::number(Pagina()) + "/" + QString::number(Paginas());
}

QString TVentanaVisorFicherosPDF::TextoZoom() const {
    // Rounds up to a whole percent. The tiny subtraction absorbs binary rounding: 1.1 times 100
    // comes out just above 110 and would otherwise read 111.
    return "Zoom:" + QString::number(int(std::ceil(visor_->zoomFactor() * 100 - 1e-9))) + " %";
}

QToolButton* TVentanaVisorFicherosPDF::Boton(const QString& nombre) const {
    return findChild<QToolButton*>(nombre);
}

void TVentanaVisorFicherosPDF::actualizar() {
    TNavegacionPreview n;
    n.Paginas = Paginas();
    n.Pagina = Pagina();
    const auto b = n.Botones();
    // In the order of the flags in b, matched by index. The buttons are found by object name, so a
    // name changed in the toolbar must change here too.
    const char* nombres[] = {"BotonPrimeraPagina", "BotonPaginaAnterior", "BotonPaginaSiguiente",
                             "BotonUltimaPagina"};
    for (int i = 0; i < 4; ++i)
        Boton(nombres[i])->setEnabled(b[i]);
    numeroPagina_->setText(TextoPagina());
}

void TVentanaVisorFicherosPDF::zoom(double factor) {
    if (!cargado_)
        return;
    visor_->setZoomMode(QPdfView::ZoomMode::Custom);
    visor_->setZoomFactor(qBound(0.1, factor, 4.0));
    zoomA100_ = false;
    zoom_->setText(TextoZoom());
}

void TVentanaVisorFicherosPDF::ajustar() {
    if (!cargado_)
        return;
    visor_->setZoomMode(QPdfView::ZoomMode::FitInView);
    zoomA100_ = false;
    zoom_->setText(TextoZoom());
}

void TVentanaVisorFicherosPDF::grabar() {
    if (!cargado_)
        return;
    QString ruta = QFileDialog::getSaveFileName(this, "Guardar PDF", datos_.NombreDocumentoGrabar,
                                                "Documento PDF (*.PDF *.pdf)");
    if (ruta.isEmpty())
        return;
    if (!ruta.endsWith(".pdf", Qt::CaseInsensitive))
        ruta += ".PDF";
    // QFile::copy does not overwrite, so an existing target has to go first.
    QFile::remove(ruta);
    if (!QFile::copy(datos_.FicheroPDF, ruta)) {
        platform::dialogos().aviso("No se ha podido guardar el documento PDF", ruta);
        return;
    }
    platform::dialogos().aviso("Documento PDF guardado correctamente", QString());
}

void TVentanaVisorFicherosPDF::imprimir() {
    if (!cargado_)
        return;
    QPrinter impresora(QPrinter::HighResolution);
    const TAplicacion* a = ObtenerAplicacion();
    if (a && !a->IGrafica.isEmpty())
        impresora.setPrinterName(a->IGrafica);
    // Points to millimetres, at 72 points to the inch. An upright A4 page is 842 points or 297 mm
    // high and gives portrait; a lying one, 595 points or 210 mm, gives landscape. The first page
    // decides for the whole job.
    const QSizeF primera = doc_->pagePointSize(0) / 72.0 * 25.4;
    impresora.setPageOrientation(primera.height() > 220 ? QPageLayout::Portrait : QPageLayout::Landscape);
    QPrintDialog dialogo(&impresora, this);
    dialogo.setMinMax(1, Paginas());
    if (dialogo.exec() != QDialog::Accepted)
        return;
    QPainter p;
    if (!p.begin(&impresora)) {
        platform::dialogos().aviso("No se ha podido imprimir el documento", QString());
        return;
    }
    // Both limits are 0 when no range was picked, which then means page 1 to the last.
    const int desde = impresora.fromPage() > 0 ? impresora.fromPage() : 1;
    const int hasta = impresora.toPage() > 0 ? impresora.toPage() : Paginas();
    for (int i = desde; i <= hasta; ++i) {
        // begin() has already opened the first sheet; asking for one before the first page too
        // would print a blank sheet.
        if (i > desde)
            impresora.newPage();
        const QRect area = p.viewport();
        const QImage img = doc_->render(i - 1, area.size());
        p.drawImage(area, img);
    }
    p.end();
}

void TVentanaVisorFicherosPDF::enviar() {
    if (!cargado_)
        return;
    TFormularioEMail_2015 f;
    const TAplicacion* a = ObtenerAplicacion();
    // Groups as (DirMail is empty and a exists) ? default : DirMail, so an address in the record
    // wins over the workstation's default.
    f.Mail = datos_.DirMail.isEmpty() && a ? a->EMailEnvioDefecto : datos_.DirMail;
    f.Asunto = datos_.Asunto;
    f.Execute(this);
    if (f.Enviar)
        EnviarEMail(f.Mail, f.Asunto, f.Mensaje, datos_.FicheroPDF);
}

void TVentanaVisorFicherosPDF::externo() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(datos_.FicheroPDF));
    close();
}

// Enter alternates: from the opening 91 % it goes to 100 %, then fits the page, then returns to
// 100 %. Handled keys return without reaching QDialog, whose own Enter handling would press a
// default button.
void TVentanaVisorFicherosPDF::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (zoomA100_) {
            ajustar();
        } else {
            zoom(1.0);
            zoomA100_ = true;
        }
        return;
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_PageDown:
        IrAPagina(Pagina() + 1);
        return;
    case Qt::Key_PageUp:
        IrAPagina(Pagina() - 1);
        return;
    case Qt::Key_Home:
        IrAPagina(1);
        return;
    case Qt::Key_End:
        IrAPagina(Paginas());
        return;
    case Qt::Key_Minus:
        zoom(visor_->zoomFactor() - 0.1);
        return;
    case Qt::Key_Plus:
        zoom(visor_->zoomFactor() + 0.1);
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}
