#include "returns/vat390/ImportacionContable390.h"

#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "data/Moneda.h"
#include "returns/vat390/ImportacionHermanos390.h"
#include "returns/vat390/NucleoModelo390.h"

#include <QHash>
#include <QSqlQuery>

namespace {

using C = TCondicion;

double R(double v) { return RedondearMoneda(v); }

QString ClaveFactura(const QString& eje, const QString& ser, const QString& cod) {
    return eje + QChar(0xFF) + ser + QChar(0xFF) + cod;
}

// The kinds of invoice (TIPFAC) of the issued side.
bool EmitidaConTipos(int tipo) { return tipo == 0 || tipo == 1 || tipo == 4 || tipo == 5; }

// The column of the received side's deductible boxes of a kind; -1 for a
// kind that has none.
int ColumnaRecibida(int tipo) {
    switch (tipo) {
    case 0: case 1: case 5: case 6: return kSoportadoInterior;
    case 4: case 13: return kSoportadoBienesInversion;
    case 3: return kImportacionCorriente;
    case 9: return kImportacionInversion;
    case 2: return kIntracomunitariaCorriente;
    case 8: return kIntracomunitariaInversion;
    case 7: return kServiciosIntracomunitarios;
    default: return -1;
    }
}
// The box of the rate-0 base amounts of a kind (0 for none: kind 6 has
// its column and no such box).
int CeroRecibida(int tipo) {
    switch (tipo) {
    case 0: case 1: case 5: case 4: case 13: return 230;
    case 3: case 9: return 231;
    case 2: case 8: case 7: return 109;
    default: return 0;
    }
}

// The amounts per rate subtracted from the deductible quotas of the
// domestic column, in the order of its rates.
const char* const kProrrataPeriodo[7] = {"PRO4", "PRO7", "PRO8", "PRO10", "PRO16", "PRO18", "PRO21"};

enum TFactura : int {
    fEje, fSer, fCod, fFec, fImpCob, fTipFac, fSub2, fTotFac, fProIva, fImp2,
    fBiva1, fPiva1 = fBiva1 + 4, fCiva1 = fPiva1 + 4, fBrec1 = fCiva1 + 4, fPrec1 = fBrec1 + 4,
    fCrec1 = fPrec1 + 4, fCampos = fCrec1 + 4
};

QStringList CamposFactura(bool emitida) {
    QStringList c{"EJE", "SER", "COD", "FEC", "IMPCOB", "TIPFAC", "SUB2", "TOTFAC"};
    c << (emitida ? QStringList{} : QStringList{"PROIVA", "IMP2"});
    for (const char* prefijo : {"BIVA", "PIVA", "CIVA", "BREC", "PREC", "CREC"}) {
        if (!emitida && (qstrcmp(prefijo, "BREC") == 0 || qstrcmp(prefijo, "PREC") == 0))
            continue;
        for (int n = 1; n <= 4; ++n)
            c << QString::fromLatin1(prefijo) + QString::number(n);
    }
    return c;
}

class TImportacionFacturas {
public:
    explicit TImportacionFacturas(const TImportacionFacturas390& p) : p_(p) {}

    void Cobros() {
        // The collections and payments of the year of the invoices under the
        // cash criterion, by invoice; each addition rounded.
        const QString factura = QString::number(p_.Base + kFacturasContabilidad390);
        auto q = ConsultaHermano390(p_.Base + kCobrosContabilidad390, QStringLiteral("EJE,SER,DOC,LIN"),
                          QStringLiteral("EJE,SER,DOC,IMPPAG"),
                          {C::Comparar("FECPAG", TOperador::MayorIgual, PrimeroAno390(p_.Ejercicio)),
                           C::Comparar("FECPAG", TOperador::MenorIgual, UltimoAno390(p_.Ejercicio)),
                           C::Igual("SUB2_" + factura + "_EJE_SER_DOC", QStringLiteral("*"))});
        while (q->next()) {
            double& v = cobrado_[ClaveFactura(q->value(0).toString(), q->value(1).toString(),
                                              q->value(2).toString())];
            v = R(v + q->value(3).toDouble());
        }
    }

    void Facturas(bool emitida) {
        const int y = p_.Ejercicio;
        const int desde =
            HayCriterioCajaAnteriorFacturas390(y, p_.Base) ? PrimeroAno390(y - 1) : PrimeroAno390(y);
        const QStringList nombres = CamposFactura(emitida);
        auto q = ConsultaHermano390(p_.Base + kFacturasContabilidad390, QStringLiteral("EJE,FEC,SER,COD"), nombres.join(','),
                          {C::Comparar("FEC", TOperador::MayorIgual, desde),
                           C::Comparar("FEC", TOperador::MenorIgual, UltimoAno390(y)),
                           C::Igual("ASITIP", emitida ? 1 : 2),
                           C::O({C::Igual("DOB", QStringLiteral("")), C::Igual("DOB", QStringLiteral(" ")),
                                 C::EsNulo("DOB")})});
        // The columns in the order of TFactura (the received side has no
        // surcharge base or rate; PROIVA and IMP2 only there).
        QStringList orden{"EJE", "SER", "COD", "FEC", "IMPCOB", "TIPFAC", "SUB2", "TOTFAC", "PROIVA", "IMP2"};
        for (const char* prefijo : {"BIVA", "PIVA", "CIVA", "BREC", "PREC", "CREC"})
            for (int n = 1; n <= 4; ++n)
                orden << QString::fromLatin1(prefijo) + QString::number(n);
        QList<int> idx;
        {
            QStringList presentes;
            for (const QString& n : orden)
                if (nombres.contains(n))
                    presentes << n;
            const TColumnas390 col(*q, presentes);
            int j = 0;
            for (const QString& n : orden)
                idx << (nombres.contains(n) ? j++ : -1);
            columnas_ = &col;
            indices_ = idx;
            while (q->next())
                Factura(*q, emitida);
            columnas_ = nullptr;
        }
    }

    void Periodos() {
        const int f = p_.Base + kResultadosContabilidad390;
        auto q = ConsultaHermano390(f, QStringLiteral("ANO,PER,TIPDEC"),
                          QStringLiteral("ANO,PER,IMPING,IMPDEV,IMPCOM,CAS67,CAS44,CAS34,PRO4,PRO7,PRO8,PRO16,"
                                         "PRO18,PRO10,PRO21"),
                          {C::Igual("ANO", p_.Ejercicio), C::Igual("TIPDEC", 1)});
        const int ultimo = p_.DeclaracionMensual ? 12 : 4;
        while (q->next()) {
            const int periodo = q->value(1).toInt();
            const bool complementaria = BuscarClave3(f, p_.Ejercicio, periodo, 2);
            // The value of the complementary return when there is one, else
            // the ordinary one's.
            const auto valor = [&](const char* campo) {
                if (complementaria)
                    return LeerCampo(f, QString::fromLatin1(campo)).toDouble();
                return q->value(QString::fromLatin1(campo)).toDouble();
            };
            // Both returns of the period add into the box.
            const auto ambas = [&](int casilla, const char* campo) {
                s_.Sumar(casilla, q->value(QString::fromLatin1(campo)).toDouble());
                if (complementaria)
                    s_.Sumar(casilla, LeerCampo(f, QString::fromLatin1(campo)).toDouble());
            };
            ambas(95, "IMPING");
            if (p_.DevolucionMensual)
                ambas(96, "IMPDEV");
            if (periodo == 1 && valor("CAS67") != 0)
                s_.Poner(85, valor("CAS67"));
            if (periodo == ultimo) {
                if (!p_.DevolucionMensual) {
                    if (valor("IMPDEV") != 0)
                        s_.Poner(98, valor("IMPDEV"));
                    if (valor("IMPCOM") != 0)
                        s_.Poner(97, valor("IMPCOM"));
                }
                s_.Poner(522, valor("CAS44"));
                for (int i = 0; i < 7; ++i)
                    prorrata_[i] = valor(kProrrataPeriodo[i]);
            }
        }
    }

    void Escribir(TCasillas390& c) {
        // The received side's totals, then the domestic quotas less the
        // amounts of the last period.
        for (int k = kSoportadoInterior; k <= kServiciosIntracomunitarios; ++k) {
            const TColumnaSoportado390& col = ColumnaSoportado390(k);
            double base = 0, cuota = 0;
            for (int i = 0; i < 7; ++i) {
                base += s_.Valor(col.Base[i]);
                cuota += s_.Valor(col.Cuota[i]);
            }
            s_.Poner(col.TotalBase, R(base));
            s_.Poner(col.TotalCuota, k == kSoportadoInterior ? R(cuota - s_.Valor(522)) : R(cuota));
        }
        const TColumnaSoportado390& interior = ColumnaSoportado390(kSoportadoInterior);
        for (int i = 0; i < 7; ++i)
            s_.Poner(interior.Cuota[i], R(s_.Valor(interior.Cuota[i]) - prorrata_[i]));
        for (int n : {103, 104, 230, 231, 109})
            if (s_.Valor(n) < 0)
                s_.Poner(n, 0);
        s_.Poner(654, s_.Valor(653));
        s_.Poner(656, 0);
        s_.Poner(657, 0);
        s_.Escribir(c, CasillasImportacionFacturas390());
    }

private:
    double V(const QSqlQuery& q, int campo) const { return columnas_->Real(q, indices_[campo]); }

    void Factura(const QSqlQuery& q, bool emitida) {
        const int y = p_.Ejercicio;
        const bool caja = columnas_->Marca(q, indices_[fSub2]);
        const bool anterior = columnas_->Entero(q, indices_[fFec]) < PrimeroAno390(y);
        const double total = V(q, fTotFac);
        double cobrado = 0;
        if (caja) {
            cobrado = cobrado_.value(ClaveFactura(q.value(indices_[fEje]).toString(),
                                                  q.value(indices_[fSer]).toString(),
                                                  q.value(indices_[fCod]).toString()));
            if (anterior) {
                const double pendiente = R(total - V(q, fImpCob));
                if (pendiente != 0)
                    cobrado = R(cobrado + pendiente);
                if (cobrado == 0)
                    return;
            } else {
                for (int n = 0; n < 4; ++n)
                    if (V(q, fCiva1 + n) != 0) {
                        s_.Sumar(653, V(q, fBiva1 + n));
                        s_.Sumar(655, V(q, fCiva1 + n));
                    }
            }
        } else if (anterior) {
            return;
        }
        const int tipo = columnas_->Entero(q, indices_[fTipFac]);
        const bool unica = V(q, fBiva1 + 1) == 0 && V(q, fBiva1 + 2) == 0 && V(q, fBiva1 + 3) == 0;
        const bool parcial = caja && cobrado != total;
        for (int n = 0; n < 4; ++n) {
            const double biva = V(q, fBiva1 + n), civa = V(q, fCiva1 + n), piva = V(q, fPiva1 + n);
            if (emitida)
                LineaEmitida(q, tipo, n, caja, parcial ? ParteCobrada390(cobrado, total, n == 0 && unica, biva, civa)
                                                       : TParteCobrada390{caja ? biva : 0, caja ? civa : 0});
            else if (biva != 0 || civa != 0)
                LineaRecibida(q, tipo, biva, civa, piva, parcial, cobrado, total, n == 0 && unica);
        }
    }

    void LineaEmitida(const QSqlQuery& q, int tipo, int n, bool caja, const TParteCobrada390& cobrada) {
        const double biva = V(q, fBiva1 + n), civa = V(q, fCiva1 + n);
        if (biva == 0 && civa == 0)
            return;
        const double tasa = V(q, fPiva1 + n);
        const double base = caja ? 0 : biva, cuota = caja ? 0 : civa, cuotaRecargo = caja ? 0 : V(q, fCrec1 + n);
        const double brec = V(q, fBrec1 + n);
        const double baseRecargo = cuotaRecargo == 0 ? 0 : brec != 0 ? brec : biva;
        const double tasaRecargo = baseRecargo == 0 ? 0 : V(q, fPrec1 + n);
        if (EmitidaConTipos(tipo)) {
            SumarRepercutida390(s_, tasa, base, cuota, cobrada, baseRecargo, tasaRecargo, cuotaRecargo);
            if (tipo == 4 && tasa != 0)
                s_.Sumar(107, base);
        } else if (tipo == 9) {
            s_.Sumar(29, base);
            s_.Sumar(30, cuota);
            s_.Sumar(43, baseRecargo);
            s_.Sumar(44, cuotaRecargo);
        } else if (tipo == 2) {
            s_.Sumar(103, base);
        } else if (tipo == 3 || tipo == 10) {
            s_.Sumar(104, base);
        } else if (tipo == 6 || tipo == 7) {
            s_.Sumar(110, base);
        }
    }

    void LineaRecibida(const QSqlQuery& q, int tipo, double biva, double civa, double tasa, bool parcial,
                       double pagado, double total, bool unica) {
        const bool prorrata = columnas_->Marca(q, indices_[fProIva]);
        const double porcentaje = V(q, fImp2);
        double base = biva, deducible = civa;
        if (prorrata) {
            deducible = R(civa * p_.ProrrataFinal / 100);
        } else if (porcentaje != 0) {
            base = R(biva * porcentaje / 100);
            deducible = R(civa * porcentaje / 100);
        }
        if (parcial) {
            const TParteCobrada390 p = ParteCobrada390(pagado, total, unica, base, deducible);
            base = p.Base;
            deducible = p.Cuota;
        }
        const double devengada = prorrata ? civa : deducible;
        if (const int k = ColumnaRecibida(tipo); k >= 0)
            SumarSoportada390(s_, k, CeroRecibida(tipo), tasa, base, deducible);
        if (tipo == 2 || tipo == 8)
            SumarDevengadas390(s_, kDevengadasBienes390, tasa, base, deducible, devengada);
        else if (tipo == 7)
            SumarDevengadas390(s_, kDevengadasServicios390, tasa, base, deducible, devengada);
        else if (tipo == 6 || tipo == 13) {
            s_.Sumar(27, base);
            s_.Sumar(28, devengada);
        } else if (tipo == 12) {
            s_.Sumar(639, base);
            s_.Sumar(62, deducible);
        } else if (tipo == 11) {
            s_.Sumar(60, base);
            s_.Sumar(61, deducible);
        }
    }

    const TImportacionFacturas390& p_;
    TSumas390 s_;
    QHash<QString, double> cobrado_;
    double prorrata_[7] = {0, 0, 0, 0, 0, 0, 0};
    const TColumnas390* columnas_ = nullptr;
    QList<int> indices_;
};

} // namespace

bool HayCriterioCajaAnteriorFacturas390(int ejercicio, int base) {
    const int facturas = base + kFacturasContabilidad390;
    const QString f = QString::number(facturas);
    {
        auto q = ConsultaHermano390(base + kCobrosContabilidad390, QStringLiteral("EJE,SER,DOC"), QStringLiteral("EJE"),
                          {C::Comparar("FECPAG", TOperador::MayorIgual, PrimeroAno390(ejercicio)),
                           C::Comparar("FECPAG", TOperador::MenorIgual, UltimoAno390(ejercicio)),
                           C::Comparar("FEC_" + f + "_EJE_SER_DOC", TOperador::MayorIgual, PrimeroAno390(ejercicio - 1)),
                           C::Comparar("FEC_" + f + "_EJE_SER_DOC", TOperador::MenorIgual, UltimoAno390(ejercicio - 1)),
                           C::Igual("SUB2_" + f + "_EJE_SER_DOC", QStringLiteral("*"))});
        if (q->next())
            return true;
    }
    auto q = ConsultaHermano390(facturas, QStringLiteral("EJE,SER,COD"), QStringLiteral("IMPCOB,TOTFAC"),
                      {C::Comparar("FEC", TOperador::MayorIgual, PrimeroAno390(ejercicio - 1)),
                       C::Comparar("FEC", TOperador::MenorIgual, UltimoAno390(ejercicio - 1)),
                       C::Igual("SUB2", QStringLiteral("*")),
                       C::CompararCampos("TOTFAC", TOperador::Distinto, "IMPCOB")});
    return q->next();
}

TProrrataContabilidad390 ProrrataContabilidad390(int ejercicio, int base) {
    TProrrataContabilidad390 r;
    auto q = ConsultaHermano390(base + kProrrataContabilidad390, QStringLiteral("ANO"),
                                QStringLiteral("TIPPRO,PROINI,PROFIN"), {C::Igual("ANO", ejercicio)});
    if (q->next()) {
        const TColumnas390 col(*q, {"TIPPRO", "PROINI", "PROFIN"});
        r.Tipo = col.Entero(*q, 0);
        r.Inicial = col.Real(*q, 1);
        r.Final = col.Real(*q, 2);
    }
    return r;
}

const QList<int>& CasillasImportacionFacturas390() {
    static const QList<int> c = [] {
        QList<int> l{105, 1,   2,   3,   4,   5,   6,   643, 644, 645, 646, 647, 648, 107, 29,  30,  43,
                     44,  103, 104, 110, 35,  36,  599, 600, 601, 602, 41,  42,  230, 231, 109, 21,  22,
                     23,  24,  25,  26,  545, 546, 547, 548, 551, 552, 27,  28,  639, 62,  60,  61};
        for (int k = kSoportadoInterior; k <= kServiciosIntracomunitarios; ++k) {
            const TColumnaSoportado390& col = ColumnaSoportado390(k);
            for (int i = 0; i < 7; ++i)
                l << col.Base[i] << col.Cuota[i];
            l << col.TotalBase << col.TotalCuota;
        }
        l << 85 << 95 << 96 << 97 << 98 << 522 << 653 << 654 << 655 << 656 << 657;
        return l;
    }();
    return c;
}

TCasillas390 CasillasFacturas390(const TImportacionFacturas390& p) {
    TImportacionFacturas i(p);
    i.Cobros();
    i.Facturas(true);
    i.Facturas(false);
    i.Periodos();
    TCasillas390 c;
    i.Escribir(c);
    return c;
}

void ImportarFacturas390(TCasillas390& c, const TImportacionFacturas390& p) {
    const TCasillas390 importadas = CasillasFacturas390(p);
    for (int n : CasillasImportacionFacturas390())
        c.PonerI(n, importadas.I(n));
    CalcularTotales390(c);
}
