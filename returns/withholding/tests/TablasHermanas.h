#pragma once
// Fixture tables of the family's sibling products (the accounting and the
// estimation products), added to the test set's catalogue by their file
// number with just the fields a test reads or writes.

#include "data/tests/Motores.h"

namespace pruebas {

// File `n` with its key fields and other fields, each "NAME:t" with t = i
// integer, s text (40), r amount.
inline void Tabla(int n, const QStringList& claves, const QStringList& campos) {
    TCatalogo& c = Catalogo();
    c.AnadirFichero(n, false);
    auto anadir = [&](const QString& e, bool clave) {
        const QString nombre = e.section(':', 0, 0);
        const QChar t = e.section(':', 1).at(0);
        if (t == u'i')
            c.AnadirCampo(n, nombre, 2, 0, clave);
        else if (t == u'r')
            c.AnadirCampo(n, nombre, 14, 0, clave);
        else
            c.AnadirCampo(n, nombre, 1, 40, clave);
    };
    for (const QString& k : claves)
        anadir(k, true);
    for (const QString& f : campos)
        anadir(f, false);
}

} // namespace pruebas
