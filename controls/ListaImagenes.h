#pragma once
// An image list: numbered pictures a window keeps for its controls (the
// main window's list "Imagenes" gives the pictures of the grids' "G" design
// rules). Indexes count from 0; an index without a picture gives an empty
// picture.

#include <QObject>
#include <QPixmap>

#include <functional>

class QWidget;

class TListaImagenes : public QObject {
    Q_OBJECT
public:
    // `imagen(i)` draws picture i; `cuenta` pictures (0 to cuenta - 1).
    TListaImagenes(const QString& nombre, int cuenta, std::function<QPixmap(int indice)> imagen,
                   QObject* parent);

    int Count() const { return cuenta_; }
    QPixmap Imagen(int indice) const;

private:
    int cuenta_;
    std::function<QPixmap(int)> imagen_;
};

// The list named `nombre` of the program's main window (the first shown or
// hidden top-level main window holding one); null when there is none.
TListaImagenes* ListaImagenesPrincipal(const QString& nombre);
