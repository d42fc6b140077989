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

int AjustarSubventana(QWidget* form, QWidget* marco, int alturaArea) {
    const int marcoExtra = qMax(0, marco->height() - form->height());
    const int disponible = alturaArea - marcoExtra;
    if (disponible <= 0)
        return form->height();
    TMedidasFormulario m;
    m.Ribbon = true;
    m.AlturaAreaTrabajo = disponible + 35; // the area is what lies below the ribbon
    m.AlturaActual = form->height();
    if (QWidget* r = Rejilla(form, QString())) {
        m.HayRejilla = true;
        m.AlturaRejilla = r->height();
    }
    const int antes = form->height();
    if (!m.HayRejilla && antes <= disponible)
        return antes;
    const int altura = qBound(form->minimumHeight(), CalcularAjusteFormulario(m).Altura, form->maximumHeight());
    QWidget* rejilla = m.HayRejilla ? Rejilla(form, QString()) : nullptr;
    marco->resize(marco->width(), altura + marcoExtra);
    // A grid that does not grow with its window gains nothing: the window
    // keeps the height it had, as far as it fits.
    if (rejilla && altura > antes && rejilla->height() == m.AlturaRejilla)
        marco->resize(marco->width(), qMin(antes, disponible) + marcoExtra);
    if (marco->y() + marco->height() > alturaArea)
        marco->move(marco->x(), qMax(0, alturaArea - marco->height()));
    return form->height();
}
