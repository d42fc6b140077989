// Memory of reading the error file that the agency's module and kits leave:
// the reader must take the same memory for any size of file. The peak
// resident size of reading a 1 MB file and of reading a large one (default
// 128 MB) are compared, for a file of many short lines and for one long
// line with no line end at all.
// Run: build/bench/bench_errores_aeat [megabytes] (default 128; 4 at the small
// size of bench/Tamano.h)

#include "output/FicheroAEAT.h"
#include "bench/Tamano.h"
#include "output/ModuloAEAT.h"
#include "Memoria.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// A file of `megas` MB: lines "Error <n>" or one line of "x".
void Escribir(const QString& ruta, int megas, bool lineas) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        std::exit(1);
    const qint64 total = qint64(megas) << 20;
    QByteArray bloque;
    for (int n = 0; bloque.size() < (1 << 20); ++n)
        bloque += lineas ? "Error " + QByteArray::number(n) + " en la casilla 01\r\n" : QByteArray(64, 'x');
    bloque.truncate(1 << 20);
    for (qint64 hecho = 0; hecho < total; hecho += bloque.size())
        f.write(bloque);
}

long PicoAlLeer(const QString& ruta) {
    ReiniciarPico();
    const QStringList e = LeerFicheroErroresAEAT(ruta, kMaximoErrores, QStringLiteral("hay más"));
    const long pico = PicoMemoriaKB();
    if (e.isEmpty())
        std::exit(1);
    return pico;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int megas = std::max(2, bench::Tamano(argc, argv, 1, 128, 4));
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    for (const bool lineas : {true, false}) {
        const char* forma = lineas ? "short lines" : "one long line";
        const QString pequeno = dir.filePath("E1"), grande = dir.filePath("EN");
        Escribir(pequeno, 1, lineas);
        Escribir(grande, megas, lineas);
        PicoAlLeer(pequeno); // a first read that is not counted
        const long pico1 = PicoAlLeer(pequeno);
        const long picoN = PicoAlLeer(grande);
        std::printf("error file of %s: peak memory %ld kB at 1 MB, %ld kB at %d MB\n", forma, pico1, picoN,
                    megas);
        std::printf("error file of %s, peak memory %d MB vs 1 MB ... ratio %.2f (target 1.10)\n", forma, megas,
                    double(picoN) / double(pico1));
        QFile::remove(pequeno);
        QFile::remove(grande);
    }
    return 0;
}
