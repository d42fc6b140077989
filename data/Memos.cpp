/*
 * Writes memo fields by file number, either into a record that exists or as part of a new one.
 * ModificarMemo locates the record by its leading fields and then updates a single field, with a
 * separate route for temporary files. AltaRegistroMemo gathers keys, ordinary fields and memos
 * into one pair of parallel lists and runs a single INSERT from them. Both do nothing, without an
 * error, for in-memory files and for files that have no open entry.
 */
#include "data/Memos.h"

#include "data/Acceso.h"
#include "data/TextoCampos.h"
#include "platform/Cp1252.h"
#include "platform/RtfTexto.h"

#include <QSqlDatabase>
#include <QSqlError>

using namespace textocampos;

// RTF is converted first, so the line ends of the converted text are normalised too.
// "a\rb\nc\r\nd" comes out with "\r\n" in all three places, and plain text already in that form is
// unchanged.
QString NormalizarMemo(const QString& texto) {
    QString t = platform::EsRtf(texto) ? platform::RtfATexto(texto) : texto;
    // Line ends as the memo control gives them back: "\r\n".
    QString r;
    r.reserve(t.size() + 16);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == '\r') {
            r += QLatin1String("\r\n");
            // Skips the "\n" of a pair already written; otherwise one line end would become two.
            if (i + 1 < t.size() && t[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            r += QLatin1String("\r\n");
        } else {
            r += c;
        }
    }
    return r;
}

bool ModificarMemo(int fichero, const QString& claves, const QString& campoMemo,
                   const QString& texto) {
    TTablaFicheros& tabla = TablaFicheros();
    const int tipo = tabla.EsParadox(fichero);
    if (tipo == kTipoMemoria)
        return true;
    if (tipo == kTipoTemporal) {
        // Only TErrorDatos becomes false, and only on this route; the code below lets it through
        // to the caller.
        try {
            return ModificarRegistroSqlIte(fichero, claves, campoMemo, texto);
        } catch (const TErrorDatos&) {
            return false;
        }
    }
    TFicheroAbierto* f = tabla.Fichero(fichero);
    if (!f)
        return true;
    const TFichero& def = f->definicion;
    if (def.IndiceCampo(campoMemo) < 0)
        RechazarDatos(QString("El campo \"%1\" no existe en el fichero %2").arg(campoMemo).arg(fichero));
    // Key values as ModificarRegistro reads them: the last item always counts.
    const QStringList items = claves.split(platform::kSeparador);
    // Splitting an empty text still gives one item, hence the separate isEmpty test. The size
    // limit keeps def.Campos[i] in range.
    if (claves.isEmpty() || items.size() > def.Campos.size())
        RechazarDatos(QString("Modificación de memo sin clave válida en el fichero %1").arg(fichero));
    QStringList nombres;
    QVariantList valores;
    for (qsizetype i = 0; i < items.size(); ++i) {
        nombres << def.Campos[i].Nombre;
        valores << ValorDeTexto(def.Campos[i], items[i]);
    }
    // A missing record is found out here, before any write, and still counts as success.
    if (!AccesoDatos().BuscarCamposValores(fichero, nombres, valores))
        return true;
    AccesoDatos().ModificarRegistroValores(fichero, valores, {campoMemo}, {NormalizarMemo(texto)});
    return true;
}

void AltaRegistroMemo(int fichero, const QString& claves, const QString& campos,
                      const QString& valores, const QString& camposMemo,
                      const QString& valoresMemo) {
    TTablaFicheros& tabla = TablaFicheros();
    if (tabla.EsParadox(fichero) == kTipoMemoria)
        return;
    TFicheroAbierto* f = tabla.Fichero(fichero);
    if (!f)
        return;
    const TFichero& def = f->definicion;
    const QStringList itemsClave = Elementos(claves);
    // An empty text would split into one empty name and be rejected as an unknown field, so it is
    // turned into an empty list first.
    const QStringList nombres = campos.isEmpty() ? QStringList() : campos.split(',');
    const QStringList nombresMemo = camposMemo.isEmpty() ? QStringList() : camposMemo.split(',');
    // The second limit protects def.Campos[i] when key values are paired with the leading fields.
    if (itemsClave.size() > 10 || itemsClave.size() > def.Campos.size())
        RechazarDatos(QString("Demasiados valores de clave para el fichero %1").arg(fichero));
    if (nombres.size() > 200)
        RechazarDatos("Demasiados campos en un alta");
    if (nombresMemo.size() > 10)
        RechazarDatos("Demasiados campos memo en un alta");

    // Both lists grow together in anadir: bind[n] is the value for column indices[n] of the
    // INSERT.
    QList<int> indices;
    QVariantList bind;
    // A field may come from only one source. A first key value already fills field 0, so naming
    // that field again among the ordinary or memo fields throws.
    auto anadir = [&](int i, const QVariant& v) {
        if (indices.contains(i))
            RechazarDatos(QString("El campo %1 está repetido en el alta").arg(def.Campos[i].Nombre));
        const QVariant b = ValorParaCampo(def.Campos[i], v);
        if (!b.isValid())
            RechazarDatos(QString("El campo %1 no admite valores en un alta").arg(def.Campos[i].Nombre));
        indices << i;
        bind << b;
    };
    auto indice = [&](const QString& nombre) {
        const int i = def.IndiceCampo(nombre);
        if (i < 0)
            RechazarDatos(QString("El campo \"%1\" no existe en el fichero %2").arg(nombre).arg(fichero));
        return i;
    };
    for (qsizetype i = 0; i < itemsClave.size(); ++i)
        anadir(int(i), ValorDeTexto(def.Campos[i], itemsClave[i]));
    // The value text is always split, also for a single field.
    for (qsizetype j = 0; j < nombres.size(); ++j) {
        const int i = indice(nombres[j]);
        anadir(i, ValorDeTexto(def.Campos[i], Elemento(valores, int(j))));
    }
    const QStringList memos = nombresMemo.size() == 1 ? QStringList{valoresMemo}
                                                      : valoresMemo.split(platform::kSeparador);
    for (qsizetype j = 0; j < nombresMemo.size(); ++j) {
        const int i = indice(nombresMemo[j]);
        // With fewer texts than memo names, the remaining memos get an empty text; surplus texts
        // are ignored.
        const QString texto = j < memos.size() ? memos[j] : QString();
        anadir(i, f->tipo == kTipoTemporal ? texto : NormalizarMemo(texto));
    }
    if (indices.isEmpty())
        RechazarDatos(QString("Alta sin valores en el fichero %1").arg(fichero));

    // Fields 0, 3 and 5 give "IM:0:3:5". The order is part of the signature because the INSERT is
    // built from indices in that order, and the colons keep fields 1 and 2 apart from field 12.
    QString firma = "IM";
    for (int i : indices)
        firma += ':' + QString::number(i);
    const QSqlDriver* driver = QSqlDatabase::database(f->conexion, false).driver();
    TSentenciaPreparada& q = f->Sentencia(firma, [&] { return TextoInsertar(driver, def, indices); });
    q.Ejecutar(bind); // throws TErrorDatos with the engine's message
    f->Terminar(q);
}

// campo goes through the same comma split, so "A,B" would count as two fields, and an empty one
// inserts the key values alone.
void AltaRegistroCampo(int fichero, const QString& claves, const QString& campo,
                       const QString& valor) {
    AltaRegistroMemo(fichero, claves, campo, valor, QString(), QString());
}
