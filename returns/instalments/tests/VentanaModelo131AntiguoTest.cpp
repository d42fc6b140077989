// The window of return 131 before 2015 (option 15) offscreen, driven as a
// user does, on SQLite and on Firebird: the year handed over by the 2015
// window, the negative results carried into a new return, the activity
// lines and the chain of boxes on the older fields, the agency file of the
// line design byte for byte with its stamp, and the draft's record.

#include "returns/instalments/VentanaModelo131Antiguo.h"

#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "data/Acceso.h"
#include "returns/instalments/tests/PruebaAntigua.h"
#include "returns/comun/tests/RotulosCasillas.h"

#include <QApplication>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using namespace pruebas;

template <typename M>
class VentanaModelo131Antiguo : public TPruebaAntigua<M, TF15, kFicheroTablaModelo131Antiguo, true> {
protected:
    TEntrada* Campo(TF15& w, const char* nombre) { return w.findChild<TEntrada*>(nombre); }
};

TYPED_TEST_SUITE(VentanaModelo131Antiguo, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaModelo131Antiguo, ANewReturnCarriesTheNegativesAndIsFiledInTheLineDesign) {
    // The first quarter left 300 to deduct (box 15, CAS12), none taken yet.
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroTablaModelo131Antiguo, {2014, 1, 12}, {"CAS12", "CAS9"},
                                                  {-300, 0}));
    auto w = this->Abrir();
    EXPECT_EQ(w->objectName(), "F15");
    EXPECT_EQ(w->windowTitle(), "Modelo 131");
    ASSERT_TRUE(w->Pagina->Cargada()) << w->Pagina->Error.toStdString();
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2014);
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Periodo, "2"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    EXPECT_EQ(this->dialogos.preguntas(),
              QStringList{QString::fromUtf8("El modelo 131 no está calculado|¿Desea realizar el cálculo?")});
    EXPECT_DOUBLE_EQ(w->Datos().Importe("RESNEG"), 300);
    EXPECT_TRUE(this->Campo(*w, "Epigrafe1")->isAncestorOf(QApplication::focusWidget()));

    ASSERT_NO_FATAL_FAILURE(Teclear(this->Campo(*w, "Epigrafe1"), "6431"));
    ASSERT_NO_FATAL_FAILURE(Teclear(this->Campo(*w, "Rendimiento1"), "12000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(this->Campo(*w, "Porcentaje1"), "10"));
    EXPECT_DOUBLE_EQ(this->Campo(*w, "Resultado1")->Logica().V(), 1200); // focused: its editing form
    EXPECT_EQ(this->Campo(*w, "TotalRendimientos")->Text(), "12.000,00");
    EXPECT_EQ(w->Casilla(2)->Text(), "1.200,00");
    EXPECT_EQ(w->Casilla(10)->Text(), "1.200,00");
    EXPECT_EQ(w->Casilla(11)->Text(), "300,00");
    EXPECT_EQ(w->Casilla(15)->Text(), "900,00");
    EXPECT_EQ(this->Campo(*w, "CasillaIngreso")->Text(), "900,00");
    // Boxes 11 and 12 may not exceed box 10 together.
    ASSERT_NO_FATAL_FAILURE(Teclear(this->Campo(*w, "DeduccionVivienda"), "1000"));
    EXPECT_EQ(this->dialogos.avisos().last(), "El importe no puede superar el de la casilla 10");
    EXPECT_DOUBLE_EQ(this->Campo(*w, "DeduccionVivienda")->Logica().V(), 0);

    if (qEnvironmentVariableIsSet("QBX_CAPTURAS"))
        w->grab().save(QDir(qEnvironmentVariable("QBX_CAPTURAS")).filePath("F15.png"));
    this->dialogos.responder({false}); // the agency's page is not opened
    Pulsar(w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionFicheroAntiguo]);
    EXPECT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    const TSellosControl s = LeerControlModelo({2014, 2, 12}, kControlModelo131);
    EXPECT_EQ(s.FECGRA, 20160718);
    EXPECT_EQ(s.FECINT, 20160718);
    TDatosModelo l;
    ASSERT_TRUE(LeerModeloAntiguo(kFicheroTablaModelo131Antiguo, CasillasModelo131Antiguo(), {"NEG", "RESDED", "COMPLE"},
                                  {2014, 2, 12}, l));
    EXPECT_EQ(l.Texto("EPI1"), "6431");
    EXPECT_DOUBLE_EQ(l.Importe("TOTREN"), 12000);
    EXPECT_DOUBLE_EQ(l.Importe("CAS1"), 1200); // box 2
    EXPECT_DOUBLE_EQ(l.Importe("CAS9"), 300);  // box 11
    EXPECT_DOUBLE_EQ(l.Importe("CAS12"), 900); // box 15
    EXPECT_DOUBLE_EQ(l.Importe("ING"), 900);

    QTemporaryDir otra;
    RegistroModelo131 r;
    InicializarRegistroModelo131(r);
    r.TipodeProceso = tpInternet;
    r.RutaInternet = otra.path() + "/";
    r.NombreFichero = "12_2_2014.131";
    r.Ejercicio = 2014;
    r.Periodo = 2;
    r.Letras = "GARC";
    r.Administracion = 22601;
    r.NIF = "12345678Z";
    r.RazonSocial = "GARCIA PEREZ";
    r.Nombre = "JUAN";
    r.CCC = "21000418450200051332";
    r.IBAN = "ES9121000418450200051332";
    r.Epigrafes[1] = "6431";
    r.Rendimientos[1] = 12000;
    r.Porcentajes[1] = 10;
    r.Resultados[1] = 1200;
    for (const auto& [n, v] : QList<QPair<int, double>>{
             {1, 12000}, {2, 1200}, {7, 1200}, {10, 1200}, {11, 300}, {13, 900}, {15, 900}})
        r.Casillas[size_t(n)] = v;
    r.AIngresar = 900;
    r.TipodeIngreso = tiCuenta;
    r.FechaEmision = 20160718;
    GenerarFicheroModelo131(r);
    ASSERT_TRUE(r.Listado) << ListaErrores(r).join('\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(MismosBytes(QDir(otra.path()).filePath("12_2_2014.131"),
                                        QDir(this->carpeta.path()).filePath("12_2_2014.131")));

    // The draft's record, from the stored row.
    const RegistroBorrador131 b = RegistroBorradorModelo131Antiguo(l, TEmpresaModelo{});
    EXPECT_EQ(b.Epigrafe[0], "6431");
    EXPECT_DOUBLE_EQ(b.Casilla[14], 900);
    EXPECT_DOUBLE_EQ(b.AIngresar, 900);
    EXPECT_FALSE(b.Negativa);
}

// A year from 2015 goes back to option 91 with that year.
TYPED_TEST(VentanaModelo131Antiguo, ALaterYearGoesBackToThe2015Window) {
    auto w = this->Abrir();
    QList<int> abiertas;
    w->AbrirOpcion = [&](int o) { abiertas << o; };
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2015"));
    EXPECT_EQ(abiertas, QList<int>{91});
    EXPECT_EQ(ParametrosActual().AnoPaso131, 2015);
}

// Every box of the form page is named by a caption of the page, not only
// by its number nor by a stand-in, and every caption of the page is drawn
// whole.
TYPED_TEST(VentanaModelo131Antiguo, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    auto w = this->Abrir();
    QApplication::processEvents();
    ComprobarRotulosPaginas(w.get());
}

} // namespace
