#pragma once
// What the windows of returns 308 and 309 share: both exist from exercise
// 2012 on, and refuse an earlier one with the same notice.

#include <QString>

inline constexpr int kPrimerAnoDevolucionIVA = 2012;

// The notice for an exercise before 2012 (not 0), empty otherwise.
inline QString ComprobarEjercicioDesde2012(int ejercicio) {
    if (ejercicio != 0 && ejercicio < kPrimerAnoDevolucionIVA)
        return QString::fromUtf8("El modelo sólo está disponible a partir del ejercicio 2012");
    return {};
}
