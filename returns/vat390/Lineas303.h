#pragma once
// The lines of a stored return 303 as the imports into return 390 read
// them: each line's base, rate and quota fields, and the rates of a design
// with the pair of boxes (base, quota) each feeds.

#include <cmath>

struct TLinea303 {
    const char *Base, *Tipo, *Cuota;
};
struct TTipo390 {
    double Tipo;
    int Base, Cuota;
};

// A rate as stored compared with one of the form's rates (the engines give
// back the double that was written; the margin only absorbs a conversion).
inline bool MismoTipo303(double almacenado, double tipo) {
    return std::fabs(almacenado - tipo) < 1e-9;
}

// Adds each line's base and quota into the boxes of the first rate equal
// to the line's; a line at any other rate adds nothing. `valor(campo)`
// reads a field of the row, `sumar(casilla, importe)` adds into a box.
template <class Lineas, class Tipos, class Valor, class Sumar>
void SumarLineas303(const Lineas& lineas, const Tipos& tipos, Valor valor, Sumar sumar) {
    for (const TLinea303& l : lineas) {
        const double tipo = valor(l.Tipo);
        for (const TTipo390& t : tipos)
            if (MismoTipo303(tipo, t.Tipo)) {
                sumar(t.Base, valor(l.Base));
                sumar(t.Cuota, valor(l.Cuota));
                break;
            }
    }
}
