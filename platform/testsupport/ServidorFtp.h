#pragma once
// A real FTP server for the upload tests: platform/testsupport/servidor_ftp.py
// (Debian's python3-pyftpdlib) on a free local port, serving a home folder
// of its own to one user. The commands it received are kept in order.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace pruebas {

class ServidorFtp {
public:
    // Starts the server; Puerto() is 0 when it could not start.
    ServidorFtp(const QString& fuentes, const QString& usuario, const QString& clave) {
        QDir(dir_.path()).mkpath("home");
        p_.start("/usr/bin/python3", QStringList{QDir(fuentes).filePath("platform/testsupport/servidor_ftp.py"),
                                                 Home(), usuario, clave});
        QByteArray salida;
        while (!salida.contains('\n') && p_.waitForReadyRead(15000))
            salida += p_.readAllStandardOutput();
        if (salida.startsWith("LISTO "))
            puerto_ = salida.mid(6).trimmed().toInt();
    }
    ~ServidorFtp() {
        p_.closeWriteChannel();
        if (!p_.waitForFinished(5000))
            p_.kill();
        p_.waitForFinished(2000);
    }
    int Puerto() const { return puerto_; }
    QString Home() const { return QDir(dir_.path()).filePath("home"); }
    // The commands received so far (the password masked).
    QStringList Ordenes() const {
        QFile f(QDir(dir_.path()).filePath("ordenes.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir dir_;
    QProcess p_;
    int puerto_ = 0;
};

} // namespace pruebas
