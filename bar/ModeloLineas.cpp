#include "bar/ModeloLineas.h"

#include "platform/ClientDataSet.h"

TModeloLineas::TModeloLineas(QObject* parent) : QAbstractTableModel(parent) {}

void TModeloLineas::Asignar(platform::TClientDataSet* lineas) {
    lineas_ = lineas;
    Mostrar(campos_, titulos_);
}

void TModeloLineas::Mostrar(const QStringList& campos, const QStringList& titulos) {
    beginResetModel();
    campos_ = campos;
    titulos_ = titulos;
    filas_.clear();
    nombres_.clear();
    indices_.clear();
    if (lineas_ && lineas_->Active()) {
        for (int i = 0; i < lineas_->FieldCount(); ++i)
            nombres_ << lineas_->FieldDefAt(i).Name;
        for (const QString& c : campos_)
            indices_.push_back(int(nombres_.indexOf(c)));
        // The dataset's current line stays where it was.
        const platform::TBookmark marca = lineas_->GetBookmark();
        filas_.reserve(size_t(lineas_->RecordCount()));
        for (lineas_->First(); !lineas_->Eof(); lineas_->Next()) {
            QVariantList f;
            f.reserve(nombres_.size());
            for (int i = 0; i < nombres_.size(); ++i)
                f << lineas_->ValorCampo(i);
            filas_.push_back(std::move(f));
        }
        if (lineas_->BookmarkValid(marca))
            lineas_->GotoBookmark(marca);
    }
    endResetModel();
}

QVariant TModeloLineas::Valor(int fila, const QString& campo) const {
    const qsizetype i = nombres_.indexOf(campo);
    if (fila < 0 || size_t(fila) >= filas_.size() || i < 0)
        return {};
    return filas_[size_t(fila)][i];
}

int TModeloLineas::Localizar(const QString& campo, const QVariant& valor) const {
    const qsizetype i = nombres_.indexOf(campo);
    if (i < 0)
        return -1;
    for (size_t f = 0; f < filas_.size(); ++f)
        if (filas_[f][i] == valor)
            return int(f);
    return -1;
}

int TModeloLineas::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(filas_.size());
}

int TModeloLineas::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(campos_.size());
}

QVariant TModeloLineas::data(const QModelIndex& index, int role) const {
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid() || size_t(index.row()) >= filas_.size() ||
        size_t(index.column()) >= indices_.size())
        return {};
    const int i = indices_[size_t(index.column())];
    return i < 0 ? QVariant() : filas_[size_t(index.row())][i];
}

QVariant TModeloLineas::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole || o != Qt::Horizontal || section < 0 || section >= campos_.size())
        return QAbstractTableModel::headerData(section, o, role);
    const QString t = titulos_.value(section);
    return t.isEmpty() ? campos_[section] : t;
}
