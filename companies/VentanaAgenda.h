#pragma once
// TF276 "Agenda" (option 276): the due dates of the tax calendar that apply
// to the companies and the personal notes, shown over four weeks from the
// Monday of the week chosen in the calendar. A double click on a day adds a
// note there; a double click on a note opens it in the note dialog TF276B
// ("Nota") to change or delete it; due dates open nothing. The filters of
// the upper panel (the three return categories, the notes and one company)
// load the events again. The print button hands the window to the agenda
// print, which the list folder supplies.

#include "companies/Agenda.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class QCalendarWidget;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TBarra;
class TEntrada;

class TF276B : public QDialog {
public:
    TF276B(RNota& nota, QWidget* parent = nullptr);
    QLabel* EtiFecha;
    TEntrada* Empresa;
    TEntrada* Titulo;
    QPlainTextEdit* Descripcion;
    QPushButton* BotonGrabar;
    QPushButton* BotonBorrar;

    // "Grabar Nota": a title is required; the note takes the dialog's
    // values and Accion 1.
    void GrabarNota();
    // "Borrar Nota": after the question, Accion 2.
    void BorrarNota();

private:
    RNota& nota_;
};

class TF276 : public QWidget {
public:
    explicit TF276(QWidget* parent = nullptr);
    ~TF276() override;

    TBarra* Barra1;
    TEntrada *VisualizarIRPF, *VisualizarIVA, *VisualizarOtros, *VisualizarCitas, *EmpresaSeleccion;
    QCalendarWidget* Calendario;
    QTreeWidget* Eventos;
    QToolButton* BotonImprimir;
    bool PrimerPaso = false;
    // The day the agenda opens on and counts the notes' three months from.
    QDate Hoy = QDate::currentDate();
    RNota Nota;
    // The print fields.
    int EmpresaImpresion = 0, FecIniImpresion = 0, FecFinImpresion = 0, TipoImpresion = 0;

    // The events loaded (in load order) and the first day shown.
    const QList<TEventoAgenda>& EventosCargados() const { return eventos_; }
    int PrimerDia() const;
    int UltimoDia() const;

    void CargarAgenda();
    // The note dialog of a day (a new note) or of an event; `dialogo` shows
    // it (the window's own modal dialog unless a test answers for it).
    void AbrirDia(int fecha);
    void AbrirEvento(int id);
    std::function<int(TF276B&)> MostrarNota;

    // The agenda print, supplied by the list folder.
    static std::function<void(TF276&)>& Impresion();
    void BotonImprimirClick();

    QSize sizeHint() const override { return QSize(980, 600); }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void EmpresaSeleccionSalidaconCambio();
    void Mostrar();
    TEntrada* Filtro(const char* nombre, const QString& titulo, int x);
    QList<TEventoAgenda> eventos_;
};
