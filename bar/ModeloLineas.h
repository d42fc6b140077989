#pragma once
// The rows of a detail bar's grid: the lines its master holds for it, read
// again each time they change, under the grid's columns (stored fields and
// lookup columns alike, by name).

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace platform {
class TClientDataSet;
}

class TModeloLineas : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloLineas(QObject* parent = nullptr);

    void Asignar(platform::TClientDataSet* lineas);
    // Reads the lines again, in the dataset's order, under these columns
    // (an empty title shows the field's name).
    void Mostrar(const QStringList& campos, const QStringList& titulos);
    QStringList Campos() const { return campos_; }
    QVariant Valor(int fila, const QString& campo) const;
    // The first row whose field equals the value; -1 when none.
    int Localizar(const QString& campo, const QVariant& valor) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    platform::TClientDataSet* lineas_ = nullptr;
    QStringList campos_;
    QStringList titulos_;
    QStringList nombres_; // every field of the dataset, in order
    std::vector<int> indices_; // model column -> dataset field (-1 none)
    std::vector<QVariantList> filas_;
};
