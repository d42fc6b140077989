// The in-memory dataset: indexes (adding, removing, choosing one) and the
// searches that use them (Locate, FindKey, FindNearest).

#include "platform/ClientDataSetCursor.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// One key value, as its column would store it.
// (No initialisers: an array of them is filled field by field, and zeroing
// it first costs more than the whole search.)
struct ValorClave {
    qint64 i;
    double d;
    const QString* s;
};

// The value as the column stores it, when it can be had without the general
// conversion and that conversion would give the same: an int or long long
// for an integer field (within its range), a double, int or long long for a
// real field, a non-empty text that fits for a text field. Anything else
// (nulls, texts for numbers, dates, values out of range) is left to it.
inline bool ValorDirecto(const ColumnaCDS& col, const QVariant& v, ValorClave* out) {
    const QVariant::Private& p = v.data_ptr();
    if (p.is_null)
        return false;
    const int tipo = TipoValor(v);
    switch (col.tipo) {
    case Almacenaje::Entero:
        return EnteroDirecto(col, tipo, v, &out->i);
    case Almacenaje::Real:
        return RealDirecto(tipo, v, &out->d) && !std::isnan(out->d);
    case Almacenaje::Texto: {
        if (tipo != QMetaType::QString)
            return false;
        const QString* s = static_cast<const QString*>(v.constData());
        if (s->isEmpty() || (col.cortar && s->size() > col.def.Size))
            return false;
        out->s = s;
        return true;
    }
    case Almacenaje::Bytes:
        break;
    }
    return false;
}

// A find with every key value given, on the hash of ix alone, for keys of up
// to four fields whose values ValorDirecto takes. 1: found (the first row in
// the order of ix, in *fila); 0: no such row; -1: not answered here.
// BuscarDirecto for an index over integer fields only (ANO;NUM, EJE;COD):
// the values read, hashed and compared with no look at their kinds.
int BuscarEnteros(const AlmacenCDS& a, const IndiceCDS& ix, const QVariant* datos, size_t n,
                  quint32* fila) {
    constexpr size_t kMaximo = 4;
    qint64 v[kMaximo];
    const qint64* ent[kMaximo];
    const uint8_t* nulos[kMaximo];
    quint32 h = 0;
    for (size_t k = 0; k < n; ++k) {
        const ColumnaCDS& c = a.columnas[ix.cols[k].campo];
        if (datos[k].data_ptr().is_null)
            return -1;
        if (EsEntero(datos[k])) {
            v[k] = *static_cast<const int*>(datos[k].constData());
            if (c.def.DataType == ftSmallint && (v[k] < -32768 || v[k] > 32767))
                return -1;
        } else if (!EnteroDirecto(c, TipoValor(datos[k]), datos[k], &v[k])) {
            return -1;
        }
        ent[k] = c.ent.data();
        nulos[k] = c.nulo.data();
        h = Mezclar(h, qHash(v[k]));
    }
    quint32 mejor = kNinguna;
    ix.hash.Buscar(h, [&](quint32 r, size_t) {
        for (size_t k = 0; k < n; ++k)
            if (ent[k][r] != v[k] || (v[k] == 0 && nulos[k][r])) // a null stores 0
                return true;
        if (r < mejor)
            mejor = r;
        return !ix.unico;
    });
    if (mejor == kNinguna)
        return 0;
    *fila = mejor;
    return 1;
}

int BuscarDirecto(const AlmacenCDS& a, const IndiceCDS& ix, const QVariantList& valores,
                  quint32* fila) {
    constexpr size_t kMaximo = 4;
    const size_t n = ix.cols.size();
    if (n > kMaximo || size_t(valores.size()) != n)
        return -1;
    if (ix.enteros && !ix.exacta)
        return BuscarEnteros(a, ix, valores.constData(), n, fila);
    ValorClave v[kMaximo];
    const QVariant* datos = valores.constData();
    for (size_t k = 0; k < n; ++k)
        if (!ValorDirecto(a.columnas[ix.cols[k].campo], datos[k], &v[k]))
            return -1;
    // Every row with such values is in the hash (only nulls stay out).
    if (ix.hash.huecos.empty())
        return 0;
    quint32 h = 0;
    if (ix.exacta) {
        h = quint32(qint32(v[0].i));
    } else {
        for (size_t k = 0; k < n; ++k) {
            const ColumnaCDS& c = a.columnas[ix.cols[k].campo];
            size_t x = 0;
            switch (c.tipo) {
            case Almacenaje::Entero:
                x = qHash(v[k].i);
                break;
            case Almacenaje::Real:
                x = HashReal(v[k].d);
                break;
            default:
                x = HashTexto(*v[k].s, ix.cols[k].sinMayus);
                break;
            }
            h = Mezclar(h, x);
        }
    }
    quint32 mejor = kNinguna;
    ix.hash.Buscar(h, [&](quint32 r, size_t j) {
        if (ix.hash.conTexto) {
            if (ix.hash.Texto(j).compare(*v[0].s, ix.cols[0].sinMayus ? Qt::CaseInsensitive
                                                                      : Qt::CaseSensitive) != 0)
                return true;
        } else if (!ix.exacta) {
            for (size_t k = 0; k < n; ++k) {
                const ColumnaCDS& c = a.columnas[ix.cols[k].campo];
                switch (c.tipo) {
                // A null stores 0: only a search for 0 needs the null mark,
                // a cache line spared on a large table.
                case Almacenaje::Entero:
                    if (c.ent[r] != v[k].i || (v[k].i == 0 && c.nulo[r]))
                        return true;
                    break;
                case Almacenaje::Real:
                    if (c.real[r] != v[k].d || (v[k].d == 0 && c.nulo[r]))
                        return true;
                    break;
                default:
                    if (c.tex[r].compare(*v[k].s, ix.cols[k].sinMayus ? Qt::CaseInsensitive
                                                                       : Qt::CaseSensitive) != 0)
                        return true;
                    break;
                }
            }
        }
        // Rows equal by the index follow the order of entry.
        if (r < mejor)
            mejor = r;
        return !ix.unico; // a unique index has no second match
    });
    if (mejor == kNinguna)
        return 0;
    *fila = mejor;
    return 1;
}

} // namespace


bool TClientDataSet::Locate(const QString& campos, const QVariant& valores, int opciones) {
    if (!CdsInterno::ListaParaBuscar(*this))
        return false;
    const AlmacenCDS& a = *almacen_;
    CursorCDS& cur = *cursor_;
    // The same search as last time: ask for the hash slot now, so that the
    // reading of the field list and the conversion below overlap the wait.
    const IndiceCDS* anticipado = nullptr;
    quint64 hAnticipado = 0;
    if (cur.locateEstructura == a.estructura && cur.locateOpciones == opciones &&
        cur.locateCampos == campos && CdsInterno::HashDirecto(*cur.locateIndice, valores, &hAnticipado)) {
        anticipado = cur.locateIndice;
        anticipado->hash.Anticipar(quint32(hAnticipado));
    }
    const QStringList nombres = PartirLista(campos);
    if (nombres.isEmpty())
        return Fallo(QStringLiteral("Búsqueda sin campos"));
    std::vector<int> pos;
    for (const QString& n : nombres) {
        const int i = a.Campo(n);
        if (i < 0)
            return Fallo(QStringLiteral("No existe el campo %1").arg(n));
        pos.push_back(i);
    }
    QVariantList vals = valores.typeId() == QMetaType::QVariantList ? valores.toList()
                                                                    : QVariantList{valores};
    if (vals.size() > int(pos.size()))
        return Fallo(QStringLiteral("Hay más valores que campos en la búsqueda"));
    while (vals.size() < int(pos.size()))
        vals << QVariant();
    std::vector<Celda> celdas(pos.size());
    for (size_t k = 0; k < pos.size(); ++k) {
        QString error;
        if (!ACelda(a.columnas[pos[k]], vals[int(k)], &celdas[k], &error))
            return Fallo(error);
    }
    const bool sinMayus = opciones & loCaseInsensitive;
    const bool parcial = (opciones & loPartialKey) &&
                         a.columnas[pos.back()].tipo == Almacenaje::Texto;
    auto coincide = [&](quint32 r) {
        for (size_t k = 0; k < pos.size(); ++k)
            if (!Coincide(a.columnas[pos[k]], r, celdas[k], sinMayus, parcial && k + 1 == pos.size()))
                return false;
        return true;
    };

    // An index whose leading fields are the search fields answers without a scan.
    const IndiceCDS* orden = CdsInterno::OrdenActual(*this);
    const IndiceCDS* elegido = nullptr;
    std::vector<Celda> clave;
    auto sirve = [&](const IndiceCDS& ix) {
        if (ix.cols.size() < pos.size())
            return false;
        for (size_t i = 0; i < pos.size(); ++i) {
            const CampoIndice& ci = ix.cols[i];
            auto enc = std::find(pos.begin(), pos.end(), ci.campo);
            if (enc == pos.end())
                return false;
            if (parcial && size_t(enc - pos.begin()) + 1 == pos.size() && i + 1 != pos.size())
                return false;
            if (sinMayus && !ci.sinMayus && a.columnas[ci.campo].tipo == Almacenaje::Texto)
                return false;
        }
        return true;
    };
    if (orden && sirve(*orden))
        elegido = orden;
    for (size_t i = 0; !elegido && i < a.indices.size(); ++i)
        if (sirve(*a.indices[i]))
            elegido = a.indices[i].get();

    quint32 encontrada = kNinguna;
    if (elegido) {
        for (size_t i = 0; i < pos.size(); ++i) {
            const size_t k = std::find(pos.begin(), pos.end(), elegido->cols[i].campo) - pos.begin();
            clave.push_back(celdas[k]);
        }
        if (!parcial && clave.size() == elegido->cols.size()) {
            // Equal by the index is equal for the search unless the index
            // ignores case where the search does not.
            bool bastaIndice = true;
            for (const CampoIndice& ci : elegido->cols)
                if (ci.sinMayus != sinMayus && a.columnas[ci.campo].tipo == Almacenaje::Texto)
                    bastaIndice = false;
            for (size_t i = 0; bastaIndice && i < pos.size(); ++i)
                if (std::find(pos.begin() + i + 1, pos.end(), pos[i]) != pos.end())
                    bastaIndice = false; // a field named twice: every value must match
            // The code computed above holds if the conversion kept the value.
            const bool mismoHash =
                anticipado == elegido && clave.size() == 1 &&
                (elegido->exacta || clave[0].s == *static_cast<const QString*>(valores.constData()));
            const quint64* dado = mismoHash ? &hAnticipado : nullptr;
            if (clave.size() == 1 && !mismoHash) {
                if (CdsInterno::HashDirecto(*elegido, valores, nullptr)) {
                    cur.locateCampos = campos;
                    cur.locateOpciones = opciones;
                    cur.locateEstructura = a.estructura;
                    cur.locateIndice = elegido;
                }
            }
            const quint32 r =
                bastaIndice ? CdsInterno::PrimeraIgual(*this, *elegido, clave, orden, nullptr, dado)
                            : CdsInterno::PrimeraIgual(*this, *elegido, clave, orden, coincide, dado);
            if (r == kNinguna)
                return false;
            CdsInterno::Situar(*this, r);
            return true;
        }
        const ClaveBusqueda kb{&clave, parcial};
        auto it = elegido->arbol.lower_bound(kb);
        const Orden ord{&a, orden};
        for (; it != elegido->arbol.end() && !elegido->arbol.key_comp()(kb, *it); ++it) {
            const quint32 r = *it;
            if (!coincide(r) || !CdsInterno::Acepta(*this, r))
                continue;
            if (encontrada == kNinguna || ord.Menor(r, encontrada))
                encontrada = r;
            if (elegido == orden)
                break; // the first in the tree is the first in the order
        }
    } else {
        for (quint32 r = CdsInterno::Primera(*this); r != kNinguna; r = CdsInterno::Siguiente(*this, r))
            if (coincide(r)) {
                encontrada = r;
                break;
            }
    }
    if (encontrada == kNinguna)
        return false;
    CdsInterno::Situar(*this, encontrada);
    return true;
}

// Inline here, where every find by the hash uses it. A leftover error goes
// the long way, so that the common case saves no registers.
inline bool TClientDataSet::Hallado(quint32 r) {
    if (!error_.isNull()) [[unlikely]]
        return HalladoTrasError(r);
    if (r == kNinguna)
        return false;
    CursorCDS& c = *cursor_;
    c.fila = r;
    c.eof = c.bof = false;
    return true;
}

bool TClientDataSet::HalladoTrasError(quint32 r) {
    error_.clear();
    return Hallado(r);
}

bool TClientDataSet::FindKey(const QVariantList& valores) {
    if (const IndiceCDS* ix = atajo_) [[likely]] {
        // One int on an exact unique index: its value is its code.
        if (ix->enteroRapido && valores.size() == 1) {
            const QVariant& v = valores.constData()[0];
            if (!v.data_ptr().is_null && EsEntero(v))
                return Hallado(ix->hash.FilaExacta(quint32(*static_cast<const int*>(v.constData()))));
        }
        return FindKeyDirecto(valores);
    }
    return FindKeyGeneral(valores);
}

bool TClientDataSet::FindKeyDirecto(const QVariantList& valores) {
    quint32 r = kNinguna;
    if (BuscarDirecto(*almacen_, *atajo_, valores, &r) >= 0)
        return Hallado(r);
    return FindKeyGeneral(valores);
}

bool TClientDataSet::FindKeyGeneral(const QVariantList& valores) {
    if (!CdsInterno::ListaParaBuscar(*this))
        return false;
    const IndiceCDS* ix = CdsInterno::OrdenActual(*this);
    if (!ix)
        return Fallo(QStringLiteral("La tabla no tiene índice para buscar por clave"));
    // One int for a 32-bit integer key (the common case): its value is its
    // hash code, so the hash answers with no conversion and no allocation.
    if (ix->exacta && valores.size() == 1 && valores[0].typeId() == QMetaType::Int &&
        almacen_->columnas[ix->cols[0].campo].def.DataType == ftInteger) {
        const quint32 r = CdsInterno::PrimeraIgualEntero(*this, *ix, valores[0].value<int>());
        if (r == kNinguna)
            return false;
        CdsInterno::Situar(*this, r);
        return true;
    }
    if (valores.isEmpty())
        return false;
    if (valores.size() > int(ix->cols.size()))
        return Fallo(QStringLiteral("Hay más valores que campos en la clave"));
    std::vector<Celda> clave;
    if (!CdsInterno::ConvertirClave(*this, *ix, valores, &clave))
        return false;
    const ClaveBusqueda kb{&clave, false};
    if (clave.size() == ix->cols.size()) {
        // Every key value given: the hash answers.
        const quint32 r = CdsInterno::PrimeraIgual(*this, *ix, clave, ix, nullptr);
        if (r == kNinguna)
            return false;
        CdsInterno::Situar(*this, r);
        return true;
    }
    for (auto it = ix->arbol.lower_bound(kb); it != ix->arbol.end() && !ix->arbol.key_comp()(kb, *it);
         ++it)
        if (CdsInterno::Acepta(*this, *it)) {
            CdsInterno::Recordar(*this, ix, it);
            CdsInterno::Situar(*this, *it);
            return true;
        }
    return false;
}

bool TClientDataSet::FindKey(qint32 valor) {
    // The code of an exact index is the value itself; nulls stay out of its
    // hash, so a miss there is a miss.
    if (const HashIndice* h = atajoEntero_) [[likely]]
        return Hallado(h->FilaExacta(quint32(valor)));
    return FindKeyGeneral(valor);
}

bool TClientDataSet::FindKeyGeneral(qint32 valor) { return FindKeyGeneral(QVariantList{valor}); }

bool TClientDataSet::FindKey(QStringView valor) {
    const IndiceCDS* ix = atajo_;
    if (ix && ix->unico && ix->hash.conTexto && ix->cols.size() == 1) [[likely]] {
        const HashIndice& h = ix->hash;
        const bool sinMayus = ix->cols[0].sinMayus;
        const Qt::CaseSensitivity cs = sinMayus ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const quint32 codigo = Mezclar(0, HashTexto(valor, sinMayus));
        quint32 fila = kNinguna;
        h.Buscar(codigo, [&](quint32 r, size_t j) {
            if (h.Texto(j).compare(valor, cs) != 0)
                return true;
            fila = r;
            return false;
        });
        if (fila != kNinguna)
            return Hallado(fila);
    }
    return FindKeyGeneral(valor);
}

bool TClientDataSet::FindKeyGeneral(QStringView valor) {
    return FindKeyGeneral(QVariantList{valor.toString()});
}

void TClientDataSet::FindNearest(const QVariantList& valores) {
    if (!Active() || (cursor_->estado != TDataSetState::dsBrowse && !Post()))
        return;
    const IndiceCDS* ix = CdsInterno::OrdenActual(*this);
    std::vector<Celda> clave;
    if (!ix || valores.size() > int(ix->cols.size()) ||
        !CdsInterno::ConvertirClave(*this, *ix, valores, &clave)) {
        if (!ix)
            Fallo(QStringLiteral("La tabla no tiene índice para buscar por clave"));
        return;
    }
    const ClaveBusqueda kb{&clave, false};
    for (auto it = ix->arbol.lower_bound(kb); it != ix->arbol.end(); ++it)
        if (CdsInterno::Acepta(*this, *it)) {
            CdsInterno::Recordar(*this, ix, it);
            CdsInterno::Situar(*this, *it);
            return;
        }
    Last();
}

bool TClientDataSet::AddIndex(const QString& nombre, const QString& campos, int opciones,
                              const QString& camposDesc, const QString& camposSinMayus) {
    if (!almacen_)
        return Fallo(QStringLiteral("La tabla no está creada"));
    AlmacenCDS& a = *almacen_;
    const bool temporal = nombre.startsWith(QChar(1));
    if (!nombre.isEmpty() && !temporal && a.Indice(nombre))
        return Fallo(QStringLiteral("El índice %1 ya existe").arg(nombre));
    if ((opciones & ixPrimary) && a.primario)
        return Fallo(QStringLiteral("La tabla ya tiene un índice primario"));
    const QStringList lista = PartirLista(campos);
    const QStringList desc = PartirLista(camposDesc);
    const QStringList sinMayus = PartirLista(camposSinMayus);
    auto ix = std::make_unique<IndiceCDS>(&a);
    for (const QString& n : lista) {
        const int i = a.Campo(n);
        if (i < 0)
            return Fallo(QStringLiteral("El índice %1 usa el campo %2, que no existe")
                             .arg(nombre.isEmpty() ? QStringLiteral("primario") : nombre, n));
        CampoIndice ci;
        ci.campo = i;
        ci.desc = (opciones & ixDescending) || EnLista(desc, n);
        ci.sinMayus = (opciones & ixCaseInsensitive) || EnLista(sinMayus, n);
        ix->cols.push_back(ci);
    }
    ix->def = TIndexDef{nombre, lista.join(';'), opciones, camposDesc, camposSinMayus};
    ix->unico = (opciones & (ixPrimary | ixUnique)) != 0;
    ix->exacta = ix->cols.size() == 1 &&
                 (a.columnas[ix->cols[0].campo].def.DataType == ftInteger ||
                  a.columnas[ix->cols[0].campo].def.DataType == ftSmallint);
    ix->enteroRapido = ix->exacta && ix->unico &&
                       a.columnas[ix->cols[0].campo].def.DataType == ftInteger;
    ix->enteros = true;
    for (const CampoIndice& ci : ix->cols) {
        const TFieldType t = a.columnas[ci.campo].def.DataType;
        ix->enteros = ix->enteros && (t == ftInteger || t == ftSmallint || t == ftLargeint);
    }
    if (ix->exacta) {
        ix->hash.cargaMaxima = 4;
        ix->hash.holgura = 4;
    }
    ix->hash.conTexto = ix->cols.size() == 1 &&
                        a.columnas[ix->cols[0].campo].tipo == Almacenaje::Texto;
    ix->temporal = temporal;
    // Build over the rows present: sort once, then fill the tree in order.
    std::vector<quint32> filas;
    filas.reserve(a.vivas);
    for (quint32 r = 0; r < a.vivo.size(); ++r)
        if (a.vivo[r])
            filas.push_back(r);
    const CmpIndice cmp{&a, ix.get()};
    const bool unico = ix->unico;
    ix->unico = false; // sort with the row tie-break, then check neighbours
    std::sort(filas.begin(), filas.end(), cmp);
    ix->unico = unico;
    for (size_t k = 1; unico && k < filas.size(); ++k)
        if (!cmp(filas[k - 1], filas[k]))
            return Fallo(QStringLiteral("No se puede crear el índice único %1: hay valores repetidos")
                             .arg(nombre));
    ix->hash.Reservar(filas.size());
    for (quint32 r : filas) {
        ix->arbol.insert(ix->arbol.end(), r);
        MeterEnHash(a, *ix, r, HashFila(a, *ix, r));
    }
    if (opciones & ixPrimary)
        a.primario = ix.get();
    a.indices.push_back(std::move(ix));
    a.estructura = g_estructura++;
    ++a.version;
    CdsInterno::AtajoTodos(a);
    return true;
}

bool TClientDataSet::DeleteIndex(const QString& nombre) {
    if (!almacen_)
        return Fallo(QStringLiteral("La tabla no está creada"));
    AlmacenCDS& a = *almacen_;
    IndiceCDS* ix = a.Indice(nombre);
    if (!ix)
        return Fallo(QStringLiteral("No existe el índice %1").arg(nombre));
    for (TClientDataSet* d : a.cursores) {
        if (d->cursor_->indice == ix) {
            d->cursor_->indice = nullptr;
            d->cursor_->nombreIndice.clear();
        }
        if (d->cursor_->rangoIndice == ix)
            d->CancelarRangoSinMover();
        if (d->cursor_->itIndice == ix)
            d->cursor_->itIndice = nullptr;
        if (d->cursor_->fotoIndice == ix)
            d->cursor_->fotoValida = false;
    }
    if (a.primario == ix)
        a.primario = nullptr;
    a.indices.erase(std::find_if(a.indices.begin(), a.indices.end(),
                                 [&](const auto& p) { return p.get() == ix; }));
    a.estructura = g_estructura++;
    ++a.version;
    CdsInterno::AtajoTodos(a);
    return true;
}

QStringList TClientDataSet::NombresIndices() const {
    QStringList r;
    if (almacen_)
        for (const auto& ix : almacen_->indices)
            if (!ix->temporal)
                r << ix->def.Name;
    return r;
}

const QString& TClientDataSet::IndexName() const { return cursor_->nombreIndice; }

bool TClientDataSet::SetIndexName(const QString& nombre) {
    if (!almacen_)
        return Fallo(QStringLiteral("La tabla no está creada"));
    if (cursor_->estado != TDataSetState::dsBrowse && Active() && !Post())
        return false;
    IndiceCDS* ix = nullptr;
    if (!nombre.isEmpty()) {
        ix = almacen_->Indice(nombre);
        if (!ix)
            return Fallo(QStringLiteral("No existe el índice %1").arg(nombre));
    }
    if (cursor_->indice != ix)
        CancelarRangoSinMover();
    cursor_->indice = ix;
    cursor_->nombreIndice = nombre;
    CdsInterno::Atajo(*this);
    return true;
}

QString TClientDataSet::IndexFieldNames() const {
    const IndiceCDS* ix = cursor_->indice;
    return ix && ix->temporal ? ix->def.Fields : QString();
}

bool TClientDataSet::SetIndexFieldNames(const QString& campos) {
    if (!almacen_)
        return Fallo(QStringLiteral("La tabla no está creada"));
    const QStringList lista = PartirLista(campos);
    if (lista.isEmpty())
        return SetIndexName(QString());
    const QString clave = QString(QChar(1)) + lista.join(';').toUpper();
    for (const auto& ix : almacen_->indices)
        if (ix->temporal && ix->def.Name == clave) {
            if (cursor_->indice != ix.get())
                CancelarRangoSinMover();
            cursor_->indice = ix.get();
            cursor_->nombreIndice.clear();
            CdsInterno::Atajo(*this);
            return true;
        }
    if (!AddIndex(clave, campos))
        return false;
    CancelarRangoSinMover();
    cursor_->indice = almacen_->indices.back().get();
    cursor_->nombreIndice.clear();
    CdsInterno::Atajo(*this);
    return true;
}

QString TClientDataSet::CamposIndiceActual() const {
    if (!almacen_)
        return QString();
    const IndiceCDS* ix = CdsInterno::OrdenActual(*this);
    if (!ix)
        return QString();
    QStringList r;
    for (const auto& ci : ix->cols)
        r << almacen_->columnas[ci.campo].def.Name;
    return r.join(';');
}

} // namespace platform
