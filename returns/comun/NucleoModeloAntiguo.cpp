/*
 * Stamps or removes a return's control row, with both operations finding it through the same key
 * builder.
 */
#include "returns/comun/NucleoModeloAntiguo.h"

#include "data/Acceso.h"
#include "data/ErrorDatos.h"

QVariantList ClaveControlModelos(const TClaveModelo& clave, int numModelo) {
    // Declaration type and partner are left out, so an ordinary return and its complementary one
    // share a row.
    return {clave.Empresa, clave.Ejercicio, clave.Periodo, numModelo};
}

void BorrarControlModelos(const TClaveModelo& clave, int numModelo) {
    AccesoDatos().BorrarRegistro(kFicheroControlModelos, ClaveControlModelos(clave, numModelo));
}

void SellarControlModelos(const TClaveModelo& clave, int numModelo, TSalidaModelo salida, bool hecho,
                          const QDate& hoy) {
    TAccesoDatos& a = AccesoDatos();
    const QVariantList k = ClaveControlModelos(clave, numModelo);
    const int fecha = FechaEntera(hoy);
    QStringList campos{"FECGRA"};
    QVariantList valores{fecha};
    // Without an output made, only FECGRA is sent; FECLIS and FECINT are not part of the update.
    if (hecho && salida == TSalidaModelo::Papel) {
        campos << "FECLIS";
        valores << fecha;
    } else if (hecho && salida == TSalidaModelo::Fichero) {
        campos << "FECINT";
        valores << fecha;
    }
    // The insert is tried only when the update returns 0.
    if (a.ModificarRegistroValores(kFicheroControlModelos, k, campos, valores) == 0 &&
        !a.AltaRegistroValores(kFicheroControlModelos, k, campos, valores))
        RechazarDatos(QStringLiteral("No se ha podido grabar el control de modelos"));
}
