// The annual summary 180: its file names, the withholding of a line, the
// gathering of the imports (one perceptor per tax number, at most 400),
// and the window offscreen, driven as a user does, on the set's SQLite
// database and on Firebird: lines typed with their totals, the copy of the
// previous exercise (never mixed with lines already there), and the agency
// file byte for byte as the writer makes it, with the writer's errors of a
// perceptor without NIF listed.

#include "returns/withholding/VentanaModelo180.h"

#include "bar/BarraQt.h"
#include "controls/Tabla.h"
#include "data/AccesoDatos.h"
#include "returns/withholding/tests/PruebaModelo180.h"
#include "returns/informative/tests/RotulosEnteros.h"
#include "platform/testsupport/Pdf.h"
#include "returns/withholding/tests/CorreoPrueba.h"

#include <QJsonArray>

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using namespace pruebas;

TEST(NucleoModelo180, TheNamesOfTheFile) {
    EXPECT_EQ(NombreFicheroModelo180(25, 2015, kDeclaracionOrdinaria), "25_180_2015.180");
    EXPECT_EQ(NombreFicheroModelo180(25, 2015, kDeclaracionComplementaria), "25_C180_2015.180");
    EXPECT_EQ(NombreFicheroModelo180(25, 2015, kDeclaracionSustitutiva), "25_S180_2015.180");
}

TEST(NucleoModelo180, TheWithholdingOfALine) {
    EXPECT_DOUBLE_EQ(*RetencionDeLinea180(1000, 19), 190);
    EXPECT_DOUBLE_EQ(*RetencionDeLinea180(333.33, 19.5), 65);
    EXPECT_FALSE(RetencionDeLinea180(0, 19).has_value());
    EXPECT_FALSE(RetencionDeLinea180(1000, 0).has_value());
}

TEST(NucleoModelo180, TheImportsGatherOnePerceptorPerTaxNumber) {
    TAcumuladoPerceptores180 a(false);
    for (const auto& [base, pct] : {std::pair{1000.0, 21.0}, std::pair{500.0, 21.0}, std::pair{250.0, 19.0}}) {
        TPerceptor180 p;
        p.NIF = "12345678Z";
        p.Nombre = "PEREZ";
        p.Base = base;
        p.Porcentaje = pct;
        p.Retencion = base * pct / 100;
        ASSERT_TRUE(a.Anadir(p));
    }
    ASSERT_EQ(a.Perceptores().size(), 1);
    EXPECT_DOUBLE_EQ(a.Perceptores()[0].Base, 1750);
    EXPECT_DOUBLE_EQ(a.Perceptores()[0].Retencion, 362.5);
    EXPECT_DOUBLE_EQ(a.Perceptores()[0].Porcentaje, 19);
    // By party too: the same tax number under two party codes is two.
    TAcumuladoPerceptores180 c(true);
    for (const char* parte : {"P1", "P2", "P1"}) {
        TPerceptor180 p;
        p.NIF = "12345678Z";
        p.Parte = parte;
        ASSERT_TRUE(c.Anadir(p));
    }
    EXPECT_EQ(c.Perceptores().size(), 2);
    // The 401st different perceptor is refused; a known one is still added.
    TAcumuladoPerceptores180 m(false);
    for (int i = 0; i < kMaximoPerceptores180; ++i) {
        TPerceptor180 p;
        p.NIF = QString::number(i);
        ASSERT_TRUE(m.Anadir(p));
    }
    TPerceptor180 otro;
    otro.NIF = "X";
    EXPECT_FALSE(m.Anadir(otro));
    otro.NIF = "7";
    EXPECT_TRUE(m.Anadir(otro));
    EXPECT_EQ(m.Perceptores().size(), kMaximoPerceptores180);
}

template <typename M> class VentanaModelo180 : public TPruebaModelo180<M> {
protected:
    std::unique_ptr<TFModelo180> Abrir() { return AbrirVentana<TFModelo180>(); }
    void Declaracion(int ano) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroMaestro180, {ano, 1, kEmpresaTrimestral}, {"FECEMI"},
                                                      {ano * 10000 + 1231}));
    }
    // A stored line of exercise `ano`: a property in Madrid at 19.5 %.
    void Linea(int ano, int lin, const QString& nif, const QString& nombre, double base) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            kFicheroLineas180, {ano, 1, kEmpresaTrimestral, lin},
            {"NIF", "NOM", "PRO", "MOD", "BAS", "PORRET", "RET", "SIT", "REFCAT", "TIPVIA", "DIRVIA", "NUMVIA", "POS",
             "CODMUN", "POB", "MUNI", "PROINM"},
            {nif, nombre, 28, 1, base, 19.5, base * 19.5 / 100, 1, "9872023VH5797S0001WX", "CL", "MAYOR", "5",
             28013, 79, "MADRID", "MADRID", 28}));
    }
    // The stored lines of the exercise, each its values joined by "|".
    QStringList Guardadas(int ano, const QString& campos) {
        QStringList filas;
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        EXPECT_TRUE(q.exec("SELECT " + campos + " FROM \"001417\" WHERE \"ANO\" = " + QString::number(ano) +
                           " ORDER BY \"LIN\""));
        while (q.next()) {
            QStringList f;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                bool numero = false;
                const double d = v.toDouble(&numero);
                f << (numero && v.typeId() != QMetaType::QString ? QString::number(d) : v.toString().trimmed());
            }
            filas << f.join('|');
        }
        return filas;
    }
    // The file panel clicked on lines the writer refuses: asked whether to
    // see the errors (no) and to keep the file (no), nothing is left and
    // the 2015 declaration is not stamped.
    void FicheroRechazado(TFModelo180& w) {
        this->dialogos.responder({false, false});
        Pulsar(w.PanelBarra3);
        EXPECT_TRUE(this->dialogos.preguntas().contains(QString::fromUtf8(
            "Se han detectado errores en la generación del fichero|Confirme si desea visualizar una relación de los "
            "mismos")))
            << this->dialogos.preguntas().join('\n').toStdString();
        EXPECT_TRUE(this->Ficheros().isEmpty()) << this->Ficheros().join(' ').toStdString();
        EXPECT_EQ(this->Maestro(2015, "FECFIC").toInt(), 0);
    }
    QVariant Maestro(int ano, const QString& campo) {
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        EXPECT_TRUE(q.exec("SELECT \"" + campo + "\" FROM \"001416\" WHERE \"ANO\" = " + QString::number(ano)));
        return q.next() ? q.value(0) : QVariant();
    }
};

TYPED_TEST_SUITE(VentanaModelo180, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaModelo180, LinesAreTypedTotalledAndSavedWithTheDeclaration) {
    auto w = this->Abrir();
    EXPECT_EQ(w->objectName(), "FMOD06");
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2015); // the year before, in any month
    EXPECT_EQ(w->Empresa->Logica().Ve(), kEmpresaTrimestral);
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8("El modelo no está grabado|Pulse <OK> para introducir los datos")});
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty()); // no previous exercise: no copy offered
    EXPECT_EQ(w->Fecha->Logica().Vf(), 20160718);
    EXPECT_TRUE(w->PanelInmueble->isVisible());
    EXPECT_FALSE(w->Anterior->isVisible());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->NIF, "12345678z"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Entrada1, "LOPEZ RUIZ ANA"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Base, "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Porcentaje, "19"));
    EXPECT_DOUBLE_EQ(w->Retencion->Logica().V(), 190);
    EXPECT_EQ(w->TotalPerceptores->Logica().Ve(), 1);
    EXPECT_DOUBLE_EQ(w->TotalBase->Logica().V(), 1000);
    EXPECT_DOUBLE_EQ(w->TotalRetenciones->Logica().V(), 190);
    EXPECT_TRUE(w->grab().save(QDir::temp().filePath("qbx_modelo180.png")));
    // An accrual year equal to the exercise is refused.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->AnoDevengo, "2015"));
    EXPECT_EQ(this->dialogos.avisos().last(),
              QString::fromUtf8("No se debe indicar el año cuando coincide con el ejercicio de la declaración"));
    EXPECT_EQ(w->AnoDevengo->Logica().Ve(), 0);
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->Guardadas(2015, "\"NIF\", \"NOM\", \"BAS\", \"RET\", \"DEV\""),
              QStringList{"12345678Z|LOPEZ RUIZ ANA|1000|190|0"});
    EXPECT_EQ(this->Maestro(2015, "PER").toInt(), 1);
    EXPECT_DOUBLE_EQ(this->Maestro(2015, "RET").toDouble(), 190);
    EXPECT_EQ(this->Maestro(2015, "FECGRA").toInt(), 20160718);
}

// The previous exercise's lines come over without amounts; into a
// declaration that already holds lines the copy asks, and replaces them or
// leaves them: it never mixes the two.
TYPED_TEST(VentanaModelo180, TheCopyOfThePreviousExerciseNeverMixes) {
    this->Declaracion(2014);
    this->Linea(2014, 1, "11111111H", "UNO", 1200);
    this->Linea(2014, 2, "22222222J", "DOS", 2400);
    this->dialogos.responder({true});
    {
        auto w = this->Abrir();
        EXPECT_TRUE(this->dialogos.preguntas().contains(
            "Existen datos en el modelo del ejercicio anterior|Confirme que desea copiar los datos"));
        EXPECT_EQ(w->TotalPerceptores->Logica().Ve(), 2);
        EXPECT_DOUBLE_EQ(w->TotalBase->Logica().V(), 0);
        Pulsar(w->Barra1->Iconos[1]);
    }
    EXPECT_EQ(this->Guardadas(2015, "\"LIN\", \"NIF\", \"BAS\", \"SIT\", \"DIRVIA\""),
              (QStringList{"1|11111111H|0|1|MAYOR", "2|22222222J|0|1|MAYOR"}));

    // Lines of 2016 stored before their declaration: declined, they stay alone.
    this->Linea(2016, 1, "33333333P", "TRES", 10);
    ParametrosActual().AnoAnuales = 2016;
    for (const bool sustituir : {false, true}) {
        this->dialogos.limpiar();
        this->dialogos.responder({true, sustituir});
        auto w = std::make_unique<TFModelo180>(nullptr, [] { return QDate(2017, 2, 1); });
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_EQ(w->Ejercicio->Logica().Ve(), 2016);
        EXPECT_TRUE(this->dialogos.preguntas().contains(QString::fromUtf8(
            "La declaración ya tiene líneas de perceptores|Confirme que desea sustituirlas por las del ejercicio "
            "anterior")))
            << this->dialogos.preguntas().join('\n').toStdString();
        EXPECT_EQ(w->TotalPerceptores->Logica().Ve(), sustituir ? 2 : 1);
        Pulsar(w->Barra1->Iconos[1]);
        EXPECT_EQ(this->Guardadas(2016, "\"NIF\"").size(), sustituir ? 2 : 1);
        EXPECT_EQ(this->Guardadas(2016, "\"NIF\"").first(), sustituir ? "11111111H" : "33333333P");
        // The declaration goes again; its lines stay for the next round.
        w.reset();
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        ASSERT_TRUE(q.exec("DELETE FROM \"001416\" WHERE \"ANO\" = 2016"));
    }
}

// The file is what the writer makes of the stored lines; a perceptor
// without NIF is the writer's error, listed on request, and a declined
// file is removed and not stamped.
TYPED_TEST(VentanaModelo180, TheFileIsTheWritersAndItsErrorsAreListed) {
    this->Declaracion(2015);
    this->Linea(2015, 1, "11111111H", "UNO", 1200);
    this->Linea(2015, 2, "", "SIN NIF", 300);
    auto w = this->Abrir();
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->TotalPerceptores->Logica().Ve(), 2);
    ASSERT_NO_FATAL_FAILURE(this->FicheroRechazado(*w));
    {
        RegistroMaestro180 m = RegistroMaestroModelo180({2015, 1, kEmpresaTrimestral, 20151231, {}},
                                                        CargarEmpresaModelo(kEmpresaTrimestral), true,
                                                        this->carpeta.path() + "/");
        EscribirModelo180(m, {2015, 1, kEmpresaTrimestral, 20151231, {}});
        const QList<TErrorInformativa> errores = ErroresModelo180(m);
        ASSERT_FALSE(errores.isEmpty());
        EXPECT_EQ(errores[0].Linea, 1);
        EXPECT_EQ(errores[0].NIF, QString());
        EXPECT_EQ(errores[0].Nombre, "SIN NIF");
        EXPECT_EQ(errores[0].Texto, QString::fromUtf8("N.I.F. del perceptor obligatorio"));
        QFile::remove(QDir(this->carpeta.path()).filePath("12_180_2015.180"));
    }

    // After a save the screen keeps the keys and shows the declaration
    // again; the company typed again reads it anew. With the NIF in its line
    // the file is written and stamped.
    EXPECT_EQ(w->Empresa->Logica().Ve(), kEmpresaTrimestral);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    ASSERT_NE(w->Tabla1->model(), nullptr);
    ASSERT_GE(w->Tabla1->model()->rowCount(), 2) << w->Lineas().Lineas.RecordCount();
    QTest::mouseClick(w->Tabla1->viewport(), Qt::LeftButton, {},
                      w->Tabla1->visualRect(w->Tabla1->model()->index(1, 0)).center());
    QApplication::processEvents();
    ASSERT_EQ(w->Entrada1->Text(), "SIN NIF");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->NIF, "44444444A"));
    this->dialogos.limpiar();
    this->dialogos.responder({false});
    Pulsar(w->PanelBarra3);
    ASSERT_TRUE(w->UltimoGenerado()) << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_EQ(this->Ficheros(), QStringList{"12_180_2015.180"});
    EXPECT_EQ(this->Maestro(2015, "FECFIC").toInt(), 20160718);
    QTemporaryDir otra;
    RegistroMaestro180 m = RegistroMaestroModelo180({2015, 1, kEmpresaTrimestral, 20151231, {}},
                                                    CargarEmpresaModelo(kEmpresaTrimestral), true, otra.path() + "/");
    EscribirModelo180(m, {2015, 1, kEmpresaTrimestral, 20151231, {}});
    ASSERT_TRUE(m.Listado) << ErroresModelo180(m).value(0).Texto.toStdString();
    QFile esperado(QDir(otra.path()).filePath("12_180_2015.180"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    const QByteArray e = esperado.readAll();
    EXPECT_EQ(this->Contenido("12_180_2015.180"), e);
    EXPECT_TRUE(e.contains("44444444A"));
}

// A perceptor's N.I.F. is checked as the other informative returns check
// their ids: "X1" is listed as an error of the file and no file is left.
TYPED_TEST(VentanaModelo180, AWrongPerceptorNifIsAFileError) {
    this->Declaracion(2015);
    this->Linea(2015, 1, "X1", "UNO", 1200);
    auto w = this->Abrir();
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    ASSERT_NO_FATAL_FAILURE(this->FicheroRechazado(*w));
    QTemporaryDir otra;
    RegistroMaestro180 m = RegistroMaestroModelo180({2015, 1, kEmpresaTrimestral, 20151231, {}},
                                                    CargarEmpresaModelo(kEmpresaTrimestral), true, otra.path() + "/");
    EscribirModelo180(m, {2015, 1, kEmpresaTrimestral, 20151231, {}});
    const QList<TErrorInformativa> errores = ErroresModelo180(m);
    ASSERT_EQ(errores.size(), 1);
    EXPECT_EQ(errores[0].NIF, "X1");
    EXPECT_TRUE(errores[0].Texto.startsWith(QString::fromUtf8("N.I.F. del perceptor incorrecto: ")))
        << errores[0].Texto.toStdString();
}

// The list of the lines from the "Listado" panel, as a PDF: saved first,
// its title, header line and lines.
TYPED_TEST(VentanaModelo180, TheListOfTheLines) {
    this->Declaracion(2015);
    this->Linea(2015, 1, "11111111H", "UNO", 1200);
    this->Linea(2015, 2, "22222222J", "DOS", 2400);
    auto w = this->Abrir();
    // A workstation with a PDF reader: the PDF is shown by it.
    ObtenerAplicacion()->PDFReader = true;
    const QString t = TextoBorrador([&] { ElegirEnPanel(w->PanelBarra2, "PDF"); }, "qbx_lineas180.pdf");
    ObtenerAplicacion()->PDFReader = false;
    ASSERT_FALSE(t.isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    for (const char* v : {"Modelo 180. 2015. 12 GARCIA PEREZ, JUAN", "Declaración normal", "11111111H", "UNO",
                          "22222222J", "2.400,00", "3.600,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
}

// The certificate of the line shown, from the "Certificados" panel, as a
// PDF, without a question; a declaration not yet saved has none.
TYPED_TEST(VentanaModelo180, TheCertificateOfTheLineShown) {
    {
        auto w = this->Abrir();
        Pulsar(w->PanelBarra1);
        EXPECT_EQ(this->dialogos.avisos().last(),
                  "El modelo debe estar previamente grabado para generar certificados");
    }
    this->Declaracion(2015);
    this->Linea(2015, 1, "11111111H", "UNO ARRENDADOR", 1200);
    this->Linea(2015, 2, "22222222J", "DOS ARRENDADOR", 2400);
    auto w = this->Abrir();
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    QTest::mouseClick(w->Tabla1->viewport(), Qt::LeftButton, {},
                      w->Tabla1->visualRect(w->Tabla1->model()->index(1, 0)).center());
    QApplication::processEvents();
    ASSERT_EQ(w->NIF->Text(), "22222222J");
    this->dialogos.limpiar();
    const QString t = TextoBorrador([&] { Pulsar(w->PanelBarra1); }, "qbx_certificado180.pdf");
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty()) << this->dialogos.preguntas().join('\n').toStdString();
    for (const char* v : {"22222222J", "DOS ARRENDADOR", "12345678Z", "GARCIA PEREZ, JUAN", "2.400,00", "468,00",
                          "31/12/2015", "2015"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains("UNO ARRENDADOR"));
}

// Every landlord's certificate in one PDF, from the "Todos los
// certificados" panel: one page per line in line order.
TYPED_TEST(VentanaModelo180, EveryCertificateInOnePdf) {
    this->Declaracion(2015);
    this->Linea(2015, 1, "11111111H", "UNO ARRENDADOR", 1200);
    this->Linea(2015, 2, "22222222J", "DOS ARRENDADOR", 2400);
    this->Linea(2015, 3, "33333333P", "TRES ARRENDADOR", 3600);
    auto w = this->Abrir();
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    QString pdf;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        pdf = d.FicheroPDF;
        EXPECT_EQ(d.TitVentana, "Certificados de retenciones");
        return 0;
    });
    ElegirEnPanel(w->PanelBarra4, "PDF");
    InstalarMostrarPDF(visor);
    ASSERT_FALSE(pdf.isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(QFileInfo(pdf).fileName(), "TEMP_CERTI.PDF");
    EXPECT_EQ(PaginasPdf(pdf), 3);
    const QString t = TextoPdf(pdf);
    EXPECT_LT(t.indexOf("UNO ARRENDADOR"), t.indexOf("DOS ARRENDADOR"));
    EXPECT_LT(t.indexOf("DOS ARRENDADOR"), t.indexOf("TRES ARRENDADOR"));
    for (const char* v : {"12345678Z", "3.600,00", "702,00", "31/12/2015"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    QFile::remove(QDir::temp().filePath("qbx_certificados180.pdf"));
    QFile::copy(pdf, QDir::temp().filePath("qbx_certificados180.pdf"));
}

// Each certificate mailed to its own landlord through the local SMTP
// server; a landlord without an address is listed, never skipped in
// silence.
TYPED_TEST(VentanaModelo180, EachCertificateMailedToItsLandlord) {
    ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NO_FATAL_FAILURE(UsarServidorCorreo(servidor, this->carpeta.path()));
    // Two landlords are companies of the program, one of them with an
    // address; the third is nowhere.
    ASSERT_NO_FATAL_FAILURE(EmpresaDestinataria(901, "11111111H", "UNO ARRENDADOR", "uno@example.com"));
    ASSERT_NO_FATAL_FAILURE(EmpresaDestinataria(902, "22222222J", "DOS ARRENDADOR", ""));
    this->Declaracion(2015);
    this->Linea(2015, 1, "11111111H", "UNO ARRENDADOR", 1200);
    this->Linea(2015, 2, "22222222J", "DOS ARRENDADOR", 2400);
    this->Linea(2015, 3, "33333333P", "TRES ARRENDADOR", 3600);
    auto w = this->Abrir();
    this->dialogos.limpiar();
    ElegirEnPanel(w->PanelBarra4, QString::fromUtf8("Correo electrónico"));
    const QJsonObject m = servidor.Mensaje(1);
    EXPECT_EQ(m["para"].toArray().at(0).toString(), "uno@example.com");
    EXPECT_TRUE(m["asunto"].toString().contains("2015"));
    ASSERT_EQ(m["adjuntos"].toArray().size(), 1);
    EXPECT_EQ(m["adjuntos"].toArray().at(0).toObject()["nombre"].toString(), "CertificadoRetenciones.PDF");
    EXPECT_EQ(servidor.Recibidos(), 1);
    QString informe;
    for (const auto& l : this->dialogos.llamadas())
        if (l.tipo == "informacion")
            informe = l.linea1;
    EXPECT_TRUE(informe.contains(QString::fromUtf8("Certificados enviados por correo electrónico: 1"))) << informe.toStdString();
    EXPECT_TRUE(informe.contains("22222222J - DOS ARRENDADOR")) << informe.toStdString();
    EXPECT_TRUE(informe.contains("33333333P - TRES ARRENDADOR")) << informe.toStdString();
    EXPECT_FALSE(informe.contains("11111111H")) << informe.toStdString();
}

// Every list of the window as wide as the window places it: none lies over
// the next field, and each of its choices shows whole.
TYPED_TEST(VentanaModelo180, NoFieldLiesOverAnotherAndEveryChoiceShowsWhole) {
    auto w = this->Abrir();
    QApplication::processEvents();
    EXPECT_EQ(CamposSolapados(w.get()), QStringList{});
    EXPECT_EQ(RotulosCortados(w.get()), QStringList{});
    for (TEntrada* lista : {w->Campo("MOD")})
        for (int i = 0; i < lista->ComboBox()->count(); ++i) {
            lista->ComboBox()->setCurrentIndex(i);
            EXPECT_EQ(OpcionesCortadas(w.get()), QStringList{}) << lista->ComboBox()->itemText(i).toStdString();
        }
}

} // namespace

namespace {

// A percentage beyond 100 is refused with a notice: the line keeps none and
// no withholding is worked out of it.
TYPED_TEST(VentanaModelo180, AWithholdingPercentageTakesZeroToAHundred) {
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->NIF, "12345678z"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Entrada1, "LOPEZ RUIZ ANA"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Base, "1000"));
    this->dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Porcentaje, "12000"));
    EXPECT_EQ(this->dialogos.avisos(), QStringList{"El porcentaje debe estar entre 0 y 100"});
    EXPECT_DOUBLE_EQ(w->Porcentaje->Logica().V(), 0);
    EXPECT_DOUBLE_EQ(w->Retencion->Logica().V(), 0);
    EXPECT_TRUE(w->Porcentaje->isAncestorOf(QApplication::focusWidget()));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Porcentaje, "19"));
    EXPECT_DOUBLE_EQ(w->Retencion->Logica().V(), 190);
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->Guardadas(2015, "\"BAS\", \"PORRET\", \"RET\""), QStringList{"1000|19|190"});
}

// The writer's errors from 2012 under their own "N.I.F." and "Nombre"
// columns, not joined into the error's text; before 2012 the error alone.
TYPED_TEST(VentanaModelo180, TheErrorListHasItsOwnNifAndNameColumns) {
    const QList<TErrorInformativa> errores{
        {1, QString(), "12345678Z", "GARCIA PEREZ JUAN", QString::fromUtf8("Importe de la base erróneo")},
        {2, QString(), QString(), QString(), QString::fromUtf8("Teléfono del declarante obligatorio")}};
    const QString pdf = QDir::temp().filePath("qbx_errores180.pdf");
    for (int ano : {2015, 2011}) {
        SCOPED_TRACE(ano);
        QFile::remove(pdf);
        ASSERT_TRUE(ListarErroresModelo180(errores, ano, 26, pdf));
        const QString t = TextoPdf(pdf);
        QString fila;
        for (const QString& f : t.split('\n'))
            if (f.contains(QString::fromUtf8("Importe de la base erróneo")))
                fila = f.simplified();
        if (ano >= 2012) {
            EXPECT_TRUE(t.contains("Informe de errores modelo 180")) << t.toStdString();
            EXPECT_TRUE(t.contains("N.I.F.") && t.contains("Nombre")) << t.toStdString();
            EXPECT_EQ(fila, QString::fromUtf8("12345678Z GARCIA PEREZ JUAN Importe de la base erróneo"))
                << t.toStdString();
        } else {
            EXPECT_TRUE(t.contains("Errores producidos en el Modelo 180")) << t.toStdString();
            EXPECT_FALSE(t.contains("12345678Z")) << t.toStdString();
            EXPECT_EQ(fila, QString::fromUtf8("Importe de la base erróneo")) << t.toStdString();
        }
        const QString copia = QDir::temp().filePath(QStringLiteral("qbx_errores180_%1.pdf").arg(ano));
        QFile::remove(copia);
        QFile::copy(pdf, copia);
    }
}

} // namespace
