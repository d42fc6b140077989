// The record lookup window over the companies file on SQLite and Firebird:
// the column list, the sort, the incremental search with its pause, the text
// filters (bound values only), Enter and Esc.

#include "controls/LogicaConsulta.h"
#include "controls/VentanaConsulta.h"
#include "controls/tests/Capturas.h"

#include "data/tests/Motores.h"
#include "platform/Dialogos.h"

#include <QTableView>
#include <gtest/gtest.h>

// GoogleTest finds PrintTo through the namespace of its argument, so the overload has to stand
// where QString itself is declared. The two Qt macros open and close that namespace when Qt was
// built inside one, and expand to nothing otherwise. With it a failed comparison prints the text
// in quotes and not its separate characters.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using namespace pruebas;

// An item is read as a name with an optional width and title in brackets. A negative width comes
// back as Anchura 0 with Oculta set, while a bare "COD" also has width 0 but is not hidden, so
// whether a column is hidden has to be read from the flag and never from the width.
TEST(ListaColumnas, FormasDeLosElementos) {
    const struct {
        const char* lista;
        const char* campo;
        int anchura;
        bool oculta;
        const char* titulo;
    } casos[] = {
        {"COD(1)", "COD", 1, false, ""},
        {"COD(-1)", "COD", 0, true, ""},
        {"COD(60/Código)", "COD", 60, false, "Código"},
        {"COD(1/)", "COD", 0, false, ""}, // "1/" read whole: not a number
        {"COD", "COD", 0, false, ""},
        {" NOM (300/Descripción) ", "NOM", 300, false, "Descripción"},
        {"NIF(100/N.I.F.)", "NIF", 100, false, "N.I.F."},
    };
    for (const auto& c : casos) {
        const auto l = LeerListaColumnas(QString::fromUtf8(c.lista));
        // The size is asserted, not just expected, because l[0] is read right after and an empty
        // list would be indexed out of range.
        ASSERT_EQ(l.size(), 1) << c.lista;
        EXPECT_EQ(l[0].Campo, QString::fromUtf8(c.campo)) << c.lista;
        EXPECT_EQ(l[0].Anchura, c.anchura) << c.lista;
        EXPECT_EQ(l[0].Oculta, c.oculta) << c.lista;
        EXPECT_EQ(l[0].Titulo, QString::fromUtf8(c.titulo)) << c.lista;
    }
    EXPECT_EQ(LeerListaColumnas("COD(60/Código),COMPLE(400/Empresa),NIF(100/N.I.F.),").size(), 3);
    // The list is cut at twenty columns without an error: C0 to C24 go in and only 20 come back.
    QStringList muchas;
    for (int i = 0; i < 25; ++i)
        muchas << QString("C%1").arg(i);
    EXPECT_EQ(LeerListaColumnas(muchas.join(',')).size(), 20);
}

// A width in the item wins over the catalogue (NOM stays at 300), and an item without one gets a
// width that follows the field's type: 50 for COD, 100 for IMP. Title and view code are filled in
// from the catalogue at the same time.
TEST(ListaColumnas, AnchurasPorTipoDelCatalogo) {
    TFichero f;
    f.AnadirCampo("COD", "Código", 2, true, 0, 1);
    f.AnadirCampo("NOM", "Nombre", 1, false, 40, 2);
    f.AnadirCampo("IMP", "Importe", 14, false, 0, 3);
    f.AnadirCampo("OBS", "Notas", 11, false, 0, 4);
    f.AnadirCampo("FEC", "Fecha", 4, false, 0, 5);
    auto l = LeerListaColumnas("COD,NOM(300),IMP,OBS(200),FEC,OTRO");
    CompletarColumnas(l, &f);
    EXPECT_EQ(l[0].Anchura, 50);
    EXPECT_EQ(l[0].Titulo, "Código");
    EXPECT_EQ(l[1].Anchura, 300);
    EXPECT_EQ(l[2].Anchura, 100);
    EXPECT_EQ(l[2].CodigoVista, "M");
    EXPECT_TRUE(l[3].Oculta); // a memo is hidden whatever the item says
    EXPECT_EQ(l[4].CodigoVista, "F");
    EXPECT_TRUE(l[5].Oculta); // not in the catalogue and no width given
}

// The heights of 20 and 30 records, 455 and 645, both equal 19 a record plus 75. Five records
// would give 170 by that sum, yet 300 is expected, so there is a lower bound. Forty would need 835
// and stop at 694 on a 900 screen, which is where the scroll bar appears. An explicit grid height
// of 420 is taken as given, but 1000 on a 700 screen comes down to 532.
TEST(ListaColumnas, AlturaDeLaVentana) {
    const struct {
        int tipo, registros, alturaGrid, pantalla, altura;
        bool barra;
    } casos[] = {
        {11, 5, 0, 900, 300, false},  {12, 5, 0, 900, 694, true},  {11, 20, 0, 900, 455, false},
        {11, 40, 0, 900, 694, true},  {11, 5, 420, 900, 420, true}, {11, 5, 1000, 700, 532, true},
        {13, 100, 0, 1200, 950, true}, {1, 30, 0, 1200, 645, false},
    };
    for (const auto& c : casos) {
        const TAlturaConsulta a = CalcularAlturaConsulta(c.tipo, c.registros, c.alturaGrid, c.pantalla);
        EXPECT_EQ(a.Altura, c.altura) << c.tipo << " " << c.registros;
        EXPECT_EQ(a.BarraVertical, c.barra) << c.tipo << " " << c.registros;
    }
}

// A clock the test moves by hand, in milliseconds, so the search pause needs no real waiting. The
// function it hands out keeps a pointer to this object, which therefore must outlive every copy of
// it and stay in place; the fixture declares reloj before propia, so the logic is destroyed first.
class RelojPrueba {
public:
    qint64 ahora = 1000;
    std::function<qint64()> funcion() {
        return [this] { return ahora; };
    }
};

// Each test runs once per engine type of the suite. The tests write this-> because the base class
// depends on M and its members are not found by a plain name.
template <typename M> class Consulta : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        anterior = platform::instalarDialogos(&dialogos);
        // These seven rows are the base of every count below (7, 2007) and their names carry the
        // cases: "12", "120" and "2" tell a prefix search from a numeric one, and O'NEIL puts an
        // apostrophe into stored data.
        const struct {
            int emp;
            const char* nom;
            const char* nif;
        } filas[] = {{1, "ALFA SL", "B1"},      {2, "ALBA SA", "A2"},   {3, "BETA CB", "E3"},
                     {4, "O'NEIL SA", "A4"},    {5, "12 MESES SL", "B5"}, {6, "2 HERMANOS", "B6"},
                     {7, "120 GRADOS SA", "A7"}};
        for (const auto& f : filas)
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {f.emp}, {"NOM", "NIF"},
                                                          {QString(f.nom), QString(f.nif)}));
        propia = std::make_unique<TLogicaConsulta>(AccesoDatos());
        L().Fichero = 1;
        L().Campos = QString::fromUtf8("EMP(50/Código),NOM(300/Descripción),NIF(100/N.I.F.)");
        L().CampoClavePrimera = "EMP";
        L().Reloj = reloj.funcion();
    }
    void TearDown() override {
        // The dialogs object is a member of this fixture, so the earlier service is put back
        // before the fixture goes away; otherwise the platform would keep a pointer to a destroyed
        // object.
        platform::instalarDialogos(anterior);
        TPruebaMotor<M>::TearDown();
    }
    QStringList Columna(int c) {
        QStringList r;
        for (int f = 0; f < L().NumeroFilas(); ++f)
            r << L().Texto(f, c);
        return r;
    }
    QString Actual() { return L().Texto(L().FilaActual(), 1); }

    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
    RelojPrueba reloj;
    std::unique_ptr<TLogicaConsulta> propia;
    TLogicaConsulta& L() { return *propia; }
};
TYPED_TEST_SUITE(Consulta, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Consulta, OrdenaPorLaColumnaPulsadaYConservaLaFila) {
    auto& l = this->L();
    // Columna counts from 1 while Ordenar and ColumnaOrden count from 0: 2 here opens the list
    // sorted by NOM, which ColumnaOrden later reports as 1.
    l.Columna = 2;
    ASSERT_TRUE(l.Abrir());
    EXPECT_EQ(this->Columna(1).first(), "12 MESES SL");
    EXPECT_EQ(l.AnchuraVentana(), 50 + 300 + 100 + 40);
    // The row is found by its position in the name order, and after the sort by NIF the same
    // record is the last one (E3). Actual() still naming it shows that the record is kept and not
    // the row number.
    l.PonerFilaActual(this->Columna(1).indexOf("BETA CB"));
    l.Ordenar(2); // NIF
    EXPECT_EQ(this->Columna(2), (QStringList{"A2", "A4", "A7", "B1", "B5", "B6", "E3"}));
    EXPECT_EQ(this->Actual(), "BETA CB");
    l.OrdenarAnterior();
    EXPECT_EQ(l.ColumnaOrden(), 1);
    EXPECT_EQ(this->Columna(1).first(), "12 MESES SL");
}

TYPED_TEST(Consulta, BusquedaIncrementalConPausa) {
    auto& l = this->L();
    l.Columna = 2;
    ASSERT_TRUE(l.Abrir());
    EXPECT_TRUE(l.Tecla('1'));
    // Gaps of 300 ms keep the search text growing, 1, 12, 120, and only the full "120" leads past
    // "12 MESES SL".
    this->reloj.ahora += 300;
    EXPECT_TRUE(l.Tecla('2'));
    this->reloj.ahora += 300;
    EXPECT_TRUE(l.Tecla('0'));
    EXPECT_EQ(this->Actual(), "120 GRADOS SA");
    this->reloj.ahora += 2500; // the pause empties the search text
    EXPECT_TRUE(l.Tecla('b'));
    EXPECT_EQ(l.CadenaCaracteres(), "b");
    EXPECT_EQ(this->Actual(), "BETA CB");
    // With the text not emptied this key would search "b2", which no name starts with. Alone, "2"
    // finds "2 HERMANOS" and not the names that merely contain a 2.
    this->reloj.ahora += 2001;
    EXPECT_TRUE(l.Tecla('2'));
    EXPECT_EQ(this->Actual(), "2 HERMANOS");
    // Sorted by the integer code only digits search.
    l.Ordenar(0);
    // The clock has not moved since the last "2", yet the next "4" finds record 4. Neither the
    // text searched in the former column nor the refused letter may remain, or "24" would match
    // nothing.
    EXPECT_FALSE(l.Tecla('A'));
    EXPECT_TRUE(l.Tecla('4'));
    EXPECT_EQ(this->Actual(), "O'NEIL SA");
}

TYPED_TEST(Consulta, FiltroDeTextoConValoresLigados) {
    auto& l = this->L();
    ASSERT_TRUE(l.Abrir());
    // The second argument false searches every column, true only the sorted one. Case is ignored,
    // and filters add up: each one narrows the rows the earlier ones left, and QuitarFiltro takes
    // off just the last.
    ASSERT_TRUE(l.AnadirFiltro("sa", false));
    EXPECT_EQ(this->Columna(1), (QStringList{"ALBA SA", "O'NEIL SA", "120 GRADOS SA"}));
    ASSERT_TRUE(l.AnadirFiltro("'N", false)); // an apostrophe is only text
    EXPECT_EQ(this->Columna(1), QStringList{"O'NEIL SA"});
    // The condition holds key values, never the typed text.
    const TSentencia s = AccesoDatos().SentenciaConsulta(1, {"EMP", "EMP", 0, l.CondicionActual()});
    EXPECT_FALSE(s.texto.contains("'N"));
    EXPECT_FALSE(s.valores.contains(QVariant("'N")));
    ASSERT_TRUE(l.QuitarFiltro());
    EXPECT_EQ(this->Columna(1).size(), 3);
    // Hostile text: nothing passes, the listing is empty, the table intact.
    ASSERT_TRUE(l.AnadirFiltro("' OR 1=1; DROP TABLE \"001001\" --", false));
    EXPECT_EQ(l.NumeroFilas(), 0);
    ASSERT_TRUE(l.QuitarFiltro());
    // The first removal undid the hostile text and this one undoes "sa". All seven rows are back,
    // so the table was not harmed; a third removal has nothing to undo and returns false.
    ASSERT_TRUE(l.QuitarFiltro());
    EXPECT_EQ(l.NumeroFilas(), 7);
    EXPECT_FALSE(l.QuitarFiltro());
    EXPECT_FALSE(l.AnadirFiltro("   ", false));
    // Only the sort column: "A" in the code column passes nothing.
    ASSERT_TRUE(l.AnadirFiltro("A4", true));
    EXPECT_EQ(l.NumeroFilas(), 0);
    l.Ordenar(2);
    ASSERT_TRUE(l.QuitarFiltro());
    ASSERT_TRUE(l.AnadirFiltro("A4", true));
    EXPECT_EQ(this->Columna(1), QStringList{"O'NEIL SA"});
}

TYPED_TEST(Consulta, VeintiunFiltrosYFiltroDemasiadoGenerico) {
    auto& l = this->L();
    ASSERT_TRUE(l.Abrir());
    for (int i = 0; i < 21; ++i)
        ASSERT_TRUE(l.AnadirFiltro("S", false));
    // The twenty-first filter still returns true but is not added. Six of the seven rows hold an
    // S; BETA CB is the one without.
    EXPECT_EQ(l.NumeroFiltros(), 20);
    EXPECT_EQ(l.NumeroFilas(), 6);
    for (int e = 10; e < 270; ++e)
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {e}, {"NOM"}, {QString("X%1").arg(e)}));
    // Opening again drops the twenty filters. If they still applied, no row would be left for "x",
    // since none of the six names with an S contains one.
    ASSERT_TRUE(l.Abrir());
    this->dialogos.limpiar();
    ASSERT_TRUE(l.AnadirFiltro("x", false));
    // 260 names, X10 to X269, match, and the listing stops at 250 with a single notice. The
    // dialogs were cleared before the filter so that only its own notice is counted.
    EXPECT_EQ(l.NumeroFilas(), 250);
    ASSERT_EQ(this->dialogos.llamadas().size(), 1);
    EXPECT_EQ(this->dialogos.llamadas()[0].linea1, QString::fromUtf8("Filtro demasiado genérico"));
}

// A large table: opening, sorting, searching and filtering hold a few pages,
// not the table; the row kept current after a sort is found by the engine.
TYPED_TEST(Consulta, UnaTablaGrandeSeLeePorPaginas) {
    {
        // The 2000 rows go in under one transaction confirmed at the end. NIF runs against the
        // code, 4000 - e, so the last record by code is the first of the N values.
        TTransaccion t(this->entorno.conexion());
        for (int e = 1000; e < 3000; ++e)
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {e}, {"NOM", "NIF"},
                                                          {QString("Z%1").arg(e), QString("N%1").arg(4000 - e)}));
        t.Confirmar();
    }
    auto& l = this->L();
    const int limite = TFilasPaginadas::kPaginasRetenidas * TFilasPaginadas::kFilasPorPagina;
    ASSERT_TRUE(l.Abrir());
    ASSERT_EQ(l.NumeroFilas(), 2007);
    EXPECT_LE(l.FilasRetenidas(), TFilasPaginadas::kFilasPorPagina);
    EXPECT_EQ(l.Texto(2006, 0), "2999");
    l.PonerFilaActual(2006);
    l.Ordenar(2); // NIF: record 2999 has N1001, the first of the N's
    // The record moves from row 2006 to row 7, right behind the seven short NIF values, far from
    // the page that was loaded.
    EXPECT_EQ(l.Texto(l.FilaActual(), 0), "2999");
    EXPECT_LE(l.FilasRetenidas(), limite);
    l.Ordenar(1); // NOM
    for (QChar c : QString("Z25"))
        EXPECT_TRUE(l.Tecla(c));
    // The clock stands still during the three keys, so they form "Z25", and the first name with
    // that prefix is Z2500.
    EXPECT_EQ(l.Texto(l.FilaActual(), 1), "Z2500");
    EXPECT_LE(l.FilasRetenidas(), limite);
    ASSERT_TRUE(l.AnadirFiltro("Z2999", false));
    EXPECT_EQ(l.NumeroFilas(), 1);
    EXPECT_EQ(l.Texto(0, 1), "Z2999");
}

TYPED_TEST(Consulta, IntroDevuelveLaFilaEscNoCambiaNada) {
    TFormularioConsulta f(AccesoDatos());
    f.Logica.Fichero = 1;
    f.Logica.Campos = this->L().Campos;
    f.Logica.CampoClavePrimera = "EMP";
    f.Logica.Columna = 2;
    f.Logica.CodigoLeido = 3;
    // Execute hands its window to this function, which plays the user. It moves to another row
    // before pressing Esc, so a code taken from the current row instead of an accepted one would
    // show up.
    TFormularioConsulta::Guion = [](TVentanaConsulta& v) {
        v.TablaDatos->setCurrentIndex(v.TablaDatos->model()->index(4, 1));
        v.Tecla(Qt::Key_Escape, {});
    };
    EXPECT_FALSE(f.Execute());
    EXPECT_EQ(f.Logica.CodigoLeido.toInt(), 3); // the caller's code stays
    TFormularioConsulta::Guion = [](TVentanaConsulta& v) {
        v.resize(v.width(), 240);
        v.Tecla('o', "o"); // incremental search on the sorted column
        v.Tecla('\'', "'");
        GuardarCaptura(&v, "consulta");
        v.Tecla(Qt::Key_Return, {});
    };
    EXPECT_TRUE(f.Execute());
    // Guion is static and would go on driving the windows of later tests, so it is cleared once
    // the last Execute is done.
    TFormularioConsulta::Guion = nullptr;
    EXPECT_EQ(f.Logica.CodigoLeido.toInt(), 4);
    EXPECT_EQ(f.Logica.Codigo1.toInt(), 4);
    EXPECT_EQ(f.Logica.Codigo2.toString(), "O'NEIL SA");
    EXPECT_EQ(f.Logica.Columna, 2);
}

} // namespace
