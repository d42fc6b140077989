// The core of the return 115 window: defaults, boxes, the stored row of
// table 47 (as the installation's catalogue defines it), the output stamps
// and the agency file with its payment-reference request, on the set's
// SQLite database and on Firebird.

#include "returns/withholding/NucleoModelo115.h"
#include "returns/withholding/tests/TablasProducto.h"
#include "returns/withholding/ListadosModelo115.h"

#include "app/ParametrosActual.h"
#include "data/Acceso.h"
#include "app/Plantilla.h"
#include "data/tests/Motores.h"
#include "opening/Catalogo.h"
#include "platform/ClientDataSet.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace pruebas;

QDate D(int a, int m, int d) { return QDate(a, m, d); }

// --- Without an engine --------------------------------------------------------

// The days of the check listing's period: a month to its last day (a
// leap February too), a quarter's three months.
TEST(ListadosModelo115, ThePeriodsDays) {
    // The period is a month or a quarter depending on the flag: 2 in 2016 is 20160201 to 20160229
    // when monthly and 20160401 to 20160630 otherwise. Dates are whole numbers, year first.
    struct Caso {
        int ejercicio, periodo;
        bool mensual;
        int desde, hasta;
    } casos[] = {
        {2016, 2, true, 20160201, 20160229}, {2015, 2, true, 20150201, 20150228},
        {2016, 12, true, 20161201, 20161231}, {2016, 1, false, 20160101, 20160331},
        {2016, 2, false, 20160401, 20160630}, {2016, 3, false, 20160701, 20160930},
        {2016, 4, false, 20161001, 20161231},
    };
    for (const Caso& c : casos) {
        const TRangoFechas r = RangoPeriodoModelo115(c.ejercicio, c.periodo, c.mensual);
        EXPECT_EQ(r.Desde, c.desde) << c.periodo << c.mensual;
        EXPECT_EQ(r.Hasta, c.hasta) << c.periodo << c.mensual;
    }
}

// Titles and subjects name the period: the month for a monthly company,
// the quarter otherwise.
TEST(ListadosModelo115, TitlesAndSubjects) {
    EXPECT_EQ(TituloComprobacionModelo115(2016, 2, false),
              QString::fromUtf8("Listado de comprobación modelo 115 segundo trimestre 2016"));
    EXPECT_EQ(TituloComprobacionModelo115(2016, 3, true),
              QString::fromUtf8("Listado de comprobación modelo 115 Marzo 2016"));
    EXPECT_EQ(AsuntoComprobacionModelo115(2016, 4, false), "Modelo 115 cuarto trimestre 2016");
    EXPECT_EQ(AsuntoResumenModelo115(2016), "Modelo 115 ejercicio 2016");
    EXPECT_EQ(PeriodoResumenModelo115(1, false), "Primer trimestre");
    EXPECT_EQ(PeriodoResumenModelo115(11, true), "Noviembre");
    // The draft's subject writes a monthly period as "Mes 5", while the title of the check listing
    // uses the month's name. The complementary type is added in brackets at the end.
    EXPECT_EQ(AsuntoBorradorModelo115(Clave115(2016, 12, 3, kDeclaracionComplementaria), false),
              "Modelo 115. Tercer trimestre. Ejercicio 2016 (Complementaria)");
    EXPECT_EQ(AsuntoBorradorModelo115(Clave115(2016, 12, 5, kDeclaracionOrdinaria), true),
              "Modelo 115. Mes 5. Ejercicio 2016");
}

// The window's output mode becomes the draft's: the printer one copy, the
// mail with its address, subject and message; an unknown mode leaves the
// record's own.
TEST(BorradorModelo115, TheOutputModeOfTheDraft) {
    TSalidaBorrador115 s;
    s.Mail = "a@example.com";
    s.Asunto = "Asunto";
    s.Mensaje = "Cuerpo";
    s.RutaGrabacion = "/carpeta";
    s.FicheroGrabacion = "fichero";
    // The two flags tell whether the record must end up with the mail address and with the
    // message. The PDF output takes the address but not the message. Mode 9 is the unknown one and
    // keeps the screen mode of a freshly initialised record.
    struct Caso {
        int formato;
        TModosImpresion modo;
        bool correo, mensaje;
    } casos[] = {{kFormatoPantalla, miPantalla, false, false}, {kFormatoImpresora, miImpresora, false, false},
                 {kFormatoPDF, miPDF, true, false},          {kFormatoMail, miMail, true, true},
                 {kFormatoGrabarPDF, miGrabarPDF, false, false}, {9, miPantalla, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.formato);
        RegistroBorrador115 r;
        InicializarRegistroBorrador115(r);
        // Three copies are set beforehand, so the 1 expected for the printer proves an overwrite
        // and the 3 expected elsewhere proves the value was left alone.
        r.Copias = 3;
        s.Formato = c.formato;
        AplicarSalidaBorrador115(r, s);
        EXPECT_EQ(r.ModoImpresion, c.modo);
        EXPECT_EQ(r.eMail.isEmpty(), !c.correo);
        EXPECT_EQ(r.Mensaje.isEmpty(), !c.mensaje);
        EXPECT_EQ(r.Copias, c.formato == kFormatoImpresora ? 1 : 3);
        // The folder reaches the record only in the mode that saves the PDF, although the output
        // settings carry it in each case.
        EXPECT_EQ(r.RutaGrabacion.isEmpty(), c.formato != kFormatoGrabarPDF);
    }
    // The draft's payment: cash, or the account with dots for a debit; a
    // direct debit is no debit with an NRC.
    TDatosModelo115 d;
    d.Clave = Clave115(2016, 12, 2, kDeclaracionOrdinaria);
    d.IBAN = "ES9121000418450200051332";
    TEmpresaModelo115 e;
    for (int pago : {kPagoEfectivo, kPagoAdeudo, kPagoDomiciliacion}) {
        d.FormaPago = pago;
        const RegistroBorrador115 r = RegistroBorradorModelo115(d, e);
        EXPECT_EQ(r.Efectivo, pago == kPagoEfectivo) << pago;
        EXPECT_EQ(r.AdeudoenCuenta, pago == kPagoAdeudo) << pago;
        // The account is the IBAN without "ES91", cut into 4, 4, 2 and 10 digits. A direct debit
        // shows it too, even though neither of the two payment flags is set for it.
        EXPECT_EQ(r.CCC, pago == kPagoEfectivo ? QString() : QString("2100.0418.45.0200051332")) << pago;
    }
}

TEST(DefaultsModelo115, ExerciseAndPeriodComeFromTodayAndTheCompany) {
    // The cases fit one rule: take the month before today, or the quarter that month lies in. On
    // 2016-04-30 that is March, so quarter 1; on 2016-05-20 it is April, so quarter 2; in January
    // it falls in the previous year.
    struct Caso {
        QDate hoy;
        bool mensual;
        int ejercicio, periodo;
    } casos[] = {
        {D(2017, 1, 15), true, 2016, 12}, {D(2017, 1, 15), false, 2016, 4},
        {D(2016, 11, 3), false, 2016, 4}, {D(2016, 12, 31), false, 2016, 4},
        {D(2016, 5, 20), false, 2016, 2}, {D(2016, 2, 1), false, 2016, 1},
        {D(2016, 4, 30), false, 2016, 1}, {D(2016, 8, 1), false, 2016, 3},
        {D(2016, 10, 31), false, 2016, 3}, {D(2016, 7, 10), true, 2016, 6},
    };
    for (const Caso& c : casos) {
        // Adds the date of the case to the message of a failed check, since the loop shares the
        // same lines.
        SCOPED_TRACE(c.hoy.toString("yyyy-MM-dd").toStdString());
        const TClaveModelo115 k = ClaveInicial(12, c.mensual, c.hoy);
        EXPECT_EQ(k.Ejercicio, c.ejercicio);
        EXPECT_EQ(k.Periodo, c.periodo);
        EXPECT_EQ(k.Empresa, 12);
        EXPECT_EQ(k.TipoDeclaracion, kDeclaracionOrdinaria);
    }
    // No active company: the user must choose one first.
    EXPECT_FALSE(ClaveInicial(0, false, D(2016, 5, 1)).Completa());
}

TEST(DefaultsModelo115, TheInjectedClockIsTheOneUsed) {
    // The date is passed in as a function, so tests can fix it. With 2 January 2020 the exercise
    // must be 2019, whatever the real date is.
    const TReloj reloj = [] { return D(2020, 1, 2); };
    EXPECT_EQ(ClaveInicial(3, false, reloj()).Ejercicio, 2019);
    EXPECT_TRUE(RelojSistema()().isValid());
}

TEST(DefaultsModelo115, PreviousAndNextPeriodStopAtTheEnds) {
    EXPECT_FALSE(HayPeriodoAnterior(1));
    EXPECT_TRUE(HayPeriodoAnterior(2));
    EXPECT_FALSE(HayPeriodoSiguiente(4, false));
    EXPECT_TRUE(HayPeriodoSiguiente(4, true));
    EXPECT_FALSE(HayPeriodoSiguiente(12, true));
    // Starts as a complementary return because a successful move must turn it back into an
    // ordinary one, while a refused move must leave the key as it was.
    TClaveModelo115 k = Clave115(2016, 12, 1, kDeclaracionComplementaria);
    EXPECT_FALSE(MoverPeriodo(k, -1, false));
    EXPECT_EQ(k.TipoDeclaracion, kDeclaracionComplementaria); // nothing changed
    EXPECT_TRUE(MoverPeriodo(k, +1, false));
    EXPECT_EQ(k.Periodo, 2);
    EXPECT_EQ(k.TipoDeclaracion, kDeclaracionOrdinaria);
    k.Periodo = 4;
    EXPECT_FALSE(MoverPeriodo(k, +1, false));
    // Period 4 is the last quarter but only the fourth month, so the same step that was just
    // refused succeeds for a monthly company.
    EXPECT_TRUE(MoverPeriodo(k, +1, true));
    k.TipoDeclaracion = kDeclaracionComplementaria;
    // Setting the period directly resets the type as well, not just stepping through the periods.
    CambiarPeriodo(k, 9);
    EXPECT_EQ(k.TipoDeclaracion, kDeclaracionOrdinaria);
    // These texts are the period part of the presentation file's name: two digits for a month, a
    // digit and T for a quarter.
    EXPECT_EQ(TextoPeriodo(3, true), "03");
    EXPECT_EQ(TextoPeriodo(3, false), "3T");
}

TEST(CasillasModelo115, BoxFiveIsBoxThreeLessBoxFourNeverBelowZero) {
    TAplicacion app; // amounts in euros: two decimals
    app.Moneda = MoEuros;
    // Besides the floor at 0, the cases test rounding to cents: 100.006 becomes 100.01, and 0.1 +
    // 0.2 less 0.3, which leaves a tiny binary remainder, must come out as exactly 0.
    struct Caso {
        double c3, c4, c5;
    } casos[] = {
        {100.00, 150.00, 0.0}, {150.00, 100.00, 50.0}, {100.006, 0, 100.01},
        {0.1 + 0.2, 0.3, 0.0}, {0, 0, 0}, {1234.564, 0.004, 1234.56},
    };
    for (const Caso& c : casos) {
        TDatosModelo115 d;
        d.PonerCasilla(3, c.c3);
        d.PonerCasilla(4, c.c4);
        CalcularTotal(d);
        EXPECT_DOUBLE_EQ(d.Casilla(5), c.c5) << c.c3 << " - " << c.c4;
        // The amount to pay is kept apart from box 5 under its own name, and the calculation must
        // set both.
        EXPECT_DOUBLE_EQ(d.Importe("IMPING"), c.c5);
    }
}

TEST(CasillasModelo115, ATypedBoxFiveIsTheAmountToPayUntilBoxThreeOrFourChange) {
    TDatosModelo115 d;
    d.PonerCasilla(3, 100);
    CalcularTotal(d);
    d.PonerCasilla(5, 75.5); // typed
    // Leaving box 5 takes the typed amount over as the amount to pay. It does not recompute, which
    // would bring back the 100 of box 3.
    Casilla5Exit(d);
    EXPECT_DOUBLE_EQ(d.Importe("IMPING"), 75.5);
    EXPECT_DOUBLE_EQ(d.Casilla(5), 75.5);
    // The typed 75.5 is lost on purpose here: the recalculation gives 100 - 30.
    d.PonerCasilla(4, 30); // edited afterwards: recomputed
    CalcularTotal(d);
    EXPECT_DOUBLE_EQ(d.Casilla(5), 70.0);
    EXPECT_DOUBLE_EQ(d.Importe("IMPING"), 70.0);
}

// The design has no sign: a negative count or amount is refused, the box
// goes back to 0 and the total follows.
TEST(CasillasModelo115, ANegativeAmountIsRefused) {
    TAplicacion app;
    app.Moneda = MoEuros;
    // Before the negative is typed, box 5 is 200 - 50 = 150. Boxes 1 and 2 do not enter the total;
    // box 3 at 0 gives 0 - 50, floored at 0; box 4 at 0 leaves 200; box 5 itself goes to 0.
    struct Caso {
        int casilla;
        double c5; // box 3 = 200, box 4 = 50 before the negative is typed
    } casos[] = {{1, 150}, {2, 150}, {3, 0}, {4, 200}, {5, 0}};
    for (const Caso& c : casos) {
        TDatosModelo115 d;
        d.PonerCasilla(3, 200);
        d.PonerCasilla(4, 50);
        // An accepted change returns an empty text and also recalculates, which is how box 5 gets
        // its 150 before the negative amount.
        EXPECT_EQ(CasillaModelo115Cambiada(d, 4), QString());
        d.PonerCasilla(c.casilla, -50);
        EXPECT_EQ(
            CasillaModelo115Cambiada(d, c.casilla),
            QStringLiteral("El importe de la casilla %1 no puede ser negativo").arg(c.casilla));
        EXPECT_DOUBLE_EQ(d.Casilla(c.casilla), 0) << c.casilla;
        EXPECT_DOUBLE_EQ(d.Casilla(5), c.c5) << c.casilla;
        EXPECT_DOUBLE_EQ(d.Importe("IMPING"), c.c5) << c.casilla;
    }
    TDatosModelo115 d;
    // A change of box 5 itself is taken as typed: recomputing it from the empty boxes 3 and 4
    // would give 0 instead of 0.01.
    d.PonerCasilla(5, 0.01);
    EXPECT_EQ(CasillaModelo115Cambiada(d, 5), QString());
    EXPECT_DOUBLE_EQ(d.Importe("IMPING"), 0.01);
}

TEST(CasillasModelo115, OnlyAComplementaryEnablesTheEarlierDeclarationFields) {
    EXPECT_FALSE(CamposComplementariaActivos(kDeclaracionOrdinaria));
    EXPECT_TRUE(CamposComplementariaActivos(kDeclaracionComplementaria));
}

TEST(FicheroModelo115, FileNamesCarryTheDeclarationType) {
    TClaveModelo115 k = Clave115(2016, 12, 2, kDeclaracionOrdinaria);
    EXPECT_EQ(NombreFicheroModelo115(k, false), "12_115_2016_2T.115");
    // The request's name puts the period before the year and writes it without T or leading zero,
    // unlike the presentation file's name.
    EXPECT_EQ(NombreFicheroNRC115(k), "12_2_2016_115.TXT");
    k.TipoDeclaracion = kDeclaracionComplementaria;
    // The C before the number keeps a complementary return from overwriting the ordinary one of
    // the same company and period in the agency folder.
    EXPECT_EQ(NombreFicheroModelo115(k, false), "12_C115_2016_2T.115");
    EXPECT_EQ(NombreFicheroNRC115(k), "12_2_2016_C115.TXT");
    k.Periodo = 3;
    EXPECT_EQ(NombreFicheroModelo115(k, true), "12_C115_2016_03.115");
}

TEST(FicheroModelo115, ARequestOnlyForADebitWithReferenceAndAnAmount) {
    // The request needs three things at once: a debit, a reference and an amount other than 0.
    // Each false case takes away one of them.
    struct Caso {
        int pago;
        const char* nrc;
        double importe;
        bool hay;
    } casos[] = {
        {kPagoAdeudo, "ABC123", 10, true},      {kPagoAdeudo, "", 10, false},
        {kPagoAdeudo, "ABC123", 0, false},      {kPagoEfectivo, "ABC123", 10, false},
        {kPagoDomiciliacion, "ABC123", 10, false},
    };
    for (const Caso& c : casos) {
        TDatosModelo115 d;
        d.FormaPago = c.pago;
        d.NRC = c.nrc;
        d.PonerImporte("IMPING", c.importe);
        EXPECT_EQ(HayFicheroNRC115(d), c.hay) << c.pago << " " << c.nrc << " " << c.importe;
    }
}

TEST(FicheroModelo115, TheRecordOfTheWriterByDesignYear) {
    // The company has both a business name and a person's surnames and first name, so the checks
    // can tell which of them each design year uses.
    TEmpresaModelo115 e;
    e.Codigo = 12;
    e.NIF = "B12345674";
    e.Nombre = "ALQUILERES SL";
    e.ApellidosFisicas = "GARCIA";
    e.NombreFisicas = "ANA";
    e.LetrasFiscales = "ALQU";
    e.AdminHacienda = 28601;
    e.CodigoPostal = 28001;
    TDatosModelo115 d;
    d.Clave = Clave115(2016, 12, 2, kDeclaracionComplementaria);
    d.PonerCasilla(1, 3);
    d.PonerCasilla(2, 1000);
    d.PonerCasilla(3, 190);
    d.PonerCasilla(4, 40);
    d.PonerCasilla(5, 150);
    d.FormaPago = kPagoDomiciliacion;
    d.Valores["JUS"] = "1151234567890";
    d.IBAN = "ES9121000418450200051332";
    d.FechaEmision = 20160715;

    // For 2016 the record takes the business name and leaves the letters empty; the same data for
    // 2014 give the surnames, the first name and the letters.
    RegistroModelo115 r = RegistroFicheroModelo115(d, e, "/agencia/", false);
    EXPECT_EQ(r.TipodeProceso, tpInternet);
    EXPECT_EQ(r.NombreFichero, "12_C115_2016_2T.115");
    EXPECT_EQ(r.RazonSocial, "ALQUILERES SL");
    EXPECT_TRUE(r.Letras.isEmpty());
    EXPECT_EQ(r.TipodeIngreso, tiDomiciliacion);
    EXPECT_TRUE(r.Complementaria);
    EXPECT_EQ(r.IBAN, "ES9121000418450200051332");
    // The account number is the IBAN without its first four characters, the country and the check
    // digits.
    EXPECT_EQ(r.CCC, "21000418450200051332");
    EXPECT_EQ(r.Perceptores, 3);
    EXPECT_DOUBLE_EQ(r.ADeducir, 40);
    EXPECT_DOUBLE_EQ(r.AIngresar, 150);

    d.Clave.Ejercicio = 2014;
    r = RegistroFicheroModelo115(d, e, "/agencia/", false);
    EXPECT_EQ(r.RazonSocial, "GARCIA");
    EXPECT_EQ(r.Nombre, "ANA");
    EXPECT_EQ(r.Letras, "ALQU");
    EXPECT_EQ(r.Administracion, 28601);
    EXPECT_EQ(r.FechaEmision, 20160715);
    // A paper run before 2015 goes to the agency's module: no folder, no name.
    r = RegistroFicheroModelo115(d, e, "/agencia/", true);
    EXPECT_EQ(r.TipodeProceso, tpListado);
    EXPECT_TRUE(r.NombreFichero.isEmpty());
}

// --- On the engines, against table 47 of the installed catalogue ----------------

template <typename M> class Modelo115Motor : public TPruebaMotor<M> {
protected:
    // Each test gets its own temporary folder as the agency folder, so file lists start empty. The
    // table is created on the engine under test from the product's definition, and the company is
    // filled in memory without being stored.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroTablaModelo115));
        ASSERT_TRUE(carpeta.isValid());
        // The path ends in a slash, as do the other folders handed to the writers in these tests.
        ParametrosActual().RutaFicherosAEAT = carpeta.path() + "/";
        empresa.Codigo = 12;
        empresa.NIF = "B12345674";
        empresa.Nombre = "ALQUILERES SL";
        empresa.LetrasFiscales = "ALQU";
        empresa.AdminHacienda = 28601;
    }
    void TearDown() override {
        // The parameters are shared by the whole program and outlive the fixture, whereas the
        // folder is removed with it; the path must not remain set for the next test.
        ParametrosActual().RutaFicherosAEAT.clear();
        TPruebaMotor<M>::TearDown();
    }

    static void Grabar(const TDatosModelo115& d) {
        // The row is first added with its key alone and then filled. The field names and the
        // values are two parallel lists, so their order must agree.
        ASSERT_TRUE(AltaRegistro(kFicheroTablaModelo115, d.Clave.Texto()));
        ASSERT_TRUE(ModificarRegistro(kFicheroTablaModelo115, d.Clave.Texto(), CamposModelo115(),
                                      ValoresModelo115(d)));
    }

    // Builds a return in memory without storing it. With box 4 empty, the total equals c3, so a c3
    // above 0 meets the conditions for a request file: debit, reference and amount. Box 2 is five
    // times c3, as in 190.25 and 951.25.
    TDatosModelo115 Ordinaria(double c3) const {
        TDatosModelo115 d;
        d.Clave = Clave115(2016, 12, 2, kDeclaracionOrdinaria);
        d.PonerCasilla(1, 2);
        d.PonerCasilla(2, c3 * 5);
        d.PonerCasilla(3, c3);
        d.FormaPago = kPagoAdeudo;
        d.NRC = "NRC0000000000000000001";
        d.FechaEmision = 20160718;
        d.IBAN = "ES9121000418450200051332";
        CalcularTotal(d);
        return d;
    }

    // QDir sorts by name by default, and the expected lists in the tests are written in that
    // order.
    QStringList Ficheros() const { return QDir(carpeta.path()).entryList(QDir::Files); }

    QTemporaryDir carpeta;
    TEmpresaModelo115 empresa;
    // Holds the answers given in advance to the questions of the code under test and records the
    // questions and notices shown, which the tests then read.
    platform::DialogosGuion dialogos;
};

TYPED_TEST_SUITE(Modelo115Motor, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Modelo115Motor, SaveReadAgainAndDelete) {
    TDatosModelo115 d = this->Ordinaria(190.25);
    d.Valores["JUS"] = "1150000000001";
    d.FECLIS = 20160701;
    this->Grabar(d);

    TDatosModelo115 leido;
    ASSERT_TRUE(LeerModelo115(d.Clave, leido));
    // Box 1 is a count, so it is read as a whole number from the raw values; the other boxes are
    // amounts.
    EXPECT_EQ(leido.Valores.value("CAS1").toInt(), 2);
    EXPECT_DOUBLE_EQ(leido.Casilla(2), 951.25);
    EXPECT_DOUBLE_EQ(leido.Casilla(3), 190.25);
    EXPECT_DOUBLE_EQ(leido.Casilla(5), 190.25);
    EXPECT_DOUBLE_EQ(leido.Importe("IMPING"), 190.25);
    EXPECT_EQ(leido.FormaPago, kPagoAdeudo);
    EXPECT_EQ(leido.NRC, d.NRC);
    EXPECT_EQ(leido.FechaEmision, 20160718);
    EXPECT_EQ(leido.Texto("JUS"), "1150000000001");
    EXPECT_EQ(leido.IBAN, d.IBAN);
    EXPECT_EQ(leido.FECLIS, 20160701);
    // The file stamp was never set and reads back as 0, the value for no output made.
    EXPECT_EQ(leido.FECFIC, 0);

    TClaveModelo115 otra = d.Clave;
    // The declaration type belongs to the key: with the same year, company and period, the
    // complementary return is a different row and is not found.
    otra.TipoDeclaracion = kDeclaracionComplementaria;
    EXPECT_FALSE(LeerModelo115(otra, leido));

    BorrarRegistro4(kFicheroTablaModelo115, 2016, 12, 2, 1);
    EXPECT_FALSE(LeerModelo115(d.Clave, leido));
}

// A typed text with the separator or control characters never shifts the
// fields after it.
TYPED_TEST(Modelo115Motor, HostileTextsStayInTheirField) {
    TDatosModelo115 d = this->Ordinaria(10);
    // The expected "AB9'" shows what storing does to the text: letters go to upper case, the
    // separator and the control character are dropped and the quote stays.
    d.NRC = QString("ab") + platform::kSeparador + "9\x01'";
    d.Valores["JUS"] = QString("1") + platform::kSeparador + platform::kSeparador + "2";
    this->Grabar(d);
    TDatosModelo115 l;
    ASSERT_TRUE(LeerModelo115(d.Clave, l));
    EXPECT_EQ(l.NRC, "AB9'");
    EXPECT_EQ(l.Texto("JUS"), "12");
    // These fields would hold pieces of the texts above if a separator had survived and split the
    // row in the wrong place.
    EXPECT_EQ(l.IBAN, d.IBAN);
    EXPECT_EQ(l.FECLIS, 0);
    EXPECT_EQ(l.FechaEmision, d.FechaEmision);
}

TYPED_TEST(Modelo115Motor, ANewComplementaryCarriesTheOrdinaryResultIntoBoxFour) {
    this->Grabar(this->Ordinaria(300.40));
    this->empresa.ModalidadPagoAEAT = 0;
    // The company's account is given as a plain account number with blanks; the new return must
    // carry the full IBAN worked out from it.
    this->empresa.IBANHacienda = "2100 0418 45 0200051332";
    TClaveModelo115 k = Clave115(2016, 12, 2, kDeclaracionComplementaria);
    const TDatosModelo115 c = NuevoModelo115(k, this->empresa, D(2016, 9, 1));
    EXPECT_DOUBLE_EQ(c.Casilla(4), 300.40);
    EXPECT_EQ(c.Casilla(3), 0.0);
    EXPECT_EQ(c.Casilla(5), 0.0);
    // Box 3 is still 0, so 0 - 300.40 is floored at 0 and there is nothing to pay yet.
    EXPECT_EQ(c.Importe("IMPING"), 0.0);
    EXPECT_EQ(c.FormaPago, kPagoDomiciliacion); // not set: direct debit
    EXPECT_EQ(c.IBAN, "ES9121000418450200051332");
    EXPECT_EQ(c.FechaEmision, 20160901);

    // Without its ordinary return every box starts at 0.
    k.Periodo = 3;
    const TDatosModelo115 sin = NuevoModelo115(k, this->empresa, D(2016, 9, 1));
    EXPECT_EQ(sin.Casilla(4), 0.0);
    EXPECT_EQ(sin.Casilla(5), 0.0);

    // An ordinary one carries nothing.
    k.TipoDeclaracion = kDeclaracionOrdinaria;
    // The period goes back to the one whose ordinary return is stored, so the 0 in box 4 is due to
    // the type and not to a missing row.
    k.Periodo = 2;
    EXPECT_EQ(NuevoModelo115(k, this->empresa, D(2016, 9, 1)).Casilla(4), 0.0);
}

TYPED_TEST(Modelo115Motor, OutputStampsOnTheStoredRow) {
    const TDatosModelo115 d = this->Ordinaria(10);
    this->Grabar(d);
    TDatosModelo115 l;
    SellarModelo115(d.Clave, TSalidaModelo::Papel, true, true, D(2016, 7, 20));
    // This second output also passes true for changes, yet the paper date of the day before must
    // stay: an output run sets its own stamp and leaves the other alone.
    SellarModelo115(d.Clave, TSalidaModelo::Fichero, true, true, D(2016, 7, 21));
    ASSERT_TRUE(LeerModelo115(d.Clave, l));
    EXPECT_EQ(l.FECLIS, 20160720);
    EXPECT_EQ(l.FECFIC, 20160721);
    // A plain save without changes keeps them; with changes clears both.
    SellarModelo115(d.Clave, TSalidaModelo::Ninguna, false, false, D(2016, 7, 22));
    ASSERT_TRUE(LeerModelo115(d.Clave, l));
    EXPECT_EQ(l.FECFIC, 20160721);
    // Only the fourth argument differs from the previous call: it tells that the return was
    // changed, so the files and papers made earlier no longer match it.
    SellarModelo115(d.Clave, TSalidaModelo::Ninguna, false, true, D(2016, 7, 22));
    ASSERT_TRUE(LeerModelo115(d.Clave, l));
    EXPECT_EQ(l.FECLIS, 0);
    EXPECT_EQ(l.FECFIC, 0);
    // A failed file run stamps 0.
    SellarModelo115(d.Clave, TSalidaModelo::Fichero, true, true, D(2016, 7, 23));
    // The third argument tells whether the output succeeded. The failure replaces the date stamped
    // just before with 0 instead of leaving it.
    SellarModelo115(d.Clave, TSalidaModelo::Fichero, false, true, D(2016, 7, 24));
    ASSERT_TRUE(LeerModelo115(d.Clave, l));
    EXPECT_EQ(l.FECFIC, 0);
}

// The presentation file is the writer's text byte for byte; the request sits
// beside it, and a complementary one never replaces the ordinary files.
TYPED_TEST(Modelo115Motor, TheFileFunctionWritesTheReturnAndItsRequest) {
    TDatosModelo115 d = this->Ordinaria(190);
    this->Grabar(d);
    // Reads the stored row back, so the expected text and the generated file both start from the
    // values as the table keeps them.
    ASSERT_TRUE(LeerModelo115(d.Clave, d));
    const RegistroModelo115 esperado =
        RegistroFicheroModelo115(d, this->empresa, ParametrosActual().RutaFicherosAEAT, false);
    QStringList errores;
    const QString texto = TextoModelo115_2015(esperado, &errores);
    ASSERT_TRUE(errores.isEmpty()) << errores.join('\n').toStdString();

    this->dialogos.responder({false}); // do not open the agency's page
    const TResultadoFichero115 r = GenerarFicheroModelo115Ventana(d, this->empresa, false);
    ASSERT_TRUE(r.Generado) << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_EQ(QFileInfo(r.Fichero).fileName(), "12_115_2016_2T.115");
    EXPECT_EQ(QFileInfo(r.FicheroNRC).fileName(), "12_2_2016_115.TXT");
    QFile f(r.Fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds the text in code page 1252, so the comparison is of bytes after that
    // conversion and not of Unicode text.
    EXPECT_EQ(f.readAll(), platform::toCp1252(texto));
    QFile n(r.FicheroNRC);
    ASSERT_TRUE(n.open(QIODevice::ReadOnly));
    const QByteArray nrc = n.readAll();
    EXPECT_EQ(nrc.size(), 142);
    EXPECT_TRUE(nrc.contains("NRC0000000000000000001"));
    ASSERT_FALSE(this->dialogos.preguntas().isEmpty());
    EXPECT_TRUE(this->dialogos.preguntas().last().contains("12_115_2016_2T.115 y 12_2_2016_115.TXT"))
        << this->dialogos.preguntas().last().toStdString();

    TDatosModelo115 c = d;
    c.Clave.TipoDeclaracion = kDeclaracionComplementaria;
    c.Valores["JUS"] = QStringLiteral("1150123456789"); // the receipt of the one it completes
    // 190 - 100 leaves 90 to pay. With an amount of 0 the complementary return would have no
    // request file, and the list below would be one short.
    c.PonerCasilla(4, 100);
    CalcularTotal(c);
    this->dialogos.responder({false});
    const TResultadoFichero115 rc = GenerarFicheroModelo115Ventana(c, this->empresa, false);
    ASSERT_TRUE(rc.Generado);
    EXPECT_EQ(this->Ficheros(), (QStringList{"12_115_2016_2T.115", "12_2_2016_115.TXT",
                                             "12_2_2016_C115.TXT", "12_C115_2016_2T.115"}));
    // Opens the ordinary request again after the complementary run to prove that its contents, and
    // not just its name, are unchanged.
    QFile fo(r.FicheroNRC);
    ASSERT_TRUE(fo.open(QIODevice::ReadOnly));
    EXPECT_EQ(fo.readAll(), nrc);
}

TYPED_TEST(Modelo115Motor, NoRequestWithoutReferenceOrAmount) {
    // Has a reference but nothing to pay; the return file is still made, without a request.
    TDatosModelo115 d = this->Ordinaria(0);
    this->dialogos.responder({false});
    EXPECT_TRUE(GenerarFicheroModelo115Ventana(d, this->empresa, false).Generado);
    d = this->Ordinaria(50);
    d.NRC.clear();
    // Another period gives the second run its own file name, so both returns show in the list.
    d.Clave.Periodo = 3;
    this->dialogos.responder({false});
    EXPECT_TRUE(GenerarFicheroModelo115Ventana(d, this->empresa, false).Generado);
    EXPECT_EQ(this->Ficheros(), (QStringList{"12_115_2016_2T.115", "12_115_2016_3T.115"}));
    EXPECT_TRUE(this->dialogos.preguntas().last().endsWith("12_115_2016_3T.115|"
                                                           "¿Desea acceder a la página Web de la "
                                                           "Agencia Tributaria?"))
        << this->dialogos.preguntas().last().toStdString();
}

// A file with errors (a debit without the company's bank account) is kept
// only when the user accepts it; declined, it is removed with its request.
TYPED_TEST(Modelo115Motor, AFileDeclinedForErrorsIsRemoved) {
    // A complementary return without errors is written first, so the test can prove that declining
    // the ordinary one removes only that one's files.
    TDatosModelo115 buena = this->Ordinaria(80);
    buena.Clave.TipoDeclaracion = kDeclaracionComplementaria;
    buena.Valores["JUS"] = QStringLiteral("1150123456789");
    this->dialogos.responder({false});
    ASSERT_TRUE(GenerarFicheroModelo115Ventana(buena, this->empresa, false).Generado);
    const QStringList buenas{"12_2_2016_C115.TXT", "12_C115_2016_2T.115"};

    TDatosModelo115 d = this->Ordinaria(80);
    d.IBAN.clear();
    this->dialogos.responder({false, false}); // no list, do not keep it
    const TResultadoFichero115 r = GenerarFicheroModelo115Ventana(d, this->empresa, false);
    EXPECT_FALSE(r.Generado);
    EXPECT_EQ(this->Ficheros(), buenas);
    // Clears the folder by hand so that the last list shows only what the accepted run writes.
    QFile::remove(this->carpeta.filePath(buenas[0]));
    QFile::remove(this->carpeta.filePath(buenas[1]));

    // The answers are used in order: no error list, keep the file, do not open the agency's page.
    // The run declined above needed only the first two.
    this->dialogos.responder({false, true, false}); // keep it
    const TResultadoFichero115 k = GenerarFicheroModelo115Ventana(d, this->empresa, false);
    EXPECT_TRUE(k.Generado);
    EXPECT_EQ(this->Ficheros(), (QStringList{"12_115_2016_2T.115", "12_2_2016_115.TXT"}));
}

// A paper run before 2015 goes through the agency's module and never writes
// into the agency folder; with errors (here: no module) it never goes on.
// From 2015 it writes the file and tells where the paper form is made.
TYPED_TEST(Modelo115Motor, PaperRunsByDesignYear) {
    // A reference to settings shared by the program; the copy below is what restores them.
    TAjustesModuloAEAT& m = AjustesFicherosAEAT().Modulo;
    const TAjustesModuloAEAT antes = m;
    // A folder that does not exist, so the run finds no module there. The time limit keeps the
    // test from waiting long.
    m.Carpeta = this->carpeta.filePath("sin-modulo");
    m.TiempoMaximoMs = 5000;
    TDatosModelo115 d = this->Ordinaria(40);
    d.Clave.Ejercicio = 2014;
    this->dialogos.responder({false});
    const TResultadoFichero115 r = GenerarFicheroModelo115Ventana(d, this->empresa, true);
    // Restored before the checks, because a failed fatal check would leave the test and keep the
    // changed settings for later ones.
    m = antes;
    EXPECT_FALSE(r.Generado);
    EXPECT_TRUE(this->Ficheros().isEmpty()) << this->Ficheros().join(',').toStdString();
    for (const QString& p : this->dialogos.preguntas())
        EXPECT_FALSE(p.startsWith("Confirme si desea generar el fichero")) << p.toStdString();

    d.Clave.Ejercicio = 2016;
    // Drops the questions and notices of the 2014 run, so the checks below see only those of 2016.
    this->dialogos.limpiar();
    this->dialogos.responder({false});
    EXPECT_TRUE(GenerarFicheroModelo115Ventana(d, this->empresa, true).Generado);
    EXPECT_TRUE(this->dialogos.avisos().contains(
        "La predeclaración para su presentación en papel se genera|"
        "desde la página web de la Agencia Tributaria"))
        << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_TRUE(this->Ficheros().contains("12_115_2016_2T.115"));
}

TYPED_TEST(Modelo115Motor, NoFolderAsksToSetIt) {
    ParametrosActual().RutaFicherosAEAT.clear();
    // Accepting the question does not open the settings from here; the result only carries the
    // wish to enter them, and no file is made.
    this->dialogos.responder({true});
    TResultadoFichero115 r = GenerarFicheroModelo115Ventana(this->Ordinaria(1), this->empresa, false);
    EXPECT_FALSE(r.Generado);
    EXPECT_TRUE(r.EntrarEnConfiguracion);
    EXPECT_TRUE(this->dialogos.preguntas().last().startsWith(
        "Debe configurar la ruta en donde se grabará el fichero"));
    // A folder that is set but does not exist leads to a different question, and declining it
    // leaves the wish to configure off.
    ParametrosActual().RutaFicherosAEAT = this->carpeta.path() + "/no-existe/";
    this->dialogos.responder({false});
    r = GenerarFicheroModelo115Ventana(this->Ordinaria(1), this->empresa, false);
    EXPECT_FALSE(r.EntrarEnConfiguracion);
    EXPECT_TRUE(
        this->dialogos.preguntas().last().startsWith("La ruta para grabar el fichero no existe"));
}

} // namespace

namespace {

TEST(ComprobacionesModelo115, OutputIsRefusedWithTheNoticeOfItsCause) {
    // The last year allowed is kept separately for monthly and quarterly companies. With 2016 and
    // 2017, a return of 2017 is refused to the monthly company and accepted for the quarterly one.
    ParametrosActual().AnoMensuales = 2016;
    ParametrosActual().AnoTrimestrales = 2017;
    TDatosModelo115 d;
    d.FormaPago = kPagoDomiciliacion;
    const TClaveModelo115 k = Clave115(2017, 12, 2, 1);
    EXPECT_EQ(ComprobarSalidaModelo115(k, d, true, TSalidaModelo::Fichero),
              "El programa no permite generar modelos de ese ejercicio");
    EXPECT_EQ(ComprobarSalidaModelo115(k, d, false, TSalidaModelo::Fichero), "");
    EXPECT_EQ(ComprobarSalidaModelo115(k, d, false, TSalidaModelo::Papel),
              "El documento en papel no permite domiciliación");
    EXPECT_EQ(ComprobarSalidaModelo115(Clave115(2017, 0, 2, 1), d, false, TSalidaModelo::Fichero),
              "Faltan datos para generar fichero");
    // The payment is still a direct debit and the output is paper, yet the missing period is what
    // gets reported: completeness is checked before the form of payment.
    EXPECT_EQ(ComprobarSalidaModelo115(Clave115(2017, 12, 0, 1), d, false, TSalidaModelo::Papel),
              "Faltan datos para generar modelo");
    // These limits are shared by the program, so they go back to 0 for the tests that follow.
    ParametrosActual().AnoMensuales = ParametrosActual().AnoTrimestrales = 0;

    d.FormaPago = kPagoAdeudo;
    EXPECT_FALSE(AvisoNRCModelo115(d).isEmpty());
    d.NRC = "X";
    EXPECT_TRUE(AvisoNRCModelo115(d).isEmpty());
    // Returns whether it removed something. A debit needs its reference, so it stays; after the
    // change to cash the same call clears it.
    EXPECT_FALSE(QuitarNRCSobrante(d));
    d.FormaPago = kPagoEfectivo;
    EXPECT_TRUE(QuitarNRCSobrante(d));
    EXPECT_TRUE(d.NRC.isEmpty());
}

TEST(ComprobacionesModelo115, TheBankListHoldsTheCompanysAgencyAccount) {
    // The function passed in gives the bank's name for its code, the first four digits of the
    // account. The test thus needs no table of banks.
    const TCuentaBancaria115 c = CuentaBancariaModelo115(
        "2100 0418 45 0200051332", [](int e) { return e == 2100 ? QString("CAIXABANK") : QString(); });
    ASSERT_TRUE(c.Valida);
    EXPECT_EQ(c.COD, 1);
    EXPECT_EQ(c.IBAN, "ES9121000418450200051332");
    EXPECT_EQ(c.NOM, "ES91 2100 0418 4502 0005 1332 CAIXABANK");
    // The short form shows only the last four digits of the account.
    EXPECT_EQ(c.SAL, "...1332");
    EXPECT_EQ(c.CCC, "2100.0418.45.0200051332");
    EXPECT_FALSE(CuentaBancariaModelo115("", [](int) { return QString(); }).Valida);
}

TEST(ComprobacionesModelo115, MailSubjects) {
    EXPECT_EQ(AsuntoBorradorModelo115(Clave115(2016, 1, 2, 1), false),
              "Modelo 115. Segundo trimestre. Ejercicio 2016");
    EXPECT_EQ(AsuntoBorradorModelo115(Clave115(2016, 1, 3, 2), true),
              "Modelo 115. Mes 3. Ejercicio 2016 (Complementaria)");
    EXPECT_EQ(TituloResumenModelo115(2016), "Resumen declaraciones modelo 115 ejercicio 2016");
}

TYPED_TEST(Modelo115Motor, TheSummaryListsTheCompanysYear) {
    TDatosModelo115 d = this->Ordinaria(100);
    d.FECFIC = 20160720;
    this->Grabar(d);
    d.Clave.TipoDeclaracion = kDeclaracionComplementaria;
    d.PonerCasilla(4, 100);
    d.PonerCasilla(3, 130);
    CalcularTotal(d);
    this->Grabar(d);
    // The first quarter is saved after the second but must come first in the summary, so the order
    // is by period and not by time of saving.
    d.Clave = Clave115(2016, 12, 1, 1);
    this->Grabar(d);
    d.Clave = Clave115(2016, 13, 1, 1); // another company
    this->Grabar(d);
    d.Clave = Clave115(2015, 12, 1, 1); // another year
    this->Grabar(d);

    // A first complementary of the second quarter, replaced by the last one
    // and kept.
    ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), 426));
    // The replaced complementary lives in a table of its own, 426, and must appear between the
    // ordinary return and the last complementary.
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(426, {2016, 12, 2, 1}, {"CAS3", "IMPING", "FECFIC"},
                                                  {110.0, 10.0, 20160721}));

    const QList<TFilaResumen115> f = FilasResumenModelo115(this->empresa, 2016);
    // The first quarter, the ordinary return of the second and its two complementary ones. The
    // rows of company 13 and of 2015 are left out.
    ASSERT_EQ(f.size(), 4);
    EXPECT_EQ(f[0].PER, "Primer trimestre");
    EXPECT_EQ(f[1].PER, "Segundo trimestre");
    EXPECT_EQ(f[1].NOMTIP, "Ordinaria");
    EXPECT_EQ(f[1].FECFIC, 20160720);
    EXPECT_EQ(f[2].NOMTIP, "Complementaria");
    EXPECT_DOUBLE_EQ(f[2].IMPING, 10);
    EXPECT_DOUBLE_EQ(f[2].RETEN, 110);
    EXPECT_EQ(f[2].FECFIC, 20160721);
    EXPECT_EQ(f[3].NOMTIP, "Complementaria");
    // Box 3 less box 4 of the last complementary: 130 - 100.
    EXPECT_DOUBLE_EQ(f[3].IMPING, 30);
    EXPECT_DOUBLE_EQ(f[3].RETEN, 130);
    // Lines are numbered from 1 across the whole list, not within each period.
    EXPECT_EQ(f[3].LIN, 4);
    EXPECT_EQ(f[3].NOMEMP, "ALQUILERES SL");
    this->empresa.DeclaracionMensual = true;
    // The stored rows are the same; only the company's flag changes, and period 1 is now read as a
    // month.
    EXPECT_EQ(FilasResumenModelo115(this->empresa, 2016)[0].PER, "Enero");
}

// The save's output run stamps its date only when the file was made.
TYPED_TEST(Modelo115Motor, TheSaveStampsTheFileItMade) {
    TDatosModelo115 d = this->Ordinaria(60);
    this->Grabar(d);
    this->dialogos.responder({false});
    const TResultadoFichero115 r =
        OtrosProcesosModelo115(d, this->empresa, TSalidaModelo::Fichero, true, D(2016, 7, 25));
    EXPECT_TRUE(r.Generado);
    TDatosModelo115 l;
    ASSERT_TRUE(LeerModelo115(d.Clave, l));
    EXPECT_EQ(l.FECFIC, 20160725);
    // Declined for errors: no file and stamp 0.
    d.IBAN.clear();
    this->dialogos.responder({false, false});
    EXPECT_FALSE(
        OtrosProcesosModelo115(d, this->empresa, TSalidaModelo::Fichero, true, D(2016, 7, 26))
            .Generado);
    ASSERT_TRUE(LeerModelo115(d.Clave, l));
    EXPECT_EQ(l.FECFIC, 0);
    // The declined run has the same file names as the successful one before it, so the earlier
    // file and its request are gone too. That is why the stamp must return to 0 and not keep the
    // first date.
    EXPECT_TRUE(this->Ficheros().isEmpty()) << this->Ficheros().join(',').toStdString();
}

} // namespace

// The bank-account list: one row, code 1, for a company with an agency
// account; none without one; codes and IBANs found in it.
TEST(ComprobacionesModelo115, TheBankListIsBuiltFromTheCompany) {
    std::shared_ptr<TClientDataSet> lista = CrearListaBancos(kNumeroModelo115);
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->Name, "Bancos115");
    QStringList campos;
    for (int i = 0; i < lista->FieldCount(); ++i)
        campos << lista->FieldDefAt(i).Name;
    // Names and order of the columns are both checked, since the lists are compared item by item.
    EXPECT_EQ(campos, (QStringList{"COD", "NOM", "SAL", "CCC", "IBAN"}));
    const auto banco = [](int e) { return e == 2100 ? QString("CAIXABANK") : QString(); };
    TEmpresaModelo115 e;
    e.IBANHacienda = "2100 0418 45 0200051332"; // a CCC: its IBAN is computed
    CargarCuentasBancarias115(*lista, e, banco);
    ASSERT_EQ(lista->RecordCount(), 1);
    const TCuentaBancaria115 c = CuentaDeLista(*lista, 1);
    ASSERT_TRUE(c.Valida);
    EXPECT_EQ(c.NOM, "ES91 2100 0418 4502 0005 1332 CAIXABANK");
    EXPECT_EQ(c.SAL, "...1332");
    EXPECT_EQ(c.CCC, "2100.0418.45.0200051332");
    EXPECT_EQ(c.IBAN, "ES9121000418450200051332");
    // The list has only code 1. Other codes give an account marked as not valid instead of an
    // error.
    EXPECT_FALSE(CuentaDeLista(*lista, 2).Valida);
    EXPECT_FALSE(CuentaDeLista(*lista, 0).Valida);
    EXPECT_EQ(CodigoDeIBAN(*lista, "ES9121000418450200051332"), 1);
    // Blanks in the IBAN are ignored in the search. An IBAN not in the list, or an empty one,
    // gives 0, which is no row's code.
    EXPECT_EQ(CodigoDeIBAN(*lista, "ES91 2100 0418 4502 0005 1332"), 1);
    EXPECT_EQ(CodigoDeIBAN(*lista, "ES7620770024003102575766"), 0);
    EXPECT_EQ(CodigoDeIBAN(*lista, ""), 0);
    // Filled again for another company: the old row goes.
    e.IBANHacienda = "ES7620770024003102575766";
    CargarCuentasBancarias115(*lista, e, banco);
    ASSERT_EQ(lista->RecordCount(), 1);
    EXPECT_EQ(CuentaDeLista(*lista, 1).IBAN, "ES7620770024003102575766");
    // The function knows no bank 2077 and returns an empty name; the blank that separates it from
    // the IBAN remains at the end.
    EXPECT_EQ(CuentaDeLista(*lista, 1).NOM, "ES76 2077 0024 0031 0257 5766 ");
    // Without an agency account (or with one that is not an account) the
    // list is empty.
    for (const char* sin : {"", "   ", "XX", "ES0021000418450200051332"}) {
        // The last value is the account used above with check digits 00 instead of 91, so it has
        // the form of an IBAN but fails its check. The list still holds the previous account on
        // the first pass, so 0 rows also proves that it is emptied.
        e.IBANHacienda = sin;
        CargarCuentasBancarias115(*lista, e, banco);
        EXPECT_EQ(lista->RecordCount(), 0) << sin;
        EXPECT_FALSE(CuentaDeLista(*lista, 1).Valida) << sin;
    }
}

namespace {

// The contact of the agency file is the company's representative with the
// company's telephone; the representative's position is no telephone.
TYPED_TEST(Modelo115Motor, TheContactTelephoneIsTheCompanysTelephone) {
    ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroEmpresas));
    // The row is written straight into the companies table. It holds a telephone and the
    // representative's position, GERENTE, so a mix-up of the two fields would show in the checks
    // below.
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroEmpresas, {12},
                                                  {"NIF", "COMPLE", "TEL", "NOMREP", "CARREP"},
                                                  {"B12345674", "ALQUILERES SL", "974123456", "PEREZ LOPEZ, ANA",
                                                   "GERENTE"}));
    // Stored as the companies window stores it: an earlier test's company
    // 12, of another set, is not this one.
    EmpresaGrabada(12);
    const TEmpresaModelo115 e = CargarEmpresaModelo(12);
    EXPECT_EQ(e.Telefono, "974123456");
    EXPECT_EQ(e.PersonaModelos, "PEREZ LOPEZ, ANA");
    EXPECT_EQ(e.TelefonoModelos, "974123456");
    // The designs before 2015 carry the contact.
    TDatosModelo115 d = this->Ordinaria(190);
    // The stored return is of 2016; the year is moved back to reach a design that has the contact
    // telephone.
    d.Clave.Ejercicio = 2014;
    EXPECT_EQ(RegistroFicheroModelo115(d, e, ParametrosActual().RutaFicherosAEAT, false).TelefonoContacto,
              "974123456");
}

} // namespace
