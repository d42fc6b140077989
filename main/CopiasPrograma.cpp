/*
 * Builds the callbacks through which a backup or restore closes the open set, opens it again,
 * uploads a copy and asks for the password. They keep a reference to the application, which must
 * outlive them, and read its values when called.
 */
#include "main/CopiasPrograma.h"

#include "app/Aplicacion.h"
#include "data/Conexion.h"
#include "data/Acceso.h"
#include "opening/ConexionBaseDatos.h"
#include "platform/Dialogos.h"
#include "services/AlmacenamientoAzure.h"
#include "services/ventanas/VentanaCopias.h"

TAccionesCopias AccionesCopias(TAplicacion& a, QWidget* ventana, bool reabrir) {
    TAccionesCopias acc;
    acc.CerrarFicheros = [&a] {
        // Tables close before the connection they work on, and the stored name is cleared last.
        TablaFicheros().CerrarTodos();
        CerrarConexion(kConexionPrincipal);
        a.ConexionPrincipal.clear();
    };
    // When false, ReabrirFicheros stays empty and has to be tested before a call.
    if (reabrir)
        acc.ReabrirFicheros = [&a] {
            // Only the set's own connection was closed: the common set
            // (users, rights, audit) and the working folder stay open.
            if (ReabrirConexionConjunto(a))
                platform::dialogos().aviso(QString::fromUtf8("No se puede abrir de nuevo la base de datos"),
                                           DetalleErrorApertura());
        };
    acc.SubirNube = [&a](const QString& archivo) {
        return SubirCopiaSeguridadAzure(a.IdUsuarioGestion, archivo, 10, false, true);
    };
    acc.PedirClave = [ventana](QString* clave) { return PedirClaveRecuperacion(ventana, clave); };
    return acc;
}
