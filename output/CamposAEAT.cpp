/*
 * Writes the fixed-width page head, with each field placed relative to p.
 */
#include "output/CamposAEAT.h"

void CabeceraPaginaSobre(TLineaAEAT& l, int p, const QString& etiqueta, QChar tipo,
                         const QString& nif, const QString& razonSocial, const QString& nombre,
                         int ejercicio, int periodo, TiposdePeriodo tipoPeriodo) {
    // Tag (11), blank and type fill p + 1 to p + 13, so the tax id starts at p + 14.
    l.En(p + 1).Literal(etiqueta).Blancos(1).Literal(tipo);
    l.En(p + 14).NIFDeclarante(nif);
    l.En(p + 23).NombreDeclarante(nif, razonSocial, nombre, 7, 60);
    l.En(p + 83).Texto(nombre, 7, 20);
    l.En(p + 103).Entero(ejercicio, 4, kCampoEjercicio);
    l.En(p + 107).Periodo(periodo, tipoPeriodo);
}
