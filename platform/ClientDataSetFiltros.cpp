// The in-memory dataset: filters and ranges on a cursor.

#include "platform/ClientDataSetCursor.h"

namespace platform {

// Keeps the filter and range state of one cursor. A change raises versionFiltro, and the public
// setters then return to the first row, which for filter text or options happens only while
// filtering is on and the dataset active. Input is parsed or converted into locals first, so a
// failure leaves the previous filter or range in force.
bool TClientDataSet::SetFilter(const QString& expresion) {
    CursorCDS& c = *cursor_;
    ExpresionFiltro e;
    QString error;
    auto indice = [this](const QString& n) { return IndiceCampo(n); };
    if (!e.Analizar(expresion, indice, &error))
        return Fallo(error);
    c.expr = std::move(e);
    c.filtro = expresion;
    ++c.versionFiltro;
    if (c.filtrado && Active())
        First();
    return true;
}

const QString& TClientDataSet::Filter() const { return cursor_->filtro; }

void TClientDataSet::SetFiltered(bool activo) {
    if (cursor_->filtrado == activo)
        return;
    cursor_->filtrado = activo;
    ++cursor_->versionFiltro;
    // FindKey's atajo_ path goes straight to the hash without calling Acepta, so the shortcut must
    // be refreshed before the next search.
    CdsInterno::Atajo(*this);
    if (Active())
        First();
}

bool TClientDataSet::Filtered() const { return cursor_->filtrado; }

void TClientDataSet::SetFilterOptions(int opciones) {
    cursor_->opcionesFiltro = opciones;
    ++cursor_->versionFiltro;
    if (cursor_->filtrado && Active())
        First();
}

int TClientDataSet::FilterOptions() const { return cursor_->opcionesFiltro; }

bool TClientDataSet::SetRange(const QVariantList& inicio, const QVariantList& fin) {
    if (!CdsInterno::ListaParaBuscar(*this))
        return false;
    const IndiceCDS* ix = CdsInterno::OrdenActual(*this);
    if (!ix)
        return Fallo(QStringLiteral("La tabla no tiene índice para un rango"));
    // Fewer values than index fields are accepted: on a two-field index, one value passes this
    // check and three fail.
    if (inicio.size() > int(ix->cols.size()) || fin.size() > int(ix->cols.size()))
        return Fallo(QStringLiteral("Hay más valores que campos en el rango"));
    std::vector<Celda> a, b;
    if (!CdsInterno::ConvertirClave(*this, *ix, inicio, &a) ||
        !CdsInterno::ConvertirClave(*this, *ix, fin, &b))
        return false;
    CursorCDS& c = *cursor_;
    c.rango = true;
    // DeleteIndex compares this pointer to cancel the range before it frees the index.
    c.rangoIndice = ix;
    c.rangoIni = std::move(a);
    c.rangoFin = std::move(b);
    ++c.versionFiltro;
    CdsInterno::Atajo(*this);
    First();
    return true;
}

// Index changes call this directly, because the range values were converted for the old index's
// fields but the cursor should keep its row.
void TClientDataSet::CancelarRangoSinMover() {
    CursorCDS& c = *cursor_;
    if (!c.rango)
        return;
    c.rango = false;
    c.rangoIndice = nullptr;
    c.rangoIni.clear();
    c.rangoFin.clear();
    ++c.versionFiltro;
    CdsInterno::Atajo(*this);
}

void TClientDataSet::CancelRange() {
    if (!cursor_->rango)
        return;
    CancelarRangoSinMover();
    if (Active())
        First();
}

bool TClientDataSet::Rango() const { return cursor_->rango; }

} // namespace platform
