#pragma once
// The PDF display behind VisualizarPDF (common/MostrarPDF.h): the file goes
// to the desktop's PDF reader when the workstation says so, otherwise to the
// modal viewer window TVentanaVisorFicherosPDF (Qt's PDF widgets).
// TEstadoVisorPDF is what the window's buttons and labels follow, without a
// screen.

#include "common/MostrarPDF.h"

#include <QDialog>
#include <QString>

#include <array>

class QBuffer;
class QLabel;
class QPdfDocument;
class QPdfView;
class QToolButton;

// The default shower the program installs (InstalarMostrarPDF): the desktop
// reader or the viewer window, as the workstation's settings say; the
// viewer window too when no program of the machine opens the file.
int MostrarPDFEnVisor(const TDatosVisorPDF& Datos);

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
    // No zoom action yet: the label reads as the window opens.
    bool ZoomInicial = true;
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
    // The document shown, written to a document folder of this program for
    // the mail and the external reader; empty when it cannot be written.
    QString copiaMostrada();

    TDatosVisorPDF datos_;
    // The bytes of the document shown, read once: saving and mailing give
    // them even when the file is written again meanwhile.
    QByteArray contenido_;
    QBuffer* buffer_ = nullptr;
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
