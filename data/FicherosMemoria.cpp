/*
 * Lets in-memory tables be opened, searched, changed and listed through TFicheroAbierto, as other
 * files are. The rows live in f.memoria, and a search moves its cursor; BuscarEnMemoria and
 * ModificarEnMemoria then copy the row found into f.actual. Field i of the definition is field i
 * of the table, which the functions here rely on throughout. FilasMemoria works on a copy and
 * evaluates the conditions itself, with the null rules of SQL.
 */
#include "data/FicherosMemoria.h"

#include "app/Aplicacion.h"
#include "app/Referencias.h"
#include "data/Acceso.h"
#include "data/CopiasMemoria.h"
#include "data/ErrorDatos.h"
#include "data/Sentencias.h"
#include "data/TablaFicheros.h"
#include "platform/ClientDataSet.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Whatever is neither integer nor real is handled as text.
int tipoDatoDe(platform::TFieldType t) {
    if (platform::EsTipoEntero(t))
        return kDatoEntero;
    if (platform::EsTipoReal(t))
        return kDatoReal;
    return kDatoTexto;
}

// Chosen so that TipoDatoDe leads back to the same storage class, since AnadirCampo derives
// TipoDato from the field type.
TiposDeCampos tipoCampoDe(int dato) {
    return dato == kDatoEntero ? TiposDeCampos::tcEntero
           : dato == kDatoReal ? TiposDeCampos::tcNumero
                               : TiposDeCampos::tcTexto;
}

// The row the cursor stands on as the file's current record.
void tomarActual(TFicheroAbierto& f) {
    TClientDataSet& t = *f.memoria;
    const int n = int(f.definicion.Campos.size());
    f.actual.resize(n);
    for (int i = 0; i < n; ++i)
        f.actual[i] = t.ValorCampo(i);
    f.hayActual = true;
}

QVariant valorDe(const TFicheroAbierto& f, int indice, const QVariant& v) {
    // An invalid result means the field cannot be searched by this value. It is refused here, so
    // callers can use what they get without checking.
    QVariant r = ValorParaCampo(f.definicion.Campos[indice], v);
    if (!r.isValid())
        RechazarDatos("El campo " + f.definicion.Campos[indice].Nombre + " no admite búsquedas");
    return r;
}

bool localizar(TFicheroAbierto& f, const QList<int>& indices, const QVariantList& valores) {
    QStringList nombres;
    for (int i : indices)
        nombres << f.definicion.Campos[i].Nombre;
    // Without fields there is nothing to look for, which counts as not found. AltaEnMemoria
    // depends on this for tables without a key.
    if (nombres.isEmpty())
        return false;
    // One field is searched with the bare value, several with a list in the order of the names,
    // which are joined with ";". On success the cursor stays on the row, where callers go on to
    // read or edit it.
    const QVariant v = valores.size() == 1 ? valores[0] : QVariant(valores);
    return f.memoria->Locate(nombres.join(';'), v);
}

// Expects the table to be in edit or insert state already, and leaves the Post to the caller. A
// value the field does not take cancels the pending record before the error is thrown.
void asignar(TFicheroAbierto& f, const QStringList& campos, TValores valores) {
    for (qsizetype k = 0; k < campos.size(); ++k) {
        const int i = f.definicion.IndiceCampo(campos[k]);
        if (i < 0)
            RechazarDatos(QString("El campo \"%1\" no existe en el fichero %2").arg(campos[k]).arg(f.numero));
        if (i < f.numeroClaves)
            continue; // the keys of a record found stay as they are
        // With fewer values than names, the remaining fields get an unassigned value.
        if (!f.memoria->Fields(i).SetValue(k < valores.size() ? valores[k] : QVariant())) {
            f.memoria->Cancel();
            RechazarDatos("Error al Grabar el Campo " + campos[k]);
        }
    }
}

} // namespace

// The open file over a table: its fields as the table has them, the first
// `claves` of them its key.
static std::unique_ptr<TFicheroAbierto> ficheroDeTabla(int numero, const QString& nombre,
                                                std::shared_ptr<TClientDataSet> t, int claves) {
    auto f = std::make_unique<TFicheroAbierto>();
    f->numero = numero;
    f->tipo = kTipoMemoria;
    f->definicion.stNumero = numero;
    f->definicion.stNombre = nombre;
    for (int i = 0; i < t->FieldCount(); ++i) {
        const platform::TFieldDef& d = t->FieldDefAt(i);
        const int dato = tipoDatoDe(d.DataType);
        // The first fields are the key, so the table must list its key fields ahead of the rest. A
        // size is passed on only for texts.
        f->definicion.AnadirCampo(d.Name, QString(), tipoCampoDe(dato), i < claves,
                                  dato == kDatoTexto ? d.Size : 0, i + 1);
    }
    f->numeroClaves = claves;
    // Moved last, because the loop above still reads the fields through t.
    f->memoria = std::move(t);
    return f;
}

std::unique_ptr<TFicheroAbierto> AbrirFicheroMemoria(const TAplicacion& a, int numero) {
    TDefinicionReferencia def;
    // Null tells the caller that the number has no definition here. A table that is defined but
    // cannot be built throws instead.
    if (!DefinicionReferencia(numero, a.FAplicacion, &def))
        return nullptr;
    QString error;
    std::unique_ptr<TClientDataSet> t = CrearFichero900(numero, a, &error);
    if (!t)
        RechazarDatos(error.isEmpty() ? QString("No se puede abrir el fichero %1").arg(numero) : error);
    int claves = 0;
    // A trailing "*" marks a key field: "A*,B*,C" counts 2. Only the count is passed on, so the
    // marked fields have to come first.
    for (const QString& item : def.especificacion.split(','))
        if (item.endsWith('*'))
            ++claves;
    return ficheroDeTabla(numero, def.nombre, std::shared_ptr<TClientDataSet>(std::move(t)), claves);
}

bool BuscarEnMemoria(TFicheroAbierto& f, const QList<int>& indices, TValores valores) {
    // All values are fitted to their fields before anything changes, so a refused one leaves the
    // current record as it was. After that, a search without result leaves no current record.
    QVariantList v;
    for (qsizetype k = 0; k < indices.size(); ++k)
        v << valorDe(f, indices[k], k < valores.size() ? valores[k] : QVariant());
    f.hayActual = false;
    if (!localizar(f, indices, v))
        return false;
    tomarActual(f);
    return true;
}

bool AltaEnMemoria(TFicheroAbierto& f, TValores claves, const QStringList& campos, TValores valores) {
    QList<int> indices;
    QVariantList v;
    // Keys are matched by position with the leading fields; any beyond numeroClaves are ignored.
    for (qsizetype i = 0; i < claves.size() && i < f.numeroClaves; ++i) {
        indices << int(i);
        v << valorDe(f, int(i), claves[i]);
    }
    // The key is taken: nothing is added and the caller gets false. Without key fields this test
    // finds nothing and the row goes in.
    if (localizar(f, indices, v))
        return false;
    TClientDataSet& t = *f.memoria;
    if (!t.Append())
        RechazarDatos(t.UltimoError());
    // The keys are set here because asignar skips them.
    for (qsizetype i = 0; i < v.size(); ++i)
        if (!t.Fields(int(i)).SetValue(v[i])) {
            t.Cancel();
            RechazarDatos("Error al Grabar el Campo " + f.definicion.Campos[int(i)].Nombre);
        }
    asignar(f, campos, valores);
    if (!t.Post())
        RechazarDatos(t.UltimoError());
    // f.actual and hayActual are not updated; a caller that wants the new row as current record
    // has to search for it.
    return true;
}

int ModificarEnMemoria(TFicheroAbierto& f, const QVariantList& claves, const QStringList& campos,
                       const QVariantList& valores) {
    QList<int> indices;
    QVariantList v;
    // The limit is the number of fields, not of keys, so a row can also be located by more leading
    // fields than the key has. Only the one row found is changed.
    for (qsizetype i = 0; i < claves.size() && i < f.definicion.Campos.size(); ++i) {
        indices << int(i);
        v << valorDe(f, int(i), claves[i]);
    }
    if (!localizar(f, indices, v))
        return 0;
    TClientDataSet& t = *f.memoria;
    if (!t.Edit())
        RechazarDatos(t.UltimoError());
    asignar(f, campos, valores);
    if (!t.Post())
        RechazarDatos(t.UltimoError());
    // Read again after the Post, so that the current record shows the new values.
    tomarActual(f);
    return 1;
}

std::unique_ptr<TClientDataSet> AbrirConsultaMemoria(int fichero, const QString& orden,
                                                     const QString& campos, int opciones,
                                                     const QList<TCondicion>& condiciones) {
    // Only numbers 900 to 950 and lent files are served here; null for any other leaves the query
    // to the caller.
    if ((fichero < 900 || fichero > 950) && !TTablaFicheros::EsFicheroPrestado(fichero))
        return nullptr;
    TFicheroAbierto* f = TablaFicheros().Fichero(fichero);
    if (!f || !f->memoria)
        return nullptr;
    // The copy leaves the table's own cursor (the current record) alone.
    return FiltrarClientDataSet(*f->memoria, orden, campos, opciones, condiciones);
}

// --- In-memory tables a caller built ------------------------------------------

int AbrirFicheroClientDataSet(std::shared_ptr<TClientDataSet> tabla, int claves) {
    // A table not yet active is opened here, before its fields are counted. 0 means there is no
    // file.
    if (!tabla || (!tabla->Active() && !tabla->Open()))
        return 0;
    // With 4 fields, 10 keys become 4 and -1 becomes 0.
    claves = std::clamp(claves, 0, tabla->FieldCount());
    // The file is built with number 0; the one to use from now on is what PrestarFichero returns.
    // The rows are shared with the caller's table, not copied.
    return TablaFicheros().PrestarFichero(ficheroDeTabla(0, tabla->Name, tabla, claves));
}

void CerrarFicheroClientDataSet(int numero) {
    // Numbers that were not lent are ignored, so an ordinary file cannot be closed this way.
    if (TTablaFicheros::EsFicheroPrestado(numero))
        TablaFicheros().CerrarFichero(numero);
}

namespace {

bool esNulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// -1, 0, 1: numbers by value, anything else as text without case.
int comparar(const QVariant& a, const QVariant& b) {
    // A null sorts before any value and two nulls are equal. This matters for sorting only, as
    // cumple rules nulls out beforehand.
    if (esNulo(a) || esNulo(b))
        return esNulo(a) == esNulo(b) ? 0 : esNulo(a) ? -1 : 1;
    // Goes by the stored type, not the content: the text "12" is not a number here. A boolean
    // counts as 0 or 1.
    const auto numero = [](const QVariant& v, double* d) {
        const int t = v.typeId();
        if (t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double ||
            t == QMetaType::UInt || t == QMetaType::ULongLong || t == QMetaType::Bool) {
            *d = v.toDouble();
            return true;
        }
        return false;
    };
    const auto porValor = [](double x, double y) { return x < y ? -1 : x > y ? 1 : 0; };
    double x = 0, y = 0;
    const bool na = numero(a, &x), nb = numero(b, &y);
    if (na && nb)
        return porValor(x, y);
    const QString ta = a.toString().trimmed(), tb = b.toString().trimmed();
    // One side a number, the other a text that reads as one: by value.
    if (na || nb) {
        // The number 10 against the text " 9 " is compared by value and comes out greater. Two
        // texts "10" and "9" never get here and compare as texts, where "10" comes first.
        bool ok1 = false, ok2 = false;
        x = ta.toDouble(&ok1);
        y = tb.toDouble(&ok2);
        if (ok1 && ok2)
            return porValor(x, y);
    }
    // Only the sign of this result has a meaning, and callers use nothing else.
    return ta.compare(tb, Qt::CaseInsensitive);
}

// SQL LIKE: "%" any run, "_" one character, without case.
bool como(const QString& texto, const QString& patron) {
    QString rx;
    // Every other character is escaped, so the dot in "A.%" matches just a dot: "A.1" fits and
    // "AB1" does not.
    for (QChar c : patron)
        rx += c == '%' ? QStringLiteral(".*") : c == '_' ? QStringLiteral(".")
                                                          : QRegularExpression::escape(QString(c));
    // Anchored, because LIKE must cover the whole text, and with the dot taking line breaks so
    // that "%" runs across them.
    return QRegularExpression(QRegularExpression::anchoredPattern(rx),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption)
        .match(texto)
        .hasMatch();
}

int indiceDe(const TFicheroAbierto& f, const QString& campo) {
    const int i = f.definicion.IndiceCampo(campo);
    if (i < 0)
        RechazarDatos(QString("El campo \"%1\" no existe en el fichero %2").arg(campo).arg(f.numero));
    return i;
}

bool cumple(const TFicheroAbierto& f, const QVariantList& fila, const TCondicion& c) {
    switch (c.forma) {
    case TCondicion::Forma::O:
        // Groups can be nested; the first part that holds decides.
        for (const TCondicion& p : c.partes)
            if (cumple(f, fila, p))
                return true;
        // A group without parts sets no condition, so it holds, just as an empty Y does.
        return c.partes.isEmpty();
    case TCondicion::Forma::Y:
        for (const TCondicion& p : c.partes)
            if (!cumple(f, fila, p))
                return false;
        return true;
    case TCondicion::Forma::EsNulo:
        return esNulo(fila.value(indiceDe(f, c.campo)));
    case TCondicion::Forma::NoEsNulo:
        return !esNulo(fila.value(indiceDe(f, c.campo)));
    case TCondicion::Forma::Valor:
    case TCondicion::Forma::Campo:
        break;
    }
    const QVariant a = fila.value(indiceDe(f, c.campo));
    // Forma::Campo compares two fields of the same row; otherwise the second side is the fixed
    // value of the condition.
    const QVariant b = c.forma == TCondicion::Forma::Campo ? fila.value(indiceDe(f, c.otro)) : c.valor;
    if (c.op == TOperador::Como || c.op == TOperador::NoComo) {
        // A null fails both Como and NoComo, so the second is not simply the opposite of the
        // first.
        if (esNulo(a) || esNulo(b))
            return false;
        return como(a.toString(), b.toString()) == (c.op == TOperador::Como);
    }
    if (esNulo(a) || esNulo(b))
        return false; // as SQL: a comparison with NULL never holds
    const int r = comparar(a, b);
    switch (c.op) {
    case TOperador::Igual: return r == 0;
    case TOperador::Distinto: return r != 0;
    case TOperador::Menor: return r < 0;
    case TOperador::MenorIgual: return r <= 0;
    case TOperador::Mayor: return r > 0;
    case TOperador::MayorIgual: return r >= 0;
    default: return false;
    }
}

} // namespace

bool CumpleCondiciones(const TFicheroAbierto& f, const QVariantList& fila,
                       const QList<TCondicion>& condiciones) {
    // The conditions are joined by AND; an empty list accepts every row.
    for (const TCondicion& c : condiciones)
        if (!cumple(f, fila, c))
            return false;
    return true;
}

std::vector<QVariantList> FilasMemoria(const TFicheroAbierto& f, const QStringList& campos,
                                       const QStringList& orden, bool descendente,
                                       const QList<TCondicion>& condiciones) {
    std::vector<QVariantList> r;
    if (!f.memoria)
        return r;
    QList<int> indices, claves;
    // Names are resolved before any row is read, so an unknown one throws even when the table is
    // empty.
    for (const QString& c : campos)
        indices << indiceDe(f, c);
    for (const QString& c : orden)
        claves << indiceDe(f, c);
    // A copy: the table's own cursor stays where it is.
    std::unique_ptr<TClientDataSet> copia = CopiarClientDataSet(*f.memoria, QList<TCondicion>{});
    std::vector<QVariantList> todas;
    // Rows are gathered with all their fields, because conditions and order may use some that
    // campos does not ask for.
    const int n = copia->FieldCount();
    for (copia->First(); !copia->Eof(); copia->Next()) {
        QVariantList fila;
        fila.reserve(n);
        for (int i = 0; i < n; ++i)
            fila << copia->ValorCampo(i);
        if (CumpleCondiciones(f, fila, condiciones))
            todas.push_back(std::move(fila));
    }
    // Rows with equal keys keep the table's order, in descending lists too, since the comparison
    // is turned round and not the finished list. With no order fields nothing moves.
    std::stable_sort(todas.begin(), todas.end(), [&](const QVariantList& a, const QVariantList& b) {
        for (int k : claves) {
            const int c = comparar(a.value(k), b.value(k));
            if (c != 0)
                return descendente ? c > 0 : c < 0;
        }
        return false;
    });
    r.reserve(todas.size());
    for (const QVariantList& fila : todas) {
        QVariantList v;
        // Cut down only after sorting, to the fields asked for and in the order asked.
        for (int i : indices)
            v << fila.value(i);
        r.push_back(std::move(v));
    }
    return r;
}
