#include "returns/comun/PanelesModelo.h"

#include "shell/PanelBarra.h"


QWidget* CrearPanelModelo(QWidget* barra, const QString& nombre, const QString& titulo,
                          const QStringList& opciones, const QList<int>& ocultas,
                          std::function<void(int funcion)> pulsado,
                          std::function<void(QWidget* panel, bool& noSeguir)> chequear) {
    auto* p = new TPanelBarra(barra);
    p->setObjectName(nombre);
    p->setTitulo(titulo);
    p->setEstiloBoton(true);
    for (int i = 0; i < opciones.size() && i < 5; ++i)
        p->setTextoOpcion(i + 1, opciones[i]);
    for (int n : ocultas)
        p->OcultarOpcionConfigurable(n);
    p->OnBotonPulsado = [pulsado = std::move(pulsado)](TPanelBarra*, int f) {
        if (pulsado)
            pulsado(f);
    };
    p->OnChequear = [chequear = std::move(chequear)](TPanelBarra* panel, bool& noSeguir) {
        if (chequear)
            chequear(panel, noSeguir);
    };
    return p;
}
