// The in-memory dataset: creating, opening and closing a table, reading and
// writing fields, and the edit cycle (edit, append, post, cancel, delete).

#include "platform/ClientDataSetCursor.h"

#include <algorithm>

namespace platform {

// ---------------------------------------------------------------------------
// TClientDataSet

TClientDataSet::TClientDataSet() : cursor_(std::make_unique<CursorCDS>()) {}

// The store may be shared with other datasets and lists its cursors as plain pointers, so this one
// must leave the list before it dies.
TClientDataSet::~TClientDataSet() {
    if (almacen_) {
        auto& v = almacen_->cursores;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

// Builds an empty store from FieldDefs and IndexDefs and leaves the table open on no row. The old
// store is let go first, so other datasets that share it keep their rows. A bad definition returns
// false with no store attached.
bool TClientDataSet::CreateDataSet() {
    Close();
    if (almacen_) {
        auto& v = almacen_->cursores;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        almacen_.reset();
    }
    auto a = std::make_shared<AlmacenCDS>();
    for (const TFieldDef& f : FieldDefs) {
        const QString nombre = f.Name.trimmed();
        if (nombre.isEmpty())
            return Fallo(QStringLiteral("Hay un campo sin nombre"));
        // Names are compared trimmed and in upper case, so " Codigo" and "CODIGO" count as
        // repeated.
        if (a->porNombre.contains(nombre.toUpper()))
            return Fallo(QStringLiteral("El campo %1 está repetido").arg(nombre));
        if (f.DataType == ftUnknown)
            return Fallo(QStringLiteral("El campo %1 no tiene tipo").arg(nombre));
        ColumnaCDS c;
        c.def = f;
        c.def.Name = nombre;
        c.tipo = AlmacenajeDe(f.DataType);
        // Only plain text with a declared size is marked for cutting; memos and texts of size 0
        // are not.
        c.cortar = !EsTipoMemo(f.DataType) && EsTipoTexto(f.DataType) && f.Size > 0;
        // Taken before the column is added, the current size is the position it is about to have.
        a->porNombre.insert(nombre.toUpper(), int(a->columnas.size()));
        a->columnas.push_back(std::move(c));
    }
    almacen_ = a;
    almacen_->cursores.push_back(this);
    // The filter and the chosen index stay set across a re-creation.
    const QString filtro = cursor_->filtro;
    const bool filtrado = cursor_->filtrado;
    const int opcionesFiltro = cursor_->opcionesFiltro;
    const QString nombreIndice = cursor_->nombreIndice;
    *cursor_ = CursorCDS();
    for (const TIndexDef& ix : IndexDefs) {
        // The store is already attached at this point, so a refused index has to undo it
        // completely; the message is kept aside and reported after the teardown.
        if (!AddIndex(ix.Name, ix.Fields, ix.Options, ix.DescFields, ix.CaseInsFields)) {
            const QString e = error_;
            almacen_->cursores.clear();
            almacen_.reset();
            ReconstruirCampos();
            CdsInterno::Atajo(*this);
            return Fallo(e);
        }
    }
    ReconstruirCampos();
    cursor_->opcionesFiltro = opcionesFiltro;
    // The filter may name a field that the new structure lacks; it is then dropped instead of
    // making the creation fail.
    if (!SetFilter(filtro))
        cursor_->filtro.clear();
    cursor_->filtrado = filtrado;
    // The chosen index comes back only if the new definitions still include it.
    if (!nombreIndice.isEmpty() && almacen_->Indice(nombreIndice))
        SetIndexName(nombreIndice);
    // Clears the message that a dropped filter may have left, since the creation itself succeeded.
    error_.clear();
    cursor_->estado = TDataSetState::dsBrowse;
    CdsInterno::Atajo(*this);
    CdsInterno::Situar(*this, kNinguna);
    return true;
}

// Opening an open table changes nothing, not even its position. A table closed earlier finds its
// rows again, because Close keeps the store; one without a store is created.
bool TClientDataSet::Open() {
    if (Active())
        return true;
    if (!almacen_)
        return CreateDataSet();
    cursor_->estado = TDataSetState::dsBrowse;
    CdsInterno::Atajo(*this);
    First();
    return true;
}

// Unposted changes are discarded, not saved.
void TClientDataSet::Close() {
    if (!Active())
        return;
    Cancel();
    cursor_->estado = TDataSetState::dsInactive;
    CdsInterno::Atajo(*this);
}

bool TClientDataSet::Active() const { return cursor_->estado != TDataSetState::dsInactive; }
TDataSetState TClientDataSet::State() const { return cursor_->estado; }

// Removes the rows but keeps columns, indexes and the other datasets on the same store. Open ones
// fall back to browsing on no row, losing any edit in progress; closed ones stay closed.
void TClientDataSet::EmptyDataSet() {
    if (!almacen_)
        return;
    AlmacenCDS& a = *almacen_;
    for (auto& c : a.columnas)
        c.Limpiar();
    a.vivo.clear();
    a.vivas = 0;
    for (auto& ix : a.indices) {
        ix->arbol.clear();
        ix->hash.Limpiar();
        ++ix->versionBorrado;
    }
    // A new epoch and version mark that everything known about the previous rows is out of date.
    a.epoca = g_epoca++;
    ++a.version;
    for (TClientDataSet* d : a.cursores) {
        if (d->cursor_->estado != TDataSetState::dsInactive)
            d->cursor_->estado = TDataSetState::dsBrowse;
        CdsInterno::Atajo(*d);
        CdsInterno::Situar(*d, kNinguna);
    }
}

// filas counts rows to be added, not a total. Columns keep the places of deleted rows while the
// hashes hold live ones: with 100 places, 80 of them live, and filas 50, room is made for 150 and
// 130.
void TClientDataSet::Reservar(int filas) {
    if (!almacen_ || filas <= 0)
        return;
    AlmacenCDS& a = *almacen_;
    const size_t n = a.vivo.size() + size_t(filas);
    for (auto& c : a.columnas)
        c.Reservar(n);
    a.vivo.reserve(n);
    for (auto& ix : a.indices)
        ix->hash.Reservar(a.vivas + size_t(filas));
}

int TClientDataSet::FieldCount() const {
    return almacen_ ? int(almacen_->columnas.size()) : 0;
}

// Does not check its argument: the table must have been created and i must lie between 0 and
// FieldCount() - 1.
const TFieldDef& TClientDataSet::FieldDefAt(int i) const { return almacen_->columnas[i].def; }

int TClientDataSet::IndiceCampo(const QString& nombre) const {
    return almacen_ ? almacen_->Campo(nombre.trimmed()) : -1;
}

// The source is chosen in order: the row under evaluation, the edit buffer while editing or
// inserting, and last the stored row. Without a live row the value is an invalid QVariant.
QVariant TClientDataSet::ValorCampo(int i) const {
    if (!almacen_ || i < 0 || i >= int(almacen_->columnas.size()))
        return QVariant();
    const CursorCDS& c = *cursor_;
    const ColumnaCDS& col = almacen_->columnas[i];
    // This comes before the buffer so that an evaluation that walks other rows reads their values
    // and not those being edited.
    if (c.filaEvaluacion != kNinguna)
        return ValorEnFila(col, c.filaEvaluacion);
    if (c.estado == TDataSetState::dsEdit || c.estado == TDataSetState::dsInsert)
        return AVariante(col, c.buffer[i]);
    if (c.estado == TDataSetState::dsInactive || c.fila == kNinguna || !almacen_->vivo[c.fila])
        return QVariant();
    return ValorEnFila(col, c.fila);
}

bool TClientDataSet::AsignarCampo(int i, const QVariant& v) {
    if (!almacen_ || i < 0 || i >= int(almacen_->columnas.size()))
        return Fallo(QStringLiteral("No existe el campo número %1").arg(i));
    CursorCDS& c = *cursor_;
    if (c.estado != TDataSetState::dsEdit && c.estado != TDataSetState::dsInsert)
        return Fallo(QStringLiteral("No se puede modificar el campo %1: la tabla no está en edición")
                         .arg(almacen_->columnas[i].def.Name));
    const ColumnaCDS& col = almacen_->columnas[i];
    // Tries the quick conversion straight into the buffer first; only values it does not take go
    // through the general one.
    if (ACeldaDirecta(col, v, c.buffer[i]))
        return true;
    QString error;
    Celda celda;
    // Converts into a separate cell that reaches the buffer only on success, and the error text
    // says why it was refused.
    if (!ACelda(col, v, &celda, &error))
        return Fallo(error);
    c.buffer[i] = std::move(celda);
    return true;
}

bool TClientDataSet::Edit() {
    if (!Active())
        return Fallo(QStringLiteral("La tabla no está abierta"));
    CursorCDS& c = *cursor_;
    // Already editing: the buffer is not loaded again, which would lose the values assigned so
    // far.
    if (c.estado == TDataSetState::dsEdit || c.estado == TDataSetState::dsInsert)
        return true;
    if (c.fila == kNinguna || !almacen_->vivo[c.fila])
        return Fallo(QStringLiteral("No hay ningún registro que modificar"));
    c.buffer.resize(almacen_->columnas.size());
    // The whole row is copied, so unchanged fields read the same from the buffer and Post can tell
    // which ones differ.
    for (size_t i = 0; i < almacen_->columnas.size(); ++i)
        c.buffer[i] = almacen_->columnas[i].Leer(c.fila);
    c.estado = TDataSetState::dsEdit;
    CdsInterno::Atajo(*this);
    return true;
}

bool TClientDataSet::Insert() { return Append(); }

// A pending edit or insertion is posted first; if it is refused, Append stops and that edit stays
// open with its values.
bool TClientDataSet::Append() {
    if (!Active())
        return Fallo(QStringLiteral("La tabla no está abierta"));
    CursorCDS& c = *cursor_;
    if (c.estado != TDataSetState::dsBrowse && !Post())
        return false;
    // An empty buffer, reusing the cells of the last one.
    c.buffer.resize(almacen_->columnas.size());
    for (Celda& x : c.buffer)
        x.Vaciar();
    c.estado = TDataSetState::dsInsert;
    CdsInterno::Atajo(*this);
    return true;
}

// Writes the buffer to the store, all or nothing. A key violation undoes the columns and indexes
// already touched and leaves the table editing, so the values can be corrected and posted again.
// With nothing pending on an open table it simply succeeds.
bool TClientDataSet::Post() {
    CursorCDS& c = *cursor_;
    if (c.estado != TDataSetState::dsEdit && c.estado != TDataSetState::dsInsert)
        return Active() ? true : Fallo(QStringLiteral("La tabla no está abierta"));
    AlmacenCDS& a = *almacen_;
    auto violacion = [&](const IndiceCDS& ix) {
        QStringList campos;
        for (const auto& ci : ix.cols)
            campos << a.columnas[ci.campo].def.Name;
        return Fallo(QStringLiteral("Violación de clave: ya existe un registro con esos valores "
                                    "de %1")
                         .arg(campos.join(',')));
    };
    if (c.estado == TDataSetState::dsInsert) {
        // The new row takes the next place; places of deleted rows are not reused here.
        const quint32 r = quint32(a.vivo.size());
        // The buffer's texts move into the columns (the next Append empties
        // it anyway); a refused row gives them back.
        for (size_t i = 0; i < a.columnas.size(); ++i)
            a.columnas[i].AnadirMoviendo(c.buffer[i]);
        a.vivo.push_back(1);
        for (size_t k = 0; k < a.indices.size(); ++k) {
            IndiceCDS& ix = *a.indices[k];
            // The tree orders row numbers by the contents of their columns, so the columns had to
            // be filled first. The end is given as a hint, which is cheap when keys arrive in
            // ascending order. On a repeated key the iterator points to the existing row, not to
            // r.
            auto it = ix.arbol.insert(ix.arbol.end(), r);
            if (*it != r) {
                // Only the indexes before k took the row in, so only those are undone; this must
                // precede taking the values back, because hash and order are computed from them.
                for (size_t j = 0; j < k; ++j) {
                    IndiceCDS& otro = *a.indices[j];
                    otro.hash.Quitar(r, HashFila(a, otro, r));
                    otro.arbol.erase(r);
                    ++otro.versionBorrado;
                }
                for (size_t i = 0; i < a.columnas.size(); ++i)
                    a.columnas[i].DevolverUltima(c.buffer[i]);
                a.vivo.pop_back();
                return violacion(ix);
            }
            MeterEnHash(a, ix, r, HashFila(a, ix, r));
        }
        ++a.vivas;
        ++a.version;
        c.estado = TDataSetState::dsBrowse;
        CdsInterno::Atajo(*this);
        CdsInterno::Situar(*this, r);
        return true;
    }
    // Edit
    const quint32 r = c.fila;
    // The store is shared, so the row may have gone since the edit began.
    if (r == kNinguna || !a.vivo[r]) {
        c.estado = TDataSetState::dsBrowse;
        CdsInterno::Atajo(*this);
        return Fallo(QStringLiteral("El registro que se modificaba ya no existe"));
    }
    std::vector<Celda> antiguo(a.columnas.size());
    std::vector<uint8_t> cambia(a.columnas.size(), 0);
    for (size_t i = 0; i < a.columnas.size(); ++i) {
        antiguo[i] = a.columnas[i].Leer(r);
        const Celda& n = c.buffer[i];
        const Celda& o = antiguo[i];
        // Two nulls are equal whatever else their cells hold; the values are compared only when
        // neither is null.
        cambia[i] = n.nulo != o.nulo || (!n.nulo && (n.i != o.i || n.d != o.d || n.s != o.s ||
                                                     n.b != o.b));
    }
    // Indexes over a changed field take the row out and put it back.
    std::vector<IndiceCDS*> afectados;
    for (auto& ix : a.indices)
        for (const auto& ci : ix->cols)
            if (cambia[ci.campo]) {
                afectados.push_back(ix.get());
                break;
            }
    std::vector<quint64> hashAntiguo;
    // The row leaves these indexes while its old values are still stored: once they are
    // overwritten, neither its hash nor its place in the tree could be found.
    for (IndiceCDS* ix : afectados) {
        hashAntiguo.push_back(HashFila(a, *ix, r));
        ix->hash.Quitar(r, hashAntiguo.back());
        ix->arbol.erase(r);
        ++ix->versionBorrado;
    }
    for (size_t i = 0; i < a.columnas.size(); ++i)
        if (cambia[i])
            a.columnas[i].Escribir(r, c.buffer[i]);
    for (size_t k = 0; k < afectados.size(); ++k) {
        auto res = afectados[k]->arbol.insert(r);
        if (!res.second) {
            // If index 2 refuses the row, indexes 0 and 1 already hold it under the new key. They
            // release it, the old values are written back, and only then do all the affected
            // indexes take it in again with the hashes saved earlier.
            for (size_t j = 0; j < k; ++j) {
                afectados[j]->hash.Quitar(r, HashFila(a, *afectados[j], r));
                afectados[j]->arbol.erase(r);
            }
            for (size_t i = 0; i < a.columnas.size(); ++i)
                if (cambia[i])
                    a.columnas[i].Escribir(r, antiguo[i]);
            for (size_t j = 0; j < afectados.size(); ++j) {
                afectados[j]->arbol.insert(r);
                MeterEnHash(a, *afectados[j], r, hashAntiguo[j]);
            }
            return violacion(*afectados[k]);
        }
        MeterEnHash(a, *afectados[k], r, HashFila(a, *afectados[k], r));
    }
    ++a.version;
    c.estado = TDataSetState::dsBrowse;
    CdsInterno::Atajo(*this);
    return true;
}

// The buffer is left as it is, since browsing does not read it and the next Edit or Append fills
// it anew. The current row does not change.
void TClientDataSet::Cancel() {
    CursorCDS& c = *cursor_;
    if (c.estado == TDataSetState::dsEdit || c.estado == TDataSetState::dsInsert)
        c.estado = TDataSetState::dsBrowse;
    CdsInterno::Atajo(*this);
}

// During an insertion there is no stored row yet, so deleting only discards the buffer. An edit in
// progress is dropped and its row deleted.
bool TClientDataSet::Delete() {
    if (!Active())
        return Fallo(QStringLiteral("La tabla no está abierta"));
    CursorCDS& c = *cursor_;
    if (c.estado == TDataSetState::dsInsert) {
        Cancel();
        return true;
    }
    c.estado = TDataSetState::dsBrowse;
    CdsInterno::Atajo(*this);
    const quint32 r = c.fila;
    AlmacenCDS& a = *almacen_;
    if (r == kNinguna || !a.vivo[r])
        return Fallo(QStringLiteral("No hay ningún registro que borrar"));
    // Every cursor on the row moves to the next one (the previous one at the end).
    std::vector<std::pair<TClientDataSet*, quint32>> mover;
    for (TClientDataSet* d : a.cursores) {
        if (d->cursor_->fila != r)
            continue;
        // The neighbours are sought now, while the row is still in the indexes and its position
        // can be used as a starting point.
        quint32 n = CdsInterno::Siguiente(*d, r);
        if (n == kNinguna)
            n = CdsInterno::Anterior(*d, r);
        mover.emplace_back(d, n);
    }
    for (auto& ix : a.indices) {
        // The hash is computed from the columns, so this has to come before they are emptied.
        ix->hash.Quitar(r, HashFila(a, *ix, r));
        ix->arbol.erase(r);
        ++ix->versionBorrado;
    }
    // The row is only marked dead and keeps its place, so the numbers of the other rows, held by
    // indexes and cursors, remain valid.
    a.vivo[r] = 0;
    --a.vivas;
    for (auto& col : a.columnas)
        col.Escribir(r, Celda());
    ++a.version;
    for (auto& [d, n] : mover) {
        // Another dataset that was editing this row has nothing left to post; one that is
        // inserting keeps its buffer and state.
        if (d->cursor_->estado == TDataSetState::dsEdit)
            d->cursor_->estado = TDataSetState::dsBrowse;
        CdsInterno::Atajo(*d);
        CdsInterno::Situar(*d, n);
    }
    return true;
}

// Grows with each posted change, deletion or emptying, so a caller can compare two readings to
// learn whether the rows changed; 0 means no table has been created.
quint64 TClientDataSet::Version() const { return almacen_ ? almacen_->version : 0; }

} // namespace platform
