/*
 * Checks the return 310 line in its two layouts, the one before 2007 and the one from 2007 on,
 * which is 100 characters shorter. Base gives the taxpayer and bank data, Actividades adds the
 * figures of the golden files, and the tests then vary single fields. Most go through
 * GenerarFicheroModelo310, while the table of declaration types calls LineaModelo310 directly to
 * look at the line alone. The last test covers the bank-data check and the listing road.
 */
#include "output/Modelo310.h"

#include "AyudaModelos.h"

using namespace pruebas;

namespace {

class Modelo310 : public FicherosModelo {
protected:
    RegistroModelo310 Base(int ejercicio, int periodo) {
        RegistroModelo310 r =
            ParaInternet(InicializarRegistroModelo310,
                         "7_310_" + QString::number(ejercicio) + ".310", ejercicio, periodo);
        r.Administracion = 50297;
        r.NIF = "17654321d";
        r.Letras = "moda";
        r.RazonSocial = QString::fromUtf8("Pérez Ibáñez");
        r.Nombre = QString::fromUtf8("Rosa María");
        r.PersonaContacto = QString::fromUtf8("Rosa Mari Pérez");
        r.TelefonoContacto = "976 123 456";
        r.Localidad = "Zaragoza";
        r.CCC1 = "2085-1234-56-1234567890";
        r.CCC2 = "3035 1234 56 1234567890";
        return r;
    }
    // The activities and boxes of the golden files.
    static void Actividades(RegistroModelo310& r) {
        r.Epigrafes[1] = "651.2";
        r.Epigrafes[2] = "673.2";
        r.Ingresos[1] = 1200.5;
        r.Ingresos[2] = 800;
        // At 72 characters this is longer than the 50 that a description holds, so the golden
        // files also cover the cut, which raises no error.
        r.Actividades[1] =
            "Venta al por menor de prendas de vestir y tocado, calzado y complementos";
        r.Actividades[2] = "taller de costura";
        // Index 5 is not row 5 of the form, which stays empty. Ingresos[5] to Ingresos[8] belong
        // to rows 6 to 9, beside Actividades[1] to Actividades[4].
        r.Ingresos[5] = 300;
        // Slot 0 is a filler so that the index equals the box number. The figures are set by hand
        // and agree with each other: 2001 - 200 = 1801, and 1801 - 100 = 1701, which is also the
        // amount to pay.
        const double c[13] = {0, 2001, 200, 1801, 0, 1801, 0, 1801, 100, 0, 0, 1701, 1701};
        for (int n = 1; n <= 12; ++n)
            r.Casillas[n] = c[n];
        r.AIngresar = 1701;
    }
};

TEST_F(Modelo310, Desde2007) {
    RegistroModelo310 r = Base(2010, 3);
    Actividades(r);
    r.TipodeIngreso = tiDomiciliacion;
    r.Complementaria = true;
    r.Justificante = "3100123456789";
    r.Domicilia2 = true; // only before 2007
    r.FechaEmision = 20101020;
    ComoPatron(r, GenerarFicheroModelo310, "modelo310_2007_2013.txt");
    EXPECT_EQ(r.LineaModelo.size(), 1145);
}

TEST_F(Modelo310, AnteriorA2007) {
    RegistroModelo310 r = Base(2005, 1);
    Actividades(r);
    r.TipoVia = "cl";
    r.Domicilio = "Coso";
    r.Numero = "100";
    r.Piso = "3";
    r.Puerta = "iz";
    r.CodigoPostal = 50001;
    r.Poblacion = "Zaragoza";
    r.Provincia = "Zaragoza";
    r.Telefono = "976 123456";
    r.Domicilia2 = true;
    r.Justificante = "3100123456789"; // not complementary: not written
    r.FechaEmision = 20050419;
    ComoPatron(r, GenerarFicheroModelo310, "modelo310_2006.txt");
    EXPECT_EQ(r.LineaModelo.size(), 1245);
}

TEST_F(Modelo310, TipoDeDeclaracionYFormaDePago) {
    // Before 2007 the type is N without activity and blank otherwise, and payment shows as an X in
    // one of two columns. From 2007 a zero box 12 also gives N, a nonzero ACompensar gives C even
    // when there is something to pay, and the rest are U for tiDomiciliacion or I. Payment is then
    // one digit: 0 for none, 1 tiEfectivo, 2 tiCuenta, 3 tiDomiciliacion, with the account after 2
    // and 3.
    struct Caso {
        const char* que;
        int ejercicio;
        bool sinActividad;
        double casilla12, aCompensar, aIngresar;
        TiposdeIngreso ingreso;
        char tipo;
        const char* pago; // 1089-1109, or 1167-1188 before 2007
    } casos[] = {
        {"antiguo sin actividad", 2006, true, 100, 0, 100, tiCuenta, 'N', " X20851234561234567890"},
        {"antiguo pago", 2006, false, 100, 0, 100, tiDomiciliacion, ' ', "X                     "},
        {"antiguo cero", 2006, false, 0, 0, 0, tiCuenta, ' ', "                      "},
        {"sin actividad", 2007, true, 100, 0, 100, tiEfectivo, 'N', "1                    "},
        {"casilla 12 cero", 2009, false, 0, 0, 0, tiCuenta, 'N', "0                    "},
        {"a compensar", 2009, false, -50, 50, 0, tiDomiciliacion, 'C', "0                    "},
        {"compensar con pago", 2013, false, 20, 10, 10, tiCuenta, 'C', "220851234561234567890"},
        {"domiciliacion", 2013, false, 20, 0, 20, tiDomiciliacion, 'U', "320851234561234567890"},
        {"efectivo", 2013, false, 20, 0, 20, tiEfectivo, 'I', "1                    "},
        {"negativa sin compensar", 2013, false, -20, 0, -20, tiEfectivo, 'I',
         "1                    "},
    };
    for (const auto& c : casos) {
        RegistroModelo310 r = Base(c.ejercicio, 2);
        r.SinActividad = c.sinActividad;
        r.Casillas[12] = c.casilla12;
        r.ACompensar = c.aCompensar;
        r.AIngresar = c.aIngresar;
        r.TipodeIngreso = c.ingreso;
        const QString l = LineaModelo310(r, nullptr);
        EXPECT_EQ(l.at(6), QChar(c.tipo)) << c.que;
        // The positions noted in the table count from 1 and mid() counts from 0, hence 1166 for
        // 1167 and 1088 for 1089.
        EXPECT_EQ(c.ejercicio < 2007 ? l.mid(1166, 22) : l.mid(1088, 21), QString(c.pago)) << c.que;
        // Row 5 always holds five blanks and thirteen zeros.
        EXPECT_EQ(l.mid(148 + (c.ejercicio < 2007 ? 78 : 0), 18), "     0000000000000");
    }
}

TEST_F(Modelo310, ValoresExtremos) {
    // Positions here count from 1 and follow from the field widths. Actividades[4] takes 50
    // characters from 356, its amount Ingresos[8] starts at 406 and box 1 at 419. Twelve boxes of
    // 13 put box 12 at 562, or 640 with the 78 extra characters of 2005, and ACompensar at 575. A
    // negative amount spends its first character on N, leaving 12 digits, so its limit is
    // 9999999999.99, a tenth of the positive one.
    const std::vector<CasoExtremo<RegistroModelo310>> casos = {
        {"cero", 2010, [](RegistroModelo310& r) { r.Casillas[1] = 0; }, 419, QString(13, '0'),
         nullptr},
        {"negativo", 2010, [](RegistroModelo310& r) { r.ACompensar = -0.5; }, 575, "N000000000050",
         nullptr},
        {"mayor", 2010, [](RegistroModelo310& r) { r.Ingresos[8] = 99999999999.99; }, 406,
         "9999999999999", nullptr},
        {"mayor+1",
         2010,
         [](RegistroModelo310& r) { r.Ingresos[8] = 100000000000.0; },
         0,
         {},
         "la cuota de la fila 9"},
        {"negativo mayor", 2005, [](RegistroModelo310& r) { r.Casillas[12] = -9999999999.99; }, 640,
         "N999999999999", nullptr},
        {"negativo mayor+1",
         2005,
         [](RegistroModelo310& r) { r.Casillas[12] = -1e10; },
         0,
         {},
         "la casilla 12"},
        {"acentos", 2010,
         [](RegistroModelo310& r) {
             // Outer spaces go, inner runs shrink to one and vowels lose their accents, but Ñ
             // survives. The 17 characters left are padded with 33 blanks to 50.
             r.Actividades[4] = QString::fromUtf8("  cafetería  l'Ñandú ");
         },
         356, QString::fromUtf8("CAFETERIA L'ÑANDU") + QString(33, ' '), nullptr},
        {"descripcion larga", 2010,
         [](RegistroModelo310& r) { r.Actividades[3] = QString(51, 'd'); }, 293,
         QString(50, 'D') + "0000000000000", nullptr},
        {"NIF largo", 2010, [](RegistroModelo310& r) { r.NIF = "176543210D"; }, 0, {}, "N.I.F."},
        {"epigrafe largo",
         2005,
         [](RegistroModelo310& r) { r.Epigrafes[4] = "673.21"; },
         0,
         {},
         "epígrafe de la fila 4"},
        {"segunda cuenta larga",
         2005,
         [](RegistroModelo310& r) {
             // CCC2 has 21 digits, one too many for an account. Domicilia2 is set along with it so
             // that the second account comes into play.
             r.Domicilia2 = true;
             r.CCC2 = "303512345612345678901";
         },
         0,
         {},
         "cuenta (C.C.C.)"},
        {"justificante largo",
         2010,
         [](RegistroModelo310& r) {
             // The receipt number is written only for a complementary return, so the flag is
             // needed for its 14 digits to matter.
             r.Complementaria = true;
             r.Justificante = "31001234567890";
         },
         0,
         {},
         "justificante"},
    };
    ValoresExtremos(
        casos, [this](int e) { return Base(e, 4); }, GenerarFicheroModelo310, [](int) { return 0; },
        [](int e) { return e < 2007 ? 1247 : 1147; });
}

TEST_F(Modelo310, ComprobacionBancariaYModulo) {
    RegistroModelo310 r = Base(2011, 1);
    // CCC2 keeps its value from Base, and that does not satisfy the check. The missing account is
    // reported as an error, yet the file is still written.
    r.CCC1.clear();
    r.AIngresar = 10;
    r.Casillas[12] = 10;
    r.TipodeIngreso = tiCuenta;
    GenerarFicheroModelo310(r);
    EXPECT_EQ(ListaErrores(r),
              QStringList{"No se han indicado los datos bancarios de la empresa (C.C.C.)"});
    EXPECT_TRUE(QFileInfo::exists(Fichero(r)));

    for (int ejercicio : {2006, 2013}) {
        // The record is passed as a function that builds it, so a run can begin with an unused
        // one. Both years are taken to cover the two layouts.
        CaminoDelModulo<RegistroModelo310>(
            [this, ejercicio] {
                RegistroModelo310 t = Base(ejercicio, 4);
                t.TipodeProceso = tpListado;
                t.CCC1.clear(); // the listing road does not check the bank data
                t.AIngresar = 10;
                t.TipodeIngreso = tiCuenta;
                return t;
            },
            GenerarFicheroModelo310);
    }
}

} // namespace
