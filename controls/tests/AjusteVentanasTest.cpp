#include "controls/AjusteVentanas.h"

#include <QTabBar>
#include <QTabWidget>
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
