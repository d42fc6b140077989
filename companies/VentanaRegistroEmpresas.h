#pragma once
// The family company register ("Empresas", Procesos option 907): common
// file 45009, one row per NIF, kept by its bar with a grid of every row on
// the page "Relación" and the company's data on "Datos Generales". The
// address is composed from its parts; a physical person's name must read
// "<Apellidos, Nombre>"; a postal code fills the place and the province.
// No sibling program is installed beside this one, so the panels that link
// a row to their companies are not shown and saving stores the row alone.

#include <QDialog>

#include <memory>

class QTabWidget;
class QTableView;
class TBarra;
class TConsultasEmpresa;
class TEntrada;
class TEntradaConsulta;
class TIban;

class TVentanaEmpresa : public QDialog {
public:
    explicit TVentanaEmpresa(QWidget* parent = nullptr);
    ~TVentanaEmpresa() override;

    TBarra* Barra1;
    QTabWidget* Cuaderno;
    QTableView* Tabla1;
    TEntradaConsulta *TipoVIA, *CodigoAdministracion, *EpigrafeActividad, *CNAEActividad, *CNAE93;
    TIban* CCC;
    // The window's field of that name (NIFEmpresa, Nombre, TipoVIA ...); for
    // a code field with lookup, its code entry.
    TEntrada* Campo(const QString& nombre) const;

    void SalidadeDireccion();
    void NombreSalidaconCambio();
    void PostalSalidaconCambio();
    // The CNAE's name in table 918 (type 4) becomes the activity.
    void CNAEActividadSalidaconCambio();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool primerPaso_ = false;
    std::unique_ptr<TConsultasEmpresa> consultas_;
};

class TFormularioEmpresa {
public:
    bool Execute(QWidget* parent = nullptr);
};

// The composed address: "<type> <street>, <number>" trimmed, then " " and
// the staircase, the floor and the door that are given.
QString DireccionCompuesta(const QString& tipo, const QString& via, const QString& numero,
                           const QString& escalera, const QString& piso, const QString& puerta);
