// The SELECT builder: field list, joined-field items, structured conditions
// and order. Every name is quoted by the layer; the texts of aliases and join
// values hold only letters and digits.

#include "data/Catalogo.h"
#include "data/ErrorDatos.h"
#include "data/Sentencias.h"

#include <QSet>
#include <QSqlDriver>

#include <algorithm>

namespace {

struct Item {
    QString texto;   // the item without its alias, as the caller wrote it
    QString alias;   // empty when none
    bool unido = false;
    bool asterisco = false;
    QString campo;          // plain: field of the main file; joined: field of file nnn
    int nnn = 0;
    QStringList valores;    // join values
    const TFichero* unidoDe = nullptr;
};

class Constructor {
public:
    Constructor(const TContextoConsulta& c) : c_(c), d_(c.driver) {
        if (!c_.principal || !d_)
            RechazarDatos("Consulta sin fichero");
    }

    TSentencia construir(const TPeticionConsulta& p) {
        // 1. Select items, in the order: field list, order fields, joined
        // tokens of the conditions; never the same item twice.
        bool hayAsterisco = false;
        for (const QString& t : lista(p.campos)) {
            Item it = leerItem(t, true);
            if (it.asterisco)
                hayAsterisco = true;
            else if (!it.unido && hayAsterisco && (c_.tipo == 3 || c_.tipo == 10))
                continue;
            anadir(it);
        }
        QList<Item> orden;
        for (const QString& t : lista(p.orden)) {
            Item it = leerItem(t, false);
            orden << it;
            if (!it.unido && hayAsterisco && (c_.tipo == 0 || c_.tipo == 1))
                continue;
            if (!it.alias.isEmpty() && !it.unido)
                continue; // ordered by a field named after " AS "; not a column of its own
            anadir(it);
        }
        for (const TCondicion& cond : p.condiciones)
            tokensDe(cond);
        if (items_.isEmpty())
            RechazarDatos("Consulta sin campos");
        for (const Item& it : items_)
            if (it.unido)
                hayUniones_ = true;
        if (hayUniones_)
            calificador_ = NombreTabla(d_, c_.principal->stNombre) + ".";

        // 2. SELECT list and joins.
        TSentencia r;
        QString sel = (p.opciones & 2) ? "SELECT DISTINCT " : "SELECT ";
        QString uniones;
        QVariantList valoresUniones;
        QSet<int> unidos;
        for (qsizetype k = 0; k < items_.size(); ++k) {
            const Item& it = items_[k];
            if (k)
                sel += ",";
            if (!it.unido) {
                sel += calificador_ + (it.asterisco ? QString("*") : NombreCampo(d_, it.campo));
                continue;
            }
            const QString tabla = NombreTabla(d_, it.unidoDe->stNombre);
            sel += tabla + "." + NombreCampo(d_, it.campo) + " AS " +
                   NombreCampo(d_, it.alias.isEmpty() ? it.texto : it.alias);
            if (unidos.contains(it.nnn))
                continue;
            unidos.insert(it.nnn);
            if (unidos.size() > 20)
                RechazarDatos("Demasiados ficheros enlazados en la consulta");
            const QStringList claves = it.unidoDe->Claves();
            uniones += " LEFT JOIN " + tabla + " ON ";
            for (qsizetype v = 0; v < it.valores.size(); ++v) {
                if (v)
                    uniones += " AND ";
                const TCampo clave = it.unidoDe->GetCampo(claves[v]);
                uniones += tabla + "." + NombreCampo(d_, clave.Nombre) + "=";
                const QString& valor = it.valores[v];
                if (valor.startsWith('0') || valor.startsWith('1')) {
                    uniones += "?";
                    const QVariant b =
                        ValorParaCampo(clave, valor.startsWith('0') ? valor.mid(1) : QString(""));
                    valoresUniones << b;
                } else {
                    uniones += NombreTabla(d_, c_.principal->stNombre) + "." +
                               NombreCampo(d_, campoPrincipal(valor).Nombre);
                }
            }
        }
        r.texto = sel + " FROM " + NombreTabla(d_, c_.principal->stNombre) + uniones;
        r.valores = valoresUniones;

        // 3. WHERE.
        for (qsizetype k = 0; k < p.condiciones.size(); ++k) {
            r.texto += k ? " AND " : " WHERE ";
            condicion(p.condiciones[k], r.texto, r.valores);
        }

        // 4. ORDER BY.
        for (qsizetype k = 0; k < orden.size(); ++k) {
            const Item& it = orden[k];
            r.texto += k ? "," : " ORDER BY ";
            if (it.unido)
                r.texto += NombreTabla(d_, it.unidoDe->stNombre) + "." + NombreCampo(d_, it.campo);
            else if (!it.alias.isEmpty())
                r.texto += calificador_ + NombreCampo(d_, campoPrincipal(it.alias).Nombre);
            else
                r.texto += calificador_ + NombreCampo(d_, it.campo);
            if (p.opciones & 1)
                r.texto += " DESC";
        }
        return r;
    }

private:
    static QStringList lista(const QString& texto) {
        if (texto.isEmpty())
            return {};
        QStringList r = texto.split(',');
        if (r.last().isEmpty())
            r.removeLast();
        for (const QString& s : r)
            if (s.isEmpty())
                RechazarDatos("Lista de campos con un elemento vacío: " + texto);
        return r;
    }

    const TCampo& campoPrincipal(const QString& nombre) const {
        const int i = c_.principal->IndiceCampo(nombre);
        if (i < 0)
            RechazarDatos(QString("El campo \"%1\" no existe en el fichero %2")
                              .arg(nombre)
                              .arg(c_.principal->stNumero));
        return c_.principal->Campos[i];
    }

    Item leerItem(const QString& texto, bool admiteAsterisco) const {
        Item it;
        it.texto = texto;
        const qsizetype as = texto.indexOf(" AS ");
        if (as >= 0) {
            it.texto = texto.left(as);
            it.alias = texto.mid(as + 4);
            if (!TCatalogo::EsNombreValido(it.alias))
                RechazarDatos("Alias no admitido: " + texto);
        }
        if (it.texto == "*") {
            if (!admiteAsterisco || !it.alias.isEmpty())
                RechazarDatos("\"*\" no admitido aquí");
            it.asterisco = true;
            return it;
        }
        if (!it.texto.contains('_')) {
            it.campo = campoPrincipal(it.texto).Nombre;
            return it;
        }
        leerUnido(it);
        return it;
    }

    void leerUnido(Item& it) const {
        const QStringList partes = it.texto.split('_');
        if (partes.size() < 3 || partes.size() > 7)
            RechazarDatos("Campo enlazado no admitido: " + it.texto);
        bool ok = false;
        it.nnn = partes[1].toInt(&ok);
        if (!ok || partes[1].isEmpty() || !std::all_of(partes[1].begin(), partes[1].end(),
                                                         [](QChar ch) { return ch.isDigit(); }))
            RechazarDatos("Número de fichero no válido en " + it.texto);
        it.unidoDe = c_.fichero ? c_.fichero(it.nnn) : nullptr;
        if (!it.unidoDe)
            RechazarDatos(QString("El fichero %1 de \"%2\" no está en el catálogo").arg(it.nnn).arg(it.texto));
        const int i = it.unidoDe->IndiceCampo(partes[0]);
        if (i < 0)
            RechazarDatos(QString("El campo \"%1\" no existe en el fichero %2").arg(partes[0]).arg(it.nnn));
        it.campo = it.unidoDe->Campos[i].Nombre;
        it.valores = partes.mid(2);
        if (it.valores.size() > it.unidoDe->Claves().size())
            RechazarDatos("Más valores de enlace que claves en " + it.texto);
        for (const QString& v : it.valores) {
            if (v.isEmpty())
                RechazarDatos("Valor de enlace vacío en " + it.texto);
            // The item also names its column: nothing but letters and digits
            // in a join value, whether it names a field or holds a text.
            if (!std::all_of(v.begin(), v.end(), [](QChar ch) {
                    return ch.unicode() < 128 && ch.isLetterOrNumber();
                }))
                RechazarDatos("Valor de enlace no admitido en " + it.texto);
            if (!v.startsWith('0') && !v.startsWith('1'))
                campoPrincipal(v);
        }
        it.unido = true;
    }

    void anadir(const Item& it) {
        const QString clave = it.alias.isEmpty() ? it.texto : it.texto + " AS " + it.alias;
        if (vistos_.contains(clave))
            return;
        vistos_.insert(clave);
        items_ << it;
        if (items_.size() > 200 && c_.tipo != 10)
            RechazarDatos("Demasiados campos en la consulta");
    }

    void tokenDe(const QString& ref) {
        if (!ref.contains('_'))
            return;
        bool ya = false;
        for (const Item& it : items_)
            if (it.unido && it.texto == ref)
                ya = true;
        if (!ya)
            anadir(leerItem(ref, false));
    }

    void tokensDe(const TCondicion& c) {
        if (c.forma == TCondicion::Forma::O || c.forma == TCondicion::Forma::Y) {
            for (const TCondicion& p : c.partes)
                tokensDe(p);
            return;
        }
        tokenDe(c.campo);
        if (c.forma == TCondicion::Forma::Campo)
            tokenDe(c.otro);
    }

    // A field reference in a condition: written name and its field.
    QString referencia(const QString& ref, TCampo* campo) const {
        if (!ref.contains('_')) {
            *campo = campoPrincipal(ref);
            return calificador_ + NombreCampo(d_, campo->Nombre);
        }
        const Item it = leerItem(ref, false);
        *campo = it.unidoDe->GetCampo(it.campo);
        return NombreTabla(d_, it.unidoDe->stNombre) + "." + NombreCampo(d_, it.campo);
    }

    void condicion(const TCondicion& c, QString& s, QVariantList& valores) const {
        EscribirCondicion(
            c, [this](const QString& ref, TCampo* campo) { return referencia(ref, campo); }, s,
            valores);
    }

    const TContextoConsulta& c_;
    const QSqlDriver* d_;
    QList<Item> items_;
    QSet<QString> vistos_;
    bool hayUniones_ = false;
    QString calificador_;
};

} // namespace

TSentencia SentenciaConsulta(const TContextoConsulta& c, const TPeticionConsulta& p) {
    return Constructor(c).construir(p);
}
