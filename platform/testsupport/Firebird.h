#pragma once
// The Firebird server of the test run (started by scripts/test). A test that
// needs it calls servidorFirebird(): when the settings are missing the test
// fails; it is never skipped.

#include "platform/FirebirdCliente.h"

#include <QString>

namespace pruebas {

struct ServidorFirebird {
    QString servidor;
    QString usuario;
    QString clave;
    QString carpeta; // a folder the server may create databases in
    bool valido = false;
};

// From QBX_FB_HOST, QBX_FB_USER, QBX_FB_PASSWORD and QBX_FB_DIR.
ServidorFirebird servidorFirebird();

// A connection to a new, unique database file name in the server's folder
// (not yet created).
platform::ConexionFirebird baseNuevaFirebird(const QString& prefijo);

// A connection to the database `ruta` of the test server.
platform::ConexionFirebird baseFirebird(const QString& ruta);

// A new, unique folder name in the server's folder (not yet created).
QString carpetaNuevaFirebird(const QString& prefijo);

// The folders of an installation's databases on the server,
// <carpeta>/<raiz>/QBXIMP/DATOS and .../QBXQBX/DATOS, open to the server's
// user (the server creates files, not folders). False when they cannot be
// made.
bool crearCarpetasFirebird(const QString& carpeta, const QString& raiz);

// A Firebird server of the test's own: the program of the test run's server
// on a port of its own, with a folder for its databases; stopped with the
// object. For the refusals a user meets that the shared server must not be
// put into: its security database missing (every login refused with "Error
// occurred during login"), its language module missing (no character set
// but the built-in ones).
class ServidorFirebirdPropio {
public:
    struct Opciones {
        bool conSeguridad = true; // a copy of the shared server's security database
        bool conIdiomas = true;   // the language module (fbintl)
    };
    explicit ServidorFirebirdPropio(Opciones o);
    ~ServidorFirebirdPropio();
    ServidorFirebirdPropio(const ServidorFirebirdPropio&) = delete;
    ServidorFirebirdPropio& operator=(const ServidorFirebirdPropio&) = delete;

    // Empty when the server listens; else why it does not.
    const QString& error() const { return error_; }
    QString servidor() const; // "127.0.0.1/<port>"
    QString carpeta() const;  // where it may create databases

private:
    struct Datos;
    Datos* d_;
    QString error_;
};

} // namespace pruebas

// Fails the current test (fatal) when the server's settings are missing.
#define QBX_REQUIERE_FIREBIRD()                                                       \
    do {                                                                              \
        if (!pruebas::servidorFirebird().valido)                                      \
            FAIL() << "Firebird is required: run the tests through scripts/test "     \
                      "(QBX_FB_HOST, QBX_FB_USER, QBX_FB_PASSWORD, QBX_FB_DIR)";      \
    } while (0)
