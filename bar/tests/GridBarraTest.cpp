// The bar's grid over file 5 on SQLite and Firebird: the empty first form,
// the narrowing to the leading keys as they are typed, the order, a lookup
// column joined from file 1, the extra filter and the click on a row.

#include "bar/LogicaBarra.h"
#include "bar/ModeloGrid.h"

#include "data/AccesoDatos.h"
#include "data/ErrorDatos.h"
#include "data/tests/Motores.h"
#include "platform/Dialogos.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace pruebas;

template <typename M> class Grid : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {3}, {"NOM"}, {"ALFA SL"}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {4}, {"NOM"}, {"O'NEIL SA"}));
        const struct {
            int ano, emp;
            const char* per;
            double imp;
        } filas[] = {{2025, 3, "2T", 200}, {2025, 3, "1T", 100}, {2025, 4, "1T", 50},
                     {2024, 3, "4T", 400}, {2025, 3, "3T", 300}};
        for (const auto& f : filas)
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {f.ano, f.emp, f.per}, {"NOM", "IMP"},
                                                          {QString("M%1").arg(f.per), f.imp}));
        for (const char* campo : {"ANO", "EMP", "PER", "NOM", "IMP"}) {
            auto c = std::make_unique<TLogicaEntrada>();
            c->Barra = 1;
            c->Field = campo;
            c->SetTipo(QString(campo) == "PER" || QString(campo) == "NOM" ? TEntradaTipo::Texto
                       : QString(campo) == "IMP"                         ? TEntradaTipo::Importe
                                                                         : TEntradaTipo::Entero);
            c->LocalizadorBarra = [this](int) -> TBarraControles* { return &barra; };
            barra.AnadirControl(c.get());
            campos.push_back(std::move(c));
        }
        barra.Fichero = 5;
        barra.SetCampoClave(1, campos[0].get());
        barra.SetCampoClave(2, campos[1].get());
        barra.SetCampoClave(3, campos[2].get());
        barra.TieneGrid = true;
        barra.ColumnasGrid = {"PER", "NOM", "IMP", "NOM_1_EMP"};
        barra.ColumnaOrdenacion = 1;
    }
    QStringList Periodos() {
        QStringList r;
        TModeloGrid* m = barra.ModeloGrid();
        while (m->canFetchMore())
            m->fetchMore();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->Valor(i, "PER").toString();
        return r;
    }
    void Teclear(int i, const QString& t) {
        campos[i]->Entrar();
        campos[i]->EdicionCambiada(t);
        campos[i]->Salir();
    }
    platform::DialogosGuion dialogos;
    TLogicaBarra barra{1};
    std::vector<std::unique_ptr<TLogicaEntrada>> campos;
};
TYPED_TEST_SUITE(Grid, MotoresTodos, NombresMotores);

TYPED_TEST(Grid, SeAcotaALasClavesTecleadasYSeOrdena) {
    this->barra.Inicializar();
    EXPECT_EQ(this->barra.ModeloGrid()->rowCount(), 0); // first form: no year yet
    this->Teclear(0, "2025");
    EXPECT_EQ(this->Periodos(), QStringList{}); // three keys: key 1 alone does not narrow
    this->Teclear(1, "3");
    EXPECT_EQ(this->Periodos(), (QStringList{"1T", "2T", "3T"}));
    TModeloGrid* m = this->barra.ModeloGrid();
    EXPECT_EQ(m->Valor(0, "NOM_1_EMP").toString(), "ALFA SL");
    EXPECT_EQ(m->Valor(0, "ANO").toInt(), 2025); // a key the grid does not show is selected
    this->barra.Descendente = true;
    this->barra.ActualizarGrid();
    EXPECT_EQ(this->Periodos(), (QStringList{"3T", "2T", "1T"}));
    this->barra.AnadirFiltroTabla({TCondicion::Comparar("IMP", TOperador::Mayor, 150.0)});
    EXPECT_EQ(this->Periodos(), (QStringList{"3T", "2T"}));
    this->barra.AnadirFiltroTabla({});
    EXPECT_EQ(this->Periodos().size(), 3);
}

TYPED_TEST(Grid, ClicEnUnaFilaLeeSuRegistro) {
    this->barra.Inicializar();
    this->Teclear(0, "2025");
    this->Teclear(1, "3");
    ASSERT_EQ(this->Periodos().size(), 3);
    this->barra.EntradaenGrid(1);
    EXPECT_EQ(this->campos[2]->Text(), "2T");
    EXPECT_EQ(this->campos[3]->Text(), "M2T");
    EXPECT_EQ(this->campos[4]->Text(), "200,00"); // the set is in euros
    EXPECT_FALSE(this->barra.Insertar);
    EXPECT_EQ(this->barra.FilaGrid, 1);
}

// A record far down the grid is read and found in it without the rows
// before it being read into memory.
TYPED_TEST(Grid, UnRegistroLejanoSeSituaSinLeerLasFilasDeAntes) {
    {
        TTransaccion t(this->entorno.conexion());
        for (int e = 1000; e < 2000; ++e)
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2023, e, "1T"}, {"NOM"}, {"LEJOS"}));
        t.Confirmar();
    }
    this->barra.VisualizarTodos = true;
    this->barra.Inicializar();
    this->barra.AcotarFichero(1);
    TModeloGrid* m = this->barra.ModeloGrid();
    ASSERT_EQ(m->rowCount(), TModeloGrid::kFilasPorBloque);
    // Ordered by period, then by the keys: 2023's are the first thousand.
    this->Teclear(0, "2023");
    this->Teclear(1, "1999");
    this->Teclear(2, "1T");
    EXPECT_FALSE(this->barra.Insertar);
    EXPECT_EQ(this->barra.FilaGrid, 999);
    EXPECT_LE(m->FilasRetenidas(), 2 * TModeloGrid::kFilasPorBloque);
    EXPECT_EQ(m->Valor(999, "EMP").toInt(), 1999);
    EXPECT_EQ(m->Valor(998, "EMP").toInt(), 1998);
    m->fetchMore();
    EXPECT_EQ(m->rowCount(), 1005);
    EXPECT_EQ(m->Valor(1000, "EMP").toInt(), 3);
}

TYPED_TEST(Grid, ValoresConApostrofeVanComoParametros) {
    this->barra.Inicializar();
    this->barra.ColumnasGrid = {"PER", "NOM"};
    this->barra.AnadirFiltroTabla({TCondicion::Igual("NOM", "M1T' OR '1'='1")});
    EXPECT_EQ(this->Periodos(), QStringList{});
    this->barra.ActualizarGrid();
}

} // namespace

namespace {

TYPED_TEST(Grid, BarraDeConsultaConvierteLasTeclas) {
    this->barra.BarraConsulta = true;
    this->barra.Inicializar();
    this->Teclear(0, "2025");
    this->Teclear(1, "3");
    QList<int> funciones;
    this->barra.OnFuncion = [&](int f) { funciones << f; };
    for (int vk : std::initializer_list<int>{65, 53, 101, kVkPunto, kVkF12, kVkEnie, kVkEspacio, kVkIzquierda})
        this->barra.SetOnTeclado(vk, false);
    EXPECT_EQ(funciones, (QList<int>{65, 53, 53, 46, 123, 209, 32, 41}));
    this->barra.SetOnTeclado(kVkFin, false);
    EXPECT_EQ(this->barra.FilaGrid, 2);
    this->barra.SetOnTeclado(kVkInicio, false);
    this->barra.SetOnTeclado(kVkIntro, false); // takes the first row
    EXPECT_EQ(this->campos[2]->Text(), "1T");
    EXPECT_FALSE(this->barra.Insertar);
}

} // namespace

namespace {

// An error of the engine opening the grid reaches the caller and leaves the
// bar not initialised: the next call sets it up again and opens the grid.
TYPED_TEST(Grid, UnaPreparacionFallidaSeRepiteEnLaLlamadaSiguiente) {
    this->barra.ColumnasGrid = {"PER", "NOEXISTE"};
    EXPECT_THROW(this->barra.Inicializar(), TErrorDatos);
    EXPECT_FALSE(this->barra.Inicializado);
    this->barra.ColumnasGrid = {"PER", "NOM"};
    this->barra.Inicializar();
    EXPECT_TRUE(this->barra.Inicializado);
    EXPECT_GT(this->barra.ModeloGrid()->columnCount(), 0); // the grid is open
    this->Teclear(0, "2025");
    this->Teclear(1, "3");
    EXPECT_EQ(this->Periodos(), (QStringList{"1T", "2T", "3T"}));
}

} // namespace
