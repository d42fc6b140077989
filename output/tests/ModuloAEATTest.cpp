/*
 * Checks how the external AEAT module is called and how its outcome is read. Most tests install a
 * fake script with ModuloFalso, run EjecutarModuloAEAT and then compare Correcto, Errores and the
 * files left in the working folder. The script has to be installed before the run, because the
 * call is built from the settings in force at that moment. Other tests look only at the program
 * path, the working folder or the reading of the error file E.
 */
#include "output/ModuloAEAT.h"

#include "Ayuda.h"
#include "platform/Rutas.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

using namespace pruebas;

namespace {

class ModuloAEAT : public FicherosAEAT {};

TEST_F(ModuloAEAT, ArgumentosPorAnoDeDiseno) {
    ModuloFalso("bien");
    const QString t = Trabajo();
    // For 2014 the module's folder comes first and /P names the PDF; for 2012 neither is passed. A
    // listing gets the path of MOD.TXT, a diskette just the folder with its final slash. The sheet
    // option adds /C:S to a 2012 listing but not to a 2012 diskette, while a 2014 diskette does
    // get it.
    struct Caso {
        int ejercicio;
        TiposdeProceso tipo;
        bool hoja;
        QStringList esperados;
    } casos[] = {
        {2012, tpListado, false, {"/E:" + t + "/MOD.TXT", "/R:" + t + "/E"}},
        {2012, tpListado, true, {"/E:" + t + "/MOD.TXT", "/R:" + t + "/E", "/C:S"}},
        {2012, tpDiskette, true, {"/E:" + t + "/", "/R:" + t + "/E"}},
        {2014,
         tpListado,
         false,
         {dir_.filePath("modulo"), "/E:" + t + "/MOD.TXT", "/R:" + t + "/E", "/P:" + t + "/A.PDF"}},
        {2014,
         tpDiskette,
         true,
         {dir_.filePath("modulo"), "/E:" + t + "/", "/R:" + t + "/E", "/P:" + t + "/A.PDF",
          "/C:S"}},
    };
    for (const auto& c : casos) {
        const TLlamadaModuloAEAT ll = LlamadaModuloAEAT(c.ejercicio, c.tipo, c.hoja);
        EXPECT_EQ(ll.Argumentos, c.esperados) << c.ejercicio << " " << c.tipo;
        EXPECT_EQ(ll.Programa, dir_.filePath("modulo/modulo_falso.sh"));
        EXPECT_EQ(ll.Carpeta, dir_.filePath("modulo"));
        // What the module is given is what it receives: no shell in between.
        ASSERT_TRUE(EjecutarModuloAEAT(c.ejercicio, c.tipo, c.hoja).Correcto);
        EXPECT_EQ(ArgumentosRecibidos(), c.esperados);
    }
}

TEST_F(ModuloAEAT, ProgramaPorAnoYPorDefecto) {
    TAjustesModuloAEAT& m = AjustesFicherosAEAT().Modulo;
    // Drops the fake script of the fixture. With no folder set, the program is a bare name chosen
    // by year.
    m = TAjustesModuloAEAT{};
    EXPECT_EQ(LlamadaModuloAEAT(2010, tpListado, false).Programa, "MIPF32");
    EXPECT_EQ(LlamadaModuloAEAT(2013, tpListado, false).Programa, "MIPF0.BAT");
    m.Carpeta = "/opt/aeat";
    // An entry for one year replaces the default of that year alone: 2014 changes, 2013 keeps
    // MIPF0.BAT.
    m.ProgramaPorEjercicio[2014] = "MIPF14.BAT";
    EXPECT_EQ(LlamadaModuloAEAT(2014, tpListado, false).Programa, "/opt/aeat/MIPF14.BAT");
    EXPECT_EQ(LlamadaModuloAEAT(2013, tpListado, false).Programa, "/opt/aeat/MIPF0.BAT");
    m.Carpeta = "/opt/aeat/"; // with a trailing separator: joined the same
    EXPECT_EQ(LlamadaModuloAEAT(2012, tpListado, false).Programa, "/opt/aeat/MIPF32");
}

// The working files are this program's own: in its own folder of
// temporary documents (made as the start makes it, one per running
// program), never in a folder every program of the user shares; without
// that folder, in one of its own below the private temporary folder.
TEST_F(ModuloAEAT, LosFicherosDeTrabajoVanALaCarpetaPrivada) {
    // Both settings are emptied so that the fallback below the private temporary folder is taken.
    AjustesFicherosAEAT().CarpetaTrabajo.clear();
    app_->RutaTemporalesC.clear();
    const QString privada = platform::privateTempFolder();
    const QString sinPrograma = CarpetaTrabajoAEAT();
    EXPECT_TRUE(sinPrograma.startsWith(privada + "/")) << sinPrograma.toStdString();
    EXPECT_EQ(RutaTrabajoAEAT("MOD.TXT"), sinPrograma + "/MOD.TXT");
    const QString base = dir_.filePath("temporales");
    const QString uno = platform::makeProgramFolder(base);
    // A second call on the same base stands for a second running program and must give another
    // folder.
    const QString otro = platform::makeProgramFolder(base);
    ASSERT_FALSE(uno.isEmpty());
    ASSERT_NE(uno, otro);
    app_->RutaTemporalesC = uno;
    const QString carpeta = CarpetaTrabajoAEAT();
    EXPECT_EQ(carpeta, uno + "/AEAT");
    EXPECT_TRUE(QFileInfo(carpeta).isDir());
    EXPECT_EQ(RutaTrabajoAEAT("E"), uno + "/AEAT/E");
    // The folder is worked out at each call, so a changed setting takes effect on the next path.
    app_->RutaTemporalesC = otro;
    EXPECT_EQ(RutaTrabajoAEAT("E"), otro + "/AEAT/E");
    EXPECT_EQ(QFileInfo(sinPrograma).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), 0);
}

TEST_F(ModuloAEAT, ElFicheroEDeUnaEjecucionAnteriorSeBorra) {
    ModuloFalso("bien");
    // Leaves an old E and an old A.PDF behind. An E that stayed would be read as errors of the new
    // run, and the PDF has to go even for 2012, whose arguments do not name it.
    ErroresDeUnaEjecucionAnterior();
    QFile pdf(Trabajo() + "/A.PDF");
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    const TResultadoModuloAEAT r = EjecutarModuloAEAT(2012, tpListado, false);
    EXPECT_TRUE(r.Correcto);
    EXPECT_TRUE(r.Errores.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Trabajo() + "/E"));
    EXPECT_FALSE(QFileInfo::exists(Trabajo() + "/A.PDF"));
}

TEST_F(ModuloAEAT, FallosDelModuloNuncaSonExito) {
    std::vector<FalloModulo> casos = FallosDelModulo();
    // An error file without text still counts as a failure and gets a message of its own.
    casos.push_back(
        {"vacio", 20000, "El módulo de la AEAT ha dejado un fichero de errores sin texto"});
    for (const auto& c : casos) {
        ModuloFalso(c.accion, c.tiempo);
        QElapsedTimer reloj;
        reloj.start();
        const TResultadoModuloAEAT r = EjecutarModuloAEAT(2014, tpListado, false);
        // elapsed() counts milliseconds, so each kind of failure has to come back in under 15
        // seconds.
        EXPECT_LT(reloj.elapsed(), 15000);
        EXPECT_FALSE(r.Correcto) << c.accion.constData();
        EXPECT_EQ(r.Errores, QStringList{QString::fromUtf8(c.error)}) << c.accion.constData();
    }

    // With no program to start, the result is still one readable error and not an empty list.
    AjustesFicherosAEAT().Modulo.Carpeta = dir_.filePath("no_hay_modulo");
    const TResultadoModuloAEAT r = EjecutarModuloAEAT(2012, tpListado, false);
    EXPECT_FALSE(r.Correcto);
    ASSERT_EQ(r.Errores.size(), 1);
    EXPECT_TRUE(
        r.Errores[0].startsWith(QString::fromUtf8("No se ha podido iniciar el módulo de la AEAT")));
}

TEST_F(ModuloAEAT, LineasDelFicheroE) {
    ModuloFalso("errores");
    TResultadoModuloAEAT r = EjecutarModuloAEAT(2012, tpListado, false);
    EXPECT_FALSE(r.Correcto);
    EXPECT_EQ(r.Errores, (QStringList{"Casilla 01: importe incorrecto",
                                      QString::fromUtf8("Línea 2: NIF no válido")}));

    // At most 100 texts come back, the last saying that there were more.
    const QString hayMas =
        QString::fromUtf8("El módulo de la AEAT ha dado más errores de los que se pueden mostrar");
    ModuloFalso("muchos");
    r = EjecutarModuloAEAT(2012, tpListado, false);
    ASSERT_EQ(r.Errores.size(), 100);
    // Index 98 holds error 99, so 99 real texts and the notice make up the 100.
    EXPECT_EQ(r.Errores[98], "Error 99");
    EXPECT_EQ(r.Errores[99], hayMas);
    int numero = 0;
    TErroresModelo errores;
    // Starts as true so that the check below proves the call cleared it. The same 100 texts arrive
    // through this function, and numero counts the notice too.
    bool listado = true;
    TSalidaDisenoAntiguo s;
    s.Tipo = tpDiskette;
    s.Ejercicio = 2012;
    SalidaDisenoAntiguo("x", {}, s, numero, errores, listado);
    EXPECT_FALSE(listado);
    EXPECT_EQ(numero, 100);
    EXPECT_EQ(errores[0], "Error 1");
    EXPECT_EQ(errores[98], "Error 99");
    EXPECT_EQ(errores[99], hayMas);

    // Long lines are cut; blank ones are no errors.
    ModuloFalso("largo");
    r = EjecutarModuloAEAT(2012, tpListado, false);
    ASSERT_EQ(r.Errores.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.Errores[i].size(), kMaximoLineaErrorAEAT);
        EXPECT_TRUE(r.Errores[i].startsWith(QString("Error %1 xxx").arg(i + 1)));
    }
}

TEST_F(ModuloAEAT, FicheroDeErroresLineaALinea) {
    const QString ruta = dir_.filePath("E");
    // The maximum includes the notice: four lines with a maximum of 3 give a, b and MAS, while
    // exactly three give no notice. Blank lines are dropped before counting, so they never cause
    // it. The byte \355 is an accented i in Latin-1, and the last line may lack its line end.
    const struct {
        QByteArray contenido;
        int maximo;
        QStringList esperado;
    } casos[] = {
        {"a\r\nb\r\nc\r\n", 3, {"a", "b", "c"}},
        {"a\r\nb\r\nc\r\nd\r\n", 3, {"a", "b", "MAS"}},
        {"a\r\n\r\n   \r\nb\nc", 3, {"a", "b", "c"}},
        {"a\r\n\r\nb\r\n\r\n", 2, {"a", "b"}},
        {"L\355nea 1\r\n", 5, {QString::fromUtf8("Línea 1")}},
        {"", 5, {}},
        {"a\r\nb\r\n", 1, {"MAS"}},
    };
    for (const auto& c : casos) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.contenido);
        f.close();
        EXPECT_EQ(LeerFicheroErroresAEAT(ruta, c.maximo, "MAS"), c.esperado) << c.contenido.constData();
    }
    // A missing file reads like an empty one: no errors.
    EXPECT_TRUE(LeerFicheroErroresAEAT(dir_.filePath("no-existe"), 5, "MAS").isEmpty());
}

TEST_F(ModuloAEAT, LoQueArrancaElModuloNoLeSobrevive) {
    // The module starts one that writes the error file a moment later: it
    // may never write into a later run's files.
    const struct {
        QByteArray accion;
        int tiempo;
        bool correcto;
    } casos[] = {{"huerfano", 400, false}, {"suelto", 20000, true}};
    for (const auto& c : casos) {
        ModuloFalso(c.accion, c.tiempo);
        const TResultadoModuloAEAT r = EjecutarModuloAEAT(2012, tpListado, false);
        EXPECT_EQ(r.Correcto, c.correcto) << c.accion.constData();
        // Gives a surviving process the time to write E. Checked at once, the test would pass even
        // if that process were still alive.
        QThread::msleep(1800);
        EXPECT_FALSE(QFileInfo::exists(Trabajo() + "/E")) << c.accion.constData();
    }
}

TEST_F(ModuloAEAT, UnaCarpetaDeTrabajoLargaLlegaEntera) {
    ModuloFalso("bien");
    // Two names of 60 letters and one with a space. The path must arrive uncut and as a single
    // argument, hence the exact count of five.
    const QString larga = dir_.filePath(QString(60, 'a') + "/" + QString(60, 'b') + "/con blancos");
    AjustesFicherosAEAT().CarpetaTrabajo = larga;
    ASSERT_TRUE(EjecutarModuloAEAT(2014, tpListado, true).Correcto);
    const QStringList args = ArgumentosRecibidos();
    ASSERT_EQ(args.size(), 5);
    EXPECT_EQ(args[1], "/E:" + larga + "/MOD.TXT");
    EXPECT_GT(args[1].size(), 80);
}

} // namespace
