#include "data/Conexion.h"

#include "data/ErrorDatos.h"
#include "data/SentenciaPreparada.h"

#include "platform/Dialogos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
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

// --- Waiting for a set file that another workstation holds.
//
// Another workstation's save holds the file for moments: it is waited on
// quietly. A longer hold (a copy, a long process) shows, in the window
// thread, the progress window with "Cancelar" (or a line of the one already
// open), and the wait goes on until the file is free, the user cancels or
// the time-out passes; then the statement fails with its notice. The
// window closes as soon as nobody waits any more.

struct EsperaBloqueo {
    QElapsedTimer desde;  // this wait
    QElapsedTimer ultima; // the handler's last call
    bool ventana = false; // our own progress window is open
    bool linea = false;   // a line of somebody else's window says it
    bool cancelada = false;
};

thread_local EsperaBloqueo tEspera;

const char* const kTextoEspera = "Otro puesto de trabajo está usando el conjunto de datos";

bool enHiloVentanas() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void terminarEspera() {
    EsperaBloqueo& e = tEspera;
    if (e.ventana)
        platform::dialogos().cerrarMensajeProceso();
    else if (e.linea && platform::dialogos().hayMensajeProceso())
        platform::dialogos().actualizarMensajeProceso(QString());
    e.ventana = e.linea = false;
}

// Closes what the wait showed once no statement has waited for a moment
// (the statement that waited has gone on).
void vigilarEspera() {
    static QTimer* vigia = nullptr;
    if (!vigia) {
        vigia = new QTimer(QCoreApplication::instance());
        vigia->setInterval(50);
        QObject::connect(vigia, &QTimer::timeout, [] {
            if (!tEspera.ventana && !tEspera.linea)
                vigia->stop();
            else if (tEspera.ultima.elapsed() > 150) {
                terminarEspera();
                vigia->stop();
            }
        });
    }
    vigia->start();
}

// A wait given up (cancelled or timed out) stays given up for the
// statements that follow in the same turn (the rollback of the same save):
// the user is not asked again until the program is back at its windows.
void dejarEspera() {
    EsperaBloqueo& e = tEspera;
    terminarEspera();
    if (e.cancelada || !enHiloVentanas())
        return;
    e.cancelada = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { tEspera.cancelada = false; });
}

int alEsperarBloqueo(void*, int veces) {
    EsperaBloqueo& e = tEspera;
    if (veces == 0)
        e.desde.start();
    e.ultima.start();
    const qint64 ms = e.desde.elapsed();
    if (e.cancelada || ms >= kEsperaMaximaBloqueoSQLiteMs) {
        dejarEspera();
        return 0; // the statement fails: "busy"
    }
    if (ms >= kEsperaBloqueoSQLiteMs && enHiloVentanas()) {
        platform::ServicioDialogos& d = platform::dialogos();
        if (!e.ventana && !e.linea) {
            if (d.hayMensajeProceso()) {
                e.linea = true;
            } else {
                d.abrirMensajeProceso(QString::fromUtf8(kTextoEspera), true);
                e.ventana = true;
            }
            vigilarEspera();
        }
        const QString detalle = QString::fromUtf8("Esperando a que termine (%1 s); pulse Cancelar para dejarlo")
                                    .arg((kEsperaMaximaBloqueoSQLiteMs - ms + 999) / 1000);
        if (d.actualizarMensajeProceso(e.ventana ? detalle : QString::fromUtf8(kTextoEspera))) {
            dejarEspera();
            return 0;
        }
    }
    sqlite3_sleep(20);
    return 1;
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
    // (The wait of its own below replaces this one where the handle is
    // reached.)
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=" + QString::number(kEsperaMaximaBloqueoSQLiteMs));
    if (!db.open())
        return db.lastError().text();
    // No foreign keys are enforced (the catalogue declares none), and a
    // double-quoted name that names no column is an error, never a text.
    if (sqlite3* h = ManejadorSQLite(db.driver())) {
        // Another workstation holding the file: waited on, shown with a
        // cancel once it lasts (see alEsperarBloqueo).
        sqlite3_busy_handler(h, &alEsperarBloqueo, nullptr);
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
    for (int intento = 0; !db.open(); ++intento) {
        const QString motor = db.lastError().text();
        if (platform::esRechazoPasajeroFirebird(motor) && platform::esperarReintentoFirebird(intento, c.servidor))
            continue;
        const QString e = platform::ExplicarErrorFirebird(c, motor);
        return !e.isEmpty()
                   ? e
                   : QString::fromUtf8(
                         "No se puede abrir la base de datos %1 del servidor de Firebird: %2")
                         .arg(c.ruta, motor);
    }
    platform::loginAdmitidoFirebird();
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
