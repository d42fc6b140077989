#pragma once
// What the window tests of return 390 share: typing into a box as a user
// does and clicking a button.

#include "bar/tests/CamposVentana.h"
#include "controls/EntradaQt.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace pruebas {

// The focus moved into the box, the text typed and the box left with Tab.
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

} // namespace pruebas
