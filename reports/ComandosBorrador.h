#pragma once
// The draft report driver: a draft project (our own layout file, below) is
// loaded with CargarInformeRave and driven through ComandoRave, which opens a
// report page, fills its texts, memos and pictures, shows or hides its
// graphics, and prints the report, shows it as a PDF, writes it into a
// folder (optionally protected with a password), mails it or joins PDFs.
//
// Layout file "<name>.json" (UTF-8 JSON), one per draft project:
//   { "informes": [ { "nombre": "Modelo115",
//       "paginas": [ { "nombre": "Pagina1", "ancho": 210, "alto": 297,
//         "componentes": [
//           { "nombre": "Importe01", "tipo": "texto", "x": 120, "y": 80,
//             "ancho": 40, "alto": 5, "fuente": "Arial", "puntos": 9,
//             "negrita": false, "alineacion": "derecha", "texto": "" }, ... ] } ] } ] }
// Positions and sizes in millimetres from the page's top left corner.
// Component kinds: "texto", "memo", "imagen" (bitmap picture), "jpeg",
// "rectangulo" ("grosor" of the frame, "fondo" "#rrggbb"), "lineah",
// "lineav" ("grosor"), "seccion" and "banda" (a component with "seccion" or
// "banda": <name> belongs to it and is hidden with it). Optional on any
// component: "visible": false, "color": "#rrggbb".

#include "platform/paginas/Paginas.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

struct TComponenteBorrador {
    enum class Tipo { Texto, Memo, Imagen, Jpeg, Rectangulo, LineaH, LineaV, Seccion, Banda };
    QString nombre;
    Tipo tipo = Tipo::Texto;
    QRectF caja;
    platform::Fuente fuente;
    platform::Alineacion alineacion = platform::Alineacion::Izquierda;
    QString texto;
    QColor color = Qt::black;
    QColor fondo;
    double grosor = 0.2;
    bool visible = true;
    QString seccion; // section or band it belongs to
    QImage imagen;
};

struct TPaginaBorrador {
    QString nombre;
    QSizeF tamano{210, 297};
    int bandeja = 0;
    QList<TComponenteBorrador> componentes;
    TComponenteBorrador* Componente(const QString& nombre);
};

struct TInformeBorrador {
    QString nombre;
    QList<TPaginaBorrador> paginas;
    QStringList paginasSalida; // empty: every page in order
    QString impresora;
    int copias = 1;
    bool duplex = false;
    TPaginaBorrador* Pagina(const QString& nombre);
};

class TProyectoBorrador {
public:
    // Reads a layout file; false with *error when it cannot be read or is
    // not a layout.
    bool Cargar(const QString& ruta, QString* error);
    TInformeBorrador* Informe(const QString& nombre);
    QString Ruta() const { return ruta_; }
    // The pages of a report to output, drawn for the page engine.
    QList<platform::Pagina> Paginas(const QString& informe);

private:
    QString ruta_;
    QList<TInformeBorrador> informes_;
};

// Loads the project Nombre + ".json" from Carpeta (empty: the program's
// folder <root>/<product>/REPORTS). False with a notice, and the project
// loaded before stays, when the file is missing or unreadable.
bool CargarInformeRave(const QString& Nombre, const QString& Carpeta);
// The project loaded last (nullptr before one is loaded).
TProyectoBorrador* ProyectoRave();

// One command of the driver (see the table in ComandosBorrador.cpp). The
// result is false except for commands 14 and 15 (true when the mail was not
// sent) and 35 (true when the page has the component).
bool ComandoRave(int Comando, const QString& Nombre, const QString& Valor, bool Opcion = true);

// Renders report Informe (pages: a "," list, empty for all) to a PDF and
// mails it, with the mail prompt when Preguntar; true when not sent.
bool EnviarInformeRave(const QString& Informe, const QString& Paginas, const QString& Documento,
                       const QString& Direccion, const QString& Clave, const QString& Asunto,
                       const QString& Mensaje, bool Preguntar);

// The PDF file the last PDF command wrote (empty when none could be).
QString UltimoPdfRave();
