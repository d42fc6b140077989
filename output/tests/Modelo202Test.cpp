/*
 * Tests the 202 instalment return across its successive designs: one line up to the first period
 * of 2012, then two pages, and from 2015 an enveloped text with its own record type. The fixture
 * builds a valid record for each of the two types, and the tests change only the fields they
 * examine. Complete files are compared with stored patterns, while the line functions are called
 * directly for lengths, payment codes and single boxes. The rest covers the bank account check,
 * values at the limit of their fields, and the module that takes the output of years before 2013.
 */
#include "output/Modelo202.h"

#include "AyudaModelos.h"

using namespace pruebas;

namespace {

class Modelo202 : public FicherosModelo {
protected:
    RegistroModelo202 Base(int ejercicio, int periodo) {
        RegistroModelo202 r =
            ParaInternet(InicializarRegistroModelo202,
                         "8_202_" + QString::number(ejercicio) + ".202", ejercicio, periodo);
        r.Administracion = 26011;
        r.CNAE = "2562";
        r.NIF = "b26123456";
        r.Letras = "tall";
        r.RazonSocial = QString::fromUtf8("Talleres d'Alba y Peña, S.L.");
        r.PersonaContacto = QString::fromUtf8("Ana Belén Sáez");
        r.TelefonoContacto = "941 654 321";
        r.CCC = "2038 0000 00 0000000001";
        // A date as one number, year, month and day: 2011 gives 20110101, the first of January.
        r.FechaInicio = ejercicio * 10000 + 101;
        // Box n holds n * 100 + 0.25; the percentage boxes of some designs less.
        for (int n = 1; n <= 32; ++n)
            r.Casillas[n] = n * 100 + 0.25;
        // In the design up to 2009 this box is a percentage with two digits and two decimals. The
        // 500.25 left by the loop would be refused, as 100 already is.
        r.Casillas[5] = 18;
        r.Casillas[8] = 25;
        r.Casillas[21] = 18;
        r.Casillas[23] = 21;
        r.Casillas[16] = 15;
        // One negative box, so that the patterns also cover the sign.
        r.Casillas[26] = -500.5;
        // Place 0 is a filler: the errors name a percentage by its index, and index 4 is reported
        // as percentage 4.
        r.Porcentajes = {0, 18, 21.5, 0, 100};
        return r;
    }
    // The design from 2015 has its own record type, with 52 boxes and an IBAN in place of the
    // C.C.C., so its fields are filled here by hand.
    RegistroModelo202_15 Base15(int ejercicio) {
        RegistroModelo202_15 r;
        InicializarRegistroModelo202_15(r);
        r.RutaInternet = Salida();
        r.NombreFichero = "8_202_" + QString::number(ejercicio) + ".202";
        r.Ejercicio = ejercicio;
        r.Periodo = 1;
        r.CNAE = "2562";
        r.NIF = "B26123456";
        r.RazonSocial = QString::fromUtf8("Talleres d'Alba y Peña, S.L.");
        r.IBAN = "ES12 2038 0000 0000 0000 0001";
        r.FechaInicio = 20150101;
        r.TipoGravamen = "25";
        for (int n = 1; n <= 52; ++n)
            r.Casillas[n] = n * 10 + 0.5;
        // Box 34 and the amount to pay agree, and the value differs from the regular series, which
        // makes it easy to find in the text.
        r.Casillas[34] = 1234.56;
        r.AIngresar = 1234.56;
        r.TipodeIngreso = tiDomiciliacion;
        r.Porcentajes = {0, 25, 18, 0, 12.5};
        return r;
    }
    static void Generar(RegistroModelo202& r) { GenerarFicheroModelo202(r); }
};

TEST_F(Modelo202, LineaHasta2009) {
    RegistroModelo202 r = Base(2009, 2);
    r.TipoVia = "cl";
    r.Domicilio = QString::fromUtf8("Gran Vía");
    r.Numero = "12";
    r.Telefono = "941 12 34 56";
    r.Poblacion = QString::fromUtf8("Logroño");
    r.Provincia = "La Rioja";
    r.CodigoPostal = 26001;
    r.AIngresar = 3000;
    r.TipodeIngreso = tiDomiciliacion;
    r.Justificante = "2020123456789";
    r.FechaEmision = 20091020;
    ComoPatron(r, Generar, "modelo202_2009.txt");
    // The length of the line alone; in the file a line end of two bytes follows it.
    EXPECT_EQ(r.LineaModelo.size(), 970);
}

TEST_F(Modelo202, PaginaDe2010A2012) {
    RegistroModelo202 r = Base(2011, 1);
    r.GranEmpresa = true;
    r.AIngresar = 1900.25;
    r.TipodeIngreso = tiCuenta;
    ComoPatron(r, Generar, "modelo202_2010_2012_1P.txt");
    EXPECT_EQ(r.LineaModelo.size(), 1100);
}

TEST_F(Modelo202, DosPaginasDe600) {
    RegistroModelo202 r = Base(2012, 3);
    r.Reducida = true;
    r.Cooperativa = 2;
    r.TipoGravamen = "25";
    r.CifraNegocios = 1;
    r.Navieras = true; // no such mark in this design
    r.AIngresar = 10;
    r.Justificante = "2020123456789";
    ComoPatron(r, Generar, "modelo202_2012_2P_2013_2P.txt");
    // The record keeps the last line written: page 02.
    EXPECT_EQ(r.LineaModelo.size(), 600);
    EXPECT_TRUE(r.LineaModelo.startsWith("<T20202>"));
}

TEST_F(Modelo202, DosPaginasDe700) {
    RegistroModelo202 r = Base(2014, 2);
    r.FechaInicio = 20140701;
    r.Navieras = true;
    r.Volumen = true;
    r.TipoGravamen = "p25";
    r.CifraNegocios = 3;
    r.Entidades = true;
    r.AIngresar = 0;
    r.TipodeIngreso = tiDomiciliacion;
    // In this design the C.C.C. field of the record carries an IBAN.
    r.CCC = "ES12 2038 0000 0000 0000 0001";
    ComoPatron(r, Generar, "modelo202_2013_3P_2014.txt");
    EXPECT_EQ(r.LineaModelo.size(), 700);
}

TEST_F(Modelo202, DisenoPorEjercicioYPeriodo) {
    // The design changes in the middle of a year, so the year alone does not choose it: 2012 goes
    // from one line to two pages at period 2, and 2013 from 600 to 700 characters at period 3.
    struct Caso {
        int ejercicio, periodo;
        QList<int> longitudes;
    } casos[] = {{2005, 1, {970}},      {2009, 3, {970}},      {2010, 1, {1100}},
                 {2012, 1, {1100}},     {2012, 2, {600, 600}}, {2013, 2, {600, 600}},
                 {2013, 3, {700, 700}}, {2014, 1, {700, 700}}};
    for (const auto& c : casos) {
        RegistroModelo202 r = Base(c.ejercicio, c.periodo);
        r.CCC = "20380000000000000001";
        QStringList errores;
        const QStringList lineas = LineasModelo202(r, &errores);
        EXPECT_TRUE(errores.isEmpty()) << c.ejercicio << "/" << c.periodo;
        QList<int> longitudes;
        for (const QString& l : lineas)
            longitudes << int(l.size());
        EXPECT_EQ(longitudes, c.longitudes) << c.ejercicio << "/" << c.periodo;
    }
}

TEST_F(Modelo202, SobreDe2015YDe2016) {
    for (int ejercicio : {2015, 2016}) {
        RegistroModelo202_15 r = Base15(ejercicio);
        // Only some marks are set, so the pattern holds both marked and unmarked places.
        for (int i : {1, 3, 6, 8, 11, 12})
            r.Marcas[i] = true;
        r.Complementaria = true;
        r.Justificante = "2020123456789";
        ComoPatron(r, GenerarFicheroModelo202_15,
                   QStringLiteral("modelo202_%1.txt").arg(ejercicio));
    }
}

TEST_F(Modelo202, TipoDeDeclaracionYPago) {
    struct Caso {
        const char* que;
        int ejercicio, periodo;
        double aIngresar;
        TiposdeIngreso ingreso;
        bool complementaria;
        char tipo;
        const char* pago; // up to 2009: 477-478; 2010: 418 and 439; from 2012: 33, 47 and 48
    } casos[] = {
        {"2007 pago", 2007, 1, 100, tiDomiciliacion, false, ' ', " D"},
        {"2007 cero efectivo", 2007, 1, 0, tiEfectivo, false, ' ', "X "},
        {"2008 cero", 2008, 2, 0, tiCuenta, false, ' ', " X"},
        {"2009 efectivo", 2009, 2, 50, tiEfectivo, false, 'I', "X "},
        {"2009 domiciliacion", 2009, 3, 50, tiDomiciliacion, true, 'U', " D"},
        {"2010 cero", 2010, 1, 0, tiEfectivo, false, 'N', "10"},
        {"2011 cuenta complementaria", 2011, 2, 50, tiCuenta, true, 'I', "21"},
        {"2012 domiciliacion", 2012, 2, 50, tiDomiciliacion, false, 'U', "  3"},
        {"2013 cero complementaria", 2013, 1, 0, tiCuenta, true, 'N', "XX2"},
        {"2014 negativo", 2014, 3, -50, tiEfectivo, false, 'N', "  1"},
    };
    for (const auto& c : casos) {
        RegistroModelo202 r = Base(c.ejercicio, c.periodo);
        r.CCC = "20380000000000000001";
        r.AIngresar = c.aIngresar;
        r.TipodeIngreso = c.ingreso;
        // In these designs a return counts as complementary when it carries the number of the
        // earlier one; no separate flag is set.
        r.Justificante = c.complementaria ? "2020123456789" : "";
        const QStringList l = LineasModelo202(r, nullptr);
        if (c.ejercicio <= 2009) {
            EXPECT_EQ(l[0].at(6), QChar(c.tipo)) << c.que;
            EXPECT_EQ(l[0].mid(476, 2), QString(c.pago)) << c.que;
            EXPECT_EQ(l[0].mid(447, 13), c.complementaria ? "2020123456789" : QString(13, ' '))
                << c.que;
        } else if (l.size() == 1) {
            EXPECT_EQ(l[0].at(9), QChar(c.tipo)) << c.que;
            // The two characters are far apart and are joined for the comparison. Cash without an
            // earlier return expects 10, and account with one expects 21.
            EXPECT_EQ(l[0].mid(417, 1) + l[0].mid(438, 1), QString(c.pago)) << c.que;
        } else {
            EXPECT_EQ(l[0].at(9), QChar(c.tipo)) << c.que;
            // The payment data are on the second page. The last character follows the means of
            // payment, 1 for cash, 2 for account and 3 for direct debit, even when the amount is
            // zero or negative.
            EXPECT_EQ(l[1].mid(32, 1) + l[1].mid(46, 2), QString(c.pago)) << c.que;
        }
    }
    struct Caso15 {
        double aIngresar;
        TiposdeIngreso ingreso;
        char tipo;
    } sobre[] = {{0, tiDomiciliacion, 'N'}, {5, tiCuenta, 'I'}, {5, tiDomiciliacion, 'U'}};
    // The first case shows the precedence: with nothing to pay the letter is N, even if direct
    // debit is chosen.
    for (const auto& c : sobre) {
        RegistroModelo202_15 r = Base15(2017);
        r.AIngresar = c.aIngresar;
        r.TipodeIngreso = c.ingreso;
        EXPECT_EQ(TextoModelo202_15(r, nullptr).at(9), QChar(c.tipo));
    }
}

TEST_F(Modelo202, CasillasQueDesaparecenEn2016) {
    RegistroModelo202_15 r = Base15(2016);
    // Base15 gives every box from 1 to 52 a value, so blanks in the checks below mean that the
    // design drops the box, not that it was empty.
    const QString t = TextoModelo202_15(r, nullptr);
    EXPECT_EQ(t.mid(335, 34), QString(34, ' '));       // boxes 9 and 43
    EXPECT_EQ(t.mid(700 + 279, 17), QString(17, ' ')); // box 33
    // The second page starts at offset 700. The 1234.56 of box 34 becomes 123456 cents in 17
    // digits.
    EXPECT_EQ(t.mid(700 + 296, 17), "00000000000123456");
    r.Ejercicio = 2015;
    const QString t15 = TextoModelo202_15(r, nullptr);
    // In 2015 the same columns hold box 9: 9 * 10 + 0.5 is 90.5, or 9050 cents.
    EXPECT_EQ(t15.mid(335, 17), "00000000000009050");
    EXPECT_EQ(t15.size(), 1300);
    r.Ejercicio = 2014; // the design for an earlier year ends with a line end
    EXPECT_TRUE(TextoModelo202_15(r, nullptr).endsWith("</T20202>\r\n"));
}

TEST_F(Modelo202, ComprobacionBancaria) {
    struct Caso {
        const char* que;
        double casilla34, aIngresar;
        bool conIBAN;
        bool error;
    } casos[] = {
        {"casilla 34 sin IBAN", 100, 100, false, true},
        {"nada que ingresar", 0, 0, false, false},
        // The amount of box 3 is paid with box 34 at zero: the account is needed too.
        {"casilla 3 sin IBAN", 0, 300, false, true},
        {"con IBAN", 100, 100, true, false},
    };
    for (const auto& c : casos) {
        RegistroModelo202_15 r = Base15(2016);
        r.Casillas[34] = c.casilla34;
        r.AIngresar = c.aIngresar;
        if (!c.conIBAN)
            r.IBAN.clear();
        GenerarFicheroModelo202_15(r);
        EXPECT_EQ(ListaErrores(r),
                  c.error
                      ? QStringList{"No se han indicado los datos bancarios de la empresa (IBAN)"}
                      : QStringList{})
            << c.que;
        // The error about the account does not stop the writing: the file must exist in all four
        // cases.
        EXPECT_TRUE(QFileInfo::exists(Fichero(r))) << c.que;
        // The cases share one file name, so without this the next check could find the file of the
        // previous case.
        QFile::remove(Fichero(r));
    }

    struct CasoAntiguo {
        int ejercicio;
        TiposdeProceso proceso;
        TiposdeIngreso ingreso;
        bool error, fichero;
    } antiguos[] = {
        {2011, tpInternet, tiCuenta, true, true},
        {2011, tpLinea, tiDomiciliacion, true, false},
        {2011, tpInternet, tiEfectivo, false, true},
        // From 2013 every kind is the file with its check, never the module.
        {2013, tpListado, tiCuenta, true, true},
        {2014, tpLinea, tiDomiciliacion, true, true},
    };
    // Cash needs no account, so its case expects no error with the C.C.C. cleared. A missing
    // account stops the output only for the 2011 line sent to the module; the Internet file is
    // written in spite of the error.
    for (const auto& c : antiguos) {
        RegistroModelo202 r = Base(c.ejercicio, 1);
        r.TipodeProceso = c.proceso;
        r.TipodeIngreso = c.ingreso;
        r.AIngresar = 10;
        r.CCC.clear();
        if (c.ejercicio >= 2013)
            SinModulo(r, Generar);
        GenerarFicheroModelo202(r);
        EXPECT_EQ(ListaErrores(r),
                  c.error
                      ? QStringList{"No se han indicado los datos bancarios de la empresa (C.C.C.)"}
                      : QStringList{})
            << c.ejercicio << " " << c.proceso;
        EXPECT_EQ(QFileInfo::exists(Fichero(r)), c.fichero) << c.ejercicio << " " << c.proceso;
        QFile::remove(Fichero(r));
    }
}

TEST_F(Modelo202, ValoresExtremos) {
    // A case gives a name, a year and the change to make, then either an offset with the text
    // expected there or a fragment of the expected error. Most limits come in pairs. The 13 digits
    // of the amount to pay hold 99999999999.99, and one cent more is refused. In box 32 the 17
    // digits overflow at 1e15, which is 18 digits in cents; the accepted value, 90071992547409, is
    // near the largest whose cents a double still holds exactly.
    const std::vector<CasoExtremo<RegistroModelo202>> casos = {
        {"cero", 2011, [](RegistroModelo202& r) { r.Casillas[1] = 0; }, 75, QString(17, '0'),
         nullptr},
        {"negativo", 2009, [](RegistroModelo202& r) { r.Casillas[22] = -0.01; }, 419,
         "N000000000001", nullptr},
        {"mayor", 2009, [](RegistroModelo202& r) { r.AIngresar = 99999999999.99; }, 479,
         "9999999999999", nullptr},
        {"mayor+1",
         2009,
         [](RegistroModelo202& r) { r.AIngresar = 100000000000.0; },
         0,
         {},
         "el importe a ingresar"},
        {"mayor 2014", 2014, [](RegistroModelo202& r) { r.Casillas[32] = 90071992547409.0; }, 495,
         "09007199254740900", nullptr},
        {"mayor+1 2014",
         2014,
         [](RegistroModelo202& r) { r.Casillas[32] = 1e15; },
         0,
         {},
         "la casilla 32"},
        {"porcentaje de 2+2", 2009, [](RegistroModelo202& r) { r.Casillas[5] = 99.99; }, 207,
         "9999", nullptr},
        {"porcentaje de 2+2 +1",
         2009,
         [](RegistroModelo202& r) { r.Casillas[5] = 100; },
         0,
         {},
         "la casilla 05"},
        {"porcentaje negativo",
         2013,
         [](RegistroModelo202& r) { r.Porcentajes[4] = -1; },
         0,
         {},
         "el porcentaje 4"},
        {"acentos", 2011, [](RegistroModelo202& r) { r.RazonSocial = QString::fromUtf8("Çàñ'ó"); },
         20, QString::fromUtf8("ÇAÑ'O") + QString(35, ' '), nullptr},
        {"nombre largo", 2011, [](RegistroModelo202& r) { r.RazonSocial = QString(41, 'w'); }, 20,
         QString(40, 'W') + "2011", nullptr},
        {"NIF largo", 2014, [](RegistroModelo202& r) { r.NIF = "B261234560"; }, 0, {}, "N.I.F."},
        {"CNAE largo", 2014, [](RegistroModelo202& r) { r.CNAE = "25621"; }, 0, {}, "CNAE"},
        {"gravamen largo",
         2013,
         [](RegistroModelo202& r) { r.TipoGravamen = "25.001"; },
         0,
         {},
         "tipo de gravamen"},
        {"cuenta larga",
         2010,
         [](RegistroModelo202& r) {
             r.TipodeIngreso = tiCuenta;
             // Twenty-one digits, one more than a C.C.C. has.
             r.CCC = "203800000000000000011";
         },
         0,
         {},
         "cuenta (C.C.C.)"},
        {"IBAN en 34",
         2014,
         [](RegistroModelo202& r) {
             r.TipodeIngreso = tiCuenta;
             // Without the blanks this has 35 characters, one more than the 34 that an IBAN may
             // have.
             r.CCC = "ES12 2038 0000 0000 0000 0001 2345 6789012";
         },
         0,
         {},
         "IBAN"},
        {"justificante largo",
         2009,
         [](RegistroModelo202& r) { r.Justificante = "20201234567890"; },
         0,
         {},
         "justificante"},
        {"periodo", 2011, [](RegistroModelo202& r) { r.Periodo = 4; }, 0, {}, "periodo 4"},
    };
    ValoresExtremos(
        casos, [this](int e) { return Base(e, 1); }, Generar, [](int) { return 0; },
        [](int e) {
            // Expected file sizes in bytes, with two for each line end: 970 + 2, 1100 + 2, twice
            // 600 + 2 and twice 700 + 2. A change in the length of a design must be carried over
            // to this list.
            return e <= 2009 ? 972 : e <= 2011 ? 1102 : e <= 2013 ? 1204 : 1404;
        });

    RegistroModelo202_15 r = Base15(2016);
    r.Casillas[30] = 1e15;
    SinFichero(r, GenerarFicheroModelo202_15, "la casilla 30");
    // Starts again from a valid record, so that the bad box 30 cannot cause the next error.
    r = Base15(2016);
    r.IBAN += "1";
    SinFichero(r, GenerarFicheroModelo202_15, "IBAN");
    // The year matters, because in 2016 box 9 is left blank. The value is 17 digits in cents,
    // which fill the field and leave no place for the sign.
    r = Base15(2015);
    r.Casillas[9] = -1e14; // written in 2015 only
    SinFichero(r, GenerarFicheroModelo202_15, "la casilla 09");
}

TEST_F(Modelo202, CaminoDelModuloAntesDe2013) {
    for (int ejercicio : {2009, 2012}) {
        // Receives a function that builds the record, not a finished one, so a run can start from
        // a fresh record. For period 1 both years produce a single line.
        CaminoDelModulo<RegistroModelo202>(
            [this, ejercicio] {
                RegistroModelo202 r = Base(ejercicio, 1);
                r.TipodeProceso = tpListado;
                r.HojaAdicional = true;
                return r;
            },
            Generar);
    }
    // Both pages reach the module's work file, each with its line end.
    ModuloFalso("bien");
    RegistroModelo202 r = Base(2012, 2);
    r.TipodeProceso = tpListado;
    GenerarFicheroModelo202(r);
    const QByteArray mod = LeerBytes(Trabajo() + "/MOD.TXT");
    // Two pages of 600 characters, each with two bytes of line end.
    EXPECT_EQ(mod.size(), 1204);
    // The record keeps only the last page, so this compares the end of the work file. The text is
    // converted to code page 1252 first, because the file is read as bytes.
    EXPECT_TRUE(mod.endsWith(platform::toCp1252(r.LineaModelo) + "\r\n"));
}

} // namespace
