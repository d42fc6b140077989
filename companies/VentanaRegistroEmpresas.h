#pragma once
// The family company register ("Empresas", Procesos option 907): common
// file 45009, one row per NIF, kept by its bar with a grid of every row on
// the page "Relación" and the company's data on "Datos Generales". The
// address is composed from its parts; a physical person's name must read
// "<Apellidos, Nombre>"; a postal code fills the place and the province.
//
// The sibling programs installed beside this one (EnlacesFamilia.h) each get
// a panel on "Datos Generales" with the database set and the company code
// the row is linked to there; a program with one set has it filled in and
// hidden, with several the set is chosen. A code whose company there has
// another NIF is refused; "+" gives the next free code, and the company is
// created there when the row is saved. After a save the shared data go to
// the linked companies: all of it to a new one, the changed fields to one
// that exists.

#include "companies/EnlacesFamilia.h"

#include <QDialog>

#include <memory>
#include <vector>

class QGroupBox;
class QTabWidget;
class QTableView;
class QToolButton;
namespace platform {
class TClientDataSet;
}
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

    // The panel of a sibling program, in panel order (payroll, accounting,
    // estimations, office management, tax forms).
    struct TPanelHermano {
        const TProgramaHermano* Programa = nullptr;
        QGroupBox* Panel = nullptr;
        TEntrada* BD = nullptr;
        TEntradaConsulta* Codigo = nullptr; // none for accounting
        QToolButton* Mas = nullptr;
        std::shared_ptr<platform::TClientDataSet> Lista; // its companies
        int NumeroLista = 0;
        QStringList Bases; // its database sets
        bool Instalado = false;
    };
    std::vector<TPanelHermano> Hermanos;
    TPanelHermano* Hermano(const QString& sufijo);
    void LocalizarProgramasEnlazados();
    void RestablecerCodigosEnlace();
    void BDSalidaconCambio(TPanelHermano& h);
    void CodigoSalidaconCambio(TPanelHermano& h);
    void MasClick(TPanelHermano& h);
    // The pushes of the last save into the siblings.
    void Barra1OtrosProcesos();
    // The controls the user changed since the row was read.
    void AnotarModificado(const QString& nombre);
    bool CampoModificado(const QString& nombre) const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void ConstruirPaneles(QWidget* pagina);
    bool primerPaso_ = false;
    std::unique_ptr<TConsultasEmpresa> consultas_;
    QSet<QString> modificados_;
    TDatosRegistro grabado_; // the row as stored by the last save
};

class TFormularioEmpresa {
public:
    bool Execute(QWidget* parent = nullptr);
};

// The composed address: "<type> <street>, <number>" trimmed, then " " and
// the staircase, the floor and the door that are given.
QString DireccionCompuesta(const QString& tipo, const QString& via, const QString& numero,
                           const QString& escalera, const QString& piso, const QString& puerta);
