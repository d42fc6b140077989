// The hint pause: a tooltip shown by the program stays 10 seconds on
// screen, a long text too (Qt alone keeps one of 300 characters about 18
// seconds), and a widget that asks for its own time keeps it.

#include "controls/PausaAyudas.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

void PedirAyuda(QWidget& w) {
    QHelpEvent e(QEvent::ToolTip, QPoint(5, 5), w.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&w, &e);
}

TEST(PausaAyudas, UnaAyudaLargaSeOcultaALosDiezSegundos) {
    TPausaAyudas::Instalar();
    TPausaAyudas::Instalar(); // once only
    EXPECT_EQ(qApp->findChildren<TPausaAyudas*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    QLabel w("campo");
    w.setToolTip(QString(300, QChar('a')));
    w.resize(100, 30);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    PedirAyuda(w);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), w.toolTip());
    QTest::qWait(9000);
    EXPECT_TRUE(QToolTip::isVisible());
    QTest::qWait(1500);
    EXPECT_FALSE(QToolTip::isVisible());

    // A widget's own time stands: 1 second.
    w.setToolTipDuration(1000);
    PedirAyuda(w);
    EXPECT_TRUE(QToolTip::isVisible());
    QTest::qWait(1500);
    EXPECT_FALSE(QToolTip::isVisible());
}

} // namespace
