// The return 115 window offscreen, on the set's SQLite database and on
// Firebird: what it opens with, the boxes as they are typed, the save, the
// read again and the delete through the bar, the agency file with its
// payment-reference request, the draft through the output-choice dialog,
// the summary and check listings, the period buttons and the parameters
// window when the agency folder is missing.

#include "returns/withholding/VentanaModelo115.h"

#include "app/ParametrosActual.h"
#include "bar/tests/VentanaModelos.h"
#include "bar/BarraQt.h"
#include "bar/ServicioDialogosQt.h"
#include "bar/VentanasMensaje.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "controls/VentanaConsulta.h"
#include "controls/tests/RatonCombo.h"
#include "platform/ClientDataSet.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/Pdf.h"
#include "reports/VentanaPreview.h"
#include "bar/tests/ConjuntoComun.h"
#include "returns/withholding/tests/TablasProducto.h"
#include "returns/comun/tests/EntradaErronea.h"
#include "shell/PanelBarra.h"
#include "returns/withholding/ListadosModelo115.h"
#include "output/InformeRave.h"
#include "output/ventanas/FormularioDocumentos.h"
#include "output/FicheroAEAT.h"
#include "platform/testsupport/ServidorSmtp.h"
#include "common/MostrarPDF.h"
#include "returns/comun/tests/RotulosCasillas.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTemporaryDir>

namespace {

using namespace pruebas;

QDate Hoy() { return QDate(2016, 7, 18); }

// A click on one of the window's option panels (a configurable one opens
// its floating bar).
void PulsarPanelModelo(QWidget* panel) {
    if (auto* p = qobject_cast<TPanelBarra*>(panel))
        p->PulsarPanel();
}

// The options of a configurable panel the floating bar shows.
QStringList OpcionesVisiblesPanelModelo(QWidget* panel) {
    QStringList t;
    if (auto* p = qobject_cast<TPanelBarra*>(panel)) {
        p->AbrirBarraConfigurable();
        if (TBarraConfigurable* b = TBarraConfigurable::Abierta())
            for (QWidget* o : b->Opciones())
                if (o->isVisibleTo(b))
                    for (QLabel* l : o->findChildren<QLabel*>())
                        if (!l->text().isEmpty())
                            t << l->text();
        TBarraConfigurable::Cerrar();
    }
    return t;
}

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
        ASSERT_TRUE(carpeta.isValid());
        ASSERT_NO_FATAL_FAILURE(PrepararVentanaModelo(
            this->entorno.conexion(), kFicheroTablaModelo115,
            {"NIF", "COMPLE", "MODPAG", "CCC", "CODADM", "LET", "VIA", "DIR", "NUM", "POS", "POB", "PRO"},
            {"B12345674", "ALQUILERES SL", kPagoAdeudo, "ES9121000418450200051332", 28601, "ALQU", "CL",
             "MAYOR", "12", 22001, "HUESCA", "HUESCA"},
            carpeta.path()));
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
        // The keys are proposed and read on the first activation.
        QApplication::processEvents();
        return w;
    }
    QStringList Ficheros() const { return QDir(carpeta.path()).entryList(QDir::Files); }
    // An ordinary return of one recipient, 1.000 of base and 190 withheld,
    // paid with an NRC, filed with the file button (the agency's page not
    // opened).
    void FicheroDeUnaOrdinaria(TFModelo115& w) {
        Teclear(w.Casilla1, "1");
        Teclear(w.Casilla2, "1000");
        Teclear(w.Casilla3, "190");
        Teclear(w.NRC, "NRC0000000000000000001");
        dialogos.responder({false});
        PulsarPanelModelo(w.PanelFichero);
    }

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
    // The account to charge: the list's account 1, its IBAN in the hidden
    // stored field.
    EXPECT_EQ(w->Banco->Entrada->Text(), "1");
    EXPECT_EQ(w->Banco->Salida->text(), "...1332");
    EXPECT_EQ(w->IBAN->Text(), "ES9121000418450200051332");
    EXPECT_TRUE(w->IBAN->isHidden());
    EXPECT_FALSE(w->IBAN->isEnabled());
    EXPECT_FALSE(w->Casilla4->isEnabled()); // only a complementary
    ASSERT_TRUE(w->Pagina->Cargada()) << w->Pagina->Error.toStdString();
    // The boxes sit where the draft's layout puts them.
    EXPECT_EQ(w->Casilla3->geometry(), w->Pagina->Caja("EtiRetenciones"));
    EXPECT_EQ(w->Casilla3->parentWidget(), w->Pagina);
    // Every field of the window is the bar's, but the account code, which
    // is not stored.
    for (TEntrada* c : w->template findChildren<TEntrada*>())
        EXPECT_EQ(w->Barra1->Logica().Controles().contains(&c->Logica()), c != w->Banco->Entrada)
            << c->objectName().toStdString();
    // The only notice: the return is not stored yet.
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8("El modelo no está grabado|Pulse <OK> para introducir los datos")});
    // The bar: no recalculation in this product, the previous and next
    // quarters; the paper, file and list panels.
    EXPECT_FALSE(w->Barra1->Logica().Iconos[TFModelo115::kFuncionRecalcular].Activo);
    EXPECT_TRUE(w->Barra1->Logica().Iconos[TFModelo115::kFuncionPeriodoAnterior].Activo);
    EXPECT_TRUE(w->Barra1->Logica().Iconos[TFModelo115::kFuncionPeriodoSiguiente].Activo);
    EXPECT_TRUE(w->PanelModelo->isVisible());
    EXPECT_TRUE(w->PanelFichero->isVisible());
    EXPECT_EQ(OpcionesVisiblesPanelModelo(w->PanelBarra1),
              (QStringList{"Borrador del modelo", "Resumen de declaraciones"}));
    EXPECT_EQ(w->Periodo->Logica().Items.value(1), "2T - Trimestre 2");
    w->grab().save(QDir::temp().filePath("qbx_modelo115_nuevo.png"));
}

TYPED_TEST(VentanaModelo115, TypedBoxesComputeBoxFiveAndTheSaveReadsBackAndDeletes) {
    auto w = this->Abrir();
    Teclear(w->Casilla1, "2");
    Teclear(w->Casilla2, "10000");
    Teclear(w->Casilla3, "1900,004");
    EXPECT_DOUBLE_EQ(w->Datos().Casilla(5), 1900.0);
    EXPECT_DOUBLE_EQ(w->Casilla5->Logica().V(), 1900.0);
    // A typed box 5 is the amount to pay.
    Teclear(w->Casilla5, "1850");
    EXPECT_DOUBLE_EQ(w->Datos().Importe("IMPING"), 1850.0);
    Teclear(w->NRC, "nrc0000000000000000001");
    EXPECT_TRUE(w->Barra1->Logica().HayModificacion);
    EXPECT_EQ(w->Casilla2->Text(), "10.000,00");
    // The save through the bar's button.
    w->Barra1->Logica().PulsarBoton(TFModelo115::kBotonGrabar);
    EXPECT_FALSE(w->Barra1->Logica().Insertar);
    TDatosModelo115 l;
    ASSERT_TRUE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
    EXPECT_EQ(l.Valores.value("CAS1").toInt(), 2);
    EXPECT_DOUBLE_EQ(l.Casilla(3), 1900.0);
    EXPECT_DOUBLE_EQ(l.Casilla(5), 1850.0);
    EXPECT_DOUBLE_EQ(l.Importe("IMPING"), 1850.0);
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
    EXPECT_TRUE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
    this->dialogos.responder({true});
    w->Barra1->Logica().BorradoMaestro(true);
    EXPECT_FALSE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
}

// A negative amount typed in box 5 is refused with its notice, the box is
// 0 again and the save stores 0.
TYPED_TEST(VentanaModelo115, ANegativeAmountIsRefused) {
    auto w = this->Abrir();
    Teclear(w->Casilla3, "300");
    Teclear(w->Casilla5, "-50");
    ASSERT_FALSE(this->dialogos.avisos().isEmpty());
    EXPECT_EQ(this->dialogos.avisos().last().toStdString(),
              "El importe de la casilla 5 no puede ser negativo");
    EXPECT_DOUBLE_EQ(w->Casilla5->Logica().V(), 0);
    EXPECT_DOUBLE_EQ(w->Datos().Importe("IMPING"), 0);
    w->Barra1->Logica().PulsarBoton(TFModelo115::kBotonGrabar);
    TDatosModelo115 l;
    ASSERT_TRUE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
    EXPECT_DOUBLE_EQ(l.Casilla(5), 0);
    EXPECT_DOUBLE_EQ(l.Importe("IMPING"), 0);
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
    EXPECT_FALSE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
    EXPECT_TRUE(this->dialogos.avisos().join(u'|').contains(kSinDerechoGrabar));
    EXPECT_TRUE(operaciones().isEmpty());
    // Allowed: the record and its audit row; then the delete and its row.
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(45013, {4, "QBXIMP", kFicheroTablaModelo115},
                                                       {"GRA", "BOR"}, {"", ""}));
    ASSERT_TRUE(w->Barra1->Logica().Grabacion());
    EXPECT_TRUE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
    this->dialogos.responder({true});
    ASSERT_TRUE(w->Barra1->Logica().BorradoMaestro(true));
    EXPECT_FALSE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
    EXPECT_EQ(operaciones(), (QStringList{"1/47/2016/12", "2/47/2016/12"}));
    a.HayQBXComun = false;
    a.NumeroUsuario = 0;
}

TYPED_TEST(VentanaModelo115, TheFileButtonWritesTheReturnAndItsRequestAndStampsIt) {
    auto w = this->Abrir();
    this->FicheroDeUnaOrdinaria(*w);
    const TResultadoFichero115& r = w->UltimoFichero();
    ASSERT_TRUE(r.Generado) << this->dialogos.preguntas().join('\n').toStdString()
                            << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Ficheros(), (QStringList{"12_115_2016_2T.115", "12_2_2016_115.TXT"}));
    // Byte for byte what the writer makes of the stored return (2015 design).
    TDatosModelo115 l;
    ASSERT_TRUE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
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

// The declaration chosen with the mouse in its list is read by its keys as
// one typed is: a new complementary carries the ordinary's result into box 4
// and takes neither its boxes, nor its NRC, nor its file stamp.
TYPED_TEST(VentanaModelo115, AComplementaryChosenWithTheMouseIsANewReturn) {
    auto w = this->Abrir();
    this->FicheroDeUnaOrdinaria(*w);
    TDatosModelo115 ordinaria;
    ASSERT_TRUE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), ordinaria));
    ASSERT_EQ(ordinaria.FECFIC, 20160718);
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));

    this->dialogos.limpiar();
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    QApplication::processEvents();
    // Told once that the return is new, not once more for a second read.
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8("El modelo no está grabado|Pulse <OK> para introducir los datos")});
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), kDeclaracionComplementaria);
    EXPECT_EQ(w->Datos().Clave.TipoDeclaracion, kDeclaracionComplementaria);
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    EXPECT_DOUBLE_EQ(w->Casilla4->Logica().V(), 190.0);
    EXPECT_DOUBLE_EQ(w->Casilla3->Logica().V(), 0.0);
    EXPECT_EQ(w->NRC->Text(), "");
    EXPECT_EQ(w->Datos().FECFIC, 0);

    Teclear(w->Casilla3, "250");
    w->Barra1->Logica().PulsarBoton(TFModelo115::kBotonGrabar);
    TDatosModelo115 c;
    ASSERT_TRUE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionComplementaria), c))
        << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_DOUBLE_EQ(c.Casilla(3), 250.0);
    EXPECT_DOUBLE_EQ(c.Casilla(4), 190.0);
    EXPECT_DOUBLE_EQ(c.Casilla(5), 60.0);
    EXPECT_EQ(c.NRC, "");
    EXPECT_EQ(c.FECFIC, 0);
    // The ordinary stays as it was.
    TDatosModelo115 l;
    ASSERT_TRUE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
    EXPECT_DOUBLE_EQ(l.Casilla(3), 190.0);
    EXPECT_EQ(l.NRC, "NRC0000000000000000001");
}

// The account to charge is chosen by its code in the bank list: its exit
// fills the description and the stored IBAN, the save keeps it, and the
// agency file of the debit carries it; a code outside the list leaves no
// account; cash charges none.
TYPED_TEST(VentanaModelo115, TheAccountChosenByItsCodeIsStoredAndFiled) {
    auto w = this->Abrir();
    ASSERT_NE(w->NumFicheroBancos, 0);
    ASSERT_EQ(w->FicheroBancos->RecordCount(), 1);
    EXPECT_TRUE(w->Banco->isVisible());
    // Outside the list: taken without a notice, and no account is charged.
    const int avisos = this->dialogos.avisos().size();
    Teclear(w->Banco->Entrada, "7");
    EXPECT_EQ(this->dialogos.avisos().size(), avisos);
    EXPECT_EQ(w->Banco->Entrada->Text(), "");
    EXPECT_EQ(w->Banco->Salida->text(), "");
    EXPECT_EQ(w->IBAN->Text(), "");
    EXPECT_EQ(w->Datos().IBAN, "");
    // The lookup window lists the accounts by their names; Enter takes one.
    QStringList nombres;
    TFormularioConsulta::Guion = [&](TVentanaConsulta& v) {
        for (int f = 0; f < v.TablaDatos->model()->rowCount(); ++f)
            nombres << v.TablaDatos->model()->index(f, 1).data().toString();
        v.grab().save(QDir::temp().filePath("qbx_modelo115_bancos.png"));
        v.Tecla(Qt::Key_Return, {});
    };
    w->Banco->Logica().ClickenBoton();
    TFormularioConsulta::Guion = nullptr;
    ASSERT_EQ(nombres.size(), 1);
    EXPECT_TRUE(nombres[0].startsWith("ES91 2100 0418 4502 0005 1332 ")) << nombres[0].toStdString();
    EXPECT_EQ(w->Banco->Entrada->Text(), "1");
    EXPECT_EQ(w->IBAN->Text(), "ES9121000418450200051332");
    Teclear(w->Banco->Entrada, "7");
    EXPECT_EQ(w->IBAN->Text(), "");
    // Account 1 typed: its short text and its IBAN.
    Teclear(w->Banco->Entrada, "1");
    EXPECT_EQ(w->Banco->Salida->text(), "...1332");
    EXPECT_EQ(w->IBAN->Text(), "ES9121000418450200051332");
    EXPECT_TRUE(w->Barra1->Logica().HayModificacion);
    w->grab().save(QDir::temp().filePath("qbx_modelo115_cuenta.png"));
    Teclear(w->Casilla3, "190");
    Teclear(w->NRC, "NRC0000000000000000001");
    this->dialogos.responder({false}); // do not open the agency's page
    PulsarPanelModelo(w->PanelFichero);
    const TResultadoFichero115& r = w->UltimoFichero();
    ASSERT_TRUE(r.Generado) << this->dialogos.avisos().join('\n').toStdString();
    TDatosModelo115 l;
    ASSERT_TRUE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
    EXPECT_EQ(l.IBAN, "ES9121000418450200051332");
    QFile f(r.Fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("ES9121000418450200051332"));
    // Read again: the account of the stored IBAN is shown.
    EXPECT_EQ(w->Banco->Entrada->Text(), "1");
    // Cash: no account, the field hidden; the save stores no IBAN.
    Teclear(w->FormaPago, "1");
    EXPECT_TRUE(w->Banco->isHidden());
    EXPECT_EQ(w->IBAN->Text(), "");
    this->dialogos.responder({true}); // the filed return is replaced
    ASSERT_TRUE(w->Grabar());
    ASSERT_TRUE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
    EXPECT_EQ(l.IBAN, "");
    // Back to the direct debit: the list's first account again.
    Teclear(w->FormaPago, "3");
    EXPECT_TRUE(w->Banco->isVisible());
    EXPECT_EQ(w->Banco->Entrada->Text(), "1");
    EXPECT_EQ(w->IBAN->Text(), "ES9121000418450200051332");
}

// A stored return whose account is no longer the company's keeps its IBAN
// (the code stays empty); a company without an agency account has an empty
// list, and no code leaves an account.
TYPED_TEST(VentanaModelo115, AStoredIbanOutsideTheListIsKeptAndACompanyWithoutAccountHasNone) {
    TDatosModelo115 d;
    d.Clave = Clave115(2016, 12, 2, kDeclaracionOrdinaria);
    d.FormaPago = kPagoDomiciliacion;
    d.IBAN = "ES7620770024003102575766";
    d.PonerCasilla(3, 50);
    CalcularTotal(d);
    d.FechaEmision = 20160710;
    GrabarModelo115(d);
    auto w = this->Abrir();
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->Banco->Entrada->Text(), "");
    EXPECT_EQ(w->IBAN->Text(), "ES7620770024003102575766");
    EXPECT_EQ(w->Datos().IBAN, "ES7620770024003102575766");
    ASSERT_TRUE(w->Grabar());
    TDatosModelo115 l;
    ASSERT_TRUE(LeerModelo115(d.Clave, l));
    EXPECT_EQ(l.IBAN, "ES7620770024003102575766");
    // Closing the window frees the list's file number.
    const int lista = w->NumFicheroBancos;
    ASSERT_TRUE(AccesoDatos().BuscarClave(lista, {1}));
    w.reset();
    EXPECT_FALSE(AccesoDatos().BuscarClave(lista, {1}));

    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"CCC"}, {QString()}));
    EmpresaGrabada(12);
    BorrarModelo115(d.Clave);
    w = this->Abrir();
    EXPECT_EQ(w->FicheroBancos->RecordCount(), 0);
    EXPECT_EQ(w->FormaPago->Logica().Ve(), kPagoAdeudo);
    EXPECT_EQ(w->Banco->Entrada->Text(), "");
    EXPECT_EQ(w->IBAN->Text(), "");
    Teclear(w->Banco->Entrada, "1");
    EXPECT_EQ(w->Banco->Entrada->Text(), "");
    EXPECT_EQ(w->IBAN->Text(), "");
    Teclear(w->FormaPago, "3");
    EXPECT_EQ(w->Banco->Entrada->Text(), "");
    EXPECT_EQ(w->IBAN->Text(), "");
}

// A file with errors: the user sees them as a report list on the preview,
// and a file declined for them is not left in the folder.
TYPED_TEST(VentanaModelo115, TheErrorsOfTheFileAreListedAndADeclinedFileIsRemoved) {
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"NIF"}, {"B123456740X"}));
    EmpresaGrabada(12);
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
    PulsarPanelModelo(w->PanelFichero);
    EXPECT_FALSE(w->UltimoFichero().Generado);
    EXPECT_EQ(previas(), antes + 1) << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_TRUE(this->Ficheros().isEmpty()) << this->Ficheros().join(' ').toStdString();
    for (QWidget* v : QApplication::topLevelWidgets())
        if (qobject_cast<TVentanaPreview_2015*>(v))
            v->close();
}

// A company without a tax id: the agency would refuse the file, so none is
// made, none of an earlier run is left, nothing is offered to be kept and
// the return is not stamped as filed.
TYPED_TEST(VentanaModelo115, ACompanyWithoutTaxIdFilesNothing) {
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"NIF"}, {""}));
    EmpresaGrabada(12);
    auto w = this->Abrir();
    Teclear(w->Casilla2, "1000");
    Teclear(w->Casilla3, "190");
    {
        QFile viejo(QDir(this->carpeta.path()).filePath("12_115_2016_2T.115"));
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("fichero de la vez anterior");
    }
    // Show the errors: no; were the file offered, keep it: yes.
    this->dialogos.responder({false, true, false});
    QTest::mouseClick(w->PanelFichero, Qt::LeftButton, {}, w->PanelFichero->rect().center());
    EXPECT_FALSE(w->UltimoFichero().Generado);
    const QStringList preguntas = this->dialogos.preguntas();
    EXPECT_TRUE(preguntas.contains(
        "Se han detectado errores en la generación del fichero|Confirme si desea visualizar una "
        "relación de los mismos"))
        << preguntas.join('\n').toStdString();
    for (const QString& p : preguntas) {
        EXPECT_FALSE(p.contains("a pesar de los errores")) << p.toStdString();
        EXPECT_FALSE(p.startsWith("Ficheros generados")) << p.toStdString();
    }
    EXPECT_TRUE(this->Ficheros().isEmpty()) << this->Ficheros().join(' ').toStdString();
    TDatosModelo115 l;
    ASSERT_TRUE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
    EXPECT_EQ(l.FECFIC, 0);
}

// The paper run saves, makes the file the agency's page prints from and
// stamps FECLIS; direct debit is refused on paper.
TYPED_TEST(VentanaModelo115, ThePaperRunStampsItsDate) {
    auto w = this->Abrir();
    Teclear(w->Casilla3, "190");
    this->dialogos.responder({false}); // do not open the agency's page
    PulsarPanelModelo(w->PanelModelo);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    TDatosModelo115 l;
    ASSERT_TRUE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
    EXPECT_EQ(l.FECLIS, 20160718);
    EXPECT_EQ(l.FECFIC, 0);
    EXPECT_TRUE(this->dialogos.avisos().contains(
        "La predeclaración para su presentación en papel se genera|desde la página web de la Agencia Tributaria"))
        << this->dialogos.avisos().join('\n').toStdString();

    Teclear(w->FormaPago, "3");
    PulsarPanelModelo(w->PanelModelo);
    EXPECT_EQ(this->dialogos.avisos().last(), "El documento en papel no permite domiciliación");
}

TYPED_TEST(VentanaModelo115, AFileForAnExerciseBeyondThisVersionIsRefused) {
    auto w = this->Abrir();
    // Typed into the key, the exercise is refused there and emptied.
    Teclear(w->Ejercicio, "2099");
    ASSERT_FALSE(this->dialogos.avisos().isEmpty());
    EXPECT_EQ(this->dialogos.avisos().last(),
              "El programa no permite generar modelos de ese ejercicio");
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 0);
    // The keys typed one after the other, as the user tabs through them.
    Teclear(w->Ejercicio, "2016");
    Teclear(w->Empresa, "12");
    Teclear(w->Periodo, "2");
    Teclear(w->TipoDeclaracion, "1");
    EXPECT_EQ(w->Datos().Clave.Ejercicio, 2016);
    Teclear(w->Casilla3, "100");
    // A version that serves an earlier last exercise refuses the file too.
    const int limite = ParametrosActual().AnoTrimestrales;
    ParametrosActual().AnoTrimestrales = 2015;
    this->dialogos.limpiar();
    PulsarPanelModelo(w->PanelFichero);
    ParametrosActual().AnoTrimestrales = limite;
    EXPECT_TRUE(this->Ficheros().isEmpty());
    ASSERT_FALSE(this->dialogos.avisos().isEmpty());
    EXPECT_EQ(this->dialogos.avisos().last(), "El programa no permite generar modelos de ese ejercicio");
}

// The draft goes where the output-choice dialog says, always from the
// return as saved: the screen shows the PDF display, the printer gets one
// page through the print road, the PDF is written, the mail goes by SMTP
// with the subject of the return; closing the dialog prints nothing (the
// return is saved all the same).
TYPED_TEST(VentanaModelo115, TheDraftGoesWhereTheOutputChoiceSays) {
    pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NE(servidor.Puerto(), 0) << "python3-aiosmtpd is required (scripts/deps)";
    TAplicacion& a = this->entorno.app();
    a.ServidorSMTP = "127.0.0.1";
    a.PuertoSMTP = servidor.Puerto();
    a.OrigenSMTP = "asesoria@example.com";
    a.DiscoLocal = this->carpeta.path() + "/local";
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"EMAIL"},
                                                       {"alquileres@example.com"}));
    EmpresaGrabada(12);
    QList<TTrabajoImpresion> trabajos;
    const TImprimirRave anterior = InstalarImpresionRave([&](const TTrabajoImpresion& t, QString*) {
        trabajos << t;
        return true;
    });
    QStringList mostrados;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        return 0;
    });
    auto w = this->Abrir();
    Teclear(w->Casilla1, "2");
    Teclear(w->Casilla2, "12000");
    Teclear(w->Casilla3, "2280");
    struct Caso {
        int salida;
        int trabajos, correos, mostrados;
    };
    int correos = 0;
    for (const Caso& c : {Caso{kDocImpresora, 1, 0, 0}, Caso{kDocPDF, 1, 0, 1}, Caso{kDocMail, 1, 1, 1},
                          Caso{kDocNinguno, 1, 1, 1}, Caso{kDocPantalla, 1, 1, 2}}) {
        SCOPED_TRACE(c.salida);
        QString mail, asunto;
        w->AlMostrarDocumentos = [&](TVentanaDocumentos& v) {
            mail = v.Mail->text();
            asunto = v.Asunto->text();
            if (c.salida == kDocMail)
                v.Mensaje->setPlainText("Adjunto el borrador.");
            if (c.salida != kDocNinguno)
                v.BotonPulsado(c.salida);
        };
        w->Funcion(TFModelo115::kFuncionBorrador);
        EXPECT_EQ(mail, "alquileres@example.com");
        EXPECT_EQ(asunto, "Modelo 115. Segundo trimestre. Ejercicio 2016");
        EXPECT_EQ(trabajos.size(), c.trabajos) << this->dialogos.avisos().join('\n').toStdString();
        correos = c.correos;
        EXPECT_EQ(servidor.Recibidos(), correos);
        EXPECT_EQ(mostrados.size(), c.mostrados);
    }
    // The return was saved before its first draft, without a notice.
    TDatosModelo115 l;
    ASSERT_TRUE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
    EXPECT_DOUBLE_EQ(l.Casilla(3), 2280.0);
    EXPECT_FALSE(this->dialogos.avisos().contains("El modelo se ha grabado correctamente"));
    ASSERT_EQ(trabajos.size(), 1);
    EXPECT_EQ(trabajos[0].documento.paginas.size(), 1);
    const QJsonObject m = servidor.Mensaje(1);
    EXPECT_EQ(m["asunto"].toString(), "Modelo 115. Segundo trimestre. Ejercicio 2016");
    EXPECT_EQ(m["para"].toArray().at(0).toString(), "alquileres@example.com");
    EXPECT_EQ(m["cuerpo"].toString().trimmed(), "Adjunto el borrador.");
    ASSERT_EQ(m["adjuntos"].toArray().size(), 1);
    // The PDF of the PDF choice shows the stored boxes.
    ASSERT_FALSE(mostrados.isEmpty());
    const QString texto = pruebas::TextoPdf(mostrados.first());
    for (const char* v : {"B12345674", "ALQUILERES SL", "2016", "2T", "12.000,00", "2.280,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(v))) << v << "\n" << texto.toStdString();
    InstalarImpresionRave(anterior);
    InstalarMostrarPDF(visor);
}

// The draft of a return that cannot be saved prints nothing and asks
// nothing.
TYPED_TEST(VentanaModelo115, TheDraftOfAReturnThatCannotBeSavedIsNotPrinted) {
    auto w = this->Abrir();
    Teclear(w->Casilla3, "100");
    bool preguntado = false;
    w->AlMostrarDocumentos = [&](TVentanaDocumentos&) { preguntado = true; };
    TAplicacion& a = this->entorno.app();
    ASSERT_NO_FATAL_FAILURE(PrepararConjuntoComun(a, this->entorno.conexion(), 4));
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(45013, {4, "QBXIMP", kFicheroTablaModelo115},
                                                  {"GRA", "BOR"}, {"*", "*"}));
    EXPECT_FALSE(w->Borrador());
    EXPECT_FALSE(preguntado);
    a.HayQBXComun = false;
    a.NumeroUsuario = 0;
}

// Without an agency folder the file run asks for it and, when the user
// wants to set it, the parameters window (option 7) opens after the save,
// told to hand back; nothing is written and the return has no file stamp.
TYPED_TEST(VentanaModelo115, AMissingAgencyFolderOpensTheParametersWindow) {
    for (const QString& carpeta : {QString(), this->carpeta.path() + "/no-existe/"}) {
        SCOPED_TRACE(carpeta.toStdString());
        ParametrosActual().RutaFicherosAEAT = carpeta;
        ParametrosActual().PasoParametros = 0;
        auto w = this->Abrir();
        QList<int> abiertas;
        w->AbrirOpcion = [&](int o) { abiertas << o; };
        Teclear(w->Casilla3, "190");
        this->dialogos.responder({true});
        PulsarPanelModelo(w->PanelFichero);
        QApplication::processEvents(); // it opens once the save is over
        EXPECT_EQ(abiertas, QList<int>{TFModelo115::kFichaParametros});
        EXPECT_EQ(ParametrosActual().PasoParametros, 8);
        EXPECT_TRUE(this->dialogos.preguntas().last().startsWith(
            carpeta.isEmpty() ? QString::fromUtf8("Debe configurar la ruta en donde se grabará el fichero")
                              : QString("La ruta para grabar el fichero no existe")))
            << this->dialogos.preguntas().join('\n').toStdString();
        TDatosModelo115 l;
        ASSERT_TRUE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
        EXPECT_EQ(l.FECFIC, 0);
        // Declined: no window.
        abiertas.clear();
        this->dialogos.responder({false});
        PulsarPanelModelo(w->PanelFichero);
        EXPECT_TRUE(abiertas.isEmpty());
        ASSERT_TRUE(AccesoDatos().BorrarRegistro(kFicheroTablaModelo115, {2016, 12, 2, 1}));
    }
    ParametrosActual().PasoParametros = 0;
}

// Previous and next period: the bar moves through the quarters, each read
// as stored or new, and stops at the first and last.
TYPED_TEST(VentanaModelo115, ThePeriodButtonsMoveThroughTheQuarters) {
    auto w = this->Abrir();
    Teclear(w->Casilla3, "300");
    w->Barra1->Logica().PulsarBoton(TFModelo115::kBotonGrabar);
    EXPECT_TRUE(this->dialogos.avisos().contains("El modelo se ha grabado correctamente"));
    Teclear(w->TipoDeclaracion, "2");
    w->Funcion(TFModelo115::kFuncionPeriodoSiguiente);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 3);
    // A change of period goes back to the ordinary declaration.
    EXPECT_EQ(w->Datos().Clave.TipoDeclaracion, kDeclaracionOrdinaria);
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    w->Funcion(TFModelo115::kFuncionPeriodoSiguiente);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 4);
    EXPECT_FALSE(w->Barra1->Logica().Iconos[TFModelo115::kFuncionPeriodoSiguiente].Activo);
    w->Funcion(TFModelo115::kFuncionPeriodoSiguiente);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 4);
    for (int i = 0; i < 3; ++i)
        w->Funcion(TFModelo115::kFuncionPeriodoAnterior);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 1);
    EXPECT_FALSE(w->Barra1->Logica().Iconos[TFModelo115::kFuncionPeriodoAnterior].Activo);
    w->Funcion(TFModelo115::kFuncionPeriodoSiguiente);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 2);
    EXPECT_FALSE(w->Barra1->Logica().Insertar);
    EXPECT_DOUBLE_EQ(w->Datos().Casilla(3), 300.0);
}

// Closing the window with typed boxes not saved asks first; kept, nothing
// is lost.
TYPED_TEST(VentanaModelo115, ClosingWithUnsavedBoxesAsksFirst) {
    auto w = this->Abrir();
    Teclear(w->Casilla3, "190");
    this->dialogos.responder({false});
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(this->dialogos.preguntas().last().contains(QString::fromUtf8("no se ha realizado la grabación")))
        << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_DOUBLE_EQ(w->Datos().Casilla(3), 190.0);
    w->Barra1->Logica().PulsarBoton(TFModelo115::kBotonGrabar);
    const int preguntas = int(this->dialogos.preguntas().size());
    EXPECT_TRUE(w->close());
    EXPECT_EQ(this->dialogos.preguntas().size(), preguntas);
}

// A monthly company files by month: the twelve months in the period list,
// the month before today proposed, the next month up to December.
TYPED_TEST(VentanaModelo115, AMonthlyCompanyFilesByMonth) {
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"MODMEN"}, {"*"}));
    EmpresaGrabada(12);
    auto w = this->Abrir();
    ASSERT_EQ(w->Periodo->Logica().Items.size(), 12);
    EXPECT_EQ(w->Periodo->Logica().Items.first(), "01 - Enero");
    EXPECT_EQ(w->Periodo->Logica().Items.last(), "12 - Diciembre");
    EXPECT_EQ(w->Periodo->Logica().Ve(), 6); // 18 July: June
    for (int i = 0; i < 8; ++i)
        w->Funcion(TFModelo115::kFuncionPeriodoSiguiente);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 12);
    EXPECT_FALSE(w->Barra1->Logica().Iconos[TFModelo115::kFuncionPeriodoSiguiente].Activo);
    // The file of a month is named by its two digits.
    Teclear(w->Casilla3, "100");
    this->dialogos.responder({false});
    PulsarPanelModelo(w->PanelFichero);
    EXPECT_EQ(this->Ficheros(), QStringList{"12_115_2016_12.115"}) << this->dialogos.avisos().join('\n').toStdString();
}

// A paper run for 2014 goes through the agency's module: no file in the
// agency folder, the module's PDF shown, FECLIS stamped.
TYPED_TEST(VentanaModelo115, APaperRunBefore2015ShowsTheModulesPdf) {
    QTemporaryDir modulo;
    ASSERT_TRUE(modulo.isValid());
    const QString programa = QDir(modulo.path()).filePath("modulo_falso.sh");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QBX_SOURCE_DIR "/output/tests/data/modulo_falso.sh"), programa));
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const TAjustesFicherosAEAT antes = AjustesFicherosAEAT();
    AjustesFicherosAEAT().CarpetaTrabajo = QDir(modulo.path()).filePath("trabajo");
    AjustesFicherosAEAT().Modulo.Carpeta = modulo.path();
    AjustesFicherosAEAT().Modulo.Programa = AjustesFicherosAEAT().Modulo.ProgramaAnterior2013 = "modulo_falso.sh";
    qputenv("QBX_MODULO_FALSO", "bien");
    qputenv("QBX_MODULO_REGISTRO", QDir(modulo.path()).filePath("registro").toLocal8Bit());
    QList<TDatosVisorPDF> mostrados;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d;
        return 2;
    });
    auto w = this->Abrir();
    Teclear(w->Ejercicio, "2014");
    EXPECT_EQ(w->Datos().Clave.Ejercicio, 2014);
    Teclear(w->Casilla3, "190");
    PulsarPanelModelo(w->PanelModelo);
    InstalarMostrarPDF(visor);
    AjustesFicherosAEAT() = antes;
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_TRUE(this->Ficheros().isEmpty()) << this->Ficheros().join(' ').toStdString();
    ASSERT_EQ(mostrados.size(), 1);
    EXPECT_TRUE(mostrados[0].FicheroPDF.endsWith("A.PDF")) << mostrados[0].FicheroPDF.toStdString();
    EXPECT_EQ(mostrados[0].TitVentana, "Modelo 115");
    // Its mail prompt proposes the return as the subject.
    EXPECT_EQ(mostrados[0].Asunto, "Modelo 115");
    TDatosModelo115 l;
    ASSERT_TRUE(LeerModelo115(Clave115(2014, 12, 2, kDeclaracionOrdinaria), l));
    EXPECT_EQ(l.FECLIS, 20160718);
}

// Recalculating (the sibling products' button, a function here too) asks,
// deletes the stored return and shows it as new without a notice;
// declined, nothing changes.
TYPED_TEST(VentanaModelo115, RecalculatingDeletesTheStoredReturnAfterAsking) {
    auto w = this->Abrir();
    Teclear(w->Casilla3, "190");
    w->Barra1->Logica().PulsarBoton(TFModelo115::kBotonGrabar);
    TDatosModelo115 l;
    ASSERT_TRUE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
    this->dialogos.responder({false});
    w->Funcion(TFModelo115::kFuncionRecalcular);
    EXPECT_TRUE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
    const int avisos = int(this->dialogos.avisos().size());
    this->dialogos.responder({true});
    w->Funcion(TFModelo115::kFuncionRecalcular);
    EXPECT_EQ(this->dialogos.preguntas().last(),
              QString::fromUtf8("Confirme que desea recalcular el modelo|Se borrará el modelo grabado"));
    EXPECT_FALSE(LeerModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria), l));
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    EXPECT_DOUBLE_EQ(w->Datos().Casilla(3), 0.0);
    EXPECT_EQ(this->dialogos.avisos().size(), avisos);
}

// A company-entity files no paper predeclaration: the panel is not shown.
TYPED_TEST(VentanaModelo115, ACompanyEntityHasNoPaperPanel) {
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"TIPEMP"}, {2}));
    EmpresaGrabada(12);
    auto w = this->Abrir();
    EXPECT_FALSE(w->PanelModelo->isVisible());
    EXPECT_TRUE(w->PanelFichero->isVisible());
}

// The summary of the year: one row per stored return with its company,
// declaration type, period, boxes and stamps, the results totalled.
TYPED_TEST(VentanaModelo115, TheSummaryListsTheYearsReturnsWithTheirTotals) {
    TDatosModelo115 d;
    d.Clave = Clave115(2016, 12, 1, kDeclaracionOrdinaria);
    d.PonerCasilla(1, 3);
    d.PonerCasilla(2, 5000);
    d.PonerCasilla(3, 950);
    d.PonerCasilla(5, 950);
    d.PonerImporte("IMPING", 950);
    d.FormaPago = kPagoEfectivo;
    d.FECFIC = 20160420;
    GrabarModelo115(d);
    d.Clave.TipoDeclaracion = kDeclaracionComplementaria;
    d.PonerCasilla(4, 950);
    d.PonerCasilla(3, 1200);
    d.PonerCasilla(5, 250);
    d.PonerImporte("IMPING", 250);
    d.FECFIC = 0;
    d.FECLIS = 20160501;
    GrabarModelo115(d);
    d.Clave = Clave115(2016, 12, 2, kDeclaracionOrdinaria);
    d.PonerCasilla(4, 0);
    d.PonerCasilla(3, 1000);
    d.PonerCasilla(5, 1000);
    d.PonerImporte("IMPING", 1000);
    d.FECLIS = 0;
    GrabarModelo115(d);
    d.Clave = Clave115(2015, 12, 4, kDeclaracionOrdinaria); // another exercise
    GrabarModelo115(d);
    auto w = this->Abrir();
    const QString pdf = QDir(this->carpeta.path()).filePath("resumen.pdf");
    ASSERT_TRUE(w->Resumen(26, pdf)) << this->dialogos.avisos().join('\n').toStdString();
    QFile::remove(QDir::temp().filePath("qbx_resumen115.pdf"));
    QFile::copy(pdf, QDir::temp().filePath("qbx_resumen115.pdf"));
    const QString t = pruebas::TextoPdf(pdf);
    for (const char* v : {"Resumen declaraciones modelo 115 ejercicio 2016", "Nombre Empresa",
                          "Nº Perceptores", "Resultado", "Listado", "Fichero",
                          "ALQUILERES SL", "Primer trimestre", "Segundo trimestre", "Ordinaria",
                          "Complementaria", "5.000,00", "1.200,00", "250,00", "20/04/2016", "01/05/2016",
                          "2.200,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains("Cuarto trimestre")) << t.toStdString();
    // The ordinary returns come before the complementary one.
    EXPECT_LT(t.indexOf("Segundo trimestre"), t.indexOf("Complementaria")) << t.toStdString();
}

// The check listing reads the bookkeeping of the product it runs in: the
// accounting product's journal lines with withholdings on rents of the
// quarter (cancelled lines and other quarters left out). This product has
// none: the list is empty and its option hidden.
TYPED_TEST(VentanaModelo115, TheCheckListingListsThePeriodsEntries) {
    if (Catalogo().Definicion(6)) {
        // The test set's own file 6 gives way to the journal lines.
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        q.exec("DROP TABLE \"001006\"");
        TablaFicheros().CerrarTodos();
    }
    TCatalogo& c = Catalogo();
    c.AnadirFichero(6, false);
    for (const char* k : {"EJE", "SER", "COD", "LIN"})
        c.AnadirCampo(6, k, k == QString("LIN") ? 2 : 1, 5, true);
    for (const char* i : {"FEC", "ASITIP", "TIPRET"})
        c.AnadirCampo(6, i, 2, 0, false);
    for (const char* r : {"BASRET", "PORRET", "CUORET"})
        c.AnadirCampo(6, r, 14, 0, false);
    for (const char* x : {"DOB", "CLIPRO", "NOMCLI", "FAC"})
        c.AnadirCampo(6, x, 1, 40, false);
    ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), c, 6));
    auto linea = [](int cod, int fec, int asitip, int tipret, const QString& dob, double base) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            6, {"2016", "A", QString::number(cod), 1},
            {"FEC", "ASITIP", "TIPRET", "DOB", "CLIPRO", "NOMCLI", "FAC", "BASRET", "PORRET", "CUORET"},
            {fec, asitip, tipret, dob, "410000007", "INMOBILIARIA O'NEIL", "F-" + QString::number(cod), base,
             19.0, base * 0.19}));
    };
    linea(1, 20160405, 2, 2, QString(), 1000);
    linea(2, 20160630, 2, 2, " ", 500);
    linea(3, 20160701, 2, 2, QString(), 700);  // third quarter
    linea(4, 20160410, 2, 2, "*", 800);        // cancelled
    linea(5, 20160410, 1, 2, QString(), 900);  // another kind of entry
    linea(6, 20160410, 2, 1, QString(), 600);  // withholdings on work
    const QList<TFilaComprobacion115> filas =
        FilasComprobacionModelo115("QBXCON", 1, RangoPeriodoModelo115(2016, 2, false));
    QStringList docs;
    for (const TFilaComprobacion115& f : filas)
        docs << f.DOC;
    ASSERT_EQ(docs, (QStringList{"2016.A.1", "2016.A.2"}));
    EXPECT_EQ(filas[1].FEC, 20160630);
    EXPECT_EQ(filas[0].NOM, "INMOBILIARIA O'NEIL");
    EXPECT_TRUE(FilasComprobacionModelo115("QBXIMP", 12, RangoPeriodoModelo115(2016, 2, false)).isEmpty());

    TAplicacion& a = this->entorno.app();
    a.FAplicacion = "QBXCON";
    a.FBDatos = "001";
    auto w = this->Abrir();
    const QString pdf = QDir(this->carpeta.path()).filePath("comprobacion.pdf");
    const bool listado = w->Comprobacion(26, pdf);
    a.FAplicacion = "QBXIMP";
    ASSERT_TRUE(listado) << this->dialogos.avisos().join('\n').toStdString();
    QFile::remove(QDir::temp().filePath("qbx_comprobacion115.pdf"));
    QFile::copy(pdf, QDir::temp().filePath("qbx_comprobacion115.pdf"));
    const QString t = pruebas::TextoPdf(pdf);
    for (const char* v : {"Listado de comprobación modelo 115 segundo trimestre 2016", "Documento",
                          "Nº Factura", "Proveedor", "2016.A.1", "2016.A.2", "05/04/2016", "F-1",
                          "INMOBILIARIA O'NEIL", "1.000,00", "500,00", "1.500,00", "285,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains("2016.A.3")) << t.toStdString();
    EXPECT_FALSE(t.contains("2016.A.4")) << t.toStdString();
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
    EXPECT_DOUBLE_EQ(w->Datos().Casilla(5), 1900.0);
    // Box 4 is skipped (an ordinary declaration): box 5 has the focus, in
    // its editing form.
    EXPECT_DOUBLE_EQ(w->Casilla5->Logica().V(), 1900.0);
    EXPECT_TRUE(w->Casilla5->isAncestorOf(QApplication::focusWidget()));
}

} // namespace

namespace {

// Bad input on a stored return of the second quarter: a later exercise
// than this version files, a dropped company, an account that is no IBAN,
// a box beyond the largest amount and Esc before saving each leave the
// table as it was, with the notice of their cause.
TYPED_TEST(VentanaModelo115, BadInputIsRefusedAndNothingStoredChanges) {
    auto guardado = [](const QString& iban) {
        TDatosModelo115 d;
        d.Clave = Clave115(2016, 12, 2, kDeclaracionOrdinaria);
        d.PonerCasilla(3, 190);
        CalcularTotal(d);
        d.FormaPago = kPagoDomiciliacion;
        d.IBAN = iban;
        d.FechaEmision = 20160710;
        GrabarModelo115(d);
    };
    const QString buena = "ES9121000418450200051332";
    auto casilla3 = [](const QString& texto) {
        return [texto](TVentanaModelo& w) { TeclearCasilla(w, w.Casilla(3), texto); };
    };
    const QList<TCasoErroneo> casos{
        {"exercise beyond this version", [&] { guardado(buena); },
         [](TVentanaModelo& w) {
             TeclearCasilla(w, w.Ejercicio, "2099");
             TeclearCasilla(w, w.Casilla(3), "100");
         },
         "El programa no permite generar modelos de ese ejercicio"},
        {"dropped company",
         [&] {
             guardado(buena);
             ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"EMPBAJ"}, {"*"}));
             EmpresaGrabada(12);
         },
         casilla3("250"), QString::fromUtf8("No corresponde realizar el modelo 115 solicitado|La empresa está dada de baja")},
        {"account that is no IBAN", [&] { guardado("ES0021000418450200051332"); }, casilla3("250"),
         QString::fromUtf8("La cuenta de cargo ES0021000418450200051332 no es un I.B.A.N. correcto")},
        {"box beyond the largest amount", [&] { guardado(buena); }, casilla3("100000000000"),
         QString::fromUtf8("El importe de la casilla 3 supera el máximo de 99.999.999.999,99")},
        {"Esc before saving", [&] { guardado(buena); }, casilla3("555"), QString(), true},
    };
    ComprobarEntradasErroneas(
        casos, this->dialogos, this->entorno.conexion(), "001047",
        [this]() -> std::unique_ptr<TVentanaModelo> {
            auto w = this->Abrir();
            QApplication::setActiveWindow(w.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
            return w;
        },
        [] {
            BorrarModelo115(Clave115(2016, 12, 2, kDeclaracionOrdinaria));
            ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"EMPBAJ"}, {""}));
            EmpresaGrabada(12);
        });
}

} // namespace

namespace {

// The first box has the focus once the return is read, after the notice
// that the return is new (the real notice window, closed with Return):
// typed at once and left with Tab, it is taken, and so is the next one.
TYPED_TEST(VentanaModelo115, TheFirstBoxTakesWhatIsTypedAfterTheNewReturnNotice) {
    TServicioDialogosQt real;
    platform::ServicioDialogos* guion = platform::instalarDialogos(&real);
    int cerradas = 0;
    QTimer cierre;
    QObject::connect(&cierre, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            // The question of leaving unsaved boxes is answered Sí.
            if (qobject_cast<TVentanaConfirmar*>(m))
                QTest::keyClick(m, Qt::Key_Left);
            QTest::keyClick(m, Qt::Key_Return);
            ++cerradas;
        }
    });
    cierre.start(20);
    auto w = std::make_unique<TFModelo115>(nullptr, [] { return Hoy(); });
    w->show();
    QApplication::setActiveWindow(w.get());
    QTest::qWait(300);
    cierre.stop();
    // The window is active again once the notice is gone.
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QApplication::processEvents();
    platform::instalarDialogos(guion);
    EXPECT_EQ(cerradas, 1);
    ASSERT_TRUE(w->Casilla1->isAncestorOf(QApplication::focusWidget()));
    // Boxes 1 and 2 typed from the focus, each left with Tab.
    auto teclear = [&](const QString& c1, const QString& c2, const QString& visto) {
        QTest::keyClicks(QApplication::focusWidget(), c1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), c2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(w->Datos().Valores.value("CAS1").toInt(), c1.toInt());
        EXPECT_EQ(w->Casilla2->Text(), visto);
        EXPECT_TRUE(w->Casilla3->isAncestorOf(QApplication::focusWidget()));
    };
    teclear("7", "100", "100,00");

    // The same when the notice comes from the exit of a key typed: another
    // exercise, left with Tab.
    platform::instalarDialogos(&real);
    cerradas = 0;
    cierre.start(20);
    Enfocar(w->Ejercicio);
    QTest::keyClicks(QApplication::focusWidget(), "2015");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(300);
    cierre.stop();
    platform::instalarDialogos(guion);
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QApplication::processEvents();
    EXPECT_GE(cerradas, 1);
    EXPECT_EQ(w->Datos().Clave.Ejercicio, 2015);
    ASSERT_TRUE(w->Casilla1->isAncestorOf(QApplication::focusWidget()))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    teclear("8", "200", "200,00");
}

} // namespace

namespace {

// Without an active company the window opens on the exercise alone, with no
// button of a return and no paper panel; a company typed then stays when the
// exercise changes, and that exercise's return is read for it.
TYPED_TEST(VentanaModelo115, WithoutAnActiveCompanyTheTypedCompanyStaysAcrossExercises) {
    this->entorno.app().EmpresaActual = 0;
    auto w = this->Abrir();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    TLogicaBarra& b = w->Barra1->Logica();
    for (int f : {int(TFModelo115::kFuncionRecalcular), int(TFModelo115::kFuncionPeriodoAnterior),
                  int(TFModelo115::kFuncionPeriodoSiguiente)})
        EXPECT_FALSE(b.Iconos[f].Activo) << f;
    EXPECT_FALSE(w->PanelModelo->isVisible());
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    TeclearCasilla(*w, w->Empresa, "12");
    EXPECT_EQ(w->Datos().Clave.Empresa, 12);
    EXPECT_EQ(w->NombreEmpresa->text(), "ALQUILERES SL");
    EXPECT_TRUE(w->PanelModelo->isVisible());
    TeclearCasilla(*w, w->Casilla3, "190");
    this->dialogos.responder({true}); // the typed box may go
    TeclearCasilla(*w, w->Ejercicio, "2015");
    EXPECT_EQ(w->Empresa->Logica().Ve(), 12);
    EXPECT_EQ(w->Datos().Clave.Ejercicio, 2015);
    EXPECT_EQ(w->Datos().Clave.Empresa, 12);
    EXPECT_EQ(w->Periodo->Logica().Ve(), 2);
    EXPECT_DOUBLE_EQ(w->Datos().Casilla(3), 0.0);
    EXPECT_EQ(w->NombreEmpresa->text(), "ALQUILERES SL");
}

// Every box of the form page is named by a caption of the page, not only
// by its number nor by a stand-in, and every caption of the page is drawn
// whole.
TYPED_TEST(VentanaModelo115, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    auto w = this->Abrir();
    QApplication::processEvents();
    ComprobarRotulosPaginas(w.get());
}

} // namespace
