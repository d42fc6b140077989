/*
 * Adds one row to file 45034 for a change: takes a key, creates the row, then fills its fields in
 * one call.
 */
#include "opening/ColaCambios.h"

#include "app/Aplicacion.h"
#include "data/Acceso.h"
#include "platform/Cp1252.h"

void SubirOperacionaWeb(TAplicacion& a, int Tipo, int Fichero, const QString& Temporal1,
                        const QString& Temporal2, const QString& Temporal3, const QString& Temporal4,
                        const QString& Temporal5, const QString& Temporal6) {
    if (!a.HayQBXComun || !a.SubiraWeb)
        return;
    // Any Tipo other than 1 or 2 gives "T".
    const QString operacion = Tipo == 1 ? "G" : Tipo == 2 ? "B" : "T";
    const QString clave = SiguienteClave(45034, QString()).toString();
    AltaRegistro(45034, clave);
    // Paired by position with the ten field names below; change both lists together.
    const QStringList valores{a.FAplicacion, a.FBDatos, QString::number(Fichero), Temporal1, Temporal2,
                              Temporal3, Temporal4, Temporal5, Temporal6, operacion};
    ModificarRegistro(45034, clave, "APL,BDATOS,FIC,CLA1,CLA2,CLA3,CLA4,CLA5,CLA6,OPE",
                      valores.join(platform::kSeparador));
}
