// The import of return 390 from the accounting product's invoice book over
// small fixtures of its tables (invoices 6, collections and payments 76,
// stored periodic returns 440), on the set's SQLite database and on
// Firebird: each case a few invoices of 2015 whose boxes were computed by
// hand (kinds and rates, surcharges, the cash criterion with collections
// across years, the pro-rata and the deductible percentage, the periods'
// results), and the check of the year before's cash-criterion invoices.

#include "returns/vat390/ImportacionContable390.h"

#include "companies/EmpresaActual.h"
#include "data/ErrorDatos.h"
#include "returns/comun/Acarreos.h"
#include "returns/vat390/ImportacionModelo390.h"
#include "returns/vat390/NucleoModelo390.h"
#include "returns/vat390/tests/PruebaHermanos390.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QSqlError>

namespace {

using namespace pruebas;

// One row of the invoice table. Guardar keys it by eje, the fixed series A and cod, so within a
// case a number may be used once per year. Amounts, rates and marks go in campos, which may also
// replace a value that Guardar fills in itself.
struct TFactura390 {
    const char* eje;
    // fec is the date as a yyyymmdd number, 20150310 for 10 March 2015. asitip is 1 for an issued
    // invoice and 2 for a received one. tipfac is the kind, and it leads to other boxes on each
    // side: kind 6 adds to box 110 when issued and to box 27 when received.
    int cod, fec, asitip, tipfac;
    TValores390 campos;
};
// A collection or payment. eje and doc name the invoice it settles, not the year of the money:
// {"2014", 9, 1, 20150110, 121.0} settles invoice 9 of 2014 in January 2015. Only fec tells in
// which year it counts.
struct TPago390 {
    const char* eje;
    int doc, lin, fec;
    double importe;
};
// A stored periodic return. per is the quarter, or the month for a monthly filer, and tipdec 2 is
// the complementary return kept beside the ordinary one (1) of the same period. The year is not
// here, because Guardar adds it to the key.
struct TPeriodo390 {
    int per, tipdec;
    TValores390 campos;
};
// One set of books and the boxes expected from it. The members are filled by position, so a new
// one belongs at the end with a default, or every case in the list has to change.
struct TCasoFacturas390 {
    const char* nombre;
    QList<TFactura390> facturas;
    // Under the cash criterion these decide how much of an invoice counts. Two collections of
    // 30.25 in 2015 make 60.5 of a total of 121, so half the base, 50, and a quota of 60.5 - 50 =
    // 10.5. The 50 collected in January 2016 stays out, while boxes 653 to 655 still take the
    // whole invoice.
    QList<TPago390> pagos;
    // In the quarterly case box 95 is 10 + 100 + 20 = 130: the complementary return of the closing
    // period adds its amount, but the 99 of the one of period 2 is not counted. Refund,
    // compensation and CAS44 are replaced instead of added, so boxes 98, 97 and 522 hold 40, 25
    // and 7.
    QList<TPeriodo390> periodos;
    // Values are after rounding at each addition. Two bases of 0.005 give 0.01 + 0.01 = 0.02,
    // where rounding only the sum would give 0.01.
    QList<QPair<int, double>> esperado; // the boxes not 0
    // mensual moves the closing period from 4 to 12, so a refund of 50 in period 4 no longer
    // reaches box 98. devolucion sums the refunds of all the returns into box 96, 5 + 50 + 40 =
    // 95, and leaves boxes 97 and 98 at 0.
    bool mensual = false, devolucion = false;
    // The final percentage, applied to received invoices with PROIVA set: at 80 a quota of 21
    // deducts 16.8. An invoice without that mark keeps its whole quota even when this is 0. A
    // single line paid in part is not reduced either: 60.5 paid gives 10.5, not 8.4.
    double prorrata = 0;
};

// One line at 21 percent: base 100, quota 21, total 121.
TValores390 Linea21(TValores390 mas = {}) {
    // The extra fields are appended, not merged. A name given again in mas would stand twice in
    // the list, and Guardar then keeps the later value.
    TValores390 v{{"BIVA1", 100.0}, {"PIVA1", 21.0}, {"CIVA1", 21.0}, {"TOTFAC", 121.0}};
    return v + mas;
}

// The cases run one after another on the same tables, each from empty books, so their order does
// not matter. All are calculated for 2015; rows of 2014 and 2016 are there to show what crosses
// the year's limits and what does not.
const QList<TCasoFacturas390>& Casos() {
    // Some cases depend on small differences in the fixture. A DOB of one blank counts as empty,
    // so that invoice enters the book while the one with an asterisk stays out. A surcharge rate
    // of 0.504 matches 0.5 because the difference, 0.004, rounds to 0.00. At 7 percent a line has
    // no box for its own base, yet its surcharge of 1.75 still reaches boxes 41 and 42.
    static const QList<TCasoFacturas390> casos{
        {"nothing in the books", {}, {}, {}, {}},
        {"an issued invoice at 21 percent", {{"2015", 1, 20150310, 1, 0, Linea21()}}, {}, {}, {{5, 100}, {6, 21}}},
        {"a cash-criterion invoice collected in part: the single line's quota is what was collected less the base",
         {{"2015", 1, 20150310, 1, 0, Linea21({{"SUB2", "*"}})}},
         {{"2015", 1, 1, 20150401, 30.25}, {"2015", 1, 2, 20150501, 30.25}, {"2015", 1, 3, 20160110, 50.0}},
         {},
         {{647, 50}, {648, 10.5}, {653, 100}, {654, 100}, {655, 21}}},
        {"a cash-criterion invoice collected in full",
         {{"2015", 1, 20150310, 1, 0, Linea21({{"SUB2", "*"}})}},
         {{"2015", 1, 1, 20150401, 121.0}},
         {},
         {{647, 100}, {648, 21}, {653, 100}, {654, 100}, {655, 21}}},
        {"a cash-criterion invoice of two lines collected in part: each line scaled",
         {{"2015", 1, 20150310, 1, 0,
           {{"BIVA1", 100.0}, {"PIVA1", 21.0}, {"CIVA1", 21.0}, {"BIVA2", 50.0}, {"PIVA2", 10.0}, {"CIVA2", 5.0},
            {"BIVA3", 30.0}, {"PIVA3", 0.0}, {"TOTFAC", 186.0}, {"SUB2", "*"}}}},
         {{"2015", 1, 1, 20150401, 62.0}},
         // 62 / 186 = 0.3333: 33.33 and 7.00, 16.67 and 1.67; the line at 0
         // has no cash boxes and its accrual base is 0.
         {},
         {{647, 33.33}, {648, 7}, {645, 16.67}, {646, 1.67}, {653, 150}, {654, 150}, {655, 26}}},
        {"a cash-criterion invoice of the year before counts what is pending of it",
         {{"2014", 9, 20141215, 1, 0, Linea21({{"SUB2", "*"}, {"IMPCOB", 60.5}})},
          {"2014", 10, 20141220, 1, 0, Linea21()}},
         {},
         {},
         {{647, 50}, {648, 10.5}}},
        {"a settled cash-criterion invoice of the year before adds its collections of the year",
         {{"2014", 9, 20141215, 1, 0, Linea21({{"SUB2", "*"}, {"IMPCOB", 121.0}})}},
         {{"2014", 9, 1, 20150110, 121.0}},
         {},
         {{647, 100}, {648, 21}}},
        {"a settled cash-criterion invoice of the year before with nothing collected in the year is passed over",
         {{"2014", 9, 20141215, 1, 0, Linea21({{"SUB2", "*"}, {"IMPCOB", 121.0}})}},
         {{"2014", 9, 1, 20141220, 121.0}},
         {},
         {}},
        {"empty lines, other rates and invoices kept out of the book add nothing",
         {{"2015", 1, 20150310, 1, 0, {{"BIVA1", 0.0}, {"CIVA1", 0.0}, {"PIVA1", 21.0}, {"BIVA2", 100.0}, {"PIVA2", 7.0}, {"CIVA2", 7.0}}},
          {"2015", 2, 20150311, 1, 0, Linea21({{"DOB", "*"}})},
          {"2015", 3, 20150312, 1, 0, Linea21({{"DOB", " "}})},
          {"2014", 4, 20141231, 1, 0, Linea21()},
          {"2016", 5, 20160101, 1, 0, Linea21()}},
         {},
         {},
         {{5, 100}, {6, 21}}},
        {"kind 4: at 21 also into box 107; at 0 only into box 105",
         {{"2015", 1, 20150310, 1, 4, Linea21({{"BIVA2", 40.0}, {"PIVA2", 0.0}})}},
         {},
         {},
         {{5, 100}, {6, 21}, {107, 100}, {105, 40}}},
        {"the surcharge: its base is the line's when none is given, its rate matches when the rounded difference is 0",
         {{"2015", 1, 20150310, 1, 0,
           {{"BIVA1", 200.0}, {"PIVA1", 21.0}, {"CIVA1", 42.0}, {"CREC1", 1.0}, {"PREC1", 0.504},
            {"BIVA2", 100.0}, {"PIVA2", 10.0}, {"CIVA2", 10.0}, {"BREC2", 80.0}, {"PREC2", 1.4}, {"CREC2", 1.12},
            {"BIVA3", 50.0}, {"PIVA3", 4.0}, {"CIVA3", 2.0}, {"PREC3", 5.2}, {"CREC3", 2.6},
            {"BIVA4", 10.0}, {"PIVA4", 7.0}, {"CIVA4", 0.7}, {"PREC4", 1.75}, {"CREC4", 0.18}}}},
         {},
         {},
         {{5, 200}, {6, 42}, {3, 100}, {4, 10}, {1, 50}, {2, 2}, {35, 200}, {36, 1}, {599, 80}, {600, 1.12},
          {601, 50}, {602, 2.6}, {41, 10}, {42, 0.18}}},
        {"the kinds that take the base whatever the rate; negative 103 and 104 are written as 0",
         {{"2015", 1, 20150310, 1, 9, {{"BIVA1", 100.0}, {"PIVA1", 7.0}, {"CIVA1", 7.0}, {"CREC1", 1.0}, {"PREC1", 1.0}}},
          {"2015", 2, 20150311, 1, 2, {{"BIVA1", -50.0}, {"PIVA1", 21.0}}},
          {"2015", 3, 20150312, 1, 3, {{"BIVA1", -60.0}}},
          {"2015", 4, 20150313, 1, 10, {{"BIVA1", 20.0}}},
          {"2015", 5, 20150314, 1, 6, {{"BIVA1", -30.0}}},
          {"2015", 6, 20150315, 1, 7, {{"BIVA1", 5.0}}},
          {"2015", 7, 20150316, 1, 0, {{"BIVA1", -20.0}, {"PIVA1", 0.0}}}},
         {},
         {},
         {{29, 100}, {30, 7}, {43, 100}, {44, 1}, {110, -25}, {105, -20}}},
        {"every addition is rounded to cents at once",
         {{"2015", 1, 20150310, 1, 0, {{"BIVA1", 0.005}, {"PIVA1", 21.0}}},
          {"2015", 2, 20150311, 1, 0, {{"BIVA1", 0.005}, {"PIVA1", 21.0}}}},
         {},
         {},
         {{5, 0.02}}},
        {"a received invoice at 21 less the last period's amounts",
         {{"2015", 1, 20150310, 2, 0, Linea21()}},
         {},
         {{4, 1, {{"PRO21", 3.0}, {"CAS44", 2.0}}}},
         {{605, 100}, {606, 18}, {48, 100}, {49, 19}, {522, 2}}},
        {"a received invoice under the pro-rata; of kind 2 its full quota is accrued",
         {{"2015", 1, 20150310, 2, 0, Linea21({{"PROIVA", "*"}})},
          {"2015", 2, 20150311, 2, 2, Linea21({{"PROIVA", "*"}})}},
         {},
         {},
         {{605, 100}, {606, 16.8}, {48, 100}, {49, 16.8}, {629, 100}, {630, 16.8}, {56, 100}, {57, 16.8}, {25, 100},
          {26, 21}},
         false,
         false,
         80},
        {"a deductible percentage reduces base and quota",
         {{"2015", 1, 20150310, 2, 0, Linea21({{"IMP2", 50.0}})}},
         {},
         {},
         {{605, 50}, {606, 10.5}, {48, 50}, {49, 10.5}}},
        {"kinds 13, 6, 0, 12 and 11 and the rates they take",
         {{"2015", 1, 20150310, 2, 13, {{"BIVA1", 100.0}, {"PIVA1", 10.0}, {"CIVA1", 10.0}}},
          {"2015", 2, 20150311, 2, 6, {{"BIVA1", 70.0}, {"PIVA1", 0.0}}},
          {"2015", 3, 20150312, 2, 0, {{"BIVA1", 40.0}, {"PIVA1", 0.0}, {"BIVA2", 30.0}, {"PIVA2", 5.0}, {"CIVA2", 1.5}}},
          {"2015", 4, 20150313, 2, 12, {{"BIVA1", 30.0}, {"PIVA1", 5.0}, {"CIVA1", 1.5}}},
          {"2015", 5, 20150314, 2, 11, {{"BIVA1", 20.0}, {"PIVA1", 21.0}, {"CIVA1", 4.2}}},
          {"2015", 6, 20150315, 2, 10, {{"BIVA1", 20.0}, {"PIVA1", 21.0}, {"CIVA1", 4.2}}}},
         {},
         {},
         {{611, 100}, {612, 10}, {50, 100}, {51, 10}, {27, 170}, {28, 10}, {230, 40}, {639, 30}, {62, 1.5}, {60, 20},
          {61, 4.2}}},
        {"negative rate-0 bases are written as 0",
         {{"2015", 1, 20150310, 2, 3, {{"BIVA1", -10.0}, {"PIVA1", 0.0}}},
          {"2015", 2, 20150311, 2, 0, {{"BIVA1", -10.0}, {"PIVA1", 0.0}}},
          {"2015", 3, 20150312, 2, 7, {{"BIVA1", -10.0}, {"PIVA1", 0.0}}}},
         {},
         {},
         {}},
        {"a paid-in-part received invoice under the pro-rata: the single line's quota is what was paid less the base",
         {{"2015", 1, 20150310, 2, 2, Linea21({{"PROIVA", "*"}, {"SUB2", "*"}})}},
         {{"2015", 1, 1, 20150601, 60.5}},
         {},
         {{629, 50}, {630, 10.5}, {56, 50}, {57, 10.5}, {25, 50}, {26, 21}, {653, 100}, {654, 100}, {655, 21}},
         false,
         false,
         80},
        {"intra-community services: the accrued boxes by rate",
         {{"2015", 1, 20150310, 2, 7, {{"BIVA1", 100.0}, {"PIVA1", 4.0}, {"CIVA1", 4.0},
                                        {"BIVA2", 200.0}, {"PIVA2", 8.0}, {"CIVA2", 16.0},
                                        {"BIVA3", 300.0}, {"PIVA3", 18.0}, {"CIVA3", 54.0}}},
          {"2015", 2, 20150311, 2, 8, {{"BIVA1", 10.0}, {"PIVA1", 10.0}, {"CIVA1", 1.0}, {"PROIVA", "*"}}}},
         {},
         {},
         {{587, 100}, {588, 4}, {591, 200}, {592, 16}, {595, 300}, {596, 54}, {597, 600}, {598, 74}, {545, 100},
          {546, 4}, {547, 200}, {548, 16}, {551, 300}, {552, 54}, {631, 10}, {632, 0.5}, {58, 10}, {59, 0.5},
          {23, 10}, {24, 1}},
         false,
         false,
         50},
        {"a quarterly filer: box 85 from the first quarter, the fourth closes the year with its complementary return",
         {},
         {},
         {{1, 1, {{"CAS67", 12.0}, {"IMPING", 10.0}}},
          {2, 2, {{"IMPING", 99.0}}},
          {4, 1, {{"IMPING", 100.0}, {"IMPDEV", 50.0}, {"IMPCOM", 30.0}, {"CAS44", 5.0}}},
          {4, 2, {{"IMPING", 20.0}, {"IMPDEV", 40.0}, {"IMPCOM", 25.0}, {"CAS44", 7.0}}}},
         {{85, 12}, {95, 130}, {98, 40}, {97, 25}, {522, 7}, {49, -7}}},
        {"the monthly refund register adds every refund and leaves 97 and 98",
         {},
         {},
         {{1, 1, {{"IMPDEV", 5.0}}}, {4, 1, {{"IMPDEV", 50.0}, {"IMPCOM", 30.0}}}, {4, 2, {{"IMPDEV", 40.0}}}},
         {{96, 95}},
         false,
         true},
        {"a monthly filer: December closes the year",
         {},
         {},
         {{4, 1, {{"IMPDEV", 50.0}}}, {12, 1, {{"IMPCOM", 30.0}, {"CAS44", 3.0}}}},
         {{97, 30}, {522, 3}, {49, -3}},
         true},
        {"a complementary return of period 1 with box 67 at 0 leaves box 85 at 0",
         {},
         {},
         {{1, 1, {{"CAS67", 12.0}}}, {1, 2, {{"CAS67", 0.0}}}},
         {}},
    };
    return casos;
}

// The base class depends on the engine type M, so its members have to be reached through this->
// here and in the tests.
template <typename M> class ImportacionContable390 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        // The base prepares the connection that the tables below are created on, so it goes first.
        // A fatal failure inside a called function ends only that function; the wrapper makes this
        // one stop as well.
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        const QString c = this->entorno.conexion();
        // First the key columns, then the rest, each with its type after the colon. The year of an
        // invoice is text, while the periodic returns and the pro-rata below have a numeric ANO,
        // which is why the fixtures write "2015" in one place and 2015 in the other. Cuatro
        // supplies the numbered columns of an invoice's lines, BIVA1 to BIVA4 and so on.
        ASSERT_NO_FATAL_FAILURE(TablaLibro(
            c, kFacturasContabilidad390, {"EJE:s", "SER:s", "COD:i"},
            QStringList{"FEC:i", "ASITIP:i", "DOB:s", "TIPFAC:i", "SUB2:s", "TOTFAC:r", "IMPCOB:r", "PROIVA:s",
                        "IMP2:r"} +
                Cuatro("BIVA") + Cuatro("PIVA") + Cuatro("CIVA") + Cuatro("BREC") + Cuatro("PREC") + Cuatro("CREC")));
        ASSERT_NO_FATAL_FAILURE(TablaLibro(c, kCobrosContabilidad390, {"EJE:s", "SER:s", "DOC:i", "LIN:i"},
                                             {"FECPAG:i", "IMPPAG:r"}));
        ASSERT_NO_FATAL_FAILURE(TablaLibro(c, kResultadosContabilidad390, {"ANO:i", "PER:i", "TIPDEC:i"},
                                             {"IMPING:r", "IMPDEV:r", "IMPCOM:r", "CAS67:r", "CAS44:r", "CAS34:r",
                                              "PRO4:r", "PRO7:r", "PRO8:r", "PRO10:r", "PRO16:r", "PRO18:r",
                                              "PRO21:r"}));
        ASSERT_NO_FATAL_FAILURE(
            TablaLibro(c, kProrrataContabilidad390, {"ANO:i"}, {"TIPPRO:i", "PROINI:r", "PROFIN:r"}));
    }
    // Replaces the contents of the books with those of one case. It returns void because the
    // ASSERT macros need it, so a caller has to wrap it in ASSERT_NO_FATAL_FAILURE to notice a row
    // that could not be stored.
    static void Guardar(const TCasoFacturas390& k, int ano = 2015) {
        // The cases reuse the same keys, invoice 1 of 2015 above all, so what the case before left
        // has to go first. The pro-rata table is emptied too, though nothing here fills it: a test
        // that needs rows there adds them after this call.
        for (int f : {kFacturasContabilidad390, kCobrosContabilidad390, kResultadosContabilidad390,
                      kProrrataContabilidad390})
            VaciarFichero(f);
        for (const TFactura390& f : k.facturas) {
            // The values each invoice starts from. DOB is written as empty text unless the case
            // gives its own, so an ordinary invoice is in the book.
            TValores390 v{{"FEC", f.fec}, {"ASITIP", f.asitip}, {"TIPFAC", f.tipfac}, {"DOB", ""}};
            for (const auto& c : f.campos) {
                // Names are compared by their text, since == on two char pointers would compare
                // addresses. A field found is replaced, so a case with DOB "*" stores one DOB and
                // not two.
                const auto i = std::find_if(v.begin(), v.end(), [&](const auto& x) { return qstrcmp(x.first, c.first) == 0; });
                if (i != v.end())
                    i->second = c.second;
                else
                    v << c;
            }
            ASSERT_NO_FATAL_FAILURE(AltaHermana(kFacturasContabilidad390, {f.eje, "A", f.cod}, v));
        }
        for (const TPago390& p : k.pagos)
            ASSERT_NO_FATAL_FAILURE(AltaHermana(kCobrosContabilidad390, {p.eje, "A", p.doc, p.lin},
                                                {{"FECPAG", p.fec}, {"IMPPAG", p.importe}}));
        for (const TPeriodo390& p : k.periodos)
            ASSERT_NO_FATAL_FAILURE(AltaHermana(kResultadosContabilidad390, {ano, p.per, p.tipdec}, p.campos));
    }
    // Only the two flags and the percentage are taken from the case. The year is fixed, so a case
    // for another year would need a change here.
    static TImportacionFacturas390 Parametros(const TCasoFacturas390& k) {
        TImportacionFacturas390 p;
        p.Ejercicio = 2015;
        p.DeclaracionMensual = k.mensual;
        p.DevolucionMensual = k.devolucion;
        p.ProrrataFinal = k.prorrata;
        return p;
    }
};

TYPED_TEST_SUITE(ImportacionContable390, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(ImportacionContable390, EachBookGivesTheBoxesComputedByHand) {
    for (const TCasoFacturas390& k : Casos()) {
        SCOPED_TRACE(k.nombre);
        ASSERT_NO_FATAL_FAILURE(this->Guardar(k));
        // These are the boxes before the totals are recomputed. For a received invoice with CAS44
        // at 2, box 49 is 21 - 2 = 19 at this point, while the whole import tested below leaves 18
        // in it.
        CompararCasillas(CasillasFacturas390(this->Parametros(k)), CasillasImportacionFacturas390(), k.esperado);
    }
}

// The import writes its boxes over the window's and recomputes the totals,
// which leave box 49 the sum of the domestic quotas as the form adds them.
TYPED_TEST(ImportacionContable390, TheBoxesAreWrittenAndTheTotalsRecomputed) {
    // One issued and one received invoice with the same quota of 21. The last period takes 3 from
    // the deductible quota, 21 - 3 = 18, and puts 2 into box 522.
    const TCasoFacturas390 k{"", {{"2015", 1, 20150310, 1, 0, Linea21()}, {"2015", 2, 20150311, 2, 0, Linea21()}},
                             {}, {{4, 1, {{"PRO21", 3.0}, {"CAS44", 2.0}}}}, {}};
    ASSERT_NO_FATAL_FAILURE(this->Guardar(k));
    TCasillas390 c;
    // Every box the import writes starts with a value no result has, so one that it failed to
    // overwrite would show.
    for (int n : CasillasImportacionFacturas390())
        c.PonerI(n, 999);
    c.PonerI(33, 5);
    c.PonerI(61, 7); // a box of the received side
    c.PonerI(700, 3); // a box the import does not write
    ImportarFacturas390(c, this->Parametros(k));
    EXPECT_DOUBLE_EQ(c.I(1), 0);
    EXPECT_DOUBLE_EQ(c.I(61), 0);
    EXPECT_DOUBLE_EQ(c.I(700), 3);
    EXPECT_DOUBLE_EQ(c.I(33), 100);
    EXPECT_DOUBLE_EQ(c.I(34), 21);
    // The sum of the domestic quotas, here only box 606, replaces the 19 that the import itself
    // computes.
    EXPECT_DOUBLE_EQ(c.I(49), 18);
    EXPECT_DOUBLE_EQ(c.I(64), 20); // 18 and box 522
    // The accrued 21 of box 34 less the 20 of box 64.
    EXPECT_DOUBLE_EQ(c.I(65), 1);
}

// A new return of the accounting product is summed from its invoice book;
// this product's own calculation never reads it.
TYPED_TEST(ImportacionContable390, TheAccountingProductCalculatesFromItsBook) {
    ASSERT_NO_FATAL_FAILURE(this->Guardar({"", {{"2015", 1, 20150310, 1, 0, Linea21()}}, {}, {}, {}}));
    TEmpresaActual e;
    // The product's code chooses where CalcularModelo390 gets its data, so it has to be set before
    // the call.
    this->entorno.app().FAplicacion = "QBXCON";
    TCasillas390 c;
    CalcularModelo390(c, 2015, 1, e);
    EXPECT_DOUBLE_EQ(c.I(5), 100);
    EXPECT_DOUBLE_EQ(c.I(33), 100);
    // The same books stay in place for the second calculation; only the product changes. Boxes at
    // 0 therefore show that the invoices were not read.
    this->entorno.app().FAplicacion = "QBXIMP";
    // The table of stored returns 303 is created and left without rows, so this calculation has
    // nothing to add.
    ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroModelo303_14));
    TCasillas390 d;
    CalcularModelo390(d, 2015, 1, e);
    EXPECT_DOUBLE_EQ(d.I(5), 0);
    EXPECT_DOUBLE_EQ(d.I(33), 0);
}

// A new return of the accounting product deducts the quota of a received
// invoice under the pro-rata by the books' final percentage of the year;
// with no row for the year the percentage is 0.
TYPED_TEST(ImportacionContable390, TheBooksFinalProRataOfTheYearReachesTheReceivedInvoices) {
    struct TCaso {
        const char* nombre;
        QList<QPair<int, TValores390>> filas; // ANO and fields
        TProrrataContabilidad390 prorrata;
        double deducible;
    };
    // The 2014 rows are there to be ignored. In the first case the quota is 21 * 80 / 100 = 16.8;
    // taking the row of 2014, at 75, would give 15.75, and so would the initial percentage of
    // 2015.
    const QList<TCaso> casos{
        {"a general pro-rata of 80 for the year",
         {{2014, {{"TIPPRO", 1}, {"PROINI", 70.0}, {"PROFIN", 75.0}}},
          {2015, {{"TIPPRO", 1}, {"PROINI", 75.0}, {"PROFIN", 80.0}}}},
         {1, 75, 80},
         16.8},
        {"no row for the year", {{2014, {{"TIPPRO", 2}, {"PROINI", 50.0}, {"PROFIN", 60.0}}}}, {}, 0},
        {"no pro-rata at all", {}, {}, 0},
    };
    this->entorno.app().FAplicacion = "QBXCON";
    for (const TCaso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // This has to come before the pro-rata rows are added, because it empties their table as
        // well.
        ASSERT_NO_FATAL_FAILURE(this->Guardar({"", {{"2015", 1, 20150310, 2, 0, Linea21({{"PROIVA", "*"}})}}, {}, {}, {}}));
        for (const auto& [ano, campos] : k.filas)
            ASSERT_NO_FATAL_FAILURE(AltaHermana(kProrrataContabilidad390, {ano}, campos));
        EXPECT_EQ(ProrrataContabilidad390(2015, 0), k.prorrata);
        TCasillas390 c;
        CalcularModelo390(c, 2015, 1, TEmpresaActual{});
        // The pro-rata reduces the quota alone: the base stays at 100 even where the percentage is
        // 0 and nothing is deducted.
        EXPECT_DOUBLE_EQ(c.I(605), 100);
        EXPECT_DOUBLE_EQ(c.I(606), k.deducible);
    }
    this->entorno.app().FAplicacion = "QBXIMP";
}

// The invoice can still be read and would put 100 into box 5; the failure comes from the missing
// table of periodic returns. An import that wrote its boxes as it went could leave the return half
// changed.
TYPED_TEST(ImportacionContable390, AnEngineErrorWritesNoBox) {
    ASSERT_NO_FATAL_FAILURE(this->Guardar({"", {{"2015", 1, 20150310, 1, 0, Linea21()}}, {}, {}, {}}));
    // A table still open in the program can keep the engine from dropping it, so the files are
    // closed first. The block below ends the query before the import runs.
    TablaFicheros().CerrarTodos();
    {
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        ASSERT_TRUE(q.exec("DROP TABLE \"001440\"")) << q.lastError().text().toStdString();
    }
    TCasillas390 c;
    c.PonerI(5, 7);
    // The copy is taken after box 5 gets its 7, so the comparison covers that value and all the
    // other boxes.
    const TCasillas390 antes = c;
    EXPECT_THROW(ImportarFacturas390(c, this->Parametros({})), TErrorDatos);
    EXPECT_EQ(c, antes);
}

// The year before's cash-criterion invoices, for 2015.
TYPED_TEST(ImportacionContable390, TheYearBeforeIsReadWhileItsCashCriterionInvoicesMatter) {
    struct TCaso {
        const char* nombre;
        QList<TFactura390> facturas;
        QList<TPago390> pagos;
        bool esperado;
    };
    // The answer is true for an invoice of 2014 under the cash criterion that either has something
    // pending, 21 of 121 paid, or has a payment dated in 2015. Without the SUB2 mark a payment in
    // 2015 does not count, and an invoice of 2013 is too old even if 120 of it is paid in 2015.
    const QList<TCaso> casos{
        {"no cash-criterion invoice", {{"2014", 1, 20141215, 1, 0, Linea21()}}, {}, false},
        {"collected in the year",
         {{"2014", 1, 20141215, 1, 0, Linea21({{"SUB2", "*"}, {"IMPCOB", 121.0}})}},
         {{"2014", 1, 1, 20150110, 121.0}},
         true},
        {"collected in full in the year before",
         {{"2014", 1, 20141215, 1, 0, Linea21({{"SUB2", "*"}, {"IMPCOB", 121.0}})}},
         {{"2014", 1, 1, 20141220, 121.0}},
         false},
        {"a received invoice partly paid and nothing paid in the year",
         {{"2014", 1, 20141215, 2, 0, Linea21({{"SUB2", "*"}, {"IMPCOB", 21.0}})}},
         {},
         true},
        {"a payment of the year of an invoice not under the cash criterion",
         {{"2014", 1, 20141215, 1, 0, Linea21({{"IMPCOB", 121.0}})}},
         {{"2014", 1, 1, 20150110, 121.0}},
         false},
        {"a cash-criterion invoice of two years before",
         {{"2013", 1, 20131215, 1, 0, Linea21({{"SUB2", "*"}, {"IMPCOB", 1.0}})}},
         {{"2013", 1, 1, 20150110, 120.0}},
         false},
    };
    for (const TCaso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ASSERT_NO_FATAL_FAILURE(this->Guardar({"", k.facturas, k.pagos, {}, {}}));
        EXPECT_EQ(HayCriterioCajaAnteriorFacturas390(2015, 0), k.esperado);
    }
}

// A plain test, not one per engine, because the choice depends on the product's code and two flags
// and needs no table.
TEST(ImportacionesProducto390, EachProductRunsItsImports) {
    struct TCaso {
        const char* producto;
        bool con, est;
        bool facturas, estimacion, d303;
        int baseFacturas, baseEstimacion;
    };
    // The first three products have a fixed import whatever the flags say: QBXIMP uses the returns
    // 303 even with both set, and QBXCON and QBXEST run theirs with both unset. DIDIZO follows the
    // flags, so it may run one import, both or none, and a base is other than 0 only for an import
    // that it runs.
    const TCaso casos[] = {
        {"QBXIMP", true, true, false, false, true, 0, 0},  {"QBXCON", false, false, true, false, false, 0, 0},
        {"QBXEST", false, false, false, true, false, 0, 0}, {"DIDIZO", true, false, true, false, false, 8000, 0},
        {"DIDIZO", false, true, false, true, false, 0, 41000}, {"DIDIZO", false, false, false, false, false, 0, 0},
        {"DIDIZO", true, true, true, true, false, 8000, 41000},
    };
    for (const TCaso& k : casos) {
        const TImportacionesProducto390 i = ImportacionesProducto390(k.producto, k.con, k.est);
        EXPECT_EQ(i.Facturas, k.facturas) << k.producto << k.con << k.est;
        EXPECT_EQ(i.Estimacion, k.estimacion) << k.producto << k.con << k.est;
        EXPECT_EQ(i.Declaraciones303, k.d303) << k.producto;
        EXPECT_EQ(i.BaseFacturas, k.baseFacturas) << k.producto;
        EXPECT_EQ(i.BaseEstimacion, k.baseEstimacion) << k.producto;
    }
}

} // namespace
