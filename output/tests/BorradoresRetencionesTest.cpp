#include "AyudaBorradores.h"

#include "app/Plantilla.h"
#include "output/BorradoresRetenciones.h"
#include "platform/testsupport/Pdf.h"
#include "platform/testsupport/ServidorSmtp.h"

#include <QJsonArray>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Borradores : public pruebas::FicherosBorrador {
protected:
    void SetUp() override {
        FicherosBorrador::SetUp();
        anteriorImpresion_ = InstalarImpresionRave([this](const TTrabajoImpresion& t, QString*) {
            trabajos_.append(t);
            return true;
        });
    }
    void TearDown() override {
        FicherosBorrador::TearDown();
        InstalarImpresionRave(anteriorImpresion_);
    }
    QString Pdf(const QString& nombre) { return QDir(dir_.path()).filePath(nombre + ".PDF"); }

    TImprimirRave anteriorImpresion_;
    QList<TTrabajoImpresion> trabajos_;
};

// The line of the PDF's text that holds `ancla` has `valor` right after it
// (blanks between), as a value written in the box of that number reads.
void ValorEnSuSitio(const QString& texto, const QString& ancla, const QString& valor) {
    // An empty anchor: a line that is the value alone (a heading).
    const QRegularExpression re(ancla.isEmpty() ? "^\\s*" + QRegularExpression::escape(valor) + "\\s*$" :
                                QRegularExpression::escape(ancla) + "\\s+" +
                                QRegularExpression::escape(valor) + "(\\s|$)");
    bool hallado = false;
    for (const QString& l : texto.split('\n'))
        hallado = hallado || re.match(l).hasMatch();
    EXPECT_TRUE(hallado) << ancla.toStdString() << " -> " << valor.toStdString() << "\n"
                         << texto.toStdString();
}

struct Caso {
    const char* nombre;
    std::function<bool(const QString& carpeta, const QString& fichero)> imprimir;
    QStringList cabeceras;
    QList<QPair<QString, QString>> valores; // anchor, value
};

// Prints the draft `r` with `imprimir` into the PDF `fichero` of `carpeta`.
template <class R>
std::function<bool(const QString&, const QString&)> EnPdf(R r, bool (*imprimir)(R)) {
    return [r, imprimir](const QString& carpeta, const QString& fichero) {
        R s = r;
        s.ModoImpresion = miGrabarPDF;
        s.RutaGrabacion = carpeta;
        s.FicheroGrabacion = fichero;
        return imprimir(s);
    };
}

// A draft of `ano` and `periodo` paid in cash that names an account as well,
// filled but not output.
template <class R> R EnEfectivoConCuenta(void (*inicializar)(R&), int ano, int periodo) {
    R r;
    inicializar(r);
    r.Ano = ano;
    r.Periodo = periodo;
    r.Efectivo = true;
    r.CCC = "ES7620770024003102575766";
    r.ModoImpresion = miInicializar;
    return r;
}

RegistroBorrador111 Registro111(bool nueva) {
    RegistroBorrador111 r;
    InicializarRegistroBorrador111(r);
    r.Ano = nueva ? 2016 : 2010;
    r.Periodo = 2;
    r.Fecha = 20160718;
    r.NIF = "B12345674";
    r.Nombre = "TALLERES LÓPEZ S.L.";
    r.Poblacion = "Zaragoza";
    for (int j = 1; j <= 10; ++j) {
        r.Perceptores[size_t(j - 1)] = j;
        r.Bases[size_t(j - 1)] = 1000.0 * j + 0.5;
        r.Retenciones[size_t(j - 1)] = 100.0 * j + 0.25;
    }
    r.TotalRetenciones = 5502.25;
    r.ADeducir = 2.25;
    r.AIngresar = 5500;
    r.AdeudoenCuenta = true;
    r.CCC = "ES9121000418450200051332";
    r.Complementaria = true;
    r.Justificante = "1110123456789";
    r.NuevaVersion = nueva;
    return r;
}

} // namespace

// Every design of the four drafts, to PDF: the form's headings and every
// value beside its box number.
TEST_F(Borradores, CadaDisenoAPdfConSusValores) {
    // The drafts name only the fields they fill; the rest keep their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    const QList<Caso> casos = {
        {"111 desde 2011", EnPdf(Registro111(true), ImprimirBorradorModelo111),
         {"Agencia Tributaria", "Retenciones e ingresos a cuenta. Rendimientos del trabajo",
          "Diseño desde 2011", "Borrador", "Liquidación"},
         {{"", "111"}, {"NIF", "B12345674"}, {"Ejercicio", "2016"}, {"Período", "2T"},
          {"[01]", "1"}, {"[02]", "1.000,50"}, {"[03]", "100,25"},
          {"[25]", "9"}, {"[26]", "9.000,50"}, {"[27]", "900,25"},
          {"[28]", "5.502,25"}, {"[29]", "2,25"}, {"[30]", "5.500,00"}, {"[I]", "5.500,00"},
          {"Adeudo en cuenta", "X"}, {"de la cuenta", "ES9121000418450200051332"},
          {"Complementaria", "X"}, {"declaración anterior", "1110123456789"},
          {"Lugar y fecha", "Zaragoza, a 18 de Julio de 2016"}}},
        {"110 hasta 2010", EnPdf(Registro111(false), ImprimirBorradorModelo111),
         {"Retenciones e ingresos a cuenta del Impuesto sobre la Renta", "Diseño hasta 2010"},
         {{"", "110"}, {"Ejercicio", "2010"}, {"[13]", "5"}, {"[14]", "5.000,50"},
          {"[15]", "500,25"}, {"[30]", "5.500,00"}}},
        {"115",
         EnPdf(RegistroBorrador115{.Ano = 2024, .Periodo = 3, .Fecha = 20241020, .CodAdmin = 28600,
                                   .NIF = "12345678Z", .Nombre = "GARCÍA PÉREZ, ANA", .Via = "CL",
                                   .Domicilio = "MAYOR", .Numero = "12", .Escalera = "B", .Piso = "3",
                                   .Puerta = "IZ", .Telefono = "976123456", .Poblacion = "HUESCA",
                                   .Provincia = "HUESCA", .Postal = 22001, .Perceptores = 2,
                                   .Base = 12000, .Retenciones = 2280, .ADeducir = 80, .AIngresar = 2200,
                                   .AdeudoenCuenta = true, .CCC = "ES7620770024003102575766"},
               ImprimirBorradorModelo115),
         {"Retenciones e ingresos a cuenta. Rentas o rendimientos",
          "procedentes del arrendamiento o subarrendamiento", "Domicilio", "Liquidación"},
         {{"NIF", "12345678Z"}, {"Ejercicio", "2024"}, {"Período", "3T"}, {"Código", "28600"},
          {"Vía pública", "CL"}, {"Nombre de la vía pública", "MAYOR"}, {"Número", "12"},
          {"Esc.", "B"}, {"Piso", "3"}, {"Puerta", "IZ"}, {"Teléfono", "976123456"},
          {"Código postal", "22001"}, {"Municipio", "HUESCA"}, {"Provincia", "HUESCA"},
          {"[01]", "2"}, {"[02]", "12.000,00"}, {"[03]", "2.280,00"}, {"[04]", "80,00"},
          {"[05]", "2.200,00"}, {"[I]", "2.200,00"}, {"Adeudo en cuenta", "X"},
          {"de la cuenta", "ES7620770024003102575766"}, {"Lugar y fecha", "20 de Octubre de 2024"}}},
        {"123 nuevo",
         EnPdf(RegistroBorrador123{.Ano = 2019, .Periodo = 12, .Fecha = 20200115, .NIF = "A58818501",
                                   .Nombre = "INVERSIONES DEL EBRO S.A.", .Poblacion = "Logroño",
                                   .Perceptores = 14, .Base = 45000.10, .Retencion = 8550.02,
                                   .Ingresos = 100, .Regularizacion = -12.5, .TotalRetenciones = 8437.52,
                                   .AIngresar = 8437.52, .Efectivo = true, .Mensual = true,
                                   .NuevaVersion = true},
               ImprimirBorradorModelo123),
         {"rendimientos del capital mobiliario", "Diseño desde 2015"},
         {{"Período", "12"}, {"[01]", "14"}, {"[02]", "45.000,10"}, {"[03]", "8.550,02"},
          {"[04]", "100,00"}, {"[05]", "-12,50"}, {"[06]", "8.437,52"}, {"[08]", "8.437,52"},
          {"[I]", "8.437,52"}, {"Efectivo", "X"}, {"Lugar y fecha", "Logroño, a 15 de Enero de 2020"}}},
        {"123 anterior",
         EnPdf(RegistroBorrador123{.Ano = 2013, .Periodo = 1, .Fecha = 20130420, .NIF = "A58818501",
                                   .Perceptores = 1, .Base = 100, .Retencion = 21, .TotalRetenciones = 21,
                                   .AIngresar = 21, .Efectivo = true},
               ImprimirBorradorModelo123),
         {"Diseño hasta 2014"},
         {{"Período", "1T"}, {"[01]", "1"}, {"[03]", "21,00"}, {"[08]", "21,00"}}},
        {"216 nuevo",
         EnPdf(RegistroBorrador216{.Ano = 2021, .Periodo = 2, .Fecha = 20210705, .Mensual = true,
                                   .NIF = "N0012345F", .Nombre = "NON RESIDENT LTD", .Casilla1 = 3,
                                   .Casilla2 = 30000, .Casilla3 = 5700, .Casilla4 = 1, .Casilla5 = 800,
                                   .Casilla6 = 200, .AIngresar = 5500, .AdeudoenCuenta = true,
                                   .CCC = "ES1000492352082414205416", .NuevaVersion = true},
               ImprimirBorradorModelo216),
         {"Impuesto sobre la Renta de no Residentes.", "Diseño desde 2015"},
         {{"Período", "2"}, {"[01]", "3"}, {"[02]", "30.000,00"}, {"[03]", "5.700,00"},
          {"[04]", "1"}, {"[05]", "800,00"}, {"[06]", "200,00"}, {"[07]", "5.500,00"},
          {"[I]", "5.500,00"}, {"Adeudo en cuenta", "X"}, {"Lugar y fecha", "5 de Julio de 2021"}}},
        {"216 anterior",
         EnPdf(RegistroBorrador216{.Ano = 2012, .Periodo = 4, .Fecha = 20130118, .Casilla1 = 2,
                                   .Casilla2 = 1000, .Casilla3 = 240, .AIngresar = 240, .Efectivo = true},
               ImprimirBorradorModelo216),
         {"Diseño hasta 2014"},
         {{"Período", "4"}, {"[01]", "2"}, {"[03]", "240,00"}, {"[07]", "240,00"}, {"Efectivo", "X"}}},
    };
#pragma GCC diagnostic pop
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString fichero = QString(c.nombre).replace(' ', '_');
        ASSERT_TRUE(c.imprimir(dir_.path(), fichero)) << dialogos_.avisos().join("; ").toStdString();
        const QString pdf = Pdf(fichero);
        EXPECT_EQ(pruebas::PaginasPdf(pdf), 1);
        const QString texto = pruebas::TextoPdf(pdf);
        for (const QString& cab : c.cabeceras)
            EXPECT_TRUE(texto.contains(cab)) << cab.toStdString() << "\n" << texto.toStdString();
        for (const auto& [ancla, valor] : c.valores)
            ValorEnSuSitio(texto, ancla, valor);
        if (qEnvironmentVariableIsSet("QBX_BORRADORES"))
            QFile::copy(pdf, QDir(qEnvironmentVariable("QBX_BORRADORES")).filePath(fichero + ".PDF"));
    }
    EXPECT_TRUE(dialogos_.avisos().isEmpty()) << dialogos_.avisos().join("; ").toStdString();
}

TEST_F(Borradores, Modelo111o110SegunAnoYMes) {
    RegistroBorrador111 r = Registro111(false);
    r.ModoImpresion = miInicializar; // filled, not output
    ASSERT_TRUE(ImprimirBorradorModelo111(r));
    EXPECT_EQ(Texto("Modelo"), "110");
    r.Ano = 2011;
    ImprimirBorradorModelo111(r);
    EXPECT_EQ(Texto("Modelo"), "111");
    r.Ano = 2010;
    r.Mensual = true;
    r.Periodo = 3;
    ImprimirBorradorModelo111(r);
    EXPECT_EQ(Texto("Modelo"), "111");
    EXPECT_EQ(Texto("EtiPeriodo"), "03");
    // Only nine lines print; a zero line stays blank.
    r.Perceptores[4] = 0;
    ImprimirBorradorModelo111(r);
    EXPECT_EQ(Texto("EtiPerceptores5"), "");
    EXPECT_EQ(Texto("EtiPercepciones9"), "9.000,50");
    EXPECT_EQ(Texto("EtiPerceptores10"), "<sin componente>");
    EXPECT_TRUE(dialogos_.avisos().isEmpty());
}

TEST_F(Borradores, Modelo115EnEfectivoSinImporte) {
    RegistroBorrador115 r = EnEfectivoConCuenta(InicializarRegistroBorrador115, 2024, 1);
    ImprimirBorradorModelo115(r);
    EXPECT_EQ(Texto("EtiEfectivo"), "X");
    EXPECT_EQ(Texto("EtiCCC"), "");
    EXPECT_EQ(Texto("EtiAIngresar"), "0,00");
    EXPECT_EQ(Texto("EtiBase"), "");
    EXPECT_EQ(Texto("EtiPostal"), "00000");
    r.AdeudoenCuenta = true; // debit without an amount: neither mark
    r.Efectivo = false;
    ImprimirBorradorModelo115(r);
    EXPECT_EQ(Texto("EtiEfectivo"), "");
    EXPECT_EQ(Texto("EtiAdeudo"), "");
    // A direct debit with an amount is neither cash nor a charge to an
    // account: the draft marks no box (it showed cash).
    r.AdeudoenCuenta = false;
    r.AIngresar = 1900;
    ImprimirBorradorModelo115(r);
    EXPECT_EQ(Texto("EtiEfectivo"), "");
    EXPECT_EQ(Texto("EtiAdeudo"), "");
}

TEST_F(Borradores, Modelo123NegativoY216PeriodoSinT) {
    RegistroBorrador123 r = EnEfectivoConCuenta(InicializarRegistroBorrador123, 2020, 4);
    ImprimirBorradorModelo123(r);
    EXPECT_EQ(Texto("EtiNegativa"), "X");
    EXPECT_EQ(Texto("EtiResultado"), "0,00");
    EXPECT_EQ(Texto("EtiAIngresar"), "0,00");
    EXPECT_EQ(Texto("EtiEfectivo"), "");
    EXPECT_EQ(Texto("EtiCCC"), "");
    RegistroBorrador216 s;
    InicializarRegistroBorrador216(s);
    s.Periodo = 2;
    s.Mensual = true;
    s.ModoImpresion = miInicializar;
    ImprimirBorradorModelo216(s);
    EXPECT_EQ(Texto("EtiPeriodo"), "2");
    EXPECT_EQ(Texto("EtiIngresar"), "0,00");
    EXPECT_EQ(Texto("EtiIngresar2"), "");
}

TEST_F(Borradores, CopiasComoDiceElRegistro) {
    RegistroBorrador115 r;
    InicializarRegistroBorrador115(r);
    EXPECT_EQ(r.Copias, 1);
    EXPECT_EQ(r.ModoImpresion, miPantalla);
    r.Ano = 2024;
    r.Copias = 3;
    ASSERT_TRUE(ImprimirBorradorModelo115(r));
    ASSERT_EQ(mostrados_.size(), 3); // three viewer windows, one per copy
    EXPECT_EQ(mostrados_[0].TipoPreview, 1);
    r.Copias = 0;
    ImprimirBorradorModelo115(r);
    EXPECT_EQ(mostrados_.size(), 3);
    r.Copias = 2;
    r.ModoImpresion = miImpresora;
    ImprimirBorradorModelo115(r);
    EXPECT_EQ(trabajos_.size(), 2); // two print jobs
    r.ModoImpresion = miPDF;
    r.Copias = 1;
    ImprimirBorradorModelo115(r);
    ASSERT_EQ(mostrados_.size(), 4);
    EXPECT_EQ(mostrados_[3].TipoPreview, 3);
    EXPECT_TRUE(mostrados_[3].FicheroPDF.endsWith("TPDF.PDF"));
}

TEST_F(Borradores, SinFormatoOPdfNoEscribibleSeAvisa) {
    app_->RutaRaiz = "/no-hay-instalacion";
    RegistroBorrador216 r;
    InicializarRegistroBorrador216(r);
    EXPECT_FALSE(ImprimirBorradorModelo216(r));
    ASSERT_EQ(dialogos_.avisos().size(), 1);
    EXPECT_TRUE(dialogos_.avisos()[0].contains("MODELO216_2.MAQ")) << dialogos_.avisos()[0].toStdString();
    EXPECT_TRUE(mostrados_.isEmpty());
    app_->RutaRaiz = "/install";
    r.ModoImpresion = miGrabarPDF;
    r.RutaGrabacion = dir_.filePath("no-existe"); // not created for the user
    r.FicheroGrabacion = "M216";
    EXPECT_FALSE(ImprimirBorradorModelo216(r));
    EXPECT_EQ(dialogos_.avisos().size(), 2);
    EXPECT_FALSE(QFile::exists(dir_.filePath("no-existe/M216.PDF")));
}

// The installed layouts (Windows-1252, CR LF) read as the repository's.
TEST_F(Borradores, FormatosInstalados) {
    const QString raiz = dir_.filePath("raiz");
    const TResultadoPlantilla t = InstalarPlantilla(QString(QBX_SOURCE_DIR) + "/install", raiz);
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    app_->DiscoPrograma = dir_.path();
    app_->RutaRaiz = "/raiz";
    RegistroBorrador115 r;
    InicializarRegistroBorrador115(r);
    r.Nombre = "MUÑOZ";
    r.ModoImpresion = miGrabarPDF;
    r.RutaGrabacion = dir_.path();
    r.FicheroGrabacion = "instalado";
    ASSERT_TRUE(ImprimirBorradorModelo115(r));
    const QString texto = pruebas::TextoPdf(Pdf("instalado"));
    EXPECT_TRUE(texto.contains("procedentes del arrendamiento o subarrendamiento"));
    EXPECT_TRUE(texto.contains("MUÑOZ"));
}

// Three copies by mail are three mails, each with the draft's PDF.
TEST_F(Borradores, CopiasPorCorreo) {
    pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NE(servidor.Puerto(), 0) << "python3-aiosmtpd is required (scripts/deps)";
    app_->ServidorSMTP = "127.0.0.1";
    app_->PuertoSMTP = servidor.Puerto();
    app_->OrigenSMTP = "asesoria@example.com";
    app_->DiscoLocal = dir_.path();
    app_->RutaRaiz = "/install";
    app_->DiscoPrograma = QBX_SOURCE_DIR;
    RegistroBorrador123 r;
    InicializarRegistroBorrador123(r);
    r.Ano = 2024;
    r.Periodo = 1;
    r.NuevaVersion = true;
    r.ModoImpresion = miMail;
    r.Copias = 3;
    r.eMail = "cliente@example.com";
    r.Asunto = "Modelo 123. Primer trimestre Ejercicio 2024";
    r.Mensaje = "Adjunto el borrador.";
    ASSERT_TRUE(ImprimirBorradorModelo123(r)) << dialogos_.avisos().join("; ").toStdString();
    for (int n = 1; n <= 3; ++n) {
        const QJsonObject m = servidor.Mensaje(n);
        EXPECT_EQ(m["asunto"].toString(), r.Asunto) << n;
        ASSERT_EQ(m["adjuntos"].toArray().size(), 1) << n;
        EXPECT_EQ(m["adjuntos"].toArray().at(0).toObject()["nombre"].toString(), "Modelo123.PDF");
    }
    EXPECT_EQ(servidor.Recibidos(), 3);
    // The PDF lies in the product's TEMP folder of the local disk.
    EXPECT_TRUE(QFile::exists(dir_.filePath("install/QBXIMP/TEMP/Modelo123.PDF")));
}
