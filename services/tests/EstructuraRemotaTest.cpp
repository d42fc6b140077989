// Hosted mode against local structure and reference-data services: the
// catalogues, menus and combo options come out as the lines of the local
// files and give the same working sets; the reference tables are built
// from the records; outside hosted mode nothing is asked.

#include "services/EstructuraRemota.h"
#include "services/tests/ServicioPrueba.h"

#include "app/Aplicacion.h"
#include "app/MenuAcceso.h"
#include "app/OpcionesMenu.h"
#include "app/Referencias.h"
#include "opening/Catalogo.h"
#include "opening/Chequeo.h"
#include "platform/ClientDataSet.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The annual data use the Entities namespace and the other records here the plain one. A record
// under the wrong namespace would not be the element the service sends.
const QByteArray kDC = (kRaizPrueba + "/2004/07/ZavoSoftware.ServicioEstructuras.DataCommon").toUtf8();
const QByteArray kDCE = kDC + ".Entities";

// Wraps records in the result element of an operation: GetFicheros gives <GetFicherosResult
// xmlns:a="...">. The prefix "a" is bound here, so the records passed in must use that prefix and
// need no declaration of their own.
QByteArray resultado(const char* op, const QByteArray& ns, const QByteArray& registros) {
    return "<" + QByteArray(op) + "Result xmlns:a=\"" + ns + "\">" + registros + "</" + QByteArray(op) + "Result>";
}

// Sets up an application in hosted mode with both service addresses on one local server. The
// answers must be set with poner before the call under test; ultima and peticiones then show what
// was asked.
class EstructuraRemotaTest : public ::testing::Test {
protected:
    void SetUp() override {
        AjustesSoapPrueba();
        a.FAplicacion = "QBXIMP";
        // This number and the version below return in the expected requests as programa=13 and
        // version=17000.
        a.NumeroAplicacion = 13;
        a.VersionPrograma = 17000;
        a.VersionRemota = true;
        a.EspacioServicios = kTnsPrueba;
        a.RaizContratosServicios = kRaizPrueba;
        a.UrlServicioEstructuraFicheros = s.base() + "/ServicioFicheros.svc";
        a.UrlServicioEstructuraUtiles = s.base() + "/ServicioUtiles.svc";
        // The program folder is an empty temporary one, so no local catalogue or table can stand
        // in for a service answer.
        a.DiscoPrograma = raiz.path();
        // The source and the dialogs are reached through global pointers to members of this
        // fixture, so TearDown must take both out again. The earlier dialog service is kept to be
        // put back.
        InstalarFuenteRemota(&fuente);
        anterior = platform::instalarDialogos(&dialogos);
    }
    void TearDown() override {
        InstalarFuenteRemota(nullptr);
        platform::instalarDialogos(anterior);
    }
    // Cuts the catalogue into code page lines, the form that CrearTemporalFicheros and
    // CrearTemporalCampos take, so hosted data go through the same readers as a local file.
    QStringList lineas(TCatalogoRemoto c) { return platform::lineasCp1252(fuente.Catalogo(a, c)); }

    ServicioPrueba s;
    TAplicacion a;
    TFuenteServicios fuente;
    QTemporaryDir raiz;
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
};

} // namespace

TEST_F(EstructuraRemotaTest, TheTableCatalogueIsTheServicesWithItsTextsKeptInsideTheirItems) {
    // The name holds U+00FF, which is byte FF, the column separator, in the code page, and then a
    // line break. Left in, the first would shift the columns and the second would cut the record
    // in two. Each becomes one blank and the outer blanks are trimmed: "Empresas  X".
    s.poner("GetFicheros", resultado("GetFicheros", kDC,
                                     "<a:Fichero><a:Codigo>10</a:Codigo><a:EsMaestro>*</a:EsMaestro>"
                                     "<a:Nombre>  Empresas\xc3\xbf\nX </a:Nombre><a:Visualizar>*</a:Visualizar></a:Fichero>"
                                     "<a:Fichero><a:Codigo>11</a:Codigo><a:Ostrel>*</a:Ostrel></a:Fichero>"));
    const QList<TFilaFichero> f = CrearTemporalFicheros(lineas(TCatalogoRemoto::Ficheros), true, false);
    EXPECT_EQ(s.ultima(), (QStringList{"3{" + kTnsPrueba + "}GetFicheros", "4{" + kTnsPrueba + "}programa=13"}));
    ASSERT_EQ(f.size(), 1); // 11 belongs to the branded files edition only
    EXPECT_EQ(f[0].COD, 10);
    EXPECT_EQ(f[0].MAE, "*");
    EXPECT_EQ(f[0].NOM, "Empresas  X"); // separator and line break are blanks
    // The same answer with the last flag set keeps file 11 too, so it was the edition that dropped
    // it and not the reading.
    EXPECT_EQ(CrearTemporalFicheros(lineas(TCatalogoRemoto::Ficheros), true, true).size(), 2);

    // A repeated code is refused, never half taken.
    s.poner("GetFicheros", resultado("GetFicheros", kDC,
                                     "<a:Fichero><a:Codigo>10</a:Codigo></a:Fichero>"
                                     "<a:Fichero><a:Codigo>10</a:Codigo></a:Fichero>"));
    EXPECT_THROW(fuente.Catalogo(a, TCatalogoRemoto::Ficheros), std::runtime_error);
}

TEST_F(EstructuraRemotaTest, TheFieldCatalogueStopsAtTheFirstHigherFile) {
    // Builds one field record. The label and the link column are both padded with blanks, to show
    // that only the label is trimmed.
    auto campo = [](int fic, int ord, const char* cam) {
        return "<a:Campo><a:Campo1Enlace> A </a:Campo1Enlace><a:Etiqueta> " + QByteArray(cam) +
               " </a:Etiqueta><a:Fichero>" + QByteArray::number(fic) + "</a:Fichero><a:NombreCampo>" + cam +
               "</a:NombreCampo><a:Orden>" + QByteArray::number(ord) + "</a:Orden><a:Tipo>2</a:Tipo></a:Campo>";
    };
    s.poner("GetCamposByPrograma",
            resultado("GetCamposByPrograma", kDC,
                      campo(10, 1, "COD") + campo(12, 1, "ANO") + campo(12, 2, "PER") + campo(15, 1, "X") +
                          campo(12, 3, "EMP")));
    // Asking for file 12 passes over file 10, takes ANO and PER, and stops at file 15, so the
    // third field of 12 is never reached. A file number of 0 means no filter, and all five records
    // come out.
    const QList<TFilaCampo> c = CrearTemporalCampos(lineas(TCatalogoRemoto::Campos), 12);
    ASSERT_EQ(c.size(), 2); // the reply must be grouped: EMP is lost
    EXPECT_EQ(c[0].CAM, "ANO");
    EXPECT_EQ(c[1].ETI, "PER");   // trimmed
    EXPECT_EQ(c[1].CAMEN1, " A "); // the link columns keep their blanks
    EXPECT_EQ(CrearTemporalCampos(lineas(TCatalogoRemoto::Campos), 0).size(), 5);

    // Two fields with the same file and order, 12 and 1, make the answer invalid as a whole,
    // although their names differ.
    s.poner("GetCamposByPrograma", resultado("GetCamposByPrograma", kDC, campo(12, 1, "A") + campo(12, 1, "B")));
    EXPECT_THROW(fuente.Catalogo(a, TCatalogoRemoto::Campos), std::runtime_error);
}

TEST_F(EstructuraRemotaTest, MenusAndComboOptionsComeFromTheService) {
    s.poner("GetMenusWeb", resultado("GetMenusWeb", kDC,
                                     "<a:MenuWeb><a:BotonClave>25</a:BotonClave><a:Codigo>4</a:Codigo>"
                                     "<a:CodigoRapidoDefecto>-3</a:CodigoRapidoDefecto><a:NivelMenu>2</a:NivelMenu>"
                                     "<a:Nombre>Modelo 303</a:Nombre><a:NombreMenu>Modelo 303 (IVA)</a:NombreMenu>"
                                     "<a:NumeroGrafico>7</a:NumeroGrafico><a:NumeroPrograma>270</a:NumeroPrograma>"
                                     "<a:TituloVentana>Modelo 303</a:TituloVentana></a:MenuWeb>"));
    QByteArray contenido;
    // The path does not exist, so a successful read proves that hosted mode took the menu from the
    // service.
    ASSERT_TRUE(LeerOpcionesPrograma(a, true, "/no/existe", &contenido));
    EXPECT_EQ(s.ultima(), (QStringList{"3{" + kTnsPrueba + "}GetMenusWeb", "4{" + kTnsPrueba + "}programa=13",
                                       "4{" + kTnsPrueba + "}version=17000"}));
    const QList<TLineaMenu> m = LeerLineasMenu(contenido);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].PRO, 270);
    EXPECT_EQ(m[0].NIV, 2);
    // NOM comes from NombreMenu, the longer text, while the ribbon has its own shorter caption.
    EXPECT_EQ(m[0].NOM, "Modelo 303 (IVA)");
    EXPECT_EQ(m[0].NOMRibbon, "Modelo 303");
    EXPECT_EQ(m[0].GRADEF, 7);
    EXPECT_EQ(m[0].RAPDEF, 0);       // a button past 20 is not kept
    EXPECT_EQ(m[0].RAPDEFRibbon, 0); // nor a negative favourite

    // The option lists: a list past 100 stores nothing and is reported.
    s.poner("GetOpcionesWeb", resultado("GetOpcionesWeb", kDC,
                                        "<a:OpcionWeb><a:Codigo>3</a:Codigo><a:OPC1> Mensual </a:OPC1>"
                                        "<a:OPC24>Ultima</a:OPC24></a:OpcionWeb>"
                                        "<a:OpcionWeb><a:Codigo>101</a:Codigo><a:OPC1>Fuera</a:OPC1></a:OpcionWeb>"));
    a.OpcionesdeCombos();
    // The texts lie in one flat list at (list - 1) * kTextosOpcion + position. With 24 texts to a
    // list, list 3 has its first text at 49 and its last at 72, which is also 3 * kTextosOpcion.
    EXPECT_EQ(a.Opciones.value(2 * kTextosOpcion + 1), "Mensual");
    EXPECT_EQ(a.Opciones.value(3 * kTextosOpcion), "Ultima");
    // List 101 is past the limit and is left out with a notice, while list 3 of the same answer is
    // still stored.
    EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8("La aplicación tiene más de 100 opciones")});
}

// Each table number leads to one operation and one key order. All answers are set before the first
// table is built, and the last request is checked to see that the right question was sent.
TEST_F(EstructuraRemotaTest, ReferenceTablesAreBuiltFromTheRecords) {
    s.poner("GetDatosAnuales", resultado("GetDatosAnuales", kDCE,
                                         "<a:DatoAnual><a:ACC1>1.25</a:ACC1><a:Codigo>7</a:Codigo>"
                                         "<a:Nombre> Tope </a:Nombre><a:Tipo>2</a:Tipo></a:DatoAnual>"));
    s.poner("GetTablasCNAE", resultado("GetTablasCNAE", kDC,
                                       "<a:TablaCNAE><a:Ano>2024</a:Ano><a:Codigo>0111</a:Codigo><a:IT>1.5</a:IT>"
                                       "<a:Nombre>Antes</a:Nombre></a:TablaCNAE>"
                                       "<a:TablaCNAE><a:Ano>2024</a:Ano><a:Codigo>0111</a:Codigo><a:IT>2.5</a:IT>"
                                       "<a:Nombre>Despues</a:Nombre></a:TablaCNAE>"));
    s.poner("GetDatosFichero903", resultado("GetDatosFichero903", kDC,
                                            "<a:DatoFichero903><a:COD>4</a:COD><a:TIP>1</a:TIP>"
                                            "</a:DatoFichero903>"));
    // The same record answers both activity operations, so any difference between tables 916 and
    // 918 comes from how they are built.
    const QByteArray actividad = "<a:DatoActividad><a:CNAE>4711</a:CNAE><a:EPI>6531</a:EPI><a:MOD>S</a:MOD>"
                                 "<a:NOM>Comercio</a:NOM><a:SUM72>9</a:SUM72><a:TIPACT>1</a:TIPACT>"
                                 "</a:DatoActividad>";
    s.poner("GetDatosActividadesByTipoActividad", resultado("GetDatosActividadesByTipoActividad", kDC, actividad));
    s.poner("GetDatosActividades", resultado("GetDatosActividades", kDC, actividad));

    // Tables 927 and 926 share the operation and differ in the year they send, 2007 or 2000.
    struct Caso {
        int numero;
        QStringList pregunta;
    } casos[] = {
        {927, {"3{" + kTnsPrueba + "}GetDatosAnuales", "4{" + kTnsPrueba + "}ano=2007"}},
        {926, {"3{" + kTnsPrueba + "}GetDatosAnuales", "4{" + kTnsPrueba + "}ano=2000"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        QString error;
        auto t = CrearFichero900(c.numero, a, &error);
        ASSERT_TRUE(t) << error.toStdString();
        EXPECT_EQ(s.ultima(), c.pregunta);
        // The key is type first and then code, {2, 7}, although the record carries Codigo before
        // Tipo.
        ASSERT_TRUE(t->FindKey({2, 7}));
        EXPECT_EQ(t->FieldByName("NOM").AsString(), "Tope");
        EXPECT_DOUBLE_EQ(t->FieldByName("ACC1").AsFloat(), 1.25);
    }
    QString error;
    auto cnae = CrearFichero900(922, a, &error);
    ASSERT_TRUE(cnae) << error.toStdString();
    EXPECT_EQ(cnae->RecordCount(), 1); // the later record wins
    // The activity code is a text key: as a number, "0111" would lose its leading zero and not be
    // found.
    ASSERT_TRUE(cnae->FindKey({2024, "0111"}));
    EXPECT_EQ(cnae->FieldByName("NOM").AsString(), "Despues");
    EXPECT_DOUBLE_EQ(cnae->FieldByName("IT").AsFloat(), 2.5);

    auto t903 = CrearFichero900(903, a, &error);
    // The pointer is tested before FindKey in the same condition, so a table that was not built
    // fails the test instead of crashing it.
    ASSERT_TRUE(t903 && t903->FindKey({1, 4}));
    // The record sends no FIJ; an absent number reads as zero and does not stop the table.
    EXPECT_DOUBLE_EQ(t903->FieldByName("FIJ").AsFloat(), 0.0);
    EXPECT_EQ(s.ultima(), (QStringList{"3{" + kTnsPrueba + "}GetDatosFichero903", "4{" + kTnsPrueba + "}tipo=0"}));

    auto t916 = CrearFichero900(916, a, &error);
    ASSERT_TRUE(t916 && t916->FindKey({"6531"}));
    EXPECT_EQ(t916->FieldByName("MOD").AsString(), ""); // the marker is 918's
    EXPECT_EQ(t916->FieldByName("SUM72").AsInteger(), 9);
    auto t918 = CrearFichero900(918, a, &error);
    // 918 puts the activity type before the EPI code in its key, where 916 is found by the code
    // alone.
    ASSERT_TRUE(t918 && t918->FindKey({1, "6531"}));
    EXPECT_EQ(t918->FieldByName("MOD").AsString(), "S");
    EXPECT_EQ(t918->FieldByName("CNAE").AsInteger(), 4711);

    // A service that fails: the table is not built and the reason is given.
    EXPECT_FALSE(CrearFichero900(911, a, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(EstructuraRemotaTest, OutsideHostedModeNothingIsAsked) {
    a.VersionRemota = false;
    QString error;
    EXPECT_FALSE(CrearFichero900(911, a, &error)); // no installation file here
    QByteArray contenido;
    EXPECT_FALSE(LeerOpcionesPrograma(a, true, raiz.path() + "/no.QBX", &contenido));
    // The count is the real check: the two failures above would look the same if a service had
    // been asked and had not answered.
    EXPECT_EQ(s.peticiones(), 0);
}

// The steps of a hosted open that read the program's own files read the
// services instead: the catalogues (no local catalogue exists here), the
// menu without the options the account may not use, and a failed service
// stops the open naming its step.
TEST_F(EstructuraRemotaTest, AHostedOpenTakesCataloguesAndMenusFromTheServices) {
    s.poner("GetFicheros", resultado("GetFicheros", kDC,
                                     "<a:Fichero><a:Codigo>1</a:Codigo><a:Nombre>Empresas</a:Nombre>"
                                     "<a:Visualizar>*</a:Visualizar></a:Fichero>"
                                     "<a:Fichero><a:Codigo>193</a:Codigo><a:Nombre>Modelo 131</a:Nombre></a:Fichero>"));
    s.poner("GetCamposByPrograma", resultado("GetCamposByPrograma", kDC,
                                             "<a:Campo><a:EsClave>*</a:EsClave><a:Fichero>1</a:Fichero>"
                                             "<a:NombreCampo>COD</a:NombreCampo><a:Orden>1</a:Orden>"
                                             "<a:Tipo>2</a:Tipo></a:Campo>"));
    // Uses the program number as the code too, so each menu line is unique as long as its program
    // is.
    auto menu = [](int nivel, int programa, const char* nombre) {
        return "<a:MenuWeb><a:Codigo>" + QByteArray::number(programa) + "</a:Codigo><a:NivelMenu>" +
               QByteArray::number(nivel) + "</a:NivelMenu><a:NombreMenu>" + nombre +
               "</a:NombreMenu><a:NumeroPrograma>" + QByteArray::number(programa) + "</a:NumeroPrograma></a:MenuWeb>";
    };
    // A first-level heading with program 0 and two options below it; one of them will be withheld.
    s.poner("GetMenusWeb", resultado("GetMenusWeb", kDC,
                                     menu(1, 0, "Modelos") + menu(2, 91, "Modelo 131") + menu(2, 270, "Modelo 303")));
    a.YaAbierta = false;
    CargarCatalogos(a);
    // The open set is shared and held here by reference, so these checks must come before the
    // broken reload further down.
    const TCatalogosAbiertos& c = CatalogosAbiertos();
    ASSERT_EQ(c.producto.ficheros.size(), 2);
    EXPECT_EQ(c.producto.ficheros[1].COD, 193);
    ASSERT_EQ(c.producto.campos.size(), 1);
    EXPECT_TRUE(c.producto.campos[0].esClave());
    EXPECT_FALSE(c.hayComun); // the family's common set is not hosted

    a.EntrarenPrincipal = true;
    // MenusSaaS says how many entries of MenuSaaS count, and the entries start at index 1, not 0.
    a.MenusSaaS = 1;
    a.MenuSaaS[1] = 270; // withheld from this account
    a.CargarMenuOpciones(QString());
    // Option 91 is looked up as well, so an empty menu could not pass for a correctly filtered
    // one.
    EXPECT_NE(a.MenuAcceso.BuscarOpcion(91), nullptr);
    EXPECT_EQ(a.MenuAcceso.BuscarOpcion(270), nullptr);

    // The XML is cut off inside a tag, so it can't be parsed at all. The open must end in an
    // exception and not go on with a partial catalogue.
    s.poner("GetFicheros", "<GetFicherosResult><no cerrado");
    try {
        CargarCatalogos(a);
        ADD_FAILURE() << "a broken answer opened the set";
    } catch (const std::exception& e) {
        // Only the start of the message is compared, since the detail after the step's name
        // depends on the failure.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Error en proceso: Abriendo estructura de ficheros"))
            << e.what();
    }
}
