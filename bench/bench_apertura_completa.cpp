// Speed of the whole open sequence on the embedded default: the installed
// template with every catalogued table of the program and of the common
// set, opened as a start does it (settings, sign-in data, the set's row,
// connections, catalogues, table check with the structure mark on, reference
// tables, caption, access log, entry file, menus and option texts, current
// parameters, companies), against opening the same SQLite files and reading
// the column lists of their tables directly (the C interface), measured side
// by side in one run. The set is closed again between rounds (not timed).
//
// Run: build/bench/bench_apertura_completa [rounds] [-v]   (default 30 rounds,
// 2 at the small size of bench/Tamano.h;
// -v prints the time of every step of the open sequence as well). Both sides
// work in the temporary folder (TMPDIR). The one sync of a marked round (the
// key file rewritten without the structure mark) runs behind the start, as
// in the program; the round waits for it when it closes the set, untimed.

#include "bench/Tamano.h"

#include "app/Aplicacion.h"
#include "bench/RaizInstalada.h"
#include "app/FicheroClaves.h"
#include "app/Inicio.h"
#include "app/MedidaPasos.h"
#include "app/Plantilla.h"
#include "main/SecuenciaPrograma.h"
#include "opening/BasesDatos.h"
#include "opening/ConexionBaseDatos.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using Reloj = std::chrono::steady_clock;

namespace {

double Milisegundos(Reloj::time_point a, Reloj::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Sets the structure-check mark of set 001, so that every open reads the
// layout of every table.
void MarcarConjunto(const QString& raiz) {
    EsperarEscriturasClaves(); // the last round's rewrite is on disk
    const QString ruta = raiz + "/QBXIMP/QBXIMP.QBX";
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    QStringList lineas = platform::fromCp1252(f.readAll()).split("\r\n");
    f.close();
    const QString s(platform::kSeparador);
    for (QString& l : lineas)
        if (l.startsWith("BD001=")) {
            QStringList items = l.mid(6).split(s);
            while (items.size() < 12)
                items << QString();
            items[9] = "*";
            l = "BD001=" + items.join(s);
        }
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(platform::toCp1252(lineas.join("\r\n")));
}

// Opens each SQLite file and reads the column list of every table in it.
int LeerColumnasDirecto(const QList<QByteArray>& ficheros) {
    int columnas = 0;
    for (const QByteArray& fichero : ficheros) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(fichero.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return -1;
        std::vector<QByteArray> tablas;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table'", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            tablas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        for (const QByteArray& t : tablas) {
            const QByteArray sql = "PRAGMA table_info(\"" + t + "\")";
            sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                (void)sqlite3_column_text(st, 1);
                (void)sqlite3_column_text(st, 2);
                (void)sqlite3_column_int(st, 5);
                ++columnas;
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
    }
    return columnas;
}

// The end of every step of the rounds measured, in order: the steps of the
// open sequence mark themselves (app/MedidaPasos.h), those of the program's
// main window are marked here.
struct TMarca {
    const char* paso;
    Reloj::time_point fin;
};
std::vector<TMarca> marcas;
void RegistrarMarca(const char* paso) { marcas.push_back({paso, Reloj::now()}); }

// The time of each step of one round, by step, from the marks since `inicio`.
struct TTiemposPasos {
    std::vector<const char*> orden; // first-seen order of the steps
    std::vector<std::vector<double>> tiempos;
    void Anadir(Reloj::time_point inicio) {
        Reloj::time_point t = inicio;
        for (const TMarca& m : marcas) {
            size_t i = 0;
            while (i < orden.size() && QByteArray(orden[i]) != m.paso)
                ++i;
            if (i == orden.size()) {
                orden.push_back(m.paso);
                tiempos.emplace_back();
            }
            tiempos[i].push_back(Milisegundos(t, m.fin));
            t = m.fin;
        }
        marcas.clear();
    }
};

// One open of the set as the main window runs it, without the windows.
bool AbrirComoElPrograma(TAplicacion& a, TSecuenciaPrograma& s) {
    if (a.Inicializar(TEntornoInicio{}))
        return false;
    MarcarPaso("settings");
    if (s.GestionarUsuarios(a))
        return false;
    MarcarPaso("sign-in data");
    if (s.LeerBasesdeDatos(a) != 1)
        return false;
    MarcarPaso("database sets");
    if (s.Abrir(a, false))
        return false;
    MarcarPaso("open of the set");
    a.NumeroNudos = 0;
    a.ConstruirMenuAcceso(a.OtroMenu, QString());
    a.MenuoRibbon = false;
    a.NumeroNudos = 99;
    a.ConstruirMenuUtilidades();
    a.OpcionesdeCombos();
    MarcarPaso("menus and option texts");
    // The access log, the entry file and the rewrite that clears the
    // structure mark, as the main window ends the open.
    if (s.TerminarApertura(a, false))
        return false;
    MarcarPaso("end of the open");
    s.InicializarParametros(a, LimitesEjercicios(a.VersionPrograma));
    s.BuscarAplicacionesRelacionadas(a);
    s.LeerEmpresas(a);
    MarcarPaso("parameters and companies");
    return true;
}

// The times of `rondas` opens, each followed by the direct read of the
// column lists. With `raiz` the set is marked for the structure check before
// every open (and the check must run); without it the check must not run.
struct TRondas {
    std::vector<double> apertura, directo;
    TTiemposPasos pasos;
    int columnas = 0; // of the files before the rounds
};
bool MedirRondas(TAplicacion& app, TSecuenciaPrograma& secuencia, const QList<QByteArray>& ficheros,
                 int rondas, const QString& raiz, TRondas* t) {
    const bool conMarca = !raiz.isEmpty();
    for (int r = 0; r < rondas; ++r) {
        if (conMarca)
            MarcarConjunto(raiz);
        marcas.clear();
        const auto a = Reloj::now();
        if (!AbrirComoElPrograma(app, secuencia)) {
            std::fprintf(stderr, "open failed: %s %s\n", qPrintable(app.MensajeProceso),
                         qPrintable(secuencia.DetalleError()));
            return false;
        }
        const auto b = Reloj::now();
        // The rewrite clearing the mark reaches the disk behind the open: the
        // round waits for it, so the next round starts from what this one left.
        EsperarEscriturasClaves();
        t->pasos.Anadir(a);
        if (app.ChequearEstructura != conMarca) {
            std::fprintf(stderr, conMarca ? "the structure check did not run\n"
                                          : "the structure check ran without the mark\n");
            return false;
        }
        secuencia.CierreBasedeDatos(app);
        const auto c = Reloj::now();
        const int leidas = LeerColumnasDirecto(ficheros);
        const auto d = Reloj::now();
        // The open left every table it found in place.
        if (leidas != t->columnas) {
            std::fprintf(stderr, "columns read %d of %d\n", leidas, t->columnas);
            return false;
        }
        t->apertura.push_back(Milisegundos(a, b));
        t->directo.push_back(Milisegundos(c, d));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    int rondas = bench::Pequeno() ? 2 : 30;
    bool detalle = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "-v")
            detalle = true;
        else
            rondas = std::max(1, atoi(argv[i]));
    }

    QTemporaryDir dir;
    const QString raiz = bench::InstalarRaiz(dir);
    if (raiz.isEmpty())
        return 1;
    platform::DialogosGuion dialogos;
    TAplicacion app;
    TSecuenciaPrograma secuencia;
    // The first start makes every table (not measured).
    if (!AbrirComoElPrograma(app, secuencia)) {
        std::fprintf(stderr, "first open failed: %s %s\n", qPrintable(app.MensajeProceso),
                     qPrintable(secuencia.DetalleError()));
        return 1;
    }
    const QList<QByteArray> ficheros{RutaBaseEscritorio(app.RutaDatos, "001").toUtf8(),
                                     RutaBaseEscritorio(raiz + "/QBXQBX/DATOS/QBX", "QBX").toUtf8()};
    secuencia.CierreBasedeDatos(app);
    InstalarRegistroPasos(RegistrarMarca);
    const int columnas = LeerColumnasDirecto(ficheros);
    if (columnas <= 0) {
        std::fprintf(stderr, "the SQLite files could not be read\n");
        return 1;
    }

    TRondas conMarca, sinMarca;
    conMarca.columnas = sinMarca.columnas = columnas;
    if (!MedirRondas(app, secuencia, ficheros, rondas, raiz, &conMarca))
        return 1;
    // An everyday start: the set carries no structure mark, so the check and
    // the rewrite of the key file that clears the mark do not run.
    if (!MedirRondas(app, secuencia, ficheros, rondas, QString(), &sinMarca))
        return 1;
    const double ma = Mediana(conMarca.apertura), md = Mediana(conMarca.directo);
    // The main window's steps; with -v every step of the open sequence.
    for (size_t i = 0; i < conMarca.pasos.orden.size(); ++i) {
        const bool principal = !QByteArray(conMarca.pasos.orden[i]).contains(':');
        if (principal || detalle)
            std::printf("%s%s: median %.3f ms\n", principal ? "  " : "      ", conMarca.pasos.orden[i],
                        Mediana(conMarca.pasos.tiempos[i]));
    }
    if (detalle) {
        std::printf("  without the structure mark:\n");
        for (size_t i = 0; i < sinMarca.pasos.orden.size(); ++i)
            std::printf("      %s: median %.3f ms\n", sinMarca.pasos.orden[i], Mediana(sinMarca.pasos.tiempos[i]));
    }
    std::printf("files %lld, columns %d, rounds %d\n", qlonglong(ficheros.size()), columnas, rondas);
    std::printf("whole open sequence: median %.2f ms\n", ma);
    std::printf("SQLite files opened and column lists read directly: median %.2f ms\n", md);
    std::printf("whole open sequence vs direct column lists ... ratio %.2f (target 2)\n", ma / md);
    std::printf("whole open sequence without the structure mark: median %.2f ms\n", Mediana(sinMarca.apertura));
    std::printf("whole open sequence without the structure mark vs direct column lists ... ratio %.2f (target 2)\n",
                Mediana(sinMarca.apertura) / Mediana(sinMarca.directo));
    return 0;
}
