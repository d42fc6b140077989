// The window of return 130 before 2015 (option 14) offscreen, driven as a
// user does, on SQLite and on Firebird: the year handed over by the 2015
// window, the question before a new return is computed and what it
// carries, the chain of boxes, the stamps of the return-control table, the
// agency file of the line design byte for byte, the listing through the
// agency's module (a fake one), the draft after the output-choice dialog
// and the hand-over of a later year back to option 92.

#include "returns/instalments/VentanaModelo130Antiguo.h"

#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "common/MostrarPDF.h"
#include "data/Acceso.h"
#include "output/ModuloAEAT.h"
#include "output/ventanas/FormularioDocumentos.h"
#include "platform/testsupport/Pdf.h"
#include "returns/instalments/tests/ModuloFalso.h"
#include "returns/instalments/tests/PruebaAntigua.h"
#include "controls/tests/RatonCombo.h"
#include "returns/comun/tests/ListaErroresFichero.h"
#include "returns/comun/tests/RotulosCasillas.h"

#include <QApplication>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using namespace pruebas;

template <typename M>
class VentanaModelo130Antiguo : public TPruebaAntigua<M, TF14, kFicheroTablaModelo130Antiguo, false> {
protected:
    // The quarter and the company typed: the bar reads the return.
    void Claves(TF14& w, const QString& periodo = "2") {
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Periodo, periodo));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Empresa, "12"));
    }
    void Guardado52(int periodo, QList<QPair<QString, double>> campos) {
        QStringList n;
        QVariantList v;
        for (const auto& [c, x] : campos) {
            n << c;
            v << x;
        }
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroTablaModelo130Antiguo, {2014, periodo, 12}, n, v));
    }
    TSellosControl Sellos(int periodo) const { return LeerControlModelo({2014, periodo, 12}, kControlModelo130); }
};

TYPED_TEST_SUITE(VentanaModelo130Antiguo, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaModelo130Antiguo, ANewReturnIsComputedOnRequestSavedAndStamped) {
    this->Guardado52(1, {{"CAS7", 400}, {"CAS18", -250}});
    auto w = this->Abrir();
    EXPECT_EQ(w->objectName(), "F14");
    EXPECT_EQ(w->windowTitle(), "Modelo 130");
    ASSERT_TRUE(w->Pagina->Cargada()) << w->Pagina->Error.toStdString();
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2014);
    EXPECT_EQ(ParametrosActual().AnoPaso130, 0);
    EXPECT_EQ(w->Pagina->Rotulo("EtiEjercicio"), "2014");
    EXPECT_TRUE(w->Empresa->isAncestorOf(QApplication::focusWidget()));
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(this->Claves(*w));
    EXPECT_EQ(this->dialogos.preguntas(),
              QStringList{QString::fromUtf8("El modelo 130 no está calculado|¿Desea realizar el cálculo?")});
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->Casilla(5)->Text(), "400,00");
    EXPECT_DOUBLE_EQ(w->Datos().Importe("RESNEG"), 250);
    EXPECT_EQ(w->FormaPago->Logica().Ve(), kPagoAdeudo);
    EXPECT_EQ(w->FechaEmision->Logica().Vf(), 20160718);
    EXPECT_EQ(w->Pagina->Rotulo("EtiNif"), "12345678Z");
    EXPECT_EQ(w->Pagina->Rotulo("EtiPeriodo"), "2");

    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "10000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "4000"));
    EXPECT_EQ(w->Casilla(3)->Text(), "6.000,00");
    EXPECT_EQ(w->Casilla(4)->Text(), "1.200,00");
    EXPECT_EQ(w->Casilla(7)->Text(), "800,00");
    EXPECT_EQ(w->Casilla(14)->Text(), "800,00");
    EXPECT_EQ(w->Casilla(15)->Text(), "250,00");
    EXPECT_EQ(w->Casilla(19)->Text(), "550,00");
    EXPECT_EQ(w->CampoModelo("ING")->Text(), "550,00");
    // Box 15 may not take more than box 14.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(15), "900"));
    EXPECT_EQ(this->dialogos.avisos().last(), "El importe no puede superar el de la casilla 14");
    EXPECT_EQ(w->Casilla(19)->Text(), "800,00");

    if (qEnvironmentVariableIsSet("QBX_CAPTURAS"))
        w->grab().save(QDir(qEnvironmentVariable("QBX_CAPTURAS")).filePath("F14.png"));
    Pulsar(w->Barra1->Iconos[1]);
    TDatosModelo l;
    ASSERT_TRUE(LeerModeloAntiguo(kFicheroTablaModelo130Antiguo, CasillasModelo130Antiguo(), {"NEG", "ADED", "COMPLE"},
                                  {2014, 2, 12}, l));
    EXPECT_DOUBLE_EQ(l.Importe("CAS1"), 10000);
    EXPECT_DOUBLE_EQ(l.Importe("CAS5"), 400);
    EXPECT_DOUBLE_EQ(l.Importe("CASI14"), 800);
    EXPECT_DOUBLE_EQ(l.Importe("CAS18"), 800);
    EXPECT_DOUBLE_EQ(l.Importe("ING"), 800);
    EXPECT_EQ(l.FechaEmision, 20160718);
    EXPECT_EQ(l.FormaPago, kPagoAdeudo);
    const TSellosControl s = this->Sellos(2);
    EXPECT_EQ(s.FECGRA, 20160718);
    EXPECT_EQ(s.FECLIS, 0);
    EXPECT_EQ(s.FECINT, 0);

    // Read again and deleted: the row of the control table goes with it.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->Casilla(19)->Text(), "800,00");
    this->dialogos.responder({true});
    Pulsar(w->Barra1->Iconos[2]);
    EXPECT_FALSE(LeerModeloAntiguo(kFicheroTablaModelo130Antiguo, CasillasModelo130Antiguo(), {}, {2014, 2, 12}, l));
    EXPECT_EQ(this->Sellos(2).FECGRA, 0);
}

// Button 6 writes the line design's file, byte for byte what its writer
// makes of the record, and stamps FECINT.
TYPED_TEST(VentanaModelo130Antiguo, TheFileButtonWritesTheLineDesignAndStampsIt) {
    auto w = this->Abrir();
    this->dialogos.responder({false});
    ASSERT_NO_FATAL_FAILURE(this->Claves(*w, "4"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "10000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "4000"));
    this->dialogos.responder({false}); // the agency's page is not opened
    Pulsar(w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionFicheroAntiguo]);
    EXPECT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString()
                                             << this->dialogos.preguntas().join('\n').toStdString();
    // A charge to an account without its payment reference: reminded, made.
    EXPECT_TRUE(this->dialogos.avisos().contains(
        QString::fromUtf8("Recuerde que necesita un código N.R.C. para realizar el envío del fichero")))
        << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_TRUE(this->dialogos.preguntas().last().startsWith("Ficheros generados: "))
        << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_TRUE(this->dialogos.preguntas().last().endsWith(
        QString::fromUtf8("12_4_2014.130|¿Desea acceder a la página Web de la Agencia Tributaria?")));
    EXPECT_EQ(this->Sellos(4).FECINT, 20160718);
    EXPECT_EQ(this->Sellos(4).FECLIS, 0);

    QTemporaryDir otra;
    RegistroModelo130 r;
    InicializarRegistroModelo130(r);
    r.TipodeProceso = tpInternet;
    r.RutaInternet = otra.path() + "/";
    r.NombreFichero = "12_4_2014.130";
    r.Ejercicio = 2014;
    r.Periodo = 4;
    r.Letras = "GARC";
    r.Administracion = 22601;
    r.NIF = "12345678Z";
    r.RazonSocial = "GARCIA PEREZ";
    r.Nombre = "JUAN";
    r.CCC = "21000418450200051332";
    r.IBAN = "ES9121000418450200051332";
    r.Ingresos = 10000;
    r.Gastos = 4000;
    r.Rendimiento = 6000;
    r.Veintepor100 = 1200;
    r.Fraccionado = 1200;
    r.TotalFraccion = 1200;
    r.Diferencia1 = 1200;
    r.Diferencia2 = 1200;
    r.Resultado = 1200;
    r.AIngresar = 1200;
    for (const auto& [n, v] : QList<QPair<int, double>>{
             {1, 10000}, {2, 4000}, {3, 6000}, {4, 1200}, {7, 1200}, {12, 1200}, {14, 1200}, {17, 1200}, {19, 1200}})
        r.Casillas[size_t(n)] = v;
    r.TipodeIngreso = tiCuenta;
    r.FechaEmision = 20160718;
    GenerarFicheroModelo130(r);
    ASSERT_TRUE(r.Listado) << ListaErrores(r).join('\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(MismosBytes(QDir(otra.path()).filePath("12_4_2014.130"),
                                        QDir(this->carpeta.path()).filePath("12_4_2014.130")));
}

// A charge to an account the company does not have: asked, the writer's
// errors come up as the
// window's list report on the preview (its title, the one column "Error",
// a row per error), opened first in the program; the file is not kept.
TYPED_TEST(VentanaModelo130Antiguo, TheWritersErrorsAreListedOnThePreview) {
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"CCC"}, {""}));
    EmpresaGrabada(12);
    auto w = this->Abrir();
    this->dialogos.responder({false});
    ASSERT_NO_FATAL_FAILURE(this->Claves(*w, "4"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "10000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "4000"));
    this->dialogos.limpiar();
    this->dialogos.responder({true, false}); // see the errors; do not keep the file
    CerrarPrevias();
    Pulsar(w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionFicheroAntiguo]);
    EXPECT_FALSE(w->UltimoFichero().Generado);
    for (const auto& l : this->dialogos.llamadas())
        EXPECT_NE(l.tipo, "informacion") << l.linea1.toStdString();
    TVentanaPreview_2015* lista = nullptr;
    for (QWidget* v : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TVentanaPreview_2015*>(v); p && p->isVisible())
            lista = p;
    ASSERT_NE(lista, nullptr) << this->dialogos.preguntas().join('\n').toStdString() << "\n"
                              << this->dialogos.avisos().join('\n').toStdString();
    QStringList textos, filas;
    LeerPagina(lista->PaginaMostrada(), "Error", textos, filas);
    EXPECT_TRUE(textos.contains("Errores producidos en el Modelo 130")) << textos.join(" / ").toStdString();
    EXPECT_EQ(textos.count("Error"), 1) << textos.join(" / ").toStdString();
    EXPECT_FALSE(textos.contains(QString::fromUtf8("Nº"))) << textos.join(" / ").toStdString();
    EXPECT_EQ(filas, QStringList{"No se han indicado los datos bancarios de la empresa (C.C.C.)"})
        << textos.join(" / ").toStdString();
    EXPECT_TRUE(QDir(this->carpeta.path()).entryList(QDir::Files).isEmpty());
    if (qEnvironmentVariableIsSet("QBX_CAPTURAS"))
        lista->GenerarDocumentoPDF(QDir(qEnvironmentVariable("QBX_CAPTURAS")).filePath("errores130.pdf"));
    CerrarPrevias();
}

// Button 5 runs the agency's print module (a fake one) on the line of the
// return; from 2013 its PDF is opened; a clean run stamps FECLIS. A direct
// debit is refused before anything is saved.
TYPED_TEST(VentanaModelo130Antiguo, TheListingButtonRunsTheAgencysModule) {
    TModuloFalso modulo;
    const QString registro = modulo.Registro;

    auto w = this->Abrir();
    this->dialogos.responder({false});
    ASSERT_NO_FATAL_FAILURE(this->Claves(*w));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "5000"));
    QToolButton* listado = w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionPapel];
    ASSERT_TRUE(listado->isEnabled());
    Pulsar(listado);
    EXPECT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(registro + ".entrada"));
    QFile entrada(registro + ".entrada");
    ASSERT_TRUE(entrada.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entrada.readAll().contains("12345678Z"));
    EXPECT_EQ(this->abiertos, QStringList{RutaTrabajoAEAT("A.PDF")});
    EXPECT_EQ(this->Sellos(2).FECLIS, 20160718);
    EXPECT_TRUE(QDir(this->carpeta.path()).entryList(QDir::Files).isEmpty()); // no file made

    // The module reports errors: listed on request, no stamp. Button 5 is
    // back once the return is read again.
    EXPECT_FALSE(listado->isEnabled());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    modulo.Modo("errores");
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroControlModelos, {12, 2014, 2, kControlModelo130},
                                                       {"FECLIS"}, {0}));
    this->dialogos.limpiar();
    this->dialogos.responder({false});
    Pulsar(listado);
    EXPECT_FALSE(w->UltimoFichero().Generado);
    EXPECT_TRUE(this->dialogos.preguntas().join('\n').contains(
        QString::fromUtf8("Se han detectado errores en la generación del fichero")));
    EXPECT_EQ(this->Sellos(2).FECLIS, 0);

    // Direct debit on paper: refused, nothing run.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    ASSERT_TRUE(ElegirConRaton(w->FormaPago->ComboBox(), kPagoDomiciliacion));
    QApplication::processEvents();
    QFile::remove(registro);
    this->dialogos.limpiar();
    Pulsar(listado);
    EXPECT_EQ(this->dialogos.avisos(), QStringList{QString::fromUtf8("El documento en papel no permite domiciliación")});
    EXPECT_FALSE(QFile::exists(registro));
}

// Button 7: saved, the output-choice dialog (PDF clicked), the draft of the
// stored return with every value beside its box.
TYPED_TEST(VentanaModelo130Antiguo, TheDraftButtonAsksWhereAndPrintsTheSavedReturn) {
    QStringList mostrados;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        return 0;
    });
    auto w = this->Abrir();
    this->dialogos.responder({false});
    ASSERT_NO_FATAL_FAILURE(this->Claves(*w));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "10000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "4000"));
    QString asunto;
    w->AlMostrarDocumentos = [&](TVentanaDocumentos& v) {
        asunto = v.findChild<QLineEdit*>("Asunto") ? v.findChild<QLineEdit*>("Asunto")->text() : QString();
        QToolButton* pdf = v.findChild<QToolButton*>("ImagenPDF");
        ASSERT_NE(pdf, nullptr);
        QTest::mouseClick(pdf, Qt::LeftButton);
    };
    Pulsar(w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionBorradorAntiguo]);
    InstalarMostrarPDF(visor);
    EXPECT_EQ(this->Sellos(2).FECGRA, 20160718);
    ASSERT_EQ(mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    const QString t = pruebas::TextoPdf(mostrados.first());
    if (qEnvironmentVariableIsSet("QBX_BORRADORES"))
        QFile::copy(mostrados.first(), QDir(qEnvironmentVariable("QBX_BORRADORES")).filePath("130_2014_F14.PDF"));
    EXPECT_TRUE(t.contains(QString::fromUtf8("Diseño hasta 2014"))) << t.toStdString();
    for (const char* caja : {"\\[01\\]\\s+10.000,00", "\\[03\\]\\s+6.000,00", "\\[19\\]\\s+1.200,00"})
        EXPECT_TRUE(QRegularExpression(caja).match(t).hasMatch()) << caja << "\n" << t.toStdString();
}

// No agency folder: the question, the parameters window on yes; the return
// is saved (FECGRA) but no file is made nor stamped.
TYPED_TEST(VentanaModelo130Antiguo, WithoutAnAgencyFolderTheParametersWindowIsOffered) {
    ParametrosActual().RutaFicherosAEAT.clear();
    auto w = this->Abrir();
    QList<int> abiertas;
    w->AbrirOpcion = [&](int o) { abiertas << o; };
    this->dialogos.responder({false});
    ASSERT_NO_FATAL_FAILURE(this->Claves(*w));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->NRC, "NRC0000000000000000001"));
    this->dialogos.limpiar();
    this->dialogos.responder({true});
    Pulsar(w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionFicheroAntiguo]);
    EXPECT_EQ(this->dialogos.preguntas(),
              QStringList{QString::fromUtf8("No se ha indicado la ruta en la que se grabarán los ficheros|Confirme "
                                            "que desea acceder a la pantalla de parámetros")});
    EXPECT_EQ(abiertas, QList<int>{7});
    EXPECT_FALSE(w->UltimoFichero().Generado);
    EXPECT_EQ(this->Sellos(2).FECGRA, 20160718);
    EXPECT_EQ(this->Sellos(2).FECINT, 0);
    EXPECT_TRUE(QDir(this->carpeta.path()).entryList(QDir::Files).isEmpty());
}

// A quarter outside 1 to 4 is refused; a year from 2015 goes back to the
// 2015 window with that year.
TYPED_TEST(VentanaModelo130Antiguo, AWrongQuarterIsRefusedAndALaterYearGoesBack) {
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Periodo, "5"));
    EXPECT_EQ(this->dialogos.avisos().last(), QString::fromUtf8("Número de trimestre incorrecto"));
    EXPECT_EQ(w->Periodo->Logica().Ve(), 0);
    QList<int> abiertas;
    w->AbrirOpcion = [&](int o) { abiertas << o; };
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2015"));
    EXPECT_EQ(abiertas, QList<int>{92});
    EXPECT_EQ(ParametrosActual().AnoPaso130, 2015);
}

// Every box of the form page is named by a caption of the page, not only
// by its number nor by a stand-in, and every caption of the page is drawn
// whole.
TYPED_TEST(VentanaModelo130Antiguo, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    auto w = this->Abrir();
    QApplication::processEvents();
    ComprobarRotulosPaginas(w.get());
}

} // namespace
