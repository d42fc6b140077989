/*
 * Saves and reads back the general record of a family company, keyed by its NIF, in file 45009 on
 * real database engines. The parameterized fixture opens a fresh database on SQLite or Firebird,
 * defines the file in the catalogue and creates its table; the tests then save through the record
 * functions and compare the shared EmpresaGeneral() instance with what was saved. Because that
 * instance is global to the functions under test, tests load it with known contents before
 * checking whether a call changed it. A last test, on SQLite alone, makes the engine refuse an
 * update.
 */
#include "common/RegistroFamilia.h"

#include "app/Aplicacion.h"
#include "data/Acceso.h"
#include "platform/testsupport/Firebird.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Failures show the record field by field.
void PrintTo(const TEmpresaGeneral& e, std::ostream* os) {
    *os << "{NIF=" << e.NIF.toStdString() << " Nombre=" << e.Nombre.toStdString()
        << " NombreComercial=" << e.NombreComercial.toStdString()
        << " CodigoPostal=" << e.CodigoPostal << " FechaConstitucion=" << e.FechaConstitucion
        << " BDNOM=" << e.BDNOM.toStdString() << " BDEST=" << e.BDEST.toStdString()
        << " EmpresaREC=" << e.EmpresaREC << " ...}";
}

namespace {

// The application, the record functions and the direct queries of the tests all reach the same
// database through this Qt connection name.
const char* const kConexion = "qbx_registro_familia";

// The columns of file 45009 as the catalogue gives them.
void DefinirFichero45009(TCatalogo& catalogo) {
    // The file must be in the catalogue before its columns are added, and the table is later
    // created from this definition.
    catalogo.AnadirFichero(kFicheroEmpresasFamilia, false, "Empresas de la familia");
    ASSERT_TRUE(catalogo.AnadirCampo(kFicheroEmpresasFamilia, "NIF", 16, 15, true));
    const QStringList enteros = {"POS",    "CODADM", "TIPACT", "TIPEMP",
                                 "CODNOM", "CODEST", "CODIMP", "CODREC"};
    for (const QString& c : ColumnasEmpresaGeneral()) {
        // FECCON gets type 4, the columns in the list above type 2 and the rest type 1. A new
        // integer column in ColumnasEmpresaGeneral() has to be added to that list too, or it is
        // defined here as type 1.
        const int tipo = c == "FECCON" ? 4 : enteros.contains(c) ? 2 : 1;
        ASSERT_TRUE(catalogo.AnadirCampo(kFicheroEmpresasFamilia, c, tipo, 60, false))
            << c.toStdString();
    }
}

// Builds a record with its fields filled in, so that a field lost on saving or reading shows up in
// the comparison. The number n varies many of them, which lets two records with the same NIF be
// told apart.
TEmpresaGeneral EmpresaCompleta(const QString& nif, int n) {
    TEmpresaGeneral e;
    e.NIF = nif;
    const QString s = QString::number(n);
    // The ñ and the apostrophe check that text survives encoding and SQL quoting.
    e.Nombre = QString::fromUtf8("Muñoz y O'Donnell, S.L. ") + s;
    e.NombreComercial = QString::fromUtf8("Café ÿ Compañía ") + s; // the old composite separator
    e.TipoVia = "CL";
    e.DomicilioVia = "Mayor " + s;
    e.NumeroVia = "5";
    e.EscaleraVia = "A";
    e.PisoVia = "3";
    e.PuertaVia = "B";
    e.Direccion = "CL Mayor 5 3B";
    e.CodigoPostal = 28000 + n;
    e.Poblacion = "Madrid";
    e.Provincia = "Madrid";
    e.Telefono = "910000000";
    e.Fax = "910000001";
    e.EMail = "info@empresa.es";
    e.CodAdministracion = 28600 + n;
    e.CCC = "21000418450200051332";
    e.NombreContacto = "Ana";
    e.TelefonoContacto = "600000000";
    e.MailContacto = "ana@empresa.es";
    e.NombreRepresentante = QString::fromUtf8("José Pérez");
    e.NIFRepresentante = "12345678Z";
    e.PaginaWeb = "www.empresa.es";
    e.TipoActividad = 1 + n;
    e.EpigrafeActividad = "6151";
    e.NombreActividad = "Comercio";
    e.LetrasEtiqueta = "MYO";
    e.CNAE = "4711";
    e.CNAE93 = "5211";
    // The date is an integer in year, month, day order: n = 3 gives 19990318. Keep n small enough
    // for the day to stay within March.
    e.FechaConstitucion = 19990315 + n;
    e.TipoEmpresa = 2 + n;
    // Each database name has its own letter, and the company numbers below start from different
    // tens, so a value stored in another program's column is noticed: n = 3 gives N3, C3, I3, R3,
    // E3 and 13, 23, 33, 43.
    e.BDNOM = "N" + s;
    e.BDCON = "C" + s;
    e.BDIMP = "I" + s;
    e.BDREC = "R" + s;
    e.BDEST = "E" + s;
    e.EmpresaNOM = 10 + n;
    e.EmpresaIMP = 20 + n;
    e.EmpresaEST = 30 + n;
    e.EmpresaREC = 40 + n;
    return e;
}

enum class Motor { SQLite, Firebird };

// An application with the family's common set open on one engine and file
// 45009 created in it.
class RegistroFamilia : public ::testing::TestWithParam<Motor> {
protected:
    // The order matters: the application holds the connection name and engine type, the connection
    // must be open before the table is created, and the catalogue definition must exist before the
    // SQL text is built from it. A failed assertion here keeps the test body from running, but
    // TearDown still runs.
    void SetUp() override {
        app_ = std::make_unique<TAplicacion>();
        app_->HayQBXComun = true;
        app_->ConexionQBX = kConexion;
        QString error;
        if (GetParam() == Motor::SQLite) {
            app_->TipoBD = kTipoBDEscritorio;
            error = AbrirConexionSQLite(kConexion, dir_.filePath("QBX.sqlite"));
        } else {
            QBX_REQUIERE_FIREBIRD();
            app_->TipoBD = kTipoBDFirebird;
            fb_ = pruebas::baseNuevaFirebird("familia");
            error = AbrirConexionFirebird(kConexion, fb_, true);
            // Set only when the connection opened without error, so TearDown deletes the Firebird
            // database only in that case.
            creadaFirebird_ = error.isEmpty();
        }
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        DefinirFichero45009(Catalogo());
        // A copy, so that putting the physical table name in it leaves the catalogue's own
        // definition as it was.
        TFichero def = *Catalogo().Definicion(kFicheroEmpresasFamilia);
        def.stNombre = TablaFicheros().NombreTabla(kFicheroEmpresasFamilia);
        QSqlDatabase db = QSqlDatabase::database(kConexion);
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(TextoCrearTabla(db.driver(), DialectoDe(db), def)))
            << q.lastError().text().toStdString();
        // Keeps the name escaped by the driver, ready to be joined into the direct queries of
        // Filas and Columna.
        tabla_ = db.driver()->escapeIdentifier(def.stNombre, QSqlDriver::TableName);
        // Starts each test from an empty record, not from what an earlier test left in the shared
        // instance.
        EmpresaGeneral() = TEmpresaGeneral();
    }

    // Undoes SetUp from the inside out: open tables are closed while the connection still exists,
    // the connection before the application goes, and the Firebird database is deleted last, when
    // this test no longer uses it.
    void TearDown() override {
        if (app_)
            TablaFicheros().CerrarTodos();
        CerrarConexion(kConexion);
        app_.reset();
        if (creadaFirebird_)
            platform::borrarBaseFirebird(fb_);
    }

    // Counts the rows with plain SQL, without the record functions under test; -1 means the query
    // gave no row and cannot be mistaken for an empty table.
    int Filas() {
        QSqlQuery q(QSqlDatabase::database(kConexion));
        EXPECT_TRUE(q.exec("SELECT COUNT(*) FROM " + tabla_));
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Reads one stored column directly from the table. An invalid QVariant means no row has that
    // NIF.
    QVariant Columna(const QString& nif, const QString& columna) {
        QSqlDatabase db = QSqlDatabase::database(kConexion);
        QSqlQuery q(db);
        // Identifiers cannot be bound as parameters, so the column name is escaped by the driver
        // and only the NIF is bound.
        q.prepare("SELECT " + db.driver()->escapeIdentifier(columna, QSqlDriver::FieldName) +
                  " FROM " + tabla_ + " WHERE " +
                  db.driver()->escapeIdentifier("NIF", QSqlDriver::FieldName) + " = ?");
        q.addBindValue(nif);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    // Destroyed after TearDown has closed the connection, so the SQLite file is removed when it is
    // no longer open.
    QTemporaryDir dir_;
    std::unique_ptr<TAplicacion> app_;
    platform::ConexionFirebird fb_;
    bool creadaFirebird_ = false;
    QString tabla_;
};

} // namespace

TEST_P(RegistroFamilia, GrabarYBuscarDevuelvenElRegistroEntero) {
    const TEmpresaGeneral e = EmpresaCompleta("B12345674", 1);
    EXPECT_TRUE(GrabarEmpresaGeneral(e));
    EXPECT_EQ(Filas(), 1);
    EXPECT_TRUE(BuscarEmpresaGeneral("B12345674"));
    EXPECT_EQ(EmpresaGeneral(), e);

    // Emptied first, so that the comparison passes only if LeerEmpresaGeneral really fills the
    // record again.
    EmpresaGeneral() = TEmpresaGeneral();
    LeerEmpresaGeneral("B12345674");
    EXPECT_EQ(EmpresaGeneral(), e);
}

// Checks the columns one by one with direct SQL. A round trip alone would not notice two columns
// swapped both on writing and on reading.
TEST_P(RegistroFamilia, CadaProgramaEnSuColumna) {
    const TEmpresaGeneral e = EmpresaCompleta("A58818501", 3);
    ASSERT_TRUE(GrabarEmpresaGeneral(e));
    EXPECT_EQ(Columna("A58818501", "BDNOM").toString(), "N3");
    EXPECT_EQ(Columna("A58818501", "BDCON").toString(), "C3");
    EXPECT_EQ(Columna("A58818501", "BDIMP").toString(), "I3");
    EXPECT_EQ(Columna("A58818501", "BDREC").toString(), "R3");
    EXPECT_EQ(Columna("A58818501", "BDEST").toString(), "E3");
    EXPECT_EQ(Columna("A58818501", "CODNOM").toInt(), 13);
    EXPECT_EQ(Columna("A58818501", "CODIMP").toInt(), 23);
    EXPECT_EQ(Columna("A58818501", "CODEST").toInt(), 33);
    EXPECT_EQ(Columna("A58818501", "CODREC").toInt(), 43);
    EXPECT_EQ(Columna("A58818501", "FECCON").toInt(), 19990318);
    EXPECT_EQ(Columna("A58818501", "NOMCOM").toString(), QString::fromUtf8("Café ÿ Compañía 3"));
}

TEST_P(RegistroFamilia, GrabarDosVecesDejaUnaFilaConLoUltimo) {
    ASSERT_TRUE(GrabarEmpresaGeneral(EmpresaCompleta("B12345674", 1)));
    TEmpresaGeneral segunda = EmpresaCompleta("B12345674", 2);
    // An emptied text and a zero must replace the stored values too; if the save skipped blank
    // fields, the first record's fax would come back.
    segunda.Fax.clear();
    segunda.CodAdministracion = 0;
    ASSERT_TRUE(GrabarEmpresaGeneral(segunda));
    EXPECT_EQ(Filas(), 1);
    ASSERT_TRUE(BuscarEmpresaGeneral("B12345674"));
    EXPECT_EQ(EmpresaGeneral(), segunda);
}

TEST_P(RegistroFamilia, NifDesconocido) {
    ASSERT_TRUE(GrabarEmpresaGeneral(EmpresaCompleta("B12345674", 1)));
    const TEmpresaGeneral otra = EmpresaCompleta("A58818501", 5);
    // A full record of another company is loaded, so that both an unchanged and a cleared instance
    // can be recognized.
    EmpresaGeneral() = otra;
    // Buscar leaves the instance as it was.
    EXPECT_FALSE(BuscarEmpresaGeneral("Q2826000H"));
    EXPECT_EQ(EmpresaGeneral(), otra);
    // Leer clears it, keeping the NIF searched.
    LeerEmpresaGeneral("Q2826000H");
    TEmpresaGeneral vacia;
    vacia.NIF = "Q2826000H";
    EXPECT_EQ(EmpresaGeneral(), vacia);
}

TEST_P(RegistroFamilia, SinTablasComunesNoHaceNada) {
    ASSERT_TRUE(GrabarEmpresaGeneral(EmpresaCompleta("B12345674", 1)));
    // The connection stays open and the row stays in the table, so the flag alone is what makes
    // the three functions do nothing.
    app_->HayQBXComun = false;
    const TEmpresaGeneral antes = EmpresaCompleta("A58818501", 7);
    EmpresaGeneral() = antes;
    LeerEmpresaGeneral("B12345674");
    EXPECT_EQ(EmpresaGeneral(), antes);
    EXPECT_FALSE(BuscarEmpresaGeneral("B12345674"));
    EXPECT_EQ(EmpresaGeneral(), antes);
    EXPECT_FALSE(GrabarEmpresaGeneral(EmpresaCompleta("G12345674", 2)));
    EXPECT_EQ(Filas(), 1);
}

// The NIF is the key of the record, so a save without one is refused and adds no row.
TEST_P(RegistroFamilia, NifVacioNoSeGraba) {
    EXPECT_FALSE(GrabarEmpresaGeneral(EmpresaCompleta("", 1)));
    EXPECT_EQ(Filas(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, RegistroFamilia,
                         ::testing::Values(Motor::SQLite, Motor::Firebird),
                         [](const ::testing::TestParamInfo<Motor>& p) {
                             // Becomes the suffix of the test names, which must be unique and made
                             // of letters and digits.
                             return p.param == Motor::SQLite ? "SQLite" : "Firebird";
                         });

// An engine failure during a save reaches the caller and leaves the old row.
TEST(RegistroFamiliaFallos, UnErrorDelMotorDejaLaFilaAnterior) {
    QTemporaryDir dir;
    auto app = std::make_unique<TAplicacion>();
    app->HayQBXComun = true;
    app->ConexionQBX = kConexion;
    ASSERT_TRUE(AbrirConexionSQLite(kConexion, dir.filePath("QBX.sqlite")).isEmpty());
    DefinirFichero45009(Catalogo());
    TFichero def = *Catalogo().Definicion(kFicheroEmpresasFamilia);
    def.stNombre = TablaFicheros().NombreTabla(kFicheroEmpresasFamilia);
    {
        // The inner block ends the life of the database handle and the query before the connection
        // is closed; Qt warns when a connection is removed while still in use.
        QSqlDatabase db = QSqlDatabase::database(kConexion);
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(TextoCrearTabla(db.driver(), DialectoDe(db), def)));
        const QString t = db.driver()->escapeIdentifier(def.stNombre, QSqlDriver::TableName);
        // Saved before the trigger exists, so there is an old row to keep.
        ASSERT_TRUE(GrabarEmpresaGeneral(EmpresaCompleta("B12345674", 1)));
        // RAISE(ABORT) undoes the statement and returns an error, so a save that updates the
        // existing row fails inside the engine itself.
        ASSERT_TRUE(q.exec("CREATE TRIGGER no_modificar BEFORE UPDATE ON " + t +
                           " BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    }
    EXPECT_THROW(GrabarEmpresaGeneral(EmpresaCompleta("B12345674", 2)), TErrorDatos);
    ASSERT_TRUE(BuscarEmpresaGeneral("B12345674"));
    EXPECT_EQ(EmpresaGeneral(), EmpresaCompleta("B12345674", 1));
    TablaFicheros().CerrarTodos();
    CerrarConexion(kConexion);
}
