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

} // namespace pruebas

// Fails the current test (fatal) when the server's settings are missing.
#define QBX_REQUIERE_FIREBIRD()                                                       \
    do {                                                                              \
        if (!pruebas::servidorFirebird().valido)                                      \
            FAIL() << "Firebird is required: run the tests through scripts/test "     \
                      "(QBX_FB_HOST, QBX_FB_USER, QBX_FB_PASSWORD, QBX_FB_DIR)";      \
    } while (0)
