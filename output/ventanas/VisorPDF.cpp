/*
 * Shows a PDF either in the machine's own reader or in the built-in window, which can also save,
 * print, mail or hand over the document. The window reads the file once into memory at load; from
 * then on the view, the saved file, the mailed attachment and the copy for an outside reader all
 * come from those bytes. A small state object holds page, zoom and the offered buttons, and the
 * window's actions change it and then call actualizar, which brings view, labels and arrows into
 * line with it. CargarDocumento must succeed before the window is shown.
 */
#include "output/ventanas/VisorPDF.h"
#include "controls/DialogoModal.h"

#include "app/Aplicacion.h"
#include "common/Correo.h"
#include "common/Numeros.h"
#include "output/CorreoPDF.h"
#include "output/InformeRave.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPixmap>
#include <QPointer>
#include <QPolygonF>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// Returns 1 when an outside program took the file, 0 when the file does not exist or the side
// window could not load it, and 2 when the built-in viewer was used. The modal path gives 2
// whatever happens inside, since Execute returns nothing; a failed load has shown its own notice
// by then.
int MostrarPDFEnVisor(const TDatosVisorPDF& d) {
    // The file's existence is not the reader's business: it says so itself.
    // Without a program of the machine that opens it, the viewer shows it.
    if (UsaVisorExterno(d) && QDesktopServices::openUrl(QUrl::fromLocalFile(d.FicheroPDF)))
        return 1;
    if (!QFile::exists(d.FicheroPDF))
        return 0;
    if (d.AlLado) {
        // A window of its own over the program's, which it never outlives.
        auto* v = new TVentanaVisorFicherosPDF(d, QApplication::activeWindow());
        // From here the window owns itself: closing it, also through reject or accept, frees it.
        // One that fails to load is never shown and so never closed, which is why it is deleted by
        // hand below.
        v->setAttribute(Qt::WA_DeleteOnClose);
        if (!v->CargarDocumento()) {
            delete v;
            return 0;
        }
        v->showMaximized();
        return 2;
    }
    TFormularioVisorFicherosPDF f;
    f.Datos = d;
    f.Execute();
    return 2;
}

// True unless the running application is one of the listed codes with a version of 14999 or less:
// for those, 14999 gives false and 15000 gives true. With no application object the answer is true
// as well. The codes are compared whole and with their case.
bool EsVersion2015() {
    const TAplicacion* a = ObtenerAplicacion();
    if (!a)
        return true;
    static const QStringList antiguos = {"QBXNOM", "QBXCON", "ZUVIDI", "QBXIMP", "QBXREC", "VUDAVE",
                                         "QBXEST", "VUDOVA", "ZADIRE", "ZIREDE", "ZEVADI"};
    if (!antiguos.contains(a->FAplicacion))
        return true;
    return a->VersionPrograma > 14999;
}

// --- TEstadoVisorPDF --------------------------------------------------------

TEstadoVisorPDF::TEstadoVisorPDF(const TDatosVisorPDF& d) {
    // Type 0 takes the four buttons from the caller's options; 1 drops all but printing, which
    // keeps its initial value; 9 drops the four. Any other type leaves the initial values as they
    // are, and the caller's options are then not looked at.
    switch (d.TipoPreview) {
    case 0:
        VerGrabar = d.Grabar;
        VerImprimir = d.Impresora;
        VerMail = d.Mail;
        VerAcrobat = d.Acrobat;
        break;
    case 1:
        VerGrabar = VerMail = VerAcrobat = false;
        break;
    case 9:
        VerGrabar = VerImprimir = VerMail = VerAcrobat = false;
        break;
    default:
        break;
    }
    VerExcel = false; // never offered
}

// Puts the state back to the first page and the opening zoom for a newly loaded document. Zero
// pages is how a failed load is recorded: Cargado becomes false, and the paging and the guarded
// buttons do nothing, though Pagina still reads 1.
void TEstadoVisorPDF::Cargar(int paginas) {
    Paginas = paginas;
    Pagina = 1;
    Zoom = 91;
    ZoomA100 = false;
    ZoomInicial = true;
    Cargado = paginas > 0;
}

// Enabled flags in the order first, previous, next, last; actualizar pairs them with the buttons
// by position. Page 1 of 3 gives false, false, true, true; page 3 of 3 gives the reverse; page 2
// enables the four. A single page, or nothing loaded, disables them all.
std::array<bool, 4> TEstadoVisorPDF::Navegacion() const {
    if (!Cargado || Paginas <= 1)
        return {false, false, false, false};
    if (Pagina >= Paginas)
        return {true, true, false, false};
    if (Pagina <= 1)
        return {false, false, true, true};
    return {true, true, true, true};
}

QString TEstadoVisorPDF::TextoPagina() const {
    return "Página: " + QString::number(Pagina) + "/" + QString::number(Paginas);
}

QString TEstadoVisorPDF::TextoZoom() const {
    // The label the window opens with, until the zoom is changed.
    if (ZoomInicial)
        return QStringLiteral("Zoom: 91 %");
    return "Zoom:" + QString::number(RedondearExceso(Zoom)) + " %";
}

// Flips between 100 % and the fitted page, but only the first has a fixed figure. On false Zoom
// still holds its old value, and the caller has to work out the fit, which needs the view's size.
bool TEstadoVisorPDF::AlternarZoom() {
    ZoomInicial = false;
    ZoomA100 = !ZoomA100;
    if (ZoomA100)
        Zoom = 100;
    return ZoomA100;
}

// --- TVentanaVisorFicherosPDF ----------------------------------------------

namespace {

// The picture of a button of the viewer's top bar, 24 pixels square.
QIcon PinturaBoton(const QString& nombre) {
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor tinta(40, 60, 110);
    g.setPen(QPen(tinta, 2));
    const auto lupa = [&](bool mas) {
        g.setBrush(QColor(225, 235, 250));
        g.drawEllipse(QRectF(2, 2, 14, 14));
        g.drawLine(QPointF(14, 14), QPointF(21, 21));
        g.drawLine(QPointF(5.5, 9), QPointF(12.5, 9));
        if (mas)
            g.drawLine(QPointF(9, 5.5), QPointF(9, 12.5));
    };
    const auto flecha = [&](bool izquierda, bool tope) {
        g.setBrush(tinta);
        g.setPen(Qt::NoPen);
        // x is the arrow's tip: 7 with the base at 17 when it points left, 17 with the base at 7
        // when it points right. The bar that marks first or last page stands just beyond the tip,
        // at 4 to 6 or at 18 to 20.
        const double x = izquierda ? 7 : 17;
        g.drawPolygon(QPolygonF{{x, 12}, {izquierda ? 17.0 : 7.0, 5}, {izquierda ? 17.0 : 7.0, 19}});
        if (tope)
            g.drawRect(QRectF(izquierda ? 4 : 18, 5, 2, 14));
    };
    const auto hoja = [&](const QString& rotulo) {
        g.setBrush(Qt::white);
        g.drawRect(QRectF(5, 2, 14, 20));
        if (!rotulo.isEmpty()) {
            QFont f(QStringLiteral("Arial"));
            f.setPixelSize(7);
            f.setBold(true);
            g.setFont(f);
            g.setPen(QColor(180, 20, 20));
            g.drawText(QRectF(5, 8, 14, 8), Qt::AlignCenter, rotulo);
        }
    };
    if (nombre == "BotonZoomMenos" || nombre == "BotonZoomMas") {
        lupa(nombre == "BotonZoomMas");
    } else if (nombre == "botonZoomFit") {
        // An empty label leaves the pen in ink colour, so the text lines on the sheet come out in
        // it; a label would have turned the pen red.
        hoja(QString());
        g.drawLine(QPointF(8, 7), QPointF(16, 7));
        g.drawLine(QPointF(8, 12), QPointF(16, 12));
        g.drawLine(QPointF(8, 17), QPointF(16, 17));
    } else if (nombre == "BotonZoom100") {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(10);
        f.setBold(true);
        g.setFont(f);
        g.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("1:1"));
    } else if (nombre == "BotonPrimeraPagina" || nombre == "BotonPaginaAnterior") {
        flecha(true, nombre == "BotonPrimeraPagina");
    } else if (nombre == "BotonPaginaSiguiente" || nombre == "BotonUltimaPagina") {
        flecha(false, nombre == "BotonUltimaPagina");
    } else if (nombre == "BotonGrabar") {
        g.setBrush(QColor(70, 100, 170));
        g.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(7, 3, 10, 6));
    } else if (nombre == "BotonImprimir") {
        g.setBrush(Qt::white);
        g.drawRect(QRectF(7, 2, 10, 7));
        g.setBrush(QColor(150, 160, 175));
        g.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(7, 15, 10, 7));
    } else if (nombre == "BotonMail") {
        g.setBrush(QColor(250, 245, 225));
        g.drawRect(QRectF(2, 6, 20, 13));
        g.drawPolyline(QPolygonF{{2, 6}, {12, 14}, {22, 6}});
    } else if (nombre == "BotonAdobe" || nombre == "BotonExcel") {
        hoja(nombre == "BotonAdobe" ? QStringLiteral("PDF") : QStringLiteral("XLS"));
    }
    return QIcon(p);
}

QToolButton* NuevoBoton(QWidget* padre, QHBoxLayout* fila, const QString& nombre,
                        const QString& texto, const QString& ayuda) {
    // A picture button of 30 x 30; its text is what readers of the screen
    // and the keyboard's mnemonic see.
    auto* b = new QToolButton(padre);
    // The object name is the key to the button: Boton finds it by this name and PinturaBoton picks
    // the drawing by it. A new or renamed button must be spelled alike in each of those places.
    b->setObjectName(nombre);
    b->setText(texto);
    b->setAccessibleName(texto);
    b->setIcon(PinturaBoton(nombre));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setToolTip(ayuda);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(30, 30);
    fila->addWidget(b);
    return b;
}

} // namespace

TVentanaVisorFicherosPDF::TVentanaVisorFicherosPDF(const TDatosVisorPDF& d, QWidget* parent)
    : QDialog(parent), datos_(d), estado_(d) {
    setObjectName("VentanaVisorFicherosPDF");
    // A title given by the caller wins; the preview type only decides between the two default
    // ones.
    setWindowTitle(!d.TitVentana.isEmpty() ? d.TitVentana
                   : d.TipoPreview == 1    ? "Visualización de Documento"
                                           : "Visualización de Documento PDF");
    resize(887, 692);
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    auto* tablero1 = new QWidget(this);
    tablero1->setObjectName("Tablero1");
    tablero1->setFixedHeight(41);
    auto* fila = new QHBoxLayout(tablero1);
    fila->setContentsMargins(4, 2, 4, 2);
    NuevoBoton(tablero1, fila, "BotonZoomMenos", "-", "Menos Zoom");
    NuevoBoton(tablero1, fila, "BotonZoomMas", "+", "Mas Zoom");
    NuevoBoton(tablero1, fila, "botonZoomFit", "Página", "Zoom vista Completa");
    NuevoBoton(tablero1, fila, "BotonZoom100", "100%", "Zoom vista 100%");
    fila->addSpacing(12);
    NuevoBoton(tablero1, fila, "BotonPrimeraPagina", "|<", "Ir a la primera Página");
    NuevoBoton(tablero1, fila, "BotonPaginaAnterior", "<", "Ir a la Página anterior");
    NuevoBoton(tablero1, fila, "BotonPaginaSiguiente", ">", "Ir a la siguiente Página");
    NuevoBoton(tablero1, fila, "BotonUltimaPagina", ">|", "Ir a la ultima Página");
    fila->addSpacing(12);
    NuevoBoton(tablero1, fila, "BotonGrabar", "Guardar", "Guardar informe en formato PDF")
        ->setVisible(estado_.VerGrabar);
    NuevoBoton(tablero1, fila, "BotonImprimir", "Imprimir", "Imprimir Listado")
        ->setVisible(estado_.VerImprimir);
    NuevoBoton(tablero1, fila, "BotonExcel", "Excel", "Guardar informe en formato Excel")
        ->setVisible(false);
    // Mail needs more than the option: without a question set to ask for address, subject and
    // message there is nothing to send with, so the button stays hidden. This is looked up once,
    // when the window is built.
    NuevoBoton(tablero1, fila, "BotonMail", "Correo", "Enviar informe por email")
        ->setVisible(estado_.VerMail && static_cast<bool>(PreguntaCorreoPDF()));
    NuevoBoton(tablero1, fila, "BotonAdobe", "Visor externo", "Abrir informe con visor de PDF externo")
        ->setVisible(estado_.VerAcrobat);
    fila->addStretch();
    columna->addWidget(tablero1);

    documento_ = new QPdfDocument(this);
    visor_ = new QPdfView(this);
    visor_->setObjectName("Visor");
    visor_->setDocument(documento_);
    visor_->setPageMode(QPdfView::PageMode::SinglePage);
    visor_->setZoomMode(QPdfView::ZoomMode::Custom);
    visor_->setStyleSheet("background: silver");
    columna->addWidget(visor_, 1);

    auto* tablero2 = new QWidget(this);
    tablero2->setObjectName("Tablero2");
    tablero2->setFixedHeight(33);
    auto* fila2 = new QHBoxLayout(tablero2);
    QFont f("Tahoma");
    f.setPixelSize(13);
    f.setItalic(true);
    numeroPagina_ = new QLabel(tablero2);
    numeroPagina_->setObjectName("NumeroPagina");
    numeroPagina_->setFont(f);
    zoom_ = new QLabel("Zoom: 91 %", tablero2);
    zoom_->setObjectName("Zoom");
    zoom_->setFont(f);
    fila2->addWidget(numeroPagina_);
    fila2->addSpacing(30);
    fila2->addWidget(zoom_);
    fila2->addStretch();
    columna->addWidget(tablero2);

    // Wraps an action so that a click counts only with a document loaded; the actions themselves
    // can then rely on at least one page and on the bytes in memory. The button must already
    // exist, as it is looked up by name here.
    auto conectar = [this](const char* nombre, auto accion) {
        connect(Boton(nombre), &QToolButton::clicked, this, [this, accion] {
            if (estado_.Cargado)
                accion();
        });
    };
    conectar("BotonZoomMenos", [this] {
        // Both zoom buttons use the same factor, so one undoes the other until a limit of 10 or
        // 800 is met: 91 goes up to 113.75 and back down to 91. Leaving ZoomA100 false makes the
        // next Enter go to 100 %.
        estado_.Zoom = qMax(10.0, estado_.Zoom / 1.25);
        estado_.ZoomA100 = estado_.ZoomInicial = false;
        actualizar();
    });
    conectar("BotonZoomMas", [this] {
        estado_.Zoom = qMin(800.0, estado_.Zoom * 1.25);
        estado_.ZoomA100 = estado_.ZoomInicial = false;
        actualizar();
    });
    conectar("botonZoomFit", [this] { zoomTotal(); });
    conectar("BotonZoom100", [this] { zoom100(); });
    conectar("BotonPrimeraPagina", [this] { IrAPagina(1); });
    conectar("BotonPaginaAnterior", [this] { IrAPagina(estado_.Pagina - 1); });
    conectar("BotonPaginaSiguiente", [this] { IrAPagina(estado_.Pagina + 1); });
    conectar("BotonUltimaPagina", [this] { IrAPagina(estado_.Paginas); });
    conectar("BotonGrabar", [this] { grabar(); });
    conectar("BotonImprimir", [this] { imprimir(); });
    conectar("BotonMail", [this] { mail(); });
    // Connected without the loaded check, because externo can fall back on the file itself when no
    // bytes are held.
    connect(Boton("BotonAdobe"), &QToolButton::clicked, this, [this] { externo(); });
    // The navigator counts pages from 0 and the state from 1. Listening here keeps the label and
    // arrows right also when the page changes by a way other than IrAPagina.
    connect(visor_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this](int p) {
        estado_.Pagina = p + 1;
        actualizar();
    });
    // Marks the file as in use for as long as the window lives; the destructor takes the mark
    // away, so the two calls must stay paired and datos_.FicheroPDF must not change between them.
    MarcarPDFEnUso(datos_.FicheroPDF, true);
}

TVentanaVisorFicherosPDF::~TVentanaVisorFicherosPDF() {
    // The document reads from buffer_, so it lets go of it here, while the buffer still exists.
    documento_->close();
    MarcarPDFEnUso(datos_.FicheroPDF, false);
}

QToolButton* TVentanaVisorFicherosPDF::Boton(const QString& nombre) const {
    return findChild<QToolButton*>(nombre);
}

// Reads the whole file and opens the document from memory. A file that cannot be read, is empty,
// is not a valid PDF or has no pages ends the same way: state unloaded, one notice, and false. It
// can be called again, as it first releases what the previous call had opened.
bool TVentanaVisorFicherosPDF::CargarDocumento() {
    documento_->close();
    QFile f(datos_.FicheroPDF);
    contenido_ = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (!buffer_)
        buffer_ = new QBuffer(this);
    // QBuffer ignores setData while it is open, so it is closed first; otherwise a second load
    // would go on showing the old bytes. It then has to stay open as long as the document is in
    // use, because pages are read from it on demand.
    buffer_->close();
    buffer_->setData(contenido_);
    buffer_->open(QIODevice::ReadOnly);
    documento_->load(buffer_);
    if (contenido_.isEmpty() || documento_->status() != QPdfDocument::Status::Ready ||
        documento_->pageCount() < 1) {
        estado_.Cargar(0);
        platform::dialogos().aviso("Error al cargar el documento", QString());
        return false;
    }
    estado_.Cargar(documento_->pageCount());
    actualizar();
    return true;
}

void TVentanaVisorFicherosPDF::IrAPagina(int n) {
    if (!estado_.Cargado)
        return;
    // Callers may ask for a page out of range: "previous" on page 1 asks for 0 and gets 1, "next"
    // on page 5 of 5 asks for 6 and gets 5. The check above ensures Paginas is at least 1, so the
    // bounds are never crossed.
    n = qBound(1, n, estado_.Paginas);
    estado_.Pagina = n;
    visor_->pageNavigator()->jump(n - 1, QPointF(), visor_->zoomFactor());
    actualizar();
}

// The one place where state reaches the screen; whatever changes Pagina or Zoom has to call it
// afterwards. The view takes a factor and not a percentage, so 91 becomes 0.91, and it obeys that
// factor only in Custom mode.
void TVentanaVisorFicherosPDF::actualizar() {
    visor_->setZoomMode(QPdfView::ZoomMode::Custom);
    visor_->setZoomFactor(estado_.Zoom / 100.0);
    numeroPagina_->setText(estado_.Cargado ? estado_.TextoPagina() : QString());
    zoom_->setText(estado_.TextoZoom());
    const auto nav = estado_.Navegacion();
    const char* nombres[] = {"BotonPrimeraPagina", "BotonPaginaAnterior", "BotonPaginaSiguiente",
                             "BotonUltimaPagina"};
    for (int i = 0; i < 4; ++i)
        Boton(nombres[i])->setEnabled(nav[size_t(i)]);
}

void TVentanaVisorFicherosPDF::zoomTotal() {
    // The zoom at which the whole page fits the view.
    const QSizeF pt = documento_->pagePointSize(estado_.Pagina - 1);
    const QMargins m = visor_->documentMargins();
    const QSize area = visor_->viewport()->size().shrunkBy(m + QMargins(2, 2, 2, 2));
    if (pt.width() > 0 && pt.height() > 0) {
        // Page sizes come in points, 72 to the inch, so this is the pixels per point at 100 %. The
        // tighter side decides: at 96 dpi a page of 595 x 842 points measures about 793 x 1123
        // pixels, and in an area of 1000 x 842 the height limits it to 75 %. A page without a size
        // keeps the zoom it had.
        const double px = logicalDpiX() / 72.0;
        estado_.Zoom = 100.0 * qMin(area.width() / (pt.width() * px), area.height() / (pt.height() * px));
    }
    estado_.ZoomA100 = estado_.ZoomInicial = false;
    actualizar();
}

void TVentanaVisorFicherosPDF::zoom100() {
    estado_.Zoom = 100;
    estado_.ZoomA100 = true;
    estado_.ZoomInicial = false;
    actualizar();
}

void TVentanaVisorFicherosPDF::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter switches between the two views: at 100 % it fits the page, and at any other zoom,
        // the opening one included, it goes to 100 %.
        if (estado_.Cargado) {
            if (estado_.ZoomA100)
                zoomTotal();
            else
                zoom100();
        }
        return;
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_PageDown:
        IrAPagina(estado_.Pagina + 1);
        return;
    case Qt::Key_PageUp:
        IrAPagina(estado_.Pagina - 1);
        return;
    case Qt::Key_Home:
        IrAPagina(1);
        return;
    case Qt::Key_End:
        IrAPagina(estado_.Paginas);
        return;
    case Qt::Key_Minus:
        // Only the plus and minus of the numeric keypad zoom; the others are taken and do nothing.
        // Going through the button's click keeps the loaded check and the zoom limits in one
        // place.
        if (e->modifiers() & Qt::KeypadModifier)
            Boton("BotonZoomMenos")->click();
        return;
    case Qt::Key_Plus:
        if (e->modifiers() & Qt::KeypadModifier)
            Boton("BotonZoomMas")->click();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void TVentanaVisorFicherosPDF::grabar() {
    QString ruta = QFileDialog::getSaveFileName(this, "Guardar informe en formato PDF",
                                                datos_.NombreDocumentoGrabar,
                                                "Documento PDF (*.PDF *.pdf)");
    if (ruta.isEmpty())
        return;
    // "informe" becomes "informe.PDF", while "informe.v2" already has a suffix and stays as typed.
    // This comes before the comparison below, which needs the final name.
    if (QFileInfo(ruta).suffix().isEmpty())
        ruta += ".PDF";
    // Choosing the very file being shown ends without writing and without a notice.
    if (QFileInfo(ruta).absoluteFilePath() == QFileInfo(datos_.FicheroPDF).absoluteFilePath())
        return;
    // What is on screen, not what the file holds now.
    QSaveFile destino(ruta);
    // The order matters: open, write, then commit. QSaveFile puts the bytes under the chosen name
    // only at commit, so a failure on the way leaves a file already there as it was.
    if (contenido_.isEmpty() || !destino.open(QIODevice::WriteOnly) ||
        destino.write(contenido_) != contenido_.size() || !destino.commit()) {
        platform::dialogos().aviso("No se ha podido guardar el documento PDF", ruta);
        return;
    }
    platform::dialogos().aviso("Documento PDF guardado correctamente", QString());
}

void TVentanaVisorFicherosPDF::imprimir() {
    QPrinter impresora(QPrinter::HighResolution);
    const TAplicacion* a = ObtenerAplicacion();
    if (a && !a->IGrafica.isEmpty())
        impresora.setPrinterName(a->IGrafica);
    const QSizeF primera = documento_->pagePointSize(0);
    // The first page sets the orientation for the whole job. Its height is turned from points into
    // millimetres: 842 points are about 297 mm, 595 about 210 mm.
    impresora.setPageOrientation(TEstadoVisorPDF::Vertical(primera.height() * 25.4 / 72.0)
                                     ? QPageLayout::Portrait
                                     : QPageLayout::Landscape);
    impresora.setFromTo(1, estado_.Paginas);
    // The print dialog runs its own event loop, in which this window may be destroyed. The pointer
    // turns null then, and no member may be touched after that.
    QPointer<TVentanaVisorFicherosPDF> vivo = this;
    TDialogoModal<QPrintDialog> dialogo(&impresora, this);
    if (dialogo.exec() != QDialog::Accepted || !vivo)
        return;
    QPainter p;
    if (!p.begin(&impresora)) {
        platform::dialogos().aviso("No se puede imprimir en el dispositivo elegido", QString());
        return;
    }
    for (int i = 0; i < estado_.Paginas; ++i) {
        // Starting the painter already opens the first sheet, so a new one is asked for only from
        // the second page on; otherwise the job would begin with a blank sheet.
        if (i > 0)
            impresora.newPage();
        // The viewport is the printable area in printer pixels; rendering at that very size lets
        // the image be drawn without a second scaling.
        const QRect r = p.viewport();
        const QImage img = documento_->render(i, r.size());
        p.drawImage(r, img);
    }
    p.end();
}

void TVentanaVisorFicherosPDF::mail() {
    const TAplicacion* a = ObtenerAplicacion();
    // The document's own address goes first, then the application's default one; with neither, the
    // question starts with an empty address.
    QString direccion = datos_.DirMail.isEmpty() && a ? a->EMailEnvioDefecto : datos_.DirMail;
    QString asunto = datos_.Asunto, mensaje;
    if (!PreguntaCorreoPDF() || !PreguntaCorreoPDF()(direccion, asunto, mensaje))
        return;
    // Made only after the question is accepted, so that a cancelled mail leaves no folder behind.
    // The folder is removed once EnviarEMail has returned, as the attachment must exist until
    // then.
    const QString adjunto = copiaMostrada();
    if (adjunto.isEmpty()) {
        platform::dialogos().aviso("No se ha podido preparar el documento para el correo",
                                   QString());
        return;
    }
    EnviarEMail(direccion, asunto, mensaje, adjunto);
    platform::removeDocumentFolderOf(adjunto);
}

void TVentanaVisorFicherosPDF::externo() {
    // The reader keeps its copy open: it goes when a later start sweeps it.
    const QString copia = copiaMostrada();
    QDesktopServices::openUrl(QUrl::fromLocalFile(copia.isEmpty() ? datos_.FicheroPDF : copia));
    accept();
}

// Writes the bytes on screen to a file in a temporary folder, under the original's file name, and
// returns its path, or an empty string on failure. The folder passes to the caller: mail removes
// it after sending, externo leaves it for the reader.
QString TVentanaVisorFicherosPDF::copiaMostrada() {
    if (contenido_.isEmpty())
        return {};
    const QString carpeta = platform::makeDocumentFolder(CarpetaTemporalRave());
    if (carpeta.isEmpty())
        return {};
    const QString nombre = QFileInfo(datos_.FicheroPDF).fileName();
    QSaveFile copia(
        QDir(carpeta).filePath(nombre.isEmpty() ? QStringLiteral("DOCUMENTO.PDF") : nombre));
    if (!copia.open(QIODevice::WriteOnly) || copia.write(contenido_) != contenido_.size() ||
        !copia.commit()) {
        // No path is returned on this branch, so no caller could clear the folder; it has to go
        // here.
        QDir(carpeta).removeRecursively();
        return {};
    }
    return copia.fileName();
}

void TFormularioVisorFicherosPDF::Execute(QWidget* parent) {
    TDialogoModal<TVentanaVisorFicherosPDF> v(Datos, parent);
    // A failed load has already shown its notice, so the window is simply never opened.
    if (!v->CargarDocumento())
        return;
    // Modal over the whole program: nothing beneath takes a click or a key
    // (and no second viewer is opened) while it is shown. The modality is
    // set before the window is shown: a shown window keeps the one it had.
    v->setWindowModality(Qt::ApplicationModal);
    v->setWindowState(v->windowState() | Qt::WindowMaximized);
    v.exec();
}
