#pragma once
// The installation's settings of the agency files and of the agency's print
// and validation module, read from the installation key file (INSTALL.QBX)
// at start-up:
//
//   CARPETAMODULOAEAT=<folder>          folder of the module (a Windows path
//                                       below the root is mapped)
//   PROGRAMAMODULOAEAT=<program>        program of the design years from 2013
//   PROGRAMAMODULOAEAT<yyyy>=<program>  program of one design year
//   PROGRAMAMODULOAEATANTERIOR=<prog.>  program of the years before 2013
//   TIEMPOMODULOAEAT=<seconds>          time-out of one run of the module
//   NIFDESARROLLADOR=<tax id>           developer's tax id of the <AUX> block
//   CARPETATRABAJOAEAT=<folder>         folder under which each running
//                                       program keeps its own folder of
//                                       the working files
//   CARPETAKITSAEAT=<folder>            folder of the informative returns'
//                                       per-year kits (default <root>/VIRADI)
//   TIEMPOKITAEAT=<seconds>             time-out of one run of a kit
//
// A key that is missing or empty keeps the built-in default.

#include "app/FicheroClaves.h"
#include "output/FicheroAEAT.h"
#include "output/FicheroInformativo.h"

#include <QList>

#include <functional>

class TAplicacion;

// The settings that the lines give over `base`. A time-out that is not a
// whole number of seconds above 0 keeps the base value.
TAjustesFicherosAEAT AjustesAEATDeClaves(const QList<TLineaClave>& lineas,
                                        const TAjustesFicherosAEAT& base = {});

// The kits' settings that the lines give over `base` (the same rules).
TAjustesKitsAEAT AjustesKitsDeClaves(const QList<TLineaClave>& lineas,
                                     const TAjustesKitsAEAT& base = {});

// The download of a missing kit: the package "<model><year>.zip" of the
// download server, unzipped into the kit's folder; true unless the transfer
// failed (the caller then looks for the kit's program).
std::function<bool(const QString& paquete, const QString& carpeta, QString& error)> DescargaKitsAEAT();

// This program's own folder of the working files under the folder `comun`
// of the settings ("programa-<pid>-XXXXXX", removed when the program ends;
// those of programs that ended are swept); empty when `comun` is empty or
// no folder can be made there.
QString CarpetaTrabajoDelPrograma(const QString& comun);

// Fills AjustesFicherosAEAT() and AjustesKitsAEAT() from the installation
// key file of `a`, the kits' download included.
void CargarAjustesFicherosAEAT(const TAplicacion& a);
