#pragma once
// The ribbon of the main window: a row of tabs, each with groups of option
// buttons built by PestanasRibbon, and the tool strip at the top right.
// Every button carries its option number in the property "Tag"; a click goes
// through PulsarOpcion to the application object's dispatch.

#include "shell/HerramientasRibbon.h"
#include "shell/ModeloRibbon.h"

#include <QWidget>

#include <functional>

class QTabWidget;
class QToolButton;
class TAplicacion;

class TRibbonQBX : public QWidget {
    Q_OBJECT
public:
    explicit TRibbonQBX(TAplicacion& aplicacion, QWidget* parent = nullptr);

    int NumeroBD = 0;
    int PestanaActiva = 0;

    // (Re)builds every tab for `programa` (empty = the product). Throws
    // std::runtime_error when the option file is missing.
    void ConstruirRibbon(const QString& programa = QString());
    // Builds from prepared data (what ConstruirRibbon reads).
    void Construir(const TDatosRibbon& datos);

    void PulsarOpcion(int numero);
    void PulsarBotonHerramienta(int tag);
    // The customer area (901) and the tool actions that end or leave the
    // program go through these; the main window sets them.
    std::function<void()> AreaClientes;
    // The check of the stored customer account before the area opens.
    std::function<bool()> ValidarCliente;
    std::function<void(const QString& url)> AbrirDireccion;
    // Ends the program (the customer area does so after opening its page).
    std::function<void()> Salir;

    QTabWidget* Ribbon() const { return ribbon_; }
    QWidget* PanelArriba() const { return panelArriba_; }
    // The button of option `numero` on the visible tabs (null when none).
    QToolButton* BotonOpcion(int numero) const;

private:
    void cambioPestana(int indice);
    QWidget* crearPestana(const TPestanaRibbon& p);
    void construirHerramientas();

    TAplicacion& a_;
    QTabWidget* ribbon_;
    QWidget* panelArriba_;
    QList<TPestanaRibbon> pestanas_;
    bool construyendo_ = false;
};

// The picture of an option: the program's picture "PNG<n>" when the
// installation has one in its images folder, else a drawn square with the
// caption's first letter (grey when disabled).
QPixmap ImagenOpcion(int grafico, const QString& titulo, bool gris, int lado);
