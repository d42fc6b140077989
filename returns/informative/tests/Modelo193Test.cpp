// The window of return 193 offscreen, driven as a user does, on the set's
// SQLite database and on Firebird: perceptors typed with the withholding
// worked out and the year of accrual checked; the copy of the previous
// exercise without amounts; the exercises the file accepts; the check of
// the lines before the file; the file through the 193 writer with the
// totals of its lines, and an amount beyond its field shown, not cut; the
// certificates: the line on screen as a PDF, every line to the printer.

#include "returns/informative/VentanaModelo193.h"

#include "bar/BarraQt.h"
#include "controls/Tabla.h"
#include "controls/tests/RatonCombo.h"
#include "data/AccesoDatos.h"
#include "output/InformeRave.h"
#include "returns/informative/tests/PruebaModelo347.h"
#include "returns/informative/tests/RotulosEnteros.h"
#include "returns/withholding/tests/VentanaRetencionesPrueba.h"

namespace {

using namespace pruebas;

template <typename M> class Modelo193 : public TPrueba347<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPrueba347<M>::SetUp());
        for (int f : {kFicheroMaestro193, kFicheroPerceptores193})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), f));
    }
    void TearDown() override {
        CerrarPrevias();
        TPrueba347<M>::TearDown();
    }
    static void Declaracion193(int ano) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroMaestro193, {ano, 1, kEmpresa347}, {"FECEMI"},
                                                      {ano * 10000 + 1231}));
    }
    static void Perceptor(int ano, int lin, const QString& nif, const QString& nifrep, const QString& nom,
                          int clave, double base, double porcentaje, double ret) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            kFicheroPerceptores193, {ano, 1, kEmpresa347, lin},
            {"NIF", "NIFREP", "NOM", "PRO", "CLAPER", "NAT", "MOD", "BAS", "PORRET", "RET", "DEV"},
            {nif, nifrep, nom, 28, clave, 1, 1, base, porcentaje, ret, 0}));
    }
    QVariant Maestro193(int ano, const QString& campo) {
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        EXPECT_TRUE(q.exec("SELECT \"" + campo + "\" FROM \"001418\" WHERE \"ANO\" = " + QString::number(ano)));
        return q.next() ? q.value(0) : QVariant();
    }
    // Opened with the company typed in the key row: the declaration is read.
    std::unique_ptr<TF125> Abrir() {
        auto w = AbrirVentana<TF125>();
        EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2015);
        Teclear(w->Empresa, QString::number(kEmpresa347));
        return w;
    }
};

TYPED_TEST_SUITE(Modelo193, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Modelo193, PerceptorsAreTypedWithTheirWithholdingAndStored) {
    auto w = this->Abrir();
    EXPECT_EQ(w->objectName(), "F125");
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8("El modelo no está grabado|Pulse <OK> para introducir los datos")});
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty());
    EXPECT_EQ(w->Fecha->Logica().Vf(), 20160718);
    EXPECT_FALSE(w->DeclaracionAnterior->isVisible());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Perceptor("NIF"), "12345678z"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Perceptor("NOM"), "socio uno"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Perceptor("PRO"), "28"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Perceptor("BAS"), "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Perceptor("PORRET"), "19"));
    EXPECT_DOUBLE_EQ(w->Perceptor("RET")->Logica().V(), 190);
    // A percentage of 0 leaves the withholding as it was.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Perceptor("PORRET"), "0"));
    EXPECT_DOUBLE_EQ(w->Perceptor("RET")->Logica().V(), 190);
    // The exercise itself is no year of accrual.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Perceptor("DEV"), "2015"));
    EXPECT_EQ(this->dialogos.avisos().last(),
              QString::fromUtf8("No se debe indicar el año cuando coincide con el ejercicio de la declaración"));
    EXPECT_EQ(w->Perceptor("DEV")->Logica().Ve(), 0);
    EXPECT_TRUE(w->grab().save(QDir::temp().filePath("qbx_modelo193.png")));
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->Guardadas(kFicheroPerceptores193, 2015, "\"LIN\", \"NIF\", \"NOM\", \"BAS\", \"RET\", \"DEV\""),
              QStringList{"1|12345678Z|SOCIO UNO|1000|190|0"});
    EXPECT_EQ(this->Maestro193(2015, "GRA193").toInt(), 20160718);
}

// No field lies over another, each caption of the window shows whole, and
// the grid's titles each in its column with every column inside the grid.
TYPED_TEST(Modelo193, EveryCaptionShowsWhole) {
    this->Declaracion193(2015);
    this->Perceptor(2015, 1, "12345678Z", "", "SOCIO UNO", 1, 1000, 19, 190);
    auto w = this->Abrir();
    ASSERT_EQ(w->Tabla1->model()->rowCount(), 1);
    EXPECT_EQ(RotulosCortados(w.get()), QStringList{});
    EXPECT_EQ(OpcionesCortadas(w.get()), QStringList{});
    // The longest choices of the lists of the line (row 0 is the empty one).
    ASSERT_TRUE(ElegirConRaton(w->Perceptor("CLAPER")->ComboBox(), 2));
    ASSERT_TRUE(ElegirConRaton(w->Perceptor("MOD")->ComboBox(), 2));
    EXPECT_EQ(OpcionesCortadas(w.get()), QStringList{});
    EXPECT_EQ(TitulosCortados(w->Tabla1), QStringList{});
    EXPECT_EQ(CamposSolapados(w.get()), QStringList{});
    EXPECT_LE(w->width(), 1280);
    EXPECT_LE(w->height(), 800);
}

// The grid shows each line whole: a name of the field's forty characters
// and the largest amounts the fields take, in the width the grid has.
TYPED_TEST(Modelo193, TheGridShowsEachLineWhole) {
    this->Declaracion193(2015);
    this->Perceptor(2015, 1, "12345678Z", "", "DISTRIBUCIONES Y SUMINISTROS DEL NORTE SL", 1, 99999999999.99, 19,
                    99999999999.99);
    auto w = this->Abrir();
    ASSERT_EQ(w->Tabla1->model()->rowCount(), 1);
    QApplication::processEvents();
    EXPECT_EQ(CeldasCortadas(w->Tabla1), QStringList{});
    EXPECT_EQ(TitulosCortados(w->Tabla1), QStringList{});
    EXPECT_TRUE(w->grab().save(QDir::temp().filePath("qbx_modelo193_grid.png")));
}

TYPED_TEST(Modelo193, TheCopyOfThePreviousExerciseTakesNoAmounts) {
    this->Declaracion193(2014);
    this->Perceptor(2014, 4, "12345678Z", "", "UNO", 1, 100, 19, 19);
    this->Perceptor(2014, 7, "", "87654321X", "DOS", 2, 200, 19, 38);
    this->Perceptor(2014, 9, "B12345674", "", "TRES", 3, 300, 19, 57);
    this->dialogos.responder({true});
    {
        auto w = this->Abrir();
        EXPECT_TRUE(this->dialogos.preguntas().contains(
            "Existen datos en el modelo del ejercicio anterior|Confirme que desea copiar los datos"));
        EXPECT_EQ(w->Lineas().Lineas.RecordCount(), 3);
        Pulsar(w->Barra1->Iconos[1]);
    }
    EXPECT_EQ(this->Guardadas(kFicheroPerceptores193, 2015, "\"LIN\", \"NIF\", \"NIFREP\", \"CLAPER\", \"BAS\", \"RET\""),
              (QStringList{"1|12345678Z||1|0|0", "2||87654321X|2|0|0", "3|B12345674||3|0|0"}));
}

// The exercises the window takes: up to the last one of the annual returns.
// A version whose last one is 2014 proposes it and refuses 2015 at the key;
// one that serves 2015 proposes it and makes its file.
TYPED_TEST(Modelo193, TheFileTakesItsExercisesOnly) {
    {
        ParametrosActual().AnoAnuales = 2014;
        auto w = AbrirVentana<TF125>();
        EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2014);
        this->dialogos.limpiar();
        Teclear(w->Ejercicio, "2015");
        EXPECT_EQ(this->dialogos.avisos(),
                  QStringList{"El programa no permite generar modelos de ese ejercicio"});
        EXPECT_EQ(w->Ejercicio->Logica().Ve(), 0);
        Pulsar(w->PanelBarra3);
        EXPECT_FALSE(this->Maestro193(2015, "ANO").isValid());
    }
    this->dialogos.limpiar();
    ParametrosActual().AnoAnuales = 2015;
    auto w = this->Abrir();
    this->dialogos.responder({false});
    Pulsar(w->PanelBarra3);
    EXPECT_FALSE(this->dialogos.avisos().contains(
        "El programa no permite generar modelos del ejercicio indicado"))
        << this->dialogos.avisos().join("\n").toStdString();
    EXPECT_TRUE(this->Maestro193(2015, "ANO").isValid());
}

// The check of the lines: each fault listed, in line order.
TYPED_TEST(Modelo193, TheCheckListsEachFaultOfTheLines) {
    struct Caso {
        const char *nif, *nifrep;
        int clave;
        QStringList errores;
    };
    const Caso casos[] = {
        {"12345678Z", "", 1, {}},
        {"", "87654321X", 2, {}},
        {"", "", 1, {"N.I.F. del perceptor obligatorio"}},
        {"12345678Z", "", 0, {QString::fromUtf8("Clave de percepción obligatoria")}},
        {"", "", 0, {"N.I.F. del perceptor obligatorio", QString::fromUtf8("Clave de percepción obligatoria")}},
        {"12345678Z", "", 7, {QString::fromUtf8("Clave de percepción no válida: 7")}},
    };
    int ano = 2000;
    for (const Caso& c : casos) {
        ++ano;
        this->Perceptor(ano, 3, c.nif, c.nifrep, "PERCEPTOR", c.clave, 100, 19, 19);
        QStringList textos;
        for (const TErrorInformativa& e : ValidarModelo193({ano, 1, kEmpresa347, 0, {}})) {
            EXPECT_EQ(e.Linea, textos.size() + 1);
            EXPECT_EQ(e.NIF, c.nif);
            textos << e.Texto;
        }
        EXPECT_EQ(textos, c.errores) << c.nif << "/" << c.nifrep << "/" << c.clave;
    }
}

// The file from the window is the writer's of the stored lines, its totals
// those of the lines; a line without key is reported first and the file is
// made only on request.
TYPED_TEST(Modelo193, TheFileIsTheWritersWithTheTotalsOfItsLines) {
    this->Declaracion193(2015);
    this->Perceptor(2015, 1, "12345678Z", "", "UNO", 1, 1000, 19, 190);
    this->Perceptor(2015, 2, "87654321X", "", "SIN CLAVE", 0, 500.5, 19, 95.1);
    auto w = this->Abrir();
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    // Show the errors: no; make the file all the same: no.
    this->dialogos.responder({false, false});
    Pulsar(w->PanelBarra3);
    EXPECT_TRUE(this->dialogos.preguntas().contains(QString::fromUtf8(
        "Se han detectado errores en la generación del fichero|Confirme si desea visualizar una relación de los "
        "mismos")));
    EXPECT_TRUE(this->Ficheros().isEmpty());
    // Now yes, and no to the agency's page.
    this->dialogos.limpiar();
    this->dialogos.responder({false, true, false});
    Pulsar(w->PanelBarra3);
    ASSERT_EQ(this->Ficheros(), QStringList{"193_2015_12.193"}) << this->dialogos.avisos().join("\n").toStdString() << this->dialogos.preguntas().join("\n").toStdString();
    EXPECT_EQ(this->Maestro193(2015, "FIC193").toInt(), 20160718);
    const QByteArray f = this->Contenido("193_2015_12.193");
    const QList<QByteArray> registros = f.split('\n');
    ASSERT_GE(registros.size(), 3);
    const QByteArray r1 = registros[0];
    EXPECT_EQ(r1.mid(135, 9), "000000002");                  // perceptors
    EXPECT_EQ(r1.mid(144, 15), QByteArray("000000000150050")); // bases
    EXPECT_EQ(r1.mid(159, 15), QByteArray("000000000028510")); // withholdings
    EXPECT_TRUE(f.contains("SIN CLAVE"));
}

// An amount beyond its field is the writer's error, shown whole; the
// declaration stays stored with no file date.
TYPED_TEST(Modelo193, AnAmountBeyondItsFieldIsShownNotCut) {
    this->Declaracion193(2015);
    this->Perceptor(2015, 1, "12345678Z", "", "UNO", 1, 123456789012.0, 19, 190);
    auto w = this->Abrir();
    this->dialogos.responder({false});
    Pulsar(w->PanelBarra3);
    QString mostrado;
    for (const auto& l : this->dialogos.llamadas())
        if (l.tipo == "informacion")
            mostrado = l.linea1;
    EXPECT_TRUE(mostrado.startsWith("* ")) << mostrado.toStdString();
    EXPECT_TRUE(mostrado.contains(QString::fromUtf8("base de retención"))) << mostrado.toStdString();
    EXPECT_EQ(this->Maestro193(2015, "FIC193").toInt(), 0);
    EXPECT_EQ(this->Guardadas(kFicheroPerceptores193, 2015, "\"LIN\""), QStringList{"1"});
}

// The certificate of the line chosen in the grid, shown as a PDF: the
// perceptor, the payer with its address, the amounts of key C in the first
// row of boxes, the date and office of the return, the signature.
TYPED_TEST(Modelo193, TheCertificateOfTheLineOnScreenAsAPdf) {
    this->Declaracion193(2015);
    this->Perceptor(2015, 1, "12345678Z", "", "SOCIO UNO", 1, 500, 19, 95);
    this->Perceptor(2015, 2, "87654321X", "", "PRESTAMISTA DOS", 3, 1000, 19, 190);
    auto w = this->Abrir();
    ASSERT_EQ(w->Tabla1->model()->rowCount(), 2);
    QTest::mouseClick(w->Tabla1->viewport(), Qt::LeftButton, {},
                      w->Tabla1->visualRect(w->Tabla1->model()->index(1, 1)).center());
    QApplication::processEvents();
    ASSERT_EQ(w->Perceptor("NIF")->Text().trimmed(), "87654321X");
    this->dialogos.limpiar();
    ObtenerAplicacion()->PDFReader = true;
    const QString t = TextoBorrador([&] { Pulsar(w->PanelBarra1); }, "qbx_certificado193.pdf");
    ObtenerAplicacion()->PDFReader = false;
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty());
    for (const char* v :
         {"Ejercicio: 2015", "87654321X", "PRESTAMISTA DOS", "B12345674", "TALLERES UNO, S.L.", "MAYOR", "28013",
          "MADRID, a", "modelo 193, presentado con la fecha 31/12/2015", "de 28601.", "18 de Julio de 2016",
          "Fdo: D/Dª GARCIA PEREZ JUAN"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains("SOCIO UNO"));
    // Key C: the base twice and the withholding in the row of that key.
    QString filaC;
    for (const QString& f : t.split('\n')) {
        if (f.contains("Clave C"))
            filaC = f.simplified();
    }
    EXPECT_EQ(filaC, "Clave C: otros rendimientos del capital mobiliario 1.000,00 1.000,00 190,00");
    EXPECT_FALSE(t.contains(QString::fromUtf8("cesión"))) << t.toStdString();
}

// Each line is certified under the name of the key it has, as the window
// names it: a key B line under "cesión a terceros de capitales propios", a
// key C line under "otros rendimientos del capital mobiliario", and the
// other keys under their own names; the row of key C stays empty for them.
TYPED_TEST(Modelo193, TheCertificateNamesTheKeyOfTheLine) {
    this->Declaracion193(2015);
    const struct {
        int clave;
        const char* fila;
    } casos[] = {{1, "Clave A: participación en fondos propios"},
                 {2, "Clave B: cesión a terceros de capitales propios"},
                 {3, "Clave C: otros rendimientos del capital mobiliario"},
                 {4, "Clave D: cesión a entidades vinculadas"}};
    for (const auto& c : casos)
        this->Perceptor(2015, c.clave, QString("1234567%1Z").arg(c.clave), "", QString("PERCEPTOR %1").arg(c.clave),
                        c.clave, 1000, 19, 190);
    auto w = this->Abrir();
    ASSERT_EQ(w->Tabla1->model()->rowCount(), 4);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        QTest::mouseClick(w->Tabla1->viewport(), Qt::LeftButton, {},
                          w->Tabla1->visualRect(w->Tabla1->model()->index(c.clave - 1, 1)).center());
        QApplication::processEvents();
        ASSERT_EQ(w->Perceptor("CLAPER")->Logica().Ve(), c.clave);
        ObtenerAplicacion()->PDFReader = true;
        const QString t = TextoBorrador([&] { Pulsar(w->PanelBarra1); });
        ObtenerAplicacion()->PDFReader = false;
        QStringList conImportes;
        for (const QString& f : t.split('\n'))
            if (f.simplified().contains("1.000,00 1.000,00 190,00"))
                conImportes << f.simplified();
        EXPECT_EQ(conImportes, QStringList{QString::fromUtf8(c.fila) + " 1.000,00 1.000,00 190,00"})
            << t.toStdString();
    }
}

// A payer without a postal code or a tax office: the certificate leaves
// them empty, not "00000".
TYPED_TEST(Modelo193, ThePayersEmptyCodesPrintEmpty) {
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {kEmpresa347}, {"POS", "CODADM"}, {0, 0}));
    EmpresaGrabada(kEmpresa347);
    this->Declaracion193(2015);
    this->Perceptor(2015, 1, "12345678Z", "", "SOCIO UNO", 1, 500, 19, 95);
    auto w = this->Abrir();
    ASSERT_EQ(w->Tabla1->model()->rowCount(), 1);
    QTest::mouseClick(w->Tabla1->viewport(), Qt::LeftButton, {},
                      w->Tabla1->visualRect(w->Tabla1->model()->index(0, 1)).center());
    QApplication::processEvents();
    ASSERT_EQ(w->Perceptor("NIF")->Text().trimmed(), "12345678Z");
    ObtenerAplicacion()->PDFReader = true;
    const QString t = TextoBorrador([&] { Pulsar(w->PanelBarra1); });
    ObtenerAplicacion()->PDFReader = false;
    EXPECT_TRUE(t.contains("SOCIO UNO")) << t.toStdString();
    EXPECT_FALSE(t.contains("00000")) << t.toStdString();
    EXPECT_TRUE(t.contains(QString::fromUtf8("ante la Delegación/Administración de la Agencia Tributaria de")))
        << t.toStdString();
}

// With no line on screen, every certificate goes to the printer as it is
// made, once the question is answered yes; a no prints nothing. A
// declaration not stored yet has none.
TYPED_TEST(Modelo193, EveryCertificateToThePrinterOnlyWhenConfirmed) {
    this->Declaracion193(2015);
    this->Perceptor(2015, 1, "12345678Z", "", "SOCIO UNO", 1, 500, 19, 95);
    this->Perceptor(2015, 2, "87654321X", "", "PRESTAMISTA DOS", 3, 1000, 19, 190);
    QList<TTrabajoImpresion> trabajos;
    const TImprimirRave anterior = InstalarImpresionRave([&](const TTrabajoImpresion& t, QString*) {
        trabajos.append(t);
        return true;
    });
    auto w = this->Abrir();
    Pulsar(w->Barra2->Iconos[2]); // "Nueva línea": no NIF on screen
    ASSERT_TRUE(w->Perceptor("NIF")->Text().trimmed().isEmpty());
    this->dialogos.limpiar();
    this->dialogos.responder({false});
    Pulsar(w->PanelBarra1);
    EXPECT_EQ(this->dialogos.preguntas(),
              QStringList{"Confirme que se desean imprimir todos los certificados de retenciones"});
    EXPECT_TRUE(trabajos.isEmpty());
    this->dialogos.responder({true});
    Pulsar(w->PanelBarra1);
    ASSERT_EQ(trabajos.size(), 2) << this->dialogos.avisos().join('\n').toStdString();
    for (const TTrabajoImpresion& j : trabajos)
        EXPECT_EQ(j.documento.paginas.size(), 1);

    // A new declaration: refused before anything is printed.
    trabajos.clear();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, QString::number(kEmpresa347)));
    ASSERT_TRUE(w->Barra1->Logica().Insertar);
    this->dialogos.limpiar();
    Pulsar(w->PanelBarra1);
    InstalarImpresionRave(anterior);
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{"El modelo debe estar previamente grabado para generar certificados"});
    EXPECT_TRUE(trabajos.isEmpty());
}

// Without the certificate's layout among the installed files nothing is
// made and the user is told what is missing.
TYPED_TEST(Modelo193, WithoutItsLayoutTheCertificatesAreRefused) {
    this->Declaracion193(2015);
    this->Perceptor(2015, 1, "12345678Z", "", "SOCIO UNO", 1, 500, 19, 95);
    auto w = this->Abrir();
    QTemporaryDir vacia;
    ObtenerAplicacion()->DiscoPrograma = vacia.path();
    this->dialogos.limpiar();
    int mostrados = 0;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF&) { return ++mostrados, 0; });
    Pulsar(w->PanelBarra1);
    InstalarMostrarPDF(visor);
    ObtenerAplicacion()->DiscoPrograma = QBX_SOURCE_DIR;
    EXPECT_EQ(mostrados, 0);
    EXPECT_EQ(this->dialogos.avisos(), QStringList{"Faltan ficheros auxiliares para listar el certificado|"
                                                   "Debe estar conectado a Internet para descargarlos"});
}

} // namespace
