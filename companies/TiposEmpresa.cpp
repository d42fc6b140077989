#include "companies/TiposEmpresa.h"

#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Conexion.h"
#include "data/Condiciones.h"
#include "data/ErrorDatos.h"
#include "data/TablaFicheros.h"


int TipoEmpresaDeListaAnterior(int anterior) {
    switch (anterior) {
    case 1: case 2: case 3: case 8: case 9: case 10: case 11: return 2;
    case 4: return 3;
    case 5: return 1;
    case 6: return 4;
    case 7: return 5;
    default: return anterior;
    }
}

int ConvertirTiposEmpresa(const QDate& hoy) {
    TAccesoDatos& datos = AccesoDatos();
    TFicheroAbierto* empresas = datos.Tabla().Fichero(1);
    if (!empresas)
        RechazarDatos(QString::fromUtf8("El fichero de empresas no está disponible"));
    TTransaccion t(empresas->conexion);
    // The marker goes first: it takes the set's write lock, so a second
    // workstation finds it (or waits) instead of converting again.
    if (!datos.AltaRegistroValores(10, {kMarcaTiposEmpresa}, {"POS"}, {hoy.toString("yyyyMMdd")}))
        return -1;
    // One update per stored value, in an order where no value written is
    // read again: 1 becomes 2 before 5 becomes 1, 3 becomes 2 before 4
    // becomes 3, and so on.
    int cambiadas = 0;
    for (int anterior : {1, 3, 8, 9, 10, 11, 4, 5, 6, 7})
        cambiadas += datos.ModificarRegistrosCondicion(1, {"TIPEMP"}, {TipoEmpresaDeListaAnterior(anterior)},
                                                       {TCondicion::Igual("TIPEMP", anterior)});
    t.Confirmar();
    return cambiadas;
}
