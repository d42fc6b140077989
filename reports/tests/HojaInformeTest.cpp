// Lists written as spreadsheets: the layout of the sheet (header lines,
// title, column titles, details, totals), the kinds of the cells, what
// LibreOffice Calc shows of them, and the notices of the ways it can fail.

#include "reports/Informe.h"
#include "reports/ListadoEmpresas.h"
#include "reports/tests/EntornoInforme.h"
#include "app/FicheroClaves.h"
#include "reports/VentanaRutaOffice.h"
#include <QTreeView>
#include <QFileSystemModel>
#include <QDialogButtonBox>
#include "controls/PanelesQt.h"
#include "controls/RutaQt.h"
#include <QToolButton>

#include "common/tests/LectorXlsx.h"
#include "controls/tests/MemoEstilado.h"
#include "platform/paginas/Paginas.h"
#include "platform/ClientDataSet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using pruebas::HojaSegunCalc;
using pruebas::LeerHojaXlsx;

namespace {

// Movements of a list: a code, a concept, a date, an amount that totals,
// a count that totals and a hidden column.
void LlenarMovimientos(TClientDataSet& ds) {
    ds.FieldDefs = {{"COD", platform::ftInteger, 0}, {"CONCEPTO", platform::ftString, 40},
                    {"FECHA", platform::ftInteger, 0}, {"IMPORTE", platform::ftFloat, 0},
                    {"UNIDADES", platform::ftInteger, 0}, {"OCULTO", platform::ftString, 10}};
    ASSERT_TRUE(ds.CreateDataSet());
    const struct {
        int cod;
        const char* concepto;
        int fecha;
        double importe;
        int unidades;
    } filas[] = {
        {1, "Alquiler", 20240305, 1234.5, 2},
        {2, "Suministros 0012", 19990, -200.1, 1}, // no full date: no date
        {3, "Cuota", 20241231, 0.25, 4},
    };
    for (const auto& f : filas) {
        ds.Append();
        ds.FieldByName("COD").SetValue(f.cod);
        ds.FieldByName("CONCEPTO").SetValue(QString::fromUtf8(f.concepto));
        ds.FieldByName("FECHA").SetValue(f.fecha);
        ds.FieldByName("IMPORTE").SetValue(f.importe);
        ds.FieldByName("UNIDADES").SetValue(f.unidades);
        ds.FieldByName("OCULTO").SetValue(QStringLiteral("x"));
        ASSERT_TRUE(ds.Post());
    }
}

void ListaMovimientos(TInforme& i, TClientDataSet& ds) {
    i.FicheroDataSet = &ds;
    i.Titulo = "Movimientos";
    i.Cabecera = {QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2"),
                  "{1}1{4}CONCEPTO{5}Concepto{7}100{9}1",
                  "{1}1{4}FECHA{5}Fecha{7}400{9}4",
                  "{1}1{4}IMPORTE{5}Importe{7}500{9}14{25}*",
                  "{1}1{4}UNIDADES{5}Unidades{7}600{9}2{25}*",
                  "{1}1{4}OCULTO{5}Oculto{7}2000{9}1"};
    i.Inicializar();
}

struct Guardado {
    explicit Guardado(pruebas::TEntornoInforme& e) : entorno(e) {
        e.app->GuardarOffice = true;
        e.app->RutaOffice = e.dir.filePath("HOJAS");
        QDir().mkpath(e.app->RutaOffice);
    }
    QString ruta(const QString& titulo) const { return QDir(entorno.app->RutaOffice).filePath(titulo + ".xlsx"); }
    pruebas::TEntornoInforme& entorno;
};

// The movements list with its workbooks saved into the spreadsheet folder.
struct ListaGuardada {
    pruebas::TEntornoInforme e;
    Guardado g{e};
    TClientDataSet ds;
    TInforme i;
    ListaGuardada() {
        LlenarMovimientos(ds);
        ListaMovimientos(i, ds);
    }
};

} // namespace

// The company list as a spreadsheet, as LibreOffice Calc shows it: title in
// row 2, column titles in row 4, one row per company from row 6; codes are
// numbers, the NIF keeps its text.
TEST(HojaInforme, ListadoDeEmpresasEnCalc) {
    pruebas::TEntornoInforme e;
    Guardado g(e);
    e.Anadir({2, "B12345674", "BETA SL", "MADRID", "MADRID"});
    e.Anadir({1, "00012345Z", "ZETA, ANA", "ÁVILA", "ÁVILA"});
    TInforme informe;
    ASSERT_TRUE(ListarEmpresas(informe, 4, 1));
    const QString ruta = g.ruta("Empresas");
    EXPECT_EQ(e.dialogos.avisos(),
              QStringList{"El fichero excel se ha guardado correctamente|" + QDir::toNativeSeparators(ruta)});
    EXPECT_EQ(informe.UltimaHoja(), ruta);
    const auto celdas = LeerHojaXlsx(ruta);
    EXPECT_EQ(celdas["A6"].clase, "n");
    EXPECT_EQ(celdas["A6"].valor, "1");
    EXPECT_EQ(celdas["C6"].clase, "s");
    EXPECT_EQ(celdas["C6"].valor, "00012345Z");
    QString error;
    const QList<QStringList> filas = HojaSegunCalc(ruta, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QStringList vacia(6);
    const QList<QStringList> esperadas = {
        vacia,
        {"Empresas", "", "", "", "", ""},
        vacia,
        {QString::fromUtf8("Código"), "Nombre", "N.I.F.", QString::fromUtf8("Población"), QString::fromUtf8("Teléfono"),
         "C.C.C."},
        vacia,
        {"1", "ZETA, ANA", "00012345Z", QString::fromUtf8("ÁVILA"), "", ""},
        {"2", "BETA SL", "B12345674", "MADRID", "", ""},
    };
    EXPECT_EQ(filas, esperadas);
}

// Header lines 1 and 3 go to rows 1 and 2 of column F, the title to row 4,
// the first detail to row 8; dates and amounts are typed cells; the totals
// are formulas two rows under the last detail, one of them the caller's.
TEST(HojaInforme, CabecerasTiposYTotales) {
    ListaGuardada l;
    auto& [e, g, ds, i] = l;
    i.Linea1 = "ASESORES";
    i.Linea3 = "Ejercicio 2024";
    QList<int> totales;
    i.OnListaTotales = [&](int etiqueta, QString& v) {
        totales << etiqueta;
        if (etiqueta == 105)
            v = "=SUM(#RI#:#RF#)*2+#NL#";
    };
    ASSERT_TRUE(i.Listar(kSalidaHoja, "COD"));
    EXPECT_EQ(totales, (QList<int>{104, 105}));
    const auto c = LeerHojaXlsx(g.ruta("Movimientos"));
    const pruebas::CasoCelda casos[] = {
        {"F1", "s", "ASESORES", ""},
        {"F2", "s", "Ejercicio 2024", ""},
        {"A4", "s", "Movimientos", ""},
        {"D6", "s", "Importe", ""},
        {"A8", "n", "1", ""},
        {"B9", "s", "Suministros 0012", ""},
        {"C8", "n", "45356", "dd/mm/yyyy"},
        {"C10", "n", "45657", "dd/mm/yyyy"},
        {"D8", "n", "1234.5", "#,##0.00"},
        {"D9", "n", "-200.1", "#,##0.00"},
        {"E10", "n", "4", ""},
        {"D12", "f", "1034.65", "#,##0.00"},
    };
    pruebas::ComprobarCeldas(c, casos);
    EXPECT_FALSE(c.contains("C9")) << "a date below 10000000 is no date";
    EXPECT_FALSE(c.contains("F8")) << "a hidden column is not written";
    EXPECT_EQ(c["D12"].formula, "SUM(D8:D10)");
    EXPECT_EQ(c["E12"].formula, "SUM(E8:E10)*2+12");

    QString error;
    const QList<QStringList> filas = HojaSegunCalc(g.ruta("Movimientos"), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QStringList vacia(6);
    const QList<QStringList> esperadas = {
        {"", "", "", "", "", "ASESORES"},
        {"", "", "", "", "", "Ejercicio 2024"},
        vacia,
        {"Movimientos", "", "", "", "", ""},
        vacia,
        {QString::fromUtf8("Código"), "Concepto", "Fecha", "Importe", "Unidades", ""},
        vacia,
        {"1", "Alquiler", "05/03/2024", "1,234.50", "2", ""},
        {"2", "Suministros 0012", "", "-200.10", "1", ""},
        {"3", "Cuota", "31/12/2024", "0.25", "4", ""},
        vacia,
        {"", "", "", "1,034.65", "26", ""},
    };
    EXPECT_EQ(filas, esperadas);
}

// The second report pack's back end writes the same spreadsheet, and opens
// no preview.
TEST(HojaInforme, ConElSegundoPaqueteTambien) {
    ListaGuardada l;
    auto& [e, g, ds, i] = l;
    i.SetTipoInforme(tiFastReport);
    ASSERT_TRUE(i.Listar(4, "COD"));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    const auto c = LeerHojaXlsx(g.ruta("Movimientos"));
    EXPECT_EQ(c["D6"].valor, "1234.5");
    EXPECT_EQ(c["D10"].formula, "SUM(D6:D8)");
}

// A cancel in the progress window ends the rows: nothing is saved.
TEST(HojaInforme, CancelarNoGuardaNada) {
    ListaGuardada l;
    auto& [e, g, ds, i] = l;
    e.dialogos.cancelarTrasActualizaciones(2);
    EXPECT_FALSE(i.Listar(kSalidaHoja, "COD"));
    EXPECT_FALSE(QFile::exists(g.ruta("Movimientos")));
    EXPECT_FALSE(e.dialogos.procesoAbierto());
}

// The ways a spreadsheet is not made, each with its notice.
TEST(HojaInforme, AvisosDeLoQueFalta) {
    struct {
        const char* caso;
        bool guardar;
        QString ruta;      // RutaOffice; "-" a missing folder
        QString programa;  // the setting of the spreadsheet program
        QString titulo;
        QString aviso;
    } casos[] = {
        {"sin programa", false, "", "/no/existe/localc", "Movimientos",
         QString::fromUtf8("No existe office instalado en su sistema|No se podrá generar la hoja de cálculo")},
        {"título que no es un nombre", true, "HOJAS", "", "../fuera",
         QString::fromUtf8("Se ha produccido un error al guardar el fichero excel")},
    };
    for (const auto& k : casos) {
        pruebas::TEntornoInforme e;
        e.app->GuardarOffice = k.guardar;
        e.app->RutaOffice = k.ruta == "-" ? e.dir.filePath("NOHAY") : k.ruta.isEmpty() ? "" : e.dir.filePath(k.ruta);
        if (!e.app->RutaOffice.isEmpty() && k.ruta != "-")
            QDir().mkpath(e.app->RutaOffice);
        qputenv("QBX_HOJACALCULO", k.programa.toUtf8());
        TClientDataSet ds;
        LlenarMovimientos(ds);
        TInforme i;
        ListaMovimientos(i, ds);
        i.Titulo = k.titulo;
        EXPECT_FALSE(i.Listar(kSalidaHoja, "COD")) << k.caso;
        ASSERT_FALSE(e.dialogos.avisos().isEmpty()) << k.caso;
        EXPECT_TRUE(e.dialogos.avisos().first().startsWith(k.aviso)) << k.caso << ": "
                                                                     << e.dialogos.avisos().first().toStdString();
        EXPECT_FALSE(QFile::exists(e.dir.filePath("fuera.xlsx"))) << k.caso;
    }
    qunsetenv("QBX_HOJACALCULO");
}

// Saving workbooks with no usable folder set: the user is told first
// ("No se ha indicado la ruta de grabación de los ficheros excel", or that
// the folder cannot be reached), then "Ruta grabación fichero Excel" asks
// for it with the path field and its folder chooser, refuses a folder that
// does not exist, stores the one given (RUTAOFFICE of CONFIG.QBX) and the
// workbook is saved there; closing the window instead writes nothing.
TEST(HojaInforme, SinCarpetaSePideLaRutaYSeGuarda) {
    for (const QString inicial : {QString(), QString("NOHAY")}) {
        SCOPED_TRACE(inicial.toStdString());
        const QString primerAviso =
            inicial.isEmpty() ? QString::fromUtf8("No se ha indicado la ruta de grabación de los ficheros excel")
                              : QString::fromUtf8("No se puede acceder a la carperta de grabación de los ficheros excel");
        pruebas::TEntornoInforme e;
        e.app->DiscoPrograma = e.app->DiscoLocal = e.app->DiscoDatos = e.dir.path();
        e.app->RutaRaiz = "/QBX";
        ASSERT_TRUE(QDir().mkpath(e.dir.filePath("QBX")));
        e.app->GuardarOffice = true;
        e.app->RutaOffice = inicial.isEmpty() ? QString() : e.dir.filePath(inicial);
        const QString carpeta = e.dir.filePath("LIBROS");
        ASSERT_TRUE(QDir().mkpath(carpeta));
        TClientDataSet ds;
        LlenarMovimientos(ds);
        // First the window is closed: nothing is written.
        {
            TInforme i;
            ListaMovimientos(i, ds);
            bool vista = false;
            QTimer::singleShot(0, [&] {
                auto* v = qobject_cast<TVentanaRutaOffice*>(QApplication::activeModalWidget());
                ASSERT_NE(v, nullptr);
                vista = true;
                EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Ruta grabación fichero Excel"));
                // Told before the window opened.
                EXPECT_EQ(e.dialogos.avisos().value(0).section('|', 0, 0), primerAviso);
                v->close();
            });
            EXPECT_FALSE(i.Listar(kSalidaHoja, "COD"));
            EXPECT_TRUE(vista);
            EXPECT_TRUE(QDir(carpeta).isEmpty());
        }
        TInforme i;
        ListaMovimientos(i, ds);
        bool vista = false;
        QTimer::singleShot(0, [&] {
            auto* v = qobject_cast<TVentanaRutaOffice*>(QApplication::activeModalWidget());
            ASSERT_NE(v, nullptr);
            vista = true;
            auto* ruta = v->findChild<TRuta*>("Ruta");
            auto* ok = v->findChild<QPushButton*>("BotonOK");
            ASSERT_TRUE(ruta && ok);
            ASSERT_TRUE(ruta->Boton->isVisible()); // the folder chooser's button
            QLineEdit* edicion = ruta->Edicion;
            edicion->setFocus();
            edicion->selectAll();
            QTest::keyClicks(edicion, e.dir.filePath("OTRA"));
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_EQ(e.dialogos.avisos().value(1), "No se puede acceder a la ruta indicada");
            EXPECT_TRUE(v->isVisible());
            // The folder picked in the chooser.
            bool elegida = false;
            QTimer::singleShot(0, [&] {
                auto* c = qobject_cast<TVentanaRuta*>(QApplication::activeModalWidget());
                ASSERT_NE(c, nullptr);
                EXPECT_EQ(c->windowTitle(), QString::fromUtf8("Selección de carpeta"));
                auto* modelo = qobject_cast<QFileSystemModel*>(c->Carpetas->model());
                ASSERT_NE(modelo, nullptr);
                c->Carpetas->setCurrentIndex(modelo->index(carpeta));
                elegida = true;
                QTest::mouseClick(c->findChild<QDialogButtonBox*>()->buttons().first(), Qt::LeftButton);
            });
            QTest::mouseClick(ruta->Boton, Qt::LeftButton);
            EXPECT_TRUE(elegida);
            EXPECT_EQ(QDir::fromNativeSeparators(edicion->text()), carpeta);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        e.dialogos.limpiar();
        EXPECT_TRUE(i.Listar(kSalidaHoja, "COD")) << e.dialogos.avisos().join("|").toStdString();
        EXPECT_TRUE(vista);
        EXPECT_EQ(e.dialogos.avisos().value(0).section('|', 0, 0), primerAviso);
        EXPECT_EQ(e.app->RutaOffice, carpeta);
        EXPECT_EQ(LeerClaveConfiguracion("CONFIG", "RUTAOFFICE"), carpeta);
        EXPECT_TRUE(QFile::exists(QDir(carpeta).filePath(i.Titulo + ".xlsx"))) << inicial.toStdString();
    }
}

// Not saved, the workbook goes to the temporary folder and the spreadsheet
// program of the setting is started on it.
TEST(HojaInforme, SeMuestraEnElPrograma) {
    pruebas::TEntornoInforme e;
    const QString programa = e.dir.filePath("calc-falso"), marca = e.dir.filePath("abierto");
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The mark appears whole or not at all: the test waits for it.
        f.write(("#!/bin/sh\nprintf '%s' \"$1\" > '" + marca + ".tmp' && mv '" + marca + ".tmp' '" + marca + "'\n")
                    .toUtf8());
    }
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("QBX_HOJACALCULO", programa.toUtf8());
    TClientDataSet ds;
    LlenarMovimientos(ds);
    TInforme i;
    ListaMovimientos(i, ds);
    ASSERT_TRUE(i.Listar(kSalidaHoja, "COD"));
    EXPECT_TRUE(e.dialogos.avisos().isEmpty()) << e.dialogos.avisos().join("\n").toStdString();
    for (int n = 0; n < 100 && !QFile::exists(marca); ++n)
        QThread::msleep(50);
    QFile f(marca);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString abierto = QString::fromUtf8(f.readAll());
    EXPECT_EQ(abierto, i.UltimaHoja());
    EXPECT_TRUE(abierto.endsWith("/Movimientos.xlsx")) << abierto.toStdString();
    EXPECT_EQ(LeerHojaXlsx(abierto)["D6"].valor, "1234.5");
    qunsetenv("QBX_HOJACALCULO");
}

// A note the user styled in the memo lists and exports as its lines, never
// as the markup that keeps its styling; a plain note goes out as it is.
TEST(HojaInforme, UnaNotaConEstiloSaleComoTexto) {
    pruebas::TEntornoInforme e;
    Guardado g(e);
    const QString estilado = pruebas::MemoEstilado({"Pagar en mayo", "Llamar antes"});
    ASSERT_TRUE(estilado.startsWith("<!DOCTYPE HTML")) << estilado.toStdString();
    TClientDataSet ds;
    ds.FieldDefs = {{"COD", platform::ftInteger, 0}, {"OBS", platform::ftMemo, 0}};
    ASSERT_TRUE(ds.CreateDataSet());
    const std::pair<int, QString> filas[] = {{1, estilado}, {2, "Sin estilo <b>\nsegunda"}};
    for (const auto& [cod, obs] : filas) {
        ds.Append();
        ds.FieldByName("COD").SetValue(cod);
        ds.FieldByName("OBS").SetValue(obs);
        ASSERT_TRUE(ds.Post());
    }
    const auto preparar = [&](TInforme& i) {
        i.FicheroDataSet = &ds;
        i.Titulo = "Notas";
        i.Cabecera = {QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2"), "{1}1{4}OBS{5}Observaciones{7}100{9}11"};
        i.Inicializar();
    };
    TInforme lista;
    preparar(lista);
    platform::DocumentoPaginas doc;
    ASSERT_TRUE(lista.ListarEn(doc, "COD")) << lista.ErrorListado().toStdString();
    // A memo column lays out as a memo element, its lines in one box.
    QStringList enPagina;
    for (const platform::Pagina& p : doc.paginas)
        for (const platform::ElementoPagina& x : p.elementos)
            enPagina << x.texto;
    const QString textos = enPagina.join("|");
    EXPECT_TRUE(enPagina.contains("Pagar en mayo\nLlamar antes")) << textos.toStdString();
    EXPECT_TRUE(enPagina.contains("Sin estilo <b>\nsegunda")) << textos.toStdString();
    EXPECT_FALSE(textos.contains("DOCTYPE") || textos.contains("qrichtext") || textos.contains("font-weight"))
        << textos.toStdString();

    TInforme hoja;
    preparar(hoja);
    ASSERT_TRUE(hoja.Listar(kSalidaHoja, "COD"));
    const auto c = LeerHojaXlsx(g.ruta("Notas"));
    QStringList celdas;
    for (auto it = c.begin(); it != c.end(); ++it)
        celdas << it.key() + "=" + it->valor;
    EXPECT_TRUE(celdas.contains("B6=Pagar en mayo\nLlamar antes")) << celdas.join("|").toStdString();
    EXPECT_TRUE(celdas.contains("B7=Sin estilo <b>\nsegunda")) << celdas.join("|").toStdString();
}
