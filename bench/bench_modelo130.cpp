// The return 130 window on a stored return, against the same rows read and
// written with the data layer alone (the company, the return's row, the
// rights, the save with its stamps and audit row in one transaction, the
// row read again), side by side in one run on the installed SQLite set 001.
// Four measures:
// - in a window already open, the company key typed (the company read
//   again), its stored return read, saved through the bar and read back,
//   and the work the save leaves queued done (the focus put back on the
//   first box), the screen not painted;
// - the same with the screen painted (the fields the save changed and the
//   page under them);
// - the whole road: the window opened on the stored return and saved;
// - the same whole road against a window built by hand for this return
//   alone, doing the same work without the shared frame (the whole road
//   against the data layer alone is told as information).
// A single read and save is too short to time alone: the first two time
// batches of 100 on each side (or the batch given), one batch of the one
// after one of the other, and give the mean of the best of 7 rounds (or of
// the rounds given). The window opened for the whole road is timed last in
// each round, so that its work leaves no cold caches to the others.
// Usage: QT_QPA_PLATFORM=offscreen bench_modelo130 [rounds] [batch] (2 rounds of
// 10 at the small size of bench/Tamano.h)

#include "app/Aplicacion.h"
#include "bench/RaizInstalada.h"
#include "bench/Tamano.h"
#include "bench/VentanaAMano.h"
#include "app/Inicio.h"
#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "controls/EntradaQt.h"
#include "app/Plantilla.h"
#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "main/SecuenciaPrograma.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "returns/instalments/VentanaModelo130.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

QDate Hoy() { return QDate(2016, 7, 18); }

const TClaveModelo kClave{2016, 12, kSocioEmpresa, 2, kDeclaracionOrdinaria};

// Kept out of line so that a profiler can tell the three roads apart.
[[gnu::noinline]] bool Ventana() {
    TFModelo130 w(nullptr, [] { return Hoy(); });
    w.show();
    QApplication::processEvents();
    QApplication::processEvents();
    if (w.Barra1->Logica().Insertar)
        return false;
    return w.GrabarConSalida(TSalidaModelo::Ninguna);
}

// The company key typed again in an open window: the company is read, its
// period proposed and the stored return read; then saved with the bar.
[[gnu::noinline]] bool VentanaAbierta(TFModelo130& w) {
    EmpresaGrabada(12);
    TLogicaEntrada& empresa = w.Empresa->Logica();
    if (!empresa.OnSalidaconCambio)
        return false;
    empresa.OnSalidaconCambio(w.Empresa);
    if (w.Barra1->Logica().Insertar || w.Datos().Casilla(1) != 10000)
        return false;
    return w.GrabarConSalida(TSalidaModelo::Ninguna);
}

// The save of a return read, with the data layer alone (the save of the
// hand-built window, bench/VentanaAMano.h).
bool GrabarConCapaDeDatos(TLogicaBarra& sinVentana, TDatosModelo& d) {
    return bench::GrabarAMano(sinVentana, kFicheroTablaModelo130, CasillasModelo130(), d, Hoy(), nullptr,
                              [&] { return LeerModelo(kFicheroTablaModelo130, CasillasModelo130(), kClave, d); });
}

// The same rows with the data layer alone, doing the database work the
// window's road must do: the company and the stored return read, then saved
// as above. No window, no field and no bar widget.
[[gnu::noinline]] bool CapaDeDatos(TLogicaBarra& sinVentana) {
    EmpresaGrabada(12);
    const TEmpresaModelo e = CargarEmpresaModelo(12);
    TDatosModelo d;
    if (e.Codigo == 0 || !LeerModelo(kFicheroTablaModelo130, CasillasModelo130(), kClave, d))
        return false;
    return GrabarConCapaDeDatos(sinVentana, d);
}

// The whole road in a window built by hand for this return alone, without
// the shared frame, its fields' logic or its bar: the shell a window of this
// return shows (bench/VentanaAMano.h), the layout page with one plain edit
// over each of its boxes; the company and the stored return read through
// the data layer and shown, the window shown and painted and its first box
// focused; then the texts taken back, the rights checked, the row saved with
// its stamps and audit row in one transaction, and read again.
[[gnu::noinline]] bool VentanaAMano(TLogicaBarra& sinVentana) {
    bench::TVentanaAMano v(bench::ClavesPeriodicasAMano());
    v.AnadirPago();
    auto* pagina = new TPaginaModelo("MODELO130_15", "Modelo130", v.Tableros);
    v.Tableros->setFixedSize(pagina->size());
    bench::TCajasAMano cajas;
    for (const TCasillaModelo& c : CasillasModelo130()) {
        const QRect r = c.Caja.isEmpty() ? QRect() : pagina->Caja(c.Caja);
        if (r.isEmpty())
            continue;
        auto* e = new QLineEdit(pagina);
        e->setGeometry(r);
        e->setAlignment(Qt::AlignRight);
        cajas.append({&c, e});
    }

    EmpresaGrabada(12);
    const TEmpresaModelo e = CargarEmpresaModelo(12);
    TDatosModelo d;
    if (e.Codigo == 0 || !LeerModelo(kFicheroTablaModelo130, CasillasModelo130(), kClave, d))
        return false;
    v.PonerClave(0, d.Clave.Ejercicio);
    v.PonerClave(1, d.Clave.Empresa);
    v.PonerClave(2, d.Clave.Periodo);
    v.PonerClave(3, d.Clave.TipoDeclaracion);
    v.Nombre->setText(e.Nombre);
    pagina->Rotular("EtiNif", e.NIF);
    pagina->Rotular("EtiNombre", e.Nombre);
    pagina->Rotular("EtiEjercicio", QString::number(d.Clave.Ejercicio));
    pagina->Rotular("EtiPeriodo", QString::number(d.Clave.Periodo) + "T");
    bench::MostrarCajasAMano(cajas, d);
    v.FormaPago->setCurrentIndex(d.FormaPago - 1);
    v.Banco->setText(d.IBAN);
    v.NRC->setText(d.NRC);
    v.Mostrar(cajas.isEmpty() ? nullptr : cajas.first().second);

    bench::RecogerCajasAMano(cajas, d);
    d.FormaPago = v.FormaPago->currentIndex() + 1;
    d.IBAN = v.Banco->text().trimmed();
    d.NRC = v.NRC->text().trimmed();
    return GrabarConCapaDeDatos(sinVentana, d);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qa(argc, argv);
    bench::TProgramaInstalado programa;
    if (!programa.Abierto)
        return 1;
    TAplicacion& a = programa.a;
    TSecuenciaPrograma& s = programa.s;
    platform::DialogosGuion& dialogos = programa.dialogos;
    if (!AccesoDatos().AltaRegistroValores(kFicheroEmpresas, {12}, {"NIF", "COMPLE", "MODPAG", "CCC", "TIPREG"},
                                           {"12345678Z", "GARCIA PEREZ, JUAN", kPagoAdeudo,
                                            "ES9121000418450200051332", 1})) {
        std::fprintf(stderr, "the company could not be stored\n");
        return 1;
    }
    EmpresaGrabada(12);
    a.EmpresaActual = 12;
    ParametrosActual().AnoTrimestrales = 2016;
    TDatosModelo d;
    d.Clave = kClave;
    d.PonerCasilla(1, 10000);
    d.PonerCasilla(2, 4000);
    CalcularModelo130Desde(d, 1);
    d.FormaPago = kPagoAdeudo;
    d.IBAN = "ES9121000418450200051332";
    d.FechaEmision = 20160718;
    GrabarModelo(kFicheroTablaModelo130, CasillasModelo130(), d);

    // The window kept open for the first measure, shown as the user has it.
    TFModelo130 abierta(nullptr, [] { return Hoy(); });
    abierta.show();
    QApplication::processEvents();
    QApplication::processEvents();
    TLogicaBarra sinVentana(9);
    sinVentana.Fichero = kFicheroTablaModelo130;
    const int rondas = std::max(1, bench::Tamano(argc, argv, 1, 7, 2));
    const int lote = std::max(1, bench::Tamano(argc, argv, 2, 100, 10));
    // What the event loop does after each save: only the queued calls, or
    // everything, painting included.
    const auto sinPintar = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); };
    const auto pintando = [] { QApplication::processEvents(); };
    double enAbierta = 1e18, pintada = 1e18, ventana = 1e18, aMano = 1e18, datos = 1e18;
    const auto loteVentana = [&](const std::function<void()>& bucle, double& mejor) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < lote; ++i) {
            if (!VentanaAbierta(abierta))
                return false;
            bucle();
        }
        mejor = std::min(mejor, ms(t) / lote);
        return true;
    };
    for (int ronda = 0; ronda < rondas; ++ronda) {
        pintando();
        if (!loteVentana(sinPintar, enAbierta) || !loteVentana(pintando, pintada)) {
            std::fprintf(stderr, "the open window did not read and save the stored return: %s\n",
                         qPrintable(dialogos.avisos().join(" / ")));
            return 1;
        }
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < lote; ++i)
            if (!CapaDeDatos(sinVentana)) {
                std::fprintf(stderr, "the data layer did not read the stored return\n");
                return 1;
            }
        datos = std::min(datos, ms(t) / lote);
        t.start();
        if (!Ventana()) {
            std::fprintf(stderr, "the window did not save the stored return: %s\n",
                         qPrintable(dialogos.avisos().join(" / ")));
            return 1;
        }
        ventana = std::min(ventana, ms(t));
        t.start();
        if (!VentanaAMano(sinVentana)) {
            std::fprintf(stderr, "the window built by hand did not save the stored return\n");
            return 1;
        }
        aMano = std::min(aMano, ms(t));
    }
    std::printf("return 130: in an open window, the company key typed, the stored return read and saved through "
                "the bar, its queued work done, %.3f ms vs the same rows through the data layer %.3f ms ... "
                "ratio %.2f (target 2)\n",
                enAbierta, datos, enAbierta / datos);
    std::printf("return 130: the same with the screen painted %.3f ms vs the same rows through the data layer "
                "%.3f ms ... ratio %.2f (target 2)\n",
                pintada, datos, pintada / datos);
    // No window can open in twice the time of two reads and a save: this
    // one is told, not held to a target.
    std::printf("return 130: the whole road, the window opened on a stored return, read and saved %.2f ms vs the "
                "same rows through the data layer %.3f ms, %.0f times (information)\n",
                ventana, datos, ventana / datos);
    std::printf("return 130: the whole road in the return frame %.2f ms vs the same road in a window built by hand "
                "for this return alone %.2f ms ... ratio %.2f (target 2)\n",
                ventana, aMano, ventana / aMano);
    s.CierreBasedeDatos(a);
    return 0;
}
