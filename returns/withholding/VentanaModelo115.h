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
#include <QWidget>

class QLabel;
class QScrollArea;
class TBarra;
class TEntrada;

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
    TEntrada *Ejercicio, *Empresa, *Periodo, *TipoDeclaracion;
    TEntrada *Casilla1, *Casilla2, *Casilla3, *Casilla4, *Casilla5, *Justificante;
    TEntrada *FormaPago, *NRC, *IBAN;
    QLabel* NombreEmpresa;
    TPaginaModelo115* Pagina;
    QScrollArea* Desplazamiento;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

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
    // The draft of the return shown: to the screen, or (miGrabarPDF) into
    // carpeta/fichero.
    bool Borrador(TModosImpresion modo = miPantalla, const QString& carpeta = {},
                  const QString& fichero = {});
    // The summary of the company's returns of the exercise shown; `tipo` as
    // TInforme::Listar (21 preview, 26 PDF written to rutaPdf).
    bool Resumen(int tipo = 21, const QString& rutaPdf = {});
    // The last agency-file run.
    const TResultadoFichero115& UltimoFichero() const { return ultimoFichero_; }

    // Functions of the bar's buttons.
    enum : int { kBotonGrabar = 1, kBotonBorrar = 2, kBotonNuevo = 3, kBotonFichero = 4,
                 kBotonBorrador = 5, kBotonResumen = 6,
                 kBotonPapel = 7 };

private:
    TEntrada* Campo(const QString& field, const QString& titulo, TEntradaTipo tipo);
    TEntrada* CampoEnCaja(const QString& field, const QString& caja, TEntradaTipo tipo);
    void Disponer();
    void Mostrar();
    void Recoger();
    void CasillaCambiada(TEntrada* campo);
    void Funcion(int funcion);
    void EmpresaCambiada();
    void ActivarComplementaria();
    TClaveModelo115 ClaveMostrada() const;

    TReloj reloj_;
    TDatosModelo115 datos_;
    TEmpresaModelo115 empresa_;
    TResultadoFichero115 ultimoFichero_;
    bool mostrando_ = false;
    QSize tamano_;
};

// Registers the window with a form factory's registration function.
QWidget* CrearFModelo115(QWidget* propietario);
