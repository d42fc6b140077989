#pragma once
// The rows of a bar's grid: a table model over the grid query that fetches
// its rows in chunks as the view asks for them, so that opening a grid over
// a large table costs one page and memory holds only the rows reached.

#include <QAbstractTableModel>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

class TModeloGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kFilasPorBloque = 100;

    explicit TModeloGrid(QObject* parent = nullptr);
    ~TModeloGrid() override;

    // Takes an executed (forward-only) query and shows its first block.
    void Abrir(std::unique_ptr<QSqlQuery> consulta);
    void Cerrar();
    bool Abierto() const { return consulta_ != nullptr || !filas_.empty(); }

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
    // The first row whose fields equal the values (texts compared without
    // case and as prefixes); -1 when none. Fetches rows as it goes.
    int Localizar(const QStringList& campos, const QVariantList& valores);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

private:
    std::unique_ptr<QSqlQuery> consulta_;
    QStringList campos_;
    QStringList visibles_;
    QStringList titulos_;
    std::vector<int> indices_; // model column -> query column
    std::vector<QVariantList> filas_;
};
