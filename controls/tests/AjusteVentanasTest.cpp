#include "controls/AjusteVentanas.h"

#include <QTabBar>
#include <QTabWidget>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TMarcoPrincipal Marco() {
    TMarcoPrincipal m;
    m.Ribbon = true;
    m.AlturaRibbon = 100;
    m.AlturaAreaTrabajo = 1000;
    return m;
}

} // namespace

TEST(AjusteVentanas, SinRejilla) {
    QWidget form;
    form.resize(400, 300);
    EXPECT_EQ(AjustarFormulario(&form, QString(), false, Marco()), 865);
    EXPECT_EQ(form.height(), 865);
}

TEST(AjusteVentanas, LaPrimeraRejillaOLaNombrada) {
    QWidget form;
    form.resize(400, 600);
    auto* primera = new QTableView(&form);
    primera->setGeometry(0, 0, 400, 300);
    auto* otra = new QTableView(&form);
    otra->setObjectName("Tabla2");
    otra->setGeometry(0, 300, 400, 200);

    const TMedidasFormulario m = MedidasFormulario(&form, QString(), false, Marco());
    EXPECT_TRUE(m.HayRejilla);
    EXPECT_EQ(m.AlturaRejilla, 300);
    EXPECT_EQ(MedidasFormulario(&form, "Tabla2", false, Marco()).AlturaRejilla, 200);
    EXPECT_FALSE(MedidasFormulario(&form, "NoExiste", false, Marco()).HayRejilla);

    EXPECT_EQ(AjustarFormulario(&form, QString(), false, Marco()), 861);
    EXPECT_EQ(form.height(), 861);
}

TEST(AjusteVentanas, CuadernoConPestanasAbajo) {
    QWidget form;
    form.resize(400, 600);
    auto* cuaderno = new QTabWidget(&form);
    cuaderno->setObjectName("Cuaderno");
    cuaderno->setTabPosition(QTabWidget::South);
    cuaderno->addTab(new QWidget, "Uno");
    auto* tabla = new QTableView(&form);
    tabla->setGeometry(0, 0, 400, 300);
    cuaderno->tabBar()->setFixedHeight(20);

    TMedidasFormulario m = MedidasFormulario(&form, QString(), true, Marco());
    EXPECT_TRUE(m.HayCuaderno);
    EXPECT_EQ(m.AlturaPestanas, 20);
    EXPECT_EQ(AjustarFormulario(&form, QString(), true, Marco()), 860);

    cuaderno->tabBar()->setFixedHeight(0);
    form.resize(400, 600);
    EXPECT_EQ(AjustarFormulario(&form, QString(), true, Marco()), 862);
    EXPECT_EQ(cuaderno->tabBar()->height(), 1);

    cuaderno->setTabPosition(QTabWidget::North);
    EXPECT_FALSE(MedidasFormulario(&form, QString(), true, Marco()).HayCuaderno);
}

// A window that fits itself to the work area (a return window) gets exactly
// the height there is, with no grid, and with a grid that does not grow.
TEST(AjusteVentanas, UnaVentanaQueSeAjustaAlAreaTomaTodaSuAltura) {
    for (const bool rejilla : {false, true}) {
        SCOPED_TRACE(rejilla);
        QMdiArea area;
        area.resize(1000, 850);
        area.show();
        auto* form = new QWidget;
        form->resize(780, 640);
        form->setProperty(kAjustarAlArea, true);
        if (rejilla)
            (new QTableView(form))->setGeometry(0, 40, 500, 200); // placed, not laid out
        QMdiSubWindow* sub = area.addSubWindow(form);
        sub->show();
        sub->resize(780, 640 + sub->height() - form->height());
        QCoreApplication::processEvents();
        const int viewport = area.viewport()->height();
        AjustarSubventana(form, sub, viewport);
        QCoreApplication::processEvents();
        EXPECT_LE(sub->geometry().bottom(), viewport);
        if (rejilla)
            EXPECT_GT(sub->height(), viewport - 18);
        else
            EXPECT_EQ(sub->height(), viewport);
    }
}

// In the main window's area: a window with a grid takes the height there is
// with its grid on a whole row; a small one without a grid keeps its height;
// one too tall for the area is brought into it.
TEST(AjusteVentanas, SubventanasDelAreaPrincipal) {
    const struct {
        int areaAlto;
        bool rejilla;
        int formAlto;
        bool crece; // takes (about) the whole area
    } casos[] = {
        {600, true, 300, true},   // 1024 x 768 below the ribbon
        {900, true, 300, true},   // 1920 x 1080
        {600, false, 200, false}, // a small tool window stays
        {600, false, 900, true},  // too tall: brought into the area
        {601, true, 300, false},  // a grid that does not grow: the window stays
    };
    for (const auto& c : casos) {
        QMdiArea area;
        area.resize(1000, c.areaAlto);
        area.show();
        auto* form = new QWidget;
        form->resize(500, c.formAlto);
        QTableView* tabla = nullptr;
        if (c.rejilla && c.areaAlto == 601) {
            tabla = new QTableView(form);
            tabla->setGeometry(0, 40, 500, 200); // placed, not laid out
        } else if (c.rejilla) {
            auto* l = new QVBoxLayout(form);
            l->setContentsMargins(0, 40, 0, 0); // a header of entry fields above the grid
            tabla = new QTableView(form);
            l->addWidget(tabla);
        }
        QMdiSubWindow* sub = area.addSubWindow(form);
        sub->show();
        // The window as it opens, its own height inside the frame.
        sub->resize(500, c.formAlto + sub->height() - form->height());
        QCoreApplication::processEvents();
        const int viewport = area.viewport()->height();
        const int alto = AjustarSubventana(form, sub, viewport);
        QCoreApplication::processEvents();
        SCOPED_TRACE(QString("area %1, form %2, viewport %3, sub %4, form now %5")
                         .arg(c.areaAlto).arg(c.formAlto).arg(viewport).arg(sub->height()).arg(alto)
                         .toStdString());
        EXPECT_LE(sub->geometry().bottom(), viewport);
        if (c.crece)
            EXPECT_GT(sub->height(), viewport - 18 - 1);
        else
            EXPECT_EQ(alto, c.formAlto);
        if (tabla && c.crece)
            EXPECT_EQ((tabla->height() - 21) % 18, 0) << tabla->height();
    }
}
