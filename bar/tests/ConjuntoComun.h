#pragma once
// The common set of the save and delete tests: users, per-file rights and
// audit trail on the test's connection, with a user signed in.

#include "app/Aplicacion.h"
#include "bar/tests/VentanaModelos.h"
#include "data/tests/Motores.h"

namespace pruebas {

// The common set on `conexion` with its users, per-file rights and audit
// tables, and user `usuario` signed in.
inline void PrepararConjuntoComun(TAplicacion& a, const QString& conexion, int usuario) {
    a.ConexionQBX = conexion;
    a.HayQBXComun = true;
    a.NumeroUsuario = usuario;
    AnadirFicheroAuditoria(Catalogo());
    AnadirFicherosDerechos(Catalogo());
    for (int n : {45002, 45013, 45015})
        ASSERT_NO_FATAL_FAILURE(CrearTabla(conexion, Catalogo(), n, "QBX"));
}

} // namespace pruebas
