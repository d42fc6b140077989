/*
 * Checks the Modelo 349 generator: the golden file of 2014, the length rules for foreign tax ids,
 * the data checks and the kit used for 2011. The flow is the same as for 347, with a master record
 * that is opened, receives operations and is then generated while it collects the errors.
 * ComprobarNIFOperador349 and the functions that build single records are also called directly,
 * without a file.
 */
#include "output/Modelo349.h"

#include "AyudaInformativas.h"

#include <QFileInfo>

using namespace pruebas;

namespace {

class Modelo349 : public Informativas {
protected:
    RegistroMaestro349 Maestro(int ejercicio) {
        RegistroMaestro349 m;
        InicializarRegistroMaestro349(m);
        Declarante(m, "349", ejercicio);
        m.Periodo = "2T";
        m.NIFDeclarante = "B12345674";
        return m;
    }
    // Builds an ordinary operation; a correction is made by setting Rectificativa and the Rec
    // fields afterwards. The line number is given by the caller and reappears in the error
    // messages.
    static RegistroDetalle349 Operacion(int linea, const char* pais, const char* nif,
                                        const char* nombre, const char* clave, double bi) {
        RegistroDetalle349 d;
        InicializarRegistroDetalle349(d);
        d.Linea = linea;
        d.OpPais = pais;
        d.OpNif = nif;
        d.OpNombre = U(nombre);
        d.OpClave = clave;
        d.OpBI = bi;
        return d;
    }
};

TEST_F(Modelo349, Ano2014ComoPatron) {
    RegistroMaestro349 m = Maestro(2014);
    m.CambioPeriodo = true;
    m.NIFRepresentante = "12345678Z";
    AbrirFicheroModelo349(m);
    // A French id given with its prefix is written without it.
    GrabarRegistroDetalle349(
        m, Operacion(1, "FR", "FR12345678901", "Société Générale Øster", "E", 15000.75));
    GrabarRegistroDetalle349(m, Operacion(2, "DE", "123456789", "Straße Œuvre GmbH", "A", 2300));
    GrabarRegistroDetalle349(
        m, Operacion(3, "PT", "PT500000000", "Conservas do Norte Lda", "S", 980.1));
    RegistroDetalle349 r = Operacion(4, "IT", "12345678901", "Fratelli Rossi SpA", "E", 1200);
    // A correction names the year and period it corrects and the base declared then, here 1500 now
    // reduced to 1200.
    r.Rectificativa = true;
    r.RecEje = 2013;
    r.RecPer = "3T";
    r.RecBI = 1500;
    GrabarRegistroDetalle349(m, r);
    // Operacion starts a fresh record, so nothing of the previous correction is carried over. Year
    // and period are given but no earlier base, and the line is still accepted.
    r = Operacion(5, "FR", "12345678901", "Société Générale Øster", "A", 400.5);
    r.Rectificativa = true;
    r.RecEje = 2014;
    r.RecPer = "1T";
    GrabarRegistroDetalle349(m, r);
    GenerarFicheroModelo349(m);
    EXPECT_TRUE(m.Listado) << m.Errores[0].toStdString();
    EsperarComoPatron(Fichero(m), "modelo349_2014.txt");
    // The detail file of 349 stays.
    EXPECT_TRUE(QFileInfo::exists(m.Fichero->RutaDetalle()));
}

TEST_F(Modelo349, LongitudDelNIFPorPais) {
    struct Caso {
        const char* pais;
        const char* nif;
        const char* error; // empty: passes
    } casos[] = {
        {"FR", "FR12345678901", ""},
        {"FR", "1234567890", "11 caracteres"},
        {"GB", "1234", "5, 9 ó 12 caracteres"},
        {"GB", "123456789", ""},
        {"BG", "12345678", "9 ó 10 caracteres numéricos"},
        {"DE", "12345678", "9 caracteres numéricos"},
        {"IE", "1234567WA", ""},
        {"RO", "1", "entre 2 y 20 caracteres numéricos"},
        {"RO", "123456789012", ""},
        {"ES", "1", ""},
        {"US", "1", ""},
    };
    for (const auto& c : casos) {
        RegistroDetalle349 d = Operacion(7, c.pais, c.nif, "X", "A", 1);
        const QString e = ComprobarNIFOperador349(d);
        if (QString(c.error).isEmpty()) {
            EXPECT_TRUE(e.isEmpty()) << c.pais << " " << e.toStdString();
        } else {
            // The message quotes the id as NIFOperador349 returns it. The second case reads "Línea
            // 7. 1234567890. N.I.F. incorrecto. Debe contener 11 caracteres".
            EXPECT_EQ(e, U("Línea 7. ") + NIFOperador349(d) +
                             U(". N.I.F. incorrecto. Debe contener ") + U(c.error))
                << c.pais;
        }
    }
}

TEST_F(Modelo349, ComprobacionesDesde2013YDeclaracionAnterior) {
    RegistroMaestro349 m = Maestro(2013);
    m.Complementaria = true;
    // A number that begins with 347 does not belong to a 349 declaration.
    m.Anterior = "3470000000001";
    m.NombreContacto.clear();
    AbrirFicheroModelo349(m);
    // One line that breaks three rules: the German id has 4 digits instead of 9, the base is
    // negative, and the correction lacks its year and period. Its errors come before the two of
    // the master record.
    RegistroDetalle349 r = Operacion(2, "DE", "1234", "Uno", "A", -10);
    r.Rectificativa = true;
    GrabarRegistroDetalle349(m, r);
    GenerarFicheroModelo349(m);
    EXPECT_FALSE(m.Listado);
    ASSERT_EQ(m.NumeroErrores, 5);
    EXPECT_TRUE(m.Errores[0].startsWith(U("Línea 2. 1234. N.I.F. incorrecto")));
    EXPECT_EQ(m.Errores[1], U("La Base Imponible no puede ser negativa"));
    EXPECT_EQ(m.Errores[2], U("Faltan datos en la línea de rectificación"));
    EXPECT_EQ(m.PaisErrores[2], "DE");
    EXPECT_EQ(m.Errores[3], U("Número de Declaración anterior incorrecto"));
    EXPECT_EQ(m.Errores[4], U("Persona de contacto sin contenido"));
    // Unlike in 347, a wrong previous number marks the declaration as failed but the file is still
    // written.
    EXPECT_TRUE(QFileInfo::exists(Fichero(m)));
}

TEST_F(Modelo349, El2011UsaElKitDe2031YSoloValida) {
    // For 2011 the kit is looked up under the year 2031, so the fake one has to be installed
    // there; under 2011 it would not be found.
    KitFalso("349", 2031, "bien");
    RegistroMaestro349 m = Maestro(2011);
    AbrirFicheroModelo349(m);
    // A one-digit German id and a negative base would both be errors in 2013, but must pass for
    // 2011.
    GrabarRegistroDetalle349(m, Operacion(1, "DE", "1", "Uno", "A", -5)); // not checked
    GenerarFicheroModelo349(m);
    EXPECT_TRUE(m.Listado) << m.Errores[0].toStdString();
    const QStringList args = ArgumentosKit();
    ASSERT_EQ(args.size(), 3);
    // The file is checked under its name in the declaration's own folder,
    // and presented once checked.
    EXPECT_EQ(args[0], "/E:" + m.Fichero->Ruta(m.NombreFichero));
    EXPECT_TRUE(QFileInfo::exists(Fichero(m)));
    EXPECT_EQ(args[1], "/V:S");
    EXPECT_EQ(args[2], "/R:" + m.Fichero->Ruta("E"));
    // Before 2010: 250 characters and the old declaration number.
    RegistroMaestro349 v = Maestro(2009);
    const QString t1 = RegistroTipo1Modelo349(v, nullptr);
    ASSERT_EQ(t1.size(), 250);
    // The same shape as in the old 347 record: 13 digits, two blanks and 13 zeros.
    EXPECT_EQ(t1.mid(107, 28), "3430000000000  0000000000000");
    EXPECT_EQ(LineaDetalle349(v, Operacion(1, "DE", "1", "Uno", "A", 1), nullptr).size(), 250);
}

} // namespace
