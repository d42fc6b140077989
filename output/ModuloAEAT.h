#pragma once
// The agency's print and validation module of the older designs (the listing
// road): it reads the work file "MOD.TXT", prints the return (from 2013 into
// "A.PDF") and writes its error texts, one a line, into the file "E". The
// three files live in the working folder of the agency files.

#include "output/FicheroAEAT.h"

#include <QString>
#include <QStringList>

struct TResultadoModuloAEAT {
    // The module ran, ended well and left no error file.
    bool Correcto = false;
    // The module's error lines, or why the run failed.
    QStringList Errores;
};

// The error texts of an error file "E" left by the module or a kit: its
// lines that are not blank, read one at a time, at most `maximo` of them
// (each cut to kMaximoLineaErrorAEAT characters). When the file holds more,
// the last one kept is `hayMas`, so that the list says there were more. The
// file is never read whole: any size takes the same memory.
inline constexpr int kMaximoLineaErrorAEAT = 1000;
QStringList LeerFicheroErroresAEAT(const QString& ruta, int maximo, const QString& hayMas);

// Path of a working file ("MOD.TXT", "E", "A.PDF") in the working folder.
QString RutaTrabajoAEAT(const QString& nombre);

// The program and the arguments of a run, as they are given to the module.
struct TLlamadaModuloAEAT {
    QString Programa;
    QStringList Argumentos;
    QString Carpeta;
};
TLlamadaModuloAEAT LlamadaModuloAEAT(int ejercicio, TiposdeProceso tipo, bool hojaAdicional);

// Runs the module for a design year. The error file of an earlier run (and
// its PDF) is removed first. A module that cannot start, fails or outlives
// the time-out is a failed run with its reason in Errores. Whatever the
// module left running is ended with it. At most kMaximoErrores errors come
// back, the last saying that there were more when there were.
TResultadoModuloAEAT EjecutarModuloAEAT(int ejercicio, TiposdeProceso tipo, bool hojaAdicional);
