// The window of return 310 (option 17) offscreen, driven as a user does, on
// SQLite and on Firebird: box 8 carried from the fourth quarter of the year
// before, the totals with an amount to carry forward, the stamps of the
// return-control table, the agency file of its line design byte for byte,
// the draft, and the refusal of the exercises from 2014.

#include "returns/instalments/VentanaModelo310.h"

#include "bar/BarraQt.h"
#include "common/MostrarPDF.h"
#include "data/Acceso.h"
#include "output/ventanas/FormularioDocumentos.h"
#include "platform/testsupport/Pdf.h"
#include "returns/instalments/tests/PruebaAntigua.h"
#include "returns/comun/tests/RotulosCasillas.h"

#include <QApplication>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using namespace pruebas;

template <typename M>
class VentanaModelo310 : public TPruebaAntigua<M, TF17, kFicheroTablaModelo310, false> {
protected:
    TEntrada* Campo(TF17& w, const char* nombre) { return w.findChild<TEntrada*>(nombre); }
    // Opened on 2013: the year typed, then the quarter and the company.
    void Claves(TF17& w, const QString& ano, const QString& periodo) {
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Ejercicio, ano));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Periodo, periodo));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Empresa, "12"));
    }
};

TYPED_TEST_SUITE(VentanaModelo310, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaModelo310, BoxEightComesFromTheYearBeforeAndTheTotalsCarryForward) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroTablaModelo310, {2012, 4, 12}, {"COM"}, {250}));
    auto w = this->Abrir();
    EXPECT_EQ(w->objectName(), "F17");
    EXPECT_EQ(w->windowTitle(), "Modelo 310");
    ASSERT_TRUE(w->Pagina->Cargada()) << w->Pagina->Error.toStdString();
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(this->Claves(*w, "2013", "1"));
    EXPECT_EQ(this->dialogos.preguntas(),
              QStringList{QString::fromUtf8("El modelo 310 no está calculado|¿Desea realizar el cálculo?")});
    EXPECT_EQ(w->Casilla(8)->Text(), "250,00");
    ASSERT_NO_FATAL_FAILURE(Teclear(this->Campo(*w, "Epigrafe1"), "6731"));
    ASSERT_NO_FATAL_FAILURE(Teclear(this->Campo(*w, "Ingreso1"), "600"));
    ASSERT_NO_FATAL_FAILURE(Teclear(this->Campo(*w, "Ingreso5"), "400"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(6), "1200"));
    EXPECT_EQ(w->Casilla(1)->Text(), "1.000,00");
    EXPECT_EQ(w->Casilla(7)->Text(), "-200,00");
    EXPECT_EQ(w->Casilla(12)->Text(), "-450,00");
    EXPECT_EQ(this->Campo(*w, "ACompensar")->Text(), "450,00");
    EXPECT_DOUBLE_EQ(this->Campo(*w, "CasillaI")->Logica().V(), 0);
    // Box 10 changes no total.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(10), "999"));
    EXPECT_EQ(w->Casilla(12)->Text(), "-450,00");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(6), "100"));
    EXPECT_EQ(w->Casilla(12)->Text(), "650,00");
    EXPECT_EQ(this->Campo(*w, "CasillaI")->Text(), "650,00");
    EXPECT_DOUBLE_EQ(this->Campo(*w, "ACompensar")->Logica().V(), 0);

    if (qEnvironmentVariableIsSet("QBX_CAPTURAS"))
        w->grab().save(QDir(qEnvironmentVariable("QBX_CAPTURAS")).filePath("F17.png"));
    this->dialogos.responder({false}); // the agency's page is not opened
    Pulsar(w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionFicheroAntiguo]);
    EXPECT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    const TSellosControl s = LeerControlModelo({2013, 1, 12}, kControlModelo310);
    EXPECT_EQ(s.FECGRA, 20160718);
    EXPECT_EQ(s.FECINT, 20160718);

    QTemporaryDir otra;
    RegistroModelo310 r;
    InicializarRegistroModelo310(r);
    r.TipodeProceso = tpInternet;
    r.RutaInternet = otra.path() + "/";
    r.NombreFichero = "12_2013_1.310";
    r.Ejercicio = 2013;
    r.Periodo = 1;
    r.Letras = "GARC";
    r.Administracion = 22601;
    r.NIF = "12345678Z";
    r.RazonSocial = "GARCIA PEREZ";
    r.Nombre = "JUAN";
    r.CCC1 = r.CCC2 = "21000418450200051332";
    r.Epigrafes[1] = "6731";
    r.Ingresos[1] = 600;
    r.Ingresos[5] = 400;
    for (const auto& [n, v] : QList<QPair<int, double>>{
             {1, 1000}, {5, 1000}, {6, 100}, {7, 900}, {8, 250}, {9, 650}, {10, 999}, {12, 650}})
        r.Casillas[size_t(n)] = v;
    r.AIngresar = 650;
    r.TipodeIngreso = tiCuenta;
    r.FechaEmision = 20160718;
    GenerarFicheroModelo310(r);
    ASSERT_TRUE(r.Listado) << ListaErrores(r).join('\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(MismosBytes(QDir(otra.path()).filePath("12_2013_1.310"),
                                        QDir(this->carpeta.path()).filePath("12_2013_1.310")));
}

// The draft: saved, the output-choice dialog (PDF), the stored return.
TYPED_TEST(VentanaModelo310, TheDraftPrintsTheSavedReturn) {
    QStringList mostrados;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        return 0;
    });
    auto w = this->Abrir();
    this->dialogos.responder({false});
    ASSERT_NO_FATAL_FAILURE(this->Claves(*w, "2013", "2"));
    ASSERT_NO_FATAL_FAILURE(Teclear(this->Campo(*w, "Descripcion1"), "TAXI"));
    ASSERT_NO_FATAL_FAILURE(Teclear(this->Campo(*w, "Ingreso5"), "321,5"));
    w->AlMostrarDocumentos = [](TVentanaDocumentos& v) {
        QToolButton* pdf = v.findChild<QToolButton*>("ImagenPDF");
        ASSERT_NE(pdf, nullptr);
        QTest::mouseClick(pdf, Qt::LeftButton);
    };
    Pulsar(w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionBorradorAntiguo]);
    InstalarMostrarPDF(visor);
    ASSERT_EQ(mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    const QString t = pruebas::TextoPdf(mostrados.first());
    if (qEnvironmentVariableIsSet("QBX_BORRADORES"))
        QFile::copy(mostrados.first(), QDir(qEnvironmentVariable("QBX_BORRADORES")).filePath("310_2013.PDF"));
    EXPECT_TRUE(t.contains("TAXI")) << t.toStdString();
    for (const char* caja : {"\\[01\\]\\s+321,50", "\\[12\\]\\s+321,50", "\\[I\\]\\s+321,50"})
        EXPECT_TRUE(QRegularExpression(caja).match(t).hasMatch()) << caja << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains("12345678Z"));
}

// From 2014 the return no longer exists: the notice and the company cleared.
TYPED_TEST(VentanaModelo310, AnExerciseFrom2014IsRefused) {
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(this->Claves(*w, "2014", "1"));
    EXPECT_EQ(this->dialogos.avisos().last(),
              QString::fromUtf8("El modelo 310 se ha unificado en el modelo 303 a partir del ejercicio 2014"));
    EXPECT_EQ(w->Empresa->Logica().Ve(), 0);
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty());
    TDatosModelo l;
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_FALSE(LeerModeloAntiguo(kFicheroTablaModelo310, CasillasModelo310(), {}, {2014, 1, 12}, l));
}

// Every box of the form page is named by a caption of the page, not only
// by its number nor by a stand-in, and every caption of the page is drawn
// whole.
TYPED_TEST(VentanaModelo310, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    auto w = this->Abrir();
    QApplication::processEvents();
    ComprobarRotulosPaginas(w.get());
}

} // namespace
