#pragma once
// The accounting product's tables the calculation of return 390 up to 2003
// reads (its invoices, its parameters) and the period results, added to the
// test set's catalogue with the fields read.

#include "returns/vat390/Importacion390_2003.h"
#include "returns/withholding/tests/TablasHermanas.h"

namespace pruebas {

inline void TablasContables390_2003() {
    QStringList campos{"FEC:i", "ASITIP:i", "DOB:s", "TIPFAC:i"};
    for (const char* p : {"BIVA", "PIVA", "CIVA", "BREC", "PREC", "CREC"})
        for (int i = 1; i <= 4; ++i)
            campos << QString("%1%2:r").arg(p).arg(i);
    Tabla(kFicheroFacturasContables390_2003, {"EJE:s", "SER:s", "COD:i"}, campos);
    Tabla(kFicheroParametrosContables390_2003, {"COD:i"}, {"TIPIVA:i"});
    Tabla(kFicheroResultados390_2003, {"EJE:s", "PER:i"}, {"IMPING:r", "DEV:r", "IMPCOM:r"});
}

} // namespace pruebas
