/*
 * Tests the 193 return, both as a complete file compared with a stored pattern and as single lines
 * checked by column. The fixture gives a master for the year and a payee with base, rate and
 * withholding set separately, so a test can combine values that do not match. In the full run the
 * payees are recorded between opening and generating. The last test opens and generates with no
 * payees at all, to see only what the kit contributes.
 */
#include "output/Modelo193.h"

#include "AyudaInformativas.h"

#include <QFileInfo>

using namespace pruebas;

namespace {

class Modelo193 : public Informativas {
protected:
    RegistroMaestro193 Maestro(int ejercicio) {
        RegistroMaestro193 m;
        InicializarRegistroMaestro193(m);
        Declarante(m, "193", ejercicio);
        m.NIFRetenedor = "B12345674";
        return m;
    }
    static RegistroDetalle193 Perceptor(const char* nif, const char* nombre, int provincia,
                                        const char* clave, int naturaleza, double base,
                                        double porcentaje, double retencion) {
        RegistroDetalle193 d;
        InicializarRegistroDetalle193(d);
        d.NIFPerceptor = nif;
        d.Nombre = U(nombre);
        d.Provincia = provincia;
        d.ClavePercepcion = clave;
        d.Naturaleza = naturaleza;
        d.Base = base;
        d.Porcentaje = porcentaje;
        d.Retencion = retencion;
        return d;
    }
};

TEST_F(Modelo193, Ano2014ComoPatron) {
    RegistroMaestro193 m = Maestro(2014);
    m.Sustitutiva = true;
    m.Justificante = "1930000000456";
    AbrirFicheroModelo193(m);
    RegistroDetalle193 d =
        Perceptor("12345678Z", "Muñoz Pérez, Ana", 28, "A", 1, 1500.4, 21, 315.08);
    d.EjercicioDevengo = 2014;
    GrabarRegistroDetalle193(m, d);
    d = Perceptor("X1234567L", "Øster, Lars", 8, "B", 2, 800, 19, 152);
    d.EjercicioDevengo = 2013;
    d.EnEspecie = true;
    GrabarRegistroDetalle193(m, d);
    // A negative line with its own sign in both amounts, placed after two positive ones so that
    // the totals must subtract it.
    d = Perceptor("11111111H", "Ibáñez Çelik, Mar", 52, "A", 1, -100, 21, -21);
    d.NIFRepresentante = "22222222J";
    d.EjercicioDevengo = 2014;
    GrabarRegistroDetalle193(m, d);
    GenerarFicheroModelo193(m);
    EXPECT_TRUE(m.Listado) << m.Errores[0].toStdString();
    EsperarComoPatron(m.RutaFichero + m.NombreFichero, "modelo193_2014.txt");
}

TEST_F(Modelo193, AntesDe2011YSinJustificante) {
    RegistroMaestro193 m = Maestro(2010);
    m.Complementaria = true;
    const QString l =
        LineaDetalle193(m, Perceptor("12345678Z", "Uno", 28, "A", 1, 10, 19, -1.9), nullptr);
    ASSERT_EQ(l.size(), 250);
    EXPECT_EQ(l.mid(135, 3), "000");
    // The rate of 19 is written with two decimals and no point.
    EXPECT_EQ(l.mid(164, 4), "1900");
    // The sign takes the first of the 13 places, and 1.90 becomes 190 cents in the other 12. It
    // comes from the withholding itself, since the base here is a positive 10.
    EXPECT_EQ(l.mid(168, 13), "N000000000190");
    EXPECT_EQ(l.mid(181, 13), "0000000000000");
    const QString t1 = RegistroTipo1Modelo193(m, nullptr);
    ASSERT_EQ(t1.size(), 250);
    // The return is marked as complementary, but without the number of the earlier one this field
    // stays blank instead of zero.
    EXPECT_EQ(t1.mid(122, 13), QString(13, ' '));
    EXPECT_EQ(t1.mid(189, 30), QString(30, '0'));
}

TEST_F(Modelo193, ElKitSoloValidaYSusErroresDejanElFichero) {
    KitFalso("193", 2011, "errores");
    RegistroMaestro193 m = Maestro(2011);
    AbrirFicheroModelo193(m);
    GenerarFicheroModelo193(m);
    EXPECT_FALSE(m.Listado);
    // No payees were recorded, so both errors come from the kit. They turn Listado off but must
    // not remove the file already written.
    EXPECT_EQ(m.NumeroErrores, 2);
    EXPECT_TRUE(QFileInfo::exists(m.RutaFichero + m.NombreFichero));
    EXPECT_EQ(ArgumentosKit().size(), 3);
}

} // namespace
