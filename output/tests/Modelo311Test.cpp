/*
 * Checks the return 311 line, its presentation file and the work file passed to the agency module.
 * Layout depends on year and process: a listing before 2008 has two payment marks and 1204
 * characters, while the other combinations tested have one payment digit and 1203. Records start
 * from Base, which is set for tpInternet, and tests change the process when they want the line
 * alone or the module. Results are read from LineaModelo, the files on disk and the arguments the
 * fake module received.
 */
#include "output/Modelo311.h"

#include "AyudaIVA.h"

#include <QFileInfo>

using namespace pruebas;

namespace {

class Modelo311 : public FicherosAEAT {
protected:
    QString Fichero(const RegistroModelo311& r) const { return r.RutaInternet + r.NombreFichero; }

    // Takes a year and no period, and fills the record field by field after
    // InicializarRegistroModelo311, which has to come first so that it does not overwrite these
    // values.
    RegistroModelo311 Base(int ejercicio) {
        RegistroModelo311 r;
        InicializarRegistroModelo311(r);
        r.TipodeProceso = tpInternet;
        r.RutaInternet = Salida();
        r.NombreFichero = "3_311_" + QString::number(ejercicio) + ".311";
        r.Ejercicio = ejercicio;
        r.Administracion = 26011;
        r.NIF = "b26123456";
        r.Letras = "inmo";
        r.RazonSocial = QString::fromUtf8("Frutas  Peña, S.L.");
        r.TipoVia = "cl";
        r.Domicilio = "Calle Mayor";
        r.Numero = "5";
        r.Piso = "2";
        r.Puerta = "b";
        r.CodigoPostal = 26001;
        r.Poblacion = QString::fromUtf8("Logroño");
        r.Provincia = "La Rioja";
        r.Telefono = "941555123";
        r.CCC = "2100-0418-45-0200051332";
        r.Epigrafes = {"", "6151", "6472", "", "9999"}; // the fourth is not written
        r.Actividades = {"", "Comercio al por menor de frutas",
                         QString::fromUtf8("Bar de categoría especial"), ""};
        // The quotas that are written add up to the total: 1200.5 + 300 + 450.25 = 1950.75, the
        // value of box 16 and of AIngresar.
        r.Cuotas = {0, 1200.5, 300, 0, 777, 450.25, 0, 0}; // quota 4 is not written
        r.Casillas[1] = 1500.75;
        r.Casillas[10] = -20;
        r.Casillas[16] = 1950.75;
        r.AIngresar = 1950.75;
        r.Justificante = "3110000000001"; // not complementary: not written
        r.PersonaContacto = QString::fromUtf8("Iñaki Güell");
        r.TelefonoContacto = "941 123 456";
        r.Localidad = QString::fromUtf8("Logroño");
        r.FechaEmision = 20110125;
        return r;
    }
};

TEST_F(Modelo311, LineaDesde2008) {
    RegistroModelo311 r = Base(2010);
    r.TipodeIngreso = tiDomiciliacion;
    GenerarFicheroModelo311(r);
    EXPECT_TRUE(r.Listado) << ListaErrores(r).join(" / ").toStdString();
    EsperarComoPatron(Fichero(r), "modelo311_2008_2013.txt");
    EXPECT_EQ(r.LineaModelo.size(), 1203);
}

// Before 2008 the presentation file ends in one CR LF (no stray carriage
// return before it), and the work file of the agency module has the two
// payment marks.
TEST_F(Modelo311, Anterior2008FicheroYModulo) {
    RegistroModelo311 r = Base(2007);
    r.TipodeIngreso = tiCuenta;
    GenerarFicheroModelo311(r);
    EXPECT_TRUE(r.Listado) << ListaErrores(r).join(" / ").toStdString();
    EsperarComoPatron(Fichero(r), "modelo311_2007.txt");
    const QByteArray escrito = LeerBytes(Fichero(r));
    // Counting the carriage returns over the whole file catches a stray one anywhere, which
    // looking at the ending alone would miss. The 2011 before the line end is the year of
    // FechaEmision.
    EXPECT_EQ(escrito.count('\r'), 1);
    EXPECT_TRUE(escrito.endsWith("2011\r\n"));

    // The fake module must be in place before generating, since tpListado hands its work file to
    // the module and the test later reads the arguments it was given.
    ModuloFalso("bien");
    RegistroModelo311 l = Base(2007);
    l.TipodeProceso = tpListado;
    // A name of its own, because the first half of the test has already written 3_311_2007.311 and
    // the check that no presentation file appears would find that one.
    l.NombreFichero = "listado.311";
    l.TipodeIngreso = tiCuenta;
    l.HojaAdicional = true;
    GenerarFicheroModelo311(l);
    EXPECT_TRUE(l.Listado) << ListaErrores(l).join(" / ").toStdString();
    EsperarComoPatron(Trabajo() + "/MOD.TXT", "modelo311_2007_MOD.txt");
    EXPECT_EQ(l.LineaModelo.size(), 1204);
    EXPECT_EQ(l.LineaModelo.mid(1200, 4), "2011");
    EXPECT_FALSE(QFileInfo::exists(Fichero(l)));
    const QStringList args = ArgumentosRecibidos();
    // Stops the test here if the count differs, so that args[2] below is never read out of range.
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args[2], "/C:S");
}

TEST_F(Modelo311, TipoDeDeclaracionYPago) {
    // For a listing before 2008, pago is a pair of marks: " X" for tiCuenta, "X " for the other
    // two ways of paying, blanks when nothing is due. Otherwise its first character is the payment
    // digit and the second is the leading zero of the amount that follows. In the cases of 2006
    // the type stays blank unless there is no activity.
    struct Caso {
        int ejercicio;
        TiposdeProceso proceso;
        bool sinActividad;
        double aIngresar;
        TiposdeIngreso ingreso;
        char tipo;
        const char* pago; // 650-651
        bool cuenta;      // the account after the amount
    } casos[] = {
        {2006, tpInternet, false, 100, tiEfectivo, ' ', "10", false},
        {2006, tpInternet, true, 0, tiEfectivo, 'N', "00", false},
        {2007, tpInternet, false, 100, tiEfectivo, 'I', "10", false},
        {2007, tpLinea, false, 100, tiDomiciliacion, 'U', "30", true},
        {2007, tpListado, false, 100, tiCuenta, 'I', " X", true},
        {2007, tpListado, false, 100, tiEfectivo, 'I', "X ", false},
        {2007, tpListado, false, 100, tiDomiciliacion, 'U', "X ", false},
        {2007, tpListado, false, 0, tiCuenta, ' ', "  ", false},
        {2012, tpListado, false, 0, tiCuenta, ' ', "00", false},
        {2012, tpInternet, false, 5, tiCuenta, 'I', "20", true},
    };
    for (const auto& c : casos) {
        RegistroModelo311 r = Base(c.ejercicio);
        r.TipodeProceso = tpLinea;
        r.SinActividad = c.sinActividad;
        r.AIngresar = c.aIngresar;
        r.TipodeIngreso = c.ingreso;
        const RegistroModelo311 copia = [&] {
            RegistroModelo311 k = r;
            k.TipodeProceso = c.proceso;
            return k;
        }();
        // Calling LineaModelo311 directly lets the table cover tpInternet and tpListado while
        // checking nothing but the returned text.
        const QString l = LineaModelo311(copia, nullptr);
        EXPECT_EQ(l.at(6), QChar(c.tipo)) << c.ejercicio << " " << c.proceso;
        EXPECT_EQ(l.mid(649, 2), QString(c.pago)) << c.ejercicio << " " << c.proceso;
        const bool marcas = c.ejercicio < 2008 && c.proceso == tpListado;
        // With a payment digit at offset 649, the 13-character amount fills 650 to 662 and the
        // account starts at 663. The second mark of the older listing pushes both along by one,
        // which also explains 1204 against 1203.
        const int cuenta = marcas ? 664 : 663;
        EXPECT_EQ(l.mid(cuenta, 20), c.cuenta ? QString("21000418450200051332") : QString(20, ' '))
            << c.ejercicio << " " << c.proceso;
        EXPECT_EQ(l.size(), marcas ? 1204 : 1203);
        // The line end belongs to the written file, so the line itself must come back without it.
        EXPECT_FALSE(l.contains(u'\r'));
    }
}

TEST_F(Modelo311, DevolucionYComprobacionBancaria) {
    RegistroModelo311 r = Base(2012);
    r.AIngresar = 0;
    r.ADevolver = 75.5;
    r.TipodeProceso = tpLinea;
    GenerarFicheroModelo311(r);
    // The refund takes 13 characters from offset 616, 75.5 becoming 7550 cents, and its account
    // the next 20. That ends at 649, where the payment digit begins.
    EXPECT_EQ(r.LineaModelo.mid(616, 33), "0000000007550" + QString("21000418450200051332"));
    EXPECT_TRUE(r.Listado);

    RegistroModelo311 s = Base(2012);
    s.TipodeIngreso = tiDomiciliacion;
    // AIngresar keeps its 1950.75 from Base, so there is an amount to charge and no account. The
    // error is reported but does not hold back the file.
    s.CCC.clear();
    GenerarFicheroModelo311(s);
    EXPECT_EQ(ListaErrores(s),
              QStringList{"No se han indicado los datos bancarios de la empresa (C.C.C.)"});
    EXPECT_TRUE(QFileInfo::exists(Fichero(s)));
}

// Zero, negative, the largest amount a box holds and one cent more.
TEST_F(Modelo311, ImportesExtremos) {
    ComprobarImportesDe13(
        [&](double valor) {
            // Base supplies valid data for the other fields, so an error can be put down to box
            // 16, whose 13 characters start at offset 590.
            RegistroModelo311 r = Base(2012);
            r.Casillas[16] = valor;
            GenerarFicheroModelo311(r);
            return r;
        },
        590, 1203, "la casilla 16");
}

} // namespace
