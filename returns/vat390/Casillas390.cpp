#include "returns/vat390/Casillas390.h"

#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"

#include <QSqlQuery>

namespace {

struct TPrefijo {
    TTipoCasilla390 Tipo;
    const char* Texto;
};
constexpr TPrefijo kPrefijos[] = {{TTipoCasilla390::Texto, "Texto"},
                                  {TTipoCasilla390::Importe, "Importe"},
                                  {TTipoCasilla390::Fecha, "Fecha"},
                                  {TTipoCasilla390::Entero, "Entero"},
                                  {TTipoCasilla390::Numero, "Numero"}};

const char* ColumnaValor(TTipoCasilla390 tipo) {
    switch (tipo) {
    case TTipoCasilla390::Texto:
        return "TEX";
    case TTipoCasilla390::Importe:
        return "DUV";
    case TTipoCasilla390::Fecha:
        return "FEC";
    case TTipoCasilla390::Entero:
        return "ENT";
    case TTipoCasilla390::Numero:
        break;
    }
    return "NUMER";
}

QList<TCondicion> Condicion(const TClaveCasillas390& clave) {
    QList<TCondicion> c;
    for (qsizetype i = 0; i < clave.Campos.size(); ++i)
        c << TCondicion::Igual(clave.Campos[i], clave.Valores.value(i));
    return c;
}

} // namespace

QString PrefijoCasilla390(TTipoCasilla390 tipo) {
    for (const TPrefijo& p : kPrefijos)
        if (p.Tipo == tipo)
            return QString::fromLatin1(p.Texto);
    return {};
}

QString NombreCasilla390(TTipoCasilla390 tipo, int numero) { return PrefijoCasilla390(tipo) + QString::number(numero); }

bool LeerNombreCasilla390(const QString& nombre, TTipoCasilla390& tipo, int& numero) {
    for (const TPrefijo& p : kPrefijos) {
        const QLatin1StringView prefijo(p.Texto);
        if (nombre.startsWith(prefijo)) {
            tipo = p.Tipo;
            bool ok = false;
            numero = nombre.mid(prefijo.size()).toInt(&ok);
            if (!ok)
                numero = 0;
            return true;
        }
    }
    return false;
}

QVariant TCasillas390::Valor(TTipoCasilla390 tipo, int n) const {
    switch (tipo) {
    case TTipoCasilla390::Texto:
        return T(n);
    case TTipoCasilla390::Importe:
        return I(n);
    case TTipoCasilla390::Fecha:
        return F(n);
    case TTipoCasilla390::Entero:
        return Enteros.value(n);
    case TTipoCasilla390::Numero:
        break;
    }
    return N(n);
}

void TCasillas390::PonerValor(TTipoCasilla390 tipo, int n, const QVariant& v) {
    switch (tipo) {
    case TTipoCasilla390::Texto:
        Textos[n] = v.toString();
        break;
    case TTipoCasilla390::Importe:
        Importes[n] = v.toDouble();
        break;
    case TTipoCasilla390::Fecha:
        Fechas[n] = v.toInt();
        break;
    case TTipoCasilla390::Entero:
        Enteros[n] = v.toInt();
        break;
    case TTipoCasilla390::Numero:
        Numeros[n] = v.toDouble();
        break;
    }
}

int TCasillas390::NoVacias() const {
    int n = 0;
    for (const QString& t : Textos)
        n += t.isEmpty() ? 0 : 1;
    for (double v : Importes)
        n += v != 0 ? 1 : 0;
    for (int v : Fechas)
        n += v != 0 ? 1 : 0;
    for (int v : Enteros)
        n += v != 0 ? 1 : 0;
    for (double v : Numeros)
        n += v != 0 ? 1 : 0;
    return n;
}

bool TCasillas390::operator==(const TCasillas390& o) const {
    auto iguales = [](const auto& a, const auto& b, auto vacio) {
        for (auto it = a.cbegin(); it != a.cend(); ++it)
            if (it.value() != vacio && b.value(it.key()) != it.value())
                return false;
        for (auto it = b.cbegin(); it != b.cend(); ++it)
            if (it.value() != vacio && a.value(it.key()) != it.value())
                return false;
        return true;
    };
    return iguales(Textos, o.Textos, QString()) && iguales(Importes, o.Importes, 0.0) &&
           iguales(Fechas, o.Fechas, 0) && iguales(Enteros, o.Enteros, 0) && iguales(Numeros, o.Numeros, 0.0);
}

void GrabarCasillas390(int fichero, const TClaveCasillas390& clave, const TCasillas390& c) {
    QString conexion;
    int tipo = 0;
    if (!TablaFicheros().Destino(fichero, &conexion, &tipo))
        RechazarDatos(QStringLiteral("El fichero de las casillas del modelo no está disponible"));
    TTransaccion tr(conexion);
    TAccesoDatos& a = AccesoDatos();
    a.BorrarRegistrosCondicion(fichero, Condicion(clave));
    QVariantList k = clave.Valores;
    k << 0 << 0;
    const qsizetype iTip = k.size() - 2, iNum = k.size() - 1;
    auto alta = [&](TTipoCasilla390 tipo, int n, const QVariant& v) {
        k[iTip] = int(tipo);
        k[iNum] = n;
        if (!a.AltaRegistroValores(fichero, k, {QString::fromLatin1(ColumnaValor(tipo))}, {v}))
            RechazarDatos(QStringLiteral("No se han podido grabar las casillas del modelo"));
    };
    for (auto it = c.Textos.cbegin(); it != c.Textos.cend(); ++it)
        if (!it.value().isEmpty())
            alta(TTipoCasilla390::Texto, it.key(), it.value());
    for (auto it = c.Importes.cbegin(); it != c.Importes.cend(); ++it)
        if (it.value() != 0)
            alta(TTipoCasilla390::Importe, it.key(), it.value());
    for (auto it = c.Fechas.cbegin(); it != c.Fechas.cend(); ++it)
        if (it.value() != 0)
            alta(TTipoCasilla390::Fecha, it.key(), it.value());
    for (auto it = c.Enteros.cbegin(); it != c.Enteros.cend(); ++it)
        if (it.value() != 0)
            alta(TTipoCasilla390::Entero, it.key(), it.value());
    for (auto it = c.Numeros.cbegin(); it != c.Numeros.cend(); ++it)
        if (it.value() != 0)
            alta(TTipoCasilla390::Numero, it.key(), it.value());
    tr.Confirmar();
}

TCasillas390 LeerCasillas390(int fichero, const TClaveCasillas390& clave) {
    TCasillas390 c;
    auto q = AbrirConsulta(fichero, (clave.Campos + QStringList{"TIP", "NUM"}).join(','), "TIP,NUM,TEX,DUV,FEC,ENT,NUMER",
                           0, Condicion(clave));
    if (!q)
        return c;
    while (q->next()) {
        const int tip = q->value("TIP").toInt();
        const int n = q->value("NUM").toInt();
        if (tip < int(TTipoCasilla390::Texto) || tip > int(TTipoCasilla390::Numero))
            continue;
        const auto tipo = TTipoCasilla390(tip);
        QVariant v = q->value(ColumnaValor(tipo));
        if (tipo == TTipoCasilla390::Texto)
            v = v.toString().trimmed();
        c.PonerValor(tipo, n, v);
    }
    return c;
}

void BorrarCasillas390(int fichero, const TClaveCasillas390& clave) {
    AccesoDatos().BorrarRegistrosCondicion(fichero, Condicion(clave));
}

int OpcionEjercicio390(int ejercicio) {
    if (ejercicio <= 2008)
        return kOpcion390_2004;
    if (ejercicio == 2009)
        return kOpcion390_2009;
    if (ejercicio <= 2011)
        return kOpcion390_2010;
    if (ejercicio <= 2013)
        return kOpcion390_2012;
    return kOpcion390;
}

int OpcionRuta390(int opcion, int ejercicio) {
    if (opcion == kOpcion390_2003)
        return 0;
    const int destino = OpcionEjercicio390(ejercicio);
    return destino == opcion ? 0 : destino;
}
