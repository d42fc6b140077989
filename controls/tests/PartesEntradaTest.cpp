// The parts an entry field makes and where it lays them: a field makes only
// the parts its kind uses (the drop-down for option fields, the tick box for
// marks, the calendar button for dates, none for plain edits), a kind
// changed later brings its part, and a field set up in a window not yet
// shown has its final size at once and its final layout when it is first
// shown, measured or asked for a part. The caption is made only for a field
// that has one to show, or when asked for.

#include "controls/EntradaQt.h"
#include "controls/PanelesQt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The parts of a field that the user sees, by kind: "edit", "list",
// "mark", "calendar" (the caption is counted apart).
QStringList PartesVisibles(const TEntrada* e) {
    QStringList r;
    for (const QWidget* p : e->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!p->isVisibleTo(e) || qobject_cast<const QLabel*>(p))
            continue;
        r << (qobject_cast<const QComboBox*>(p)     ? "list"
              : qobject_cast<const QCheckBox*>(p)   ? "mark"
              : qobject_cast<const QToolButton*>(p) ? "calendar"
              : qobject_cast<const QLineEdit*>(p)   ? "edit"
                                                    : "other");
    }
    r.sort();
    return r;
}

// The parts the field made, seen or not.
QStringList PartesHechas(const TEntrada* e) {
    QStringList r;
    if (!e->findChildren<QComboBox*>().isEmpty())
        r << "list";
    if (!e->findChildren<QCheckBox*>().isEmpty())
        r << "mark";
    if (!e->findChildren<QToolButton*>().isEmpty())
        r << "calendar";
    return r;
}

struct Caso {
    const char* nombre;
    TTipoEntrada tipo;
    QStringList hechas;
    QStringList visibles;
};

const Caso kCasos[] = {
    {"plain edit", TTipoEntrada::TeEdit, {}, {"edit"}},
    {"option field", TTipoEntrada::TeOpciones, {"list"}, {"list"}},
    {"mark", TTipoEntrada::TeCheck, {"mark"}, {"mark"}},
    {"date", TTipoEntrada::TeFechaCalendar, {"calendar"}, {"calendar", "edit"}},
};

TEST(PartesEntrada, EachKindMakesItsOwnPartsAndNoOther) {
    for (const Caso& c : kCasos) {
        QWidget ventana;
        auto* e = new TEntrada(&ventana);
        e->SetTitulo("Campo");
        e->SetTipoEntrada(c.tipo);
        ventana.show();
        QApplication::processEvents();
        EXPECT_EQ(PartesHechas(e), c.hechas) << c.nombre;
        EXPECT_EQ(PartesVisibles(e), c.visibles) << c.nombre;
    }
}

// A field made as one kind and changed to another, before and after it is
// shown, gets the part of its new kind and shows only that.
TEST(PartesEntrada, AKindChangedAfterCreationGetsItsPart) {
    for (const Caso& antes : kCasos)
        for (const Caso& despues : kCasos)
            for (const bool mostrada : {false, true}) {
                QWidget ventana;
                auto* e = new TEntrada(&ventana);
                e->SetTipoEntrada(antes.tipo);
                if (mostrada) {
                    ventana.show();
                    QApplication::processEvents();
                }
                e->SetTipoEntrada(despues.tipo);
                ventana.show();
                QApplication::processEvents();
                const std::string caso = std::string(antes.nombre) + " -> " + despues.nombre +
                                         (mostrada ? " (shown)" : " (not yet shown)");
                EXPECT_EQ(PartesVisibles(e), despues.visibles) << caso;
                for (const QString& p : despues.hechas)
                    EXPECT_TRUE(PartesHechas(e).contains(p)) << caso;
            }
}

// A part asked for of a kind that does not use it is made hidden.
TEST(PartesEntrada, APartAskedForOfAnotherKindStaysHidden) {
    QWidget ventana;
    auto* e = new TEntrada(&ventana);
    ventana.show();
    QApplication::processEvents();
    e->ComboBox();
    e->CheckBox();
    e->BotonCal();
    QApplication::processEvents();
    EXPECT_EQ(PartesVisibles(e), QStringList{"edit"});
    EXPECT_EQ(PartesHechas(e), (QStringList{"list", "mark", "calendar"}));
}

// Set up in a window that is not shown yet, as a window's constructor does:
// the field's size is final at once, and so is the place of its parts as
// soon as one is asked for, it is measured or shown.
TEST(PartesEntrada, AFieldSetUpBeforeItsWindowIsShownIsLaidOutWhenRead) {
    {
        QWidget ventana;
        auto* e = new TEntrada(&ventana);
        e->SetTipoEntrada(TTipoEntrada::TeFechaCalendar);
        e->SetEdicionWidth(80);
        EXPECT_EQ(e->size(), QSize(154, 21));
        EXPECT_EQ(e->BotonCal()->geometry(), QRect(131, 0, 23, 21));
        EXPECT_EQ(e->Edicion->geometry(), QRect(50, 0, 80, 21));
        e->SetTituloPos(TTituloPos::Arriba);
        e->SetTamano(TTamano::TaGrande);
        EXPECT_EQ(e->size(), QSize(104, 35));
        EXPECT_EQ(e->BotonCal()->geometry(), QRect(81, 14, 23, 28));
    }
    {
        QWidget ventana;
        auto* e = new TEntrada(&ventana);
        e->SetTitulo("Un rótulo largo del campo");
        e->SetTituloPos(TTituloPos::Arriba);
        e->SetEdicionWidth(90);
        e->adjustSize();
        EXPECT_EQ(e->size(), QSize(90, 35));
        EXPECT_EQ(e->Edicion->geometry(), QRect(0, 14, 90, 21));
        EXPECT_EQ(e->Etiqueta()->size(), e->Etiqueta()->sizeHint());
    }
    {
        QWidget ventana;
        auto* e = new TEntrada(&ventana);
        e->SetTitulo("Marca");
        e->SetTipoEntrada(TTipoEntrada::TeCheck);
        e->SetTituloEsp(70);
        ventana.show();
        EXPECT_EQ(e->CheckBox()->geometry(), QRect(70, 0, 20, 21));
        EXPECT_FALSE(e->Edicion->isVisible());
        EXPECT_EQ(e->Etiqueta()->size(), e->Etiqueta()->sizeHint());
        EXPECT_EQ(e->Etiqueta()->pos(), QPoint(0, 3));
    }
}

// The captions a field made: (text, place, size) of each.
QStringList Rotulos(const TEntrada* e) {
    QStringList r;
    for (const QLabel* l : e->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        r << QStringLiteral("'%1' %2,%3 %4x%5 %6")
                 .arg(l->text())
                 .arg(l->x())
                 .arg(l->y())
                 .arg(l->width())
                 .arg(l->height())
                 .arg(l->isVisibleTo(e) ? "visible" : "oculto");
    return r;
}

TEST(PartesEntrada, AFieldWithoutCaptionMakesNoCaptionUntilOneIsGivenOrAskedFor) {
    QWidget ventana;
    auto* sin = new TEntrada(&ventana);
    sin->SetTitulo(QString());
    sin->SetEdicionWidth(60);
    auto* con = new TEntrada(&ventana);
    con->SetTitulo("Casilla");
    con->SetEdicionWidth(60);
    con->move(0, 40);
    auto* tarde = new TEntrada(&ventana);
    tarde->SetTitulo(QString());
    tarde->SetEdicionWidth(60);
    tarde->move(0, 80);
    auto* pedido = new TEntrada(&ventana);
    pedido->SetTitulo(QString());
    pedido->move(0, 120);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    EXPECT_TRUE(Rotulos(sin).isEmpty());
    EXPECT_TRUE(Rotulos(tarde).isEmpty());
    EXPECT_EQ(sin->Edicion->geometry(), QRect(50, 0, 60, 21));
    // The caption given is made beneath the edit, placed and sized to its text.
    const QLabel* l = con->findChild<QLabel*>();
    ASSERT_TRUE(l);
    EXPECT_EQ(con->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).first(), l);
    EXPECT_EQ(Rotulos(con), QStringList{QStringLiteral("'Casilla' 0,3 %1x%2 visible")
                                            .arg(l->sizeHint().width())
                                            .arg(l->sizeHint().height())});
    // Given to a field already shown, it is made, shown and placed as well.
    tarde->SetTitulo("Casilla");
    EXPECT_EQ(Rotulos(tarde), Rotulos(con));
    EXPECT_EQ(tarde->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).first(), tarde->findChild<QLabel*>());
    // Asked for, the empty caption is made where it belongs and shows the
    // field's caption from then on.
    QLabel* vacio = pedido->Etiqueta();
    EXPECT_EQ(vacio->text(), QString());
    EXPECT_EQ(vacio->pos(), QPoint(0, 3));
    EXPECT_TRUE(vacio->isVisibleTo(pedido));
    pedido->SetTitulo("Otra");
    EXPECT_EQ(vacio->text(), "Otra");
    EXPECT_EQ(vacio->size(), vacio->sizeHint());
}

} // namespace

// An option field's list is made when it first opens, in the field's font,
// and follows the field's font from then on.
TEST(PartesEntrada, TheListOpensInTheFieldsFont) {
    QWidget ventana;
    auto* e = new TEntrada(&ventana);
    e->SetTipoEntrada(TTipoEntrada::TeOpciones);
    e->SetItems({"Uno", "Dos"});
    ventana.show();
    QApplication::processEvents();
    QComboBox* c = e->ComboBox();
    ASSERT_EQ(c->font().family(), "Verdana");
    EXPECT_TRUE(c->findChildren<QAbstractItemView*>().isEmpty()); // not opened: no list yet
    c->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(c->view()->isVisible());
    EXPECT_EQ(c->view()->window()->font(), c->font());
    c->hidePopup();
    QFont mayor = c->font();
    mayor.setPointSize(mayor.pointSize() + 4);
    c->setFont(mayor);
    EXPECT_EQ(c->view()->window()->font().pointSize(), mayor.pointSize());
}
