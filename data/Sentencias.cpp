/*
 * Turns file definitions, field values and condition trees into SQL text with "?" marks, and
 * gathers the values to bind in the same order as the marks. ValorParaCampo converts or refuses a
 * value before it joins a statement's list, and campoDe refuses an unknown field name. Conditions
 * go through EscribirCondicion, which calls itself for groups and tries an IN list first; donde
 * joins the results for updates and deletes by condition. The Texto functions return text alone,
 * so their callers must bind values in the order of the marks. Nothing here runs a statement or
 * keeps state between calls.
 */
#include "data/Sentencias.h"

#include "data/Catalogo.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "data/Variantes.h"

#include <QSqlDriver>

#include <limits>

namespace {

// Upper bounds for the next-free search in SentenciaSiguienteClave: keys at or above them are left
// out of the maximum. The text is written into the statement between single quotes as it stands,
// so it must hold no quote of its own.
const QString kTextoReservado = "zzzzzzzzzzzz";
constexpr qlonglong kNumeroReservado = 999999999999LL;

// The result refers into f.Campos, so it holds as long as the definition lives and its field list
// is not changed.
const TCampo& campoDe(const TFichero& f, const QString& nombre) {
    const int i = f.IndiceCampo(nombre);
    if (i < 0)
        RechazarDatos(QString("El campo \"%1\" no existe en el fichero %2").arg(nombre).arg(f.stNumero));
    return f.Campos[i];
}

// The type given to a null, so that a null number is bound as a number. Kinds with no case of
// their own, such as text, memo and boolean, become a QString.
QMetaType tipoVacio(int tipoDato) {
    switch (tipoDato) {
    case kDatoEntero:
        return QMetaType::fromType<qlonglong>();
    case kDatoReal:
        return QMetaType::fromType<double>();
    default:
        return QMetaType::fromType<QString>();
    }
}

// Writes the quoted names with the suffix after each and the separator between them. Fields A and
// B with "=?" and " AND " give "A"=? AND "B"=?. The indexes are not checked here, so they must lie
// within f.Campos.
QString listaNombres(const QSqlDriver* d, const TFichero& f, const QList<int>& indices,
                     const QString& sufijo, const QString& separador) {
    QString r;
    for (qsizetype k = 0; k < indices.size(); ++k) {
        if (k)
            r += separador;
        r += NombreCampo(d, f.Campos[indices[k]].Nombre) + sufijo;
    }
    return r;
}

// Indexes 0 to n-1. Used both for every field and for the first n key fields, which works because
// the key fields lead the definition.
QList<int> primeros(int n) {
    QList<int> r;
    for (int i = 0; i < n; ++i)
        r << i;
    return r;
}

// Checks n against the number of fields, not of key fields. Zero passes: a find with n = 0 reads
// the whole table, while TextoModificar and TextoBorrarClave refuse it themselves.
void comprobarClaves(const TFichero& f, int n) {
    if (n < 0 || n > f.Campos.size())
        RechazarDatos(QString("El fichero %1 no tiene %2 campos clave").arg(f.stNumero).arg(n));
}

} // namespace

// Callers tell two empty results apart: an invalid QVariant means the field takes no part in the
// statement, while a valid but null one is a null to bind. Test isValid before isNull, since an
// invalid QVariant also answers true to isNull.
QVariant ValorParaCampo(const TCampo& campo, const QVariant& valor) {
    const int t = campo.TipoDato;
    // The common cases first: a value already of the field's kind (one
    // null check for all of them).
    const int id = TipoVariante(valor);
    // A value that fails a range or size test in this block is not refused here. It falls through
    // to the general conversion below, which cuts a long text or refuses a large integer.
    if ((id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Double ||
         id == QMetaType::QString) &&
        !EsNuloVariante(valor)) {
        if (t == kDatoEntero && (id == QMetaType::Int || id == QMetaType::LongLong)) {
            // Reads the stored number directly, without a conversion. The cast must match the id
            // just tested, because constData gives an untyped pointer.
            const qlonglong n = id == QMetaType::Int ? *static_cast<const int*>(valor.constData())
                                                     : *static_cast<const qlonglong*>(valor.constData());
            if (n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
                return QVariant(n);
        } else if (t == kDatoReal && id == QMetaType::Double) {
            return valor;
        } else if (t == kDatoTexto && id == QMetaType::QString &&
                   (campo.Tamano <= 0 ||
                    static_cast<const QString*>(valor.constData())->size() <= campo.Tamano)) {
            return valor;
        }
    }
    if (t == kDatoBlob || t == kDatoOtro)
        return {};
    // After the blob test on purpose: a null for a blob field must stay invalid, not become a
    // typed null that would be written.
    if (!valor.isValid() || valor.isNull())
        return QVariant(tipoVacio(t));
    switch (t) {
    case kDatoTexto: {
        const QString s = valor.toString();
        // With a size of 5, "abcdefg" becomes "abcde"; a size of 0 or less means no limit.
        return campo.Tamano > 0 ? s.left(campo.Tamano) : s;
    }
    case kDatoBooleano:
        // Stored as one character, so "SI" becomes "S" and an empty text stays empty.
        return valor.toString().left(1);
    case kDatoMemo:
        return valor.toString();
    case kDatoEntero: {
        bool ok = false;
        qlonglong n = 0;
        if (valor.typeId() == QMetaType::QString)
            n = valor.toString().trimmed().toLongLong(&ok);
        else if (valor.typeId() == QMetaType::Double) {
            const double dv = valor.toDouble();
            // Accepts a double with no fraction: 3.0 gives 3, while 3.5 turns into 3, differs from
            // the original and is refused.
            ok = dv == double(qlonglong(dv));
            n = qlonglong(dv);
        } else
            n = valor.toLongLong(&ok);
        if (!ok)
            RechazarDatos(QString("El valor \"%1\" no es un número entero para el campo %2")
                              .arg(valor.toString(), campo.Nombre));
        // Integer columns are 32-bit on the servers: a larger value would be
        // stored cut, so it is refused on every engine.
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            RechazarDatos(QString("El valor %1 no cabe en el campo entero %2").arg(n).arg(campo.Nombre));
        return n;
    }
    case kDatoReal: {
        bool ok = false;
        // Spaces around a text number are dropped, so " 2.5 " is read as 2.5. An empty text does
        // not convert and is refused; it does not become null or 0.
        const double v = valor.typeId() == QMetaType::QString ? valor.toString().trimmed().toDouble(&ok)
                                                            : valor.toDouble(&ok);
        if (!ok)
            RechazarDatos(QString("El valor \"%1\" no es un número para el campo %2")
                              .arg(valor.toString(), campo.Nombre));
        return v;
    }
    }
    // Reached by a field kind without a case above: the field is left out, as a blob is.
    return {};
}

// The name a"b becomes "a""b". Doubling the inner quote keeps it from ending the identifier early.
QString CitarIdentificador(const QString& nombre) {
    QString r;
    r.reserve(nombre.size() + 2);
    r += '"';
    for (QChar c : nombre) {
        if (c == '"')
            r += '"';
        r += c;
    }
    r += '"';
    return r;
}

// The drivers' own escaping leaves a name that begins or ends with a quote
// (or holds brackets) as it stands and splits table names at ".": the layer
// quotes every name itself, the same way on every engine.
QString NombreTabla(const QSqlDriver*, const QString& tabla) { return CitarIdentificador(tabla); }

// Schema and table are quoted apart, with the dot outside the quotes. Quoted together they would
// be one identifier that holds a dot.
QString NombreTabla(const QSqlDriver* d, const TFichero& f) {
    const QString tabla = NombreTabla(d, f.stNombre);
    return f.stEsquema.isEmpty() ? tabla : CitarIdentificador(f.stEsquema) + "." + tabla;
}

QString NombreCampo(const QSqlDriver*, const QString& campo) { return CitarIdentificador(campo); }

// The columns are listed in definition order, so column i of a row is f.Campos[i]. An empty index
// list gives no WHERE and therefore every row.
QString TextoBuscarCampos(const QSqlDriver* d, const TFichero& f, const QList<int>& indices) {
    QString s = "SELECT " + listaNombres(d, f, primeros(int(f.Campos.size())), {}, ",") +
                " FROM " + NombreTabla(d, f);
    if (!indices.isEmpty())
        s += " WHERE " + listaNombres(d, f, indices, "=?", " AND ");
    return s;
}

QString TextoBuscarClave(const QSqlDriver* d, const TFichero& f, int n) {
    comprobarClaves(f, n);
    return TextoBuscarCampos(d, f, primeros(n));
}

// Marks and names come from the same index list, so value k belongs to field indices[k]. Three
// indexes give the marks ?,?,?.
QString TextoInsertar(const QSqlDriver* d, const TFichero& f, const QList<int>& indices) {
    QString marcas;
    for (qsizetype k = 0; k < indices.size(); ++k)
        marcas += k ? ",?" : "?";
    return "INSERT INTO " + NombreTabla(d, f) + " (" + listaNombres(d, f, indices, {}, ",") +
           ") VALUES (" + marcas + ")";
}

// With indexes 2 and 3 and n = 1, over fields A, B, C and D, the text sets "C"=?,"D"=? where
// "A"=?, and the values must come as C, D, A.
QString TextoModificar(const QSqlDriver* d, const TFichero& f, const QList<int>& indices, int n) {
    comprobarClaves(f, n);
    if (n == 0)
        RechazarDatos(QString("Modificación sin clave en el fichero %1").arg(f.stNumero));
    return "UPDATE " + NombreTabla(d, f) + " SET " + listaNombres(d, f, indices, "=?", ",") +
           " WHERE " + listaNombres(d, f, primeros(n), "=?", " AND ");
}

QString TextoBorrarClave(const QSqlDriver* d, const TFichero& f, int n) {
    comprobarClaves(f, n);
    if (n == 0)
        RechazarDatos(QString("Borrado sin clave en el fichero %1").arg(f.stNumero));
    return "DELETE FROM " + NombreTabla(d, f) + " WHERE " +
           listaNombres(d, f, primeros(n), "=?", " AND ");
}

QString TextoContarRegistros(const QSqlDriver* d, const TFichero& f) {
    return "SELECT COUNT(*) FROM " + NombreTabla(d, f);
}

namespace {

// A long OR list of equalities on one field (a batch of keys) is written as
// IN lists: the same rows, and the engine reads and plans a list in a
// fraction of the time it takes for as many ORs. At most kPorLista values per
// list (Firebird takes 1,500); short lists keep their OR form.
constexpr qsizetype kMinimoEnLista = 16;
constexpr qsizetype kPorLista = 1000;

// Returns false with s and valores untouched when the group does not fit, so the caller can go on
// with the general form. It fits when it is an OR of at least kMinimoEnLista equalities on one
// field name.
bool escribirEnLista(const TCondicion& c, const TReferenciaCampo& referencia, QString& s,
                     QVariantList& valores) {
    if (c.forma != TCondicion::Forma::O || c.partes.size() < kMinimoEnLista)
        return false;
    for (const TCondicion& p : c.partes)
        if (p.forma != TCondicion::Forma::Valor || p.op != TOperador::Igual || p.campo != c.partes[0].campo)
            return false;
    TCampo campo;
    // The reference is resolved once for the whole list, as every part names the same field.
    const QString nombre = referencia(c.partes[0].campo, &campo);
    s += "(";
    for (qsizetype k = 0; k < c.partes.size(); ++k) {
        const QVariant v = ValorParaCampo(campo, c.partes[k].valor);
        if (!v.isValid())
            RechazarDatos("El campo " + campo.Nombre + " no admite comparaciones");
        if (v.isNull())
            RechazarDatos("Compare " + campo.Nombre + " con nulo mediante IS NULL");
        // Starts a new list at positions 0, 1000, 2000 and so on. 2,500 values give (F IN (1000
        // marks) OR F IN (1000 marks) OR F IN (500 marks)). The outer bracket keeps the ORs
        // together when an AND follows.
        if (k % kPorLista == 0)
            s += (k ? ") OR " : "") + nombre + " IN (?";
        else
            s += ",?";
        valores << v;
    }
    s += "))";
    return true;
}

} // namespace

// Text and value are appended together, which keeps marks and values in step through nested
// groups. A refusal deep in a group leaves s and valores partly written, so they should be dropped
// when this throws.
void EscribirCondicion(const TCondicion& c, const TReferenciaCampo& referencia, QString& s,
                       QVariantList& valores) {
    TCampo campo;
    switch (c.forma) {
    case TCondicion::Forma::Valor: {
        const QString nombre = referencia(c.campo, &campo);
        const QVariant v = ValorParaCampo(campo, c.valor);
        if (!v.isValid())
            RechazarDatos("El campo " + campo.Nombre + " no admite comparaciones");
        // In SQL a comparison with null is never true, so the condition would silently match no
        // row.
        if (v.isNull())
            RechazarDatos("Compare " + campo.Nombre + " con nulo mediante IS NULL");
        s += nombre + TextoOperador(c.op) + "?";
        valores << v;
        return;
    }
    // Both sides are columns: no mark is written and no value is added.
    case TCondicion::Forma::Campo: {
        TCampo otro;
        s += referencia(c.campo, &campo) + TextoOperador(c.op) + referencia(c.otro, &otro);
        return;
    }
    case TCondicion::Forma::EsNulo:
    case TCondicion::Forma::NoEsNulo:
        s += referencia(c.campo, &campo) +
             (c.forma == TCondicion::Forma::EsNulo ? " IS NULL" : " IS NOT NULL");
        return;
    case TCondicion::Forma::O:
    case TCondicion::Forma::Y:
        // An empty group would be written as "()", which is not valid SQL.
        if (c.partes.isEmpty())
            RechazarDatos("Grupo de condiciones vacío");
        if (escribirEnLista(c, referencia, s, valores))
            return;
        // AND binds tighter than OR, so without brackets an OR group joined to another condition
        // would change its meaning.
        s += "(";
        for (qsizetype k = 0; k < c.partes.size(); ++k) {
            if (k)
                s += c.forma == TCondicion::Forma::O ? " OR " : " AND ";
            EscribirCondicion(c.partes[k], referencia, s, valores);
        }
        s += ")";
        return;
    }
}

namespace {

// Writes conditions on the fields of one file (deletes and updates).
void escribirCondicion(const QSqlDriver* d, const TFichero& f, const TCondicion& c, QString& s,
                       QVariantList& valores) {
    // The lambda holds f by reference and is used just during this call. It copies the field into
    // *campo, from which EscribirCondicion learns the kind that the value must be converted to.
    EscribirCondicion(
        c,
        [d, &f](const QString& nombre, TCampo* campo) {
            *campo = campoDe(f, nombre);
            return NombreCampo(d, campo->Nombre);
        },
        s, valores);
}

// Appends its values to the list it receives. In an UPDATE that list already holds the SET values,
// whose marks come first in the text.
QString donde(const QSqlDriver* d, const TFichero& f, const QList<TCondicion>& condiciones,
              bool todos, QVariantList& valores) {
    if (condiciones.isEmpty()) {
        if (!todos)
            RechazarDatos(QString("Operación sin condiciones sobre el fichero %1: "
                                  "pida expresamente todos los registros")
                              .arg(f.stNumero));
        return {};
    }
    QString s = " WHERE ";
    for (qsizetype k = 0; k < condiciones.size(); ++k) {
        if (k)
            s += " AND ";
        escribirCondicion(d, f, condiciones[k], s, valores);
    }
    return s;
}

} // namespace

TSentencia SentenciaModificarCondicion(const QSqlDriver* d, const TFichero& f,
                                       const QStringList& campos, const QVariantList& valores,
                                       const QList<TCondicion>& condiciones, bool todos) {
    if (campos.isEmpty())
        RechazarDatos("Modificación sin campos");
    TSentencia r;
    r.texto = "UPDATE " + NombreTabla(d, f) + " SET ";
    bool primero = true;
    for (qsizetype k = 0; k < campos.size(); ++k) {
        const TCampo& campo = campoDe(f, campos[k]);
        // A field without a matching value is set to null, not skipped. Two fields with one value
        // therefore clear the second one.
        const QVariant v = ValorParaCampo(campo, k < valores.size() ? valores[k] : QVariant());
        if (!v.isValid())
            continue; // a field that is not written from values
        if (!primero)
            r.texto += ",";
        primero = false;
        r.texto += NombreCampo(d, campo.Nombre) + "=?";
        r.valores << v;
    }
    // Still true when every named field was a blob or other kind: "SET" would be left with nothing
    // after it.
    if (primero)
        RechazarDatos("Modificación sin campos que escribir");
    r.texto += donde(d, f, condiciones, todos, r.valores);
    return r;
}

TSentencia SentenciaBorrarCondicion(const QSqlDriver* d, const TFichero& f,
                                    const QList<TCondicion>& condiciones, bool todos) {
    TSentencia r;
    r.texto = "DELETE FROM " + NombreTabla(d, f);
    r.texto += donde(d, f, condiciones, todos, r.valores);
    return r;
}

// With keys A and B, the value 5 gives MAX("B") where "A"=? and "B" is below the reserved number.
// The values 5 and 7 give MIN("B") where "A"=? and "B">?, that is, the key that follows 7. MIN and
// MAX give a null row when nothing matches.
TSentencia SentenciaSiguienteClave(const QSqlDriver* d, const TFichero& f,
                                   const QVariantList& valores) {
    const QStringList claves = f.Claves();
    const int n = int(claves.size());
    const int m = int(valores.size());
    if (n == 0)
        RechazarDatos(QString("El fichero %1 no tiene campos clave").arg(f.stNumero));
    if (m > n)
        RechazarDatos(QString("Más valores que campos clave en el fichero %1").arg(f.stNumero));
    const TCampo& destino = campoDe(f, claves.last());
    const bool texto = destino.TipoDato == kDatoTexto || destino.TipoDato == kDatoBooleano ||
                       destino.TipoDato == kDatoMemo;
    const bool numerico = destino.TipoDato == kDatoEntero || destino.TipoDato == kDatoReal;
    if (!texto && !numerico)
        RechazarDatos("El último campo clave no es numerable");
    const QString nd = NombreCampo(d, destino.Nombre);
    TSentencia r;
    QStringList conds;
    for (int i = 0; i < m; ++i) {
        const TCampo& c = campoDe(f, claves[i]);
        const QVariant v = ValorParaCampo(c, valores[i]);
        if (!v.isValid())
            continue;
        // Position n-1 is reached just when every key has a value; that last one becomes the lower
        // limit and the earlier ones fix the group.
        conds << NombreCampo(d, c.Nombre) + (i == n - 1 ? ">?" : "=?");
        r.valores << v;
    }
    if (m < n) {
        // The reserved bounds are constants of the layer, written as literals
        // (a parameter would take the column's type: an INTEGER column
        // cannot hold 999999999999).
        conds << nd + (texto ? "<'" + kTextoReservado + "'" : "<" + QString::number(kNumeroReservado));
    }
    const QString where = conds.isEmpty() ? QString() : " WHERE " + conds.join(" AND ");
    const QString tabla = NombreTabla(d, f);
    // MAX over a text column would follow text order, where "9" is above "10", so for text the
    // distinct values are returned instead.
    if (m == n)
        r.texto = "SELECT MIN(" + nd + ") FROM " + tabla + where;
    else if (numerico)
        r.texto = "SELECT MAX(" + nd + ") FROM " + tabla + where;
    else
        r.texto = "SELECT DISTINCT " + nd + " FROM " + tabla + where;
    return r;
}

QString TextoCrearTabla(const QSqlDriver* d, TDialecto dialecto, const TFichero& f) {
    QStringList columnas;
    QStringList claves;
    for (const TCampo& c : f.Campos) {
        QString tipo;
        switch (c.TipoDato) {
        case kDatoTexto:
            // A text field without a size still gets one character, since VARCHAR(0) is not a
            // usable column.
            tipo = QString("VARCHAR(%1)").arg(c.Tamano > 0 ? c.Tamano : 1);
            break;
        case kDatoBooleano:
            tipo = "VARCHAR(1)";
            break;
        case kDatoEntero:
            tipo = "INTEGER";
            break;
        case kDatoReal:
            // Double precision everywhere (keys included): an amount keeps
            // every cent and a real key every digit.
            tipo = dialecto == TDialecto::SQLServer ? "FLOAT" : "DOUBLE PRECISION";
            break;
        case kDatoMemo:
            tipo = dialecto == TDialecto::Firebird ? "BLOB SUB_TYPE 1" : "TEXT";
            break;
        case kDatoBlob:
            tipo = dialecto == TDialecto::Firebird    ? "BLOB SUB_TYPE 0"
                   : dialecto == TDialecto::SQLServer ? "IMAGE"
                                                      : "BLOB";
            break;
        default:
            // Goes on with the next field of the loop: a field of another kind gets no column and
            // no place in the primary key.
            continue;
        }
        QString col = NombreCampo(d, c.Nombre) + " " + tipo;
        // Every key column is NOT NULL: the servers refuse a primary key over a
        // column that may be null.
        if (c.EsClave)
            col += " NOT NULL";
        columnas << col;
        if (c.EsClave)
            claves << NombreCampo(d, c.Nombre);
    }
    QString s = "CREATE TABLE " + NombreTabla(d, f) + " (" + columnas.join(", ");
    // Key columns keep definition order. A text key A of size 3 and an integer B give ("A"
    // VARCHAR(3) NOT NULL, "B" INTEGER, PRIMARY KEY ("A")).
    if (!claves.isEmpty())
        s += ", PRIMARY KEY (" + claves.join(", ") + ")";
    return s + ")";
}
