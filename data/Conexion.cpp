#include "data/Conexion.h"

#include "data/ErrorDatos.h"
#include "data/SentenciaPreparada.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <sqlite3.h>

namespace {

// Connections that have a TTransaccion open, for nesting.
QHash<QString, int>& transaccionesAbiertas() {
    static QHash<QString, int> h;
    return h;
}

QHash<QString, quint64>& epocas() {
    static QHash<QString, quint64> h;
    return h;
}

} // namespace

bool TransaccionActiva(const QString& conexion) {
    return transaccionesAbiertas().value(conexion, 0) > 0;
}

quint64 EpocaTransaccion(const QString& conexion) { return epocas().value(conexion, 0); }

TDialecto DialectoDe(const QSqlDatabase& db) {
    const QString d = db.driverName();
    if (d == "QIBASE")
        return TDialecto::Firebird;
    if (d == "QODBC")
        return TDialecto::SQLServer;
    return TDialecto::SQLite;
}

QString DriverDe(TDialecto d) {
    switch (d) {
    case TDialecto::Firebird:
        return "QIBASE";
    case TDialecto::SQLServer:
        return "QODBC";
    case TDialecto::SQLite:
        break;
    }
    return "QSQLITE";
}

const QSqlDriver* DriverSintaxis(TDialecto d) {
    const QString nombre = "qbx_sintaxis_" + DriverDe(d);
    if (!QSqlDatabase::contains(nombre))
        QSqlDatabase::addDatabase(DriverDe(d), nombre);
    return QSqlDatabase::database(nombre, false).driver();
}

QString AbrirConexionSQLite(const QString& nombre, const QString& ruta) {
    QSqlDatabase db = QSqlDatabase::contains(nombre) ? QSqlDatabase::database(nombre, false)
                                                     : QSqlDatabase::addDatabase("QSQLITE", nombre);
    db.setDatabaseName(ruta);
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=10000");
    if (!db.open())
        return db.lastError().text();
    // No foreign keys are enforced (the catalogue declares none), and a
    // double-quoted name that names no column is an error, never a text.
    if (sqlite3* h = ManejadorSQLite(db.driver())) {
        int fk = -1;
        sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_FKEY, 0, &fk);
        sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int*>(nullptr));
        sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DDL, 0, static_cast<int*>(nullptr));
        if (fk != 0)
            return "No se pudo desactivar la comprobación de claves ajenas";
        return {};
    }
    QSqlQuery q(db);
    if (!q.exec("PRAGMA foreign_keys = OFF"))
        return q.lastError().text();
    return {};
}

QSet<QString> TablasDeConexion(const QSqlDatabase& db) {
    QSet<QString> out;
    if (DialectoDe(db) == TDialecto::SQLite) {
        if (sqlite3* h = ManejadorSQLite(db.driver())) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st,
                                   nullptr) == SQLITE_OK) {
                while (sqlite3_step(st) == SQLITE_ROW)
                    out.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                                 sqlite3_column_bytes(st, 0))
                                   .toUpper());
                sqlite3_finalize(st);
                return out;
            }
            sqlite3_finalize(st);
        }
    }
    for (const QString& t : db.tables(QSql::Tables))
        out.insert(t.trimmed().toUpper());
    return out;
}

QString AbrirConexionFirebird(const QString& nombre, const platform::ConexionFirebird& c,
                              bool crearSiFalta) {
    if (crearSiFalta) {
        QString mensaje;
        const platform::ExisteBase e = platform::existeBaseFirebird(c, &mensaje);
        if (e == platform::ExisteBase::Error)
            return mensaje;
        if (e == platform::ExisteBase::No) {
            const QString err = platform::crearBaseFirebird(c);
            if (!err.isEmpty())
                return err;
        }
    }
    QSqlDatabase db = QSqlDatabase::contains(nombre) ? QSqlDatabase::database(nombre, false)
                                                     : QSqlDatabase::addDatabase("QIBASE", nombre);
    db.setHostName(c.servidor);
    db.setDatabaseName(c.ruta);
    db.setUserName(c.usuario);
    db.setPassword(c.clave);
    db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
    if (!db.open())
        return db.lastError().text();
    return {};
}

QString PrepararConexionSQLServer(const QString& nombre, const TParametrosSQLServer& p,
                                  bool abrir) {
    QSqlDatabase db = QSqlDatabase::contains(nombre) ? QSqlDatabase::database(nombre, false)
                                                     : QSqlDatabase::addDatabase("QODBC", nombre);
    // Braces keep a value holding ";" from adding settings of its own.
    auto valor = [](QString v) { return "{" + v.replace("}", "}}") + "}"; };
    db.setDatabaseName(QString("DRIVER=%1;SERVER=%2;DATABASE=%3;UID=%4;PWD=%5;ClientCharset=CP1252")
                           .arg(valor(p.driverOdbc), valor(p.servidor), valor(p.base),
                                valor(p.usuario), valor(p.clave)));
    if (abrir && !db.open())
        return db.lastError().text();
    return {};
}

QString NombreColumnaResultado(const QSqlQuery& q, const QSqlRecord& r, int i) {
    const QString nombre = r.fieldName(i);
    if (!q.driver() || q.driver()->dbmsType() != QSqlDriver::Interbase)
        return nombre;
    bool ancho = false;
    for (QChar c : nombre) {
        if (c.unicode() > 0xFF)
            return nombre;
        ancho = ancho || c.unicode() >= 0x80;
    }
    if (!ancho)
        return nombre;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decodificado = utf8(nombre.toLatin1());
    return utf8.hasError() ? nombre : decodificado;
}

int IndiceColumnaResultado(const QSqlQuery& q, const QSqlRecord& r, const QString& nombre) {
    const int i = r.indexOf(nombre);
    if (i >= 0 || !q.driver() || q.driver()->dbmsType() != QSqlDriver::Interbase)
        return i;
    for (int k = 0; k < r.count(); ++k)
        if (NombreColumnaResultado(q, r, k).compare(nombre, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

bool HayConexion(const QString& nombre) { return QSqlDatabase::contains(nombre); }

void CerrarConexion(const QString& nombre) {
    if (!QSqlDatabase::contains(nombre))
        return;
    CerrarSentenciasDe(nombre);
    CerrarSentenciasFirebirdDe(nombre);
    {
        QSqlDatabase db = QSqlDatabase::database(nombre, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
}

TTransaccion::TTransaccion(const QString& conexion) : conexion_(conexion) {
    int& n = transaccionesAbiertas()[conexion_];
    if (n == 0) {
        QSqlDatabase db = QSqlDatabase::database(conexion_, false);
        bool ok = false;
        QString error;
        if (DialectoDe(db) == TDialecto::SQLite) {
            // IMMEDIATE takes the write lock at once, so that what the
            // transaction reads (a highest key) stays true until it commits.
            QSqlQuery q(db);
            ok = q.exec("BEGIN IMMEDIATE");
            error = q.lastError().text();
        } else {
            ok = db.transaction();
            error = db.lastError().text();
        }
        if (!ok)
            throw TErrorDatos(TErrorDatos::Tipo::Motor, "No se pudo iniciar la transacción: " + error);
        propia_ = true;
        ++epocas()[conexion_];
    }
    ++n;
}

TTransaccion::~TTransaccion() {
    auto& h = transaccionesAbiertas();
    if (--h[conexion_] == 0)
        h.remove(conexion_);
    if (propia_ && !terminada_)
        QSqlDatabase::database(conexion_, false).rollback();
    if (propia_)
        ++epocas()[conexion_];
}

void TTransaccion::Confirmar() {
    if (!propia_ || terminada_)
        return;
    QSqlDatabase db = QSqlDatabase::database(conexion_, false);
    if (!db.commit()) {
        const QString e = db.lastError().text();
        db.rollback();
        terminada_ = true;
        throw TErrorDatos(TErrorDatos::Tipo::Motor, "No se pudo confirmar la transacción: " + e);
    }
    terminada_ = true;
}
