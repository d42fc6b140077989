#pragma once
// The two calculations of a new return 390 up to 2003. Both keep running
// sums from 0, round every addition to the application's currency at once,
// take single values as read, convert nothing between pesetas and euros,
// write their whole list of boxes only when every source has been read (0
// where nothing was found; an engine error reaches the caller before any
// box is written) and end by recomputing the totals.
//
// - From the quarterly returns 300 this program stored for the company and
//   year (table 54), with the company's identification on page 1.
// - From the company's books in the family's accounting product (its issued
//   and received invoices, tables 8006 and 8012 of the linked set) and the
//   period results of table 123; it runs only under the accounting
//   product's code, never in this product.

#include "returns/vat390/Casillas390.h"

#include <QDate>
#include <QList>

class TAplicacion;
struct TEmpresa390_2003;

inline constexpr int kFicheroModelo300 = 54;
inline constexpr int kProductoContabilidad390_2003 = 8;
inline constexpr int kFicheroFacturasContables390_2003 = 8006;
inline constexpr int kFicheroParametrosContables390_2003 = 8012;
inline constexpr int kFicheroResultados390_2003 = 123;

// The amount boxes each import writes, in their order of writing.
const QList<int>& CasillasImportacion300_390_2003();
const QList<int>& CasillasImportacionContable390_2003();

// The returns 300 of the year and company read in one query (ascending
// period); then page 1's identification from the company (`e`), box
// Fecha1 today's date, the 22 amounts and the totals.
void ImportarDeclaracionesTrimestrales390_2003(TCasillas390& c, int ejercicio, int empresa,
                                               const TEmpresa390_2003& e, const QDate& hoy);

// Links the accounting product's database set `bd`: when it was linked,
// its files 123, 268 and 278 are closed and the link dropped first. A set
// that cannot be linked leaves the product unlinked, and a read of its
// files then finds nothing.
void EnlazarContabilidad390_2003(TAplicacion& a, const QString& bd);
// The year's issued and received invoices of the linked books summed by
// kind of invoice and rate, the paid amounts and the last period's refund
// and carry-forward; then the 33 boxes and the totals.
void ImportarContabilidad390_2003(TCasillas390& c, int ejercicio);
