#include "bar/FormasDatosQt.h"

#include "bar/BarraQt.h"
#include "bar/FormasDatos.h"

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
    MostrarBarras(ventana->objectName(), BarrasDe(ventana));
    for (TBarra* b : ventana->findChildren<TBarra*>())
        b->Refrescar();
    const QWidget* marco = ventana->parentWidget();
    const int ancho = marco ? marco->width() : ventana->screen() ? ventana->screen()->availableGeometry().width() : 0;
    if (ancho > 0)
        ventana->move(PosicionVentana(ancho, ventana->width()));
}

bool CerrarVentana(QWidget* ventana) { return CerrarBarras(ventana->objectName(), BarrasDe(ventana)); }
