#pragma once
// Local sign-in at start-up, against the administrator (file 45004) and the
// users (file 45002) of the family's common database set.

#include <QList>
#include <QString>

class TAplicacion;

// What the sign-in window is given (the sign-in window implements it).
struct TPeticionAcceso {
    bool HayUsuarios = false;
    bool HayAdministrador = false;
    int UsuarioEntrada = -1; // the user filled in beforehand, -1 = none (0 = administrator)
};

// The sign-in window: returns the signed-in user number (0 = administrator)
// or -1 when nobody signed in. It checks passwords with ComprobarClaveUsuario
// and stores a new one with CifrarClaveUsuario (ClavesUsuario.h).
class TVentanaAccesoUsuario {
public:
    virtual ~TVentanaAccesoUsuario() = default;
    virtual int Ejecutar(const TPeticionAcceso& peticion) = 0;
};

// What the common set holds for the decision.
struct TDatosAcceso {
    QString ADMINI;     // administrator name (row 1 of 45004)
    QString CLAADM;     // administrator password (stored hash)
    struct Usuario {
        int COD = 0;
        QString CLA;    // stored hash; empty = no password
    };
    QList<Usuario> usuarios; // in COD order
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
TResultadoAcceso DecidirAcceso(int usuarioPrevio, const TDatosAcceso& datos,
                               TVentanaAccesoUsuario* ventana);

// Reads 45004 and 45002 from the common set's connection (ConexionQBX).
// Throws TErrorDatos on engine errors.
TDatosAcceso LeerDatosAcceso(const QString& conexionComun);

// The sign-in of the start-up: does nothing (false) when the common set is
// absent or the user is known from hosted mode; otherwise decides, sets
// NumeroUsuario and ExisteAdministrador and returns true (the program must
// end) after the notice when the user may not enter.
bool GestionarUsuarios(TAplicacion& a, TVentanaAccesoUsuario* ventana);

// Stores a user's new password as a hash (file 45002, field CLA). Throws
// TErrorDatos on engine errors.
void GrabarClaveUsuario(const QString& conexionComun, int usuario, const QString& clave);
