#pragma once
// The form factory: turns an option number into a new child window of the
// main window. The option table below is the one place that says which
// window class serves an option, with the window's component name and
// whether it always gets the help button. A subsystem that builds a window
// class registers its creator under the class name; an option whose class is
// not registered opens nothing.

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QSize;
class QWidget;

// Gives a child window `w` just put in its frame `marco` the size it gave
// itself (`propio`, invalid when none) or its size hint, whichever is
// larger, as far as the area's room `sitio` goes, and keeps the frame inside
// the area.
void AbrirEntera(QWidget* w, QMdiSubWindow* marco, QSize propio, QSize sitio);
// Raises the frame and makes it the area's active window.
void TraerAlFrente(QMdiSubWindow* marco);

// One row of the option table.
struct TOpcionFormulario {
    int opcion = 0;
    const char* clase = "";      // window class
    const char* caption = "";    // caption of the window's own description
    const char* nombre = "";     // component name
    bool nombreDado = false;     // the factory gives the name (else the class's own)
    bool ayudaForzada = false;   // help button whatever the menu item says
};

class TFabricaFormularios {
public:
    // Makes the window, owned by `propietario` (the main window).
    using TCreador = std::function<QWidget*(QWidget* propietario)>;

    // Registers every window class this installation builds.
    TFabricaFormularios();

    static const QList<TOpcionFormulario>& Tabla();
    // The row of an option; null when the option has no window.
    static const TOpcionFormulario* Opcion(int formulario);

    // Registers the creator of a class of the table; false (nothing
    // registered) when no option is served by that class.
    bool Registrar(const QString& clase, TCreador creador);
    bool Registrado(int formulario) const;
    // The options of the table whose class is not registered.
    QList<int> SinVentana() const;

    // Creates the window as a child of `area`: named as the table says,
    // caption `nombre`, the help button on its master bars when `ayuda` is
    // not 0 or the option forces it (the flag is also kept in the property
    // "Ayuda"). Null when the option has no window. The child is freed when
    // it closes.
    QWidget* Crear(int formulario, const QString& nombre, int ayuda, QMdiArea* area);
    // The same without caption or help changes (the company selection at the
    // end of the open sequence).
    QWidget* CrearDirecto(int formulario, QMdiArea* area);
    // A window whose set-up failed after it was made goes away unseen (its
    // multiple-document frame with it).
    static void Descartar(QWidget* w);

    // The component name of an option's window: the table's name, else "F"
    // + the number, two digits below 10 ("F05", "F125").
    static QString NombreFormulario(int formulario);

private:
    QWidget* crear(int formulario, QMdiArea* area);
    QHash<QString, TCreador> creadores_;
};
