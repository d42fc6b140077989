/*
 * Turns invoice and record lines into amounts per box of the return. A caller can open its table
 * with ConsultaHermano390, resolve the columns through TColumnas390 and hand each line's figures
 * to the adding functions, which choose the boxes by rate and accumulate in one TSumas390. The
 * return itself is touched only by Escribir, once the sums are complete.
 */
#include "returns/vat390/ImportacionHermanos390.h"

#include "common/Numeros.h"
#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "data/Moneda.h"

#include <QSqlRecord>

void TSumas390::Sumar(int casilla, double v) { s_[casilla] = RedondearMoneda(s_.value(casilla) + v); }

// Only the boxes in the list reach the return, so a sum kept under any other number stays here. A
// listed box without a sum is overwritten with 0.
void TSumas390::Escribir(TCasillas390& c, const QList<int>& casillas) const {
    for (int n : casillas)
        c.PonerI(n, s_.value(n));
}

TParteCobrada390 ParteCobrada390(double cobrado, double total, bool lineaUnica, double base, double cuota) {
    // Four decimals are kept, and a total of 0 gives proportion 0 instead of a division by zero.
    const double proporcion = total == 0 ? 0 : Redondear(4, cobrado / total);
    TParteCobrada390 p;
    p.Base = RedondearMoneda(base * proporcion);
    // With 1000 collected of 12100 (base 10000, quota 2100) the proportion is 0.0826 and the base
    // 826. A single line then takes 174 as quota, so both add up to 1000; by proportion it would
    // be 173.46.
    p.Cuota = lineaUnica ? RedondearMoneda(cobrado - p.Base) : RedondearMoneda(cuota * proporcion);
    return p;
}

bool MismoTipo390(double tipo, double del_formulario) { return tipo == del_formulario; }

bool MismoRecargo390(double recargo, double del_formulario) {
    return RedondearMoneda(recargo - del_formulario) == 0;
}

const QList<TCasillasTipo390>& TiposRepercutidos390() {
    // The zeros in the first row mean no box: SumarRepercutida390 tests Cuota before adding the
    // quota and the collected part.
    static const QList<TCasillasTipo390> t{
        {0, 105, 0, 0, 0}, {4, 1, 2, 643, 644}, {10, 3, 4, 645, 646}, {21, 5, 6, 647, 648}};
    return t;
}

const QList<TCasillasRecargo390>& RecargosRepercutidos390() {
    static const QList<TCasillasRecargo390> r{{0.5, 35, 36}, {1.4, 599, 600}, {5.2, 601, 602}, {1.75, 41, 42}};
    return r;
}

int IndiceTipoSoportado390(double tipo) {
    for (int i = 0; i < 7; ++i)
        if (MismoTipo390(tipo, kTiposSoportados390[i]))
            return i;
    return -1;
}

const TColumnaSoportado390& ColumnaSoportado390(int columna) {
    // Rows follow the order of TColumna390 and the places within a row that of
    // kTiposSoportados390, so the three must change together. Column 0 at rate 10 is place 3,
    // boxes 603 and 604. The index is not checked.
    static const TColumnaSoportado390 c[] = {
        {{190, 192, 555, 603, 194, 557, 605}, {191, 193, 556, 604, 195, 558, 606}, 48, 49},
        {{196, 198, 563, 611, 200, 565, 613}, {197, 199, 564, 612, 201, 566, 614}, 50, 51},
        {{202, 204, 571, 619, 206, 573, 621}, {203, 205, 572, 620, 207, 574, 622}, 52, 53},
        {{208, 210, 575, 623, 212, 577, 625}, {209, 211, 576, 624, 213, 578, 626}, 54, 55},
        {{214, 216, 579, 627, 218, 581, 629}, {215, 217, 580, 628, 219, 582, 630}, 56, 57},
        {{220, 222, 583, 631, 224, 585, 633}, {221, 223, 584, 632, 225, 586, 634}, 58, 59},
        {{587, 589, 591, 635, 593, 595, 637}, {588, 590, 592, 636, 594, 596, 638}, 597, 598},
    };
    return c[columna];
}

void SumarRepercutida390(TSumas390& s, double tasa, double base, double cuota, const TParteCobrada390& cobrada,
                         double baseRecargo, double tasaRecargo, double cuotaRecargo) {
    for (const TCasillasTipo390& t : TiposRepercutidos390())
        if (MismoTipo390(tasa, t.Tipo)) {
            s.Sumar(t.Base, base);
            if (t.Cuota) {
                s.Sumar(t.Cuota, cuota);
                s.Sumar(t.BaseCaja, cobrada.Base);
                s.Sumar(t.CuotaCaja, cobrada.Cuota);
            }
            break;
        }
    // This search is separate from the one by VAT rate, so a surcharge is added even when the VAT
    // rate matched nothing. A surcharge rate of 0 matches no row.
    for (const TCasillasRecargo390& r : RecargosRepercutidos390())
        if (MismoRecargo390(tasaRecargo, r.Recargo)) {
            s.Sumar(r.Base, baseRecargo);
            s.Sumar(r.Cuota, cuotaRecargo);
            break;
        }
}

void SumarSoportada390(TSumas390& s, int columna, int cero, double tasa, double base, double deducible) {
    // Only the boxes by rate are fed here; the column's two total boxes are left alone.
    if (const int i = IndiceTipoSoportado390(tasa); i >= 0) {
        s.Sumar(ColumnaSoportado390(columna).Base[i], base);
        s.Sumar(ColumnaSoportado390(columna).Cuota[i], deducible);
    } else if (cero && MismoTipo390(tasa, 0)) {
        s.Sumar(cero, base);
    }
}

void SumarDevengadas390(TSumas390& s, const TCasillasDevengadas390& g, double tipo, double base,
                        double deducible, double devengada) {
    if (MismoTipo390(tipo, 4)) {
        s.Sumar(g.Base[0], base);
        s.Sumar(g.Cuota[0], devengada);
        return;
    }
    // Group 1 holds rates 7, 8 and 10, group 2 holds 16, 18 and 21. For goods, a line at 18 adds
    // its base to box 25 and its deductible quota to box 26, while one at 21 adds its accrued
    // quota to that same box 26.
    for (int k = 1; k <= 2; ++k) {
        const double a = k == 1 ? 7 : 16, b = k == 1 ? 8 : 18, c = k == 1 ? 10 : 21;
        if (MismoTipo390(tipo, a) || MismoTipo390(tipo, b)) {
            s.Sumar(g.Base[k], base);
            s.Sumar(g.Cuota[k], deducible);
        } else if (MismoTipo390(tipo, c)) {
            s.Sumar(g.Base[k], base);
            s.Sumar(g.Cuota[k], devengada);
        }
    }
}

TColumnas390::TColumnas390(const QSqlQuery& q, const QStringList& nombres) {
    const QSqlRecord r = q.record();
    for (const QString& n : nombres) {
        // Positions are stored in the order of the names, so the index given to Real, Entero and
        // the other readers is the place in that list, not in the SELECT. The query must already
        // be open for its record to show the columns.
        const int i = r.indexOf(n);
        if (i < 0)
            RechazarDatos(QStringLiteral("La consulta no trae el campo %1").arg(n));
        idx_ << i;
    }
}

std::unique_ptr<QSqlQuery> ConsultaHermano390(int fichero, const QString& orden, const QString& campos,
                                              const QList<TCondicion>& condiciones) {
    std::unique_ptr<QSqlQuery> q = AbrirConsulta(fichero, orden, campos, 0, condiciones);
    if (!q)
        RechazarDatos(QString::fromUtf8("La tabla %1 no está disponible").arg(fichero));
    q->setForwardOnly(true);
    return q;
}
