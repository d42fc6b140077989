// The hashes behind FindKey and Locate: the copy of the texts a text index
// keeps (through edits, deletes and its compaction), the remembered index of
// the last Locate (after indexes come and go) and the integer-key shortcut of
// FindKey (filters, ranges, equal keys).

#include "platform/ClientDataSet.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace platform;

namespace {

bool Crear(TClientDataSet& d) {
    d.FieldDefs = {{"COD", ftInteger, 0}, {"NOM", ftString, 40}, {"EJE", ftInteger, 0}};
    d.IndexDefs = {{"", "COD", ixPrimary | ixUnique, "", ""}};
    return d.CreateDataSet() && d.AddIndex("Nom", "NOM", ixCaseInsensitive);
}

bool Anadir(TClientDataSet& d, int cod, const QString& nom, int eje) {
    return d.Append() && d.FieldByName("COD").SetValue(cod) && d.FieldByName("NOM").SetAsString(nom) &&
           d.FieldByName("EJE").SetValue(eje) && d.Post();
}

} // namespace

TEST(ClientDataSetHash, TextIndexFollowsEditsDeletesAndInserts) {
    TClientDataSet d;
    ASSERT_TRUE(Crear(d));
    std::map<int, QString> modelo;
    std::mt19937 azar(11);
    auto nombre = [](int cod, int ronda) {
        return QStringLiteral("Sociedad Limitada %1, ronda %2").arg(cod).arg(ronda);
    };
    for (int cod = 0; cod < 200; ++cod) {
        ASSERT_TRUE(Anadir(d, cod, nombre(cod, 0), 2000));
        modelo[cod] = nombre(cod, 0);
    }
    int siguiente = 200;
    // Every round rewrites each name (about 6,000 characters that the index's
    // copy no longer needs), so its compaction runs many times.
    for (int ronda = 1; ronda <= 40; ++ronda) {
        for (auto& [cod, nom] : modelo) {
            ASSERT_TRUE(d.FindKey({cod}));
            ASSERT_TRUE(d.Edit());
            nom = nombre(cod, ronda);
            ASSERT_TRUE(d.FieldByName("NOM").SetAsString(nom));
            ASSERT_TRUE(d.Post()) << d.UltimoError().toStdString();
        }
        for (int k = 0; k < 10; ++k) {
            auto it = modelo.begin();
            std::advance(it, azar() % modelo.size());
            ASSERT_TRUE(d.FindKey({it->first}));
            ASSERT_TRUE(d.Delete());
            modelo.erase(it);
            ASSERT_TRUE(Anadir(d, siguiente, nombre(siguiente, ronda), 2000));
            modelo[siguiente] = nombre(siguiente, ronda);
            ++siguiente;
        }
        for (const auto& [cod, nom] : modelo) {
            ASSERT_TRUE(d.Locate("NOM", nom.toUpper(), loCaseInsensitive)) << ronda << " " << cod;
            ASSERT_EQ(d.FieldByName("COD").AsInteger(), cod);
            ASSERT_TRUE(d.Locate("NOM", nom)) << ronda;
            ASSERT_EQ(d.FieldByName("COD").AsInteger(), cod);
            // The index ignores case; a search with case must still honour it.
            EXPECT_FALSE(d.Locate("NOM", nom.toUpper())) << ronda;
        }
        EXPECT_FALSE(d.Locate("NOM", nombre(modelo.begin()->first, ronda - 1), loCaseInsensitive));
    }
}

TEST(ClientDataSetHash, RefusedEditLeavesTheTextIndexAsItWas) {
    TClientDataSet d;
    ASSERT_TRUE(Crear(d));
    ASSERT_TRUE(d.AddIndex("NomUnico", "NOM", ixUnique));
    ASSERT_TRUE(Anadir(d, 1, "Uno", 1));
    ASSERT_TRUE(Anadir(d, 2, "Dos", 2));
    ASSERT_TRUE(d.FindKey({2}));
    ASSERT_TRUE(d.Edit());
    d.FieldByName("NOM").SetAsString("Uno");
    EXPECT_FALSE(d.Post());
    d.Cancel();
    ASSERT_TRUE(d.Locate("NOM", "DOS", loCaseInsensitive));
    EXPECT_EQ(d.FieldByName("COD").AsInteger(), 2);
    ASSERT_TRUE(d.Locate("NOM", "Uno"));
    EXPECT_EQ(d.FieldByName("COD").AsInteger(), 1);
}

TEST(ClientDataSetHash, LocateAfterTheIndexListChanges) {
    TClientDataSet d;
    ASSERT_TRUE(Crear(d));
    ASSERT_TRUE(Anadir(d, 1, "Alfa", 1));
    ASSERT_TRUE(Anadir(d, 2, "Beta", 2));
    ASSERT_TRUE(d.Locate("NOM", "BETA", loCaseInsensitive));
    ASSERT_TRUE(d.DeleteIndex("Nom"));
    ASSERT_TRUE(d.Locate("NOM", "BETA", loCaseInsensitive)); // now by a scan
    EXPECT_EQ(d.FieldByName("COD").AsInteger(), 2);
    ASSERT_TRUE(d.AddIndex("Nom2", "NOM", 0));
    EXPECT_FALSE(d.Locate("NOM", "ALFA")); // case counts on this index
    ASSERT_TRUE(d.Locate("NOM", "ALFA", loCaseInsensitive));
    EXPECT_EQ(d.FieldByName("COD").AsInteger(), 1);
    // A new store and a second cursor over another one.
    ASSERT_TRUE(Crear(d));
    EXPECT_FALSE(d.Locate("NOM", "ALFA", loCaseInsensitive));
    ASSERT_TRUE(Anadir(d, 7, "alfa", 1));
    ASSERT_TRUE(d.Locate("NOM", "ALFA", loCaseInsensitive));
    EXPECT_EQ(d.FieldByName("COD").AsInteger(), 7);
    TClientDataSet otro;
    ASSERT_TRUE(Crear(otro));
    ASSERT_TRUE(Anadir(otro, 9, "Alfa", 1));
    ASSERT_TRUE(d.CloneCursor(otro));
    ASSERT_TRUE(d.Locate("NOM", "ALFA", loCaseInsensitive));
    EXPECT_EQ(d.FieldByName("COD").AsInteger(), 9);
}

TEST(ClientDataSetHash, FindKeyOnAnIntegerIndexHonoursOrderFilterAndRange) {
    TClientDataSet d;
    ASSERT_TRUE(Crear(d));
    ASSERT_TRUE(d.AddIndex("Eje", "EJE", 0));
    for (int cod : {5, 3, 8, 1, 6})
        ASSERT_TRUE(Anadir(d, cod, QString("N%1").arg(cod), cod % 2 ? 2015 : 2016));
    ASSERT_TRUE(d.SetIndexName("Eje"));
    ASSERT_TRUE(d.FindKey({2015}));
    const int primero = d.FieldByName("COD").AsInteger();
    d.First();
    EXPECT_EQ(d.FieldByName("COD").AsInteger(), primero) << "the first of the equal keys";
    EXPECT_FALSE(d.FindKey({2017}));
    ASSERT_TRUE(d.SetFilter(QString("COD <> %1").arg(primero)));
    d.SetFiltered(true);
    ASSERT_TRUE(d.FindKey({2015}));
    EXPECT_NE(d.FieldByName("COD").AsInteger(), primero);
    d.SetFiltered(false);
    ASSERT_TRUE(d.SetRange({2016}, {2016}));
    EXPECT_FALSE(d.FindKey({2015}));
    ASSERT_TRUE(d.FindKey({2016}));
    EXPECT_EQ(d.FieldByName("EJE").AsInteger(), 2016);
    d.CancelRange();
    ASSERT_TRUE(d.SetIndexName(""));
    ASSERT_TRUE(d.FindKey({8}));
    EXPECT_EQ(d.FieldByName("NOM").AsString(), "N8");
    EXPECT_TRUE(d.FindKey({QVariant(qlonglong(3))}));
    EXPECT_EQ(d.FieldByName("COD").AsInteger(), 3);
}

// One text on a unique text index: the hit straight from the hash, the same
// answers as the list form (case, a pending edit, a deleted row, a filter).
TEST(ClientDataSetHash, FindKeyOfOneTextAnswersAsTheListForm) {
    TClientDataSet d;
    d.FieldDefs = {{"COD", ftString, 10}, {"NOM", ftString, 20}};
    d.IndexDefs = {{"", "COD", ixPrimary | ixUnique, "", ""}};
    ASSERT_TRUE(d.CreateDataSet());
    ASSERT_TRUE(d.AddIndex("Nom", "NOM", ixCaseInsensitive | ixUnique));
    for (const char* c : {"alfa", "Beta", "gamma", "ñu"})
        ASSERT_TRUE(d.Append() && d.FieldByName("COD").SetAsString(QString::fromUtf8(c)) &&
                    d.FieldByName("NOM").SetAsString(QString::fromUtf8(c).toUpper()) && d.Post());
    auto ambas = [&d](QStringView t) {
        const bool rapida = d.FindKey(t);
        const QString cr = rapida ? d.FieldByName("COD").AsString() : QString();
        const bool lista = d.FindKey(QVariantList{t.toString()});
        EXPECT_EQ(rapida, lista) << t.toString().toStdString();
        EXPECT_EQ(cr, lista ? d.FieldByName("COD").AsString() : QString());
        return cr;
    };
    EXPECT_EQ(ambas(u"Beta"), "Beta");
    EXPECT_EQ(ambas(u"beta"), ""); // the primary index keeps case
    EXPECT_EQ(ambas(u"ñu"), QString::fromUtf8("ñu"));
    EXPECT_EQ(ambas(u""), "");
    ASSERT_TRUE(d.SetIndexName("Nom"));
    EXPECT_EQ(ambas(u"gAmMa"), "gamma");
    // A pending edit is posted first, and the find sees it.
    ASSERT_TRUE(d.FindKey(u"ALFA"));
    ASSERT_TRUE(d.Edit());
    ASSERT_TRUE(d.FieldByName("NOM").SetAsString("OMEGA"));
    ASSERT_TRUE(d.FindKey(u"omega"));
    EXPECT_EQ(d.FieldByName("COD").AsString(), "alfa");
    EXPECT_FALSE(d.FindKey(u"alfa"));
    ASSERT_TRUE(d.FindKey(u"beta"));
    ASSERT_TRUE(d.Delete());
    EXPECT_EQ(ambas(u"BETA"), "");
    ASSERT_TRUE(d.SetFilter("COD <> 'gamma'"));
    d.SetFiltered(true);
    EXPECT_EQ(ambas(u"GAMMA"), "");
    EXPECT_EQ(ambas(u"omega"), "alfa");
}
