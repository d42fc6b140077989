// Return 347 at size, side by side in one run on the installed SQLite set
// 001, best of 5 rounds each side:
//  - the gathering of the declared parties from 1,000,000 invoices of the
//    accounting books (with their collections and parties; 10,000 and then
//    100,000 parties), against one grouped SELECT that makes the same lines
//    with the same sums (the year, four quarters, cash collected, cash
//    criterion, property) over the same rows; both sides must agree on the
//    number of lines and their totals;
//  - opening the window on a stored declaration of 10,000 parties, against
//    reading the same master and lines through the data layer.
// Usage: QT_QPA_PLATFORM=offscreen bench_modelo347 [invoices] [declared lines]
// (default 1000000 and 10000; at the small size of bench/Tamano.h 5000 invoices
// of 500 and 5000 parties, and 300 lines)

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "app/Inicio.h"
#include "bar/BarraQt.h"
#include "bar/DetalleBarra.h"
#include "bench/BancoSqlite.h"
#include "bench/RaizInstalada.h"
#include "bench/Tamano.h"
#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Conexion.h"
#include "main/SecuenciaPrograma.h"
#include "platform/Dialogos.h"
#include "returns/informative/CalculoModelo347.h"
#include "returns/informative/VentanaModelo347.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const QVariantList kMaestro{2015, 1, 12};

void Tabla(int n, const QStringList& claves, const QStringList& campos) {
    TCatalogo& c = Catalogo();
    c.AnadirFichero(n, false, QString::number(n));
    auto anadir = [&](const QString& e, bool clave) {
        const QString nombre = e.section(':', 0, 0);
        const QChar t = e.section(':', 1).at(0);
        c.AnadirCampo(n, nombre, t == u'i' ? 2 : t == u'r' ? 14 : 1, t == u's' ? 40 : 0, clave);
    };
    for (const QString& k : claves)
        anadir(k, true);
    for (const QString& f : campos)
        anadir(f, false);
    TablaFicheros().CerrarTodos();
    QSqlDatabase db = QSqlDatabase::database(ObtenerAplicacion()->ConexionPrincipal);
    QSqlQuery q(db);
    const QString tabla = QString("001%1").arg(n, 3, 10, QChar('0'));
    q.exec("DROP TABLE \"" + tabla + "\"");
    TFichero f = *Catalogo().Definicion(n);
    f.stNombre = tabla;
    bench::CrearTabla(db, f);
}

// The books: `partes` parties, `facturas` invoices of 2015 over them (sales
// and purchases, a tenth under the cash criterion, a seventh property
// rentals), one collection for every fifth invoice (a third of them cash).
void Libros(int facturas, int partes) {
    Tabla(6, {"EJE:s", "SER:s", "COD:i"},
          {"FEC:i", "CLIPRO:s", "CIFCLI:s", "NOMCLI:s", "TOTFAC:r", "CUORET:r", "ASITIP:i", "TRAINM:s", "TIPFAC:i",
           "TIPRET:i", "DUV:r", "SUB:s", "SUB2:s", "IMPCOB:r", "DOB:s", "NO347:s"});
    Tabla(76, {"EJE:s", "SER:s", "DOC:i", "LIN:i"}, {"FECPAG:i", "IMPPAG:r", "METPAG:s"});
    Tabla(415, {"COD:s"}, {"TIPIDE:i", "NO347:s", "GEN:s", "NIF:s", "NOM:s", "POS:i", "TIP:i", "PAI:s", "MAIL:s"});
    QSqlDatabase db = QSqlDatabase::database(ObtenerAplicacion()->ConexionPrincipal);
    db.transaction();
    QSqlQuery p(db);
    p.prepare("INSERT INTO \"001415\" (\"COD\", \"TIPIDE\", \"NIF\", \"NOM\", \"POS\", \"TIP\", \"PAI\") "
              "VALUES (?, 1, ?, ?, 28013, ?, 'ES')");
    for (int i = 0; i < partes; ++i) {
        p.addBindValue(QStringLiteral("P%1").arg(i));
        p.addBindValue(QStringLiteral("B%1").arg(i, 8, 10, QChar('0')));
        p.addBindValue(QStringLiteral("PARTE %1").arg(i));
        p.addBindValue(i % 2 + 1);
        p.exec();
    }
    QSqlQuery f(db);
    f.prepare("INSERT INTO \"001006\" (\"EJE\", \"SER\", \"COD\", \"FEC\", \"CLIPRO\", \"TOTFAC\", \"CUORET\", "
              "\"ASITIP\", \"TIPFAC\", \"TIPRET\", \"DUV\", \"SUB2\", \"IMPCOB\", \"DOB\", \"NO347\", \"TRAINM\") "
              "VALUES ('2015', 'A', ?, ?, ?, ?, 0, ?, 0, 0, 0, ?, ?, '', '', ?)");
    QSqlQuery c(db);
    c.prepare("INSERT INTO \"001076\" (\"EJE\", \"SER\", \"DOC\", \"LIN\", \"FECPAG\", \"IMPPAG\", \"METPAG\") "
              "VALUES ('2015', 'A', ?, 1, ?, ?, ?)");
    for (int i = 1; i <= facturas; ++i) {
        const int parte = i % partes;
        const int fecha = 20150000 + (1 + i % 12) * 100 + 1 + i % 28;
        const double total = 100 + i % 900;
        f.addBindValue(i);
        f.addBindValue(fecha);
        f.addBindValue(QStringLiteral("P%1").arg(parte));
        f.addBindValue(total);
        f.addBindValue(parte % 2 + 1);
        f.addBindValue(i % 10 == 0 ? "*" : "");
        f.addBindValue(total);
        f.addBindValue(i % 7 == 0 ? "*" : ""); // a property rental
        f.exec();
        if (i % 5 == 0) {
            c.addBindValue(i);
            c.addBindValue(std::min(fecha + 10, 20151231));
            c.addBindValue(total);
            c.addBindValue(i % 15 == 0 ? "*" : "");
            c.exec();
        }
    }
    db.commit();
    // A row that could not be written (a full disk) makes the run meaningless.
    if (!p.lastError().text().isEmpty() || !f.lastError().text().isEmpty() || !c.lastError().text().isEmpty()) {
        std::fprintf(stderr, "the books could not be written: %s\n",
                     qPrintable(p.lastError().text() + f.lastError().text() + c.lastError().text()));
        std::exit(1);
    }
}

// What the lines add up to: their number and the totals of the year, the
// cash and the property amounts (rounded to cents).
struct TSumas {
    int lineas = 0;
    double anual = 0, caja = 0, inmuebles = 0;
    bool operator==(const TSumas& o) const {
        return lineas == o.lineas && std::llround(anual * 100) == std::llround(o.anual * 100) &&
               std::llround(caja * 100) == std::llround(o.caja * 100) &&
               std::llround(inmuebles * 100) == std::llround(o.inmuebles * 100);
    }
};

// The same sums in one grouped statement over the same books and conditions:
// one row per line (the party's NIF and the line's key, as the gathering
// decides them), with the year's amount, the four quarters, the cash
// collected, the cash-criterion amount and the property amounts of the year
// and of each quarter. The books have no invoice of the year before, so the
// year's invoices are all there is to read.
TSumas Agrupada() {
    QSqlQuery q(QSqlDatabase::database(ObtenerAplicacion()->ConexionPrincipal));
    q.setForwardOnly(true);
    q.exec("SELECT m.NIF, m.CLAVE, SUM(m.IMPORTE), "
           "SUM(CASE WHEN m.\"FEC\" < 20150401 THEN m.IMPORTE ELSE 0 END), "
           "SUM(CASE WHEN m.\"FEC\" >= 20150401 AND m.\"FEC\" < 20150701 THEN m.IMPORTE ELSE 0 END), "
           "SUM(CASE WHEN m.\"FEC\" >= 20150701 AND m.\"FEC\" < 20151001 THEN m.IMPORTE ELSE 0 END), "
           "SUM(CASE WHEN m.\"FEC\" >= 20151001 THEN m.IMPORTE ELSE 0 END), "
           "SUM(m.MET), SUM(CASE WHEN m.CAJA = 1 THEN m.COBRADO ELSE 0 END), "
           "SUM(CASE WHEN m.INM = 1 THEN m.IMPORTE ELSE 0 END), "
           "SUM(CASE WHEN m.INM = 1 AND m.\"FEC\" < 20150401 THEN m.IMPORTE ELSE 0 END), "
           "SUM(CASE WHEN m.INM = 1 AND m.\"FEC\" >= 20150401 AND m.\"FEC\" < 20150701 THEN m.IMPORTE ELSE 0 END), "
           "SUM(CASE WHEN m.INM = 1 AND m.\"FEC\" >= 20150701 AND m.\"FEC\" < 20151001 THEN m.IMPORTE ELSE 0 END), "
           "SUM(CASE WHEN m.INM = 1 AND m.\"FEC\" >= 20151001 THEN m.IMPORTE ELSE 0 END) "
           "FROM (SELECT f.\"FEC\", COALESCE(f.\"TOTFAC\", 0) + COALESCE(f.\"CUORET\", 0) - COALESCE(f.\"DUV\", 0) "
           "AS IMPORTE, COALESCE(c.\"TOTAL\", 0) AS COBRADO, COALESCE(c.\"MET\", 0) AS MET, "
           "CASE WHEN TRIM(f.\"SUB2\") = '*' THEN 1 ELSE 0 END AS CAJA, "
           "CASE WHEN TRIM(f.\"TRAINM\") = '*' THEN 1 ELSE 0 END AS INM, "
           "CASE WHEN TRIM(p.\"GEN\") = '*' THEN UPPER(TRIM(f.\"CIFCLI\")) "
           "WHEN p.\"TIPIDE\" = 2 THEN '*' || UPPER(TRIM(p.\"NIF\")) ELSE UPPER(TRIM(p.\"NIF\")) END AS NIF, "
           "CASE WHEN TRIM(f.\"SUB2\") = '*' THEN f.\"ASITIP\" || '' "
           "WHEN f.\"ASITIP\" = 2 AND f.\"TIPFAC\" IN (6, 13) THEN '3' WHEN f.\"ASITIP\" = 10 THEN TRIM(f.\"SUB\") "
           "WHEN p.\"TIP\" = 1 OR (COALESCE(p.\"TIP\", 0) <> 2 AND f.\"ASITIP\" = 1) THEN 'B' ELSE 'A' END AS CLAVE "
           "FROM \"001006\" f LEFT JOIN \"001415\" p ON p.\"COD\" = f.\"CLIPRO\" "
           "LEFT JOIN (SELECT \"EJE\", \"SER\", \"DOC\", SUM(\"IMPPAG\") AS \"TOTAL\", "
           "SUM(CASE WHEN TRIM(\"METPAG\") = '*' THEN \"IMPPAG\" ELSE 0 END) AS \"MET\" FROM \"001076\" "
           "WHERE \"FECPAG\" >= 20150101 AND \"FECPAG\" <= 20151231 GROUP BY \"EJE\", \"SER\", \"DOC\") c "
           "ON c.\"EJE\" = f.\"EJE\" AND c.\"SER\" = f.\"SER\" AND c.\"DOC\" = f.\"COD\" "
           "WHERE f.\"FEC\" >= 20150101 AND f.\"FEC\" <= 20151231 AND f.\"ASITIP\" IN (1, 2, 10) "
           "AND (f.\"TIPRET\" <= 0 OR f.\"TIPRET\" = 3 OR f.\"TIPRET\" IS NULL) "
           "AND (f.\"DOB\" = '' OR f.\"DOB\" = ' ' OR f.\"DOB\" IS NULL) "
           "AND (f.\"TIPFAC\" NOT IN (2, 3, 7) OR f.\"TIPFAC\" IS NULL) "
           "AND (f.\"NO347\" = '' OR f.\"NO347\" IS NULL) "
           "AND (f.\"ASITIP\" <> 2 OR f.\"TIPFAC\" IS NULL OR f.\"TIPFAC\" <> 8) "
           "AND (p.\"NO347\" IS NULL OR TRIM(p.\"NO347\") <> '*')) m "
           "GROUP BY m.NIF, m.CLAVE");
    TSumas r;
    while (q.next()) {
        ++r.lineas;
        r.anual += q.value(2).toDouble();
        r.caja += q.value(8).toDouble();
        r.inmuebles += q.value(9).toDouble();
    }
    return r;
}

TSumas Calculo() {
    TCalculo347 c;
    c.Ejercicio = 2015;
    c.Empresa = 12;
    TSumas r;
    for (const TLineaCalculo347& l : CalcularContabilidad347(c, false)) {
        ++r.lineas;
        r.anual += l.DUV;
        r.caja += l.IMPCAJ;
        r.inmuebles += l.SUJIVA;
    }
    return r;
}

[[gnu::noinline]] int Ventana() {
    TFModelo347 w(nullptr, [] { return QDate(2016, 7, 18); });
    w.show();
    QApplication::processEvents();
    QApplication::processEvents();
    if (w.Barra1->Logica().Insertar)
        return -1;
    return w.Lineas().Lineas.RecordCount();
}

[[gnu::noinline]] int CapaDeDatos() {
    EmpresaGrabada(12);
    if (CargarEmpresaModelo(12).Codigo == 0 || !BuscarClave3(kFicheroMaestro347, 2015, 1, 12))
        return -1;
    for (const char* c : {"FECEMI", "DECANT", "FECFIC", "GRA347"})
        LeerCampo(kFicheroMaestro347, QString(c));
    TDetalleLineas d(AccesoDatos(), kFicheroDeclarados347);
    d.Cargar(kMaestro);
    TDetalleLineas i(AccesoDatos(), kFicheroInmuebles347);
    i.Cargar(kMaestro);
    return d.Lineas.RecordCount();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qa(argc, argv);
    const int facturas = std::max(100, bench::Tamano(argc, argv, 1, 1000000, 5000));
    const int n = std::max(1, bench::Tamano(argc, argv, 2, 10000, 300));
    bench::TProgramaInstalado programa;
    if (!programa.Abierto)
        return 1;
    TAplicacion& a = programa.a;
    TSecuenciaPrograma& s = programa.s;
    platform::DialogosGuion& dialogos = programa.dialogos;
    // The exercises the installed version serves, as the main window sets
    // them after the open: the window proposes and takes only those.
    s.InicializarParametros(a, LimitesEjercicios(a.VersionPrograma));
    if (!AccesoDatos().AltaRegistroValores(kFicheroEmpresas, {12}, {"NIF", "COMPLE", "TIPREG"},
                                           {"B12345674", "TALLERES UNO, S.L.", 1}) ||
        !AccesoDatos().AltaRegistroValores(kFicheroMaestro347, kMaestro, {"FECEMI"}, {20160131})) {
        std::fprintf(stderr, "the company or the declaration could not be stored\n");
        return 1;
    }
    EmpresaGrabada(12);
    a.EmpresaActual = 12;
    {
        TTransaccion tr(a.ConexionPrincipal);
        for (int l = 1; l <= n; ++l)
            AccesoDatos().AltaRegistroValores(
                kFicheroDeclarados347, {2015, 1, 12, l + 1},
                {"TIP", "NIF", "NOM", "PRO", "DUV", "IMP1", "IMP2", "IMP3", "IMP4", "SEG", "LOC"},
                {l % 2 ? "A" : "B", QStringLiteral("B%1").arg(l, 8, 10, QChar('0')), QStringLiteral("PARTE %1").arg(l),
                 28, 4000.0 + l, 1000.0, 1000.0, 1000.0, 1000.0 + l, "", ""});
        tr.Confirmar();
    }
    double ventana = 1e18, datos = 1e18;
    // The gathering with the books of a small and of a large office.
    for (const int partes : bench::Pequeno() ? QList<int>{500, 5000} : QList<int>{10000, 100000}) {
        Libros(facturas, partes);
        double calculo = 1e18, agrupada = 1e18;
        TSumas lineas, grupos;
        for (int ronda = 0; ronda < 5; ++ronda) {
            QElapsedTimer t;
            t.start();
            lineas = Calculo();
            calculo = std::min(calculo, bench::ms(t));
            t.start();
            grupos = Agrupada();
            agrupada = std::min(agrupada, bench::ms(t));
            // Both sides must have made the same lines with the same sums.
            if (lineas.lineas <= 0 || !(lineas == grupos)) {
                std::fprintf(stderr,
                             "the gathering gave %d lines (%.2f, cash %.2f, property %.2f), the grouped select %d "
                             "rows (%.2f, cash %.2f, property %.2f)\n",
                             lineas.lineas, lineas.anual, lineas.caja, lineas.inmuebles, grupos.lineas, grupos.anual,
                             grupos.caja, grupos.inmuebles);
                return 1;
            }
        }
        std::printf("return 347 gathered from %d invoices of %d parties (%d lines) %.1f ms vs one grouped select "
                    "(%d rows) %.1f ms ... ratio %.2f (target 1.5)\n",
                    facturas, partes, lineas.lineas, calculo, grupos.lineas, agrupada, calculo / agrupada);
    }
    for (int ronda = 0; ronda < 5; ++ronda) {
        QElapsedTimer t;
        t.start();
        if (Ventana() != n) {
            std::fprintf(stderr, "the window did not open the %d parties: %s\n", n,
                         qPrintable(dialogos.avisos().join(" / ")));
            return 1;
        }
        ventana = std::min(ventana, bench::ms(t));
        t.start();
        if (CapaDeDatos() != n) {
            std::fprintf(stderr, "the data layer did not read the %d parties\n", n);
            return 1;
        }
        datos = std::min(datos, bench::ms(t));
    }
    std::printf("return 347 with %d parties: open the window %.1f ms vs the same rows through the data layer %.1f "
                "ms ... ratio %.2f (target 2)\n",
                n, ventana, datos, ventana / datos);
    s.CierreBasedeDatos(a);
    return 0;
}
