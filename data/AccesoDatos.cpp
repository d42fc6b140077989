/*
 * Carries out the finds, reads, inserts, updates, deletes and queries on numbered files. A method
 * first gets its open file from tabla_, and a null there usually ends the call with an empty
 * answer. Values are converted with ValorParaCampo and bound to statements that the open file
 * keeps prepared by form or text; methods taking composite texts cut them into values and call the
 * form taking values. leerFila stores the row found as the file's current record, which LeerCampo
 * and RegistroActual read later without a new statement. Failures leave as TErrorDatos, and the
 * inserts catch engine errors to detect a key already taken.
 */
#include "data/AccesoDatos.h"

#include "data/Catalogo.h"
#include "data/Conexion.h"
#include "data/Cursor.h"
#include "data/ErrorDatos.h"
#include "data/FicherosMemoria.h"
#include "data/Moneda.h"
#include "data/TablaFicheros.h"
#include "data/TextoCampos.h"
#include "data/Variantes.h"
#include "platform/Cp1252.h"
#include "platform/NumeroEs.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace {

const QSqlDriver* driverDe(const TFicheroAbierto& f) {
    return QSqlDatabase::database(f.conexion, false).driver();
}

// Sets on a server keep their texts in Windows-1252 (Firebird's WIN1252,
// SQL Server's code page): a character they cannot hold is refused before
// the statement, naming the field and the character, and nothing is
// written. (The desktop engine's file holds any character.)
void comprobarTextoServidor(const TFicheroAbierto& f, const TCampo& c, const QVariant& v) {
    if (v.typeId() != QMetaType::QString)
        return;
    const QString t = v.toString();
    // The cheap test comes first: a text of characters below 0x80 passes without a code page
    // check, and the connection is looked up just for texts that fail both tests.
    if (std::all_of(t.cbegin(), t.cend(), [](QChar ch) { return ch.unicode() < 0x80; }) ||
        platform::isCp1252(t))
        return;
    if (DialectoDe(QSqlDatabase::database(f.conexion, false)) == TDialecto::SQLite)
        return;
    // Going by code points keeps a character outside the basic plane in one piece: an emoji is
    // named once, as U+1F600, not as two surrogate halves.
    for (const char32_t cp : t.toUcs4()) {
        const QString caracter = QString::fromUcs4(&cp, 1);
        if (platform::isCp1252(caracter))
            continue;
        const QString campo = c.Descripcion.trimmed().isEmpty() ? c.Nombre : c.Descripcion.trimmed();
        const QString codigo = QString("%1").arg(uint(cp), 4, 16, QChar('0')).toUpper();
        RechazarDatos(QString::fromUtf8("El campo «%1» lleva el carácter «%2» (U+%3), que este conjunto "
                                        "de datos no puede guardar: quítelo o cámbielo por otro")
                          .arg(campo, caracter, codigo));
    }
}

// Binds by position, so valores must follow the order of the placeholders in the text. The
// engine's native code goes into the exception because esConflicto decides by it.
void ejecutar(TFicheroAbierto& f, QSqlQuery& q, const QVariantList& valores) {
    for (qsizetype i = 0; i < valores.size(); ++i)
        q.bindValue(int(i), valores[i]);
    if (!q.exec()) {
        const QSqlError e = q.lastError();
        throw TErrorDatos(TErrorDatos::Tipo::Motor,
                          QString("Error en el fichero %1: %2").arg(f.numero).arg(e.text()),
                          q.lastQuery(), e.nativeErrorCode());
    }
}

using textocampos::Elementos;
using textocampos::TextoaEntero;

// The index of a field of the file; a name the file lacks is refused.
int indiceCampo(const TFicheroAbierto& f, const QString& campo) {
    const int i = f.definicion.IndiceCampo(campo);
    if (i < 0)
        RechazarDatos(QString("El campo \"%1\" no existe en el fichero %2").arg(campo).arg(f.numero));
    return i;
}

// Runs a prepared statement of the file and returns the records it touched.
int ejecutarFilas(TFicheroAbierto& f, TSentenciaPreparada& q, const QVariantList& valores) {
    q.Ejecutar(valores);
    const int filas = q.Filas();
    f.Terminar(q);
    return filas;
}

// The same for a statement built with its values, kept prepared by its text.
int ejecutarFilas(TFicheroAbierto& f, const TSentencia& s) {
    // The key is the text without the values: two deletes with the same conditions and different
    // values share one prepared statement. The prefix keeps these apart from the N: statements of
    // SiguienteClaveValores.
    return ejecutarFilas(f, f.Sentencia("S:" + s.texto, [&] { return s.texto; }), s.valores);
}

// Errors that mean another workstation got there first.
bool esConflicto(const TErrorDatos& e) {
    static const QStringList codigos = {
        "-803", "-913", "-901", // Firebird: unique key, deadlock/update conflict, lock conflict
        "335544665", "335544349", "335544336", "335544345", // the same as Firebird status codes
        "5", "6", "19", "1555", "2067", // SQLite: busy, locked, constraint, primary key, unique
        "2627", "2601", "1205",         // SQL Server: primary key, unique index, deadlock
    };
    return codigos.contains(e.codigoMotor());
}

} // namespace

bool EsConflictoMotor(const TErrorDatos& e) { return esConflicto(e); }

TFicheroAbierto* TAccesoDatos::abrir(int fichero) { return tabla_.Fichero(fichero); }

// Takes the first row of an executed statement as the current record of f and returns whether
// there was one. The SELECT must give its columns in the order of definicion.Campos, because
// values are stored by position.
bool TAccesoDatos::leerFila(TFicheroAbierto& f, TSentenciaPreparada& q) {
    bool hay = false;
    // A failed fetch must still release the statement before the error goes on.
    try {
        hay = q.Siguiente();
    } catch (...) {
        f.Terminar(q);
        throw;
    }
    if (hay) {
        const int n = int(f.definicion.Campos.size());
        f.actual.resize(n);
        QVariant* fila = f.actual.data(); // detached once, not per column
        for (int i = 0; i < n; ++i)
            fila[i] = q.Valor(i);
        f.hayActual = true;
        if (f.tipo == kTipoTemporal) {
            TCampo* campos = f.definicion.Campos.data();
            for (int i = 0; i < n; ++i)
                campos[i].Valor = fila[i];
        }
    } else if (f.tipo != kTipoTemporal) {
        // After a find without result, LeerCampo must not return fields of the previous record.
        // Working tables are the exception: they keep their last record as current.
        f.hayActual = false;
    }
    f.Terminar(q);
    return hay;
}

// Turns one item of a composite text into a value for its field. For a real, "1234,56" is read as
// 1234.56; an unreadable number counts as 0 in a working table and is refused in other files.
QVariant TAccesoDatos::valorDeTexto(const TFicheroAbierto& f, int indice, const QString& texto) const {
    const TCampo& c = f.definicion.Campos[indice];
    switch (c.TipoDato) {
    case kDatoEntero:
        return ValorParaCampo(c, TextoaEntero(texto));
    case kDatoReal: {
        bool ok = false;
        const double v = platform::parseEs(texto, &ok);
        if (!ok) {
            if (f.tipo == kTipoTemporal)
                return 0.0;
            RechazarDatos(QString("\"%1\" no es un número para el campo %2").arg(texto, c.Nombre));
        }
        return v;
    }
    default:
        // An item of a value text is a text, the empty one included: never
        // NULL (a server would store and compare it as NULL).
        return ValorParaCampo(c, texto.isNull() ? QString("") : texto);
    }
}

// Items pair with the file's fields by position, so more items than fields are refused. With
// ultimoVacio an empty last item counts as a key value: "7" followed by the separator gives two
// items, 7 and an empty one. Without it, Elementos decides how the text is cut.
QVariantList TAccesoDatos::valoresClave(const TFicheroAbierto& f, const QString& claves,
                                        bool ultimoVacio) const {
    QStringList items = ultimoVacio ? claves.split(platform::kSeparador) : Elementos(claves);
    // split returns one empty item for an empty text; it is removed so that having no key stays
    // distinguishable from having an empty key value.
    if (ultimoVacio && claves.isEmpty())
        items.clear();
    if (items.size() > f.definicion.Campos.size())
        RechazarDatos(QString("Demasiados valores de clave para el fichero %1").arg(f.numero));
    QVariantList r;
    for (qsizetype i = 0; i < items.size(); ++i)
        r << valorDeTexto(f, int(i), items[i]);
    return r;
}

// Pairs names with items. A missing item counts as empty and surplus items are ignored: three
// names with two items give an empty text for the third field if it is a text field.
QVariantList TAccesoDatos::valoresDeTexto(const TFicheroAbierto& f, const QStringList& nombres,
                                          const QStringList& items) const {
    QVariantList r;
    for (qsizetype k = 0; k < nombres.size(); ++k) {
        const int i = indiceCampo(f, nombres[k]);
        r << valorDeTexto(f, i, k < items.size() ? items[k] : QString());
    }
    return r;
}

// ---------------------------------------------------------------- finds

bool TAccesoDatos::BuscarClave(int fichero, TValores valores) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f)
        return false;
    const int n = int(valores.size());
    if (n < 1 || n > 7 || n > f->definicion.Campos.size())
        RechazarDatos(QString("Búsqueda por %1 claves en el fichero %2").arg(n).arg(fichero));
    if (f->memoria) {
        QList<int> claves;
        for (int i = 0; i < n; ++i)
            claves << i;
        return BuscarEnMemoria(*f, claves, valores);
    }
    TSentenciaPreparada& q = f->SentenciaBuscarClave(n);
    QVarLengthArray<QVariant, 8> bind;
    for (int i = 0; i < n; ++i) {
        QVariant v = ValorParaCampo(f->definicion.Campos[i], valores[i]);
        // ValorParaCampo answers invalid when it has no value for the field. Dropping that key
        // would widen the search to other records, so the search is refused.
        if (!v.isValid())
            RechazarDatos("El campo " + f->definicion.Campos[i].Nombre + " no admite búsquedas");
        bind.append(std::move(v));
    }
    q.Ejecutar(bind.constData(), int(bind.size()));
    return leerFila(*f, q);
}

// Searches by the fields that have a value: 10, null, 3 compares fields 0 and 2 and ignores field
// 1. Values after the seventh are not looked at.
bool TAccesoDatos::BuscarClaveSqlIte(int fichero, const QVariantList& valores) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f)
        return false;
    QList<int> indices;
    QVariantList bind;
    for (qsizetype i = 0; i < valores.size() && i < 7 && i < f->definicion.Campos.size(); ++i) {
        if (!valores[i].isValid() || valores[i].isNull())
            continue;
        indices << int(i);
        bind << ValorParaCampo(f->definicion.Campos[i], valores[i]);
    }
    if (f->memoria)
        return BuscarEnMemoria(*f, indices, bind);
    TSentenciaPreparada& q = f->SentenciaForma('B', indices, 0, [&] {
        return TextoBuscarCampos(driverDe(*f), f->definicion, indices);
    });
    q.Ejecutar(bind);
    return leerFila(*f, q);
}

bool TAccesoDatos::BuscarCamposValores(int fichero, const QStringList& campos,
                                       const QVariantList& valores) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f)
        return false;
    QList<int> indices;
    QVariantList bind;
    for (qsizetype k = 0; k < campos.size(); ++k) {
        const int i = indiceCampo(*f, campos[k]);
        const QVariant v = ValorParaCampo(f->definicion.Campos[i],
                                          k < valores.size() ? valores[k] : QVariant());
        if (!v.isValid())
            RechazarDatos("El campo " + campos[k] + " no admite búsquedas");
        // indices and bind grow together: the statement is built from the first, and its
        // placeholders are filled from the second in the same order.
        indices << i;
        bind << v;
    }
    if (f->memoria)
        return BuscarEnMemoria(*f, indices, bind);
    TSentenciaPreparada& q = f->SentenciaForma('B', indices, 0, [&] {
        return TextoBuscarCampos(driverDe(*f), f->definicion, indices);
    });
    q.Ejecutar(bind);
    return leerFila(*f, q);
}

bool TAccesoDatos::BuscarCampos(int fichero, const QString& campos, const QString& valores) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f)
        return false;
    // A comma anywhere makes the comma the separator; otherwise it is the semicolon.
    const QStringList nombres = campos.split(campos.contains(',') ? ',' : ';');
    // With one field the text is its whole value, so a U+00FF in it is data and is not cut.
    const QStringList items = nombres.size() == 1 ? QStringList{valores} : valores.split(platform::kSeparador);
    return BuscarCamposValores(fichero, nombres, valoresDeTexto(*f, nombres, items));
}

// ---------------------------------------------------------------- readers

bool TAccesoDatos::LeerCampo(int fichero, const char* campo, QVariant& valor) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f)
        return false;
    const int i = f->definicion.IndiceCampo(QLatin1StringView(campo));
    if (i < 0)
        indiceCampo(*f, QString::fromLatin1(campo)); // refuses it
    return leerActual(*f, i, valor);
}

bool TAccesoDatos::LeerCampo(int fichero, const QString& campo, QVariant& valor) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f)
        return false;
    return leerActual(*f, indiceCampo(*f, campo), valor);
}

// Rounds to 15 significant digits unless d is exactly the double of a whole number of cents.
// 0.30000000000000004 gives 30 cents, 30 / 100 differs from d, and the text "0.3" is read back.
// 12345678901234.56 passes the test and keeps its last cent, where 15 digits would give .6. The
// limit keeps d * 100 below 2^53, about 9.007e15.
double QuinceCifras(double d) {
    // Up to 2^53 cents a double holds every cent: 15 figures would lose
    // them from 1e13 on.
    if (std::isfinite(d) && std::fabs(d) < 9e13) {
        const double centimos = std::nearbyint(d * 100);
        if (centimos / 100 == d)
            return d;
    }
    return QString::number(d, 'g', 15).toDouble();
}

// Reads field i of the current record, going by the type in the definition. Without a record, or
// for a type not listed here, it returns false and valor is not changed.
bool TAccesoDatos::leerActual(TFicheroAbierto& fa, int i, QVariant& valor) {
    TFicheroAbierto* f = &fa;
    if (!f->hayActual)
        return false;
    const TCampo& c = f->definicion.Campos[i];
    const QVariant& v = f->actual[i];
    switch (c.TipoDato) {
    case kDatoTexto:
    case kDatoBooleano:
    case kDatoMemo: {
        // Fixed texts come padded from the servers and working tables keep
        // theirs untrimmed: both are read trimmed. A memo on a server is
        // given as stored (its blanks and line ends are the user's text).
        const bool recortar =
            f->tipo == kTipoTemporal || (f->tipo != kTipoEscritorio && c.TipoDato != kDatoMemo);
        if (TipoVariante(v) == QMetaType::QString && !EsNuloVariante(v)) {
            // The stored text itself when there is nothing to trim (no copy).
            const QString& t = *static_cast<const QString*>(v.constData());
            if (!recortar || t.isEmpty() || (!t.front().isSpace() && !t.back().isSpace())) {
                valor = v;
                return true;
            }
            valor = t.trimmed();
            return true;
        }
        QString s = v.toString();
        if (recortar)
            s = s.trimmed();
        valor = s;
        return true;
    }
    case kDatoEntero:
        valor = v.isNull() ? QVariant(0) : QVariant(v.toInt());
        // A number beyond the int range is given as 64 bits: 3000000000 does not survive toInt, so
        // the two readings differ and the long value replaces the short one.
        if (v.toLongLong() != v.toInt())
            valor = v.toLongLong();
        return true;
    case kDatoReal:
        // Normalised to 15 significant digits: 0.30000000000000004 reads 0.3
        // and an amount keeps its cents at any size a column holds.
        valor = QuinceCifras(v.toDouble());
        return true;
    default:
        return false;
    }
}

QVariantList TAccesoDatos::RegistroActual(int fichero) {
    TFicheroAbierto* f = abrir(fichero);
    return (f && f->hayActual) ? f->actual : QVariantList{};
}

// ---------------------------------------------------------------- inserts

bool TAccesoDatos::insertar(TFicheroAbierto& f, TValores claves, const QStringList& campos,
                            TValores valores) {
    // On the stack: an insert allocates nothing of its own.
    QVarLengthArray<int, 32> indices;
    QVarLengthArray<QVariant, 32> bind;
    // Key values come first and take the leading fields. The caller must not pass more of them
    // than the file has fields, since i indexes Campos directly. An invalid value leaves its
    // column out of the INSERT.
    for (qsizetype i = 0; i < claves.size(); ++i) {
        if (!claves[i].isValid())
            continue;
        QVariant v = ValorParaCampo(f.definicion.Campos[i], claves[i]);
        if (!v.isValid())
            continue;
        comprobarTextoServidor(f, f.definicion.Campos[i], v);
        indices.append(int(i));
        bind.append(std::move(v));
    }
    // Names are not looked up again when the same list arrives twice running, as in a loop of
    // inserts. The test compares the address of the list's storage, not its names; camposVistos
    // shares that storage, so the address cannot be reused by another list meanwhile.
    if (campos.constData() != f.camposVistos.constData() || campos.size() != f.camposVistos.size()) {
        QList<int> ix;
        for (const QString& c : campos)
            ix << indiceCampo(f, c);
        f.camposVistos = campos; // held: its names cannot change under us
        f.indicesVistos = ix;
    }
    for (qsizetype k = 0; k < campos.size(); ++k) {
        const int i = f.indicesVistos[k];
        // The first value given for a field wins. A key field named again in campos would
        // otherwise appear twice in the column list, which engines refuse.
        if (std::find(indices.begin(), indices.end(), i) != indices.end())
            continue;
        QVariant v = ValorParaCampo(f.definicion.Campos[i], k < valores.size() ? valores[k] : QVariant());
        if (!v.isValid())
            continue;
        comprobarTextoServidor(f, f.definicion.Campos[i], v);
        indices.append(i);
        bind.append(std::move(v));
    }
    if (indices.isEmpty())
        RechazarDatos(QString("Alta sin valores en el fichero %1").arg(f.numero));
    TSentenciaPreparada& q = f.SentenciaForma('I', indices.constData(), indices.size(), 0, [&] {
        return TextoInsertar(driverDe(f), f.definicion, QList<int>(indices.begin(), indices.end()));
    });
    q.Ejecutar(bind.constData(), int(bind.size()));
    f.Terminar(q);
    return true;
}

bool TAccesoDatos::AltaRegistroValores(int fichero, TValores claves, const QStringList& campos,
                                       TValores valores) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f)
        return false;
    if (claves.isEmpty() || claves.size() > f->definicion.Campos.size())
        RechazarDatos(QString("Alta con %1 valores de clave en el fichero %2").arg(claves.size()).arg(fichero));
    if (f->memoria)
        return AltaEnMemoria(*f, claves, campos, valores);
    // The existence check uses the run of leading values, at most 7. The
    // insert goes first (one statement for a new record, and no window in
    // which another workstation can add the same key); only when the engine
    // refuses it is the key looked for.
    try {
        return insertar(*f, claves, campos, valores);
    } catch (const TErrorDatos& e) {
        // The search stops at the first invalid key: with 5, invalid, 8 it looks for 5 alone. A
        // record found also becomes the current one, because BuscarClave goes through leerFila.
        QVariantList busqueda;
        for (qsizetype i = 0; i < claves.size() && i < 7 && claves[i].isValid(); ++i)
            busqueda << claves[i];
        // A refused request is not searched for, since it did not come from the engine. If no
        // record has the key, the insert failed for another reason and its own error is rethrown.
        if (e.tipo() == TErrorDatos::Tipo::Motor && BuscarClave(fichero, busqueda))
            return false;
        throw;
    }
}

bool TAccesoDatos::AltaRegistro(int fichero, const QString& claves) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f)
        return false;
    const bool anadido = AltaRegistroValores(fichero, valoresClave(*f, claves, false));
    // Working tables tell an added record from one that was already there; for other served files,
    // true means just that the key now exists.
    return f->tipo == kTipoTemporal ? anadido : true;
}

// ---------------------------------------------------------------- updates

int TAccesoDatos::ModificarRegistroValores(int fichero, const QVariantList& claves,
                                           const QStringList& campos, const QVariantList& valores) {
    // Writes the given fields in the records whose first n fields match claves and returns how
    // many were touched. A result of 0 can also mean that the file is not served or that no field
    // had a value to write.
    TFicheroAbierto* f = abrir(fichero);
    if (!f)
        return 0;
    const int n = int(claves.size());
    if (n < 1 || n > f->definicion.Campos.size())
        RechazarDatos(QString("Modificación sin clave en el fichero %1").arg(fichero));
    if (campos.size() > 200)
        RechazarDatos("Demasiados campos en una modificación");
    if (f->memoria)
        return ModificarEnMemoria(*f, claves, campos, valores);
    QList<int> indices;
    QVariantList bind;
    for (qsizetype k = 0; k < campos.size(); ++k) {
        const int i = indiceCampo(*f, campos[k]);
        const QVariant v = ValorParaCampo(f->definicion.Campos[i], k < valores.size() ? valores[k] : QVariant());
        if (!v.isValid())
            continue; // not written from values
        comprobarTextoServidor(*f, f->definicion.Campos[i], v);
        indices << i;
        bind << v;
    }
    if (indices.isEmpty())
        return 0;
    // The key values are bound last because the WHERE placeholders follow those of the SET list.
    // With two fields and one key the order is field, field, key.
    for (int i = 0; i < n; ++i)
        bind << ValorParaCampo(f->definicion.Campos[i], claves[i]);
    TSentenciaPreparada& q = f->SentenciaForma('U', indices, n, [&] {
        return TextoModificar(driverDe(*f), f->definicion, indices, n);
    });
    return ejecutarFilas(*f, q, bind);
}

bool TAccesoDatos::ModificarRegistro(int fichero, const QString& claves, const QString& campos,
                                     const QString& valores) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f)
        return true;
    // Outside working tables an empty last item is part of the key; dropping it would match more
    // records than the caller named.
    const QVariantList k = valoresClave(*f, claves, f->tipo != kTipoTemporal);
    if (k.isEmpty())
        RechazarDatos(QString("Modificación sin clave en el fichero %1: pida expresamente "
                              "todos los registros")
                          .arg(fichero));
    const QStringList nombres = campos.split(',');
    const QStringList items = nombres.size() == 1 ? QStringList{valores} : valores.split(platform::kSeparador);
    ModificarRegistroValores(fichero, k, nombres, valoresDeTexto(*f, nombres, items));
    return true;
}

int TAccesoDatos::ModificarRegistrosCondicion(int fichero, const QStringList& campos,
                                              const QVariantList& valores,
                                              const QList<TCondicion>& condiciones, bool todos) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f || f->memoria)
        return 0;
    for (qsizetype k = 0; k < campos.size() && k < valores.size(); ++k)
        comprobarTextoServidor(*f, f->definicion.Campos[indiceCampo(*f, campos[k])], valores[k]);
    const TSentencia s = SentenciaModificarCondicion(driverDe(*f), f->definicion, campos, valores,
                                                     condiciones, todos);
    return ejecutarFilas(*f, s);
}

int TAccesoDatos::ModificarRegistroParametros(int fichero, const QString& campos, const QString& valores,
                                              const QString& condiciones, bool todos) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f)
        return 0;
    QString error;
    const auto conds = LeerCondicionesIgualdad(condiciones, &error);
    if (!conds)
        RechazarDatos(error);
    const QStringList nombres = campos.split(',');
    const QStringList items = valores.split(platform::kSeparador);
    return ModificarRegistrosCondicion(fichero, nombres, valoresDeTexto(*f, nombres, items), *conds, todos);
}

// ---------------------------------------------------------------- next key

QVariant TAccesoDatos::SiguienteClaveValores(int fichero, const QVariantList& valores) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f || f->memoria)
        return {};
    const TSentencia s = SentenciaSiguienteClave(driverDe(*f), f->definicion, valores);
    TSentenciaPreparada& q = f->Sentencia("N:" + s.texto, [&] { return s.texto; });
    q.Ejecutar(s.valores);
    const int n = int(f->definicion.Claves().size());
    // The last key field is the one to number. Campos starts with the key fields, so position n -
    // 1 is that field.
    const TCampo& destino = f->definicion.Campos[n - 1];
    // With fewer values than key fields, the next free number is wanted; with a full key, the
    // value found is returned without adding 1.
    const bool siguienteLibre = valores.size() < n;
    const bool texto = destino.TipoDato != kDatoEntero && destino.TipoDato != kDatoReal;
    QVariant r;
    if (siguienteLibre && texto) {
        // Texts count by their numeric value: "9" and "10" give 11.
        qlonglong maximo = 0;
        // Marks that a row was read, so the initial 0 of maximo does not compete with the stored
        // numbers, and a result without rows gives 1 at the end.
        bool alguno = false;
        while (q.Siguiente()) {
            const qlonglong v = TextoaEntero(q.Valor(0).toString());
            if (!alguno || v > maximo)
                maximo = v;
            alguno = true;
        }
        r = alguno ? QVariant(maximo + 1) : QVariant(qlonglong(1));
    } else if (q.Siguiente() && !q.Valor(0).isNull()) {
        const QVariant v = q.Valor(0);
        if (!siguienteLibre)
            r = texto ? QVariant(v.toString()) : destino.TipoDato == kDatoEntero ? QVariant(v.toLongLong()) : QVariant(v.toDouble());
        else if (destino.TipoDato == kDatoEntero)
            r = v.toLongLong() + 1;
        else
            r = v.toDouble() + 1;
    } else {
        // No record yet, or a NULL from the engine: numbering starts at 1. With a full key, the
        // invalid value means that nothing was found.
        r = siguienteLibre ? QVariant(qlonglong(1)) : QVariant();
    }
    f->Terminar(q);
    return r;
}

QVariant TAccesoDatos::SiguienteClave(int fichero, const QString& claves) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f)
        return {};
    return SiguienteClaveValores(fichero, valoresClave(*f, claves, false));
}

// Inserts a record with the next free number as its last key field and returns that number.
// Choosing and inserting share a transaction; if another workstation takes the number first, both
// are repeated, with 20 attempts in total.
QVariant TAccesoDatos::AltaRegistroNumerado(int fichero, const QVariantList& previas,
                                            const QStringList& campos, const QVariantList& valores) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f || f->memoria)
        RechazarDatos(QString("El fichero %1 no está disponible").arg(fichero));
    if (previas.size() + 1 != f->definicion.Claves().size())
        RechazarDatos(QString("Alta numerada con %1 claves previas en el fichero %2").arg(previas.size()).arg(fichero));
    constexpr int kIntentos = 20;
    QVariant rechazada; // the number another workstation took first
    for (int intento = 1;; ++intento) {
        // Declared outside the try so that the handler can tell by its size whether the failure
        // came before or after a number was chosen.
        QVariantList claves = previas;
        try {
            TTransaccion t(f->conexion);
            QVariant clave = SiguienteClaveValores(fichero, previas);
            // Inside a snapshot (a Firebird transaction of the caller) the
            // other workstation's row stays invisible: the next number is
            // then the one after the number refused.
            if (rechazada.isValid() && clave.toLongLong() <= rechazada.toLongLong())
                clave = rechazada.toLongLong() + 1;
            // If 42 was refused and the snapshot offers 42 again, the test above has made it 43.
            claves << clave;
            if (tabla_.AntesDeAltaNumerada)
                tabla_.AntesDeAltaNumerada(fichero, clave);
            // insertar is called directly because AltaRegistroValores would turn a taken key into
            // false, and the handler below needs the exception.
            insertar(*f, claves, campos, valores);
            // An exception before this line leaves the block without Confirmar. t is destroyed
            // before the handler runs, so the BuscarClave there comes after this transaction
            // object has ended.
            t.Confirmar();
            return clave;
        } catch (const TErrorDatos& e) {
            if (e.tipo() != TErrorDatos::Tipo::Motor || intento >= kIntentos)
                throw;
            // The code list may not cover the engine's answer, so finding the key also counts as a
            // conflict. Without a chosen number there is nothing to look for and the error goes
            // on.
            if (!esConflicto(e) && !(claves.size() == previas.size() + 1 && BuscarClave(fichero, claves)))
                throw;
            if (claves.size() == previas.size() + 1)
                rechazada = claves.last();
            // Another workstation took the number: choose again.
        }
    }
}

// ---------------------------------------------------------------- deletes

int TAccesoDatos::BorrarRegistro(int fichero, const QVariantList& valores) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f || f->memoria)
        return 0;
    const int n = int(valores.size());
    // The limit here is the number of key fields, where a find accepts other leading fields too.
    // Fewer values than the full key are accepted: with three key fields, two values delete the
    // records that share both.
    if (n < 1 || n > f->numeroClaves)
        RechazarDatos(QString("Borrado por %1 claves en el fichero %2").arg(n).arg(fichero));
    QVariantList bind;
    for (int i = 0; i < n; ++i) {
        const QVariant v = ValorParaCampo(f->definicion.Campos[i], valores[i]);
        // In SQL a NULL compared with = matches nothing, so an empty key value is refused openly
        // instead of quietly deleting no record.
        if (!v.isValid() || v.isNull())
            RechazarDatos("Borrado con un valor de clave vacío en el fichero " + QString::number(fichero));
        bind << v;
    }
    TSentenciaPreparada& q = f->SentenciaForma('D', {}, n, [&] {
        return TextoBorrarClave(driverDe(*f), f->definicion, n);
    });
    return ejecutarFilas(*f, q, bind);
}

int TAccesoDatos::BorrarRegistroSqlIte(int fichero, const QVariantList& valores) {
    QList<TCondicion> conds;
    TFicheroAbierto* f = abrir(fichero);
    if (!f)
        return 0;
    for (qsizetype i = 0; i < valores.size() && i < 7 && i < f->definicion.Campos.size(); ++i)
        if (valores[i].isValid() && !valores[i].isNull())
            conds << TCondicion::Igual(f->definicion.Campos[i].Nombre, valores[i]);
    // If no value was usable the list is empty and the delete is refused, so a call with nulls
    // alone does not clear the file.
    return BorrarRegistrosCondicion(fichero, conds);
}

int TAccesoDatos::BorrarRegistrosCondicion(int fichero, const QList<TCondicion>& condiciones) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f || f->memoria)
        return 0;
    // The final false forbids a delete without conditions; VaciarFichero is the method that passes
    // true.
    const TSentencia s = SentenciaBorrarCondicion(driverDe(*f), f->definicion, condiciones, false);
    return ejecutarFilas(*f, s);
}

int TAccesoDatos::BorrarRegistrosCondicion(int fichero, const QString& condiciones) {
    QString error;
    const auto conds = LeerCondicionesIgualdad(condiciones, &error);
    if (!conds)
        RechazarDatos(error);
    return BorrarRegistrosCondicion(fichero, *conds);
}

int TAccesoDatos::VaciarFichero(int fichero) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f || f->memoria)
        return 0;
    const TSentencia s = SentenciaBorrarCondicion(driverDe(*f), f->definicion, {}, true);
    return ejecutarFilas(*f, s);
}

qint64 TAccesoDatos::ContarRegistros(int fichero) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f || f->memoria)
        return 0;
    const QString texto = TextoContarRegistros(driverDe(*f), f->definicion);
    QSqlQuery q(QSqlDatabase::database(f->conexion, false));
    q.setForwardOnly(true);
    if (!q.prepare(texto))
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), texto, q.lastError().nativeErrorCode());
    ejecutar(*f, q, {});
    return q.next() ? q.value(0).toLongLong() : 0;
}

// ---------------------------------------------------------------- queries

TSentencia TAccesoDatos::SentenciaConsulta(int fichero, const TPeticionConsulta& p) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f || f->memoria)
        return {};
    TContextoConsulta c;
    c.driver = driverDe(*f);
    c.tipo = f->tipo;
    c.principal = &f->definicion;
    // File numbers named in the request are relative to the range of the main file: 7 means 45007
    // when the main file is 45012, and plain 7 when it is 12. The number 45000 itself belongs to
    // the lower range.
    const int base = fichero > 45000 ? 45000 : 0;
    c.fichero = [this, f, base](int nnn) -> const TFichero* {
        TFicheroAbierto* j = tabla_.Fichero(base + nnn);
        if (!j)
            return nullptr;
        // The statement runs on one connection, so a file served by another cannot take part in
        // it.
        if (j->conexion != f->conexion)
            RechazarDatos(QString("El fichero %1 no está en la base del fichero %2").arg(base + nnn).arg(f->numero));
        return &j->definicion;
    };
    return ::SentenciaConsulta(c, p);
}

qint64 TAccesoDatos::ContarConsulta(int fichero, const TPeticionConsulta& p) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f || f->memoria)
        return 0;
    // The count is of the whole result, so limit and offset are removed. The order goes too: it
    // does not change the count, and SQL Server refuses ORDER BY in a subquery without TOP or
    // OFFSET.
    TPeticionConsulta sinOrden = p;
    sinOrden.orden.clear();
    sinOrden.limite = 0;
    sinOrden.saltar = 0;
    const TSentencia s = SentenciaConsulta(fichero, sinOrden);
    // Counting around the query keeps the effect of DISTINCT; SQL Server requires the alias after
    // the parenthesis.
    const QString texto = "SELECT COUNT(*) FROM (" + s.texto + ") CUENTA";
    QSqlQuery q(QSqlDatabase::database(f->conexion, false));
    q.setForwardOnly(true);
    if (!q.prepare(texto))
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), texto, q.lastError().nativeErrorCode());
    ejecutar(*f, q, s.valores);
    return q.next() ? q.value(0).toLongLong() : 0;
}

std::unique_ptr<QSqlQuery> TAccesoDatos::AbrirConsulta(int fichero, const TPeticionConsulta& p) {
    TFicheroAbierto* f = abrir(fichero);
    if (!f || f->memoria) // reference tables: AbrirConsultaMemoria
        return nullptr;
    const TSentencia s = SentenciaConsulta(fichero, p);
    // The caller owns this query, so several reads of one file can be open together, which a
    // shared prepared statement would not allow.
    auto q = std::make_unique<QSqlQuery>(QSqlDatabase::database(f->conexion, false));
    q->setForwardOnly(true);
    if (!q->prepare(s.texto))
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q->lastError().text(), s.texto,
                          q->lastError().nativeErrorCode());
    ejecutar(*f, *q, s.valores);
    return q;
}

std::unique_ptr<TCursor> TAccesoDatos::AbrirCursor(int fichero, const TPeticionConsulta& p) {
    auto q = AbrirConsulta(fichero, p);
    return q ? std::make_unique<TCursor>(std::move(q)) : nullptr;
}
