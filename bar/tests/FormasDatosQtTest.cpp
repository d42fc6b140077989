// Where a data window goes when it is first shown: its sub-window is placed
// in the main window's work area; the window keeps its place inside it.

#include "bar/FormasDatosQt.h"
#include "bar/FormasDatos.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

TEST(MostrarVentanaQt, TheSubWindowIsPlacedAndTheWindowStaysWhereItsFrameHoldsIt) {
    QMdiArea area;
    area.resize(1200, 700);
    area.show();
    auto* ventana = new QWidget;
    ventana->setObjectName("FPRUEBA");
    ventana->resize(600, 300);
    QMdiSubWindow* sub = area.addSubWindow(ventana);
    sub->show();
    QApplication::processEvents();
    const QPoint dentro = ventana->pos();

    MostrarVentana(ventana);

    EXPECT_EQ(ventana->pos(), dentro);
    EXPECT_EQ(sub->pos(), PosicionVentana(area.viewport()->width(), sub->width()));
}
