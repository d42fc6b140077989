#pragma once
// The splash window: the program's name and brand picture, the progress bar
// "Barra" and the two lines "LabelProceso1" and "LabelProceso2" of the step
// under way. The main block creates one, shows it before the main window and
// the start-up hides it when the open sequence has finished.

#include "app/Aplicacion.h"

#include <QString>
#include <QWidget>

class QIcon;
class QLabel;
class QProgressBar;

// The brand look of the splash window comes from a marker file in the
// program's folder, the first of these found:
//   KORVELIA.ICO  QBX.ICO  SAAS.ICO  OSTREL.ICO  ZAVO.ICO  TERCERO.ICO
// The path of the marker found in `carpeta`; empty when there is none.
QString MarcaSplash(const QString& carpeta);

// The icon of every window of the program (the main window, its child
// windows and the dialogs): the marker file of the program's folder when
// there is one that can be read, else the drawn brand picture.
QIcon IconoPrograma(const QString& carpeta = QString());

class TFSplash : public QWidget, public TSplash {
    Q_OBJECT
public:
    // `carpeta`: where the marker files are looked for; the program's own
    // folder when empty.
    explicit TFSplash(QWidget* parent = nullptr, const QString& carpeta = QString());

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
    QLabel* ImagenZavo;
    QLabel* ImagenOstrel;
    QLabel* ImagenSaaS;
    QLabel* ImagenTercero;
    QLabel* ImagenKorvelia;
    // The marker file that chose the look ("QBX.ICO" ...); empty for none.
    QString Marca;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Sizes the window, shows the brand's picture over the whole of it and
    // places and colours the gauge and the two lines.
    void elegirAspecto();

    QString carpeta_;
    bool elegido_ = false;
};
