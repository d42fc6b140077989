// Return 390 from 2014 on: the presentation file from 2015 byte for byte
// against a golden file typed from the layout tables, its pages written
// only when they carry something, a value that does not fit its field; the
// XML of the agency's web form of 2014 read back with Qt's XML reader, every
// box in its element, names with XML's special characters, the decimal
// point of its amounts.

#include "output/Modelo390.h"
#include "output/tests/AyudaModelo390.h"

#include <QLocale>

namespace {

using namespace pruebas;
using ModelosPDF_XML::RegistroModelo390;
using ModelosPDF_XML::InicializarRegistroModelo390_2010;
using ModelosPDF_XML::ErroresModelo390;
namespace M390 = ModelosPDF_XML;
using namespace ModelosPDF_XML;

// Adds two record builders to the fixture. Both return the record by value, so a test can change
// its own copy and hand it to a generator by reference without touching what another test
// receives.
class Modelo390 : public FicherosAEAT {
protected:
    // Starts from the 2010 initialiser whatever the exercise asked for, then fills in only the
    // destination and the identity. The boxes stay as the initialiser leaves them, which is what
    // lets a test say that a page or a group appears because of the one box it sets.
    RegistroModelo390 Registro(int ejercicio, const QString& nombre) const {
        RegistroModelo390 r;
        InicializarRegistroModelo390_2010(r);
        r.RutaFichero = Salida();
        r.NombreFichero = nombre;
        r.Ejercicio = ejercicio;
        r.NIF = "12345678Z";
        r.RazonSocial = "GARCIA";
        r.Apellido2 = "PEREZ";
        r.Nombre = "JUAN";
        return r;
    }
    // The record of the golden file of 2015.
    RegistroModelo390 Completo() const {
        // The file name given here must be the one the golden test reads back, since the generator
        // takes its destination from RutaFichero and NombreFichero. A change to a value below has
        // to be matched in modelo390_2015.txt.
        RegistroModelo390 r = Registro(2015, "12_S390_2015.390");
        r.Sustitutiva = true;
        r.Anterior = "390123";
        r.NIFRep = "12345678Z";
        r.NombreRep = "Garcia Perez Juan";
        r.TipoViaRep = "CL";
        r.DireccionRep = "Mayor";
        r.NumeroRep = "5";
        r.PisoRep = "2";
        r.PoblacionRep = "Barcelona";
        r.ProvinciaRep = "Barcelona";
        r.CodigoPostalRep = 8001;
        // The first member is the index in Textos and the order of the pairs carries no meaning.
        // Texts go through fromUtf8, so an accent added here would survive.
        const std::pair<int, const char*> textos[] = {
            {1, "*"},   {2, "*"},  {4, "Comercio al por menor"}, {10, "1"},  {16, "6521"}, {5, "Otra"},
            {11, "2"},  {17, "9999"}, {62, "*"}, {63, "*"}, {71, "*"}, {82, "*"}, {83, "*"}, {85, "*"},
            {84, "G-7"}, {25, "Perez Lopez Ana"}, {26, "00000000t"}, {27, "Notario"}, {73, "A01"}, {77, "3"},
            {75, "B02"}, {46, "Prorrata & Cia"}, {55, "12"}, {64, "G"}};
        for (auto [n, t] : textos)
            r.Textos[size_t(n)] = QString::fromUtf8(t);
        // Boxes 1 and 2 hold the same amount with opposite signs and box 65 holds a single cent,
        // so the golden file covers the sign and the smallest unit as well as round amounts.
        const std::pair<int, double> importes[] = {{1, 1234.56}, {2, -1234.56}, {47, 3}, {65, 0.01}, {733, 100},
                                                  {740, 100},   {745, 100},    {685, 10}, {74, 100}, {86, 5},
                                                  {99, 7},      {108, 7},      {115, 3}, {170, 1}, {187, 2},
                                                  {189, 3}};
        for (auto [n, v] : importes)
            r.Importes[size_t(n)] = v;
        // The decimals in 20.0 and 100.0 are needed: std::pair{21, 20} would deduce a pair of two
        // ints, and the braced list must hold one single type for the loop to compile.
        for (auto [n, v] : {std::pair{6, 12.5}, std::pair{21, 20.0}, std::pair{42, 0.12345}, std::pair{1, 100.0},
                            std::pair{47, 55.5}})
            r.Numeros[size_t(n)] = v;
        // Dates are whole numbers of year, month and day, so this is 30 June 2015.
        r.Fechas[1] = 20150630;
        return r;
    }
};

TEST_F(Modelo390, ThePresentationFileOf2015IsTheGoldenOne) {
    // The generator reports through the record it was given: Listado tells success, and
    // ErroresModelo390 turns what it stored into lines for the failure message.
    RegistroModelo390 r = Completo();
    GenerarFicheroModelo390_2015(r);
    EXPECT_TRUE(r.Listado) << ErroresModelo390(r).join('\n').toStdString();
    EsperarComoPatron(Salida() + "12_S390_2015.390", "modelo390_2015.txt");
}

TEST_F(Modelo390, WithNothingButTheCompanyTheFileIsTheEnvelopeAndPageOne) {
    // This record has identity and destination only, so the sizes and offsets checked here are the
    // base that the page tests below add to.
    RegistroModelo390 r = Registro(2016, "5_390_2016.390");
    GenerarFicheroModelo390_2015(r);
    ASSERT_TRUE(r.Listado);
    const QByteArray b = LeerBytes(Salida() + "5_390_2016.390");
    // The total is 328 characters before page one, 1176 of page one and 18 of the closing envelope
    // tag: 328 + 1176 + 18 = 1522. ASSERT stops here, because the offsets below mean nothing if
    // the length is different.
    ASSERT_EQ(b.size(), 1522);
    EXPECT_TRUE(b.startsWith("<T390020160A0000><AUX>"));
    EXPECT_TRUE(b.endsWith("</T39001000></T390020160A0000>"));
    // Cuts out page one alone, so that the positions that follow count from 0 at its opening tag
    // and not from the start of the file.
    const QByteArray p1 = b.mid(328, 1176);
    EXPECT_EQ(p1.mid(133, 2), "00");                 // not substitutive
    EXPECT_EQ(p1.mid(135, 13), QByteArray(13, ' ')); // no earlier return
    EXPECT_EQ(p1.mid(584, 9), "000000000");          // no telephone
    EXPECT_EQ(p1.mid(188, 1), "0");                  // no activity key
    EXPECT_EQ(p1.mid(628, 5), "     ");              // no postal code
    EXPECT_EQ(p1.mid(722, 8), "00000000");           // no date
    // The pages follow one another without line breaks; a single one would shift the positions
    // after it.
    EXPECT_FALSE(b.contains('\n'));
}

// Which pages are written: a box of its own, and only that.
TEST_F(Modelo390, APageIsWrittenWhenItCarriesSomething) {
    // poner is a plain function pointer, which the lambdas below convert to only because they
    // capture nothing. largo is the length the extra page adds, not the length of the whole text.
    const struct {
        const char* que;
        void (*poner)(RegistroModelo390&);
        const char* pagina;
        qsizetype largo;
    } casos[] = {
        {"box 522", [](RegistroModelo390& r) { r.Importes[522] = 1; }, "<T39004000>", 1432},
        {"box 190", [](RegistroModelo390& r) { r.Importes[190] = 1; }, "<T39003000>", 1534},
        {"box 525 alone", [](RegistroModelo390& r) { r.Importes[525] = 1; }, "<T39006000>", 760},
        {"text 75 alone", [](RegistroModelo390& r) { r.Textos[75] = "B02"; }, "<T39005000>C", 1364},
        {"a pro-rata activity", [](RegistroModelo390& r) { r.Textos[48] = "X"; }, "<T39007000>", 776},
        {"box 172", [](RegistroModelo390& r) { r.Importes[172] = 1; }, "<T39008000>", 1092},
    };
    for (const auto& k : casos) {
        // A fresh record for each case keeps the box of the previous one from bringing its page
        // along and spoiling the length.
        RegistroModelo390 r = Registro(2016, "5_390_2016.390");
        k.poner(r);
        QStringList errores;
        const QString t = TextoModelo390_2015(r, &errores);
        EXPECT_TRUE(errores.isEmpty()) << k.que << ": " << errores.join('\n').toStdString();
        // For box 522 this is 1522 + 1432 = 2954 characters, so a second page written by mistake
        // would show even if the expected one is right.
        EXPECT_EQ(t.size(), 1522 + k.largo) << k.que;
        // Page one ends at 328 + 1176 = 1504, which is where the next page begins and where the 18
        // characters of the closing tag stand when there is none.
        EXPECT_EQ(t.mid(1504, qsizetype(strlen(k.pagina))), QString::fromLatin1(k.pagina)) << k.que;
        EXPECT_EQ(t.count("<T39005000> "), 0) << k.que; // page 05 only with its own data
    }
    // Boxes 525 and 526 make page 06 but their places hold zeros.
    RegistroModelo390 r = Registro(2016, "5_390_2016.390");
    // Box 526 is the only one set, so page 06 comes straight after page one.
    r.Importes[526] = 9;
    const QString t = TextoModelo390_2015(r, nullptr);
    // The 34 places are two amounts of 17, counted from 309 inside page 06. The 9 must not show in
    // them although it caused the page to be written.
    EXPECT_EQ(t.mid(1504 + 309, 34), QString(34, u'0'));
}

TEST_F(Modelo390, AmountsAndNumbersInTheirFields) {
    RegistroModelo390 r = Registro(2016, "5_390_2016.390");
    // Either sign of the same amount goes in, and the box between them and the percentage is left
    // alone, so filled and empty fields are seen side by side.
    r.Importes[658] = 1234.56;
    r.Importes[84] = -1234.56;
    r.Numeros[1] = 4.5;
    const QString t = TextoModelo390_2015(r, nullptr);
    // Page 06 starts at 1504 and is 760 long, the same length as in the case of box 525 alone.
    const QString p = t.mid(1504, 760);
    // Amounts are written in cents, right-aligned with zeros over 17 places: 1234.56 becomes
    // 123456 after eleven zeros.
    EXPECT_EQ(p.mid(12, 17), "00000000000123456");
    // A negative amount gives its first place to an N, which leaves 16 digits for the cents.
    EXPECT_EQ(p.mid(29, 17), "N0000000000123456");
    EXPECT_EQ(p.mid(46, 17), QString(17, u'0'));
    // A percentage takes five places, the last two of them decimals: 4.5 is 450 hundredths, padded
    // to 00450.
    EXPECT_EQ(p.mid(97, 5), "00450");
}

// A value that does not fit its field writes no file and names the box;
// the file of an earlier run does not stay to be presented.
TEST_F(Modelo390, AValueThatDoesNotFitWritesNoFile) {
    RegistroModelo390 r = Registro(2016, "5_390_2016.390");
    // The first run is made to succeed so that there is a file to be removed. Without the ASSERT
    // below, its absence at the end could simply mean that it had never been written.
    GenerarFicheroModelo390_2015(r);
    ASSERT_TRUE(QFile::exists(Salida() + "5_390_2016.390"));
    r = Registro(2016, "5_390_2016.390");
    // In cents this is a 1 with 18 zeros, 19 digits, against the 17 places of the amounts read in
    // the test above.
    r.Importes[95] = 1e16;
    r.Numeros[6] = 123456789; // units: 8 whole digits
    r.Textos[73] = "A01";
    GenerarFicheroModelo390_2015(r);
    EXPECT_FALSE(r.Listado);
    EXPECT_FALSE(QFile::exists(Salida() + "5_390_2016.390"));
    // Both messages are looked for after a single run: the writer goes on after the first value
    // that does not fit and collects the rest.
    const QString errores = ErroresModelo390(r).join('\n');
    EXPECT_TRUE(errores.contains("casilla 95")) << errores.toStdString();
    EXPECT_TRUE(errores.contains("unidades del módulo 1")) << errores.toStdString();
}

TEST_F(Modelo390, AFolderThatCannotBeWrittenIsTold) {
    // The scripted dialogs have to exist before the generator runs, because its warning is read
    // back from them.
    platform::DialogosGuion dialogos;
    RegistroModelo390 r = Registro(2016, "5_390_2016.390");
    r.RutaFichero = Salida() + "no/existe/";
    GenerarFicheroModelo390_2015(r);
    EXPECT_FALSE(r.Listado);
    // Comparing the whole list also proves that the user is warned once and of nothing else.
    EXPECT_EQ(dialogos.avisos(), QStringList{kErrorRuta});
}

// --- XML of 2014 -------------------------------------------------------------------

TEST_F(Modelo390, TheXMLOf2014IsWellFormedAndHoldsEveryBoxWhereItBelongs) {
    RegistroModelo390 r = Registro(2014, "12_390_2014.XML");
    // The kind of company decides the branch: the identity goes under PersJuridica and the
    // representative under RepresentanteJuridica, and their counterparts for natural persons must
    // be absent.
    r.TipodeEmpresa = M390::tpJuridica;
    // Angle brackets are dropped from the company name while the ampersand stays. The group number
    // in text 84 keeps its brackets, so there they have to be escaped to be read back as G<7>.
    r.RazonSocial = "TALLERES <GARCIA> & HIJOS";
    r.Telefono = "934567890";
    r.Importes[1] = 1000;
    r.Importes[2] = 40;
    r.Importes[6] = 5; // a quota without its base: no Tipo21
    r.Importes[33] = 1000;
    r.Importes[34] = 40;
    r.Importes[47] = 40;
    r.Importes[190] = 100;
    r.Importes[191] = 4;
    r.Importes[48] = 100;
    r.Importes[49] = 4;
    r.Importes[64] = 4;
    r.Importes[65] = 36;
    r.Importes[84] = 36;
    r.Importes[86] = 36;
    r.Importes[95] = 36;
    r.Importes[99] = 1000;
    r.Importes[108] = 1000;
    // A base without its quota is still written, with 0.00 as the quota, the reverse of box 6
    // above, where the quota alone writes nothing.
    r.Importes[654] = 10;
    r.Importes[140] = 2.5;
    r.Importes[155] = 2.5;
    r.Textos[4] = "Comercio & reparación";
    r.Textos[10] = "1";
    r.Textos[16] = "6521";
    r.Textos[61] = "*";
    r.Textos[63] = "*";
    r.Textos[85] = "*";
    r.Textos[84] = "G<7>";
    r.Textos[26] = "00000000T";
    r.Textos[25] = "Perez Ana";
    // Read back as 05/03/2014, day first.
    r.Fechas[1] = 20140305;
    r.Textos[73] = "A01";
    // The units of the second module, with box 734 as its amount. The first module is empty and
    // left out, yet this one keeps the number 2 in NumModulo.
    r.Numeros[7] = 2;
    r.Importes[734] = 300;
    r.Importes[74] = 300; // the simplified regime written
    r.Importes[83] = 300;
    r.Numeros[1] = 100;
    r.Importes[999] = 36;
    GenerarXMLModelo390_2014(r);
    ASSERT_TRUE(r.Listado);
    const QByteArray b = LeerBytes(Salida() + "12_390_2014.XML");
    // The raw bytes are checked for what the parser would hide: the declaration, the CRLF line
    // ends and the blank inside an empty element.
    ASSERT_TRUE(b.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<AEATIVA2014>\r\n<IdDoc>\r\n"));
    EXPECT_TRUE(b.endsWith("</AEATIVA2014>\r\n"));
    EXPECT_TRUE(b.contains("<ConcursoUltPer_NO />\r\n"));
    QString error;
    // The paths run from below the root element, and the groups themselves are entries too, which
    // is what allows the check below that a whole group is absent.
    const QMultiMap<QString, QString> m = Leer(b, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const std::pair<const char*, const char*> esperado[] = {
        {"IdDoc/CodModelo", "390"},
        {"IdDoc/Ejercicio", "2014"},
        {"DatIdent/PersJuridica/IdentPersJuridica/NIF", "12345678Z"},
        {"DatIdent/PersJuridica/IdentPersJuridica/RazonSocial", "TALLERES GARCIA & HIJOS"},
        {"DatIdent/PersJuridica/Telefono", "934567890"},
        {"Devengo/Ejercicio", "2014"},
        {"Devengo/RegGrupoEntidades/GrupoEntidades", ""},
        {"Devengo/RegGrupoEntidades/NumGrupo", "G<7>"},
        {"Devengo/RegGrupoEntidades/Art.6.5_NO", ""},
        {"Devengo/ConcursoAcreedores_SI/ConcursoUltPer_NO", ""},
        {"Devengo/RegCriterioCaja_SI", ""},
        {"Devengo/DestRegCriterioCaja_NO", ""},
        {"DatEstadisticos/Pral/Descripcion", "COMERCIO & REPARACION"},
        {"DatEstadisticos/Pral/Clave", "1"},
        {"DatEstadisticos/Pral/Epigrafe", "6521"},
        {"RepresentanteJuridica/Nombre", "PEREZ ANA"},
        {"RepresentanteJuridica/NIF", "00000000T"},
        {"RepresentanteJuridica/FechaPoder", "05/03/2014"},
        {"RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo4/BI", "1000.00"},
        {"RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo4/Cuota", "40.00"},
        {"RegGeneral/BaseImponibleyCuota/TotalBasesyCuotasIVA/TipoX/BI", "1000.00"},
        {"RegGeneral/BaseImponibleyCuota/TotalCuotasIVA", "40.00"},
        {"RegGeneral/Deducciones/OpInterioresBienesServiciosCorrientes/Tipo4/BI", "100.00"},
        {"RegGeneral/Deducciones/OpInterioresBienesServiciosCorrientes/Total/Cuota", "4.00"},
        {"RegGeneral/Deducciones/SumDeducciones", "4.00"},
        {"RegGeneral/ResRegGeneral", "36.00"},
        {"RegSimplificado/Actividad/Epigrafe", "01"}, // digits and the point
        {"RegSimplificado/Actividad/Modulo/NumModulo", "2"},
        {"RegSimplificado/Actividad/Modulo/Unidades", "2.00"},
        {"RegSimplificado/Actividad/Modulo/Importe", "300.00"},
        {"RegSimplificado/IvaDevengado/SumaCuotasNoAgric", "300.00"},
        {"RegSimplificado/ResRegimenSimplificado", "300.00"},
        {"LiqAnual/SumResultados", "36.00"},
        {"LiqAnual/ResLiquidacion", "36.00"},
        {"Administraciones/Comun", "100.00"},
        {"Administraciones/SumResultados", "36.00"},
        {"ResLiquidaciones/PerNoRegGrupos/TotIngresosIVA", "36.00"},
        {"VolOperaciones/OpRegGeneral", "1000.00"},
        {"VolOperaciones/TotalVolOp", "1000.00"},
        {"OpEspecificas/EntregasCriterioCajaBase/TipoX/BI", "10.00"},
        {"OpEspecificas/EntregasCriterioCajaBase/TipoX/Cuota", "0.00"},
        {"IVADeducibleGrupo1/OpInteriores/BienesyServiciosCorrientes/Cuota", "2.50"},
        {"IVADeducibleGrupo1/SumaDeducciones", "2.50"},
    };
    for (auto [ruta, valor] : esperado) {
        // value() gives an empty text for a missing path, so the marks expected as "" would pass
        // without this check.
        EXPECT_TRUE(m.contains(ruta)) << ruta;
        EXPECT_EQ(m.value(ruta), QString::fromUtf8(valor)) << ruta;
    }
    for (const char* ausente : {"DatIdent/PersFisica", "RepresentanteFisica", "Devengo/DecSustitutiva",
                                "RegGeneral/BaseImponibleyCuota/RegOrdinario/Tipo21",
                                "RegGeneral/BaseImponibleyCuota/OpIntragrupo", "Prorratas", "IVADeducibleGrupo2",
                                "DatEstadisticos/Otras", "DatEstadisticos/Conjunta", "LiqAnual/CompCuotasEjercicioAnterior"})
        EXPECT_FALSE(m.contains(ausente)) << ausente;
}

TEST_F(Modelo390, AnEmptyReturnOfAPersonHasItsRequiredGroups) {
    RegistroModelo390 r = Registro(2014, "12_390_2014.XML");
    // The builder sets a first name; clearing it shows that the required element is then filled
    // with a dash.
    r.Nombre.clear();
    r.Sustitutiva = true;
    r.Anterior = "390123";
    r.Textos[2] = "*";
    QString error;
    // This call returns the document itself, so no folder or file is involved.
    const QMultiMap<QString, QString> m = Leer(DocumentoXMLModelo390_2014(r), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(m.value("DatIdent/PersFisica/Ident/Ape1"), "GARCIA");
    EXPECT_EQ(m.value("DatIdent/PersFisica/Ident/Ape2"), "PEREZ");
    EXPECT_EQ(m.value("DatIdent/PersFisica/Ident/Nombre"), "-");
    EXPECT_TRUE(m.contains("Devengo/DecSustitutivaRectifica"));
    EXPECT_FALSE(m.contains("Devengo/DecSustitutiva"));
    // The number of the earlier return is padded with zeros on the left to 13 places: seven zeros
    // before 390123.
    EXPECT_EQ(m.value("Devengo/JustDecAnterior"), "0000000390123");
    EXPECT_TRUE(m.contains("Devengo/ConcursoAcreedores_NO"));
    // No postal code was given, and the required elements hold zeros: five for the code and two
    // for the province.
    EXPECT_EQ(m.value("RepresentanteFisica/Domicilio/CPostal"), "00000");
    EXPECT_EQ(m.value("RepresentanteFisica/Domicilio/CodProv"), "00");
    EXPECT_TRUE(m.contains("LiqAnual"));
    EXPECT_TRUE(m.contains("ResLiquidaciones"));
    EXPECT_FALSE(m.contains("RegGeneral"));
    EXPECT_FALSE(m.contains("DatEstadisticos/Pral/Descripcion"));
    // Not substitutive: neither mark, whatever text 2 holds.
    r.Sustitutiva = false;
    const QMultiMap<QString, QString> o = Leer(DocumentoXMLModelo390_2014(r), &error);
    EXPECT_FALSE(o.contains("Devengo/DecSustitutivaRectifica"));
    EXPECT_FALSE(o.contains("Devengo/JustDecAnterior"));
}

TEST_F(Modelo390, AmountsUseAPointWhateverTheUsersLocale) {
    // A default-made QLocale copies the current default, so this keeps what has to be put back at
    // the end.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // Amounts have at least two decimals, but a third is kept when there is one: 12.5 gives 12.50
    // and 2.125 stays 2.125.
    const struct {
        double valor;
        const char* texto;
    } casos[] = {{1234.5, "1234.50"}, {-0.75, "-0.75"}, {1000000, "1000000.00"}, {12.5, "12.50"},
                 {100, "100.00"},     {-3, "-3.00"},    {0, "0.00"},             {2.125, "2.125"}};
    for (const auto& k : casos)
        EXPECT_EQ(ImporteXML390(k.valor), k.texto) << k.valor;
    // Proves that the comma was really in force during the loop; otherwise the points above would
    // show nothing.
    EXPECT_EQ(QLocale().decimalPoint(), ",");
    // The default locale belongs to the whole process, so leaving it Spanish would reach the tests
    // that run afterwards.
    QLocale::setDefault(anterior);
}

TEST_F(Modelo390, AnXMLThatCannotBeWrittenIsToldAndNotMade) {
    platform::DialogosGuion dialogos;
    RegistroModelo390 r = Registro(2014, "12_390_2014.XML");
    r.RutaFichero = Salida() + "no/existe/";
    GenerarXMLModelo390_2014(r);
    EXPECT_FALSE(r.Listado);
    // One warning is expected, its two parts joined by a bar, and no exception or partial success:
    // Listado is already false.
    EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8(
                                     "Se ha producido un error en la creación del fichero XML|Revise la ruta de creación del fichero")});
}

} // namespace
