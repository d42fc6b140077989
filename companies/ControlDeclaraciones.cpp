#include "companies/ControlDeclaraciones.h"

#include "companies/ObligacionesEmpresa.h"
#include "common/Fechas.h"
#include "data/Acceso.h"
#include "data/Moneda.h"

#include <QSqlQuery>

namespace {

using C = TClaveFuente;
const C kEj{C::Ejercicio, 0}, kEmp{C::Empresa, 0}, kPer{C::Periodo, 0}, kTip{C::Declaracion, 0};
C Fijo(int v) { return {C::Fijo, v}; }

TFuenteDeclaracion Fuente(int modelo, int posicion, int fichero, QList<C> claves, QStringList importe,
                          QStringList fechas = {QStringLiteral("FECFIC")}) {
    TFuenteDeclaracion f;
    f.modelo = modelo;
    f.posicion = posicion;
    f.fichero = fichero;
    f.claves = std::move(claves);
    f.importe = std::move(importe);
    f.fechas = std::move(fechas);
    return f;
}

// The older layouts keep their file date in table 11.
TFuenteDeclaracion ConEstado(TFuenteDeclaracion f, int modeloEstado) {
    f.fechas.clear();
    f.modeloEstado = modeloEstado;
    return f;
}

constexpr int kFicheroEstado = 11;

int Entero(const QSqlQuery& q, const QString& campo) {
    return q.value(campo).toInt();
}

TFuenteDeclaracion FuenteTrimestralPorValor(int valor, int ejercicio);

} // namespace

TFuenteDeclaracion FuenteTrimestral(int valor, int ejercicio) {
    TFuenteDeclaracion f = FuenteTrimestralPorValor(valor, ejercicio);
    f.porMeses =
        f.modelo == 111 || f.modelo == 115 || f.modelo == 123 || f.modelo == 216 || f.modelo == 303;
    return f;
}

bool DeclaraPorMeses(const TEmpresaControl& e, const TFuenteDeclaracion& f) {
    return f.porMeses && (e.MODMEN || (f.modelo == 303 && e.DEVMEN));
}

bool DatoTrimestre(const QHash<QPair<int, int>, TDatoDeclaracion>& datos, const TEmpresaControl& e,
                   const TFuenteDeclaracion& f, int trimestre, TDatoDeclaracion& dato) {
    dato = TDatoDeclaracion{};
    if (!DeclaraPorMeses(e, f)) {
        const auto it = datos.constFind({e.COD, trimestre});
        if (it == datos.constEnd())
            return false;
        dato = *it;
        return true;
    }
    bool hay = false, presentado = true;
    for (int mes = 3 * trimestre - 2; mes <= 3 * trimestre; ++mes) {
        const auto it = datos.constFind({e.COD, mes});
        if (it == datos.constEnd()) {
            presentado = false;
            continue;
        }
        hay = true;
        dato.importe = RedondearMoneda(dato.importe + it->importe);
        dato.tipo = it->tipo;
        for (size_t i = 0; i < dato.fechas.size(); ++i)
            dato.fechas[i] = qMax(dato.fechas[i], it->fechas[i]);
        presentado = presentado && it->fechas[0] != 0;
    }
    if (!presentado)
        dato.fechas[0] = 0;
    return hay;
}

namespace {

TFuenteDeclaracion FuenteTrimestralPorValor(int valor, int ejercicio) {
    const bool nuevo = ejercicio >= 2015;
    switch (valor) {
    case 1: return Fuente(111, 1, 200, {kEj, kEmp, kPer, kTip}, {"CAS30"});
    case 2: return Fuente(115, 2, 47, {kEj, kEmp, kPer, kTip}, {"CAS5"});
    case 3: return Fuente(123, 3, 59, {kEj, kEmp, kPer, kTip}, {"CAS8"});
    case 4:
    case 5: {
        const bool es130 = valor == 4;
        if (nuevo) {
            TFuenteDeclaracion f = Fuente(es130 ? 130 : 131, valor, es130 ? 192 : 193,
                                          {kEj, kEmp, Fijo(1000), kPer, kTip}, {es130 ? "CAS19" : "CAS15"});
            f.tipos = {2, 1};
            return f;
        }
        return ConEstado(Fuente(es130 ? 130 : 131, valor, es130 ? 52 : 53, {kEj, kPer, kEmp},
                                {es130 ? "CAS18" : "CAS12"}),
                         es130 ? 3 : 4);
    }
    case 6: return Fuente(202, 6, 31, {kEj, kPer, kTip, kEmp}, {"CAS3", "CAS34"});
    case 7: return Fuente(216, 10, 201, {kEj, kEmp, kPer, kTip}, {"CAS7"});
    case 8: return Fuente(303, 7, 412, {kEj, kEmp, kPer, kTip}, {"CAS71"});
    case 9: return ConEstado(Fuente(308, 13, 74, {kEj, kPer, kEmp}, {"DUV"}), 14);
    case 10: return Fuente(309, 14, 87, {kEj, kEmp, kPer, kTip}, {"CAS24"});
    default: return {};
    }
}

} // namespace

TFuenteDeclaracion FuenteAnual(int valor) {
    const QStringList emision{"FECEMI", "FECFIC"};
    switch (valor) {
    case 1: return Fuente(180, 1, 416, {kEj, kTip, kEmp}, {}, emision);
    case 2: return Fuente(184, 2, 160, {kEj, kTip, kEmp}, {}, {"GRA184", "FIC184"});
    case 3: return Fuente(190, 3, 70, {Fijo(190), kEj, kTip, kEmp}, {}, {"GRA190", "FIC190"});
    case 4: return Fuente(193, 7, 418, {kEj, kTip, kEmp}, {}, {"GRA193", "FIC193"});
    case 5: return Fuente(347, 4, 413, {kEj, kTip, kEmp}, {}, emision);
    case 6: return Fuente(390, 6, 80, {kEj, kTip, kEmp}, {}, emision);
    default: return {};
    }
}

QHash<QPair<int, int>, TDatoDeclaracion> LeerDeclaraciones(const TFuenteDeclaracion& f, int ejercicio,
                                                           int periodo) {
    QHash<QPair<int, int>, TDatoDeclaracion> datos;
    const TFichero* def = f.modelo ? Catalogo().Definicion(f.fichero) : nullptr;
    if (!def)
        return datos;
    const QStringList claves = def->Claves();
    if (claves.size() < f.claves.size())
        return datos;
    QString campoEmpresa, campoPeriodo, campoTipo;
    QList<TCondicion> condiciones;
    for (int i = 0; i < f.claves.size(); ++i) {
        const QString& nombre = claves[i];
        switch (f.claves[i].tipo) {
        case C::Ejercicio: condiciones << TCondicion::Igual(nombre, ejercicio); break;
        case C::Empresa: campoEmpresa = nombre; break;
        case C::Periodo:
            campoPeriodo = nombre;
            if (periodo)
                condiciones << TCondicion::Igual(nombre, periodo);
            break;
        case C::Declaracion: {
            campoTipo = nombre;
            QVariantList tipos;
            for (int t : f.tipos)
                tipos << t;
            condiciones << TCondicion::EnLista(nombre, tipos);
            break;
        }
        case C::Fijo: condiciones << TCondicion::Igual(nombre, f.claves[i].valor); break;
        }
    }
    QStringList campos{campoEmpresa};
    if (!campoPeriodo.isEmpty())
        campos << campoPeriodo;
    if (!campoTipo.isEmpty())
        campos << campoTipo;
    campos << f.importe << f.fechas;
    auto q = AbrirConsulta(f.fichero, {}, campos.join(','), 0, condiciones);
    while (q->next()) {
        const QPair<int, int> clave{Entero(*q, campoEmpresa), campoPeriodo.isEmpty() ? 0 : Entero(*q, campoPeriodo)};
        const int tipo = campoTipo.isEmpty() ? 0 : Entero(*q, campoTipo);
        auto it = datos.find(clave);
        // The first type of the source's list that is stored wins.
        if (it != datos.end() && f.tipos.indexOf(it->tipo) <= f.tipos.indexOf(tipo))
            continue;
        TDatoDeclaracion d;
        d.tipo = tipo;
        for (const QString& c : f.importe)
            d.importe += q->value(c).toDouble();
        for (int i = 0; i < f.fechas.size() && i < 2; ++i)
            d.fechas[i] = Entero(*q, f.fechas[i]);
        datos.insert(clave, d);
    }
    CerrarConsulta(q);
    if (f.modeloEstado && Catalogo().Definicion(kFicheroEstado) && !datos.isEmpty()) {
        QList<TCondicion> c{TCondicion::Igual("ANO", ejercicio), TCondicion::Igual("MOD", f.modeloEstado)};
        if (periodo)
            c << TCondicion::Igual("PER", periodo);
        auto e = AbrirConsulta(kFicheroEstado, {}, "EMP,PER,FECINT", 0, c);
        while (e->next()) {
            auto it = datos.find({Entero(*e, "EMP"), Entero(*e, "PER")});
            if (it != datos.end())
                it->fechas[0] = Entero(*e, "FECINT");
        }
        CerrarConsulta(e);
    }
    return datos;
}

QList<TEmpresaControl> LeerEmpresasControl(const std::function<bool(const QString&)>& avance) {
    QList<TEmpresaControl> empresas;
    auto q = AbrirConsulta(1, "COD", "COD,COMPLE,OBLTRI,OBLANU,MODMEN,DEVMEN", 0);
    while (q->next()) {
        TEmpresaControl e;
        e.COD = Entero(*q, "COD");
        e.NOM = q->value("COMPLE").toString().trimmed();
        e.OBLTRI = q->value("OBLTRI").toString();
        e.OBLANU = q->value("OBLANU").toString();
        e.MODMEN = q->value("MODMEN").toString() == QLatin1String("*");
        e.DEVMEN = q->value("DEVMEN").toString() == QLatin1String("*");
        if (avance && avance(QString::number(e.COD) + ". " + e.NOM))
            break;
        empresas << std::move(e);
    }
    CerrarConsulta(q);
    return empresas;
}

QList<TFilaControlTrimestral> CargarControlTrimestral(int valor, int ejercicio,
                                                      const std::function<bool(const QString&)>& avance) {
    QList<TFilaControlTrimestral> filas;
    const TFuenteDeclaracion f = FuenteTrimestral(valor, ejercicio);
    if (!f.modelo)
        return filas;
    const auto datos = LeerDeclaraciones(f, ejercicio);
    for (const TEmpresaControl& e : LeerEmpresasControl(avance)) {
        if (!Obligado(e.OBLTRI, f.posicion))
            continue;
        TFilaControlTrimestral fila;
        fila.COD = e.COD;
        fila.NOM = e.NOM;
        for (int t = 0; t < 4; ++t) {
            TDatoDeclaracion d;
            if (!DatoTrimestre(datos, e, f, t + 1, d))
                continue;
            fila.IMP[t] = d.importe;
            fila.FEC[t] = d.fechas[0];
        }
        filas << std::move(fila);
    }
    return filas;
}

QList<TFilaControlAnual> CargarControlAnual(int valor, int ejercicio,
                                            const std::function<bool(const QString&)>& avance) {
    QList<TFilaControlAnual> filas;
    const TFuenteDeclaracion f = FuenteAnual(valor);
    if (!f.modelo)
        return filas;
    const auto datos = LeerDeclaraciones(f, ejercicio);
    for (const TEmpresaControl& e : LeerEmpresasControl(avance)) {
        if (!Obligado(e.OBLANU, f.posicion))
            continue;
        TFilaControlAnual fila;
        fila.COD = e.COD;
        fila.NOM = e.NOM;
        if (const auto it = datos.constFind({e.COD, 0}); it != datos.constEnd()) {
            fila.FEC1 = it->fechas[0];
            fila.FEC2 = it->fechas[1];
        }
        filas << std::move(fila);
    }
    return filas;
}

namespace {

// Every company with one cell per source: `celda` gives the cell of a
// stored return.
QList<TFilaControlCeldas> Celdas(const QList<TFuenteDeclaracion>& fuentes, bool trimestral, int ejercicio,
                                 int periodo, const std::function<QString(const TDatoDeclaracion&)>& celda) {
    // A source stored by month for some companies is read whole: a quarter
    // is its three months.
    QList<QHash<QPair<int, int>, TDatoDeclaracion>> datos;
    for (const TFuenteDeclaracion& f : fuentes)
        datos << LeerDeclaraciones(f, ejercicio, f.porMeses ? 0 : periodo);
    QList<TFilaControlCeldas> filas;
    for (const TEmpresaControl& e : LeerEmpresasControl()) {
        TFilaControlCeldas fila;
        fila.COD = e.COD;
        fila.NOM = e.NOM;
        for (int i = 0; i < fuentes.size(); ++i) {
            if (!Obligado(trimestral ? e.OBLTRI : e.OBLANU, fuentes[i].posicion)) {
                fila.MOD << QString::fromLatin1(kNoObligado);
                continue;
            }
            TDatoDeclaracion d;
            if (trimestral)
                fila.MOD << (DatoTrimestre(datos[i], e, fuentes[i], periodo, d) ? celda(d)
                                                                                : QString());
            else if (const auto it = datos[i].constFind({e.COD, periodo});
                     it != datos[i].constEnd())
                fila.MOD << celda(*it);
            else
                fila.MOD << QString();
        }
        filas << std::move(fila);
    }
    return filas;
}

QString Fecha(int f) { return f ? FechaaTexto(f) : QString(); }

} // namespace

QList<TFilaControlCeldas> CargarControlTrimestre(int ejercicio, int trimestre, int dato) {
    QList<TFuenteDeclaracion> fuentes;
    for (int v = 1; v <= kModelosTrimestrales; ++v)
        fuentes << FuenteTrimestral(v, ejercicio);
    return Celdas(fuentes, true, ejercicio, trimestre, [dato](const TDatoDeclaracion& d) {
        return dato == 1 ? FormatearImporte(true, d.importe) : Fecha(d.fechas[0]);
    });
}

QList<TFilaControlCeldas> CargarControlInformativas(int ejercicio, int dato) {
    QList<TFuenteDeclaracion> fuentes;
    for (int v = 1; v <= kModelosAnuales; ++v)
        fuentes << FuenteAnual(v);
    return Celdas(fuentes, false, ejercicio, 0, [dato](const TDatoDeclaracion& d) {
        return dato == 1 || dato == 2 ? Fecha(d.fechas[dato - 1]) : QString();
    });
}
