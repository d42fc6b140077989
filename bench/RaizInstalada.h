#pragma once
// What the benchmarks that start on an installed root share: the template
// laid down in a temporary folder as the program's root, with a temporary
// folder of the run's own.

#include "app/Aplicacion.h"
#include "app/Inicio.h"
#include "app/Plantilla.h"
#include "main/SecuenciaPrograma.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace bench {

// The root under `dir`; empty (and said why) when the template could not
// be laid down.
inline QString InstalarRaiz(const QTemporaryDir& dir) {
    const QString raiz = dir.path() + "/QBX";
    platform::setRootOverride(raiz);
    // The workstation's temporary folder of this run alone: a test or another
    // program of this user holding set 001 elsewhere would send every open to
    // a folder of its own (made and removed each round), which is not a
    // normal start.
    const QString temporal = dir.path() + "/tmp";
    QDir().mkpath(temporal);
    qputenv("TMPDIR", QFile::encodeName(temporal));
    if (!InstalarPlantilla(":/plantilla", raiz).error.isEmpty()) {
        std::fprintf(stderr, "the template could not be laid down\n");
        return {};
    }
    return raiz;
}

// The program opened on the root's only set, as the start opens it; false
// (and said why) when it could not.
inline bool AbrirProgramaInstalado(TAplicacion& a, TSecuenciaPrograma& s) {
    if (!a.Inicializar(TEntornoInicio{}) && !s.GestionarUsuarios(a) && s.LeerBasesdeDatos(a) == 1 && !s.Abrir(a, false))
        return true;
    std::fprintf(stderr, "open failed: %s\n", qPrintable(a.MensajeProceso));
    return false;
}

// The program started on a root laid down from the template, its dialogs
// answered by script: what a benchmark of its windows opens first.
// `Abierto` is false (and said why) when either step failed.
struct TProgramaInstalado {
    QTemporaryDir dir;
    platform::DialogosGuion dialogos;
    TAplicacion a;
    TSecuenciaPrograma s;
    bool Abierto = !InstalarRaiz(dir).isEmpty() && AbrirProgramaInstalado(a, s);
};

} // namespace bench
