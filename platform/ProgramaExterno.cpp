#include "platform/ProgramaExterno.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

// The guard of a run's group: a small process forked from this one before
// the program starts, that leads the group the program is then started in
// (so no moment passes in which the group is unguarded). It waits on a
// socket whose other end only this program holds. However this program
// ends (killed included), the system closes that end: the guard then reads
// the end of the stream and kills the group, itself with it. Released (a
// byte sent before the end is closed), it leaves the group alone.
class GuardaGrupo {
public:
    static std::unique_ptr<GuardaGrupo> Crear() {
        int par[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) != 0)
            return {};
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(par[0]);
            ::close(par[1]);
            return {};
        }
        if (pid == 0)
            Vigilar(par[0], par[1]);
        ::close(par[0]);
        // Its own group, made here as well: the program may join it before
        // the guard has run at all.
        ::setpgid(pid, pid);
        return std::unique_ptr<GuardaGrupo>(new GuardaGrupo(pid, par[1]));
    }
    ~GuardaGrupo() {
        const char suelto = 0;
        [[maybe_unused]] const ssize_t n = ::send(extremo_, &suelto, 1, MSG_NOSIGNAL);
        ::close(extremo_);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    pid_t Grupo() const { return pid_; }

private:
    GuardaGrupo(pid_t pid, int extremo) : pid_(pid), extremo_(extremo) {}

    // The guard itself, in the forked copy: only calls that are safe after a
    // fork of a program with threads.
    [[noreturn]] static void Vigilar(int propio, int ajeno) {
        ::setpgid(0, 0);
        struct sigaction ignorar {};
        ignorar.sa_handler = SIG_IGN;
        for (const int s : {SIGINT, SIGHUP, SIGTERM, SIGQUIT, SIGPIPE, SIGTTIN, SIGTTOU})
            ::sigaction(s, &ignorar, nullptr);
        ::close(ajeno);
        // Nothing else of this program's is kept open (its files, sockets,
        // the ends of other runs).
        if (propio != 3) {
            ::dup2(propio, 3);
            ::close(propio);
        }
        ::syscall(SYS_close_range, 4u, ~0u, 0u);
        char c = 0;
        ssize_t n;
        do {
            n = ::read(3, &c, 1);
        } while (n < 0 && errno == EINTR);
        if (n <= 0)
            ::kill(-::getpid(), SIGKILL);
        ::_exit(0);
    }

    pid_t pid_;
    int extremo_;
};

} // namespace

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
    // A group of its own, led by its guard, so that a time-out reaches what
    // the program starts and nothing of it outlives this program; the
    // program itself is killed should this one end first.
    std::shared_ptr<GuardaGrupo> guarda = GuardaGrupo::Crear();
    const pid_t grupoGuarda = guarda ? guarda->Grupo() : 0;
    const pid_t padre = ::getpid();
    proceso.setChildProcessModifier([padre, grupoGuarda] {
        if (grupoGuarda <= 0 || ::setpgid(0, grupoGuarda) != 0)
            ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != padre)
            ::_exit(127);
    });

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
    const qint64 grupo = grupoGuarda > 0 ? grupoGuarda : proceso.processId();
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
    r.guard = guarda;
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
