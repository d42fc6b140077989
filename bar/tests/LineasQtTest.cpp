// A master with its detail lines as a window (only in the tests), on the
// set's SQLite database and on Firebird: the period's fields on the master
// bar, the line's fields on a detail bar, a grid for each, all typed with the
// keyboard. Leaving a line's key reads the line, leaving its other fields
// stores it, leaving its last field starts the next one; the master's save
// stores every line at once, and a failed save keeps the stored lines.

#include "bar/BarraQt.h"
#include "bar/DetalleBarra.h"
#include "bar/ModeloLineas.h"
#include "bar/tests/CamposVentana.h"
#include "bar/tests/ConjuntoComun.h"
#include "bar/tests/ListaBotones.h"

#include "common/BusquedasReferencia.h"
#include "controls/Tabla.h"
#include "controls/tests/Capturas.h"
#include "data/AccesoDatos.h"
#include "data/tests/Motores.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace pruebas;

// Option list 7: the kinds of line.
constexpr int kListaTipos = 7;

class VentanaLineas : public QWidget {
public:
    TBarra *Barra1, *Barra2;
    TEntrada *Ano, *Emp, *Per, *Nom;
    TEntrada *Lin, *Cli, *Tip, *Imp;
    TTabla *Tabla1, *Tabla2;
    QWidget* PanelLineas;
    TDetalleLineas lineas;

    VentanaLineas()
        : lineas(AccesoDatos(), 10, {"NOM_1_CLI", "T7_TIP"}) {
        setObjectName("FLINEAS");
        setWindowTitle("Lineas del periodo");
        resize(780, 470);
        Barra1 = new TBarra(1, this);
        auto campo = [](QWidget* padre, int barra, const QString& field, const QString& titulo,
                        TEntradaTipo tipo, int x, int y) {
            return CampoDeBarra(padre, barra, field, titulo, tipo, {x, y}, field + QString::number(barra));
        };
        Ano = campo(this, 1, "ANO", "Ejercicio", TEntradaTipo::Entero, 10, 50);
        Emp = campo(this, 1, "EMP", "Empresa", TEntradaTipo::Entero, 10, 78);
        Per = campo(this, 1, "PER", "Periodo", TEntradaTipo::Texto, 10, 106);
        Nom = campo(this, 1, "NOM", "Nombre", TEntradaTipo::Texto, 10, 134);
        Tabla1 = new TTabla(this);
        Tabla1->setObjectName("Tabla1");
        Tabla1->SetLineas(6);
        Tabla1->setGeometry(250, 50, 520, Tabla1->height());

        // The lines: a panel with the detail bar's vertical strip at its left.
        PanelLineas = new QWidget(this);
        PanelLineas->setGeometry(0, 190, 780, 280);
        Barra2 = new TBarra(2, PanelLineas);
        Lin = campo(PanelLineas, 2, "LIN", "Línea", TEntradaTipo::Entero, 50, 10);
        Cli = campo(PanelLineas, 2, "CLI", "Cliente", TEntradaTipo::Entero, 50, 38);
        Tip = campo(PanelLineas, 2, "TIP", "Tipo", TEntradaTipo::Entero, 50, 66);
        Imp = campo(PanelLineas, 2, "IMP", "Importe", TEntradaTipo::Importe, 50, 94);
        Imp->Logica().UltimoDetalle = true;
        Tabla2 = new TTabla(PanelLineas);
        Tabla2->setObjectName("Tabla2");
        Tabla2->SetLineas(12);
        Tabla2->setGeometry(250, 10, 520, Tabla2->height());

        TLogicaBarra& m = Barra1->Logica();
        m.Fichero = 5;
        m.ColumnasGrid = {"PER", "NOM", "IMP"};
        m.TitulosGrid = {"Periodo", "Nombre", "Importe"};
        m.Botones = ListaBotones({"1*", "2*", "0*", "3*"},
                                 {"Diskette*Grabar", "Borrado*Borrar", "Nuevo*Inicializar pantalla"});
        Barra1->SetGrid(Tabla1);
        Tabla1->Columnas = "2,M1";
        Barra1->VincularCampos();
        m.SetCampoClave(1, &Ano->Logica());
        m.SetCampoClave(2, &Emp->Logica());
        m.SetCampoClave(3, &Per->Logica());
        m.CampoFoco = &Nom->Logica();

        TLogicaBarra& d = Barra2->Logica();
        d.Fichero = 10;
        d.Ultimo = true;
        d.ColumnasGrid = {"LIN", "CLI", "NOM_1_CLI", "T7_TIP", "IMP"};
        d.TitulosGrid = {"Línea", "Cliente", "Nombre", "Tipo", "Importe"};
        d.Botones = ListaBotones({"0*", "1*", "0*", "2*"}, {"Borrado*Borrar línea", "Nuevo*Nueva línea"});
        Barra2->SetTipoBarra(TiposdeBarra::Detalle1);
        m.RelacionarDetalle(1, &d, &lineas);
        Barra2->SetGrid(Tabla2);
        Tabla2->Columnas = "0,E0,4,M1";
        Barra2->VincularCampos();
        // The line's key: the master's keys (its own fields) and the number.
        d.SetCampoClave(1, &Ano->Logica());
        d.SetCampoClave(2, &Emp->Logica());
        d.SetCampoClave(3, &Per->Logica());
        d.SetCampoClave(4, &Lin->Logica());
        d.CampoFoco = &Cli->Logica();
        m.Reloj = [] { return QDateTime(QDate(2025, 3, 3), QTime(9, 5, 40)); };
        Barra1->Construir();
        Barra2->Construir();
        m.Inicializar();
    }

    static void Teclear(QWidget* edicion, const QString& texto) { TeclearYSalir(edicion, texto); }
    static void Enfocar(TEntrada* e) { pruebas::Enfocar(e); }
    // The line's number typed into its key, and the field left.
    void IrALinea(int n) {
        Enfocar(Lin);
        Teclear(Lin->Edicion, QString::number(n));
    }
    QStringList Rejilla() { return FilasDeTabla(Tabla2); }
};

template <typename M> class LineasEnVentana : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(PrepararConjuntoComun(this->entorno.app(), this->entorno.conexion(), 0));
        AnadirLineasPeriodo(Catalogo(), this->entorno.tipo() == 10);
        ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), Catalogo(), 10));
        TAplicacion& a = this->entorno.app();
        a.Opciones[(kListaTipos - 1) * 24 + 1] = "Entrega";
        a.Opciones[(kListaTipos - 1) * 24 + 2] = "Devolución";
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {7}, {"NOM"}, {"BETA SA"}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {8}, {"NOM"}, {"GAMMA SL"}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2025, 3, "1T"}, {"NOM"}, {"ALFA SL"}));
        for (int l = 1; l <= 3; ++l)
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(10, {2025, 3, "1T", l}, {"CLI", "IMP", "NOTA", "TIP"},
                                                          {l == 3 ? 8 : 7, l * 10.0, QString("nota %1").arg(l), 1}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(10, {2025, 3, "2T", 1}, {"IMP"}, {5.0}));
    }
    static void Activar(QWidget* w) { ASSERT_TRUE(MostrarActiva(w)); }
    void Abrir(VentanaLineas& v) {
        v.Ano->Edicion->setFocus(Qt::TabFocusReason);
        VentanaLineas::Teclear(v.Ano->Edicion, "2025");
        VentanaLineas::Teclear(v.Emp->Edicion, "3");
        VentanaLineas::Teclear(v.Per->Edicion, "1T");
    }
    // The stored lines of every master: "period/line client amount note kind".
    QStringList Guardadas() {
        QStringList s;
        QSqlQuery q(this->entorno.db());
        q.exec("SELECT PER, LIN, CLI, IMP, NOTA, TIP FROM \"001010\" ORDER BY PER, LIN");
        while (q.next())
            s << QString("%1/%2 %3 %4 %5 %6")
                     .arg(q.value(0).toString().trimmed())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toInt())
                     .arg(q.value(3).toDouble())
                     .arg(q.value(4).toString())
                     .arg(q.value(5).toInt());
        return s;
    }
    platform::DialogosGuion dialogos;
};
TYPED_TEST_SUITE(LineasEnVentana, MotoresTodos, NombresMotores);

TYPED_TEST(LineasEnVentana, LineasTecleadasLeidasYGrabadasConElMaestro) {
    VentanaLineas v;
    ASSERT_NO_FATAL_FAILURE(this->Activar(&v));
    this->Abrir(v);
    // The master and its lines; the line fields wait for line 4.
    EXPECT_EQ(v.Nom->Edicion->text(), "ALFA SL");
    EXPECT_EQ(v.Rejilla(), (QStringList{"1|7|BETA SA|Entrega|10,00", "2|7|BETA SA|Entrega|20,00",
                                        "3|8|GAMMA SL|Entrega|30,00"}));
    EXPECT_EQ(v.Lin->Edicion->text(), "4");
    EXPECT_TRUE(v.Barra2->Logica().Insertar);

    // Line 2 read by its number, its amount changed: leaving the amount (the
    // line's last field) stores it and starts line 4 on the client.
    v.IrALinea(2);
    EXPECT_FALSE(v.Barra2->Logica().Insertar);
    EXPECT_EQ(v.Cli->Edicion->text(), "7");
    EXPECT_EQ(v.Imp->Edicion->text(), "20,00");
    ASSERT_TRUE(v.Cli->Edicion->hasFocus());
    const int consultas = v.lineas.ConsultasCarga();
    v.Cli->Edicion->selectAll();
    VentanaLineas::Teclear(v.Cli->Edicion, "8");
    // Leaving the client stored the line with its new name at once: one
    // lookup; the kind and the amount ask for nothing.
    EXPECT_EQ(v.Rejilla()[1], "2|8|GAMMA SL|Entrega|20,00");
    EXPECT_EQ(v.lineas.ConsultasCarga(), consultas + 1);
    v.Tip->Edicion->selectAll();
    VentanaLineas::Teclear(v.Tip->Edicion, "2");
    v.Imp->Edicion->selectAll();
    VentanaLineas::Teclear(v.Imp->Edicion, "25,5");
    EXPECT_EQ(v.Rejilla()[1], "2|8|GAMMA SL|Devolución|25,50");
    EXPECT_EQ(v.lineas.ConsultasCarga(), consultas + 1);
    EXPECT_EQ(v.Lin->Edicion->text(), "4");
    EXPECT_TRUE(v.Cli->Edicion->text().isEmpty());
    EXPECT_TRUE(v.Cli->Edicion->hasFocus());
    EXPECT_TRUE(v.Barra1->Logica().HayModificacion);

    // A new line typed field after field.
    VentanaLineas::Teclear(v.Cli->Edicion, "7");
    VentanaLineas::Teclear(v.Tip->Edicion, "1");
    VentanaLineas::Teclear(v.Imp->Edicion, "40");
    EXPECT_EQ(v.Rejilla().size(), 4);
    EXPECT_EQ(v.Rejilla()[3], "4|7|BETA SA|Entrega|40,00");
    EXPECT_EQ(v.Lin->Edicion->text(), "5");

    // The detail bar's New leaves a line read for a new one.
    v.IrALinea(2);
    ASSERT_EQ(v.Cli->Edicion->text(), "8");
    QTest::mouseClick(v.Barra2->Iconos[2], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(v.Lin->Edicion->text(), "5");
    EXPECT_TRUE(v.Cli->Edicion->text().isEmpty());
    EXPECT_TRUE(v.Barra2->Logica().Insertar);
    EXPECT_EQ(v.Rejilla().size(), 4);

    // A click on line 1 reads it; the detail bar's Delete removes it.
    QTest::mouseClick(v.Tabla2->viewport(), Qt::LeftButton, {},
                      v.Tabla2->visualRect(v.Tabla2->model()->index(0, 1)).center());
    EXPECT_EQ(v.Lin->Edicion->text(), "1");
    EXPECT_EQ(v.Imp->Edicion->text(), "10,00");
    ASSERT_TRUE(v.Barra2->Iconos[1]->isEnabled());
    QTest::mouseClick(v.Barra2->Iconos[1], Qt::LeftButton);
    EXPECT_EQ(v.Rejilla().size(), 3);
    EXPECT_EQ(v.Lin->Edicion->text(), "5");
    GuardarCaptura(&v, "ventana_lineas");

    // The window renumbers the lines; the master's save stores them all,
    // the note no field shows included, and leaves the other period alone.
    v.lineas.Renumerar();
    v.Barra2->Logica().RefrescarLineas();
    EXPECT_EQ(v.Rejilla(), (QStringList{"1|8|GAMMA SL|Devolución|25,50", "2|8|GAMMA SL|Entrega|30,00",
                                        "3|7|BETA SA|Entrega|40,00"}));
    ASSERT_TRUE(v.Barra1->Iconos[1]->isEnabled());
    QTest::mouseClick(v.Barra1->Iconos[1], Qt::LeftButton);
    EXPECT_EQ(this->Guardadas(), (QStringList{"1T/1 8 25.5 nota 2 2", "1T/2 8 30 nota 3 1", "1T/3 7 40  1",
                                              "2T/1 0 5  0"}));
    // The save cleared the screen: no lines until a master is read again.
    EXPECT_EQ(v.Tabla2->model()->rowCount(), 0);
    VentanaLineas::Enfocar(v.Per);
    VentanaLineas::Teclear(v.Per->Edicion, "1T");
    EXPECT_EQ(v.Rejilla().size(), 3);
    EXPECT_EQ(v.Lin->Edicion->text(), "4");
}

TYPED_TEST(LineasEnVentana, UnaGrabacionFallidaConservaLasLineasGuardadas) {
    VentanaLineas v;
    ASSERT_NO_FATAL_FAILURE(this->Activar(&v));
    this->Abrir(v);
    const QStringList antes = this->Guardadas();
    v.IrALinea(3);
    VentanaLineas::Enfocar(v.Imp);
    VentanaLineas::Teclear(v.Imp->Edicion, "99");
    VentanaLineas::Teclear(v.Cli->Edicion, "7");
    VentanaLineas::Teclear(v.Tip->Edicion, "1");
    VentanaLineas::Teclear(v.Imp->Edicion, "1");
    v.Barra1->Logica().OnOtrosProcesos = [] { throw TErrorDatos(TErrorDatos::Tipo::Motor, "Fallo forzado"); };
    QTest::mouseClick(v.Barra1->Iconos[1], Qt::LeftButton);
    EXPECT_EQ(this->Guardadas(), antes);
    ASSERT_FALSE(this->dialogos.avisos().isEmpty());
    EXPECT_TRUE(this->dialogos.avisos().last().contains("No se ha podido grabar el registro"));
    // The screen keeps the lines as typed; the next save stores them.
    EXPECT_EQ(v.Rejilla().size(), 4);
    v.Barra1->Logica().OnOtrosProcesos = nullptr;
    QTest::mouseClick(v.Barra1->Iconos[1], Qt::LeftButton);
    EXPECT_EQ(this->Guardadas(), (QStringList{"1T/1 7 10 nota 1 1", "1T/2 7 20 nota 2 1", "1T/3 8 99 nota 3 1",
                                              "1T/4 7 1  1", "2T/1 0 5  0"}));
}

TYPED_TEST(LineasEnVentana, LoQueNoGuardaNiEmpiezaLinea) {
    VentanaLineas v;
    ASSERT_NO_FATAL_FAILURE(this->Activar(&v));
    this->Abrir(v);
    TLogicaBarra& d = v.Barra2->Logica();
    // Without a line number nothing is stored.
    VentanaLineas::Enfocar(v.Lin);
    QTest::keyClick(v.Lin->Edicion, Qt::Key_Backspace);
    QTest::keyClick(v.Lin->Edicion, Qt::Key_Tab);
    VentanaLineas::Teclear(v.Cli->Edicion, "7");
    EXPECT_EQ(v.Rejilla().size(), 3);
    // A required field left empty blocks the line; a veto too.
    v.IrALinea(4);
    v.Tip->Logica().Obligatorio = true;
    VentanaLineas::Teclear(v.Cli->Edicion, "7");
    EXPECT_EQ(v.Rejilla().size(), 3);
    v.Tip->Logica().Obligatorio = false;
    d.OnAntesdeGrabar = [](bool& no) { no = true; };
    VentanaLineas::Teclear(v.Tip->Edicion, "1");
    EXPECT_EQ(v.Rejilla().size(), 3);
    d.OnAntesdeGrabar = nullptr;
    // A value set by code in the last field stores the line but starts no
    // other one.
    v.Imp->SetValor(12.5);
    ASSERT_EQ(v.Rejilla().size(), 4);
    EXPECT_EQ(v.Rejilla()[3], "4|7|BETA SA|Entrega|12,50");
    EXPECT_EQ(v.Lin->Edicion->text(), "4");
    EXPECT_EQ(v.Cli->Edicion->text(), "7");
}

TYPED_TEST(LineasEnVentana, LaRejillaDeLineasSeOrdenaPorTitulo) {
    VentanaLineas v;
    ASSERT_NO_FATAL_FAILURE(this->Activar(&v));
    this->Abrir(v);
    auto titulo = [&](int columna) {
        QHeaderView* h = v.Tabla2->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(columna) + 5, h->height() / 2));
    };
    // By the looked-up name.
    titulo(2);
    EXPECT_EQ(v.Tabla2->ColumnaOrdenacion, 2);
    QStringList nombres;
    for (const QString& f : v.Rejilla())
        nombres << f.section('|', 2, 2);
    EXPECT_EQ(nombres, (QStringList{"BETA SA", "BETA SA", "GAMMA SL"}));
    // Editing goes on in the grid's order: line 3 becomes BETA SA's too.
    v.IrALinea(3);
    v.Cli->Edicion->selectAll();
    VentanaLineas::Teclear(v.Cli->Edicion, "7");
    EXPECT_EQ(v.Rejilla().last(), "3|7|BETA SA|Entrega|30,00");
    EXPECT_EQ(v.Tabla2->currentIndex().row(), 2) << "the line on screen is the grid's row";
    GuardarCaptura(&v, "ventana_lineas_ordenada");
    // A second click on a detail grid sorts again, never searches; reading
    // the master again (the line changed is not saved: the user is asked
    // and agrees) puts its lines back on the first column.
    titulo(2);
    EXPECT_EQ(v.Tabla2->ColumnaOrdenacion, 2);
    this->dialogos.responder({true});
    VentanaLineas::Enfocar(v.Per);
    VentanaLineas::Teclear(v.Per->Edicion, "1T");
    EXPECT_EQ(this->dialogos.preguntas(),
              QStringList{QString(kRegistroModificado) + "|" + kConfirmeCambiarRegistro});
    EXPECT_EQ(v.Barra2->Logica().ColumnaOrdenacion, 1);
    EXPECT_EQ(v.Tabla2->ColumnaOrdenacion, 0);
    EXPECT_EQ(v.Rejilla().first().section('|', 0, 0), "1");
}

} // namespace
