#pragma once
// Second half of the open sequence as far as the tables go: the catalogues
// are loaded, every catalogued table that is missing is created, the
// workstation's working tables are made afresh, and (when the set is marked)
// the stored tables are brought into line with the catalogue.

#include "opening/Catalogo.h"

#include <QString>
#include <QStringList>

class TAplicacion;

// The catalogues of the open set: the product's and the family's common
// set's (files 45000 + n).
struct TCatalogosAbiertos {
    TCatalogoProducto producto;
    TCatalogoProducto comun;
    bool hayComun = false;
};
TCatalogosAbiertos& CatalogosAbiertos();

// The common set's catalogue is installed (its table catalogue exists where
// the loader reads it).
bool ExisteCatalogoComun(const TAplicacion& a);

// Loads both catalogues (the field catalogue of the product only on the first
// open), counts FicherosAplicacion and FicherosTemporales, and fills the data
// layer's catalogue (product files as 1..500, common files as 45000 + n).
void CargarCatalogos(TAplicacion& a);

// ContarFicheros over the catalogues loaded last (the common one when it is
// installed); the product code is not used.
int ContarFicheros(const QString& programa, int tipo);

// Creates every catalogued table that is missing, at every open (with the
// structure mark the whole layout of the tables is read, for the check that
// follows; without it only their names), and the working tables. Throws
// TErrorDatos when an engine refuses; the result is always false.
bool ChequeodeFicheros(TAplicacion& a, bool Panel, bool SacarMensajes);

// Brings the stored tables into line with the catalogue when
// ChequearEstructura is set. A table whose migration is refused (values that
// do not fit, an engine error) stays as it was, is shown in a notice and
// listed in *rechazadas; the check goes on with the next table. Throws
// TErrorDatos when the tables cannot be read. The result is always false.
bool ChequeodeEstructura(TAplicacion& a, bool Panel, QStringList* rechazadas = nullptr);

// Clears the structure mark (item 9) of the set's "BD" line in the product's
// key file, keeping items 0 to 11. False, and nothing written, when the file
// has no line for the set.
bool QuitarMarcaEstructura(TAplicacion& a);
