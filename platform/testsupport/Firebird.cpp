#include "platform/testsupport/Firebird.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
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

} // namespace pruebas
