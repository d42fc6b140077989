// The drafts of return 390 of the designs 2004 to 2008 and 2009: the pages
// each record prints, in their order, every item in the label of its kind
// and number, the boxes that moved in 2009, and the pages as a PDF.

#include "output/Borrador390.h"
#include "output/Borrador390_10.h"
#include "data/Moneda.h"
#include "output/tests/AyudaBorradores.h"
#include "platform/testsupport/Pdf.h"

#include <QFile>

namespace {

// Adds nothing to the base; it gives the suite its name. The recorded drafts and notices, and the
// reading of labels, are inherited.
class Borrador390 : public pruebas::FicherosBorrador {};

// A natural person with the general regime alone. The boxes that open the pages for the simplified
// regime, the pro-rata or the specific operations stay empty, so each test adds just what its
// extra pages need.
RegistroBorrador390 Registro(int ano) {
    RegistroBorrador390 r;
    InicializarRegistroBorrador390(r);
    r.Ano = ano;
    // Dates are whole numbers in the order year, month, day: 20050130 prints as "30 de Enero de
    // 2005" and 20040305 in Fechas[1] as "05/03/2004".
    r.Fecha = 20050130;
    r.NIF = "12345678Z";
    r.Nombre = "GARCIA PEREZ, JUAN";
    r.Telefono = "934567890";
    r.Poblacion = "BARCELONA";
    r.NIFFisicas = "12345678Z";
    r.NombreFisicas = "GARCIA PEREZ JUAN";
    r.PostalFisicas = "08001";
    // An asterisk stands for a ticked mark and prints as "X"; other texts print as they are.
    r.Textos[1] = "*";
    r.Textos[4] = "COMERCIO";
    r.Textos[88] = "12";
    r.Fechas[1] = 20040305;
    // One sale carried through the form: a base of 1000 in box 1 gives 160 in box 2, and the same
    // 160 is repeated in the totals 47, 84 and 86.
    r.Importes[1] = 1000;
    r.Importes[2] = 160;
    r.Importes[47] = 160;
    r.Importes[84] = 160;
    r.Importes[86] = 160;
    r.Numeros[1] = 100;
    return r;
}

TEST_F(Borrador390, ThePagesEachRecordPrints) {
    const struct {
        const char* que;
        // A plain function pointer is enough because the lambdas of the table capture nothing.
        void (*poner)(RegistroBorrador390&);
        const char* hasta2008;
        const char* de2009;
    } casos[] = {
        {"only the identification and the general regime", [](RegistroBorrador390&) {},
         "Pagina1,Pagina2,Pagina3,Pagina5", "Pagina1,Pagina2,Pagina3,Pagina5"},
        {"an activity in the simplified regime", [](RegistroBorrador390& r) { r.Textos[74] = "A01"; },
         "Pagina1,Pagina2,Pagina3,Pagina4A,Pagina5", "Pagina1,Pagina2,Pagina3,Pagina4A,Pagina5"},
        {"its total quota", [](RegistroBorrador390& r) { r.Importes[82] = 5; },
         "Pagina1,Pagina2,Pagina3,Pagina4B,Pagina5", "Pagina1,Pagina2,Pagina3,Pagina4B,Pagina5"},
        {"a pro-rata activity", [](RegistroBorrador390& r) { r.Textos[55] = "52"; },
         "Pagina1,Pagina2,Pagina3,Pagina5,Pagina6", "Pagina1,Pagina2,Pagina3,Pagina5,Pagina6"},
        {"specific operations", [](RegistroBorrador390& r) { r.Importes[523] = 9; },
         "Pagina1,Pagina2,Pagina3,Pagina5", "Pagina1,Pagina2,Pagina3,Pagina5,Pagina6"},
        {"every page",
         [](RegistroBorrador390& r) {
             // Each of these three opens one page: text 73 gives 4A, amount 79 gives 4B and text
             // 46 gives 6. The rows above reach the same pages through their neighbours 74, 82 and
             // 55.
             r.Textos[73] = "A01";
             r.Importes[79] = 5;
             r.Textos[46] = "COMERCIO";
         },
         "Pagina1,Pagina2,Pagina3,Pagina4A,Pagina4B,Pagina5,Pagina6",
         "Pagina1,Pagina2,Pagina3,Pagina4A,Pagina4B,Pagina5,Pagina6"},
    };
    for (const auto& k : casos) {
        // A new record for each row, so that a box set by one row cannot open a page in the next.
        RegistroBorrador390 r = Registro(2008);
        k.poner(r);
        // Both designs are asked about the same boxes, with just the year changed. They part on
        // the specific operations: amount 523 opens page 6 in 2009 but not in the designs up to
        // 2008.
        EXPECT_EQ(PaginasBorrador390_2004(r), k.hasta2008) << k.que;
        r.Ano = 2009;
        EXPECT_EQ(PaginasBorrador390_9(r), k.de2009) << k.que;
    }
}

TEST_F(Borrador390, EveryItemIsInTheLabelOfItsKindAndNumber) {
    RegistroBorrador390 r = Registro(2006);
    // Needed for page 4A to be among the printed ones; amounts 534 and 304 belong to that regime.
    r.Textos[73] = "A01";
    // Numbers and amounts are formatted differently: 2.5 as a number gives "2,5", while 20 as an
    // amount gives "20,00".
    r.Numeros[7] = 2.5;
    r.Importes[534] = 20;
    r.Importes[304] = 30;
    r.Textos[46] = "COMERCIO";
    r.Importes[520] = 7;
    r.Importes[530] = 8;
    r.ModoImpresion = miPDF;
    ASSERT_TRUE(ImprimirBorradorModelo390(r)) << dialogos_.avisos().join('\n').toStdString();
    EXPECT_EQ(En("Pagina1", "EtiBorrador"), "Borrador");
    EXPECT_EQ(En("Pagina1", "EtiEjercicio"), "2006");
    EXPECT_EQ(En("Pagina1", "EtiNIF1"), "12345678Z");
    EXPECT_EQ(En("Pagina1", "EtiNIF2"), "12345678Z");
    EXPECT_EQ(En("Pagina1", "EtiFecha"), "30 de Enero de 2005");
    EXPECT_EQ(En("Pagina1", "EtiTexto1"), "X");
    EXPECT_EQ(En("Pagina1", "EtiTexto88"), "12");
    EXPECT_EQ(En("Pagina1", "EtiFecha1"), "05/03/2004");
    EXPECT_EQ(En("Pagina1", "EtiPostalFisicas"), "08001");
    EXPECT_EQ(En("Pagina2", "EtiImporte1"), "1.000,00");
    EXPECT_EQ(En("Pagina2", "EtiNombre"), "GARCIA PEREZ, JUAN");
    EXPECT_EQ(En("Pagina3", "EtiImporte520"), "7,00");
    EXPECT_EQ(En("Pagina4A", "EtiNumero7"), "2,5");
    EXPECT_EQ(En("Pagina4A", "EtiImporte534"), "20,00");
    // The Bis label repeats box 84, so one amount of the record fills two labels of the page.
    EXPECT_EQ(En("Pagina5", "EtiImporte84Bis"), "160,00");
    EXPECT_EQ(En("Pagina5", "EtiNumero1"), "100");
    EXPECT_EQ(En("Pagina6", "EtiImporte530"), "8,00");
    // 2009: box 304 on the simplified regime's page, 534 among the pro-rata
    // rows, no second line of the sum of results, texts 89 and 90.
    r.Ano = 2009;
    r.Textos[90] = "*";
    // Opens page 4B, where box 605 is read below. The other values are still those set for 2006,
    // which is what shows the boxes that moved.
    r.Importes[82] = 1;
    r.Importes[605] = 3;
    ASSERT_TRUE(ImprimirBorradorModelo390_9(r)) << dialogos_.avisos().join('\n').toStdString();
    EXPECT_EQ(En("Pagina1", "EtiTexto90"), "X");
    EXPECT_EQ(En("Pagina4A", "EtiImporte304"), "30,00");
    EXPECT_EQ(En("Pagina4B", "EtiImporte605"), "3,00");
    // This text stands for a label the page does not have, unlike an empty string, which is a
    // label with nothing in it. Together with the next line it proves that box 534 left page 4A
    // and went to page 6.
    EXPECT_EQ(En("Pagina4A", "EtiImporte534"), "<sin componente>");
    EXPECT_EQ(En("Pagina6", "EtiImporte534"), "20,00");
    EXPECT_EQ(En("Pagina5", "EtiImporte84Bis"), "<sin componente>");
    // Covers both drafts of the test, since the notices are not emptied between them.
    EXPECT_TRUE(dialogos_.avisos().isEmpty()) << dialogos_.avisos().join('\n').toStdString();
}

TEST_F(Borrador390, TheDraftIsAPDFOfItsPages) {
    const struct {
        // The printers take the record by value, so what they do to their copy cannot reach the
        // caller's record.
        bool (*imprimir)(RegistroBorrador390);
        int ano;
    } casos[] = {{ImprimirBorradorModelo390, 2004}, {ImprimirBorradorModelo390_9, 2009}};
    for (const auto& k : casos) {
        mostrados_.clear();
        RegistroBorrador390 r = Registro(k.ano);
        // Adds page 4A to the four pages every record has (1, 2, 3 and 5), which gives the 5 pages
        // expected below.
        r.Textos[73] = "A01";
        r.ModoImpresion = miPDF;
        ASSERT_TRUE(k.imprimir(r)) << k.ano << dialogos_.avisos().join('\n').toStdString();
        ASSERT_EQ(mostrados_.size(), 1);
        EXPECT_EQ(pruebas::PaginasPdf(mostrados_.last().FicheroPDF), 5) << k.ano;
        const QString t = pruebas::TextoPdf(mostrados_.last().FicheroPDF);
        for (const char* v : {"Borrador", "12345678Z", "GARCIA PEREZ, JUAN", "1.000,00", "160,00", "COMERCIO",
                              "30 de Enero de 2005", "A01"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << k.ano << " " << v;
    }
}

// Every design year with every box holding something: the draft prints
// every page of its design with no notice, and each page shows the NIF,
// the name and its own values.
TEST_F(Borrador390, EveryDesignPrintsEveryPageWithItsValuesAndNoNotice) {
    using Impresora = bool (*)(RegistroBorrador390);
    // The length of each list is also the number of pages expected: 7 for the designs of 2006 and
    // 2009, 9 from 2010 on. The years 2014 and 2015 share one printer, but the seventh page is
    // recognised by box 95 in the first and by box 858 in the second.
    const struct {
        int ano;
        Impresora imprimir;
        // Per page in its order, one box of its own: text (T) or amount.
        QList<std::pair<char, int>> paginas;
    } casos[] = {
        {2006, ImprimirBorradorModelo390, {{'T', 4}, {'I', 1}, {'I', 48}, {'I', 533}, {'I', 559}, {'I', 84}, {'I', 115}}},
        {2009, ImprimirBorradorModelo390_9, {{'T', 4}, {'I', 1}, {'I', 190}, {'I', 535}, {'I', 559}, {'I', 84}, {'I', 115}}},
        {2010, ImprimirBorradorModelo390_10,
         {{'T', 4}, {'I', 1}, {'I', 48}, {'I', 56}, {'I', 633}, {'I', 659}, {'I', 95}, {'I', 115}, {'I', 139}}},
        {2012, ImprimirBorradorModelo390_12,
         {{'T', 4}, {'I', 1}, {'I', 48}, {'I', 54}, {'I', 733}, {'I', 659}, {'I', 95}, {'I', 115}, {'I', 139}}},
        {2014, ImprimirBorradorModelo390_15,
         {{'T', 4}, {'I', 1}, {'I', 48}, {'I', 54}, {'I', 733}, {'I', 659}, {'I', 95}, {'I', 115}, {'I', 139}}},
        {2015, ImprimirBorradorModelo390_15,
         {{'T', 4}, {'I', 1}, {'I', 48}, {'I', 54}, {'I', 733}, {'I', 659}, {'I', 858}, {'I', 115}, {'I', 139}}},
    };
    for (const auto& k : casos) {
        RegistroBorrador390 r = Registro(k.ano);
        // Boxes are numbered as on the form and element 0 is skipped. Each value is made from its
        // number, so it tells which box was printed: text 4 becomes "T4" and amount 84 becomes
        // 84000.25.
        for (size_t n = 1; n < r.Textos.size(); ++n)
            r.Textos[n] = QStringLiteral("T%1").arg(n);
        for (size_t n = 1; n < r.Importes.size(); ++n)
            r.Importes[n] = 1000.0 * double(n) + 0.25;
        for (size_t n = 1; n < r.Numeros.size(); ++n)
            r.Numeros[n] = double(n);
        r.ModoImpresion = miPDF;
        mostrados_.clear();
        // Notices are emptied along with the shown drafts, so a notice is charged to the design
        // that raised it.
        dialogos_.limpiar();
        ASSERT_TRUE(k.imprimir(r)) << k.ano << dialogos_.avisos().join('\n').toStdString();
        EXPECT_TRUE(dialogos_.avisos().isEmpty()) << k.ano << ": " << dialogos_.avisos().join('\n').toStdString();
        ASSERT_EQ(mostrados_.size(), 1) << k.ano;
        EXPECT_EQ(pruebas::PaginasPdf(mostrados_.last().FicheroPDF), k.paginas.size()) << k.ano;
        // The extracted text has a form feed between pages, so element i is the text of page i +
        // 1.
        const QStringList paginas = pruebas::TextoPdf(mostrados_.last().FicheroPDF).split(QChar(u'\f'));
        // At least, not exactly: a form feed after the last page leaves one more, empty element.
        // Stopping here also keeps the loop below from reading past the end of the list.
        ASSERT_GE(paginas.size(), k.paginas.size()) << k.ano;
        for (qsizetype i = 0; i < k.paginas.size(); ++i) {
            const auto [tipo, n] = k.paginas[i];
            // Rebuilds the value given to box n above, with the formatter for amounts, so the pair
            // {'I', 533} looks for 533000.25 as the draft writes it.
            const QString valor = tipo == 'T' ? QStringLiteral("T%1").arg(n)
                                              : FormatearImporte(true, 1000.0 * n + 0.25);
            const QString& t = paginas[i];
            EXPECT_TRUE(t.contains("12345678Z")) << k.ano << " page " << i + 1 << "\n" << t.toStdString();
            EXPECT_TRUE(t.contains("GARCIA PEREZ")) << k.ano << " page " << i + 1;
            EXPECT_TRUE(t.contains(valor)) << k.ano << " page " << i + 1 << " " << valor.toStdString() << "\n"
                                           << t.toStdString();
        }
    }
}

// The design from 2014: "Borrador" and the year on every page; the mark
// T35 of the insolvency in the last period only on the 2014 form; the
// legal representatives' section only for an entity (a natural person has
// the declarant's block).
TEST_F(Borrador390, From2014EveryPageIsMarkedAndPageOneIsTheYearsForm) {
    // The second row differs from the first in the year and the third from the second in the kind
    // of person, so each change on page one can be put down to a single cause.
    const struct {
        int ano;
        bool fisica;
        bool t35, representantes;
    } casos[] = {{2014, true, true, false}, {2016, true, false, false}, {2016, false, false, true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.ano);
        SCOPED_TRACE(k.fisica ? "natural person" : "entity");
        RegistroBorrador390 r = Registro(k.ano);
        // Registro describes a natural person. Emptying the three fields of the declarant's block
        // turns the record into an entity, and text 25 then names a legal representative.
        if (!k.fisica) {
            r.NIFFisicas.clear();
            r.NombreFisicas.clear();
            r.PostalFisicas.clear();
            r.Textos[25] = "LOPEZ RUIZ ANA";
        }
        // Set in every row, so its absence from the 2016 drafts comes from the design and not from
        // an empty box.
        r.Textos[35] = "*";
        // Texts 73 and amount 79 open the pages of the simplified regime, its activities and its
        // quotas. The other pages of the 7 expected are there without them.
        r.Textos[73] = "A01";
        r.Importes[79] = 5;
        r.ModoImpresion = miPDF;
        mostrados_.clear();
        ASSERT_TRUE(ImprimirBorradorModelo390_15(r)) << dialogos_.avisos().join('\n').toStdString();
        ASSERT_EQ(mostrados_.size(), 1);
        const int n = pruebas::PaginasPdf(mostrados_.last().FicheroPDF);
        // What the user sees, kept when QBX_CAPTURAS names a folder.
        if (const QString c = qEnvironmentVariable("QBX_CAPTURAS"); !c.isEmpty())
            QFile::copy(mostrados_.last().FicheroPDF,
                        QStringLiteral("%1/borrador390-%2-%3.pdf").arg(c).arg(k.ano).arg(k.fisica ? "fisica" : "entidad"));
        ASSERT_EQ(n, 7);
        const QStringList paginas = pruebas::TextoPdf(mostrados_.last().FicheroPDF).split(QChar(u'\f'));
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(paginas[i].contains("Borrador")) << "page " << i + 1;
            EXPECT_TRUE(paginas[i].contains(QString::number(k.ano))) << "page " << i + 1;
        }
        // Page one is compared with a flag rather than just searched, so a section printed in the
        // wrong year or for the wrong kind of person fails as well.
        EXPECT_EQ(paginas[0].contains(QString::fromUtf8("Concurso en el último periodo")), k.t35);
        EXPECT_EQ(paginas[0].contains("T35"), k.t35);
        EXPECT_EQ(paginas[0].contains(QString::fromUtf8("Personas jurídicas: representantes legales")),
                  k.representantes);
        EXPECT_EQ(paginas[0].contains("LOPEZ RUIZ ANA"), k.representantes);
        // The notices pile up over the rows, so one raised by an earlier row would be reported
        // here too.
        EXPECT_TRUE(dialogos_.avisos().isEmpty()) << dialogos_.avisos().join('\n').toStdString();
    }
}

} // namespace
