#pragma once
// What the tests of the older windows share: those of return 130 (the
// companies, company 12, the agency folder), the window's table, the
// return-control table and the parameters, the exercise 2014 handed over
// by the 2015 window, and the window opened and made active.

#include "returns/comun/VentanaModeloAntiguo.h"
#include "returns/instalments/tests/Prueba130.h"
#include "returns/instalments/tests/UsoVentanas.h"

namespace pruebas {

template <typename M, class W, int Tabla, bool Es131> class TPruebaAntigua : public TPrueba130<M> {
protected:
    static int& AnoPaso() { return Es131 ? ParametrosActual().AnoPaso131 : ParametrosActual().AnoPaso130; }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPrueba130<M>::SetUp());
        for (int f : {Tabla, kFicheroControlModelos, 10})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), f));
        AnoPaso() = 2014;
    }
    void TearDown() override {
        CerrarPrevias();
        AnoPaso() = 0;
        TPrueba130<M>::TearDown();
    }
    std::unique_ptr<W> Abrir() {
        auto w = std::make_unique<W>(nullptr, [] { return QDate(2016, 7, 18); });
        w->AbrirDocumento = [this](const QString& d) { abiertos << d; };
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QApplication::processEvents();
        QApplication::processEvents();
        return w;
    }
    QStringList abiertos;
};

} // namespace pruebas
