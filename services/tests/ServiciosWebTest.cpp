#include "services/ServiciosWeb.h"
#include "services/tests/ServicioPrueba.h"
#include "common/Numeros.h"

#include <gtest/gtest.h>

namespace {

const QString kDC = kRaizPrueba + "/2004/07/ZavoSoftware.ServicioEstructuras.DataCommon";
const QString kDCE = kDC + ".Entities";

using Servicio = ServicioPrueba;

class ServiciosWebTest : public ::testing::Test {
protected:
    void SetUp() override { AjustesSoapPrueba(); }
};

} // namespace

TEST_F(ServiciosWebTest, StructureServiceCallsAndRecords) {
    Servicio s;
    s.poner("GetCamposByPrograma",
            "<GetCamposByProgramaResult xmlns:a=\"" + kDC.toUtf8() + "\">"
            "<a:Campo><a:Etiqueta> Código </a:Etiqueta><a:Fichero>10</a:Fichero><a:NombreCampo>COD</a:NombreCampo>"
            "<a:Orden>1</a:Orden><a:Tipo>2</a:Tipo></a:Campo>"
            "<a:Campo><a:Fichero>12</a:Fichero><a:Orden>1</a:Orden><a:Longitud i:nil=\"true\"/></a:Campo>"
            "</GetCamposByProgramaResult>");
    s.poner("GetOpcionesWeb", "<GetOpcionesWebResult xmlns:a=\"" + kDC.toUtf8() +
                                  "\"><a:OpcionWeb><a:Codigo>101</a:Codigo><a:OPC1>Uno</a:OPC1>"
                                  "<a:OPC24>Veinticuatro</a:OPC24></a:OpcionWeb></GetOpcionesWebResult>");
    s.poner("GetMenusWeb", "<GetMenusWebResult/>");
    auto p = GetIServicioFicheros(false, s.base() + "/ServicioFicheros.svc");
    const TListaRegistros campos = p->GetCamposByPrograma(3);
    EXPECT_EQ(s.ultima(), (QStringList{"3{" + kTnsPrueba + "}GetCamposByPrograma", "4{" + kTnsPrueba + "}programa=3"}));
    ASSERT_EQ(campos.size(), 2u);
    EXPECT_EQ(campos[0]->Texto("Etiqueta"), QString::fromUtf8(" Código "));
    EXPECT_EQ(campos[0]->Entero("Tipo"), 2);
    EXPECT_EQ(campos[1]->Entero("Fichero"), 12);
    EXPECT_TRUE(campos[1]->Nulo("Longitud"));
    EXPECT_FALSE(campos[1]->Especificado("Etiqueta"));

    const TListaRegistros opciones = p->GetOpcionesWeb(3, 16205);
    EXPECT_EQ(s.ultima(), (QStringList{"3{" + kTnsPrueba + "}GetOpcionesWeb", "4{" + kTnsPrueba + "}programa=3",
                                       "4{" + kTnsPrueba + "}version=16205"}));
    ASSERT_EQ(opciones.size(), 1u);
    EXPECT_EQ(opciones[0]->Entero("Codigo"), 101);
    EXPECT_EQ(opciones[0]->Texto("OPC24"), "Veinticuatro");
    EXPECT_TRUE(p->GetMenusWeb(3, 16205).empty());

    // The wire order of the option texts is the services' sorted one.
    QStringList orden;
    for (const TCampoRegistro& c : TipoRegistroSoap("OpcionWeb").campos)
        orden << c.nombre;
    EXPECT_EQ(orden.mid(0, 4), (QStringList{"Codigo", "OPC1", "OPC10", "OPC11"}));
    EXPECT_EQ(orden.mid(12, 3), (QStringList{"OPC2", "OPC20", "OPC21"}));
    EXPECT_EQ(orden.last(), "Version");
}

TEST_F(ServiciosWebTest, ReferenceDataCallsTheProgramMakes) {
    Servicio s;
    s.poner("GetDatosAnuales",
            "<GetDatosAnualesResult xmlns:a=\"" + kDCE.toUtf8() + "\"><a:DatoAnual><a:ACC1>1.5</a:ACC1>"
            "<a:Codigo>7</a:Codigo><a:FIJ>no</a:FIJ><a:Tipo>2</a:Tipo></a:DatoAnual></GetDatosAnualesResult>");
    s.poner("GetDatosEstimaciones", "<GetDatosEstimacionesResult xmlns:a=\"" + kDC.toUtf8() +
                                        "\"><a:DatoEstimaciones><a:Ano>2024</a:Ano><a:Epigrafe>A01</a:Epigrafe>"
                                        "</a:DatoEstimaciones></GetDatosEstimacionesResult>");
    s.poner("GetDatosFichero923", "<GetDatosFichero923Result/>");
    s.poner("GetDatosActividadesByTipoActividad",
            "<GetDatosActividadesByTipoActividadResult xmlns:a=\"" + kDC.toUtf8() + "\"><a:DatoActividad>"
            "<a:EPI>721</a:EPI><a:MOD>S</a:MOD><a:SUM72>4</a:SUM72><a:TIPACT>1</a:TIPACT></a:DatoActividad>"
            "</GetDatosActividadesByTipoActividadResult>");
    s.poner("GetDatoDescargas", "<GetDatoDescargasResult xmlns:a=\"" + kDC.toUtf8() +
                                    "\"><a:Codigo>PDFTK</a:Codigo><a:Ficheros>a.exe,b.dll</a:Ficheros>"
                                    "<a:NombreZip>PDFTK.zip</a:NombreZip><a:NumeroFicheros>2</a:NumeroFicheros>"
                                    "</GetDatoDescargasResult>");
    auto u = GetIServicioUtiles(false, s.base() + "/ServicioUtiles.svc");

    const TListaRegistros anual = u->Lista("GetDatosAnuales", {2007});
    EXPECT_EQ(s.ultima(), (QStringList{"3{" + kTnsPrueba + "}GetDatosAnuales", "4{" + kTnsPrueba + "}ano=2007"}));
    ASSERT_EQ(anual.size(), 1u);
    EXPECT_DOUBLE_EQ(anual[0]->Real("ACC1"), 1.5);
    EXPECT_DOUBLE_EQ(anual[0]->Real("FIJ"), 0.0);   // not a number: 0
    EXPECT_DOUBLE_EQ(anual[0]->Real("IMS"), 0.0);   // absent: 0
    EXPECT_FALSE(anual[0]->Especificado("IMS"));

    const TListaRegistros est = u->Lista("GetDatosEstimaciones");
    EXPECT_EQ(s.ultima(), QStringList{"3{" + kTnsPrueba + "}GetDatosEstimaciones"});
    EXPECT_DOUBLE_EQ(est.at(0)->Real("LIM"), 0.0);

    EXPECT_TRUE(u->GetDatosFichero923("QBXIMP", 0, 0).empty());
    EXPECT_EQ(s.ultima(), (QStringList{"3{" + kTnsPrueba + "}GetDatosFichero923", "4{" + kTnsPrueba + "}idPrograma=QBXIMP",
                                       "4{" + kTnsPrueba + "}tipo=0", "4{" + kTnsPrueba + "}ano=0"}));

    const TListaRegistros act = u->Lista("GetDatosActividadesByTipoActividad", {1, true});
    ASSERT_EQ(act.size(), 1u);
    EXPECT_EQ(act[0]->Texto("MOD_"), "S");
    EXPECT_EQ(act[0]->Entero("SUM72"), 4);
    QStringList series;
    for (const TCampoRegistro& c : TipoRegistroSoap("DatoActividad").campos)
        if (c.nombre.startsWith("SUM"))
            series << c.nombre;
    EXPECT_EQ(series.size(), 14);
    EXPECT_EQ(series.mid(0, 3), (QStringList{"SUM11", "SUM12", "SUM21"}));

    const auto d = u->GetDatoDescargas("PDFTK");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Texto("Ficheros"), "a.exe,b.dll");
    EXPECT_EQ(d->Entero("NumeroFicheros"), 2);
}

TEST_F(ServiciosWebTest, EveryDeclaredOperationWritesItsEnvelope) {
    // Each operation of each interface, with its parameters left unset,
    // writes the operation element in the target namespace; the action is
    // the namespace, the interface's prefix and the name.
    for (const TServicioSoap* s : {&ServicioActualizaciones(), &ServicioUsuarios(), &ServicioFicheros(), &ServicioUtiles()}) {
        for (const TOperacionSoap& o : s->operaciones) {
            SCOPED_TRACE((s->interfaz + "." + o.parametros.nombre).toStdString());
            TRemotable p(o.parametros);
            const QStringList e = ElementosPrueba(EscribirPeticion(*s, o.parametros.nombre, p));
            ASSERT_EQ(e.size(), 3);
            EXPECT_EQ(e[2], "3{" + kTnsPrueba + "}" + o.parametros.nombre);
        }
    }
    EXPECT_EQ(ServicioUsuarios().operaciones.size(), 68);
    EXPECT_EQ(ServicioFicheros().operaciones.size(), 17);
    EXPECT_EQ(ServicioUtiles().operaciones.size(), 20);
}
