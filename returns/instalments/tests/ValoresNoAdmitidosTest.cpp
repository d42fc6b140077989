// What the forms of returns 130 and 131 do not allow, met as a user meets
// it in their windows offscreen: a complementary return without the receipt
// of the declaration it completes, box 13 of the 130 above box 12, a
// reference that is no NRC, and a natural person whose fiscal name has no
// surnames. "Fichero" is clicked, the error list read, and no file is left;
// what is stored and written is read back.

#include "returns/instalments/VentanaModelo130.h"
#include "returns/instalments/VentanaModelo131.h"

#include "bar/BarraQt.h"
#include "controls/EntradaQt.h"
#include "controls/tests/RatonCombo.h"
#include "data/Acceso.h"
#include "platform/paginas/Paginas.h"
#include "platform/testsupport/Pdf.h"
#include "reports/VentanaPreview.h"
#include "returns/instalments/tests/Prueba131.h"
#include "returns/instalments/tests/UsoVentanas.h"
#include "returns/comun/tests/JustificanteFichero.h"

#include <QApplication>
#include <QTest>
#include <QDir>
#include <QFile>

namespace {

using namespace pruebas;

const QString kNRCNoValido = QString::fromUtf8("El código N.R.C. debe tener 22 letras y dígitos");
const QString kFaltanApellidos = QString::fromUtf8(
    "No se han indicado los apellidos del declarante: el nombre fiscal de una persona física se escribe "
    "\"APELLIDOS, NOMBRE\"");

QDate Hoy() { return QDate(2016, 7, 18); }

template <class V> struct Ventana;
template <> struct Ventana<TFModelo130> {
    static constexpr int fichero = kFicheroTablaModelo130;
    static const TTablaCasillas& Casillas() { return CasillasModelo130(); }
    static QString Justificante() { return "1300123456789"; }
    static void Teclear(TFModelo130& w) { pruebas::Teclear(w.Casilla(1), "10000"); }
};
template <> struct Ventana<TFModelo131> {
    static constexpr int fichero = kFicheroTablaModelo131;
    static const TTablaCasillas& Casillas() { return CasillasModelo131(); }
    static QString Justificante() { return "1310123456789"; }
    static void Teclear(TFModelo131& w) { pruebas::Teclear(w.Casilla(3), "5000"); }
};

template <class V> class ValoresNoAdmitidos : public TPrueba131<MotorSet> {
protected:
    void TearDown() override {
        CerrarPrevias();
        TPrueba131<MotorSet>::TearDown();
    }
    std::unique_ptr<V> Abrir() { return AbrirActiva<V>(Hoy()); }
    QStringList Ficheros() const { return QDir(carpeta.path()).entryList(QDir::Files); }
    static TDatosModelo Leido(int tipo) {
        TDatosModelo d;
        EXPECT_TRUE(LeerModelo(Ventana<V>::fichero, Ventana<V>::Casillas(), {2016, 12, kSocioEmpresa, 2, tipo}, d));
        return d;
    }
};

using Ventanas = ::testing::Types<TFModelo130, TFModelo131>;
class NombresVentanas {
public:
    template <typename T> static std::string GetName(int) {
        return std::is_same_v<T, TFModelo130> ? "130" : "131";
    }
};
TYPED_TEST_SUITE(ValoresNoAdmitidos, Ventanas, NombresVentanas);

// A complementary return names the declaration it completes by its
// thirteen-digit receipt: without it, or with a shorter one, the file is
// an error and none is written; with it the receipt is in the file.
TYPED_TEST(ValoresNoAdmitidos, AComplementaryWithoutTheEarlierReceiptIsAnErrorNotAFile) {
    using W = Ventana<TypeParam>;
    auto w = this->Abrir();
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    QApplication::processEvents();
    ASSERT_EQ(w->TipoDeclaracion->Logica().Ve(), kDeclaracionComplementaria);
    ASSERT_NO_FATAL_FAILURE(W::Teclear(*w));

    ASSERT_NO_FATAL_FAILURE(ComprobarJustificante(*w, this->dialogos, this->carpeta.path(),
                                                  W::Justificante(),
                                                  [this] { return this->Leido(kDeclaracionComplementaria).FECFIC; }));
}

// An NRC is the bank's 22 letters and digits: anything else typed is
// refused at once and never stored; one stored before is an error of the
// file, listed with the writer's, and neither file is left.
TYPED_TEST(ValoresNoAdmitidos, AReferenceThatIsNoNRCIsRefused) {
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(Ventana<TypeParam>::Teclear(*w));
    ASSERT_TRUE(w->NRC->isVisible());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->NRC, "</T115>'%;DROP"));
    EXPECT_TRUE(this->dialogos.avisos().contains(kNRCNoValido)) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(w->NRC->Text(), QString());
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->Leido(kDeclaracionOrdinaria).NRC, QString());

    // A reference stored before this check.
    ASSERT_EQ(AccesoDatos().ModificarRegistroValores(Ventana<TypeParam>::fichero, {2016, 12, kSocioEmpresa, 2, 1},
                                                     {"NRC"}, {"T115DROP"}),
              1);
    w.reset();
    auto otra = this->Abrir();
    ASSERT_EQ(otra->NRC->Text(), "T115DROP");
    const QStringList errores = FicheroConErrores(*otra, this->dialogos);
    EXPECT_TRUE(errores.contains(kNRCNoValido)) << errores.join('\n').toStdString();
    EXPECT_TRUE(this->Ficheros().isEmpty()) << this->Ficheros().join(' ').toStdString();
}

// A natural person's fiscal name without the "SURNAMES, NAME" form leaves
// the surnames blank, which the agency requires: an error of the file.
TYPED_TEST(ValoresNoAdmitidos, ANaturalPersonWithoutSurnamesIsAFileError) {
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {12}, {"COMPLE"}, {"GARCIA PEREZ JUAN"}));
    EmpresaGrabada(12);
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(Ventana<TypeParam>::Teclear(*w));
    const QStringList errores = FicheroConErrores(*w, this->dialogos);
    EXPECT_TRUE(errores.contains(kFaltanApellidos)) << errores.join('\n').toStdString();
    EXPECT_TRUE(this->Ficheros().isEmpty()) << this->Ficheros().join(' ').toStdString();
}

using VentanaModelo130 = ValoresNoAdmitidos<TFModelo130>;

// Box 13 reduces box 12 and cannot exceed it: typed above it, the box is
// refused; box 12 lowered under it later, the return is not saved.
TEST_F(VentanaModelo130, BoxThirteenCannotExceedBoxTwelve) {
    auto w = this->Abrir();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "10000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "4000"));
    ASSERT_EQ(w->Casilla(12)->Text(), "1.200,00");
    this->dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(13), "1500"));
    EXPECT_EQ(this->dialogos.avisos(), QStringList{"El importe no puede superar el de la casilla 12"});
    EXPECT_DOUBLE_EQ(w->Casilla(13)->Logica().V(), 0);
    EXPECT_EQ(w->Casilla(14)->Text(), "1.200,00");
    EXPECT_EQ(w->Casilla(19)->Text(), "1.200,00");

    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(13), "200"));
    EXPECT_EQ(w->Casilla(14)->Text(), "1.000,00");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "4500"));
    EXPECT_EQ(w->Casilla(12)->Text(), "100,00");
    this->dialogos.limpiar();
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_TRUE(this->dialogos.avisos().contains("El importe no puede superar el de la casilla 12"))
        << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_TRUE(w->Barra1->Logica().Insertar);
    TDatosModelo d;
    EXPECT_FALSE(LeerModelo(kFicheroTablaModelo130, CasillasModelo130(), {2016, 12, kSocioEmpresa, 2, 1}, d));

    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(13), "100"));
    Pulsar(w->Barra1->Iconos[1]);
    const TDatosModelo l = this->Leido(kDeclaracionOrdinaria);
    EXPECT_DOUBLE_EQ(l.Casilla(13), 100);
    EXPECT_DOUBLE_EQ(l.Casilla(14), 0);
    EXPECT_DOUBLE_EQ(l.Casilla(19), 0);
}

} // namespace

namespace {

// The summary of the year shows an eleven-digit result whole.
TEST_F(VentanaModelo130, TheSummaryShowsAnElevenDigitResultWhole) {
    this->Guardado(1, 1, {{19, 20000000000.0}});
    ASSERT_EQ(AccesoDatos().ModificarRegistroValores(kFicheroTablaModelo130, {2016, 12, kSocioEmpresa, 1, 1},
                                                     {"IMPING"}, {20000000000.0}),
              1);
    this->Guardado(1, 2, {{19, 5.0}});
    auto w = this->Abrir();
    const QString pdf = QDir(this->carpeta.path()).filePath("resumen.pdf");
    ASSERT_TRUE(w->Resumen(26, pdf)) << this->dialogos.avisos().join('\n').toStdString();
    if (qEnvironmentVariableIsSet("QBX_CAPTURAS"))
        QFile::copy(pdf, QDir(qEnvironmentVariable("QBX_CAPTURAS")).filePath("resumen130.pdf"));
    const QString t = TextoPdf(pdf);
    // On its line, not only in the totals.
    EXPECT_EQ(t.count("20.000.000.000,00"), 3) << t.toStdString();
    for (const char* v : {"Empresa", "Descripción", "Periodo", "Resultado", "Ordinaria", "Complementaria"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();

    // On the preview, each amount's box holds its whole text: nothing of it
    // is clipped.
    CerrarPrevias();
    ASSERT_TRUE(w->Resumen(10));
    QApplication::processEvents();
    int vistos = 0;
    for (QWidget* v : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TVentanaPreview_2015*>(v))
            for (const platform::ElementoPagina& e : p->PaginaMostrada().elementos)
                if (e.texto == "20.000.000.000,00") {
                    ++vistos;
                    EXPECT_GE(e.caja.width() + 0.01, platform::AnchoTexto(e.fuente, e.texto)) << e.caja.width();
                }
    EXPECT_EQ(vistos, 3);
}

} // namespace
