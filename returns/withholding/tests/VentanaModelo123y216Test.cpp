// The windows of returns 123 and 216 offscreen, driven as a user does, on
// the set's SQLite database and on Firebird: no paper run, the boxes typed
// and saved, a complementary return carrying the ordinary result, the
// agency file byte for byte with its payment request, and the draft.

#include "returns/withholding/VentanaModelo123.h"
#include "returns/withholding/VentanaModelo216.h"

#include "bar/BarraQt.h"
#include "bar/tests/UsoReal.h"
#include "returns/comun/tests/RotulosCasillas.h"
#include "returns/withholding/tests/VentanaRetencionesPrueba.h"

#include <QApplication>

#include <QComboBox>

namespace {

using namespace pruebas;

// What the tests need to know of each window.
template <class V> struct Retencion;
template <> struct Retencion<TFModelo123> {
    static constexpr int fichero = 59, resultado = 8, aDeducir = 7, opcion = 27;
    static const TTablaCasillas& Casillas() { return CasillasModelo123(); }
    static QString Listados() { return "PanelBarra1"; }
    static RegistroModelo123 Registro(const TDatosModelo& d, const TEmpresaModelo& e, const QString& c) {
        return RegistroFicheroModelo123(d, e, false, c);
    }
    static void Escribir(RegistroModelo123& r) { GenerarFicheroModelo123_2015(r); }
    static QStringList Ficheros() { return {"12_123_2016_2T.123", "12_2_2016_123.TXT"}; }
    // The draft's line of the date of issue of 5 August 2016.
    static QString LineaFecha() { return "MADRID, a 5 de Agosto de 2016"; }
};
template <> struct Retencion<TFModelo216> {
    static constexpr int fichero = 201, resultado = 7, aDeducir = 6, opcion = 41;
    static const TTablaCasillas& Casillas() { return CasillasModelo216(); }
    static QString Listados() { return "PanelListados"; }
    static RegistroModelo216 Registro(const TDatosModelo& d, const TEmpresaModelo& e, const QString& c) {
        return RegistroFicheroModelo216(d, e, false, c);
    }
    static void Escribir(RegistroModelo216& r) { GenerarFicheroModelo216_2015(r); }
    static QStringList Ficheros() { return {"12_216_2016_2T.216", "12_216_2016_2T.NRC"}; }
    static QString LineaFecha() { return "5 de Agosto de 2016"; }
};

struct Set123 { using V = TFModelo123; using M = MotorSet; };
struct Firebird123 { using V = TFModelo123; using M = MotorFirebird; };
struct Set216 { using V = TFModelo216; using M = MotorSet; };
struct Firebird216 { using V = TFModelo216; using M = MotorFirebird; };
class NombresCasos {
public:
    template <typename T> static std::string GetName(int) {
        std::string v = std::is_same_v<typename T::V, TFModelo123> ? "123" : "216";
        return (std::is_same_v<typename T::M, MotorSet> ? "Set" : "Firebird") + v;
    }
};

template <typename C> class VentanaRetenciones : public TPruebaRetenciones<typename C::M> {
protected:
    using V = typename C::V;
    using R = Retencion<V>;
    void TearDown() override {
        CerrarPrevias();
        TPruebaRetenciones<typename C::M>::TearDown();
    }
    TDatosModelo Leido(int periodo, int tipo = kDeclaracionOrdinaria) {
        return TPruebaRetenciones<typename C::M>::Leido(R::fichero, R::Casillas(), kEmpresaTrimestral, periodo, tipo);
    }
};

using Casos = ::testing::Types<Set123, Firebird123, Set216, Firebird216>;
TYPED_TEST_SUITE(VentanaRetenciones, Casos, NombresCasos);

TYPED_TEST(VentanaRetenciones, TypedSavedAndReadAgainWithoutAPaperRun) {
    using R = typename TestFixture::R;
    auto w = AbrirVentana<typename TestFixture::V>();
    EXPECT_EQ(w->objectName(), QStringLiteral("F%1").arg(R::opcion));
    ASSERT_TRUE(w->Pagina->Cargada()) << w->Pagina->Error.toStdString();
    EXPECT_EQ(w->PanelBarra1->objectName(), R::Listados());
    EXPECT_FALSE(w->PanelModelo->isVisible());
    EXPECT_TRUE(w->PanelFichero->isVisible());
    EXPECT_EQ(w->Pagina->Rotulo("EtiNegativa"), "X");
    EXPECT_FALSE(w->Casilla(R::aDeducir)->isEnabled());
    EXPECT_FALSE(w->Casilla(R::resultado)->isEnabled());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "4"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "2000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(3), "380"));
    EXPECT_EQ(w->Casilla(R::resultado)->Text(), "380,00");
    EXPECT_EQ(w->CampoModelo("IMPING")->Text(), "380,00");
    EXPECT_EQ(w->Pagina->Rotulo("EtiNegativa"), QString());
    EXPECT_TRUE(w->grab().save(QDir::temp().filePath(QStringLiteral("qbx_opcion%1.png").arg(R::opcion))));
    Pulsar(w->Barra1->Iconos[1]);
    const TDatosModelo l = this->Leido(2);
    EXPECT_EQ(l.Valores.value("CAS1").toInt(), 4);
    EXPECT_DOUBLE_EQ(l.Casilla(R::resultado), 380);
    EXPECT_DOUBLE_EQ(l.Importe("IMPING"), 380);
    w.reset();
    this->dialogos.limpiar();
    auto otra = AbrirVentana<typename TestFixture::V>();
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(otra->Casilla(2)->Text(), "2.000,00");
}

TYPED_TEST(VentanaRetenciones, AComplementaryReturnCarriesTheOrdinaryResult) {
    using R = typename TestFixture::R;
    this->Guardado(R::fichero, kEmpresaTrimestral, 2, 1, {{3, 80}, {R::resultado, 80}});
    auto w = AbrirVentana<typename TestFixture::V>();
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    QApplication::processEvents();
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->Casilla(R::aDeducir)->Text(), "80,00");
    EXPECT_TRUE(w->Casilla(R::aDeducir)->isEnabled());
    EXPECT_DOUBLE_EQ(w->Casilla(R::resultado)->Logica().V(), 0);
    EXPECT_EQ(w->Pagina->Rotulo("EtiNegativa"), "X");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(3), "200"));
    EXPECT_EQ(w->Casilla(R::resultado)->Text(), "120,00");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(R::aDeducir), "-3"));
    EXPECT_EQ(this->dialogos.avisos().last(),
              QStringLiteral("El importe de la casilla %1 no puede ser negativo").arg(R::aDeducir));
    EXPECT_EQ(w->Casilla(R::resultado)->Text(), "200,00");
}

// The ordinary paid 80 and a filed complementary 40 more. A change typed
// over the filed one is saved only when the user agrees; "Nueva
// complementaria" makes the next one, which deducts what both paid (120)
// and keeps the filed one whole in the return's table of earlier ones.
TYPED_TEST(VentanaRetenciones, ANewComplementaryDeductsWhatEveryEarlierDeclarationPaid) {
    using R = typename TestFixture::R;
    this->Guardado(R::fichero, kEmpresaTrimestral, 2, 1, {{3, 80}, {R::resultado, 80}});
    this->Guardado(R::fichero, kEmpresaTrimestral, 2, 2, {{3, 120}, {R::aDeducir, 80}, {R::resultado, 40}});
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(R::fichero, {2016, kEmpresaTrimestral, 2, 2},
                                                       {"JUS", "FECFIC"}, {"1230000000001", 20160720}));
    auto w = AbrirVentana<typename TestFixture::V>();
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    QApplication::processEvents();
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->Casilla(R::aDeducir)->Text(), "80,00");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(3), "150"));
    this->dialogos.limpiar();
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->dialogos.preguntas(),
              QStringList{QString::fromUtf8("La declaración complementaria grabada ya se generó para su presentación|"
                                            "¿Desea sustituirla? Para conservarla, pulse «Nueva complementaria»")});
    EXPECT_DOUBLE_EQ(this->Leido(2, kDeclaracionComplementaria).Casilla(3), 120);

    ASSERT_NE(w->PanelComplementaria, nullptr);
    Pulsar(w->PanelComplementaria);
    EXPECT_EQ(w->Casilla(R::aDeducir)->Text(), "120,00");
    EXPECT_EQ(w->Casilla(R::resultado)->Text(), "30,00");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("JUS"), "1230000000002"));
    this->dialogos.limpiar();
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty()) << this->dialogos.preguntas().join('\n').toStdString();
    const TDatosModelo l = this->Leido(2, kDeclaracionComplementaria);
    EXPECT_DOUBLE_EQ(l.Casilla(3), 150);
    EXPECT_DOUBLE_EQ(l.Casilla(R::aDeducir), 120);
    EXPECT_DOUBLE_EQ(l.Casilla(R::resultado), 30);
    EXPECT_EQ(l.Texto("JUS"), "1230000000002");
    EXPECT_EQ(l.FECFIC, 0);
    const int anteriores = FicheroComplementariasAnteriores(R::fichero);
    ASSERT_TRUE(AccesoDatos().BuscarClave(anteriores, {2016, kEmpresaTrimestral, 2, 1}));
    EXPECT_DOUBLE_EQ(LeerCampo(anteriores, "CAS3").toDouble(), 120);
    EXPECT_DOUBLE_EQ(LeerCampo(anteriores, QStringLiteral("CAS%1").arg(R::resultado)).toDouble(), 40);
    EXPECT_EQ(LeerCampo(anteriores, "JUS").toString().trimmed(), "1230000000001");
    EXPECT_EQ(LeerCampo(anteriores, "FECFIC").toInt(), 20160720);
}

// The file panel writes what the writer makes of the stored return and the
// payment request under the return's own name for it.
TYPED_TEST(VentanaRetenciones, TheFileIsTheWritersWithItsRequest) {
    using R = typename TestFixture::R;
    auto w = AbrirVentana<typename TestFixture::V>();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(3), "55,5"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->NRC, "NRC0000000000000000002"));
    this->dialogos.responder({false});
    Pulsar(w->PanelFichero);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    QStringList esperados = R::Ficheros();
    esperados.sort();
    EXPECT_EQ(this->Ficheros(), esperados);
    const TDatosModelo l = this->Leido(2);
    EXPECT_EQ(l.FECFIC, 20160718);
    QTemporaryDir otra;
    auto r = R::Registro(l, w->DatosEmpresa(), otra.path() + "/");
    R::Escribir(r);
    ASSERT_TRUE(r.Listado) << ListaErrores(r).join('\n').toStdString();
    QFile esperado(QDir(otra.path()).filePath(r.NombreFichero));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly)) << r.NombreFichero.toStdString();
    EXPECT_EQ(this->Contenido(r.NombreFichero), esperado.readAll());
}

TYPED_TEST(VentanaRetenciones, TheDraftIsAPdfOfTheSavedReturn) {
    auto w = AbrirVentana<typename TestFixture::V>();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "7300"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(3), "1095,5"));
    const QString t = TextoBorrador([&] { ElegirEnPanel(w->PanelBarra1, "Borrador del modelo"); });
    EXPECT_DOUBLE_EQ(this->Leido(2).Casilla(3), 1095.5);
    for (const char* v : {"12345678Z", "GARCIA PEREZ, JUAN", "7.300,00", "1.095,50", "2016"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
}

// Inside a main window, with the program's own message windows answered by
// their buttons: the date of issue stands on the screen as a date field, a
// new return is dated today, the date typed is stored with the return and
// is the one the draft's date line prints.
TYPED_TEST(VentanaRetenciones, TheDateOfIssueTypedIsStoredAndPrintedOnTheDraft) {
    TDialogosReales reales;
    TPrincipalPrueba principal;
    auto* w =
        principal.Abrir(new typename TestFixture::V(nullptr, [] { return HoyRetenciones(); }));
    ASSERT_TRUE(w->FechaEmision->isVisible());
    ASSERT_TRUE(w->FechaEmision->isEnabled());
    EXPECT_EQ(w->FechaEmision->Logica().Vf(), 20160718);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "7300"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->FechaEmision, "05/08/2016"));
    Capturar(&principal.Principal, QStringLiteral("fecha_%1.png").arg(TestFixture::R::opcion));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_EQ(this->Leido(2).FechaEmision, 20160805) << reales.Vistos.join('\n').toStdString();
    const QString t = TextoBorrador([&] { ElegirEnPanel(w->PanelBarra1, "Borrador del modelo"); },
                                    QStringLiteral("qbx_fecha_%1.pdf").arg(TestFixture::R::opcion));
    EXPECT_TRUE(t.contains(TestFixture::R::LineaFecha())) << t.toStdString();
    EXPECT_FALSE(t.contains("18 de Julio de 2016")) << t.toStdString();
}

// Every box of the form page is named by a caption of the page, not only
// by its number nor by a stand-in, and every caption of the page is drawn
// whole.
TYPED_TEST(VentanaRetenciones, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    auto w = AbrirVentana<typename TestFixture::V>();
    QApplication::processEvents();
    ComprobarRotulosPaginas(w.get());
}

} // namespace
