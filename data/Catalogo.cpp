#include "data/Catalogo.h"

#include <algorithm>

void TCatalogo::Vaciar() { ficheros_.clear(); }

void TCatalogo::AnadirFichero(int numero, bool temporal, const QString& descripcion) {
    Entrada e;
    e.definicion.stNumero = numero;
    e.definicion.stTemporal = temporal;
    e.descripcion = descripcion;
    ficheros_.insert(numero, e);
}

bool TCatalogo::EsNombreValido(const QString& nombre) {
    // The layer quotes every name itself (CitarIdentificador), so any letter
    // or digit (of any alphabet) and "_" reach the engines unchanged; "."
    // would be read as a qualifier, and a quote, a blank or a control
    // character has no place in a name.
    if (nombre.isEmpty() || nombre.size() > 31)
        return false;
    for (QChar c : nombre)
        if (!c.isLetterOrNumber() && c != '_')
            return false;
    return true;
}

bool TCatalogo::AnadirCampo(int numero, const QString& nombre, int tipo, int longitud, bool clave,
                            const QString& descripcion) {
    auto it = ficheros_.find(numero);
    if (it == ficheros_.end() || !EsNombreValido(nombre))
        return false;
    TFichero& f = it->definicion;
    if (f.IndiceCampo(nombre) >= 0)
        return false;
    if (tipo < 1 || tipo > 17)
        return true; // no column on any engine
    const TiposDeCampos t = tipo == 17 ? TiposDeCampos::tcNumero : static_cast<TiposDeCampos>(tipo);
    f.AnadirCampo(nombre, descripcion, t, clave, longitud, f.stNumeroCampos + 1);
    return true;
}

const TFichero* TCatalogo::Definicion(int numero) const {
    auto it = ficheros_.constFind(numero);
    return it == ficheros_.constEnd() ? nullptr : &it->definicion;
}

bool TCatalogo::EsTemporal(int numero) const {
    auto it = ficheros_.constFind(numero);
    return it != ficheros_.constEnd() && it->definicion.stTemporal;
}

QString TCatalogo::Descripcion(int numero) const {
    auto it = ficheros_.constFind(numero);
    return it == ficheros_.constEnd() ? QString() : it->descripcion;
}

QList<int> TCatalogo::Numeros() const {
    QList<int> r = ficheros_.keys();
    std::sort(r.begin(), r.end());
    return r;
}
