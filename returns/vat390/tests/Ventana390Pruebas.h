#pragma once
// What the widget tests of the windows of return 390 share: a box typed as
// the user does (focused, typed, left with Tab), a click on a widget, a
// window shown and active, and the rows of a table.

#include "bar/tests/CamposVentana.h"
#include "controls/EntradaQt.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace pruebas {

inline void Teclear(TEntrada* e, const QString& texto) {
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isVisible()) << e->objectName().toStdString();
    ASSERT_TRUE(e->isEnabled()) << e->objectName().toStdString();
    Enfocar(e);
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr) << e->objectName().toStdString();
    ASSERT_TRUE(e->isAncestorOf(foco)) << e->objectName().toStdString();
    TeclearYSalir(foco, texto);
}

inline void Pulsar(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QApplication::processEvents();
}

// The window shown, active, and past its first activation.
template <typename V> void MostrarActiva(V* w) {
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    QApplication::processEvents();
    QApplication::processEvents();
}

// The rows of table `fichero` of set 001.
inline int FilasTabla(const QString& conexion, int fichero) {
    QSqlQuery q(QSqlDatabase::database(conexion));
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM \"001%1\"").arg(fichero, 3, 10, QChar('0'))));
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace pruebas
