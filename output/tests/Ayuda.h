#pragma once
// Shared by the tests of the agency files: the application object with a
// known version, the settings pointed at throwaway folders, the golden files
// and the fake print module.

#include "app/Aplicacion.h"
#include "output/FicheroAEAT.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/Procesos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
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
    // A death test whose copy of this program (started anew, as the
    // threadsafe style does) the fake kit kills in the middle of its run:
    // the folder both share, handed to the copy through its environment,
    // with the working folder and the kits' folder in it. The fake kit
    // writes its arguments into "registro_kit.txt" there and its process
    // and the one it leaves running into "pids".
    QString CarpetaConLaCopia() {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        static const char* const kVariable = "QBX_PRUEBA_CARPETA_COPIA";
        if (qEnvironmentVariableIsEmpty(kVariable))
            qputenv(kVariable, dir_.path().toLocal8Bit());
        const QString base = qEnvironmentVariable(kVariable);
        AjustesFicherosAEAT().CarpetaTrabajo = base + "/trabajo";
        QDir().mkpath(base + "/salida");
        return base;
    }
    // Points the fake kit, installed, at the shared folder's files.
    static void KitConLaCopia(const QString& base) {
        qputenv("QBX_KIT_REGISTRO", (base + "/registro_kit.txt").toLocal8Bit());
        qputenv("QBX_KIT_PIDS", (base + "/pids").toLocal8Bit());
        QFile::remove(base + "/pids");
    }
    // Runs `generar` in the copy, which its kit kills: the copy dies of
    // it, and soon (nothing it started holds its output), and the kit and
    // what the kit started end with it. The arguments the kit was given
    // come back.
    static QStringList MuertaDuranteElKit(const QString& base, const std::function<void()>& generar) {
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_EXIT(
            {
                generar();
                std::_Exit(0);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        EXPECT_LT(reloj.elapsed(), 30000) << "el kit ha sobrevivido al programa";
        qunsetenv("QBX_PRUEBA_CARPETA_COPIA");
        qunsetenv("QBX_KIT_PIDS");
        const QList<qint64> procesos = ProcesosDe(base + "/pids");
        EXPECT_EQ(procesos.size(), 2);
        for (const qint64 pid : procesos)
            EXPECT_TRUE(ProcesoTermina(pid)) << "sigue vivo " << pid;
        return QString::fromLocal8Bit(LeerBytes(base + "/registro_kit.txt")).split('\n', Qt::SkipEmptyParts);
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
