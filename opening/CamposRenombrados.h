#pragma once
// Columns the catalogue has renamed since a table was made: before the
// structure check compares a stored table with its catalogue rows, each old
// column is renamed in place so that its values stay (the check would drop
// it as unlisted and add the new one empty), and the values whose kind
// changes with it are rewritten into the new kind.
//
// The lines of return 349 (file 93) were made with the older layout of
// file 403: the base IMP is now BASIMP, the country PAI is CODPAS, and the
// key CLA, a letter, is the code 1..7.

#include "data/Estructura.h"

#include <QString>

// Whether table `tabla` of file `fichero` still has columns under their old
// names.
bool HayCamposAntiguos(int fichero, const TTablaExistente& tabla);
// Renames the old columns of table `tabla` of file `fichero` on the
// connection and answers the table as it now stands (unchanged when there
// was nothing to do). Throws TErrorDatos when the engine refuses.
TTablaExistente RenombrarCamposAntiguos(const QString& conexion, int fichero, const TTablaExistente& tabla);
