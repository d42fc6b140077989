// The certificates of a stored return 190 declaration (its lines written
// into table 71 of the installation's catalogue), on the set's SQLite
// database and on Firebird: the lines of each perceptor gathered into one
// certificate per kind, all of them in one PDF, each to the printer, each
// mailed to its perceptor through the local SMTP server.

#include "returns/withholding/CertificadosModelo190.h"

#include "output/InformeRave.h"
#include "platform/testsupport/Pdf.h"
#include "returns/withholding/tests/CorreoPrueba.h"
#include "returns/withholding/tests/VentanaRetencionesPrueba.h"

#include <QJsonArray>

namespace {

using namespace pruebas;

// Checks how declaration lines are gathered into certificates and where those go. The fixture
// prepares the tables, the company's representative and a recorder in place of the PDF viewer;
// Linea then stores rows under the key that Declaracion names. The number given to
// ImprimirCertificados190 picks the outlet: 23 shows one PDF, 22 prints and 24 mails. Results are
// read from the returned structure and from the recorder, the print handler or the SMTP server.
template <typename M> class Certificados190 : public TPruebaRetenciones<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaRetenciones<M>::SetUp());
        for (int f : {kFicheroMaestro190, kFicheroLineas190})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), f));
        // The name must be stored before printing, since the first test looks for it in the text
        // of the PDF.
        ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {kEmpresaTrimestral}, {"NOMREP"},
                                                           {"GARCIA PEREZ JUAN"}));
        ObtenerAplicacion()->RutaTemporalesC = this->carpeta.filePath("TMP");
        visor = std::make_unique<VisorRegistrado>();
    }
    void TearDown() override {
        // Destroying the recorder reinstalls the viewer that was there before, while the base's
        // environment still stands.
        visor.reset();
        TPruebaRetenciones<M>::TearDown();
    }
    // A line of the 2015 declaration of company 12.
    void Linea(int lin, const QString& nif, const QString& nombre, const QString& cla, int subcla, int dev,
               double perdin, double retdin, double valesp = 0, const QString& nifrep = {}) {
        // The key holds the line number but not the NIF, so repeated NIFs are accepted and the
        // grouping is left to the code under test.
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            kFicheroLineas190, {190, 2015, 1, kEmpresaTrimestral, lin},
            {"NIF", "NIFREP", "NOM", "CLA", "SUBCLA", "DEV", "PERDIN", "RETDIN", "VALESP", "GAS"},
            {nif, nifrep, nombre, cla, subcla, dev, perdin, retdin, valesp, 10.0}));
    }
    static TDeclaracion190 Declaracion() { return {2015, 1, kEmpresaTrimestral, 20160125}; }

    std::unique_ptr<VisorRegistrado> visor;
};

TYPED_TEST_SUITE(Certificados190, MotoresSetYFirebird, NombresMotores);

// Six rows give four certificates: the three rows of 12345678Z, keys A and L, share one, and the H
// row and the two K rows have one each.
TYPED_TEST(Certificados190, EveryPerceptorInOnePdf) {
    this->Linea(1, "12345678Z", "EMPLEADO UNO", "A", 0, 0, 1000, 150);
    this->Linea(2, "12345678Z", "EMPLEADO UNO", "A", 0, 2013, 200, 30); // arrears
    this->Linea(3, "12345678Z", "EMPLEADO UNO", "L", 1, 0, 40, 0, 5);   // exempt allowance
    this->Linea(4, "B11111111", "ESTUDIO SL", "H", 3, 0, 500, 75);
    this->Linea(5, "", "PREMIADO", "K", 3, 0, 800, 160, 0, "33333333P"); // only the representative's NIF
    this->Linea(6, "44444444A", "VECINO", "K", 2, 0, 90, 17.1);
    const TResultadoCertificados190 r = ImprimirCertificados190(this->Declaracion(), 23);
    EXPECT_EQ(r.Certificados, 4);
    EXPECT_FALSE(r.Cancelado);
    ASSERT_EQ(this->visor->mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    // The recorder keeps the whole viewer request, so the file name, the preview type and the name
    // offered for saving can be checked as well as the pages.
    EXPECT_EQ(QFileInfo(this->visor->mostrados[0].FicheroPDF).fileName(), "TEMP_CERTI.PDF");
    EXPECT_EQ(this->visor->mostrados[0].TipoPreview, 3);
    EXPECT_EQ(this->visor->mostrados[0].NombreDocumentoGrabar, "Certificado_Retenciones");
    EXPECT_EQ(PaginasPdf(this->visor->mostrados[0].FicheroPDF), 4);
    const QString t = this->visor->textos[0];
    // 45,00 is not stored in any row: it is the exempt allowance's 40 in PERDIN plus its 5 in
    // VALESP.
    for (const char* v : {"EMPLEADO UNO", "1.000,00", "150,00", "2013", "200,00", "45,00", "ESTUDIO SL", "500,00",
                          "33333333P", "PREMIADO", "800,00", "VECINO", "17,10", "GARCIA PEREZ JUAN", "Enero"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    // In NIF order: the representative's tax id first, then 1..., 4..., B...
    EXPECT_LT(t.indexOf("PREMIADO"), t.indexOf("EMPLEADO UNO"));
    EXPECT_LT(t.indexOf("VECINO"), t.indexOf("ESTUDIO SL"));
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    QFile::remove(QDir::temp().filePath("qbx_certificados190.pdf"));
    QFile::copy(this->visor->mostrados[0].FicheroPDF, QDir::temp().filePath("qbx_certificados190.pdf"));
}

// Five earlier accrual years: the fifth shares the last slot, which then
// bears the fifth year; one perceptor's certificate is shown as it is made.
TYPED_TEST(Certificados190, TheFifthArrearsYearSharesTheLastSlot) {
    // Accrual years 2009 to 2013 with amounts 100 to 500. The first three years take a slot each;
    // 2012 (400) and 2013 (500) meet in the fourth.
    for (int i = 0; i < 5; ++i)
        this->Linea(i + 1, "12345678Z", "EMPLEADO", "B", 0, 2009 + i, 100 * (i + 1), 0);
    // A second perceptor in the same declaration shows that the NIF passed below really filters.
    this->Linea(9, "99999999R", "OTRO", "A", 0, 0, 1, 0);
    const TResultadoCertificados190 r = ImprimirCertificados190(this->Declaracion(), 23, "12345678Z");
    EXPECT_EQ(r.Certificados, 1);
    ASSERT_EQ(this->visor->mostrados.size(), 1);
    EXPECT_EQ(PaginasPdf(this->visor->mostrados[0].FicheroPDF), 1);
    const QString t = this->visor->textos[0];
    EXPECT_TRUE(t.contains("2013")) << t.toStdString();
    // The later year replaced 2012 as the label of the shared slot, while the amounts were added.
    EXPECT_FALSE(t.contains("2012")) << t.toStdString();
    EXPECT_TRUE(t.contains("900,00")) << t.toStdString(); // 400 + 500 in the fourth slot
    EXPECT_FALSE(t.contains("OTRO"));
}

TYPED_TEST(Certificados190, EachCertificateToThePrinterAsItsPerceptorEnds) {
    QList<TTrabajoImpresion> trabajos;
    // The handler is global and holds a reference to the local list, so the previous one must be
    // back before this test returns. That is why the results are checked after the restore, and
    // with EXPECT, which does not leave the function.
    const TImprimirRave anterior = InstalarImpresionRave([&](const TTrabajoImpresion& t, QString*) {
        trabajos.append(t);
        // Returning true reports the job as printed.
        return true;
    });
    this->Linea(1, "12345678Z", "UNO", "A", 0, 0, 1000, 150);
    this->Linea(2, "22222222J", "DOS", "G", 0, 0, 500, 75);
    const TResultadoCertificados190 r = ImprimirCertificados190(this->Declaracion(), 22);
    InstalarImpresionRave(anterior);
    EXPECT_EQ(r.Certificados, 2);
    // One job per certificate, unlike the preview, which joins them in one file.
    EXPECT_EQ(trabajos.size(), 2);
    EXPECT_TRUE(this->visor->mostrados.isEmpty());
}

TYPED_TEST(Certificados190, EachPerceptorMailedToItsOwnAddress) {
    ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NO_FATAL_FAILURE(UsarServidorCorreo(servidor, this->carpeta.path()));
    // This company supplies the address for 12345678Z; 22222222J is left without one on purpose.
    ASSERT_NO_FATAL_FAILURE(EmpresaDestinataria(901, "12345678Z", "UNO", "uno@example.com"));
    this->Linea(1, "12345678Z", "UNO", "A", 0, 0, 1000, 150);
    this->Linea(2, "12345678Z", "UNO", "G", 0, 0, 300, 45); // two certificates, two mails
    this->Linea(3, "22222222J", "DOS", "A", 0, 0, 500, 75);
    const TResultadoCertificados190 r = ImprimirCertificados190(this->Declaracion(), 24);
    EXPECT_EQ(r.SinDireccion, QStringList{"22222222J - DOS"});
    EXPECT_TRUE(r.Fallidos.isEmpty());
    // Three certificates could be made, but the one without an address is not counted.
    EXPECT_EQ(r.Certificados, 2);
    // Messages are numbered from 1, so this is the second and last of the two.
    const QJsonObject m = servidor.Mensaje(2);
    EXPECT_EQ(m["para"].toArray().at(0).toString(), "uno@example.com");
    EXPECT_EQ(m["adjuntos"].toArray().at(0).toObject()["nombre"].toString(), "CertificadoRetenciones.PDF");
    EXPECT_EQ(servidor.Recibidos(), 2);
}

} // namespace
