#include "opening/AccesoUsuarios.h"

#include "app/Aplicacion.h"
#include "app/MedidaPasos.h"
#include "opening/ClavesUsuario.h"
#include "opening/Productos.h"
#include "data/ErrorDatos.h"
#include "platform/Dialogos.h"

TResultadoAcceso DecidirAcceso(int usuarioPrevio, const TDatosUsuarios& d,
                               TVentanaAccesoUsuario* ventana) {
    TResultadoAcceso r;
    const bool hayAdministrador = !d.ADMINI.isEmpty() || !d.CLAADM.isEmpty();
    const bool hayUsuarios = !d.usuarios.isEmpty();
    r.ExisteAdministrador = hayAdministrador;

    auto preguntar = [&](int entrada) {
        TPeticionAcceso p;
        p.HayUsuarios = hayUsuarios;
        p.HayAdministrador = hayAdministrador;
        p.UsuarioEntrada = entrada;
        r.ventanaMostrada = true;
        r.NumeroUsuario = ventana ? ventana->Ejecutar(p) : -1;
    };

    if (usuarioPrevio == 0 && hayAdministrador) {
        if (d.CLAADM.isEmpty())
            r.NumeroUsuario = 0;
        else
            preguntar(0);
    } else if (usuarioPrevio > 0 && hayUsuarios) {
        const TUsuarioLocal* u = nullptr;
        for (const auto& x : d.usuarios)
            if (x.COD == usuarioPrevio)
                u = &x;
        if (u && u->CLA.isEmpty())
            r.NumeroUsuario = u->COD;
        else if (u)
            preguntar(u->COD);
        else
            usuarioPrevio = -1; // not a user of this installation: decide as if none
    } else {
        usuarioPrevio = -1;
    }

    if (usuarioPrevio == -1) {
        const int unico = d.usuarios.size() == 1 ? d.usuarios[0].COD : -1;
        if (!hayAdministrador && !hayUsuarios)
            r.NumeroUsuario = -1;
        else if (hayAdministrador && d.CLAADM.isEmpty() && !hayUsuarios)
            r.NumeroUsuario = 0;
        else if (!hayAdministrador && unico != -1 && d.usuarios[0].CLA.isEmpty())
            r.NumeroUsuario = unico;
        else
            preguntar(unico);
    }
    if (r.NumeroUsuario < 0 && (hayAdministrador || hayUsuarios)) {
        r.NumeroUsuario = -1;
        r.rechazado = true;
    }
    return r;
}

bool GestionarUsuarios(TAplicacion& a, TVentanaAccesoUsuario* ventana) {
    if (a.VersionRemota || a.FAplicacion.isEmpty() || a.FAplicacion == "QBXSOF" ||
        a.FAplicacion == "QBXCFG") {
        a.HayQBXComun = false;
        return false;
    }
    if (a.ConexionQBX.isEmpty())
        a.HayQBXComun = BuscarAplicacion(a, "QBXQBX", a.DiscoDatos, "QBX");
    if (!a.HayQBXComun || a.ConexionQBX.isEmpty())
        return false;
    MarcarPaso("sign-in: common set opened");
    const TResultadoAcceso r = DecidirAcceso(a.NumeroUsuario, LeerDatosUsuarios(a.ConexionQBX), ventana);
    a.ExisteAdministrador = r.ExisteAdministrador;
    a.NumeroUsuario = r.NumeroUsuario;
    if (r.rechazado) {
        platform::dialogos().aviso("La clave de acceso no es correcta", "No se permite el acceso");
        return true;
    }
    return false;
}

bool GrabarClaveUsuario(const QString& conexionComun, int usuario, const QString& clave,
                        const std::optional<QString>& anterior, int cad, int cam) {
    TCambioClaveGuardada c;
    c.usuario = usuario;
    c.nueva = CifrarClaveUsuario(clave);
    // A password that could not be hashed is not stored as "no password".
    if (c.nueva.isEmpty() && !clave.isEmpty())
        throw TErrorDatos(TErrorDatos::Tipo::Rechazo,
                          QString::fromUtf8("No se ha podido cifrar la contraseña"));
    c.anterior = anterior;
    c.CAD = cad;
    c.CAM = cam;
    return GrabarClaveGuardada(conexionComun, c);
}
