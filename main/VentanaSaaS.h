#pragma once
// The hosted-mode sign-in window "Identificación de usuario": the account's
// user and password, "Guardar contraseña", the database (shown only when
// the account has several) and "Acceder". Its steps are TAccesoSaaS's; the
// window lays itself out as they say.

#include "opening/ConexionBaseDatos.h"
#include "services/AccesoSaaS.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;
class TEntradaConsulta;
namespace platform {
class TClientDataSet;
}

class TVentanaSaaS : public QDialog {
    Q_OBJECT
public:
    TVentanaSaaS(TAccesoSaaS& acceso, int ficheroBD, QWidget* parent = nullptr);

    QGroupBox* Grupo1;
    QLineEdit *CampoUsuario, *CampoPassword;
    QCheckBox* Guardar;
    TEntradaConsulta* CampoBD;
    QWidget* Grupo2;
    QPushButton* BotonAcceso;

    void ComprobarUsuario();
    void ValidarAcceso();
    // Places the parts as the sign-in's layout says and fills the list.
    void Disponer();
    // The databases offered, written into the lookup's table.
    std::function<void()> RellenarBasesDatos;

protected:
    // Esc does not close the sign-in.
    void keyPressEvent(QKeyEvent* e) override;

private:
    TAccesoSaaS& acceso_;
    QString usuario_, password_;
};

class TFormularioSaaS {
public:
    explicit TFormularioSaaS(TAplicacion& a) : Datos(a) {}
    TAccesoSaaS Datos;
    // Shows the window modally (or signs in at once with NoVentana); the
    // caller reads Datos.Valido and the other results. False when no
    // window was shown.
    bool Execute(QWidget* parent = nullptr);
};

// The hosted sign-in of the open sequence: the window above, run over the
// registered accounts service with what the sequence read from the key
// files, its result handed back in the sequence's terms.
class TServicioSaaSPrograma : public TServicioAccesoRemoto {
public:
    explicit TServicioSaaSPrograma(TAplicacion& a) : a_(a) {}
    TRespuestaSaaS Ejecutar(const TPeticionSaaS& p) override;
    // The parent of the window (the main window).
    std::function<QWidget*()> Padre;

private:
    TAplicacion& a_;
};
