/*
 * Maps the grid's columns and rows onto a paged query result, which the model owns and reads on
 * demand. Abrir takes the rows and lists every query column; PonerColumnas then narrows and orders
 * the shown ones, so it has to come after Abrir, which rebuilds that mapping. Cell reads go
 * through fila, which turns a failed read into a null pointer. The row count grows through
 * fetchMore as the view scrolls, or through conocer when Localizar finds a row beyond the known
 * ones.
 */
#include "bar/ModeloGrid.h"

#include "platform/FormatoNumero.h"

#include "data/ErrorDatos.h"

TModeloGrid::TModeloGrid(QObject* parent) : QAbstractTableModel(parent) {}
TModeloGrid::~TModeloGrid() = default;

void TModeloGrid::Abrir(std::unique_ptr<TFilasPaginadas> filas) {
    beginResetModel();
    campos_.clear();
    indices_.clear();
    filas_ = std::move(filas);
    // A null pointer is accepted and leaves the model with no rows and no columns.
    if (filas_)
        for (int i = 0; i < filas_->Columnas().size(); ++i) {
            // A name's position in campos_ is its query column number, which ColumnaDeCampo relies
            // on.
            campos_ << filas_->Columnas()[i];
            indices_.push_back(i);
        }
    endResetModel();
}

void TModeloGrid::Cerrar() {
    beginResetModel();
    filas_.reset();
    endResetModel();
}

// The row belongs to filas_; callers copy the value they need out of it at once.
const QVariantList* TModeloGrid::fila(int i) const {
    if (!filas_)
        return nullptr;
    try {
        return filas_->Fila(i);
    } catch (const TErrorDatos&) {
        return nullptr;
    }
}

void TModeloGrid::PonerColumnas(const QStringList& campos, const QStringList& titulos) {
    beginResetModel();
    visibles_ = campos;
    titulos_ = titulos;
    indices_.clear();
    // The order of the names becomes the order on screen: with query columns A, B, C, asking for
    // C, A gives indices_ {2, 0}. Names the query lacks get no column.
    for (const QString& c : visibles_)
        if (const int i = ColumnaDeCampo(c); i >= 0)
            indices_.push_back(i);
    endResetModel();
}

void TModeloGrid::RenombrarCampo(const QString& alias, const QString& nombre) {
    const int c = ColumnaDeCampo(alias);
    // Only the name changes, not the position, so the entries in indices_ stay valid.
    if (c >= 0)
        campos_[c] = nombre;
}

int TModeloGrid::ColumnaDeCampo(const QString& campo) const {
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_[i].compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TModeloGrid::Valor(int i, const QString& campo) const {
    const int c = ColumnaDeCampo(campo);
    const QVariantList* f = c >= 0 ? fila(i) : nullptr;
    return f ? f->value(c) : QVariant();
}

int TModeloGrid::Localizar(const QStringList& campos, const QVariantList& valores, bool comienzo) {
    if (!filas_)
        return -1;
    QList<int> columnas;
    for (const QString& c : campos)
        columnas << ColumnaDeCampo(c);
    try {
        // A field the query lacks gives -1 and rules out the exact lookup, leaving the scan below.
        if (!comienzo && !columnas.contains(-1))
            if (const int exacta = filas_->Posicion(campos, valores); exacta >= 0) {
                conocer(exacta);
                return exacta;
            }
        const int encontrada = filas_->Buscar([&](const QVariantList& f) {
            for (int i = 0; i < columnas.size(); ++i) {
                const QVariant& v = f.value(columnas[i]);
                const QVariant& b = valores.value(i);
                // The sought value's type picks the test: the string "gar" matches "Garden", while
                // the number 12 matches 12 but not 120.
                const bool igual = b.typeId() == QMetaType::QString
                                       ? v.toString().startsWith(b.toString(), Qt::CaseInsensitive)
                                       : v.toString() == b.toString();
                if (!igual)
                    return false;
            }
            return true;
        });
        if (encontrada >= 0)
            conocer(encontrada);
        return encontrada;
    } catch (const TErrorDatos&) {
        return -1;
    }
}

int TModeloGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !filas_ ? 0 : filas_->Numero();
}

int TModeloGrid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(indices_.size()); }

QVariant TModeloGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= int(indices_.size()))
        return {};
    const QVariantList* f = fila(index.row());
    if (!f)
        return {};
    const QVariant v = f->value(indices_[index.column()]);
    // Only doubles count as amounts; integers and texts pass through unchanged and keep the
    // default alignment.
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

bool TModeloGrid::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && filas_ && !filas_->Completa();
}

void TModeloGrid::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !filas_)
        return;
    int n = 0;
    try {
        // The read that can fail comes before beginInsertRows, so an error leaves no insertion
        // half announced.
        n = filas_->Siguientes();
    } catch (const TErrorDatos&) {
        return;
    }
    if (n == 0)
        return;
    const int desde = filas_->Numero();
    // With 100 rows known and 50 more read, this announces rows 100 to 149.
    beginInsertRows({}, desde, desde + n - 1);
    filas_->Ampliar(n);
    endInsertRows();
}

void TModeloGrid::conocer(int fila) {
    if (fila < filas_->Numero())
        return;
    beginInsertRows({}, filas_->Numero(), fila);
    // Conocer takes a count, not an index: going from 100 rows to row 250 inserts 100 to 250 and
    // passes 251.
    filas_->Conocer(fila + 1);
    endInsertRows();
}
