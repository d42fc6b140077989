#pragma once
// The NIF directory ("N.I.F.", Procesos option 906): the installation-wide
// table 45001 of tax ids with the name and address of each, one record per
// NIF, kept by its bar (save, delete, new) with a grid of every record. A
// postal code typed fills the place and the province from the common
// postal-code file; a place typed is kept there for that postal code; the
// country is a code of the countries table, shown with its name.

#include <QDialog>

class QTableView;
class TBarra;
class TEntrada;
class TEntradaConsulta;

inline constexpr int kFicheroDirectorioNIF = 45001;
inline constexpr int kFicheroPaises = 912;

class TVentanaNIF : public QDialog {
public:
    explicit TVentanaNIF(QWidget* parent = nullptr);
    ~TVentanaNIF() override;

    TBarra* Barra1;
    TEntrada *NIF, *Nombre, *Entrada1, *Entrada7, *Postal, *Poblacion, *Provincia, *Entrada2;
    // The country's code field (PAIFIS of the countries table) and its lookup.
    TEntradaConsulta* PaisConsulta;
    TEntrada* Pais;
    QTableView* Tabla1;

    void PostalSalidaconCambio();
    void PoblacionSalidaconCambio();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool primerPaso_ = false;
};

class TFormularioNIF {
public:
    // Shows the window modally; true when it ended with OK (it has no OK
    // button: callers ignore the result).
    bool Execute(QWidget* parent = nullptr);
};
