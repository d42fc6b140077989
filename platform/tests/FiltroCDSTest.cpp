// Filter expressions of the in-memory datasets under hostile texts: deep
// nesting is refused with a clear message, long lists still work, nothing
// crashes.

#include "platform/FiltroCDS.h"

#include <gtest/gtest.h>

namespace {

using platform::ExpresionFiltro;

int Indice(const QString& nombre) { return nombre == "A" ? 0 : nombre == "B" ? 1 : -1; }

QVariant Fila(int i) { return i == 0 ? QVariant(7) : QVariant(QStringLiteral("x")); }

struct Resultado {
    bool leido = false;
    QString error;
    bool cumple = false;
};

Resultado Leer(const QString& texto) {
    ExpresionFiltro e;
    Resultado r;
    r.leido = e.Analizar(texto, Indice, &r.error);
    if (r.leido)
        r.cumple = e.Evaluar(Fila, 0);
    return r;
}

} // namespace

TEST(FiltroHostil, ElAnidamientoProfundoSeRechaza) {
    const QString casos[] = {
        QString(10000, '(') + "A=7" + QString(10000, ')'),
        QString(200000, '-') + "7=A",
        QString("NOT ").repeated(100000) + "A=7",
        "A=" + QString("UPPER(").repeated(50000) + "'x'" + QString(50000, ')'),
        QString(10 * 1024 * 1024, '('),
        "A=" + QString("1+").repeated(1000000) + "1",
    };
    for (const QString& t : casos) {
        const Resultado r = Leer(t);
        EXPECT_FALSE(r.leido) << t.left(40).toStdString();
        EXPECT_TRUE(r.error.contains("anida demasiados niveles")) << r.error.toStdString();
    }
}

TEST(FiltroHostil, LasListasLargasYLosTextosGrandesSeLeen) {
    // A million OR items: one level of the tree, evaluated without recursion.
    QString o = QString("A=1 OR ").repeated(1000000) + "A=7";
    Resultado r = Leer(o);
    EXPECT_TRUE(r.leido) << r.error.toStdString();
    EXPECT_TRUE(r.cumple);
    r = Leer(QString("A=7 AND ").repeated(1000000) + "B='y'");
    EXPECT_TRUE(r.leido) << r.error.toStdString();
    EXPECT_FALSE(r.cumple);
    // A 10 MB literal.
    r = Leer("B='" + QString(10 * 1024 * 1024, 'x') + "'");
    EXPECT_TRUE(r.leido);
    EXPECT_FALSE(r.cumple);
    // Nesting within the limit still reads.
    r = Leer(QString(150, '(') + "A=7" + QString(150, ')') + " AND " + QString(21, '-') + "7=-7");
    EXPECT_TRUE(r.leido) << r.error.toStdString();
    EXPECT_TRUE(r.cumple);
}
