#pragma once
// What the tests of the withholding returns 111, 123 and 216 share: the
// installation's tables of the companies and of the three returns on the
// test engine, company 12 (quarterly, paying by a charge to its account)
// as the active company, company 14 (monthly, cash, no account), the
// agency folder and stored returns of exercise 2016.

#include "returns/comun/NucleoModelo.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "platform/Dialogos.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace pruebas {

inline constexpr int kEmpresaTrimestral = 12;
inline constexpr int kEmpresaMensual = 14;

template <typename M> class TPruebaRetenciones : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        for (int f : {kFicheroEmpresas, 200, 59, 201})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), f));
        // The earlier complementaries each return keeps.
        for (int f : {200, 59, 201})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), FicheroComplementariasAnteriores(f)));
        const QStringList campos{"NIF", "COMPLE", "MODPAG", "CCC", "TIPREG", "CODADM", "LET", "POB", "MODMEN"};
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            kFicheroEmpresas, {kEmpresaTrimestral}, campos,
            {"12345678Z", "GARCIA PEREZ, JUAN", kPagoAdeudo, "ES9121000418450200051332", 1, 22601, "GARC",
             "MADRID", ""}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            kFicheroEmpresas, {kEmpresaMensual}, campos,
            {"B12345674", "TALLERES UNO, S.L.", 0, "", 1, 22601, "TALL", "SORIA", "*"}));
        EmpresaGrabada(kEmpresaTrimestral);
        EmpresaGrabada(kEmpresaMensual);
        TAplicacion* a = ObtenerAplicacion();
        ASSERT_NE(a, nullptr);
        a->EmpresaActual = kEmpresaTrimestral;
        a->DiscoPrograma = QBX_SOURCE_DIR;
        a->RutaRaiz = "/install";
        ASSERT_TRUE(carpeta.isValid());
        ParametrosActual().RutaFicherosAEAT = carpeta.path() + "/";
        ParametrosActual().AnoTrimestrales = 2016;
        ParametrosActual().AnoMensuales = 2016;
    }
    void TearDown() override {
        ParametrosActual().RutaFicherosAEAT.clear();
        ParametrosActual().AnoTrimestrales = 0;
        ParametrosActual().AnoMensuales = 0;
        if (TAplicacion* a = ObtenerAplicacion())
            a->EmpresaActual = 0;
        TPruebaMotor<M>::TearDown();
    }
    // A stored return of exercise 2016 with the boxes given.
    void Guardado(int fichero, int empresa, int periodo, int tipo, QList<QPair<int, double>> cajas) {
        QStringList campos;
        QVariantList valores;
        for (const auto& [n, v] : cajas) {
            campos << QStringLiteral("CAS%1").arg(n);
            valores << v;
        }
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(fichero, {2016, empresa, periodo, tipo}, campos, valores));
    }
    static TDatosModelo Leido(int fichero, const TTablaCasillas& t, int empresa, int periodo,
                              int tipo = kDeclaracionOrdinaria) {
        TDatosModelo d;
        EXPECT_TRUE(LeerModelo(fichero, t, {2016, empresa, 0, periodo, tipo}, d)) << periodo;
        return d;
    }
    QStringList Ficheros() const { return QDir(carpeta.path()).entryList(QDir::Files); }
    QByteArray Contenido(const QString& nombre) const {
        QFile f(QDir(carpeta.path()).filePath(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir carpeta;
    platform::DialogosGuion dialogos;
};

} // namespace pruebas
