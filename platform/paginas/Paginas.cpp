#include "platform/paginas/Paginas.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextOption>

namespace platform {

namespace {

constexpr double kMmPorPulgada = 25.4;

QFont FuenteQt(const Fuente& f) {
    QFont q(f.familia);
    q.setPointSizeF(f.puntos > 0 ? f.puntos : 8);
    q.setBold(f.negrita);
    q.setItalic(f.cursiva);
    return q;
}

// Text is measured on an image of a fixed, high resolution so that the
// answers do not depend on the screen.
constexpr int kPuntosMedida = 720;
const QImage& ImagenMedida() {
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int ppm = int(kPuntosMedida / kMmPorPulgada * 1000.0 + 0.5);
        i.setDotsPerMeterX(ppm);
        i.setDotsPerMeterY(ppm);
        return i;
    }();
    return img;
}
constexpr double kMmPorPuntoMedida = kMmPorPulgada / kPuntosMedida;

int Banderas(Alineacion a) {
    switch (a) {
    case Alineacion::Centro:
        return Qt::AlignHCenter;
    case Alineacion::Derecha:
        return Qt::AlignRight;
    case Alineacion::Izquierda:
        break;
    }
    return Qt::AlignLeft;
}

QPageLayout DisposicionDe(const Pagina& pagina) {
    const QSizeF t = pagina.tamano;
    const bool horizontal = t.width() > t.height();
    const QSizeF vertical = horizontal ? t.transposed() : t;
    return QPageLayout(QPageSize(vertical, QPageSize::Millimeter),
                       horizontal ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

} // namespace

ElementoPagina& Pagina::Texto(const QRectF& caja, const QString& texto, const Fuente& f,
                              Alineacion a, const QColor& color) {
    ElementoPagina e;
    e.tipo = ElementoPagina::Tipo::Texto;
    e.caja = caja;
    e.texto = texto;
    e.fuente = f;
    e.alineacion = a;
    e.color = color;
    elementos.append(std::move(e));
    return elementos.last();
}

ElementoPagina& Pagina::Memo(const QRectF& caja, const QString& texto, const Fuente& f) {
    ElementoPagina& e = Texto(caja, texto, f);
    e.tipo = ElementoPagina::Tipo::Memo;
    return e;
}

ElementoPagina& Pagina::Rectangulo(const QRectF& caja, const QColor& fondo, const QColor& borde,
                                   double grosor) {
    ElementoPagina e;
    e.tipo = ElementoPagina::Tipo::Rectangulo;
    e.caja = caja;
    e.fondo = fondo;
    e.color = borde;
    e.grosor = grosor;
    elementos.append(std::move(e));
    return elementos.last();
}

ElementoPagina& Pagina::Linea(const QPointF& desde, const QPointF& hasta, double grosor,
                              const QColor& color) {
    ElementoPagina e;
    e.tipo = ElementoPagina::Tipo::Linea;
    e.caja = QRectF(desde, hasta);
    e.grosor = grosor;
    e.color = color;
    elementos.append(std::move(e));
    return elementos.last();
}

ElementoPagina& Pagina::Imagen(const QRectF& caja, const QImage& imagen) {
    ElementoPagina e;
    e.tipo = ElementoPagina::Tipo::Imagen;
    e.caja = caja;
    e.imagen = imagen;
    elementos.append(std::move(e));
    return elementos.last();
}

ElementoPagina& Pagina::Casilla(const QRectF& caja, bool marcada) {
    ElementoPagina e;
    e.tipo = ElementoPagina::Tipo::Casilla;
    e.caja = caja;
    e.marcada = marcada;
    elementos.append(std::move(e));
    return elementos.last();
}

double AltoLinea(const Fuente& f) {
    return QFontMetricsF(FuenteQt(f), &ImagenMedida()).height() * kMmPorPuntoMedida;
}

double AnchoTexto(const Fuente& f, const QString& texto) {
    return QFontMetricsF(FuenteQt(f), &ImagenMedida()).horizontalAdvance(texto) *
           kMmPorPuntoMedida;
}

double AltoMemo(const Fuente& f, double anchoMm, const QString& texto) {
    const QFontMetricsF m(FuenteQt(f), &ImagenMedida());
    const QRectF r = m.boundingRect(QRectF(0, 0, anchoMm / kMmPorPuntoMedida, 1e9),
                                    Qt::TextWordWrap, texto);
    return r.height() * kMmPorPuntoMedida;
}

void DibujarPagina(QPainter& p, const Pagina& pagina, double k) {
    auto rect = [k](const QRectF& r) {
        return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
    };
    // Most items share a font: it is set only when it changes.
    const Fuente* actual = nullptr;
    for (const ElementoPagina& e : pagina.elementos) {
        switch (e.tipo) {
        case ElementoPagina::Tipo::Texto:
        case ElementoPagina::Tipo::Memo: {
            if (e.fondo.isValid())
                p.fillRect(rect(e.caja), e.fondo);
            if (!actual || !(*actual == e.fuente)) {
                p.setFont(FuenteQt(e.fuente));
                actual = &e.fuente;
            }
            if (p.pen().color() != e.color || p.pen().widthF() != 0)
                p.setPen(QPen(e.color, 0));
            QRectF r = rect(e.caja);
            int banderas = Banderas(e.alineacion);
            if (e.tipo == ElementoPagina::Tipo::Memo) {
                banderas |= Qt::AlignTop | Qt::TextWordWrap;
            } else {
                banderas |= Qt::AlignVCenter | Qt::TextSingleLine;
                if (r.width() <= 0) // sized to its text
                    r.setWidth(p.fontMetrics().horizontalAdvance(e.texto) + 2 * k);
            }
            p.drawText(r, banderas, e.texto);
            break;
        }
        case ElementoPagina::Tipo::Rectangulo:
            if (e.fondo.isValid())
                p.fillRect(rect(e.caja), e.fondo);
            if (e.color.isValid()) {
                p.setPen(QPen(e.color, e.grosor * k));
                p.setBrush(Qt::NoBrush);
                p.drawRect(rect(e.caja));
            }
            break;
        case ElementoPagina::Tipo::Linea:
            p.setPen(QPen(e.color, e.grosor * k));
            p.drawLine(e.caja.topLeft() * k, e.caja.bottomRight() * k);
            break;
        case ElementoPagina::Tipo::Imagen:
            if (!e.imagen.isNull())
                p.drawImage(rect(e.caja), e.imagen);
            break;
        case ElementoPagina::Tipo::Casilla: {
            const QRectF r = rect(e.caja);
            p.setPen(QPen(e.color, e.grosor * k));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            if (e.marcada) {
                const QRectF d = r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2,
                                            -r.height() * 0.2);
                p.drawLine(d.topLeft(), d.bottomRight());
                p.drawLine(d.topRight(), d.bottomLeft());
            }
            break;
        }
        }
    }
}

QImage ImagenPagina(const Pagina& pagina, double k) {
    QImage img(qMax(1, int(pagina.tamano.width() * k + 0.5)),
               qMax(1, int(pagina.tamano.height() * k + 0.5)), QImage::Format_RGB32);
    const int ppm = int(k * 1000.0 + 0.5);
    img.setDotsPerMeterX(ppm);
    img.setDotsPerMeterY(ppm);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    DibujarPagina(p, pagina, k);
    return img;
}

bool DocumentoPaginas::Empezar(const QString& t) {
    titulo = t;
    paginas.clear();
    return true;
}

bool DocumentoPaginas::AnadirPagina(const Pagina& pagina) {
    paginas.append(pagina);
    return true;
}

struct SalidaPdf::Estado {
    QSaveFile fichero;
    std::unique_ptr<QPdfWriter> escritor;
    QPainter pintor;
    bool primera = true;
    explicit Estado(const QString& ruta) : fichero(ruta) {}
};

SalidaPdf::SalidaPdf(const QString& ruta, int resolucion) : ruta_(ruta), resolucion_(resolucion) {}

SalidaPdf::~SalidaPdf() {
    if (e_) {
        if (e_->pintor.isActive())
            e_->pintor.end();
        e_->fichero.cancelWriting(); // never finished: the old file stays
    }
}

bool SalidaPdf::Empezar(const QString& titulo) {
    e_ = std::make_unique<Estado>(ruta_);
    if (!e_->fichero.open(QIODevice::WriteOnly)) {
        error_ = QString("No se puede escribir el fichero %1: %2")
                     .arg(QFileInfo(ruta_).fileName(), e_->fichero.errorString());
        e_.reset();
        return false;
    }
    e_->escritor = std::make_unique<QPdfWriter>(&e_->fichero);
    e_->escritor->setResolution(resolucion_);
    e_->escritor->setTitle(titulo);
    e_->escritor->setCreator("QBXIMP");
    return true;
}

bool SalidaPdf::AnadirPagina(const Pagina& pagina) {
    if (!e_)
        return false;
    const QPageLayout disposicion = DisposicionDe(pagina);
    if (e_->primera) {
        e_->escritor->setPageLayout(disposicion);
        if (!e_->pintor.begin(e_->escritor.get())) {
            error_ = "No se puede generar el documento PDF";
            return false;
        }
        e_->primera = false;
    } else {
        if (e_->escritor->pageLayout() != disposicion)
            e_->escritor->setPageLayout(disposicion);
        if (!e_->escritor->newPage()) {
            error_ = "No se puede generar el documento PDF";
            return false;
        }
    }
    DibujarPagina(e_->pintor, pagina, resolucion_ / kMmPorPulgada);
    return true;
}

bool SalidaPdf::Terminar() {
    if (!e_)
        return false;
    if (e_->primera) { // a document without pages still gets one empty page
        Pagina vacia;
        if (!AnadirPagina(vacia))
            return false;
    }
    e_->pintor.end();
    e_->escritor.reset();
    const bool bien = e_->fichero.error() == QFileDevice::NoError && e_->fichero.commit();
    if (!bien)
        error_ = QString("No se puede escribir el fichero %1: %2")
                     .arg(QFileInfo(ruta_).fileName(), e_->fichero.errorString());
    e_.reset();
    return bien;
}

SalidaDispositivo::SalidaDispositivo(QPagedPaintDevice* d) : d_(d) {}
SalidaDispositivo::~SalidaDispositivo() {
    if (p_ && p_->isActive())
        p_->end();
}

bool SalidaDispositivo::Empezar(const QString&) {
    primera_ = true;
    return d_ != nullptr;
}

bool SalidaDispositivo::AnadirPagina(const Pagina& pagina) {
    const QPageLayout disposicion = DisposicionDe(pagina);
    if (primera_) {
        d_->setPageLayout(disposicion);
        p_ = std::make_unique<QPainter>();
        if (!p_->begin(d_)) {
            error_ = "No se puede imprimir en el dispositivo elegido";
            return false;
        }
        primera_ = false;
    } else {
        d_->setPageLayout(disposicion);
        if (!d_->newPage()) {
            error_ = "No se puede imprimir en el dispositivo elegido";
            return false;
        }
    }
    // The printable area's origin may not be the paper's corner.
    const double k = d_->logicalDpiX() / kMmPorPulgada;
    DibujarPagina(*p_, pagina, k);
    return true;
}

bool SalidaDispositivo::Terminar() {
    if (p_ && p_->isActive())
        return p_->end();
    return !primera_;
}

bool EnviarDocumento(const DocumentoPaginas& doc, DestinoPaginas& destino) {
    if (!destino.Empezar(doc.titulo))
        return false;
    for (const Pagina& p : doc.paginas)
        if (!destino.AnadirPagina(p))
            return false;
    return destino.Terminar();
}

} // namespace platform
