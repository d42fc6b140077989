#pragma once
// Printing a draft on the workstation: the print dialog offers the
// installed printers (the report's own printer chosen first) and Qt's
// printing into a PDF file, so a draft can be printed on any workstation,
// with or without a printer. The program installs it as the draft driver's
// printing (InstalarImpresionRave); tests keep their recorders.

#include "output/InformeRave.h"

// Shows the print dialog and sends the pages to the device chosen. A
// cancelled dialog prints nothing and is no error.
bool ImprimirConDialogo(const TTrabajoImpresion& trabajo, QString* error);
