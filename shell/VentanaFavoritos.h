#pragma once
// The favourites editor "Configuración de favoritos": the fifteen slots of
// the ribbon's "Favoritos" tab (picture and two caption lines), a click on a
// picture opens the lookup of the program's menu options, and a button
// restores the option file's defaults. Its logic is TLogicaFavoritos; the
// window only shows it.

#include "shell/LogicaFavoritos.h"

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QToolButton;
class TAplicacion;

class TVentanaFavoritos : public QDialog {
    Q_OBJECT
public:
    // `consultar` runs the lookup for a slot and gives the entry code
    // chosen (0 when the lookup was left without a choice).
    TVentanaFavoritos(TLogicaFavoritos& logica, std::function<int(int slot)> consultar,
                      QWidget* parent = nullptr);
    std::array<QToolButton*, TLogicaFavoritos::kVisibles + 1> Imagen{};
    std::array<QLabel*, TLogicaFavoritos::kVisibles + 1> Label1{};
    std::array<QLabel*, TLogicaFavoritos::kVisibles + 1> Label2{};
    QToolButton* Boton = nullptr;

    // The click of slot n's picture (ImagenClick) and of the restore button.
    void ImagenClick(int slot);
    void BotonClick();
    // Shows slot n as the logic holds it.
    void MostrarSlot(int slot);

private:
    TLogicaFavoritos& logica_;
    std::function<int(int)> consultar_;
};

// Execute reads the option file (the defaults), opens the work file 99000
// of the menu options (the options offered, listed by the lookup), loads
// the slots, shows the window modally, closes file 99000 and, when
// something changed, writes the workstation keys. Throws
// std::runtime_error when the option file is missing, TErrorDatos when
// file 99000 cannot be built. Returns false (the window has no OK button).
class TFormularioFavoritos {
public:
    explicit TFormularioFavoritos(TAplicacion& a) : a_(a) {}
    bool Execute(QWidget* parent = nullptr);
    // The keys were written (the ribbon and the quick bar should be built
    // again).
    bool Grabado() const { return grabado_; }

    // Runs instead of exec() when set (tests script the user).
    static std::function<void(TVentanaFavoritos&)> Guion;

private:
    TAplicacion& a_;
    bool grabado_ = false;
};
