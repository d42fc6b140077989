// The return 184 of an entity whose income is attributed to its members:
// the window offscreen, driven as a user does, on the set's SQLite database
// and on Firebird: income lines typed with their net return and the expense
// detail, members with the reduction their key allows, the keys each page
// refuses, the companies that may not file it, the copy of the previous
// exercise without amounts, the save and the delete of the declaration with
// its lines; the check of the lines before an output; the agency file
// through the 184 writer with the counts of its lines, an amount beyond its
// field listed, not cut; and the members' certificates, one page each in
// one PDF or each mailed to its member.

#include "returns/informative/VentanaModelo184.h"

#include "bar/BarraQt.h"
#include "bar/tests/UsoReal.h"
#include "controls/Tabla.h"
#include "controls/tests/RatonCombo.h"
#include "data/AccesoDatos.h"
#include "output/FicheroInformativo.h"
#include "output/InformeFastReport.h"
#include "returns/informative/tests/PruebaModelo347.h"
#include "returns/informative/tests/RotulosEnteros.h"
#include "returns/withholding/tests/CorreoPrueba.h"
#include "returns/withholding/tests/VentanaRetencionesPrueba.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>

namespace {

using namespace pruebas;

// The pages the window asks the desktop to open, recorded.
class WebRegistrada : public QObject {
    Q_OBJECT
public:
    WebRegistrada() {
        for (const char* s : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(s, this, "abrir");
    }
    ~WebRegistrada() override {
        for (const char* s : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(s);
    }
    QList<QUrl> abiertas;
public slots:
    void abrir(const QUrl& u) { abiertas << u; }
};

template <typename M> class Modelo184 : public TPrueba347<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPrueba347<M>::SetUp());
        for (int f : {10, kFicheroMaestro184, kFicheroRentas184, kFicheroSocios184})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), f));
        // A civil partnership under direct estimation.
        ASSERT_NO_FATAL_FAILURE(Entidad({"TIPEMP", "TIPREG", "TIPACT", "NOM", "CARREP"},
                                        {4, 1, 1, "HERMANOS GARCIA SC", "ADMINISTRADOR"}));
    }
    void TearDown() override {
        CerrarPrevias();
        TPrueba347<M>::TearDown();
    }
    static void Entidad(const QStringList& campos, const QVariantList& valores) {
        ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {kEmpresa347}, campos,
                                                           valores));
        EmpresaGrabada(kEmpresa347);
    }
    static void Declaracion184(int ano, int tipo = 1) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroMaestro184, {ano, tipo, kEmpresa347},
                                                      {"FEC", "IMPNEG"},
                                                      {ano * 10000 + 1231, 25000.0}));
    }
    static void Renta(int ano, int lin, const QString& cla, int sub, double ing, double gas,
                      double ren, const QString& epi = {}) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            kFicheroRentas184, {ano, 1, kEmpresa347, lin},
            {"CLA", "SUBCLA", "TIPACT", "EPI", "ING", "GAS", "REN"},
            {cla, sub, 1, epi, ing, gas, ren}));
    }
    static void Socio(int ano, int lin, const QString& nif, const QString& nom, const QString& cla,
                      int sub, double duv, double redu = 0, const QString& nifrep = {}) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            kFicheroSocios184, {ano, 1, kEmpresa347, lin},
            {"NIFPER", "NIFREP", "NOM", "DOM", "PRO", "CLA", "SUBCLA", "NUMDIA", "MIE31", "PORPAR",
             "DUV", "REDU"},
            {nif, nifrep, nom, "CL MAYOR 1", 28, cla, sub, 365, "*", 50.0, duv, redu}));
    }
    QVariant Maestro184(int ano, const QString& campo) {
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        EXPECT_TRUE(q.exec("SELECT \"" + campo +
                           "\" FROM \"001160\" WHERE \"ANO\" = " + QString::number(ano)));
        return q.next() ? q.value(0) : QVariant();
    }
    // Opened with the company typed in the key row: the declaration is read.
    std::unique_ptr<TFIMP30> Abrir() {
        auto w = AbrirVentana<TFIMP30>();
        EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2015);
        Teclear(w->Empresa, QString::number(kEmpresa347));
        return w;
    }
    // The keys typed in their order: exercise, type chosen in its list,
    // company.
    std::unique_ptr<TFIMP30> AbrirEjercicio(int ano, int tipo = kDeclaracionOrdinaria) {
        auto w = AbrirVentana<TFIMP30>();
        Teclear(w->Ejercicio, QString::number(ano));
        EXPECT_TRUE(
            ElegirConRaton(w->TipoDeclaracion->ComboBox(), tipo)); // row 0 is the empty choice
        EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), tipo);
        Teclear(w->Empresa, QString::number(kEmpresa347));
        return w;
    }
    QString Informacion() const {
        QString t;
        for (const auto& l : this->dialogos.llamadas())
            if (l.tipo == "informacion")
                t = l.linea1;
        return t;
    }
};

TYPED_TEST_SUITE(Modelo184, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Modelo184, IncomeLinesAreTypedWithTheirNetReturnAndStored) {
    auto w = this->Abrir();
    EXPECT_EQ(w->objectName(), "F30");
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8(
                  "El modelo no está grabado|Pulse <OK> para introducir los datos")});
    EXPECT_EQ(w->Fecha->Logica().Vf(), 20160718);
    EXPECT_FALSE(w->DeclaracionAnterior->isVisible());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe, "25000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Renta("CLA"), "a"));
    EXPECT_EQ(w->Renta("SUBCLA")->Logica().Ve(), 1);
    EXPECT_EQ(w->TipoSubclave(), 17);
    EXPECT_TRUE(w->NombreSubclave->text().endsWith("en fondos propios de entidades"))
        << w->NombreSubclave->text().toStdString();
    EXPECT_TRUE(w->Renta("ING")->isAncestorOf(QApplication::focusWidget()));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Renta("ING"), "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Renta("GAS"), "250"));
    EXPECT_DOUBLE_EQ(w->Renta("REN")->Logica().V(), 750);
    EXPECT_TRUE(w->grab().save(QDir::temp().filePath("qbx_modelo184_rentas.png")));
    // The grid names the line's key and subkey.
    const QModelIndex fila = w->Tabla2->model()->index(0, 0);
    EXPECT_EQ(w->Tabla2->TextoCelda(fila), "A. Rendimientos del capital mobiliario");
    EXPECT_TRUE(w->Tabla2->TextoCelda(fila.siblingAtColumn(1)).startsWith("1. "))
        << w->Tabla2->TextoCelda(fila.siblingAtColumn(1)).toStdString();
    EXPECT_TRUE(w->Tabla2->TextoCelda(fila.siblingAtColumn(1)).endsWith("en fondos propios de entidades"));
    EXPECT_FALSE(w->Tabla2->AlineadaDerecha(1));
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->Guardadas(kFicheroRentas184, 2015,
                              "\"LIN\", \"CLA\", \"SUBCLA\", \"ING\", \"GAS\", \"REN\""),
              QStringList{"1|A|1|1000|250|750"});
    EXPECT_EQ(this->Maestro184(2015, "GRA184").toInt(), 20160718);
    EXPECT_DOUBLE_EQ(this->Maestro184(2015, "IMPNEG").toDouble(), 25000);
}

// The entry follows the key and the exercise: the property data from 2015
// for key "C", the expense detail from 2015 for key "D" of a company under
// direct estimation, whose sum becomes the expenses.
TYPED_TEST(Modelo184, TheEntryFollowsTheKeyAndTheExercise) {
    struct Caso {
        int ano;
        const char* clave;
        bool inmueble, gastos;
    };
    for (const Caso c : {Caso{2014, "C", false, false}, Caso{2015, "C", true, false},
                         Caso{2014, "D", false, false}, Caso{2015, "D", false, true},
                         Caso{2015, "G", false, false}}) {
        SCOPED_TRACE(std::to_string(c.ano) + c.clave);
        this->dialogos.limpiar();
        auto w = this->AbrirEjercicio(c.ano);
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Renta("CLA"), c.clave));
        EXPECT_EQ(w->PanelInmueble->isVisible(), c.inmueble);
        EXPECT_EQ(w->PanelGastos->isVisible(), c.gastos);
        EXPECT_EQ(w->Renta("REFCAT")->Logica().UltimoDetalle, c.inmueble);
        EXPECT_EQ(w->Renta("GAS4")->Logica().UltimoDetalle, c.gastos);
        EXPECT_EQ(w->Renta("REN")->Logica().UltimoDetalle, !c.inmueble && !c.gastos);
        EXPECT_EQ(w->Renta("ING")->isVisible(), QString(c.clave) != "G");
        if (!c.gastos)
            continue;
        EXPECT_FALSE(w->Renta("GAS")->isEnabled());
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Renta("ING"), "1000"));
        for (const auto& [campo, v] : {std::pair{"GAS1", "100"}, std::pair{"GAS2", "50"},
                                       std::pair{"GAS3", "25"}, std::pair{"GAS4", "75"}})
            ASSERT_NO_FATAL_FAILURE(Teclear(w->Renta(campo), v));
        // The line ends on the last expense and is taken.
        platform::TClientDataSet& l = w->Rentas().Lineas;
        ASSERT_TRUE(l.Locate("LIN", 1));
        EXPECT_DOUBLE_EQ(l.FieldByName("GAS").AsFloat(), 250);
        EXPECT_DOUBLE_EQ(l.FieldByName("REN").AsFloat(), 750);
        EXPECT_TRUE(w->grab().save(QDir::temp().filePath("qbx_modelo184_gastos.png")));
    }
}

// Whatever the key, and before any, no field of the window lies over
// another and every caption of the page shows whole, the grid's titles
// each in its column: the activity fields show only for key "D", which
// moves the amounts aside, and the next key puts them back. The members'
// page the same.
TYPED_TEST(Modelo184, NoFieldLiesOverAnotherAndEveryCaptionShowsWhole) {
    auto w = this->AbrirEjercicio(2015);
    EXPECT_EQ(CamposSolapados(w.get()), QStringList{});
    EXPECT_EQ(RotulosCortados(w.get()), QStringList{});
    EXPECT_EQ(OpcionesCortadas(w.get()), QStringList{});
    EXPECT_FALSE(w->Renta("TIPACT")->isVisible());
    for (const char* clave : {"D", "A", "C", "G", "B"}) {
        SCOPED_TRACE(clave);
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Renta("CLA"), clave));
        EXPECT_EQ(CamposSolapados(w.get()), QStringList{});
        EXPECT_EQ(RotulosCortados(w.get()), QStringList{});
        EXPECT_EQ(OpcionesCortadas(w.get()), QStringList{});
    EXPECT_EQ(OpcionesCortadas(w.get()), QStringList{});
        EXPECT_EQ(TitulosCortados(w->Tabla2), QStringList{});
        EXPECT_EQ(w->Renta("TIPACT")->isVisible(), QString(clave) == "D");
        EXPECT_TRUE(w->grab().save(QDir::temp().filePath(QString("qbx_modelo184_clave%1.png").arg(clave))));
    }
    QTest::mouseClick(w->Cuaderno->tabBar(), Qt::LeftButton, {}, w->Cuaderno->tabBar()->tabRect(1).center());
    ASSERT_EQ(w->Cuaderno->currentIndex(), 1);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Socio("CLA"), "a"));
    EXPECT_EQ(CamposSolapados(w.get()), QStringList{});
    EXPECT_EQ(RotulosCortados(w.get()), QStringList{});
    EXPECT_EQ(OpcionesCortadas(w.get()), QStringList{});
    EXPECT_EQ(TitulosCortados(w->Tabla1), QStringList{});
    EXPECT_TRUE(w->grab().save(QDir::temp().filePath("qbx_modelo184_socios.png")));
    EXPECT_LE(w->width(), 1280);
    EXPECT_LE(w->height(), 800);

    // An entity of regime type 4: key "D" asks for the regime, which takes
    // the place of the sub-key's description.
    w.reset();
    ASSERT_NO_FATAL_FAILURE(this->Entidad({"TIPREG"}, {4}));
    w = this->AbrirEjercicio(2015);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Renta("CLA"), "d"));
    EXPECT_TRUE(w->Renta("TIPREG")->isVisible());
    EXPECT_FALSE(w->NombreSubclave->isVisible());
    EXPECT_EQ(CamposSolapados(w.get()), QStringList{});
    EXPECT_EQ(RotulosCortados(w.get()), QStringList{});
    EXPECT_EQ(OpcionesCortadas(w.get()), QStringList{});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Renta("CLA"), "a"));
    EXPECT_FALSE(w->Renta("TIPREG")->isVisible());
    EXPECT_TRUE(w->NombreSubclave->isVisible());
}

// "H" belongs to the members and "M" to the entity: typed on the other page
// it is refused and the key is left empty.
TYPED_TEST(Modelo184, EachPageRefusesTheKeyOfTheOther) {
    auto w = this->Abrir();
    this->dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Renta("CLA"), "h"));
    EXPECT_EQ(this->dialogos.avisos(), QStringList{"Clave incorrecta"});
    EXPECT_EQ(w->Renta("CLA")->Text(), "");
    w->Cuaderno->setCurrentIndex(1);
    QApplication::processEvents();
    this->dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Socio("CLA"), "m"));
    EXPECT_EQ(this->dialogos.avisos(), QStringList{"Clave incorrecta"});
    EXPECT_EQ(w->Socio("CLA")->Text(), "");
    // A member's "H" is taken, with its sub-key list.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Socio("CLA"), "h"));
    EXPECT_EQ(w->Socio("CLA")->Text(), "H");
    EXPECT_EQ(w->TipoSubclaveSocio(), 31);
}

// A reduction is kept only for key "A" with sub-key 2, "C" and "D".
TYPED_TEST(Modelo184, TheReductionOnlyWhereTheKeyAllowsIt) {
    struct Caso {
        const char* clave;
        const char* subclave;
        bool admitida;
    };
    auto w = this->Abrir();
    w->Cuaderno->setCurrentIndex(1);
    QApplication::processEvents();
    const Caso casos[] = {
        {"A", "1", false}, {"A", "2", true}, {"C", nullptr, true}, {"G", "1", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        this->dialogos.limpiar();
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Socio("NIFPER"), "12345678Z"));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Socio("NOM"), "SOCIO UNO"));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Socio("CLA"), c.clave));
        if (c.subclave) {
            ASSERT_NO_FATAL_FAILURE(Teclear(w->Socio("SUBCLA"), c.subclave));
        }
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Socio("DUV"), "1000"));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Socio("REDU"), "100"));
        EXPECT_EQ(this->dialogos.avisos().contains(QString::fromUtf8(
                      "No corresponde aplicar reducción a la clave de socio indicada")),
                  !c.admitida);
    }
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(
        this->Guardadas(kFicheroSocios184, 2015, "\"LIN\", \"CLA\", \"SUBCLA\", \"DUV\", \"REDU\""),
        (QStringList{"1|A|1|1000|0", "2|A|2|1000|100", "3|C|0|1000|100", "4|G|1|1000|0"}));
}

// A company of another type, or without its regime type, cannot open a
// new declaration: the keys are offered again without the company.
TYPED_TEST(Modelo184, ACompanyThatMayNotFileIsSentBack) {
    struct Caso {
        int tipoEmpresa, regimen;
        const char* aviso;
    };
    for (const Caso c :
         {Caso{1, 1, "A la empresa no le corresponde hacer el modelo 184"},
          Caso{2, 1, "A la empresa no le corresponde hacer el modelo 184"},
          Caso{3, 0, "No se ha indicado el tipo de régimen en la ficha de la Empresa"}}) {
        SCOPED_TRACE(c.tipoEmpresa);
        ASSERT_NO_FATAL_FAILURE(this->Entidad({"TIPEMP", "TIPREG"}, {c.tipoEmpresa, c.regimen}));
        this->dialogos.limpiar();
        auto w = this->Abrir();
        QApplication::processEvents();
        EXPECT_EQ(this->dialogos.avisos(), QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_EQ(w->Empresa->Text(), "");
        EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2015);
        EXPECT_TRUE(w->Empresa->isAncestorOf(QApplication::focusWidget()));
        EXPECT_FALSE(this->Maestro184(2015, "ANO").isValid());
    }
}

TYPED_TEST(Modelo184, TheCopyOfThePreviousExerciseTakesNoAmounts) {
    this->Declaracion184(2014);
    this->Renta(2014, 3, "D", 1, 5000, 1000, 4000, "659");
    this->Renta(2014, 8, "K", 2, 0, 0, 80);
    this->Socio(2014, 2, "12345678Z", "UNO", "D", 0, 2000, 100);
    this->Socio(2014, 5, "", "DOS", "A", 2, 40, 0, "87654321X");
    this->dialogos.responder({true});
    {
        auto w = this->Abrir();
        EXPECT_TRUE(
            this->dialogos.preguntas().contains("Existen datos en el modelo del ejercicio "
                                                "anterior|Confirme que desea copiar los datos"));
        EXPECT_EQ(w->Rentas().Lineas.RecordCount(), 2);
        EXPECT_EQ(w->Socios().Lineas.RecordCount(), 2);
        Pulsar(w->Barra1->Iconos[1]);
    }
    EXPECT_EQ(this->Guardadas(
                  kFicheroRentas184, 2015,
                  "\"LIN\", \"CLA\", \"SUBCLA\", \"TIPACT\", \"EPI\", \"ING\", \"GAS\", \"REN\""),
              (QStringList{"1|D|1|1|659|0|0|0", "2|K|2|1||0|0|0"}));
    EXPECT_EQ(
        this->Guardadas(
            kFicheroSocios184, 2015,
            "\"LIN\", \"NIFPER\", \"NIFREP\", \"NOM\", \"DOM\", \"PRO\", \"CLA\", \"SUBCLA\", "
            "\"NUMDIA\", \"MIE31\", \"PORPAR\", \"DUV\", \"REDU\""),
        (QStringList{"1|12345678Z||UNO|CL MAYOR 1|28|D|0|0||0|0|0",
                     "2||87654321X|DOS|CL MAYOR 1|28|A|2|0||0|0|0"}));
}

// The delete takes the declaration with its lines and its members, and
// nothing of another exercise.
TYPED_TEST(Modelo184, TheDeleteTakesTheDeclarationWithItsLines) {
    for (int ano : {2014, 2015}) {
        this->Declaracion184(ano);
        this->Renta(ano, 1, "A", 1, 100, 0, 100);
        this->Socio(ano, 1, "12345678Z", "UNO", "A", 1, 100);
    }
    auto w = this->Abrir();
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->Rentas().Lineas.RecordCount(), 1);
    EXPECT_EQ(w->Socios().Lineas.RecordCount(), 1);
    this->dialogos.responder({true});
    Pulsar(w->Barra1->Iconos[2]);
    EXPECT_FALSE(this->Maestro184(2015, "ANO").isValid());
    EXPECT_TRUE(this->Guardadas(kFicheroRentas184, 2015, "\"LIN\"").isEmpty());
    EXPECT_TRUE(this->Guardadas(kFicheroSocios184, 2015, "\"LIN\"").isEmpty());
    EXPECT_EQ(this->Guardadas(kFicheroSocios184, 2014, "\"LIN\""), QStringList{"1"});
}

// The outputs the exercise allows: none before 2010 nor after the last
// exercise of the annual returns; from 2012 no listing, from 2013 only the
// file (and the certificates).
TYPED_TEST(Modelo184, TheOutputsTheExerciseAllows) {
    struct Caso {
        int ano;
        bool listado, pdf;
    };
    for (const Caso c :
         {Caso{2011, true, true}, Caso{2012, false, true}, Caso{2013, false, false}}) {
        SCOPED_TRACE(c.ano);
        auto w = this->AbrirEjercicio(c.ano);
        EXPECT_EQ(w->Barra1->Iconos[5]->isEnabled(), c.listado);
        EXPECT_EQ(w->Barra1->Iconos[6]->isEnabled(), c.pdf);
        // Button 6 writes the PDF before 2012 and prints the listing in 2012.
        if (c.pdf)
            EXPECT_TRUE(w->Barra1->Logica().Botones[25].startsWith(c.ano < 2012 ? "BAR6*" : "BAR4*"))
                << w->Barra1->Logica().Botones[25].toStdString();
        EXPECT_TRUE(w->Barra1->Iconos[7]->isEnabled());
        EXPECT_TRUE(w->Barra1->Iconos[10]->isEnabled());
    }
    // An exercise the program does not make is refused at its key.
    for (int ano : {2009, 2017}) {
        SCOPED_TRACE(ano);
        auto w = AbrirVentana<TFIMP30>();
        this->dialogos.limpiar();
        Teclear(w->Ejercicio, QString::number(ano));
        EXPECT_EQ(this->dialogos.avisos(),
                  QStringList{"El programa no permite generar modelos de ese ejercicio"});
        EXPECT_EQ(w->Ejercicio->Logica().Ve(), 0);
        EXPECT_FALSE(this->Maestro184(ano, "ANO").isValid());
    }
}

// A new complementary declaration only says so and leaves the issue date
// empty; an output then asks for it and stores nothing.
TYPED_TEST(Modelo184, AComplementaryNeedsItsIssueDateForAnOutput) {
    this->Declaracion184(2014);
    auto w = this->AbrirEjercicio(2015, kDeclaracionComplementaria);
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8(
                  "No existe declaración complementaria del periodo|Deberá introducir los "
                  "datos manualmente")});
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty());
    EXPECT_EQ(w->Fecha->Logica().Vf(), 0);
    EXPECT_TRUE(w->DeclaracionAnterior->isVisible());
    this->dialogos.limpiar();
    Pulsar(w->Barra1->Iconos[7]);
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8("Falta indicar la fecha de emisión del modelo 184")});
    EXPECT_FALSE(this->Maestro184(2015, "ANO").isValid());
    EXPECT_TRUE(this->Ficheros().isEmpty());
}

// The check of the stored lines: each fault of the lines and the members,
// in order, numbered from 1; exercises before 2012 are not checked by the
// window.
TYPED_TEST(Modelo184, TheCheckListsEachFaultOfTheLines) {
    struct Caso {
        QString tabla; // "R" income line, "S" member
        QString nif, nifrep, clave;
        int subclave;
        double reduccion;
        QStringList errores;
    };
    const QString noNIF = QString::fromUtf8("N.I.F. del socio obligatorio");
    const Caso casos[] = {
        {"R", "", "", "A", 1, 0, {}},
        {"R", "", "", "", 0, 0, {"Clave de rentas obligatoria"}},
        {"R", "", "", "H", 0, 0, {QString::fromUtf8("Clave de rentas no válida: H")}},
        {"R", "", "", "X", 0, 0, {QString::fromUtf8("Clave de rentas no válida: X")}},
        {"R", "", "", "I", 7, 0, {QString::fromUtf8("Subclave no válida para la clave I: 7")}},
        {"R", "", "", "I", 0, 0, {QString::fromUtf8("Subclave no válida para la clave I: 0")}},
        {"S", "12345678Z", "", "A", 2, 10, {}},
        {"S", "", "87654321X", "C", 0, 0, {}},
        {"S", "FR123456789", "", "C", 0, 0, {}}, // a foreign id goes to the writer unchecked
        {"S", "", "", "C", 0, 0, {noNIF}},
        {"S",
         "12345678A",
         "",
         "C",
         0,
         0,
         {QString::fromUtf8("N.I.F. del socio incorrecto: El N.I.F. introducido es erroneo")}},
        {"S",
         "12345678Z",
         "",
         "M",
         0,
         0,
         {QString::fromUtf8("Clave de rentas del socio no válida: M")}},
        {"S",
         "12345678Z",
         "",
         "",
         0,
         0,
         {QString::fromUtf8("Clave de rentas del socio obligatoria")}},
        {"S",
         "12345678Z",
         "",
         "C",
         3,
         0,
         {QString::fromUtf8("Subclave no válida para la clave C: 3")}},
        {"S",
         "12345678Z",
         "",
         "A",
         1,
         10,
         {QString::fromUtf8("No corresponde aplicar reducción a la clave de socio indicada")}},
        {"S",
         "",
         "",
         "",
         0,
         0,
         {noNIF, QString::fromUtf8("Clave de rentas del socio obligatoria")}},
    };
    int ano = 2000;
    for (const Caso& c : casos) {
        ++ano;
        if (c.tabla == "R") {
            ASSERT_NO_FATAL_FAILURE(this->Renta(ano, 4, c.clave, c.subclave, 10, 0, 10, "659"));
        } else {
            ASSERT_NO_FATAL_FAILURE(this->Socio(ano, 4, c.nif, "SOCIO", c.clave, c.subclave, 10,
                                                c.reduccion, c.nifrep));
        }
        QStringList textos;
        for (const TErrorValidacion184& e : ValidarModelo184({ano, 1, kEmpresa347, 0, {}})) {
            EXPECT_EQ(e.Numero, textos.size() + 1);
            EXPECT_EQ(e.Epigrafe, c.tabla == "R" ? "659" : "");
            textos << e.Texto;
        }
        EXPECT_EQ(textos, c.errores) << c.tabla.toStdString() << "/" << c.nif.toStdString() << "/"
                                     << c.clave.toStdString() << c.subclave;
    }
}

// From the window: the faults are offered, and the file is made only when
// the user asks for it all the same.
TYPED_TEST(Modelo184, TheFileWaitsForTheUserAfterTheFaults) {
    this->Declaracion184(2015);
    this->Renta(2015, 1, "", 0, 100, 0, 100, "659");
    this->Socio(2015, 1, "12345678Z", "UNO", "A", 1, 100);
    auto w = this->Abrir();
    // Show the faults: no; make the file all the same: no.
    this->dialogos.responder({false, false});
    Pulsar(w->Barra1->Iconos[7]);
    EXPECT_TRUE(this->dialogos.preguntas().contains(
        QString::fromUtf8("Se han detectado errores en la generación del fichero|Confirme si desea "
                          "visualizar una relación de los "
                          "mismos")));
    EXPECT_TRUE(this->Ficheros().isEmpty());
    // The file refused for its faults: its date is 0, as the control
    // listings read it, not left empty.
    const QVariant fecha = this->Maestro184(2015, "FIC184");
    EXPECT_FALSE(fecha.isNull());
    EXPECT_EQ(fecha.toInt(), 0);
}

// The agency file from the window is the writer's of the stored lines: the
// entity's lines in line order, the members by NIF, the members counted in
// the type-1 record, the file date stamped.
TYPED_TEST(Modelo184, TheFileIsTheWritersWithTheCountsOfItsLines) {
    this->Declaracion184(2015);
    this->Renta(2015, 1, "A", 1, 1000, 250, 750);
    this->Renta(2015, 2, "D", 1, 5000, 1000, 4000, "659");
    this->Socio(2015, 1, "87654321X", "DOS", "A", 1, 375);
    this->Socio(2015, 2, "12345678Z", "UNO", "A", 1, 375);
    this->Socio(2015, 3, "12345678Z", "UNO", "D", 0, 2000);
    this->Socio(2015, 4, "87654321X", "DOS", "D", 0, 2000);
    auto w = this->Abrir();
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    WebRegistrada web;
    // No to the agency's page.
    this->dialogos.responder({false});
    Pulsar(w->Barra1->Iconos[7]);
    ASSERT_EQ(this->Ficheros(), QStringList{"184_2015_12.184"})
        << this->dialogos.avisos().join("\n").toStdString()
        << this->dialogos.preguntas().join("\n").toStdString();
    EXPECT_TRUE(this->dialogos.preguntas().contains(
        "Ficheros generados: " + ParametrosActual().RutaFicherosAEAT +
        QString::fromUtf8(
            "184_2015_12.184|¿ Desea acceder a la página Web de la Agencia Tributaria ?")));
    EXPECT_TRUE(web.abiertas.isEmpty());
    EXPECT_TRUE(w->UltimoGenerado());
    EXPECT_EQ(this->Maestro184(2015, "FIC184").toInt(), 20160718);
    const QList<QByteArray> registros = this->Contenido("184_2015_12.184").split('\n');
    ASSERT_EQ(registros.size(), 1 + 2 + 4 + 1) << this->Contenido("184_2015_12.184").toStdString();
    EXPECT_EQ(registros[0].mid(135, 9), "000000004"); // members
    EXPECT_EQ(registros[0].mid(144, 1), "1");         // entity type of a civil partnership
    EXPECT_EQ(registros[1].mid(75, 2), "EA");
    EXPECT_EQ(registros[2].mid(75, 2), "ED");
    EXPECT_EQ(registros[2].mid(83, 4), "0659");
    for (int i = 3; i <= 6; ++i)
        EXPECT_EQ(registros[i].mid(75, 1), "S") << i;
    EXPECT_EQ(registros[3].mid(17, 9), "12345678Z");
    EXPECT_EQ(registros[5].mid(17, 9), "87654321X");
}

// A member's amount at the limit of its field goes to the file; one beyond
// it is the writer's error, listed whole: no file, no file date, the
// declaration kept.
TYPED_TEST(Modelo184, AnAmountBeyondItsFieldIsListedNotCut) {
    struct Caso {
        double importe;
        bool cabe;
    };
    int ano = 2013;
    for (const Caso c : {Caso{9999999999.99, true}, Caso{10000000000.0, false}}) {
        SCOPED_TRACE(c.importe);
        ++ano;
        ParametrosActual().AnoAnuales = ano + 1;
        this->Declaracion184(ano);
        this->Socio(ano, 1, "12345678Z", "UNO", "A", 1, c.importe);
        for (const QString& f : this->Ficheros())
            QFile::remove(QDir(this->carpeta.path()).filePath(f));
        this->dialogos.limpiar();
        auto w = this->AbrirEjercicio(ano);
        // Not to the agency's page; the errors listed: no.
        this->dialogos.responder({false});
        Pulsar(w->Barra1->Iconos[7]);
        EXPECT_EQ(this->Ficheros().size(), c.cabe ? 1 : 0);
        EXPECT_EQ(
            this->dialogos.preguntas().contains("Se han producido errores en la impresión del "
                                                "modelo|Confirme si desea visualizar un informe de "
                                                "dichos errores"),
            !c.cabe);
        EXPECT_EQ(this->Maestro184(ano, "FIC184").toInt() != 0, c.cabe);
        EXPECT_EQ(this->Guardadas(kFicheroSocios184, ano, "\"LIN\""), QStringList{"1"});
        if (c.cabe) {
            EXPECT_TRUE(this->Contenido(this->Ficheros().value(0)).contains(" 999999999999"));
        }
    }
}

// From 2012 the PDF is a file of the agency-file folder and the agency's
// page makes the pre-declaration on paper; the listing date is stamped.
TYPED_TEST(Modelo184, FromTwoThousandTwelveThePdfIsTheAgencysPaperForm) {
    this->Declaracion184(2012);
    this->Socio(2012, 1, "12345678Z", "UNO", "A", 1, 100);
    auto w = this->AbrirEjercicio(2012);
    EXPECT_FALSE(w->Barra1->Iconos[5]->isEnabled());
    WebRegistrada web;
    this->dialogos.limpiar();
    Pulsar(w->Barra1->Iconos[6]);
    EXPECT_EQ(this->Ficheros(), QStringList{"184_2012_12.184"});
    EXPECT_TRUE(this->dialogos.avisos().contains(
        QString::fromUtf8("Se va a acceder a la página Web de la Agencia Tributaria para generar|la "
                          "predeclaración para su presentación en papel")))
        << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(web.abiertas.size(), 1);
    EXPECT_EQ(this->Maestro184(2012, "LIS184").toInt(), 20160718);
    EXPECT_EQ(this->Maestro184(2012, "FIC184").toInt(), 0);
}

// Before 2012 the agency's module of the year prints the declaration and
// its PDF is shown; without the module nothing is shown and the listing
// date is 0.
TYPED_TEST(Modelo184, BeforeTwoThousandTwelveTheModulePrintsThePdf) {
    QTemporaryDir kits;
    const TAjustesKitsAEAT antes = AjustesKitsAEAT();
    AjustesKitsAEAT() = TAjustesKitsAEAT{};
    AjustesKitsAEAT().Carpeta = kits.filePath("VIRADI");
    AjustesKitsAEAT().Extension = ".sh";
    AjustesKitsAEAT().TiempoMaximoMs = 20000;
    this->Declaracion184(2011);
    this->Socio(2011, 1, "12345678Z", "UNO", "A", 1, 100);
    for (const bool modulo : {false, true}) {
        SCOPED_TRACE(modulo);
        if (modulo) {
            const QString carpeta = CarpetaKitAEAT("184", 2011);
            QDir().mkpath(carpeta);
            const QString kit = ProgramaKitAEAT("184", 2011);
            ASSERT_TRUE(QFile::copy(QBX_SOURCE_DIR "/output/tests/data/kit_falso.sh", kit));
            QFile::setPermissions(kit, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("QBX_KIT_FALSO", "bien");
        }
        this->dialogos.limpiar();
        auto w = this->AbrirEjercicio(2011);
        ASSERT_TRUE(w->Barra1->Iconos[5]->isEnabled());
        QStringList mostrados;
        const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
            mostrados << d.FicheroPDF;
            return 2;
        });
        // No download of the module; the errors listed: no.
        this->dialogos.responder({false, false});
        Pulsar(w->Barra1->Iconos[6]);
        InstalarMostrarPDF(visor);
        EXPECT_EQ(mostrados.size(), modulo ? 1 : 0) << this->dialogos.avisos().join('\n').toStdString();
        if (modulo) {
            EXPECT_TRUE(QFile(mostrados.value(0)).exists());
        }
        EXPECT_EQ(this->Maestro184(2011, "LIS184").toInt(), modulo ? 20160718 : 0);
        // No output folder is needed before 2012: nothing is written there.
        EXPECT_TRUE(this->Ficheros().isEmpty());
    }
    qunsetenv("QBX_KIT_FALSO");
    AjustesKitsAEAT() = antes;
}

// The writer's errors list through "Informe30": the whole text of each.
TYPED_TEST(Modelo184, TheWritersErrorsAreListedWhole) {
    RegistroMaestro184 m;
    InicializarRegistroMaestro184(m);
    AnadirError184(
        m, QString::fromUtf8("Línea 1 (12345678Z UNO): los rendimientos atribuidos no caben en 11 "
                             "posiciones: 1000000000,00"));
    const QString pdf = QDir(this->carpeta.path()).filePath("errores184.pdf");
    ASSERT_TRUE(ListarErroresModelo184(m, kEmpresa347, 26, pdf));
    const QString t = TextoPdf(pdf);
    EXPECT_TRUE(t.contains("Errores producidos en el Modelo 184")) << t.toStdString();
    EXPECT_TRUE(t.contains("1000000000,00")) << t.toStdString();
}

// From the window: one PDF with one page per member in NIF order, or the
// page of the member whose NIF the entry shows.
TYPED_TEST(Modelo184, TheCertificatesAreOnePdfWithAPagePerMember) {
    this->Declaracion184(2015);
    this->Socio(2015, 1, "87654321X", "DOS", "I", 3, 20);
    this->Socio(2015, 2, "12345678Z", "UNO", "A", 1, 100);
    this->Socio(2015, 3, "12345678Z", "UNO", "A", 2, 50);
    this->Socio(2015, 4, "11111111H", "TRES", "C", 0, 300);
    auto w = this->Abrir();
    {
        VisorRegistrado visor;
        Pulsar(w->Barra1->Iconos[10]);
        ASSERT_EQ(visor.mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
        const QString pdf = visor.mostrados[0].FicheroPDF;
        EXPECT_EQ(PaginasPdf(pdf), 3);
        const QString t = visor.textos[0];
        EXPECT_LT(t.indexOf("11111111H"), t.indexOf("12345678Z"));
        EXPECT_LT(t.indexOf("12345678Z"), t.indexOf("87654321X"));
        for (const char* v : {"150,00", "100,00", "50,00", "300,00", "20,00", "31/12/2015"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
        QFile::remove(QDir::temp().filePath("qbx_certificados184.pdf"));
        QFile::copy(pdf, QDir::temp().filePath("qbx_certificados184.pdf"));
    }
    w->Cuaderno->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Socio("NIFPER"), "87654321X"));
    VisorRegistrado visor;
    Pulsar(w->Barra1->Iconos[10]);
    ASSERT_EQ(visor.mostrados.size(), 1);
    EXPECT_EQ(PaginasPdf(visor.mostrados[0].FicheroPDF), 1);
    EXPECT_TRUE(visor.textos[0].contains("87654321X"));
    EXPECT_FALSE(visor.textos[0].contains("11111111H"));
}

// A declaration without members, or a member typed that is not stored,
// has no certificate to make: the user is told why and nothing is shown. A
// stored declaration without members is not told to be saved; one with a
// member typed and not saved yet is.
TYPED_TEST(Modelo184, CertificatesWithoutMembersSaySo) {
    this->Declaracion184(2015);
    auto w = this->Abrir();
    const QString kSinSocios = QString::fromUtf8("No hay socios grabados para generar certificados|");
    const struct {
        const char* nif;
        const char* por;
    } casos[] = {{"", "La declaración grabada no tiene socios"},
                 {"87654321X", "Ningún socio grabado tiene el N.I.F. 87654321X"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nif);
        if (*c.nif) {
            w->Cuaderno->setCurrentIndex(1);
            QApplication::processEvents();
            ASSERT_NO_FATAL_FAILURE(Teclear(w->Socio("NIFPER"), c.nif));
        }
        this->dialogos.limpiar();
        VisorRegistrado visor;
        Pulsar(w->Barra1->Iconos[10]);
        EXPECT_TRUE(visor.mostrados.isEmpty());
        EXPECT_EQ(this->dialogos.avisos(), QStringList{kSinSocios + QString::fromUtf8(c.por)});
    }
    // A member typed but not saved: saving is what it takes.
    w.reset();
    w = this->Abrir();
    w->Cuaderno->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Socio("NOM"), "SOCIO NUEVO"));
    ASSERT_TRUE(w->Barra1->Logica().HayModificacion.EnRegistro());
    this->dialogos.limpiar();
    VisorRegistrado visor;
    Pulsar(w->Barra1->Iconos[10]);
    EXPECT_TRUE(visor.mostrados.isEmpty());
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{kSinSocios + QStringLiteral("Grabe el modelo antes de generarlos")});
}

// What the certificate does not know stays empty: the tax office of a
// company without one, and a member without address, province, share or
// days; no box shows "0" or "00000".
TYPED_TEST(Modelo184, TheCertificateLeavesEmptyWhatIsNotKnown) {
    ASSERT_NO_FATAL_FAILURE(this->Entidad({"CODADM"}, {0}));
    this->Declaracion184(2015);
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroSocios184, {2015, 1, kEmpresa347, 1},
                                                  {"NIFPER", "NOM", "CLA", "SUBCLA", "DUV"},
                                                  {"12345678Z", "UNO", "A", 1, 100.0}));
    auto w = this->Abrir();
    VisorRegistrado visor;
    Pulsar(w->Barra1->Iconos[10]);
    ASSERT_EQ(visor.mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    const QString t = visor.textos[0];
    EXPECT_TRUE(t.contains("100,00")) << t.toStdString();
    EXPECT_TRUE(t.contains("31/12/2015")) << t.toStdString();
    EXPECT_FALSE(t.contains("00000")) << t.toStdString();
    const QStringList palabras = t.split(QRegularExpression("\\s+"));
    EXPECT_FALSE(palabras.contains("0")) << t.toStdString();
    EXPECT_FALSE(palabras.contains("0,00")) << t.toStdString();
    QFile::remove(QDir::temp().filePath("qbx_certificado184_vacio.pdf"));
    QFile::copy(visor.mostrados[0].FicheroPDF, QDir::temp().filePath("qbx_certificado184_vacio.pdf"));
}

// Each member's certificate mailed to its member; a member without an
// address is listed, never skipped in silence.
TYPED_TEST(Modelo184, EachCertificateMailedToItsMember) {
    ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NO_FATAL_FAILURE(UsarServidorCorreo(servidor, this->carpeta.path()));
    ASSERT_NO_FATAL_FAILURE(EmpresaDestinataria(901, "12345678Z", "UNO", "uno@example.com"));
    this->Declaracion184(2015);
    this->Socio(2015, 1, "12345678Z", "UNO", "A", 1, 100);
    this->Socio(2015, 2, "87654321X", "DOS", "C", 0, 20);
    auto w = this->Abrir();
    this->dialogos.limpiar();
    ElegirEnPanel(w->PanelBarra1, QString::fromUtf8("Correo electrónico"));
    ASSERT_EQ(servidor.Recibidos(), 1);
    const QJsonObject m = servidor.Mensaje(1);
    EXPECT_EQ(m["para"].toArray().at(0).toString(), "uno@example.com");
    EXPECT_TRUE(m["asunto"].toString().contains("2015")) << m["asunto"].toString().toStdString();
    ASSERT_EQ(m["adjuntos"].toArray().size(), 1);
    const QString informe = this->Informacion();
    EXPECT_TRUE(
        informe.contains(QString::fromUtf8("Certificados enviados por correo electrónico: 1")))
        << informe.toStdString();
    EXPECT_TRUE(informe.contains("87654321X - DOS")) << informe.toStdString();
    EXPECT_FALSE(informe.contains("12345678Z")) << informe.toStdString();
}

// The window walked as a user walks it: opened inside a main window, the
// program's own message windows answered by clicking their buttons, the
// keys typed and chosen with the mouse, Tab to go on, a line typed, F1,
// and the stored rows read back.
template <typename M> class CaminoModelo184 : public Modelo184<M> {
protected:
    static TFIMP30* AbrirEn(TPrincipalPrueba& principal) {
        return principal.Abrir(new TFIMP30(nullptr, [] { return HoyRetenciones(); }));
    }
    static QString Foco() {
        QWidget* f = QApplication::focusWidget();
        for (QWidget* w = f; w; w = w->parentWidget())
            if (qobject_cast<TEntrada*>(w))
                return w->objectName();
        return f ? f->objectName() + "(" + f->metaObject()->className() + ")" : QString();
    }
    static void Esperar() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QTest::qWait(20);
        }
    }
    static void Tab() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Esperar();
    }
    // Typed into the field that has the focus, over what it shows, and left
    // with Tab.
    static void Escribir(const QString& texto) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f, texto);
        Tab();
    }
    static void F1() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        Esperar();
    }
    // A click into the field's edit.
    static void Pinchar(TEntrada* e) {
        QTest::mouseClick(e->Edicion, Qt::LeftButton, {}, e->Edicion->rect().center());
        Esperar();
    }
    // The income line A typed from its key: 1000 of income and 250 of
    // expenses, the net return computed, the line taken at its last field.
    void LineaDeRentas(TFIMP30* w, const QString& ingresos = "1000") {
        Pinchar(w->Renta("CLA"));
        ASSERT_EQ(Foco(), "Clave");
        ASSERT_NO_FATAL_FAILURE(Escribir("a"));
        ASSERT_EQ(Foco(), "Ingresos");
        ASSERT_NO_FATAL_FAILURE(Escribir(ingresos));
        ASSERT_EQ(Foco(), "Gastos");
        ASSERT_NO_FATAL_FAILURE(Escribir("250"));
        ASSERT_EQ(Foco(), "Renta");
        Tab();
    }
    // The stored income lines of the exercise, by type and line.
    QStringList Rentas(int ano) {
        QStringList filas;
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        EXPECT_TRUE(q.exec("SELECT \"TIP\", \"EMP\", \"LIN\", \"CLA\", \"SUBCLA\", \"ING\", \"GAS\", \"REN\" "
                           "FROM \"001161\" WHERE \"ANO\" = " + QString::number(ano) +
                           " ORDER BY \"TIP\", \"LIN\""));
        while (q.next()) {
            QStringList f;
            for (int c = 0; c < 8; ++c)
                f << (c == 3 ? q.value(c).toString().trimmed() : QString::number(q.value(c).toDouble()));
            filas << f.join('|');
        }
        return filas;
    }
};

using SoloSet184 = ::testing::Types<MotorSet>;
TYPED_TEST_SUITE(CaminoModelo184, SoloSet184, NombresMotores);

const QString kNoGrabado184 = QString::fromUtf8("El modelo no está grabado");
const QString kModificado184 =
    QString::fromUtf8("?El registro se ha modificado pero no se ha realizado la grabación");

// The declaration type chosen with the mouse leaves the focus on it, so
// that the next Tab goes to the company; chosen over a declaration shown,
// the declaration of that type is read at once for the same company, and
// the line typed then reaches the grid and is stored by F1 under it.
TYPED_TEST(CaminoModelo184, TheTypeChosenWithTheMouseReadsItsDeclaration) {
    TDialogosReales reales;
    TPrincipalPrueba principal;
    TFIMP30* w = this->AbrirEn(principal);
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2015);
    EXPECT_EQ(this->Foco(), "Empresa");
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionOrdinaria));
    this->Esperar();
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), kDeclaracionOrdinaria);
    this->Tab();
    EXPECT_EQ(this->Foco(), "Empresa");
    ASSERT_NO_FATAL_FAILURE(this->Escribir(QString::number(kEmpresa347)));
    EXPECT_EQ(reales.Vistos, QStringList{kNoGrabado184});
    EXPECT_EQ(w->Fecha->Logica().Vf(), 20160718);
    EXPECT_EQ(this->Foco(), "Importe");
    ASSERT_NO_FATAL_FAILURE(this->LineaDeRentas(w));
    EXPECT_EQ(w->Tabla2->TextoCelda(w->Tabla2->model()->index(0, 2)), "1.000,00");
    EXPECT_TRUE(principal.Principal.grab().save(QDir::temp().filePath("qbx_modelo184_principal.png")));
    reales.Limpiar();
    this->F1();
    EXPECT_TRUE(reales.Avisos().isEmpty()) << reales.Vistos.join('\n').toStdString();
    EXPECT_EQ(this->Rentas(2015), QStringList{"1|12|1|A|1|1000|250|750"});
    EXPECT_EQ(this->Maestro184(2015, "FEC").toInt(), 20160718);

    // The complementary chosen over the saved ordinary declaration.
    reales.Limpiar();
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    this->Esperar();
    EXPECT_EQ(reales.Vistos, QStringList{QString::fromUtf8("No existe declaración complementaria del periodo")});
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), kDeclaracionComplementaria);
    EXPECT_EQ(w->Empresa->Text(), QString::number(kEmpresa347));
    EXPECT_TRUE(w->DeclaracionAnterior->isVisible());
    ASSERT_NO_FATAL_FAILURE(this->LineaDeRentas(w, "3000"));
    EXPECT_EQ(w->Rentas().Lineas.RecordCount(), 1);
    reales.Limpiar();
    this->F1();
    EXPECT_TRUE(reales.Avisos().isEmpty()) << reales.Vistos.join('\n').toStdString();
    EXPECT_EQ(this->Rentas(2015), (QStringList{"1|12|1|A|1|1000|250|750", "2|12|1|A|1|3000|250|2750"}));
}

// Another exercise typed keeps the declaration type: Tab passes it to the
// company, and the declaration of the exercise typed is read and stored.
TYPED_TEST(CaminoModelo184, AnotherExerciseKeepsTheDeclarationType) {
    TDialogosReales reales;
    TPrincipalPrueba principal;
    TFIMP30* w = this->AbrirEn(principal);
    this->Pinchar(w->Ejercicio);
    ASSERT_NO_FATAL_FAILURE(this->Escribir("2014"));
    EXPECT_TRUE(reales.Vistos.isEmpty()) << reales.Vistos.join('\n').toStdString();
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2014);
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), kDeclaracionOrdinaria);
    EXPECT_EQ(w->TipoDeclaracion->ComboBox()->currentText(), "Ordinaria");
    EXPECT_EQ(this->Foco(), "TipoDeclaracion");
    this->Tab();
    EXPECT_EQ(this->Foco(), "Empresa");
    ASSERT_NO_FATAL_FAILURE(this->Escribir(QString::number(kEmpresa347)));
    EXPECT_EQ(reales.Vistos, QStringList{kNoGrabado184});
    ASSERT_NO_FATAL_FAILURE(this->LineaDeRentas(w));
    this->F1();
    EXPECT_EQ(this->Rentas(2014), QStringList{"1|12|1|A|1|1000|250|750"});
    EXPECT_EQ(this->Maestro184(2014, "TIP").toInt(), kDeclaracionOrdinaria);
}

// The issue date is a date: typed as eight digits it is shown dd/mm/yyyy,
// a day no calendar has is refused with its notice, and the save stores
// yyyymmdd.
TYPED_TEST(CaminoModelo184, TheIssueDateIsTypedAsADate) {
    TDialogosReales reales;
    TPrincipalPrueba principal;
    TFIMP30* w = this->AbrirEn(principal);
    ASSERT_NO_FATAL_FAILURE(this->Escribir(QString::number(kEmpresa347)));
    EXPECT_EQ(w->Fecha->Text(), "18/07/2016");
    this->Pinchar(w->Fecha);
    reales.Limpiar();
    ASSERT_NO_FATAL_FAILURE(this->Escribir("20151399"));
    EXPECT_EQ(reales.Textos, QStringList{"Mes incorrecto|"});
    EXPECT_EQ(w->Fecha->Logica().Vf(), 0);
    this->Pinchar(w->Fecha);
    reales.Limpiar();
    ASSERT_NO_FATAL_FAILURE(this->Escribir("15032016"));
    EXPECT_TRUE(reales.Textos.isEmpty()) << reales.Textos.join('\n').toStdString();
    EXPECT_EQ(w->Fecha->Text(), "15/03/2016");
    EXPECT_EQ(this->Foco(), "Importe");
    ASSERT_NO_FATAL_FAILURE(this->Escribir("25000"));
    this->F1();
    EXPECT_EQ(this->Maestro184(2015, "FEC").toInt(), 20160315);
    EXPECT_DOUBLE_EQ(this->Maestro184(2015, "IMPNEG").toDouble(), 25000);
    EXPECT_EQ(w->Fecha->Text(), "15/03/2016");
}

// A key changed over a line typed and not saved asks first, as the close
// does: declined, the keys and the line stay and F1 stores them under the
// keys shown; accepted, the other declaration is read and the line typed
// after the save is dropped.
TYPED_TEST(CaminoModelo184, AKeyChangedOverUnsavedLinesAsksFirst) {
    TDialogosReales reales;
    TPrincipalPrueba principal;
    TFIMP30* w = this->AbrirEn(principal);
    ASSERT_NO_FATAL_FAILURE(this->Escribir(QString::number(kEmpresa347)));
    ASSERT_NO_FATAL_FAILURE(this->LineaDeRentas(w));
    reales.Limpiar();
    reales.Respuestas = {"No"};
    this->Pinchar(w->Ejercicio);
    ASSERT_NO_FATAL_FAILURE(this->Escribir("2014"));
    EXPECT_EQ(reales.Vistos, QStringList{kModificado184});
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2015);
    EXPECT_EQ(w->Rentas().Lineas.RecordCount(), 1);
    this->F1();
    EXPECT_EQ(this->Rentas(2015), QStringList{"1|12|1|A|1|1000|250|750"});

    // A second line typed, then the type chosen over it: Sí, and the
    // complementary is read; the second line was never stored.
    ASSERT_NO_FATAL_FAILURE(this->LineaDeRentas(w, "3000"));
    reales.Limpiar();
    reales.Respuestas = {QString::fromUtf8("Sí")};
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    this->Esperar();
    EXPECT_EQ(reales.Vistos.value(0), kModificado184);
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), kDeclaracionComplementaria);
    EXPECT_EQ(w->Rentas().Lineas.RecordCount(), 0);
    EXPECT_EQ(this->Rentas(2015), QStringList{"1|12|1|A|1|1000|250|750"});
}

// F1 with nothing it can save says why: before any company is typed, and
// after a company that may not file the return was sent back.
TYPED_TEST(CaminoModelo184, FOneWithNothingToSaveSaysWhy) {
    TDialogosReales reales;
    TPrincipalPrueba principal;
    TFIMP30* w = this->AbrirEn(principal);
    EXPECT_EQ(this->Foco(), "Empresa");
    reales.Limpiar();
    this->F1();
    EXPECT_EQ(reales.Avisos(), QStringList{kFaltaClave});
    EXPECT_FALSE(this->Maestro184(2015, "ANO").isValid());

    ASSERT_NO_FATAL_FAILURE(this->Entidad({"TIPEMP"}, {1}));
    ASSERT_NO_FATAL_FAILURE(this->Escribir(QString::number(kEmpresa347)));
    this->Esperar();
    EXPECT_TRUE(reales.Avisos().contains("A la empresa no le corresponde hacer el modelo 184"))
        << reales.Vistos.join('\n').toStdString();
    EXPECT_EQ(w->Empresa->Text(), "");
    reales.Limpiar();
    this->F1();
    EXPECT_EQ(reales.Avisos(), QStringList{kFaltaClave});
    EXPECT_FALSE(this->Maestro184(2015, "ANO").isValid());
}

// Tab goes through a line as the screen shows it, whatever the key's
// layout: the amounts of key "A"; the activity's type, heading and amounts
// of key "D" and its expense detail below; the member's fields.
TYPED_TEST(CaminoModelo184, TabFollowsTheScreenThroughEachLine) {
    TDialogosReales reales;
    TPrincipalPrueba principal;
    TFIMP30* w = this->AbrirEn(principal);
    ASSERT_NO_FATAL_FAILURE(this->Escribir(QString::number(kEmpresa347)));
    this->Pinchar(w->Renta("CLA"));
    ASSERT_NO_FATAL_FAILURE(this->Escribir("a"));
    EXPECT_EQ(this->Foco(), "Ingresos");
    ASSERT_NO_FATAL_FAILURE(TabEnOrdenDePantalla(2));
    EXPECT_EQ(this->Foco(), "Renta");
    this->Pinchar(w->Renta("CLA"));
    ASSERT_NO_FATAL_FAILURE(this->Escribir("d"));
    EXPECT_EQ(this->Foco(), "TipoActividad");
    // The expenses are the sum of their detail under the amounts.
    ASSERT_NO_FATAL_FAILURE(TabEnOrdenDePantalla(3));
    EXPECT_EQ(this->Foco(), "Renta");
    ASSERT_NO_FATAL_FAILURE(TabEnOrdenDePantalla(4));
    EXPECT_EQ(this->Foco(), "Gastos4");

    QTest::mouseClick(w->Cuaderno->tabBar(), Qt::LeftButton, {}, w->Cuaderno->tabBar()->tabRect(1).center());
    this->Esperar();
    this->Pinchar(w->Socio("NIFPER"));
    ASSERT_NO_FATAL_FAILURE(TabEnOrdenDePantalla(4));
    EXPECT_EQ(this->Foco(), "DomicilioSocio");
}

} // namespace

#include "Modelo184Test.moc"
