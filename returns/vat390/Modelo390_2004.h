#pragma once
// The figures of return 390 of the design years 2004 to 2008 (window TF134)
// and of 2009 (TF135): the pages and boxes of each form, the derived boxes
// recomputed in their fixed order (each result rounded once to the
// currency), the boxes whose exit recomputes them, and the calculation of a
// new return from the year's stored quarterly returns: the returns 300 of
// table 54 up to 2008, the returns 303 of table 409 in 2009. Plain Qt Core.

#include "returns/vat390/NucleoModelo390Antiguo.h"

inline constexpr int kFicheroModelo300 = 54;

// The design of each window: its pages (1, 2, 3, 4a, 4b, 5, 6) with their
// boxes and labels, years and outputs.
const TDiseno390Antiguo& Diseno390_2004();
const TDiseno390Antiguo& Diseno390_2009();

// The boxes the totals write (shown, never typed).
bool CasillaCalculada390_2004(TTipoCasilla390 tipo, int numero);
bool CasillaCalculada390_2009(TTipoCasilla390 tipo, int numero);
// The boxes whose exit after a change recomputes the totals, and those
// whose every exit does.
bool TotalesTrasCambio390_2004(TTipoCasilla390 tipo, int numero);
bool TotalesTrasCambio390_2009(TTipoCasilla390 tipo, int numero);
bool TotalesAlSalir390_2004(TTipoCasilla390 tipo, int numero);
// The tick boxes of page 1.
bool CasillaMarca390_2004(int texto);
bool CasillaMarca390_2009(int texto);

// The whole pass of the derived boxes.
void CalcularTotales390_2004(TCasillas390& c);
void CalcularTotales390_2009(TCasillas390& c);

// The boxes each import writes, in their order of writing (25 and 34).
const QList<int>& CasillasImportacion390_2004();
const QList<int>& CasillasImportacion390_2009();

// The stored returns 300 of the year and company (table 54), in one query
// ordered by period: the general-regime lines by rate 4, 7 and 16 and the
// surcharge lines by rate 0.5, 1 and 4 (any other rate adds nothing), the
// single boxes summed, box 85 taken from the first quarter and 97, 98 and
// 522 from the fourth; every addition rounded at once. Every box of the
// list is written (0 where nothing was found), then the totals. An engine
// error reaches the caller before any box is written.
void ImportarDeclaracionesTrimestrales390_2004(TCasillas390& c, int ejercicio, int empresa);

// What the import of 2009 reads of the company: monthly filer (MODMEN) and
// monthly refund register (DEVMEN).
struct TEmpresa390_2009 {
    bool DeclaracionMensual = false;
    bool DevolucionMensual = false;
};
// The stored returns 303 of the year and company (table 409), likewise;
// the deductible sections go to the column of rate 16 of page 3, the last
// period is December for a monthly filer and the fourth quarter otherwise,
// and a company in the monthly refund register gets the sum of its refunds
// in box 96 instead of the last one in box 98.
void ImportarDeclaracionesTrimestrales390_2009(TCasillas390& c, int ejercicio, int empresa,
                                               const TEmpresa390_2009& e);
