#include "controls/PausaAyudas.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

TPausaAyudas::TPausaAyudas(QObject* parent) : QObject(parent) {}

void TPausaAyudas::Instalar() {
    if (qApp && !qApp->findChild<TPausaAyudas*>(QString(), Qt::FindDirectChildrenOnly))
        qApp->installEventFilter(new TPausaAyudas(qApp));
}

bool TPausaAyudas::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::ToolTip || !o->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(o);
    if (w->toolTip().isEmpty() || w->toolTipDuration() > 0)
        return false;
    const auto* h = static_cast<QHelpEvent*>(e);
    QToolTip::showText(h->globalPos(), w->toolTip(), w, QRect(), kPausaAyudas);
    return true;
}
