#pragma once
// The schema and record buffer of one table: its file number, table name,
// whether it is a per-workstation working table, and its fields in order,
// each with name, description, position, field type, storage class, key
// flag, size and a current value.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Field types; the 1-based code is the field type code (TIP) of the field
// catalogues.
enum class TiposDeCampos {
    tcTexto = 1,
    tcEntero,
    tcNumero,
    tcFecha,
    tcBooleano,
    tcOpciones,
    tcContrasena,
    tcHora,
    tcAnoMes,
    tcMesDia,
    tcMemo,
    tcBlob,
    tcEnteroLargo,
    tcImporte,
    tcNumeroCorto,
    tcDni,
};

// Storage class (TipoDato) of a field.
enum : int {
    kDatoOtro = 0,
    kDatoTexto = 1,
    kDatoEntero = 2,
    kDatoReal = 3,
    kDatoBooleano = 4, // stored as a one-character text ("*" = yes)
    kDatoMemo = 5,
    kDatoBlob = 6,
};

// Storage class of a field type.
int TipoDatoDe(TiposDeCampos tipo);

struct TCampo {
    int Posicion = 0; // 1-based position in the table
    QString Nombre;
    QString Descripcion;
    TiposDeCampos TipoCampo = TiposDeCampos::tcTexto;
    int TipoDato = kDatoOtro;
    bool EsClave = false;
    QVariant Valor; // invalid (unassigned) until set
    int Tamano = 0; // character length of a text column; 0 = not given

    // True for the blank record returned for a field that does not exist.
    bool EsBlanco() const { return Nombre.isEmpty(); }
};

class TFichero {
public:
    int stNumero = 0;
    QString stNombre;
    // The attached database the table lives in on its connection (empty:
    // the connection's own).
    QString stEsquema;
    bool stTemporal = false;
    int stNumeroCampos = 0;
    QList<TCampo> Campos;

    // Type code 1..16 as in the catalogue; any other code gives tcTexto.
    void AnadirCampo(const QString& nombre, const QString& descripcion, int indiceTipoCampo,
                     bool clave, int tamano, int posicion);
    void AnadirCampo(const QString& nombre, const QString& descripcion, TiposDeCampos tipoCampo,
                     bool clave, int tamano, int posicion);

    // Copies. By name: exact, case-sensitive, the last field of that name.
    // By index: 1-based. A blank record when there is none.
    TCampo GetCampo(const QString& nombre) const;
    TCampo GetCampo(int indice) const;

    // Stores a copy of the value and returns a copy of the field; a blank
    // record and nothing stored when there is no such field.
    TCampo SetValor(const QString& nombre, const QVariant& valor);
    TCampo SetValor(int indice, const QVariant& valor);

    // Names of the key fields in field order.
    QStringList Claves() const;
    bool EsClave(const QString& nombreCampo) const;

    // 0-based index of the last field of that name, -1 when none.
    int IndiceCampo(const QString& nombre) const;
    // The same for a name written in the code ("TXT"): no text is built.
    int IndiceCampo(QLatin1StringView nombre) const;

private:
    // Where each name was last added: a table is looked up by name on
    // every field of every read. A field renamed or moved in Campos since
    // is found by the search.
    QHash<QString, int> indiceNombres_;
};
