#include "opening/MotorEscritorio.h"

bool ExisteBDE(const TAplicacion&) { return true; }
bool InstalarBDE(TAplicacion&) { return true; }
bool ConfigurarBDE(TAplicacion&) { return false; }
