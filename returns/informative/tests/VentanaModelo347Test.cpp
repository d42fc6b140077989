// The window of return 347 offscreen, driven as a user does, on the set's
// SQLite database and on Firebird: parties typed with their quarters and
// stored re-sorted from line 2; the copy of the previous exercise; the
// refusals of the outputs; the agency file through the 347 writer with a
// party without NIF listed and kept on request; the check list; the
// letters as one PDF and by mail through the local SMTP server.

#include "returns/informative/VentanaModelo347.h"

#include "bar/BarraQt.h"
#include "controls/Tabla.h"
#include "data/AccesoDatos.h"
#include "output/CorreoPDF.h"
#include "platform/testsupport/Pdf.h"
#include "platform/testsupport/ServidorSmtp.h"
#include "returns/comun/Informativa.h"
#include "returns/informative/tests/ListaErroresPanel.h"
#include "returns/informative/Cartas347.h"
#include "returns/informative/tests/PruebaModelo347.h"
#include "returns/informative/tests/RotulosEnteros.h"
#include "returns/withholding/tests/VentanaRetencionesPrueba.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QTabWidget>

namespace {

using namespace pruebas;

template <typename M> class VentanaModelo347 : public TPrueba347<M> {
protected:
    void TearDown() override {
        CerrarPrevias();
        TPrueba347<M>::TearDown();
    }
    std::unique_ptr<TFModelo347> Abrir() { return AbrirVentana<TFModelo347>(); }
    // A click on grid row `fila` of the parties.
    static void Fila(TFModelo347& w, int fila) {
        ASSERT_NE(w.Tabla1->model(), nullptr);
        ASSERT_GT(w.Tabla1->model()->rowCount(), fila);
        QTest::mouseClick(w.Tabla1->viewport(), Qt::LeftButton, {},
                          w.Tabla1->visualRect(w.Tabla1->model()->index(fila, 1)).center());
        QApplication::processEvents();
    }
};

TYPED_TEST_SUITE(VentanaModelo347, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaModelo347, PartiesAreTypedAndStoredReSorted) {
    auto w = this->Abrir();
    EXPECT_EQ(w->objectName(), "FMOD52");
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2015);
    EXPECT_EQ(w->Empresa->Logica().Ve(), kEmpresa347);
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8("El modelo no está grabado|Pulse <OK> para introducir los datos")});
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty());
    EXPECT_EQ(w->Fecha->Logica().Vf(), 20160718);
    EXPECT_FALSE(w->Anterior->isVisible());
    EXPECT_TRUE(w->Declarado("IMP1")->isVisible());
    struct Linea {
        const char *tip, *nif, *nom;
        const char* q[4];
    };
    const Linea lineas[] = {{"b", "B22222222", "CLIENTE", {"1000", "2000,50", "", ""}},
                            {"A", "Z1234567R", "ZAPATERIA", {"", "", "3100", ""}},
                            {"A", "A12345674", "ALMACEN", {"", "", "", "4000"}}};
    bool primera = true;
    for (const Linea& l : lineas) {
        if (!primera)
            Pulsar(w->Barra2->Iconos[2]); // "Nueva línea"
        primera = false;
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Declarado("TIP"), l.tip));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Declarado("NOM"), l.nom));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Declarado("NIF"), l.nif));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Declarado("PRO"), "28"));
        for (int q = 0; q < 4; ++q) {
            if (*l.q[q]) {
                ASSERT_NO_FATAL_FAILURE(Teclear(w->Declarado(QStringLiteral("IMP%1").arg(q + 1)), l.q[q]));
            }
        }
    }
    // The annual amount follows the quarters.
    EXPECT_DOUBLE_EQ(w->Declarado("DUV")->Logica().V(), 4000);
    // Exact to the cent at the largest amounts a box holds.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Declarado("IMP1"), "9999999999999,99"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Declarado("IMP2"), "9999999999999,99"));
    EXPECT_EQ(std::llround(w->Declarado("DUV")->Logica().V() * 100), 2000000000399998LL)
        << w->Declarado("DUV")->Text().toStdString();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Declarado("IMP1"), "0"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Declarado("IMP2"), "0"));
    EXPECT_DOUBLE_EQ(w->Declarado("DUV")->Logica().V(), 4000);
    EXPECT_EQ(w->Lineas().Lineas.RecordCount(), 3);
    EXPECT_TRUE(w->grab().save(QDir::temp().filePath("qbx_modelo347.png")));
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->Guardadas(kFicheroDeclarados347, 2015, "\"LIN\", \"TIP\", \"NIF\", \"NOM\", \"DUV\", \"IMP2\""),
              (QStringList{"2|A|A12345674|ALMACEN|4000|0", "3|A|Z1234567R|ZAPATERIA|3100|0",
                           "4|B|B22222222|CLIENTE|3000.5|2000.5"}));
    EXPECT_EQ(this->Maestro(2015, "GRA347").toInt(), 20160718);
    EXPECT_EQ(this->Maestro(2015, "FECEMI").toInt(), 20160718);
}

// The previous exercise's parties come over without amounts; the copy is
// offered only to a new declaration that is not complementary.
// The five marks of a party show their captions whole, without covering
// one another inside their panel, the boxes of a column aligned, and a
// click on a box marks it.
// The grid of the parties shows each one whole: amounts of the annual and
// the cash boxes of twelve digits, negative ones too, the titles over their
// columns.
TYPED_TEST(VentanaModelo347, TheGridShowsLargeAmountsWhole) {
    this->Declaracion(2015);
    this->Parte(2015, 2, "B", "12345678Z", "SUMINISTROS DEL NORTE SL",
                {299999999999.99, 299999999999.99, 299999999999.99, 99999999999.99}, {"IMPMET"},
                {999999999999.99});
    this->Parte(2015, 3, "A", "87654321X", "OTRO", {-299999999999.99, -299999999999.99, -299999999999.99,
                                                     -99999999999.99},
                {"IMPMET"}, {-999999999999.99});
    auto w = this->Abrir();
    ASSERT_EQ(w->Tabla1->model()->rowCount(), 2);
    QApplication::processEvents();
    EXPECT_EQ(CeldasCortadas(w->Tabla1), QStringList{});
    EXPECT_EQ(TitulosCortados(w->Tabla1), QStringList{});
    EXPECT_TRUE(w->grab().save(QDir::temp().filePath("qbx_modelo347_grid.png")));
}

// The list of the writer's errors, asked for from the "Fichero" panel,
// shows its column titles whole ("Clave" among them) and each party's tax
// number whole; its PDF says the same.
TYPED_TEST(VentanaModelo347, TheErrorListShowsItsTitlesWhole) {
    this->Declaracion(2015);
    this->Parte(2015, 2, "A", "DE123456789012345", "PROVEEDOR ALEMAN", {4000, 0, 0, 0}, {"PAINUE"}, {"DE"});
    this->Parte(2015, 3, "B", "", "SIN NIF", {0, 5000, 0, 0});
    auto w = this->Abrir();
    ASSERT_EQ(w->Lineas().Lineas.RecordCount(), 2);
    const TListaErroresPanel l = ListaErroresDelPanel(w->PanelBarra3, this->dialogos, "N.I.F.");
    ASSERT_EQ(l.Previas, 1) << this->dialogos.preguntas().join('\n').toStdString();
    const QStringList& textos = l.Textos;
    const QStringList& filas = l.Filas;
    for (const char* titulo : {"Clave", "N.I.F.", "Nombre", "Error"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(titulo))) << titulo << ": " << textos.join(" / ").toStdString();
    EXPECT_TRUE(filas.contains("DE123456789012345")) << filas.join(" / ").toStdString();
    // The same list as a PDF.
    const QString pdf = QDir::temp().filePath("qbx_errores347.pdf");
    QFile::remove(pdf);
    ASSERT_TRUE(ListarErroresInformativa({{1, "A", "DE123456789012345", "PROVEEDOR ALEMAN", "N.I.F. incorrecto"}},
                                         "Informe347", "Informe de errores", 26, pdf));
    const QString t = pruebas::TextoPdf(pdf);
    QStringList titulos;
    for (const QString& f : t.split('\n'))
        if (f.contains("N.I.F.") && f.contains("Nombre"))
            titulos = f.simplified().split(' ');
    EXPECT_EQ(titulos, (QStringList{"Clave", "N.I.F.", "Nombre", "Error"})) << t.toStdString();
    EXPECT_TRUE(t.contains("DE123456789012345")) << t.toStdString();
}

TYPED_TEST(VentanaModelo347, TheMarksShowTheirWholeCaptions) {
    auto w = this->Abrir();
    QList<TEntrada*> marcas;
    for (const char* campo : {"SEG", "LOC", "IVACAJ", "SUJPAS", "REGADU"})
        marcas << w->Declarado(campo);
    EXPECT_TRUE(w->grab().save(QDir::temp().filePath("qbx_modelo347_marcas.png")));
    for (int i = 0; i < marcas.size(); ++i) {
        TEntrada* e = marcas[i];
        ASSERT_NE(e, nullptr);
        SCOPED_TRACE(e->Etiqueta()->text().toStdString());
        EXPECT_TRUE(e->isVisible());
        EXPECT_GE(e->Etiqueta()->width(), e->Etiqueta()->sizeHint().width());
        EXPECT_TRUE(e->rect().contains(e->Etiqueta()->geometry()));
        EXPECT_TRUE(e->rect().contains(QRect(e->CheckBox()->pos(), QSize(13, 13)))); // the box drawn
        EXPECT_FALSE(e->Etiqueta()->geometry().intersects(e->CheckBox()->geometry()));
        EXPECT_TRUE(e->parentWidget()->rect().contains(e->geometry()));
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(e->geometry().intersects(marcas[j]->geometry())) << marcas[j]->Etiqueta()->text().toStdString();
    }
    // The second row's boxes stand under the first row's.
    const auto caja = [](TEntrada* e) { return e->CheckBox()->mapTo(e->parentWidget(), QPoint()).x(); };
    EXPECT_EQ(caja(marcas[3]), caja(marcas[0]));
    EXPECT_EQ(caja(marcas[4]), caja(marcas[1]));
    QTest::mouseClick(marcas[1]->CheckBox(), Qt::LeftButton, {}, QPoint(6, 6));
    QApplication::processEvents();
    EXPECT_TRUE(marcas[1]->CheckBox()->isChecked());
    EXPECT_EQ(marcas[1]->Valor().toString(), "*");
}

TYPED_TEST(VentanaModelo347, TheCopyOfThePreviousExercise) {
    this->Declaracion(2014);
    this->Parte(2014, 2, "A", "B11111111", "PROVEEDOR", {4000, 0, 0, 0});
    this->Parte(2014, 3, "B", "B22222222", "CLIENTE", {0, 5000, 0, 0});
    this->dialogos.responder({true});
    {
        auto w = this->Abrir();
        EXPECT_TRUE(this->dialogos.preguntas().contains(
            "Existen datos en el modelo del ejercicio anterior|Confirme que desea copiar los datos"));
        EXPECT_EQ(w->Lineas().Lineas.RecordCount(), 2);
        Pulsar(w->Barra1->Iconos[1]);
    }
    EXPECT_EQ(this->Guardadas(kFicheroDeclarados347, 2015, "\"LIN\", \"TIP\", \"NIF\", \"DUV\", \"IMP2\""),
              (QStringList{"2|A|B11111111|0|0", "3|B|B22222222|0|0"}));
}

// The outputs refuse what they cannot make, with the window's messages,
// and store nothing then.
TYPED_TEST(VentanaModelo347, TheOutputsRefuseWithTheirMessages) {
    auto w = this->Abrir();
    // The letters of a declaration not yet stored.
    ElegirEnPanel(w->PanelBarra1, "PDF");
    EXPECT_EQ(this->dialogos.avisos().last(), "El modelo debe estar previamente grabado para generar las cartas");
    // A cash amount of an earlier exercise on a line with operations.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Declarado("TIP"), "B"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Declarado("NOM"), "CLIENTE"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Declarado("IMP1"), "5000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Declarado("IMPMET"), "7000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Declarado("ANOMET"), "2013"));
    EXPECT_EQ(this->dialogos.avisos().last(),
              QString::fromUtf8("Los importes en metálico de ejercicios anteriores debe estar en otra línea"));
    EXPECT_EQ(w->Declarado("ANOMET")->Logica().Ve(), 0);
    // The file without the letter date: nothing is stored.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Fecha, "\b"));
    Pulsar(w->PanelBarra3);
    EXPECT_EQ(this->dialogos.avisos().last(), QString::fromUtf8("Falta indicar la fecha de emisión del modelo 347"));
    EXPECT_TRUE(this->Guardadas(kFicheroDeclarados347, 2015, "\"LIN\"").isEmpty());
    EXPECT_TRUE(this->Ficheros().isEmpty());
    // An exercise the version does not file.
    ParametrosActual().AnoMensuales = 2015;
    Pulsar(w->PanelBarra3);
    EXPECT_EQ(this->dialogos.avisos().last(), "El programa no permite generar modelos del ejercicio indicado");
}

// The file is the writer's of the stored lines; the party without NIF is
// listed on request and the file kept when the user says so; the stamp
// is today's.
TYPED_TEST(VentanaModelo347, TheFileIsTheWritersAndItsErrorsAreListed) {
    this->Declaracion(2015);
    this->Parte(2015, 2, "A", "B11111111", "PROVEEDOR", {4000, 0, 0, 0});
    this->Parte(2015, 3, "B", "", "SIN NIF", {0, 5000, 0, 0});
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroInmuebles347, {2015, 1, kEmpresa347, 1},
                                                  {"NIF", "NOM", "DUV", "SIT", "REFCAT", "PRO"},
                                                  {"12345678Z", "INQUILINO", 9000.0, 1, "9872023VH5797S0001WX", 28}));
    auto w = this->Abrir();
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->Lineas().Lineas.RecordCount(), 2);
    EXPECT_EQ(w->Inmuebles().Lineas.RecordCount(), 1);
    // Show the errors: no; make the file all the same: yes; the agency's page: no.
    this->dialogos.responder({false, true, false});
    Pulsar(w->PanelBarra3);
    EXPECT_TRUE(this->dialogos.preguntas().contains(QString::fromUtf8(
        "Se han detectado errores en la generación del fichero|Confirme si desea visualizar una relación de los "
        "mismos")))
        << this->dialogos.preguntas().join('\n').toStdString();
    ASSERT_EQ(this->Ficheros(), QStringList{"12_347_2015.347"});
    EXPECT_EQ(this->Maestro(2015, "FECFIC").toInt(), 20160718);
    QTemporaryDir otra;
    const TDeclaracionInformativa d{2015, 1, kEmpresa347, 20151231, {}};
    RegistroMaestro347 m = RegistroMaestroModelo347(d, CargarEmpresaModelo(kEmpresa347), false, true, otra.path() + "/");
    EscribirModelo347(m, d);
    QFile esperado(QDir(otra.path()).filePath("12_347_2015.347"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    const QByteArray e = esperado.readAll();
    EXPECT_EQ(this->Contenido("12_347_2015.347").size(), e.size());
    EXPECT_TRUE(e.contains("INQUILINO"));
    // The error list as a PDF.
    const QString lista = QDir::temp().filePath("qbx_informe347.pdf");
    ASSERT_TRUE(ListarErroresInformativa(ErroresModelo347(m), "Informe347", "Informe de errores", 26, lista));
    EXPECT_TRUE(TextoPdf(lista).contains("N.I.F. del perceptor obligatorio"));
    EXPECT_TRUE(TextoPdf(lista).contains("SIN NIF"));

    // Declined: the file goes and the stamp is 0.
    this->dialogos.limpiar();
    this->dialogos.responder({false, false});
    Pulsar(w->PanelBarra3);
    EXPECT_TRUE(this->Ficheros().isEmpty());
    EXPECT_EQ(this->Maestro(2015, "FECFIC").toInt(), 0);
}

TYPED_TEST(VentanaModelo347, TheCheckList) {
    this->Declaracion(2015);
    this->Parte(2015, 2, "A", "B11111111", "PROVEEDOR", {4000, 0, 0, 0});
    this->Parte(2015, 3, "B", "B22222222", "CLIENTE", {0, 5000, 0, 0});
    auto w = this->Abrir();
    ObtenerAplicacion()->PDFReader = true;
    const QString t = TextoBorrador([&] { ElegirEnPanel(w->PanelBarra2, "PDF"); }, "qbx_comprobacion347.pdf");
    ObtenerAplicacion()->PDFReader = false;
    ASSERT_FALSE(t.isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    for (const char* v : {"Modelo 347. 2015. 12 TALLERES UNO, S.L.", "Declaración normal", "B11111111", "PROVEEDOR",
                          "B22222222", "5.000,00", "9.000,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains("Telefono"));
    EXPECT_EQ(this->Maestro(2015, "FECLIS").toInt(), 20160718);
}

// One letter per party, joined into one PDF; by mail the joined document
// goes to the company's own address through the mail prompt.
TYPED_TEST(VentanaModelo347, TheLettersAsOnePdfAndByMail) {
    this->Declaracion(2015, 1, 20160131);
    this->Parte(2015, 2, "A", "B11111111", "PROVEEDOR", {1000, 0, 0, 3000});
    this->Parte(2015, 3, "B", "B22222222", "CLIENTE", {0, 5000, 0, 0});
    auto w = this->Abrir();
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    ObtenerAplicacion()->PDFReader = true;
    const QString t = TextoBorrador([&] { ElegirEnPanel(w->PanelBarra1, "PDF"); }, "qbx_cartas347.pdf");
    ObtenerAplicacion()->PDFReader = false;
    for (const char* v : {"PROVEEDOR", "CLIENTE", "TALLERES UNO, S.L.", "MADRID, 31 Enero 2016",
                          "con ustedes", "durante el ejercicio 2015 superior a 3.005,06 euros.", "4.000,00 €", "3.000,00 €",
                          "5.000,00 €", "GARCIA PEREZ JUAN"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains("sido durante")) << t.toStdString();

    pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NE(servidor.Puerto(), 0) << "python3-aiosmtpd is required (scripts/deps)";
    TAplicacion& a = this->entorno.app();
    a.ServidorSMTP = "127.0.0.1";
    a.PuertoSMTP = servidor.Puerto();
    a.OrigenSMTP = "asesoria@example.com";
    QString preguntado;
    const TPreguntaCorreoPDF anterior = PreguntaCorreoPDF();
    PreguntaCorreoPDF() = [&](QString& direccion, QString& asunto, QString&) {
        preguntado = direccion + "|" + asunto;
        return true;
    };
    ElegirEnPanel(w->PanelBarra1, QString::fromUtf8("Correo electrónico"));
    PreguntaCorreoPDF() = anterior;
    EXPECT_EQ(preguntado, "asesoria@example.com|Cartas modelo 347");
    ASSERT_EQ(servidor.Recibidos(), 1) << this->dialogos.avisos().join('\n').toStdString();
    const QJsonObject m = servidor.Mensaje(1);
    EXPECT_EQ(m["asunto"].toString(), "Cartas modelo 347");
    ASSERT_EQ(m["adjuntos"].toArray().size(), 1);
    EXPECT_EQ(m["adjuntos"].toArray()[0].toObject()["nombre"].toString(), "Carta_347_2015_12.PDF");
}

// The letter of a party under the threshold says no threshold; a foreign
// party's letter shows its own identification.
TYPED_TEST(VentanaModelo347, TheLettersSayTheThresholdOnlyWhenItHolds) {
    this->Declaracion(2015, 1, 20160131);
    this->Parte(2015, 2, "B", "B22222222", "PEQUENO", {1200, 0, 0, 0});
    this->Parte(2015, 3, "B", "B33333333", "ABONOS", {-4000, 0, 0, 0});
    this->Parte(2015, 4, "B", "", "SOCIETE PARIS", {5000, 0, 0, 0}, {"PRO", "PAINUE", "NIFINT"},
                {99, "FR", "FR12345678901"});
    auto w = this->Abrir();
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    ObtenerAplicacion()->PDFReader = true;
    const QString t = TextoBorrador([&] { ElegirEnPanel(w->PanelBarra1, "PDF"); }, "qbx_cartas347_umbral.pdf");
    ObtenerAplicacion()->PDFReader = false;
    ASSERT_FALSE(t.isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(t.count(QString::fromUtf8("durante el ejercicio 2015 el que se indica a continuación.")), 2)
        << t.toStdString();
    EXPECT_EQ(t.count("superior a 3.005,06 euros."), 1) << t.toStdString();
    EXPECT_TRUE(t.contains("FR12345678901")) << t.toStdString();
    EXPECT_TRUE(t.contains("SOCIETE PARIS"));
}

// Each party mailed its own letter at its own address; one without an
// address gets none and is reported.
TYPED_TEST(VentanaModelo347, EachPartyMailedItsOwnLetter) {
    this->Declaracion(2015, 1, 20160131);
    this->Parte(2015, 2, "A", "B11111111", "PROVEEDOR", {4000, 0, 0, 0}, {"MAIL"}, {"proveedor@example.com"});
    this->Parte(2015, 3, "B", "B22222222", "CLIENTE", {0, 5000, 0, 0}, {"SEG"}, {"*"});
    pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NE(servidor.Puerto(), 0) << "python3-aiosmtpd is required (scripts/deps)";
    TAplicacion& a = this->entorno.app();
    a.ServidorSMTP = "127.0.0.1";
    a.PuertoSMTP = servidor.Puerto();
    a.OrigenSMTP = "asesoria@example.com";
    ASSERT_TRUE(CargarEmpresaActual(kEmpresa347));
    TPeticionCartas347 p;
    p.Ejercicio = 2015;
    p.Empresa = kEmpresa347;
    p.Fecha = 20160131;
    p.Funcion = 24;
    p.ModoEnvio = 2;
    const TResultadoCartas347 r = GenerarCartas347(p);
    ASSERT_EQ(r.Envios.size(), 2);
    EXPECT_EQ(r.Envios[0].Estado, "Envio OK");
    EXPECT_EQ(r.Envios[1].Estado, "Sin email");
    ASSERT_EQ(servidor.Recibidos(), 1);
    const QJsonObject m = servidor.Mensaje(1);
    EXPECT_EQ(m["para"].toArray()[0].toString(), "proveedor@example.com");
    ASSERT_EQ(m["adjuntos"].toArray().size(), 1);
    EXPECT_EQ(NombreCarta347(2015, 12, "B", "B22222222", true, true, false, false, false),
              "Carta_347_2015_12_B_B22222222_1");
    EXPECT_EQ(NombreCarta347(2015, 12, "A", "B1", false, false, false, true, true), "Carta_347_2015_12_A_B1_4");
}

} // namespace
