#pragma once
// TF09, the collective presentation of return 347 (option 9): the exercise,
// the issue date and up to thirty client companies whose declarations go
// into one agency file of the presenter.

#include "returns/comun/NucleoModelo.h"

#include <QList>
#include <QWidget>

class QPushButton;
class TEntrada;

class TF09 : public QWidget {
    Q_OBJECT
public:
    explicit TF09(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

    TEntrada *Ejercicio, *Fecha;
    QList<TEntrada*> Empresas; // Empresa1 .. Empresa30
    QPushButton* Generar;
    // Function 1: checks the exercise and the date, then the file. False
    // when nothing was written.
    bool GenerarModeloColectivo();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void EmpresaSalidaconCambio(TEntrada* e);
    TReloj reloj_;
    bool primerPaso_ = false;
};

QWidget* CrearF09(QWidget* propietario);
