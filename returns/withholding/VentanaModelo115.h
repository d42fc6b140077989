#pragma once
// TFModelo115, the return 115 window (option 5): the record bar, the keys
// (exercise, company, period, declaration type) and the boxes drawn over
// the form page of the draft's own layout, so that a box sits where the
// draft prints it. Everything it computes, reads, writes and files lives in
// NucleoModelo115; the window shows the row and forwards what is typed.

#include "returns/withholding/NucleoModelo115.h"

#include "controls/TiposEntrada.h"
#include "platform/paginas/Maqueta.h"

#include <QHash>
#include <functional>
#include <QWidget>

class QLabel;
class QScrollArea;
class TBarra;
class TEntrada;
class TEntradaConsulta;
class TAplicacion;
class TVentanaDocumentos;

// The form page: the layout page "Pagina1" of the return's draft, drawn
// with its captions and frames and without the values, at a fixed scale;
// the window places its fields over the value boxes.
class TPaginaModelo115 : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaModelo115(QWidget* parent = nullptr);
    static constexpr double kPuntosPorMm = 3.6;
    // The layout was read (false: the page is blank and `Error` says why).
    bool Cargada() const { return cargada_; }
    QString Error;
    // The screen rectangle of a value box of the layout (empty when the
    // layout has no such box).
    QRect Caja(const QString& componente) const;
    // Shows a text of the return (the declarant's data) in a box of the
    // layout that has no field over it.
    void Rotular(const QString& componente, const QString& texto);
    // The layout file the page is read from.
    static QString RutaMaqueta();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    platform::PaginaMaqueta pagina_;
    bool cargada_ = false;
};

class TFModelo115 : public QWidget {
    Q_OBJECT
public:
    explicit TFModelo115(QWidget* parent = nullptr, TReloj reloj = RelojSistema());
    ~TFModelo115() override;

    TBarra* Barra1;
    // On the bar: the paper predeclaration ("Impresión", not for a
    // company-entity), the agency file ("Fichero") and the lists
    // ("Listados": draft, check listing, summary).
    QWidget *PanelModelo, *PanelFichero, *PanelBarra1;
    TEntrada *Ejercicio, *Empresa, *Periodo, *TipoDeclaracion;
    TEntrada *Casilla1, *Casilla2, *Casilla3, *Casilla4, *Casilla5, *Justificante;
    TEntrada *FormaPago, *NRC;
    // "Cuenta de cargo": a code of the bank-account list, not stored; its
    // exit puts the account's IBAN into the hidden, disabled IBAN field
    // that the return stores.
    TEntradaConsulta* Banco;
    TEntrada* IBAN;
    // The bank-account list ("Bancos115") and the file number it is
    // registered under while the window lives.
    std::shared_ptr<TClientDataSet> FicheroBancos;
    int NumFicheroBancos = 0;
    QLabel* NombreEmpresa;
    TPaginaModelo115* Pagina;
    QScrollArea* Desplazamiento;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // Closing asks first when the return shown has unsaved changes.
    void closeEvent(QCloseEvent* e) override;

public:
    const TDatosModelo115& Datos() const { return datos_; }
    const TEmpresaModelo115& DatosEmpresa() const { return empresa_; }
    // The keys shown are read: the stored return, else a new one with its
    // carried boxes.
    void Leer();
    // The save (the bar's Grabacion): writes the row and runs the output
    // asked for (the agency file or the paper run) with its stamp. False
    // when nothing was written.
    bool Grabar(TSalidaModelo salida = TSalidaModelo::Ninguna);
    // The bar's delete, after the user confirms it (when `confirmar`).
    bool Borrar(bool confirmar);
    // The draft (function 7): the return is saved, the output-choice dialog
    // asks where it goes and the stored return is printed there. False when
    // nothing was output.
    bool Borrador();
    // The draft of the stored return of the kept keys to `salida`
    // (ImprimirBorrador).
    bool ImprimirBorrador(const TSalidaBorrador115& salida);
    // The summary of the company's returns of the exercise shown
    // (function 23); `tipo` as TInforme::Listar (10 preview, 26 PDF written
    // to rutaPdf).
    bool Resumen(int tipo = 10, const QString& rutaPdf = {});
    // The check listing of the period's bookkeeping entries (function 22).
    bool Comprobacion(int tipo = 10, const QString& rutaPdf = {});
    // The last agency-file run.
    const TResultadoFichero115& UltimoFichero() const { return ultimoFichero_; }

    // Bar buttons and the functions the panels pass.
    enum : int {
        kBotonGrabar = 1,
        kBotonBorrar = 2,
        kBotonNuevo = 3,
        kFuncionRecalcular = 4,
        kFuncionPeriodoAnterior = 5,
        kFuncionPeriodoSiguiente = 6,
        kFuncionBorrador = 7,
        kFuncionFichero = 9,
        kOpcionBorrador = 21,
        kFuncionComprobacion = 22,
        kFuncionResumen = 23,
    };
    void Funcion(int funcion);

    // Called with the output-choice dialog laid out, in place of its modal
    // loop (tests choose there).
    std::function<void(TVentanaDocumentos&)> AlMostrarDocumentos;
    // Opens an option of the program (the parameters window when the agency
    // folder must be set); by default the application's EntrarenOpcion.
    std::function<void(int opcion)> AbrirOpcion;
    // The option of the parameters window.
    static constexpr int kFichaParametros = 7;

private:
    TEntrada* Campo(const QString& field, const QString& titulo, TEntradaTipo tipo);
    TEntrada* CampoEnCaja(const QString& field, const QString& caja, TEntradaTipo tipo);
    void Disponer();
    void Mostrar();
    void Recoger();
    void CasillaCambiada(TEntrada* campo);
    void EmpresaCambiada();
    // Reads the company, with its periods and bank accounts (a company that
    // cannot be read leaves none, with a notice).
    void LeerEmpresa(int codigo);
    void ClaveCambiada(TEntrada* clave);
    void PrimeraActivacion();
    void ActivarComplementaria();
    void FormaPagoCambiada();
    void CargarCuentasBancarias();
    void BancoSalidaconCambio();
    void MostrarBanco();
    void ItemsPeriodo();
    void EstadoBotones();
    void ColocarPaneles();
    void ChequearPanel(QWidget* panel, bool& noSeguir);
    void MoverPeriodo(int paso);
    void Recalcular();
    TClaveModelo115 ClaveMostrada() const;

    TReloj reloj_;
    TDatosModelo115 datos_;
    TEmpresaModelo115 empresa_;
    TResultadoFichero115 ultimoFichero_;
    TClaveModelo115 claveTemporal_; // the keys kept across a save, for the draft
    bool mostrando_ = false;
    bool noSacarMensaje_ = false;
    bool primerPaso_ = false;
    QSize tamano_;
    TAplicacion* appBancos_ = nullptr; // where the bank list is registered
};

// Registers the window with a form factory's registration function.
QWidget* CrearFModelo115(QWidget* propietario);
