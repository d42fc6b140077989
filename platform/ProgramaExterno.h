#pragma once
// Runs an outside program (the agency's modules and kits, the PDF reader, the
// calculator): a program path and an argument list, never a shell command
// line, with a time-out. What happened comes back as a value.

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

struct ProgramResult {
    enum class Status {
        Finished,      // the program ended by itself; see exitCode
        Crashed,       // it ended on a signal or an abnormal exit
        TimedOut,      // still running at the time-out; it was killed
        FailedToStart, // missing, not executable, or refused by the system
    };
    Status status = Status::FailedToStart;
    int exitCode = -1;
    QString errorText; // the system's reason when it could not start
    // The process group that the program was started in, its own (0 when it
    // did not start). The programs that it starts stay in it.
    qint64 processGroup = 0;
    // While a copy of the result is held, the group is ended with this
    // program: should the program end in any way (killed included), what it
    // left running in the group is killed at once. Released with the last
    // copy (the group is then left alone).
    std::shared_ptr<void> guard;

    // Finished with exit status 0.
    bool succeeded() const { return status == Status::Finished && exitCode == 0; }
};

// Starts `program` with `arguments` in `workingFolder` (empty: the current
// folder), in a process group of its own, and waits for it at most
// `timeoutMs` milliseconds, processing the application's events (not user
// input) while it waits. At the time-out the whole group is killed: the
// program and every program it started that is still in it. Standard input,
// output and error are not connected to anything. The program never
// outlives this one: it is killed when this program ends, and so is its
// group while the result is held (see ProgramResult::guard).
ProgramResult runProgram(const QString& program, const QStringList& arguments,
                         const QString& workingFolder, int timeoutMs);

// Kills whatever is still running in the process group of a run (the
// programs that the started one left behind). Nothing for a run that did
// not start.
void endProcessGroup(const ProgramResult& result);

} // namespace platform
