#pragma once
// A data-entry control that repaints itself with the workstation's colours
// (TEntrada, TEntradaConsulta, TRuta, TIban, TMemoria implement it).
// TAplicacion::PintarCampos calls Pintar on every such control of a window.

class TControlPintable {
public:
    virtual ~TControlPintable() = default;
    virtual void Pintar() = 0;
};
