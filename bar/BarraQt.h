#pragma once
// TBarra, the record-maintenance bar as a widget: the strip of 16 buttons
// and the help button, docked on its window, over the bar's logic
// (TLogicaBarra, named "Barra<n>" so that the window's fields find it).
//
// The window's keys reach the bar named "Barra1" of the window they are
// typed in, before the focused control sees them, and only that bar: a key
// typed in another window, or after this bar was freed, never reaches it.

#include "bar/LogicaBarra.h"

#include "app/BarraAyuda.h"

#include <QFrame>
#include <QIcon>

#include <array>
#include <memory>

class QAbstractItemView;
class TCacheBusquedas;
class QTabWidget;
class QToolButton;
class TBarraListados;

// Whether the button picture of an icon name (or resource) is one of the
// drawn ones; the others get a plain page.
bool GlifoDibujado(const QString& icono);
// The picture of an icon name (or resource) as the bar's buttons show it.
QIcon GlifoBarra(const QString& icono);

class TBarra : public QFrame, public TBarraConAyuda {
    Q_OBJECT
public:
    TBarra(int numero, QWidget* ventana);
    ~TBarra() override;

    // What the form factory asks of a bar: a master bar shows the help button.
    bool EsBarraMaestra() const override { return logica_->TipoBarra == TiposdeBarra::TbMaestro; }
    void ColocarBotonAyuda() override { logica_->ColocarBotonAyuda(); }

    TLogicaBarra& Logica() { return *logica_; }
    std::array<QToolButton*, 17> Iconos{}; // 1..16
    QToolButton* IconoAyuda = nullptr;

    // Binds every entry field of the window whose Barra is this bar's number.
    void VincularCampos();
    // Builds the buttons from Botones and the rights, and shows them.
    void Construir();
    // Re-reads the buttons' state from the logic.
    void Refrescar();
    TBarraListados* BarraListar() const { return tira_; }
    // A detail bar is a vertical strip at the left (unless CambiarPosicion);
    // a master bar a horizontal one at the top.
    void SetTipoBarra(TiposdeBarra t);
    void SetCambiarPosicion(bool c);
    bool Vertical() const { return vertical_; }
    bool NoExcel = false;
    // The output-choice window; returns the chosen output (0 none).
    int AbrirListado();
    // The grid that lists the bar's records (a detail bar's, its lines: the
    // bar is related to its master first): a click on a row reads it. A
    // TTabla also gets its title clicks sorted and searched by the bar, its
    // option texts, and its lookup codes read a page at a time through the
    // bar's cache (emptied whenever the grid's rows are read again).
    void SetGrid(QAbstractItemView* grid);
    TCacheBusquedas* CacheGrid() const { return cache_.get(); }
    // The window's notebook and the bar's page on it; PanelPrincipal is
    // enabled when the bar's page (or the first one) is shown.
    void SetCuaderno(QTabWidget* cuaderno, int pagina, QWidget* panelPrincipal = nullptr);
    std::function<void(int pagina)> OnCuaderno;
    void CambiodePagina();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void AbrirTira();
    void CerrarTira();
    void Disponer(bool vertical);
    bool cambiarPosicion_ = false;
    QAbstractItemView* grid_ = nullptr;
    QTabWidget* cuaderno_ = nullptr;
    int pagina_ = 0;
    QWidget* panelPrincipal_ = nullptr;
    bool vertical_ = false;

    TLogicaBarra* logica_;
    std::unique_ptr<TCacheBusquedas> cache_;
    TBarraListados* tira_ = nullptr;
};
