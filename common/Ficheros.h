#pragma once
// File copy with wait, and a wait that keeps the windows responsive. GUI
// thread only: both let other events run while they wait.

#include <QString>

// Results of CopiarFichero.
enum : int {
    kCopiaHecha = 0,
    kCopiaSinCarpetaOrigen = 1,
    kCopiaSinCarpetaDestino = 2,
    kCopiaSinFicheroOrigen = 3,
    kCopiaFallida = 4,
};

// Copies carpetaOrigen/nombre to carpetaDestino/nombreDestino (replacing it
// whole, never leaving a half-written file), or, in the same folder with
// `copiar` false, renames it. Waits up to 30 seconds for the destination to
// appear. The two names must be plain file names (no separator, no "..").
int CopiarFichero(const QString& carpetaOrigen, const QString& nombre,
                  const QString& carpetaDestino, bool copiar, const QString& nombreDestino);

// Waits until more than segundos * 1000 milliseconds have passed, running the
// event loop meanwhile. Returns 0.
int Esperar(double segundos);
