#pragma once
// Connections of the database kinds and the SQL dialect each speaks.
//
//   kind 11  one SQLite database per database set          (QSQLITE)
//   kind 12  a Firebird 3 server                            (QIBASE)
//   kind 13  SQL Server through ODBC / FreeTDS              (QODBC)
//   kind 10  the workstation's SQLite working tables        (QSQLITE)
//
// The open sequence opens the connections with these helpers and puts their
// names in TAplicacion (ConexionPrincipal, ConexionQBX, ConexionTemporales);
// the data layer only uses them by name.

#include "platform/FirebirdCliente.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>

class QSqlDriver;
class QSqlQuery;
class QSqlRecord;

enum class TDialecto { SQLite, Firebird, SQLServer };

// The connection of another program of the family (by its program number)
// once its database set is connected; its table n is file number
// program number x 1000 + n.
inline QString NombreConexionAplicacion(int programa) { return QString("qbx_producto_%1").arg(programa); }

// The dialect of an open (or only added) connection, by its driver.
TDialecto DialectoDe(const QSqlDatabase& db);
// The Qt driver name of a dialect: "QSQLITE", "QIBASE", "QODBC".
QString DriverDe(TDialecto d);
// A driver of the dialect that needs no server, for building statement text
// (identifier quoting) without executing it. Owned by the layer.
const QSqlDriver* DriverSintaxis(TDialecto d);

// A set's file that another workstation holds is waited on quietly this
// long (another save passes); a longer hold shows the progress window with
// "Cancelar" in the window thread, and the wait ends when the file is free,
// the user cancels or the time-out passes (the statement then fails with
// the "in use" message).
inline constexpr int kEsperaBloqueoSQLiteMs = 500;
inline constexpr int kEsperaMaximaBloqueoSQLiteMs = 10000;

// Opens (creating the file when missing) a SQLite database under the
// connection name. Sets the pragmas the layer relies on (foreign keys off,
// the wait for another workstation above). Empty text on success, the
// engine's message otherwise.
QString AbrirConexionSQLite(const QString& nombre, const QString& ruta);

// The names of the tables the connection's database holds, upper-cased.
// On SQLite they are read straight from the schema (no temporary tables).
QSet<QString> TablasDeConexion(const QSqlDatabase& db);

// Opens a Firebird database through QIBASE. The database's character set is
// c.juegoCaracteres (WIN1252: what the family's other programs and Firebird's
// own tools read); the attachment speaks UTF8, the only encoding Qt's driver
// converts with, and the server turns every text into the database's set as
// it stores it (and counts column widths in characters). The layer's own
// kept-prepared statements run on this attachment and send UTF-8 too. With
// crearSiFalta the database is created first when the server reports it
// missing. Empty text on success, the server's message otherwise.
QString AbrirConexionFirebird(const QString& nombre, const platform::ConexionFirebird& c,
                              bool crearSiFalta);

// The name of column i of a query's result. Qt's QIBASE driver reads the
// UTF-8 bytes of a column name as Latin-1 ("AÑO" comes as "AÃ\u0091O"); such
// a name is given decoded.
// r is q.record().
QString NombreColumnaResultado(const QSqlQuery& q, const QSqlRecord& r, int i);
// The column of a query's result with that name (case-insensitive), -1 when none.
int IndiceColumnaResultado(const QSqlQuery& q, const QSqlRecord& r, const QString& nombre);

// SQL Server through ODBC and FreeTDS. Only adds the connection (a server may
// not be reachable); abrir = true also opens it.
struct TParametrosSQLServer {
    QString servidor;  // host[,port]
    QString base;
    QString usuario;
    QString clave;
    QString driverOdbc = "FreeTDS";
};
QString PrepararConexionSQLServer(const QString& nombre, const TParametrosSQLServer& p,
                                  bool abrir);

// Whether a connection of that name was added (open or not).
bool HayConexion(const QString& nombre);

// Closes and removes a connection (the layer's statements of it are ended
// first; call TablaFicheros().CerrarTodos() too, so that files reopen on the
// next connection). The caller holds no query of it.
void CerrarConexion(const QString& nombre);

// Whether a TTransaccion is open on the connection, and a number that
// changes whenever one begins or ends there (prepared statements of engines
// that bind them to a transaction are prepared again when it changes).
bool TransaccionActiva(const QString& conexion);
quint64 EpocaTransaccion(const QString& conexion);

// A transaction that rolls back unless committed. Nested use on the same
// connection joins the outer one (only the outermost commits).
class TTransaccion {
public:
    explicit TTransaccion(const QString& conexion);
    ~TTransaccion();
    TTransaccion(const TTransaccion&) = delete;
    TTransaccion& operator=(const TTransaccion&) = delete;

    // Throws TErrorDatos when the engine refuses the commit.
    void Confirmar();
    bool Activa() const { return propia_ && !terminada_; }

private:
    QString conexion_;
    bool propia_ = false;
    bool terminada_ = false;
};
