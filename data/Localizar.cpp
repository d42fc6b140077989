/*
 * Each search turns its criteria into field indices of the caller's table, runs one SELECT through
 * Buscar and takes the first row. The row then goes one of two ways: Situar stores it in the
 * caller's TTablaBD, or Publicar copies it into the open-file entry obtained from TablaFicheros.
 * The second way clears the file's current record before anything is checked, while the first
 * touches the table only on a hit. The numbered members just pack their arguments into a list for
 * LocalizarTabla or LocalizarTablaServidor.
 */
#include "data/Localizar.h"

#include "data/Acceso.h"
#include "data/TextoCampos.h"
#include "platform/Cp1252.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace textocampos;

// Kind, connection name and definition are copied and the entry pointer is not kept, so later
// changes to the open-file entry do not show in this object.
TTablaBD::TTablaBD(int fichero) : fichero_(fichero) {
    TFicheroAbierto* f = TablaFicheros().Fichero(fichero);
    // RechazarDatos must leave by exception, because the lines below dereference f.
    if (!f)
        RechazarDatos(QString("El fichero %1 no tiene tabla").arg(fichero));
    tipo_ = f->tipo;
    conexion_ = f->conexion;
    definicion_ = f->definicion;
}

// The name is checked before the record: an unknown field throws even when there is no current
// record, while a known field without a record gives an invalid QVariant.
QVariant TTablaBD::Valor(const QString& campo) const {
    const int i = definicion_.IndiceCampo(campo);
    if (i < 0)
        RechazarDatos(QString("El campo \"%1\" no existe en la tabla %2").arg(campo, NombreTabla()));
    // Situar accepts a list of any length, so the size test covers a row shorter than the
    // definition.
    return hayActual_ && i < actual_.size() ? actual_[i] : QVariant();
}

// The row must follow the field order of definicion_, since Valor finds values by position.
// Nothing is checked here.
void TTablaBD::Situar(const QVariantList& fila) {
    actual_ = fila;
    hayActual_ = true;
}

void TTablaBD::Olvidar() {
    actual_.clear();
    hayActual_ = false;
}

namespace {

// SELECT of the table's fields where the fields at `indices` equal the
// values; the first row, or nothing.
bool Buscar(const TTablaBD& t, const QList<int>& indices, const QVariantList& valores,
            QVariantList* fila) {
    // The false argument keeps Qt from opening the connection by itself; it has to be open
    // already.
    QSqlDatabase db = QSqlDatabase::database(t.Conexion(), false);
    const QString texto = TextoBuscarCampos(db.driver(), t.Definicion(), indices);
    QSqlQuery q(db);
    // Has to be set before prepare. Only the first row is read, so the driver need not keep the
    // result for scrolling.
    q.setForwardOnly(true);
    if (!q.prepare(texto))
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), texto,
                          q.lastError().nativeErrorCode());
    for (qsizetype k = 0; k < indices.size(); ++k) {
        // Parameter k belongs to indices[k], so both lists must keep the same order. value(k)
        // gives an invalid variant when valores is shorter, and that is bound as NULL instead of
        // reading past the end.
        const QVariant v = ValorParaCampo(t.Definicion().Campos[indices[k]], valores.value(k));
        q.bindValue(int(k), v.isValid() ? v : QVariant());
    }
    if (!q.exec())
        throw TErrorDatos(TErrorDatos::Tipo::Motor,
                          QString("Error en la tabla %1: %2").arg(t.NombreTabla(), q.lastError().text()),
                          texto, q.lastError().nativeErrorCode());
    if (!q.next()) {
        // next() is false both for an empty result and for a failed fetch. Without this test an
        // engine failure would pass for "not found".
        if (q.lastError().isValid())
            throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), texto,
                              q.lastError().nativeErrorCode());
        return false;
    }
    // The output is written only on a hit. Column i of the SELECT is taken as field i of the
    // definition, which lets callers index the row with IndiceCampo.
    fila->clear();
    for (int i = 0; i < t.Definicion().Campos.size(); ++i)
        *fila << q.value(i);
    return true;
}

// Spaces around the name are dropped, so the list "COD, NOM" finds NOM.
int Campo(const TTablaBD& t, const QString& nombre) {
    const int i = t.Definicion().IndiceCampo(nombre.trimmed());
    if (i < 0)
        RechazarDatos(QString("El campo \"%1\" no existe en la tabla %2").arg(nombre, t.NombreTabla()));
    return i;
}

// The record found becomes the file's current record, field by field name.
bool Publicar(int fichero, const TTablaBD& t, bool hay, const QVariantList& fila) {
    TFicheroAbierto* f = TablaFicheros().Fichero(fichero);
    if (!f)
        return false;
    // Cleared before looking at hay, so a miss cannot leave the previous record standing as
    // current.
    f->hayActual = false;
    if (!hay)
        return false;
    const TFichero& def = f->definicion;
    QVariantList actual;
    for (const TCampo& c : def.Campos) {
        // The caller's table may order its fields differently from the file or lack some. With
        // file fields A, B, C and a table C, A whose row is {7, 3}, the file's record becomes {3,
        // invalid, 7}.
        const int i = t.Definicion().IndiceCampo(c.Nombre);
        actual << (i >= 0 ? fila[i] : QVariant());
    }
    f->actual = actual;
    f->hayActual = true;
    // Temporary files also hold the current values inside their field definitions, so both copies
    // are updated together. actual has one element per field, which keeps the index in range.
    if (f->tipo == kTipoTemporal)
        for (int i = 0; i < actual.size(); ++i)
            f->definicion.Campos[i].Valor = actual[i];
    return true;
}

void SinActual(int fichero) {
    if (TFicheroAbierto* f = TablaFicheros().Fichero(fichero))
        f->hayActual = false;
}

// The values of the value text by the kinds of the named fields.
QVariantList ValoresTexto(const TTablaBD& t, const QList<int>& indices, const QString& valores) {
    QVariantList r;
    if (indices.size() == 1)
        return {ValorDeTexto(t.Definicion().Campos[indices[0]], valores)};
    // For two fields, "1", "2" and "3" joined by the separator use the first two and ignore the
    // third.
    const QStringList items = valores.split(platform::kSeparador);
    for (qsizetype k = 0; k < indices.size(); ++k)
        r << ValorDeTexto(t.Definicion().Campos[indices[k]], items.value(k));
    return r;
}

// The result keeps the order of the names, which is what pairs them with the values later. A
// single unknown name rejects the whole search.
QList<int> Indices(const TTablaBD& t, const QStringList& nombres) {
    if (nombres.size() > 10)
        RechazarDatos(QString("Demasiados campos en la búsqueda (%1)").arg(nombres.size()));
    QList<int> r;
    for (const QString& n : nombres)
        r << Campo(t, n);
    return r;
}

} // namespace

// Key names come from the file's definition but are resolved in the caller's table, so the two may
// order their fields differently. With keys EMP and COD, the values {1} search by EMP alone. A
// file that is not open gives false, whereas a wrong number of values throws.
bool LocalizarTabla(TTablaBD& tabla, int fichero, const QVariantList& valores) {
    TFicheroAbierto* f = TablaFicheros().Fichero(fichero);
    if (!f)
        return false;
    const QStringList claves = f->definicion.Claves();
    // The upper limit also keeps claves[i] within range below.
    if (valores.isEmpty() || valores.size() > claves.size())
        RechazarDatos(QString("Búsqueda por %1 claves en el fichero %2").arg(valores.size()).arg(fichero));
    QList<int> indices;
    for (qsizetype i = 0; i < valores.size(); ++i)
        indices << Campo(tabla, claves[i]);
    QVariantList fila;
    if (!Buscar(tabla, indices, valores, &fila))
        return false;
    // Reached only on a hit; a miss or an exception leaves the table on its earlier record.
    tabla.Situar(fila);
    return true;
}

bool LocalizarTablaServidor(TTablaBD& tabla, int fichero, const QVariantList& valores) {
    // The file's current record is replaced by this search, also when it fails.
    SinActual(fichero);
    // Keeps the indices built below inside the table's field list, which Buscar reads without
    // checking.
    if (valores.isEmpty() || valores.size() > tabla.Definicion().Campos.size())
        RechazarDatos(QString("Búsqueda por %1 campos en la tabla %2").arg(valores.size()).arg(tabla.NombreTabla()));
    QList<int> indices;
    for (qsizetype i = 0; i < valores.size(); ++i)
        indices << int(i);
    QVariantList fila;
    const bool hay = Buscar(tabla, indices, valores, &fila);
    // The query runs on the caller's table; fichero only says where the record goes. If that file
    // is not open the result is false even when a row was found.
    return Publicar(fichero, tabla, hay, fila);
}

// A semicolon separates only when no comma is left in the rest: "A,B;C" gives A, B and C, but
// "A;B,C" gives "A;B" and C. Names are not trimmed here; Campo does that.
QStringList NombresLocalizar(const QString& campos) {
    QStringList r;
    QString resto = campos;
    while (true) {
        int p = resto.indexOf(',');
        if (p < 0)
            p = resto.indexOf(';');
        if (p < 0)
            break;
        r << resto.left(p);
        resto = resto.mid(p + 1);
    }
    // The last piece is added even when empty, so an empty list gives one empty name and "A,"
    // gives A and an empty name.
    r << resto;
    return r;
}

// Names and values are resolved before the query, so a bad name or value throws with the table
// still on its record.
bool LocalizarCamposTabla(TTablaBD& tabla, const QString& campos, const QString& valores) {
    const QList<int> indices = Indices(tabla, NombresLocalizar(campos));
    QVariantList fila;
    if (!Buscar(tabla, indices, ValoresTexto(tabla, indices, valores), &fila))
        return false;
    tabla.Situar(fila);
    return true;
}

bool LocalizarCamposTablaIB(TTablaBD& tabla, int fichero, const QString& campos,
                            const QString& valores) {
    // Comes before the names are resolved, so an unknown field also leaves the file without a
    // current record.
    SinActual(fichero);
    const QList<int> indices = Indices(tabla, NombresLocalizar(campos));
    QVariantList fila;
    const bool hay = Buscar(tabla, indices, ValoresTexto(tabla, indices, valores), &fila);
    return Publicar(fichero, tabla, hay, fila);
}

bool LocalizarCamposTablaSQL(TTablaBD& tabla, int fichero, const QString& campos,
                             const QString& valores) {
    return LocalizarCamposTablaIB(tabla, fichero, campos, valores);
}

// ---------------------------------------------------------------- members 1 to 6

bool LocalizarTabla1(TTablaBD& t, int f, const QVariant& v1) { return LocalizarTabla(t, f, {v1}); }
// Value n goes with the file's key field n, so argument order matters.
bool LocalizarTabla2(TTablaBD& t, int f, const QVariant& v1, const QVariant& v2) {
    return LocalizarTabla(t, f, {v1, v2});
}
bool LocalizarTabla3(TTablaBD& t, int f, const QVariant& v1, const QVariant& v2, const QVariant& v3) {
    return LocalizarTabla(t, f, {v1, v2, v3});
}
bool LocalizarTabla4(TTablaBD& t, int f, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                     const QVariant& v4) {
    return LocalizarTabla(t, f, {v1, v2, v3, v4});
}
bool LocalizarTabla5(TTablaBD& t, int f, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                     const QVariant& v4, const QVariant& v5) {
    return LocalizarTabla(t, f, {v1, v2, v3, v4, v5});
}
bool LocalizarTabla6(TTablaBD& t, int f, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                     const QVariant& v4, const QVariant& v5, const QVariant& v6) {
    return LocalizarTabla(t, f, {v1, v2, v3, v4, v5, v6});
}

// From here on, values go with the first fields of the caller's table, not with the file's key
// list.
bool LocalizarTablaIB1(TTablaBD& t, int f, const QVariant& v1) {
    return LocalizarTablaServidor(t, f, {v1});
}
bool LocalizarTablaIB2(TTablaBD& t, int f, const QVariant& v1, const QVariant& v2) {
    return LocalizarTablaServidor(t, f, {v1, v2});
}
bool LocalizarTablaIB3(TTablaBD& t, int f, const QVariant& v1, const QVariant& v2, const QVariant& v3) {
    return LocalizarTablaServidor(t, f, {v1, v2, v3});
}
bool LocalizarTablaIB4(TTablaBD& t, int f, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                       const QVariant& v4) {
    return LocalizarTablaServidor(t, f, {v1, v2, v3, v4});
}
bool LocalizarTablaIB5(TTablaBD& t, int f, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                       const QVariant& v4, const QVariant& v5) {
    return LocalizarTablaServidor(t, f, {v1, v2, v3, v4, v5});
}
bool LocalizarTablaIB6(TTablaBD& t, int f, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                       const QVariant& v4, const QVariant& v5, const QVariant& v6) {
    return LocalizarTablaServidor(t, f, {v1, v2, v3, v4, v5, v6});
}

// These share LocalizarTablaServidor with the IB members, so a change there reaches both sets.
bool LocalizarTablaSQL1(TTablaBD& t, int f, const QVariant& v1) {
    return LocalizarTablaServidor(t, f, {v1});
}
bool LocalizarTablaSQL2(TTablaBD& t, int f, const QVariant& v1, const QVariant& v2) {
    return LocalizarTablaServidor(t, f, {v1, v2});
}
bool LocalizarTablaSQL3(TTablaBD& t, int f, const QVariant& v1, const QVariant& v2,
                        const QVariant& v3) {
    return LocalizarTablaServidor(t, f, {v1, v2, v3});
}
bool LocalizarTablaSQL4(TTablaBD& t, int f, const QVariant& v1, const QVariant& v2,
                        const QVariant& v3, const QVariant& v4) {
    return LocalizarTablaServidor(t, f, {v1, v2, v3, v4});
}
bool LocalizarTablaSQL5(TTablaBD& t, int f, const QVariant& v1, const QVariant& v2,
                        const QVariant& v3, const QVariant& v4, const QVariant& v5) {
    return LocalizarTablaServidor(t, f, {v1, v2, v3, v4, v5});
}
bool LocalizarTablaSQL6(TTablaBD& t, int f, const QVariant& v1, const QVariant& v2,
                        const QVariant& v3, const QVariant& v4, const QVariant& v5,
                        const QVariant& v6) {
    return LocalizarTablaServidor(t, f, {v1, v2, v3, v4, v5, v6});
}
