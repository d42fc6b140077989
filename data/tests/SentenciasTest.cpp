// Golden statement text of the builders, for the driver of each dialect:
// identifiers quoted by the driver, values only as "?" with their bindings.

#include "data/Catalogo.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "data/Sentencias.h"

#include <gtest/gtest.h>

namespace {

// One run of the whole suite. The driver and the database kind are separate fields because the
// same driver can serve two kinds, and the select list depends on the kind.
struct Dialecto {
    const char* nombre;
    TDialecto dialecto;
    int tipo; // database kind of the main file
};

// SQLite stands here twice, with kinds 1 and 10: both quote alike, but kind 10 builds "*" lists
// the way kind 3 does (see AsteriscoYOrden).
const Dialecto kDialectos[] = {
    {"SQLite", TDialecto::SQLite, 1},
    {"Firebird", TDialecto::Firebird, 0},
    {"SQLServer", TDialecto::SQLServer, 3},
    {"Temporal", TDialecto::SQLite, 10},
};

class Sentencias : public ::testing::TestWithParam<Dialecto> {
protected:
    // Builds the definitions in the catalogue, copies them into defs under their table names and
    // points contexto at the copies. Each test gets a fresh fixture, so a test may change them
    // without touching the next one.
    void SetUp() override {
        // Tables ABC001 to ABC005; file 5 is the main file.
        catalogo.AnadirFichero(1, false);
        // The arguments after the name are type, length and whether the field is part of the key.
        // As TiposPorDialecto shows, type 1 becomes VARCHAR of that length, 2 INTEGER, 14 a
        // floating-point column and 11 a long text. Keys are declared first, since the builders
        // count key fields from the start.
        catalogo.AnadirCampo(1, "COD", 2, 0, true);
        catalogo.AnadirCampo(1, "COMPLE", 1, 30, false);
        catalogo.AnadirCampo(1, "NIF", 16, 14, false);
        catalogo.AnadirFichero(2, false);
        catalogo.AnadirCampo(2, "TIP", 1, 4, true);
        catalogo.AnadirCampo(2, "COD", 2, 0, true);
        catalogo.AnadirCampo(2, "DES", 1, 40, false);
        catalogo.AnadirFichero(5, false);
        catalogo.AnadirCampo(5, "ANO", 2, 0, true);
        catalogo.AnadirCampo(5, "EMP", 2, 0, true);
        catalogo.AnadirCampo(5, "PER", 1, 2, true);
        catalogo.AnadirCampo(5, "NOM", 1, 40, false);
        catalogo.AnadirCampo(5, "IMP", 14, 0, false);
        catalogo.AnadirCampo(5, "TIPO", 2, 0, false);
        for (int n : {1, 2, 5}) {
            // A copy, so the table name given on the next line goes to defs and not to the
            // catalogue's own definition.
            defs[n] = *catalogo.Definicion(n);
            defs[n].stNombre = QString("ABC%1").arg(n, 3, 10, QChar('0'));
        }
        contexto.driver = DriverSintaxis(GetParam().dialecto);
        contexto.tipo = GetParam().tipo;
        // A pointer into the map stays valid while other entries are added, because std::map does
        // not move its elements. Erasing entry 5 would leave it dangling.
        contexto.principal = &defs[5];
        // A number outside defs gives null; COMPLE_9_EMP in the rejection test names such a file.
        contexto.fichero = [this](int n) -> const TFichero* {
            return defs.count(n) ? &defs.at(n) : nullptr;
        };
    }

    // Builds a request and returns the text with its bindings. In opciones, 1 makes each order
    // field descending and 2 adds DISTINCT, as OrdenDescendenteYDistinct checks.
    TSentencia consulta(const QString& campos, const QString& orden = {}, int opciones = 0,
                        const QList<TCondicion>& condiciones = {}) {
        TPeticionConsulta p;
        p.campos = campos;
        p.orden = orden;
        p.opciones = opciones;
        p.condiciones = condiciones;
        return SentenciaConsulta(contexto, p);
    }

    TCatalogo catalogo;
    std::map<int, TFichero> defs;
    TContextoConsulta contexto;
};

// Names become part of the test name, so gtest needs them unique and made of letters, digits or
// underscores. That is why the second SQLite entry has a name of its own.
std::string NombreDialecto(const ::testing::TestParamInfo<Dialecto>& p) { return p.param.nombre; }
INSTANTIATE_TEST_SUITE_P(Dialectos, Sentencias, ::testing::ValuesIn(kDialectos), NombreDialecto);

// Expected tail of each query that links file 1 through EMP. A left join keeps the main rows that
// have no match in ABC001.
const QString kUnion = R"( FROM "ABC005" LEFT JOIN "ABC001" ON "ABC001"."COD"="ABC005"."EMP")";

TEST_P(Sentencias, AsteriscoYOrden) {
    const TSentencia s = consulta("*", "NOM");
    // SQL Server and the working tables take the order fields after "*" but
    // no more fields of the list; the others the other way round.
    const bool servidor = GetParam().tipo == 3 || GetParam().tipo == 10;
    if (servidor)
        EXPECT_EQ(s.texto, R"(SELECT *,"NOM" FROM "ABC005" ORDER BY "NOM")");
    else
        EXPECT_EQ(s.texto, R"(SELECT * FROM "ABC005" ORDER BY "NOM")");
    EXPECT_TRUE(s.valores.isEmpty());
    EXPECT_EQ(consulta("*,NOM").texto,
              servidor ? QString(R"(SELECT * FROM "ABC005")") : QString(R"(SELECT *,"NOM" FROM "ABC005")"));
}

TEST_P(Sentencias, CampoEnlazado) {
    // COMPLE_1_EMP means field COMPLE of file 1, whose key is matched with EMP of the main file.
    // The whole element becomes the alias, so the caller finds the column under the name it asked
    // for. With a join present, plain fields such as NOM are qualified too.
    EXPECT_EQ(consulta("NOM,COMPLE_1_EMP").texto,
              R"(SELECT "ABC005"."NOM","ABC001"."COMPLE" AS "COMPLE_1_EMP")" + kUnion);
}

TEST_P(Sentencias, DosEnlacesAlMismoFicheroUnSoloJoinDelPrimero) {
    // File 1 is joined once, by the first link. NIF_1_ANO therefore reads the row found through
    // EMP, not one found through ANO, although its alias still says ANO.
    EXPECT_EQ(consulta("COMPLE_1_EMP,NIF_1_ANO").texto,
              R"(SELECT "ABC001"."COMPLE" AS "COMPLE_1_EMP","ABC001"."NIF" AS "NIF_1_ANO")" + kUnion);
}

TEST_P(Sentencias, ElMismoElementoUnaVezYUnaComaFinal) {
    // The second NIF_1_EMP is dropped and the first keeps its place. Only a final comma is
    // forgiven: the empty element inside "NOM,,IMP" is refused further down.
    EXPECT_EQ(consulta("NIF_1_EMP,COMPLE_1_EMP,NIF_1_EMP,").texto,
              R"(SELECT "ABC001"."NIF" AS "NIF_1_EMP","ABC001"."COMPLE" AS "COMPLE_1_EMP")" + kUnion);
    EXPECT_EQ(consulta("NOM,NOM").texto, R"(SELECT "NOM" FROM "ABC005")");
}

TEST_P(Sentencias, AliasDeUnCampoEnlazado) {
    EXPECT_EQ(consulta("COMPLE_1_EMP AS NOMBRE").texto,
              R"(SELECT "ABC001"."COMPLE" AS "NOMBRE")" + kUnion);
}

TEST_P(Sentencias, CondicionSobreCampoEnlazadoTomaSuUnion) {
    // The linked field is not in the list, yet the condition brings both its join and its column.
    // WHERE uses the real table and column, not the alias, and the apostrophe travels untouched in
    // the binding.
    const TSentencia s = consulta("NOM", {}, 0, {TCondicion::Igual("COMPLE_1_EMP", "L'HOSPITALET")});
    EXPECT_EQ(s.texto, R"(SELECT "ABC005"."NOM","ABC001"."COMPLE" AS "COMPLE_1_EMP")" + kUnion +
                           R"( WHERE "ABC001"."COMPLE"=?)");
    EXPECT_EQ(s.valores, QVariantList{"L'HOSPITALET"});
}

TEST_P(Sentencias, CondicionesSinEnlaceLlevanElCalificadorConUniones) {
    // A list becomes one comparison per value. The parentheses are needed because AND binds
    // tighter than OR: without them the PER condition would apply to EMP 6 alone.
    const TSentencia s = consulta("COMPLE_1_EMP", {}, 0,
                                  {TCondicion::EnLista("EMP", {5, 6}), TCondicion::Igual("PER", "1T")});
    EXPECT_EQ(s.texto, R"(SELECT "ABC001"."COMPLE" AS "COMPLE_1_EMP")" + kUnion +
                           R"( WHERE ("ABC005"."EMP"=? OR "ABC005"."EMP"=?) AND "ABC005"."PER"=?)");
    EXPECT_EQ(s.valores, (QVariantList{5LL, 6LL, "1T"}));
}

TEST_P(Sentencias, CondicionesSinUnionesNoSeCalifican) {
    // Only values take a "?": the null test and the comparison of two fields bind nothing, so four
    // conditions leave two bindings, in the order of the text.
    const TSentencia s = consulta("NOM", {}, 0,
                                  {TCondicion::Comparar("IMP", TOperador::MayorIgual, 100.5),
                                   TCondicion::EsNulo("TIPO"),
                                   TCondicion::CompararCampos("ANO", TOperador::Distinto, "EMP"),
                                   TCondicion::Comparar("NOM", TOperador::Como, "L'H%")});
    EXPECT_EQ(s.texto, R"(SELECT "NOM" FROM "ABC005" WHERE "IMP">=? AND "TIPO" IS NULL AND )"
                       R"("ANO"<>"EMP" AND "NOM" LIKE ?)");
    EXPECT_EQ(s.valores, (QVariantList{100.5, "L'H%"}));
}

TEST_P(Sentencias, OrdenDescendenteYDistinct) {
    // Order fields missing from the list are added to it, and DESC is repeated on each one because
    // in SQL it affects a single field.
    EXPECT_EQ(consulta("NOM", "ANO,PER", 1).texto,
              R"(SELECT "NOM","ANO","PER" FROM "ABC005" ORDER BY "ANO" DESC,"PER" DESC)");
    EXPECT_EQ(consulta("NOM", {}, 2).texto, R"(SELECT DISTINCT "NOM" FROM "ABC005")");
    // A linked field used just for ordering also brings its join and its column.
    EXPECT_EQ(consulta("NOM", "COMPLE_1_EMP", 1).texto,
              R"(SELECT "ABC005"."NOM","ABC001"."COMPLE" AS "COMPLE_1_EMP")" + kUnion +
                  R"( ORDER BY "ABC001"."COMPLE" DESC)");
}

TEST_P(Sentencias, ValoresDeUnionConstantesVanAntesQueLosDelWhere) {
    // DES of file 2 whose keys are the text "IVA" and the main file's EMP.
    const TSentencia s = consulta("DES_2_0IVA_EMP", {}, 0, {TCondicion::Igual("ANO", 2015)});
    EXPECT_EQ(s.texto, R"(SELECT "ABC002"."DES" AS "DES_2_0IVA_EMP" FROM "ABC005" LEFT JOIN "ABC002" ON )"
                       R"("ABC002"."TIP"=? AND "ABC002"."COD"="ABC005"."EMP" WHERE "ABC005"."ANO"=?)");
    // Bindings are positional and the join stands before WHERE in the text, so IVA has to come
    // ahead of 2015.
    EXPECT_EQ(s.valores, (QVariantList{"IVA", 2015LL}));
    EXPECT_EQ(consulta("DES_2_1").valores, QVariantList{""});
}

TEST_P(Sentencias, SeRechazaLoQueNoEsDelCatalogo) {
    // File 1 has one key field, so COMPLE_1, with no key part, and COMPLE_1_EMP_ANO, with two, are
    // both refused. Expressions, separators and quoted aliases fail as well, because names go into
    // the text and cannot be bound.
    for (const char* campos : {"NOMBRE", "SUM(IMP)", "NOM;DROP", "XX_1_EMP", "COMPLE_9_EMP",
                               "COMPLE_1_NADA", "COMPLE_1", "COMPLE_1_EMP_ANO", "COMPLE_x1_EMP",
                               "NOM AS \"x\"", "NOM,,IMP"})
        EXPECT_THROW(consulta(campos), TErrorDatos) << campos;
    EXPECT_THROW(consulta("NOM", "IMP;"), TErrorDatos);
    // Conditions are checked as strictly as the list: an unknown field, a text that is no number
    // for an integer field, and an unknown field on the right-hand side.
    EXPECT_THROW(consulta("NOM", {}, 0, {TCondicion::Igual("NADA", 1)}), TErrorDatos);
    EXPECT_THROW(consulta("NOM", {}, 0, {TCondicion::Igual("EMP", "cinco")}), TErrorDatos);
    EXPECT_THROW(consulta("NOM", {}, 0, {TCondicion::CompararCampos("EMP", TOperador::Igual, "X")}),
                 TErrorDatos);
}

// ------------------------------------------------------------ writes

TEST_P(Sentencias, BuscarInsertarModificarYBorrarPorClave) {
    const QSqlDriver* d = contexto.driver;
    const TFichero& f = defs[5];
    // The last argument counts leading key fields: 2 of the three keys gives ANO and EMP, so the
    // search can match several records.
    EXPECT_EQ(TextoBuscarClave(d, f, 2),
              R"(SELECT "ANO","EMP","PER","NOM","IMP","TIPO" FROM "ABC005" WHERE "ANO"=? AND "EMP"=?)");
    // Positions count from 0 in the order of definition: 0, 1, 2 and 4 are ANO, EMP, PER and IMP,
    // skipping NOM.
    EXPECT_EQ(TextoInsertar(d, f, {0, 1, 2, 4}),
              R"(INSERT INTO "ABC005" ("ANO","EMP","PER","IMP") VALUES (?,?,?,?))");
    EXPECT_EQ(TextoModificar(d, f, {3, 4}, 3),
              R"(UPDATE "ABC005" SET "NOM"=?,"IMP"=? WHERE "ANO"=? AND "EMP"=? AND "PER"=?)");
    EXPECT_EQ(TextoBorrarClave(d, f, 2), R"(DELETE FROM "ABC005" WHERE "ANO"=? AND "EMP"=?)");
    // With no key fields there would be no WHERE and the statement would reach the whole table, so
    // both builders throw.
    EXPECT_THROW(TextoBorrarClave(d, f, 0), TErrorDatos);
    EXPECT_THROW(TextoModificar(d, f, {3}, 0), TErrorDatos);
}

TEST_P(Sentencias, BorrarYModificarPorCondiciones) {
    const QSqlDriver* d = contexto.driver;
    const TFichero& f = defs[5];
    TSentencia s = SentenciaBorrarCondicion(d, f, {TCondicion::Igual("ANO", 2015), TCondicion::Igual("EMP", 3)});
    EXPECT_EQ(s.texto, R"(DELETE FROM "ABC005" WHERE "ANO"=? AND "EMP"=?)");
    EXPECT_EQ(s.valores, (QVariantList{2015LL, 3LL}));
    // An empty condition list is refused unless the caller asks for the whole table with the last
    // argument.
    EXPECT_THROW(SentenciaBorrarCondicion(d, f, {}), TErrorDatos);
    EXPECT_EQ(SentenciaBorrarCondicion(d, f, {}, true).texto, R"(DELETE FROM "ABC005")");
    // The new values are bound before those of the conditions, following SET and then WHERE in the
    // text.
    s = SentenciaModificarCondicion(d, f, {"NOM", "IMP"}, {"L'H", 100000000.07}, {TCondicion::Igual("PER", "1T")});
    EXPECT_EQ(s.texto, R"(UPDATE "ABC005" SET "NOM"=?,"IMP"=? WHERE "PER"=?)");
    EXPECT_EQ(s.valores, (QVariantList{"L'H", 100000000.07, "1T"}));
    EXPECT_THROW(SentenciaModificarCondicion(d, f, {"NOM"}, {"x"}, {}), TErrorDatos);
}

TEST_P(Sentencias, SiguienteClave) {
    const QSqlDriver* d = contexto.driver;
    // The values given fix the leading keys and the statement looks at the next one. With none,
    // that is COD, a number, so the highest is taken.
    TSentencia s = SentenciaSiguienteClave(d, defs[1], {});
    EXPECT_EQ(s.texto, R"(SELECT MAX("COD") FROM "ABC001" WHERE "COD"<999999999999)");
    EXPECT_TRUE(s.valores.isEmpty());
    // Two values fix ANO and EMP. The next key, PER, is text, so its distinct values are listed
    // instead of a maximum.
    s = SentenciaSiguienteClave(d, defs[5], {2015, 3});
    EXPECT_EQ(s.texto, R"(SELECT DISTINCT "PER" FROM "ABC005" WHERE "ANO"=? AND "EMP"=? AND "PER"<'zzzzzzzzzzzz')");
    EXPECT_EQ(s.valores, (QVariantList{2015LL, 3LL}));
    // With a value for each key, the last one becomes a lower bound and the smallest PER above
    // "1T" is sought.
    s = SentenciaSiguienteClave(d, defs[5], {2015, 3, "1T"});
    EXPECT_EQ(s.texto, R"(SELECT MIN("PER") FROM "ABC005" WHERE "ANO"=? AND "EMP"=? AND "PER">?)");
    EXPECT_THROW(SentenciaSiguienteClave(d, defs[5], {1, 2, "3", 4}), TErrorDatos);
}

TEST_P(Sentencias, LosValoresSeConviertenPorElCampo) {
    const TFichero& f = defs[5];
    EXPECT_EQ(ValorParaCampo(f.GetCampo("EMP"), "12"), QVariant(12LL));
    // PER holds 2 characters, so "1TRIM" is cut to "1T" without an error.
    EXPECT_EQ(ValorParaCampo(f.GetCampo("PER"), "1TRIM"), QVariant("1T"));
    EXPECT_EQ(ValorParaCampo(f.GetCampo("IMP"), 99999999999.99).toDouble(), 99999999999.99);
    // The whole text must be a number: a leading 1 is not enough, and a decimal comma is refused
    // for IMP below.
    EXPECT_THROW(ValorParaCampo(f.GetCampo("EMP"), "1 OR 1=1"), TErrorDatos);
    EXPECT_THROW(ValorParaCampo(f.GetCampo("IMP"), "1,5"), TErrorDatos);
    EXPECT_TRUE(ValorParaCampo(f.GetCampo("NOM"), QVariant()).isNull());
}

TEST(CrearTabla, TiposPorDialecto) {
    TCatalogo c;
    c.AnadirFichero(5, false);
    c.AnadirCampo(5, "ANO", 2, 0, true);
    c.AnadirCampo(5, "NOM", 1, 40, false);
    c.AnadirCampo(5, "IMP", 14, 0, false);
    c.AnadirCampo(5, "OBS", 11, 0, false);
    // A field of type 0 gets no column: NADA is absent from both texts below.
    c.AnadirCampo(5, "NADA", 0, 0, false);
    TFichero f = *c.Definicion(5);
    f.stNombre = "001005";
    EXPECT_EQ(TextoCrearTabla(DriverSintaxis(TDialecto::Firebird), TDialecto::Firebird, f),
              R"(CREATE TABLE "001005" ("ANO" INTEGER NOT NULL, "NOM" VARCHAR(40), )"
              R"("IMP" DOUBLE PRECISION, "OBS" BLOB SUB_TYPE 1, PRIMARY KEY ("ANO")))");
    EXPECT_EQ(TextoCrearTabla(DriverSintaxis(TDialecto::SQLServer), TDialecto::SQLServer, f),
              R"(CREATE TABLE "001005" ("ANO" INTEGER NOT NULL, "NOM" VARCHAR(40), )"
              R"("IMP" FLOAT, "OBS" TEXT, PRIMARY KEY ("ANO")))");
}

} // namespace

// Quoting puts quotes around the name and doubles those inside it. The three characters of "X"
// with its quotes become seven: two outer quotes, two doubled ones and the X.
TEST(Citar, CadaNombreEsUnIdentificadorEntero) {
    // The drivers would leave the first four as they stand.
    const std::pair<const char*, const char*> casos[] = {
        {R"("X")", R"("""X""")"},
        {R"(X")", R"("X""")"},
        {R"("X)", R"("""X")"},
        {"[X]", R"("[X]")"},
        {"A.B", R"("A.B")"},
        {"001007", R"("001007")"},
    };
    for (const auto& [nombre, citado] : casos) {
        EXPECT_EQ(CitarIdentificador(nombre), citado) << nombre;
        for (TDialecto d : {TDialecto::SQLite, TDialecto::Firebird, TDialecto::SQLServer}) {
            EXPECT_EQ(NombreTabla(DriverSintaxis(d), nombre), citado) << nombre;
            EXPECT_EQ(NombreCampo(DriverSintaxis(d), nombre), citado) << nombre;
        }
    }
}
