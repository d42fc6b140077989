#pragma once
// The progress window of the download batches, "Proceso en curso ....":
// the line above the bars, the current file's bar, the whole run's bar and
// the cancel button.

#include "services/TransferenciasFTP.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class TVentanaFTP : public QDialog, public TVistaFTP {
    Q_OBJECT
public:
    explicit TVentanaFTP(TFormularioFTP& f, QWidget* parent = nullptr);
    void Mostrar() override;
    void Refrescar() override;

    QLabel* EtiquetaProceso;
    QProgressBar *BarraProgreso1, *BarraProgreso2;
    QPushButton* Boton;

private:
    TFormularioFTP& f_;
};
