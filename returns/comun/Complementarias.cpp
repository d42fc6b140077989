#include "returns/comun/Complementarias.h"

#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Catalogo.h"
#include "data/ErrorDatos.h"
#include "data/Moneda.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

const QString kNumero = QStringLiteral("NUMCOM");

[[noreturn]] void SinTabla() {
    RechazarDatos(QString::fromUtf8("La tabla de las complementarias anteriores no está disponible"));
}

// The fields of the row just found in `desde` that `hacia` also has, with
// their values (keys aside).
QPair<QStringList, QVariantList> CamposComunes(int desde, int hacia) {
    const TFichero* origen = Catalogo().Definicion(desde);
    const TFichero* destino = Catalogo().Definicion(hacia);
    if (!origen || !destino)
        SinTabla();
    QPair<QStringList, QVariantList> r;
    for (const TCampo& campo : origen->Campos) {
        if (campo.EsClave || destino->IndiceCampo(campo.Nombre) < 0)
            continue;
        QVariant v;
        LeerCampo(desde, campo.Nombre, v);
        r.first << campo.Nombre;
        r.second << v;
    }
    return r;
}

bool HayTablaAnteriores(const TComplementariasModelo& m) {
    return m.FicheroAnteriores != 0 && Catalogo().Definicion(m.FicheroAnteriores) != nullptr;
}

double Numero(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toDouble() : 0.0; }

// What one declaration paid, from its result and its carried amount.
double Pagado(const TComplementariasModelo& m, const QVariant& resultado, const QVariant& arrastrado) {
    const double r = Numero(resultado);
    if (r >= 0)
        return r;
    // A negative result: refunded when the return refunds and it was not
    // carried forward, else nothing paid.
    return m.ConDevolucion && Numero(arrastrado) <= 0 ? r : 0.0;
}

// The same for the row just found in `fichero`.
double PagadoLeido(const TComplementariasModelo& m, int fichero) {
    return Pagado(m, LeerCampo(fichero, m.CampoPagado),
                  m.CampoArrastrado.isEmpty() ? QVariant() : LeerCampo(fichero, m.CampoArrastrado));
}

} // namespace

const TComplementariasModelo* ComplementariasDeFichero(int fichero) {
    // Return 303 from 2014: its result (box 71) unless carried forward
    // (IMPCOM), a refund asked for counting as negative.
    static const QList<TComplementariasModelo> tablas{
        {192, 422, "CAS19", {}, false}, {193, 423, "CAS15", {}, false}, {31, 424, "DUV", {}, false},
        {200, 425, "CAS30", {}, false}, {47, 426, "CAS5", {}, false},   {59, 427, "CAS8", {}, false},
        {201, 428, "CAS7", {}, false},  {412, 420, "CAS71", "IMPCOM", true}};
    for (const TComplementariasModelo& t : tablas)
        if (t.Fichero == fichero)
            return &t;
    return nullptr;
}

int FicheroComplementariasAnteriores(int fichero) {
    const TComplementariasModelo* m = ComplementariasDeFichero(fichero);
    return m ? m->FicheroAnteriores : 0;
}

TClaveModelo ClaveComplementariaAnterior(const TClaveModelo& clave, int numero) {
    TClaveModelo k = clave;
    k.TipoDeclaracion = numero;
    k.ConTipo = true;
    return k;
}

QList<TCondicion> CondicionPeriodo(const TClaveModelo& clave, int numero) {
    QList<TCondicion> c{TCondicion::Igual("ANO", clave.Ejercicio), TCondicion::Igual("EMP", clave.Empresa)};
    if (clave.TieneSocio())
        c << TCondicion::Igual("SOC", clave.Socio);
    if (clave.ConPeriodo)
        c << TCondicion::Igual("PER", clave.Periodo);
    if (numero != 0)
        c << TCondicion::Igual(kNumero, numero);
    return c;
}

TComplementariaAnterior LeerComplementaria(const TComplementariasModelo& m, const TClaveModelo& clave) {
    TComplementariaAnterior c;
    if (clave.TipoDeclaracion != kDeclaracionComplementaria || !AccesoDatos().BuscarClave(m.Fichero, clave.Valores()))
        return c;
    std::tie(c.Campos, c.Valores) = CamposComunes(m.Fichero, m.FicheroAnteriores);
    c.Leida = true;
    return c;
}

int ComplementariasAnteriores(const TComplementariasModelo& m, const TClaveModelo& clave) {
    if (!HayTablaAnteriores(m))
        return 0;
    auto q = AbrirConsulta(m.FicheroAnteriores, kNumero, kNumero, 1, CondicionPeriodo(clave));
    if (!q)
        SinTabla();
    return q->next() ? q->value(0).toInt() : 0;
}

int GuardarComplementariaAnterior(const TComplementariasModelo& m, const TClaveModelo& clave,
                                  const TComplementariaAnterior& c) {
    if (!c.Leida)
        return 0;
    const int numero = ComplementariasAnteriores(m, clave) + 1;
    if (!AccesoDatos().AltaRegistroValores(m.FicheroAnteriores, ClaveComplementariaAnterior(clave, numero).Valores(),
                                           c.Campos, c.Valores))
        RechazarDatos(QString::fromUtf8("No se ha podido conservar la declaración complementaria anterior"));
    return numero;
}

int RecuperarComplementariaAnterior(const TComplementariasModelo& m, const TClaveModelo& clave) {
    if (clave.TipoDeclaracion != kDeclaracionComplementaria)
        return 0;
    const int numero = ComplementariasAnteriores(m, clave);
    TAccesoDatos& a = AccesoDatos();
    if (numero == 0 || !a.BuscarClave(m.FicheroAnteriores, ClaveComplementariaAnterior(clave, numero).Valores()))
        return 0;
    const auto [campos, valores] = CamposComunes(m.FicheroAnteriores, m.Fichero);
    if (!a.AltaRegistroValores(m.Fichero, clave.Valores(), campos, valores))
        RechazarDatos(QString::fromUtf8("No se ha podido recuperar la declaración complementaria anterior"));
    a.BorrarRegistrosCondicion(m.FicheroAnteriores, CondicionPeriodo(clave, numero));
    return numero;
}

double PagadoPeriodo(const TComplementariasModelo& m, const TClaveModelo& clave) {
    double suma = 0;
    TAccesoDatos& a = AccesoDatos();
    for (int tipo : {kDeclaracionOrdinaria, kDeclaracionComplementaria}) {
        TClaveModelo k = clave;
        k.TipoDeclaracion = tipo;
        if (a.BuscarClave(m.Fichero, k.Valores()))
            suma += PagadoLeido(m, m.Fichero);
    }
    if (HayTablaAnteriores(m)) {
        QString campos = m.CampoPagado;
        if (!m.CampoArrastrado.isEmpty())
            campos += "," + m.CampoArrastrado;
        auto q = AbrirConsulta(m.FicheroAnteriores, kNumero, campos, 0, CondicionPeriodo(clave));
        if (!q)
            SinTabla();
        while (q->next()) {
            QVariant resultado, arrastrado;
            ValorCampo(*q, m.CampoPagado, resultado);
            if (!m.CampoArrastrado.isEmpty())
                ValorCampo(*q, m.CampoArrastrado, arrastrado);
            suma += Pagado(m, resultado, arrastrado);
        }
        CerrarConsulta(q);
    }
    return RedondearMoneda(suma);
}

QList<TFilaResumen> FilasResumenConAnteriores(const TComplementariasModelo& m, const TClaveModelo& clave,
                                              const QString& nombre, const QString& campoImporte,
                                              const std::function<QString(int)>& periodo,
                                              const QStringList& otros) {
    QList<TFilaResumen> filas = FilasResumenModelo(m.Fichero, clave, nombre, campoImporte, periodo, otros);
    if (!HayTablaAnteriores(m))
        return filas;
    // Each row's place: period, declaration type, and the earlier
    // complementaries before the last one.
    QList<QPair<std::tuple<int, int, int>, TFilaResumen>> orden;
    for (const TFilaResumen& f : filas)
        orden.append({{f.Periodo, f.TIPDEC, std::numeric_limits<int>::max()}, f});
    // The whole exercise.
    TClaveModelo ejercicio = clave;
    ejercicio.ConPeriodo = false;
    auto q = AbrirConsulta(m.FicheroAnteriores, "PER,NUMCOM",
                           QStringList{"PER", kNumero, campoImporte, "FECLIS", "FECFIC"}.join(',') +
                               (otros.isEmpty() ? QString() : "," + otros.join(',')),
                           0, CondicionPeriodo(ejercicio));
    if (!q)
        SinTabla();
    while (q->next()) {
        const TFilaResumen f = FilaResumenModelo([&q](const QString& campo) { return q->value(campo); },
                                                 kDeclaracionComplementaria, clave, nombre, campoImporte, periodo,
                                                 otros);
        orden.append({{f.Periodo, f.TIPDEC, q->value(kNumero).toInt()}, f});
    }
    CerrarConsulta(q);
    std::stable_sort(orden.begin(), orden.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // The complementaries of a period with more than one are numbered in
    // their order, the last one highest, so that they are told apart.
    QHash<int, int> complementarias, vistas;
    for (const auto& [puesto, f] : orden)
        if (f.TIPDEC == kDeclaracionComplementaria)
            ++complementarias[f.Periodo];
    filas.clear();
    for (auto& [puesto, f] : orden) {
        f.LIN = int(filas.size()) + 1;
        if (f.TIPDEC == kDeclaracionComplementaria && complementarias.value(f.Periodo) > 1)
            f.NOMTIP += " " + QString::number(++vistas[f.Periodo]);
        filas << f;
    }
    return filas;
}

QStringList PreguntaSustituirPresentada(int tipoDeclaracion) {
    if (tipoDeclaracion == kDeclaracionComplementaria)
        return {QString::fromUtf8("La declaración complementaria grabada ya se generó para su presentación"),
                QString::fromUtf8("¿Desea sustituirla? Para conservarla, pulse «Nueva complementaria»")};
    return {QString::fromUtf8("La declaración ordinaria grabada ya se generó para su presentación"),
            QString::fromUtf8("¿Desea sustituirla? Para corregirla, haga una declaración complementaria")};
}
