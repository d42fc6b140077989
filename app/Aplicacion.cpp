#include "app/Aplicacion.h"

namespace {
TAplicacion* gAplicacion = nullptr;
}

TAplicacion::TAplicacion(QObject* parent) : QObject(parent) {
    setObjectName("Aplicacion1");
    if (!gAplicacion)
        gAplicacion = this;
}

TAplicacion::~TAplicacion() {
    if (gAplicacion == this)
        gAplicacion = nullptr;
}

TAplicacion* ObtenerAplicacion() { return gAplicacion; }
