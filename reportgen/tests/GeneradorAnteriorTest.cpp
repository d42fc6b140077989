// The outputs of an older list definition: its condition text, the list,
// the spreadsheet and the merged letters, on the test set.
#include "reportgen/GeneradorAnterior.h"
#include "reportgen/CartaRtf.h"
#include "reportgen/EjecucionInforme.h"
#include "reportgen/tests/EntornoInformes.h"
#include "common/tests/LectorXlsx.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/Pdf.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace pruebas;

namespace {

class GeneradorAnterior : public EntornoVentanasInformes {
protected:
    // The base set-up has to come first: CatalogoPruebas reads names and fields out of Catalogo(),
    // which is only complete once the set is open. The CAR marks go on this fixture's own copy, so
    // the shared catalogue is left alone.
    void SetUp() override {
        EntornoVentanasInformes::SetUp();
        cat = CatalogoPruebas();
        for (TFilaCampo& c : cat.campos)
            if (c.FIC == 1 && (c.CAM == "NOM" || c.CAM == "NIF"))
                c.CAR = "*";
    }
    // The middle slot is left blank so that the outputs have a gap to close: EMP sits in the third
    // slot but must come out as the second column. ORD and TOT are marked by position, one
    // character per slot, so the two spaces before the asterisk in TOT put the total on EMP.
    static RInformeAnterior empresas() {
        RInformeAnterior a;
        a.APL = "QBXIMP";
        a.COD = "EMP";
        a.NOM = "Empresas";
        a.FIC = 1;
        a.TIT = "Listado de Empresas";
        a.CAM = {"NOM", "", "EMP"};
        a.DES = {"Nombre", "", "Código"};
        a.ORD = "*";
        a.TOT = "  *";
        return a;
    }
    TCatalogoInforme cat;
};

TEST_F(GeneradorAnterior, TextoDeLasCuatroCondiciones) {
    // One entry per condition in campos, valores and comp, while rel[n] joins condition n to the
    // next filled one. As the expected texts show, comp 1 to 6 give =, <>, >, >=, < and <=, and
    // rel 1 gives AND, 2 gives OR and 0 ends the text.
    struct Caso {
        const char* que;
        int fic;
        std::array<const char*, 4> campos, valores;
        std::array<int, 4> comp;
        std::array<int, 3> rel;
        const char* texto;
    };
    // An empty slot is skipped together with its own relation: with slots 1 and 3 filled, rel[0] =
    // 1 joins them although rel[1] is 0. A 0 after a filled slot drops the rest even if they are
    // complete, and a relation with nothing after it leaves no dangling AND.
    const Caso casos[] = {
        {"texto y importe", 5, {"NOM", "IMP", "", ""}, {"MADRID", "1500,50", "", ""}, {1, 3, 0, 0}, {1, 0, 0},
         "(NOM='MADRID') AND (IMP>1500.5)"},
        {"1 y 3 con la 2 vacía", 1, {"NOM", "", "EMP", ""}, {"x", "", "7", ""}, {1, 0, 4, 0}, {1, 0, 0},
         "(NOM='x') AND (EMP>=7)"},
        {"sin relación se acaba", 1, {"NOM", "EMP", "", ""}, {"x", "2", "", ""}, {2, 1, 0, 0}, {0, 1, 0},
         "(NOM<>'x')"},
        {"comilla doblada", 1, {"NOM", "", "", ""}, {"O'NEILL", "", "", ""}, {1, 0, 0, 0}, {0, 0, 0},
         "(NOM='O''NEILL')"},
        {"o y la cuarta", 1, {"EMP", "EMP", "EMP", "EMP"}, {"1", "2", "3", "4"}, {1, 1, 5, 6}, {2, 2, 1},
         "(EMP=1) OR (EMP=2) OR (EMP<3) AND (EMP<=4)"},
        {"relación hacia nada", 1, {"NOM", "", "", ""}, {"x", "", "", ""}, {1, 0, 0, 0}, {1, 0, 0}, "(NOM='x')"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        RInformeAnterior a;
        a.FIC = c.fic;
        for (int n = 0; n < 4; ++n) {
            a.CAMINC[n] = c.campos[n];
            a.VAL[n] = c.valores[n];
            a.COMP[n] = c.comp[n];
        }
        for (int n = 0; n < 3; ++n)
            a.REL[n] = c.rel[n];
        // The text is compared literally because the grouping matters: no outer brackets are
        // added, so in the mixed case SQL applies the AND to the last two conditions before the
        // ORs.
        EXPECT_EQ(CondicionAnterior(a, cat), c.texto);
    }
}

TEST_F(GeneradorAnterior, ListaYHojaConSusCondiciones) {
    RInformeAnterior a = empresas();
    a.CAMINC = {"COMPLE", "EMP"};
    a.COMP = {1, 4};
    a.VAL = {"Sevilla", "4"};
    // COMPLE = 'Sevilla' OR EMP >= 4 takes companies 1 and 2 by the first half and 4 by the
    // second; Gamma (3, Madrid) meets neither.
    a.REL = {2, 0, 0};
    const QString pdf = temporales.filePath("lista.pdf");
    ASSERT_TRUE(ListarAnterior(a, cat, 26, pdf));
    const QString texto = TextoPdf(pdf);
    EXPECT_TRUE(texto.contains("Listado de Empresas"));
    EXPECT_TRUE(texto.contains("Beta O'Neill"));
    EXPECT_TRUE(texto.contains("Delta"));
    EXPECT_FALSE(texto.contains("Gamma"));

    const QString hoja = temporales.filePath("hoja.xlsx");
    ASSERT_TRUE(HojaAnterior(a, cat, hoja));
    const auto celdas = LeerHojaXlsx(hoja);
    const CasoCelda esperadas[] = {
        {"A1", "s", "Listado de Empresas", ""}, {"A3", "s", "Nombre", ""}, {"B3", "s", "Código", ""},
        {"A5", "s", "Alfa S.L.", ""},           {"B5", "n", "1", ""},      {"A6", "s", "Beta O'Neill", ""},
        {"B6", "n", "2", ""},                   {"A7", "s", "Delta", ""},  {"B7", "n", "4", ""},
    };
    ComprobarCeldas(celdas, esperadas);
    ASSERT_TRUE(celdas.contains("B9"));
    // Three rows fill 5 to 7, row 8 stays blank and the total falls on row 9: 1 + 2 + 4 = 7. The
    // formula and its stored value are both checked.
    EXPECT_EQ(celdas["B9"].formula, "SUM(B5:B7)");
    EXPECT_EQ(celdas["B9"].valor, "7");
    EXPECT_FALSE(celdas.contains("C3"));
    EXPECT_FALSE(celdas.contains("A8"));
    // A hostile free condition is refused: nothing is written.
    a.LINSQL = "NOM = 'x' UNION SELECT * FROM \"QBX021\"";
    EXPECT_FALSE(HojaAnterior(a, cat, temporales.filePath("mala.xlsx")));
    EXPECT_FALSE(QFile::exists(temporales.filePath("mala.xlsx")));
    ASSERT_FALSE(dialogos.avisos().isEmpty());
    EXPECT_TRUE(dialogos.avisos().last().startsWith("No se ha podido leer el listado|La condición del listado no es válida"));
    // Without a data file nothing is produced.
    a.FIC = 0;
    // The refused LINSQL is still set here, so the message below shows that a missing file is
    // reported in its place.
    EXPECT_FALSE(ListarAnterior(a, cat, 26, pdf));
    EXPECT_EQ(dialogos.avisos().last(), "Faltan datos para generar listado");
}

// One letter per row of the free condition; the four conditions do not
// apply to letters; a field naming no column is left empty and named.
TEST_F(GeneradorAnterior, UnaCartaPorFila) {
    QTextDocument plantilla;
    QTextCursor c(&plantilla);
    c.insertText("Estimado ");
    InsertarCampoCarta(c, "009_NOM");
    c.insertText(" con N.I.F. ");
    // NIF is a field of file 1 but not one of the definition's columns, which are NOM and EMP, so
    // this mark finds no value.
    InsertarCampoCarta(c, "009_NIF");
    c.insertText(" fin.");
    const QString ruta = temporales.filePath("DOCEMP.RTF");
    ASSERT_TRUE(GrabarCarta(ruta, plantilla));
    const QByteArray antes = [&] { QFile f(ruta); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    RInformeAnterior a = empresas();
    a.LINSQL = "EMP <= 2";
    // If this condition (EMP = 3) were applied, Gamma would get a letter or no row would be left;
    // LINSQL alone must choose rows 1 and 2.
    a.CAMINC[0] = "EMP";
    a.COMP[0] = 1;
    a.VAL[0] = "3";
    const QString pdf = temporales.filePath("cartas.pdf");
    {
        // The writer lives in its own block so that the PDF is finished and closed before its
        // pages are read.
        QPdfWriter w(pdf);
        ASSERT_TRUE(DocumentosAnterior(a, cat, ruta, w));
    }
    EXPECT_EQ(PaginasPdf(pdf), 2);
    const QString texto = TextoPdf(pdf, false);
    EXPECT_TRUE(texto.contains("Estimado Alfa S.L. con N.I.F. fin.")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Estimado Beta O'Neill con N.I.F. fin."));
    EXPECT_FALSE(texto.contains("Gamma"));
    // The unknown field is named once for the whole run, not once per letter.
    EXPECT_EQ(dialogos.avisos(),
              QStringList{"Campos de la carta que no corresponden a ninguna columna del listado|009_NIF"});
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Merging works on a copy in memory: the template on disk must keep the same bytes.
    EXPECT_EQ(f.readAll(), antes);
}

} // namespace
