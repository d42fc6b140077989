// The window of return 390 from 2014 offscreen, driven as a user does (keys
// typed into the focused box, Tab to leave it, clicks on the bar's buttons,
// the option panels and the page panels), on the set's SQLite database and
// on Firebird: a new return calculated, boxes typed on several pages with
// their totals, saved (master and box rows in one transaction), read again
// and deleted; the substitutive return; the hand-over of an earlier year;
// the file of 2015 and its checks; the draft; a new return calculated
// from the stored returns 303 of its year.

#include "returns/vat390/VentanaModelo390.h"

#include "returns/comun/tests/ListaErroresFichero.h"

#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "common/MostrarPDF.h"
#include "companies/EmpresaActual.h"
#include "controls/EntradaQt.h"
#include "controls/tests/RatonCombo.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/DialogosAlPreguntar.h"
#include "returns/vat390/tests/Ventana390Pruebas.h"
#include "returns/informative/tests/RotulosEnteros.h"
#include "platform/testsupport/Pdf.h"
#include "returns/comun/Acarreos.h"
#include "reports/VentanaPreview.h"
#include "returns/withholding/tests/TablasProducto.h"
#include "shell/PanelBarra.h"
#include "returns/comun/tests/RotulosCasillas.h"

#include <QApplication>
#include <QCheckBox>
#include <QScopeGuard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <utility>

namespace {

using namespace pruebas;

QDate Hoy() { return QDate(2016, 7, 18); }

template <typename M> class VentanaModelo390 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_TRUE(carpeta.isValid());
        ASSERT_NO_FATAL_FAILURE(PrepararVentanaModelo(
            this->entorno.conexion(), kFicheroModelo390,
            {"NIF", "COMPLE", "NOM", "PERFIS", "TIPEMP", "ACT", "EPI", "TIPACT", "TEL", "POB", "PRO", "POS", "VIA",
             "DIR", "NUM"},
            {"12345678Z", "GARCIA PEREZ, JUAN", "GARCIA PEREZ", "JUAN", 1, "COMERCIO AL POR MENOR", "6521", 1,
             "934567890", "BARCELONA", "BARCELONA", 8001, "CL", "MAYOR", "5"},
            carpeta.path()));
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroCasillas390));
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroModelo303_14));
        ParametrosActual().AnoAnuales = 2016;
    }
    void TearDown() override {
        for (QWidget* v : QApplication::topLevelWidgets())
            if (qobject_cast<TVentanaPreview_2015*>(v))
                v->close();
        ParametrosActual().RutaFicherosAEAT.clear();
        ParametrosActual().AnoAnuales = 0;
        ParametrosActual().AnoPaso390 = 0;
        TPruebaMotor<M>::TearDown();
    }
    std::unique_ptr<TFModelo390> Abrir() {
        auto w = std::make_unique<TFModelo390>(nullptr, [] { return Hoy(); });
        MostrarActiva(w.get());
        return w;
    }
    int Filas(int fichero) { return FilasTabla(this->entorno.conexion(), fichero); }
    static TCasillas390 Guardadas(int tipo = 1) {
        return LeerCasillas390(kFicheroCasillas390, {{"ANO", "TIPDEC", "EMP"}, {2015, tipo, 12}});
    }
    static void IrAPagina(TFModelo390* w, int pagina) {
        while (w->Pagina() < pagina)
            Pulsar(w->PanelBarra3);
        while (w->Pagina() > pagina)
            Pulsar(w->PanelBarra2);
    }
    QStringList Ficheros() const { return QDir(carpeta.path()).entryList(QDir::Files); }

    QTemporaryDir carpeta;
    platform::DialogosGuion dialogos;
};

TYPED_TEST_SUITE(VentanaModelo390, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaModelo390, BoxesTypedOnSeveralPagesAreComputedSavedReadAgainAndDeleted) {
    auto w = this->Abrir();
    EXPECT_EQ(w->objectName(), "F139");
    EXPECT_EQ(w->windowTitle(), "Modelo 390");
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2015);
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), 1);
    EXPECT_EQ(this->dialogos.preguntas(), QStringList{QString::fromUtf8(
                                              "El modelo 390 del ejercicio 2015 no está calculado|¿Desea realizar el cálculo?")});
    ASSERT_EQ(w->Paginas.size(), 9);
    for (TPaginaModelo* p : w->Paginas)
        ASSERT_TRUE(p->Cargada()) << p->Error.toStdString();
    // The calculation: the company's activity and the marks of page 1.
    EXPECT_EQ(w->Texto(4)->Text(), "COMERCIO AL POR MENOR");
    EXPECT_EQ(w->Texto(10)->Text(), "1");
    EXPECT_EQ(w->Texto(16)->Text(), "6521");
    for (int m : {62, 69, 71})
        EXPECT_TRUE(w->Texto(m)->CheckBox()->isChecked()) << m;
    EXPECT_FALSE(w->Texto(61)->CheckBox()->isChecked());
    EXPECT_EQ(w->Emision->Logica().Vf(), 20160718);
    EXPECT_EQ(w->Paginas[0]->Rotulo("EtiNIFFisicas"), "12345678Z");
    EXPECT_EQ(w->Paginas[0]->Rotulo("EtiPostalFisicas"), "08001");
    EXPECT_FALSE(w->Texto(25)->isVisible()); // an entity's representatives
    EXPECT_FALSE(w->Anterior->isVisible());
    EXPECT_FALSE(w->Texto(2)->isEnabled());
    EXPECT_EQ(w->Pagina(), 1);
    EXPECT_TRUE(w->Tableros[0]->isVisible());
    EXPECT_FALSE(w->Tableros[1]->isVisible());
    EXPECT_FALSE(w->Importe(33)->isEnabled());

    // Page 2: the accrued VAT.
    Pulsar(w->PanelBarra3);
    EXPECT_EQ(w->Pagina(), 2);
    EXPECT_FALSE(w->Tableros[0]->isVisible());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(1), "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(2), "40"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(5), "-200"));
    EXPECT_EQ(w->Importe(33)->Text(), "800,00");
    EXPECT_EQ(w->Importe(47)->Text(), "40,00");
    // Page 3: the deductible VAT.
    Pulsar(w->PanelBarra3);
    EXPECT_EQ(w->Pagina(), 3);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(190), "100"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(191), "4"));
    EXPECT_EQ(w->Importe(48)->Text(), "100,00");
    // Page 6: the results and the volume.
    TFModelo390* v = w.get();
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(v, 7));
    EXPECT_EQ(w->Importe(84)->Text(), "36,00");
    EXPECT_EQ(w->Importe(86)->Text(), "36,00");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(95), "36"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(653), "50"));
    EXPECT_EQ(w->Importe(108)->Text(), "850,00"); // 800 of box 99 and 50
    // Nothing past the last page.
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(v, 9));
    Pulsar(w->PanelBarra3);
    EXPECT_EQ(w->Pagina(), 9);

    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_FALSE(w->Barra1->Logica().Insertar) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Filas(kFicheroModelo390), 1);
    const TCasillas390 g = this->Guardadas();
    EXPECT_EQ(this->Filas(kFicheroCasillas390), g.NoVacias());
    EXPECT_DOUBLE_EQ(g.I(5), -200);
    EXPECT_DOUBLE_EQ(g.I(65), 36);
    EXPECT_DOUBLE_EQ(g.I(654), 50);
    EXPECT_EQ(g.T(62), "*");
    EXPECT_EQ(g.T(4), "COMERCIO AL POR MENOR");
    EXPECT_FALSE(g.Textos.contains(61)); // unticked: no row
    EXPECT_FALSE(g.Importes.contains(600));

    // Opened again: the stored return, without the question.
    w.reset();
    this->dialogos.limpiar();
    auto otra = this->Abrir();
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty()) << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_FALSE(otra->Barra1->Logica().Insertar);
    EXPECT_EQ(otra->Importe(5)->Text(), "-200,00");
    EXPECT_EQ(otra->Importe(65)->Text(), "36,00");
    EXPECT_EQ(otra->Importe(654)->Text(), "50,00");
    EXPECT_TRUE(otra->Texto(62)->CheckBox()->isChecked());
    EXPECT_EQ(otra->Emision->Logica().Vf(), 20160718);

    // Deleted: the box rows go with the master.
    this->dialogos.responder({true});
    Pulsar(otra->Barra1->Iconos[2]);
    EXPECT_EQ(this->Filas(kFicheroModelo390), 0);
    EXPECT_EQ(this->Filas(kFicheroCasillas390), 0);
    EXPECT_EQ(otra->Importe(65)->Text(), QString());
}

TYPED_TEST(VentanaModelo390, ASubstitutiveReturnKeepsItsOwnRows) {
    this->dialogos.responder({false}); // the ordinary one not calculated
    auto w = this->Abrir();
    EXPECT_EQ(w->Texto(4)->Text(), QString());
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 2));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(1), "100"));
    Pulsar(w->Barra1->Iconos[1]);
    ASSERT_EQ(this->Filas(kFicheroModelo390), 1) << this->dialogos.avisos().join('\n').toStdString();

    this->dialogos.responder({false});
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), 2));
    QApplication::processEvents();
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), kSustitutiva390);
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    EXPECT_TRUE(w->Anterior->isVisible());
    EXPECT_TRUE(w->Texto(2)->isEnabled());
    EXPECT_EQ(w->Paginas[0]->Rotulo("EtiSustitutiva"), "X");
    EXPECT_EQ(w->Importe(1)->Text(), QString());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Anterior, "3900000000001"));
    EXPECT_EQ(w->Paginas[0]->Rotulo("EtiAnterior"), "3900000000001");
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 2));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(1), "300"));
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->Filas(kFicheroModelo390), 2);
    EXPECT_DOUBLE_EQ(this->Guardadas(1).I(1), 100);
    EXPECT_DOUBLE_EQ(this->Guardadas(2).I(1), 300);
    QVariant anterior;
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo390, {2015, 2, 12}));
    EXPECT_EQ(LeerCampo(kFicheroModelo390, "DECANT").toString().trimmed(), "3900000000001");
}

// A year of another design is handed to its window; a later one lays out
// page 6 for its design.
TYPED_TEST(VentanaModelo390, AnEarlierYearGoesToItsWindow) {
    auto w = this->Abrir();
    QList<int> abiertas;
    w->AbrirOpcion = [&](int o) { abiertas << o; };
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 7));
    EXPECT_TRUE(w->Importe(658)->isVisible());
    this->dialogos.responder({false});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    QApplication::processEvents();
    EXPECT_TRUE(abiertas.isEmpty());
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 7));
    EXPECT_FALSE(w->Importe(658)->isVisible());
    EXPECT_FALSE(w->Importe(859)->isVisible());
    EXPECT_TRUE(w->Importe(84)->isVisible());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2013"));
    QApplication::processEvents();
    EXPECT_EQ(abiertas, QList<int>{kOpcion390_2012});
    EXPECT_EQ(ParametrosActual().AnoPaso390, 2013);
}

TYPED_TEST(VentanaModelo390, AYearHandedOverIsTakenOnce) {
    ParametrosActual().AnoPaso390 = 2016;
    auto w = this->Abrir();
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2016);
    EXPECT_EQ(ParametrosActual().AnoPaso390, 0);
}

// A year of intra-Community purchases and a fourth quarter refunded, then
// corrected by a complementary return: the calculation on opening carries
// the purchases to their rate and keeps the refund the ordinary asked, and
// the file passes the return's own checks.
TYPED_TEST(VentanaModelo390, TheCalculatedYearEqualsWhatItsReturnsDeclaredAndIsFiled) {
    const auto guardar = [](int per, int tipo, QList<QPair<const char*, double>> campos) {
        QStringList c;
        QVariantList v;
        for (auto [campo, valor] : campos) {
            c << campo;
            v << valor;
        }
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroModelo303_14, {2015, 12, per, tipo}, c, v));
    };
    ASSERT_NO_FATAL_FAILURE(guardar(1, 1, {{"CAS1", 10000}, {"CAS2", 21}, {"CAS3", 2100}, {"CAS10", 2000},
                                           {"CAS11", 420}, {"CAS36", 2000}, {"CAS37", 420}, {"IMPING", 2100}}));
    ASSERT_NO_FATAL_FAILURE(guardar(4, 1, {{"CAS28", 3000}, {"CAS29", 630}, {"IMPDEV", 630}}));
    ASSERT_NO_FATAL_FAILURE(guardar(4, 2, {{"CAS28", 2000}, {"CAS29", 420}, {"IMPING", 210}}));
    auto w = this->Abrir();
    ASSERT_EQ(this->dialogos.preguntas().size(), 1) << this->dialogos.preguntas().join('\n').toStdString();
    const auto casilla = [&](int n) { return w->Importe(n)->Logica().V(); };
    EXPECT_DOUBLE_EQ(casilla(25), 2000);
    EXPECT_DOUBLE_EQ(casilla(26), 420);
    EXPECT_DOUBLE_EQ(casilla(630), 420);
    EXPECT_DOUBLE_EQ(casilla(606), 420);
    EXPECT_DOUBLE_EQ(casilla(95), 2310);
    EXPECT_DOUBLE_EQ(casilla(98), 630);
    EXPECT_DOUBLE_EQ(casilla(86), 1680);
    this->dialogos.limpiar();
    this->dialogos.responder({false}); // not the agency's page
    Pulsar(w->PanelFichero);
    EXPECT_EQ(this->Ficheros(), QStringList{"12_390_2015.390"})
        << this->dialogos.preguntas().join('\n').toStdString() << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_FALSE(this->dialogos.preguntas().join('\n').contains("Se han detectado errores"));
}

// The file of 2015: checked first (the user may go on despite the errors),
// written, stamped; a value that does not fit its field names its box and
// writes nothing.
TYPED_TEST(VentanaModelo390, TheFileIsCheckedWrittenAndStamped) {
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 2));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(1), "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(2), "40"));
    // Box 86 (40) is not 95 - 96 - 524 - 97 - 98 (0): listed, declined.
    this->dialogos.limpiar();
    this->dialogos.responder({false, false});
    Pulsar(w->PanelFichero);
    EXPECT_EQ(this->dialogos.preguntas(),
              (QStringList{"Se han detectado errores en la generación del fichero|Confirme si desea visualizar una relación de los mismos",
                           "Confirme si desea generar el fichero a pesar de los errores"}));
    EXPECT_TRUE(this->Ficheros().isEmpty());
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo390, {2015, 1, 12}));
    EXPECT_EQ(LeerCampo(kFicheroModelo390, "FECFIC").toInt(), 0);

    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 7));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(95), "40"));
    this->dialogos.limpiar();
    this->dialogos.responder({false}); // not the agency's page
    Pulsar(w->PanelFichero);
    EXPECT_EQ(this->Ficheros(), QStringList{"12_390_2015.390"}) << this->dialogos.avisos().join('\n').toStdString();
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo390, {2015, 1, 12}));
    EXPECT_EQ(LeerCampo(kFicheroModelo390, "FECFIC").toInt(), 20160718);
    QFile f(QDir(this->carpeta.path()).filePath("12_390_2015.390"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_TRUE(b.startsWith("<T390020150A0000>"));
    EXPECT_TRUE(b.contains("<T39002000> 00000000000100000"));
    f.close();

    // Box 86 wrong again and the file declined: the earlier run's file does
    // not stay to be presented while the stamp says none was made.
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 7));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(95), "10"));
    this->dialogos.limpiar();
    this->dialogos.responder({false, false});
    Pulsar(w->PanelFichero);
    EXPECT_TRUE(this->dialogos.preguntas().contains("Confirme si desea generar el fichero a pesar de los errores"));
    EXPECT_TRUE(this->Ficheros().isEmpty());
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo390, {2015, 1, 12}));
    EXPECT_EQ(LeerCampo(kFicheroModelo390, "FECFIC").toInt(), 0);
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 7));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(95), "40"));

    // Units beyond their field on page 5A: named, no file, not stamped.
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 5));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Texto(73), "A01"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Numero(6), "123456789"));
    QStringList listados;
    const auto reponer = qScopeGuard([antes = MostrarErroresModelo()] { MostrarErroresModelo() = antes; });
    MostrarErroresModelo() = [&](const QStringList& e, const QString&, const QString&) { listados << e; };
    this->dialogos.limpiar();
    this->dialogos.responder({true});
    Pulsar(w->PanelFichero);
    EXPECT_TRUE(this->Ficheros().isEmpty());
    EXPECT_TRUE(listados.join('\n').contains(QString::fromUtf8("unidades del módulo 1"))) << listados.join('\n').toStdString();
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo390, {2015, 1, 12}));
    EXPECT_EQ(LeerCampo(kFicheroModelo390, "FECFIC").toInt(), 0);
}

// The checks' errors, asked to be seen, come up as the window's list on the
// preview: the page of the form and the message in their own columns.
TYPED_TEST(VentanaModelo390, TheChecksErrorsAreListedWithTheirPage) {
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 2));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(1), "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(2), "40"));
    CerrarListasPrevias();
    this->dialogos.limpiar();
    this->dialogos.responder({true, false}); // see them; do not make the file
    Pulsar(w->PanelFichero);
    EXPECT_TRUE(this->Ficheros().isEmpty());
    TVentanaPreview_2015* lista = nullptr;
    for (QWidget* v : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TVentanaPreview_2015*>(v); p && p->isVisible())
            lista = p;
    ASSERT_NE(lista, nullptr) << this->dialogos.preguntas().join('\n').toStdString();
    QStringList textos, paginas, errores;
    LeerPagina(lista->PaginaMostrada(), "Pagina", textos, paginas);
    textos.clear();
    LeerPagina(lista->PaginaMostrada(), "Error", textos, errores);
    EXPECT_TRUE(textos.contains("Errores producidos en el Modelo 390")) << textos.join(" / ").toStdString();
    EXPECT_EQ(paginas, QStringList{"6"}) << textos.join(" / ").toStdString();
    EXPECT_EQ(errores, QStringList{"La casilla 86 debe ser igual a [95 - 96 - 524 - 97 - 98]"})
        << textos.join(" / ").toStdString();
    CerrarListasPrevias();
}

// The file's error list and questions wait for the user with the return
// stored and no transaction open: another workstation saves meanwhile, at
// once, and what it wrote stays.
TYPED_TEST(VentanaModelo390, AnotherWorkstationSavesWhileTheFileRunAsks) {
    ASSERT_TRUE(
        AccesoDatos().AltaRegistroValores(kFicheroModelo390, {2015, 1, 13}, {"FECLIS"}, {0}));
    const QString conexion = this->entorno.conexion() + "_otro";
    if (TypeParam::tipo == 12) {
        const QString e = AbrirConexionFirebird(conexion, this->entorno.firebird(), false);
        ASSERT_TRUE(e.isEmpty()) << e.toStdString();
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", conexion);
        db.setDatabaseName(this->entorno.ruta("001.sqlite"));
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=500");
        ASSERT_TRUE(db.open());
    }
    QString errorOtro = "no ha grabado";
    {
        TSegundoPuesto otro(this->entorno, conexion);
        auto w = this->Abrir();
        ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 2));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(1), "1000"));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(2), "40"));
        pruebas::DialogosAlPreguntar dialogos;
        dialogos.responder({false, false});
        dialogos.alPreguntar = [&] {
            try {
                otro.acceso.ModificarRegistroValores(kFicheroModelo390, {2015, 1, 13}, {"FECLIS"},
                                                     {20160719});
                errorOtro.clear();
            } catch (const TErrorDatos& e) {
                errorOtro = e.mensaje();
            }
        };
        Pulsar(w->PanelFichero);
        EXPECT_EQ(dialogos.preguntas().value(0),
                  "Se han detectado errores en la generación del fichero|Confirme si desea "
                  "visualizar una relación "
                  "de los mismos");
        EXPECT_TRUE(errorOtro.isEmpty()) << errorOtro.toStdString();
        ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo390, {2015, 1, 12}));
        EXPECT_EQ(LeerCampo(kFicheroModelo390, "FECFIC").toInt(), 0);
        EXPECT_EQ(this->Filas(kFicheroCasillas390), this->Guardadas().NoVacias());
        ASSERT_TRUE(otro.acceso.BuscarClave(kFicheroModelo390, {2015, 1, 13}));
    }
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo390, {2015, 1, 13}));
    EXPECT_EQ(LeerCampo(kFicheroModelo390, "FECLIS").toInt(), 20160719);
    CerrarConexion(conexion);
}

TYPED_TEST(VentanaModelo390, TheDraftIsAPdfOfTheSavedReturn) {
    QStringList mostrados;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        return 0;
    });
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 2));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(1), "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(2), "40"));
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 9));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(140), "7,5"));
    Pulsar(w->PanelBorrador);
    TBarraConfigurable* barra = TBarraConfigurable::Abierta();
    ASSERT_NE(barra, nullptr);
    QWidget* pdf = nullptr;
    for (QWidget* o : barra->Opciones())
        if (o->isVisibleTo(barra))
            for (QLabel* l : o->findChildren<QLabel*>())
                if (l->text() == "PDF")
                    pdf = o;
    ASSERT_NE(pdf, nullptr);
    Pulsar(pdf);
    InstalarMostrarPDF(visor);
    ASSERT_EQ(mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    QFile::remove(QDir::temp().filePath("qbx_borrador390.pdf"));
    QFile::copy(mostrados.first(), QDir::temp().filePath("qbx_borrador390.pdf"));
    // Pages 1 to 4, the results of 2015 on and the deductible VAT by groups.
    EXPECT_EQ(pruebas::PaginasPdf(mostrados.first()), 6);
    const QString t = pruebas::TextoPdf(mostrados.first());
    for (const char* v : {"12345678Z", "GARCIA PEREZ, JUAN", "1.000,00", "40,00", "7,50", "COMERCIO AL POR MENOR",
                          "Borrador", "2015"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    EXPECT_EQ(this->Filas(kFicheroModelo390), 1); // saved first
}

// A year of a quarterly filer: four quarters stored, the second one
// corrected by a complementary return. The user types the keys of a new
// return 390, accepts the calculation and finds the year's sums in the
// boxes, with the totals over them; saved, they are the stored return.
TYPED_TEST(VentanaModelo390, ANewReturnIsCalculatedFromTheYearsStoredReturns303) {
    const struct {
        int per, tipo;
        QStringList campos;
        QVariantList valores;
    } trimestres[] = {
        {1, 1, {"CAS1", "CAS2", "CAS3", "CAS28", "CAS29", "CAS67", "IMPING"}, {10000.0, 21.0, 2100.0, 4000.0, 840.0, 150.0, 1110.0}},
        {2, 1, {"CAS1", "CAS2", "CAS3", "CAS4", "CAS5", "CAS6", "CAS28", "CAS29", "IMPING"},
         {8000.0, 21.0, 1680.0, 1000.0, 10.0, 100.0, 3000.0, 630.0, 1150.0}},
        {2, 2, {"CAS1", "CAS2", "CAS3", "CAS4", "CAS5", "CAS6", "CAS28", "CAS29", "IMPING"},
         {9000.0, 21.0, 1890.0, 1000.0, 10.0, 100.0, 3000.0, 630.0, 210.0}},
        {3, 1, {"CAS1", "CAS2", "CAS3", "CAS28", "CAS29", "IMPING"}, {5000.0, 21.0, 1050.0, 2000.0, 420.0, 630.0}},
        {4, 1, {"CAS1", "CAS2", "CAS3", "CAS28", "CAS29", "CAS44", "IMPCOM"}, {6000.0, 21.0, 1260.0, 9000.0, 1890.0, 25.0, 630.0}},
    };
    for (const auto& t : trimestres)
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroModelo303_14, {2014, 12, t.per, t.tipo}, t.campos, t.valores));
    // Another year of the company is not summed.
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroModelo303_14, {2015, 12, 4, 1}, {"CAS1", "CAS2", "CAS3"},
                                                  {777.0, 21.0, 163.17}));

    // Opened on the exercise before today's, which is not calculated; the
    // user then types the exercise of the stored returns.
    this->dialogos.responder({false, true});
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    QApplication::processEvents();
    EXPECT_EQ(this->dialogos.preguntas(),
              (QStringList{QString::fromUtf8("El modelo 390 del ejercicio 2015 no está calculado|¿Desea realizar el cálculo?"),
                           QString::fromUtf8("El modelo 390 del ejercicio 2014 no está calculado|¿Desea realizar el cálculo?")}));
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(w->Datos().Clave.Ejercicio, 2014);
    EXPECT_TRUE(w->Barra1->Logica().Insertar);

    // Page 2: the accrued VAT by rate, the complementary return in place of
    // the ordinary one of the second quarter.
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 2));
    const QList<QPair<int, const char*>> pagina2{
        {3, "1.000,00"}, {4, "100,00"}, {5, "30.000,00"}, {6, "6.300,00"}, {1, ""}, {33, "31.000,00"}, {34, "6.400,00"}};
    for (auto [n, texto] : pagina2)
        EXPECT_EQ(w->Importe(n)->Text(), QString::fromUtf8(texto)) << "box " << n;
    w->grab().save(QDir::temp().filePath("qbx_390_calculado.png"));
    // Page 3: the deductible VAT of current operations.
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 3));
    EXPECT_EQ(w->Importe(605)->Text(), "18.000,00");
    EXPECT_EQ(w->Importe(606)->Text(), "3.780,00");
    // Page 6: the results; box 85 from the first quarter, 97 and 522 from
    // the fourth; 64 = 606 + 522, 65 = 47 - 64, 86 = 84 - 85.
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 7));
    const QList<QPair<int, const char*>> pagina6{
        // Box 95: what each period paid, the ordinary and the complementary
        // of the second quarter both (1.110 + 1.150 + 210 + 630).
        {85, "150,00"}, {95, "3.100,00"}, {97, "630,00"}, {98, ""}, {84, "2.595,00"}, {86, "2.445,00"}};
    for (auto [n, texto] : pagina6)
        EXPECT_EQ(w->Importe(n)->Text(), QString::fromUtf8(texto)) << "box " << n;
    EXPECT_DOUBLE_EQ(w->Casillas().I(522), 25);
    EXPECT_DOUBLE_EQ(w->Casillas().I(64), 3805);

    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_FALSE(w->Barra1->Logica().Insertar) << this->dialogos.avisos().join('\n').toStdString();
    const TCasillas390 g = LeerCasillas390(kFicheroCasillas390, {{"ANO", "TIPDEC", "EMP"}, {2014, 1, 12}});
    for (auto [n, v] : QList<QPair<int, double>>{{5, 30000}, {6, 6300}, {3, 1000}, {605, 18000}, {95, 3100}, {97, 630}, {522, 25}, {86, 2445}})
        EXPECT_DOUBLE_EQ(g.I(n), v) << "box " << n;
}

// The company is the last key of this window: typed after the exercise, it
// reads the return once, and a new return asks once whether to calculate it.
TYPED_TEST(VentanaModelo390, ACompanyTypedLastAsksOnceForTheCalculation) {
    this->dialogos.responder({false, false, false});
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    QApplication::processEvents();
    const qsizetype antes = this->dialogos.preguntas().size();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    QApplication::processEvents();
    EXPECT_EQ(this->dialogos.preguntas().mid(antes),
              QStringList{QString::fromUtf8("El modelo 390 del ejercicio 2014 no está calculado|¿Desea realizar el cálculo?")});
    EXPECT_EQ(w->Datos().Clave.Ejercicio, 2014);
    EXPECT_EQ(w->Datos().Clave.Empresa, 12);
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
}

// The boxes are captioned by the page's layout: no field shows a caption of
// its own, cut by the box it stands in.
TYPED_TEST(VentanaModelo390, NoFieldShowsACutCaption) {
    auto w = this->Abrir();
    QApplication::processEvents();
    EXPECT_EQ(RotulosCortados(w.get()), QStringList{});
}

// Every box of the form page is named by a caption of the page, not only
// by its number nor by a stand-in, and every caption of the page is drawn
// whole.
TYPED_TEST(VentanaModelo390, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    auto w = this->Abrir();
    QApplication::processEvents();
    ComprobarRotulosPaginas(w.get());
}

// The rows of each rate are named by their rate, on every group of the
// deductible tax and on the intra-Community services (the base names the
// row; the quota beside it, its column).
TYPED_TEST(VentanaModelo390, TheRowsOfEachRateAreNamedByTheirRate) {
    auto w = this->Abrir();
    QApplication::processEvents();
    const struct {
        const char* casilla;
        const char* rotulo;
    } casos[] = {{"Importe190", "Interiores corrientes 4 %"},
                 {"Importe192", "Interiores corrientes 7 %"},
                 {"Importe555", "Interiores corrientes 8 %"},
                 {"Importe603", "Interiores corrientes 10 %"},
                 {"Importe194", "Interiores corrientes 16 %"},
                 {"Importe557", "Interiores corrientes 18 %"},
                 {"Importe605", "Interiores corrientes 21 %"},
                 {"Importe637", "Adq. intracomunitarias de servicios 21 %"},
                 {"Importe545", "Adq. intracomunitarias de servicios 4 %"},
                 {"Importe547", "Adq. intracomunitarias de servicios 10 %"},
                 {"Importe551", "Adq. intracomunitarias de servicios 21 %"}};
    for (const auto& k : casos) {
        const QString r = RotulosCasilla(w.get(), k.casilla);
        EXPECT_TRUE(r.contains(QString::fromUtf8(k.rotulo))) << k.casilla << ": " << r.toStdString();
    }
}

// The natural person's data on page 1 are captioned as such.
TYPED_TEST(VentanaModelo390, ANaturalPersonsDataAreCaptionedAsSuch) {
    auto w = this->Abrir();
    EXPECT_EQ(RotuloSobreEtiqueta(w.get(), "EtiNIFFisicas"), QString::fromUtf8("Persona física: NIF"));
    EXPECT_EQ(RotuloSobreEtiqueta(w.get(), "EtiPostalFisicas"), QString::fromUtf8("Persona física: código postal"));
}

} // namespace
