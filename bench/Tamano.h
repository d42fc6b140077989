#pragma once
// The size a benchmark runs at. Its full size proves its targets; its small
// size (QBX_BENCH_PEQUENO set, as the tests run every benchmark) runs in
// seconds and proves only that the benchmark ends normally with the same
// answer on both sides: its ratios are printed, never held.

#include <QtGlobal>

#include <cstdlib>

namespace bench {

inline bool Pequeno() { return qEnvironmentVariableIsSet("QBX_BENCH_PEQUENO"); }

// Argument `i` when given, else the small or the full size.
inline int Tamano(int argc, char** argv, int i, int completo, int pequeno) {
    if (argc > i)
        return std::atoi(argv[i]);
    return Pequeno() ? pequeno : completo;
}

} // namespace bench
