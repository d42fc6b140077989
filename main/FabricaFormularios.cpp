#include "main/FabricaFormularios.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

void TFabricaFormularios::Registrar(int formulario, TCreador creador) {
    creadores_.insert(formulario, std::move(creador));
}

QString TFabricaFormularios::NombreFormulario(int formulario) {
    return "F" + (formulario < 10 ? QString("%1").arg(formulario, 2, 10, QChar('0'))
                                  : QString::number(formulario));
}

QWidget* TFabricaFormularios::crear(int formulario, QMdiArea* area) {
    auto it = creadores_.constFind(formulario);
    if (it == creadores_.constEnd() || !area)
        return nullptr;
    QWidget* w = (*it)(area->window());
    if (!w)
        return nullptr;
    if (w->objectName().isEmpty())
        w->setObjectName(NombreFormulario(formulario));
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = area->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    return w;
}

QWidget* TFabricaFormularios::Crear(int formulario, const QString& nombre, int ayuda, QMdiArea* area) {
    QWidget* w = crear(formulario, area);
    if (!w)
        return nullptr;
    w->setWindowTitle(nombre);
    w->setProperty("Ayuda", ayuda);
    return w;
}

QWidget* TFabricaFormularios::CrearDirecto(int formulario, QMdiArea* area) {
    return crear(formulario, area);
}
