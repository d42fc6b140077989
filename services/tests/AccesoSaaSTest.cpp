// The hosted sign-in against a local accounts service: the databases of the
// account, the access asked for, each answer of the service and what the
// start-up gets from it.

#include "services/AccesoSaaS.h"
#include "services/ServiciosWeb.h"
#include "services/tests/ServidorSoapPrueba.h"
#include "services/tests/CuentasPrueba.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"

#include <gtest/gtest.h>

namespace {

const QString kWeb = kWebCuentas;


QByteArray Acceso(int resultado, const QByteArray& mas = {}) {
    return SobrePrueba("ControlDeAcceso",
                       "<ControlDeAccesoResult xmlns:b=\"" + kWeb.toUtf8() + "\" xmlns:a=\"" + kArraysCuentas.toUtf8() +
                           "\"><b:BDatos>B0001</b:BDatos><b:IdUsuario>77</b:IdUsuario>"
                           "<b:NIF>B12345678</b:NIF><b:Nombre>ASESORIA PEREZ</b:Nombre>"
                           "<b:PasswordSQL>sqlpw</b:PasswordSQL><b:Resultado>" +
                           QByteArray::number(resultado) + "</b:Resultado><b:Servidor>db.prueba</b:Servidor>"
                           "<b:UsuarioSQL>sqlus</b:UsuarioSQL>" + mas + "</ControlDeAccesoResult>");
}

class AccesoSaaSTest : public ::testing::Test {
protected:
    void SetUp() override {
        AjustesSoapPrueba();
        anterior = platform::instalarDialogos(&dialogos);
        a.FAplicacion = "QBXIMP";
        a.VersionPrograma = 17000;
    }
    void TearDown() override { platform::instalarDialogos(anterior); }

    // A sign-in whose service answers `bases` to the list and `acceso` to
    // the access request.
    std::unique_ptr<TAccesoSaaS> Nuevo(ServidorSoapPrueba& srv) {
        auto s = std::make_unique<TAccesoSaaS>(a);
        s->Aplicacion = "QBXIMP";
        const QString url = srv.base() + "/Usuarios.svc/SoapUsuariosService";
        s->Servicio = [url] { return GetIUsuarios(false, url); };
        return s;
    }
    // A sign-in whose service always answers `respuesta`, or whose address
    // nothing listens on (`cerrado`).
    struct TFijo {
        std::unique_ptr<ServidorSoapPrueba> srv;
        std::unique_ptr<TAccesoSaaS> s;
    };
    TFijo NuevoFijo(const RespuestaPrueba& respuesta, bool cerrado) {
        TFijo f;
        f.srv = std::make_unique<ServidorSoapPrueba>([respuesta](const PeticionPrueba&) { return respuesta; });
        f.s = Nuevo(*f.srv);
        if (cerrado)
            f.s->Servicio = [] { return GetIUsuarios(false, "http://127.0.0.1:9/Usuarios.svc"); };
        return f;
    }
    static ServidorSoapPrueba::Manejador Responder(QByteArray bases, QByteArray acceso) {
        return [bases, acceso](const PeticionPrueba& p) {
            RespuestaPrueba r;
            r.cuerpo = p.cuerpo.contains("CodigoBasesdeDatos") ? bases : acceso;
            return r;
        };
    }

    TAplicacion a;
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
};

} // namespace

TEST_F(AccesoSaaSTest, NumeroDePrograma) {
    EXPECT_EQ(NumeroProgramaSaaS("QBXIMP"), 3);
    EXPECT_EQ(NumeroProgramaSaaS("QBXINT"), 150);
    EXPECT_EQ(NumeroProgramaSaaS("OTRO"), 0);
}

TEST_F(AccesoSaaSTest, VariasBasesSeEligeYSeEntra) {
    ServidorSoapPrueba srv(Responder(BasesCuentaPrueba({"B0001", "B0002"}), Acceso(4)));
    auto s = Nuevo(srv);
    s->BDatos = "B0002";
    s->ComprobarUsuario("U12345", "CLAVE1");
    EXPECT_TRUE(s->CampoBDVisible);
    EXPECT_EQ(s->BasesDatos.size(), 2);
    EXPECT_EQ(s->BasesDatos[1], (QPair<QString, QString>("B0002", "Empresa B0002")));
    EXPECT_EQ(s->CampoBD, "B0002"); // the preset choice
    EXPECT_TRUE(s->BDatos.isEmpty());
    EXPECT_EQ(s->AlturaVentana, 163);
    EXPECT_FALSE(s->NoVentana);
    ASSERT_TRUE(s->ValidarAcceso("U12345", "CLAVE1", true));
    EXPECT_EQ(s->Valido, 1);
    EXPECT_EQ(s->CodigoUsuario, 77);
    EXPECT_TRUE(s->GuardarPs);
    EXPECT_EQ(s->Servidor, "db.prueba");
    EXPECT_EQ(s->UserBD, "sqlus");
    EXPECT_EQ(s->PasswordBD, "sqlpw");
    EXPECT_EQ(s->BDatos, "B0001");
    // The account holder's name is shown; not its NIF for a "U" account.
    EXPECT_EQ(dialogos.avisos(), QStringList({"ASESORIA PEREZ"}));
    // What went on the wire: the program number and the chosen database.
    const QList<PeticionPrueba> pet = srv.peticiones();
    ASSERT_EQ(pet.size(), 2);
    EXPECT_TRUE(ElementosPrueba(pet[0].cuerpo).contains("4{" + kTnsPrueba + "}programa=3"));
    EXPECT_TRUE(ElementosPrueba(pet[1].cuerpo).contains("5{" + kWeb + "}BaseDatos=B0002"));
}

TEST_F(AccesoSaaSTest, UnaSolaBaseNoPideVentana) {
    ServidorSoapPrueba srv(Responder(BasesCuentaPrueba({"B0009"}), Acceso(4)));
    auto s = Nuevo(srv);
    s->ComprobarUsuario("U12345", "CLAVE1");
    EXPECT_FALSE(s->CampoBDVisible);
    EXPECT_EQ(s->CampoBD, "B0009");
    EXPECT_TRUE(s->NoVentana);
    EXPECT_EQ(s->AlturaVentana, 141);
    ASSERT_TRUE(s->ValidarAcceso("U12345", "CLAVE1", false));
    EXPECT_EQ(s->Valido, 1);
    EXPECT_TRUE(dialogos.avisos().isEmpty()); // no window: no notice of the name
}

TEST_F(AccesoSaaSTest, CuentaWSinBaseDeDatos) {
    ServidorSoapPrueba srv(Responder(BasesCuentaPrueba({}), Acceso(4)));
    auto s = Nuevo(srv);
    s->ComprobarUsuario("W12345", "CLAVE1");
    EXPECT_TRUE(srv.peticiones().isEmpty()); // no list asked for
    EXPECT_FALSE(s->CampoBDVisible);
    ASSERT_TRUE(s->ValidarAcceso("W12345", "CLAVE1", false));
    EXPECT_EQ(s->Valido, 1);
}

TEST_F(AccesoSaaSTest, SinBasesOServicioCaido) {
    {
        ServidorSoapPrueba srv(Responder(BasesCuentaPrueba({}), Acceso(4)));
        auto s = Nuevo(srv);
        s->ComprobarUsuario("U12345", "CLAVE1");
        EXPECT_EQ(dialogos.avisos(), QStringList({"Datos de Usuario incorrectos|Contacte con su proveedor"}));
        // Without a database the window stays open.
        EXPECT_FALSE(s->ValidarAcceso("U12345", "CLAVE1", false));
        EXPECT_TRUE(dialogos.avisos().last().startsWith("El usuario no tiene acceso a ninguna base de datos"));
    }
    // A fault the service sends while asking for access: its class and
    // message, refused.
    ServidorSoapPrueba srv([](const PeticionPrueba&) {
        RespuestaPrueba r;
        r.estado = "500 Internal Server Error";
        r.cuerpo =
            "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
            "<faultcode>s:Server</faultcode><faultstring>Cuenta bloqueada</faultstring></s:Fault>"
            "</s:Body></s:Envelope>";
        return r;
    });
    auto s = Nuevo(srv);
    s->CampoBD = "B0001";
    ASSERT_TRUE(s->ValidarAcceso("U12345", "CLAVE1", false));
    EXPECT_EQ(s->Valido, 0);
    EXPECT_TRUE(dialogos.avisos().last().startsWith(QString::fromUtf8(
        "Error al acceder al sistema de autentificación|FalloSoap Mensaje de error : ")))
        << dialogos.avisos().last().toStdString();
}

// A service that cannot be reached, answers an HTTP error or answers
// something that is no message is said as such, never as wrong user data;
// the installation's emergency password (CLAVELECTURASAAS) then opens the
// program read-only, and any other password is refused.
TEST_F(AccesoSaaSTest, ServicioInaccesibleSeDiceYAdmiteLaClaveDeLectura) {
    a.PasswordLecturaSaaS = "LECT99";
    const QString sinServicio =
        QString::fromUtf8("No se ha podido conectar con el servicio de autentificación");
    const struct {
        const char* caso;
        RespuestaPrueba respuesta;
        bool cerrado; // nothing listens
    } casos[] = {
        {"nadie escucha", {}, true},
        {"error 500",
         {.estado = "500 Internal Server Error", .cuerpo = "<html>Error</html>"},
         false},
        {"basura", {.cuerpo = "esto no es XML"}, false},
        {"no es SOAP", {.cuerpo = "<html><body>Mantenimiento</body></html>"}, false},
        {"sin respuesta a tiempo", {.esperaMs = 1500}, false},
    };
    for (const auto& c : casos)
        for (const QString password : {QString("CLAVE1"), QString("LECT99")}) {
            SCOPED_TRACE(std::string(c.caso) + " " + password.toStdString());
            dialogos.limpiar();
            TFijo fijo = NuevoFijo(c.respuesta, c.cerrado);
            TAccesoSaaS* s = fijo.s.get();
            // A service that takes the call and keeps silent is left after
            // the time-out of the settings (one second here).
            TAjustesSoap ajustes;
            ajustes.espacioDestino = kTnsPrueba;
            ajustes.raizContratos = kRaizPrueba;
            ajustes.segundosConexion = 1;
            ajustes.segundosTotal = 1;
            RegistrarAjustesSoap(ajustes);
            s->BDatos = "B0002";
            s->ComprobarUsuario("U12345", password);
            ASSERT_EQ(dialogos.avisos().size(), 1);
            EXPECT_TRUE(dialogos.avisos()[0].startsWith(sinServicio + "|"))
                << dialogos.avisos()[0].toStdString();
            EXPECT_FALSE(dialogos.avisos()[0].contains("Datos de Usuario incorrectos"));
            const bool lectura = password == "LECT99";
            EXPECT_EQ(dialogos.avisos()[0].contains("modo lectura"), lectura)
                << dialogos.avisos()[0].toStdString();
            // "Acceder": read-only with the emergency password, on the set
            // asked for; refused with any other, saying why.
            dialogos.limpiar();
            EXPECT_TRUE(s->ValidarAcceso("U12345", password, false) || !lectura);
            EXPECT_EQ(s->Valido, lectura ? 2 : 0);
            if (lectura) {
                EXPECT_EQ(s->BDatos, "B0002");
                ASSERT_FALSE(dialogos.avisos().isEmpty());
                EXPECT_EQ(dialogos.avisos().last(),
                          sinServicio +
                              QString::fromUtf8("|Por password, se podrá acceder en modo lectura"));
            }
            for (const QString& aviso : dialogos.avisos())
                EXPECT_FALSE(aviso.contains("LECT99"));
        }
}

TEST_F(AccesoSaaSTest, CadaRespuestaDelServicio) {
    a.PasswordLecturaSaaS = "LECT99";
    struct Caso {
        int resultado;
        const char* usuario;
        const char* password;
        int valido;
        const char* aviso;
    };
    const Caso casos[] = {
        {1, "U12345", "CLAVE1", 0, "Usuario incorrecto|No se permite la entrada en el programa"},
        {2, "U12345", "CLAVE1", 0, "La contraseña es incorrecta|No se permite la entrada en el programa"},
        {3, "U12345", "CLAVE1", 0, "El servicio no está disponible|Contacte con su proveedor"},
        {3, "U12345", "LECT99", 2,
         "El servicio no está disponible|Contacte con su proveedor. Por password, se podrá acceder en modo lectura"},
        {4, "X12345", "CLAVE1", 1, "ASESORIA PEREZ|B12345678"},
        {6, "U12345", "CLAVE1", 0, "El usuario no tiene acceso a la base de datos|No se permite la entrada en el programa"},
        {7, "U12345", "CLAVE1", 0, "El usuario no tiene autorizado el acceso en este momento"},
        {8, "U12345", "CLAVE1", 2, "ASESORIA PEREZ|B12345678"},
        {9, "U12345", "CLAVE1", 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resultado);
        dialogos.limpiar();
        ServidorSoapPrueba srv(Responder({}, Acceso(c.resultado)));
        auto s = Nuevo(srv);
        s->CampoBD = "B0001";
        ASSERT_TRUE(s->ValidarAcceso(c.usuario, c.password, false));
        EXPECT_EQ(s->Valido, c.valido);
        EXPECT_EQ(dialogos.avisos().join('/'), QString::fromUtf8(c.aviso));
    }
}

TEST_F(AccesoSaaSTest, MenusExcluidosYEmpresaUnica) {
    QByteArray menus;
    for (int i = 1; i <= 600; ++i)
        menus += "<a:int>" + QByteArray::number(1000 + i) + "</a:int>";
    ServidorSoapPrueba srv(Responder({}, Acceso(4, "<b:Menus>" + menus + "</b:Menus><b:NumeroEmpresa>12</b:NumeroEmpresa>"
                                                  "<b:Usuario>U1</b:Usuario><b:UsuarioBBDD>bdus</b:UsuarioBBDD>")));
    auto s = Nuevo(srv);
    s->CampoBD = "B0001";
    a.VersionCloud = true;
    ASSERT_TRUE(s->ValidarAcceso("U12345", "CLAVE1", false));
    EXPECT_EQ(s->NumeroMenus, 600);
    EXPECT_EQ(s->Menus[0], 1001);
    EXPECT_EQ(s->Menus[499], 1500);
    EXPECT_EQ(a.NumEmpresasAcceso, 1);
    EXPECT_EQ(a.EmpresasAcceso, QVector<int>({12}));
    EXPECT_EQ(s->UsuarioPr, "bdus");
    EXPECT_TRUE(a.NoMenuProcesos);
}

TEST_F(AccesoSaaSTest, VersionNuevaOfrecidaYActualizador) {
    ServidorSoapPrueba srv(Responder({}, Acceso(4, "<b:VersionDisponible>17100</b:VersionDisponible>")));
    QStringList iniciados;
    for (const bool si : {false, true}) {
        dialogos.limpiar();
        dialogos.responder({si});
        a.ProgramaActualizador = "/opt/actualizador/actualiza";
        auto s = Nuevo(srv);
        s->CampoBD = "B0001";
        s->Acciones.IniciarPrograma = [&iniciados](const QString& p, const QStringList& args) {
            iniciados << p + " " + args.join('|');
            return true;
        };
        ASSERT_TRUE(s->ValidarAcceso("U12345", "CLAVE1", false));
        EXPECT_EQ(dialogos.preguntas().size(), 1);
        EXPECT_EQ(s->Valido, si ? 3 : 1);
    }
    EXPECT_EQ(iniciados, QStringList({"/opt/actualizador/actualiza QBXIMP"}));
}

// The service down while the account's databases are listed: the notice
// says in Spanish what failed (not the transport's English), and "Acceder"
// says nothing of the account's rights, which were never answered. Without
// the window the start ends on that one notice; with it, "Acceder" asks for
// the list again: the window stays while the service is down, and the
// sign-in goes on once it answers.
TEST_F(AccesoSaaSTest, ServicioCaidoNoSeAtribuyeALaCuenta) {
    const QString sinServicio =
        QString::fromUtf8("No se ha podido conectar con el servicio de autentificación|");
    auto sinIngles = [](const QString& t) {
        for (const char* palabra : {"Failed", "Couldn't", "connect to", "expected", "Premature", "server"})
            EXPECT_FALSE(t.contains(QLatin1String(palabra))) << t.toStdString();
    };
    const struct {
        const char* caso;
        RespuestaPrueba respuesta;
        bool cerrado;
        const char* motivo;
    } casos[] = {
        {"nadie escucha", {}, true, "el servidor no acepta la conexión"},
        {"basura", {.cuerpo = "esto no es XML"}, false, "no es XML bien formado"},
        {"cortada", {.cuerpo = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"}, false,
         "está incompleta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogos.limpiar();
        TFijo fijo = NuevoFijo(c.respuesta, c.cerrado);
        TAccesoSaaS* s = fijo.s.get();
        s->NoVentana = true; // "SAAS user password" on the command line
        s->ComprobarUsuario("U12345", "CLAVE1");
        EXPECT_TRUE(s->ValidarAcceso("U12345", "CLAVE1", false));
        EXPECT_EQ(s->Valido, 0);
        ASSERT_EQ(dialogos.avisos().size(), 1) << dialogos.avisos().join(" / ").toStdString();
        EXPECT_TRUE(dialogos.avisos()[0].startsWith(sinServicio)) << dialogos.avisos()[0].toStdString();
        EXPECT_TRUE(dialogos.avisos()[0].contains(QString::fromUtf8(c.motivo))) << dialogos.avisos()[0].toStdString();
        sinIngles(dialogos.avisos()[0]);
    }
    // With the window: down, still down, then back.
    std::atomic<int> caidas{2};
    ServidorSoapPrueba srv([&caidas](const PeticionPrueba& p) {
        RespuestaPrueba r;
        if (caidas > 0 && p.cuerpo.contains("CodigoBasesdeDatos")) {
            --caidas;
            r.estado = "503 Service Unavailable";
            r.cuerpo = "<html>Mantenimiento</html>";
            return r;
        }
        r.cuerpo = p.cuerpo.contains("CodigoBasesdeDatos") ? BasesCuentaPrueba({"B0007"}) : Acceso(4);
        return r;
    });
    dialogos.limpiar();
    auto s = Nuevo(srv);
    s->ComprobarUsuario("U12345", "CLAVE1");
    EXPECT_FALSE(s->ValidarAcceso("U12345", "CLAVE1", false)); // still down: the window stays
    ASSERT_EQ(dialogos.avisos().size(), 2);
    for (const QString& aviso : dialogos.avisos()) {
        EXPECT_TRUE(aviso.startsWith(sinServicio)) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains("503")) << aviso.toStdString();
        EXPECT_FALSE(aviso.contains("ninguna base de datos"));
    }
    dialogos.limpiar();
    EXPECT_TRUE(s->ValidarAcceso("U12345", "CLAVE1", false)); // back: listed and granted
    EXPECT_EQ(s->Valido, 1);
    EXPECT_EQ(s->CampoBD, "B0007");
    EXPECT_TRUE(s->NoVentana); // one database: no window needed, no notice of the name
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(" / ").toStdString();
}

// CLAVELECTURASAAS longer than an account's six characters is taken
// whole: the password field takes as many characters as it has.
TEST_F(AccesoSaaSTest, LaClaveDeLecturaLargaSeTomaEntera) {
    TAccesoSaaS s(a);
    EXPECT_EQ(s.LongitudPassword(), 6);
    a.PasswordLecturaSaaS = "LECT";
    EXPECT_EQ(s.LongitudPassword(), 6);
    a.PasswordLecturaSaaS = "LECTURA1";
    EXPECT_EQ(s.LongitudPassword(), 8);
}
