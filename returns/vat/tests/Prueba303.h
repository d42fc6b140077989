#pragma once
// What the tests of return 303 share: the installation's tables of the
// companies, of the return and of its activity lines on the test engine,
// company 12 (a natural person paying by a charge to an account, quarterly
// unless a test makes it monthly) as the active company, the agency folder,
// and stored returns of its exercise 2015.

#include "returns/vat/NucleoModelo303.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "platform/Dialogos.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QTemporaryDir>

namespace pruebas {

template <typename M> class TPrueba303 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroEmpresas));
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroTablaModelo303));
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroActividades303));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            kFicheroEmpresas, {12},
            {"NIF", "COMPLE", "NOM", "PERFIS", "MODPAG", "CCC", "TIPREG", "CODADM", "LET", "ACT", "EPI", "TIPACT"},
            {"12345678Z", "GARCIA PEREZ, JUAN", "GARCIA PEREZ", "JUAN", kPagoAdeudo, "ES9121000418450200051332", 1,
             22601, "GARC", "COMERCIO AL POR MENOR", "6521", 1}));
        EmpresaGrabada(12);
        TAplicacion* a = ObtenerAplicacion();
        ASSERT_NE(a, nullptr);
        a->EmpresaActual = 12;
        a->DiscoPrograma = QBX_SOURCE_DIR;
        a->RutaRaiz = "/install";
        ASSERT_TRUE(carpeta.isValid());
        ParametrosActual().RutaFicherosAEAT = carpeta.path() + "/";
        ParametrosActual().AnoTrimestrales = 2016;
    }
    void TearDown() override {
        ParametrosActual().RutaFicherosAEAT.clear();
        ParametrosActual().AnoTrimestrales = 0;
        ParametrosActual().AnoPaso303 = 0;
        TPruebaMotor<M>::TearDown();
    }
    // Company 12 files monthly (or is in the monthly refund register).
    void Mensual(const char* campo = "MODMEN") {
        ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {campo}, {"*"}));
        EmpresaGrabada(12);
    }
    // A stored return of company 12's exercise 2015 with the fields given.
    void Guardado(int periodo, int tipo, QList<QPair<QString, QVariant>> campos) {
        QStringList c;
        QVariantList v;
        for (const auto& [n, x] : campos) {
            c << n;
            v << x;
        }
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroTablaModelo303, {2015, 12, periodo, tipo}, c, v));
    }
    static TDatosModelo Leido(int periodo, int tipo = kDeclaracionOrdinaria) {
        TDatosModelo d;
        EXPECT_TRUE(LeerModelo(kFicheroTablaModelo303, CasillasModelo303(), {2015, 12, 0, periodo, tipo}, d))
            << periodo;
        return d;
    }

    QTemporaryDir carpeta;
    platform::DialogosGuion dialogos;
};

} // namespace pruebas
