// The quarterly control listing (option 11) over 1,000 companies and the
// stored rows of 16 returns (the ten periodic ones with four quarters each
// and two declaration types, the six annual ones), against one SQL join per
// return that computes the same rows (company, name, four amounts and file
// dates of the due companies), side by side on the set's SQLite database.
// The set is the installed template opened as the program opens it, so its
// tables are those of the shipped catalogue; the rows are stored through the
// data layer. One company in ten files monthly: its returns that are kept
// by month (111, 115, 123, 216 and 303) are stored for the twelve months,
// and the listing adds each quarter's three.
// Usage: bench_control [companies] (default 1000; 50 at the small size).
// Best of 5 rounds each side.

#include "bench/RaizInstalada.h"
#include "bench/Tamano.h"

#include "companies/ControlDeclaraciones.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Conexion.h"
#include "data/TablaFicheros.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// A return's table: what each part of its key holds (in key order; the
// names are the catalogue's), its amount and date fields, and whether a
// monthly filer stores it by month.
struct TTabla {
    int fichero;
    QStringList claves; // ANO, EMP, PER, TIPDEC, SOC (always 1000) or MOD (always 190)
    QString importe, fecha;
    bool porMeses = false;
};

// The tables of the periodic returns (exercise 2025) and of the annual ones.
const TTabla kTablas[] = {
    {200, {"ANO", "EMP", "PER", "TIPDEC"}, "CAS30", "FECFIC", true},
    {47, {"ANO", "EMP", "PER", "TIPDEC"}, "CAS5", "FECFIC", true},
    {59, {"ANO", "EMP", "PER", "TIPDEC"}, "CAS8", "FECFIC", true},
    {192, {"ANO", "EMP", "SOC", "PER", "TIPDEC"}, "CAS19", "FECFIC"},
    {193, {"ANO", "EMP", "SOC", "PER", "TIPDEC"}, "CAS15", "FECFIC"},
    {31, {"ANO", "PER", "TIPDEC", "EMP"}, "CAS3", "FECFIC"},
    {201, {"ANO", "EMP", "PER", "TIPDEC"}, "CAS7", "FECFIC", true},
    {412, {"ANO", "EMP", "PER", "TIPDEC"}, "CAS71", "FECFIC", true},
    {74, {"ANO", "PER", "EMP"}, "DUV", ""},
    {87, {"ANO", "EMP", "PER", "TIPDEC"}, "CAS24", "FECFIC"},
    {416, {"ANO", "TIPDEC", "EMP"}, "", "FECFIC"},
    {160, {"ANO", "TIPDEC", "EMP"}, "", "FIC184"},
    {70, {"MOD", "ANO", "TIPDEC", "EMP"}, "", "FIC190"},
    {418, {"ANO", "TIPDEC", "EMP"}, "", "FIC193"},
    {413, {"ANO", "TIPDEC", "EMP"}, "", "FECFIC"},
    {80, {"ANO", "TIPDEC", "EMP"}, "", "FECFIC"},
};
constexpr int kPeriodicas = 10;
const int kPosiciones[kPeriodicas] = {1, 2, 3, 4, 5, 6, 10, 7, 13, 14};

bool Mensual(int empresa) { return empresa % 10 == 5; }

void Fallar(const QString& que) {
    std::fprintf(stderr, "%s\n", qPrintable(que));
    std::exit(1);
}

// The catalogue's name of the key part that holds `que` in table `t`.
QString Clave(const TTabla& t, const QString& que) {
    const TFichero* f = Catalogo().Definicion(t.fichero);
    const int i = int(t.claves.indexOf(que));
    if (!f || i < 0 || f->Claves().size() != t.claves.size())
        return {};
    return f->Claves().at(i);
}

QString Tabla(int fichero) { return "\"" + TablaFicheros().NombreTabla(fichero) + "\""; }

// The companies and their returns stored through the data layer, in one
// transaction, on the tables the open sequence made from the catalogue.
void Preparar(int empresas) {
    TAccesoDatos& a = AccesoDatos();
    TTransaccion tr(ObtenerAplicacion()->ConexionPrincipal);
    for (int c = 1; c <= empresas; ++c) {
        // Nine in ten companies are due to each return.
        QString tri(34, '-'), anu(34, '-');
        for (int p = 0; p < 34; ++p)
            if ((c + p) % 10 != 0)
                tri[p] = anu[p] = '*';
        if (!a.AltaRegistroValores(1, {c}, {"COMPLE", "OBLTRI", "OBLANU", "MODMEN"},
                                   {QString("EMPRESA %1 SL").arg(c), tri, anu, Mensual(c) ? "*" : ""}))
            Fallar(QString("company %1 could not be stored").arg(c));
    }
    for (const TTabla& t : kTablas) {
        const TFichero* f = Catalogo().Definicion(t.fichero);
        if (!f || f->Claves().size() != t.claves.size())
            Fallar(QString("file %1 is not catalogued with a key of %2 parts").arg(t.fichero).arg(t.claves.size()));
        const bool anual = !t.claves.contains("PER");
        QStringList campos;
        if (!t.importe.isEmpty())
            campos << t.importe;
        if (!t.fecha.isEmpty())
            campos << t.fecha;
        for (int c = 1; c <= empresas; ++c) {
            const int periodos = anual ? 1 : t.porMeses && Mensual(c) ? 12 : 4;
            for (int per = 1; per <= periodos; ++per)
                for (int tipo = 1; tipo <= (anual || t.fichero == 74 ? 1 : 2); ++tipo) {
                    QVariantList clave;
                    for (const QString& k : t.claves)
                        clave << (k == "ANO"      ? 2025
                                  : k == "EMP"    ? c
                                  : k == "PER"    ? per
                                  : k == "TIPDEC" ? tipo
                                  : k == "SOC"    ? 1000
                                                  : 190);
                    QVariantList valores;
                    if (!t.importe.isEmpty())
                        valores << c * 10.0 + per + tipo / 100.0;
                    // The last period is not filed yet.
                    if (!t.fecha.isEmpty())
                        valores << (per == periodos ? 0 : 20250020 + per * 100);
                    if (!a.AltaRegistroValores(t.fichero, clave, campos, valores))
                        Fallar(QString("a row of file %1 could not be stored").arg(t.fichero));
                }
        }
    }
    // The file dates of 308 (its layout keeps them in the status file).
    for (int c = 1; c <= empresas; ++c)
        for (int per = 1; per <= 3; ++per)
            if (!a.AltaRegistroValores(11, {c, 2025, per, 14}, {"FECINT"}, {20250400 + per * 300 + 20}))
                Fallar("a status row could not be stored");
    tr.Confirmar();
}

// The same rows with one join per return: the due companies (the obligation
// mark read by the engine) with their stored periods of declaration type 1
// (for 130 and 131 type 2 first), in code order; a monthly filer's months
// of a return kept by month added by quarter (filed when its three months
// are).
QList<TFilaControlTrimestral> Unir(QSqlDatabase& db, int valor) {
    const TTabla& t = kTablas[valor - 1];
    const bool tipos = t.claves.contains("TIPDEC");
    const bool dosTipos = t.fichero == 192 || t.fichero == 193;
    auto campo = [](const QString& c) { return "r.\"" + c + "\""; };
    QString importe = campo(t.importe);
    if (t.fichero == 31)
        importe = "COALESCE(r.\"CAS3\", 0) + COALESCE(r.\"CAS34\", 0)";
    const QString fecha = t.fecha.isEmpty() ? "e.\"FECINT\"" : campo(t.fecha);
    const QString ano = Clave(t, "ANO"), emp = Clave(t, "EMP"), per = Clave(t, "PER"), tip = Clave(t, "TIPDEC");
    // The return's rows of the exercise materialised once and joined by an
    // automatic index on the company, whatever the table's key order.
    QString sql = "WITH r AS MATERIALIZED (SELECT * FROM " + Tabla(t.fichero) + " WHERE \"" + ano + "\" = 2025" +
                  (tipos ? (dosTipos ? " AND \"" + tip + "\" IN (1, 2)" : " AND \"" + tip + "\" = 1") : "") +
                  (t.claves.contains("SOC") ? " AND \"" + Clave(t, "SOC") + "\" = 1000" : "") +
                  ") SELECT c.\"COD\", c.\"COMPLE\", " + campo(per) + ", " + importe + ", " + fecha + ", " +
                  (tipos ? campo(tip) : "0") + ", c.\"MODMEN\" FROM " + Tabla(1) + " c LEFT JOIN r ON " +
                  campo(emp) + " = c.\"COD\"";
    if (t.fecha.isEmpty())
        sql += " LEFT JOIN " + Tabla(11) + " e ON e.\"EMP\" = c.\"COD\" AND e.\"ANO\" = 2025 AND e.\"PER\" = " +
               campo(per) + " AND e.\"MOD\" = 14";
    sql += " WHERE substr(c.\"OBLTRI\", " + QString::number(kPosiciones[valor - 1]) +
           ", 1) = '*' ORDER BY c.\"COD\"";
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        Fallar(sql + "\n" + q.lastError().text());
    QList<TFilaControlTrimestral> filas;
    std::array<int, 12> tipo{};
    std::array<double, 12> imp{};
    std::array<int, 12> fec{};
    bool mensual = false;
    auto cerrar = [&] {
        if (filas.isEmpty())
            return;
        TFilaControlTrimestral& f = filas.last();
        for (int tr = 0; tr < 4; ++tr) {
            if (!mensual) {
                f.IMP[tr] = imp[tr];
                f.FEC[tr] = fec[tr];
                continue;
            }
            bool todos = true;
            for (int m = 3 * tr; m < 3 * tr + 3; ++m) {
                f.IMP[tr] += imp[m];
                f.FEC[tr] = std::max(f.FEC[tr], fec[m]);
                todos = todos && tipo[m] != 0 && fec[m] != 0;
            }
            f.IMP[tr] = std::round(f.IMP[tr] * 100) / 100;
            if (!todos)
                f.FEC[tr] = 0;
        }
    };
    while (q.next()) {
        const int cod = q.value(0).toInt();
        if (filas.isEmpty() || filas.last().COD != cod) {
            cerrar();
            TFilaControlTrimestral f;
            f.COD = cod;
            f.NOM = q.value(1).toString().trimmed();
            filas << f;
            tipo = {};
            imp = {};
            fec = {};
            mensual = t.porMeses && q.value(6).toString() == "*";
        }
        const int p = q.value(2).toInt();
        if (p < 1 || p > (mensual ? 12 : 4))
            continue;
        const int tp = q.value(5).toInt();
        if (tipo[p - 1] != 0 && !(dosTipos && tp == 2))
            continue;
        tipo[p - 1] = tp ? tp : 1;
        imp[p - 1] = q.value(3).toDouble();
        fec[p - 1] = q.value(4).toInt();
    }
    cerrar();
    return filas;
}

// The same rows: codes, names, dates, and amounts to the cent.
bool Iguales(const QList<TFilaControlTrimestral>& a, const QList<TFilaControlTrimestral>& b) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].COD != b[i].COD || a[i].NOM != b[i].NOM || a[i].FEC != b[i].FEC)
            return false;
        for (int t = 0; t < 4; ++t)
            if (std::llround(a[i].IMP[t] * 100) != std::llround(b[i].IMP[t] * 100))
                return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qa(argc, argv);
    const int empresas = std::max(1, bench::Tamano(argc, argv, 1, 1000, 50));
    bench::TProgramaInstalado programa;
    if (!programa.Abierto)
        return 1;
    Preparar(empresas);
    QSqlDatabase db = QSqlDatabase::database(programa.a.ConexionPrincipal);

    double mejorLista = 1e18, mejorUnion = 1e18;
    for (int ronda = 0; ronda < 5; ++ronda) {
        QElapsedTimer t;
        t.start();
        std::size_t filasLista = 0;
        for (int v = 1; v <= kPeriodicas; ++v)
            filasLista += CargarControlTrimestral(v, 2025).size();
        mejorLista = std::min(mejorLista, ms(t));
        t.restart();
        std::size_t filasUnion = 0;
        for (int v = 1; v <= kPeriodicas; ++v) {
            QElapsedTimer u;
            u.start();
            filasUnion += Unir(db, v).size();
            if (std::getenv("QBX_BENCH_DETALLE"))
                std::fprintf(stderr, "join %d: %.1f ms\n", v, ms(u));
        }
        mejorUnion = std::min(mejorUnion, ms(t));
        if (filasLista != filasUnion || filasLista == 0) {
            std::fprintf(stderr, "rows differ: %zu against %zu\n", filasLista, filasUnion);
            return 1;
        }
    }
    for (int v = 1; v <= kPeriodicas; ++v)
        if (!Iguales(CargarControlTrimestral(v, 2025), Unir(db, v))) {
            std::fprintf(stderr, "the rows of return %d differ from the join's\n", v);
            return 1;
        }
    std::printf("quarterly control of 10 returns, %d companies: listing %.1f ms, joins %.1f ms\n", empresas,
                mejorLista, mejorUnion);
    std::printf("quarterly control listing vs one join per return ... ratio %.2f (target 2)\n",
                mejorLista / mejorUnion);
    db = QSqlDatabase(); // the set closes with no handle of this run left on it
    programa.s.CierreBasedeDatos(programa.a);
    return 0;
}
