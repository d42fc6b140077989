#pragma once
// The window "Identificación de entrada en el sistema": the administrator
// group, the user group, the date and time of entry and the hidden group
// for the change of password. The decisions are TLogicaUsuario's.

#include "opening/AccesoUsuarios.h"
#include "shell/LogicaUsuario.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class TVentanaUsuario : public QDialog, public TVentanaAccesoUsuario {
    Q_OBJECT
public:
    explicit TVentanaUsuario(QString conexionComun, QWidget* parent = nullptr);
    ~TVentanaUsuario() override;

    // Reads the common set, shows the window modally and returns the user
    // signed in (0 = administrator) or -1.
    int Ejecutar(const TPeticionAcceso& peticion) override;
    // Prepares the window without showing it (what Ejecutar does first).
    void Preparar(const TPeticionAcceso& peticion, const TDatosUsuarios& datos, const QDate& hoy);
    TLogicaUsuario* Logica() const { return logica_.get(); }
    // Administrator-only sign-in: the users group is hidden.
    bool SoloAdministrador = false;

    QCheckBox* CheckAdministrador;
    QLineEdit* ContrasenaAdministrador;
    QLineEdit* CampoUsuario;
    QLabel* NombreUsuario;
    QLineEdit* ContrasenaUsuario;
    QLineEdit* NuevaContrasena;
    QLineEdit* RepetirContrasena;
    QGroupBox* PanelAdministrador;
    QGroupBox* PanelUsuarios;
    QGroupBox* PanelCambioClave;
    QLineEdit* Fecha;
    QLineEdit* Hora;

private:
    void reflejar();

    QString conexion_;
    QString usuarioTomado_; // the user number as last taken
    bool comprobando_ = false; // a password being checked
    std::unique_ptr<TLogicaUsuario> logica_;
};
