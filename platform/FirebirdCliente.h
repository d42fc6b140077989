#pragma once
// Database files of a Firebird server, through the Firebird client library:
// whether a database exists (asked of the server), creating and dropping one.
// Tables and records go through Qt's QIBASE driver.

#include <QString>

#include <functional>

namespace platform {

struct ConexionFirebird {
    QString servidor = "localhost"; // host[/port]
    QString ruta;                   // database path as the server sees it
    QString usuario = "SYSDBA";
    QString clave;
    QString juegoCaracteres = "WIN1252";
    // Where the server's settings were read from, for the notices (a key
    // file below the root: "INSTALL.QBX", "QBXIMP/DATOS/INSTALL001.QBX");
    // empty: the installation's.
    QString ajustes;

    QString cadena() const { return servidor.isEmpty() ? ruta : servidor + ":" + ruta; }
};

// Each returns an empty text on success, the server's message otherwise.
QString crearBaseFirebird(const ConexionFirebird& c, int tamanoPagina = 8192);
QString borrarBaseFirebird(const ConexionFirebird& c);

// The failures a user can act on (no connection with the server, a login
// the server refuses, a lock of another workstation) come back in Spanish
// with what to do; a refused SYSDBA password points to --clave-firebird.
// The same for a text of the QIBASE driver; empty when it is none of them.
QString ExplicarErrorFirebird(const ConexionFirebird& c, const QString& mensaje);

enum class ExisteBase { Si, No, Error };
// Attaches to the database: Si when it opens, No when the server reports the
// file missing, Error (with *mensaje) for anything else (refused login, server
// down).
ExisteBase existeBaseFirebird(const ConexionFirebird& c, QString* mensaje = nullptr);

// A Firebird 3 server now and then refuses a login with "Error occurred
// during login" while it closes and opens again its security database (just
// after it started, or under load); a moment later the same login passes.
// True when `mensaje` is that refusal (a wrong password is another message).
bool esRechazoPasajeroFirebird(const QString& mensaje);
// Waits before retry number `intento` (0, 1, ...) of such a refusal of
// `servidor`; false, without waiting, once the retries are spent. The
// retries of every login of the program share one time: about 15 s from the
// first refusal until a login passes again, so that a server that keeps
// refusing (its security database missing) is said after 15 s, not after
// 15 s for each database the open attaches to.
bool esperarReintentoFirebird(int intento, const QString& servidor = QString());
// A login the server took: the next refusal has its 15 s again.
void loginAdmitidoFirebird();
// The total of the retries' waits (ms).
inline constexpr int kEsperaRechazosFirebirdMs = 15000;
// Called with what is being waited for before each wait ("El servidor de
// Firebird … rechaza por ahora el acceso: nuevo intento …"), and with an
// empty text once the wait is over; the start shows it on its splash
// window. None by default.
void ponerAvisoEsperaFirebird(std::function<void(const QString&)> aviso);

} // namespace platform
