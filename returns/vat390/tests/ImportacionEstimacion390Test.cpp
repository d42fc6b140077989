// The import of return 390 from the estimation product's records over
// small fixtures of its tables (activities 2, issued records 9, received
// records 10, collections and payments 40, the modules' other figures 55
// and data 408, stored returns 303 412) and its reference tables of
// headings 916 and modules 917, on the set's SQLite database and on
// Firebird: a year of records computed by hand (rates, surcharges, the cash
// criterion with collections across years, the pro-rata activities), the
// activities taxed by an index, the modules activities, the stored
// returns, and the check of the year before's cash-criterion records.

#include "returns/vat390/ImportacionEstimacion390.h"

#include "data/ErrorDatos.h"
#include "platform/testsupport/Ficheros.h"
#include "returns/vat390/tests/PruebaHermanos390.h"

#include <QSqlError>

namespace {

using namespace pruebas;

constexpr int kEmpresa = 12;

struct TFila390 {
    int fichero;
    QVariantList clave;
    TValores390 campos;
};

// An issued or received record of company 12, dated 10 March of its year
// unless a date is given.
TValores390 ConFecha(int ano, const TValores390& campos) {
    // Names are compared as text because they are C strings, where == would compare addresses. A
    // given date wins even when its year differs from the key's, which some tests rely on: key
    // year 2015 with FEC 20141231.
    for (const auto& c : campos)
        if (qstrcmp(c.first, "FEC") == 0)
            return campos;
    return TValores390{{"FEC", ano * 10000 + 310}} + campos;
}
TFila390 Emitido(int num, TValores390 campos, int ano = 2015, int act = 1, int emp = kEmpresa) {
    return {kEmitidasEstimacion390, {ano, emp, act, num}, ConFecha(ano, campos)};
}
TFila390 Recibido(int num, TValores390 campos, int ano = 2015, int act = 1, int emp = kEmpresa) {
    return {kRecibidasEstimacion390, {ano, emp, act, num}, ConFecha(ano, campos)};
}
// A collection (1) or payment (2) of a record of activity 1 of company 12.
TFila390 Cobro(int tip, int ano, int num, int fecha, double importe, int pag = 1, int act = 1) {
    // ano and num identify the record being settled, which may be of an earlier year than fecha,
    // the date of the money: Cobro(1, 2014, 1, 20150110, 121.0) settles a 2014 record in 2015. A
    // second instalment needs another pag, or its key would repeat the first.
    return {kCobrosEstimacion390, {tip, ano, kEmpresa, act, num, pag}, {{"FECPAG", fecha}, {"IMPPAG", importe}}};
}
// tipdec 1 is the ordinary return of the period and 2 the complementary one; both may be stored
// for the same per.
TFila390 Modelo303(int per, int tipdec, TValores390 campos) {
    return {kModelos303Estimacion390, {2015, kEmpresa, per, tipdec}, campos};
}
// One line at 21 percent: base 100, quota 21, total 121.
TValores390 Linea21(int tip, TValores390 mas = {}) {
    // mas is appended for marks such as PROIVA or for surcharge fields. The total of 121 matters
    // under the cash criterion: a collection of 60.5 is half of it, giving base 50 and quota 10.5.
    return TValores390{{"TIP", tip}, {"BAS1", 100.0}, {"IVA1", 21.0}, {"CUO1", 21.0}, {"TOT", 121.0}} + mas;
}
// The asterisk puts a record under the cash criterion: for a sale of kind 0, boxes 647 and 648
// follow the money collected while 653 to 655 take the whole record.
const TValores390 kCaja{{"CRICAJ", "*"}};

struct TCasoEstimacion390 {
    const char* nombre;
    QList<TFila390> filas;
    // Boxes of CasillasImportacionEstimacion390 missing from this list must come out as 0, so an
    // amount that lands in a wrong box of that set fails the case.
    QList<QPair<int, double>> esperado; // the boxes of the list not 0
    // Compared with the Prorrata the import fills: code, name, percentage and letter of the
    // activity. One case has activity 2 entered by a received record of 2014 that adds to no box.
    QList<TProrrataActividad390> prorrata = {};
    bool devolucion = false;
};

// Worked figures: the line at 7 percent adds nothing but its surcharge, 10 and 0.52 in boxes 601
// and 602. Two collections of 30.25 make 60.5 of 121, hence 50 and 10.5; money dated 2016 is
// ignored. For the 2014 record IMPCOB 60.5 leaves 60.5 pending, again 50 and 10.5. Under the 80
// percent pro-rata a quota of 21 deducts 16.8, while the part payment of 60.5 less its base of 50
// deducts 10.5.
const QList<TCasoEstimacion390>& Casos() {
    // In the first stored-returns case box 95 is 10 + 100 + 20 = 130; the 99 of the second
    // quarter's complementary return, which has no ordinary one beside it, is left out. Boxes 98,
    // 97 and 522 take the fourth quarter's complementary 40, 25 and 7 in place of the ordinary
    // figures, and 606 becomes 0 - 7. With the monthly refund, box 96 is 3 + 4 + 50 = 57. In the
    // rounding case two bases of 0.005 become 0.01 each, so 0.02; rounding the sum would give
    // 0.01.
    static const QList<TCasoEstimacion390> casos{
        {"nothing recorded", {}, {}},
        {"issued lines by rate and surcharge rate; other rates add only their surcharge",
         {Emitido(1, {{"TIP", 0},     {"BAS1", 100.0}, {"IVA1", 21.0}, {"CUO1", 21.0},  {"BAS2", 50.0},
                      {"IVA2", 10.0}, {"CUO2", 5.0},   {"REC2", 1.4},  {"CUORE2", 0.7}, {"BAS3", 20.0},
                      {"IVA3", 4.0},  {"CUO3", 0.8},   {"BAS4", 10.0}, {"IVA4", 7.0},   {"CUO4", 0.7},
                      {"REC4", 5.2},  {"CUORE4", 0.52}}),
          Emitido(2, {{"TIP", 1}, {"BAS1", 30.0}, {"IVA1", 0.0}, {"BAS2", 0.0}, {"CUO2", 9.0}})},
         {{5, 100}, {6, 21}, {3, 50}, {4, 5}, {599, 50}, {600, 0.7}, {1, 20}, {2, 0.8}, {601, 10}, {602, 0.52},
          {105, 30}}},
        {"a cash-criterion record collected in full in the year",
         {Emitido(1, Linea21(0, kCaja)), Cobro(1, 2015, 1, 20150601, 121.0), Cobro(1, 2015, 1, 20160110, 5.0, 2)},
         {{647, 100}, {648, 21}, {653, 100}, {654, 100}, {655, 21}}},
        {"a single-rate cash-criterion record collected in part",
         {Emitido(1, Linea21(0, kCaja)), Cobro(1, 2015, 1, 20150601, 30.25), Cobro(1, 2015, 1, 20150701, 30.25, 2)},
         {{647, 50}, {648, 10.5}, {653, 100}, {654, 100}, {655, 21}}},
        {"a cash-criterion record of the year before counts what is pending of it; others of that year do not",
         {Emitido(1, Linea21(0, TValores390{{"IMPCOB", 60.5}} + kCaja), 2014),
          Emitido(2, Linea21(0), 2014),
          Recibido(1, Linea21(0), 2014, 2)},
         {{647, 50}, {648, 10.5}},
         {{2, "TALLER", 80, "E"}}},
        {"a cash-criterion record of kind 3 adds 0 to box 103",
         {Emitido(1, Linea21(3, kCaja)), Cobro(1, 2015, 1, 20150601, 121.0)},
         {{653, 100}, {654, 100}, {655, 21}}},
        {"issued kinds",
         {Emitido(1, Linea21(6)), Emitido(2, Linea21(2)), Emitido(3, Linea21(8)), Emitido(4, Linea21(3)),
          Emitido(5, Linea21(4, {{"REC1", 5.2}, {"CUORE1", 5.2}})), Emitido(6, Linea21(5)), Emitido(7, Linea21(7)),
          Emitido(8, Linea21(9))},
         {{5, 100}, {6, 21}, {107, 100}, {104, 200}, {103, 100}, {29, 100}, {30, 21}, {43, 100}, {44, 5.2}, {110, 200}}},
        {"records kept out of the returns, of other activities and of other companies",
         {Emitido(1, Linea21(0, {{"NO303", "*"}})), Emitido(2, Linea21(0, {{"NO303", ""}})),
          Emitido(3, Linea21(0), 2015, 3), Emitido(4, Linea21(0), 2015, 1, 13)},
         {{5, 100}, {6, 21}}},
        {"a received record at 21 less the fourth quarter's regularisation",
         {Recibido(1, Linea21(0)), Modelo303(4, 1, {{"CAS44", 2.0}})},
         {{605, 100}, {606, 19}, {522, 2}}},
        {"a prorated record of kind 3: the prorated quota deducted, the whole quota accrued",
         {Recibido(1, Linea21(3, {{"PROIVA", "*"}}), 2015, 2)},
         {{629, 100}, {630, 16.8}, {25, 100}, {26, 21}},
         {{2, "TALLER", 80, "E"}}},
        {"a prorated single-rate cash record paid in part: the deductible quota is what was paid less the base",
         {Recibido(1, Linea21(8, TValores390{{"PROIVA", "*"}} + kCaja), 2015, 2),
          Cobro(2, 2015, 1, 20150601, 60.5, 1, 2)},
         {{633, 50}, {634, 10.5}, {25, 50}, {26, 21}, {653, 100}, {654, 100}, {655, 21}},
         {{2, "TALLER", 80, "E"}}},
        {"received kinds 7, 11, 4, 10, 2 and 9",
         {Recibido(1, Linea21(7)), Recibido(2, Linea21(11)), Recibido(3, Linea21(4)), Recibido(4, Linea21(10)),
          Recibido(5, Linea21(2)), Recibido(6, Linea21(9))},
         {{605, 100}, {606, 21}, {27, 200}, {28, 42}, {613, 100}, {614, 21}, {60, 100}, {61, 21}, {639, 100}, {62, 21},
          {621, 100}, {622, 21}, {625, 100}, {626, 21}}},
        {"intra-community services by rate, earlier years' rates",
         {Recibido(1, {{"TIP", 5},     {"BAS1", 100.0}, {"IVA1", 4.0},  {"CUO1", 4.0},   {"BAS2", 200.0},
                       {"IVA2", 10.0}, {"CUO2", 20.0},  {"BAS3", 50.0}, {"IVA3", 18.0},  {"CUO3", 9.0}}),
          Recibido(2, {{"TIP", 0}, {"BAS1", 10.0}, {"IVA1", 16.0}, {"CUO1", 1.6}, {"BAS2", 10.0}, {"IVA2", 5.0},
                       {"CUO2", 0.5}})},
         {{587, 100}, {588, 4}, {545, 100}, {546, 4}, {635, 200}, {636, 20}, {547, 200}, {548, 20}, {595, 50},
          {596, 9}, {551, 50}, {552, 9}, {194, 10}, {195, 1.6}}},
        {"rate-0 bases; a negative box 109 is written as 0",
         {Recibido(1, {{"TIP", 0}, {"BAS1", 40.0}, {"IVA1", 0.0}}), Recibido(2, {{"TIP", 2}, {"BAS1", 30.0}}),
          Recibido(3, {{"TIP", 8}, {"BAS1", -50.0}}), Recibido(4, {{"TIP", 5}, {"BAS1", 20.0}})},
         {{230, 40}, {231, 30}}},
        {"every addition is rounded to cents at once",
         {Recibido(1, {{"TIP", 0}, {"BAS1", 0.005}, {"IVA1", 21.0}}), Recibido(2, {{"TIP", 0}, {"BAS1", 0.005}, {"IVA1", 21.0}})},
         {{605, 0.02}}},
        {"the stored returns: box 85 from the first quarter, the fourth from its complementary return",
         {Modelo303(1, 1, {{"CAS67", 12.0}, {"IMPING", 10.0}}), Modelo303(2, 2, {{"IMPING", 99.0}}),
          Modelo303(4, 1, {{"IMPING", 100.0}, {"IMPDEV", 50.0}, {"IMPCOM", 30.0}, {"CAS44", 5.0}}),
          Modelo303(4, 2, {{"IMPING", 20.0}, {"IMPDEV", 40.0}, {"IMPCOM", 25.0}, {"CAS44", 7.0}})},
         {{85, 12}, {95, 130}, {98, 40}, {97, 25}, {522, 7}, {606, -7}}},
        {"a complementary return of the first quarter with box 67 at 0 leaves box 85 at 0; the monthly refund",
         {Modelo303(1, 1, {{"CAS67", 12.0}, {"IMPDEV", 3.0}}), Modelo303(1, 2, {{"CAS67", 0.0}, {"IMPDEV", 4.0}}),
          Modelo303(4, 1, {{"IMPDEV", 50.0}, {"IMPCOM", 30.0}})},
         {{96, 57}},
         {},
         true},
    };
    return casos;
}

// The activities and reference files are laid down once per test, the records through Guardar,
// which a test may call for one case after another. this-> is needed because the base class
// depends on M, so its members are not found by plain name lookup.
template <typename M> class ImportacionEstimacion390 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        const QString c = this->entorno.conexion();
        ASSERT_NO_FATAL_FAILURE(TablaLibro(c, kActividadesEstimacion390, {"EMP:i", "COD:i"},
                                             {"NOM:s", "TIP:i", "EPI:s", "FECINI:i", "FECFIN:i", "INDIVA:r", "NO310:s",
                                              "PROIVA:s", "TIPPR4:i", "TIPPR5:i", "TIPPR6:i", "PROFI4:r", "PROFI5:r",
                                              "PROFI6:r"}));
        const QStringList lineas = Cuatro("BAS") + Cuatro("IVA") + Cuatro("CUO") + Cuatro("REC") + Cuatro("CUORE");
        const QStringList registro{"FEC:i", "TIP:i", "TOT:r", "IMPCOB:r", "CRICAJ:s", "NO303:s"};
        ASSERT_NO_FATAL_FAILURE(TablaLibro(c, kEmitidasEstimacion390, {"ANO:i", "EMP:i", "ACT:i", "NUM:i"},
                                             registro + lineas));
        ASSERT_NO_FATAL_FAILURE(TablaLibro(c, kRecibidasEstimacion390, {"ANO:i", "EMP:i", "ACT:i", "NUM:i"},
                                             registro + lineas + QStringList{"PROIVA:s"}));
        ASSERT_NO_FATAL_FAILURE(TablaLibro(c, kCobrosEstimacion390,
                                             {"TIP:i", "ANO:i", "EMP:i", "ACT:i", "NUM:i", "PAG:i"},
                                             {"IMPPAG:r", "FECPAG:i"}));
        ASSERT_NO_FATAL_FAILURE(TablaLibro(c, kOtrosModulosEstimacion390, {"ANO:i", "EMP:i", "ACT:i", "TRI:i"},
                                             {"BAS:r", "IVA:r"}));
        QStringList modulos;
        for (int n = 1; n <= 7; ++n)
            modulos << QString("FINIV%1:r").arg(n);
        ASSERT_NO_FATAL_FAILURE(TablaLibro(c, kDatosModulosEstimacion390, {"ANO:i", "EMP:i", "ACT:i"},
                                             modulos + QStringList{"INDTEM:r"}));
        ASSERT_NO_FATAL_FAILURE(TablaLibro(c, kModelos303Estimacion390, {"ANO:i", "EMP:i", "PER:i", "TIPDEC:i"},
                                             {"IMPING:r", "IMPDEV:r", "IMPCOM:r", "CAS44:r", "CAS67:r"}));
        // The headings and modules of the year, read from the reference
        // files of the installation.
        this->entorno.app().DiscoPrograma = this->entorno.ruta("raiz");
        // DiscoPrograma and RutaRaiz together form the raiz/QBX root of the two text files written
        // below, so they must agree with the paths given to EscribirCp1252.
        this->entorno.app().RutaRaiz = "/QBX";
        this->entorno.app().FAplicacion = "QBXEST";
        // Field separator of both files. In Windows-1252 this character is the single byte 0xFF,
        // so the encoding used to write the files matters.
        const QChar ff(0xFF);
        QStringList epigrafes;
        // The asterisk keeps heading 9999 out of the modules slots. It goes in the last of 32
        // fields, so the empty ones before it must be written too. 5011 gets no row in the modules
        // file, which makes it a heading without modules that year.
        for (const auto& [epi, re] :
             {std::pair{"6731", ""}, std::pair{"9999", "*"}, std::pair{"5011", ""}, std::pair{"6732", ""}}) {
            QStringList it(32, QString());
            it[0] = "1";
            it[1] = epi;
            it[2] = "EPIGRAFE " + QString(epi);
            it[31] = re;
            epigrafes << it.join(ff);
        }
        EscribirCp1252(this->entorno.ruta("raiz/QBX/QBXUTIL/FICHEROS/ESTN012.TXT"), epigrafes.join("\r\n") + "\r\n");
        // Positions 9 to 15 are the quotas per unit of modules 1 to 7, and position 19 is the 20
        // expected in N(21). Module 4 has 0, which leaves its row free for the other figures.
        QStringList m{"2015", "6731", "0", "0", "0", "0", "0", "0", "0", "100", "200.5", "50", "0", "9", "9", "9",
                      "0", "0", "0", "20"};
        QStringList excluida = m;
        excluida[1] = "9999";
        QStringList siete = m;
        siete[1] = "6732";
        // Heading 6732 gives module n a quota of n, so one unit of each of the seven adds up to
        // 28.
        for (int n = 1; n <= 7; ++n)
            siete[8 + n] = QString::number(n);
        EscribirCp1252(this->entorno.ruta("raiz/QBX/QBXUTIL/FICHEROS/ESTN013.TXT"),
                       m.join(ff) + "\r\n" + excluida.join(ff) + "\r\n" + siete.join(ff) + "\r\n");
        // Activity 1 without pro-rata; activity 2 under a special pro-rata
        // of 80 percent in 2015.
        ASSERT_NO_FATAL_FAILURE(AltaHermana(kActividadesEstimacion390, {kEmpresa, 1},
                                            {{"NOM", "VENTA"}, {"TIP", 1}, {"EPI", "6531"}, {"FECINI", 20100101},
                                             {"FECFIN", 0}}));
        // The fields ending in 4 hold other values, type 1 and 50 percent, so reading the wrong
        // year would show as 50 and not 80. TIPPR5 2 comes out as the letter E.
        ASSERT_NO_FATAL_FAILURE(AltaHermana(kActividadesEstimacion390, {kEmpresa, 2},
                                            {{"NOM", "TALLER"}, {"TIP", 1}, {"EPI", "6912"}, {"FECINI", 20100101},
                                             {"FECFIN", 0}, {"PROIVA", "*"}, {"TIPPR4", 1}, {"PROFI4", 50.0},
                                             {"TIPPR5", 2}, {"PROFI5", 80.0}}));
    }
    static void Guardar(const QList<TFila390>& filas) {
        // Cases reuse the same record numbers, so leftovers would clash on the key or add to the
        // sums. The activities table is not emptied: the fixture's two activities and those a test
        // adds remain.
        for (int f : {kEmitidasEstimacion390, kRecibidasEstimacion390, kCobrosEstimacion390,
                      kModelos303Estimacion390, kOtrosModulosEstimacion390, kDatosModulosEstimacion390})
            VaciarFichero(f);
        for (const TFila390& f : filas)
            ASSERT_NO_FATAL_FAILURE(AltaHermana(f.fichero, f.clave, f.campos));
    }
    static TImportacionEstimacion390 Parametros() {
        TImportacionEstimacion390 e;
        e.Ejercicio = 2015;
        e.Empresa = kEmpresa;
        e.Actividades1 = ActividadesEstimacion390(0, kEmpresa, 2015);
        return e;
    }
};

TYPED_TEST_SUITE(ImportacionEstimacion390, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(ImportacionEstimacion390, EachYearOfRecordsGivesTheBoxesComputedByHand) {
    EXPECT_EQ(ActividadesEstimacion390(0, kEmpresa, 2015), (QList<int>{1, 2}));
    for (const TCasoEstimacion390& k : Casos()) {
        SCOPED_TRACE(k.nombre);
        ASSERT_NO_FATAL_FAILURE(this->Guardar(k.filas));
        TImportacionEstimacion390 e = this->Parametros();
        e.DevolucionMensual = k.devolucion;
        TCasillas390 c;
        // Starting at 999 shows that the import writes all the boxes of the list, zeros included;
        // a box it left alone or added to would miss its expected value. e is also new for each
        // case, because the import writes Prorrata into it.
        for (int n : CasillasImportacionEstimacion390())
            c.PonerI(n, 999);
        ImportarEstimacion390(c, e);
        CompararCasillas(c, CasillasImportacionEstimacion390(), k.esperado);
        EXPECT_EQ(e.Prorrata, k.prorrata);
    }
}

// The activities under pro-rata reach page 7 after the totals.
TYPED_TEST(ImportacionEstimacion390, TheProRataActivitiesFillTheirBoxesAfterTheTotals) {
    // In activity 2 the marked record deducts 16.8 of its 21 and the unmarked one the full 21,
    // together 37.8: the reduction depends on the record's mark, not just on the activity.
    ASSERT_NO_FATAL_FAILURE(this->Guardar({Recibido(1, Linea21(0, {{"PROIVA", "*"}}), 2015, 2),
                                           Recibido(2, Linea21(0), 2015, 2), Emitido(1, Linea21(0)),
                                           Emitido(2, Linea21(3))}));
    TImportacionEstimacion390 e = this->Parametros();
    TCasillas390 c;
    ImportarEstimacion390(c, e);
    EXPECT_DOUBLE_EQ(c.I(99), 100);
    // Equality alone would also hold with both at 0, so the amount, 100 of kind 0 plus 100 of kind
    // 3, is checked next.
    EXPECT_DOUBLE_EQ(c.I(115), c.I(108));
    EXPECT_DOUBLE_EQ(c.I(115), 200);
    EXPECT_DOUBLE_EQ(c.I(116), 200); // 99 and 103
    EXPECT_EQ(c.T(46), "TALLER");
    EXPECT_EQ(c.T(55), "");
    EXPECT_EQ(c.T(64), "E");
    EXPECT_DOUBLE_EQ(c.N(47), 80);
    EXPECT_EQ(c.T(47), "");
    // The quota of the prorated record and the whole one of the other.
    EXPECT_DOUBLE_EQ(c.I(606), 37.8);
}

// A company of regime 2 without a linked company gets no record figures;
// with a linked company the records of that company and its activities.
TYPED_TEST(ImportacionEstimacion390, TheRegimeAndTheLinkedCompanyDecideWhoseRecordsAreRead) {
    ASSERT_NO_FATAL_FAILURE(this->Guardar({Emitido(1, Linea21(0)), Emitido(2, Linea21(0), 2015, 7, 13),
                                           Emitido(3, Linea21(0), 2015, 1, 13), Modelo303(1, 1, {{"IMPING", 5.0}})}));
    TImportacionEstimacion390 e = this->Parametros();
    e.TipoRegimen = 2;
    TCasillas390 c;
    ImportarEstimacion390(c, e);
    EXPECT_DOUBLE_EQ(c.I(5), 0);
    // Regime 2 shuts out the records but not the stored returns of the company itself.
    EXPECT_DOUBLE_EQ(c.I(95), 5);

    e.Modelo370 = 13;
    // Activity 7 of company 13 matches one record; the one of activity 1 there must stay out, or
    // box 5 would be 200.
    e.Actividades2 = {7};
    ImportarEstimacion390(c, e);
    EXPECT_DOUBLE_EQ(c.I(5), 100);
    // The stored returns are those of the linked company (none).
    EXPECT_DOUBLE_EQ(c.I(95), 0);

    // No activities: the single code 0.
    e.Actividades2 = {};
    // The same c is used again, so box 5 has to fall from 100 to 0: an empty list must not mean
    // the whole company.
    ImportarEstimacion390(c, e);
    EXPECT_DOUBLE_EQ(c.I(5), 0);
}

TYPED_TEST(ImportacionEstimacion390, TheActivitiesTaxedByAnIndexTakeUpToFiveSlots) {
    // The asterisk in NO310 marks the activity for the index slots, and INDIVA is the index
    // applied to its sales. The lambda returns nothing, as the ASSERT macros require.
    const auto actividad = [](int cod, const char* epi, double indice, const char* no310 = "*") {
        ASSERT_NO_FATAL_FAILURE(AltaHermana(kActividadesEstimacion390, {kEmpresa, cod},
                                            {{"NOM", "INDICE"}, {"TIP", 4}, {"EPI", epi}, {"FECINI", 20100101},
                                             {"FECFIN", 0}, {"INDIVA", indice}, {"NO310", no310}}));
    };
    // For activity 5 the issued record of kind 6, the received one of kind 4 and the one dated in
    // 2014 stay out; the last has key year 2015, so FEC decides here. What remains is 450 - 52.50
    // - 4.50 = 393.
    QList<TFila390> filas{
        // 1500 at 0.3: 450 accrued, 52.50 deductible (a record without a
        // kind included), one percent 4.50.
        Emitido(1, {{"TIP", 0}, {"BAS1", 1000.0}, {"BAS2", 500.0}}, 2015, 5),
        Emitido(2, {{"TIP", 6}, {"BAS1", 999.0}}, 2015, 5),
        Emitido(3, {{"TIP", 0}, {"BAS1", 999.0}, {"FEC", 20141231}}, 2015, 5),
        Recibido(1, {{"TIP", 1}, {"CUO1", 50.0}, {"CUORE1", 2.0}}, 2015, 5),
        Recibido(2, {{"CUO1", 0.5}}, 2015, 5),
        Recibido(3, {{"TIP", 4}, {"CUO1", 100.0}}, 2015, 5),
        // 100 at 0.1: a negative result is written as 0.
        Emitido(1, {{"TIP", 0}, {"BAS1", 100.0}}, 2015, 7),
        Recibido(1, {{"TIP", 0}, {"CUO1", 50.0}}, 2015, 7),
        // Not marked as an index activity.
        Emitido(1, {{"TIP", 0}, {"BAS1", 100.0}}, 2015, 8),
    };
    // Five more activities for the three slots left after 5 and 7; the last two find no place.
    for (int cod = 20; cod <= 24; ++cod)
        filas << Emitido(1, {{"TIP", 0}, {"BAS1", 10.0}}, 2015, cod);
    ASSERT_NO_FATAL_FAILURE(this->Guardar(filas));
    actividad(5, "722", 0.3);
    actividad(6, "723", 0.3); // nothing recorded: no slot
    actividad(7, "6591", 0.1);
    actividad(8, "724", 0.3, "");
    for (int cod = 20; cod <= 24; ++cod)
        actividad(cod, "501", 1);
    TImportacionEstimacion390 e = this->Parametros();
    e.Actividades1 = {};
    TCasillas390 c;
    ImportarEstimacion390(c, e);
    // The text is the first two characters of the heading: 722 gives 72, 6591 gives 65.
    EXPECT_EQ(c.T(77), "72");
    EXPECT_DOUBLE_EQ(c.I(685), 1500);
    EXPECT_DOUBLE_EQ(c.N(42), 0.3);
    EXPECT_DOUBLE_EQ(c.I(690), 450);
    EXPECT_DOUBLE_EQ(c.I(695), 57);
    EXPECT_DOUBLE_EQ(c.I(700), 393);
    EXPECT_EQ(c.T(78), "65");
    EXPECT_DOUBLE_EQ(c.I(686), 100);
    EXPECT_DOUBLE_EQ(c.I(691), 10);
    // 50 plus one percent of 10; 10 - 50.1 is negative, hence the 0 in box 701.
    EXPECT_DOUBLE_EQ(c.I(696), 50.1);
    EXPECT_DOUBLE_EQ(c.I(701), 0);
    // Slot hueco uses text 76 + hueco and amounts 684 + hueco and 699 + hueco. Sales of 10 at
    // index 1, less one percent, give 9.9.
    for (int hueco = 3; hueco <= 5; ++hueco) {
        EXPECT_EQ(c.T(76 + hueco), "50");
        EXPECT_DOUBLE_EQ(c.I(684 + hueco), 10);
        EXPECT_DOUBLE_EQ(c.I(699 + hueco), 9.9);
    }
    // The total takes the slots as written, so the -40.1 of activity 7 enters as 0: 393 + 29.7 =
    // 422.7.
    EXPECT_DOUBLE_EQ(c.I(75), 393 + 3 * 9.9);
    EXPECT_EQ(c.Textos.value(82), QString());
}

TYPED_TEST(ImportacionEstimacion390, AModulesActivityFillsItsSlot) {
    const auto actividad = [](int cod, const char* epi, int fin = 0) {
        ASSERT_NO_FATAL_FAILURE(AltaHermana(kActividadesEstimacion390, {kEmpresa, cod},
                                            {{"NOM", "MODULOS"}, {"TIP", 1}, {"EPI", epi}, {"FECINI", 20100101},
                                             {"FECFIN", fin}}));
    };
    // Against the row of heading 6731 these units give 2 * 100 = 200 and 1.5 * 200.5 = 300.75.
    // Module 3 has a quota of 50 but no units, so its boxes are not written.
    const auto datos = [](int cod) {
        return TFila390{kDatosModulosEstimacion390, {2015, kEmpresa, cod},
                        {{"FINIV1", 2.0}, {"FINIV2", 1.5}, {"FINIV3", 0.0}, {"INDTEM", 1.0}}};
    };
    // Received record 1 of activity 30 is dated in January 2016 yet counts, since the modules
    // activities go by the year of the key; record 7, of key year 2014, does not. Kinds 1, 3 and 5
    // make up the current quotas, 41 + 20 + 10, while kinds 2, 6 and 7 stay out of that sum.
    ASSERT_NO_FATAL_FAILURE(this->Guardar({
        datos(30), datos(31), datos(32),
        {kOtrosModulosEstimacion390, {2015, kEmpresa, 30, 1}, {{"BAS", 1000.0}, {"IVA", 210.0}}},
        {kOtrosModulosEstimacion390, {2015, kEmpresa, 30, 2}, {{"BAS", 500.0}, {"IVA", 105.0}}},
        {kOtrosModulosEstimacion390, {2014, kEmpresa, 30, 1}, {{"BAS", 7.0}, {"IVA", 7.0}}},
        Recibido(1, {{"TIP", 1}, {"CUO1", 40.0}, {"CUORE1", 1.0}, {"FEC", 20160105}}, 2015, 30),
        Recibido(2, {{"TIP", 3}, {"CUO1", 20.0}}, 2015, 30),
        Recibido(3, {{"TIP", 5}, {"CUO1", 10.0}}, 2015, 30),
        Recibido(4, {{"TIP", 7}, {"CUO1", 5.0}}, 2015, 30),
        Recibido(5, {{"TIP", 6}, {"CUO1", 30.0}}, 2015, 30),
        Recibido(6, {{"TIP", 2}, {"CUO1", 99.0}}, 2015, 30),
        Recibido(7, {{"TIP", 1}, {"CUO1", 99.0}}, 2014, 30),
        // Seven modules of one unit each; the other figures' quota still
        // counts; kinds 4, 10 and 11 add nothing.
        {kDatosModulosEstimacion390, {2015, kEmpresa, 34},
         {{"FINIV1", 1.0}, {"FINIV2", 1.0}, {"FINIV3", 1.0}, {"FINIV4", 1.0}, {"FINIV5", 1.0}, {"FINIV6", 1.0},
          {"FINIV7", 1.0}}},
        {kOtrosModulosEstimacion390, {2015, kEmpresa, 34, 1}, {{"BAS", 10.0}, {"IVA", 2.0}}},
        Recibido(1, {{"TIP", 4}, {"CUO1", 50.0}}, 2015, 34),
        Recibido(2, {{"TIP", 10}, {"CUO1", 50.0}}, 2015, 34),
        Recibido(3, {{"TIP", 11}, {"CUO1", 50.0}}, 2015, 34),
    }));
    // Of the five, 30 and 34 reach a slot, in order of their codes; the other three each lack one
    // condition.
    actividad(30, "6731");
    actividad(31, "9999"); // a heading kept out of the modules slots
    actividad(32, "5011"); // no modules for the year
    actividad(33, "6731"); // no modules data
    actividad(34, "6732");
    TImportacionEstimacion390 e = this->Parametros();
    e.Actividades1 = {};
    TCasillas390 c;
    ImportarEstimacion390(c, e);
    EXPECT_EQ(c.T(73), "6731");
    EXPECT_EQ(c.T(74), "6732");
    EXPECT_EQ(c.T(75), "");
    for (int n = 1; n <= 7; ++n) {
        EXPECT_DOUBLE_EQ(c.N(12 + n), 1) << n;
        EXPECT_DOUBLE_EQ(c.I(745 + n), n) << n;
    }
    // 28 of the modules and 2 of the other figures: one percent 0.30.
    EXPECT_DOUBLE_EQ(c.I(754), 0.3);
    // Modules 1 and 2; module 3 has no units; row 4 (no quota per unit)
    // takes the other figures.
    EXPECT_DOUBLE_EQ(c.N(6), 2);
    EXPECT_DOUBLE_EQ(c.I(733), 200);
    EXPECT_DOUBLE_EQ(c.N(7), 1.5);
    EXPECT_DOUBLE_EQ(c.I(734), 300.75);
    // Asks whether the box was written at all, which is stricter than comparing its value with 0.
    EXPECT_FALSE(c.Numeros.contains(8));
    EXPECT_FALSE(c.Importes.contains(735));
    // 1000 + 500 of 2015; the 7 stored under 2014 stays out. The quotas add up to 210 + 105 in the
    // same way.
    EXPECT_DOUBLE_EQ(c.N(9), 1500);
    EXPECT_DOUBLE_EQ(c.I(736), 315);
    EXPECT_FALSE(c.Numeros.contains(10));
    // 41 + 20 + 10 current quotas and one percent of 815.75.
    EXPECT_DOUBLE_EQ(c.I(741), 79.16);
    EXPECT_DOUBLE_EQ(c.N(20), 1);
    EXPECT_DOUBLE_EQ(c.N(21), 20);
    // The import also returns these totals in e: 30 is kind 6, 20 is kind 3, and 15 is 10 of kind
    // 5 plus 5 of kind 7. Boxes 80, 76 and 77 repeat them.
    EXPECT_DOUBLE_EQ(e.SopInversiones, 30);
    EXPECT_DOUBLE_EQ(e.SopIntracomunitarias, 20);
    EXPECT_DOUBLE_EQ(e.SujetoPasivo, 15);
    EXPECT_DOUBLE_EQ(c.I(80), 30);
    EXPECT_DOUBLE_EQ(c.I(76), 20);
    EXPECT_DOUBLE_EQ(c.I(77), 15);
    EXPECT_DOUBLE_EQ(c.I(78), 0);
}

TYPED_TEST(ImportacionEstimacion390, AnEngineErrorLeavesTheBoxes) {
    ASSERT_NO_FATAL_FAILURE(this->Guardar({Emitido(1, Linea21(0))}));
    // Closed before the DROP, since a statement still holding the table can block it.
    TablaFicheros().CerrarTodos();
    {
        // The braces end the query before the import runs. The table dropped is that of the stored
        // returns, 412; the issued records are still there to be read.
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        ASSERT_TRUE(q.exec("DROP TABLE \"001412\"")) << q.lastError().text().toStdString();
    }
    TImportacionEstimacion390 e = this->Parametros();
    TCasillas390 c;
    // Without the error box 5 would become 100; keeping 7 shows that a failed import writes
    // nothing to the boxes.
    c.PonerI(5, 7);
    const TCasillas390 antes = c;
    EXPECT_THROW(ImportarEstimacion390(c, e), TErrorDatos);
    EXPECT_EQ(c, antes);
}

// A cash-criterion record of 2014 gives true in two situations: a collection dated in 2015, even
// with nothing left pending, or an amount still pending, as 121 - 21 = 100 in the partly paid
// case. Full collection within 2014, a record without the mark or one of another company gives
// false.
TYPED_TEST(ImportacionEstimacion390, TheYearBeforeIsReadWhileItsCashCriterionRecordsMatter) {
    struct TCaso {
        const char* nombre;
        QList<TFila390> filas;
        bool esperado;
    };
    const QList<TCaso> casos{
        {"no cash-criterion record", {Emitido(1, Linea21(0, {{"IMPCOB", 0.0}}), 2014)}, false},
        {"an issued record collected in the year",
         {Emitido(1, Linea21(0, TValores390{{"IMPCOB", 121.0}} + kCaja), 2014), Cobro(1, 2014, 1, 20150110, 121.0)},
         true},
        {"collected in full in the year before",
         {Emitido(1, Linea21(0, TValores390{{"IMPCOB", 121.0}} + kCaja), 2014), Cobro(1, 2014, 1, 20141220, 121.0)},
         false},
        {"a payment of the year of a record not under the cash criterion",
         {Recibido(1, Linea21(0, {{"IMPCOB", 121.0}}), 2014), Cobro(2, 2014, 1, 20150110, 121.0)},
         false},
        {"a received record partly paid", {Recibido(1, Linea21(0, TValores390{{"IMPCOB", 21.0}} + kCaja), 2014)}, true},
        {"another company's pending record",
         {Recibido(1, Linea21(0, TValores390{{"IMPCOB", 21.0}} + kCaja), 2014, 1, 13)},
         false},
    };
    for (const TCaso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ASSERT_NO_FATAL_FAILURE(this->Guardar(k.filas));
        EXPECT_EQ(HayCriterioCajaAnterior390(2015, kEmpresa, 0), k.esperado);
    }
}

} // namespace
