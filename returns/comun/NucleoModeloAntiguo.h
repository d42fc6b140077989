#pragma once
// What the return windows of the earlier design years add to the frame's
// core: the control of returns (table 11), one row per company, exercise,
// period and return number with the dates of the last save (FECGRA), of
// the last paper run (FECLIS) and of the last agency file (FECINT).

#include "returns/comun/NucleoModelo.h"

inline constexpr int kFicheroControlModelos = 11;

// The key of table 11: company, exercise, period (0 for an annual return)
// and the return's number there.
QVariantList ClaveControlModelos(const TClaveModelo& clave, int numModelo);
// A save: the row is added when missing and stamped FECGRA; an output made
// stamps FECLIS (paper) or FECINT (file) too. Engine errors reach the
// caller.
// A delete: the return's row goes too. Engine errors reach the caller.
void BorrarControlModelos(const TClaveModelo& clave, int numModelo);
void SellarControlModelos(const TClaveModelo& clave, int numModelo, TSalidaModelo salida, bool hecho,
                          const QDate& hoy);
