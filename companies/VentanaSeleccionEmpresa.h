#pragma once
// TF80, the company selection window ("Selección de empresa", option 80):
// the "Empresa" code field, the grid of companies "Tabla1" and the picture
// "Image1" that leaves no company active. What it does lives in
// TLogicaSeleccionEmpresa; the window shows it and forwards the user's
// choices (a typed code, a double click or Enter on a row, the Insert key).

#include "companies/SeleccionEmpresa.h"

#include <QWidget>

class QTableWidget;
class QToolButton;
class TEntrada;

class TF80 : public QWidget {
    Q_OBJECT
public:
    explicit TF80(QWidget* parent = nullptr);

    TLogicaSeleccionEmpresa& Logica() { return logica_; }
    TEntrada* Empresa;
    QTableWidget* Tabla1;
    QToolButton* Image1;
    // Room for the grid's five columns.
    QSize sizeHint() const override { return QSize(877, 420); }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ElegirFila(int fila);
    TLogicaSeleccionEmpresa logica_;
    bool primerPaso_ = false;
};
