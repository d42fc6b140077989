#pragma once
// What the tests of return 202 share: the installation's tables of the
// companies, of the control of returns and of the 202 returns on the test
// engine, company 15 (a company paying by direct debit from its agency
// account) as the active company, and the agency folder.

#include "returns/instalments/NucleoModelo202.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "platform/Dialogos.h"
#include "bar/tests/CamposVentana.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace pruebas {

inline constexpr const char* kIBAN202 = "ES9121000418450200051332";

// The user clicks into a field, types and leaves it with Tab.
inline void Teclear(TEntrada* e, const QString& texto) {
    Enfocar(e);
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr) << e->objectName().toStdString();
    ASSERT_TRUE(e->isAncestorOf(foco)) << e->objectName().toStdString();
    TeclearYSalir(foco, texto);
}

// A click in the middle of a widget that takes it.
inline void Pulsar(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QApplication::processEvents();
}

// A window of return 202 on 18 July 2016, opened and made the active
// window as the factory shows it, its first activation run; the options it
// opens go to `abiertas`.
template <class W> std::unique_ptr<W> AbrirVentana202(QList<int>* abiertas = nullptr) {
    auto w = std::make_unique<W>(nullptr, [] { return QDate(2016, 7, 18); });
    if (abiertas)
        w->AbrirOpcion = [abiertas](int o) { *abiertas << o; };
    w->show();
    QApplication::setActiveWindow(w.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QApplication::processEvents();
    QApplication::processEvents();
    return w;
}

inline QByteArray Contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

template <typename M> class TPrueba202 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        for (int f : {kFicheroEmpresas, 11, kFicheroModelo202, kFicheroModelo202Antiguo,
                      FicheroComplementariasAnteriores(kFicheroModelo202)})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), f));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            kFicheroEmpresas, {15},
            {"NIF", "COMPLE", "MODPAG", "CCC", "TIPEMP", "CNAE", "CODADM", "LET", "EMAIL", "POB"},
            {"B12345674", "CONSTRUCCIONES LEVANTE SL", kPagoDomiciliacion, kIBAN202, 2, 4121, 46001, "CONS",
             "levante@example.com", "VALENCIA"}));
        EmpresaGrabada(15);
        TAplicacion* a = ObtenerAplicacion();
        ASSERT_NE(a, nullptr);
        a->EmpresaActual = 15;
        a->DiscoPrograma = QBX_SOURCE_DIR;
        a->RutaRaiz = "/install";
        ASSERT_TRUE(carpeta.isValid());
        ParametrosActual().RutaFicherosAEAT = carpeta.path() + "/";
        ParametrosActual().AnoTrimestrales = 2016;
        ParametrosActual().AnoAnuales = 2016;
        ParametrosActual().AnoPaso202 = 0;
        ParametrosActual().PeriodoPaso202 = 0;
    }
    void TearDown() override {
        ParametrosActual().RutaFicherosAEAT.clear();
        ParametrosActual().AnoTrimestrales = 0;
        ParametrosActual().AnoAnuales = 0;
        ParametrosActual().AnoPaso202 = 0;
        ParametrosActual().PeriodoPaso202 = 0;
        ParametrosActual().PasoParametros = 0;
        TPruebaMotor<M>::TearDown();
    }
    // A stored return of company 15 on table 31.
    void Guardado(int ejercicio, int periodo, int tipo, QList<QPair<QString, QVariant>> campos) {
        QStringList c;
        QVariantList v;
        for (const auto& [k, x] : campos) {
            c << k;
            v << x;
        }
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroModelo202, {ejercicio, periodo, tipo, 15}, c, v));
    }

    QTemporaryDir carpeta;
    platform::DialogosGuion dialogos;
};

} // namespace pruebas
