#pragma once
// Private to the in-memory dataset: its indexes (ordered tree and hash of
// row ids) and the store that holds the columns and indexes of a table.

#include "platform/ClientDataSetColumnas.h"

#include <memory>
#include <set>

namespace platform {

struct CampoIndice {
    int campo = 0;
    bool desc = false;
    bool sinMayus = false;
};

struct AlmacenCDS;
struct IndiceCDS;

struct CmpIndice {
    using is_transparent = void;
    const AlmacenCDS* a = nullptr;
    const IndiceCDS* ix = nullptr;
    bool operator()(quint32 x, quint32 y) const;
    bool operator()(quint32 x, const ClaveBusqueda& k) const { return CompararClave(x, k) < 0; }
    bool operator()(const ClaveBusqueda& k, quint32 x) const { return CompararClave(x, k) > 0; }
    int CompararClave(quint32 x, const ClaveBusqueda& k) const;
};

// Open-addressing hash of row ids by the values of an index's fields, for
// searches with every key value given: their time does not grow with the
// table. Hash codes are kept, so growing never reads the rows again.
//
// An index over one text field also keeps a copy of each row's text in one
// dense block (large, so on huge pages), and beside each slot where it lies:
// a search compares against that copy straight away instead of going through
// the column's string and its own heap block, which at a million rows saves a
// cache miss and a page-table walk per search. Texts of rows that left the
// hash stay in the block until it is compacted (when they are more than the
// live ones).
struct HashIndice {
    static constexpr quint32 kVacio = 0xFFFFFFFF;
    static constexpr quint32 kBorrado = 0xFFFFFFFE;
    // A code with this bit set is not stored (a null in an exact index).
    static constexpr quint64 kFuera = quint64(1) << 32;
    struct Hueco {
        quint32 fila;
        quint32 codigo;
    };
    struct TextoHueco {
        quint32 inicio = 0; // in textoFilas
        quint32 largo = 0;
    };
    // What a search reads first, together: where the slots are, the mask of
    // their count and the shift of the code to its first slot (an empty hash
    // points at one empty slot of its own, so that a search needs no test).
    const Hueco* datos = &vacio;
    size_t mascaraHuecos = 0;
    int desplaza = 32;
    Hueco vacio{kVacio, 0};
    Vector<Hueco> huecos;
    int bits = 0;
    bool conTexto = false;
    // How full the slots may get (tenths) and how many slots per row a
    // growth leaves. An exact index (the value is the code) keeps more room:
    // keys in runs (1, 8, 15, ...) then nearly all sit in their first slot,
    // so that a search takes the same branch every time.
    int cargaMaxima = 7;
    int holgura = 2;
    Vector<TextoHueco> textos;  // parallel to huecos when conTexto
    Vector<char16_t> textoFilas; // the texts the slots point into
    size_t textoVivo = 0;        // characters of live slots in textoFilas
    size_t ocupados = 0; // live and deleted slots
    size_t vivos = 0;

    // After the slots moved or went: what a search reads first.
    void Publicar() {
        if (huecos.empty()) {
            datos = &vacio;
            mascaraHuecos = 0;
            desplaza = 32;
        } else {
            datos = huecos.data();
            mascaraHuecos = huecos.size() - 1;
            desplaza = 32 - bits;
        }
    }

    // Fibonacci hashing: sequential codes spread over the whole table.
    size_t Posicion(quint32 codigo) const {
        return bits ? size_t((codigo * 2654435769u) >> (32 - bits)) : 0;
    }

    // Asks the memory for the slot of code h (and its text), so that the
    // caller's remaining work overlaps the wait.
    void Anticipar(quint32 h) const {
        if (huecos.empty())
            return;
        const size_t j = Posicion(h);
        __builtin_prefetch(&huecos[j]);
        if (conTexto)
            __builtin_prefetch(&textos[j]);
    }

    void Limpiar() {
        huecos.clear();
        Publicar();
        textos.clear();
        textoFilas.clear();
        textoVivo = 0;
        bits = 0;
        ocupados = vivos = 0;
    }

    // Room for n live rows without growing (AddIndex over rows present).
    void Reservar(size_t n) {
        if ((n + 1) * 10 > huecos.size() * size_t(cargaMaxima) && n > vivos)
            Crecer(n);
    }

    void Crecer(size_t para = 0) {
        int b = 4;
        while ((size_t(1) << b) < (std::max(vivos, para) + 1) * size_t(holgura))
            ++b;
        Vector<Hueco> viejos(size_t(1) << b, Hueco{kVacio, 0});
        viejos.swap(huecos);
        Vector<TextoHueco> textosViejos;
        if (conTexto) {
            textosViejos.assign(size_t(1) << b, TextoHueco{});
            textosViejos.swap(textos);
        }
        bits = b;
        Publicar();
        for (size_t k = 0; k < viejos.size(); ++k) {
            const Hueco& h = viejos[k];
            if (h.fila >= kBorrado)
                continue;
            size_t j = Posicion(h.codigo);
            while (huecos[j].fila != kVacio)
                j = (j + 1) & mascaraHuecos;
            huecos[j] = h;
            if (conTexto)
                textos[j] = textosViejos[k];
        }
        ocupados = vivos;
    }

    // `texto`: the row's text when conTexto.
    void Insertar(quint32 r, quint64 h, const QString* texto = nullptr) {
        if (h & kFuera)
            return;
        // At most cargaMaxima tenths of the slots taken (deleted ones count).
        if ((ocupados + 1) * 10 > huecos.size() * size_t(cargaMaxima))
            Crecer();
        const size_t mascara = huecos.size() - 1;
        size_t j = Posicion(quint32(h));
        while (huecos[j].fila != kVacio && huecos[j].fila != kBorrado)
            j = (j + 1) & mascara;
        if (huecos[j].fila == kVacio)
            ++ocupados;
        huecos[j] = Hueco{r, quint32(h)};
        if (conTexto) {
            const size_t largo = texto ? size_t(texto->size()) : 0;
            if (textoFilas.size() + largo > 2 * (textoVivo + largo) + 4096)
                CompactarTextos();
            textos[j] = TextoHueco{quint32(textoFilas.size()), quint32(largo)};
            if (largo) {
                const char16_t* p = reinterpret_cast<const char16_t*>(texto->constData());
                textoFilas.insert(textoFilas.end(), p, p + largo);
            }
            textoVivo += largo;
        }
        ++vivos;
    }

    void Quitar(quint32 r, quint64 h) {
        if ((h & kFuera) || huecos.empty())
            return;
        const size_t mascara = huecos.size() - 1;
        for (size_t j = Posicion(quint32(h)); huecos[j].fila != kVacio; j = (j + 1) & mascara)
            if (huecos[j].fila == r) {
                huecos[j].fila = kBorrado;
                if (conTexto) {
                    textoVivo -= textos[j].largo;
                    textos[j] = TextoHueco{};
                }
                --vivos;
                return;
            }
    }

    // The text of slot j; its last cache line is asked for at once, so that a
    // text across two lines costs one wait, not two.
    QStringView Texto(size_t j) const {
        const char16_t* p = textoFilas.data() + textos[j].inicio;
        const qsizetype n = qsizetype(textos[j].largo);
        if (n > 1)
            __builtin_prefetch(p + n - 1);
        return QStringView(p, n);
    }

    // Drops the texts of slots no longer live.
    void CompactarTextos() {
        Vector<char16_t> nuevo;
        nuevo.reserve(textoVivo * 2 + 4096);
        for (size_t j = 0; j < huecos.size(); ++j) {
            if (huecos[j].fila >= kBorrado)
                continue;
            TextoHueco& t = textos[j];
            const size_t inicio = nuevo.size();
            nuevo.insert(nuevo.end(), textoFilas.begin() + t.inicio,
                         textoFilas.begin() + t.inicio + t.largo);
            t.inicio = quint32(inicio);
        }
        textoFilas.swap(nuevo);
    }

    // The row stored with code h in a hash whose code is the whole key (an
    // exact index, unique); kVacio when there is none.
    quint32 FilaExacta(quint32 h) const {
        const Hueco* p = datos;
        for (size_t j = size_t(quint64(h * 2654435769u) >> desplaza);; j = (j + 1) & mascaraHuecos) {
            const Hueco hu = p[j];
            if (hu.codigo == h && hu.fila < kBorrado)
                return hu.fila;
            if (hu.fila == kVacio)
                return kVacio;
        }
    }

    // Calls visitar(row, slot) for each row stored with code h until it
    // returns false.
    template <typename F> void Buscar(quint32 h, F&& visitar) const {
        if (huecos.empty())
            return;
        const size_t mascara = huecos.size() - 1;
        for (size_t j = Posicion(h); huecos[j].fila != kVacio; j = (j + 1) & mascara)
            if (huecos[j].codigo == h && huecos[j].fila < kBorrado && !visitar(huecos[j].fila, j))
                return;
    }
};

struct IndiceCDS {
    TIndexDef def;
    std::vector<CampoIndice> cols;
    bool unico = false;
    bool temporal = false; // built for IndexFieldNames
    std::set<quint32, CmpIndice> arbol;
    quint64 versionBorrado = 0; // changes when a node leaves the tree
    // One 32-bit integer field: the hash code is the value itself, so a
    // match needs no look at the row (nulls stay out of the hash).
    bool exacta = false;
    // Exact, unique and over an integer field: FindKey(qint32) answers a hit
    // from the hash alone.
    bool enteroRapido = false;
    // Every field an integer (small, 32 or 64 bits).
    bool enteros = false;
    HashIndice hash;

    IndiceCDS(const AlmacenCDS* a) : arbol(CmpIndice{a, this}) {}
};

inline quint32 Mezclar(quint32 h, size_t x) {
    const quint32 v = quint32(x ^ (quint64(x) >> 32));
    return h ^ (v + 0x9e3779b9u + (h << 6) + (h >> 2));
}

constexpr size_t kHashNulo = 0x5bd1e995u;

inline size_t HashTexto(QStringView s, bool sinMayus) {
    if (s.isEmpty())
        return kHashNulo;
    if (!sinMayus)
        return qHash(s);
    size_t h = 14695981039346656037ull;
    for (QChar c : s)
        h = (h ^ c.toCaseFolded().unicode()) * 1099511628211ull;
    return h;
}

inline size_t HashReal(double d) {
    if (d == 0)
        d = 0; // -0 and 0 are equal
    return qHash(d);
}

inline size_t HashCelda(Almacenaje t, const Celda& c, bool sinMayus) {
    if (t == Almacenaje::Texto)
        return HashTexto(c.s, sinMayus);
    if (c.nulo)
        return kHashNulo;
    switch (t) {
    case Almacenaje::Entero:
        return qHash(c.i);
    case Almacenaje::Real:
        return HashReal(c.d);
    default:
        return qHash(c.b);
    }
}

struct AlmacenCDS {
    std::vector<ColumnaCDS> columnas;
    QHash<QString, int> porNombre; // upper-case name -> position
    Vector<uint8_t> vivo;
    quint32 vivas = 0;
    std::vector<std::unique_ptr<IndiceCDS>> indices;
    IndiceCDS* primario = nullptr;
    quint64 version = 0;
    quint32 epoca = g_epoca++;
    quint64 estructura = g_estructura++; // changes with the index list
    std::vector<TClientDataSet*> cursores;

    int Campo(const QString& nombre) const { return porNombre.value(nombre.toUpper(), -1); }

    IndiceCDS* Indice(const QString& nombre) const {
        for (const auto& ix : indices)
            if (!ix->temporal && ix->def.Name.compare(nombre, Qt::CaseInsensitive) == 0)
                return ix.get();
        return nullptr;
    }
};

inline quint64 HashFila(const AlmacenCDS& a, const IndiceCDS& ix, quint32 r) {
    if (ix.exacta) {
        const ColumnaCDS& c = a.columnas[ix.cols[0].campo];
        return c.nulo[r] ? HashIndice::kFuera : quint64(quint32(qint32(c.ent[r])));
    }
    quint32 h = 0;
    for (const CampoIndice& ci : ix.cols) {
        const ColumnaCDS& c = a.columnas[ci.campo];
        size_t x = kHashNulo;
        switch (c.tipo) {
        case Almacenaje::Texto:
            x = HashTexto(c.tex[r], ci.sinMayus);
            break;
        case Almacenaje::Entero:
            x = c.nulo[r] ? kHashNulo : qHash(c.ent[r]);
            break;
        case Almacenaje::Real:
            x = c.nulo[r] ? kHashNulo : HashReal(c.real[r]);
            break;
        case Almacenaje::Bytes:
            x = c.nulo[r] ? kHashNulo : qHash(c.bytes[r]);
            break;
        }
        h = Mezclar(h, x);
    }
    return h;
}

// Puts row r into the hash of ix with code h (and, for an index over one text
// field, where the row's text lies).
inline void MeterEnHash(const AlmacenCDS& a, IndiceCDS& ix, quint32 r, quint64 h) {
    ix.hash.Insertar(r, h, ix.hash.conTexto ? &a.columnas[ix.cols[0].campo].tex[r] : nullptr);
}

inline quint64 HashClave(const AlmacenCDS& a, const IndiceCDS& ix, const std::vector<Celda>& k) {
    if (ix.exacta)
        return k[0].nulo ? HashIndice::kFuera : quint64(quint32(qint32(k[0].i)));
    quint32 h = 0;
    for (size_t i = 0; i < ix.cols.size(); ++i)
        h = Mezclar(h, HashCelda(a.columnas[ix.cols[i].campo].tipo, k[i], ix.cols[i].sinMayus));
    return h;
}

inline bool CmpIndice::operator()(quint32 x, quint32 y) const {
    for (const CampoIndice& ci : ix->cols) {
        int c = CompararFilas(a->columnas[ci.campo], x, y, ci.sinMayus);
        if (c != 0)
            return ci.desc ? c > 0 : c < 0;
    }
    return ix->unico ? false : x < y;
}

inline int CmpIndice::CompararClave(quint32 x, const ClaveBusqueda& k) const {
    const size_t n = k.valores->size();
    for (size_t i = 0; i < n; ++i) {
        const CampoIndice& ci = ix->cols[i];
        int c = CompararFilaCelda(a->columnas[ci.campo], x, (*k.valores)[i], ci.sinMayus,
                                  k.prefijo && i + 1 == n);
        if (c != 0)
            return ci.desc ? -c : c;
    }
    return 0;
}

using IterIndice = std::set<quint32, CmpIndice>::const_iterator;

} // namespace platform
