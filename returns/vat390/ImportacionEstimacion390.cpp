/*
 * Fills the boxes of a return 390 from the tables of activities, issued and received records,
 * collections and payments, modules and stored returns 303 of one exercise. ImportarEstimacion390
 * drives it: index and modules activities write straight into a working copy of the boxes, while
 * the two record passes and the stored returns add into one shared TSumas390 that is written out
 * afterwards. Totals are recomputed once everything is in, and the pro-rata rows come last because
 * they read finished boxes. The import structure also carries results: the modules step leaves
 * three quota totals in it, and the received pass leaves the pro-rata list.
 */
#include "returns/vat390/ImportacionEstimacion390.h"

#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "data/Moneda.h"
#include "returns/vat390/ImportacionHermanos390.h"
#include "returns/vat390/NucleoModelo390.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace {

using C = TCondicion;

// Applied after every addition, not just at the end, so running sums stay exact enough for the
// later comparisons with 0 and with a record's total.
double R(double v) { return RedondearMoneda(v); }

// An activity open during the year.
QList<TCondicion> Vigente(int ejercicio) {
    // FECFIN 0 means the activity has no end date. For 2014, one that ended on 20131231 is left
    // out, while one that ended on 20140101 or started on 20141231 is kept.
    return {C::Comparar("FECINI", TOperador::MenorIgual, UltimoAno390(ejercicio)),
            C::O({C::Igual("FECFIN", 0), C::Comparar("FECFIN", TOperador::MayorIgual, PrimeroAno390(ejercicio))})};
}

// Lista("CUO", 1, 4) gives "CUO1,CUO2,CUO3,CUO4"; both ends are included.
QString Lista(const char* prefijo, int desde, int hasta) {
    QStringList l;
    for (int n = desde; n <= hasta; ++n)
        l << QString::fromLatin1(prefijo) + QString::number(n);
    return l.join(',');
}

// The four quotas and the four surcharge quotas, in the order and number SumaCuotas reads. Callers
// put their own columns before this list and pass that count as `desde`.
const QString& CuotasRecibidas() {
    static const QString c = Lista("CUO", 1, 4) + "," + Lista("CUORE", 1, 4);
    return c;
}
// The eight quotas of a received record (from column `desde` on), the sum
// rounded.
double SumaCuotas(const QSqlQuery& q, int desde) {
    // A null quota converts to 0, so records with unused lines need no special treatment.
    double s = 0;
    for (int i = 0; i < 8; ++i)
        s += q.value(desde + i).toDouble();
    return R(s);
}

// --- Index activities ---------------------------------------------------------

void ActividadesIndice(TCasillas390& c, const TImportacionEstimacion390& e) {
    const int y = e.Ejercicio;
    // Activities of TIP 4 that carry the NO310 mark; the modules step further down asks for
    // neither condition.
    QList<TCondicion> w{C::Igual("EMP", e.Empresa), C::Igual("TIP", 4), C::Igual("NO310", QStringLiteral("*"))};
    w << Vigente(y);
    auto a = ConsultaHermano390(e.Base + kActividadesEstimacion390, QStringLiteral("EMP,COD"),
                                QStringLiteral("COD,NOM,TIP,EPI,FECINI,FECFIN,INDIVA"), w);
    int hueco = 0;
    while (a->next()) {
        const QList<TCondicion> registros{
            C::Igual("ANO", y), C::Igual("EMP", e.Empresa), C::Igual("ACT", a->value(0).toInt()),
            C::Comparar("FEC", TOperador::MayorIgual, PrimeroAno390(y)),
            C::Comparar("FEC", TOperador::MenorIgual, UltimoAno390(y))};
        // The same `registros` conditions serve issued and received records, so both sides cover
        // the same activity and the same dates.
        double base = 0;
        {
            auto q = ConsultaHermano390(e.Base + kEmitidasEstimacion390, QStringLiteral("ANO,EMP,ACT,NUM"),
                                        QStringLiteral("BAS1,BAS2,BAS3,BAS4,TIP"), registros);
            // The null test comes first because a record without a type must count; only type 6 is
            // kept out of the base.
            while (q->next())
                if (q->value(4).isNull() || q->value(4).toInt() != 6)
                    base = R(base + R(q->value(0).toDouble() + q->value(1).toDouble() + q->value(2).toDouble() +
                                      q->value(3).toDouble()));
        }
        const double indice = a->value(6).toDouble();
        const double devengado = R(base * indice);
        double deducible = 0;
        {
            // Same care with empty types as above: a null TIP never matches a value list in SQL,
            // so it is asked for separately.
            QList<TCondicion> w2 = registros;
            w2 << C::O({C::EnLista("TIP", {0, 1, 2, 3, 5, 7}), C::EsNulo("TIP")});
            auto q = ConsultaHermano390(e.Base + kRecibidasEstimacion390, QStringLiteral("ANO,EMP,ACT,NUM"),
                                        "FEC,TIP," + CuotasRecibidas(), w2);
            while (q->next())
                deducible = R(deducible + SumaCuotas(*q, 2));
        }
        // One per cent of the accrued quota counts as an extra deduction. With base 50000 and
        // index 0.05 the accrued quota is 2500; with 400 of received quotas, `uno` is 25, the
        // deduction box gets 425 and the result is 2075. The result never falls below 0.
        const double uno = R(devengado * 1 / 100);
        const double resultado = std::max(0.0, R(devengado - deducible - uno));
        // An activity without movement takes no slot, so the slots used stay consecutive. Five is
        // the limit: a sixth would write over the neighbouring box of the next group, for example
        // 690 when filling the bases from 685.
        if ((base == 0 && deducible == 0) || hueco >= 5)
            continue;
        ++hueco;
        // `hueco` is already 1 for the first activity, so its base goes to box 685 and its text to
        // entry 77, just after entries 73 to 76 that the modules activities use.
        c.Textos[76 + hueco] = a->value(3).toString().trimmed().left(2);
        c.PonerI(684 + hueco, base);
        c.Numeros[41 + hueco] = indice;
        c.PonerI(689 + hueco, devengado);
        c.PonerI(694 + hueco, R(deducible + uno));
        c.PonerI(699 + hueco, resultado);
    }
}

// --- Modules activities ---------------------------------------------------------

void ActividadesModulos(TCasillas390& c, TImportacionEstimacion390& e) {
    const int y = e.Ejercicio;
    // ImportarModulos390 adds to these three for each activity, so they must start from 0 here or
    // a second import would count twice.
    e.SopInversiones = e.SopIntracomunitarias = e.SujetoPasivo = 0;
    QList<TCondicion> w{C::Igual("EMP", e.Empresa)};
    w << Vigente(y);
    auto a = ConsultaHermano390(e.Base + kActividadesEstimacion390, QStringLiteral("EMP,COD"),
                                QStringLiteral("COD,EPI,FECFIN"), w);
    int hueco = 0;
    while (a->next()) {
        const int actividad = a->value(0).toInt();
        const QString epigrafe = a->value(1).toString().trimmed();
        const int fin = a->value(2).toInt();
        // Besides filtering, this search leaves the activity's data record as the one LeerCampo
        // reads; ImportarModulos390 depends on that and does not search again.
        if (!BuscarClave3(e.Base + kDatosModulosEstimacion390, y, e.Empresa, actividad))
            continue;
        // The years whose modules changed on 1 October.
        int anoModulos = y;
        // For 2010 an activity still open on 1 October reads its modules under the key 2000, and
        // one closed earlier, say on 20100630, under 2010. The year 2012 works the same way with
        // the keys 2001 and 2012. Only the modules table uses this key; records are still asked
        // for by the real exercise.
        if (y == 2010)
            anoModulos = fin == 0 || fin >= 20101001 ? 2000 : 2010;
        else if (y == 2012)
            anoModulos = fin == 0 || fin >= 20121001 ? 2001 : 2012;
        // The field is read only if the epigraph was found, since LeerCampo takes no key and
        // depends on the search before it.
        const bool excluida = BuscarClave1(kEpigrafesModulos390, epigrafe) &&
                              LeerCampo(kEpigrafesModulos390, "RE").toString().trimmed() == QLatin1String("*");
        // The search also positions the modules table for ImportarModulos390, which reads amounts
        // per unit and PORMIN from it. At most four activities are imported, in the order of the
        // query.
        if (BuscarClave2(kModulosAno390, anoModulos, epigrafe) && hueco < 4 && !excluida) {
            ++hueco;
            c.Textos[72 + hueco] = epigrafe;
            ImportarModulos390(c, e, hueco, actividad);
        }
    }
}

// --- Record passes --------------------------------------------------------------

// The conditions of both passes.
struct TPase {
    // May differ from the import's own company: it is taken from Modelo370 when that is not 0.
    int empresa = 0;
    QList<TCondicion> condiciones;
};

// The cash-criterion figures of a record.
struct TCaja {
    // `saltar` tells the pass to ignore the record. `cobrado` is filled only for records under the
    // cash criterion and is what counts as collected or paid for this exercise.
    bool caja = false, saltar = false;
    double cobrado = 0, total = 0;
};

// Runs the issued and received passes over the same conditions. Both add into s_, while cobrado_
// is refilled at the start of each. It keeps references to the import data and the conditions, so
// both must outlive it.
class TPases {
public:
    TPases(const TImportacionEstimacion390& e, const TPase& p) : e_(e), p_(p) {}

    void Emitidas() {
        // Must come before the records are read, because Caja looks up the amounts gathered here.
        Cobros(1);
        QStringList campos{"ANO", "ACT", "NUM", "IMPCOB", "CRICAJ", "TIP", "TOT"};
        // Registros appends the twenty line fields to `campos`, so the column reader below has to
        // be built after this call. Adding a field of its own to a pass shifts every line column
        // by one.
        auto q = Registros(kEmitidasEstimacion390, campos);
        // Columns: 0 ANO, 1 ACT, 2 NUM, 3 IMPCOB, 4 CRICAJ, 5 TIP, 6 TOT, then
        // four each of BAS (7), IVA (11), CUO (15), REC (19), CUORE (23).
        const TColumnas390 col(*q, campos);
        while (q->next()) {
            const TCaja k = Caja(*q, col, 7, 15);
            if (k.saltar)
                continue;
            const int tipo = col.Entero(*q, 5);
            const bool unica = col.Real(*q, 8) == 0 && col.Real(*q, 9) == 0 && col.Real(*q, 10) == 0;
            for (int n = 0; n < 4; ++n) {
                const double bas = col.Real(*q, 7 + n), cuo = col.Real(*q, 15 + n);
                TParteCobrada390 cobrada;
                // A record collected in full takes its base and quota as stored, without a
                // proportional calculation.
                if (k.caja)
                    cobrada = k.cobrado == k.total ? TParteCobrada390{bas, cuo}
                                                   : ParteCobrada390(k.cobrado, k.total, n == 0 && unica, bas, cuo);
                if (bas == 0)
                    continue;
                const double tasa = col.Real(*q, 11 + n);
                // Under the cash criterion the ordinary figures and the surcharge go in as 0 and
                // only `cobrada` carries amounts, so nothing is counted both as invoiced and as
                // collected.
                const double base = k.caja ? 0 : bas, cuota = k.caja ? 0 : cuo;
                const double cuotaRecargo = k.caja ? 0 : col.Real(*q, 23 + n);
                const double baseRecargo = cuotaRecargo != 0 ? bas : 0;
                const double tasaRecargo = baseRecargo != 0 ? col.Real(*q, 19 + n) : 0;
                Emitida(tipo, tasa, base, cuota, cobrada, baseRecargo, tasaRecargo, cuotaRecargo);
            }
        }
    }

    void Recibidas(QList<TProrrataActividad390>& prorrata) {
        Cobros(2);
        const QString b = QString::number(e_.Base + kActividadesEstimacion390);
        const QString unida = "_" + b + "_EMP_ACT";
        // The yearly percentage and kind live in numbered columns of the activity: 2014 reads
        // PROFI4 and TIPPR4, 2015 reads PROFI5 and TIPPR5, and any other exercise reads those
        // ending in 6.
        const QString ano = e_.Ejercicio == 2014 ? "4" : e_.Ejercicio == 2015 ? "5" : "6";
        QStringList campos{"ANO", "ACT", "NUM", "IMPCOB", "CRICAJ", "TIP", "TOT", "PROIVA",
                           "NOM" + unida, "PROIVA" + unida, "PROFI" + ano + unida, "TIPPR" + ano + unida};
        auto q = Registros(kRecibidasEstimacion390, campos);
        // Columns: 0 ANO, 1 ACT, 2 NUM, 3 IMPCOB, 4 CRICAJ, 5 TIP, 6 TOT,
        // 7 PROIVA; of the activity 8 NOM, 9 PROIVA, 10 the percentage and 11
        // the kind of the year; then four each of BAS (12), IVA (16), CUO
        // (20), REC (24), CUORE (28).
        const TColumnas390 col(*q, campos);
        while (q->next()) {
            const TCaja k = Caja(*q, col, 12, 20);
            const double porcentaje = col.Real(*q, 10);
            const int actividad = col.Entero(*q, 1);
            // Each marked activity is listed once, with the name, percentage and kind of its first
            // record. This comes before the skip below, so a record that adds nothing to the boxes
            // can still bring its activity into the list.
            if (col.Marca(*q, 9) && std::none_of(prorrata.begin(), prorrata.end(), [&](const TProrrataActividad390& p) {
                    return p.Actividad == actividad;
                }))
                prorrata << TProrrataActividad390{actividad, col.Texto(*q, 8), porcentaje,
                                                  col.Entero(*q, 11) == 2 ? QStringLiteral("E") : QStringLiteral("G")};
            if (k.saltar)
                continue;
            const int tipo = col.Entero(*q, 5);
            const bool prorrateado = col.Marca(*q, 7);
            const bool unica = col.Real(*q, 13) == 0 && col.Real(*q, 14) == 0 && col.Real(*q, 15) == 0;
            for (int n = 0; n < 4; ++n) {
                double base = col.Real(*q, 12 + n);
                if (base == 0)
                    continue;
                const double tasa = col.Real(*q, 16 + n), cuo = col.Real(*q, 20 + n);
                // With a percentage of 80, a quota of 210 on a record marked for pro-rata gives
                // 168 deductible; without the mark all 210 counts. The reduction is done before
                // any cash-criterion split, which therefore works on the deductible quota.
                double deducible = prorrateado ? R(cuo * porcentaje / 100) : cuo;
                // Ordinary records and those paid in full keep their whole base; only a
                // cash-criterion record whose counted amount differs from its total is split.
                if (k.caja && k.cobrado != k.total) {
                    const TParteCobrada390 p = ParteCobrada390(k.cobrado, k.total, n == 0 && unica, base, deducible);
                    base = p.Base;
                    deducible = p.Cuota;
                }
                Recibida(tipo, tasa, base, deducible, prorrateado ? cuo : deducible);
            }
        }
    }

    // Returned by reference so the caller can go on adding the stored returns to the same sums
    // before writing them.
    TSumas390& Sumas() { return s_; }

private:
    // The records of the pass with the fields given and then the four lines'
    // bases, rates, quotas, surcharge rates and surcharge quotas (added to
    // `campos`).
    std::unique_ptr<QSqlQuery> Registros(int fichero, QStringList& campos) {
        // This order fixes the column offsets both passes use: each group takes four columns, in
        // the sequence listed here.
        for (const char* prefijo : {"BAS", "IVA", "CUO", "REC", "CUORE"})
            campos << Lista(prefijo, 1, 4).split(',');
        return ConsultaHermano390(e_.Base + fichero, QStringLiteral("ANO,EMP,ACT,NUM"), campos.join(','),
                                  p_.condiciones);
    }

    // The collections (1) or payments (2) of the year of the company's
    // records, by record; each addition rounded.
    void Cobros(int tipo) {
        // Needed between passes: an issued and a received record can share year, activity and
        // number, and so the same key.
        cobrado_.clear();
        auto q = ConsultaHermano390(e_.Base + kCobrosEstimacion390, QStringLiteral("TIP,ANO,EMP,ACT,NUM,PAG"),
                                    QStringLiteral("ANO,ACT,NUM,IMPPAG"),
                                    {C::Igual("TIP", tipo), C::Igual("EMP", p_.empresa),
                                     C::Comparar("FECPAG", TOperador::MayorIgual, PrimeroAno390(e_.Ejercicio)),
                                     C::Comparar("FECPAG", TOperador::MenorIgual, UltimoAno390(e_.Ejercicio))});
        while (q->next()) {
            // A key seen for the first time starts at 0, so several payments of one record simply
            // add up.
            double& v = cobrado_[Clave(q->value(0).toInt(), q->value(1).toInt(), q->value(2).toInt())];
            v = R(v + q->value(3).toDouble());
        }
    }
    static qint64 Clave(int ano, int actividad, int numero) {
        // Packs the three numbers into decimal positions: year 2014, activity 3, number 25 gives
        // 201400000300000025. Keys stay distinct while activities are below 1000000 and record
        // numbers below 100000000.
        return (qint64(ano) * 1000000 + actividad) * 100000000LL + numero;
    }

    // The cash-criterion rules of a record (columns 0 ANO, 1 ACT, 2 NUM,
    // 3 IMPCOB, 4 CRICAJ, 6 TOT; bases and quotas from the given columns).
    TCaja Caja(const QSqlQuery& q, const TColumnas390& col, int bases, int cuotas) {
        TCaja k;
        k.caja = col.Marca(q, 4);
        k.total = col.Real(q, 6);
        const int ano = col.Entero(q, 0);
        if (k.caja) {
            // A record without payments in the year is absent from the table and yields 0.
            k.cobrado = cobrado_.value(Clave(ano, col.Entero(q, 1), col.Entero(q, 2)));
            if (ano != e_.Ejercicio) {
                // For a record of the year before, whatever is still unsettled counts in this
                // exercise together with the year's payments. With a total of 1210, IMPCOB 500 and
                // 300 paid this year, 710 is pending and 1010 is counted. If it was settled and
                // nothing was paid this year, the figure is 0 and the record is skipped.
                const double pendiente = R(k.total - col.Real(q, 3));
                if (pendiente != 0)
                    k.cobrado = R(pendiente + k.cobrado);
                k.saltar = k.cobrado == 0;
            } else {
                for (int n = 0; n < 4; ++n)
                    if (col.Real(q, cuotas + n) != 0) {
                        s_.Sumar(653, col.Real(q, bases + n));
                        s_.Sumar(655, col.Real(q, cuotas + n));
                    }
            }
        } else {
            // The query may also bring records of the year before; outside the cash criterion
            // those must not enter this year's boxes.
            k.saltar = ano != e_.Ejercicio;
        }
        return k;
    }

    void Emitida(int tipo, double tasa, double base, double cuota, const TParteCobrada390& cobrada,
                 double baseRecargo, double tasaRecargo, double cuotaRecargo) {
        switch (tipo) {
        case 0: case 1: case 6:
            // Type 6 follows the ordinary route by rate and, when its rate is not 0, also adds its
            // base to box 107.
            SumarRepercutida390(s_, tasa, base, cuota, cobrada, baseRecargo, tasaRecargo, cuotaRecargo);
            if (tipo == 6 && tasa != 0)
                s_.Sumar(107, base);
            break;
        case 2: case 8: s_.Sumar(104, base); break;
        case 3: s_.Sumar(103, base); break;
        case 4:
            s_.Sumar(29, base);
            s_.Sumar(30, cuota);
            s_.Sumar(43, baseRecargo);
            s_.Sumar(44, cuotaRecargo);
            break;
        case 5: case 7: s_.Sumar(110, base); break;
        // Types not listed add nothing to the issued boxes.
        default: break;
        }
    }

    void Recibida(int tipo, double tasa, double base, double deducible, double devengada) {
        // Defaults for every type the switch does not name, type 7 among them: the interior
        // column, with box 230 passed along as `cero`.
        int columna = kSoportadoInterior, cero = 230;
        switch (tipo) {
        case 2: columna = kImportacionCorriente; cero = 231; break;
        case 9: columna = kImportacionInversion; cero = 231; break;
        case 3: columna = kIntracomunitariaCorriente; cero = 109; break;
        case 8: columna = kIntracomunitariaInversion; cero = 109; break;
        case 5: columna = kServiciosIntracomunitarios; cero = 109; break;
        case 6: case 11: columna = kSoportadoBienesInversion; break;
        // Types 4 and 10 belong to no column of supported VAT; -1 sends them past that sum to
        // their own boxes further down.
        case 4: case 10: columna = -1; break;
        default: break;
        }
        if (columna >= 0)
            SumarSoportada390(s_, columna, cero, tasa, base, deducible);
        // These types count on both sides: the supported column above receives the deductible
        // quota and the accrued boxes here also take `devengada`, which is the quota before
        // pro-rata on a record marked for it.
        if (tipo == 3 || tipo == 8) {
            SumarDevengadas390(s_, kDevengadasBienes390, tasa, base, deducible, devengada);
        } else if (tipo == 5) {
            SumarDevengadas390(s_, kDevengadasServicios390, tasa, base, deducible, devengada);
        } else if (tipo == 7 || tipo == 11) {
            // Types 7 and 11 have already been added to a supported column too; these boxes take
            // the accrued side.
            s_.Sumar(27, base);
            s_.Sumar(28, devengada);
        } else if (tipo == 4) {
            s_.Sumar(60, base);
            s_.Sumar(61, deducible);
        } else if (tipo == 10) {
            s_.Sumar(639, base);
            s_.Sumar(62, deducible);
        }
    }

    const TImportacionEstimacion390& e_;
    const TPase& p_;
    TSumas390 s_;
    QHash<qint64, double> cobrado_;
};

// --- Stored returns 303 ------------------------------------------------------------

void Modelos303(TSumas390& s, const TImportacionEstimacion390& e, int empresa) {
    const int f = e.Base + kModelos303Estimacion390;
    auto q = ConsultaHermano390(f, QStringLiteral("ANO,EMP,PER,TIPDEC"),
                                QStringLiteral("PER,IMPING,IMPDEV,IMPCOM,CAS44,CAS67"),
                                {C::Igual("ANO", e.Ejercicio), C::Igual("TIPDEC", 1), C::Igual("EMP", empresa)});
    while (q->next()) {
        const int periodo = q->value(0).toInt();
        // Looks for the TIPDEC 2 return of the same period and leaves it as the record `otra`
        // reads. The lambdas are therefore only meaningful within this turn of the loop, and
        // `otra` only when the search succeeded.
        const bool complementaria = BuscarClave4(f, e.Ejercicio, empresa, periodo, 2);
        const auto ordinaria = [&](const char* campo) { return q->value(QString::fromLatin1(campo)).toDouble(); };
        const auto otra = [&](const char* campo) { return LeerCampo(f, QString::fromLatin1(campo)).toDouble(); };
        // The complementary return replaces the ordinary one where a single figure is wanted,
        // while the IMPING and IMPDEV sums add both. If IMPING is 100 in the ordinary return and
        // 30 in the complementary one, box 95 grows by 130.
        const auto valor = [&](const char* campo) { return complementaria ? otra(campo) : ordinaria(campo); };
        s.Sumar(95, ordinaria("IMPING"));
        if (complementaria)
            s.Sumar(95, otra("IMPING"));
        if (e.DevolucionMensual) {
            s.Sumar(96, ordinaria("IMPDEV"));
            if (complementaria)
                s.Sumar(96, otra("IMPDEV"));
        }
        // Taken from period 1 only, and left untouched when the figure is 0.
        if (periodo == 1 && valor("CAS67") != 0)
            s.Poner(85, valor("CAS67"));
        if (periodo == 4) {
            // With monthly refunds IMPDEV has already been summed into box 96, so boxes 97 and 98
            // are filled only without them.
            if (!e.DevolucionMensual) {
                if (valor("IMPDEV") != 0)
                    s.Poner(98, valor("IMPDEV"));
                if (valor("IMPCOM") != 0)
                    s.Poner(97, valor("IMPCOM"));
            }
            s.Poner(522, valor("CAS44"));
        }
    }
}

} // namespace

QList<int> ActividadesEstimacion390(int base, int empresa, int ejercicio) {
    QList<TCondicion> w{C::Igual("EMP", empresa)};
    w << Vigente(ejercicio);
    auto q = ConsultaHermano390(base + kActividadesEstimacion390, QStringLiteral("EMP,COD"), QStringLiteral("COD"), w);
    QList<int> l;
    // Stops at six codes, however many activities are open in the year.
    while (q->next() && l.size() < 6)
        l << q->value(0).toInt();
    return l;
}

bool HayCriterioCajaAnterior390(int ejercicio, int empresa, int base) {
    const QString unida = "_ANO_EMP_ACT_NUM";
    {
        // Payments of this year for records of the year before. The key of a payment is joined to
        // both record tables, so either flag may be filled; TIP decides which of the two applies.
        auto q = ConsultaHermano390(
            base + kCobrosEstimacion390, QStringLiteral("TIP,ANO,EMP,ACT,NUM,PAG"),
            "TIP,CRICAJ_" + QString::number(base + kEmitidasEstimacion390) + unida + " AS CRICAJ9,CRICAJ_" +
                QString::number(base + kRecibidasEstimacion390) + unida + " AS CRICAJ10",
            {C::Igual("EMP", empresa), C::Comparar("FECPAG", TOperador::MayorIgual, PrimeroAno390(ejercicio)),
             C::Comparar("FECPAG", TOperador::MenorIgual, UltimoAno390(ejercicio)), C::Igual("ANO", ejercicio - 1)});
        const TColumnas390 col(*q, {"TIP", "CRICAJ9", "CRICAJ10"});
        while (q->next()) {
            const int tipo = col.Entero(*q, 0);
            if ((tipo == 1 && col.Marca(*q, 1)) || (tipo == 2 && col.Marca(*q, 2)))
                return true;
        }
    }
    // Without such a payment, a marked record of the year before whose total differs from IMPCOB
    // is enough. One row settles it, so nothing more is read.
    for (int f : {kEmitidasEstimacion390, kRecibidasEstimacion390}) {
        auto q = ConsultaHermano390(base + f, QStringLiteral("ACT,NUM"), QStringLiteral("IMPCOB,TOT"),
                                    {C::Igual("EMP", empresa), C::Igual("ANO", ejercicio - 1),
                                     C::Igual("CRICAJ", QStringLiteral("*")),
                                     C::CompararCampos("TOT", TOperador::Distinto, "IMPCOB")});
        if (q->next())
            return true;
    }
    return false;
}

const QList<int>& CasillasImportacionEstimacion390() {
    // Built on the first call and kept. The supported-VAT boxes are taken from
    // ColumnaSoportado390, seven base and quota pairs per column, instead of being repeated here;
    // the loop relies on the column constants being consecutive.
    static const QList<int> c = [] {
        QList<int> l{105, 1,   2,   3,   4,   5,   6,   643, 644, 645, 646, 647, 648, 35,  36,  599, 600,
                     601, 602, 41,  42,  107, 104, 103, 29,  30,  43,  44,  110, 230, 231, 21,  22,  23,
                     24,  25,  26,  545, 546, 547, 548, 551, 552, 27,  28,  60,  61,  639, 62};
        for (int k = kSoportadoInterior; k <= kServiciosIntracomunitarios; ++k)
            for (int i = 0; i < 7; ++i)
                l << ColumnaSoportado390(k).Base[i] << ColumnaSoportado390(k).Cuota[i];
        l << 76 << 77 << 78 << 80 << 85 << 95 << 96 << 97 << 98 << 522 << 653 << 654 << 655 << 656 << 657 << 109;
        return l;
    }();
    return c;
}

// Relies on its caller having just found the activity's data record and its modules record,
// because the fields are read from whichever records are current. Slots outside 1 to 4 do nothing.
void ImportarModulos390(TCasillas390& c, TImportacionEstimacion390& e, int slot, int actividad) {
    struct THueco {
        int unidades, cuotas, resultado, indtem, pormin;
    };
    // `unidades` and `cuotas` are the first of seven consecutive positions: slot 1 uses numbers 6
    // to 12 and boxes 733 to 739, with its result in 741.
    static const THueco huecos[4] = {{6, 733, 741, 20, 21}, {13, 746, 754, 22, 23}, {24, 659, 667, 31, 32},
                                     {33, 672, 680, 40, 41}};
    if (slot < 1 || slot > 4)
        return;
    const THueco& h = huecos[slot - 1];
    const int y = e.Ejercicio;
    const int datos = e.Base + kDatosModulosEstimacion390;
    const QList<TCondicion> w{C::Igual("ANO", y), C::Igual("EMP", e.Empresa), C::Igual("ACT", actividad)};
    double otraBase = 0, otraCuota = 0;
    {
        auto q = ConsultaHermano390(e.Base + kOtrosModulosEstimacion390, QStringLiteral("ANO,EMP,ACT,TRI"),
                                    QStringLiteral("BAS,IVA"), w);
        while (q->next()) {
            otraBase = R(otraBase + q->value(0).toDouble());
            otraCuota = R(otraCuota + q->value(1).toDouble());
        }
    }
    double devengado = 0;
    for (int n = 1; n <= 7; ++n) {
        const double unidades = LeerCampo(datos, QStringLiteral("FINIV%1").arg(n)).toDouble();
        const double porUnidad = LeerCampo(kModulosAno390, QStringLiteral("IMPIV%1").arg(n)).toDouble();
        if (unidades != 0) {
            const double cuota = R(porUnidad * unidades);
            devengado = R(devengado + cuota);
            c.Numeros[h.unidades + n - 1] = unidades;
            c.PonerI(h.cuotas + n - 1, cuota);
        }
        // The first module without an amount per unit marks the end of the table, and its line
        // takes the sums of the other-modules table. With two priced modules, those sums land on
        // the third line.
        if (porUnidad == 0) {
            c.Numeros[h.unidades + n - 1] = otraBase;
            c.PonerI(h.cuotas + n - 1, otraCuota);
            break;
        }
    }
    // Added here because the loop only sums units by amount. Quotas of 2000 and 500 plus 100 from
    // the other table make 2600, so `uno` is 26; with 300 of current quotas the result box gets
    // 326.
    devengado = R(devengado + otraCuota);
    double corrientes = 0;
    {
        auto q = ConsultaHermano390(e.Base + kRecibidasEstimacion390, QStringLiteral("ANO,EMP,ACT,NUM"),
                                    "TIP," + CuotasRecibidas(), w);
        while (q->next()) {
            // A null type reads as 0 and so counts among the current quotas. The tests below are
            // not exclusive: type 3 enters both the current and the intra-community totals, type 5
            // both the current and SujetoPasivo, and type 7 only SujetoPasivo.
            const int tipo = q->value(0).toInt();
            const double cuota = SumaCuotas(*q, 1);
            if (tipo == 6 || tipo == 8 || tipo == 9)
                e.SopInversiones = R(e.SopInversiones + cuota);
            else if (tipo == 0 || tipo == 1 || tipo == 3 || tipo == 5)
                corrientes = R(corrientes + cuota);
            if (tipo == 3)
                e.SopIntracomunitarias = R(e.SopIntracomunitarias + cuota);
            if (tipo == 5 || tipo == 7)
                e.SujetoPasivo = R(e.SujetoPasivo + cuota);
        }
    }
    const double uno = R(devengado * 1 / 100);
    c.PonerI(h.resultado, R(corrientes + uno));
    c.Numeros[h.indtem] = LeerCampo(datos, "INDTEM").toDouble();
    c.Numeros[h.pormin] = LeerCampo(kModulosAno390, "PORMIN").toDouble();
}

void ImportarEstimacion390(TCasillas390& casillas, TImportacionEstimacion390& e) {
    // The boxes are worked on a copy: an engine error leaves them as they were.
    TCasillas390 c = casillas;
    ActividadesIndice(c, e);
    ActividadesModulos(c, e);

    e.Prorrata.clear();
    TPase p;
    // When Modelo370 is not 0, the records and stored returns come from that company with the
    // codes of Actividades2; the index and modules activities above still use e.Empresa.
    p.empresa = e.Modelo370 != 0 ? e.Modelo370 : e.Empresa;
    QList<int> codigos = e.Modelo370 == 0 ? e.Actividades1 : e.Actividades2;
    // Without codes the passes look for records of activity 0, so the list condition is never
    // empty.
    if (codigos.isEmpty())
        codigos << 0;
    QVariantList actividades;
    for (int a : codigos)
        actividades << a;
    const int y = e.Ejercicio;
    // The year before is included only when cash-criterion records require it; Caja then drops the
    // ordinary ones of that year. Records carrying any NO303 mark are left out, whether the
    // unmarked ones hold an empty text or null.
    p.condiciones = {HayCriterioCajaAnterior390(y, e.Empresa, e.Base)
                         ? C::O({C::Igual("ANO", y), C::Igual("ANO", y - 1)})
                         : C::Igual("ANO", y),
                     C::Igual("EMP", p.empresa), C::EnLista("ACT", actividades),
                     C::O({C::Igual("NO303", QStringLiteral("")), C::EsNulo("NO303")})};
    TPases pases(e, p);
    // With TipoRegimen 2 and no Modelo370 the records are not summed, but the stored returns and
    // the modules totals are still added below.
    if (!(e.TipoRegimen == 2 && e.Modelo370 == 0)) {
        pases.Emitidas();
        pases.Recibidas(e.Prorrata);
    }
    TSumas390& s = pases.Sumas();
    Modelos303(s, e, p.empresa);
    // Has to follow Modelos303, which sets box 522: with 500 in 606 and 40 in 522, 460 remains.
    s.Poner(606, R(s.Valor(606) - s.Valor(522)));
    // These totals were gathered by ActividadesModulos, so that step must have run before this
    // point.
    s.Poner(76, e.SopIntracomunitarias);
    s.Poner(77, e.SujetoPasivo);
    s.Poner(78, 0);
    s.Poner(80, e.SopInversiones);
    s.Poner(654, s.Valor(653));
    s.Poner(656, 0);
    s.Poner(657, 0);
    // Box 109 is not allowed to go out negative.
    s.Poner(109, std::max(0.0, s.Valor(109)));
    s.Escribir(c, CasillasImportacionEstimacion390());
    CalcularTotales390(c);

    if (!e.Prorrata.isEmpty()) {
        // Read after CalcularTotales390, so that both figures come from the final boxes.
        c.PonerI(115, c.I(108));
        c.PonerI(116, R(c.I(99) + c.I(102) + c.I(103) + c.I(104)));
        // The return takes five activities; further ones stay in e.Prorrata without a row.
        // Percentages start at number 47, right after the index activities, which end at 46.
        for (int i = 1; i <= e.Prorrata.size() && i <= 5; ++i) {
            const TProrrataActividad390& a = e.Prorrata[i - 1];
            c.Textos[45 + i] = a.Nombre;
            c.Textos[54 + i] = QString();
            c.Textos[63 + i] = a.Tipo;
            c.Numeros[46 + i] = a.Porcentaje;
        }
    }
    // The caller's boxes change only here, once every query and calculation has gone through.
    casillas = c;
}
