// The drafts of the VAT returns: 303 from 2014 with its pages chosen by the
// number of activities, and the one-page drafts of 303 before 2014, 308,
// 309, 311, 370 and 371 filled label by label from their layouts.

#include "output/Borrador303.h"
#include "output/BorradoresIVA.h"
#include "output/tests/AyudaBorradores.h"
#include "platform/testsupport/Pdf.h"

#include <QDir>
#include <QFile>

namespace {

// Adds a count of the pages of the one draft just shown. Tests that print several times must empty
// mostrados_ before each print for that count to hold.
class BorradoresIVA : public pruebas::FicherosBorrador {
protected:
    // EXPECT lets the function go on after a failure, hence the check for an empty list before
    // last(). ASSERT cannot be used here, as it needs a function that returns nothing.
    int PaginasMostradas() {
        EXPECT_EQ(mostrados_.size(), 1);
        return mostrados_.isEmpty() ? 0 : pruebas::PaginasPdf(mostrados_.last().FicheroPDF);
    }
};

// A monthly return with the given number of simplified regime activities, each with values that
// tell it from the others. Boxes and marks are indexed by their number on the form, while the
// lists of activities start at 0.
RegistroBorrador303_2014 Registro303(int actividades) {
    RegistroBorrador303_2014 r;
    InicializarRegistroBorrador303_2014(r);
    r.Ano = 2015;
    r.Periodo = 5;
    // Makes period 5 the month of May, printed as "05".
    r.Mensual = true;
    r.NIF = "12345678Z";
    r.Nombre = "GARCIA PEREZ, JUAN";
    r.Marcas[2] = r.Marcas[17] = true;
    r.FechaConcurso = 20150310;
    r.Casillas[1] = 1000;
    r.Casillas[2] = 21;
    r.Casillas[3] = 210;
    r.Casillas[47] = 40;
    r.Casillas[65] = 100;
    r.Casillas[71] = 170;
    r.AIngresar = 170;
    r.ADevolver = 5; // both amounts: the account in both places
    r.IBAN = "ES91 2100 0418 4502 0005 1332";
    r.NumActividades = actividades;
    // Activity k + 1 gets the heading "A0" and its number, that number as its code and 100 times
    // it as module 15. The third one therefore has "A03", 3 and 300, which shows on which page it
    // ends up.
    for (int k = 0; k < actividades; ++k) {
        r.Epigrafes[size_t(k)] = QStringLiteral("A0%1").arg(k + 1);
        r.Codigos[size_t(k)] = k + 1;
        r.ImpModulos[size_t(k)][15] = 100.0 * (k + 1);
        r.ImpModulos[size_t(k)][8] = 2;
    }
    // A separate list from the simplified regime activities above: it is printed on page 3, and
    // its heading 6521 comes from EpigrafesAc, not from Epigrafes.
    r.Actividades[0] = "COMERCIO";
    r.Claves[0] = "1";
    r.EpigrafesAc[0] = "6521";
    return r;
}

TEST_F(BorradoresIVA, Modelo303From2014PrintsTheActivityPagesItNeeds) {
    // Two pages are fixed and each further page takes two activities. One or two activities give 3
    // pages, three give 4, and five or six give 5; an odd number leaves half a page empty.
    struct {
        int actividades;
        int paginas;
    } casos[] = {{0, 2}, {1, 3}, {2, 3}, {3, 4}, {5, 5}, {6, 5}};
    for (const auto& c : casos) {
        mostrados_.clear();
        RegistroBorrador303_2014 r = Registro303(c.actividades);
        r.ModoImpresion = miPDF;
        ASSERT_TRUE(ImprimirBorradorModelo303_2014(r)) << dialogos_.avisos().join('\n').toStdString();
        EXPECT_EQ(PaginasMostradas(), c.paginas) << c.actividades;
    }
    // What is left in mostrados_ is the draft of the last row, with six activities. "A05" and
    // "600,00" (module 15 of the sixth, 100 times 6) therefore come from the last activity page.
    const QString t = pruebas::TextoPdf(mostrados_.last().FicheroPDF);
    for (const char* v : {"Borrador", "12345678Z", "05", "1.000,00", "210,00", "170,00", "10/03/2015", "A05", "600,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
}

TEST_F(BorradoresIVA, Modelo303From2014Labels) {
    RegistroBorrador303_2014 r = Registro303(3);
    // This mode fills the labels without a draft having to be shown, which is all that En needs.
    r.ModoImpresion = miInicializar;
    ASSERT_TRUE(ImprimirBorradorModelo303_2014(r));
    EXPECT_EQ(En("Pagina1", "EtiPeriodo"), "05");
    EXPECT_EQ(En("Pagina1", "EtiMarca2"), "X");
    EXPECT_EQ(En("Pagina1", "EtiMarca1"), QString());
    // Box 2 is a percentage and has no decimals, unlike the amount in box 3; box 65 on page 3
    // follows the same rule.
    EXPECT_EQ(En("Pagina1", "EtiCasilla2"), "21");
    EXPECT_EQ(En("Pagina1", "EtiCasilla3"), "210,00");
    EXPECT_EQ(En("Pagina1", "EtiFechaConcurso"), "10/03/2015");
    EXPECT_EQ(En("Pagina2", "EtiCasilla47"), "40,00");
    EXPECT_EQ(En("Pagina2", "EtiEpigrafe2"), "A02");
    EXPECT_EQ(En("Pagina2", "EtiCodigo1"), "01");
    // The label carries the activity's place on the page and then the module. Module 8 prints as a
    // plain number and module 15 as an amount.
    EXPECT_EQ(En("Pagina2", "EtiModulo1_8"), "2");
    EXPECT_EQ(En("Pagina2", "EtiModulo1_15"), "100,00");
    // Activity 3 on page 4 under the labels of the page's first activity.
    EXPECT_EQ(En("Pagina4", "EtiEpigrafe1"), "A03");
    // The label number starts again on each page, but the code keeps the activity's own number, so
    // the first place of page 4 shows "03".
    EXPECT_EQ(En("Pagina4", "EtiCodigo1"), "03");
    EXPECT_EQ(En("Pagina4", "EtiModulo1_15"), "300,00");
    EXPECT_EQ(En("Pagina4", "EtiEpigrafe2"), QString()); // a fourth activity there is none
    EXPECT_EQ(En("Pagina3", "EtiCasilla65"), "100");
    EXPECT_EQ(En("Pagina3", "EtiMarca17"), "X");
    EXPECT_EQ(En("Pagina3", "EtiActividad1"), "COMERCIO");
    EXPECT_EQ(En("Pagina3", "EtiEpigrafe1"), "6521");
    EXPECT_EQ(En("Pagina3", "EtiIBANAIngresar"), "ES91 2100 0418 4502 0005 1332");
    EXPECT_EQ(En("Pagina3", "EtiIBANADevolver"), "ES91 2100 0418 4502 0005 1332");
    EXPECT_EQ(En("Pagina3", "EtiADevolver"), "5,00");
}

TEST_F(BorradoresIVA, TheOnePageDraftsOfTheOtherVATReturns) {
    // The declarant shared by returns 309, 311, 370 and 371. The lambdas capture it by value, so
    // each case works on its own copy.
    TDomicilioBorrador domicilio;
    domicilio.CodAdmin = 28001;
    domicilio.NIF = "B12345674";
    domicilio.Nombre = "TALLERES SA";
    domicilio.Domicilio = "MAYOR";
    // Held as a number, so the leading zero is lost here and has to come back on printing: 8001
    // gives "08001".
    domicilio.Postal = 8001;
    // Each case builds and prints its own record. The labels listed are then looked up on Pagina1,
    // the single page of these layouts.
    struct Caso {
        const char* nombre;
        std::function<bool()> imprimir;
        QList<QPair<QString, QString>> etiquetas;
    };
    const QList<Caso> casos{
        {"303", [] {
             RegistroBorrador303 r;
             InicializarRegistroBorrador303(r);
             r.Ano = 2013;
             // Without a monthly mark, 4 is the fourth quarter and prints as "4T".
             r.Periodo = 4;
             r.NIF = "12345678Z";
             r.Casillas[2] = 21;
             r.Casillas[3] = 210;
             r.ADevolver = 300;
             r.CCCDevolver = "2100 0418 45 0200051332";
             r.Poblacion = "MADRID";
             // Joined with the town into one label: "MADRID, a 20 de Enero de 2014".
             r.Fecha = 20140120;
             r.ModoImpresion = miInicializar;
             return ImprimirBorradorModelo303(r);
         },
         {{"EtiPeriodo", "4T"}, {"EtiNo", "X"}, {"EtiSi", ""}, {"EtiCasilla2", "21"}, {"EtiCasilla3", "210,00"},
          {"EtiADevolver", "300,00"}, {"EtiCCCDevolver", "2100 0418 45 0200051332"},
          {"EtiLugarFecha", "MADRID, a 20 de Enero de 2014"}, {"EtiBorrador", "Borrador"}}},
        {"308 period 16", [] {
             RegistroBorrador308 r;
             InicializarRegistroBorrador308(r);
             r.Ano = 2015;
             // Return 308 numbers its quarters from 13, which gives "0T", so 16 is "3T" and 17 is
             // "4T".
             r.Periodo = 16;
             r.Textos[3] = "FURGONETA";
             r.Eslora = 4.5;
             r.Fabricacion = 2014;
             r.Casillas[2] = 21;
             r.Importe = 99;
             r.CCC = "ES9121000418450200051332";
             r.ModoImpresion = miInicializar;
             return ImprimirBorradorModelo308(r);
         },
         {{"EtiPeriodo", "3T"}, {"EtiTexto3", "FURGONETA"}, {"EtiEslora", "4,5"}, {"EtiFabricacion", "2014"},
          {"EtiCasilla2", "21"}, {"EtiImporte", "99,00"}, {"EtiCCC", "ES9121000418450200051332"}}},
        {"308 period 18", [] {
             RegistroBorrador308 r;
             // A period whose label stays empty. The amount is not set either, and a zero amount
             // prints as nothing here.
             r.Periodo = 18;
             r.ModoImpresion = miInicializar;
             return ImprimirBorradorModelo308(r);
         },
         {{"EtiPeriodo", ""}, {"EtiImporte", ""}}},
        {"309 nothing to pay", [domicilio] {
             RegistroBorrador309 r;
             InicializarRegistroBorrador309(r);
             // Assigns just the base part of the record, the address block. It comes after the
             // initialisation, which could otherwise overwrite it, and leaves the fields of return
             // 309 alone.
             static_cast<TDomicilioBorrador&>(r) = domicilio;
             r.Ano = 2015;
             r.Periodo = 2;
             r.Checks[4] = true;
             r.Enteros[2] = 7;
             // Base, percentage and quota of one line: 21 per cent of 1000 is 210. Boxes 22 and 24
             // are left unset and must still print "0,00", while the amount to pay stays blank.
             r.Casillas[1] = 1000;
             r.Casillas[2] = 21;
             r.Casillas[3] = 210;
             r.Complementaria = true;
             r.Justificante = "3090000000001";
             r.ModoImpresion = miInicializar;
             return ImprimirBorradorModelo309(r);
         },
         {{"EtiPeriodo", "2T"}, {"EtiCheck4", "X"}, {"EtiCheck5", ""}, {"EtiEntero2", "7"}, {"EtiCasilla2", "21"},
          {"EtiCasilla3", "210,00"}, {"EtiCasilla22", "0,00"}, {"EtiCasilla24", "0,00"}, {"EtiAIngresar", ""},
          {"EtiPostal", "08001"}, {"EtiNombre", "TALLERES SA"}, {"EtiComplementaria", "X"},
          {"EtiJustificante", "3090000000001"}}},
        {"311", [domicilio] {
             RegistroBorrador311 r;
             static_cast<TDomicilioBorrador&>(r) = domicilio;
             r.Ano = 2015;
             r.Epigrafes[1] = "6521";
             r.Actividades[1] = "COMERCIO";
             r.Cuotas[2] = 50;
             r.Casillas[16] = 25;
             r.AIngresar = 25;
             // The mark moves from cash to debit. The case of return 370 leaves this field unset
             // and expects the cash mark instead.
             r.AdeudoenCuenta = true;
             r.CCC = "ES9121000418450200051332";
             r.ModoImpresion = miInicializar;
             return ImprimirBorradorModelo311(r);
         },
         {{"EtiEpigrafe1", "6521"}, {"EtiActividad1", "COMERCIO"}, {"EtiCuota2", "50,00"}, {"EtiCasilla16", "25,00"},
          {"EtiAIngresar", "25,00"}, {"EtiAdeudo", "X"}, {"EtiEfectivo", ""}, {"EtiCCC", "ES9121000418450200051332"}}},
        {"370", [domicilio] {
             RegistroBorrador370 r;
             static_cast<TDomicilioBorrador&>(r) = domicilio;
             r.Ano = 2015;
             r.Periodo = 3;
             // The record holds base, percentage and quota one after the other, but the layout
             // numbers them by line. Boxes 1, 2 and 3 become EtiBase1, EtiPorcentaje1 and
             // EtiCasilla1, and box 19, the first of the seventh group of three, becomes EtiBase7.
             r.Casillas[1] = 1000;
             r.Casillas[2] = 4;
             r.Casillas[3] = 40;
             r.Casillas[19] = 77;
             // The boxes after the groups of three are renumbered as well: 40 of the record is
             // EtiCasilla27 of the layout.
             r.Casillas[40] = 40;
             r.Ingresos[1] = 12000;
             r.AIngresar = 40;
             r.ModoImpresion = miInicializar;
             return ImprimirBorradorModelo370(r);
         },
         {{"EtiPeriodo", "3T"}, {"EtiBase1", "1.000,00"}, {"EtiPorcentaje1", "4"}, {"EtiCasilla1", "40,00"},
          {"EtiBase7", "77,00"}, {"EtiCasilla27", "40,00"}, {"EtiIngresos1", "12.000,00"}, {"EtiEfectivo", "X"},
          {"EtiAIngresar", "40,00"}}},
        {"371", [domicilio] {
             RegistroBorrador371 r;
             static_cast<TDomicilioBorrador&>(r) = domicilio;
             r.Ano = 2015;
             // Box 45 of the record is EtiCasilla32 of the layout and keeps its minus sign. The
             // refund is given apart as a positive 60, and the account then goes to EtiCCC2. No
             // period is set, yet the label must read "4T".
             r.Casillas[45] = -60;
             r.ADevolver = 60;
             r.CCC = "ES9121000418450200051332";
             r.SinActividad = false;
             r.ModoImpresion = miInicializar;
             return ImprimirBorradorModelo371(r);
         },
         {{"EtiPeriodo", "4T"}, {"EtiCasilla32", "-60,00"}, {"EtiADevolver", "60,00"},
          {"EtiCCC2", "ES9121000418450200051332"}, {"EtiAIngresar", ""}}},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(c.imprimir()) << c.nombre << " " << dialogos_.avisos().join('\n').toStdString();
        // Labels are read right after each print, because the next case fills a layout of its own.
        for (const auto& [etiqueta, valor] : c.etiquetas)
            EXPECT_EQ(En("Pagina1", etiqueta).toStdString(), valor.toStdString()) << c.nombre << " " << etiqueta.toStdString();
    }
    // Months keep two digits, 13 and 17 are the ends of the quarter codes, 19 has a text of its
    // own and 20, beyond the known codes, gives an empty one.
    EXPECT_EQ(PeriodoBorrador308(1), "01");
    EXPECT_EQ(PeriodoBorrador308(13), "0T");
    EXPECT_EQ(PeriodoBorrador308(17), "4T");
    EXPECT_EQ(PeriodoBorrador308(19), "OA");
    EXPECT_EQ(PeriodoBorrador308(20), QString());
}

// Each design goes to a PDF with its one page.
TEST_F(BorradoresIVA, EachDesignMakesItsPdf) {
    // Kept outside the list because they need a year; the lambdas refer to them, so they must
    // outlive the loop that calls them. The other four records are printed with just the mode set.
    RegistroBorrador309 r309;
    r309.Ano = 2015;
    r309.ModoImpresion = miPDF;
    RegistroBorrador371 r371;
    r371.Ano = 2015;
    r371.ModoImpresion = miPDF;
    const QList<std::function<bool()>> imprimir{
        [] { RegistroBorrador303 r; r.ModoImpresion = miPDF; return ImprimirBorradorModelo303(r); },
        [] { RegistroBorrador308 r; r.ModoImpresion = miPDF; return ImprimirBorradorModelo308(r); },
        [&] { return ImprimirBorradorModelo309(r309); },
        [] { RegistroBorrador311 r; r.ModoImpresion = miPDF; return ImprimirBorradorModelo311(r); },
        [] { RegistroBorrador370 r; r.ModoImpresion = miPDF; return ImprimirBorradorModelo370(r); },
        [&] { return ImprimirBorradorModelo371(r371); },
    };
    // Numbers the copies from 1 to 6 in the order of the list, so each design keeps the same file
    // name from run to run.
    int i = 0;
    for (const auto& f : imprimir) {
        // PaginasMostradas expects exactly one shown draft, so the one of the previous design has
        // to go.
        mostrados_.clear();
        ASSERT_TRUE(f()) << dialogos_.avisos().join('\n').toStdString();
        EXPECT_EQ(PaginasMostradas(), 1);
        // Kept where a developer can look at it.
        const QString copia = QDir::temp().filePath(QStringLiteral("qbx_borrador_iva_%1.pdf").arg(++i));
        QFile::remove(copia);
        QFile::copy(mostrados_.last().FicheroPDF, copia);
    }
}

} // namespace
