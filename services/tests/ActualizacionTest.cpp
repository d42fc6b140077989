#include "services/Actualizacion.h"
#include "services/ServiciosWeb.h"
#include "services/tests/SoapPrueba.h"
#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "platform/Dialogos.h"
#include "platform/ProteccionDatos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kWeb = kRaizPrueba + "/2004/07/ServicesZavo.DataCommon.WebClases";

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribir(const QString& ruta, const QByteArray& datos) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(datos);
}

QByteArray respuesta(int version, int idUsuario, int actualizador) {
    return SobrePrueba("ComprobarActualizacion",
                       "<ComprobarActualizacionResult xmlns:b=\"" + kWeb.toUtf8() + "\"><b:IdUsuario>" +
                           QByteArray::number(idUsuario) + "</b:IdUsuario><b:VersionDisponible>" +
                           QByteArray::number(version) + "</b:VersionDisponible><b:VersionProgramaActualiza>" +
                           QByteArray::number(actualizador) +
                           "</b:VersionProgramaActualiza></ComprobarActualizacionResult>");
}

class ActualizacionTest : public ::testing::Test {
protected:
    void SetUp() override {
        AjustesSoapPrueba();
        platform::instalarDialogos(&dialogos);
        a.DiscoPrograma = dir.path();
        a.RutaRaiz = "/RAIZ";
        a.DiscoLocal = dir.path();
        a.RutaRaizLocal = "/LOCAL";
        a.FAplicacion = "QBXIMP";
        a.VersionPrograma = 16205;
        a.UsuarioZavo = "U1234";
        a.ProgramaActualizador = "/opt/actualizador/actualiza";
        escribir(dir.path() + "/RAIZ/QBXIMP/QBXIMP.QBX", "USUZAVO=U1234\r\nPASSZAVO=PW12\r\n");
        escribir(dir.path() + "/LOCAL/CONFIG.QBX", "NOCOPIASCLOUD=*\r\nTIPOCOPIASCLOUD=3\r\n");
        acciones.MostrarOferta = [this](int numeroP, int version) {
            ofertas << QString("%1/%2").arg(numeroP).arg(version);
            return salida;
        };
        acciones.RefrescarActualizador = [this] { ++refrescos; };
        acciones.IniciarPrograma = [this](const QString& p, const QStringList& args) {
            iniciados << p + " " + args.join('|');
            return true;
        };
        datos.Empresa = "QBXIMP_20261227";
        datos.Programa = 3;
        datos.Mantenimiento = 99;
    }
    void TearDown() override {
        platform::instalarDialogos(nullptr);
        RegistrarDireccionesServicios(TDireccionesServicios{});
    }
    bool chequear(const QByteArray& cuerpo, QString* aviso = nullptr) {
        ServidorSoapPrueba srv([cuerpo](const PeticionPrueba&) { return RespuestaPrueba{.cuerpo = cuerpo}; });
        TDireccionesServicios d;
        d.usuarios = srv.base();
        RegistrarDireccionesServicios(d);
        const TConsultaActualizacion c = ConsultarActualizacion(CuentaActualizacion(a), datos);
        peticiones = srv.peticiones();
        return AplicarConsultaActualizacion(a, datos, c, acciones, aviso);
    }

    QTemporaryDir dir;
    platform::DialogosGuion dialogos;
    TAplicacion a;
    TDatosChequearActualizacion datos;
    TAccionesActualizacion acciones;
    int salida = 1;
    int refrescos = 0;
    QStringList ofertas, iniciados;
    QList<PeticionPrueba> peticiones;
};

} // namespace

TEST(Actualizacion, TextoVersion) {
    const std::pair<int, const char*> casos[] = {
        {17013, "17.0.13"}, {17100, "17.1"}, {16205, "16.2.05"}, {9100, "9.1"}, {17010, "17.0.10"}};
    for (const auto& [v, t] : casos)
        EXPECT_EQ(TextoVersion(v), t) << v;
}

TEST_F(ActualizacionTest, NewerVersionOfferedAndAcceptedStartsTheInstalledUpdater) {
    escribir(dir.path() + "/RAIZ/VIRADI/ACTUALIZA/ACTUALIZA.EXE", "x");
    escribir(dir.path() + "/RAIZ/VIRADI/ACTUALIZA/ACTUALIZA.QBX", "VERSION=5\r\n");
    EXPECT_TRUE(chequear(respuesta(17013, 4321, 6)));
    EXPECT_EQ(ofertas, QStringList{"3/17013"});
    EXPECT_EQ(datos.Mantenimiento, 1);
    EXPECT_EQ(refrescos, 1); // x=5 is older than 6
    EXPECT_EQ(iniciados, QStringList{"/opt/actualizador/actualiza QBXIMP17013 3"});
    EXPECT_EQ(a.IdUsuarioGestion, 4321);
    EXPECT_TRUE(a.CopiasCloud);
    EXPECT_TRUE(a.DesacCopiasCloud);
    EXPECT_EQ(a.TipoCopiasCloud, 3);
    // The request: the stored account, the program and the composed text.
    ASSERT_EQ(peticiones.size(), 1);
    EXPECT_EQ(ElementosPrueba(peticiones[0].cuerpo).mid(3),
              (QStringList{"4{" + kTnsPrueba + "}entrada", "5{" + kWeb + "}Password=PW12",
                           "5{" + kWeb + "}Programa=3", "5{" + kWeb + "}Tipo=QBXIMP_20261227",
                           "5{" + kWeb + "}Usuario=U1234"}));
    EXPECT_EQ(peticiones[0].cabeceras.value("soapaction"),
              "\"" + (kTnsPrueba + "IUsuarios/ComprobarActualizacion").toUtf8() + "\"");
}

TEST_F(ActualizacionTest, WhenNothingIsOffered) {
    struct Caso {
        const char* nombre;
        int version;
        QByteArray clave; // added to the product's key file
        bool noActualizar;
        int salida;
    };
    const Caso casos[] = {
        {"same version", 16205, "", false, 1},
        {"older version", 16100, "", false, 1},
        {"none", 0, "", false, 1},
        {"silenced version", 17013, "NOACT17013=*\r\n", false, 1},
        {"updates switched off", 17013, "", true, 1},
        {"offer closed", 17013, "", false, 99},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        escribir(dir.path() + "/RAIZ/QBXIMP/QBXIMP.QBX", "USUZAVO=U1234\r\nPASSZAVO=PW12\r\n" + c.clave);
        a.NoActualizar = c.noActualizar;
        salida = c.salida;
        ofertas.clear();
        datos.Mantenimiento = 99;
        EXPECT_FALSE(chequear(respuesta(c.version, 1, 0)));
        EXPECT_TRUE(iniciados.isEmpty());
        EXPECT_EQ(datos.Mantenimiento, 99);
        EXPECT_EQ(ofertas.size(), c.salida == 99 ? 1 : 0);
    }
    // A silenced version does not silence a higher one.
    escribir(dir.path() + "/RAIZ/QBXIMP/QBXIMP.QBX", "USUZAVO=U1234\r\nPASSZAVO=PW12\r\nNOACT17013=*\r\n");
    a.NoActualizar = false;
    salida = 99;
    ofertas.clear();
    chequear(respuesta(17014, 1, 0));
    EXPECT_EQ(ofertas, QStringList{"3/17014"});
}

TEST_F(ActualizacionTest, NoAnswerGoesOnWithANoticeForTheStatusBar) {
    a.IdUsuarioGestion = 99;
    a.CopiasCloud = true;
    QString aviso;
    EXPECT_FALSE(chequear(FalloPrueba("Mantenimiento"), &aviso));
    EXPECT_TRUE(ofertas.isEmpty());
    EXPECT_EQ(a.IdUsuarioGestion, 0);
    EXPECT_FALSE(a.CopiasCloud);
    EXPECT_TRUE(aviso.contains("No se ha podido comprobar si hay actualizaciones")) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains("Mantenimiento"));
    EXPECT_TRUE(dialogos.avisos().isEmpty());
}

TEST_F(ActualizacionTest, NoUpdaterConfiguredIsSaidAndNothingRuns) {
    a.ProgramaActualizador.clear();
    EXPECT_FALSE(chequear(respuesta(17013, 1, 0)));
    EXPECT_TRUE(iniciados.isEmpty());
    EXPECT_EQ(dialogos.avisos().value(0).section('|', 0, 0),
              QString::fromUtf8("No hay programa de actualización configurado"));
}

TEST_F(ActualizacionTest, UpdaterRefreshRule) {
    EXPECT_TRUE(ActualizadorDesfasado(a, 1)); // missing
    escribir(dir.path() + "/RAIZ/VIRADI/ACTUALIZA/ACTUALIZA.EXE", "x");
    EXPECT_TRUE(ActualizadorDesfasado(a, 1)); // no version file: 0
    escribir(dir.path() + "/RAIZ/VIRADI/ACTUALIZA/ACTUALIZA.QBX", "x=5\r\ny=9\r\n");
    EXPECT_FALSE(ActualizadorDesfasado(a, 5));
    EXPECT_TRUE(ActualizadorDesfasado(a, 6));
}

TEST_F(ActualizacionTest, OfferButtons) {
    escribir(dir.path() + "/RAIZ/QBXIMP/CONFIG/QBXIMP_V.QBX", "QBXIMP,17.0.0,20161221,*\r\n");
    TOfertaActualizacion o = PrepararOferta(a, 3, 17013);
    EXPECT_EQ(o.Usuario, "U1234");
    EXPECT_EQ(o.Password, "PW12");
    EXPECT_EQ(o.Salida, 99);
    // The version file's first item is the program's code: the label is
    // the program alone, not "QBXIMP. QBXIMP".
    EXPECT_EQ(o.Programa, "QBXIMP");
    // An incomplete account keeps the window open.
    o.Password.clear();
    EXPECT_FALSE(OfertaActualizar(a, o));
    EXPECT_EQ(dialogos.avisos().value(0),
              QString::fromUtf8("Debe indicar sus datos de Usuario para descargar actualizaciones"));
    // A changed account is stored.
    o.Usuario = "U9999";
    o.Password = "NEW1";
    o.Cambiado = true;
    EXPECT_TRUE(OfertaActualizar(a, o));
    EXPECT_EQ(o.Salida, 1);
    EXPECT_EQ(a.UsuarioZavo, "U9999");
    // The password is kept protected, never in clear, and reads back.
    const QString guardada =
        LeerClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, "QBXIMP", "PASSZAVO");
    EXPECT_TRUE(guardada.startsWith("QBXI1:")) << guardada.toStdString();
    EXPECT_FALSE(guardada.contains("NEW1"));
    EXPECT_FALSE(leer(dir.path() + "/RAIZ/QBXIMP/QBXIMP.QBX").contains("NEW1"));
    EXPECT_EQ(PasswordClienteGuardada(a), "NEW1");
    // "No" to the reminder silences the version.
    dialogos.responder({false});
    OfertaRecordar(a, o);
    EXPECT_EQ(LeerClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, "QBXIMP", "NOACT17013"), "*");
    EXPECT_EQ(dialogos.preguntas().value(0).section('|', 0, 0), QString::fromUtf8("La actualización no se instalará"));
}

// The stored customer account checked before the customer area: the
// prompt comes up when the account is missing or refused, a refused typed
// account loses its password, an unreachable service stops the area.
TEST_F(ActualizacionTest, CustomerAccountValidation) {
    struct Caso {
        const char* nombre;
        QByteArray guardado;        // the product key file
        QList<int> respuestas;      // the service's, in order (-1: unreachable)
        QStringList tecleadas;      // the prompt's answers, "USER/PASS" ("" closes it)
        bool resultado;
        int preguntas;              // prompts shown
        QString passzavo;           // PASSZAVO afterwards
        QString aviso;
    } casos[] = {
        {"stored and valid", "USUZAVO=U1234\r\nPASSZAVO=PW12\r\n", {0}, {}, false, 0, "PW12", {}},
        {"stored refused, typed valid", "USUZAVO=U1234\r\nPASSZAVO=PW12\r\n", {3, 0}, {"U5678/NEW1"}, false, 1,
         "NEW1", {}},
        {"stored refused, typed refused", "USUZAVO=U1234\r\nPASSZAVO=PW12\r\n", {4, 3}, {"U5678/BAD1"}, false, 1,
         "", "Los datos de Usuario no son correctos"},
        {"none stored, prompt closed", "", {}, {""}, false, 1, "", {}},
        {"unreachable", "USUZAVO=U1234\r\nPASSZAVO=PW12\r\n", {-1}, {}, true, 0, "PW12",
         "Error al intentar validar el Usuario"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        escribir(dir.path() + "/RAIZ/QBXIMP/QBXIMP.QBX", c.guardado);
        a.UsuarioZavo = c.guardado.isEmpty() ? QString() : QString("U1234");
        dialogos.limpiar();
        QList<int> respuestas = c.respuestas;
        std::mutex m;
        ServidorSoapPrueba srv([&](const PeticionPrueba&) {
            std::lock_guard<std::mutex> g(m);
            const int r = respuestas.isEmpty() ? 0 : respuestas.takeFirst();
            if (r < 0)
                return RespuestaPrueba{.estado = "500 Internal Server Error", .cuerpo = FalloPrueba("caido")};
            return RespuestaPrueba{.tipo = "application/soap+xml; charset=utf-8",
                                   .cuerpo = SobrePrueba("TieneActualizaciones",
                                                         "<TieneActualizacionesResult>" + QByteArray::number(r) +
                                                             "</TieneActualizacionesResult>",
                                                         true)};
        });
        QStringList tecleadas = c.tecleadas;
        int preguntas = 0;
        auto pedir = [&](TCuentaTecleada& t) {
            ++preguntas;
            const QString r = tecleadas.isEmpty() ? QString() : tecleadas.takeFirst();
            if (r.isEmpty())
                return false;
            t.Usuario = r.section('/', 0, 0);
            t.Password = r.section('/', 1);
            t.Cambiado = true;
            return AceptarCuentaCliente(a, t);
        };
        const bool r = ComprobarUsuarioCliente(a, "QBXIMP", pedir,
                                               GetActualizacionesSoap(false, srv.base() + "/Actualizaciones.asmx"));
        EXPECT_EQ(r, c.resultado);
        EXPECT_EQ(preguntas, c.preguntas);
        EXPECT_EQ(PasswordClienteGuardada(a), c.passzavo);
        if (QString(c.aviso).isEmpty())
            EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join('/').toStdString();
        else
            EXPECT_TRUE(dialogos.avisos().join('|').contains(c.aviso)) << dialogos.avisos().join('/').toStdString();
    }
}

TEST_F(ActualizacionTest, ThePromptRefusesEmptyFieldsAndTakesTheBrandsLengths) {
    TCuentaTecleada c = PrepararCuentaCliente(a);
    EXPECT_EQ(c.Usuario, "U1234");
    EXPECT_EQ(c.Password, "PW12");
    EXPECT_EQ(c.LongitudUsuario, 6);
    EXPECT_EQ(c.LongitudPassword, 4);
    a.Zavo = true;
    EXPECT_EQ(PrepararCuentaCliente(a).LongitudUsuario, 5);
    EXPECT_EQ(PrepararCuentaCliente(a).LongitudPassword, 6);
    c.Password.clear();
    EXPECT_FALSE(AceptarCuentaCliente(a, c));
    EXPECT_FALSE(c.Repetir);
    EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8("Debe indicar su Clave de Usuario y Contraseña")});
    // An account not changed is not written again.
    c.Password = "PW12";
    EXPECT_TRUE(AceptarCuentaCliente(a, c));
    EXPECT_TRUE(c.Repetir);
}

// The offer's label: the brand's program and the description of the
// version file, when it has one.
TEST_F(ActualizacionTest, TheOfferLabelShowsTheProgramAndItsDescription) {
    const struct {
        const char* linea;
        bool zavo;
        const char* etiqueta;
    } casos[] = {
        {"QBXIMP,17.0.0,20161221,*", false, "QBXIMP"},
        {"Impuestos,17.0.0,20161221", false, "QBXIMP. Impuestos"},
        {"Impuestos,17.0.0,20161221", true, "ZAVOIMP. Impuestos"},
        {"", false, "QBXIMP"},
    };
    for (const auto& c : casos) {
        escribir(dir.path() + "/RAIZ/QBXIMP/CONFIG/QBXIMP_V.QBX", QByteArray(c.linea) + "\r\n");
        a.Zavo = c.zavo;
        EXPECT_EQ(PrepararOferta(a, 3, 17013).Programa, QString::fromUtf8(c.etiqueta)) << c.linea;
    }
}

// The customer account is the installation's: loaded at start, its
// password read by every user and workstation of the installation (the
// installation's key beside INSTALL.QBX), never from the key file alone;
// a password of today's form (in clear, or under the home key of the user
// who typed it) is still read by that user and moves to the installation's
// key; one another user cannot read is asked for again, never handed on.
TEST_F(ActualizacionTest, TheCustomerAccountIsTheInstallations) {
    QTemporaryDir casaAna, casaLuis;
    const QByteArray anterior = qgetenv("XDG_CONFIG_HOME");
    auto comoUsuario = [](const QTemporaryDir& casa) { qputenv("XDG_CONFIG_HOME", QFile::encodeName(casa.path())); };
    const QString producto = dir.path() + "/RAIZ/QBXIMP/QBXIMP.QBX";
    // Ana's password as it is stored today: protected with her home key.
    comoUsuario(casaAna);
    QString deHoy;
    ASSERT_TRUE(platform::protegerTexto("PW12", &deHoy));
    escribir(producto, "USUZAVO=U1234\r\nPASSZAVO=" + deHoy.toLatin1() + "\r\n");
    // Luis, before Ana starts again, cannot read it: none, not the stored text.
    comoUsuario(casaLuis);
    a.UsuarioZavo.clear();
    CargarCuentaCliente(a);
    EXPECT_EQ(a.UsuarioZavo, "U1234");
    EXPECT_EQ(PasswordClienteGuardada(a), QString());
    EXPECT_EQ(CuentaActualizacion(a).password, QString());
    EXPECT_EQ(LeerClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, "QBXIMP", "PASSZAVO"), deHoy);
    // Ana's start moves it to the installation's key; then Luis reads it.
    comoUsuario(casaAna);
    CargarCuentaCliente(a);
    const QString guardada = LeerClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, "QBXIMP", "PASSZAVO");
    EXPECT_TRUE(guardada.startsWith("QBXI1:")) << guardada.toStdString();
    EXPECT_FALSE(leer(producto).contains("PW12"));
    comoUsuario(casaLuis);
    a.UsuarioZavo.clear();
    CargarCuentaCliente(a);
    EXPECT_EQ(a.UsuarioZavo, "U1234");
    EXPECT_EQ(PasswordClienteGuardada(a), "PW12");
    EXPECT_EQ(CuentaActualizacion(a).password, "PW12");
    // The key is the installation's, not open to others.
    const QFileInfo clave(dir.path() + "/RAIZ/INSTALL.KEY");
    EXPECT_EQ(clave.size(), 32);
    EXPECT_EQ(clave.permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    // An account typed again by Luis on another workstation is read by Ana.
    a.DiscoLocal = dir.path() + "/PUESTO_B";
    TCuentaTecleada t = PrepararCuentaCliente(a);
    t.Usuario = "U5678";
    t.Password = "NEW1";
    t.Cambiado = true;
    ASSERT_TRUE(AceptarCuentaCliente(a, t));
    comoUsuario(casaAna);
    a.UsuarioZavo.clear();
    CargarCuentaCliente(a);
    EXPECT_EQ(a.UsuarioZavo, "U5678");
    EXPECT_EQ(PasswordClienteGuardada(a), "NEW1");
    // The key file alone gives nothing: a copy of it in another root.
    TAplicacion otra;
    otra.DiscoPrograma = dir.path();
    otra.RutaRaiz = "/COPIA";
    otra.FAplicacion = "QBXIMP";
    escribir(dir.path() + "/COPIA/QBXIMP/QBXIMP.QBX", leer(producto));
    CargarCuentaCliente(otra);
    EXPECT_EQ(otra.UsuarioZavo, "U5678");
    EXPECT_EQ(PasswordClienteGuardada(otra), QString());
    // A password an earlier version stored in clear is read and protected.
    escribir(producto, "USUZAVO=U1234\r\nPASSZAVO=PW12\r\n");
    CargarCuentaCliente(a);
    EXPECT_EQ(PasswordClienteGuardada(a), "PW12");
    EXPECT_FALSE(leer(producto).contains("PW12"));
    if (anterior.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", anterior);
}
