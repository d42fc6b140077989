#pragma once
// What the tests of the imports from the sibling products share: their
// tables made with TablaLibro, rows written through the data layer, and
// the boxes compared with a hand-computed list.

#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/tests/Motores.h"
#include "returns/vat390/Casillas390.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace pruebas {

// "PREFIX1:t" .. "PREFIX4:t".
inline QStringList Cuatro(const char* prefijo, char tipo = 'r') {
    QStringList l;
    for (int n = 1; n <= 4; ++n)
        l << QString("%1%2:%3").arg(QLatin1String(prefijo)).arg(n).arg(QChar(tipo));
    return l;
}

// Named values of a row.
using TValores390 = QList<QPair<const char*, QVariant>>;

inline void AltaHermana(int fichero, const QVariantList& claves, const TValores390& valores) {
    QStringList campos;
    QVariantList v;
    for (const auto& [c, x] : valores) {
        campos << QString::fromLatin1(c);
        v << x;
    }
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(fichero, claves, campos, v)) << fichero;
}

// Every box of the list holds its expected amount, 0 when not named.
inline void CompararCasillas(const TCasillas390& c, const QList<int>& lista, const QList<QPair<int, double>>& esperado) {
    QHash<int, double> e;
    for (const auto& [n, v] : esperado) {
        e[n] = v;
        EXPECT_TRUE(lista.contains(n)) << "box " << n << " is not among the boxes written";
    }
    for (int n : lista)
        EXPECT_DOUBLE_EQ(c.I(n), e.value(n)) << "box " << n;
}

} // namespace pruebas
