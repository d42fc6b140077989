#pragma once
// What the imports of return 390 from the family's accounting and
// estimation products share: the running sums of the boxes (every
// addition rounded to cents at once), the collected part of a line under
// the VAT cash criterion, the deductible boxes by rate of the received
// side and the boxes of the quotas the buyer accrues, and a query's columns
// by name read once.

#include "returns/vat390/Casillas390.h"

#include "data/Condiciones.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>

#include <memory>

// One running sum per box, all 0 at the start.
class TSumas390 {
public:
    // sum := RedondearMoneda(sum + v).
    void Sumar(int casilla, double v);
    void Poner(int casilla, double v) { s_[casilla] = v; }
    double Valor(int casilla) const { return s_.value(casilla); }
    // Writes each box of the list with its sum (0 where nothing was added).
    void Escribir(TCasillas390& c, const QList<int>& casillas) const;

private:
    QHash<int, double> s_;
};

// The collected (or paid) part of a line of an invoice under the cash
// criterion whose collected amount is not its total: the proportion is
// the collected amount over the total to four decimals (0 for a total of
// 0); the base is the line's base times it, and the quota the line's quota
// times it, or for an invoice of one line the collected amount less that
// base, so that the two add up to what was collected.
struct TParteCobrada390 {
    double Base = 0, Cuota = 0;
};
TParteCobrada390 ParteCobrada390(double cobrado, double total, bool lineaUnica, double base, double cuota);

// A rate the form has boxes for, compared exactly.
bool MismoTipo390(double tipo, double del_formulario);
// An equivalence-surcharge rate matches when the rounded difference is 0.
bool MismoRecargo390(double recargo, double del_formulario);

// The issued side's rates (0 the base of box 105 only) and the four
// surcharge rates with their boxes.
struct TCasillasTipo390 {
    double Tipo;
    int Base, Cuota, BaseCaja, CuotaCaja;
};
const QList<TCasillasTipo390>& TiposRepercutidos390();
struct TCasillasRecargo390 {
    double Recargo;
    int Base, Cuota;
};
const QList<TCasillasRecargo390>& RecargosRepercutidos390();

// Adds an issued line of a kind with rate boxes: its base (and quota,
// with the collected part under the cash criterion) into the boxes of its
// rate, its surcharge into the boxes of its surcharge rate, whatever the
// VAT rate.
void SumarRepercutida390(TSumas390& s, double tasa, double base, double cuota, const TParteCobrada390& cobrada,
                         double baseRecargo, double tasaRecargo, double cuotaRecargo);

// A column of the deductible boxes of the received side: for each of the
// rates 4, 7, 8, 10, 16, 18 and 21 the box of the base and of the quota,
// and the two boxes of their totals.
struct TColumnaSoportado390 {
    int Base[7], Cuota[7];
    int TotalBase, TotalCuota;
};
inline constexpr double kTiposSoportados390[7] = {4, 7, 8, 10, 16, 18, 21};
// The rate's place in the columns (0 to 6), -1 for any other rate.
int IndiceTipoSoportado390(double tipo);
enum TColumna390 {
    kSoportadoInterior,     // 190 ... 606, totals 48 / 49
    kSoportadoBienesInversion, // 196 ... 614, 50 / 51
    kImportacionCorriente,  // 202 ... 622, 52 / 53
    kImportacionInversion,  // 208 ... 626, 54 / 55
    kIntracomunitariaCorriente, // 214 ... 630, 56 / 57
    kIntracomunitariaInversion, // 220 ... 634, 58 / 59
    kServiciosIntracomunitarios, // 587 ... 638, 597 / 598
};
const TColumnaSoportado390& ColumnaSoportado390(int columna);
// Adds a received line into its column by rate; at rate 0 its base into
// box `cero` (none when 0); any other rate adds nothing.
void SumarSoportada390(TSumas390& s, int columna, int cero, double tasa, double base, double deducible);

// The boxes of the quotas the buyer accrues for the acquisitions of a
// kind: base and quota at 4, at 7, 8 and 10, at 16, 18 and 21 (21 to 26 for
// intra-community goods, 545 to 552 for intra-community services).
struct TCasillasDevengadas390 {
    int Base[3], Cuota[3];
};
inline constexpr TCasillasDevengadas390 kDevengadasBienes390{{21, 23, 25}, {22, 24, 26}};
inline constexpr TCasillasDevengadas390 kDevengadasServicios390{{545, 547, 551}, {546, 548, 552}};
// Adds a line into its group: the base at every one of those rates; the
// quota accrued at 4, 10 and 21, the deductible one at 7, 8, 16 and 18.
void SumarDevengadas390(TSumas390& s, const TCasillasDevengadas390& g, double tipo, double base,
                        double deducible, double devengada);

// The columns of a query by name, looked up once.
class TColumnas390 {
public:
    TColumnas390(const QSqlQuery& q, const QStringList& nombres);
    double Real(const QSqlQuery& q, int i) const { return q.value(idx_[i]).toDouble(); }
    int Entero(const QSqlQuery& q, int i) const { return q.value(idx_[i]).toInt(); }
    QString Texto(const QSqlQuery& q, int i) const { return q.value(idx_[i]).toString().trimmed(); }
    bool Marca(const QSqlQuery& q, int i) const { return Texto(q, i) == QLatin1String("*"); }
    bool Nulo(const QSqlQuery& q, int i) const { return q.value(idx_[i]).isNull(); }

private:
    QList<int> idx_;
};

// 1 January and 31 December of a year as yyyymmdd.
inline int PrimeroAno390(int ano) { return ano * 10000 + 101; }
inline int UltimoAno390(int ano) { return ano * 10000 + 1231; }

// A forward-only query of the sibling product's table through the data
// layer; a table that is not served is refused (TErrorDatos).
std::unique_ptr<QSqlQuery> ConsultaHermano390(int fichero, const QString& orden, const QString& campos,
                                              const QList<TCondicion>& condiciones);
