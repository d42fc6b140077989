#pragma once
// What the road tests of the informative windows share: typing where the
// focus is, F1, and where the focus is.

#include "bar/BarraQt.h"
#include "controls/EntradaQt.h"
#include "controls/PanelesQt.h"
#include "controls/Tabla.h"
#include "controls/VentanasBusqueda.h"

#include <QHeaderView>

#include <QLabel>
#include <QToolButton>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace pruebas {

// Typed where the focus is and left with Tab.
inline void EscribirYSalir(const QString& texto) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    QTest::keyClicks(f, texto);
    QTest::keyClick(f, Qt::Key_Tab);
    QApplication::processEvents();
}

inline void PulsarTab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}

inline void PulsarF1() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QApplication::processEvents();
    QApplication::processEvents();
}

// The labels of the output strip's rows that are shown, top to bottom.
inline QStringList FilasTira(const TBarraListados* tira) {
    QStringList filas;
    for (int i = 1; i <= 5; ++i)
        if (tira->Paneles[size_t(i)]->isVisible())
            filas << tira->Etiquetas[size_t(i)]->text();
    return filas;
}

// The bar's print button clicked with the mouse: the strip it opens, or
// null when none opened.
inline TBarraListados* AbrirTira(TBarra& barra, int boton) {
    QToolButton* b = barra.Iconos[size_t(boton)];
    if (!b || !b->isVisible() || !b->isEnabled())
        return nullptr;
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    QApplication::processEvents();
    TBarraListados* tira = barra.BarraListar();
    return tira && tira->isVisible() ? tira : nullptr;
}

// A row of the open strip clicked by its label.
inline void ElegirEnTira(TBarraListados* tira, const QString& etiqueta) {
    ASSERT_NE(tira, nullptr);
    for (int i = 1; i <= 5; ++i)
        if (QLabel* l = tira->Etiquetas[size_t(i)]; l && l->isVisible() && l->text() == etiqueta) {
            QTest::mouseClick(l, Qt::LeftButton, {}, l->rect().center());
            QApplication::processEvents();
            return;
        }
    FAIL() << "no row " << etiqueta.toStdString();
}

inline bool FocoEn(const TEntrada* e) { return e && e->isAncestorOf(QApplication::focusWidget()); }

// Row `fila` of the grid shows each text whole in its column (drawn bold,
// within the cell's margins of 2 and 3 points), under its whole title.
inline void ComprobarCeldasEnteras(TTabla* tabla, int fila,
                                   const QList<std::pair<int, QString>>& celdas) {
    QFont negrita = tabla->font();
    negrita.setBold(true);
    const QFontMetrics m(negrita);
    for (const auto& [columna, texto] : celdas) {
        EXPECT_EQ(tabla->TextoCelda(tabla->model()->index(fila, columna)).trimmed(), texto)
            << columna;
        EXPECT_GE(tabla->columnWidth(columna) - 5, m.horizontalAdvance(texto))
            << columna << ": " << texto.toStdString();
        EXPECT_GE(tabla->columnWidth(columna), tabla->horizontalHeader()->sectionSizeHint(columna))
            << columna;
    }
}

// The box holds `texto` and, the caret at its end, shows its first
// character too: nothing of it is scrolled out of view.
inline void ComprobarCajaEntera(TEntrada* e, const QString& texto) {
    QLineEdit* l = e->Edicion;
    ASSERT_EQ(l->text(), texto);
    l->end(false);
    l->repaint(); // where the text scrolls to is settled as it is drawn
    EXPECT_EQ(l->cursorPositionAt(QPoint(1, l->height() / 2)), 0)
        << e->objectName().toStdString() << ": " << l->width() << " points for "
        << texto.toStdString();
}

} // namespace pruebas
