// Speed and memory of lists written as spreadsheets: a 100,000-row list of a
// table (code, name, date, amount with a total) to .xlsx through the list
// engine, against libxlsxwriter alone writing the same cells (the same
// query, the same typed cells and formats, the same total formula) in its
// constant-memory mode; and the peak memory of the list at 10,000 and
// 100,000 rows, flat because the rows stream to the file.
//
// Each memory figure is measured in a child process of its own (the peak of
// the list alone: the process's peak is reset after the table is filled).
// Times are the best of three runs.
//
// Run: build/bench/bench_hoja [rows]   (default 100000; 2000 at the small size of
// bench/Tamano.h). Both files must hold the same rows.

#include "bench/BancoSqlite.h"
#include "bench/Memoria.h"
#include "bench/Tamano.h"
#include "opening/Catalogo.h"
#include "platform/Dialogos.h"
#include "reports/Informe.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QProcess>

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>

namespace {

// File 5 (EMP key; NOM, FEC, IMP) with n rows.
struct Entorno {
    bench::TBancoSqlite banco{"bench"};
    QTemporaryDir dir;
    explicit Entorno(int n) {
        ObtenerAplicacion()->GuardarOffice = true;
        ObtenerAplicacion()->RutaOffice = dir.path();
        TCatalogo& c = Catalogo();
        c.Vaciar();
        c.AnadirFichero(5, false, "Movimientos");
        c.AnadirCampo(5, "EMP", 2, 0, true);
        c.AnadirCampo(5, "NOM", 1, 40, false);
        c.AnadirCampo(5, "FEC", 4, 0, false);
        c.AnadirCampo(5, "IMP", 14, 0, false);
        QSqlDatabase db = banco.Base();
        TFichero f = *c.Definicion(5);
        f.stNombre = "001005";
        bench::CrearTabla(db, f);
        db.transaction();
        QSqlQuery q(db);
        q.prepare("INSERT INTO \"001005\" (EMP, NOM, FEC, IMP) VALUES (?, ?, ?, ?)");
        for (int i = 0; i < n; ++i) {
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("EMPRESA DE PRUEBA %1 S.L.").arg(i));
            q.addBindValue(20240101 + i % 28);
            q.addBindValue(i * 1.25);
            q.exec();
        }
        db.commit();
    }
};

// The dialogs of a benchmark show and keep nothing.
struct SinDialogos : platform::ServicioDialogos {
    SinDialogos() { anterior = platform::instalarDialogos(this); }
    ~SinDialogos() override { platform::instalarDialogos(anterior); }
    void abrirMensajeProceso(const QString&, bool) override {}
    bool actualizarMensajeProceso(const QString&) override { return false; }
    void cerrarMensajeProceso() override {}
    void aviso(const QString& l1, const QString& l2) override {
        if (!l1.startsWith("El fichero excel"))
            std::fprintf(stderr, "%s %s\n", qPrintable(l1), qPrintable(l2));
    }
    void ventanaInformacion(const QString&, int, int) override {}
    bool confirmar(const QString&, const QString&, bool s) override { return s; }
    platform::ServicioDialogos* anterior = nullptr;
};

double Lista(const QString& titulo) {
    TInforme i;
    i.Fichero = 5;
    i.Titulo = titulo;
    i.Cabecera = {QString::fromUtf8("{1}1{4}EMP{5}Código{7}1{9}2"), "{1}1{4}NOM{5}Nombre{7}100{9}1",
                  "{1}1{4}FEC{5}Fecha{7}500{9}4", "{1}1{4}IMP{5}Importe{7}700{9}14{25}*"};
    i.Inicializar();
    QElapsedTimer t;
    t.start();
    if (!i.Listar(kSalidaHoja, "EMP")) {
        std::fprintf(stderr, "list failed: %s\n", qPrintable(i.ErrorListado()));
        std::exit(1);
    }
    return bench::ms(t);
}

// libxlsxwriter alone: the same rows, cells and formats.
double Base(const QString& ruta) {
    QElapsedTimer t;
    t.start();
    lxw_workbook_options o{};
    o.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(ruta).constData(), &o);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Datos");
    lxw_format* titulo = workbook_add_format(wb);
    format_set_bold(titulo);
    format_set_font_size(titulo, 14);
    format_set_font_color(titulo, 0x0000FF);
    lxw_format* cabecera = workbook_add_format(wb);
    format_set_bold(cabecera);
    format_set_italic(cabecera);
    format_set_underline(cabecera, LXW_UNDERLINE_SINGLE);
    format_set_font_color(cabecera, 0xFF0000);
    lxw_format* fecha = workbook_add_format(wb);
    format_set_num_format(fecha, "dd/mm/yyyy");
    lxw_format* importe = workbook_add_format(wb);
    format_set_num_format(importe, "#,##0.00");
    format_set_align(importe, LXW_ALIGN_RIGHT);
    worksheet_set_column(ws, 1, 1, 30, nullptr);
    worksheet_write_string(ws, 1, 0, "Base", titulo);
    const char* titulos[] = {"Código", "Nombre", "Fecha", "Importe"};
    for (int c = 0; c < 4; ++c)
        worksheet_write_string(ws, 3, lxw_col_t(c), titulos[c], cabecera);
    QSqlQuery q(QSqlDatabase::database("bench"));
    q.setForwardOnly(true);
    q.exec("SELECT EMP, NOM, FEC, IMP FROM \"001005\" ORDER BY EMP");
    lxw_row_t fila = 5;
    double suma = 0;
    const QDate origen(1899, 12, 30);
    while (q.next()) {
        worksheet_write_number(ws, fila, 0, q.value(0).toInt(), nullptr);
        worksheet_write_string(ws, fila, 1, q.value(1).toString().toUtf8().constData(), nullptr);
        const int f = q.value(2).toInt();
        worksheet_write_number(ws, fila, 2, double(origen.daysTo(QDate(f / 10000, f / 100 % 100, f % 100))), fecha);
        const double v = q.value(3).toDouble();
        worksheet_write_number(ws, fila, 3, v, importe);
        suma += v;
        ++fila;
    }
    worksheet_write_formula_num(ws, fila + 1, 3, QString("SUM(D6:D%1)").arg(fila).toUtf8().constData(), nullptr,
                                suma);
    workbook_close(wb);
    return bench::ms(t);
}

// The rows of a workbook's first sheet (the "<row" elements of its part).
int FilasHoja(const QString& ruta) {
    int e = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY, &e);
    if (!z)
        return -1;
    QByteArray xml;
    if (zip_file_t* f = zip_fopen(z, "xl/worksheets/sheet1.xml", 0)) {
        char buf[1 << 16];
        for (zip_int64_t n; (n = zip_fread(f, buf, sizeof buf)) > 0;)
            xml.append(buf, qsizetype(n));
        zip_fclose(f);
    }
    zip_discard(z);
    return xml.isEmpty() ? -1 : int(xml.count("<row "));
}

int Medir(int n) {
    Entorno e(n);
    SinDialogos d;
    ReiniciarPico();
    const long antes = PicoMemoriaKB();
    Lista("Medida");
    std::printf("%ld %ld\n", PicoMemoriaKB(), antes);
    return 0;
}

long MedirEnHijo(const QString& programa, int n) {
    QProcess p;
    p.start(programa, {"--medir", QString::number(n)});
    p.waitForFinished(-1);
    const QList<QByteArray> v = p.readAllStandardOutput().trimmed().split(' ');
    return v.size() == 2 ? v[0].toLong() - v[1].toLong() : -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "--medir")
        return Medir(args[2].toInt());
    const int filas = std::max(10, bench::Tamano(argc, argv, 1, 100000, 2000));
    double lista = 1e30, base = 1e30;
    {
        Entorno e(filas);
        SinDialogos d;
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            lista = std::min(lista, Lista("Lista"));
            base = std::min(base, Base(QDir(e.dir.path()).filePath("base.xlsx")));
        }
        std::printf("list of %d rows to .xlsx: %.0f ms (%lld bytes); libxlsxwriter alone: %.0f ms (%lld bytes)\n",
                    filas, lista, QFileInfo(QDir(e.dir.path()).filePath("Lista.xlsx")).size(), base,
                    QFileInfo(QDir(e.dir.path()).filePath("base.xlsx")).size());
        // Both workbooks hold every row of the table (and the same others).
        const int enLista = FilasHoja(QDir(e.dir.path()).filePath("Lista.xlsx"));
        const int enBase = FilasHoja(QDir(e.dir.path()).filePath("base.xlsx"));
        if (enLista != enBase || enLista < filas) {
            std::fprintf(stderr, "the list's sheet has %d rows, libxlsxwriter's %d, for %d rows of the table\n",
                         enLista, enBase, filas);
            return 1;
        }
    }
    std::printf("list to .xlsx vs libxlsxwriter alone ... ratio %.2f (target 2)\n", lista / base);
    const long m10 = MedirEnHijo(app.applicationFilePath(), filas / 10);
    const long m100 = MedirEnHijo(app.applicationFilePath(), filas);
    if (m10 < 0 || m100 < 0) {
        std::fprintf(stderr, "a measured list did not end normally\n");
        return 1;
    }
    std::printf("peak memory of the list: %d rows %ld kB, %d rows %ld kB\n", filas / 10, m10, filas, m100);
    std::printf("peak memory %d rows vs %d rows ... ratio %.2f (target 1.5)\n", filas, filas / 10,
                double(m100) / double(std::max(1L, m10)));
    return 0;
}
