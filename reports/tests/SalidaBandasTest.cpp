// The band output of the lists: the template set for the list, the group
// bands and column memos added, the values written by type at print time,
// and the same totals as the first output.

#include "reports/SalidaBandas.h"
#include "reports/FilasInforme.h"
#include "reports/VentanaPreview.h"
#include "reports/tests/EntornoInforme.h"
#include "reports/tests/ListasDePrueba.h"

#include "platform/testsupport/Pdf.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using pruebas::LineaCon;
using pruebas::ListaEmpresas;
using pruebas::ListaErrores;
using pruebas::LlenarEmpresas;
using pruebas::LlenarErrores;

// The band template is read from the installed root.
void UsarRaiz(pruebas::TEntornoInforme& e) {
    e.app->DiscoPrograma = e.dir.path();
    e.app->RutaRaiz = "/QBX";
}

QStringList Textos(const platform::DocumentoPaginas& doc) { return pruebas::TextosDe(doc); }

// The list built and prepared onto pages; the document stays to be looked at.
struct Bandas {
    TInforme& inf;
    TSalidaBandas salida{inf};
    platform::DocumentoPaginas paginas;
    bool bien = false;

    Bandas(TInforme& i, const QString& indice) : inf(i) {
        i.SetTipoInforme(tiFastReport);
        std::unique_ptr<TFilasInforme> f;
        if (i.FicheroDataSet) {
            f = std::make_unique<TFilasDataSet>(*i.FicheroDataSet);
        } else {
            bien = i.ListarEn(paginas, indice);
            return;
        }
        bien = salida.Ejecutar(*f, paginas);
    }
    double Lee(const QString& o, const QString& p) { return LeerPropiedadfrx(salida.Documento(), o, p).toDouble(); }
};

// The error list of an agency file on an installed root.
class SalidaBandasDeErrores : public ::testing::Test {
protected:
    void SetUp() override {
        UsarRaiz(e);
        ASSERT_NO_FATAL_FAILURE(LlenarErrores(ds));
        ListaErrores(i, ds);
    }
    pruebas::TEntornoInforme e;
    TClientDataSet ds;
    TInforme i;
};

} // namespace

TEST(SalidaBandas, TextoDeCadaTipo) {
    struct Caso {
        int tipo, longitud, decimales;
        bool rojoNegativos, total;
        QVariant valor;
        QString texto;
        bool rojo;
    };
    const Caso casos[] = {
        {14, 99, 0, false, false, 0.0, "", false},
        {14, 0, 2, true, false, -1234.567, "-1.234,57", true},
        {14, 0, 0, false, false, 1234.56, "1.234,56", false},
        {3, 0, 1, true, false, -2.25, "-2,3", true},
        {3, 99, 0, false, false, 0, "", false},
        {9, 0, 0, false, false, 202403, "03/2024", false},
        {10, 0, 0, false, false, 1231, "31/12", false},
        {4, 0, 0, false, false, 20240315, "15/03/2024", false},
        {4, 0, 0, false, false, 0, "", false},
        {2, 99, 0, false, false, 0, "", false},
        {2, 0, 0, false, false, 42, "42", false},
        {2, 0, 0, false, false, QVariant(), "0", false}, // null counts as 0
        {1, 0, 0, false, false, QVariant(), "", false},  // and as empty text
        {1, 0, 0, false, false, "ÁVILA", "ÁVILA", false},
        {8, 0, 0, false, false, 90, "01:30h", false},
        {6, 0, 0, false, true, 2, "", false},          // an option total prints nothing
        {0, 0, 0, false, false, 5, "", false},
        {16, 0, 0, false, false, "B12345678", "B12345678", false}, // a tax id as it is
        {16, 0, 0, false, false, QVariant(), "", false},
        {7, 0, 0, false, false, "secreto", "", false}, // a password never prints
    };
    for (const Caso& c : casos) {
        bool rojo = false;
        EXPECT_EQ(TextoValorBandas(c.tipo, c.longitud, c.decimales, c.rojoNegativos, c.total, c.valor, &rojo),
                  c.texto)
            << "tipo " << c.tipo << " valor " << c.valor.toString().toStdString();
        EXPECT_EQ(rojo, c.rojo) << "tipo " << c.tipo;
    }
    EXPECT_EQ(TextoValorBandas(6, 12, 0, false, false, 3, nullptr,
                               [](int o, int v) { return QString("op%1-%2").arg(o).arg(v); }),
              "op12-3");
}

TEST_F(SalidaBandasDeErrores, MismosTotalesQueLaPrimeraSalida) {
    platform::DocumentoPaginas primera;
    ASSERT_TRUE(i.ListarEn(primera, "MOD"));
    i.SetTipoInforme(tiFastReport);
    platform::DocumentoPaginas bandas;
    ASSERT_TRUE(i.ListarEn(bandas, "MOD")) << i.ErrorListado().toStdString();
    ASSERT_EQ(bandas.paginas.size(), 1);
    EXPECT_EQ(bandas.paginas[0].tamano, QSizeF(297, 210)); // landscape A4
    const QStringList t = Textos(bandas);
    for (const QString& total : {"960,50", "1.034,46", "1.994,96"}) {
        EXPECT_TRUE(t.contains(total)) << total.toStdString();
        EXPECT_EQ(Textos(primera).contains(total), true) << total.toStdString();
    }
    EXPECT_TRUE(t.contains("(2 registros)"));
    EXPECT_TRUE(t.contains("(3 registros)"));
    EXPECT_TRUE(t.contains("Total (5 registros)"));
    EXPECT_TRUE(t.contains("Errores del fichero"));
    EXPECT_TRUE(t.contains("ASESORES GARCÍA S.L."));
    EXPECT_TRUE(t.contains("Página: 1"));
    // The group key in its header once per group, not on every line.
    EXPECT_EQ(t.count("303"), 1);
    EXPECT_EQ(t.count("111"), 1);
    // Negative amounts in red, the others black.
    for (const platform::ElementoPagina& el : bandas.paginas[0].elementos) {
        if (el.texto == "-200,10")
            EXPECT_EQ(el.color, QColor(0xFF, 0, 0));
        if (el.texto == "1.234,56")
            EXPECT_EQ(el.color, QColor(Qt::black));
    }
    // Zebra rows from the workstation's setting.
    int pijama = 0;
    for (const platform::ElementoPagina& el : bandas.paginas[0].elementos)
        if (el.tipo == platform::ElementoPagina::Tipo::Rectangulo && el.fondo == QColor(0xE2, 0xE8, 0xFC))
            ++pijama;
    EXPECT_EQ(pijama, 2);
}

TEST(SalidaBandas, EmpresasEnPdfConGruposYPaginas) {
    pruebas::TEntornoInforme e;
    UsarRaiz(e);
    ASSERT_NO_FATAL_FAILURE(LlenarEmpresas(e, 130));
    TInforme i;
    ListaEmpresas(i);
    i.SetTipoInforme(tiFastReport);
    i.RutaPDF = e.dir.filePath("empresas.pdf");
    ASSERT_TRUE(i.Listar(kSalidaPdfRuta, "PRO,COD")) << e.dialogos.avisos().join("\n").toStdString();
    EXPECT_EQ(pruebas::PaginasPdf(i.RutaPDF), i.TotalPaginas);
    EXPECT_GE(i.TotalPaginas, 3);
    const QString t = pruebas::TextoPdf(i.RutaPDF);
    EXPECT_TRUE(t.contains("Listado de empresas"));
    EXPECT_TRUE(t.contains("Empresas de la asesoría"));
    EXPECT_TRUE(t.contains(QString("Página: %1").arg(i.TotalPaginas)));
    EXPECT_EQ(t.count("(43 registros)"), 2);
    EXPECT_EQ(t.count("(44 registros)"), 1);
    EXPECT_TRUE(t.contains("Total (130 registros)"));
    const QString fila = LineaCon(t, "EMPRESA 7 S.L.");
    EXPECT_TRUE(fila.contains(QRegularExpression("7\\s+B00000007\\s+EMPRESA 7 S.L.\\s+POBLACION 0")))
        << fila.toStdString();
    // The column titles on every page.
    EXPECT_EQ(t.count("Nombre fiscal"), i.TotalPaginas);
    const QString carpeta = QDir::temp().filePath("qbx_listados/bandas");
    QDir().mkpath(carpeta);
    QProcess::execute("pdftoppm", {"-r", "60", "-png", i.RutaPDF, QDir(carpeta).filePath("pagina")});
}

TEST_F(SalidaBandasDeErrores, BloqueDeTituloYCabecera) {
    struct Caso {
        bool enTodas, doble;
        double alturaCabecera, alturaTitulo;
    };
    // The template's title band is 74 high.
    const Caso casos[] = {{true, false, 74 + 52, 0}, {true, true, 74 + 68, 0}, {false, false, 52, 74},
                          {false, true, 68, 74}};
    for (const Caso& c : casos) {
        TInforme i;
        ListaErrores(i, ds);
        i.CabeceraenTodas = c.enTodas;
        i.DobleCabecera = c.doble;
        Bandas b(i, "MOD");
        ASSERT_TRUE(b.bien) << b.salida.Error().toStdString();
        EXPECT_EQ(b.Lee("BandadeCabecera", "Height"), c.alturaCabecera) << c.enTodas << c.doble;
        EXPECT_EQ(b.Lee("BandadeTitulo", "Height"), c.alturaTitulo);
        EXPECT_EQ(b.Lee("LineaSeparacionCabecera", "Top"), c.alturaCabecera - 2);
        const platform::ObjetoBandas* cuadro = b.salida.Documento().Buscar("CuadroTitulo");
        ASSERT_NE(cuadro, nullptr);
        EXPECT_EQ(cuadro->Padre()->Nombre(), c.enTodas ? "BandadeCabecera" : "BandadeTitulo");
        if (c.enTodas)
            EXPECT_EQ(b.Lee("LTitulo1", "Top"), 6 + 74);
    }
    // Letter in portrait: the places of the table.
    TInforme i;
    ListaErrores(i, ds);
    i.Horizontal = false;
    i.SetTipoInforme(tiFastReport);
    i.SetTamanoPapel(tpLetter);
    e.app->MargenInformes = 10;
    e.app->LogotipoListado = false;
    e.app->FechaListado = true;
    e.app->HoraListado = true;
    Bandas b(i, "MOD");
    ASSERT_TRUE(b.bien);
    EXPECT_EQ(b.Lee("LTitulo1", "Width"), 750);
    EXPECT_EQ(b.Lee("LFecha", "Left"), 640);
    EXPECT_EQ(b.Lee("NumeroPagina", "Left"), 595);
    EXPECT_EQ(b.Lee("LLinea2", "Left"), 490);
    EXPECT_EQ(b.Lee("UsuarioListado", "Left"), 490);
    EXPECT_EQ(b.Lee("Pagina1", "PaperSize"), 1);
    EXPECT_EQ(b.Lee("Pagina1", "LeftMargin"), 20);
    // The margin narrows the page: the right margin stays, the design is
    // drawn narrower by the margin's share of the printable width.
    EXPECT_EQ(b.Lee("Pagina1", "RightMargin"), 10);
    EXPECT_NEAR(b.Lee("Pagina1", "EscalaAncho"), (215.9 - 30) / (215.9 - 20), 1e-9);
    EXPECT_FALSE(LeerPropiedadfrx(b.salida.Documento(), "Imagen", "Visible").toBool());
    EXPECT_EQ(b.Lee("LEmpresa", "Left"), 10);
    EXPECT_EQ(b.paginas.paginas[0].tamano, QSizeF(215.9, 279.4));
    // No list date: today's date, two blanks and the time.
    const QString fecha = LeerPropiedadfrx(b.salida.Documento(), "LFecha", "Text").toString();
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4}  \\d\\d:\\d\\d$").match(fecha).hasMatch())
        << fecha.toStdString();
}

TEST_F(SalidaBandasDeErrores, BandasDeGrupo) {
    // Level 2 by REG inside MOD, with no total and no line counts.
    i.PonerMarca(1, 21, "1");
    i.SiLineasGrupos = false;
    Bandas b(i, "MOD,REG");
    ASSERT_TRUE(b.bien) << b.salida.Error().toStdString();
    const int TB = i.TamanoBanda;
    EXPECT_EQ(b.Lee("Grupo1", "Top"), b.Lee("BandadeCabecera", "Top") + b.Lee("LineaCabecera", "Height") + 5);
    EXPECT_EQ(b.Lee("Grupo2", "Top"), b.Lee("Grupo1", "Top") + TB + 5 + 5);
    EXPECT_EQ(b.Lee("BandadeDetalle", "Top"), b.Lee("Grupo2", "Top") + TB + 5 + 40);
    EXPECT_EQ(b.Lee("PiedeGrupo2", "Top"), b.Lee("BandadeDetalle", "Top") + b.Lee("BandadeDetalle", "Height") + 5);
    EXPECT_EQ(b.Lee("PiedeGrupo1", "Top"), b.Lee("PiedeGrupo2", "Top") + b.Lee("PiedeGrupo2", "Height") + 5);
    // The footer of a level that totals nothing is hidden and takes no room.
    EXPECT_EQ(b.Lee("PiedeGrupo2", "Height"), 0);
    EXPECT_EQ(LeerPropiedadfrx(b.salida.Documento(), "Grupo1", "Condition").toString(),
              "<DataSetInforme.\"MOD\">");
    EXPECT_EQ(LeerPropiedadfrx(b.salida.Documento(), "Grupo2", "Condition").toString(),
              "<DataSetInforme.\"REG\">");
    EXPECT_EQ(LeerPropiedadfrx(b.salida.Documento(), "SUB1_4", "Text").toString(),
              "[SUM(<DatasetInforme.\"IMPORTE\">,BandaDeDetalle,1)]");
    // Each register once per model in its header; the model totals stay.
    const QStringList t = Textos(b.paginas);
    EXPECT_EQ(t.count("Registro 1"), 2);
    EXPECT_TRUE(t.contains("960,50"));
    EXPECT_TRUE(t.contains("1.034,46"));

    // Two key columns of one level make one condition, in design order.
    TInforme dos;
    ListaErrores(dos, ds);
    dos.PonerMarca(1, 3, "2");
    Bandas b2(dos, "MOD,REG");
    ASSERT_TRUE(b2.bien);
    EXPECT_EQ(LeerPropiedadfrx(b2.salida.Documento(), "Grupo1", "Condition").toString(),
              "<DataSetInforme.\"MOD\">+<DataSetInforme.\"REG\">");
}

TEST_F(SalidaBandasDeErrores, LineasVetadasSoloSinPliegue) {
    for (const bool sinPliegue : {true, false}) {
        TInforme i;
        ListaErrores(i, ds);
        i.NoDrillDown = sinPliegue;
        // The line of 950,00 is refused.
        i.OnChequeoLinea = [&i](bool& si) { si = i.CampoSQL("IMPORTE").toDouble() != 950.0; };
        Bandas b(i, "MOD");
        ASSERT_TRUE(b.bien);
        const QStringList t = Textos(b.paginas);
        if (sinPliegue) {
            // Hidden: neither printed, nor summed, nor counted.
            EXPECT_FALSE(t.contains("950,00"));
            EXPECT_EQ(t.count("10,50"), 2); // the line and the total of 111
            EXPECT_FALSE(t.contains("960,50"));
            EXPECT_TRUE(t.contains("Total (4 registros)"));
            // The grand total's sum takes the hidden lines too.
            EXPECT_TRUE(t.contains("1.994,96"));
            EXPECT_EQ(LeerPropiedadfrx(b.salida.Documento(), "SUB1_4", "Text").toString(),
                      "[SUM(<DatasetInforme.\"IMPORTE\">,BandaDeDetalle)]");
        } else {
            // Folding groups: the event's answer has no effect.
            EXPECT_TRUE(t.contains("950,00"));
            EXPECT_TRUE(t.contains("Total (5 registros)"));
            EXPECT_TRUE(t.contains("1.994,96"));
        }
    }
}

TEST_F(SalidaBandasDeErrores, EventosDeValores) {
    i.OnListaLinea = [](int c, QString& v) {
        if (c == 3 && v == "IBAN")
            v = "IBAN (cuenta)";
    };
    QStringList totales;
    i.OnListaTotales = [&totales](int etiqueta, QString& v) { totales << QString::number(etiqueta) + "=" + v; };
    Bandas b(i, "MOD");
    ASSERT_TRUE(b.bien);
    EXPECT_TRUE(Textos(b.paginas).contains("IBAN (cuenta)"));
    // Group totals carry 1100 + column whatever the level; the grand total 100 + column.
    EXPECT_TRUE(totales.contains("1105=960,50")) << totales.join(",").toStdString();
    EXPECT_TRUE(totales.contains("105=1.994,96"));
}

TEST(SalidaBandas, SinPlantillaNoSeHaceNada) {
    pruebas::TEntornoInforme e;
    UsarRaiz(e);
    ASSERT_TRUE(QFile::remove(RutaPlantillaBandas()));
    TClientDataSet ds;
    ASSERT_NO_FATAL_FAILURE(LlenarErrores(ds));
    TInforme i;
    ListaErrores(i, ds);
    i.SetTipoInforme(tiFastReport);
    i.RutaPDF = e.dir.filePath("errores.pdf");
    EXPECT_FALSE(i.Listar(kSalidaPdfRuta, "MOD"));
    EXPECT_FALSE(QFile::exists(i.RutaPDF));
    ASSERT_FALSE(e.dialogos.avisos().isEmpty());
    EXPECT_TRUE(e.dialogos.avisos().join("\n").contains("Error al crear el Report"));
}

TEST(SalidaBandas, PlantillaDanadaSeRechaza) {
    const QString casos[] = {
        "Pagina Pagina1 -\nCohete X Pagina1\n",                  // unknown class
        "Pagina Pagina1 -\nMemo M Nadie Left=1\n",               // unknown parent
        "Pagina Pagina1 -\nMemo M Pagina1 Rumbo=3\n",            // unknown property
        "Pagina Pagina1 -\nMemo M Pagina1\nMemo M Pagina1\n",    // repeated name
        "variable\n",                                            // variable without value
        "# nothing\n",                                           // no page
        "Pagina Pagina1 -\nMemo M Pagina1 Left" + QString(100000, 'x') + "\n",
    };
    for (const QString& t : casos) {
        platform::DocumentoBandas d;
        EXPECT_FALSE(d.CargarTexto(t)) << t.left(60).toStdString();
        EXPECT_FALSE(d.Error().isEmpty());
    }
}

TEST(SalidaBandas, PropiedadesPorNombre) {
    platform::DocumentoBandas d;
    ASSERT_TRUE(d.CargarTexto("Pagina Pagina1 -\nCabeceraPagina Cab Pagina1 Height=20\n"
                              "Memo M Cab Left=5 | hola\n"));
    CambiarPropiedadfrx(d, "M", "Font.Size", 12);
    CambiarPropiedadfrx(d, "m", "TEXT", "adiós");
    CambiarPropiedadfrx(d, "M", "Inventada", 1);   // nothing
    CambiarPropiedadfrx(d, "Nadie", "Left", 3);    // nothing
    EXPECT_EQ(LeerPropiedadfrx(d, "M", "font.size").toInt(), 12);
    EXPECT_EQ(LeerPropiedadfrx(d, "M", "Text").toString(), "adiós");
    EXPECT_EQ(LeerPropiedadfrx(d, "M", "Inventada").toInt(), 0);
    EXPECT_EQ(LeerPropiedadfrx(d, "Nadie", "Left").toInt(), 0);
    CambiarPropiedadfrx(d, "M", "parent", d.Buscar("Pagina1"));
    EXPECT_EQ(d.Buscar("M")->Padre()->Nombre(), "Pagina1");
    CambiarPropiedadfrx(d, "M", "Owner", d.Buscar("Cab")); // only PARENT takes an object
    EXPECT_EQ(d.Buscar("M")->Padre()->Nombre(), "Pagina1");
}

// A value of a column that names a record window leads to its record: in
// the preview the pointer turns into a hand over it, and a double click
// closes the preview and enters the window's option with the record's key
// in the application object. A click elsewhere, or on a value of a column
// without a window, does nothing.
TEST(SalidaBandas, UnValorDeLaVistaPreviaAbreSuRegistro) {
    pruebas::TEntornoInforme e;
    UsarRaiz(e);
    e.app->EntrarenPrincipal = true;
    e.app->CargarMenuOpciones("");
    ASSERT_NE(e.app->MenuAcceso.BuscarOpcionFinal(1), nullptr);
    ASSERT_NO_FATAL_FAILURE(LlenarEmpresas(e, 10));
    QStringList entradas;
    e.app->FOnCrear = [&](int opcion, const QString&, int) {
        const auto& k = e.app->ValorClaveInformaAccesible;
        entradas << QString("%1|%2|%3|%4").arg(opcion).arg(e.app->VieneDeInformeAccesible).arg(k[0], k[1]);
    };
    TInforme i;
    ListaEmpresas(i);
    // The code leads to the companies window (option 1) by its code.
    i.Cabecera[1] += "{36}1{37}COD";
    i.Inicializar();
    i.SetTipoInforme(tiFastReport);
    ASSERT_TRUE(i.Listar(kSalidaPantalla, "PRO,COD")) << e.dialogos.avisos().join("\n").toStdString();
    TVentanaPreview_2015* v = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TVentanaPreview_2015*>(w); p && p->isVisible())
            v = p;
    ASSERT_NE(v, nullptr);
    QPointer<TVentanaPreview_2015> vivo = v;
    auto* hoja = v->findChild<QLabel*>("Hoja");
    ASSERT_NE(hoja, nullptr);
    const double k = 96.0 / 25.4 * v->Navegacion().Zoom / 100.0;
    auto punto = [&](const QString& texto, bool enlazado) {
        for (const platform::ElementoPagina& el : v->PaginaMostrada().elementos)
            if (el.texto == texto && (el.enlaceOpcion != 0) == enlazado)
                return (el.caja.center() * k).toPoint();
        ADD_FAILURE() << "no " << texto.toStdString();
        return QPoint();
    };
    const QPoint codigo7 = punto("7", true), nombre7 = punto("EMPRESA 7 S.L.", false),
                 titulo = punto("Listado de empresas", false);
    // No window opens from the name nor the title; the pointer stays.
    for (const QPoint& p : {nombre7, titulo}) {
        QTest::mouseMove(hoja, p);
        EXPECT_NE(hoja->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseDClick(hoja, Qt::LeftButton, {}, p);
    }
    EXPECT_TRUE(entradas.isEmpty());
    ASSERT_TRUE(vivo && vivo->isVisible());
    QTest::mouseMove(hoja, codigo7);
    EXPECT_EQ(hoja->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseDClick(hoja, Qt::LeftButton, {}, codigo7);
    EXPECT_EQ(entradas, QStringList{"1|1|7|"});
    EXPECT_FALSE(vivo && vivo->isVisible());
    // The keys are for the window being entered only.
    EXPECT_FALSE(e.app->VieneDeInformeAccesible);
    EXPECT_TRUE(e.app->ValorClaveInformaAccesible[0].isEmpty());
}

// The second title row over spans of columns: each span's text stands over
// its columns, from the left of the first to the right of the last, with
// its alignment and, marked "S", its rule; an empty line draws nothing.
TEST_F(SalidaBandasDeErrores, DobleTituloSobreColumnas) {
    i.DobleCabecera = true;
    // Columns count from 1; a span naming a column the list has not is left out.
    i.TitulosDoble = {"1|Identificación|2|L|S", "   ", "3|Detalle del error|4|R",
                      "4|Sin columna|9|C", "0|Tampoco|1"};
    Bandas b(i, "MOD");
    ASSERT_TRUE(b.bien) << b.salida.Error().toStdString();
    const platform::ObjetoBandas* cabecera = b.salida.Documento().Buscar("BandadeCabecera");
    ASSERT_NE(cabecera, nullptr);
    auto memo = [&](const QString& texto) -> const platform::ObjetoBandas* {
        for (const platform::ObjetoBandas* o : cabecera->Hijos())
            if (o->Texto() == texto)
                return o;
        return nullptr;
    };
    const auto* modelo = memo("Modelo");
    const auto* registro = memo("Registro");
    const auto* campo = memo("Campo");
    const auto* error = memo("Error");
    ASSERT_TRUE(modelo && registro && campo && error);
    const auto* a = memo(QString::fromUtf8("Identificación"));
    const auto* d = memo("Detalle del error");
    ASSERT_TRUE(a && d);
    EXPECT_EQ(memo("Sin columna"), nullptr);
    EXPECT_EQ(memo("Tampoco"), nullptr);
    EXPECT_EQ(a->Numero("Left"), modelo->Numero("Left"));
    // It reaches over its last column's title (which may stand moved right
    // within its column, so that titles never touch) and ends before the
    // next span.
    EXPECT_GT(a->Numero("Left") + a->Numero("Width"), registro->Numero("Left"));
    EXPECT_LE(a->Numero("Left") + a->Numero("Width"), d->Numero("Left"));
    EXPECT_EQ(d->Numero("Left"), campo->Numero("Left"));
    // The last span ends at the list's right edge at most.
    EXPECT_EQ(d->Numero("Left") + d->Numero("Width"),
              std::min(double(i.RightMax), error->Numero("Left") + error->Numero("Width")));
    EXPECT_EQ(a->Numero("Top"), d->Numero("Top"));
    EXPECT_LT(a->Numero("Top") + a->Numero("Height"),
              modelo->Numero("Top") + 1); // above the titles
    EXPECT_EQ(a->Propiedad("HAlign").toInt(), int(platform::haIzquierda));
    EXPECT_EQ(d->Propiedad("HAlign").toInt(), int(platform::haDerecha));
    EXPECT_EQ(a->Propiedad("Frame.Typ").toInt(), 8);
    EXPECT_FALSE(d->Propiedad("Frame.Typ").isValid());
}
