#pragma once
// What the "Acerca de ..." boxes show, decided without a screen: the lines of
// the standard box, the family-brand box and the sibling-brand box, filled
// from the first line of the product's version file
// ("description,version,yyyymmdd"), and the sibling brand's contact data
// (installation settings).

#include "app/MenuAcceso.h"

#include <QString>

class TAplicacion;

struct TTextosAcercade {
    QString Nombre;      // the program's name line
    QString Descripcion; // the description line (empty in the sibling-brand box)
    QString Version;     // "Versión " + version (sibling brand: with the date)
    QString Fecha;       // "dd/mm/yyyy"; empty for a date of 0 or not a date
    bool Imagenes = true; // the standard box's pictures (none in a partner edition)
};

// The lines of box `cual` for `producto` (the product code, "QBXIMP") in
// partner edition `tercero` (0 = none) from the version file's first line
// (empty when the file is missing: every line stays empty).
TTextosAcercade TextosAcercade(TAcercaDe cual, const QString& producto, int tercero, const QString& lineaVersion);

// The same read from the installation's version file.
TTextosAcercade TextosAcercade(TAcercaDe cual, const TAplicacion& a);

// "yyyymmdd" as "dd/mm/yyyy"; empty for 0, an empty text or no valid date.
QString FechaVersion(const QString& yyyymmdd);

// The sibling brand's contact data: the program key file's WEBKORVELIA,
// EMAILKORVELIA and TELEFONOKORVELIA, with neutral defaults.
struct TContactoMarca {
    QString Web;
    QString Correo;
    QString Telefono;
};
TContactoMarca ContactoKorvelia(const TAplicacion& a);
