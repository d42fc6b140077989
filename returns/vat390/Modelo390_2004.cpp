/*
 * Describes two older designs of return 390 as tables of pages and boxes, recomputes their derived
 * boxes and fills a new return from the year's stored quarterly ones. Both designs share the pass
 * CalcularTotalesComunes and differ in the activity table, the deductible sums and the extra
 * addends handed to it. An import reads its rows through TImportacion, which keeps running sums by
 * box number, writes them into the TCasillas390 and ends with that pass. The predicates name
 * derived boxes and the exits that recalculate, so their lists have to move together with the pass
 * and the page tables.
 */
#include "returns/vat390/Modelo390_2004.h"

#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "data/Moneda.h"
#include "returns/comun/Acarreos.h"

#include <QHash>
#include <QSqlQuery>

#include <cmath>
#include <initializer_list>

namespace {

double R(double x) { return RedondearMoneda(x, MoEuros); }

// Box numbers run separately for each type: number 1 is a text, an amount, a date and a
// percentage, so a number means nothing without its type.
constexpr TTipoCasilla390 kT = TTipoCasilla390::Texto;
constexpr TTipoCasilla390 kI = TTipoCasilla390::Importe;
constexpr TTipoCasilla390 kN = TTipoCasilla390::Numero;
constexpr TTipoCasilla390 kF = TTipoCasilla390::Fecha;

QList<TCasilla390> Casillas(std::initializer_list<TTramo390> tramos) { return CasillasDeTramos390(tramos); }

bool En(int n, int a, int b) { return n >= a && n <= b; }

// The boxes of both designs but pages 1, 3 and 6.
QList<TPagina390> PaginasComunes(const QList<TCasilla390>& pagina1, const TPagina390& pagina3,
                                 const QList<TCasilla390>& pagina4a, const QList<TCasilla390>& pagina5,
                                 const TPagina390& pagina6) {
    // A range is type, first and last box, both included, so {kI, 450, 450} is a single box. Pages
    // 3 and 6 arrive whole because their third field differs between the designs; for pages 1, 4a
    // and 5 just the boxes change.
    return {{"TableroPagina1", "Pagina1", "Texto4", pagina1},
            {"TableroPagina2", "Pagina2", "Importe1", Casillas({{kI, 1, 14}, {kI, 21, 47}, {kI, 450, 450}, {kI, 500, 505}})},
            pagina3,
            {"TableroPagina4a", "Pagina4A", "Texto73", pagina4a},
            {"TableroPagina4b", "Pagina4B", "Texto75", Casillas({{kT, 75, 81}, {kN, 24, 46}, {kI, 74, 83}, {kI, 559, 604}})},
            {"TableroPagina5", "Pagina5", "Importe85", pagina5},
            pagina6};
}

TDiseno390Antiguo DisenoComun(int opcion, const QString& titulo, const QString& proyecto) {
    TDiseno390Antiguo d;
    d.Opcion = opcion;
    d.Titulo = titulo;
    d.Proyecto = proyecto;
    d.Informe = QStringLiteral("Modelo390");
    d.SalidaConEmpresa = true;
    d.MantenerMaestro = true;
    d.AnoInicialVacio = true;
    // The page labels as the pages of both designs spell them.
    d.Etiquetas = {{"NifPagina2", "NombrePagina2"},   {"NIFPagina3", "NombrePagina3"},
                   {"NIFPagina4a", "NombrePagina4a"}, {"NIFPagina4b", "NombrePagina4b"},
                   {"NIFPagina5", "NombrePagina5"},   {"NIFPagina6", "NombrePagina6"}};
    return d;
}

// One activity of the simplified regime: its seven module amounts, its
// quotas and indices.
struct TActividad390 {
    // In the first row 20 and 21, Indice and Porcentaje, are boxes of type Numero read with c.N;
    // the other numbers are amounts read with c.I.
    int Modulos[7];
    int Devengada, Soportada, Indice, Resultado, Porcentaje, Devolucion, Minima, Cuota;
};
constexpr TActividad390 kActividades2004[] = {
    {{533, 534, 535, 536, 537, 538, 539}, 540, 541, 20, 542, 21, 543, 544, 545},
    {{546, 547, 548, 549, 550, 551, 552}, 553, 554, 22, 555, 23, 556, 557, 558},
    {{559, 560, 561, 562, 563, 564, 565}, 566, 567, 31, 568, 32, 569, 570, 571},
    {{572, 573, 574, 575, 576, 577, 578}, 579, 580, 40, 581, 41, 582, 583, 584}};
// In 2009 the second module of the first activity is box 304.
constexpr TActividad390 kActividades2009[] = {
    {{533, 304, 535, 536, 537, 538, 539}, 540, 541, 20, 542, 21, 543, 544, 545},
    kActividades2004[1], kActividades2004[2], kActividades2004[3]};

// An index of 0 counts as no index, not as a factor of 0. With modules adding up to 1000, 400 in
// Soportada, index 0.5, 20 in Porcentaje and 30 in Devolucion, Resultado is (1000 - 400) * 0.5 =
// 300, Minima is 200 * 0.5 + 30 = 130 and Cuota takes the larger, 300.
void CalcularActividad(TCasillas390& c, const TActividad390& a) {
    double devengada = 0;
    for (int m : a.Modulos)
        devengada += c.I(m);
    c.PonerI(a.Devengada, R(devengada));
    const double indice = c.N(a.Indice);
    const double cuotas = c.I(a.Devengada) - c.I(a.Soportada);
    c.PonerI(a.Resultado, R(indice != 0 ? cuotas * indice : cuotas));
    const double minima = c.I(a.Devengada) * c.N(a.Porcentaje) / 100;
    c.PonerI(a.Minima, R((indice != 0 ? minima * indice : minima) + c.I(a.Devolucion)));
    // The sign is tested on the rounded difference, so a binary residue cannot decide which amount
    // is taken.
    c.PonerI(a.Cuota, R(c.I(a.Resultado) - c.I(a.Minima)) > 0 ? c.I(a.Resultado) : c.I(a.Minima));
}

double Suma(const TCasillas390& c, std::initializer_list<int> casillas) {
    double s = 0;
    for (int n : casillas)
        s += c.I(n);
    return s;
}

// The pass of both designs; `deducible` runs between box 47 and box 64
// (the sums of page 3 in 2009), `volumen` adds to box 108.
void CalcularTotalesComunes(TCasillas390& c, const TActividad390 (&actividades)[4],
                            const std::function<void(TCasillas390&)>& deducible, std::initializer_list<int> volumen) {
    // The order is binding, because later steps read boxes written by earlier ones: 47 needs 34,
    // 74 needs the four Cuota boxes, 84 needs 65 and 83. A line moved up would read values of the
    // previous pass.
    c.PonerI(33, R(Suma(c, {1, 3, 5, 500, 502, 504, 7, 9, 11, 13, 21, 23, 25, 27, 29, 31})));
    c.PonerI(34, R(Suma(c, {2, 4, 6, 501, 503, 505, 8, 10, 12, 14, 22, 24, 26, 28, 30, 32})));
    c.PonerI(47, R(Suma(c, {34, 36, 38, 40, 42, 44, 46})));
    // Calling an empty std::function throws, and the 2004 design passes none: there the boxes of
    // page 3 enter 64 as they stand.
    if (deducible)
        deducible(c);
    c.PonerI(64, R(Suma(c, {49, 513, 51, 521, 53, 55, 57, 59, 61, 62, 63, 522})));
    c.PonerI(65, R(c.I(47) - c.I(64)));
    for (const TActividad390& a : actividades)
        CalcularActividad(c, a);
    c.PonerI(74, R(Suma(c, {545, 558, 571, 584})));
    c.PonerI(75, R(Suma(c, {600, 601, 602, 603, 604})));
    c.PonerI(79, R(Suma(c, {74, 75, 76, 77, 78})));
    c.PonerI(82, R(c.I(80) + c.I(81)));
    c.PonerI(83, R(c.I(79) - c.I(82)));
    c.PonerI(84, R(c.I(65) + c.I(83)));
    c.PonerI(86, R(c.I(84) - c.I(85)));
    // Box 605 repeats 84 while percentage 1 is set and drops to 0 otherwise, which also empties
    // 92. With 84 at 1000 and a percentage of 60, 605 is 1000 and 92 is 600.
    c.PonerI(605, c.N(1) != 0 ? c.I(84) : 0.0);
    c.PonerI(92, R(c.I(605) * c.N(1) / 100));
    c.PonerI(94, R(c.I(92) - c.I(93)));
    // 102 comes before 99 in spite of its number, since 99 subtracts it. Both then enter 108:
    // bases of 1000 with 200 in 102 give 800 in 99 and, with nothing else filled, 1000 again in
    // 108.
    c.PonerI(102, R(Suma(c, {35, 37, 39, 41})));
    c.PonerI(99, R(Suma(c, {1, 3, 5, 450}) - c.I(102)));
    double v = Suma(c, {99, 103, 104, 105, 110, 112, 100, 101, 102}) - c.I(106) - c.I(107);
    for (int n : volumen)
        v += c.I(n);
    c.PonerI(108, R(v));
}

// The numbers below and the four derived boxes of each activity are those CalcularTotalesComunes
// writes itself. A box added there belongs here too, or it would count as typed while the next
// pass overwrites it.
bool CalculadaComun(const TActividad390 (&actividades)[4], int n) {
    for (const TActividad390& a : actividades)
        if (n == a.Devengada || n == a.Resultado || n == a.Minima || n == a.Cuota)
            return true;
    for (int k : {33, 34, 47, 64, 65, 74, 75, 79, 82, 83, 84, 86, 605, 92, 94, 102, 99, 108})
        if (n == k)
            return true;
    return false;
}

// The change-exits of both designs on pages 4a, 4b and 5; `importe5` the
// amounts of page 5.
bool TrasCambioComun(TTipoCasilla390 tipo, int n, bool importe5) {
    if (tipo == kN)
        return En(n, 20, 23) || n == 31 || n == 32 || n == 40 || n == 41 || En(n, 1, 5);
    if (tipo != kI)
        return false;
    return En(n, 533, 558) || En(n, 559, 584) || importe5;
}

// --- The imports ---------------------------------------------------------------

struct TLinea {
    const char *Base, *Tipo, *Cuota;
};
struct TTipo {
    double Tipo;
    int Base, Cuota;
};
constexpr TLinea kLineasGenerales[] = {{"CAS1", "CAS2", "CAS3"}, {"CAS4", "CAS5", "CAS6"}, {"CAS7", "CAS8", "CAS9"}};
// The rate decides the boxes, not the position of the line: a first line whose CAS2 is 16 puts
// CAS1 into box 5 and CAS3 into box 6.
constexpr TTipo kTiposGenerales[] = {{4, 1, 2}, {7, 3, 4}, {16, 5, 6}};
constexpr TLinea kLineasRecargo[] = {
    {"CAS10", "CAS11", "CAS12"}, {"CAS13", "CAS14", "CAS15"}, {"CAS16", "CAS17", "CAS18"}};
// Rate 4 is also a general rate, with boxes 1 and 2, which is why general and surcharge lines are
// matched against separate tables.
constexpr TTipo kTiposRecargo[] = {{0.5, 35, 36}, {1, 37, 38}, {4, 39, 40}};

// A rate as stored compared with one of the form's rates (the engines give
// back the double that was written; the margin only absorbs a conversion).
bool MismoTipo(double almacenado, double tipo) { return std::fabs(almacenado - tipo) < 1e-9; }

// The running sums and taken values of an import over the rows of one
// query of the stored returns.
class TImportacion {
public:
    TImportacion(int fichero, const QString& campos, int ejercicio, int empresa) {
        q_ = AbrirConsulta(fichero, QStringLiteral("ANO,PER,EMP"), campos, 0,
                           {TCondicion::Igual("ANO", ejercicio), TCondicion::Igual("EMP", empresa)});
        if (!q_)
            RechazarDatos(QString::fromUtf8("La tabla de las declaraciones trimestrales no está disponible"));
    }
    ~TImportacion() { CerrarConsulta(q_); }
    // Has to return true before Valor or Periodo is called, as both read the current row of the
    // query.
    bool Siguiente() { return q_->next(); }
    double Valor(const char* campo) const {
        QVariant v;
        ValorCampo(*q_, QString::fromLatin1(campo), v);
        return v.isNull() ? 0.0 : v.toDouble();
    }
    int Periodo() const { return int(Valor("PER")); }
    void Sumar(int casilla, const char* campo) { Sumar(casilla, Valor(campo)); }
    // A box not met before starts from 0, the default of QHash::value. Rounding at each addition
    // keeps binary residues from piling up over the rows.
    void Sumar(int casilla, double v) { sumas_[casilla] = R(sumas_.value(casilla) + v); }
    void Tomar(int casilla, double v) { sumas_[casilla] = v; }
    double Suma(int casilla) const { return sumas_.value(casilla); }
    // The three general lines by rate 4, 7, 16 and the three surcharge
    // lines by rate 0.5, 1, 4.
    void Lineas() {
        auto lineas = [this](const auto& lineasRet, const auto& tipos) {
            for (const TLinea& l : lineasRet) {
                const double tipo = Valor(l.Tipo);
                for (const TTipo& t : tipos)
                    if (MismoTipo(tipo, t.Tipo)) {
                        Sumar(t.Base, Valor(l.Base));
                        Sumar(t.Cuota, Valor(l.Cuota));
                        break;
                    }
            }
        };
        lineas(kLineasGenerales, kTiposGenerales);
        lineas(kLineasRecargo, kTiposRecargo);
    }

private:
    std::unique_ptr<QSqlQuery> q_;
    // Keyed by box number; nothing reaches the TCasillas390 until the rows are exhausted.
    QHash<int, double> sumas_;
};

// ListaCampos(2, {"ING"}) gives CAS1,CAS2,ING. Lineas reads CAS1 to CAS18, so an import has to
// pass at least 18.
QString ListaCampos(int hasta, std::initializer_list<const char*> otros) {
    QStringList l;
    for (int n = 1; n <= hasta; ++n)
        l << QStringLiteral("CAS%1").arg(n);
    for (const char* o : otros)
        l << QString::fromLatin1(o);
    return l.join(',');
}

} // namespace

// --- 2004 to 2008 -------------------------------------------------------------------

const TDiseno390Antiguo& Diseno390_2004() {
    static const TDiseno390Antiguo d = [] {
        TDiseno390Antiguo x = DisenoComun(kOpcion390_2004, QStringLiteral("Modelo 390"), QStringLiteral("MODELO390"));
        x.VersionHasta = 2008;
        x.SalidaDesde = 2004;
        x.SalidaHasta = 2008;
        x.FechaVisible = true;
        x.Calculada = CasillaCalculada390_2004;
        x.TrasCambio = TotalesTrasCambio390_2004;
        x.AlSalir = TotalesAlSalir390_2004;
        x.Marca = CasillaMarca390_2004;
        // Box 523 is on page 5 and 524 on page 6 here; in the 2009 design they change places.
        x.Paginas = PaginasComunes(
            Casillas({{kT, 1, 33}, {kT, 82, 88}, {kF, 1, 3}}),
            {"TableroPagina3", "Pagina3", "Importe48", Casillas({{kI, 48, 65}, {kI, 512, 513}, {kI, 520, 522}})},
            Casillas({{kT, 73, 74}, {kN, 6, 23}, {kI, 533, 558}}),
            Casillas({{kN, 1, 5}, {kI, 84, 86}, {kI, 92, 113}, {kI, 523, 523}, {kI, 605, 605}}),
            {"TableroPagina6", "Pagina6", "Texto46",
             Casillas({{kT, 46, 72}, {kN, 47, 55}, {kI, 115, 116}, {kI, 517, 519}, {kI, 524, 532}, {kI, 606, 609}})});
        return x;
    }();
    return d;
}

bool CasillaCalculada390_2004(TTipoCasilla390 tipo, int n) {
    return tipo == kI && CalculadaComun(kActividades2004, n);
}

bool TotalesTrasCambio390_2004(TTipoCasilla390 tipo, int n) {
    if (tipo == kI && n != 64 && n != 65 && (En(n, 1, 14) || En(n, 21, 63) || n == 450 || En(n, 500, 505) ||
                                             n == 512 || n == 513 || En(n, 520, 522)))
        return true;
    const bool importe5 = En(n, 84, 86) || En(n, 92, 113) || n == 523 || n == 605;
    return TrasCambioComun(tipo, n, importe5);
}

bool TotalesAlSalir390_2004(TTipoCasilla390 tipo, int n) {
    // These boxes are on page 4b, which is the same in both designs, so the 2009 design uses this
    // function too.
    return (tipo == kI && (En(n, 585, 604) || En(n, 74, 83))) || (tipo == kN && En(n, 42, 46)) ||
           (tipo == kT && En(n, 77, 81));
}

bool CasillaMarca390_2004(int n) { return n == 1 || n == 2 || n == 22 || n == 82 || n == 83 || En(n, 85, 87); }

void CalcularTotales390_2004(TCasillas390& c) { CalcularTotalesComunes(c, kActividades2004, {}, {}); }

const QList<int>& CasillasImportacion390_2004() {
    // 56 and 57 are listed although no field is summed into them: the import fills them from the
    // sums of 25 and 26.
    static const QList<int> l{1,  2,  3,  4,  5,  6,  25, 26, 35, 36, 37, 38, 39,
                              40, 49, 53, 56, 57, 61, 85, 95, 97, 98, 103, 522};
    return l;
}

void ImportarDeclaracionesTrimestrales390_2004(TCasillas390& c, int ejercicio, int empresa) {
    TImportacion m(kFicheroModelo300, ListaCampos(20, {"CAS22", "CAS23", "CAS25", "CAS31", "CAS32", "ING", "DEV", "COM", "CAS27N"}),
                   ejercicio, empresa);
    while (m.Siguiente()) {
        m.Lineas();
        const int periodo = m.Periodo();
        if (periodo == 1)
            m.Tomar(85, m.Valor("CAS31"));
        m.Sumar(61, "CAS25");
        m.Sumar(25, "CAS19");
        m.Sumar(26, "CAS20");
        m.Sumar(49, "CAS22");
        m.Sumar(53, "CAS23");
        m.Sumar(103, "CAS32");
        m.Sumar(95, "ING");
        if (periodo == 4) {
            if (m.Valor("DEV") != 0)
                m.Tomar(98, m.Valor("DEV"));
            if (m.Valor("COM") != 0)
                m.Tomar(97, m.Valor("COM"));
            m.Tomar(522, m.Valor("CAS27N"));
        }
    }
    // The intra-Community acquisitions are accrued and deducted alike.
    const QHash<int, int> copias{{56, 25}, {57, 26}};
    // value(n, n) falls back to the number itself: 56 reads the sum of 25, while 40 reads its own.
    // A listed box without a sum is set to 0, replacing what the return held.
    for (int n : CasillasImportacion390_2004())
        c.PonerI(n, m.Suma(copias.value(n, n)));
    CalcularTotales390_2004(c);
}

// --- 2009 ----------------------------------------------------------------------------

namespace {

// The sums of three boxes of page 3 in 2009, in their order: the box and
// its first addend (the others follow by two).
constexpr std::pair<int, int> kSumasDeducible2009[] = {
    {48, 190}, {49, 191}, {512, 506}, {513, 507}, {50, 196}, {51, 197}, {520, 514}, {521, 515},
    {52, 202}, {53, 203}, {54, 208},  {55, 209},  {56, 214}, {57, 215}, {58, 220},  {59, 221}};

void Deducible2009(TCasillas390& c) {
    // Row {48, 190} gives 48 = 190 + 192 + 194 and row {49, 191} gives 49 = 191 + 193 + 195; the
    // step of two jumps over the addends of the other box of the pair.
    for (const auto& [total, primera] : kSumasDeducible2009)
        c.PonerI(total, R(c.I(primera) + c.I(primera + 2) + c.I(primera + 4)));
}

} // namespace

const TDiseno390Antiguo& Diseno390_2009() {
    static const TDiseno390Antiguo d = [] {
        TDiseno390Antiguo x = DisenoComun(kOpcion390_2009, QStringLiteral("Modelo 390. Ejercicio 2009"),
                                          QStringLiteral("MODELO390_9"));
        x.VersionDesde = x.VersionHasta = 2009;
        x.SalidaDesde = x.SalidaHasta = 2009;
        x.FechaVisible = false;
        x.Calculada = CasillaCalculada390_2009;
        x.TrasCambio = TotalesTrasCambio390_2009;
        x.AlSalir = TotalesAlSalir390_2004;
        x.Marca = CasillaMarca390_2009;
        x.Paginas = PaginasComunes(
            Casillas({{kT, 1, 33}, {kT, 82, 90}, {kF, 1, 3}}),
            {"TableroPagina3", "Pagina3", "Importe190",
             Casillas({{kI, 48, 65}, {kI, 190, 225}, {kI, 506, 522}})},
            Casillas({{kT, 73, 74}, {kN, 6, 23}, {kI, 304, 304}, {kI, 533, 533}, {kI, 535, 558}}),
            Casillas({{kN, 1, 5}, {kI, 84, 86}, {kI, 92, 108}, {kI, 110, 110}, {kI, 112, 112}, {kI, 227, 228},
                      {kI, 524, 524}, {kI, 605, 605}}),
            {"TableroPagina6", "Pagina6", "Importe230",
             Casillas({{kT, 46, 50}, {kT, 55, 59}, {kT, 64, 68}, {kN, 47, 51}, {kI, 109, 109}, {kI, 111, 111},
                       {kI, 113, 113}, {kI, 115, 116}, {kI, 230, 232}, {kI, 523, 523}, {kI, 527, 529},
                       {kI, 534, 534}, {kI, 606, 609}})});
        return x;
    }();
    return d;
}

bool CasillaCalculada390_2009(TTipoCasilla390 tipo, int n) {
    if (tipo != kI)
        return false;
    for (const auto& [total, primera] : kSumasDeducible2009)
        if (n == total)
            return true;
    return CalculadaComun(kActividades2009, n);
}

bool TotalesTrasCambio390_2009(TTipoCasilla390 tipo, int n) {
    // 304 has to be named because it lies outside 533 to 558, where TrasCambioComun looks for the
    // modules of the first two activities. 109, 111, 113, 230 to 232 and 523 belong to page 6.
    if (tipo == kI && n != 64 && n != 65 &&
        (En(n, 1, 14) || En(n, 21, 47) || n == 450 || En(n, 500, 505) || En(n, 48, 63) || En(n, 190, 225) ||
         En(n, 506, 522) || n == 304 || n == 109 || n == 111 || n == 113 || En(n, 230, 232) || n == 523))
        return true;
    const bool importe5 = En(n, 84, 86) || En(n, 92, 108) || n == 110 || n == 112 || n == 227 || n == 228 ||
                          n == 524 || n == 605;
    return TrasCambioComun(tipo, n, importe5);
}

bool CasillaMarca390_2009(int n) { return CasillaMarca390_2004(n) || n == 89 || n == 90; }

// With kActividades2009, box 534, which this design has on page 6, stays out of the modules of the
// first activity.
void CalcularTotales390_2009(TCasillas390& c) { CalcularTotalesComunes(c, kActividades2009, Deducible2009, {227, 228}); }

const QList<int>& CasillasImportacion390_2009() {
    // The numbers from 194 to 225 are third addends of kSumasDeducible2009; their sums are left to
    // the totals. CAS22, for example, goes into 194 and from there into 48.
    static const QList<int> l{1,   2,   3,   4,   5,   6,   25,  26,  35, 36, 37, 38, 39, 40, 194, 195, 200,
                              201, 206, 207, 212, 213, 218, 219, 224, 225, 61, 85, 95, 96, 97, 98, 103, 522};
    return l;
}

void ImportarDeclaracionesTrimestrales390_2009(TCasillas390& c, int ejercicio, int empresa,
                                               const TEmpresa390_2009& e) {
    TImportacion m(kFicheroModelo303,
                   ListaCampos(20, {"CAS22", "CAS23", "CAS24", "CAS25", "CAS26", "CAS27", "CAS28", "CAS29", "CAS30",
                                    "CAS31", "CAS32", "CAS33", "CAS34", "CAS36", "CAS41", "CAS42", "IMPING", "DEV",
                                    "IMPCOM"}),
                   ejercicio, empresa);
    // The fields of return 303 summed into a box, in their order.
    constexpr std::pair<const char*, int> sumas[] = {
        {"CAS34", 61},  {"CAS19", 25},  {"CAS20", 26},  {"CAS22", 194}, {"CAS23", 195}, {"CAS24", 200},
        {"CAS25", 201}, {"CAS28", 212}, {"CAS29", 213}, {"CAS26", 206}, {"CAS27", 207}, {"CAS30", 218},
        {"CAS31", 219}, {"CAS32", 224}, {"CAS33", 225}, {"CAS42", 103}, {"IMPING", 95}};
    // Period 4 is April for a monthly filer, so comparing with ultimo keeps the closing values
    // from being taken in mid-year.
    const int ultimo = e.DeclaracionMensual ? 12 : 4;
    while (m.Siguiente()) {
        m.Lineas();
        const int periodo = m.Periodo();
        if (periodo == 1)
            m.Tomar(85, m.Valor("CAS41"));
        for (const auto& [campo, casilla] : sumas)
            m.Sumar(casilla, campo);
        // With the monthly refund 98 ends at 0, and without it 96 does: both are in the list, so
        // the final loop writes them in either case.
        if (e.DevolucionMensual)
            m.Sumar(96, "DEV");
        if (periodo == ultimo) {
            if (!e.DevolucionMensual && m.Valor("DEV") != 0)
                m.Tomar(98, m.Valor("DEV"));
            if (m.Valor("IMPCOM") != 0)
                m.Tomar(97, m.Valor("IMPCOM"));
            m.Tomar(522, m.Valor("CAS36"));
        }
    }
    for (int n : CasillasImportacion390_2009())
        c.PonerI(n, m.Suma(n));
    // Has to follow the loop, since it builds the sums of page 3 and the boxes after them from
    // what was just written.
    CalcularTotales390_2009(c);
}
