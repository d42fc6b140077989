// The window of return 311 on the frame of the earlier years, offscreen and
// driven as a user does, on SQLite and on Firebird: one return a year with
// no period, the exercises from 2014 refused after the read, the partial
// results and the box chain to the amount to pay or to refund, the paper
// run through the agency's print module (not for a legal entity), the file
// byte for byte from the writer, the stamps in the control of returns and
// the draft through the output-choice dialog.

#include "returns/vat/VentanaModelo311.h"

#include "controls/tests/RatonCombo.h"
#include "output/FicheroAEAT.h"
#include "output/ModuloAEAT.h"
#include "output/ventanas/FormularioDocumentos.h"
#include "returns/vat/tests/PruebaIVAAnual.h"
#include "returns/comun/tests/RotulosCasillas.h"

#include <QApplication>

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

namespace {

using namespace pruebas;
using namespace pruebas::anual;

// The day the tests open the window: its exercise is 2013.
const QDate kEnero2014(2014, 1, 20);

template <typename M> class VentanaModelo311 : public TPruebaIVAAnual<M, kFicheroModelo311> {
protected:
    std::unique_ptr<TF08> ConActividad(int ano = 2013) {
        auto w = this->template Abrir<TF08>(kEnero2014);
        if (ano != 2013)
            Teclear(w->Ejercicio, QString::number(ano));
        Teclear(w->CampoModelo("EPI1"), "a0101");
        Teclear(w->CampoModelo("ACT1"), "AGRICULTURA");
        Teclear(w->CampoModelo("CUO1"), "1500");
        Teclear(w->Casilla(2), "300");
        return w;
    }
    QToolButton* Boton(TF08& w, int funcion) { return w.Barra1->Iconos[funcion]; }
};

TYPED_TEST_SUITE(VentanaModelo311, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaModelo311, OneReturnAYearComputedFromThePartialResults) {
    auto w = this->template Abrir<TF08>(kEnero2014);
    EXPECT_EQ(w->objectName(), "F08");
    EXPECT_EQ(w->windowTitle(), "Modelo 311");
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2013);
    EXPECT_FALSE(w->Periodo->isVisible());
    EXPECT_FALSE(w->TipoDeclaracion->isVisible());
    EXPECT_EQ(w->Datos().Clave, Clave311(2013, 15));
    EXPECT_TRUE(this->dialogos.avisos().contains(QString::fromUtf8("El modelo no está grabado|Pulse <OK> para introducir los datos")))
        << this->Avisos().toStdString();
    EXPECT_EQ(w->FormaPago->Logica().Ve(), kPagoAdeudo);
    EXPECT_EQ(w->Pagina->Rotulo("EtiCCC"), kCCCIVAPuntos);
    EXPECT_EQ(w->Pagina->Rotulo("EtiCodigo"), "46001");
    EXPECT_FALSE(w->Pagina->Rotulo("EtiDelegacion").isEmpty());
    EXPECT_EQ(w->Pagina->Rotulo("EtiEjercicio"), "2013");
    EXPECT_TRUE(this->Boton(*w, TVentanaModeloAntiguo::kFuncionPapel)->isEnabled());
    EXPECT_FALSE(w->CampoModelo("NUMCOM")->isEnabled());
    for (const auto& [campo, valor] : QList<QPair<const char*, const char*>>{
             {"CUO1", "100"}, {"CUO2", "200"}, {"CUO3", "300"}, {"CUO5", "400"}, {"CUO6", "500"}, {"CUO7", "600"}})
        ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo(campo), valor));
    EXPECT_EQ(w->CampoModelo("CUO5")->objectName(), "Cuota5");
    EXPECT_EQ(w->Casilla(1)->Text(), "2.100,00");
    EXPECT_EQ(w->CampoModelo("ING")->Text(), "2.100,00");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(8), "2000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(15), "250"));
    EXPECT_EQ(w->Casilla(11)->Text(), "100,00");
    EXPECT_EQ(w->Casilla(16)->Text(), "-150,00");
    EXPECT_EQ(w->CampoModelo("ING")->Text(), "");
    EXPECT_EQ(w->CampoModelo("IMPDEV")->Text(), "150,00");
    // An amount carried forward lasts until the next calculation.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("COMPEN"), "40"));
    EXPECT_EQ(w->CampoModelo("COMPEN")->Text(), "40,00");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(9), "10"));
    EXPECT_EQ(w->CampoModelo("COMPEN")->Text(), "");
    EXPECT_EQ(w->CampoModelo("IMPDEV")->Text(), "160,00");
    Pulsar(w->CampoModelo("SINACT")->CheckBox());
    Pulsar(this->Boton(*w, 1));
    TDatosModelo l;
    ASSERT_TRUE(LeerModelo(kFicheroModelo311, CasillasModelo311(), Clave311(2013, 15), l)) << this->Avisos().toStdString();
    EXPECT_DOUBLE_EQ(l.Importe("IMPDEV"), 160);
    EXPECT_EQ(l.Texto("SINACT"), "*");
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroControlModelos, ClaveControlModelos(Clave311(2013, 15), kControlModelo311)));
    EXPECT_EQ(LeerCampo(kFicheroControlModelos, "FECGRA").toInt(), 20140120);
}

TYPED_TEST(VentanaModelo311, From2014TheReturnIsNotReadAndTheCompanyIsEmptied) {
    auto w = this->template Abrir<TF08>(kEnero2014);
    this->dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    EXPECT_TRUE(this->dialogos.avisos().contains("El modelo 311 se ha unificado en el modelo 303 a partir del ejercicio 2014"))
        << this->Avisos().toStdString();
    EXPECT_FALSE(this->dialogos.avisos().join('\n').contains(QString::fromUtf8("no está grabado")));
    EXPECT_EQ(w->Empresa->Logica().Ve(), 0);
    EXPECT_FALSE(AccesoDatos().BuscarClave(kFicheroModelo311, Clave311(2014, 15).Valores()));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2012"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "15"));
    EXPECT_EQ(w->Datos().Clave, Clave311(2012, 15));
}

TYPED_TEST(VentanaModelo311, ALegalEntityFindsThePaperRunDisabled) {
    struct Caso {
        int tipo;
        bool papel;
    };
    for (const Caso c : {Caso{2, false}, Caso{1, true}, Caso{3, true}}) {
        SCOPED_TRACE(c.tipo);
        this->Empresa({"TIPEMP"}, {c.tipo});
        auto w = this->template Abrir<TF08>(kEnero2014);
        EXPECT_EQ(this->Boton(*w, TVentanaModeloAntiguo::kFuncionPapel)->isEnabled(), c.papel);
    }
}

TYPED_TEST(VentanaModelo311, TheFileComesFromTheWriterWithoutAPeriodInItsName) {
    auto w = this->ConActividad();
    this->dialogos.limpiar();
    this->dialogos.responder({false}); // no agency page
    Pulsar(this->Boton(*w, TVentanaModeloAntiguo::kFuncionFicheroAntiguo));
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->Avisos().toStdString();
    EXPECT_EQ(this->Ficheros(), QStringList{"15_2013.311"});
    const TClaveModelo k = Clave311(2013, 15);
    ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroControlModelos, ClaveControlModelos(k, kControlModelo311)));
    EXPECT_EQ(LeerCampo(kFicheroControlModelos, "FECINT").toInt(), 20140120);
    EXPECT_EQ(LeerCampo(kFicheroControlModelos, "FECLIS").toInt(), 0);
    TDatosModelo l;
    ASSERT_TRUE(LeerModelo(kFicheroModelo311, CasillasModelo311(), k, l));
    QTemporaryDir otra;
    RegistroModelo311 r = RegistroFicheroModelo311(l, CargarEmpresaModelo(15), otra.path() + "/", false, false);
    EXPECT_EQ(r.CCC, kCCCIVA);
    EXPECT_EQ(r.Epigrafes[1], "A0101");
    EXPECT_DOUBLE_EQ(r.Cuotas[1], 1500);
    EXPECT_DOUBLE_EQ(r.Cuotas[4], 0);
    EXPECT_DOUBLE_EQ(r.AIngresar, 1200);
    EXPECT_EQ(r.TipodeIngreso, tiCuenta);
    GenerarFicheroModelo311(r);
    ASSERT_TRUE(r.Listado) << ListaErrores(r).join('\n').toStdString();
    const QByteArray esperado = Contenido(QDir(otra.path()).filePath("15_2013.311"));
    EXPECT_EQ(this->Escrito("15_2013.311"), esperado);
    EXPECT_TRUE(esperado.contains("12345678Z")) << esperado.toStdString();
    EXPECT_TRUE(esperado.contains("AGRICULTURA")) << esperado.toStdString();
}

// The date of issue typed writes the place-and-date line at the foot of the
// page and is the one the agency's record of the stored return carries.
TYPED_TEST(VentanaModelo311, TheDateOfIssueTypedWritesThePageFootAndTheRecord) {
    auto w = this->ConActividad();
    ASSERT_TRUE(w->FechaEmision->isVisible());
    EXPECT_EQ(w->Pagina->Rotulo("FechaPie"), "VALENCIA, a 20 de Enero de 2014");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->FechaEmision, "31/01/2014"));
    EXPECT_EQ(w->Pagina->Rotulo("FechaPie"), "VALENCIA, a 31 de Enero de 2014");
    this->dialogos.limpiar();
    this->dialogos.responder({false}); // no agency page
    Pulsar(this->Boton(*w, TVentanaModeloAntiguo::kFuncionFicheroAntiguo));
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->Avisos().toStdString();
    TDatosModelo l;
    ASSERT_TRUE(LeerModelo(kFicheroModelo311, CasillasModelo311(), Clave311(2013, 15), l));
    EXPECT_EQ(l.FechaEmision, 20140131);
    QTemporaryDir otra;
    EXPECT_EQ(RegistroFicheroModelo311(l, CargarEmpresaModelo(15), otra.path() + "/", false, false)
                  .FechaEmision,
              20140131);
}

// The paper run goes through the agency's module: no file in the agency
// folder, FECLIS stamped, and from 2013 the module's PDF shown.
TYPED_TEST(VentanaModelo311, ThePaperRunShowsTheModulesPdfFrom2013) {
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
    // Without an agency folder: the paper run does not need one.
    ParametrosActual().RutaFicherosAEAT.clear();
    struct Caso {
        int ano;
        bool pdf;
    };
    for (const Caso c : {Caso{2013, true}, Caso{2012, false}}) {
        SCOPED_TRACE(c.ano);
        qputenv("QBX_MODULO_REGISTRO", QDir(modulo.path()).filePath("registro").toLocal8Bit());
        QList<TDatosVisorPDF> mostrados;
        const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
            mostrados << d;
            return 2;
        });
        auto w = this->ConActividad(c.ano);
        this->dialogos.limpiar();
        Pulsar(this->Boton(*w, TVentanaModeloAntiguo::kFuncionPapel));
        InstalarMostrarPDF(visor);
        ASSERT_TRUE(w->UltimoFichero().Generado) << this->Avisos().toStdString();
        EXPECT_TRUE(this->Ficheros().isEmpty());
        ASSERT_EQ(mostrados.size(), c.pdf ? 1 : 0);
        if (c.pdf) {
            EXPECT_TRUE(mostrados[0].FicheroPDF.endsWith("A.PDF")) << mostrados[0].FicheroPDF.toStdString();
        }
        // The module got the return's line.
        EXPECT_TRUE(Contenido(QDir(modulo.path()).filePath("registro.entrada")).contains("AGRICULTURA"));
        const TClaveModelo k = Clave311(c.ano, 15);
        ASSERT_TRUE(AccesoDatos().BuscarClave(kFicheroControlModelos, ClaveControlModelos(k, kControlModelo311)));
        EXPECT_EQ(LeerCampo(kFicheroControlModelos, "FECLIS").toInt(), 20140120);
        EXPECT_EQ(LeerCampo(kFicheroControlModelos, "FECINT").toInt(), 0);
    }
    AjustesFicherosAEAT() = antes;
    qunsetenv("QBX_MODULO_FALSO");
    qunsetenv("QBX_MODULO_REGISTRO");
}

TYPED_TEST(VentanaModelo311, ThePaperRunRefusesADirectDebit) {
    auto w = this->ConActividad();
    ASSERT_TRUE(ElegirConRaton(w->FormaPago->ComboBox(), kPagoDomiciliacion));
    QApplication::processEvents();
    this->dialogos.limpiar();
    Pulsar(this->Boton(*w, TVentanaModeloAntiguo::kFuncionPapel));
    EXPECT_TRUE(this->dialogos.avisos().join('\n').contains(QString::fromUtf8("domiciliación")))
        << this->Avisos().toStdString();
    EXPECT_FALSE(AccesoDatos().BuscarClave(kFicheroModelo311, Clave311(2013, 15).Valores()));
}

TYPED_TEST(VentanaModelo311, TheDraftListsTheResultsInTheirOrder) {
    auto w = this->ConActividad();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("CUO7"), "77"));
    QString asunto;
    w->AlMostrarDocumentos = [&](TVentanaDocumentos& v) {
        asunto = v.Asunto->text();
        v.BotonPulsado(kDocPDF);
    };
    const QStringList pdf = PdfMostrados(
        [&] { Pulsar(this->Boton(*w, TVentanaModeloAntiguo::kFuncionBorradorAntiguo)); }, "qbx_borrador311.pdf");
    EXPECT_EQ(asunto, "Modelo 311. Ejercicio 2013");
    ASSERT_EQ(pdf.size(), 1) << this->Avisos().toStdString();
    const QString t = TextoPdf(pdf.first());
    for (const char* v : {"12345678Z", "GARCIA PEREZ, JUAN", "A0101", "AGRICULTURA", "1.577,00", "300,00",
                          "1.277,00", "2013", "MAYOR", kCCCIVAPuntos})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    const TDatosModelo d = [] {
        TDatosModelo x;
        LeerModelo(kFicheroModelo311, CasillasModelo311(), Clave311(2013, 15), x);
        return x;
    }();
    const RegistroBorrador311 r = RegistroBorradorModelo311(d, CargarEmpresaModelo(15));
    EXPECT_DOUBLE_EQ(r.Cuotas[1], 1500);
    EXPECT_DOUBLE_EQ(r.Cuotas[6], 77);
    EXPECT_DOUBLE_EQ(r.AIngresar, 1277);
    EXPECT_TRUE(r.AdeudoenCuenta);
}

// Every box of the form page is named by a caption of the page, not only
// by its number nor by a stand-in, and every caption of the page is drawn
// whole.
TYPED_TEST(VentanaModelo311, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    auto w = this->template Abrir<TF08>(kEnero2014);
    QApplication::processEvents();
    ComprobarRotulosPaginas(w.get());
}

} // namespace
