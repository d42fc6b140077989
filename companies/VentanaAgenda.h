#pragma once
// TF276 "Agenda" (option 276): the due dates of the tax calendar that apply
// to the companies and the personal notes. Four views over the day chosen
// in the calendar: four weeks from its Monday (the view it opens on), the
// day by hours (working time 09:00 to 20:00 unless an event starts later),
// the year by months and a time grid of its week by hours. A double click
// or Enter on an empty day, hour or cell adds a note on that day; on a note
// it opens the note dialog TF276B ("Nota") to change or delete it; due
// dates open nothing; a cell or day holding several events opens the day
// view. PageUp and PageDown move the view by its own span. The filters of
// the upper panel (the three return categories, the notes and one company)
// load the events again. The print button hands the window to the agenda
// print, which the list folder supplies, with the days of the view shown.

#include "companies/Agenda.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class QCalendarWidget;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TBarra;
class TEntrada;
class TEntradaConsulta;

class TF276B : public QDialog {
public:
    TF276B(RNota& nota, QWidget* parent = nullptr);
    QLabel* EtiFecha;
    TEntradaConsulta* Empresa;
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
    bool empresaRechazada_ = false;
};

class TF276 : public QWidget {
public:
    explicit TF276(QWidget* parent = nullptr);
    ~TF276() override;

    TBarra* Barra1;
    TEntrada *VisualizarIRPF, *VisualizarIVA, *VisualizarOtros, *VisualizarCitas;
    TEntradaConsulta* EmpresaSeleccion;
    QCalendarWidget* Calendario;
    // The view switch and its pages: the four weeks (Eventos), the day
    // (VistaDia), the year (VistaAno) and the time grid (VistaHoras).
    enum TVista : int { kVistaSemanas = 0, kVistaDia = 1, kVistaAno = 2, kVistaHoras = 3 };
    QTabBar* Vistas;
    QStackedWidget* Paginas;
    QTreeWidget* Eventos;
    QTreeWidget* VistaDia;
    QTableWidget* VistaAno;
    QTableWidget* VistaHoras;
    QToolButton* BotonVolver;
    QToolButton* BotonImprimir;
    // The day shown by the day view (yyyymmdd), 0 in the other views.
    int DiaSeleccionado = 0;
    bool PrimerPaso = false;
    // The day the agenda opens on and counts the notes' three months from.
    QDate Hoy = QDate::currentDate();
    RNota Nota;
    // The print fields.
    int EmpresaImpresion = 0, FecIniImpresion = 0, FecFinImpresion = 0, TipoImpresion = 0;

    // The events loaded (in load order) and the first and last day of the
    // view shown.
    const QList<TEventoAgenda>& EventosCargados() const { return eventos_; }
    int PrimerDia() const;
    int UltimoDia() const;
    TVista Vista() const;
    // The hours the day view and the time grid show: from 9 to 20, or the
    // whole day when an event of their days starts after 20:00.
    std::pair<int, int> HorasVisibles() const;
    // "Volver a vista mensual": four weeks from the Monday of the day shown
    // (today when none).
    void BotonVolverClick();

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
    // Shows the note dialog over `Nota`; false when the agenda or the dialog
    // went away meanwhile.
    bool PreguntarNota();
    // Writes the note opened from event `e` and shows what was stored:
    // another workstation's change since it was read is asked about. False
    // when the note is no longer stored (the event goes).
    bool GrabarNotaLeida(TEventoAgenda& e);
    // Whether the company filter of the agenda lets the event in.
    bool DelFiltroDeEmpresa(const TEventoAgenda& e) const;
    void EmpresaSeleccionSalidaconCambio();
    void CalendarioViewTypeChanged();
    // An empty slot of `fecha` or the events of a slot: one is opened,
    // several lead to the day view of that day.
    void AbrirHueco(int fecha, const QList<int>& ids);
    bool eventFilter(QObject* o, QEvent* e) override;
    void Mostrar();
    void MostrarDia();
    void MostrarAno();
    void MostrarHoras();
    TEntrada* Filtro(const char* nombre, const QString& titulo, int x);
    QList<TEventoAgenda> eventos_;
};
