/*
 * Fills records of return 130, prints their drafts and checks both the labels of the layout and
 * the text of the resulting PDF. The cases sit on either side of the change of design between 2014
 * and 2015. Every test starts from Registro and then changes the fields it is about. Showing a
 * draft adds to mostrados_ and textos_ alike, so a test that prints again must empty both.
 */
#include "AyudaBorradores.h"

#include "output/Borrador130.h"
#include "platform/testsupport/Pdf.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Borrador130 : public pruebas::FicherosBorrador {
protected:
    // Texts are kept in the order of showing, so takeFirst() gives the oldest draft not yet
    // examined.
    void AlMostrar(const TDatosVisorPDF& d) override {
        textos_.append(pruebas::TextoPdf(d.FicheroPDF));
    }
    static RegistroBorrador130 Registro(int ano) {
        RegistroBorrador130 r;
        InicializarRegistroBorrador130(r);
        r.Ano = ano;
        r.Periodo = 2;
        r.NIF = "12345678Z";
        r.Nombre = "RUIZ GÓMEZ, PEDRO";
        // Box n is stored at n - 1 and its value tells its number: box 1 holds 100.01, box 19
        // holds 1900.19. Box 10 is zero to show that an empty box prints nothing.
        for (int n = 1; n <= 19; ++n)
            r.Casilla[size_t(n - 1)] = n == 10 ? 0 : 100.0 * n + 0.01 * n;
        r.AIngresar = 1900.19;
        return r;
    }

    QStringList textos_;
};

} // namespace

TEST_F(Borrador130, AmbosDisenosEnPantalla) {
    for (int ano : {2014, 2015}) {
        SCOPED_TRACE(ano);
        RegistroBorrador130 r = Registro(ano);
        r.FormadePago = 2;
        r.AdeudoenCuenta = true;
        // Account and IBAN are both filled, so the label EtiCCC shows which of them each design
        // picks.
        r.CCC = "20770024003102575766";
        r.IBAN = "ES7620770024003102575766";
        ASSERT_TRUE(ImprimirBorradorModelo130(r));
        ASSERT_EQ(mostrados_.size(), 1);
        const QString t = textos_.takeFirst();
        if (qEnvironmentVariableIsSet("QBX_BORRADORES"))
            QFile::copy(mostrados_[0].FicheroPDF, QDir(qEnvironmentVariable("QBX_BORRADORES"))
                                                      .filePath(QString("130_%1.PDF").arg(ano)));
        mostrados_.clear();
        EXPECT_TRUE(t.contains("Pago fraccionado. Autoliquidación"));
        EXPECT_TRUE(t.contains(ano < 2015 ? "Diseño hasta 2014" : "Diseño desde 2015"));
        // Ties the amount to its box: nothing but white space may stand between the bracketed
        // number and the value.
        EXPECT_TRUE(QRegularExpression("\\[01\\]\\s+100,01\\s").match(t).hasMatch()) << t.toStdString();
        EXPECT_TRUE(QRegularExpression("\\[19\\]\\s+1.900,19\\s").match(t).hasMatch());
        for (int n : {1, 7, 12, 19})
            EXPECT_TRUE(t.contains(QString("[%1]").arg(n, 2, 10, QChar('0')))) << n;
        EXPECT_TRUE(t.contains("1.900,19"));
        EXPECT_EQ(Texto("EtiCasilla10"), "");
        EXPECT_EQ(Texto("EtiPeriodo"), ano < 2015 ? "2" : "2T");
        EXPECT_EQ(Texto("EtiCCC"), ano < 2015 ? "20770024003102575766" : "ES7620770024003102575766");
    }
}

TEST_F(Borrador130, FormaDePagoSegunElDiseno) {
    // 2014: the 2015 fields are ignored.
    RegistroBorrador130 r = Registro(2014);
    // Would mean a debit in 2015. The 2014 design goes by AdeudoenCuenta, left unset here, and so
    // marks cash.
    r.FormadePago = 2;
    r.ModoImpresion = miInicializar;
    ImprimirBorradorModelo130(r);
    EXPECT_EQ(Texto("EtiEfectivo"), "X");
    EXPECT_EQ(Texto("EtiAdeudo"), "");
    EXPECT_EQ(Texto("EtiCCC"), "");
    // 2015, negative and debit: the mark and the IBAN, no way of payment.
    r = Registro(2015);
    r.Negativa = true;
    r.FormadePago = 2;
    r.IBAN = "ES7620770024003102575766";
    r.ModoImpresion = miInicializar;
    ImprimirBorradorModelo130(r);
    EXPECT_EQ(Texto("EtiNegativa"), "X");
    EXPECT_EQ(Texto("EtiCCC"), "ES7620770024003102575766");
    EXPECT_EQ(Texto("EtiFormaPago"), "");
    r.Negativa = false;
    r.FormadePago = 3;
    ImprimirBorradorModelo130(r);
    EXPECT_EQ(Texto("EtiFormaPago"), "Domiciliación");
    // A zero result still prints the currency's zero.
    r.AIngresar = 0;
    ImprimirBorradorModelo130(r);
    EXPECT_EQ(Texto("EtiAIngresar"), "0,00");
    EXPECT_TRUE(dialogos_.avisos().isEmpty()) << dialogos_.avisos().join(";").toStdString();
}

TEST_F(Borrador130, GrabarPdfNoHaceNadaYCopiasCero) {
    RegistroBorrador130 r = Registro(2015);
    r.ModoImpresion = miGrabarPDF;
    EXPECT_TRUE(ImprimirBorradorModelo130(r));
    EXPECT_TRUE(mostrados_.isEmpty());
    // No work folder either: the mode returns true before anything is written.
    EXPECT_FALSE(QDir(dir_.filePath("TMP")).exists());
    r.ModoImpresion = miPantalla;
    r.Copias = 0;
    ImprimirBorradorModelo130(r);
    EXPECT_TRUE(mostrados_.isEmpty());
}
