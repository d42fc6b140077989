#pragma once
// The peak resident size of a benchmark's process, for its memory targets.

#include <QByteArray>
#include <QFile>
#include <QString>

// Peak resident size of the process in kB since the last reset.
inline long PicoMemoriaKB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

inline void ReiniciarPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
