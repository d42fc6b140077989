// The whole road in the two largest return windows, each against a window
// built by hand for that return alone doing the same work, side by side in
// one run on the installed SQLite set 001:
// - the 390 from 2014: the window opened on a stored return with every box
//   filled, each of its nine pages turned to and painted, and saved (the
//   master and its box rows, the stamps and the audit row in one
//   transaction) and read again;
// - the 303 from 2014: the window opened on a stored return, its first page
//   shown and painted, and saved (the return's row, its activity lines, the
//   stamps and the audit row in one transaction) and read again.
// The hand-built windows have the same layout pages with one plain edit over
// each box inside the shell such a window shows (bench/VentanaAMano.h: the
// bar's buttons, the output panels, the captioned keys and payment fields),
// focus the first box, and make the same reads and the same save through
// the data layer, without the shared frame, its fields' logic or its bar. Each road is timed once a round, the frame's first; the best
// of 7 rounds (or of the rounds given) is kept.
// Usage: QT_QPA_PLATFORM=offscreen bench_ventanas_grandes [rounds] (2 at the small
// size of bench/Tamano.h)

#include "bench/Tamano.h"

#include "app/Aplicacion.h"
#include "app/Inicio.h"
#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "bench/RaizInstalada.h"
#include "bench/VentanaAMano.h"
#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "main/SecuenciaPrograma.h"
#include "platform/Dialogos.h"
#include "returns/vat/VentanaModelo303.h"
#include "returns/vat390/Casillas390.h"
#include "returns/vat390/VentanaModelo390.h"

#include <QApplication>
#include <QComboBox>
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

// Stores one company, a 390 and a 303, then runs four roads a round: the real window of each
// return and its hand-built partner. A hand-built road lays plain edits over the layout pages,
// reads the return through the data layer, shows it, collects the texts and saves through
// GrabarAMano. The roads work on the rows under kClave390, kClaveCasillas390 and kClave303, so
// main must store those first, and each road reads what the previous one on that return has saved.
// A road answers false on failure, which ends the run.
double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Both kinds of window and both saves take this fixed day, so a run does not depend on the clock.
QDate Hoy() { return QDate(2016, 7, 18); }

constexpr int kEmpresa = 12;
// The values go by position, so their order must follow the members of TClaveModelo.
const TClaveModelo kClave303{2016, kEmpresa, 0, 2, kDeclaracionOrdinaria};
// The 390 is kept by exercise, declaration type and company.
const TClaveModelo kClave390{.Ejercicio = 2015,
                             .Empresa = kEmpresa,
                             .TipoDeclaracion = kDeclaracionOrdinaria,
                             .EmpresaAlFinal = true,
                             .ConPeriodo = false};
// Names and values run in parallel. They must point at the same return as kClave390, or the master
// would be read without its box rows.
const TClaveCasillas390 kClaveCasillas390{{"ANO", "TIPDEC", "EMP"}, {2015, kDeclaracionOrdinaria, kEmpresa}};

// The stored fields of the 390's master other than its keys, as its window
// keeps them.
const TTablaCasillas& Maestro390() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The hand-built road reads and saves the master with this same table.
    static const TTablaCasillas t{{0, "DECANT", TValorCasilla::Texto, QString(), -1, false, 13}};
    return t;
}

// Project and report names, in pairs, from which the hand-built windows make their TPaginaModelo
// pages; the third name given there picks the page.
const QString kProyecto303 = QStringLiteral("MODELO303_15");
const QString kInforme303 = QStringLiteral("Modelo303_14");
const QString kProyecto390 = QStringLiteral("MODELO390_15");
const QString kInforme390 = QStringLiteral("Modelo390");

// The second pass gives a turn to work that the first one queued, such as a repaint after a layout
// change.
void Procesar() {
    QApplication::processEvents();
    QApplication::processEvents();
}

// Every box of the 390 filled, each with a value of its kind.
TCasillas390 Llenas390() {
    TCasillas390 c;
    // The value follows from the box number: an amount in box 100 would be 1025.00 and an integer
    // in box 512 would be 12. Dates and plain numbers are the same in all their boxes.
    for (const TCasilla390& k : CasillasModelo390()) {
        switch (k.Tipo) {
        case TTipoCasilla390::Texto:
            c.Textos[k.Numero] = CasillaMarca390(k.Numero) ? QStringLiteral("*") : QStringLiteral("T%1").arg(k.Numero);
            break;
        case TTipoCasilla390::Importe:
            c.Importes[k.Numero] = k.Numero * 10.25;
            break;
        case TTipoCasilla390::Fecha:
            c.Fechas[k.Numero] = 20150601;
            break;
        case TTipoCasilla390::Entero:
            c.Enteros[k.Numero] = k.Numero % 100;
            break;
        case TTipoCasilla390::Numero:
            c.Numeros[k.Numero] = 21;
            break;
        }
    }
    return c;
}

using bench::TVentanaAMano;

// --- 390 ------------------------------------------------------------------

[[gnu::noinline]] bool Ventana390() {
    TFModelo390 w(nullptr, [] { return Hoy(); });
    w.show();
    Procesar();
    // Insertar set means that the window did not land on the stored return. The page count is
    // checked too, because the loop below turns to exactly nine.
    if (w.Barra1->Logica().Insertar || w.Paginas.size() != 9) {
        std::fprintf(stderr, "the stored 390 was not read\n");
        return false;
    }
    // Opening already shows page 1, so eight turns, p from 2 to 9, reach the last one. The events
    // are processed after each turn so that each page gets its own painting before the next
    // replaces it.
    for (int p = 2; p <= 9; ++p) {
        w.Funcion(TFModelo390::kFuncionPaginaAbajo);
        Procesar();
    }
    if (w.Pagina() != 9) {
        std::fprintf(stderr, "the 390 did not turn to its last page\n");
        return false;
    }
    // Saves without any output. The window is destroyed on return, inside the caller's timing.
    return w.GrabarConSalida(TSalidaModelo::Ninguna);
}

// Builds the pages and edits first, then reads the return, fills the edits, turns the pages,
// collects the texts and saves. sinVentana stands in for a window's bar and is only passed on to
// GrabarAMano.
[[gnu::noinline]] bool VentanaAMano390(TLogicaBarra& sinVentana) {
    TVentanaAMano v({{"Ejercicio", {}}, {QStringLiteral("Declaración"), {"Ordinaria", "Complementaria", "Sustitutiva"}}, {"Empresa", {}}});
    // Ties an edit to the kind and number of its box, so that filling and collecting need no
    // lookup by name. The edit belongs to its page through Qt's parent chain, which ends in v.
    struct TCaja {
        TTipoCasilla390 tipo;
        int numero;
        QLineEdit* e;
    };
    QList<TCaja> cajas;
    QList<QWidget*> tableros;
    QList<TPaginaModelo*> paginas;
    for (const TPagina390& p : PaginasModelo390()) {
        auto* tablero = new QWidget(v.Tableros);
        auto* pagina = new TPaginaModelo(kProyecto390, kInforme390, p.Maqueta, tablero);
        tablero->setFixedSize(pagina->size());
        for (const TCasilla390& c : p.Casillas) {
            const QRect r = pagina->Caja("Eti" + NombreCasilla390(c.Tipo, c.Numero));
            // An empty rectangle means that the layout has no such box. It gets no edit, and its
            // value in c goes through to the save as it was read.
            if (r.isEmpty())
                continue;
            auto* e = new QLineEdit(pagina);
            e->setGeometry(r);
            e->setAlignment(Qt::AlignRight);
            cajas.append({c.Tipo, c.Numero, e});
        }
        // Has to come before the append: the list is empty just for the first board, which is
        // therefore the one left visible.
        tablero->setVisible(tableros.isEmpty());
        tableros << tablero;
        paginas << pagina;
    }
    v.Tableros->setFixedSize(tableros[0]->size());

    EmpresaGrabada(kEmpresa);
    const TEmpresaModelo em = CargarEmpresaModelo(kEmpresa);
    TDatosModelo d;
    // A missing company or master makes the road fail before anything is shown or saved.
    if (em.Codigo == 0 || !LeerModelo(kFicheroModelo390, Maestro390(), kClave390, d))
        return false;
    // This one object feeds the edits, takes their texts back and is what gets saved.
    TCasillas390 c = CasillasDelDiseno390(LeerCasillas390(kFicheroCasillas390, kClaveCasillas390), PaginasModelo390());
    // The positions follow the captions given to v above: exercise, declaration type, company. The
    // 303 below has another order.
    v.PonerClave(0, d.Clave.Ejercicio);
    v.PonerClave(1, d.Clave.TipoDeclaracion);
    v.PonerClave(2, d.Clave.Empresa);
    v.Nombre->setText(em.Nombre);
    for (TPaginaModelo* p : paginas) {
        p->Rotular("EtiNIFFisicas", em.NIF);
        p->Rotular("EtiNombre", em.Nombre);
    }
    for (const TCaja& k : cajas) {
        const QVariant x = c.Valor(k.tipo, k.numero);
        k.e->setText(bench::TextoCajaAMano(k.tipo == TTipoCasilla390::Importe, x));
    }
    v.Mostrar(cajas.isEmpty() ? nullptr : cajas.first().e);
    // Starts at 1 because Mostrar has shown the first board. The container is resized to each
    // board before the events are processed, so the page is painted at its own size.
    for (int i = 1; i < tableros.size(); ++i) {
        tableros[i - 1]->hide();
        tableros[i]->show();
        v.Tableros->setFixedSize(tableros[i]->size());
        Procesar();
    }

    // Text boxes pass false for both flags, dates and integers set just the second, amounts and
    // numbers set both. A text therefore stays a text, and the others are turned back into values.
    for (const TCaja& k : cajas)
        c.PonerValor(k.tipo, k.numero,
                     bench::ValorCajaAMano(k.tipo == TTipoCasilla390::Importe || k.tipo == TTipoCasilla390::Numero,
                                           k.tipo != TTipoCasilla390::Texto, k.e->text()));
    // The first callback writes the box rows and the second reads the return again. Both capture
    // locals by reference, so they are good only while this call runs.
    return bench::GrabarAMano(
        sinVentana, kFicheroModelo390, Maestro390(), d, Hoy(),
        [&] { GrabarCasillas390(kFicheroCasillas390, kClaveCasillas390, c); },
        [&] {
            // A fresh object, so the second reading can't pass on data left from the first. The
            // amounts are checked as well because the master alone would not show that the box
            // rows were written.
            TDatosModelo otra;
            return LeerModelo(kFicheroModelo390, Maestro390(), kClave390, otra) &&
                   !LeerCasillas390(kFicheroCasillas390, kClaveCasillas390).Importes.isEmpty();
        });
}

// --- 303 ------------------------------------------------------------------

[[gnu::noinline]] bool Ventana303() {
    TFModelo303_2014 w(nullptr, [] { return Hoy(); });
    w.show();
    Procesar();
    // Insertar set means that the window did not land on the stored return; the timed road also
    // counts on its first page being the one shown.
    if (w.Barra1->Logica().Insertar || w.PaginaMostrada() != 1) {
        std::fprintf(stderr, "the stored 303 was not read\n");
        return false;
    }
    return w.GrabarConSalida(TSalidaModelo::Ninguna);
}

// Follows the same steps as VentanaAMano390, with the payment fields added and no page turning:
// the second panel is built but stays hidden.
[[gnu::noinline]] bool VentanaAMano303(TLogicaBarra& sinVentana) {
    TVentanaAMano v(bench::ClavesPeriodicasAMano());
    v.AnadirPago();
    // Pages 1 to 3 of the form stacked on the first panel, the activity
    // pages on the second.
    QList<TPaginaModelo*> paginas;
    QWidget* panel1 = new QWidget(v.Tableros);
    QWidget* panel2 = new QWidget(v.Tableros);
    // y is the top of the next page and ancho the widest so far. After a page 1000 high the next
    // one starts at 1006, leaving a gap of 6.
    int y = 0, ancho = 0;
    for (const char* maqueta : {"Pagina1", "Pagina2", "Pagina3"}) {
        auto* p = new TPaginaModelo(kProyecto303, kInforme303, maqueta, panel1);
        p->move(0, y);
        y += p->height() + 6;
        ancho = std::max(ancho, p->width());
        paginas << p;
    }
    panel1->setFixedSize(ancho, y);
    y = 0;
    for (const char* maqueta : {"Pagina4", "Pagina5"}) {
        auto* p = new TPaginaModelo(kProyecto303, kInforme303, maqueta, panel2);
        p->move(0, y);
        y += p->height() + 6;
        // The indexes matter below: 0 to 2 are pages 1 to 3 and 3 to 4 are pages 4 and 5.
        paginas << p;
    }
    panel2->hide();
    v.Tableros->setFixedSize(panel1->size());
    bench::TCajasAMano cajas;
    for (const TCasillaModelo& c : CasillasModelo303()) {
        // A field without a box name has no edit; its value stays in d as it was read.
        if (c.Caja.isEmpty())
            continue;
        // The pages are tried in the order 1, 3, 2 and the first that has the box takes it. The
        // break keeps it to one edit per field.
        for (TPaginaModelo* p : {paginas[0], paginas[2], paginas[1]}) {
            const QRect r = p->Caja(c.Caja);
            if (r.isEmpty())
                continue;
            auto* e = new QLineEdit(p);
            e->setGeometry(r);
            e->setAlignment(Qt::AlignRight);
            // Keeps the address of the table's entry, so the table must outlive cajas.
            cajas.append({&c, e});
            break;
        }
    }
    // Keyed by activity number and field, as in "3:EPI".
    QHash<QString, QLineEdit*> actividad;
    for (int n = 1; n <= kActividades303; ++n) {
        // Activities 1 and 2 sit on page 2, 3 and 4 on page 4, and later ones on page 5.
        TPaginaModelo* p = n <= 2 ? paginas[1] : n <= 4 ? paginas[3] : paginas[4];
        // Place of the activity on its page, 1 or 2: activity 3 gives 1 and activity 4 gives 2.
        const int i = (n - 1) % 2 + 1;
        for (const QString& campo : CamposActividad303()) {
            // Counts from 1 within the list of amounts. A field outside the list gives 0, which
            // CODAGR and EPI never use because their names are built without k. For activity 4 the
            // third amount becomes EtiModulo2_3.
            const int k = int(ImportesBorrador303().indexOf(campo)) + 1;
            const QString caja = campo == "CODAGR" ? QStringLiteral("EtiCodigo%1").arg(i)
                                 : campo == "EPI"  ? QStringLiteral("EtiEpigrafe%1").arg(i)
                                                   : QStringLiteral("EtiModulo%1_%2").arg(i).arg(k);
            auto* e = new QLineEdit(p);
            e->setGeometry(p->Caja(caja));
            actividad.insert(QString::number(n) + ":" + campo, e);
        }
    }

    EmpresaGrabada(kEmpresa);
    const TEmpresaModelo em = CargarEmpresaModelo(kEmpresa);
    TDatosModelo d;
    if (em.Codigo == 0 || !LeerModelo(kFicheroTablaModelo303, CasillasModelo303(), kClave303, d))
        return false;
    // Saved again below exactly as read here.
    TActividades303 a = LeerActividades303(kClave303);
    v.PonerClave(0, d.Clave.Ejercicio);
    v.PonerClave(1, d.Clave.Empresa);
    v.PonerClave(2, d.Clave.Periodo);
    v.PonerClave(3, d.Clave.TipoDeclaracion);
    v.Nombre->setText(em.Nombre);
    paginas[0]->Rotular("EtiNif", em.NIF);
    paginas[0]->Rotular("EtiNombre", em.Nombre);
    bench::MostrarCajasAMano(cajas, d);
    // The stored value counts from 1 and the list from 0, so 3 selects entry 2 and is collected as
    // 3 again. The max keeps an unset 0 from becoming -1, which would select nothing.
    v.FormaPago->setCurrentIndex(std::max(0, d.FormaPago - 1));
    v.Banco->setText(d.IBAN);
    v.NRC->setText(d.NRC);
    v.Mostrar(cajas.isEmpty() ? nullptr : cajas.first().second);

    bench::RecogerCajasAMano(cajas, d);
    // The texts are read and dropped, so that the cost of collecting them is in the time; the
    // lines that get saved come from a.
    for (QLineEdit* e : actividad)
        (void)e->text();
    d.FormaPago = v.FormaPago->currentIndex() + 1;
    d.IBAN = v.Banco->text().trimmed();
    d.NRC = v.NRC->text().trimmed();
    return bench::GrabarAMano(
        sinVentana, kFicheroTablaModelo303, CasillasModelo303(), d, Hoy(), [&] { GrabarActividades303(kClave303, a); },
        [&] {
            // Read into a fresh object so that d, which has just been saved, can't stand in for
            // the stored row.
            TDatosModelo otra;
            return LeerModelo(kFicheroTablaModelo303, CasillasModelo303(), kClave303, otra);
        });
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when the application object is built, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qa(argc, argv);
    bench::TProgramaInstalado programa;
    if (!programa.Abierto)
        return 1;
    TAplicacion& a = programa.a;
    TSecuenciaPrograma& s = programa.s;
    platform::DialogosGuion& dialogos = programa.dialogos;
    if (!AccesoDatos().AltaRegistroValores(
            kFicheroEmpresas, {kEmpresa},
            {"NIF", "COMPLE", "NOM", "PERFIS", "TIPEMP", "ACT", "EPI", "TIPACT", "TEL", "POB", "PRO", "POS", "VIA",
             "DIR", "NUM", "MODPAG", "CCC", "TIPREG"},
            {"12345678Z", "GARCIA PEREZ, JUAN", "GARCIA PEREZ", "JUAN", 1, "COMERCIO AL POR MENOR", "6521", 1,
             "934567890", "BARCELONA", "BARCELONA", 8001, "CL", "MAYOR", "5", kPagoAdeudo,
             "ES9121000418450200051332", 1})) {
        std::fprintf(stderr, "the company could not be stored\n");
        return 1;
    }
    EmpresaGrabada(kEmpresa);
    a.EmpresaActual = kEmpresa;
    // Set before the first window is built and left alone for the rest of the run.
    ParametrosActual().AnoTrimestrales = 2016;
    ParametrosActual().AnoAnuales = 2016;
    try {
        TDatosModelo d390;
        d390.Clave = kClave390;
        d390.FechaEmision = 20160718;
        // campos and valores run in parallel, name against value, so anything added to one needs
        // its partner in the other.
        QStringList campos{"DECANT"};
        QVariantList valores{QString()};
        bench::AnadirPagoYFecha(kFicheroModelo390, d390, campos, valores);
        if (!AccesoDatos().AltaRegistroValores(kFicheroModelo390, kClave390.Valores(), campos, valores))
            RechazarDatos(QStringLiteral("the 390 was not stored"));
        // The box rows go in under their own key, apart from the master row stored just above.
        GrabarCasillas390(kFicheroCasillas390, kClaveCasillas390, Llenas390());
        TDatosModelo d303;
        d303.Clave = kClave303;
        d303.FormaPago = kPagoAdeudo;
        d303.IBAN = "ES9121000418450200051332";
        d303.FechaEmision = 20160718;
        GrabarModelo(kFicheroTablaModelo303, CasillasModelo303(), d303);
    } catch (const TErrorDatos& e) {
        std::fprintf(stderr, "the returns could not be stored: %s\n", qPrintable(e.mensaje()));
        return 1;
    }

    // Built once, outside the timings, and shared by the two hand-built roads.
    TLogicaBarra sinVentana(9);
    // At least one round, since with none the starting 1e18 values would be printed as results.
    const int rondas = std::max(1, bench::Tamano(argc, argv, 1, 7, 2));
    double v390 = 1e18, m390 = 1e18, v303 = 1e18, m303 = 1e18;
    // Runs one road and keeps its time in mejor if it is the lowest so far. The clock is read
    // after the road has returned, so destroying its window counts; a failed road leaves mejor
    // untouched.
    const auto medir = [&](const char* que, const std::function<bool()>& camino, double& mejor) {
        QElapsedTimer t;
        t.start();
        if (!camino()) {
            std::fprintf(stderr, "%s did not read and save the stored return: %s\n", que,
                         qPrintable(dialogos.avisos().join(" / ")));
            return false;
        }
        mejor = std::min(mejor, ms(t));
        return true;
    };
    for (int ronda = 0; ronda < rondas; ++ronda) {
        // Clears events left over from the round before, so that they are not charged to the 390
        // window, which goes first.
        Procesar();
        // The || stops at the first road that fails, and the later ones of that round are not run.
        if (!medir("the 390 window", Ventana390, v390) ||
            !medir("the hand-built 390 window", [&] { return VentanaAMano390(sinVentana); }, m390) ||
            !medir("the 303 window", Ventana303, v303) ||
            !medir("the hand-built 303 window", [&] { return VentanaAMano303(sinVentana); }, m303))
            return 1;
    }
    std::printf("return 390 from 2014: the whole road, the window opened on a stored return with every box filled, "
                "its nine pages shown, saved and read again, in the return frame %.2f ms (information)\n",
                v390);
    std::printf("return 390 from 2014: the same road in a window built by hand for this return alone %.2f ms "
                "(information)\n",
                m390);
    // Divides the two best times, which may come from different rounds.
    std::printf("return 390 from 2014: the whole road in the return frame vs a window built by hand ... ratio %.2f "
                "(target 2)\n",
                v390 / m390);
    std::printf("return 303 from 2014: the whole road, the window opened on a stored return, its first page shown, "
                "saved and read again, in the return frame %.2f ms (information)\n",
                v303);
    std::printf("return 303 from 2014: the same road in a window built by hand for this return alone %.2f ms "
                "(information)\n",
                m303);
    std::printf("return 303 from 2014: the whole road in the return frame vs a window built by hand ... ratio %.2f "
                "(target 2)\n",
                v303 / m303);
    s.CierreBasedeDatos(a);
    return 0;
}
