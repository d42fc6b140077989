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
//   CARPETATRABAJOAEAT=<folder>         folder of the working files
//   CARPETAKITSAEAT=<folder>            folder of the informative returns'
//                                       per-year kits (default <root>/VIRADI)
//   TIEMPOKITAEAT=<seconds>             time-out of one run of a kit
//
// A key that is missing or empty keeps the built-in default.

#include "app/FicheroClaves.h"
#include "output/FicheroAEAT.h"
#include "output/FicheroInformativo.h"

#include <QList>

class TAplicacion;

// The settings that the lines give over `base`. A time-out that is not a
// whole number of seconds above 0 keeps the base value.
TAjustesFicherosAEAT AjustesAEATDeClaves(const QList<TLineaClave>& lineas,
                                        const TAjustesFicherosAEAT& base = {});

// The kits' settings that the lines give over `base` (the same rules).
TAjustesKitsAEAT AjustesKitsDeClaves(const QList<TLineaClave>& lineas,
                                     const TAjustesKitsAEAT& base = {});

// Fills AjustesFicherosAEAT() and AjustesKitsAEAT() from the installation
// key file of `a`.
void CargarAjustesFicherosAEAT(const TAplicacion& a);
