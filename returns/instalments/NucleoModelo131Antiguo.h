#pragma once
// The core of the window of return 131 before 2015 (TF15, option 15): its
// box table on file 53 (box n is not field CAS<n>: box 1 is TOTREN, box 9
// CAS400, box 12 DEDVIV), its formulas (the chain of the 2015 design on the
// older fields), the amounts carried from the earlier quarters of a new
// return, and the records of its writers and of its draft.

#include "returns/instalments/NucleoTrimestralAntiguo.h"

#include "output/Borrador131.h"
#include "output/Modelo131.h"

inline constexpr int kFicheroTablaModelo131Antiguo = 53;
inline constexpr int kOpcionModelo131Antiguo15 = 15;
inline constexpr int kControlModelo131 = 4;

const TTablaCasillas& CasillasModelo131Antiguo();
QHash<QString, QString> ControlesModelo131Antiguo();
QList<QPair<QString, QString>> MarcasModelo131Antiguo();

// The full chain and the marks. For a company that applies the housing
// deduction, box 12 is 0,5 % of box 1 and 2 % of boxes 3 and 5, within
// what box 10 leaves after box 11 and the year's 660,14 less what the
// earlier quarters took (file 53).
void CalcularModelo131Antiguo(TDatosModelo& d, bool tieneVivienda = false);
QString CampoModelo131AntiguoCambiado(TDatosModelo& d, const QString& campo, bool tieneVivienda = false);
// A new return: box 9 (the reduction of 2008 and 2009) and the negative
// results still to deduct, from file 53. Engine errors reach the caller.
void CalcularNuevoModelo131Antiguo(TDatosModelo& d);

RegistroModelo131 RegistroFicheroModelo131Antiguo(const TDatosModelo& d, const TEmpresaModelo& e, const QString& carpeta,
                                                   bool listado);
TFicheroModelo FicheroModelo131Antiguo(const TDatosModelo& d, const TEmpresaModelo& e, bool papel);
RegistroBorrador131 RegistroBorradorModelo131Antiguo(const TDatosModelo& d, const TEmpresaModelo& e);
bool ImprimirBorradorModelo131Antiguo(const TClaveAntigua& k, const TEmpresaModelo& e, const TSalidaAntigua& salida);
