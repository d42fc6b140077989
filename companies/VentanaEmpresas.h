#pragma once
// TFIMP01, the companies window ("Empresas", option 1): file 1 through the
// record bar "Barra1", one entry field per column (fiscal identity, address,
// tax administration, bank account, contact and representative, company
// type and regime, filing and payment), the obligation boxes "Trimestre1" ..
// "Trimestre14" and "Ano1" .. "Ano9" kept as the strings OBLTRI and OBLANU,
// and the notes page. A save also pushes the company into the family
// register (file 45009) and drops the current-company cache; a delete takes
// this program's code out of the register row, and the company's stored
// returns, notes and other rows with it once the user agrees
// (DatosEmpresa.h).
//
// The obligation strings, the linked boxes and the register copy are
// ObligacionesEmpresa.h, the lookups of the street type, the administration
// and the activity heading ConsultasEmpresa.h; the window only moves values
// between them and its fields.

#include "companies/DatosEmpresa.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QTabWidget;
class QTableView;
class TBarra;
class TConsultasEmpresa;
class TEntrada;
class TEntradaConsulta;
class QToolButton;
class TIban;
class TMemoria;

class TFIMP01 : public QWidget {
public:
    explicit TFIMP01(QWidget* parent = nullptr);
    ~TFIMP01() override;

    TBarra* Barra1;
    QTabWidget* Cuaderno;
    QWidget* PaginaDatos;
    QWidget* PanelPrincipal;
    QTableView* Tabla1;
    TIban* CCC;
    TMemoria* Memoria;
    TEntradaConsulta* TipodeVia;
    TEntradaConsulta* CodigoAdministracion;
    TEntradaConsulta* Epigrafe;
    std::unique_ptr<TConsultasEmpresa> Consultas;
    // The NIF lookup on the family register (also F12 in the NIF), shown
    // while a new company is typed in a family with more than one program
    // and a register: the NIF chosen is taken as if typed.
    QToolButton* BotonNIF = nullptr;
    void BuscarNIFRegistro();
    bool PrimerPaso = false;

    // A field of the window by its component name ("Codigo", "Trimestre7");
    // for a code field with lookup ("TipodeVia") its code entry.
    TEntrada* Campo(const QString& nombre) const;

    void Barra1AntesdeGrabar(bool& noGrabar);
    void Barra1DespuesdeLeer();
    void Barra1OtrosProcesos();
    void Barra1Nuevo();
    // Before a delete: what the company has stored, the user's rights on
    // it and the question; the delete itself takes it along.
    void Barra1AntesdeBorrar(bool& noBorrar);
    void Barra1Borrar();
    void GrabarEnRegistroGeneral();
    void ColocarNombre();
    // The strip of tab pictures: for every visible page its light picture
    // when it is the active page, its grey one otherwise, in page order.
    void ActualizarPestanas();
    void NIFSalidaconCambio();
    void NombreSalidaconCambio();
    void ComprobarModalidadPago();
    void CasillaCambiada(const QString& casilla);
    // A company followed from a list: its code (the first key value) is read
    // as if chosen in the grid; before the first show it waits for it.
    void MostrarEmpresaDeInforme(const QStringList& claves);
    static constexpr int kOpcionEmpresas = 1;

    QSize sizeHint() const override { return QSize(1010, 558); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool BotonNIFVisible() const;
    void CargarEpigrafesRemotos();
    // Leaving the trade name shows the data page on the street type.
    void PasarADatosGenerales();
    int codigoGrabado_ = 0;
    QList<TDatosEmpresa> datosPreguntados_;
    QStringList clavesInforme_;
};
