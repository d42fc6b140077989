#include "reports/VentanaPreview.h"
#include "controls/DialogoModal.h"

#include "app/Aplicacion.h"
#include "common/Correo.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "reports/Informe.h"
#include "reports/VentanaEMail.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

std::array<bool, 4> TNavegacionPreview::Botones() const {
    if (Paginas <= 1)
        return {false, false, false, false};
    if (Pagina >= Paginas)
        return {true, true, false, false};
    if (Pagina <= 1)
        return {false, false, true, true};
    return {true, true, true, true};
}

QString TNavegacionPreview::TextoPagina() const {
    return "Página: " + QString::number(Pagina) + "/" + QString::number(Paginas);
}

QToolButton* BotonBarra(QWidget* padre, QLayout* fila, const QString& nombre, const QString& texto,
                        const QString& ayuda) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(texto);
    b->setToolTip(ayuda);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    fila->addWidget(b);
    return b;
}

TBotonesBarra CrearBotonesBarra(QWidget* padre, QHBoxLayout* fila) {
    TBotonesBarra b;
    b.zoomMenos = BotonBarra(padre, fila, "BotonZoomMenos", "−", "Menos Zoom");
    b.zoomMas = BotonBarra(padre, fila, "BotonZoomMas", "+", "Mas Zoom");
    b.zoomFit = BotonBarra(padre, fila, "botonZoomFit", "Ajustar", "Zoom vista Completa");
    b.zoom100 = BotonBarra(padre, fila, "BotonZoom100", "100%", "Zoom vista 100%");
    b.primera = BotonBarra(padre, fila, "BotonPrimeraPagina", "|<", "Ir a la primera Página");
    b.anterior = BotonBarra(padre, fila, "BotonPaginaAnterior", "<", "Ir a la Página anterior");
    b.siguiente = BotonBarra(padre, fila, "BotonPaginaSiguiente", ">", "Ir a la siguiente Página");
    b.ultima = BotonBarra(padre, fila, "BotonUltimaPagina", ">|", "Ir a la ultima Página");
    b.grabar = BotonBarra(padre, fila, "BotonGrabar", "Guardar", "Guardar informe en formato PDF");
    b.imprimir = BotonBarra(padre, fila, "BotonImprimir", "Imprimir", "Imprimir Listado");
    b.mail = BotonBarra(padre, fila, "BotonMail", "E-mail", "Enviar informe por email");
    b.adobe = BotonBarra(padre, fila, "BotonAdobe", "Visor", "Abrir informe con visor de PDF externo");
    fila->addStretch();
    return b;
}

TVentanaPreview_2015::TVentanaPreview_2015(std::unique_ptr<platform::PaginasGuardadas> paginas,
                                           int Tipo, const QString& Titulo, const QString& EMail,
                                           const QString& Asunto, QWidget* parent)
    : QWidget(parent), doc_(std::move(paginas)), tipo_(Tipo), titulo_(Titulo), email_(EMail),
      asunto_(Asunto) {
    setObjectName("VentanaPreview");
    setWindowTitle("Previsualización del Informe");
    setAttribute(Qt::WA_DeleteOnClose);
    if (!doc_)
        doc_ = std::make_unique<platform::DocumentoPaginas>();
    nav_.Paginas = doc_->Cuantas();

    auto* v = new QVBoxLayout(this);
    auto* arriba = new QWidget(this);
    arriba->setObjectName("Tablero1");
    auto* fila = new QHBoxLayout(arriba);
    fila->setContentsMargins(2, 2, 2, 2);
    const TBotonesBarra bb = CrearBotonesBarra(arriba, fila);
    auto *zMenos = bb.zoomMenos, *zMas = bb.zoomMas, *zFit = bb.zoomFit, *z100 = bb.zoom100;
    auto *primera = bb.primera, *anterior = bb.anterior, *siguiente = bb.siguiente, *ultima = bb.ultima;
    auto *grabarB = bb.grabar, *imprimirB = bb.imprimir, *mail = bb.mail, *adobe = bb.adobe;
    if (Tipo == 3 || Tipo == 23)
        grabarB->setToolTip("Guardar PDF");
    v->addWidget(arriba);
    // Screen kinds: zoom, navigation and print only. The spreadsheet output
    // is not offered on this platform.
    const bool soloPantalla = Tipo == 1 || Tipo == 21;
    grabarB->setVisible(!soloPantalla);
    mail->setVisible(!soloPantalla);
    adobe->setVisible(!soloPantalla);

    area_ = new QScrollArea(this);
    area_->setObjectName("QRPreview");
    area_->setAlignment(Qt::AlignHCenter);
    area_->setBackgroundRole(QPalette::Dark);
    hoja_ = new QLabel;
    hoja_->setObjectName("Hoja");
    hoja_->setMouseTracking(true);
    hoja_->installEventFilter(this);
    area_->setWidget(hoja_);
    v->addWidget(area_, 1);

    auto* abajo = new QWidget(this);
    abajo->setObjectName("Tablero2");
    auto* filaAbajo = new QHBoxLayout(abajo);
    estado_ = new QLabel(abajo);
    estado_->setObjectName("Estado");
    numeroPagina_ = new QLabel(abajo);
    numeroPagina_->setObjectName("NumeroPagina");
    zoom_ = new QLabel(abajo);
    zoom_->setObjectName("Zoom");
    filaAbajo->addWidget(estado_);
    filaAbajo->addStretch();
    filaAbajo->addWidget(numeroPagina_);
    filaAbajo->addWidget(zoom_);
    v->addWidget(abajo);

    connect(zMenos, &QToolButton::clicked, this, [this] { nav_.ZoomMenos(); actualizar(); });
    connect(zMas, &QToolButton::clicked, this, [this] { nav_.ZoomMas(); actualizar(); });
    connect(zFit, &QToolButton::clicked, this, [this] { ajustar(); });
    connect(z100, &QToolButton::clicked, this, [this] { nav_.Zoom100(); actualizar(); });
    connect(primera, &QToolButton::clicked, this, [this] { nav_.Primera(); actualizar(); });
    connect(anterior, &QToolButton::clicked, this, [this] { nav_.Anterior(); actualizar(); });
    connect(siguiente, &QToolButton::clicked, this, [this] { nav_.Siguiente(); actualizar(); });
    connect(ultima, &QToolButton::clicked, this, [this] { nav_.Ultima(); actualizar(); });
    connect(grabarB, &QToolButton::clicked, this, [this] { grabar(); });
    connect(imprimirB, &QToolButton::clicked, this, [this] { imprimir(); });
    connect(mail, &QToolButton::clicked, this, [this] { enviarCorreo(); });
    connect(adobe, &QToolButton::clicked, this, [this] { visorExterno(); });
    resize(1000, 760);
    actualizar();
}

QToolButton* TVentanaPreview_2015::Boton(const QString& nombre) const {
    return findChild<QToolButton*>(nombre);
}

void TVentanaPreview_2015::IrAPagina(int n) {
    nav_.Pagina = qBound(1, n, qMax(1, nav_.Paginas));
    actualizar();
}

void TVentanaPreview_2015::actualizar() {
    const auto b = nav_.Botones();
    const char* nombres[] = {"BotonPrimeraPagina", "BotonPaginaAnterior", "BotonPaginaSiguiente",
                             "BotonUltimaPagina"};
    for (int i = 0; i < 4; ++i)
        Boton(nombres[i])->setEnabled(b[i]);
    numeroPagina_->setText(nav_.TextoPagina());
    zoom_->setText(nav_.TextoZoom());
    estado_->setText(QString());
    if (nav_.Paginas == 0) {
        hoja_->clear();
        return;
    }
    if (indicePagina_ != nav_.Pagina) {
        pagina_ = doc_->Leer(nav_.Pagina - 1);
        indicePagina_ = nav_.Pagina;
    }
    // 100 % is the paper's size on a 96 dpi screen.
    const double k = 96.0 / 25.4 * nav_.Zoom / 100.0;
    puntosPorMm_ = k;
    hoja_->setPixmap(QPixmap::fromImage(platform::ImagenPagina(pagina_, k)));
    hoja_->adjustSize();
}

void TVentanaPreview_2015::ajustar() {
    if (nav_.Paginas == 0)
        return;
    const QSizeF t = indicePagina_ == nav_.Pagina ? pagina_.tamano : doc_->Leer(nav_.Pagina - 1).tamano;
    const double k100 = 96.0 / 25.4;
    const double z = qMin(area_->viewport()->width() / (t.width() * k100),
                          area_->viewport()->height() / (t.height() * k100));
    nav_.Zoom = qBound(10, int(z * 100), 400);
    nav_.Total = false;
    actualizar();
}

bool TVentanaPreview_2015::GenerarDocumentoPDF(const QString& ruta) {
    platform::SalidaPdf pdf(ruta);
    const bool largo = doc_->Cuantas() > 10;
    if (largo)
        platform::dialogos().abrirMensajeProceso("Preparando documento PDF...", false);
    const bool bien = platform::EnviarDocumento(*doc_, pdf);
    if (largo)
        platform::dialogos().cerrarMensajeProceso();
    if (!bien)
        platform::dialogos().aviso("No se ha podido generar el documento PDF", pdf.Error());
    return bien;
}

void TVentanaPreview_2015::grabar() {
    QString ruta = QFileDialog::getSaveFileName(this, "Guardar PDF", QString(), "Documento PDF (*.PDF *.pdf)");
    if (ruta.isEmpty())
        return;
    if (!ruta.endsWith(".pdf", Qt::CaseInsensitive))
        ruta += ".PDF";
    if (GenerarDocumentoPDF(ruta))
        platform::dialogos().aviso("Documento PDF guardado correctamente", QString());
}

void TVentanaPreview_2015::imprimir() {
    QPrinter impresora(QPrinter::HighResolution);
    const TAplicacion* a = ObtenerAplicacion();
    if (a && !a->IListados.isEmpty())
        impresora.setPrinterName(a->IListados);
    impresora.setDocName("Previsualización de listado");
    QPointer<TVentanaPreview_2015> vivo = this;
    TDialogoModal<QPrintDialog> dialogo(&impresora, this);
    dialogo->setMinMax(1, qMax(1, nav_.Paginas));
    if (dialogo.exec() != QDialog::Accepted || !vivo)
        return;
    const int desde = impresora.fromPage() > 0 ? impresora.fromPage() : 1;
    const int hasta = impresora.toPage() > 0 ? impresora.toPage() : nav_.Paginas;
    platform::SalidaDispositivo salida(&impresora);
    if (!platform::EnviarDocumento(*doc_, salida, desde, hasta))
        platform::dialogos().aviso("No se ha podido imprimir el listado", salida.Error());
}

void TVentanaPreview_2015::enviarCorreo() {
    const QString ruta = RutaPdfTemporal(titulo_, ".PDF");
    if (ruta.isEmpty())
        return;
    if (!GenerarDocumentoPDF(ruta)) {
        platform::removeDocumentFolderOf(ruta);
        return;
    }
    TFormularioEMail_2015 f;
    f.Mail = email_;
    f.Asunto = asunto_.isEmpty() ? titulo_ : asunto_;
    f.Execute(this);
    email_ = f.Mail;
    asunto_ = f.Asunto;
    if (f.Enviar)
        EnviarEMail(f.Mail, f.Asunto, f.Mensaje, ruta);
    platform::removeDocumentFolderOf(ruta); // the attachment is done with
}

void TVentanaPreview_2015::visorExterno() {
    const QString ruta = RutaPdfTemporal(titulo_, "_E.PDF");
    if (ruta.isEmpty() || !GenerarDocumentoPDF(ruta) ||
        !QDesktopServices::openUrl(QUrl::fromLocalFile(ruta))) {
        platform::dialogos().aviso("Error al abrir el Fichero", QString());
        return;
    }
    close();
}

const platform::ElementoPagina* TVentanaPreview_2015::EnlaceEnPunto(const QPoint& punto) const {
    if (nav_.Paginas == 0 || indicePagina_ != nav_.Pagina || puntosPorMm_ <= 0)
        return nullptr;
    return platform::EnlaceEn(pagina_, QPointF(punto) / puntosPorMm_);
}

bool TVentanaPreview_2015::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto != hoja_ || !AccesoRegistro)
        return QWidget::eventFilter(objeto, e);
    if (e->type() == QEvent::MouseMove) {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (EnlaceEnPunto(m->position().toPoint()))
            hoja_->setCursor(Qt::PointingHandCursor);
        else
            hoja_->unsetCursor();
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton)
            if (const platform::ElementoPagina* el = EnlaceEnPunto(m->position().toPoint())) {
                // Copied: the handler may close this window.
                const int opcion = el->enlaceOpcion;
                const QStringList claves = el->enlaceClaves;
                const auto accion = AccesoRegistro;
                accion(opcion, claves);
                return true;
            }
    }
    return QWidget::eventFilter(objeto, e);
}

void TVentanaPreview_2015::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (nav_.Total)
            ajustar();
        else {
            nav_.Zoom100();
            actualizar();
        }
        return;
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_PageDown:
        nav_.Siguiente();
        actualizar();
        return;
    case Qt::Key_PageUp:
        nav_.Anterior();
        actualizar();
        return;
    case Qt::Key_Home:
        nav_.Primera();
        actualizar();
        return;
    case Qt::Key_End:
        nav_.Ultima();
        actualizar();
        return;
    case Qt::Key_Minus:
        nav_.ZoomMenos();
        actualizar();
        return;
    case Qt::Key_Plus:
        nav_.ZoomMas();
        actualizar();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        QScrollBar* s = area_->verticalScrollBar();
        s->setValue(s->value() + (e->key() == Qt::Key_Up ? -20 : 20));
        return;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        QScrollBar* s = area_->horizontalScrollBar();
        s->setValue(s->value() + (e->key() == Qt::Key_Left ? -20 : 20));
        return;
    }
    default:
        QWidget::keyPressEvent(e);
    }
}
