#pragma once
// The one way the program shows a PDF to the user: the workstation's own PDF
// reader, or the program's viewer window (Qt PDF) with page navigation,
// zoom, save, print, mail and open-in-the-external-reader buttons as the
// record asks.

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPdfDocument;
class QPdfView;
class QToolButton;

struct TDatosVisorPDF {
    QString FicheroPDF;
    // 0 buttons by the flags; 1 viewing and printing; 9 viewing only (the
    // external-reader setting is ignored); any other value all buttons.
    int TipoPreview = 0;
    bool Grabar = false;
    bool Impresora = true;
    bool Excel = false; // never shown
    bool Mail = false;
    bool Acrobat = false;
    QString DirMail;
    QString Asunto;
    QString TitVentana;
    QString NombreDocumentoGrabar;
    bool VisorExterno = false;
};

void InicializarDatosVisorPDF(TDatosVisorPDF& Datos);

// Which buttons the viewer shows for the record: save, print, mail, external.
struct TBotonesVisor {
    bool grabar = false, imprimir = false, mail = false, acrobat = false;
};
TBotonesVisor BotonesVisor(const TDatosVisorPDF& d);
// Whether the record goes to the external reader.
bool UsaVisorExterno(const TDatosVisorPDF& d);
// The caption of the viewer window.
QString TituloVisor(const TDatosVisorPDF& d);

// Shows the file: the external reader when the workstation uses one (and the
// kind is not 9) or VisorExterno is set; otherwise the viewer window, when
// the file exists.
void VisualizarPDF(const TDatosVisorPDF& Datos);
// Tests install a viewer that records what would be shown; returns the
// previous one (an empty function restores the real viewer).
using TVisorPDF = std::function<void(const TDatosVisorPDF&)>;
TVisorPDF InstalarVisorPDF(TVisorPDF visor);

// True when the newer dialogs are used: for the family's products when the
// program's version is above 14999, for any other product always.
bool EsVersion2015();

class TVentanaVisorFicherosPDF : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaVisorFicherosPDF(const TDatosVisorPDF& datos, QWidget* parent = nullptr);
    ~TVentanaVisorFicherosPDF() override;

    // Loads the file; false (notice "Error al cargar el documento") when it
    // cannot be read.
    bool Cargar();
    int Paginas() const;
    int Pagina() const; // 1-based
    void IrAPagina(int n);
    bool ZoomA100() const { return zoomA100_; }
    QToolButton* Boton(const QString& nombre) const;
    QString TextoPagina() const;
    QString TextoZoom() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void actualizar();
    void zoom(double factor);
    void ajustar();
    void grabar();
    void imprimir();
    void enviar();
    void externo();

    TDatosVisorPDF datos_;
    QPdfDocument* doc_ = nullptr;
    QPdfView* visor_ = nullptr;
    QLabel* numeroPagina_ = nullptr;
    QLabel* zoom_ = nullptr;
    bool zoomA100_ = false;
    bool cargado_ = false;
};
