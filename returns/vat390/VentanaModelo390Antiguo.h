#pragma once
// The window of return 390 of the design years 2004 to 2013, shared by the
// windows of each design (TF134, TF135, TF136, TF138), on the return frame:
// the keys year and company over the master table 20, the date of the
// return, the pages of the form (one shown at a time, turned by functions
// 10 and 11 or the page keys) with a box control over each box, the design
// check of a read, a stored return loaded from its box rows or a new one
// offered for calculation (the activity and the year's stored periodic
// returns), the box rows stored with the master in one transaction, the
// deletion, and the roads of print (5), PDF (6), agency file (7) and draft
// (8): a save, then the design year's output. A design year's window gives
// its description and fills the hooks: its totals, its activity, its
// import, its output driver and its draft.

#include "returns/comun/VentanaModelo.h"
#include "returns/vat390/NucleoModelo390Antiguo.h"
#include "returns/vat390/PaginasVentana390.h"

class TVentanaDocumentos;

class TVentana390Antigua : public TVentanaModelo {
    Q_OBJECT
public:
    TVentana390Antigua(const TDiseno390Antiguo& diseno, QWidget* parent, TReloj reloj);

    const TDiseno390Antiguo& Diseno() const { return diseno_; }
    // The date of the return (FEC390; 0 while it is not calculated) and of
    // the last read (GRA390, always hidden).
    TEntrada *CampoFecha390, *CampoFechaGrabacion;
    // The page panels in their order, and the layout page under each.
    QList<QWidget*> Tableros;
    QList<TPaginaModelo*> Paginas;
    // The control of a box (null when the design has none).
    TEntrada* Casilla390(TTipoCasilla390 tipo, int numero) const;
    TEntrada* Importe(int n) const { return Casilla390(TTipoCasilla390::Importe, n); }
    TEntrada* Texto(int n) const { return Casilla390(TTipoCasilla390::Texto, n); }
    TEntrada* Numero(int n) const { return Casilla390(TTipoCasilla390::Numero, n); }
    TEntrada* Fecha(int n) const { return Casilla390(TTipoCasilla390::Fecha, n); }
    // 1 to the number of pages.
    int Pagina() const { return pagina_; }
    void MostrarPagina(int pagina);
    // The boxes as the window holds them.
    const TCasillas390& Casillas() const { return casillas_; }
    // The text of a label of the pages ("FechaLarga", "Nif", "NIFPagina3"
    // ...), from the first page that has it; empty when none has.
    QString Etiqueta(const QString& nombre) const;

    enum : int {
        kFuncionImprimir = 5,
        kFuncionPDF = 6,
        kFuncionFichero390 = 7,
        kFuncionBorrador390 = 8,
        kFuncionPaginaAnterior = 10,
        kFuncionPaginaSiguiente = 11,
        kTeclaRePag = 31,
        kTeclaAvPag = 34,
    };
    void Funcion(int funcion) override;
    // Called with the output-choice window of the draft laid out, before it
    // is shown.
    std::function<void(TVentanaDocumentos&)> AlMostrarDocumentos;

    // The output the running save was asked for (at most one set, only
    // while the save and its output run).
    bool ProcesoListado = false, ProcesoPDF = false, ProcesoInternet = false;
    // While set the window does not close itself.
    bool NoCerrarVentana = false;
    // The key and date of the return saved last, kept for its output and
    // draft after the bar has cleared the window.
    int EjercicioTemporal = 0, EmpresaTemporal = 0, FechaTemporal = 0;
    // The draft's destination chosen in the output dialog: 1 screen, 2
    // printer, 3 PDF, 4 mail; the mail's address, subject and message.
    int Formato = 0;
    QString Mail, Asunto, Mensaje;

protected:
    // --- The design year's part -------------------------------------------------
    // The whole pass of the derived boxes over the boxes (the boxes whose
    // exit runs it are the design's).
    virtual void CalcularTotales(TCasillas390& /*c*/) {}
    // Clears the boxes and the labels and writes the company header (the
    // company record of the return is current). By default every box empty
    // and the header of CabeceraModelo390Antiguo, the representatives shown
    // for a legal person only.
    virtual void InicializarCasillas();
    // The company's activity into the boxes of a new return; by default
    // CargarActividad390Antigua.
    virtual void CargarActividad(TCasillas390& c);
    // The year's stored periodic returns of the company summed into the
    // boxes, ending with the totals.
    virtual void ImportarDeclaracionesTrimestrales(TCasillas390& /*c*/) {}
    // The output of a save: the return saved last (EjercicioTemporal,
    // EmpresaTemporal, FechaTemporal and its stored box rows) printed
    // (ProcesoListado), as a PDF (ProcesoPDF) or as the agency file
    // (ProcesoInternet), with its stamps (SellarModelo390Antiguo). By
    // default nothing is made: the notice that it is not available.
    virtual void ProcesarModelo390();
    // The draft of the return saved last with Formato, Mail, Asunto and
    // Mensaje. By default the notice that it is not available.
    virtual void ImprimirBorrador();
    // The NIF and name labels of the pages after the first.
    QList<TEtiquetaPagina390> EtiquetasPaginas() const;

    // The boxes of the screen into casillas_, and casillas_ onto the screen.
    void RecogerCasillas();
    void MostrarCasillas();
    // Writes a label on every page that has it.
    void Rotular(const QString& nombre, const QString& texto);
    // Empties every label of the pages.
    void LimpiarEtiquetas();

    // Today, by the window's clock.
    QDate Hoy() const;

    TCasillas390 casillas_;

    // --- The frame's part ---------------------------------------------------------
    TDatosModelo NuevoModelo(const TClaveModelo& clave) override;
    QString CalcularCasilla(int, TDatosModelo&) override { return {}; }
    TFicheroModelo FicheroModelo(const TDatosModelo&) override { return {}; }
    bool ImprimirModelo(const TClaveModelo& clave) override;
    void EmpresaCargada() override;
    void AvisarModeloNuevo() override {}
    int AnoLimiteModelo() const override;
    // The later years route to the later windows, up to the last annual
    // exercise this version serves.
    int AnoLimiteClave() const override;
    QString AvisoEjercicioNoServido() const override;
    int EjercicioInicial(const QDate& hoy) const override;
    int OpcionDeEjercicio(int ejercicio) const override;
    void SellarSalida(const TClaveModelo&, TSalidaModelo, bool, bool) override {}
    void DespuesdeGrabarModelo() override;
    void EstadoBotonesModelo() override;
    bool PeriodoTrasEmpresa() const override { return false; }
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void CrearPaginas();
    void DespuesdeLeer(const std::function<void()>& leerMarco);
    void CasillaSalida(TTipoCasilla390 tipo, int numero, bool cambiada);
    void GrabarConProceso(bool& proceso);
    void PrimeraPagina();
    void Desactivada();
    bool Activa() const;

    TDiseno390Antiguo diseno_;
    TPaginasVentana390 paginas_;
    int pagina_ = 1;
    bool nuevo_ = false;
    bool mostrando_ = false;
    bool comprobada_ = false;
    int empresaBorrada_ = 0;
};
