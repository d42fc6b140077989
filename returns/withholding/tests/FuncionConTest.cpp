// Journal posting over a small fixture of the accounting product's tables
// (documents, lines, parameters, periods, analytic and project lines, the
// further records of a document and the chart of accounts), on the set's
// SQLite database and on Firebird; and never in this product.

#include "returns/withholding/FuncionCon.h"

#include "data/tests/Motores.h"
#include "returns/withholding/tests/TablasHermanas.h"

namespace {

using namespace pruebas;

// Tests the posting of returns as journal documents, from the date and account helpers up to
// ContabilizarModelo. The fixture swaps the base's catalogue for a small one of accounting tables,
// creates them and stores the parameters and three accounting periods that the expected refusals
// depend on. Tests change one field at a time, starting from Asiento115 or an empty header, and
// then count or read rows. The flag true passed to the lower functions makes them work on these
// tables under their own numbers.
template <typename M> class FuncionCon : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        QSqlQuery q(this->entorno.db());
        // The tables to drop are taken from the catalogue, so this has to come before it is
        // emptied. Names are the prefix 001 and the number in three digits: table 6 is 001006.
        for (int n : Catalogo().Numeros())
            ASSERT_TRUE(q.exec(QString("DROP TABLE \"001%1\"").arg(n, 3, 10, QChar('0'))));
        // Handles opened on the dropped tables must not be used for the new ones, which may have
        // the same numbers.
        TablaFicheros().CerrarTodos();
        Catalogo().Vaciar();
        // Key fields shared by several tables: a document is year, series and number, and its
        // lines add a line number. The letter after the colon gives the type: s text, i integer, r
        // real.
        const QStringList doc{"EJE:s", "SER:s", "COD:i"};
        const QStringList lin{"EJE:s", "SER:s", "COD:i", "LIN:i"};
        Tabla(6, doc, {"FEC:i", "ASI:i", "DEB:r", "HAB:r", "DES:s", "DOB:s", "ASITIP:i", "TIPINT:i",
                       "CLAOP:i"});
        Tabla(7, lin, {"FEC:i", "ASI:i", "CTA:s", "DEB:r", "HAB:r", "DES:s", "CONTRA:s", "DOB:s",
                       "ASITIP:i", "TER:s"});
        Tabla(12, {"COD:i"}, {"DIG:i", "SERAUT:s", "RALREC:s", "RES115:s"});
        Tabla(451, {"COD:s"}, {"FEC:i"});
        Tabla(20, {"COD:s"}, {"INI:i", "FIN:i", "CER:s", "MES:s"});
        Tabla(25, lin, {"FEC:i", "CTA:s", "GRU:s", "SUB:i", "NIV3:s", "TABREP:s", "IMPDEB:r",
                        "IMPHAB:r", "DOB:s", "CLIPRO:i", "DES:s"});
        for (int n : {27, 59, 76})
            Tabla(n, {"EJE:s", "SER:s", "DOC:i", "LIN:i"}, {"TXT:s"});
        Tabla(78, lin, {"FEC:i", "SOC:s", "OBR:i", "CAP:i", "SUBCAP:i", "TABLA:i", "DUV:r", "DOB:s",
                        "DES:s"});
        for (int n : {411, 412, 413})
            Tabla(n, {"COD:i"}, {"NOM:s"});
        Tabla(415, {"COD:s"}, {"GRU:i", "SUB:i", "CTA:i", "NOM:s", "NIF:s", "NOMCOM:s", "DIR:s",
                               "POS:i", "POB:s", "PRO:s", "TEL:s", "MAIL:s", "TIP:i", "PAI:s"});
        // The calls above describe the tables in the catalogue; here they are created in the
        // database, so rows can be added from this point on.
        ASSERT_NO_FATAL_FAILURE(CrearTablas(this->entorno.conexion(), Catalogo(), "001"));

        Alta(12, {1}, {"DIG"}, {8});
        // MES holds one position per month: two asterisks lock January and February. The next
        // period covers the same dates with no lock, so tests can tell which of the two was
        // picked, and 2015 is closed as a whole by CER.
        Alta(20, {"2016"}, {"INI", "FIN", "CER", "MES"}, {20160101, 20161231, "", "**"});
        Alta(20, {"2016B"}, {"INI", "FIN", "CER", "MES"}, {20160101, 20161231, "", ""});
        Alta(20, {"2015"}, {"INI", "FIN", "CER", "MES"}, {20150101, 20151231, "*", ""});
    }

    static void Alta(int f, const QVariantList& k, const QStringList& campos,
                     const QVariantList& valores) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(f, k, campos, valores));
    }
    // Counts in the physical table, so it doesn't depend on the record last searched for.
    int Filas(int n) const {
        return this->entorno.Contar(QString("001%1").arg(n, 3, 10, QChar('0')));
    }

    // A quarterly return that can be posted as it stands: the second quarter ends on 30 June 2016,
    // in an open period and an unlocked month.
    TAsientoModelo Asiento115() const {
        TAsientoModelo a;
        a.Modelo = 115;
        a.Ejercicio = 2016;
        a.Periodo = 2;
        a.Importe = 190.5;
        a.CuentaPago = "47510000";
        a.CuentaRetencion = "47300000";
        a.SerieAutomatica = "AUT";
        a.PeriodoContable = "2016";
        return a;
    }
};

TYPED_TEST_SUITE(FuncionCon, MotoresSetYFirebird, NombresMotores);

TEST(FuncionConSinMotor, AccountCodesAndPeriodEnds) {
    EXPECT_EQ(CompletarCuentaContable("", 8), "");
    EXPECT_EQ(CompletarCuentaContable("0", 8), "");
    // The first three digits stay on the left and the rest moves to the right end, with zeros
    // between: 430 and 1 make 43000001. An empty code or a bare 0 gives no account.
    EXPECT_EQ(CompletarCuentaContable("4301", 8), "43000001");
    EXPECT_EQ(CompletarCuentaContable("430", 8), "43000000");
    // With true the number is a month, here February of a leap year; with false it is a quarter,
    // so 2 ends in June.
    EXPECT_EQ(FechaFinPeriodo(2016, 2, true), 20160229);
    EXPECT_EQ(FechaFinPeriodo(2016, 2, false), 20160630);
    EXPECT_EQ(FechaFinPeriodo(2016, 4, false), 20161231);
    EXPECT_EQ(ConceptoAsiento(115, 2, false), "Modelo 115 Trimestre 2");
    EXPECT_EQ(ConceptoAsiento(111, 3, true), "Modelo 111 Mes 3");
    EXPECT_EQ(FicheroContable(false, 6), 8006);
}

TYPED_TEST(FuncionCon, ClosedPeriodsAndLockedMonths) {
    EXPECT_TRUE(PeriodoContableCerrado(true, "2015", 20150601, false));
    EXPECT_TRUE(PeriodoContableCerrado(true, "2016", 20160115, false));
    EXPECT_TRUE(PeriodoContableCerrado(true, "2016", 20160215, false));
    EXPECT_FALSE(PeriodoContableCerrado(true, "2016", 20160315, false));
    // The two spaces keep the places of January and February, so the P falls on March. It closes
    // the month when the last argument is true and not when it is false.
    ASSERT_TRUE(ModificarRegistro(20, "2016B", "MES", "  P"));
    EXPECT_TRUE(PeriodoContableCerrado(true, "2016B", 20160315, true));
    EXPECT_FALSE(PeriodoContableCerrado(true, "2016B", 20160315, false));
    EXPECT_EQ(LeerDigitosContables(), 8);
}

// The refusals come in a fixed order: 1 without a date, 2 when no period contains it, 3 when the
// period or month is closed, 4 without a series. Each step mends the previous cause to reach the
// next one.
TYPED_TEST(FuncionCon, HeaderRefusalsWriteNothing) {
    RegistroMaestro m;
    m.Serie = "A";
    EXPECT_EQ(GrabarAsientoContable(true, m), 1);
    EXPECT_EQ(m.TextoIncidencias, "No se ha indicado la fecha");
    m.Fecha = 20170105;
    EXPECT_EQ(GrabarAsientoContable(true, m), 2);
    m.Fecha = 20160115;
    EXPECT_EQ(GrabarAsientoContable(true, m), 3); // first period by code: "2016", January locked
    // The period found from the date stays in the header even though the posting was refused.
    // 2016B also contains the date and has January open, but comes later by code.
    EXPECT_EQ(m.Periodo, "2016");
    m.Periodo = "2016";
    m.Fecha = 20160601;
    m.Serie.clear();
    EXPECT_EQ(GrabarAsientoContable(true, m), 4);
    m.Serie = "A";
    // A simulated header passes the same checks and returns 0, yet neither it nor the line below
    // is stored.
    m.Simulacion = true;
    EXPECT_EQ(GrabarAsientoContable(true, m), 0);
    RegistroDetalle d;
    d.Periodo = "2016";
    d.Serie = "A";
    d.Documento = 1;
    d.Linea = 1;
    GrabarLineaAsiento(true, m, d);
    EXPECT_EQ(this->Filas(6), 0);
    EXPECT_EQ(this->Filas(7), 0);
    // The next number is still 1, so the refused and simulated attempts used none up.
    EXPECT_EQ(SiguienteDocumentoContable(true, "2016", "A"), 1);
}

TYPED_TEST(FuncionCon, AnalyticLinesRunOnAcrossTheDocument) {
    RegistroMaestro m;
    m.Periodo = "2016";
    m.Serie = "A";
    m.Fecha = 20160601;
    m.Documento = 3;
    RegistroDetalle d;
    d.Periodo = "2016";
    d.Serie = "A";
    d.Documento = 3;
    d.Debe = 150;
    // Amounts left at zero give no record: each line has two analytic amounts and one project
    // amount, so two lines leave 4 rows in table 25 and 2 in table 78.
    d.ImporteAnalitica[1] = 100;
    d.ImporteAnalitica[3] = 50;
    d.ImporteObras[2] = 7;
    for (int l : {1, 2}) {
        d.Linea = l;
        GrabarLineaAsiento(true, m, d);
    }
    // The count lives in the header and must go through both calls. Analytic rows are numbered
    // within the document, so starting again at 1 for the second line would repeat keys.
    EXPECT_EQ(m.LineasAnalitica, 4);
    EXPECT_EQ(this->Filas(25), 4);
    EXPECT_EQ(this->Filas(78), 2);
    EXPECT_EQ(GrabarAsientoContable(true, m), 0);
    // One more than the highest number in the series, not the first gap: numbers 1 and 2 are free.
    EXPECT_EQ(SiguienteDocumentoContable(true, "2016", "A"), 4);
    // Deleting removes the document with every line of it.
    EXPECT_FALSE(BorrarAsientoContable(true, "2016", "A", 3, false));
    for (int n : {6, 7, 25, 78})
        EXPECT_EQ(this->Filas(n), 0) << n;
}

TYPED_TEST(FuncionCon, AccountsAreCreatedWithTheirGroups) {
    // Supplies names for the groups created along the way. The name given for 11 and 4 is the one
    // found later in table 411 under key 4, the first digit of the account.
    InstalarNombresPlanCuentas([](int tipo, int n) {
        return tipo == 11 && n == 4 ? QString("Acreedores y deudores") : QString();
    });
    RegistroCuenta c;
    c.NCuenta = "43000001";
    c.Nombre = "Cliente";
    GrabarCuentaContable(true, true, c);
    EXPECT_EQ(this->Filas(411), 1);
    EXPECT_EQ(this->Filas(412), 1);
    EXPECT_EQ(this->Filas(413), 1);
    ASSERT_TRUE(BuscarClave1(411, 4));
    EXPECT_EQ(this->Leer(411, "NOM").toString(), "Acreedores y deudores");
    c.Nombre = "Otro";
    // With NoRegrabar an account that already exists keeps its data, so the new name is ignored
    // until the flag is cleared.
    c.NoRegrabar = true;
    GrabarCuentaContable(true, true, c);
    ASSERT_TRUE(BuscarClave1(415, "43000001"));
    EXPECT_EQ(this->Leer(415, "NOM").toString(), "Cliente");
    c.NoRegrabar = false;
    GrabarCuentaContable(true, true, c);
    ASSERT_TRUE(BuscarClave1(415, "43000001"));
    EXPECT_EQ(this->Leer(415, "NOM").toString(), "Otro");
    // The provider is global; an empty one keeps these names out of later tests.
    InstalarNombresPlanCuentas({});
}

// The return's two-line document, posted again over the same number.
TYPED_TEST(FuncionCon, AReturnIsPostedInTheAccountingProduct) {
    TAsientoModelo a = this->Asiento115();
    const TResultadoAsiento r = ContabilizarModelo("QBXCON", a);
    ASSERT_TRUE(r.Contabilizado) << r.Incidencia.toStdString();
    EXPECT_EQ(r.Documento, 1);
    ASSERT_TRUE(BuscarClave4(7, "2016", "AUT", 1, 1));
    EXPECT_EQ(this->Leer(7, "CTA").toString(), "47300000");
    EXPECT_DOUBLE_EQ(this->Leer(7, "DEB").toDouble(), 190.5);
    EXPECT_EQ(this->Leer(7, "CONTRA").toString(), "47510000");
    EXPECT_EQ(this->Leer(7, "FEC").toInt(), 20160630);
    ASSERT_TRUE(BuscarClave4(7, "2016", "AUT", 1, 2));
    EXPECT_DOUBLE_EQ(this->Leer(7, "HAB").toDouble(), 190.5);
    ASSERT_TRUE(BuscarClave3(6, "2016", "AUT", 1));
    EXPECT_EQ(this->Leer(6, "DES").toString(), "Modelo 115 Trimestre 2");
    EXPECT_EQ(this->Leer(6, "TIPINT").toInt(), 10);

    // The series and number of the earlier posting make this one replace it: still document 1, one
    // header and two lines rather than four, now with 20.
    a.SerieGrabada = "AUT";
    a.DocumentoGrabado = 1;
    a.Importe = 20;
    const TResultadoAsiento r2 = ContabilizarModelo("QBXCON", a);
    EXPECT_EQ(r2.Documento, 1);
    EXPECT_EQ(this->Filas(6), 1);
    EXPECT_EQ(this->Filas(7), 2);
    ASSERT_TRUE(BuscarClave3(6, "2016", "AUT", 1));
    EXPECT_DOUBLE_EQ(this->Leer(6, "DEB").toDouble(), 20);
}

// A refused header leaves no line behind.
TYPED_TEST(FuncionCon, ARefusedPostingLeavesNothing) {
    TAsientoModelo a = this->Asiento115();
    a.Periodo = 1; // 31 January: a locked month
    a.Mensual = true;
    const TResultadoAsiento r = ContabilizarModelo("QBXCON", a);
    EXPECT_FALSE(r.Contabilizado);
    EXPECT_EQ(r.Incidencia, "El periodo contable o el mes está cerrado");
    // Header and lines are counted apart, as lines without their header would be an incomplete
    // document.
    EXPECT_EQ(this->Filas(6), 0);
    EXPECT_EQ(this->Filas(7), 0);
}

// In this product the posting never runs.
TYPED_TEST(FuncionCon, NothingIsPostedInThisProduct) {
    EXPECT_FALSE(PostingActivo(this->entorno.app().FAplicacion));
    EXPECT_EQ(this->entorno.app().FAplicacion, "QBXIMP");
    // The entry is the one that posts in the accounting product, so the product code alone makes
    // the difference.
    const TResultadoAsiento r = ContabilizarModelo(this->entorno.app().FAplicacion, this->Asiento115());
    EXPECT_FALSE(r.Contabilizado);
    EXPECT_EQ(this->Filas(6), 0);
    EXPECT_EQ(this->Filas(7), 0);
    // Nor without a payment account in the accounting product.
    TAsientoModelo a = this->Asiento115();
    a.CuentaPago.clear();
    EXPECT_FALSE(ContabilizarModelo("QBXCON", a).Contabilizado);
}

TYPED_TEST(FuncionCon, TheParametersOfTheReturn) {
    // The values go in the order of the field names. The payment account comes from RES115 and the
    // retention account from RALREC; swapping them would reverse the entry.
    ASSERT_TRUE(ModificarRegistro(12, "1", "SERAUT,RALREC,RES115",
                                  J({"AUT", "47300000", "47510000"})));
    const TParametrosContables115 p = LeerParametrosContables115();
    EXPECT_EQ(p.SerieAutomatica, "AUT");
    EXPECT_EQ(p.CuentaRetenAlqui, "47300000");
    EXPECT_EQ(p.CuentaPago115, "47510000");
}

// Each check vetoes the save with its own notice.
TYPED_TEST(FuncionCon, SaveChecksInTheAccountingProduct) {
    TAsientoModelo a = this->Asiento115();
    QString periodo;
    EXPECT_FALSE(ComprobarGrabacionContable(a, &periodo).Veto());
    EXPECT_EQ(periodo, "2016"); // the first by start date and code

    // No stored period contains any 2017 date. The year is then set to 2015, which exists but is
    // closed.
    a.Ejercicio = 2017;
    EXPECT_EQ(ComprobarGrabacionContable(a, &periodo).Linea1,
              "No se ha creado ningún ejercicio contable en donde esté incluido el periodo");
    a.Ejercicio = 2015;
    EXPECT_EQ(ComprobarGrabacionContable(a, &periodo).Linea2,
              "No es posible realizar ninguna modificación");
    a.Ejercicio = 2016;
    a.Mensual = true;
    a.Periodo = 2;
    EXPECT_EQ(ComprobarGrabacionContable(a, &periodo).Linea1,
              "La modificación de datos del mes de Febrero está bloqueada");
    a.Mensual = false;
    // The lock includes its own date: the quarter ends on 30 June 2016, the very day stored, and
    // is refused. The third quarter ends on 30 September and passes.
    this->Alta(451, {"47300000"}, {"FEC"}, {20160630});
    EXPECT_EQ(ComprobarGrabacionContable(a, &periodo).Linea1,
              "La Subcuenta 47300000 está bloqueada hasta el 30/06/2016");
    a.Periodo = 3; // after the lock
    EXPECT_FALSE(ComprobarGrabacionContable(a, &periodo).Veto());
    a.SerieAutomatica.clear();
    EXPECT_EQ(ComprobarGrabacionContable(a, &periodo).Linea1,
              "No asignada serie para procesos automáticos en parámetros");
    // Restored so that the missing retention account is the one cause left for the next notice.
    a.SerieAutomatica = "AUT";
    a.CuentaRetencion.clear();
    EXPECT_EQ(ComprobarGrabacionContable(a, &periodo).Linea1,
              "No está asignada la subcuenta de retenciones de alquileres en parámetros");

    // Deleting a posted return checks the stored accounting period.
    a = this->Asiento115();
    a.SerieGrabada = "AUT";
    a.DocumentoGrabado = 1;
    // The row added to table 451 above is still there, so the fresh entry of the second quarter
    // meets the same lock.
    EXPECT_TRUE(ComprobarBorradoContable(a).Veto()); // account locked up to 30 June
    // The closed period is the notice given, although the account is still locked too.
    a.PeriodoContable = "2015";
    EXPECT_EQ(ComprobarBorradoContable(a).Linea1, "El periodo contable está cerrado");
    a.SerieGrabada.clear();
    // Without a stored series there is no document to delete, so not even the closed 2015 stops
    // it.
    EXPECT_FALSE(ComprobarBorradoContable(a).Veto()); // nothing posted
}

} // namespace
