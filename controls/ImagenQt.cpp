#include "controls/ImagenQt.h"
#include "controls/DialogoModal.h"

#include "platform/Dialogos.h"
#include "platform/paginas/Paginas.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>
#include <QVBoxLayout>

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

bool TImagen::ImprimirImagen() {
    if (logica_.Vacia || logica_.tExtension != ".JPG" || logica_.Imagen.isNull())
        return true;
    // The picture printed is the one written for the enlarged view.
    QImage imagen = logica_.Imagen.convertToFormat(QImage::Format_RGB888);
    if (!logica_.RutaTemporales.isEmpty()) {
        const QString temporal = QDir(logica_.RutaTemporales).filePath(QStringLiteral("IMGTEMP.JPG"));
        if (imagen.save(temporal, "JPG"))
            imagen.load(temporal);
    }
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
        setText(logica_.tExtension.mid(1)); // the document's kind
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
    } else if (t == QStringLiteral("Ampliar imagen") && !logica_.Imagen.isNull()) {
        TDialogoModal<QDialog> v(this);
        v->setWindowTitle(QStringLiteral(" "));
        auto* caja = new QVBoxLayout(v.get());
        auto* l = new QLabel(v.get());
        l->setPixmap(QPixmap::fromImage(logica_.Imagen));
        caja->addWidget(l);
        v.exec();
        if (!vivo)
            return;
    }
    Refrescar();
}
