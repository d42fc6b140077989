#include "common/HojaXlsx.h"
#include "common/tests/LectorXlsx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using pruebas::HojaSegunCalc;
using pruebas::LeerHojaXlsx;

namespace {
// The message that `f` raises; "(nothing raised)" when it raises none.
template <typename F>
QString MensajeDe(F f) {
    try {
        f();
    } catch (const EHojaCalc& e) {
        return e.Mensaje();
    }
    return "(nothing raised)";
}
} // namespace

TEST(HojaCalc, NombresDeHojaYLetrasDeColumna) {
    struct {
        QString nombre;
        int hojas;
        QString esperado;
    } nombres[] = {
        {"Ventas: 1/2", 1, "Ventas_ 1_2"},
        {"a\\b?c*d[e]f\"g", 1, "a_b_c_d_e_f_g"},
        {"   ", 3, "Plan3"},
        {QString(40, 'x'), 1, QString(31, 'x')},
    };
    for (const auto& n : nombres)
        EXPECT_EQ(NombreHojaValido(n.nombre, n.hojas), n.esperado) << n.nombre.toStdString();
    const std::pair<int, const char*> letras[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {50, "AX"}, {703, "AAA"}};
    for (const auto& [c, l] : letras)
        EXPECT_EQ(LetraColumna(c), QString(l)) << c;
}

TEST(HojaCalc, ErroresDeConstruccionYHojas) {
    EXPECT_EQ(MensajeDe([] { THojaCalc h(thcError, false); }), "Error, puede que Office no este instalado");
    THojaCalc h(thcExcel, false);
    EXPECT_TRUE(h.ProgLoaded());
    EXPECT_EQ(h.CountSheets(), 1);
    ASSERT_TRUE(h.ActivateSheetByIndex(3));
    EXPECT_EQ(h.CountSheets(), 3);
    EXPECT_EQ(h.ActiveSheetName(), "Nueva hoja 3");
    ASSERT_TRUE(h.ActivateSheetByIndex(2));
    EXPECT_EQ(h.ActiveSheetName(), "Nueva hoja 2");
    EXPECT_TRUE(h.ActivateSheetByName("nueva HOJA 3", false));
    EXPECT_FALSE(h.ActivateSheetByName("nueva HOJA 2", true));
    EXPECT_EQ(h.ActiveSheetName(), "Nueva hoja 3");
    EXPECT_EQ(MensajeDe([&] { h.ActivateSheetByIndex(0); }), "Can not activate sheet #0");
    EXPECT_EQ(MensajeDe([&] { h.GetCellTextByName("Otra!A1"); }), "Sheet \"Otra\" not present in the document.");
}

// What is typed becomes what the sheet stores: numbers, dates and formulas
// are typed cells, never text.
TEST(HojaCalc, CeldasConSuTipo) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath("tipos.xlsx");
    THojaCalc h(thcOpenOffice, false);
    h.ActivateSheetByIndex(1);
    h.SetActiveSheetName("Datos");
    h.SetCellText(1, 1, "12.5");
    h.SetCellText(1, 2, "'0012");
    h.SetCellText(1, 3, "Madrid");
    h.SetCellText(1, 4, "1.234,56"); // no C-format number: text
    h.SetCellText(1, 5, "=A1*2");
    h.SendDate(2, 1, 20240305);
    h.SendDate(2, 2, 0);
    EXPECT_THROW(h.SendDate(2, 3, 20240230), EHojaCalc);
    h.SendMoney(2, 4, 1234.5);
    h.SendNumber(2, 5, 2.345);
    h.SetCellFormula(3, 4, "=SUM(D2:D2)", 1234.5);
    h.SetCellTextByName("Datos!B3", "7");
    EXPECT_EQ(h.GetCellTextByName("B3"), "7");
    h.Bold(3, 4);
    EXPECT_EQ(h.GetCellText(1, 5), "=A1*2");
    ASSERT_TRUE(h.SaveDocAs(ruta)) << h.ErrorGrabacion().toStdString();
    EXPECT_FALSE(h.DocLoaded());
    EXPECT_THROW(h.SetCellText(9, 1, "x"), EHojaCalc);

    const auto c = LeerHojaXlsx(ruta);
    const pruebas::CasoCelda casos[] = {
        {"A1", "n", "12.5", ""},         {"B1", "s", "0012", ""},
        {"C1", "s", "Madrid", ""},       {"D1", "s", "1.234,56", ""},
        {"A2", "n", "45356", "dd/mm/yyyy"}, {"D2", "n", "1234.5", "#,##0.00"},
        {"E2", "n", "2.35", ""},         {"D3", "f", "1234.5", ""},
        {"B3", "n", "7", ""},
    };
    pruebas::ComprobarCeldas(c, casos);
    EXPECT_EQ(c["E1"].formula, "A1*2");
    EXPECT_EQ(c["D3"].formula, "SUM(D2:D2)");
    EXPECT_FALSE(c.contains("B2")) << "a date 0 writes nothing";
    EXPECT_FALSE(c.contains("C2"));
}

// Rows stream out in order: a row pushed out by later ones is final, and a
// write to it is refused rather than lost.
TEST(HojaCalc, FilasEnOrden) {
    QTemporaryDir dir;
    THojaCalc h(thcOpenOffice, false);
    for (int f = 1; f <= 500; ++f)
        h.SetCellText(f, 1, QString::number(f));
    h.Bold(450, 1); // still open
    EXPECT_THROW(h.SetCellText(10, 1, "tarde"), EHojaCalc);
    EXPECT_THROW(h.SetActiveSheetName("Otra"), EHojaCalc);
    ASSERT_TRUE(h.SaveDocAs(dir.filePath("filas.xlsx")));
    const auto c = LeerHojaXlsx(dir.filePath("filas.xlsx"));
    EXPECT_EQ(c.size(), 500);
    EXPECT_EQ(c["A10"].valor, "10");
    EXPECT_EQ(c["A500"].valor, "500");
}

// A workbook that cannot be written says why, and nothing is left at the
// path.
TEST(HojaCalc, GrabacionFallida) {
    QTemporaryDir dir;
    for (const QString& ruta : {dir.filePath("no-hay/lista.xlsx"), dir.path()}) {
        THojaCalc h(thcOpenOffice, false);
        h.SetCellText(1, 1, "1");
        EXPECT_FALSE(h.SaveDocAs(ruta)) << ruta.toStdString();
        EXPECT_FALSE(h.ErrorGrabacion().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("no-hay")));
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

// Showing starts the program of the setting with the file as its one
// argument; without a program it says that Office is missing.
TEST(HojaCalc, MostrarEnElPrograma) {
    QTemporaryDir dir;
    const QString programa = dir.filePath("calc-falso");
    const QString marca = dir.filePath("argumentos");
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The mark appears whole or not at all: the test waits for it.
        f.write(("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + marca + ".tmp' && mv '" + marca + ".tmp' '" + marca +
                 "'\n")
                    .toUtf8());
    }
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        THojaCalc h(thcOpenOffice, false, programa);
        EXPECT_EQ(h.Programa(), programa);
        h.FileName = dir.filePath("lista; rm -rf x.xlsx");
        h.SetCellText(1, 1, "1");
        h.SetVisible(true);
        EXPECT_TRUE(h.Visible());
    }
    for (int i = 0; i < 100 && !QFile::exists(marca); ++i)
        QThread::msleep(50);
    QFile f(marca);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "1\n" + dir.filePath("lista; rm -rf x.xlsx") + "\n");
    EXPECT_EQ(LeerHojaXlsx(dir.filePath("lista; rm -rf x.xlsx"))["A1"].valor, "1");

    THojaCalc sin(thcOpenOffice, false, dir.filePath("no-existe"));
    EXPECT_TRUE(sin.Programa().isEmpty());
    EXPECT_EQ(MensajeDe([&] { sin.SetVisible(true); }), "Error, puede que Office no este instalado");
}

// LibreOffice Calc opens the workbook and shows every cell as written.
TEST(HojaCalc, LibreOfficeLeeElLibro) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath("calc.xlsx");
    THojaCalc h(thcOpenOffice, false);
    h.ActivateSheetByIndex(1);
    h.SetActiveSheetName("Datos");
    h.SetCellText(1, 1, "'Código");
    h.SetCellText(1, 2, "'Importe");
    h.SetCellText(1, 3, "'Fecha");
    h.SetCellText(2, 1, "'0001");
    h.SendMoney(2, 2, 1234.5);
    h.SendDate(2, 3, 20240305);
    h.SetCellText(3, 1, "'0002");
    h.SendMoney(3, 2, -0.25);
    h.SendDate(3, 3, 20241231);
    h.SetCellFormula(5, 2, "=SUM(B2:B3)", 1234.25);
    h.ColumnWidth(1, 30);
    ASSERT_TRUE(h.SaveDocAs(ruta));
    QString error;
    const QList<QStringList> filas = HojaSegunCalc(ruta, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QList<QStringList> esperadas = {
        {QString::fromUtf8("Código"), "Importe", "Fecha"},
        {"0001", "1,234.50", "05/03/2024"},
        {"0002", "-0.25", "31/12/2024"},
        {"", "", ""},
        {"", "1234.25", ""},
    };
    EXPECT_EQ(filas, esperadas);
}

// An existing workbook opens with its sheets and values, takes more cells
// and saves back; it prints through the spreadsheet program, which is told
// when it is missing.
TEST(HojaCalc, AbreUnLibroExistenteYLoImprime) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath("existente.xlsx");
    {
        THojaCalc h(thcOpenOffice, false);
        h.SetActiveSheetName("Resumen");
        h.SetCellText(1, 1, "'Empresa");
        h.SetCellText(1, 2, "'Importe");
        h.SetCellText(2, 1, "'Alfa S.L.");
        h.SetCellText(2, 2, "150.5");
        h.SetCellFormula(3, 2, "=SUM(B2:B2)", 150.5);
        h.AddNewSheet("Detalle");
        h.SetCellText(1, 1, "'Línea ñ");
        ASSERT_TRUE(h.SaveDocAs(ruta));
    }
    // A small stand-in for the spreadsheet program records how it was run.
    const QString registro = dir.filePath("argumentos.txt");
    const QString programa = dir.filePath("calc.sh");
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + registro + "'\n").toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    auto h = THojaCalc::AbrirLibro(ruta, false, programa);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->FileName, ruta);
    EXPECT_EQ(h->CountSheets(), 2);
    EXPECT_EQ(h->ActiveSheetName(), "Resumen");
    EXPECT_EQ(h->GetCellText(2, 1), "Alfa S.L.");
    EXPECT_EQ(h->GetCellText(3, 2), "=SUM(B2:B2)");
    h->SetCellText(4, 1, "'Añadida");
    ASSERT_TRUE(h->ActivateSheetByName("detalle", false));
    EXPECT_EQ(h->GetCellText(1, 1), "Línea ñ");
    ASSERT_TRUE(h->PrintDoc()) << h->ErrorGrabacion().toStdString();
    QFile r(registro);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(r.readAll()).split('\n', Qt::SkipEmptyParts),
              (QStringList{"--headless", "-p", ruta}));
    const auto c = LeerHojaXlsx(ruta);
    const pruebas::CasoCelda casos[] = {
        {"A1", "s", "Empresa", ""}, {"A2", "s", "Alfa S.L.", ""}, {"B2", "n", "150.5", ""},
        {"B3", "f", "150.5", ""},   {"A4", "s", "Añadida", ""},
    };
    pruebas::ComprobarCeldas(c, casos);
    EXPECT_EQ(LeerHojaXlsx(ruta, 2)["A1"].valor, "Línea ñ");


    // No program: the notice of a missing office, before anything prints.
    auto sin = THojaCalc::AbrirLibro(ruta, false, dir.filePath("no-existe"));
    if (sin->Programa().isEmpty()) {
        EXPECT_THROW(sin->PrintDoc(), EHojaCalc);
        EXPECT_THROW(sin->PrintActiveSheet(), EHojaCalc);
        EXPECT_THROW(sin->PrintSheetsUntil("Detalle"), EHojaCalc);
    }
    // Not a workbook: refused.
    QFile roto(dir.filePath("roto.xlsx"));
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("no es un libro");
    roto.close();
    EXPECT_THROW(THojaCalc::AbrirLibro(roto.fileName(), false), EHojaCalc);
}

// Part of a workbook printed: the program is run headless on a temporary
// copy holding just the sheets asked for, with their values and formats,
// and the copy is gone afterwards; the workbook itself keeps every sheet.
TEST(HojaCalc, ImprimeLaHojaActivaOLasHojasHastaUnaDada) {
    QTemporaryDir dir;
    // The stand-in program keeps a copy of what it was given to print.
    const QString registro = dir.filePath("argumentos.txt"), impreso = dir.filePath("impreso.xlsx");
    const QString programa = dir.filePath("calc.sh");
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + registro + "'\ncp \"$3\" '" + impreso + "'\n").toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    auto libro = [&](THojaCalc& h) {
        for (const char* n : {"Enero", "Febrero", "Marzo", "Abril"}) {
            if (QString(n) == "Enero")
                h.SetActiveSheetName(n);
            else
                h.AddNewSheet(n);
            h.SetCellText(1, 1, QString("'Hoja ") + n);
            h.SendMoney(2, 1, 1234.5);
        }
    };
    struct Caso {
        const char* como;
        QStringList hojas; // the sheets printed; empty: nothing printed, false
    };
    const Caso casos[] = {
        {"activa:Febrero", {"Febrero"}},
        {"hasta:Marzo", {"Enero", "Febrero"}},
        {"hasta:abril", {"Enero", "Febrero", "Marzo"}},
        {"hasta:Enero", {}},    // the first sheet is not looked at
        {"hasta:Junio", {}},    // no sheet of that name
    };
    for (const Caso& c : casos) {
        const QString como = QString::fromUtf8(c.como);
        QFile::remove(impreso);
        QFile::remove(registro);
        THojaCalc h(thcOpenOffice, false, programa);
        libro(h);
        h.FileName = dir.filePath("libro.xlsx");
        bool bien = false;
        if (como.startsWith("activa:")) {
            ASSERT_TRUE(h.ActivateSheetByName(como.mid(7), true));
            bien = h.PrintActiveSheet();
        } else {
            bien = h.PrintSheetsUntil(como.mid(6));
        }
        ASSERT_EQ(bien, !c.hojas.isEmpty()) << c.como << " " << h.ErrorGrabacion().toStdString();
        if (c.hojas.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(registro)) << c.como;
            continue;
        }
        QFile r(registro);
        ASSERT_TRUE(r.open(QIODevice::ReadOnly)) << c.como;
        const QStringList argumentos = QString::fromUtf8(r.readAll()).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(argumentos.size(), 3) << c.como;
        EXPECT_EQ(argumentos.mid(0, 2), (QStringList{"--headless", "-p"}));
        EXPECT_NE(argumentos[2], h.FileName) << "a copy is printed";
        EXPECT_FALSE(QFileInfo::exists(argumentos[2])) << "the copy stays behind";
        // The copy holds just those sheets, each with its own values.
        auto leido = THojaCalc::AbrirLibro(impreso, false);
        ASSERT_TRUE(leido) << c.como;
        QStringList nombres;
        for (int i = 1; i <= leido->CountSheets(); ++i) {
            leido->ActivateSheetByIndex(i);
            nombres << leido->ActiveSheetName();
            EXPECT_EQ(leido->GetCellText(1, 1), "Hoja " + leido->ActiveSheetName()) << c.como;
        }
        EXPECT_EQ(nombres, c.hojas) << c.como;
        // The spreadsheet program itself reads the copy: its first sheet is
        // the first one printed.
        if (como == "hasta:Marzo") {
            QString error;
            const QList<QStringList> filas = HojaSegunCalc(impreso, &error);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
            ASSERT_FALSE(filas.isEmpty());
            EXPECT_EQ(filas[0].value(0), "Hoja Enero");
        }
        // The money format stays on the printed sheets.
        EXPECT_EQ(LeerHojaXlsx(impreso, 2)["A2"].formato, LeerHojaXlsx(h.FileName, 2)["A2"].formato);
        // The workbook itself keeps its four sheets.
        EXPECT_EQ(THojaCalc::AbrirLibro(h.FileName, false)->CountSheets(), 4) << c.como;
    }
    // A workbook of one sheet has no sheets before another.
    THojaCalc una(thcOpenOffice, false, programa);
    EXPECT_FALSE(una.PrintSheetsUntil("Hoja1"));

    // No spreadsheet program anywhere: the notice of a missing office, and
    // nothing is printed.
    const QByteArray camino = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.filePath("vacio")));
    {
        THojaCalc sin(thcOpenOffice, false, dir.filePath("no-existe"));
        libro(sin);
        ASSERT_TRUE(sin.Programa().isEmpty());
        for (int caso = 0; caso < 2; ++caso)
            try {
                caso == 0 ? sin.PrintActiveSheet() : sin.PrintSheetsUntil("Marzo");
                ADD_FAILURE() << "printed with no program " << caso;
            } catch (const EHojaCalc& e) {
                EXPECT_EQ(e.Mensaje(), "Error, puede que Office no este instalado");
            }
    }
    qputenv("PATH", camino);
}
