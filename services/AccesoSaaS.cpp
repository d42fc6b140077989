#include "services/AccesoSaaS.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"
#include "services/ServiciosWeb.h"

#include <algorithm>

int NumeroProgramaSaaS(const QString& producto) {
    static const QPair<const char*, int> numeros[] = {
        {"QBXNOM", 1}, {"QBXCON", 2}, {"QBXIMP", 3}, {"VUDOVA", 4}, {"QBXEST", 5},
        {"QBXREC", 6}, {"ZUVIDI", 7}, {"VUDAVE", 11}, {"QBXINT", 150},
    };
    for (const auto& [codigo, numero] : numeros)
        if (producto == QLatin1String(codigo))
            return numero;
    return 0;
}

TAccesoSaaS::TAccesoSaaS(TAplicacion& a) : a_(a) {
    Servicio = [] { return GetIUsuarios(); };
}

namespace {

// A call that never reached the service, or got no message of it back (no
// connection, no answer in time, an HTTP error, an answer that is not a
// SOAP message): the service is down, not the account wrong. A fault the
// service sent is its answer.
bool ServicioInaccesible(const ESoapError& e) {
    return e.Clase() != QLatin1String("FalloSoap");
}

const char* const kSinServicio = "No se ha podido conectar con el servicio de autentificación";

} // namespace

int TAccesoSaaS::LongitudPassword() const { return std::max(6, int(a_.PasswordLecturaSaaS.size())); }

bool TAccesoSaaS::ClaveLectura(const QString& password) const {
    return !a_.PasswordLecturaSaaS.isEmpty() && password == a_.PasswordLecturaSaaS;
}

void TAccesoSaaS::AccesoSinServicio(const QString& usuario, const QString& password,
                                    const QString& motivo) {
    Usuario = usuario;
    Password = password;
    if (ClaveLectura(password)) {
        platform::dialogos().aviso(
            QString::fromUtf8(kSinServicio),
            QString::fromUtf8("Por password, se podrá acceder en modo lectura"));
        Valido = 2;
        if (BDatos.isEmpty())
            BDatos = CampoBD;
        return;
    }
    platform::dialogos().aviso(
        QString::fromUtf8(kSinServicio),
        motivo + QString::fromUtf8(". Compruebe la conexión a Internet e inténtelo más "
                                   "tarde; si el problema continúa, contacte con su "
                                   "proveedor"));
    Valido = 0;
}

void TAccesoSaaS::Compacto() {
    AlturaGrupo = 49;
    ArribaBotones = 64;
    AlturaVentana = 141;
}

void TAccesoSaaS::ComprobarUsuario(const QString& usuario, const QString& password) {
    if (usuario.isEmpty() || password.isEmpty())
        return;
    // Accounts beginning with "W" choose no database.
    if (usuario.startsWith('W')) {
        CampoBDVisible = false;
        CampoBD.clear();
        Compacto();
        return;
    }
    if (!NoMensaje)
        platform::dialogos().abrirMensajeProceso(QStringLiteral("Leyendo datos del usuario .........."), false);
    int numero = 0;
    QStringList codigos, nombres;
    sinServicio_ = false;
    QString motivo;
    try {
        std::unique_ptr<TRemotable> r = Servicio()->CodigoBasesdeDatos(usuario, password, NumeroPrograma());
        if (r) {
            codigos = r->Textos("Codigos");
            nombres = r->Textos("Nombres");
            // A count the lists do not hold is not believed.
            numero = qBound(0, r->Entero("NumeroBD"), int(codigos.size()));
        }
    } catch (const ESoapError& e) {
        // An account the service cannot list offers no database.
        numero = 0;
        sinServicio_ = ServicioInaccesible(e);
        motivo = e.Mensaje();
    }
    if (!NoMensaje)
        platform::dialogos().cerrarMensajeProceso();
    Usuario = usuario;
    Password = password;
    if (sinServicio_) {
        // Not the account's fault: said as what it is. The emergency
        // password is then let in by "Acceder" without a database.
        platform::dialogos().aviso(
            QString::fromUtf8(kSinServicio),
            ClaveLectura(password)
                ? QString::fromUtf8("Por password, se podrá acceder en modo lectura")
                : motivo + QString::fromUtf8(". Compruebe la conexión a Internet e "
                                             "inténtelo más tarde"));
        return;
    }
    if (numero == 0) {
        platform::dialogos().aviso(QStringLiteral("Datos de Usuario incorrectos"),
                                   QStringLiteral("Contacte con su proveedor"));
        return;
    }
    if (numero == 1) {
        CampoBD = codigos.first();
        CampoBDVisible = false;
        Compacto();
        if (Aplicacion != QLatin1String("QBXINT"))
            NoVentana = true;
        return;
    }
    BasesDatos.clear();
    for (int i = 0; i < numero; ++i)
        BasesDatos.append({codigos.at(i).left(6), nombres.value(i).left(50)});
    CampoBDVisible = true;
    AlturaGrupo = 72;
    ArribaBotones = 87;
    AlturaVentana = 163;
    CampoBD = BDatos;
    BDatos.clear();
}

bool TAccesoSaaS::ValidarAcceso(const QString& usuario, const QString& password, bool guardar) {
    // The account's databases were never answered (the service could not
    // be reached): nothing is known of its rights, so nothing is said of
    // them. Without the window the start ends on the notice already given;
    // with it, "Acceder" asks for the list again, and the window stays
    // while the service is still down.
    if (sinServicio_ && CampoBD.isEmpty() && !usuario.startsWith('W') && !ClaveLectura(password)) {
        if (NoVentana) {
            Valido = 0;
            return true;
        }
        ComprobarUsuario(usuario, password);
        if (sinServicio_ || CampoBD.isEmpty())
            return false;
    }
    const bool sinBase = usuario.startsWith('W') || (sinServicio_ && ClaveLectura(password));
    if (!sinBase && CampoBD.isEmpty()) {
        platform::dialogos().aviso(CampoBDVisible ? QStringLiteral("Debe indicar el nombre de la base de datos a la "
                                                                   "que se desea acceder")
                                                  : QStringLiteral("El usuario no tiene acceso a ninguna base de datos"),
                                   QString());
        return false;
    }
    std::unique_ptr<TRemotable> r;
    try {
        auto entrada = NuevoRegistro("DatosEntradaAcceso");
        entrada->Poner("BaseDatos", CampoBD).Poner("Password", password).Poner("Programa", NumeroPrograma());
        entrada->Poner("Usuario", usuario);
        r = Servicio()->ControlDeAcceso(std::move(entrada));
    } catch (const ESoapError& e) {
        if (ServicioInaccesible(e)) {
            sinServicio_ = true;
            GuardarPs = guardar;
            AccesoSinServicio(usuario, password, e.Mensaje());
            return true;
        }
        Valido = 0;
        platform::dialogos().aviso(QString::fromUtf8("Error al acceder al sistema de autentificación"),
                                   e.Clase() + " Mensaje de error : " + e.Mensaje());
        return true;
    }
    sinServicio_ = false;
    Usuario = usuario;
    Password = password;
    GuardarPs = guardar;
    if (!r) {
        Valido = 0;
        return true;
    }
    CodigoUsuario = r->Entero("IdUsuario");
    Nombre = r->Texto("Nombre");
    NIF = r->Texto("NIF");
    const auto negado = [](const QString& linea1) {
        platform::dialogos().aviso(linea1, QStringLiteral("No se permite la entrada en el programa"));
    };
    switch (r->Entero("Resultado")) {
    case 1:
        negado(QStringLiteral("Usuario incorrecto"));
        Valido = 0;
        break;
    case 2:
        negado(QString::fromUtf8("La contraseña es incorrecta"));
        Valido = 0;
        break;
    case 3: {
        const bool lectura = ClaveLectura(password);
        platform::dialogos().aviso(QString::fromUtf8("El servicio no está disponible"),
                                   lectura ? QString::fromUtf8("Contacte con su proveedor. Por password, se podrá "
                                                               "acceder en modo lectura")
                                           : QStringLiteral("Contacte con su proveedor"));
        Valido = lectura ? 2 : 0;
        break;
    }
    case 4:
        if (!NoVentana)
            platform::dialogos().aviso(Nombre, usuario.startsWith('X') || usuario.startsWith('Y') ? NIF : QString());
        Valido = 1;
        break;
    case 6:
        negado(QStringLiteral("El usuario no tiene acceso a la base de datos"));
        Valido = 0;
        break;
    case 7:
        platform::dialogos().aviso(QStringLiteral("El usuario no tiene autorizado el acceso en este momento"),
                                   QString());
        Valido = 0;
        break;
    case 8:
        platform::dialogos().aviso(Nombre, NIF);
        Valido = 2;
        break;
    default:
        break;
    }
    Direccion = r->Texto("Direccion");
    Postal = r->Entero("Postal");
    Poblacion = r->Texto("Poblacion");
    Provincia = r->Texto("Provincia");
    if (const int empresa = r->Entero("NumeroEmpresa"); empresa != 0) {
        a_.NumEmpresasAcceso = 1;
        a_.EmpresasAcceso = {empresa};
    }
    if (!r->Texto("Usuario").isEmpty())
        UsuarioPr = r->Texto("UsuarioBBDD");
    BDatos = r->Texto("BDatos");
    Servidor = r->Texto("Servidor");
    UserBD = r->Texto("UsuarioSQL");
    PasswordBD = r->Texto("PasswordSQL");
    const QList<int> menus = r->Enteros("Menus");
    NumeroMenus = int(menus.size());
    Menus.fill(0);
    for (int i = 0; i < menus.size() && i < int(Menus.size()); ++i)
        Menus[i] = menus[i];
    if (a_.VersionCloud)
        a_.NoMenuProcesos = true;

    // A newer version offered to a granted account.
    const int version = r->Entero("VersionDisponible");
    if (version != 0 && version > a_.VersionPrograma && Valido == 1 && !NoVentana &&
        platform::dialogos().confirmar(QString::fromUtf8("Existe una nueva versión del programa"),
                                       QStringLiteral("Confirme si desea actualizar"), true)) {
        if (a_.ProgramaActualizador.isEmpty()) {
            platform::dialogos().aviso(QString::fromUtf8("No hay programa de actualización configurado"),
                                       QString::fromUtf8("La versión %1 se puede instalar desde el programa de "
                                                         "instalación")
                                           .arg(TextoVersion(version)));
        } else {
            if (Acciones.RefrescarActualizador && ActualizadorDesfasado(a_, r->Entero("VersionProgramaActualiza")))
                Acciones.RefrescarActualizador();
            if (Acciones.IniciarPrograma && Acciones.IniciarPrograma(a_.ProgramaActualizador, {Aplicacion}))
                Valido = 3;
            else
                platform::dialogos().aviso(QString::fromUtf8("No se ha podido iniciar el programa de actualización"),
                                           a_.ProgramaActualizador);
        }
    }
    return true;
}
