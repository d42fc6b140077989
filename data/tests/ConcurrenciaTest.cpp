// Two workstations numbering rows of the same file at the same moment.

#include "data/tests/Motores.h"

#include "platform/Dialogos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using namespace pruebas;

TEST(Concurrencia, FirebirdElSegundoEligeOtroNumero) {
    QBX_REQUIERE_FIREBIRD();
    TEntorno e(12);
    ASSERT_TRUE(e.Abrir().isEmpty());
    ASSERT_TRUE(AbrirConexionFirebird("puesto2", e.firebird(), false).isEmpty());
    {
        TSegundoPuesto b(e, "puesto2");
        int veces = 0;
        TablaFicheros().AntesDeAltaNumerada = [&](int fichero, const QVariant& clave) {
            if (veces++ == 0) { // the other workstation takes the same number first
                EXPECT_TRUE(b.acceso.AltaRegistroValores(fichero, {clave}, {"TXT"}, {"B"}));
            }
        };
        EXPECT_EQ(AccesoDatos().AltaRegistroNumerado(7, {}, {"TXT"}, {"A"}).toLongLong(), 2);
        EXPECT_EQ(veces, 2);
        ASSERT_TRUE(BuscarClave1(7, 1));
        EXPECT_EQ(LeerCampo(7, "TXT").toString(), "B");
        ASSERT_TRUE(BuscarClave1(7, 2));
        EXPECT_EQ(LeerCampo(7, "TXT").toString(), "A");
        TablaFicheros().AntesDeAltaNumerada = nullptr;
    }
    CerrarConexion("puesto2");
}

TEST(Concurrencia, SQLiteElegirYGrabarEsAtomico) {
    TEntorno e(11);
    ASSERT_TRUE(e.Abrir().isEmpty());
    {
        QSqlDatabase db2 = QSqlDatabase::addDatabase("QSQLITE", "puesto2");
        db2.setDatabaseName(e.ruta("001.sqlite"));
        db2.setConnectOptions("QSQLITE_BUSY_TIMEOUT=50");
        ASSERT_TRUE(db2.open());
    }
    {
        TSegundoPuesto b(e, "puesto2");
        bool bloqueado = false;
        TablaFicheros().AntesDeAltaNumerada = [&](int fichero, const QVariant& clave) {
            // While one workstation holds the number it chose, the other
            // cannot write it.
            try {
                b.acceso.AltaRegistroValores(fichero, {clave}, {"TXT"}, {"B"});
            } catch (const TErrorDatos&) {
                bloqueado = true;
            }
        };
        EXPECT_EQ(AccesoDatos().AltaRegistroNumerado(7, {}, {"TXT"}, {"A"}).toLongLong(), 1);
        EXPECT_TRUE(bloqueado);
        TablaFicheros().AntesDeAltaNumerada = nullptr;
        EXPECT_EQ(b.acceso.AltaRegistroNumerado(7, {}, {"TXT"}, {"B"}).toLongLong(), 2);
        ASSERT_TRUE(BuscarClave1(7, 1));
        EXPECT_EQ(LeerCampo(7, "TXT").toString(), "A");
    }
    CerrarConexion("puesto2");
}

// Another workstation holds the set's file (a copy, a long process): the
// wait shows the progress window with "Cancelar" at once; cancelled, the
// save and the read fail straight away, in words.
TEST(Concurrencia, SQLiteConjuntoRetenidoSeMuestraYSeCancela) {
    TEntorno e(11);
    ASSERT_TRUE(e.Abrir().isEmpty());
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(7, {1}, {"TXT"}, {"A"}));
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = platform::instalarDialogos(&dialogos);
    {
        QSqlDatabase otro = QSqlDatabase::addDatabase("QSQLITE", "puesto2");
        otro.setDatabaseName(e.ruta("001.sqlite"));
        ASSERT_TRUE(otro.open());
        QSqlQuery q(otro);
        ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE")) << q.lastError().text().toStdString();
        const std::function<void()> pasos[] = {
            [] { AccesoDatos().AltaRegistroValores(7, {2}, {"TXT"}, {"B"}); },
            [] { BuscarClave1(7, 1); },
        };
        for (const auto& paso : pasos) {
            dialogos.limpiar();
            dialogos.cancelarTrasActualizaciones(2);
            QElapsedTimer t;
            t.start();
            QString mensaje;
            try {
                paso();
            } catch (const TErrorDatos& error) {
                mensaje = error.mensaje();
            }
            EXPECT_LT(t.elapsed(), 3000);
            EXPECT_TRUE(mensaje.startsWith("Otro puesto de trabajo está usando el conjunto de datos"))
                << mensaje.toStdString();
            // In Spanish to its end: the engine's words are not shown.
            EXPECT_EQ(mensaje, TErrorDatos::TextoBloqueo());
            EXPECT_FALSE(mensaje.contains("locked")) << mensaje.toStdString();
            ASSERT_FALSE(dialogos.llamadas().isEmpty());
            EXPECT_EQ(dialogos.llamadas().first().tipo, "proceso");
            EXPECT_EQ(dialogos.llamadas().first().linea1, "Otro puesto de trabajo está usando el conjunto de datos");
            EXPECT_TRUE(dialogos.llamadas().first().cancelar);
            EXPECT_FALSE(dialogos.procesoAbierto());
            // Back at the windows: the next action may wait again.
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(q.exec("ROLLBACK"));
    }
    QSqlDatabase::removeDatabase("puesto2");
    platform::instalarDialogos(anterior);
}

// A row or a file another workstation holds, on any engine, is said as that
// and what to do, never in the engine's words; any other engine error keeps
// its text.
TEST(Concurrencia, UnBloqueoSeDiceEnEspanolEnCadaMotor) {
    const struct {
        const char* mensaje;
        const char* codigo;
        bool bloqueo;
    } casos[] = {
        {"Error en el fichero 7: database is locked Unable to fetch row", "5", true},
        {"Error en el fichero 7: database table is locked", "6", true},
        {"Error en el fichero 7: Unable to execute statement lock conflict on no wait transaction",
         "-901", true},
        {"Error en el fichero 7: deadlock update conflicts with concurrent update", "-913", true},
        {"No se pudo confirmar la transacción: concurrent transaction number is 42", "335544878",
         true},
        {"Error en el fichero 7: Transaction (Process ID 52) was deadlocked", "1205", true},
        {"Error en el fichero 7: Lock request time out period exceeded", "1222", true},
        {"Error en el fichero 7: violation of PRIMARY or UNIQUE KEY constraint", "-803", false},
        {"Error en el fichero 7: no such column: X", "1", false},
    };
    for (const auto& c : casos) {
        const TErrorDatos e(TErrorDatos::Tipo::Motor, QString::fromUtf8(c.mensaje), "UPDATE x",
                            c.codigo);
        EXPECT_EQ(e.mensaje() == TErrorDatos::TextoBloqueo(), c.bloqueo) << c.mensaje;
        EXPECT_EQ(e.detalleMotor(), QString::fromUtf8(c.mensaje));
        if (!c.bloqueo)
            EXPECT_EQ(e.mensaje(), QString::fromUtf8(c.mensaje));
    }
    // A refusal of the layer is never taken for a lock.
    EXPECT_EQ(TErrorDatos(TErrorDatos::Tipo::Rechazo, "deadlock").mensaje(), "deadlock");
}

// A hold that ends while it is waited on: a short one passes unseen, a
// longer one shows the window, which closes once the save has gone on.
TEST(Concurrencia, SQLiteConjuntoLiberadoSigueLaGrabacion) {
    TEntorno e(11);
    ASSERT_TRUE(e.Abrir().isEmpty());
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = platform::instalarDialogos(&dialogos);
    const struct {
        int ms;
        bool ventana;
    } casos[] = {{150, false}, {1500, true}};
    int clave = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ms);
        dialogos.limpiar();
        // The other workstation: its own handle, on a thread of its own.
        std::atomic<bool> tomado{false};
        std::thread otro([&] {
            sqlite3* h = nullptr;
            sqlite3_open(e.ruta("001.sqlite").toUtf8().constData(), &h);
            tomado = sqlite3_exec(h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            std::this_thread::sleep_for(std::chrono::milliseconds(c.ms));
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(h);
        });
        for (int i = 0; i < 400 && !tomado; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(tomado);
        bool grabado = false;
        try {
            grabado = AccesoDatos().AltaRegistroValores(7, {++clave}, {"TXT"}, {"B"});
        } catch (const TErrorDatos& error) {
            ADD_FAILURE() << error.mensaje().toStdString();
        }
        otro.join();
        EXPECT_TRUE(grabado);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 400)
            QCoreApplication::processEvents();
        EXPECT_EQ(!dialogos.llamadas().isEmpty(), c.ventana);
        EXPECT_FALSE(dialogos.procesoAbierto());
    }
    platform::instalarDialogos(anterior);
}

} // namespace
