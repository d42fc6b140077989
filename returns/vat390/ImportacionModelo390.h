#pragma once
// The calculation of a new return 390 from 2014 by the product the program
// runs as: this product fills it from the stored returns 303; the family's
// accounting product (or its ERP product linked to an accounting
// installation) from the invoice book; the estimation product (or the ERP
// product linked to an estimation installation) from the records of the
// activities.

#include "returns/vat390/Casillas390.h"

#include <QString>

struct TEmpresaActual;

// The imports that run for a product code and the ERP product's links, in
// their order, with the base added to the sibling product's table numbers.
struct TImportacionesProducto390 {
    bool Facturas = false, Estimacion = false, Declaraciones303 = false;
    int BaseFacturas = 0, BaseEstimacion = 0;
};
TImportacionesProducto390 ImportacionesProducto390(const QString& producto, bool tieneCON, bool tieneEST);

// Runs the imports of the running product for the exercise and company
// loaded in `e`; each ends with the totals. An engine error reaches the
// caller.
void CalcularModelo390(TCasillas390& c, int ejercicio, int empresa, const TEmpresaActual& e);
