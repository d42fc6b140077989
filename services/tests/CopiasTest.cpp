/*
 * Runs backup, restore, cloud upload and their small text functions against real files in a
 * temporary folder, with the 7z program as an independent reader and writer of archives. Most
 * tests follow one path: CrearConjunto fills `carpeta`, CopiaLocal writes an archive into
 * `destino`, RecuperarCopia brings it back, and snapshots from before and after are compared. A
 * refusal is checked by its returned state and also by the unchanged snapshot. Interruptions are
 * real: a forked child does the work and is stopped or killed, then the parent calls the clean-up
 * that an opening would run and looks at what remains.
 */
#include "services/CopiasSeguridad.h"
#include "services/AlmacenamientoAzure.h"
#include "services/ProcesoCopias.h"
#include "services/tests/CopiasPrueba.h"
#include "services/tests/ServidorSoapPrueba.h"
#include "platform/Dialogos.h"
#include "services/ExportacionSQLite.h"
#include "data/FilaCampo.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "app/TablasMemoria.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>
#include <zip.h>

using namespace pruebas_copias;

namespace {

// Separates the fields of a register entry; in Windows-1252 it is the single byte 0xFF.
const QChar kY(0x00FF);

// GoogleTest builds a new object for each test, so each one has its own temporary root, deleted
// with `dir` at the end.
class CopiasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both disks point at the temporary root, which keeps program and data files of the test
        // below it.
        a.DiscoPrograma = a.DiscoDatos = dir.path();
        a.RutaRaiz = "/QBX";
        a.FAplicacion = "QBXIMP";
        a.FBDatos = "001";
        a.TipoBD = kTipoBDEscritorio;
        // Must come after the fields above, from which the folder is worked out. A test that
        // changes TipoBD or the root has to ask for it again. The folder itself isn't created
        // here, whereas `destino` is, since a copy into a missing folder fails.
        carpeta = CarpetaDatosConjunto(a);
        destino = dir.path() + "/COPIAS";
        QDir().mkpath(destino);
    }
    // Writes the whole key file with a single entry, BD001, of ten fields. `con` is the seventh,
    // the password as CodificarClave gives it, or empty for a set without one.
    void registrar(const QString& con) {
        Escribir(dir.path() + "/QBX/QBXIMP/QBXIMP.QBX",
                 platform::toCp1252(QString("BD001=Asesores Núñez SL") + kY + "C/ Mayor 1" + kY + "28001" + kY +
                                    "Madrid" + kY + "Madrid" + kY + "B12345678" + kY + con + kY + "1" + kY + "7" +
                                    kY + "" + "\r\n"));
    }
    TEstadoRecuperacion recuperar(const QString& archivo, const QString& clave = {}, int* preguntas = nullptr) {
        // Starting from a new object keeps results of an earlier call, such as CarpetaSeguridad or
        // Detalle, out of this one. After the call `r` describes the latest restore only.
        r = TRecuperacion{};
        r.Archivo = archivo;
        r.Carpeta = carpeta;
        r.BD = "001";
        // Plays the user at the password prompt. An empty `clave` returns false, as when no
        // password is given, and `preguntas` counts how often the prompt came up.
        r.PedirClave = [clave, preguntas](QString* c) {
            if (preguntas)
                ++*preguntas;
            *c = clave;
            return !clave.isEmpty();
        };
        r.OtroPuesto = otroPuesto;
        r.Programa7z = programa7z;
        return RecuperarCopia(r);
    }
    // Empty unless a test sets it; `recuperar` hands it on with each call, as it does programa7z.
    std::function<QString()> otroPuesto;
    QString programa7z = QStringLiteral("7z");

    QTemporaryDir dir;
    TAplicacion a;
    QString carpeta, destino;
    TRecuperacion r;
};

TEST_F(CopiasTest, LaCabeceraLlevaLaEntradaDelRegistroEtiquetaAEtiqueta) {
    const QStringList entrada{"EMP S.L.", "Calle", "28001", "Madrid", "Madrid", "B1", "X9Z", "1", "3_4", ""};
    // Ten fields become eight lines: the eighth ("1") and the last have no tag, and USU carries
    // the ninth.
    EXPECT_EQ(TextoCabeceraCopia(entrada),
              QByteArray("EMPEMP S.L.\r\nDIRCalle\r\nPOS28001\r\nPOBMadrid\r\nPROMadrid\r\nCIFB1\r\nCONX9Z\r\nUSU3_4\r\n"));
    // A repeated tag keeps its last value ("dos"), an unknown one is ignored and an absent one
    // leaves its field empty. The eighth field, which the header doesn't carry, comes back as "0"
    // and the last as "*".
    const auto c = LeerCabeceraCopia("EMPuno\r\nCIFB2\r\nEMPdos\r\nXXXotro\r\nUSU5\r\n");
    EXPECT_EQ(EntradaRegistroDeCabecera(c),
              QString("dos") + kY + "" + kY + "" + kY + "" + kY + "" + kY + "B2" + kY + "" + kY + "0" + kY + "5" + kY + "*");
}

// The archive is read back by a reader of its own: 7z lists AES-256 entries
// and gives back the same bytes with the set's password, and nothing without.
TEST_F(CopiasTest, LaCopiaCifradaLaLeeUnLectorAjenoConLaContrasena) {
    registrar(CodificarClave("CLAVE7"));
    const auto conjunto = CrearConjunto(carpeta, "001", 1);
    // Two things that must stay out of the copy: the database of another set, and a folder named
    // like those where a restore keeps the earlier files (set 001, day 27, month 12).
    Escribir(carpeta + "/002.sqlite", "otro conjunto");
    QDir().mkpath(carpeta + "/0012712");
    Escribir(carpeta + "/0012712/001.sqlite", "copia de seguridad anterior");
    QString archivo;
    ASSERT_EQ(CopiaLocal(a, destino, &archivo), QString());
    EXPECT_EQ(archivo, destino + "/IMP001.zip");
    // The header is written into the data folder for the copy and must be gone once the copy is
    // done.
    EXPECT_FALSE(QFile::exists(carpeta + "/001DAT.TXT"));

    const QString lista = Ejecutar("7z", {"l", "-slt", "-pCLAVE7", archivo});
    // One more than the set's own files, because the header 001DAT.TXT is encrypted too: 4 + 1 =
    // 5. `conjunto` was taken before 002.sqlite was added.
    EXPECT_EQ(lista.count("Method = AES-256"), conjunto.size() + 1) << qPrintable(lista);
    EXPECT_FALSE(lista.contains("002.sqlite"));
    EXPECT_FALSE(lista.contains("0012712"));

    QTemporaryDir sin;
    Ejecutar("7z", {"x", "-y", "-pMALA", "-o" + sin.path(), archivo});
    // With a wrong password 7z may leave no file, an empty one or garbage. Leer gives empty bytes
    // for a missing file, so one comparison covers them all.
    EXPECT_NE(Leer(sin.path() + "/001.sqlite"), conjunto.value("001.sqlite"));

    QTemporaryDir salida;
    Ejecutar("7z", {"x", "-y", "-pCLAVE7", "-o" + salida.path(), archivo});
    // The CON line carries the password in its coded form, not the plain text that opens the
    // archive.
    EXPECT_EQ(Instantanea(salida.path()).value("001DAT.TXT"),
              platform::toCp1252(QString("EMPAsesores Núñez SL\r\nDIRC/ Mayor 1\r\nPOS28001\r\nPOBMadrid\r\nPROMadrid\r\n"
                                         "CIFB12345678\r\nCON") +
                                 CodificarClave("CLAVE7") + "\r\nUSU7\r\n"));
    auto leido = Instantanea(salida.path());
    leido.remove("001DAT.TXT");
    EXPECT_EQ(leido, conjunto);
}

TEST_F(CopiasTest, SinRegistroNiContrasenaLaCopiaNoVaCifradaNiLlevaCabecera) {
    const auto conjunto = CrearConjunto(carpeta, "001", 1);
    QString archivo;
    ASSERT_EQ(CopiaLocal(a, destino, &archivo), QString());
    EXPECT_FALSE(Ejecutar("7z", {"l", "-slt", archivo}).contains("AES"));
    QTemporaryDir salida;
    Ejecutar("7z", {"x", "-y", "-o" + salida.path(), archivo});
    // Equality with the whole set also shows that no 001DAT.TXT was added.
    EXPECT_EQ(Instantanea(salida.path()), conjunto);
}

// A second copy into the same folder replaces the first; a copy that cannot
// be finished leaves the one there was.
TEST_F(CopiasTest, LaCopiaSustituyeLaAnteriorSoloCuandoEstaEntera) {
    CrearConjunto(carpeta, "001", 1);
    QString archivo;
    ASSERT_EQ(CopiaLocal(a, destino, &archivo), QString());
    const QByteArray primera = Leer(archivo);
    Escribir(carpeta + "/001NUEVO.DAT", "nuevo");
    ASSERT_EQ(CopiaLocal(a, destino, &archivo), QString());
    EXPECT_NE(Leer(archivo), primera);
    EXPECT_TRUE(Ejecutar("7z", {"l", archivo}).contains("001NUEVO.DAT"));

    const QByteArray segunda = Leer(archivo);
    Escribir(carpeta + "/001ILEGIBLE.DAT", "x");
    // A file without permissions makes the copy fail halfway. Root can read it regardless, so the
    // check is left out for root. The permissions are given back before the last check, whose
    // failure must come from the missing folder alone.
    ASSERT_EQ(::chmod(QFile::encodeName(carpeta + "/001ILEGIBLE.DAT").constData(), 0), 0);
    if (::geteuid() != 0) {
        EXPECT_NE(CopiaLocal(a, destino, &archivo), QString());
        EXPECT_EQ(Leer(archivo), segunda);
    }
    ::chmod(QFile::encodeName(carpeta + "/001ILEGIBLE.DAT").constData(), 0600);
    EXPECT_NE(CopiaLocal(a, dir.path() + "/NOEXISTE", &archivo), QString());
}

// A backup restored onto a fresh installation gives the same rows in every
// table; the header's register entry is added there, and kept where the set
// is known already.
TEST_F(CopiasTest, LaCopiaRecuperadaEnOtraRaizDaLasMismasFilas) {
    // No password, but the register entry exists, so the copy still carries a header to register
    // from.
    registrar("");
    CrearBaseConjunto(carpeta + "/001.sqlite");
    Escribir(carpeta + "/001MEMO.DAT", "memos");
    QString archivo;
    ASSERT_EQ(CopiaLocal(a, destino, &archivo), QString());

    QTemporaryDir otra;
    TAplicacion* principal = &a;
    // Moving `a` to the other root makes CarpetaDatosConjunto give the new folder, while `carpeta`
    // keeps the old path for the comparison. `recuperar` would restore into `carpeta`, so `r` is
    // filled by hand below.
    principal->DiscoPrograma = principal->DiscoDatos = otra.path();
    const QString nueva = CarpetaDatosConjunto(a);
    r = TRecuperacion{};
    r.Archivo = archivo;
    r.Carpeta = nueva;
    r.BD = "001";
    ASSERT_EQ(RecuperarCopia(r), TEstadoRecuperacion::Correcta) << qPrintable(r.Detalle);
    // There was no earlier set in the new folder, so there is nothing to put aside.
    EXPECT_TRUE(r.CarpetaSeguridad.isEmpty());
    EXPECT_FALSE(r.ClavePedida);
    EXPECT_EQ(FilasDeTodas(nueva + "/001.sqlite"), FilasDeTodas(carpeta + "/001.sqlite"));
    EXPECT_EQ(Leer(nueva + "/001MEMO.DAT"), "memos");
    EXPECT_FALSE(QFile::exists(nueva + "/001DAT.TXT"));

    RegistrarConjuntoRecuperado(a, r);
    // The eighth and last fields are "0" and "*" here, though the first register had "1" and an
    // empty one: the entry is rebuilt from the header, which carries neither.
    EXPECT_EQ(LeerClaveConfiguracion("QBXIMP", "BD001"),
              QString("Asesores Núñez SL") + kY + "C/ Mayor 1" + kY + "28001" + kY + "Madrid" + kY + "Madrid" + kY +
                  "B12345678" + kY + "" + kY + "0" + kY + "7" + kY + "*");
    // Back at the first root, where BD001 is registered, the same call must leave the key file the
    // same byte for byte.
    a.DiscoPrograma = a.DiscoDatos = dir.path();
    const QByteArray clavesAntes = Leer(dir.path() + "/QBX/QBXIMP/QBXIMP.QBX");
    RegistrarConjuntoRecuperado(a, r);
    EXPECT_EQ(Leer(dir.path() + "/QBX/QBXIMP/QBXIMP.QBX"), clavesAntes);
}

TEST_F(CopiasTest, DosRecuperacionesDelDiaGuardanLosFicherosEnCarpetasDistintas) {
    const auto viejo = CrearConjunto(carpeta, "001", 1);
    QString archivo;
    ASSERT_EQ(CopiaLocal(a, destino, &archivo), QString());
    // Not named after the set, yet it is put aside with the rest: in this database type the folder
    // belongs to one set. The shared folder test at the end shows the opposite rule.
    Escribir(carpeta + "/ajeno.txt", "de la carpeta");
    ASSERT_EQ(recuperar(archivo), TEstadoRecuperacion::Correcta) << qPrintable(r.Detalle);
    const QString dia = QDate::currentDate().toString("ddMM");
    EXPECT_EQ(r.CarpetaSeguridad, carpeta + "/001" + dia);
    auto guardado = Instantanea(r.CarpetaSeguridad);
    EXPECT_EQ(guardado.take("ajeno.txt"), "de la carpeta");
    EXPECT_EQ(guardado, viejo);
    ASSERT_EQ(recuperar(archivo), TEstadoRecuperacion::Correcta) << qPrintable(r.Detalle);
    // The name for the day is taken by the first restore, so a "2" is added: on 27 December,
    // 0012712 and then 00127122.
    EXPECT_EQ(r.CarpetaSeguridad, carpeta + "/001" + dia + "2");
    EXPECT_EQ(Instantanea(carpeta), viejo);
}

TEST_F(CopiasTest, UnaCopiaCifradaPideLaContrasenaUnaVez) {
    registrar(CodificarClave("SECRETO"));
    const auto viejo = CrearConjunto(carpeta, "001", 1);
    QString archivo;
    ASSERT_EQ(CopiaLocal(a, destino, &archivo), QString());
    // Taken of the whole root with its subfolders, so a staging folder or an extracted file left
    // behind by a refused restore would show as a difference.
    const auto antes = Instantanea(dir.path(), true);

    int preguntas = 0;
    EXPECT_EQ(recuperar(archivo, "OTRA", &preguntas), TEstadoRecuperacion::ClaveIncorrecta);
    // A wrong password ends the restore; the user isn't asked again within the same call.
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(Instantanea(dir.path(), true), antes);
    preguntas = 0;
    EXPECT_EQ(recuperar(archivo, "", &preguntas), TEstadoRecuperacion::ClaveIncorrecta);
    EXPECT_EQ(Instantanea(dir.path(), true), antes);

    preguntas = 0;
    ASSERT_EQ(recuperar(archivo, "SECRETO", &preguntas), TEstadoRecuperacion::Correcta) << qPrintable(r.Detalle);
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(Instantanea(carpeta), viejo);
}

// Whether another program has the set open is asked of the lock the
// program holds (OtroPuesto); a stray ".lck" file, which nothing writes,
// stops nothing.
TEST_F(CopiasTest, OtroPuestoConElConjuntoAbiertoImpideLaRecuperacion) {
    const auto viejo = CrearConjunto(carpeta, "001", 1);
    QString archivo;
    ASSERT_EQ(CopiaLocal(a, destino, &archivo), QString());
    // A text means the set is in use and must reach the user unchanged in Detalle; an empty text
    // means that nobody has it open.
    otroPuesto = [] { return QString("El puesto PC2 tiene abierta la base de datos 001"); };
    EXPECT_EQ(recuperar(archivo), TEstadoRecuperacion::Bloqueada);
    EXPECT_EQ(r.Detalle, "El puesto PC2 tiene abierta la base de datos 001");
    EXPECT_EQ(Instantanea(carpeta), viejo);
    otroPuesto = [] { return QString(); };
    Escribir(carpeta + "/PUESTO2.lck", "");
    EXPECT_EQ(recuperar(archivo), TEstadoRecuperacion::Correcta) << qPrintable(r.Detalle);
}

// Archives of set 001 made by 7-Zip with AES-256 (each method it offers for
// zip files) are restored with their password; a wrong one is refused as
// such, and without the 7z program the refusal says why.
TEST_F(CopiasTest, LasCopiasCifradasPor7ZipSeRecuperan) {
    const QString origen = dir.path() + "/ORIGEN";
    // Data files 08-11 here against 04-06 in the old set, so both a file left over and one not
    // restored would show.
    const auto nuevo = CrearConjunto(origen, "001", 2, 4);
    const QStringList ficheros = QDir(origen).entryList(QDir::Files, QDir::Name);
    for (const char* metodo : {"Deflate", "Deflate64", "BZip2", "LZMA", "Copy"}) {
        SCOPED_TRACE(metodo);
        QDir(carpeta).removeRecursively();
        const auto viejo = CrearConjunto(carpeta, "001", 1);
        const QString archivo = destino + "/IMP001.zip";
        // "7z a" adds to an archive that exists, so the one from the previous method has to go
        // first.
        QFile::remove(archivo);
        int codigo = -1;
        QProcess p;
        // Run from inside the folder with bare names, so the entries are stored without a folder
        // part.
        p.setWorkingDirectory(origen);
        p.start("7z", QStringList{"a", "-tzip", "-pClave7", "-mem=AES256", QString("-mm=") + metodo, archivo} + ficheros);
        ASSERT_TRUE(p.waitForFinished(60000));
        codigo = p.exitCode();
        ASSERT_EQ(codigo, 0) << p.readAll().toStdString();
        EXPECT_EQ(recuperar(archivo, "Otra"), TEstadoRecuperacion::ClaveIncorrecta) << qPrintable(r.Detalle);
        EXPECT_EQ(Instantanea(carpeta), viejo);
        // Points at a program that doesn't exist, to see what happens when 7z can't be started.
        programa7z = dir.path() + "/no-hay-7z";
        const TEstadoRecuperacion sin7z = recuperar(archivo, "Clave7");
        programa7z = "7z";
        // Success is accepted too, as a method may be readable without the program. If it isn't,
        // the set must stay as it was and the message must name 7z.
        if (sin7z != TEstadoRecuperacion::Correcta) {
            EXPECT_EQ(sin7z, TEstadoRecuperacion::Error);
            EXPECT_TRUE(r.Detalle.contains("7z")) << qPrintable(r.Detalle);
            EXPECT_EQ(Instantanea(carpeta), viejo);
        }
        // The run without 7z may have restored the new set already, so the old one is put back to
        // make the next check mean something.
        QDir(carpeta).removeRecursively();
        CrearConjunto(carpeta, "001", 1);
        ASSERT_EQ(recuperar(archivo, "Clave7"), TEstadoRecuperacion::Correcta) << qPrintable(r.Detalle);
        EXPECT_EQ(Instantanea(carpeta), nuevo);
    }
    // One that lies about its sizes (every entry said to hold 100 bytes)
    // is refused whole.
    const QString archivo = destino + "/IMP001.zip";
    // The archive left by the last method of the loop, "Copy", is the one altered.
    QByteArray bytes = Leer(archivo);
    for (const QByteArray firma : {QByteArray("PK\x01\x02", 4), QByteArray("PK\x03\x04", 4)})
        for (qsizetype i = bytes.indexOf(firma); i >= 0; i = bytes.indexOf(firma, i + 4)) {
            // The uncompressed size lies 24 bytes into a central header and 22 into a local one;
            // the third byte of the mark, 1 or 3, tells them apart. Both are changed, so the two
            // headers agree on the false size.
            const qsizetype campo = i + (firma[2] == 1 ? 24 : 22);
            const char cien[4] = {100, 0, 0, 0};
            bytes.replace(campo, 4, cien, 4);
        }
    Escribir(archivo, bytes);
    const auto antes = Instantanea(carpeta);
    EXPECT_EQ(recuperar(archivo, "Clave7"), TEstadoRecuperacion::Error);
    EXPECT_EQ(Instantanea(carpeta), antes);
}

// A link put in place of the restore's staging folder or of its safety
// folder is never written through: what it points at stays as it was.
TEST_F(CopiasTest, LaRecuperacionNoEscribeAtravesDeEnlaces) {
    const QString origen = dir.path() + "/ORIGEN";
    const auto nuevo = CrearConjunto(origen, "001", 2);
    const QString archivo = destino + "/IMP001.zip";
    // The result tests true on failure, hence ASSERT_FALSE.
    ASSERT_FALSE(ComprimirCopia(archivo, "", "001", origen));
    CrearConjunto(carpeta, "001", 1);
    const QString ajena = dir.path() + "/AJENA";
    Escribir(ajena + "/victima.txt", "no tocar");
    const auto antes = Instantanea(ajena);
    // The staging folder's name now leads to AJENA, so files extracted through it would land
    // beside victima.txt.
    ASSERT_EQ(::symlink(QFile::encodeName(ajena).constData(),
                        QFile::encodeName(CarpetaLlegada(carpeta, "001")).constData()),
              0);
    // The safety folder's name taken by a link to nowhere.
    const QString seguridad = CarpetaSeguridad(carpeta, "001", QDate::currentDate());
    // QFileInfo::exists follows links and answers false for one without a target, so this name can
    // look free. Creating the folder through it would make AJENA/nueva, which is looked for below.
    ASSERT_EQ(::symlink(QFile::encodeName(ajena + "/nueva").constData(), QFile::encodeName(seguridad).constData()),
              0);
    ASSERT_EQ(recuperar(archivo), TEstadoRecuperacion::Correcta) << qPrintable(r.Detalle);
    EXPECT_EQ(Instantanea(ajena), antes);
    EXPECT_FALSE(QFileInfo::exists(ajena + "/nueva"));
    // The taken name is passed over and another one is used for the earlier files.
    EXPECT_NE(r.CarpetaSeguridad, seguridad);
    QFile::remove(seguridad);
    EXPECT_EQ(Instantanea(carpeta), nuevo);
}

// A backup killed at any moment leaves the set's header file (with its
// scrambled password) or a partial archive; the next open removes both, and
// only those: the archive of a whole copy and other sets' files stay.
TEST_F(CopiasTest, LosRestosDeUnaCopiaMatadaSeBorranAlAbrir) {
    registrar(CodificarClave("SECRETO"));
    // With 24 data files the copy lasts longer, which gives the kills more room to fall inside it.
    CrearConjunto(carpeta, "001", 1, 24);
    a.RutaTemporales = dir.path() + "/TEMP";
    QDir().mkpath(a.RutaTemporales);
    const QString defecto = a.RaizPrograma() + "/QBXIMP";
    QString archivo;
    // A complete copy first, so that the killed ones have an archive to replace.
    ASSERT_EQ(CopiaLocal(a, defecto, &archivo), QString());
    QElapsedTimer t;
    t.start();
    // Times one whole copy in a child, so the cost of the fork is included as it will be in the
    // loop. The child leaves with _exit: it must neither go on with the test nor run exit handlers
    // or flush buffers inherited from the parent.
    const pid_t medida = ::fork();
    if (medida == 0)
        ::_exit(CopiaLocal(a, defecto, nullptr).isEmpty() ? 0 : 3);
    int e = 0;
    ::waitpid(medida, &e, 0);
    // Microseconds, as usleep wants them; the floor of 200 keeps the random range from being
    // empty.
    const qint64 duracion = qMax<qint64>(t.nsecsElapsed() / 1000, 200);
    auto restos = [&] {
        // The dot after "zip" matters: it matches partial archives such as IMP001.zip.Xy12Ab but
        // not the finished IMP001.zip.
        QStringList r = QDir(defecto).entryList({"IMP001.zip.*"}, QDir::Files | QDir::Hidden);
        if (QFile::exists(carpeta + "/001DAT.TXT"))
            r << "001DAT.TXT";
        return r;
    };
    Escribir(a.RutaTemporales + "/IMP001.zip.Xy12Ab", "a medias");
    // Set 0011 begins with the same digits, so a clean-up that compared only the prefix "IMP001"
    // would delete this file as well.
    Escribir(a.RutaTemporales + "/IMP0011.zip.Xy12Ab", "de otro conjunto");
    int conRestos = 0;
    // A fixed seed repeats the same series of random draws, though the delays still scale with the
    // measured time.
    QRandomGenerator azar(20261228);
    for (int i = 0; i < 60; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(CopiaLocal(a, defecto, nullptr).isEmpty() ? 0 : 3);
        ::usleep(useconds_t(azar.bounded(int(duracion))));
        ::kill(pid, SIGKILL);
        // Waiting for the child makes sure that it is dead before its remains are counted. If it
        // had finished by itself, the signal does nothing.
        int estado = 0;
        ::waitpid(pid, &estado, 0);
        conRestos += restos().isEmpty() ? 0 : 1;
        LimpiarRestosCopias(a);
        EXPECT_TRUE(restos().isEmpty()) << i << qPrintable(restos().join(' '));
    }
    // If no kill had left anything behind, the loop would have proved nothing.
    EXPECT_GT(conRestos, 0);
    EXPECT_FALSE(QFile::exists(a.RutaTemporales + "/IMP001.zip.Xy12Ab"));
    EXPECT_TRUE(QFile::exists(a.RutaTemporales + "/IMP0011.zip.Xy12Ab"));
}

// Archives that are not a backup of the set, damaged ones, ones that would
// write elsewhere and traps are refused whole: nothing anywhere changes.
TEST_F(CopiasTest, LasCopiasAjenasDanadasOTrampaSeRechazanEnteras) {
    const auto viejo = CrearConjunto(carpeta, "001", 1);
    QString buena;
    ASSERT_EQ(CopiaLocal(a, destino, &buena), QString());
    const QByteArray bytesBuena = Leer(buena);
    const QByteArray base = Leer(carpeta + "/001.sqlite");

    struct Caso {
        const char* nombre;
        std::function<void(const QString&)> crear;
    };
    // In the cases that carry `base` the database is genuine, so the refusal has to come from the
    // other entry. The stray paths aim inside the temporary root where possible, so that a file
    // written there would show in the recursive snapshot.
    const Caso casos[] = {
        {"otro conjunto", [&](const QString& z) { ZipConEntradas(z, {{"002.sqlite", base}}); }},
        {"sin base de datos", [&](const QString& z) { ZipConEntradas(z, {{"001A.DAT", "datos"}}); }},
        {"base que no es SQLite", [&](const QString& z) { ZipConEntradas(z, {{"001.sqlite", "no soy una base"}}); }},
        {"subida de carpeta",
         [&](const QString& z) { ZipConEntradas(z, {{"001.sqlite", base}, {"../001X.DAT", "fuera"}}); }},
        {"subida escondida",
         [&](const QString& z) { ZipConEntradas(z, {{"001.sqlite", base}, {"001/../../001X.DAT", "fuera"}}); }},
        {"ruta absoluta",
         [&](const QString& z) {
             ZipConEntradas(z, {{"001.sqlite", base}, {(dir.path() + "/001X.DAT").toUtf8(), "fuera"}});
         }},
        {"ruta de Windows", [&](const QString& z) { ZipConEntradas(z, {{"001.sqlite", base}, {"C:\\001X.DAT", "x"}}); }},
        {"carpeta", [&](const QString& z) { ZipConEntradas(z, {{"001.sqlite", base}, {"001SUB/", ""}}); }},
        {"enlace", [&](const QString& z) { ZipConEntradas(z, {{"001.sqlite", base}, {"001ENLACE", "/etc/passwd", true}}); }},
        {"repetida", [&](const QString& z) { ZipCrudo(z, {{"001.sqlite", base}, {"001.sqlite", base}}); }},
        {"cortada", [&](const QString& z) { Escribir(z, bytesBuena.left(bytesBuena.size() * 2 / 3)); }},
        {"con bytes cambiados",
         [&](const QString& z) {
             QByteArray b = bytesBuena;
             // Changes one byte in every 97; XOR with a nonzero value always alters it. The last
             // 200 bytes are spared, the zip's end record among them, so the file can still be
             // recognised as an archive.
             for (int i = 60; i < b.size() - 200; i += 97)
                 b[i] = char(b[i] ^ 0x5A);
             Escribir(z, b);
         }},
        {"no es un zip", [&](const QString& z) { Escribir(z, "PK esto no es un zip"); }},
        {"vacío", [&](const QString& z) { Escribir(z, ""); }},
        {"bomba de 1 GB", [&](const QString& z) { ZipBomba(z, "001.sqlite", quint64(1) << 30); }},
    };
    for (const Caso& c : casos) {
        const QString z = dir.path() + "/PRUEBA/IMP001.zip";
        QDir(dir.path() + "/PRUEBA").removeRecursively();
        c.crear(z);
        // Taken once the archive exists, so the archive itself is among the things that must not
        // change.
        const auto antes = Instantanea(dir.path(), true);
        EXPECT_NE(recuperar(z), TEstadoRecuperacion::Correcta) << c.nombre;
        // Each refusal has to give the user a reason, whatever state is returned.
        EXPECT_FALSE(r.Detalle.isEmpty()) << c.nombre;
        EXPECT_EQ(Instantanea(dir.path(), true), antes) << c.nombre;
        EXPECT_EQ(Instantanea(carpeta), viejo) << c.nombre;
    }
}

// The restore is one step: a process killed at any moment of it leaves,
// once the next open has finished what was left, the old set or the new one
// and never a mix of both.
TEST_F(CopiasTest, UnaRecuperacionMatadaDejaElConjuntoViejoOElNuevo) {
    const QString origen = dir.path() + "/ORIGEN";
    // The old set will have data files 04-23 and this one 08-31. Names found in both and names
    // found in one alone make any mixture visible in the snapshot.
    const auto nuevo = CrearConjunto(origen, "001", 2, 24);
    const QString archivo = destino + "/IMP001.zip";
    ASSERT_FALSE(ComprimirCopia(archivo, "", "001", origen));

    auto prepararViejo = [&] {
        // The folder is emptied first because CrearConjunto can't run twice over the same
        // database, and because an earlier round may have left safety folders.
        QDir(carpeta).removeRecursively();
        return CrearConjunto(carpeta, "001", 1, 20);
    };
    // Starts a restore in a child and returns its pid; the caller must wait for it. The exit code
    // is 0 for a correct restore, 3 for any other result, or whatever `alPaso` exits with. The
    // child uses a TRecuperacion of its own, leaving `r` alone.
    auto hijo = [&](std::function<void(int)> alPaso) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            TRecuperacion h;
            h.Archivo = archivo;
            h.Carpeta = carpeta;
            h.BD = "001";
            h.AlPaso = std::move(alPaso);
            ::_exit(RecuperarCopia(h) == TEstadoRecuperacion::Correcta ? 0 : 3);
        }
        return pid;
    };
    auto comprobar = [&](const Ficheros& viejo, const QString& cuando) {
        QString error;
        // Plays the next opening of the set: it finishes or undoes what the child left. It must
        // come before the snapshot, since until then the folder may hold half of each set.
        ASSERT_TRUE(RecuperacionPendiente(carpeta, "001", &error)) << qPrintable(error);
        const auto ahora = Instantanea(carpeta);
        EXPECT_TRUE(ahora == viejo || ahora == nuevo) << qPrintable(cuando);
        EXPECT_FALSE(QFileInfo::exists(CarpetaLlegada(carpeta, "001"))) << qPrintable(cuando);
    };

    // Stopped right after each step, in turn, until a run gets to the end.
    int pasos = 0;
    // Round k lets the child reach step k and leaves there with code 9. The first k that no step
    // reaches ends with 0, a full restore, and stops the loop. Code 3 fails the test, and the
    // limit of 500 stops a run that never gets to the end.
    for (int k = 1;; ++k) {
        const auto viejo = prepararViejo();
        const pid_t pid = hijo([k](int paso) {
            if (paso == k)
                ::_exit(9);
        });
        int estado = 0;
        ::waitpid(pid, &estado, 0);
        ASSERT_TRUE(WIFEXITED(estado));
        comprobar(viejo, QString("parada tras el paso %1").arg(k));
        if (WEXITSTATUS(estado) == 0) {
            EXPECT_EQ(Instantanea(carpeta), nuevo);
            pasos = k;
            break;
        }
        ASSERT_EQ(WEXITSTATUS(estado), 9);
        ASSERT_LT(k, 500);
    }
    // Makes sure that the restore reports its steps finely enough for the stops to mean something.
    EXPECT_GT(pasos, 40);

    // SIGKILL at random moments over the whole run.
    QElapsedTimer t;
    prepararViejo();
    t.start();
    int e = 0;
    ::waitpid(hijo({}), &e, 0);
    const qint64 duracion = qMax<qint64>(t.nsecsElapsed() / 1000, 200);
    int viejos = 0, nuevos = 0;
    QRandomGenerator azar(20261227);
    // The delay may go past the measured time by half, so some kills come after the end: with 6000
    // microseconds measured, from 0 to 8999.
    for (int i = 0; i < 300; ++i) {
        const auto viejo = prepararViejo();
        const pid_t pid = hijo({});
        ::usleep(useconds_t(azar.bounded(int(duracion * 3 / 2))));
        ::kill(pid, SIGKILL);
        int estado = 0;
        ::waitpid(pid, &estado, 0);
        // Once this has passed, the folder equals one of the two sets, so whatever isn't the old
        // one is counted as the new.
        comprobar(viejo, QString("muerte %1").arg(i));
        (Instantanea(carpeta) == viejo ? viejos : nuevos)++;
    }
    // The kills fell on both sides of the moment the new set takes over.
    EXPECT_GT(viejos, 0);
    EXPECT_GT(nuevos, 0);
}

// A service that takes the upload and never answers holds the cloud copy
// no longer than the user wants (the cancel button of its progress window)
// nor than the transfers' overall time; either way the copy is a failure
// that says why.
TEST_F(CopiasTest, UnaSubidaSinRespuestaSeCancelaOTermina) {
    platform::DialogosGuion dialogos;
    // The reply is held for 120 seconds, far beyond the moment when either case below should give
    // up.
    ServidorSoapPrueba mudo([](const PeticionPrueba&) { return RespuestaPrueba{.estado = "201 Created", .esperaMs = 120000}; });
    a.UrlAzure = mudo.base() + "/%1";
    a.CuentasAzure[kCuentaCopias] = "cuenta";
    a.ClavesAzure[kCuentaCopias] = QByteArray(64, 'k').toBase64();
    a.RutaTemporales = dir.path() + "/TEMP";
    QDir().mkpath(a.RutaTemporales);
    a.RutaDatos = carpeta;
    a.CalcularNumerosAplicacion();
    CrearConjunto(carpeta, "001", 1);
    TAccionesCopias acciones;
    // Goes through the real upload function, so cancelling and the time limit are tried on an
    // actual connection to the test server.
    acciones.SubirNube = [](const QString& f) { return SubirCopiaSeguridadAzure(4711, f, 10, false, true); };
    // Each case switches off the other's way out: -1 asks for no cancelling, and 0 seconds must
    // not end the first case by time, as its expected reason is the user's.
    const struct {
        const char* caso;
        int cancelarTras;
        int segundos;
        const char* motivo;
    } casos[] = {
        {"cancelada", 2, 0, "cancelada por el usuario"},
        {"sin respuesta", -1, 1, "no ha respondido a tiempo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Forgets the calls of the previous case, so the single notice counted below belongs to
        // this one.
        dialogos.limpiar();
        dialogos.cancelarTrasActualizaciones(c.cancelarTras);
        // Created before the copy and alive until the round ends; each case gets its own limit.
        TLimitesAzure limite(nullptr, c.segundos);
        TLogicaCopias l(a, acciones);
        EXPECT_FALSE(l.CopiaNube());
        ASSERT_EQ(dialogos.avisos().size(), 1);
        EXPECT_EQ(dialogos.avisos()[0].section('|', 0, 0), "Se ha producido un error al generar la copia de seguridad");
        EXPECT_TRUE(dialogos.avisos()[0].contains(QString::fromUtf8(c.motivo))) << qPrintable(dialogos.avisos()[0]);
        ASSERT_FALSE(dialogos.llamadas().isEmpty());
        // The first window to appear must be the progress one, with its cancel button, and it must
        // be closed even though the copy failed.
        EXPECT_EQ(dialogos.llamadas()[0].tipo, "proceso");
        EXPECT_TRUE(dialogos.llamadas()[0].cancelar);
        EXPECT_FALSE(dialogos.procesoAbierto());
    }
}

TEST(EntradaConjunto, LaCopiaEnLaNubeTocaSegunLaFrecuencia) {
    const QDate hoy(2026, 12, 27);
    // `ultima` is a date written as yyyymmdd, with 0 for no earlier copy. Seen from 27 December,
    // type 2 is due from 0 days since the last copy, type 3 from 6 (the 21st, not the 22nd) and
    // type 4 from 29 (28 November, not the 29th). Types 0 and 1 are due on the same day too, and
    // type 5 only when there was no copy. A number that isn't a date counts as due.
    struct Caso {
        int tipo;
        int ultima;
        bool debida;
    } casos[] = {
        {0, 20261227, true},  {1, 20261227, true},  {2, 20261227, true},  {2, 20261228, false},
        {2, 0, true},         {3, 20261222, false}, {3, 20261221, true},  {4, 20261129, false},
        {4, 20261128, true},  {5, 20200101, false}, {5, 0, true},         {3, 99999999, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CopiaNubeDebida(c.tipo, c.ultima, hoy), c.debida) << c.tipo << " " << c.ultima;
    // Only lines starting with COPIA count: the plain date on the first line is later and still
    // not chosen, and alone it gives 0.
    EXPECT_EQ(FechaUltimaCopia("20261220\r\nCOPIA20261201\r\nCOPIA20261111\r\n"), 20261201);
    EXPECT_EQ(FechaUltimaCopia("20261220\r\n"), 0);
    EXPECT_EQ(TextoEntradaTrasCopia(hoy), QByteArray("20261227\r\nCOPIA20261227\r\n"));
}

} // namespace

TEST(ExportacionSQLite, TablasPorTipoDeCampo) {
    // Builds a field description: name, type, length, and "*" in CLA for a key field.
    auto campo = [](const char* cam, int tip, int lon, bool clave) {
        TFilaCampo c;
        c.CAM = cam;
        c.TIP = tip;
        c.LON = lon;
        c.CLA = clave ? "*" : "";
        return c;
    };
    // The length matters for type 1 only; the rest have fixed column types. RAR, of type 16, gets
    // no column at all. Key fields become NOT NULL and are gathered in PRIMARY KEY in field order,
    // even when they aren't next to each other.
    EXPECT_EQ(SentenciaTablaExportacion("T", {campo("COD", 2, 0, true), campo("NOM", 1, 40, false),
                                              campo("IMP", 3, 0, false), campo("MAR", 5, 0, false),
                                              campo("FEC", 7, 0, false), campo("TXT", 11, 0, false),
                                              campo("IMG", 12, 0, false), campo("RAR", 16, 0, false),
                                              campo("EJE", 4, 0, true)}),
              "CREATE TABLE T (COD INTEGER NOT NULL, NOM VARCHAR(40), IMP DECIMAL(15,4), MAR VARCHAR(1), "
              "FEC VARCHAR(6), TXT TEXT, IMG BLOB, EJE INTEGER NOT NULL, PRIMARY KEY (COD, EJE))");
    // Without key fields the PRIMARY KEY clause is left out entirely.
    EXPECT_EQ(SentenciaTablaExportacion("T", {campo("NOM", 1, 10, false)}), "CREATE TABLE T (NOM VARCHAR(10))");
}

// Firebird sets share the DATOS folder: set 001 copies and restores its own
// files and never those of set 0011 beside them.
TEST_F(CopiasTest, EnLaCarpetaCompartidaCadaConjuntoTieneSoloSusFicheros) {
    a.TipoBD = kTipoBDFirebird;
    // SetUp worked out the folder for the desktop type, so it is asked for again after the change.
    carpeta = CarpetaDatosConjunto(a);
    ASSERT_TRUE(carpeta.endsWith("/QBXIMP/DATOS"));
    Escribir(carpeta + "/001.GDB", "base 001");
    Escribir(carpeta + "/001ENT.TXT", "20261201\r\n");
    Escribir(carpeta + "/0011.GDB", "base 0011");
    Escribir(carpeta + "/0011ENT.TXT", "20261101\r\n");
    // Begins with "001" as well, but is no file of the set: neither the copy nor the restore may
    // touch it.
    Escribir(carpeta + "/001X.GDB", "ajeno");
    QString archivo;
    ASSERT_EQ(CopiaLocal(a, destino, &archivo), QString());
    const QString lista = Ejecutar("7z", {"l", "-slt", archivo});
    EXPECT_EQ(lista.count("Path = "), 3) << qPrintable(lista); // the archive and its two files
    EXPECT_TRUE(lista.contains("Path = 001.GDB"));
    EXPECT_TRUE(lista.contains("Path = 001ENT.TXT"));

    // Changed after the copy, so that finding "base 001" again proves the restore wrote the file.
    Escribir(carpeta + "/001.GDB", "base 001 cambiada");
    r = TRecuperacion{};
    r.Archivo = archivo;
    r.Carpeta = carpeta;
    r.BD = "001";
    // `recuperar` doesn't set the type, so `r` is filled by hand; the type tells the restore that
    // other sets live in this folder.
    r.TipoBD = kTipoBDFirebird;
    ASSERT_EQ(RecuperarCopia(r), TEstadoRecuperacion::Correcta) << qPrintable(r.Detalle);
    EXPECT_EQ(Leer(carpeta + "/001.GDB"), "base 001");
    EXPECT_EQ(Leer(carpeta + "/0011.GDB"), "base 0011");
    EXPECT_EQ(Leer(carpeta + "/0011ENT.TXT"), "20261101\r\n");
    EXPECT_EQ(Leer(carpeta + "/001X.GDB"), "ajeno");
    // Only the set's two files were put aside; the neighbours never left the folder. QMap gives
    // its keys sorted, so the order is fixed.
    EXPECT_EQ(Instantanea(r.CarpetaSeguridad).keys(), (QStringList{"001.GDB", "001ENT.TXT"}));
}
