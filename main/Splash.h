#pragma once
// The splash window: the program's name and brand picture, the progress bar
// "Barra" and the two lines "LabelProceso1" and "LabelProceso2" of the step
// under way. The main block creates one, shows it before the main window and
// the start-up hides it when the open sequence has finished.

#include "app/Aplicacion.h"

#include <QWidget>

class QIcon;
class QLabel;
class QProgressBar;

// The brand picture as the icon of every window of the program (the main
// window, its child windows and the dialogs).
QIcon IconoPrograma();

class TFSplash : public QWidget, public TSplash {
    Q_OBJECT
public:
    explicit TFSplash(QWidget* parent = nullptr);

    // Shows the window and paints it at once (the message loop may not be
    // running yet).
    void MostrarYPintar();

    void PonerProgreso(int cantidad) override;
    void RepintarImagenes() override;
    bool PonerTexto(int numeroLabel, const QString& texto) override;

    QProgressBar* Barra;
    QLabel* LabelProceso1;
    QLabel* LabelProceso2;
    QLabel* ImagenQBX;
};
