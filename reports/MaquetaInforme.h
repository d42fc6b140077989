#pragma once
// The layout of a list: reads the rows once, in order, and hands each page
// to the destination as soon as it is full (memory stays flat however many
// rows there are). Page: title block (company lines, date and page, title,
// header lines, user), column titles, group headers and footers with their
// totals and line counts, detail lines (alternately shaded with the
// workstation's zebra setting), and the summary with the grand totals.

#include "reports/Informe.h"

#include "platform/paginas/Paginas.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class TFilasInforme;

// The printed text of a value of a design column by its field type.
//  tipo: field type (item 9); longitud: item 8 (99 = nothing for zero);
//  decimales: item 34; detalle: a detail value (not a total).
QString TextoValorInforme(int tipo, int longitud, int decimales, TMonedaInforme moneda,
                          bool detalle, const QString& texto,
                          const std::function<QString(int, int)>& textoOpcion = {});

// The text cut to its room (mm): a text that does not fit ends in "…"
// after its last whole character.
QString TextoQueCabe(const platform::Fuente& fuente, const QString& t, double ancho);
// A text that must be read whole (a title): drawn smaller when its room
// (mm) cannot hold it, down to the smallest legible size; one that not
// even that size holds is cut there, ending in "…".
std::pair<platform::Fuente, QString> TextoEntero(const platform::Fuente& fuente, const QString& t,
                                                 double ancho);

class TMaquetaInforme {
public:
    TMaquetaInforme(TInforme& informe, platform::DestinoPaginas& destino);
    // False when a page could not be written (the destination's error).
    bool Ejecutar(TFilasInforme& filas);

private:
    struct Total {
        double suma = 0;
    };
    double x(int unidades) const { return izquierda_ + unidades * escala_; }
    // A width across the page: the workstation's list margin narrows the
    // printable width, and the columns with it.
    double anchoMm(int unidades) const { return unidades * escala_; }
    double alto(int unidades) const { return unidades * kMmPorUnidad; }
    void nuevaPagina();
    bool cerrarPagina();
    bool asegurar(double altura);
    void bloqueTitulo();
    void cabeceraPagina();
    void titulosColumnas();
    bool cabeceraGrupo(int nivel);
    bool pieGrupo(int nivel);
    bool detalle();
    bool resumen();
    QString textoDetalle(int c, const QVariant& v);
    QString textoTotal(int etiqueta, int c, double suma, bool hayExpresion);
    platform::Alineacion alineacionValor(int c) const;
    platform::Alineacion alineacionTitulo(int c) const;
    double anchoValor(int c) const;
    double anchoRelacionada(const TPosicionColumnas& r, double xr) const;
    QString textoQueCabe(const QString& texto, double ancho) const;
    platform::ElementoPagina dentroDePagina(int c, platform::ElementoPagina valor) const;
    QVariant valor(const QString& campo) const;
    QString claveGrupo(int nivel) const;
    QString descripcionRelacionada(int c, const QString& texto);
    bool rojo(int c, const QString& texto) const;

    // What the layout reads of each design column, read once per list.
    struct Columna {
        int tipo = 0, longitud = 0, decimales = 0, relacionado = 0, desplazamiento = 0;
        int left = 0, cabecera = 0, ancho = 0, indice = -1, indiceAlias = -1;
        bool drillDown = false, soloRelacion = false, rojoNegativos = false, sumar = false;
        QString campo, alias;
        platform::Alineacion alineacion = platform::Alineacion::Izquierda;
        double anchoValor = 0;
        int opcionAcceso = 0;     // record window a value leads to (0: none)
        QStringList clavesAcceso; // its key fields, in key order
    };
    void enlazar(platform::ElementoPagina& e, const Columna& k) const;
    const QVariant& valorColumna(const Columna& c) const;
    const QVariant& valorAlias(const Columna& c) const;

    TInforme& inf_;
    std::vector<Columna> col_; // 1-based
    platform::DestinoPaginas& destino_;
    TFilasInforme* filas_ = nullptr;
    const QVariantList* fila_ = nullptr;
    QVariantList anterior_;

    platform::Pagina pagina_;
    bool hayPagina_ = false;
    bool lineasEnPagina_ = false;
    int numeroPagina_ = 0;
    double escala_ = kMmPorUnidad;
    double izquierda_ = 10, arriba_ = 10, abajo_ = 287, derecha_ = 200, y_ = 0;
    platform::Fuente fuente_;
    double altoDetalle_ = 0;
    int n_ = 0;
    int ultima_ = -1; // layout entry printed rightmost on the detail line
    std::array<bool, 5> nivelPresente_{};
    std::array<QList<int>, 5> columnasClave_; // columns of each level's key, in key order
    std::array<QString, 5> claves_;
    std::array<QList<Total>, 5> totales_; // per level (0 = grand), per column
    std::array<bool, 5> hayTotalNivel_{};
    bool hayResumen_ = false;
    bool error_ = false;
    QColor colorGrupo_;
    bool pijama_ = false;
    double altoLinea_ = 0;
    QList<QString> textos_;
};
