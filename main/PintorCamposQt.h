#pragma once
// The repainting of a window's data-entry controls: every control that is a
// TControlPintable repaints itself; with the plain white design the panels
// and group boxes turn white and the titled panels (TPanelQBX) lose their
// bevels.

#include "app/Aplicacion.h"

class TPintorCamposQt : public TPintorCampos {
public:
    void PintarCampos(QObject* ventana, const TAplicacion& aplicacion) override;
};
