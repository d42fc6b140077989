#include "opening/ConexionBaseDatos.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "app/MedidaPasos.h"
#include "app/TablasMemoria.h"
#include "data/Acceso.h"
#include "data/AuditoriaPendiente.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "opening/BasesDatos.h"
#include "opening/BloqueoFichero.h"
#include "opening/Productos.h"
#include "platform/Dialogos.h"
#include "platform/Reemplazo.h"
#include "platform/Rutas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <cerrno>
#include <memory>
#include <signal.h>
#include <unistd.h>

namespace {

TServicioAccesoRemoto*& servicioRemoto() {
    static TServicioAccesoRemoto* s = nullptr;
    return s;
}

QString& detalleError() {
    static QString d;
    return d;
}

// The lock of the set's temporary files held by this program.
struct TBloqueoTemporal {
    std::unique_ptr<TBloqueoFichero> bloqueo;
    QString base;   // the private temporary folder before any redirection
    QString propia; // the folder of this program when another one held the lock
    QString fichero; // the lock file held
};
TBloqueoTemporal& bloqueoTemporal() {
    static TBloqueoTemporal b;
    return b;
}

int entero(const QString& s) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

QString programa(const TAplicacion& a) {
    return a.AplicacionPrincipal.isEmpty() ? a.FAplicacion : a.AplicacionPrincipal;
}

QString claveConjuntoUsado(const TAplicacion& a) { return "USADA" + a.FBDatos; }

} // namespace

QString CodigoCortoProducto(const QString& producto) {
    // This program's databases on a server carry "DUV", not its code's letters.
    if (producto == "QBXIMP")
        return "DUV";
    return producto.mid(3, 3);
}

namespace {

QString codigoCorto(const QString& producto) { return CodigoCortoProducto(producto); }

bool crearCarpeta(const QString& ruta) { return QDir().mkpath(ruta); }

void fallar(const QString& detalle) { throw TErrorDatos(TErrorDatos::Tipo::Motor, detalle); }

// A restore of the set that was cut short (the program killed, the machine
// off) is undone before the set's files are opened: the set is its old one.
void terminarRecuperacion(const TAplicacion& a) {
    QString error;
    if (!platform::recoverReplacement(platform::stagingFolder(a.RutaDatos, a.FBDatos), &error))
        fallar(error);
}

} // namespace

QString RutaBaseEscritorio(const QString& rutaDatos, const QString& codigo) {
    return platform::joinPath(rutaDatos, codigo + ".sqlite");
}

QString ClaveAdministradorFirebird(const TAplicacion& a) {
    const QString v = LeerClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, "INSTALL", "CLAVESYSDBA");
    return v.isEmpty() ? QStringLiteral("plumbwort") : DecodificarClave(v);
}

bool GrabarClaveAdministradorFirebird(const QString& raiz, const QString& clave) {
    return GrabarClavesConfiguracionRuta(raiz, QString(), "INSTALL", false, {CodificarClave(clave)},
                                         {"CLAVESYSDBA"});
}

QString RutaServidorFirebird(const TAplicacion& a, const QStringList& partes) {
    switch (a.TipoServidor) {
    case 0:
    case 1: {
        QString raiz = a.RutaRaiz;
        raiz.replace('/', '\\');
        return a.CarpetaInterbase + raiz + "\\" + partes.join('\\');
    }
    case 2:
        return a.CarpetaInterbase + "/" + a.RutaRaiz.mid(1) + "/" + partes.join('/');
    default:
        return {};
    }
}

namespace {

// The folder of a database path on the server ("\\" or "/" paths).
QString carpetaServidor(const QString& ruta) {
    const int barra = int(qMax(ruta.lastIndexOf('/'), ruta.lastIndexOf('\\')));
    return barra > 0 ? ruta.left(barra) : ruta;
}

// The key file the server settings were read from, below the root: the
// set's own when it holds them, else the installation's.
QString ficheroAjustesServidor(const TAplicacion& a) {
    const QString selector = "INSTALL" + a.FBDatos;
    const QString ruta = RutaFicheroClaves(a.DiscoPrograma, a.RutaRaiz, selector, true, true);
    if (QFileInfo::exists(ruta) &&
        LeerClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, selector, "IBASE") == "*")
        return QDir(a.DiscoPrograma + a.RutaRaiz).relativeFilePath(ruta);
    return "INSTALL.QBX";
}

} // namespace

QString ComprobarServidorFirebird(const TAplicacion& a) {
    const QString fichero = ficheroAjustesServidor(a);
    const QString s = a.ServidorClientServer.trimmed();
    if (s.isEmpty())
        return "No se ha indicado el servidor de Firebird: clave SERVIDOR de " + fichero +
               " (con IBASE=*), por ejemplo SERVIDOR=localhost";
    // host, host/port, [IPv6] or [IPv6]/port: nothing that the client
    // library could read as a local file or a further setting.
    static const QRegularExpression nombre(
        "^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?)(/[0-9]{1,5})?$");
    if (!nombre.match(s).hasMatch())
        return "El servidor de Firebird \"" + s + "\" (clave SERVIDOR de " + fichero +
               ") no es un nombre de servidor";
    if (a.CarpetaInterbase.trimmed().isEmpty())
        return "No se ha indicado la carpeta de las bases de datos en el servidor de Firebird: clave "
               "CARPETASERVIDOR de " +
               fichero;
    return {};
}

QString ExplicarErrorCreacionFirebird(const TAplicacion& a, const QString& error, const QString& ruta) {
    // One short line: the notice shows one line of detail.
    if (error.contains("No such file or directory", Qt::CaseInsensitive))
        return "No existe en el servidor " + a.ServidorClientServer + " la carpeta " + carpetaServidor(ruta);
    if (error.contains("Permission denied", Qt::CaseInsensitive))
        return "El servidor " + a.ServidorClientServer + " no puede escribir en la carpeta " + carpetaServidor(ruta);
    return "No se puede crear la base de datos " + ruta + ": " + error;
}

platform::ConexionFirebird ConexionFirebirdDe(const TAplicacion& a, const QString& ruta) {
    platform::ConexionFirebird c;
    c.servidor = a.ServidorClientServer;
    c.ruta = ruta;
    c.usuario = "SYSDBA";
    c.clave = ClaveAdministradorFirebird(a);
    c.ajustes = ficheroAjustesServidor(a);
    return c;
}

QString NombreBaseSQLServer(const TAplicacion& a) {
    if (!a.BaseDatosClientServer.isEmpty())
        return a.BaseDatosClientServer;
    if (a.FAplicacion == "DIDIZO")
        return "ERP" + a.FBDatos + a.UsuarioZavo;
    if (a.VersionRemota)
        return "QBX" + codigoCorto(a.FAplicacion) + a.FBDatos + a.UsuarioSaaS;
    if (!a.AplicacionPrincipal.isEmpty())
        return codigoCorto(a.AplicacionPrincipal) + a.FBDatos;
    if (!a.UsuarioSaaS.isEmpty())
        return codigoCorto(a.FAplicacion) + a.FBDatos + a.UsuarioSaaS;
    return codigoCorto(a.FAplicacion) + a.FBDatos;
}

namespace {

TParametrosSQLServer parametrosSQLServer(const TAplicacion& a) {
    TParametrosSQLServer p;
    p.servidor = a.InstanciaClientServer;
    p.usuario = a.UsuarioClientServer;
    p.clave = a.PasswordClientServer;
    p.base = NombreBaseSQLServer(a);
    return p;
}

} // namespace

void AplicarFilaBaseDatos(TAplicacion& a, const TBaseDatosPrograma& f) {
    a.Empresa = f.EMP;
    a.Direccion = f.DIR;
    a.Poblacion = f.POS != 0 ? QString::number(f.POS).rightJustified(5, '0') + " " + f.POB : f.POB;
    a.Provincia = f.PRO;
    a.Cif = f.CIF;
    a.Contrasena = DecodificarClave(f.CON);
    switch (f.MON) {
    case 0:
    case 2: a.Moneda = MoEuros; break;
    case 1: a.Moneda = MoPesetas; break;
    default: break;
    }
    a.ChequearEstructura = f.EST == "*";
}

void InstalarServicioAccesoRemoto(TServicioAccesoRemoto* s) { servicioRemoto() = s; }

bool LeerConexionBasedeDatos(TAplicacion& a) {
    const QString selector = "INSTALL" + a.FBDatos;
    auto clave = [&](const QString& k) {
        return LeerClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, selector, k);
    };
    if (a.UsuarioSaaS.isEmpty())
        a.UsuarioSaaS = clave("USUARIOSAAS");

    if (clave("BDSAAS") == "*" || a.VersionRemota) {
        a.HayQBXComun = false;
        a.VersionRemota = true;
        a.CarpetaInterbase = "C:\\COMPARTIDA\\PROGRAMAS";
        a.CarpetaParadox = "PROGRAMAS";
        a.TipoBD = 13;
        const QString producto = programa(a);
        const bool usarCT = QFileInfo::exists(a.RutaPrograma(producto + "/" + producto + "_CT.QBX")) && !a.SinSaaS;
        const QString origen = usarCT ? producto + "_CT" : selector;
        const QString guardar = LeerClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, origen,
                                                           "GUARDARPSSAAS");
        if (a.UsuarioSaaS.isEmpty() || a.PasswordSaaS.isEmpty()) {
            a.UsuarioSaaS = LeerClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, origen, "USUARIOSAAS");
            if (guardar == "*")
                a.PasswordSaaS = DecodificarClave(
                    LeerClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, origen, "PASSWORDSAAS"));
        }
        TServicioAccesoRemoto* servicio = servicioRemoto();
        if (!servicio) {
            platform::dialogos().aviso("El acceso a la base de datos en la nube no está disponible",
                                       "en esta instalación");
            return true;
        }
        TPeticionSaaS p;
        p.Aplicacion = producto;
        p.Usuario = a.UsuarioSaaS;
        p.Password = a.PasswordSaaS;
        p.BDatos = a.FBDatos;
        p.GuardarPs = guardar == "*";
        p.NoVentana = a.SaaSDirecto;
        const TRespuestaSaaS r = servicio->Ejecutar(p);
        if (r.Valido == 0)
            return true;
        const bool terminar = r.Valido == 3;
        a.MenusSaaS = 0;
        for (int m : r.Menus) {
            if (a.MenusSaaS >= int(a.MenuSaaS.size()) - 1)
                break;
            a.MenuSaaS[++a.MenusSaaS] = m;
        }
        a.ServidorClientServer = a.InstanciaClientServer = r.Servidor;
        a.UsuarioSaaS = r.Usuario;
        a.PasswordSaaS = r.Password;
        a.CodigoUsuarioSaaS = r.CodigoUsuario;
        a.Empresa = r.Nombre;
        a.Direccion = r.Direccion;
        a.Poblacion = r.Postal != 0 ? QString::number(r.Postal).rightJustified(5, '0') + " " + r.Poblacion
                                    : r.Poblacion;
        a.Provincia = r.Provincia;
        a.Cif = r.NIF;
        a.Moneda = MoEuros;
        if (CodigoBaseDatosValido(r.BDatos))
            a.FBDatos = r.BDatos;
        a.UsuarioClientServer = r.UserBD;
        a.PasswordClientServer = r.PasswordBD;
        const QString destino = usarCT ? producto + "_CT" : "INSTALL" + a.FBDatos;
        for (const char* k : {"USUARIOSAAS", "PASSWORDSAAS", "GUARDARPSSAAS"})
            BorrarClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, destino, k);
        AnadirClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, destino, a.UsuarioSaaS, "USUARIOSAAS");
        // The hosted password is not written to the key file: a scrambled
        // text there is as good as clear. Only the user's wish is kept.
        if (r.GuardarPs)
            AnadirClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, destino, "*", "GUARDARPSSAAS");
        if (!r.UsuarioPr.isEmpty())
            a.UsuarioSaaS = r.UsuarioPr;
        if (terminar)
            QCoreApplication::quit();
        return terminar;
    }

    const QString tipo = clave("TIPOBD");
    switch (entero(tipo)) {
    case 0:
    case 1: a.TipoBD = 11; break;
    case 2: a.TipoBD = 12; break;
    case 3: a.TipoBD = 13; break;
    case 4: a.TipoBD = 4; break;
    default: break;
    }
    if (clave("IBASE") != "*")
        return false;
    a.ServidorClientServer = clave("SERVIDOR");
    a.InstanciaClientServer = clave("INSTANCIA");
    a.UsuarioClientServer = clave("USUARIOBD");
    a.PasswordClientServer = clave("PASSWORDBD");
    a.BaseDatosClientServer = clave("NOMBREBD");
    a.BaseDatosQBXClientServer = clave("NOMBREBDQBX");
    a.CarpetaInterbase = clave("CARPETASERVIDOR");
    a.CarpetaParadox = clave("CARPETAPARADOX");
    if (const int t = entero(tipo); t == 0 || t == 1)
        a.TipoBD = 12;
    // A networked desktop-engine installation: the share is a folder mounted
    // on this system.
    if (a.TipoBD != 13 && !a.ServidorClientServer.isEmpty() && QDir::isAbsolutePath(a.CarpetaParadox) &&
        !a.CarpetaParadox.contains('\\'))
        a.DiscoDatos = QDir::cleanPath(a.CarpetaParadox);
    a.TipoServidor = entero(clave("TIPOSERVIDOR"));
    return false;
}

QString ExplicarErrorServidor(const TAplicacion& a, const TErrorDatos& e) {
    if (a.TipoBD == 12 && e.tipo() == TErrorDatos::Tipo::Motor) {
        const QString ruta = RutaServidorFirebird(a, {programa(a), "DATOS", a.FBDatos + ".GDB"});
        const QString x = platform::ExplicarErrorFirebird(ConexionFirebirdDe(a, ruta), e.detalleMotor());
        if (!x.isEmpty())
            return x;
    }
    return e.mensaje();
}

QString NombrarFicheroDanado(const TAplicacion& a, const QString& detalle) {
    if (!detalle.contains(TErrorDatos::TextoFicheroDanado()))
        return detalle;
    for (const QString& conexion : {a.ConexionPrincipal, a.ConexionQBX}) {
        if (conexion.isEmpty() || !QSqlDatabase::contains(conexion))
            continue;
        const QSqlDatabase db = QSqlDatabase::database(conexion, false);
        if (!db.isOpen() || DialectoDe(db) != TDialecto::SQLite)
            continue;
        // Reads every page once, on the failure's road only.
        QSqlQuery q(db);
        if (q.exec("PRAGMA quick_check(1)") && q.next() && q.value(0).toString() == "ok")
            continue;
        return "El fichero de datos " + QDir::toNativeSeparators(db.databaseName()) +
               QString::fromUtf8(" está dañado y no se puede leer. Restaure la última copia de "
                                 "seguridad del conjunto de datos; el fichero no se ha modificado.");
    }
    return detalle;
}

bool ConjuntoAnotadoUsado(const TAplicacion& a) {
    return CodigoBaseDatosValido(a.FBDatos) &&
           !LeerClaveConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, programa(a), claveConjuntoUsado(a)).isEmpty();
}

bool AnotarConjuntoUsado(const TAplicacion& a, const QDate& hoy) {
    if (a.VersionRemota || a.TipoBD != 11 || ConjuntoAnotadoUsado(a))
        return true;
    return GrabarClavesConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, programa(a), false,
                                         {hoy.toString("yyyyMMdd")}, {claveConjuntoUsado(a)});
}

QString DetalleErrorApertura() { return detalleError(); }
void PonerDetalleErrorApertura(const QString& d) { detalleError() = d; }

namespace {

// The files of one set in the temporary folder: its code alone or followed
// by a character that no code holds ("001.sdb", "001.sdb-journal"), never
// those of a longer code ("0011.sdb").
bool ficheroDelConjunto(const QString& nombre, const QString& codigo) {
    if (!nombre.startsWith(codigo))
        return false;
    if (nombre.size() == codigo.size())
        return true;
    const QChar c = nombre.at(codigo.size());
    return !c.isLetterOrNumber();
}

// The user chooses between an empty set and ending the open (to restore a
// copy first): `falta` says which data are missing and where.
void preguntarConjuntoVacio(const QString& falta) {
    if (!platform::dialogos().confirmar(
            falta,
            QString::fromUtf8("¿Desea empezar un conjunto de datos vacío? "
                              "Responda No para restaurar antes una copia "
                              "de seguridad"),
            false))
        fallar(falta + ". Restaure la última copia de seguridad del conjunto de datos");
}

// A set opened before (its entry file is in its data folder) whose file is
// gone or empty has lost its data: it is not a new set. The user is told
// what is missing and where it was looked for, and an empty set is started
// only when the user asks for it; otherwise the open ends.
void comprobarDatosPresentes(const TAplicacion& a, const QString& fichero) {
    const QFileInfo f(fichero);
    if ((f.exists() && f.size() > 0) ||
        (!QFileInfo::exists(platform::joinPath(a.RutaDatos, a.FBDatos + "ENT.TXT")) &&
         !ConjuntoAnotadoUsado(a)))
        return;
    preguntarConjuntoVacio("Faltan los datos del conjunto " + a.FBDatos + ": " +
                           (f.exists() ? "el fichero " + fichero + QString::fromUtf8(" está vacío")
                                       : "no se encuentra el fichero " + fichero));
    if (f.exists())
        QFile::remove(fichero);
}

// Whether this program's set was worked in: every save leaves a row with
// the set's code and the program's in the common set's operations log,
// which lives apart from the set's own folder. Read on a read-only
// connection of its own; a log that is not there or cannot be read tells
// nothing.
bool conjuntoConOperaciones(const TAplicacion& a, const QString& rutaComun) {
    const QString fichero = RutaBaseEscritorio(rutaComun, "QBX");
    if (!QFileInfo(fichero).isFile())
        return false;
    const QString conexion = QStringLiteral("comprobacion_conjunto");
    bool hay = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", conexion);
        db.setDatabaseName(fichero);
        db.setConnectOptions("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000");
        if (db.open()) {
            QSqlQuery q(db);
            const QString tabla =
                QStringLiteral("QBX%1").arg(kFicheroAuditoria % 1000, 3, 10, QChar('0'));
            if (q.prepare("SELECT 1 FROM \"" + tabla + "\" WHERE BDAT = ? AND APL = ? LIMIT 1")) {
                q.addBindValue(a.FBDatos);
                q.addBindValue(a.FAplicacion);
                hay = q.exec() && q.next();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(conexion);
    return hay;
}

// A set worked in whose data folder is gone is not a new set either: the
// folder is named and made again only when the user asks for an empty set.
// True when the user asked for it (the set's file is then not asked about).
bool comprobarCarpetaDatos(const TAplicacion& a, const QString& rutaComun) {
    if (QFileInfo(a.RutaDatos).isDir() || (!ConjuntoAnotadoUsado(a) && !conjuntoConOperaciones(a, rutaComun)))
        return false;
    preguntarConjuntoVacio("Faltan los datos del conjunto " + a.FBDatos +
                           ": no se encuentra la carpeta " + a.RutaDatos);
    return true;
}

// A set's file the engine does not read as a database ends the open with
// a word on the file itself; the file is left as it is, for its copy to be
// restored over it.
void comprobarFicheroConjunto(const QString& conexion, const QString& fichero) {
    QSqlQuery q(QSqlDatabase::database(conexion, false));
    if (q.exec("SELECT COUNT(*) FROM sqlite_master"))
        return;
    const QString error = q.lastError().text();
    q.finish();
    if (!error.contains("not a database", Qt::CaseInsensitive) &&
        !error.contains("malformed", Qt::CaseInsensitive))
        return; // busy or locked: the open goes on and says so where it stops
    CerrarConexion(conexion);
    fallar("El fichero de datos " + fichero +
           QString::fromUtf8(" está dañado y no se puede abrir. Restaure la "
                             "última copia de seguridad del conjunto de "
                             "datos; el fichero no se ha modificado."));
}

// The sign-in opens the common set with the installation's settings; a set
// kept elsewhere by settings of its own (its INSTALL<set>.QBX) uses the
// common set beside it. One opened on another engine or database goes, and
// the table check opens (and makes the tables of) the set's own.
void soltarComunAjeno(TAplicacion& a, const QString& driver, const QString& ruta, const QString& servidor) {
    if (a.ConexionQBX.isEmpty() || !QSqlDatabase::contains(a.ConexionQBX))
        return;
    bool mismo = false;
    {
        const QSqlDatabase db = QSqlDatabase::database(a.ConexionQBX, false);
        mismo = db.driverName() == driver && QDir::cleanPath(db.databaseName()) == QDir::cleanPath(ruta) &&
                db.hostName() == servidor;
    } // no handle of ours is left when it goes
    if (!mismo)
        CerrarAplicacionRelacionada(a, 45, false);
}

// "P" + process number: the folder of a program that found the set's lock
// held by another one.
qint64 procesoDeCarpeta(const QString& nombre) {
    if (nombre.size() < 2 || nombre[0] != 'P')
        return 0;
    bool ok = false;
    const qint64 pid = nombre.mid(1).toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

// Folders of programs that have ended without removing theirs.
void borrarCarpetasHuerfanas(const QString& base) {
    for (const platform::FolderEntry& f : platform::folderEntries(base)) {
        const qint64 pid = f.isDir ? procesoDeCarpeta(f.name) : 0;
        if (pid == 0 || pid == QCoreApplication::applicationPid())
            continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue; // its program is still running (or not ours to ask)
        QDir(platform::joinPath(base, f.name)).removeRecursively();
    }
}


// The mark of this program in the open set's data folder: a file of its own
// (workstation and process in its name) whose lock it holds while the set
// is open. Every program of every workstation that opens the set makes one,
// so a restore can tell whether any other has the set open.
struct TPresencia {
    std::unique_ptr<TBloqueoFichero> bloqueo;
    QString fichero;
};
TPresencia& presencia() {
    static TPresencia p;
    return p;
}

QString prefijoPresencia(const QString& bd) { return ".ABIERTA_" + bd + "_"; }

// The workstation's name as a file name allows it.
QString nombrePuesto() {
    QString n = QSysInfo::machineHostName();
    for (QChar& c : n)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != '-')
            c = '-';
    return n.isEmpty() ? QStringLiteral("PUESTO") : n;
}

// Whether the program that made a mark has ended (nobody holds its lock),
// asked without writing to it. A mark this user cannot open at all (another
// user's, made by an earlier version for its owner alone) is told by its
// name: a process of this workstation that is gone has ended; one of another
// workstation cannot be told, and counts as open.
bool marcaLibre(const QString& ruta, const QStringList& quien) {
    if (const std::optional<bool> libre = TBloqueoFichero::EstaLibre(ruta))
        return *libre;
    if (quien.value(0) != nombrePuesto())
        return false;
    bool ok = false;
    const qint64 pid = quien.value(1).toLongLong(&ok);
    return ok && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

void retirarPresencia() {
    TPresencia& p = presencia();
    if (!p.bloqueo)
        return;
    p.bloqueo.reset();
    QFile::remove(p.fichero);
    p.fichero.clear();
}

// The marks of the set in its data folder: path -> workstation and process.
QList<QPair<QString, QStringList>> marcasPresencia(const TAplicacion& a) {
    QList<QPair<QString, QStringList>> out;
    if (a.RutaDatos.isEmpty() || !CodigoBaseDatosValido(a.FBDatos))
        return out;
    const QString prefijo = prefijoPresencia(a.FBDatos);
    for (const platform::FolderEntry& f : platform::folderEntries(a.RutaDatos)) {
        if (!f.isFile || !f.name.startsWith(prefijo) || !f.name.endsWith(".LCK"))
            continue;
        const QString resto = f.name.mid(prefijo.size()).chopped(4);
        const int guion = int(resto.lastIndexOf('_'));
        out << qMakePair(platform::joinPath(a.RutaDatos, f.name),
                         QStringList{guion > 0 ? resto.left(guion) : resto, guion > 0 ? resto.mid(guion + 1) : QString()});
    }
    return out;
}

} // namespace

void LiberarCarpetaTemporal() {
    retirarPresencia();
    TBloqueoTemporal& b = bloqueoTemporal();
    b.bloqueo.reset();
    b.fichero.clear();
    // The folder of this program alone goes with it (the next open goes
    // back to the base folder).
    if (!b.propia.isEmpty())
        QDir(b.propia).removeRecursively();
}

bool PrepararCarpetasTemporales(TAplicacion& a) {
    TBloqueoTemporal& b = bloqueoTemporal();
    // A folder of our own made by an earlier open goes back to its base.
    if (a.RutaTemporales.isEmpty())
        a.RutaTemporales = platform::privateTempFolder();
    else if (!b.propia.isEmpty() && a.RutaTemporales == b.propia)
        a.RutaTemporales = b.base;
    // The set's lock is kept while the same set is opened again.
    const QString ficheroBloqueo = platform::joinPath(a.RutaTemporales, "BLOQUEO_" + a.FBDatos + ".LCK");
    const bool mismo = b.bloqueo && b.base == a.RutaTemporales && b.fichero == ficheroBloqueo &&
                       b.propia.isEmpty();
    b.base = a.RutaTemporales;
    b.propia.clear();
    if (!mismo)
        b.bloqueo.reset();
    // The workstation's temporary folder holds the working tables and copies
    // of the user's data: a real folder of this user (not a link, not made by
    // somebody else), closed to everybody else; so is a program's own folder
    // in it.
    if (!platform::makePrivateFolder(a.RutaTemporales))
        return false;
    borrarCarpetasHuerfanas(a.RutaTemporales);

    // One running program owns the set's temporary files: the lock file says
    // which. A stale lock (its program is gone) is taken over.
    auto tomar = [&](const QString& carpeta) {
        const QString fichero = platform::joinPath(carpeta, "BLOQUEO_" + a.FBDatos + ".LCK");
        auto l = std::make_unique<TBloqueoFichero>(fichero);
        if (!l->Tomar())
            return false;
        b.bloqueo = std::move(l);
        b.fichero = fichero;
        return true;
    };
    if (!mismo && !tomar(a.RutaTemporales)) {
        const QString propia =
            platform::joinPath(a.RutaTemporales, "P" + QString::number(QCoreApplication::applicationPid()));
        if (!platform::makePrivateFolder(propia))
            return false;
        a.RutaTemporales = propia;
        b.propia = propia;
        if (!tomar(a.RutaTemporales))
            return false;
    }

    // Files of the set left by an earlier run; one that cannot be deleted
    // stays and the sweep goes on.
    // An empty working file is already a fresh one and stays (the table
    // check makes the working file afresh unless it is empty).
    for (const platform::FolderEntry& f : platform::folderEntries(a.RutaTemporales)) {
        if (!f.isFile || !ficheroDelConjunto(f.name, a.FBDatos))
            continue;
        const QString ruta = platform::joinPath(a.RutaTemporales, f.name);
        if (f.name == a.FBDatos + ".sdb" && QFileInfo(ruta).size() == 0)
            continue;
        QFile::remove(ruta);
    }

    // Document folders of lists an earlier run showed or mailed.
    platform::removeDocumentFolders(a.RutaTemporales);

    if (a.TipoBD == 11 && !crearCarpeta(platform::joinPath(a.RutaTemporales, a.FBDatos)))
        return false;
    if (!a.RutaTemporalesC.isEmpty() && !crearCarpeta(a.RutaTemporalesC))
        return false;
    return true;
}

bool AbrirConexion(TAplicacion& a) {
    detalleError().clear();
    try {
        if (!CodigoBaseDatosValido(a.FBDatos)) {
            a.MensajeProceso = "Código de base de datos no válido";
            return true;
        }
        if (a.VersionRemota) {
            a.ProcesarLabelSplash(1, "Estableciendo conexión Cloud ........");
            a.Procesar(false, 5);
        }
        // The set's own settings; a set without them opens with the
        // installation's, whatever the set opened before had.
        const QString programaCodigo = programa(a);
        if (a.AjustesSinConjunto) {
            a.PonerAjustesConexion(*a.AjustesSinConjunto);
            a.AjustesSinConjunto.reset();
        }
        if (QFileInfo::exists(a.DiscoDatos + a.RutaRaiz + "/" + a.FAplicacion + "/DATOS/INSTALL" +
                              a.FBDatos + ".QBX") ||
            QFileInfo::exists(a.RutaPrograma(a.FAplicacion + "/DATOS/INSTALL" + a.FBDatos + ".QBX")) ||
            a.VersionRemota) {
            a.AjustesSinConjunto = a.AjustesConexion();
            if (LeerConexionBasedeDatos(a)) {
                a.MensajeProceso.clear();
                return true;
            }
        }
        // Brand code.
        if (a.Zavo)
            a.EmpPrograma = a.VersionRemota ? "SAAS" : "ZAVO";
        else if (a.KorveliaVenta)
            a.EmpPrograma = "TERCERO";
        else if (a.Korvelia)
            a.EmpPrograma = "KORVELIA";
        else
            a.EmpPrograma = a.VersionRemota ? "QBXDIS" : "QBX";
        a.HayModificacion = false;
        MarcarPaso("connection: set settings");

        // A set was open before: its files and connections go first.
        if (a.YaAbierta) {
            TablaFicheros().CerrarTodos();
            for (int c = 1; c < int(a.ExisteAplicacion.size()); ++c)
                if (a.ExisteAplicacion[c])
                    CerrarAplicacionRelacionada(a, c, false);
            CerrarConexion(kConexionPrincipal);
            CerrarConexion(kConexionComun);
            a.ConexionPrincipal.clear();
            a.ConexionQBX.clear();
        }

        // The set's row of the database-set list.
        a.MensajeProceso = "Leyendo fichero de bases de datos";
        if (!a.VersionRemota) {
            AplicarFilaBaseDatos(a, BaseDatosDelPrograma(a, a.FBDatos));
        } else {
            a.ChequearEstructura = false;
        }
        MarcarPaso("connection: set row");

        // Connection.
        a.MensajeProceso = "Conectando base de datos";
        if (a.VersionRemota) {
            a.ProcesarLabelSplash(1, "Conectando con la Base de Datos ........");
            a.Procesar(false, 10);
        }
        const QString base = a.DiscoDatos + a.RutaRaiz;
        switch (a.TipoBD) {
        case 11: {
            a.SepFicheros = "'";
            a.RutaDatos = base + "/" + programaCodigo + "/DATOS/" + a.FBDatos;
            const bool vacioPedido = comprobarCarpetaDatos(a, base + "/QBXQBX/DATOS/QBX");
            if (!crearCarpeta(a.RutaDatos))
                fallar("No se puede crear la carpeta " + a.RutaDatos);
            terminarRecuperacion(a);
            a.RutaDatosQBX = base + "/QBXQBX/DATOS/QBX";
            if (!crearCarpeta(a.RutaDatosQBX))
                fallar("No se puede crear la carpeta " + a.RutaDatosQBX);
            soltarComunAjeno(a, "QSQLITE", RutaBaseEscritorio(a.RutaDatosQBX, "QBX"), QString());
            const QString fichero = RutaBaseEscritorio(a.RutaDatos, a.FBDatos);
            if (!vacioPedido)
                comprobarDatosPresentes(a, fichero);
            const QString err = AbrirConexionSQLite(kConexionPrincipal, fichero);
            if (!err.isEmpty())
                fallar(err);
            comprobarFicheroConjunto(kConexionPrincipal, fichero);
            a.ConexionPrincipal = kConexionPrincipal;
            break;
        }
        case 12: {
            a.SepFicheros.clear();
            a.RutaDatos = base + "/" + programaCodigo + "/DATOS";
            terminarRecuperacion(a);
            a.RutaDatosQBX = base + "/QBXQBX/DATOS";
            if (const QString e = ComprobarServidorFirebird(a); !e.isEmpty())
                fallar(e);
            const QString ruta = RutaServidorFirebird(a, {programaCodigo, "DATOS", a.FBDatos + ".GDB"});
            const QString rutaComun = RutaServidorFirebird(a, {"QBXQBX", "DATOS", "QBX.GDB"});
            if (ruta.isEmpty())
                fallar(QString("Tipo de servidor no admitido: %1 (clave TIPOSERVIDOR: 0 o 1 para rutas "
                               "\\, 2 para rutas /)")
                           .arg(a.TipoServidor));
            const platform::ConexionFirebird principal = ConexionFirebirdDe(a, ruta);
            const platform::ConexionFirebird comun = ConexionFirebirdDe(a, rutaComun);
            // Whether each database exists is asked of the server before
            // anything is created; a missing one is created through the
            // client library. The server creates files, not folders: when a
            // creation fails, a database this open created goes again and
            // the notice names the folder the server lacks.
            QList<platform::ConexionFirebird> creadas;
            auto preparar = [&](const platform::ConexionFirebird& c) {
                QString mensaje;
                const platform::ExisteBase e = platform::existeBaseFirebird(c, &mensaje);
                if (e == platform::ExisteBase::Error)
                    fallar(mensaje);
                if (e == platform::ExisteBase::Si)
                    return;
                const QString err = platform::crearBaseFirebird(c);
                if (err.isEmpty()) {
                    creadas << c;
                    return;
                }
                for (const platform::ConexionFirebird& hecha : creadas)
                    platform::borrarBaseFirebird(hecha);
                fallar(ExplicarErrorCreacionFirebird(a, err, c.ruta));
            };
            preparar(principal);
            preparar(comun);
            soltarComunAjeno(a, "QIBASE", comun.ruta, comun.servidor);
            // The local folders of the set: its entry file and documents.
            for (const QString& carpeta : {a.RutaDatos, a.RutaDatosQBX})
                if (!crearCarpeta(carpeta))
                    fallar("No se puede crear la carpeta " + carpeta);
            const QString err = AbrirConexionFirebird(kConexionPrincipal, principal, false);
            if (!err.isEmpty())
                fallar(err);
            a.ConexionPrincipal = kConexionPrincipal;
            a.HayQBXComun = true;
            break;
        }
        case 13: {
            a.SepFicheros.clear();
            a.RutaDatos = base + "/" + programaCodigo + "/DATOS";
            if (!crearCarpeta(a.RutaDatos))
                fallar("No se puede crear la carpeta " + a.RutaDatos);
            const QString err = PrepararConexionSQLServer(kConexionPrincipal, parametrosSQLServer(a), true);
            if (!err.isEmpty())
                fallar(err);
            a.ConexionPrincipal = kConexionPrincipal;
            if (a.VersionRemota) {
                a.HayQBXComun = false;
                a.Procesar(false, 20);
            }
            break;
        }
        default:
            break;
        }

        // Temporary folders.
        MarcarPaso("connection: database opened");
        if (!PrepararCarpetasTemporales(a))
            fallar("No se puede preparar la carpeta temporal " + a.RutaTemporales);
        if (a.VersionRemota)
            a.Procesar(false, 30);
        // The set is open here: other programs can see it.
        AnunciarConjuntoAbierto(a);
        MarcarPaso("connection: working folder and lock");

        // From here a failure is reported with this text until a later
        // step sets its own. (The desktop engine's session has no
        // counterpart here; the lock of the temporary folders keeps the
        // set's files.)
        a.MensajeProceso = a.VersionRemota ? "El programa debe ejecutarse con permisos de Administrador"
                                           : "La base de datos ya está abierta";
        return false;
    } catch (const TErrorDatos& e) {
        detalleError() = e.mensaje();
        return true;
    }
}

bool ReabrirConexionConjunto(TAplicacion& a) {
    detalleError().clear();
    try {
        QString err;
        switch (a.TipoBD) {
        case 11:
            terminarRecuperacion(a);
            err = AbrirConexionSQLite(kConexionPrincipal, RutaBaseEscritorio(a.RutaDatos, a.FBDatos));
            break;
        case 12: {
            terminarRecuperacion(a);
            if (const QString e = ComprobarServidorFirebird(a); !e.isEmpty())
                fallar(e);
            const QString ruta = RutaServidorFirebird(a, {programa(a), "DATOS", a.FBDatos + ".GDB"});
            err = AbrirConexionFirebird(kConexionPrincipal, ConexionFirebirdDe(a, ruta), false);
            break;
        }
        case 13:
            err = PrepararConexionSQLServer(kConexionPrincipal, parametrosSQLServer(a), true);
            break;
        default:
            fallar(QString("Tipo de base de datos no admitido: %1").arg(a.TipoBD));
        }
        if (!err.isEmpty())
            fallar(err);
        a.ConexionPrincipal = kConexionPrincipal;
        return false;
    } catch (const TErrorDatos& e) {
        detalleError() = e.mensaje();
        return true;
    }
}


void AnunciarConjuntoAbierto(const TAplicacion& a) {
    retirarPresencia();
    const QString propio = QString::number(QCoreApplication::applicationPid());
    // Marks of programs that have ended (their lock is free) go.
    for (const auto& [ruta, quien] : marcasPresencia(a))
        if (marcaLibre(ruta, quien))
            QFile::remove(ruta);
    TPresencia& p = presencia();
    p.fichero = platform::joinPath(a.RutaDatos, prefijoPresencia(a.FBDatos) + nombrePuesto() + "_" + propio + ".LCK");
    // Readable by every user of the set's folder: each asks whether it is
    // held.
    p.bloqueo = std::make_unique<TBloqueoFichero>(p.fichero, 0644);
    if (!p.bloqueo->Tomar()) {
        p.bloqueo.reset();
        p.fichero.clear();
    }
}

QString OtroProgramaConConjunto(const TAplicacion& a) {
    const TPresencia& p = presencia();
    for (const auto& [ruta, quien] : marcasPresencia(a)) {
        if (p.bloqueo && ruta == p.fichero)
            continue;
        if (marcaLibre(ruta, quien))
            continue; // its program has ended
        QString texto = QString::fromUtf8("El puesto %1 tiene abierta la base de datos %2").arg(quien[0], a.FBDatos);
        if (!quien[1].isEmpty())
            texto += QString::fromUtf8(" (proceso %1)").arg(quien[1]);
        return texto;
    }
    return {};
}
