#include "controls/BuscadorBarra.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace {

// The window a control belongs to: a window shown inside the main window
// (its subwindow) has its own bars, and the bar of another window open
// beside it, or behind it, is never the control's.
const QWidget* VentanaDe(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w))
            return w;
    return control;
}

bool Dentro(const QObject* o, const QObject* ventana) {
    for (const QObject* p = o; p; p = p->parent())
        if (p == ventana)
            return true;
    return false;
}

} // namespace

TBarraControles* TBuscadorBarra::Buscar(const QWidget* control, int numero) const {
    const QWidget* ventana = VentanaDe(control);
    for (const TRecordada& r : recordadas_)
        if (r.Numero == numero && r.Objeto && r.Objeto->objectName() == r.Nombre && r.Objeto != ventana &&
            Dentro(r.Objeto, ventana))
            return r.Barra;
    const QString nombre = QStringLiteral("Barra%1").arg(numero);
    for (QObject* o : ventana->findChildren<QObject*>(nombre))
        if (auto* b = dynamic_cast<TBarraControles*>(o)) {
            TRecordada* r = nullptr;
            for (TRecordada& e : recordadas_)
                if (e.Numero == numero)
                    r = &e;
            if (!r) {
                r = &recordadas_[size_t(siguiente_)];
                siguiente_ = (siguiente_ + 1) % int(recordadas_.size());
            }
            *r = TRecordada{numero, nombre, o, b};
            return b;
        }
    return nullptr;
}
