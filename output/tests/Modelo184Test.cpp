/*
 * Tests the 184 return, in which one detail structure serves both for the income of the entity and
 * for the share of a partner. The full run opens the file, records two entity lines and then two
 * partners, generates the file and compares it with a stored pattern. The second test calls the
 * cover and line functions directly, without opening a file, and checks columns that depend on the
 * year or on padding.
 */
#include "output/Modelo184.h"

#include "AyudaInformativas.h"

#include <QFileInfo>

using namespace pruebas;

namespace {

class Modelo184 : public Informativas {
protected:
    RegistroMaestro184 Maestro(int ejercicio) {
        RegistroMaestro184 m;
        InicializarRegistroMaestro184(m);
        Declarante(m, "184", ejercicio, U("Comunidad de Bienes Øster"));
        m.NIFDeclarante = "B12345674";
        m.Internet = true;
        m.TipoEntidad = 1;
        m.Actividad = 2;
        m.CifraNegocios = 86200;
        m.NifRepresentante = "12345678Z";
        m.NomRepresentante = U("Muñoz Pérez, Ana");
        return m;
    }
    static RegistroDetalle184 Socio(const char* nif, const char* nombre, double participacion) {
        RegistroDetalle184 d;
        InicializarRegistroDetalle184(d);
        // This flag makes the record a partner. The entity records leave it as the initializer set
        // it.
        d.Socios = true;
        d.NIFSocio = nif;
        d.Nombre = U(nombre);
        d.Participacion = participacion;
        return d;
    }
};

TEST_F(Modelo184, Ano2015ComoPatron) {
    RegistroMaestro184 m = Maestro(2015);
    AbrirFicheroModelo184(m);
    RegistroDetalle184 e;
    InicializarRegistroDetalle184(e);
    e.Clave = "A";
    e.Subclave = 1;
    e.Regimen = 1;
    e.TipoActividad = 2;
    e.Epigrafe = "659";
    e.Ingresos = 85000;
    e.Gastos = 42000.5;
    e.Rentas = 42999.5;
    e.Retenciones = 1500;
    e.Situacion = 1;
    e.Catastral = "9872023VH5797S0001WX";
    e.Gastos1 = 1000;
    e.Gastos3 = 250.5;
    GrabarRegistroDetalle184(m, e);
    // Clears what key A filled in, such as the expenses and the property reference, which would
    // otherwise pass into the record of key B.
    InicializarRegistroDetalle184(e);
    e.Clave = "B";
    e.Epigrafe = "abc"; // letters only: "0000"
    e.Ingresos = e.Rentas = 1200;
    e.Ganancias = 300;
    GrabarRegistroDetalle184(m, e);

    RegistroDetalle184 s = Socio("12345678Z", "Muñoz Pérez, Ana", 33.33);
    s.Provincia = 28;
    s.Miembro31Dic = true;
    s.DiasMiembro = 365;
    s.Clave = "A";
    s.Subclave = 1;
    s.Ingresos = 14333.17;
    s.Domicilio = "Calle Mayor, 12 - 3B";
    GrabarRegistroDetalle184(m, s);
    s = Socio("X1234567L", "Øster, Lars", 100);
    s.Provincia = 8;
    s.DiasMiembro = 120;
    s.Clave = "B";
    s.Ingresos = -200;
    GrabarRegistroDetalle184(m, s);
    // Four details were recorded, but only the two partners count.
    EXPECT_EQ(m.TotalSocios, 2);
    GenerarFicheroModelo184(m);
    EXPECT_TRUE(m.Listado) << m.Errores[0].toStdString();
    EsperarComoPatron(m.RutaFichero + m.NombreFichero, "modelo184_2015.txt");
}

TEST_F(Modelo184, PortadaYAnteriores) {
    RegistroMaestro184 m = Maestro(2014);
    m.Administracion = 28079;
    m.SiRepresentante = "cl";
    m.DirRepresentante = "Mayor";
    m.NumRepresentante = 12;
    m.PosRepresentante = 28801;
    m.PobRepresentante = U("Alcalá");
    m.ProRepresentante = 28;
    QStringList errores;
    const QString portada = PortadaModelo184(m, &errores);
    EXPECT_TRUE(errores.isEmpty());
    ASSERT_EQ(portada.size(), 197);
    // The last 46 characters: street type in 2, street name in 20, number in 5, postcode in 5,
    // town in 12 and province in 2. Text is put in capitals without accents and padded on the
    // right; number 12 becomes 00012.
    EXPECT_EQ(portada.mid(151), "CLMAYOR               0001228801ALCALA      28");
    EXPECT_EQ(portada.mid(17, 5), "28079");
    // Before 2015 the entity line has no property.
    RegistroDetalle184 e;
    InicializarRegistroDetalle184(e);
    e.Catastral = "X";
    const QString l = LineaDetalle184(m, e, nullptr);
    ASSERT_EQ(l.size(), 500);
    EXPECT_EQ(l.mid(244), QString(256, ' '));
    // A share that does not fit is an error.
    LineaDetalle184(m, Socio("12345678Z", "Uno", 1000), &errores);
    // The list was still empty after the cover, so this one error comes from the share of 1000.
    EXPECT_EQ(errores.size(), 1);
}

} // namespace
