#include "controls/AjusteVentanas.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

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
    const bool alArea = form->property(kAjustarAlArea).toBool();
    if (!m.HayRejilla && antes <= disponible && !alArea)
        return antes;
    const int altura = qBound(form->minimumHeight(), CalcularAjusteFormulario(m).Altura, form->maximumHeight());
    QWidget* rejilla = m.HayRejilla ? Rejilla(form, QString()) : nullptr;
    marco->resize(marco->width(), altura + marcoExtra);
    // A grid that does not grow with its window gains nothing: the window
    // keeps the height it had, as far as it fits.
    if (!alArea && rejilla && altura > antes && rejilla->height() == m.AlturaRejilla)
        marco->resize(marco->width(), qMin(antes, disponible) + marcoExtra);
    if (marco->y() + marco->height() > alturaArea)
        marco->move(marco->x(), qMax(0, alturaArea - marco->height()));
    return form->height();
}

namespace {

// The controls of `contenedor` that Tab stops at, in the screen's order.
QList<QWidget*> ControlesEnOrden(QWidget* contenedor) {
    struct TBloque {
        QRect Sitio;
        QList<QWidget*> Controles;
    };
    QList<TBloque> bloques;
    for (QObject* o : contenedor->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        QList<QWidget*> dentro = ControlesEnOrden(w);
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !qobject_cast<QScrollArea*>(w))
            dentro.prepend(w);
        if (!dentro.isEmpty())
            bloques.append({w->geometry(), dentro});
    }
    std::stable_sort(bloques.begin(), bloques.end(),
                     [](const TBloque& a, const TBloque& b) { return a.Sitio.top() < b.Sitio.top(); });
    // A line: the blocks whose middle lies within the height of the line's
    // first block, taken from the left.
    QList<QWidget*> orden;
    for (qsizetype i = 0; i < bloques.size();) {
        const QRect primero = bloques[i].Sitio;
        qsizetype j = i + 1;
        while (j < bloques.size() && bloques[j].Sitio.center().y() <= primero.bottom())
            ++j;
        std::stable_sort(bloques.begin() + i, bloques.begin() + j,
                         [](const TBloque& a, const TBloque& b) { return a.Sitio.left() < b.Sitio.left(); });
        for (qsizetype k = i; k < j; ++k)
            orden << bloques[k].Controles;
        i = j;
    }
    return orden;
}

} // namespace

namespace {

// The control that takes the focus given to `w`.
QWidget* FocoFinal(QWidget* w) {
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

} // namespace

// Tab stops at a compound control's owner (an entry field, whose focus
// proxy is its own box) where the focus chain has the owner, and sends the
// focus on to the box; and Qt puts such an owner back in front of its first
// part whenever its proxy is set. So each owner goes into the chain just
// before its box, with its parts that take no focus (its caption, a part
// not in use), or a field created after another but placed before it on
// the screen would send Tab back to it. Qt moves only controls that take
// the focus themselves, so they are made such while the chain is laid.
void OrdenarTabulacion(QWidget* ventana) {
    if (!ventana)
        return;
    const QList<QWidget*> orden = ControlesEnOrden(ventana);
    QList<QWidget*> cadena;
    for (QWidget* control : orden) {
        const qsizetype sitio = cadena.size();
        for (QWidget* p = control->parentWidget(); p && p != ventana; p = p->parentWidget()) {
            if (!p->focusProxy() || !p->isAncestorOf(p->focusProxy()) || FocoFinal(p) != control)
                continue;
            QList<QWidget*> dueno{p};
            for (QWidget* parte : p->findChildren<QWidget*>())
                if (parte->window() == ventana->window() && !orden.contains(parte) && !cadena.contains(parte))
                    dueno.append(parte);
            for (qsizetype k = 0; k < dueno.size(); ++k)
                cadena.insert(sitio + k, dueno[k]);
        }
        cadena.append(control);
    }
    struct TAntes {
        QWidget* Control;
        QWidget* Proxy;
        Qt::FocusPolicy Politica;
    };
    QList<TAntes> antes;
    for (QWidget* w : cadena)
        if (w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus)) {
            antes.append({w, w->focusProxy(), w->focusPolicy()});
            w->setFocusProxy(nullptr);
            w->setFocusPolicy(Qt::TabFocus);
        }
    for (qsizetype i = 1; i < cadena.size(); ++i)
        QWidget::setTabOrder(cadena[i - 1], cadena[i]);
    for (const TAntes& a : antes) {
        a.Control->setFocusPolicy(a.Politica);
        if (a.Proxy)
            a.Control->setFocusProxy(a.Proxy);
    }
}

void CentrarEnPantalla(QWidget* ventana) {
    if (!ventana)
        return;
    if (!ventana->testAttribute(Qt::WA_Resized))
        ventana->adjustSize();
    QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    const QRect area = pantalla->availableGeometry();
    const QPoint sitio = area.center() - ventana->rect().center();
    ventana->move(qMax(area.left(), sitio.x()), qMax(area.top(), sitio.y()));
}
