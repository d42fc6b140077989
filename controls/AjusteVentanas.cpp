#include "controls/AjusteVentanas.h"

#include <QAbstractItemView>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace {

QWidget* Rejilla(QWidget* form, const QString& nombre) {
    if (!nombre.isEmpty())
        return form->findChild<QWidget*>(nombre);
    return form->findChild<QAbstractItemView*>();
}

QTabWidget* CuadernoAbajo(QWidget* form) {
    auto* cuaderno = form->findChild<QTabWidget*>(QStringLiteral("Cuaderno"));
    return (cuaderno && cuaderno->tabPosition() == QTabWidget::South) ? cuaderno : nullptr;
}

} // namespace

TMedidasFormulario MedidasFormulario(QWidget* form, const QString& rejilla, bool conPestanas,
                                     const TMarcoPrincipal& marco) {
    TMedidasFormulario m;
    m.Ribbon = marco.Ribbon;
    m.AlturaRibbon = marco.AlturaRibbon;
    m.AlturaBotones = marco.AlturaBotones;
    m.AlturaAreaTrabajo = marco.AlturaAreaTrabajo;
    if (m.AlturaAreaTrabajo == 0 && form->screen())
        m.AlturaAreaTrabajo = form->screen()->availableGeometry().height();
    m.AlturaActual = form->height();
    if (QWidget* r = Rejilla(form, rejilla)) {
        m.HayRejilla = true;
        m.AlturaRejilla = r->height();
    }
    m.ConPestanas = conPestanas;
    if (QTabWidget* c = CuadernoAbajo(form)) {
        m.HayCuaderno = true;
        m.AlturaPestanas = c->tabBar()->height();
    }
    return m;
}

int AjustarFormulario(QWidget* form, const QString& rejilla, bool conPestanas,
                      const TMarcoPrincipal& marco) {
    const TAjusteFormulario a =
        CalcularAjusteFormulario(MedidasFormulario(form, rejilla, conPestanas, marco));
    if (a.EncogerPestanas)
        if (QTabWidget* c = CuadernoAbajo(form))
            c->tabBar()->setFixedSize(1, 1);
    form->resize(form->width(), a.Altura);
    return a.Altura;
}
