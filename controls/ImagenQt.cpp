#include "controls/ImagenQt.h"
#include "controls/DialogoModal.h"
#include "controls/Pictogramas.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"
#include "platform/paginas/Paginas.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

QPixmap IconoDocumento(const QString& extension) {
    // "Pdf", "Word" or "Excel": a page with the kind's colour and letter.
    const bool pdf = extension == QLatin1String(".PDF");
    const bool word = extension == QLatin1String(".DOC") || extension == QLatin1String(".DOCX");
    const QColor color = pdf ? QColor(190, 40, 40) : word ? QColor(40, 80, 170) : QColor(30, 120, 60);
    const QString letra = pdf ? QStringLiteral("PDF") : word ? QStringLiteral("W") : QStringLiteral("X");
    QPixmap p(32, 40);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(96, 120, 160), 1.5));
    g.setBrush(Qt::white);
    const QRectF hoja(1.5, 1.5, 29, 37);
    pictogramas::Hoja(g, hoja, 8);
    pictogramas::Pliegue(g, hoja, 8);
    g.setPen(Qt::NoPen);
    g.setBrush(color);
    g.drawRect(QRectF(3, 20, 26, 12));
    g.setPen(Qt::white);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(9);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRectF(3, 20, 26, 12), Qt::AlignCenter, letra);
    return p;
}

TImagen::TImagen(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(60, 60);
    ElegirRuta = [this](const QString& filtro) {
        return QFileDialog::getOpenFileName(this, QString(), QString(), filtro);
    };
    AbrirDocumento = [](const QString& fichero) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(fichero));
    };
    Impresora = []() -> std::unique_ptr<QPagedPaintDevice> {
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            platform::dialogos().aviso(QStringLiteral("No hay ninguna impresora instalada"), {});
            return nullptr;
        }
        auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impresora->setDocName(QStringLiteral("ImpresionGraficos"));
        return impresora;
    };
}

QImage TImagen::ImagenTemporal() const {
    // The picture as a JPEG in the temporary folder, "IMGTEMP.JPG", and as
    // read back from there.
    QImage imagen = logica_.Imagen.convertToFormat(QImage::Format_RGB888);
    if (!logica_.RutaTemporales.isEmpty()) {
        const QString temporal = QDir(logica_.RutaTemporales).filePath(QStringLiteral("IMGTEMP.JPG"));
        if (imagen.save(temporal, "JPG"))
            imagen.load(temporal);
    }
    return imagen;
}

void TImagen::AmpliarImagen() {
    if (logica_.Vacia || logica_.tExtension != ".JPG" || logica_.Imagen.isNull())
        return;
    const QImage imagen = ImagenTemporal();
    TDialogoModal<QDialog> v(this);
    v->setObjectName(QStringLiteral("TVentanaImagen"));
    v->setWindowTitle(QStringLiteral(" "));
    const TAplicacion* a = ObtenerAplicacion();
    v->resize(imagen.width() + 40, a && a->Tamano1024 ? 680 : 532);
    auto* caja = new QVBoxLayout(v.get());
    auto* desplazable = new QScrollArea(v.get());
    desplazable->setWidgetResizable(true);
    auto* l = new QLabel(desplazable);
    l->setObjectName(QStringLiteral("Imagen"));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setPixmap(QPixmap::fromImage(imagen));
    desplazable->setWidget(l);
    caja->addWidget(desplazable);
    v.exec(); // Esc closes it
}

bool TImagen::ImprimirImagen() {
    if (logica_.Vacia || logica_.tExtension != ".JPG" || logica_.Imagen.isNull())
        return true;
    // The picture printed is the one written for the enlarged view.
    const QImage imagen = ImagenTemporal();
    const std::unique_ptr<QPagedPaintDevice> dispositivo = Impresora ? Impresora() : nullptr;
    if (!dispositivo)
        return false;
    platform::SalidaDispositivo salida(dispositivo.get());
    if (salida.Empezar(QStringLiteral("ImpresionGraficos")) &&
        salida.AnadirPagina(platform::PaginaConImagen(imagen, QSizeF(210, 297))) && salida.Terminar())
        return true;
    platform::dialogos().aviso(QStringLiteral("No se ha podido imprimir la imagen"), salida.Error());
    return false;
}

QString TImagen::Filtro() const {
    switch (TipoArchivo) {
    case TLogicaImagen::TTipo::Imagenes: return QStringLiteral("Archivos de imagen (*.jpg *.bmp)");
    case TLogicaImagen::TTipo::Office:
        return QStringLiteral("Archivos Word (*.doc *.docx);;Archivos Excel (*.xls *.xlsx)");
    case TLogicaImagen::TTipo::PDF: return QStringLiteral("Archivos PDF (*.pdf)");
    case TLogicaImagen::TTipo::Todos:
        return QStringLiteral("Todos (*.bmp *.jpg *.pdf *.doc *.docx *.xls *.xlsx);;"
                              "Archivos de imagen (*.bmp *.jpg);;Archivos PDF (*.pdf);;"
                              "Archivos Word (*.doc *.docx);;Archivos Excel (*.xls *.xlsx)");
    }
    return {};
}

QStringList TImagen::ElementosMenu() const {
    const bool documento = !logica_.Vacia && logica_.tExtension != ".JPG";
    if (documento)
        return {QStringLiteral("Inicializar documento")};
    return {QStringLiteral("Ampliar imagen"), QStringLiteral("Escanear imagen"),
            QStringLiteral("Imprimir imagen"), QStringLiteral("Inicializar imagen")};
}

void TImagen::Refrescar() {
    if (logica_.Vacia) {
        clear();
    } else if (logica_.tExtension == ".JPG") {
        setPixmap(QPixmap::fromImage(logica_.Imagen.scaled(size(), Qt::KeepAspectRatio)));
    } else {
        // The icon of the document's kind, centred.
        setPixmap(IconoDocumento(logica_.tExtension));
    }
}

void TImagen::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(e);
    Pulsar();
}

void TImagen::Pulsar() {
    if (!logica_.Vacia && logica_.tExtension != ".JPG") {
        const QString fichero = logica_.Fichero();
        if (!AbrirDocumento || !AbrirDocumento(fichero))
            platform::dialogos().aviso(QStringLiteral("No se ha podido abrir el documento"),
                                       fichero);
        return;
    }
    const QString ruta = ElegirRuta ? ElegirRuta(Filtro()) : QString();
    if (ruta.isEmpty())
        return; // a cancelled dialog changes nothing
    if (!logica_.ElegirFichero(ruta))
        platform::dialogos().aviso(QStringLiteral("No se puede leer el archivo"), ruta);
    else if (OnCambio)
        OnCambio();
    Refrescar();
}

void TImagen::contextMenuEvent(QContextMenuEvent* e) {
    // Menu and picture window on the heap: should the field's window go while
    // one is open, it goes with it, once, and nothing more is done here.
    QPointer<TImagen> vivo = this;
    TDialogoModal<QMenu> m(this);
    for (const QString& t : ElementosMenu())
        m->addAction(t);
    QAction* a = m->exec(e->globalPos());
    if (!vivo || !m || !a)
        return;
    const QString t = a->text();
    if (t.startsWith(QStringLiteral("Inicializar"))) {
        logica_.InicializarImagen();
        if (OnCambio)
            OnCambio();
    } else if (t == QStringLiteral("Imprimir imagen")) {
        ImprimirImagen();
        if (!vivo)
            return;
    } else if (t == QStringLiteral("Escanear imagen")) {
        platform::dialogos().aviso(QStringLiteral("El Escaner no esta instalado"), {});
    } else if (t == QStringLiteral("Ampliar imagen")) {
        AmpliarImagen();
        if (!vivo)
            return;
    }
    Refrescar();
}
