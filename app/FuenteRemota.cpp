#include "app/FuenteRemota.h"

#include "app/Aplicacion.h"

#include <stdexcept>

namespace {
TFuenteRemota*& fuente() {
    static TFuenteRemota* f = nullptr;
    return f;
}
} // namespace

void InstalarFuenteRemota(TFuenteRemota* f) { fuente() = f; }
TFuenteRemota* FuenteRemota() { return fuente(); }

bool UsaFuenteRemota(const TAplicacion& a) { return a.VersionRemota; }

QByteArray CatalogoRemoto(const TAplicacion& a, TCatalogoRemoto c) {
    TFuenteRemota* f = fuente();
    if (!f)
        throw std::runtime_error("Los servicios de estructura no están disponibles en esta instalación");
    return f->Catalogo(a, c);
}
