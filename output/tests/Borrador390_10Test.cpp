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

class Borrador390_10 : public pruebas::FicherosBorrador {
protected:
    // The text of a label of a page of the project just filled.
    QString En(const QString& pagina, const QString& nombre) {
        auto& p = const_cast<platform::ProyectoMaqueta&>(ProyectoRave());
        for (platform::InformeMaqueta& i : p.informes)
            if (platform::PaginaMaqueta* pg = i.BuscarPagina(pagina))
                if (const platform::ComponenteMaqueta* c = pg->Buscar(nombre))
                    return c->texto;
        return QStringLiteral("<sin componente>");
    }
    static RegistroBorrador390 Registro(int ano) {
        RegistroBorrador390 r;
        InicializarRegistroBorrador390(r);
        r.Ano = ano;
        r.NIF = "12345678Z";
        r.Nombre = "GARCIA LOPEZ, ANA";
        r.Poblacion = "MADRID";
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

TEST_F(Borrador390_10, PagesOneToFourAlwaysTheOthersWithTheirBoxes) {
    const struct {
        int ano;
        QList<std::pair<int, double>> importes;
        QList<std::pair<int, const char*>> textos;
        const char* paginas;
    } casos[] = {
        {2010, {}, {}, "Pagina1,Pagina2,Pagina3,Pagina4"},
        {2010, {{633, 5}}, {}, "Pagina1,Pagina2,Pagina3,Pagina4,Pagina5"},
        {2012, {{733, 5}}, {}, "Pagina1,Pagina2,Pagina3,Pagina4,Pagina5"},
        {2012, {{633, 5}}, {}, "Pagina1,Pagina2,Pagina3,Pagina4"}, // a box of page 4 in 2012
        {2010, {{83, -1}}, {{75, "A02"}}, "Pagina1,Pagina2,Pagina3,Pagina4,Pagina6"},
        {2010, {{605, 1}}, {}, "Pagina1,Pagina2,Pagina3,Pagina4,Pagina7"},
        {2012, {{999, 1}, {640, 2}}, {{46, "PRORRATA"}}, "Pagina1,Pagina2,Pagina3,Pagina4,Pagina7,Pagina8,Pagina9"},
    };
    for (const auto& k : casos) {
        const TDisenoBorrador d = k.ano >= 2012 ? DisenoBorrador390_12() : DisenoBorrador390_10();
        platform::ProyectoMaqueta p;
        QString error;
        ASSERT_TRUE(platform::LeerMaqueta(QDir(CarpetaBorrador(d.Proyecto)).filePath(d.Proyecto + ".MAQ"), p, &error))
            << error.toStdString();
        RegistroBorrador390 r;
        InicializarRegistroBorrador390(r);
        r.Ano = k.ano;
        for (auto [n, v] : k.importes)
            r.Importes[size_t(n)] = v;
        for (auto [n, t] : k.textos)
            r.Textos[size_t(n)] = t;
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
    EXPECT_EQ(En("Pagina7", "EtiImporte95"), "1.234,50");
    EXPECT_EQ(En("Pagina7", "EtiNumero1"), "100");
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
        r.Importes[742] = 7;
        r.Textos[73] = "6531";
        const bool bien = ano >= 2012 ? ImprimirBorradorModelo390_12(r) : ImprimirBorradorModelo390_10(r);
        ASSERT_TRUE(bien) << dialogos_.avisos().join('\n').toStdString();
        ASSERT_EQ(mostrados_.size(), 1);
        EXPECT_EQ(pruebas::PaginasPdf(mostrados_.last().FicheroPDF), 6) << ano;
        const QString t = pruebas::TextoPdf(mostrados_.last().FicheroPDF);
        EXPECT_TRUE(t.contains(ano >= 2012 ? QString::fromUtf8("Diseño 2012-2013") : QString::fromUtf8("Diseño 2010-2011")));
        EXPECT_EQ(t.contains("7,00"), ano >= 2012) << ano; // box 742 is of the 2012 design only
        const QString copia = QDir::temp().filePath(QStringLiteral("borrador390_%1.pdf").arg(ano));
        QFile::remove(copia);
        QFile::copy(mostrados_.last().FicheroPDF, copia);
    }
}

} // namespace
