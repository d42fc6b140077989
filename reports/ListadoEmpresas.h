#pragma once
// TFIMP20, the company list ("Listado de Empresas", option 20): file 1
// printed through the list report in one of three orders, to the screen,
// the printer, a PDF, a spreadsheet or mail (the bar's output buttons 1 to
// 5). The list itself is ListarEmpresas, testable without a window.

#include <QWidget>

class TBarra;
class TEntrada;
class TInforme;

// The design of the list: file 1, title "Empresas", Arial 8, portrait A4.
void PrepararListadoEmpresas(TInforme& informe);
// The sort field of an order: "COD" (1), "NOM" (2, the surnames field) or
// "NIF" (3); empty for any other order.
QString OrdenListadoEmpresas(int orden);
// Lists the companies to output `funcion` (1 screen, 2 printer, 3 PDF, 4
// spreadsheet, 5 mail) in `orden`; false (nothing listed) for another
// function or order.
bool ListarEmpresas(TInforme& informe, int funcion, int orden);

class TFIMP20 : public QWidget {
public:
    explicit TFIMP20(QWidget* parent = nullptr);
    ~TFIMP20() override;

    TBarra* Barra1;
    TEntrada* Ordenacion;
    TInforme* Informe1;
    bool PrimerPaso = false;

    void Barra1Funcion(int funcion);
    QSize sizeHint() const override { return QSize(520, 130); }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};
