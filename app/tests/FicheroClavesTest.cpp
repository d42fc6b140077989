#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return "<falta>";
    return f.readAll();
}

void escribir(const QString& ruta, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The file at the path (a rewrite puts a new file in place of the old one).
ino_t nodo(const QString& ruta) {
    struct stat st{};
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? st.st_ino : 0;
}

class FicheroClavesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        app.DiscoPrograma = dir.path();
        app.RutaRaiz = "/RAIZ";
        app.DiscoLocal = dir.path();
        app.RutaRaizLocal = "/LOCAL";
        QDir().mkpath(raiz());
        QDir().mkpath(dir.path() + "/LOCAL");
        QDir().mkpath(raiz() + "/QBXIMP/DATOS");
        QDir().mkpath(raiz() + "/QBXIMP/CONFIG");
    }
    QString raiz() const { return dir.path() + "/RAIZ"; }
    QString producto() const { return raiz() + "/QBXIMP/QBXIMP.QBX"; }

    QTemporaryDir dir;
    TAplicacion app;
};

TEST_F(FicheroClavesTest, SelectoresDanSusFicheros) {
    const QString d = "/d", r = "/QBX";
    struct Caso {
        QString selector;
        bool seis, conjunto;
        QString ruta;
    } casos[] = {
        {"CONFIG", false, false, "/d/QBX/CONFIG.QBX"},
        {"INSTALL", false, true, "/d/QBX/INSTALL.QBX"},
        {"INSTALL001", false, true, "/d/QBX/QBXIMP/DATOS/INSTALL001.QBX"},
        {"INSTALL001", false, false, "/d/QBX/INSTALL001/INSTALL001.QBX"},
        {"QBXIMP", false, false, "/d/QBX/QBXIMP/QBXIMP.QBX"},
        {"QBXIMP_CT", true, true, "/d/QBX/QBXIMP/QBXIMP_CT.QBX"},
        {"QBXIMP_CT", false, false, "/d/QBX/QBXIMP_CT/QBXIMP_CT.QBX"},
        {"../ETC", false, false, ""},
        {"A/B", true, true, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RutaFicheroClaves(d, r, c.selector, c.seis, c.conjunto), c.ruta)
            << c.selector.toStdString();
}

TEST_F(FicheroClavesTest, ArrobaLeeYBorraAlReves) {
    escribir(producto(), "A=1\r\nAB=2\r\n");
    EXPECT_EQ(LeerClaveConfiguracion("QBXIMP", "A"), "1");
    EXPECT_EQ(LeerConfiguracion("QBXIMP", "@A"), (QStringList{"A=1", "AB=2"}));
    EXPECT_EQ(LeerConfiguracion("QBXIMP", "A"), (QStringList{"A=1"}));
    EXPECT_EQ(LeerConfiguracion("QBXIMP", ""), (QStringList{"A=1", "AB=2"}));
    EXPECT_EQ(LeerConfiguracion("QBXIMP", "@", "2"), (QStringList{"AB=2"}));

    ASSERT_TRUE(BorrarClaveConfiguracion("QBXIMP", "@A"));
    EXPECT_EQ(leer(producto()), "AB=2\r\n");

    escribir(producto(), "A=1\r\nAB=2\r\nB=3\r\n");
    ASSERT_TRUE(BorrarClaveConfiguracion("QBXIMP", "A"));
    EXPECT_EQ(leer(producto()), "B=3\r\n");
}

TEST_F(FicheroClavesTest, ElValorEsTodoLoQueSigueAlPrimerIgual) {
    escribir(producto(), "URL=http://h/x?a=1&b=2\r\nCLAVE=ab==\r\nSOLA\r\n");
    EXPECT_EQ(LeerClaveConfiguracion("QBXIMP", "URL"), "http://h/x?a=1&b=2");
    EXPECT_EQ(LeerClaveConfiguracion("QBXIMP", "CLAVE"), "ab==");
    EXPECT_EQ(LeerClaveConfiguracion("QBXIMP", "SOLA"), "");
    // A rewrite keeps the values whole; the line without "=" gets one.
    ASSERT_TRUE(GrabarClavesConfiguracion("QBXIMP", {"NUEVA"}, {"x"}, false));
    EXPECT_EQ(leer(producto()), "URL=http://h/x?a=1&b=2\r\nCLAVE=ab==\r\nSOLA=\r\nNUEVA=x\r\n");
}

TEST_F(FicheroClavesTest, ReescrituraSinCambiosEsIdenticaByteAByte) {
    // Windows-1252 bytes (Ñ, é, €, the separator 0xFF and an undefined byte).
    const QByteArray bytes = "NOMBRE=ESPA\xD1" "A caf\xE9 \x80\r\n"
                             "BD001=EMPRESA\xFF" "DIR\xFF" "0\xFF\xFF\xFF\xFF\xFF" "2\xFF\xFF*\xFF" "0\xFF\r\n"
                             "RARO=\x81\x8D\r\n";
    escribir(producto(), bytes);
    EXPECT_EQ(LeerClaveConfiguracion("QBXIMP", "NOMBRE"), QString::fromUtf8("ESPAÑA café €"));
    ASSERT_TRUE(GrabarClavesConfiguracion("QBXIMP", {}, {}, false));
    EXPECT_EQ(leer(producto()), bytes);
    ASSERT_TRUE(BorrarClaveConfiguracion("QBXIMP", "@NOEXISTE"));
    EXPECT_EQ(leer(producto()), bytes);
    // Written by the store and read back.
    ASSERT_TRUE(GrabarClavesConfiguracion("QBXIMP", {"NOMBRE"}, {QString::fromUtf8("ESPAÑA café €")}, false));
    EXPECT_EQ(leer(producto()), bytes);
}

TEST_F(FicheroClavesTest, UnaReescrituraQueNoCambiaNadaDejaElFicheroComoEsta) {
    // A rewrite that gives the same bytes (the mark of a set that is already
    // clear, a pair stored with its own value, a removal that matches no
    // line) is not made: the file is the same one, with the same bytes, and
    // the call counts as done. A change is written whole.
    const QByteArray bytes = "VERSION=1\r\nBD001=EMPRESA\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\r\n";
    escribir(producto(), bytes);
    const ino_t antes = nodo(producto());
    ASSERT_NE(antes, ino_t(0));
    const QString linea = LeerClaveConfiguracion("QBXIMP", "BD001");
    struct Caso {
        const char* nombre;
        std::function<bool()> grabar;
    } casos[] = {
        {"same value", [&] { return GrabarClavesConfiguracion("QBXIMP", {"BD001"}, {linea}, false); }},
        {"no pair", [&] { return GrabarClavesConfiguracion("QBXIMP", {}, {}, false); }},
        {"removal of no line", [&] { return BorrarClaveConfiguracion("QBXIMP", "@BD002"); }},
        {"Ruta form, same value",
         [&] { return GrabarClavesConfiguracionRuta(app.DiscoPrograma, app.RutaRaiz, "QBXIMP", false, {"1"},
                                                    {"VERSION"}); }},
    };
    for (const Caso& c : casos) {
        EXPECT_TRUE(c.grabar()) << c.nombre;
        EXPECT_EQ(leer(producto()), bytes) << c.nombre;
        EXPECT_EQ(nodo(producto()), antes) << c.nombre;
    }
    // The mark set and cleared again: each change is a new whole file.
    QStringList items = linea.split(QChar(0xFF));
    items[9] = "*";
    ASSERT_TRUE(GrabarClavesConfiguracion("QBXIMP", {"BD001"}, {items.join(QChar(0xFF))}, false));
    EXPECT_NE(nodo(producto()), antes);
    EXPECT_EQ(LeerClaveConfiguracion("QBXIMP", "BD001").split(QChar(0xFF)).value(9), "*");
    items[9].clear();
    ASSERT_TRUE(GrabarClavesConfiguracion("QBXIMP", {"BD001"}, {items.join(QChar(0xFF))}, false));
    EXPECT_EQ(leer(producto()), bytes);
    // A file that is not there is still made, even with nothing in it.
    const QString nuevo = raiz() + "/QBXIMP/CONFIG/QBXIMP_X.QBX";
    ASSERT_TRUE(EscribirFicheroClaves(nuevo, {}));
    EXPECT_EQ(leer(nuevo), "");
    // A longer or shorter file with the same start is rewritten.
    escribir(producto(), bytes + "EXTRA=1\r\n");
    ASSERT_TRUE(BorrarClaveConfiguracion("QBXIMP", "@EXTRA"));
    EXPECT_EQ(leer(producto()), bytes);
}

TEST_F(FicheroClavesTest, LineasLfSeLeenYSeReescribenConCrLf) {
    escribir(producto(), "A=1\nB=2");
    EXPECT_EQ(LeerClaveConfiguracion("QBXIMP", "B"), "2");
    ASSERT_TRUE(GrabarClavesConfiguracion("QBXIMP", {"A"}, {"9"}, false));
    EXPECT_EQ(leer(producto()), "A=9\r\nB=2\r\n");
}

TEST_F(FicheroClavesTest, MezclaSustituyeOAnade) {
    escribir(producto(), "A=1\r\nB=2\r\nA=3\r\n");
    ASSERT_TRUE(GrabarClavesConfiguracion("QBXIMP", {"A", "C"}, {"x", "y"}, false));
    EXPECT_EQ(leer(producto()), "A=x\r\nB=2\r\nA=3\r\nC=y\r\n");
    ASSERT_TRUE(GrabarClavesConfiguracion("QBXIMP", {"B"}, {"z"}, true));
    EXPECT_EQ(leer(producto()), "A=x\r\nB=2\r\nA=3\r\nC=y\r\nB=z\r\n");
    EXPECT_EQ(LeerClaveConfiguracion("QBXIMP", "B"), "2");
    // A missing file is created with the pairs.
    ASSERT_TRUE(GrabarClavesConfiguracionRuta(app.DiscoPrograma, app.RutaRaiz, "QBXNOM", false,
                                              {"1"}, {"K"}) == false); // folder missing
    QDir().mkpath(raiz() + "/QBXNOM");
    ASSERT_TRUE(GrabarClavesConfiguracionRuta(app.DiscoPrograma, app.RutaRaiz, "QBXNOM", false,
                                              {"1"}, {"K"}));
    EXPECT_EQ(leer(raiz() + "/QBXNOM/QBXNOM.QBX"), "K=1\r\n");
}

TEST_F(FicheroClavesTest, AnadirCreaSoloEnLaFormaSinRuta) {
    EXPECT_FALSE(AnadirClaveConfiguracionRuta(app.DiscoPrograma, app.RutaRaiz, "QBXIMP", "1", "A"));
    EXPECT_FALSE(QFile::exists(producto()));
    ASSERT_TRUE(AnadirClaveConfiguracion("QBXIMP", "A", "1"));
    ASSERT_TRUE(AnadirClaveConfiguracion("QBXIMP", "A", "2"));
    EXPECT_EQ(leer(producto()), "A=1\r\nA=2\r\n");
    EXPECT_EQ(LeerClaveConfiguracion("QBXIMP", "A"), "1");
    ASSERT_TRUE(AnadirClaveConfiguracionRuta(app.DiscoPrograma, app.RutaRaiz, "QBXIMP", "3", "B"));
    EXPECT_EQ(leer(producto()), "A=1\r\nA=2\r\nB=3\r\n");
}

TEST_F(FicheroClavesTest, ConfigEnLaRaizLocalYConjuntoEnDatos) {
    ASSERT_TRUE(AnadirClaveConfiguracion("CONFIG", "IDIOMA", "2"));
    EXPECT_EQ(leer(dir.path() + "/LOCAL/CONFIG.QBX"), "IDIOMA=2\r\n");
    ASSERT_TRUE(AnadirClaveConfiguracion("INSTALL001", "X", "1"));
    EXPECT_EQ(leer(raiz() + "/QBXIMP/DATOS/INSTALL001.QBX"), "X=1\r\n");
    EXPECT_EQ(LeerClaveConfiguracionRuta(app.DiscoPrograma, app.RutaRaiz, "INSTALL001", "X"), "1");
    ASSERT_TRUE(BorrarClaveConfiguracion("INSTALL001", "X"));
    EXPECT_EQ(leer(raiz() + "/QBXIMP/DATOS/INSTALL001.QBX"), "");
}

TEST_F(FicheroClavesTest, BorrarEnFicheroQueFaltaLoCreaVacio) {
    ASSERT_TRUE(BorrarClaveConfiguracion("QBXIMP", "X"));
    EXPECT_EQ(leer(producto()), "");
}

TEST_F(FicheroClavesTest, TextoFueraDeWindows1252NoSeGraba) {
    escribir(producto(), "A=1\r\n");
    const QString griego = QString::fromUtf8("αβ");
    EXPECT_FALSE(GrabarClavesConfiguracion("QBXIMP", {"A"}, {griego}, false));
    EXPECT_FALSE(AnadirClaveConfiguracion("QBXIMP", "B", griego));
    EXPECT_EQ(leer(producto()), "A=1\r\n");
}

TEST_F(FicheroClavesTest, NumerosDeVersion) {
    struct Caso {
        QString campo;
        int numero;
    } casos[] = {{"16", 16000}, {"16.2", 16200}, {"16.2.5", 16205}, {"16.2.5.9", 16205},
                 {"", 0},       {"x.2.5", 205},  {"27.0.0", 27000}};
    for (const Caso& c : casos)
        EXPECT_EQ(NumeroVersionDeTexto(c.campo), c.numero) << c.campo.toStdString();

    EXPECT_EQ(NumeroVersion(app.DiscoPrograma, app.RutaRaiz, "QBXIMP"), 0);
    const QString v = RutaFicheroVersion(app.DiscoPrograma, app.RutaRaiz, "QBXIMP");
    EXPECT_FALSE(GrabarFicheroVersion(app.DiscoPrograma, app.RutaRaiz, "QBXIMP", "X,1.0.0,"));
    EXPECT_FALSE(QFile::exists(v));
    escribir(v, "QBXIMP,16.2.5,20160501,*\r\nsegunda\r\n");
    EXPECT_EQ(NumeroVersion(app.DiscoPrograma, app.RutaRaiz, "QBXIMP"), 16205);
    EXPECT_EQ(LeerFicheroVersion(app.DiscoPrograma, app.RutaRaiz, "QBXIMP"),
              "QBXIMP,16.2.5,20160501,*");
    ASSERT_TRUE(GrabarFicheroVersion(app.DiscoPrograma, app.RutaRaiz, "QBXIMP", "QBXIMP,16.2.5,20160501,"));
    EXPECT_EQ(leer(v), "QBXIMP,16.2.5,20160501,\r\n");
    // The same line again leaves the file alone.
    const ino_t antes = nodo(v);
    ASSERT_TRUE(GrabarFicheroVersion(app.DiscoPrograma, app.RutaRaiz, "QBXIMP", "QBXIMP,16.2.5,20160501,"));
    EXPECT_EQ(nodo(v), antes);
    EXPECT_EQ(leer(v), "QBXIMP,16.2.5,20160501,\r\n");
}

TEST(LimitesEjercicio, SeDerivanDeLaVersion) {
    struct Caso {
        int version, anuales, mensuales, trimestrales;
    } casos[] = {{16205, 2015, 2016, 2016}, {16000, 2015, 2015, 2015},
                 {16100, 2015, 2016, 2015}, {27000, 2026, 2026, 2026}};
    for (const Caso& c : casos) {
        const TLimitesEjercicio l = LimitesEjercicios(c.version);
        EXPECT_EQ(l.anoAnuales, c.anuales) << c.version;
        EXPECT_EQ(l.anoMensuales, c.mensuales) << c.version;
        EXPECT_EQ(l.anoTrimestrales, c.trimestrales) << c.version;
    }
}

} // namespace

TEST_F(FicheroClavesTest, ALineBreakInAValueNeverBecomesAKeyOfItsOwn) {
    const QString config = dir.path() + "/LOCAL/CONFIG.QBX";
    escribir(config, "IGRAFICA=Laser\r\n");
    const QByteArray antes = leer(config);
    struct Caso {
        const char* que;
        std::function<bool()> escribe;
    } casos[] = {
        {"merge CR LF", [] { return GrabarClavesConfiguracion("CONFIG", {"IGRAFICA"}, {"Laser\r\nUSUARIOFIJO=1000"}, false); }},
        {"merge LF", [] { return GrabarClavesConfiguracion("CONFIG", {"IGRAFICA"}, {"Laser\nUSUARIOFIJO=1000"}, true); }},
        {"merge CR", [] { return GrabarClavesConfiguracion("CONFIG", {"IGRAFICA"}, {"Laser\rUSUARIOFIJO=1000"}, false); }},
        {"append", [] { return AnadirClaveConfiguracion("CONFIG", "IGRAFICA", "Laser\r\nUSUARIOFIJO=1000"); }},
        {"append Ruta", [this] {
             return AnadirClaveConfiguracionRuta(dir.path(), "/LOCAL", "CONFIG", "Laser\r\nUSUARIOFIJO=1000", "IGRAFICA");
         }},
        {"key with a line break", [] { return GrabarClavesConfiguracion("CONFIG", {"X\r\nUSUARIOFIJO"}, {"1000"}, false); }},
        {"key with =", [] { return AnadirClaveConfiguracion("CONFIG", "USUARIOFIJO=1000\r\nX", "1"); }},
        {"key holding =", [] { return AnadirClaveConfiguracion("CONFIG", "A=B", "1"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_FALSE(c.escribe());
        EXPECT_EQ(leer(config), antes);
    }
    EXPECT_TRUE(LeerClaveConfiguracion("CONFIG", "USUARIOFIJO").isEmpty());
    // The ordinary writes still work.
    EXPECT_TRUE(GrabarClavesConfiguracion("CONFIG", {"IGRAFICA"}, {"Laser 2"}, false));
    EXPECT_EQ(LeerClaveConfiguracion("CONFIG", "IGRAFICA"), "Laser 2");
}

TEST(CodigoBaseDatos, OneToSixLettersOrDigits) {
    for (const char* bueno : {"001", "0011", "A", "ABC123", "emp1"})
        EXPECT_TRUE(CodigoBaseDatosValido(bueno)) << bueno;
    for (const char* malo : {"", "0012345", "00 1", "001_", "../x", "00.1", "001\r", "AÑO"})
        EXPECT_FALSE(CodigoBaseDatosValido(QString::fromUtf8(malo))) << malo;
}

namespace {

TEST_F(FicheroClavesTest, ADeferredRewriteIsSeenAtOnceAndReachesTheDiskWhole) {
    const QByteArray antes = "VERSION=1\r\nBD001=A\xFF" "B\xFF" "*\r\n";
    escribir(producto(), antes);
    QList<TLineaClave> lineas;
    ASSERT_TRUE(LeerFicheroClaves(producto(), &lineas));
    lineas[1].valor = QString::fromLatin1("A\xFF" "B\xFF");
    ASSERT_TRUE(EscribirFicheroClavesDiferido(producto(), lineas));
    // Every read of this program waits for it: none sees the old bytes.
    EXPECT_EQ(LeerClaveConfiguracion("QBXIMP", "BD001"), QString::fromLatin1("A\xFF" "B\xFF"));
    EsperarEscriturasClaves();
    EXPECT_EQ(leer(producto()), "VERSION=1\r\nBD001=A\xFF" "B\xFF\r\n");
    // Two in a row land in order; the same bytes again leave the file alone.
    lineas[0].valor = "2";
    ASSERT_TRUE(EscribirFicheroClavesDiferido(producto(), lineas));
    lineas[0].valor = "3";
    ASSERT_TRUE(EscribirFicheroClavesDiferido(producto(), lineas));
    EsperarEscriturasClaves();
    EXPECT_EQ(LeerClaveConfiguracion("QBXIMP", "VERSION"), "3");
    const ino_t nodoAntes = nodo(producto());
    ASSERT_TRUE(EscribirFicheroClavesDiferido(producto(), lineas));
    EsperarEscriturasClaves();
    EXPECT_EQ(nodo(producto()), nodoAntes);
    // A text the file cannot hold writes nothing and says so at once.
    const QByteArray guardado = leer(producto());
    lineas[0].valor = QString::fromUtf8("€ \u4E2D");
    EXPECT_FALSE(EscribirFicheroClavesDiferido(producto(), lineas));
    EsperarEscriturasClaves();
    EXPECT_EQ(leer(producto()), guardado);
    // A folder that is not there: the old state (nothing) stays.
    lineas[0].valor = "4";
    const QString perdido = dir.path() + "/NOEXISTE/QBXIMP.QBX";
    EXPECT_TRUE(EscribirFicheroClavesDiferido(perdido, lineas.mid(0, 1)));
    EsperarEscriturasClaves();
    EXPECT_FALSE(QFile::exists(perdido));
}

} // namespace
