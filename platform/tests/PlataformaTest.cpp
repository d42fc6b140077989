#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/NumeroEs.h"
#include "platform/ProteccionDatos.h"
#include "platform/Rutas.h"
#include "platform/testsupport/Firebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace platform;

TEST(Cp1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    bool ok = false;
    EXPECT_EQ(toCp1252(fromCp1252(all), &ok), all);
    EXPECT_TRUE(ok);
}

TEST(Cp1252, KnownCharacters) {
    struct Caso {
        char16_t c;
        unsigned char b;
    } casos[] = {{0x20AC, 0x80}, {0x00FF, 0xFF}, {0x00D1, 0xD1}, {0x00E9, 0xE9},
                 {0x201C, 0x93}, {0x0153, 0x9C}, {0x00C7, 0xC7}};
    for (auto c : casos) {
        EXPECT_EQ(toCp1252(QString(QChar(c.c))), QByteArray(1, char(c.b))) << int(c.c);
        EXPECT_EQ(fromCp1252(QByteArray(1, char(c.b))), QString(QChar(c.c)));
    }
}

TEST(Cp1252, UnmappableBecomesQuestionMark) {
    bool ok = true;
    EXPECT_EQ(toCp1252(QString::fromUtf8("a€Ωb"), &ok), QByteArray("a\x80?b"));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(isCp1252(QString::fromUtf8("Ω")));
    EXPECT_TRUE(isCp1252(QString::fromUtf8("Muñoz Pérez ÿ €")));
}

// Long texts go eight characters at a time: a character outside ASCII at any
// place of a block, or in the tail, is still converted (or refused) alone.
TEST(Cp1252, LongTextsWithCharactersAtEveryPlace) {
    for (int pos = 0; pos < 27; ++pos) {
        for (char16_t c : {char16_t(0x00D1), char16_t(0x20AC), char16_t(0x03A9)}) {
            QString t(27, u'A');
            t[pos] = QChar(c);
            QByteArray esperado(27, 'A');
            esperado[pos] = c == 0x00D1 ? char(0xD1) : c == 0x20AC ? char(0x80) : '?';
            bool ok = true;
            EXPECT_EQ(toCp1252(t, &ok), esperado) << pos << " " << int(c);
            EXPECT_EQ(ok, c != 0x03A9);
            QByteArray anadido("x");
            EXPECT_EQ(appendCp1252(anadido, t), c != 0x03A9);
            EXPECT_EQ(anadido, "x" + esperado);
        }
    }
}

TEST(NumeroEs, Format) {
    struct Caso {
        double v;
        int dec;
        bool miles;
        const char* esperado;
    } casos[] = {
        {1234567.891, 2, true, "1.234.567,89"}, {1234567.891, 2, false, "1234567,89"},
        {-1234.5, 2, true, "-1.234,50"},       {0.0, 2, true, "0,00"},
        {-0.001, 2, true, "0,00"},             {2.675, 2, true, "2,68"},
        {999.995, 2, true, "1.000,00"},        {12, 0, true, "12"},
        {100000000.01, 2, true, "100.000.000,01"},
        // Large amounts keep every digit: no scaling of the value.
        {1e15, 2, true, "1.000.000.000.000.000,00"}, {99999999999.99, 2, true, "99.999.999.999,99"},
        {-99999999999.99, 2, false, "-99999999999,99"}, {123456789012.345, 2, true, "123.456.789.012,35"},
        {999999999999999.0, 0, true, "999.999.999.999.999"}, {1e18, 0, false, "1000000000000000000"},
        {-0.005, 2, true, "-0,01"},              {0.0000001, 2, true, "0,00"},
        {9.995, 2, false, "10,00"},              {1.005, 2, false, "1,01"},
        // Beyond 15 figures an amount in cents keeps its cents.
        {19999999999999.98, 2, true, "19.999.999.999.999,98"}, {-29999999999999.99, 2, false, "-29999999999999,99"},
    };
    for (auto c : casos)
        EXPECT_EQ(formatEs(c.v, c.dec, c.miles), QString(c.esperado)) << c.v;
}

// Whole values written as figures, whatever their size, and no figure lost
// when the fixed form has no decimals at all.
TEST(NumeroEs, DigitsWithoutExponent) {
    struct Caso {
        double v;
        int significativas, decimalesFijos;
        const char* esperado;
    } casos[] = {
        {1234.5, 15, 10, "1234.5"},         {-3.25, 15, 10, "3.25"},
        {1.0 / 3, 15, 10, "0.333333333333333"}, {1.5e-5, 15, 10, "0.000015"},
        {1e-11, 15, 10, "0"},               {1e20, 15, 10, "100000000000000000000"},
        {1e20, 15, 0, "100000000000000000000"}, {1e15, 15, 0, "1000000000000000"},
        {-0.0, 15, 10, "0"},                {123456789012345.0, 15, 0, "123456789012345"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DigitosSinExponente(c.v, c.significativas, c.decimalesFijos), QString(c.esperado))
            << c.v << " " << c.decimalesFijos;
    EXPECT_EQ(DigitosFijos(-2.50, 10), "-2.5");
}

TEST(NumeroEs, Parse) {
    struct Caso {
        const char* texto;
        bool ok;
        double v;
    } casos[] = {{"1.234,56", true, 1234.56}, {"1234,56", true, 1234.56}, {"-12", true, -12},
                 {" +3,5 ", true, 3.5},       {",5", true, 0.5},          {"12.34", false, 0},
                 {"1,2,3", false, 0},         {"", false, 0},             {"abc", false, 0},
                 {"1.234.567", true, 1234567}};
    for (auto c : casos) {
        bool ok = !c.ok;
        const double v = parseEs(c.texto, &ok);
        EXPECT_EQ(ok, c.ok) << c.texto;
        EXPECT_DOUBLE_EQ(v, c.v) << c.texto;
    }
}

TEST(Rutas, MapsWindowsPathsUnderTheRoot) {
    QTemporaryDir dir;
    setRootOverride(dir.path());
    EXPECT_EQ(mapWindowsPath("C:\\QBXIMP\\CONFIG\\QBXIMP_R.QBX"),
              dir.path() + "/QBXIMP/CONFIG/QBXIMP_R.QBX");
    EXPECT_EQ(mapWindowsPath("\\QBXUTIL\\FICHEROS\\"), dir.path() + "/QBXUTIL/FICHEROS/");
    EXPECT_EQ(mapWindowsPath("C:\\..\\..\\etc\\passwd"), dir.path() + "/etc/passwd");
    EXPECT_EQ(mapWindowsPath("/tmp/x"), QString("/tmp/x"));
    setRootOverride({});
}

TEST(Rutas, RootFromArguments) {
    const QStringList rest = takeRootArgument({"qbximp", "--root", "/tmp/qbxr", "SAAS"});
    EXPECT_EQ(rest, QStringList({"qbximp", "SAAS"}));
    EXPECT_EQ(rootFolder(), QString("/tmp/qbxr"));
    setRootOverride({});
}

TEST(Rutas, JoinAndSafeNames) {
    EXPECT_EQ(joinPath("/a/b", "c.txt"), QString("/a/b/c.txt"));
    EXPECT_EQ(joinPath("/a/b/", "c.txt"), QString("/a/b/c.txt"));
    for (const char* bad : {"", "..", "a/b", "a\\b", "..x", "x\x01"})
        EXPECT_FALSE(isSafeName(bad)) << bad;
    EXPECT_TRUE(isSafeName("IMP01"));
}

TEST(Rutas, PrivateTempFolderIsOwnerOnly) {
    QFileInfo fi(privateTempFolder());
    EXPECT_TRUE(fi.isDir());
    EXPECT_EQ(fi.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

TEST(Dialogos, ScriptedServiceRecordsAndAnswers) {
    DialogosGuion guion;
    guion.responder({true});
    EXPECT_TRUE(dialogos().confirmar("¿Seguro?", "", false));
    EXPECT_FALSE(dialogos().confirmar("¿Otra vez?", "", false)); // default when queue empty
    dialogos().aviso("Uno", "Dos");
    EXPECT_EQ(guion.avisos(), QStringList({"Uno|Dos"}));
    EXPECT_EQ(guion.preguntas().size(), 2);

    dialogos().abrirMensajeProceso("Copiando", true);
    guion.cancelarTrasActualizaciones(2);
    EXPECT_FALSE(dialogos().actualizarMensajeProceso("1"));
    EXPECT_TRUE(dialogos().actualizarMensajeProceso("2"));
    dialogos().cerrarMensajeProceso();
    EXPECT_FALSE(guion.procesoAbierto());
}

TEST(Firebird, ServerCreatesAndDropsADatabase) {
    QBX_REQUIERE_FIREBIRD();
    const ConexionFirebird c = pruebas::baseNuevaFirebird("plataforma");
    EXPECT_EQ(existeBaseFirebird(c), ExisteBase::No);
    ASSERT_EQ(crearBaseFirebird(c), QString());
    EXPECT_EQ(existeBaseFirebird(c), ExisteBase::Si);
    EXPECT_EQ(borrarBaseFirebird(c), QString());
    EXPECT_EQ(existeBaseFirebird(c), ExisteBase::No);
}

TEST(Firebird, WrongPasswordIsAnErrorNotAMissingDatabase) {
    QBX_REQUIERE_FIREBIRD();
    ConexionFirebird c = pruebas::baseNuevaFirebird("clave");
    c.clave = "not-the-password";
    QString msg;
    EXPECT_EQ(existeBaseFirebird(c, &msg), ExisteBase::Error);
    EXPECT_FALSE(msg.isEmpty());
    // A wrong password is final: only the server's passing refusal of a
    // login is tried again.
    EXPECT_FALSE(esRechazoPasajeroFirebird(msg)) << msg.toStdString();
    EXPECT_TRUE(esRechazoPasajeroFirebird("Error occurred during login, please check server firebird.log for details"));
}

TEST(Rutas, PrivateTempFolderIsNeverALinkLeftByAnotherUser) {
    // Somebody else made /tmp/qbx-<uid> a link to a folder they control.
    QTemporaryDir tmp;
    QTemporaryDir trampa;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toUtf8());
    QFile::link(trampa.path(), tmp.path() + QString("/qbx-%1").arg(getuid()));
    const QString carpeta = privateTempFolder();
    EXPECT_FALSE(carpeta.startsWith(tmp.path())) << carpeta.toStdString();
    EXPECT_FALSE(QFileInfo(carpeta).isSymLink());
    EXPECT_TRUE(QFileInfo(carpeta).isDir());
    if (oldTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
}

TEST(Cp1252, LinesWithoutTheirEnds) {
    struct Caso {
        QByteArray bytes;
        QStringList lineas;
    } casos[] = {
        {"A=1\r\nB=2\r\n", {"A=1", "B=2"}},
        {"A=1\nB=2", {"A=1", "B=2"}},
        {"A=1\r\n\r\nB=\xd1\r\n", {"A=1", "", QString::fromUtf8("B=Ñ")}},
        {"", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(lineasCp1252(c.bytes), c.lineas) << c.bytes.toStdString();
}

TEST(Rutas, WholeFilesAndFolderEntriesStraightFromTheSystem) {
    QTemporaryDir tmp;
    const QString d = tmp.path();
    QByteArray grande(100000, 'x');
    grande[99999] = 'y';
    {
        QFile f(d + "/grande.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(grande);
        QFile v(d + "/vacio.txt");
        ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    }
    QDir().mkpath(d + "/carpeta");
    QFile::link(d + "/grande.txt", d + "/enlace");
    QByteArray b = "previo";
    QString error;
    EXPECT_EQ(readWholeFile(d + "/grande.txt", &b), ReadResult::Ok);
    EXPECT_EQ(b, grande);
    EXPECT_EQ(readWholeFile(d + "/vacio.txt", &b), ReadResult::Ok);
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(readWholeFile(d + "/falta.txt", &b), ReadResult::Missing);
    EXPECT_EQ(readWholeFile(d + "/falta/dentro.txt", &b), ReadResult::Missing);
    EXPECT_EQ(readWholeFile(d + "/carpeta", &b, &error), ReadResult::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(b.isEmpty());

    QStringList ficheros, carpetas, otros;
    for (const FolderEntry& e : folderEntries(d))
        (e.isFile ? ficheros : e.isDir ? carpetas : otros) << e.name;
    ficheros.sort();
    EXPECT_EQ(ficheros, QStringList({"grande.txt", "vacio.txt"}));
    EXPECT_EQ(carpetas, QStringList{"carpeta"});
    EXPECT_EQ(otros, QStringList{"enlace"}); // a link is neither
    EXPECT_TRUE(folderEntries(d + "/falta").isEmpty());
}

TEST(Rutas, APrivateFolderIsMadeOrPutRightAndNeverALink) {
    QTemporaryDir tmp;
    const QString d = tmp.path();
    EXPECT_TRUE(makePrivateFolder(d + "/nueva"));
    EXPECT_EQ(QFileInfo(d + "/nueva").permissions() & 0x0077, QFile::Permissions());
    // Too open: closed again.
    QDir().mkpath(d + "/abierta");
    QFile::setPermissions(d + "/abierta", QFile::Permissions(0x7777));
    EXPECT_TRUE(makePrivateFolder(d + "/abierta"));
    EXPECT_EQ(QFileInfo(d + "/abierta").permissions() & 0x0077, QFile::Permissions());
    QFile::link(d + "/nueva", d + "/enlace");
    EXPECT_FALSE(makePrivateFolder(d + "/enlace"));
    EXPECT_FALSE(makePrivateFolder(d + "/falta/dentro"));
}

// The installation's texts: one key beside INSTALL.QBX for every user; a
// key that others may read, or a link in its place, is refused (nothing is
// read with it, nothing new is protected), never used or replaced.
TEST(ProteccionDatos, ATextOfTheInstallationNeedsItsOwnKeyKeptClosed) {
    QTemporaryDir raiz, otra;
    QString p, texto, error;
    ASSERT_TRUE(protegerTextoInstalacion(raiz.path(), QString::fromUtf8("cl=ave ñ"), &p, &error))
        << error.toStdString();
    EXPECT_TRUE(p.startsWith("QBXI1:"));
    EXPECT_FALSE(p.contains("ave"));
    ASSERT_TRUE(desprotegerTextoInstalacion(raiz.path(), p, &texto));
    EXPECT_EQ(texto, QString::fromUtf8("cl=ave ñ"));
    const QString clave = raiz.filePath("INSTALL.KEY");
    EXPECT_EQ(QFileInfo(clave).size(), 32);
    EXPECT_EQ(QFileInfo(clave).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    // Another installation (no key, or its own) reads nothing.
    EXPECT_FALSE(desprotegerTextoInstalacion(otra.path(), p, &texto));
    EXPECT_TRUE(texto.isEmpty());
    // A value in clear is read as it stands.
    ASSERT_TRUE(desprotegerTextoInstalacion(otra.path(), "PW12", &texto));
    EXPECT_EQ(texto, "PW12");
    // A key open to others is refused.
    ASSERT_TRUE(QFile::setPermissions(clave, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    EXPECT_FALSE(desprotegerTextoInstalacion(raiz.path(), p, &texto));
    QString q;
    EXPECT_FALSE(protegerTextoInstalacion(raiz.path(), "otra", &q, &error));
    EXPECT_TRUE(error.contains("INSTALL.KEY")) << error.toStdString();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(QFileInfo(clave).size(), 32); // left as it was
    // A link in its place is not followed.
    ASSERT_TRUE(QFile::remove(clave));
    ASSERT_TRUE(QFile::link(otra.filePath("ajena"), clave));
    EXPECT_FALSE(protegerTextoInstalacion(raiz.path(), "otra", &q, &error));
    EXPECT_FALSE(QFileInfo::exists(otra.filePath("ajena")));
}

TEST(ProteccionDatos, ATextProtectedForThisUserComesBackAndNothingElseIsTouched) {
    QTemporaryDir tmp;
    const QByteArray anterior = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.path()));
    QString p1, p2, error;
    ASSERT_TRUE(protegerTexto(QString::fromUtf8("cl=ave ñ€%1"), &p1, &error)) << error.toStdString();
    ASSERT_TRUE(protegerTexto(QString::fromUtf8("cl=ave ñ€%1"), &p2));
    EXPECT_TRUE(p1.startsWith("QBXP1:"));
    EXPECT_NE(p1, p2); // a new nonce each time
    EXPECT_FALSE(p1.contains("ave"));
    EXPECT_EQ(desprotegerTexto(p1), QString::fromUtf8("cl=ave ñ€%1"));
    EXPECT_EQ(desprotegerTexto(p2), QString::fromUtf8("cl=ave ñ€%1"));
    // The key is this user's alone.
    const QFileInfo clave(tmp.path() + "/qbx/clave-datos");
    EXPECT_EQ(clave.size(), 32);
    EXPECT_EQ(clave.permissions() & 0x0077, QFile::Permissions());
    // An empty text stays empty; a value in clear, a damaged one, one with a
    // wrong tag or of another key is taken as it stands.
    ASSERT_TRUE(protegerTexto(QString(), &p2));
    EXPECT_TRUE(p2.isEmpty());
    QString danado = p1;
    danado[danado.size() - 3] = danado[danado.size() - 3] == 'A' ? 'B' : 'A';
    for (const QString& v : {QString("en claro"), QString("QBXP1:"), QString("QBXP1:!!!"), danado})
        EXPECT_EQ(desprotegerTexto(v), v) << v.toStdString();
    QTemporaryDir otro;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(otro.path()));
    EXPECT_EQ(desprotegerTexto(p1), p1);
    if (anterior.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", anterior);
}
