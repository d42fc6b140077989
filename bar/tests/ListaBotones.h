#pragma once
// A Botones list for the tests: the four button-number lines, padding up to
// line 20, then "icon*hint" of buttons 1, 2, ...

#include <QStringList>

inline QStringList ListaBotones(const QStringList& numeros, const QStringList& botones) {
    QStringList b = numeros;
    while (b.size() < 20)
        b << QString();
    return b + botones;
}
