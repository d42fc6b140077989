// The SELECT builder: field list, joined-field items, structured conditions
// and order. Every name is quoted by the layer; aliases are names the
// catalogue could hold and join values hold only letters and digits.
//
// An item that names a field of the main file is that field, "_" or not
// ("NUM_1"). Any other item with "_" is a joined field FIELD_nnn_value...:
// nnn is the part, all digits, that follows FIELD, and FIELD may itself hold
// "_" ("NUM_1_4_EMP" is NUM_1 of file 4); an item that reads as a joined
// field in more than one way is refused.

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
            calificador_ = NombreTabla(d_, *c_.principal) + ".";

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
            const QString tabla = NombreTabla(d_, *it.unidoDe);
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
                    uniones += NombreTabla(d_, *c_.principal) + "." +
                               NombreCampo(d_, campoPrincipal(valor).Nombre);
                }
            }
        }
        r.texto = sel + " FROM " + NombreTabla(d_, *c_.principal) + uniones;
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
                r.texto += NombreTabla(d_, *it.unidoDe) + "." + NombreCampo(d_, it.campo);
            else if (!it.alias.isEmpty())
                r.texto += calificador_ + NombreCampo(d_, campoPrincipal(it.alias).Nombre);
            else
                r.texto += calificador_ + NombreCampo(d_, it.campo);
            if (p.opciones & 1)
                r.texto += " DESC";
        }
        if (p.limite > 0 || p.saltar > 0)
            r.texto += limiteFilas(p.limite, p.saltar, !orden.isEmpty());
        return r;
    }

private:
    // The row window of the statement (numbers the layer writes, never a
    // caller's text).
    QString limiteFilas(int limite, qint64 saltar, bool ordenada) const {
        switch (c_.tipo) {
        case 0: // Firebird: rows numbered from 1
            return QString(" ROWS %1 TO %2").arg(saltar + 1).arg(limite > 0 ? saltar + limite : Q_INT64_C(9223372036854775807));
        case 3: {
            QString t = ordenada ? QString() : QString(" ORDER BY (SELECT NULL)");
            t += QString(" OFFSET %1 ROWS").arg(saltar);
            if (limite > 0)
                t += QString(" FETCH NEXT %1 ROWS ONLY").arg(limite);
            return t;
        }
        default: // SQLite
            return QString(" LIMIT %1 OFFSET %2").arg(limite > 0 ? qint64(limite) : -1).arg(saltar);
        }
    }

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
        if (!esUnido(it.texto)) {
            it.campo = campoPrincipal(it.texto).Nombre;
            return it;
        }
        leerUnido(it);
        return it;
    }

    // Whether a written reference is a joined-field item: it holds "_" and
    // names no field of the main file.
    bool esUnido(const QString& ref) const {
        return ref.contains('_') && c_.principal->IndiceCampo(ref) < 0;
    }

    void leerUnido(Item& it) const {
        const QStringList partes = it.texto.split('_');
        // Each way of reading the parts as FIELD (parts before k), nnn (part
        // k) and at least one join value that names a field of a file.
        bool leido = false;
        for (qsizetype k = 1; k + 1 < partes.size(); ++k) {
            const QString& nnn = partes[k];
            if (nnn.isEmpty() || !std::all_of(nnn.begin(), nnn.end(), [](QChar ch) {
                    return ch >= '0' && ch <= '9';
                }))
                continue;
            bool ok = false;
            const int numero = nnn.toInt(&ok);
            const TFichero* f = ok && c_.fichero ? c_.fichero(numero) : nullptr;
            const QString campo = partes.mid(0, k).join('_');
            const qsizetype nValores = partes.size() - k - 1;
            if (!f || f->IndiceCampo(campo) < 0 || nValores > 5 || nValores > f->Claves().size())
                continue;
            if (leido)
                RechazarDatos("Campo enlazado ambiguo: " + it.texto);
            leido = true;
            it.nnn = numero;
            it.unidoDe = f;
            it.campo = f->Campos[f->IndiceCampo(campo)].Nombre;
            it.valores = partes.mid(k + 1);
        }
        if (!leido)
            RechazarDatos(QString("Campo enlazado no admitido (ningún fichero del catálogo tiene el "
                                  "campo con esos valores de enlace): %1")
                              .arg(it.texto));
        for (const QString& v : it.valores) {
            if (v.isEmpty())
                RechazarDatos("Valor de enlace vacío en " + it.texto);
            // The item also names its column: nothing but letters and digits
            // in a join value, whether it names a field or holds a text.
            if (!std::all_of(v.begin(), v.end(), [](QChar ch) { return ch.isLetterOrNumber(); }))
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
        if (!esUnido(ref))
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
        if (!esUnido(ref)) {
            *campo = campoPrincipal(ref);
            return calificador_ + NombreCampo(d_, campo->Nombre);
        }
        const Item it = leerItem(ref, false);
        *campo = it.unidoDe->GetCampo(it.campo);
        return NombreTabla(d_, *it.unidoDe) + "." + NombreCampo(d_, it.campo);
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
