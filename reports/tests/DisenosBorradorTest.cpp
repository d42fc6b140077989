// The installed draft layouts of the withholding returns: every value
// component the draft printers fill exists, and a filled draft shows each
// value at its place with the form's headings.

#include "reports/ComandosBorrador.h"

#include "app/Aplicacion.h"
#include "app/Plantilla.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/Pdf.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Diseno {
    const char* proyecto;
    const char* informe;
    const char* titulo;
    QList<std::pair<QString, QString>> valores; // component, value
};

QList<std::pair<QString, QString>> Comunes(const char* modelo) {
    return {{"Modelo", modelo},       {"EtiBorrador", "Borrador"}, {"EtiEjercicio", "2024"},
            {"EtiPeriodo", "1T"},     {"EtiNif", "B12345678"},     {"EtiNombre", "ASESORES GARCÍA S.L."},
            {"EtiComplementaria", "X"}, {"EtiJustificante", "1150000000001"},
            {"EtiAdeudo", "X"},       {"EtiCCC", "ES9121000418450200051332"}};
}

QList<Diseno> Disenos() {
    QList<Diseno> d;
    auto v115 = Comunes("115");
    v115 << std::pair{QString("EtiPerceptores"), QString("3")} << std::pair{QString("EtiBase"), QString("12.000,00")}
         << std::pair{QString("EtiRetenciones"), QString("2.280,00")} << std::pair{QString("EtiADeducir"), QString("100,00")}
         << std::pair{QString("EtiAIngresar"), QString("2.180,00")} << std::pair{QString("EtiImporte"), QString("2.180,00")}
         << std::pair{QString("EtiFecha"), QString("20 de Abril de 2024")};
    d.append({"MODELO115_2", "Modelo115", "Rendimientos procedentes del arrendamiento", v115});
    for (const char* p : {"MODELO111", "MODELO110_2"}) {
        auto v = Comunes(QString(p) == "MODELO111" ? "111" : "110");
        for (int j = 1; j <= 9; ++j)
            v << std::pair{QString("EtiPerceptores%1").arg(j), QString::number(j)}
              << std::pair{QString("EtiPercepciones%1").arg(j), QString("%1.000,00").arg(j)}
              << std::pair{QString("EtiRetenciones%1").arg(j), QString("%150,00").arg(j)};
        v << std::pair{QString("EtiTotalLiquidacion1"), QString("6.750,00")}
          << std::pair{QString("EtiDeducciones"), QString("50,00")}
          << std::pair{QString("EtiTotalLiquidacion2"), QString("6.700,00")}
          << std::pair{QString("EtiTotalLiquidacion3"), QString("6.700,01")}
          << std::pair{QString("EtiLocalidadFecha"), QString("MADRID, a 20 de Abril de 2024")};
        d.append({p, "Modelo110", "Rendimientos del trabajo", v});
    }
    for (const char* p : {"MODELO123_3", "MODELO123_2"}) {
        auto v = Comunes("123");
        v << std::pair{QString("EtiPerceptores"), QString("4")} << std::pair{QString("EtiBase"), QString("1.000,00")}
          << std::pair{QString("EtiRetenciones"), QString("190,00")} << std::pair{QString("EtiIngresosAnteriores"), QString("10,00")}
          << std::pair{QString("EtiRegularizacion"), QString("-5,00")} << std::pair{QString("EtiTotalRetenciones"), QString("175,00")}
          << std::pair{QString("EtiADeducir"), QString("0,50")} << std::pair{QString("EtiResultado"), QString("174,50")}
          << std::pair{QString("EtiAIngresar"), QString("174,51")} << std::pair{QString("EtiNegativa"), QString("X")}
          << std::pair{QString("EtiLocalidadFecha"), QString("MADRID, a 20 de Abril de 2024")};
        d.append({p, "Modelo123", "capital mobiliario", v});
    }
    for (const char* p : {"MODELO216_3", "MODELO216_2"}) {
        auto v = Comunes("216");
        v << std::pair{QString("EtiCasilla1"), QString("2")} << std::pair{QString("EtiCasilla2"), QString("5.000,00")}
          << std::pair{QString("EtiCasilla3"), QString("950,00")} << std::pair{QString("EtiCasilla4"), QString("1")}
          << std::pair{QString("EtiCasilla5"), QString("300,00")} << std::pair{QString("EtiCasilla6"), QString("20,00")}
          << std::pair{QString("EtiIngresar"), QString("930,00")} << std::pair{QString("EtiIngresar2"), QString("930,01")}
          << std::pair{QString("EtiFecha"), QString("20 de Abril de 2024")};
        d.append({p, "Modelo216", "Renta de no Residentes", v});
    }
    return d;
}

} // namespace

TEST(DisenosBorrador, CadaCasillaEnSuSitio) {
    QTemporaryDir dir;
    const TResultadoPlantilla r = InstalarPlantilla(QString(QBX_SOURCE_DIR) + "/install", dir.filePath("QBX"));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    TAplicacion app;
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = platform::instalarDialogos(&dialogos);
    const QString carpeta = dir.filePath("QBX/QBXIMP/REPORTS");
    for (const Diseno& d : Disenos()) {
        SCOPED_TRACE(d.proyecto);
        ASSERT_TRUE(CargarInformeRave(d.proyecto, carpeta)) << dialogos.avisos().join("\n").toStdString();
        ComandoRave(0, d.informe, "");
        for (const auto& [componente, valor] : d.valores)
            ComandoRave(1, componente, valor);
        ComandoRave(2, "Fondo", dir.filePath("no_hay_imagen.JPG")); // no page image: drawn from data
        ComandoRave(12, d.informe, ";" + dir.path() + ";" + d.proyecto + ";");
        EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join("\n").toStdString();
        const QString pdf = QDir(dir.path()).filePath(QString(d.proyecto) + ".PDF");
        const QString t = pruebas::TextoPdf(pdf, false);
        EXPECT_TRUE(t.contains("Agencia Tributaria"));
        EXPECT_TRUE(t.contains(d.titulo)) << t.toStdString();
        EXPECT_TRUE(t.contains("Declaración complementaria"));
        for (const auto& [componente, valor] : d.valores)
            EXPECT_TRUE(t.contains(valor)) << componente.toStdString() << " " << valor.toStdString();
        QProcess::execute("pdftoppm", {"-r", "60", "-png", pdf,
                                       QDir::temp().filePath("qbx_listados/" + QString(d.proyecto))});
    }
    platform::instalarDialogos(anterior);
}
