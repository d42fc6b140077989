#include "platform/ProgramaExterno.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

namespace platform {

ProgramResult runProgram(const QString& program, const QStringList& arguments,
                         const QString& workingFolder, int timeoutMs) {
    ProgramResult r;
    if (program.isEmpty()) {
        r.errorText = QStringLiteral("No program given");
        return r;
    }

    QProcess proceso;
    proceso.setProgram(program);
    proceso.setArguments(arguments);
    if (!workingFolder.isEmpty())
        proceso.setWorkingDirectory(workingFolder);
    proceso.setStandardInputFile(QProcess::nullDevice());
    proceso.setStandardOutputFile(QProcess::nullDevice());
    proceso.setStandardErrorFile(QProcess::nullDevice());
    // A group of its own, so that a time-out reaches what the program starts.
    proceso.setChildProcessModifier([] { ::setpgid(0, 0); });

    bool arrancoMal = false;
    bool tiempoAgotado = false;
    QEventLoop bucle;
    QTimer reloj;
    reloj.setSingleShot(true);
    QObject::connect(&proceso, &QProcess::finished, &bucle, &QEventLoop::quit);
    QObject::connect(&proceso, &QProcess::errorOccurred, &bucle, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            arrancoMal = true;
            bucle.quit();
        }
    });
    QObject::connect(&reloj, &QTimer::timeout, &bucle, [&] {
        tiempoAgotado = true;
        bucle.quit();
    });

    proceso.start();
    // The group is known from the start: the program may be gone when its
    // group is ended.
    const qint64 grupo = proceso.processId();
    reloj.start(timeoutMs < 0 ? 0 : timeoutMs);
    if (!arrancoMal && proceso.state() != QProcess::NotRunning)
        bucle.exec(QEventLoop::ExcludeUserInputEvents);
    reloj.stop();

    if (arrancoMal || proceso.error() == QProcess::FailedToStart) {
        r.status = ProgramResult::Status::FailedToStart;
        r.errorText = proceso.errorString();
        return r;
    }
    r.processGroup = grupo;
    if (tiempoAgotado && proceso.state() != QProcess::NotRunning) {
        endProcessGroup(r);
        proceso.kill();
        proceso.waitForFinished(5000);
        r.status = ProgramResult::Status::TimedOut;
        return r;
    }
    if (proceso.state() != QProcess::NotRunning)
        proceso.waitForFinished(5000);
    if (proceso.exitStatus() == QProcess::CrashExit) {
        r.status = ProgramResult::Status::Crashed;
        r.exitCode = proceso.exitCode();
        return r;
    }
    r.status = ProgramResult::Status::Finished;
    r.exitCode = proceso.exitCode();
    return r;
}

void endProcessGroup(const ProgramResult& result) {
    if (result.processGroup > 1)
        ::kill(-pid_t(result.processGroup), SIGKILL);
}

} // namespace platform
