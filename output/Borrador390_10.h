#pragma once
// The drafts of return 390 for the designs of 2010-2011
// (ImprimirBorradorModelo390_10, layout MODELO390_10) and 2012-2013
// (ImprimirBorradorModelo390_12, layout MODELO390_12): every item of the
// record into the label named after its kind and number on the page of
// the layout that holds it ("EtiImporte95"), the company's identification
// on page 1, the NIF and name on every page; pages 1 to 4 always, the later
// ones only when one of their boxes holds something.

#include "output/Borrador390.h"

#include "platform/paginas/Maqueta.h"

TDisenoBorrador DisenoBorrador390_10();
TDisenoBorrador DisenoBorrador390_12();
// The pages printed of the layout's report, in their order.
QString PaginasBorrador390_10(const RegistroBorrador390& r,
                              const platform::InformeMaqueta& informe);
bool ImprimirBorradorModelo390_10(RegistroBorrador390 r);
bool ImprimirBorradorModelo390_12(RegistroBorrador390 r);
