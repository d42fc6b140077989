/*
 * Works in two passes over one list of the window's descendants: first the controls that paint
 * themselves, then, with the white design, the palettes of the panels. The window itself is not in
 * that list, so neither pass handles it.
 */
#include "main/PintorCamposQt.h"

#include "app/ControlPintable.h"

#include <QFrame>
#include <QGroupBox>

void TPintorCamposQt::PintarCampos(QObject* ventana, const TAplicacion& aplicacion) {
    const QList<QObject*> componentes = ventana->findChildren<QObject*>();
    for (QObject* c : componentes)
        if (auto* p = dynamic_cast<TControlPintable*>(c))
            p->Pintar();
    if (!aplicacion.DisenoBlanco)
        return;
    for (QObject* c : componentes) {
        auto* w = qobject_cast<QWidget*>(c);
        if (!w)
            continue;
        const bool panelQBX = c->inherits("TPanelQBX");
        // The exact class test keeps subclasses of QFrame, such as QLabel, from counting as
        // panels.
        const bool panel = panelQBX || c->inherits("TTablero") || c->inherits("TPanel") ||
                           qobject_cast<QGroupBox*>(c) ||
                           (qobject_cast<QFrame*>(c) && c->metaObject() == &QFrame::staticMetaObject);
        if (!panel)
            continue;
        if (panelQBX)
            if (auto* f = qobject_cast<QFrame*>(c))
                f->setFrameStyle(QFrame::NoFrame);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, Qt::white);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
}
