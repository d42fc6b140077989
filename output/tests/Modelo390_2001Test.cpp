/*
 * Checks the writer of return 390 for the exercises 2001 to 2003, both the text of its pages and
 * the run of the year's module over the written file. A filled record goes either to
 * PaginasModelo390_2001, which hands the pages back as strings, or to
 * GenerarFicheroModelo390_2001, which leaves its outcome in the record itself through Listado,
 * NumeroErrores and Errores. A test that needs a module must put the fake one in place before it
 * calls the generator, for a listing without one ends in an error.
 */
#include "output/Modelo390_2001.h"

#include "AyudaInformativas.h"
#include "platform/Rutas.h"

#include <QFileInfo>

using namespace pruebas;

namespace {

class Modelo390_2001 : public Informativas {
protected:
    void SetUp() override {
        Informativas::SetUp();
        // Has to agree with the name 390PDF.sh used below, or the generator would look for a
        // module under another extension and not find the fake one.
        AjustesKitsAEAT().ExtensionProgramas = ".sh";
    }
    // accion chooses how the script behaves; the tests use "bien" for a clean run and "errores"
    // for one that reports two errors.
    void ModuloFalso(int ano, const QByteArray& accion) {
        ProgramaFalso(CarpetaModulo390_2001(ano), "390PDF.sh", accion);
    }
    // The return of the golden file: every box filled.
    RegistroModelo390_2001 Registro(int ejercicio, TiposdeProceso tipo) {
        RegistroModelo390_2001 r;
        InicializarRegistroModelo390_2001(r);
        r.TipodeProceso = tipo;
        r.RutaInternet = Salida();
        r.Ejercicio = ejercicio;
        r.Administracion = 28079;
        r.NIF = "b12345674";
        r.RazonSocial = U("Distribuciones Muñoz SL");
        r.Telefono = "915551234";
        r.TipoVia = "cl";
        r.Direccion = "Mayor";
        r.Numero = "12";
        r.Poblacion = U("Alcalá de Henares");
        r.Provincia = "Madrid";
        r.CodigoPostal = 28801;
        // Multiples of 10.01 make the amounts different from one another, so a box printed in the
        // wrong place shows: box 100 holds 1001.00.
        for (int k = 1; k <= 300; ++k)
            r.Importes[k] = k * 10.01;
        // The same size as the loop gave it, 65 x 10.01, with the sign turned, so one negative
        // amount reaches the golden file.
        r.Importes[65] = -650.65;
        // The remainder keeps the integer part between 0 and 8, a single digit; a value such as
        // 12.5 does not fit number 17, as the last test shows.
        for (int k = 1; k <= 50; ++k)
            r.Numeros[k] = (k % 9) + 0.25;
        for (int k = 1; k <= 31; ++k)
            r.Enteros[k] = k % 10;
        auto& t = r.Textos;
        t[1] = "*";
        t[3] = "abc123";
        for (int k = 0; k < 6; ++k) {
            t[4 + k] = QString("Actividad %1").arg(k + 1);
            t[16 + k] = QString("a%1").arg(k + 1);
        }
        t[23] = "12345678Z";
        t[24] = U("Peña Ibáñez, José");
        t[25] = "B26123456";
        t[26] = "Talleres Rioja SL";
        t[73] = "CL";
        t[27] = "Mayor";
        t[74] = "12";
        t[75] = "A";
        t[76] = "3";
        t[77] = "B";
        t[28] = "915551234";
        t[29] = t[31] = U("Alcalá de Henares");
        t[30] = "Madrid";
        t[32] = U("Muñoz Pérez");
        t[33] = "Ana";
        t[34] = "11111111H";
        t[35] = "Notaria 1";
        t[36] = U("Øster");
        t[38] = "X1234567L";
        t[39] = "Notaria 2";
        t[78] = "A";
        t[44] = "B456";
        for (int k = 0; k < 9; ++k) {
            t[46 + k] = QString("Operacion %1").arg(k + 1);
            t[55 + k] = QString("AB%1").arg(k);
            // Marks alternate, with X for even k and blank for odd, so a shifted column would be
            // seen.
            t[64 + k] = k % 2 == 0 ? "X" : "";
        }
        // Replaces the whole list. Zeros stand for dates not given, and index 0 is only a filler
        // to let the others count from 1.
        r.Fechas = {0, 20020315, 20030130, 20010101, 0, 20021231};
        return r;
    }
};

TEST_F(Modelo390_2001, CincoPaginasComoPatron) {
    RegistroModelo390_2001 r = Registro(2002, tpInternet);
    GenerarFicheroModelo390_2001(r);
    EXPECT_TRUE(r.Listado) << r.Errores[0].toStdString();
    EsperarComoPatron(Salida() + "MOD390.TXT", "modelo390_2001_2003.txt");
    EXPECT_FALSE(QFileInfo::exists(RegistroKit())); // an electronic file runs no module
}

TEST_F(Modelo390_2001, CuatroPaginasSinLaSegundaDeLaPagina02) {
    RegistroModelo390_2001 r = Registro(2002, tpInternet);
    // Text 44 is what brings the second sheet of page 02 in this record. Text 45 is empty here
    // and, set alone further down, brings it back.
    r.Textos[44].clear();
    const QStringList p = PaginasModelo390_2001(r, nullptr);
    ASSERT_EQ(p.size(), 4);
    EXPECT_EQ(p[0].size(), 894);
    EXPECT_EQ(p[1].size(), 1281);
    EXPECT_EQ(p[2].size(), 796);
    EXPECT_EQ(p[3].size(), 675);
    r.Textos[45] = "C1";
    EXPECT_EQ(PaginasModelo390_2001(r, nullptr).size(), 5);
    // Empty boxes: blanks and zeros of the same widths.
    RegistroModelo390_2001 v;
    InicializarRegistroModelo390_2001(v);
    v.Ejercicio = 2003;
    v.NIF = "B26123456";
    QStringList errores;
    const QStringList vacias = PaginasModelo390_2001(v, &errores);
    EXPECT_TRUE(errores.isEmpty()) << errores.join("/").toStdString();
    // An empty number field is filled with zeros over its full width, an empty text with blanks.
    EXPECT_EQ(vacias[1].mid(9, 13), "0000000000000");
    EXPECT_EQ(vacias[0].mid(23, 30), QString(30, ' '));
}

TEST_F(Modelo390_2001, ElModuloDelAnoImprimeYSusErroresSeListan) {
    ModuloFalso(2001, "errores");
    RegistroModelo390_2001 r = Registro(2001, tpListado);
    // Becomes the argument /C:S checked below.
    r.HojaAdicional = true;
    GenerarFicheroModelo390_2001(r);
    EXPECT_FALSE(r.Listado);
    ASSERT_EQ(r.NumeroErrores, 2);
    EXPECT_EQ(dialogos_.avisos().size(), 2); // shown one by one without ControlErrores
    const QStringList args = ArgumentosKit();
    ASSERT_EQ(args.size(), 3);
    // A listing is written in the working folder, while the diskette process below leaves its file
    // in the output folder and the module reads it from there.
    EXPECT_EQ(args[0], "/E:" + Trabajo() + "/MOD390.TXT");
    EXPECT_EQ(args[1], "/R:" + Trabajo() + "/ERRORES.TXT");
    EXPECT_EQ(args[2], "/C:S");
    EXPECT_TRUE(CarpetaModulo390_2001(2001).endsWith("QBXIMP/PDF/3902001"));

    ModuloFalso(2003, "bien");
    RegistroModelo390_2001 s = Registro(2003, tpDiskette);
    // With this on, the errors are not meant to be shown one at a time as in the run above.
    s.ControlErrores = true;
    GenerarFicheroModelo390_2001(s);
    EXPECT_TRUE(s.Listado) << s.Errores[0].toStdString();
    // The module reads the file that was written.
    EXPECT_EQ(ArgumentosKit()[0], "/E:" + Salida() + "MOD390.TXT");
}

TEST_F(Modelo390_2001, SinModuloOConValoresQueNoCabenNoHayExito) {
    RegistroModelo390_2001 r = Registro(2002, tpListado); // no module installed
    GenerarFicheroModelo390_2001(r);
    EXPECT_FALSE(r.Listado);
    ASSERT_EQ(r.NumeroErrores, 1);
    EXPECT_EQ(r.Errores[0], U("No existe el módulo necesario para generar el modelo 390"));

    // The design of 2001 to 2003 is written for no other exercise.
    for (int ano : {2000, 2004, 2010}) {
        // Both processes are tried because the exercise must be refused before either path is
        // taken: one error, and no generated path.
        for (TiposdeProceso p : {tpListado, tpInternet}) {
            RegistroModelo390_2001 x = Registro(ano, p);
            GenerarFicheroModelo390_2001(x);
            EXPECT_FALSE(x.Listado) << ano;
            ASSERT_EQ(x.NumeroErrores, 1) << ano;
            EXPECT_EQ(x.Errores[0], U("El programa no permite generar modelos 390 de ese ejercicio"));
            EXPECT_TRUE(x.RutaGenerada.isEmpty());
        }
    }
    EXPECT_FALSE(QFileInfo::exists(Salida() + "MOD390.TXT"));

    RegistroModelo390_2001 s = Registro(2002, tpInternet);
    s.Importes[100] = 1e12;
    s.Numeros[17] = 12.5; // one integer digit
    GenerarFicheroModelo390_2001(s);
    EXPECT_FALSE(s.Listado);
    // Both values are counted in one run, and the file is not written even though the other boxes
    // fit.
    EXPECT_EQ(s.NumeroErrores, 2);
    EXPECT_FALSE(QFileInfo::exists(Salida() + "MOD390.TXT"));

    RegistroModelo390_2001 t = Registro(2002, tpInternet);
    t.RutaInternet = dir_.filePath("no/existe/");
    GenerarFicheroModelo390_2001(t);
    EXPECT_FALSE(t.Listado);
    EXPECT_EQ(dialogos_.avisos().last(), U("Se ha producido un error en el acceso a la ruta"));
}

} // namespace
