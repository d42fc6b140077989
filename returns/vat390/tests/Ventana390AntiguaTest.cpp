// The shared window of return 390 for 2004 to 2013 offscreen, through a
// small design of two pages whose hooks are a sum and an import of fixed
// values, driven as a user does, on SQLite and Firebird: a return not
// calculated offered for calculation, saved (master 20 and box rows 81 in
// one save), read again without the question, deleted with its master kept
// at dates 0 and then offered again; the pages turned; an output asked for
// a year the design does not file; the checks of a read by design.

#include "returns/vat390/VentanaModelo390Antiguo.h"

#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "companies/EmpresaActual.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "platform/Dialogos.h"
#include "returns/vat390/tests/Ventana390Pruebas.h"
#include "bar/tests/UsoReal.h"
#include "returns/withholding/tests/TablasProducto.h"
#include "returns/comun/tests/RotulosCasillas.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using namespace pruebas;

QDate Dia() { return QDate(2009, 3, 5); }

TDiseno390Antiguo DisenoPrueba() {
    TDiseno390Antiguo d;
    d.Opcion = kOpcion390_2004;
    d.Titulo = "Modelo 390";
    d.Proyecto = "MODELO390";
    d.Informe = "Modelo390";
    const auto T = TTipoCasilla390::Texto;
    const auto I = TTipoCasilla390::Importe;
    d.Paginas = {{"TableroPagina1", "Pagina1", "Texto4", {{T, 4}, {T, 10}, {T, 16}, {T, 25}, {TTipoCasilla390::Fecha, 1}}},
                 {"TableroPagina2", "Pagina2", "Importe1", {{I, 1}, {I, 2}, {I, 3}}},
                 {"TableroPagina3", "Pagina3", "Importe48", {{I, 48}}}};
    d.VersionHasta = 2008;
    d.SalidaDesde = 2004;
    d.SalidaHasta = 2008;
    d.FechaVisible = true;
    // Box 3 is the sum of 1 and 2.
    d.Calculada = [](TTipoCasilla390 t, int n) { return t == TTipoCasilla390::Importe && n == 3; };
    d.TrasCambio = [](TTipoCasilla390 t, int n) { return t == TTipoCasilla390::Importe && n != 3; };
    return d;
}

// The import puts 100 into box 1.
class TVentanaPrueba : public TVentana390Antigua {
public:
    explicit TVentanaPrueba(const TDiseno390Antiguo& d = DisenoPrueba())
        : TVentana390Antigua(d, nullptr, [] { return Dia(); }) {}
    int Procesos = 0;
    bool ConFichero = false;

protected:
    void CalcularTotales(TCasillas390& c) override { c.PonerI(3, c.I(1) + c.I(2)); }
    void ImportarDeclaracionesTrimestrales(TCasillas390& c) override {
        c.PonerI(1, 100);
        CalcularTotales(c);
    }
    void ProcesarModelo390() override {
        ++Procesos;
        ConFichero = ProcesoInternet;
        SellarModelo390Antiguo(EjercicioTemporal, EmpresaTemporal, ProcesoInternet, true, Hoy());
    }
};

template <typename M> class Ventana390Antigua : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(PrepararVentanaModelo(
            this->entorno.conexion(), kFicheroModelo390Antiguo,
            {"NIF", "COMPLE", "TIPEMP", "ACT", "EPI", "TIPACT", "TEL", "POB", "PRO", "POS", "VIA", "DIR", "NUM",
             "NIFREP", "NOMREP"},
            {"12345678Z", "GARCIA PEREZ, JUAN", 3, "COMERCIO AL POR MENOR", "6521", 2, "934567890", "BARCELONA",
             "BARCELONA", 8001, "CL", "MAYOR", "5", "87654321X", "LOPEZ RUIZ, ANA"},
            carpeta.path()));
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroCasillas390Antiguo));
        ObtenerAplicacion()->EmpresaActual = 0;
    }
    void TearDown() override {
        ParametrosActual().AnoPaso390 = 0;
        TPruebaMotor<M>::TearDown();
    }
    std::unique_ptr<TVentanaPrueba> Abrir() {
        auto w = std::make_unique<TVentanaPrueba>();
        MostrarActiva(w.get());
        return w;
    }
    int Filas(int fichero) { return FilasTabla(this->entorno.conexion(), fichero); }
    static QVariant Maestro(const char* campo) {
        EXPECT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo390Antiguo, {2005, 12}));
        return LeerCampo(kFicheroModelo390Antiguo, campo);
    }
    void Leer(TVentanaPrueba* w) {
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2005"));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    }

    QTemporaryDir carpeta;
    platform::DialogosGuion dialogos;
};

TYPED_TEST_SUITE(Ventana390Antigua, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Ventana390Antigua, ANewReturnIsCalculatedSavedReadAgainAndDeletedKeepingItsMaster) {
    auto w = this->Abrir();
    EXPECT_EQ(w->objectName(), "F134");
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 0); // the year starts empty
    for (TPaginaModelo* p : w->Paginas)
        ASSERT_TRUE(p->Cargada()) << p->Error.toStdString();
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(this->Leer(w.get()));
    EXPECT_EQ(this->dialogos.preguntas(),
              QStringList{QString::fromUtf8("El modelo 390 no está calculado|¿Desea realizar el cálculo?")});
    // The activity (type 2 gives key 2), the import and its totals.
    EXPECT_EQ(w->Texto(4)->Text(), "COMERCIO AL POR MENOR");
    EXPECT_EQ(w->Texto(10)->Text(), "2");
    EXPECT_EQ(w->Texto(16)->Text(), "6521");
    EXPECT_EQ(w->Importe(1)->Text(), "100,00");
    EXPECT_EQ(w->Importe(3)->Text(), "100,00");
    EXPECT_EQ(w->CampoFecha390->Logica().Vf(), 20090305);
    EXPECT_EQ(w->CampoFechaGrabacion->Logica().Vf(), 20090305);
    // The header: a company of type 3 shows its representative.
    EXPECT_EQ(w->Etiqueta("NIFFisicas"), "87654321X");
    EXPECT_EQ(w->Etiqueta("NombreFisicas"), "LOPEZ RUIZ, ANA");
    EXPECT_EQ(w->Etiqueta("PostalFisicas"), "08001");
    EXPECT_FALSE(w->Texto(25)->isVisible());
    EXPECT_FALSE(w->Fecha(1)->isVisible());

    // Page 2: a box typed recomputes the sum; the sum is not typed.
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionPaginaSiguiente]);
    EXPECT_EQ(w->Pagina(), 2);
    EXPECT_FALSE(w->Tableros[0]->isVisible());
    EXPECT_FALSE(w->Importe(3)->isEnabled());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(2), "-40,5"));
    EXPECT_EQ(w->Importe(3)->Text(), "59,50");
    // Past the last page nothing moves; back from the first neither.
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionPaginaSiguiente]);
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionPaginaSiguiente]);
    EXPECT_EQ(w->Pagina(), 3);
    // Saving on page 3 comes back to page 1.
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(w->Pagina(), 1) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_TRUE(w->Tableros[0]->isVisible());
    EXPECT_FALSE(w->Tableros[2]->isVisible());
    EXPECT_EQ(this->Filas(kFicheroModelo390Antiguo), 1);
    EXPECT_EQ(this->Maestro("FEC390").toInt(), 20090305);
    EXPECT_EQ(this->Maestro("GRA390").toInt(), 20090305);
    const TCasillas390 g = LeerCasillas390(kFicheroCasillas390Antiguo, ClaveCasillas390Antigua(2005, 12));
    EXPECT_EQ(this->Filas(kFicheroCasillas390Antiguo), g.NoVacias());
    EXPECT_DOUBLE_EQ(g.I(2), -40.5);
    EXPECT_DOUBLE_EQ(g.I(3), 59.5);
    EXPECT_EQ(g.T(10), "2");
    // After the save the window is empty but the year.
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2005);
    EXPECT_EQ(w->Importe(3)->Text(), QString());
    EXPECT_EQ(w->Etiqueta("NIFFisicas"), QString());

    // Read again: the stored boxes, no question, the long date.
    this->dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty()) << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_EQ(w->Importe(2)->Text(), "-40,50");
    EXPECT_EQ(w->Importe(3)->Text(), "59,50");
    EXPECT_EQ(w->Etiqueta("FechaLarga"), "5 de Marzo de 2009");

    // Deleted: the rows go, the master stays with its dates at 0, and the
    // next read offers the calculation again.
    this->dialogos.responder({true});
    Pulsar(w->Barra1->Iconos[2]);
    EXPECT_EQ(this->Filas(kFicheroCasillas390Antiguo), 0) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Filas(kFicheroModelo390Antiguo), 1);
    for (const char* campo : {"FEC390", "GRA390", "LIS390", "FIC390"})
        EXPECT_EQ(this->Maestro(campo).toInt(), 0) << campo;
    this->dialogos.limpiar();
    this->dialogos.responder({false});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    EXPECT_EQ(this->dialogos.preguntas().size(), 1);
    EXPECT_EQ(w->Importe(1)->Text(), QString());
    EXPECT_EQ(w->CampoFecha390->Logica().Vf(), 0);
}

TYPED_TEST(Ventana390Antigua, AnOutputRunsAfterTheSaveOnlyForTheYearsOfTheDesign) {
    auto w = this->Abrir();
    // Without the company nothing is saved.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2005"));
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionFichero390]);
    EXPECT_EQ(this->Filas(kFicheroModelo390Antiguo), 0);
    EXPECT_EQ(w->Procesos, 0);

    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionFichero390]);
    EXPECT_EQ(w->Procesos, 1) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_TRUE(w->ConFichero);
    EXPECT_FALSE(w->ProcesoInternet); // only while the save runs
    EXPECT_EQ(this->Maestro("FIC390").toInt(), 20090305);
    EXPECT_EQ(this->Maestro("LIS390").toInt(), 0);

    // 2003 is read by this design but not filed: saved, no output.
    this->dialogos.limpiar();
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2003"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionImprimir]);
    EXPECT_EQ(w->Procesos, 1);
    EXPECT_TRUE(this->dialogos.avisos().contains(kAvisoSalida390)) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Filas(kFicheroModelo390Antiguo), 2);
}

TYPED_TEST(Ventana390Antigua, TheDateTypedIsShownLongAndAnOutputWithoutTheYearDoesNothing) {
    auto w = this->Abrir();
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(this->Leer(w.get()));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoFecha390, "31122009"));
    EXPECT_EQ(w->Etiqueta("FechaLarga"), "31 de Diciembre de 2009");
    // Function 5 without the year: nothing saved, back to page 1 and the
    // focus on the year (the date typed is left once the user agrees).
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "0"));
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionPaginaSiguiente]);
    ASSERT_EQ(w->Pagina(), 2);
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionImprimir]);
    EXPECT_EQ(w->Pagina(), 1);
    EXPECT_EQ(w->Procesos, 0);
    EXPECT_EQ(this->Filas(kFicheroModelo390Antiguo), 0);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(w->Ejercicio->isAncestorOf(QApplication::focusWidget()));
}

TYPED_TEST(Ventana390Antigua, WithoutThePagesOfItsFormTheWindowSaysSoAndCloses) {
    TDiseno390Antiguo d = DisenoPrueba();
    d.Proyecto = "MODELO390_NO_EXISTE";
    TVentanaPrueba w(d);
    w.show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{"Faltan ficheros auxiliares para acceder al modelo|Debe estar conectado a Internet para descargarlos"});
    EXPECT_FALSE(w.isVisible());
}

TYPED_TEST(Ventana390Antigua, LeftIdleTheWindowClosesItselfButNotDuringItsOwnWork) {
    TDiseno390Antiguo d = DisenoPrueba();
    d.CerrarAlDesactivar = true;
    // While the window works (a question, its calculation, an output) it
    // stays when another window takes the activation.
    {
        TVentanaPrueba w(d);
        MostrarActiva(&w);
        w.NoCerrarVentana = true;
        QWidget otra;
        otra.resize(200, 100);
        MostrarActiva(&otra);
        EXPECT_TRUE(w.isVisible());
    }
    // Idle, it closes.
    {
        TVentanaPrueba w(d);
        MostrarActiva(&w);
        QWidget otra;
        otra.resize(200, 100);
        MostrarActiva(&otra);
        QApplication::processEvents();
        EXPECT_FALSE(w.isVisible());
    }
    // A design that does not close so stays.
    {
        TVentanaPrueba w;
        MostrarActiva(&w);
        QWidget otra;
        otra.resize(200, 100);
        MostrarActiva(&otra);
        QApplication::processEvents();
        EXPECT_TRUE(w.isVisible());
    }
}

TYPED_TEST(Ventana390Antigua, AYearOfAnotherDesignGoesToItsWindow) {
    auto w = this->Abrir();
    QList<int> abiertas;
    w->AbrirOpcion = [&](int o) { abiertas << o; };
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2003"));
    EXPECT_TRUE(abiertas.isEmpty());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2011"));
    QApplication::processEvents();
    EXPECT_EQ(abiertas, QList<int>{kOpcion390_2010});
    EXPECT_EQ(ParametrosActual().AnoPaso390, 2011);
}

TEST(Modelo390Antiguo, AReadIsRefusedForTheYearsOfAnotherVersion) {
    TDiseno390Antiguo d2004, d2009, d2010, d2012;
    d2004.VersionHasta = 2008;
    d2009.VersionDesde = d2009.VersionHasta = 2009;
    d2010.VersionDesde = 2010;
    d2010.LimiteAnuales = d2012.LimiteAnuales = true;
    struct Caso {
        const TDiseno390Antiguo& d;
        int ano, anuales;
        QString aviso;
    };
    const Caso casos[] = {{d2004, 2003, 2016, {}},           {d2004, 2008, 2016, {}},
                          {d2004, 2009, 2016, kAvisoVersion390}, {d2009, 2008, 2016, kAvisoVersion390},
                          {d2009, 2009, 2016, {}},           {d2009, 2010, 0, kAvisoVersion390},
                          {d2010, 2009, 2016, kAvisoVersion390}, {d2010, 2017, 2016, kAvisoAnuales390},
                          {d2010, 2017, 0, {}},              {d2012, 2013, 2012, kAvisoAnuales390},
                          {d2012, 2003, 2012, {}}};
    for (const Caso& c : casos)
        EXPECT_EQ(ComprobarLectura390Antigua(c.d, c.ano, c.anuales), c.aviso) << c.ano;
}

TEST(Modelo390Antiguo, TheLongDateAndTheHeaderOfThePages) {
    EXPECT_EQ(FechaLarga390(20091231), "31 de Diciembre de 2009");
    EXPECT_EQ(FechaLarga390(20050105), "5 de Enero de 2005");
    EXPECT_EQ(FechaLarga390(0), QString());
    TEmpresaActual e;
    e.NIF = "B12345678";
    e.Nombre = "EJEMPLO SL";
    e.TipoEmpresa = 2;
    e.Poblacion = "GIRONA";
    e.CodigoPostal = 1001;
    const auto h = CabeceraModelo390Antiguo(e, {{"NifPagina2", "NombrePagina2"}});
    EXPECT_EQ(h.value("PoblacionJuridicas"), "GIRONA");
    EXPECT_EQ(h.value("NifPagina2"), "B12345678");
    EXPECT_EQ(h.value("NombrePagina2"), "EJEMPLO SL");
    EXPECT_FALSE(h.contains("PostalFisicas"));
    e.TipoEmpresa = 1;
    EXPECT_EQ(CabeceraModelo390Antiguo(e, {}).value("PostalFisicas"), "01001");
    EXPECT_EQ(CabeceraModelo390Antiguo(e, {}).value("NIFFisicas"), "B12345678");
}

// Every box of the form pages is named by a caption of the page, not only
// by its number nor by a stand-in, and every caption of the pages is drawn
// whole.
TYPED_TEST(Ventana390Antigua, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    const auto comprobar = [](const auto& w) {
        QApplication::processEvents();
        ComprobarRotulosPaginas(w.get());
    };
    comprobar(this->Abrir());
}

} // namespace

namespace {

// With the active company put in its key when the year is left, the
// return of the keys shown is read at once (the company is never shown
// without its return); a key typed over an unsaved edit then asks first,
// and declined keeps the return shown.
TYPED_TEST(Ventana390Antigua, TheActiveCompanyPutInTheKeyIsReadAndAKeyChangeAsksOverEdits) {
    ObtenerAplicacion()->EmpresaActual = 12;
    TDialogosReales reales;
    TPrincipalPrueba principal;
    reales.Respuestas = {"No"}; // the return of the year proposed, not calculated
    auto* w = principal.Abrir(new TVentanaPrueba());
    QTest::qWait(50);
    reales.Limpiar();
    reales.Respuestas = {"No"}; // not calculated
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2005"));
    EXPECT_EQ(w->Empresa->Logica().Ve(), 12);
    EXPECT_EQ(reales.Vistos, QStringList{QString::fromUtf8("?El modelo 390 no está calculado")});
    EXPECT_EQ(w->Barra1->Logica().ClavesLeidas(), (QVariantList{2005, 12}));

    ASSERT_NO_FATAL_FAILURE(Teclear(w->Texto(16), "6522"));
    reales.Vistos.clear();
    reales.Respuestas = {"No"};
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2006"));
    EXPECT_EQ(reales.Vistos,
              QStringList{QString::fromUtf8("?El registro se ha modificado pero no se ha realizado la grabación")});
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2005);
    EXPECT_EQ(w->Texto(16)->Text(), "6522");
    EXPECT_EQ(w->Barra1->Logica().ClavesLeidas(), (QVariantList{2005, 12}));
}

} // namespace
