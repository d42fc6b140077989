// Return 390 from the accounting product's invoice book at size, side by
// side in one run on one SQLite database, best of 5 rounds each side:
// the invoice import (the year before's cash-criterion check, the
// collections of the year, the issued and the received pass, the stored
// periodic returns) over 100,000 invoices of 2015 (issued and received,
// one to four lines, surcharges, a tenth under the cash criterion with a
// collection, some under the pro-rata), against one grouped SELECT that
// computes the same sums (every line's base, quota and surcharge by kind,
// direction, marks and rates, with each invoice's collections of the year)
// over the same rows.
// Usage: QT_QPA_PLATFORM=offscreen bench_importacion390 [invoices] (default
// 100000; 5000 at the small size of bench/Tamano.h)

#include "bench/BancoSqlite.h"
#include "bench/Tamano.h"
#include "returns/vat390/ImportacionContable390.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using bench::ms;

// Declares one file in the catalogue and creates its table from short texts of the form
// NAME:letter. Key fields are added before the others, and the catalogue must already have been
// emptied by the caller.
void Tabla(QSqlDatabase& db, int n, const QStringList& claves, const QStringList& campos) {
    TCatalogo& c = Catalogo();
    c.AnadirFichero(n, false, QString::number(n));
    auto anadir = [&](const QString& e, bool clave) {
        const QString nombre = e.section(':', 0, 0);
        const QChar t = e.section(':', 1).at(0);
        // The letter i gives type 2, r gives type 14 and anything else type 1; only s carries a
        // width. So "TOTFAC:r" becomes type 14 with width 0, and "SER:s" type 1 with width 40. An
        // entry without a letter after the colon would break the at(0) above.
        c.AnadirCampo(n, nombre, t == u'i' ? 2 : t == u'r' ? 14 : 1, t == u's' ? 40 : 0, clave);
    };
    for (const QString& k : claves)
        anadir(k, true);
    for (const QString& f : campos)
        anadir(f, false);
    TFichero f = *Catalogo().Definicion(n);
    // Pads the number to three digits, so 6 gives 001006 and 76 gives 001076, the names the INSERT
    // and SELECT texts use literally.
    f.stNombre = QString("001%1").arg(n, 3, 10, QChar('0'));
    bench::CrearTabla(db, f);
}

// Expands a prefix into its four numbered real fields: BIVA yields BIVA1:r to BIVA4:r, one per
// invoice line.
QStringList Cuatro(const char* prefijo) {
    QStringList l;
    for (int n = 1; n <= 4; ++n)
        l << QString("%1%2:r").arg(QLatin1String(prefijo)).arg(n);
    return l;
}

// Fills the invoices, their collections and the periodic results. Every value derives from the
// invoice number alone, with no randomness, so two runs of the same size measure identical data.
void Libro(QSqlDatabase& db, int facturas) {
    Catalogo().Vaciar();
    Tabla(db, kFacturasContabilidad390, {"EJE:s", "SER:s", "COD:i"},
          QStringList{"FEC:i", "ASITIP:i", "DOB:s", "TIPFAC:i", "SUB2:s", "TOTFAC:r", "IMPCOB:r", "PROIVA:s", "IMP2:r"} +
              Cuatro("BIVA") + Cuatro("PIVA") + Cuatro("CIVA") + Cuatro("BREC") + Cuatro("PREC") + Cuatro("CREC"));
    Tabla(db, kCobrosContabilidad390, {"EJE:s", "SER:s", "DOC:i", "LIN:i"}, {"FECPAG:i", "IMPPAG:r"});
    Tabla(db, kResultadosContabilidad390, {"ANO:i", "PER:i", "TIPDEC:i"},
          {"IMPING:r", "IMPDEV:r", "IMPCOM:r", "CAS67:r", "CAS44:r", "CAS34:r", "PRO4:r", "PRO7:r", "PRO8:r",
           "PRO10:r", "PRO16:r", "PRO18:r", "PRO21:r"});
    // One transaction around all the inserts; otherwise SQLite would commit each row on its own
    // and filling the book would take far longer.
    db.transaction();
    QSqlQuery f(db);
    // The order of the placeholders is the order in which `v` is built below: nine header values,
    // five for the first line including its surcharge, then three for each of the other lines.
    f.prepare("INSERT INTO \"001006\" (\"EJE\", \"SER\", \"COD\", \"FEC\", \"ASITIP\", \"DOB\", \"TIPFAC\", \"SUB2\", "
              "\"TOTFAC\", \"IMPCOB\", \"PROIVA\", \"IMP2\", \"BIVA1\", \"PIVA1\", \"CIVA1\", \"CREC1\", \"PREC1\", "
              "\"BIVA2\", \"PIVA2\", \"CIVA2\", \"BIVA3\", \"PIVA3\", \"CIVA3\", \"BIVA4\", \"PIVA4\", \"CIVA4\") "
              "VALUES ('2015', ?, ?, ?, ?, '', ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QSqlQuery c(db);
    c.prepare("INSERT INTO \"001076\" (\"EJE\", \"SER\", \"DOC\", \"LIN\", \"FECPAG\", \"IMPPAG\") "
              "VALUES ('2015', ?, ?, 1, ?, ?)");
    const double tipos[] = {21, 10, 4, 0, 21, 21};
    const int clases[] = {0, 0, 1, 0, 2, 4, 0, 3, 6, 9, 0, 7};
    for (int i = 1; i <= facturas; ++i) {
        // Remainders 0, 1 and 2 are issued and 3 and 4 received, so three invoices in five are
        // issued.
        const bool emitida = i % 5 < 3;
        const QString serie = emitida ? "V" : "R";
        // Builds a yyyymmdd integer: invoice 1 falls in month 2, day 2, giving 20150202. Days stop
        // at 28, so the date exists in any month.
        const int fecha = 20150000 + (1 + i % 12) * 100 + 1 + i % 28;
        const bool caja = i % 10 == 0;
        const int lineas = 1 + i % 4;
        double total = 0;
        QVariantList v{serie, i, fecha, emitida ? 1 : 2, clases[i % 12], caja ? "*" : ""};
        QVariantList l;
        for (int n = 0; n < 4; ++n) {
            // Lines beyond the invoice's count get a zero base, and with it a zero quota, which is
            // what the grouped select filters out. Used lines range from 10 to 999.
            const double base = n < lineas ? 10.0 + (i * 7 + n * 13) % 990 : 0.0;
            const double tipo = tipos[(i + n) % 6];
            // Multiplying by the percentage and rounding before dividing by 100 leaves the quota
            // in whole cents: 17 at 10 gives 170, so 1.70.
            const double cuota = std::round(base * tipo) / 100;
            total += base + cuota;
            l << base << tipo << cuota;
            // Only the first line can bear a surcharge, on issued invoices whose number is a
            // multiple of 7. Invoice 7 has a base of 59, and 59 at 5.2 is 306.8, rounded to 307,
            // so 3.07. The amount goes before the rate, as in the column list.
            if (n == 0)
                l << (emitida && i % 7 == 0 ? std::round(base * 5.2) / 100 : 0.0) << (emitida && i % 7 == 0 ? 5.2 : 0.0);
        }
        total = std::round(total * 100) / 100;
        // Cash-criterion invoices are stored with nothing collected, because their money arrives
        // as a row in the collections table; the others count as collected in full.
        v << total << (caja ? 0.0 : total) << (!emitida && i % 9 == 0 ? "*" : "") << l;
        for (const QVariant& x : v)
            f.addBindValue(x);
        f.exec();
        if (caja) {
            c.addBindValue(serie);
            c.addBindValue(i);
            c.addBindValue(std::min(fecha + 20, 20151231));
            // Multiples of 20 are collected in full and the remaining cash invoices by half, to
            // the cent: a total of 18.70 gives 935 / 100 = 9.35. This makes both sides handle
            // partial collections.
            c.addBindValue(i % 20 == 0 ? total : std::round(total * 50) / 100);
            c.exec();
        }
    }
    QSqlQuery p(db);
    for (int per = 1; per <= 4; ++per)
        p.exec(QString("INSERT INTO \"001440\" (\"ANO\", \"PER\", \"TIPDEC\", \"IMPING\", \"CAS44\", \"PRO21\") "
                       "VALUES (2015, %1, 1, 100, 2, 1)")
                   .arg(per));
    db.commit();
    if (!f.lastError().text().isEmpty() || !c.lastError().text().isEmpty()) {
        std::fprintf(stderr, "the book could not be written: %s\n",
                     qPrintable(f.lastError().text() + c.lastError().text()));
        std::exit(1);
    }
}

// The same sums in one grouped statement: each line of the year's invoices
// with its invoice's collections of the year, summed by what decides the
// boxes.
int Agrupada(QSqlDatabase& db) {
    QString lineas;
    for (int n = 1; n <= 4; ++n) {
        if (n > 1)
            lineas += " UNION ALL ";
        // Turns the four line slots of an invoice into separate rows, so they can be grouped by
        // rate. UNION ALL matters: a plain UNION would merge two equal lines of one invoice and
        // lose their amounts.
        lineas += QString("SELECT \"EJE\", \"SER\", \"COD\", \"ASITIP\", \"TIPFAC\", \"SUB2\", \"PROIVA\", \"IMP2\", "
                          "\"TOTFAC\", \"PIVA%1\" AS P, \"PREC%1\" AS PR, \"BIVA%1\" AS B, \"CIVA%1\" AS C, "
                          "\"CREC%1\" AS CR, \"BREC%1\" AS BR FROM \"001006\" WHERE \"FEC\" >= 20150101 AND "
                          "\"FEC\" <= 20151231 AND (\"DOB\" = '' OR \"DOB\" = ' ' OR \"DOB\" IS NULL) AND "
                          "(\"BIVA%1\" <> 0 OR \"CIVA%1\" <> 0)")
                      .arg(n);
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Collections are summed per invoice before the join, since joining them singly would repeat
    // the invoice's lines. The LEFT JOIN keeps invoices without collections, counted as 0. The
    // collected share is proportional: a base of 100 in a total of 121 with 60.50 collected
    // contributes 50. The CASE avoids dividing by a zero total.
    q.exec("SELECT l.\"ASITIP\", l.\"TIPFAC\", l.\"SUB2\", l.\"PROIVA\", l.P, l.PR, SUM(l.B), SUM(l.C), SUM(l.CR), "
           "SUM(CASE WHEN l.CR <> 0 THEN COALESCE(NULLIF(l.BR, 0), l.B) ELSE 0 END), "
           "SUM(CASE WHEN l.\"TOTFAC\" <> 0 THEN l.B * COALESCE(k.TOTAL, 0) / l.\"TOTFAC\" ELSE 0 END), "
           "SUM(CASE WHEN l.\"TOTFAC\" <> 0 THEN l.C * COALESCE(k.TOTAL, 0) / l.\"TOTFAC\" ELSE 0 END), "
           "SUM(l.C * l.\"IMP2\" / 100) FROM (" +
           lineas +
           ") l LEFT JOIN (SELECT \"EJE\", \"SER\", \"DOC\", SUM(\"IMPPAG\") AS TOTAL FROM \"001076\" "
           "WHERE \"FECPAG\" >= 20150101 AND \"FECPAG\" <= 20151231 GROUP BY \"EJE\", \"SER\", \"DOC\") k "
           "ON k.\"EJE\" = l.\"EJE\" AND k.\"SER\" = l.\"SER\" AND k.\"DOC\" = l.\"COD\" "
           "GROUP BY l.\"ASITIP\", l.\"TIPFAC\", l.\"SUB2\", l.\"PROIVA\", l.P, l.PR");
    int n = 0;
    double s = 0;
    // Stepping through every group makes the database deliver the whole result within the measured
    // time.
    while (q.next()) {
        ++n;
        s += q.value(6).toDouble();
    }
    if (q.lastError().isValid())
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    // A failed query yields no rows and so a sum of 0, which returns -1; the caller treats
    // anything not positive as an error.
    return s > 0 ? n : -1;
}

// Starts each call with new parameters and an empty set of boxes, so no round adds to the one
// before. The sum of two boxes is returned only as a sign that the import found something.
double Importacion() {
    TImportacionFacturas390 p;
    p.Ejercicio = 2015;
    p.ProrrataFinal = 80;
    TCasillas390 c;
    ImportarFacturas390(c, p);
    return c.I(5) + c.I(605);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication qa(argc, argv);
    // Smaller requests are raised to 100 invoices, so asking for 10 still writes 100.
    const int facturas = std::max(100, bench::Tamano(argc, argv, 1, 100000, 5000));
    bench::TBancoSqlite banco("bench_importacion390");
    QSqlDatabase db = banco.Base();
    Libro(db, facturas);
    double importacion = 1e18, agrupada = 1e18;
    int grupos = 0;
    for (int ronda = 0; ronda < 5; ++ronda) {
        QElapsedTimer t;
        t.start();
        if (Importacion() <= 0) {
            std::fprintf(stderr, "the import found no sales\n");
            return 1;
        }
        importacion = std::min(importacion, ms(t));
        // Restarting the timer here keeps the import's time out of the select's figure.
        t.start();
        grupos = Agrupada(db);
        agrupada = std::min(agrupada, ms(t));
        if (grupos <= 0) {
            std::fprintf(stderr, "the grouped select gave no rows\n");
            return 1;
        }
    }
    std::printf("return 390 imported from %d invoices %.1f ms vs one grouped select of the same sums (%d rows) "
                "%.1f ms ... ratio %.2f (target 2)\n",
                facturas, importacion, grupos, agrupada, importacion / agrupada);
    return 0;
}
