#include "platform/testsupport/Firebird.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <atomic>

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

} // namespace pruebas
