/*
 * Checks how catalogue text becomes tables, in two halves: first the reading of table and field
 * lines into rows, with their filters, order and encoding, then the SQL built from such rows for
 * SQLite, Firebird and SQL Server. The catalogue tests feed lines built in memory or written to a
 * temporary folder. The SQL tests compare exact text, spaces and line breaks included, and run
 * nothing against a database, so a harmless change of layout in the generator also fails here. A
 * last test counts tables by class.
 */
#include "opening/Catalogo.h"
#include "data/Ddl.h"
#include "opening/tests/Pruebas.h"

#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Items are positional, so an empty text must stand for each one skipped; only trailing items may
// be left off.
QString linea(const QStringList& items) { return items.join(platform::kSeparador); }

// Creates the parent folders and writes CRLF lines in the Windows code page. A failed open returns
// from this helper alone: the calling test goes on and fails later for want of the file.
void escribirCp1252(const QString& ruta, const QStringList& lineas) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(platform::toCp1252(lineas.join("\r\n") + "\r\n"));
}

} // namespace

TEST(Catalogo, LineOfTheTableCatalogue) {
    const TFilaFichero f = LeerLineaFichero(
        linea({"12", "Empresas", "*", "*", "", "", "", "Empresas del sistema", "", " 3 ", " 7"}));
    EXPECT_EQ(f.COD, 12);
    EXPECT_EQ(f.NOM, "Empresas");
    EXPECT_EQ(f.VIS, "*");
    EXPECT_TRUE(f.esAlmacenada());
    // Numbers are read with the blanks around them ignored: " 3 " gives 3.
    EXPECT_EQ(f.FICMAE, 3);
    EXPECT_EQ(f.MODU, 7);
    // Missing trailing items read as empty, numbers that are not numbers as 0.
    const TFilaFichero g = LeerLineaFichero(linea({"x", "Corto"}));
    EXPECT_EQ(g.COD, 0);
    EXPECT_TRUE(g.TEM.isEmpty());
}

TEST(Catalogo, LineOfTheFieldCatalogueIsCutToItsWidths) {
    // The third item is the column name, cut from "COMPLEJO" to the six characters "COMPLE"; the
    // fourth is the long name, cut from 50 to 40. The asterisk in the fourteenth item marks a key.
    const TFilaCampo c = LeerLineaCampo(
        linea({"1", "2", "COMPLEJO", QString(50, 'n'), "Nombre", "", "", "1", "40", "", "0", "", "",
               "*", "", "1.0", "0"}));
    EXPECT_EQ(c.FIC, 1);
    EXPECT_EQ(c.ORD, 2);
    EXPECT_EQ(c.CAM, "COMPLE");
    EXPECT_EQ(c.NOM.size(), 40);
    EXPECT_EQ(c.TIP, 1);
    EXPECT_EQ(c.LON, 40);
    EXPECT_TRUE(c.esClave());
    // Writing the row and reading it back must keep the name, so both directions have to agree on
    // the item positions.
    EXPECT_EQ(LeerLineaCampo(EscribirLineaCampo(c)).CAM, "COMPLE");
}

// The marks sit in fixed items: the third makes a table visible, the fifth temporary, the sixth
// ignored, and the seventh reserves it to the other edition.
TEST(Catalogo, TablesWorkingSetFilters) {
    const QStringList lineas{
        linea({"3", "Visible", "*", "", "", "", "", "", "", "", ""}),
        linea({"1", "Oculta", "", "", "", "", "", "", "", "", ""}),
        linea({"2", "Ignorada", "*", "", "", "*", "", "", "", "", ""}),
        linea({"4", "Temporal visible", "*", "", "*", "", "", "", "", "", ""}),
        linea({"5", "Solo Ostrel", "*", "", "", "", "*", "", "", "", ""}),
    };
    QList<int> todos;
    for (const TFilaFichero& f : CrearTemporalFicheros(lineas, true))
        todos << f.COD;
    EXPECT_EQ(todos, (QList<int>{1, 3, 4})); // sorted; 2 ignored; 5 not in this edition
    QList<int> visibles;
    // Without the first flag only visible tables that are not temporary remain: 1 has no visible
    // mark and 4 is temporary, which leaves 3.
    for (const TFilaFichero& f : CrearTemporalFicheros(lineas, false))
        visibles << f.COD;
    EXPECT_EQ(visibles, (QList<int>{3}));
    // The second flag lets the reserved table 5 in, giving 1, 3, 4 and 5. Table 2 stays out, as
    // the ignore mark wins over both flags.
    EXPECT_EQ(CrearTemporalFicheros(lineas, true, true).size(), 4);
}

TEST(Catalogo, ColumnsOfOneFileStopAtTheNextFile) {
    const QStringList lineas{
        linea({"11", "1", "A", "", "", "", "", "2"}), linea({"0", "1", "Z", "", "", "", "", "2"}),
        linea({"12", "2", "C", "", "", "", "", "2"}), linea({"12", "1", "B", "", "", "", "", "2"}),
        linea({"13", "1", "D", "", "", "", "", "2"}), linea({"12", "3", "E", "", "", "", "", "2"}),
    };
    // The two lines of file 12 stand together but in reverse, 2 before 1, and come back sorted by
    // ORD. Lines of one file must therefore be contiguous in the catalogue, or the later ones are
    // lost.
    const QList<TFilaCampo> doce = CrearTemporalCampos(lineas, 12);
    ASSERT_EQ(doce.size(), 2); // the line of file 12 after file 13 is not read
    EXPECT_EQ(doce[0].CAM, "B");
    EXPECT_EQ(doce[1].CAM, "C");
    // As an argument 0 asks for all files, and the stop at the next file no longer applies: of six
    // lines only the one with FIC 0 is dropped, so the late line of file 12 counts here.
    const QList<TFilaCampo> todos = CrearTemporalCampos(lineas, 0);
    EXPECT_EQ(todos.size(), 5); // FIC 0 is never loaded
}

// The accented names prove the decoding: in this code page each such letter is a single byte,
// which would not survive being read as UTF-8.
TEST(Catalogo, LoadsWindows1252FilesOfAProduct) {
    QTemporaryDir dir;
    escribirCp1252(RutaCatalogoFicheros(dir.path(), "QBXIMP"),
                   {linea({"1", "Compañías", "*", "*", "", "", "", "Empresas", "", "", ""})});
    escribirCp1252(RutaCatalogoCampos(dir.path(), "QBXIMP"),
                   {linea({"1", "1", "COD", "Código", "", "", "", "2", "", "", "", "", "", "*"}),
                    linea({"1", "2", "COMPLE", "Nombre", "", "", "", "1", "40"})});
    const TCatalogoProducto c = CargarCatalogo(dir.path(), "QBXIMP");
    ASSERT_EQ(c.ficheros.size(), 1);
    EXPECT_EQ(c.ficheros[0].NOM, QString::fromUtf8("Compañías"));
    ASSERT_EQ(c.camposDe(1).size(), 2);
    EXPECT_EQ(c.camposDe(1)[0].NOM, QString::fromUtf8("Código"));
    // No files were written for this product; loading it gives an empty catalogue instead of an
    // error.
    EXPECT_TRUE(CargarCatalogo(dir.path(), "QBXQBX").ficheros.isEmpty());
}

// The name is the prefix followed by the file number padded with zeros to three digits.
TEST(Catalogo, TableNames) {
    EXPECT_EQ(NombreTabla("001", 7), "001007");
    EXPECT_EQ(NombreTabla("QBX", 34), "QBX034");
}

// ---------------------------------------------------------------------------
// Statement text per engine

namespace {

TFilaCampo campo(const QString& cam, int tip, int lon = 0, bool clave = false) {
    return pruebas::FilaCampo(1, cam, tip, lon, clave);
}

// Key columns of three kinds, scattered among ordinary ones, plus two rows whose types make no
// column: X with 0 and RARO with 25. RARO is also marked as key, so it must vanish from the
// primary key too, which keeps just COD, EJE and BAJ.
QList<TFilaCampo> empresas() {
    return {campo("COD", 2, 0, true), campo("EJE", 3, 0, true), campo("NOM", 1, 40),
            campo("BAJ", 5, 0, true), campo("IMP", 14), campo("OBS", 11), campo("X", 0),
            campo("LOGO", 12), campo("NIF", 16), campo("RARO", 25, 0, true)};
}

} // namespace

// Every case is asked with length 20, but only type 1 uses it: types 5, 7 and 16 keep their fixed
// widths of 1, 6 and 14. An empty result means that the type makes no column.
TEST(Ddl, TypesPerEngine) {
    struct Caso {
        int tip;
        const char* sqlite;
        const char* firebird;
        const char* sqlserver;
    } casos[] = {
        {1, "VARCHAR(20)", "VARCHAR(20)", "VARCHAR(20)"},
        {2, "INTEGER", "INTEGER", "INTEGER"},
        {3, "REAL", "DOUBLE PRECISION", "FLOAT(53)"},
        {4, "INTEGER", "INTEGER", "INTEGER"},
        {5, "VARCHAR(1)", "VARCHAR(1)", "VARCHAR(1)"},
        {7, "VARCHAR(6)", "VARCHAR(6)", "VARCHAR(6)"},
        {11, "TEXT", "BLOB SUB_TYPE 1", "TEXT"},
        {12, "BLOB", "BLOB SUB_TYPE 0", "IMAGE"},
        {13, "REAL", "DOUBLE PRECISION", "FLOAT(53)"},
        {16, "VARCHAR(14)", "VARCHAR(14)", "VARCHAR(14)"},
        {17, "REAL", "DOUBLE PRECISION", "FLOAT(53)"},
        {0, "", "", ""},
        {18, "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tip);
        EXPECT_EQ(TipoColumna(TDialecto::SQLite, c.tip, 20), c.sqlite);
        EXPECT_EQ(TipoColumna(TDialecto::Firebird, c.tip, 20), c.firebird);
        EXPECT_EQ(TipoColumna(TDialecto::SQLServer, c.tip, 20), c.sqlserver);
    }
}

TEST(Ddl, CreateTableSQLite) {
    const QStringList s = SentenciasCrearTabla(TDialecto::SQLite, "001001", empresas());
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0], "CREATE TABLE \"001001\" (\n"
                    "\"COD\" INTEGER NOT NULL, \"EJE\" REAL NOT NULL, \"NOM\" VARCHAR(40), "
                    "\"BAJ\" VARCHAR(1) NOT NULL, \"IMP\" REAL, \"OBS\" TEXT, \"LOGO\" BLOB, "
                    "\"NIF\" VARCHAR(14), PRIMARY KEY (\"COD\", \"EJE\", \"BAJ\")\n)");
}

// Here each column has its own line and the key list has no blank after its commas, unlike the
// SQLite text.
TEST(Ddl, CreateTableFirebird) {
    const QStringList s = SentenciasCrearTabla(TDialecto::Firebird, "001001", empresas());
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0], "CREATE TABLE \"001001\" (\n"
                    "\"COD\" INTEGER NOT NULL,\n"
                    "\"EJE\" DOUBLE PRECISION NOT NULL,\n"
                    "\"NOM\" VARCHAR(40),\n"
                    "\"BAJ\" VARCHAR(1) NOT NULL,\n"
                    "\"IMP\" DOUBLE PRECISION,\n"
                    "\"OBS\" BLOB SUB_TYPE 1,\n"
                    "\"LOGO\" BLOB SUB_TYPE 0,\n"
                    "\"NIF\" VARCHAR(14),\n"
                    "PRIMARY KEY (\"COD\",\"EJE\",\"BAJ\")\n"
                    ")");
}

// The key is added by a second statement, so the two must run in this order. Key columns need NOT
// NULL from the start, because SQL Server refuses a primary key on columns that accept nulls.
TEST(Ddl, CreateTableSQLServer) {
    const QStringList s = SentenciasCrearTabla(TDialecto::SQLServer, "DUV001", empresas());
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0], "CREATE TABLE \"DUV001\" (\n"
                    "\"COD\" INTEGER NOT NULL\n"
                    ",\"EJE\" FLOAT(53) NOT NULL\n"
                    ",\"NOM\" VARCHAR(40)\n"
                    ",\"BAJ\" VARCHAR(1) NOT NULL\n"
                    ",\"IMP\" FLOAT(53)\n"
                    ",\"OBS\" TEXT\n"
                    ",\"LOGO\" IMAGE\n"
                    ",\"NIF\" VARCHAR(14)\n"
                    ")");
    EXPECT_EQ(s[1], "ALTER TABLE \"DUV001\" ADD PRIMARY KEY (\"COD\",\"EJE\",\"BAJ\")");
}

// With no key the last column must not leave a dangling comma before the parenthesis, and SQL
// Server gets no second statement.
TEST(Ddl, TablesWithoutKeysStayWellFormed) {
    const QList<TFilaCampo> sinClave{campo("A", 2), campo("B", 1, 5)};
    EXPECT_EQ(SentenciasCrearTabla(TDialecto::Firebird, "T", sinClave)[0],
              "CREATE TABLE \"T\" (\n\"A\" INTEGER,\n\"B\" VARCHAR(5)\n)");
    EXPECT_EQ(SentenciasCrearTabla(TDialecto::SQLite, "T", sinClave)[0],
              "CREATE TABLE \"T\" (\n\"A\" INTEGER, \"B\" VARCHAR(5)\n)");
    EXPECT_EQ(SentenciasCrearTabla(TDialecto::SQLServer, "T", sinClave).size(), 1);
}

TEST(Ddl, ColumnStatements) {
    EXPECT_EQ(SentenciaAnadirColumna(TDialecto::Firebird, "001010", "IMP", 14, 0),
              "ALTER TABLE \"001010\" ADD \"IMP\" DOUBLE PRECISION");
    EXPECT_EQ(SentenciaAnadirColumna(TDialecto::SQLServer, "DUV010", "NOM", 1, 30),
              "ALTER TABLE \"DUV010\" ADD \"NOM\" VARCHAR(30)");
    EXPECT_EQ(SentenciaEnsancharTexto(TDialecto::Firebird, "001010", "NOM", 30),
              "ALTER TABLE \"001010\" ALTER \"NOM\" TYPE VARCHAR(30)");
    EXPECT_EQ(SentenciaEnsancharTexto(TDialecto::SQLServer, "DUV010", "NOM", 30),
              "ALTER TABLE \"DUV010\" ALTER COLUMN \"NOM\" VARCHAR(30)");
    EXPECT_EQ(SentenciaBorrarColumna(TDialecto::Firebird, "001010", "OLD"),
              "ALTER TABLE \"001010\" DROP \"OLD\"");
    EXPECT_EQ(SentenciaBorrarColumna(TDialecto::SQLServer, "DUV010", "OLD"),
              "ALTER TABLE \"DUV010\" DROP COLUMN \"OLD\"");
    // Blank text becomes NULL before the cast, since SQL Server would turn an empty string into 0
    // and make a missing number look like a real one.
    EXPECT_EQ(ExpresionConversion(TDialecto::SQLServer, "NUM", TClaseColumna::Texto, 2, 0),
              "CASE WHEN LTRIM(RTRIM(\"NUM\")) = '' THEN NULL ELSE CAST(LTRIM(RTRIM(\"NUM\")) AS "
              "INTEGER) END");
}

TEST(Ddl, RowsWithoutAValidColumnNameMakeNoColumn) {
    // A hyphen, a quote, an empty name, a dot and a blank each drop their row, while digits and
    // the underscore are accepted. The commas must still come out right around the gaps.
    const QList<TFilaCampo> campos{campo("COD", 2, 0, true), campo("A-B", 1, 5), campo("X\"Y", 2),
                                   campo("", 2), campo("A.B", 2), campo("A B", 2), campo("NUM_1", 2),
                                   campo("OK1", 1, 3)};
    EXPECT_EQ(SentenciasCrearTabla(TDialecto::SQLite, "T", campos)[0],
              "CREATE TABLE \"T\" (\n\"COD\" INTEGER NOT NULL, \"NUM_1\" INTEGER, \"OK1\" VARCHAR(3), "
              "PRIMARY KEY (\"COD\")\n)");
}

TEST(ContarFicheros, PorClase) {
    // A product of 120 tables, 5 reserved to the branded edition and 8
    // working tables (2 of them reserved); a common catalogue of 10 tables,
    // 3 of them working tables.
    QList<TFilaFichero> producto, comun;
    for (int i = 1; i <= 120; ++i) {
        TFilaFichero f;
        f.COD = i;
        f.OZT = i <= 5 ? "*" : "";
        // Tables 4 to 11 are the eight working ones; 4 and 5 overlap the reserved 1 to 5, which
        // lets the counts tell apart a filter on one mark from a filter on both.
        f.TEM = (i >= 4 && i <= 11) ? "*" : "";
        producto << f;
    }
    for (int i = 1; i <= 10; ++i) {
        TFilaFichero f;
        f.COD = i;
        f.TEM = i <= 3 ? "*" : "";
        comun << f;
    }
    struct Caso {
        int tipo, conComun, sinComun;
    } casos[] = {{0, 130, 120}, {1, 11, 8}, {2, 125, 115}, {3, 9, 6}, {4, 0, 0}, {-1, 0, 0}};
    for (const Caso& c : casos) {
        EXPECT_EQ(ContarFicheros(producto, &comun, c.tipo), c.conComun) << c.tipo;
        // A null common catalogue is allowed and simply adds nothing.
        EXPECT_EQ(ContarFicheros(producto, nullptr, c.tipo), c.sinComun) << c.tipo;
    }
}
