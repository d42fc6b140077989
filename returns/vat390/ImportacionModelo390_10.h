#pragma once
// The calculation of a new return 390 of the designs 2010-2011 and
// 2012-2013: the boxes summed from the periodic returns 303 that the
// company stored for the year (table 409, one return per period), then the
// totals of the whole return.

#include "returns/vat390/NucleoModelo390_10.h"

#include <QList>

// What the import reads of the company.
struct TEmpresaImportacion390_10 {
    bool DeclaracionMensual = false; // MODMEN
    bool DevolucionMensual = false;  // DEVMEN
    // The period whose return closes the year: December for a company that
    // files monthly, the fourth quarter otherwise.
    int UltimoPeriodo() const { return DeclaracionMensual ? 12 : 4; }
};

// The boxes the import writes, in their order of writing (38 in 2010 and
// 2011, 44 in 2012 and 2013).
const QList<int>& CasillasImportacion390_10(TDiseno390_10 d);

// Reads the stored returns 303 of the year and company in one query, in
// period order; adds each line of the general regime and of the surcharge
// into the boxes of its rate (a rate of another design adds nothing) and
// the other fields into their boxes, every addition rounded to the
// currency; takes boxes 85 (first period), 97, 98 and 522 (last period) as
// stored; writes every box of the import (0 where nothing was added) and
// recomputes the totals. An engine error reaches the caller before any box
// is written.
void ImportarDeclaracionesTrimestrales390_10(TCasillas390& c, int ejercicio, int empresa,
                                             const TEmpresaImportacion390_10& e, TDiseno390_10 d);
