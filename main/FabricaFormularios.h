#pragma once
// The form factory: turns an option number into a new child window of the
// main window. Each subsystem registers the creator of its windows; an option
// without a creator opens nothing.

#include <QHash>
#include <QString>

#include <functional>

class QMdiArea;
class QWidget;

class TFabricaFormularios {
public:
    // Makes the window of an option, owned by `propietario` (the main window).
    using TCreador = std::function<QWidget*(QWidget* propietario)>;

    void Registrar(int formulario, TCreador creador);
    bool Registrado(int formulario) const { return creadores_.contains(formulario); }

    // Creates the window as a child of `area`, with `nombre` as its caption
    // and the help flag in its property "Ayuda"; a window its creator did not
    // name is named NombreFormulario(formulario). Null when the option has no
    // window. The child is freed when it closes.
    QWidget* Crear(int formulario, const QString& nombre, int ayuda, QMdiArea* area);
    // The same without caption or help changes (the company selection at the
    // end of the open sequence).
    QWidget* CrearDirecto(int formulario, QMdiArea* area);

    // "F" + the number, two digits below 10: "F05", "F125".
    static QString NombreFormulario(int formulario);

private:
    QWidget* crear(int formulario, QMdiArea* area);
    QHash<int, TCreador> creadores_;
};
