#include "controls/ListaImagenes.h"

#include <QApplication>
#include <QMainWindow>

TListaImagenes::TListaImagenes(const QString& nombre, int cuenta, std::function<QPixmap(int)> imagen,
                               QObject* parent)
    : QObject(parent), cuenta_(cuenta), imagen_(std::move(imagen)) {
    setObjectName(nombre);
}

QPixmap TListaImagenes::Imagen(int indice) const {
    if (indice < 0 || indice >= cuenta_ || !imagen_)
        return {};
    return imagen_(indice);
}

TListaImagenes* ListaImagenesPrincipal(const QString& nombre) {
    if (!qApp)
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* principal = qobject_cast<QMainWindow*>(w);
        if (!principal)
            continue;
        if (auto* l = principal->findChild<TListaImagenes*>(nombre, Qt::FindDirectChildrenOnly))
            return l;
    }
    return nullptr;
}
