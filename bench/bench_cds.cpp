// Speed of the in-memory datasets: find by key and locate on an index must not
// scan (time per call flat from 1,000 to 1,000,000 rows), and building a table
// must stay close to filling a std::map with the same keys.
//
// Run: build-*/bench/bench_cds [max rows]   (default 1000000)

#include "platform/ClientDataSet.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <random>
#include <vector>

using namespace platform;
using Reloj = std::chrono::steady_clock;

namespace {

double Segundos(Reloj::time_point a, Reloj::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

QString Nombre(int k) { return QStringLiteral("Empresa %1 SL").arg(k, 7, 10, QChar('0')); }

struct Medida {
    int filas = 0;
    double construir = 0;   // seconds for the table
    double mapa = 0;        // seconds for the std::map
    double findKey = 0;     // ns per call
    double locate = 0;      // ns per call, case-insensitive index on NOM
    double locate2 = 0;     // ns per call, two-field index EJE;COD
    double prefijo = 0;     // ns per call, partial key on NOM
    double hashRef = 0;     // ns per call, std::unordered_map<int,int>::find (reference)
};

Medida Medir(int n, std::mt19937& azar) {
    Medida m;
    m.filas = n;
    std::vector<int> claves(n);
    for (int i = 0; i < n; ++i)
        claves[i] = i * 7 + 1;
    std::shuffle(claves.begin(), claves.end(), azar);
    std::vector<QString> nombres(n);
    for (int i = 0; i < n; ++i)
        nombres[i] = Nombre(claves[i]);

    // std::map with the same keys (and the name as value).
    {
        const auto t0 = Reloj::now();
        std::map<int, QString> mapa;
        for (int i = 0; i < n; ++i)
            mapa.emplace(claves[i], nombres[i]);
        const auto t1 = Reloj::now();
        m.mapa = Segundos(t0, t1);
        if (mapa.size() != size_t(n))
            std::printf("map size mismatch\n");
    }

    TClientDataSet ds;
    ds.FieldDefs = {{"COD", ftInteger, 0}, {"NOM", ftString, 40}, {"EJE", ftInteger, 0},
                    {"IMP", ftFloat, 0}};
    ds.IndexDefs = {{"", "COD", ixPrimary | ixUnique, "", ""}};
    {
        const auto t0 = Reloj::now();
        ds.CreateDataSet();
        TField& cod = ds.Fields(0);
        TField& nom = ds.Fields(1);
        TField& eje = ds.Fields(2);
        TField& imp = ds.Fields(3);
        for (int i = 0; i < n; ++i) {
            ds.Append();
            cod.SetValue(claves[i]);
            nom.SetValue(nombres[i]);
            eje.SetValue(2000 + claves[i] % 20);
            imp.SetValue(claves[i] * 0.5);
            if (!ds.Post()) {
                std::printf("post failed: %s\n", qPrintable(ds.UltimoError()));
                break;
            }
        }
        const auto t1 = Reloj::now();
        m.construir = Segundos(t0, t1);
    }
    ds.AddIndex("Nom", "NOM", ixCaseInsensitive);
    ds.AddIndex("EjeCod", "EJE;COD", ixDescending);

    const int llamadas = 200000;
    std::vector<int> busca(llamadas);
    std::uniform_int_distribution<int> d(0, n - 1);
    for (int& b : busca)
        b = claves[d(azar)];
    std::vector<QString> buscaNom(llamadas);
    std::vector<QString> buscaPre(llamadas);
    for (int i = 0; i < llamadas; ++i) {
        buscaNom[i] = Nombre(busca[i]).toUpper();
        buscaPre[i] = Nombre(busca[i]).left(14); // "Empresa 00001x": a prefix of ten names
    }

    int fallos = 0;
    {
        std::unordered_map<int, int> ref;
        for (int i = 0; i < n; ++i)
            ref.emplace(claves[i], i);
        const auto a0 = Reloj::now();
        long suma = 0;
        for (int i = 0; i < llamadas; ++i)
            suma += ref.find(busca[i])->second;
        const auto a1 = Reloj::now();
        m.hashRef = Segundos(a0, a1) * 1e9 / llamadas;
        if (suma < 0)
            std::printf("?\n");
    }
    auto t0 = Reloj::now();
    for (int i = 0; i < llamadas; ++i)
        if (!ds.FindKey({busca[i]}))
            ++fallos;
    auto t1 = Reloj::now();
    m.findKey = Segundos(t0, t1) * 1e9 / llamadas;

    t0 = Reloj::now();
    for (int i = 0; i < llamadas; ++i)
        if (!ds.Locate("NOM", buscaNom[i], loCaseInsensitive))
            ++fallos;
    t1 = Reloj::now();
    m.locate = Segundos(t0, t1) * 1e9 / llamadas;

    t0 = Reloj::now();
    for (int i = 0; i < llamadas; ++i)
        if (!ds.Locate("EJE;COD", QVariantList{2000 + busca[i] % 20, busca[i]}))
            ++fallos;
    t1 = Reloj::now();
    m.locate2 = Segundos(t0, t1) * 1e9 / llamadas;

    t0 = Reloj::now();
    for (int i = 0; i < llamadas; ++i)
        if (!ds.Locate("NOM", buscaPre[i], loPartialKey))
            ++fallos;
    t1 = Reloj::now();
    m.prefijo = Segundos(t0, t1) * 1e9 / llamadas;

    if (fallos)
        std::printf("  %d searches failed!\n", fallos);
    return m;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int maximo = argc > 1 ? std::atoi(argv[1]) : 1000000;
    std::mt19937 azar(12345);
    std::vector<Medida> medidas;
    for (int n = 1000; n <= maximo; n *= 10)
        medidas.push_back(Medir(n, azar));

    std::printf("%10s %10s %12s %6s %11s %10s %10s %10s %14s\n", "rows", "build (s)",
                "std::map (s)", "ratio", "FindKey ns", "Locate ns", "Locate2 ns", "Prefix ns",
                "unordered ns");
    for (const Medida& m : medidas)
        std::printf("%10d %10.4f %12.4f %6.2f %11.0f %10.0f %10.0f %10.0f %14.0f\n", m.filas,
                    m.construir, m.mapa, m.construir / m.mapa, m.findKey, m.locate, m.locate2,
                    m.prefijo, m.hashRef);
    const Medida& a = medidas.front();
    const Medida& b = medidas.back();
    const double rFind = b.findKey / a.findKey, rLoc = b.locate / a.locate,
                 rLoc2 = b.locate2 / a.locate2, rPre = b.prefijo / a.prefijo;
    std::printf("\nper-call growth %d -> %d rows: FindKey %.2fx, Locate %.2fx, Locate2 %.2fx, "
                "Prefix %.2fx (target <= 2)\n",
                a.filas, b.filas, rFind, rLoc, rLoc2, rPre);
    std::printf("build / std::map at %d rows: %.2fx (target <= 3)\n", b.filas, b.construir / b.mapa);
    const bool ok = rFind <= 2 && rLoc <= 2 && rLoc2 <= 2 && b.construir / b.mapa <= 3;
    std::printf("%s\n", ok ? "TARGETS MET" : "TARGETS MISSED");
    return ok ? 0 : 1;
}
