#pragma once
// The small dialogs around the grids and lists: the record search of a bar
// ("Localización de Registros", two forms), the window of the five output
// destinations ("Gestión de listados") and the output-destination strip that
// drops below a bar's print button.
//
// Each dialog is a component whose Execute builds its window, shows it
// modally, copies the results and frees it. A test of a caller sets Guion:
// Execute then calls it instead of showing the window, and the component's
// fields carry what the script answers.

#include "controls/OpcionesListado.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>

#include <array>
#include <functional>

class TEntrada;
class QPushButton;
class QToolButton;

// --- Search by column -------------------------------------------------------

class TVentanaBusqueda : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaBusqueda(QWidget* parent = nullptr);
    TEntrada* ComboCampos;
    TEntrada* NombreBusqueda;
    QPushButton* BotonBuscar;
    QList<TColumnaBusqueda> Columnas;
    // Shapes the text entry for column `n` (1-based): caption, kind, width.
    void ElegirColumna(int n);

protected:
    void showEvent(QShowEvent* e) override;
};

class TFormularioBusqueda : public QObject {
    Q_OBJECT
public:
    QString Campos;   // field names separated by ";"
    QString Busqueda; // result: the text to look for
    QString Columnas; // column titles separated by ";"
    QString Campo;    // in: the field to preselect; out: the chosen field
    QString Tipos;    // 1 integer, 2 text, 3 number, separated by ";"
    bool Execute();
    static std::function<bool(TFormularioBusqueda&)> Guion;
};

// --- Search in the lookup window ---------------------------------------------

class TVentanaBusqueda2 : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaBusqueda2(QWidget* parent = nullptr);
    TEntrada* NombreBusqueda;
    TEntrada* Solo;
    QPushButton* BotonBuscar;

protected:
    void showEvent(QShowEvent* e) override;
};

class TFormularioBusqueda2 : public QObject {
    Q_OBJECT
public:
    QString Busqueda;
    bool SoloColumna = false;
    bool Execute();
    static std::function<bool(TFormularioBusqueda2&)> Guion;
};

// --- Output destinations as a window ----------------------------------------

// A picture that reports its clicks.
class TImagenListado : public QLabel {
    Q_OBJECT
public:
    TImagenListado(int opcion, QWidget* parent);
signals:
    void pulsada(int opcion);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int opcion_;
};

class TVentanaListar : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaListar(bool noExcel, QWidget* parent = nullptr);
    std::array<TImagenListado*, 6> Imagen{};  // 1..5
    std::array<QLabel*, 6> Etiqueta{};        // 1..5
    int Tipo = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Elegir(int opcion);
};

class TFormularioListar : public QObject {
    Q_OBJECT
public:
    int Tipo = 0; // result: 0 none, 1 to 5 the option
    bool NoExcel = false;
    // True only when the window ends with OK, which none of its controls
    // does: callers read Tipo.
    bool Execute();
    static std::function<bool(TFormularioListar&)> Guion;
};

// --- Output-destination strip ------------------------------------------------

class TBarraListados : public QFrame {
    Q_OBJECT
public:
    explicit TBarraListados(QWidget* owner);
    TOpcionesListado Opciones;
    std::array<QFrame*, 6> Paneles{};     // 1..5
    std::array<QToolButton*, 6> Iconos{}; // 1..5
    std::array<QLabel*, 6> Etiquetas{};   // 1..5

    // Places and sizes the strip from the options the bar allows.
    void ConstruirBarra();
    void ActivarIcono(int n);
    void DesactivarIcono(int n);
    void Subir();
    void Bajar();
    // The bar's selection handler: every panel, button and label calls it
    // with itself as Sender.
    std::function<void(QObject* sender)> OnSeleccion;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// The pictures of the output options (drawn, no artwork files): 1 screen,
// 2 printer, 3 PDF, 4 spreadsheet, 5 e-mail, 6 word processor.
QPixmap ImagenListado(int opcion, int lado);
