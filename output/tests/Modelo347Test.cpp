/*
 * Drives the Modelo 347 generator from a filled master record to the finished text file and
 * compares the result with fixed columns, messages and a golden file. The usual path is Maestro,
 * AbrirFicheroModelo347, one GrabarRegistroDetalle347 per line and then GenerarFicheroModelo347.
 * The master record is the shared state: it gathers the totals and the error list and ends with
 * Listado telling whether the run succeeded. Tests about column layout skip the file and ask
 * LineaDetalle347 or RegistroTipo1Modelo347 for a single record as a string. The year of the
 * declaration selects the layout and the checks, so most expectations hold only for the years they
 * name.
 */
#include "output/Modelo347.h"

#include "AyudaModelo347.h"

#include <QFileInfo>

using namespace pruebas;

namespace {

class Modelo347 : public Informativas {
protected:
    RegistroMaestro347 Maestro(int ejercicio) {
        RegistroMaestro347 m;
        InicializarRegistroMaestro347(m);
        Declarante(m, "347", ejercicio);
        // Typed in lower case on purpose: the cover checked in PresentacionEnPapelConPortadaYKit
        // shows it as B12345674, so the generator has to raise the case.
        m.NIFRetenedor = "b12345674";
        m.TelefonoContacto = "91 555 12 34";
        m.Internet = true;
        return m;
    }

    // The declaration of the golden file: parties of every kind and two properties.
    void Declaracion2014(RegistroMaestro347& m) {
        // Opens the declaration itself, so a caller goes from Maestro straight to this method and
        // then generates, without opening again.
        AbrirFicheroModelo347(m);
        RegistroDetalle347 d = Parte("A58818501", "Hierros del Norte SA", 48, "A", 12345.67);
        // The quarters add up to the annual amount: 3000 + 3000 + 3345.67 + 3000 = 12345.67.
        d.ImporteTrimestre = {3000, 3000, 3345.67, 3000};
        GrabarRegistroDetalle347(m, d);

        d = Parte("", "Société Générale Øster", 99, "B", -1500);
        // Province 99 requires a country. This party has an empty N.I.F. but carries a country and
        // NIFIntra, and the golden test expects no error; the party "Extranjero" in
        // ComprobacionesDesde2012, which is given neither, is reported twice.
        d.Pais = "FR";
        d.ImporteTrimestre = {-1500, 0, 0, 0};
        d.NIFIntra = "FR12345678901";
        GrabarRegistroDetalle347(m, d);

        d = Parte("x1234567l", "Peña Ibáñez, José", 28, "B", 6000);
        d.Seguro = d.Local = true;
        d.Metalico = 6000;
        d.AnoMetalico = 2014;
        d.ImporteTrimestre = {1500, 1500, 1500, 1500};
        d.CriterioCaja = true;
        d.ImporteCaja = 6000;
        GrabarRegistroDetalle347(m, d);

        d = Parte("12345678Z", "Inmuebles Straße Œuvre SL", 8, "A", 250000);
        // The part from property sales has its own quarterly split, 100000 + 100000 = 200000,
        // beside the split of the whole amount, 100000 + 150000 = 250000. Leaving SujetasTrimestre
        // empty here would raise the error that ComprobacionesDesde2012 expects for its third
        // line.
        d.SujetasIVA = 200000;
        d.ImporteTrimestre = {100000, 0, 150000, 0};
        d.SujetasTrimestre = {100000, 0, 100000, 0};
        d.SujetoPasivo = d.Aduanero = true;
        GrabarRegistroDetalle347(m, d);

        d = Parte("12345678Z", "Arrendamientos Çelik", 28, "", 9600);
        // This flag turns the record into a property line: it is counted in TotalInmuebles instead
        // of TotalPersonas and written with another column layout. The same N.I.F. may therefore
        // appear once as a party and once as a property.
        d.TipoInmueble = true;
        d.Situacion = 1;
        InmuebleAlcala(d);
        d.Puerta = "b";
        GrabarRegistroDetalle347(m, d);

        d = Parte("B26123456", "Talleres Rioja SL", 26, "", 4800.5);
        d.TipoInmueble = true;
        d.Situacion = 3;
        InmuebleLogrono(d, "de la Paz,  1/2");
        GrabarRegistroDetalle347(m, d);
    }
};

TEST_F(Modelo347, Ano2014ComoPatron) {
    RegistroMaestro347 m = Maestro(2014);
    Declaracion2014(m);
    // The totals are kept up to date while the lines are recorded, so they can be read before the
    // file is generated: four lines without TipoInmueble and two with it.
    EXPECT_EQ(m.TotalPersonas, 4);
    EXPECT_EQ(m.TotalInmuebles, 2);
    GenerarFicheroModelo347(m);
    EXPECT_TRUE(m.Listado) << ListaErrores(m.NumeroErrores, {}).size() << " "
                           << m.Errores[0].toStdString();
    EXPECT_EQ(m.NumeroErrores, 0);
    EsperarComoPatron(Fichero(m), "modelo347_2014.txt");
    // The working folder of the run is private and the detail file is gone.
    EXPECT_FALSE(QFileInfo::exists(m.Fichero->RutaDetalle()));
    EXPECT_TRUE(m.Fichero->Carpeta().startsWith(Trabajo()));
}

TEST_F(Modelo347, LosTotalesDelTipo1SonLaSumaDeLasLineas) {
    RegistroMaestro347 m = Maestro(2014);
    Declaracion2014(m);
    GenerarFicheroModelo347(m);
    const QStringList lineas = Lineas(Fichero(m));
    // One type 1 record, four party lines and two property lines.
    ASSERT_EQ(lineas.size(), 7);
    int personas = 0, inmuebles = 0;
    double operaciones = 0, arrenda = 0;
    for (const QString& l : lineas.mid(1)) {
        ASSERT_EQ(l.size(), 500);
        // Position 76 tells the two kinds of detail line apart: "D" on a party line, something
        // else on a property line.
        if (l[75] == u'D') {
            ++personas;
            // Sign and 15 digits from position 83. The four parties give 12345.67 - 1500 + 6000 +
            // 250000 = 266845.67, so the negative one must be subtracted.
            operaciones += LeerImporte(l.mid(82, 16));
        } else {
            ++inmuebles;
            // Reads positions 100-114, the digits after the sign column of the 2014 layout. That
            // is enough here because both rents are positive: 9600 + 4800.50 = 14400.50.
            arrenda += LeerImporte(l.mid(99, 15));
        }
    }
    const QString t1 = lineas[0];
    ASSERT_EQ(t1.size(), 500);
    // The four totals follow each other without gaps: 9 digits of count and 16 characters of
    // amount for the parties, then the same again for the properties, covering positions 136 to
    // 185.
    EXPECT_EQ(t1.mid(135, 9).toInt(), personas);
    EXPECT_DOUBLE_EQ(LeerImporte(t1.mid(144, 16)), operaciones);
    EXPECT_EQ(t1.mid(160, 9).toInt(), inmuebles);
    EXPECT_DOUBLE_EQ(LeerImporte(t1.mid(169, 16)), arrenda);

    // Negative totals keep their sign.
    RegistroMaestro347 n = Maestro(2014);
    // A name of its own keeps this second declaration apart from the file the first one has just
    // written.
    n.NombreFichero = "negativo.347";
    AbrirFicheroModelo347(n);
    RegistroDetalle347 d = Parte("A58818501", "Abono", 28, "A", -1234.56);
    d.ImporteTrimestre = {-1234.56, 0, 0, 0};
    GrabarRegistroDetalle347(n, d);
    GenerarFicheroModelo347(n);
    const QString t = Lineas(Fichero(n))[0];
    // The amount is held in cents: -1234.56 becomes 123456, padded with zeros to 15 digits, with
    // "N" in the sign column in front.
    EXPECT_EQ(t.mid(144, 16), "N000000000123456");
    EXPECT_DOUBLE_EQ(n.TotalOperaciones, -1234.56);
}

TEST_F(Modelo347, SinLineasSoloElTipo1) {
    // A declaration without lines is valid: it is generated with no error and its totals are
    // zeros, not blanks.
    RegistroMaestro347 m = Maestro(2013);
    AbrirFicheroModelo347(m);
    GenerarFicheroModelo347(m);
    EXPECT_TRUE(m.Listado);
    const QStringList lineas = Lineas(Fichero(m));
    ASSERT_EQ(lineas.size(), 1);
    // In 2013 the two amounts differ in shape: the one for operations has a blank sign before its
    // 15 digits, while the one for rents starts directly with its digits and is followed by a
    // blank. 9 + 16 + 9 + 15 + 1 = 50 characters.
    EXPECT_EQ(lineas[0].mid(135, 50),
              QString("000000000") + " 000000000000000" + "000000000" + "000000000000000" + " ");
}

// A substitutive or complementary declaration without the number of the
// one it follows is refused: no file, the error said.
TEST_F(Modelo347, SustitutivaSinDeclaracionAnteriorNoSeGenera) {
    const struct {
        bool complementaria, sustitutiva;
        const char* anterior;
        const char* error; // nullptr: written
    } casos[] = {
        {false, true, "", "Falta Número de Declaración anterior en Declaración Complementaria o Sustitutiva"},
        {true, false, "  ", "Falta Número de Declaración anterior en Declaración Complementaria o Sustitutiva"},
        {false, true, "3490000000001", "Número de Declaración anterior incorrecto"},
        {false, true, "3470000000001", nullptr},
    };
    for (const auto& c : casos) {
        RegistroMaestro347 m = Maestro(2014);
        m.Complementaria = c.complementaria;
        m.Sustitutiva = c.sustitutiva;
        m.Anterior = QString::fromLatin1(c.anterior);
        // The cases share the same master data, so a file left by an earlier one has to go first
        // or the check that no file exists would say nothing about this case.
        QFile::remove(Fichero(m));
        AbrirFicheroModelo347(m);
        GenerarFicheroModelo347(m);
        if (!c.error) {
            EXPECT_TRUE(m.Listado) << c.anterior;
            // The accepted number is written at positions 123-135. value(0) gives an empty string
            // when there is no line, so a missing record shows up as a failed comparison instead
            // of an index out of range.
            EXPECT_EQ(Lineas(Fichero(m)).value(0).mid(122, 13), "3470000000001");
            continue;
        }
        EXPECT_FALSE(m.Listado) << c.anterior;
        // Stops before Errores[0] is compared if nothing was reported. Further errors are
        // tolerated; only the first one is fixed.
        ASSERT_GE(m.NumeroErrores, 1) << c.anterior;
        EXPECT_EQ(m.Errores[0], QString::fromUtf8(c.error));
        EXPECT_FALSE(QFileInfo::exists(Fichero(m))) << c.anterior;
    }
}

// Follows the same party line through three layouts. The length falls from 500 to 250 characters
// in 2007, and the amount of 1500 (150000 cents) gains a separate sign column in 2012, which is
// why that case expects one character more.
TEST_F(Modelo347, DisenosAnteriores) {
    struct Caso {
        int ejercicio;
        int largo;
        int posPais; // 0-based
        const char* pais;
        const char* importe; // from position 83
    } casos[] = {
        {2012, 500, 78, "  ", " 000000000150000"}, // province 28: no country
        {2010, 500, 78, "FR", "000000000150000"},
        {2007, 250, 78, "FR ", "000000000150000"},
    };
    for (const auto& c : casos) {
        RegistroMaestro347 m = Maestro(c.ejercicio);
        RegistroDetalle347 d = Parte("A58818501", "Uno", 28, "A", 1500);
        // Lower case again: the layouts that print the country expect "FR". For 2012 it must be
        // dropped, because province 28 is a Spanish one.
        d.Pais = "fr";
        d.ImporteTrimestre = {1500, 0, 0, 0};
        QStringList errores;
        // The line is built from the two records alone, with no file opened before; problems go to
        // the list, which may also be null, as in the calls further down.
        const QString l = LineaDetalle347(m, d, &errores);
        EXPECT_TRUE(errores.isEmpty()) << c.ejercicio << errores.join("/").toStdString();
        ASSERT_EQ(l.size(), c.largo) << c.ejercicio;
        EXPECT_EQ(l.mid(c.posPais, QString(c.pais).size()), c.pais) << c.ejercicio;
        EXPECT_EQ(l.mid(82, QString(c.importe).size()), c.importe) << c.ejercicio;
        EXPECT_EQ(RegistroTipo1Modelo347(m, nullptr).size(), c.largo) << c.ejercicio;
    }
    // Before 2008: the old declaration number and support by the flag.
    RegistroMaestro347 m = Maestro(2007);
    m.Internet = false;
    m.Complementaria = true;
    const QString t1 = RegistroTipo1Modelo347(m, nullptr);
    EXPECT_EQ(t1.mid(57, 1), "P");
    // 13 digits of the old number, two blanks and 13 zeros make up the 28 characters; the blanks
    // are expected even with Complementaria set.
    EXPECT_EQ(t1.mid(107, 28), "3480000000000  0000000000000");
    // Before 2004 the country is a number of three digits.
    RegistroMaestro347 v = Maestro(2003);
    RegistroDetalle347 d = Parte("A58818501", "Uno", 99, "A", 10);
    d.Pais = "36";
    // "36" is padded on the left with a zero to fill the three positions.
    EXPECT_EQ(LineaDetalle347(v, d, nullptr).mid(78, 3), "036");
    // A property line of 2013 with the designs from 2008; one before 2008.
    d.TipoInmueble = true;
    d.Catastral = "9872023VH5797S0001WX";
    RegistroMaestro347 w = Maestro(2013);
    // The reference begins at position 116 here and at 115 in the older layout, because from 2008
    // the situation of the property takes position 115 in front of it.
    EXPECT_EQ(LineaDetalle347(w, d, nullptr).mid(115, 20), "9872023VH5797S0001WX");
    EXPECT_EQ(LineaDetalle347(v, d, nullptr).mid(114, 20), "9872023VH5797S0001WX");
}

// The rent of a property line from 2014 is a signed field of 16 at 99-114,
// its sign at 99 (a refund typed "N" there); before 2014 the field of 15 at
// 100-114 holds its sign "0" / "N" at 100.
TEST_F(Modelo347, ImporteConSignoDeLaLineaDeInmueble) {
    struct Caso {
        int ejercicio;
        double importe;
        int desde; // 1-based position where the field begins
        const char* campo;
    } casos[] = {
        {2014, -9600, 99, "N000000000960000"},
        {2016, -0.5, 99, "N000000000000050"},
        {2014, 9600, 99, " 000000000960000"},
        {2013, -9600, 100, "N00000000960000"},
        {2013, 9600, 100, "000000000960000"},
    };
    for (const auto& c : casos) {
        RegistroMaestro347 m = Maestro(c.ejercicio);
        RegistroDetalle347 d = Parte("12345678Z", "Arrendamientos", 28, "", c.importe);
        d.TipoInmueble = true;
        d.Situacion = 1;
        InmuebleAlcala(d);
        QStringList errores;
        const QString l = LineaDetalle347(m, d, &errores);
        EXPECT_TRUE(errores.isEmpty()) << c.ejercicio << errores.join("/").toStdString();
        ASSERT_EQ(l.size(), 500);
        // The blank stretch begins at position 77 and ends just before the amount: 22 characters
        // when the field starts at 99, 23 when it starts at 100. A sign written one column off
        // would be caught here.
        EXPECT_EQ(l.mid(76, c.desde - 77), QString(c.desde - 77, u' ')) << c.ejercicio;
        // Both layouts end the amount at position 114, so the width follows from the start: 115 -
        // 99 = 16 or 115 - 100 = 15.
        EXPECT_EQ(l.mid(c.desde - 1, 115 - c.desde), c.campo) << c.ejercicio << " " << c.importe;
        EXPECT_EQ(l.mid(114, 1), "1") << c.ejercicio; // the situation follows
    }
}

// The numbers in the remarks stand for the different checks. Checks on a line run when the line is
// recorded; those on the master record run when the file is generated, so the missing telephone
// comes last although it was cleared first.
TEST_F(Modelo347, ComprobacionesDesde2012) {
    RegistroMaestro347 m = Maestro(2012);
    m.TelefonoContacto.clear();
    AbrirFicheroModelo347(m);
    GrabarRegistroDetalle347(m, Parte("", "Sin NIF", 0, "A", 100)); // 1, 2, 4
    // The amount is zero, so no quarterly breakdown is asked for and only the N.I.F. and the
    // country are missing.
    RegistroDetalle347 d = Parte("", "Extranjero", 99, "B", 0);     // 3 (and 1)
    GrabarRegistroDetalle347(m, d);
    d = Parte("A58818501", "Inmuebles", 28, "A", 0);
    d.SujetasIVA = 10; // 5
    GrabarRegistroDetalle347(m, d);
    d = Parte("A58818501", "Local", 28, "", 500);
    d.TipoInmueble = true;
    d.Situacion = 2; // 6
    GrabarRegistroDetalle347(m, d);
    // The same record, still without a cadastral reference, must add no error once the situation
    // is 3.
    d.Situacion = 3; // no cadastral reference needed
    GrabarRegistroDetalle347(m, d);
    GenerarFicheroModelo347(m);
    EXPECT_FALSE(m.Listado);
    const QStringList esperado = {
        U("N.I.F. del perceptor obligatorio"),
        U("Código de Provincia obligatorio"),
        U("Desglose trimestral del importe de las operaciones obligatorio"),
        U("N.I.F. del perceptor obligatorio"),
        U("País obligatorio con provincia 99"),
        U("Desglose trimestral de las transmisiones de inmuebles obligatorio"),
        U("Referencia catastral obligatoria"),
        U("Teléfono de contacto sin contenido"),
    };
    ASSERT_EQ(m.NumeroErrores, esperado.size());
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(m.Errores[i], esperado[i]) << i;
    // The error arrays run in parallel: one index gives the message, the party, its key and its
    // N.I.F. Entries 0-2 belong to "Sin NIF", 3-4 to "Extranjero", 5 to "Inmuebles" and 6 to
    // "Local".
    EXPECT_EQ(m.NombreErrores[4], "Extranjero");
    EXPECT_EQ(m.ClaveErrores[4], "B");
    EXPECT_EQ(m.NIFErrores[5], "A58818501");
    // The checks never stop the file.
    EXPECT_EQ(Lineas(Fichero(m)).size(), 6);

    // A community of owners needs no quarterly breakdown; before 2012 nothing is checked.
    for (int ejercicio : {2012, 2011}) {
        RegistroMaestro347 c = Maestro(ejercicio);
        // The exemption is set only for 2012, so in 2011 the missing quarters must pass because of
        // the year alone.
        c.ComPropietarios = ejercicio == 2012;
        AbrirFicheroModelo347(c);
        GrabarRegistroDetalle347(c, Parte("A58818501", "Uno", 28, "A", 100));
        QStringList errores;
        EXPECT_EQ(c.NumeroErrores, 0) << ejercicio;
    }
}

TEST_F(Modelo347, ListaDeErroresConCapacidadDeCien) {
    RegistroMaestro347 m = Maestro(2014);
    AbrirFicheroModelo347(m);
    // Each line breaks exactly one rule, the province; with an amount of zero no quarterly
    // breakdown is demanded. That makes 120 errors for 100 places.
    for (int i = 0; i < 120; ++i)
        GrabarRegistroDetalle347(m,
                                 Parte("A58818501", qPrintable(QString("P%1").arg(i)), 0, "A", 0));
    EXPECT_EQ(m.NumeroErrores, 100);
    // Once the list is full, each new error replaces the last entry: index 98 still holds P98,
    // while index 99 has been overwritten up to P119.
    EXPECT_EQ(m.NombreErrores[99], "P119");
    EXPECT_EQ(m.NombreErrores[98], "P98");
}

TEST_F(Modelo347, ValoresExtremos) {
    // Amounts at the limit fit; one cent more is an error naming the party
    // and the field, and no file is written.
    RegistroMaestro347 m = Maestro(2014);
    AbrirFicheroModelo347(m);
    // 13 whole digits and 2 decimals are exactly the 15 digits that the field has beside its sign.
    RegistroDetalle347 d = Parte("A58818501", "Limite", 28, "A", 9999999999999.99);
    d.ImporteTrimestre = {9999999999999.99, 0, 0, 0};
    GrabarRegistroDetalle347(m, d);
    EXPECT_EQ(m.NumeroErrores, 0) << m.Errores[0].toStdString();
    d = Parte("B26123456", "Excesivo SL", 28, "A", -10000000000000.0);
    // One quarter with a value is enough to avoid the breakdown error, and the quarters are not
    // compared with the total; without it the count below would not be one.
    d.ImporteTrimestre = {-1, 0, 0, 0};
    GrabarRegistroDetalle347(m, d);
    ASSERT_EQ(m.NumeroErrores, 1);
    // The message numbers the line by its order of recording, names the party and shows the amount
    // in Spanish format, so the user can find it.
    EXPECT_EQ(m.Errores[0], U("Línea 2 (B26123456 Excesivo SL): El valor del importe de las "
                              "operaciones (-10.000.000.000.000,00) no cabe en las 16 "
                              "posiciones de su campo"));
    EXPECT_EQ(m.NIFErrores[0], "B26123456");
    GenerarFicheroModelo347(m);
    EXPECT_FALSE(m.Listado);
    EXPECT_FALSE(QFileInfo::exists(Fichero(m)));

    // A tax id longer than its field is never cut.
    RegistroMaestro347 n = Maestro(2014);
    AbrirFicheroModelo347(n);
    GrabarRegistroDetalle347(n, Parte("X1234567L-extra", "Largo", 28, "A", 0));
    ASSERT_EQ(n.NumeroErrores, 1);
    EXPECT_TRUE(n.Errores[0].contains("el N.I.F.")) << n.Errores[0].toStdString();
    GenerarFicheroModelo347(n);
    EXPECT_FALSE(QFileInfo::exists(Fichero(n)));

    // A total over its field too (type-1 record).
    RegistroMaestro347 t = Maestro(2013);
    AbrirFicheroModelo347(t);
    d = Parte("A58818501", "Grande", 28, "A", 9999999999999.99);
    d.ImporteTrimestre = {1, 0, 0, 0};
    // Each line fits on its own, but two of them add up to 19999999999999.98, which needs 16
    // digits. The error can therefore appear only when the type 1 record is written.
    GrabarRegistroDetalle347(t, d);
    GrabarRegistroDetalle347(t, d);
    GenerarFicheroModelo347(t);
    ASSERT_GE(t.NumeroErrores, 1);
    EXPECT_TRUE(t.Errores[0].contains("el importe total de las operaciones"))
        << t.Errores[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(Fichero(t)));
}

TEST_F(Modelo347, PresentacionEnPapelConPortadaYKit) {
    KitFalso("347", 2010, "bien");
    RegistroMaestro347 m = Maestro(2010);
    // On paper in 2010 the data goes to M347.TXT in the run's folder and the kit turns it into a
    // PDF; the usual output file must not appear.
    m.Internet = false;
    m.HojaAdicional = true;
    // Becomes part of the name of the PDF, P3.PDF.
    m.NumeroImpresion = 3;
    m.Administracion = 28079;
    m.FechaEmision = 20110120;
    m.NombreFirmante = U("José Muñoz");
    m.CargoFirmante = "Administrador";
    AbrirFicheroModelo347(m);
    RegistroDetalle347 d = Parte("A58818501", "Uno", 28, "A", 100);
    GrabarRegistroDetalle347(m, d);
    GenerarFicheroModelo347(m);
    EXPECT_TRUE(m.Listado) << m.Errores[0].toStdString();
    // The printed presentation goes to the intermediate file of the run.
    EXPECT_FALSE(QFileInfo::exists(Fichero(m)));
    EXPECT_EQ(m.RutaGenerada, m.Fichero->Ruta("M347.TXT"));
    const QStringList args = ArgumentosKit();
    ASSERT_EQ(args.size(), 5);
    EXPECT_EQ(args[0], "/E:" + m.Fichero->Ruta("M347.TXT"));
    EXPECT_EQ(args[1], "/R:" + m.Fichero->Ruta("E"));
    EXPECT_EQ(args[2], "/P:" + m.Fichero->Ruta("P3.PDF"));
    EXPECT_EQ(args[3], "/C:S");
    EXPECT_EQ(args[4], "/A:" + m.Fichero->Ruta("CAR347.TXT"));
    EXPECT_TRUE(QFileInfo::exists(m.Fichero->Ruta("P3.PDF")));
    // The fake kit notes the folder it was started from, which must be the kit's own folder for
    // that year.
    EXPECT_EQ(QString::fromLocal8Bit(LeerBytes(RegistroKit() + ".carpeta")).trimmed(),
              CarpetaKitAEAT("347", 2010));
    // The short cover of the designs from 2008.
    const QStringList portada = Lineas(m.Fichero->Ruta("CAR347.TXT"));
    ASSERT_EQ(portada.size(), 1);
    // Names are written in capitals without accents, but the Ñ stays. The fixed widths are 17 + 8
    // + 30 + 25 + 20 = 100 characters, so a short name must be padded or the later fields would
    // shift.
    EXPECT_EQ(portada[0], "13472010B1234567420110120" + U("JOSE MUÑOZ").leftJustified(30) +
                              QString("ADMINISTRADOR").leftJustified(25) + QString(20, ' '));
}

TEST_F(Modelo347, ErroresDelKitBorranElFicheroElectronico) {
    // With "errores" the fake kit reports two problems, and these must reach the error list of the
    // master record in the same order.
    KitFalso("347", 2011, "errores");
    RegistroMaestro347 m = Maestro(2011);
    AbrirFicheroModelo347(m);
    GrabarRegistroDetalle347(m, Parte("A58818501", "Uno", 28, "A", 100));
    GenerarFicheroModelo347(m);
    EXPECT_FALSE(m.Listado);
    ASSERT_EQ(m.NumeroErrores, 2);
    EXPECT_EQ(m.Errores[0], "Registro 2: NIF del perceptor incorrecto");
    EXPECT_EQ(m.Errores[1], U("Línea 3: código de provincia"));
    // A file refused by the kit must not stay behind where it could be presented.
    EXPECT_FALSE(QFileInfo::exists(Fichero(m)));
    const QStringList args = ArgumentosKit();
    ASSERT_EQ(args.size(), 3);
    // The electronic route passes three arguments, with /V:S to validate, where the printed one
    // passes five.
    EXPECT_EQ(args[1], "/V:S");
}

// From 2012 the paper route differs from 2010: the ordinary file is written together with the
// cover, and the absence of the kit's log proves that it was not started.
TEST_F(Modelo347, Desde2012NoSeEjecutaElKitYLaPortadaSeEscribe) {
    RegistroMaestro347 m = Maestro(2012);
    m.Internet = false;
    AbrirFicheroModelo347(m);
    GenerarFicheroModelo347(m);
    EXPECT_TRUE(m.Listado);
    EXPECT_TRUE(QFileInfo::exists(Fichero(m)));
    EXPECT_TRUE(QFileInfo::exists(m.Fichero->Ruta("CAR347.TXT")));
    EXPECT_FALSE(QFileInfo::exists(RegistroKit()));
}

} // namespace
