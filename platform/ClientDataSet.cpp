#include "platform/ClientDataSet.h"

#include "platform/FiltroCDS.h"
#include "platform/NumeroEs.h"

#include <QHash>
#include <QTime>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <type_traits>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {

namespace {

constexpr quint32 kNinguna = std::numeric_limits<quint32>::max();

enum class Almacenaje { Entero, Real, Texto, Bytes };

Almacenaje AlmacenajeDe(TFieldType t) {
    if (EsTipoTexto(t))
        return Almacenaje::Texto;
    if (EsTipoReal(t))
        return Almacenaje::Real;
    if (t == ftBlob || t == ftUnknown)
        return Almacenaje::Bytes;
    return Almacenaje::Entero; // integers, boolean, date, time, date-time
}

QStringList PartirLista(const QString& lista) {
    QStringList r;
    for (const QString& s : lista.split(';', Qt::SkipEmptyParts)) {
        const QString t = s.trimmed();
        if (!t.isEmpty())
            r << t;
    }
    return r;
}

bool EnLista(const QStringList& lista, const QString& nombre) {
    for (const QString& s : lista)
        if (s.compare(nombre, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A real as text, "," as decimal separator, no thousands separators.
QString TextoReal(double v) {
    QString s = QString::number(v, 'g', 15);
    if (s.contains('e') || s.contains('E'))
        s = QString::number(v, 'f', 10);
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    s.replace('.', ',');
    return s;
}

std::atomic<quint32> g_epoca{1};
// Marks of an index list: a new one for every store and every change of its
// indexes, never reused, so a mark kept by a cursor cannot match a list it
// was not taken from.
std::atomic<quint64> g_estructura{1};

// Allocator of the large column and hash arrays: blocks of 2 MB and more are
// aligned to 2 MB and offered to the kernel as huge pages, so that random
// access into a table of a million rows does not pay a page walk per row.
template <typename T> struct AsignadorGrande {
    using value_type = T;
    AsignadorGrande() = default;
    template <typename U> AsignadorGrande(const AsignadorGrande<U>&) {}
    static constexpr size_t kGrande = size_t(2) << 20;
    T* allocate(size_t n) {
        const size_t bytes = n * sizeof(T);
        if (bytes < kGrande)
            return static_cast<T*>(::operator new(bytes));
        const size_t redondeado = (bytes + kGrande - 1) / kGrande * kGrande;
        void* p = std::aligned_alloc(kGrande, redondeado);
        if (!p)
            throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
        madvise(p, redondeado, MADV_HUGEPAGE);
#endif
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) {
        if (n * sizeof(T) < kGrande)
            ::operator delete(p);
        else
            std::free(p);
    }
    template <typename U> bool operator==(const AsignadorGrande<U>&) const { return true; }
};

template <typename T> using Vector = std::vector<T, AsignadorGrande<T>>;

} // namespace

bool EsTipoTexto(TFieldType t) {
    return t == ftString || t == ftWideString || t == ftFixedChar || t == ftMemo || t == ftWideMemo;
}
bool EsTipoEntero(TFieldType t) { return t == ftSmallint || t == ftInteger || t == ftLargeint; }
bool EsTipoReal(TFieldType t) { return t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd; }
bool EsTipoMemo(TFieldType t) { return t == ftMemo || t == ftWideMemo; }

// One value in the storage form of its column.
struct Celda {
    bool nulo = true;
    qint64 i = 0;
    double d = 0;
    QString s;
    QByteArray b;
};

struct ColumnaCDS {
    TFieldDef def;
    Almacenaje tipo = Almacenaje::Texto;
    bool cortar = false; // text cut to def.Size
    Vector<qint64> ent;
    Vector<double> real;
    Vector<QString> tex; // text: empty = null
    Vector<QByteArray> bytes;
    Vector<uint8_t> nulo; // integers, reals and bytes

    bool EsNulo(quint32 r) const {
        return tipo == Almacenaje::Texto ? tex[r].isEmpty() : nulo[r] != 0;
    }

    void Anadir(const Celda& c) {
        switch (tipo) {
        case Almacenaje::Entero:
            ent.push_back(c.nulo ? 0 : c.i);
            nulo.push_back(c.nulo);
            break;
        case Almacenaje::Real:
            real.push_back(c.nulo ? 0 : c.d);
            nulo.push_back(c.nulo);
            break;
        case Almacenaje::Texto:
            tex.push_back(c.nulo ? QString() : c.s);
            break;
        case Almacenaje::Bytes:
            bytes.push_back(c.nulo ? QByteArray() : c.b);
            nulo.push_back(c.nulo);
            break;
        }
    }

    void QuitarUltima() {
        switch (tipo) {
        case Almacenaje::Entero:
            ent.pop_back();
            nulo.pop_back();
            break;
        case Almacenaje::Real:
            real.pop_back();
            nulo.pop_back();
            break;
        case Almacenaje::Texto:
            tex.pop_back();
            break;
        case Almacenaje::Bytes:
            bytes.pop_back();
            nulo.pop_back();
            break;
        }
    }

    void Escribir(quint32 r, const Celda& c) {
        switch (tipo) {
        case Almacenaje::Entero:
            ent[r] = c.nulo ? 0 : c.i;
            nulo[r] = c.nulo;
            break;
        case Almacenaje::Real:
            real[r] = c.nulo ? 0 : c.d;
            nulo[r] = c.nulo;
            break;
        case Almacenaje::Texto:
            tex[r] = c.nulo ? QString() : c.s;
            break;
        case Almacenaje::Bytes:
            bytes[r] = c.nulo ? QByteArray() : c.b;
            nulo[r] = c.nulo;
            break;
        }
    }

    Celda Leer(quint32 r) const {
        Celda c;
        switch (tipo) {
        case Almacenaje::Entero:
            c.nulo = nulo[r];
            c.i = ent[r];
            break;
        case Almacenaje::Real:
            c.nulo = nulo[r];
            c.d = real[r];
            break;
        case Almacenaje::Texto:
            c.s = tex[r];
            c.nulo = c.s.isEmpty();
            break;
        case Almacenaje::Bytes:
            c.nulo = nulo[r];
            c.b = bytes[r];
            break;
        }
        return c;
    }

    void Limpiar() {
        ent.clear();
        real.clear();
        tex.clear();
        bytes.clear();
        nulo.clear();
    }
};

namespace {

template <typename T> int Signo(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

int CompararTexto(const QString& a, const QString& b, bool sinMayus) {
    const int c = QString::compare(a, b, sinMayus ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Nulls first.
int CompararFilas(const ColumnaCDS& c, quint32 x, quint32 y, bool sinMayus) {
    switch (c.tipo) {
    case Almacenaje::Entero:
        if (c.nulo[x] || c.nulo[y])
            return Signo<int>(!c.nulo[x], !c.nulo[y]);
        return Signo(c.ent[x], c.ent[y]);
    case Almacenaje::Real:
        if (c.nulo[x] || c.nulo[y])
            return Signo<int>(!c.nulo[x], !c.nulo[y]);
        return Signo(c.real[x], c.real[y]);
    case Almacenaje::Texto:
        return CompararTexto(c.tex[x], c.tex[y], sinMayus);
    case Almacenaje::Bytes:
        if (c.nulo[x] || c.nulo[y])
            return Signo<int>(!c.nulo[x], !c.nulo[y]);
        return Signo(c.bytes[x], c.bytes[y]);
    }
    return 0;
}

// Row value against a search value; `prefijo` compares only as many
// characters of the row's text as the search text has.
int CompararFilaCelda(const ColumnaCDS& c, quint32 x, const Celda& v, bool sinMayus, bool prefijo) {
    switch (c.tipo) {
    case Almacenaje::Entero:
        if (c.nulo[x] || v.nulo)
            return Signo<int>(!c.nulo[x], !v.nulo);
        return Signo(c.ent[x], v.i);
    case Almacenaje::Real:
        if (c.nulo[x] || v.nulo)
            return Signo<int>(!c.nulo[x], !v.nulo);
        return Signo(c.real[x], v.d);
    case Almacenaje::Texto:
        if (prefijo)
            return CompararTexto(QStringView(c.tex[x]).left(v.s.size()).toString(), v.s, sinMayus);
        return CompararTexto(c.tex[x], v.s, sinMayus);
    case Almacenaje::Bytes:
        if (c.nulo[x] || v.nulo)
            return Signo<int>(!c.nulo[x], !v.nulo);
        return Signo(c.bytes[x], v.b);
    }
    return 0;
}

// Whole-value (or prefix) match for Locate.
bool Coincide(const ColumnaCDS& c, quint32 x, const Celda& v, bool sinMayus, bool prefijo) {
    if (c.tipo == Almacenaje::Texto) {
        const QString& s = c.tex[x];
        if (prefijo)
            return s.startsWith(v.s, sinMayus ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return s.compare(v.s, sinMayus ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    }
    return CompararFilaCelda(c, x, v, false, false) == 0;
}

struct ClaveBusqueda {
    const std::vector<Celda>* valores = nullptr; // in index field order
    bool prefijo = false;                        // last value is a text prefix
};

} // namespace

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
    Vector<Hueco> huecos;
    Vector<TextoHueco> textos;  // parallel to huecos when conTexto
    Vector<char16_t> textoFilas; // the texts the slots point into
    size_t textoVivo = 0;        // characters of live slots in textoFilas
    bool conTexto = false;
    int bits = 0;
    size_t ocupados = 0; // live and deleted slots
    size_t vivos = 0;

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
        textos.clear();
        textoFilas.clear();
        textoVivo = 0;
        bits = 0;
        ocupados = vivos = 0;
    }

    // Room for n live rows without growing (AddIndex over rows present).
    void Reservar(size_t n) {
        if ((n + 1) * 10 > huecos.size() * 7 && n > vivos)
            Crecer(n);
    }

    void Crecer(size_t para = 0) {
        int b = 4;
        while ((size_t(1) << b) < (std::max(vivos, para) + 1) * 2)
            ++b;
        Vector<Hueco> viejos(size_t(1) << b, Hueco{kVacio, 0});
        viejos.swap(huecos);
        Vector<TextoHueco> textosViejos;
        if (conTexto) {
            textosViejos.assign(size_t(1) << b, TextoHueco{});
            textosViejos.swap(textos);
        }
        bits = b;
        const size_t mascara = huecos.size() - 1;
        for (size_t k = 0; k < viejos.size(); ++k) {
            const Hueco& h = viejos[k];
            if (h.fila >= kBorrado)
                continue;
            size_t j = Posicion(h.codigo);
            while (huecos[j].fila != kVacio)
                j = (j + 1) & mascara;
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
        // At most 70 % of the slots taken (deleted ones count).
        if ((ocupados + 1) * 10 > huecos.size() * 7)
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
    HashIndice hash;
    // One 32-bit integer field: the hash code is the value itself, so a
    // match needs no look at the row (nulls stay out of the hash).
    bool exacta = false;

    IndiceCDS(const AlmacenCDS* a) : arbol(CmpIndice{a, this}) {}
};

namespace {

inline quint32 Mezclar(quint32 h, size_t x) {
    const quint32 v = quint32(x ^ (quint64(x) >> 32));
    return h ^ (v + 0x9e3779b9u + (h << 6) + (h >> 2));
}

constexpr size_t kHashNulo = 0x5bd1e995u;

size_t HashTexto(const QString& s, bool sinMayus) {
    if (s.isEmpty())
        return kHashNulo;
    if (!sinMayus)
        return qHash(s);
    size_t h = 14695981039346656037ull;
    for (QChar c : s)
        h = (h ^ c.toCaseFolded().unicode()) * 1099511628211ull;
    return h;
}

size_t HashReal(double d) {
    if (d == 0)
        d = 0; // -0 and 0 are equal
    return qHash(d);
}

size_t HashCelda(Almacenaje t, const Celda& c, bool sinMayus) {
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

} // namespace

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

namespace {

quint64 HashFila(const AlmacenCDS& a, const IndiceCDS& ix, quint32 r) {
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
void MeterEnHash(const AlmacenCDS& a, IndiceCDS& ix, quint32 r, quint64 h) {
    ix.hash.Insertar(r, h, ix.hash.conTexto ? &a.columnas[ix.cols[0].campo].tex[r] : nullptr);
}

quint64 HashClave(const AlmacenCDS& a, const IndiceCDS& ix, const std::vector<Celda>& k) {
    if (ix.exacta)
        return k[0].nulo ? HashIndice::kFuera : quint64(quint32(qint32(k[0].i)));
    quint32 h = 0;
    for (size_t i = 0; i < ix.cols.size(); ++i)
        h = Mezclar(h, HashCelda(a.columnas[ix.cols[i].campo].tipo, k[i], ix.cols[i].sinMayus));
    return h;
}

} // namespace

bool CmpIndice::operator()(quint32 x, quint32 y) const {
    for (const CampoIndice& ci : ix->cols) {
        int c = CompararFilas(a->columnas[ci.campo], x, y, ci.sinMayus);
        if (c != 0)
            return ci.desc ? c > 0 : c < 0;
    }
    return ix->unico ? false : x < y;
}

int CmpIndice::CompararClave(quint32 x, const ClaveBusqueda& k) const {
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

// ---------------------------------------------------------------------------
// Conversions

namespace {

bool ACelda(const ColumnaCDS& c, const QVariant& v, Celda* out, QString* error) {
    *out = Celda();
    if (!v.isValid() || v.isNull())
        return true;
    const TFieldType t = c.def.DataType;
    const int id = v.typeId();
    const bool esTexto = id == QMetaType::QString || id == QMetaType::QByteArray ||
                         id == QMetaType::QChar;
    auto mal = [&](const QString& que) {
        *error = QStringLiteral("\"%1\" no es %2 válido para el campo %3")
                     .arg(v.toString(), que, c.def.Name);
        return false;
    };
    switch (c.tipo) {
    case Almacenaje::Texto: {
        QString s;
        if (id == QMetaType::Double || id == QMetaType::Float)
            s = TextoReal(v.toDouble());
        else if (id == QMetaType::QDate)
            s = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        else
            s = v.toString();
        if (c.cortar && s.size() > c.def.Size)
            s.truncate(c.def.Size);
        out->s = s;
        out->nulo = s.isEmpty();
        return true;
    }
    case Almacenaje::Real: {
        if (esTexto) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return true;
            bool ok = false;
            const double d = parseEs(s, &ok);
            if (!ok)
                return mal(QStringLiteral("un número"));
            out->d = d;
        } else {
            bool ok = false;
            out->d = v.toDouble(&ok);
            if (!ok)
                return mal(QStringLiteral("un número"));
        }
        out->nulo = false;
        return true;
    }
    case Almacenaje::Bytes:
        out->b = id == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
        out->nulo = false;
        return true;
    case Almacenaje::Entero:
        break;
    }
    if (t == ftBoolean) {
        if (esTexto) {
            const QString s = v.toString().trimmed().toUpper();
            if (s.isEmpty())
                return true;
            if (s == "TRUE" || s == "S" || s == "SI" || s == "SÍ" || s == "1" || s == "*")
                out->i = 1;
            else if (s == "FALSE" || s == "N" || s == "NO" || s == "0")
                out->i = 0;
            else
                return mal(QStringLiteral("un valor lógico"));
        } else {
            out->i = v.toBool() ? 1 : 0;
        }
        out->nulo = false;
        return true;
    }
    if (t == ftDate || t == ftDateTime || t == ftTime) {
        QDateTime dt;
        QTime hora;
        if (id == QMetaType::QDate)
            dt = QDateTime(v.toDate(), QTime(0, 0));
        else if (id == QMetaType::QDateTime)
            dt = v.toDateTime();
        else if (id == QMetaType::QTime)
            hora = v.toTime();
        else if (esTexto) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return true;
            for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "yyyyMMdd"}) {
                const QDate d = QDate::fromString(s, QLatin1String(f));
                if (d.isValid()) {
                    dt = QDateTime(d, QTime(0, 0));
                    break;
                }
            }
            if (!dt.isValid())
                for (const char* f : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "yyyy-MM-ddThh:mm:ss",
                                      "yyyy-MM-dd hh:mm:ss"}) {
                    dt = QDateTime::fromString(s, QLatin1String(f));
                    if (dt.isValid())
                        break;
                }
            if (!dt.isValid() && t == ftTime)
                for (const char* f : {"hh:mm:ss", "hh:mm", "h:mm"}) {
                    hora = QTime::fromString(s, QLatin1String(f));
                    if (hora.isValid())
                        break;
                }
        }
        if (t == ftTime) {
            if (!hora.isValid() && dt.isValid())
                hora = dt.time();
            if (!hora.isValid())
                return mal(QStringLiteral("una hora"));
            out->i = hora.msecsSinceStartOfDay();
        } else {
            if (!dt.isValid())
                return mal(QStringLiteral("una fecha"));
            out->i = t == ftDate ? dt.date().toJulianDay() : dt.toMSecsSinceEpoch();
        }
        out->nulo = false;
        return true;
    }
    // Integers
    qint64 n = 0;
    if (esTexto) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return true;
        bool ok = false;
        n = s.toLongLong(&ok);
        if (!ok)
            return mal(QStringLiteral("un valor entero"));
    } else if (id == QMetaType::Double || id == QMetaType::Float) {
        const double d = v.toDouble();
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            return mal(QStringLiteral("un valor entero"));
        n = qRound64(d);
    } else if (id == QMetaType::QDate) {
        return mal(QStringLiteral("un valor entero"));
    } else {
        bool ok = false;
        n = v.toLongLong(&ok);
        if (!ok)
            return mal(QStringLiteral("un valor entero"));
    }
    if ((t == ftInteger && (n < std::numeric_limits<qint32>::min() ||
                            n > std::numeric_limits<qint32>::max())) ||
        (t == ftSmallint && (n < -32768 || n > 32767))) {
        *error = QStringLiteral("%1 está fuera del rango del campo %2").arg(n).arg(c.def.Name);
        return false;
    }
    out->i = n;
    out->nulo = false;
    return true;
}

QVariant AVariante(const ColumnaCDS& c, const Celda& v) {
    if (v.nulo)
        return QVariant();
    switch (c.def.DataType) {
    case ftSmallint:
    case ftInteger:
        return int(v.i);
    case ftLargeint:
        return v.i;
    case ftBoolean:
        return v.i != 0;
    case ftDate:
        return QDate::fromJulianDay(v.i);
    case ftTime:
        return QTime::fromMSecsSinceStartOfDay(int(v.i));
    case ftDateTime:
        return QDateTime::fromMSecsSinceEpoch(v.i);
    default:
        break;
    }
    switch (c.tipo) {
    case Almacenaje::Real:
        return v.d;
    case Almacenaje::Texto:
        return v.s;
    case Almacenaje::Bytes:
        return v.b;
    case Almacenaje::Entero:
        return v.i;
    }
    return QVariant();
}

QVariant ValorEnFila(const ColumnaCDS& c, quint32 r) {
    switch (c.tipo) {
    case Almacenaje::Texto:
        if (c.tex[r].isEmpty())
            return QVariant();
        return c.tex[r];
    case Almacenaje::Real:
        if (c.nulo[r])
            return QVariant();
        return c.real[r];
    default:
        return AVariante(c, c.Leer(r));
    }
}

} // namespace

// ---------------------------------------------------------------------------
// TField

namespace {
const QString kSinNombre;
}

const QString& TField::FieldName() const {
    return ds_ ? ds_->FieldDefAt(indice_).Name : kSinNombre;
}
TFieldType TField::DataType() const { return ds_ ? ds_->FieldDefAt(indice_).DataType : ftUnknown; }
int TField::Size() const { return ds_ ? ds_->FieldDefAt(indice_).Size : 0; }

QVariant TField::Value() const { return ds_ ? ds_->ValorCampo(indice_) : QVariant(); }

bool TField::IsNull() const {
    const QVariant v = Value();
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QString TField::AsString() const {
    const QVariant v = Value();
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return TextoReal(v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

int TField::AsInteger() const { return int(AsLargeInt()); }

qint64 TField::AsLargeInt() const {
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    if (v.typeId() == QMetaType::QDate)
        return 0;
    bool ok = false;
    const qint64 n = v.typeId() == QMetaType::QString ? v.toString().trimmed().toLongLong(&ok)
                                                      : v.toLongLong(&ok);
    return ok ? n : 0;
}

double TField::AsFloat() const {
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = parseEs(v.toString(), &ok);
        return ok ? d : 0;
    }
    return v.toDouble();
}

bool TField::AsBoolean() const {
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == "TRUE" || s == "S" || s == "*" || s == "1";
    }
    return v.toBool();
}

QDate TField::AsDate() const {
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QDateTime TField::AsDateTime() const {
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

bool TField::SetValue(const QVariant& v) { return ds_ ? ds_->AsignarCampo(indice_, v) : false; }
bool TField::SetAsString(const QString& s) { return SetValue(s); }

// ---------------------------------------------------------------------------
// TDataSet

TDataSet::TDataSet() = default;
TDataSet::~TDataSet() = default;

bool TDataSet::Fallo(const QString& texto) const {
    error_ = texto;
    return false;
}

int TDataSet::IndiceCampo(const QString& nombre) const {
    for (int i = 0; i < FieldCount(); ++i)
        if (FieldDefAt(i).Name.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TDataSet::ReconstruirCampos() {
    campos_.clear();
    const int n = FieldCount();
    campos_.reserve(n);
    for (int i = 0; i < n; ++i)
        campos_.push_back(std::make_unique<TField>(this, i));
}

TField* TDataSet::FindField(const QString& nombre) {
    const int i = IndiceCampo(nombre);
    if (i < 0 || i >= int(campos_.size()))
        return nullptr;
    return campos_[i].get();
}

TField& TDataSet::FieldByName(const QString& nombre) {
    TField* f = FindField(nombre);
    if (!f) {
        Fallo(QStringLiteral("No existe el campo %1 en %2")
                  .arg(nombre, Name.isEmpty() ? QStringLiteral("la tabla") : Name));
        return campoInvalido_;
    }
    return *f;
}

TField& TDataSet::Fields(int i) {
    if (i < 0 || i >= int(campos_.size())) {
        Fallo(QStringLiteral("No existe el campo número %1").arg(i));
        return campoInvalido_;
    }
    return *campos_[i];
}

bool TDataSet::AsignarCampo(int, const QVariant&) {
    return Fallo(QStringLiteral("El conjunto de datos es de sólo lectura"));
}
bool TDataSet::Edit() { return Fallo(QStringLiteral("El conjunto de datos es de sólo lectura")); }
bool TDataSet::Insert() { return Fallo(QStringLiteral("El conjunto de datos es de sólo lectura")); }
bool TDataSet::Append() { return Fallo(QStringLiteral("El conjunto de datos es de sólo lectura")); }
bool TDataSet::Post() { return Fallo(QStringLiteral("El conjunto de datos es de sólo lectura")); }
void TDataSet::Cancel() {}
bool TDataSet::Delete() { return Fallo(QStringLiteral("El conjunto de datos es de sólo lectura")); }

bool TDataSet::Locate(const QString& campos, const QVariant& valores, int opciones) {
    error_.clear();
    const QStringList nombres = PartirLista(campos);
    if (nombres.isEmpty())
        return Fallo(QStringLiteral("Locate sin campos"));
    QList<int> pos;
    for (const QString& n : nombres) {
        const int i = IndiceCampo(n);
        if (i < 0)
            return Fallo(QStringLiteral("No existe el campo %1").arg(n));
        pos << i;
    }
    QVariantList vals = valores.typeId() == QMetaType::QVariantList ? valores.toList()
                                                                    : QVariantList{valores};
    while (vals.size() < pos.size())
        vals << QVariant();
    const Qt::CaseSensitivity cs = (opciones & loCaseInsensitive) ? Qt::CaseInsensitive
                                                                  : Qt::CaseSensitive;
    const TBookmark antes = GetBookmark();
    for (First(); !Eof(); Next()) {
        bool ok = true;
        for (int k = 0; k < pos.size() && ok; ++k) {
            const QVariant a = ValorCampo(pos[k]);
            const QVariant& b = vals[k];
            const bool ultimo = k + 1 == pos.size();
            if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
                const QString sa = a.toString(), sb = b.toString();
                ok = (ultimo && (opciones & loPartialKey)) ? sa.startsWith(sb, cs)
                                                           : sa.compare(sb, cs) == 0;
            } else if (a.isNull() || b.isNull()) {
                ok = a.isNull() && b.isNull();
            } else {
                ok = QVariant::compare(a, b) == QPartialOrdering::Equivalent;
            }
        }
        if (ok)
            return true;
    }
    if (!antes.isEmpty())
        GotoBookmark(antes);
    return false;
}

// ---------------------------------------------------------------------------
// TClientDataSet

TClientDataSet::TClientDataSet() : cursor_(std::make_unique<CursorCDS>()) {}

TClientDataSet::~TClientDataSet() {
    if (almacen_) {
        auto& v = almacen_->cursores;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

namespace {

struct Orden {
    const AlmacenCDS* a;
    const IndiceCDS* ix; // nullptr = order of entry
    bool Menor(quint32 x, quint32 y) const { return ix ? ix->arbol.key_comp()(x, y) : x < y; }
};

} // namespace

// Helpers that need the private parts; kept out of the header.
struct CdsInterno {
    static const IndiceCDS* OrdenActual(const TClientDataSet& d) {
        return d.cursor_->indice ? d.cursor_->indice : d.almacen_->primario;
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
        if (a->porNombre.contains(nombre.toUpper()))
            return Fallo(QStringLiteral("El campo %1 está repetido").arg(nombre));
        if (f.DataType == ftUnknown)
            return Fallo(QStringLiteral("El campo %1 no tiene tipo").arg(nombre));
        ColumnaCDS c;
        c.def = f;
        c.def.Name = nombre;
        c.tipo = AlmacenajeDe(f.DataType);
        c.cortar = !EsTipoMemo(f.DataType) && EsTipoTexto(f.DataType) && f.Size > 0;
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
        if (!AddIndex(ix.Name, ix.Fields, ix.Options, ix.DescFields, ix.CaseInsFields)) {
            const QString e = error_;
            almacen_->cursores.clear();
            almacen_.reset();
            ReconstruirCampos();
            return Fallo(e);
        }
    }
    ReconstruirCampos();
    cursor_->opcionesFiltro = opcionesFiltro;
    if (!SetFilter(filtro))
        cursor_->filtro.clear();
    cursor_->filtrado = filtrado;
    if (!nombreIndice.isEmpty() && almacen_->Indice(nombreIndice))
        SetIndexName(nombreIndice);
    error_.clear();
    cursor_->estado = TDataSetState::dsBrowse;
    CdsInterno::Situar(*this, kNinguna);
    return true;
}

bool TClientDataSet::Open() {
    if (Active())
        return true;
    if (!almacen_)
        return CreateDataSet();
    cursor_->estado = TDataSetState::dsBrowse;
    First();
    return true;
}

void TClientDataSet::Close() {
    if (!Active())
        return;
    Cancel();
    cursor_->estado = TDataSetState::dsInactive;
}

bool TClientDataSet::Active() const { return cursor_->estado != TDataSetState::dsInactive; }
TDataSetState TClientDataSet::State() const { return cursor_->estado; }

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
    a.epoca = g_epoca++;
    ++a.version;
    for (TClientDataSet* d : a.cursores) {
        if (d->cursor_->estado != TDataSetState::dsInactive)
            d->cursor_->estado = TDataSetState::dsBrowse;
        CdsInterno::Situar(*d, kNinguna);
    }
}

bool TClientDataSet::CloneCursor(TClientDataSet& origen, bool reiniciar) {
    if (!origen.almacen_)
        return Fallo(QStringLiteral("El conjunto de datos de origen no está creado"));
    if (&origen == this)
        return true;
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
    if (!reiniciar) {
        cursor_->indice = origen.cursor_->indice;
        cursor_->nombreIndice = origen.cursor_->nombreIndice;
        cursor_->opcionesFiltro = origen.cursor_->opcionesFiltro;
        SetFilter(origen.cursor_->filtro);
        cursor_->filtrado = origen.cursor_->filtrado;
        OnFilterRecord = origen.OnFilterRecord;
    }
    First();
    return true;
}

int TClientDataSet::FieldCount() const {
    return almacen_ ? int(almacen_->columnas.size()) : 0;
}

const TFieldDef& TClientDataSet::FieldDefAt(int i) const { return almacen_->columnas[i].def; }

int TClientDataSet::IndiceCampo(const QString& nombre) const {
    return almacen_ ? almacen_->Campo(nombre.trimmed()) : -1;
}

QVariant TClientDataSet::ValorCampo(int i) const {
    if (!almacen_ || i < 0 || i >= int(almacen_->columnas.size()))
        return QVariant();
    const CursorCDS& c = *cursor_;
    const ColumnaCDS& col = almacen_->columnas[i];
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
    QString error;
    Celda celda;
    if (!ACelda(almacen_->columnas[i], v, &celda, &error))
        return Fallo(error);
    c.buffer[i] = std::move(celda);
    return true;
}

void TClientDataSet::First() {
    if (!Active())
        return;
    if (cursor_->estado != TDataSetState::dsBrowse && !Post())
        return;
    CdsInterno::Situar(*this, CdsInterno::Primera(*this));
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
    const auto& foto = CdsInterno::Foto(*this);
    if (n < 1 || n > int(foto.size()))
        return Fallo(QStringLiteral("No existe el registro número %1").arg(n));
    CdsInterno::Situar(*this, foto[n - 1]);
    return true;
}

TBookmark TClientDataSet::GetBookmark() const {
    if (!Active() || cursor_->fila == kNinguna)
        return TBookmark();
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

bool TClientDataSet::FindKey(const QVariantList& valores) {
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

bool TClientDataSet::Edit() {
    if (!Active())
        return Fallo(QStringLiteral("La tabla no está abierta"));
    CursorCDS& c = *cursor_;
    if (c.estado == TDataSetState::dsEdit || c.estado == TDataSetState::dsInsert)
        return true;
    if (c.fila == kNinguna || !almacen_->vivo[c.fila])
        return Fallo(QStringLiteral("No hay ningún registro que modificar"));
    c.buffer.resize(almacen_->columnas.size());
    for (size_t i = 0; i < almacen_->columnas.size(); ++i)
        c.buffer[i] = almacen_->columnas[i].Leer(c.fila);
    c.estado = TDataSetState::dsEdit;
    return true;
}

bool TClientDataSet::Insert() { return Append(); }

bool TClientDataSet::Append() {
    if (!Active())
        return Fallo(QStringLiteral("La tabla no está abierta"));
    CursorCDS& c = *cursor_;
    if (c.estado != TDataSetState::dsBrowse && !Post())
        return false;
    c.buffer.assign(almacen_->columnas.size(), Celda());
    c.estado = TDataSetState::dsInsert;
    return true;
}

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
        const quint32 r = quint32(a.vivo.size());
        for (size_t i = 0; i < a.columnas.size(); ++i)
            a.columnas[i].Anadir(c.buffer[i]);
        a.vivo.push_back(1);
        for (size_t k = 0; k < a.indices.size(); ++k) {
            IndiceCDS& ix = *a.indices[k];
            auto it = ix.arbol.insert(ix.arbol.end(), r);
            if (*it != r) {
                for (size_t j = 0; j < k; ++j) {
                    IndiceCDS& otro = *a.indices[j];
                    otro.hash.Quitar(r, HashFila(a, otro, r));
                    otro.arbol.erase(r);
                    ++otro.versionBorrado;
                }
                for (auto& col : a.columnas)
                    col.QuitarUltima();
                a.vivo.pop_back();
                return violacion(ix);
            }
            MeterEnHash(a, ix, r, HashFila(a, ix, r));
        }
        ++a.vivas;
        ++a.version;
        c.estado = TDataSetState::dsBrowse;
        CdsInterno::Situar(*this, r);
        return true;
    }
    // Edit
    const quint32 r = c.fila;
    if (r == kNinguna || !a.vivo[r]) {
        c.estado = TDataSetState::dsBrowse;
        return Fallo(QStringLiteral("El registro que se modificaba ya no existe"));
    }
    std::vector<Celda> antiguo(a.columnas.size());
    std::vector<uint8_t> cambia(a.columnas.size(), 0);
    for (size_t i = 0; i < a.columnas.size(); ++i) {
        antiguo[i] = a.columnas[i].Leer(r);
        const Celda& n = c.buffer[i];
        const Celda& o = antiguo[i];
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
    return true;
}

void TClientDataSet::Cancel() {
    CursorCDS& c = *cursor_;
    if (c.estado == TDataSetState::dsEdit || c.estado == TDataSetState::dsInsert)
        c.estado = TDataSetState::dsBrowse;
}

bool TClientDataSet::Delete() {
    if (!Active())
        return Fallo(QStringLiteral("La tabla no está abierta"));
    CursorCDS& c = *cursor_;
    if (c.estado == TDataSetState::dsInsert) {
        Cancel();
        return true;
    }
    c.estado = TDataSetState::dsBrowse;
    const quint32 r = c.fila;
    AlmacenCDS& a = *almacen_;
    if (r == kNinguna || !a.vivo[r])
        return Fallo(QStringLiteral("No hay ningún registro que borrar"));
    // Every cursor on the row moves to the next one (the previous one at the end).
    std::vector<std::pair<TClientDataSet*, quint32>> mover;
    for (TClientDataSet* d : a.cursores) {
        if (d->cursor_->fila != r)
            continue;
        quint32 n = CdsInterno::Siguiente(*d, r);
        if (n == kNinguna)
            n = CdsInterno::Anterior(*d, r);
        mover.emplace_back(d, n);
    }
    for (auto& ix : a.indices) {
        ix->hash.Quitar(r, HashFila(a, *ix, r));
        ix->arbol.erase(r);
        ++ix->versionBorrado;
    }
    a.vivo[r] = 0;
    --a.vivas;
    for (auto& col : a.columnas)
        col.Escribir(r, Celda());
    ++a.version;
    for (auto& [d, n] : mover) {
        if (d->cursor_->estado == TDataSetState::dsEdit)
            d->cursor_->estado = TDataSetState::dsBrowse;
        CdsInterno::Situar(*d, n);
    }
    return true;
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
            return true;
        }
    if (!AddIndex(clave, campos))
        return false;
    CancelarRangoSinMover();
    cursor_->indice = almacen_->indices.back().get();
    cursor_->nombreIndice.clear();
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

quint64 TClientDataSet::Version() const { return almacen_ ? almacen_->version : 0; }

bool TClientDataSet::SetRange(const QVariantList& inicio, const QVariantList& fin) {
    if (!CdsInterno::ListaParaBuscar(*this))
        return false;
    const IndiceCDS* ix = CdsInterno::OrdenActual(*this);
    if (!ix)
        return Fallo(QStringLiteral("La tabla no tiene índice para un rango"));
    if (inicio.size() > int(ix->cols.size()) || fin.size() > int(ix->cols.size()))
        return Fallo(QStringLiteral("Hay más valores que campos en el rango"));
    std::vector<Celda> a, b;
    if (!CdsInterno::ConvertirClave(*this, *ix, inicio, &a) ||
        !CdsInterno::ConvertirClave(*this, *ix, fin, &b))
        return false;
    CursorCDS& c = *cursor_;
    c.rango = true;
    c.rangoIndice = ix;
    c.rangoIni = std::move(a);
    c.rangoFin = std::move(b);
    ++c.versionFiltro;
    First();
    return true;
}

void TClientDataSet::CancelarRangoSinMover() {
    CursorCDS& c = *cursor_;
    if (!c.rango)
        return;
    c.rango = false;
    c.rangoIndice = nullptr;
    c.rangoIni.clear();
    c.rangoFin.clear();
    ++c.versionFiltro;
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
