#pragma once
// TEntradaConsulta, the code field with lookup as a widget: the labelled
// code edit (a TEntrada), the ".. F12" button and the read-only description.
// Its logic is TLogicaEntradaConsulta (Logica()).

#include "controls/LogicaEntradaConsulta.h"

#include <QFrame>

#include <memory>

class QLineEdit;
class QToolButton;
class TEntrada;

class TEntradaConsulta : public QFrame {
    Q_OBJECT
public:
    TEntradaConsulta(TAccesoDatos& acceso, QWidget* parent = nullptr);
    ~TEntradaConsulta() override;

    TLogicaEntradaConsulta& Logica() { return *logica_; }
    TEntrada* Entrada;
    QToolButton* Boton;
    QLineEdit* Salida;
    // Widths of the code edit and the description (1 hides it).
    void SetAnchuras(int entrada, int salida);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void disponer();
    std::unique_ptr<TLogicaEntradaConsulta> logica_;
    int anchoSalida_ = 200;
};
