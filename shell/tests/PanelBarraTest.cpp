#include "shell/LogicaPanelBarra.h"
#include "shell/PanelBarra.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(PanelBarra, FuncionesDeLasOpciones) {
    EXPECT_EQ(FuncionOpcion(TTipoBarra::tbListados, 1), 21);
    EXPECT_EQ(FuncionOpcion(TTipoBarra::tbListados, 4), 25);
    EXPECT_EQ(FuncionOpcion(TTipoBarra::tbListados, 5), 24);
    EXPECT_EQ(FuncionOpcion(TTipoBarra::tbConfigurable, 2), 22);
    EXPECT_EQ(FuncionOpcion(TTipoBarra::tbSinBarra, 1), 0);

    // Options 1 and 3 set, 2 empty: they are numbered 1 and 2.
    std::array<TOpcionConfigurable, 5> o{};
    o[0].Texto = "Fichero";
    o[2].NumIcono = 12;
    const QList<TOpcionBarra> c = OpcionesConfigurables(o);
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(FuncionOpcion(TTipoBarra::tbConfigurable, c[0].Indice), 21);
    EXPECT_EQ(FuncionOpcion(TTipoBarra::tbConfigurable, c[1].Indice), 22);

    const auto l = OpcionesListado({false, true, false, false, false}, true);
    EXPECT_FALSE(l[1].Visible);
    EXPECT_EQ(l[3].Texto, "Fichero OpenOffice");
    EXPECT_EQ(l[3].NumIcono, 388);

    EXPECT_EQ(IzquierdaBarra(500, 160, 400), 340);
    EXPECT_EQ(IzquierdaBarra(500, 160, 100), 100);
    EXPECT_EQ(LineasTitulo("Listados|Modelo"), (std::array<QString, 2>{"Listados", "Modelo"}));
}

TEST(PanelBarra, ZonaQueMantieneLaBarraAbierta) {
    const QRect panel(100, 100, 120, 36);
    const QRect barra(100, 139, 160, 180);
    EXPECT_TRUE(BarraSigueAbierta(panel, barra, {150, 120}));  // on the panel
    EXPECT_TRUE(BarraSigueAbierta(panel, barra, {150, 200}));  // in the bar
    EXPECT_FALSE(BarraSigueAbierta(panel, barra, {240, 120})); // beside the panel
    EXPECT_FALSE(BarraSigueAbierta(panel, barra, {150, 400})); // below the bar
    EXPECT_FALSE(BarraSigueAbierta(panel, barra, {100, 200})); // the left edge itself
}

TEST(PanelBarra, UnaBarraSeCierraConUnClicFuera) {
    QWidget formulario;
    formulario.resize(600, 400);
    auto* panel = new TPanelBarra(&formulario);
    panel->setObjectName("PanelListados");
    panel->setTitulo("Listados");
    panel->setTipoBarra(TTipoBarra::tbListados);
    panel->Ocultas = {false, false, false, false, false};
    panel->move(20, 10);
    auto* otro = new QWidget(&formulario);
    otro->setGeometry(300, 300, 100, 50);
    formulario.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&formulario));

    QList<int> funciones;
    panel->OnBotonPulsado = [&](TPanelBarra*, int f) { funciones << f; };
    panel->PulsarPanel();
    TBarraConfigurable* b = TBarraConfigurable::Abierta();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->NOpciones, 5);
    EXPECT_EQ(b->height(), 5 * 35 + 5);
    EXPECT_EQ(b->y(), 10 + 39);

    // A click on the panel's own strip keeps it; a click elsewhere closes it.
    QTest::mouseMove(panel, QPoint(10, 10));
    EXPECT_EQ(TBarraConfigurable::Abierta(), b);
    // Clicking the panel whose bar is open (the mouse opened it on the way
    // in) leaves a bar open.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(10, 10));
    b = TBarraConfigurable::Abierta();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->PanelBarra(), panel);
    QTest::mousePress(otro, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(TBarraConfigurable::Abierta(), nullptr);

    // A click on an option chooses it (the printer) and closes the bar.
    panel->PulsarPanel();
    b = TBarraConfigurable::Abierta();
    ASSERT_NE(b, nullptr);
    QWidget* impresora = b->Opciones()[1];
    QTest::mousePress(impresora, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(funciones, QList<int>{22});
    EXPECT_EQ(TBarraConfigurable::Abierta(), nullptr);

    // OnChequear's veto keeps the bar open and fires nothing.
    panel->OnChequear = [](TPanelBarra*, bool& noSeguir) { noSeguir = true; };
    panel->PulsarPanel();
    b = TBarraConfigurable::Abierta();
    ASSERT_NE(b, nullptr);
    panel->PulsarOpcionBarra(1);
    EXPECT_EQ(funciones, QList<int>{22});
    EXPECT_EQ(TBarraConfigurable::Abierta(), b);
    TBarraConfigurable::Cerrar();
}

TEST(PanelBarra, TiposDePanel) {
    QWidget formulario;
    formulario.resize(300, 200);
    TPanelBarra p(&formulario);
    p.setTipoBarra(TTipoBarra::tbListados);
    p.Ocultas.fill(true);
    p.AbrirBarraConfigurable();
    ASSERT_NE(TBarraConfigurable::Abierta(), nullptr);
    EXPECT_EQ(TBarraConfigurable::Abierta()->height(), 5); // all outputs hidden
    TBarraConfigurable::Cerrar();

    p.setTextoOpcion(1, "Borrador");
    EXPECT_EQ(p.TipoBarra(), TTipoBarra::tbConfigurable);

    TPanelBarra plano(&formulario);
    int pulsado = -1;
    plano.OnBotonPulsado = [&](TPanelBarra*, int f) { pulsado = f; };
    plano.PulsarPanel();
    EXPECT_EQ(pulsado, 0);
    EXPECT_EQ(TBarraConfigurable::Abierta(), nullptr);

    // Near the right edge the bar opens flush with the form's edge.
    TPanelBarra derecha(&formulario);
    derecha.setTipoBarra(TTipoBarra::tbListados);
    derecha.Ocultas.fill(false);
    derecha.move(250, 0);
    derecha.AbrirBarraConfigurable();
    ASSERT_NE(TBarraConfigurable::Abierta(), nullptr);
    EXPECT_EQ(TBarraConfigurable::Abierta()->x() + TBarraConfigurable::Abierta()->width(), 300);
    TBarraConfigurable::Cerrar();
}

TEST(PanelBarra, TituloEnUnaODosLineasYPosicion) {
    QWidget formulario;
    TPanelBarra p(&formulario);
    p.setTitulo("Listados|Modelo");
    EXPECT_EQ(p.Etiqueta1()->text(), "Listados");
    EXPECT_TRUE(p.Etiqueta2()->text().isEmpty());
    p.setTitulo2Lineas(true);
    EXPECT_EQ(p.Etiqueta2()->text(), "Modelo");
    EXPECT_LT(p.Etiqueta1()->y(), p.Etiqueta2()->y());
    // Caption left: the picture after the text; caption right: before it.
    EXPECT_GT(p.Imagen()->x(), p.Etiqueta1()->x());
    p.setTituloPos(TTituloPos::Derecha);
    EXPECT_LT(p.Imagen()->x(), p.Etiqueta1()->x());
    EXPECT_EQ(p.width(), p.Imagen()->width() + qMax(p.Etiqueta1()->width(), p.Etiqueta2()->width()) + 15);
    p.setEstiloBoton(true);
    EXPECT_EQ(p.height(), 35);
}
