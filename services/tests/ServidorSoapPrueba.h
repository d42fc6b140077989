#pragma once
// A small SOAP test server on 127.0.0.1, over HTTP or HTTPS (OpenSSL, with
// a certificate the test makes): it reads each whole request, keeps it, and
// answers what the test's handler says. One connection at a time.

#include "platform/testsupport/EscuchaLocal.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

struct PeticionPrueba {
    QByteArray ruta;
    QMap<QByteArray, QByteArray> cabeceras; // names in lower case
    QByteArray cuerpo;
};

struct RespuestaPrueba {
    QByteArray estado = "200 OK";
    QByteArray tipo = "text/xml; charset=utf-8";
    QByteArray cuerpo;
    qint64 relleno = 0;     // bytes of "<a>" sent after the body
    bool sinLongitud = false; // no Content-Length (the body ends with the connection)
    int esperaMs = 0;       // before answering
};

// A self-signed certificate for 127.0.0.1 made with openssl: files
// <dir>/<nombre>.crt and <dir>/<nombre>.key; false when it failed.
inline bool CrearCertificadoPrueba(const QString& dir, const QString& nombre) {
    QProcess p;
    p.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                        "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                        dir + "/" + nombre + ".key", "-out", dir + "/" + nombre + ".crt"});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

class ServidorSoapPrueba {
public:
    using Manejador = std::function<RespuestaPrueba(const PeticionPrueba&)>;

    // Without certificate: plain HTTP.
    explicit ServidorSoapPrueba(Manejador m, const QString& certificado = {}, const QString& clave = {})
        : manejador_(std::move(m)) {
        if (!certificado.isEmpty()) {
            ctx_ = SSL_CTX_new(TLS_server_method());
            SSL_CTX_use_certificate_file(ctx_, certificado.toLocal8Bit().constData(), SSL_FILETYPE_PEM);
            SSL_CTX_use_PrivateKey_file(ctx_, clave.toLocal8Bit().constData(), SSL_FILETYPE_PEM);
        }
        s_ = pruebas::EscucharLocal(&puerto_);
        hilo_ = std::thread([this] { atender(); });
    }
    ~ServidorSoapPrueba() {
        fin_ = true;
        hilo_.join();
        ::close(s_);
        if (ctx_)
            SSL_CTX_free(ctx_);
    }
    QString base() const {
        return QString("%1://127.0.0.1:%2").arg(ctx_ ? "https" : "http").arg(puerto_);
    }
    QList<PeticionPrueba> peticiones() {
        std::lock_guard<std::mutex> g(m_);
        return peticiones_;
    }

private:
    struct Conexion {
        int fd;
        SSL* ssl;
        ssize_t leer(char* b, size_t n) {
            return ssl ? SSL_read(ssl, b, int(n)) : ::recv(fd, b, n, 0);
        }
        bool escribir(const char* b, size_t n) {
            while (n > 0) {
                const ssize_t e = ssl ? SSL_write(ssl, b, int(n)) : ::send(fd, b, n, MSG_NOSIGNAL);
                if (e <= 0)
                    return false;
                b += e;
                n -= size_t(e);
            }
            return true;
        }
    };

    void atender() {
        while (!fin_) {
            pollfd p{s_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int c = ::accept(s_, nullptr, nullptr);
            if (c < 0)
                continue;
            timeval tv{5, 0};
            ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            Conexion con{c, nullptr};
            if (ctx_) {
                con.ssl = SSL_new(ctx_);
                SSL_set_fd(con.ssl, c);
                if (SSL_accept(con.ssl) <= 0) { // the client refused us
                    SSL_free(con.ssl);
                    ::close(c);
                    continue;
                }
            }
            atenderUna(con);
            if (con.ssl) {
                SSL_shutdown(con.ssl);
                SSL_free(con.ssl);
            }
            ::close(c);
        }
    }

    void atenderUna(Conexion& con) {
        QByteArray datos;
        char buf[8192];
        qsizetype finCabecera = -1;
        while ((finCabecera = datos.indexOf("\r\n\r\n")) < 0) {
            const ssize_t n = con.leer(buf, sizeof buf);
            if (n <= 0)
                return;
            datos.append(buf, n);
        }
        PeticionPrueba pet;
        const QList<QByteArray> lineas = datos.left(finCabecera).split('\n');
        pet.ruta = lineas.value(0).split(' ').value(1);
        for (qsizetype i = 1; i < lineas.size(); ++i) {
            const QByteArray l = lineas[i].trimmed();
            const qsizetype dp = l.indexOf(':');
            if (dp > 0)
                pet.cabeceras[l.left(dp).trimmed().toLower()] = l.mid(dp + 1).trimmed();
        }
        const qsizetype largo = pet.cabeceras.value("content-length").toLongLong();
        pet.cuerpo = datos.mid(finCabecera + 4);
        while (pet.cuerpo.size() < largo) {
            const ssize_t n = con.leer(buf, sizeof buf);
            if (n <= 0)
                break;
            pet.cuerpo.append(buf, n);
        }
        {
            std::lock_guard<std::mutex> g(m_);
            peticiones_ << pet;
        }
        const RespuestaPrueba r = manejador_(pet);
        for (int w = r.esperaMs; w > 0 && !fin_; w -= 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (fin_)
            return;
        QByteArray cab = "HTTP/1.1 " + r.estado + "\r\nContent-Type: " + r.tipo + "\r\n";
        if (!r.sinLongitud)
            cab += "Content-Length: " + QByteArray::number(r.cuerpo.size() + r.relleno) + "\r\n";
        cab += "Connection: close\r\n\r\n";
        if (!con.escribir(cab.constData(), size_t(cab.size())) ||
            !con.escribir(r.cuerpo.constData(), size_t(r.cuerpo.size())))
            return;
        const QByteArray trozo = QByteArray("<a>").repeated(1 << 16);
        for (qint64 falta = r.relleno; falta > 0 && !fin_;) {
            const qint64 n = std::min<qint64>(falta, trozo.size());
            if (!con.escribir(trozo.constData(), size_t(n)))
                return; // the client hung up
            falta -= n;
        }
    }

    Manejador manejador_;
    SSL_CTX* ctx_ = nullptr;
    int s_ = -1;
    int puerto_ = 0;
    std::atomic<bool> fin_{false};
    std::thread hilo_;
    std::mutex m_;
    QList<PeticionPrueba> peticiones_;
};
