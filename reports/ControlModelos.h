#pragma once
// The control listings of the returns: which companies must file which
// return and what has been stored and filed.
//   TFIMP11 "Control de Modelos Trimestrales" (option 11): one periodic
//           return and exercise, the due companies with each quarter's
//           result and file date;
//   TFIMP02 "Control de modelos trimestrales" (option 2): one exercise and
//           quarter, every company with one cell per periodic return;
//   TFIMP12 "Control de Modelos Anuales" (option 12): one annual or
//           informative return, the due companies with its recorded and
//           file dates;
//   TFIMP40 "Declaraciones informativas" (option 40): one exercise, every
//           company with one cell per annual return.
// Each list goes to the screen, the printer, a PDF, a spreadsheet or mail
// (the bar's output buttons 1 to 5). The rows come from
// companies/ControlDeclaraciones; the Prepara* functions fill the working
// table and the design, so tests list them without a window.

#include <QWidget>

#include <memory>

namespace platform {
class TClientDataSet;
}
class TBarra;
class TEntrada;
class TInforme;

// The notice of a listing asked without its data.
inline constexpr const char* kFaltanDatosListado = "Faltan datos para realizar listado";

// Each builds the working table of its list and the list's design over it
// (Inicializar done); null when the choice is not complete. `modelo` and
// `dato` are the option lists' values.
std::unique_ptr<platform::TClientDataSet> PrepararControlTrimestral(TInforme& informe, int ejercicio,
                                                                    int modelo);
std::unique_ptr<platform::TClientDataSet> PrepararControlAnual(TInforme& informe, int ejercicio, int modelo);
std::unique_ptr<platform::TClientDataSet> PrepararControlTrimestre(TInforme& informe, int ejercicio,
                                                                   int trimestre, int dato);
std::unique_ptr<platform::TClientDataSet> PrepararControlInformativas(TInforme& informe, int ejercicio,
                                                                      int dato);

// The frame the four windows share: the bar with the five outputs and the
// exercise field.
class TVentanaControl : public QWidget {
public:
    TVentanaControl(const QString& nombre, const QString& titulo, QWidget* parent);
    ~TVentanaControl() override;

    TBarra* Barra1;
    TEntrada* Ejercicio;
    std::unique_ptr<TInforme> Informe1;
    bool PrimerPaso = false;

    // Output 1 to 5 of the list; any other function does nothing.
    void Barra1Funcion(int funcion);
    QSize sizeHint() const override { return QSize(560, 170); }

protected:
    // The window's list, null when its data are missing.
    virtual std::unique_ptr<platform::TClientDataSet> Preparar() = 0;
    // The values proposed at the first show.
    virtual void Proponer() = 0;
    TEntrada* Opciones(const char* nombre, const QString& titulo, const QStringList& items, int y);
    TEntrada* Entero(const char* nombre, const QString& titulo, int digitos, int y);
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

class TFIMP11 : public TVentanaControl {
public:
    explicit TFIMP11(QWidget* parent = nullptr);
    TEntrada* Modelo;

protected:
    std::unique_ptr<platform::TClientDataSet> Preparar() override;
    void Proponer() override;
};

class TFIMP12 : public TVentanaControl {
public:
    explicit TFIMP12(QWidget* parent = nullptr);
    TEntrada* Modelo;

protected:
    std::unique_ptr<platform::TClientDataSet> Preparar() override;
    void Proponer() override;
};

class TFIMP02 : public TVentanaControl {
public:
    explicit TFIMP02(QWidget* parent = nullptr);
    TEntrada* Trimestre;
    TEntrada* Dato;

protected:
    std::unique_ptr<platform::TClientDataSet> Preparar() override;
    void Proponer() override;
};

class TFIMP40 : public TVentanaControl {
public:
    explicit TFIMP40(QWidget* parent = nullptr);
    TEntrada* Dato;

protected:
    std::unique_ptr<platform::TClientDataSet> Preparar() override;
    void Proponer() override;
};
