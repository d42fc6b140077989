// Return 390 of 2010-2011 and 2012-2013: the XML documents byte for byte
// against golden files typed from the element trees, read back with Qt's
// XML reader; the differences of 2011 and 2013; the conditions that write
// or leave out a group; the kit run of 2010 on the document it writes; the
// web form's file of 2012 written where it is asked.

#include "output/FicheroInformativo.h"
#include "output/KitModelo390.h"
#include "output/Modelo390_2010.h"
#include "output/tests/AyudaModelo390.h"

namespace {

using namespace pruebas;
using namespace ModelosPDF_XML;
namespace M390 = ModelosPDF_XML;

// Builds the records the tests work on and runs the tests that need no kit. A test starts from an
// empty or a complete record, changes the few boxes or texts it is about, has the document made,
// and then compares the bytes or looks up element paths in the map that Leer gives back. Those
// paths leave out the root element. The builders are public and static, so Kit390_2010, which has
// another base class, starts from the same complete record when it runs the generator through the
// kit.
class Modelo390_2010 : public FicherosAEAT {
public:
    // The year and the type are set after the initialiser, which takes the whole record by
    // reference, so nothing it does can undo them. The same initialiser serves the records of 2012
    // and 2013.
    static RegistroModelo390 Vacio(int ejercicio, M390::TiposdeEmpresa tipo) {
        RegistroModelo390 r;
        InicializarRegistroModelo390_2010(r);
        r.Ejercicio = ejercicio;
        r.TipodeEmpresa = tipo;
        return r;
    }
    // Changes only the numbered texts it is given, so a test can call it on a complete record to
    // alter a few of them, and {34, ""} clears one. The literals are read as UTF-8 because some
    // carry accents.
    static void Textos(RegistroModelo390& r, std::initializer_list<std::pair<int, const char*>> t) {
        for (auto [n, v] : t)
            r.Textos[size_t(n)] = QString::fromUtf8(v);
    }
    // Like Textos, this leaves the boxes not listed as they were. A value is set as given and no
    // total is worked out from it, so a test that changes a box must also set the sums it wants.
    static void Importes(RegistroModelo390& r, std::initializer_list<std::pair<int, double>> t) {
        for (auto [n, v] : t)
            r.Importes[size_t(n)] = v;
    }
    // The record of the golden file of 2010: a natural person.
    static RegistroModelo390 Completo2010() {
        // The totals agree with their parts, and a change to one box has to be carried through.
        // Base 33 is 1000 + 500 - 10 = 1490; quota 34 is 160 + 90 + 5 - 1.6 = 253.4; with the 0.5
        // of box 36, box 47 is 253.9. The deductions are 36 + 4 + 1.5 + 2 = 43.5 in box 64, which
        // leaves 253.9 - 43.5 = 210.4 in box 65. Adding the 710 of box 83 gives the 920.4 of box
        // 84.
        RegistroModelo390 r = Vacio(2010, tpFisica);
        r.NIF = "12345678z";
        r.RazonSocial = "Garcia";
        r.Apellido2 = "Lopez";
        r.Nombre = "Ana";
        r.Telefono = "912345678";
        r.NIFRep = "12345678Z";
        r.NombreRep = "Garcia Lopez, Ana";
        r.TipoViaRep = "CL";
        r.DireccionRep = "Mayor";
        r.NumeroRep = "5";
        r.PisoRep = "2";
        // The postal code is a number, so the leading zero of 08001 is not kept here.
        r.CodigoPostalRep = 8001;
        r.PoblacionRep = "Barcelona";
        r.Poblacion = "Barcelona";
        // Dates are whole numbers in the order year, month, day: 20110130 is 30 January 2011.
        r.FechaEmision = 20110130;
        // An asterisk is a ticked mark. Texts 46, 55 and 64 belong to the first pro-rata row; the
        // second row uses the number after each, as the test of the zero amounts shows.
        Textos(r, {{1, "*"},        {2, "*"},      {3, "390123"},   {85, "*"},        {88, "G-7"},
                   {86, "*"},       {82, "*"},     {84, "B12345678"}, {90, "*"},      {4, "Comercio al por menor"},
                   {10, "1"},       {16, "6521"},  {5, "Taller"},   {11, "2"},        {17, "9999"},
                   {22, "*"},       {23, "00000000t"}, {24, "Conjunto"}, {73, "653.1"}, {77, "3"},
                   {46, "Comercio & Cia"}, {55, "471"}, {64, "G"},
                   // Representatives of an entity: not written for a person.
                   {25, "Perez"},   {26, "00000000T"}});
        // Boxes 115 and 116 are the amounts of the first pro-rata row: 800 of 1000 gives the 80
        // per cent kept in Numeros[47].
        Importes(r, {{5, 1000},   {6, 160},   {529, 500},  {530, 90},   {4, 5},     {35, 100},   {36, 0.5},
                     {29, -10},   {30, -1.6}, {33, 1490},  {34, 253.4}, {47, 253.9}, {48, 200},  {49, 36},
                     {557, 200},  {558, 36},  {61, 4},     {62, 1.5},   {522, 2},   {64, 43.5},  {65, 210.4},
                     {633, 600},  {634, 50},  {635, 400},  {640, 1050}, {641, 350}, {642, 700},  {644, 210},
                     {645, 700},  {685, 1000}, {690, 20},  {700, 20},   {74, 700},  {75, 20},    {79, 720},
                     {80, 10},    {82, 10},   {83, 710},   {84, 920.4}, {86, 920.4}, {605, 920.4}, {92, 920.4},
                     {94, 920.4}, {95, 920.4}, {99, 1400}, {102, 100},  {108, 1500}, {523, 30},  {115, 1000},
                     {116, 800},  {139, 100}, {140, 12},   {155, 12},   {156, 7},   {187, 5},    {189, 5}});
        r.Numeros[6] = 2;
        r.Numeros[8] = 1.5;
        r.Numeros[21] = 20;
        r.Numeros[42] = 2;
        r.Numeros[1] = 100;
        r.Numeros[47] = 80;
        return r;
    }
    // The record of the golden file of 2012: an entity.
    static RegistroModelo390 Completo2012() {
        // An entity, so texts 25 to 28 and 31 to 32 describe two representatives, which the golden
        // test counts. Box 530 has a quota of 9 while its base, box 529, stays unset; this is the
        // case where "Tipo18" must be left out.
        RegistroModelo390 r = Vacio(2012, tpJuridica);
        r.NIF = "B12345678";
        r.RazonSocial = "Talleres Garcia, S.L.";
        r.Telefono = "934567890";
        r.NIFRep = "B12345678";
        r.NombreRep = "Talleres";
        r.Poblacion = "Sevilla";
        r.FechaEmision = 20130115;
        Textos(r, {{34, "*"},  {85, "*"},  {88, "7/12"},  {87, "*"},          {83, "*"},
                   {84, "A11111111"}, {89, "*"}, {4, "Fabricación de muebles"}, {10, "2"}, {16, "4671"},
                   {25, "Perez Ana"}, {26, "00000000t"}, {27, "Notaria 1"}, {28, "X"}, {31, "Ruiz Luis"},
                   {32, "11111111h"}});
        // The date goes with the first representative's texts, in the same year, month, day form.
        r.Fechas[1] = 20120305;
        // Some figures depend on each other: box 65 is 250 - 70 = 180, box 86 is 180 - 30 = 150,
        // and box 92 is 90 per cent of 180, that is 162.
        Importes(r, {{1, 100},  {2, 4},     {527, 200}, {528, 16},  {3, 300},  {4, 30},   {530, 9},   {5, 400},
                     {6, 84},   {13, 50},   {14, 10.5}, {599, 100}, {600, 1.4}, {601, 10}, {602, 0.52}, {28, 5},
                     {47, 250}, {48, 300},  {49, 52},   {603, 100}, {604, 10}, {605, 200}, {606, 42}, {597, 50},
                     {598, 10.5}, {637, 50}, {638, 10.5}, {639, 20}, {62, 4.2}, {63, 3},   {64, 70},   {65, 180},
                     {84, 180}, {85, 30},   {86, 150},  {999, 180}, {92, 162}, {94, 162}, {95, 100},  {97, 50},
                     {99, 1000}, {158, 100}, {159, 21}, {169, 2},   {641, 10}, {170, 2.1}, {171, 4.9}, {172, 30}});
        // The two percentages add up to 100; the 90 here is the one behind box 92.
        r.Numeros[1] = 90;
        r.Numeros[5] = 10;
        return r;
    }
};

TEST_F(Modelo390_2010, TheDocumentOf2010IsTheGoldenOne) {
    const QByteArray b = DocumentoXMLModelo390_2010(Completo2010());
    const QByteArray esperado = Patron("modelo390_2010.xml");
    // Stops here if the golden file gave no bytes, since a comparison with nothing would only bury
    // the cause under a long difference.
    ASSERT_FALSE(esperado.isEmpty());
    // The byte comparison does not stop the test, so the checks by path below still run and help
    // to tell a change of layout from a change of content.
    EXPECT_EQ(b, esperado) << Diferencia(b, esperado).toStdString();
    QString error;
    const QMultiMap<QString, QString> m = Leer(b, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The record has "Comercio & Cia". Getting it back in capitals with a plain ampersand shows
    // both that the text is put in upper case and that the character was escaped, for otherwise
    // the reader would report an error.
    EXPECT_EQ(m.value("Prorratas/Pro/Actividad"), "COMERCIO & CIA");
    EXPECT_EQ(m.value("RegGeneral/BaseImponibleyCuota/TotalCuotasIVA"), "253.90");
    EXPECT_FALSE(m.contains("IVADeducibleGrupo2")); // its sum box is 0
    EXPECT_FALSE(m.contains("RepresentanteJuridica"));
}

// A pro-rata row of 2010 or 2011 whose amounts are 0 still writes them.
TEST_F(Modelo390_2010, AProRataRowOf2010WritesItsAmountsWhenZero) {
    for (int ano : {2010, 2011}) {
        RegistroModelo390 r = Completo2010();
        r.Ejercicio = ano;
        // Adds a second row by its texts alone; its amounts and percentage are never set. The
        // first row's are cleared below, so each element must appear twice as "0.00", once for
        // each row.
        Textos(r, {{47, "Taller"}, {56, "452"}, {65, "E"}});
        r.Importes[115] = 0;
        r.Importes[116] = 0;
        r.Numeros[47] = 0;
        QString error;
        const QMultiMap<QString, QString> m = Leer(DocumentoXMLModelo390_2010(r), &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(m.values("Prorratas/Pro/ImpOper"), (QStringList{"0.00", "0.00"})) << ano;
        EXPECT_EQ(m.values("Prorratas/Pro/ImpOperConDrchoDed"), (QStringList{"0.00", "0.00"})) << ano;
        EXPECT_EQ(m.values("Prorratas/Pro/Porc"), (QStringList{"0.00", "0.00"})) << ano;
    }
}

TEST_F(Modelo390_2010, TheDocumentOf2012IsTheGoldenOne) {
    const QByteArray b = DocumentoXMLModelo390_2012(Completo2012());
    const QByteArray esperado = Patron("modelo390_2012.xml");
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(b, esperado) << Diferencia(b, esperado).toStdString();
    QString error;
    const QMultiMap<QString, QString> m = Leer(b, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // One block for texts 25 to 28 and one for 31 and 32.
    EXPECT_EQ(m.count("RepresentanteJuridica"), 2);
    EXPECT_FALSE(m.contains("VolOperaciones")); // box 108 is 0
    EXPECT_FALSE(m.contains("RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo18")); // a quota without its base
}

TEST_F(Modelo390_2010, TheYear2011HasItsRootAndTheSameTree) {
    RegistroModelo390 r = Completo2010();
    r.Ejercicio = 2011;
    QByteArray b = DocumentoXMLModelo390_2010(r);
    QByteArray esperado = Patron("modelo390_2010.xml");
    // The replacement covers every occurrence, so both the opening and the closing root tag
    // change. The year is replaced together with its tags, so that a 2010 standing elsewhere in
    // the document would not be touched.
    esperado.replace("AEATIVA2010", "AEATIVA2011").replace("<Ejercicio>2010</Ejercicio>", "<Ejercicio>2011</Ejercicio>");
    EXPECT_EQ(b, esperado) << Diferencia(b, esperado).toStdString();
}

TEST_F(Modelo390_2010, In2013TheInsolvencyMarkAndTheGroupsArticleChangeAndNoPlaceAndDate) {
    RegistroModelo390 r = Completo2012();
    r.Ejercicio = 2013;
    // Text 35 is the insolvency mark read for 2013, while 34 is the one read for 2012. Texts 82
    // and 83 are both emptied, so the article's "no" expected below cannot come from either of
    // them.
    Textos(r, {{82, ""}, {83, ""}, {35, "*"}});
    QString error;
    const QMultiMap<QString, QString> m = Leer(DocumentoXMLModelo390_2012(r), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(m.contains("Devengo/ConcursoUltPer_SI"));
    EXPECT_FALSE(m.contains("Devengo/ConcursoAcreedores"));
    EXPECT_TRUE(m.contains("Devengo/RegGrupoEntidades/Art.6.5_NO")); // text 83 not looked at
    EXPECT_FALSE(m.contains("FechaDecla"));
    EXPECT_EQ(m.value("IdDoc/Ejercicio"), "2013");
    // In 2012 the article's "no" is text 83 alone.
    r.Ejercicio = 2012;
    // Only the year differs from the record above, so the element that disappears depends on the
    // year and not on the texts.
    EXPECT_FALSE(Leer(DocumentoXMLModelo390_2012(r), &error).contains("Devengo/RegGrupoEntidades/Art.6.5_NO"));
    // Text 35 is still ticked here. That "no" is written once 34 is empty shows that 2012 does not
    // look at 35.
    Textos(r, {{34, ""}});
    const QMultiMap<QString, QString> o = Leer(DocumentoXMLModelo390_2012(r), &error);
    EXPECT_TRUE(o.contains("Devengo/ConcursoAcreedores/ConcursoNovDic_NO"));
    EXPECT_FALSE(o.contains("Devengo/ConcursoAcreedores/ConcursoNovDic_SI"));
}

TEST_F(Modelo390_2010, AnEmptyEntityOf2013IsTheFramesAlone) {
    // Each line ends in CR LF, the last one too, and an empty element is written with a space
    // before the slash. Even without data, the insolvency answer is written as "no", and the
    // frames that hold nothing keep their opening and closing tags.
    const QByteArray esperado = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<AEATIVA2013>\r\n"
                                "<IdDoc>\r\n<CodModelo>390</CodModelo>\r\n<Ejercicio>2013</Ejercicio>\r\n</IdDoc>\r\n"
                                "<DatIdent>\r\n<PersJuridica>\r\n<IdentPersJuridica>\r\n</IdentPersJuridica>\r\n"
                                "</PersJuridica>\r\n</DatIdent>\r\n"
                                "<Devengo>\r\n<Ejercicio>2013</Ejercicio>\r\n<ConcursoUltPer_NO />\r\n</Devengo>\r\n"
                                "<DatEstadisticos>\r\n<Pral>\r\n</Pral>\r\n</DatEstadisticos>\r\n"
                                "<LiqAnual>\r\n</LiqAnual>\r\n<ResLiquidaciones>\r\n</ResLiquidaciones>\r\n"
                                "</AEATIVA2013>\r\n";
    const QByteArray b = DocumentoXMLModelo390_2012(Vacio(2013, tpJuridica));
    EXPECT_EQ(b, esperado) << Diferencia(b, esperado).toStdString();
}

TEST_F(Modelo390_2010, AnEmptyPersonHasItsNameDashTheAddressCodesAndTheDate) {
    QString error;
    RegistroModelo390 r = Vacio(2012, tpFisica);
    // Only the surname is given. The missing first name becomes a dash, while the missing second
    // surname leaves its element out.
    r.RazonSocial = "Garcia";
    const QMultiMap<QString, QString> m = Leer(DocumentoXMLModelo390_2012(r), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(m.value("DatIdent/PersFisica/Ident/Nombre"), "-");
    EXPECT_FALSE(m.contains("DatIdent/PersFisica/Ident/Ape2"));
    // A code of 0 is padded with zeros to its full width, five digits for the postal code and two
    // for the province, and is not left out as an empty text is.
    EXPECT_EQ(m.value("RepresentanteFisica/Domicilio/CPostal"), "00000");
    EXPECT_EQ(m.value("RepresentanteFisica/Domicilio/CodProv"), "00");
    EXPECT_FALSE(m.contains("RepresentanteFisica/Domicilio/SG"));
    EXPECT_TRUE(m.contains("Devengo/ConcursoAcreedores/ConcursoNovDic_NO"));
    // No date: day and year 0, no month.
    EXPECT_EQ(m.value("FechaDecla/Fecha/Dia"), "0");
    EXPECT_EQ(m.value("FechaDecla/Fecha/Anno"), "0");
    EXPECT_FALSE(m.contains("FechaDecla/Fecha/Mes"));
    // A community files as an entity with a natural person's block.
    r.TipodeEmpresa = tpComunidad;
    const QMultiMap<QString, QString> c = Leer(DocumentoXMLModelo390_2010(r), &error);
    EXPECT_TRUE(c.contains("DatIdent/PersJuridica"));
    EXPECT_TRUE(c.contains("RepresentanteFisica"));
    EXPECT_FALSE(c.contains("RepresentanteJuridica"));
}

// Which group a single box brings into the document.
TEST_F(Modelo390_2010, GroupsAreWrittenByTheirBoxes) {
    // Each case starts from an empty entity, sets the listed boxes and names the paths that must
    // and must not appear. The same boxes can mean different rates: 1, 3 and 5 with 10, 20 and 30
    // give "Tipo4", "Tipo7" and "Tipo16" in 2010, but "Tipo4", "Tipo10" and "Tipo21" in 2012.
    // Those cases also set box 47, the total of the quotas. A new case should set as few boxes as
    // it can, so that a failure points to one condition.
    const struct {
        int ejercicio;
        QList<std::pair<int, double>> importes;
        QList<const char*> presentes;
        QList<const char*> ausentes;
    } casos[] = {
        // Only box 522: the deductions with the pro-rata and their sum.
        {2010,
         {{522, 3}},
         {"RegGeneral/Deducciones/RegularizPorcProrrata", "RegGeneral/Deducciones/SumDeducciones",
          "RegGeneral/ResRegGeneral"},
         {"RegGeneral/BaseImponibleyCuota"}},
        // Box 527 and the total: "Tipo8" alone.
        {2010,
         {{527, 100}, {528, 8}, {47, 8}},
         {"RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo8"},
         {"RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo4", "RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo18",
          "RegGeneral/Deducciones"}},
        // A deduction group with its other boxes but no total is left out.
        {2012,
         {{64, 5}, {190, 100}, {191, 4}},
         {"RegGeneral/Deducciones/SumDeducciones"},
         {"RegGeneral/Deducciones/OpInterioresBienesServiciosCorrientes"}},
        // The 2010 rates are not those of 2012.
        {2012,
         {{47, 1}, {1, 10}, {3, 20}, {5, 30}},
         {"RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo4", "RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo10",
          "RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo21"},
         {"RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo7", "RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo16"}},
        {2010,
         {{47, 1}, {1, 10}, {3, 20}, {5, 30}},
         {"RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo4", "RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo7",
          "RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo16"},
         {"RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo10", "RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo21"}},
        // The simplified regime needs box 74 or 75.
        {2012, {{83, 5}, {740, 10}}, {}, {"RegSimplificado"}},
        {2012, {{75, 5}}, {"RegSimplificado/ResRegimenSimplificado", "RegSimplificado/IvaDevengado/SumaCuotasAgric"},
         {"RegSimplificado/IvaDeducible", "RegSimplificado/Actividad"}},
        {2010, {{96, 5}}, {"ResLiquidaciones/PerNoRegGrupos/TotDevIVA_SP_RegDevMensual"}, {}},
        {2010, {{109, 5}}, {"OpEspecificas/AdqIntracomunitariasExentas"}, {"VolOperaciones"}},
        {2012, {{108, 5}}, {"VolOperaciones/TotalVolOp"}, {"VolOperaciones/OpRegGeneral"}},
    };
    for (const auto& k : casos) {
        RegistroModelo390 r = Vacio(k.ejercicio, tpJuridica);
        for (auto [n, v] : k.importes)
            r.Importes[size_t(n)] = v;
        QString error;
        // The year picks the generator: one function writes 2010 and 2011, the other 2012 and
        // later.
        const QMultiMap<QString, QString> m = Leer(k.ejercicio >= 2012 ? DocumentoXMLModelo390_2012(r)
                                                                        : DocumentoXMLModelo390_2010(r),
                                                   &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // The year and the path are added to the message because all cases share this one test and
        // the line number alone would not tell them apart.
        for (const char* e : k.presentes)
            EXPECT_TRUE(m.contains(e)) << k.ejercicio << " " << e;
        for (const char* e : k.ausentes)
            EXPECT_FALSE(m.contains(e)) << k.ejercicio << " " << e;
    }
}

TEST_F(Modelo390_2010, ModulesKeepTheirPositionAndAmountsTheirSign) {
    RegistroModelo390 r = Vacio(2012, tpJuridica);
    // Box 74 is there only to bring in the simplified regime, without which no module would be
    // written. For module k the units are Numeros[5 + k] and the amount is box 732 + k: module 3
    // uses Numeros[8] and box 735, module 7 uses Numeros[12] and box 739.
    Importes(r, {{74, 1}, {733, 10}, {735, 30}, {739, -0.5}});
    r.Textos[73] = "6531";
    r.Numeros[8] = 3;   // module 3
    r.Numeros[12] = 1;  // module 7
    r.Numeros[6] = 0;   // module 1: its box alone is not written
    // Module 2 has an amount but no units in Numeros[7], so like module 1 it must not appear, and
    // the modules after it must keep their own numbers.
    r.Importes[734] = 1234.5;
    QString error;
    const QMultiMap<QString, QString> m = Leer(DocumentoXMLModelo390_2012(r), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // QMultiMap gives the values of a key with the latest inserted first, so 7 before 3 fits a
    // document that has module 3 first. The amounts follow the same order, which keeps -0.50 with
    // module 7 and 30.00 with module 3.
    EXPECT_EQ(m.values("RegSimplificado/Actividad/Modulo/NumModulo"), (QStringList{"7", "3"}));
    EXPECT_EQ(m.values("RegSimplificado/Actividad/Modulo/Importe"), (QStringList{"-0.50", "30.00"}));
    EXPECT_FALSE(m.values("RegSimplificado/Actividad/Modulo/Importe").contains("1234.50"));
}

// --- Writing the files -------------------------------------------------------------

class Kit390_2010 : public Kit390 {
protected:
    // The name carries no extension: the generator adds ".XML" to it, unlike the web form's file,
    // whose name is given whole. The folder and the name are simply joined, so the folder must end
    // in a slash.
    RegistroModelo390 Registro2010(M390::TiposdeProceso tipo) const {
        RegistroModelo390 r = Modelo390_2010::Completo2010();
        r.TipodeProceso = tipo;
        r.RutaFichero = Salida();
        r.NombreFichero = "390_12_2010";
        return r;
    }
};

TEST_F(Kit390_2010, ThePresentationFileIsValidatedWhereItIsKept) {
    // The kit has to be in place before the generator runs. A fatal failure inside a helper only
    // leaves that helper, so this macro is what makes the test stop as well.
    ASSERT_NO_FATAL_FAILURE(Kit(2010, "bien"));
    RegistroModelo390 r = Registro2010(M390::tpInternet);
    GenerarModelo390_2010(r);
    EXPECT_TRUE(r.Listado) << ErroresModelo390(r).join('\n').toStdString();
    EsperarComoPatron(Salida() + "390_12_2010.XML", "modelo390_2010.xml");
    const QStringList a = Argumentos();
    // Checked under its name in the working folder before it is presented.
    EXPECT_TRUE(a.value(1).startsWith("/E:" + QDir::toNativeSeparators(CarpetaTrabajoAEAT() + "/")))
        << a.value(1).toStdString();
    EXPECT_TRUE(a.value(1).endsWith("/390_12_2010.XML")) << a.value(1).toStdString();
    // The presentation folder must hold the document and nothing else, so no leftovers of the kit
    // run may end up there.
    EXPECT_EQ(QDir(Salida()).entryList(QDir::Files), QStringList{"390_12_2010.XML"});
    EXPECT_EQ(a.last(), "/V:S");
}

TEST_F(Kit390_2010, ThePrintIsMadeFromADocumentInTheWorkingFolder) {
    ASSERT_NO_FATAL_FAILURE(Kit(2010, "bien"));
    RegistroModelo390 r = Registro2010(M390::tpListado);
    r.HojaAdicional = true;
    GenerarModelo390_2010(r);
    EXPECT_TRUE(r.Listado);
    // For a print the document is only a means: it stays in the working folder and must not show
    // up where presentation files are kept.
    EXPECT_FALSE(QFile::exists(Salida() + "390_12_2010.XML"));
    EXPECT_TRUE(QFile::exists(RutaXMLKit390(CarpetaTrabajoAEAT(), "390_12_2010")));
    EXPECT_TRUE(QFile::exists(PDFKit390() + ".PDF"));
    EXPECT_TRUE(Argumentos().contains("/C:S"));
}

TEST_F(Kit390_2010, TheKitsErrorsComeBackAndTheDocumentGoes) {
    ASSERT_NO_FATAL_FAILURE(Kit(2010, "errores"));
    RegistroModelo390 r = Registro2010(M390::tpInternet);
    GenerarModelo390_2010(r);
    EXPECT_FALSE(r.Listado);
    EXPECT_EQ(r.NumeroErrores, 5);
    EXPECT_EQ(r.Errores[1], "NIF incorrecto");
    // A document the kit rejects must not remain in the output folder, where it could be taken for
    // one ready to present.
    EXPECT_FALSE(QFile::exists(Salida() + "390_12_2010.XML"));
}

TEST_F(Kit390_2010, AMissingKitWritesNothing) {
    platform::DialogosGuion dialogos;
    // Sets the answer "no" for the question asked during the run. The object is created before the
    // generator is called so that it is there to answer.
    dialogos.responder({false});
    RegistroModelo390 r = Registro2010(M390::tpInternet);
    // No kit is set up in this test, and the year is moved to 2011. The file name still says 2010
    // because it comes from the record and not from the year.
    r.Ejercicio = 2011;
    GenerarModelo390_2010(r);
    EXPECT_FALSE(r.Listado);
    EXPECT_EQ(r.NumeroErrores, 1);
    EXPECT_FALSE(QFile::exists(Salida() + "390_12_2010.XML"));
    // Goes further than the check on the name: no file of any kind may be left behind.
    EXPECT_TRUE(QDir(Salida()).isEmpty());
}

TEST_F(Modelo390_2010, TheWebFormsFileIsWrittenUnderItsOwnName) {
    RegistroModelo390 r = Completo2012();
    r.RutaFichero = Salida();
    // This path runs no kit and uses the name as it is, extension included.
    r.NombreFichero = "390_12_2012.XML";
    GenerarXMLModelo390_2012(r);
    EXPECT_TRUE(r.Listado);
    EsperarComoPatron(Salida() + "390_12_2012.XML", "modelo390_2012.xml");
    EXPECT_EQ(r.NumeroErrores, 0);
}

TEST_F(Modelo390_2010, AFileThatCannotBeWrittenIsToldAndNotMade) {
    platform::DialogosGuion dialogos;
    RegistroModelo390 r = Completo2012();
    // A folder that does not exist makes the opening of the file fail, whatever the rights of the
    // user running the test.
    r.RutaFichero = Salida() + "no/existe/";
    r.NombreFichero = "390_12_2012.XML";
    GenerarXMLModelo390_2012(r);
    EXPECT_FALSE(r.Listado);
    // The recorded warning joins the title and the text with a vertical bar, and comparing the
    // whole list also proves that it was shown just once.
    EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8(
                                     "Se ha producido un error en la creación del fichero XML|Revise la ruta de creación del fichero")});
}

} // namespace
