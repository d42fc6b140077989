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
class QToolButton;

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
    // The user-number lookup (also F12 in the number): the users read,
    // by number, name and NIF; the one chosen is taken as if typed.
    QToolButton* BotonUsuario;
    void BuscarUsuario();
    QLabel* NombreUsuario;
    QLineEdit* ContrasenaUsuario;
    QLineEdit* NuevaContrasena;
    QLineEdit* RepetirContrasena;
    QGroupBox* PanelAdministrador;
    QGroupBox* PanelUsuarios;
    QGroupBox* PanelCambioClave;
    QLineEdit* Fecha;
    QLineEdit* Hora;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void reflejar();
    void tomarUsuario();

    QString conexion_;
    QString usuarioTomado_; // the user number as last taken
    bool comprobando_ = false; // a password being checked
    std::unique_ptr<TLogicaUsuario> logica_;
    QList<TUsuarioLocal> usuarios_; // as read, for the lookup
};
