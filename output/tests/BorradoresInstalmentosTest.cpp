// The drafts of returns 131 (both designs), 202 (every design) and 310 on
// our own layouts: the labels each printer fills and leaves empty, the pages
// of the two-page designs, and the PDF text with every value beside its box.

#include "AyudaBorradores.h"

#include "output/Borrador131.h"
#include "output/Borrador202.h"
#include "output/Borrador310.h"
#include "platform/testsupport/Pdf.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class BorradoresInstalmentos : public pruebas::FicherosBorrador {
protected:
    void AlMostrar(const TDatosVisorPDF& d) override { textos_.append(pruebas::TextoPdf(d.FicheroPDF)); }
    // The text of a label on a page of the draft just filled.
    QString En(int pagina, const QString& nombre) {
        auto& p = const_cast<platform::ProyectoMaqueta&>(ProyectoRave());
        if (p.informes.isEmpty() || pagina >= p.informes[0].paginas.size())
            return QStringLiteral("<sin página>");
        const platform::ComponenteMaqueta* c = p.informes[0].paginas[pagina].Buscar(nombre);
        return c ? c->texto : QStringLiteral("<sin componente>");
    }
    static bool Junto(const QString& texto, const QString& caja, const QString& valor) {
        return QRegularExpression(QRegularExpression::escape("[" + caja + "]") + "\\s+" +
                                  QRegularExpression::escape(valor) + "\\s")
            .match(texto)
            .hasMatch();
    }
    QStringList textos_;
};

TEST_F(BorradoresInstalmentos, Return131InBothDesigns) {
    for (int ano : {2014, 2015}) {
        SCOPED_TRACE(ano);
        RegistroBorrador131 r;
        InicializarRegistroBorrador131(r);
        r.Ano = ano;
        r.Periodo = 3;
        r.NIF = "12345678Z";
        r.Nombre = "RUIZ GÓMEZ, PEDRO";
        r.Epigrafe = {"6431", "6591", "", ""};
        r.Rendimiento = {12000, 5000, 0, 0};
        r.Porcentaje = {4, 0, 0, 0};
        r.Resultado = {480, 0, 0, 0};
        for (int n = 1; n <= 15; ++n)
            r.Casilla[size_t(n - 1)] = n == 14 ? 0 : 10.0 * n + 0.01 * n;
        r.AIngresar = 150.15;
        r.FormadePago = 2;
        r.AdeudoenCuenta = true;
        r.CCC = "2077.0024.00.3102575766";
        r.IBAN = "ES76 2077 0024 0031 0257 5766";
        ASSERT_TRUE(ImprimirBorradorModelo131(r));
        // The second activity has a yield and no rate: its yield and its
        // result (zero) are printed, its rate is not.
        EXPECT_EQ(En(0, "EtiRendimiento2"), "5.000,00");
        EXPECT_EQ(En(0, "EtiResultado2"), "0,00");
        EXPECT_EQ(En(0, "EtiPorcentaje2"), QString());
        EXPECT_EQ(En(0, "EtiPorcentaje1"), "4");
        EXPECT_EQ(En(0, "EtiEpigrafe1"), "6431");
        EXPECT_EQ(En(0, "EtiResultado3"), QString());
        EXPECT_EQ(En(0, "EtiCasilla14"), QString());
        EXPECT_EQ(En(0, "EtiPeriodo"), ano < 2015 ? "3" : "3T");
        if (ano < 2015) {
            EXPECT_EQ(En(0, "EtiAdeudo"), "X");
            EXPECT_EQ(En(0, "EtiCCC"), "2077.0024.00.3102575766");
        } else {
            EXPECT_EQ(En(0, "EtiFormaPago"), "Adeudo en cuenta");
            EXPECT_EQ(En(0, "EtiCCC"), "ES76 2077 0024 0031 0257 5766");
        }
        ASSERT_EQ(textos_.size(), 1);
        const QString t = textos_.takeFirst();
        EXPECT_TRUE(t.contains(ano < 2015 ? QString::fromUtf8("Diseño hasta 2014") : QString::fromUtf8("Diseño desde 2015")));
        EXPECT_TRUE(Junto(t, "01", "10,01")) << t.toStdString();
        EXPECT_TRUE(Junto(t, "15", "150,15")) << t.toStdString();
        EXPECT_TRUE(Junto(t, "I", "150,15")) << t.toStdString();
        mostrados_.clear();
    }
}

// A return of the second period with every box n at n,50, a charge and a
// direct debit both marked and an amount to pay of 777,25.
RegistroBorrador202 Registro202(int ano) {
    RegistroBorrador202 r;
    InicializarRegistroBorrador202(r);
    r.Ano = ano;
    r.Periodo = 2;
    r.FechaInicio = 20150101;
    r.FechaEmision = 20151020;
    r.NIF = "B12345678";
    r.Nombre = "ALFA ASESORES SL";
    r.CNAE = "6920";
    r.Gravamen = "25";
    r.NRC = "NRC0000000000000000001";
    r.CCC = "ES76 2077 0024 0031 0257 5766";
    for (int n = 1; n <= 52; ++n)
        r.Casillas[size_t(n)] = n + 0.5;
    r.AIngresar = 777.25;
    r.AdeudoenCuenta = true;
    r.Domiciliacion = true;
    return r;
}

// One case a row: the printer, the boxes it prints and leaves out on each
// of its two pages, and the marks of elements 3 and 0 of Marcas (none for
// element 0 in the design of 2012).
struct Caso202 {
    const char* nombre;
    bool (*imprimir)(RegistroBorrador202);
    int ano;
    QList<int> impresas, omitidas;   // boxes on page 1
    QList<int> impresas2, omitidas2; // boxes on page 2
    const char* marca3;
    const char* marca0;
    bool conMarca0;
    const char* fondo2; // the background of page 2
};

class Borrador202 : public BorradoresInstalmentos, public ::testing::WithParamInterface<Caso202> {};

TEST_P(Borrador202, TheDesignsBoxesMarksAndPages) {
    const Caso202& c = GetParam();
    RegistroBorrador202 r = Registro202(c.ano);
    r.Marcas[0] = "*";
    r.Marcas[3] = "*";
    ASSERT_TRUE(c.imprimir(r));
    auto& p = const_cast<platform::ProyectoMaqueta&>(ProyectoRave());
    ASSERT_FALSE(p.informes.isEmpty());
    EXPECT_EQ(p.informes[0].paginas.size(), 2) << c.nombre;
    EXPECT_EQ(En(0, "EtiPeriodo"), "2P");
    // The start of the period as day/month/year, and no date line.
    EXPECT_EQ(En(0, "EtiFechaInicio"), "01/01/2015");
    for (int pagina : {0, 1})
        for (const char* l : {"EtiFecha", "EtiFechaPie"})
            EXPECT_EQ(En(pagina, l), "<sin componente>") << c.nombre << " " << l;
    for (int n : c.impresas)
        EXPECT_EQ(En(0, QString("EtiCasilla%1").arg(n)), QString("%1,50").arg(n)) << c.nombre << " box " << n;
    for (int n : c.omitidas)
        EXPECT_FALSE(En(0, QString("EtiCasilla%1").arg(n)).endsWith(",50")) << c.nombre << " box " << n;
    for (int n : c.impresas2)
        EXPECT_EQ(En(1, QString("EtiCasilla%1").arg(n)), QString("%1,50").arg(n))
            << c.nombre << " box " << n;
    for (int n : c.omitidas2)
        EXPECT_FALSE(En(1, QString("EtiCasilla%1").arg(n)).endsWith(",50"))
            << c.nombre << " box " << n;
    EXPECT_EQ(En(1, "EtiImporte"), "777,25") << c.nombre;
    EXPECT_EQ(En(0, c.marca3), "X") << c.nombre;
    EXPECT_EQ(En(0, c.marca0), c.conMarca0 ? "X" : "<sin componente>") << c.nombre;
    EXPECT_EQ(En(1, "EtiNRC"), "NRC0000000000000000001") << c.nombre;
    if (c.imprimir == ImprimirBorradorModelo202_15)
        EXPECT_EQ(En(1, "EtiFormaPago"),
                  QString::fromUtf8("Domiciliación")); // the later write wins
    else
        EXPECT_EQ(En(1, "EtiDomiciliacion"), "X") << c.nombre;
    if (c.imprimir == ImprimirBorradorModelo202_15) {
        EXPECT_EQ(DisenoBorrador202_15(r).Imagen, c.ano >= 2016 ? "I202_1_2016.JPG" : "I202_1.JPG");
        EXPECT_EQ(FondoPagina2Borrador202_15(r), c.fondo2);
    }
    ASSERT_EQ(textos_.size(), 1);
    EXPECT_TRUE(Junto(textos_.first(), "01", "1,50")) << textos_.first().toStdString();
    EXPECT_TRUE(textos_.first().contains("777,25")) << textos_.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Disenos, Borrador202,
                         ::testing::Values(Caso202{"202_12",
                                                   ImprimirBorradorModelo202_12,
                                                   2012,
                                                   {1, 9, 13, 34},
                                                   {10, 11, 12, 15, 35},
                                                   {},
                                                   {},
                                                   "EtiMarca3",
                                                   "EtiMarca0",
                                                   false,
                                                   "I202_2.JPG"},
                                           Caso202{"202_14",
                                                   ImprimirBorradorModelo202_14,
                                                   2014,
                                                   {1, 36, 42},
                                                   {41},
                                                   {},
                                                   {},
                                                   "EtiMarca3",
                                                   "EtiMarca0",
                                                   true,
                                                   "I202_2.JPG"},
                                           Caso202{"202_15",
                                                   ImprimirBorradorModelo202_15,
                                                   2015,
                                                   {1, 9, 18, 36, 40, 43, 49},
                                                   {19, 33, 34, 42, 52},
                                                   {19, 33, 34, 42, 50, 52},
                                                   {1, 18},
                                                   "EtiMarca7",
                                                   "EtiMarca4",
                                                   true,
                                                   "I202_2.JPG"},
                                           Caso202{"202_16",
                                                   ImprimirBorradorModelo202_15,
                                                   2016,
                                                   {1, 18, 36, 49},
                                                   {9, 43},
                                                   {19, 34, 42, 52},
                                                   {33},
                                                   "EtiMarca7",
                                                   "EtiMarca4",
                                                   true,
                                                   "I202_2_2016.JPG"}));

// The one-page form of the design of 2010.
struct CasoFormulario202 {
    const char* nombre;
    bool (*imprimir)(RegistroBorrador202);
    int ano;
    QList<int> impresas, omitidas;
    QList<int> marcas, sinMarca; // marks of the page
};

class Formulario202 : public BorradoresInstalmentos, public ::testing::WithParamInterface<CasoFormulario202> {};

TEST_P(Formulario202, TheBoxesMarksAndPaymentOfTheForm) {
    const CasoFormulario202& c = GetParam();
    RegistroBorrador202 r = Registro202(c.ano);
    r.Marcas[0] = "*";  // the page's mark 4
    r.Marcas[8] = "*";  // its mark 12
    r.Marcas[9] = "*";  // its mark 1
    r.GranEmpresa = true;
    ASSERT_TRUE(c.imprimir(r));
    auto& p = const_cast<platform::ProyectoMaqueta&>(ProyectoRave());
    ASSERT_FALSE(p.informes.isEmpty());
    EXPECT_EQ(p.informes[0].paginas.size(), 1) << c.nombre;
    EXPECT_EQ(En(0, "EtiPeriodo"), "2P");
    EXPECT_EQ(En(0, "EtiFechaInicio"), "01/01/2015");
    // The date of the return at the foot.
    EXPECT_EQ(En(0, "EtiFecha"), "20 de Octubre de 2015");
    for (int n : c.impresas)
        EXPECT_EQ(En(0, QString("EtiCasilla%1").arg(n)), QString("%1,50").arg(n)) << c.nombre << " box " << n;
    for (int n : c.omitidas)
        EXPECT_FALSE(En(0, QString("EtiCasilla%1").arg(n)).endsWith(",50")) << c.nombre << " box " << n;
    for (int m : c.marcas)
        EXPECT_EQ(En(0, QString("EtiMarca%1").arg(m)), "X") << c.nombre << " mark " << m;
    for (int m : c.sinMarca)
        EXPECT_NE(En(0, QString("EtiMarca%1").arg(m)), "X") << c.nombre << " mark " << m;
    EXPECT_EQ(En(0, "EtiAIngresar"), "777,25") << c.nombre;
    EXPECT_EQ(En(0, "EtiFormaPago"), "Adeudo en cuenta") << c.nombre; // a charge wins over a direct debit
    EXPECT_EQ(En(0, "EtiNRC"), "NRC0000000000000000001") << c.nombre;
    EXPECT_EQ(En(0, "EtiCCC"), "ES76 2077 0024 0031 0257 5766") << c.nombre;
    ASSERT_EQ(textos_.size(), 1);
    EXPECT_TRUE(Junto(textos_.first(), "01", "1,50")) << textos_.first().toStdString();
    EXPECT_TRUE(textos_.first().contains("777,25")) << textos_.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Disenos, Formulario202,
    ::testing::Values(CasoFormulario202{
        "202_10", ImprimirBorradorModelo202_10, 2011, {1, 7, 22, 23}, {24}, {1}, {4}}));

TEST_F(BorradoresInstalmentos, Return310) {
    RegistroBorrador310 r;
    InicializarRegistroBorrador310(r);
    r.Ano = 2013;
    r.Periodo = 4;
    r.NIF = "12345678Z";
    r.Nombre = "RUIZ GÓMEZ, PEDRO";
    r.Epigrafes = {"6731", "", "", ""};
    r.Actividades = {"TAXI", "", "", ""};
    r.ACuenta = {600, 0, 0, 0, 400, 0, 0, 0};
    r.Casillas = {1000, 0, 0, 0, 1000, 1200, -200, 0, -200, 0, 0, -200};
    r.ACompensar = 200;
    r.AIngresar = 0;
    r.AdeudoenCuenta = true;
    r.CCC = "2077.0024.00.3102575766";
    ASSERT_TRUE(ImprimirBorradorModelo310(r));
    EXPECT_EQ(En(0, "EtiPeriodo"), "4");
    EXPECT_EQ(En(0, "EtiACuenta5"), "400,00");
    EXPECT_EQ(En(0, "EtiActividad1"), "TAXI");
    EXPECT_EQ(En(0, "EtiACompensar"), "200,00");
    // Nothing to pay: neither payment mark, nor the amount.
    EXPECT_EQ(En(0, "EtiEfectivo"), QString());
    EXPECT_EQ(En(0, "EtiAdeudo"), QString());
    EXPECT_EQ(En(0, "EtiCCC"), QString());
    EXPECT_EQ(En(0, "EtiAIngresar"), QString());
    ASSERT_EQ(textos_.size(), 1);
    EXPECT_TRUE(Junto(textos_.first(), "12", "-200,00")) << textos_.first().toStdString();
    EXPECT_TRUE(Junto(textos_.first(), "01", "1.000,00")) << textos_.first().toStdString();
}

} // namespace
