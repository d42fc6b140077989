/*
 * Exercises the two generators of return 308 through records that start from Base and have a few
 * fields changed. GenerarFicheroModelo308 builds one fixed-width line in LineaModelo and writes it
 * to disk only for tpInternet; GenerarFicheroModelo308_2015, used here for 2016 and 2017, leaves
 * LineaModelo empty and puts its tagged text straight into the file. So the tests read the older
 * layout from the record and the newer one from disk. In both, Listado tells whether the run
 * succeeded, while NumeroErrores and Errores hold the reasons when it did not.
 */
#include "output/Modelo308.h"

#include "Ayuda.h"

#include <QFileInfo>

using namespace pruebas;

namespace {

class Modelo308 : public FicherosAEAT {
protected:
    // The two parts are joined as they stand, so any separator has to be in RutaInternet already.
    QString Fichero(const RegistroModelo308& r) const { return r.RutaInternet + r.NombreFichero; }

    // A car sold to a German acquirer (with a boat length, to see its field).
    RegistroModelo308 Base(int ejercicio, int periodo) {
        // The file name carries the year but not the period, so two records of the same year point
        // to the same file. Loops that check for a file's absence depend on removing it between
        // cases.
        RegistroModelo308 r =
            ParaInternet(InicializarRegistroModelo308,
                         "2_308_" + QString::number(ejercicio) + ".308", ejercicio, periodo);
        // Lower-case letters, accents and spaced account numbers stay in the input, so the
        // comparisons with the golden files also fix what the generators do with them.
        r.NIF = "x1234567l";
        r.Letras = "mull";
        r.NifAdq = "DE1234567";
        r.NombreAdq = QString::fromUtf8("Müller Fahrzeuge GmbH");
        r.PaisAdq = "Alemania";
        r.MarcaVeh = "Seat";
        r.TipoVeh = "Turismo";
        r.ModeloVeh = QString::fromUtf8("León ST 1.6");
        r.BastidorVeh = "VSSZZZ5FZHR012345";
        r.ClasificacionVeh = "M1";
        r.FabricanteEmb = QString::fromUtf8("Bénéteau");
        r.EsloraEmb = 12.5;
        r.CCC = "2100 0418 45 0200051332";
        r.IBAN = "ES76 2077 0024 0031 0257 5766";
        r.PersonaContacto = QString::fromUtf8("Ana Núñez");
        r.TelefonoContacto = "91 555 12 34";
        return r;
    }
};

TEST_F(Modelo308, LineaHasta2015) {
    RegistroModelo308 r = Base(2015, 16);
    r.Casillas[1] = 20000;
    r.Casillas[2] = 21;
    r.Casillas[3] = 4200;
    r.Casillas[9] = 4;
    r.Casillas[20] = 4200;
    GenerarFicheroModelo308(r);
    EXPECT_TRUE(r.Listado) << ListaErrores(r).join(" / ").toStdString();
    EsperarComoPatron(Fichero(r), "modelo308_2015.txt");
    EXPECT_EQ(r.LineaModelo.size(), 1259);
}

TEST_F(Modelo308, SobreDesde2016) {
    RegistroModelo308 r = Base(2017, 19);
    r.FabricanteAer = "Piper";
    r.MarcaAer = "Piper Aircraft";
    r.SerieAer = "PA-28-181";
    r.AnoAer = 2009;
    r.PesoAer = 1157.4;
    r.Casillas[1] = 150000;
    r.Casillas[2] = 21;
    r.Casillas[3] = 31500;
    r.Casillas[18] = 100;
    r.Casillas[19] = 5;
    r.Casillas[20] = 31500;
    r.TipodeProceso = tpListado; // ignored: the file is always written
    GenerarFicheroModelo308_2015(r);
    EXPECT_TRUE(r.Listado) << ListaErrores(r).join(" / ").toStdString();
    EsperarComoPatron(Fichero(r), "modelo308_2016.txt");
    // The newer generator hands nothing back in LineaModelo, which is why the opening and closing
    // tags are checked on the bytes read from disk. Year 2017 and period 19 (0A) appear together
    // in the tag as 20170A.
    EXPECT_TRUE(r.LineaModelo.isEmpty());
    const QByteArray escrito = LeerBytes(Fichero(r));
    EXPECT_TRUE(escrito.startsWith("<T308020170A0000><AUX>"));
    EXPECT_TRUE(escrito.endsWith("</T30801000></T308020170A0000>"));
}

TEST_F(Modelo308, CodigosDePeriodo) {
    struct Caso {
        int periodo;
        const char* codigo; // empty: no period
    } casos[] = {{1, "01"},  {7, "07"}, {12, "12"}, {13, ""}, {14, "1T"}, {16, "3T"},
                 {17, "4T"}, {18, ""},  {19, "0A"}, {20, ""}, {0, ""},    {-3, ""}};
    for (const auto& c : casos) {
        EXPECT_EQ(CodigoPeriodo308(c.periodo), QString(c.codigo)) << c.periodo;
        RegistroModelo308 r = Base(2014, c.periodo);
        r.TipodeProceso = tpLinea;
        GenerarFicheroModelo308(r);
        // A period without a code still yields a line, with ** in the two characters at offset 22,
        // but Listado turns false. Period 14 gives 1T there and period 13 gives **.
        EXPECT_EQ(r.LineaModelo.mid(22, 2), *c.codigo ? QString(c.codigo) : QString("**"));
        EXPECT_EQ(r.Listado, *c.codigo != 0) << c.periodo;
        RegistroModelo308 s = Base(2016, c.periodo);
        GenerarFicheroModelo308_2015(s);
        EXPECT_EQ(s.Listado, *c.codigo != 0) << c.periodo;
        EXPECT_EQ(QFileInfo::exists(Fichero(s)), *c.codigo != 0) << c.periodo;
        // All the periods of this loop write to the same 2016 name. Without the removal, the file
        // of a valid period would still be there when the next invalid one expects none.
        QFile::remove(Fichero(s));
    }
}

TEST_F(Modelo308, SoloTpInternetEscribeLaLineaAntigua) {
    for (TiposdeProceso tipo : {tpListado, tpDiskette, tpLinea}) {
        RegistroModelo308 r = Base(2012, 2);
        r.TipodeProceso = tipo;
        GenerarFicheroModelo308(r);
        EXPECT_TRUE(r.Listado);
        EXPECT_EQ(r.LineaModelo.size(), 1259);
        EXPECT_FALSE(QFileInfo::exists(Fichero(r))) << tipo;
    }
    // No bank-data check for this return.
    RegistroModelo308 r = Base(2016, 2);
    r.IBAN.clear();
    r.Casillas[20] = 500;
    GenerarFicheroModelo308_2015(r);
    EXPECT_TRUE(r.Listado);
}

// Zero, negative, the largest amount a box holds and one cent more.
TEST_F(Modelo308, ImportesExtremos) {
    // Amounts are written in cents, padded with zeros: 99999999999.99 becomes thirteen nines,
    // which exactly fill the 2015 field and get four leading zeros in the 17-character field of
    // 2016. The value -0.004 rounds to zero cents, so it passes as zero instead of being refused
    // as negative.
    struct Caso {
        int ejercicio;
        double valor;
        const char* texto; // nullptr: an error naming box 03, no file
        const char* error; // a word of the error
    } casos[] = {
        {2015, 0, "0000000000000", nullptr},
        {2015, 99999999999.99, "9999999999999", nullptr},
        {2015, 100000000000.00, nullptr, "no cabe"},
        // The design's amounts have no sign: a negative box is refused, not
        // written as the positive amount the file would read.
        {2015, -12.34, nullptr, "negativo"},
        {2015, -0.004, "0000000000000", nullptr},
        {2016, 99999999999.99, "00009999999999999", nullptr},
        {2016, -1, nullptr, "negativo"},
    };
    for (const auto& c : casos) {
        RegistroModelo308 r = Base(c.ejercicio, 15);
        r.Casillas[3] = c.valor;
        QString t;
        if (c.ejercicio == 2015) {
            GenerarFicheroModelo308(r);
            t = r.LineaModelo.mid(567, 13);
        } else {
            GenerarFicheroModelo308_2015(r);
            // Decoding from cp1252 gives one character per byte, so byte offsets in the file serve
            // as string offsets. Box 03 starts at 328 + 319 + 584 + 22 = 1253.
            t = platform::fromCp1252(LeerBytes(Fichero(r))).mid(328 + 319 + 584 + 22, 17);
        }
        if (c.texto) {
            EXPECT_TRUE(r.Listado) << c.valor;
            EXPECT_EQ(t, QString(c.texto)) << c.valor;
        } else {
            EXPECT_FALSE(r.Listado) << c.valor;
            // An ASSERT, because the lines below index Errores[0] and must not run when there is
            // no error.
            ASSERT_EQ(r.NumeroErrores, 1) << c.valor;
            EXPECT_TRUE(r.Errores[0].contains("la casilla 03")) << r.Errores[0].toStdString();
            EXPECT_TRUE(r.Errores[0].contains(c.error)) << r.Errores[0].toStdString();
            EXPECT_FALSE(QFileInfo::exists(Fichero(r)));
            if (c.ejercicio == 2015) {
                // In the older layout a refused amount does not shorten the line, so the fields
                // after it keep their positions.
                EXPECT_EQ(r.LineaModelo.size(), 1259);
            }
        }
        // Several cases share a year and therefore a file name; a file left by an accepted amount
        // would break the absence check of a refused one.
        QFile::remove(Fichero(r));
    }
    RegistroModelo308 r = Base(2015, 15);
    // Three separate fields are out of range at once and each adds its own error: generation goes
    // on after the first one and still completes the line.
    r.Casillas[2] = 1000; // percentage beyond 999.99
    r.PesoAer = -1;
    r.EsloraEmb = 10000;
    GenerarFicheroModelo308(r);
    EXPECT_EQ(r.NumeroErrores, 3) << ListaErrores(r).join(" / ").toStdString();
    EXPECT_EQ(r.LineaModelo.size(), 1259);
}

} // namespace
