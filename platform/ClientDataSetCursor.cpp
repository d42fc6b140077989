// The in-memory dataset: further cursors over a store, moving, record numbers
// and bookmarks.

#include "platform/ClientDataSetCursor.h"

#include <cstring>

namespace platform {

// Moves, counts and marks rows for a cursor whose data lives in a store it can share with other
// cursors. Position, edit state, order and filter belong to each cursor, so clones move
// independently over the same rows. Moves post a pending edit first and stop if that fails. Row
// numbers come from the cached list that Foto builds of accepted rows in the current order, while
// bookmarks hold the store's own row index and so do not depend on order.
bool TClientDataSet::CloneCursor(TClientDataSet& origen, bool reiniciar) {
    if (!origen.almacen_)
        return Fallo(QStringLiteral("El conjunto de datos de origen no está creado"));
    if (&origen == this)
        return true;
    // Must precede the change of almacen_: afterwards the old store's list, which AtajoTodos
    // walks, is out of reach from here.
    if (almacen_) {
        auto& v = almacen_->cursores;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    almacen_ = origen.almacen_;
    almacen_->cursores.push_back(this);
    *cursor_ = CursorCDS();
    FieldDefs.clear();
    for (const auto& c : almacen_->columnas)
        FieldDefs << c.def;
    ReconstruirCampos();
    cursor_->estado = TDataSetState::dsBrowse;
    // A range is not carried over: the fresh CursorCDS has none, even when index and filter are
    // copied.
    if (!reiniciar) {
        cursor_->indice = origen.cursor_->indice;
        cursor_->nombreIndice = origen.cursor_->nombreIndice;
        cursor_->opcionesFiltro = origen.cursor_->opcionesFiltro;
        SetFilter(origen.cursor_->filtro);
        cursor_->filtrado = origen.cursor_->filtrado;
        OnFilterRecord = origen.OnFilterRecord;
    }
    // Derived from state, index and filter, so it has to follow all of them.
    CdsInterno::Atajo(*this);
    First();
    return true;
}

void TClientDataSet::First() {
    if (!Active())
        return;
    if (cursor_->estado != TDataSetState::dsBrowse && !Post())
        return;
    CdsInterno::Situar(*this, CdsInterno::Primera(*this));
    // After Situar, which clears both flags when it finds a row and raises both when there is
    // none.
    cursor_->bof = true;
}

void TClientDataSet::Last() {
    if (!Active())
        return;
    if (cursor_->estado != TDataSetState::dsBrowse && !Post())
        return;
    CdsInterno::Situar(*this, CdsInterno::Ultima(*this));
    cursor_->eof = true;
}

void TClientDataSet::Next() { CdsInterno::Mover(*this, true); }
void TClientDataSet::Prior() { CdsInterno::Mover(*this, false); }

bool TClientDataSet::Eof() const { return !Active() || cursor_->eof; }
bool TClientDataSet::Bof() const { return !Active() || cursor_->bof; }

bool TClientDataSet::IsEmpty() const {
    if (!Active())
        return true;
    // The record being inserted counts, even over a store with no rows.
    if (cursor_->estado == TDataSetState::dsInsert)
        return false;
    if (!CdsInterno::Restringido(*this))
        return almacen_->vivas == 0;
    return CdsInterno::Primera(*this) == kNinguna;
}

int TClientDataSet::RecordCount() const {
    if (!Active())
        return 0;
    if (!CdsInterno::Restringido(*this))
        return int(almacen_->vivas);
    return int(CdsInterno::Foto(*this).size());
}

int TClientDataSet::RecNo() const {
    if (!Active() || cursor_->fila == kNinguna)
        return 0;
    const auto& foto = CdsInterno::Foto(*this);
    const Orden orden{almacen_.get(), CdsInterno::OrdenActual(*this)};
    // The list is sorted by this same order, so a binary search works: with rows {4, 9, 2}, row 2
    // gives offset 2 and number 3. A row the filter rejects is not found and gives 0.
    auto it = std::lower_bound(foto.begin(), foto.end(), cursor_->fila,
                               [&](quint32 x, quint32 y) { return orden.Menor(x, y); });
    if (it == foto.end() || *it != cursor_->fila)
        return 0;
    return int(it - foto.begin()) + 1;
}

bool TClientDataSet::SetRecNo(int n) {
    if (!Active())
        return false;
    if (cursor_->estado != TDataSetState::dsBrowse && !Post())
        return false;
    // Taken after Post, which can change the rows or their order.
    const auto& foto = CdsInterno::Foto(*this);
    if (n < 1 || n > int(foto.size()))
        return Fallo(QStringLiteral("No existe el registro número %1").arg(n));
    CdsInterno::Situar(*this, foto[n - 1]);
    return true;
}

TBookmark TClientDataSet::GetBookmark() const {
    if (!Active() || cursor_->fila == kNinguna)
        return TBookmark();
    // Bytes 0-3 hold the store's epoca, bytes 4-7 the row.
    TBookmark b(8, '\0');
    const quint32 e = almacen_->epoca, f = cursor_->fila;
    memcpy(b.data(), &e, 4);
    memcpy(b.data() + 4, &f, 4);
    return b;
}

bool TClientDataSet::BookmarkValid(const TBookmark& b) const {
    if (!almacen_ || b.size() != 8)
        return false;
    quint32 e = 0, f = 0;
    memcpy(&e, b.constData(), 4);
    memcpy(&f, b.constData() + 4, 4);
    // The bound check comes before vivo[f] is read; a deleted row fails the last test.
    return e == almacen_->epoca && f < almacen_->vivo.size() && almacen_->vivo[f];
}

bool TClientDataSet::GotoBookmark(const TBookmark& b) {
    if (!Active())
        return Fallo(QStringLiteral("La tabla no está abierta"));
    if (!BookmarkValid(b))
        return Fallo(QStringLiteral("El marcador no corresponde a ningún registro"));
    if (cursor_->estado != TDataSetState::dsBrowse && !Post())
        return false;
    quint32 f = 0;
    memcpy(&f, b.constData() + 4, 4);
    CdsInterno::Situar(*this, f);
    return true;
}

} // namespace platform
