#pragma once
// The rows of a bar's grid: a table model over the grid's paged rows
// (data/FilasPaginadas.h). The view reaches further pages as it scrolls
// (fetchMore) and a row found far down is reached at once; a page is read
// when one of its rows is shown, so that opening a grid over a large table
// costs one page, memory holds a few pages and no read stays open between
// two user actions.

#include "data/FilasPaginadas.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

class TModeloGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kFilasPorBloque = TFilasPaginadas::kFilasPorPagina;

    explicit TModeloGrid(QObject* parent = nullptr);
    ~TModeloGrid() override;

    // Shows the rows (their first page is already read).
    void Abrir(std::unique_ptr<TFilasPaginadas> filas);
    void Cerrar();
    bool Abierto() const { return filas_ && filas_->Numero() > 0; }
    // The rows held in memory now.
    int FilasRetenidas() const { return filas_ ? filas_->FilasRetenidas() : 0; }

    // The columns the grid shows, by field name, with their titles (an
    // empty title shows the name); the other columns (keys the grid does
    // not show) stay readable through Valor.
    void PonerColumnas(const QStringList& campos, const QStringList& titulos);
    QStringList Campos() const { return campos_; }
    // The column read under `alias` is known by `nombre` (the lookup
    // columns travel under a plain alias).
    void RenombrarCampo(const QString& alias, const QString& nombre);
    int ColumnaDeCampo(const QString& campo) const;
    QVariant Valor(int fila, const QString& campo) const;
    // The first row whose fields equal the values, asked of the engine;
    // failing that (or at once with comienzo), the first whose texts begin
    // with the values' (without case), reading the rows in turn without
    // keeping them. -1 when none.
    int Localizar(const QStringList& campos, const QVariantList& valores, bool comienzo = false);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

private:
    // Row `fila`, its page read when needed; nullptr when none (or when
    // the engine failed: the grid shows an empty row).
    const QVariantList* fila(int fila) const;
    // The rows reach as far as `fila` (found beyond them).
    void conocer(int fila);

    std::unique_ptr<TFilasPaginadas> filas_;
    QStringList campos_;
    QStringList visibles_;
    QStringList titulos_;
    std::vector<int> indices_; // model column -> query column
};
