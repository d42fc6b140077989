// The drafts of return 390 for 2010-2011 and 2012-2013: the pages printed
// (1 to 4 always, a later one when one of its boxes holds something), the
// labels filled from the record on the page that holds each box, and the
// PDF of each design.

#include "output/Borrador390_10.h"
#include "output/tests/AyudaBorradores.h"
#include "platform/testsupport/Pdf.h"

#include <QDir>
#include <QFile>

namespace {

// Reads labels from the filled layout and supplies a record with boxes of the general regime and
// the results, which by itself prints five pages.
class Borrador390_10 : public pruebas::FicherosBorrador {
protected:
    // The text of a label of a page of the project just filled.
    QString En(const QString& pagina, const QString& nombre) {
        // The project comes as const, but the search hands back pointers to pages that can be
        // changed. The cast serves that search; nothing is written through it.
        auto& p = const_cast<platform::ProyectoMaqueta&>(ProyectoRave());
        for (platform::InformeMaqueta& i : p.informes)
            if (platform::PaginaMaqueta* pg = i.BuscarPagina(pagina))
                if (const platform::ComponenteMaqueta* c = pg->Buscar(nombre))
                    return c->texto;
        // Kept apart from an empty text, so that a label missing from the layout cannot pass for
        // one left blank.
        return QStringLiteral("<sin componente>");
    }
    static RegistroBorrador390 Registro(int ano) {
        RegistroBorrador390 r;
        InicializarRegistroBorrador390(r);
        r.Ano = ano;
        r.NIF = "12345678Z";
        r.Nombre = "GARCIA LOPEZ, ANA";
        r.Poblacion = "MADRID";
        // The day of the declaration, printed as "30/01/2011"; it falls in the year after the one
        // declared.
        r.Fecha = 20110130;
        r.NIFFisicas = "12345678Z";
        r.PostalFisicas = "08001";
        r.Textos[1] = "*";
        r.Textos[4] = "COMERCIO";
        r.Fechas[1] = 20100305;
        r.Importes[1] = 1000;
        r.Importes[2] = 40;
        r.Importes[95] = 1234.5;
        r.Numeros[1] = 100;
        r.ModoImpresion = miPDF;
        return r;
    }
};

// The form's rules, not whatever box holds something: pages 1 to 4 and the
// results page 7 always; 5 for an activity of the simplified regime, 6 for
// its quotas (79, 82), 8 for the specific operations or a pro-rata
// activity, 9 for the groups' sums (155, 172, 189).
TEST_F(Borrador390_10, PagesByTheRulesOfTheForm) {
    // Several rows hold a value that must open nothing. Amount 633 or 733 does not bring page 5,
    // which needs text 73 or 74. Amount 83 and text 75 bring neither 5 nor 6. In the row with
    // amounts 999 and 640, page 8 comes from the pro-rata text 46.
    const struct {
        int ano;
        QList<std::pair<int, double>> importes;
        QList<std::pair<int, const char*>> textos;
        const char* paginas;
    } casos[] = {
        {2010, {}, {}, "Pagina1,Pagina2,Pagina3,Pagina4,Pagina7"},
        {2010, {{633, 5}}, {}, "Pagina1,Pagina2,Pagina3,Pagina4,Pagina7"},
        {2010, {}, {{74, "A01"}}, "Pagina1,Pagina2,Pagina3,Pagina4,Pagina5,Pagina7"},
        {2012, {{733, 5}}, {{73, "A01"}}, "Pagina1,Pagina2,Pagina3,Pagina4,Pagina5,Pagina7"},
        {2010, {{83, -1}}, {{75, "A02"}}, "Pagina1,Pagina2,Pagina3,Pagina4,Pagina7"},
        {2010, {{82, 5}}, {}, "Pagina1,Pagina2,Pagina3,Pagina4,Pagina6,Pagina7"},
        {2012, {{79, 5}}, {}, "Pagina1,Pagina2,Pagina3,Pagina4,Pagina6,Pagina7"},
        {2010, {{523, 1}}, {}, "Pagina1,Pagina2,Pagina3,Pagina4,Pagina7,Pagina8"},
        {2012, {{999, 1}, {640, 2}}, {{46, "PRORRATA"}}, "Pagina1,Pagina2,Pagina3,Pagina4,Pagina7,Pagina8"},
        {2012, {{172, 2}}, {{55, "52"}}, "Pagina1,Pagina2,Pagina3,Pagina4,Pagina7,Pagina8,Pagina9"},
    };
    for (const auto& k : casos) {
        // The design decides which layout is read, so the year of the record and the layout have
        // to agree.
        const TDisenoBorrador d = k.ano >= 2012 ? DisenoBorrador390_12() : DisenoBorrador390_10();
        platform::ProyectoMaqueta p;
        QString error;
        // The layout is loaded straight from its file because the page rules need the report but
        // no printing.
        ASSERT_TRUE(platform::LeerMaqueta(QDir(CarpetaBorrador(d.Proyecto)).filePath(d.Proyecto + ".MAQ"), p, &error))
            << error.toStdString();
        // Starts from an initialised record and not from Registro, so the boxes of the row are the
        // only ones that can open a page.
        RegistroBorrador390 r;
        InicializarRegistroBorrador390(r);
        r.Ano = k.ano;
        for (auto [n, v] : k.importes)
            r.Importes[size_t(n)] = v;
        for (auto [n, t] : k.textos)
            r.Textos[size_t(n)] = t;
        // Stops before the next line, which follows this pointer.
        ASSERT_NE(p.BuscarInforme(d.Informe), nullptr);
        EXPECT_EQ(PaginasBorrador390_10(r, *p.BuscarInforme(d.Informe)), k.paginas) << k.ano;
    }
}

TEST_F(Borrador390_10, TheLabelsOfTheRecordOnTheirPages) {
    ASSERT_TRUE(ImprimirBorradorModelo390_10(Registro(2010))) << dialogos_.avisos().join('\n').toStdString();
    EXPECT_EQ(En("Pagina1", "EtiBorrador"), "Borrador");
    EXPECT_EQ(En("Pagina1", "EtiEjercicio"), "2010");
    EXPECT_EQ(En("Pagina1", "EtiTexto1"), "X");
    EXPECT_EQ(En("Pagina1", "EtiTexto4"), "COMERCIO");
    EXPECT_EQ(En("Pagina1", "EtiFecha1"), "05/03/2010");
    EXPECT_EQ(En("Pagina1", "EtiPostalFisicas"), "08001");
    EXPECT_EQ(En("Pagina1", "EtiFechaDeclaracion"), "30/01/2011");
    EXPECT_EQ(En("Pagina2", "EtiImporte1"), "1.000,00");
    EXPECT_EQ(En("Pagina2", "EtiImporte3"), ""); // 0: left empty
    // Amounts get two decimals and a point for the thousands, so 1234.5 gives "1.234,50"; the
    // number below stays "100".
    EXPECT_EQ(En("Pagina7", "EtiImporte95"), "1.234,50");
    EXPECT_EQ(En("Pagina7", "EtiNumero1"), "100");
    // Page 9 is not among the five printed, yet its label holds the NIF: labels are filled on the
    // pages left out too.
    EXPECT_EQ(En("Pagina9", "EtiNIF"), "12345678Z");
    ASSERT_EQ(mostrados_.size(), 1);
    EXPECT_EQ(pruebas::PaginasPdf(mostrados_.last().FicheroPDF), 5); // 1 to 4 and the results' page
    const QString t = pruebas::TextoPdf(mostrados_.last().FicheroPDF);
    for (const char* v : {"Borrador", "12345678Z", "GARCIA LOPEZ, ANA", "1.000,00", "1.234,50", "Diseño 2010-2011"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v;
}

TEST_F(Borrador390_10, EachDesignMakesItsPdf) {
    for (int ano : {2010, 2012}) {
        mostrados_.clear();
        RegistroBorrador390 r = Registro(ano);
        // The 2010 layout has no place for this box. Printing must still succeed there and simply
        // leave the value out.
        r.Importes[742] = 7;
        // Opens page 5, the sixth page counted below.
        r.Textos[73] = "6531";
        const bool bien = ano >= 2012 ? ImprimirBorradorModelo390_12(r) : ImprimirBorradorModelo390_10(r);
        ASSERT_TRUE(bien) << dialogos_.avisos().join('\n').toStdString();
        ASSERT_EQ(mostrados_.size(), 1);
        EXPECT_EQ(pruebas::PaginasPdf(mostrados_.last().FicheroPDF), 6) << ano;
        const QString t = pruebas::TextoPdf(mostrados_.last().FicheroPDF);
        EXPECT_TRUE(t.contains(ano >= 2012 ? QString::fromUtf8("Diseño 2012-2013") : QString::fromUtf8("Diseño 2010-2011")));
        EXPECT_EQ(t.contains("7,00"), ano >= 2012) << ano; // box 742 is of the 2012 design only
        const QString copia = QDir::temp().filePath(QStringLiteral("borrador390_%1.pdf").arg(ano));
        // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
        QFile::remove(copia);
        QFile::copy(mostrados_.last().FicheroPDF, copia);
    }
}

} // namespace
