// Speed and memory of the list engine: a 100,000-row list of a table (four
// columns, grouped by year with totals) to PDF, against writing the same text
// lines at the same places with QPdfWriter alone; the peak memory of the
// list at 10,000 and 100,000 rows, which stays flat because the pages are
// written as they fill; and the peak memory of the screen preview of the
// list (laid out, shown on its first and its last page) at 100,000 rows
// against 1,000 rows, flat because the preview keeps its pages in a file
// and holds only the one it shows.
//
// Each memory figure is measured in a child process of its own (the peak of
// the list alone: the process's peak is reset after the table is filled).
// Times are the best of three runs.
//
// Run: build/bench/bench_informe [rows]   (default 100000; 2000 at the small size
// of bench/Tamano.h). Every list must lay out the same pages.

#include "bench/Tamano.h"

#include "app/Aplicacion.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/Sentencias.h"
#include "platform/paginas/Paginas.h"
#include "reports/Informe.h"
#include "reports/VentanaPreview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>

using Reloj = std::chrono::steady_clock;

namespace {

double Segundos(Reloj::time_point a, Reloj::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

long KbEstado(const char* clave) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(clave))
            return l.mid(qstrlen(clave)).trimmed().split(' ').first().toLong();
    return 0;
}

void ReiniciarPico() {
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

QString Nombre(int k) { return QStringLiteral("EMPRESA DE PRUEBA %1 S.L.").arg(k); }

// A set with file 5 (ANO, EMP, PER keys; NOM; IMP) holding n rows.
struct Entorno {
    QTemporaryDir dir;
    std::unique_ptr<TAplicacion> app;
    explicit Entorno(int n) {
        app = std::make_unique<TAplicacion>();
        app->FBDatos = "001";
        app->Moneda = MoEuros;
        app->ConexionPrincipal = "bench";
        app->RutaTemporales = dir.filePath("TEMP");
        AbrirConexionSQLite("bench", dir.filePath("001.sqlite"));
        TCatalogo& c = Catalogo();
        c.Vaciar();
        c.AnadirFichero(5, false, "Modelos");
        c.AnadirCampo(5, "ANO", 2, 0, true);
        c.AnadirCampo(5, "EMP", 2, 0, true);
        c.AnadirCampo(5, "PER", 1, 2, true);
        c.AnadirCampo(5, "NOM", 1, 40, false);
        c.AnadirCampo(5, "IMP", 14, 0, false);
        QSqlDatabase db = QSqlDatabase::database("bench");
        TFichero f = *c.Definicion(5);
        f.stNombre = "001005";
        QSqlQuery q(db);
        q.exec(TextoCrearTabla(db.driver(), DialectoDe(db), f));
        db.transaction();
        q.prepare("INSERT INTO \"001005\" (ANO, EMP, PER, NOM, IMP) VALUES (?, ?, ?, ?, ?)");
        for (int i = 0; i < n; ++i) {
            q.addBindValue(2020 + i / (n / 4 + 1));
            q.addBindValue(i);
            q.addBindValue(QString("%1T").arg(i % 4 + 1));
            q.addBindValue(Nombre(i));
            q.addBindValue(i * 1.25);
            q.exec();
        }
        db.commit();
    }
    ~Entorno() {
        TablaFicheros().CerrarTodos();
        app.reset();
        CerrarConexion("bench");
    }
};

void Disenar(TInforme& i) {
    i.Fichero = 5;
    i.Titulo = "Modelos presentados";
    i.Cabecera = {"{1}1{4}ANO{5}Ejercicio{7}1{9}2{3}1", "{1}1{4}EMP{5}Empresa{7}1{9}2{8}6",
                  "{1}1{4}PER{5}Periodo{7}100{9}1", "{1}1{4}NOM{5}Nombre{7}200{9}1",
                  "{1}1{4}IMP{5}Importe{7}800{9}14{16}*{25}*"};
    i.Inicializar();
}

// The engine's list to a PDF; returns seconds, and the pages in *paginas.
double ListarPdf(const QString& ruta, int* paginas) {
    TInforme i;
    Disenar(i);
    platform::SalidaPdf pdf(ruta);
    const auto t0 = Reloj::now();
    if (!i.ListarEn(pdf, "ANO,EMP")) {
        std::fprintf(stderr, "list failed: %s\n", qPrintable(i.ErrorListado()));
        return 1e30;
    }
    *paginas = i.TotalPaginas;
    return Segundos(t0, Reloj::now());
}

// The same text lines drawn with QPdfWriter alone: the rows read with a
// plain query, each value formatted the same way and drawn at the same
// place, the same number of lines per page.
double EscribirLineas(const QString& ruta, int lineasPorPagina) {
    const auto t0 = Reloj::now();
    QPdfWriter w(ruta);
    w.setResolution(300);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF());
    QPainter p(&w);
    QFont f("Arial");
    f.setPointSizeF(8);
    p.setFont(f);
    const double k = 300 / 25.4;
    QSqlQuery q(QSqlDatabase::database("bench"));
    q.setForwardOnly(true);
    q.exec("SELECT ANO, EMP, PER, NOM, IMP FROM \"001005\" ORDER BY ANO, EMP");
    int linea = 0;
    while (q.next()) {
        if (linea == lineasPorPagina) {
            w.newPage();
            linea = 0;
        }
        const double y = (20 + linea * 4.5) * k;
        p.drawText(QPointF(10 * k, y), QString("%1").arg(q.value(1).toInt(), 6, 10, QChar('0')));
        p.drawText(QPointF(28 * k, y), q.value(2).toString());
        p.drawText(QPointF(46 * k, y), q.value(3).toString());
        p.drawText(QPointF(154 * k, y), QLocale(QLocale::Spanish).toString(q.value(4).toDouble(), 'f', 2));
        ++linea;
    }
    p.end();
    return Segundos(t0, Reloj::now());
}

// Child process: peak memory of one list of n rows, in kB.
int Medir(int n) {
    Entorno e(n);
    ReiniciarPico();
    const long antes = KbEstado("VmRSS:");
    int paginas = 0;
    ListarPdf(e.dir.filePath("m.pdf"), &paginas);
    std::printf("%ld %ld %d\n", KbEstado("VmHWM:"), antes, paginas);
    return 0;
}

// Child process: peak memory of the preview of a list of n rows, in kB.
int MedirVista(int n) {
    Entorno e(n);
    ReiniciarPico();
    const long antes = KbEstado("VmRSS:");
    TInforme i;
    Disenar(i);
    auto paginas = std::make_unique<platform::ArchivoPaginas>(e.app->RutaTemporales);
    if (!i.ListarEn(*paginas, "ANO,EMP")) {
        std::fprintf(stderr, "list failed: %s\n", qPrintable(i.ErrorListado()));
        return 1;
    }
    {
        TVentanaPreview_2015 v(std::move(paginas), kSalidaPantalla, i.Titulo, QString(), QString());
        v.show();
        v.IrAPagina(i.TotalPaginas);
        v.IrAPagina(1);
        QCoreApplication::processEvents();
        std::printf("%ld %ld %d\n", KbEstado("VmHWM:"), antes, i.TotalPaginas);
    }
    return 0;
}

struct Pico {
    long pico = 0, base = 0;
    int paginas = 0;
};

Pico MedirEnHijo(const QString& programa, int n, const QString& modo = "--medir") {
    QProcess p;
    p.start(programa, {modo, QString::number(n)});
    p.waitForFinished(-1);
    const QList<QByteArray> v = p.readAllStandardOutput().trimmed().split(' ');
    Pico r;
    if (v.size() == 3) {
        r.pico = v[0].toLong();
        r.base = v[1].toLong();
        r.paginas = v[2].toInt();
    }
    return r;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "--medir")
        return Medir(args[2].toInt());
    if (args.size() == 3 && args[1] == "--medir-vista")
        return MedirVista(args[2].toInt());
    const int filas = std::max(100, bench::Tamano(argc, argv, 1, 100000, 2000));

    double motor = 1e30, base = 1e30;
    int paginas = 0;
    {
        Entorno e(filas);
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            motor = std::min(motor, ListarPdf(e.dir.filePath("motor.pdf"), &paginas));
            // as many lines per page as the engine's pages hold
            const int porPagina = (filas + qMax(1, paginas) - 1) / qMax(1, paginas);
            base = std::min(base, EscribirLineas(e.dir.filePath("base.pdf"), porPagina));
        }
    }
    if (motor >= 1e30 || paginas <= 0) {
        std::fprintf(stderr, "the list of %d rows laid out no page\n", filas);
        return 1;
    }
    std::printf("list of %d rows to PDF: %.2f s, %d pages; the same text lines with QPdfWriter alone: %.2f s\n",
                filas, motor, paginas, base);
    std::printf("list to PDF vs QPdfWriter text lines ... ratio %.2f (target 3)\n", motor / base);

    const Pico p10 = MedirEnHijo(app.applicationFilePath(), filas / 10);
    const Pico p100 = MedirEnHijo(app.applicationFilePath(), filas);
    if (p10.paginas <= 0 || p100.paginas != paginas) {
        std::fprintf(stderr, "the measured lists laid out %d and %d pages, the list %d\n", p10.paginas,
                     p100.paginas, paginas);
        return 1;
    }
    std::printf("peak memory of the list: %d rows %ld kB (%d pages), %d rows %ld kB (%d pages)\n",
                filas / 10, p10.pico - p10.base, p10.paginas, filas, p100.pico - p100.base, p100.paginas);
    std::printf("peak memory %d rows vs %d rows ... ratio %.2f (target 1.5)\n", filas, filas / 10,
                double(p100.pico - p100.base) / double(std::max(1L, p10.pico - p10.base)));

    const Pico v1 = MedirEnHijo(app.applicationFilePath(), filas / 100, "--medir-vista");
    const Pico v100 = MedirEnHijo(app.applicationFilePath(), filas, "--medir-vista");
    if (v1.paginas <= 0 || v100.paginas != paginas) {
        std::fprintf(stderr, "the previews laid out %d and %d pages, the list %d\n", v1.paginas, v100.paginas,
                     paginas);
        return 1;
    }
    std::printf("peak memory of the preview: %d rows %ld kB (%d pages), %d rows %ld kB (%d pages)\n",
                filas / 100, v1.pico - v1.base, v1.paginas, filas, v100.pico - v100.base, v100.paginas);
    std::printf("preview memory %d rows vs %d rows ... ratio %.2f (target 1.5)\n", filas, filas / 100,
                double(v100.pico - v100.base) / double(std::max(1L, v1.pico - v1.base)));
    return 0;
}
