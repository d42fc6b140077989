#pragma once
// Saves a picture of a widget when QBX_CAPTURAS names a folder (for looking
// at windows that the tests build); nothing otherwise.

#include <QDir>
#include <QWidget>

inline void GuardarCaptura(QWidget* w, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("QBX_CAPTURAS");
    if (carpeta.isEmpty())
        return;
    QDir().mkpath(carpeta);
    w->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
}
