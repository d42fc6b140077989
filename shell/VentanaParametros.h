#pragma once
// The quick-button editor "Parámetros de la Aplicación": for each of the
// twenty option buttons of the quick-access bar a picture button (its click
// opens the picker "Gráficos disponibles"), the slot number and the option's
// entry code with its title; "Valores por defecto" restores the option
// file's defaults. Closing after a change asks before the keys are written
// and the bar is filled again. Its logic is TLogicaParametros.

#include "shell/LogicaParametros.h"

#include <QDialog>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TAplicacion;

// The picker of the 174 button pictures: a click chooses one and closes
// it; Esc leaves it with Activado unchanged.
class TVentanaIconos : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaIconos(int activado, QWidget* parent = nullptr);
    int Activado = 0;
    QToolButton* Boton(int n) const;

private:
    std::array<QToolButton*, TLogicaParametros::kGraficos + 1> botones_{};
};

class TVentanaParametros : public QDialog {
    Q_OBJECT
public:
    // `anchoPantalla` chooses what is shown: up to 800 points slots 1 to 10,
    // up to 1279 slots 1 to 15, else all twenty (every slot is loaded and
    // saved all the same).
    TVentanaParametros(TLogicaParametros& logica, int anchoPantalla, QWidget* parent = nullptr);

    std::array<QToolButton*, TLogicaParametros::kSlots + 1> Boton{};
    std::array<QLabel*, TLogicaParametros::kSlots + 1> Etiqueta{};
    std::array<QLineEdit*, TLogicaParametros::kSlots + 1> OpcionMenu{};
    std::array<QLabel*, TLogicaParametros::kSlots + 1> Titulo{};
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* Panel1024 = nullptr;
    QGroupBox* Panel1280 = nullptr;
    QPushButton* BotonDefecto = nullptr;

    void PulsarGrafico(int slot);
    void SalidadelCampo(int slot);
    void BotonClick();
    void MostrarSlot(int slot);

    // The keys were written on closing.
    bool Grabado() const { return grabado_; }

protected:
    void done(int r) override;

private:
    TLogicaParametros& logica_;
    bool grabado_ = false;
};

// Execute reads the option file (the defaults) and the work file 99000 of
// the menu options (the options offered), loads the slots, shows the
// window modally, closes file 99000 and, when the keys were written, calls
// Reconstruir (the bar filled again). Throws std::runtime_error when the
// option file is missing, TErrorDatos when file 99000 cannot be built.
// Returns false (the window has no OK button).
class TFormularioParametros {
public:
    explicit TFormularioParametros(TAplicacion& a) : a_(a) {}
    bool Execute(QWidget* parent = nullptr);
    std::function<void()> Reconstruir;
    // Runs instead of exec() when set (tests drive the window).
    static std::function<void(TVentanaParametros&)> Guion;

private:
    TAplicacion& a_;
};
