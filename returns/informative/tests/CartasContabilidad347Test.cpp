// The letters of return 347 in the accounting host, over a small schema of
// the host's tables made through the data layer (its lines of the 347, its
// clients and suppliers, its parameters and the NIF directory), on the
// set's SQLite database and on Firebird: the design chosen by the
// parameters, the party's account and address, the date in words, the
// merge fields of the RTF templates; the letters joined into one PDF (the
// pages looked at) and each party mailed its own letter through the local
// SMTP server.

#include "returns/informative/CartasContabilidad347.h"

#include "companies/EmpresaActual.h"
#include "output/InformeRave.h"
#include "platform/RtfTexto.h"
#include "platform/testsupport/Pdf.h"
#include "returns/informative/tests/PruebaModelo347.h"
#include "returns/withholding/tests/CorreoPrueba.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

using namespace pruebas;

TEST(CartasContabilidad347, TheDateInWords) {
    EXPECT_EQ(FechaDiaCarta347(20160131), "31 de Enero de 2016");
    EXPECT_EQ(FechaDiaCarta347(20151201), "1 de Diciembre de 2015");
}

// Merge fields in the shapes word processors write them: split
// instructions, a quoted name, a field that is no merge field (kept), text
// that needs escaping.
TEST(CartasContabilidad347, TheMergeFieldsOfAnRtfTemplate) {
    const QString plantilla = QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Sr. "
        "{\\field{\\*\\fldinst {\\rtlch MERGEFIELD NOM347 }}{\\fldrslt {\\lang1034 \\'abNOM347\\'bb}}} "
        "con N.I.F. {\\field{\\*\\fldinst MERGEFIELD \"NIF347\"}{\\fldrslt x}}\\par "
        "Importe: {\\field{\\*\\fldinst MERGEFIELD IMP347}{\\fldrslt x}} \\{literal\\} "
        "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} {\\field{\\*\\fldinst MERGEFIELD OTRO}{\\fldrslt x}}.}");
    const QString r = CombinarCartaRTF347(plantilla, [](const QString& c) {
        if (c == "NOM347")
            return QString::fromUtf8("PEÑA {Y} HIJOS \\ SL");
        if (c == "NIF347")
            return QStringLiteral("B11111111");
        if (c == "IMP347")
            return QString::fromUtf8("4.000,00 €");
        return QString();
    });
    EXPECT_FALSE(r.contains("MERGEFIELD")) << r.toStdString();
    EXPECT_TRUE(r.contains("{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}")) << r.toStdString();
    EXPECT_EQ(platform::RtfATexto(r),
              QString::fromUtf8("Sr. PEÑA {Y} HIJOS \\ SL con N.I.F. B11111111\r\nImporte: 4.000,00 € {literal} 1 ."));
}

TEST(CartasContabilidad347, EveryMergeFieldItsText) {
    TDatosCartaContabilidad347 d;
    d.Ejercicio = 2015;
    d.NombreCliPro = "CLIENTE";
    d.NIFCliPro = "B22222222";
    d.ImporteCliPro = 12345.6;
    d.ImporteT[0] = 1000;
    d.ImporteT[3] = 11345.6;
    d.Subcuenta = "4300001";
    d.Direccion = "CL ANCHA 1";
    d.PoblacionCli = "28013 MADRID";
    d.ProvinciaCli = "MADRID";
    d.FechaDia = "31 de Enero de 2016";
    TEmpresaActual e;
    e.Nombre = "TALLERES UNO, S.L.";
    e.Direccion = "CL MAYOR 5";
    e.CodigoPostal = 8001;
    e.Poblacion = "BARCELONA";
    e.Provincia = "BARCELONA";
    e.NIF = "B12345674";
    e.PersonaModelos = "GARCIA PEREZ JUAN";
    const std::pair<const char*, const char*> casos[] = {
        {"NOM347", "CLIENTE"},       {"DIR347", "CL ANCHA 1"},         {"POB347", "28013 MADRID"},
        {"PRO347", "MADRID"},        {"SUB347", "4300001"},            {"NIF347", "B22222222"},
        {"EJER347", "2015"},         {"IMP347", "12.345,60"},          {"IMP347_1T", "1.000,00"},
        {"IMP347_2T", "0,00"},       {"IMP347_4T", "11.345,60"},       {"FEC347", "31 de Enero de 2016"},
        {"EMPRESA", "TALLERES UNO, S.L."}, {"DIRECCION", "CL MAYOR 5"}, {"CP_POBLACION", "08001. BARCELONA"},
        {"POBLACION", "BARCELONA"},  {"PROVINCIA", "BARCELONA"},       {"CIF", "B12345674"},
        {"REPRESENTANTE", "GARCIA PEREZ JUAN"}, {"OTRO", ""}};
    for (const auto& [campo, texto] : casos)
        EXPECT_EQ(CampoCartaRTF347(campo, d, e), QString::fromUtf8(texto)) << campo;
    e.CodigoPostal = 0;
    EXPECT_EQ(CampoCartaRTF347("CP_POBLACION", d, e), "BARCELONA");
}

// The host's tables: the lines of the declaration (with the company in the
// ERP product), the clients and suppliers, the parameters and the NIF
// directory (here file 445, whose table does not meet the companies').
template <typename M> class CartasContabilidad : public TPrueba347<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPrueba347<M>::SetUp());
        TAplicacion* a = ObtenerAplicacion();
        a->RutaTemporalesC = this->carpeta.filePath("TMP");
        a->RutaDatos = this->carpeta.filePath("DATOS");
        a->DiscoDatos = this->carpeta.path();
        QDir().mkpath(a->RutaDatos);
        QDir().mkpath(a->RutaTemporalesC);
        visor = std::make_unique<VisorRegistrado>();
    }
    void TearDown() override {
        visor.reset();
        TPrueba347<M>::TearDown();
    }
    void Tablas(bool erp) {
        const QString c = this->entorno.conexion();
        f = FicherosCartasContabilidad347(erp);
        // The block 8000 and the NIF directory live in other programs'
        // sets, which the test does not connect: their tables stand in the
        // set's own (the numbers are checked apart).
        f.Terceros = 415;
        f.Parametros = 12;
        f.Comun = 445;
        // The test's tables are named by the last three digits: what an
        // earlier test left under those names goes first.
        QSqlDatabase db = QSqlDatabase::database(c);
        for (int n : {erp ? 0 : f.Lineas, f.Terceros, f.Parametros, f.Comun}) {
            const QString nombre = QString("001%1").arg(n % 1000, 3, 10, QChar('0'));
            if (n != 0 && db.tables().contains(nombre, Qt::CaseInsensitive)) {
                QSqlQuery q(db);
                ASSERT_TRUE(q.exec("DROP TABLE \"" + nombre + "\"")) << nombre.toStdString();
                TablaFicheros().CerrarTodos();
            }
        }
        if (!erp)
            ASSERT_NO_FATAL_FAILURE(TablaLibro(c, f.Lineas, {"ANO:i", "TIPDEC:i", "LIN:i"},
                                               {"TIP:s", "NIF:s", "NOM:s", "DUV:r", "IMP1:r", "IMP2:r", "IMP3:r",
                                                "IMP4:r", "MAIL:s", "SEG:s", "LOC:s", "IVACAJ:s", "SUJPAS:s",
                                                "REGADU:s"}));
        ASSERT_NO_FATAL_FAILURE(
            TablaLibro(c, f.Terceros, {"COD:s"}, {"TIP:s", "NIF:s", "DIR:s", "POB:s", "PRO:s", "POS:i"}));
        ASSERT_NO_FATAL_FAILURE(TablaLibro(c, f.Parametros, {"COD:i"}, {"DIG:i"}));
        ASSERT_NO_FATAL_FAILURE(TablaLibro(c, f.Comun, {"NIF:s"}, {"DIR:s", "POB:s", "PRO:s", "POS:i"}));
    }
    // A line of the host's 2015 declaration (of company 12 in the ERP).
    void Linea(bool erp, int lin, const QString& clave, const QString& nif, const QString& nom, double t1, double t4,
               const QString& mail = {}) {
        QVariantList k{2015, 1};
        if (erp)
            k << kEmpresa347;
        k << lin;
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(f.Lineas, k,
                                                      {"TIP", "NIF", "NOM", "DUV", "IMP1", "IMP4", "MAIL"},
                                                      {clave, nif, nom, t1 + t4, t1, t4, mail}));
    }
    void Tercero(const QString& cod, const QString& tip, const QString& nif, const QString& dir, const QString& pob,
                 int pos) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(f.Terceros, {cod}, {"TIP", "NIF", "DIR", "POB", "PRO", "POS"},
                                                      {tip, nif, dir, pob, dir.isEmpty() ? "" : "MADRID", pos}));
    }
    void Diseno(int dig) { ASSERT_TRUE(AccesoDatos().AltaRegistroValores(f.Parametros, {30}, {"DIG"}, {dig})); }
    static void Plantilla(const QString& ruta) {
        QDir().mkpath(QFileInfo(ruta).path());
        QFile p(ruta);
        ASSERT_TRUE(p.open(QIODevice::WriteOnly));
        p.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Cuenta {\\field{\\*\\fldinst MERGEFIELD SUB347}{\\fldrslt x}}"
                "\\par Sres. {\\field{\\*\\fldinst MERGEFIELD NOM347}{\\fldrslt x}}\\par "
                "{\\field{\\*\\fldinst MERGEFIELD POB347}{\\fldrslt x}}\\par Importe anual "
                "{\\field{\\*\\fldinst MERGEFIELD IMP347}{\\fldrslt x}} \\'80\\par "
                "{\\field{\\*\\fldinst MERGEFIELD CP_POBLACION}{\\fldrslt x}}, "
                "{\\field{\\*\\fldinst MERGEFIELD FEC347}{\\fldrslt x}}}");
    }
    TPeticionCartasContabilidad347 Peticion(bool erp, int funcion) const {
        TPeticionCartasContabilidad347 p;
        p.Ejercicio = 2015;
        p.Empresa = kEmpresa347;
        p.Fecha = 20160131;
        p.ERP = erp;
        p.Funcion = funcion;
        p.HayQBXComun = true;
        p.Ficheros = f;
        return p;
    }

    TFicherosCartasContabilidad347 f;
    std::unique_ptr<VisorRegistrado> visor;
};

TYPED_TEST_SUITE(CartasContabilidad, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(CartasContabilidad, TheDesignComesFromRecord30) {
    ASSERT_NO_FATAL_FAILURE(this->Tablas(false));
    EXPECT_EQ(DisenoCartaContabilidad347(this->f), 1); // no record
    ASSERT_NO_FATAL_FAILURE(this->Diseno(0));
    EXPECT_EQ(DisenoCartaContabilidad347(this->f), 1);
    ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(this->f.Parametros, {30}, {"DIG"}, {3}));
    EXPECT_EQ(DisenoCartaContabilidad347(this->f), 3);
    EXPECT_EQ(FicherosCartasContabilidad347(true).Terceros, 8415);
    EXPECT_EQ(FicherosCartasContabilidad347(true).Parametros, 8012);
    EXPECT_EQ(FicherosCartasContabilidad347(true).Lineas, 414);
}

// Key A looks among the suppliers, any other key among the customers; a
// party without an address of its own takes the NIF directory's, and
// without the directory none.
TYPED_TEST(CartasContabilidad, TheAccountAndAddressOfTheParty) {
    ASSERT_NO_FATAL_FAILURE(this->Tablas(false));
    ASSERT_NO_FATAL_FAILURE(this->Tercero("4000001", "2", "B11111111", "CL PROVEEDOR 1", "GETAFE", 28901));
    ASSERT_NO_FATAL_FAILURE(this->Tercero("4300001", "1", "B11111111", "CL CLIENTE 2", "MADRID", 0));
    ASSERT_NO_FATAL_FAILURE(this->Tercero("4300002", "1", "B22222222", "", "", 0));
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(this->f.Comun, {"B22222222"}, {"DIR", "POB", "PRO", "POS"},
                                                  {"AV COMUN 3", "TOLEDO", "TOLEDO", 45001}));
    struct Caso {
        const char *clave, *nif;
        bool comun;
        const char *cuenta, *dir, *pob;
    } casos[] = {
        {"A", "B11111111", true, "4000001", "CL PROVEEDOR 1", "28901 GETAFE"},
        {"B", "B11111111", true, "4300001", "CL CLIENTE 2", "MADRID"},
        {"B", "B22222222", true, "4300002", "AV COMUN 3", "45001 TOLEDO"},
        {"B", "B22222222", false, "4300002", "", ""},
        {"A", "B22222222", true, "", "AV COMUN 3", "45001 TOLEDO"},
        {"B", "B99999999", false, "", "", ""},
    };
    for (const Caso& c : casos) {
        TDatosCartaContabilidad347 d;
        d.NIFCliPro = c.nif;
        DatosTerceroCarta347(d, c.clave, c.comun, this->f);
        EXPECT_EQ(d.Subcuenta, c.cuenta) << c.clave << " " << c.nif << " " << c.comun;
        EXPECT_EQ(d.Direccion, c.dir) << c.clave << " " << c.nif << " " << c.comun;
        EXPECT_EQ(d.PoblacionCli, c.pob) << c.clave << " " << c.nif << " " << c.comun;
    }
}

// Design 1: one letter per party into the work folder, joined in line
// order into Cartas_347_2015.PDF and shown.
TYPED_TEST(CartasContabilidad, TheLettersOfTheDraftDesignJoinedInLineOrder) {
    ASSERT_NO_FATAL_FAILURE(this->Tablas(false));
    ASSERT_NO_FATAL_FAILURE(this->Tercero("4000001", "2", "B11111111", "CL PROVEEDOR 1", "GETAFE", 28901));
    ASSERT_NO_FATAL_FAILURE(this->Linea(false, 3, "B", "B22222222", "CLIENTE DOS", 0, 5000));
    ASSERT_NO_FATAL_FAILURE(this->Linea(false, 2, "A", "B11111111", "PROVEEDOR UNO", 1000, 3000));
    const TResultadoCartas347 r = GenerarCartasContabilidad(this->Peticion(false, 23));
    EXPECT_EQ(r.Cartas, 2);
    ASSERT_EQ(this->visor->mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(QFileInfo(this->visor->mostrados[0].FicheroPDF).fileName(), "Cartas_347_2015.PDF");
    EXPECT_EQ(this->visor->mostrados[0].TipoPreview, 3);
    EXPECT_EQ(PaginasPdf(r.Documento), 2);
    const QString t = this->visor->textos[0];
    for (const char* v : {"PROVEEDOR UNO", "4000001", "CL PROVEEDOR 1", "28901 GETAFE", "MADRID, 31 de Enero de 2016",
                          "con ustedes", "durante el ejercicio 2015 superior a 3.005,06 euros.", "4.000,00 €", "3.000,00 €",
                          "CLIENTE DOS", "5.000,00 €", "GARCIA PEREZ JUAN", "TALLERES UNO, S.L."})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    EXPECT_LT(t.indexOf("PROVEEDOR UNO"), t.indexOf("CLIENTE DOS"));
    QFile::remove(QDir::temp().filePath("qbx_cartas347_contabilidad.pdf"));
    QFile::copy(r.Documento, QDir::temp().filePath("qbx_cartas347_contabilidad.pdf"));
}

// Design 2: the set's RTF template merged per party, the pages of the
// custom document accumulated into the joined PDF.
TYPED_TEST(CartasContabilidad, TheLettersOfTheSetsTemplateMerged) {
    ASSERT_NO_FATAL_FAILURE(this->Tablas(false));
    ASSERT_NO_FATAL_FAILURE(this->Diseno(2));
    ASSERT_EQ(PlantillaCartaRTF347(2), QDir(ObtenerAplicacion()->RutaDatos)
                                           .filePath(ObtenerAplicacion()->FBDatos + "AA.RTF"));
    ASSERT_NO_FATAL_FAILURE(this->Plantilla(PlantillaCartaRTF347(2)));
    ASSERT_NO_FATAL_FAILURE(this->Tercero("4000001", "2", "B11111111", "CL PROVEEDOR 1", "GETAFE", 28901));
    ASSERT_NO_FATAL_FAILURE(this->Linea(false, 2, "A", "B11111111", "PROVEEDOR UNO", 1000, 3000));
    ASSERT_NO_FATAL_FAILURE(this->Linea(false, 3, "B", "B22222222", "CLIENTE DOS", 0, 5000));
    const TResultadoCartas347 r = GenerarCartasContabilidad(this->Peticion(false, 21));
    EXPECT_EQ(r.Cartas, 2);
    ASSERT_EQ(this->visor->mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(PaginasPdf(r.Documento), 2);
    const QString t = this->visor->textos[0];
    for (const char* v : {"Cuenta 4000001", "Sres. PROVEEDOR UNO", "28901 GETAFE", "Importe anual 4.000,00 €",
                          "Sres. CLIENTE DOS", "Importe anual 5.000,00 €", "28013. MADRID, 31 de Enero de 2016"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains("MERGEFIELD"));
    EXPECT_LT(t.indexOf("PROVEEDOR UNO"), t.indexOf("CLIENTE DOS"));
    QFile::remove(QDir::temp().filePath("qbx_cartas347_rtf.pdf"));
    QFile::copy(r.Documento, QDir::temp().filePath("qbx_cartas347_rtf.pdf"));

    // A design whose template is missing makes no letter.
    QFile::remove(PlantillaCartaRTF347(2));
    this->visor->mostrados.clear();
    const TResultadoCartas347 sin = GenerarCartasContabilidad(this->Peticion(false, 21));
    EXPECT_TRUE(sin.Documento.isEmpty());
    EXPECT_TRUE(this->visor->mostrados.isEmpty());
}

// The ERP product: the lines of the company,
// the installation's template (design 3); each party mailed its letter,
// named with the company, at its own address; one without an address is
// reported and gets none.
TYPED_TEST(CartasContabilidad, EachPartyMailedItsLetterInTheErp) {
    ASSERT_NO_FATAL_FAILURE(this->Tablas(true));
    ASSERT_NO_FATAL_FAILURE(this->Diseno(3));
    ASSERT_NO_FATAL_FAILURE(this->Plantilla(PlantillaCartaRTF347(3)));
    EXPECT_TRUE(PlantillaCartaRTF347(3).endsWith("/install/QBXIMP/DATOS/___AA.RTF")) << PlantillaCartaRTF347(3).toStdString();
    ASSERT_NO_FATAL_FAILURE(this->Tercero("4000001", "2", "B11111111", "CL PROVEEDOR 1", "GETAFE", 28901));
    ASSERT_NO_FATAL_FAILURE(this->Linea(true, 2, "A", "B11111111", "PROVEEDOR UNO", 1000, 3000, "prov@example.com"));
    ASSERT_NO_FATAL_FAILURE(this->Linea(true, 3, "B", "B22222222", "CLIENTE DOS", 0, 5000));
    // Another company's line stays out.
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(this->f.Lineas, {2015, 1, 99, 2}, {"TIP", "NIF", "NOM", "MAIL"},
                                                  {"B", "B33333333", "AJENO", "ajeno@example.com"}));
    ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NO_FATAL_FAILURE(UsarServidorCorreo(servidor, this->carpeta.path()));
    TPeticionCartasContabilidad347 p = this->Peticion(true, 24);
    p.ModoEnvio = 2;
    const TResultadoCartas347 r = GenerarCartasContabilidad(p);
    ASSERT_EQ(r.Envios.size(), 2);
    EXPECT_EQ(r.Envios[0].Estado, "Envio OK") << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(r.Envios[1].Estado, "Sin email");
    ASSERT_EQ(r.SinCorreo.size(), 1);
    EXPECT_EQ(r.SinCorreo[0].NIF, "B22222222");
    ASSERT_EQ(servidor.Recibidos(), 1);
    const QJsonObject m = servidor.Mensaje(1);
    EXPECT_EQ(m["para"].toArray()[0].toString(), "prov@example.com");
    EXPECT_EQ(m["asunto"].toString(), "Modelo 347");
    ASSERT_EQ(m["adjuntos"].toArray().size(), 1);
    EXPECT_EQ(m["adjuntos"].toArray()[0].toObject()["nombre"].toString(), "Carta_347_2015_12_A_B11111111.PDF");
    // The merged letter stayed in the run's work folder.
    EXPECT_TRUE(QFile::exists(QDir(ObtenerAplicacion()->RutaTemporalesC).filePath("Temp347/Carta_347_2015_12_A_B11111111.RTF")));
    EXPECT_FALSE(QFile::exists("Carta_347_2015_12_A_B11111111.RTF"));
}

// To the printer each letter goes as it is made (design 2, one page each);
// by mail through the prompt, the letters joined into one document to the
// company's address.
TYPED_TEST(CartasContabilidad, EachLetterToThePrinterAndAllJoinedByMail) {
    ASSERT_NO_FATAL_FAILURE(this->Tablas(false));
    ASSERT_NO_FATAL_FAILURE(this->Diseno(2));
    ASSERT_NO_FATAL_FAILURE(this->Plantilla(PlantillaCartaRTF347(2)));
    ASSERT_NO_FATAL_FAILURE(this->Linea(false, 2, "A", "B11111111", "PROVEEDOR UNO", 1000, 3000));
    ASSERT_NO_FATAL_FAILURE(this->Linea(false, 3, "B", "B22222222", "CLIENTE DOS", 0, 5000));
    QList<TTrabajoImpresion> trabajos;
    const TImprimirRave anterior = InstalarImpresionRave([&](const TTrabajoImpresion& t, QString*) {
        trabajos.append(t);
        return true;
    });
    const TResultadoCartas347 impresas = GenerarCartasContabilidad(this->Peticion(false, 22));
    InstalarImpresionRave(anterior);
    EXPECT_EQ(impresas.Cartas, 2);
    ASSERT_EQ(trabajos.size(), 2) << this->dialogos.avisos().join('\n').toStdString();
    for (const TTrabajoImpresion& t : trabajos)
        EXPECT_EQ(t.documento.paginas.size(), 1);
    EXPECT_TRUE(this->visor->mostrados.isEmpty());

    ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NO_FATAL_FAILURE(UsarServidorCorreo(servidor, this->carpeta.path()));
    TPeticionCartasContabilidad347 p = this->Peticion(false, 24);
    QString preguntado;
    p.PreguntaCorreo = [&](QString& direccion, QString& asunto, QString&) {
        preguntado = direccion + "|" + asunto;
        return true;
    };
    const TResultadoCartas347 r = GenerarCartasContabilidad(p);
    EXPECT_EQ(preguntado, "asesoria@example.com|Cartas modelo 347");
    EXPECT_TRUE(r.Enviado) << this->dialogos.avisos().join('\n').toStdString();
    ASSERT_EQ(servidor.Recibidos(), 1);
    const QJsonObject m = servidor.Mensaje(1);
    ASSERT_EQ(m["adjuntos"].toArray().size(), 1);
    EXPECT_EQ(m["adjuntos"].toArray()[0].toObject()["nombre"].toString(), "Cartas_347_2015.PDF");
    EXPECT_EQ(PaginasPdf(r.Documento), 2);
}

} // namespace
