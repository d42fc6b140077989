#pragma once
// What the tests of return 131 share: those of return 130 (the companies,
// company 12 as the active one, the agency folder) and the return's own
// table, with stored returns of company 12's exercise 2016.

#include "returns/instalments/NucleoModelo131.h"
#include "returns/instalments/tests/Prueba130.h"

namespace pruebas {

template <typename M> class TPrueba131 : public TPrueba130<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPrueba130<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroTablaModelo131));
    }
    // A stored return 131 of company 12's (or `empresa`'s) exercise 2016 with the fields given.
    void Guardado131(int periodo, int tipo, QList<QPair<QString, double>> campos,
                     int empresa = 12) {
        QStringList nombres;
        QVariantList valores;
        for (const auto& [c, v] : campos) {
            nombres << c;
            valores << v;
        }
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroTablaModelo131,
                                                      {2016, empresa, kSocioEmpresa, periodo, tipo},
                                                      nombres, valores));
    }
    static TDatosModelo Leido131(int periodo, int tipo = kDeclaracionOrdinaria) {
        TDatosModelo d;
        EXPECT_TRUE(LeerModelo(kFicheroTablaModelo131, CasillasModelo131(), {2016, 12, kSocioEmpresa, periodo, tipo}, d))
            << periodo;
        return d;
    }
};

} // namespace pruebas
