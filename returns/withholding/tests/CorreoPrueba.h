#pragma once
// The mail of the certificate tests: the program's SMTP settings pointed at
// a local test server, and a company of the program that is a recipient
// with its address.

#include "app/Aplicacion.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "platform/testsupport/ServidorSmtp.h"
#include "returns/comun/NucleoModelo.h"

#include <gtest/gtest.h>

namespace pruebas {

inline void UsarServidorCorreo(const ServidorSmtp& servidor, const QString& discoLocal) {
    ASSERT_NE(servidor.Puerto(), 0) << "python3-aiosmtpd is required (scripts/deps)";
    TAplicacion* a = ObtenerAplicacion();
    ASSERT_NE(a, nullptr);
    a->ServidorSMTP = "127.0.0.1";
    a->PuertoSMTP = servidor.Puerto();
    a->OrigenSMTP = "asesoria@example.com";
    a->DiscoLocal = discoLocal;
}

// Company `codigo` of the program with that NIF, name and address (none
// when empty).
inline void EmpresaDestinataria(int codigo, const QString& nif, const QString& nombre, const QString& correo) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroEmpresas, {codigo}, {"NIF", "COMPLE", "EMAIL"},
                                                  {nif, nombre, correo}));
}

} // namespace pruebas
