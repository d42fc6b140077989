#pragma once
// The start-up update check as the main window runs it: the accounts
// service is asked on a thread of its own, so the start never waits for a
// slow or absent server; the answer is applied on the window thread (the
// offer window, the updater). Why no check was made goes to the status bar.

#include "services/Actualizacion.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <thread>

class QLabel;
class QLineEdit;
class QPushButton;
class THTTPRIO;

// The update offer "Nueva actualización disponible".
class TVentanaActualizacion : public QDialog {
    Q_OBJECT
public:
    TVentanaActualizacion(TAplicacion& a, TOfertaActualizacion& oferta, QWidget* parent = nullptr);

    QLabel *LabelPrograma, *LabelVersionActual, *LabelVersionDisponible, *LabelUsuario, *LabelPassword;
    QLineEdit *CampoUsuario, *CampoPassword;
    QPushButton *BotonActualizar, *BotonComprobar, *BotonRecordar;

private:
    TAplicacion& a_;
    TOfertaActualizacion& o_;
};

// Shows the offer modally; its Salida.
int MostrarOfertaActualizacion(TAplicacion& a, int numeroP, int version);

// The customer-account prompt "Identificación de usuario": user code and
// password (upper case, the second hidden) and "Acceder"; Esc closes it.
class TVentanaUsuarioPassword : public QDialog {
    Q_OBJECT
public:
    TVentanaUsuarioPassword(TAplicacion& a, TCuentaTecleada& cuenta, QWidget* parent = nullptr);

    QLineEdit *CampoUsuario, *CampoPassword;
    QPushButton* BotonAcceso;
    QLabel* Imagen;

private:
    TAplicacion& a_;
    TCuentaTecleada& c_;
};

// Shows the prompt modally over `parent`; the typed account is in `cuenta`
// (true when the user accepted).
bool PedirCuentaCliente(TAplicacion& a, TCuentaTecleada& cuenta, QWidget* parent = nullptr);

class TChequeoActualizacion : public QObject {
    Q_OBJECT
public:
    ~TChequeoActualizacion() override;

    // The status-bar line (empty text: none) and the end of the program
    // once the updater runs.
    std::function<void(const QString& texto, const QString& detalle)> Aviso;
    std::function<void()> Terminar;
    TAccionesActualizacion Acciones;
    // The longest the service is waited for (in the background).
    int SegundosMaximos = 20;

    // Starts the check and returns at once.
    void Iniciar(TAplicacion& a, const TDatosChequearActualizacion& d);
    bool EnCurso() const { return hilo_.joinable() && !terminado_; }

private:
    void aplicar(const TConsultaActualizacion& c);
    QPointer<TAplicacion> a_;
    TDatosChequearActualizacion datos_;
    std::shared_ptr<THTTPRIO> rio_;
    std::thread hilo_;
    std::atomic<bool> terminado_{false};
};
