#pragma once
// Processes of the tests that start outside programs: whether one still
// runs, waiting for it to end, and the process numbers a fake program
// wrote down.

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QThread>

namespace pruebas {

// A process still running (a zombie, ended and waiting for its parent,
// counts as ended).
inline bool ProcesoVivo(qint64 pid) {
    QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 1 || !estado.open(QIODevice::ReadOnly))
        return false;
    const QByteArray s = estado.readAll();
    const qsizetype fin = s.lastIndexOf(')');
    return fin >= 0 && s.mid(fin + 2, 1) != "Z";
}

// Waits up to ten seconds for a process to end; true when it did.
inline bool ProcesoTermina(qint64 pid) {
    QElapsedTimer t;
    t.start();
    while (ProcesoVivo(pid) && t.elapsed() < 10000)
        QThread::msleep(50);
    return !ProcesoVivo(pid);
}

// The process numbers written in a file, separated by blanks.
inline QList<qint64> ProcesosDe(const QString& ruta) {
    QList<qint64> r;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray& n : f.readAll().simplified().split(' '))
        if (n.toLongLong() > 1)
            r << n.toLongLong();
    return r;
}

} // namespace pruebas
