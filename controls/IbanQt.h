#pragma once
// TIban, the bank-account field as a widget: caption, edit (upper case,
// bold) and the disabled description box "Salida". Everything it does lives
// in TLogicaIban (Logica()).

#include "controls/LogicaIban.h"
#include "controls/PanelEntradaQt.h"

class QLineEdit;

class TIban : public TPanelEntradaQt {
    Q_OBJECT
public:
    explicit TIban(QWidget* parent = nullptr);

    TLogicaIban& Logica() { return logica_; }
    QLineEdit* Salida;

    void SetTamano(TTamanoIban t) { logica_.Tamano = t; Refrescar(); }
    void SetEdicionWidth(int w) { logica_.EdicionWidth = w; Refrescar(); }
    void SetSalidaWidth(int w) { logica_.SalidaWidth = w; Refrescar(); }
    void SetLongitudEdit(int n) { logica_.LongitudEdit = n; }
    void Pintar() override { logica_.Pintar(); }
    void Refrescar() override;

protected:
    void Disponer() override;

private:
    TLogicaIban logica_;
};
