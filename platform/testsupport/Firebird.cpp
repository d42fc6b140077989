#include "platform/testsupport/Firebird.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pruebas {

ServidorFirebird servidorFirebird() {
    ServidorFirebird s;
    s.servidor = qEnvironmentVariable("QBX_FB_HOST", "localhost");
    s.usuario = qEnvironmentVariable("QBX_FB_USER", "SYSDBA");
    s.clave = qEnvironmentVariable("QBX_FB_PASSWORD");
    s.carpeta = qEnvironmentVariable("QBX_FB_DIR");
    s.valido = !s.clave.isEmpty() && !s.carpeta.isEmpty();
    return s;
}

platform::ConexionFirebird baseNuevaFirebird(const QString& prefijo) {
    static std::atomic<int> n{0};
    const ServidorFirebird s = servidorFirebird();
    platform::ConexionFirebird c;
    c.servidor = s.servidor;
    c.usuario = s.usuario;
    c.clave = s.clave;
    c.ruta = QDir(s.carpeta).filePath(QString("%1_%2_%3_%4.fdb")
                                          .arg(prefijo)
                                          .arg(QCoreApplication::applicationPid())
                                          .arg(QDateTime::currentMSecsSinceEpoch())
                                          .arg(n++));
    return c;
}

platform::ConexionFirebird baseFirebird(const QString& ruta) {
    const ServidorFirebird s = servidorFirebird();
    platform::ConexionFirebird c;
    c.servidor = s.servidor;
    c.usuario = s.usuario;
    c.clave = s.clave;
    c.ruta = ruta;
    return c;
}

QString carpetaNuevaFirebird(const QString& prefijo) {
    static std::atomic<int> n{0};
    return QDir(servidorFirebird().carpeta)
        .filePath(QString("%1_%2_%3_%4")
                      .arg(prefijo)
                      .arg(QCoreApplication::applicationPid())
                      .arg(QDateTime::currentMSecsSinceEpoch())
                      .arg(n++));
}

bool crearCarpetasFirebird(const QString& carpeta, const QString& raiz) {
    for (const QString& producto : {QString("QBXIMP"), QString("QBXQBX")}) {
        if (!QDir().mkpath(carpeta + "/" + raiz + "/" + producto + "/DATOS"))
            return false;
        for (const QString& p : {carpeta, carpeta + "/" + raiz, carpeta + "/" + raiz + "/" + producto,
                                 carpeta + "/" + raiz + "/" + producto + "/DATOS"})
            QFile::setPermissions(p, QFileDevice::Permissions(0x7777));
    }
    return true;
}

struct ServidorFirebirdPropio::Datos {
    QTemporaryDir dir;
    QProcess proceso;
    int puerto = 0;
};

namespace {

// A port nobody listens on now.
int puertoLibre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    int puerto = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        puerto = ntohs(a.sin_port);
    ::close(s);
    return puerto;
}

bool escucha(int puerto) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(puerto));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

} // namespace

ServidorFirebirdPropio::ServidorFirebirdPropio(Opciones o) : d_(new Datos) {
    // Debian's layout: the server's root with its messages, plugins and
    // language module; its security database beside the shared server's.
    const QString raizFb = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
    const QString seguridad = "/var/lib/firebird/3.0/system/security3.fdb";
    if (!QFileInfo::exists("/usr/sbin/firebird") || !QFileInfo::exists(raizFb + "/firebird.msg")) {
        error_ = "No está el servidor de Firebird de Debian (/usr/sbin/firebird, " + raizFb + ")";
        return;
    }
    const QString base = d_->dir.path();
    QDir().mkpath(base + "/raiz");
    QDir().mkpath(base + "/bloqueos");
    QDir().mkpath(base + "/datos");
    QFile::setPermissions(base + "/datos", QFileDevice::Permissions(0x7777));
    QStringList enlaces{"firebird.msg", "lib", "plugins", "UDF", "plugins.conf", "fbtrace.conf"};
    if (o.conIdiomas)
        enlaces << "intl";
    for (const QString& e : enlaces)
        QFile::link(raizFb + "/" + e, base + "/raiz/" + e);
    const QString propia = base + (o.conSeguridad ? "/security3.fdb" : "/no-esta/security3.fdb");
    if (o.conSeguridad && !QFile::copy(seguridad, propia)) {
        error_ = "No se puede copiar la base de datos de seguridad " + seguridad;
        return;
    }
    QFile::setPermissions(propia, QFileDevice::Permissions(0x6600));
    d_->puerto = puertoLibre();
    auto escribirFichero = [](const QString& ruta, const QString& texto) {
        QFile f(ruta);
        return f.open(QIODevice::WriteOnly) && f.write(texto.toUtf8()) >= 0;
    };
    escribirFichero(base + "/raiz/firebird.conf",
                    QString("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = %2\n")
                        .arg(d_->puerto)
                        .arg(propia));
    escribirFichero(base + "/raiz/databases.conf", "security.db = " + propia + "\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", base + "/raiz");
    env.insert("FIREBIRD_LOCK", base + "/bloqueos");
    env.insert("FIREBIRD_TMP", base + "/bloqueos");
    d_->proceso.setProcessEnvironment(env);
    d_->proceso.setProcessChannelMode(QProcess::MergedChannels);
    d_->proceso.start("/usr/sbin/firebird", {});
    if (!d_->proceso.waitForStarted(5000)) {
        error_ = "No arranca /usr/sbin/firebird: " + d_->proceso.errorString();
        return;
    }
    for (int i = 0; i < 100 && !escucha(d_->puerto); ++i)
        QThread::msleep(100);
    if (!escucha(d_->puerto))
        error_ = QString("El servidor de Firebird propio no escucha en el puerto %1: %2")
                     .arg(d_->puerto)
                     .arg(QString::fromLocal8Bit(d_->proceso.readAll()));
}

ServidorFirebirdPropio::~ServidorFirebirdPropio() {
    if (d_->proceso.state() != QProcess::NotRunning) {
        d_->proceso.terminate();
        if (!d_->proceso.waitForFinished(5000)) {
            d_->proceso.kill();
            d_->proceso.waitForFinished(5000);
        }
    }
    delete d_;
}

QString ServidorFirebirdPropio::servidor() const { return QString("127.0.0.1/%1").arg(d_->puerto); }
QString ServidorFirebirdPropio::carpeta() const { return d_->dir.path() + "/datos"; }

} // namespace pruebas
