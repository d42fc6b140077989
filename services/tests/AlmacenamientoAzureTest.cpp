// Against Azurite, the local stand-in of the blob storage that
// scripts/azurite starts (scripts/test does it before the tests run).

#include "services/AlmacenamientoAzure.h"
#include "services/tests/AzuritePrueba.h"
#include "services/tests/CopiasPrueba.h"
#include "services/tests/ProxyPrueba.h"

#include "app/Aplicacion.h"
#include "platform/Cp1252.h"

#include <QDate>
#include <QImage>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace pruebas_copias;

namespace {

// Runs the backup, document and picture uploads against a live blob store and checks the outcome
// by listing blobs and reading their properties back. The fixture builds a temporary installation
// with a small backup file and a register holding the company name, then derives a container from
// a random customer number. The storage functions are not handed the TAplicacion member, yet the
// tests steer them through its fields, so keys, addresses and the user code are changed there
// before the call they affect. The retention tests first plant older copies, then upload one more
// and compare the whole list. One plain test at the end of the first group checks headers and
// names without the fixture.
class AlmacenamientoAzureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ConfigurarAzurite fails when one of its three environment variables is empty. A fatal
        // failure in SetUp keeps the test body from running, so the storage calls are not tried
        // with an unset address.
        ASSERT_TRUE(ConfigurarAzurite(a)) << "Azurite no está en marcha: ejecute scripts/azurite y exporte lo que "
                                             "escribe (scripts/test lo hace)";
        a.DiscoPrograma = a.DiscoDatos = dir.path();
        a.RutaRaiz = "/QBX";
        a.RutaTemporales = dir.path() + "/TEMP";
        QDir().mkpath(a.RutaTemporales);
        // A customer of its own for each test: a container no other test sees.
        cliente = int(QRandomGenerator::global()->bounded(100000, 999999));
        // The container follows from the customer number (4711 gives cp004711), so a test that
        // draws a new cliente has to recompute contenedor as well.
        contenedor = ContenedorCopias(cliente);
        archivo = dir.path() + "/IMP001.zip";
        // The text is 21 bytes long, and the content-length check of the first backup test relies
        // on that figure.
        Escribir(archivo, "contenido de la copia");
        // The company name of set 001 runs from the equals sign to the 0xFF character; the x after
        // it is not part of the name. The file is written in code page 1252, where accented
        // letters take one byte each.
        Escribir(dir.path() + "/QBX/QBXIMP/QBXIMP.QBX",
                 platform::toCp1252(QString("BD001=Asesoría Peña & Hijos") + QChar(0xFF) + "x\r\n"));
    }
    // The default prefix has no closing slash, so it would also match a set such as 0011. Tests
    // that mix such codes pass the prefix with the slash. The service lists blobs in name order,
    // which here is date order, and the expected lists are built in that order.
    QStringList blobs(const QString& prefijo = "IMP/001") {
        QStringList n;
        EXPECT_TRUE(ListarBlobsAzure(contenedor, prefijo, kCuentaCopias, false, &n));
        return n;
    }
    // Earlier copies of set 001, one a day from the first of the month.
    QStringList copiasAnteriores(int n) {
        // The container has to exist before the direct uploads, as SubirFicheroAzure is given only
        // a blob name inside it. The names come back oldest first, so index 0 is the first
        // candidate for deletion.
        QStringList nombres;
        EXPECT_TRUE(CrearContenedorAzure(contenedor, kCuentaCopias, true, false));
        for (int d = 1; d <= n; ++d) {
            // The day is padded to two digits, so day 3 becomes 03 and name order stays equal to
            // date order. The tests append the new copy after these names, so this month has to
            // sort before the day of the run.
            nombres << QString("IMP/001/202611%1/0930/IMP001.ZIP").arg(d, 2, 10, QChar('0'));
            EXPECT_TRUE(SubirFicheroAzure(contenedor, nombres.back(), archivo, {}, kCuentaCopias, false));
        }
        return nombres;
    }
    // Builds the expected name with the same path function the upload is tested against, adding
    // the file name in capitals: IMP001.zip is stored as IMP001.ZIP.
    QString nombreNuevo() const {
        return RutaCopiaAzure(archivo, true) + "/IMP001.ZIP";
    }

    QTemporaryDir dir;
    TAplicacion a;
    int cliente = 0;
    QString contenedor, archivo;
};

TEST_F(AlmacenamientoAzureTest, CrearUnContenedorQueYaExisteEsCorrecto) {
    // Both calls have to succeed: the second names the same container in capitals. Container names
    // are lower case in the service, so the name has to be lowered before it is sent.
    EXPECT_TRUE(CrearContenedorAzure(contenedor, kCuentaCopias, true, false));
    EXPECT_TRUE(CrearContenedorAzure(contenedor.toUpper(), kCuentaCopias, true, false));
}

TEST_F(AlmacenamientoAzureTest, LaCopiaSeGuardaConSuNombreFechaYEmpresa) {
    // No container has been created at this point, so the upload has to create it itself. The 10
    // is the number of copies of the set to keep.
    ASSERT_TRUE(SubirCopiaSeguridadAzure(cliente, archivo, 10, false, true)) << qPrintable(UltimoErrorAzure());
    const QStringList n = blobs();
    ASSERT_EQ(n.size(), 1);
    EXPECT_EQ(n[0], nombreNuevo());
    // The line above compares two results that rest on RutaCopiaAzure; this one pins the layout on
    // its own: kind, set code, then the day as eight digits.
    EXPECT_TRUE(n[0].startsWith("IMP/001/" + QDate::currentDate().toString("yyyyMMdd") + "/"));
    QMap<QString, QString> p;
    ASSERT_TRUE(PropiedadesBlobAzure(contenedor, n[0], kCuentaCopias, false, &p));
    // Only the plain letters are raised to capitals: í and ñ stay lower case as %ED and %F1, their
    // code page 1252 bytes. The space becomes %20 and the ampersand %26.
    EXPECT_EQ(p.value("x-ms-meta-nombre"), "ASESOR%EDA%20PE%F1A%20%26%20HIJOS");
    EXPECT_EQ(p.value("content-type"), "application/octet-stream");
    EXPECT_EQ(p.value("content-length"), "21");
}

// The newest ten copies of a set stay; older ones go unless marked, and
// copies of other sets are left alone.
TEST_F(AlmacenamientoAzureTest, SeGuardanLasDiezCopiasMasRecientes) {
    const QStringList antes = copiasAnteriores(10);
    Escribir(dir.path() + "/IMP002.zip", "otra");
    ASSERT_TRUE(SubirFicheroAzure(contenedor, "IMP/002/20261101/0930/IMP002.ZIP", dir.path() + "/IMP002.zip", {},
                                  kCuentaCopias, false));
    ASSERT_TRUE(SubirCopiaSeguridadAzure(cliente, archivo, 10, false, true)) << qPrintable(UltimoErrorAzure());
    // Ten earlier copies and the new one make eleven, one too many, so the oldest goes: nine of
    // the old names remain, followed by the new one.
    QStringList esperadas = antes.mid(1);
    esperadas << nombreNuevo();
    EXPECT_EQ(blobs(), esperadas);
    EXPECT_EQ(blobs("IMP/002").size(), 1);
}

TEST_F(AlmacenamientoAzureTest, UnaCopiaMarcadaNoBorrarSeSalta) {
    QStringList antes = copiasAnteriores(10);
    // Uploading again under the same name replaces the blob, this time with the mark in its
    // metadata.
    ASSERT_TRUE(SubirFicheroAzure(contenedor, antes[0], archivo, {{"NoBorrar", "true"}}, kCuentaCopias, false));
    ASSERT_TRUE(SubirCopiaSeguridadAzure(cliente, archivo, 10, false, true)) << qPrintable(UltimoErrorAzure());
    QStringList esperadas = antes;
    // Eleven copies are one over the limit. The oldest, index 0, is marked and skipped, so index 1
    // goes in its place. The marked copy still counts towards the ten that stay.
    esperadas.removeAt(1);
    esperadas << nombreNuevo();
    EXPECT_EQ(blobs(), esperadas);
}

// Sets whose codes share a prefix keep their copies apart: the retention of
// one set counts and deletes only its own copies, and never the one just made.
TEST_F(AlmacenamientoAzureTest, LaRetencionVeSoloLasCopiasDeSuConjunto) {
    // Each case pairs two codes where one begins with the other. For 001 with 5 copies and 0011
    // with 11, a match on the bare prefix would count 17 with the new one and delete seven;
    // counted apart, the set has 6 and loses none. The last case uploads to the longer code.
    struct Caso {
        const char* subido;
        int propias;
        const char* otro;
        int ajenas;
    } casos[] = {
        {"001", 5, "0011", 11},
        {"00", 2, "001", 10},
        {"0011", 10, "001", 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.subido);
        // A fresh customer for each case keeps the copies of the previous case out of the counts.
        cliente = int(QRandomGenerator::global()->bounded(100000, 999999));
        contenedor = ContenedorCopias(cliente);
        ASSERT_TRUE(CrearContenedorAzure(contenedor, kCuentaCopias, true, false));
        auto anteriores = [&](const QString& bd, int n) {
            QStringList nombres;
            for (int d = 1; d <= n; ++d) {
                // The first arg fills both places marked %1, the folder and the file name; the
                // second fills the day.
                nombres << QString("IMP/%1/202611%2/0930/IMP%1.ZIP").arg(bd).arg(d, 2, 10, QChar('0'));
                EXPECT_TRUE(SubirFicheroAzure(contenedor, nombres.back(), archivo, {}, kCuentaCopias, false));
            }
            return nombres;
        };
        const QStringList propias = anteriores(c.subido, c.propias);
        const QStringList ajenas = anteriores(c.otro, c.ajenas);
        const QString subido = dir.path() + "/IMP" + c.subido + ".zip";
        Escribir(subido, "copia nueva");
        ASSERT_TRUE(SubirCopiaSeguridadAzure(cliente, subido, 10, false, true)) << qPrintable(UltimoErrorAzure());
        // The surplus is the earlier copies plus the new one minus ten: 5 and 2 give a negative
        // number, held at 0, so all stay; 10 gives 1, so the oldest is dropped.
        QStringList esperadas = propias.mid(qMax(0, c.propias + 1 - 10));
        esperadas << RutaCopiaAzure(subido, true) + "/IMP" + c.subido + ".ZIP";
        // The closing slash keeps IMP/001/ from matching the blobs under IMP/0011/.
        EXPECT_EQ(blobs(QString("IMP/") + c.subido + "/"), esperadas);
        EXPECT_EQ(blobs(QString("IMP/") + c.otro + "/"), ajenas);
    }
}

// With every older copy protected the surplus cannot go, and the copy just
// made is not taken instead of them.
TEST_F(AlmacenamientoAzureTest, LaCopiaRecienHechaNoSeBorraNunca) {
    const QStringList antes = copiasAnteriores(10);
    for (const QString& b : antes)
        ASSERT_TRUE(SubirFicheroAzure(contenedor, b, archivo, {{"NoBorrar", "true"}}, kCuentaCopias, false));
    ASSERT_TRUE(SubirCopiaSeguridadAzure(cliente, archivo, 10, false, true)) << qPrintable(UltimoErrorAzure());
    // All eleven copies stay, one over the limit, and the upload still reports success: a surplus
    // that cannot be deleted is not an error.
    EXPECT_EQ(blobs(), antes + QStringList{nombreNuevo()});
}

// A set with no register entry, or one with no company name, is uploaded
// without the name: a header with no value is neither sent nor signed.
TEST_F(AlmacenamientoAzureTest, UnConjuntoSinNombreDeEmpresaSeSube) {
    // An empty register, an entry whose name ends at once, and an entry for another set. The
    // second literal is split because C and a are hexadecimal digits and would otherwise be read
    // as part of the \xFF escape.
    const QByteArray registros[] = {"", "BD001=\xFF" "Calle\r\n", "BD002=Otra\r\n"};
    for (const QByteArray& registro : registros) {
        SCOPED_TRACE(registro.toStdString());
        Escribir(dir.path() + "/QBX/QBXIMP/QBXIMP.QBX", registro);
        ASSERT_TRUE(SubirCopiaSeguridadAzure(cliente, archivo, 10, false, true)) << qPrintable(UltimoErrorAzure());
        QMap<QString, QString> p;
        ASSERT_TRUE(PropiedadesBlobAzure(contenedor, nombreNuevo(), kCuentaCopias, false, &p));
        EXPECT_FALSE(p.contains("x-ms-meta-nombre")) << qPrintable(p.value("x-ms-meta-nombre"));
    }
}

TEST_F(AlmacenamientoAzureTest, ConDiezOMenosNoSeBorraNada) {
    // Nine and the new one make exactly ten, the edge at which nothing is surplus yet.
    const QStringList antes = copiasAnteriores(9);
    ASSERT_TRUE(SubirCopiaSeguridadAzure(cliente, archivo, 10, false, true));
    EXPECT_EQ(blobs(), antes + QStringList{nombreNuevo()});
}

TEST_F(AlmacenamientoAzureTest, SinClienteOFicheroVacioNoSeSubeNada) {
    // The file is still valid here, so the refusal comes from customer 0 alone. It is emptied
    // afterwards to test the next reason by itself with a valid customer.
    EXPECT_FALSE(SubirCopiaSeguridadAzure(0, archivo, 10, false, true));
    Escribir(archivo, "");
    EXPECT_FALSE(SubirCopiaSeguridadAzure(cliente, archivo, 10, false, true));
    EXPECT_FALSE(SubirCopiaSeguridadAzure(cliente, dir.path() + "/NOEXISTE.zip", 10, false, true));
    EXPECT_TRUE(blobs().isEmpty());
}

TEST_F(AlmacenamientoAzureTest, DocumentosEImagenes) {
    a.CodigoUsuarioSaaS = cliente;
    Escribir(dir.path() + "/LISTADO.pdf", "%PDF-1.4 listado");
    ASSERT_TRUE(SubirDocumentoAzure(dir.path() + "/LISTADO.pdf", "listado.pdf", true, false))
        << qPrintable(UltimoErrorAzure());
    QMap<QString, QString> p;
    // The documents container is the letter c and the user code plus 100000, so 250000 gives
    // c350000. The document was sent as listado.pdf and is found in capitals with a leading slash.
    ASSERT_TRUE(PropiedadesBlobAzure("c" + QString::number(cliente + 100000), "/LISTADO.PDF", kCuentaDocumentos,
                                     false, &p));
    EXPECT_EQ(p.value("content-type"), "application/pdf");

    const QString imagenes = "img" + QString::number(cliente);
    QImage foto(16, 16, QImage::Format_RGB32);
    foto.fill(Qt::red);
    ASSERT_TRUE(foto.save(dir.path() + "/FOTO.BMP", "BMP"));
    // The target name carries no extension; the bitmap is converted and stored with .jpg added.
    ASSERT_TRUE(SubirImagenAzure(imagenes, dir.path() + "/FOTO.BMP", "0001_foto_12", false, true))
        << qPrintable(UltimoErrorAzure());
    ASSERT_TRUE(PropiedadesBlobAzure(imagenes, "0001_foto_12.jpg", kCuentaImagenes, false, &p));
    EXPECT_EQ(p.value("content-type"), "image/jpeg");
    QByteArray bajada;
    // Asked for in capitals, the picture is still found under its lower case name. Decoding the
    // bytes proves that a real image came back.
    ASSERT_TRUE(DescargarImagenAzure(imagenes, "0001_FOTO_12.JPG", &bajada, false));
    EXPECT_FALSE(QImage::fromData(bajada).isNull());
    Escribir(dir.path() + "/otra.png", "png");
    ASSERT_TRUE(SubirImagenAzure(imagenes, dir.path() + "/otra.png", "0001_foto_12", false, true));
    // The last upload under this base name came from a .png file. Deleting by the .jpg name has to
    // leave the container empty all the same.
    ASSERT_TRUE(BorrarImagenAzure(imagenes, "0001_foto_12.jpg", false, true));
    QStringList quedan;
    ASSERT_TRUE(ListarBlobsAzure(imagenes, "", kCuentaImagenes, false, &quedan));
    EXPECT_TRUE(quedan.isEmpty()) << qPrintable(quedan.join(','));
    EXPECT_FALSE(DescargarImagenAzure(imagenes, "0001_foto_12.jpg", &bajada, false));
}

// A service that refuses, fails or drops the connection in the middle of
// the upload: the copy is not taken, and nothing half sent is kept.
TEST_F(AlmacenamientoAzureTest, LosFallosDelServicioNoDejanCopiaAMedias) {
    // Four mebibytes, so that the cut case, set at 1 << 20, falls inside the body and not after
    // its end.
    QByteArray grande(4 << 20, 'x');
    for (int i = 0; i < grande.size(); i += 7)
        grande[i] = char(i);
    Escribir(archivo, grande);
    // Created while the key is still right, so the failures below concern the upload and the
    // listings have a container to read.
    ASSERT_TRUE(CrearContenedorAzure(contenedor, kCuentaCopias, true, false));

    const QString clave = a.ClavesAzure[kCuentaCopias];
    // Well-formed base64 that is not the account's key: the request can be signed and sent, and
    // the service itself answers 403.
    a.ClavesAzure[kCuentaCopias] = QByteArray(64, 'k').toBase64();
    EXPECT_FALSE(SubirCopiaSeguridadAzure(cliente, archivo, 10, false, true));
    EXPECT_TRUE(UltimoErrorAzure().contains("403")) << qPrintable(UltimoErrorAzure());
    a.ClavesAzure[kCuentaCopias] = clave;

    ProxyPrueba proxy(PuertoAzurite());
    const QString url = a.UrlAzure;
    // The first arg puts in the proxy's port; the second replaces %2 with a literal %1, so the
    // finished address keeps the placeholder that UrlAzure carries for the account.
    a.UrlAzure = QString("http://127.0.0.1:%1/%2").arg(proxy.puerto()).arg("%1");
    struct Caso {
        const char* nombre;
        ProxyPrueba::Trato trato;
    } casos[] = {
        {"500", {ProxyPrueba::Trato::Responder, "500 Internal Server Error", 0}},
        {"503", {ProxyPrueba::Trato::Responder, "503 Service Unavailable", 0}},
        {"cortada", {ProxyPrueba::Trato::Cortar, {}, 1 << 20}},
    };
    for (const Caso& c : casos) {
        // Only the PUT of a backup blob is disturbed; other requests get a default Trato and pass
        // through, so the failure is pinned to the upload itself. The treatment is copied into the
        // function object, which outlives the loop variable.
        proxy.Decidir = [t = c.trato](const QByteArray& linea) {
            return linea.startsWith("PUT") && linea.contains("/IMP/") ? t : ProxyPrueba::Trato{};
        };
        EXPECT_FALSE(SubirCopiaSeguridadAzure(cliente, archivo, 10, false, true)) << c.nombre;
        EXPECT_FALSE(UltimoErrorAzure().isEmpty()) << c.nombre;
        // The check reads the store directly, not through the proxy, and then the proxy address is
        // set again for the next case.
        a.UrlAzure = url;
        EXPECT_TRUE(blobs().isEmpty()) << c.nombre;
        a.UrlAzure = QString("http://127.0.0.1:%1/%2").arg(proxy.puerto()).arg("%1");
    }
    // Passed on whole, the same upload through the proxy is taken.
    proxy.Decidir = [](const QByteArray&) { return ProxyPrueba::Trato{}; };
    EXPECT_TRUE(SubirCopiaSeguridadAzure(cliente, archivo, 10, false, true)) << qPrintable(UltimoErrorAzure());
    a.UrlAzure = url;
    // Exactly one blob also shows that none of the failed attempts left anything behind.
    EXPECT_EQ(blobs().size(), 1);
}

TEST(CabecerasAzure, TipoDeContenidoPorExtension) {
    // The extension is matched without regard to case, and an unknown or absent one falls back to
    // application/octet-stream. The adjunto flag tells whether a second header is expected: .docx
    // and .xls have it, .doc does not.
    struct Caso {
        const char* fichero;
        const char* tipo;
        bool adjunto;
    } casos[] = {
        {"a.pdf", "application/pdf", false},
        {"a.JPEG", "image/jpeg", false},
        {"a.png", "image/png", false},
        {"a.doc", "application/msword", false},
        {"/x/Carta.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", true},
        {"a.xls", "application/vnd.ms-excel", true},
        {"a.zip", "application/octet-stream", false},
        {"sin", "application/octet-stream", false},
    };
    for (const Caso& c : casos) {
        const TCabecerasAzure h = CabeceraTipoContenido(c.fichero);
        // value() gives an empty pair when the list is too short, so a missing header fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(h.value(0).second, c.tipo) << c.fichero;
        EXPECT_EQ(h.size(), c.adjunto ? 2 : 1) << c.fichero;
    }
    // The attachment name drops the folder and keeps its capitals.
    EXPECT_EQ(CabeceraTipoContenido("/x/Carta.docx").value(1).second, "attachment;filename=\"Carta.docx\"");
    // Letters, digits and the signs - . _ ~ pass unchanged and the rest becomes one %XX per code
    // page 1252 byte. The u stays lower case, so the capitals in the company name are not made
    // here.
    EXPECT_EQ(CodificarMetadato("Ñu 1-a.b_c~"), "%D1u%201-a.b_c~");
    EXPECT_EQ(ContenedorCopias(4711), "cp004711");
    // With false the path stops at the set code. The file name splits into its three letters and
    // the code, in capitals and without the extension.
    EXPECT_EQ(RutaCopiaAzure("/tmp/imp0001.zip", false), "IMP/0001");
}

} // namespace

namespace {

// The attachment field of a hosted installation keeps a record's picture in
// the cloud image storage, in the container of the hosted database: saving
// uploads it as a JPEG (a bitmap converted) and writes nothing to the
// images folder, reading it again fetches it, clearing it or deleting the
// record removes it.
TEST_F(AlmacenamientoAzureTest, ElAdjuntoDeUnaInstalacionRemotaVaAlAlmacen) {
    InstalarAlmacenImagenes(AlmacenImagenesAzure());
    // The installed store outlives this test unless it is taken out. A destructor does it even
    // when a failed ASSERT returns early.
    struct Quitar {
        ~Quitar() { InstalarAlmacenImagenes({}); }
    } quitar;
    const QString imagenes = dir.path() + "/IMAGENES";
    const QString remoto = "qbximp001u" + QString::number(cliente);
    // Gives both objects the same field and container, so they act as two workstations on one
    // record.
    auto campo = [&](TLogicaImagen& l) {
        l.BDatos = "001";
        l.Field = "FOTO";
        l.RutaImagenes = imagenes;
        l.RutaTemporales = a.RutaTemporales;
        l.NombreVentana = "FIMP01";
        l.Remota = true;
        l.Contenedor = remoto;
    };
    auto enAlmacen = [&] {
        QStringList n;
        ListarBlobsAzure(remoto, "", kCuentaImagenes, false, &n);
        return n;
    };
    // The stored name joins the database, the field in lower case and the keys that hold a value:
    // 001, foto, 2015 and 7 give 001_foto_2015_7.jpg. The four empty keys add nothing.
    const std::array<QVariant, 6> claves{2015, 7, QVariant(), QVariant(), QVariant(), QVariant()};
    QImage foto(24, 16, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    ASSERT_TRUE(foto.save(dir.path() + "/FOTO.BMP", "BMP"));

    TLogicaImagen uno;
    campo(uno);
    // A record without a picture reads successfully and sets Vacia. This read is also where the
    // object gets its keys: GrabarImagen and BorrarImagen take none, so it has to come first.
    ASSERT_TRUE(uno.LeerImagen(true, claves));
    EXPECT_TRUE(uno.Vacia);
    ASSERT_TRUE(uno.ElegirFichero(dir.path() + "/FOTO.BMP"));
    ASSERT_TRUE(uno.GrabarImagen()) << qPrintable(UltimoErrorAzure());
    EXPECT_EQ(enAlmacen(), QStringList{"001_foto_2015_7.jpg"});
    QMap<QString, QString> p;
    ASSERT_TRUE(PropiedadesBlobAzure(remoto, "001_foto_2015_7.jpg", kCuentaImagenes, false, &p));
    EXPECT_EQ(p.value("content-type"), "image/jpeg");
    // Passes whether the images folder is absent or present but empty.
    EXPECT_FALSE(QDir(imagenes).exists() && !QDir(imagenes).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));

    // Another workstation (no copy of its own) reads it from the storage.
    QDir(a.RutaTemporales).removeRecursively();
    TLogicaImagen otro;
    campo(otro);
    ASSERT_TRUE(otro.LeerImagen(true, claves));
    EXPECT_FALSE(otro.Vacia);
    EXPECT_EQ(otro.tExtension, ".JPG");
    // The size is compared and not the pixels, since JPEG does not keep colours exactly.
    EXPECT_EQ(otro.Imagen.size(), QSize(24, 16));

    // Removed from the storage meanwhile: the copy an earlier read left is
    // not shown.
    ASSERT_TRUE(BorrarImagenAzure(remoto, "001_foto_2015_7.jpg", false, true));
    ASSERT_TRUE(otro.LeerImagen(true, claves));
    EXPECT_TRUE(otro.Vacia);

    // Cleared and saved, it leaves the storage.
    ASSERT_TRUE(uno.ElegirFichero(dir.path() + "/FOTO.BMP"));
    ASSERT_TRUE(uno.GrabarImagen());
    ASSERT_TRUE(otro.LeerImagen(true, claves));
    // Makes sure there is a picture to clear; with an already empty field the checks below would
    // prove nothing.
    ASSERT_FALSE(otro.Vacia);
    // This clears the field in memory; the stored picture goes with the GrabarImagen that follows.
    otro.InicializarImagen();
    ASSERT_TRUE(otro.GrabarImagen());
    EXPECT_TRUE(enAlmacen().isEmpty());

    // The record deleted: its picture goes with it.
    ASSERT_TRUE(uno.ElegirFichero(dir.path() + "/FOTO.BMP"));
    ASSERT_TRUE(uno.GrabarImagen());
    EXPECT_EQ(enAlmacen().size(), 1);
    // Unlike clearing, this needs no GrabarImagen afterwards. Its outcome is judged by the listing
    // alone, after the check above has shown that one picture was there.
    uno.BorrarImagen();
    EXPECT_TRUE(enAlmacen().isEmpty());
}

} // namespace
