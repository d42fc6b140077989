#pragma once
// The quick-access button bar TBotones of the classic menu: twenty option
// buttons and seven fixed ones, filled by AsignarBotones from the
// workstation keys and the option file's defaults.

#include "shell/LogicaBotones.h"

#include <QFrame>

#include <array>
#include <functional>

class QToolButton;
class TAplicacion;

class TBotones : public QFrame {
    Q_OBJECT
public:
    explicit TBotones(TAplicacion& aplicacion, QWidget* parent = nullptr);

    // Fills the bar for `nombre` (empty: OtroMenu when set, else the
    // product). Throws std::runtime_error when the option file is missing.
    void AsignarBotones(const QString& nombre = QString());
    void Asignar(const TDatosBotones& datos);

    void PulsarBoton(int tag);
    QToolButton* Icono(int n) const { return iconos_[size_t(n)]; }
    int NumeroBoton(int n) const { return estado_[size_t(n)].Numero; }

    // The number of database sets of the installation (-1: unreadable).
    std::function<int()> ContarConjuntos;
    // Opens an address; by default with the workstation's program for it,
    // telling the user when there is none.
    std::function<void(const QString& url)> AbrirDireccion;
    // Whether the workstation has a web browser (asked before the web
    // button offers to end the program).
    std::function<bool()> HayNavegador;
    // Ends the program (after the access log's entry).
    std::function<void()> Salir;

private:
    void pulsar(int tag);
    TAplicacion& a_;
    std::array<QToolButton*, 28> iconos_{};
    std::array<TBotonRapido, 28> estado_{};
};

// The maker's web page for this edition (a product setting "URLWEB"
// overrides it); it never carries the user's credentials.
QString DireccionWeb(const TAplicacion& a);

// The customer area's address (a product setting "URLCLIENTES" overrides
// the edition's).
QString DireccionAreaClientes(const TAplicacion& a);

// The maker's web page (button 23, utility 903): unless the installation
// type keeps the program open (4, 5, 6) or it runs hosted, the user is asked
// before the page opens and the program ends; "no" changes nothing.
// The customer area (utility 901): asks "Confirme que desea cerrar el
// programa" / "para acceder al Área de Clientes"; on yes the page opens (a
// product setting "URLCLIENTES" overrides the address) and the program
// ends. The user's code and password never go into the address: the page
// asks for them itself.
// `validar`, when given, checks the stored customer account first and
// answers whether the area may open (an account is stored and the service
// could be asked); false leaves the program as it was.
void AbrirAreaClientes(TAplicacion& a, const std::function<void(const QString& url)>& abrir,
                       const std::function<void()>& salir, const std::function<bool()>& validar = {});
// `hayNavegador`, when given, tells whether the workstation has a browser;
// without one the user is told so and nothing more happens.
void AbrirPaginaWeb(TAplicacion& a, const std::function<void(const QString& url)>& abrir,
                    const std::function<void()>& salir, const std::function<bool()>& hayNavegador = {});
