#pragma once
// The company selection window's logic (TF80, "Selección de empresa",
// option 80): the list of companies, the choice of the active company by
// code or by row, the Insert key that goes to the companies window, and the
// picture that leaves no company active. TF80 (VentanaSeleccionEmpresa.h)
// shows it; tests drive it without a screen.

#include <QList>
#include <QString>

#include <functional>

inline constexpr const char* kEmpresaInexistente = "Empresa inexistente";

struct TFilaEmpresa {
    int COD = 0;
    QString COMPLE;
    QString NIF;
    QString POB;
    QString TEL;
};

// The companies of file 1 in code order, as the grid shows them.
QList<TFilaEmpresa> LeerFilasEmpresas();

class TLogicaSeleccionEmpresa {
public:
    // Closes the window (the widget sets it).
    std::function<void()> OnCerrar;
    // Activation: the code to show in the "Empresa" field, the active
    // company (loaded as the current company) or 0.
    int Activar();
    // The user chose company `codigo` (typed or picked). A code that file 1
    // does not hold shows "Empresa inexistente" and changes nothing (false);
    // 0 does nothing. Otherwise the company becomes the active one, the
    // caption shows it and the window closes.
    bool Elegir(int codigo);
    // The Insert key: the companies window opens (option 1) so that a new
    // company can be entered, and this window closes.
    void Insertar();
    // The picture: no company stays active; the window closes.
    void Quitar();

private:
    void Cerrar();
};
