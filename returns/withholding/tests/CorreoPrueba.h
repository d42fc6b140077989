#pragma once
// The mail and the PDFs of the certificate tests: the program's SMTP
// settings pointed at a local test server, a company of the program that is
// a recipient with its address, and the PDFs shown recorded.

#include "app/Aplicacion.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "common/MostrarPDF.h"
#include "platform/testsupport/Pdf.h"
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

// While it lives, the PDFs shown are recorded with their text.
class VisorRegistrado {
public:
    VisorRegistrado() {
        anterior_ = InstalarMostrarPDF([this](const TDatosVisorPDF& d) {
            mostrados.append(d);
            textos.append(TextoPdf(d.FicheroPDF));
            return 2;
        });
    }
    ~VisorRegistrado() { InstalarMostrarPDF(anterior_); }
    VisorRegistrado(const VisorRegistrado&) = delete;
    VisorRegistrado& operator=(const VisorRegistrado&) = delete;

    QList<TDatosVisorPDF> mostrados;
    QStringList textos;

private:
    TMostrarPDF anterior_;
};

} // namespace pruebas
