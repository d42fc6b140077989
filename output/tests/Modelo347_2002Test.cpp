/*
 * Tests GenerarFicheroModelo347_2002, a second generator that shares the opening and recording
 * steps of Modelo 347 but takes its route from TipodeProceso. The Internet route writes the file
 * and runs a validator, the listing route writes intermediate files and runs a printing module,
 * and the diskette route writes a cover and runs nothing. Small scripts stand in for the modules
 * and log their arguments, so the tests can tell which module ran and with what. A collective
 * declaration is built over several master records that share one output file.
 */
#include "output/Modelo347.h"

#include "AyudaModelo347.h"
#include "platform/Rutas.h"

#include <QFileInfo>

using namespace pruebas;

namespace {

class Modelo347_2002 : public Informativas {
protected:
    void SetUp() override {
        Informativas::SetUp();
        // The generator looks for modules with this extension, and ModuloFalso gives its scripts
        // the same one; if the two differed, the module would be reported as missing.
        AjustesKitsAEAT().ExtensionProgramas = ".sh";
    }
    // The fake module `programa` ("VI347", "347PDF") in the year's work folder.
    void ModuloFalso(int ano, const QString& subcarpeta, const QString& programa,
                     const QByteArray& accion) {
        ProgramaFalso(platform::joinPath(CarpetaKitAEAT("347", ano), subcarpeta), programa + ".sh",
                      accion);
    }
    RegistroMaestro347 Maestro(int ejercicio, TiposdeProceso tipo) {
        RegistroMaestro347 m;
        InicializarRegistroMaestro347(m);
        m.Ejercicio = ejercicio;
        m.TipodeProceso = tipo;
        m.NIFRetenedor = "B12345674";
        m.Nombre = U("Distribuciones Muñoz, S.L.");
        m.TelefonoContacto = "915551234";
        m.NombreContacto = U("Ana Núñez");
        // Folder and name are joined by plain concatenation throughout these tests, so the folder
        // has to bring its own final separator.
        m.RutaInternet = Salida();
        m.NombreFichero = "B12345674_" + QString::number(ejercicio) + ".347";
        return m;
    }
    // Opens the declaration and records three parties and one property. No quarterly amounts are
    // filled in, as the checks that ask for them start in 2012.
    void Lineas2004(RegistroMaestro347& m) {
        AbrirFicheroModelo347(m);
        GrabarRegistroDetalle347(m, Parte("A58818501", "Hierros del Norte SA", 48, "A", 12345.67));
        RegistroDetalle347 d = Parte("", "Société Générale Øster", 99, "B", -1500);
        d.Pais = "fr";
        GrabarRegistroDetalle347(m, d);
        d = Parte("X1234567L", "Peña Ibáñez, José", 28, "B", 6000);
        d.Seguro = d.Local = true;
        GrabarRegistroDetalle347(m, d);
        d = Parte("12345678Z", "Arrendamientos Çelik", 28, "", 9600);
        d.TipoInmueble = true;
        d.Catastral = "9872023VH5797S0001WX";
        d.Poblacion = U("Alcalá de Henares");
        d.TipoVia = "CL";
        d.Domicilio = "Mayor";
        d.Numero = "12";
        d.Piso = "3";
        d.Puerta = "B";
        GrabarRegistroDetalle347(m, d);
    }
};

TEST_F(Modelo347_2002, ElectronicaComoPatronConElValidador) {
    ModuloFalso(2004, "VALIDAR", "VI347", "bien");
    RegistroMaestro347 m = Maestro(2004, tpInternet);
    Lineas2004(m);
    GenerarFicheroModelo347_2002(m);
    EXPECT_TRUE(m.Listado) << m.Errores[0].toStdString();
    EsperarComoPatron(m.RutaInternet + m.NombreFichero, "modelo347_2002_2005.txt");
    const QStringList args = ArgumentosKit();
    // The validator gets the file in its final place and, for its findings, ERRORES.TXT in the
    // run's own folder.
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(args[0], "/E:" + m.RutaInternet + m.NombreFichero);
    EXPECT_EQ(args[1], "/R:" + m.Fichero->Ruta("ERRORES.TXT"));
    EXPECT_FALSE(QFileInfo::exists(m.Fichero->Ruta("CAR347.TXT"))); // no cover
}

TEST_F(Modelo347_2002, ImpresaConPortadaYModulo) {
    ModuloFalso(2003, "IMPRIMIR", "347PDF", "errores");
    RegistroMaestro347 m = Maestro(2003, tpListado);
    m.HojaAdicional = true;
    AbrirFicheroModelo347(m);
    RegistroDetalle347 d = Parte("A58818501", "Uno", 99, "A", 10);
    d.Pais = "36";
    GrabarRegistroDetalle347(m, d);
    GenerarFicheroModelo347_2002(m);
    // The module reports two errors, so the run counts as failed, yet M347.TXT and the cover
    // remain in the run's folder and can be read below.
    EXPECT_FALSE(m.Listado);
    EXPECT_EQ(m.NumeroErrores, 2);
    const QStringList args = ArgumentosKit();
    ASSERT_EQ(args.size(), 4);
    EXPECT_EQ(args[0], "/E:" + m.Fichero->Ruta("M347.TXT"));
    EXPECT_EQ(args[2], "/A:" + m.Fichero->Ruta("CAR347.TXT"));
    EXPECT_EQ(args[3], "/C:S");
    const QStringList m347 = Lineas(m.Fichero->Ruta("M347.TXT"));
    ASSERT_EQ(m347.size(), 2);
    EXPECT_EQ(m347[0].mid(57, 1), "P");
    EXPECT_EQ(m347[1].mid(78, 3), "036"); // before 2004 the country is a number
    // The cover of these years is a single line of 151 characters, longer than the 100 of the 2010
    // one.
    EXPECT_EQ(Lineas(m.Fichero->Ruta("CAR347.TXT"))[0].size(), 151);
    EXPECT_FALSE(QFileInfo::exists(m.RutaInternet + m.NombreFichero));
}

TEST_F(Modelo347_2002, EjercicioFueraYCarpetaQueFalta) {
    // 2006 is past the last year this generator accepts; the 2005 declarations below get beyond
    // that check.
    RegistroMaestro347 m = Maestro(2006, tpInternet);
    AbrirFicheroModelo347(m);
    GenerarFicheroModelo347_2002(m);
    ASSERT_EQ(m.NumeroErrores, 1);
    EXPECT_EQ(m.Errores[0],
              U("El programa no está actualizado para emitir el modelo de ese ejercicio"));

    RegistroMaestro347 n = Maestro(2005, tpInternet);
    AbrirFicheroModelo347(n);
    // The answer has to be queued before generating, because the question about the missing
    // folders is asked inside the call. The refusal is tried first: after a yes the folders would
    // exist and the question would not come up again.
    dialogos_.responder({false});
    GenerarFicheroModelo347_2002(n);
    ASSERT_EQ(n.NumeroErrores, 1);
    EXPECT_EQ(n.Errores[0], U("No se ha generado el modelo por no existir ficheros auxiliares de "
                              "generación del modelo 347"));
    EXPECT_FALSE(QFileInfo::exists(n.RutaInternet + n.NombreFichero));

    // Yes makes the folders, but a module that is not there is a failure.
    RegistroMaestro347 o = Maestro(2005, tpInternet);
    AbrirFicheroModelo347(o);
    dialogos_.responder({true});
    GenerarFicheroModelo347_2002(o);
    EXPECT_FALSE(o.Listado);
    ASSERT_EQ(o.NumeroErrores, 1);
    EXPECT_EQ(o.Errores[0], U("No existe el módulo necesario para generar el modelo 347"));
}

TEST_F(Modelo347_2002, ColectivaDeTresEmpresasEnUnFichero) {
    ModuloFalso(2004, "VALIDAR", "VI347", "bien");
    const char* nifs[] = {"A58818501", "B26123456", "B12345674"};
    for (int e = 0; e < 3; ++e) {
        RegistroMaestro347 m = Maestro(2004, tpInternet);
        m.Colectivo = true;
        // False for the first company and true for the two that follow. Those later passes must
        // add to the file and not replace it, as the final count of lines shows.
        m.PrimeraPasada = e > 0;
        m.NIFRetenedor = nifs[e];
        AbrirFicheroModelo347(m);
        // Company e records e + 1 lines of 100, 200 and 300, so each one can be recognised by its
        // length: 1 + 2 + 3 = 6 lines in all.
        for (int i = 0; i <= e; ++i)
            GrabarRegistroDetalle347(m, Parte("12345678Z", "Cliente", 28, "A", 100 * (i + 1)));
        GenerarFicheroModelo347_2002(m);
        EXPECT_EQ(m.NumeroErrores, 0) << m.Errores[0].toStdString();
    }
    // The closing pass records no lines and opens nothing. It supplies the presenter and the
    // overall totals, which the caller has to add up itself, and its record must end up in front
    // of those already written.
    RegistroMaestro347 u = Maestro(2004, tpInternet);
    u.Colectivo = true;
    u.UltimaEmpresa = true;
    u.NIFPresentador = "12345678Z";
    u.NombrePresentador = U("Asesoría Peña");
    u.TotalRetenedores = 3;
    u.FinalPersonas = 6;
    GenerarFicheroModelo347_2002(u);
    EXPECT_TRUE(u.Listado);
    const QStringList l = Lineas(u.RutaInternet + u.NombreFichero);
    ASSERT_EQ(l.size(), 1 + 3 + 6);
    EXPECT_EQ(l[0].size(), 250);
    EXPECT_TRUE(l[0].startsWith("0347200412345678Z" + U("ASESORIA PEÑA")));
    // Five digits for the 3 declarants, nine for the 6 parties, and the letter D.
    EXPECT_EQ(l[0].mid(109, 15), "00003000000006D");
    EXPECT_TRUE(l[1].startsWith("13472004A58818501"));
    EXPECT_TRUE(l[2].startsWith("23472004A58818501"));
    EXPECT_TRUE(l[3].startsWith("13472004B26123456"));
    EXPECT_TRUE(l[6].startsWith("13472004B12345674"));
    EXPECT_EQ(l[9].mid(82, 15), "000000000030000");
    EXPECT_FALSE(QFileInfo::exists(RegistroKit())); // the collective file is not validated
}

TEST_F(Modelo347_2002, DisqueteSinModulo) {
    // Only the folder is created, with no module inside. That is enough for this route, which
    // neither asks about folders nor fails for lack of a module.
    QDir().mkpath(platform::joinPath(CarpetaKitAEAT("347", 2002), "VALIDAR"));
    RegistroMaestro347 m = Maestro(2002, tpDiskette);
    AbrirFicheroModelo347(m);
    GenerarFicheroModelo347_2002(m);
    EXPECT_TRUE(m.Listado);
    EXPECT_TRUE(QFileInfo::exists(m.Fichero->Ruta("CAR347.TXT")));
    EXPECT_FALSE(QFileInfo::exists(RegistroKit()));
}

} // namespace
