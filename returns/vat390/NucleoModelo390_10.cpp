/*
 * Calculates, labels and exports return 390 for two page designs, one up to 2011 and one from
 * 2012. Diseno390_10 picks the design from the year, and the other functions use it to choose
 * their box tables and pages. The boxes in TCasillas390 are the shared state: the activity loader
 * and the totals write them, and the agency record and the draft copy them as they stand, so the
 * totals have to be recalculated before either is built. The company is read once into
 * TEmpresa390_10, which the labels, activity and records then take.
 */
#include "returns/vat390/NucleoModelo390_10.h"

#include "returns/vat390/NucleoModelo390Antiguo.h"

#include "common/Fechas.h"
#include "common/FormatoTexto.h"
#include "common/Textos.h"
#include "data/Acceso.h"
#include "data/Moneda.h"

#include <QSet>

#include <initializer_list>

using namespace ModelosPDF_XML;

namespace {

// Shared by the totals and the check of box 86, so both work at the same precision.
double R(double x) {
    return RedondearMoneda(x, MoEuros);
}

constexpr TTipoCasilla390 kT = TTipoCasilla390::Texto;
constexpr TTipoCasilla390 kI = TTipoCasilla390::Importe;
constexpr TTipoCasilla390 kN = TTipoCasilla390::Numero;
constexpr TTipoCasilla390 kF = TTipoCasilla390::Fecha;

// Both ends of a run are included, so a single box is written as {605, 605}.
bool En(int n, std::initializer_list<std::pair<int, int>> tramos) {
    for (auto [a, b] : tramos)
        if (n >= a && n <= b)
            return true;
    return false;
}

// A group of bases and quotas by rate: its total base box (the total quota
// is the next box) and the base boxes of its rates (each quota the next).
struct TGrupoDeducible {
    int Total;
    QList<int> Bases;
};

// One activity of the simplified regime: first module box, sum, deduction,
// factor, result, percentage, addend, minimum quota, quota.
struct TBloque {
    // The tables below fill these nine by position, so their order has to stay. {633, 640, 641,
    // 20, 642, 21, 643, 644, 645} means modules 633 to 639, sum 640, deduction 641, factor in
    // number box 20, result 642, percentage in number box 21, addend 643, minimum 644 and quota
    // 645.
    int Primera, Suma, Deduccion, Factor, Resultado, Porcentaje, Sumando, Minimo, Cuota;
};

// What the two designs differ in.
struct TTotalesDiseno {
    // The boxes added into box 47; the first is box 34, itself a total.
    QList<int> Cuota47;
    QList<TGrupoDeducible> Deducibles;
    TBloque Bloques[4];
    int Territorio; // the common territory's sum of results
    // The boxes added into box 102, which is then taken out of box 99.
    QList<int> Recargo102;
};

// The tables are built on first use and live as long as the program, so the returned reference
// stays valid.
const TTotalesDiseno& Totales(TDiseno390_10 d) {
    static const TTotalesDiseno d10{{34, 36, 38, 40, 42, 44, 46},
                                    {{48, {190, 192, 555, 194, 557}},
                                     {512, {506, 508, 559, 510, 561}},
                                     {50, {196, 198, 563, 200, 565}},
                                     {520, {514, 516, 567, 518, 569}},
                                     {52, {202, 204, 571, 206, 573}},
                                     {54, {208, 210, 575, 212, 577}},
                                     {56, {214, 216, 579, 218, 581}},
                                     {58, {220, 222, 583, 224, 585}},
                                     {597, {587, 589, 591, 593, 595}}},
                                    {{633, 640, 641, 20, 642, 21, 643, 644, 645},
                                     {646, 653, 654, 22, 655, 23, 656, 657, 658},
                                     {659, 666, 667, 31, 668, 32, 669, 670, 671},
                                     {672, 679, 680, 40, 681, 41, 682, 683, 684}},
                                    605,
                                    {35, 37, 39, 41}};
    // From 2012 the numbers 603 to 637 hold extra deductible rates and 640 to 642 sit on page 8.
    // That is why the first activity's modules, sum, deduction and result move from 633-642 to
    // 733-742, while its 643 to 645 stay, and why the territory's sum moves from 605 to 999.
    static const TTotalesDiseno d12{{34, 36, 38, 600, 40, 602, 42, 44, 46},
                                    {{48, {190, 192, 555, 603, 194, 557, 605}},
                                     {512, {506, 508, 559, 607, 510, 561, 609}},
                                     {50, {196, 198, 563, 611, 200, 565, 613}},
                                     {520, {514, 516, 567, 615, 518, 569, 617}},
                                     {52, {202, 204, 571, 619, 206, 573, 621}},
                                     {54, {208, 210, 575, 623, 212, 577, 625}},
                                     {56, {214, 216, 579, 627, 218, 581, 629}},
                                     {58, {220, 222, 583, 631, 224, 585, 633}},
                                     {597, {587, 589, 591, 635, 593, 595, 637}}},
                                    {{733, 740, 741, 20, 742, 21, 643, 644, 645},
                                     {646, 653, 654, 22, 655, 23, 656, 657, 658},
                                     {659, 666, 667, 31, 668, 32, 669, 670, 671},
                                     {672, 679, 680, 40, 681, 41, 682, 683, 684}},
                                    999,
                                    {35, 37, 599, 39, 601, 41}};
    return d == TDiseno390_10::D2010 ? d10 : d12;
}

// `desplazamiento` shifts each box number: {190, 192} with 1 adds boxes 191 and 193, the quotas
// beside those bases. The sum is returned unrounded, so the caller rounds once.
double Suma(const TCasillas390& c, const QList<int>& casillas, int desplazamiento = 0) {
    double s = 0;
    for (int n : casillas)
        s += c.I(n + desplazamiento);
    return s;
}

// The company types whose person block and record carry the representative's NIF and name instead
// of the company's own.
bool Representante(int tipo) {
    return tipo >= 3 && tipo <= 5;
}

// NOM "GARCIA LOPEZ" of a natural person: "GARCIA" and "LOPEZ".
void PartirApellidos(const QString& nom, QString& primero, QString& resto) {
    // Only the first blank splits; without one, all goes to `primero` and `resto` is empty.
    // `primero` must not be the same string as `nom`, since it is assigned before the rest is cut
    // from `nom`.
    const qsizetype blanco = nom.indexOf(' ');
    primero = blanco < 0 ? nom : nom.left(blanco);
    resto = blanco < 0 ? QString() : nom.mid(blanco + 1);
}

// The comma appears only when there is a given name to follow it.
QString NombreConPila(const TEmpresa390_10& e) {
    return e.PERFIS.isEmpty() ? e.NOM : e.NOM + ", " + e.PERFIS;
}

} // namespace

// Refuses no year: anything up to 2011 gives the first design and anything later the second.
TDiseno390_10 Diseno390_10(int ejercicio) {
    return ejercicio <= 2011 ? TDiseno390_10::D2010 : TDiseno390_10::D2012;
}

// The page lists are static, so callers may keep the reference. A change to `simplificadoB` or
// `operaciones` reaches both designs. Page 5 is split into two panels, so from TableroPagina5B on
// the layout page runs one ahead of the panel's number.
const QList<TPagina390>& PaginasModelo390_10(TDiseno390_10 d) {
    // The pages both designs have alike, and the results' page with the
    // common territory's sum of results (605 up to 2011, 999 from 2012).
    const TPagina390 simplificadoB{"TableroPagina5B", "Pagina6", "Texto75",
                                   CasillasDeTramos390({{kT, 75, 81}, {kN, 24, 46}, {kI, 74, 83}, {kI, 659, 704}})};
    const TPagina390 operaciones{
        "TableroPagina7", "Pagina8", "Importe230",
        CasillasDeTramos390({{kT, 46, 50}, {kT, 55, 59}, {kT, 64, 68}, {kN, 47, 51}, {kI, 109, 109}, {kI, 111, 111},
                           {kI, 113, 113}, {kI, 115, 116}, {kI, 230, 232}, {kI, 523, 523}, {kI, 906, 909},
                           {kI, 927, 929}, {kI, 934, 934}})};
    // Only the territory's box differs between the designs here, so it is the one parameter.
    auto resultados = [](int territorio) {
        return TPagina390{"TableroPagina6", "Pagina7", "Importe85",
                          CasillasDeTramos390({{kN, 1, 5}, {kI, 84, 86}, {kI, 92, 108}, {kI, 110, 110}, {kI, 112, 112},
                                             {kI, 227, 228}, {kI, 524, 524}, {kI, territorio, territorio}})};
    };
    static const QList<TPagina390> p10{
        {"TableroPagina1", "Pagina1", "Texto4", CasillasDeTramos390({{kT, 1, 33}, {kT, 82, 90}, {kF, 1, 3}})},
        {"TableroPagina2", "Pagina2", "Importe1",
         CasillasDeTramos390({{kI, 1, 14}, {kI, 21, 47}, {kI, 500, 505}, {kI, 527, 554}})},
        {"TableroPagina3", "Pagina3", "Importe190",
         CasillasDeTramos390({{kI, 48, 53}, {kI, 190, 207}, {kI, 506, 521}, {kI, 555, 574}})},
        {"TableroPagina4", "Pagina4", "Importe214",
         CasillasDeTramos390({{kI, 54, 65}, {kI, 208, 225}, {kI, 522, 522}, {kI, 575, 598}})},
        {"TableroPagina5A", "Pagina5", "Texto73", CasillasDeTramos390({{kT, 73, 74}, {kN, 6, 23}, {kI, 633, 658}})},
        simplificadoB,
        resultados(605),
        operaciones,
        {"TableroPagina8", "Pagina9", "Importe139", CasillasDeTramos390({{kI, 139, 189}})},
    };
    // Compared with 2010, page 1 gains texts 34 and 35, and pages 2 to 4 gain the amounts 599 to
    // 639. Page 5A gives up 633 to 642 for 733 to 742, and 640 to 642 go to page 8. A number has
    // to stay on one page, as the boxes are stored by number alone.
    static const QList<TPagina390> p12{
        {"TableroPagina1", "Pagina1", "Texto4", CasillasDeTramos390({{kT, 1, 35}, {kT, 82, 90}, {kF, 1, 3}})},
        {"TableroPagina2", "Pagina2", "Importe1",
         CasillasDeTramos390({{kI, 1, 14}, {kI, 21, 47}, {kI, 500, 505}, {kI, 527, 554}, {kI, 599, 602}})},
        {"TableroPagina3", "Pagina3", "Importe190",
         CasillasDeTramos390({{kI, 48, 53}, {kI, 190, 207}, {kI, 506, 521}, {kI, 555, 574}, {kI, 603, 622}})},
        {"TableroPagina4", "Pagina4", "Importe208",
         CasillasDeTramos390({{kI, 54, 65}, {kI, 208, 225}, {kI, 522, 522}, {kI, 575, 598}, {kI, 623, 639}})},
        {"TableroPagina5A", "Pagina5", "Texto73",
         CasillasDeTramos390({{kT, 73, 74}, {kN, 6, 23}, {kI, 643, 658}, {kI, 733, 742}})},
        simplificadoB,
        resultados(999),
        operaciones,
        {"TableroPagina8", "Pagina9", "Importe139", CasillasDeTramos390({{kI, 139, 189}, {kI, 640, 642}})},
    };
    return d == TDiseno390_10::D2010 ? p10 : p12;
}

// Keeps page order. RegistroModelo390_10 walks this list, so a box missing from the pages does not
// reach the agency record.
QList<TCasilla390> CasillasModelo390_10(TDiseno390_10 d) {
    QList<TCasilla390> l;
    for (const TPagina390& p : PaginasModelo390_10(d))
        l += p.Casillas;
    return l;
}

// Answers for a box of any kind whether it takes part in the recalculation; texts and dates do
// not.
bool CasillaRecalcula390_10(TDiseno390_10 d, TTipoCasilla390 tipo, int n) {
    // Number box 1 is the percentage behind box 92; 20 to 23, 31, 32, 40 and 41 are the factors
    // and percentages of the four activities in Totales.
    if (tipo == kN)
        return En(n, {{1, 5}, {20, 23}, {31, 32}, {40, 41}});
    if (tipo != kI)
        return false;
    // This design uses fixed runs, so an amount added to its pages has to be added here too.
    if (d == TDiseno390_10::D2010)
        return En(n, {{1, 14},
                      {21, 63},
                      {84, 86},
                      {92, 113},
                      {139, 225},
                      {227, 228},
                      {230, 232},
                      {500, 524},
                      {527, 598},
                      {605, 605},
                      {633, 684}});
    // Every amount of pages 2 to 8 but the computed ones and those of the
    // agricultural activities and the pro-rata lines.
    if (En(n, {{64, 65}, {74, 83}, {685, 704}, {115, 116}, {906, 909}, {927, 929}, {934, 934}}))
        return false;
    // Here the pages decide: an amount added to a 2012 page counts at once unless the exclusions
    // above name it, and a number on no page gives false.
    for (const TPagina390& p : PaginasModelo390_10(d))
        for (const TCasilla390& k : p.Casillas)
            if (k.Tipo == kI && k.Numero == n)
                return true;
    return false;
}

bool CasillaCalculada390_10(TDiseno390_10 d, int n) {
    // Holds only the boxes computed in both designs. 642 and 605 must stay out: from 2012 they are
    // an amount of page 8 and the base of a deductible rate, no longer results.
    static const QSet<int> comunes{33,  34,  47,  48,  49,  50,  51,  52,  53,  54,  55,  56,
                                   57,  58,  59,  64,  65,  74,  75,  79,  82,  83,  84,  86,
                                   94,  99,  108, 155, 172, 189, 512, 513, 520, 521, 597, 598,
                                   644, 645, 655, 657, 658, 668, 670, 671, 681, 683, 684};
    if (comunes.contains(n))
        return true;
    return d == TDiseno390_10::D2010 ? (n == 642 || n == 605) : (n == 742 || n == 999);
}

bool CasillaMarca390_10(TDiseno390_10 d, int n) {
    static const QSet<int> marcas{1, 2, 22, 82, 83, 85, 86, 87, 89, 90};
    // Texts 34 and 35 exist only on page 1 of the 2012 design, hence the extra condition.
    return marcas.contains(n) || (d == TDiseno390_10::D2012 && (n == 34 || n == 35));
}

// --- Totals ------------------------------------------------------------------------

void CalcularTotales390_10(TCasillas390& c, TDiseno390_10 d) {
    // The order of the steps matters, because later totals read boxes written by earlier ones: 34
    // feeds 47, 47 and 64 feed 65, 65 and 83 feed 84, and 84 feeds the territory's sum. A step
    // moved ahead of its sources would use values from the previous pass.
    const TTotalesDiseno& t = Totales(d);
    // Sums unrounded boxes and rounds the total once before storing it.
    auto pon = [&c](int n, const QList<int>& casillas) { c.PonerI(n, R(Suma(c, casillas))); };
    pon(33, {1,  3,   527, 5,  529, 500, 502, 531, 504, 533, 7,   9,   535, 11, 537,
             13, 539, 21,  23, 541, 25,  543, 545, 547, 549, 551, 553, 27,  29, 31});
    // Each box here is the one after its counterpart in the list of box 33: 1 and 2, 527 and 528,
    // 31 and 32. A rate added to one list needs its pair in the other.
    pon(34, {2,  4,   528, 6,  530, 501, 503, 532, 505, 534, 8,   10,  536, 12, 538,
             14, 540, 22,  24, 542, 26,  544, 546, 548, 550, 552, 554, 28,  30, 32});
    pon(47, t.Cuota47);
    // For the group of 48, box 48 gets the bases 190, 192, 555 and so on, and box 49 the quotas
    // 191, 193, 556 and so on.
    for (const TGrupoDeducible& g : t.Deducibles) {
        c.PonerI(g.Total, R(Suma(c, g.Bases)));
        c.PonerI(g.Total + 1, R(Suma(c, g.Bases, 1)));
    }
    // Takes the quota totals the loop has just written, together with boxes 61, 62, 63 and 522.
    pon(64, {49, 513, 51, 521, 53, 55, 57, 59, 598, 61, 62, 63, 522});
    // The result keeps its sign: 1000 in box 47 and 1200 in box 64 leave -200.
    c.PonerI(65, R(c.I(47) - c.I(64)));
    // Has to run before box 74, which adds the four quotas. Those are 645, 658, 671 and 684 in
    // both designs, so that sum needs no table.
    for (const TBloque& b : t.Bloques)
        ActividadSimplificada390(c, b.Primera, b.Suma, b.Deduccion, b.Factor, b.Resultado,
                                 b.Porcentaje, b.Sumando, b.Minimo, b.Cuota);
    pon(74, {645, 658, 671, 684});
    pon(75, {700, 701, 702, 703, 704});
    pon(79, {74, 75, 76, 77, 78});
    pon(82, {80, 81});
    c.PonerI(83, R(c.I(79) - c.I(82)));
    pon(84, {65, 83});
    c.PonerI(86, R(c.I(84) - c.I(85)));
    // Copied as it is, not rounded again.
    c.PonerI(t.Territorio, c.N(1) != 0 ? c.I(84) : 0);
    // With 1000 in box 84 and 60 in number box 1, the territory's sum is 1000 and box 92 is 600. A
    // percentage of 0 makes both 0.
    c.PonerI(92, R(c.I(t.Territorio) * c.N(1) / 100));
    c.PonerI(94, R(c.I(92) - c.I(93)));
    // Has to be up to date before box 99, which subtracts it.
    pon(102, t.Recargo102);
    c.PonerI(99, R(c.I(1) + c.I(3) + c.I(527) + c.I(5) + c.I(529) - c.I(102)));
    // Box 99 does not go below zero: bases of 100 against 130 in box 102 give 0, not -30. This
    // comes before box 108, so the negative figure does not reach the volume of operations.
    if (c.I(99) < 0)
        c.PonerI(99, 0);
    // Box 102, taken out of 99 above, is added here on its own; only 106 and 107 are subtracted.
    c.PonerI(108, R(c.I(99) + c.I(100) + c.I(101) + c.I(102) + c.I(103) + c.I(104) + c.I(105) +
                    c.I(110) + c.I(112) - c.I(106) - c.I(107) + c.I(227) + c.I(228)));
    // The next three totals have the same shape, each 17 boxes after the last: 140 to 155, 157 to
    // 172, 174 to 189.
    pon(155, {140, 142, 144, 146, 148, 150, 152, 153, 154});
    pon(172, {157, 159, 161, 163, 165, 167, 169, 170, 171});
    pon(189, {174, 176, 178, 180, 182, 184, 186, 187, 188});
}

// --- The company -------------------------------------------------------------------

bool LeerEmpresa390_10(int codigo, TEmpresa390_10& e) {
    // Cleared first, so a company that is not found leaves an empty record and not the data of the
    // one read before.
    e = TEmpresa390_10{};
    // The field reads below name no key and depend on this search having found the row, so no
    // other search on table 1 may come between them.
    if (!BuscarClave1(1, codigo))
        return false;
    auto texto = [](const char* campo) {
        return LeerCampo(1, QString::fromLatin1(campo)).toString().trimmed();
    };
    auto entero = [](const char* campo) {
        return LeerCampo(1, QString::fromLatin1(campo)).toInt();
    };
    e.COD = codigo;
    e.NOM = texto("NOM");
    e.PERFIS = texto("PERFIS");
    e.COMPLE = texto("COMPLE");
    e.NIF = texto("NIF");
    e.NIFREP = texto("NIFREP");
    e.NOMREP = texto("NOMREP");
    e.VIA = texto("VIA");
    e.DIR = texto("DIR");
    e.NUM = texto("NUM");
    e.ESC = texto("ESC");
    e.PIS = texto("PIS");
    e.PUE = texto("PUE");
    e.TEL = texto("TEL");
    e.POB = texto("POB");
    e.PRO = texto("PRO");
    e.EMAIL = texto("EMAIL");
    e.ACT = texto("ACT");
    e.EPI = texto("EPI");
    e.TIPEMP = entero("TIPEMP");
    e.CODADM = entero("CODADM");
    e.POS = entero("POS");
    e.TIPACT = entero("TIPACT");
    // The two flags are stored as text: "*" is yes, anything else no.
    e.MODMEN = texto("MODMEN") == "*";
    e.DEVMEN = texto("DEVMEN") == "*";
    return true;
}

// The 2012 pages show the month in lower case: 20130130 gives "30 de enero de 2013".
QString FechaLarga390_10(int fecha, TDiseno390_10 d) {
    const QString t = FechaLarga390(fecha);
    return d == TDiseno390_10::D2012 ? t.toLower() : t;
}

// Builds the header as text by label name. The 2010 design has one date label, FechaLarga; the
// 2012 design puts the date in the legal or the person block, according to the company type.
TIdentificacion390_10 Identificacion390_10(const TEmpresa390_10& e, int fecha390, TDiseno390_10 d) {
    TIdentificacion390_10 r;
    QHash<QString, QString>& l = r.Etiquetas;
    l["Nif"] = e.NIF;
    // The top row of page 1: the company's town and telephone.
    l["Poblacion"] = e.POB;
    l["Telefono"] = e.TEL;
    if (d == TDiseno390_10::D2010) {
        l["NIFBis"] = e.NIF;
        l["FechaLarga"] = FechaLarga390_10(fecha390, d);
    }
    // The keys are case-sensitive, so "NifPagina2" keeps a spelling different from the others;
    // evening it out would lose that label.
    for (const char* p : {"NifPagina2", "NIFPagina3", "NIFPagina4", "NIFPagina5a", "NIFPagina5b",
                          "NIFPagina6", "NIFPagina7", "NIFPagina8"})
        l[QString::fromLatin1(p)] = e.NIF;
    for (const char* p : {"NombrePagina2", "NombrePagina3", "NombrePagina4", "NombrePagina5a",
                          "NombrePagina5b", "NombrePagina6", "NombrePagina7", "NombrePagina8"})
        l[QString::fromLatin1(p)] = e.COMPLE;
    // A legal person gets its town and the representatives' boxes and leaves before the person
    // block is filled.
    if (e.TIPEMP == 2) {
        l["PoblacionJuridicas"] = e.POB;
        if (d == TDiseno390_10::D2012)
            l["FechaJuridicas"] = FechaLarga390_10(fecha390, d);
        r.Representantes = true;
        return r;
    }
    const bool rep = Representante(e.TIPEMP);
    l["NIFFisicas"] = rep ? e.NIFREP : e.NIF;
    l["NombreFisicas"] = rep ? e.NOMREP : e.COMPLE;
    l["TipoViaFisicas"] = e.VIA;
    l["DireccionFisicas"] = e.DIR;
    l["NumeroFisicas"] = e.NUM;
    l["EscaleraFisicas"] = e.ESC;
    l["PisoFisicas"] = e.PIS;
    l["PuertaFisicas"] = e.PUE;
    l["TelefonoFisicas"] = e.TEL;
    l["PoblacionFisicas"] = e.POB;
    l["ProvinciaFisicas"] = e.PRO;
    // The code is stored as an integer, so 8001 needs its zero back: "08001".
    l["PostalFisicas"] = EnteroConCeros(e.POS, 5);
    if (d == TDiseno390_10::D2012)
        l["FechaFisicas"] = FechaLarga390_10(fecha390, d);
    return r;
}

void CargarActividad390_10(TCasillas390& c, const TEmpresa390_10& e, TDiseno390_10 d) {
    // The mark is set for a company with DEVMEN and otherwise left as it was.
    if (e.DEVMEN)
        c.Textos[1] = QStringLiteral("*");
    c.Textos[4] = e.ACT;
    // From 2012 these headings take precedence over TIPACT. 861 counts with whatever follows it,
    // but 862 only when it stands alone: "861.2" gives key 3, while "862.1" goes on to the type.
    if (d == TDiseno390_10::D2012 && (e.EPI == "862" || e.EPI.left(3) == "861"))
        c.Textos[10] = QStringLiteral("3");
    else if (e.TIPACT == 1)
        c.Textos[10] = QStringLiteral("1");
    else if (e.TIPACT == 2 || e.TIPACT == 3)
        c.Textos[10] = QStringLiteral("2");
    else if (e.TIPACT == 4)
        c.Textos[10] = QStringLiteral("4");
    // Reads the key from the box, so it has to follow the choice above. From 2012 a return with
    // key 4 gets no heading; the 2010 design writes it in every case.
    if (d == TDiseno390_10::D2010 || c.T(10) != "4")
        c.Textos[16] = e.EPI;
}

// --- The agency document --------------------------------------------------------------

QString NombreFicheroModelo390_10(int empresa, int ejercicio) {
    // Company 7 gives "390_7_2010" for 2010 and "390_7_2012.XML" for 2012.
    const QString nombre = QStringLiteral("390_%1_%2").arg(empresa).arg(ejercicio);
    return Diseno390_10(ejercicio) == TDiseno390_10::D2010 ? nombre : nombre + ".XML";
}

RegistroModelo390 RegistroModelo390_10(const TEmpresa390_10& e, int ejercicio, int fecha390,
                                       const TParametros390_10& p, bool internet,
                                       const TCasillas390& c) {
    const TDiseno390_10 d = Diseno390_10(ejercicio);
    RegistroModelo390 r;
    // Has to come before any field is set; what is not assigned below, such as the company type of
    // a natural person, keeps the value given here.
    InicializarRegistroModelo390_2010(r);
    QString carpeta = p.Carpeta;
    // An empty folder stays empty, as adding the slash would turn it into the root.
    if (!carpeta.isEmpty() && !carpeta.endsWith('/') && !carpeta.endsWith('\\'))
        carpeta += '/';
    r.RutaFichero = carpeta;
    r.NombreFichero = NombreFicheroModelo390_10(e.COD, ejercicio);
    // Only the 2010 design sets the process, the wait and the additional sheet; a wait of 0 leaves
    // the initial one.
    if (d == TDiseno390_10::D2010) {
        r.TipodeProceso = internet ? tpInternet : tpListado;
        if (p.Espera != 0)
            r.TiempoEspera = p.Espera;
        r.HojaAdicional = p.HojaAdicional;
    }
    r.RazonSocial = e.NOM;
    r.Nombre = e.PERFIS;
    // For types below 2 the name set above is replaced by its first word, and the rest goes to
    // Apellido2. The split reads e.NOM, not r.RazonSocial, because the latter is overwritten
    // during it.
    if (e.TIPEMP < 2) {
        PartirApellidos(e.NOM, r.RazonSocial, r.Apellido2);
    } else if (e.TIPEMP == 2) {
        r.TipodeEmpresa = tpJuridica;
    } else if (Representante(e.TIPEMP)) {
        r.TipodeEmpresa = tpComunidad;
    }
    r.FechaEmision = fecha390;
    r.ControlErrores = true;
    r.Ejercicio = ejercicio;
    r.Administracion = e.CODADM;
    r.NIF = e.NIF;
    r.TipoVia = e.VIA;
    r.Direccion = e.DIR;
    r.Numero = e.NUM;
    r.Escalera = e.ESC;
    r.Piso = e.PIS;
    r.Puerta = e.PUE;
    r.Telefono = e.TEL;
    r.CodigoPostal = e.POS;
    r.Poblacion = e.POB;
    const bool rep = Representante(e.TIPEMP);
    // Types 3 to 5 give their representative, the others themselves. The address that follows is
    // the company's in both cases.
    r.NIFRep = rep ? e.NIFREP : e.NIF;
    r.NombreRep = rep ? e.NOMREP : NombreConPila(e);
    r.TipoViaRep = e.VIA;
    r.DireccionRep = e.DIR;
    r.NumeroRep = e.NUM;
    r.EscaleraRep = e.ESC;
    r.PisoRep = e.PIS;
    r.PuertaRep = e.PUE;
    r.CodigoPostalRep = e.POS;
    r.PoblacionRep = e.POB;
    // Every box of the window, empty ones included; a number outside the
    // record's arrays has no place in the document.
    for (const TCasilla390& k : CasillasModelo390_10(d)) {
        // As an unsigned value, a negative number would turn huge and fail the size checks below
        // as well.
        const size_t n = size_t(k.Numero);
        switch (k.Tipo) {
        case TTipoCasilla390::Texto:
            if (n < r.Textos.size())
                r.Textos[n] = c.T(k.Numero);
            break;
        case TTipoCasilla390::Importe:
            if (n < r.Importes.size())
                r.Importes[n] = c.I(k.Numero);
            break;
        case TTipoCasilla390::Fecha:
            if (n < r.Fechas.size())
                r.Fechas[n] = c.F(k.Numero);
            break;
        case TTipoCasilla390::Entero:
            if (n < r.Enteros.size())
                r.Enteros[n] = c.Enteros.value(k.Numero);
            break;
        case TTipoCasilla390::Numero:
            if (n < r.Numeros.size())
                r.Numeros[n] = c.N(k.Numero);
            break;
        }
    }
    return r;
}

// Gathers the errors instead of stopping at the first, numbering LIN from 1 in the order found; an
// empty list means the record passed.
QList<TErrorModelo390> ValidarModelo390_12(const RegistroModelo390& r) {
    QList<TErrorModelo390> e;
    auto error = [&e](int pagina, const QString& texto) {
        e << TErrorModelo390{int(e.size()) + 1, pagina, texto};
    };
    if (r.Textos[4].isEmpty())
        error(1, "Actividad principal obligatoria");
    bool ok = false;
    int clave = r.Textos[10].trimmed().toInt(&ok);
    // Empty or non-numeric text counts as 0, so it fails the range test like any other wrong key.
    if (!ok)
        clave = 0;
    if (clave < 1 || clave > 6)
        error(1, "La clave de la Actividad principal debe estar comprendida entre 1 y 6");
    auto I = [&r](int n) { return r.Importes[size_t(n)]; };
    // The difference is rounded before it is compared, since sums of doubles seldom give an exact
    // 0. With 800 in box 95, 200 in 96, 100 in 97 and the others at 0, box 86 has to be 500.
    if (R(I(86) - (I(95) - I(96) - I(524) - I(97) - I(98))) != 0)
        error(6, "La casilla 86 debe ser igual a [95 - 96 - 524 - 97 - 98]");
    return e;
}

RegistroBorrador390 RegistroBorradorModelo390_10(const TEmpresa390_10& e, int ejercicio,
                                                 int fecha390, const TCasillas390& c,
                                                 TDiseno390_10 d) {
    RegistroBorrador390 r;
    InicializarRegistroBorrador390(r);
    r.Ano = ejercicio;
    r.NIF = e.NIF;
    r.Nombre = NombreConPila(e);
    // Only the NIF and the name vary between the company and its representative; the address is
    // the company's either way.
    auto fisicas = [&r, &e](const QString& nif, const QString& nombre) {
        r.NIFFisicas = nif;
        r.NombreFisicas = nombre;
        r.TipoViaFisicas = e.VIA;
        r.DireccionFisicas = e.DIR;
        r.NumeroFisicas = e.NUM;
        r.EscaleraFisicas = e.ESC;
        r.PisoFisicas = e.PIS;
        r.PuertaFisicas = e.PUE;
        r.TelefonoFisicas = e.TEL;
        r.PoblacionFisicas = e.POB;
        r.ProvinciaFisicas = e.PRO;
        r.PostalFisicas = EnteroConCeros(e.POS, 5);
    };
    // The 2010 draft has a single date and fills the person block only for type 1. The 2012 draft
    // fills it for every type but 2 and puts the date in the block it uses.
    if (d == TDiseno390_10::D2010) {
        r.Fecha = fecha390;
        r.Telefono = e.TEL;
        r.Poblacion = e.POB;
        if (e.TIPEMP == 1)
            fisicas(e.NIF, e.COMPLE);
    } else if (e.TIPEMP == 2) {
        r.Poblacion = e.POB;
        r.FechaJuridica = fecha390;
    } else {
        const bool rep = Representante(e.TIPEMP);
        fisicas(rep ? e.NIFREP : e.NIF, rep ? e.NOMREP : e.COMPLE);
        r.FechaFisicas = fecha390;
    }
    // Starts from the stored boxes, not from the pages of the design as the agency record does.
    CopiarCasillasBorrador390(r, c);
    return r;
}

// Any format other than 2, 3 or 4 goes to the screen. The address, subject and message are used
// only for mail, and the number of copies is set only for the printer.
void SalidaBorrador390_10(RegistroBorrador390& r, int formato, const QString& mail,
                          const QString& asunto, const QString& mensaje) {
    switch (formato) {
    case 2:
        r.ModoImpresion = miImpresora;
        r.Copias = 1;
        break;
    case 3:
        r.ModoImpresion = miPDF;
        break;
    case 4:
        r.ModoImpresion = miMail;
        r.eMail = mail;
        r.Asunto = asunto;
        r.Mensaje = mensaje;
        break;
    default:
        r.ModoImpresion = miPantalla;
        break;
    }
}
