// Sorting and searching a bar's grid on SQLite and Firebird: a title click
// sorts and keeps the key filter, a lookup window's second click reverses the
// order, the multi-column items, the begins-with search with its notice and
// the contains-search that walks the whole file.

#include "bar/LogicaBarra.h"
#include "bar/ModeloGrid.h"
#include "bar/OrdenGrid.h"

#include "controls/VentanasBusqueda.h"
#include "data/AccesoDatos.h"
#include "data/tests/Motores.h"
#include "platform/Dialogos.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace pruebas;

// The text lists items joined by "-", each a clicked column followed by its sort columns in
// brackets. A column without an item, such as 1 here, or any column with an empty text, sorts by
// itself alone.
TEST(OrdenMultiple, ColumnasDeCadaElemento) {
    EXPECT_EQ(ColumnasOrdenMultiple("2(2,0)-3(3,2,0)", 2), (QList<int>{2, 0}));
    EXPECT_EQ(ColumnasOrdenMultiple("2(2,0)-3(3,2,0)", 3), (QList<int>{3, 2, 0}));
    EXPECT_EQ(ColumnasOrdenMultiple("2(2,0)-3(3,2,0)", 1), QList<int>{1});
    EXPECT_EQ(ColumnasOrdenMultiple("", 4), QList<int>{4});
}

template <typename M> class OrdenGrid : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        // The scripted dialogs belong to the fixture, so the previous service is kept here and put
        // back in TearDown before this object is destroyed.
        anterior = platform::instalarDialogos(&dialogos);
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {3}, {"NOM"}, {"ALFA SL"}));
        // Three rows belong to 2025 and company 3 and show in the grid. The company 4 and 2024
        // rows must stay out of it after any sort. Periods 2T and 3T share the amount 300, which
        // leaves a tie for the second sort column to settle.
        const struct {
            int ano, emp;
            const char* per;
            const char* nom;
            double imp;
        } filas[] = {{2025, 3, "1T", "CUOTA BAJA", 100}, {2025, 3, "2T", "ANTICIPO", 300},
                     {2025, 3, "3T", "BAJA", 300},        {2025, 4, "1T", "OTRA BAJA", 50},
                     {2024, 3, "4T", "RESTO", 400}};
        for (const auto& f : filas)
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {f.ano, f.emp, f.per}, {"NOM", "IMP"},
                                                          {QString(f.nom), f.imp}));
        for (const char* campo : {"ANO", "EMP", "PER"}) {
            auto c = std::make_unique<TLogicaEntrada>();
            c->Barra = 1;
            c->Field = campo;
            c->SetTipo(QString(campo) == "PER" ? TEntradaTipo::Texto : TEntradaTipo::Entero);
            c->LocalizadorBarra = [this](int) -> TBarraControles* { return &barra; };
            barra.AnadirControl(c.get());
            // The bar got the raw pointer just before. Moving the unique_ptr into the vector, or
            // the vector growing, does not move the field itself, so that pointer stays valid.
            campos.push_back(std::move(c));
        }
        barra.Fichero = 5;
        for (int k = 0; k < 3; ++k)
            barra.SetCampoClave(k + 1, campos[size_t(k)].get());
        barra.TieneGrid = true;
        barra.ColumnasGrid = {"PER", "NOM", "IMP", "NOM_1_EMP"};
        barra.TitulosGrid = {"Periodo", "Nombre", "Importe", "Empresa"};
        // ColumnaOrdenacion counts from 1 while ClickenTitulo takes columns from 0: 1 is PER here,
        // and a click on title 1 leaves 2.
        barra.ColumnaOrdenacion = 1;
        barra.Inicializar();
        // Year and company are typed and the period is left empty, so the grid is filtered by the
        // first two keys.
        Teclear(0, "2025");
        Teclear(1, "3");
    }
    void TearDown() override {
        // Guion is static and outlives the test, and one script captures a local by reference. It
        // must be cleared so that no later search runs it.
        TFormularioBusqueda::Guion = nullptr;
        platform::instalarDialogos(anterior);
        TPruebaMotor<M>::TearDown();
    }
    void Teclear(int i, const QString& t) {
        campos[size_t(i)]->Entrar();
        campos[size_t(i)]->EdicionCambiada(t);
        campos[size_t(i)]->Salir();
    }
    QStringList Columna(const QString& campo) {
        QStringList r;
        TModeloGrid* m = barra.ModeloGrid();
        // The model loads its rows in parts and rowCount covers just the loaded ones, so
        // everything is fetched before the column is read.
        while (m->canFetchMore())
            m->fetchMore();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->Valor(i, campo).toString();
        return r;
    }
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
    // The bar is declared before the fields, so they are destroyed first and can still reach it
    // through their locator.
    TLogicaBarra barra{1};
    std::vector<std::unique_ptr<TLogicaEntrada>> campos;
};
TYPED_TEST_SUITE(OrdenGrid, MotoresTodos, NombresMotores);

TYPED_TEST(OrdenGrid, ElClicOrdenaYConservaElFiltroDeClaves) {
    ASSERT_EQ(this->Columna("PER"), (QStringList{"1T", "2T", "3T"}));
    TOrdenGrid o(this->barra);
    o.ClickenTitulo(1);
    EXPECT_EQ(this->barra.ColumnaOrdenacion, 2);
    EXPECT_EQ(this->Columna("NOM"), (QStringList{"ANTICIPO", "BAJA", "CUOTA BAJA"}));
    // Multi-column item: the amount, then the period.
    o.OrdenMultiple = "2(2,0)";
    o.ClickenTitulo(2);
    EXPECT_EQ(this->Columna("PER"), (QStringList{"1T", "2T", "3T"}));
    o.OrdenMultiple = "2(2,1)";
    // The click on another title comes first because a second click in a row on the amount would
    // open the search instead of sorting. The new item then sorts by amount and name: CUOTA BAJA
    // with 100, then ANTICIPO before BAJA, both with 300.
    o.ClickenTitulo(0);
    o.ClickenTitulo(2);
    EXPECT_EQ(this->Columna("NOM"), (QStringList{"CUOTA BAJA", "ANTICIPO", "BAJA"}));
    // A lookup column sorts too.
    o.ClickenTitulo(3);
    // All three rows are of company 3 and show the same company name, so their order says nothing;
    // the check is that the sort loses no row.
    EXPECT_EQ(this->Columna("PER").size(), 3);
}

TYPED_TEST(OrdenGrid, BarraDeConsultaInvierteConElSegundoClic) {
    this->barra.BarraConsulta = true;
    TOrdenGrid o(this->barra);
    o.ClickenTitulo(1);
    EXPECT_EQ(this->Columna("NOM"), (QStringList{"ANTICIPO", "BAJA", "CUOTA BAJA"}));
    o.ClickenTitulo(1);
    EXPECT_EQ(this->Columna("NOM"), (QStringList{"CUOTA BAJA", "BAJA", "ANTICIPO"}));
    o.ClickenTitulo(1);
    EXPECT_EQ(this->Columna("NOM"), (QStringList{"ANTICIPO", "BAJA", "CUOTA BAJA"}));
    // This fourth click leaves the name descending, so the click on the period proves that the
    // direction is reset and not carried over.
    o.ClickenTitulo(1);
    o.ClickenTitulo(0); // another column: ascending again
    EXPECT_FALSE(o.OrdenDescendenteColumnaF12);
    EXPECT_EQ(this->Columna("PER"), (QStringList{"1T", "2T", "3T"}));
}

TYPED_TEST(OrdenGrid, SegundoClicEnUnMaestroBusca) {
    TOrdenGrid o(this->barra);
    o.ClickenTitulo(1); // sort by the name
    QString pedidos;
    // The script takes the place of the search window: it notes what the window was given, fills
    // in the text and returns true to accept.
    TFormularioBusqueda::Guion = [&](TFormularioBusqueda& f) {
        pedidos = f.Campos + "|" + f.Tipos + "|" + f.Campo;
        f.Busqueda = "ba";
        return true;
    };
    o.ClickenTitulo(1);
    EXPECT_EQ(pedidos, "PER;NOM;IMP;NOM_1_EMP|2;2;3;2|NOM");
    // By name the rows are ANTICIPO, BAJA, CUOTA BAJA, so "ba" lands on row 1 whatever its case.
    // CUOTA BAJA holds the text but does not begin with it.
    EXPECT_EQ(o.FilaSituada, 1); // BAJA
    EXPECT_EQ(this->barra.ColumnaOrdenacion, 2); // a search does not sort
    // The row is set to -1 first, so finding -1 afterwards shows that a failed search places no
    // row.
    o.FilaSituada = -1;
    TFormularioBusqueda::Guion = [](TFormularioBusqueda& f) {
        f.Busqueda = "ZZ";
        return true;
    };
    o.ClickenTitulo(1);
    EXPECT_EQ(o.FilaSituada, -1);
    ASSERT_EQ(this->dialogos.llamadas().size(), 1);
    EXPECT_EQ(this->dialogos.llamadas()[0].linea1,
              "No existen registros que comiencen por esa cadena de caracteres");
}

TYPED_TEST(OrdenGrid, BusquedaPorContenidoRecorreElFichero) {
    TOrdenGrid o(this->barra);
    o.ClickenTitulo(1);
    TFormularioBusqueda::Guion = [](TFormularioBusqueda& f) {
        // The leading "*" asks for names that contain the text instead of beginning with it.
        f.Busqueda = "*baja";
        return true;
    };
    o.ClickenTitulo(1);
    EXPECT_EQ(o.BusquedaEncontrada, "BAJA");
    EXPECT_EQ(o.FilaSituada, 1);
    // Each call goes on from the name found last, in name order: BAJA, CUOTA BAJA, OTRA BAJA.
    // After the last one it returns false and BusquedaEncontrada keeps its value.
    EXPECT_TRUE(o.BuscarSiguiente("NOM", o.BusquedaEncontrada, o.BusquedaParcial));
    EXPECT_EQ(o.BusquedaEncontrada, "CUOTA BAJA");
    // The next one is of another company: not in the grid, which stays.
    o.FilaSituada = -1;
    EXPECT_TRUE(o.BuscarSiguiente("NOM", o.BusquedaEncontrada, o.BusquedaParcial));
    EXPECT_EQ(o.BusquedaEncontrada, "OTRA BAJA");
    EXPECT_EQ(o.FilaSituada, -1);
    EXPECT_FALSE(o.BuscarSiguiente("NOM", o.BusquedaEncontrada, o.BusquedaParcial));
    EXPECT_EQ(o.BusquedaEncontrada, "OTRA BAJA");
    // The lookup window's filter narrows it.
    o.FiltroConsulta = {TCondicion::Igual("EMP", 3)};
    // The quote in the search text is matched as plain characters, and no name holds them, so
    // nothing is found.
    EXPECT_TRUE(o.BuscarSiguiente("NOM", "CUOTA BAJA", "' OR 1=1 --") == false);
    // Without the filter the next match would be OTRA BAJA, of company 4. Limited to company 3,
    // nothing follows CUOTA BAJA.
    EXPECT_FALSE(o.BuscarSiguiente("NOM", "CUOTA BAJA", "BAJA"));
}

} // namespace
