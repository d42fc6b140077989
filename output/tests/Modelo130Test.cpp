/*
 * Checks the writers of form 130, whose fixed-width layout changes with the exercise and, within
 * 2008, with the quarter. Base gives a valid taxpayer, each test fills the boxes it needs, and the
 * result is read from the written file, from LineaModelo or from the text function of the 2015
 * envelope. Failures come back in two ways, as entries in Errores counted by NumeroErrores or as a
 * warning dialog, and Listado tells whether the run succeeded. The last tests follow the listing
 * road, where the line goes to an external module through a work file and the module's complaints
 * return as errors.
 */
#include "output/Modelo130.h"

#include "Ayuda.h"

#include <QFileInfo>

using namespace pruebas;

namespace {

// Unlike the fixtures of forms 123 and 131, this one has its own ComoPatron, which also chooses
// the writer. The tests that need a particular process kind set it after Base and before the
// writer runs.
class Modelo130 : public FicherosAEAT {
protected:
    // The taxpayer of the golden files.
    RegistroModelo130 Base(int ejercicio, int periodo) {
        RegistroModelo130 r =
            ParaInternet(InicializarRegistroModelo130,
                         "1_130_" + QString::number(ejercicio) + ".130", ejercicio, periodo);
        r.Administracion = 28079;
        r.NIF = "12345678z";
        r.Letras = "garc";
        r.RazonSocial = QString::fromUtf8("Muñoz Pérez");
        r.Nombre = QString::fromUtf8("José Ángel");
        r.PersonaContacto = QString::fromUtf8("Ana Núñez Çelik");
        r.TelefonoContacto = "91 555 12 34";
        r.CCC = "2100-0418-45-0200051332";
        return r;
    }

    // The error checks come before the comparison, so that a rejected record shows its messages
    // and not just a difference in the file. The record is taken by reference because the writer
    // leaves Listado, the errors and LineaModelo in it, and some tests read them afterwards.
    void ComoPatron(RegistroModelo130& r, const QString& patron) {
        if (r.Ejercicio >= 2015)
            GenerarFicheroModelo130_2015(r);
        else
            GenerarFicheroModelo130(r);
        EXPECT_TRUE(r.Listado) << ListaErrores(r).join(" / ").toStdString();
        EXPECT_EQ(r.NumeroErrores, 0);
        EsperarComoPatron(r.RutaInternet + r.NombreFichero, patron);
    }

    // Boxes 1 to 7 of a business activity with something to pay.
    static void ActividadConIngreso(RegistroModelo130& r) {
        // The figures form a chain: 12345.67 - 2345.67 = 10000, a fifth of that is 2000, and 2000
        // - 500.5 - 100.25 = 1399.25. Tests that add further boxes start from this last amount.
        r.Ingresos = 12345.67;
        r.Gastos = 2345.67;
        r.Rendimiento = 10000;
        r.Veintepor100 = 2000;
        r.SumaPagos = 500.5;
        r.Retenciones = 100.25;
        r.Fraccionado = 1399.25;
    }
};

// The oldest design carries the full postal address, so this test fills the street, number,
// stairs, floor and door that the tests of later designs leave out.
TEST_F(Modelo130, Anterior2007) {
    RegistroModelo130 r = Base(2006, 3);
    r.TipoVia = "cl";
    r.Domicilio = QString::fromUtf8("Avenida de la Constitución");
    r.Numero = "12";
    r.Escalera = "a";
    r.Piso = QString::fromUtf8("3º");
    r.Puerta = "iz";
    r.CodigoPostal = 28801;
    r.Poblacion = QString::fromUtf8("Alcalá de Henares");
    r.Provincia = "Madrid";
    r.Telefono = "918 881 234";
    ActividadConIngreso(r);
    r.TotalFraccion = 1399.25;
    r.AIngresar = 1399.25;
    r.TipodeIngreso = tiCuenta;
    r.Justificante = "1300000000999"; // not complementary: not written
    r.Localidad = QString::fromUtf8("Alcalá de Henares");
    r.FechaEmision = 20061020;
    ComoPatron(r, "modelo130_2006.txt");
    EXPECT_EQ(r.LineaModelo.size(), 891);
}

TEST_F(Modelo130, Ano2007YPrimerTrimestre2008) {
    RegistroModelo130 r = Base(2008, 1);
    r.Negativa = true;
    r.Ingresos = 1000;
    r.Gastos = 3000.5;
    // 1000 - 3000.5 gives this loss, so the golden file also covers a negative amount.
    r.Rendimiento = -2000.5;
    r.ADeducir = 150.75;
    r.AIngresar = 0;
    r.TipodeIngreso = tiDomiciliacion; // nothing to pay: kind "0", no account
    r.Complementaria = true;
    r.Justificante = "1300123456789";
    r.Localidad = "Sevilla";
    r.FechaEmision = 20080415;
    ComoPatron(r, "modelo130_2007_2008_1T.txt");
}

TEST_F(Modelo130, RestoDe2008SinDeduccionDeVivienda) {
    RegistroModelo130 r = Base(2008, 3);
    r.MarcaDeducir = true;
    r.Ingresos = 5000;
    r.Gastos = 6000;
    r.Rendimiento = -1000;
    r.Negativos = 250.5;
    r.Vivienda = 99.99; // no such field in 2008
    r.Resultado = -1000;
    r.Localidad = "Zaragoza";
    r.FechaEmision = 20081020;
    ComoPatron(r, "modelo130_2008_2T_4T.txt");
}

TEST_F(Modelo130, De2009A2014) {
    RegistroModelo130 r = Base(2012, 4);
    ActividadConIngreso(r);
    // Second chain, added to the first: 400 - 150 = 250, and 1399.25 + 250 = 1649.25. Then 1649.25
    // - 100 = 1549.25, less 300 and 99.99 is 1149.26, and less 0.75 is the 1148.51 to pay.
    r.IngresosAgr = 20000;
    r.Dospor100Agr = 400;
    r.RetencionesAgr = 150;
    r.FraccionadoAgr = 250;
    r.TotalFraccion = 1649.25;
    r.Deduccion400 = 100;
    r.Diferencia1 = 1549.25;
    r.Negativos = 300;
    r.Vivienda = 99.99;
    r.Diferencia2 = 1149.26;
    r.ADeducir = 0.75;
    r.Resultado = 1148.51;
    r.AIngresar = 1148.51;
    r.TipodeIngreso = tiDomiciliacion;
    r.Complementaria = true;
    r.Justificante = "130-0123-456789";
    r.Localidad = QString::fromUtf8("A Coruña");
    r.FechaEmision = 20130120;
    ComoPatron(r, "modelo130_2009_2014.txt");
}

TEST_F(Modelo130, SobreDesde2015) {
    RegistroModelo130 r = Base(2016, 2);
    // Index 0 is a filler, so that c[n] is box n. The later boxes also add up: 1399.25 - 100 =
    // 1299.25, taking away -50.75 raises it to 1350, and 1350 - 201.49 = 1148.51.
    const double c[20] = {0,       12345.67, 2345.67, 10000, 2000,   500.5,   100.25,
                          1399.25, 0,        0,       0,     0,      1399.25, 100,
                          1299.25, -50.75,   0,       1350,  201.49, 1148.51};
    // The envelope takes its boxes from the numbered array and not from the named fields used for
    // the earlier designs, so filling Ingresos or Gastos would not be enough here.
    for (int n = 1; n <= 19; ++n)
        r.Casillas[n] = c[n];
    r.AIngresar = 1148.51;
    r.TipodeIngreso = tiCuenta;
    r.Complementaria = true;
    r.Justificante = "1300123456789";
    r.IBAN = "ES91 2100 0418 4502 0005 1332";
    ComoPatron(r, "modelo130_2015.txt");
    EXPECT_TRUE(r.LineaModelo.isEmpty());
    // The bytes are read back to see both ends of the file: it starts with the tag for 2016 and
    // "2T" and stops at the closing tag, with no line end after it.
    const QByteArray escrito = LeerBytes(r.RutaInternet + r.NombreFichero);
    EXPECT_TRUE(escrito.startsWith("<T130020162T0000><AUX>"));
    EXPECT_TRUE(escrito.endsWith("</T130020162T0000>"));
}

// Four layouts share one writer: 891 characters up to 2006, 812 from 2007 to the first quarter of
// 2008, 865 for the rest of 2008 and 878 from 2009 to 2014. The rows sit on both sides of each
// border, so a shifted limit changes a length.
TEST_F(Modelo130, DisenoPorEjercicioYPeriodo) {
    struct Caso {
        int ejercicio, periodo, longitud;
    } casos[] = {{2003, 1, 891}, {2006, 4, 891}, {2007, 1, 812}, {2007, 4, 812}, {2008, 1, 812},
                 {2008, 2, 865}, {2008, 4, 865}, {2009, 1, 878}, {2014, 4, 878}};
    for (const auto& c : casos) {
        RegistroModelo130 r = Base(c.ejercicio, c.periodo);
        // With tpLinea the writer builds LineaModelo and counts as successful; the test needs no
        // file.
        r.TipodeProceso = tpLinea;
        GenerarFicheroModelo130(r);
        EXPECT_EQ(r.LineaModelo.size(), c.longitud) << c.ejercicio << "/" << c.periodo;
        EXPECT_TRUE(r.Listado);
    }
}

// Negativa comes first and gives 'N' even with 100 to pay, while the payment kind still follows
// the amount and says '2'. The deduction mark gives 'B' in the second quarter of 2008 but has no
// effect in 2007. A nil amount without marks is 'N' in 2006 and blank in 2007 and 2012.
TEST_F(Modelo130, TipoDeDeclaracionYFormaDePago) {
    struct Caso {
        int ejercicio, periodo;
        bool negativa, deducir;
        double aIngresar;
        TiposdeIngreso ingreso;
        char tipo;
        char forma; // position of the payment kind of the design; 0 before 2007
    } casos[] = {
        {2006, 1, false, false, 100, tiEfectivo, ' ', 0},
        {2006, 1, false, false, 0, tiDomiciliacion, 'N', 0},
        {2006, 1, true, false, 100, tiEfectivo, 'N', 0},
        {2007, 2, true, true, 100, tiCuenta, 'N', '2'},
        {2007, 2, false, true, 100, tiCuenta, 'I', '2'}, // no deduction mark in 2007
        {2007, 2, false, false, 0, tiDomiciliacion, ' ', '0'},
        {2007, 2, false, false, 10, tiDomiciliacion, 'U', '3'},
        {2008, 1, false, false, 10, tiEfectivo, 'I', '1'},
        {2008, 2, true, true, 0, tiEfectivo, 'N', '0'},
        {2008, 2, false, true, 0, tiEfectivo, 'B', '0'},
        {2012, 3, false, false, 0, tiCuenta, ' ', '0'},
        {2012, 3, false, false, 5, tiCuenta, 'I', '2'},
        {2012, 3, false, false, 5, tiDomiciliacion, 'U', '3'},
    };
    for (const auto& c : casos) {
        RegistroModelo130 r = Base(c.ejercicio, c.periodo);
        r.TipodeProceso = tpLinea;
        r.Negativa = c.negativa;
        r.MarcaDeducir = c.deducir;
        r.AIngresar = c.aIngresar;
        r.TipodeIngreso = c.ingreso;
        GenerarFicheroModelo130(r);
        const QString l = r.LineaModelo;
        EXPECT_EQ(l.at(6), QChar(c.tipo)) << c.ejercicio << "/" << c.periodo << " " << c.aIngresar;
        // Zero means that the design has no such column, as in 2006, and skips the checks below.
        // The test of the marks before 2007 covers the payment there.
        int pos = 0; // 1-based position of the payment kind
        if (c.ejercicio == 2007 || (c.ejercicio == 2008 && c.periodo == 1))
            pos = 272;
        else if (c.ejercicio == 2008)
            pos = 324;
        else if (c.ejercicio > 2008)
            pos = 337;
        if (pos) {
            EXPECT_EQ(l.at(pos - 1), QChar(c.forma)) << c.ejercicio << " " << c.aIngresar;
            // pos counts from 1 and mid from 0, so the same number that names the kind's position
            // is the index of the account just after it.
            const QString cuenta = l.mid(pos, 20);
            EXPECT_EQ(cuenta, (c.forma == '2' || c.forma == '3') ? "21000418450200051332"
                                                                 : QString(20, ' '));
        }
        if (c.ejercicio > 2008 || (c.ejercicio == 2008 && c.periodo > 1)) {
            // The twenty digits of the account end at index pos + 19, and the deduction mark comes
            // next. The condition matches the designs that have it, from the second quarter of
            // 2008.
            EXPECT_EQ(l.at(pos + 20), QChar(c.deducir ? 'X' : ' '));
        }
    }
}

// Two marks and the account are adjacent in this design. The first mark stands for both cash and
// direct debit, so a direct debit leaves the account blank even though Base supplies a CCC. With
// nothing to pay all 22 positions are blank.
TEST_F(Modelo130, MarcasDePagoAnterioresA2007) {
    struct Caso {
        double aIngresar;
        TiposdeIngreso ingreso;
        const char* marcas; // positions 350-371
    } casos[] = {
        {100, tiEfectivo, "X                     "},
        {100, tiDomiciliacion, "X                     "},
        {100, tiCuenta, " X21000418450200051332"},
        {0, tiCuenta, "                      "},
        {0, tiDomiciliacion, "                      "},
    };
    for (const auto& c : casos) {
        RegistroModelo130 r = Base(2005, 2);
        r.TipodeProceso = tpLinea;
        r.AIngresar = c.aIngresar;
        r.TipodeIngreso = c.ingreso;
        GenerarFicheroModelo130(r);
        EXPECT_EQ(r.LineaModelo.mid(349, 22), QString(c.marcas)) << c.aIngresar << " " << c.ingreso;
    }
}

// The bank data are required when there is an amount and the kind is account or direct debit. The
// old writer looks at the CCC and the 2015 writer at the IBAN. The error clears Listado but the
// file is still written, unlike the errors for values that do not fit.
TEST_F(Modelo130, ComprobacionBancaria) {
    struct Caso {
        int ejercicio;
        TiposdeProceso proceso;
        TiposdeIngreso ingreso;
        double aIngresar;
        bool conCuenta;
        const char* error; // nullptr: no error
    } casos[] = {
        {2012, tpInternet, tiDomiciliacion, 100, false,
         "No se han indicado los datos bancarios de la empresa (C.C.C.)"},
        {2012, tpLinea, tiCuenta, 100, false,
         "No se han indicado los datos bancarios de la empresa (C.C.C.)"},
        {2012, tpInternet, tiEfectivo, 100, false, nullptr},
        {2012, tpInternet, tiCuenta, 0, false, nullptr},
        {2012, tpInternet, tiCuenta, 100, true, nullptr},
        {2016, tpInternet, tiCuenta, 100, false,
         "No se han indicado los datos bancarios de la empresa (IBAN)"},
        {2016, tpListado, tiDomiciliacion, 100, false,
         "No se han indicado los datos bancarios de la empresa (IBAN)"},
        {2016, tpInternet, tiEfectivo, 100, false, nullptr},
    };
    for (const auto& c : casos) {
        RegistroModelo130 r = Base(c.ejercicio, 1);
        r.TipodeProceso = c.proceso;
        r.TipodeIngreso = c.ingreso;
        r.AIngresar = c.aIngresar;
        // The amount goes into both places because the rows use both writers: the envelope has its
        // boxes in Casillas, the older designs in named fields.
        r.Casillas[19] = c.aIngresar;
        r.CCC = c.conCuenta ? "21000418450200051332" : "";
        r.IBAN = c.conCuenta ? "ES9121000418450200051332" : "";
        if (c.ejercicio >= 2015)
            GenerarFicheroModelo130_2015(r);
        else
            GenerarFicheroModelo130(r);
        if (c.error) {
            EXPECT_FALSE(r.Listado) << c.ejercicio << " " << c.ingreso;
            // An ASSERT leaves the test at once, so Errores[0] is not read when no error was
            // stored.
            ASSERT_EQ(r.NumeroErrores, 1);
            EXPECT_EQ(r.Errores[0], QString::fromUtf8(c.error));
        } else {
            EXPECT_TRUE(r.Listado) << c.ejercicio << " " << c.ingreso << " " << c.aIngresar;
            EXPECT_EQ(r.NumeroErrores, 0);
        }
        // The check never stops the file (the 2015 writer ignores the kind).
        if (c.proceso == tpInternet || c.ejercicio >= 2015) {
            EXPECT_TRUE(QFileInfo::exists(r.RutaInternet + r.NombreFichero));
        }
        // Rows of one exercise share a file name. Without the removal, the file of an earlier row
        // would satisfy the existence check of a later one.
        QFile::remove(r.RutaInternet + r.NombreFichero);
    }
}

// The receipt stays filled in the second call, so the 14 blanks show that Complementaria alone
// decides whether the mark and the number are written. The page begins after 328 characters, which
// makes 431 an index within it.
TEST_F(Modelo130, Complementaria2015) {
    RegistroModelo130 r = Base(2015, 1);
    r.Complementaria = true;
    r.Justificante = "1300123456789";
    const QString con = TextoModelo130_2015(r, nullptr);
    EXPECT_EQ(con.mid(328 + 431, 14), "X1300123456789");
    r.Complementaria = false;
    const QString sin = TextoModelo130_2015(r, nullptr);
    EXPECT_EQ(sin.mid(328 + 431, 14), QString(14, ' '));
    EXPECT_TRUE(sin.startsWith("<T130020151T0000><AUX>"));
    EXPECT_TRUE(sin.endsWith("</T130020151T0000>"));
    EXPECT_EQ(sin.size(), 946);
}

// A value that is too wide is neither cut nor allowed to push the columns after it. Its field is
// filled with asterisks, the line keeps its length, one error names the box, and no file is
// written.
TEST_F(Modelo130, UnImporteQueNoCabeEsUnErrorYNoSeEscribe) {
    RegistroModelo130 r = Base(2012, 1);
    r.Ingresos = 123456789012.5; // 12 integer digits in an 11-digit field
    GenerarFicheroModelo130(r);
    EXPECT_FALSE(r.Listado);
    ASSERT_EQ(r.NumeroErrores, 1);
    EXPECT_TRUE(r.Errores[0].contains("la casilla 01")) << r.Errores[0].toStdString();
    EXPECT_EQ(r.LineaModelo.size(), 878); // never wider
    EXPECT_EQ(r.LineaModelo.mid(76, 13), QString(13, '*'));
    EXPECT_FALSE(QFileInfo::exists(r.RutaInternet + r.NombreFichero));

    RegistroModelo130 s = Base(2016, 1);
    s.Casillas[7] = -1e15; // 16 digits behind the sign in a 15-position field
    GenerarFicheroModelo130_2015(s);
    EXPECT_FALSE(s.Listado);
    ASSERT_EQ(s.NumeroErrores, 1);
    EXPECT_TRUE(s.Errores[0].contains("la casilla 07"));
    EXPECT_FALSE(QFileInfo::exists(s.RutaInternet + s.NombreFichero));

    RegistroModelo130 t = Base(2006, 1);
    // Six digits for a field of five, which therefore holds five asterisks. With tpLinea the line
    // can be inspected without writing a file.
    t.CodigoPostal = 280010;
    t.TipodeProceso = tpLinea;
    GenerarFicheroModelo130(t);
    EXPECT_EQ(t.NumeroErrores, 1);
    EXPECT_EQ(t.LineaModelo.mid(99, 5), "*****");
}

// An identifier cut short would name somebody or something else, so it is rejected where a long
// name would simply be shortened. Lengths are measured without separators: "2100 0418 45
// 0200051332 7" counts as 21 digits against the 20 of an account.
TEST_F(Modelo130, UnIdentificadorQueNoCabeEsUnErrorYNoSeEscribe) {
    struct Caso {
        int ejercicio;
        void (*llenar)(RegistroModelo130&);
        const char* campo;
    } casos[] = {
        {2016,
         [](RegistroModelo130& r) {
             r.Complementaria = true;
             r.Justificante = "1300123456789123"; // 16 digits in 13
         },
         "el justificante de la declaración anterior"},
        {2016, [](RegistroModelo130& r) { r.IBAN = "ES91 2100 0418 4502 0005 1332 99"; },
         "el IBAN"},
        {2016, [](RegistroModelo130& r) { r.NIF = "X1234567L-extra"; }, "el N.I.F."},
        {2012, [](RegistroModelo130& r) { r.NIF = "X1234567L-extra"; }, "el N.I.F."},
        {2012,
         [](RegistroModelo130& r) {
             // An amount to pay and the account kind are needed for the CCC to be written at all;
             // without them its length would not matter.
             r.AIngresar = 10;
             r.TipodeIngreso = tiCuenta;
             r.CCC = "2100 0418 45 0200051332 7";
         },
         "la cuenta (C.C.C.)"},
        {2012,
         [](RegistroModelo130& r) {
             r.Complementaria = true;
             r.Justificante = "13001234567891";
         },
         "el justificante de la declaración anterior"},
        {2012, [](RegistroModelo130& r) { r.TelefonoContacto = "+34 915 551 234"; },
         "el teléfono de contacto"},
        {2006, [](RegistroModelo130& r) { r.Telefono = "0034 918 881 234"; }, "el teléfono"},
    };
    for (const auto& c : casos) {
        RegistroModelo130 r = Base(c.ejercicio, 1);
        c.llenar(r);
        if (c.ejercicio >= 2015)
            GenerarFicheroModelo130_2015(r);
        else
            GenerarFicheroModelo130(r);
        EXPECT_FALSE(r.Listado) << c.campo;
        ASSERT_EQ(r.NumeroErrores, 1) << ListaErrores(r).join(" / ").toStdString();
        EXPECT_TRUE(
            r.Errores[0].startsWith(ElValorDe(QString::fromUtf8(c.campo))))
            << r.Errores[0].toStdString();
        EXPECT_FALSE(QFileInfo::exists(r.RutaInternet + r.NombreFichero)) << c.campo;
    }
    // Separators are no part of an identifier: a typed IBAN in blocks fits.
    RegistroModelo130 r = Base(2016, 1);
    r.IBAN = "es91 2100 0418 4502 0005 1332";
    GenerarFicheroModelo130_2015(r);
    EXPECT_TRUE(r.Listado) << ListaErrores(r).join(" / ").toStdString();
}

// The year appears in the opening and closing tags of the envelope, but a year of five digits must
// give a single error. 20150 goes to the 2015 writer and the other two to the old one, so both are
// covered.
TEST_F(Modelo130, UnAnoQueNoCabeEsUnSoloErrorConSuCampo) {
    for (int ejercicio : {20150, 20120, 99999}) {
        RegistroModelo130 r = Base(ejercicio, 1);
        if (ejercicio == 20150)
            GenerarFicheroModelo130_2015(r);
        else
            GenerarFicheroModelo130(r);
        EXPECT_FALSE(r.Listado);
        ASSERT_EQ(r.NumeroErrores, 1) << ListaErrores(r).join(" / ").toStdString();
        EXPECT_EQ(r.Errores[0],
                  QStringLiteral("El valor del ejercicio (%1) no cabe en las 4 posiciones de "
                                 "su campo")
                      .arg(ejercicio));
        EXPECT_FALSE(QFileInfo::exists(r.RutaInternet + r.NombreFichero));
    }
    // The envelope keeps its width whatever the year.
    RegistroModelo130 r = Base(20150, 1);
    QStringList errores;
    EXPECT_EQ(TextoModelo130_2015(r, &errores).size(), 946);
    EXPECT_TRUE(TextoModelo130_2015(r, nullptr).startsWith("<T1300****1T0000><AUX>"));
    // So does a period that does not exist.
    RegistroModelo130 s = Base(2016, 7);
    // The list is the one used for the year 20150 above. The equality below therefore also
    // requires that no error of that earlier call remains in it.
    EXPECT_EQ(TextoModelo130_2015(s, &errores).size(), 946);
    EXPECT_EQ(errores, QStringList{QString::fromUtf8("El periodo 7 no es válido")});
}

TEST_F(Modelo130, NingunCaracterDeControlLlegaAlFichero) {
    // Mixes DEL, other ASCII controls and two characters from 0x80 to 0x9F with printable letters.
    // None of the former may reach the file, while "PEÑA" must survive, and the run must succeed
    // without errors.
    const QString sucio = QString::fromUtf8("Peña\x7f\x01\t\r\nÇ") + QChar(0x85) + QChar(0x9F);
    for (int ejercicio : {2006, 2012, 2016}) {
        RegistroModelo130 r = Base(ejercicio, 1);
        r.RazonSocial = r.Nombre = r.PersonaContacto = r.Localidad = sucio;
        r.TipoVia = r.Domicilio = r.Numero = r.Escalera = r.Piso = r.Puerta = sucio;
        r.Poblacion = r.Provincia = r.Letras = sucio;
        if (ejercicio >= 2015)
            GenerarFicheroModelo130_2015(r);
        else
            GenerarFicheroModelo130(r);
        ASSERT_TRUE(r.Listado) << ListaErrores(r).join(" / ").toStdString();
        QByteArray bytes = LeerBytes(r.RutaInternet + r.NombreFichero);
        // The line end of the designs before 2015 is legitimate and is taken off before looking
        // for control bytes. The envelope of 2016 has none, hence the condition.
        if (bytes.endsWith("\r\n"))
            bytes.chop(2);
        ASSERT_FALSE(bytes.isEmpty());
        for (char b : bytes) {
            // char may be signed. 'Ñ' is byte 0xD1, which would then read as -47 and pass for a
            // control below 0x20.
            const unsigned char u = static_cast<unsigned char>(b);
            EXPECT_FALSE(u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F))
                << ejercicio << ": byte " << int(u);
        }
        EXPECT_TRUE(platform::fromCp1252(bytes).contains(QString::fromUtf8("PEÑA")));
    }
}

// Three cases of the output path. A folder without a final separator must get one, or the name
// would be glued to "salida". A missing folder gives a dialog and no entry in Errores. A name that
// climbs out of the folder gives no file one level up.
TEST_F(Modelo130, RutaSinSeparadorFinalYFicheroQueNoSePuedeCrear) {
    RegistroModelo130 r = Base(2012, 1);
    r.RutaInternet = dir_.filePath("salida"); // no trailing separator
    GenerarFicheroModelo130(r);
    EXPECT_TRUE(r.Listado);
    EXPECT_TRUE(QFileInfo::exists(dir_.filePath("salida/") + r.NombreFichero));
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("salida") + r.NombreFichero));

    RegistroModelo130 s = Base(2016, 1);
    s.RutaInternet = dir_.filePath("no/existe/");
    GenerarFicheroModelo130_2015(s);
    EXPECT_FALSE(s.Listado);
    EXPECT_EQ(s.NumeroErrores, 0);
    EXPECT_EQ(dialogos_.avisos(), QStringList{"Se ha producido un error en el acceso a la ruta"});

    RegistroModelo130 t = Base(2012, 1);
    t.NombreFichero = "../fuera.130";
    GenerarFicheroModelo130(t);
    EXPECT_FALSE(t.Listado);
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("fuera.130")));
}

// On the listing road the line is saved as MOD.TXT in the working folder, in code page 1252 and
// with a line end, and the module is started with that path. Nothing is written to RutaInternet.
TEST_F(Modelo130, CaminoDelListadoConElModulo) {
    ModuloFalso("bien");
    RegistroModelo130 r = Base(2012, 2);
    r.TipodeProceso = tpListado;
    r.HojaAdicional = true;
    r.TipodeIngreso = tiCuenta;
    r.AIngresar = 10;
    r.CCC.clear(); // the listing road does not check the bank data
    GenerarFicheroModelo130(r);
    EXPECT_TRUE(r.Listado) << ListaErrores(r).join(" / ").toStdString();
    EXPECT_FALSE(QFileInfo::exists(r.RutaInternet + r.NombreFichero));
    const QByteArray mod = LeerBytes(Trabajo() + "/MOD.TXT");
    EXPECT_EQ(mod, platform::toCp1252(r.LineaModelo) + "\r\n");
    // The copy of the input that the fake module received must equal the work file byte for byte,
    // so the file has to be complete before the module starts.
    EXPECT_EQ(LeerBytes(Registro() + ".entrada"), mod);
    const QStringList args = ArgumentosRecibidos();
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args[0], "/E:" + Trabajo() + "/MOD.TXT");
    EXPECT_EQ(args[1], "/R:" + Trabajo() + "/E");
    EXPECT_EQ(args[2], "/C:S");

    ModuloFalso("errores");
    RegistroModelo130 s = Base(2012, 2);
    s.TipodeProceso = tpListado;
    GenerarFicheroModelo130(s);
    EXPECT_FALSE(s.Listado);
    // The module's messages take the place of the writer's own errors, in their order and with
    // accents intact, and they make Listado false.
    ASSERT_EQ(s.NumeroErrores, 2);
    EXPECT_EQ(s.Errores[0], "Casilla 01: importe incorrecto");
    EXPECT_EQ(s.Errores[1], QString::fromUtf8("Línea 2: NIF no válido"));
}

TEST_F(Modelo130, UnModuloQueNoArrancaOFallaNoEsUnExito) {
    ModuloFalso("bien");
    // The 2010 return uses this program, so the start itself fails. The 2014 return further down
    // gets an error in another way, from a module that runs and fails.
    AjustesFicherosAEAT().Modulo.ProgramaAnterior2013 = "no_existe_MIPF32";
    RegistroModelo130 r = Base(2010, 1);
    r.TipodeProceso = tpListado;
    GenerarFicheroModelo130(r);
    EXPECT_FALSE(r.Listado);
    ASSERT_EQ(r.NumeroErrores, 1);
    EXPECT_TRUE(
        r.Errores[0].startsWith(QString::fromUtf8("No se ha podido iniciar el módulo de la AEAT")));

    ModuloFalso("falla");
    RegistroModelo130 s = Base(2014, 1);
    s.TipodeProceso = tpListado;
    GenerarFicheroModelo130(s);
    EXPECT_FALSE(s.Listado);
    EXPECT_EQ(s.NumeroErrores, 1);
}

TEST_F(Modelo130, SinFicheroDeTrabajoNoSeArrancaElModulo) {
    ModuloFalso("bien");
    // The working folder is a file: "MOD.TXT" cannot be written.
    QFile estorbo(dir_.filePath("estorbo"));
    ASSERT_TRUE(estorbo.open(QIODevice::WriteOnly));
    estorbo.close();
    // The settings are shared and read while the writer runs, so the folder has to be changed
    // before the call.
    AjustesFicherosAEAT().CarpetaTrabajo = dir_.filePath("estorbo");
    RegistroModelo130 r = Base(2012, 1);
    r.TipodeProceso = tpListado;
    GenerarFicheroModelo130(r);
    EXPECT_FALSE(r.Listado);
    EXPECT_EQ(dialogos_.avisos(), QStringList{"Se ha producido un error en el acceso a la ruta"});
    EXPECT_FALSE(QFileInfo::exists(Registro())); // the module did not run
}

} // namespace
