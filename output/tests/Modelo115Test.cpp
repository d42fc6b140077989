/*
 * Checks the text, files and errors of return 115 in its two designs: a line of 751 characters for
 * the earlier years and a text of 846 in the later one, each with its own generator. Every test
 * starts from Base, changes the fields it is about and reads the outcome from the record, the file
 * written or the arguments a fake module received. Where a test expects the module, ModuloFalso
 * has to be set up before the generator runs. A missing account is an error that still leaves the
 * file, while a value too wide for its field leaves none.
 */
#include "output/Modelo115.h"

#include "Ayuda.h"

#include <QFileInfo>

using namespace pruebas;

namespace {

class Modelo115 : public FicherosAEAT {
protected:
    // Fills CCC but not IBAN, so a test of the missing C.C.C. has to clear it, while one of the
    // later design lacks its account from the start. The record also has a field called Base, an
    // amount, which has nothing to do with this method.
    RegistroModelo115 Base(int ejercicio, TiposdePeriodo tipo, int periodo) {
        RegistroModelo115 r =
            ParaInternet(InicializarRegistroModelo115,
                         "3_115_" + QString::number(ejercicio) + ".115", ejercicio, periodo);
        r.TipodePeriodo = tipo;
        r.Administracion = 26011;
        r.NIF = "b26123456";
        r.Letras = "inmo";
        // The spaces are dropped on writing: the line carries the twenty digits
        // 21000418450200051332.
        r.CCC = "2100 0418 45 0200051332";
        return r;
    }
};

TEST_F(Modelo115, LineaAnteriorA2015) {
    RegistroModelo115 r = Base(2014, tpMensual, 3);
    r.RazonSocial = QString::fromUtf8("Inmobiliaria Peña & Hijos, S.L.");
    r.TipoVia = "cl";
    r.Domicilio = "Calle  Mayor";
    r.Numero = "5";
    r.Piso = "2";
    r.Puerta = "b";
    r.Telefono = "941-555-123";
    r.Poblacion = QString::fromUtf8("Logroño");
    r.Provincia = "La Rioja";
    r.CodigoPostal = 26001;
    r.Perceptores = 3;
    r.Base = 2100;
    r.Retencion = 399;
    r.AIngresar = 399;
    r.TipodeIngreso = tiCuenta;
    r.PersonaContacto = QString::fromUtf8("Iñaki Güell");
    r.TelefonoContacto = "941 123 456";
    r.FechaEmision = 20140307;
    GenerarFicheroModelo115(r);
    EXPECT_TRUE(r.Listado) << ListaErrores(r).join(" / ").toStdString();
    EsperarComoPatron(r.RutaInternet + r.NombreFichero, "modelo115_2014.txt");
    EXPECT_EQ(r.LineaModelo.size(), 751);
    // The date closes the line: two places for the day, ten for the month in capitals and four for
    // the year, so 20140307 gives 07, MARZO with five blanks, and 2014. Index 735 plus 16 is the
    // full 751.
    EXPECT_EQ(r.LineaModelo.mid(735, 16), "07MARZO     2014");
}

TEST_F(Modelo115, SobreDesde2015) {
    RegistroModelo115 r = Base(2017, tpTrimestral, 1);
    r.RazonSocial = QString::fromUtf8("Peña García, José");
    r.Perceptores = 12;
    r.Base = 1000;
    r.Retencion = 190;
    // The deduction equals the retention, 190 - 190 = 0, so this pattern covers a return with
    // nothing to pay.
    r.ADeducir = 190;
    r.AIngresar = 0;
    r.Complementaria = true;
    r.Justificante = "1150123456789";
    r.IBAN = "ES7620770024003102575766";
    GenerarFicheroModelo115_2015(r);
    EXPECT_TRUE(r.Listado) << ListaErrores(r).join(" / ").toStdString();
    EsperarComoPatron(r.RutaInternet + r.NombreFichero, "modelo115_2015.txt");
    EXPECT_TRUE(r.LineaModelo.isEmpty());
}

// The letter appears from 2007 on and only with an amount to pay; 2006 leaves it blank but already
// has the payment marks. The first mark is X for cash; the second is X for tiCuenta or D for
// tiDomiciliacion. With a result of zero there is no letter, mark or account, even for tiCuenta
// with CCC filled.
TEST_F(Modelo115, TipoDeDeclaracionYMarcasDePago) {
    struct Caso {
        int ejercicio;
        double aIngresar;
        TiposdeIngreso ingreso;
        char tipo;
        const char* marcas; // 701-702
        bool cuenta;        // account written at 716-735
    } casos[] = {
        {2006, 50, tiEfectivo, ' ', "X ", false},     {2006, 50, tiDomiciliacion, ' ', " D", true},
        {2007, 50, tiEfectivo, 'I', "X ", false},     {2007, 50, tiCuenta, 'I', " X", true},
        {2007, 50, tiDomiciliacion, 'U', " D", true}, {2010, 0, tiEfectivo, ' ', "  ", false},
        {2010, 0, tiCuenta, ' ', "  ", false},
    };
    for (const auto& c : casos) {
        RegistroModelo115 r = Base(c.ejercicio, tpTrimestral, 2);
        r.TipodeProceso = tpLinea;
        r.AIngresar = c.aIngresar;
        r.TipodeIngreso = c.ingreso;
        GenerarFicheroModelo115(r);
        const QString l = r.LineaModelo;
        // Indexes count from zero and the positions noted in the table from one: index 700 is
        // position 701.
        EXPECT_EQ(l.at(6), QChar(c.tipo)) << c.ejercicio << " " << c.aIngresar << " " << c.ingreso;
        EXPECT_EQ(l.mid(700, 2), QString(c.marcas)) << c.ejercicio << " " << c.ingreso;
        EXPECT_EQ(l.mid(715, 20), c.cuenta ? "21000418450200051332" : QString(20, ' '));
        // A quarter is written as its number and a T; the second one gives 2T.
        EXPECT_EQ(l.mid(152, 2), "2T");
    }
}

TEST_F(Modelo115, TipoDeDeclaracion2015) {
    struct Caso {
        double aIngresar;
        TiposdeIngreso ingreso;
        char tipo;
    } casos[] = {{0, tiDomiciliacion, 'N'},
                 {10, tiEfectivo, 'I'},
                 {10, tiCuenta, 'I'},
                 {10, tiDomiciliacion, 'U'}};
    for (const auto& c : casos) {
        RegistroModelo115 r = Base(2016, tpMensual, 11);
        r.AIngresar = c.aIngresar;
        r.TipodeIngreso = c.ingreso;
        r.IBAN = "ES7620770024003102575766";
        const QString t = TextoModelo115_2015(r, nullptr);
        EXPECT_EQ(t.at(328 + 12), QChar(c.tipo));
        // Year and month stand together in the opening: 2016 and 11 give 201611.
        EXPECT_TRUE(t.startsWith("<T1150201611"));
        // The IBAN is written for every payment kind and even with a result of zero. Its 24
        // characters are filled up with ten blanks to 34.
        EXPECT_EQ(t.mid(328 + 205, 34), "ES7620770024003102575766" + QString(10, ' '));
        EXPECT_EQ(t.size(), 846);
    }
}

TEST_F(Modelo115, ComprobacionBancariaPorTipoDeProceso) {
    // Charge to an account with a result to pay and no account.
    RegistroModelo115 r = Base(2012, tpTrimestral, 1);
    r.CCC.clear();
    r.AIngresar = 80;
    r.TipodeIngreso = tiCuenta;
    GenerarFicheroModelo115(r);
    EXPECT_FALSE(r.Listado);
    ASSERT_EQ(r.NumeroErrores, 1);
    EXPECT_EQ(r.Errores[0], "No se han indicado los datos bancarios de la empresa (C.C.C.)");
    EXPECT_TRUE(QFileInfo::exists(r.RutaInternet + r.NombreFichero)); // written all the same

    // The same data as a listing: the bank check is not made, so the record that failed above now
    // succeeds through the module.
    ModuloFalso("bien");
    RegistroModelo115 l = Base(2012, tpTrimestral, 1);
    l.CCC.clear();
    l.AIngresar = 80;
    l.TipodeIngreso = tiCuenta;
    l.TipodeProceso = tpListado;
    GenerarFicheroModelo115(l);
    EXPECT_TRUE(l.Listado) << ListaErrores(l).join(" / ").toStdString();
    EXPECT_EQ(l.NumeroErrores, 0);
    EXPECT_FALSE(ArgumentosRecibidos().isEmpty()); // the module ran

    // The account in CCC does not help here: this design looks at IBAN, which Base leaves empty.
    // Paid in cash, as in the next record, the same amount needs no account.
    RegistroModelo115 s = Base(2016, tpTrimestral, 1);
    s.AIngresar = 80;
    s.TipodeIngreso = tiDomiciliacion;
    GenerarFicheroModelo115_2015(s);
    ASSERT_EQ(s.NumeroErrores, 1);
    EXPECT_EQ(s.Errores[0], "No se han indicado los datos bancarios de la empresa (IBAN)");
    s = Base(2016, tpTrimestral, 1);
    s.AIngresar = 80;
    s.TipodeIngreso = tiEfectivo;
    GenerarFicheroModelo115_2015(s);
    EXPECT_TRUE(s.Listado);
}

TEST_F(Modelo115, HojaAdicionalDesde2013TambienEnDiskette) {
    ModuloFalso("bien");
    RegistroModelo115 r = Base(2014, tpTrimestral, 4);
    r.TipodeProceso = tpDiskette;
    r.HojaAdicional = true;
    GenerarFicheroModelo115(r);
    EXPECT_TRUE(r.Listado);
    EXPECT_FALSE(QFileInfo::exists(Trabajo() + "/MOD.TXT")); // nothing written for a diskette
    QStringList args = ArgumentosRecibidos();
    ASSERT_FALSE(args.isEmpty());
    // The additional sheet is asked for with a last argument /C:S. In 2012 the same record gives
    // just two arguments, neither of them a request for the sheet.
    EXPECT_EQ(args.last(), "/C:S");

    r = Base(2012, tpTrimestral, 4);
    r.TipodeProceso = tpDiskette;
    r.HojaAdicional = true;
    GenerarFicheroModelo115(r);
    args = ArgumentosRecibidos();
    ASSERT_EQ(args.size(), 2);
    EXPECT_NE(args.last(), "/C:S");
}

TEST_F(Modelo115, PerceptoresQueNoCabenSonUnError) {
    RegistroModelo115 r = Base(2016, tpTrimestral, 1);
    // Seven digits are too many for the field. The number is refused with its box named rather
    // than cut, and unlike the missing account this stops the file.
    r.Perceptores = 1234567;
    GenerarFicheroModelo115_2015(r);
    EXPECT_FALSE(r.Listado);
    ASSERT_EQ(r.NumeroErrores, 1);
    EXPECT_TRUE(r.Errores[0].contains("la casilla 01"));
    EXPECT_FALSE(QFileInfo::exists(r.RutaInternet + r.NombreFichero));
}

TEST_F(Modelo115, IdentificadoresYAnosQueNoCabenSonUnError) {
    RegistroModelo115 r = Base(2012, tpTrimestral, 1);
    r.AIngresar = 10;
    r.TipodeIngreso = tiDomiciliacion;
    // These are 22 digits for an account of twenty. An identifier is not shortened, since a cut
    // one would name another account.
    r.CCC = "2100041845020005133299";
    GenerarFicheroModelo115(r);
    ASSERT_EQ(r.NumeroErrores, 1);
    EXPECT_TRUE(r.Errores[0].startsWith("El valor de la cuenta (C.C.C.)"));
    EXPECT_FALSE(QFileInfo::exists(r.RutaInternet + r.NombreFichero));

    // A year of five digits would push everything after it out of place, so it is refused before a
    // file exists.
    RegistroModelo115 s = Base(20160, tpMensual, 3);
    GenerarFicheroModelo115_2015(s);
    ASSERT_EQ(s.NumeroErrores, 1) << ListaErrores(s).join(" / ").toStdString();
    EXPECT_TRUE(s.Errores[0].startsWith("El valor del ejercicio (20160)"));
    EXPECT_FALSE(QFileInfo::exists(s.RutaInternet + s.NombreFichero));
}

} // namespace
