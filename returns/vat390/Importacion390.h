#pragma once
// The calculation of a new return 390 from 2014 in this product: the boxes
// summed from the periodic returns 303 that the company stored for the year
// (table 412), one return per period (the complementary one where there is
// one), then the totals of the whole return.

#include "returns/vat390/Casillas390.h"

#include <QList>

// What the import reads of the company.
struct TEmpresaImportacion390 {
    bool DeclaracionMensual = false;
    bool DevolucionMensual = false;
    // The period whose return closes the year: December for a company that
    // files monthly (a company in the monthly refund register does too),
    // the fourth quarter otherwise.
    int UltimoPeriodo() const { return DeclaracionMensual || DevolucionMensual ? 12 : 4; }
};

// The 49 boxes the import writes, in their order of writing.
const QList<int>& CasillasImportacion390();

// Reads the stored returns 303 of the year and company in one query, adds
// each kept return's lines into the boxes (every addition rounded to the
// currency), takes boxes 85 (first period), 97, 98 and 522 (last period) as
// stored, writes every one of the 49 boxes (0 where nothing was added) and
// recomputes the totals. The accrued intra-Community acquisitions go to
// the intra-Community goods of their rate (by their quota; the general
// rate when it gives none of the three) and the other reverse-charge
// operations to boxes 27 and 28; an ordinary return replaced by its
// complementary still adds what it paid, had refunded or carried forward.
// An engine error reaches the caller before any box is written.
void ImportarDeclaracionesTrimestrales390(TCasillas390& c, int ejercicio, int empresa,
                                          const TEmpresaImportacion390& e);
