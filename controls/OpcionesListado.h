#pragma once
// What the search dialog and the output-destination strip compute without a
// screen: the columns offered by the search and the entry each one needs,
// and the strip's rows, its place under the print button, the active option
// and the bar function of each option.

#include "controls/TiposEntrada.h"

#include <QList>
#include <QRect>
#include <QString>

// --- Search ---------------------------------------------------------------

inline constexpr int kMaxColumnasBusqueda = 21;

struct TColumnaBusqueda {
    QString Campo;
    QString Titulo;
    int Tipo = 2; // 1 integer, 2 text, 3 number
};

// The columns from the ";" lists of fields, titles and types; only the
// first 21 are offered.
QList<TColumnaBusqueda> ColumnasBusqueda(const QString& campos, const QString& columnas, const QString& tipos);
// 1-based position of the column of that field; 0 when there is none.
int ColumnaDeCampo(const QList<TColumnaBusqueda>& columnas, const QString& campo);
// The entry a column type asks for: its kind and its width.
TEntradaTipo TipoEntradaBusqueda(int tipo);
int AnchoEntradaBusqueda(int tipo);

// --- Output-destination strip ----------------------------------------------

enum : int {
    kListadoPantalla = 1,
    kListadoImpresora = 2,
    kListadoPDF = 3,
    kListadoHoja = 4,
    kListadoCorreo = 5,
};

class TOpcionesListado {
public:
    // Options offered.
    bool Pantalla = true;
    bool Impresora = true;
    bool PDF = true;
    bool Excel = true;
    bool EMail = true;
    int ActivarListados = 0; // the bar's print-button number
    bool BarraVertical = false;
    int BarraTop = 0;
    int BarraLeft = 0;

    int NumeroIconos = 0;
    int OpcionActiva = 0;
    int PrimeraOpcion = 0;
    int UltimaOpcion = 0;

    // Places the offered options in rows and makes the first one active.
    void Construir();
    bool Ofrecida(int opcion) const;
    // Top of the row of an offered option inside the strip (-1 when hidden).
    int TopOpcion(int opcion) const;
    QRect Geometria() const { return geometria_; }
    // Up and Down on the strip.
    void Subir();
    void Bajar();
    // The bar function of an option: 21 screen, 22 printer, 23 PDF,
    // 25 spreadsheet, 24 e-mail.
    static int Funcion(int opcion);
    // "Pantalla" ... "Correo Electrónico" ("Fichero OpenOffice" with it).
    static QString Etiqueta(int opcion, bool openOffice);

private:
    QRect geometria_;
};
