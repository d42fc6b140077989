// The window of return 390 up to 2003 offscreen, driven as a user does (keys
// typed into the focused box, Tab to leave it, clicks on the bar's
// buttons), on the set's SQLite database and on Firebird: a new return
// calculated from the stored returns 300 of its year, boxes typed with their
// totals, the pages turned, saved (master and box rows), read again and
// deleted; a return not calculated; the presentation file of the stored
// return.

#include "returns/vat390/VentanaModelo390_2003.h"

#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "data/Conexion.h"
#include "platform/Cp1252.h"
#include "returns/vat390/tests/TablasContables390_2003.h"
#include "platform/Dialogos.h"
#include "returns/comun/VentanaModelo.h"
#include "returns/vat390/Importacion390_2003.h"
#include "returns/vat390/tests/Ventana390Pruebas.h"
#include "returns/comun/tests/RotulosCasillas.h"
#include "bar/tests/UsoReal.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using namespace pruebas;

QDate Hoy() { return QDate(2004, 3, 1); }

double V(TEntrada* e) { return e ? e->Logica().V() : -1; }

template <typename M> class Ventana390_2003 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_TRUE(carpeta.isValid());
        ASSERT_NO_FATAL_FAILURE(PrepararVentanaModelo(
            this->entorno.conexion(), kFicheroModelo390_2003,
            {"NIF", "COMPLE", "NOM", "PERFIS", "CODADM", "VIA", "DIR", "NUM", "ESC", "PIS", "PUE", "POB", "PRO", "POS",
             "TEL"},
            {"12345678Z", "GARCIA PEREZ, JUAN", "GARCIA PEREZ", "JUAN", 28079, "CL", "MAYOR", "5", "A", "2", "B",
             "MADRID", "MADRID", 28001, "915550000"},
            carpeta.path()));
        for (int f : {kFicheroCasillas390_2003, kFicheroModelo300, kFicheroParametros390_2003})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), f));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroParametros390_2003, {1}, {"RUTINT"},
                                                      {carpeta.path() + "/"}));
        anterior_ = platform::instalarDialogos(&dialogos);
    }
    void TearDown() override {
        platform::instalarDialogos(anterior_);
        ParametrosActual().RutaFicherosAEAT.clear();
        TPruebaMotor<M>::TearDown();
    }
    std::unique_ptr<TF04> Abrir() {
        auto w = std::make_unique<TF04>(nullptr, [] { return Hoy(); });
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QApplication::processEvents();
        QApplication::processEvents();
        return w;
    }
    // The company typed into its key: the bar reads the return.
    static void Empresa(TF04* w, const QString& codigo) { ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa->Entrada, codigo)); }
    int Filas(int fichero) {
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM \"001%1\"").arg(fichero, 3, 10, QChar('0'))));
        return q.next() ? q.value(0).toInt() : -1;
    }
    static TCasillas390 Guardadas() { return LeerCasillas390(kFicheroCasillas390_2003, {{"ANO", "EMP"}, {2003, 12}}); }
    static void IrAPagina(TF04* w, int pagina) {
        for (int i = 0; i < 6 && w->Pagina() < pagina; ++i)
            Pulsar(w->Barra1->Iconos[TF04::kFuncionPaginaSiguiente]);
        for (int i = 0; i < 6 && w->Pagina() > pagina; ++i)
            Pulsar(w->Barra1->Iconos[TF04::kFuncionPaginaAnterior]);
        ASSERT_EQ(w->Pagina(), pagina);
    }
    static void Trimestre(int per, const QStringList& campos, const QVariantList& valores) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroModelo300, {2003, per, 12}, campos, valores));
    }

    QTemporaryDir carpeta;
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior_ = nullptr;
};

TYPED_TEST_SUITE(Ventana390_2003, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Ventana390_2003, ANewReturnIsCalculatedTypedSavedReadAgainAndDeleted) {
    ASSERT_NO_FATAL_FAILURE(this->Trimestre(1, {"CAS1", "CAS2", "CAS3"}, {1000, 16, 160}));
    ASSERT_NO_FATAL_FAILURE(this->Trimestre(4, {"CAS1", "CAS2", "CAS3", "COM"}, {500, 16, 80, 50}));
    auto w = this->Abrir();
    EXPECT_EQ(w->objectName(), "F04");
    EXPECT_EQ(w->windowTitle(), "Modelo 390");
    EXPECT_EQ(w->Ano->Logica().Ve(), 2003);
    EXPECT_EQ(w->Pagina(), 1);
    ASSERT_EQ(w->Imagenes.size(), 6);
    for (TPaginaModelo* p : w->Imagenes)
        ASSERT_TRUE(p->Cargada()) << p->Error.toStdString();
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(this->Empresa(w.get(), "12"));
    EXPECT_EQ(this->dialogos.preguntas(),
              QStringList{QString::fromUtf8("El modelo 390 no está calculado|¿Desea realizar el cálculo?")});
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    // The quarters of the year, the declarant on page 1, the totals.
    EXPECT_DOUBLE_EQ(V(w->Importe(5)), 1500);
    EXPECT_DOUBLE_EQ(V(w->Importe(6)), 240);
    EXPECT_DOUBLE_EQ(V(w->Importe(97)), 50);
    EXPECT_DOUBLE_EQ(V(w->Importe(33)), 1500);
    EXPECT_DOUBLE_EQ(V(w->Importe(65)), 240);
    EXPECT_EQ(w->Texto(25)->Text(), "12345678Z");
    EXPECT_EQ(w->Texto(26)->Text(), "GARCIA PEREZ, JUAN");
    EXPECT_EQ(w->Texto(75)->Text(), "A");
    EXPECT_EQ(w->Entero(1)->Logica().Ve(), 28001);
    EXPECT_EQ(w->Fecha(1)->Logica().Valor().toInt(), 20040301);
    EXPECT_EQ(w->Rotulo("Nif"), "12345678Z");
    EXPECT_EQ(w->Rotulo("CodigoAdministracion"), "28079");
    EXPECT_EQ(w->Rotulo("CodigoPostal"), "28001");
    EXPECT_EQ(w->Rotulo("NifPagina4"), "12345678Z");
    EXPECT_EQ(w->Rotulo("NombrePagina6"), "GARCIA PEREZ");

    // Page back on page 1 changes nothing; page 2 shows alone.
    Pulsar(w->Barra1->Iconos[TF04::kFuncionPaginaAnterior]);
    EXPECT_EQ(w->Pagina(), 1);
    Pulsar(w->Barra1->Iconos[TF04::kFuncionPaginaSiguiente]);
    EXPECT_EQ(w->Pagina(), 2);
    EXPECT_FALSE(w->Tableros[0]->isVisible());
    EXPECT_TRUE(w->Tableros[1]->isVisible());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(1), "100"));
    EXPECT_DOUBLE_EQ(V(w->Importe(33)), 1600);
    EXPECT_DOUBLE_EQ(V(w->Importe(99)), 1600);
    // Box 99 typed over on page 5: box 108 follows it...
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 5));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(99), "7"));
    EXPECT_DOUBLE_EQ(V(w->Importe(108)), 7);
    // ... until box 268 of page 3 is left, unchanged: the whole pass.
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 3));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(268), QString())); // nothing typed
    EXPECT_DOUBLE_EQ(V(w->Importe(99)), 1600);
    EXPECT_DOUBLE_EQ(V(w->Importe(108)), 1600);
    // A unit box of a block recomputes nothing.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(270), "10"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Numero(27), "2"));
    EXPECT_DOUBLE_EQ(V(w->Importe(275)), 10);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Entero(24), "50"));
    EXPECT_DOUBLE_EQ(V(w->Importe(279)), 5);
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 6));
    Pulsar(w->Barra1->Iconos[TF04::kFuncionPaginaSiguiente]);
    EXPECT_EQ(w->Pagina(), 6);

    Pulsar(w->Barra1->Iconos[TF04::kFuncionGrabar]);
    EXPECT_EQ(w->Pagina(), 1);
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Filas(kFicheroModelo390_2003), 1);
    const TCasillas390 g = this->Guardadas();
    EXPECT_EQ(this->Filas(kFicheroCasillas390_2003), g.NoVacias());
    EXPECT_DOUBLE_EQ(g.I(1), 100);
    EXPECT_DOUBLE_EQ(g.I(5), 1500);
    EXPECT_DOUBLE_EQ(g.I(33), 1600);
    EXPECT_DOUBLE_EQ(g.I(280), 10);
    EXPECT_DOUBLE_EQ(g.N(27), 2);
    EXPECT_EQ(g.Enteros.value(24), 50);
    EXPECT_EQ(g.T(25), "12345678Z");
    EXPECT_EQ(g.F(1), 20040301);
    EXPECT_FALSE(g.Importes.contains(2)); // empty boxes have no row

    // Opened again: the stored return, without the question.
    w.reset();
    this->dialogos.limpiar();
    auto otra = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(this->Empresa(otra.get(), "12"));
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty()) << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_FALSE(otra->Barra1->Logica().Insertar);
    EXPECT_DOUBLE_EQ(V(otra->Importe(1)), 100);
    EXPECT_DOUBLE_EQ(V(otra->Importe(33)), 1600);
    EXPECT_EQ(otra->Numero(27)->Logica().V(), 2);
    EXPECT_EQ(otra->Texto(26)->Text(), "GARCIA PEREZ, JUAN");

    // Deleted: no box row of the year and company is left.
    this->dialogos.responder({true});
    Pulsar(otra->Barra1->Iconos[TF04::kFuncionBorrar]);
    EXPECT_EQ(this->Filas(kFicheroModelo390_2003), 0);
    EXPECT_EQ(this->Filas(kFicheroCasillas390_2003), 0);
    EXPECT_DOUBLE_EQ(V(otra->Importe(1)), 0);
}

// Box rows of a pair without master do not make it stored; answered No, the
// boxes stay empty and a save keeps what was typed; a box emptied loses its
// row.
TYPED_TEST(Ventana390_2003, WithoutCalculationOnlyTypedBoxesAreStored) {
    GrabarCasillas390(kFicheroCasillas390_2003, {{"ANO", "EMP"}, {2003, 12}}, [] {
        TCasillas390 c;
        c.PonerI(1, 55);
        return c;
    }());
    ASSERT_NO_FATAL_FAILURE(this->Trimestre(1, {"CAS1", "CAS2", "CAS3"}, {1000, 16, 160}));
    auto w = this->Abrir();
    this->dialogos.responder({false});
    ASSERT_NO_FATAL_FAILURE(this->Empresa(w.get(), "12"));
    EXPECT_EQ(this->dialogos.preguntas().size(), 1);
    EXPECT_DOUBLE_EQ(V(w->Importe(1)), 0);
    EXPECT_DOUBLE_EQ(V(w->Importe(5)), 0);
    EXPECT_EQ(w->Texto(25)->Text(), QString());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Texto(4), "comercio"));
    Pulsar(w->Barra1->Iconos[TF04::kFuncionGrabar]);
    EXPECT_EQ(this->Filas(kFicheroModelo390_2003), 1);
    EXPECT_EQ(this->Filas(kFicheroCasillas390_2003), 1);
    EXPECT_EQ(this->Guardadas().T(4), "COMERCIO");

    ASSERT_NO_FATAL_FAILURE(this->Empresa(w.get(), "12"));
    EXPECT_EQ(w->Texto(4)->Text(), "COMERCIO");
    Enfocar(w->Texto(4));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    Pulsar(w->Barra1->Iconos[TF04::kFuncionGrabar]);
    EXPECT_EQ(this->Filas(kFicheroModelo390_2003), 1);
    EXPECT_EQ(this->Filas(kFicheroCasillas390_2003), 0);
}

// The presentation file of the stored return: the record the window fills
// (the company, the parameters' folder and every box) written by the
// return-file writer; without a company nothing is written.
TYPED_TEST(Ventana390_2003, TheFileIsWrittenFromTheStoredReturn) {
    auto w = this->Abrir();
    Pulsar(w->Barra1->Iconos[TF04::kFuncionFichero]);
    EXPECT_TRUE(QDir(this->carpeta.path()).entryList(QDir::Files).isEmpty());
    this->dialogos.responder({false});
    ASSERT_NO_FATAL_FAILURE(this->Empresa(w.get(), "12"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Texto(4), "comercio"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Fecha(2), "15012004"));
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 2));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(1), "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(2), "160"));
    Pulsar(w->Barra1->Iconos[TF04::kFuncionFichero]);
    EXPECT_EQ(this->Filas(kFicheroModelo390_2003), 1);
    // The file is named by company and exercise, and the user is told it.
    const QString nombre = QDir(this->carpeta.path()).filePath("390_12_2003.TXT");
    EXPECT_EQ(this->dialogos.avisos(), QStringList{"Ficheros generados: " + nombre});
    EXPECT_EQ(QDir(this->carpeta.path()).entryList(QDir::Files), QStringList{"390_12_2003.TXT"});

    RegistroModelo390_2001 r;
    InicializarRegistroModelo390_2001(r);
    r.TipodeProceso = tpInternet;
    r.RutaInternet = this->carpeta.path() + "/";
    r.Ejercicio = 2003;
    r.NIF = "12345678Z";
    r.RazonSocial = "GARCIA PEREZ";
    r.Nombre = "JUAN";
    r.Administracion = 28079;
    r.TipoVia = "CL";
    r.Direccion = "MAYOR";
    r.Numero = "5";
    r.Poblacion = "MADRID";
    r.Provincia = "MADRID";
    r.CodigoPostal = 28001;
    r.Textos[4] = "COMERCIO";
    r.Fechas[2] = 20040115;
    for (int n : {1, 33, 99, 108})
        r.Importes[n] = 1000;
    for (int n : {2, 34, 47, 65, 84, 86})
        r.Importes[n] = 160;
    const QByteArray esperado = platform::toCp1252(PaginasModelo390_2001(r, nullptr).join("\r\n") + "\r\n");
    QFile f(nombre);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_EQ(b, esperado);
    EXPECT_TRUE(b.startsWith("<T39001> "));
    EXPECT_EQ(b.mid(14, 9), "12345678Z");
    EXPECT_EQ(w->UltimoRegistro().Listado, true);

    // An amount beyond its field: the user is told which, and no file of
    // the return is left.
    ASSERT_NO_FATAL_FAILURE(this->Empresa(w.get(), "12"));
    ASSERT_NO_FATAL_FAILURE(this->IrAPagina(w.get(), 2));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(3), "123456789012"));
    this->dialogos.limpiar();
    Pulsar(w->Barra1->Iconos[TF04::kFuncionFichero]);
    const QString avisos = this->dialogos.avisos().join('\n');
    EXPECT_TRUE(avisos.contains(QString::fromUtf8("No se ha generado el fichero del modelo 390"))) << avisos.toStdString();
    EXPECT_TRUE(avisos.contains("casilla 3")) << avisos.toStdString();
    EXPECT_TRUE(QDir(this->carpeta.path()).entryList(QDir::Files).isEmpty());
    EXPECT_DOUBLE_EQ(this->Guardadas().I(3), 123456789012.0);
}

// The calculation from the accounting product's books runs when that
// product is installed and the company's set there is named, whichever
// product runs: the set is linked and its invoices summed. Otherwise the
// stored returns 300 are read.
class VentanaContable390_2003 : public Ventana390_2003<MotorSet> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Ventana390_2003<MotorSet>::SetUp());
        ASSERT_TRUE(raiz.isValid());
        TAplicacion& a = entorno.app();
        producto_ = a.FAplicacion;
        a.DiscoDatos = raiz.path();
        TablasContables390_2003();
        ASSERT_NO_FATAL_FAILURE(CrearTabla(entorno.conexion(), Catalogo(), kFicheroResultados390_2003));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroResultados390_2003, {"2003", 4}, {"IMPING"}, {75}));
        // The accounting's set C01 where the product keeps it.
        const QString datos = raiz.filePath(a.RutaRaiz.mid(1) + "/QBXCON/DATOS/C01");
        ASSERT_TRUE(QDir().mkpath(datos));
        {
            const QString conexion = "preparar_C01";
            ASSERT_EQ(AbrirConexionSQLite(conexion, datos + "/C01.sqlite"), QString());
            for (int n : {kFicheroFacturasContables390_2003, kFicheroParametrosContables390_2003})
                ASSERT_NO_FATAL_FAILURE(CrearTabla(conexion, Catalogo(), n, "C01"));
            QSqlQuery q(QSqlDatabase::database(conexion));
            ASSERT_TRUE(q.exec("INSERT INTO \"C01006\" (\"EJE\", \"SER\", \"COD\", \"FEC\", \"ASITIP\", \"DOB\", "
                               "\"TIPFAC\", \"BIVA1\", \"PIVA1\", \"CIVA1\") VALUES ('2003', 'A', 1, 20030505, 1, '', 0, "
                               "1000, 16, 160)"));
            ASSERT_TRUE(q.exec("INSERT INTO \"C01012\" (\"COD\", \"TIPIVA\") VALUES (1, 2)"));
            q.finish();
            CerrarConexion(conexion);
        }
        ASSERT_GT(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"QBXCON"}, {"C01"}), 0);
        ASSERT_NO_FATAL_FAILURE(this->Trimestre(1, {"CAS1", "CAS2", "CAS3"}, {400, 7, 28}));
    }
    void TearDown() override {
        entorno.app().FAplicacion = producto_;
        TablaFicheros().CerrarTodos();
        CerrarConexion(NombreConexionAplicacion(kProductoContabilidad390_2003));
        Ventana390_2003<MotorSet>::TearDown();
    }
    QTemporaryDir raiz;
    QString producto_;
};

TEST_F(VentanaContable390_2003, TheBooksWhenTheAccountingSetIsLinked) {
    entorno.app().FAplicacion = "QBXCON";
    auto w = this->Abrir();
    w->ExisteQBXCON = [] { return true; };
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(this->Empresa(w.get(), "12"));
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_TRUE(entorno.app().ExisteAplicacion[kProductoContabilidad390_2003]);
    EXPECT_DOUBLE_EQ(V(w->Importe(5)), 1000);
    EXPECT_DOUBLE_EQ(V(w->Importe(6)), 160);
    EXPECT_DOUBLE_EQ(V(w->Importe(95)), 75);
    EXPECT_DOUBLE_EQ(V(w->Importe(3)), 0);
    EXPECT_DOUBLE_EQ(V(w->Importe(33)), 1000);
    EXPECT_EQ(w->Texto(25)->Text(), QString());
    w.reset();

    // The same company in this product: its books too.
    entorno.app().FAplicacion = "QBXIMP";
    {
        auto w2 = this->Abrir();
        w2->ExisteQBXCON = [] { return true; };
        this->dialogos.responder({true});
        ASSERT_NO_FATAL_FAILURE(this->Empresa(w2.get(), "12"));
        EXPECT_DOUBLE_EQ(V(w2->Importe(5)), 1000);
        EXPECT_DOUBLE_EQ(V(w2->Importe(3)), 0);
    }

    // Without the accounting product installed: its returns 300.
    auto otra = this->Abrir();
    otra->ExisteQBXCON = [] { return false; };
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(this->Empresa(otra.get(), "12"));
    EXPECT_DOUBLE_EQ(V(otra->Importe(3)), 400);
    EXPECT_DOUBLE_EQ(V(otra->Importe(5)), 0);
    EXPECT_EQ(otra->Texto(25)->Text(), "12345678Z");
    otra.reset();

    // Installed, but the company names no set there: its returns 300.
    ASSERT_GT(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"QBXCON"}, {""}), 0);
    auto sin = this->Abrir();
    sin->ExisteQBXCON = [] { return true; };
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(this->Empresa(sin.get(), "12"));
    EXPECT_DOUBLE_EQ(V(sin->Importe(3)), 400);
    EXPECT_DOUBLE_EQ(V(sin->Importe(5)), 0);
}

} // namespace

namespace {

// Inside a main window, with the program's message windows answered by
// their buttons: another company typed over a box typed and not saved asks
// first; declined, the return shown stays with what was typed.
TYPED_TEST(Ventana390_2003, AnotherCompanyOverUnsavedBoxesAsksFirst) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {13}, {"NIF", "COMPLE"}, {"00000000T", "LOPEZ RUIZ, ANA"}));
    TDialogosReales reales;
    TPrincipalPrueba principal;
    auto* w = principal.Abrir(new TF04(nullptr, [] { return Hoy(); }));
    reales.Respuestas = {"No"}; // not calculated
    ASSERT_NO_FATAL_FAILURE(this->Empresa(w, "12"));
    EXPECT_EQ(reales.Vistos, QStringList{QString::fromUtf8("?El modelo 390 no está calculado")});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Texto(4), "comercio"));
    reales.Vistos.clear();
    reales.Respuestas = {"No"};
    ASSERT_NO_FATAL_FAILURE(this->Empresa(w, "13"));
    EXPECT_EQ(reales.Vistos,
              QStringList{QString::fromUtf8("?El registro se ha modificado pero no se ha realizado la grabación")});
    EXPECT_EQ(w->Empresa->Entrada->Logica().Ve(), 12);
    EXPECT_EQ(w->Texto(4)->Text(), "COMERCIO");
    Pulsar(w->Barra1->Iconos[TF04::kFuncionGrabar]);
    EXPECT_EQ(this->Guardadas().T(4), "COMERCIO");
}

// After a save the window shows what its keys name: the year kept, the
// company emptied, and neither the company's name nor its identification on
// the pages; the company typed again reads the return stored, with them.
TYPED_TEST(Ventana390_2003, AfterASaveTheScreenShowsWhatTheKeysName) {
    TDialogosReales reales;
    TPrincipalPrueba principal;
    auto* w = principal.Abrir(new TF04(nullptr, [] { return Hoy(); }));
    w->parentWidget()->resize(1000, 860);          // as the main window opens it
    reales.Respuestas = {QString::fromUtf8("Sí")}; // calculated
    ASSERT_NO_FATAL_FAILURE(this->Empresa(w, "12"));
    ASSERT_EQ(w->Rotulo("Nif"), "12345678Z");
    ASSERT_EQ(w->Empresa->Salida->text(), "GARCIA PEREZ, JUAN");
    Pulsar(w->Barra1->Iconos[TF04::kFuncionGrabar]);
    ASSERT_EQ(this->Filas(kFicheroModelo390_2003), 1) << reales.Vistos.join('\n').toStdString();
    EXPECT_EQ(w->Ano->Logica().Ve(), 2003);
    EXPECT_EQ(w->Empresa->Entrada->Logica().Ve(), 0);
    EXPECT_EQ(w->Empresa->Salida->text(), QString());
    for (const char* rotulo : {"Nif", "Delegacion", "CodigoAdministracion", "Poblacion",
                               "CodigoPostal", "NifPagina2", "NombrePagina6"})
        EXPECT_EQ(w->Rotulo(rotulo), QString()) << rotulo;
    EXPECT_EQ(w->Texto(26)->Text(), QString());
    EXPECT_TRUE(w->grab().save(QDir::temp().filePath("qbx_F04_grabado.png")));

    reales.Limpiar();
    ASSERT_NO_FATAL_FAILURE(this->Empresa(w, "12"));
    EXPECT_TRUE(reales.Vistos.isEmpty()) << reales.Vistos.join('\n').toStdString();
    EXPECT_EQ(w->Rotulo("Nif"), "12345678Z");
    EXPECT_EQ(w->Rotulo("NombrePagina6"), "GARCIA PEREZ");
    EXPECT_EQ(w->Texto(26)->Text(), "GARCIA PEREZ, JUAN");
}

} // namespace

namespace {

// Every box of the six pages is named by the caption of its row, its
// column or the text over it, as on the paper form, and every caption is
// drawn whole.
TYPED_TEST(Ventana390_2003, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    auto w = this->Abrir();
    this->dialogos.responder({false});
    ASSERT_NO_FATAL_FAILURE(this->Empresa(w.get(), "12"));
    ComprobarRotulosPaginas(w.get());
}

} // namespace

namespace {

// Inside the main window the window closes as soon as another child window
// is activated (the main window itself stays active), as the windows of
// 2004 to 2009 do.
TYPED_TEST(Ventana390_2003, AnotherChildWindowActivatedClosesIt) {
    pruebas::TPrincipalPrueba principal;
    QPointer<TF04> w = principal.Abrir(new TF04(nullptr, [] { return Hoy(); }));
    QTest::qWait(50);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->isVisible());
    auto* otra = new QWidget;
    otra->setObjectName("Otra");
    principal.Abrir(otra);
    QTest::qWait(100);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_EQ(principal.Area->activeSubWindow()->widget(), otra);
}

} // namespace
