#include "controls/DisenioGrid.h"

#include "app/Inicio.h"
#include "common/Numeros.h"

namespace {

bool EnteroDe(const QString& t, int& n) {
    bool ok = false;
    n = t.trimmed().toInt(&ok);
    return ok;
}

// The parameters of one rule into its lists; false when a colour or a
// picture index does not read.
bool LeerParametros(TReglaDisenio& r, const QString& parametros) {
    const QChar efecto = r.Tipo.at(0), ambito = r.Tipo.at(1);
    if (ambito == u'C') {
        if (efecto == u'C') {
            bool ok = false;
            r.Color << ColorDeTexto(parametros, &ok);
            return ok;
        }
        if (efecto == u'G') {
            int n = 0;
            if (!EnteroDe(parametros, n))
                return false;
            r.Imagen << n;
        }
        return true;
    }
    for (const QString& item : parametros.split(u',', Qt::SkipEmptyParts)) {
        // The value may hold a "-" of its own (a negative number): a colour
        // or a picture follows the last one.
        const qsizetype guion =
            efecto == u'C' || efecto == u'G' ? item.lastIndexOf(u'-') : item.indexOf(u'-');
        const QString valor = guion < 0 ? item : item.left(guion);
        const QString resto = guion < 0 ? QString() : item.mid(guion + 1);
        r.Valor << valor;
        if (efecto == u'C') {
            bool ok = false;
            r.Color << ColorDeTexto(resto, &ok);
            if (!ok)
                return false;
        } else if (efecto == u'G') {
            int n = 0;
            if (!EnteroDe(resto, n))
                return false;
            r.Imagen << n;
        }
    }
    return true;
}

bool Coincide(const QVariant& v, const QString& valor) {
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        QString t = v.toString();
        while (t.endsWith(u' '))
            t.chop(1);
        return t == valor;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        bool ok = false;
        const qlonglong n = valor.trimmed().toLongLong(&ok);
        return !v.isNull() && ok && n == v.toLongLong();
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return !v.isNull() && TextoaReal(valor) == v.toDouble();
    default:
        return false;
    }
}

} // namespace

TDisenioGrid ActualizarVariablesDisenioGrid(const QString& texto) {
    TDisenioGrid reglas;
    QString resto = texto;
    while (resto.contains(u',')) {
        const qsizetype coma = resto.indexOf(u',');
        int columna = 0;
        const bool columnaValida = EnteroDe(resto.left(coma), columna);
        resto = resto.mid(coma + 1);
        TReglaDisenio r;
        r.Columna = columna;
        QString parametros;
        // With a "(" ahead the kind runs to it and the parameters to the
        // next ")"; without one the kind runs to the next ",".
        const qsizetype abre = resto.indexOf(u'(');
        if (abre >= 0) {
            r.Tipo = resto.left(abre).trimmed().toUpper();
            const qsizetype cierra = resto.indexOf(u')', abre);
            parametros = resto.mid(abre + 1, cierra < 0 ? -1 : cierra - abre - 1);
            resto = cierra < 0 ? QString() : resto.mid(cierra + 1);
            if (resto.startsWith(u','))
                resto = resto.mid(1);
        } else {
            const qsizetype siguiente = resto.indexOf(u',');
            r.Tipo = (siguiente < 0 ? resto : resto.left(siguiente)).trimmed().toUpper();
            resto = siguiente < 0 ? QString() : resto.mid(siguiente + 1);
        }
        static const QString efectos = QStringLiteral("CBIG"), ambitos = QStringLiteral("CVF");
        const bool tipoValido =
            r.Tipo.size() == 2 && efectos.contains(r.Tipo[0]) && ambitos.contains(r.Tipo[1]);
        if (columnaValida && tipoValido && LeerParametros(r, parametros))
            reglas << r;
    }
    return reglas;
}

TAspectoCelda AspectoCelda(const TDisenioGrid& reglas, int columna,
                           const std::function<QVariant(int columna)>& valor) {
    TAspectoCelda a;
    auto aplicar = [&a](QChar efecto, const TReglaDisenio& r, int k, bool soloFondo) {
        if (efecto == u'C' && k < r.Color.size()) {
            a.Fondo = r.Color[k];
            if (!soloFondo)
                a.Texto = r.Color[k];
        } else if (efecto == u'B') {
            a.Negrita = true;
        } else if (efecto == u'I') {
            a.Cursiva = true;
        } else if (efecto == u'G' && k < r.Imagen.size()) {
            a.Imagen = r.Imagen[k];
        }
    };
    for (const TReglaDisenio& r : reglas) {
        const QChar efecto = r.Tipo[0], ambito = r.Tipo[1];
        if (ambito == u'C') {
            if (r.Columna == columna)
                aplicar(efecto, r, 0, false);
            continue;
        }
        if (ambito == u'V' && r.Columna != columna)
            continue;
        const QVariant v = valor(r.Columna);
        for (int k = 0; k < r.Valor.size(); ++k)
            if (Coincide(v, r.Valor[k]))
                aplicar(efecto, r, k, ambito == u'F');
    }
    return a;
}
