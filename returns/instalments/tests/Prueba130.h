#pragma once
// What the tests of return 130 share: the installation's tables of the
// companies and of the return on the test engine, company 12 (a natural
// person paying by a charge to an account) as the active company, the
// agency folder, and stored returns of its exercise 2016.

#include "returns/instalments/NucleoModelo130.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "platform/Dialogos.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QTemporaryDir>

namespace pruebas {

template <typename M> class TPrueba130 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        // The drafts' PDFs of this test only: the tests run side by side.
        ASSERT_TRUE(temporales.isValid());
        ASSERT_TRUE(carpeta.isValid());
        ASSERT_NO_FATAL_FAILURE(PrepararVentanaModelo(
            this->entorno.conexion(), kFicheroTablaModelo130,
            {"NIF", "COMPLE", "MODPAG", "CCC", "TIPREG", "CODADM", "LET"},
            {"12345678Z", "GARCIA PEREZ, JUAN", kPagoAdeudo, "ES9121000418450200051332", 1, 22601, "GARC"},
            carpeta.path()));
        ObtenerAplicacion()->RutaTemporalesC = temporales.path();
        // The last exercise this version files.
        ParametrosActual().AnoTrimestrales = 2016;
    }
    void TearDown() override {
        if (TAplicacion* a = ObtenerAplicacion())
            a->RutaTemporalesC.clear();
        ParametrosActual().RutaFicherosAEAT.clear();
        ParametrosActual().AnoTrimestrales = 0;
        TPruebaMotor<M>::TearDown();
    }
    // A stored return of company 12's exercise 2016 with the boxes given.
    void Guardado(int periodo, int tipo, QList<QPair<int, double>> cajas, int empresa = 12) {
        QStringList campos;
        QVariantList valores;
        for (const auto& [n, v] : cajas) {
            campos << QStringLiteral("CAS%1").arg(n);
            valores << v;
        }
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroTablaModelo130, {2016, empresa, kSocioEmpresa, periodo, tipo},
                                                      campos, valores));
    }

    QTemporaryDir carpeta;
    QTemporaryDir temporales;
    platform::DialogosGuion dialogos;
};

} // namespace pruebas
