/*
 * Checks GenerarFicheroModeloNRC, which turns a record into a line of 140 characters in
 * LineaModelo and, for the Internet process, into a file as well. Each test takes the valid record
 * of Base() and changes the fields it is about. The refusal tests then look for false and for an
 * error text or a notice, and mostly also for an absent file.
 */
#include "output/ModeloNRC.h"

#include "Ayuda.h"

#include <QFileInfo>

using namespace pruebas;

namespace {

class ModeloNRC : public FicherosAEAT {
protected:
    // The initialiser runs first, so fields not set here keep its defaults; LineaDe140 relies on
    // tpInternet coming from there. The NRC has exactly 22 characters, the full width of its
    // field.
    RegistroModeloNRC Base() {
        RegistroModeloNRC r;
        InicializarRegistroModeloNRC(r);
        r.RutaFichero = Salida();
        r.NombreFichero = "NRC130_1_130_2016_2T.TXT";
        r.Modelo = 130;
        r.Ejercicio = 2016;
        r.Periodo = 2;
        r.Administracion = 28079;
        r.NIF = "12345678z";
        r.Importe = 1500.25;
        r.Fecha = 20160420;
        r.NRC = "5a2b3c4d5e6f7g8h9i0j1k";
        return r;
    }
};

TEST_F(ModeloNRC, LineaDe140) {
    RegistroModeloNRC r = Base();
    EXPECT_EQ(r.TipodeProceso, tpInternet);
    ASSERT_TRUE(GenerarFicheroModeloNRC(r)) << r.Error.toStdString();
    EsperarComoPatron(r.RutaFichero + r.NombreFichero, "modeloNRC_130_2016_2T.txt");
    EXPECT_EQ(r.LineaModelo.size(), 140);
    // Model 130, the last two digits of 2016 and the second quarter as 2T.
    EXPECT_EQ(r.LineaModelo.left(7), "130162T");
    // 1500.25 is written as 150025 cents, filled with zeros to 12 places, and stands in the line
    // twice.
    EXPECT_EQ(r.LineaModelo.mid(27, 12), "000000150025");
    EXPECT_EQ(r.LineaModelo.mid(72, 12), "000000150025");
}

TEST_F(ModeloNRC, PeriodosImportesYSoloLinea) {
    // Months take two digits, quarters a digit and a T. A negative amount gives its first place to
    // an N: -45.5 becomes N and 4550 cents in eleven places.
    struct Caso {
        TiposdePeriodo tipo;
        int periodo;
        double importe;
        const char* periodoEsperado;
        const char* importeEsperado;
    } casos[] = {{tpMensual, 3, 12.3, "03", "000000001230"},
                 {tpTrimestral, 4, 0, "4T", "000000000000"},
                 {tpTrimestral, 1, -45.5, "1T", "N00000004550"},
                 {tpMensual, 12, 999999999.99, "12", "099999999999"}};
    for (const auto& c : casos) {
        RegistroModeloNRC r = Base();
        // With tpLinea the line is built but no file is written, which the last check of the loop
        // confirms.
        r.TipodeProceso = tpLinea;
        r.NombreFichero = "no_debe_existir.txt";
        r.TipodePeriodo = c.tipo;
        r.Periodo = c.periodo;
        r.Importe = c.importe;
        ASSERT_TRUE(GenerarFicheroModeloNRC(r)) << r.Error.toStdString();
        EXPECT_EQ(r.LineaModelo.size(), 140);
        EXPECT_EQ(r.LineaModelo.mid(5, 2), QString(c.periodoEsperado));
        EXPECT_EQ(r.LineaModelo.mid(27, 12), QString(c.importeEsperado));
        EXPECT_FALSE(QFileInfo::exists(r.RutaFichero + r.NombreFichero));
    }
}

TEST_F(ModeloNRC, ImporteQueNoCabe) {
    RegistroModeloNRC r = Base();
    r.Importe = 1000000000; // ten integer digits in a nine-digit field
    EXPECT_FALSE(GenerarFicheroModeloNRC(r));
    EXPECT_TRUE(r.LineaModelo.isEmpty());
    EXPECT_TRUE(r.Error.contains("el importe"));
    EXPECT_FALSE(QFileInfo::exists(r.RutaFichero + r.NombreFichero));
}

TEST_F(ModeloNRC, RutaInaccesible) {
    RegistroModeloNRC r = Base();
    // The folder does not exist. This failure is reported through a dialog notice, which the
    // fixture records.
    r.RutaFichero = dir_.filePath("no/hay");
    EXPECT_FALSE(GenerarFicheroModeloNRC(r));
    EXPECT_TRUE(r.LineaModelo.isEmpty());
    EXPECT_EQ(dialogos_.avisos(), QStringList{"Se ha producido un error en el acceso a la ruta"});
}

TEST_F(ModeloNRC, IdentificadoresYAnosQueNoCabenSonUnError) {
    RegistroModeloNRC r = Base();
    // An identifier that is too long must be refused, not cut to its field.
    r.NRC += "99"; // 24 characters in 22
    EXPECT_FALSE(GenerarFicheroModeloNRC(r));
    EXPECT_TRUE(r.Error.startsWith("El valor del N.R.C.")) << r.Error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(r.RutaFichero + r.NombreFichero));

    RegistroModeloNRC s = Base();
    s.NIF = "X1234567L-extra";
    EXPECT_FALSE(GenerarFicheroModeloNRC(s));
    EXPECT_TRUE(s.Error.startsWith("El valor del N.I.F.")) << s.Error.toStdString();

    RegistroModeloNRC t = Base();
    // The line holds only two digits of the year, so a five-digit year would not show there; the
    // error names the whole value.
    t.Ejercicio = 20160;
    EXPECT_FALSE(GenerarFicheroModeloNRC(t));
    EXPECT_EQ(t.Error, QString::fromUtf8("El ejercicio 20160 no es válido"));
    EXPECT_FALSE(QFileInfo::exists(t.RutaFichero + t.NombreFichero));
}

} // namespace
