// The older windows of returns 130, 131, 310 and 202 with a company whose
// N.I.F. is empty or that is dropped, driven as a user does, on SQLite and
// on Firebird.

#include "returns/instalments/VentanaModelo130Antiguo.h"
#include "returns/instalments/VentanaModelo131Antiguo.h"
#include "returns/instalments/VentanaModelo202.h"
#include "returns/instalments/VentanaModelo310.h"

#include "returns/comun/tests/EmpresaSinNIF.h"
#include "returns/instalments/tests/Prueba130.h"

namespace {

using namespace pruebas;

template <typename M> class EmpresaSinNIF : public TPrueba130<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPrueba130<M>::SetUp());
        for (int f : {kFicheroTablaModelo130Antiguo, kFicheroTablaModelo131Antiguo, kFicheroTablaModelo310,
                      kFicheroModelo202, kFicheroModelo202Antiguo, kFicheroControlModelos, 10})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), f));
        // The last exercise of the annual returns this version files.
        ParametrosActual().AnoAnuales = 2016;
    }
    void TearDown() override {
        CerrarPrevias();
        ParametrosActual().AnoPaso130 = ParametrosActual().AnoPaso131 = 0;
        ParametrosActual().AnoPaso202 = ParametrosActual().PeriodoPaso202 = 0;
        ParametrosActual().AnoAnuales = 0;
        TPrueba130<M>::TearDown();
    }
    template <class W> static std::unique_ptr<TVentanaModeloAntiguo> Ventana() {
        return AbrirActiva<W>(QDate(2016, 7, 18));
    }
    static void Teclas(TVentanaModeloAntiguo& w, const QString& ano, const QString& periodo) {
        if (!ano.isEmpty())
            ASSERT_NO_FATAL_FAILURE(Teclear(w.Ejercicio, ano));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Periodo, periodo));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Empresa, "12"));
    }
    static QList<TCasoAntiguo> Casos() {
        return {
            {"130 before 2015", 130,
             [] {
                 ParametrosActual().AnoPaso130 = 2014;
                 return Ventana<TF14>();
             },
             [](TVentanaModeloAntiguo& w) { Teclas(w, {}, "2"); }, kFicheroTablaModelo130Antiguo, {2014, 2, 12}},
            {"131 before 2015", 131,
             [] {
                 ParametrosActual().AnoPaso131 = 2014;
                 return Ventana<TF15>();
             },
             [](TVentanaModeloAntiguo& w) { Teclas(w, {}, "2"); }, kFicheroTablaModelo131Antiguo, {2014, 2, 12}},
            {"310", 310, [] { return Ventana<TF17>(); }, [](TVentanaModeloAntiguo& w) { Teclas(w, "2013", "1"); },
             kFicheroTablaModelo310, {2013, 1, 12}},
            // The active company is read as the window opens on the year
            // and period handed over.
            {"202 of 2013 to 2014", 202,
             [] {
                 ParametrosActual().AnoPaso202 = 2014;
                 ParametrosActual().PeriodoPaso202 = 2;
                 return Ventana<TFModelo202_2014>();
             },
             [](TVentanaModeloAntiguo&) {}, kFicheroModelo202, {2014, 2, kDeclaracionOrdinaria, 12}},
            {"202 of 2012 to 2013", 202,
             [] {
                 ParametrosActual().AnoPaso202 = 2013;
                 ParametrosActual().PeriodoPaso202 = 1;
                 return Ventana<TFModelo202>();
             },
             [](TVentanaModeloAntiguo&) {}, kFicheroModelo202, {2013, 1, kDeclaracionOrdinaria, 12}},
        };
    }
    void PonerEmpresa(const char* campo, const QVariant& valor) {
        ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {campo}, {valor}));
        EmpresaGrabada(12);
    }
};

TYPED_TEST_SUITE(EmpresaSinNIF, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(EmpresaSinNIF, TheReturnIsReadAndSavedAndTheWriterNamesTheMissingNIF) {
    ASSERT_NO_FATAL_FAILURE(this->PonerEmpresa("NIF", ""));
    ComprobarSinNIF(this->Casos(), this->dialogos, this->carpeta.path());
}

TYPED_TEST(EmpresaSinNIF, ARefusedCompanyIsNamedAgainByTheFileButton) {
    ASSERT_NO_FATAL_FAILURE(this->PonerEmpresa("EMPBAJ", "*"));
    ComprobarRechazoRepetido(this->Casos(), this->dialogos);
}

} // namespace
