/*
 * Tests the 180 withholding return, from the filled records to the finished file and its error
 * list. The fixture builds a master record for a given year and a detail record whose withholding
 * comes from its base and rate. A full run opens the file, records the details one by one and then
 * generates it, and the master carries the path, the errors and the result from call to call. The
 * remaining checks stop after recording, or ask for one line of text and compare fixed columns in
 * it.
 */
#include "output/Modelo180.h"

#include "AyudaInformativas.h"

#include <QFileInfo>

using namespace pruebas;

namespace {

class Modelo180 : public Informativas {
protected:
    RegistroMaestro180 Maestro(int ejercicio) {
        RegistroMaestro180 m;
        InicializarRegistroMaestro180(m);
        Declarante(m, "180", ejercicio);
        m.NIFRetenedor = "B12345674";
        m.Internet = true;
        return m;
    }
    static RegistroDetalle180 Perceptor(const char* nif, int provincia, double base,
                                        double porcentaje) {
        RegistroDetalle180 d;
        InicializarRegistroDetalle180(d);
        d.NIFPerceptor = nif;
        d.Nombre = "Uno";
        d.Provincia = provincia;
        d.Base = base;
        d.Porcentaje = porcentaje;
        // Worked out from the base, so it takes the sign of the base: 1000 at 19 gives 190, and
        // -500.25 at 20 gives -100.05.
        d.Retencion = base * porcentaje / 100;
        d.Situacion = 1;
        return d;
    }
};

TEST_F(Modelo180, Ano2015ComoPatron) {
    RegistroMaestro180 m = Maestro(2015);
    m.Complementaria = true;
    m.Anterior = "1800000000123";
    AbrirFicheroModelo180(m);
    RegistroDetalle180 d = Perceptor("12345678Z", 28, 12000, 19.5);
    d.Nombre = U("Muñoz Pérez, Ana");
    d.Retencion = 2340;
    d.EjercicioDevengo = 2015;
    InmuebleAlcala(d);
    d.Numeracion = "NUM";
    d.Calificador = "bis";
    d.Puerta = "B";
    d.ProvinciaInm = 28;
    GrabarRegistroDetalle180(m, d);

    d = Perceptor("", 26, -500.25, 20);
    d.NIFRepresentante = "B26123456";
    d.Nombre = U("Herederos de Øster");
    d.EnEspecie = true;
    d.Retencion = -100.05;
    d.EjercicioDevengo = 2014;
    d.Situacion = 2;
    InmuebleLogrono(d, "de la Paz, 1/2");
    d.ProvinciaInm = 26;
    GrabarRegistroDetalle180(m, d);
    GenerarFicheroModelo180(m);
    EXPECT_TRUE(m.Listado) << m.Errores[0].toStdString();
    EsperarComoPatron(Fichero(m), "modelo180_2015.txt");
}

TEST_F(Modelo180, ComprobacionesPorEjercicio) {
    struct Caso {
        int ejercicio;
        double porcentaje;
        bool error;
    } casos[] = {{2015, 19, true},    {2015, 19.5, false}, {2015, 20, false}, {2014, 21, false},
                 {2013, 10.5, false}, {2013, 19.5, true},  {2011, 7, false},  {2016, 19, false},
                 {2016, 9.5, false},  {2016, 19.5, true},  {2016, 20, true},  {2018, 19, false}};
    // The accepted rates depend on the year: 19.5 passes in 2015 and fails in 2016, while 19 does
    // the opposite. A fresh master for each case keeps the error count at 0 or 1.
    for (const auto& c : casos) {
        RegistroMaestro180 m = Maestro(c.ejercicio);
        AbrirFicheroModelo180(m);
        GrabarRegistroDetalle180(m, Perceptor("12345678Z", 28, 1000, c.porcentaje));
        EXPECT_EQ(m.NumeroErrores, c.error ? 1 : 0) << c.ejercicio << " " << c.porcentaje;
        if (c.error) {
            EXPECT_TRUE(m.Errores[0].startsWith(U("Porcentaje de retención")));
            if (c.ejercicio >= 2016)
                EXPECT_TRUE(m.Errores[0].endsWith(U("Debe ser 9.5% o 19%"))) << m.Errores[0].toStdString();
        }
    }
    RegistroMaestro180 m = Maestro(2014);
    AbrirFicheroModelo180(m);
    RegistroDetalle180 d = Perceptor("", 0, 10, 21);
    // Together with the empty NIF and the province 0 this makes three errors in one record,
    // expected in this order. The rate of 21 is accepted for 2014, so it adds no fourth.
    d.Situacion = 0;
    GrabarRegistroDetalle180(m, d);
    ASSERT_EQ(m.NumeroErrores, 3);
    EXPECT_EQ(m.Errores[0], U("N.I.F. del perceptor obligatorio"));
    EXPECT_EQ(m.Errores[1], U("La situación del inmueble es obligatoria"));
    EXPECT_EQ(m.Errores[2], U("Código de Provincia obligatorio"));
    EXPECT_EQ(m.NombreErrores[2], "Uno");
    // A 2013 line is 250 characters even with the property filled.
    RegistroMaestro180 v = Maestro(2013);
    d.Catastral = "9872023VH5797S0001WX";
    EXPECT_EQ(LineaDetalle180(v, d, nullptr).size(), 250);
    EXPECT_EQ(RegistroTipo1Modelo180(v, nullptr).mid(107, 13), "1670000000000");
    // A negative base: "N" in 79 and the digits of its absolute value.
    d.Base = -1234.5;
    // Offset 78 is column 79. After the sign come 123450 cents, padded with zeros to 13 digits.
    EXPECT_EQ(LineaDetalle180(v, d, nullptr).mid(78, 14), "N0000000123450");
}

} // namespace
