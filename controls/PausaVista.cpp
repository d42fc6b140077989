#include "controls/PausaVista.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

namespace {

struct TPendiente {
    QPointer<QObject> Objeto;
    std::function<void()> Mostrar;
};

// The screen belongs to the GUI thread: one set of pauses per process.
int profundidad = 0;
QList<TPendiente> pendientes;
bool vaciadoPedido = false;

void Vaciar() {
    while (!pendientes.isEmpty()) {
        const TPendiente p = pendientes.takeFirst();
        if (p.Objeto)
            p.Mostrar();
    }
}

} // namespace

TPausaVista::TPausaVista() { ++profundidad; }

TPausaVista::~TPausaVista() {
    if (--profundidad == 0)
        Vaciar();
}

bool TPausaVista::Activa() { return profundidad > 0; }

bool TPausaVista::Aplazar(QObject* objeto, std::function<void()> mostrar) {
    if (profundidad == 0 || !objeto)
        return false;
    for (const TPendiente& p : std::as_const(pendientes))
        if (p.Objeto == objeto)
            return true;
    pendientes.append({objeto, std::move(mostrar)});
    // A notice (any event loop) during the pause finds the fields shown.
    if (!vaciadoPedido && QCoreApplication::instance()) {
        vaciadoPedido = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                vaciadoPedido = false;
                Vaciar();
            },
            Qt::QueuedConnection);
    }
    return true;
}

void TPausaVista::MostrarAhora(QObject* objeto) {
    for (qsizetype i = 0; i < pendientes.size(); ++i)
        if (pendientes[i].Objeto == objeto) {
            const TPendiente p = pendientes.takeAt(i);
            p.Mostrar();
            return;
        }
}
