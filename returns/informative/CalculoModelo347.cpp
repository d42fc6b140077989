#include "returns/informative/CalculoModelo347.h"

#include "bar/DetalleBarra.h"
#include "common/FormatoTexto.h"
#include "data/Acceso.h"
#include "data/Condiciones.h"
#include "data/Moneda.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace {

double R(double v) { return RedondearMoneda(v, MoEuros); }

using C = TCondicion;

int Inicio(int ano) { return ano * 10000 + 101; }
int Fin(int ano) { return ano * 10000 + 1231; }

// 1 to 4 by the date; 0 before the year.
int Trimestre(int ano, int fecha) {
    const int base = ano * 10000;
    if (fecha >= base + 1001)
        return 4;
    if (fecha >= base + 701)
        return 3;
    if (fecha >= base + 401)
        return 2;
    return fecha >= base + 101 ? 1 : 0;
}

QString Texto(const QSqlQuery& q, int i) { return q.value(i).toString().trimmed(); }
bool Marca(const QSqlQuery& q, int i) { return Texto(q, i) == QLatin1String("*"); }
C VacioONulo(const QString& campo) { return C::O({C::Igual(campo, QStringLiteral("")), C::EsNulo(campo)}); }
QString Provincia(int postal) { return QStringLiteral("%1").arg(postal, 5, 10, QChar('0')).left(2); }
QString NIFFormateado(const QString& nif) { return FormatearTexto(nif, 2, 14).trimmed(); }

// The lines by key and NIF in creation order; a line with an empty NIF is
// always a line of its own.
class TAcumulado347 {
public:
    TLineaCalculo347* Buscar(const QString& tip, const QString& nif) {
        if (nif.isEmpty())
            return nullptr;
        const auto it = indice_.constFind(tip + QChar(0xFF) + nif);
        return it == indice_.constEnd() ? nullptr : &lineas_[*it];
    }
    TLineaCalculo347& Nueva(const QString& tip, const QString& nif) {
        if (!nif.isEmpty())
            indice_.insert(tip + QChar(0xFF) + nif, int(lineas_.size()));
        lineas_.append(TLineaCalculo347{});
        lineas_.last().TIP = tip;
        lineas_.last().NIF = nif;
        return lineas_.last();
    }
    QList<TLineaCalculo347>& Lineas() { return lineas_; }

private:
    QList<TLineaCalculo347> lineas_;
    QHash<QString, int> indice_;
};

// The sums of the collections of the year by invoice, all of them and
// those paid in cash.
struct TCobro {
    double Total = 0, Metalico = 0;
};

// The lines of the year before (NIF and key) and whether its declaration
// is stored, read once for the thresholds.
class TAnterior347 {
public:
    explicit TAnterior347(const TCalculo347& c) : c_(c) {}
    bool Declarado(const QString& nif, const QString& clave) {
        if (!leido_) {
            leido_ = true;
            QList<C> w{C::Igual("ANO", c_.Ejercicio - 1), C::Igual("TIPDEC", c_.Tipo)};
            if (c_.ConEmpresa)
                w << C::Igual("EMP", c_.Empresa);
            maestro_ = c_.ConEmpresa ? BuscarClave3(c_.Ficheros.Maestro, c_.Ejercicio - 1, c_.Tipo, c_.Empresa)
                                     : BuscarClave2(c_.Ficheros.Maestro, c_.Ejercicio - 1, c_.Tipo);
            auto q = AbrirConsulta(c_.Ficheros.Lineas, "", "NIF,TIP", 0, w);
            q->setForwardOnly(true);
            while (q->next())
                lineas_.insert(Texto(*q, 0) + QChar(0xFF) + Texto(*q, 1));
        }
        if (!maestro_ && !avisado_) {
            avisado_ = true;
            if (c_.AvisoSinAnterior)
                c_.AvisoSinAnterior();
        }
        return lineas_.contains(nif + QChar(0xFF) + clave);
    }

private:
    const TCalculo347& c_;
    bool leido_ = false, maestro_ = false, avisado_ = false;
    QSet<QString> lineas_;
};

// A cash-criterion line below the threshold stays when the party was
// declared the year before under its plain key.
bool QuedaPorCaja(TAnterior347& anterior, const TLineaCalculo347& l) {
    return l.IMPCAJ != 0 && anterior.Declarado(l.NIF, l.TIP == "1" ? QStringLiteral("B") : QStringLiteral("A"));
}

void UmbralContabilidad(const TCalculo347& c, QList<TLineaCalculo347>& lineas) {
    TAnterior347 anterior(c);
    QList<bool> borrada(lineas.size(), false);
    // The line of key `tip` and NIF `nif` still present.
    QHash<QString, int> porClave;
    for (int i = 0; i < lineas.size(); ++i)
        if (!lineas[i].NIF.isEmpty() && !porClave.contains(lineas[i].TIP + QChar(0xFF) + lineas[i].NIF))
            porClave.insert(lineas[i].TIP + QChar(0xFF) + lineas[i].NIF, i);
    const auto gemela = [&](const QString& tip, const QString& nif) -> const TLineaCalculo347* {
        if (nif.isEmpty())
            return nullptr;
        const auto it = porClave.constFind(tip + QChar(0xFF) + nif);
        return it == porClave.constEnd() || borrada[*it] ? nullptr : &lineas[*it];
    };
    for (int i = 0; i < lineas.size(); ++i) {
        const TLineaCalculo347& l = lineas[i];
        bool borrar = false;
        if (l.TIP == "3") {
            const TLineaCalculo347* a = gemela("A", l.NIF);
            borrar = a ? DentroUmbral347(R(l.DUV + a->DUV)) : DentroUmbral347(l.DUV);
        } else if (l.TIP == "C") {
            borrar = l.DUV > -300.51 && l.DUV < 300.51;
        } else if (l.TIP == "A" || l.TIP == "B" || l.TIP == "D" || l.TIP == "1" || l.TIP == "2") {
            if (DentroUmbral347(l.DUV) && l.IMPCAJ < 3005.07) {
                bool queda = false;
                if (l.TIP == "A")
                    if (const TLineaCalculo347* t = gemela("3", l.NIF))
                        queda = !DentroUmbral347(R(l.DUV + t->DUV));
                if (!queda)
                    queda = QuedaPorCaja(anterior, l);
                borrar = !queda;
            }
        }
        borrada[i] = borrar;
    }
    QList<TLineaCalculo347> quedan;
    for (int i = 0; i < lineas.size(); ++i)
        if (!borrada[i])
            quedan << lineas[i];
    lineas = quedan;
}

void UmbralEstimacion(const TCalculo347& c, QList<TLineaCalculo347>& lineas) {
    TAnterior347 anterior(c);
    QList<TLineaCalculo347> quedan;
    for (const TLineaCalculo347& l : lineas)
        if (!(DentroUmbral347(l.DUV) && l.IMPCAJ < 3005.07) || QuedaPorCaja(anterior, l))
            quedan << l;
    lineas = quedan;
}

} // namespace

bool DentroUmbral347(double x) { return x > -3005.07 && x < 3005.07; }

bool HayCobrosCriterioCajaAnterior(int ejercicio, const TFicherosCalculo347& f) {
    {
        const QString fecha = "FEC_" + QString::number(f.Facturas) + "_EJE_SER_DOC";
        const QString caja = "SUB2_" + QString::number(f.Facturas) + "_EJE_SER_DOC";
        auto q = AbrirConsulta(f.Cobros, "EJE,SER,DOC", "EJE", 0,
                               {C::Comparar("FECPAG", TOperador::MayorIgual, Inicio(ejercicio)),
                                C::Comparar("FECPAG", TOperador::MenorIgual, Fin(ejercicio)),
                                C::Comparar(fecha, TOperador::MayorIgual, Inicio(ejercicio - 1)),
                                C::Comparar(fecha, TOperador::MenorIgual, Fin(ejercicio - 1)),
                                C::Igual(caja, QStringLiteral("*"))});
        if (q->next())
            return true;
    }
    auto q = AbrirConsulta(f.Facturas, "EJE,SER,COD", "TOTFAC,IMPCOB", 0,
                           {C::Comparar("FEC", TOperador::MayorIgual, Inicio(ejercicio - 1)),
                            C::Comparar("FEC", TOperador::MenorIgual, Fin(ejercicio - 1)),
                            C::Igual("SUB2", QStringLiteral("*"))});
    q->setForwardOnly(true);
    while (q->next())
        if (R(q->value(0).toDouble() - q->value(1).toDouble()) != 0)
            return true;
    return false;
}

QList<TLineaCalculo347> CalcularContabilidad347(const TCalculo347& c, bool umbral) {
    const TFicherosCalculo347& f = c.Ficheros;
    const int ano = c.Ejercicio;
    const int desde = HayCobrosCriterioCajaAnterior(ano, f) ? Inicio(ano - 1) : Inicio(ano);

    // The collections of the year, by invoice.
    QHash<QString, TCobro> cobros;
    {
        auto q = AbrirConsulta(f.Cobros, "", "EJE,SER,DOC,IMPPAG,METPAG", 0,
                               {C::Comparar("FECPAG", TOperador::MayorIgual, Inicio(ano)),
                                C::Comparar("FECPAG", TOperador::MenorIgual, Fin(ano))});
        q->setForwardOnly(true);
        while (q->next()) {
            TCobro& x = cobros[Texto(*q, 0) + QChar(0xFF) + Texto(*q, 1) + QChar(0xFF) + Texto(*q, 2)];
            const double importe = q->value(3).toDouble();
            x.Total = R(x.Total + importe);
            if (Marca(*q, 4))
                x.Metalico = R(x.Metalico + importe);
        }
    }
    // The NIF directory, for generic parties.
    const auto directorio = [&](const QString& nif, int& pro, QString& pais) {
        if (!c.HayQBXComun || nif.isEmpty() || !BuscarClave1(f.Comun, nif))
            return;
        pro = Provincia(LeerCampo(f.Comun, QStringLiteral("POS")).toInt()).toInt();
        pais = LeerCampo(f.Comun, QStringLiteral("PAI")).toString().trimmed();
    };

    const QString t = "_" + QString::number(f.Terceros) + "_CLIPRO";
    auto q = AbrirConsulta(
        f.Facturas, "EJE,FEC,SER,COD",
        "EJE,FEC,SER,COD,CIFCLI,NOMCLI,TOTFAC,CUORET,ASITIP,TRAINM,TIPFAC,DUV,SUB,SUB2,IMPCOB,TIPIDE" + t +
            ",NO347" + t + ",GEN" + t + ",NIF" + t + ",NOM" + t + ",POS" + t + ",TIP" + t + ",PAI" + t + ",MAIL" + t +
            ",CLIPRO",
        0,
        {C::Comparar("FEC", TOperador::MayorIgual, desde), C::Comparar("FEC", TOperador::MenorIgual, Fin(ano)),
         C::EnLista("ASITIP", {1, 2, 10}),
         C::O({C::Comparar("TIPRET", TOperador::MenorIgual, 0), C::Igual("TIPRET", 3), C::EsNulo("TIPRET")}),
         C::O({C::Igual("DOB", QStringLiteral("")), C::Igual("DOB", QStringLiteral(" ")), C::EsNulo("DOB")}),
         C::O({C::Y({C::Comparar("TIPFAC", TOperador::Distinto, 2), C::Comparar("TIPFAC", TOperador::Distinto, 3),
                     C::Comparar("TIPFAC", TOperador::Distinto, 7)}),
               C::EsNulo("TIPFAC")}),
         VacioONulo("NO347")});
    q->setForwardOnly(true);
    TAcumulado347 acumulado;
    // The party data of a client or supplier code, made once.
    struct TParte {
        QString nif, nombre, pais, mail;
        int pro = 0;
    };
    QHash<QString, TParte> partes;
    while (q->next()) {
        const int fecha = q->value(1).toInt();
        if (c.Progreso &&
            c.Progreso(QStringLiteral("%1/%2/%3")
                           .arg(fecha % 100, 2, 10, QChar('0'))
                           .arg(fecha / 100 % 100, 2, 10, QChar('0'))
                           .arg(fecha / 10000)))
            return {};
        const int asitip = q->value(8).toInt();
        const bool caja = Marca(*q, 13);
        const bool anterior = fecha < Inicio(ano);
        const TCobro cobro = cobros.isEmpty() ? TCobro{}
                                              : cobros.value(Texto(*q, 0) + QChar(0xFF) + Texto(*q, 2) + QChar(0xFF) +
                                                             Texto(*q, 3));
        double importeCaja = 0;
        if (caja) {
            importeCaja = cobro.Total;
            if (anterior) {
                const double pendiente = R(q->value(6).toDouble() - q->value(14).toDouble());
                if (pendiente != 0)
                    importeCaja = R(importeCaja + pendiente);
            }
        }
        if ((asitip == 2 && q->value(10).toInt() == 8) || (anterior && !caja) || (anterior && caja && importeCaja == 0))
            continue;
        const int trimestre = Trimestre(ano, fecha);
        if (Marca(*q, 16))
            continue; // the party is never declared
        TParte parte;
        if (Marca(*q, 17)) {
            parte.nif = NIFFormateado(Texto(*q, 4).left(9));
            parte.nombre = Texto(*q, 5);
            directorio(parte.nif, parte.pro, parte.pais);
        } else {
            const QString codigo = Texto(*q, 24);
            const auto it = partes.constFind(codigo);
            if (it != partes.constEnd()) {
                parte = *it;
            } else {
                if (q->value(15).toInt() == 2) {
                    parte.nif = "*" + NIFFormateado(Texto(*q, 18));
                    parte.pro = 99;
                } else {
                    parte.nif = NIFFormateado(Texto(*q, 18).left(9));
                    parte.pro = Provincia(q->value(20).toInt()).toInt();
                }
                parte.nombre = Texto(*q, 19);
                parte.pais = Texto(*q, 22);
                parte.mail = Texto(*q, 23);
                partes.insert(codigo, parte);
            }
        }
        if (parte.pais.compare(QLatin1String("ES"), Qt::CaseInsensitive) == 0)
            parte.pais.clear();
        const QString& nif = parte.nif;
        const double importe = R(q->value(6).toDouble() + q->value(7).toDouble() - q->value(11).toDouble());
        const double inmueble = Marca(*q, 9) ? importe : 0;
        const int tipoParte = q->value(21).toInt();
        QString clave;
        if (caja && asitip == 1)
            clave = "1";
        else if (caja && asitip == 2)
            clave = "2";
        else if (caja && asitip == 10)
            clave = "10";
        else if (asitip == 2 && (q->value(10).toInt() == 6 || q->value(10).toInt() == 13))
            clave = "3";
        else if (asitip == 10)
            clave = Texto(*q, 12);
        else if (tipoParte == 1 || (tipoParte != 2 && asitip == 1))
            clave = "B";
        else
            clave = "A";
        const double metalico = cobro.Metalico;
        if (TLineaCalculo347* l = acumulado.Buscar(clave, nif)) {
            // An invoice of the year before brings only its collections of
            // the year; the amounts of the year the line holds stay.
            l->IMPCAJ = R(l->IMPCAJ + importeCaja);
            if (trimestre == 0)
                continue;
            l->DUV = R(l->DUV + importe);
            l->IMPMET = R(l->IMPMET + metalico);
            l->SUJIVA = R(l->SUJIVA + inmueble);
            if (ano >= 2011) {
                l->IMP[trimestre - 1] = R(l->IMP[trimestre - 1] + importe);
                l->SUJ[trimestre - 1] = R(l->SUJ[trimestre - 1] + inmueble);
            }
            continue;
        }
        TLineaCalculo347& l = acumulado.Nueva(clave, nif);
        l.NOM = parte.nombre;
        l.PRO = parte.pro;
        l.PAINUE = parte.pais;
        l.MAIL = parte.mail;
        l.IMPCAJ = importeCaja;
        if (trimestre != 0) {
            l.DUV = importe;
            l.IMPMET = metalico;
            l.ANOMET = ano;
            l.SUJIVA = inmueble;
            if (ano >= 2011) {
                l.IMP[trimestre - 1] = importe;
                l.SUJ[trimestre - 1] = inmueble;
            }
        }
    }
    QList<TLineaCalculo347> lineas = std::move(acumulado.Lineas());
    if (umbral)
        UmbralContabilidad(c, lineas);
    return lineas;
}

QList<TLineaCalculo347> CalcularEstimacion347(const TCalculo347& c, bool umbral) {
    const TFicherosCalculo347& f = c.Ficheros;
    const int ano = c.Ejercicio;
    QVariantList empresas{c.Empresa};
    if (BuscarClave1(f.Empresas, c.Empresa)) {
        const int otra = LeerCampo(f.Empresas, QStringLiteral("EMP370")).toInt();
        if (otra != 0)
            empresas << otra;
    }
    // The collections and payments of the year by invoice (TIP 1 issued,
    // 2 received).
    QHash<QString, double> pagos;
    {
        auto q = AbrirConsulta(f.Pagos, "", "TIP,ANO,EMP,ACT,NUM,IMPPAG", 0,
                               {C::EnLista("EMP", empresas),
                                C::Comparar("FECPAG", TOperador::MayorIgual, Inicio(ano)),
                                C::Comparar("FECPAG", TOperador::MenorIgual, Fin(ano))});
        q->setForwardOnly(true);
        while (q->next()) {
            double& x = pagos[Texto(*q, 0) + QChar(0xFF) + Texto(*q, 1) + QChar(0xFF) + Texto(*q, 2) + QChar(0xFF) +
                              Texto(*q, 3) + QChar(0xFF) + Texto(*q, 4)];
            x = R(x + q->value(5).toDouble());
        }
    }
    TAcumulado347 acumulado;
    for (const bool emitidas : {true, false}) {
        const int fichero = emitidas ? f.Emitidas : f.Recibidas;
        const QString j = "_" + QString::number(emitidas ? f.Clientes : f.Proveedores) + (emitidas ? "_CLI" : "_PRO");
        const QString parte = emitidas ? "CLI" : "PRO";
        const QString generico = emitidas ? "CLIGEN" : "PROGEN";
        QList<C> w{C::EnLista("EMP", empresas), VacioONulo("NO347")};
        if (emitidas) {
            w << (c.CriterioCaja ? C::EnLista("ANO", {ano, ano - 1}) : C::Igual("ANO", ano));
            w << C::O({C::EnLista("TIP", {0, 1, 4, 6, 7, 8}), C::EsNulo("TIP")});
            w << C::O({C::EnLista("TIPRET", {0, 4}), C::EsNulo("TIPRET"),
                       C::Y({C::Igual("TIPRET", 1), C::Igual("SI347", QStringLiteral("*"))})});
        } else {
            w << C::EnLista("ANO", {ano, ano - 1});
            w << C::O({C::EnLista("TIP", {0, 1, 6, 7, 10, 11}), C::EsNulo("TIP")});
            w << C::O({C::EnLista("TIPRET", {0, 4}), C::EsNulo("TIPRET")});
        }
        // The issued invoices carry their cash and property marks; the party's
        // fields follow from `j0` on.
        const QString extra = emitidas ? ",ENMET,TRAINM" : QString();
        const int j0 = emitidas ? 15 : 13;
        auto q = AbrirConsulta(fichero, "ANO,EMP,ACT,NUM",
                               "ANO,EMP,ACT,NUM,FEC," + parte + ",CIF,NOM,TOT,CUORET,TIP,CRICAJ,IMPCOB" + extra +
                                   ",NIF" + j + ",NO347" + j + ",PAI" + j + ",NOM" + j + ",POS" + j + "," + generico + j +
                                   ",TIPIDE" + j,
                               0, w);
        q->setForwardOnly(true);
        while (q->next()) {
            if (c.Progreso)
                c.Progreso(Texto(*q, 2) + "." + Texto(*q, 3));
            const int anoFactura = q->value(0).toInt();
            const bool caja = Marca(*q, 11);
            const bool conParte = q->value(5).toInt() != 0;
            if (conParte && Marca(*q, j0 + 1))
                continue;
            if (!emitidas && !caja && anoFactura != ano)
                continue;
            QString nif, nombre, pais;
            int pro = 0;
            if (!conParte || Marca(*q, j0 + 5)) {
                nif = Texto(*q, 6);
                nombre = Texto(*q, 7);
            } else {
                nombre = Texto(*q, j0 + 3);
                pais = Texto(*q, j0 + 2);
                if (q->value(j0 + 6).toInt() == 2) {
                    nif = "*" + Texto(*q, j0 + 0);
                    pro = 99;
                } else {
                    nif = Texto(*q, j0 + 0);
                    pro = Provincia(q->value(j0 + 4).toInt()).toInt();
                }
            }
            if (pais.compare(QLatin1String("ES"), Qt::CaseInsensitive) == 0)
                pais.clear();
            int trimestre = Trimestre(ano, q->value(4).toInt());
            if (trimestre == 0)
                trimestre = 1;
            const double importe = anoFactura != ano ? 0 : R(q->value(8).toDouble() + q->value(9).toDouble());
            const double metalico = emitidas && Marca(*q, 13) ? importe : 0;
            const double inmueble = emitidas && Marca(*q, 14) ? importe : 0;
            QString clave;
            double importeCaja = 0;
            if (caja) {
                clave = emitidas ? "1" : "2";
                importeCaja = pagos.value(QString(emitidas ? "1" : "2") + QChar(0xFF) + Texto(*q, 0) + QChar(0xFF) +
                                          Texto(*q, 1) + QChar(0xFF) + Texto(*q, 2) + QChar(0xFF) + Texto(*q, 3));
                if (anoFactura != ano) {
                    const double pendiente = R(q->value(8).toDouble() - q->value(12).toDouble());
                    if (pendiente != 0)
                        importeCaja = R(importeCaja + pendiente);
                }
            } else {
                const int tip = q->value(10).toInt();
                clave = emitidas ? "B" : (tip == 7 || tip == 11 ? "3" : "A");
            }
            TLineaCalculo347* l = acumulado.Buscar(clave, nif);
            const bool nueva = !l;
            if (nueva) {
                l = &acumulado.Nueva(clave, nif);
                l->NOM = nombre;
                l->PRO = pro;
                l->PAINUE = pais;
                if (emitidas)
                    l->ANOMET = ano;
            }
            l->DUV = R(l->DUV + importe);
            l->IMPCAJ = R(l->IMPCAJ + importeCaja);
            if (emitidas) {
                l->IMPMET = R(l->IMPMET + metalico);
                l->SUJIVA = R(l->SUJIVA + inmueble);
            }
            if (ano >= 2011) {
                l->IMP[trimestre - 1] = R(l->IMP[trimestre - 1] + importe);
                if (emitidas)
                    l->SUJ[trimestre - 1] = R(l->SUJ[trimestre - 1] + inmueble);
            }
        }
    }
    QList<TLineaCalculo347> lineas = std::move(acumulado.Lineas());
    if (umbral)
        UmbralEstimacion(c, lineas);
    return lineas;
}

void EscribirCalculo347(TDetalleLineas& lineas, const QList<TLineaCalculo347>& calculadas) {
    lineas.Lineas.EmptyDataSet();
    static const QStringList campos{"TIP",    "NIF",  "NOM",  "NIFREP", "PRO",  "PAINUE", "MAIL", "DUV",
                                    "IMPMET", "ANOMET", "SUJIVA", "IMPCAJ", "SEG", "LOC",  "NIFINT", "IVACAJ",
                                    "SUJPAS", "REGADU", "IMP1", "IMP2",  "IMP3", "IMP4", "SUJ1", "SUJ2",
                                    "SUJ3",   "SUJ4"};
    int n = 0;
    for (const TLineaCalculo347& l : calculadas)
        lineas.InsertarLinea(++n, campos,
                             {l.TIP, l.NIF, l.NOM, QString(), l.PRO, l.PAINUE, l.MAIL, l.DUV, l.IMPMET, l.ANOMET,
                              l.SUJIVA, l.IMPCAJ, QString(), QString(), QString(), QString(), QString(), QString(),
                              l.IMP[0], l.IMP[1], l.IMP[2], l.IMP[3], l.SUJ[0], l.SUJ[1], l.SUJ[2], l.SUJ[3]});
}
