#pragma once
// Choosing in an option list as a user does, shared by the window tests.

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace pruebas {

// Chooses item `i` of the list in its pop-up: the user opens it with the
// mouse, moves to the item with the arrow keys and takes it with Return.
inline void ElegirEnLista(QComboBox* c, int i) {
    QTest::mouseClick(c, Qt::LeftButton);
    QAbstractItemView* v = c->view();
    ASSERT_TRUE(QTest::qWaitFor([v] { return v->isVisible(); }));
    for (int k = v->currentIndex().row(); k < i; ++k)
        QTest::keyClick(v, Qt::Key_Down);
    QTest::keyClick(v, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([v] { return !v->isVisible(); }));
}

} // namespace pruebas
