// The output of the windows of return 390 of 2004 to 2009 without a
// screen: the generator's record from the parameters, the company and the
// boxes (the representative by the company's type, the folder with or
// without its separator, the kit's wait), the draft's record, the text of
// the kit's errors and the page offered after a file; on the set's SQLite
// database and on Firebird.

#include "returns/vat390/SalidaModelo390_2004.h"

#include "common/Correo.h"
#include "common/MostrarPDF.h"
#include "output/FicheroAEAT.h"
#include "output/FicheroInformativo.h"
#include "output/KitModelo390.h"
#include "platform/Dialogos.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace pruebas;
using namespace ModelosPDF_XML;

// Fixture shared by the typed tests: it creates product tables 1 and 10, where Empresa() stores
// company 12 and the tests store the parameters. Members are reached through this-> because the
// base class depends on M and its names are not looked up otherwise.
template <typename M> class Salida390_2004 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        // A fatal assertion inside a called function leaves only that function. The wrapper makes
        // it end SetUp too, so the tables below are not created on a database that failed to
        // start.
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), 1));
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), 10));
    }
    // The row is deleted before it is added, so a test can call this in a loop with another type.
    // The values are chosen to be told apart in the results: NOM with PERFIS, COMPLE and NOMREP
    // are three different spellings of a name, and NIF differs from NIFREP.
    void Empresa(int tipo, const QString& perfis) {
        AccesoDatos().BorrarRegistro(1, {12});
        EmpresaGrabada(12);
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            1, {12},
            {"NIF", "NOM", "PERFIS", "COMPLE", "TIPEMP", "VIA", "DIR", "NUM", "ESC", "PIS", "PUE", "POS", "POB",
             "PRO", "TEL", "CODADM", "NIFREP", "NOMREP"},
            {"12345678Z", "GARCIA PEREZ", perfis, "GARCIA PEREZ JUAN", tipo, "CL", "MAYOR", "5", "A", "2", "1", 8001,
             "BARCELONA", "BARCELONA", "934567890", 8012, "87654321X", "LOPEZ RUIZ MARIA"}));
    }
    // At least one value in each family of boxes, at scattered numbers, so a box copied to another
    // position or family shows up. Dates are whole numbers as yyyymmdd: 20090305 is 5 March 2009.
    static TCasillas390 Casillas() {
        TCasillas390 c;
        c.Textos[4] = "COMERCIO";
        c.Textos[1] = "*";
        c.Importes[95] = 1234.5;
        c.Importes[606] = 7;
        c.Fechas[2] = 20090305;
        c.Enteros[3] = 4;
        c.Numeros[6] = 2.5;
        return c;
    }
};

// Each TYPED_TEST below runs once for each engine in the list, with a new fixture object each
// time.
TYPED_TEST_SUITE(Salida390_2004, MotoresSetYFirebird, NombresMotores);

// Types 3 and 5 must take the representative from NIFREP and NOMREP; the others tried take the
// company's own NIF and a name joined from NOM and PERFIS. The comma appears only when PERFIS has
// text: "GARCIA PEREZ" with "JUAN" gives "GARCIA PEREZ, JUAN", with "" just "GARCIA PEREZ". Type 7
// expects the same result as types 0 and 1.
TYPED_TEST(Salida390_2004, TheRecordTakesTheCompanyByItsType) {
    const struct {
        int tipo;
        const char* perfis;
        TiposdeEmpresa empresa;
        const char* nifRep;
        const char* nombreRep;
    } casos[] = {
        {0, "JUAN", tpFisica, "12345678Z", "GARCIA PEREZ, JUAN"},
        {1, "JUAN", tpFisica, "12345678Z", "GARCIA PEREZ, JUAN"},
        {1, "", tpFisica, "12345678Z", "GARCIA PEREZ"},
        {2, "", tpJuridica, "12345678Z", "GARCIA PEREZ"},
        {3, "JUAN", tpComunidad, "87654321X", "LOPEZ RUIZ MARIA"},
        {5, "JUAN", tpComunidad, "87654321X", "LOPEZ RUIZ MARIA"},
        {7, "JUAN", tpFisica, "12345678Z", "GARCIA PEREZ, JUAN"},
    };
    for (const auto& k : casos) {
        ASSERT_NO_FATAL_FAILURE(this->Empresa(k.tipo, k.perfis));
        RegistroModelo390 r;
        ASSERT_TRUE(RegistroModelo390_2004(12, 2008, 20090130, true, {}, this->Casillas(), r));
        EXPECT_EQ(r.TipodeEmpresa, k.empresa) << k.tipo;
        EXPECT_EQ(r.NIFRep, k.nifRep) << k.tipo;
        EXPECT_EQ(r.NombreRep, k.nombreRep) << k.tipo << " " << k.perfis;
        EXPECT_EQ(r.RazonSocial, "GARCIA PEREZ");
        EXPECT_EQ(r.Nombre, k.perfis);
        EXPECT_EQ(r.Administracion, 8012);
        // The address is the company's own for every type, also where the NIF and name above come
        // from the representative.
        EXPECT_EQ(r.DireccionRep, "MAYOR");
        EXPECT_EQ(r.CodigoPostalRep, 8001);
        EXPECT_EQ(r.PoblacionRep, "BARCELONA");
        // Built from the company and the year, 12 and 2008, with no extension; the XML and its
        // folder are checked in the tests of the roads.
        EXPECT_EQ(r.NombreFichero, "390_12_2008");
        EXPECT_EQ(r.FechaEmision, 20090130);
        EXPECT_EQ(r.Ejercicio, 2008);
        EXPECT_TRUE(r.ControlErrores);
        EXPECT_TRUE(r.Apellido2.isEmpty());
        EXPECT_FALSE(r.Sustitutiva);
        // Every box by its number, whole numbers included.
        EXPECT_EQ(r.Textos[4], "COMERCIO");
        EXPECT_DOUBLE_EQ(r.Importes[95], 1234.5);
        EXPECT_DOUBLE_EQ(r.Importes[606], 7);
        EXPECT_EQ(r.Fechas[2], 20090305);
        EXPECT_EQ(r.Enteros[3], 4);
        EXPECT_DOUBLE_EQ(r.Numeros[6], 2.5);
    }
    RegistroModelo390 r;
    // Company 99 has no row, so the function returns false; a caller must look at the result
    // before using the record.
    EXPECT_FALSE(RegistroModelo390_2004(99, 2008, 0, true, {}, {}, r));
}

// Follows a stored parameter row through ParametrosModelo390_2004 into the generator's record,
// where the folder and the wait may change on the way.
TYPED_TEST(Salida390_2004, TheParametersGiveTheFolderTheSheetAndTheWait) {
    ASSERT_NO_FATAL_FAILURE(this->Empresa(0, "JUAN"));
    const struct {
        const char* carpeta;
        const char* hoja;
        int espera;
        // The wait expected in the record, not the one stored: a stored 0 becomes 10, while 25
        // stays 25.
        int esperaRegistro;
    } casos[] = {{"/datos/aeat", "*", 0, 10}, {"/datos/aeat/", "", 25, 25}};
    for (const auto& k : casos) {
        AccesoDatos().BorrarRegistro(10, {1});
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(10, {1}, {"RUTINT", "HOJADI", "TIEESP"},
                                                      {k.carpeta, k.hoja, k.espera}));
        const TParametrosModelo390_2004 p = ParametrosModelo390_2004();
        // The parameters keep the folder exactly as stored; the closing separator is settled
        // later, when the record is built.
        EXPECT_EQ(p.Carpeta, k.carpeta);
        // The QByteArray makes this a comparison of text; == between two const char* would compare
        // pointers.
        EXPECT_EQ(p.HojaAdicional, QByteArray(k.hoja) == "*");
        RegistroModelo390 r;
        ASSERT_TRUE(RegistroModelo390_2004(12, 2009, 0, false, p, {}, r));
        // With or without its separator, the same file.
        EXPECT_EQ(r.RutaFichero, "/datos/aeat/") << k.carpeta;
        EXPECT_EQ(r.TiempoEspera, k.esperaRegistro);
        EXPECT_EQ(r.HojaAdicional, p.HojaAdicional);
        EXPECT_EQ(r.TipodeProceso, ModelosPDF_XML::tpListado);
    }
}

// The fields ending in Fisicas are filled for type 1 and left empty for types 0 and 2, while the
// general name, telephone and town are filled for all three.
TYPED_TEST(Salida390_2004, TheDraftHasThePersonBlockOfATypeOneCompanyOnly) {
    for (int tipo : {0, 1, 2}) {
        ASSERT_NO_FATAL_FAILURE(this->Empresa(tipo, tipo == 2 ? "" : "JUAN"));
        const RegistroBorrador390 r = RegistroBorradorModelo390_2004(12, 2009, 20100130, this->Casillas());
        EXPECT_EQ(r.Ano, 2009);
        EXPECT_EQ(r.Fecha, 20100130);
        EXPECT_EQ(r.NIF, "12345678Z");
        EXPECT_EQ(r.Nombre, tipo == 2 ? "GARCIA PEREZ" : "GARCIA PEREZ, JUAN");
        EXPECT_EQ(r.Telefono, "934567890");
        EXPECT_EQ(r.Poblacion, "BARCELONA");
        EXPECT_EQ(r.NIFFisicas, tipo == 1 ? "12345678Z" : "") << tipo;
        // This name is COMPLE as stored, without a comma, unlike Nombre above, which is joined
        // from NOM and PERFIS.
        EXPECT_EQ(r.NombreFisicas, tipo == 1 ? "GARCIA PEREZ JUAN" : "") << tipo;
        // The postal code is stored as the number 8001, so the draft has to put back the leading
        // zero to reach five digits.
        EXPECT_EQ(r.PostalFisicas, tipo == 1 ? "08001" : "") << tipo;
        EXPECT_EQ(r.ProvinciaFisicas, tipo == 1 ? "BARCELONA" : "") << tipo;
        EXPECT_EQ(r.Textos[1], "*");
        EXPECT_DOUBLE_EQ(r.Importes[606], 7);
        EXPECT_EQ(r.Fechas[2], 20090305);
        EXPECT_DOUBLE_EQ(r.Numeros[6], 2.5);
        EXPECT_EQ(r.ModoImpresion, miPantalla);
    }
}

// The roads of the windows: the agency file, the print and the PDF, run
// over the fake kit of the year.
template <typename M> class Roads390_2004 : public Salida390_2004<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Salida390_2004<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(this->Empresa(0, "JUAN"));
        // The settings are global to the process, so copies are kept before they are overwritten;
        // TearDown puts them back for the tests that follow.
        kits_ = AjustesKitsAEAT();
        ficheros_ = AjustesFicherosAEAT();
        AjustesKitsAEAT() = TAjustesKitsAEAT{};
        // The kits, the working folder and the agency folder all hang from the temporary
        // directory, which is removed with the fixture.
        AjustesKitsAEAT().Carpeta = dir_.filePath("VIRADI");
        AjustesKitsAEAT().Extension = ".sh";
        AjustesKitsAEAT().TiempoMaximoMs = 5000;
        AjustesFicherosAEAT().CarpetaTrabajo = dir_.filePath("trabajo");
        QDir().mkpath(dir_.filePath("aeat"));
        // Installing a viewer returns the one it replaces, kept for TearDown. This one opens
        // nothing and only notes the path it was asked to show.
        visor_ = InstalarMostrarPDF([this](const TDatosVisorPDF& d) {
            mostrados_ << d.FicheroPDF;
            return 2;
        });
    }
    void TearDown() override {
        // The installed viewer captures this, so it must be gone before the fixture is destroyed.
        InstalarMostrarPDF(visor_);
        AjustesKitsAEAT() = kits_;
        AjustesFicherosAEAT() = ficheros_;
        qunsetenv("QBX_KIT_FALSO");
    }
    // Rewrites parameter row 1 with the folder alone; an empty string stands for a folder not
    // configured.
    void Carpeta(const QString& carpeta) {
        AccesoDatos().BorrarRegistro(10, {1});
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(10, {1}, {"RUTINT"}, {carpeta}));
    }
    // Puts the fake script where the program of that year's kit is expected and selects its
    // behaviour, "bien" or "errores", through an environment variable that child processes
    // inherit.
    void Kit(int ano, const QByteArray& accion) {
        QDir().mkpath(CarpetaKitModelo390(ano));
        // QFile::copy does not overwrite: it returns false if the target exists, as it would on a
        // second call for the same year.
        QFile::remove(ProgramaKitModelo390(ano));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QBX_SOURCE_DIR "/output/tests/data/kit390_falso.sh"),
                                ProgramaKitModelo390(ano)));
        QFile::setPermissions(ProgramaKitModelo390(ano), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("QBX_KIT_FALSO", accion);
    }
    // Runs the road and keeps its stamps and the addresses opened.
    void Procesar(int ano, bool internet, bool pdf) {
        TSalidaModelo390_2004 s;
        s.Ejercicio = ano;
        s.Empresa = 12;
        s.Fecha = 20090130;
        s.Internet = internet;
        s.PDF = pdf;
        s.AbrirDireccion = [this](const QString& d) { direcciones_ << d; };
        // Each stamp is kept as two digits, first whether it was for a file and then whether it
        // was done: "1 1" is a file produced, "0 0" a print that failed.
        s.Sellar = [this](bool fichero, bool hecho) { sellos_ << QStringLiteral("%1 %2").arg(fichero).arg(hecho); };
        ProcesarModelo390_2004(s, this->Casillas());
    }
    QTemporaryDir dir_;
    TAjustesKitsAEAT kits_;
    TAjustesFicherosAEAT ficheros_;
    TMostrarPDF visor_;
    QStringList mostrados_, direcciones_, sellos_;
    platform::DialogosGuion dialogos_;
};

TYPED_TEST_SUITE(Roads390_2004, MotoresSetYFirebird, NombresMotores);

// Both refusals come before any stamp: an empty folder asks for the configuration, a missing one
// is reported as not existing.
TYPED_TEST(Roads390_2004, AnAgencyFileNeedsAFolderThatExists) {
    for (const QString& carpeta : {QString(), this->dir_.filePath("no/existe")}) {
        ASSERT_NO_FATAL_FAILURE(this->Carpeta(carpeta));
        // The dialogues are cleared on each pass so that the exact comparison below sees the
        // notice of this folder alone.
        this->dialogos_.limpiar();
        this->Procesar(2008, true, false);
        EXPECT_EQ(this->dialogos_.avisos(),
                  QStringList{carpeta.isEmpty() ? QString::fromUtf8("Debe configurar la ruta en donde se grabará el "
                                                                    "fichero|Apartado <Gestión datos>, <Parámatros>")
                                                : QStringLiteral("La ruta para grabar el fichero no existe")});
        EXPECT_TRUE(this->sellos_.isEmpty());
    }
}

TYPED_TEST(Roads390_2004, AnAgencyFileIsStampedAndOffersTheAgencysPage) {
    // The folder with or without its separator: the same file and address.
    for (const QString& carpeta : {this->dir_.filePath("aeat"), this->dir_.filePath("aeat") + "/"}) {
        ASSERT_NO_FATAL_FAILURE(this->Carpeta(carpeta));
        ASSERT_NO_FATAL_FAILURE(this->Kit(2006, "bien"));
        this->dialogos_.limpiar();
        // The yes answers the question about the agency's page, and so leads to the address noted
        // in direcciones_.
        this->dialogos_.responder({true});
        this->direcciones_.clear();
        this->sellos_.clear();
        this->Procesar(2006, true, false);
        const QString fichero = this->dir_.filePath("aeat") + "/390_12_2006.XML";
        EXPECT_TRUE(QFile::exists(fichero));
        EXPECT_EQ(this->sellos_, QStringList{"1 1"});
        EXPECT_EQ(this->dialogos_.preguntas(),
                  QStringList{"Ficheros generados: " + fichero + QString::fromUtf8(
                                  "|¿ Desea acceder a la página Web de la Agencia Tributaria ?")});
        EXPECT_EQ(this->direcciones_, QStringList{DireccionWebModelo390_2004(2006, fichero)});
        EXPECT_TRUE(this->dialogos_.llamadas().first().tipo == "proceso") << "the progress notice first";
        // Removed so that on the second pass the file's existence proves that pass wrote it.
        QFile::remove(fichero);
    }
}

// A print that the kit rejects: the errors reach the user in an information dialogue, the stamp
// records a failure and no PDF is shown.
TYPED_TEST(Roads390_2004, AKitsErrorsAreListedAndStampedZero) {
    ASSERT_NO_FATAL_FAILURE(this->Carpeta(this->dir_.filePath("aeat")));
    ASSERT_NO_FATAL_FAILURE(this->Kit(2009, "errores"));
    this->Procesar(2009, false, false);
    EXPECT_EQ(this->sellos_, QStringList{"0 0"});
    QString lista;
    // Other dialogues are recorded too, so the list is picked by its kind; if there were several,
    // the last one would remain.
    for (const auto& l : this->dialogos_.llamadas())
        if (l.tipo == "informacion")
            lista = l.linea1;
    EXPECT_TRUE(lista.startsWith(QString::fromUtf8("* NIF incorrecto\r* Casilla 86 errónea\r"))) << lista.toStdString();
    EXPECT_TRUE(this->mostrados_.isEmpty());
}

// With Internet off and PDF on, the kit's PDF is passed to the viewer and the stamp is "0 1": not
// a file, but done.
TYPED_TEST(Roads390_2004, APrintOrPDFShowsTheKitsPDF) {
    ASSERT_NO_FATAL_FAILURE(this->Carpeta(this->dir_.filePath("aeat")));
    ASSERT_NO_FATAL_FAILURE(this->Kit(2005, "bien"));
    this->Procesar(2005, false, true);
    EXPECT_EQ(this->sellos_, QStringList{"0 1"});
    EXPECT_EQ(this->mostrados_, QStringList{PDFKit390() + ".PDF"});
    // The document went to the working folder, not the agency's.
    EXPECT_FALSE(QFile::exists(this->dir_.filePath("aeat") + "/390_12_2005.XML"));
    EXPECT_TRUE(QFile::exists(QDir(CarpetaTrabajoAEAT()).filePath("390_12_2005.XML")));
}

// Each error starts with "* " and ends with a carriage return, the last one included; a record
// without errors gives an empty text.
TEST(Salida390_2004Textos, TheErrorsAreListedWithACarriageReturnEach) {
    RegistroModelo390 r;
    AnadirErrorModelo390(r, "NIF incorrecto");
    AnadirErrorModelo390(r, "Casilla 86");
    EXPECT_EQ(TextoErroresModelo390_2004(r), "* NIF incorrecto\r* Casilla 86\r");
    EXPECT_EQ(TextoErroresModelo390_2004(RegistroModelo390{}), "");
}

// For 2004 and 2008 the address carries the year after EJE= and ends with the file's name, so for
// 2008 it holds "EJE=2008". For 2009 it is the agency's start page, with no trace of the file.
TEST(Salida390_2004Textos, TheAgencysPageAfterAFile) {
    const QString fichero = "/datos/aeat/390_12.XML";
    for (int ano : {2004, 2008}) {
        const QString d = DireccionWebModelo390_2004(ano, fichero);
        EXPECT_TRUE(d.startsWith(DireccionesAgencia().antigua + "/es13/h/servurls.html?WEB=INTERNET&PRG=390&EJE=" +
                                 QString::number(ano) + "&VER=9.99&URL=PIR&EXT=?FIC="))
            << d.toStdString();
        EXPECT_TRUE(d.endsWith("390_12.XML")) << d.toStdString();
    }
    EXPECT_EQ(DireccionWebModelo390_2004(2009, fichero), DireccionesAgencia().inicio);
}

} // namespace
