#pragma once
// Local sign-in at start-up, against the administrator (file 45004) and the
// users (file 45002) of the family's common database set.

#include "data/UsuariosComunes.h"

#include <QString>

#include <optional>

class TAplicacion;

// What the sign-in window is given (the sign-in window implements it).
struct TPeticionAcceso {
    bool HayUsuarios = false;
    bool HayAdministrador = false;
    int UsuarioEntrada = -1; // the user filled in beforehand, -1 = none (0 = administrator)
};

// The sign-in window: returns the signed-in user number (0 = administrator)
// or -1 when nobody signed in. It checks passwords with ComprobarClaveUsuario
// (ClavesUsuario.h) and stores a new one with GrabarClaveUsuario (below).
class TVentanaAccesoUsuario {
public:
    virtual ~TVentanaAccesoUsuario() = default;
    virtual int Ejecutar(const TPeticionAcceso& peticion) = 0;
};

struct TResultadoAcceso {
    int NumeroUsuario = -1;
    bool ExisteAdministrador = false;
    bool ventanaMostrada = false;
    bool rechazado = false; // "La clave de acceso no es correcta" / "No se permite el acceso"
};

// The decision. `usuarioPrevio` is the user already known at start-up (-1 =
// none): a user given by the workstation's settings only fills in the
// window's user; when that user (or the administrator, 0) has a password the
// window asks for it all the same. Without a window (`ventana` null) every
// case that needs one is refused.
TResultadoAcceso DecidirAcceso(int usuarioPrevio, const TDatosUsuarios& datos,
                               TVentanaAccesoUsuario* ventana);

// The sign-in of the start-up: does nothing (false) when the common set is
// absent or the user is known from hosted mode; otherwise decides, sets
// NumeroUsuario and ExisteAdministrador and returns true (the program must
// end) after the notice when the user may not enter.
bool GestionarUsuarios(TAplicacion& a, TVentanaAccesoUsuario* ventana);

// Stores the new password of a user (0 = the administrator) as a hash, in
// one transaction: the one writer of a password. `anterior` is the stored
// value it replaces (nothing is written when the row holds another one by
// now); `cad` and `cam` are a user's expiry and change date (-1 = left as
// they are). False when nothing was written. Throws TErrorDatos on engine
// errors, or when no hash could be made of a non-empty password.
bool GrabarClaveUsuario(const QString& conexionComun, int usuario, const QString& clave,
                        const std::optional<QString>& anterior = std::nullopt, int cad = -1, int cam = -1);
