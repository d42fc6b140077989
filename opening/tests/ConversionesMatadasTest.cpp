// A workstation killed (SIGKILL) at random moments while it converts a set:
// after each kill every conversion has either its marker and all its new
// rows, or no marker and its targets as they were; never a half. On the
// set's SQLite database and on Firebird.

#include "opening/Conversiones.h"
#include "opening/tests/ConjuntoConversiones.h"

#include "data/Conexion.h"
#include "data/tests/Motores.h"

#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

using namespace pruebas;

namespace {

// The tables each conversion writes (conversion 5 writes the companies'
// flags, checked apart).
const QMap<int, QList<int>> kDestinos = {
    {1, {413, 414, 443}}, {2, {78, 79, 92, 93}}, {3, {416, 417}},  {4, {31}},
    {6, {412}},           {7, {200, 47, 201, 59, 87}}, {8, {192, 193}},
};

template <typename M> class ConversionesMatadas : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        const QString e = PrepararConjuntoConversiones(this->entorno.conexion());
        ASSERT_TRUE(e.isEmpty()) << e.toStdString();
        ASSERT_NO_FATAL_FAILURE(Llenar(M::tipo == 12 ? 150 : 600));
    }

    // `n` returns of each earlier layout over 30 companies, years 2013 to
    // 2016; every company obliged to 310.
    void Llenar(int n) {
        TTransaccion t(this->entorno.conexion());
        TAccesoDatos& a = AccesoDatos();
        for (int e = 1; e <= 30; ++e)
            ASSERT_TRUE(a.AltaRegistroValores(1, {e}, {"COMPLE", "CCC", "OBLTRI"},
                                              {"EMPRESA", "ES91210004184502000513" + QString::number(10 + e), "        *"}));
        for (int i = 0; i < n; ++i) {
            const int emp = 1 + i % 30, ano = 2013 + (i / 30) % 4, per = 1 + i / 120;
            const double imp = i + 0.25;
            ASSERT_TRUE(a.AltaRegistroValores(13, {ano, emp + 100 * per}, {"FECEMI"}, {20140101 + i % 28}));
            ASSERT_TRUE(a.AltaRegistroValores(14, {ano, emp, i}, {"DUV"}, {imp}));
            ASSERT_TRUE(a.AltaRegistroValores(43, {ano, emp, i}, {"DUV"}, {imp}));
            ASSERT_TRUE(a.AltaRegistroValores(8, {ano, emp + 100 * per}, {"BAS"}, {imp}));
            ASSERT_TRUE(a.AltaRegistroValores(9, {ano, emp, i}, {"BAS"}, {imp}));
            ASSERT_TRUE(a.AltaRegistroValores(402, {ano, emp, per}, {"IMPOPE"}, {imp}));
            ASSERT_TRUE(a.AltaRegistroValores(403, {ano, emp, per, i}, {"IMP"}, {imp}));
            ASSERT_TRUE(a.AltaRegistroValores(30, {ano, per, emp}, {"DUV"}, {imp}));
            ASSERT_TRUE(a.AltaRegistroValores(410, {ano, per + 5, 1, emp}, {"IMPING", "MODPAG"}, {imp, 2}));
            for (int f : {51, 50, 58, 57})
                ASSERT_TRUE(a.AltaRegistroValores(f, {ano, emp, per, i % 2 ? "*" : ""}, {"MODPAG"}, {2}));
            ASSERT_TRUE(a.AltaRegistroValores(77, {ano, emp, per, 1}, {"IMPING"}, {imp}));
            ASSERT_TRUE(a.AltaRegistroValores(52, {ano, emp, per}, {"ING"}, {imp}));
            ASSERT_TRUE(a.AltaRegistroValores(53, {ano, emp, per}, {"ING"}, {imp}));
        }
        t.Confirmar();
    }

    QStringList Argumentos() const {
        return {QString::number(M::tipo),
                M::tipo == 12 ? this->entorno.firebird().ruta : this->entorno.ruta("001.sqlite")};
    }

    // The set as it was before any conversion: no marker, empty targets,
    // the companies' flags as stored.
    void Restaurar() {
        TablaFicheros().CerrarTodos();
        TTransaccion t(this->entorno.conexion());
        for (const QList<int>& destinos : kDestinos)
            for (int f : destinos)
                VaciarFichero(f);
        AccesoDatos().BorrarRegistrosCondicion(10, {TCondicion::Comparar("COD", TOperador::Mayor, 0)});
        AccesoDatos().ModificarRegistrosCondicion(1, {"OBLTRI"}, {"        *"}, {}, true);
        t.Confirmar();
    }

    // Rows of each target and of the companies marked for 303.
    QMap<int, qint64> Estado() {
        TablaFicheros().CerrarTodos();
        QMap<int, qint64> e;
        for (const QList<int>& destinos : kDestinos)
            for (int f : destinos)
                e[f] = ContarRegistros(f);
        e[1] = AccesoDatos().ContarConsulta(1, {"", "COD", 0, {TCondicion::Igual("OBLTRI", "      * *     ")}});
        return e;
    }

    bool Marcada(int n) { return AccesoDatos().BuscarClave(10, {kMarcaConversiones + n}); }

    void EsperarFinDelPuesto(qint64 pid) {
        if (M::tipo != 12)
            return;
        QElapsedTimer reloj;
        reloj.start();
        for (;;) {
            QSqlQuery q(this->entorno.db());
            ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PID = " + QString::number(pid)))
                << q.lastError().text().toStdString();
            ASSERT_TRUE(q.next());
            if (q.value(0).toInt() == 0)
                break;
            ASSERT_LT(reloj.elapsed(), 30000) << "the killed workstation is still attached";
            QThread::msleep(10);
        }
    }

    // Runs the workstation to its end; returns how long it took (ms).
    qint64 ConvertirEntero() {
        QElapsedTimer reloj;
        reloj.start();
        QProcess p;
        p.start(QBX_CONVERTIDOR, Argumentos());
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return reloj.elapsed();
    }
};

TYPED_TEST_SUITE(ConversionesMatadas, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(ConversionesMatadas, CadaConversionQuedaEnteraONoEmpieza) {
    // The whole run once: the state of a converted set, and how long a run
    // takes (the kills fall anywhere inside it).
    const qint64 duracion = this->ConvertirEntero();
    const QMap<int, qint64> convertido = this->Estado();
    for (int f : convertido.keys())
        ASSERT_GT(convertido[f], 0) << "file " << f;
    ASSERT_NO_FATAL_FAILURE(this->Restaurar());
    const QMap<int, qint64> original = this->Estado();

    const int rondas = TypeParam::tipo == 12 ? 100 : 200;
    QList<int> hechas(kConversiones + 1, 0); // rounds that ended after conversion n
    for (int ronda = 0; ronda < rondas; ++ronda) {
        SCOPED_TRACE(ronda);
        QProcess p;
        p.start(QBX_CONVERTIDOR, this->Argumentos());
        ASSERT_TRUE(p.waitForStarted());
        const qint64 pid = p.processId();
        QThread::msleep(QRandomGenerator::global()->bounded(qint64(5), duracion + 10));
        p.kill();
        ASSERT_TRUE(p.waitForFinished());
        ASSERT_NO_FATAL_FAILURE(this->EsperarFinDelPuesto(pid));

        const QMap<int, qint64> ahora = this->Estado();
        int ultima = 0;
        for (int n = 1; n <= kConversiones; ++n) {
            const bool marcada = this->Marcada(n);
            // The conversions run in order: a marked one follows marked ones.
            if (marcada)
                ASSERT_EQ(ultima, n - 1) << "conversion " << n;
            if (marcada)
                ultima = n;
            const QList<int> destinos = n == 5 ? QList<int>{1} : kDestinos.value(n);
            for (int f : destinos)
                ASSERT_EQ(ahora[f], marcada ? convertido[f] : original[f]) << "conversion " << n << ", file " << f;
        }
        ++hechas[ultima];
        ASSERT_NO_FATAL_FAILURE(this->Restaurar());
    }
    // The kills fell before the first conversion ended, between conversions
    // and after the last.
    EXPECT_GT(hechas[0], 0);
    EXPECT_GT(rondas - hechas[0] - hechas[kConversiones], 0);
}

} // namespace
