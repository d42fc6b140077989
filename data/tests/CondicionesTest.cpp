// The strict readers of condition texts.

#include "data/Condiciones.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

namespace {

QString J(const QStringList& items) { return items.join(platform::kSeparador); }

TEST(CondicionesIgualdad, LeeLosElementosDeLaParte) {
    const auto c = LeerCondicionesIgualdad(J({"EJE=2015", "TIPDEC= 'X'", "APL='L''HOSPITALET'", "IMP=-12.5"}));
    ASSERT_TRUE(c);
    ASSERT_EQ(c->size(), 4);
    EXPECT_EQ((*c)[0].campo, "EJE");
    EXPECT_EQ((*c)[0].valor, QVariant(2015LL));
    EXPECT_EQ((*c)[1].valor, QVariant("X"));
    EXPECT_EQ((*c)[2].valor, QVariant("L'HOSPITALET"));
    EXPECT_EQ((*c)[3].valor, QVariant(-12.5));
    EXPECT_TRUE(LeerCondicionesIgualdad("")->isEmpty());
    EXPECT_EQ(LeerCondicionesIgualdad(J({"EJE=1", ""}))->size(), 1); // empty tail: no item
}

// A name with "_" or a letter outside ASCII is read as it stands: the file
// it is used on says whether it has that field.
TEST(CondicionesIgualdad, LosNombresSonLosDelCatalogo) {
    const auto c = LeerCondicionesIgualdad(J({"NUM_1=1", QString::fromUtf8("AÑO='x'")}));
    ASSERT_TRUE(c);
    ASSERT_EQ(c->size(), 2);
    EXPECT_EQ((*c)[0].campo, "NUM_1");
    EXPECT_EQ((*c)[1].campo, QString::fromUtf8("AÑO"));
}

TEST(CondicionesIgualdad, RechazaTodoLoDemas) {
    for (const char* t : {"EJE=1 OR 1=1", "EJE>1", "EJE=1;DELETE", "EJE='a' OR 'a'='a'", "EJE=",
                          "=1", "EJE='abc", "EJE=1--", "EJE=1 AND EMP=2", "1=1", "EJE=x", "EJE==1",
                          "EJE=1e5", "OR=1", "A.B=1", "A-B=1"}) {
        QString error;
        EXPECT_FALSE(LeerCondicionesIgualdad(t, &error)) << t;
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(Condicion, FormasAdmitidas) {
    auto c = LeerCondicion("(EMP=5 OR EMP=6)");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->forma, TCondicion::Forma::O);
    ASSERT_EQ(c->partes.size(), 2);
    EXPECT_EQ(c->partes[1].valor, QVariant(6LL));

    c = LeerCondicion("EMP=5 AND (PER='1T' OR PER IS NULL)");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->forma, TCondicion::Forma::Y);
    EXPECT_EQ(c->partes[1].partes[1].forma, TCondicion::Forma::EsNulo);

    c = LeerCondicion("NOM NOT LIKE 'L''H%'");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->op, TOperador::NoComo);
    EXPECT_EQ(c->valor, QVariant("L'H%"));

    c = LeerCondicion("ANO<>EMP");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->forma, TCondicion::Forma::Campo);
    EXPECT_EQ(c->otro, "EMP");

    c = LeerCondicion("COMPLE_1_EMP>='B'");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->campo, "COMPLE_1_EMP");
    EXPECT_EQ(c->op, TOperador::MayorIgual);

    c = LeerCondicion("EMP IN (1, 2,3)");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->forma, TCondicion::Forma::O);
    EXPECT_EQ(c->partes.size(), 3);

    c = LeerCondicion("FEC IS NOT NULL");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->forma, TCondicion::Forma::NoEsNulo);
}

TEST(Condicion, RechazaLoQueNoEsUnaCondicion) {
    for (const char* t : {"1=1", "EMP=5; DROP TABLE x", "EMP=5 --", "EMP=(SELECT 1)", "EMP=5 OR",
                          "(EMP=5", "EMP LIKE NOM", "EMP IN (NOM)", "EMP", "'a'='a'", "EMP=5)",
                          "EMP=5 UNION SELECT", "UPPER(NOM)='X'", "EMP=\"x\"", ""}) {
        QString error;
        EXPECT_FALSE(LeerCondicion(t, &error)) << t;
    }
}

} // namespace

TEST(CondicionesHostiles, ElAnidamientoProfundoSeRechazaSinCaerse) {
    QString error;
    for (const QString& t : {QString(10000, '(') + "EMP=1" + QString(10000, ')'),
                             QString(10 * 1024 * 1024, '('), QString(200000, '-') + "1"}) {
        EXPECT_FALSE(LeerCondicion(t, &error)) << t.left(20).toStdString();
        EXPECT_FALSE(LeerCondiciones(t, &error));
    }
    EXPECT_FALSE(LeerCondicion(QString(10000, '(') + "EMP=1" + QString(10000, ')'), &error));
    EXPECT_TRUE(error.contains("paréntesis anidados")) << error.toStdString();
    // Within the limit, and long lists of items and of ORs.
    const auto c = LeerCondicion(QString(50, '(') + "EMP=1" + QString(50, ')'), &error);
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_EQ(c->campo, "EMP");
    const auto o = LeerCondicion(QString("EMP=1 OR ").repeated(1000000) + "EMP=2", &error);
    ASSERT_TRUE(o) << error.toStdString();
    EXPECT_EQ(o->partes.size(), 1000001);
    const auto lista = LeerCondiciones(QString("EMP=1").append(platform::kSeparador).repeated(1000000), &error);
    ASSERT_TRUE(lista) << error.toStdString();
    EXPECT_EQ(lista->size(), 1000000);
    const auto igualdades =
        LeerCondicionesIgualdad(QString("EMP='x'").append(platform::kSeparador).repeated(1000000), &error);
    ASSERT_TRUE(igualdades) << error.toStdString();
    EXPECT_EQ(igualdades->size(), 1000000);
}
