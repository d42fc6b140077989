#pragma once
// A record-maintenance bar as the form factory sees it: when an option opens
// with its help flag (or the option forces help), the factory puts the help
// button on every master bar of the new window (TBarra implements it).

class TBarraConAyuda {
public:
    virtual ~TBarraConAyuda() = default;
    // True for a master bar (TipoBarra TbMaestro).
    virtual bool EsBarraMaestra() const = 0;
    virtual void ColocarBotonAyuda() = 0;
};
