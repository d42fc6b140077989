// Return 390 of the designs 2004 to 2009: each design's document byte for
// byte against a golden file typed from its element tree, every box of
// each design read back from the element it belongs in, the groups of
// the designs that came and went, the initialisers, and the generators
// running the fake kit of the year over the written document.

#include "output/Modelo390_2004.h"
#include "output/tests/AyudaModelo390.h"

#include <map>
#include <vector>

namespace {

using namespace pruebas;
using namespace ModelosPDF_XML;
namespace M390 = ModelosPDF_XML;

// The values of a path in document order.
QStringList Valores(const QMultiMap<QString, QString>& m, const QString& ruta) {
    // QMultiMap gives the values of a key with the last inserted first, so they are turned round.
    // The order matters where an element repeats, as the modules and the pro-rata rows do.
    QStringList l = m.values(ruta);
    std::reverse(l.begin(), l.end());
    return l;
}

QMultiMap<QString, QString> LeerBien(const QByteArray& xml) {
    // Uses EXPECT and not ASSERT because the function returns a value, and a fatal assertion is
    // only allowed in functions that return void. After a parse error the caller goes on with
    // whatever was read.
    QString error;
    const QMultiMap<QString, QString> m = Leer(xml, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return m;
}

// Sets the listed texts and leaves the others as the initialiser made them, so it must come after
// it. If an index is repeated, the last one stays.
void PonerTextos(RegistroModelo390& r, std::initializer_list<std::pair<int, const char*>> textos) {
    for (auto [n, t] : textos)
        r.Textos[size_t(n)] = QString::fromUtf8(t);
}
void PonerImportes(RegistroModelo390& r, std::initializer_list<std::pair<int, double>> importes) {
    for (auto [n, v] : importes)
        r.Importes[size_t(n)] = v;
}
void PonerNumeros(RegistroModelo390& r, std::initializer_list<std::pair<int, double>> numeros) {
    for (auto [n, v] : numeros)
        r.Numeros[size_t(n)] = v;
}

// Gives the taxpayer and the representative the same address by chained assignment; only the
// taxpayer gets a telephone here. The postal code is a number, so Barcelona's 08001 is held as
// 8001.
void Domicilio(RegistroModelo390& r) {
    r.TipoVia = r.TipoViaRep = "CL";
    r.Direccion = r.DireccionRep = "Mayor";
    r.Numero = r.NumeroRep = "5";
    r.Escalera = r.EscaleraRep = "A";
    r.Piso = r.PisoRep = "2";
    r.Puerta = r.PuertaRep = "1";
    r.CodigoPostal = r.CodigoPostalRep = 8001;
    r.Poblacion = r.PoblacionRep = "Barcelona";
    r.Telefono = "934567890";
}

// --- The records of the golden files --------------------------------------------

RegistroModelo390 Persona2004() {
    RegistroModelo390 r;
    // The initialiser comes first because it clears boxes, texts and messages; run later, it would
    // wipe what is set below.
    InicializarRegistroModelo390_2004(r);
    r.Ejercicio = 2004;
    r.Administracion = 8012;
    r.NIF = "12345678z";
    // Both surnames go in one field, with a digit at the end on purpose: the designs before 2006
    // keep it and those from 2006 on drop it.
    r.RazonSocial = "Garcia Perez2";
    r.Nombre = "Juan";
    Domicilio(r);
    r.NIFRep = "12345678Z";
    r.NombreRep = "Garcia Perez, Juan";
    r.FechaEmision = 20050130;
    // The heading A6521 carries a letter, which the 2004 design writes as it stands and the later
    // ones remove.
    PonerTextos(r, {{1, "*"},      {2, "*"},       {3, "390123"}, {4, "Comercio & reparación"},
                    {10, "1"},     {16, "A6521"},  {5, "Taller"}, {11, "2"},
                    {17, "691.15"}, {22, "*"},     {23, "87654321x"}, {24, "Lopez Ruiz Maria"},
                    {73, "A6521"}, {77, "01"},     {46, "Comercio"}, {55, "52"},
                    {64, "G"},     {47, "Taller"}});
    // Totals are typed, not worked out by this builder, so a change has to be carried through by
    // hand: 64 is 128 + 5 - 10 = 123, 65 is 472 - 123 = 349, and 84 is 349 + 200 = 549, which 95
    // and 97 share as 400 + 149.
    PonerImportes(r, {{1, 1000},  {2, 40},    {5, 2000},  {6, 320},   {13, 500},  {14, 80},   {28, 16},
                      {31, -20},  {32, -3.2}, {33, 3500}, {34, 456},  {47, 472},  {48, 800},  {49, 128},
                      {61, 5},    {62, -10},  {64, 123},  {65, 349},  {74, 200},  {79, 200},  {83, 200},
                      {533, 10},  {534, 20},  {535, 5},   {540, 60},  {545, 60},  {585, 1000}, {590, 7},
                      {84, 549},  {86, 549},  {95, 400},  {97, 149},  {99, 3500}, {226, 10},  {108, 3560},
                      {109, 70},  {110, 50},  {115, 3000}, {116, 2500}});
    // Box 535 has no units: its module is not written.
    PonerNumeros(r, {{6, 1}, {7, 2}, {20, 1.5}, {42, 0.02}, {47, 83}});
    return r;
}

RegistroModelo390 Comunidad2005() {
    RegistroModelo390 r;
    InicializarRegistroModelo390_2005(r);
    r.Ejercicio = 2005;
    r.Administracion = 8012;
    r.TipodeEmpresa = tpComunidad;
    r.NIF = "E12345674";
    r.RazonSocial = "Hermanos Garcia 2 CB";
    Domicilio(r);
    r.NIFRep = "87654321X";
    r.NombreRep = "Lopez Ruiz Maria";
    r.FechaEmision = 20060215;
    // Text 74 is the heading of the second activity and has no digit or point in it, so from 2005
    // on there is nothing left of it to write as a heading.
    PonerTextos(r, {{4, "Comercio & reparación"}, {10, "1"}, {16, "A6521"}, {5, "Taller"}, {11, "2"},
                    {17, "691.15"}, {6, "Varios"}, {73, "A6521"}, {74, "Servicios"}});
    // The result of 149.5 in box 605 is 200 - 50.5, and box 92 is the 60 per cent of it that
    // number 1 assigns to the common territory: 149.5 x 0.60 = 89.7.
    PonerImportes(r, {{52, 300}, {53, 48},   {63, 2.5}, {64, 50.5}, {65, -50.5}, {74, 200}, {79, 200},
                      {83, 200}, {533, 10},  {534, 20}, {540, 60},  {545, 60},   {605, 149.5}, {92, 89.7},
                      {94, 89.7}, {112, 12}});
    // Numbers 1 and 5 are percentages that add up to 100. Number 19 holds the units of the seventh
    // module of the second activity, whose amount, box 552, stays empty.
    PonerNumeros(r, {{6, 1}, {7, 2}, {20, 1.5}, {19, 0.5}, {1, 60}, {5, 40}});
    return r;
}

RegistroModelo390 Sociedad2007() {
    RegistroModelo390 r;
    // The exercise is 2007 but the initialiser is that of 2006, because one design serves both
    // years.
    InicializarRegistroModelo390_2006(r);
    r.Ejercicio = 2007;
    r.Administracion = 28600;
    r.TipodeEmpresa = tpJuridica;
    r.NIF = "B12345674";
    r.RazonSocial = "Talleres Garcia 2000 SL";
    r.TipoVia = "AV";
    r.Direccion = "Diagonal 123";
    r.Numero = "12 B";
    r.CodigoPostal = 28001;
    r.Poblacion = "Madrid";
    r.Telefono = "912345678";
    // A legal person has no representative of its own kind.
    r.NIFRep = "B12345674";
    r.NombreRep = "Talleres Garcia 2000 SL";
    PonerTextos(r, {{1, "*"}, {4, "Fabricacion"}, {10, "3"}, {25, "Perez Ana"}, {28, "Ruiz Luis 3"},
                    {29, "00000000t"}, {30, "Notaria 1"}, {46, "Fabricacion"}, {55, "281"}, {64, "E"}});
    r.Fechas[2] = 20070305;
    // Box 47 is 7 + 2 - 3.2 + 0.18 - 0.1 = 5.88, and 86 takes off the 1 of box 85. The volume in
    // 108 is 160 + 20 + 50 + 12 + 10 + 5 = 257: the 10 of box 226 is left out of it, since this
    // design has no element for that box.
    PonerImportes(r, {{9, 100},  {10, 7},    {21, 50},  {22, 2},  {31, -20}, {32, -3.2}, {41, 10},
                      {42, 0.18}, {46, -0.1}, {47, 5.88}, {65, 5.88}, {84, 5.88}, {85, 1},   {86, 4.88},
                      {96, 3},   {98, 4.88}, {99, 160}, {103, 20}, {110, 50}, {112, 12}, {102, 10},
                      {107, 5},  {108, 257}, {226, 10}, {111, 8}, {115, 900}, {116, 800}});
    PonerNumeros(r, {{47, 89}});
    return r;
}

RegistroModelo390 Persona2008() {
    RegistroModelo390 r;
    InicializarRegistroModelo390_2008(r);
    r.Ejercicio = 2008;
    // Filled although the 2008 design has no element for the administration, so the golden file
    // also shows that it is left out.
    r.Administracion = 8012;
    r.NIF = "12345678Z";
    r.RazonSocial = "Garcia Perez2";
    // From 2008 on the taxpayer's own address is not written, but the representative's is, so both
    // halves of this call still matter.
    Domicilio(r);
    r.NIFRep = "12345678Z";
    r.NombreRep = "Garcia Perez2";
    r.FechaEmision = 20091202;
    // Text 46 names the first pro-rata activity and text 48 the third; the second row is left
    // empty between them.
    PonerTextos(r, {{1, "*"},  {2, "*"},  {3, "390123"}, {85, "*"}, {88, "7/08"}, {87, "*"},
                    {82, "*"}, {84, "B12345674"}, {4, "Comercio & reparación"}, {10, "1"}, {16, "6521"},
                    {46, "Comercio"}, {48, "Alquiler"}});
    // Box 64 is 128 + 16 + 6.4 + 3 = 153.4 and 65 is 327 - 153.4 = 173.6. Boxes 519 and 606 are
    // the two amounts of the third pro-rata row in this design, 600 of 700, which gives the 85.71
    // of number 49.
    PonerImportes(r, {{5, 2000},  {6, 320},  {502, 100}, {503, 7},   {47, 327},  {48, 800},  {49, 128},
                      {512, 100}, {513, 16}, {520, 40},  {521, 6.4}, {522, 3},   {64, 153.4}, {65, 173.6},
                      {523, 9},   {115, 3000}, {116, 2500}, {519, 700}, {606, 600}});
    PonerNumeros(r, {{47, 83}, {49, 85.71}});
    return r;
}

RegistroModelo390 Sociedad2009() {
    RegistroModelo390 r;
    InicializarRegistroModelo390_2009(r);
    r.Ejercicio = 2009;
    r.TipodeEmpresa = tpJuridica;
    r.NIF = "B12345674";
    // Brackets and an ampersand in the name, and brackets again in text 88, put the handling of
    // XML's special characters into the golden file.
    r.RazonSocial = "Talleres <Garcia> & Hijos SL";
    r.Telefono = "912345678";
    r.Poblacion = "Madrid";
    r.FechaEmision = 20100129;
    PonerTextos(r, {{1, "*"},  {85, "*"}, {88, "1<2>"}, {86, "*"}, {83, "*"}, {89, "*"},
                    {4, "Fabricacion"}, {10, "3"}, {16, "31"}, {22, "*"}, {25, "Perez Ana"},
                    {26, "00000000t"}, {27, "Notaria 2"}, {28, "Ruiz Luis"}, {29, "11111111h"},
                    {73, "653.2"}, {46, "Fabricacion"}, {55, "281"}, {64, "G"}, {50, "Alquiler"}});
    r.Fechas[2] = 20091201;
    // The rates add up to the totals: 200 + 600 = 800 in box 48 and 8 + 96 = 104 in 49. Box 304 is
    // the amount of the second module, and 534, which held it in earlier designs, is now the fifth
    // pro-rata row: 200 of 300, the 66.67 of number 51.
    PonerImportes(r, {{1, 1000}, {2, 40},   {35, 100}, {36, 0.5}, {43, -5},  {47, 40.5}, {190, 200},
                      {191, 8},  {194, 600}, {195, 96}, {48, 800}, {49, 104}, {222, 100}, {223, 7},
                      {58, 100}, {59, 7},    {64, 111}, {65, -70.5}, {74, 26}, {80, 1},   {82, 1},
                      {83, 25},  {304, 30},  {541, 4},  {542, 26}, {544, 6},  {86, -45.5}, {96, 100},
                      {524, 15}, {99, 1100}, {227, 30}, {228, 20}, {108, 1150}, {231, 40}, {232, 33},
                      {523, 9},  {115, 900}, {116, 800}, {609, 300}, {534, 200}});
    PonerNumeros(r, {{7, 3}, {21, 20}, {47, 89}, {51, 66.67}});
    return r;
}

// Registro is a function and not a record, so each use builds a new one. Diseno is the layout,
// which may differ from the record's exercise, as in Sociedad2007.
struct TPatron {
    RegistroModelo390 (*Registro)();
    int Diseno;
    const char* Fichero;
};
const TPatron kPatrones[] = {
    {Persona2004, 2004, "modelo390_2004.xml"},   {Comunidad2005, 2005, "modelo390_2005.xml"},
    {Sociedad2007, 2006, "modelo390_2007.xml"},  {Persona2008, 2008, "modelo390_2008.xml"},
    {Sociedad2009, 2009, "modelo390_2009.xml"},
};

TEST(Modelo390Kit, EachDesignsDocumentIsItsGoldenFile) {
    for (const TPatron& p : kPatrones) {
        const QByteArray escrito = DocumentoXMLModelo390Kit(p.Registro(), p.Diseno);
        const QByteArray esperado = Patron(p.Fichero);
        // An empty golden file stops the test with its name instead of reporting a difference from
        // the first byte.
        ASSERT_FALSE(esperado.isEmpty()) << p.Fichero;
        // The comparison is of raw bytes, so line ends and the spelling of empty elements count;
        // Diferencia only serves to make the failure readable.
        EXPECT_EQ(escrito, esperado) << p.Fichero << ": " << Diferencia(escrito, esperado).toStdString();
        // Well-formed, its root the design's.
        const QMultiMap<QString, QString> m = LeerBien(escrito);
        EXPECT_EQ(m.value("IdDoc/CodModelo"), "390") << p.Fichero;
    }
}

// --- Every box in its element --------------------------------------------------------

// A number N is written as -N in these tables; a box as itself.
using TTabla = std::map<QString, std::vector<int>>;

// Both ends are included: Rango(585, 589) gives five boxes. A negative paso counts down to b, and
// zero is not allowed, since the loop would not move.
std::vector<int> Rango(int a, int b, int paso = 1) {
    std::vector<int> v;
    for (int n = a; paso > 0 ? n <= b : n >= b; n += paso)
        v.push_back(n);
    return v;
}
// Returns the indexes with their sign turned, Numeros(47, 49) being -47, -48, -49. The sign can
// tell the two kinds apart because neither boxes nor numbers use index 0 in these tables.
std::vector<int> Numeros(int a, int b) {
    std::vector<int> v;
    for (int n = a; n <= b; ++n)
        v.push_back(-n);
    return v;
}
// Joins the parts in the order given, which has to be the order of the document, because the lists
// are compared element by element.
std::vector<int> Unir(std::initializer_list<std::vector<int>> partes) {
    std::vector<int> v;
    for (const auto& p : partes)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// The boxes of 2004 (and 2005) as the element tree places them.
TTabla Tabla2004() {
    const QString bc = "RegGeneral/BaseImponibleyCuota/";
    const QString de = "RegGeneral/Deducciones/";
    const QString ac = "RegSimplificado/Actividad/";
    const QString ag = "RegSimplificado/ActAgricGanadForest/";
    TTabla t;
    // Fills the two leaves of one rate: par on Tipo4 with 1 and 2 sets Tipo4/BI to box 1 and
    // Tipo4/Cuota to box 2. It holds t by reference, so it writes straight into the table that is
    // returned.
    auto par = [&](const QString& ruta, int base, int cuota) {
        t[ruta + "/BI"] = {base};
        t[ruta + "/Cuota"] = {cuota};
    };
    par(bc + "RegOrdinario/Tipo4", 1, 2);
    par(bc + "RegOrdinario/Tipo7", 3, 4);
    par(bc + "RegOrdinario/Tipo16", 5, 6);
    par(bc + "RegBienesUsados/Tipo4", 7, 8);
    par(bc + "RegBienesUsados/Tipo7", 9, 10);
    par(bc + "RegBienesUsados/Tipo16", 11, 12);
    par(bc + "RegAgViajes/Tipo16", 13, 14);
    par(bc + "AdqIntracomBienes/Tipo4", 21, 22);
    par(bc + "AdqIntracomBienes/Tipo7", 23, 24);
    par(bc + "AdqIntracomBienes/Tipo16", 25, 26);
    par(bc + "IVAdevengadoInversionSP/TipoX", 27, 28);
    par(bc + "ModBasesyCuotas/TipoX", 29, 30);
    par(bc + "ModBasesyCuotasQuiebrasSuspensiones/TipoX", 31, 32);
    par(bc + "TotalBasesyCuotasIVA/TipoX", 33, 34);
    par(bc + "RecargoEquivalencia/Tipo05", 35, 36);
    par(bc + "RecargoEquivalencia/Tipo1", 37, 38);
    par(bc + "RecargoEquivalencia/Tipo4", 39, 40);
    par(bc + "RecargoEquivalencia/Tipo175", 41, 42);
    par(bc + "ModRecargoEquivalencia/TipoX", 43, 44);
    par(bc + "ModRecargoEquivalenciaQuiebrasySuspensiones/TipoX", 45, 46);
    t[bc + "TotalCuotasIVA"] = {47};
    // In this design the deductions have only a total; the table of 2009 adds the rates beside
    // these entries.
    par(de + "OpInterioresBienesServiciosCorrientes/Total", 48, 49);
    par(de + "OpInterioresBienesInversion/Total", 50, 51);
    par(de + "ImportacionesBienesCorrientes/Total", 52, 53);
    par(de + "ImportacionesBienesInversion/Total", 54, 55);
    par(de + "AdqIntracomunitariasBienesCorrientes/Total", 56, 57);
    par(de + "AdqIntracomunitariasBienesInversion/Total", 58, 59);
    par(de + "ComRegAgricGanadPesca/TipoX", 60, 61);
    t[de + "RectifDeducciones"] = {62};
    t[de + "RegularizInversiones"] = {63};
    t[de + "SumDeducciones"] = {64};
    t["RegGeneral/ResRegGeneral"] = {65};
    // Four activities with seven modules each, 28 values under one path. Unit k of an activity
    // goes with amount k of the next line: number 6 with box 533, number 13 with box 546.
    t[ac + "Modulo/Unidades"] = Unir({Numeros(6, 12), Numeros(13, 19), Numeros(24, 30), Numeros(33, 39)});
    t[ac + "Modulo/Importe"] = Unir({Rango(533, 539), Rango(546, 552), Rango(559, 565), Rango(572, 578)});
    // The boxes of one activity lie 13 after those of the one before: 540, 553, 566, 579.
    t[ac + "CuotaDevengada"] = {540, 553, 566, 579};
    t[ac + "CuotaSoportada"] = {541, 554, 567, 580};
    // The numbers do not advance in even steps, so they are listed one by one and not given as a
    // range.
    t[ac + "IndiceCorrector"] = {-20, -22, -31, -40};
    t[ac + "Resultado"] = {542, 555, 568, 581};
    t[ac + "PorcCuotaMinima"] = {-21, -23, -32, -41};
    t[ac + "DevCuotaSopOtrosPaises"] = {543, 556, 569, 582};
    t[ac + "CuotaMinima"] = {544, 557, 570, 583};
    t[ac + "CuotaRegSimplificado"] = {545, 558, 571, 584};
    // Five farming activities, one box each: row k takes 585 + k, number 42 + k, 590 + k, 595 + k
    // and 600 + k, counting k from 0.
    t[ag + "VolIngresos"] = Rango(585, 589);
    t[ag + "IndCuota"] = Numeros(42, 46);
    t[ag + "CuotaDevengada"] = Rango(590, 594);
    t[ag + "CuotasSoportadas"] = Rango(595, 599);
    t[ag + "CuotaRegSimplificado"] = Rango(600, 604);
    const char* devengado[] = {"SumaCuotasNoAgric", "SumaCuotasAgric", "AdqIntracomunitarias",
                               "InversionSujetoPasivo", "EntregasActivosFijos", "TotalCuota"};
    // Relies on the array being in the order of the boxes: SumaCuotasNoAgric is 74 and TotalCuota,
    // the sixth, is 79.
    for (int k = 0; k < 6; ++k)
        t[QStringLiteral("RegSimplificado/IvaDevengado/") + devengado[k]] = {74 + k};
    t["RegSimplificado/IvaDeducible/IVASoportadoAdqActivosFijos"] = {80};
    t["RegSimplificado/IvaDeducible/RegBienesInversion"] = {81};
    t["RegSimplificado/IvaDeducible/SumaDeducciones"] = {82};
    t["RegSimplificado/ResRegimenSimplificado"] = {83};
    t["LiqAnual/SumResultados"] = {84};
    t["LiqAnual/CompCuotasEjercicioAnterior"] = {85};
    t["LiqAnual/ResLiquidacion"] = {86};
    const char* admones[] = {"Comun", "Alava", "Guipuzcoa", "Vizcaya", "Navarra"};
    // These leaves come from Numeros, hence the minus: Comun is number 1 and Navarra number 5.
    for (int k = 0; k < 5; ++k)
        t[QStringLiteral("Administraciones/") + admones[k]] = {-(k + 1)};
    t["Administraciones/SumResultados"] = {605};
    t["Administraciones/ResTerrComun"] = {92};
    t["Administraciones/ComCuotasEjercicioAnteriorTerrComun"] = {93};
    t["Administraciones/ResLiqAnualTerrComun"] = {94};
    t["ResLiquidaciones/TotIngresosIVA"] = {95};
    t["ResLiquidaciones/TotDevIVA_SP_RegExpyOPEconom"] = {96};
    t["ResLiquidaciones/ImporteACompensarUltimoPeriodo"] = {97};
    t["ResLiquidaciones/ImporteADevolverUltimoPeriodo"] = {98};
    const std::pair<const char*, int> volumen[] = {
        {"OpRegGeneral", 99}, {"OpRegSimplificado", 100}, {"OpRegEspAgricPescGanad", 101}, {"OpRegOrd", 226},
        {"OpRegEspBienesUsados", 227}, {"OpRegEspAgViajes", 228}, {"OpRegEspRecEquivalencia", 102},
        {"EntregasIntracomunitariasExentas", 103}, {"ExportacionesExentasConDrchoDeduccion", 104},
        {"OpExentasSinDrchoDeduccion", 105}, {"EntregasBienesInmuebles", 106}, {"EntregasBienesInversion", 107},
        {"TotalVolOp", 108}};
    // The order of the pairs is free here, because each leaf has a single box and the map sorts
    // its paths.
    for (auto [e, n] : volumen)
        t[QStringLiteral("VolOperaciones/") + e] = {n};
    const std::pair<const char*, int> especificas[] = {
        {"AdqInterioresExentas", 230}, {"AdqIntracomunitariasExentas", 109}, {"ImportacionesExentas", 231},
        {"BasesIVASoportadoNoDeducible", 232}, {"OpNoSujetas", 110}, {"OpSujetas", 111},
        {"EntregasBienesInstalacionOtrosEM", 112}, {"EntregasInteriores", 113}};
    for (auto [e, n] : especificas)
        t[QStringLiteral("OpEspecificas/") + e] = {n};
    // Nine rows. The first uses 115 and 116; from there base and deductible part alternate, 517
    // with 518 up to 531 with 532, next to numbers 47 to 55.
    t["Prorratas/Pro/ImpOper"] = {115, 517, 519, 521, 523, 525, 527, 529, 531};
    t["Prorratas/Pro/ImpOperConDrchoDed"] = {116, 518, 520, 522, 524, 526, 528, 530, 532};
    t["Prorratas/Pro/Porc"] = Numeros(47, 55);
    return t;
}

// 2006 and 2007: the insolvency groups renamed; operations not subject and
// goods installed elsewhere in the volume of operations, no ordinary regime.
TTabla Tabla2006() {
    // Takes over the table of 2004 and changes only what differs, so a correction made there
    // reaches the later designs too.
    TTabla t = Tabla2004();
    const QString bc = "RegGeneral/BaseImponibleyCuota/";
    for (const char* hoja : {"/BI", "/Cuota"}) {
        // The boxes are copied to the new name before the old one is erased. std::map does not
        // move its elements on insertion, so reading the old entry while creating the new one is
        // sound.
        t[bc + "ModBasesyCuotasConcursoAcreedores/TipoX" + hoja] = t[bc + "ModBasesyCuotasQuiebrasSuspensiones/TipoX" + hoja];
        t.erase(bc + "ModBasesyCuotasQuiebrasSuspensiones/TipoX" + hoja);
        t[bc + "ModRecargoEquivalenciaConcursoAcreedores/TipoX" + hoja] =
            t[bc + "ModRecargoEquivalenciaQuiebrasySuspensiones/TipoX" + hoja];
        t.erase(bc + "ModRecargoEquivalenciaQuiebrasySuspensiones/TipoX" + hoja);
    }
    // A leaf that the design lacks must leave the table, or the test would expect a value that the
    // document does not have.
    t.erase("VolOperaciones/OpRegOrd");
    t.erase("OpEspecificas/OpNoSujetas");
    t.erase("OpEspecificas/EntregasBienesInstalacionOtrosEM");
    // Box 110 keeps its number and changes group; the entry under OpEspecificas had to go as well,
    // or it would be expected twice.
    t["VolOperaciones/OpNoSujetas"] = {110};
    t["VolOperaciones/EntregasBienesInstalacionOtrosEM"] = {112};
    return t;
}

// 2008: the intra-group operations, the final pro-rata regularisation, the
// reverse charge of services, and pro-rata rows 3 to 5 on other boxes.
TTabla Tabla2008() {
    TTabla t = Tabla2006();
    const QString bc = "RegGeneral/BaseImponibleyCuota/OpIntragrupo/";
    const QString de = "RegGeneral/Deducciones/";
    // Base and quota alternate from 500 to 505 over the three rates, and none of these boxes
    // appears in the table of 2006.
    t[bc + "Tipo4/BI"] = {500};
    t[bc + "Tipo4/Cuota"] = {501};
    t[bc + "Tipo7/BI"] = {502};
    t[bc + "Tipo7/Cuota"] = {503};
    t[bc + "Tipo16/BI"] = {504};
    t[bc + "Tipo16/Cuota"] = {505};
    t[de + "OpIntragrupoCorrientes/Total/BI"] = {512};
    t[de + "OpIntragrupoCorrientes/Total/Cuota"] = {513};
    t[de + "OpIntragrupoBienesInversion/Total/BI"] = {520};
    t[de + "OpIntragrupoBienesInversion/Total/Cuota"] = {521};
    t[de + "RegularizPorcProrrata"] = {522};
    t["OpEspecificas/ServInversionSP"] = {523};
    // Boxes 520 to 523 now belong to the entries above, so the rows that used them are paired
    // anew: the third is 519 with 606, the fourth 607 with 608, the fifth 609 with 524. From the
    // sixth, 525 with 526, the pairs are as before.
    t["Prorratas/Pro/ImpOper"] = {115, 517, 519, 607, 609, 525, 527, 529, 531};
    t["Prorratas/Pro/ImpOperConDrchoDed"] = {116, 518, 606, 608, 524, 526, 528, 530, 532};
    return t;
}

// 2009: deductions by rate, box 304 for the second module of the first
// activity, the settlements of the periods as a group, five pro-rata rows.
TTabla Tabla2009() {
    TTabla t = Tabla2008();
    const QString de = "RegGeneral/Deducciones/";
    // The number is the first of the six boxes of a group, two for each of three rates. The totals
    // inherited from the earlier tables stay in place.
    const std::pair<const char*, int> grupos[] = {
        {"OpInterioresBienesServiciosCorrientes", 190}, {"OpIntragrupoCorrientes", 506},
        {"OpInterioresBienesInversion", 196},           {"OpIntragrupoBienesInversion", 514},
        {"ImportacionesBienesCorrientes", 202},         {"ImportacionesBienesInversion", 208},
        {"AdqIntracomunitariasBienesCorrientes", 214},  {"AdqIntracomunitariasBienesInversion", 220}};
    for (auto [g, b] : grupos) {
        int k = 0;
        for (const char* tipo : {"Tipo4", "Tipo7", "Tipo16"}) {
            // For the group that starts at 190, Tipo4 takes 190 and 191, Tipo7 192 and 193, and
            // Tipo16 194 and 195.
            t[de + g + "/" + tipo + "/BI"] = {b + 2 * k};
            t[de + g + "/" + tipo + "/Cuota"] = {b + 2 * k + 1};
            ++k;
        }
    }
    // Index 1 is the second of the 28 amounts, box 534 until now. That box is needed below for the
    // fifth pro-rata row.
    t["RegSimplificado/Actividad/Modulo/Importe"][1] = 304;
    // The four leaves move one level down, so the old paths are removed before the new ones are
    // added; one of them also changes its name.
    for (const char* e : {"TotIngresosIVA", "TotDevIVA_SP_RegExpyOPEconom", "ImporteACompensarUltimoPeriodo",
                          "ImporteADevolverUltimoPeriodo"})
        t.erase(QStringLiteral("ResLiquidaciones/") + e);
    const QString pr = "ResLiquidaciones/PerNoRegGrupos/";
    t[pr + "TotIngresosIVA"] = {95};
    t[pr + "TotDevIVA_SP_RegDevMensual"] = {96};
    t[pr + "TotDevAdqElemTrans"] = {524};
    t[pr + "ImporteACompensarUltimoPeriodo"] = {97};
    t[pr + "ImporteADevolverUltimoPeriodo"] = {98};
    // The rows read downwards as pairs: 115 with 116, 527 with 528, 529 with 606, 607 with 608 and
    // 609 with 534. The percentages shrink to numbers 47 to 51 to match.
    t["Prorratas/Pro/ImpOper"] = {115, 527, 529, 607, 609};
    t["Prorratas/Pro/ImpOperConDrchoDed"] = {116, 528, 606, 608, 534};
    t["Prorratas/Pro/Porc"] = Numeros(47, 51);
    return t;
}

// Leaves that hold texts, marks and the identity, not boxes.
bool EsTexto(const QString& ruta) {
    // Whole groups are recognised by how the path begins. "Representante" has no slash after it so
    // that it covers both the natural and the legal person's group.
    for (const char* p : {"IdDoc/", "CodAdmon/", "DatIdent/", "Devengo/", "DatEstadisticos/", "Representante",
                          "FechaDecla/"})
        if (ruta.startsWith(QLatin1String(p)))
            return true;
    // These leaves sit among amounts, inside groups that the first loop must not exclude, so they
    // are known by how the path ends.
    for (const char* s : {"/Epigrafe", "/NumModulo", "/Codigo", "Pro/Actividad", "Pro/CNAE", "Pro/Tipo"})
        if (ruta.endsWith(QLatin1String(s)))
            return true;
    return false;
}

TEST(Modelo390Kit, EveryBoxIsInItsElement) {
    // Every box holds its own number and every number its own plus a half,
    // so that each group is written and each leaf says where it came from.
    RegistroModelo390 r;
    InicializarRegistroModelo390_2009(r);
    r.Ejercicio = 2009;
    // The loops begin at 1 and include the last index, so box 47 will read 47.00 and number 47
    // will read 47.50, which cannot be confused.
    for (int n = 1; n <= kImportes390; ++n)
        r.Importes[size_t(n)] = n;
    for (int n = 1; n <= kNumeros390; ++n)
        r.Numeros[size_t(n)] = n + 0.5;
    // A digit is used because the headings from 2005 on keep only digits and points; a letter
    // would leave them out. It is enough to have the groups that depend on a text written.
    for (int n = 1; n <= kTextos390; ++n)
        r.Textos[size_t(n)] = "1";
    const struct {
        int diseno;
        TTabla (*tabla)();
    } disenos[] = {{2004, Tabla2004}, {2005, Tabla2004}, {2006, Tabla2006}, {2008, Tabla2008}, {2009, Tabla2009}};
    // The same record goes through the five designs; only the exercise is changed to agree with
    // each one.
    for (const auto& d : disenos) {
        r.Ejercicio = d.diseno;
        const QMultiMap<QString, QString> m = LeerBien(DocumentoXMLModelo390Kit(r, d.diseno));
        const TTabla t = d.tabla();
        for (const auto& [ruta, casillas] : t) {
            QStringList esperado;
            // Turns the sign of the table back into a text: 65 becomes "65.00" and -20 becomes
            // "20.50".
            for (int c : casillas)
                esperado << (c > 0 ? QStringLiteral("%1.00").arg(c) : QStringLiteral("%1.50").arg(-c));
            EXPECT_EQ(Valores(m, ruta), esperado) << d.diseno << " " << ruta.toStdString();
        }
        // Nothing else carries an amount.
        for (auto i = m.begin(); i != m.end(); ++i)
            if (!i.value().isEmpty() && !EsTexto(i.key()))
                EXPECT_TRUE(t.count(i.key())) << d.diseno << " " << i.key().toStdString() << " = "
                                              << i.value().toStdString();
    }
}

// --- Groups that came and went -----------------------------------------------------

TEST(Modelo390Kit, TheGroupsOfEachDesign) {
    // One record serves all the designs, so a group that appears or disappears does so because of
    // the design and not of the data.
    RegistroModelo390 r = Persona2004();
    PonerTextos(r, {{85, "*"}, {86, "*"}, {88, "5"}, {89, "*"}});
    const struct {
        int diseno;
        int ejercicio;
        const char* raiz;
        // Flags for the presence of each group; the telephone outside the address needs none of
        // its own, since it is expected exactly when the address is missing.
        bool codAdmon, domicilio, grupo, ultAutoliq, exportadores, devMensual;
    } casos[] = {
        {2004, 2004, "AEATIVA2004", true, true, false, false, true, false},
        {2005, 2005, "AEATIVA2005", true, true, false, false, true, false},
        {2006, 2006, "AEATIVA2006", true, true, false, false, true, false},
        {2006, 2007, "AEATIVA2007", true, true, false, false, true, false},
        {2008, 2008, "AEATIVA2008", false, false, true, false, true, false},
        {2009, 2009, "AEATIVA2009", false, false, true, true, false, true},
    };
    for (const auto& k : casos) {
        r.Ejercicio = k.ejercicio;
        const QByteArray xml = DocumentoXMLModelo390Kit(r, k.diseno);
        // The root is named after the exercise and not the design: design 2006 with exercise 2007
        // gives AEATIVA2007.
        EXPECT_TRUE(xml.contains("\r\n<" + QByteArray(k.raiz) + ">\r\n")) << k.raiz;
        const QMultiMap<QString, QString> m = LeerBien(xml);
        EXPECT_EQ(m.value("IdDoc/Ejercicio"), QString::number(k.ejercicio));
        EXPECT_EQ(m.contains("CodAdmon/CAdmon"), k.codAdmon) << k.raiz;
        EXPECT_EQ(m.contains("DatIdent/PersFisica/Domicilio"), k.domicilio) << k.raiz;
        EXPECT_EQ(m.contains("DatIdent/Telefono"), !k.domicilio) << k.raiz;
        EXPECT_TRUE(m.contains("RepresentanteFisica/Domicilio/Telefono")) << k.raiz;
        // The mark in text 85 is set for all the cases, so in the designs up to 2006 this also
        // shows that it is ignored there.
        EXPECT_EQ(m.contains("Devengo/RegGrupoEntidades/GrupoEntidades"), k.grupo) << k.raiz;
        EXPECT_EQ(m.contains("Devengo/RegGrupoEntidades/UltAutoliq_SI"), k.ultAutoliq) << k.raiz;
        EXPECT_EQ(m.contains("Devengo/RegExportadores"), k.exportadores) << k.raiz;
        EXPECT_EQ(m.contains("Devengo/RegDevMensual"), k.devMensual) << k.raiz;
        // Names of persons lose their digits from 2006 on.
        EXPECT_EQ(m.value("DatIdent/PersFisica/Ident/Ape1"), k.diseno >= 2006 ? "GARCIA PEREZ" : "GARCIA PEREZ2");
    }
    // Without the mark of the group regime nothing of the group is written.
    r.Textos[85].clear();
    for (int d : {2008, 2009})
        EXPECT_FALSE(LeerBien(DocumentoXMLModelo390Kit(r, d)).contains("Devengo/RegGrupoEntidades")) << d;
}

TEST(Modelo390Kit, HeadingsOfDigitsAndPointsFrom2005) {
    // From 2005 on, letters are removed and five characters are the limit: 691.15 is cut to 691.1
    // and 1234567 to 12345. In 2004 the text goes in whole.
    const struct {
        const char* texto;
        const char* en2004;
        const char* desde2005; // nullptr: left out
    } casos[] = {{"A6521", "A6521", "6521"}, {"691.15", "691.15", "691.1"}, {"Comercio", "Comercio", nullptr},
                 {"1234567", "1234567", "12345"}};
    for (const auto& k : casos) {
        RegistroModelo390 r = Persona2004();
        // Texts 16 and 73 are the headings of the main activity and of the first simplified one;
        // both follow the same rule.
        r.Textos[16] = k.texto;
        r.Textos[73] = k.texto;
        for (int d : {2004, 2005, 2006, 2008, 2009}) {
            const QMultiMap<QString, QString> m = LeerBien(DocumentoXMLModelo390Kit(r, d));
            const char* esperado = d == 2004 ? k.en2004 : k.desde2005;
            for (const char* ruta : {"DatEstadisticos/Pral/Epigrafe", "RegSimplificado/Actividad/Epigrafe"}) {
                // With nullptr the element must be missing altogether, not present and empty,
                // which value() alone could not tell apart.
                EXPECT_EQ(m.contains(ruta), esperado != nullptr) << d << " " << ruta << " " << k.texto;
                if (esperado)
                    EXPECT_EQ(m.value(ruta), esperado) << d << " " << ruta;
            }
            // The activity is written for its heading's text all the same.
            EXPECT_TRUE(m.contains("RegSimplificado/Actividad")) << d << " " << k.texto;
        }
    }
}

// --- Initialisers -------------------------------------------------------------------

TEST(Modelo390Kit, TheInitialisersLeaveWhatTheirYearsDoNotUse) {
    const struct {
        void (*inicializar)(RegistroModelo390&);
        bool apellido2;
    } casos[] = {{InicializarRegistroModelo390_2004, false}, {InicializarRegistroModelo390_2005, true},
                 {InicializarRegistroModelo390_2006, true},  {InicializarRegistroModelo390_2008, true},
                 {InicializarRegistroModelo390_2009, true}};
    for (const auto& k : casos) {
        RegistroModelo390 r;
        // The record is dirtied first, so that what an initialiser clears can be told from what it
        // leaves alone.
        r.Sustitutiva = true;
        r.Anterior = "390123";
        r.Apellido2 = "PEREZ";
        // Values are put on both sides of the limit: box 700 is cleared and 701 kept, and for
        // Enteros the limit lies between 30 and 31.
        r.Importes[700] = 1;
        r.Importes[701] = 2;
        r.Importes[1000] = 3;
        r.Enteros[30] = 4;
        r.Enteros[31] = 5;
        r.Textos[1] = "*";
        r.TiempoEspera = 99;
        r.TipodeProceso = M390::tpInternet;
        r.NumeroErrores = 2;
        r.Errores[1] = "x";
        k.inicializar(r);
        // The caller's own marking of a substitutive return outlives the call, so a record used
        // again keeps it unless it is reset by hand.
        EXPECT_TRUE(r.Sustitutiva);
        EXPECT_EQ(r.Anterior, "390123");
        // Only the 2004 initialiser empties the second surname; the later ones leave it as it was.
        EXPECT_EQ(r.Apellido2, k.apellido2 ? "PEREZ" : "");
        EXPECT_EQ(r.Importes[700], 0);
        EXPECT_EQ(r.Importes[701], 2);
        EXPECT_EQ(r.Importes[1000], 3);
        EXPECT_EQ(r.Enteros[30], 0);
        EXPECT_EQ(r.Enteros[31], 5);
        EXPECT_TRUE(r.Textos[1].isEmpty());
        EXPECT_EQ(r.TiempoEspera, 10);
        EXPECT_EQ(r.TipodeProceso, M390::tpListado);
        EXPECT_EQ(r.NumeroErrores, 0);
        EXPECT_TRUE(r.Errores[1].isEmpty());
    }
    // The year picks the design: 2007 shares that of 2006, and a year outside 2004 to 2009 gives
    // 0.
    EXPECT_EQ(DisenoModelo390Kit(2007), 2006);
    EXPECT_EQ(DisenoModelo390Kit(2003), 0);
    EXPECT_EQ(DisenoModelo390Kit(2010), 0);
}

// --- The generators and the kit -------------------------------------------------------

class Generador390 : public Kit390 {};

// Follows an agency file through its whole course: the fake kit is installed, the generator writes
// the document and runs the kit over it, and the document in the output folder is compared with
// the same golden files as above.
TEST_F(Generador390, AnAgencyFileIsWrittenInTheFolderAndValidatedByTheKit) {
    const struct {
        void (*generar)(RegistroModelo390&);
        RegistroModelo390 (*registro)();
        int diseno;
        // The kit goes by year and the design by layout, so the return of 2007 uses design 2006
        // with the kit of 2007.
        int kit;
        const char* fichero;
        const char* carpeta; // with or without its separator
    } casos[] = {{GenerarModelo390_2004, Persona2004, 2004, 2004, "modelo390_2004.xml", "salida/"},
                 {GenerarModelo390_2006, Sociedad2007, 2006, 2007, "modelo390_2007.xml", "salida"},
                 {GenerarModelo390_2009, Sociedad2009, 2009, 2009, "modelo390_2009.xml", "salida"}};
    for (const auto& k : casos) {
        // A fatal failure inside a helper only leaves the helper; this wrapper ends the test too,
        // so that nothing runs without a kit.
        ASSERT_NO_FATAL_FAILURE(Kit(k.kit, "bien"));
        RegistroModelo390 r = k.registro();
        r.TipodeProceso = M390::tpInternet;
        // Two of the cases give the folder without a final separator, and the file must still land
        // inside it and not beside it.
        r.RutaFichero = dir_.filePath(k.carpeta);
        // The name has no extension; the generator adds .XML, as the path checked below shows.
        r.NombreFichero = "390_5";
        r.HojaAdicional = true;
        k.generar(r);
        EXPECT_TRUE(r.Listado) << k.diseno << ErroresModelo390(r).join('\n').toStdString();
        const QString xml = Salida() + "390_5.XML";
        EsperarComoPatron(xml, k.fichero);
        const QStringList a = Argumentos();
        // Guards the two indexes read next: if the kit had not run there might be no arguments at
        // all.
        ASSERT_GE(a.size(), 2) << k.diseno;
        EXPECT_EQ(a[0], QDir::toNativeSeparators(CarpetaKitModelo390(k.kit))) << k.diseno;
        // Checked under its name in the working folder before it is presented.
        EXPECT_TRUE(a[1].startsWith("/E:" + QDir::toNativeSeparators(CarpetaTrabajoAEAT() + "/"))) << k.diseno;
        EXPECT_TRUE(a[1].endsWith("/390_5.XML")) << k.diseno;
        // 2006 on only validate an agency file.
        EXPECT_EQ(a.contains("/V:S"), k.diseno >= 2006) << k.diseno;
        // The three cases share one file name, so without removing it a later case could find the
        // document of the one before.
        QFile::remove(xml);
    }
}

TEST_F(Generador390, APrintedReturnIsWrittenInTheWorkingFolderAndPrintedByTheKit) {
    ASSERT_NO_FATAL_FAILURE(Kit(2008, "bien"));
    RegistroModelo390 r = Persona2008();
    r.TipodeProceso = M390::tpListado;
    // Set to the output folder on purpose: for a printed return the generator must put the working
    // folder in its place, in the record as well.
    r.RutaFichero = Salida();
    r.NombreFichero = "390_5";
    GenerarModelo390_2008(r);
    EXPECT_TRUE(r.Listado) << ErroresModelo390(r).join('\n').toStdString();
    const QString xml = QDir(CarpetaTrabajoAEAT()).filePath("390_5.XML");
    EXPECT_EQ(r.RutaFichero, CarpetaTrabajoAEAT());
    EsperarComoPatron(xml, "modelo390_2008.xml");
    EXPECT_FALSE(QFile::exists(Salida() + "390_5.XML"));
    EXPECT_TRUE(QFile::exists(PDFKit390() + ".PDF"));
    // value() gives an empty text when the argument is missing, so a kit that did not run fails
    // the comparison instead of breaking off the program.
    EXPECT_EQ(Argumentos().value(1), "/E:" + QDir::toNativeSeparators(xml));
    // The path of the PDF is passed without its extension, while the file that comes out has .PDF
    // added.
    EXPECT_EQ(Argumentos().last(), "/P:" + QDir::toNativeSeparators(PDFKit390()));
}

TEST_F(Generador390, TheKitsErrorsComeBackAndTheDocumentIsNotLeft) {
    // The fake kit is told to report errors, so the document itself is right and the failure comes
    // only from the validation.
    ASSERT_NO_FATAL_FAILURE(Kit(2005, "errores"));
    RegistroModelo390 r = Comunidad2005();
    r.TipodeProceso = M390::tpInternet;
    r.RutaFichero = Salida();
    r.NombreFichero = "390_5";
    GenerarModelo390_2005(r);
    EXPECT_FALSE(r.Listado);
    EXPECT_EQ(r.NumeroErrores, 5);
    EXPECT_EQ(r.Errores[1], "NIF incorrecto");
    // A document that the kit rejected must not stay in the output folder, where it could be taken
    // for one ready to present.
    EXPECT_FALSE(QFile::exists(Salida() + "390_5.XML"));
}

TEST_F(Generador390, AMissingKitFrom2006EndsTheRunBeforeAnythingIsWritten) {
    platform::DialogosGuion dialogos;
    const struct {
        void (*generar)(RegistroModelo390&);
        int ano;
    } casos[] = {{GenerarModelo390_2006, 2006}, {GenerarModelo390_2008, 2008}, {GenerarModelo390_2009, 2009}};
    for (const auto& [generar, ano] : casos) {
        // Answers no to the question that the missing kit raises; the answer has to be ready
        // before the generator asks.
        dialogos.responder({false});
        // The record of 2008 serves the three years, since the run ends before its contents
        // matter.
        RegistroModelo390 r = Persona2008();
        r.Ejercicio = ano;
        r.TipodeProceso = M390::tpInternet;
        r.RutaFichero = Salida();
        r.NombreFichero = "390_5";
        generar(r);
        EXPECT_FALSE(r.Listado) << ano;
        // The reason comes back in the record as its only error, which is where a caller has to
        // look for it.
        EXPECT_EQ(ErroresModelo390(r),
                  QStringList{QString::fromUtf8(
                      "No se ha generado el modelo por no existir ficheros auxiliares de generación de modelos PDF")})
            << ano;
        EXPECT_FALSE(QFile::exists(Salida() + "390_5.XML")) << ano;
    }
    // The script outlives the loop and adds up its questions, so three means one for each year.
    EXPECT_EQ(dialogos.preguntas().size(), 3);
}

TEST_F(Generador390, ADocumentThatCannotBeWrittenIsToldAndRunsNoKit) {
    platform::DialogosGuion dialogos;
    // The kit is installed and would succeed, so if it does not run, the cause is the document
    // that could not be written.
    ASSERT_NO_FATAL_FAILURE(Kit(2009, "bien"));
    RegistroModelo390 r = Sociedad2009();
    r.TipodeProceso = M390::tpInternet;
    r.RutaFichero = Salida() + "no/existe";
    r.NombreFichero = "390_5";
    GenerarModelo390_2009(r);
    EXPECT_FALSE(r.Listado);
    // This failure is told by a warning and not stored in the record, so a caller must look at
    // Listado and not at the count of errors.
    EXPECT_EQ(r.NumeroErrores, 0);
    EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8(
                                     "Se ha producido un error en la creación del fichero XML|Revise la ruta de creación del fichero")});
    EXPECT_FALSE(QFile::exists(Registro())); // the kit never ran
}

} // namespace
