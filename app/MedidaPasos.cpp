#include "app/MedidaPasos.h"

namespace {
TRegistroPaso registroPasos = nullptr;
}

void InstalarRegistroPasos(TRegistroPaso registro) { registroPasos = registro; }

void MarcarPaso(const char* paso) {
    if (registroPasos)
        registroPasos(paso);
}
