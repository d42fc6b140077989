#include "shell/LogicaUsuario.h"

#include "data/ErrorDatos.h"
#include "opening/ClavesUsuario.h"
#include "platform/Dialogos.h"

int FechaEntera(const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); }
int FechaCaducidad(const QDate& desde, int dias) { return FechaEntera(desde.addDays(dias)); }

TLogicaUsuario::TLogicaUsuario(TDatosUsuarios datos, TPeticionAcceso peticion, QDate hoy)
    : d_(std::move(datos)), p_(peticion), hoy_(hoy) {}

void TLogicaUsuario::Activar() {
    if (!p_.HayUsuarios) {
        checkHabilitado_ = false;
        MarcarAdministrador();
        return;
    }
    if (!p_.HayAdministrador) {
        adminHabilitado_ = false;
        if (p_.UsuarioEntrada > 0)
            SalirUsuario(p_.UsuarioEntrada);
        else
            foco_ = Foco::Usuario;
        return;
    }
    if (p_.UsuarioEntrada == 0)
        MarcarAdministrador();
    else if (p_.UsuarioEntrada > 0)
        SalirUsuario(p_.UsuarioEntrada);
    else
        foco_ = Foco::Usuario;
}

void TLogicaUsuario::ActivarSoloAdministrador() {
    PanelUsuariosVisible = false;
    checkHabilitado_ = false;
    MarcarAdministrador();
}

void TLogicaUsuario::MarcarAdministrador() {
    administrador_ = true;
    // An administrator with a password is always asked for it, whatever its
    // name holds.
    if (!d_.CLAADM.isEmpty()) {
        foco_ = Foco::ClaveAdministrador;
        return;
    }
    entrar(0);
}

void TLogicaUsuario::DesmarcarAdministrador() {
    if (cerrada_ || !checkHabilitado_ || !administrador_)
        return;
    administrador_ = false;
    foco_ = Foco::Usuario;
}

void TLogicaUsuario::SalirClaveAdministrador(const QString& clave) {
    if (cerrada_)
        return;
    if (!ComprobarClaveUsuario(clave, d_.CLAADM)) {
        platform::dialogos().aviso(QString::fromUtf8("Contraseña incorrecta"), QString());
        foco_ = Foco::ClaveAdministrador;
        fallo();
        return;
    }
    cifrarSiEnClaro(0, d_.CLAADM, clave);
    entrar(0);
}

void TLogicaUsuario::SalirUsuario(int usuario) {
    if (cerrada_)
        return;
    const TUsuarioLocal* u = d_.Buscar(usuario);
    if (!u) {
        // As every code field with lookup refuses a code its file lacks.
        if (usuario != 0)
            platform::dialogos().aviso(QString::fromUtf8("Número de usuario inexistente"), QString());
        usuario_ = 0;
        foco_ = Foco::Usuario;
        return;
    }
    usuario_ = u->COD;
    nombre_ = u->NOM;
    caducidad_ = d_.CAMCLA != 0 ? u->CAD : 99999999;
    if (u->CLA.isEmpty()) {
        entrar(u->COD);
        return;
    }
    claveUsuario_ = u->CLA;
    foco_ = Foco::ClaveUsuario;
}

void TLogicaUsuario::SalirClaveUsuario(const QString& clave) {
    if (cerrada_)
        return;
    if (usuario_ == 0) {
        foco_ = Foco::Usuario;
        return;
    }
    if (!ComprobarClaveUsuario(clave, claveUsuario_)) {
        platform::dialogos().aviso(QString::fromUtf8("Contraseña incorrecta"), QString());
        foco_ = Foco::ClaveUsuario;
        fallo();
        return;
    }
    if (caducidad_ == 0 || caducidad_ < FechaEntera(hoy_)) {
        cambio_ = true;
        foco_ = Foco::NuevaContrasena;
        return;
    }
    cifrarSiEnClaro(usuario_, claveUsuario_, clave);
    entrar(usuario_);
}

void TLogicaUsuario::SalirRepetirContrasena(const QString& nueva, const QString& repetida) {
    if (cerrada_ || !cambio_)
        return;
    if (nueva != repetida) {
        platform::dialogos().aviso("No se ha repetido la misma contraseña", "Vuelva a intentarlo");
        foco_ = Foco::NuevaContrasena;
        return;
    }
    // The forced change may not leave the user without a password, nor keep
    // the one that has expired.
    if (nueva.isEmpty() || ComprobarClaveUsuario(nueva, claveUsuario_)) {
        platform::dialogos().aviso(QString::fromUtf8("La nueva contraseña debe ser distinta de la anterior"),
                                   "Vuelva a intentarlo");
        foco_ = Foco::NuevaContrasena;
        return;
    }
    const int cad = FechaCaducidad(hoy_, d_.CAMCLA);
    if (Grabar) {
        try {
            Grabar(usuario_, nueva, cad, FechaEntera(hoy_));
        } catch (const TErrorDatos& e) {
            platform::dialogos().aviso(QString::fromUtf8("No se ha podido grabar la nueva contraseña"),
                                       e.mensaje());
            foco_ = Foco::NuevaContrasena;
            return;
        }
    }
    entrar(usuario_);
}

void TLogicaUsuario::entrar(int usuario) {
    usuario_ = usuario;
    salidaCorrecta_ = true;
    cerrada_ = true;
    foco_ = Foco::Ninguno;
    if (usuario == 0) {
        if (PanelUsuariosVisible)
            platform::dialogos().aviso("Se va a acceder como Administrador del Sistema", QString());
    } else {
        platform::dialogos().aviso(QString("Se va a acceder como usuario %1. %2").arg(usuario).arg(nombre_),
                                   QString());
    }
}

void TLogicaUsuario::cifrarSiEnClaro(int usuario, const QString& guardada, const QString& clave) {
    if (!guardada.isEmpty() && !EsClaveCifrada(guardada) && CifrarGuardada)
        CifrarGuardada(usuario, clave);
}

void TLogicaUsuario::fallo() {
    if (++fallos_ >= kMaxIntentos) {
        salidaCorrecta_ = false;
        cerrada_ = true;
        foco_ = Foco::Ninguno;
    }
}
