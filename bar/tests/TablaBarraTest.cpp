// The data grid TTabla as a bar's grid, on the set's SQLite database and on
// Firebird: its display codes over the bar's rows (option texts, amounts,
// zero-padded numbers, a description looked up in another file, a joined
// lookup column), one statement per page for the looked-up descriptions
// however many cells are drawn, title clicks that sort (also by a lookup
// column) and search, a row click that reads the record, and the multiple
// selection kept by reads and started again by a new record.

#include "bar/BarraQt.h"
#include "bar/OrdenGrid.h"
#include "bar/tests/CamposVentana.h"
#include "bar/tests/ConjuntoComun.h"
#include "bar/tests/ListaBotones.h"
#include "bar/tests/VentanaModelos.h"

#include "app/TablasMemoria.h"
#include "controls/CodigosGrid.h"
#include "controls/Tabla.h"
#include "controls/VentanasBusqueda.h"
#include "controls/tests/Capturas.h"
#include "data/AccesoDatos.h"
#include "data/FicherosMemoria.h"
#include "data/TablaFicheros.h"
#include "data/tests/Motores.h"
#include "platform/ClientDataSet.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace pruebas;

constexpr int kLineas = 40;

// A window over the lines of file 10 as records of their own.
class VentanaTabla : public QWidget {
public:
    TBarra* Barra1;
    TEntrada *Ano, *Emp, *Per, *Lin, *Imp;
    TTabla* Tabla1;

    VentanaTabla() {
        resize(720, 330);
        Barra1 = new TBarra(1, this);
        const TClavesLineas claves = CamposClavesLineas(this, 1);
        Ano = claves.Ano;
        Emp = claves.Emp;
        Per = claves.Per;
        Lin = claves.Lin;
        Imp = CampoDeBarra(this, 1, "IMP", "Importe", TEntradaTipo::Importe, {10, 162});
        Tabla1 = new TTabla(this);
        Tabla1->setObjectName("Tabla1");
        Tabla1->SetLineas(15);
        Tabla1->setGeometry(195, 50, 520, Tabla1->height());
        TLogicaBarra& b = Barra1->Logica();
        b.Fichero = 10;
        b.ColumnasGrid = {"LIN", "CLI", "NOM_1_CLI", "TIP", "IMP"};
        b.TitulosGrid = {"Línea", "Cliente", "Nombre", "Tipo", "Importe"};
        Barra1->SetGrid(Tabla1);
        // The client's name a second time, looked up per page by its code.
        Tabla1->Columnas = "0,E3,1,C(1-NOM),3,O7,4,M1";
        Barra1->VincularCampos();
        b.SetCampoClave(1, &Ano->Logica());
        b.SetCampoClave(2, &Emp->Logica());
        b.SetCampoClave(3, &Per->Logica());
        b.SetCampoClave(4, &Lin->Logica());
        b.CampoFoco = &Imp->Logica();
        b.Inicializar();
    }

    QString Fila(int f) {
        QStringList celdas;
        for (int c = 0; c < Tabla1->model()->columnCount(); ++c)
            celdas << Tabla1->TextoCelda(Tabla1->model()->index(f, c));
        return celdas.join('|');
    }
    void ClicTitulo(int columna) {
        QHeaderView* h = Tabla1->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(columna) + 5, h->height() / 2));
    }
};

template <typename M> class TablaDeBarra : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        AnadirLineasPeriodo(Catalogo(), this->entorno.tipo() == 10);
        ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), Catalogo(), 10));
        TAplicacion& a = this->entorno.app();
        a.Moneda = MoEuros;
        a.Opciones[6 * 24 + 1] = "Entrega";
        a.Opciones[6 * 24 + 2] = "Devolución";
        // Five clients named backwards, so that the name orders them the
        // other way round.
        for (int c = 1; c <= 5; ++c)
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {c}, {"NOM"}, {QString("CLIENTE %1").arg(QChar('F' - c))}));
        for (int l = 1; l <= kLineas; ++l)
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(10, {2025, 3, "1T", l}, {"CLI", "TIP", "IMP"},
                                                          {(l - 1) % 5 + 1, l % 2 + 1, l * 1.5}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(10, {2025, 3, "2T", 1}, {"CLI", "IMP"}, {1, 5.0}));
        // A search prompt nobody expects fails the test instead of waiting.
        TFormularioBusqueda::Guion = [](TFormularioBusqueda&) {
            ADD_FAILURE() << "search prompt";
            return false;
        };
    }
    static void Activar(QWidget* w) {
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void Teclear(TEntrada* e, const QString& texto) {
        Enfocar(e);
        TeclearYSalir(e->Edicion, texto);
    }
    void Abrir(VentanaTabla& v) {
        Teclear(v.Ano, "2025");
        Teclear(v.Emp, "3");
        Teclear(v.Per, "1T");
    }
    void TearDown() override {
        TFormularioBusqueda::Guion = nullptr;
        TPruebaMotor<M>::TearDown();
    }
    platform::DialogosGuion dialogos;
};
TYPED_TEST_SUITE(TablaDeBarra, MotoresTodos, NombresMotores);

TYPED_TEST(TablaDeBarra, CodigosYBusquedasPorPagina) {
    VentanaTabla v;
    ASSERT_NO_FATAL_FAILURE(this->Activar(&v));
    // A bar of several keys starts with an empty grid; with four keys the
    // year alone narrows nothing, year and company show both periods.
    EXPECT_EQ(v.Tabla1->model()->rowCount(), 0);
    this->Teclear(v.Ano, "2025");
    EXPECT_EQ(v.Tabla1->model()->rowCount(), 0);
    this->Teclear(v.Emp, "3");
    EXPECT_EQ(v.Tabla1->model()->rowCount(), kLineas + 1);
    this->Abrir(v);
    ASSERT_EQ(v.Tabla1->model()->rowCount(), kLineas);
    // Drawing every cell of the page, twice, asks for the names once (the
    // rows are read again for the sort column, and so are the names).
    v.ClicTitulo(1);
    const int antes = v.Barra1->CacheGrid()->Consultas();
    v.grab();
    v.grab();
    EXPECT_EQ(v.Barra1->CacheGrid()->Consultas() - antes, 1);
    v.ClicTitulo(0); // back to the line order
    v.grab();
    EXPECT_EQ(v.Barra1->CacheGrid()->Consultas() - antes, 2);
    EXPECT_EQ(v.Fila(0), "001|CLIENTE E|CLIENTE E|Devolución|1,50");
    EXPECT_EQ(v.Fila(1), "002|CLIENTE D|CLIENTE D|Entrega|3,00");
    GuardarCaptura(&v, "tabla_barra");
    // Every row of the table read (even the ones below the page) costs one
    // more statement per page, not one per row.
    for (int f = 0; f < kLineas; ++f)
        v.Fila(f);
    EXPECT_LE(v.Barra1->CacheGrid()->Consultas() - antes, 3);
    EXPECT_EQ(v.Fila(kLineas - 1), "040|CLIENTE A|CLIENTE A|Entrega|60,00");

    // A title click sorts by the joined name; the rows are read again and
    // so are their names.
    v.ClicTitulo(2);
    EXPECT_EQ(v.Barra1->Logica().ColumnaOrdenacion, 3);
    EXPECT_EQ(v.Tabla1->ColumnaOrdenacion, 2);
    EXPECT_TRUE(v.Fila(0).contains("|CLIENTE A|"));
    EXPECT_TRUE(v.Fila(kLineas - 1).contains("|CLIENTE E|"));
    // A second click on it searches.
    TFormularioBusqueda::Guion = [](TFormularioBusqueda& f) {
        f.Busqueda = "CLIENTE C";
        return true;
    };
    v.ClicTitulo(2);
    EXPECT_EQ(v.Barra1->Logica().ColumnaOrdenacion, 3);
    ASSERT_TRUE(v.Tabla1->currentIndex().isValid());
    EXPECT_TRUE(v.Fila(v.Tabla1->currentIndex().row()).contains("|CLIENTE C|"));
    // A row click reads its record.
    v.ClicTitulo(0);
    QTest::mouseClick(v.Tabla1->viewport(), Qt::LeftButton, {},
                      v.Tabla1->visualRect(v.Tabla1->model()->index(3, 1)).center());
    EXPECT_EQ(v.Lin->Edicion->text(), "4");
    EXPECT_EQ(v.Imp->Edicion->text(), "6,00");
    EXPECT_FALSE(v.Barra1->Logica().Insertar);
}

TYPED_TEST(TablaDeBarra, UnaBarraDeUnaClaveMuestraTodasLasFilas) {
    QWidget ventana;
    auto* barra = new TBarra(1, &ventana);
    auto* codigo = CampoDeBarra(&ventana, 1, "EMP", "Código", TEntradaTipo::Entero, {10, 50});
    auto* tabla = new TTabla(&ventana);
    TLogicaBarra& b = barra->Logica();
    b.Fichero = 1;
    b.ColumnasGrid = {"EMP", "NOM"};
    barra->SetGrid(tabla);
    barra->VincularCampos();
    b.SetCampoClave(1, &codigo->Logica());
    b.Inicializar();
    EXPECT_EQ(tabla->model()->rowCount(), 5);
}

TYPED_TEST(TablaDeBarra, CadaLecturaEmpiezaLaSeleccionMultiple) {
    VentanaTabla v;
    TMultiseleccion& m = v.Tabla1->ConfigurarMultiseleccion;
    m.SetSiMultiseleccion(true);
    m.SetCamposClave({"LIN"});
    ASSERT_NO_FATAL_FAILURE(this->Activar(&v));
    this->Abrir(v);
    auto clic = [&](int fila, Qt::KeyboardModifiers teclas) {
        QTest::mouseClick(v.Tabla1->viewport(), Qt::LeftButton, teclas,
                          v.Tabla1->visualRect(v.Tabla1->model()->index(fila, 0)).center());
    };
    clic(2, Qt::ControlModifier);
    clic(5, Qt::ControlModifier);
    ASSERT_EQ(m.NLineasSeleccionadas(), 2);
    EXPECT_EQ(m.LineasSeleccionadas[1][0].toInt(), 6);
    // Reading another record keeps it; a new record starts it again.
    EXPECT_EQ(v.Lin->Edicion->text(), "6");
    this->Teclear(v.Lin, "9");
    EXPECT_FALSE(v.Barra1->Logica().Insertar);
    EXPECT_EQ(m.NLineasSeleccionadas(), 2);
    this->Teclear(v.Lin, "99");
    EXPECT_TRUE(v.Barra1->Logica().Insertar);
    EXPECT_EQ(m.NLineasSeleccionadas(), 0);
}

} // namespace

namespace {

// A grid column looked up in a reference table built in memory (the months
// of file 901) is not joined in the grid's statement: it shows the bar's own
// column, and its description comes from the reference table.
TYPED_TEST(TablaDeBarra, UnaColumnaDeUnaTablaEnMemoriaSeDescribePorSuCodigo) {
    QWidget ventana;
    ventana.resize(620, 330);
    auto* barra = new TBarra(1, &ventana);
    const auto [ano, emp, per, lin] = CamposClavesLineas(&ventana, 1);
    auto* tabla = new TTabla(&ventana);
    tabla->setGeometry(195, 50, 420, 260);
    tabla->Columnas = "0,E3";
    TLogicaBarra& b = barra->Logica();
    b.Fichero = 10;
    b.ColumnasGrid = {"LIN", "NOM_901_LIN", "IMP"};
    b.TitulosGrid = {"Línea", "Mes", "Importe"};
    barra->SetGrid(tabla);
    barra->VincularCampos();
    b.SetCampoClave(1, &ano->Logica());
    b.SetCampoClave(2, &emp->Logica());
    b.SetCampoClave(3, &per->Logica());
    b.SetCampoClave(4, &lin->Logica());
    b.Inicializar();
    EXPECT_EQ(b.ColumnasGrid, (QStringList{"LIN", "LIN", "IMP"}));
    EXPECT_EQ(tabla->Columnas, "0,E3,1,C(901-NOM)");
    // A second initialisation finds the column converted already.
    b.Inicializar();
    EXPECT_EQ(tabla->Columnas, "0,E3,1,C(901-NOM)");

    ASSERT_NO_FATAL_FAILURE(this->Activar(&ventana));
    this->Teclear(ano, "2025");
    this->Teclear(emp, "3");
    this->Teclear(per, "1T");
    ASSERT_EQ(tabla->model()->rowCount(), kLineas);
    auto celda = [&](int fila, int columna) { return tabla->TextoCelda(tabla->model()->index(fila, columna)); };
    EXPECT_EQ(celda(0, 0), "001");
    EXPECT_EQ(celda(0, 1), "Enero");
    EXPECT_EQ(celda(11, 1), "Diciembre");
    EXPECT_EQ(celda(12, 1), ""); // line 13 is no month
    GuardarCaptura(&ventana, "tabla_barra_memoria");
    // A click on a row still reads its record.
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {},
                      tabla->visualRect(tabla->model()->index(2, 1)).center());
    EXPECT_EQ(lin->Edicion->text(), "3");
    EXPECT_FALSE(b.Insertar);
}

} // namespace

namespace {

// A window whose bar stands over the table "Cuentas" built in memory (keys
// group and code, a name) with three rows, registered under a lent file
// number; its bar saves and deletes.
struct VentanaMemoria {
    std::shared_ptr<platform::TClientDataSet> tabla;
    int numero = 0;
    QWidget ventana;
    TBarra* barra = nullptr;
    TEntrada *gru = nullptr, *cod = nullptr, *nom = nullptr;
    TTabla* grid = nullptr;

    void Construir() {
        QString error;
        tabla.reset(CrearFicheroMemoria("Cuentas", "I_GRU*,I_COD*,S60_NOM", &error).release());
        ASSERT_TRUE(tabla && tabla->Open()) << error.toStdString();
        const struct {
            int gru, cod;
            const char* nom;
        } filas[] = {{2, 1, "UNO DE DOS"}, {1, 2, "DOS DE UNO"}, {1, 1, "UNO DE UNO"}};
        for (const auto& f : filas) {
            ASSERT_TRUE(tabla->Append());
            tabla->FieldByName("GRU").SetValue(f.gru);
            tabla->FieldByName("COD").SetValue(f.cod);
            tabla->FieldByName("NOM").SetValue(QString(f.nom));
            ASSERT_TRUE(tabla->Post());
        }
        numero = AbrirFicheroClientDataSet(tabla, 2);
        ASSERT_NE(numero, 0);

        ventana.resize(620, 300);
        barra = new TBarra(1, &ventana);
        gru = CampoDeBarra(&ventana, 1, "GRU", "Grupo", TEntradaTipo::Entero, {10, 50});
        cod = CampoDeBarra(&ventana, 1, "COD", "Código", TEntradaTipo::Entero, {10, 78});
        nom = CampoDeBarra(&ventana, 1, "NOM", "Nombre", TEntradaTipo::Texto, {10, 106});
        grid = new TTabla(&ventana);
        grid->setGeometry(260, 50, 350, 240);
        TLogicaBarra& b = barra->Logica();
        b.Fichero = numero;
        b.ColumnasGrid = {"COD", "NOM"};
        b.TitulosGrid = {"Código", "Nombre"};
        barra->SetGrid(grid);
        barra->VincularCampos();
        b.SetCampoClave(1, &gru->Logica());
        b.SetCampoClave(2, &cod->Logica());
        b.CampoFoco = &nom->Logica();
        b.Botones = ListaBotones({"1*", "2*", "0*", "0*"}, {"Diskette*Grabar", "Borrado*Borrar"});
        barra->Construir();
        b.Inicializar();
        barra->Refrescar();
    }
    ~VentanaMemoria() {
        if (numero != 0)
            CerrarFicheroClientDataSet(numero);
    }
    QString Fila(int f) const {
        return grid->TextoCelda(grid->model()->index(f, 0)) + "|" +
               grid->TextoCelda(grid->model()->index(f, 1));
    }
    // The name of the row in memory, "(none)" when the row is not there.
    QString Nombre(int g, int c) const {
        return tabla->Locate("GRU;COD", QVariantList{g, c}) ? tabla->FieldByName("NOM").AsString()
                                                            : "(none)";
    }
};

// A bar over a table built in memory and registered under a lent file
// number: typing the first key lists its rows in the grid, a row click reads
// its record, and the save changes the row in memory, which the grid shows.
TYPED_TEST(TablaDeBarra, UnaBarraSobreUnaTablaEnMemoria) {
    ASSERT_NO_FATAL_FAILURE(PrepararConjuntoComun(this->entorno.app(), this->entorno.conexion(), 4));
    platform::ServicioDialogos* anterior = platform::instalarDialogos(&this->dialogos);
    VentanaMemoria v;
    ASSERT_NO_FATAL_FAILURE(v.Construir());
    TLogicaBarra& b = v.barra->Logica();
    ASSERT_NO_FATAL_FAILURE(this->Activar(&v.ventana));
    EXPECT_EQ(v.grid->model()->rowCount(), 0); // no group typed yet

    this->Teclear(v.gru, "1");
    ASSERT_EQ(v.grid->model()->rowCount(), 2);
    EXPECT_EQ(v.Fila(0), "1|UNO DE UNO");
    EXPECT_EQ(v.Fila(1), "2|DOS DE UNO");
    QTest::mouseClick(v.grid->viewport(), Qt::LeftButton, {},
                      v.grid->visualRect(v.grid->model()->index(1, 1)).center());
    EXPECT_EQ(v.cod->Edicion->text(), "2");
    EXPECT_EQ(v.nom->Edicion->text(), "DOS DE UNO");
    ASSERT_FALSE(b.Insertar);

    Enfocar(v.nom);
    TeclearYSalir(v.nom->Edicion, "DOS OTRO");
    QTest::mouseClick(v.barra->Iconos[1], Qt::LeftButton);
    EXPECT_TRUE(this->dialogos.avisos().isEmpty())
        << this->dialogos.avisos().join("; ").toStdString();
    EXPECT_EQ(v.Nombre(1, 2), "DOS OTRO");
    ASSERT_EQ(v.grid->model()->rowCount(), 2);
    EXPECT_EQ(v.Fila(1), "2|DOS OTRO");

    platform::instalarDialogos(anterior);
}

// The save and the delete of a row in memory go with their audit row: when
// that row cannot be written, the save or the delete is refused and the row
// in memory stays as it was (a changed row, a new one, a deleted one).
TYPED_TEST(TablaDeBarra, UnFalloDeLaAuditoriaDejaLaFilaEnMemoriaComoEstaba) {
    ASSERT_NO_FATAL_FAILURE(
        PrepararConjuntoComun(this->entorno.app(), this->entorno.conexion(), 4));
    platform::ServicioDialogos* anterior = platform::instalarDialogos(&this->dialogos);
    VentanaMemoria v;
    ASSERT_NO_FATAL_FAILURE(v.Construir());
    TLogicaBarra& b = v.barra->Logica();
    ASSERT_NO_FATAL_FAILURE(this->Activar(&v.ventana));
    {
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        ASSERT_TRUE(q.exec("DROP TABLE \"QBX015\"")) << q.lastError().text().toStdString();
        TablaFicheros().CerrarFichero(45015);
    }
    auto fallida = [&](const char* paso) {
        ASSERT_FALSE(this->dialogos.avisos().isEmpty()) << paso;
        EXPECT_TRUE(this->dialogos.avisos().last().startsWith(kGrabacionFallida) ||
                    this->dialogos.avisos().last().startsWith(kBorradoFallido))
            << paso << ": " << this->dialogos.avisos().last().toStdString();
        this->dialogos.limpiar();
    };

    // A changed row.
    this->Teclear(v.gru, "1");
    this->Teclear(v.cod, "2");
    ASSERT_FALSE(b.Insertar);
    this->Teclear(v.nom, "DOS CAMBIADO");
    QTest::mouseClick(v.barra->Iconos[1], Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(fallida("change"));
    EXPECT_EQ(v.Nombre(1, 2), "DOS DE UNO");
    EXPECT_EQ(v.tabla->RecordCount(), 3);

    // A new row (moving on from the unsaved change, as the question asks).
    this->Teclear(v.gru, "1");
    this->dialogos.responder({true});
    this->Teclear(v.cod, "7");
    ASSERT_TRUE(b.Insertar);
    this->Teclear(v.nom, "SIETE");
    QTest::mouseClick(v.barra->Iconos[1], Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(fallida("new"));
    EXPECT_EQ(v.Nombre(1, 7), "(none)");
    EXPECT_EQ(v.tabla->RecordCount(), 3);

    // A deleted row, the question answered yes.
    this->dialogos.responder({true});
    this->Teclear(v.gru, "2");
    this->Teclear(v.cod, "1");
    ASSERT_FALSE(b.Insertar);
    this->dialogos.responder({true});
    QTest::mouseClick(v.barra->Iconos[2], Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(fallida("delete"));
    EXPECT_EQ(v.Nombre(2, 1), "UNO DE DOS");
    EXPECT_EQ(v.tabla->RecordCount(), 3);

    platform::instalarDialogos(anterior);
}

} // namespace
