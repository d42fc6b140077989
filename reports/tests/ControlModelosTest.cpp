// The control listings on the page engine and through their windows: the
// title, the quarter headings (three periods for 202), each quarter's result
// and file date, the per-quarter and informative cells, the notice of a
// listing without its data, and a list chosen and printed to PDF by keys
// and mouse in the window.

#include "reports/ControlModelos.h"

#include "reports/Informe.h"
#include "reports/tests/EntornoInforme.h"

#include "bar/BarraQt.h"
#include "controls/EntradaQt.h"
#include "controls/tests/Capturas.h"
#include "controls/tests/RatonCombo.h"
#include "platform/ClientDataSet.h"
#include "platform/paginas/Paginas.h"
#include "platform/testsupport/Pdf.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using pruebas::TextosDe;

// Companies 1 (due to 115 and 303), 2 (due to 115) and 3 (due to nothing),
// and a 115 of company 1: quarter 1 filed, quarter 2 stored.
void Datos(pruebas::TEntornoInforme& e) {
    QSqlQuery q(QSqlDatabase::database(e.conexion));
    // Every return table the installed catalogue holds is made, as the open
    // of a set makes them: the listings read each one.
    for (int n : {20, 30, 31, 47, 52, 53, 54, 55, 56, 59, 70, 71, 73, 74, 76, 80, 81, 82, 87, 160, 161, 162, 192, 193, 200,
                  201, 409, 411, 412, 413, 416, 417, 418, 419}) {
        ASSERT_TRUE(Catalogo().Definicion(n)) << n;
        TFichero f = *Catalogo().Definicion(n);
        f.stNombre = QString("001%1").arg(n, 3, 10, QChar('0'));
        ASSERT_TRUE(q.exec(TextoCrearTabla(q.driver(), DialectoDe(QSqlDatabase::database(e.conexion)), f)));
    }
    const QString tri115 = "-*----*" + QString(27, '-');
    const struct { int cod; const char* nombre; QString tri; } empresas[] = {
        {1, "ALFA ASESORES SL", tri115}, {2, "BETA OBRAS SA", "-*"}, {3, "GAMMA CB", ""}};
    for (const auto& x : empresas)
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {x.cod}, {"COMPLE", "OBLTRI"}, {x.nombre, x.tri}));
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(47, {2025, 1, 1, 1}, {"CAS5", "FECFIC"}, {1234.5, 20250418}));
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(47, {2025, 1, 2, 1}, {"CAS5"}, {80.0}));
}

TEST(ControlModelos, TrimestralConSusCuatroTrimestres) {
    pruebas::TEntornoInforme e;
    ASSERT_NO_FATAL_FAILURE(Datos(e));
    TInforme i;
    auto t = PrepararControlTrimestral(i, 2025, 2);
    ASSERT_TRUE(t);
    EXPECT_EQ(i.Titulo, "Modelos 115 ejercicio 2025");
    EXPECT_TRUE(i.DobleCabecera);
    EXPECT_EQ(i.TextoDobleCabecera, QString(93, ' ') + "___Trimestre 1___" + QString(12, ' ') + "___Trimestre 2___" +
                                        QString(12, ' ') + "___Trimestre 3___" + QString(12, ' ') +
                                        "___Trimestre 4___");
    platform::DocumentoPaginas doc;
    ASSERT_TRUE(i.ListarEn(doc, "COD")) << i.ErrorListado().toStdString();
    const QStringList textos = TextosDe(doc);
    EXPECT_TRUE(textos.contains("ALFA ASESORES SL"));
    EXPECT_TRUE(textos.contains("BETA OBRAS SA")); // due, nothing stored
    EXPECT_FALSE(textos.contains("GAMMA CB"));
    EXPECT_TRUE(textos.contains("1.234,50")) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains("18/04/2025")) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains("80,00"));
    EXPECT_TRUE(textos.contains("___Trimestre 4___") || textos.join(' ').contains("___Trimestre 4___"));

    // 202: three periods and no titles over the fourth pair of columns.
    TInforme j;
    auto t202 = PrepararControlTrimestral(j, 2025, 6);
    ASSERT_TRUE(t202);
    EXPECT_EQ(j.Titulo, "Modelos 202 ejercicio 2025");
    EXPECT_TRUE(j.TextoDobleCabecera.startsWith(QString(95, ' ') + "___Periodo 1___" + QString(14, ' ')));
    EXPECT_TRUE(j.TextoDobleCabecera.endsWith("___Periodo 3___"));
    EXPECT_EQ(j.LecturadeDefinicion(9, 5).toString(), ""); // IMP4, FEC4 (counted from 1)
    EXPECT_EQ(j.LecturadeDefinicion(10, 5).toString(), "");
    EXPECT_EQ(j.LecturadeDefinicion(7, 5).toString(), "Importe");
    EXPECT_EQ(j.LecturadeDefinicion(8, 5).toString(), "  Fichero");
    platform::DocumentoPaginas vacio;
    ASSERT_TRUE(j.ListarEn(vacio, "COD")) << j.ErrorListado().toStdString();
    EXPECT_FALSE(TextosDe(vacio).contains("ALFA ASESORES SL")); // nobody due: title and headings only
    EXPECT_TRUE(TextosDe(vacio).contains("Modelos 202 ejercicio 2025"));

    EXPECT_FALSE(PrepararControlTrimestral(i, 0, 2));
    EXPECT_FALSE(PrepararControlTrimestral(i, 2025, 0));
}

TEST(ControlModelos, CeldasPorTrimestreEInformativas) {
    pruebas::TEntornoInforme e;
    ASSERT_NO_FATAL_FAILURE(Datos(e));
    TInforme i;
    auto t = PrepararControlTrimestre(i, 2025, 1, 2);
    ASSERT_TRUE(t);
    EXPECT_EQ(i.Titulo, "Obligaciones trimestrales. Ejercicio 2025. Trimestre 1");
    platform::DocumentoPaginas doc;
    ASSERT_TRUE(i.ListarEn(doc, "COD")) << i.ErrorListado().toStdString();
    const QStringList textos = TextosDe(doc);
    EXPECT_TRUE(textos.contains("GAMMA CB")); // every company
    EXPECT_TRUE(textos.contains("18/04/2025"));
    EXPECT_TRUE(textos.contains("   303"));
    EXPECT_TRUE(textos.contains("----------"));

    TInforme j;
    auto u = PrepararControlInformativas(j, 2024, 2);
    ASSERT_TRUE(u);
    EXPECT_EQ(j.Titulo, "Obligaciones declaraciones informativas. Ejercicio 2024");
    EXPECT_EQ(j.Linea1, QString::fromUtf8("Fecha de generación de fichero"));
    EXPECT_EQ(u->RecordCount(), 3);
    EXPECT_FALSE(PrepararControlInformativas(j, 0, 1));
    EXPECT_FALSE(PrepararControlTrimestre(j, 2025, 0, 1));
}

QToolButton* BotonDe(QWidget* w, const QString& ayuda) {
    for (QToolButton* b : w->findChildren<QToolButton*>())
        if (b->toolTip().startsWith(ayuda) && b->isVisible())
            return b;
    return nullptr;
}

TEST(ControlModelos, LaVentanaPideSusDatosYListaAPdf) {
    pruebas::TEntornoInforme e;
    ASSERT_NO_FATAL_FAILURE(Datos(e));
    TFIMP11 w;
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.Ejercicio->Valor().toInt(), QDate::currentDate().year());
    // No return chosen: the notice and nothing listed.
    QToolButton* pantalla = BotonDe(&w, "Listado por Pantalla");
    ASSERT_NE(pantalla, nullptr);
    QTest::mouseClick(pantalla, Qt::LeftButton);
    EXPECT_EQ(e.dialogos.avisos(), QStringList({"Faltan datos para realizar listado"}));
    e.dialogos.limpiar();

    // The exercise typed, the return chosen with the mouse.
    w.Ejercicio->Foco();
    QLineEdit* ed = w.Ejercicio->findChild<QLineEdit*>();
    ASSERT_NE(ed, nullptr);
    ed->selectAll();
    QTest::keyClicks(ed, "2025");
    QTest::keyClick(ed, Qt::Key_Tab);
    ASSERT_TRUE(ElegirConRaton(w.Modelo->ComboBox(), 2)); // the empty first line, then 111, 115
    QApplication::processEvents();
    EXPECT_EQ(w.Ejercicio->Valor().toInt(), 2025);
    EXPECT_EQ(w.Modelo->Valor().toInt(), 2);
    GuardarCaptura(&w, "control_trimestral");

    // The PDF of the list, as the list writes it for the mail.
    auto t = PrepararControlTrimestral(*w.Informe1, 2025, w.Modelo->Valor().toInt());
    ASSERT_TRUE(t);
    w.Informe1->RutaPDF = e.dir.filePath("CONTROL.PDF");
    ASSERT_TRUE(w.Informe1->Listar(kSalidaPdfRuta, "COD"));
    ASSERT_TRUE(QFileInfo::exists(w.Informe1->RutaPDF));
    const QString texto = pruebas::TextoPdf(w.Informe1->RutaPDF);
    EXPECT_TRUE(texto.contains("Modelos 115 ejercicio 2025")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("ALFA ASESORES SL"));
    EXPECT_TRUE(texto.contains("1.234,50"));
    EXPECT_TRUE(texto.contains("18/04/2025"));
    if (const QString carpeta = qEnvironmentVariable("QBX_CAPTURAS"); !carpeta.isEmpty())
        QProcess::execute("pdftoppm", {"-r", "70", "-png", "-f", "1", "-l", "1", w.Informe1->RutaPDF,
                                       QDir(carpeta).filePath("control_trimestral_pdf")});
    EXPECT_TRUE(e.dialogos.avisos().isEmpty()) << e.dialogos.avisos().join('|').toStdString();
}

// With the workstation's widest list margin (1,5 cm) the quarter summary
// keeps every return's column up to the 309, and its date and page number
// stay whole inside the page; read from the PDF by word positions.
TEST(ControlModelos, ElMargenDelPuestoEstrechaElListadoSinPerderColumnas) {
    pruebas::TEntornoInforme e;
    ASSERT_NO_FATAL_FAILURE(Datos(e));
    e.app->FechaListado = true;
    for (int margen : {0, 15}) {
        e.app->MargenInformes = margen;
        TInforme i;
        auto t = PrepararControlTrimestre(i, 2025, 1, 2);
        ASSERT_TRUE(t);
        i.Fecha = "28/12/2026";
        i.RutaPDF = e.dir.filePath(QString("RESUMEN%1.PDF").arg(margen));
        ASSERT_TRUE(i.Listar(kSalidaPdfRuta, "COD"));
        QList<QSizeF> paginas;
        const QList<pruebas::PalabraPdf> ws = pruebas::PalabrasPdf(i.RutaPDF, &paginas);
        ASSERT_FALSE(paginas.isEmpty());
        QStringList textos;
        double izquierda = 1e9;
        for (const pruebas::PalabraPdf& w : ws) {
            textos << w.texto;
            izquierda = std::min(izquierda, w.caja.left());
            EXPECT_LE(w.caja.right(), paginas[w.pagina - 1].width() - 10)
                << margen << " " << w.texto.toStdString();
        }
        for (const char* m : {"111", "115", "303", "308", "309"})
            EXPECT_TRUE(textos.contains(m)) << margen << " " << m;
        EXPECT_TRUE(textos.contains("28/12/2026")) << textos.join(" ").toStdString();
        EXPECT_TRUE(textos.contains("Página:"));
        // The margin moves the left edge right by its 15 mm (42.5 points).
        if (margen == 15)
            EXPECT_GT(izquierda, (10 + 15) * 72 / 25.4 - 3);
        if (const QString carpeta = qEnvironmentVariable("QBX_CAPTURAS"); !carpeta.isEmpty())
            QProcess::execute("pdftoppm",
                              {"-r", "70", "-png", "-f", "1", "-l", "1", i.RutaPDF,
                               QDir(carpeta).filePath(QString("resumen_margen%1").arg(margen))});
    }
}

// The temporary file of a control list (the PDF to mail, the workbook)
// says its model and year; a title never carries a path into the name.
TEST(ControlModelos, ElFicheroTemporalNombraModeloYEjercicio) {
    pruebas::TEntornoInforme e;
    ASSERT_NO_FATAL_FAILURE(Datos(e));
    TInforme i;
    auto t = PrepararControlTrimestral(i, 2025, 2);
    ASSERT_TRUE(t);
    EXPECT_EQ(QFileInfo(i.NombrePdfTemporal(".PDF")).fileName(), "Modelos 115 ejercicio 2025.PDF");
    EXPECT_EQ(QFileInfo(i.NombrePdfTemporal(".xlsx")).fileName(), "Modelos 115 ejercicio 2025.xlsx");
    const QString hostil = RutaPdfTemporal("../../etc/passwd 303", ".PDF");
    EXPECT_EQ(QFileInfo(hostil).fileName(), "....etcpasswd 303.PDF");
    EXPECT_TRUE(QFileInfo(hostil).absolutePath().startsWith(QDir(e.app->RutaTemporales).absolutePath()))
        << hostil.toStdString();
}

TEST(ControlModelos, LasVentanasProponenSuEjercicio) {
    pruebas::TEntornoInforme e;
    const int ano = QDate::currentDate().year();
    TFIMP12 anual;
    anual.show();
    TFIMP02 trimestre;
    trimestre.show();
    TFIMP40 informativas;
    informativas.show();
    QApplication::processEvents();
    EXPECT_EQ(anual.Ejercicio->Valor().toInt(), ano - 1);
    EXPECT_EQ(trimestre.Ejercicio->Valor().toInt(), ano);
    EXPECT_EQ(trimestre.Dato->Valor().toInt(), 1);
    EXPECT_EQ(informativas.Ejercicio->Valor().toInt(), ano - 1);
    EXPECT_EQ(informativas.Dato->Valor().toInt(), 1);
    // A quarter not given: the notice.
    trimestre.Barra1Funcion(1);
    EXPECT_EQ(e.dialogos.avisos(), QStringList({"Faltan datos para realizar listado"}));
}

} // namespace
