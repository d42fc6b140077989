#pragma once
// A real SMTP server for the mail tests: platform/testsupport/servidor_smtp.py
// (Debian's python3-aiosmtpd) on a free local port. Each message it receives
// is written as a JSON summary (envelope, subject, body, attachments with
// their sha256) into its folder.

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace pruebas {

class ServidorSmtp {
public:
    // Starts the server; Puerto() is 0 when it could not start.
    // With a certificate and key (PEM files): STARTTLS and a login with
    // usuario / clave are required.
    explicit ServidorSmtp(const QString& fuentes, const QStringList& tlsYLogin = {}) {
        p_.start("/usr/bin/python3", QStringList{QDir(fuentes).filePath("platform/testsupport/servidor_smtp.py"),
                                                 dir_.path()} + tlsYLogin);
        QByteArray salida;
        while (!salida.contains('\n') && p_.waitForReadyRead(15000))
            salida += p_.readAllStandardOutput();
        if (salida.startsWith("LISTO "))
            puerto_ = salida.mid(6).trimmed().toInt();
    }
    ~ServidorSmtp() {
        p_.closeWriteChannel();
        if (!p_.waitForFinished(5000))
            p_.kill();
        p_.waitForFinished(2000);
    }
    int Puerto() const { return puerto_; }
    // The n-th message received (1-based), waiting up to 10 s for it.
    QJsonObject Mensaje(int n) const {
        const QString ruta = QDir(dir_.path()).filePath(QString::number(n) + ".json");
        for (int i = 0; i < 100 && !QFile::exists(ruta); ++i)
            QThread::msleep(100);
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    int Recibidos() const { return int(QDir(dir_.path()).entryList({"*.json"}, QDir::Files).size()); }

private:
    QTemporaryDir dir_;
    QProcess p_;
    int puerto_ = 0;
};

} // namespace pruebas
