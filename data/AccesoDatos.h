#pragma once
// The operations on tables by file number, on every database kind, over one
// table of open files. Acceso.h offers the same operations as free functions
// over the application's table; this class lets a second workstation (a
// test, a worker thread with its own connections) run them on its own.
//
// Values are always bound parameters; field names are checked against the
// file's definition. Engine errors and refused requests throw TErrorDatos.

#include "data/Condiciones.h"
#include "data/Sentencias.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>

class TCursor;
struct TCopiaFilas;
class TTablaFicheros;
struct TFicheroAbierto;

// A run of values passed to one call, without copying them: from a
// QVariantList or a braced list ({2015, 3}). Never kept after the call.
class TValores {
public:
    TValores(const QVariantList& l) : datos_(l.constData()), n_(l.size()) {}
    // The braced list's values live until the end of the call's full
    // expression, which is as long as a TValores is used.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winit-list-lifetime"
    TValores(std::initializer_list<QVariant> l) : datos_(l.begin()), n_(qsizetype(l.size())) {}
#pragma GCC diagnostic pop
    TValores() = default;
    qsizetype size() const { return n_; }
    bool isEmpty() const { return n_ == 0; }
    const QVariant& operator[](qsizetype i) const { return datos_[i]; }
    const QVariant* begin() const { return datos_; }
    const QVariant* end() const { return datos_ + n_; }
    QVariantList lista() const { return QVariantList(begin(), end()); }

private:
    const QVariant* datos_ = nullptr;
    qsizetype n_ = 0;
};

class TAccesoDatos {
public:
    explicit TAccesoDatos(TTablaFicheros& tabla) : tabla_(tabla) {}
    TTablaFicheros& Tabla() const { return tabla_; }

    // --- Finds: make the found row the file's current record.
    // By the first n key values (n = 1..7, the file's leading key fields).
    bool BuscarClave(int fichero, TValores valores);
    // Working tables: the values of key fields 1..7 that are not null.
    bool BuscarClaveSqlIte(int fichero, const QVariantList& valores);
    // By named fields ("," or ";" list) and their values (one value for one
    // name, else joined by U+00FF), converted from their text forms.
    bool BuscarCampos(int fichero, const QString& campos, const QString& valores);
    bool BuscarCamposValores(int fichero, const QStringList& campos, const QVariantList& valores);

    // --- Readers of the current record. False (valor unchanged) when there
    // is none. A field that the file lacks throws.
    bool LeerCampo(int fichero, const QString& campo, QVariant& valor);
    // The same for a field name written in the code: no text is built for it.
    bool LeerCampo(int fichero, const char* campo, QVariant& valor);
    // A whole row of the current record, in field order (empty when none).
    QVariantList RegistroActual(int fichero);

    // --- Inserts and updates.
    // Text form: key values joined by U+00FF. True when added or when the
    // record already existed (nothing written); on a working table false
    // when it existed.
    bool AltaRegistro(int fichero, const QString& claves);
    // Typed form: the key values (leading fields) and optional further
    // fields, in one INSERT. True when added, false when the key existed.
    bool AltaRegistroValores(int fichero, TValores claves, const QStringList& campos = {},
                             TValores valores = {});
    // Text form: key text, field list ("," names), value text (U+00FF
    // joined; the whole text for a single field). True (also when no record
    // has the key: nothing written).
    bool ModificarRegistro(int fichero, const QString& claves, const QString& campos,
                           const QString& valores);
    // Typed form; returns the number of records changed.
    int ModificarRegistroValores(int fichero, const QVariantList& claves, const QStringList& campos,
                                 const QVariantList& valores);
    // Fields of the records that meet condition items FIELD=value joined by
    // U+00FF. No items is refused unless todos. Returns the records changed.
    int ModificarRegistroParametros(int fichero, const QString& campos, const QString& valores,
                                    const QString& condiciones, bool todos = false);
    int ModificarRegistrosCondicion(int fichero, const QStringList& campos,
                                    const QVariantList& valores,
                                    const QList<TCondicion>& condiciones, bool todos = false);

    // --- Next key. Given m < n leading key values: the highest stored value
    // of the last key field among those records plus one (1 when none; texts
    // count by their numeric value; 999999999999 and "zzzzzzzzzzzz" left out).
    // Given all n: the next stored value of the last key field (null when
    // none). Returns null for a file that is not served.
    QVariant SiguienteClave(int fichero, const QString& claves);
    QVariant SiguienteClaveValores(int fichero, const QVariantList& valores);
    // Inserts a record numbered by its last key field: chooses the next key
    // and inserts it atomically; when another workstation took that number
    // first, chooses again. Returns the key value given to the record.
    QVariant AltaRegistroNumerado(int fichero, const QVariantList& previas,
                                  const QStringList& campos, const QVariantList& valores);

    // --- Deletes. By the first n key values; returns the records deleted.
    int BorrarRegistro(int fichero, const QVariantList& valores);
    // Working tables: key fields 1..7 whose value is not null.
    int BorrarRegistroSqlIte(int fichero, const QVariantList& valores);
    // Condition items FIELD=value joined by U+00FF; an empty text is refused
    // (use VaciarFichero).
    int BorrarRegistrosCondicion(int fichero, const QString& condiciones);
    int BorrarRegistrosCondicion(int fichero, const QList<TCondicion>& condiciones);
    // Every record of the file, on purpose.
    int VaciarFichero(int fichero);

    // The number of records of the file's table; 0 for a file that is not
    // served or lives in memory.
    qint64 ContarRegistros(int fichero);

    // --- Copies inside the engine (data/CopiaFilas.h): every row of the
    // source meeting the conditions, in one statement. Returns the rows
    // written (as the engine counts them). All files on one database.
    qint64 CopiarFilas(const TCopiaFilas& copia);

    // --- Queries (the SELECT builder). The query is executed and stands
    // before its first row (use next()); nullptr for a file that is not
    // served.
    std::unique_ptr<QSqlQuery> AbrirConsulta(int fichero, const TPeticionConsulta& p);
    // The number of rows the request gives (its order, limit and window
    // left aside); 0 for a file that is not served or lives in memory.
    qint64 ContarConsulta(int fichero, const TPeticionConsulta& p);
    // The same read as a cursor of the layer (data/Cursor.h), for the
    // windows; nullptr for a file that is not served.
    std::unique_ptr<TCursor> AbrirCursor(int fichero, const TPeticionConsulta& p);
    // The statement AbrirConsulta would run, without running it.
    TSentencia SentenciaConsulta(int fichero, const TPeticionConsulta& p);

private:
    TFicheroAbierto* abrir(int fichero);
    bool leerFila(TFicheroAbierto& f, class TSentenciaPreparada& q);
    bool leerActual(TFicheroAbierto& f, int indice, QVariant& valor);
    QVariant valorDeTexto(const TFicheroAbierto& f, int indice, const QString& texto) const;
    QVariantList valoresClave(const TFicheroAbierto& f, const QString& claves, bool ultimoVacio) const;
    // The values of named fields from their text items (a missing item is
    // the empty text); a name the file lacks is refused.
    QVariantList valoresDeTexto(const TFicheroAbierto& f, const QStringList& nombres,
                                const QStringList& items) const;
    bool insertar(TFicheroAbierto& f, TValores claves, const QStringList& campos, TValores valores);

    TTablaFicheros& tabla_;
};
