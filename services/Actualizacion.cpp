#include "services/Actualizacion.h"

#include "platform/ProteccionDatos.h"

#include "services/Descargas.h"
#include "services/ServiciosWeb.h"
#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "common/Correo.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QUrl>

QString TextoVersion(int version) {
    const QString t = QString::number(version).rightJustified(5, '0');
    QString r = QString::number(t.left(t.size() - 3).toInt()) + "." + t.mid(t.size() - 3, 1);
    if (t.right(2) != "00")
        r += "." + t.right(2);
    return r;
}

void InicializarDatosChequearActualizacion(TDatosChequearActualizacion& d) {
    d = TDatosChequearActualizacion{};
    d.Empresa.clear();
    d.Programa = 0;
    d.Registros = 0;
    d.Mantenimiento = 0;
}

namespace {

QString leerProducto(const TAplicacion& a, const QString& clave) {
    return LeerClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, a.FAplicacion, clave);
}

void guardarProducto(const TAplicacion& a, const QString& clave, const QString& valor) {
    BorrarClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, a.FAplicacion, clave + "=");
    AnadirClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, a.FAplicacion, valor, clave);
}

// The customer account is the installation's, shared by every workstation
// and user: its password is kept under the installation's key (never in
// clear). When it cannot be protected nothing is stored, and the user is
// told.
bool guardarPasswordCliente(const TAplicacion& a, const QString& password) {
    QString protegida, fallo;
    if (!platform::protegerTextoInstalacion(a.RaizPrograma(), password, &protegida, &fallo)) {
        BorrarClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, a.FAplicacion, "PASSZAVO=");
        platform::dialogos().aviso(
            QString::fromUtf8("No se puede guardar la contraseña de cliente"), fallo);
        return false;
    }
    guardarProducto(a, "PASSZAVO", protegida);
    return true;
}

} // namespace

// A password kept by an earlier version (in clear, or protected for the user
// who typed it) is read as it stands where it can be; one that cannot be read
// here (another user's) counts as none, so that the account is asked for
// again, never handed on as it is stored.
QString PasswordClienteGuardada(const TAplicacion& a) {
    QString clara;
    platform::desprotegerTextoInstalacion(a.RaizPrograma(), leerProducto(a, "PASSZAVO"), &clara);
    return clara;
}

void CargarCuentaCliente(TAplicacion& a) {
    a.UsuarioZavo = leerProducto(a, "USUZAVO").trimmed();
    // A password of an earlier version that this user can read moves to the
    // installation's protection, so the other users and workstations read
    // it too.
    const QString guardada = leerProducto(a, "PASSZAVO");
    if (guardada.isEmpty() || guardada.startsWith(QLatin1String("QBXI1:")))
        return;
    QString clara;
    if (!platform::desprotegerTextoInstalacion(a.RaizPrograma(), guardada, &clara) || clara.isEmpty())
        return;
    QString protegida;
    if (platform::protegerTextoInstalacion(a.RaizPrograma(), clara, &protegida))
        guardarProducto(a, "PASSZAVO", protegida);
}

TCuentaCliente CuentaActualizacion(const TAplicacion& a) {
    if (!a.UsuarioSaaS.isEmpty())
        return {a.UsuarioSaaS, a.PasswordSaaS};
    if (!a.UsuarioZavo.isEmpty())
        return {a.UsuarioZavo, PasswordClienteGuardada(a)};
    return {};
}

TConsultaActualizacion ConsultarActualizacion(const TCuentaCliente& cuenta, const TDatosChequearActualizacion& d,
                                              std::shared_ptr<THTTPRIO> rio) {
    TConsultaActualizacion c;
    try {
        auto e = NuevoRegistro("DatosEntradaAcceso");
        e->Poner("Usuario", cuenta.usuario)
            .Poner("Programa", d.Programa)
            .Poner("Password", cuenta.password)
            .Poner("Tipo", d.Empresa);
        const std::unique_ptr<TRemotable> r = GetIUsuarios(false, {}, std::move(rio))->ComprobarActualizacion(std::move(e));
        c.respondio = true;
        if (r) {
            c.VersionDisponible = r->Entero("VersionDisponible");
            c.VersionProgramaActualiza = r->Entero("VersionProgramaActualiza");
            c.IdUsuario = r->Entero("IdUsuario");
        }
    } catch (const ESoapError& e) {
        c.error = e.Mensaje();
    }
    return c;
}

bool ActualizadorDesfasado(const TAplicacion& a, int versionServidor) {
    if (!QFile::exists(a.RutaPrograma("VIRADI/ACTUALIZA/ACTUALIZA.EXE")))
        return true;
    QFile f(a.RutaPrograma("VIRADI/ACTUALIZA/ACTUALIZA.QBX"));
    int instalada = 0;
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray linea = f.readLine(1024).trimmed();
        const qsizetype igual = linea.indexOf('=');
        if (igual >= 0)
            instalada = linea.mid(igual + 1).trimmed().toInt();
    }
    return instalada < versionServidor;
}

bool AplicarConsultaActualizacion(TAplicacion& a, TDatosChequearActualizacion& d, const TConsultaActualizacion& c,
                                  const TAccionesActualizacion& acciones, QString* aviso) {
    // No answer: as if no version were offered.
    const int version = c.respondio ? c.VersionDisponible : 0;
    a.IdUsuarioGestion = c.respondio ? c.IdUsuario : 0;
    if (!c.respondio && aviso)
        *aviso = QString::fromUtf8("No se ha podido comprobar si hay actualizaciones: ") + c.error;

    // The installation has cloud copies when the service knows its
    // customer; then the cloud-copy settings of the workstation.
    a.CopiasCloud = a.IdUsuarioGestion != 0;
    a.DesacCopiasCloud = LeerClaveConfiguracionRuta(a.DiscoLocal, a.RutaRaizLocal, "CONFIG", "NOCOPIASCLOUD") == "*";
    a.TipoCopiasCloud = LeerClaveConfiguracionRuta(a.DiscoLocal, a.RutaRaizLocal, "CONFIG", "TIPOCOPIASCLOUD").toInt();

    if (version == 0 || leerProducto(a, "NOACT" + QString::number(version)) == "*" || a.NoActualizar ||
        a.VersionPrograma >= version)
        return false;
    d.Mantenimiento = acciones.MostrarOferta ? acciones.MostrarOferta(d.Programa, version) : 99;
    if (d.Mantenimiento != 1)
        return false;
    if (a.ProgramaActualizador.isEmpty()) {
        platform::dialogos().aviso(QString::fromUtf8("No hay programa de actualización configurado"),
                                   QString::fromUtf8("La versión %1 se puede instalar desde el programa de "
                                                     "instalación")
                                       .arg(TextoVersion(version)));
        return false;
    }
    if (acciones.RefrescarActualizador && ActualizadorDesfasado(a, c.VersionProgramaActualiza))
        acciones.RefrescarActualizador();
    const QString producto =
        (a.AplicacionReal == "ZADIRE" || a.AplicacionReal == "ZIREDE") ? a.AplicacionReal : a.FAplicacion;
    const QString parametro = producto + QString::number(version) + " " + QString::number(d.Programa);
    if (!acciones.IniciarPrograma || !acciones.IniciarPrograma(a.ProgramaActualizador, {parametro})) {
        platform::dialogos().aviso(QString::fromUtf8("No se ha podido iniciar el programa de actualización"),
                                   a.ProgramaActualizador);
        return false;
    }
    return true;
}

TOfertaActualizacion PrepararOferta(const TAplicacion& a, int numeroP, int version) {
    TOfertaActualizacion o;
    o.NumeroP = numeroP;
    o.Version = version;
    const QString producto =
        (a.AplicacionReal == "ZADIRE" || a.AplicacionReal == "ZIREDE") ? a.AplicacionReal : a.FAplicacion;
    const QString marca = a.Zavo ? "ZAVO" : (a.KorveliaVenta ? "KRV" : "QBX");
    // The program and the description of its version file; a version file
    // whose first item is only the program's code adds nothing to it.
    const QString descripcion =
        LeerFicheroVersion(a.DiscoPrograma, a.RutaRaiz, producto).section(',', 0, 0).trimmed();
    o.Programa = marca + producto.mid(3, 3);
    if (!descripcion.isEmpty() && descripcion.compare(producto, Qt::CaseInsensitive) != 0 &&
        descripcion.compare(o.Programa, Qt::CaseInsensitive) != 0)
        o.Programa += ". " + descripcion;
    // The account fields are the prompt's: the stored account, the brand's lengths.
    const TCuentaTecleada c = PrepararCuentaCliente(a);
    o.Usuario = c.Usuario;
    o.Password = c.Password;
    o.LongitudUsuario = c.LongitudUsuario;
    o.LongitudPassword = c.LongitudPassword;
    return o;
}

bool OfertaActualizar(TAplicacion& a, TOfertaActualizacion& o) {
    if (o.Usuario.isEmpty() || o.Password.isEmpty()) {
        platform::dialogos().aviso(
            QString::fromUtf8("Debe indicar sus datos de Usuario para descargar actualizaciones"), QString());
        return false;
    }
    if (o.Cambiado) {
        guardarProducto(a, "USUZAVO", o.Usuario);
        guardarPasswordCliente(a, o.Password);
        a.UsuarioZavo = o.Usuario;
    }
    o.Salida = 1;
    return true;
}

void OfertaRecordar(const TAplicacion& a, const TOfertaActualizacion& o) {
    if (!platform::dialogos().confirmar(
            QString::fromUtf8("La actualización no se instalará"),
            QString::fromUtf8("Confirme si desea que el programa le vuelva a avisar de esta actualización"), true))
        guardarProducto(a, "NOACT" + QString::number(o.Version), "*");
}

QString DireccionNovedades(const TAplicacion& a, const QString& baseClientes, int numeroP) {
    const int n = numeroP == 10 ? 1 : numeroP;
    return baseClientes + "/Novedades/Index/" + QString::number(n) + "?" +
           CodificarParametro(a.UsuarioZavo, PasswordClienteGuardada(a));
}

void RegistrarServiciosWeb(const TAplicacion& a) {
    TAjustesSoap s;
    s.espacioDestino = a.EspacioServicios;
    s.raizContratos = a.RaizContratosServicios;
    s.ficheroCA = a.CAServicios;
    RegistrarAjustesSoap(s);
    TDireccionesServicios d;
    d.usuarios = a.UrlServicioUsuarios;
    const QUrl estructura(a.UrlServicioEstructuraFicheros);
    d.estructura = estructura.scheme() + "://" + estructura.authority();
    RegistrarDireccionesServicios(d);
}

bool ServicioCuentasConfigurado(const TAplicacion& a) { return ServidorDescargasConfigurado(a.UrlServicioUsuarios); }

TCuentaTecleada PrepararCuentaCliente(const TAplicacion& a) {
    TCuentaTecleada c;
    c.Usuario = a.UsuarioZavo;
    c.Password = PasswordClienteGuardada(a);
    if (a.Zavo || a.KorveliaVenta) {
        c.LongitudUsuario = 5;
        c.LongitudPassword = 6;
    }
    return c;
}

bool AceptarCuentaCliente(TAplicacion& a, TCuentaTecleada& c) {
    if (c.Usuario.isEmpty() || c.Password.isEmpty()) {
        platform::dialogos().aviso(QString::fromUtf8("Debe indicar su Clave de Usuario y Contraseña"), QString());
        return false;
    }
    if (c.Cambiado) {
        guardarProducto(a, "USUZAVO", c.Usuario);
        guardarPasswordCliente(a, c.Password);
        a.UsuarioZavo = c.Usuario;
    }
    c.Repetir = true;
    return true;
}

bool ComprobarUsuarioCliente(TAplicacion& a, const QString& programa,
                             const std::function<bool(TCuentaTecleada&)>& pedir,
                             std::shared_ptr<ActualizacionesSoap> servicio) {
    QString usuario = a.UsuarioZavo;
    QString password = PasswordClienteGuardada(a);
    bool preguntado = false;
    auto preguntar = [&] {
        TCuentaTecleada c = PrepararCuentaCliente(a);
        if (pedir)
            pedir(c);
        usuario = c.Usuario;
        password = c.Password;
        preguntado = true;
    };
    if (usuario.isEmpty() || password.isEmpty()) {
        preguntar();
        if (usuario.isEmpty() || password.isEmpty())
            return false;
    }
    for (;;) {
        int respuesta = 0;
        try {
            // A slow service is waited for, within the validation's limit.
            std::shared_ptr<ActualizacionesSoap> s = servicio;
            if (!s) {
                RegistrarServiciosWeb(a);
                auto rio = std::make_shared<THTTPRIO>();
                FijarTiempoRecepcion(*rio);
                s = GetActualizacionesSoap(false, "http://" + a.URLWebServer + "/Actualizaciones.asmx", rio);
            }
            respuesta = s->TieneActualizaciones(programa, usuario, password, 0);
        } catch (const std::exception&) {
            platform::dialogos().aviso(QString::fromUtf8("Error al intentar validar el Usuario"),
                                       QString::fromUtf8("Revise su conexión a Internet"));
            return true;
        }
        if (respuesta != 3 && respuesta != 4)
            return false;
        if (preguntado) {
            BorrarClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, a.FAplicacion, "PASSZAVO=");
            platform::dialogos().aviso(QString::fromUtf8("Los datos de Usuario no son correctos"), QString());
            return false;
        }
        preguntar();
        if (usuario.isEmpty() || password.isEmpty())
            return false;
    }
}
