// The collective presentation of return 347 on the set's SQLite database
// and on Firebird: the declarations of the earlier tables of two companies
// (fields 3 and 17) in one file of the presenter, named after the set; a
// company without a stored declaration refused on entry; the refusals.

#include "returns/informative/VentanaColectivo347.h"

#include "bar/tests/UsoReal.h"
#include "controls/EntradaQt.h"
#include "returns/informative/tests/CaminoInformativa.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <utility>
#include "output/FicheroAEAT.h"
#include "output/FicheroInformativo.h"
#include "output/Modelo347.h"
#include "returns/informative/Colectivo347.h"
#include "returns/informative/tests/PruebaModelo347.h"
#include "returns/withholding/tests/VentanaRetencionesPrueba.h"

namespace {

using namespace pruebas;

template <typename M> class Colectivo347 : public TPrueba347<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPrueba347<M>::SetUp());
        for (int f : {10, 11})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), f));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(10, {1}, {"RUTINT", "NIF", "NOMPRE", "TEL", "PERCON"},
                                                      {this->carpeta.path(), "12345678Z", "ASESORIA PENA",
                                                       "915550000", "PENA"}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            kFicheroEmpresas, {14}, {"NIF", "COMPLE", "POS", "POB", "TEL", "NOMREP"},
            {"A58818501", "SEGUNDA, S.A.", 8001, "BARCELONA", "935550000", "LOPEZ"}));
        EmpresaGrabada(14);
        for (int e : {kEmpresa347, 14})
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroMaestro347, {2004, 1, e}, {"FECEMI"}, {20050131}));
        const QStringList c{"NIF", "NOM", "PRO", "TIP", "DUV"};
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroDeclarados347, {2004, 1, kEmpresa347, 1}, c,
                                                      {"B11111111", "PROVEEDOR", 28, "A", 4000.0}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroDeclarados347, {2004, 1, 14, 1}, c,
                                                      {"B22222222", "CLIENTE", 8, "B", 5000.0}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroDeclarados347, {2004, 1, 14, 2}, c,
                                                      {"B33333333", "OTRO", 8, "B", 6000.0}));
        ASSERT_TRUE(kits.isValid());
        AjustesKitsAEAT().Carpeta = kits.path();
        QDir().mkpath(platform::joinPath(CarpetaKitAEAT("347", 2004), "VALIDAR"));
    }
    void TearDown() override {
        AjustesKitsAEAT().Carpeta.clear();
        TPrueba347<M>::TearDown();
    }
    // Companies 12 and 14 of 2004, on fields 3 and 17.
    static TPeticionColectivo347 Peticion() {
        QList<int> empresas(kMaximoEmpresasColectivo347, 0);
        empresas[2] = kEmpresa347;
        empresas[16] = 14;
        TPeticionColectivo347 p;
        p.Ejercicio = 2004;
        p.Fecha = 20050131;
        p.Empresas = empresas;
        p.CodigoSet = "001";
        p.Hoy = 20160718;
        return p;
    }
    QTemporaryDir kits;
};

TYPED_TEST_SUITE(Colectivo347, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Colectivo347, TwoCompaniesInOneFileOfThePresenter) {
    const TResultadoColectivo347 r = GenerarModeloColectivo347(this->Peticion());
    ASSERT_TRUE(r.Aviso1.isEmpty()) << r.Aviso1.toStdString();
    EXPECT_EQ(r.Incluidas, 2);
    EXPECT_TRUE(r.Cierre.Listado) << r.Cierre.Errores[0].toStdString();
    ASSERT_EQ(this->Ficheros(), QStringList{"001_2004.347"});
    const QList<QByteArray> l = this->Contenido("001_2004.347").split('\n');
    ASSERT_EQ(l.size(), 1 + 2 + 3 + 1);
    EXPECT_TRUE(l[0].startsWith("0347200412345678ZASESORIA PENA"));
    EXPECT_EQ(l[0].mid(109, 15), "00002000000003D");
    EXPECT_TRUE(l[1].startsWith("13472004B12345674"));
    EXPECT_TRUE(l[2].startsWith("23472004B12345674B11111111"));
    EXPECT_TRUE(l[3].startsWith("13472004A58818501"));
    EXPECT_TRUE(l[5].startsWith("23472004A58818501B33333333"));
    QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
    ASSERT_TRUE(q.exec("SELECT \"FECLIS\" FROM \"001011\" WHERE \"EMP\" = 14 AND \"ANO\" = 2004"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 20160718);
}

// A declaration of another type or in the tables of the earlier layout is
// not filed; a run that makes no file stamps no company.
TYPED_TEST(Colectivo347, OnlyTheOrdinaryDeclarationsAndOnlyAFileMadeIsStamped) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroDeclarados347, {2004, 2, 14, 1}, {"NIF", "NOM", "PRO", "TIP", "DUV"},
                                                  {"B44444444", "COMPLEMENTARIA", 8, "B", 7000.0}));
    EXPECT_FALSE(HayModeloColectivo347(2004, 99));
    EXPECT_TRUE(HayModeloColectivo347(2004, 14));
    // A line whose amount does not fit its field: no file, no stamp.
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroDeclarados347, {2004, 1, 14, 3},
                                                  {"NIF", "NOM", "PRO", "TIP", "DUV"},
                                                  {"B55555555", "ENORME", 8, "B", 1e15}));
    TResultadoColectivo347 r = GenerarModeloColectivo347(this->Peticion());
    EXPECT_FALSE(r.Cierre.Listado);
    QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM \"001011\""));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    q.finish();
    ASSERT_EQ(AccesoDatos().BorrarRegistro(kFicheroDeclarados347, {2004, 1, 14, 3}), 1);
    r = GenerarModeloColectivo347(this->Peticion());
    EXPECT_TRUE(r.Cierre.Listado) << r.Cierre.Errores[0].toStdString();
    EXPECT_FALSE(this->Contenido("001_2004.347").contains("B44444444"));
}

// Another collective run at the same time (another window, another instance
// of the program) writes its lines as this one goes from company to company:
// each run keeps its working files in a folder of its own.
TYPED_TEST(Colectivo347, ARunAtTheSameTimeDoesNotMixItsLinesIn) {
    // A working folder of the test's own: the other cases run in parallel.
    QTemporaryDir trabajo;
    ASSERT_TRUE(trabajo.isValid());
    const QString antes = std::exchange(AjustesFicherosAEAT().CarpetaTrabajo, trabajo.path());
    const auto restaurar = qScopeGuard([&] { AjustesFicherosAEAT().CarpetaTrabajo = antes; });
    TPeticionColectivo347 p = this->Peticion();
    p.Progreso = [](const QString&) {
        QFile otra(QDir(CarpetaColectiva347()).filePath("M347.TXT"));
        ASSERT_TRUE(otra.open(QIODevice::WriteOnly | QIODevice::Append));
        otra.write("23472004A58818501B99999999OTRA EJECUCION\r\n");
    };
    const TResultadoColectivo347 r = GenerarModeloColectivo347(p);
    ASSERT_TRUE(r.Aviso1.isEmpty()) << r.Aviso1.toStdString();
    const QByteArray c = this->Contenido("001_2004.347");
    EXPECT_FALSE(c.contains("B99999999")) << c.toStdString();
    EXPECT_EQ(c.split('\n').size(), 1 + 2 + 3 + 1);
    // Nothing of the run is left behind in the working folder.
    EXPECT_TRUE(QDir(CarpetaTrabajoAEAT()).entryList({"colectiva347-*"}, QDir::Dirs).isEmpty());
}

TYPED_TEST(Colectivo347, TheWindowRefusesWhatItCannotFile) {
    auto w = std::make_unique<TF09>(nullptr, [] { return QDate(2005, 3, 1); });
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2004);
    Pulsar(w->Generar);
    EXPECT_EQ(this->dialogos.avisos().last(), "Faltan datos para generar modelo 347 colectivo");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Fecha, "31012005"));
    // A company without a declaration of 2004.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresas[2], "99"));
    EXPECT_EQ(this->dialogos.avisos().last(), "El modelo 347 de la Empresa debe estar previamente grabado");
    EXPECT_EQ(w->Empresas[2]->Logica().Ve(), 0);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresas[2], "12"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresas[16], "14"));
    Pulsar(w->Generar);
    EXPECT_EQ(this->dialogos.avisos().last(),
              QString::fromUtf8("Se generó el fichero del modelo 347|") + this->carpeta.path() + "/001_2004.347");
    EXPECT_EQ(this->Ficheros(), QStringList{"001_2004.347"});
    // Without the folder nothing is written.
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(10, {1}, {"RUTINT"}, {QString()}));
    Pulsar(w->Generar);
    EXPECT_EQ(this->dialogos.avisos().last(),
              QString::fromUtf8("Debe configurar la ruta en donde se grabará el fichero|Apartado <Gestión datos>, "
                                "<Parámatros>"));
}

// The window takes only the exercises its writer serves: it proposes the
// last of them, refuses another as it is typed, and makes the file without
// asking for an agency kit it does not run.
TYPED_TEST(Colectivo347, OnlyTheExercisesOfItsWriterAndNoKitAskedFor) {
    QDir(CarpetaKitAEAT("347", 2004)).removeRecursively();
    auto w = std::make_unique<TF09>(nullptr, [] { return QDate(2016, 3, 1); });
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2005);
    for (const char* ano : {"2015", "2006", "2001"}) {
        SCOPED_TRACE(ano);
        this->dialogos.limpiar();
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, ano));
        EXPECT_EQ(this->dialogos.avisos(), QStringList{"El programa no permite generar modelos de ese ejercicio"});
        EXPECT_EQ(w->Ejercicio->Logica().Ve(), 0);
    }
    this->dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2004"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Fecha, "31012005"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresas[0], "12"));
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    Pulsar(w->Generar);
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty()) << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_EQ(this->Ficheros(), QStringList{"001_2004.347"}) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(CarpetaKitAEAT("347", 2004)));
    // Nor does the run take another exercise.
    TPeticionColectivo347 p = this->Peticion();
    p.Ejercicio = 2006;
    EXPECT_EQ(GenerarModeloColectivo347(p).Aviso1, "El programa no permite generar modelos de ese ejercicio");
}

// From a main window, the real notices answered by their buttons: F1 says
// what is missing, a company without its 347 is refused as it is typed,
// and F1 over the last company typed makes the presenter's file.
TYPED_TEST(Colectivo347, F1SaysWhatIsMissingAndMakesTheFile) {
    TDialogosReales dialogos;
    TPrincipalPrueba principal;
    TF09* w = principal.Abrir(new TF09(nullptr, [] { return QDate(2005, 3, 1); }));
    ASSERT_EQ(w->Ejercicio->Logica().Ve(), 2004);
    ASSERT_TRUE(FocoEn(w->Fecha));
    PulsarF1();
    EXPECT_EQ(dialogos.Vistos, QStringList{"Faltan datos para generar modelo 347 colectivo"});
    EXPECT_EQ(QApplication::activeWindow(), &principal.Principal);
    ASSERT_TRUE(FocoEn(w->Fecha));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("31/01/2005"));
    EXPECT_EQ(w->Fecha->Logica().Vf(), 20050131);
    ASSERT_TRUE(FocoEn(w->Empresas[0]));
    dialogos.Limpiar();
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("99"));
    EXPECT_EQ(dialogos.Vistos, QStringList{"El modelo 347 de la Empresa debe estar previamente grabado"});
    EXPECT_EQ(w->Empresas[0]->Logica().Ve(), 0);
    ASSERT_TRUE(FocoEn(w->Empresas[0]));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("12"));
    ASSERT_TRUE(FocoEn(w->Empresas[1]));
    // The last company typed and F1 at once, without leaving it.
    QTest::keyClicks(QApplication::focusWidget(), "14");
    dialogos.Limpiar();
    PulsarF1();
    EXPECT_EQ(dialogos.Textos,
              QStringList{QString::fromUtf8("Se generó el fichero del modelo 347|") + this->carpeta.path() + "/001_2004.347"});
    EXPECT_EQ(this->Ficheros(), QStringList{"001_2004.347"});
    EXPECT_EQ(this->Contenido("001_2004.347").split('\n').size(), 1 + 2 + 3 + 1);
}

} // namespace
