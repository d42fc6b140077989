// The older VAT windows (303 before 2014, 370 and 371) with a company
// whose N.I.F. is empty or that is dropped, driven as a user does, on
// SQLite and on Firebird.

#include "returns/vat/VentanaModelo303Antiguo.h"
#include "returns/vat/VentanaModelo370.h"

#include "returns/comun/tests/EmpresaSinNIF.h"
#include "returns/vat/tests/PruebaIVAAntiguo.h"

namespace {

using namespace pruebas;

template <typename M> class EmpresaSinNIFIVA : public TPruebaIVAAntiguo<M> {
protected:
    // Each window opens on 18 July 2012 and reads the active company.
    QList<TCasoAntiguo> Casos() {
        auto abrir = [this](auto* tipo) {
            return [this, tipo]() -> std::unique_ptr<TVentanaModeloAntiguo> {
                using W = std::remove_pointer_t<decltype(tipo)>;
                return this->template Abrir<W>(QDate(2012, 7, 18));
            };
        };
        const auto ninguna = [](TVentanaModeloAntiguo&) {};
        return {
            {"303 before 2014", 303, abrir(static_cast<TF70*>(nullptr)), ninguna, kFicheroModelo303Antiguo,
             Clave303Antigua(2012, 2, 12).Valores()},
            {"370", 370, abrir(static_cast<TF54*>(nullptr)), ninguna, kFicheroModelo370,
             Clave370(2012, 2, 12).Valores()},
            {"371", 371, abrir(static_cast<TF55*>(nullptr)), ninguna, kFicheroModelo371,
             Clave371(2012, 12).Valores()},
        };
    }
};

TYPED_TEST_SUITE(EmpresaSinNIFIVA, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(EmpresaSinNIFIVA, TheReturnIsReadAndSavedAndTheWriterNamesTheMissingNIF) {
    ASSERT_NO_FATAL_FAILURE(this->Empresa("NIF", ""));
    ComprobarSinNIF(this->Casos(), this->dialogos, this->carpeta.path());
}

TYPED_TEST(EmpresaSinNIFIVA, ARefusedCompanyIsNamedAgainByTheFileButton) {
    ASSERT_NO_FATAL_FAILURE(this->Empresa("EMPBAJ", "*"));
    ComprobarRechazoRepetido(this->Casos(), this->dialogos);
}

} // namespace
