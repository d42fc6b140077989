#pragma once
// The agency's print module in the window tests: the fake one of the
// output tests (a small script) copied into a folder of the test and set as
// the module of every design year, acting as `modo` says; what it was given
// is recorded beside it. The settings and the environment come back as
// they were.

#include "output/ModuloAEAT.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pruebas {

class TModuloFalso {
public:
    explicit TModuloFalso(const char* modo = "bien") : antes_(AjustesFicherosAEAT()) {
        const QString programa = QDir(carpeta_.path()).filePath("modulo_falso.sh");
        EXPECT_TRUE(QFile::copy(QStringLiteral(QBX_SOURCE_DIR "/output/tests/data/modulo_falso.sh"), programa));
        QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        AjustesFicherosAEAT().CarpetaTrabajo = carpeta_.path() + "/trabajo";
        AjustesFicherosAEAT().Modulo.Carpeta = carpeta_.path();
        AjustesFicherosAEAT().Modulo.Programa = "modulo_falso.sh";
        AjustesFicherosAEAT().Modulo.ProgramaAnterior2013 = "modulo_falso.sh";
        Registro = QDir(carpeta_.path()).filePath("registro");
        qputenv("QBX_MODULO_REGISTRO", Registro.toLocal8Bit());
        Modo(modo);
    }
    ~TModuloFalso() {
        AjustesFicherosAEAT() = antes_;
        qunsetenv("QBX_MODULO_FALSO");
        qunsetenv("QBX_MODULO_REGISTRO");
    }
    TModuloFalso(const TModuloFalso&) = delete;
    TModuloFalso& operator=(const TModuloFalso&) = delete;

    void Modo(const char* modo) { qputenv("QBX_MODULO_FALSO", modo); }
    // What the last run was given: its arguments and its work file.
    QByteArray Argumentos() const { return Leido(Registro); }
    QByteArray Entrada() const { return Leido(Registro + ".entrada"); }
    void Olvidar() const {
        QFile::remove(Registro);
        QFile::remove(Registro + ".entrada");
    }

    QString Registro;

private:
    static QByteArray Leido(const QString& ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir carpeta_;
    TAjustesFicherosAEAT antes_;
};

} // namespace pruebas
