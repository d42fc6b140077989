#pragma once
// Private to the in-memory dataset: how its columns hold their values, the
// comparisons of stored values and the conversions to and from QVariant.

#include "platform/ClientDataSet.h"
#include "platform/NumeroEs.h"

#include <QHash>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {

constexpr quint32 kNinguna = std::numeric_limits<quint32>::max();

enum class Almacenaje { Entero, Real, Texto, Bytes };

inline Almacenaje AlmacenajeDe(TFieldType t) {
    if (EsTipoTexto(t))
        return Almacenaje::Texto;
    if (EsTipoReal(t))
        return Almacenaje::Real;
    if (t == ftBlob || t == ftUnknown)
        return Almacenaje::Bytes;
    return Almacenaje::Entero; // integers, boolean, date, time, date-time
}

inline QStringList PartirLista(const QString& lista) {
    QStringList r;
    for (const QString& s : lista.split(';', Qt::SkipEmptyParts)) {
        const QString t = s.trimmed();
        if (!t.isEmpty())
            r << t;
    }
    return r;
}

inline bool EnLista(const QStringList& lista, const QString& nombre) {
    for (const QString& s : lista)
        if (s.compare(nombre, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A real as text, "," as decimal separator, no thousands separators.
inline QString TextoReal(double v) {
    QString s = (v < 0 ? QStringLiteral("-") : QString()) + DigitosSinExponente(v, 15, 10);
    s.replace('.', ',');
    return s;
}

inline std::atomic<quint32> g_epoca{1};
// Marks of an index list: a new one for every store and every change of its
// indexes, never reused, so a mark kept by a cursor cannot match a list it
// was not taken from.
inline std::atomic<quint64> g_estructura{1};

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

// One value in the storage form of its column.
struct Celda {
    bool nulo = true;
    qint64 i = 0;
    double d = 0;
    QString s;
    QByteArray b;

    // Back to null; a text or byte array that is null already is not
    // assigned again (this runs for every cell of every appended row).
    void Vaciar() {
        nulo = true;
        i = 0;
        d = 0;
        if (!s.isNull())
            s = QString();
        if (!b.isNull())
            b = QByteArray();
    }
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

    // Anadir taking the text or bytes of the cell (an edit buffer about to
    // be reset); DevolverUltima puts them back and removes the row again.
    void AnadirMoviendo(Celda& c) {
        switch (tipo) {
        case Almacenaje::Texto:
            if (c.nulo)
                tex.emplace_back();
            else
                tex.push_back(std::move(c.s));
            break;
        case Almacenaje::Bytes:
            bytes.push_back(c.nulo ? QByteArray() : std::move(c.b));
            nulo.push_back(c.nulo);
            break;
        default:
            Anadir(c);
            break;
        }
    }
    void DevolverUltima(Celda& c) {
        if (tipo == Almacenaje::Texto && !c.nulo)
            c.s = std::move(tex.back());
        else if (tipo == Almacenaje::Bytes && !c.nulo)
            c.b = std::move(bytes.back());
        QuitarUltima();
    }

    void Reservar(size_t n) {
        switch (tipo) {
        case Almacenaje::Entero:
            ent.reserve(n);
            nulo.reserve(n);
            break;
        case Almacenaje::Real:
            real.reserve(n);
            nulo.reserve(n);
            break;
        case Almacenaje::Texto:
            tex.reserve(n);
            break;
        case Almacenaje::Bytes:
            bytes.reserve(n);
            nulo.reserve(n);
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

template <typename T> int Signo(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

inline int CompararTexto(const QString& a, const QString& b, bool sinMayus) {
    const int c = QString::compare(a, b, sinMayus ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Nulls first.
inline int CompararFilas(const ColumnaCDS& c, quint32 x, quint32 y, bool sinMayus) {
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
inline int CompararFilaCelda(const ColumnaCDS& c, quint32 x, const Celda& v, bool sinMayus, bool prefijo) {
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
inline bool Coincide(const ColumnaCDS& c, quint32 x, const Celda& v, bool sinMayus, bool prefijo) {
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

// The kind of a value as an inline read of its type (QVariant::typeId() is a
// call into QtCore); 0 for an invalid value or a type not registered yet.
inline int TipoValor(const QVariant& v) {
    const QtPrivate::QMetaTypeInterface* t = v.data_ptr().typeInterface();
    return t ? t->typeId.loadRelaxed() : 0;
}

// Whether the value is an int, without reading its type's description when
// it was made where this code was built (the usual case for a key).
inline bool EsEntero(const QVariant& v) {
    static constexpr QMetaType kEntero = QMetaType::fromType<int>();
    const QtPrivate::QMetaTypeInterface* t = v.data_ptr().typeInterface();
    return t == kEntero.iface() || (t && t->typeId.loadRelaxed() == QMetaType::Int);
}

// Conversions between QVariant and the storage form of a column.
bool ACelda(const ColumnaCDS& c, const QVariant& v, Celda* out, QString* error);

// An int or long long for an integer field (within its range): its value.
inline bool EnteroDirecto(const ColumnaCDS& c, int tipo, const QVariant& v, qint64* out) {
    qint64 n = 0;
    if (tipo == QMetaType::LongLong)
        n = *static_cast<const qlonglong*>(v.constData());
    else if (tipo == QMetaType::Int)
        n = *static_cast<const int*>(v.constData());
    else
        return false;
    switch (c.def.DataType) {
    case ftInteger:
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return false;
        break;
    case ftSmallint:
        if (n < -32768 || n > 32767)
            return false;
        break;
    case ftLargeint:
        break;
    default:
        return false; // booleans, dates and times convert
    }
    *out = n;
    return true;
}

// A double, int or long long for a real field: its value.
inline bool RealDirecto(int tipo, const QVariant& v, double* out) {
    if (tipo == QMetaType::Double)
        *out = *static_cast<const double*>(v.constData());
    else if (tipo == QMetaType::Int)
        *out = *static_cast<const int*>(v.constData());
    else if (tipo == QMetaType::LongLong)
        *out = double(*static_cast<const qlonglong*>(v.constData()));
    else
        return false;
    return true;
}

// ACelda for the values a query or a caller gives most (a null, an int or
// long long for an integer field within its range, a double, int or long long
// for a real field, a text for a text field), written straight into the
// cell; false, with the cell untouched, for anything else. The cell is one
// an edit buffer holds: a text and a byte array only in fields of those kinds.
inline bool ACeldaDirecta(const ColumnaCDS& c, const QVariant& v, Celda& out) {
    const QVariant::Private& p = v.data_ptr();
    const QtPrivate::QMetaTypeInterface* t = p.typeInterface();
    const int tipo = t ? t->typeId.loadRelaxed() : 0;
    // Types of the program's own, and pointers, go the general way.
    if (t && (tipo == 0 || tipo >= QMetaType::User || tipo == QMetaType::VoidStar ||
              tipo == QMetaType::QObjectStar))
        return false;
    if (!t || p.is_null) { // invalid, or a null of a built-in kind
        out.Vaciar();
        return true;
    }
    switch (c.tipo) {
    case Almacenaje::Entero:
        if (!EnteroDirecto(c, tipo, v, &out.i))
            return false;
        out.nulo = false;
        return true;
    case Almacenaje::Real:
        if (!RealDirecto(tipo, v, &out.d))
            return false;
        out.nulo = false;
        return true;
    case Almacenaje::Texto: {
        if (tipo != QMetaType::QString)
            return false;
        const QString& s = *static_cast<const QString*>(v.constData());
        if (c.cortar && s.size() > c.def.Size)
            out.s = s.left(c.def.Size);
        else
            out.s = s;
        out.nulo = out.s.isEmpty();
        return true;
    }
    case Almacenaje::Bytes:
        break;
    }
    return false;
}
QVariant AVariante(const ColumnaCDS& c, const Celda& v);

inline QVariant ValorEnFila(const ColumnaCDS& c, quint32 r) {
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

} // namespace platform
