// The quarterly control listing (option 11) over 1,000 companies and the
// stored rows of 16 returns (the ten periodic ones with four quarters each
// and two declaration types, the six annual ones), against one SQL join per
// return that computes the same rows (company, name, four amounts and file
// dates of the due companies), side by side on the set's SQLite database.
// Usage: bench_control [companies] (default 1000). Best of 5 rounds each side.

#include "bench/BancoSqlite.h"

#include "companies/ControlDeclaraciones.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

struct TTabla {
    int fichero;
    QStringList claves; // in key order
    QString importe, fecha;
};

// The tables of the periodic returns (exercise 2025) and of the annual ones.
const TTabla kTablas[] = {
    {200, {"ANO", "EMP", "PER", "TIPDEC"}, "CAS30", "FECFIC"},
    {47, {"ANO", "EMP", "PER", "TIPDEC"}, "CAS5", "FECFIC"},
    {59, {"ANO", "EMP", "PER", "TIPDEC"}, "CAS8", "FECFIC"},
    {192, {"ANO", "EMP", "SOC", "PER", "TIPDEC"}, "CAS19", "FECFIC"},
    {193, {"ANO", "EMP", "SOC", "PER", "TIPDEC"}, "CAS15", "FECFIC"},
    {31, {"ANO", "PER", "TIPDEC", "EMP"}, "CAS3", "FECFIC"},
    {201, {"ANO", "EMP", "PER", "TIPDEC"}, "CAS7", "FECFIC"},
    {412, {"ANO", "EMP", "PER", "TIPDEC"}, "CAS71", "FECFIC"},
    {74, {"ANO", "PER", "EMP"}, "DUV", ""},
    {87, {"ANO", "EMP", "PER", "TIPDEC"}, "CAS24", "FECFIC"},
    {416, {"ANO", "TIPDEC", "EMP"}, "", "FECFIC"},
    {160, {"ANO", "TIPDEC", "EMP"}, "", "FIC184"},
    {70, {"MODELO", "ANO", "TIPDEC", "EMP"}, "", "FIC190"},
    {418, {"ANO", "TIPDEC", "EMP"}, "", "FIC193"},
    {413, {"ANO", "TIPDEC", "EMP"}, "", "FECFIC"},
    {80, {"ANO", "TIPDEC", "EMP"}, "", "FECFIC"},
};
constexpr int kPeriodicas = 10;
const int kPosiciones[kPeriodicas] = {1, 2, 3, 4, 5, 6, 10, 7, 13, 14};

QString Nombre(int fichero) { return "001" + QString("%1").arg(fichero % 1000, 3, 10, QChar('0')); }

void Ejecutar(QSqlQuery& q, const QString& sql) {
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        std::exit(1);
    }
}

void Preparar(QSqlDatabase& db, int empresas) {
    Catalogo().Vaciar();
    Catalogo().AnadirFichero(1, false, "Empresas");
    Catalogo().AnadirCampo(1, "COD", 2, 0, true);
    Catalogo().AnadirCampo(1, "COMPLE", 1, 40, false);
    Catalogo().AnadirCampo(1, "OBLTRI", 1, 34, false);
    Catalogo().AnadirCampo(1, "OBLANU", 1, 34, false);
    Catalogo().AnadirFichero(11, false, "Estado");
    for (const char* c : {"EMP", "ANO", "PER", "MOD"})
        Catalogo().AnadirCampo(11, c, 2, 0, true);
    Catalogo().AnadirCampo(11, "FECINT", 4, 0, false);
    for (const TTabla& t : kTablas) {
        Catalogo().AnadirFichero(t.fichero, false, QString::number(t.fichero));
        for (const QString& c : t.claves)
            Catalogo().AnadirCampo(t.fichero, c, 2, 0, true);
        if (!t.importe.isEmpty())
            Catalogo().AnadirCampo(t.fichero, t.importe, 14, 0, false);
        if (t.fichero == 31)
            Catalogo().AnadirCampo(t.fichero, "CAS34", 14, 0, false);
        if (!t.fecha.isEmpty())
            Catalogo().AnadirCampo(t.fichero, t.fecha, 4, 0, false);
        if (t.fichero >= 400 || t.fichero == 160 || t.fichero == 70 || t.fichero == 80)
            Catalogo().AnadirCampo(t.fichero, t.fichero == 70 ? "GRA190" : t.fichero == 160 ? "GRA184" : t.fichero == 418 ? "GRA193" : "FECEMI", 4, 0, false);
    }
    for (int n : Catalogo().Numeros()) {
        TFichero f = *Catalogo().Definicion(n);
        f.stNombre = Nombre(n);
        bench::CrearTabla(db, f);
    }
    db.transaction();
    QSqlQuery q(db);
    q.prepare("INSERT INTO \"001001\" (\"COD\", \"COMPLE\", \"OBLTRI\", \"OBLANU\") VALUES (?, ?, ?, ?)");
    for (int c = 1; c <= empresas; ++c) {
        // Nine in ten companies are due to each return.
        QString tri(34, '-'), anu(34, '-');
        for (int p = 0; p < 34; ++p)
            if ((c + p) % 10 != 0)
                tri[p] = anu[p] = '*';
        q.addBindValue(c);
        q.addBindValue(QString("EMPRESA %1 SL").arg(c));
        q.addBindValue(tri);
        q.addBindValue(anu);
        if (!q.exec())
            std::exit(1);
    }
    for (const TTabla& t : kTablas) {
        const bool anual = !t.claves.contains("PER");
        QStringList campos = t.claves;
        if (!t.importe.isEmpty())
            campos << t.importe;
        if (!t.fecha.isEmpty())
            campos << t.fecha;
        QStringList marcas(campos.size(), "?");
        QSqlQuery ins(db);
        ins.prepare("INSERT INTO \"" + Nombre(t.fichero) + "\" (\"" + campos.join("\", \"") + "\") VALUES (" +
                    marcas.join(", ") + ")");
        for (int c = 1; c <= empresas; ++c)
            for (int per = 1; per <= (anual ? 1 : 4); ++per)
                for (int tipo = 1; tipo <= (anual || t.fichero == 74 ? 1 : 2); ++tipo) {
                    for (const QString& k : t.claves)
                        ins.addBindValue(k == "ANO"      ? 2025
                                         : k == "EMP"    ? c
                                         : k == "PER"    ? per
                                         : k == "TIPDEC" ? tipo
                                         : k == "SOC"    ? 1000
                                                         : 190);
                    if (!t.importe.isEmpty())
                        ins.addBindValue(c * 10.0 + per + tipo / 100.0);
                    if (!t.fecha.isEmpty())
                        ins.addBindValue(per == 4 ? 0 : 20250400 + per * 300 + 18);
                    if (!ins.exec()) {
                        std::fprintf(stderr, "%s\n", qPrintable(ins.lastError().text()));
                        std::exit(1);
                    }
                }
    }
    QSqlQuery est(db);
    est.prepare("INSERT INTO \"001011\" (\"EMP\", \"ANO\", \"PER\", \"MOD\", \"FECINT\") VALUES (?, 2025, ?, 14, ?)");
    for (int c = 1; c <= empresas; ++c)
        for (int per = 1; per <= 3; ++per) {
            est.addBindValue(c);
            est.addBindValue(per);
            est.addBindValue(20250400 + per * 300 + 20);
            est.exec();
        }
    db.commit();
}

// The same rows with one join per return: the due companies (the obligation
// mark read by the engine) with their stored quarters of declaration type 1
// (for 130 and 131 type 2 first), in code order.
QList<TFilaControlTrimestral> Unir(QSqlDatabase& db, int valor) {
    const TTabla& t = kTablas[valor - 1];
    const QString r = "\"" + Nombre(t.fichero) + "\"";
    const bool tipos = t.claves.contains("TIPDEC");
    const bool dosTipos = t.fichero == 192 || t.fichero == 193;
    QString importe = "r.\"" + t.importe + "\"";
    if (t.fichero == 31)
        importe = "COALESCE(r.\"CAS3\", 0) + COALESCE(r.\"CAS34\", 0)";
    const QString fecha = t.fecha.isEmpty() ? "e.\"FECINT\"" : "r.\"" + t.fecha + "\"";
    // The return's rows of the exercise materialised once and joined by an
    // automatic index on the company, whatever the table's key order.
    QString sql = "WITH r AS MATERIALIZED (SELECT * FROM " + r + " WHERE \"ANO\" = 2025" +
                  (tipos ? (dosTipos ? " AND \"TIPDEC\" IN (1, 2)" : " AND \"TIPDEC\" = 1") : "") +
                  (t.claves.contains("SOC") ? " AND \"SOC\" = 1000" : "") + ") SELECT c.\"COD\", c.\"COMPLE\", r.\"PER\", " +
                  importe + ", " + fecha + (tipos ? ", r.\"TIPDEC\"" : ", 0") +
                  " FROM \"001001\" c LEFT JOIN r ON r.\"EMP\" = c.\"COD\"";
    if (t.fecha.isEmpty())
        sql += " LEFT JOIN \"001011\" e ON e.\"EMP\" = c.\"COD\" AND e.\"ANO\" = 2025 AND e.\"PER\" = r.\"PER\""
               " AND e.\"MOD\" = 14";
    sql += " WHERE substr(c.\"OBLTRI\", " + QString::number(kPosiciones[valor - 1]) +
           ", 1) = '*' ORDER BY c.\"COD\"";
    QSqlQuery q(db);
    q.setForwardOnly(true);
    Ejecutar(q, sql);
    QList<TFilaControlTrimestral> filas;
    std::array<int, 4> tipo{};
    while (q.next()) {
        const int cod = q.value(0).toInt();
        if (filas.isEmpty() || filas.last().COD != cod) {
            TFilaControlTrimestral f;
            f.COD = cod;
            f.NOM = q.value(1).toString().trimmed();
            filas << f;
            tipo = {};
        }
        const int per = q.value(2).toInt();
        if (per < 1 || per > 4)
            continue;
        const int tp = q.value(5).toInt();
        if (tipo[per - 1] != 0 && !(dosTipos && tp == 2))
            continue;
        tipo[per - 1] = tp ? tp : 1;
        filas.last().IMP[per - 1] = q.value(3).toDouble();
        filas.last().FEC[per - 1] = q.value(4).toInt();
    }
    return filas;
}

bool Iguales(const QList<TFilaControlTrimestral>& a, const QList<TFilaControlTrimestral>& b) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].COD != b[i].COD || a[i].NOM != b[i].NOM || a[i].IMP != b[i].IMP || a[i].FEC != b[i].FEC)
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int empresas = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    bench::TBancoSqlite banco("bench_control");
    QSqlDatabase db = banco.Base();
    Preparar(db, empresas);

    double mejorLista = 1e18, mejorUnion = 1e18;
    for (int ronda = 0; ronda < 5; ++ronda) {
        QElapsedTimer t;
        t.start();
        std::size_t filasLista = 0;
        for (int v = 1; v <= kPeriodicas; ++v)
            filasLista += CargarControlTrimestral(v, 2025).size();
        mejorLista = std::min(mejorLista, bench::ms(t));
        t.restart();
        std::size_t filasUnion = 0;
        for (int v = 1; v <= kPeriodicas; ++v) {
            QElapsedTimer u;
            u.start();
            filasUnion += Unir(db, v).size();
            if (std::getenv("QBX_BENCH_DETALLE"))
                std::fprintf(stderr, "join %d: %.1f ms\n", v, bench::ms(u));
        }
        mejorUnion = std::min(mejorUnion, bench::ms(t));
        if (filasLista != filasUnion) {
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
    return 0;
}
