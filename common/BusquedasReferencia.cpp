#include "common/BusquedasReferencia.h"

#include "app/Aplicacion.h"
#include "app/OpcionesMenu.h"
#include "data/Acceso.h"
#include "platform/Cp1252.h"

#include <stdexcept>

namespace {

const TAplicacion& aplicacion() {
    const TAplicacion* a = ObtenerAplicacion();
    if (!a)
        throw std::logic_error("No hay objeto de aplicación");
    return *a;
}

// The name of a record of a reference table, found by its keys through the
// data layer (the record found becomes the file's current record).
QString nombreEn(int fichero, const QVariantList& claves) {
    const bool hay = claves.size() == 1 ? BuscarClave1(fichero, claves[0]) : BuscarClave2(fichero, claves[0], claves[1]);
    return hay ? LeerCampo(fichero, "NOM").toString().trimmed() : QString();
}

constexpr int kCodigosPostales = 45005;

} // namespace

void PoblacionCodigoPostal(int codigoPostal, int& municipio, QString& poblacion) {
    municipio = 0;
    poblacion.clear();
    if (!aplicacion().HayQBXComun)
        return;
    if (!BuscarClave1(kCodigosPostales, codigoPostal))
        return;
    poblacion = LeerCampo(kCodigosPostales, "NOM").toString().trimmed();
    municipio = LeerCampo(kCodigosPostales, "MUN").toInt();
}

void GrabarPoblacionCodigoPostal(int codigoPostal, int municipio, const QString& poblacion) {
    if (!aplicacion().HayQBXComun || codigoPostal == 0 || poblacion.isEmpty())
        return;
    const QString clave = QString::number(codigoPostal);
    if (BuscarClave1(kCodigosPostales, codigoPostal)) {
        if (municipio == 0)
            municipio = LeerCampo(kCodigosPostales, "MUN").toInt();
    } else {
        AltaRegistro(kCodigosPostales, clave);
    }
    ModificarRegistro(kCodigosPostales, clave, "NOM,MUN",
                      poblacion + platform::kSeparador + QString::number(municipio));
}

QString NombreProvincia(int codigoPostal) { return nombreEn(919, {1, codigoPostal / 1000}); }
QString NombreDelegacion(int administracion) { return nombreEn(919, {4, administracion / 1000}); }
QString NombreAdministracion(int administracion) { return nombreEn(914, {administracion}); }
QString NombreBanco(int entidad) { return nombreEn(913, {entidad}); }

QString TextoOpcion(int opcion, int posicion) {
    if (opcion < 1 || opcion > kListasOpciones || posicion < 1 || posicion > kTextosOpcion)
        return QString();
    const QVector<QString>& o = aplicacion().Opciones;
    const int i = (opcion - 1) * kTextosOpcion + posicion;
    return i < o.size() ? o[i] : QString();
}
