// Speed and memory of the informative-return writers. A 347 and a 190 of N
// parties (default 100,000) are written through the writers (detail lines
// streamed to the run's detail file, then joined behind the type-1 record
// into the presentation file) and, side by side, the same bytes are written
// with QSaveFile alone. Both sides do the same to the disk: each writes the
// file beside its place, syncs it and renames it over the file of the last
// round, so the ratio is the cost of making the lines on top of the least a
// safe write of those bytes costs. Memory must not grow with the parties:
// the peak resident size of a run of 10,000 parties and of one of N are
// compared.
//
// Times are the best of five rounds of each side, taken in turns, after a
// first round of each that is not counted.
// Run: build/bench/bench_informativas [parties] (default 100000, at least 10000;
// 10000 at the small size of bench/Tamano.h)

#include "output/FicheroAEAT.h"
#include "output/Modelo190.h"
#include "output/Modelo347.h"
#include "Memoria.h"
#include "Tamano.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

int N = 100000;
constexpr int kRondas = 5;

// The parties' ids and names come from a small ready set, so that what is
// timed is the writer and not the making of its input.
constexpr int kDistintos = 997;

const QString& Nif(int i) {
    static const std::vector<QString> nifs = [] {
        static const char kLetras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
        std::vector<QString> v;
        for (int k = 0; k < kDistintos; ++k) {
            const int numero = 10000000 + k;
            v.push_back(QString::number(numero) + QChar(kLetras[numero % 23]));
        }
        return v;
    }();
    return nifs[i % kDistintos];
}

const QString& Nombre(int i) {
    static const std::vector<QString> nombres = [] {
        static const char* kNombres[] = {"Muñoz Pérez, Ana", "Société Générale Øster",
                                         "Hierros del Norte SA", "Peña Ibáñez, José",
                                         "Inmuebles Straße Œuvre SL"};
        std::vector<QString> v;
        for (int k = 0; k < kDistintos; ++k)
            v.push_back(QString::fromUtf8(kNombres[k % 5]) + QStringLiteral(" %1").arg(k));
        return v;
    }();
    return nombres[i % kDistintos];
}

// The other texts of the lines, each made once.
const QString& Texto(const char* utf8) {
    static std::map<std::string, QString> hechos;
    auto [i, nuevo] = hechos.try_emplace(utf8);
    if (nuevo)
        i->second = QString::fromUtf8(utf8);
    return i->second;
}

// The same declarant for both returns.
template <typename M> void Declarante(M& m, const QString& carpeta, const char* modelo) {
    m.Ejercicio = 2016;
    m.NIFRetenedor = "B12345674";
    m.Nombre = QString::fromUtf8("Distribuciones Muñoz, S.L.");
    m.TelefonoContacto = "915551234";
    m.NombreContacto = "Ana";
    m.Internet = true;
    m.RutaFichero = carpeta + "/";
    m.NombreFichero = QStringLiteral("B12345674_2016.") + modelo;
}

// The file written; a run that failed ends the benchmark.
template <typename M> QString Presentado(const M& m, const char* modelo) {
    if (!m.Listado) {
        std::fprintf(stderr, "%s: %s\n", modelo, qPrintable(m.Errores[0]));
        std::exit(1);
    }
    return m.RutaFichero + m.NombreFichero;
}

// Writes a 347 of `n` parties (one property every tenth line) and returns its path.
QString Escribir347(const QString& carpeta, int n) {
    RegistroMaestro347 m;
    InicializarRegistroMaestro347(m);
    Declarante(m, carpeta, "347");
    AbrirFicheroModelo347(m);
    RegistroDetalle347 d;
    for (int i = 0; i < n; ++i) {
        InicializarRegistroDetalle347(d);
        d.NIFPerceptor = Nif(i);
        d.Nombre = Nombre(i);
        d.Provincia = 1 + i % 52;
        d.Clave = i % 2 ? Texto("A") : Texto("B");
        d.Importe = 3005.06 + i;
        d.ImporteTrimestre = {d.Importe, 0, 0, 0};
        if (i % 10 == 9) {
            d.TipoInmueble = true;
            d.Situacion = 1;
            d.Catastral = Texto("9872023VH5797S0001WX");
            d.TipoVia = Texto("CL");
            d.Domicilio = Texto("Mayor");
            d.Numero = Texto("12");
            d.Poblacion = d.Municipio = Texto("Alcalá de Henares");
            d.CodMunicipio = 28005;
            d.Postal = 28801;
        }
        GrabarRegistroDetalle347(m, d);
    }
    GenerarFicheroModelo347(m);
    return Presentado(m, "347");
}

QString Escribir190(const QString& carpeta, int n) {
    RegistroMaestro190 m;
    InicializarRegistroMaestro190(m);
    Declarante(m, carpeta, "190");
    AbrirFicheroModelo190(m);
    RegistroDetalle190 d;
    for (int i = 0; i < n; ++i) {
        InicializarRegistroDetalle190(d);
        d.NIFPerceptor = Nif(i);
        d.Nombre = Nombre(i);
        d.Provincia = 1 + i % 52;
        d.Clave = Texto("A");
        d.PercepcionDinero = 24000.5 + i;
        d.RetencionDinero = 3600.08;
        d.AnoNacimiento = 1960 + i % 40;
        d.SituacionFamiliar = 1 + i % 3;
        d.TipoRelacion = 1;
        d.RestoHijos = i % 3;
        d.ComputoEnteroHijo1 = true;
        GrabarRegistroDetalle190(m, d);
    }
    GenerarFicheroModelo190(m);
    return Presentado(m, "190");
}

double Segundos(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

void Medir(const char* modelo, const QString& carpeta,
           const std::function<QString(const QString&, int)>& escribir) {
    // Memory: a run of 10,000 parties and one of N, each from a reset peak.
    ReiniciarPico();
    escribir(carpeta, 10000);
    const long pico10 = PicoMemoriaKB();
    ReiniciarPico();
    const QString ruta = escribir(carpeta, N);
    const long picoN = PicoMemoriaKB();

    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(ruta));
        std::exit(1);
    }
    const QByteArray bytes = f.readAll();
    f.close();
    // The declarant's record first, then a record of each party.
    const QList<QByteArray> registros = bytes.split('\n');
    int partes = 0;
    for (const QByteArray& r : registros)
        partes += r.startsWith("2" + QByteArray(modelo)) ? 1 : 0;
    if (registros.isEmpty() || !registros.first().startsWith("1" + QByteArray(modelo)) || partes != N) {
        std::fprintf(stderr, "%s: the file holds %d records of parties for %d parties\n", modelo, partes, N);
        std::exit(1);
    }
    const QString destino = carpeta + QStringLiteral("/solo_qsavefile.txt");

    // QSaveFile syncs the file before the rename, as the writer does.
    const auto soloQSaveFile = [&] {
        QSaveFile s(destino);
        if (!s.open(QIODevice::WriteOnly) || s.write(bytes) != bytes.size() || !s.commit())
            std::exit(1);
    };
    // A first round of each side that is not counted: in every counted one
    // both sides then replace a file of the same size, as the writer's
    // presentation file already is there from the memory runs.
    soloQSaveFile();
    escribir(carpeta, N);
    double escritor = 1e30, base = 1e30;
    for (int r = 0; r < kRondas; ++r) {
        base = std::min(base, Segundos(soloQSaveFile));
        escritor = std::min(escritor, Segundos([&] { escribir(carpeta, N); }));
    }
    std::printf("model %s, %d parties: %lld bytes, writer %.3f s, QSaveFile alone %.3f s\n", modelo,
                N, static_cast<long long>(bytes.size()), escritor, base);
    std::printf("model %s writer vs QSaveFile alone, %d parties ... ratio %.2f (target 2)\n",
                modelo, N, escritor / base);
    std::printf("model %s peak memory: %ld kB at 10000 parties, %ld kB at %d\n", modelo, pico10,
                picoN, N);
    std::printf("model %s peak memory %d vs 10000 parties ... ratio %.2f (target 1.10)\n", modelo,
                N, double(picoN) / double(pico10));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    N = std::max(10000, bench::Tamano(argc, argv, 1, N, 10000));
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    AjustesFicherosAEAT().CarpetaTrabajo = dir.filePath("trabajo");
    Medir("347", dir.path(), Escribir347);
    Medir("190", dir.path(), Escribir190);
    return 0;
}
