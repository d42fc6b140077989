/*
 * Builds the field list of a table and finds, reads and sets its fields by name or by number.
 * AnadirCampo appends to Campos and brings the name index and stNumeroCampos into line with it.
 * Lookups by name go through IndiceCampo, which counts from 0, while GetCampo and SetValor take
 * numbers from 1.
 */
#include "data/Fichero.h"

int TipoDatoDe(TiposDeCampos tipo) {
    switch (tipo) {
    case TiposDeCampos::tcTexto:
    case TiposDeCampos::tcContrasena:
    case TiposDeCampos::tcDni:
        return kDatoTexto;
    case TiposDeCampos::tcEntero:
    case TiposDeCampos::tcFecha:
    case TiposDeCampos::tcOpciones:
    case TiposDeCampos::tcHora:
    case TiposDeCampos::tcAnoMes:
    case TiposDeCampos::tcMesDia:
        return kDatoEntero;
    // tcEnteroLargo is stored as a real despite being a whole number, whereas dates and hours
    // above are stored as integers.
    case TiposDeCampos::tcNumero:
    case TiposDeCampos::tcEnteroLargo:
    case TiposDeCampos::tcImporte:
    case TiposDeCampos::tcNumeroCorto:
        return kDatoReal;
    case TiposDeCampos::tcBooleano:
        return kDatoBooleano;
    case TiposDeCampos::tcMemo:
        return kDatoMemo;
    case TiposDeCampos::tcBlob:
        return kDatoBlob;
    }
    // Reached only by a value outside the enumerators.
    return kDatoOtro;
}

void TFichero::AnadirCampo(const QString& nombre, const QString& descripcion, int indiceTipoCampo,
                           bool clave, int tamano, int posicion) {
    // The codes equal the enumerator values, so a cast is enough once the range is checked.
    const TiposDeCampos tipo = (indiceTipoCampo >= 1 && indiceTipoCampo <= 16)
                                   ? static_cast<TiposDeCampos>(indiceTipoCampo)
                                   : TiposDeCampos::tcTexto;
    AnadirCampo(nombre, descripcion, tipo, clave, tamano, posicion);
}

void TFichero::AnadirCampo(const QString& nombre, const QString& descripcion,
                           TiposDeCampos tipoCampo, bool clave, int tamano, int posicion) {
    TCampo c;
    c.Posicion = posicion;
    c.Nombre = nombre;
    c.Descripcion = descripcion;
    c.TipoCampo = tipoCampo;
    c.TipoDato = TipoDatoDe(tipoCampo);
    c.EsClave = clave;
    c.Tamano = tamano;
    Campos.append(c);
    // Inserting replaces an earlier entry of the same name, so the index leads to the last one, as
    // the backward searches do.
    indiceNombres_.insert(nombre, int(Campos.size() - 1));
    stNumeroCampos = int(Campos.size());
}

int TFichero::IndiceCampo(QLatin1StringView nombre) const {
    for (qsizetype i = Campos.size() - 1; i >= 0; --i)
        if (Campos[i].Nombre == nombre)
            return int(i);
    return -1;
}

int TFichero::IndiceCampo(const QString& nombre) const {
    // The entry is only a hint, because Campos is public and can change without it. It counts if
    // its position still exists and still bears the name; otherwise the list is searched from the
    // end.
    if (const auto it = indiceNombres_.constFind(nombre);
        it != indiceNombres_.cend() && *it < Campos.size() && Campos[*it].Nombre == nombre)
        return *it;
    for (qsizetype i = Campos.size() - 1; i >= 0; --i)
        if (Campos[i].Nombre == nombre)
            return int(i);
    return -1;
}

TCampo TFichero::GetCampo(const QString& nombre) const {
    const int i = IndiceCampo(nombre);
    return i < 0 ? TCampo{} : Campos[i];
}

TCampo TFichero::GetCampo(int indice) const {
    return (indice >= 1 && indice <= Campos.size()) ? Campos[indice - 1] : TCampo{};
}

TCampo TFichero::SetValor(const QString& nombre, const QVariant& valor) {
    const int i = IndiceCampo(nombre);
    // Goes from the 0-based index to the 1-based overload: the first field is found at 0 and
    // passed as 1.
    return i < 0 ? TCampo{} : SetValor(i + 1, valor);
}

TCampo TFichero::SetValor(int indice, const QVariant& valor) {
    if (indice < 1 || indice > Campos.size())
        return TCampo{};
    // The value is kept as given, without fitting it to the field's type or size.
    Campos[indice - 1].Valor = valor;
    return Campos[indice - 1];
}

QStringList TFichero::Claves() const {
    QStringList r;
    for (const TCampo& c : Campos)
        if (c.EsClave)
            r << c.Nombre;
    return r;
}

// Looks at every field instead of using IndiceCampo, so with a repeated name one key field among
// them is enough.
bool TFichero::EsClave(const QString& nombreCampo) const {
    for (const TCampo& c : Campos)
        if (c.EsClave && c.Nombre == nombreCampo)
            return true;
    return false;
}
