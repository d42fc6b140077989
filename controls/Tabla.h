#pragma once
// TTabla, the data grid: a table view whose cells show their stored values
// (the model's edit role) through the display codes (CodigosGrid.h), lookup columns read a page at a
// time through a TCacheBusquedas, a title click handed to the owner (the
// bar sorts), and the multiple selection of rows by key values.

#include "controls/CodigosGrid.h"
#include "controls/DisenioGrid.h"

#include <QPixmap>
#include <QTableView>

#include <functional>

class TTabla : public QTableView {
    Q_OBJECT
public:
    explicit TTabla(QWidget* parent = nullptr);

    QString Columnas; // display codes; parsed on first use (SacarColumnas)
    // The design rules (DisenioGrid.h), parsed with the codes.
    QString DisenioGrid;
    // The pictures of the "G" rules by index (none: no picture is drawn); at
    // creation those of the main window's image list "Imagenes".
    std::function<QPixmap(int indice)> ImagenesColumnas;
    QString OrdenMultiple;
    QString Orden;
    bool Descendente = false;
    bool Tactil = false;
    // The style the record-maintenance bar gives its grids: cells in
    // regular Verdana 8; on a touch grid regular Arial Narrow 15 with
    // titles in regular Tahoma 14.
    void EstiloBarra();
    int ColumnaOrdenacion = 0;
    bool SacarColumnas = false;
    int Lineas() const { return lineas_; }
    void SetLineas(int n);
    // The height of a grid of `n` rows.
    static int AltoLineas(int n) { return n * 17 + 32; }
    TMultiseleccion ConfigurarMultiseleccion;
    TContextoCodigos Contexto;
    // The lookup columns' cache (owned by the caller; none: lookup codes
    // show no text).
    TCacheBusquedas* Cache = nullptr;
    // The stored value of a named field in a row (the multiple selection's
    // key fields); the window's bar provides it.
    std::function<QVariant(int fila, const QString& campo)> ValorCampo;

    std::function<void(int columna)> OnEntrada;
    std::function<void(int columna, bool noActivarGrid)> OnTitulo;
    bool DesactivarGrid = false;

    // What a window draws in a cell instead of the text of the column's
    // code (a code with its name); unset: that text.
    std::function<QString(const QModelIndex& indice, const QString& texto)> TextoEscrito;
    // Columns drawn left-aligned whatever their kind.
    QList<int> ColumnasIzquierda;

    // The text drawn in a cell (the stored value through its code).
    QString TextoCelda(const QModelIndex& indice);
    bool AlineadaDerecha(int columna) const;
    // The grid's colour and its sort column's (the bar gives them from the
    // application's colour scheme).
    QColor ColorGrid{255, 255, 255};
    QColor ColorGridOrden{253, 225, 177};
    // The colour behind a cell: a row of the multiple selection, the sort
    // column, the grid's colour.
    QColor Fondo(const QModelIndex& indice) const;
    const TCodigosGrid& Codigos();
    // How a cell is drawn under the design rules.
    TAspectoCelda Aspecto(const QModelIndex& indice);

    // A click on a row with the modifier keys held (widget and tests).
    void ClickFila(int fila, int columna, Qt::KeyboardModifiers teclas);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString TextoCodigoCelda(const QModelIndex& indice);
    TMultiseleccion::TLinea lineaDe(int fila) const;
    void precargarPagina(int columna, const TCodigoColumna& c);
    TCodigosGrid codigos_{};
    TDisenioGrid disenio_;
    int lineas_ = 10;
};
