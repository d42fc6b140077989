#pragma once
// Shared by the tests of the agency files: the application object with a
// known version, the settings pointed at throwaway folders, the golden files
// and the fake print module.

#include "app/Aplicacion.h"
#include "output/FicheroAEAT.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace pruebas {

inline QByteArray LeerBytes(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline QByteArray Patron(const QString& nombre) {
    return LeerBytes(QStringLiteral(QBX_TEST_DATA "/") + nombre);
}

// First differing position (1-based), for a readable failure.
inline QString Diferencia(const QByteArray& a, const QByteArray& b) {
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return QStringLiteral("posición %1: \"%2\" frente a \"%3\"")
                .arg(i + 1)
                .arg(platform::fromCp1252(a.mid(i, 20)), platform::fromCp1252(b.mid(i, 20)));
    return QStringLiteral("longitudes %1 y %2").arg(a.size()).arg(b.size());
}

// The file at `ruta` is, byte for byte, the golden file `patron`.
inline void EsperarComoPatron(const QString& ruta, const QString& patron) {
    const QByteArray escrito = LeerBytes(ruta);
    const QByteArray esperado = Patron(patron);
    ASSERT_FALSE(esperado.isEmpty()) << patron.toStdString();
    EXPECT_EQ(escrito, esperado) << Diferencia(escrito, esperado).toStdString();
}

class FicherosAEAT : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        app_ = std::make_unique<TAplicacion>();
        app_->FAplicacion = "QBXIMP";
        app_->VersionPrograma = 16205;
        anteriores_ = AjustesFicherosAEAT();
        AjustesFicherosAEAT() = TAjustesFicherosAEAT{};
        AjustesFicherosAEAT().NIFDesarrollador = "B12345674";
        AjustesFicherosAEAT().CarpetaTrabajo = dir_.filePath("trabajo");
        QDir().mkpath(Salida());
    }
    void TearDown() override {
        AjustesFicherosAEAT() = anteriores_;
        qunsetenv("QBX_MODULO_FALSO");
        qunsetenv("QBX_MODULO_REGISTRO");
    }

    // Folder of the presentation files, with its trailing separator.
    QString Salida() const { return dir_.filePath("salida") + "/"; }
    QString Trabajo() const { return dir_.filePath("trabajo"); }

    // A record as `inicializar` leaves it, set to write the presentation file
    // `nombre` of exercise `ejercicio` and period `periodo` into Salida().
    template <class R>
    R ParaInternet(void (*inicializar)(R&), const QString& nombre, int ejercicio, int periodo) const {
        R r;
        inicializar(r);
        r.TipodeProceso = tpInternet;
        r.RutaInternet = Salida();
        r.NombreFichero = nombre;
        r.Ejercicio = ejercicio;
        r.Periodo = periodo;
        return r;
    }

    // Installs the fake print module (copied, so that its mode does not
    // depend on the checkout) and tells it what to do.
    void ModuloFalso(const QByteArray& accion, int tiempoMaximoMs = 20000) {
        const QString destino = dir_.filePath("modulo/modulo_falso.sh");
        QDir().mkpath(dir_.filePath("modulo"));
        QFile::remove(destino);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QBX_TEST_DATA "/modulo_falso.sh"), destino));
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TAjustesModuloAEAT& m = AjustesFicherosAEAT().Modulo;
        m.Carpeta = dir_.filePath("modulo");
        m.ProgramaAnterior2013 = "modulo_falso.sh";
        m.Programa = "modulo_falso.sh";
        m.TiempoMaximoMs = tiempoMaximoMs;
        qputenv("QBX_MODULO_FALSO", accion);
        qputenv("QBX_MODULO_REGISTRO", Registro().toLocal8Bit());
    }
    // An error file "E" left in the working folder by an earlier run.
    void ErroresDeUnaEjecucionAnterior() {
        QDir().mkpath(Trabajo());
        QFile viejo(Trabajo() + "/E");
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("Error de la vez anterior\r\n");
    }
    // How a failed module run reads: the module's action for the fake, its
    // time-out, and the first error of the run.
    struct FalloModulo {
        QByteArray accion;
        int tiempo;
        const char* error;
    };
    // The failures of every run of the module: an error status and a time-out.
    static std::vector<FalloModulo> FallosDelModulo() {
        return {
            {"falla", 20000, "El módulo de la AEAT ha terminado con el código de error 3"},
            {"lento", 400, "El módulo de la AEAT no ha terminado en 1 segundos y se ha detenido"},
        };
    }
    // The arguments the fake module received, one per element.
    QString Registro() const { return dir_.filePath("registro.txt"); }
    QStringList ArgumentosRecibidos() const {
        return QString::fromLocal8Bit(LeerBytes(Registro())).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir_;
    std::unique_ptr<TAplicacion> app_;
    TAjustesFicherosAEAT anteriores_;
    platform::DialogosGuion dialogos_;
};

} // namespace pruebas
