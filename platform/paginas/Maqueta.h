#pragma once
// Report projects kept as data: the layouts of the drafts of the returns and
// of the other documents the report driver fills. A project holds reports by
// name, a report holds pages, a page holds named components (texts, memos,
// pictures, frames, lines, sections, bands) and fixed captions. The driver
// fills the components; DibujoPagina turns a page into a page of the page
// engine.
//
// Layout file (".MAQ"; UTF-8 in the repository, Windows-1252 once installed;
// both are read). One item per line; blank lines and lines starting with
// "#" are ignored:
//
//   informe <Nombre>                    starts a report of the project
//   pagina <Nombre> [<ancho> <alto>]    starts a page of it (mm; 210 x 297)
//   <clase> <nombre> <x> <y> <ancho> <alto> [atributo ...] [| texto]
//
// Positions and sizes are millimetres from the page's top left corner,
// with "." as the decimal point. <nombre> is "-" for an item that is never
// looked up. Classes:
//   texto      one-line text the program fills (emptied by LimpiarTextos)
//   memo       wrapped text the program fills
//   jpeg       JPEG picture (the scanned page "Fondo" where one is installed)
//   bitmap     bitmap picture
//   rectangulo frame or filled box (shown or hidden by the driver)
//   lineah     line from x,y to x+ancho,y;   lineav: from x,y to x,y+alto
//   seccion, banda  a named region: when hidden, nothing inside it is drawn
//   rotulo     fixed caption of the form (headings, box numbers, labels):
//              printed as written, never emptied
//   casilla    check box the program ticks or clears
// Attributes: fuente=<family> (blanks as "_"), puntos=<size>, negrita,
// cursiva, alinear=izquierda|centro|derecha, grosor=<mm>, color=#rrggbb
// (text and lines), relleno=#rrggbb (fill), borde=#rrggbb (frame colour;
// "borde=no" for none), marcada (a casilla ticked from the start),
// grupo=<text> (a tag by which the document driver shows or hides several
// components at once). The text after "|" is the caption of a rotulo or
// the starting text of a texto or memo.

#include "platform/paginas/Paginas.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

struct ComponenteMaqueta {
    enum class Clase { Texto, Memo, Jpeg, Bitmap, Rectangulo, LineaH, LineaV, Seccion, Banda, Rotulo, Casilla };
    Clase clase = Clase::Texto;
    QString nombre;
    QRectF caja;
    Fuente fuente;
    Alineacion alineacion = Alineacion::Izquierda;
    QColor color = Qt::black;
    QColor relleno;
    QColor borde = Qt::black;
    double grosor = 0.2;
    QString texto;
    bool visible = true;
    bool marcada = false; // casilla
    QString grupo;
    QImage imagen;

    bool EsImagen() const { return clase == Clase::Jpeg || clase == Clase::Bitmap; }
};

struct PaginaMaqueta {
    QString nombre;
    QSizeF tamano{210, 297};
    int bandeja = 0;
    QList<ComponenteMaqueta> componentes;

    // The component of that name (case-insensitive); nullptr when none.
    ComponenteMaqueta* Buscar(const QString& nombre);
    const ComponenteMaqueta* Buscar(const QString& nombre) const;
    // Sets the text of every texto whose name begins with the prefix (all of
    // them for an empty prefix); captions are not touched.
    void PonerTextos(const QString& prefijo, const QString& texto);
};

struct InformeMaqueta {
    QString nombre;
    QList<PaginaMaqueta> paginas;
    // The pages to output, by name, in order; empty: every page as designed.
    QStringList salida;
    QString impresora;
    int copias = 1;
    bool duplex = false;

    PaginaMaqueta* BuscarPagina(const QString& nombre);
    // The pages the output list names (unknown names skipped), or all.
    QList<const PaginaMaqueta*> PaginasSalida() const;
};

struct ProyectoMaqueta {
    QString fichero;
    QList<InformeMaqueta> informes;

    InformeMaqueta* BuscarInforme(const QString& nombre);
};

// Reads a layout file. False with *error (naming the file and the line)
// when it cannot be read or a line is not of the format above; the project
// is then left empty.
bool LeerMaqueta(const QString& ruta, ProyectoMaqueta& proyecto, QString* error);
// The same from the text of a layout file (`origen` names it in errors).
bool LeerMaquetaTexto(const QString& texto, const QString& origen, ProyectoMaqueta& proyecto,
                      QString* error);

// The page as the page engine draws it: captions, the components' current
// texts and pictures, visible frames and lines; what lies inside a hidden
// section or band is left out.
Pagina DibujoPagina(const PaginaMaqueta& pagina);

} // namespace platform
