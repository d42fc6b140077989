#pragma once
// What the tests that walk a user's road share: the program's own message
// windows shown and answered by clicking their buttons, and a window opened
// inside a main window as the program opens its windows (a sub-window of
// its area), which can lose the keyboard to another window.

#include "bar/ServicioDialogosQt.h"
#include "bar/VentanasMensaje.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace pruebas {

// While it lives the real message windows are shown; each one is answered
// by a click on its button: a notice on "OK", a question on the next answer
// of Respuestas ("Sí" or "No"; when none is left, on the highlighted one).
// Vistos keeps the first line of every window, questions marked "?".
class TDialogosReales {
public:
    TDialogosReales() : anterior_(platform::instalarDialogos(&real_)) {
        QObject::connect(&reloj_, &QTimer::timeout, [this] { Responder(); });
        reloj_.start(15);
    }
    ~TDialogosReales() {
        reloj_.stop();
        platform::instalarDialogos(anterior_);
    }
    TDialogosReales(const TDialogosReales&) = delete;
    TDialogosReales& operator=(const TDialogosReales&) = delete;

    QStringList Respuestas;
    QStringList Vistos;
    // The notices and the questions seen, each with its two lines
    // ("line 1|line 2").
    QStringList Textos, Preguntas;
    void Limpiar() {
        Vistos.clear();
        Textos.clear();
        Preguntas.clear();
    }
    // The notices seen (first lines), without the questions.
    QStringList Avisos() const {
        QStringList a;
        for (const QString& v : Vistos)
            if (!v.startsWith('?'))
                a << v;
        return a;
    }

private:
    static QString Lineas(const QLabel* a, const QLabel* b) {
        return a->text().trimmed() + "|" + b->text().trimmed();
    }
    static void Pulsar(QWidget* boton) {
        QTest::mouseClick(boton, Qt::LeftButton, {}, boton->rect().center());
    }
    void Responder() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible() || m == atendida_)
            return;
        if (auto* a = qobject_cast<TVentanaAviso2*>(m)) {
            atendida_ = m;
            Vistos << a->EtiquetaMensaje1->text();
            Textos << Lineas(a->EtiquetaMensaje1, a->EtiquetaMensaje2);
            Pulsar(a->BotonOK);
        } else if (auto* c = qobject_cast<TVentanaConfirmar*>(m)) {
            atendida_ = m;
            Vistos << "?" + c->EtiquetaMensaje1->text();
            Preguntas << Lineas(c->EtiquetaMensaje1, c->EtiquetaMensaje2);
            const bool si = Respuestas.isEmpty() ? c->EsBotonSI() : Respuestas.takeFirst() == QString::fromUtf8("Sí");
            Pulsar(si ? (c->EsBotonSI() ? c->BotonSIActivo : c->BotonSI)
                      : (c->EsBotonSI() ? c->BotonNo : c->BotonNOActivo));
        }
    }

    TServicioDialogosQt real_;
    platform::ServicioDialogos* anterior_;
    QTimer reloj_;
    QPointer<QWidget> atendida_;
};

// A main window with its area of child windows; Abrir puts a window in it
// as a sub-window, shows it and waits until the main window is active and
// the child's first activation has run.
class TPrincipalPrueba {
public:
    TPrincipalPrueba() {
        Principal.setObjectName("PrincipalPrueba");
        Area = new QMdiArea(&Principal);
        Principal.setCentralWidget(Area);
        Principal.resize(1300, 900);
        Principal.show();
        Principal.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Principal));
    }
    template <typename W> W* Abrir(W* ventana) {
        QMdiSubWindow* s = Area->addSubWindow(ventana);
        s->setAttribute(Qt::WA_DeleteOnClose);
        ventana->show();
        Area->setActiveSubWindow(s);
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        return ventana;
    }
    // Another window takes the keyboard: the main window stays on screen
    // without it, as when the user has been in another program.
    void OtraVentanaActiva() {
        Otra.resize(200, 100);
        Otra.show();
        Otra.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Otra));
        QApplication::processEvents();
    }
    void Activar() {
        Principal.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Principal));
        QApplication::processEvents();
    }

    QMainWindow Principal;
    QMdiArea* Area = nullptr;
    QWidget Otra;
};

// What the user sees, saved as `nombre` when QBX_CAPTURAS names a folder.
inline void Capturar(QWidget* w, const QString& nombre) {
    if (const QString dir = qEnvironmentVariable("QBX_CAPTURAS"); !dir.isEmpty()) {
        QApplication::processEvents();
        w->grab().save(QDir(dir).filePath(nombre));
    }
}

// Tab pressed `pasos` times from the focused control: each press goes to
// the nearest control to the right on the same line of the screen, and
// only when there is none to a line below.
inline void TabEnOrdenDePantalla(int pasos) {
    for (int i = 0; i < pasos; ++i) {
        QWidget* desde = QApplication::focusWidget();
        ASSERT_NE(desde, nullptr);
        // Places on the page the control is on: a scrolled page moves under
        // the window as the focus goes through it.
        QWidget* ventana = desde->window();
        for (QWidget* p = desde->parentWidget(); p && p != desde->window(); p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
                area && area->widget() == p) {
                ventana = p;
                break;
            }
        auto sitio = [ventana](QWidget* w) { return QRect(w->mapTo(ventana, QPoint(0, 0)), w->size()); };
        const QRect a = sitio(desde);
        QWidget* derecha = nullptr;
        for (QWidget* w : ventana->findChildren<QWidget*>()) {
            if (w->window() != desde->window())
                continue;
            if (w == desde || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
                w->focusProxy())
                continue;
            const QRect r = sitio(w);
            if (r.center().y() >= a.top() && r.center().y() <= a.bottom() && r.left() > a.left() &&
                (!derecha || r.left() < sitio(derecha).left()))
                derecha = w;
        }
        QTest::keyClick(desde, Qt::Key_Tab);
        QApplication::processEvents();
        QWidget* hasta = QApplication::focusWidget();
        ASSERT_NE(hasta, nullptr);
        if (ventana != hasta->window() && !ventana->isAncestorOf(hasta))
            return; // off the page
        const QRect b = sitio(hasta);
        if (derecha)
            EXPECT_EQ(hasta, derecha) << "Tab " << i << " from " << desde->parentWidget()->objectName().toStdString()
                                      << " went to " << hasta->parentWidget()->objectName().toStdString()
                                      << " instead of " << derecha->parentWidget()->objectName().toStdString();
        else
            EXPECT_GE(b.center().y(), a.bottom()) << "Tab " << i << " from "
                                                  << desde->parentWidget()->objectName().toStdString() << " went up to "
                                                  << hasta->parentWidget()->objectName().toStdString() << " ("
                                                  << a.top() << "-" << a.bottom() << " to " << b.top() << "-"
                                                  << b.bottom() << ")";
    }
}

} // namespace pruebas
