#pragma once
// The record lookup window without its widgets: the column list, the listing
// of the table (through the data layer's SELECT builder), the sort by a
// column, the incremental search with its typing pause, the text filters and
// the chosen row. TVentanaConsulta (VentanaConsulta.h) shows it.

#include "data/Condiciones.h"
#include "data/FilasPaginadas.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class TAccesoDatos;
class TFichero;

// One item of a column list "COD(60/Código),NOM(300/Descripción)".
struct TColumnaConsulta {
    QString Campo;
    int Anchura = 0;     // 0 = the default of the column's type
    bool Oculta = false; // written "(-1)"
    QString Titulo;      // empty = the catalogue's label
    int TipoCodigo = 0;  // catalogue type code (0 unknown)
    int ClaseBusqueda = 0;
    QString CodigoVista; // "F" date, "M" amount, empty none
    bool CentrarTitulo = false;
};

// Reads a column list: items separated by ","; "NAME", "NAME(width)" or
// "NAME(width/title)". The text between the brackets is split at "/" only
// when text follows it; a width that is not a number counts as 0. At most
// 20 columns; an item with an empty name is left out.
QList<TColumnaConsulta> LeerListaColumnas(const QString& lista);

// Completes the columns from the file's definition (nullptr: a table without
// catalogue): type code, search class, width, title and display code.
void CompletarColumnas(QList<TColumnaConsulta>& columnas, const TFichero* definicion);

// The lookup window's height before it is shown: by the caller's AlturaGrid,
// the rows (known only on desktop-engine installations, kinds 1 and 11) and
// the screen height.
struct TAlturaConsulta {
    int Altura = 0;
    bool BarraVertical = true;
    int Estrechar = 0; // points the window becomes narrower
};
TAlturaConsulta CalcularAlturaConsulta(int tipoBD, int registros, int alturaGrid,
                                       int alturaPantalla);

class TLogicaConsulta {
public:
    static constexpr int kMaxFiltros = 20;
    static constexpr int kMaxRegistrosFiltro = 250;
    static constexpr qint64 kPausaBusquedaMs = 2000;

    explicit TLogicaConsulta(TAccesoDatos& acceso);

    // --- Set by the caller before Abrir.
    int Fichero = 0;
    QString Campos;            // the column list
    QString CampoClavePrimera; // key columns of the code
    QString CampoClaveSegunda;
    QVariant ValorPrimero;     // first key value of a two-key code
    QList<TCondicion> Filtro;  // base condition of the listing
    int Columna = 0;           // initial sort column, 1-based; 0 the first
    bool Descendente = false;
    // Milliseconds of a monotonic clock (tests drive it).
    std::function<qint64()> Reloj;

    // Builds the columns and runs the listing. False (with *error) when the
    // data layer refuses it.
    bool Abrir(QString* error = nullptr);

    const QList<TColumnaConsulta>& Columnas() const { return columnas_; }
    int NumeroFilas() const { return filas_ ? filas_->Numero() : 0; }
    // The rows held in memory now (the listing reads a page at a time).
    int FilasRetenidas() const { return filas_ ? filas_->FilasRetenidas() : 0; }
    // The value of grid column c of row f (and the key columns through Clave).
    QVariant Valor(int fila, int columna) const;
    QString Texto(int fila, int columna) const;
    QVariant Clave(int fila, int n) const; // n = 1 or 2
    int ColumnaOrden() const { return orden_; } // 0-based
    int FilaActual() const { return actual_; }
    void PonerFilaActual(int f);
    // The sum of the visible columns' widths plus 40.
    int AnchuraVentana() const;

    // Sort by grid column c (0-based): the current row stays current.
    void Ordenar(int columna);
    // Left / Right: sort by the column before / after the sort column.
    void OrdenarAnterior();
    void OrdenarSiguiente();
    // A typed character of the incremental search; true when it searched.
    bool Tecla(QChar c);
    QString CadenaCaracteres() const { return cadena_; }
    void BorrarBusqueda() { cadena_.clear(); }

    // A text filter: every active filter text must occur (upper case) in the
    // sort column (soloOrden) or in any grid column. False for an empty
    // text. Shows "Filtro demasiado genérico" when more than 250 records pass.
    bool AnadirFiltro(const QString& texto, bool soloOrden);
    // Drops the last filter; false when none is active.
    bool QuitarFiltro();
    int NumeroFiltros() const { return int(filtros_.size()); }
    QList<TCondicion> CondicionActual() const;

    // Results: Enter on a row returns its code and first two columns; Esc
    // returns nothing (the caller's code stays).
    bool Aceptar(int fila);
    bool Aceptado() const { return aceptado_; }
    QVariant CodigoLeido;
    QVariant Codigo1;
    QVariant Codigo2;

private:
    struct TFiltro {
        QString texto;
        bool soloOrden = false;
        TCondicion condicion;
    };
    bool leer(QString* error);
    std::unique_ptr<TFilasPaginadas> leerFilas(const QList<TCondicion>& condiciones) const;
    // Row f of the listing (its page read when needed); nullptr when none.
    const QVariantList* fila(int f) const;
    QString textoDe(const QVariant& v, int columna) const;
    bool pasa(const QVariantList& fila, const QList<TFiltro>& filtros) const;
    TCondicion condicionFiltros(const QList<TFiltro>& filtros);
    QString claveCodigo() const;
    QVariantList clavesFila(int fila) const;
    int buscarFila(const QVariantList& claves) const;
    // The first row for which `pasa` holds, the rows read in turn; -1 none.
    int buscarEnFilas(const std::function<bool(const QVariantList&)>& pasa) const;

    TAccesoDatos& acceso_;
    QList<TColumnaConsulta> columnas_;
    QStringList claves_; // the table's key columns
    QStringList camposConsulta_;
    QList<int> indicesClave_; // query column of each key column
    // Mutable: a row shown reads its page.
    mutable std::unique_ptr<TFilasPaginadas> filas_;
    int orden_ = 0;
    int actual_ = -1;
    QString cadena_;
    qint64 ultimaTecla_ = 0;
    QList<TFiltro> filtros_;
    QList<TCondicion> extra_; // the filters' condition in force
    bool aceptado_ = false;
};

// The rows of a lookup listing for a view.
class TModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloConsulta(TLogicaConsulta& logica, QObject* parent = nullptr)
        : QAbstractTableModel(parent), logica_(logica) {}
    void Refrescar() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : logica_.NumeroFilas();
    }
    int columnCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : int(logica_.Columnas().size());
    }
    QVariant data(const QModelIndex& i, int role = Qt::DisplayRole) const override;
    QVariant headerData(int s, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    TLogicaConsulta& logica_;
};
