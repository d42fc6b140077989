/*
 * Compares a table as the engine reports it with its catalogue rows, and judges whether stored
 * values survive the changes that result. CompararEstructura first tries a quick match by
 * position; when that fails it pairs columns by name, collects the changes, and from the columns
 * it touched works out whether the key must be rebuilt. ValorConvertible checks one value against
 * a target type and measures texts through TextoDeValor, so the length checked is that of the
 * converted text.
 */
#include "data/Estructura.h"

#include "platform/NumeroEs.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <limits>

// The result points into columnas, so it holds only while that list is left unchanged. Null means
// the table has no such column.
const TColumnaExistente* TTablaExistente::columna(const QString& n) const {
    for (const TColumnaExistente& c : columnas)
        if (c.nombre.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// A key rebuild alone makes this false, even with no column changes. An empty plan gives true, so
// vacio() is what tells "nothing to do" apart.
bool TPlanEstructura::soloAnadir() const {
    if (reconstruirClave)
        return false;
    for (const TCambioColumna& c : cambios)
        if (c.operacion != TOperacionColumna::Anadir)
            return false;
    return true;
}

QList<TCambioColumna> TPlanEstructura::copias() const {
    QList<TCambioColumna> out;
    for (const TCambioColumna& c : cambios)
        if (c.operacion == TOperacionColumna::Estrechar || c.operacion == TOperacionColumna::Convertir)
            out << c;
    return out;
}

namespace {

// The common case at every open: the table is exactly as its catalogue says.
// Checked without building anything.
bool igualQueCatalogo(const QList<TFilaCampo>& todos, const TTablaExistente& tabla) {
    // i walks the table's columns and claves its key. Both move only on rows that stand for a
    // column, so rows skipped below do not shift the pairing.
    int i = 0;
    int claves = 0;
    for (const TFilaCampo& f : todos) {
        const TClaseColumna destino = ClaseDeTipo(f.TIP);
        if (destino == TClaseColumna::Ninguna || !NombreColumnaValido(f.CAM))
            continue;
        // More catalogue rows than columns: something has to be added, and the index below would
        // run past the list.
        if (i >= tabla.columnas.size())
            return false;
        const TColumnaExistente& c = tabla.columnas[i++];
        if (c.nombre.compare(f.CAM, Qt::CaseInsensitive) != 0)
            return false;
        const bool comparable = c.clase == TClaseColumna::Texto || c.clase == TClaseColumna::Entero ||
                                c.clase == TClaseColumna::Real;
        const bool destinoComparable = destino == TClaseColumna::Texto || destino == TClaseColumna::Entero ||
                                       destino == TClaseColumna::Real;
        if (comparable && destinoComparable) {
            if (c.clase != destino)
                return false;
            // Length counts only for TIP 1; for other text types a different length still passes
            // as equal.
            if (f.TIP == 1 && c.longitud != LongitudDeTipo(f.TIP, f.LON))
                return false;
        }
        // Key columns must follow the order of the rows. A key stored as (B, A) with the rows
        // listing A first fails here, and the full comparison then asks for a rebuild.
        if (f.esClave()) {
            if (claves >= tabla.clavePrimaria.size() ||
                tabla.clavePrimaria[claves].compare(f.CAM, Qt::CaseInsensitive) != 0)
                return false;
            ++claves;
        }
    }
    // What the table has in excess shows only at the end: six columns against five usable rows
    // leave i at 5, so the tables differ.
    return i == tabla.columnas.size() && claves == tabla.clavePrimaria.size();
}

} // namespace

TPlanEstructura CompararEstructura(const QList<TFilaCampo>& todos, const TTablaExistente& tabla) {
    TPlanEstructura plan;
    if (igualQueCatalogo(todos, tabla)) {
        // An unchanged table still reports its key names and types. cambios stays empty and
        // reconstruirClave false, so vacio() holds for this plan.
        for (const TFilaCampo& f : todos)
            if (f.esClave() && ClaseDeTipo(f.TIP) != TClaseColumna::Ninguna && NombreColumnaValido(f.CAM)) {
                plan.claveCatalogo << f.CAM;
                plan.tiposClave << qMakePair(f.TIP, f.LON);
            }
        return plan;
    }
    const QList<TFilaCampo> campos = CamposConColumna(todos);
    QSet<QString> nombresCatalogo;
    // Every name the catalogue lists keeps its column, also one this check
    // cannot create (a type without column, a name the engines cannot take):
    // only a column the catalogue no longer lists is dropped.
    QSet<QString> listados;
    for (const TFilaCampo& f : todos)
        listados.insert(f.CAM.toUpper());
    QSet<QString> tocadas; // existing columns dropped or re-created

    for (const TFilaCampo& f : campos) {
        const QString nombre = f.CAM.toUpper();
        if (nombresCatalogo.contains(nombre))
            continue; // a repeated name: the first row counts
        nombresCatalogo.insert(nombre);
        // Collected before the column is looked up, so a key column still to be added is listed
        // too. The key then differs from the stored one and is rebuilt.
        if (f.esClave()) {
            plan.claveCatalogo << f.CAM;
            plan.tiposClave << qMakePair(f.TIP, f.LON);
        }

        const TColumnaExistente* col = tabla.columna(f.CAM);
        TCambioColumna c;
        // An existing column keeps the table's spelling of its name; only a new one takes the
        // catalogue's.
        c.campo = col ? col->nombre : f.CAM;
        c.TIP = f.TIP;
        c.LON = LongitudDeTipo(f.TIP, f.LON);
        if (!col) {
            c.operacion = TOperacionColumna::Anadir;
            plan.cambios << c;
            continue;
        }
        c.posicion = col->posicion;
        c.origen = col->clase;
        c.longitudOrigen = col->longitud;
        const TClaseColumna destino = ClaseDeTipo(f.TIP);
        const bool comparable = col->clase == TClaseColumna::Texto ||
                                col->clase == TClaseColumna::Entero ||
                                col->clase == TClaseColumna::Real;
        const bool destinoComparable = destino == TClaseColumna::Texto ||
                                       destino == TClaseColumna::Entero ||
                                       destino == TClaseColumna::Real;
        // The column is matched by name, so it is neither changed nor dropped.
        if (!comparable || !destinoComparable)
            continue;
        if (col->clase == destino) {
            if (destino == TClaseColumna::Texto && f.TIP == 1) {
                // With 40 in the catalogue and 30 in the table the column is widened in place, and
                // a key over it can stay. The other way round it is copied through a new column,
                // so its name goes into tocadas.
                if (c.LON > col->longitud) {
                    c.operacion = TOperacionColumna::Ensanchar;
                    plan.cambios << c;
                } else if (c.LON < col->longitud) {
                    c.operacion = TOperacionColumna::Estrechar;
                    plan.cambios << c;
                    tocadas.insert(col->nombre.toUpper());
                }
            }
            continue;
        }
        c.operacion = TOperacionColumna::Convertir;
        plan.cambios << c;
        tocadas.insert(col->nombre.toUpper());
    }

    // Second pass, from the table's side, so drops come last in cambios. TIP and LON stay 0
    // because a drop has no target type.
    for (const TColumnaExistente& col : tabla.columnas) {
        if (nombresCatalogo.contains(col.nombre.toUpper()) || listados.contains(col.nombre.toUpper()))
            continue;
        TCambioColumna c;
        c.operacion = TOperacionColumna::Borrar;
        c.campo = col.nombre;
        c.posicion = col.posicion;
        c.origen = col.clase;
        c.longitudOrigen = col.longitud;
        plan.cambios << c;
        tocadas.insert(col.nombre.toUpper());
    }

    // The key: rebuilt when it differs from the catalogue's or when one of
    // its columns is dropped or re-created.
    QStringList actual, nueva;
    for (const QString& k : tabla.clavePrimaria)
        actual << k.toUpper();
    for (const QString& k : plan.claveCatalogo)
        nueva << k.toUpper();
    // Compared as ordered lists in upper case: another order counts as a difference, another case
    // does not.
    bool clave = actual != nueva;
    // Equal names are not enough. If key column COD turns from text into integer, both lists still
    // read COD, but the column is re-created and the key over it must be too.
    for (const QString& k : actual)
        if (tocadas.contains(k))
            clave = true;
    plan.reconstruirClave = clave;
    return plan;
}

namespace {

bool textoCabe(const QString& t, int LON) { return t.size() <= LON; }

} // namespace

QString TextoDeValor(const QVariant& v, TClaseColumna origen) {
    // Only reals need a format of their own.
    if (origen != TClaseColumna::Real)
        return v.toString();
    bool ok = true;
    // The stored type, not the column's class, decides how the number is read, since a real column
    // may hold a text.
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return v.toString(); // a text that an old layout kept in a real column stays as it was
    // Below 1e15 a whole double is exact and fits a qint64, so 28001.0 gives "28001" with no
    // decimal part to strip.
    if (std::floor(d) == d && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    // Up to ten decimals, without the zeros after the last figure and with
    // the Spanish decimal comma. Unlike the dataset's text of a real (15
    // significant figures), a migrated text is cut at ten decimals.
    QString t = platform::DigitosFijos(d, 10);
    t.replace('.', ',');
    return t;
}

bool ValorConvertible(const QVariant& valor, TClaseColumna origen, int TIP, int LON) {
    // Null is settled before the target type is looked at, so it passes for all of them.
    if (!valor.isValid() || valor.isNull())
        return true;
    const TClaseColumna destino = ClaseDeTipo(TIP);
    const int largo = LongitudDeTipo(TIP, LON);
    switch (destino) {
    case TClaseColumna::Texto:
        // Measured after conversion: the real 1234.5 becomes "1234,5", six characters, which fits
        // a length of 6 but not of 5.
        return textoCabe(TextoDeValor(valor, origen), largo);
    case TClaseColumna::Entero: {
        if (origen == TClaseColumna::Entero)
            return true;
        if (origen == TClaseColumna::Real) {
            // 12.0 passes; 12.5 fails on the fraction and 3000000000.0 on the 32-bit range. NaN
            // fails too, as it never equals itself.
            const double d = valor.toDouble();
            return std::floor(d) == d && d >= std::numeric_limits<qint32>::min() &&
                   d <= std::numeric_limits<qint32>::max();
        }
        const QString t = valor.toString().trimmed();
        if (t.isEmpty())
            return true;
        static const QRegularExpression entero("^[+-]?[0-9]+$");
        if (!entero.match(t).hasMatch())
            return false;
        // The pattern admits any number of digits, so toInt settles the range: "3000000000"
        // matches above and is refused here.
        bool ok = false;
        t.toInt(&ok);
        return ok;
    }
    case TClaseColumna::Real: {
        if (origen != TClaseColumna::Texto)
            return true;
        const QString t = valor.toString().trimmed();
        if (t.isEmpty())
            return true;
        // Digits are required on both sides of the point: "12.5" and "-3" pass, while "12,5", ".5"
        // and "1e3" do not.
        static const QRegularExpression real("^[+-]?[0-9]+(\\.[0-9]+)?$");
        return real.match(t).hasMatch();
    }
    default:
        return true;
    }
}

// Describes the target type of the change, not the type the column has now: a text target with LON
// 40 gives "texto de 40 caracteres".
QString DescripcionCambio(const TCambioColumna& c) {
    switch (ClaseDeTipo(c.TIP)) {
    case TClaseColumna::Texto:
        return QString("texto de %1 caracteres").arg(c.LON);
    case TClaseColumna::Entero:
        return "número entero";
    case TClaseColumna::Real:
        return "número";
    default:
        return "el nuevo tipo";
    }
}
