// The certificates of a stored return 184 declaration (its members written
// into table 162 of the installation's catalogue), on the set's SQLite
// database and on Firebird: one page per member in NIF order in one PDF,
// the amounts by key and subkey, and each page mailed to its member.

#include "returns/withholding/CertificadosModelo184.h"

#include "platform/testsupport/Pdf.h"
#include "returns/withholding/tests/CorreoPrueba.h"
#include "returns/withholding/tests/VentanaRetencionesPrueba.h"

#include <QJsonArray>

namespace {

using namespace pruebas;

// Checks the certificates by writing member rows to the database, printing the declaration and
// reading back what came out. The fixture creates the tables, points the temporary path into the
// test's folder and puts a recorder in place of the PDF viewer. Tests add rows with Socio, then
// pass Declaracion and an output number to ImprimirCertificados184: with 3 the PDF reaches the
// recorder, with 5 it goes out by mail. Rows and declaration must share year, number and company,
// or the print finds nothing.
template <typename M> class Certificados184 : public TPruebaRetenciones<M> {
protected:
    void SetUp() override {
        // The base goes first because the tables below need its connection. The macro stops this
        // method too, as an ASSERT failing inside a called function returns from that function
        // alone.
        ASSERT_NO_FATAL_FAILURE(TPruebaRetenciones<M>::SetUp());
        for (int f : {kFicheroMaestro184, kFicheroSocios184})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), f));
        ObtenerAplicacion()->RutaTemporalesC = this->carpeta.filePath("TMP");
        visor = std::make_unique<VisorRegistrado>();
    }
    void TearDown() override {
        // The recorder puts the previous viewer back when destroyed, so it goes before the base is
        // torn down.
        visor.reset();
        TPruebaRetenciones<M>::TearDown();
    }
    // The line number completes the key, so one member may have several rows under the same NIF,
    // one per key and subkey.
    void Socio(int lin, const QString& nif, const QString& nombre, const QString& cla, int subcla, double duv,
               const QString& nifrep = {}) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            kFicheroSocios184, {2015, 1, kEmpresaTrimestral, lin},
            {"NIFPER", "NIFREP", "NOM", "DOM", "PORPAR", "MIE31", "NUMDIA", "CLA", "SUBCLA", "DUV"},
            {nif, nifrep, nombre, "CALLE " + nombre, 50.0, "*", 365, cla, subcla, duv}));
    }
    static TDeclaracion184 Declaracion() { return {2015, 1, kEmpresaTrimestral, 20160120, 20160131}; }

    std::unique_ptr<VisorRegistrado> visor;
};

TYPED_TEST_SUITE(Certificados184, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Certificados184, OnePagePerMemberInOnePdf) {
    this->Socio(1, "22222222J", "SEGUNDO SOCIO", "C", 0, 300);
    this->Socio(2, "11111111H", "PRIMER SOCIO", "A", 1, 100);
    this->Socio(3, "11111111H", "PRIMER SOCIO", "A", 2, 50);
    this->Socio(4, "11111111H", "PRIMER SOCIO", "K", 3, 7);
    this->Socio(5, "", "SIN NIF", "C", 0, 999);                          // no certificate
    this->Socio(6, "", "REPRESENTADO", "D", 0, 40, "33333333P");          // under the representative's
    const TResultadoCertificados184 r = ImprimirCertificados184(this->Declaracion(), 3);
    EXPECT_EQ(r.Paginas, 3);
    ASSERT_EQ(this->visor->mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(PaginasPdf(this->visor->mostrados[0].FicheroPDF), 3);
    const QString t = this->visor->textos[0];
    // By NIF: the row that only has the representative's comes first.
    EXPECT_LT(t.indexOf("REPRESENTADO"), t.indexOf("PRIMER SOCIO"));
    // The second member was stored first, so this order can't come from the line numbers.
    EXPECT_LT(t.indexOf("PRIMER SOCIO"), t.indexOf("SEGUNDO SOCIO"));
    // 150,00 is the sum of the two rows of key A (100 + 50); the 7 of key K stays out of it.
    for (const char* v : {"150,00", "100,00", "50,00", "7,00", "300,00", "40,00", "20/01/2016", "GARCIA PEREZ, JUAN"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains("SIN NIF"));
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('\n').toStdString();
    // QFile::copy does not overwrite, so the copy of an earlier run has to go first.
    QFile::remove(QDir::temp().filePath("qbx_certificados184.pdf"));
    QFile::copy(this->visor->mostrados[0].FicheroPDF, QDir::temp().filePath("qbx_certificados184.pdf"));
}

TYPED_TEST(Certificados184, EachMemberMailedToItsOwnAddress) {
    ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NO_FATAL_FAILURE(UsarServidorCorreo(servidor, this->carpeta.path()));
    // The member's address is found through a company with the same NIF. The second member has no
    // such company and ends up in SinDireccion.
    ASSERT_NO_FATAL_FAILURE(EmpresaDestinataria(901, "11111111H", "PRIMER SOCIO", "primero@example.com"));
    this->Socio(1, "11111111H", "PRIMER SOCIO", "A", 1, 100);
    this->Socio(2, "22222222J", "SEGUNDO SOCIO", "C", 0, 300);
    const TResultadoCertificados184 r = ImprimirCertificados184(this->Declaracion(), 5);
    EXPECT_EQ(r.SinDireccion, QStringList{"22222222J - SEGUNDO SOCIO"});
    EXPECT_TRUE(r.Fallidos.isEmpty());
    const QJsonObject m = servidor.Mensaje(1);
    EXPECT_EQ(m["para"].toArray().at(0).toString(), "primero@example.com");
    EXPECT_EQ(m["adjuntos"].toArray().at(0).toObject()["nombre"].toString(), "CertificadoRetenciones.PDF");
    EXPECT_EQ(servidor.Recibidos(), 1);
    EXPECT_TRUE(this->visor->mostrados.isEmpty());
}

} // namespace
