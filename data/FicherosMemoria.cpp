#include "data/FicherosMemoria.h"

#include "app/Aplicacion.h"
#include "app/Referencias.h"
#include "data/Acceso.h"
#include "data/CopiasMemoria.h"
#include "data/ErrorDatos.h"
#include "data/Sentencias.h"
#include "data/TablaFicheros.h"
#include "platform/ClientDataSet.h"

namespace {

int tipoDatoDe(platform::TFieldType t) {
    if (platform::EsTipoEntero(t))
        return kDatoEntero;
    if (platform::EsTipoReal(t))
        return kDatoReal;
    return kDatoTexto;
}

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
    QVariant r = ValorParaCampo(f.definicion.Campos[indice], v);
    if (!r.isValid())
        RechazarDatos("El campo " + f.definicion.Campos[indice].Nombre + " no admite búsquedas");
    return r;
}

bool localizar(TFicheroAbierto& f, const QList<int>& indices, const QVariantList& valores) {
    QStringList nombres;
    for (int i : indices)
        nombres << f.definicion.Campos[i].Nombre;
    if (nombres.isEmpty())
        return false;
    const QVariant v = valores.size() == 1 ? valores[0] : QVariant(valores);
    return f.memoria->Locate(nombres.join(';'), v);
}

void asignar(TFicheroAbierto& f, const QStringList& campos, TValores valores) {
    for (qsizetype k = 0; k < campos.size(); ++k) {
        const int i = f.definicion.IndiceCampo(campos[k]);
        if (i < 0)
            RechazarDatos(QString("El campo \"%1\" no existe en el fichero %2").arg(campos[k]).arg(f.numero));
        if (i < f.numeroClaves)
            continue; // the keys of a record found stay as they are
        if (!f.memoria->Fields(i).SetValue(k < valores.size() ? valores[k] : QVariant())) {
            f.memoria->Cancel();
            RechazarDatos("Error al Grabar el Campo " + campos[k]);
        }
    }
}

} // namespace

std::unique_ptr<TFicheroAbierto> AbrirFicheroMemoria(const TAplicacion& a, int numero) {
    TDefinicionReferencia def;
    if (!DefinicionReferencia(numero, a.FAplicacion, &def))
        return nullptr;
    QString error;
    std::unique_ptr<TClientDataSet> t = CrearFichero900(numero, a, &error);
    if (!t)
        RechazarDatos(error.isEmpty() ? QString("No se puede abrir el fichero %1").arg(numero) : error);
    auto f = std::make_unique<TFicheroAbierto>();
    f->numero = numero;
    f->tipo = kTipoMemoria;
    f->definicion.stNumero = numero;
    f->definicion.stNombre = def.nombre;
    int claves = 0;
    for (const QString& item : def.especificacion.split(','))
        if (item.endsWith('*'))
            ++claves;
    for (int i = 0; i < t->FieldCount(); ++i) {
        const platform::TFieldDef& d = t->FieldDefAt(i);
        const int dato = tipoDatoDe(d.DataType);
        f->definicion.AnadirCampo(d.Name, QString(), tipoCampoDe(dato), i < claves,
                                  dato == kDatoTexto ? d.Size : 0, i + 1);
    }
    f->numeroClaves = claves;
    f->memoria = std::shared_ptr<TClientDataSet>(std::move(t));
    return f;
}

bool BuscarEnMemoria(TFicheroAbierto& f, const QList<int>& indices, TValores valores) {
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
    for (qsizetype i = 0; i < claves.size() && i < f.numeroClaves; ++i) {
        indices << int(i);
        v << valorDe(f, int(i), claves[i]);
    }
    if (localizar(f, indices, v))
        return false;
    TClientDataSet& t = *f.memoria;
    if (!t.Append())
        RechazarDatos(t.UltimoError());
    for (qsizetype i = 0; i < v.size(); ++i)
        if (!t.Fields(int(i)).SetValue(v[i])) {
            t.Cancel();
            RechazarDatos("Error al Grabar el Campo " + f.definicion.Campos[int(i)].Nombre);
        }
    asignar(f, campos, valores);
    if (!t.Post())
        RechazarDatos(t.UltimoError());
    return true;
}

int ModificarEnMemoria(TFicheroAbierto& f, const QVariantList& claves, const QStringList& campos,
                       const QVariantList& valores) {
    QList<int> indices;
    QVariantList v;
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
    tomarActual(f);
    return 1;
}

std::unique_ptr<TClientDataSet> AbrirConsultaMemoria(int fichero, const QString& orden,
                                                     const QString& campos, int opciones,
                                                     const QList<TCondicion>& condiciones) {
    if (fichero < 900 || fichero > 950)
        return nullptr;
    TFicheroAbierto* f = TablaFicheros().Fichero(fichero);
    if (!f || !f->memoria)
        return nullptr;
    // The copy leaves the table's own cursor (the current record) alone.
    return FiltrarClientDataSet(*f->memoria, orden, campos, opciones, condiciones);
}
