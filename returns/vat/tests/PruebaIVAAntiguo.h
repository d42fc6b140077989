#pragma once
// What the tests of the older VAT windows share: the installation's tables
// of the companies, of the control of returns and of returns 303 before
// 2014, 370 and 371 on the test engine, company 12 (a natural person paying
// by a charge to its agency account, quarterly unless a test makes it
// monthly) as the active company, the agency folder, and a window opened
// on a given day, made active and past its first activation.

#include "returns/comun/NucleoModeloAntiguo.h"
#include "returns/instalments/tests/UsoVentanas.h"
#include "returns/vat/NucleoModelo303Antiguo.h"
#include "returns/vat/NucleoModelo370.h"
#include "returns/withholding/tests/TablasProducto.h"

#include "platform/Dialogos.h"

#include <QDir>
#include <QTemporaryDir>

namespace pruebas {

inline constexpr const char* kIBANIVA = "ES9121000418450200051332";

template <typename M> class TPruebaIVAAntiguo : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_TRUE(carpeta.isValid());
        ASSERT_NO_FATAL_FAILURE(PrepararVentanaModelo(
            this->entorno.conexion(), kFicheroModelo303Antiguo,
            {"NIF", "COMPLE", "MODPAG", "CCC", "TIPEMP", "CODADM", "LET", "NOMREP", "TEL", "VIA", "DIR", "NUM",
             "POB", "PRO", "POS", "EMAIL"},
            {"12345678Z", "GARCIA PEREZ, JUAN", kPagoAdeudo, kIBANIVA, 1, 28001, "GARC", "ANA GARCIA", "910000000",
             "CL", "MAYOR", "5", "MADRID", "MADRID", 28013, "juan@example.com"},
            carpeta.path()));
        for (int f : {kFicheroControlModelos, kFicheroModelo370, kFicheroModelo371})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), f));
        ParametrosActual().AnoTrimestrales = 2013;
        ParametrosActual().AnoAnuales = 2013;
        ParametrosActual().AnoPaso303 = 0;
    }
    void TearDown() override {
        CerrarPrevias();
        ParametrosActual().RutaFicherosAEAT.clear();
        ParametrosActual().AnoTrimestrales = 0;
        ParametrosActual().AnoAnuales = 0;
        ParametrosActual().AnoPaso303 = 0;
        TPruebaMotor<M>::TearDown();
    }
    // Company 12 with a field changed (MODMEN "*", TIPEMP 2 ...).
    void Empresa(const char* campo, const QVariant& valor) {
        ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {campo}, {valor}));
        EmpresaGrabada(12);
    }
    // A window on day `hoy`, its options opened into `abiertas`.
    template <class W> std::unique_ptr<W> Abrir(const QDate& hoy) {
        auto w = std::make_unique<W>(nullptr, [hoy] { return hoy; });
        w->AbrirOpcion = [this](int o) { abiertas << o; };
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QApplication::processEvents();
        QApplication::processEvents();
        return w;
    }
    QStringList Ficheros() const { return QDir(carpeta.path()).entryList(QDir::Files); }
    QString Ruta(const QString& nombre) const { return QDir(carpeta.path()).filePath(nombre); }
    // The date field of the control row of a return, 0 when there is none.
    static int Control(const TClaveModelo& k, int numModelo, const char* campo) {
        if (!AccesoDatos().BuscarClave(kFicheroControlModelos, ClaveControlModelos(k, numModelo)))
            return 0;
        return LeerCampo(kFicheroControlModelos, QString::fromLatin1(campo)).toInt();
    }

    QTemporaryDir carpeta;
    platform::DialogosGuion dialogos;
    QList<int> abiertas;
};

} // namespace pruebas
