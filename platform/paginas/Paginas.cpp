#include "platform/paginas/Paginas.h"

#include "platform/Rutas.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QFont>
#include <QFontInfo>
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

struct Equivalencia {
    const char* nombre;
    const char* equivalente;
};
constexpr Equivalencia kEquivalencias[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
};

// Once per process: the substitutions for everything else that draws text
// (widgets included), and a warning when a stand-in is missing.
void PrepararFuentes() {
    static const bool hecho = [] {
        for (const Equivalencia& e : kEquivalencias)
            QFont::insertSubstitution(QString::fromLatin1(e.nombre), QString::fromLatin1(e.equivalente));
        const QStringList faltan = FuentesSinEquivalente();
        if (!faltan.isEmpty())
            qWarning("Fonts without their metric-compatible face (install fonts-liberation2): %s",
                     qPrintable(faltan.join(", ")));
        return true;
    }();
    (void)hecho;
}

QFont FuenteQt(const Fuente& f) {
    PrepararFuentes();
    QFont q(FamiliaEquivalente(f.familia));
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

QString FamiliaEquivalente(const QString& familia) {
    const QString nombre = familia.trimmed();
    for (const Equivalencia& e : kEquivalencias)
        if (nombre.compare(QLatin1String(e.nombre), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(e.equivalente);
    return nombre;
}

QString FamiliaResuelta(const QString& familia) {
    return QFontInfo(QFont(FamiliaEquivalente(familia))).family();
}

QStringList FuentesSinEquivalente() {
    QStringList faltan;
    for (const Equivalencia& e : kEquivalencias) {
        const QString equivalente = QString::fromLatin1(e.equivalente);
        if (FamiliaResuelta(QString::fromLatin1(e.nombre)).compare(equivalente, Qt::CaseInsensitive) != 0)
            faltan << QString::fromLatin1(e.nombre);
    }
    return faltan;
}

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

Pagina PaginaConImagen(const QImage& imagen, const QSizeF& tamano, double margen) {
    Pagina p;
    p.tamano = tamano;
    const QSizeF hueco(tamano.width() - 2 * margen, tamano.height() - 2 * margen);
    const QSizeF t = imagen.isNull() ? hueco : QSizeF(imagen.size()).scaled(hueco, Qt::KeepAspectRatio);
    p.Imagen(QRectF(QPointF(margen + (hueco.width() - t.width()) / 2, margen + (hueco.height() - t.height()) / 2), t),
             imagen);
    return p;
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
    const bool pantalla = p.device() && p.device()->devType() == QInternal::Image;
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
            // On the screen's picture the glyphs come out a little wider
            // than measured for paper: a text that fits its box on paper
            // keeps its last letters there too.
            if (pantalla)
                banderas |= Qt::TextDontClip;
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

bool EnviarDocumento(const PaginasGuardadas& doc, DestinoPaginas& destino, int desde, int hasta) {
    if (!destino.Empezar(doc.Titulo()))
        return false;
    const int ultima = hasta > 0 ? qMin(hasta, doc.Cuantas()) : doc.Cuantas();
    for (int i = qMax(1, desde); i <= ultima; ++i)
        if (!destino.AnadirPagina(doc.Leer(i - 1)))
            return false;
    return destino.Terminar();
}

// ------------------------------------------------------------ page file

struct ArchivoPaginas::Estado {
    QString carpeta;
    mutable QFile fichero;
    QDataStream escritura;
    QList<Fuente> fuentes;          // each font once
    QList<QImage> imagenes;         // each shared picture once
    QHash<qint64, int> indiceImagen; // by the picture's cache key
};

namespace {

void EscribirColor(QDataStream& s, const QColor& c) {
    s << c.isValid() << quint32(c.isValid() ? c.rgba() : 0);
}

QColor LeerColor(QDataStream& s) {
    bool valido = false;
    quint32 rgba = 0;
    s >> valido >> rgba;
    return valido ? QColor::fromRgba(rgba) : QColor();
}

} // namespace

ArchivoPaginas::ArchivoPaginas(const QString& carpetaTemporal) : base_(carpetaTemporal) {}

ArchivoPaginas::~ArchivoPaginas() {
    if (e_) {
        e_->fichero.close();
        removeDocumentFolderOf(e_->fichero.fileName());
    }
}

QString ArchivoPaginas::Fichero() const { return e_ ? e_->fichero.fileName() : QString(); }

bool ArchivoPaginas::Empezar(const QString& titulo) {
    if (e_) {
        e_->fichero.close();
        removeDocumentFolderOf(e_->fichero.fileName());
    }
    e_ = std::make_unique<Estado>();
    posiciones_.clear();
    titulo_ = titulo;
    e_->carpeta = makeDocumentFolder(base_.isEmpty() ? privateTempFolder() : base_);
    e_->fichero.setFileName(QDir(e_->carpeta).filePath("paginas"));
    if (e_->carpeta.isEmpty() || !e_->fichero.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        error_ = "No se pueden guardar las páginas del listado en la carpeta temporal";
        return false;
    }
    e_->escritura.setDevice(&e_->fichero);
    return true;
}

bool ArchivoPaginas::AnadirPagina(const Pagina& pagina) {
    if (!e_ || !e_->fichero.isOpen())
        return false;
    QDataStream& s = e_->escritura;
    posiciones_.append(e_->fichero.pos());
    s << pagina.tamano << qint32(pagina.elementos.size());
    for (const ElementoPagina& el : pagina.elementos) {
        qint32 fuente = qint32(e_->fuentes.indexOf(el.fuente));
        if (fuente < 0) {
            fuente = qint32(e_->fuentes.size());
            e_->fuentes.append(el.fuente);
        }
        qint32 imagen = -1;
        if (!el.imagen.isNull()) {
            const auto i = e_->indiceImagen.constFind(el.imagen.cacheKey());
            if (i != e_->indiceImagen.constEnd()) {
                imagen = *i;
            } else {
                imagen = qint32(e_->imagenes.size());
                e_->imagenes.append(el.imagen);
                e_->indiceImagen.insert(el.imagen.cacheKey(), imagen);
            }
        }
        s << qint8(el.tipo) << el.caja << el.texto << fuente << qint8(el.alineacion);
        EscribirColor(s, el.color);
        EscribirColor(s, el.fondo);
        s << el.grosor << el.marcada << imagen << qint32(el.enlaceOpcion);
        if (el.enlaceOpcion)
            s << el.enlaceClaves;
    }
    if (s.status() != QDataStream::Ok) {
        error_ = "No se pueden guardar las páginas del listado en la carpeta temporal";
        return false;
    }
    return true;
}

const ElementoPagina* EnlaceEn(const Pagina& pagina, const QPointF& mm) {
    for (qsizetype i = pagina.elementos.size() - 1; i >= 0; --i) {
        const ElementoPagina& e = pagina.elementos.at(i);
        if (e.enlaceOpcion == 0)
            continue;
        // A text sized to itself covers its text's width from its left edge.
        QRectF caja = e.caja;
        if (caja.width() <= 0 && e.tipo == ElementoPagina::Tipo::Texto)
            caja.setWidth(AnchoTexto(e.fuente, e.texto));
        if (caja.contains(mm))
            return &e;
    }
    return nullptr;
}

bool ArchivoPaginas::Terminar() { return e_ && e_->fichero.flush(); }

Pagina ArchivoPaginas::Leer(int i) const {
    Pagina p;
    if (!e_ || i < 0 || i >= posiciones_.size())
        return p;
    e_->fichero.flush();
    const qint64 fin = e_->fichero.pos();
    if (!e_->fichero.seek(posiciones_.at(i)))
        return p;
    QDataStream s(&e_->fichero);
    qint32 n = 0;
    s >> p.tamano >> n;
    p.elementos.reserve(qMax(0, n));
    for (qint32 k = 0; k < n && s.status() == QDataStream::Ok; ++k) {
        ElementoPagina el;
        qint8 tipo = 0, alineacion = 0;
        qint32 fuente = 0, imagen = -1;
        s >> tipo >> el.caja >> el.texto >> fuente >> alineacion;
        el.tipo = ElementoPagina::Tipo(tipo);
        el.alineacion = Alineacion(alineacion);
        el.fuente = e_->fuentes.value(fuente);
        el.color = LeerColor(s);
        el.fondo = LeerColor(s);
        qint32 enlace = 0;
        s >> el.grosor >> el.marcada >> imagen >> enlace;
        el.enlaceOpcion = enlace;
        if (enlace)
            s >> el.enlaceClaves;
        if (imagen >= 0)
            el.imagen = e_->imagenes.value(imagen);
        p.elementos.append(std::move(el));
    }
    e_->fichero.seek(fin); // pages still to come are written at the end
    return p;
}

} // namespace platform
