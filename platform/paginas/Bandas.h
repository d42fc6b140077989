#pragma once
// Band documents: the second report pack of the lists. A document is a tree
// of named objects: pages, the bands on them (report title, page header,
// master data, group headers and footers, report summary) and the views on
// the bands (memos, system memos, lines, shapes, pictures). Each object has
// properties set and read by name ("Left", "Font.Name", "Visible" ...);
// names are compared without case. A template document is read from a file
// and the program adds the bands and memos of the list at hand.
//
// Preparing a document runs its bands over the rows of a data source and
// hands every page to a page destination as soon as it is full: the title
// band on the first page, the page header on every page, the group headers
// when their condition changes, one master data band per row, the group
// footers, and the summary after the last row. Memo texts hold expressions
// in brackets: a field ("[DataSetInforme."NOMBRE"]"), the sum of a field
// over the master band ("[SUM(<DataSetInforme."IMPORTE">,BandadeDetalle)]",
// with ",1" the sum counts hidden lines too), the page number ("[Page#]").
// Before and after an object prints the preparer calls the document's
// handlers, which may change its text, colour or visibility.
//
// Units are those of the pack: 96 to the inch for positions and sizes
// (a portrait A4 page has 718 units between 10 mm margins); page margins
// are millimetres.
//
// Template file (UTF-8 or Windows-1252, one item per line; blank lines
// and "#" lines are ignored):
//
//   variable <Nombre> <valor>
//   <clase> <nombre> <padre> [Propiedad=valor ...] [| texto]
//
// <padre> is "-" for a page. Values hold no blanks ("_" stands for one).
// Classes: Pagina, BandaTitulo, CabeceraPagina, Datos, CabeceraGrupo,
// PieGrupo, Resumen, Memo, MemoSistema, Linea, Forma, Imagen, Vista.

#include "platform/paginas/Paginas.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

enum class ClaseBandas {
    Pagina,
    BandaTitulo,
    CabeceraPagina,
    Datos,
    CabeceraGrupo,
    PieGrupo,
    Resumen,
    Memo,
    MemoSistema,
    Linea,
    Forma,
    Imagen,
    Vista,
};

// The pack's alignment of a view in its band.
enum AlineacionBanda : int { baNinguna = 0, baIzquierda = 1, baDerecha = 2, baCentro = 3, baAncho = 4,
                             baAbajo = 5, baCliente = 6 };
// Horizontal alignment of a memo's text.
enum AlineacionTexto : int { haIzquierda = 0, haDerecha = 1, haCentro = 2 };
// Font styles (a sum).
enum EstiloFuente : int { fsNegrita = 1, fsCursiva = 2 };

class ObjetoBandas {
public:
    ObjetoBandas(ClaseBandas clase, const QString& nombre) : clase_(clase), nombre_(nombre) {}
    ClaseBandas Clase() const { return clase_; }
    QString Nombre() const { return nombre_; }
    ObjetoBandas* Padre() const { return padre_; }
    const std::vector<ObjetoBandas*>& Hijos() const { return hijos_; }
    bool EsBanda() const;

    // A property by its name (any case); an invalid value when not set.
    QVariant Propiedad(const QString& nombre) const;
    void PonerPropiedad(const QString& nombre, const QVariant& valor);
    double Numero(const QString& nombre, double defecto = 0) const;
    bool Si(const QString& nombre, bool defecto = false) const;
    QString Texto() const { return Propiedad("Text").toString(); }
    int Tag() const { return Propiedad("Tag").toInt(); }
    bool Visible() const { return Si("Visible", true); }

    QImage Imagen;
    // While the document is prepared: the value of a memo (its field's
    // value, or its sum) and the text it is about to print.
    QVariant Valor;
    QString TextoImpreso;

private:
    friend class DocumentoBandas;
    ClaseBandas clase_;
    QString nombre_;
    ObjetoBandas* padre_ = nullptr;
    std::vector<ObjetoBandas*> hijos_;
    QHash<QString, QVariant> propiedades_; // by upper-case name
};

// Where the rows come from.
class DatosBandas {
public:
    virtual ~DatosBandas() = default;
    // Moves to the next row (the first one on the first call).
    virtual bool Siguiente() = 0;
    // The value of a field of the current row; invalid when there is none.
    virtual QVariant Valor(const QString& campo) const = 0;
};

class DocumentoBandas {
public:
    DocumentoBandas();
    ~DocumentoBandas();
    DocumentoBandas(const DocumentoBandas&) = delete;
    DocumentoBandas& operator=(const DocumentoBandas&) = delete;

    // Reads a template; false with Error() when the file is not one.
    bool Cargar(const QString& ruta);
    bool CargarTexto(const QString& texto);
    QString Error() const { return error_; }

    // The object of that name (any case); null when none.
    ObjetoBandas* Buscar(const QString& nombre) const;
    // A new object under `padre` (null for a page). Objects without a name
    // are never looked up.
    ObjetoBandas* Crear(ClaseBandas clase, const QString& nombre, ObjetoBandas* padre);
    void CambiarPadre(ObjetoBandas* objeto, ObjetoBandas* padre);
    const std::vector<ObjetoBandas*>& Paginas() const { return paginas_; }

    // The property at a dotted path of the named object. False (nothing
    // changed) when the object is missing or the property is none of the
    // pack's.
    bool Cambiar(const QString& objeto, const QString& propiedad, const QVariant& valor);
    // The value at that path; 0 when the object is missing.
    QVariant Leer(const QString& objeto, const QString& propiedad) const;
    static bool PropiedadConocida(const QString& propiedad);

    // The variables of the template's script.
    QHash<QString, QVariant> Variables;

    // Called for every object about to print (bands, then their views in
    // order) and after each band has printed.
    std::function<void(ObjetoBandas&)> AntesDeImprimir;
    std::function<void(ObjetoBandas&)> DespuesDeImprimir;

    // Runs the bands of the first page over the rows and sends the pages to
    // `destino`. False with Error() when a page could not be written.
    bool Preparar(DatosBandas& datos, DestinoPaginas& destino, const QString& titulo);
    int PaginasPreparadas() const { return paginasPreparadas_; }

private:
    struct Preparacion;
    QString error_;
    std::vector<std::unique_ptr<ObjetoBandas>> objetos_;
    std::vector<ObjetoBandas*> paginas_;
    QHash<QString, ObjetoBandas*> porNombre_;
    int paginasPreparadas_ = 0;
};

// Millimetres of `unidades` units of the pack.
inline double MmDeUnidades(double unidades) { return unidades * 25.4 / 96.0; }

} // namespace platform
