// The window of return 303 offscreen, driven as a user does: the date of
// the insolvency order goes with its mark (stored, drafted and filed only
// with "Sí"), and the summary of the year names every column and tells the
// complementaries of one period apart.

#include "returns/vat/VentanaModelo303.h"

#include "bar/BarraQt.h"
#include "common/MostrarPDF.h"
#include "controls/EntradaQt.h"
#include "platform/testsupport/Pdf.h"
#include "returns/comun/Acarreos.h"
#include "returns/instalments/tests/UsoVentanas.h"
#include "returns/vat/tests/Prueba303.h"
#include "shell/PanelBarra.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProcess>

namespace {

using namespace pruebas;

class Ventana303 : public TPrueba303<MotorSet> {
protected:
    void TearDown() override {
        CerrarPrevias();
        TPrueba303<MotorSet>::TearDown();
    }
    std::unique_ptr<TFModelo303_2014> Abrir() { return AbrirActiva<TFModelo303_2014>(QDate(2015, 7, 18)); }
    // The text of the draft the "Listados" panel prints.
    QString Borrador(TFModelo303_2014& w) {
        QStringList mostrados;
        const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
            mostrados << d.FicheroPDF;
            return 0;
        });
        Pulsar(w.PanelBarra1);
        TBarraConfigurable* barra = TBarraConfigurable::Abierta();
        QWidget* borrador = nullptr;
        if (barra)
            for (QWidget* o : barra->Opciones())
                if (o->isVisibleTo(barra))
                    for (QLabel* l : o->findChildren<QLabel*>())
                        if (l->text() == "Borrador del modelo")
                            borrador = o;
        EXPECT_NE(borrador, nullptr);
        if (borrador)
            Pulsar(borrador);
        InstalarMostrarPDF(visor);
        EXPECT_EQ(mostrados.size(), 1) << dialogos.avisos().join('\n').toStdString();
        return mostrados.isEmpty() ? QString() : TextoPdf(mostrados.first());
    }
};

// A date typed with the mark "No": neither stored nor printed, as the file
// leaves it out; with "Sí" it is kept and printed.
TEST_F(Ventana303, TheInsolvencyDateGoesWithItsMark) {
    auto w = Abrir();
    ASSERT_FALSE(w->CampoModelo("MAR7")->CheckBox()->isChecked());
    if (!w->CampoModelo("MAR8")->CheckBox()->isChecked())
        Pulsar(w->CampoModelo("MAR8")->CheckBox());
    ASSERT_TRUE(w->CampoModelo("MAR8")->CheckBox()->isChecked());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("FECCON"), "15/03/2016"));
    Pulsar(w->Barra1->Iconos[1]);
    ASSERT_FALSE(w->Barra1->Logica().Insertar) << dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(Leido(2).Valores.value("FECCON").toInt(), 0);
    EXPECT_EQ(w->CampoModelo("FECCON")->Text().trimmed(), QString());
    QString t = Borrador(*w);
    EXPECT_FALSE(t.contains("15/03/2016")) << t.toStdString();

    Pulsar(w->CampoModelo("MAR7")->CheckBox());
    ASSERT_TRUE(w->CampoModelo("MAR7")->CheckBox()->isChecked());
    EXPECT_FALSE(w->CampoModelo("MAR8")->CheckBox()->isChecked());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->CampoModelo("FECCON"), "15/03/2016"));
    Pulsar(w->Barra1->Iconos[1]);
    EXPECT_EQ(Leido(2).Valores.value("FECCON").toInt(), 20160315);
    t = Borrador(*w);
    EXPECT_TRUE(t.contains("15/03/2016")) << t.toStdString();
}

// The summary names its columns (the company's, the declaration's
// description) and numbers the complementaries of a period that has more
// than one, the earlier one kept first.
TEST_F(Ventana303, TheSummaryNamesItsColumnsAndTellsTheComplementariesApart) {
    ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(entorno.conexion(), kFicheroComplementarias303));
    Guardado(1, 1, {{"CAS71", 500.0}, {"IMPING", 500.0}});
    Guardado(2, 1, {{"CAS71", 1000.0}, {"IMPING", 1000.0}});
    Guardado(2, 2, {{"CAS71", 222.0}, {"IMPING", 222.0}});
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroComplementarias303, {2015, 12, 2, 1}, {"CAS71", "IMPING"},
                                                  {333.0, 333.0}));
    auto w = Abrir();
    const QString pdf = QDir(carpeta.path()).filePath("resumen.pdf");
    ASSERT_TRUE(w->Resumen(26, pdf)) << dialogos.avisos().join('\n').toStdString();
    if (qEnvironmentVariableIsSet("QBX_CAPTURAS"))
        QFile::copy(pdf, QDir(qEnvironmentVariable("QBX_CAPTURAS")).filePath("resumen303.pdf"));
    const QString t = TextoPdf(pdf);
    for (const char* v : {"Empresa", "Descripción", "Periodo", "Resultado", "A ingresar", "Ordinaria",
                          "Complementaria 1", "Complementaria 2"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    EXPECT_LT(t.indexOf("Complementaria 1"), t.indexOf("Complementaria 2")) << t.toStdString();
    EXPECT_LT(t.indexOf("333,00"), t.indexOf("222,00")) << t.toStdString();
    // The first quarter's single ordinary is not numbered.
    EXPECT_FALSE(t.contains("Ordinaria 1")) << t.toStdString();
}

} // namespace
