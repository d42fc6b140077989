#pragma once
// Fills the current parameters of this product from its parameter table
// (file 10, the record of key 1; file 13010 when the family's ERP host reads
// them): the folder of the agency files (RUTINT). Engine errors propagate.

void CargarParametrosActual(bool desdeERP);
