#pragma once
// The Botones list of a bar from its two parts: the four button-number lines
// (save, delete, print, new: "1*", "0*" for none), padded to line 20, then
// "icon*hint" of buttons 1, 2, ...

#include <QStringList>

inline QStringList ListaBotonesBarra(const QStringList& numeros, const QStringList& botones) {
    QStringList b = numeros;
    while (b.size() < 20)
        b << QString();
    return b + botones;
}
