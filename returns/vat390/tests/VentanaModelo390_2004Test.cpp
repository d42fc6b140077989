// The windows of return 390 for 2004 to 2008 (TF134) and 2009 (TF135)
// offscreen, driven as a user does (keys typed into the focused box, Tab to
// leave it, the page keys and clicks on the bar's buttons), on the set's
// SQLite database and on Firebird: a new return calculated from the year's
// stored quarterly returns, boxes typed on the pages of the simplified
// regime with their totals, saved and read again; the header of a legal
// person; the monthly filer of 2009; the year routing of both windows.

#include "returns/vat390/VentanaModelo390_2004.h"

#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "bar/tests/UsoReal.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "platform/Dialogos.h"
#include "returns/comun/Acarreos.h"
#include "returns/comun/tests/RotulosCasillas.h"
#include "returns/vat390/Modelo390_2004.h"
#include "returns/vat390/tests/Ventana390Pruebas.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using namespace pruebas;

QDate Dia() { return QDate(2010, 2, 15); }

// A look at the window when the run asks for it (QBX_CAPTURAS: a folder).
void Capturar(QWidget* w, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("QBX_CAPTURAS");
    if (!carpeta.isEmpty())
        w->grab().save(QDir(carpeta).filePath(nombre + ".png"));
}

template <typename M> class VentanaModelo390_2004 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroCasillas390Antiguo));
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroModelo300));
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroModelo303));
    }
    void Empresa(const QStringList& campos, const QVariantList& valores) {
        ASSERT_NO_FATAL_FAILURE(PrepararVentanaModelo(
            this->entorno.conexion(), kFicheroModelo390Antiguo,
            QStringList{"NIF", "COMPLE", "ACT", "EPI", "TIPACT", "TEL", "POB", "PRO", "POS"} + campos,
            QVariantList{"B12345678", "EJEMPLO SL", "COMERCIO AL POR MENOR", "6521", 1, "934567890", "GIRONA",
                         "GIRONA", 17001} +
                valores,
            carpeta.path()));
        ObtenerAplicacion()->EmpresaActual = 0;
    }
    void TearDown() override {
        ParametrosActual().AnoPaso390 = 0;
        TPruebaMotor<M>::TearDown();
    }
    template <typename V> std::unique_ptr<V> Abrir() {
        auto w = std::make_unique<V>(nullptr, [] { return Dia(); });
        MostrarActiva(w.get());
        return w;
    }
    int Filas(int fichero) { return FilasTabla(this->entorno.conexion(), fichero); }
    static void Fila(int fichero, int ano, int periodo, const QStringList& campos, const QVariantList& valores) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(fichero, {ano, periodo, 12}, campos, valores));
    }
    static void PaginaSiguiente() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QApplication::processEvents();
    }

    QTemporaryDir carpeta;
    platform::DialogosGuion dialogos;
};

TYPED_TEST_SUITE(VentanaModelo390_2004, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaModelo390_2004, AReturnOf2006IsCalculatedFromItsReturns300TypedSavedAndReadAgain) {
    ASSERT_NO_FATAL_FAILURE(this->Empresa({"TIPEMP"}, {2}));
    this->Fila(kFicheroModelo300, 2006, 1, {"CAS4", "CAS5", "CAS6", "CAS31", "ING"}, {1000, 7, 70, 12.5, 70});
    this->Fila(kFicheroModelo300, 2006, 4, {"CAS1", "CAS2", "CAS3", "COM", "ING"}, {500, 16, 80, 40, 0});
    auto w = this->template Abrir<TF134>();
    EXPECT_EQ(w->objectName(), "F134");
    EXPECT_EQ(w->windowTitle(), "Modelo 390");
    ASSERT_EQ(w->Paginas.size(), 7);
    for (TPaginaModelo* p : w->Paginas)
        ASSERT_TRUE(p->Cargada()) << p->Error.toStdString();
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 0);
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2006"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    EXPECT_EQ(this->dialogos.preguntas(),
              QStringList{QString::fromUtf8("El modelo 390 no está calculado|¿Desea realizar el cálculo?")});
    // The activity, the import and its totals.
    EXPECT_EQ(w->Texto(4)->Text(), "COMERCIO AL POR MENOR");
    EXPECT_EQ(w->Texto(10)->Text(), "1");
    EXPECT_EQ(w->Importe(3)->Text(), "1.000,00");
    EXPECT_EQ(w->Importe(4)->Text(), "70,00");
    EXPECT_EQ(w->Importe(6)->Text(), "80,00");
    EXPECT_EQ(w->Importe(85)->Text(), "12,50");
    EXPECT_EQ(w->Importe(97)->Text(), "40,00");
    EXPECT_EQ(w->Importe(95)->Text(), "70,00");
    EXPECT_EQ(w->Importe(34)->Text(), "150,00");
    EXPECT_EQ(w->Importe(86)->Text(), "137,50");
    EXPECT_TRUE(w->CampoFecha390->isVisible());
    EXPECT_EQ(w->CampoFecha390->Logica().Vf(), 20100215);
    // A legal person: its town and its representatives' boxes.
    EXPECT_EQ(w->Etiqueta("Nif"), "B12345678");
    EXPECT_EQ(w->Etiqueta("NIFBis"), "B12345678");
    EXPECT_EQ(w->Etiqueta("Nombre"), "EJEMPLO SL");
    EXPECT_EQ(w->Etiqueta("NifPagina2"), "B12345678");
    EXPECT_EQ(w->Etiqueta("NombrePagina6"), "EJEMPLO SL");
    EXPECT_EQ(w->Etiqueta("PoblacionJuridicas"), "GIRONA");
    EXPECT_EQ(w->Etiqueta("NIFFisicas"), QString());
    EXPECT_TRUE(w->Texto(25)->isVisible());
    EXPECT_TRUE(w->Fecha(3)->isVisible());
    Capturar(w.get(), "TF134_pagina1");

    // Page 4a by the page key: activity 1 of the simplified regime.
    Pulsar(w->Texto(22)->CheckBox());
    Enfocar(w->Texto(4));
    for (int p = 2; p <= 4; ++p)
        this->PaginaSiguiente();
    ASSERT_EQ(w->Pagina(), 4);
    EXPECT_TRUE(w->Tableros[3]->isVisible());
    EXPECT_EQ(w->Tableros[3]->objectName(), "TableroPagina4a");
    EXPECT_TRUE(w->Texto(73)->Edicion->hasFocus());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(533), "100"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(534), "50"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(541), "30"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Numero(20), "0,5"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Numero(21), "20"));
    EXPECT_EQ(w->Importe(540)->Text(), "150,00");
    EXPECT_EQ(w->Importe(542)->Text(), "60,00");
    EXPECT_EQ(w->Importe(544)->Text(), "15,00");
    EXPECT_EQ(w->Importe(545)->Text(), "60,00");
    EXPECT_FALSE(w->Importe(545)->isEnabled());
    Capturar(w.get(), "TF134_pagina4a");
    // Page 4b: the agricultural quotas recompute on every exit.
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionPaginaSiguiente]);
    ASSERT_EQ(w->Pagina(), 5);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(600), "3"));
    EXPECT_EQ(w->Importe(75)->Text(), "3,00");
    EXPECT_EQ(w->Importe(74)->Text(), "60,00");
    EXPECT_EQ(w->Importe(79)->Text(), "63,00");
    EXPECT_EQ(w->Importe(83)->Text(), "63,00");
    // Nothing after the last page.
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionPaginaSiguiente]);
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionPaginaSiguiente]);
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionPaginaSiguiente]);
    EXPECT_EQ(w->Pagina(), 7);
    EXPECT_EQ(w->Importe(84)->Text(), QString::fromUtf8("213,00"));

    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(w->Pagina(), 1);
    EXPECT_EQ(this->Filas(kFicheroModelo390Antiguo), 1) << this->dialogos.avisos().join('\n').toStdString();
    const TCasillas390 g = LeerCasillas390(kFicheroCasillas390Antiguo, ClaveCasillas390Antigua(2006, 12));
    EXPECT_EQ(this->Filas(kFicheroCasillas390Antiguo), g.NoVacias());
    EXPECT_DOUBLE_EQ(g.I(545), 60);
    EXPECT_DOUBLE_EQ(g.N(20), 0.5);
    EXPECT_DOUBLE_EQ(g.I(84), 213);
    EXPECT_EQ(g.T(22), "*");
    EXPECT_FALSE(g.Importes.contains(98)); // 0: no row
    // After the save the window keeps the year alone.
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2006);
    EXPECT_EQ(w->Importe(545)->Text(), QString());
    EXPECT_EQ(w->Etiqueta("Nombre"), QString());

    this->dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty());
    EXPECT_EQ(w->Importe(545)->Text(), "60,00");
    EXPECT_TRUE(w->Texto(22)->CheckBox()->isChecked());
    EXPECT_EQ(w->Etiqueta("FechaLarga"), "15 de Febrero de 2010");
}

TYPED_TEST(VentanaModelo390_2004, AMonthlyFilerOf2009GetsItsLastMonthAndItsRefunds) {
    ASSERT_NO_FATAL_FAILURE(this->Empresa({"TIPEMP", "MODMEN", "DEVMEN"}, {1, "*", "*"}));
    this->Fila(kFicheroModelo303, 2009, 1, {"CAS1", "CAS2", "CAS3", "CAS22", "CAS23", "CAS41", "DEV"},
               {200, 16, 32, 100, 16, 5, 10});
    this->Fila(kFicheroModelo303, 2009, 4, {"DEV", "CAS36"}, {20, 1});
    this->Fila(kFicheroModelo303, 2009, 12, {"DEV", "IMPCOM", "CAS36"}, {30, 0, -2});
    auto w = this->template Abrir<TF135>();
    EXPECT_EQ(w->objectName(), "F135");
    EXPECT_EQ(w->windowTitle(), "Modelo 390. Ejercicio 2009");
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2009"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    EXPECT_FALSE(w->CampoFecha390->isVisible());
    EXPECT_TRUE(w->Texto(1)->CheckBox()->isChecked()); // the monthly refund register
    EXPECT_EQ(w->Importe(96)->Text(), "60,00");
    EXPECT_EQ(w->Importe(98)->Text(), QString());
    EXPECT_EQ(w->Importe(522)->Text(), "-2,00");
    EXPECT_EQ(w->Importe(85)->Text(), "5,00");
    // A person: the person block, no representatives.
    EXPECT_EQ(w->Etiqueta("NIFFisicas"), "B12345678");
    EXPECT_EQ(w->Etiqueta("PostalFisicas"), "17001");
    EXPECT_FALSE(w->Texto(25)->isVisible());
    // Page 3: the imported quota at 16 and a base typed at 7.
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionPaginaSiguiente]);
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionPaginaSiguiente]);
    ASSERT_EQ(w->Pagina(), 3);
    EXPECT_EQ(w->Importe(195)->Text(), "16,00");
    EXPECT_EQ(w->Importe(49)->Text(), "16,00");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(192), "50"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(193), "3,5"));
    EXPECT_EQ(w->Importe(48)->Text(), "150,00");
    EXPECT_EQ(w->Importe(49)->Text(), "19,50");
    EXPECT_EQ(w->Importe(64)->Text(), "17,50"); // with the final pro-rata, -2
    EXPECT_EQ(w->Importe(65)->Text(), "14,50");
    Capturar(w.get(), "TF135_pagina3");
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->Filas(kFicheroModelo390Antiguo), 1) << this->dialogos.avisos().join('\n').toStdString();
    const TCasillas390 g = LeerCasillas390(kFicheroCasillas390Antiguo, ClaveCasillas390Antigua(2009, 12));
    EXPECT_DOUBLE_EQ(g.I(193), 3.5);
    EXPECT_DOUBLE_EQ(g.I(96), 60);
    EXPECT_EQ(g.T(1), "*");
}

// Every year goes to the window of its design; the window keeps its own.
TYPED_TEST(VentanaModelo390_2004, EachYearGoesToTheWindowOfItsDesign) {
    ASSERT_NO_FATAL_FAILURE(this->Empresa({"TIPEMP"}, {1}));
    struct Caso {
        int ano;
        int a134, a135;
    };
    const Caso casos[] = {{2003, 0, kOpcion390_2004},        {2008, 0, kOpcion390_2004},
                          {2009, kOpcion390_2009, 0},        {2010, kOpcion390_2010, kOpcion390_2010},
                          {2011, kOpcion390_2010, kOpcion390_2010}, {2012, kOpcion390_2012, kOpcion390_2012},
                          {2013, kOpcion390_2012, kOpcion390_2012}, {2014, kOpcion390, kOpcion390},
                          {2016, kOpcion390, kOpcion390}};
    auto probar = [&](TVentana390Antigua* w, int ano, int esperada) {
        QList<int> abiertas;
        w->AbrirOpcion = [&](int o) { abiertas << o; };
        ParametrosActual().AnoPaso390 = 0;
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, QString::number(ano)));
        QApplication::processEvents();
        EXPECT_EQ(abiertas, esperada ? QList<int>{esperada} : QList<int>{}) << w->objectName().toStdString() << " " << ano;
        EXPECT_EQ(ParametrosActual().AnoPaso390, esperada ? ano : 0) << ano;
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.ano);
        ParametrosActual().AnoPaso390 = 0;
        ASSERT_NO_FATAL_FAILURE(probar(this->template Abrir<TF134>().get(), k.ano, k.a134));
        ParametrosActual().AnoPaso390 = 0;
        ASSERT_NO_FATAL_FAILURE(probar(this->template Abrir<TF135>().get(), k.ano, k.a135));
    }
}

// Inside a main window, the message windows answered by their buttons: after
// a save the windows of 2004 to 2008 and of 2009 show what their keys name,
// the year kept and no company, neither in the header nor on the pages; the
// company typed again reads the return stored, with them.
TYPED_TEST(VentanaModelo390_2004, AfterASaveTheScreenShowsWhatTheKeysName) {
    ASSERT_NO_FATAL_FAILURE(this->Empresa({"TIPEMP"}, {2}));
    const auto probar = [this](TVentana390Antigua* w, const QString& ano) {
        TDialogosReales reales;
        reales.Respuestas = {QString::fromUtf8("Sí")}; // calculated
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, ano));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
        ASSERT_EQ(w->Etiqueta("Nif"), "B12345678");
        ASSERT_EQ(w->NombreEmpresa->text(), "EJEMPLO SL");
        Pulsar(w->Barra1->Iconos[1]);
        ASSERT_EQ(this->Filas(kFicheroModelo390Antiguo), 1)
            << reales.Vistos.join('\n').toStdString();
        EXPECT_EQ(w->Ejercicio->Logica().Ve(), ano.toInt());
        EXPECT_EQ(w->Empresa->Logica().Ve(), 0);
        EXPECT_EQ(w->NombreEmpresa->text(), QString());
        for (const char* e : {"Nif", "Nombre", "NifPagina2", "NombrePagina6", "PoblacionJuridicas"})
            EXPECT_EQ(w->Etiqueta(e), QString()) << e;
        Capturar(w, w->objectName() + "_grabado");
        reales.Limpiar();
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
        EXPECT_TRUE(reales.Vistos.isEmpty()) << reales.Vistos.join('\n').toStdString();
        EXPECT_EQ(w->NombreEmpresa->text(), "EJEMPLO SL");
        EXPECT_EQ(w->Etiqueta("Nif"), "B12345678");
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM \"001%1\"")
                               .arg(kFicheroModelo390Antiguo, 3, 10, QChar('0'))));
    };
    {
        TPrincipalPrueba principal;
        SCOPED_TRACE("2006");
        ASSERT_NO_FATAL_FAILURE(
            probar(principal.Abrir(new TF134(nullptr, [] { return Dia(); })), "2006"));
    }
    TPrincipalPrueba principal;
    SCOPED_TRACE("2009");
    ASSERT_NO_FATAL_FAILURE(
        probar(principal.Abrir(new TF135(nullptr, [] { return Dia(); })), "2009"));
}

// A year handed over by the routing is the one the window opens on.
TYPED_TEST(VentanaModelo390_2004, AYearHandedOverIsTakenWhenTheWindowOpens) {
    ASSERT_NO_FATAL_FAILURE(this->Empresa({"TIPEMP"}, {1}));
    ParametrosActual().AnoPaso390 = 2007;
    auto w = this->template Abrir<TF134>();
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2007);
    EXPECT_EQ(ParametrosActual().AnoPaso390, 0);
}

// Every box of the form pages is named by a caption of the page, not only
// by its number nor by a stand-in, and every caption of the pages is drawn
// whole.
TYPED_TEST(VentanaModelo390_2004, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    ASSERT_NO_FATAL_FAILURE(this->Empresa({"TIPEMP"}, {2}));
    const auto comprobar = [](const auto& w) {
        QApplication::processEvents();
        ComprobarRotulosPaginas(w.get());
    };
    comprobar(this->template Abrir<TF134>());
    comprobar(this->template Abrir<TF135>());
}

// Page 1 shows a frame beside every "NIF" it captions, and page 5 of 2004
// to 2008 no frame of its own for the draft's repeat of box 84 (written
// over box 84 itself).
TYPED_TEST(VentanaModelo390_2004, NoCaptionWithoutItsFrameAndNoFrameWithoutItsBox) {
    ASSERT_NO_FATAL_FAILURE(this->Empresa({"TIPEMP"}, {2}));
    using C = platform::ComponenteMaqueta;
    const auto pagina = [](TVentana390Antigua* w, const QString& nombre) -> const platform::PaginaMaqueta* {
        for (const TPaginaModelo* p : w->Paginas)
            if (p->Maqueta().nombre == nombre)
                return &p->Maqueta();
        return nullptr;
    };
    const auto comprobarNIF = [&](TVentana390Antigua* w) {
        const platform::PaginaMaqueta* p = pagina(w, "Pagina1");
        ASSERT_NE(p, nullptr);
        int rotulos = 0;
        for (const C& r : p->componentes) {
            if (r.clase != C::Clase::Rotulo || r.texto != "NIF")
                continue;
            ++rotulos;
            bool marco = false;
            for (const C& m : p->componentes)
                marco = marco || (m.clase == C::Clase::Rectangulo && m.caja.left() >= r.caja.left() &&
                                  m.caja.left() <= r.caja.right() + 10 && m.caja.top() < r.caja.bottom() &&
                                  m.caja.bottom() > r.caja.top());
            EXPECT_TRUE(marco) << w->objectName().toStdString() << ": NIF at " << r.caja.left();
        }
        EXPECT_GE(rotulos, 2) << w->objectName().toStdString();
    };
    auto w134 = this->template Abrir<TF134>();
    ASSERT_NO_FATAL_FAILURE(comprobarNIF(w134.get()));
    ASSERT_NO_FATAL_FAILURE(comprobarNIF(this->template Abrir<TF135>().get()));
    const platform::PaginaMaqueta* p5 = pagina(w134.get(), "Pagina5");
    ASSERT_NE(p5, nullptr);
    for (const C& r : p5->componentes)
        EXPECT_FALSE(r.clase == C::Clase::Rotulo && r.texto.contains("Suma de resultados [84]"));
    const C* bis = p5->Buscar("EtiImporte84Bis");
    const C* caja = p5->Buscar("EtiImporte84");
    ASSERT_NE(bis, nullptr);
    ASSERT_NE(caja, nullptr);
    EXPECT_EQ(bis->caja, caja->caja);
}

// The pro-rata rows of 2004 to 2008 and of 2009 go down their page in
// their order.
TYPED_TEST(VentanaModelo390_2004, TheProRataRowsAreInTheirOrder) {
    ASSERT_NO_FATAL_FAILURE(this->Empresa({"TIPEMP"}, {2}));
    using C = platform::ComponenteMaqueta;
    const auto comprobar = [](TVentana390Antigua* w, int filas) {
        QList<QPair<double, int>> orden;
        for (const TPaginaModelo* p : w->Paginas)
            if (p->Maqueta().nombre == "Pagina6")
                for (const C& r : p->Maqueta().componentes)
                    if (r.clase == C::Clase::Rotulo && r.texto.startsWith("Prorrata ") &&
                        r.texto.mid(9).toInt() > 0)
                        orden << qMakePair(r.caja.top(), r.texto.mid(9).toInt());
        std::sort(orden.begin(), orden.end());
        QList<int> numeros;
        for (const auto& [y, n] : orden)
            numeros << n;
        QList<int> esperado;
        for (int n = 1; n <= filas; ++n)
            esperado << n;
        EXPECT_EQ(numeros, esperado) << w->objectName().toStdString();
    };
    comprobar(this->template Abrir<TF134>().get(), 9);
    comprobar(this->template Abrir<TF135>().get(), 5);
}

} // namespace
