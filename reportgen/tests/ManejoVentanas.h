#pragma once
// Driving the report generator's windows as a user does: typing into a
// named field and leaving it with Tab, clicking a named button, ticking a
// check box with the space bar, taking a combo's item from its popup.

#include "reports/VentanaPreview.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <QTest>
#include <gtest/gtest.h>

namespace pruebas {

// The list preview on screen, if one is shown.
inline TVentanaPreview_2015* VistaPreviaAbierta() {
    TVentanaPreview_2015* v = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "VentanaPreview" && w->isVisible())
            v = qobject_cast<TVentanaPreview_2015*>(w);
    return v;
}

template <typename W> W* hijo(QWidget* w, const QString& nombre) {
    W* c = w->findChild<W*>(nombre);
    EXPECT_NE(c, nullptr) << nombre.toStdString();
    return c;
}

inline void escribir(QWidget* w, const QString& nombre, const QString& texto) {
    auto* e = hijo<QLineEdit>(w, nombre);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Tab);
}

inline void pulsar(QWidget* w, const QString& nombre) { QTest::mouseClick(hijo<QPushButton>(w, nombre), Qt::LeftButton); }

inline void marcar(QWidget* w, const QString& nombre) {
    auto* c = hijo<QCheckBox>(w, nombre);
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Space);
}

// Opens the combo's popup and clicks the item with that text.
// `queda`: the combo is expected to keep the choice (a handler may refuse it).
inline void elegir(QWidget* w, const QString& nombre, const QString& texto, bool queda = true) {
    auto* c = hijo<QComboBox>(w, nombre);
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    QTest::mouseClick(c, Qt::LeftButton);
    QAbstractItemView* v = c->view();
    ASSERT_TRUE(QTest::qWaitFor([v] { return v->isVisible(); }));
    // The user moves to the item with the arrow keys and takes it with Return.
    const int actual = v->currentIndex().row();
    for (int k = actual; k < i; ++k)
        QTest::keyClick(v, Qt::Key_Down);
    for (int k = actual; k > i; --k)
        QTest::keyClick(v, Qt::Key_Up);
    QTest::keyClick(v, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([v] { return !v->isVisible(); })) << texto.toStdString();
    if (queda) {
        EXPECT_EQ(c->currentText(), texto);
    }
}

// Double-clicks the tree node with that text.
inline void elegirNodo(QWidget* w, const QString& texto) {
    QTreeWidget* t = nullptr;
    for (QTreeWidget* x : w->findChildren<QTreeWidget*>("ListaCampos"))
        if (x->isVisible())
            t = x;
    ASSERT_NE(t, nullptr);
    const auto items = t->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(items.isEmpty()) << texto.toStdString();
    t->scrollToItem(items.first());
    const QPoint p = t->visualItemRect(items.first()).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
}

// Types at the end of a line.
inline void alFinal(QWidget* w, const QString& nombre, const QString& texto) {
    auto* e = hijo<QLineEdit>(w, nombre);
    e->setFocus();
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClicks(e, texto);
}

// Runs `pasos` on the modal dialog the click opens.
inline void enDialogo(QWidget* w, const QString& boton, const std::function<void(QDialog*)>& pasos) {
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        visto = true;
        dlg->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
        pasos(dlg);
        if (dlg->isVisible())
            dlg->reject();
    });
    pulsar(w, boton);
    EXPECT_TRUE(visto) << boton.toStdString();
}

} // namespace pruebas
