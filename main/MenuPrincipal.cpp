/*
 * Turns the option tree of the application object into Qt menus and sends each choice back to it;
 * the second half gives indexed access to the child windows of the area. A change in the tree
 * reaches programar, which queues a single Reconstruir, and that discards the old menus and walks
 * the tree again through anadir. Window indexes refer to the area's list at the moment of the
 * call, so they hold only until a window opens or closes.
 */
#include "main/MenuPrincipal.h"

#include "app/Aplicacion.h"
#include "app/DibujoMenu.h"
#include "shell/OrdenSegura.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidgetAction>

TOpcionDibujada::TOpcionDibujada(const TOpcionMenu& item, QWidget* parent) : QWidget(parent) {
    // A copy of what is drawn: the menu may drop the item before this
    // widget goes.
    item_.Caption = item.Caption;
    setObjectName("Opcion" + item.Name);
    setMouseTracking(true);
    // A caption 100 pixels wide gives a minimum width of 31 + 100 + 24 = 155.
    setMinimumSize(31 + fontMetrics().horizontalAdvance(item.Caption) + 24, fontMetrics().height() + 8);
}

void TOpcionDibujada::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DibujarOpcionPersonalizada(item_, p, rect());
}

void TOpcionDibujada::mouseReleaseEvent(QMouseEvent* e) {
    // Letting the button go outside the widget chooses nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit Pulsada();
}

TMenuPrincipal::TMenuPrincipal(TAplicacion& aplicacion, QMainWindow& ventana)
    : QObject(&ventana), a_(aplicacion), ventana_(ventana) {
    // The callback captures this object, so the destructor has to clear it; the application object
    // must therefore outlive the menu.
    a_.MenuAcceso.AlCambiar = [this] { programar(); };
}

TMenuPrincipal::~TMenuPrincipal() { a_.MenuAcceso.AlCambiar = nullptr; }

void TMenuPrincipal::Mostrar(bool visible) {
    visible_ = visible;
    Reconstruir();
}

// Joins a burst of changes into one redraw: of ten in a row, the first queues the timer and the
// other nine return at once. A direct Reconstruir in between clears the mark, and the timer then
// finds nothing to do.
void TMenuPrincipal::programar() {
    if (pendiente_)
        return;
    pendiente_ = true;
    QTimer::singleShot(0, this, [this] {
        if (pendiente_)
            Reconstruir();
    });
}

void TMenuPrincipal::anadir(QMenu* menu, TOpcionMenu* item) {
    // Children are tested first, so an option that has them becomes a submenu even if its caption
    // is "-" or it is personalised.
    if (item->Count() > 0) {
        QMenu* sub = menu->addMenu(item->Caption);
        sub->setObjectName(item->Name);
        sub->menuAction()->setVisible(item->Visible);
        sub->menuAction()->setEnabled(item->Enabled);
        sub->setToolTipsVisible(true);
        for (int i = 0; i < item->Count(); ++i)
            anadir(sub, item->Item(i));
        return;
    }
    if (item->Caption == "-") {
        menu->addSeparator()->setVisible(item->Visible);
        return;
    }
    if (item->Personalizada) {
        // Drawn by the application object: the caption alone, in grey.
        auto* wa = new QWidgetAction(menu);
        auto* opcion = new TOpcionDibujada(*item, menu);
        wa->setDefaultWidget(opcion);
        wa->setObjectName(item->Name);
        wa->setStatusTip(item->Hint);
        wa->setData(item->Tag);
        wa->setVisible(item->Visible);
        wa->setEnabled(item->Enabled);
        menu->addAction(wa);
        connect(opcion, &TOpcionDibujada::Pulsada, this, [this, item, menu] {
            // A click on an embedded widget does not close the menus by itself. The walk goes up
            // from submenu to parent menu and stops at the first parent that is not a menu.
            for (QWidget* w = menu; auto* m = qobject_cast<QMenu*>(w); w = m->parentWidget())
                m->close();
            if (a_.MenuAcceso.Contiene(item))
                EjecutarOrden([&] { a_.PulsarOpcion(item); });
        });
        return;
    }
    QAction* ac = menu->addAction(item->Caption);
    ac->setObjectName(item->Name);
    ac->setStatusTip(item->Hint);
    ac->setData(item->Tag);
    ac->setVisible(item->Visible);
    ac->setEnabled(item->Enabled);
    connect(ac, &QAction::triggered, this, [this, item] {
        // The item may have left the menu since it was drawn.
        if (a_.MenuAcceso.Contiene(item))
            EjecutarOrden([&] { a_.PulsarOpcion(item); });
    });
}

void TMenuPrincipal::Reconstruir() {
    // Cleared before drawing, so that a change arriving meanwhile can queue another redraw.
    pendiente_ = false;
    QMenuBar* barra = ventana_.menuBar();
    // The old menus go once control is back in the event loop: the choice
    // that led here may still be running in one of their actions.
    for (QMenu* viejo : barra->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        viejo->deleteLater();
    barra->clear();
    barra->setVisible(visible_);
    if (!visible_)
        return;
    const TMenuAcceso& m = a_.MenuAcceso;
    for (int i = 0; i < m.Count(); ++i) {
        TOpcionMenu* item = m.Item(i);
        QMenu* menu = barra->addMenu(item->Caption);
        menu->setObjectName(item->Name);
        menu->menuAction()->setVisible(item->Visible);
        menu->menuAction()->setEnabled(item->Enabled);
        for (int j = 0; j < item->Count(); ++j)
            anadir(menu, item->Item(j));
    }
}

// ---------------------------------------------------------------------------

int TVentanasMdi::NumeroVentanas() const { return area_ ? int(area_->subWindowList().size()) : 0; }

namespace {
// A frame without an inner widget answers for itself, so callers never get null.
QWidget* ventanaDe(QMdiSubWindow* sub) { return sub->widget() ? sub->widget() : sub; }
} // namespace

int TVentanasMdi::TagVentana(int i) const {
    return ventanaDe(area_->subWindowList().at(i))->property("Tag").toInt();
}

QString TVentanasMdi::NombreVentana(int i) const {
    return ventanaDe(area_->subWindowList().at(i))->objectName();
}

void TVentanasMdi::MostrarVentana(int i) {
    QMdiSubWindow* sub = area_->subWindowList().at(i);
    // Showing a minimized frame would leave it minimized, so it is restored first.
    if (sub->isMinimized())
        sub->showNormal();
    sub->show();
    area_->setActiveSubWindow(sub);
    sub->raise();
}

bool TVentanasMdi::CerrarVentana(int i) { return area_->subWindowList().at(i)->close(); }

void TVentanasMdi::CerrarDiferido(QObject* ventana) {
    QObject* o = ventana;
    // The search starts at the object itself, so a frame, its window or a control inside it all
    // lead to the same frame.
    while (o && !qobject_cast<QMdiSubWindow*>(o))
        o = o->parent();
    QPointer<QWidget> objetivo = o ? static_cast<QWidget*>(o) : qobject_cast<QWidget*>(ventana);
    if (!objetivo)
        return;
    // The close waits for the event loop, so a window can ask for it from its own handlers; if it
    // is destroyed earlier, the timer is dropped with it.
    QTimer::singleShot(0, objetivo, [objetivo] {
        if (objetivo)
            objetivo->close();
    });
}
