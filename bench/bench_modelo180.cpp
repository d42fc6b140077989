// The annual summary 180 with many perceptor lines: opening the window on
// the stored declaration (its lines into the grid, the totals) and saving it
// again through the bar, against the same rows read and written without
// the window (the master's row, the lines loaded and written back by the
// detail store, one transaction), side by side in one run on the installed
// SQLite set 001. Best of 5 rounds each side.
// Usage: QT_QPA_PLATFORM=offscreen bench_modelo180 [N] (default 10000 lines; 300
// at the small size of bench/Tamano.h)

#include "app/Aplicacion.h"
#include "app/Inicio.h"
#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "bar/DetalleBarra.h"
#include "bench/RaizInstalada.h"
#include "bench/Tamano.h"
#include "companies/EmpresaActual.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Conexion.h"
#include "main/SecuenciaPrograma.h"
#include "platform/Dialogos.h"
#include "returns/withholding/VentanaModelo180.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Stores a company and one declaration with n lines, then times two roads over those rows in turn:
// Ventana opens the window, lets it read the declaration and saves it, while CapaDeDatos reads and
// writes with direct calls. Both return the number of lines they handled, or -1 on failure, and
// main compares that with n before it accepts a time. They share the stored rows, the key kMaestro
// and the main connection, so main has to store the rows and set the current company before the
// first round.
double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The line rows carry these three values followed by the line number; the third is the company
// that main stores.
const QVariantList kMaestro{2015, 1, 12};

[[gnu::noinline]] int Ventana() {
    TFModelo180 w(nullptr, [] { return QDate(2016, 7, 18); });
    w.show();
    QApplication::processEvents();
    QApplication::processEvents();
    // Insertar set means the window did not land on the stored declaration. The -1 can't be taken
    // for a result, since n is at least 1.
    if (w.Barra1->Logica().Insertar)
        return -1;
    const int lineas = w.TotalPerceptores->Logica().Ve();
    // Nothing was typed in the grid, so the modification is flagged by hand before the save is
    // asked for.
    w.Barra1->Logica().HayModificacion = true;
    return w.Barra1->Logica().Grabacion() ? lineas : -1;
}

[[gnu::noinline]] int CapaDeDatos() {
    EmpresaGrabada(12);
    if (CargarEmpresaModelo(12).Codigo == 0 || !BuscarClave3(kFicheroMaestro180, 2015, 1, 12))
        return -1;
    // The order matters: positions 3, 4 and 5 of valores are overwritten below with the totals
    // worked out from the lines.
    QStringList campos{"FECEMI", "DECANT", "FECGRA", "PER", "BAS", "RET"};
    QVariantList valores;
    for (const QString& c : campos)
        valores << LeerCampo(kFicheroMaestro180, c);
    TDetalleLineas d(AccesoDatos(), kFicheroLineas180);
    d.Cargar(kMaestro);
    const TTotales180 t = TotalesLineas180(d);
    valores[3] = t.Perceptores;
    valores[4] = t.Bases;
    valores[5] = t.Retenciones;
    TTransaccion tr(ObtenerAplicacion()->ConexionPrincipal);
    AccesoDatos().ModificarRegistroValores(kFicheroMaestro180, kMaestro, campos, valores);
    d.GrabarDetalle(AccesoDatos(), kMaestro);
    tr.Confirmar();
    return t.Perceptores;
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when the application object is built, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qa(argc, argv);
    const int n = std::max(1, bench::Tamano(argc, argv, 1, 10000, 300));
    bench::TProgramaInstalado programa;
    if (!programa.Abierto)
        return 1;
    TAplicacion& a = programa.a;
    TSecuenciaPrograma& s = programa.s;
    platform::DialogosGuion& dialogos = programa.dialogos;
    if (!AccesoDatos().AltaRegistroValores(kFicheroEmpresas, {12}, {"NIF", "COMPLE", "TIPREG"},
                                           {"12345678Z", "GARCIA PEREZ, JUAN", 1}) ||
        !AccesoDatos().AltaRegistroValores(kFicheroMaestro180, kMaestro, {"FECEMI"}, {20160131})) {
        std::fprintf(stderr, "the company or the declaration could not be stored\n");
        return 1;
    }
    EmpresaGrabada(12);
    a.EmpresaActual = 12;
    {
        TTransaccion tr(a.ConexionPrincipal);
        for (int l = 1; l <= n; ++l)
            AccesoDatos().AltaRegistroValores(
                kFicheroLineas180, {2015, 1, 12, l},
                {"NIF", "NOM", "PRO", "MOD", "BAS", "PORRET", "RET", "SIT", "DIRVIA", "POS", "POB"},
                {QStringLiteral("%1A").arg(l, 8, 10, QChar('0')), QStringLiteral("ARRENDADOR %1").arg(l), 28, 1,
                 1000.0 + l, 19.0, (1000.0 + l) * 0.19, 1, "MAYOR", 28013, "MADRID"});
        tr.Confirmar();
    }
    double ventana = 1e18, datos = 1e18;
    for (int ronda = 0; ronda < 5; ++ronda) {
        QElapsedTimer t;
        t.start();
        if (Ventana() != n) {
            std::fprintf(stderr, "the window did not open and save the %d lines: %s\n", n,
                         qPrintable(dialogos.avisos().join(" / ")));
            return 1;
        }
        // The window is local to Ventana, so its destruction is part of the time.
        ventana = std::min(ventana, ms(t));
        t.start();
        if (CapaDeDatos() != n) {
            std::fprintf(stderr, "the data layer did not read the %d lines\n", n);
            return 1;
        }
        datos = std::min(datos, ms(t));
    }
    std::printf("return 180 with %d lines: open the window and save it %.1f ms vs the same rows through the data "
                "layer %.1f ms ... ratio %.2f (target 2)\n",
                n, ventana, datos, ventana / datos);
    s.CierreBasedeDatos(a);
    return 0;
}
