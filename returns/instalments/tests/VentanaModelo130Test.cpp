// The window of return 130 from 2015 offscreen, driven as a user does (keys
// typed into the focused box, Tab to leave it, mouse clicks on the bar's
// buttons and on the option panels), on the set's SQLite database and on
// Firebird: the boxes saved and read again, the carry-over of the earlier
// quarters into a new return, the period buttons, the agency file byte for
// byte, the error list of a refused file, the output stamps and a dropped
// company.

#include "returns/instalments/VentanaModelo130.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "bar/tests/CamposVentana.h"
#include "companies/EmpresaActual.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "controls/VentanaConsulta.h"
#include "controls/tests/RatonCombo.h"
#include "data/Acceso.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "reports/VentanaPreview.h"
#include "common/MostrarPDF.h"
#include "platform/testsupport/Pdf.h"
#include "shell/PanelBarra.h"
#include <QLabel>
#include <QLineEdit>
#include "returns/instalments/tests/UsoVentanas.h"
#include "returns/instalments/tests/Prueba130.h"
#include "returns/comun/tests/EntradaErronea.h"
#include "returns/comun/tests/GeometriaCampos.h"
#include "returns/comun/tests/RotulosCasillas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

using namespace pruebas;

QDate Hoy() { return QDate(2016, 7, 18); }

template <typename M> class VentanaModelo130 : public TPrueba130<M> {
protected:
    void TearDown() override {
        CerrarPrevias();
        TPrueba130<M>::TearDown();
    }
    // Opened and made the active window, as the factory shows it.
    std::unique_ptr<TFModelo130> Abrir() { return AbrirActiva<TFModelo130>(Hoy()); }
    static TDatosModelo Leido(int periodo, int tipo = kDeclaracionOrdinaria) {
        TDatosModelo d;
        EXPECT_TRUE(LeerModelo(kFicheroTablaModelo130, CasillasModelo130(), {2016, 12, kSocioEmpresa, periodo, tipo}, d))
            << periodo;
        return d;
    }
    int Filas() {
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        EXPECT_TRUE(q.exec("SELECT COUNT(*) FROM \"001192\""));
        return q.next() ? q.value(0).toInt() : -1;
    }
    QStringList Ficheros() const { return QDir(this->carpeta.path()).entryList(QDir::Files); }
    // Income 10.000 and expenses 4.000 of the second quarter, typed.
    void TeclearSegundoTrimestre(TFModelo130& w) {
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Casilla(1), "10000"));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Casilla(2), "4000"));
    }
};

TYPED_TEST_SUITE(VentanaModelo130, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaModelo130, TypedBoxesAreComputedSavedWithTheButtonAndReadAgain) {
    auto w = this->Abrir();
    EXPECT_EQ(w->objectName(), "F92");
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2016);
    EXPECT_EQ(w->Empresa->Logica().Ve(), 12);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 2);
    EXPECT_EQ(w->NombreEmpresa->text(), "GARCIA PEREZ, JUAN");
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8("El modelo no está grabado|Pulse <OK> para introducir los datos")});
    // The first box has the focus; computed boxes are not typed into.
    EXPECT_TRUE(w->Casilla(1)->isAncestorOf(QApplication::focusWidget()));
    EXPECT_FALSE(w->Casilla(3)->isEnabled());
    EXPECT_FALSE(w->Casilla(18)->isEnabled()); // only a complementary
    ASSERT_TRUE(w->Pagina->Cargada()) << w->Pagina->Error.toStdString();

    ASSERT_NO_FATAL_FAILURE(this->TeclearSegundoTrimestre(*w));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(6), "150,5"));
    EXPECT_EQ(w->Casilla(1)->Text(), "10.000,00");
    EXPECT_EQ(w->Casilla(3)->Text(), "6.000,00");
    EXPECT_EQ(w->Casilla(7)->Text(), "1.049,50");
    EXPECT_EQ(w->CampoModelo("IMPING")->Text(), "1.049,50");
    EXPECT_EQ(w->Pagina->Rotulo("EtiNegativa"), QString());
    EXPECT_TRUE(w->Barra1->Logica().HayModificacion);

    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_FALSE(w->Barra1->Logica().Insertar);
    const TDatosModelo l = this->Leido(2);
    EXPECT_DOUBLE_EQ(l.Casilla(1), 10000);
    EXPECT_DOUBLE_EQ(l.Casilla(2), 4000);
    EXPECT_DOUBLE_EQ(l.Casilla(4), 1200);
    EXPECT_DOUBLE_EQ(l.Casilla(6), 150.5);
    EXPECT_DOUBLE_EQ(l.Casilla(19), 1049.5);
    EXPECT_DOUBLE_EQ(l.Importe("IMPING"), 1049.5);
    EXPECT_EQ(l.FormaPago, kPagoAdeudo);
    EXPECT_EQ(l.IBAN, "ES9121000418450200051332");
    EXPECT_EQ(l.FechaEmision, 20160718);
    EXPECT_EQ(this->Filas(), 1);

    // Opened again: the stored return, without the new-return notice.
    w.reset();
    this->dialogos.limpiar();
    auto otra = this->Abrir();
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_FALSE(otra->Barra1->Logica().Insertar);
    EXPECT_EQ(otra->Casilla(2)->Text(), "4.000,00");
    EXPECT_EQ(otra->Casilla(19)->Text(), "1.049,50");
    EXPECT_EQ(otra->Banco->Entrada->Text(), "1");
}

// Typing past the key's digits keeps only what the key holds.
TYPED_TEST(VentanaModelo130, TheKeysTakeNoMoreDigitsThanTheyHold) {
    auto w = this->Abrir();
    QLineEdit* ano = w->Ejercicio->template findChild<QLineEdit*>();
    ASSERT_NE(ano, nullptr);
    QTest::mouseClick(ano, Qt::LeftButton);
    ano->selectAll();
    QTest::keyClicks(ano, "20152015");
    EXPECT_EQ(ano->text(), "2015");
    QLineEdit* empresa = w->Empresa->template findChild<QLineEdit*>();
    ASSERT_NE(empresa, nullptr);
    QTest::mouseClick(empresa, Qt::LeftButton);
    empresa->selectAll();
    QTest::keyClicks(empresa, "1234567");
    EXPECT_EQ(empresa->text(), "12345");
}

// The company is a code with lookup: F12 lists the companies of the
// regimes this return serves (1, 2 and 4) by code, name and NIF, and the
// one chosen is read as if typed; a code that file 1 lacks is refused and
// emptied.
TYPED_TEST(VentanaModelo130, TheCompanyLookupListsTheRegimesOfTheReturn) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroEmpresas, {13}, {"COMPLE", "NIF", "TIPREG"},
                                                  {"MODULOS, S.L.", "B00000013", 3}));
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroEmpresas, {14}, {"COMPLE", "NIF", "TIPREG"},
                                                  {"ATRIBUCION, C.B.", "E00000014", 4}));
    auto w = this->Abrir();
    ASSERT_EQ(w->Empresa->Logica().Ve(), 12);
    QStringList listados, titulos;
    TFormularioConsulta::Guion = [&](TVentanaConsulta& c) {
        QAbstractItemModel* m = c.TablaDatos->model();
        for (int f = 0; f < m->rowCount(); ++f)
            listados << m->index(f, 0).data().toString();
        for (int col = 0; col < m->columnCount(); ++col)
            if (!c.TablaDatos->isColumnHidden(col))
                titulos << m->headerData(col, Qt::Horizontal).toString();
        for (const QChar ch : QStringLiteral("14")) // the incremental search on the code
            c.Tecla(0, QString(ch));
        c.Tecla(Qt::Key_Return, {});
    };
    Enfocar(w->Empresa);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    QApplication::processEvents();
    TFormularioConsulta::Guion = nullptr;
    EXPECT_EQ(listados, (QStringList{"12", "14"}));
    EXPECT_EQ(titulos, (QStringList{QString::fromUtf8("Código"), "Empresa", "N.I.F."}));
    EXPECT_EQ(w->Empresa->Logica().Ve(), 14);
    EXPECT_EQ(w->NombreEmpresa->text(), "ATRIBUCION, C.B.");
    EXPECT_EQ(w->Datos().Clave.Empresa, 14);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "99"));
    EXPECT_EQ(this->dialogos.avisos().last(), "Empresa inexistente");
    EXPECT_EQ(w->Empresa->Text(), "");
    EXPECT_TRUE(w->Empresa->isAncestorOf(QApplication::focusWidget()));
}

TYPED_TEST(VentanaModelo130, ANewReturnCarriesTheEarlierQuarters) {
    // The first quarter paid 100 and left 250 to deduct.
    this->Guardado(1, 1, {{7, 100}, {19, -250}});
    auto w = this->Abrir();
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    // Told first that the return is not stored; the earlier quarters are
    // then read under the progress window of the calculation.
    EXPECT_EQ(AvisosYProcesos(this->dialogos),
              (QStringList{QString::fromUtf8("aviso|El modelo no está grabado"), "proceso|Calculando modelo 130",
                           "cerrar|"}));
    EXPECT_EQ(w->Casilla(5)->Text(), "100,00");
    EXPECT_DOUBLE_EQ(w->Datos().Importe("RESNEG"), 250);
    // Income 2.000: 400 of instalment, less the 100 paid, 250 deducted.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "2000"));
    EXPECT_EQ(w->Casilla(7)->Text(), "300,00");
    EXPECT_EQ(w->Casilla(15)->Text(), "250,00");
    EXPECT_EQ(w->Casilla(19)->Text(), "50,00");
    // Box 15 may not take more than box 14.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(15), "400"));
    EXPECT_EQ(this->dialogos.avisos().last(), "El importe no puede superar el de la casilla 14");
    EXPECT_DOUBLE_EQ(w->Casilla(15)->Logica().V(), 0);
    EXPECT_DOUBLE_EQ(w->Datos().Casilla(15), 0);
    EXPECT_EQ(w->Casilla(19)->Text(), "300,00");
}

TYPED_TEST(VentanaModelo130, ThePeriodButtonsReadTheNeighbourQuarters) {
    this->Guardado(1, 1, {{1, 111}, {19, 22.2}});
    this->Guardado(3, 1, {{1, 333}, {19, 66.6}});
    auto w = this->Abrir();
    QToolButton* anterior = w->Barra1->Iconos[TFModelo130::kFuncionPeriodoAnterior];
    QToolButton* siguiente = w->Barra1->Iconos[TFModelo130::kFuncionPeriodoSiguiente];
    Pulsar(anterior);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 1);
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "1T");
    // The first box has the focus, in its editing form.
    EXPECT_DOUBLE_EQ(w->Casilla(1)->Logica().V(), 111);
    EXPECT_EQ(w->Casilla(19)->Text(), "22,20");
    EXPECT_FALSE(w->Barra1->Logica().Insertar);
    EXPECT_FALSE(anterior->isEnabled()); // nothing before the first quarter
    Pulsar(siguiente);
    Pulsar(siguiente);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 3);
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "3T");
    EXPECT_DOUBLE_EQ(w->Casilla(1)->Logica().V(), 333);
    EXPECT_EQ(w->Casilla(19)->Text(), "66,60");
    Pulsar(siguiente);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 4);
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    EXPECT_FALSE(siguiente->isEnabled()); // nothing after the fourth
    // The quarter chosen in its list with the mouse is read as well.
    ASSERT_NE(w->Periodo->ComboBox(), nullptr);
    ASSERT_TRUE(ElegirConRaton(w->Periodo->ComboBox(), 1));
    QApplication::processEvents();
    EXPECT_EQ(w->Periodo->Logica().Ve(), 1);
    EXPECT_EQ(w->Casilla(19)->Text(), "22,20");
}

// Boxes typed and not saved are not lost to a period button without asking:
// declined, the quarter and the typed box stay; accepted, the next quarter
// is read and nothing was stored.
TYPED_TEST(VentanaModelo130, APeriodButtonAsksBeforeLosingTypedBoxes) {
    auto w = this->Abrir();
    QToolButton* siguiente = w->Barra1->Iconos[TFModelo130::kFuncionPeriodoSiguiente];
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "5000"));
    this->dialogos.responder({false});
    Pulsar(siguiente);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 2);
    EXPECT_DOUBLE_EQ(w->Casilla(1)->Logica().V(), 5000);
    EXPECT_EQ(this->dialogos.preguntas().last(),
              QString::fromUtf8("El registro se ha modificado pero no se ha realizado la grabación|"
                                "Confirme si desea cambiar de periodo"));
    this->dialogos.responder({true});
    Pulsar(siguiente);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 3);
    EXPECT_DOUBLE_EQ(w->Casilla(1)->Logica().V(), 0);
    EXPECT_EQ(this->Filas(), 0);
}

// The file panel saves, writes byte for byte what the writer of the 2015
// design makes of the return, and its payment request, and stamps the file.
TYPED_TEST(VentanaModelo130, TheFilePanelWritesTheWritersFileAndStampsIt) {
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(this->TeclearSegundoTrimestre(*w));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->NRC, "nrc0000000000000000001"));
    this->dialogos.responder({false}); // the agency's page is not opened
    Pulsar(w->PanelFichero);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.preguntas().join('\n').toStdString()
                                             << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Ficheros(), (QStringList{"12_130_2016_2T.130", "NRC130_12_130_2016_2T.TXT"}));
    const TDatosModelo l = this->Leido(2);
    EXPECT_EQ(l.FECFIC, 20160718);
    EXPECT_EQ(l.FECLIS, 0);
    EXPECT_EQ(l.NRC, "NRC0000000000000000001");

    // The record as the writer's own callers fill it.
    QTemporaryDir otra;
    RegistroModelo130 r;
    InicializarRegistroModelo130(r);
    r.TipodeProceso = tpInternet;
    r.RutaInternet = otra.path() + "/";
    r.NombreFichero = "12_130_2016_2T.130";
    r.Ejercicio = 2016;
    r.Periodo = 2;
    r.NIF = "12345678Z";
    r.RazonSocial = "GARCIA PEREZ";
    r.Nombre = "JUAN";
    for (const auto& [n, v] : QList<QPair<int, double>>{
             {1, 10000}, {2, 4000}, {3, 6000}, {4, 1200}, {7, 1200}, {12, 1200}, {14, 1200}, {17, 1200}, {19, 1200}})
        r.Casillas[size_t(n)] = v;
    r.AIngresar = 1200;
    r.IBAN = "ES9121000418450200051332";
    r.TipodeIngreso = tiCuenta;
    r.FechaEmision = 20160718;
    GenerarFicheroModelo130_2015(r);
    ASSERT_TRUE(r.Listado) << ListaErrores(r).join('\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(MismosBytes(QDir(otra.path()).filePath("12_130_2016_2T.130"),
                                        QDir(this->carpeta.path()).filePath("12_130_2016_2T.130")));
    QFile nrc(QDir(this->carpeta.path()).filePath("NRC130_12_130_2016_2T.TXT"));
    ASSERT_TRUE(nrc.open(QIODevice::ReadOnly));
    const QByteArray n = nrc.readAll();
    EXPECT_TRUE(n.contains("NRC0000000000000000001")) << n.toStdString();
    EXPECT_TRUE(n.contains("12345678Z")) << n.toStdString();
}

// A file the writer refuses: the error list on request; declined, no file
// is left; accepted, it stays but the return is not stamped as filed.
TYPED_TEST(VentanaModelo130, AFileTheWriterRefusesListsItsErrorsAndIsNotStamped) {
    // A charge to an account the company does not have.
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"CCC"}, {""}));
    EmpresaGrabada(12);
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(this->TeclearSegundoTrimestre(*w));
    // Show the errors: yes; make the file all the same: no.
    this->dialogos.responder({true, false});
    const int antes = Previas();
    Pulsar(w->PanelFichero);
    EXPECT_FALSE(w->UltimoFichero().Generado);
    const QStringList preguntas = this->dialogos.preguntas();
    EXPECT_TRUE(preguntas.contains(QString::fromUtf8(
        "Se han detectado errores en la generación del fichero|Confirme si desea visualizar una relación de los "
        "mismos")))
        << preguntas.join('\n').toStdString();
    EXPECT_EQ(Previas(), antes + 1);
    EXPECT_TRUE(this->Ficheros().isEmpty()) << this->Ficheros().join(' ').toStdString();
    EXPECT_EQ(this->Leido(2).FECFIC, 0);
    CerrarPrevias();

    // Not shown; kept all the same; the agency's page not opened.
    this->dialogos.limpiar();
    this->dialogos.responder({false, true, false});
    Pulsar(w->PanelFichero);
    EXPECT_FALSE(w->UltimoFichero().Generado);
    EXPECT_EQ(this->Ficheros(), QStringList{"12_130_2016_2T.130"});
    EXPECT_EQ(this->Leido(2).FECFIC, 0);
    EXPECT_TRUE(this->dialogos.preguntas().join('\n').contains("Ficheros generados"));
}

// The paper run stamps FECLIS; a later save that changes a box clears both
// stamps, one that changes nothing keeps them.
TYPED_TEST(VentanaModelo130, TheStampsOfThePaperRunAndOfALaterSave) {
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(this->TeclearSegundoTrimestre(*w));
    this->dialogos.responder({false});
    Pulsar(w->PanelModelo);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Leido(2).FECLIS, 20160718);
    EXPECT_EQ(this->Leido(2).FECFIC, 0);
    EXPECT_TRUE(this->dialogos.avisos().contains(QString::fromUtf8(
        "La predeclaración para su presentación en papel se genera|desde la página web de la Agencia Tributaria")));
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroTablaModelo130, {2016, 12, kSocioEmpresa, 2, 1},
                                                       {"FECFIC"}, {20160719}));
    // Saved again unchanged: the stamps stay.
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->Leido(2).FECLIS, 20160718);
    EXPECT_EQ(this->Leido(2).FECFIC, 20160719);
    // A box changed and saved, the user agreeing to replace the filed
    // return: both go.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "5000"));
    this->dialogos.limpiar();
    this->dialogos.responder({true});
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->dialogos.preguntas(),
              QStringList{QString::fromUtf8("La declaración ordinaria grabada ya se generó para su presentación|"
                                            "¿Desea sustituirla? Para corregirla, haga una declaración complementaria")});
    EXPECT_DOUBLE_EQ(this->Leido(2).Casilla(3), 5000);
    EXPECT_EQ(this->Leido(2).FECLIS, 0);
    EXPECT_EQ(this->Leido(2).FECFIC, 0);
}

// A company marked as dropped makes no return: the notice, nothing computed
// and nothing stored by the save button.
TYPED_TEST(VentanaModelo130, ADroppedCompanyIsRefusedAndNothingIsStored) {
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"EMPBAJ"}, {"*"}));
    EmpresaGrabada(12);
    this->Guardado(1, 1, {{7, 100}});
    auto w = this->Abrir();
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8(
                  "No corresponde realizar el modelo 130 solicitado|La empresa está dada de baja")});
    EXPECT_DOUBLE_EQ(w->Casilla(5)->Logica().V(), 0); // nothing carried
    EXPECT_DOUBLE_EQ(w->Datos().Casilla(5), 0);
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->Filas(), 1);
    TDatosModelo l;
    EXPECT_FALSE(LeerModelo(kFicheroTablaModelo130, CasillasModelo130(), {2016, 12, kSocioEmpresa, 2, 1}, l));
}

// The draft from the "Listados" panel, chosen with the mouse: the return is
// saved first and its stored boxes come out as a PDF, without a question.
TYPED_TEST(VentanaModelo130, TheDraftIsAPdfOfTheSavedReturn) {
    QStringList mostrados, asuntos;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        asuntos << d.Asunto;
        return 0;
    });
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(this->TeclearSegundoTrimestre(*w));
    Pulsar(w->PanelBarra1);
    TBarraConfigurable* barra = TBarraConfigurable::Abierta();
    ASSERT_NE(barra, nullptr);
    QWidget* borrador = nullptr;
    for (QWidget* o : barra->Opciones())
        if (o->isVisibleTo(barra))
            for (QLabel* l : o->findChildren<QLabel*>())
                if (l->text() == "Borrador del modelo")
                    borrador = o;
    ASSERT_NE(borrador, nullptr);
    Pulsar(borrador);
    InstalarMostrarPDF(visor);
    EXPECT_DOUBLE_EQ(this->Leido(2).Casilla(1), 10000);
    ASSERT_EQ(mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    QFile::remove(QDir::temp().filePath("qbx_borrador130.pdf"));
    QFile::copy(mostrados.first(), QDir::temp().filePath("qbx_borrador130.pdf"));
    const QString t = pruebas::TextoPdf(mostrados.first());
    for (const char* v : {"12345678Z", "GARCIA PEREZ, JUAN", "10.000,00", "4.000,00", "6.000,00", "1.200,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty()) << this->dialogos.preguntas().join('\n').toStdString();
    // The display's mail prompt proposes the return as the subject.
    EXPECT_EQ(asuntos, QStringList{QString::fromUtf8("Modelo 130. Segundo trimestre. Ejercicio 2016")});
}

} // namespace

namespace {

// Bad input on a stored return of the second quarter: a later exercise
// than this version files, a dropped company, a company without NIF, an
// account that is no IBAN, a box beyond the largest amount and Esc before
// saving each leave the table as it was, with the notice of their cause.
TYPED_TEST(VentanaModelo130, BadInputIsRefusedAndNothingStoredChanges) {
    auto guardado = [this](const QString& iban) {
        this->Guardado(2, 1, {{1, 10000}, {2, 4000}});
        ASSERT_EQ(AccesoDatos().ModificarRegistroValores(kFicheroTablaModelo130, {2016, 12, kSocioEmpresa, 2, 1},
                                                         {"MODPAG", "IBAN"}, {kPagoDomiciliacion, iban}),
                  1);
    };
    const QString buena = "ES9121000418450200051332";
    auto empresa = [](const QString& campo, const QVariant& valor) {
        ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {campo}, {valor}));
        EmpresaGrabada(12);
    };
    auto casilla1 = [](const QString& texto) {
        return [texto](TVentanaModelo& w) { TeclearCasilla(w, w.Casilla(1), texto); };
    };
    const QList<TCasoErroneo> casos{
        {"exercise beyond this version", [&] { guardado(buena); },
         [](TVentanaModelo& w) {
             TeclearCasilla(w, w.Ejercicio, "2017");
             TeclearCasilla(w, w.Casilla(1), "100");
         },
         "El programa no permite generar modelos de ese ejercicio"},
        {"dropped company",
         [&] {
             guardado(buena);
             empresa("EMPBAJ", "*");
         },
         casilla1("250"), QString::fromUtf8("No corresponde realizar el modelo 130 solicitado|La empresa está dada de baja")},
        {"company without NIF",
         [&] {
             guardado(buena);
             empresa("NIF", "");
         },
         casilla1("250"),
         QString::fromUtf8("La empresa no tiene N.I.F.|Indíquelo en la ficha de la empresa antes de realizar el modelo")},
        {"account that is no IBAN", [&] { guardado("ES0021000418450200051332"); }, casilla1("250"),
         QString::fromUtf8("La cuenta de cargo ES0021000418450200051332 no es un I.B.A.N. correcto")},
        {"box beyond the largest amount", [&] { guardado(buena); }, casilla1("100000000000"),
         QString::fromUtf8("El importe de la casilla 1 supera el máximo de 99.999.999.999,99")},
        {"Esc before saving", [&] { guardado(buena); }, casilla1("555"), QString(), true},
    };
    ComprobarEntradasErroneas(
        casos, this->dialogos, this->entorno.conexion(), "001192",
        [this]() -> std::unique_ptr<TVentanaModelo> { return this->Abrir(); },
        [&] {
            ASSERT_TRUE(AccesoDatos().BorrarRegistro(kFicheroTablaModelo130, {2016, 12, kSocioEmpresa, 2, 1}));
            empresa("EMPBAJ", "");
            empresa("NIF", "12345678Z");
        });
}

// Records the focus leaving the edits of the boxes and the save's start, in
// their order.
class SalidasYGrabacion : public QObject {
public:
    SalidasYGrabacion(TFModelo130& w, QList<int> casillas) {
        for (int n : casillas) {
            w.Casilla(n)->Edicion->installEventFilter(this);
            w.Casilla(n)->Edicion->setProperty("casilla", n);
        }
        TLogicaBarra& b = w.Barra1->Logica();
        b.OnAntesdeGrabar = [this, previo = b.OnAntesdeGrabar](bool& noGrabar) {
            Registro << "grabar";
            if (previo)
                previo(noGrabar);
        };
    }
    QStringList Registro;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusOut)
            Registro << QStringLiteral("sale %1").arg(o->property("casilla").toInt());
        return false;
    }
};

// The two ways a user saves: the save key typed into the focused box, and
// the bar's save button.
const QList<std::pair<const char*, std::function<void(TFModelo130&)>>> kFormasDeGrabar{
    {"F1", [](TFModelo130&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); }},
    {"button", [](TFModelo130& w) { Pulsar(w.Barra1->Iconos[1]); }},
};

// A save with the focus in a box the user entered and left as it was runs
// no exit of that box before the save; a save right after typing a new
// amount, without Tab, runs that box's exit first: the computed boxes and
// the stored row carry the typed amount.
TYPED_TEST(VentanaModelo130, ASaveFinishesOnlyTheBoxThatWasTypedInto) {
    for (const auto& [forma, grabar] : kFormasDeGrabar) {
        SCOPED_TRACE(forma);
        auto w = this->Abrir();
        ASSERT_NO_FATAL_FAILURE(this->TeclearSegundoTrimestre(*w));
        Pulsar(w->Barra1->Iconos[1]);
        ASSERT_FALSE(w->Barra1->Logica().Insertar);

        // Entered, nothing typed: the save leaves the box alone.
        SalidasYGrabacion registro(*w, {1, 2});
        Enfocar(w->Casilla(2));
        ASSERT_TRUE(w->Casilla(2)->Edicion->hasFocus());
        registro.Registro.clear();
        grabar(*w);
        EXPECT_EQ(registro.Registro.value(0), "grabar") << registro.Registro.join(" / ").toStdString();
        QApplication::processEvents();
        // The box is left after the save, when the read puts the focus on
        // the first box.
        EXPECT_EQ(registro.Registro, (QStringList{"grabar", "sale 2"}));
        EXPECT_TRUE(w->Casilla(1)->isAncestorOf(QApplication::focusWidget()));
        EXPECT_DOUBLE_EQ(this->Leido(2).Casilla(2), 4000);

        // Typed with the keys and saved at once.
        Enfocar(w->Casilla(2));
        registro.Registro.clear();
        QTest::keyClicks(w->Casilla(2)->Edicion, "2500");
        grabar(*w);
        EXPECT_EQ(registro.Registro.mid(0, 2), (QStringList{"sale 2", "grabar"}))
            << registro.Registro.join(" / ").toStdString();
        EXPECT_EQ(w->Casilla(2)->Text(), "2.500,00");
        EXPECT_EQ(w->Casilla(3)->Text(), "7.500,00");
        const TDatosModelo l = this->Leido(2);
        EXPECT_DOUBLE_EQ(l.Casilla(2), 2500);
        EXPECT_DOUBLE_EQ(l.Casilla(3), 7500);
        EXPECT_DOUBLE_EQ(l.Casilla(4), 1500);
        EXPECT_EQ(this->Filas(), 1);
        w.reset();
        ASSERT_TRUE(AccesoDatos().BorrarRegistro(kFicheroTablaModelo130, {2016, 12, kSocioEmpresa, 2, 1}));
        this->dialogos.limpiar();
    }
}

// The page under the boxes is drawn once and kept: a new label shows in its
// box and nowhere else, and a page hidden and shown again is drawn as it was.
TYPED_TEST(VentanaModelo130, ThePageShowsANewLabelInItsBoxOnly) {
    TPaginaModelo pagina("MODELO130_15", "Modelo130");
    ASSERT_TRUE(pagina.Cargada()) << pagina.Error.toStdString();
    pagina.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pagina));
    const QRect caja = pagina.Caja("EtiPeriodo");
    ASSERT_FALSE(caja.isEmpty());
    const QImage antes = pagina.grab().toImage();
    pagina.Rotular("EtiPeriodo", "4T");
    const QImage despues = pagina.grab().toImage();
    ASSERT_EQ(despues.size(), antes.size());
    bool dentroDistinto = false;
    int fueraDistintos = 0;
    for (int y = 0; y < antes.height(); ++y)
        for (int x = 0; x < antes.width(); ++x) {
            const bool distinto = antes.pixel(x, y) != despues.pixel(x, y);
            if (caja.contains(x, y))
                dentroDistinto = dentroDistinto || distinto;
            else
                fueraDistintos += distinto;
        }
    EXPECT_TRUE(dentroDistinto);
    EXPECT_EQ(fueraDistintos, 0);

    pagina.hide();
    QApplication::processEvents();
    pagina.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pagina));
    EXPECT_TRUE(pagina.grab().toImage() == despues);
    // The same text again changes nothing.
    pagina.Rotular("EtiPeriodo", "4T");
    EXPECT_TRUE(pagina.grab().toImage() == despues);
}

// Every box of the form page is named by a caption of the page, not only
// by its number nor by a stand-in, and every caption of the page is drawn
// whole.
TYPED_TEST(VentanaModelo130, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    auto w = this->Abrir();
    QApplication::processEvents();
    ComprobarRotulosPaginas(w.get());
}

// Every field of the window keeps the place, size and parts it has always
// had once the window is shown: no box moved, no caption cut or changed.
TYPED_TEST(VentanaModelo130, EveryFieldKeepsItsPlaceAndItsParts) {
    auto w = this->Abrir();
    QApplication::processEvents();
    ComprobarGeometriaCampos(w.get(), QStringLiteral(QBX_TEST_DATA "/geometria_130.txt"));
}

} // namespace
