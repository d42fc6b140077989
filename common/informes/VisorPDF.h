#pragma once
// The PDF display: every PDF the program makes for the user to look at goes
// through VisualizarPDF with a TDatosVisorPDF that names the file and the
// actions offered. The file goes to the desktop's PDF reader when the
// workstation says so, otherwise to the modal viewer window
// TVentanaVisorFicherosPDF (Qt's PDF widgets). TEstadoVisorPDF is what the
// window's buttons and labels follow, without a screen.

#include <QDialog>
#include <QSet>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QPdfDocument;
class QPdfView;
class QToolButton;

struct TDatosVisorPDF {
    QString FicheroPDF;
    int TipoPreview = 0; // 0 by the flags; 1 view and print; 9 view only; others all
    bool Grabar = false;
    bool Impresora = true;
    bool Excel = false;
    bool Mail = false;
    bool Acrobat = false;
    QString DirMail;
    QString Asunto;
    QString TitVentana;
    QString NombreDocumentoGrabar;
    bool VisorExterno = false;
};

void InicializarDatosVisorPDF(TDatosVisorPDF& Datos);

// The desktop reader or the viewer window, as the workstation's
// settings say. Returns what was done: 0 nothing (no file), 1 handed to the
// external reader, 2 shown in the viewer.
int VisualizarPDF(const TDatosVisorPDF& Datos);

// Who shows the PDFs: the default opens the reader or the window; tests
// install a recorder. Returns the previous one.
using TMostrarPDF = std::function<int(const TDatosVisorPDF&)>;
TMostrarPDF InstalarMostrarPDF(TMostrarPDF f);
// Whether the file would go to the external reader.
bool UsaVisorExterno(const TDatosVisorPDF& Datos);

// Files the viewer windows of this process hold open: a PDF of that name is
// not written over while it is shown.
const QSet<QString>& FicherosPDFEnUso();

bool EsVersion2015();

// The buttons, the page label and the zoom label of the viewer.
class TEstadoVisorPDF {
public:
    explicit TEstadoVisorPDF(const TDatosVisorPDF& d);

    // Shown: save, print, spreadsheet, mail, external reader.
    bool VerGrabar = true, VerImprimir = true, VerExcel = false, VerMail = true, VerAcrobat = true;

    int Paginas = 0;
    int Pagina = 1; // 1-based
    double Zoom = 91;
    bool ZoomA100 = false;
    bool Cargado = false;

    void Cargar(int paginas);
    // Navigation enabled: first, previous, next, last.
    std::array<bool, 4> Navegacion() const;
    QString TextoPagina() const;
    QString TextoZoom() const;
    // Enter: toggles 100 % and fit page; returns true for 100 %.
    bool AlternarZoom();
    // A first page this many millimetres tall prints portrait.
    static bool Vertical(double altoPrimeraMm) { return altoPrimeraMm > 220; }
};

class TVentanaVisorFicherosPDF : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaVisorFicherosPDF(const TDatosVisorPDF& d, QWidget* parent = nullptr);
    ~TVentanaVisorFicherosPDF() override;

    // Loads the file; false (with the notice "Error al cargar el documento")
    // when it cannot be read.
    bool CargarDocumento();
    const TEstadoVisorPDF& Estado() const { return estado_; }
    QToolButton* Boton(const QString& nombre) const;
    QPdfView* Visor() const { return visor_; }
    void IrAPagina(int n);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void actualizar();
    void zoomTotal();
    void zoom100();
    void grabar();
    void imprimir();
    void mail();
    void externo();

    TDatosVisorPDF datos_;
    TEstadoVisorPDF estado_;
    QPdfDocument* documento_ = nullptr;
    QPdfView* visor_ = nullptr;
    QLabel* numeroPagina_ = nullptr;
    QLabel* zoom_ = nullptr;
};

class TFormularioVisorFicherosPDF {
public:
    TDatosVisorPDF Datos;
    void Execute(QWidget* parent = nullptr);
};
