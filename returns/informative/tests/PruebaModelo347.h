/*
 * Prepares a known installation for each test and gives it helpers to store declarations and read
 * back what was saved. SetUp creates the tables, stores the company and only then makes it the
 * active one; TearDown clears the settings that outlive a test. Tests then store a declaration and
 * its parties, run the code under test, and compare table rows or the bytes of files left in a
 * temporary folder. Classes that derive from the fixture must call its SetUp before adding tables
 * or changing the company.
 */
#pragma once
// What the tests of return 347 share: the installation's tables of the
// companies and of the 347 (master, parties, premises) on the test engine,
// company 12 with its address and contact as the active company, the agency
// folder, stored declarations and lines, and the fixture tables of the
// sibling products' books the gathering reads.

#include "returns/informative/NucleoModelo347.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "platform/Dialogos.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <ostream>

// Texts shown as text by the test framework.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace pruebas {

inline constexpr int kEmpresa347 = 12;

template <typename M> class TPrueba347 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        // A fatal failure inside a called function only leaves that function, so each call is
        // wrapped to stop the set-up as well.
        for (int f : {kFicheroEmpresas, kFicheroMaestro347, kFicheroDeclarados347, kFicheroInmuebles347})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), f));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            kFicheroEmpresas, {kEmpresa347},
            {"NIF", "COMPLE", "TIPREG", "CODADM", "VIA", "DIR", "NUM", "POS", "POB", "PRO", "TEL", "NOMREP", "EMAIL",
             "TIPEMP"},
            {"B12345674", "TALLERES UNO, S.L.", 1, 28601, "CL", "MAYOR", "5", 28013, "MADRID", "MADRID", "915551234",
             "GARCIA PEREZ JUAN", "asesoria@example.com", 1}));
        EmpresaGrabada(kEmpresa347);
        TAplicacion* a = ObtenerAplicacion();
        ASSERT_NE(a, nullptr);
        a->EmpresaActual = kEmpresa347;
        a->DiscoPrograma = QBX_SOURCE_DIR;
        a->RutaRaiz = "/install";
        ASSERT_TRUE(carpeta.isValid());
        // The folder is stored with its final slash.
        ParametrosActual().RutaFicherosAEAT = carpeta.path() + "/";
        ParametrosActual().AnoAnuales = 2016;
        ParametrosActual().AnoMensuales = 2017;
    }
    void TearDown() override {
        ParametrosActual().RutaFicherosAEAT.clear();
        ParametrosActual().AnoAnuales = 0;
        ParametrosActual().AnoMensuales = 0;
        // TearDown runs even when SetUp stopped early, so the application may not be there.
        if (TAplicacion* a = ObtenerAplicacion())
            a->EmpresaActual = 0;
        TPruebaMotor<M>::TearDown();
    }
    static void Declaracion(int ano, int tipo = 1, int fecha = 0) {
        // With no date given the last day of the year is stored: 2015 gives 2015 * 10000 + 1231 =
        // 20151231.
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroMaestro347, {ano, tipo, kEmpresa347}, {"FECEMI"},
                                                      {fecha ? fecha : ano * 10000 + 1231}));
    }
    // A stored party with its quarters (the annual amount their sum).
    static void Parte(int ano, int lin, const QString& clave, const QString& nif, const QString& nombre,
                      std::array<double, 4> q, const QStringList& campos = {}, const QVariantList& valores = {},
                      int tipo = 1) {
        // Quarters of -5000, 0, 0 and -1000 give an annual amount of -6000.
        double duv = 0;
        for (double x : q)
            duv += x;
        QStringList c{"TIP", "NIF", "NOM", "PRO", "DUV", "IMP1", "IMP2", "IMP3", "IMP4"};
        QVariantList v{clave, nif, nombre, 28, duv, q[0], q[1], q[2], q[3]};
        for (int i = 0; i < campos.size(); ++i) {
            // A field already in the list has its default replaced, any other is appended, so no
            // column is named twice in the insert. Passing PRO with 99 overwrites the 28, while
            // NIFINT is added at the end. `campos` and `valores` must have the same length.
            const int j = int(c.indexOf(campos[i]));
            if (j >= 0) {
                v[j] = valores[i];
            } else {
                c << campos[i];
                v << valores[i];
            }
        }
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroDeclarados347, {ano, tipo, kEmpresa347, lin}, c, v));
    }
    // The stored rows of a table for the exercise, each its values joined
    // by "|" (numbers without trailing zeros, texts trimmed).
    QStringList Guardadas(int fichero, int ano, const QString& campos) {
        QStringList filas;
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        // The table's name is "001" and the file number in three digits, so 93 gives "001093". The
        // column list goes into the statement as it comes, and rows are chosen by year alone,
        // whatever their type or company.
        EXPECT_TRUE(q.exec("SELECT " + campos + " FROM \"001" + QString("%1").arg(fichero, 3, 10, QChar('0')) + "\" WHERE \"ANO\" = " +
                           QString::number(ano) + " ORDER BY \"LIN\""));
        while (q.next()) {
            QStringList f;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                bool numero = false;
                const double d = v.toDouble(&numero);
                // A text made of digits also converts to a number, so the type is checked to keep
                // its leading zeros. Numbers show six significant digits at most: 4000.50 reads
                // "4000.5".
                f << (numero && v.typeId() != QMetaType::QString ? QString::number(d) : v.toString().trimmed());
            }
            filas << f.join('|');
        }
        return filas;
    }
    QVariant Maestro(int ano, const QString& campo) {
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        EXPECT_TRUE(q.exec("SELECT \"" + campo + "\" FROM \"001413\" WHERE \"ANO\" = " + QString::number(ano)));
        // Without a row for the year the result is an invalid QVariant. With several, the query
        // sets no order, so tests should store one declaration per year.
        return q.next() ? q.value(0) : QVariant();
    }
    QStringList Ficheros() const { return QDir(carpeta.path()).entryList(QDir::Files); }
    QByteArray Contenido(const QString& nombre) const {
        QFile f(QDir(carpeta.path()).filePath(nombre));
        // A file that cannot be opened reads as empty, so callers check the number of rows before
        // indexing them.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Made anew with each test's fixture and deleted with it, so no test sees another's files.
    QTemporaryDir carpeta;
    platform::DialogosGuion dialogos;
};

} // namespace pruebas
