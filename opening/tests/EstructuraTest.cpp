/*
 * Checks how a table's field catalogue is compared with the table found in a database, and how the
 * resulting plan is carried out. The tests without a database hand CompararEstructura a field list
 * and a table description built in memory, then read the plan, the value conversion rules or the
 * SQL Server statements made from it. The SQLite tests create a table with plain SQL in a
 * temporary file, migrate it to a field list, and read structure and data back over the same
 * connection. One test apart from these covers how user passwords are ciphered and compared.
 */
#include "opening/ClavesUsuario.h"
#include "data/Esquema.h"
#include "data/Estructura.h"
#include "opening/tests/Pruebas.h"

#include "data/Conexion.h"
#include "data/ErrorDatos.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The first argument of FilaCampo stays at 10, so rows differ just in name, type code, length, key
// flag and order. In these tests code 1 goes with Texto columns and carries a length, 2 and 4 go
// with Entero, 3 and 14 with Real, and 11 with Memo.
TFilaCampo campo(const QString& cam, int tip, int lon = 0, bool clave = false, int ord = 0) {
    return pruebas::FilaCampo(10, cam, tip, lon, clave, ord);
}

// Describes a column as if it had been read from a database. Positions count from 1 in table
// order, and largo is 0 for the classes that have no width here.
TColumnaExistente columna(const QString& n, TClaseColumna clase, int largo, int pos) {
    TColumnaExistente c;
    c.nombre = n;
    c.clase = clase;
    c.longitud = largo;
    c.posicion = pos;
    return c;
}

// The starting table of the three comparison tests that follow. Their expected counts and
// operations are worked out against these five columns and the key COD, so a change here shifts
// all three.
TTablaExistente tabla() {
    TTablaExistente t;
    t.nombre = "001010";
    t.columnas = {columna("COD", TClaseColumna::Entero, 0, 1), columna("NOM", TClaseColumna::Texto, 20, 2),
                  columna("NUM", TClaseColumna::Texto, 10, 3), columna("OLD", TClaseColumna::Entero, 0, 4),
                  columna("OBS", TClaseColumna::Memo, 0, 5)};
    t.clavePrimaria = {"COD"};
    return t;
}

} // namespace

// The baseline: codes 2 and 4 both match an Entero column, and equal widths give no change. The
// next test counts on it, because it alters a single field of this same list and expects exactly
// one change.
TEST(Estructura, IdenticalTableHasNoChange) {
    const QList<TFilaCampo> campos{campo("COD", 2, 0, true), campo("NOM", 1, 20), campo("NUM", 1, 10),
                                   campo("OLD", 4), campo("OBS", 11)};
    EXPECT_TRUE(CompararEstructura(campos, tabla()).vacio());
}

// Each case differs from the matching list in one field, so the plan must hold that one operation.
// NOM at 30 against a column of 20 widens and at 10 narrows, while a change of class such as NUM
// from text to integer converts, whatever the length.
TEST(Estructura, TableOfChanges) {
    struct Caso {
        const char* nombre;
        TFilaCampo campo;
        TOperacionColumna esperada;
    } casos[] = {
        {"widen", campo("NOM", 1, 30), TOperacionColumna::Ensanchar},
        {"narrow", campo("NOM", 1, 10), TOperacionColumna::Estrechar},
        {"text to integer", campo("NUM", 2), TOperacionColumna::Convertir},
        {"text to real", campo("NUM", 14), TOperacionColumna::Convertir},
        {"integer to text", campo("OLD", 1, 8), TOperacionColumna::Convertir},
        {"integer to real", campo("OLD", 3), TOperacionColumna::Convertir},
        {"new column", campo("NUEVO", 2), TOperacionColumna::Anadir},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QList<TFilaCampo> campos{campo("COD", 2, 0, true), campo("NOM", 1, 20), campo("NUM", 1, 10),
                                 campo("OLD", 4), campo("OBS", 11)};
        bool sustituida = false;
        // The case's field takes the place of the one with its name. NUEVO matches none of the
        // five, so it is appended and the list grows to six.
        for (TFilaCampo& f : campos)
            if (f.CAM == c.campo.CAM) {
                f = c.campo;
                sustituida = true;
            }
        if (!sustituida)
            campos << c.campo;
        const TPlanEstructura plan = CompararEstructura(campos, tabla());
        // Fatal on purpose: the next lines index cambios[0], which an empty plan does not have.
        ASSERT_EQ(plan.cambios.size(), 1);
        EXPECT_EQ(plan.cambios[0].operacion, c.esperada);
        // No case touches COD, so the key is the same on both sides and must not be rebuilt.
        EXPECT_FALSE(plan.reconstruirClave);
    }
}

// Four differences are present but only one is a column change. The lower-case obs still matches
// OBS, so names are compared without regard to case. NUM with code 16 keeps its width of 10. The
// key moving from COD to NOM is reported through reconstruirClave and claveCatalogo, not as an
// entry in cambios.
TEST(Estructura, UnlistedColumnsAreDroppedAndKeysFollowTheCatalogue) {
    // OLD gone; the key is now NOM (a text of 5, 7 or 16 is never resized).
    const QList<TFilaCampo> campos{campo("COD", 2), campo("NOM", 1, 20, true), campo("NUM", 16),
                                   campo("obs", 11)};
    const TPlanEstructura plan = CompararEstructura(campos, tabla());
    ASSERT_EQ(plan.cambios.size(), 1);
    EXPECT_EQ(plan.cambios[0].operacion, TOperacionColumna::Borrar);
    EXPECT_EQ(plan.cambios[0].campo, "OLD");
    EXPECT_TRUE(plan.reconstruirClave);
    EXPECT_EQ(plan.claveCatalogo, QStringList{"NOM"});
}

TEST(Estructura, ValuesThatConvert) {
    struct Caso {
        QVariant valor;
        TClaseColumna origen;
        int tip;
        int lon;
        bool convierte;
    } casos[] = {
        {QString(" 12 "), TClaseColumna::Texto, 2, 0, true},
        {QString("-7"), TClaseColumna::Texto, 2, 0, true},
        {QString(""), TClaseColumna::Texto, 2, 0, true},
        {QString("12a"), TClaseColumna::Texto, 2, 0, false},
        {QString("1.5"), TClaseColumna::Texto, 2, 0, false},
        {QString("99999999999"), TClaseColumna::Texto, 2, 0, false},
        {QString("1.5"), TClaseColumna::Texto, 3, 0, true},
        {QString("1,5"), TClaseColumna::Texto, 3, 0, false},
        {3.0, TClaseColumna::Real, 2, 0, true},
        {3.25, TClaseColumna::Real, 2, 0, false},
        {12345, TClaseColumna::Entero, 1, 5, true},
        {123456, TClaseColumna::Entero, 1, 5, false},
        {QString("abcdef"), TClaseColumna::Texto, 1, 5, false},
        {QVariant(), TClaseColumna::Texto, 2, 0, true},
    };
    for (const Caso& c : casos) {
        // Names the value in a failure report; the blank text and the null value both show as
        // nothing here.
        SCOPED_TRACE(c.valor.toString().toStdString());
        EXPECT_EQ(ValorConvertible(c.valor, c.origen, c.tip, c.lon), c.convierte);
    }
}

// Two cipherings of one password give different texts, so stored values can't be compared with
// each other: a password has to go through ComprobarClaveUsuario, which matches it against either.
// The check is sensitive to case, as Secreto shows.
TEST(ClavesUsuario, SaltedHashesAreComparedNotStored) {
    const QString h1 = CifrarClaveUsuario("secreto", 1000);
    const QString h2 = CifrarClaveUsuario("secreto", 1000);
    EXPECT_TRUE(EsClaveCifrada(h1));
    EXPECT_FALSE(h1.contains("secreto"));
    EXPECT_NE(h1, h2); // a fresh salt each time
    EXPECT_TRUE(ComprobarClaveUsuario("secreto", h1));
    EXPECT_TRUE(ComprobarClaveUsuario("secreto", h2));
    EXPECT_FALSE(ComprobarClaveUsuario("Secreto", h1));
    EXPECT_FALSE(ComprobarClaveUsuario("", h1));
    // An empty password is stored as empty text, not as a hash. That stored value matches the
    // empty password and refuses x.
    EXPECT_TRUE(CifrarClaveUsuario("").isEmpty());
    EXPECT_TRUE(ComprobarClaveUsuario("", ""));
    EXPECT_FALSE(ComprobarClaveUsuario("x", ""));
    // A value written by an older version, in clear.
    EXPECT_TRUE(ComprobarClaveUsuario("abc", "abc"));
    EXPECT_FALSE(ComprobarClaveUsuario("abd", "abc"));
    // A stored value with the PBKDF2 mark but nothing in its last two parts must not accept a
    // password.
    EXPECT_FALSE(ComprobarClaveUsuario("x", "PBKDF2$1000$$"));
}

// Fixes the text a real turns into: a decimal comma, no trailing zeros and no exponent, so 1e20 is
// written out with its 21 digits. In binary 0.1 + 0.2 is slightly more than 0.3, and rounding
// brings it back to 0,3. Text that holds a number, such as 28001.0000, is normalised the same way,
// and text that holds none passes unchanged.
TEST(Estructura, OneTextForARealInTheCheckAndTheCopy) {
    struct Caso {
        QVariant valor;
        QString texto;
    } casos[] = {
        {28001.0, "28001"},          {1234.5, "1234,5"},   {0.1, "0,1"},
        {-3.25, "-3,25"},            {0.1 + 0.2, "0,3"},   {qint64(46001), "46001"},
        {QString("28001.0000"), "28001"}, {QString("abc"), "abc"}, {1e20, "100000000000000000000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        EXPECT_EQ(TextoDeValor(c.valor, TClaseColumna::Real), c.texto);
    }
    // The width check measures that text.
    EXPECT_TRUE(ValorConvertible(28001.0, TClaseColumna::Real, 1, 5));
    // Both values run to six characters against a width of 5: 280010 has six digits, and in 1234,5
    // the comma counts too.
    EXPECT_FALSE(ValorConvertible(280010.0, TClaseColumna::Real, 1, 5));
    EXPECT_FALSE(ValorConvertible(1234.5, TClaseColumna::Real, 1, 5));
}

// Letters including Ñ, digits and underscores are accepted, even a digit or underscore in first
// place. Empty names and names with a point, quote, blank or semicolon are not. A name that fails
// this test still protects its column from being dropped when the catalogue lists it, which the
// second half checks.
TEST(Estructura, EveryNameTheCatalogueListsKeepsItsColumn) {
    for (const char* n : {"NUM_1", "AÑO", "_X", "1ER", "CODIGO"})
        EXPECT_TRUE(NombreColumnaValido(QString::fromUtf8(n))) << n;
    for (const char* n : {"", "A.B", "A\"B", "A B", "A;B"})
        EXPECT_FALSE(NombreColumnaValido(QString::fromUtf8(n))) << n;
    TTablaExistente t;
    t.nombre = "001010";
    t.columnas = {columna("COD", TClaseColumna::Entero, 0, 1), columna("NUM_1", TClaseColumna::Entero, 0, 2),
                  columna(QString::fromUtf8("AÑO"), TClaseColumna::Entero, 0, 3),
                  columna("A.B", TClaseColumna::Entero, 0, 4), columna("SIN", TClaseColumna::Entero, 0, 5),
                  columna("OLD", TClaseColumna::Entero, 0, 6)};
    t.clavePrimaria = {"COD"};
    // "A.B" cannot be created and "SIN" has a type without column: both are
    // still listed, so only OLD goes.
    const TPlanEstructura plan = CompararEstructura(
        {campo("COD", 2, 0, true), campo("NUM_1", 2), campo(QString::fromUtf8("AÑO"), 2), campo("A.B", 2),
         campo("SIN", 0)},
        t);
    ASSERT_EQ(plan.cambios.size(), 1);
    EXPECT_EQ(plan.cambios[0].operacion, TOperacionColumna::Borrar);
    EXPECT_EQ(plan.cambios[0].campo, "OLD");
}

// ---------------------------------------------------------------------------
// Migrations on SQLite

namespace {

// Each test works on its own database file in a temporary folder. The connection name is the same
// for all of them, so TearDown has to close it before the next test opens it again. The folder is
// a member and goes after TearDown, when the file is no longer open.
class MigracionSQLite : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The open call returns an error text, so empty means success.
        ASSERT_TRUE(AbrirConexionSQLite(kConexion, dir_.filePath("m.sqlite")).isEmpty());
    }
    void TearDown() override { CerrarConexion(kConexion); }

    void sql(const QString& s) { pruebas::EjecutarSql(kConexion, s); }
    QList<QVariantList> filas(const QString& s) { return pruebas::Filas(kConexion, s); }
    // With reconstruir set the table is rebuilt even if the field list already matches it.
    TResultadoMigracion migrar(const QList<TFilaCampo>& campos, bool reconstruir = false) {
        return pruebas::Migrar001010(kConexion, campos, reconstruir);
    }

    static constexpr const char* kConexion = "prueba_migracion";
    QTemporaryDir dir_;
};

} // namespace

// VARCHAR carries its width into longitud, while TEXT, which has none, reads as Memo. The key
// comes back in the order of the PRIMARY KEY clause, B then A, not in the order of the columns.
TEST_F(MigracionSQLite, ReadsTablesColumnsAndKeys) {
    sql("CREATE TABLE \"001010\" (\"A\" INTEGER NOT NULL, \"B\" VARCHAR(12) NOT NULL, \"C\" REAL, "
        "\"D\" TEXT, PRIMARY KEY (\"B\", \"A\"))");
    const auto t = LeerTablas(kConexion);
    ASSERT_TRUE(t.contains("001010"));
    const TTablaExistente& x = t["001010"];
    ASSERT_EQ(x.columnas.size(), 4);
    EXPECT_EQ(x.columnas[1].clase, TClaseColumna::Texto);
    EXPECT_EQ(x.columnas[1].longitud, 12);
    EXPECT_EQ(x.columnas[2].clase, TClaseColumna::Real);
    EXPECT_EQ(x.columnas[3].clase, TClaseColumna::Memo);
    EXPECT_EQ(x.clavePrimaria, (QStringList{"B", "A"}));
}

// One migration narrows NOM from 20 to 5, turns NUM into an integer and CAN into text, adds IMP
// and drops OLD. The blank before 12 and the empty NUM of the second record exercise the
// conversion on stored data.
TEST_F(MigracionSQLite, AddWidenNarrowRetypeAndDropKeepTheData) {
    sql("CREATE TABLE \"001010\" (\"COD\" INTEGER NOT NULL, \"NOM\" VARCHAR(20), \"NUM\" VARCHAR(10), "
        "\"CAN\" INTEGER, \"OLD\" INTEGER, PRIMARY KEY (\"COD\"))");
    sql("INSERT INTO \"001010\" VALUES (1, 'Uno', ' 12', 5, 9), (2, 'Dos', '', 6, 8)");
    const QList<TFilaCampo> campos{campo("COD", 2, 0, true), campo("NOM", 1, 5), campo("NUM", 2),
                                   campo("CAN", 1, 4), campo("IMP", 14)};
    const TResultadoMigracion r = migrar(campos);
    ASSERT_TRUE(r.cambiada) << r.mensaje.toStdString();
    const auto t = LeerTablas(kConexion)["001010"];
    ASSERT_EQ(t.columnas.size(), 5);
    EXPECT_EQ(t.columnas[1].longitud, 5);
    EXPECT_EQ(t.columnas[2].clase, TClaseColumna::Entero);
    EXPECT_EQ(t.columnas[3].clase, TClaseColumna::Texto);
    EXPECT_EQ(t.columnas[4].nombre, "IMP");
    // columna gives null for a name the table lacks.
    EXPECT_FALSE(t.columna("OLD"));
    // SQLite keeps a type with each stored value, so typeof shows that the value itself was
    // converted and not just the column's declaration.
    const auto f = filas("SELECT COD, NOM, NUM, CAN, IMP, typeof(NUM) FROM \"001010\" ORDER BY COD");
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0][1].toString(), "Uno");
    EXPECT_EQ(f[0][2].toInt(), 12);
    EXPECT_EQ(f[0][5].toString(), "integer");
    EXPECT_EQ(f[0][3].toString(), "5");
    EXPECT_TRUE(f[0][4].isNull());
    EXPECT_TRUE(f[1][2].isNull()); // a blank text carries no number
    // The same catalogue again: nothing left to do.
    EXPECT_TRUE(CompararEstructura(campos, LeerTablas(kConexion)["001010"]).vacio());
}

// When the plan only adds columns there is no rebuild: a single ALTER TABLE runs and the existing
// record stays in place.
TEST_F(MigracionSQLite, OnlyAdditionsUseAlterTable) {
    sql("CREATE TABLE \"001010\" (\"COD\" INTEGER NOT NULL, PRIMARY KEY (\"COD\"))");
    sql("INSERT INTO \"001010\" VALUES (1)");
    const TResultadoMigracion r = migrar({campo("COD", 2, 0, true), campo("NUEVO", 1, 3)});
    ASSERT_TRUE(r.cambiada);
    ASSERT_EQ(r.sentencias.size(), 1);
    EXPECT_TRUE(r.sentencias[0].startsWith("ALTER TABLE \"001010\" ADD COLUMN \"NUEVO\""));
    EXPECT_EQ(filas("SELECT COUNT(*) FROM \"001010\"")[0][0].toInt(), 1);
}

// One value, doce, stops the whole table: the retyping of NUM and the dropping of OLD are refused
// together. The message has to name table, field and value so that the user can find the record.
TEST_F(MigracionSQLite, ValuesThatDoNotConvertRefuseTheTableAndLeaveItAsItWas) {
    sql("CREATE TABLE \"001010\" (\"COD\" INTEGER NOT NULL, \"NUM\" VARCHAR(10), \"OLD\" INTEGER, "
        "PRIMARY KEY (\"COD\"))");
    sql("INSERT INTO \"001010\" VALUES (1, '12', 1), (2, 'doce', 2)");
    const TResultadoMigracion r = migrar({campo("COD", 2, 0, true), campo("NUM", 2)});
    EXPECT_FALSE(r.cambiada);
    EXPECT_TRUE(r.rechazada);
    EXPECT_TRUE(r.mensaje.contains("001010"));
    EXPECT_TRUE(r.mensaje.contains("NUM"));
    EXPECT_TRUE(r.mensaje.contains("doce"));
    const auto t = LeerTablas(kConexion)["001010"];
    EXPECT_EQ(t.columnas.size(), 3); // OLD is still there
    EXPECT_EQ(filas("SELECT NUM FROM \"001010\" WHERE COD = 2")[0][0].toString(), "doce");
}

// Both records hold A in NOM, so NOM can't become the primary key. The table must keep COD as its
// key.
TEST_F(MigracionSQLite, ARepeatedNewKeyIsRefused) {
    sql("CREATE TABLE \"001010\" (\"COD\" INTEGER NOT NULL, \"NOM\" VARCHAR(10), PRIMARY KEY (\"COD\"))");
    sql("INSERT INTO \"001010\" VALUES (1, 'A'), (2, 'A')");
    const TResultadoMigracion r = migrar({campo("COD", 2), campo("NOM", 1, 10, true)});
    EXPECT_TRUE(r.rechazada);
    EXPECT_TRUE(r.mensaje.contains("se repite"));
    EXPECT_EQ(LeerTablas(kConexion)["001010"].clavePrimaria, QStringList{"COD"});
}

TEST_F(MigracionSQLite, AFailingStepRollsBackTheWholeTable) {
    // The copy is complete and the original is being dropped when the step
    // fails: nothing of the new table stays and the original is intact.
    sql("CREATE TABLE \"001010\" (\"COD\" INTEGER NOT NULL, \"NOM\" VARCHAR(10), PRIMARY KEY (\"COD\"))");
    sql("INSERT INTO \"001010\" VALUES (1, 'A'), (2, 'B')");
    // The observer receives the text of the migration's statements, and what it throws is handled
    // like an engine error. Narrowing NOM from 10 to 5 needs a rebuild, which is what brings the
    // RENAME statement about.
    PonerObservadorMigracion([](const QString& s) {
        if (s.startsWith("ALTER TABLE") && s.contains("RENAME"))
            throw TErrorDatos(TErrorDatos::Tipo::Motor, "fallo de prueba", s);
    });
    const TResultadoMigracion r = migrar({campo("COD", 2, 0, true), campo("NOM", 1, 5)});
    // The observer is set through a free function and outlives this test. Left in place, it would
    // make the next rebuild fail.
    PonerObservadorMigracion({});
    EXPECT_TRUE(r.rechazada);
    const auto tablas = LeerTablas(kConexion);
    // A count of 1 proves that no half-made copy of the table remains beside it.
    EXPECT_EQ(tablas.size(), 1);
    EXPECT_EQ(tablas["001010"].columna("NOM")->longitud, 10);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM \"001010\"")[0][0].toInt(), 2);
}

// The field list equals the table, so the plan is empty and the flag alone causes the change.
TEST_F(MigracionSQLite, ForcedRebuildKeepsEveryRecord) {
    sql("CREATE TABLE \"001010\" (\"COD\" INTEGER NOT NULL, \"NOM\" VARCHAR(10), PRIMARY KEY (\"COD\"))");
    sql("INSERT INTO \"001010\" VALUES (1, 'A'), (2, 'B')");
    const TResultadoMigracion r = migrar({campo("COD", 2, 0, true), campo("NOM", 1, 10)}, true);
    EXPECT_TRUE(r.cambiada);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM \"001010\"")[0][0].toInt(), 2);
}

// Compares statement texts, so no server is needed. A retyped column goes through a second one:
// NUM_1 is added, filled from NUM, and renamed once NUM is dropped. Dropping earlier would lose
// the data, and renaming earlier would find the name taken. The UPDATE sits inside a quoted
// string, so its own quotes are doubled and '''' there means an empty text.
TEST(Estructura, SQLServerMigrationStatements) {
    TTablaExistente t;
    t.nombre = "DUV010";
    t.columnas = {columna("COD", TClaseColumna::Entero, 0, 1), columna("NOM", TClaseColumna::Texto, 20, 2),
                  columna("NUM", TClaseColumna::Texto, 10, 3), columna("OLD", TClaseColumna::Entero, 0, 4)};
    t.clavePrimaria = {"COD"};
    t.nombreClavePrimaria = "PK_DUV010";
    const QList<TFilaCampo> campos{campo("COD", 2, 0, true), campo("NOM", 1, 30), campo("NUM", 2),
                                   campo("IMP", 14)};
    const QStringList s = SentenciasMigracionSQLServer(t, CompararEstructura(campos, t));
    EXPECT_EQ(s, (QStringList{
                     "ALTER TABLE \"DUV010\" ALTER COLUMN \"NOM\" VARCHAR(30)",
                     "ALTER TABLE \"DUV010\" ADD \"NUM_1\" INTEGER",
                     "EXEC sp_executesql N'UPDATE \"DUV010\" SET \"NUM_1\" = CASE WHEN LTRIM(RTRIM(\"NUM\")) = '''' "
                     "THEN NULL ELSE CAST(LTRIM(RTRIM(\"NUM\")) AS INTEGER) END'",
                     "ALTER TABLE \"DUV010\" DROP COLUMN \"NUM\"",
                     "EXEC sp_rename N'DUV010.NUM_1', N'NUM', 'COLUMN'",
                     "ALTER TABLE \"DUV010\" ADD \"IMP\" FLOAT(53)",
                     "ALTER TABLE \"DUV010\" DROP COLUMN \"OLD\"",
                 }));
    // A real turned into text carries the text of the value check.
    TTablaExistente r = t;
    r.columnas[3] = columna("OLD", TClaseColumna::Real, 0, 4);
    const QStringList texto = SentenciasMigracionSQLServer(
        r, CompararEstructura({campo("COD", 2, 0, true), campo("NOM", 1, 20), campo("NUM", 1, 10), campo("OLD", 1, 8)}, r));
    // Only OLD differs, which gives the four steps add, fill, drop and rename; index 1 is the
    // fill. The es-ES format writes 1234.5 as 1234,5, the same text that TextoDeValor gives.
    ASSERT_EQ(texto.size(), 4);
    EXPECT_EQ(texto[1], "EXEC sp_executesql N'UPDATE \"DUV010\" SET \"OLD_1\" = FORMAT(\"OLD\", ''0.##########'', "
                        "''es-ES'')'");
    // A new key: the old one is dropped, the new column made NOT NULL.
    const QList<TFilaCampo> otraClave{campo("COD", 2), campo("NOM", 1, 20, true), campo("NUM", 1, 10),
                                      campo("OLD", 2)};
    const QStringList k = SentenciasMigracionSQLServer(t, CompararEstructura(otraClave, t));
    // The order matters: a table holds one primary key, so the old constraint goes first, and SQL
    // Server refuses a key on a column that allows nulls, so NOM becomes NOT NULL before the key
    // is added.
    EXPECT_EQ(k, (QStringList{"ALTER TABLE \"DUV010\" DROP CONSTRAINT \"PK_DUV010\"",
                              "ALTER TABLE \"DUV010\" ALTER COLUMN \"NOM\" VARCHAR(20) NOT NULL",
                              "ALTER TABLE \"DUV010\" ADD PRIMARY KEY (\"NOM\")"}));
}

// SQLite's own cast would write 28001.0, seven characters for a column of 5. The copy has to store
// the text that was measured, 28001, or values the check accepted would not fit.
TEST_F(MigracionSQLite, RealsBecomeTheTextTheCheckAccepted) {
    sql("CREATE TABLE \"001010\" (\"COD\" INTEGER NOT NULL, \"POS\" REAL, \"IMP\" REAL, PRIMARY KEY (\"COD\"))");
    sql("INSERT INTO \"001010\" VALUES (1, 28001.0, 1234.5), (2, NULL, 0.1), (3, 46001, -3.25)");
    const QList<TFilaCampo> campos{campo("COD", 2, 0, true), campo("POS", 1, 5), campo("IMP", 1, 10)};
    const TResultadoMigracion r = migrar(campos);
    ASSERT_TRUE(r.cambiada) << r.mensaje.toStdString();
    const auto f = filas("SELECT POS, IMP, typeof(POS) FROM \"001010\" ORDER BY COD");
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0][0].toString(), "28001");
    EXPECT_EQ(f[0][1].toString(), "1234,5");
    EXPECT_EQ(f[0][2].toString(), "text");
    EXPECT_TRUE(f[1][0].isNull());
    EXPECT_EQ(f[1][1].toString(), "0,1");
    EXPECT_EQ(f[2][0].toString(), "46001");
    EXPECT_EQ(f[2][1].toString(), "-3,25");

    // A real whose text is longer than the column refuses the table.
    sql("DROP TABLE \"001010\"");
    sql("CREATE TABLE \"001010\" (\"COD\" INTEGER NOT NULL, \"POS\" REAL, PRIMARY KEY (\"COD\"))");
    sql("INSERT INTO \"001010\" VALUES (1, 28001.0), (2, 280010.0)");
    const TResultadoMigracion n = migrar({campo("COD", 2, 0, true), campo("POS", 1, 5)});
    EXPECT_TRUE(n.rechazada);
    EXPECT_TRUE(n.mensaje.contains("280010"));
    EXPECT_EQ(LeerTablas(kConexion)["001010"].columna("POS")->clase, TClaseColumna::Real);
    // The first record would have fitted, yet it is still a real: one value that is too long
    // leaves all the records untouched.
    EXPECT_DOUBLE_EQ(filas("SELECT POS FROM \"001010\" WHERE COD = 1")[0][0].toDouble(), 28001.0);
}

TEST_F(MigracionSQLite, ColumnsWithUnderscoresAndSpanishLettersAreKeptWithTheirData) {
    const QString ano = QString::fromUtf8("AÑO");
    CrearTabla(kConexion, "001010", {campo("COD", 2, 0, true), campo("NUM_1", 2), campo(ano, 2), campo("NOM", 1, 20)});
    EXPECT_EQ(LeerTablas(kConexion)["001010"].columnas.size(), 4);
    // Added behind the catalogue's back, so that the migration has an unlisted column to drop.
    sql("ALTER TABLE \"001010\" ADD COLUMN \"OLD\" INTEGER");
    sql(QString::fromUtf8("INSERT INTO \"001010\" (COD, NUM_1, \"AÑO\", NOM, OLD) VALUES (1, 7, 2026, 'Uno', 3)"));
    // NOM narrowed: the table is rebuilt; OLD is no longer listed.
    const QList<TFilaCampo> campos{campo("COD", 2, 0, true), campo("NUM_1", 2), campo(ano, 2), campo("NOM", 1, 10)};
    const TResultadoMigracion r = migrar(campos);
    ASSERT_TRUE(r.cambiada) << r.mensaje.toStdString();
    const auto f = filas(QString::fromUtf8("SELECT NUM_1, \"AÑO\", NOM FROM \"001010\""));
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0][0].toInt(), 7);
    EXPECT_EQ(f[0][1].toInt(), 2026);
    EXPECT_FALSE(LeerTablas(kConexion)["001010"].columna("OLD"));
    EXPECT_TRUE(CompararEstructura(campos, LeerTablas(kConexion)["001010"]).vacio());

    // A listed name that no engine can take: the rebuild that would lose the
    // column is refused and the data stay.
    sql("ALTER TABLE \"001010\" ADD COLUMN \"A.B\" INTEGER");
    sql("UPDATE \"001010\" SET \"A.B\" = 5");
    // Narrowing NOM to 5 is what calls for a rebuild here; A.B is listed so that it counts as
    // wanted.
    const TResultadoMigracion n =
        migrar({campo("COD", 2, 0, true), campo("NUM_1", 2), campo(ano, 2), campo("NOM", 1, 5), campo("A.B", 2)});
    EXPECT_TRUE(n.rechazada);
    EXPECT_TRUE(n.mensaje.contains("A.B"));
    EXPECT_EQ(filas("SELECT \"A.B\" FROM \"001010\"")[0][0].toInt(), 5);
}
