#pragma once
// The print of the agenda: the dialog TF276C ("Impresión") asks for the
// dates (and the company when the agenda has none chosen) and one of four
// outputs; the events of the agenda loaded in that range (so its filters
// apply), one row per event ordered by date, category and creation, are
// listed under the title "AGENDA" to the screen, the printer, a PDF or
// mail (the PDF "Agenda_<from>_<to>.PDF").

#include <QDialog>

#include <memory>

namespace platform {
class TClientDataSet;
}
class TEntrada;
class TEntradaConsulta;
class TF276;
class TInforme;
class QToolButton;

class TF276C : public QDialog {
public:
    explicit TF276C(TF276& agenda, QWidget* parent = nullptr);
    TEntradaConsulta* Empresa;
    TEntrada* FechaInicial;
    TEntrada* FechaFinal;
    // Output 1 screen, 2 printer, 3 PDF, 4 mail: both dates are required.
    void Barra1Funcion(int funcion);
    QToolButton* Boton(int funcion) const;

private:
    TF276& agenda_;
    QToolButton* botones_[5]{};
    bool empresaRechazada_ = false;
};

// The rows of the print (table "FicImpresion_276") of the agenda's events
// within its print fields; null when none.
std::unique_ptr<platform::TClientDataSet> TablaImpresionAgenda(const TF276& agenda);
// The list of those rows (Inicializar done).
void PrepararImpresionAgenda(TInforme& informe, platform::TClientDataSet& tabla, const TF276& agenda);
// The print button: the dialog, then the output chosen.
void ImprimirAgenda(TF276& agenda);
