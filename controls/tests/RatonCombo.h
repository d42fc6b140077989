#pragma once
// Chooses a row of a combo with the mouse, as a user does: the combo is
// entered and clicked open, the pointer moves over the row of its pop-up list and
// clicks it, and the pop-up closes with the focus back on the combo.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

// The combo gets the focus by Tab and is clicked open; true when its list
// shows.
inline bool AbrirConRaton(QComboBox* combo) {
    combo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
    QApplication::processEvents();
    return combo->view() && combo->view()->isVisible();
}

// Esc typed into the open list; true when the list closed.
inline bool CerrarConEsc(QComboBox* combo) {
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QApplication::processEvents();
    QApplication::processEvents();
    return !combo->view()->isVisible();
}

inline bool ElegirConRaton(QComboBox* combo, int fila) {
    if (!AbrirConRaton(combo))
        return false;
    QAbstractItemView* lista = combo->view();
    const QModelIndex indice = lista->model()->index(fila, combo->modelColumn(), combo->rootModelIndex());
    lista->scrollTo(indice);
    const QPoint punto = lista->visualRect(indice).center();
    // The pop-up ignores a release that comes too soon after it opened.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseMove(lista->viewport(), punto);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, punto);
    QApplication::processEvents();
    QApplication::processEvents();
    return !lista->isVisible();
}
