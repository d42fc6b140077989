/*
 * Exercises TClientDataSet through its cursor: navigation, indexes, searches, filters, ranges,
 * bookmarks, shared cursors and field conversions. Tests on the CdsTest fixture start from the
 * same six rows with the cursor on the first; the others define small tables of their own. Changes
 * follow one path, Append or Edit, then field sets, then Post, and a refused Post is followed by
 * Cancel to leave the edit state. Results are often compared as lists of COD values read by
 * walking the cursor, so one list states both which rows are visible and in what order. One test
 * replays random changes against a std::map and compares the two at intervals.
 */
#include "platform/ClientDataSet.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace platform;

namespace {

// Companies: COD integer key, NOM text(20), EJE integer, IMP real.
struct Fila {
    int cod;
    const char* nom;
    int eje;
    double imp;
};

// The rows are entered out of key order, so a walk in COD order cannot be mistaken for order of
// entry. Alfa and ALFA differ only in case, each year has two rows, and IMP includes a negative
// and a zero. The expected lists in the tests are worked out from these values, so a change here
// means working them out again.
const Fila kFilas[] = {
    {3, "gamma", 2015, 10.5}, {1, "Alfa", 2014, 1.0},  {5, "beta", 2015, -2.0},
    {2, "ALFA", 2016, 7.25},  {4, "Delta", 2014, 0.0}, {6, "alfil", 2016, 3.0},
};

// Builds the table anew for each test, so a test may edit, delete or reindex without affecting
// another.
class CdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ds.FieldDefs = {{"COD", ftInteger, 0}, {"NOM", ftString, 20}, {"EJE", ftInteger, 0},
                        {"IMP", ftFloat, 0}};
        ds.IndexDefs = {{"", "COD", ixPrimary | ixUnique, "", ""}};
        ASSERT_TRUE(ds.CreateDataSet()) << ds.UltimoError().toStdString();
        for (const Fila& f : kFilas)
            Anadir(f.cod, f.nom, f.eje, f.imp);
        // Append leaves the cursor on the last row entered, so it is put back on the first, which
        // is COD 1 in key order.
        ds.First();
    }

    void Anadir(int cod, const QString& nom, int eje, double imp) {
        // A failed ASSERT in this helper leaves only the helper: the failure is recorded, but the
        // calling test goes on. ASSERT also requires the void return type.
        ASSERT_TRUE(ds.Append());
        ASSERT_TRUE(ds.FieldByName("COD").SetValue(cod));
        ASSERT_TRUE(ds.FieldByName("NOM").SetAsString(nom));
        ASSERT_TRUE(ds.FieldByName("EJE").SetValue(eje));
        ASSERT_TRUE(ds.FieldByName("IMP").SetValue(imp));
        ASSERT_TRUE(ds.Post()) << ds.UltimoError().toStdString();
    }

    // The COD values in the current order, from the first record.
    QList<int> Orden(TClientDataSet& d) {
        // The walk moves the cursor and leaves it at Eof, so a caller that needs a position
        // afterwards must find its record again. It sees the rows through the current index,
        // filter and range.
        QList<int> r;
        for (d.First(); !d.Eof(); d.Next())
            r << d.FieldByName("COD").AsInteger();
        return r;
    }
    QList<int> Orden() { return Orden(ds); }

    TClientDataSet ds;
};

} // namespace

TEST_F(CdsTest, DefaultOrderIsThePrimaryKey) {
    EXPECT_EQ(Orden(), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ds.RecordCount(), 6);
    EXPECT_EQ(ds.CamposIndiceActual(), "COD");
}

TEST_F(CdsTest, NavigationFlags) {
    ds.First();
    EXPECT_TRUE(ds.Bof());
    EXPECT_FALSE(ds.Eof());
    // Prior on the first record does not move off it: Bof stays set and the fields still read COD
    // 1. Next on the last record behaves the same way below.
    ds.Prior();
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.FieldByName("COD").AsInteger(), 1);
    ds.Last();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.FieldByName("COD").AsInteger(), 6);
    ds.Next();
    EXPECT_EQ(ds.FieldByName("COD").AsInteger(), 6);
    ds.Prior();
    EXPECT_FALSE(ds.Eof());
    EXPECT_EQ(ds.FieldByName("COD").AsInteger(), 5);
    // RecNo counts from 1 in the current order, so COD 5 is record 5 here.
    EXPECT_EQ(ds.RecNo(), 5);
    ASSERT_TRUE(ds.SetRecNo(2));
    EXPECT_EQ(ds.FieldByName("COD").AsInteger(), 2);

    TClientDataSet vacio;
    vacio.FieldDefs = {{"A", ftInteger, 0}};
    ASSERT_TRUE(vacio.CreateDataSet());
    // With no rows both flags are set at once, and reading a field gives null instead of failing.
    vacio.First();
    EXPECT_TRUE(vacio.Eof());
    EXPECT_TRUE(vacio.Bof());
    EXPECT_TRUE(vacio.IsEmpty());
    EXPECT_TRUE(vacio.FieldByName("A").IsNull());
}

TEST_F(CdsTest, DuplicatePrimaryKeyIsRefusedAndNothingChanges) {
    ASSERT_TRUE(ds.Append());
    ds.FieldByName("COD").SetValue(3);
    ds.FieldByName("NOM").SetAsString("otra");
    EXPECT_FALSE(ds.Post());
    EXPECT_TRUE(ds.UltimoError().contains("Violación de clave")) << ds.UltimoError().toStdString();
    // A refused Post keeps the record in insert state, so the caller may correct the values or
    // give up. Until Cancel the pending row still exists, which is why the count is checked after
    // it.
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
    ds.Cancel();
    EXPECT_EQ(ds.RecordCount(), 6);
    ASSERT_TRUE(ds.FindKey({3}));
    EXPECT_EQ(ds.FieldByName("NOM").AsString(), "gamma");

    // An edit that would duplicate a key is undone whole.
    ASSERT_TRUE(ds.FindKey({4}));
    ASSERT_TRUE(ds.Edit());
    // COD 1 belongs to another row. The name is changed in the same edit, so finding Delta again
    // later proves that the whole record went back, not just its key.
    ds.FieldByName("COD").SetValue(1);
    ds.FieldByName("NOM").SetAsString("cambiado");
    EXPECT_FALSE(ds.Post());
    ds.Cancel();
    EXPECT_EQ(Orden(), (QList<int>{1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(ds.FindKey({4}));
    EXPECT_EQ(ds.FieldByName("NOM").AsString(), "Delta");
}

TEST_F(CdsTest, EditingTheKeyMovesTheRecordAndTheCursorFollows) {
    ASSERT_TRUE(ds.FindKey({2}));
    ASSERT_TRUE(ds.Edit());
    ds.FieldByName("COD").SetValue(10);
    ASSERT_TRUE(ds.Post());
    // The record moved from second to last place in the key order, and the cursor went with it.
    // Prior therefore gives 6, the new neighbour, and not 1, the old one.
    EXPECT_EQ(ds.FieldByName("NOM").AsString(), "ALFA");
    ds.Prior();
    EXPECT_EQ(ds.FieldByName("COD").AsInteger(), 6);
    EXPECT_EQ(Orden(), (QList<int>{1, 3, 4, 5, 6, 10}));
    EXPECT_FALSE(ds.FindKey({2}));
}

TEST_F(CdsTest, FindKeyCases) {
    // The last argument lists the fields compared without case, so NOM ignores it while the index
    // as a whole has no option set. The order is 1, 4 for 2014, then 5, 3 for 2015, then 2, 6 for
    // 2016.
    ASSERT_TRUE(ds.AddIndex("EjeNom", "EJE;NOM", 0, "", "NOM"));
    ASSERT_TRUE(ds.SetIndexName("EjeNom"));
    struct Caso {
        QVariantList clave;
        bool encontrado;
        int cod;
    } casos[] = {
        {{2015, "beta"}, true, 5},
        {{2015, "BETA"}, true, 5},  // NOM is case-insensitive in this index
        {{2014}, true, 1},          // leading field only: the first of 2014
        {{2016, "alfa"}, true, 2},
        {{2016, "alf"}, false, 0},  // find-key matches whole values
        {{2017}, false, 0},
        {{"2015", "gamma"}, true, 3}, // text converts to the field's type
    };
    for (const Caso& c : casos) {
        // Each search starts from COD 1, the first in this index, so a failed one can be checked
        // for leaving the cursor where it was.
        ds.First();
        EXPECT_EQ(ds.FindKey(c.clave), c.encontrado) << c.clave.first().toString().toStdString();
        if (c.encontrado)
            EXPECT_EQ(ds.FieldByName("COD").AsInteger(), c.cod);
        else
            EXPECT_EQ(ds.FieldByName("COD").AsInteger(), 1) << "position kept";
    }
    // A key that cannot be converted to the field's type also answers false, but it sets an error
    // text as well, unlike a key that is merely absent.
    EXPECT_FALSE(ds.FindKey({"no es un número"}));
    EXPECT_FALSE(ds.UltimoError().isEmpty());
}

TEST_F(CdsTest, FindNearest) {
    ASSERT_TRUE(ds.SetIndexFieldNames("NOM"));
    // No name equals the key, so the cursor goes to the first one not below it: Delt gives Delta
    // and b gives beta. A key beyond the last name ends at Eof.
    ds.FindNearest({"Delt"});
    EXPECT_EQ(ds.FieldByName("NOM").AsString(), "Delta");
    ds.FindNearest({"b"});
    EXPECT_EQ(ds.FieldByName("NOM").AsString(), "beta");
    ds.FindNearest({"zzz"});
    EXPECT_TRUE(ds.Eof());
}

TEST_F(CdsTest, IndexOrders) {
    struct Caso {
        const char* campos;
        int opciones;
        const char* desc;
        const char* sinMayus;
        QList<int> orden;
    } casos[] = {
        // case-sensitive: upper case sorts before lower case
        {"NOM", 0, "", "", {2, 1, 4, 6, 5, 3}},
        {"NOM", ixCaseInsensitive, "", "", {1, 2, 6, 5, 4, 3}},
        {"NOM", ixCaseInsensitive | ixDescending, "", "", {3, 4, 5, 6, 1, 2}},
        {"EJE;COD", 0, "", "", {1, 4, 3, 5, 2, 6}},
        {"EJE;COD", ixDescending, "", "", {6, 2, 5, 3, 4, 1}},
        {"EJE;COD", 0, "COD", "", {4, 1, 5, 3, 6, 2}}, // only COD descending
        {"IMP", 0, "", "", {5, 4, 1, 6, 2, 3}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        // Each case gets its own name, I0 to I6, because the indexes stay in the dataset. The last
        // check of the test relies on I0 being taken.
        const QString nombre = QString("I%1").arg(n++);
        ASSERT_TRUE(ds.AddIndex(nombre, c.campos, c.opciones, c.desc, c.sinMayus));
        ASSERT_TRUE(ds.SetIndexName(nombre));
        // Equal keys have a fixed order too: Alfa and ALFA tie without case and come out as 1, 2
        // both ascending and descending, so the descending list is not simply the ascending one
        // reversed.
        EXPECT_EQ(Orden(), c.orden) << c.campos << " " << c.opciones;
    }
    ASSERT_TRUE(ds.SetIndexName(""));
    EXPECT_EQ(Orden(), (QList<int>{1, 2, 3, 4, 5, 6}));
    // An unknown index name, an index on a missing field and a repeated index name are all
    // refused.
    EXPECT_FALSE(ds.SetIndexName("NoExiste"));
    EXPECT_FALSE(ds.AddIndex("Mal", "NOM;FALTA"));
    EXPECT_FALSE(ds.AddIndex("I0", "COD"));
}

TEST_F(CdsTest, IndexKeepsOrderThroughInsertsEditsAndDeletes) {
    ASSERT_TRUE(ds.AddIndex("Nom", "NOM", ixCaseInsensitive));
    ASSERT_TRUE(ds.SetIndexName("Nom"));
    // With these changes the names run Aaron, Alfa, ALFA, alfil, Ana, Delta, so the new row leads
    // and COD 3, once last as gamma, moves to fifth place as Ana.
    Anadir(7, "Aaron", 2010, 0);
    ASSERT_TRUE(ds.FindKey({"gamma"}));
    ASSERT_TRUE(ds.Edit());
    ds.FieldByName("NOM").SetAsString("Ana");
    ASSERT_TRUE(ds.Post());
    ASSERT_TRUE(ds.FindKey({"beta"}));
    ASSERT_TRUE(ds.Delete());
    EXPECT_EQ(ds.FieldByName("NOM").AsString(), "Delta") << "stands on the next record";
    EXPECT_EQ(Orden(), (QList<int>{7, 1, 2, 6, 3, 4}));
}

TEST_F(CdsTest, UniqueSecondaryIndex) {
    EXPECT_FALSE(ds.AddIndex("NomU", "NOM", ixUnique | ixCaseInsensitive))
        << "Alfa and ALFA repeat without case";
    // The refused index must leave nothing behind, so the same name can be used at once. With case
    // the six names are distinct and the index is accepted.
    ASSERT_TRUE(ds.AddIndex("NomU", "NOM", ixUnique));
    ASSERT_TRUE(ds.Append());
    ds.FieldByName("COD").SetValue(9);
    ds.FieldByName("NOM").SetAsString("beta");
    EXPECT_FALSE(ds.Post());
    ds.Cancel();
    EXPECT_EQ(ds.RecordCount(), 6);
    // The row broke only the secondary index, since COD 9 was free. It must not be left in the
    // primary one either.
    EXPECT_FALSE(ds.FindKey({9}));
}

TEST_F(CdsTest, LocateCases) {
    ASSERT_TRUE(ds.AddIndex("EjeNom", "EJE;NOM"));
    struct Caso {
        const char* campos;
        QVariant valores;
        int opciones;
        int cod; // 0 = not found
    } casos[] = {
        {"NOM", "beta", 0, 5},
        {"NOM", "BETA", 0, 0},
        {"NOM", "BETA", loCaseInsensitive, 5},
        {"NOM", "alf", loPartialKey, 6},
        {"NOM", "alf", loPartialKey | loCaseInsensitive, 1}, // first in the key order
        {"NOM", "al", 0, 0},
        {"EJE;NOM", QVariantList{2016, "ALFA"}, 0, 2},
        {"NOM;EJE", QVariantList{"ALFA", 2016}, 0, 2},  // order of the fields is free
        {"EJE;NOM", QVariantList{2016, "alfa"}, loCaseInsensitive, 2},
        {"EJE;NOM", QVariantList{2014, "d"}, loPartialKey | loCaseInsensitive, 4},
        {"EJE", 2015, 0, 3},
        {"IMP", 7.25, 0, 2},
        {"IMP", "7,25", 0, 2},
        {"COD", 99, 0, 0},
    };
    for (const Caso& c : casos) {
        // Every case starts on COD 6, the last record, so a failed search must still show 6. The
        // case that expects to find 6 is told apart by the returned value.
        ds.Last();
        const bool ok = ds.Locate(c.campos, c.valores, c.opciones);
        EXPECT_EQ(ok, c.cod != 0) << c.campos << " " << c.valores.toString().toStdString();
        EXPECT_EQ(ds.FieldByName("COD").AsInteger(), c.cod ? c.cod : 6)
            << c.campos << " " << c.valores.toString().toStdString();
    }
    // A missing field is an error whose text names it, not just a search without result.
    EXPECT_FALSE(ds.Locate("FALTA", 1));
    EXPECT_TRUE(ds.UltimoError().contains("FALTA"));
}

TEST_F(CdsTest, LocateFindsTheFirstInTheCurrentOrder) {
    // Several records of 2016; the index used for the search is on EJE but the
    // dataset is ordered by name descending.
    ASSERT_TRUE(ds.AddIndex("Eje", "EJE"));
    ASSERT_TRUE(ds.AddIndex("NomDesc", "NOM", ixDescending));
    ASSERT_TRUE(ds.SetIndexName("NomDesc"));
    // ALFA and alfil are the rows of 2016. By name descending, with case, alfil comes first, so
    // the answer follows the order on display and not the index that found the rows. Under Eje the
    // same search gives COD 2.
    ASSERT_TRUE(ds.Locate("EJE", 2016));
    EXPECT_EQ(ds.FieldByName("NOM").AsString(), "alfil");
    ASSERT_TRUE(ds.SetIndexName("Eje"));
    ASSERT_TRUE(ds.Locate("EJE", 2016));
    EXPECT_EQ(ds.FieldByName("COD").AsInteger(), 2);
}

TEST_F(CdsTest, FilterCases) {
    struct Caso {
        const char* filtro;
        int opciones;
        QList<int> cods;
    } casos[] = {
        {"EJE=2015", 0, {3, 5}},
        {"EJE=2015 AND IMP>0", 0, {3}},
        {"EJE = 2014 OR COD >= 6", 0, {1, 4, 6}},
        {"NOT (EJE=2015)", 0, {1, 2, 4, 6}},
        {"NOM='Alfa'", 0, {1}},
        {"NOM='alfa'", foCaseInsensitive, {1, 2}},
        {"NOM='al*'", 0, {6}},
        {"NOM='al*'", foCaseInsensitive, {1, 2, 6}},
        {"NOM='al*'", foNoPartialCompare, {}},
        {"NOM LIKE '%l%a'", 0, {1, 4}},
        {"Upper(NOM)='ALFA'", 0, {1, 2}},
        {"COD IN (1, 3, 9)", 0, {1, 3}},
        {"IMP*2 > 6", 0, {2, 3}},
        {"IMP <> 0", 0, {1, 2, 3, 5, 6}},
        {"NOM<>'beta' AND EJE<2016", 0, {1, 3, 4}},
        {"[NOM] = 'It''s'", 0, {}},
        {"", 0, {1, 2, 3, 4, 5, 6}},
    };
    for (const Caso& c : casos) {
        // The same dataset serves all the cases, so the options are set each time; otherwise a
        // case without options would inherit those of the one before.
        ds.SetFilterOptions(c.opciones);
        ASSERT_TRUE(ds.SetFilter(c.filtro)) << c.filtro << ": " << ds.UltimoError().toStdString();
        ds.SetFiltered(true);
        // Some cases sit on a limit: IMP*2 > 6 leaves out COD 6, whose product is exactly 6, and
        // LIKE '%l%a' takes Alfa and Delta but not ALFA, because case counts. With
        // foNoPartialCompare the final asterisk is no longer a wildcard, so nothing matches.
        EXPECT_EQ(Orden(), c.cods) << c.filtro;
        EXPECT_EQ(ds.RecordCount(), c.cods.size()) << c.filtro;
        ds.SetFiltered(false);
    }
    EXPECT_EQ(ds.RecordCount(), 6);
}

TEST_F(CdsTest, BadFiltersAreRefused) {
    for (const char* f : {"FALTA=1", "EJE=", "NOM='abierto", "(EJE=1", "EJE=1 AND", "EJE # 1",
                          "Nada(NOM)=1"}) {
        // The list covers an unknown field, a missing operand, an open quote, an open parenthesis,
        // a trailing AND, an unknown operator and an unknown function. All are refused when the
        // filter is set, before any row is tested.
        EXPECT_FALSE(ds.SetFilter(f)) << f;
        EXPECT_FALSE(ds.UltimoError().isEmpty()) << f;
    }
}

TEST_F(CdsTest, NullsInFilters) {
    // An empty text is stored as null, so this row answers IS NULL. Its year is 2015, so in the
    // second filter it is the null test alone that leaves it out.
    Anadir(7, "", 2015, 0);
    ASSERT_TRUE(ds.SetFilter("NOM IS NULL"));
    ds.SetFiltered(true);
    EXPECT_EQ(Orden(), (QList<int>{7}));
    // Filtering is already on, so the new expression takes effect without calling SetFiltered
    // again.
    ASSERT_TRUE(ds.SetFilter("NOM IS NOT NULL AND EJE=2015"));
    EXPECT_EQ(Orden(), (QList<int>{3, 5}));
}

TEST_F(CdsTest, FilteredFindAndLocateSkipHiddenRecords) {
    ASSERT_TRUE(ds.SetFilter("EJE<>2015"));
    ds.SetFiltered(true);
    // COD 3 exists but is of 2015, so the filter hides it from the key search as it hides beta
    // from Locate.
    EXPECT_FALSE(ds.FindKey({3}));
    EXPECT_TRUE(ds.FindKey({4}));
    EXPECT_FALSE(ds.Locate("NOM", "beta"));
    EXPECT_TRUE(ds.Locate("NOM", "Delta"));
    ASSERT_TRUE(ds.AddIndex("Nom", "NOM", ixCaseInsensitive));
    ASSERT_TRUE(ds.SetIndexName("Nom"));
    EXPECT_EQ(Orden(), (QList<int>{1, 2, 6, 4}));
}

TEST_F(CdsTest, OnFilterRecordSeesTheCandidate) {
    // The callback gets a dataset whose fields read the row being tested, whatever record the
    // cursor stood on.
    ds.OnFilterRecord = [](TClientDataSet& d) { return d.FieldByName("COD").AsInteger() % 2 == 0; };
    ds.SetFiltered(true);
    EXPECT_EQ(Orden(), (QList<int>{2, 4, 6}));
    // The expression and the callback apply together, so a row must pass both: of 2, 4 and 6, COD
    // 4 drops out because it is of 2014.
    ASSERT_TRUE(ds.SetFilter("EJE=2016"));
    EXPECT_EQ(Orden(), (QList<int>{2, 6}));
}

TEST_F(CdsTest, Bookmarks) {
    ASSERT_TRUE(ds.FindKey({4}));
    const TBookmark b = ds.GetBookmark();
    ASSERT_FALSE(b.isEmpty());
    ds.First();
    ASSERT_TRUE(ds.SetIndexFieldNames("NOM"));
    ASSERT_TRUE(ds.GotoBookmark(b));
    EXPECT_EQ(ds.FieldByName("COD").AsInteger(), 4) << "bookmarks survive a change of index";

    // Still valid after other records change, invalid once its record is gone.
    ASSERT_TRUE(ds.FindKey({"beta"}));
    ASSERT_TRUE(ds.Delete());
    // A deletion and an insertion change the positions of rows and may reuse freed space; the
    // bookmark must still lead to COD 4.
    Anadir(8, "nuevo", 2020, 0);
    EXPECT_TRUE(ds.BookmarkValid(b));
    ASSERT_TRUE(ds.GotoBookmark(b));
    EXPECT_EQ(ds.FieldByName("COD").AsInteger(), 4);
    ASSERT_TRUE(ds.Delete());
    EXPECT_FALSE(ds.BookmarkValid(b));
    EXPECT_FALSE(ds.GotoBookmark(b));

    // Empty bookmark and the bookmark of another dataset.
    TClientDataSet otro;
    otro.FieldDefs = {{"COD", ftInteger, 0}};
    ASSERT_TRUE(otro.CreateDataSet());
    EXPECT_TRUE(otro.GetBookmark().isEmpty());
    ds.First();
    // A bookmark belongs to its own dataset, so another one refuses it even though it is valid
    // where it was taken.
    EXPECT_FALSE(otro.BookmarkValid(ds.GetBookmark()));
    ds.EmptyDataSet();
    EXPECT_FALSE(ds.BookmarkValid(b));
}

TEST_F(CdsTest, CloneCursorSharesRowsNotPosition) {
    TClientDataSet clon;
    ASSERT_TRUE(clon.CloneCursor(ds));
    // The clone shares the rows but chooses its own order: by name descending without case it
    // starts at gamma, COD 3, while ds starts at COD 1.
    ASSERT_TRUE(clon.AddIndex("Nom", "NOM", ixCaseInsensitive | ixDescending));
    ASSERT_TRUE(clon.SetIndexName("Nom"));
    ds.First();
    clon.First();
    EXPECT_EQ(ds.FieldByName("COD").AsInteger(), 1);
    EXPECT_EQ(clon.FieldByName("COD").AsInteger(), 3);

    // The row is added through ds, yet the clone counts it and places it first, since zeta is the
    // highest name in its descending order.
    Anadir(7, "zeta", 2020, 1);
    EXPECT_EQ(clon.RecordCount(), 7);
    clon.First();
    EXPECT_EQ(clon.FieldByName("NOM").AsString(), "zeta");

    // A record deleted through one cursor moves the other off it.
    ASSERT_TRUE(clon.Locate("COD", 4));
    ASSERT_TRUE(ds.FindKey({4}));
    ASSERT_TRUE(ds.Delete());
    EXPECT_EQ(ds.FieldByName("COD").AsInteger(), 5);
    EXPECT_EQ(clon.FieldByName("NOM").AsString(), "beta") << "next in the clone's own order";
    EXPECT_EQ(Orden(clon), (QList<int>{7, 3, 5, 6, 1, 2}));

    // Filters are per cursor.
    ASSERT_TRUE(clon.SetFilter("EJE=2016"));
    clon.SetFiltered(true);
    // Only COD 2 and 6 are of 2016. The other cursor still counts six: the original six, plus
    // zeta, minus the deleted one.
    EXPECT_EQ(clon.RecordCount(), 2);
    EXPECT_EQ(ds.RecordCount(), 6);
}

TEST_F(CdsTest, FieldConversionsAndWidths) {
    ASSERT_TRUE(ds.FindKey({1}));
    ASSERT_TRUE(ds.Edit());
    EXPECT_TRUE(ds.FieldByName("NOM").SetAsString("123456789012345678901234"));
    // Numbers are read in Spanish form, with a point for thousands and a comma for decimals,
    // giving 1234.5. When read back as text the thousands point is not added.
    EXPECT_TRUE(ds.FieldByName("IMP").SetAsString("1.234,5"));
    // A text that is not a number is refused and leaves the earlier value in place, as the 1234.5
    // checked after Post shows. The next one has a letter O in place of the zero.
    EXPECT_FALSE(ds.FieldByName("IMP").SetAsString("doce"));
    EXPECT_FALSE(ds.FieldByName("EJE").SetAsString("2O15"));
    EXPECT_FALSE(ds.FieldByName("EJE").SetValue(qint64(1) << 40)) << "32-bit field";
    // An empty text clears a numeric field: it becomes null, and AsInteger then reads 0. IsNull is
    // what tells it from a stored zero.
    EXPECT_TRUE(ds.FieldByName("EJE").SetAsString(""));
    ASSERT_TRUE(ds.Post());
    EXPECT_EQ(ds.FieldByName("NOM").AsString(), "12345678901234567890") << "cut to 20";
    EXPECT_DOUBLE_EQ(ds.FieldByName("IMP").AsFloat(), 1234.5);
    EXPECT_EQ(ds.FieldByName("IMP").AsString(), "1234,5");
    EXPECT_TRUE(ds.FieldByName("EJE").IsNull());
    EXPECT_EQ(ds.FieldByName("EJE").AsInteger(), 0);

    EXPECT_FALSE(ds.FieldByName("NOM").SetAsString("x")) << "not in edit state";
    // Asking for an unknown field still returns an object that can be used: it reports itself as
    // not valid, refuses values and reads as null.
    EXPECT_FALSE(ds.FieldByName("FALTA").Valido());
    EXPECT_FALSE(ds.FieldByName("FALTA").SetValue(1));
    EXPECT_TRUE(ds.FieldByName("FALTA").Value().isNull());
}

TEST_F(CdsTest, CloseKeepsRowsAndCreateDataSetEmpties) {
    ds.Close();
    EXPECT_FALSE(ds.Active());
    // A closed dataset counts no records although its rows are kept, so Open brings back all six.
    // CreateDataSet starts an empty table instead.
    EXPECT_EQ(ds.RecordCount(), 0);
    ASSERT_TRUE(ds.Open());
    EXPECT_EQ(ds.RecordCount(), 6);
    ASSERT_TRUE(ds.CreateDataSet());
    EXPECT_EQ(ds.RecordCount(), 0);
}

TEST(ClientDataSet, OtherTypesAndDefinitionErrors) {
    TClientDataSet d;
    d.FieldDefs = {{"F", ftDate, 0}, {"B", ftBoolean, 0}, {"M", ftMemo, 0}, {"X", ftBlob, 0}};
    ASSERT_TRUE(d.CreateDataSet());
    ASSERT_TRUE(d.Append());
    EXPECT_TRUE(d.FieldByName("F").SetAsString("31/12/2015"));
    // The day does not exist, so the text is refused and the date set just before remains.
    EXPECT_FALSE(d.FieldByName("F").SetAsString("31/02/2015"));
    EXPECT_TRUE(d.FieldByName("B").SetValue(true));
    const QString largo(5000, QChar('x'));
    // The memo takes 5000 characters, one outside ASCII and three more, so reading back 5004 shows
    // that it is neither cut nor widened by that character.
    EXPECT_TRUE(d.FieldByName("M").SetAsString(largo + QChar(0xFF) + "fin"));
    // The explicit length is needed because the data begins with a zero byte, where a C string
    // would end. Reading back two bytes proves that it was not cut there.
    EXPECT_TRUE(d.FieldByName("X").SetValue(QByteArray("\x00\x01", 2)));
    ASSERT_TRUE(d.Post());
    EXPECT_EQ(d.FieldByName("F").AsDate(), QDate(2015, 12, 31));
    EXPECT_EQ(d.FieldByName("F").AsString(), "31/12/2015");
    EXPECT_TRUE(d.FieldByName("B").AsBoolean());
    EXPECT_EQ(d.FieldByName("M").AsString().size(), 5004);
    EXPECT_EQ(d.FieldByName("X").Value().toByteArray().size(), 2);
    EXPECT_TRUE(d.Locate("F", QDate(2015, 12, 31)));

    TClientDataSet mal;
    // Field names are compared without case, so A and a are the same name and the table is
    // refused.
    mal.FieldDefs = {{"A", ftInteger, 0}, {"a", ftString, 5}};
    EXPECT_FALSE(mal.CreateDataSet());
    mal.FieldDefs = {{"A", ftInteger, 0}};
    mal.IndexDefs = {{"", "A;B", ixPrimary, "", ""}};
    // The primary key names a field B that does not exist. The creation fails whole, with the
    // field in the error text, and the dataset stays inactive.
    EXPECT_FALSE(mal.CreateDataSet());
    EXPECT_TRUE(mal.UltimoError().contains("B"));
    EXPECT_FALSE(mal.Active());
}

TEST(ClientDataSet, WithoutIndexKeepsOrderOfEntry) {
    TClientDataSet d;
    d.FieldDefs = {{"N", ftInteger, 0}};
    ASSERT_TRUE(d.CreateDataSet());
    for (int n : {5, 3, 9, 1}) {
        ASSERT_TRUE(d.Append());
        d.FieldByName("N").SetValue(n);
        ASSERT_TRUE(d.Post());
    }
    QList<int> r;
    for (d.First(); !d.Eof(); d.Next())
        r << d.FieldByName("N").AsInteger();
    EXPECT_EQ(r, (QList<int>{5, 3, 9, 1}));
    // FindKey depends on an index and fails without one, while Locate can still search the rows.
    // The value 9 was entered third, hence record 3.
    EXPECT_FALSE(d.FindKey({3})) << "no index";
    EXPECT_TRUE(d.Locate("N", 9));
    EXPECT_EQ(d.RecNo(), 3);
    // Delete every record while walking.
    d.First();
    // Delete moves to the next record by itself, so the loop must not call Next, which would skip
    // rows.
    while (!d.IsEmpty())
        ASSERT_TRUE(d.Delete());
    EXPECT_EQ(d.RecordCount(), 0);
    EXPECT_TRUE(d.Eof());
}

// Random inserts, key edits and deletes checked against a plain model: the
// tree, the hash and every cursor must agree with it at every step.
TEST(ClientDataSet, IndexesStayConsistentUnderRandomChanges) {
    TClientDataSet d;
    d.FieldDefs = {{"K", ftInteger, 0}, {"T", ftString, 8}, {"G", ftInteger, 0}};
    // The flag for unique is not given: the primary key refuses duplicates without it, and the
    // checks on Post below count on that.
    d.IndexDefs = {{"", "K", ixPrimary, "", ""}};
    ASSERT_TRUE(d.CreateDataSet());
    ASSERT_TRUE(d.AddIndex("T", "T", ixCaseInsensitive));
    ASSERT_TRUE(d.AddIndex("GT", "G;T", ixDescending));
    TClientDataSet otro;
    ASSERT_TRUE(otro.CloneCursor(d));
    std::map<int, std::pair<QString, int>> modelo;
    // The fixed seed makes each run repeat the same sequence, so a failing step number can be
    // reproduced.
    std::mt19937 azar(7);
    // Only fifty numbers and two endings are used, so many rows share a text or differ only in
    // case. For example, 51 gives t1A and 52 gives t2a.
    auto texto = [&](int k) { return QString("t%1").arg(k % 50) + (k % 3 ? "a" : "A"); };
    for (int paso = 0; paso < 4000; ++paso) {
        const int k = int(azar() % 300);
        // Two of the four values insert, so the table tends to fill, and with 300 possible keys
        // duplicates are frequent. They must be refused exactly when the model already has the
        // key.
        const int op = int(azar() % 4);
        const bool existe = modelo.count(k) != 0;
        if (op <= 1) { // insert
            ASSERT_TRUE(d.Append());
            d.FieldByName("K").SetValue(k);
            d.FieldByName("T").SetAsString(texto(k + paso));
            d.FieldByName("G").SetValue(k % 7);
            EXPECT_EQ(d.Post(), !existe) << paso;
            if (!existe)
                modelo[k] = {texto(k + paso), k % 7};
            else
                d.Cancel();
        } else if (op == 2) { // change the key or the other fields
            if (!d.FindKey({k})) {
                EXPECT_FALSE(existe) << paso;
                // Nothing was changed, so the step ends here and also skips the periodic
                // comparison below.
                continue;
            }
            const int nueva = int(azar() % 300);
            ASSERT_TRUE(d.Edit());
            d.FieldByName("K").SetValue(nueva);
            d.FieldByName("T").SetAsString(texto(nueva));
            const bool ok = d.Post();
            // Keeping the same key is not a duplicate of itself, so an edit from 20 to 20 must
            // pass, while one from 20 to 30 must fail if 30 exists.
            EXPECT_EQ(ok, nueva == k || !modelo.count(nueva)) << paso;
            if (ok) {
                // The group is not edited, so it is saved before its entry goes. Erasing first and
                // storing afterwards also matters when the key is unchanged, as the reverse order
                // would delete the new entry.
                const int g = modelo[k].second;
                modelo.erase(k);
                modelo[nueva] = {texto(nueva), g};
            } else {
                d.Cancel();
            }
        } else { // delete
            if (d.FindKey({k})) {
                ASSERT_TRUE(d.Delete());
                modelo.erase(k);
            } else {
                EXPECT_FALSE(existe) << paso;
            }
        }
        // The full comparison walks the table and runs three searches per row, so it is done at
        // intervals and not at each step.
        if (paso % 97 == 0) {
            ASSERT_EQ(d.RecordCount(), int(modelo.size()));
            QList<int> claves;
            for (d.First(); !d.Eof(); d.Next())
                claves << d.FieldByName("K").AsInteger();
            QList<int> esperadas;
            for (const auto& [clave, v] : modelo)
                esperadas << clave;
            ASSERT_EQ(claves, esperadas) << paso;
            for (const auto& [clave, v] : modelo) {
                // The search goes through the clone, which made none of the changes, and names the
                // fields in the opposite order to the GT index. Several rows may share text and
                // group, so the text is checked and not the key.
                ASSERT_TRUE(otro.Locate("T;G", QVariantList{v.first, v.second}, 0)) << paso;
                EXPECT_EQ(otro.FieldByName("T").AsString(), v.first);
                ASSERT_TRUE(otro.Locate("K", clave)) << paso;
                EXPECT_TRUE(otro.Locate("T", v.first.toUpper(), loCaseInsensitive)) << paso;
            }
            ASSERT_TRUE(otro.SetIndexName("GT"));
            // It starts above any group, which go from 0 to 6, so the first row passes without its
            // text being compared with the still empty t.
            int g = 1000;
            QString t;
            for (otro.First(); !otro.Eof(); otro.Next()) {
                const int gi = otro.FieldByName("G").AsInteger();
                const QString ti = otro.FieldByName("T").AsString();
                // Both fields descend: the group may not rise, and within a group the text may not
                // rise either. Equal texts are allowed because the index is not unique.
                ASSERT_TRUE(gi < g || (gi == g && ti.compare(t, Qt::CaseSensitive) <= 0)) << paso;
                g = gi;
                t = ti;
            }
            // The clone goes back to the key order, so the next comparison begins from the same
            // state as this one.
            ASSERT_TRUE(otro.SetIndexName(""));
        }
    }
}

TEST(ClientDataSet, NullKeys) {
    TClientDataSet d;
    d.FieldDefs = {{"K", ftInteger, 0}, {"N", ftString, 5}};
    d.IndexDefs = {{"", "K", ixPrimary, "", ""}};
    ASSERT_TRUE(d.CreateDataSet());
    ASSERT_TRUE(d.Append());
    d.FieldByName("N").SetAsString("nulo");
    // A null is accepted as a primary key, but it counts as a value for uniqueness, so the third
    // record, also without a key, is refused.
    ASSERT_TRUE(d.Post());
    ASSERT_TRUE(d.Append());
    d.FieldByName("K").SetValue(0);
    d.FieldByName("N").SetAsString("cero");
    ASSERT_TRUE(d.Post());
    ASSERT_TRUE(d.Append());
    EXPECT_FALSE(d.Post()) << "a second null key";
    d.Cancel();
    ASSERT_TRUE(d.FindKey({QVariant()}));
    EXPECT_EQ(d.FieldByName("N").AsString(), "nulo");
    // Zero and null are different keys, each found by its own search, although AsInteger reads
    // both as 0.
    ASSERT_TRUE(d.FindKey({0}));
    EXPECT_EQ(d.FieldByName("N").AsString(), "cero");
    ASSERT_TRUE(d.Locate("K", QVariant()));
    EXPECT_EQ(d.FieldByName("N").AsString(), "nulo");
    d.First();
    EXPECT_EQ(d.FieldByName("N").AsString(), "nulo") << "nulls sort first";
}

TEST_F(CdsTest, Ranges) {
    ASSERT_TRUE(ds.AddIndex("EjeNom", "EJE;NOM", 0, "", "NOM"));
    ASSERT_TRUE(ds.SetIndexName("EjeNom"));
    struct Caso {
        QVariantList inicio, fin;
        QList<int> cods;
    } casos[] = {
        {{2015}, {2015}, {5, 3}},             // one year (NOM order: beta, gamma)
        {{2014}, {2015}, {1, 4, 5, 3}},
        {{2015, "c"}, {2016, "alfa"}, {3, 2}}, // leading fields both
        {{2017}, {2020}, {}},
        {{2016}, {2014}, {}},                  // start after end
    };
    for (const Caso& c : casos) {
        // A range takes both ends and may give fewer values than the index has fields. From 2015,
        // c to 2016, alfa leaves out beta, below the start, and alfil, above the end, but keeps
        // ALFA because NOM ignores case here.
        ASSERT_TRUE(ds.SetRange(c.inicio, c.fin));
        EXPECT_EQ(Orden(), c.cods);
        EXPECT_EQ(ds.RecordCount(), c.cods.size());
        EXPECT_EQ(ds.IsEmpty(), c.cods.isEmpty());
        QList<int> atras;
        // Walking back must show the same rows as walking forward. Bof becomes true only when
        // Prior finds nothing before the first row, so that row is still collected.
        for (ds.Last(); !ds.Bof(); ds.Prior())
            atras.prepend(ds.FieldByName("COD").AsInteger());
        if (!c.cods.isEmpty()) {
            EXPECT_EQ(atras, c.cods);
        }
    }
    ASSERT_TRUE(ds.SetRange({2015}, {2015}));
    EXPECT_FALSE(ds.FindKey({2016})) << "outside the range";
    // COD 1 exists but is of 2014, so Locate respects the range even when it searches by a field
    // outside the current index.
    EXPECT_FALSE(ds.Locate("COD", 1));
    EXPECT_TRUE(ds.Locate("COD", 3));
    ASSERT_TRUE(ds.SetFilter("IMP>0"));
    ds.SetFiltered(true);
    // The filter applies inside the range: of the two rows of 2015, beta has IMP -2 and drops out.
    EXPECT_EQ(Orden(), (QList<int>{3}));
    ds.SetFiltered(false);
    Anadir(7, "delta", 2015, 1);
    // The range is worked out on the live rows, so delta appears between beta and gamma without
    // setting it again.
    EXPECT_EQ(Orden(), (QList<int>{5, 7, 3})) << "a new record of the range shows";
    ds.CancelRange();
    EXPECT_EQ(ds.RecordCount(), 7);
    ASSERT_TRUE(ds.SetRange({2016}, {2016}));
    // The limits are values of the old index's fields and would mean nothing in another order, so
    // the change of index drops them.
    ASSERT_TRUE(ds.SetIndexName(""));
    EXPECT_FALSE(ds.Rango()) << "another index cancels the range";
    EXPECT_EQ(ds.RecordCount(), 7);

    TClientDataSet sinIndice;
    sinIndice.FieldDefs = {{"A", ftInteger, 0}};
    ASSERT_TRUE(sinIndice.CreateDataSet());
    // A range is expressed in the fields of an index, so a table without one refuses it.
    EXPECT_FALSE(sinIndice.SetRange({1}, {2}));
}
