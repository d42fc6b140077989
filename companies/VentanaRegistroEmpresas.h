#pragma once
// The family company register ("Empresas", Procesos option 907): common
// file 45009, one row per NIF, kept by its bar with a grid of every row on
// the page "Relación" and the company's data on "Datos Generales". The
// address is composed from its parts; a physical person's name must read
// "<Apellidos, Nombre>"; a postal code fills the place and the province.
// No sibling program is installed beside this one, so the panels that link
// a row to their companies are not shown and saving stores the row alone.

#include <QDialog>

class QTabWidget;
class QTableView;
class TBarra;
class TEntrada;

class TVentanaEmpresa : public QDialog {
public:
    explicit TVentanaEmpresa(QWidget* parent = nullptr);
    ~TVentanaEmpresa() override;

    TBarra* Barra1;
    QTabWidget* Cuaderno;
    QTableView* Tabla1;
    // The window's field of that name (NIFEmpresa, Nombre, TipoVIA ...).
    TEntrada* Campo(const QString& nombre) const;

    void SalidadeDireccion();
    void NombreSalidaconCambio();
    void PostalSalidaconCambio();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool primerPaso_ = false;
};

class TFormularioEmpresa {
public:
    bool Execute(QWidget* parent = nullptr);
};

// The composed address: "<type> <street>, <number>" trimmed, then " " and
// the staircase, the floor and the door that are given.
QString DireccionCompuesta(const QString& tipo, const QString& via, const QString& numero,
                           const QString& escalera, const QString& piso, const QString& puerta);
