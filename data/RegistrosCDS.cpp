/*
 * Finds, adds, changes and deletes records of client datasets by a key text, and copies one record
 * between two numbered files. The keyed dataset operations start with BuscarClaveDataSet, which
 * splits the text, converts each item by the kind of its field and leaves the dataset on the
 * record found; the edit or delete that follows acts on that current record, so nothing may move
 * the dataset in between. Failures come back in different forms: an error raised through
 * RechazarDatos, a false after Cancel, or a dialog plus false. CopiarRegistro works on the file
 * table and AccesoDatos instead, and reads the whole source record before it writes.
 */
#include "data/RegistrosCDS.h"

#include "data/Acceso.h"
#include "data/TextoCampos.h"
#include "platform/Dialogos.h"
#include "platform/NumeroEs.h"

using namespace textocampos;
using platform::TFieldType;

namespace {

// Bounds the key values in BuscarClaveDataSet and the field names in LocalizarCamposDataSet; an
// eleventh is refused before the search runs.
constexpr int kMaxValores = 10;

// The value of a text item for a dataset field.
QVariant ValorParaCampoCDS(const TDataSet& ds, int campo, const QString& item) {
    const platform::TFieldDef& def = ds.FieldDefAt(campo);
    if (platform::EsTipoEntero(def.DataType))
        return TextoaEntero(item);
    // A text that TextoaReal cannot read is refused with the item and the field name, so a
    // mistyped amount is not searched for or stored as 0.
    if (platform::EsTipoReal(def.DataType)) {
        double v = 0;
        if (!TextoaReal(item, &v))
            RechazarDatos(QString("\"%1\" no es un número para el campo %2").arg(item, def.Name));
        return v;
    }
    return item; // text and memo unchanged; other types converted by the dataset
}

// Turns a missing field into an error, so callers can use the index unchecked.
// ModificarRegistroDataSet asks IndiceCampo itself because it reports a missing field in its
// dialog.
int CampoCDS(const TDataSet& ds, const QString& nombre) {
    const int i = ds.IndiceCampo(nombre);
    if (i < 0)
        RechazarDatos(QString("El campo \"%1\" no existe en %2")
                          .arg(nombre, ds.Name.isEmpty() ? QStringLiteral("la tabla") : ds.Name));
    return i;
}

} // namespace

bool BuscarClaveDataSet(TClientDataSet& ds, const QString& claves) {
    const QStringList items = Elementos(claves);
    if (items.isEmpty())
        return false;
    // Item i is converted with the definition of field i, so there may not be more items than
    // fields: three items on a dataset of two fields are refused here, before FieldDefAt(2) is
    // asked for.
    if (items.size() > kMaxValores || items.size() > ds.FieldCount())
        RechazarDatos(QString("Demasiados valores de clave (%1)").arg(items.size()));
    QVariantList valores;
    for (qsizetype i = 0; i < items.size(); ++i)
        valores << ValorParaCampoCDS(ds, int(i), items[i]);
    if (ds.FindKey(valores))
        return true;
    // A false from FindKey means either no such record or a failed search; only the dataset's
    // error text tells them apart.
    if (!ds.UltimoError().isEmpty())
        RechazarDatos(ds.UltimoError());
    return false;
}

bool LocalizarCamposDataSet(TDataSet& ds, const QString& campos, const QString& valores) {
    if (campos.isEmpty())
        return false;
    const QStringList nombres = campos.split(',');
    if (nombres.size() > kMaxValores)
        RechazarDatos(QString("Demasiados campos en la búsqueda (%1)").arg(nombres.size()));
    QVariantList v;
    for (qsizetype k = 0; k < nombres.size(); ++k)
        v << ValorParaCampoCDS(ds, CampoCDS(ds, nombres[k]), Elemento(valores, int(k)));
    // The names arrive separated by commas and Locate gets them separated by semicolons: "A,B"
    // becomes "A;B" with a list of two values. For a single field the bare value is passed, not a
    // list of one.
    const bool ok = ds.Locate(nombres.join(';'), v.size() == 1 ? v.first() : QVariant(v), 0);
    if (!ok && !ds.UltimoError().isEmpty())
        RechazarDatos(ds.UltimoError());
    return ok;
}

bool AltaRegistroDataSet(TClientDataSet& ds, const QString& claves) {
    if (BuscarClaveDataSet(ds, claves))
        return true;
    // Errors of the search above leave the function as exceptions; from here on a TErrorDatos
    // raised while the fields are filled is turned into false.
    const QStringList items = Elementos(claves);
    if (!ds.Append())
        return false;
    try {
        for (qsizetype i = 0; i < items.size(); ++i)
            if (!ds.Fields(int(i)).SetValue(ValorParaCampoCDS(ds, int(i), items[i]))) {
                // Cancel drops the half-filled record from Append, so a failure leaves no partial
                // record and no open insert behind.
                ds.Cancel();
                return false;
            }
    } catch (const TErrorDatos&) {
        ds.Cancel();
        return false;
    }
    if (!ds.Post()) {
        ds.Cancel();
        return false;
    }
    return true;
}

bool ModificarRegistroDataSet(TClientDataSet& ds, const QString& claves, const QString& campos,
                              const QString& valores) {
    if (!BuscarClaveDataSet(ds, claves))
        return true;
    const QStringList nombres = campos.split(',');
    // Common exit of every failure after the search: it cancels the edit, names the field to the
    // user and returns false, so callers can write "return fallo(...)".
    auto fallo = [&](const QString& campo) {
        ds.Cancel();
        platform::dialogos().aviso(QStringLiteral("Error al Grabar el Campo"), campo);
        return false;
    };
    // A failed Edit belongs to no field in particular, so the first name of the list is shown.
    if (!ds.Edit())
        return fallo(nombres.value(0));
    for (qsizetype k = 0; k < nombres.size(); ++k) {
        const int i = ds.IndiceCampo(nombres[k]);
        if (i < 0)
            return fallo(nombres[k]);
        QVariant v;
        // A value that does not convert is caught and reported like any other field failure, so
        // fields already set in this edit are cancelled with it.
        try {
            v = ValorParaCampoCDS(ds, i, Elemento(valores, int(k)));
        } catch (const TErrorDatos&) {
            return fallo(nombres[k]);
        }
        if (!ds.Fields(i).SetValue(v))
            return fallo(nombres[k]);
    }
    // Post covers the whole record; the last name stands for it. split gives at least one item,
    // even for an empty text, so last() has an element.
    if (!ds.Post())
        return fallo(nombres.last());
    return true;
}

void ModificarCampoDataSet(TClientDataSet& ds, const QString& claves, const QString& campo,
                           const QString& valor) {
    if (!BuscarClaveDataSet(ds, claves))
        return;
    // Resolved before Edit, so an unknown field raises its error while no edit is open.
    const int i = CampoCDS(ds, campo);
    if (!ds.Edit() || !ds.Fields(i).SetAsString(valor) || !ds.Post()) {
        // The error text is taken before Cancel, so whatever Cancel does to the dataset's last
        // error cannot change the message raised.
        const QString e = ds.UltimoError();
        ds.Cancel();
        RechazarDatos(e);
    }
}

void BorrarRegistroDataSet(TClientDataSet& ds, const QString& claves) {
    if (!BuscarClaveDataSet(ds, claves))
        return;
    if (!ds.Delete())
        RechazarDatos(ds.UltimoError());
}

TBookmark TomarMarcador(const TDataSet& ds) { return ds.GetBookmark(); }

bool IrAMarcador(TDataSet& ds, const TBookmark& marcador) { return ds.GotoBookmark(marcador); }

void CopiarRegistro(int origen, int destino, const QString& clavesViejas,
                    const QString& clavesNuevas) {
    TTablaFicheros& tabla = TablaFicheros();
    // Despite its name the call yields a kind code, not a yes or no. For a kind outside the four
    // below, fo stays null and the copy is refused.
    const int tipo = tabla.EsParadox(origen);
    const bool servido = tipo == kTipoFirebird || tipo == kTipoEscritorio || tipo == kTipoSQLServer ||
                         tipo == kTipoTemporal;
    TFicheroAbierto* fo = servido ? tabla.Fichero(origen) : nullptr;
    TFicheroAbierto* fd = tabla.Fichero(destino);
    // An unknown target ends the copy quietly, and this is tested before the source is judged.
    if (!fd)
        return;
    // A source the layer cannot read a record of (an in-memory reference
    // file) is refused before anything is written: an empty target record
    // would pass for a copy.
    if (!fo)
        RechazarDatos(QString("No se puede copiar un registro del fichero %1").arg(origen));
    const TFichero& def = fo->definicion;
    const QStringList viejas = Elementos(clavesViejas);
    // The number of old key values decides how many leading source fields form the key, so it must
    // lie between 1 and the number of fields.
    const int k = int(viejas.size());
    if (k < 1 || k > def.Campos.size())
        RechazarDatos(QString("Copia de registro sin clave válida del fichero %1").arg(origen));
    QStringList nombres;
    QVariantList valores;
    for (int i = 0; i < k; ++i) {
        nombres << def.Campos[i].Nombre;
        valores << ValorDeTexto(def.Campos[i], viejas[i]);
    }
    TAccesoDatos& acceso = AccesoDatos();
    if (!acceso.BuscarCamposValores(origen, nombres, valores))
        return;
    // Read the whole source record before writing: both files may share a slot's
    // statements or current record.
    const QVariantList fila = acceso.RegistroActual(origen);

    const TFichero& defDestino = fd->definicion;
    QStringList campos;
    QVariantList datos;
    // Starts after the source key. With k = 2 and five fields, fields 2, 3 and 4 are candidates;
    // the second limit stops at the values really read.
    for (int i = k; i < def.Campos.size() && i < fila.size(); ++i) {
        const TCampo& c = def.Campos[i];
        if (c.TipoDato == kDatoBlob || c.TipoDato == kDatoOtro)
            continue; // blobs are never copied
        const int j = defDestino.IndiceCampo(c.Nombre);
        // The target's key fields take their values from clavesNuevas; copying a source field of
        // the same name over them would move the record to another key.
        if (j < 0 || j < fd->numeroClaves)
            continue; // the target has no such field (or it is one of its keys)
        campos << c.Nombre;
        datos << fila[i];
    }
    const QStringList nuevas = Elementos(clavesNuevas);
    if (nuevas.isEmpty() || nuevas.size() > defDestino.Campos.size())
        RechazarDatos(QString("Copia de registro sin clave válida para el fichero %1").arg(destino));
    // The new key is needed in two forms: AltaRegistro takes the text, ModificarRegistroValores
    // the values typed by the target's own fields.
    QVariantList claveDestino;
    for (qsizetype i = 0; i < nuevas.size(); ++i)
        claveDestino << ValorDeTexto(defDestino.Campos[i], nuevas[i]);

    // Both writes belong to this transaction and count only once Confirmar is reached; an
    // exception from either leaves the block before that.
    TTransaccion t(fd->conexion);
    acceso.AltaRegistro(destino, clavesNuevas); // an existing target record is kept
    if (!campos.isEmpty())
        acceso.ModificarRegistroValores(destino, claveDestino, campos, datos);
    t.Confirmar();
}
