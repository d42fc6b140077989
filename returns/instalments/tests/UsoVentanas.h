#pragma once
// How the window tests of the instalment returns drive a window as a user
// does: a field clicked, typed into and left with Tab, a button clicked,
// and the list previews the error lists open.

#include "bar/tests/CamposVentana.h"
#include "controls/EntradaQt.h"
#include "platform/Dialogos.h"
#include "reports/VentanaPreview.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace pruebas {

// The user clicks into a field, types and leaves it with Tab.
inline void Teclear(TEntrada* e, const QString& texto) {
    ASSERT_NE(e, nullptr);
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

// A return window opened on the day `hoy` and made the active window, as
// the factory shows it: its keys are proposed and read on the first
// activation.
template <class W> std::unique_ptr<W> AbrirActiva(QDate hoy) {
    auto w = std::make_unique<W>(nullptr, [hoy] { return hoy; });
    w->show();
    QApplication::setActiveWindow(w.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QApplication::processEvents();
    QApplication::processEvents();
    return w;
}

// The notices and progress windows shown, in order, as "aviso|<line 1>",
// "proceso|<text>" and "cerrar|".
inline QStringList AvisosYProcesos(const platform::DialogosGuion& d) {
    QStringList l;
    for (const platform::DialogosGuion::Llamada& c : d.llamadas())
        if (c.tipo == "aviso" || c.tipo == "proceso" || c.tipo == "cerrar")
            l << c.tipo + "|" + c.linea1;
    return l;
}

// The list previews shown.
inline int Previas() {
    int n = 0;
    for (QWidget* v : QApplication::topLevelWidgets())
        if (qobject_cast<TVentanaPreview_2015*>(v) && v->isVisible())
            ++n;
    return n;
}

inline void CerrarPrevias() {
    for (QWidget* v : QApplication::topLevelWidgets())
        if (qobject_cast<TVentanaPreview_2015*>(v))
            v->close();
}

// The file written is byte for byte the one expected.
inline void MismosBytes(const QString& esperado, const QString& escrito) {
    QFile a(esperado), b(escrito);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << esperado.toStdString();
    ASSERT_TRUE(b.open(QIODevice::ReadOnly)) << escrito.toStdString();
    EXPECT_EQ(b.readAll(), a.readAll());
}

} // namespace pruebas
