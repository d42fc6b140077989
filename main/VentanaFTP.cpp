/*
 * Shows the state of a transfer run and passes the cancel button's click back to it. The window
 * holds a reference to the TFormularioFTP, which must outlive it, and copies message, percentages
 * and options from there on each Refrescar.
 */
#include "main/VentanaFTP.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TVentanaFTP::TVentanaFTP(TFormularioFTP& f, QWidget* parent) : QDialog(parent), f_(f) {
    setObjectName("TVentanaFTP");
    setWindowTitle("Proceso en curso ....");
    auto* l = new QVBoxLayout(this);
    // The caption and object name are fixed here from TipoProceso: 1 means upload, any other value
    // download.
    auto* imagen = new QLabel(f.TipoProceso == 1 ? "Subiendo ..." : "Descargando ...", this);
    imagen->setObjectName(f.TipoProceso == 1 ? "ImagenSubiendo" : "ImagenDescargando");
    imagen->setFixedHeight(62);
    imagen->setAlignment(Qt::AlignCenter);
    EtiquetaProceso = new QLabel(this);
    EtiquetaProceso->setObjectName("EtiquetaProceso");
    BarraProgreso1 = new QProgressBar(this);
    BarraProgreso1->setObjectName("BarraProgreso1");
    BarraProgreso2 = new QProgressBar(this);
    BarraProgreso2->setObjectName("BarraProgreso2");
    for (QProgressBar* b : {BarraProgreso1, BarraProgreso2}) {
        b->setRange(0, 100);
        b->setValue(0);
    }
    Boton = new QPushButton("Cancelar", this);
    Boton->setObjectName("Boton");
    l->addWidget(imagen);
    l->addWidget(EtiquetaProceso);
    l->addWidget(BarraProgreso1);
    l->addWidget(BarraProgreso2);
    l->addWidget(Boton, 0, Qt::AlignHCenter);
    connect(Boton, &QPushButton::clicked, this, [this] { f_.CancelacionPulsada(); });
    Boton->setVisible(f.BotonCancelar);
    setFixedWidth(420);
}

void TVentanaFTP::Mostrar() {
    // Non-modal and without exec(), so control returns at once to the code that runs the transfer.
    setModal(false);
    show();
    raise();
}

void TVentanaFTP::Refrescar() {
    BarraProgreso2->setVisible(!f_.NoProcesoTotal);
    Boton->setVisible(f_.BotonCancelar);
    EtiquetaProceso->setText(f_.Mensaje);
    BarraProgreso1->setValue(f_.Porcentaje1);
    BarraProgreso2->setValue(f_.Porcentaje2);
    // One bar: 198 high with the cancel button, 150 without; both bars
    // without the button: 160.
    const int alto = f_.NoProcesoTotal ? (f_.BotonCancelar ? 198 : 150) : (f_.BotonCancelar ? 0 : 160);
    if (alto > 0) {
        setFixedHeight(alto);
    } else {
        // An alto of 0 means two bars plus the button. An earlier refresh may have fixed the
        // height, so both limits are lifted before adjustSize can fit the window to its contents.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        adjustSize();
    }
    // Lets the window repaint and a click on the cancel button arrive while the transfer keeps the
    // thread busy.
    QCoreApplication::processEvents();
}
