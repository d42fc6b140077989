/*
 * Checks how the figures of return 111 become text and a file in its two designs: a page of 1200
 * characters up to 2015 and, from 2016, a longer text around the page. Base gives a record with
 * the common data, a test changes the fields it is about, and a generator leaves its errors and
 * Listado in that same record. Whole files are compared with patterns, single fields by their
 * position. A missing account or a negative amount is reported with the file still written, while
 * a year with no design leaves no file.
 */
#include "output/Modelo111.h"

#include "AyudaModelos.h"

using namespace pruebas;

namespace {

class Modelo111 : public FicherosModelo {
protected:
    // Sets no amounts, contact or bank account, so a test that charges a result to an account gets
    // the missing C.C.C. or IBAN error unless it fills that field. The file name carries the year,
    // so two records of the same year share one name.
    RegistroModelo111 Base(int ejercicio, TiposdePeriodo tipo, int periodo) {
        RegistroModelo111 r =
            ParaInternet(InicializarRegistroModelo111,
                         "2_111_" + QString::number(ejercicio) + ".111", ejercicio, periodo);
        r.TipodePeriodo = tipo;
        r.Letras = "cons";
        r.Administracion = 28079;
        r.NIF = "b12345674";
        r.RazonSocial = QString::fromUtf8("Construcciones O'Brien Muñoz, S.L.");
        // The 2014 design takes the name from RazonSocial and the 2016 one from ApellidoFisicas,
        // so both are filled for a record that may go to either.
        r.ApellidoFisicas = r.RazonSocial;
        r.Domicilio = "Calle Mayor"; // the address is never written
        r.CodigoPostal = 28001;
        return r;
    }
    // The change of generator comes at 2016, whatever the suffix _2015 suggests: a record of 2015
    // still goes to the older one.
    static void Generar(RegistroModelo111& r) {
        if (r.Ejercicio >= 2016)
            GenerarFicheroModelo111_2015(r);
        else
            GenerarFicheroModelo111(r);
    }
};

TEST_F(Modelo111, PaginaDel2011) {
    RegistroModelo111 r = Base(2014, tpTrimestral, 3);
    r.Perceptores[1] = 5;
    r.Percepciones[1] = 12000.5;
    r.Retenciones[1] = 1800.08;
    r.Perceptores[2] = 1;
    r.Percepciones[2] = 3000;
    r.Retenciones[2] = 450;
    r.Perceptores[5] = 2;
    r.Percepciones[5] = 600;
    r.Retenciones[5] = 114;
    // The totals agree with the groups: 1800.08 + 450 + 114 = 2364.08, and less the 100 deducted,
    // 2264.08.
    r.TotRetenciones = 2364.08;
    r.ADeducir = 100;
    r.AIngresar = 2264.08;
    r.TipodeIngreso = tiDomiciliacion;
    r.CCC = "2100 0418 45 0200051332";
    r.Complementaria = true;
    r.Justificante = "1110123456789";
    r.PersonaContacto = QString::fromUtf8("José  Núñez ");
    r.TelefonoContacto = "91 555 12 34";
    ComoPatron(r, GenerarFicheroModelo111, "modelo111_2011_2015.txt");
    // The record keeps the page without the line end, which the file of some years adds (see
    // FinDeLineaPorEjercicioYEjerciciosSinDiseno).
    EXPECT_EQ(r.LineaModelo.size(), 1200);
}

TEST_F(Modelo111, SobreDesde2016) {
    RegistroModelo111 r = Base(2016, tpMensual, 11);
    r.Perceptores[1] = 3;
    r.Percepciones[1] = 4500;
    r.Perceptores[9] = 1;
    r.Percepciones[9] = 100.99;
    r.Retenciones[9] = 19.19;
    r.TotRetenciones = 19.19;
    r.AIngresar = 19.19;
    r.Complementaria = true;
    r.Justificante = "111-0123-456789";
    r.IBAN = "ES91 2100 0418 4502 0005 1332";
    r.PersonaContacto = "no se escribe";
    r.Negativa = true; // no such mark in this design
    ComoPatron(r, GenerarFicheroModelo111_2015, "modelo111_2016.txt");
    // This generator leaves LineaModelo empty, unlike the older one. Code that wants the text
    // without a file has to call TextoModelo111_2015.
    EXPECT_TRUE(r.LineaModelo.isEmpty());
}

TEST_F(Modelo111, FinDeLineaPorEjercicioYEjerciciosSinDiseno) {
    RegistroModelo111 r = Base(2015, tpTrimestral, 1);
    GenerarFicheroModelo111(r);
    EXPECT_TRUE(r.Listado);
    QByteArray escrito = LeerBytes(Fichero(r));
    EXPECT_EQ(escrito.size(), 1200);
    EXPECT_TRUE(escrito.endsWith("</T11101>"));

    // Same page, other year: the file of 2011 ends in CR LF and that of 2015 does not, hence 1200
    // + 2 = 1202 bytes.
    r = Base(2011, tpTrimestral, 1);
    GenerarFicheroModelo111(r);
    escrito = LeerBytes(Fichero(r));
    EXPECT_EQ(escrito.size(), 1202);
    EXPECT_TRUE(escrito.endsWith("</T11101>\r\n"));

    // Before 2011 there is no page to file: an error, never an empty file.
    r = Base(2010, tpTrimestral, 4);
    GenerarFicheroModelo111(r);
    EXPECT_FALSE(r.Listado);
    EXPECT_TRUE(r.LineaModelo.isEmpty());
    ASSERT_EQ(r.NumeroErrores, 1);
    EXPECT_TRUE(r.Errores[0].contains("2010"));
    EXPECT_FALSE(QFileInfo::exists(Fichero(r)));
}

TEST_F(Modelo111, TipoDeDeclaracionYCuenta) {
    struct Caso {
        int ejercicio;
        bool negativa;
        double aIngresar;
        TiposdeIngreso ingreso;
        char tipo;
        bool cuenta; // account written (2011 design)
    } casos[] = {
        {2014, false, 0, tiDomiciliacion, ' ', false},  {2014, true, 50, tiEfectivo, 'N', false},
        {2014, false, 50, tiEfectivo, 'I', false},      {2014, false, 50, tiCuenta, 'I', true},
        {2014, false, 50, tiDomiciliacion, 'U', true},  {2014, false, -50, tiCuenta, 'N', true},
        {2016, false, 0, tiDomiciliacion, 'N', false},  {2016, true, 50, tiEfectivo, 'I', false},
        {2016, false, 50, tiDomiciliacion, 'U', false},
    };
    for (const auto& c : casos) {
        RegistroModelo111 r = Base(c.ejercicio, tpMensual, 2);
        r.Negativa = c.negativa;
        r.AIngresar = c.aIngresar;
        r.TipodeIngreso = c.ingreso;
        r.CCC = "21000418450200051332";
        r.IBAN = "ES9121000418450200051332";
        if (c.ejercicio < 2016) {
            const QString l = LineaModelo111(r, nullptr);
            EXPECT_EQ(l.at(9), QChar(c.tipo)) << c.aIngresar << " " << c.ingreso;
            EXPECT_EQ(l.mid(68, 2), "02");
            // The account needs both an amount other than zero and a payment through the bank: -50
            // with tiCuenta writes it, 0 with tiDomiciliacion leaves twenty blanks although CCC is
            // filled.
            EXPECT_EQ(l.mid(499, 20), c.cuenta ? "21000418450200051332" : QString(20, ' '));
        } else {
            const QString t = TextoModelo111_2015(r, nullptr);
            // In this design 328 characters come before the page, so a position in the page is
            // added to them: index 12 of the page is index 340 of the text.
            EXPECT_EQ(t.at(328 + 12), QChar(c.tipo)) << c.aIngresar << " " << c.ingreso;
            // The IBAN is written whatever the payment kind.
            EXPECT_EQ(t.mid(328 + 552, 24), "ES9121000418450200051332");
            EXPECT_EQ(t.size(), 1346);
        }
    }
}

TEST_F(Modelo111, ComprobacionesBancariasYDeImportesNegativos) {
    struct Caso {
        int ejercicio;
        TiposdeProceso proceso;
        TiposdeIngreso ingreso;
        double aIngresar;
        bool negativos; // negative amounts in groups 4 and 7
        QStringList errores;
    } casos[] = {
        {2014,
         tpInternet,
         tiDomiciliacion,
         10,
         false,
         {"No se han indicado los datos bancarios de la empresa (C.C.C.)"}},
        {2012,
         tpLinea,
         tiCuenta,
         10,
         true,
         {"No se han indicado los datos bancarios de la empresa (C.C.C.)",
          "El modelo no puede contener importes negativos"}},
        {2014, tpListado, tiEfectivo, 10, true, {"El modelo no puede contener importes negativos"}},
        {2014, tpInternet, tiCuenta, 0, false, {}},
        {2016,
         tpListado,
         tiCuenta,
         10,
         true,
         {"No se han indicado los datos bancarios de la empresa (IBAN)",
          "El modelo no puede contener importes negativos"}},
        {2016, tpInternet, tiEfectivo, 10, false, {}},
    };
    for (const auto& c : casos) {
        RegistroModelo111 r = Base(c.ejercicio, tpTrimestral, 1);
        r.TipodeProceso = c.proceso;
        r.TipodeIngreso = c.ingreso;
        r.AIngresar = c.aIngresar;
        if (c.negativos) {
            // Two negative amounts in different groups still give a single error.
            r.Retenciones[4] = -1;
            r.Percepciones[7] = -2;
        }
        Generar(r);
        // The lists are compared in order: the bank error comes before the one for negative
        // amounts.
        EXPECT_EQ(ListaErrores(r), c.errores) << c.ejercicio << " " << c.proceso;
        EXPECT_EQ(r.Listado, c.errores.isEmpty());
        // The checks never stop the file; from 2013 a listing is the file too.
        if (c.proceso != tpLinea) {
            EXPECT_TRUE(QFileInfo::exists(Fichero(r))) << c.ejercicio << " " << c.proceso;
        }
        // The three cases of 2014 share a file name, so a file left here would let the next case
        // pass its check without writing anything.
        QFile::remove(Fichero(r));
    }
}

TEST_F(Modelo111, ValoresExtremos) {
    // Positions count from one within the page, so 466 plus 17 characters leads to 483. Amounts
    // are written in cents, a negative one with N in the first place: -1234.5 becomes N and
    // 0000000000123450. The refused amounts are too wide: 1e15 is 18 digits in cents for 17
    // places, and -1e14 needs 17 digits besides the N. A name that is too long is cut to its field
    // without an error, but a NIF of ten characters or an IBAN of 25 is refused.
    const std::vector<CasoExtremo<RegistroModelo111>> casos = {
        {"cero", 2014, [](RegistroModelo111& r) { r.AIngresar = 0; }, 483, QString(17, '0'),
         nullptr},
        {"negativo", 2014, [](RegistroModelo111& r) { r.ADeducir = -1234.5; }, 466,
         "N0000000000123450", nullptr},
        {"mayor", 2016, [](RegistroModelo111& r) { r.TotRetenciones = 90071992547409.0; }, 487,
         "09007199254740900", nullptr},
        {"mayor+1",
         2016,
         [](RegistroModelo111& r) { r.TotRetenciones = 1e15; },
         0,
         {},
         "la casilla 28"},
        {"negativo mayor", 2014, [](RegistroModelo111& r) { r.ADeducir = -90071992547409.0; }, 466,
         "N9007199254740900", nullptr},
        {"negativo mayor+1",
         2014,
         [](RegistroModelo111& r) { r.ADeducir = -1e14; },
         0,
         {},
         "la casilla 29"},
        {"perceptores", 2014, [](RegistroModelo111& r) { r.Perceptores[9] = 99999999; }, 407,
         "99999999", nullptr},
        {"perceptores+1",
         2016,
         [](RegistroModelo111& r) { r.Perceptores[9] = 100000000; },
         0,
         {},
         "la casilla 25"},
        {"acentos", 2016,
         [](RegistroModelo111& r) {
             // Letters go to capitals and lose their accents, but the Ñ stays. Surname and first
             // name fill 60 and 20 places: 12 + 48 and 13 + 7.
             r.ApellidoFisicas = QString::fromUtf8("Ibáñez d'Ors");
             r.NombreFisicas = QString::fromUtf8("María Ángeles");
         },
         23,
         QString::fromUtf8("IBAÑEZ D'ORS") + QString(48, ' ') + "MARIA ANGELES" + QString(7, ' '),
         nullptr},
        {"nombre largo", 2014, [](RegistroModelo111& r) { r.RazonSocial = QString(50, 'a') + "z"; },
         20, QString(45, 'A'), nullptr},
        {"NIF largo", 2014, [](RegistroModelo111& r) { r.NIF = "B123456740"; }, 0, {}, "el N.I.F."},
        {"IBAN largo",
         2016,
         [](RegistroModelo111& r) { r.IBAN = "ES91210004184502000513329"; },
         0,
         {},
         "IBAN"},
    };
    // The last two functions give, by year, what comes before the page and the size of the whole.
    // The 1202 counts the CR LF, so it suits 2014 but not 2015, whose file has 1200 bytes.
    ValoresExtremos(
        casos, [this](int e) { return Base(e, tpTrimestral, 1); }, Generar,
        [](int e) { return e >= 2016 ? 328 : 0; }, [](int e) { return e >= 2016 ? 1346 : 1202; });
}

// The 2012 case with tpLinea above has the same amount, payment kind and empty account and does
// report the missing C.C.C.; here only the kind of process differs.
TEST_F(Modelo111, ListadoAntesDe2013PorElModulo) {
    CaminoDelModulo<RegistroModelo111>(
        [this] {
            RegistroModelo111 r = Base(2012, tpTrimestral, 2);
            r.TipodeProceso = tpListado;
            r.AIngresar = 10;
            r.TipodeIngreso = tiCuenta; // the listing road does not check the bank data
            return r;
        },
        GenerarFicheroModelo111);
    EXPECT_EQ(ArgumentosRecibidos().size(), 2);

    // From 2013 a listing writes the presentation file and runs no module.
    RegistroModelo111 r = Base(2013, tpTrimestral, 2);
    r.TipodeProceso = tpListado;
    SinModulo(r, GenerarFicheroModelo111);
    // The generator of the 2016 design has to be checked apart, since each one decides for itself
    // what a listing does.
    RegistroModelo111 s = Base(2016, tpTrimestral, 2);
    s.TipodeProceso = tpListado;
    SinModulo(s, GenerarFicheroModelo111_2015);
}

} // namespace
