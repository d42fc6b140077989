/*
 * Tests the 190 withholding return: the complete file for 2016, the totals of its first record,
 * and the columns that change with the year, the key or the Vizcaya variant. The fixture supplies
 * a master and a basic payee, and a shared set of six payees feeds both the pattern test and the
 * totals test. Tests that need a file open it, record payees if they have any, and generate last;
 * the others call the line functions directly. The final tests use a fake kit to check when it
 * runs and how its errors reach the master.
 */
#include "output/Modelo190.h"

#include "AyudaInformativas.h"

#include <QFileInfo>

using namespace pruebas;

namespace {

class Modelo190 : public Informativas {
protected:
    RegistroMaestro190 Maestro(int ejercicio) {
        RegistroMaestro190 m;
        InicializarRegistroMaestro190(m);
        Declarante(m, "190", ejercicio);
        m.NIFRetenedor = "B12345674";
        m.Internet = true;
        return m;
    }
    static RegistroDetalle190 Perceptor(const char* nif, const char* nombre, int provincia,
                                        const char* clave, int subclave, double dinero,
                                        double retencion) {
        RegistroDetalle190 d;
        InicializarRegistroDetalle190(d);
        d.NIFPerceptor = nif;
        d.Nombre = U(nombre);
        d.Provincia = provincia;
        d.Clave = clave;
        d.Subclave = subclave;
        d.PercepcionDinero = dinero;
        d.RetencionDinero = retencion;
        return d;
    }

    // Keys A, B with subkeys 01 and 03, C, G and L: every form of the
    // children counted whole, kind payments, a NIE written in ten characters
    // and a negative line.
    void Declaracion2016(RegistroMaestro190& m) {
        // Opens the file and records the six payees, but leaves generation to the caller, which
        // must not open the file again.
        AbrirFicheroModelo190(m);
        RegistroDetalle190 d =
            Perceptor("12345678Z", "Muñoz Pérez, Ana", 28, "A", 0, 32000.5, 5120.08);
        d.ValoracionEspecie = 1200;
        d.EfectuadosEspecie = 228;
        d.AnoNacimiento = 1980;
        d.SituacionFamiliar = 2;
        d.TipoRelacion = 1;
        d.Movilidad2014 = true;
        d.Reducciones = 2000;
        d.Gastos = 1850.25;
        d.HijosMenores32003 = 1;
        d.HijosMenores3Ent = 1;
        d.RestoHijos = 1;
        d.ComputoEnteroHijo1 = true;
        d.Vivienda = true;
        GrabarRegistroDetalle190(m, d);

        // This NIE has ten characters, with an extra zero after the letter; NIFPerceptor190
        // reduces that form to nine.
        d = Perceptor("X01234567L", "Øster Œuvre, Lars", 8, "B", 1, 14000, 980);
        d.AnoNacimiento = 1950;
        d.SituacionFamiliar = 3;
        d.Discapacidad = 1;
        d.RestoHijos = 2;
        d.RestoHijosEnt = 2;
        d.ComputoEnteroHijo1 = d.ComputoEnteroHijo2 = true;
        GrabarRegistroDetalle190(m, d);

        d = Perceptor("87654321X", "García López, Luis", 28, "B", 3, 9000, 0);
        d.AnoNacimiento = 1949;
        d.SituacionFamiliar = 3;
        d.RestoHijos = 2;
        d.ComputoEnteroHijo1 = true;
        GrabarRegistroDetalle190(m, d);

        GrabarRegistroDetalle190(
            m, Perceptor("A58818501", "Consultores Reunidos SA", 46, "G", 1, 5000, 750));

        d = Perceptor("11111111H", "Ibáñez Çelik, Mar", 52, "C", 0, 1200, 0);
        d.CeutaoMelilla = true;
        d.AnoNacimiento = 1990;
        d.SituacionFamiliar = 1;
        d.NIFConyuge = "22222222J";
        d.Discapacidad = 2;
        d.TipoRelacion = 3;
        d.Movilidad = true;
        d.Pensiones = 300;
        d.Anualidades = 150;
        GrabarRegistroDetalle190(m, d);

        // Both amounts are below zero, so the totals must take a correction of an earlier year
        // into account.
        d = Perceptor("33333333P", "Devolución retenciones", 28, "L", 5, -300, -45.5);
        d.EjercicioDevengo = 2015;
        GrabarRegistroDetalle190(m, d);
    }
};

TEST_F(Modelo190, Ano2016ComoPatron) {
    RegistroMaestro190 m = Maestro(2016);
    Declaracion2016(m);
    GenerarFicheroModelo190(m);
    EXPECT_TRUE(m.Listado) << m.Errores[0].toStdString();
    EsperarComoPatron(Fichero(m), "modelo190_2016.txt");
}

TEST_F(Modelo190, LosTotalesDelTipo1SonLaSumaDeLasLineas) {
    RegistroMaestro190 m = Maestro(2016);
    Declaracion2016(m);
    GenerarFicheroModelo190(m);
    const QStringList lineas = Lineas(Fichero(m));
    // One type-1 record followed by the six payees. The loop below skips the first line, since it
    // holds the totals and not a payee.
    ASSERT_EQ(lineas.size(), 7);
    double percepciones = 0, retenciones = 0;
    for (const QString& l : lineas.mid(1)) {
        ASSERT_EQ(l.size(), 500);
        // Adds the two income fields, 14 characters each at offsets 80 and 107. The withholding
        // fields are 13 characters wide and follow them directly, at 94 and 121. Moving a column
        // in the line means moving these offsets too.
        percepciones += LeerImporte(l.mid(80, 14)) + LeerImporte(l.mid(107, 14));
        retenciones += LeerImporte(l.mid(94, 13)) + LeerImporte(l.mid(121, 13));
    }
    EXPECT_EQ(lineas[0].mid(135, 9).toInt(), 6);
    EXPECT_NEAR(LeerImporte(lineas[0].mid(144, 16)), percepciones, 1e-6);
    EXPECT_NEAR(LeerImporte(lineas[0].mid(160, 15)), retenciones, 1e-6);
    // The money payments add up to 60900.5 with the -300 included, and the payment in kind of the
    // first payee adds 1200.
    EXPECT_DOUBLE_EQ(m.TotalPercepciones, 62100.5);
}

TEST_F(Modelo190, NIFDeDiezCaracteresYHijosPorEntero) {
    RegistroMaestro190 m = Maestro(2014);
    EXPECT_EQ(NIFPerceptor190("X01234567L"), "X1234567L");
    // With nine characters the zero after the letter belongs to the number and must stay.
    EXPECT_EQ(NIFPerceptor190("X0123456L"), "X0123456L");
    RegistroDetalle190 d = Perceptor("12345678Z", "Uno", 28, "B", 2, 100, 0);
    d.HijosMenores32003 = 2;
    d.RestoHijos = 1;
    d.ComputoEnteroHijo2 = true;
    d.Movilidad2014 = true;
    const QString l = LineaDetalle190(m, d, nullptr);
    // There are three children, 2 under the age limit and 1 other, and one digit for each. Only
    // the second is counted whole, so it gets 1 and its neighbours get 2.
    EXPECT_EQ(l.mid(250, 3), "212");
    EXPECT_EQ(l.mid(168, 1), "1"); // before 2015 the mobility flag is a digit
    d.Subclave = 3;
    // For key B with subkey 03 the three digits are zero, although the record still holds the same
    // children.
    EXPECT_EQ(LineaDetalle190(m, d, nullptr).mid(250, 3), "000");
    // Before 2009 the line ends at 250, and so does the type-1 record.
    RegistroMaestro190 v = Maestro(2008);
    EXPECT_EQ(LineaDetalle190(v, d, nullptr).size(), 250);
    EXPECT_EQ(RegistroTipo1Modelo190(v, nullptr).size(), 250);
    v.Internet = false;
    // The same setting, not sent by Internet, gives P for 2008 and C for 2014.
    EXPECT_EQ(RegistroTipo1Modelo190(v, nullptr).mid(57, 1), "P");
    m.Internet = false;
    EXPECT_EQ(RegistroTipo1Modelo190(m, nullptr).mid(57, 1), "C");
    m.Ejercicio = 2006;
    EXPECT_EQ(RegistroTipo1Modelo190(m, nullptr).mid(107, 13), "1700000000000");
}

TEST_F(Modelo190, VarianteDeVizcaya) {
    RegistroMaestro190 m = Maestro(2012);
    m.TipoVizcaya = true;
    RegistroDetalle190 d = Perceptor("12345678Z", "Uno", 48, "A", 0, 1000, 100);
    d.AnoNacimiento = 1970;
    d.NIFConyuge = "22222222J";
    d.Discapacidad = 3;
    d.Descendientes = 4;
    d.Anualidades = 50;
    const QString l = LineaDetalle190(m, d, nullptr);
    ASSERT_EQ(l.size(), 250);
    // The year of birth and the NIF of the spouse are filled in the record, yet these 14 columns
    // must stay blank in this variant.
    EXPECT_EQ(l.mid(152, 14), QString(14, ' '));
    EXPECT_EQ(l.mid(166, 4), "3000");
    EXPECT_EQ(l.mid(209, 13), "0000000000000");
    // The 4 descendants appear at offset 227. This check and the previous one cover the line from
    // 209 to its end at 250, so the Anualidades of 50 must not show up there.
    EXPECT_EQ(l.mid(222, 28), "000004" + QString(22, '0'));
    EXPECT_EQ(RegistroTipo1Modelo190(m, nullptr).size(), 500);
}

TEST_F(Modelo190, VizcayaNoEjecutaElKitPeroLoNecesita) {
    RegistroMaestro190 m = Maestro(2010);
    m.TipoVizcaya = true;
    AbrirFicheroModelo190(m);
    // Prepares a negative answer for the one question asked when the auxiliary files are not
    // there. The outcome is one error and no file.
    dialogos_.responder({false});
    GenerarFicheroModelo190(m);
    EXPECT_FALSE(m.Listado);
    ASSERT_EQ(m.NumeroErrores, 1);
    EXPECT_EQ(m.Errores[0], U("No se ha generado el modelo por no existir ficheros auxiliares "
                              "de generación de modelos PDF"));
    EXPECT_EQ(dialogos_.preguntas().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(Fichero(m)));

    KitFalso("190", 2010, "falla");
    // A new master is needed because the first already holds an error. The kit is now present, and
    // the absence of its record afterwards shows that it was not run.
    RegistroMaestro190 n = Maestro(2010);
    n.TipoVizcaya = true;
    AbrirFicheroModelo190(n);
    GenerarFicheroModelo190(n);
    EXPECT_TRUE(n.Listado);
    EXPECT_FALSE(QFileInfo::exists(RegistroKit()));
}

TEST_F(Modelo190, CincuentaErroresComoMaximo) {
    KitFalso("190", 2011, "errores");
    RegistroMaestro190 m = Maestro(2011);
    // Set before opening, so the opening must not reset the count. One place is left: the first
    // kit message goes to index 49 and nothing may be added after it. In the 193 test the same
    // kind of fake kit leaves two errors.
    m.NumeroErrores = 49; // what earlier checks of the window left
    AbrirFicheroModelo190(m);
    GenerarFicheroModelo190(m);
    EXPECT_EQ(m.NumeroErrores, 50);
    EXPECT_EQ(m.Errores[49], U("Línea 3: código de provincia"));
    // After kit errors the electronic file of 190 stays.
    EXPECT_TRUE(QFileInfo::exists(Fichero(m)));
}

} // namespace
