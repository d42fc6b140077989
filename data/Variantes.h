#pragma once
// The type and null flag of a QVariant read inline, for the layer's hot
// paths (QVariant::typeId() and isNull() are calls into QtCore, several per
// statement). The layer's values are never pointers, the one case where
// isNull() also looks at the value itself.

#include <QVariant>

inline int TipoVariante(const QVariant& v) { return v.data_ptr().typeId(); }

inline bool EsNuloVariante(const QVariant& v) {
    const QVariant::Private& d = v.data_ptr();
    return d.is_null || !d.typeInterface();
}
