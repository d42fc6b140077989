// Speed of the in-memory datasets: a find by key must stay close to
// std::unordered_map::find over the same keys (measured side by side at
// 1,000 and 1,000,000 rows; the key as one integer, one text, and as a list
// of values of one or two fields against a map keyed by the same kinds), a locate on an index must not scan (time per
// call flat from 1,000 to 1,000,000 rows), and building a table must stay
// close to filling a std::map with the same keys.
//
// The machine may be shared: every figure is the best of several runs, and
// the runs of the different table sizes alternate, so that a busy moment
// does not land on one size only.
//
// Run: build-*/bench/bench_cds [max rows]   (default 1000000; 1000 at the small
// size of bench/Tamano.h)

#include "bench/Tamano.h"
#include "platform/ClientDataSet.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

using namespace platform;
using Reloj = std::chrono::steady_clock;

namespace {

double Segundos(Reloj::time_point a, Reloj::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

QString Nombre(int k) { return QStringLiteral("Empresa %1 SL").arg(k, 7, 10, QChar('0')); }

constexpr int kLlamadas = 100000;

struct Caso {
    int filas = 0;
    std::vector<int> claves;
    std::vector<QString> nombres;
    std::unique_ptr<TClientDataSet> ds;
    // The same rows with the two-field unique indexes, apart, so that their
    // memory does not weigh on the searches of the first table.
    std::unique_ptr<TClientDataSet> ds2;
    std::vector<int> busca;
    std::vector<QVariantList> buscaClave; // the same keys, as FindKey takes them
    // Lists of one text, of two integers (EJE, COD) and of a text and an
    // integer (NOM, EJE), and the same pairs for their maps.
    std::vector<QVariantList> buscaLTexto, buscaL2, buscaLTextoEntero;
    std::vector<std::pair<int, int>> busca2;
    std::vector<std::pair<QString, int>> buscaTextoEntero;
    std::vector<QString> buscaNom, buscaPre, buscaExacto; // buscaExacto: the names as stored
    double construir = 1e30, mapa = 1e30; // seconds
    double findKeyLTexto = 1e30, findKeyL2 = 1e30, findKeyLTextoEntero = 1e30, hash2 = 1e30,
           hashTextoEntero = 1e30, hashLista = 1e30; // ns/call
    double findKey = 1e30, findKeyEntero = 1e30, findKeyTexto = 1e30, hashTexto = 1e30, locate = 1e30, locate2 = 1e30, prefijo = 1e30, hashRef = 1e30; // ns/call
    int fallos = 0;
};

// Fills the table (COD key, NOM, EJE, IMP) with the keys in their order.
std::unique_ptr<TClientDataSet> Construir(const Caso& c) {
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs = {{"COD", ftInteger, 0}, {"NOM", ftString, 40}, {"EJE", ftInteger, 0},
                     {"IMP", ftFloat, 0}};
    ds->IndexDefs = {{"", "COD", ixPrimary | ixUnique, "", ""}};
    ds->CreateDataSet();
    TField& cod = ds->Fields(0);
    TField& nom = ds->Fields(1);
    TField& eje = ds->Fields(2);
    TField& imp = ds->Fields(3);
    for (int i = 0; i < c.filas; ++i) {
        ds->Append();
        cod.SetValue(c.claves[i]);
        nom.SetValue(c.nombres[i]);
        eje.SetValue(2000 + c.claves[i] % 20);
        imp.SetValue(c.claves[i] * 0.5);
        if (!ds->Post()) {
            std::printf("post failed: %s\n", qPrintable(ds->UltimoError()));
            break;
        }
    }
    return ds;
}

void Preparar(Caso& c, std::mt19937& azar) {
    const int n = c.filas;
    c.claves.resize(n);
    for (int i = 0; i < n; ++i)
        c.claves[i] = i * 7 + 1;
    std::shuffle(c.claves.begin(), c.claves.end(), azar);
    c.nombres.resize(n);
    for (int i = 0; i < n; ++i)
        c.nombres[i] = Nombre(c.claves[i]);
    std::uniform_int_distribution<int> d(0, n - 1);
    c.busca.resize(kLlamadas);
    for (int& b : c.busca)
        b = c.claves[d(azar)];
    // Each family of keys in a pass of its own, so that the lists of one
    // family lie together in memory, as a batch of keys built in one go does
    // (interleaved with the others, every list would be a cache miss of its
    // own, which measures the allocator rather than the search).
    for (int b : c.busca)
        c.buscaClave.push_back(QVariantList{b});
    for (int b : c.busca) {
        c.buscaNom.push_back(Nombre(b).toUpper());
        c.buscaExacto.push_back(Nombre(b));
        c.buscaPre.push_back(Nombre(b).left(14)); // "Empresa 00001x": a prefix of ten names
        c.busca2.emplace_back(2000 + b % 20, b);
        c.buscaTextoEntero.emplace_back(Nombre(b), 2000 + b % 20);
    }
    for (size_t k = 0; k < c.busca.size(); ++k)
        c.buscaLTexto.push_back(QVariantList{c.buscaExacto[k]});
    for (int b : c.busca)
        c.buscaL2.push_back(QVariantList{2000 + b % 20, b});
    for (size_t k = 0; k < c.busca.size(); ++k)
        c.buscaLTextoEntero.push_back(QVariantList{c.buscaTextoEntero[k].first, c.busca2[k].first});
}

void MedirConstruccion(Caso& c) {
    const auto t0 = Reloj::now();
    {
        std::map<int, QString> mapa;
        for (int i = 0; i < c.filas; ++i)
            mapa.emplace(c.claves[i], c.nombres[i]);
        if (mapa.size() != size_t(c.filas))
            std::printf("map size mismatch\n");
    }
    const auto t1 = Reloj::now();
    c.ds.reset();
    auto ds = Construir(c);
    const auto t2 = Reloj::now();
    c.mapa = std::min(c.mapa, Segundos(t0, t1));
    c.construir = std::min(c.construir, Segundos(t1, t2));
    c.ds = std::move(ds);
}

// The hash of a pair, as a program would write it (boost's hash_combine).
struct HashPar {
    template <typename A> size_t operator()(const std::pair<A, int>& p) const {
        size_t h = qHash(p.first);
        return h ^ (std::hash<int>()(p.second) + 0x9e3779b9 + (h << 6) + (h >> 2));
    }
};
using Mapa2 = std::unordered_map<std::pair<int, int>, int, HashPar>;
using MapaTextoEntero = std::unordered_map<std::pair<QString, int>, int, HashPar>;

template <typename F> double PorLlamada(F&& cuerpo) {
    const auto a0 = Reloj::now();
    cuerpo();
    const auto a1 = Reloj::now();
    return Segundos(a0, a1) * 1e9 / kLlamadas;
}

void MedirBusquedas(Caso& c, const std::unordered_map<int, int>& ref,
                    const std::unordered_map<QString, int>& refTexto, const Mapa2& ref2,
                    const MapaTextoEntero& refTextoEntero) {
    TClientDataSet& ds = *c.ds;
    long sumaPares = 0;
    // Lists of values: one text, two integers, a text and an integer, each
    // on a unique index over those fields, against maps of the same kinds.
    ds.SetIndexName("NomUnico");
    c.findKeyLTexto = std::min(c.findKeyLTexto, PorLlamada([&] {
        for (const QVariantList& b : c.buscaLTexto)
            if (!ds.FindKey(b))
                ++c.fallos;
    }));
    TClientDataSet& ds2 = *c.ds2;
    ds2.SetIndexName("EjeCodUnico");
    c.findKeyL2 = std::min(c.findKeyL2, PorLlamada([&] {
        for (const QVariantList& b : c.buscaL2)
            if (!ds2.FindKey(b))
                ++c.fallos;
    }));
    // The map's keys read from the same lists (their values as they lie in
    // them, no conversion call): both sides read the same input, which for a
    // list of values is a block of its own per key.
    c.hash2 = std::min(c.hash2, PorLlamada([&] {
        for (const QVariantList& b : c.buscaL2)
            sumaPares += ref2.find({*static_cast<const int*>(b[0].constData()),
                                    *static_cast<const int*>(b[1].constData())})
                             ->second;
    }));
    ds2.SetIndexName("NomEje");
    c.findKeyLTextoEntero = std::min(c.findKeyLTextoEntero, PorLlamada([&] {
        for (const QVariantList& b : c.buscaLTextoEntero)
            if (!ds2.FindKey(b))
                ++c.fallos;
    }));
    c.hashTextoEntero = std::min(c.hashTextoEntero, PorLlamada([&] {
        for (const auto& b : c.buscaTextoEntero)
            sumaPares += refTextoEntero.find(b)->second;
    }));
    if (sumaPares < 0)
        std::printf("?\n");
    // One text on a unique text index, against the hash of the same names.
    ds.SetIndexName("NomUnico");
    c.findKeyTexto = std::min(c.findKeyTexto, PorLlamada([&] {
        for (const QString& s : c.buscaExacto)
            if (!ds.FindKey(QStringView(s)))
                ++c.fallos;
    }));
    ds.SetIndexName("");
    long sumaTexto = 0;
    c.hashTexto = std::min(c.hashTexto, PorLlamada([&] {
        for (const QString& s : c.buscaExacto)
            sumaTexto += refTexto.find(s)->second;
    }));
    if (sumaTexto < 0)
        std::printf("?\n");
    // The keys are built before the clock starts, as the reference's are.
    c.findKey = std::min(c.findKey, PorLlamada([&] {
        for (const QVariantList& b : c.buscaClave)
            if (!ds.FindKey(b))
                ++c.fallos;
    }));
    long sumaLista = 0;
    c.hashLista = std::min(c.hashLista, PorLlamada([&] {
        for (const QVariantList& b : c.buscaClave)
            sumaLista += ref.find(*static_cast<const int*>(b[0].constData()))->second;
    }));
    if (sumaLista < 0)
        std::printf("?\n");
    // The same keys as integers: the hash path for one integer value.
    c.findKeyEntero = std::min(c.findKeyEntero, PorLlamada([&] {
        for (int b : c.busca)
            if (!ds.FindKey(qint32(b)))
                ++c.fallos;
    }));
    c.locate = std::min(c.locate, PorLlamada([&] {
        for (const QString& s : c.buscaNom)
            if (!ds.Locate("NOM", s, loCaseInsensitive))
                ++c.fallos;
    }));
    c.locate2 = std::min(c.locate2, PorLlamada([&] {
        for (int b : c.busca)
            if (!ds.Locate("EJE;COD", QVariantList{2000 + b % 20, b}))
                ++c.fallos;
    }));
    c.prefijo = std::min(c.prefijo, PorLlamada([&] {
        for (const QString& s : c.buscaPre)
            if (!ds.Locate("NOM", s, loPartialKey))
                ++c.fallos;
    }));
    // The reference last, so that its table does not push ours out of the caches.
    long suma = 0;
    c.hashRef = std::min(c.hashRef, PorLlamada([&] {
        for (int b : c.busca)
            suma += ref.find(b)->second;
    }));
    if (suma < 0)
        std::printf("?\n");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int maximo = bench::Tamano(argc, argv, 1, 1000000, 1000);
    std::mt19937 azar(12345);
    std::vector<Caso> casos;
    for (int n = 1000; n <= maximo; n *= 10) {
        casos.emplace_back();
        casos.back().filas = n;
        Preparar(casos.back(), azar);
    }
    // Build: three alternating runs of the std::map and the table.
    for (int vez = 0; vez < 3; ++vez)
        for (Caso& c : casos)
            MedirConstruccion(c);
    for (Caso& c : casos) {
        c.ds->AddIndex("Nom", "NOM", ixCaseInsensitive);
        c.ds->AddIndex("EjeCod", "EJE;COD", ixDescending);
        c.ds->AddIndex("NomUnico", "NOM", ixUnique);
        c.ds2 = Construir(c);
        c.ds2->AddIndex("EjeCodUnico", "EJE;COD", ixUnique);
        c.ds2->AddIndex("NomEje", "NOM;EJE", ixUnique);
    }
    std::vector<std::unordered_map<int, int>> refs(casos.size());
    std::vector<std::unordered_map<QString, int>> refsTexto(casos.size());
    std::vector<Mapa2> refs2(casos.size());
    std::vector<MapaTextoEntero> refsTextoEntero(casos.size());
    for (size_t k = 0; k < casos.size(); ++k)
        for (int i = 0; i < casos[k].filas; ++i) {
            const int cod = casos[k].claves[i];
            refs[k].emplace(cod, i);
            refsTexto[k].emplace(casos[k].nombres[i], i);
            refs2[k].emplace(std::pair{2000 + cod % 20, cod}, i);
            refsTextoEntero[k].emplace(std::pair{casos[k].nombres[i], 2000 + cod % 20}, i);
        }
    // Searches: seven rounds over every size.
    for (int vez = 0; vez < 7; ++vez)
        for (size_t k = 0; k < casos.size(); ++k)
            MedirBusquedas(casos[k], refs[k], refsTexto[k], refs2[k], refsTextoEntero[k]);

    std::printf("%10s %10s %12s %6s %11s %11s %10s %10s %10s %14s\n", "rows", "build (s)",
                "std::map (s)", "ratio", "FindKey ns", "(int) ns", "Locate ns", "Locate2 ns", "Prefix ns",
                "unordered ns");
    for (const Caso& c : casos) {
        std::printf("%10d %10.4f %12.4f %6.2f %11.0f %11.1f %10.0f %10.0f %10.0f %14.1f\n", c.filas,
                    c.construir, c.mapa, c.construir / c.mapa, c.findKey, c.findKeyEntero, c.locate, c.locate2,
                    c.prefijo, c.hashRef);
        if (c.fallos)
            std::printf("  %d searches failed!\n", c.fallos);
    }
    const Caso& a = casos.front();
    const Caso& b = casos.back();
    bool ok = true;
    auto linea = [&ok](const QString& que, double ratio, double objetivo) {
        std::printf("%s ... ratio %.2f (target %.1f)\n", qPrintable(que), ratio, objetivo);
        ok = ok && ratio <= objetivo;
    };
    // The peer of a find by key: the hash of the same keys, at both ends;
    // with the key as one integer (the fast path) and as a list of values.
    for (const Caso* c : {&a, &b})
        linea(QString("FindKey(int) / unordered_map::find at %1 rows").arg(c->filas),
              c->findKeyEntero / c->hashRef, 1.5);
    for (const Caso* c : {&a, &b})
        linea(QString("FindKey(text) / unordered_map<QString>::find at %1 rows").arg(c->filas),
              c->findKeyTexto / c->hashTexto, 1.5);
    for (const Caso* c : {&a, &b})
        linea(QString("FindKey(QVariantList{int}) / unordered_map<int>::find, keys read from the same "
                      "lists, at %1 rows")
                  .arg(c->filas),
              c->findKey / c->hashLista, 1.5);
    for (const Caso* c : {&a, &b})
        linea(QString("FindKey(QVariantList{text}) / unordered_map<QString>::find at %1 rows")
                  .arg(c->filas),
              c->findKeyLTexto / c->hashTexto, 1.5);
    for (const Caso* c : {&a, &b})
        linea(QString("FindKey(QVariantList{int, int}) / unordered_map<pair<int, int>>::find, keys read "
                      "from the same lists, at %1 rows")
                  .arg(c->filas),
              c->findKeyL2 / c->hash2, 1.5);
    for (const Caso* c : {&a, &b})
        linea(QString("FindKey(QVariantList{text, int}) / unordered_map<pair<QString, int>>::find at "
                      "%1 rows")
                  .arg(c->filas),
              c->findKeyLTextoEntero / c->hashTextoEntero, 1.5);
    linea(QString("Locate per-call growth %1 -> %2 rows").arg(a.filas).arg(b.filas),
          b.locate / a.locate, 2);
    linea(QString("Locate on two fields per-call growth %1 -> %2 rows").arg(a.filas).arg(b.filas),
          b.locate2 / a.locate2, 2);
    linea(QString("build / std::map at %1 rows").arg(b.filas), b.construir / b.mapa, 3);
    std::printf("prefix search per-call growth %d -> %d rows: %.2fx (tree, logarithmic; no target)\n",
                a.filas, b.filas, b.prefijo / a.prefijo);
    std::printf("%s\n", ok ? "TARGETS MET" : "TARGETS MISSED");
    // A figure over its target is a reading, printed above like the others
    // (a busy moment of a shared machine can give one); only a wrong answer
    // of a search fails the run.
    bool fallos = false;
    for (const Caso& c : casos)
        fallos = fallos || c.fallos;
    return fallos ? 1 : 0;
}
