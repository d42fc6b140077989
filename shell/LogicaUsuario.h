#pragma once
// The local sign-in as the window "Identificación de entrada en el sistema"
// runs it, without a screen: the administrator (file 45004) or a numbered
// user (file 45002) with the stored PBKDF2 hashes, the new password that a
// new user or an expired one must choose, and the end after three wrong
// passwords.

#include "data/UsuariosComunes.h"
#include "opening/AccesoUsuarios.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// yyyymmdd of a date, and the expiry `dias` days after `desde`.
int FechaEntera(const QDate& d);
int FechaCaducidad(const QDate& desde, int dias);

class TLogicaUsuario {
public:
    enum class Foco { Ninguno, ClaveAdministrador, Usuario, ClaveUsuario, NuevaContrasena };
    static constexpr int kMaxIntentos = 3;

    TLogicaUsuario(TDatosUsuarios datos, TPeticionAcceso peticion, QDate hoy);

    // Stores the new password with its expiry and change date (the window
    // writes it through GrabarClaveUsuario). Throws TErrorDatos when it could
    // not be stored: the user is told and stays at the new password.
    std::function<void(int usuario, const QString& clave, int cad, int cam)> Grabar;
    // Replaces a password stored in clear, a user's or the administrator's
    // (0), by its hash once it has been proved (the window writes it through
    // GrabarClaveUsuario).
    std::function<void(int usuario, const QString& clave)> CifrarGuardada;

    void Activar();
    // Administrator-only sign-in (the users group hidden): the box is ticked
    // and the administrator's password asked.
    void ActivarSoloAdministrador();
    void MarcarAdministrador();
    // The box unticked: back to the users group (when there are users).
    void DesmarcarAdministrador();
    void SalirClaveAdministrador(const QString& clave);
    void SalirUsuario(int usuario);
    void SalirClaveUsuario(const QString& clave);
    void SalirRepetirContrasena(const QString& nueva, const QString& repetida);

    // State the window shows.
    bool AdministradorHabilitado() const { return adminHabilitado_; }
    bool CheckHabilitado() const { return checkHabilitado_; }
    bool PanelUsuariosVisible = true;
    bool Administrador() const { return administrador_; }
    bool CambioClave() const { return cambio_; }
    Foco FocoActual() const { return foco_; }
    int UsuarioElegido() const { return usuario_; }
    QString NombreUsuario() const { return nombre_; }
    bool Cerrada() const { return cerrada_; }
    // The user signed in (0 = administrator), -1 when nobody did.
    int Resultado() const { return salidaCorrecta_ ? usuario_ : -1; }
    int Fallos() const { return fallos_; }

private:
    void entrar(int usuario);
    void cifrarSiEnClaro(int usuario, const QString& guardada, const QString& clave);
    void fallo();

    TDatosUsuarios d_;
    TPeticionAcceso p_;
    QDate hoy_;
    bool adminHabilitado_ = true;
    bool checkHabilitado_ = true;
    bool administrador_ = false;
    bool cambio_ = false;
    Foco foco_ = Foco::Ninguno;
    int usuario_ = 0;
    QString nombre_;
    QString claveUsuario_;
    int caducidad_ = 0;
    bool cerrada_ = false;
    bool salidaCorrecta_ = false;
    int fallos_ = 0;
};
