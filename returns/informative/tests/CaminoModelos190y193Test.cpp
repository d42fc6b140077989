// Returns 190 and 193 walked as a user walks them: the window opened inside
// a main window, the declaration type chosen with the mouse on its list,
// Tab from key to key, a line typed, F1, the program's own message windows
// answered by clicking their buttons, and the stored rows read back.

#include "returns/informative/VentanaModelo190.h"
#include "returns/informative/VentanaModelo193.h"

#include "app/Plantilla.h"
#include "bar/BarraQt.h"
#include "bar/tests/UsoReal.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/Tabla.h"
#include "controls/VentanaConsulta.h"
#include "returns/informative/tests/CaminoInformativa.h"
#include "returns/informative/tests/PruebaModelo347.h"
#include "returns/informative/tests/RotulosEnteros.h"
#include "returns/withholding/tests/VentanaRetencionesPrueba.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>

namespace {

using namespace pruebas;

const QString kModificado = QString::fromUtf8("?El registro se ha modificado pero no se ha realizado la grabación");
const QString kNoGrabado = QString::fromUtf8("El modelo no está grabado");

QString Foco() {
    const QWidget* f = QApplication::focusWidget();
    return f && f->parentWidget() ? f->parentWidget()->objectName() : QString();
}

// The declaration type chosen with the mouse on the list's popup.
void ElegirTipo(TEntrada* tipo, const char* texto) {
    QComboBox* c = tipo->ComboBox();
    ASSERT_TRUE(ElegirConRaton(c, c->findText(QString::fromUtf8(texto))));
}

template <typename M> class CaminoModelos190y193 : public TPrueba347<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPrueba347<M>::SetUp());
        for (int f : {10, kFicheroMaestro190, kFicheroLineas190, kFicheroMaestro193, kFicheroPerceptores193})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), f));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(10, {1}, {"TIEESP", "HOJADI"}, {5, ""}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            kFicheroEmpresas, {13}, {"NIF", "COMPLE", "TIPEMP"}, {"B87654321", "OTRA EMPRESA, S.L.", 1}));
    }
    void TearDown() override {
        CerrarPrevias();
        TPrueba347<M>::TearDown();
    }
    // The stored rows of a table of the exercise, ordered by line.
    QStringList Filas(int fichero, int ano, const QString& campos) { return this->Guardadas(fichero, ano, campos); }
    QStringList Maestros(int fichero, const QString& campos) {
        QStringList filas;
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        EXPECT_TRUE(q.exec("SELECT " + campos + " FROM \"001" + QString("%1").arg(fichero, 3, 10, QChar('0')) +
                           "\" ORDER BY 1"));
        while (q.next()) {
            QStringList f;
            for (int i = 0; i < q.record().count(); ++i)
                f << q.value(i).toString().trimmed();
            filas << f.join('|');
        }
        return filas;
    }

    // A perceptor of the 193 typed field after field, the line taken at the
    // year of accrual.
    static void Perceptor193(TF125& w, const QString& nif, const QString& nombre) {
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Perceptor("NIF"), nif));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Perceptor("NOM"), nombre));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Perceptor("BAS"), "1000"));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Perceptor("PORRET"), "19"));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Perceptor("DEV"), ""));
    }
    // A perceptor of key G of the 190, the line taken at the last amount.
    static void Perceptor190(TF03& w, const QString& nif, const QString& nombre) {
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Perceptor("NIF"), nif));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Perceptor("NOM"), nombre));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Perceptor("CLA"), "G"));
        ASSERT_NO_FATAL_FAILURE(EscribirYSalir("1"));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Perceptor("PERDIN"), "1000"));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Perceptor("RETDIN"), "150"));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Perceptor("REPESP"), ""));
    }

    // Either window opened in the main window, with what the roads use.
    struct TCamino {
        TEntrada *Ejercicio, *Tipo, *Empresa;
        TDetalleLineas* Lineas;
        std::function<void(const QString&, const QString&)> Perceptor;
        int Maestro, Detalle;
        const char* CampoTipo;
    };
    TCamino Abrir(bool es190) {
        principal.Activar();
        this->reales.Limpiar();
        if (es190) {
            auto* w = principal.Abrir(new TF03(nullptr, [] { return HoyRetenciones(); }));
            return {w->Ejercicio, w->TipoDeclaracion, w->Empresa, &w->Lineas(),
                    [w](const QString& nif, const QString& nombre) { Perceptor190(*w, nif, nombre); },
                    kFicheroMaestro190, kFicheroLineas190, "TIP"};
        }
        auto* w = principal.Abrir(new TF125(nullptr, [] { return HoyRetenciones(); }));
        return {w->Ejercicio, w->TipoDeclaracion, w->Empresa, &w->Lineas(),
                [w](const QString& nif, const QString& nombre) { Perceptor193(*w, nif, nombre); },
                kFicheroMaestro193, kFicheroPerceptores193, "TIPDEC"};
    }
    void Cerrar() {
        principal.Area->closeAllSubWindows();
        QApplication::processEvents();
    }

    TDialogosReales reales;
    TPrincipalPrueba principal;
};

using SoloSet = ::testing::Types<MotorSet>;
TYPED_TEST_SUITE(CaminoModelos190y193, SoloSet, NombresMotores);

// The key row walked: the type chosen on its list, Tab to the company, its
// code typed, the notice of the new declaration answered, today's date
// proposed and another typed over it, then the previous declaration's number.
void FilaDeClaves(TEntrada* tipo, TEntrada* empresa, QLabel* nombre, TEntrada* fecha, TEntrada* anterior,
                  TDialogosReales& reales, const QString& numero) {
    ASSERT_NO_FATAL_FAILURE(ElegirTipo(tipo, "Declaración complementaria"));
    PulsarTab();
    ASSERT_TRUE(FocoEn(empresa)) << Foco().toStdString();
    EscribirYSalir("12");
    EXPECT_EQ(reales.Vistos, QStringList{kNoGrabado});
    EXPECT_EQ(nombre->text(), "TALLERES UNO, S.L.");
    ASSERT_TRUE(FocoEn(fecha)) << Foco().toStdString();
    EXPECT_EQ(fecha->Text(), "18/07/2016");
    ASSERT_NO_FATAL_FAILURE(Teclear(fecha, "15032016"));
    EXPECT_EQ(fecha->Text(), "15/03/2016");
    ASSERT_TRUE(FocoEn(anterior)) << Foco().toStdString();
    EscribirYSalir(numero);
}

// The type chosen on its list leaves the focus there: Tab goes on to the
// company, the company's code is its key, the date is a date, and the line
// typed after it is in the grid and saved with F1.
TYPED_TEST(CaminoModelos190y193, TheTypeChosenWithTheMouseLeavesTabForTheCompany193) {
    auto* w = this->principal.Abrir(new TF125(nullptr, [] { return HoyRetenciones(); }));
    ASSERT_NO_FATAL_FAILURE(FilaDeClaves(w->TipoDeclaracion, w->Empresa, w->NombreEmpresa, w->Fecha,
                                         w->DeclaracionAnterior, this->reales, "1930000000001"));
    ASSERT_NO_FATAL_FAILURE(this->Perceptor193(*w, "12345678z", "socio uno"));
    EXPECT_EQ(w->Tabla1->model()->rowCount(), 1);
    PulsarF1();
    EXPECT_EQ(this->Maestros(kFicheroMaestro193, "\"ANO\", \"TIPDEC\", \"EMP\", \"FECEMI\", \"DECANT\""),
              QStringList{"2015|2|12|20160315|1930000000001"});
    EXPECT_EQ(this->Filas(kFicheroPerceptores193, 2015, "\"LIN\", \"NIF\", \"NOM\", \"BAS\", \"RET\", \"DEV\""),
              QStringList{"1|12345678Z|SOCIO UNO|1000|190|0"});
}

TYPED_TEST(CaminoModelos190y193, TheTypeChosenWithTheMouseLeavesTabForTheCompany190) {
    auto* w = this->principal.Abrir(new TF03(nullptr, [] { return HoyRetenciones(); }));
    ASSERT_NO_FATAL_FAILURE(FilaDeClaves(w->TipoDeclaracion, w->Empresa, w->NombreEmpresa, w->Fecha, w->Anterior,
                                         this->reales, "1900000000001"));
    ASSERT_NO_FATAL_FAILURE(this->Perceptor190(*w, "12345678z", "profesional uno"));
    EXPECT_EQ(w->Tabla1->model()->rowCount(), 1);
    PulsarF1();
    EXPECT_EQ(this->Maestros(kFicheroMaestro190, "\"ANO\", \"TIP\", \"EMP\", \"FEC\", \"DECANT\""),
              QStringList{"2015|2|12|20160315|1900000000001"});
    EXPECT_EQ(this->Filas(kFicheroLineas190, 2015, "\"LIN\", \"NIF\", \"NOM\", \"CLA\", \"SUBCLA\", \"PERDIN\", \"RETDIN\""),
              QStringList{"1|12345678Z|PROFESIONAL UNO|G|1|1000|150"});
}

// A new exercise keeps the declaration type: Tab, the company, and the
// declaration of that exercise is read and saved.
TYPED_TEST(CaminoModelos190y193, ChangingTheExerciseKeepsTheDeclarationType) {
    for (const bool es190 : {false, true}) {
        SCOPED_TRACE(es190 ? "190" : "193");
        const auto v = this->Abrir(es190);
        ASSERT_NO_FATAL_FAILURE(Teclear(v.Ejercicio, "2014"));
        EXPECT_EQ(v.Tipo->Logica().Ve(), 1);
        EXPECT_EQ(v.Tipo->ComboBox()->currentText(), QString::fromUtf8("Declaración ordinaria"));
        ASSERT_TRUE(FocoEn(v.Tipo)) << Foco().toStdString();
        PulsarTab();
        ASSERT_TRUE(FocoEn(v.Empresa)) << Foco().toStdString();
        EscribirYSalir("12");
        EXPECT_EQ(this->reales.Vistos, QStringList{kNoGrabado});
        ASSERT_NO_FATAL_FAILURE(v.Perceptor("12345678Z", "UNO"));
        PulsarF1();
        EXPECT_EQ(this->Maestros(v.Maestro, QString("\"ANO\", \"%1\", \"EMP\"").arg(v.CampoTipo)),
                  QStringList{"2014|1|12"});
        EXPECT_EQ(this->Filas(v.Detalle, 2014, "\"LIN\", \"NIF\""), QStringList{"1|12345678Z"});
        this->Cerrar();
    }
}

// Another company typed over lines not saved asks first: "No" keeps the
// declaration on screen with its lines, which F1 then saves; "Sí" drops
// them and reads the other company's declaration.
TYPED_TEST(CaminoModelos190y193, AKeyChangeOverUnsavedLinesAsksFirst) {
    for (const bool es190 : {false, true}) {
        SCOPED_TRACE(es190 ? "190" : "193");
        const auto v = this->Abrir(es190);
        ASSERT_NO_FATAL_FAILURE(Teclear(v.Empresa, "12"));
        ASSERT_NO_FATAL_FAILURE(v.Perceptor("12345678Z", "UNO"));
        this->reales.Limpiar();
        this->reales.Respuestas = QStringList{"No"};
        ASSERT_NO_FATAL_FAILURE(Teclear(v.Empresa, "13"));
        EXPECT_EQ(this->reales.Vistos, QStringList{kModificado});
        EXPECT_EQ(v.Empresa->Logica().Ve(), 12);
        EXPECT_EQ(v.Lineas->Lineas.RecordCount(), 1);
        PulsarF1();
        EXPECT_EQ(this->Filas(v.Detalle, 2015, "\"EMP\", \"NIF\""), QStringList{"12|12345678Z"});

        ASSERT_NO_FATAL_FAILURE(Teclear(v.Empresa, "12"));
        ASSERT_NO_FATAL_FAILURE(v.Perceptor("87654321X", "DOS"));
        this->reales.Limpiar();
        this->reales.Respuestas = QStringList{QString::fromUtf8("Sí")};
        ASSERT_NO_FATAL_FAILURE(Teclear(v.Empresa, "13"));
        EXPECT_EQ(this->reales.Vistos, (QStringList{kModificado, kNoGrabado}));
        EXPECT_EQ(v.Empresa->Logica().Ve(), 13);
        EXPECT_EQ(v.Lineas->Lineas.RecordCount(), 0);
        EXPECT_EQ(this->Filas(v.Detalle, 2015, "\"EMP\", \"NIF\""), QStringList{"12|12345678Z"});
        this->Cerrar();
    }
}

// F1 with no company typed saves nothing and says why, through a notice.
TYPED_TEST(CaminoModelos190y193, F1WithNothingToSaveSaysWhy) {
    for (const bool es190 : {false, true}) {
        SCOPED_TRACE(es190 ? "190" : "193");
        const auto v = this->Abrir(es190);
        this->reales.Limpiar();
        PulsarF1();
        EXPECT_EQ(this->reales.Textos, QStringList{"Falta el código del registro|Escriba el código antes de grabar"})
            << this->reales.Vistos.join(" / ").toStdString();
        EXPECT_TRUE(this->Maestros(v.Maestro, "\"ANO\"").isEmpty());
        this->Cerrar();
    }
}

// The grids show nothing for a field left empty (stored as 0, as the window
// stores it): no "0" for the year of accrual or the subkey, no "00" for the
// province.
TYPED_TEST(CaminoModelos190y193, TheGridsShowNothingForAnEmptyField) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroMaestro193, {2015, 1, kEmpresa347}, {"FECEMI"}, {20151231}));
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroPerceptores193, {2015, 1, kEmpresa347, 1},
                                                  {"NIF", "NOM", "PRO", "CLAPER", "BAS", "PORRET", "RET", "DEV"},
                                                  {"12345678Z", "SOCIO UNO", 0, 1, 1000, 19, 190, 0}));
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroMaestro190, {190, 2015, 1, kEmpresa347}, {"FEC"},
                                                  {20151231}));
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroLineas190, {190, 2015, 1, kEmpresa347, 1},
                                                  {"NIF", "NOM", "PRO", "DEV", "CLA", "SUBCLA", "PERDIN"},
                                                  {"12345678Z", "UNO", 0, 0, "C", 0, 100}));
    auto fila = [](TTabla* t) {
        QStringList f;
        for (int c = 0; c < t->model()->columnCount(); ++c)
            f << t->TextoCelda(t->model()->index(0, c)).trimmed();
        return f;
    };
    auto* w193 = this->principal.Abrir(new TF125(nullptr, [] { return HoyRetenciones(); }));
    ASSERT_NO_FATAL_FAILURE(Teclear(w193->Empresa, "12"));
    ASSERT_EQ(w193->Tabla1->model()->rowCount(), 1);
    EXPECT_EQ(fila(w193->Tabla1), (QStringList{"12345678Z", "SOCIO UNO", "1.000,00", "19", "190,00", ""}));
    this->principal.Area->closeAllSubWindows();
    auto* w190 = this->principal.Abrir(new TF03(nullptr, [] { return HoyRetenciones(); }));
    ASSERT_NO_FATAL_FAILURE(Teclear(w190->Empresa, "12"));
    ASSERT_EQ(w190->Tabla1->model()->rowCount(), 1);
    EXPECT_EQ(fila(w190->Tabla1), (QStringList{"12345678Z", "UNO", "", "", "C", "", ""}));
}

QStringList Codigos(int n) {
    QStringList c;
    for (int i = 1; i <= n; ++i)
        c << QString::number(i);
    return c;
}

// The subkeys of the 190 come with the installation: over the installation
// laid down from what the program ships, the lookup of the subkey lists
// those of the key typed, and the name of the subkey shows beside its code.
TYPED_TEST(CaminoModelos190y193, TheSubkeysOfTheKeyAreListedAndNamed) {
    QTemporaryDir raiz;
    ASSERT_TRUE(InstalarPlantilla(QString(QBX_SOURCE_DIR) + "/install", raiz.path() + "/raiz").instalada);
    ObtenerAplicacion()->DiscoPrograma = raiz.path();
    ObtenerAplicacion()->RutaRaiz = "/raiz";
    auto* w = this->principal.Abrir(new TF03(nullptr, [] { return HoyRetenciones(); }));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Perceptor("NIF"), "12345678Z"));
    struct Caso {
        const char* clave;
        QStringList codigos;
        int subclave;
        const char* nombre;
    };
    const Caso casos[] = {
        {"B", {"1", "2", "3"}, 2, nullptr},
        {"E", {"1", "2", "3", "4"}, 2, nullptr},
        {"F", {"1", "2"}, 2, "Obras literarias artísticas o científicas"},
        {"G", {"1", "2", "3"}, 1, nullptr},
        {"H", {"1", "2", "3", "4"}, 4, nullptr},
        {"I", {"1", "2"}, 1, nullptr},
        {"K", {"1", "2", "3"}, 2, nullptr},
        {"L", Codigos(29), 18, "Prestaciones en forma de renta por discapacidad"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Perceptor("CLA"), c.clave));
        ASSERT_TRUE(w->ConsultaSubclave->isVisible());
        QStringList codigos, nombres;
        TFormularioConsulta::Guion = [&](TVentanaConsulta& v) {
            for (int f = 0; f < v.TablaDatos->model()->rowCount(); ++f) {
                codigos << v.TablaDatos->model()->index(f, 0).data().toString().trimmed();
                nombres << v.TablaDatos->model()->index(f, 1).data().toString().trimmed();
            }
        };
        Pulsar(w->ConsultaSubclave->Boton);
        TFormularioConsulta::Guion = nullptr;
        EXPECT_EQ(codigos, c.codigos);
        for (const QString& n : nombres)
            EXPECT_FALSE(n.isEmpty());
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Perceptor("SUBCLA"), QString::number(c.subclave)));
        const QString nombre = w->ConsultaSubclave->Salida->text();
        EXPECT_FALSE(nombre.isEmpty());
        ASSERT_FALSE(nombres.isEmpty());
        EXPECT_EQ(nombre, nombres.value(c.subclave - 1));
        if (c.nombre)
            EXPECT_EQ(nombre, QString::fromUtf8(c.nombre));
    }
    // Kept to be looked at: the subkey's name beside its code.
    EXPECT_TRUE(this->principal.Principal.grab().save(QDir::temp().filePath("qbx_modelo190_subclave.png")));
}

// Each stored line read from the grid names its subkey among those of its
// own key, whatever key the line read before had: a key G line after a key
// L one with the same subkey code, and a key L subkey that key A lacks read
// after a key A line.
TYPED_TEST(CaminoModelos190y193, TheSubkeyIsNamedByTheLinesOwnKey) {
    QTemporaryDir raiz;
    ASSERT_TRUE(InstalarPlantilla(QString(QBX_SOURCE_DIR) + "/install", raiz.path() + "/raiz").instalada);
    ObtenerAplicacion()->DiscoPrograma = raiz.path();
    ObtenerAplicacion()->RutaRaiz = "/raiz";
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroMaestro190, {190, 2015, 1, 12}, {"FEC"}, {20151231}));
    const struct {
        const char *clave;
        int subclave;
        const char* nombre;
    } lineas[] = {{"L", 1, "Dietas y gastos de viaje exceptuados de gravamen"},
                  {"G", 1, "Actividades profesionales en general"},
                  {"A", 1, ""},
                  {"L", 18, "Prestaciones en forma de renta por discapacidad"}};
    int lin = 0;
    for (const auto& l : lineas) {
        ++lin;
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            kFicheroLineas190, {190, 2015, 1, 12, lin}, {"NIF", "NOM", "PRO", "CLA", "SUBCLA", "PERDIN"},
            {QString("1234567%1Z").arg(lin), QString("PERCEPTOR %1").arg(lin), 28, l.clave, l.subclave, 100.0}));
    }
    auto* w = this->principal.Abrir(new TF03(nullptr, [] { return HoyRetenciones(); }));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    ASSERT_EQ(w->Tabla1->model()->rowCount(), 4);
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        QTest::mouseClick(w->Tabla1->viewport(), Qt::LeftButton, {},
                          w->Tabla1->visualRect(w->Tabla1->model()->index(f, 1)).center());
        QApplication::processEvents();
        ASSERT_EQ(w->Perceptor("CLA")->Text().trimmed(), lineas[f].clave);
        ASSERT_EQ(w->Perceptor("SUBCLA")->Logica().Ve(), lineas[f].subclave);
        // Key A has no subkey names in the reference table.
        EXPECT_EQ(w->ConsultaSubclave->Salida->text(), QString::fromUtf8(lineas[f].nombre));
    }
    EXPECT_EQ(this->reales.Vistos, QStringList{});
}

// The natures of the 193 come with the installation: over the installation
// laid down from what the program ships, its option lists loaded as the
// program loads them, the nature offers the captions of the key chosen
// (numbered as the agency numbers them, each shown whole), a nature chosen
// with the mouse is stored by its number, and the line read back shows its
// caption.
TYPED_TEST(CaminoModelos190y193, TheNatureOffersTheCaptionsOfItsKey) {
    QTemporaryDir raiz;
    ASSERT_TRUE(InstalarPlantilla(QString(QBX_SOURCE_DIR) + "/install", raiz.path() + "/raiz").instalada);
    TAplicacion* a = ObtenerAplicacion();
    a->DiscoPrograma = raiz.path();
    a->RutaRaiz = "/raiz";
    const QVector<QString> opciones = a->Opciones;
    const auto restaurar = qScopeGuard([&] { a->Opciones = opciones; });
    a->OpcionesdeCombos();
    auto* w = this->principal.Abrir(new TF125(nullptr, [] { return HoyRetenciones(); }));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Perceptor("NIF"), "12345678Z"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Perceptor("NOM"), "socio uno"));
    QComboBox* clave = w->Perceptor("CLAPER")->ComboBox();
    QComboBox* naturaleza = w->Perceptor("NAT")->ComboBox();
    ASSERT_TRUE(naturaleza);
    const auto lista = [&] {
        QStringList l;
        for (int i = 1; i < naturaleza->count(); ++i)
            l << naturaleza->itemText(i);
        return l;
    };
    struct Caso {
        int clave;
        const char* titulo;
        int naturalezas;
        const char *primera, *ultima;
    };
    const char* const intereses =
        "01 - Intereses de obligaciones, bonos, certificados de depósito u otros títulos privados";
    const Caso casos[] = {
        {1, "A - Participación en fondos propios", 8, "01 - Primas por asistencia a juntas",
         "08 - Dividendos no sometidos a retención ni ingreso a cuenta"},
        {2, "B - Cesión de capitales propios", 7, intereses, "07 - Rendimientos exentos"},
        {3, "C - Otros rendimientos o rentas", 14,
         "01 - Rendimientos o rentas procedentes de la propiedad intelectual cuando el perceptor no sea el autor",
         "14 - Otros rendimientos de capital mobiliario o rentas cuando el perceptor no sea contribuyente del "
         "I.R.P.F."},
        {4, "D - Cesión a entidades vinculadas", 7, intereses, "07 - Rendimientos exentos"},
    };
    QStringList listaB;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        // The key as the agency names it, above the natures it takes.
        EXPECT_EQ(clave->itemText(c.clave), QString::fromUtf8(c.titulo));
        ASSERT_TRUE(ElegirConRaton(clave, c.clave));
        EXPECT_EQ(OpcionesCortadas(w), QStringList{});
        EXPECT_EQ(w->ListaNaturaleza(), 30 + c.clave);
        const QStringList l = lista();
        ASSERT_EQ(l.size(), c.naturalezas);
        EXPECT_EQ(l.first(), QString::fromUtf8(c.primera));
        EXPECT_EQ(l.last(), QString::fromUtf8(c.ultima));
        // The stored value is the place in the list: each caption begins
        // with it, and each shows whole once chosen.
        for (int i = 0; i < l.size(); ++i) {
            EXPECT_TRUE(l[i].startsWith(QString("%1 - ").arg(i + 1, 2, 10, QChar('0')))) << l[i].toStdString();
            ASSERT_TRUE(ElegirConRaton(naturaleza, i + 1));
            EXPECT_EQ(w->Perceptor("NAT")->Logica().Ve(), i + 1);
            EXPECT_EQ(OpcionesCortadas(w), QStringList{});
        }
        if (c.clave == 2)
            listaB = l;
        if (c.clave == 4)
            EXPECT_EQ(l, listaB); // the agency gives keys B and D one list
    }
    ASSERT_TRUE(ElegirConRaton(clave, 3));
    ASSERT_TRUE(ElegirConRaton(naturaleza, 13));
    // Kept to be looked at: the list open over the window, and the window.
    naturaleza->showPopup();
    QApplication::processEvents();
    const QString lista13 = QDir::temp().filePath("qbx_modelo193_naturalezas.png");
    EXPECT_TRUE(naturaleza->view()->window()->grab().save(lista13));
    naturaleza->hidePopup();
    EXPECT_TRUE(this->principal.Principal.grab().save(QDir::temp().filePath("qbx_modelo193_naturaleza.png")));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Perceptor("BAS"), "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Perceptor("PORRET"), "19"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Perceptor("DEV"), ""));
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->Filas(kFicheroPerceptores193, 2015, "\"LIN\", \"CLAPER\", \"NAT\""), QStringList{"1|3|13"});
    // Read back: the line's key gives the list, its nature the caption.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    ASSERT_EQ(w->Tabla1->model()->rowCount(), 1);
    QTest::mouseClick(w->Tabla1->viewport(), Qt::LeftButton, {},
                      w->Tabla1->visualRect(w->Tabla1->model()->index(0, 1)).center());
    QApplication::processEvents();
    ASSERT_EQ(w->Perceptor("NIF")->Text().trimmed(), "12345678Z");
    EXPECT_EQ(naturaleza->currentText(),
              QString::fromUtf8("13 - Otros rendimientos de capital mobiliario o rentas a integrar en la base "
                                "imponible del ahorro"));
}

} // namespace
