/*
 * Reads RUTINT from record 1 and stores it trimmed, through IncluirBarra; without that record the
 * current folder stays unchanged.
 */
#include "opening/CargaParametros.h"

#include "app/ParametrosActual.h"
#include "common/Textos.h"
#include "data/Acceso.h"

void CargarParametrosActual(bool desdeERP) {
    const int tabla = desdeERP ? 13010 : 10;
    if (!BuscarClave1(tabla, 1))
        return;
    QString ruta;
    LeerCampoTexto(tabla, "RUTINT", ruta);
    ParametrosActual().RutaFicherosAEAT = IncluirBarra(ruta.trimmed());
}
