#pragma once
// Files of a throwaway installation, shared by the tests of every folder.

#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

namespace pruebas {

// Writes the file at ruta in Windows-1252, creating its folders.
inline void EscribirCp1252(const QString& ruta, const QString& texto) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(platform::toCp1252(texto));
}

} // namespace pruebas
