#pragma once
// Private to the in-memory dataset: a cursor over a store (position, edit
// buffer, index, filter and range) and the walks every operation shares.

#include "platform/ClientDataSetIndices.h"
#include "platform/FiltroCDS.h"

#include <type_traits>

namespace platform {

struct CursorCDS {
    TDataSetState estado = TDataSetState::dsInactive;
    IndiceCDS* indice = nullptr; // chosen index; nullptr = default order
    QString nombreIndice;
    quint32 fila = kNinguna;
    bool eof = true;
    bool bof = true;

    // Position of `fila` in the tree of the order, kept between moves.
    IterIndice it;
    const IndiceCDS* itIndice = nullptr;
    quint64 itVersion = 0;
    quint32 itFila = kNinguna;

    std::vector<Celda> buffer;

    QString filtro;
    ExpresionFiltro expr;
    bool filtrado = false;
    int opcionesFiltro = 0;
    quint32 filaEvaluacion = kNinguna;
    quint64 versionFiltro = 0;

    // Range on the current index: records whose leading index fields lie
    // between the two keys (both included).
    bool rango = false;
    const IndiceCDS* rangoIndice = nullptr;
    std::vector<Celda> rangoIni, rangoFin;

    // The index that answered the last Locate by its hash, for the same field
    // list and options while the index list stays as it was: the next such
    // search asks the memory for its hash slot before converting the values.
    QString locateCampos;
    int locateOpciones = 0;
    quint64 locateEstructura = 0; // 0 = none
    const IndiceCDS* locateIndice = nullptr;

    std::vector<quint32> foto;
    bool fotoValida = false;
    quint64 fotoVersion = 0;
    quint64 fotoVersionFiltro = 0;
    const IndiceCDS* fotoIndice = nullptr;
};

struct Orden {
    const AlmacenCDS* a;
    const IndiceCDS* ix; // nullptr = order of entry
    bool Menor(quint32 x, quint32 y) const { return ix ? ix->arbol.key_comp()(x, y) : x < y; }
};

// Helpers that need the private parts; kept out of the header.
struct CdsInterno {
    static const IndiceCDS* OrdenActual(const TClientDataSet& d) {
        return d.cursor_->indice ? d.cursor_->indice : d.almacen_->primario;
    }

    // The shortcut of a find by key (TClientDataSet::atajo_), worked out
    // again from the cursor; called after every change it depends on.
    static void Atajo(TClientDataSet& d) {
        const CursorCDS& c = *d.cursor_;
        d.atajo_ = d.almacen_ && c.estado == TDataSetState::dsBrowse && !c.rango && !c.filtrado
                       ? OrdenActual(d)
                       : nullptr;
        d.atajoEntero_ = d.atajo_ && d.atajo_->enteroRapido ? &d.atajo_->hash : nullptr;
    }
    // The same for every cursor over a store (its primary index changed).
    static void AtajoTodos(AlmacenCDS& a) {
        for (TClientDataSet* d : a.cursores)
            Atajo(*d);
    }

    static bool FiltroActivo(const TClientDataSet& d) {
        return d.cursor_->filtrado && (!d.cursor_->expr.Vacia() || d.OnFilterRecord);
    }

    static bool Restringido(const TClientDataSet& d) {
        return d.cursor_->rango || FiltroActivo(d);
    }

    // Before the start of the range (-1), after its end (1), inside (0).
    static int LadoRango(const TClientDataSet& d, quint32 r) {
        const CursorCDS& c = *d.cursor_;
        if (!c.rango)
            return 0;
        const auto cmp = c.rangoIndice->arbol.key_comp();
        if (cmp(r, ClaveBusqueda{&c.rangoIni, false}))
            return -1;
        if (cmp(ClaveBusqueda{&c.rangoFin, false}, r))
            return 1;
        return 0;
    }

    static bool Acepta(const TClientDataSet& d, quint32 r) {
        CursorCDS& c = *d.cursor_;
        if (c.rango && LadoRango(d, r) != 0)
            return false;
        if (!FiltroActivo(d))
            return true;
        const AlmacenCDS& a = *d.almacen_;
        if (!c.expr.Vacia()) {
            auto valor = [&](int i) { return ValorEnFila(a.columnas[i], r); };
            if (!c.expr.Evaluar(valor, c.opcionesFiltro))
                return false;
        }
        if (d.OnFilterRecord) {
            const quint32 antes = c.filaEvaluacion;
            c.filaEvaluacion = r;
            const bool ok = d.OnFilterRecord(const_cast<TClientDataSet&>(d));
            c.filaEvaluacion = antes;
            return ok;
        }
        return true;
    }

    static IterIndice Iter(const TClientDataSet& d, const IndiceCDS* ix, quint32 r) {
        CursorCDS& c = *d.cursor_;
        if (c.itIndice == ix && c.itVersion == ix->versionBorrado && c.itFila == r)
            return c.it;
        c.it = ix->arbol.find(r);
        c.itIndice = ix;
        c.itVersion = ix->versionBorrado;
        c.itFila = r;
        return c.it;
    }

    static void Recordar(const TClientDataSet& d, const IndiceCDS* ix, IterIndice it) {
        CursorCDS& c = *d.cursor_;
        c.it = it;
        c.itIndice = ix;
        c.itVersion = ix->versionBorrado;
        c.itFila = it == ix->arbol.end() ? kNinguna : *it;
    }

    static quint32 Primera(const TClientDataSet& d) {
        const AlmacenCDS& a = *d.almacen_;
        const IndiceCDS* ix = OrdenActual(d);
        if (ix) {
            const CursorCDS& c = *d.cursor_;
            auto it = c.rango ? ix->arbol.lower_bound(ClaveBusqueda{&c.rangoIni, false})
                              : ix->arbol.begin();
            for (; it != ix->arbol.end(); ++it) {
                if (c.rango && LadoRango(d, *it) > 0)
                    break;
                if (Acepta(d, *it)) {
                    Recordar(d, ix, it);
                    return *it;
                }
            }
            return kNinguna;
        }
        for (quint32 r = 0; r < a.vivo.size(); ++r)
            if (a.vivo[r] && Acepta(d, r))
                return r;
        return kNinguna;
    }

    static quint32 Ultima(const TClientDataSet& d) {
        const AlmacenCDS& a = *d.almacen_;
        const IndiceCDS* ix = OrdenActual(d);
        if (ix) {
            const CursorCDS& c = *d.cursor_;
            auto fin = c.rango ? ix->arbol.upper_bound(ClaveBusqueda{&c.rangoFin, false})
                               : ix->arbol.end();
            for (auto it = fin; it != ix->arbol.begin();) {
                --it;
                if (c.rango && LadoRango(d, *it) < 0)
                    break;
                if (Acepta(d, *it)) {
                    Recordar(d, ix, it);
                    return *it;
                }
            }
            return kNinguna;
        }
        for (quint32 r = quint32(a.vivo.size()); r-- > 0;)
            if (a.vivo[r] && Acepta(d, r))
                return r;
        return kNinguna;
    }

    // One row forward or back in the current order; at the end the cursor
    // stays on its row and raises Eof (forward) or Bof (back).
    static void Mover(TClientDataSet& d, bool adelante) {
        if (!d.Active())
            return;
        if (d.cursor_->estado != TDataSetState::dsBrowse && !d.Post())
            return;
        CursorCDS& c = *d.cursor_;
        bool& fin = adelante ? c.eof : c.bof;
        bool& inicio = adelante ? c.bof : c.eof;
        if (c.fila == kNinguna) {
            fin = true;
            return;
        }
        const quint32 r = adelante ? Siguiente(d, c.fila) : Anterior(d, c.fila);
        if (r == kNinguna) {
            fin = true;
        } else {
            c.fila = r;
            fin = false;
        }
        inicio = false;
    }

    // Before a search: the table is open and no edit is pending (a pending
    // one is posted first). False with the error set otherwise.
    static bool ListaParaBuscar(TClientDataSet& d) {
        d.error_.clear();
        if (!d.Active())
            return d.Fallo(QStringLiteral("La tabla no está abierta"));
        return d.cursor_->estado == TDataSetState::dsBrowse || d.Post();
    }

    static quint32 Siguiente(const TClientDataSet& d, quint32 desde) {
        const AlmacenCDS& a = *d.almacen_;
        const IndiceCDS* ix = OrdenActual(d);
        if (ix) {
            auto it = Iter(d, ix, desde);
            if (it == ix->arbol.end())
                return kNinguna;
            for (++it; it != ix->arbol.end(); ++it) {
                if (d.cursor_->rango && LadoRango(d, *it) > 0)
                    break;
                if (Acepta(d, *it)) {
                    Recordar(d, ix, it);
                    return *it;
                }
            }
            return kNinguna;
        }
        for (quint32 r = desde + 1; r < a.vivo.size(); ++r)
            if (a.vivo[r] && Acepta(d, r))
                return r;
        return kNinguna;
    }

    static quint32 Anterior(const TClientDataSet& d, quint32 desde) {
        const AlmacenCDS& a = *d.almacen_;
        const IndiceCDS* ix = OrdenActual(d);
        if (ix) {
            auto it = Iter(d, ix, desde);
            if (it == ix->arbol.end())
                return kNinguna;
            while (it != ix->arbol.begin()) {
                --it;
                if (d.cursor_->rango && LadoRango(d, *it) < 0)
                    break;
                if (Acepta(d, *it)) {
                    Recordar(d, ix, it);
                    return *it;
                }
            }
            return kNinguna;
        }
        for (quint32 r = desde; r-- > 0;)
            if (a.vivo[r] && Acepta(d, r))
                return r;
        return kNinguna;
    }

    static void Situar(const TClientDataSet& d, quint32 r) {
        CursorCDS& c = *d.cursor_;
        c.fila = r;
        c.eof = c.bof = (r == kNinguna);
    }

    static const std::vector<quint32>& Foto(const TClientDataSet& d) {
        CursorCDS& c = *d.cursor_;
        const IndiceCDS* ix = OrdenActual(d);
        if (c.fotoValida && c.fotoVersion == d.almacen_->version && c.fotoIndice == ix &&
            c.fotoVersionFiltro == c.versionFiltro)
            return c.foto;
        c.foto.clear();
        const AlmacenCDS& a = *d.almacen_;
        if (ix) {
            for (quint32 r = Primera(d); r != kNinguna; r = Siguiente(d, r))
                c.foto.push_back(r);
        } else {
            for (quint32 r = 0; r < a.vivo.size(); ++r)
                if (a.vivo[r] && Acepta(d, r))
                    c.foto.push_back(r);
        }
        c.fotoValida = true;
        c.fotoVersion = a.version;
        c.fotoIndice = ix;
        c.fotoVersionFiltro = c.versionFiltro;
        return c.foto;
    }

    // PrimeraIgual through the tree (a key the hash does not hold).
    template <typename F>
    static quint32 PrimeraIgualArbol(const TClientDataSet& d, const IndiceCDS& ix,
                                     const std::vector<Celda>& clave, const IndiceCDS* orden,
                                     F extra) {
        const Orden ord{d.almacen_.get(), orden};
        const ClaveBusqueda kb{&clave, false};
        quint32 mejor = kNinguna;
        for (auto it = ix.arbol.lower_bound(kb); it != ix.arbol.end() && !ix.arbol.key_comp()(kb, *it);
             ++it) {
            const quint32 r = *it;
            if constexpr (!std::is_same_v<F, std::nullptr_t>) {
                if (!extra(r))
                    continue;
            }
            if (!Acepta(d, r))
                continue;
            if (mejor == kNinguna || ord.Menor(r, mejor))
                mejor = r;
        }
        return mejor;
    }

    // The first record, in the order `orden`, whose index fields equal the
    // key (as the index compares), that `extra` accepts (when given) and that
    // passes the filter.
    // `dado`: the key's hash code when the caller has it already.
    template <typename F = std::nullptr_t>
    static quint32 PrimeraIgual(const TClientDataSet& d, const IndiceCDS& ix,
                                const std::vector<Celda>& clave, const IndiceCDS* orden, F extra,
                                const quint64* dado = nullptr) {
        const AlmacenCDS& a = *d.almacen_;
        const Orden ord{&a, orden};
        quint32 mejor = kNinguna;
        const quint64 h = dado ? *dado : HashClave(a, ix, clave);
        if (h & HashIndice::kFuera)
            return PrimeraIgualArbol(d, ix, clave, orden, extra);
        ix.hash.Buscar(quint32(h), [&](quint32 r, size_t j) {
            if (ix.hash.conTexto) {
                const Qt::CaseSensitivity cs =
                    ix.cols[0].sinMayus ? Qt::CaseInsensitive : Qt::CaseSensitive;
                if (ix.hash.Texto(j).compare(clave[0].s, cs) != 0)
                    return true;
            } else if (!ix.exacta)
                for (size_t i = 0; i < ix.cols.size(); ++i)
                    if (CompararFilaCelda(a.columnas[ix.cols[i].campo], r, clave[i],
                                          ix.cols[i].sinMayus, false) != 0)
                        return true;
            if constexpr (!std::is_same_v<F, std::nullptr_t>) {
                if (!extra(r))
                    return true;
            }
            if (!Acepta(d, r))
                return true;
            if (mejor == kNinguna || ord.Menor(r, mejor))
                mejor = r;
            return !ix.unico; // a unique index has no second match
        });
        return mejor;
    }

    // The hash code of a one-value search on ix, when it can be had from the
    // value as given (an int for an exact index, a text for one over a text
    // field); false otherwise. The caller checks that conversion kept the
    // value. With h null it only answers whether it can.
    static bool HashDirecto(const IndiceCDS& ix, const QVariant& v, quint64* h) {
        if (ix.exacta && v.typeId() == QMetaType::Int) {
            if (h)
                *h = quint32(v.value<int>());
            return true;
        }
        if (ix.hash.conTexto && v.typeId() == QMetaType::QString) {
            if (h)
                *h = Mezclar(0, HashTexto(*static_cast<const QString*>(v.constData()),
                                          ix.cols[0].sinMayus));
            return true;
        }
        return false;
    }

    // PrimeraIgual in the order of an exact index itself, for a key value.
    static quint32 PrimeraIgualEntero(const TClientDataSet& d, const IndiceCDS& ix, qint32 valor) {
        quint32 mejor = kNinguna;
        ix.hash.Buscar(quint32(valor), [&](quint32 r, size_t) {
            if (!Acepta(d, r))
                return true;
            if (mejor == kNinguna || ix.arbol.key_comp()(r, mejor))
                mejor = r;
            return !ix.unico;
        });
        return mejor;
    }

    static bool ConvertirClave(const TClientDataSet& d, const IndiceCDS& ix,
                               const QVariantList& valores, std::vector<Celda>* clave) {
        const size_t n = std::min<size_t>(valores.size(), ix.cols.size());
        clave->resize(n);
        for (size_t i = 0; i < n; ++i) {
            QString error;
            if (!ACelda(d.almacen_->columnas[ix.cols[i].campo], valores[int(i)], &(*clave)[i],
                        &error))
                return d.Fallo(error);
        }
        return true;
    }
};

} // namespace platform
