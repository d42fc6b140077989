/*
 * Checks the writers of form 131, which adds a table of activities to the numbered boxes. Base
 * gives the taxpayer and Actividades a consistent set of two activities and fifteen boxes; each
 * test then sets the payment data and compares a golden file, a slice of the text or the error
 * list. LineaModelo131 and TextoModelo131_2015 return the text directly, so column checks need no
 * file, while the Generar functions add the bank check and the output. The numbers used as indices
 * depend on the exercise, and in 2008 on the quarter.
 */
#include "output/Modelo131.h"

#include "AyudaModelos.h"

using namespace pruebas;

namespace {

class Modelo131 : public FicherosModelo {
protected:
    // No IBAN is set, so from 2015 a payment through an account fails the bank check unless the
    // test fills it.
    RegistroModelo131 Base(int ejercicio, int periodo) {
        RegistroModelo131 r =
            ParaInternet(InicializarRegistroModelo131,
                         "6_131_" + QString::number(ejercicio) + ".131", ejercicio, periodo);
        r.Administracion = 41091;
        r.NIF = "28765432m";
        r.Letras = "roma";
        r.RazonSocial = QString::fromUtf8("Romero García");
        r.Nombre = QString::fromUtf8("María José");
        r.Poblacion = "Sevilla";
        r.PersonaContacto = "O'Neill, Pedro";
        r.TelefonoContacto = "954 11 22 33";
        r.CCC = "2100 0418 45 0200051332";
        return r;
    }
    // Two activities and the boxes of the golden files.
    static void Actividades(RegistroModelo131& r, bool conPunto = true) {
        // conPunto must be false for the envelope: its heading has four positions and the point
        // counts, so "721.2" would be an error there. The earlier designs have five.
        r.Epigrafes[1] = conPunto ? "721.2" : "7212";
        r.Rendimientos[1] = 20000;
        r.Porcentajes[1] = 4.5;
        r.Resultados[1] = 900;
        r.Epigrafes[2] = conPunto ? "651.1" : "6511";
        r.Rendimientos[2] = 8000.5;
        r.Porcentajes[2] = 12.5;
        r.Resultados[2] = 1000.06;
        // Index 0 is a filler. Box 1 is the sum of both activities, 900 + 1000.06, where 1000.06
        // is 12.5 % of 8000.5 rounded to cents. Then 1900.06 - 190 - 100 = 1610.06, less 50.06 is
        // 1560, and less 60 is 1500.
        const double c[16] = {0,    1900.06, 190, 100,  1610.06, 0,  1610.06, 50.06,
                              1560, 0,       0,   1560, 0,       60, 1500,    1500};
        for (int n = 1; n <= 15; ++n)
            r.Casillas[n] = c[n];
    }
    static void Generar(RegistroModelo131& r) {
        if (r.Ejercicio >= 2015)
            GenerarFicheroModelo131_2015(r);
        else
            GenerarFicheroModelo131(r);
    }
};

TEST_F(Modelo131, De2009A2014) {
    RegistroModelo131 r = Base(2013, 2);
    Actividades(r);
    r.Poblacion = "Dos Hermanas";
    r.AIngresar = 1500;
    r.TipodeIngreso = tiDomiciliacion;
    r.Complementaria = true;
    r.Justificante = "1310123456789";
    r.FechaEmision = 20130715;
    ComoPatron(r, GenerarFicheroModelo131, "modelo131_2009_2014.txt");
}

TEST_F(Modelo131, Ano2007YPrimerTrimestre2008) {
    RegistroModelo131 r = Base(2008, 1);
    Actividades(r);
    r.ADeducir = true;
    r.AIngresar = 0;
    r.TipodeIngreso = tiCuenta;       // nothing to pay: kind "0", no account
    r.Justificante = "1310123456789"; // not complementary: not written
    r.FechaEmision = 20080418;
    ComoPatron(r, GenerarFicheroModelo131, "modelo131_2007_2008_1T.txt");
}

TEST_F(Modelo131, RestoDe2008ConLaDeduccionDe400) {
    RegistroModelo131 r = Base(2008, 3);
    Actividades(r);
    r.Deduccion400 = 100;
    // The 1560 of box 11 less the deduction of 100.
    r.AIngresar = 1460;
    r.TipodeIngreso = tiCuenta;
    r.FechaEmision = 20081020;
    ComoPatron(r, GenerarFicheroModelo131, "modelo131_2008_2T_4T.txt");

    // The same return moved to the first quarter takes the 971-character design.
    r.Periodo = 1;
    // The design is chosen from the record at the moment of the call, so changing Periodo is
    // enough. The quarters that follow use 984 characters, 986 with the line end.
    EXPECT_EQ(LineaModelo131(r, nullptr).size(), 971);
}

TEST_F(Modelo131, AnteriorA2007) {
    RegistroModelo131 r = Base(2006, 4);
    Actividades(r);
    r.TipoVia = "pz";
    r.Domicilio = "de la Alfalfa";
    r.Numero = "7";
    r.Piso = "1";
    r.Puerta = "d";
    r.CodigoPostal = 41700;
    r.Poblacion = "Dos Hermanas";
    r.Provincia = "Sevilla";
    r.Telefono = "954-112233";
    r.AIngresar = 1560;
    // In this design the flag, and not TipodeIngreso, brings in the account; the case "cuenta
    // larga" of ValoresExtremos sets the same flag to reach that field.
    r.DomiciliaResto = true;
    r.ADeducir = true; // no mark before 2007
    r.FechaEmision = 20070119;
    ComoPatron(r, GenerarFicheroModelo131, "modelo131_2006.txt");
}

TEST_F(Modelo131, SobreDesde2015) {
    RegistroModelo131 r = Base(2017, 1);
    Actividades(r, false);
    // A negative result with nothing to pay, so the envelope has to write a signed amount in the
    // last box.
    r.Casillas[15] = -20;
    r.AIngresar = 0;
    r.Complementaria = true;
    r.Justificante = "1310123456789";
    r.IBAN = "ES91 2100 0418 4502 0005 1332";
    ComoPatron(r, GenerarFicheroModelo131_2015, "modelo131_2015.txt");
    EXPECT_TRUE(r.LineaModelo.isEmpty());
}

// Negativa wins over ADeducir, and in 2016 ADeducir wins over a payment of 10, giving 'B' and not
// 'I'. A refund of -10 in 2014 leaves the type blank, since the amount is not positive, but keeps
// payment kind "1", since it is not zero.
TEST_F(Modelo131, TipoDeDeclaracionYFormaDePago) {
    struct Caso {
        const char* que;
        int ejercicio, periodo;
        bool negativa, deducir, complementaria;
        double aIngresar;
        TiposdeIngreso ingreso;
        char tipo;
        const char* pago; // payment kind and account; before 2007 the marks 478-479
    } casos[] = {
        {"pago antiguo", 2006, 1, false, false, false, 10, tiEfectivo, ' ', "X "},
        {"cuenta antigua", 2006, 1, false, false, false, 10, tiCuenta, ' ', " X"},
        {"negativa antigua", 2006, 1, true, true, false, 0, tiCuenta, 'N', "  "},
        {"deducir 2007", 2007, 2, false, true, false, 0, tiEfectivo, 'B', "0"},
        {"negativa", 2008, 2, true, true, false, 0, tiDomiciliacion, 'N', "0"},
        {"cero", 2010, 1, false, false, false, 0, tiDomiciliacion, ' ', "0"},
        {"efectivo", 2010, 1, false, false, false, 10, tiEfectivo, 'I', "1"},
        {"cuenta", 2012, 3, false, false, true, 10, tiCuenta, 'I', "2"},
        {"domiciliacion", 2014, 4, false, false, true, 10, tiDomiciliacion, 'U', "3"},
        {"devolucion negativa", 2014, 4, false, false, false, -10, tiEfectivo, ' ', "1"},
        {"sobre deducir", 2016, 2, false, true, false, 10, tiCuenta, 'B', nullptr},
        {"sobre cero", 2016, 2, false, false, true, 0, tiCuenta, 'N', nullptr},
        {"sobre domiciliacion", 2016, 2, false, false, false, 10, tiDomiciliacion, 'U', nullptr},
    };
    for (const auto& c : casos) {
        RegistroModelo131 r = Base(c.ejercicio, c.periodo);
        r.Negativa = c.negativa;
        r.ADeducir = c.deducir;
        r.Complementaria = c.complementaria;
        r.Justificante = "1310123456789";
        r.AIngresar = c.aIngresar;
        r.TipodeIngreso = c.ingreso;
        // The rows from 2015 have a null pago. This branch ends with continue, so the pointer is
        // not used further down.
        if (c.ejercicio >= 2015) {
            const QString t = TextoModelo131_2015(r, nullptr);
            EXPECT_EQ(t.at(328 + 12), QChar(c.tipo)) << c.que;
            EXPECT_EQ(t.mid(328 + 612, 14), c.complementaria ? "X1310123456789" : QString(14, ' '))
                << c.que;
            continue;
        }
        const QString l = LineaModelo131(r, nullptr);
        EXPECT_EQ(l.at(6), QChar(c.tipo)) << c.que;
        if (c.ejercicio < 2007) {
            EXPECT_EQ(l.mid(477, 2), QString(c.pago)) << c.que;
            continue;
        }
        // Index of the payment kind, counted from 0. The account follows at p + 1, the deduction
        // mark at p + 21 and the receipt at p + 38. 438 holds for 2008 from the second quarter;
        // the first uses the design of 2007, but no row asks for it.
        const int p = c.ejercicio == 2007 ? 425 : c.ejercicio == 2008 ? 438 : 464;
        EXPECT_EQ(l.mid(p, 1), QString(c.pago)) << c.que;
        const bool cuenta = c.pago[0] == '2' || c.pago[0] == '3';
        EXPECT_EQ(l.mid(p + 1, 20), cuenta ? "21000418450200051332" : QString(20, ' ')) << c.que;
        EXPECT_EQ(l.at(p + 21), QChar(c.deducir ? 'X' : ' ')) << c.que;
        EXPECT_EQ(l.mid(p + 38, 13), c.complementaria ? "1310123456789" : QString(13, ' '))
            << c.que;
    }
}

// A percentage is written in hundredths with five digits: 12.5 becomes "01250". It is rounded, not
// cut, so 99.999 becomes 100.00, "10000", without an error.
TEST_F(Modelo131, Porcentajes) {
    struct Caso {
        double porcentaje;
        const char* texto;
    } casos[] = {{4, "00400"}, {12.5, "01250"}, {0, "00000"}, {99.999, "10000"}, {999.99, "99999"}};
    for (const auto& c : casos) {
        RegistroModelo131 r = Base(2012, 1);
        r.Porcentajes[3] = c.porcentaje;
        QStringList errores;
        const QString l = LineaModelo131(r, &errores);
        EXPECT_TRUE(errores.isEmpty()) << c.porcentaje;
        // Index 148 is where activity 3 starts. Its heading takes 5 positions and its yield 13,
        // which puts the percentage 18 further on. In the envelope those widths are 4 and 17,
        // hence the 21 below.
        EXPECT_EQ(l.mid(148 + 18, 5), QString(c.texto)) << c.porcentaje;
        EXPECT_EQ(l.mid(148, 5), QString(5, ' ')); // empty heading
        r.Ejercicio = 2015;
        EXPECT_EQ(TextoModelo131_2015(r, nullptr).mid(328 + 194 + 21, 5), QString(c.texto));
    }
}

// Positions count from 1 within the page, so box 1 at 257 has index 256. 90071992547409.0 is
// 9007199254740900 in cents, just below 2^53, up to which a double holds whole numbers exactly.
// 1e15 needs 18 digits with its cents and the field has 17. Percentages admit no sign, so -1 is an
// error and not an "N".
TEST_F(Modelo131, ValoresExtremos) {
    const std::vector<CasoExtremo<RegistroModelo131>> casos = {
        {"cero", 2012, [](RegistroModelo131& r) { r.Casillas[15] = 0; }, 439, QString(13, '0'),
         nullptr},
        {"negativo", 2012, [](RegistroModelo131& r) { r.Casillas[15] = -1234.5; }, 439,
         "N000000123450", nullptr},
        {"mayor", 2012, [](RegistroModelo131& r) { r.Casillas[1] = 99999999999.99; }, 257,
         "9999999999999", nullptr},
        {"mayor+1",
         2012,
         [](RegistroModelo131& r) { r.Casillas[1] = 100000000000.0; },
         0,
         {},
         "la casilla 01"},
        {"negativo mayor+1",
         2006,
         [](RegistroModelo131& r) { r.Casillas[10] = -1e10; },
         0,
         {},
         "la casilla 10"},
        {"mayor 2015", 2015, [](RegistroModelo131& r) { r.Casillas[15] = 90071992547409.0; }, 562,
         "09007199254740900", nullptr},
        {"mayor+1 2015",
         2015,
         [](RegistroModelo131& r) { r.Casillas[15] = 1e15; },
         0,
         {},
         "la casilla 15"},
        {"rendimiento+1",
         2008,
         [](RegistroModelo131& r) { r.Rendimientos[4] = 1e11; },
         0,
         {},
         "el rendimiento de la actividad 4"},
        {"porcentaje negativo",
         2012,
         [](RegistroModelo131& r) { r.Porcentajes[2] = -1; },
         0,
         {},
         "el porcentaje de la actividad 2"},
        {"porcentaje+1",
         2015,
         [](RegistroModelo131& r) { r.Porcentajes[5] = 1000; },
         0,
         {},
         "el porcentaje de la actividad 5"},
        {"acentos", 2012,
         [](RegistroModelo131& r) {
             // The Ñ is kept while the other accented letters lose their accent. The surname is
             // padded to 30 positions, 13 letters and 17 blanks, before the first name.
             r.RazonSocial = QString::fromUtf8("Núñez d'Ávila");
             r.Nombre = QString::fromUtf8("Begoña");
         },
         26, QString::fromUtf8("NUÑEZ D'AVILA") + QString(17, ' ') + QString::fromUtf8("BEGOÑA"),
         nullptr},
        {"nombre largo", 2015, [](RegistroModelo131& r) { r.RazonSocial = QString(70, 'r'); }, 23,
         QString(60, 'R'), nullptr},
        {"NIF largo", 2015, [](RegistroModelo131& r) { r.NIF = "287654321M"; }, 0, {}, "N.I.F."},
        {"epigrafe largo 2015",
         2015,
         [](RegistroModelo131& r) { r.Epigrafes[1] = "721.2"; },
         0,
         {},
         "epígrafe de la actividad 1"},
        {"epigrafe largo",
         2012,
         [](RegistroModelo131& r) { r.Epigrafes[3] = "721.21"; },
         0,
         {},
         "epígrafe de la actividad 3"},
        {"cuenta larga",
         2006,
         [](RegistroModelo131& r) {
             // Without this flag the account would stay out of the line and its 21 digits would
             // not be noticed.
             r.DomiciliaResto = true;
             r.CCC = "210004184502000513320";
         },
         0,
         {},
         "cuenta (C.C.C.)"},
        {"IBAN largo",
         2016,
         [](RegistroModelo131& r) { r.IBAN = "ES91210004184502000513320"; },
         0,
         {},
         "IBAN"},
    };
    ValoresExtremos(
        casos, [this](int e) { return Base(e, 2); }, Generar,
        [](int e) { return e >= 2015 ? 328 : 0; },
        [](int e) {
            // Total sizes. The envelope has no line end; the older figures include its two bytes,
            // so 973 for 2007 is the line of 971. Quarter 2 is used throughout, which gives 2008
            // its later design.
            return e >= 2015 ? 1097 : e >= 2009 ? 1012 : e == 2008 ? 986 : e == 2007 ? 973 : 1046;
        });
}

TEST_F(Modelo131, ComprobacionBancariaYModulo) {
    RegistroModelo131 r = Base(2012, 1);
    // Base supplies a CCC, so it has to be emptied to bring out the error. The 2016 record needs
    // no such step because Base leaves its IBAN alone.
    r.CCC.clear();
    r.AIngresar = 10;
    r.TipodeIngreso = tiDomiciliacion;
    GenerarFicheroModelo131(r);
    EXPECT_EQ(ListaErrores(r),
              QStringList{"No se han indicado los datos bancarios de la empresa (C.C.C.)"});
    RegistroModelo131 s = Base(2016, 1);
    s.AIngresar = 10;
    s.TipodeIngreso = tiCuenta;
    GenerarFicheroModelo131_2015(s);
    EXPECT_EQ(ListaErrores(s),
              QStringList{"No se han indicado los datos bancarios de la empresa (IBAN)"});

    // One exercise before 2013 and one from that year, because the program for the older returns
    // is a separate setting. The lambda builds a new record at each call, so results of one run do
    // not carry over to the next.
    for (int ejercicio : {2006, 2013}) {
        CaminoDelModulo<RegistroModelo131>(
            [this, ejercicio] {
                RegistroModelo131 t = Base(ejercicio, 4);
                t.TipodeProceso = tpListado;
                return t;
            },
            GenerarFicheroModelo131);
    }
    RegistroModelo131 t = Base(2016, 1);
    t.TipodeProceso = tpListado;
    SinModulo(t, GenerarFicheroModelo131_2015);
}

} // namespace
