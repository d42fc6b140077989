#pragma once
// The page engine. A document is a run of pages, each a list of positioned
// items: texts (one line, with font and alignment), memos (wrapped text),
// pictures, rectangles, lines and check boxes. Positions and sizes are in
// millimetres from the page's top left corner.
//
// Pages are handed one by one to a destination (DestinoPaginas): the PDF
// writer draws each page as it arrives and forgets it, so a long list never
// holds more than the page being built; the preview keeps its pages in a
// file and reads back the one it shows (ArchivoPaginas); drafts keep theirs
// in memory (DocumentoPaginas). Printers and any other paged device are served
// by SalidaDispositivo.

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;
class QPagedPaintDevice;

namespace platform {

enum class Alineacion { Izquierda, Centro, Derecha };

struct Fuente {
    QString familia = "Arial";
    double puntos = 8;
    bool negrita = false;
    bool cursiva = false;

    bool operator==(const Fuente&) const = default;
};

struct ElementoPagina {
    enum class Tipo { Texto, Memo, Imagen, Rectangulo, Linea, Casilla };
    Tipo tipo = Tipo::Texto;
    QRectF caja;                  // mm; a line goes from topLeft to bottomRight
    QString texto;
    Fuente fuente;
    Alineacion alineacion = Alineacion::Izquierda;
    QColor color = Qt::black;     // text, line and frame colour
    QColor fondo;                 // fill; invalid = none
    double grosor = 0.2;          // mm, lines and frames
    bool marcada = false;         // check box ticked
    QImage imagen;
    // A value that leads to its record: the option of the record's window
    // (0 = no link) and the key values of the record, in key order. Kept
    // with the page for the preview; printed output ignores it.
    int enlaceOpcion = 0;
    QStringList enlaceClaves;
};

struct Pagina {
    QSizeF tamano{210, 297}; // mm
    QList<ElementoPagina> elementos;

    ElementoPagina& Texto(const QRectF& caja, const QString& texto, const Fuente& f,
                          Alineacion a = Alineacion::Izquierda, const QColor& color = Qt::black);
    ElementoPagina& Memo(const QRectF& caja, const QString& texto, const Fuente& f);
    ElementoPagina& Rectangulo(const QRectF& caja, const QColor& fondo,
                               const QColor& borde = QColor(), double grosor = 0.2);
    ElementoPagina& Linea(const QPointF& desde, const QPointF& hasta, double grosor = 0.2,
                          const QColor& color = Qt::black);
    ElementoPagina& Imagen(const QRectF& caja, const QImage& imagen);
    ElementoPagina& Casilla(const QRectF& caja, bool marcada);
};

// A page of that size (mm) holding one picture, as large as the margins
// allow, its proportions kept, centred.
Pagina PaginaConImagen(const QImage& imagen, const QSizeF& tamano, double margen = 10);

// Layouts and lists name Windows faces. Each is drawn with the metric-
// compatible face that stands in for it here (Liberation Sans for Arial,
// Liberation Serif for Times New Roman, Liberation Mono for Courier New and
// Courier), so that a list or a draft lays out the same on every machine.
// Any other family is asked for as it is named.
QString FamiliaEquivalente(const QString& familia);
// The family the font system really gives for that name (after the
// substitution above).
QString FamiliaResuelta(const QString& familia);
// The named faces whose stand-in the font system does not give (its fonts
// are not installed: scripts/deps installs them); empty when all resolve.
// The first page drawn or measured checks this and warns once.
QStringList FuentesSinEquivalente();

// Height in mm of one line of text of the font.
double AltoLinea(const Fuente& f);
// Width in mm of the text in the font.
double AnchoTexto(const Fuente& f, const QString& texto);
// Height in mm a memo of that width needs.
double AltoMemo(const Fuente& f, double anchoMm, const QString& texto);

// Draws a page on a painter whose device has `puntosPorMm` device pixels per
// millimetre (the painter's origin at the page's top left corner).
void DibujarPagina(QPainter& p, const Pagina& pagina, double puntosPorMm);

// The page drawn on a white image of that many pixels per millimetre (the
// preview).
QImage ImagenPagina(const Pagina& pagina, double puntosPorMm);

// The topmost linked item of the page under a point (mm); null when none.
const ElementoPagina* EnlaceEn(const Pagina& pagina, const QPointF& mm);

// Where pages go. Empezar once, then Pagina for each page in order, then
// Terminar. A false answer stops the document; Error() tells why.
class DestinoPaginas {
public:
    virtual ~DestinoPaginas() = default;
    virtual bool Empezar(const QString& titulo) = 0;
    virtual bool AnadirPagina(const Pagina& pagina) = 0;
    virtual bool Terminar() = 0;
    virtual QString Error() const { return error_; }

protected:
    QString error_;
};

// Pages kept to be shown, printed or written again: what the preview
// draws from.
class PaginasGuardadas {
public:
    virtual ~PaginasGuardadas() = default;
    virtual QString Titulo() const = 0;
    virtual int Cuantas() const = 0;
    // Page i (0-based); an empty page when it cannot be read.
    virtual Pagina Leer(int i) const = 0;
};

// Keeps every page in memory (drafts and the tests read them).
class DocumentoPaginas : public DestinoPaginas, public PaginasGuardadas {
public:
    bool Empezar(const QString& titulo) override;
    bool AnadirPagina(const Pagina& pagina) override;
    bool Terminar() override { return true; }
    QString Titulo() const override { return titulo; }
    int Cuantas() const override { return int(paginas.size()); }
    Pagina Leer(int i) const override { return i >= 0 && i < paginas.size() ? paginas.at(i) : Pagina(); }

    QString titulo;
    QList<Pagina> paginas;
};

// Keeps the pages in a file of a document folder of its own under a
// temporary folder (see platform/Rutas.h), so that memory stays flat
// however long the document is: only the place of each page is held, and a
// page is read back when it is asked for. Pictures that pages share (the
// logo of every page) are kept once. The folder goes with the object.
class ArchivoPaginas : public DestinoPaginas, public PaginasGuardadas {
public:
    explicit ArchivoPaginas(const QString& carpetaTemporal);
    ~ArchivoPaginas() override;
    ArchivoPaginas(const ArchivoPaginas&) = delete;
    ArchivoPaginas& operator=(const ArchivoPaginas&) = delete;
    bool Empezar(const QString& titulo) override;
    bool AnadirPagina(const Pagina& pagina) override;
    bool Terminar() override;
    QString Titulo() const override { return titulo_; }
    int Cuantas() const override { return int(posiciones_.size()); }
    Pagina Leer(int i) const override;
    // The file the pages are in (empty before Empezar).
    QString Fichero() const;

private:
    struct Estado;
    QString base_, titulo_;
    QList<qint64> posiciones_;
    std::unique_ptr<Estado> e_;
};

// Writes a PDF file. The file is written beside the target under a temporary
// name and put in place only when the whole document was written, so a
// failure leaves the old file (or none) and is reported, never shown as done.
class SalidaPdf : public DestinoPaginas {
public:
    explicit SalidaPdf(const QString& ruta, int resolucion = 300);
    ~SalidaPdf() override;
    bool Empezar(const QString& titulo) override;
    bool AnadirPagina(const Pagina& pagina) override;
    bool Terminar() override;

private:
    struct Estado;
    QString ruta_;
    int resolucion_;
    std::unique_ptr<Estado> e_;
};

// Draws on a paged device that the caller has set up (a QPrinter). Page
// sizes and orientation are taken from the pages.
class SalidaDispositivo : public DestinoPaginas {
public:
    explicit SalidaDispositivo(QPagedPaintDevice* dispositivo);
    ~SalidaDispositivo() override;
    bool Empezar(const QString& titulo) override;
    bool AnadirPagina(const Pagina& pagina) override;
    bool Terminar() override;

private:
    QPagedPaintDevice* d_;
    std::unique_ptr<QPainter> p_;
    bool primera_ = true;
};

// Sends the pages desde..hasta (1-based, inclusive; 0 = to the last) of
// kept pages to a destination, one at a time.
bool EnviarDocumento(const PaginasGuardadas& doc, DestinoPaginas& destino, int desde = 1, int hasta = 0);

} // namespace platform
