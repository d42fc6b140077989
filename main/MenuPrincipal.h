#pragma once
// The window side of the main menu: draws TAplicacion::MenuAcceso as the
// main window's menu bar and hands every choice back to the application
// object (PulsarOpcion); and the child windows of the multiple-document area
// as the dispatch sees them.

#include "app/MenuAcceso.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QMainWindow;
class QMdiArea;
class QMenu;
class TAplicacion;

// A personalised option of the menu: drawn by the application object
// (DibujarOpcionPersonalizada, app/DibujoMenu.h); a click chooses it.
class TOpcionDibujada : public QWidget {
    Q_OBJECT
public:
    TOpcionDibujada(const TOpcionMenu& item, QWidget* parent = nullptr);

signals:
    void Pulsada();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TOpcionMenu item_;
};

class TMenuPrincipal : public QObject {
    Q_OBJECT
public:
    TMenuPrincipal(TAplicacion& aplicacion, QMainWindow& ventana);
    ~TMenuPrincipal() override;

    // Shows the menu as the window's menu bar (classic menus) or hides it.
    void Mostrar(bool visible);
    bool Visible() const { return visible_; }
    // Draws the menu again from MenuAcceso (changes are drawn once control
    // is back in the event loop, so a choice never frees its own action).
    void Reconstruir();

private:
    void programar();
    void anadir(QMenu* menu, TOpcionMenu* item);

    TAplicacion& a_;
    QMainWindow& ventana_;
    bool visible_ = false;
    bool pendiente_ = false;
};

class TVentanasMdi : public TVentanasHijas {
public:
    explicit TVentanasMdi(QMdiArea* area) : area_(area) {}
    int NumeroVentanas() const override;
    int TagVentana(int i) const override;
    QString NombreVentana(int i) const override;
    void MostrarVentana(int i) override;
    bool CerrarVentana(int i) override;
    void CerrarDiferido(QObject* ventana) override;

private:
    QPointer<QMdiArea> area_;
};
