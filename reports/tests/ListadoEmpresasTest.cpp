// The company list: its design, the three orders (the second by the
// surnames field while the name column prints the fiscal name) and the
// window's outputs.

#include "reports/ListadoEmpresas.h"

#include "reports/Informe.h"
#include "reports/tests/EntornoInforme.h"

#include "bar/BarraQt.h"
#include "controls/EntradaQt.h"
#include "controls/tests/Capturas.h"
#include "platform/paginas/Paginas.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QStringList TextosDe(const platform::DocumentoPaginas& doc) {
    QStringList t;
    for (const platform::Pagina& p : doc.paginas)
        for (const platform::ElementoPagina& e : p.elementos)
            if (e.tipo == platform::ElementoPagina::Tipo::Texto)
                t << e.texto;
    return t;
}

void TresEmpresas(pruebas::TEntornoInforme& e) {
    // Code, NIF, fiscal name and surnames in three different orders.
    const struct { int cod; const char *nif, *comple, *nom; } filas[] = {
        {1, "C12345674", "ZETA, ANA", "PEREZ"},
        {2, "A12345674", "BETA SL", "MARTIN"},
        {3, "B12345674", "ALFA SA", "ZAPATA"},
    };
    for (const auto& f : filas)
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {f.cod}, {"NIF", "COMPLE", "NOM", "POB", "CCC"},
                                                      {f.nif, f.comple, f.nom, "MADRID", "DK5000400440116243"}));
}

TEST(ListadoEmpresas, Ordenes) {
    EXPECT_EQ(OrdenListadoEmpresas(1), "COD");
    EXPECT_EQ(OrdenListadoEmpresas(2), "NOM");
    EXPECT_EQ(OrdenListadoEmpresas(3), "NIF");
    EXPECT_EQ(OrdenListadoEmpresas(0), "");
    EXPECT_EQ(OrdenListadoEmpresas(4), "");
}

TEST(ListadoEmpresas, CadaOrdenListaLasEmpresasEnSuOrden) {
    pruebas::TEntornoInforme e;
    ASSERT_NO_FATAL_FAILURE(TresEmpresas(e));
    const struct { int orden; QStringList nombres; } casos[] = {
        {1, {"ZETA, ANA", "BETA SL", "ALFA SA"}},
        {2, {"BETA SL", "ZETA, ANA", "ALFA SA"}}, // by the surnames field
        {3, {"BETA SL", "ALFA SA", "ZETA, ANA"}},
    };
    for (const auto& c : casos) {
        TInforme i;
        PrepararListadoEmpresas(i);
        i.Inicializar();
        EXPECT_EQ(i.NumeroColumnas(), 6);
        platform::DocumentoPaginas doc;
        ASSERT_TRUE(i.ListarEn(doc, OrdenListadoEmpresas(c.orden))) << i.ErrorListado().toStdString();
        QStringList nombres;
        for (const QString& t : TextosDe(doc))
            if (t == "ZETA, ANA" || t == "BETA SL" || t == "ALFA SA")
                nombres << t;
        EXPECT_EQ(nombres, c.nombres) << c.orden;
    }
    TInforme i;
    PrepararListadoEmpresas(i);
    i.Inicializar();
    EXPECT_TRUE(i.SentenciaInforme("NOM").texto.contains("ORDER BY \"NOM\""));
    EXPECT_TRUE(i.SentenciaInforme("NOM").texto.contains("\"COMPLE\""));
}

TEST(ListadoEmpresas, LaVentanaListaConSuOrdenYNadaFueraDeSusFunciones) {
    pruebas::TEntornoInforme e;
    ASSERT_NO_FATAL_FAILURE(TresEmpresas(e));
    TFIMP20 w;
    w.show();
    EXPECT_EQ(w.Ordenacion->Valor().toInt(), 1);
    GuardarCaptura(&w, "listado_empresas");
    EXPECT_FALSE(ListarEmpresas(*w.Informe1, 6, 1));
    EXPECT_FALSE(ListarEmpresas(*w.Informe1, 1, 0));
    w.Barra1Funcion(6); // nothing
    EXPECT_TRUE(e.dialogos.avisos().isEmpty());
    // The PDF of the list, for looking at it.
    TInforme i;
    PrepararListadoEmpresas(i);
    i.Inicializar();
    i.RutaPDF = e.dir.filePath("EMPRESAS.PDF");
    ASSERT_TRUE(i.Listar(kSalidaPdfRuta, "NIF"));
    ASSERT_TRUE(QFileInfo::exists(i.RutaPDF));
    if (const QString carpeta = qEnvironmentVariable("QBX_CAPTURAS"); !carpeta.isEmpty())
        QProcess::execute("pdftoppm", {"-r", "60", "-png", "-f", "1", "-l", "1", i.RutaPDF,
                                       QDir(carpeta).filePath("listado_empresas_pdf")});
}

} // namespace
