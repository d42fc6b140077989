#pragma once
// The core of the window of return 130 before 2015 (TF14, option 14): its
// box table on file 52 (the stored fields differ from the box numbers from
// box 13 on), its formulas (the chain of the 2015 design on the older
// fields), the amounts carried from the earlier quarters of a new return,
// and the records of its writers and of its draft.

#include "returns/instalments/NucleoTrimestralAntiguo.h"

#include "output/Borrador130.h"
#include "output/Modelo130.h"

inline constexpr int kFicheroTablaModelo130Antiguo = 52;
inline constexpr int kOpcionModelo130Antiguo14 = 14;
inline constexpr int kControlModelo130 = 3;

const TTablaCasillas& CasillasModelo130Antiguo();
// The check boxes: negative result, to deduct, complementary return.
QList<QPair<QString, QString>> MarcasModelo130Antiguo();

// The full chain (every box from box 3) and the marks. For a company that
// applies the housing deduction, box 16 is 2 % of boxes 3 and 8 within
// what box 14 leaves after box 15, at most 660,14 (with box 3 at 0: the
// year's 660,14 less what the earlier quarters took, from file 52).
void CalcularModelo130Antiguo(TDatosModelo& d, bool tieneVivienda = false);
// The changed exit of a typed box; the notice of a refused value.
QString CampoModelo130AntiguoCambiado(TDatosModelo& d, const QString& campo, bool tieneVivienda = false);
// A new return: box 5 (the positive instalments of the earlier quarters),
// box 13 (the reduction of 2008 and 2009) and the negative results still to
// deduct, from file 52. Engine errors reach the caller.
void CalcularNuevoModelo130Antiguo(TDatosModelo& d);

// The writer's record; `listado` keeps the module's listing (no file).
RegistroModelo130 RegistroFicheroModelo130Antiguo(const TDatosModelo& d, const TEmpresaModelo& e, const QString& carpeta,
                                                   bool listado);
TFicheroModelo FicheroModelo130Antiguo(const TDatosModelo& d, const TEmpresaModelo& e, bool papel);
// The draft of the stored return (read again); false when it is not stored
// or the printer failed.
RegistroBorrador130 RegistroBorradorModelo130Antiguo(const TDatosModelo& d, const TEmpresaModelo& e);
bool ImprimirBorradorModelo130Antiguo(const TClaveAntigua& k, const TEmpresaModelo& e, const TSalidaAntigua& salida);
