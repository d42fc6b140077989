#pragma once
// A statement prepared once and run many times with new values. On SQLite
// (kinds 11 and 10) it is a statement of the SQLite library on the
// connection's own handle: the layer's hot paths (finds by key, inserts) then
// cost what the library costs. On the servers it is a prepared QSqlQuery.
// Errors throw TErrorDatos with the engine's message and code.

#include <QPointer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class TSentenciaPreparada {
public:
    virtual ~TSentenciaPreparada() = default;
    // Binds the values in the order of the "?" marks and runs the statement.
    virtual void Ejecutar(const QVariant* valores, int n) = 0;
    void Ejecutar(const QVariantList& valores) { Ejecutar(valores.constData(), int(valores.size())); }
    // Moves to the next row of a SELECT; false after the last one.
    virtual bool Siguiente() = 0;
    // Column i of the current row (null as an invalid QVariant on SQLite).
    virtual QVariant Valor(int i) const = 0;
    // The same column read as one type, without a QVariant on SQLite: null
    // or not; a 64-bit integer, a double (0 for a null); a text (a null
    // QString for a null).
    virtual bool Nulo(int i) const { return Valor(i).isNull(); }
    virtual qint64 Entero(int i) const { return Valor(i).toLongLong(); }
    virtual double Real(int i) const { return Valor(i).toDouble(); }
    virtual QString Cadena(int i) const { return Valor(i).toString(); }
    // The same text as UTF-8; on SQLite the engine's own bytes, not copied,
    // which hold until the next row.
    virtual QByteArray Utf8(int i) const { return Cadena(i).toUtf8(); }
    // The columns of a SELECT's rows; -1 when the statement cannot tell.
    virtual int Columnas() const { return -1; }
    // Adds column i of the current row to a row's fingerprint, as
    // AnadirValorHuella (Huella.h) adds its value.
    virtual void AnadirHuella(int i, std::string& b) const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    virtual int Filas() const = 0;
    // Ends the use after the rows were read.
    virtual void Terminar() = 0;
    virtual QString Texto() const = 0;

    // Prepares texto on the connection. Throws TErrorDatos when the engine
    // refuses it.
    static std::unique_ptr<TSentenciaPreparada> Preparar(const QString& conexion, const QString& texto,
                                                         int fichero);
};

// Finalizes the layer's SQLite statements of a connection (CerrarConexion
// calls it before closing): SQLite cannot close a handle that still has
// statements. Using one of them afterwards is an error.
void CerrarSentenciasDe(const QString& conexion);

// A find kept prepared on a Firebird connection for use outside a
// transaction: each run reads in a read-only, read-committed transaction of
// its own (it sees every committed change), ended by Terminar. nullptr when
// the connection's driver does not give its attachment.
std::unique_ptr<TSentenciaPreparada> PrepararLecturaFirebird(const QString& conexion, const QString& texto,
                                                             int fichero);
// Ends those statements of a connection (CerrarConexion calls it first).
void CerrarSentenciasFirebirdDe(const QString& conexion);

// The SQLite handle behind a QSQLITE connection (nullptr for other drivers or
// a closed connection).
sqlite3* ManejadorSQLite(const QSqlDriver* driver);
