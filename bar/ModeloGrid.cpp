#include "bar/ModeloGrid.h"

#include "platform/FormatoNumero.h"

#include <QSqlRecord>

TModeloGrid::TModeloGrid(QObject* parent) : QAbstractTableModel(parent) {}
TModeloGrid::~TModeloGrid() = default;

void TModeloGrid::Abrir(std::unique_ptr<QSqlQuery> consulta) {
    beginResetModel();
    filas_.clear();
    campos_.clear();
    indices_.clear();
    consulta_ = std::move(consulta);
    if (consulta_) {
        const QSqlRecord r = consulta_->record();
        for (int i = 0; i < r.count(); ++i) {
            campos_ << r.fieldName(i);
            indices_.push_back(i);
        }
    }
    endResetModel();
    if (canFetchMore())
        fetchMore();
}

void TModeloGrid::Cerrar() {
    beginResetModel();
    consulta_.reset();
    filas_.clear();
    endResetModel();
}

void TModeloGrid::PonerColumnas(const QStringList& campos, const QStringList& titulos) {
    beginResetModel();
    visibles_ = campos;
    titulos_ = titulos;
    indices_.clear();
    for (const QString& c : visibles_)
        if (const int i = ColumnaDeCampo(c); i >= 0)
            indices_.push_back(i);
    endResetModel();
}

void TModeloGrid::RenombrarCampo(const QString& alias, const QString& nombre) {
    const int c = ColumnaDeCampo(alias);
    if (c >= 0)
        campos_[c] = nombre;
}

int TModeloGrid::ColumnaDeCampo(const QString& campo) const {
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_[i].compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TModeloGrid::Valor(int fila, const QString& campo) const {
    const int c = ColumnaDeCampo(campo);
    if (fila < 0 || fila >= int(filas_.size()) || c < 0)
        return {};
    return filas_[fila].value(c);
}

int TModeloGrid::Localizar(const QStringList& campos, const QVariantList& valores) {
    QList<int> columnas;
    for (const QString& c : campos)
        columnas << ColumnaDeCampo(c);
    for (int fila = 0;; ++fila) {
        while (fila >= int(filas_.size()) && canFetchMore())
            fetchMore();
        if (fila >= int(filas_.size()))
            return -1;
        bool igual = true;
        for (int i = 0; i < columnas.size() && igual; ++i) {
            const QVariant& v = filas_[fila].value(columnas[i]);
            const QVariant& b = valores.value(i);
            if (b.typeId() == QMetaType::QString)
                igual = v.toString().startsWith(b.toString(), Qt::CaseInsensitive);
            else
                igual = v.toString() == b.toString();
        }
        if (igual)
            return fila;
    }
}

int TModeloGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(filas_.size());
}

int TModeloGrid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(indices_.size()); }

QVariant TModeloGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(filas_.size()) || index.column() >= int(indices_.size()))
        return {};
    const QVariant& v = filas_[index.row()].value(indices_[index.column()]);
    const bool real = v.typeId() == QMetaType::Double;
    if (role == Qt::TextAlignmentRole)
        return real ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    // The stored value (a data grid formats it by its display codes).
    if (role == Qt::EditRole)
        return v;
    if (role != Qt::DisplayRole)
        return {};
    // Amounts in the Spanish format, whatever the process locale.
    return real ? QVariant(platform::FormatoNumero::Espanol().Numero(v.toDouble(), 2)) : v;
}

QVariant TModeloGrid::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole || o != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, o, role);
    if (section < 0 || section >= int(indices_.size()))
        return {};
    const QString titulo = titulos_.value(section);
    return titulo.isEmpty() ? campos_.value(indices_[section]) : titulo;
}

bool TModeloGrid::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && consulta_; }

void TModeloGrid::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !consulta_)
        return;
    std::vector<QVariantList> bloque;
    bloque.reserve(kFilasPorBloque);
    const int n = int(campos_.size());
    while (int(bloque.size()) < kFilasPorBloque && consulta_->next()) {
        QVariantList fila;
        fila.reserve(n);
        for (int i = 0; i < n; ++i)
            fila << consulta_->value(i);
        bloque.push_back(std::move(fila));
    }
    const bool fin = int(bloque.size()) < kFilasPorBloque;
    if (!bloque.empty()) {
        beginInsertRows({}, int(filas_.size()), int(filas_.size() + bloque.size()) - 1);
        for (auto& f : bloque)
            filas_.push_back(std::move(f));
        endInsertRows();
    }
    if (fin)
        consulta_.reset(); // every row read: the statement is released
}
