/*
 * Calls the Firebird client library directly to create, drop and probe databases, and turns its
 * failures into text for the user. The three operations make their first call through
 * conReintentos, which repeats it while the status holds isc_login_error and
 * esperarReintentoFirebird still grants a wait. That wait is measured on one clock for the whole
 * process, started by a refusal and cleared by an accepted login. The status array filled by the
 * failed call is then read by explicar or mensajeEstado, so no other library call may use it in
 * between. ExplicarErrorFirebird reaches the same texts from a plain message.
 */
#include "platform/FirebirdCliente.h"

#include <ibase.h>
#include <iberror.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

#include <iterator>

namespace platform {
namespace {

// Joins the library's messages, one per line. fb_interpret moves p forward at each call and
// returns 0 at the end; p is a local copy, so the caller's vector can still be searched
// afterwards.
QString mensajeEstado(const ISC_STATUS* status) {
    QString out;
    char buf[1024];
    const ISC_STATUS* p = status;
    while (fb_interpret(buf, sizeof buf, &p) > 0) {
        if (!out.isEmpty())
            out += "\n";
        out += QString::fromLocal8Bit(buf);
    }
    // Never empty: callers return this text as their result, where an empty one means success.
    return out.isEmpty() ? QStringLiteral("Error de Firebird") : out;
}

// Database parameter buffer with user name and password.
QByteArray dpb(const ConexionFirebird& c) {
    QByteArray b;
    b.append(char(isc_dpb_version1));
    // Each item is its tag, one byte of length and the bytes without a terminator: the user SYSDBA
    // goes in as the tag, 6 and six letters.
    auto add = [&b](char tag, const QByteArray& v) {
        b.append(tag);
        b.append(char(v.size()));
        b.append(v);
    };
    add(char(isc_dpb_user_name), c.usuario.toUtf8());
    add(char(isc_dpb_password), c.clave.toUtf8());
    return b;
}

// Searches the whole vector, since one failure can carry several codes. Slots go in pairs of tag
// and value, and a value counts as a code only after isc_arg_gds, so a numeric argument that
// happens to equal `code` is no match. The bound keeps i + 1 inside the array.
bool contiene(const ISC_STATUS* status, ISC_STATUS code) {
    for (int i = 0; i < ISC_STATUS_LENGTH - 1 && status[i] != isc_arg_end; i += 2) {
        if (status[i] == isc_arg_gds && status[i + 1] == code)
            return true;
        if (status[i] == isc_arg_cstring)
            ++i; // length-prefixed argument takes one more slot
    }
    return false;
}

// Runs `adjuntar` (one call of the client library that logs in) again while
// the server refuses the login only for the moment.
template <class F> bool conReintentos(ISC_STATUS* status, const ConexionFirebird& c, F adjuntar) {
    // `adjuntar` returns true on failure, and so does this function. It must fill the same
    // `status` that is passed here, because that array decides on the retry and is left with the
    // last attempt's error for the caller.
    for (int intento = 0;; ++intento) {
        if (!adjuntar()) {
            loginAdmitidoFirebird();
            return false;
        }
        // Any other error ends the loop at once: the wait on the right is only entered for
        // isc_login_error.
        if (!contiene(status, isc_login_error) || !esperarReintentoFirebird(intento, c.servidor))
            return true;
    }
}

QString claveServidor(const ConexionFirebird& c) {
    return c.ajustes.isEmpty() ? QStringLiteral("de la instalación") : "de " + c.ajustes;
}

// The failures a user can do something about, said in Spanish with what to
// do; empty for any other (its own text then says it).
QString explicar(const ISC_STATUS* status, const ConexionFirebird& c) {
    const QString servidor = c.servidor.isEmpty() ? QStringLiteral("local") : c.servidor;
    // The first test that matches gives the text, so the order matters when the vector holds
    // several codes: a broken connection is named before any login or database problem, and the
    // general isc_unavailable comes last.
    if (contiene(status, isc_network_error) || contiene(status, isc_net_connect_err) ||
        contiene(status, isc_net_read_err) || contiene(status, isc_net_write_err) ||
        contiene(status, isc_conn_lost))
        return QString::fromUtf8(
                   "No se puede conectar con el servidor de Firebird %1: compruebe que el servidor "
                   "está en marcha y que la clave SERVIDOR %2 lo nombra bien")
            .arg(servidor, claveServidor(c));
    if (contiene(status, isc_login_error))
        return QString::fromUtf8(
                   "El servidor de Firebird %1 rechaza el inicio de sesión de %2 (no puede leer su "
                   "base de datos de usuarios): revise el registro firebird.log del servidor")
            .arg(servidor, c.usuario);
    if (contiene(status, isc_charset_not_installed))
        return QString::fromUtf8(
                   "El servidor de Firebird %1 no tiene instalado el juego de caracteres %2 de las "
                   "bases de datos del programa: instale en el servidor su módulo de idiomas (fbintl)")
            .arg(servidor, c.juegoCaracteres);
    if (contiene(status, isc_shutdown))
        return QString::fromUtf8(
                   "La base de datos %1 está cerrada en el servidor de Firebird %2 (parada para "
                   "mantenimiento): vuelva a intentarlo cuando el administrador la abra")
            .arg(c.ruta, servidor);
    if (contiene(status, isc_wrong_ods))
        return QString::fromUtf8(
                   "La base de datos %1 es de otra versión de Firebird que el servidor %2 no puede "
                   "abrir")
            .arg(c.ruta, servidor);
    if (contiene(status, isc_login))
        return QString::fromUtf8(
                   "El servidor de Firebird %1 no admite al usuario %2 con la contraseña de la "
                   "instalación: arranque el programa con --clave-firebird y escriba la "
                   "contraseña de %2 en su entrada (echo 'contraseña' | qbximp --root <raíz> "
                   "--clave-firebird)")
            .arg(servidor, c.usuario);
    if (contiene(status, isc_lock_conflict) || contiene(status, isc_deadlock))
        return QString::fromUtf8(
            "Otro puesto de trabajo está usando el conjunto de datos en este momento: "
            "vuelva a intentarlo cuando termine");
    if (contiene(status, isc_unavailable))
        return QString::fromUtf8(
                   "El servidor de Firebird %1 no está disponible: compruebe que está en marcha")
            .arg(servidor);
    return QString();
}

} // namespace

bool esRechazoPasajeroFirebird(const QString& mensaje) {
    return mensaje.contains(QLatin1String("Error occurred during login"));
}

namespace {

// State shared by the logins of the whole process; an invalid `desde` means that no refusal is
// pending.
struct TRechazos {
    QElapsedTimer desde; // the first refusal since a login last passed
    std::function<void(const QString&)> aviso;
};
TRechazos& rechazos() {
    static TRechazos r;
    return r;
}

} // namespace

bool esperarReintentoFirebird(int intento, const QString& servidor) {
    // The waits add up to 14850 ms, just under kEsperaRechazosFirebirdMs; later attempts would
    // repeat the last one.
    static constexpr int kEsperasMs[] = {100, 250, 500, 1000, 2000, 3000, 4000, 4000};
    if (intento < 0)
        return false;
    TRechazos& r = rechazos();
    // Only the first refusal starts the clock. A second database tried meanwhile begins again at
    // intento 0 but finds the time already spent.
    if (!r.desde.isValid())
        r.desde.start();
    const qint64 pasado = r.desde.elapsed();
    const int espera = kEsperasMs[std::min(intento, int(std::size(kEsperasMs)) - 1)];
    // The time spent in the login calls counts too, so 500 ms of slack lets the last wait of the
    // table still fit. After all eight, about 14850 + 4000 exceeds 15500 and the retries end.
    if (pasado + espera > kEsperaRechazosFirebirdMs + 500)
        return false;
    // Seconds are rounded up, so the first notice (0 + 100 + 999 ms) shows 1 s and not 0.
    if (r.aviso)
        r.aviso(QString::fromUtf8("El servidor de Firebird %1 rechaza por ahora el acceso: nuevo intento "
                                  "(%2 s de %3)")
                    .arg(servidor.isEmpty() ? QStringLiteral("local") : servidor)
                    .arg((pasado + espera + 999) / 1000)
                    .arg(kEsperaRechazosFirebirdMs / 1000));
    // Blocks the calling thread; the notice has to be shown by `aviso` itself before it returns.
    QThread::msleep(espera);
    if (r.aviso)
        r.aviso(QString());
    return true;
}

void loginAdmitidoFirebird() { rechazos().desde.invalidate(); }

void ponerAvisoEsperaFirebird(std::function<void(const QString&)> aviso) { rechazos().aviso = std::move(aviso); }

QString ExplicarErrorFirebird(const ConexionFirebird& c, const QString& mensaje) {
    // The texts of the client library for the same failures, as the QIBASE
    // driver passes them on.
    ISC_STATUS_ARRAY status{};
    // Builds a vector of a single code (isc_arg_gds, code, isc_arg_end) so that explicar can be
    // reused: "deadlock" in the text becomes isc_lock_conflict and gives the notice about another
    // workstation.
    status[0] = isc_arg_gds;
    if (mensaje.contains("Unable to complete network request", Qt::CaseInsensitive) ||
        mensaje.contains("Failed to establish a connection", Qt::CaseInsensitive) ||
        mensaje.contains("connection lost", Qt::CaseInsensitive))
        status[1] = isc_network_error;
    else if (mensaje.contains("user name and password are not defined", Qt::CaseInsensitive))
        status[1] = isc_login;
    else if (esRechazoPasajeroFirebird(mensaje))
        status[1] = isc_login_error;
    else if (mensaje.contains("CHARACTER SET", Qt::CaseInsensitive) &&
             mensaje.contains("is not installed", Qt::CaseInsensitive))
        status[1] = isc_charset_not_installed;
    else if (mensaje.contains("shutdown", Qt::CaseInsensitive))
        status[1] = isc_shutdown;
    else if (mensaje.contains("unsupported on-disk structure", Qt::CaseInsensitive))
        status[1] = isc_wrong_ods;
    else if (mensaje.contains("lock conflict", Qt::CaseInsensitive) ||
             mensaje.contains("deadlock", Qt::CaseInsensitive))
        status[1] = isc_lock_conflict;
    else
        return QString();
    status[2] = isc_arg_end;
    return explicar(status, c);
}

QString crearBaseFirebird(const ConexionFirebird& c, int tamanoPagina) {
    ISC_STATUS_ARRAY status{};
    // A zero handle means not attached; the library fills it in when the call succeeds.
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // The statement text carries no value from a user: path and names are
    // quoted literals with their apostrophes doubled.
    auto lit = [](QString s) { return "'" + s.replace("'", "''") + "'"; };
    const QString sql = QString("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE %4 "
                                "DEFAULT CHARACTER SET %5")
                            .arg(lit(c.cadena()), lit(c.usuario), lit(c.clave))
                            .arg(tamanoPagina)
                            .arg(c.juegoCaracteres);
    const QByteArray s = sql.toUtf8();
    // CREATE DATABASE runs without an existing attachment or transaction. The length 0 tells the
    // library that the statement ends at its null byte.
    if (conReintentos(status, c, [&] {
            return isc_dsql_execute_immediate(status, &db, &tr, 0, s.constData(), SQL_DIALECT_V6, nullptr) != 0;
        })) {
        const QString e = explicar(status, c);
        return e.isEmpty() ? mensajeEstado(status) : e;
    }
    // A successful CREATE DATABASE leaves this program attached to the new database, so the handle
    // must be released here.
    isc_detach_database(status, &db);
    return {};
}

QString borrarBaseFirebird(const ConexionFirebird& c) {
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    // Both buffers are kept in locals because the lambda hands their raw pointers to the library
    // again at each retry.
    const QByteArray nombre = c.cadena().toUtf8();
    const QByteArray p = dpb(c);
    if (conReintentos(status, c, [&] {
            return isc_attach_database(status, 0, nombre.constData(), &db, short(p.size()), p.constData()) != 0;
        }))
        return mensajeEstado(status);
    // Dropping needs an open attachment and ends it on success; after a failure it is still open
    // and must be detached.
    if (isc_drop_database(status, &db)) {
        // The text is taken before detaching, since that call writes its own result into `status`.
        const QString m = mensajeEstado(status);
        isc_detach_database(status, &db);
        return m;
    }
    return {};
}

ExisteBase existeBaseFirebird(const ConexionFirebird& c, QString* mensaje) {
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    const QByteArray nombre = c.cadena().toUtf8();
    const QByteArray p = dpb(c);
    if (conReintentos(status, c, [&] {
            return isc_attach_database(status, 0, nombre.constData(), &db, short(p.size()), p.constData()) != 0;
        })) {
        // Tested before any message is built: a missing file is an ordinary answer here, and
        // *mensaje stays untouched for it.
        if (contiene(status, isc_io_error) || contiene(status, isc_io_open_err))
            return ExisteBase::No;
        if (mensaje) {
            const QString e = explicar(status, c);
            *mensaje = !e.isEmpty() ? e
                                    : QString::fromUtf8(
                                          "El servidor de Firebird no puede abrir la base de datos "
                                          "%1: %2")
                                          .arg(c.ruta, mensajeEstado(status));
        }
        return ExisteBase::Error;
    }
    isc_detach_database(status, &db);
    return ExisteBase::Si;
}

} // namespace platform
