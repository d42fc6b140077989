#include "services/ServiciosWeb.h"
#include "services/tests/SoapPrueba.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

const QString kSZ = kRaizPrueba + "/2004/07/ServicesZavo.DataCommon";
const QString kWeb = kSZ + ".WebClases";
const QString kDC = kRaizPrueba + "/2004/07/ZavoSoftware.ServicioEstructuras.DataCommon";
const QString kEnv11 = "http://schemas.xmlsoap.org/soap/envelope/";
const QString kEnv12 = "http://www.w3.org/2003/05/soap-envelope";

long picoMemoriaKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

class SoapTest : public ::testing::Test {
protected:
    void SetUp() override { AjustesSoapPrueba(); }
    // A server that answers every request with `r`.
    static ServidorSoapPrueba::Manejador fijo(RespuestaPrueba r) {
        return [r](const PeticionPrueba&) { return r; };
    }
};

std::unique_ptr<TRemotable> entradaSignIn() {
    auto e = NuevoRegistro("DatosEntradaAcceso");
    e->Poner("BaseDatos", "B0001").Poner("Password", "CLAVE1").Poner("Programa", 3).Poner("Usuario", "U12345");
    return e;
}

} // namespace

TEST_F(SoapTest, ControlDeAccesoEnvelopeAndReply) {
    QByteArray menus;
    for (int i = 1; i <= 600; ++i)
        menus += "<a:int>" + QByteArray::number(i) + "</a:int>";
    ServidorSoapPrueba srv(fijo({.cuerpo = SobrePrueba("ControlDeAcceso",
        "<ControlDeAccesoResult xmlns:b=\"" + kWeb.toUtf8() + "\" xmlns:a=\"" + kEspacioArrays.toUtf8() + "\">"
        "<b:BDatos>B0001</b:BDatos><b:IdUsuario>77</b:IdUsuario><b:Menus>" + menus + "</b:Menus>"
        "<b:NIF>B12345678</b:NIF><b:Nombre>Asesoría Pérez &amp; Hijos</b:Nombre><b:NumeroEmpresa>12</b:NumeroEmpresa>"
        "<b:Resultado>4</b:Resultado><b:Servidor i:nil=\"true\"/><b:Unknown>x</b:Unknown>"
        "</ControlDeAccesoResult>")}));
    auto p = GetIUsuarios(false, srv.base() + "/Usuarios.svc/SoapUsuariosService");
    auto r = p->ControlDeAcceso(entradaSignIn());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Entero("Resultado"), 4);
    EXPECT_EQ(r->Entero("IdUsuario"), 77);
    EXPECT_EQ(r->Texto("Nombre"), QString::fromUtf8("Asesoría Pérez & Hijos"));
    EXPECT_EQ(r->Entero("NumeroEmpresa"), 12);
    EXPECT_EQ(r->Enteros("Menus").size(), 600);
    EXPECT_TRUE(r->Nulo("Servidor"));
    // Absent elements: empty value, flag clear.
    EXPECT_FALSE(r->Especificado("VersionDisponible"));
    EXPECT_EQ(r->Entero("VersionDisponible"), 0);
    EXPECT_FALSE(r->Especificado("Usuario"));

    const QList<PeticionPrueba> pet = srv.peticiones();
    ASSERT_EQ(pet.size(), 1);
    EXPECT_EQ(pet[0].ruta, "/Usuarios.svc/SoapUsuariosService");
    EXPECT_EQ(pet[0].cabeceras.value("soapaction"), "\"" + (kTnsPrueba + "IUsuarios/ControlDeAcceso").toUtf8() + "\"");
    EXPECT_TRUE(pet[0].cabeceras.value("content-type").startsWith("text/xml"));
    // The request: the operation and its parameter in the target namespace,
    // the record's fields in its own; EService was never set and is absent.
    EXPECT_EQ(ElementosPrueba(pet[0].cuerpo),
              (QStringList{"1{" + kEnv11 + "}Envelope", "2{" + kEnv11 + "}Body",
                           "3{" + kTnsPrueba + "}ControlDeAcceso", "4{" + kTnsPrueba + "}entrada",
                           "5{" + kWeb + "}BaseDatos=B0001", "5{" + kWeb + "}Password=CLAVE1",
                           "5{" + kWeb + "}Programa=3", "5{" + kWeb + "}Usuario=U12345"}));
}

TEST_F(SoapTest, UpdateServiceSpeaksSoap12) {
    ServidorSoapPrueba srv(fijo({.tipo = "application/soap+xml; charset=utf-8",
                                 .cuerpo = SobrePrueba("TieneActualizaciones",
                                                       "<TieneActualizacionesResult>3</TieneActualizacionesResult>",
                                                       true)}));
    auto rio = std::make_shared<THTTPRIO>();
    FijarTiempoRecepcion(*rio);
    EXPECT_EQ(rio->TiempoRecepcionMs, 200000);
    auto p = GetActualizacionesSoap(false, srv.base() + "/Actualizaciones.asmx", rio);
    EXPECT_EQ(p->TieneActualizaciones("QBXIMP", "U1234", "PW12", 0), 3);
    // The transport the caller gave stays the caller's.
    EXPECT_EQ(rio->URL, srv.base() + "/Actualizaciones.asmx");
    p.reset();
    EXPECT_EQ(rio.use_count(), 1);

    const PeticionPrueba pet = srv.peticiones().value(0);
    EXPECT_EQ(pet.cabeceras.value("content-type"),
              "application/soap+xml; charset=utf-8; action=\"" + (kTnsPrueba + "TieneActualizaciones").toUtf8() + "\"");
    EXPECT_FALSE(pet.cabeceras.contains("soapaction"));
    EXPECT_EQ(ElementosPrueba(pet.cuerpo),
              (QStringList{"1{" + kEnv12 + "}Envelope", "2{" + kEnv12 + "}Body",
                           "3{" + kTnsPrueba + "}TieneActualizaciones", "4{" + kTnsPrueba + "}NTipo=QBXIMP",
                           "4{" + kTnsPrueba + "}NUsuario=U1234", "4{" + kTnsPrueba + "}NPassword=PW12",
                           "4{" + kTnsPrueba + "}NPrograma=0"}));
}

TEST_F(SoapTest, GettersTakeTheBuiltInAddressOrTheGivenOne) {
    TDireccionesServicios d;
    d.usuarios = "https://cuentas.prueba.invalid";
    RegistrarDireccionesServicios(d);
    EXPECT_EQ(GetIUsuarios()->Transporte().URL, "https://cuentas.prueba.invalid/Usuarios.svc/SoapUsuariosService");
    auto w = GetIUsuarios(true);
    EXPECT_EQ(w->Transporte().WSDLLocation, "https://cuentas.prueba.invalid/usuarios.svc?wsdl");
    EXPECT_EQ(w->Transporte().Service, "Usuarios");
    EXPECT_EQ(w->Transporte().Port, "SoapUsuarios");
    EXPECT_TRUE(w->Transporte().URL.isEmpty());
    EXPECT_EQ(GetIServicioUtiles(true)->Transporte().Port, "BasicHttpBinding_IServicioUtiles");
    EXPECT_EQ(GetIServicioFicheros(true)->Transporte().Service, "ServicioFicheros");
    EXPECT_EQ(GetActualizacionesSoap(true)->Transporte().Port, "ActualizacionesSoap12");
    // A given address is used as it is, unchecked.
    EXPECT_EQ(GetIServicioFicheros(false, "nada")->Transporte().URL, "nada");
    RegistrarDireccionesServicios(TDireccionesServicios{});
}

TEST_F(SoapTest, RecordConventionsOnTheWire) {
    // Set fields are written even when empty or 0; unset ones are not; a
    // trailing "_" is not on the wire; a nil marker is written as such.
    auto u = NuevoRegistro("UsuarioBDD");
    u->Poner("Local_", true).Poner("NombreBDD", "").Poner("idBDD", 0).PonerNulo("Servidor");
    auto p = std::make_unique<TRemotable>(ServicioUsuarios().operacion("UpdateContract").parametros);
    p->PonerRegistro("usuarioActualizado", std::move(u));
    const QStringList e = ElementosPrueba(EscribirPeticion(ServicioUsuarios(), "UpdateContract", *p));
    EXPECT_EQ(e.mid(3), (QStringList{"4{" + kTnsPrueba + "}usuarioActualizado", "5{" + kSZ + "}Local=true",
                                     "5{" + kSZ + "}NombreBDD", "5{" + kSZ + "}Servidor[nil]",
                                     "5{" + kSZ + "}idBDD=0"}));

    // A secondary user with only its code set writes that one element.
    auto s = NuevoRegistro("UsuarioSecundario");
    s->Poner("CodigoUsuario", "S1");
    auto ps = std::make_unique<TRemotable>(ServicioUsuarios().operacion("AddSecundario").parametros);
    ps->PonerRegistro("user", std::move(s));
    EXPECT_EQ(ElementosPrueba(EscribirPeticion(ServicioUsuarios(), "AddSecundario", *ps)).mid(4),
              QStringList{"5{" + kSZ + "}CodigoUsuario=S1"});

    // "mod_" travels as "mod".
    auto pa = std::make_unique<TRemotable>(ServicioUtiles().operacion("GetDatosActividadesByTipoActividad").parametros);
    pa->Poner("tipoActividad", 1).Poner("mod_", true);
    EXPECT_EQ(ElementosPrueba(EscribirPeticion(ServicioUtiles(), "GetDatosActividadesByTipoActividad", *pa)).mid(3),
              (QStringList{"4{" + kTnsPrueba + "}tipoActividad=1", "4{" + kTnsPrueba + "}mod=true"}));
}

TEST_F(SoapTest, NestedRecordsAreOwnedAndFreed) {
    const QByteArray programa =
        "<b:UsuarioSecundarioPrograma><b:Id>1</b:Id><b:Local>true</b:Local><b:UsuarioSecundario>"
        "<b:CodigoUsuario>N</b:CodigoUsuario></b:UsuarioSecundario></b:UsuarioSecundarioPrograma>";
    const QByteArray resp = SobrePrueba("GetUsuarioSecundarioByCodigo",
        "<GetUsuarioSecundarioByCodigoResult xmlns:b=\"" + kSZ.toUtf8() + "\"><b:CodigoUsuario>S1</b:CodigoUsuario>"
        "<b:Programas>" + programa + programa + "</b:Programas></GetUsuarioSecundarioByCodigoResult>");
    const int antes = TRemotable::Vivos();
    {
        auto r = LeerRespuesta(ServicioUsuarios(), "GetUsuarioSecundarioByCodigo", resp);
        const TRemotable* s = r->Registro(kResultado);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->Registros("Programas").size(), 2u);
        EXPECT_TRUE(s->Registros("Programas")[1]->Booleano("Local_"));
        EXPECT_EQ(s->Registros("Programas")[0]->Registro("UsuarioSecundario")->Texto("CodigoUsuario"), "N");
        EXPECT_EQ(TRemotable::Vivos() - antes, 6); // the reply wrapper and five records
    }
    EXPECT_EQ(TRemotable::Vivos(), antes);

    // A user without UsuariosBDDs has an empty array.
    auto u = LeerRespuesta(ServicioUsuarios(), "GetByID",
                           SobrePrueba("GetByID", "<GetByIDResult><ID>5</ID></GetByIDResult>"));
    EXPECT_TRUE(u->Registro(kResultado)->Registros("UsuariosBDDs").empty());
    EXPECT_EQ(u->Registro(kResultado)->Entero("ID"), 5);
}

TEST_F(SoapTest, ArraysEmptyAndNilResults) {
    ServidorSoapPrueba srv([](const PeticionPrueba& p) {
        RespuestaPrueba r;
        if (p.cuerpo.contains("GetDatoDescargas"))
            r.cuerpo = SobrePrueba("GetDatoDescargas",
                                   "<GetDatoDescargasResult xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                   "i:nil=\"true\"/>");
        else
            r.cuerpo = SobrePrueba("GetTablasCNAE", "<GetTablasCNAEResult/>");
        return r;
    });
    auto u = GetIServicioUtiles(false, srv.base() + "/ServicioUtiles.svc");
    EXPECT_TRUE(u->Lista("GetTablasCNAE").empty());
    EXPECT_EQ(u->GetDatoDescargas("NOEXISTE"), nullptr);
    const QStringList e = ElementosPrueba(srv.peticiones().value(1).cuerpo);
    EXPECT_EQ(e.mid(2), (QStringList{"3{" + kTnsPrueba + "}GetDatoDescargas", "4{" + kTnsPrueba + "}codigo=NOEXISTE"}));
    EXPECT_EQ(srv.peticiones().value(1).cabeceras.value("soapaction"),
              "\"" + (kTnsPrueba + "IServicioUtiles/GetDatoDescargas").toUtf8() + "\"");
}

// Bad answers: each one a clear message, bounded time and memory.
TEST_F(SoapTest, BadAnswersGiveAClearMessage) {
    const QByteArray bien = SobrePrueba("ControlDeAcceso", "<ControlDeAccesoResult><Resultado>4</Resultado></ControlDeAccesoResult>");
    QByteArray profundo = QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000);
    const QByteArray risas =
        "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>" +
        SobrePrueba("ControlDeAcceso", "<ControlDeAccesoResult><Nombre>&d;&d;&d;</Nombre></ControlDeAccesoResult>");
    const QByteArray externa = "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
        SobrePrueba("ControlDeAcceso", "<ControlDeAccesoResult><Nombre>&x;</Nombre></ControlDeAccesoResult>");
    struct Caso {
        const char* nombre;
        RespuestaPrueba r;
        const char* clase;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"no XML", {.cuerpo = "Servicio en mantenimiento"}, "ErrorRespuestaSoap", "no es XML bien formado"},
        {"truncated", {.cuerpo = bien.left(bien.size() - 30)}, "ErrorRespuestaSoap", "no es XML bien formado"},
        {"empty", {.cuerpo = ""}, "ErrorRespuestaSoap", "no es válida"},
        {"not SOAP", {.cuerpo = "<html><body>hola</body></html>"}, "ErrorRespuestaSoap", "no es un mensaje SOAP 1.1"},
        {"other operation", {.cuerpo = SobrePrueba("GetAll", "")}, "ErrorRespuestaSoap", "no trae la respuesta de ControlDeAcceso"},
        {"deep", {.cuerpo = profundo}, "ErrorRespuestaSoap", "niveles de anidamiento"},
        {"entity expansion", {.cuerpo = risas}, "ErrorRespuestaSoap", "entidades"},
        {"external entity", {.cuerpo = externa}, "ErrorRespuestaSoap", "entidades"},
        {"undeclared entity", {.cuerpo = SobrePrueba("ControlDeAcceso", "<ControlDeAccesoResult><Nombre>&x;</Nombre></ControlDeAccesoResult>")},
         "ErrorRespuestaSoap", "no es"},
        {"wrong type", {.cuerpo = SobrePrueba("ControlDeAcceso", "<ControlDeAccesoResult><Resultado>cuatro</Resultado></ControlDeAccesoResult>")},
         "ErrorRespuestaSoap", "el elemento Resultado debe ser un número entero y trae «cuatro»"},
        {"wrong item type", {.cuerpo = SobrePrueba("ControlDeAcceso", "<ControlDeAccesoResult><Menus><int>1</int><int>x</int></Menus></ControlDeAccesoResult>")},
         "ErrorRespuestaSoap", "una lista de números enteros"},
        {"too big", {.cuerpo = bien, .relleno = qint64(100) << 20}, "ErrorRespuestaSoap", "supera el tamaño máximo"},
        {"fault", {.estado = "500 Internal Server Error", .cuerpo = FalloPrueba("Usuario bloqueado")}, "FalloSoap",
         "El servicio ha devuelto un error: Usuario bloqueado"},
        {"fault with 200", {.cuerpo = FalloPrueba("Sin licencia")}, "FalloSoap", "Sin licencia"},
        {"HTTP 404", {.estado = "404 Not Found", .cuerpo = "no"}, "ErrorHttpSoap", "ha respondido con el código HTTP 404"},
        {"HTTP 500 no fault", {.estado = "500 Internal Server Error", .cuerpo = "<html/>"}, "ErrorHttpSoap", "código HTTP 500"},
        {"redirect", {.estado = "302 Found", .cuerpo = ""}, "ErrorHttpSoap", "código HTTP 302"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServidorSoapPrueba srv(fijo(c.r));
        auto p = GetIUsuarios(false, srv.base() + "/Usuarios.svc/SoapUsuariosService");
        const long memoria = picoMemoriaKb();
        QElapsedTimer t;
        t.start();
        try {
            p->ControlDeAcceso(entradaSignIn());
            ADD_FAILURE() << "no error";
        } catch (const ESoapError& e) {
            EXPECT_EQ(e.Clase(), c.clase);
            EXPECT_TRUE(e.Mensaje().contains(QString::fromUtf8(c.mensaje))) << e.what();
        }
        EXPECT_LT(t.elapsed(), 4000);
        EXPECT_LT(picoMemoriaKb() - memoria, 120 * 1024); // never the whole 100 MB
    }
}

// An answer under the size cap made of a great many small elements is
// refused by their count before its tree is built: the memory it takes is
// bounded by the answer, not by millions of elements.
TEST_F(SoapTest, ManyElementsAreRefusedWithoutBuildingThem) {
    const QByteArray muchos = SobrePrueba(
        "ControlDeAcceso", "<ControlDeAccesoResult>" + QByteArray("<a/>").repeated(22 << 18) + "</ControlDeAccesoResult>");
    ASSERT_GT(muchos.size(), 22 << 20);
    ServidorSoapPrueba srv(fijo({.cuerpo = muchos}));
    auto p = GetIUsuarios(false, srv.base() + "/Usuarios.svc/SoapUsuariosService");
    const long memoria = picoMemoriaKb();
    try {
        p->ControlDeAcceso(entradaSignIn());
        ADD_FAILURE() << "no error";
    } catch (const ESoapError& e) {
        EXPECT_EQ(e.Clase(), "ErrorRespuestaSoap");
        EXPECT_TRUE(e.Mensaje().contains(QString::fromUtf8("elementos"))) << e.what();
    }
    EXPECT_LT(picoMemoriaKb() - memoria, 72 * 1024);
}

TEST_F(SoapTest, TransportFailures) {
    {
        ServidorSoapPrueba srv(fijo({.cuerpo = "x", .esperaMs = 3000}));
        TAjustesSoap a = AjustesSoap();
        a.segundosTotal = 1;
        RegistrarAjustesSoap(a);
        try {
            GetIUsuarios(false, srv.base() + "/u")->CodigoBasesdeDatos("U", "P", 3);
            ADD_FAILURE();
        } catch (const ESoapError& e) {
            EXPECT_EQ(e.Clase(), "ErrorConexionSoap");
            EXPECT_TRUE(e.Mensaje().contains("no ha respondido a tiempo")) << e.what();
        }
    }
    AjustesSoapPrueba();
    int puerto = 0;
    {
        ServidorSoapPrueba cerrado(fijo({}));
        puerto = QUrl(cerrado.base()).port();
    }
    try {
        GetIUsuarios(false, QString("http://127.0.0.1:%1/u").arg(puerto))->CodigoBasesdeDatos("U", "P", 3);
        ADD_FAILURE();
    } catch (const ESoapError& e) {
        EXPECT_TRUE(e.Mensaje().contains("No se puede conectar con el servicio 127.0.0.1")) << e.what();
    }
    try {
        GetIUsuarios(false, "file:///etc/passwd")->CodigoBasesdeDatos("U", "P", 3);
        ADD_FAILURE();
    } catch (const ESoapError& e) {
        EXPECT_TRUE(e.Mensaje().contains(QString::fromUtf8("no es válida"))) << e.what();
    }
}

TEST_F(SoapTest, HttpsTrustsOnlyTheConfiguredCertificates) {
    QTemporaryDir dir;
    ASSERT_TRUE(CrearCertificadoPrueba(dir.path(), "servidor"));
    ASSERT_TRUE(CrearCertificadoPrueba(dir.path(), "otro"));
    ServidorSoapPrueba srv(fijo({.cuerpo = SobrePrueba("CodigoBasesdeDatos",
                                                       "<CodigoBasesdeDatosResult><NumeroBD>1</NumeroBD>"
                                                       "</CodigoBasesdeDatosResult>")}),
                           dir.filePath("servidor.crt"), dir.filePath("servidor.key"));
    ASSERT_TRUE(srv.base().startsWith("https://"));
    const QString url = srv.base() + "/Usuarios.svc/SoapUsuariosService";
    AjustesSoapPrueba(dir.filePath("servidor.crt"));
    EXPECT_EQ(GetIUsuarios(false, url)->CodigoBasesdeDatos("U", "P", 3)->Entero("NumeroBD"), 1);
    for (const QString& ca : {QString(), dir.filePath("otro.crt")}) {
        SCOPED_TRACE(ca.toStdString());
        AjustesSoapPrueba(ca);
        try {
            GetIUsuarios(false, url)->CodigoBasesdeDatos("U", "P", 3);
            ADD_FAILURE() << "accepted";
        } catch (const ESoapError& e) {
            EXPECT_TRUE(e.Mensaje().contains("certificado del servidor no es de confianza")) << e.what();
        }
    }
}
