// Every declaration of a period of returns 130 and 131 is kept, driven through the
// window as a user does (the declaration type chosen in its list with the
// mouse, boxes typed and left with Tab, "Fichero" and the bar's buttons
// clicked), on the set's SQLite database and on Firebird: a filed
// declaration is not replaced without a question, a new complementary
// follows a filed one and deducts what every earlier declaration of the
// period paid, the stored rows and the written files read back.
//
// The hand case, first quarter of 2016, a natural person (income box 1,
// expenses box 2, 20 % of the yield in box 4):
//
// | declaration         | box 1 | box 2 | box 7 | box 18 (deducted) | box 19, to pay |
// |---------------------|-------|-------|-------|-------------------|----------------|
// | ordinary, filed     | 1.000 |   100 |   180 |                 0 |            180 |
// | complementary 1, filed | 2.000 | 200 | 360 |               180 |            180 |
// | complementary 2     | 3.000 |   300 |   540 | 360 (180 + 180)   |            180 |
//
// Nothing is carried: the three declarations pay 540, what the quarter owes.

#include "returns/instalments/VentanaModelo130.h"
#include "returns/instalments/VentanaModelo131.h"

#include "bar/BarraQt.h"
#include "controls/EntradaQt.h"
#include "controls/tests/RatonCombo.h"
#include "data/Acceso.h"
#include "returns/instalments/tests/Prueba130.h"
#include "returns/instalments/tests/Prueba131.h"
#include "returns/instalments/tests/UsoVentanas.h"
#include "shell/PanelBarra.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace {

using namespace pruebas;

QDate Hoy() { return QDate(2016, 4, 15); }

template <typename M> class Complementarias130 : public TPrueba130<M> {
protected:
    void TearDown() override {
        CerrarPrevias();
        TPrueba130<M>::TearDown();
    }
    static TDatosModelo Leido(int tipo) {
        TDatosModelo d;
        EXPECT_TRUE(LeerModelo(kFicheroTablaModelo130, CasillasModelo130(), {2016, 12, kSocioEmpresa, 1, tipo}, d))
            << tipo;
        return d;
    }
    QByteArray Fichero(const QString& nombre) const {
        QFile f(QDir(this->carpeta.path()).filePath(nombre));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre.toStdString();
        return f.readAll();
    }
    // Box n of a 2015 design file: 17 characters from page position 109.
    static QByteArray CasillaFichero(const QByteArray& f, int n) { return f.mid(328 + 108 + (n - 1) * 17, 17); }
    // The user types the quarter's income and expenses and files it; the
    // agency's page is not opened.
    void TeclearYPresentar(TFModelo130& w, const QString& ingresos, const QString& gastos) {
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Casilla(1), ingresos));
        ASSERT_NO_FATAL_FAILURE(Teclear(w.Casilla(2), gastos));
        this->dialogos.responder({false});
        Pulsar(w.PanelFichero);
        ASSERT_TRUE(w.UltimoFichero().Generado) << this->dialogos.preguntas().join('\n').toStdString()
                                                << this->dialogos.avisos().join('\n').toStdString();
    }
};

TYPED_TEST_SUITE(Complementarias130, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Complementarias130, ANewComplementaryFollowsAFiledOneAndDeductsEveryEarlierPayment) {
    auto w = AbrirActiva<TFModelo130>(Hoy());
    ASSERT_EQ(w->Periodo->Logica().Ve(), 1);
    ASSERT_TRUE(w->Barra1->Logica().Insertar);
    ASSERT_NO_FATAL_FAILURE(this->TeclearYPresentar(*w, "1000", "100"));
    EXPECT_EQ(this->Leido(kDeclaracionOrdinaria).FECFIC, 20160415);
    EXPECT_DOUBLE_EQ(this->Leido(kDeclaracionOrdinaria).Importe("IMPING"), 180);

    // The first complementary, chosen in the list: it deducts the 180 the
    // ordinary paid.
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    QApplication::processEvents();
    ASSERT_TRUE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->Casilla(18)->Text(), "180,00");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("JUS"), "1300000000001"));
    ASSERT_NO_FATAL_FAILURE(this->TeclearYPresentar(*w, "2000", "200"));
    EXPECT_EQ(w->CampoModelo("IMPING")->Text(), "180,00");
    const TDatosModelo primera = this->Leido(kDeclaracionComplementaria);
    EXPECT_EQ(primera.FECFIC, 20160415);
    EXPECT_DOUBLE_EQ(primera.Casilla(18), 180);
    EXPECT_DOUBLE_EQ(primera.Importe("IMPING"), 180);

    // The income turns out to be 3.000: typed over the filed complementary
    // and saved, the user is asked, and no leaves the filed one as it was.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "3000"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(2), "300"));
    this->dialogos.limpiar();
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(this->dialogos.preguntas(),
              QStringList{QString::fromUtf8("La declaración complementaria grabada ya se generó para su presentación|"
                                            "¿Desea sustituirla? Para conservarla, pulse «Nueva complementaria»")});
    EXPECT_DOUBLE_EQ(this->Leido(kDeclaracionComplementaria).Casilla(1), 2000);
    EXPECT_EQ(this->Leido(kDeclaracionComplementaria).FECFIC, 20160415);

    // "Nueva complementaria": the typed figures stay, box 18 deducts what
    // both declarations paid and the receipt of the one it completes is
    // typed again.
    ASSERT_NE(w->PanelComplementaria, nullptr);
    ASSERT_TRUE(w->PanelComplementaria->isVisible());
    if (qEnvironmentVariableIsSet("QBX_CAPTURAS"))
        w->grab().save(QDir(qEnvironmentVariable("QBX_CAPTURAS")).filePath("F92Complementaria.png"));
    Pulsar(w->PanelComplementaria);
    EXPECT_TRUE(w->HaciendoNuevaComplementaria());
    EXPECT_FALSE(w->PanelComplementaria->isVisible());
    EXPECT_EQ(w->Casilla(1)->Text(), "3.000,00");
    EXPECT_EQ(w->Casilla(18)->Text(), "360,00");
    EXPECT_EQ(w->Casilla(19)->Text(), "180,00");
    EXPECT_EQ(w->CampoModelo("JUS")->Text(), QString());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("JUS"), "1300000000002"));
    this->dialogos.limpiar();
    this->dialogos.responder({false});
    Pulsar(w->PanelFichero);
    ASSERT_TRUE(w->UltimoFichero().Generado) << this->dialogos.avisos().join('\n').toStdString();
    // Nothing was asked but the agency's page: the new one replaces nothing.
    EXPECT_EQ(this->dialogos.preguntas().size(), 1) << this->dialogos.preguntas().join('\n').toStdString();

    const TDatosModelo segunda = this->Leido(kDeclaracionComplementaria);
    EXPECT_DOUBLE_EQ(segunda.Casilla(1), 3000);
    EXPECT_DOUBLE_EQ(segunda.Casilla(18), 360);
    EXPECT_DOUBLE_EQ(segunda.Casilla(19), 180);
    EXPECT_DOUBLE_EQ(segunda.Importe("IMPING"), 180);
    EXPECT_EQ(segunda.Texto("JUS"), "1300000000002");
    EXPECT_EQ(segunda.FECFIC, 20160415);
    EXPECT_DOUBLE_EQ(this->Leido(kDeclaracionOrdinaria).Importe("IMPING"), 180);
    // The filed complementary is kept as the quarter's first, stamps and all.
    QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
    ASSERT_TRUE(q.exec("SELECT \"NUMCOM\", \"CAS1\", \"CAS18\", \"CAS19\", \"IMPING\", \"JUS\", \"FECFIC\" "
                       "FROM \"001422\" WHERE \"ANO\" = 2016 AND \"EMP\" = 12 AND \"PER\" = 1"))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 2000);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 180);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 180);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 180);
    EXPECT_EQ(q.value(5).toString().trimmed(), "1300000000001");
    EXPECT_EQ(q.value(6).toInt(), 20160415);
    EXPECT_FALSE(q.next());

    // The file written for the new one: box 18 deducts 360, box 19 pays
    // 180, the complementary mark with the receipt it completes.
    const QByteArray f = this->Fichero("12_C130_2016_1T.130");
    ASSERT_EQ(f.size(), 946);
    EXPECT_EQ(this->CasillaFichero(f, 1), "00000000000300000");
    EXPECT_EQ(this->CasillaFichero(f, 18), "00000000000036000");
    EXPECT_EQ(this->CasillaFichero(f, 19), "00000000000018000");
    EXPECT_EQ(f.mid(328 + 431, 14), "X1300000000002");

    // Saved as it is, the new one is the last: a further one deducts all three.
    ASSERT_TRUE(w->PanelComplementaria->isVisible());
    Pulsar(w->PanelComplementaria);
    EXPECT_EQ(w->Casilla(18)->Text(), "540,00");
    EXPECT_EQ(w->Casilla(19)->Text(), QString());
}

// A filed ordinary is not replaced by a changed save without a question
// either; no keeps it, yes replaces it and it is no longer filed.
TYPED_TEST(Complementarias130, AFiledOrdinaryIsReplacedOnlyWhenTheUserAgrees) {
    auto w = AbrirActiva<TFModelo130>(Hoy());
    ASSERT_NO_FATAL_FAILURE(this->TeclearYPresentar(*w, "1000", "100"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "1500"));
    const QString pregunta =
        QString::fromUtf8("La declaración ordinaria grabada ya se generó para su presentación|"
                          "¿Desea sustituirla? Para corregirla, haga una declaración complementaria");
    for (const bool si : {false, true}) {
        this->dialogos.limpiar();
        this->dialogos.responder({si});
        Pulsar(w->Barra1->Iconos[1]);
        EXPECT_EQ(this->dialogos.preguntas(), QStringList{pregunta}) << si;
        EXPECT_DOUBLE_EQ(this->Leido(kDeclaracionOrdinaria).Casilla(1), si ? 1500 : 1000) << si;
        EXPECT_EQ(this->Leido(kDeclaracionOrdinaria).FECFIC, si ? 0 : 20160415) << si;
    }
}

// A complementary over an ordinary whose result was negative deducts
// nothing (the ordinary paid nothing); deleting the last complementary
// brings the earlier one kept back as the last.
TYPED_TEST(Complementarias130, DeletingTheLastComplementaryBringsTheEarlierOneBack) {
    this->Guardado(1, kDeclaracionOrdinaria, {{1, 100}, {2, 600}, {3, -500}, {19, -500}});
    auto w = AbrirActiva<TFModelo130>(Hoy());
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    QApplication::processEvents();
    EXPECT_EQ(w->Casilla(18)->Text(), QString());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("JUS"), "1300000000001"));
    ASSERT_NO_FATAL_FAILURE(this->TeclearYPresentar(*w, "2000", "1000"));
    EXPECT_EQ(w->CampoModelo("IMPING")->Text(), "200,00");
    Pulsar(w->PanelComplementaria);
    EXPECT_EQ(w->Casilla(18)->Text(), "200,00");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("JUS"), "1300000000002"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Casilla(1), "2500"));
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_DOUBLE_EQ(this->Leido(kDeclaracionComplementaria).Casilla(1), 2500);

    this->dialogos.limpiar();
    this->dialogos.responder({true});
    Pulsar(w->Barra1->Iconos[2]);
    EXPECT_TRUE(this->dialogos.avisos().contains(
        QString::fromUtf8("La declaración complementaria anterior vuelve a ser la última del periodo")))
        << this->dialogos.avisos().join('\n').toStdString();
    const TDatosModelo l = this->Leido(kDeclaracionComplementaria);
    EXPECT_DOUBLE_EQ(l.Casilla(1), 2000);
    EXPECT_DOUBLE_EQ(l.Casilla(18), 0);
    EXPECT_EQ(l.FECFIC, 20160415);
    QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM \"001422\""));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// Return 131: the ordinary paid 300 and a filed complementary 100 more;
// "Nueva complementaria" deducts both in box 14, and saving keeps the filed
// one in table 423.
template <typename M> class Complementarias131 : public TPrueba131<M> {};

TYPED_TEST_SUITE(Complementarias131, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Complementarias131, ANewComplementaryDeductsWhatTheOrdinaryAndTheFiledOnePaid) {
    ASSERT_NO_FATAL_FAILURE(
        CrearTablaProducto(this->entorno.conexion(), FicheroComplementariasAnteriores(kFicheroTablaModelo131)));
    this->Guardado131(2, kDeclaracionOrdinaria, {{"CAS13", 300}, {"CAS15", 300}, {"IMPING", 300}});
    this->Guardado131(2, kDeclaracionComplementaria, {{"CAS13", 400}, {"CAS14", 300}, {"CAS15", 100}, {"IMPING", 100}});
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroTablaModelo131, {2016, 12, kSocioEmpresa, 2, 2},
                                                       {"JUS", "FECFIC"}, {"1310000000001", 20160718}));
    auto w = AbrirActiva<TFModelo131>(QDate(2016, 7, 18));
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    QApplication::processEvents();
    ASSERT_FALSE(w->Barra1->Logica().Insertar);
    EXPECT_EQ(w->Casilla(14)->Text(), "300,00");
    ASSERT_NE(w->PanelComplementaria, nullptr);
    Pulsar(w->PanelComplementaria);
    EXPECT_EQ(w->Casilla(14)->Text(), "400,00");
    EXPECT_EQ(w->Casilla(15)->Text(), QString());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("JUS"), "1310000000002"));
    Pulsar(w->Barra1->Iconos[1]);
    const TDatosModelo l = this->Leido131(2, kDeclaracionComplementaria);
    EXPECT_DOUBLE_EQ(l.Casilla(14), 400);
    EXPECT_EQ(l.Texto("JUS"), "1310000000002");
    const int anteriores = FicheroComplementariasAnteriores(kFicheroTablaModelo131);
    ASSERT_TRUE(AccesoDatos().BuscarClave(anteriores, {2016, 12, kSocioEmpresa, 2, 1}));
    EXPECT_DOUBLE_EQ(LeerCampo(anteriores, "CAS15").toDouble(), 100);
    EXPECT_EQ(LeerCampo(anteriores, "FECFIC").toInt(), 20160718);
}

} // namespace
