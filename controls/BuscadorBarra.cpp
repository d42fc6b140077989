#include "controls/BuscadorBarra.h"

#include <QWidget>

namespace {

bool Dentro(const QObject* o, const QObject* ventana) {
    for (const QObject* p = o; p; p = p->parent())
        if (p == ventana)
            return true;
    return false;
}

} // namespace

TBarraControles* TBuscadorBarra::Buscar(const QWidget* control, int numero) const {
    const QWidget* ventana = control->window();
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
