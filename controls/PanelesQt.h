#pragma once
// The small building blocks of the data windows and dialogs: the background
// panel, the titled group panel, the edit box with a text alignment, the
// speed button with a right-click callback and the pop-up calendar.

#include "controls/TiposEntrada.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <functional>

class QCalendarWidget;

// The background panel of a window: fills its parent, lowered inner bevel.
class TTablero : public QFrame {
    Q_OBJECT
public:
    explicit TTablero(QWidget* parent = nullptr);
};

// A panel with a title strip at its top left, hidden while the title is empty.
class TPanelQBX : public QFrame {
    Q_OBJECT
public:
    explicit TPanelQBX(QWidget* parent = nullptr);
    QLabel* EtiquetaTitulo;
    QString Titulo() const { return titulo_; }
    void SetTitulo(const QString& t);
    // The panel's width; the title is 12 pixels narrower.
    void SetWidth(int ancho);

private:
    QString titulo_;
};

// The inner edit of the entry fields: an edit box with a text alignment.
// FiltroTeclas sees every key first and returns true when it consumed it.
class TEditQBX : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditQBX(QWidget* parent = nullptr);
    TAlineacion Alineacion() const { return alineacion_; }
    void SetAlineacion(TAlineacion a);
    std::function<bool(QKeyEvent*)> FiltroTeclas;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TAlineacion alineacion_ = TAlineacion::taLeftJustify;
};

// The character a key press types into an edit (Backspace as code 8); a
// null QChar for Delete, a key with Ctrl, Alt or Meta, or one that types
// nothing.
QChar CaracterTecleado(const QKeyEvent* e);

// A flat speed button that also reports right clicks.
class TBotonGrafico : public QToolButton {
    Q_OBJECT
public:
    explicit TBotonGrafico(QWidget* parent = nullptr);
    std::function<void(QObject* sender)> OnRightClick;

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// --- Calendar ---------------------------------------------------------------

// The borderless calendar window: the month navigator and "Hoy"/"Cancelar".
class TVentanaCalendario : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaCalendario(QWidget* parent = nullptr);
    QCalendarWidget* Calendario;
    QToolButton* BotonHoy;
    QToolButton* BotonCancelar;
    QString Fecha; // ddmmyyyy chosen

    // Today, for "Hoy" (tests fix it).
    static std::function<QDate()> Hoy;
};

class TFormularioCalendario : public QObject {
    Q_OBJECT
public:
    bool SiCambiadoDia = false;
    QString Fecha; // ddmmyyyy, in and out
    int Left = 0;
    int Top = 0;
    int MesActual = 0;
    // True when a day was chosen; Fecha holds it.
    bool Execute();
};
