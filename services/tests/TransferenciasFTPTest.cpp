#include "services/TransferenciasFTP.h"
#include "platform/testsupport/ServidorFtp.h"
#include "platform/testsupport/ServidorHttpPrueba.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<falta>");
}

// Records what the progress window was told.
class VistaPrueba : public TVistaFTP {
public:
    VistaPrueba(TFormularioFTP& f, QStringList* registro, int cancelarEn) : f_(f), r_(registro), cancelarEn_(cancelarEn) {}
    void Mostrar() override { *r_ << "mostrar"; }
    void Refrescar() override {
        *r_ << QString("%1|%2|%3").arg(f_.Mensaje).arg(f_.Porcentaje1).arg(f_.Porcentaje2);
        if (cancelarEn_ >= 0 && f_.Porcentaje1 > 0 && --cancelarEn_ < 0)
            f_.CancelacionPulsada();
    }

private:
    TFormularioFTP& f_;
    QStringList* r_;
    int cancelarEn_;
};

class TransferenciasFTPTest : public ::testing::Test {
protected:
    void SetUp() override {
        servidor.base = http.base();
        servidor.segundosTotal = 5;
        InstalarVistaFTP([this](TFormularioFTP& f) { return std::make_unique<VistaPrueba>(f, &registro, cancelarEn); });
    }
    void TearDown() override { InstalarVistaFTP({}); }
    QTemporaryDir dir;
    ServidorHttpPrueba http;
    TServidorDescargas servidor;
    QStringList registro;
    int cancelarEn = -1;
};

} // namespace

TEST_F(TransferenciasFTPTest, DestinationsOfADownload) {
    IniciarProcesoFTP(servidor, dir.path(), 1, "/Manuales", false, true, false);
    AnadirFicheroFTP("a/MANUAL.PDF", "");
    AnadirFicheroFTP("B.PDF", "OTRO.PDF");
    AnadirFicheroFTP("C.PDF", dir.filePath("sub/C.PDF"));
    EXPECT_EQ(FicherosFTP()[0].FicheroOrigen, "MANUAL.PDF");
    EXPECT_EQ(FicherosFTP()[0].FicheroDestino, dir.filePath("MANUAL.PDF"));
    EXPECT_EQ(FicherosFTP()[1].FicheroDestino, dir.filePath("OTRO.PDF"));
    EXPECT_EQ(FicherosFTP()[2].FicheroDestino, dir.filePath("sub/C.PDF"));
    EXPECT_EQ(FormularioFTP()->TipoProceso, 2);
}

TEST_F(TransferenciasFTPTest, FileCounterBarsAndFailures) {
    const QByteArray grande(300 * 1024, 'x');
    http.poner("/DOWNLOAD/Manuales/UNO.PDF", grande);
    http.poner("/DOWNLOAD/Manuales/TRES.PDF", "tres");
    // An earlier copy of the missing file stays as it was.
    QFile viejo(dir.filePath("DOS.PDF"));
    viejo.open(QIODevice::WriteOnly);
    viejo.write("anterior");
    viejo.close();
    IniciarProcesoFTP(servidor, dir.path(), 1, "/Manuales", false, false, true);
    AnadirFicheroFTP("UNO.PDF", "");
    AnadirFicheroFTP("DOS.PDF", "");
    AnadirFicheroFTP("TRES.PDF", "");
    EXPECT_EQ(EjecutarProcesoFTP(), kFTPFalloFichero + 1);
    EXPECT_EQ(leer(dir.filePath("UNO.PDF")), grande);
    EXPECT_EQ(leer(dir.filePath("DOS.PDF")), "anterior");
    EXPECT_EQ(leer(dir.filePath("TRES.PDF")), "tres"); // the files after a failure are still fetched
    EXPECT_EQ(registro.value(0), "mostrar");
    EXPECT_EQ(registro.value(1), "Conectando....|0|0");
    EXPECT_TRUE(registro.contains("Fichero 2 de 3|0|33")) << registro.join("\n").toStdString();
    EXPECT_TRUE(registro.contains("Fichero 3 de 3|0|66"));
    EXPECT_TRUE(registro.contains("Fichero 1 de 3|100|33"));
    EXPECT_EQ(FormularioFTP()->Vista(), nullptr); // the window is gone
}

TEST_F(TransferenciasFTPTest, OneFileShowsNoCounterAndNoWindowWhenSilent) {
    http.poner("/DOWNLOAD/datoslegislacion/IMPN000.TXT", "VERSION=1");
    IniciarProcesoFTP(servidor, dir.path(), 1, "/datoslegislacion", false, true, false);
    AnadirFicheroFTP("IMPN000.TXT", "");
    EXPECT_EQ(EjecutarProcesoFTP(), kFTPCorrecto);
    EXPECT_TRUE(FormularioFTP()->NoProcesoTotal);
    EXPECT_TRUE(registro.isEmpty()); // never shown
    EXPECT_EQ(leer(dir.filePath("IMPN000.TXT")), "VERSION=1");
}

TEST_F(TransferenciasFTPTest, CancelLeavesNoPartialFile) {
    http.poner("/DOWNLOAD/descargas/GRANDE.zip", QByteArray(8 << 20, 'z'));
    http.esperaMs = 0;
    cancelarEn = 0;
    IniciarProcesoFTP(servidor, dir.path(), 1, "/descargas", false, false, true);
    AnadirFicheroFTP("GRANDE.zip", "");
    AnadirFicheroFTP("GRANDE.zip", "OTRA.zip");
    EXPECT_EQ(EjecutarProcesoFTP(), kFTPCancelado);
    EXPECT_FALSE(QFile::exists(dir.filePath("GRANDE.zip")));
    EXPECT_FALSE(QFile::exists(dir.filePath("OTRA.zip")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{});
}

// Uploads against a real FTP server: binary files replace the remote ones
// of their names; every failure answers its code; a remote name that could
// smuggle a command is refused before anything is sent.
TEST(SubidaFTP, UploadsReplaceRemoteFilesAndAnswerTheirCodes) {
    pruebas::ServidorFtp ftp(QBX_SOURCE_DIR, "qbx", "Clave:1@");
    ASSERT_NE(ftp.Puerto(), 0) << "python3-pyftpdlib is required (scripts/deps)";
    QDir(ftp.Home()).mkpath("MODELOS");
    QTemporaryDir locales;
    const QByteArray binario = QByteArray("\x00\r\n\xff\x1a", 5).repeated(4000);
    auto escribir = [&](const QString& nombre, const QByteArray& datos) {
        QFile f(locales.filePath(nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
        return f.fileName();
    };
    const QString a = escribir("A.BIN", binario);
    const QString b = escribir("B.TXT", "nuevo\r\n");
    QFile viejo(ftp.Home() + "/MODELOS/B.TXT");
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("un texto anterior mucho mas largo que el nuevo\r\n");
    viejo.close();
    const QString servidor = "127.0.0.1:" + QString::number(ftp.Puerto());

    struct Caso {
        const char* nombre;
        QString clave, carpeta;
        QList<QPair<QString, QString>> ficheros; // origin, destination
        int codigo;
    } casos[] = {
        {"both sent", "Clave:1@", "/MODELOS", {{a, ""}, {b, "B.TXT"}}, 0},
        {"wrong password", "otra", "/MODELOS", {{a, ""}}, 1},
        {"no such folder", "Clave:1@", "/NOESTA", {{a, ""}}, 2},
        {"local file missing", "Clave:1@", "/MODELOS", {{a, ""}, {locales.filePath("NO.TXT"), ""}}, 1002},
        {"name with a command", "Clave:1@", "/MODELOS", {{b, "X.TXT\r\nDELE A.BIN"}}, 2001},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PonerServidorFTP({servidor, "qbx", c.clave, 5, 20});
        IniciarProcesoFTP({}, locales.path(), 0, c.carpeta, false, true, false);
        for (const auto& [origen, destino] : c.ficheros)
            AnadirFicheroFTP(origen, destino);
        EXPECT_EQ(EjecutarProcesoFTP(), c.codigo);
    }
    EXPECT_EQ(leer(ftp.Home() + "/MODELOS/A.BIN"), binario); // binary: no line ends changed
    EXPECT_EQ(leer(ftp.Home() + "/MODELOS/B.TXT"), QByteArray("nuevo\r\n"));
    EXPECT_FALSE(QFile::exists(ftp.Home() + "/MODELOS/X.TXT"));
    for (const QString& o : ftp.Ordenes()) {
        EXPECT_FALSE(o.contains("Clave:1@")) << o.toStdString();
        EXPECT_FALSE(o.contains("X.TXT")) << o.toStdString(); // the hostile name never went out
    }
    PonerServidorFTP({});
}
