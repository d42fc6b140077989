/*
 * Builds a return of the older designs from the company's stored returns 303. The differences
 * between the designs lie in the tables of Diseno, and one loop over the periods serves both.
 * Amounts gather in a local hash, either added up across the periods or taken from a particular
 * one, and are written to the return only after the query is closed. The totals come last because
 * they are worked out from those boxes.
 */
#include "returns/vat390/ImportacionModelo390_10.h"

#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "data/Moneda.h"
#include "returns/comun/Acarreos.h"
#include "returns/vat390/Lineas303.h"

#include <QHash>
#include <QSqlQuery>

namespace {

constexpr TLinea303 kLineasGenerales[] = {
    {"CAS1", "CAS2", "CAS3"}, {"CAS4", "CAS5", "CAS6"}, {"CAS7", "CAS8", "CAS9"}};
constexpr TLinea303 kLineasRecargo[] = {
    {"CAS10", "CAS11", "CAS12"}, {"CAS13", "CAS14", "CAS15"}, {"CAS16", "CAS17", "CAS18"}};

// What the designs differ in: the rates of the lines, in their order of
// comparison, and the fields summed whatever their value.
struct TImportacionDiseno {
    QList<TTipo390> Generales, Recargos;
    QList<std::pair<const char*, int>> Sumas;
    QList<int> Casillas;
};

// The same box can belong to different rates: boxes 3 and 4 take rate 7 in the first design and 10
// in the second, 5 and 6 take 16 and then 21. Fields move too, as CAS22 goes to box 557 or 605.
// Each box that is summed or assigned must also appear in Casillas, or its amount is never
// written.
const TImportacionDiseno& Diseno(TDiseno390_10 d) {
    static const TImportacionDiseno d10{
        {{4, 1, 2}, {7, 3, 4}, {8, 527, 528}, {16, 5, 6}, {18, 529, 530}},
        {{0.5, 35, 36}, {1, 37, 38}, {4, 39, 40}},
        {{"CAS34", 61},
         {"CAS19", 25},
         {"CAS20", 26},
         {"CAS22", 557},
         {"CAS23", 558},
         {"CAS24", 565},
         {"CAS25", 566},
         {"CAS28", 577},
         {"CAS29", 578},
         {"CAS26", 573},
         {"CAS27", 574},
         {"CAS30", 581},
         {"CAS31", 582},
         {"CAS32", 585},
         {"CAS33", 586},
         {"CAS42", 103},
         {"IMPING", 95}},
        {1,   2,   3,   4,   527, 528, 5,   6,   529, 530, 25,  26, 35, 36, 37, 38, 39, 40,  557,
         558, 565, 566, 573, 574, 577, 578, 581, 582, 585, 586, 61, 85, 95, 96, 97, 98, 103, 522}};
    static const TImportacionDiseno d12{
        {{4, 1, 2}, {10, 3, 4}, {8, 527, 528}, {21, 5, 6}, {18, 529, 530}},
        {{0.5, 35, 36}, {1, 37, 38}, {4, 39, 40}, {1.4, 599, 600}, {5.2, 601, 602}, {1.75, 41, 42}},
        {{"CAS19", 25},
         {"CAS20", 26},
         {"CAS22", 605},
         {"CAS23", 606},
         {"CAS24", 613},
         {"CAS25", 614},
         {"CAS26", 621},
         {"CAS27", 622},
         {"CAS28", 625},
         {"CAS29", 626},
         {"CAS30", 629},
         {"CAS31", 630},
         {"CAS32", 633},
         {"CAS33", 634},
         {"CAS34", 61},
         {"CAS42", 103},
         {"IMPING", 95}},
        {1,   2,   3,   4,   527, 528, 5,  6,   529, 530, 35,  36,  37,  38,  39,
         40,  599, 600, 601, 602, 41,  42, 25,  26,  605, 606, 613, 614, 621, 622,
         625, 626, 629, 630, 633, 634, 61, 103, 95,  85,  96,  97,  98,  522}};
    return d == TDiseno390_10::D2010 ? d10 : d12;
}

// Every field read through valor has to be in this list, so a field added to the tables above must
// be added here as well.
const QString kCampos303 = QStringLiteral("CAS1,CAS2,CAS3,CAS4,CAS5,CAS6,CAS7,CAS8,CAS9,CAS10,"
                                          "CAS11,CAS12,CAS13,CAS14,CAS15,CAS16,CAS17,CAS18,CAS19,"
                                          "CAS20,CAS22,CAS23,CAS24,CAS25,CAS26,CAS27,CAS28,CAS29,"
                                          "CAS30,CAS31,CAS32,CAS33,CAS34,CAS36,CAS41,CAS42,IMPING,"
                                          "DEV,IMPCOM");

} // namespace

const QList<int>& CasillasImportacion390_10(TDiseno390_10 d) {
    return Diseno(d).Casillas;
}

void ImportarDeclaracionesTrimestrales390_10(TCasillas390& c, int ejercicio, int empresa,
                                             const TEmpresaImportacion390_10& e, TDiseno390_10 d) {
    const TImportacionDiseno& di = Diseno(d);
    QHash<int, double> s;
    auto sumar = [&s](int casilla, double v) {
        // Rounding at each addition keeps binary remainders from building up over the periods.
        s[casilla] = RedondearMoneda(s.value(casilla) + v, MoEuros);
    };

    std::unique_ptr<QSqlQuery> q =
        AbrirConsulta(kFicheroModelo303, QStringLiteral("ANO,PER,EMP"), kCampos303, 0,
                      {TCondicion::Igual("ANO", ejercicio), TCondicion::Igual("EMP", empresa)});
    if (!q)
        RechazarDatos(QString::fromUtf8("La tabla de los modelos 303 no está disponible"));
    auto valor = [&q](const char* campo) {
        QVariant v;
        ValorCampo(*q, QString::fromLatin1(campo), v);
        // A null field counts as 0, so it adds nothing and passes the non-zero tests below as
        // empty.
        return v.isNull() ? 0.0 : v.toDouble();
    };
    const int ultimo = e.UltimoPeriodo();
    while (q->next()) {
        QVariant v;
        ValorCampo(*q, QStringLiteral("PER"), v);
        const int periodo = v.toInt();
        SumarLineas303(kLineasGenerales, di.Generales, valor, sumar);
        SumarLineas303(kLineasRecargo, di.Recargos, valor, sumar);
        // Assigned, not added: box 85 comes from the first period alone and stays 0 if that return
        // is not stored.
        if (periodo == 1)
            s[85] = valor("CAS41");
        for (const auto& [campo, casilla] : di.Sumas)
            sumar(casilla, valor(campo));
        // With the monthly refund, DEV of every period adds into box 96: twelve returns of 100
        // give 1200. Without it only the closing period counts, and its DEV goes to box 98; a DEV
        // in period 2 is then not taken.
        if (e.DevolucionMensual)
            sumar(96, valor("DEV"));
        // The closing period is 12 or 4 according to how the company files. If its return is not
        // stored, boxes 97, 98 and 522 are written as 0.
        if (periodo == ultimo) {
            if (!e.DevolucionMensual && valor("DEV") != 0)
                s[98] = valor("DEV");
            if (valor("IMPCOM") != 0)
                s[97] = valor("IMPCOM");
            s[522] = valor("CAS36");
        }
    }
    CerrarConsulta(q);

    // Writing the whole list, not just the boxes with a sum, clears amounts left from an earlier
    // calculation. A year without stored returns therefore sets all of these boxes to 0.
    for (int n : di.Casillas)
        c.PonerI(n, s.value(n));
    // Must follow the writing, since it works on the boxes in c and not on the local sums.
    CalcularTotales390_10(c, d);
}
