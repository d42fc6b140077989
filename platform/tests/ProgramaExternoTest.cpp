#include "platform/ProgramaExterno.h"
#include "platform/testsupport/Procesos.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>

using platform::ProgramResult;
using platform::runProgram;

namespace {

TEST(ProgramaExterno, TerminaConSuCodigo) {
    const ProgramResult bien = runProgram("/bin/sh", {"-c", "exit 0"}, {}, 10000);
    EXPECT_EQ(bien.status, ProgramResult::Status::Finished);
    EXPECT_EQ(bien.exitCode, 0);
    EXPECT_TRUE(bien.succeeded());

    const ProgramResult mal = runProgram("/bin/sh", {"-c", "exit 3"}, {}, 10000);
    EXPECT_EQ(mal.status, ProgramResult::Status::Finished);
    EXPECT_EQ(mal.exitCode, 3);
    EXPECT_FALSE(mal.succeeded());
}

TEST(ProgramaExterno, ProgramaQueNoExisteNoArranca) {
    const ProgramResult r = runProgram("/no/existe/MIPF32", {"/E:x"}, {}, 10000);
    EXPECT_EQ(r.status, ProgramResult::Status::FailedToStart);
    EXPECT_FALSE(r.succeeded());
    EXPECT_FALSE(r.errorText.isEmpty());

    EXPECT_EQ(runProgram("", {}, {}, 1000).status, ProgramResult::Status::FailedToStart);
}

TEST(ProgramaExterno, ElTiempoAgotadoMataAlPrograma) {
    QElapsedTimer t;
    t.start();
    const ProgramResult r = runProgram("/bin/sleep", {"30"}, {}, 300);
    EXPECT_EQ(r.status, ProgramResult::Status::TimedOut);
    EXPECT_FALSE(r.succeeded());
    EXPECT_LT(t.elapsed(), 10000);
}

TEST(ProgramaExterno, ElTiempoAgotadoTerminaLoQueElProgramaArranco) {
    // The program starts one that writes a file a moment later, in the
    // background, and then outlives the time-out itself.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tarde = dir.filePath("tarde");
    const ProgramResult r =
        runProgram("/bin/sh", {"-c", "(sleep 1; echo tarde > \"$1\") & sleep 30", "sh", tarde}, {}, 300);
    EXPECT_EQ(r.status, ProgramResult::Status::TimedOut);
    QThread::msleep(1800);
    EXPECT_FALSE(QFileInfo::exists(tarde));
}

TEST(ProgramaExterno, LoQueQuedaDelGrupoSeTerminaAParte) {
    // A program that ends at once but leaves one behind in its group.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tarde = dir.filePath("tarde");
    const ProgramResult r = runProgram(
        "/bin/sh", {"-c", "(sleep 1; echo tarde > \"$1\") > /dev/null 2>&1 &", "sh", tarde}, {}, 10000);
    ASSERT_TRUE(r.succeeded());
    EXPECT_GT(r.processGroup, 1);
    platform::endProcessGroup(r);
    QThread::msleep(1800);
    EXPECT_FALSE(QFileInfo::exists(tarde));
    // Nothing to end for a program that never started.
    platform::endProcessGroup(runProgram("/no/existe", {}, {}, 1000));
}

TEST(ProgramaExterno, UnaSenalEsUnFallo) {
    const ProgramResult r = runProgram("/bin/sh", {"-c", "kill -KILL $$"}, {}, 10000);
    EXPECT_EQ(r.status, ProgramResult::Status::Crashed);
    EXPECT_FALSE(r.succeeded());
}

TEST(ProgramaExterno, LosArgumentosLleganTalCualYEnSuCarpeta) {
    // No shell reads the arguments: blanks, quotes and ";" arrive untouched.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList args = {"-c",           "pwd > salida; printf '%s\\n' \"$@\" >> salida",
                              "sh",           "/E:C:\\MOD.TXT",
                              "/R:\"C:\\E\"", "a b; rm -rf x",
                              "$HOME"};
    const ProgramResult r = runProgram("/bin/sh", args, dir.path(), 10000);
    ASSERT_TRUE(r.succeeded());
    QFile f(dir.filePath("salida"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 5);
    EXPECT_EQ(QFileInfo(lineas[0]).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
    EXPECT_EQ(lineas[1], "/E:C:\\MOD.TXT");
    EXPECT_EQ(lineas[2], "/R:\"C:\\E\"");
    EXPECT_EQ(lineas[3], "a b; rm -rf x");
    EXPECT_EQ(lineas[4], "$HOME");
}

} // namespace

// The program that runs another is killed while the other and what it
// started are still at work: neither outlives it. The death test's copy of
// this program (started anew, as the threadsafe style does) is the one
// killed, by the program it runs.
TEST(ProgramaExternoDeathTest, LoArrancadoNoSobreviveAlPrograma) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    static const char* const kVariable = "QBX_PRUEBA_PIDS_GRUPO";
    // The copy that dies is handed the file through its environment.
    std::unique_ptr<QTemporaryDir> dir;
    if (qEnvironmentVariableIsEmpty(kVariable)) {
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        qputenv(kVariable, dir->filePath("pids").toLocal8Bit());
    }
    const QString pids = qEnvironmentVariable(kVariable);
    QFile::remove(pids);
    // The death test ends once nothing holds the copy's output any more:
    // what it started, left running, would hold it for its whole minute.
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EXIT(
        {
            runProgram("/bin/sh",
                       {"-c", "sleep 60 & echo $$ $! > \"$1\"; kill -KILL $PPID; sleep 60", "sh", pids}, {},
                       60000);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_LT(reloj.elapsed(), 30000) << "lo arrancado ha sobrevivido al programa";
    qunsetenv(kVariable);
    const QList<qint64> dos = pruebas::ProcesosDe(pids);
    ASSERT_EQ(dos.size(), 2);
    for (const qint64 pid : dos)
        EXPECT_TRUE(pruebas::ProcesoTermina(pid)) << "sigue vivo " << pid;
}
