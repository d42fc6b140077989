#pragma once
// The preview window of a list: zoom, page navigation, print, save as PDF,
// mail and the external PDF viewer, over the pages the list engine laid out.
// TNavegacionPreview holds the state the buttons follow, without a screen.

#include "platform/paginas/Paginas.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLayout;
class QHBoxLayout;
class QScrollArea;
class QToolButton;
class TInforme;

// A flat button of a viewer's strip, named as the program finds it, added
// to the strip's layout.
QToolButton* BotonBarra(QWidget* padre, QLayout* fila, const QString& nombre, const QString& texto,
                        const QString& ayuda);

// The buttons of the preview and viewer strips, in strip order.
struct TBotonesBarra {
    QToolButton *zoomMenos, *zoomMas, *zoomFit, *zoom100, *primera, *anterior, *siguiente, *ultima,
        *grabar, *imprimir, *mail, *adobe;
};
TBotonesBarra CrearBotonesBarra(QWidget* padre, QHBoxLayout* fila);

class TNavegacionPreview {
public:
    int Paginas = 0;
    int Pagina = 1;  // 1-based
    int Zoom = 91;   // percent
    bool Total = false;

    void ZoomMenos() { if (Zoom > 10) Zoom -= 10; Total = false; }
    void ZoomMas() { if (Zoom < 400) Zoom += 10; Total = false; }
    void Zoom100() { Zoom = 100; Total = true; }
    void Primera() { Pagina = 1; }
    void Anterior() { if (Pagina > 1) --Pagina; }
    void Siguiente() { if (Pagina < Paginas) ++Pagina; }
    void Ultima() { Pagina = qMax(1, Paginas); }
    // Enabled state of first, previous, next, last.
    std::array<bool, 4> Botones() const;
    QString TextoPagina() const;
    QString TextoZoom() const { return "Zoom: " + QString::number(Zoom) + " %"; }
};

class TVentanaPreview_2015 : public QWidget {
    Q_OBJECT
public:
    // The window owns the kept pages and holds in memory only the page it
    // shows; print and PDF read the others one at a time. Tipo decides the
    // buttons: 1 and 21 zoom, navigation and print only; 3 and 23 no
    // spreadsheet; others all.
    TVentanaPreview_2015(std::unique_ptr<platform::PaginasGuardadas> paginas, int Tipo,
                         const QString& Titulo, const QString& EMail, const QString& Asunto,
                         QWidget* parent = nullptr);

    // The page shown.
    const platform::Pagina& PaginaMostrada() const { return pagina_; }

    const TNavegacionPreview& Navegacion() const { return nav_; }
    // Renders the pages to a PDF file; false with a notice when it fails.
    bool GenerarDocumentoPDF(const QString& ruta);
    void IrAPagina(int n);
    QToolButton* Boton(const QString& nombre) const;

    // Called on a double click on a value that leads to its record, with
    // the option of the record's window and the record's key values. Over
    // such a value the pointer is a hand. Unset, values lead nowhere.
    std::function<void(int opcion, const QStringList& claves)> AccesoRegistro;
    // The linked item under a point of the shown page (widget coordinates
    // of the page picture); null when none.
    const platform::ElementoPagina* EnlaceEnPunto(const QPoint& punto) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void actualizar();
    void ajustar();
    void grabar();
    void imprimir();
    void enviarCorreo();
    void visorExterno();

    std::unique_ptr<platform::PaginasGuardadas> doc_;
    platform::Pagina pagina_;
    int indicePagina_ = 0; // 1-based page in pagina_, 0 none
    int tipo_;
    QString titulo_, email_, asunto_;
    TNavegacionPreview nav_;
    QScrollArea* area_ = nullptr;
    QLabel* hoja_ = nullptr;
    double puntosPorMm_ = 1;
    QLabel* estado_ = nullptr;
    QLabel* numeroPagina_ = nullptr;
    QLabel* zoom_ = nullptr;
};
