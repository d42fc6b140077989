#pragma once
// Answers a modal window once it is really up. A fixed short timer fires in
// whatever event loop runs first, which on a loaded machine can be the one
// before the window shows: the window then waits for an answer that never
// comes. This looks every few milliseconds until a visible window of the
// type is the active modal one (10 s at most) and runs the step on it.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace pruebas {

template <class V>
void AlAbrirseModal(std::function<void(V*)> paso, int esperaMs = 10000) {
    auto* reloj = new QTimer;
    auto restante = std::make_shared<int>(esperaMs / 10);
    QObject::connect(reloj, &QTimer::timeout, [reloj, restante, paso] {
        auto* v = qobject_cast<V*>(QApplication::activeModalWidget());
        if (v && v->isVisible()) {
            reloj->stop();
            reloj->deleteLater();
            paso(v);
            return;
        }
        if (--*restante > 0)
            return;
        reloj->stop();
        reloj->deleteLater();
        ADD_FAILURE() << "the modal window never opened";
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
    });
    reloj->start(10);
}

} // namespace pruebas
