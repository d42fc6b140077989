#pragma once
// A Botones list for the tests: the four button-number lines, padding up to
// line 20, then "icon*hint" of buttons 1, 2, ...

#include "bar/ListaBotonesBarra.h"

inline QStringList ListaBotones(const QStringList& numeros, const QStringList& botones) {
    return ListaBotonesBarra(numeros, botones);
}
