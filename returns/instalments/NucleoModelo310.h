#pragma once
// The core of the window of return 310 (TF17, option 17), the quarterly
// instalment of the simplified VAT regime up to 2013: its box table on
// file 55 (the instalments of the activities, boxes 1 to 12, the amount to
// pay and to carry forward), its totals, box 8 carried from the previous
// quarter, and the records of its writer and of its draft.

#include "returns/instalments/NucleoTrimestralAntiguo.h"

#include "output/Borrador310.h"
#include "output/Modelo310.h"

inline constexpr int kNumeroModelo310 = 310;
inline constexpr int kFicheroTablaModelo310 = 55;
inline constexpr int kOpcionModelo310 = 17;
inline constexpr int kControlModelo310 = 6;
// From 2014 the return is part of return 303.
inline constexpr int kUltimoAnoModelo310 = 2013;

const TTablaCasillas& CasillasModelo310();
QHash<QString, QString> ControlesModelo310();
QList<QPair<QString, QString>> MarcasModelo310();
// The notice for an exercise from 2014, empty before.
QString RechazoEjercicio310(int ejercicio);

// The totals, each rounded: box 1 the eight instalments, box 5 boxes 1 to
// 4, box 7 box 5 less box 6, box 9 box 7 less box 8, box 12 box 9 less box
// 11; a negative box 12 is carried forward (COM), a positive one paid (ING).
void CalcularModelo310(TDatosModelo& d);
// A new return: box 8 is what the previous quarter (the fourth of the year
// before for the first) carried forward. Engine errors reach the caller.
void CalcularNuevoModelo310(TDatosModelo& d);

// "12_2013_2.310": company, exercise and quarter.
QString NombreFicheroModelo310(const TClaveAntigua& k);
RegistroModelo310 RegistroFicheroModelo310(const TDatosModelo& d, const TEmpresaModelo& e, const QString& carpeta,
                                           bool listado);
TFicheroModelo FicheroModelo310(const TDatosModelo& d, const TEmpresaModelo& e, bool papel);
RegistroBorrador310 RegistroBorradorModelo310(const TDatosModelo& d, const TEmpresaModelo& e);
bool ImprimirBorradorGuardado310(const TClaveAntigua& k, const TEmpresaModelo& e, const TSalidaAntigua& salida);
