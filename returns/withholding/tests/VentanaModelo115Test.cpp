// The return 115 window offscreen, on the set's SQLite database and on
// Firebird: what it opens with, the boxes as they are typed, the save, the
// read again and the delete through the bar, the agency file with its
// payment-reference request and the draft PDF.

#include "returns/withholding/VentanaModelo115.h"

#include "app/ParametrosActual.h"
#include "bar/tests/VentanaModelos.h"
#include "bar/BarraQt.h"
#include "controls/EntradaQt.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/Pdf.h"
#include "reports/VentanaPreview.h"
#include "bar/tests/ConjuntoComun.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTest>
#include <QTemporaryDir>

namespace {

using namespace pruebas;

QDate Hoy() { return QDate(2016, 7, 18); }

// Typing a value into a field and leaving it, as the keyboard does.
void Teclear(TEntrada* e, const QString& texto) {
    TLogicaEntrada& l = e->Logica();
    l.Entrar();
    if (l.EsEdicion())
        l.EdicionCambiada(texto);
    else
        l.ElegirEnCombo(texto.toInt());
    l.Salir();
}

template <typename M> class VentanaModelo115 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroEmpresas));
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroTablaModelo115));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            kFicheroEmpresas, {12},
            {"NIF", "COMPLE", "MODPAG", "CCC", "CODADM", "LET", "VIA", "DIR", "NUM", "POS", "POB",
             "PRO"},
            {"B12345674", "ALQUILERES SL", kPagoAdeudo, "ES9121000418450200051332", 28601, "ALQU",
             "CL", "MAYOR", "12", 22001, "HUESCA", "HUESCA"}));
        TAplicacion* a = ObtenerAplicacion();
        ASSERT_NE(a, nullptr);
        a->EmpresaActual = 12;
        // The drafts' layouts of the source tree's installation.
        a->DiscoPrograma = QBX_SOURCE_DIR;
        a->RutaRaiz = "/install";
        ASSERT_TRUE(carpeta.isValid());
        ParametrosActual().RutaFicherosAEAT = carpeta.path() + "/";
        // The last exercise this version files.
        ParametrosActual().AnoMensuales = ParametrosActual().AnoTrimestrales = 2024;
    }
    void TearDown() override {
        ParametrosActual().RutaFicherosAEAT.clear();
        ParametrosActual().AnoMensuales = ParametrosActual().AnoTrimestrales = 0;
        TPruebaMotor<M>::TearDown();
    }
    std::unique_ptr<TFModelo115> Abrir() {
        auto w = std::make_unique<TFModelo115>(nullptr, [] { return Hoy(); });
        w->show();
        return w;
    }
    QStringList Ficheros() const { return QDir(carpeta.path()).entryList(QDir::Files); }

    QTemporaryDir carpeta;
    platform::DialogosGuion dialogos;
};

TYPED_TEST_SUITE(VentanaModelo115, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaModelo115, OpensOnTheActiveCompanyAndTheLastDuePeriod) {
    auto w = this->Abrir();
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2016);
    EXPECT_EQ(w->Empresa->Logica().Ve(), 12);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 2); // July: the second quarter
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), kDeclaracionOrdinaria);
    EXPECT_EQ(w->NombreEmpresa->text(), "ALQUILERES SL");
    // A new return: the company's payment form and agency account.
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->FormaPago->Logica().Ve(), kPagoAdeudo);
    EXPECT_EQ(w->IBAN->Text(), "ES9121000418450200051332");
    EXPECT_FALSE(w->Casilla4->isEnabled()); // only a complementary
    ASSERT_TRUE(w->Pagina->Cargada()) << w->Pagina->Error.toStdString();
    // The boxes sit where the draft's layout puts them.
    EXPECT_EQ(w->Casilla3->geometry(), w->Pagina->Caja("EtiRetenciones"));
    EXPECT_EQ(w->Casilla3->parentWidget(), w->Pagina);
    // Every field of the window is the bar's.
    for (TEntrada* c : w->template findChildren<TEntrada*>())
        EXPECT_TRUE(w->Barra1->Logica().Controles().contains(&c->Logica())) << c->objectName().toStdString();
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    w->grab().save(QDir::temp().filePath("qbx_modelo115_nuevo.png"));
}

TYPED_TEST(VentanaModelo115, TypedBoxesComputeBoxFiveAndTheSaveReadsBackAndDeletes) {
    auto w = this->Abrir();
    Teclear(w->Casilla1, "2");
    Teclear(w->Casilla2, "10000");
    Teclear(w->Casilla3, "1900,004");
    EXPECT_DOUBLE_EQ(w->Datos().Casilla5, 1900.0);
    EXPECT_DOUBLE_EQ(w->Casilla5->Logica().V(), 1900.0);
    // A typed box 5 is the amount to pay.
    Teclear(w->Casilla5, "1850");
    EXPECT_DOUBLE_EQ(w->Datos().CasillaI, 1850.0);
    Teclear(w->NRC, "nrc0000000000000000001");
    EXPECT_TRUE(w->Barra1->Logica().HayModificacion);
    EXPECT_EQ(w->Casilla2->Text(), "10.000,00");
    // The save through the bar's button.
    w->Barra1->Logica().PulsarBoton(TFModelo115::kBotonGrabar);
    EXPECT_FALSE(w->Barra1->Logica().Insertar);
    TDatosModelo115 l;
    ASSERT_TRUE(LeerModelo115({2016, 12, 2, kDeclaracionOrdinaria}, l));
    EXPECT_EQ(l.Casilla1, 2);
    EXPECT_DOUBLE_EQ(l.Casilla3, 1900.0);
    EXPECT_DOUBLE_EQ(l.Casilla5, 1850.0);
    EXPECT_DOUBLE_EQ(l.CasillaI, 1850.0);
    EXPECT_EQ(l.NRC, "NRC0000000000000000001");
    EXPECT_EQ(l.FechaEmision, 20160718);

    // Another window reads it as stored.
    w.reset();
    w = this->Abrir();
    EXPECT_FALSE(w->Barra1->Logica().Insertar);
    EXPECT_DOUBLE_EQ(w->Casilla5->Logica().V(), 1850.0);
    EXPECT_EQ(w->NRC->Text(), "NRC0000000000000000001");
    w->grab().save(QDir::temp().filePath("qbx_modelo115_leido.png"));

    // A new complementary carries the ordinary result into box 4.
    Teclear(w->TipoDeclaracion, "2");
    EXPECT_EQ(w->Datos().Clave.TipoDeclaracion, kDeclaracionComplementaria);
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    EXPECT_DOUBLE_EQ(w->Casilla4->Logica().V(), 1850.0);
    EXPECT_TRUE(w->Casilla4->isEnabled());
    Teclear(w->TipoDeclaracion, "1");

    // The delete through the bar, once confirmed; declined, nothing goes.
    this->dialogos.responder({false});
    w->Barra1->Logica().BorradoMaestro(true);
    EXPECT_TRUE(LeerModelo115({2016, 12, 2, kDeclaracionOrdinaria}, l));
    this->dialogos.responder({true});
    w->Barra1->Logica().BorradoMaestro(true);
    EXPECT_FALSE(LeerModelo115({2016, 12, 2, kDeclaracionOrdinaria}, l));
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
}

// With users in the common set, the save and the delete read the user's
// rights of file 47 themselves, and each leaves its audit row.
TYPED_TEST(VentanaModelo115, SaveAndDeleteCheckTheRightsAndLeaveTheirAuditRows) {
    TAplicacion& a = this->entorno.app();
    ASSERT_NO_FATAL_FAILURE(PrepararConjuntoComun(a, this->entorno.conexion(), 4));
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(45013, {4, "QBXIMP", kFicheroTablaModelo115},
                                                  {"GRA", "BOR"}, {"*", "*"}));
    auto operaciones = [this] {
        QStringList r;
        QSqlQuery q(this->entorno.db());
        EXPECT_TRUE(q.exec("SELECT \"OPE\", \"FIC\", \"CLA1\", \"CLA2\" FROM \"QBX015\" ORDER BY \"COD\""));
        while (q.next())
            r << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString().trimmed(),
                             q.value(3).toString().trimmed()}
                     .join(u'/');
        return r;
    };
    auto w = this->Abrir();
    Teclear(w->Casilla2, "10000");
    Teclear(w->Casilla3, "1900");
    // Denied: nothing is stored, the user is told, no audit row.
    w->Barra1->Logica().Grabacion();
    TDatosModelo115 l;
    EXPECT_FALSE(LeerModelo115({2016, 12, 2, kDeclaracionOrdinaria}, l));
    EXPECT_TRUE(this->dialogos.avisos().join(u'|').contains(kSinDerechoGrabar));
    EXPECT_TRUE(operaciones().isEmpty());
    // Allowed: the record and its audit row; then the delete and its row.
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(45013, {4, "QBXIMP", kFicheroTablaModelo115},
                                                       {"GRA", "BOR"}, {"", ""}));
    ASSERT_TRUE(w->Barra1->Logica().Grabacion());
    EXPECT_TRUE(LeerModelo115({2016, 12, 2, kDeclaracionOrdinaria}, l));
    this->dialogos.responder({true});
    ASSERT_TRUE(w->Barra1->Logica().BorradoMaestro(true));
    EXPECT_FALSE(LeerModelo115({2016, 12, 2, kDeclaracionOrdinaria}, l));
    EXPECT_EQ(operaciones(), (QStringList{"1/47/2016/12", "2/47/2016/12"}));
    a.HayQBXComun = false;
    a.NumeroUsuario = 0;
}

TYPED_TEST(VentanaModelo115, TheFileButtonWritesTheReturnAndItsRequestAndStampsIt) {
    auto w = this->Abrir();
    Teclear(w->Casilla1, "1");
    Teclear(w->Casilla2, "1000");
    Teclear(w->Casilla3, "190");
    Teclear(w->NRC, "NRC0000000000000000001");
    this->dialogos.responder({false}); // do not open the agency's page
    w->Barra1->Logica().PulsarBoton(TFModelo115::kBotonFichero);
    const TResultadoFichero115& r = w->UltimoFichero();
    ASSERT_TRUE(r.Generado) << this->dialogos.preguntas().join('\n').toStdString()
                            << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Ficheros(), (QStringList{"12_115_2016_2T.115", "12_2_2016_115.TXT"}));
    // Byte for byte what the writer makes of the stored return (2015 design).
    TDatosModelo115 l;
    ASSERT_TRUE(LeerModelo115({2016, 12, 2, kDeclaracionOrdinaria}, l));
    EXPECT_EQ(l.FECFIC, 20160718);
    EXPECT_EQ(l.FECLIS, 0);
    QStringList errores;
    const QString texto = TextoModelo115_2015(
        RegistroFicheroModelo115(l, w->DatosEmpresa(), ParametrosActual().RutaFicherosAEAT, false),
        &errores);
    EXPECT_TRUE(errores.isEmpty()) << errores.join('\n').toStdString();
    QFile f(r.Fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), platform::toCp1252(texto));
    QFile n(r.FicheroNRC);
    ASSERT_TRUE(n.open(QIODevice::ReadOnly));
    const QByteArray nrc = n.readAll();
    EXPECT_TRUE(nrc.contains("NRC0000000000000000001"));
    EXPECT_TRUE(nrc.contains("B12345674"));

    // The summary of the year lists it with its file stamp.
    const QString pdf = QDir(this->carpeta.path()).filePath("resumen.pdf");
    ASSERT_TRUE(w->Resumen(26, pdf));
    QFile::copy(pdf, QDir::temp().filePath("qbx_resumen115.pdf"));
    const QString resumen = pruebas::TextoPdf(pdf);
    for (const char* v : {"Resumen declaraciones modelo 115 ejercicio 2016", "Segundo",
                          "Ordinaria", "1.000,00", "190,00", "18/07/2016"})
        EXPECT_TRUE(resumen.contains(QString::fromUtf8(v))) << v << "\n" << resumen.toStdString();
}

// A file with errors: the user sees them as a report list on the preview,
// and a file declined for them is not left in the folder.
TYPED_TEST(VentanaModelo115, TheErrorsOfTheFileAreListedAndADeclinedFileIsRemoved) {
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"NIF"}, {"B123456740X"}));
    auto w = this->Abrir();
    Teclear(w->Casilla2, "1000");
    Teclear(w->Casilla3, "190");
    Teclear(w->NRC, "NRC0000000000000000001");
    auto previas = [] {
        int n = 0;
        for (QWidget* v : QApplication::topLevelWidgets())
            n += qobject_cast<TVentanaPreview_2015*>(v) != nullptr;
        return n;
    };
    const int antes = previas();
    // Show the errors: yes; make the file all the same: no.
    this->dialogos.responder({true, false, false});
    w->Barra1->Logica().PulsarBoton(TFModelo115::kBotonFichero);
    EXPECT_FALSE(w->UltimoFichero().Generado);
    EXPECT_EQ(previas(), antes + 1) << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_TRUE(this->Ficheros().isEmpty()) << this->Ficheros().join(' ').toStdString();
    for (QWidget* v : QApplication::topLevelWidgets())
        if (qobject_cast<TVentanaPreview_2015*>(v))
            v->close();
}

// The paper run saves, makes the file the agency's page prints from and
// stamps FECLIS; direct debit is refused on paper.
TYPED_TEST(VentanaModelo115, ThePaperRunStampsItsDate) {
    auto w = this->Abrir();
    Teclear(w->Casilla3, "190");
    this->dialogos.responder({false}); // do not open the agency's page
    w->Barra1->Logica().PulsarBoton(TFModelo115::kBotonPapel);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    TDatosModelo115 l;
    ASSERT_TRUE(LeerModelo115({2016, 12, 2, kDeclaracionOrdinaria}, l));
    EXPECT_EQ(l.FECLIS, 20160718);
    EXPECT_EQ(l.FECFIC, 0);
    EXPECT_TRUE(this->dialogos.avisos().contains(
        "La predeclaración para su presentación en papel se genera|desde la página web de la Agencia Tributaria"))
        << this->dialogos.avisos().join('\n').toStdString();

    Teclear(w->FormaPago, "3");
    w->Barra1->Logica().PulsarBoton(TFModelo115::kBotonPapel);
    EXPECT_EQ(this->dialogos.avisos().last(), "El documento en papel no permite domiciliación");
}

TYPED_TEST(VentanaModelo115, AFileForAnExerciseBeyondThisVersionIsRefused) {
    auto w = this->Abrir();
    // The keys typed one after the other, as the user tabs through them.
    Teclear(w->Ejercicio, "2099");
    Teclear(w->Empresa, "12");
    Teclear(w->Periodo, "2");
    Teclear(w->TipoDeclaracion, "1");
    EXPECT_EQ(w->Datos().Clave.Ejercicio, 2099);
    Teclear(w->Casilla3, "100");
    w->Barra1->Logica().PulsarBoton(TFModelo115::kBotonFichero);
    EXPECT_TRUE(this->Ficheros().isEmpty());
    ASSERT_FALSE(this->dialogos.avisos().isEmpty());
    EXPECT_EQ(this->dialogos.avisos().last(), "El programa no permite generar modelos de ese ejercicio");
}

TYPED_TEST(VentanaModelo115, TheDraftPdfShowsTheBoxes) {
    auto w = this->Abrir();
    Teclear(w->Casilla1, "2");
    Teclear(w->Casilla2, "12000");
    Teclear(w->Casilla3, "2280");
    ASSERT_TRUE(w->Borrador(miGrabarPDF, this->carpeta.path(), "borrador115"));
    QString pdf = QDir(this->carpeta.path()).filePath("borrador115.PDF");
    if (!QFile::exists(pdf))
        pdf = QDir(this->carpeta.path()).filePath("borrador115.pdf");
    ASSERT_TRUE(QFile::exists(pdf)) << this->Ficheros().join(',').toStdString();
    const QString texto = pruebas::TextoPdf(pdf);
    for (const char* v : {"B12345674", "ALQUILERES SL", "2016", "2T", "12.000,00", "2.280,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(v))) << v << "\n" << texto.toStdString();
}

} // namespace

namespace {

// The keyboard on the real widgets: typing and Tab leave each box, and box 5
// follows.
TYPED_TEST(VentanaModelo115, TheKeyboardMovesThroughTheBoxes) {
    auto w = this->Abrir();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->Casilla2->Foco();
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), "10000");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "1900");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w->Casilla2->Text(), "10.000,00");
    EXPECT_EQ(w->Casilla3->Text(), "1.900,00");
    EXPECT_DOUBLE_EQ(w->Datos().Casilla5, 1900.0);
    // Box 4 is skipped (an ordinary declaration): box 5 has the focus, in
    // its editing form.
    EXPECT_DOUBLE_EQ(w->Casilla5->Logica().V(), 1900.0);
    EXPECT_TRUE(w->Casilla5->isAncestorOf(QApplication::focusWidget()));
}

} // namespace
