/*
 * Checks the two writers of form 123 by filling a record, generating its output and comparing it
 * with golden files, fixed columns or expected error texts. Base supplies a valid company record,
 * the test adds amounts and payment data, and then a writer or one of the two text functions runs
 * on it. In the years tested up to 2014 the old writer gives one fixed-width line, kept in
 * LineaModelo; the 2015 writer gives a tagged envelope and leaves LineaModelo empty. The last
 * tests hand the shared helpers a table of limits and the road through the external module.
 */
#include "output/Modelo123.h"

#include "AyudaModelos.h"

using namespace pruebas;

namespace {

class Modelo123 : public FicherosModelo {
protected:
    // The hyphens of the CCC do not reach the output: the payment tests read it back as the twenty
    // digits "21000418450200051332". No IBAN is given here, and the bank check for 2015 depends on
    // that.
    RegistroModelo123 Base(int ejercicio, TiposdePeriodo tipo, int periodo) {
        RegistroModelo123 r =
            ParaInternet(InicializarRegistroModelo123,
                         "4_123_" + QString::number(ejercicio) + ".123", ejercicio, periodo);
        r.TipodePeriodo = tipo;
        r.Administracion = 8019;
        r.NIF = "a08123459";
        r.Letras = "inve";
        r.RazonSocial = QString::fromUtf8("Inversiones l'Arboç, S.A.");
        r.PersonaContacto = "Montserrat Puig";
        r.TelefonoContacto = "93 456 12 34";
        r.CCC = "2100-0418-45-0200051332";
        return r;
    }
    // The choice of writer is made here from the exercise, not inside the writers: SobreDesde2015
    // passes a 2014 record to the 2015 writer and still gets an envelope.
    static void Generar(RegistroModelo123& r) {
        if (r.Ejercicio >= 2015)
            GenerarFicheroModelo123_2015(r);
        else
            GenerarFicheroModelo123(r);
    }
};

TEST_F(Modelo123, LineaAnteriorA2008) {
    RegistroModelo123 r = Base(2007, tpTrimestral, 2);
    r.TipoVia = "av";
    r.Domicilio = "Diagonal";
    r.Numero = "640";
    r.Piso = "5";
    r.Puerta = "2a";
    r.Telefono = "93-4561234";
    r.Poblacion = "Barcelona";
    r.Provincia = "Barcelona";
    r.CodigoPostal = 8008;
    r.Perceptores = 4;
    r.Base = 10000;
    // The amounts agree with each other: 1800 - 25.5 = 1774.5, the figure to pay.
    r.Retencion = 1800;
    r.Regularizacion = -25.5;
    r.Suma = 1774.5; // no such field before 2008
    r.ADeducir = 99; // nor this one
    r.AIngresar = 1774.5;
    r.TipodeIngreso = tiDomiciliacion; // only a charge to an account writes it
    r.FechaEmision = 20070720;
    ComoPatron(r, GenerarFicheroModelo123, "modelo123_2007.txt");
    // LineaModelo holds the line without its line end. The size given to ValoresExtremos for these
    // years is 737, two more for CR and LF.
    EXPECT_EQ(r.LineaModelo.size(), 735);
}

TEST_F(Modelo123, LineaDesde2008) {
    RegistroModelo123 r = Base(2011, tpMensual, 5);
    r.Domicilio = "no se escribe";
    r.Poblacion = "L'Hospitalet";
    r.Perceptores = 12;
    r.Base = 25000.75;
    r.Retencion = 4750.14;
    // 4750.14 + 10 gives the 4760.14 of Suma, and taking off 60.14 leaves the 4700 to pay.
    r.Ingresos = 10;
    r.Suma = 4760.14;
    r.ADeducir = 60.14;
    r.AIngresar = 4700;
    r.TipodeIngreso = tiCuenta;
    r.FechaEmision = 20110603;
    ComoPatron(r, GenerarFicheroModelo123, "modelo123_2008_2014.txt");
    EXPECT_EQ(r.LineaModelo.size(), 727);
}

TEST_F(Modelo123, SobreDesde2015) {
    RegistroModelo123 r = Base(2019, tpTrimestral, 4);
    r.Perceptores = 7;
    r.Base = 3000;
    r.Retencion = 570;
    r.Suma = 570;
    // 570 less 570 leaves nothing to pay, so AIngresar is not filled and the direct debit meets a
    // nil return.
    r.ADeducir = 570;
    r.TipodeIngreso = tiDomiciliacion;
    r.Complementaria = true;
    r.Justificante = "1230123456789";
    r.IBAN = "ES76 2077 0024 0031 0257 5766";
    ComoPatron(r, GenerarFicheroModelo123_2015, "modelo123_2015.txt");
    EXPECT_TRUE(r.LineaModelo.isEmpty());

    // The same design for an earlier exercise ends with a line end.
    r = Base(2014, tpTrimestral, 4);
    // The closing tag carries the exercise and the quarter, "2014" and "4T".
    GenerarFicheroModelo123_2015(r);
    EXPECT_TRUE(LeerBytes(Fichero(r)).endsWith("</T123020144T0000>\r\n"));
}

// The declaration type and the payment kind follow different rules. In 2014, -50 gives type 'N'
// because the amount is not positive, yet the payment columns still hold kind "3" and the account
// because it is not zero. Up to 2007 a direct debit gets the first mark, as cash does, and no
// account.
TEST_F(Modelo123, TipoDeDeclaracionFormaDePagoYCuenta) {
    struct Caso {
        int ejercicio;
        double aIngresar;
        TiposdeIngreso ingreso;
        char tipo;
        const char* pago; // 2008 design: 187-207; before: 701-702 and 716-735
    } casos[] = {
        {2006, 50, tiDomiciliacion, ' ', "X                     "},
        {2006, 0, tiCuenta, ' ', "                      "},
        {2007, 50, tiCuenta, 'I', " X21000418450200051332"},
        {2007, 50, tiDomiciliacion, 'U', "X                     "},
        {2007, 0, tiEfectivo, ' ', "                      "},
        {2008, 0, tiCuenta, 'N', "0                    "},
        {2008, 50, tiEfectivo, 'I', "1                    "},
        {2010, 50, tiCuenta, 'I', "221000418450200051332"},
        {2014, 50, tiDomiciliacion, 'U', "321000418450200051332"},
        {2014, -50, tiDomiciliacion, 'N', "321000418450200051332"},
    };
    for (const auto& c : casos) {
        RegistroModelo123 r = Base(c.ejercicio, tpTrimestral, 1);
        r.AIngresar = c.aIngresar;
        r.TipodeIngreso = c.ingreso;
        const QString l = LineaModelo123(r, nullptr);
        EXPECT_EQ(l.at(6), QChar(c.tipo)) << c.ejercicio << " " << c.aIngresar << " " << c.ingreso;
        // From 2008 the kind and the account are adjacent, so one slice of 21 is enough. Before
        // that the two marks and the account lie apart and are joined into 22 characters.
        const QString pago = c.ejercicio >= 2008 ? l.mid(186, 21) : l.mid(700, 2) + l.mid(715, 20);
        EXPECT_EQ(pago, QString(c.pago)) << c.ejercicio << " " << c.aIngresar << " " << c.ingreso;
    }
    struct Caso2015 {
        double aIngresar;
        TiposdeIngreso ingreso;
        char tipo;
    } sobre[] = {{0, tiDomiciliacion, 'N'}, {5, tiEfectivo, 'I'}, {5, tiDomiciliacion, 'U'}};
    for (const auto& c : sobre) {
        RegistroModelo123 r = Base(2016, tpMensual, 12);
        r.AIngresar = c.aIngresar;
        r.TipodeIngreso = c.ingreso;
        r.IBAN = "ES7620770024003102575766";
        const QString t = TextoModelo123_2015(r, nullptr);
        // The page starts after 328 characters of envelope, so 328 + 12 is its position 13.
        EXPECT_EQ(t.at(328 + 12), QChar(c.tipo));
        EXPECT_TRUE(t.startsWith("<T1230201612"));
        // The IBAN follows the complementary mark and receipt, written when nil too.
        EXPECT_EQ(t.mid(328 + 242, 48),
                  QString(14, ' ') + "ES7620770024003102575766" + QString(10, ' '));
    }
}

// A missing account clears Listado and adds one error, but it does not hold back the file. An
// account is asked for when there is something to pay through tiCuenta or tiDomiciliacion; cash or
// a zero amount passes without one.
TEST_F(Modelo123, ComprobacionBancaria) {
    struct Caso {
        int ejercicio;
        TiposdeProceso proceso;
        TiposdeIngreso ingreso;
        double aIngresar;
        const char* error;
    } casos[] = {
        {2011, tpInternet, tiCuenta, 10,
         "No se han indicado los datos bancarios de la empresa (C.C.C.)"},
        {2011, tpLinea, tiDomiciliacion, 10,
         "No se han indicado los datos bancarios de la empresa (C.C.C.)"},
        {2011, tpInternet, tiEfectivo, 10, nullptr},
        {2011, tpInternet, tiCuenta, 0, nullptr},
        {2015, tpListado, tiDomiciliacion, 10,
         "No se han indicado los datos bancarios de la empresa (IBAN)"},
        {2015, tpInternet, tiEfectivo, 10, nullptr},
    };
    for (const auto& c : casos) {
        RegistroModelo123 r = Base(c.ejercicio, tpTrimestral, 1);
        r.TipodeProceso = c.proceso;
        r.TipodeIngreso = c.ingreso;
        r.AIngresar = c.aIngresar;
        r.CCC.clear();
        Generar(r);
        EXPECT_EQ(ListaErrores(r),
                  c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList{})
            << c.ejercicio << " " << c.proceso << " " << c.ingreso;
        EXPECT_EQ(r.Listado, c.error == nullptr);
        EXPECT_EQ(QFileInfo::exists(Fichero(r)), c.proceso != tpLinea);
        // Rows of the same exercise share a file name. The tpLinea row follows a 2011 row that
        // wrote its file, and a leftover would break its check that none exists.
        QFile::remove(Fichero(r));
    }
}

// Positions count from 1 within the page. An amount has 13 positions up to 2014, the last two for
// cents, and a negative one gives its first position to an "N": -1234.5 becomes "N000000123450".
// From 2015 it has 17. A name that is too long is cut without an error, while an amount or
// identifier that is too long is reported.
TEST_F(Modelo123, ValoresExtremos) {
    const std::vector<CasoExtremo<RegistroModelo123>> casos = {
        {"cero", 2011, [](RegistroModelo123& r) { r.Base = 0; }, 83, QString(13, '0'), nullptr},
        {"negativo", 2011, [](RegistroModelo123& r) { r.Regularizacion = -1234.5; }, 122,
         "N000000123450", nullptr},
        {"mayor", 2011, [](RegistroModelo123& r) { r.Ingresos = 99999999999.99; }, 109,
         "9999999999999", nullptr},
        {"mayor+1",
         2011,
         [](RegistroModelo123& r) { r.Ingresos = 100000000000.0; },
         0,
         {},
         "la casilla 04"},
        {"negativo mayor", 2006, [](RegistroModelo123& r) { r.Regularizacion = -9999999999.99; },
         200, "N999999999999", nullptr},
        {"negativo mayor+1",
         2006,
         [](RegistroModelo123& r) { r.Regularizacion = -1e10; },
         0,
         {},
         "la casilla 05"},
        {"mayor 2015", 2015, [](RegistroModelo123& r) { r.Suma = 90071992547409.0; }, 192,
         "09007199254740900", nullptr},
        {"mayor+1 2015", 2015, [](RegistroModelo123& r) { r.Suma = 1e15; }, 0, {}, "la casilla 06"},
        {"perceptores+1",
         2015,
         [](RegistroModelo123& r) { r.Perceptores = 1000000; },
         0,
         {},
         "la casilla 01"},
        {"acentos", 2011,
         [](RegistroModelo123& r) {
             r.RazonSocial = QString::fromUtf8("Peñíscola d'Àvila");
             r.Nombre = QString::fromUtf8("Iñigo");
         },
         26, QString::fromUtf8("PEÑISCOLA D'AVILA") + QString(13, ' ') + QString::fromUtf8("IÑIGO"),
         nullptr},
        {"nombre largo", 2015, [](RegistroModelo123& r) { r.RazonSocial = QString(61, 'x'); }, 23,
         QString(60, 'X') + QString(20, ' '), nullptr},
        {"NIF largo", 2011, [](RegistroModelo123& r) { r.NIF = "A081234590"; }, 0, {}, "el N.I.F."},
        {"cuenta larga",
         2011,
         [](RegistroModelo123& r) {
             // The account is written when there is something to pay through it, so the 21 digits
             // need this amount and kind to reach their field.
             r.AIngresar = 5;
             r.TipodeIngreso = tiCuenta;
             r.CCC = "210004184502000513329";
         },
         0,
         {},
         "la cuenta (C.C.C.)"},
        {"justificante largo",
         2015,
         [](RegistroModelo123& r) {
             r.Complementaria = true;
             r.Justificante = "12301234567890";
         },
         0,
         {},
         "justificante"},
    };
    // The helper receives the record factory, the writer, the offset of the page and the total
    // size. That size is 729 for 2011: the 727 characters of the line plus its line end.
    ValoresExtremos(
        casos, [this](int e) { return Base(e, tpTrimestral, 1); }, Generar,
        [](int e) { return e >= 2015 ? 328 : 0; },
        [](int e) { return e >= 2015   ? 846
                           : e >= 2008 ? 729
                                       : 737; });
}

TEST_F(Modelo123, CaminoDelModulo) {
    for (int ejercicio : {2012, 2014}) {
        CaminoDelModulo<RegistroModelo123>(
            [this, ejercicio] {
                RegistroModelo123 r = Base(ejercicio, tpTrimestral, 3);
                r.TipodeProceso = tpListado;
                r.HojaAdicional = true;
                return r;
            },
            GenerarFicheroModelo123);
    }
    // Both records above set HojaAdicional, as does the listing test of form 130, which expects
    // the same argument.
    EXPECT_EQ(ArgumentosRecibidos().last(), "/C:S");
    RegistroModelo123 r = Base(2016, tpTrimestral, 2);
    r.TipodeProceso = tpListado;
    SinModulo(r, GenerarFicheroModelo123_2015);
}

} // namespace
