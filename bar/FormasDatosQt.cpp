#include "bar/FormasDatosQt.h"

#include "bar/BarraQt.h"
#include "bar/FormasDatos.h"

#include "controls/EntradaConsultaQt.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace {

QList<TLogicaBarra*> BarrasDe(QWidget* ventana) {
    QList<TLogicaBarra*> r;
    for (TBarra* b : ventana->findChildren<TBarra*>())
        r << &b->Logica();
    return r;
}

} // namespace

void MostrarVentana(QWidget* ventana) {
    for (TEntradaConsulta* c : ventana->findChildren<TEntradaConsulta*>())
        LimitarEmpresas(c->Logica());
    MostrarBarras(ventana->objectName(), BarrasDe(ventana));
    for (TBarra* b : ventana->findChildren<TBarra*>())
        b->Refrescar();
    // The window's frame is placed: its sub-window in the main window's
    // work area, or the window itself on the screen. A window shown inside
    // a sub-window keeps its place in it (moving it would slide it under
    // the frame's title bar).
    if (auto* sub = qobject_cast<QMdiSubWindow*>(ventana->parentWidget())) {
        const QMdiArea* area = sub->mdiArea();
        const int ancho = area ? area->viewport()->width() : 0;
        if (ancho > 0)
            sub->move(PosicionVentana(ancho, sub->width()));
    } else if (ventana->isWindow() && ventana->screen()) {
        const QRect zona = ventana->screen()->availableGeometry();
        ventana->move(zona.topLeft() + PosicionVentana(zona.width(), ventana->frameGeometry().width()));
    }
}

bool CerrarVentana(QWidget* ventana) { return CerrarBarras(ventana->objectName(), BarrasDe(ventana)); }
