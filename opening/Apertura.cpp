#include "opening/Apertura.h"

#include "app/Aplicacion.h"
#include "app/MedidaPasos.h"
#include "opening/Chequeo.h"
#include "opening/ConexionBaseDatos.h"
#include "opening/Productos.h"
#include "data/Acceso.h"
#include "data/AuditoriaPendiente.h"
#include "data/ErrorDatos.h"

bool PrepararTablas(TAplicacion& a, bool SoloAbrir, bool SacarMensajes) {
    bool quitar = false;
    if (PrepararTablas(a, SoloAbrir, SacarMensajes, &quitar))
        return true;
    if (quitar)
        QuitarMarcaEstructura(a);
    return false;
}

bool PrepararTablas(TAplicacion& a, bool SoloAbrir, bool SacarMensajes, bool* quitarMarca) {
    *quitarMarca = false;
    try {
        bool todasAlDia = true;
        if (!SoloAbrir) {
            if (a.HayQBXComun && a.ConexionQBX.isEmpty())
                a.HayQBXComun = BuscarAplicacion(a, "QBXQBX", a.DiscoDatos, "QBX");
            if (a.VersionRemota) {
                a.ProcesarLabelSplash(1, "Abriendo estructura de ficheros ..........");
                a.Procesar(false, 40);
            }
            CargarCatalogos(a);
            MarcarPaso("tables: catalogues");
            if (ChequeodeFicheros(a, false, SacarMensajes))
                return true;
            MarcarPaso("tables: files check");
            QStringList rechazadas;
            if (ChequeodeEstructura(a, false, &rechazadas))
                return true;
            MarcarPaso("tables: structure check");
            // A table left in its old layout is checked again next time.
            todasAlDia = rechazadas.isEmpty();
        }
        *quitarMarca = a.ChequearEstructura && todasAlDia;
        return false;
    } catch (const TErrorDatos& e) {
        PonerDetalleErrorApertura(ExplicarErrorServidor(a, e));
        return true;
    }
}

bool Abrir(TAplicacion& a, bool SoloAbrir, bool SacarMensajes) {
    if (AbrirConexion(a))
        return true;
    if (PrepararTablas(a, SoloAbrir, SacarMensajes))
        return true;
    // Audit rows a save left in the set (a workstation stopped before it
    // moved them, the common set unreachable then) go to the common set now;
    // those that cannot move wait for the next save.
    try {
        MoverAuditoriaPendiente(AccesoDatos());
    } catch (const TErrorDatos&) {
    }
    a.YaAbierta = true;
    return false;
}

bool Abrir(TAplicacion& a, bool SoloAbrir) { return Abrir(a, SoloAbrir, false); }
