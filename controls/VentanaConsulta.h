#pragma once
// The record lookup window ("Localización de registros"): the grid of a
// table's records, the filter strip, the incremental search. Its logic is
// TLogicaConsulta; the window only shows it and forwards keys and clicks.

#include "controls/LogicaConsulta.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

class QLabel;
class QTableView;
class QToolButton;
class QFrame;

class TVentanaConsulta : public QDialog {
    Q_OBJECT
public:
    TVentanaConsulta(TLogicaConsulta& logica, QWidget* parent = nullptr);
    QTableView* TablaDatos;
    QFrame* TableroBusqueda;
    QToolButton* ImagenFiltrar;
    QToolButton* ImagenRestaurar;
    QToolButton* ImagenInsertar;
    // Says so when the listing has no rows (an empty table, or a filter
    // that leaves none).
    QLabel* Vacio;
    QTimer* Timer1;
    bool AccederaFicha = false;
    // Shows the rows again after the logic changed them.
    void Refrescar();
    // The window's key handling (tests call it as the keyboard does).
    bool Tecla(int key, const QString& texto);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void filtrar();
    void mostrarActual();
    TLogicaConsulta& logica_;
    TModeloConsulta* modelo_;
    int anchoColumnas_ = 0; // the visible columns as shown
};

// The lookup component: Execute builds the window over the logic, runs it
// modally and leaves the results in the logic (CodigoLeido keeps the
// caller's code unless a row was chosen with Enter or a click).
class TFormularioConsulta {
public:
    explicit TFormularioConsulta(TAccesoDatos& acceso) : Logica(acceso) {}
    TLogicaConsulta Logica;
    QString Cabecera;
    int FichaAcceso = 0;
    bool SinBusqueda = false;
    bool AccesoaFicha = false;
    int AlturaGrid = 0;
    int TipoBD = 11; // the installation's database kind

    // Runs instead of exec() when set (tests script the user).
    static std::function<void(TVentanaConsulta&)> Guion;
    bool Execute(QWidget* parent = nullptr);
};
