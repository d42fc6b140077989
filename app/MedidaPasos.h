#pragma once
// Optional timing of the steps of the open sequence. The benchmark installs a
// recorder and gets the name of each step as it ends; with none installed a
// mark costs one pointer test.

using TRegistroPaso = void (*)(const char* paso);

// Installs (or with nullptr removes) the recorder of step ends.
void InstalarRegistroPasos(TRegistroPaso registro);
// Tells the recorder, if any, that the step named has just ended.
void MarcarPaso(const char* paso);
