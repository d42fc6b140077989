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

namespace {

// A table whose indexes cover the kinds the hash of a find by key answers
// directly: integers of each size, reals, texts with and without case, one
// and two fields, unique and not.
bool CrearClaves(TClientDataSet& d) {
    d.FieldDefs = {{"COD", ftInteger, 0}, {"EJE", ftSmallint, 0}, {"IMP", ftFloat, 0},
                   {"NOM", ftString, 6}, {"NUM", ftLargeint, 0}};
    d.IndexDefs = {{"", "COD", ixPrimary | ixUnique, "", ""}};
    return d.CreateDataSet() && d.AddIndex("EjeCod", "EJE;COD", ixUnique) &&
           d.AddIndex("NomEje", "NOM;EJE", ixCaseInsensitive) && d.AddIndex("Imp", "IMP", 0) &&
           d.AddIndex("EjeImp", "EJE;IMP", ixDescending) && d.AddIndex("Nom", "NOM", 0) &&
           d.AddIndex("Num", "NUM", ixUnique);
}

// The answer of a find: found, and where.
std::pair<bool, TBookmark> Busqueda(TClientDataSet& d, const QVariantList& clave) {
    const bool hallado = d.FindKey(clave);
    return {hallado, hallado ? d.GetBookmark() : TBookmark()};
}

} // namespace

// The hash path of FindKey(QVariantList) against the general path (a second
// cursor whose filter accepts every row, so that it never takes the hash
// path), over random inserts, deletes, edits of key fields (nulls included),
// index changes, ranges and filters, with keys of every kind a caller passes.
TEST(ClientDataSetHash, FindKeyByListAnswersAsTheGeneralPath) {
    TClientDataSet d, referencia;
    ASSERT_TRUE(CrearClaves(d));
    ASSERT_TRUE(referencia.CloneCursor(d));
    referencia.OnFilterRecord = [](TClientDataSet&) { return true; };
    referencia.SetFiltered(true);
    std::mt19937 azar(2024);
    auto al = [&azar](int n) { return int(azar() % unsigned(n)); };
    const QStringList nombres{"alfa", "ALFA", "Beta", "ñu", "Ñu", "gamma"};
    auto valorAlAzar = [&](int campo) -> QVariant {
        if (al(9) == 0)
            return QVariant();
        switch (campo) {
        case 0: return al(60);
        case 1: return 2014 + al(4);
        case 2: return al(3) == 0 ? QVariant(al(5)) : QVariant(al(10) * 0.5);
        case 3: return nombres[al(nombres.size())];
        default: return qlonglong(al(40)) * 100000000000LL;
        }
    };
    // Keys as callers build them: the stored kind, another number kind, a
    // text for a number, a text longer than the field, a null.
    auto claveAlAzar = [&](int campo) -> QVariant {
        QVariant v = valorAlAzar(campo);
        switch (al(8)) {
        case 0: return v.isNull() ? v : QVariant(v.toString());
        case 1: return v.isNull() ? v : QVariant(v.toDouble() + (al(2) ? 0.0 : 0.4));
        case 2: return v.isNull() ? v : QVariant(v.toLongLong());
        case 3: return campo == 3 ? QVariant(v.toString().toUpper() + "xyzzy") : v;
        default: return v;
        }
    };
    const std::vector<std::pair<QString, std::vector<int>>> indices{
        {"", {0}}, {"EjeCod", {1, 0}}, {"NomEje", {3, 1}}, {"Imp", {2}},
        {"EjeImp", {1, 2}}, {"Nom", {3}}, {"Num", {4}}};
    const QStringList campos{"COD", "EJE", "IMP", "NOM", "NUM"};
    int hallados = 0;
    for (int paso = 0; paso < 3000; ++paso) {
        const int que = al(20);
        if (que < 8) { // insert (a duplicate of a unique key is refused)
            if (d.Append()) {
                for (int c = 0; c < 5; ++c)
                    d.Fields(c).SetValue(valorAlAzar(c));
                if (!d.Post())
                    d.Cancel();
            }
        } else if (que < 11 && !d.IsEmpty()) { // edit a key field
            d.SetRecNo(1 + al(d.RecordCount()));
            ASSERT_TRUE(d.Edit());
            const int c = al(5);
            d.Fields(c).SetValue(valorAlAzar(c));
            if (!d.Post())
                d.Cancel();
        } else if (que < 13 && !d.IsEmpty()) {
            d.SetRecNo(1 + al(d.RecordCount()));
            ASSERT_TRUE(d.Delete());
        } else if (que == 13) { // an index dropped and built again
            const auto& [nombre, cs] = indices[size_t(1 + al(int(indices.size()) - 1))];
            QStringList fs;
            for (int c : cs)
                fs << campos[c];
            ASSERT_TRUE(d.DeleteIndex(nombre));
            const int opciones = nombre == "EjeCod" || nombre == "Num" ? ixUnique
                                 : nombre == "NomEje"                  ? ixCaseInsensitive
                                 : nombre == "EjeImp"                  ? ixDescending
                                                                       : 0;
            ASSERT_TRUE(d.AddIndex(nombre, fs.join(';'), opciones)) << d.UltimoError().toStdString();
        } else if (que == 14) { // a pending edit, posted by the find
            if (!d.IsEmpty() && d.Edit())
                d.Fields(2).SetValue(valorAlAzar(2));
        } else if (que == 15) {
            d.EmptyDataSet();
        }
        const auto& [nombre, cs] = indices[size_t(al(int(indices.size())))];
        ASSERT_TRUE(d.SetIndexName(nombre));
        ASSERT_TRUE(referencia.SetIndexName(nombre));
        // A range or a filter on the cursor itself now and then.
        const int vista = al(10);
        if (vista == 0 && cs.size() == 2)
            d.SetRange({2015}, {2016});
        if (vista == 1) {
            ASSERT_TRUE(d.SetFilter("COD > 20"));
            d.SetFiltered(true);
        }
        for (int k = 0; k < 6; ++k) {
            QVariantList clave;
            if (k < 3 && !d.IsEmpty()) { // an existing row's key, in its stored kinds
                const int fila = 1 + al(d.RecordCount());
                d.SetRecNo(fila);
                for (int c : cs)
                    clave << d.Fields(c).Value();
            } else {
                for (int c : cs)
                    clave << claveAlAzar(c);
            }
            // The reference sees the same view.
            if (vista == 0 && cs.size() == 2)
                referencia.SetRange({2015}, {2016});
            if (vista == 1) {
                referencia.OnFilterRecord = [](TClientDataSet& r) {
                    return r.FieldByName("COD").AsInteger() > 20 && !r.FieldByName("COD").IsNull();
                };
            }
            const auto esperado = Busqueda(referencia, clave);
            const QString errorEsperado = referencia.UltimoError();
            const auto obtenido = Busqueda(d, clave);
            hallados += obtenido.first;
            QStringList texto;
            for (const QVariant& v : clave)
                texto << QString("%1:%2").arg(v.typeName() ? v.typeName() : "null", v.toString());
            ASSERT_EQ(obtenido, esperado) << "step " << paso << " index '" << nombre.toStdString()
                                          << "' key " << texto.join(", ").toStdString();
            EXPECT_EQ(d.UltimoError(), errorEsperado) << texto.join(", ").toStdString();
            referencia.OnFilterRecord = [](TClientDataSet&) { return true; };
            referencia.CancelRange();
        }
        d.CancelRange();
        d.SetFiltered(false);
    }
    EXPECT_GT(hallados, 5000); // most searches find a row
}

// The conversions a caller relies on, through the hash path and the general
// one alike: numbers of another kind, rounding into an integer field, a text
// longer than its field (cut, as stored), values out of a field's range.
TEST(ClientDataSetHash, FindKeyByListConvertsKeysAsTheFieldsStoreThem) {
    TClientDataSet d;
    ASSERT_TRUE(CrearClaves(d));
    auto fila = [&d](int cod, int eje, double imp, const QString& nom, qlonglong num) {
        return d.Append() && d.Fields(0).SetValue(cod) && d.Fields(1).SetValue(eje) &&
               d.Fields(2).SetValue(imp) && d.Fields(3).SetValue(nom) && d.Fields(4).SetValue(num) &&
               d.Post();
    };
    ASSERT_TRUE(fila(5, 2015, 2.0, "Alfa", 3000000000LL));
    ASSERT_TRUE(fila(6, 2016, 2.5, "BetaBe", 7));
    ASSERT_TRUE(fila(7, 2016, 0.0, "Cero", 0));
    ASSERT_TRUE(d.Append() && d.Fields(0).SetValue(8) && d.Post()); // nulls
    struct Caso {
        const char* indice;
        QVariantList clave;
        int cod; // 0: not found
        bool error = false;
    };
    const Caso casos[] = {
        {"", {5}, 5},
        {"", {5.0}, 5},
        {"", {5.4}, 5},           // an integer field rounds
        {"", {qlonglong(6)}, 6},
        {"", {QString("7")}, 7},
        {"", {qlonglong(1) << 40}, 0, true}, // out of the field's range
        {"", {QVariant()}, 0},
        {"EjeCod", {2016, 6}, 6},
        {"EjeCod", {2016.0, qlonglong(6)}, 6},
        {"EjeCod", {70000, 6}, 0, true}, // beyond a small integer
        {"EjeCod", {QVariant(), 8}, 8}, // a null key field
        {"Imp", {2}, 5},          // a real field searched with an integer
        {"Imp", {qlonglong(2)}, 5},
        {"Imp", {2.5}, 6},
        {"Imp", {QString("2,5")}, 6},
        {"Imp", {0}, 7},          // zero is not null
        {"Imp", {0.0}, 7},
        {"Imp", {-0.0}, 7},
        {"Imp", {QVariant()}, 8},
        {"EjeImp", {2016, 2.5}, 6},
        {"EjeImp", {2016, 0}, 7},
        {"Num", {qlonglong(3000000000LL)}, 5},
        {"Num", {7}, 6},
        {"Num", {0}, 7},
        {"Nom", {QString("BetaBe")}, 6},
        {"Nom", {QString("BetaBetaBeta")}, 6}, // cut to the field's six characters
        {"Nom", {QString("betabe")}, 0},
        {"NomEje", {QString("BETABE"), 2016}, 6},
        {"NomEje", {QString("alfa"), 2015.0}, 5},
        {"NomEje", {QString("alfa"), 2016}, 0},
        {"NomEje", {QString("ALFAxxxx"), 2015}, 0}, // cut to "ALFAxx"
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(d.SetIndexName(c.indice));
        const bool hallado = d.FindKey(c.clave);
        EXPECT_EQ(hallado, c.cod != 0) << c.indice << " " << c.clave.first().toString().toStdString();
        if (hallado) {
            EXPECT_EQ(d.Fields(0).AsInteger(), c.cod) << c.indice;
        }
        EXPECT_EQ(d.UltimoError().isEmpty(), !c.error) << c.indice << " " << d.UltimoError().toStdString();
    }
    // After an edit of a key field and a delete, the hash answers the new values.
    ASSERT_TRUE(d.SetIndexName("EjeCod"));
    ASSERT_TRUE(d.FindKey({2016, 6}));
    ASSERT_TRUE(d.Edit() && d.Fields(1).SetValue(2017) && d.Post());
    EXPECT_FALSE(d.FindKey({2016, 6}));
    ASSERT_TRUE(d.FindKey({2017, 6}));
    ASSERT_TRUE(d.Delete());
    EXPECT_FALSE(d.FindKey({2017, 6}));
    // A primary index added on another cursor over the same rows is the
    // default order of this one too.
    TClientDataSet e;
    ASSERT_TRUE(e.CloneCursor(d));
    ASSERT_TRUE(d.SetIndexName(""));
    ASSERT_TRUE(d.DeleteIndex("Num"));
    EXPECT_TRUE(d.FindKey({5}));
}
