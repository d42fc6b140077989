#pragma once
// The calculation of a new return 390 from 2014 when the program runs as
// the family's accounting product (or as its ERP product linked to an
// accounting installation): the boxes summed from the invoice book of the
// year (issued and received invoices by kind and rate, the VAT cash
// criterion counted by what was collected or paid in the year, the
// pro-rata and the deductible percentage of a received invoice) and from
// the periodic returns that product stored, then the totals.
//
// The accounting tables are the product's own numbers plus a base (0 in
// the accounting product, 8000 inside the ERP product): invoices 6,
// collections and payments 76, stored periodic returns 440, and the
// pro-rata of each exercise 441.

#include "returns/vat390/Casillas390.h"

#include <QList>

inline constexpr int kFacturasContabilidad390 = 6;
inline constexpr int kCobrosContabilidad390 = 76;
inline constexpr int kResultadosContabilidad390 = 440;
// One row per exercise, key ANO (like the periodic returns of 440, the
// accounting books name no company): TIPPRO the kind of pro-rata (0 none,
// 1 general, 2 special), PROINI the provisional percentage the year starts
// with, PROFIN the final percentage of the year.
inline constexpr int kProrrataContabilidad390 = 441;
inline constexpr int kBaseContabilidadERP390 = 8000;

struct TImportacionFacturas390 {
    int Ejercicio = 0;
    int Base = 0;
    bool DeclaracionMensual = false; // the last period is 12, else 4
    bool DevolucionMensual = false;
    // The final pro-rata percentage of the year (0 when none).
    double ProrrataFinal = 0;
};

// The pro-rata of the accounting books for an exercise: all 0 when the
// books hold no row for it. A table that is not served is refused
// (TErrorDatos), as for the import's other tables.
struct TProrrataContabilidad390 {
    int Tipo = 0;
    double Inicial = 0, Final = 0;
    bool operator==(const TProrrataContabilidad390&) const = default;
};
TProrrataContabilidad390 ProrrataContabilidad390(int ejercicio, int base);

// Whether invoices of the year before under the cash criterion still
// matter for the year: a collection or payment of the year of such an
// invoice, or such an invoice not settled. Any company, either direction.
bool HayCriterioCajaAnteriorFacturas390(int ejercicio, int base);

// Every box the import writes (0 where nothing was added or taken).
const QList<int>& CasillasImportacionFacturas390();

// The boxes of the list as the passes leave them, before the totals: the
// collections and payments of the year read in one query, each invoice
// pass in one query (the issued invoices, then the received ones; from 1
// January of the year before when the check above says so), the stored
// ordinary returns of the year with their complementary ones. Every
// addition is rounded to cents at once. An engine error reaches the
// caller.
TCasillas390 CasillasFacturas390(const TImportacionFacturas390& p);
// Writes every box of the list with its value and recomputes the totals;
// an engine error reaches the caller before any box is written.
void ImportarFacturas390(TCasillas390& c, const TImportacionFacturas390& p);
