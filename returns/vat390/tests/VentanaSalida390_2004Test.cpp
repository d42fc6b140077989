// The output of the windows of return 390 of 2004 to 2008 (TF134) and 2009
// (TF135) offscreen, driven as a user does, on SQLite and Firebird: the
// return calculated from the year's stored quarterly returns and saved by
// "Fichero", its XML document written in the agency folder and validated
// by the year's fake kit, the file stamped and the agency's page offered;
// the kit's errors listed and the stamp 0; the draft of the stored return
// to a PDF chosen in the output window.

#include "returns/vat390/VentanaModelo390_2004.h"

#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "bar/tests/CamposVentana.h"
#include "common/MostrarPDF.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "output/FicheroAEAT.h"
#include "output/FicheroInformativo.h"
#include "output/KitModelo390.h"
#include "output/ventanas/FormularioDocumentos.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/Pdf.h"
#include "returns/comun/Acarreos.h"
#include "returns/vat390/Casillas390.h"
#include "returns/vat390/Modelo390_2004.h"
#include "returns/vat390/NucleoModelo390Antiguo.h"
#include "returns/vat390/tests/Ventana390Pruebas.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>

namespace {

using namespace pruebas;

// The fixed today of every window opened here. The stamp 20100129 and the draft's "29 de Enero de
// 2010" come from it, so a change here must be made in those expectations too.
QDate Dia() { return QDate(2010, 1, 29); }

// The element texts of a document by their paths below the root.
QMap<QString, QString> Elementos(const QByteArray& xml, QString* raiz) {
    // Walks the document once, keeping in `ruta` the names of the open elements from the root
    // down. A text is filed under that path without its first name, so NIF inside Ident inside
    // PersFisica inside DatIdent gives "DatIdent/PersFisica/Ident/NIF" whatever the root is
    // called. The root's name goes back through `raiz`. A path that comes twice keeps its last
    // text, and elements without text get no entry.
    QMap<QString, QString> m;
    QXmlStreamReader x(xml);
    QStringList ruta;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            // Only the root starts while no element is open, so this runs once in a document.
            if (ruta.isEmpty())
                *raiz = x.name().toString();
            ruta << x.name().toString();
        } else if (t == QXmlStreamReader::Characters && !x.isWhitespace()) {
            // Texts of white space alone are skipped: they are the layout between elements, and
            // would be filed under the parent's path.
            m.insert(ruta.mid(1).join('/'), x.text().toString());
        } else if (t == QXmlStreamReader::EndElement) {
            ruta.removeLast();
        }
    }
    // The reader also stops at the first error, so without this check a broken document would look
    // like a short one.
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return m;
}

// The ground the tests share, on one database engine a run: the master, box and quarterly tables,
// company 12 with its tax data, an agency folder inside a temporary directory, and a stored
// quarter of base 1000, rate 16 and tax 160 for 2006 and for 2009. The tests put a fake kit in
// place with Kit, open a window with Abrir and bring up a return with Leer. The base class depends
// on the template parameter, hence the `this->` in front of its members.
template <typename M> class VentanaSalida390 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        // A fatal failure inside a called function only leaves that function, so the macro is
        // needed to stop SetUp as well.
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(PrepararVentanaModelo(
            this->entorno.conexion(), kFicheroModelo390Antiguo,
            {"NIF", "NOM", "PERFIS", "COMPLE", "TIPEMP", "ACT", "EPI", "TIPACT", "TEL", "POB", "PRO", "POS", "VIA",
             "DIR", "NUM", "CODADM"},
            {"12345678Z", "GARCIA PEREZ", "JUAN", "GARCIA PEREZ, JUAN", 1, "COMERCIO AL POR MENOR", "6521", 1,
             "934567890", "BARCELONA", "BARCELONA", 8001, "CL", "MAYOR", "5", 8012},
            carpeta.path()));
        for (int f : {kFicheroCasillas390Antiguo, 10, kFicheroModelo300, kFicheroModelo303})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), f));
        ASSERT_TRUE(QDir().mkpath(Aeat()));
        // This row of table 10 gives the agency folder in RUTINT, and it is there that the tests
        // look for the XML files.
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(10, {1}, {"RUTINT"}, {Aeat()}));
        // A quarter of the year stored: the calculation imports it.
        for (int ano : {2006, 2009})
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(ano < 2009 ? kFicheroModelo300 : kFicheroModelo303,
                                                          {ano, 1, 12}, {"CAS1", "CAS2", "CAS3"},
                                                          {1000.0, 16.0, 160.0}));
        ObtenerAplicacion()->EmpresaActual = 0;
        // The settings of the kits and of the files are shared by the whole process. They are
        // copied before they are changed, so that TearDown can put them back for the tests that
        // follow.
        kits_ = AjustesKitsAEAT();
        ficheros_ = AjustesFicherosAEAT();
        // Starts from the default settings, then points them at the temporary directory. The
        // extension is .sh because the fake kit is a shell script.
        AjustesKitsAEAT() = TAjustesKitsAEAT{};
        AjustesKitsAEAT().Carpeta = carpeta.filePath("VIRADI");
        AjustesKitsAEAT().Extension = ".sh";
        AjustesKitsAEAT().TiempoMaximoMs = 5000;
        AjustesFicherosAEAT().CarpetaTrabajo = carpeta.filePath("trabajo");
    }
    void TearDown() override {
        AjustesKitsAEAT() = kits_;
        AjustesFicherosAEAT() = ficheros_;
        // Kit leaves its action in the environment, which outlives the fixture, so it is removed
        // here.
        qunsetenv("QBX_KIT_FALSO");
        TPruebaMotor<M>::TearDown();
    }
    QString Aeat() const { return carpeta.filePath("aeat"); }
    // Installs the fake kit where the program of that year is looked for, and tells it through the
    // environment how to behave. The paths come from the settings made in SetUp, so it can only be
    // called after them.
    void Kit(int ano, const QByteArray& accion) {
        QDir().mkpath(ModelosPDF_XML::CarpetaKitModelo390(ano));
        const QString programa = ModelosPDF_XML::ProgramaKitModelo390(ano);
        // QFile::copy does not overwrite, so a kit left by an earlier call has to go first.
        QFile::remove(programa);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QBX_SOURCE_DIR "/output/tests/data/kit390_falso.sh"), programa));
        QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("QBX_KIT_FALSO", accion);
    }
    template <class V> std::unique_ptr<V> Abrir() {
        // The date function and AbrirDocumento are replaced: the first fixes today, the second
        // notes the address in `abiertos` and no browser is opened. The second holds `this`, so
        // the window must not outlive the fixture; the tests keep it in a local pointer.
        auto w = std::make_unique<V>(nullptr, [] { return Dia(); });
        MostrarActiva(w.get());
        w->AbrirDocumento = [this](const QString& d) { abiertos << d; };
        // Opened with its year empty, the window stays itself.
        EXPECT_TRUE(w->isVisible()) << dialogos.avisos().join('\n').toStdString();
        return w;
    }
    // Reads the year's return of company 12, calculating it.
    void Leer(TVentana390Antigua* w, int ano) {
        // The yes is queued before the typing, because the question has to find its answer while
        // the keys are still being handled.
        dialogos.responder({true});
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, QString::number(ano)));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    }
    static QVariant Maestro(int ano, const char* campo) {
        // BuscarClave finds the row and LeerCampo then reads a field of it, so the order matters.
        // EXPECT is used because the ASSERT macros cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo390Antiguo, {ano, 12}));
        return LeerCampo(kFicheroModelo390Antiguo, campo);
    }

    QTemporaryDir carpeta;
    platform::DialogosGuion dialogos;
    TAjustesKitsAEAT kits_;
    TAjustesFicherosAEAT ficheros_;
    QStringList abiertos;
};

TYPED_TEST_SUITE(VentanaSalida390, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaSalida390, TheAgencyFileOfTheYearIsWrittenValidatedAndStamped) {
    const struct {
        int ano;
        const char* raiz;
        bool kitDeLaPagina; // the agency's presentation page (2004 to 2008), else its home page
    } casos[] = {{2006, "AEATIVA2006", true}, {2009, "AEATIVA2009", false}};
    // Both years run in one fixture, on the same database and folders. That is what lets the end
    // of the test check that the second file left the first in place.
    for (const auto& k : casos) {
        ASSERT_NO_FATAL_FAILURE(this->Kit(k.ano, "bien"));
        std::unique_ptr<TVentana390Antigua> w;
        if (k.ano < 2009)
            w = this->template Abrir<TF134>();
        else
            w = this->template Abrir<TF135>();
        ASSERT_NO_FATAL_FAILURE(this->Leer(w.get(), k.ano));
        // Typed in mixed case and with an ampersand, to follow both changes at once: the text is
        // put in capitals, and the ampersand has to be escaped in the XML to be read back as one
        // character.
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Texto(4), "Comercio & reparacion"));
        // Drops the messages of the reading, so that the questions checked further down are those
        // of "Fichero" alone.
        this->dialogos.limpiar();
        this->dialogos.responder({true}); // the agency's page
        // The list belongs to the fixture, and the address opened for the previous year would
        // break the count of one.
        this->abiertos.clear();
        Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionFichero390]);
        // The name is made of the return, the company and the year: 390_12_2006.XML for the first
        // case.
        const QString fichero = this->Aeat() + QStringLiteral("/390_12_%1.XML").arg(k.ano);
        ASSERT_TRUE(QFile::exists(fichero)) << k.ano << " " << this->dialogos.avisos().join('\n').toStdString();
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString raiz;
        const QMap<QString, QString> m = Elementos(f.readAll(), &raiz);
        EXPECT_EQ(raiz, k.raiz);
        EXPECT_EQ(m.value("DatIdent/PersFisica/Ident/NIF"), "12345678Z") << k.ano;
        // Compared with its padding spaces, which are part of what the file must hold; the longer
        // texts below are trimmed first.
        EXPECT_EQ(m.value("DatIdent/PersFisica/Ident/Nombre"), "JUAN           ") << k.ano;
        EXPECT_EQ(m.value("RepresentanteFisica/Ident/RazonSocial").trimmed(), "GARCIA PEREZ, JUAN") << k.ano;
        EXPECT_EQ(m.value("DatEstadisticos/Pral/Descripcion").trimmed(), "COMERCIO & REPARACION") << k.ano;
        // The boxes stored by the save, the imported quarter among them.
        EXPECT_EQ(m.value("RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo16/BI"), "1000.00") << k.ano;
        // The stamp is the date as a number, year, month and day: 29 January 2010 gives 20100129.
        EXPECT_EQ(this->Maestro(k.ano, "FIC390").toInt(), 20100129) << k.ano;
        EXPECT_EQ(this->dialogos.preguntas(),
                  QStringList{"Ficheros generados: " + fichero +
                              QString::fromUtf8("|¿ Desea acceder a la página Web de la Agencia Tributaria ?")});
        ASSERT_EQ(this->abiertos.size(), 1);
        // An equality and not a plain check, so that 2009 also fails if it opens the page meant
        // for the earlier years.
        EXPECT_EQ(this->abiertos[0].contains("servurls.html"), k.kitDeLaPagina) << this->abiertos[0].toStdString();
        // A row of a box the design has not (left by an earlier release)
        // reaches neither the file nor the draft.
        EXPECT_FALSE(m.contains("RegGeneral/OpRegOrd")) << k.ano;
        for (const QString& e : m.keys())
            EXPECT_NE(m.value(e), "777.77") << e.toStdString();
    }
    // The run of 2009 left the file of 2006 of the same company.
    EXPECT_TRUE(QFile::exists(this->Aeat() + "/390_12_2006.XML"));
    EXPECT_TRUE(QFile::exists(this->Aeat() + "/390_12_2009.XML"));
}

// A stored return with rows of boxes its design has not (2004 to 2008:
// 226, 227 and 230 to 232; 2009: 226): the file holds the design's boxes.
TYPED_TEST(VentanaSalida390, RowsOfBoxesTheDesignHasNotStayOutOfTheFile) {
    const struct {
        int ano;
        QList<int> ajenas;
    } casos[] = {{2006, {226, 227, 230, 231, 232}}, {2009, {226}}};
    for (const auto& k : casos) {
        ASSERT_NO_FATAL_FAILURE(this->Kit(k.ano, "bien"));
        // The return is put straight into the tables, master row and boxes, so the window finds it
        // stored. That is the way to have rows that a calculation by the window would not be
        // relied on to leave.
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroModelo390Antiguo, {k.ano, 12}, {"FEC390"}, {20100115}));
        // Boxes 1 and 2 are ordinary ones. The foreign boxes all carry 777.77, an amount used for
        // nothing else here, so a search of the whole file for it is enough.
        TCasillas390 c;
        c.Textos[4] = QStringLiteral("COMERCIO");
        c.PonerI(1, 1000);
        c.PonerI(2, 160);
        for (int n : k.ajenas)
            c.PonerI(n, 777.77);
        GrabarCasillas390(kFicheroCasillas390Antiguo, ClaveCasillas390Antigua(k.ano, 12), c);
        std::unique_ptr<TVentana390Antigua> w;
        if (k.ano < 2009)
            w = this->template Abrir<TF134>();
        else
            w = this->template Abrir<TF135>();
        // Typed here and not through Leer, which would queue a yes for a calculation; this return
        // is already stored.
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, QString::number(k.ano)));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
        this->dialogos.limpiar();
        // Declines the offer of the agency's page, which is not what this test looks at.
        this->dialogos.responder({false});
        Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionFichero390]);
        const QString fichero = this->Aeat() + QStringLiteral("/390_12_%1.XML").arg(k.ano);
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << k.ano << " " << this->dialogos.avisos().join('\n').toStdString();
        const QByteArray xml = f.readAll();
        EXPECT_TRUE(xml.contains("COMERCIO")) << k.ano; // a box of the design goes through
        EXPECT_FALSE(xml.contains("777.77")) << k.ano << xml.toStdString();
    }
}

TYPED_TEST(VentanaSalida390, TheKitsErrorsAreListedAndTheStampIsZero) {
    // "errores" makes the fake kit report errors. The year is one for which SetUp stores no
    // quarter.
    ASSERT_NO_FATAL_FAILURE(this->Kit(2008, "errores"));
    auto w = this->template Abrir<TF134>();
    ASSERT_NO_FATAL_FAILURE(this->Leer(w.get(), 2008));
    this->dialogos.limpiar();
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionPDF]);
    QString lista;
    // Goes through all the calls and keeps the last one of type "informacion", which is where the
    // kit's list is shown. Its lines end in a carriage return, as the expected text does.
    for (const auto& l : this->dialogos.llamadas())
        if (l.tipo == "informacion")
            lista = l.linea1;
    EXPECT_TRUE(lista.startsWith(QString::fromUtf8("* NIF incorrecto\r* Casilla 86 errónea\r")))
        << lista.toStdString() << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Maestro(2008, "LIS390").toInt(), 0);
    EXPECT_EQ(this->Maestro(2008, "FIC390").toInt(), 0);
}

TYPED_TEST(VentanaSalida390, TheDraftOfTheStoredReturnGoesToAPDF) {
    QStringList mostrados;
    // Takes the place of the PDF viewer and only notes the file it is given. The function
    // installed before is returned and put back after the click, since this one refers to a local
    // list.
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        return 0;
    });
    auto w = this->template Abrir<TF135>();
    ASSERT_NO_FATAL_FAILURE(this->Leer(w.get(), 2009));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Texto(4), "COMERCIO"));
    // The PDF picture of the output window, clicked on the window shown.
    bool pulsado = false;
    // Called with the output window while Pulsar, further down, is still running. An ASSERT that
    // fails in here leaves only the lambda, so `pulsado` stays false and the check after the click
    // reports it.
    w->AlMostrarDocumentos = [&pulsado](TVentanaDocumentos& v) {
        auto* b = v.findChild<QToolButton*>("ImagenPDF");
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        pulsado = true;
    };
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionBorrador390]);
    InstalarMostrarPDF(visor);
    EXPECT_TRUE(pulsado);
    ASSERT_EQ(mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(pruebas::PaginasPdf(mostrados.first()), 4); // pages 1, 2, 3 and 5
    const QString t = pruebas::TextoPdf(mostrados.first());
    // Some of these show a conversion: the stored base 1000 is printed as 1.000,00 and the postal
    // code 8001 gets its leading zero, 08001.
    for (const char* v : {"Borrador", "2009", "12345678Z", "GARCIA PEREZ, JUAN", "COMERCIO", "1.000,00",
                          "29 de Enero de 2010", "08001"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
}

} // namespace
